#include "shell/windows/Flform.h"

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/Texts.h"
#include "analysis/windows/CompanyLogo.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/StoredComponent.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "components/HelpRouter.h"
#include "components/KitStore.h"
#include "components/iGradient.h"
#include "components/kiturl.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Timer.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/DialogService.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "shell/ProjectFile.h"
#include "shell/windows/About.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/AutoUpdateNote.h"
#include "shell/windows/Guide.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/MULT.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/StoreAccess.h"
#include "shell/windows/Welcome.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "shell/windows/mailit.h"
#include "translation/Lingua.h"
#include "translation/TranslationForm.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace shell {
namespace {

constexpr const char* kExtension = "KVX";
constexpr const char* kNewProjectName = "Rivuve Savings Project.KVX";
constexpr const char* kCheckingForUpdates = "Checking for updates...";
constexpr const char* kUpdateAvailable = "Update Available";
// Posted by the first showing to itself: the start's steps from the first-run question on.
constexpr win::UINT kContinueStart = win::WM_APP + 1;
// Names the address of the update information file in place of the one the window stores.
constexpr const char* kUpdateAddressVariable = "RIVUVE_UPDATE_URL";

// Whether name is a regular file; a name the system refuses (too long, not in the code page) is none.
bool ExistingFile(const std::string& name)
{
    try {
        return !name.empty() && rtl::FileExists(name);
    } catch (const rtl::Exception&) {
        return false;
    }
}

// A recent-file entry worth offering: an absolute name of a regular file. An entry starting with '*'
// is a placeholder, and a relative one would depend on the folder the program was started in.
bool ShowableRecentFile(const std::string& entry)
{
    return !entry.empty() && entry[0] != '*' && rtl::IsPathDelimiter(entry[0]) && ExistingFile(entry);
}

// A file name as a menu item's caption shows it as it is: each '&' doubled, as a single one would mark the
// next character as the item's key ("Oil & Gas" would read "Oil _Gas").
std::string ItemCaptionOf(const std::string& fileName)
{
    std::string caption;
    for (const char c : fileName) {
        caption += c;
        if (c == '&')
            caption += '&';
    }
    return caption;
}

void ShowMessage(const std::string& text, gui::TMsgDlgType type)
{
    gui::MessageDlg(text, type, 1u << gui::mbOK, 0);
}

analysis::LinguaTexts<translation::TtrCustomLang> ProjectTexts()
{
    return analysis::LinguaTexts<translation::TtrCustomLang>(*Forms().TranslationForm->trLingua1());
}

}  // namespace

TForm1::TForm1(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
    InstallApplicationCommands(this);
    SetProgramUpdater(Updater1);
}

TForm1::~TForm1()
{
    if (&analysis::Host() == this)
        analysis::InstallAnalysisHost(nullptr);
    if (&Commands() == this)
        InstallApplicationCommands(nullptr);
    if (ProgramUpdater() == Updater1)
        SetProgramUpdater(nullptr);
}

const classes::TClassInfo& TForm1::StaticClass()
{
    static const classes::TClassInfo info("TForm1", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TForm1>(c)
            .Method<&TForm1::FormCreate>("FormCreate")
            .Method<&TForm1::FormShow>("FormShow")
            .Method<&TForm1::FormCloseQuery>("FormCloseQuery")
            .Method<&TForm1::FormResize>("FormResize")
            .Method<&TForm1::NewProjectClick>("NewProjectClick")
            .Method<&TForm1::FAN_ANALYSISClick>("FAN_ANALYSISClick")
            .Method<&TForm1::PUMP_ANALYSISClick>("PUMP_ANALYSISClick")
            .Method<&TForm1::OpenfilebuttonClick>("OpenfilebuttonClick")
            .Method<&TForm1::SavefilebuttonClick>("SavefilebuttonClick")
            .Method<&TForm1::SaveAsLargeButton1Click>("SaveAsLargeButton1Click")
            .Method<&TForm1::CloseProjectClick>("CloseProjectClick")
            .Method<&TForm1::ActiveLargeButton1Click>("ActiveLargeButton1Click")
            .Method<&TForm1::PropertiesClick>("PropertiesClick")
            .Method<&TForm1::FormularClick>("FormularClick")
            .Method<&TForm1::formulas2Click>("formulas2Click")
            .Method<&TForm1::BtnCalcClick>("BtnCalcClick")
            .Method<&TForm1::HelpLargeButton1Click>("HelpLargeButton1Click")
            .Method<&TForm1::BarManagerHelpButtonClick>("BarManagerHelpButtonClick")
            .Method<&TForm1::btnHomePageClick>("btnHomePageClick")
            .Method<&TForm1::About1Click>("About1Click")
            .Method<&TForm1::CheckforupdateClick>("CheckforupdateClick")
            .Method<&TForm1::QuitClick>("QuitClick")
            .Method<&TForm1::HIS1Click>("HIS1Click")
            .Method<&TForm1::HIS2Click>("HIS2Click")
            .Method<&TForm1::HIS3Click>("HIS3Click")
            .Method<&TForm1::HIS4Click>("HIS4Click")
            .Method<&TForm1::SplashTimerTimer>("SplashTimerTimer")
            .Method<&TForm1::Timer1Timer>("Timer1Timer")
            .Method<&TForm1::CheckUpdateStartTimerTimer>("CheckUpdateStartTimerTimer")
            .Method<&TForm1::FlashTimerTimer>("FlashTimerTimer");
    });
    return info;
}

void TForm1::BindComponents()
{
    using analysis::Stored;
    BarManager = Stored<bars::TuxBarManager>(*this, "BarManager");
    HIS1 = Stored<bars::TuxBarButton>(*this, "HIS1");
    HIS2 = Stored<bars::TuxBarButton>(*this, "HIS2");
    HIS3 = Stored<bars::TuxBarButton>(*this, "HIS3");
    HIS4 = Stored<bars::TuxBarButton>(*this, "HIS4");
    iGradient1 = Stored<components::TinGradient>(*this, "iGradient1");
    Image1 = Stored<gui::TImage>(*this, "Image1");
    URL = Stored<components::TKitURL>(*this, "URL");
    Calculator = Stored<components::TKitURL>(*this, "Calculator");
    StatusPanel1 = Stored<gui::TPanel>(*this, "StatusPanel1");
    StatusPanel3 = Stored<gui::TPanel>(*this, "StatusPanel3");
    STATUSPANEL4 = Stored<gui::TPanel>(*this, "STATUSPANEL4");
    REGIST = Stored<components::TKitRegistryStore>(*this, "REGIST");
    LoadFile = Stored<gui::TOpenDialog>(*this, "LoadFile");
    SaveFile = Stored<gui::TSaveDialog>(*this, "SaveFile");
    HelpRouter1 = Stored<components::THelpRouter>(*this, "HelpRouter1");
    Updater1 = Stored<update::TupUpdater>(*this, "Updater1");
    trLingua1 = Stored<translation::TtrLingua>(*this, "trLingua1");
    SplashTimer = Stored<gui::TTimer>(*this, "SplashTimer");
    Timer1 = Stored<gui::TTimer>(*this, "Timer1");
    CheckUpdateStartTimer = Stored<gui::TTimer>(*this, "CheckUpdateStartTimer");
    FlashTimer = Stored<gui::TTimer>(*this, "FlashTimer");
}

std::string TForm1::Text(std::string_view id) const
{
    return trLingua1->LookupStringOrDefault(id);
}

JoinedWindows TForm1::Joined() const
{
    return JoinedWindows(*Forms().FANFORM, *Forms().MULTIP);
}

// "<title> Files (*.KVX)|*.KVX": one filter, named with the product.
std::string TForm1::ProjectFilter() const
{
    return std::string(ProductTitle) + Text("IDS_68") + " (*." + kExtension + ")|*." + kExtension;
}

void TForm1::ShowInformation(std::string_view id)
{
    ShowMessage(Text(id), gui::mtInformation);
}

// ---------------------------------------------------------------------------------------------------
// Creation and the first showing

void TForm1::FormCreate(classes::TObject*)
{
    HelpRouter1->SetHelpfile(analysis::ExeFolder + Text("IDS_65"));
    analysis::LanguageIndex = 0;
    SetDefaultCurrencyText();
    analysis::DefineAllParams();
}

void TForm1::FormShow(classes::TObject*)
{
    if (shown_)
        return;
    shown_ = true;
    SetCaption(ProductTitle);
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
    // A settings file the start found damaged was set aside: the user learns why the settings are the
    // defaults before anything asks for them again.
    if (const std::string notice = win::TakeRegistryNotice(); !notice.empty())
        ShowMessage(notice, gui::mtWarning);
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
        analysis::FirstRun = REGIST->ReadBoolean("PRG", "KORVA1", true);
        REGIST->WriteString("PRG", "PROGRAMPATH", analysis::ExeFolder);
        REGIST->WriteString("PRG", "PROGRAMVERSION", analysis::VersionText.Str());
        for (int i = 1; i <= 4; ++i)
            analysis::RecentFiles[i] = REGIST->ReadString("FHIS", "H" + std::to_string(i), "");
        analysis::ShowWelcome = REGIST->ReadBoolean("PROGRAM", "L6", true);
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
    STATUSPANEL4->SetCaption(kCheckingForUpdates);
}

// Also called while the stored data is read, before the components are bound.
void TForm1::FormResize(classes::TObject*)
{
    if (Image1)
        Image1->Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Timers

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

// ---------------------------------------------------------------------------------------------------
// The project's life

bool TForm1::CloseOpenProject()
{
    if (!analysis::ProjectOpen)
        return true;
    if (analysis::ProjectModified) {
        const std::int32_t answer = ShowSaveDialog(Text("IDS_4"));
        if (answer == win::IDCANCEL)
            return false;
        // A save that wrote nothing would lose the project the user asked to keep.
        if (answer == win::IDYES && !SaveCurrentProject())
            return false;
    }
    analysis::ProjectOpen = false;
    // The caption names the open project only: a command that goes on to fail or is cancelled must not
    // leave the closed project's name standing.
    SetCaption(ProductTitle);
    return true;
}

void TForm1::NewProjectClick(classes::TObject*)
{
    if (!CloseOpenProject()) {
        UpdateStatusBar();
        return;
    }
    SetCaption(ProductTitle);
    analysis::ProjectFileName.clear();
    Forms().APPSEL2->ShowModal();
    UpdateStatusBar();
}

void TForm1::StartApplication(int appType)
{
    if (analysis::ProjectOpen) {
        ShowInformation("IDS_14");
        return;
    }
    Forms().GuideIt->ShowModal();
    if (GuideProceed != 1)
        return;
    analysis::AppType = appType;
    analysis::AppTypeText = appType == 1 ? "FAN" : "PUMP";
    analysis::ProjectOpen = true;
    analysis::ProjectFileName.clear();
    SetCaption(ProductTitle);
    Forms().FANFORM->set_default_values();
    ShowAnalysis();
}

void TForm1::FAN_ANALYSISClick(classes::TObject*) { StartApplication(1); }
void TForm1::PUMP_ANALYSISClick(classes::TObject*) { StartApplication(2); }
void TForm1::RunFanApplication() { StartApplication(1); }
void TForm1::RunPumpApplication() { StartApplication(2); }

void TForm1::ShowAnalysis()
{
    Forms().FANFORM->ShowModal();
}

void TForm1::TakeOpenedProject(const std::string& fileName)
{
    analysis::ProjectFileName = fileName;
    analysis::ProjectModified = false;
    analysis::ProjectOpen = true;
    SetCaption(std::string(ProductTitle) + ": " + rtl::ExtractFileName(fileName));
    Forms().MULTIP->Load_OPT();
    if (analysis::FileAppType == 1 || analysis::FileAppType == 2) {
        analysis::AppType = analysis::FileAppType;
        analysis::AppTypeText = analysis::AppType == 1 ? "FAN" : "PUMP";
        ShowAnalysis();
    }
}

void TForm1::OpenChosenFile(const std::string& fileName)
{
    // The check pass first: a damaged file must not leave half its values in the closed project's
    // parameters, where the next estimate would use them.
    JoinedWindows windows = Joined();
    if (!shell::OpenProjectFile(fileName, windows, ProjectTexts(), nullptr, [this] { return CloseOpenProject(); }))
        return;
    TakeOpenedProject(fileName);
    AddRecentFile(fileName);
}

void TForm1::OpenfilebuttonClick(classes::TObject*)
{
    LoadFile->SetFilter(ProjectFilter());
    LoadFile->SetFilterIndex(1);
    LoadFile->SetTitle(Text("IDS_9") + ProductTitle + Text("IDS_10"));
    if (LoadFile->Execute())
        OpenChosenFile(LoadFile->FileName());
    UpdateStatusBar();
}

void TForm1::OpenProjectFile(const std::string& fileName)
{
    if (!ExistingFile(fileName)) {
        ShowMessage(Text("IDS_5"), gui::mtError);
        return;
    }
    OpenChosenFile(fileName);
}

bool TForm1::SaveCurrentProject()
{
    if (!analysis::ProjectOpen) {
        ShowInformation("IDS_13");
        return false;
    }
    if (analysis::ProjectFileName.empty())
        return SaveProjectAs();
    return SaveProjectFile(analysis::ParamTable, analysis::ProjectFileName, Joined(), ProjectTexts());
}

bool TForm1::SaveProjectAs()
{
    if (!analysis::ProjectOpen) {
        ShowInformation("IDS_13");
        return false;
    }
    SaveFile->SetFilter(ProjectFilter());
    SaveFile->SetFilterIndex(1);
    SaveFile->SetTitle(Text("IDS_69") + ProductTitle + Text("IDS_10"));
    SaveFile->SetFileName(analysis::ProjectFileName.empty() ? kNewProjectName : analysis::ProjectFileName);
    bool saved = false;
    if (SaveFile->Execute()) {
        std::string fileName = SaveFile->FileName();
        const std::string extension = rtl::ExtractFileExt(fileName);
        if (!extension.empty() && rtl::UpperCase(extension) != std::string(".") + kExtension)
            ShowMessage(Text("IDS_71"), gui::mtWarning);
        fileName = rtl::ChangeFileExt(fileName, std::string(".") + kExtension);
        const bool replace =
            !ExistingFile(fileName) ||
            gui::MessageDlg(fileName + Text("IDS_72") + "\r" + Text("IDS_73"), gui::mtWarning,
                            1u << gui::mbYes | 1u << gui::mbNo, 0) == gui::mrYes;
        // Only a written file becomes the project's: after a failed write the project stays as unsaved
        // as it was, so leaving it still asks.
        if (replace && SaveProjectFile(analysis::ParamTable, fileName, Joined(), ProjectTexts())) {
            AddRecentFile(fileName);
            analysis::ProjectFileName = fileName;
            analysis::ProjectModified = false;
            SetCaption(std::string(ProductTitle) + ": " + rtl::ExtractFileName(fileName));
            saved = true;
        }
    }
    UpdateStatusBar();
    return saved;
}

void TForm1::SavefilebuttonClick(classes::TObject*)
{
    SaveCurrentProject();
}

void TForm1::SaveProject()
{
    SaveCurrentProject();
}

void TForm1::SaveAsLargeButton1Click(classes::TObject*)
{
    SaveProjectAs();
}

void TForm1::CloseProjectClick(classes::TObject*)
{
    if (!analysis::ProjectOpen) {
        ShowInformation("IDS_13");
        return;
    }
    if (!CloseOpenProject())
        return;
    SetCaption(ProductTitle);
    analysis::ProjectFileName.clear();
    UpdateStatusBar();
}

void TForm1::ActiveLargeButton1Click(classes::TObject*)
{
    if (analysis::ProjectOpen)
        ShowAnalysis();
    else
        ShowInformation("IDS_13");
}

void TForm1::QuitClick(classes::TObject*)
{
    Close();
}

void TForm1::FormCloseQuery(classes::TObject*, bool& canClose)
{
    canClose = CloseOpenProject();
}

// ---------------------------------------------------------------------------------------------------
// The other windows

void TForm1::PropertiesClick(classes::TObject*)
{
    Forms().MULTIP->Load_OPT();
    Forms().MULTIP->ShowModal();
    UpdateStatusBar();
}

void TForm1::ShowSetupPage(int index)
{
    Forms().MULTIP->PageControl1->SetActivePageIndex(index);
    PropertiesClick(this);
}

void TForm1::FormularClick(classes::TObject*)
{
    Forms().FM->FMBOOK->SetActivePageIndex(0);
    Forms().FM->ShowModal();
}

void TForm1::formulas2Click(classes::TObject*)
{
    Forms().FM2->FMBOOK->SetActivePageIndex(0);
    Forms().FM2->ShowModal();
}

void TForm1::BtnCalcClick(classes::TObject*)
{
    Calculator->Click();
}

void TForm1::HelpLargeButton1Click(classes::TObject*)
{
    GetHelp("HLP_CONTENTS");
}

void TForm1::BarManagerHelpButtonClick(classes::TObject*)
{
    GetHelp("CUSTOMIZE");
}

void TForm1::btnHomePageClick(classes::TObject*)
{
    URL->Click();
}

void TForm1::About1Click(classes::TObject*)
{
    Forms().AboutBox->ShowModal();
}

void TForm1::ShowMailWindow()
{
    Forms().EMAILREPORT->ShowModal();
}

std::string TForm1::CompanyInfoText()
{
    return Forms().MULTIP->CompanyInfo->Text();
}

std::string TForm1::PreparedByText()
{
    return Forms().MULTIP->PRBY->Text();
}

void TForm1::GetHelp(std::string_view topic)
{
    const std::string base = analysis::ExeFolder + "\\" + "KORVA_32";
    if (HelpRouter1->HtmlHelpAvailable()) {
        HelpRouter1->SetHelpfile(base + ".chm");
        HelpRouter1->SetHelpType(components::htHTMLhelp);
    } else {
        HelpRouter1->SetHelpfile(base + ".hlp");
        HelpRouter1->SetHelpType(components::htWinhelp);
    }
    HelpRouter1->HelpJump(HelpRouter1->Helpfile(), std::string(topic));
}

void TForm1::CheckforupdateClick(classes::TObject*)
{
    FlashTimer->SetEnabled(false);
    if (STATUSPANEL4->Caption() != kCheckingForUpdates || !STATUSPANEL4->Visible()) {
        update::SetUpgraderMessagesOn(1);
        Updater1->CheckUpdate(false);
    } else {
        ShowMessage("Automatic Update is currently running.", gui::mtInformation);
    }
}

// ---------------------------------------------------------------------------------------------------
// Recent files and the status bar

// A file already in the list moves to the front and the others keep their order; listed twice, it
// would crowd the others out when the duplicates are cleared.
void TForm1::AddRecentFile(const std::string& fileName)
{
    auto& recent = analysis::RecentFiles;
    std::vector<std::string> others;
    for (int i = 1; i <= 4; ++i)
        if (recent[i] != fileName)
            others.push_back(recent[i]);
    bool changed = recent[1] != fileName;
    recent[1] = fileName;
    for (int i = 2; i <= 4; ++i) {
        std::string entry = std::size_t(i - 2) < others.size() ? others[std::size_t(i - 2)] : "";
        changed = changed || recent[i] != entry;
        recent[i] = std::move(entry);
    }
    // Opening or saving the first file again changes no entry: the settings file is not written again.
    if (changed)
        WithStoreOpen(*REGIST, [this] {
            for (int i = 1; i <= 4; ++i)
                REGIST->WriteString("FHIS", "H" + std::to_string(i), analysis::RecentFiles[i]);
        });
    RefreshRecentFiles();
}

// Every command that opens or saves a project comes here: an item changes only where the list did, and
// the bars, which each change of an item's visibility would lay out and repaint, are laid out once.
void TForm1::RefreshRecentFiles()
{
    auto& recent = analysis::RecentFiles;
    for (int i = 2; i <= 4; ++i) {
        for (int j = 1; j < i; ++j) {
            if (recent[i] == recent[j])
                recent[i].clear();
        }
    }
    bars::TuxBarButton* const items[] = {HIS1, HIS2, HIS3, HIS4};
    std::array<bool, 5> showable{};
    bool stale = false;
    for (int i = 1; i <= 4; ++i) {
        const bars::TuxBarButton& item = *items[i - 1];
        showable[i] = ShowableRecentFile(recent[i]);
        stale = stale || item.Visible() != bars::uxBarVisibleToItemVisible(showable[i])
                || (showable[i] && item.Caption() != ItemCaptionOf(recent[i]));
    }
    // A list that did not change needs no lock: unlocking still walks every bar and dock.
    if (!stale)
        return;
    BarManager->LockUpdate();
    rtl::ScopeExit unlock([this] { BarManager->UnlockUpdate(true); });
    for (int i = 1; i <= 4; ++i) {
        bars::TuxBarButton& item = *items[i - 1];
        if (showable[i]) {
            item.SetCaption(ItemCaptionOf(recent[i]));
        }
        item.SetVisible(bars::uxBarVisibleToItemVisible(showable[i]));
    }
}

// The status bar follows here, as after Open: the open project may have been closed or replaced.
void TForm1::OpenRecentFile(int index)
{
    OpenProjectFile(analysis::RecentFiles[index]);
    UpdateStatusBar();
}

void TForm1::HIS1Click(classes::TObject*) { OpenRecentFile(1); }
void TForm1::HIS2Click(classes::TObject*) { OpenRecentFile(2); }
void TForm1::HIS3Click(classes::TObject*) { OpenRecentFile(3); }
void TForm1::HIS4Click(classes::TObject*) { OpenRecentFile(4); }

void TForm1::UpdateStatusBar()
{
    if (analysis::ProjectOpen) {
        StatusPanel3->SetCaption(Text("IDS_0"));
        StatusPanel3->Font()->SetColor(gui::clRed);
    } else {
        StatusPanel3->SetCaption(Text("IDS_1"));
        StatusPanel3->Font()->SetColor(gui::clBlack);
    }
    // The analysis window keeps the closed project's values until the next one is opened or made: the
    // name is shown only while it belongs to an open project.
    const std::string projectName = analysis::ProjectOpen
                                        ? analysis::Stored<gui::TEdit>(*Forms().FANFORM, "PROJECTNAME")->Text()
                                        : std::string();
    StatusPanel1->SetCaption(projectName.empty() ? Text("IDS_3") : Text("IDS_2") + projectName);
}

}  // namespace shell
