/*
 * Collects stateless helpers over the window system: cursor and work area queries, a modal loop
 * that tells a click from a drag, window ancestry tests, coordinate mapping, and small conversions
 * for captions and mouse flags. Most are thin wrappers; clRunDragDetectLoop is the exception, as
 * it captures the mouse and pumps messages until the gesture is decided.
 */
#include "controls/base/clControls.h"

#include "controls/clEntryPoints.h"
#include "controls/detail/clModalLoop.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Frame.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <cstdlib>

namespace controls {

win::POINT clGetCursorScreenPos()
{
    win::POINT point{};
    // A failed query gives -1,-1 instead of an error.
    if (!win::GetCursorPos(&point)) {
        return {-1, -1};
    }
    return point;
}

win::RECT clGetWorkAreaAtPoint(win::POINT point)
{
    const TclEntryPoints& entries = clEntryPoints();
    // The monitor functions are looked up as entry points and may be null. Without them, or when
    // the query fails, the work area of the primary monitor is used. MONITOR_DEFAULTTONEAREST
    // gives a point outside all monitors the closest one.
    if (entries.MonitorFromPoint && entries.GetMonitorInfo) {
        win::MONITORINFO info;
        if (entries.GetMonitorInfo(entries.MonitorFromPoint(point, win::MONITOR_DEFAULTTONEAREST), &info)) {
            return info.rcWork;
        }
    }
    win::RECT work{};
    win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Returns 0 when a button was released inside the square, 1 when the pointer left it, and 2 when
// the wait was cancelled by Escape, by loss of the capture or by the end of the message supply. It
// blocks the caller while still dispatching messages, so handlers can run before it returns.
int clRunDragDetectLoop(win::HWND window)
{
    const int threshold = gui::Mouse()->DragThreshold();
    const win::POINT center = clGetCursorScreenPos();
    // In screen coordinates: a threshold of 5 around 100,100 gives 95 to 105 on both axes, so a
    // move to x 106 is a drag.
    const win::RECT square{center.x - threshold, center.y - threshold, center.x + threshold, center.y + threshold};
    // With the capture, moves outside the window still arrive here, which a press close to its
    // edge needs.
    win::SetCapture(window);
    int result = 2;
    for (;;) {
        if (win::GetCapture() != window) {
            break;
        }
        win::MSG msg{};
        if (!detail::NextModalMessage(msg)) {
            break;
        }
        bool done = false;
        switch (msg.message) {
        case win::WM_MOUSEMOVE:
            if (msg.hwnd == window) {
                win::POINT p{win::GET_X_LPARAM(msg.lParam), win::GET_Y_LPARAM(msg.lParam)};
                // Mouse messages carry client coordinates, while the square is on the screen.
                win::ClientToScreen(window, &p);
                if (!clRectContainsPoint(square, p)) {
                    result = 1;
                    done = true;
                }
            }
            break;
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
        case win::WM_MBUTTONUP:
            result = 0;
            done = true;
            break;
        case win::WM_KEYDOWN:
        case win::WM_KEYUP:
            if (msg.wParam == win::VK_ESCAPE) {
                result = 2;
                done = true;
            }
            break;
        default: break;
        }
        // The message that ends the wait is the control's too: a release inside the square is its click.
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
        if (done) {
            break;
        }
    }
    // A dispatched message may have passed the capture to another window, which must then keep it.
    if (win::GetCapture() == window) {
        win::ReleaseCapture();
    }
    return result;
}

// Both distances must be strictly smaller: with a threshold of 5, an offset of 4 is within and one
// of 5 is not.
bool clWithinDragThreshold(win::POINT pressPoint, win::POINT point)
{
    const int threshold = gui::Mouse()->DragThreshold();
    return std::abs(point.x - pressPoint.x) < threshold && std::abs(point.y - pressPoint.y) < threshold;
}

// The high bit of the 16-bit result means down, which makes it negative. This is the key's state
// now, not when the current message was queued.
bool clCtrlKeyDown() { return win::GetAsyncKeyState(win::VK_CONTROL) < 0; }

// Double clicks are listed because the second press arrives as one in place of a button-down
// message.
bool clIsMouseDownMessage(win::UINT message)
{
    switch (message) {
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
    case win::WM_NCLBUTTONDOWN:
    case win::WM_NCLBUTTONDBLCLK:
    case win::WM_NCRBUTTONDOWN:
    case win::WM_NCRBUTTONDBLCLK:
    case win::WM_NCMBUTTONDOWN:
    case win::WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// A window counts as its own ancestor. GetParent gives the owner for an owned popup, so the walk
// also passes from a popup to its owner, which the IsChild test in clIsSameOrChildWindow does not.
bool clIsAncestorWindow(win::HWND owner, win::HWND window)
{
    if (!owner) {
        return false;
    }
    for (win::HWND w = window; w; w = win::GetParent(w)) {
        if (w == owner) {
            return true;
        }
    }
    return false;
}

bool clIsSameOrChildWindow(win::HWND parent, win::HWND window)
{
    return parent && (parent == window || win::IsChild(parent, window));
}

bool clHasChildStyle(win::HWND window) { return (win::GetWindowLong(window, win::GWL_STYLE) & win::WS_CHILD) != 0; }

// A null handle on either side stands for the screen.
win::POINT clMapPointBetweenWindows(win::HWND from, win::HWND to, win::POINT point)
{
    win::MapWindowPoints(from, to, &point, 1);
    return point;
}

win::RECT clMapRectBetweenWindows(win::HWND from, win::HWND to, const win::RECT& rect)
{
    const win::POINT topLeft = clMapPointBetweenWindows(from, to, {rect.left, rect.top});
    const win::POINT bottomRight = clMapPointBetweenWindows(from, to, {rect.right, rect.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::string clStripHotkeyPrefixes(const std::string& text, bool lastAsUnderscore)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
        } else if (i + 1 < text.size()) {
            // Takes the character after the prefix unexamined, so a doubled prefix yields one:
            // "&Save && E&xit&" becomes "Save & Exit", followed by an underscore only when
            // lastAsUnderscore is set.
            result += text[++i];
        } else if (lastAsUnderscore) {
            result += '_';
        }
    }
    return result;
}

// Builds the key flags a mouse message carries in its WParam; shift states not tested here are
// dropped.
unsigned clShiftToMouseKeyFlags(gui::TShiftState shift)
{
    unsigned flags = 0;
    if (gui::Has(shift, gui::ssShift)) {
        flags |= win::MK_SHIFT;
    }
    if (gui::Has(shift, gui::ssCtrl)) {
        flags |= win::MK_CONTROL;
    }
    if (gui::Has(shift, gui::ssLeft)) {
        flags |= win::MK_LBUTTON;
    }
    if (gui::Has(shift, gui::ssRight)) {
        flags |= win::MK_RBUTTON;
    }
    if (gui::Has(shift, gui::ssMiddle)) {
        flags |= win::MK_MBUTTON;
    }
    return flags;
}

// Answers without creating a handle. An existing handle counts even during destruction; otherwise
// the question climbs to the topmost parent, which needs a parent window or must be a form or
// frame with the application's handle present.
bool clCanAllocateHandle(gui::TWinControl* control)
{
    if (control->HandleAllocated()) {
        return true;
    }
    if (control->HasState(classes::csDestroying)) {
        return false;
    }
    if (control->ParentWindow()) {
        return true;
    }
    if (control->Parent()) {
        return clCanAllocateHandle(control->Parent());
    }
    const bool formOrFrame = dynamic_cast<gui::TCustomForm*>(control) || dynamic_cast<gui::TCustomFrame*>(control);
    return formOrFrame && gui::Application() && gui::Application()->Handle();
}

unsigned clDoubleClickTime() { return win::GetDoubleClickTime(); }

}  // namespace controls
