/*
 * Keeps one hidden message window for the process while thread objects use it, counting them under
 * a lock. The first user creates the window on its own thread, and the last either destroys it
 * there or posts a message that makes that thread do it. InitializeRelayWindow has to run before
 * users enter, leave or ask for the window, since those calls dereference the lock.
 */
#include "update/detail/RelayWindow.h"

#include "update/upThread.h"

#include "platform/rtl/SyncObjs.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

#include <memory>
#include <thread>

namespace update::detail {

namespace {

constexpr const char* RelayWindowClass = "TupThreadWindow";
// Posted by a last user on another thread: the window destroys itself when nobody joined since.
constexpr win::UINT CloseRelayMessage = UpRelayMessage - 1;

std::unique_ptr<rtl::TCriticalSection> relayLock;
win::HWND window = nullptr;
std::thread::id windowThread;
int users = 0;

void DestroyRelayWindow()
{
    win::DestroyWindow(window);
    win::UnregisterClass(RelayWindowClass, nullptr);
    window = nullptr;
}

win::LRESULT RelayWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == CloseRelayMessage) {
        rtl::CriticalSectionGuard guard(*relayLock);
        if (users == 0 && window == hwnd)
            DestroyRelayWindow();
        return 0;
    }
    return TupEventThread::RelayWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void InitializeRelayWindow()
{
    relayLock = std::make_unique<rtl::TCriticalSection>();
    users = 0;
}

void FinalizeRelayWindow()
{
    if (window)
        DestroyRelayWindow();
    relayLock.reset();
}

void EnterRelayWindow()
{
    rtl::CriticalSectionGuard guard(*relayLock);
    // A window can remain with no users while a posted close waits. The new user keeps it, and the
    // close then sees a count of one and does nothing.
    if (users++ == 0 && !window) {
        win::WNDCLASS windowClass;
        windowClass.lpfnWndProc = RelayWindowProc;
        windowClass.lpszClassName = RelayWindowClass;
        win::RegisterClass(&windowClass);
        window = win::CreateWindowEx(0, RelayWindowClass, "", win::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                     nullptr);
        windowThread = std::this_thread::get_id();
    }
}

void LeaveRelayWindow()
{
    rtl::CriticalSectionGuard guard(*relayLock);
    if (--users > 0 || !window)
        return;
    // The system lets only the creating thread destroy a window, hence the message from others.
    if (std::this_thread::get_id() == windowThread)
        DestroyRelayWindow();
    else
        win::PostMessage(window, CloseRelayMessage, 0, 0);
}

win::HWND RelayWindow()
{
    rtl::CriticalSectionGuard guard(*relayLock);
    return window;
}

}  // namespace update::detail
