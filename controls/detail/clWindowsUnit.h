#pragma once
// What the unit of the small windows keeps for the process: the shared message and timer windows, the
// timers running on the timer window and the mouse-leave trackings. The windows are made on first request
// and freed when the unit ends; from then on a request answers null.

#include "controls/windows/clWindows.h"

#include <memory>
#include <vector>

namespace controls::detail {

class TMouseTrackingTimer;

struct WindowsUnit {
    bool ended = false;
    std::unique_ptr<TclMessageWindow> messageWindow;
    std::unique_ptr<TclMessageWindow> timerWindow;
    std::vector<win::UINT_PTR> runningTimers;
    std::vector<TMouseTrackingTimer*> trackings;
};

WindowsUnit& WindowsState();
// Ends the trackings still running at the unit's end.
void EndMouseTrackings();

}  // namespace controls::detail
