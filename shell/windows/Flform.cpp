/*
 * Runs the main window's commands: a project is made, opened, saved and closed here, and the
 * setup, formula, help and update windows are reached from here. The project's state is held in
 * the analysis globals ProjectOpen, ProjectModified and ProjectFileName, which the analysis
 * windows share. New, Open, Close and Quit go through CloseOpenProject, which offers the save and
 * can refuse; a caller changes the name or the parameters only once it has agreed. Save and Save
 * As report whether a file was written, and that answer decides whether the project may be left.
 * Analysis itself happens in FANFORM, shown modally by ShowAnalysis.
 */
#include "shell/windows/Flform.h"

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/Texts.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/Notice.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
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
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/core/Timer.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/DialogService.h"
#include "shell/ProjectFile.h"
#include "shell/windows/About.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/ExistingFiles.h"
#include "shell/windows/Guide.h"
#include "shell/windows/MULT.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/Welcome.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "shell/windows/mailit.h"
#include "translation/Lingua.h"
#include "translation/TranslationForm.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include <cstdlib>

namespace shell {
namespace {

// Held without its dot and in capitals: SaveProjectAs compares it with the upper-cased extension
// of the chosen file, so a lower-case value here would make each project name draw the
// wrong-extension warning.
constexpr const char* kExtension = "KVX";
// Serves both as the name Save As proposes and as the name a recovery copy is based on when the
// project has never been saved.
constexpr const char* kNewProjectName = "Rivuve Savings Project.KVX";

// These texts come from the translation form's table, not from this window's own trLingua1. The
// form is dereferenced unchecked, so it must exist; KeepChangedProject tests for it before
// calling.
analysis::LinguaTexts<translation::TtrCustomLang> ProjectTexts()
{
    return analysis::LinguaTexts<translation::TtrCustomLang>(*Forms().TranslationForm->trLingua1());
}

// Where a project never saved would go: the folder of the last project opened or saved, or before there
// was one the home folder.
std::string NewProjectFolder()
{
    // Entry 1 is the newest recent file, so a last project of /jobs/a/Plant.KVX gives /jobs/a.
    if (!analysis::RecentFiles[1].empty())
        return rtl::ExtractFileDir(analysis::RecentFiles[1]);
    const char* home = std::getenv("HOME");
    // Without a HOME variable the current directory is used, so the caller still gets a folder it
    // can append a file name to.
    return home ? rtl::AnsiFileName(home) : std::string(".");
}

}  // namespace

TForm1::TForm1(classes::TComponent* owner) : gui::TForm(owner)
{
    // Must come first: Updater1 is null until the stored data has been read and its components
    // bound, and it is registered as the program's updater two lines below.
    CreateFromStoredData();
    InstallApplicationCommands(this);
    SetProgramUpdater(Updater1);
}

TForm1::~TForm1()
{
    // Each registration is withdrawn only while it still points at this window, so one that has
    // since passed to another object is left alone.
    if (&analysis::Host() == this)
        analysis::InstallAnalysisHost(nullptr);
    if (&Commands() == this)
        InstallApplicationCommands(nullptr);
    if (ProgramUpdater() == Updater1)
        SetProgramUpdater(nullptr);
}

// Ties the handler names to the methods. The stored window refers to its event handlers by these
// strings, so renaming a method is harmless only while its string stays, and a new handler must be
// added here before stored data can name it.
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

// Fills the component pointers from the stored window by name. The strings must match the stored
// components' names, and code that runs earlier, as FormResize can, finds the pointers still null.
void TForm1::BindComponents()
{
    using gui::Stored;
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

// Pairs the analysis window with the setup window for reading and writing project files. Both
// forms are dereferenced, so they must have been made before a project is opened or saved.
JoinedWindows TForm1::Joined() const
{
    return JoinedWindows(*Forms().FANFORM, *Forms().MULTIP);
}

// "<title> Files (*.KVX)|*.KVX": one filter, named with the product.
std::string TForm1::ProjectFilter() const
{
    // For a product title of T and a text of " Files" this gives "T Files (*.KVX)|*.KVX": the part
    // before the bar is shown, the part after it is the pattern.
    return std::string(analysis::ProductTitle) + Text("IDS_68") + " (*." + kExtension + ")|*." + kExtension;
}

void TForm1::ShowInformation(std::string_view id)
{
    analysis::ShowNotice(Text(id), gui::mtInformation);
}

// ---------------------------------------------------------------------------------------------------
// Creation

void TForm1::FormCreate(classes::TObject*)
{
    HelpRouter1->SetHelpfile(analysis::ExeFolder + Text("IDS_65"));
    analysis::LanguageIndex = 0;
    SetDefaultCurrencyText();
    analysis::DefineAllParams();
}

// Also called while the stored data is read, before the components are bound.
void TForm1::FormResize(classes::TObject*)
{
    if (Image1)
        Image1->Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// The project's life

bool TForm1::CloseOpenProject()
{
    // With no project open there is nothing to ask, so callers may call this unconditionally. The
    // flag is tested before ProjectModified, which therefore counts only while a project is open.
    if (!analysis::ProjectOpen)
        return true;
    // Three answers, three ways on: Cancel stops here, Yes goes on only if the file was written,
    // and No falls through and drops the changes.
    if (analysis::ProjectModified) {
        const std::int32_t answer = ShowSaveDialog(Text("IDS_4"));
        if (answer == win::IDCANCEL)
            return false;
        // A save that wrote nothing would lose the project the user asked to keep.
        if (answer == win::IDYES && !SaveCurrentProject())
            return false;
    }
    // Only the open flag and the caption change here. The file name and the parameter values stay
    // until the caller clears or replaces them.
    analysis::ProjectOpen = false;
    // The caption names the open project only: a command that goes on to fail or is cancelled must not
    // leave the closed project's name standing.
    SetCaption(analysis::ProductTitle);
    return true;
}

void TForm1::NewProjectClick(classes::TObject*)
{
    // The open project has to go before the selection window appears, because StartApplication
    // refuses to begin while one is open.
    if (!CloseOpenProject()) {
        UpdateStatusBar();
        return;
    }
    SetCaption(analysis::ProductTitle);
    // Cleared only after the close succeeded: the save offered on the way needs the old name to
    // know which file to write.
    analysis::ProjectFileName.clear();
    Forms().APPSEL2->ShowModal();
    UpdateStatusBar();
}

void TForm1::StartApplication(int appType)
{
    // Unlike New, the fan and pump commands do not offer to save and close; they only tell the
    // user and leave the open project as it is.
    if (analysis::ProjectOpen) {
        ShowInformation("IDS_14");
        return;
    }
    Forms().GuideIt->ShowModal();
    // GuideProceed carries the guide's outcome. With a value other than 1 the command ends before
    // any project state has been touched.
    if (GuideProceed != 1)
        return;
    // The application is set before the defaults are filled in and the window is shown, so both
    // work on the new project's kind and not on the previous one's.
    analysis::SetProjectApplication(appType);
    analysis::ProjectOpen = true;
    // An empty name marks a project without a file; SaveCurrentProject then turns to Save As.
    analysis::ProjectFileName.clear();
    SetCaption(analysis::ProductTitle);
    Forms().FANFORM->set_default_values();
    ShowAnalysis();
}

// The numbers are the application types used throughout: 1 is the fan, 2 the pump.
// TakeOpenedProject and ActiveLargeButton1Click test for the same two.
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
    // Runs after the file's values are in the parameters. The name and flags are set before the
    // analysis window is shown, because that window is modal and its own Save command relies on
    // them.
    analysis::ProjectFileName = fileName;
    analysis::ProjectModified = false;
    analysis::ProjectOpen = true;
    SetCaption(std::string(analysis::ProductTitle) + ": " + rtl::ExtractFileName(fileName));
    Forms().MULTIP->Load_OPT();
    // A cooling tower's project is open, and saved as one, though no window shows it.
    analysis::SetProjectApplication(analysis::FileAppType);
    if (analysis::FileAppType == 1 || analysis::FileAppType == 2)
        ShowAnalysis();
}

void TForm1::OpenChosenFile(std::string fileName)
{
    // The check pass first: a damaged file must not leave half its values in the closed project's
    // parameters, where the next estimate would use them.
    JoinedWindows windows = Joined();
    // The close is handed over as a callback so that it happens between the two reading passes.
    // When it returns false, or the file is refused, nothing below runs and the caption, name and
    // recent list stay as they are.
    if (!shell::OpenProjectFile(fileName, windows, ProjectTexts(), nullptr, [this] { return CloseOpenProject(); }))
        return;
    // For a fan or pump project this returns only when the modal analysis window has been left, so
    // the file joins the recent list after that.
    TakeOpenedProject(fileName);
    AddRecentFile(fileName);
}

std::string TForm1::KeepChangedProject()
{
    // May be called at a moment when the windows are only partly there, hence the tests for the
    // translation form here and for the analysis window below.
    if (!analysis::ProjectOpen || !Forms().TranslationForm)
        return "";
    const auto texts = ProjectTexts();
    try {
        // What is typed into the analysis window counts, as leaving the window would take it.
        if (Forms().FANFORM && Forms().FANFORM->Visible())
            Forms().FANFORM->set_fields(1);
        // Tested only after the fields have been taken, so that an edit still sitting in an input
        // field can count as a change.
        if (!analysis::ProjectModified)
            return "";
        const std::string project = analysis::ProjectFileName.empty()
                                        ? rtl::IncludeTrailingPathDelimiter(NewProjectFolder()) + kNewProjectName
                                        : analysis::ProjectFileName;
        return texts.Text("IDS_81") + "\"" + SaveRecoveryCopy(analysis::ParamTable, project, Joined()) + "\".";
    } catch (const std::exception& error) {
        // The failure becomes part of the returned sentence, since the caller is already ending on
        // an error and could not handle a second one.
        return texts.Text("IDS_82") + error.what();
    }
}

void TForm1::OpenfilebuttonClick(classes::TObject*)
{
    // The filter and title are built anew at each use, so they follow the translation table as it
    // stands then.
    LoadFile->SetFilter(ProjectFilter());
    LoadFile->SetFilterIndex(1);
    LoadFile->SetTitle(Text("IDS_9") + analysis::ProductTitle + Text("IDS_10"));
    if (LoadFile->Execute())
        OpenChosenFile(LoadFile->FileName());
    // Runs after a cancelled dialog or a refused file as well; the status bar is derived from the
    // globals, so refreshing it without a change does no harm.
    UpdateStatusBar();
}

void TForm1::OpenProjectFile(std::string fileName)
{
    // Checked before anything is closed, so a recent file that has since been deleted costs the
    // user only a message.
    if (!ExistingFile(fileName)) {
        analysis::ShowNotice(Text("IDS_5"), gui::mtError);
        return;
    }
    OpenChosenFile(std::move(fileName));
}

bool TForm1::SaveCurrentProject()
{
    if (!analysis::ProjectOpen) {
        ShowInformation("IDS_13");
        return false;
    }
    // The result of Save As is passed on unchanged, so a cancelled dialog reaches CloseOpenProject
    // as a save that did not happen.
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
    SaveFile->SetTitle(Text("IDS_69") + analysis::ProductTitle + Text("IDS_10"));
    SaveFile->SetFileName(analysis::ProjectFileName.empty() ? kNewProjectName : analysis::ProjectFileName);
    // The dialog starts in the project's folder; a new project's is the folder of the last project opened or
    // saved, not whichever folder the last dialog (a logo's picture, an export) went to.
    const std::string& named =
        analysis::ProjectFileName.empty() ? analysis::RecentFiles[1] : analysis::ProjectFileName;
    SaveFile->SetInitialDir(rtl::ExtractFileDir(named));
    // Stays false through a cancelled dialog, a refused replacement and a failed write;
    // CloseOpenProject relies on this to keep the project open.
    bool saved = false;
    if (SaveFile->Execute()) {
        std::string fileName = SaveFile->FileName();
        // The user's extension is only checked for the warning; the name is changed in either
        // case. Plant.txt warns and becomes Plant.KVX, plant.kvx passes silently, and a bare Plant
        // gets the extension without a warning.
        const std::string extension = rtl::ExtractFileExt(fileName);
        if (!extension.empty() && rtl::UpperCase(extension) != std::string(".") + kExtension)
            analysis::ShowNotice(Text("IDS_71"), gui::mtWarning);
        // Changing the extension can alter its case, so the name is then matched to the disk: if
        // the folder holds plant.kvx and the user chose it, plant.KVX is turned back into
        // plant.kvx and that file is the one replaced.
        fileName = ExistingSpelling(rtl::ChangeFileExt(fileName, std::string(".") + kExtension));
        // Asked here, on the final name, because the name the dialog returned may have been a
        // different one. An answer other than Yes means no write.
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
            SetCaption(std::string(analysis::ProductTitle) + ": " + rtl::ExtractFileName(fileName));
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

// The analysis windows' way to the Save command. They learn nothing of the outcome from this call.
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
    // On a refusal the name must survive, since the project is still open and its next save goes
    // to that file.
    if (!CloseOpenProject())
        return;
    SetCaption(analysis::ProductTitle);
    analysis::ProjectFileName.clear();
    UpdateStatusBar();
}

void TForm1::ActiveLargeButton1Click(classes::TObject*)
{
    if (!analysis::ProjectOpen) {
        ShowInformation("IDS_13");
        return;
    }
    // As Open leaves it: a cooling tower's project has no analysis window, which would show it as the
    // fan or pump of an earlier project.
    const std::int32_t application = analysis::ApplicationOfText(analysis::AppTypeText);
    // The kind is taken from the project's application text, so it also holds for a project that
    // was never read from a file.
    if (application == 1 || application == 2)
        ShowAnalysis();
    else
        ShowInformation("IDS_74");
}

void TForm1::QuitClick(classes::TObject*)
{
    // Closing the window leads to FormCloseQuery, so leaving by this command offers the save just
    // as the window's close button does.
    Close();
}

void TForm1::FormCloseQuery(classes::TObject*, bool& canClose)
{
    // A false here keeps the window, and so the program, running with its project still open.
    canClose = CloseOpenProject();
}

// ---------------------------------------------------------------------------------------------------
// The other windows

void TForm1::PropertiesClick(classes::TObject*)
{
    // Load_OPT is called before each showing, as TakeOpenedProject calls it after a file has been
    // read.
    Forms().MULTIP->Load_OPT();
    Forms().MULTIP->ShowModal();
    UpdateStatusBar();
}

void TForm1::ShowSetupPage(int index)
{
    // The page has to be chosen first: PropertiesClick shows the window modally and returns only
    // when the user has closed it.
    Forms().MULTIP->PageControl1->SetActivePageIndex(index);
    PropertiesClick(this);
}

void TForm1::FormularClick(classes::TObject*)
{
    // Page indexes count from 0, so the window opens on its first page whatever page it was left
    // on.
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
    // Read straight from the setup window's control, so it is the text as it stands there now.
    return Forms().MULTIP->CompanyInfo->Text();
}

std::string TForm1::PreparedByText()
{
    return Forms().MULTIP->PRBY->Text();
}

void TForm1::GetHelp(std::string_view topic)
{
    // Both help formats share this base name beside the program; only the extension and the help
    // type differ.
    const std::string base = analysis::ExeFolder + "\\" + "KORVA_32";
    // Decided anew at each call. File and type must be set together, and before the jump, which
    // reads the file name back from the router; the name FormCreate gave it is replaced here.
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
    // Stopped before the test, so the flashing ends even when the check itself is turned away.
    FlashTimer->SetEnabled(false);
    // The panel doubles as the record of a running check: it counts as running only while the
    // panel is visible and shows exactly CheckingForUpdates. A changed caption or a hidden panel
    // lets the manual check begin.
    if (STATUSPANEL4->Caption() != CheckingForUpdates || !STATUSPANEL4->Visible()) {
        update::SetUpgraderMessagesOn(1);
        Updater1->CheckUpdate(false);
    } else {
        analysis::ShowNotice("Automatic Update is currently running.", gui::mtInformation);
    }
}

// ---------------------------------------------------------------------------------------------------
// The status bar

void TForm1::UpdateStatusBar()
{
    // Derives the whole display from the globals and the analysis window, keeping no state of its
    // own, so it may be called at any time after a change.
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
                                        ? gui::Stored<gui::TEdit>(*Forms().FANFORM, "PROJECTNAME")->Text()
                                        : std::string();
    // An open project whose name field is blank shows the same text as no project at all; the
    // other panel still tells the two apart.
    StatusPanel1->SetCaption(projectName.empty() ? Text("IDS_3") : Text("IDS_2") + projectName);
}

}  // namespace shell
