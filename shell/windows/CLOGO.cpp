#include "shell/windows/CLOGO.h"

#include "analysis/Globals.h"
#include "analysis/windows/CompanyLogo.h"
#include "analysis/windows/Notice.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/win/Input.h"
#include "translation/Lingua.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace shell {

std::string SavedLogoFileName;
std::uint8_t LogoLoaded = 0;
std::uint8_t LogoAccepted = 0;
std::int32_t PictureKind = 0;

void InitializeLogo()
{
    analysis::LogoFileName.clear();
    SavedLogoFileName.clear();
    LogoLoaded = 0;
    LogoAccepted = 0;
    PictureKind = 0;
}

TCLG::TCLG(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
    // The buttons take no keyboard: the window hears Escape itself, as a dialog's Cancel would.
    SetKeyPreview(true);
    OnKeyDown = gui::TKeyEvent::Of<&TCLG::FormKeyDown>(this);
}

void TCLG::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key != win::VK_ESCAPE)
        return;
    key = 0;
    SpeedButton2Click(nullptr);
}

const classes::TClassInfo& TCLG::StaticClass()
{
    static const classes::TClassInfo info("TCLG", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCLG>(c)
            .Method<&TCLG::FormShow>("FormShow")
            .Method<&TCLG::SpeedButton1Click>("SpeedButton1Click")
            .Method<&TCLG::SpeedButton2Click>("SpeedButton2Click")
            .Method<&TCLG::SpeedButton3Click>("SpeedButton3Click");
    });
    return info;
}

void TCLG::BindComponents()
{
    using gui::Stored;
    LG1 = Stored<gui::TImage>(*this, "LG1");
    LG2 = Stored<gui::TImage>(*this, "LG2");
    SpeedButton1 = Stored<gui::TSpeedButton>(*this, "SpeedButton1");
    SpeedButton2 = Stored<gui::TSpeedButton>(*this, "SpeedButton2");
    SpeedButton3 = Stored<gui::TSpeedButton>(*this, "SpeedButton3");
    PD = Stored<gui::TOpenPictureDialog>(*this, "PD");
    trLingua1 = Stored<translation::TtrLingua>(*this, "trLingua1");
}

void TCLG::FormShow(classes::TObject*)
{
    LogoLoaded = 0;
    LG1->SetVisible(true);
    LG2->SetVisible(false);
    SetCaption(trLingua1->LookupStringOrDefault("IDS_2"));
    // The picture of an earlier showing is not this name's.
    LG1->Picture()->Assign(nullptr);
    if (analysis::NamesLogoFile(analysis::LogoFileName))
        LoadLogo(analysis::LogoFileName);
    SavedLogoFileName = analysis::LogoFileName;
    LogoAccepted = 0;
}

void TCLG::LoadLogo(const std::string& fileName)
{
    LogoLoaded = 0;
    // Into a picture of its own first, so a file that fails halfway leaves the shown one as it was. The
    // logo made here, at the size the report prints it, is the one the reports print.
    std::unique_ptr<gui::TPicture> loaded;
    try {
        loaded = analysis::MakeCompanyLogo(fileName);
    } catch (const std::exception&) {
        analysis::KeepCompanyLogo(fileName, nullptr);
        // A file only too large may well hold a picture: the warning says what is wrong with it.
        const std::string fault = analysis::LogoFileSizeFault(fileName);
        analysis::ShowNotice(fault.empty() ? trLingua1->LookupStringOrDefault("IDS_0")
                                           : "The company logo \"" + fileName + "\" " + fault + ".",
                             gui::mtWarning);
        return;
    }
    LG1->Picture()->Assign(loaded.get());
    analysis::KeepCompanyLogo(fileName, std::move(loaded));
    LogoLoaded = 1;
}

void TCLG::SpeedButton3Click(classes::TObject*)
{
    if (!PD->Execute())
        return;
    analysis::LogoFileName = PD->FileName();
    LoadLogo(analysis::LogoFileName);
}

void TCLG::SpeedButton1Click(classes::TObject*)
{
    if (LogoLoaded)
        LogoAccepted = 1;
    Close();
}

void TCLG::SpeedButton2Click(classes::TObject*)
{
    analysis::LogoFileName = SavedLogoFileName;
    Close();
}

}  // namespace shell
