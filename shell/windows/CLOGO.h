#pragma once
// TCLG: the company logo chooser, opened from the setup window to pick the picture file the energy
// report prints as the user's own logo. The chooser only tries the file; the setup window takes the name
// (LogoFileName, kept in the program-wide state) when the chooser was left with Ok and a picture loaded.

#include "platform/gui/core/Form.h"

#include <cstdint>
#include <string>

namespace gui {
class TImage;
class TOpenPictureDialog;
class TSpeedButton;
}  // namespace gui

namespace translation {
class TtrLingua;
}

namespace shell {

// The chooser's state beside LogoFileName: the name it was opened with, whether the last load
// succeeded, whether it was left with Ok and a picture, and which picture it chooses (0 the company
// logo, the only kind there is).
extern std::string SavedLogoFileName;
extern std::uint8_t LogoLoaded;
extern std::uint8_t LogoAccepted;
extern std::int32_t PictureKind;

// The unit's start: no logo chosen, the company logo's kind.
void InitializeLogo();

class TCLG : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TCLG(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormShow(classes::TObject* sender);
    void SpeedButton1Click(classes::TObject* sender);
    void SpeedButton2Click(classes::TObject* sender);
    void SpeedButton3Click(classes::TObject* sender);
    // Escape cancels, as the Cancel button does.
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);

    // Loads fileName into LG1 as the report prints it (analysis::MakeCompanyLogo), keeps it for the
    // reports and sets LogoLoaded. A file that is no picture the program can read (not a regular file,
    // an unknown extension, damaged or refused by its codec) is reported with the warning "IDS_0", one
    // too large with the words that say so and name the limit; either leaves LG1's earlier picture.
    void LoadLogo(const std::string& fileName);

    gui::TImage* LG1 = nullptr;
    gui::TImage* LG2 = nullptr;
    gui::TSpeedButton* SpeedButton1 = nullptr;
    gui::TSpeedButton* SpeedButton2 = nullptr;
    gui::TSpeedButton* SpeedButton3 = nullptr;
    gui::TOpenPictureDialog* PD = nullptr;
    translation::TtrLingua* trLingua1 = nullptr;

protected:
    void BindComponents() override;
};

}  // namespace shell
