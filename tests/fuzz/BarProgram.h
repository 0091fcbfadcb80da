#pragma once
// The bar libraries of a bar fuzz target, started on first use and ended at exit: a shown borderless form
// with a bar manager, the virtual clock and the test driver pumping the application's messages.

#include "bars/Bars.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "controls/Controls.h"
#include "controls/graphics/uxGdiPlus.h"
#include "editors/Editors.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Clock.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/fuzz/KeptProgram.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include <optional>

namespace fuzz {

template <class Painter>
struct BarProgram {
    explicit BarProgram(int formHeight)
    {
        testsupport::StartGuiLibraries();
        resources::initialize();
        controls::uxUnitsLoader().SetDeferred(true);
        controls::initialize();
        editors::initialize();
        bars::initialize();
        bars::painters::initialize();
        bars::navigation::initialize();
        rtl::SetClock(&clock);
        driver.emplace(clock);
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        form = new gui::TForm(nullptr);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, 400, formHeight);
        form->Show();
        manager = new bars::TuxBarManager(form);
        driver->Pump();
    }
    ~BarProgram()
    {
        delete form;
        driver.reset();
        rtl::SetClock(nullptr);
        bars::navigation::finalize();
        bars::painters::finalize();
        bars::finalize();
        editors::finalize();
        controls::finalize();
        resources::finalize();
        testsupport::EndGuiLibraries();
    }

    rtl::VirtualClock clock{0.0, 10000};
    std::optional<win::TestDriver> driver;
    gui::TForm* form = nullptr;
    bars::TuxBarManager* manager = nullptr;
    Painter painter;
};

// The one program of the target; formHeight counts on the first call only. The manager's edge docks
// leave their form when it is freed.
template <class Painter>
BarProgram<Painter>& TheBarProgram(int formHeight)
{
    return KeptProgram<BarProgram<Painter>>(formHeight);
}

}  // namespace fuzz
