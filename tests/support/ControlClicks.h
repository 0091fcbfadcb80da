#pragma once
// A left click at the middle of a visible control through the test driver, and the messages it caused
// handled.

#include "platform/gui/core/WinControl.h"
#include "platform/win/testing/TestDriver.h"

namespace testsupport {

inline void ClickOn(win::TestDriver& driver, gui::TControl& control)
{
    const win::RECT bounds = control.BoundsRect();
    driver.Click(control.Parent()->Handle(), win::TestDriver::Button::Left, (bounds.left + bounds.right) / 2,
                 (bounds.top + bounds.bottom) / 2);
    driver.Pump();
}

}  // namespace testsupport
