#include "app/Program.h"

#include "analysis/Globals.h"
#include "analysis/windows/CalculationOverview.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/GraphSel.h"
#include "app/AnalysisSeams.h"
#include "app/Libraries.h"
#include "app/ReadySignal.h"
#include "platform/display/Display.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/dialogs/WindowDialogs.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/ProgramEnd.h"
#include "platform/services/DialogService.h"
#include "shell/windows/About.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/Flform.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "shell/windows/Guide.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/mailit.h"
#include "shell/windows/MULT.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/Welcome.h"
#include "translation/TranslationForm.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace app {
namespace {

constexpr const char* kHelpFile = "KORVA_32.HLP";

// The analysis windows' seams, from the main window's making to the end of the program's windows.
std::optional<AnalysisSeams> programSeams;

void ShowSplash()
{
    shell::ProgramForms& forms = shell::Forms();
    forms.LOADING = new shell::TLOADING(gui::Application());
    forms.LOADING->Show();
    forms.LOADING->Update();
}

// The sixteen windows, in the order their creations depend on: the main window defines the parameters
// and is the analysis windows' host from then on, the about box installs the exception handler, the
// setup window comes before the analysis window that binds the parameters to both.
void CreateForms()
{
    gui::TApplication& application = *gui::Application();
    shell::ProgramForms& forms = shell::Forms();
    application.CreateForm(forms.Form1);
    programSeams.emplace(*forms.Form1);
    application.CreateForm(forms.AboutBox);
    application.CreateForm(forms.MULTIP);
    application.CreateForm(forms.FANFORM);
    application.CreateForm(forms.CALCREP);
    application.CreateForm(forms.Welc);
    application.CreateForm(forms.CLG);
    application.CreateForm(forms.APPSEL2);
    application.CreateForm(forms.FM);
    application.CreateForm(analysis::GRSEL);
    application.CreateForm(forms.GuideIt);
    application.CreateForm(forms.EMAILREPORT);
    application.CreateForm(forms.FM2);
    // The hidden translation window is no window here, only the holder of its string table.
    forms.TranslationForm = new translation::TTranslationForm(&application);
    application.CreateForm(shell::SaveDialogMsg);
    application.CreateForm(shell::ProxyForm);
}

// The dialogs are windows on a screen; without one they go to the standard error stream.
class ScreenDialogs {
public:
    ScreenDialogs()
    {
        if (!win::display::OnScreen())
            return;
        dialogs_ = std::make_unique<gui::WindowDialogs>();
        previous_ = win::SetDialogService(dialogs_.get());
    }
    ~ScreenDialogs()
    {
        if (dialogs_)
            win::SetDialogService(previous_);
    }
    ScreenDialogs(const ScreenDialogs&) = delete;
    ScreenDialogs& operator=(const ScreenDialogs&) = delete;

private:
    std::unique_ptr<gui::WindowDialogs> dialogs_;
    win::DialogService* previous_ = nullptr;
};

// Creation and the loop; the exit status of a run that was not ended by EndProgram.
int CreateAndRun()
{
    try {
        CreateProgramWindows();
    } catch (const rtl::EProgramEnd& end) {
        return end.ExitCode();
    } catch (const std::exception& error) {
        // Before the about box exists no handler stands behind the windows: the error is shown here.
        gui::Application()->ShowException(error);
        return ExitAborted;
    }
    ReadySignal ready;
    gui::Application()->Run();
    // A screen that went away ended the loop as the desktop's end of the session does; a script must
    // still tell it from the user's Exit.
    return win::display::ConnectionLost() ? ExitNoDisplay : ExitOk;
}

}  // namespace

void CreateProgramWindows()
{
    ShowSplash();
    gui::Application()->SetTitle(analysis::ProductTitle);
    gui::Application()->SetHelpFile(kHelpFile);
    try {
        CreateForms();
    } catch (const rtl::EProgramEnd&) {
        throw;
    } catch (const std::exception&) {
        if (!shell::Forms().AboutBox)
            throw;
        gui::Application()->HandleException(gui::Application());
        throw;
    }
}

// The windows' controllers, hooks and timers belong to the libraries under them, which end after them.
void FreeProgramWindows()
{
    programSeams.reset();
    if (gui::Application())
        gui::Application()->DestroyComponents();
    shell::Forms() = {};
    analysis::GRSEL = nullptr;
    shell::SaveDialogMsg = nullptr;
    shell::ProxyForm = nullptr;
}

int RunProgram(int argc, char** argv)
{
    // A pipe or socket whose reader has gone (the reader of the ready line, a server that hung up) fails the
    // write with EPIPE, which its writer reports; the signal would end the program with the user's work.
    // The programs it starts get the default back (Launcher).
    std::signal(SIGPIPE, SIG_IGN);
    rtl::SetCommandLine(argc, argv);
    std::optional<Libraries> libraries;
    try {
        libraries.emplace(Libraries::Reach::Windows);
    } catch (const win::EDisplayError& error) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
        return ExitNoDisplay;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
        return ExitAborted;
    }
    // A fatal error ends the program from deep inside a handler: the libraries end there (the settings
    // are written out) and the process leaves with the status.
    rtl::ScopedProgramEndHandler end([&libraries](int code) {
        FreeProgramWindows();
        libraries->End();
        std::fflush(nullptr);
        std::_Exit(code);
    });
    int status = ExitOk;
    {
        ScreenDialogs dialogs;
        status = CreateAndRun();
        FreeProgramWindows();
    }
    libraries.reset();
    return status;
}

}  // namespace app
