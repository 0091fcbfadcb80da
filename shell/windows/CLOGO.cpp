#include "shell/windows/CLOGO.h"

#include "analysis/Globals.h"
#include "analysis/windows/StoredComponent.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/Image.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "translation/Lingua.h"

#include <cstdint>
#include <exception>
#include <string>

namespace shell {

namespace {

// No picture the codecs accept (at most kMaxImagePixels of four bytes) comes in a file much larger than
// its pixels; a larger file is refused before a byte of it is read into memory.
constexpr std::int64_t kLargestPictureFile = 4 * std::int64_t(win::kMaxImagePixels) + (std::int64_t(1) << 20);

// Whether name is a regular file; a name the system refuses names none.
bool NamesFile(const std::string& name)
{
    try {
        return !name.empty() && rtl::FileExists(name);
    } catch (const rtl::Exception&) {
        return false;
    }
}

}  // namespace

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
    using analysis::Stored;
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
    if (NamesFile(analysis::LogoFileName))
        LoadLogo(analysis::LogoFileName);
    SavedLogoFileName = analysis::LogoFileName;
    LogoAccepted = 0;
}

void TCLG::LoadLogo(const std::string& fileName)
{
    LogoLoaded = 0;
    // Into a picture of its own first, so a file that fails halfway leaves the shown one as it was.
    gui::TPicture loaded;
    try {
        // Only a regular file is read: a FIFO or a device would block or never end.
        if (!NamesFile(fileName))
            throw rtl::EFOpenError("\"" + fileName + "\" is not a file");
        if (rtl::FileSize(fileName) > kLargestPictureFile)
            throw rtl::EReadError("\"" + fileName + "\" is too large for a picture");
        loaded.LoadFromFile(fileName);
        if (!loaded.Graphic() || loaded.Graphic()->Empty())
            throw rtl::EReadError("\"" + fileName + "\" holds no picture");
    } catch (const std::exception&) {
        gui::MessageDlg(trLingua1->LookupStringOrDefault("IDS_0"), gui::mtWarning, 1u << gui::mbOK, 0);
        return;
    }
    LG1->Picture()->Assign(&loaded);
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
