#pragma once
// TForm1: the main window. It owns the menu bar and toolbar, carries the project's life (new, open,
// save, save as, close, exit), the recent files, the status bar and the start-up that follows the
// program block: its first showing reads the settings, opens the command line's project and starts
// the four timers that free the splash, show the welcome window and check for updates.
//
// A modified project is offered for saving before it is left. A save that did not write the file
// (the write failed, or its Save As dialog was cancelled) counts as Cancel: the project stays open and
// the program keeps running, so nothing the user entered is lost unasked.
//
// The window is the analysis windows' host, which the program block installs once the window is made;
// it installs itself as the start windows' commands when it is made, and registers its update component
// as the program's.
//
// Flform.cpp holds the commands and the status bar, FlformStart.cpp the first showing's start and the
// timers, FlformRecentFiles.cpp the recent files.

#include "analysis/windows/AnalysisHost.h"
#include "platform/gui/core/Form.h"
#include "shell/windows/ApplicationCommands.h"
#include "shell/windows/JoinedWindows.h"

#include <string>
#include <string_view>

namespace bars {
class TuxBarButton;
class TuxBarManager;
}  // namespace bars

namespace components {
class THelpRouter;
class TinGradient;
class TKitRegistryStore;
class TKitURL;
}  // namespace components

namespace gui {
class TImage;
class TOpenDialog;
class TPanel;
class TSaveDialog;
class TTimer;
}  // namespace gui

namespace translation {
class TtrLingua;
}

namespace update {
class TupUpdater;
}

namespace shell {

class TForm1 : public gui::TForm, public analysis::AnalysisHost, public ApplicationCommands {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged;
    // a fault in the parameter definitions ends the program.
    explicit TForm1(classes::TComponent* owner);
    // Takes itself out of the seams it is in, so no window reaches a freed main window.
    ~TForm1() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // --- the window's events ---
    void FormCreate(classes::TObject* sender);
    // Steps 1 to 4 of the start, on the first showing only; steps 5 to 8 follow once the window is on
    // the screen.
    void FormShow(classes::TObject* sender);
    void FormCloseQuery(classes::TObject* sender, bool& canClose);
    void FormResize(classes::TObject* sender);

    // --- the commands ---
    void NewProjectClick(classes::TObject* sender);
    void FAN_ANALYSISClick(classes::TObject* sender);
    void PUMP_ANALYSISClick(classes::TObject* sender);
    void OpenfilebuttonClick(classes::TObject* sender);
    void SavefilebuttonClick(classes::TObject* sender);
    void SaveAsLargeButton1Click(classes::TObject* sender);
    void CloseProjectClick(classes::TObject* sender);
    void ActiveLargeButton1Click(classes::TObject* sender);
    void PropertiesClick(classes::TObject* sender);
    void FormularClick(classes::TObject* sender);
    void formulas2Click(classes::TObject* sender);
    void BtnCalcClick(classes::TObject* sender);
    void HelpLargeButton1Click(classes::TObject* sender);
    // The customising window's help button.
    void BarManagerHelpButtonClick(classes::TObject* sender);
    void btnHomePageClick(classes::TObject* sender);
    void About1Click(classes::TObject* sender);
    void CheckforupdateClick(classes::TObject* sender);
    void QuitClick(classes::TObject* sender);
    void HIS1Click(classes::TObject* sender);
    void HIS2Click(classes::TObject* sender);
    void HIS3Click(classes::TObject* sender);
    void HIS4Click(classes::TObject* sender);

    // --- the timers ---
    void SplashTimerTimer(classes::TObject* sender);
    void Timer1Timer(classes::TObject* sender);
    void CheckUpdateStartTimerTimer(classes::TObject* sender);
    void FlashTimerTimer(classes::TObject* sender);

    // --- projects, recent files, status ---
    // Opens a project without a file dialog (a recent file, the command line): a missing file is
    // reported and leaves the open project open; otherwise as OpenChosenFile. The name is held by value:
    // the save prompt on the way may change the recent list it came from.
    void OpenProjectFile(std::string fileName);
    void AddRecentFile(const std::string& fileName);
    void RefreshRecentFiles();
    // What the program keeps of the open project when it must end on an error: a changed project, with
    // what the analysis window shows, goes to a recovery copy beside its file (SaveRecoveryCopy; a project
    // never saved beside the file it would be saved as), and the sentence that names the copy, or says
    // why there is none, is returned. Empty when no changed project is open. Raises nothing.
    std::string KeepChangedProject();

    // --- what the analysis windows ask of their host ---
    void GetHelp(std::string_view topic) override;
    void SaveProject() override;
    void UpdateStatusBar() override;
    void ShowSetupPage(int index) override;
    std::string CompanyInfoText() override;
    std::string PreparedByText() override;
    void ShowMailWindow() override;

    // --- what the start windows ask of the main window ---
    void RunFanApplication() override;
    void RunPumpApplication() override;

    // True once the first showing's start has run to its end (the first-run question answered, the command
    // line's project opened).
    bool Started() const { return started_; }
    // True once the first showing has put the start's windows on the screen: the main window, then the
    // first-run question or the command line's project, which wait for the user from then on.
    bool StartShown() const { return startShown_; }
    // The update notice while the start's check runs, which the manual check does not interrupt.
    static constexpr const char* CheckingForUpdates = "Checking for updates...";

    // --- the stored components the code works with ---
    bars::TuxBarManager* BarManager = nullptr;
    bars::TuxBarButton* HIS1 = nullptr;
    bars::TuxBarButton* HIS2 = nullptr;
    bars::TuxBarButton* HIS3 = nullptr;
    bars::TuxBarButton* HIS4 = nullptr;
    components::TinGradient* iGradient1 = nullptr;
    gui::TImage* Image1 = nullptr;
    components::TKitURL* URL = nullptr;
    components::TKitURL* Calculator = nullptr;
    gui::TPanel* StatusPanel1 = nullptr;
    gui::TPanel* StatusPanel3 = nullptr;
    gui::TPanel* STATUSPANEL4 = nullptr;
    components::TKitRegistryStore* REGIST = nullptr;
    gui::TOpenDialog* LoadFile = nullptr;
    gui::TSaveDialog* SaveFile = nullptr;
    components::THelpRouter* HelpRouter1 = nullptr;
    update::TupUpdater* Updater1 = nullptr;
    translation::TtrLingua* trLingua1 = nullptr;
    gui::TTimer* SplashTimer = nullptr;
    gui::TTimer* Timer1 = nullptr;
    gui::TTimer* CheckUpdateStartTimer = nullptr;
    gui::TTimer* FlashTimer = nullptr;

protected:
    void BindComponents() override;
    void WndProc(win::TMessage& message) override;

private:
    // The window's text for identifier, empty when its table lacks it.
    std::string Text(std::string_view id) const;
    // Asks to save a modified open project and closes it. False when the user cancelled, or answered
    // Yes and the project was not written: the project then stays open.
    bool CloseOpenProject();
    // The Save command; true when the file was written.
    bool SaveCurrentProject();
    // The Save As command; true when the file was written.
    bool SaveProjectAs();
    // The Fan and Pump commands: the guide, then a new project of the application shown.
    void StartApplication(int appType);
    // Steps 3 to 5 of Open, once the file has passed both reading passes.
    void TakeOpenedProject(const std::string& fileName);
    // Opens the project of a file the user named: the check pass first, so that a file refused or
    // cancelled leaves the open project as it was; then the open project is closed (the save prompt's
    // Cancel keeps it), the live pass reads the file and the project is taken, and the file becomes the
    // first recent one.
    void OpenChosenFile(std::string fileName);
    void OpenRecentFile(int index);
    void ShowAnalysis();
    void ShowInformation(std::string_view id);
    void FreeSplash();
    // FormShow's steps.
    void ReadStartSettings();
    void ContinueStart();
    void LoadStartOptions();
    void StartFirstRunOrProject();
    void StartTimers();
    void ShowUpdateNotice();

    JoinedWindows Joined() const;
    std::string ProjectFilter() const;
    bool shown_ = false;
    bool startShown_ = false;
    bool started_ = false;
};

}  // namespace shell
