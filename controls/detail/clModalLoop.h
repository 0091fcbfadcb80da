#pragma once
// What the library's own modal loops (the wait for a drag, the middle-button mode) share.

#include "platform/win/MessageQueue.h"

namespace controls::detail {

// The next message of a modal loop: false on an error and on WM_QUIT, which goes back to the queue for
// the program's own loop.
inline bool NextModalMessage(win::MSG& msg)
{
    const win::BOOL got = win::GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
        win::PostQuitMessage(int(msg.wParam));
    }
    return got > 0;
}

}  // namespace controls::detail
