/*
 * Puts one start window on screen for as long as the returned scene object lives. MakeStartScene
 * looks a name up in a table of steps, one that makes the window and an optional one that runs
 * once it is shown, and hands both to a StartWindowScene. The main window goes through
 * MainWindowStart instead, which has the program create its set of windows. Both kinds hold a tool
 * registry that exists before their windows and outlasts them.
 */
#include "StartScenes.h"

#include "app/Program.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/Application.h"
#include "platform/registry/Registry.h"
#include "shell/windows/About.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/Flform.h"
#include "shell/windows/Guide.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/Welcome.h"
#include "tools/common/ProjectOpening.h"

#include <functional>
#include <map>

namespace screenshot {
namespace {

class StartWindowScene final : public StartScene {
public:
    // make: the window, made and prepared; it is then shown, and then shown pass over it.
    StartWindowScene(const std::function<gui::TForm*()>& make, const std::function<void(gui::TForm&)>& shown)
        : window_(make())
    {
        window_->Show();
        if (shown)
            shown(*window_);
    }
    // The body runs before registry_ is destroyed, so the window still has the tool's registry
    // while it goes.
    ~StartWindowScene() override { delete window_; }

    win::HWND Main() const override { return window_->Handle(); }

private:
    // First: the welcome window reads and writes the registry while it shows.
    const tools::ToolRegistry registry_;
    gui::TForm* window_;
};

template <class W>
gui::TForm* Made()
{
    return new W(gui::Application());
}

class MainWindowStart final : public StartScene {
public:
    MainWindowStart()
    {
        // registry_ is already built when this body runs, and the settings are written before any
        // window is made so that the start finds them.
        win::TRegIniFile settings("SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP");
        settings.WriteString("PRG", "KORVA1", "0");
        settings.WriteString("PROGRAM", "L6", "0");
        settings.WriteString("PROGRAM", "L8", "0");
        app::CreateProgramWindows();
        shell::Forms().Form1->Show();
        if (shell::Forms().LOADING)
            shell::Forms().LOADING->Hide();
    }
    ~MainWindowStart() override { app::FreeProgramWindows(); }

    win::HWND Main() const override { return shell::Forms().Form1->Handle(); }

private:
    const tools::ToolRegistry registry_;
};

}  // namespace

std::unique_ptr<StartScene> MakeMainWindowStart()
{
    return std::make_unique<MainWindowStart>();
}

bool IsMainWindow(const std::string& storedName)
{
    // Compares the registered class itself, not the text of the name.
    return classes::GetClass(storedName) == &shell::TForm1::StaticClass();
}

std::unique_ptr<StartScene> MakeStartScene(const std::string& name)
{
    struct Steps {
        std::function<gui::TForm*()> make;
        std::function<void(gui::TForm&)> shown;
    };
    // An empty second step tests false in StartWindowScene and is skipped. The table holds only
    // functions, so building it makes no window. The cast in welcome-choice relies on the same
    // entry's first step having made a TWelc.
    const std::map<std::string, Steps> scenes = {
        {"splash", {Made<shell::TLOADING>, {}}},
        {"welcome-intro", {Made<shell::TWelc>, {}}},
        {"welcome-choice",
         {Made<shell::TWelc>, [](gui::TForm& welcome) { static_cast<shell::TWelc&>(welcome).BitBtn5Click(nullptr); }}},
        {"chooser", {Made<shell::TAPPSEL2>, {}}},
        {"guide", {Made<shell::TGuideIt>, {}}},
        {"save-prompt",
         {[] {
              auto* prompt = new shell::TSaveDialogMsg(gui::Application());
              prompt->Message1->SetCaption("Save active project?");
              return prompt;
          },
          {}}},
        {"about", {Made<shell::TAboutBox>, {}}},
        {"logo", {Made<shell::TCLG>, {}}},
    };
    const auto found = scenes.find(name);
    if (found == scenes.end())
        return nullptr;
    return std::make_unique<StartWindowScene>(found->second.make, found->second.shown);
}

}  // namespace screenshot
