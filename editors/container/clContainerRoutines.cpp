/*
 * Small window, message and text helpers that keep no state of their own. The disabling pair works
 * through a list the caller owns: one call fills it, the other walks it to undo the change. The
 * region helper compares before it sets, so a repeated request leaves the window alone.
 */
#include "editors/container/clContainerRoutines.h"

#include "platform/gdi/Region.h"
#include "platform/gui/core/Control.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

namespace editors {

bool clTextsEqual(const std::string& a, const std::string& b, bool caseSensitive)
{
    return caseSensitive ? rtl::AnsiCompareStr(a, b) == 0 : rtl::AnsiUpperCase(a) == rtl::AnsiUpperCase(b);
}

gui::TShiftState clGetCurrentShiftState() { return gui::KeyboardStateToShiftState(); }

win::HWND clGetNonChildAncestorWindow(win::HWND wnd)
{
    // A null handle ends the walk too, so a child chain without a top gives null.
    while (wnd && (win::GetWindowLong(wnd, win::GWL_STYLE) & win::WS_CHILD)) {
        wnd = win::GetParent(wnd);
    }
    return wnd;
}

void clDisableWindowAndRemember(std::vector<win::HWND>& list, win::HWND wnd)
{
    // A window that was already disabled stays out of the list, so the later enabling does not
    // switch it on.
    if (win::IsWindowEnabled(wnd)) {
        list.push_back(wnd);
        win::EnableWindow(wnd, win::FALSE);
    }
}

void clEnableRememberedWindows(std::vector<win::HWND>* list)
{
    if (!list) {
        return;
    }
    for (win::HWND wnd : *list) {
        if (win::IsWindow(wnd)) {
            win::EnableWindow(wnd, win::TRUE);
        }
    }
}

bool clDiscardMessages(win::HWND wnd, win::UINT first, win::UINT last, bool all)
{
    bool removed = false;
    win::MSG msg;
    while (win::PeekMessage(&msg, wnd, first, last, win::PM_REMOVE)) {
        // PeekMessage returns WM_QUIT whatever the filter range. It is posted again with its exit
        // code, and the loop must stop here or it would fetch the same message forever.
        if (msg.message == win::WM_QUIT) {
            win::PostQuitMessage(int(msg.wParam));
            break;
        }
        removed = true;
        if (!all) {
            break;
        }
    }
    return removed;
}

bool clGetSuppressBarCancelMode() { return false; }

win::RECT clEdgesExtent(int width, TclBorders edges)
{
    // The result holds four widths, not coordinates: width 2 with bLeft and bBottom gives {2, 0,
    // 0, 2}.
    return {clHasEdge(edges, bLeft) ? width : 0, clHasEdge(edges, bTop) ? width : 0, clHasEdge(edges, bRight) ? width : 0,
            clHasEdge(edges, bBottom) ? width : 0};
}

void clApplyWindowRegion(win::HWND window, const controls::TclRegion* wanted)
{
    controls::TclRegion current;
    const bool hasCurrent = win::GetWindowRgn(window, current.Handle()) != win::ERROR;
    if (!wanted) {
        if (hasCurrent) {
            win::SetWindowRgn(window, nullptr, win::TRUE);
        }
        return;
    }
    if (hasCurrent && wanted->SameAsHandle(current.Handle())) {
        return;
    }
    // After SetWindowRgn the system owns the handle it was given, so a copy is handed over and
    // wanted stays the caller's.
    win::HRGN handed = win::CreateRectRgn(0, 0, 0, 0);
    win::CombineRgn(handed, wanted->Handle(), nullptr, win::RGN_COPY);
    win::SetWindowRgn(window, handed, win::TRUE);
}

}  // namespace editors
