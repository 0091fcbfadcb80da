#pragma once
// Waiting on real time without a fixed wait, for tests with a real display, a worker thread or another
// program: the thread's messages are handled round after round until a condition holds or a deadline
// passes. Between rounds the thread waits for its next message, at most 10 ms, so the others get on.

#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Waits.h"

#include <chrono>
#include <functional>

namespace testsupport {

// Runs round, then asks done, until done answers true (true) or the deadline has passed (false).
inline bool PollUntil(const std::function<void()>& round, const std::function<bool()>& done,
                      std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        round();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        win::MsgWaitForMultipleObjects(0, nullptr, win::FALSE, 10, win::QS_ALLINPUT);
    }
}

// Translates and dispatches every message queued for the thread.
inline void DispatchMessages()
{
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
}

// Handles the thread's messages until done answers true; false once the deadline has passed.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    return PollUntil(DispatchMessages, done, deadline);
}

}  // namespace testsupport
