// The main window's start: what its first showing reads and opens, and the timers that free the splash,
// show the welcome window and check for updates.

#include "shell/windows/Flform.h"

#include "analysis/Globals.h"
#include "analysis/windows/CompanyLogo.h"
#include "analysis/windows/Notice.h"
#include "components/KitStore.h"
#include "components/kiturl.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Timer.h"
#include "platform/gui/graphics/Font.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/MessageQueue.h"
#include "shell/windows/About.h"
#include "shell/windows/AutoUpdateNote.h"
#include "shell/windows/ExistingFiles.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/MULT.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/StoreAccess.h"
#include "shell/windows/Welcome.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include <cstdlib>
#include <memory>

namespace shell {
namespace {

constexpr const char* kUpdateAvailable = "Update Available";
// Posted by the first showing to itself: the start's steps from the first-run question on.
constexpr win::UINT kContinueStart = win::WM_APP + 1;
// Names the address of the update information file in place of the one the window stores.
constexpr const char* kUpdateAddressVariable = "RIVUVE_UPDATE_URL";

}  // namespace

void TForm1::FormShow(classes::TObject*)
{
    if (shown_)
        return;
    shown_ = true;
    SetCaption(analysis::ProductTitle);
    URL->SetURL(MakerWebAddress);
    {
        // What the start stores (the program's folder and version, the proxy settings) goes to the file
        // in one write, when this last open store closes: each write waits for the disk.
        win::TRegistry oneWrite;
        ReadStartSettings();
        LoadStartOptions();
    }
    analysis::CmdLineFileExists = ExistingFile(analysis::CmdLineFileName);
    // The rest waits until the main window is on the screen: the windows it shows modally (the first-run
    // question, the command line's project) are placed by the main window's place, which the showing
    // sets only after this handler.
    win::PostMessage(Handle(), kContinueStart, 0, 0);
}

void TForm1::WndProc(win::TMessage& message)
{
    if (message.Msg == kContinueStart) {
        ContinueStart();
        return;
    }
    gui::TForm::WndProc(message);
}

void TForm1::ContinueStart()
{
    // A project that failed to open still leaves the program started.
    rtl::ScopeExit started([this] { started_ = true; });
    // The main window is on the screen; what the start shows next waits for the user in its own loop.
    startShown_ = true;
    // A settings file the start found damaged was set aside: the user learns why the settings are the
    // defaults before anything asks for them again.
    if (const std::string notice = win::TakeRegistryNotice(); !notice.empty())
        analysis::ShowNotice(notice, gui::mtWarning);
    // The logo in use is made once now, at the size the report prints it, rather than by a report.
    if (analysis::UseCustomLogo && !analysis::LogoFileName.empty())
        analysis::CompanyLogo(analysis::LogoFileName);
    StartFirstRunOrProject();
    StartTimers();
    ShowUpdateNotice();
    RefreshRecentFiles();
    UpdateStatusBar();
}

void TForm1::ReadStartSettings()
{
    WithStoreOpen(*REGIST, [this] {
        analysis::FirstRun = ReadStoredFlag(*REGIST, "PRG", "KORVA1", true);
        REGIST->WriteString("PRG", "PROGRAMPATH", analysis::ExeFolder);
        REGIST->WriteString("PRG", "PROGRAMVERSION", analysis::VersionText.Str());
        for (int i = 1; i <= 4; ++i)
            analysis::RecentFiles[i] = ReadStoredText(*REGIST, "FHIS", "H" + std::to_string(i), "");
        analysis::ShowWelcome = ReadStoredFlag(*REGIST, "PROGRAM", "L6", true);
    });
}

void TForm1::LoadStartOptions()
{
    Forms().MULTIP->Load_OPT();
    Load_Proxy_settings();
    Save_Proxy_settings();
    Updater1->SetVersionNumber(analysis::VersionText.Str());
    // Another update server (one of the company's own, or a test's) replaces the stored address.
    if (const char* address = std::getenv(kUpdateAddressVariable); address && *address)
        Updater1->SetInfoFileURL(address);
}

void TForm1::StartFirstRunOrProject()
{
    if (analysis::FirstRun) {
        if (Forms().LOADING)
            Forms().LOADING->Hide();
        WithStoreOpen(*REGIST, [this] { REGIST->WriteBoolean("PRG", "KORVA1", false); });
        std::unique_ptr<TAutoUpdateSelection> question(new TAutoUpdateSelection(gui::Application()));
        question->ShowModal();
    } else if (analysis::CmdLineFileExists) {
        if (Forms().LOADING)
            Forms().LOADING->Hide();
        // Named in full, as the recent files keep it.
        OpenProjectFile(rtl::ExpandFileName(analysis::CmdLineFileName));
    }
}

void TForm1::StartTimers()
{
    // A project named on the command line (opened, as it is on any start but the first) is what the user
    // started the program for: the welcome, which offers to start or open one, does not come after it.
    if (analysis::FirstRun || (analysis::ShowWelcome && !analysis::CmdLineFileExists))
        Timer1->SetEnabled(true);
    else
        SplashTimer->SetEnabled(true);
}

void TForm1::ShowUpdateNotice()
{
    if (!analysis::AutoUpdateCheck || analysis::CmdLineFileExists) {
        STATUSPANEL4->SetCaption("");
        STATUSPANEL4->SetVisible(false);
        return;
    }
    CheckUpdateStartTimer->SetEnabled(true);
    STATUSPANEL4->SetCaption(CheckingForUpdates);
}

// --- timers ---

void TForm1::FreeSplash()
{
    TLOADING* splash = Forms().LOADING;
    if (!splash)
        return;
    Forms().LOADING = nullptr;
    splash->Hide();
    delete splash;
}

void TForm1::SplashTimerTimer(classes::TObject*)
{
    SplashTimer->SetEnabled(false);
    FreeSplash();
}

void TForm1::Timer1Timer(classes::TObject*)
{
    FreeSplash();
    Timer1->SetEnabled(false);
    Forms().Welc->ShowModal();
    switch (WelcomeChoice) {
    case 1:
        NewProjectClick(this);
        break;
    case 2:
        OpenfilebuttonClick(this);
        break;
    case 3:
        PropertiesClick(this);
        break;
    default:
        break;
    }
}

void TForm1::CheckUpdateStartTimerTimer(classes::TObject*)
{
    CheckUpdateStartTimer->SetEnabled(false);
    update::SetUpgraderMessagesOn(0);
    if (Updater1->CheckUpdate(true)) {
        STATUSPANEL4->Font()->SetColor(gui::clRed);
        STATUSPANEL4->SetCaption(kUpdateAvailable);
        STATUSPANEL4->SetHint("Click here to download update.");
        STATUSPANEL4->SetShowHint(true);
        FlashTimer->SetEnabled(true);
    } else {
        STATUSPANEL4->SetVisible(false);
    }
}

void TForm1::FlashTimerTimer(classes::TObject*)
{
    STATUSPANEL4->SetCaption(STATUSPANEL4->Caption() == kUpdateAvailable ? "" : kUpdateAvailable);
}

}  // namespace shell
