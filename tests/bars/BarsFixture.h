#pragma once
// The control foundation, the editors library and the bars library on the virtual clock, with a form like
// the program's main window to place bars on.

#include "bars/Bars.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "editors/Editors.h"

#include "tests/controls/DrivenFixture.h"

namespace barstest {

// Bars sit on a sizeable form, as on the program's main window; a test of bars in a popup window asks for
// a borderless one.
class BarsTest : public controlstest::DrivenFormTest {
protected:
    BarsTest() { formBorderStyle = gui::bsSizeable; }
    void SetUp() override
    {
        DrivenFormTest::SetUp();
        editors::initialize();
        bars::initialize();
        bars::painters::initialize();
        bars::navigation::initialize();
    }
    void TearDown() override
    {
        DeleteForm();
        bars::navigation::finalize();
        bars::painters::finalize();
        bars::finalize();
        editors::finalize();
        DrivenFormTest::TearDown();
    }

    // A click at a client point of the window as a user's: the pointer comes there first, and the press is
    // handled before the release comes.
    void UserClick(win::HWND hwnd, win::POINT point, win::TestDriver::Button button = win::TestDriver::Button::Left)
    {
        driver.MouseMove(hwnd, point.x, point.y);
        driver.Pump();
        driver.MouseDown(hwnd, button, point.x, point.y);
        driver.Pump();
        driver.MouseUp(hwnd, button, point.x, point.y);
        driver.Pump();
    }
};

}  // namespace barstest
