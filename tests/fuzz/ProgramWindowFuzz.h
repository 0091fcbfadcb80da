#pragma once
// What the fuzz targets that drive the program's own windows share: the libraries started once, headless,
// with messages answered by their default button and a test driver on a virtual clock (modal loops run
// their scheduled steps instead of waiting); and an edit left the way the user leaves it.

#include "bars/Bars.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "controls/Controls.h"
#include "controls/pagecontrol/PageControl.h"
#include "editors/Editors.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "tools/common/ProgramLibraries.h"

#include <cstdlib>
#include <functional>
#include <optional>

namespace fuzz {

// The control libraries (the bars and editors on them) end before the program's static objects do
// (their screen canvas and message windows would outlive the handles); the others are left running, as
// the class tables they use are statics too.
inline void EndControlLibraries()
{
    bars::navigation::finalize();
    bars::painters::finalize();
    bars::finalize();
    editors::finalize();
    pagecontrol::finalize();
    controls::finalize();
}

class WindowHarness {
public:
    // start runs once the libraries are up.
    explicit WindowHarness(const std::function<void()>& start)
    {
        setenv("RIVUVE_DISPLAY", "headless", 1);
        libraries_ = new tools::ProgramLibraries(tools::ProgramLibraries::Reach::Windows);
        start();
        win::SetDialogService(&dialogs);
        rtl::SetClock(&clock);
        driver.emplace(clock);
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    }
    void End()
    {
        driver.reset();
        EndControlLibraries();
    }

    win::ScriptedDialogs dialogs;
    rtl::VirtualClock clock;
    std::optional<win::TestDriver> driver;

private:
    tools::ProgramLibraries* libraries_ = nullptr;
};

// The target's program, made on the first input and ended when the fuzzer exits.
template <class Program>
Program& StartedOnce()
{
    static Program& program = [] () -> Program& {
        static Program& made = *new Program;
        std::atexit([] { made.End(); });
        return made;
    }();
    return program;
}

inline void Leave(gui::TEdit& edit)
{
    if (edit.OnExit)
        edit.OnExit(&edit);
}

}  // namespace fuzz
