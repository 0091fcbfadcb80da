/*
 * Holds the state shared by the timer and message windows in one function-local instance, made on
 * first use.
 */
#include "controls/windows/clWindows.h"

#include "controls/detail/clWindowsUnit.h"

namespace controls::detail {

WindowsUnit& WindowsState()
{
    static WindowsUnit unit;
    return unit;
}

void InitializeWindows() { WindowsState().ended = false; }

void FinalizeWindows()
{
    WindowsUnit& unit = WindowsState();
    // Set first, so that nothing run by the steps below can make the shared windows again.
    unit.ended = true;
    EndMouseTrackings();
    unit.timerWindow.reset();
    unit.runningTimers.clear();
    unit.messageWindow.reset();
}

bool WindowsUnitEnded() { return WindowsState().ended; }

}  // namespace controls::detail
