/*
 * Creates, changes, searches and destroys windows, whose records live in one table shared by all
 * threads under LockSystem. CreateWindowEx registers a record and then sends the creation
 * messages; DestroyWindow marks it, takes away capture, activation and focus, sends the
 * destruction messages and frees the tree. Messages are sent with the lock released, because a
 * handler may call back in or destroy the window; code that needs the record afterwards looks it
 * up again by handle. DefWindowProc gives the default answers that creation, closing and text
 * calls build on.
 */
#include "platform/win/Window.h"

#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/WindowPos.h"
#include "platform/win/detail/Activation.h"
#include "platform/win/detail/Window.h"
#include "platform/win/detail/DisplayDriver.h"
#include "platform/win/detail/Frame.h"
#include "platform/win/detail/Layered.h"
#include "platform/win/detail/ScreenEvents.h"
#include "platform/win/detail/Session.h"
#include "platform/win/detail/WindowTable.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/detail/ScreenDC.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

namespace win {

using namespace detail;

namespace {

// Gives names one spelling: \"Caption\" becomes \"CAPTION\", and the integer atom 49 becomes
// \"#49\", the same key as the string \"#49\".
std::string PropKey(const char* name)
{
    if (IS_INTRESOURCE(name)) {
        return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    }
    return rtl::AnsiUpperCase(name);
}

// The window's property of that name, or the end of its list: the one whose key is PropKey(name), matched
// without the copy PropKey makes, as every message a control gets looks the control up by name. Lock held.
auto FindProp(Window& window, const char* name)
{
    // An integer atom is a number in a pointer's place and must not be read as text.
    if (IS_INTRESOURCE(name)) {
        const std::string key = PropKey(name);
        return std::find_if(window.props.begin(), window.props.end(), [&](const auto& prop) { return prop.first == key; });
    }
    const std::string_view wanted(name);
    return std::find_if(window.props.begin(), window.props.end(), [&](const auto& prop) {
        // Stored keys are upper case already, so only the wanted name is converted. Comparing both
        // ranges to their ends keeps \"CAP\" from matching \"CAPTION\".
        return std::equal(prop.first.begin(), prop.first.end(), wanted.begin(), wanted.end(),
                          [](char key, char c) { return key == rtl::AnsiUpperChar(c); });
    });
}

// Answers a copy, so callers can send messages without the lock while the real list changes.
// Handles in it may have died by the time they are used.
std::vector<HWND> ChildrenOf(HWND hwnd)
{
    auto lock = LockSystem();
    Window* window = FindWindowRecord(hwnd);
    return window ? window->children : std::vector<HWND>();
}

// Inserts a new window among its siblings: children at the bottom of the z-order (so the first child
// created comes first), top-level windows at the top, below the topmost ones unless topmost itself.
void InsertInZOrder(Window& parent, const Window& window)
{
    if (window.style & WS_CHILD) {
        parent.children.push_back(window.handle);
        return;
    }
    // The front of the list is the top of the z-order. With topmost T1 and T2 above A and B, a new
    // ordinary window goes between T2 and A, a topmost one before T1.
    auto position = parent.children.begin();
    if (!(window.exStyle & WS_EX_TOPMOST)) {
        position = std::find_if(parent.children.begin(), parent.children.end(), [](HWND sibling) {
            Window* other = FindWindowRecord(sibling);
            return !other || !(other->exStyle & WS_EX_TOPMOST);
        });
    }
    parent.children.insert(position, window.handle);
}

// The rectangle of a new window. CW_USEDEFAULT places overlapped windows in a cascade down the work
// area, three quarters of it in size; other windows get 0.
RECT MakeRect(DWORD style, int x, int y, int width, int height)
{
    const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    if (overlapped && (x == CW_USEDEFAULT || width == CW_USEDEFAULT)) {
        MONITORINFO monitor;
        GetMonitorInfo(MonitorFromPoint(POINT{}, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& work = monitor.rcWork;
        if (x == CW_USEDEFAULT) {
            int step;
            {
                auto lock = LockSystem();
                // The lock is needed for the shared counter only. Steps run from 0 to 7 and begin
                // again: with a caption of 23 and a frame of 4, step 3 is offset by 81.
                step = System().nextCascade++ % 8;
            }
            const int offset = step * (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
            x = work.left + offset;
            y = work.top + offset;
        }
        // The width decides for both: a height given with a default width is replaced too.
        if (width == CW_USEDEFAULT) {
            width = (work.right - work.left) * 3 / 4;
            height = (work.bottom - work.top) * 3 / 4;
        }
    }
    // Reached with CW_USEDEFAULT by child and popup windows only, as overlapped ones were placed
    // above.
    if (x == CW_USEDEFAULT) {
        x = y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = height = 0;
    }
    // A negative size becomes 0, so the rectangle never has its right edge left of its left one.
    return RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// Creates the record of a new window, or answers null with the last error set.
HWND RegisterNewWindow(DWORD exStyle, const char* className, DWORD style, const RECT& rect, HWND parent,
                       HMENU menu, HINSTANCE instance)
{
    auto lock = LockSystem();
    WindowSystem& system = System();
    RequireInitialized(system);
    WindowClass* windowClass = FindClassRecord(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // Without WS_CHILD the window hangs below the desktop or the message root, and the parent
    // argument names its owner at most.
    HWND parentHandle = system.desktop;
    HWND ownerHandle = nullptr;
    if (parent == HWND_MESSAGE) {
        parentHandle = system.messageRoot;
    } else if (style & WS_CHILD) {
        if (!parent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (!WindowOrError(parent)) {
            return nullptr;
        }
        parentHandle = parent;
    } else if (parent) {
        if (!WindowOrError(parent)) {
            return nullptr;
        }
        // Owners are top-level windows: a child passed as parent stands for the top-level window
        // it lies in.
        ownerHandle = RootWindowOf(parent);
    }
    Window* window = AllocateWindow();
    if (!window) {
        return nullptr;
    }
    window->windowClass = windowClass;
    ++windowClass->windows;
    window->proc = windowClass->proc;
    // Visibility is held back until the window has accepted its creation; SendCreationMessages
    // turns it on from the style in the CREATESTRUCT.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->parent = parentHandle;
    SetWindowOwner(*window, ownerHandle);
    // An owned window stays above its owner: a topmost owner's windows are topmost (a message box over
    // a window that stays on top would otherwise open behind it).
    if (Window* owner = FindWindowRecord(ownerHandle); owner && (owner->exStyle & WS_EX_TOPMOST)) {
        window->exStyle |= WS_EX_TOPMOST;
    }
    // For a child the menu argument is its control id, not a menu.
    window->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->instance = instance;
    window->extra.assign(static_cast<std::size_t>(windowClass->wndExtra), 0);
    window->scrollBars[0].max = (style & WS_HSCROLL) ? 100 : 0;
    window->scrollBars[1].max = (style & WS_VSCROLL) ? 100 : 0;
    window->windowRect = rect;
    // Provisional: the answer to WM_NCCALCSIZE replaces it during creation.
    window->clientRect = rect;
    // Ties the window to its creator: DestroyWindow works for this thread only, and text calls
    // from other threads read the record instead of sending a message.
    window->thread = GetCurrentThreadId();
    QueueOfCurrentThread();
    InsertInZOrder(*FindWindowRecord(parentHandle), *window);
    return window->handle;
}

MINMAXINFO DefaultMinMaxInfo()
{
    MINMAXINFO info;
    auto lock = LockSystem();
    // The default maximum and tracking sizes are those of the desktop window, before the new
    // window's handler changes them.
    if (Window* desktop = FindWindowRecord(System().desktop)) {
        const RECT& screen = desktop->windowRect;
        info.ptMaxSize = {screen.right - screen.left, screen.bottom - screen.top};
        info.ptMaxTrackSize = info.ptMaxSize;
    }
    return info;
}

// Sends the creation messages; answers false when the window refused to be created (and is gone).
bool SendCreationMessages(HWND hwnd, CREATESTRUCT& create)
{
    const bool child = create.style & WS_CHILD;
    if (!child) {
        MINMAXINFO info = DefaultMinMaxInfo();
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    // The handler of WM_GETMINMAXINFO may have destroyed the window already.
    if (!IsWindow(hwnd)) {
        return false;
    }
    // A zero answer refuses the window. It then gets WM_NCDESTROY but no WM_DESTROY, since
    // WM_CREATE was never sent, and is freed unless a handler has done so.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        SendMessage(hwnd, WM_NCDESTROY, 0, 0);
        auto lock = LockSystem();
        if (FindWindowRecord(hwnd)) {
            FreeWindow(hwnd);
        }
        return false;
    }
    // With wParam FALSE the message carries a plain RECT: it goes in as the window rectangle and
    // comes back as the client rectangle.
    RECT rect{create.x, create.y, create.x + create.cx, create.y + create.cy};
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    {
        auto lock = LockSystem();
        if (Window* window = FindWindowRecord(hwnd)) {
            window->clientRect = rect;
        }
    }
    // Only -1 refuses here. WM_NCCREATE has succeeded by now, so the window takes the whole way
    // through DestroyWindow.
    if (!IsWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top)));
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
    if (child && !(create.dwExStyle & WS_EX_NOPARENTNOTIFY)) {
        SendMessage(create.hwndParent, WM_PARENTNOTIFY,
                    MAKEWPARAM(WM_CREATE, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(create.hMenu))),
                    HandleValue(hwnd));
    }
    if (create.style & WS_VISIBLE) {
        // The flag is set before WM_SHOWWINDOW and the redraw, so handlers and painting find the
        // window visible.
        SetWindowVisibleFlag(hwnd, true);
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    // Any of the messages above may have destroyed the window, and the caller must not get a dead
    // handle.
    return IsWindow(hwnd);
}

// WM_DESTROY to the window, then to each child and its children in turn.
void SendDestroyMessages(HWND hwnd)
{
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(hwnd)) {
        {
            auto lock = LockSystem();
            Window* window = FindWindowRecord(child);
            // A handler that ran before may have destroyed this child or moved it to another
            // parent; such a child is passed over.
            if (!window || window->destroying || window->parent != hwnd) {
                continue;
            }
            // Makes a DestroyWindow call from the child's own handlers answer FALSE instead of
            // starting a second destruction.
            window->destroying = true;
        }
        SendDestroyMessages(child);
    }
}

// WM_NCDESTROY to the children (deepest first), then to the window, which is freed after it.
void SendNcDestroyMessages(HWND hwnd)
{
    // The children are listed anew here, as the WM_DESTROY handlers may have changed them.
    for (HWND child : ChildrenOf(hwnd)) {
        SendNcDestroyMessages(child);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    auto lock = LockSystem();
    std::function<void(HWND)> freeTree = [&](HWND handle) {
        // Children freed by the recursion above are no longer found; this pass is left with those
        // that turned up late.
        Window* window = FindWindowRecord(handle);
        if (!window) {
            return;
        }
        // Children made while the window was going away go with it.
        for (HWND child : std::vector<HWND>(window->children)) {
            freeTree(child);
        }
        FreeWindow(handle);
    };
    freeTree(hwnd);
}

// Lets go of the capture when a window of the tree holds it.
void ReleaseCaptureOfTree(HWND hwnd)
{
    HWND capture = nullptr;
    {
        auto lock = LockSystem();
        ThreadQueue& queue = QueueOfCurrentThread();
        if (queue.capture && IsSelfOrDescendant(hwnd, queue.capture)) {
            capture = queue.capture;
            // Cleared before the message goes out, so the handler of WM_CAPTURECHANGED finds no
            // capture.
            queue.capture = nullptr;
            Display().CaptureChanged(nullptr);
        }
    }
    if (capture) {
        SendMessage(capture, WM_CAPTURECHANGED, 0, 0);
    }
}

// A focus within a window being destroyed goes away with WM_KILLFOCUS.
void DropFocusOfTree(HWND hwnd)
{
    bool within;
    {
        auto lock = LockSystem();
        const HWND focus = QueueOfCurrentThread().focus;
        within = focus && IsSelfOrDescendant(hwnd, focus);
    }
    if (within) {
        // Done while the window still exists, so its handler can act on WM_KILLFOCUS. The lock is
        // released by then.
        SetFocus(nullptr);
    }
}

// Lists windows of the calling thread only, as DestroyWindow refuses those of others, and leaves
// out windows already on their way out.
std::vector<HWND> OwnedWindowsOf(HWND hwnd)
{
    std::vector<HWND> owned;
    auto lock = LockSystem();
    const DWORD thread = GetCurrentThreadId();
    for (HWND top : TopLevelWindows()) {
        Window* window = FindWindowRecord(top);
        if (window && window->owner == hwnd && window->thread == thread && !window->destroying) {
            owned.push_back(top);
        }
    }
    return owned;
}

bool MatchesWindow(HWND hwnd, const char* className, const char* windowName)
{
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return false;
    }
    if (className) {
        // Classes are compared by record, so a name that is not registered gives null and matches
        // no window with a class.
        WindowClass* wanted = FindClassRecord(className);
        if (wanted != window->windowClass) {
            return false;
        }
    }
    return !windowName || rtl::AnsiSameText(window->text, windowName);
}

// The topmost visible, enabled window owned by hwnd (the modal window that disabled it), or hwnd itself
// when there is none. Lock held.
HWND EnabledPopupOf(HWND hwnd)
{
    for (HWND top : TopLevelWindows()) {
        Window* window = FindWindowRecord(top);
        if (window && window->owner == hwnd && (window->style & WS_VISIBLE) && !(window->style & WS_DISABLED)) {
            return top;
        }
    }
    return hwnd;
}

// Reads the target under the lock and sends after releasing it. A top-level window has a target
// only with ownerToo and an owner; otherwise the answer is 0.
LRESULT SendToParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool ownerToo)
{
    HWND target = nullptr;
    {
        auto lock = LockSystem();
        Window* window = FindWindowRecord(hwnd);
        if (!window) {
            return 0;
        }
        if (window->style & WS_CHILD) {
            target = window->parent;
        } else if (ownerToo) {
            target = window->owner;
        }
    }
    return target ? SendMessage(target, message, wParam, lParam) : 0;
}

void StoreText(HWND hwnd, const char* text)
{
    auto lock = LockSystem();
    if (Window* window = FindWindowRecord(hwnd)) {
        // A null or integer resource in place of a string is stored as empty text.
        window->text = text && !IS_INTRESOURCE(text) ? text : "";
        if (IsOnScreen(*window)) {
            Display().WindowTextChanged(hwnd);
        }
    }
}

// Changes GWL_STYLE or GWL_EXSTYLE with WM_STYLECHANGING and WM_STYLECHANGED around the change.
LONG_PTR ChangeStyle(HWND hwnd, int index, DWORD value)
{
    STYLESTRUCT change;
    bool repaint = false;
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return 0;
        }
        change.styleOld = index == GWL_STYLE ? window->style : window->exStyle;
        change.styleNew = value;
    }
    // The handler may change styleNew, and what it leaves there is what gets stored, not the value
    // passed in.
    SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    {
        auto lock = LockSystem();
        // Looked up again, as the handler may have destroyed the window.
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return 0;
        }
        DWORD& style = index == GWL_STYLE ? window->style : window->exStyle;
        const DWORD before = std::exchange(style, change.styleNew);
        // The exclusive or is non-zero when the layered bit was switched either way, so other
        // extended style changes need no repaint here.
        if (index == GWL_EXSTYLE && ((before ^ style) & WS_EX_LAYERED)) {
            repaint = LayeredStyleChanged(*window);
        }
    }
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    if (repaint) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return static_cast<LONG_PTR>(change.styleOld);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    // Resolved before the record exists, so the CREATESTRUCT below gives handlers real coordinates
    // and not CW_USEDEFAULT.
    const RECT rect = MakeRect(style, x, y, width, height);
    const HWND hwnd = RegisterNewWindow(exStyle, className, style, rect, parent, menu, instance);
    if (!hwnd) {
        return nullptr;
    }
    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.x = rect.left;
    create.y = rect.top;
    // Still carries WS_VISIBLE, unlike the record; SendCreationMessages decides by it whether to
    // show the window.
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    try {
        if (!SendCreationMessages(hwnd, create)) {
            return nullptr;
        }
    } catch (...) {
        // An exception from a handler must not leave a half-created window behind. It is destroyed
        // first and the exception goes on to the caller.
        if (IsWindow(hwnd)) {
            DestroyWindow(hwnd);
        }
        throw;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    HWND parent;
    LONG_PTR id;
    bool notifyParent;
    {
        auto lock = LockSystem();
        Window* window = OwnWindowOrError(hwnd);
        // A call from within the window's own destruction, as from its WM_DESTROY handler, ends
        // here.
        if (!window || window->destroying) {
            return FALSE;
        }
        window->destroying = true;
        // Copied while the lock is held, since the record must not be read once handlers run.
        parent = window->parent;
        id = window->id;
        notifyParent = (window->style & WS_CHILD) && !(window->exStyle & WS_EX_NOPARENTNOTIFY);
    }
    if (notifyParent) {
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(id)), HandleValue(hwnd));
    }
    // Owned windows go first, while their owner still exists. Each call takes their own owned
    // windows with it in turn.
    for (HWND owned : OwnedWindowsOf(hwnd)) {
        DestroyWindow(owned);
    }
    ReleaseCaptureOfTree(hwnd);
    // Hidden while the tree is still whole, before any window in it hears WM_DESTROY.
    if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VISIBLE) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LeaveActivation(hwnd);
    DropFocusOfTree(hwnd);
    // The tree is listed now because its records are gone after the messages below, and the paint
    // resources are released by handle at the end. The callback captures nothing, so the list
    // travels in the LPARAM.
    std::vector<HWND> tree{hwnd};
    EnumChildWindows(hwnd, [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&tree));
    SendDestroyMessages(hwnd);
    SendNcDestroyMessages(hwnd);
    ReleasePaintResources(tree);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    auto lock = LockSystem();
    return FindWindowRecord(hwnd) != nullptr;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The first group that takes the message sets result and ends the chain; the switch sees only
    // what none of them took.
    if (DefGeometryMessage(hwnd, message, wParam, lParam, result) ||
        DefInputMessage(hwnd, message, wParam, lParam, result) ||
        DefCaretMessage(hwnd, message, wParam, lParam, result) ||
        DefScrollBarMessage(hwnd, message, wParam, lParam, result) ||
        DefPaintMessage(hwnd, message, wParam, lParam, result) ||
        DefScreenMessage(hwnd, message, wParam, lParam, result) ||
        DefSessionMessage(hwnd, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    // The caption is stored here, so a window procedure that keeps WM_NCCREATE to itself starts
    // with no text. The TRUE lets creation go on.
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        StoreText(hwnd, create ? create->lpszName : nullptr);
        return TRUE;
    }
    case WM_SETTEXT:
        StoreText(hwnd, reinterpret_cast<const char*>(lParam));
        // A hidden window's frame is drawn whole when it is shown, with the caption it has then.
        if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hwnd)) {
            DrawDefaultFrame(hwnd, nullptr);
        }
        return TRUE;
    case WM_GETTEXT: {
        auto lock = LockSystem();
        Window* window = FindWindowRecord(hwnd);
        return window ? CopyToBuffer(window->text, reinterpret_cast<char*>(lParam), wParam) : 0;
    }
    case WM_SETICON:
    case WM_GETICON: {
        // wParam: 1 the big icon, 0 the small one (2 for WM_GETICON: the small one, else the big).
        auto lock = LockSystem();
        Window* window = FindWindowRecord(hwnd);
        if (!window) {
            return 0;
        }
        if (message == WM_GETICON) {
            // For wParam 2 the big icon stands in for a missing small one; for 0 a missing small
            // icon answers null.
            const HICON small = window->smallIcon ? window->smallIcon : window->bigIcon;
            return HandleValue(wParam == 1 ? window->bigIcon : wParam == 2 ? small : window->smallIcon);
        }
        HICON& icon = wParam == 1 ? window->bigIcon : window->smallIcon;
        const HICON old = std::exchange(icon, reinterpret_cast<HICON>(lParam));
        if (IsOnScreen(*window)) {
            Display().WindowIconChanged(hwnd);
        }
        // Released before the frame is drawn, as the record is not needed any more.
        lock.unlock();
        // The caption shows the icon, and where it shows it the system menu is hit.
        DrawDefaultFrame(hwnd, nullptr);
        return HandleValue(old);
    }
    case WM_GETTEXTLENGTH: {
        auto lock = LockSystem();
        Window* window = FindWindowRecord(hwnd);
        return window ? static_cast<LRESULT>(window->text.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its code: 0xF063 still counts as
        // SC_CLOSE, 0xF060. Closing goes through WM_CLOSE, so the window can refuse it.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_MOUSEACTIVATE: {
        // A child asks its parent first. No parent, or an answer of 0, activates the window.
        const LRESULT answer = SendToParent(hwnd, message, wParam, lParam, false);
        return answer != 0 ? answer : 1;  // MA_ACTIVATE
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // A parent that also passes the message to DefWindowProc sends it further up, so it climbs
        // until one handles it or a top-level window answers 0.
        return SendToParent(hwnd, message, wParam, lParam, false);
    case WM_HELP:
        // Help also climbs from a top-level window to its owner, as from a dialog to the form
        // behind it.
        return SendToParent(hwnd, message, wParam, lParam, true);
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    // One index for two relations: the parent of a child, the owner of any other window.
    case GWL_HWNDPARENT: return HandleValue((window->style & WS_CHILD) ? window->parent : window->owner);
    case GWL_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWL_USERDATA: return window->userData;
    default: break;
    }
    // Other indexes are offsets into the extra bytes set aside by the class; where ReadExtra has
    // no value the answer is 0.
    return ReadExtra<LONG_PTR>(window->extra, index).value_or(0);
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        // Styles leave before the lock is taken, because changing them sends messages.
        return ChangeStyle(hwnd, index, static_cast<DWORD>(value));
    }
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
    case GWL_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(window->proc);
        window->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(window->instance);
        window->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWL_HWNDPARENT: {
        // Changes the owner of a top-level window.
        old = HandleValue(window->owner);
        const HWND owner = HandleFromValue<HWND>(value);
        if (owner && !FindWindowRecord(owner)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // An owner that is a child is replaced by its top-level window, as at creation; null
        // leaves the window without an owner.
        SetWindowOwner(*window, owner ? RootWindowOf(owner) : nullptr);
        return old;
    }
    case GWL_ID:
        old = window->id;
        window->id = value;
        return old;
    case GWL_USERDATA:
        old = window->userData;
        window->userData = value;
        return old;
    default: break;
    }
    return ExchangeExtra(window->extra, index, value).value_or(0);
}

LONG GetWindowLong(HWND hwnd, int index)
{
    if (index >= 0) {
        // The extra bytes hold 32-bit values at any offset.
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        return window ? ReadExtra<LONG>(window->extra, index).value_or(0) : 0;
    }
    if (index == GWL_WNDPROC || index == GWL_HINSTANCE || index == GWL_HWNDPARENT || index == GWL_USERDATA) {
        // Pointer-sized values do not fit; the pointer-sized form must be used for them.
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    if (index >= 0) {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        return window ? ExchangeExtra(window->extra, index, value).value_or(0) : 0;
    }
    if (index == GWL_WNDPROC || index == GWL_HINSTANCE || index == GWL_HWNDPARENT || index == GWL_USERDATA) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // A style is widened without its sign, so WS_POPUP stays 0x80000000 instead of filling the
    // upper half with ones. Other values, such as an id of -1, keep their sign.
    const LONG_PTR full = index == GWL_STYLE || index == GWL_EXSTYLE
                              ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                              : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, full));
}

BOOL SetWindowText(HWND hwnd, const char* text)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Goes through the window procedure, so a control can store or react to its text itself.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window) {
            buffer[0] = '\0';
            return 0;
        }
        // A window of another thread is read from its record, so the caller does not wait for that
        // thread; text that only its window procedure knows is not seen.
        if (window->thread != GetCurrentThreadId()) {
            return CopyToBuffer(window->text, buffer, static_cast<std::size_t>(maxCount));
        }
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return 0;
        }
        if (window->thread != GetCurrentThreadId()) {
            return static_cast<int>(window->text.size());
        }
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowText(HWND hwnd)
{
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0) {
        return std::string();
    }
    // One more than the length makes room for the closing zero. The string is then cut to the
    // count really copied, which may be less if the text changed between the two calls.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), length + 1)));
    return text;
}

BOOL SetWindowTextW(HWND hwnd, const char16_t* text)
{
    // A null pointer becomes an empty text, as building a view from null is not allowed.
    const std::string ansi = rtl::WideToAnsi(text ? std::u16string_view(text) : std::u16string_view());
    return SetWindowText(hwnd, ansi.c_str());
}

std::u16string GetWindowTextW(HWND hwnd)
{
    return rtl::AnsiToWide(GetWindowText(hwnd));
}

BOOL SetProp(HWND hwnd, const char* name, HANDLE data)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return FALSE;
    }
    // A name already there gets the new value, so a name has one entry however it is spelled in
    // upper or lower case.
    if (auto it = FindProp(*window, name); it != window->props.end()) {
        it->second = data;
    } else {
        window->props.emplace_back(PropKey(name), data);
    }
    return TRUE;
}

HANDLE GetProp(HWND hwnd, const char* name)
{
    if (!name) {
        return nullptr;
    }
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return nullptr;
    }
    const auto it = FindProp(*window, name);
    // Null answers both a missing property and one that holds null.
    return it == window->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, const char* name)
{
    if (!name) {
        return nullptr;
    }
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return nullptr;
    }
    const auto it = FindProp(*window, name);
    if (it == window->props.end()) {
        return nullptr;
    }
    // Read before the entry is erased, which ends the life of what the iterator points to.
    HANDLE data = it->second;
    window->props.erase(it);
    return data;
}

HWND GetDesktopWindow()
{
    auto lock = LockSystem();
    return System().desktop;
}

HWND GetParent(HWND hwnd)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return nullptr;
    }
    if (window->style & WS_CHILD) {
        return window->parent;
    }
    // Only a popup answers its owner. An owned overlapped window gives null here, and GetWindow
    // with GW_OWNER tells its owner.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    auto lock = LockSystem();
    WindowSystem& system = System();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return nullptr;
    }
    const HWND target = newParent == HWND_MESSAGE ? system.messageRoot : (newParent ? newParent : system.desktop);
    Window* parent = WindowOrError(target);
    if (!parent || IsRootWindow(hwnd)) {
        return nullptr;
    }
    // A window placed below itself would close a ring, and the loops that climb from parent to
    // parent would never end.
    if (IsSelfOrDescendant(hwnd, target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND old = window->parent;
    if (Window* oldParent = FindWindowRecord(old)) {
        std::erase(oldParent->children, hwnd);
    }
    // The window goes to the top of its new siblings, whereas a newly created child goes to the
    // bottom. WS_CHILD is not changed here, and no message is sent.
    parent->children.insert(parent->children.begin(), hwnd);
    window->parent = target;
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window || IsRootWindow(hwnd)) {
        return nullptr;
    }
    switch (flags) {
    case GA_PARENT:
        return window->parent;
    case GA_ROOT:
        return RootWindowOf(hwnd);
    case GA_ROOTOWNER: {
        HWND result = RootWindowOf(hwnd);
        // Follows the chain of owners to its end: for a message box owned by a dialog owned by the
        // main form, the answer is the main form.
        for (Window* top = FindWindowRecord(result); top && top->owner; top = FindWindowRecord(top->owner)) {
            result = top->owner;
        }
        return result;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT command)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return nullptr;
    }
    // Owner and first child are answered from the window's own record; the commands below need its
    // parent's list, which a root window does not have.
    if (command == GW_OWNER) {
        return window->owner;
    }
    if (command == GW_CHILD) {
        return window->children.empty() ? nullptr : window->children.front();
    }
    Window* parent = FindWindowRecord(window->parent);
    if (!parent) {
        return nullptr;
    }
    const auto& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // The list runs from the top of the z-order down, so next means the window below, and null
    // means there is none.
    case GW_HWNDNEXT: return self + 1 < siblings.end() ? *(self + 1) : nullptr;
    case GW_HWNDPREV: return self != siblings.begin() ? *(self - 1) : nullptr;
    case GW_ENABLEDPOPUP: return EnabledPopupOf(hwnd);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    auto lock = LockSystem();
    // Null stands for the desktop, which makes the answer the top one of all top-level windows.
    Window* window = hwnd ? WindowOrError(hwnd) : FindWindowRecord(System().desktop);
    return window && !window->children.empty() ? window->children.front() : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    auto lock = LockSystem();
    // The climb ends at the first window without WS_CHILD, so an owned popup is no child of its
    // owner, and a top-level window none of the desktop.
    for (Window* window = FindWindowRecord(hwnd); window && (window->style & WS_CHILD);
         window = FindWindowRecord(window->parent)) {
        if (window->parent == parent) {
            return TRUE;
        }
    }
    return FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return 0;
    }
    // All windows count as belonging to one process, whose id is 1.
    if (processId) {
        *processId = 1;
    }
    return window->thread;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    for (HWND hwnd : ChildrenOf(GetDesktopWindow())) {
        // The list is a copy, so a callback may destroy windows; those gone by their turn are
        // passed over.
        if (IsWindow(hwnd) && !callback(hwnd, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam)
{
    if (!parent) {
        return EnumWindows(callback, lParam);
    }
    // The whole tree is listed before the first call, so callbacks may change it.
    std::vector<HWND> all;
    // Each window is listed before its own children. A null parent never gets here, as it means
    // the top-level windows.
    std::function<void(HWND)> collect = [&](HWND hwnd) {
        for (HWND child : ChildrenOf(hwnd)) {
            all.push_back(child);
            collect(child);
        }
    };
    collect(parent);
    for (HWND hwnd : all) {
        if (IsWindow(hwnd) && !callback(hwnd, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL EnumThreadWindows(DWORD thread, WNDENUMPROC callback, LPARAM lParam)
{
    for (HWND hwnd : ChildrenOf(GetDesktopWindow())) {
        DWORD owner = 0;
        {
            auto lock = LockSystem();
            Window* window = FindWindowRecord(hwnd);
            // A window gone since the list was made gives 0, which the test below keeps from
            // matching even when thread is 0.
            owner = window ? window->thread : 0;
        }
        if (owner == thread && owner != 0 && !callback(hwnd, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
}

HWND FindWindow(const char* className, const char* windowName)
{
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName)
{
    auto lock = LockSystem();
    WindowSystem& system = System();
    const HWND searched = parent == HWND_MESSAGE ? system.messageRoot : (parent ? parent : system.desktop);
    Window* window = WindowOrError(searched);
    if (!window) {
        return nullptr;
    }
    auto it = window->children.begin();
    if (childAfter) {
        // The search starts behind childAfter, so passing each answer back in walks through all
        // matches. A window that is not a direct child here gives null.
        it = std::find(window->children.begin(), window->children.end(), childAfter);
        if (it == window->children.end()) {
            return nullptr;
        }
        ++it;
    }
    for (; it != window->children.end(); ++it) {
        if (MatchesWindow(*it, className, windowName)) {
            return *it;
        }
    }
    return nullptr;
}

BOOL IsWindowVisible(HWND hwnd)
{
    auto lock = LockSystem();
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return FALSE;
    }
    // A visible window inside a hidden one is not visible, so every record up to the root must
    // have the style.
    for (; window; window = FindWindowRecord(window->parent)) {
        if (!(window->style & WS_VISIBLE)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    auto lock = LockSystem();
    Window* window = FindWindowRecord(hwnd);
    return window && !(window->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled;
    bool dropFocus = false;
    {
        auto lock = LockSystem();
        Window* window = WindowOrError(hwnd);
        if (!window) {
            return FALSE;
        }
        wasDisabled = window->style & WS_DISABLED;
        // Nothing changes when the window is already in the wanted state, so no message is sent.
        // Disabling a disabled window answers TRUE, the old state.
        if (wasDisabled == !enable) {
            return wasDisabled;
        }
        if (enable) {
            window->style &= ~WS_DISABLED;
        } else {
            window->style |= WS_DISABLED;
            ThreadQueue* queue = QueueOf(window->thread);
            if (queue && queue->focus && IsSelfOrDescendant(hwnd, queue->focus)) {
                // The focus leaves a disabled window: with WM_KILLFOCUS on the window's own thread.
                if (queue->thread == GetCurrentThreadId()) {
                    // Only noted here: SetFocus sends messages and must wait until the lock is
                    // released.
                    dropFocus = true;
                } else {
                    queue->focus = nullptr;
                }
            }
        }
    }
    if (dropFocus) {
        SetFocus(nullptr);
    }
    if (!enable) {
        // Sent before WM_ENABLE, so a disabled window first ends what it was doing with the mouse.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Copies all fields under one lock, so they belong to the same moment. When it answers false,
// state is left as it was.
bool detail::ReadWindowState(HWND hwnd, WindowState& state)
{
    auto lock = LockSystem();
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        return false;
    }
    state.windowRect = window->windowRect;
    state.clientRect = window->clientRect;
    state.visible = window->style & WS_VISIBLE;
    state.enabled = !(window->style & WS_DISABLED);
    state.style = window->style;
    state.exStyle = window->exStyle;
    state.parent = window->parent;
    state.owner = window->owner;
    state.thread = window->thread;
    return true;
}

// Only stores the rectangles; messages, painting and the display are left to the caller.
bool detail::SetWindowRects(HWND hwnd, const RECT& windowRect, const RECT& clientRect)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return false;
    }
    window->windowRect = windowRect;
    window->clientRect = clientRect;
    return true;
}

bool detail::SetWindowVisibleFlag(HWND hwnd, bool visible)
{
    auto lock = LockSystem();
    Window* window = WindowOrError(hwnd);
    if (!window) {
        return false;
    }
    const bool was = window->style & WS_VISIBLE;
    if (visible) {
        window->style |= WS_VISIBLE;
    } else {
        window->style &= ~WS_VISIBLE;
    }
    // The display hears of a real change only, and not of windows that are not on screen; setting
    // the same state again is silent.
    if (IsOnScreen(*window) && was != visible) {
        visible ? Display().WindowShown(hwnd, window->windowRect) : Display().WindowHidden(hwnd);
        ScreenLayoutChanged();
    }
    return true;
}

}  // namespace win
