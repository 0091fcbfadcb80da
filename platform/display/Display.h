#pragma once
// Start-up and shut-down of the on-screen display. initialize() (after win::initialize) chooses the
// display from RIVUVE_DISPLAY: "headless" keeps every window in memory; "sdl" shows the top-level and
// popup windows on the X display named by DISPLAY; unset means "sdl" when DISPLAY is set and not empty,
// else headless with one line on stderr. A display that cannot be opened, or another value, raises
// EDisplayError naming the cause: the program ends then (exit status 2), it never falls back silently.
//
// X errors never end the program: each is counted, the first of its kind written to the standard error
// stream, and ignored. A lost connection (the X server gone) is told in one line naming the display and
// ends the session at once (win/Session.h): the program then ends through its normal end, with exit
// status 3.

#include "platform/rtl/Exceptions.h"

namespace win {

class EDisplayError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EDisplayError"; }
};

namespace display {

void initialize();
void finalize();

// Whether windows are shown on a screen (the sdl display is running).
bool OnScreen();
// Whether the screen's connection was lost.
bool ConnectionLost();

}  // namespace display
}  // namespace win
