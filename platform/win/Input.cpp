/*
 * Takes keyboard and mouse input from its entry into the system to the default handling in a
 * window. PostInputMessage and PostMouseInput update the system-wide key state and cursor
 * position, then append a message to the input queue of the target window's thread and wake the
 * waiters. NoteInputFetched applies a message to that queue's own key state, which GetKeyState and
 * TranslateMessage read, so a thread sees keys in step with its messages. PrepareMouseMessage does
 * the activation and cursor work before a mouse message, and DefInputMessage supplies default
 * answers. Shared state is touched under LockSystem, while SendMessage is called with the lock
 * released, because handlers may call back in here.
 */
#include "platform/win/Input.h"

#include "platform/win/Activation.h"
#include "platform/win/Cursor.h"
#include "platform/win/HitTest.h"
#include "platform/win/MessageQueue.h"
#include "platform/services/Sound.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/detail/Activation.h"
#include "platform/win/detail/DisplayDriver.h"
#include "platform/win/detail/HitTest.h"
#include "platform/win/detail/ScreenEvents.h"
#include "platform/win/detail/Timers.h"
#include "platform/wintypes/Messages.h"
#include "platform/win/detail/WindowTable.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace win {

using namespace detail;

namespace {

// These two bits make up a key's byte in both the per-thread and the system-wide tables, the
// layout GetKeyboardState hands out.
constexpr BYTE KeyDown = 0x80;
constexpr BYTE KeyToggled = 0x01;

// Flips the toggle bit only when the key goes from up to down, so auto-repeated presses leave it
// alone. Caps Lock from 0x00 becomes 0x81 when pressed, stays 0x81 on a repeat, and is 0x01 after
// release; the next press gives 0x80 and its release 0x00. The index is masked to stay inside the
// 256 bytes.
void ApplyKey(BYTE (&state)[256], UINT vk, bool down)
{
    BYTE& key = state[vk & 0xFF];
    if (down) {
        if (!(key & KeyDown)) {
            key ^= KeyToggled;
        }
        key |= KeyDown;
    } else {
        key &= static_cast<BYTE>(~KeyDown);
    }
}

// The key (or button) and whether the message presses it.
bool KeyOfMessage(const MSG& msg, UINT& vk, bool& down)
{
    // A double-click message counts as a press, since it takes the place of the second button-down
    // message. On false, as for moves and the wheel, vk and down are left unset, so callers must
    // test the answer before reading them.
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: vk = static_cast<UINT>(msg.wParam); down = true; return true;
    case WM_KEYUP:
    case WM_SYSKEYUP: vk = static_cast<UINT>(msg.wParam); down = false; return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: vk = VK_LBUTTON; down = true; return true;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: vk = VK_LBUTTON; down = false; return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: vk = VK_RBUTTON; down = true; return true;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: vk = VK_RBUTTON; down = false; return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: vk = VK_MBUTTON; down = true; return true;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP: vk = VK_MBUTTON; down = false; return true;
    default: return false;
    }
}

// The character of a key on the US layout, 0 when the key makes none.
char UsLayoutChar(UINT vk, const BYTE (&state)[256])
{
    // Shift and Control count while held, but Caps Lock counts by its toggle bit, whether or not
    // the key is down at the moment.
    const bool shift = state[VK_SHIFT] & KeyDown;
    const bool control = state[VK_CONTROL] & KeyDown;
    const bool caps = state[VK_CAPITAL] & KeyToggled;
    if (vk >= 'A' && vk <= 'Z') {
        // Control with a letter gives the control codes 1 to 26: Ctrl+C is 'C' - 'A' + 1 = 3.
        // Shift and Caps Lock make no difference here.
        if (control) {
            return static_cast<char>(vk - 'A' + 1);
        }
        // Shift and Caps Lock cancel each other, so the letter is upper case when exactly one of
        // them is in effect. Digits and punctuation below look at Shift alone.
        return static_cast<char>((shift != caps) ? vk : std::tolower(static_cast<int>(vk)));
    }
    // With Control held, keys other than letters make no character, Enter and Tab included.
    if (control) {
        return 0;
    }
    if (vk >= '0' && vk <= '9') {
        // The string lists the shifted characters in the order of the digits 0 to 9, so Shift+2
        // takes index 2, '@'.
        return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return static_cast<char>('0' + (vk - VK_NUMPAD0));
    }
    // One key outside the letter and digit ranges, with its characters without and with Shift.
    // Keys that Shift does not change repeat the same character.
    struct Key {
        UINT vk;
        char plain;
        char shifted;
    };
    static constexpr Key keys[] = {
        {VK_SPACE, ' ', ' '},       {VK_RETURN, '\r', '\r'},   {VK_BACK, '\b', '\b'},     {VK_TAB, '\t', '\t'},
        {VK_ESCAPE, '\x1b', '\x1b'}, {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},
        {VK_DECIMAL, '.', '.'},     {VK_DIVIDE, '/', '/'},     {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},
        {VK_OEM_COMMA, ',', '<'},   {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},       {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},
        {VK_OEM_7, '\'', '"'},
    };
    for (const Key& key : keys) {
        if (key.vk == vk) {
            return shift ? key.shifted : key.plain;
        }
    }
    return 0;
}

// Scan codes of the US layout by virtual key; the first key of a scan code is its virtual key.
struct ScanCode {
    UINT vk;
    UINT scan;
};
// MapVirtualKey searches this from the front in both directions, so the order matters where a scan
// code occurs twice. The keypad digits and decimal key share theirs with the navigation keys and
// must stay behind them.
constexpr ScanCode ScanCodes[] = {
    {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
    {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},
    {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
    {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B},
    {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22},
    {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27}, {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29},
    {VK_SHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30},
    {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},
    {VK_RSHIFT, 0x36}, {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A},
    {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D}, {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F6, 0x40}, {VK_F7, 0x41},
    {VK_F8, 0x42}, {VK_F9, 0x43}, {VK_F10, 0x44}, {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46}, {VK_HOME, 0x47},
    {VK_UP, 0x48}, {VK_PRIOR, 0x49}, {VK_SUBTRACT, 0x4A}, {VK_LEFT, 0x4B}, {VK_RIGHT, 0x4D}, {VK_ADD, 0x4E},
    {VK_END, 0x4F}, {VK_DOWN, 0x50}, {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_F11, 0x57},
    {VK_F12, 0x58}, {VK_NUMPAD0 + 7, 0x47}, {VK_NUMPAD0 + 8, 0x48}, {VK_NUMPAD9, 0x49}, {VK_NUMPAD0 + 4, 0x4B},
    {VK_NUMPAD0 + 5, 0x4C}, {VK_NUMPAD0 + 6, 0x4D}, {VK_NUMPAD0 + 1, 0x4F}, {VK_NUMPAD0 + 2, 0x50},
    {VK_NUMPAD0 + 3, 0x51}, {VK_NUMPAD0, 0x52}, {VK_DECIMAL, 0x53},
};

// Answers null both for an unknown window and for a window whose thread has no queue. It reads the
// window table, so the caller holds the lock.
ThreadQueue* QueueOfWindow(HWND hwnd)
{
    Window* window = FindWindowRecord(hwnd);
    return window ? QueueOf(window->thread) : nullptr;
}

}  // namespace

bool detail::IsKeyboardMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

bool detail::IsMouseMessage(UINT message)
{
    // Client and non-client messages form two separate ranges, and the wheel message falls in the
    // first. PostMouseInput and PrepareMouseMessage single out the wheel themselves.
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Brings the thread's key state up to this message. Until then the key shows up in asyncKeyState
// alone, so messages still waiting in the queue do not affect GetKeyState.
void detail::NoteInputFetched(ThreadQueue& queue, const MSG& msg)
{
    UINT vk;
    bool down;
    if (KeyOfMessage(msg, vk, down)) {
        ApplyKey(queue.keyState, vk, down);
    }
}

// Queues a finished message as it stands: there is no hit test, button swap or double-click
// detection, which PostMouseInput does. The message must name an existing window whose thread has
// a queue; otherwise it fails before key state or cursor are changed.
BOOL PostInputMessage(const MSG* msg)
{
    if (!msg || !(IsKeyboardMessage(msg->message) || IsMouseMessage(msg->message))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = LockSystem();
    WindowSystem& system = System();
    if (!WindowOrError(msg->hwnd)) {
        return FALSE;
    }
    ThreadQueue* queue = QueueOfWindow(msg->hwnd);
    if (!queue) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    UINT vk;
    bool down;
    if (KeyOfMessage(*msg, vk, down)) {
        ApplyKey(system.asyncKeyState, vk, down);
    }
    if (IsMouseMessage(msg->message)) {
        system.cursor = msg->pt;
    }
    queue->input.push_back(*msg);
    // Wakes the threads waiting on the system's condition, so that the one owning this queue can
    // find the new message.
    system.changed.notify_all();
    return TRUE;
}

// Reads the calling thread's table, as of the messages noted there. The down bit moves to 0x8000,
// the sign bit of the 16-bit result, so callers can test for a value below zero; the toggle bit
// stays at 1.
std::int16_t GetKeyState(int virtualKey)
{
    auto lock = LockSystem();
    const BYTE key = QueueOfCurrentThread().keyState[virtualKey & 0xFF];
    return static_cast<std::int16_t>(((key & KeyDown) ? 0x8000 : 0) | (key & KeyToggled));
}

// Reads the system-wide table, which changes as soon as input is posted, before a thread has
// fetched it. The toggle state is not reported here.
std::int16_t GetAsyncKeyState(int virtualKey)
{
    auto lock = LockSystem();
    const BYTE key = System().asyncKeyState[virtualKey & 0xFF];
    return static_cast<std::int16_t>((key & KeyDown) ? 0x8000 : 0);
}

BOOL GetCursorPos(POINT* point)
{
    if (!point) {
        return FALSE;
    }
    auto lock = LockSystem();
    *point = System().cursor;
    return TRUE;
}

// Turns a key press into a character message, posted to the queue rather than sent, so the key
// message in hand can be dispatched first. TRUE means that the message was a keyboard message, not
// that a character came of it: releases and keys without a character give TRUE as well.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || !IsKeyboardMessage(msg->message)) {
        return FALSE;
    }
    if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) {
        return TRUE;
    }
    const bool system = msg->message == WM_SYSKEYDOWN;
    char ch;
    bool dead = false;
    // A character that came with the key message wins over the built-in US layout, and it is the
    // one source of dead keys. The low byte of lPrivate holds it.
    if (msg->lPrivate & InputHasChar) {
        ch = static_cast<char>(msg->lPrivate & 0xFF);
        dead = msg->lPrivate & InputDeadChar;
    } else {
        auto lock = LockSystem();
        ch = UsLayoutChar(static_cast<UINT>(msg->wParam), QueueOfCurrentThread().keyState);
    }
    if (ch == 0) {
        return TRUE;
    }
    const UINT message = system ? (dead ? WM_SYSDEADCHAR : WM_SYSCHAR) : (dead ? WM_DEADCHAR : WM_CHAR);
    // The cast through unsigned char keeps characters above 127 positive: 0xE9 arrives as 233 and
    // not as a sign-extended value.
    PostMessage(msg->hwnd, message, static_cast<WPARAM>(static_cast<unsigned char>(ch)), msg->lParam);
    return TRUE;
}

// Gives the capture to a window of the calling thread and returns the window that held it before.
// Null therefore means either failure or that there was no earlier holder; DragDetect tells these
// apart by asking GetCapture.
HWND SetCapture(HWND hwnd)
{
    HWND old;
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window || window->thread != GetCurrentThreadId()) {
            return nullptr;
        }
        ThreadQueue& queue = QueueOfCurrentThread();
        old = queue.capture;
        queue.capture = hwnd;
        Display().CaptureChanged(hwnd);
    }
    // The former holder is told after the lock is released and the new capture is in place, so its
    // handler already sees the new state. Setting the same window again sends nothing.
    if (old && old != hwnd) {
        SendMessage(old, WM_CAPTURECHANGED, 0, HandleValue(hwnd));
    }
    return old;
}

// Runs its own message loop until the mouse leaves a rectangle around the point (TRUE), or a
// button is released, Escape is pressed or the capture is lost (FALSE). Messages it does not use
// are dispatched, so handlers of the thread's windows run meanwhile.
BOOL DragDetect(HWND hwnd, POINT point)
{
    const int cx = GetSystemMetrics(SM_CXDRAG);
    const int cy = GetSystemMetrics(SM_CYDRAG);
    // PtInRect leaves out the right and bottom edges. With a drag width of 4 and a start at x =
    // 100 the bounds are 96 to 104, so a move to 96 is still inside while a move to 104 is a drag.
    const RECT bounds{point.x - cx, point.y - cy, point.x + cx, point.y + cy};
    if (!SetCapture(hwnd) && GetCapture() != hwnd) {
        return FALSE;
    }
    for (;;) {
        // Checked on each round because a dispatched handler may have moved or released the
        // capture. It then belongs to someone else, so it is not released here.
        if (GetCapture() != hwnd) {
            return FALSE;
        }
        MSG msg{};
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                // This loop has consumed the quit message, so it is posted again with its exit
                // code for the outer loop to end on.
                PostQuitMessage(int(msg.wParam));
            }
            ReleaseCapture();
            return FALSE;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
            if (!PtInRect(&bounds, msg.pt)) {
                ReleaseCapture();
                return TRUE;
            }
            continue;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            ReleaseCapture();
            return FALSE;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                ReleaseCapture();
                return FALSE;
            }
            continue;
        default: break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Clears the calling thread's capture and succeeds even when there was none; in that case neither
// the display nor a window is told. The field is cleared before WM_CAPTURECHANGED is sent, so a
// handler that calls GetCapture gets null.
BOOL ReleaseCapture()
{
    HWND old;
    {
        auto lock = LockSystem();
        ThreadQueue& queue = QueueOfCurrentThread();
        old = queue.capture;
        queue.capture = nullptr;
        if (old) {
            Display().CaptureChanged(nullptr);
        }
    }
    if (old) {
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    auto lock = LockSystem();
    return QueueOfCurrentThread().capture;
}

// Moves the focus within the calling thread, activating the top-level window first if needed, and
// returns the window that had it. Null clears the focus. A window that is unknown, disabled or of
// another thread is refused with null. The lock is taken in short stretches between the messages,
// so the state is looked up afresh after each handler has run.
HWND SetFocus(HWND hwnd)
{
    HWND old;
    {
        auto lock = LockSystem();
        if (hwnd) {
            Window* window = WindowOrError(hwnd);
            if (!window || window->thread != GetCurrentThreadId() || (window->style & WS_DISABLED)) {
                return nullptr;
            }
        }
        old = QueueOfCurrentThread().focus;
    }
    if (old == hwnd) {
        return old;
    }
    if (hwnd) {
        HWND top;
        bool activate;
        {
            auto lock = LockSystem();
            top = RootWindowOf(hwnd);
            Window* root = FindWindowRecord(top);
            // Activation is needed only when the root is a real top-level window, a child of the
            // desktop, and is not already this thread's active window.
            activate = root && root->parent == System().desktop && QueueOfCurrentThread().active != top;
        }
        if (activate) {
            ActivateWindow(top, WA_ACTIVE);
            // Activating can itself move the focus: the default WM_ACTIVATE handling calls
            // SetFocus on the top-level window. The old holder is therefore read again, so that
            // WM_KILLFOCUS goes to the window that has the focus now. If the handlers already
            // focused hwnd or destroyed it, nothing is left to do.
            old = GetFocus();
            if (old == hwnd || !IsWindow(hwnd)) {
                return old;
            }
        }
    }
    // The queue still names the old window while its WM_KILLFOCUS handler runs; the field changes
    // afterwards.
    if (old) {
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    {
        auto lock = LockSystem();
        // A window destroyed by the WM_KILLFOCUS handler cannot take the focus.
        QueueOfCurrentThread().focus = hwnd && FindWindowRecord(hwnd) ? hwnd : nullptr;
    }
    if (hwnd && IsWindow(hwnd)) {
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus()
{
    auto lock = LockSystem();
    return QueueOfCurrentThread().focus;
}

}  // namespace win

namespace win {

namespace {

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

// Exchanges left and right for presses and releases; the middle button, moves and the wheel pass
// unchanged. PostMouseInput does this before it records the key state, so the rest of the system
// sees the logical button.
UINT SwappedButton(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: return WM_RBUTTONDOWN;
    case WM_LBUTTONUP: return WM_RBUTTONUP;
    case WM_RBUTTONDOWN: return WM_LBUTTONDOWN;
    case WM_RBUTTONUP: return WM_LBUTTONUP;
    default: return message;
    }
}

// Builds the MK_ flags of a mouse message from a key table. PostMouseInput records the button
// first, so a press includes its own button: a left press with Control held gives MK_LBUTTON |
// MK_CONTROL, 1 | 8 = 9.
WPARAM MouseKeysOf(const BYTE (&state)[256])
{
    WPARAM keys = 0;
    keys |= (state[VK_LBUTTON] & KeyDown) ? MK_LBUTTON : 0;
    keys |= (state[VK_RBUTTON] & KeyDown) ? MK_RBUTTON : 0;
    keys |= (state[VK_MBUTTON] & KeyDown) ? MK_MBUTTON : 0;
    keys |= (state[VK_SHIFT] & KeyDown) ? MK_SHIFT : 0;
    keys |= (state[VK_CONTROL] & KeyDown) ? MK_CONTROL : 0;
    return keys;
}

// The window holding the capture, the foreground thread's first. Lock held.
HWND CaptureWindow()
{
    WindowSystem& system = System();
    // Capture is kept per thread, so several queues can hold one at the same time; the foreground
    // thread's takes precedence.
    if (ThreadQueue* queue = QueueOf(system.foregroundThread); queue && queue->capture) {
        return queue->capture;
    }
    for (auto& [thread, queue] : system.queues) {
        if (queue->capture) {
            return queue->capture;
        }
    }
    return nullptr;
}

// A second press of a button on the same window, in time and near enough, is a double click on
// windows whose class asks for them (non-client presses always pair). Lock held.
UINT DoubleClickOf(WindowSystem& system, HWND hwnd, UINT message, LRESULT hit, POINT pt, DWORD time)
{
    if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN && message != WM_MBUTTONDOWN) {
        return message;
    }
    Window* window = FindWindowRecord(hwnd);
    const bool wanted = hit != HTCLIENT || (window && window->windowClass && (window->windowClass->style & CS_DBLCLKS));
    WindowSystem::LastClick& last = system.lastClick;
    // The time difference is unsigned and so survives the clock wrapping: from 0xFFFFFFF0 to 0x10
    // is 32 ms. The metrics are full widths, hence the halves: a width of 4 allows 2 pixels to
    // either side.
    const bool pair = wanted && last.hwnd == hwnd && last.message == message && time - last.time <= GetDoubleClickTime() &&
                      std::abs(pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (pair) {
        // Forgetting the click makes a third quick press count as a first one again, rather than
        // as another double click.
        last = WindowSystem::LastClick();
        return message + 2;  // the DBLCLK message of the button
    }
    // A press that does not pair, because it was too late, too far away or on another window or
    // button, becomes the first click of a possible new pair.
    last = WindowSystem::LastClick{hwnd, message, time, pt};
    return message;
}

// Ends mouse-leave tracking of windows the mouse is no longer over. Lock held.
void EndMouseTracking(WindowSystem& system, HWND hwnd, LRESULT hit, POINT pt, DWORD time)
{
    for (auto& [thread, queue] : system.queues) {
        if (!queue->mouseTracked) {
            continue;
        }
        const bool nonClient = queue->mouseTrackFlags & TME_NONCLIENT;
        // Client tracking lasts while the mouse is over the client area of the window, non-client
        // tracking while it is over any other part. A null hwnd matches no tracked window, so
        // passing it ends the tracking in each queue.
        const bool still = queue->mouseTracked == hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
        if (still) {
            continue;
        }
        MSG leave;
        leave.hwnd = queue->mouseTracked;
        leave.message = nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
        leave.time = time;
        leave.pt = pt;
        // Leave messages go to the posted messages, not to the input queue. Waiters are not woken
        // here; PostMouseInput and ScreenPointerLeft do that afterwards.
        queue->posted.push_back(leave);
        // Tracking is good for one leave message, so the window has to ask again.
        queue->mouseTracked = nullptr;
        queue->mouseTrackFlags = 0;
    }
}

// The id that marks the hover timer among a window's system timers; DefInputMessage recognises it
// in WM_SYSTIMER.
constexpr UINT_PTR HoverTimerId = 0xFFFE;

// The rectangle in which the mouse may move without restarting the hover time. Right and bottom
// are exclusive, hence the extra 1: with a width of 4 around x = 100 it runs from 98 to 103 and
// accepts 98 to 102. The values of 4 stand if the system parameters leave them untouched.
RECT HoverRectAround(POINT pt)
{
    UINT width = 4;
    UINT height = 4;
    SystemParametersInfo(SPI_GETMOUSEHOVERWIDTH, 0, &width, 0);
    SystemParametersInfo(SPI_GETMOUSEHOVERHEIGHT, 0, &height, 0);
    const int halfWidth = static_cast<int>(width / 2);
    const int halfHeight = static_cast<int>(height / 2);
    return RECT{pt.x - halfWidth, pt.y - halfHeight, pt.x + halfWidth + 1, pt.y + halfHeight + 1};
}

// Hover tracking after a mouse move: ended when the mouse left the window (or crossed between client and
// non-client area), started over when it moved out of the hover rectangle. Lock held; answers the
// windows whose hover timer is to start again (restart) or stop.
void FollowHover(WindowSystem& system, HWND hwnd, LRESULT hit, POINT pt, std::vector<std::pair<HWND, UINT>>& restart,
                 std::vector<HWND>& stop)
{
    for (auto& [thread, queue] : system.queues) {
        if (!queue->hoverTracked) {
            continue;
        }
        const bool nonClient = queue->hoverFlags & TME_NONCLIENT;
        if (queue->hoverTracked != hwnd || (nonClient ? hit == HTCLIENT : hit != HTCLIENT)) {
            stop.push_back(queue->hoverTracked);
            queue->hoverTracked = nullptr;
            continue;
        }
        const RECT& r = queue->hoverRect;
        if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) {
            // The new rectangle is centred on the present point, so a slow, steady movement keeps
            // restarting the timer and no hover is reported until the mouse rests.
            queue->hoverRect = HoverRectAround(pt);
            restart.emplace_back(hwnd, queue->hoverTime);
        }
    }
}

// Finds the hit-test code of a mouse message. Codes stored in lPrivate are 16 bits wide and
// sign-extended, so negative ones such as HTERROR (-2, stored as 0xFFFE) come back intact. Without
// a stored code, non-client messages have it in wParam, and others count as client hits.
LRESULT HitOf(const MSG& msg)
{
    if (msg.lPrivate & InputHasHitTest) {
        return static_cast<std::int16_t>(msg.lPrivate & 0xFFFF);
    }
    const bool nonClient = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK;
    return nonClient ? static_cast<LRESULT>(msg.wParam) : HTCLIENT;
}

// The client mouse message a non-client one stands for.
UINT ClientMessageOf(UINT message)
{
    // Both ranges list their messages in the same order, so a shift converts them:
    // WM_NCLBUTTONDOWN, 0xA1 - 0xA0 + 0x200, is 0x201, WM_LBUTTONDOWN.
    return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK ? message - WM_NCMOUSEMOVE + WM_MOUSEMOVE
                                                                        : message;
}

// A press on a window a modal window disabled beeps and brings the modal window forward.
void ReportDisabledClick(HWND hwnd)
{
    MessageBeep(0);
    if (HWND popup = GetWindow(hwnd, GW_ENABLEDPOPUP); popup && popup != hwnd) {
        SetActiveWindow(popup);
    }
}

// A press in a child window is told to each parent in turn (WM_PARENTNOTIFY, the point in the parent's
// client coordinates), up to the first window with WS_EX_NOPARENTNOTIFY or a top-level window.
void NotifyParentsOfClick(HWND hwnd, UINT message, POINT screen)
{
    // The parents and their points are gathered under the lock and told after it is released,
    // since a handler may destroy windows or change the parent chain while the messages go out.
    std::vector<std::pair<HWND, POINT>> parents;
    {
        auto lock = LockSystem();
        for (Window* window = FindWindowRecord(hwnd);
             window && (window->style & WS_CHILD) && !(window->exStyle & WS_EX_NOPARENTNOTIFY);
             window = FindWindowRecord(window->parent)) {
            Window* parent = FindWindowRecord(window->parent);
            if (!parent) {
                break;
            }
            const POINT origin = ClientOriginOnScreen(*parent);
            parents.emplace_back(parent->handle, POINT{screen.x - origin.x, screen.y - origin.y});
        }
    }
    for (const auto& [parent, pt] : parents) {
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(message), 0),
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
}

HCURSOR CursorOfHit(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    default: return LoadCursor(nullptr, IDC_ARROW);
    }
}

}  // namespace

// Handles the pointer leaving the screen area: a null window with HTNOWHERE matches no tracking,
// so leave and hover tracking end in each queue. The restart list stays empty for the same reason,
// which is why the stop list alone is worked off.
void detail::ScreenPointerLeft(POINT pt, DWORD time)
{
    std::vector<std::pair<HWND, UINT>> restart;
    std::vector<HWND> stop;
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        system.cursor = pt;
        EndMouseTracking(system, nullptr, HTNOWHERE, pt, time);
        FollowHover(system, nullptr, HTNOWHERE, pt, restart, stop);
        system.changed.notify_all();
    }
    for (HWND hwnd : stop) {
        KillSystemTimer(hwnd, HoverTimerId);
    }
}

// Turns a raw mouse event at a screen point into the message a window gets: it picks the target,
// follows leave and hover tracking, detects double clicks and computes the coordinates. Non-client
// messages are refused, as they are made here from the hit test. The lock is released around the
// hit test, so the target is looked up again afterwards.
BOOL PostMouseInput(UINT message, POINT screen, int wheelDelta, DWORD time)
{
    if (!IsMouseMessage(message) || (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HWND target = nullptr;
    LRESULT hit = HTCLIENT;
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        RequireInitialized(system);
        if (system.swapButtons) {
            message = SwappedButton(message);
        }
        UINT vk;
        bool down;
        MSG probe;
        probe.message = message;
        if (KeyOfMessage(probe, vk, down)) {
            ApplyKey(system.asyncKeyState, vk, down);
        }
        system.cursor = screen;
        if (message == WM_MOUSEWHEEL) {
            ThreadQueue* queue = QueueOf(system.foregroundThread);
            // The wheel goes to the focus window of the foreground thread, or else to its active
            // window, wherever the pointer is.
            target = queue ? (queue->focus ? queue->focus : queue->active) : nullptr;
        } else {
            target = CaptureWindow();
        }
    }
    // With a capture there is no hit test and hit stays HTCLIENT, so the holder gets client
    // messages even when the mouse is outside it.
    if (!target && message != WM_MOUSEWHEEL) {
        const MouseHit found = HitTestScreenPoint(screen);
        target = found.hwnd;
        hit = found.code;
    }
    std::vector<std::pair<HWND, UINT>> restart;
    std::vector<HWND> stop;
    // Applies the timer changes on leaving the function, on the early return as well. It is
    // declared before the lock below, and locals are destroyed in reverse order, so the lock is
    // released before the timers are touched.
    struct HoverTimers {
        std::vector<std::pair<HWND, UINT>>& restart;
        std::vector<HWND>& stop;
        ~HoverTimers()
        {
            for (HWND hwnd : stop) {
                KillSystemTimer(hwnd, HoverTimerId);
            }
            for (const auto& [hwnd, time] : restart) {
                SetSystemTimer(hwnd, HoverTimerId, time);
            }
        }
    } timers{restart, stop};
    auto lock = LockSystem();
    WindowSystem& system = System();
    if (message != WM_MOUSEWHEEL) {
        EndMouseTracking(system, target, hit, screen, time);
        if (message == WM_MOUSEMOVE) {
            FollowHover(system, target, hit, screen, restart, stop);
        }
    }
    // The window may have been destroyed since it was found, or there may be no target at all. Key
    // state, cursor and tracking are updated by now in either case.
    Window* window = FindWindowRecord(target);
    ThreadQueue* queue = window ? QueueOf(window->thread) : nullptr;
    if (!queue) {
        system.changed.notify_all();
        return TRUE;  // over the desktop: nobody gets it
    }
    MSG msg;
    msg.hwnd = target;
    msg.time = time;
    msg.pt = screen;
    // Keeps the hit code with the message, so that HitOf can give it to PrepareMouseMessage
    // without a second hit test.
    msg.lPrivate = InputHitTest(hit);
    if (message == WM_MOUSEWHEEL) {
        msg.message = message;
        // The signed wheel distance goes into the high word as 16 bits: -120 becomes 0xFF88, above
        // the key flags in the low word.
        msg.wParam = (static_cast<WPARAM>(static_cast<WORD>(wheelDelta)) << 16) | MouseKeysOf(system.asyncKeyState);
        msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    } else if (hit == HTCLIENT || hit == HTERROR) {
        const POINT origin = ClientOriginOnScreen(*window);
        msg.message = DoubleClickOf(system, target, message, hit, screen, time);
        msg.wParam = MouseKeysOf(system.asyncKeyState);
        // Client coordinates can be negative under capture: screen x = 90 with the client origin
        // at 100 gives -10, stored as 0xFFF6, so receivers must read the words as signed.
        msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x - origin.x), static_cast<WORD>(screen.y - origin.y));
    } else {
        msg.message = DoubleClickOf(system, target, message, hit, screen, time) - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    }
    queue->input.push_back(msg);
    system.changed.notify_all();
    return TRUE;
}

LRESULT detail::InputHitOf(const MSG& msg) { return HitOf(msg); }

// Does what comes before a mouse message reaches its window: WM_PARENTNOTIFY for client presses,
// then WM_MOUSEACTIVATE, then WM_SETCURSOR. Answers false when the message is not to be delivered.
// Wheel messages, and mouse messages while this thread has the capture, skip all of it.
bool detail::PrepareMouseMessage(const MSG& msg)
{
    if (!IsMouseMessage(msg.message) || msg.message == WM_MOUSEWHEEL || GetCapture()) {
        return true;
    }
    const LRESULT hit = HitOf(msg);
    const UINT clientMessage = ClientMessageOf(msg.message);
    const LPARAM where = MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage));
    bool eat = false;
    if (hit == HTCLIENT && (clientMessage == WM_LBUTTONDOWN || clientMessage == WM_RBUTTONDOWN ||
                            clientMessage == WM_MBUTTONDOWN)) {
        NotifyParentsOfClick(msg.hwnd, clientMessage, msg.pt);
    }
    if (IsButtonDown(clientMessage) && hit != HTERROR) {
        HWND top;
        bool activatable;
        {
            auto lock = LockSystem();
            top = RootWindowOf(msg.hwnd);
            Window* root = FindWindowRecord(top);
            // The question is put only if the click could change something: the root must be
            // top-level, allow activation and not be active yet. Further clicks in the active
            // window therefore cannot be eaten here.
            activatable = root && root->parent == System().desktop && !(root->exStyle & WS_EX_NOACTIVATE) &&
                          QueueOfCurrentThread().active != top;
        }
        if (activatable) {
            const LRESULT answer = SendMessage(msg.hwnd, WM_MOUSEACTIVATE, HandleValue(top), where);
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
                ActivateWindow(top, WA_CLICKACTIVE);
            }
            // Eating is separate from activating: MA_NOACTIVATEANDEAT drops the click and leaves
            // the active window as it was.
            eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
        }
    }
    // The handlers called above may have destroyed the window, so it is checked here and once more
    // after WM_SETCURSOR.
    if (IsWindow(msg.hwnd)) {
        SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), where);
    }
    // WM_SETCURSOR is sent for HTERROR as well, since the default handling answers a press on a
    // disabled window there; the mouse message itself stops here.
    return !eat && hit != HTERROR && IsWindow(msg.hwnd);
}

// Default handling of the input messages. True means handled, with the answer in result; on false
// result is untouched and the caller carries on with the message.
bool detail::DefInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_ACTIVATE:
        // A nonzero high word marks a minimized window, which does not get the focus when it is
        // activated.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            SetFocus(hwnd);
        }
        result = 0;
        return true;
    case WM_SYSTIMER: {
        if (wParam != HoverTimerId) {
            return false;
        }
        // System timers repeat, while a hover is reported once, so the timer is stopped first,
        // even if the tracking has been cancelled meanwhile.
        KillSystemTimer(hwnd, HoverTimerId);
        auto lock = LockSystem();
        ThreadQueue& queue = QueueOfCurrentThread();
        Window* window = FindWindowRecord(hwnd);
        // Tracking may have ended or moved to another window while the timer message was on its
        // way; then no hover is posted.
        if (queue.hoverTracked == hwnd && window) {
            const bool nonClient = queue.hoverFlags & TME_NONCLIENT;
            const POINT pt = System().cursor;
            const POINT origin = ClientOriginOnScreen(*window);
            MSG hover;
            hover.hwnd = hwnd;
            hover.message = nonClient ? WM_NCMOUSEHOVER : WM_MOUSEHOVER;
            hover.wParam = nonClient ? static_cast<WPARAM>(HTCLIENT) : MouseKeysOf(queue.keyState);
            hover.lParam = nonClient ? MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))
                                     : MAKELPARAM(static_cast<WORD>(pt.x - origin.x), static_cast<WORD>(pt.y - origin.y));
            hover.pt = pt;
            queue.posted.push_back(hover);
            queue.hoverTracked = nullptr;
            System().changed.notify_all();
        }
        result = 0;
        return true;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
        result = 0;
        return true;
    case WM_SETCURSOR: {
        HWND parent = nullptr;
        HCURSOR classCursor = nullptr;
        {
            auto lock = LockSystem();
            Window* window = FindWindowRecord(hwnd);
            if (!window) {
                result = FALSE;
                return true;
            }
            parent = (window->style & WS_CHILD) ? window->parent : nullptr;
            classCursor = window->windowClass ? window->windowClass->cursor : nullptr;
        }
        // The parent is asked first and can settle the cursor by answering TRUE. If it uses this
        // default too, the question climbs on through its own parents, so the outermost one
        // decides first. wParam keeps naming the window under the mouse.
        if (parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) {
            result = TRUE;
            return true;
        }
        // The cast to 16 bits signed restores negative hit codes; without it HTERROR would read as
        // 0xFFFE and the comparison would fail.
        const auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        if (hit == HTERROR) {
            if (IsButtonDown(HIWORD(static_cast<std::uintptr_t>(lParam)))) {
                ReportDisabledClick(hwnd);
            }
            result = FALSE;
            return true;
        }
        if (hit == HTCLIENT) {
            if (classCursor) {
                SetCursor(classCursor);
            }
            // FALSE without a class cursor leaves the present cursor alone and lets a child window
            // that asked go on to its own class cursor.
            result = classCursor ? TRUE : FALSE;
            return true;
        }
        SetCursor(CursorOfHit(hit));
        result = TRUE;
        return true;
    }
    case WM_RBUTTONUP: {
        // A right click asks for the context menu at the screen point.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        result = 0;
        return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
        // The menu key, and Shift+F10, ask for it from the keyboard: (-1, -1).
        if ((message == WM_KEYUP && wParam == VK_APPS) ||
            (message == WM_SYSKEYDOWN && wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)) {
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(0xFFFF, 0xFFFF));
            result = 0;
            return true;
        }
        // Alt+F4 closes the top-level window the key was typed in, as its close box does; posted, so
        // the key's own handling ends before the window goes.
        if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (LPARAM(1) << 29)) != 0) {
            PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
            result = 0;
            return true;
        }
        return false;
    case WM_KEYDOWN:
        // F1 asks for help on the window with the focus.
        if (wParam == VK_F1) {
            HELPINFO info;
            info.iContextType = HELPINFO_WINDOW;
            info.iCtrlId = static_cast<int>(GetWindowLongPtr(hwnd, GWL_ID));
            info.hItemHandle = hwnd;
            GetCursorPos(&info.MousePos);
            SendMessage(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Starts, cancels or reports the tracking of the calling thread, which has one leave and one hover
// request at a time; a new request replaces the old one of its kind. Query overwrites the caller's
// structure. Hover and leave can be asked for in one call: the hover is set up first, then the
// code goes on to the leave part.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if ((track->dwFlags & TME_HOVER) && !(track->dwFlags & (TME_QUERY | TME_CANCEL))) {
        UINT time = track->dwHoverTime;
        if (time == HOVER_DEFAULT) {
            SystemParametersInfo(SPI_GETMOUSEHOVERTIME, 0, &time, 0);
        }
        {
            auto lock = LockSystem();
            if (!WindowOrError(track->hwndTrack)) {
                return FALSE;
            }
            ThreadQueue& queue = QueueOfCurrentThread();
            queue.hoverTracked = track->hwndTrack;
            queue.hoverFlags = track->dwFlags & TME_NONCLIENT;
            queue.hoverTime = time;
            queue.hoverRect = HoverRectAround(System().cursor);
        }
        // Called after the inner lock is released, like the timer calls of PostMouseInput. Setting
        // the same id again restarts the time for a repeated request.
        SetSystemTimer(track->hwndTrack, HoverTimerId, time);
    }
    auto lock = LockSystem();
    ThreadQueue& queue = QueueOfCurrentThread();
    if (track->dwFlags & TME_QUERY) {
        const HWND tracked = queue.mouseTracked ? queue.mouseTracked : queue.hoverTracked;
        // Hover is reported only if it is on the same window as the leave tracking, because the
        // structure has room for one window.
        track->dwFlags = (queue.mouseTracked ? TME_LEAVE | queue.mouseTrackFlags : 0) |
                         (queue.hoverTracked && queue.hoverTracked == tracked ? TME_HOVER | queue.hoverFlags : 0);
        track->hwndTrack = tracked;
        track->dwHoverTime = queue.hoverTracked == tracked ? queue.hoverTime : 0;
        return TRUE;
    }
    Window* window = WindowOrError(track->hwndTrack);
    if (!window) {
        return FALSE;
    }
    if (track->dwFlags & TME_CANCEL) {
        if ((track->dwFlags & TME_LEAVE) && queue.mouseTracked == track->hwndTrack) {
            queue.mouseTracked = nullptr;
            queue.mouseTrackFlags = 0;
        }
        if ((track->dwFlags & TME_HOVER) && queue.hoverTracked == track->hwndTrack) {
            // The timer is left running; when it fires, DefInputMessage stops it and finds no
            // tracked window, so no message follows.
            queue.hoverTracked = nullptr;
        }
        return TRUE;
    }
    if (!(track->dwFlags & TME_LEAVE)) {
        return TRUE;
    }
    queue.mouseTracked = track->hwndTrack;
    queue.mouseTrackFlags = track->dwFlags & TME_NONCLIENT;
    // A mouse already elsewhere is reported at once.
    const POINT pt = System().cursor;
    const POINT origin = ClientOriginOnScreen(*window);
    const RECT client{origin.x, origin.y, origin.x + window->clientRect.right - window->clientRect.left,
                      origin.y + window->clientRect.bottom - window->clientRect.top};
    const bool inClient = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
    const bool inWindow = WindowContainsPoint(track->hwndTrack, pt);
    // Non-client tracking needs the mouse over the window but outside its client area, client
    // tracking needs it inside the client area.
    const bool over = (track->dwFlags & TME_NONCLIENT) ? inWindow && !inClient : inClient;
    if (!over) {
        EndMouseTracking(System(), nullptr, HTNOWHERE, pt, 0);
    }
    return TRUE;
}

// Returns the former setting. The swap applies to events entering through PostMouseInput from now
// on; messages already queued keep their buttons.
BOOL SwapMouseButton(BOOL swap)
{
    auto lock = LockSystem();
    const bool old = System().swapButtons;
    System().swapButtons = swap != FALSE;
    return old ? TRUE : FALSE;
}

BOOL GetKeyboardState(BYTE* keyState)
{
    if (!keyState) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = LockSystem();
    std::memcpy(keyState, QueueOfCurrentThread().keyState, 256);
    return TRUE;
}

// Replaces the calling thread's table, so GetKeyState and TranslateMessage follow it, while
// asyncKeyState stays as it is. keyState must point to 256 bytes.
BOOL SetKeyboardState(const BYTE* keyState)
{
    if (!keyState) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = LockSystem();
    std::memcpy(QueueOfCurrentThread().keyState, keyState, 256);
    return TRUE;
}

// Answers 0 when there is no match or the map type is not one of the three. Since the first match
// wins, scan code 0x47 gives VK_HOME, although both VK_HOME and VK_NUMPAD0 + 7 map to 0x47.
UINT MapVirtualKey(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        for (const ScanCode& key : ScanCodes) {
            if (key.vk == code) {
                return key.scan;
            }
        }
        return 0;
    case MAPVK_VSC_TO_VK:
        for (const ScanCode& key : ScanCodes) {
            if (key.scan == code) {
                return key.vk;
            }
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        // An empty key state asks for the plain character, which is then raised to upper case: key
        // 'A' makes 'a' and the answer is 'A'. Punctuation gives its unshifted form.
        const BYTE none[256] = {};
        const char ch = UsLayoutChar(code, none);
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch)));
    }
    default:
        return 0;
    }
}

// Inverts UsLayoutChar by trying keys in rising order, first plain, then with Shift, then letters
// with Control, so the simplest combination wins. The low byte is the key, 0x100 stands for Shift
// and 0x200 for Control: 'a' gives 0x41, 'A' 0x141, '!' 0x131 and character 3 (Ctrl+C) 0x243.
// Backspace is found as its own key before Ctrl+H is tried. A character no key makes gives -1.
std::int16_t VkKeyScan(char ch)
{
    BYTE state[256] = {};
    for (int shift = 0; shift < 2; ++shift) {
        state[VK_SHIFT] = shift ? KeyDown : 0;
        for (UINT vk = 1; vk < 256; ++vk) {
            if (UsLayoutChar(vk, state) == ch) {
                return static_cast<std::int16_t>(vk | (shift ? 0x100 : 0));
            }
        }
    }
    state[VK_SHIFT] = 0;
    state[VK_CONTROL] = KeyDown;
    for (UINT vk = 'A'; vk <= 'Z'; ++vk) {
        if (UsLayoutChar(vk, state) == ch) {
            return static_cast<std::int16_t>(vk | 0x200);
        }
    }
    return -1;
}

int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, WORD* result, UINT)
{
    if (!keyState || !result) {
        return 0;
    }
    // UsLayoutChar takes a reference to an array of 256 bytes, which a pointer cannot supply,
    // hence the copy. The caller's table must have that size.
    BYTE state[256];
    std::memcpy(state, keyState, 256);
    const char ch = UsLayoutChar(virtualKey, state);
    if (ch == 0) {
        return 0;
    }
    *result = static_cast<unsigned char>(ch);
    // The count of characters written. A return of 0 leaves result untouched.
    return 1;
}

}  // namespace win
