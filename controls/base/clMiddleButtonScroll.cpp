/*
 * Runs a modal loop that scrolls a control's content according to how far the pointer has moved
 * from the point where the mode began, marked by a small round window. ReadAnchor turns the two
 * points into a direction, a speed and a cursor; RunMiddleButtonScroll keeps the latest reading
 * and acts on it at timer ticks, so the content goes on moving while the mouse rests. The loop
 * lasts as long as the control exists and its window holds the mouse capture. Every way out of the
 * loop leads to the same clean-up below it.
 */
#include "controls/base/clControls.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/detail/clModalLoop.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <cstdlib>

namespace controls {

namespace {

// Where the pointer stands relative to the anchor of the middle-button mode.
struct AnchorReading {
    TclScrollDirection direction = sdNone;
    // 0 in the neutral zone, otherwise 1 (slowest) to 12.
    int speed = 0;
    gui::TCursor cursor = crclFullScroll;
};

// A pure calculation on screen points. With halfWidth 16, both bars and an offset of (10, 40), the
// larger offset is vertical, so the result is sdDown at speed (40 - 16) / 5 + 1 = 5.
AnchorReading ReadAnchor(win::POINT anchor, win::POINT pointer, int halfWidth, bool hasHorz, bool hasVert)
{
    AnchorReading reading;
    reading.cursor = hasHorz && hasVert ? crclFullScroll : hasHorz ? crclHorScroll : crclVerScroll;
    const int dx = pointer.x - anchor.x;
    const int dy = pointer.y - anchor.y;
    // Without a bar of a kind the neutral zone spans the whole screen that way.
    const bool insideX = !hasHorz || std::abs(dx) < halfWidth;
    const bool insideY = !hasVert || std::abs(dy) < halfWidth;
    if (insideX && insideY) {
        return reading;
    }
    // The larger offset picks the axis, and a tie goes to the vertical one. An axis without a bar
    // is never picked.
    const bool vertical = !hasHorz || (hasVert && std::abs(dy) >= std::abs(dx));
    const int distance = vertical ? std::abs(dy) : std::abs(dx);
    // The chosen offset is at least halfWidth here, so the speed starts at 1. It grows by one for
    // each 5 pixels and stays at 12 from 55 pixels beyond the zone.
    reading.speed = std::min((distance - halfWidth) / 5 + 1, 12);
    if (vertical) {
        reading.direction = dy < 0 ? sdUp : sdDown;
        reading.cursor = dy < 0 ? crclUpScroll : crclDownScroll;
    } else {
        reading.direction = dx < 0 ? sdLeft : sdRight;
        reading.cursor = dx < 0 ? crclLeftScroll : crclRightScroll;
    }
    return reading;
}

}  // namespace

void TclControl::RunMiddleButtonScroll()
{
    const bool hasHorz = GetHScrollBarVisible();
    const bool hasVert = GetVScrollBarVisible();
    if (!hasHorz && !hasVert) {
        return;
    }
    // Scrolling and dispatched messages can run code that destroys the control, so the guard is
    // tested before members are touched after the loop.
    const TclObjectLinkHolder guard(this);
    scrollingContent_ = true;
    const win::POINT anchor = clGetCursorScreenPos();
    gui::TBitmap bitmap;
    bitmap.LoadFromResourceName(win::GetModuleHandle(nullptr), hasHorz && hasVert ? "CL_FULLSCROLLBITMAP"
                                                               : hasVert         ? "CL_VERSCROLLBITMAP"
                                                                                 : "CL_HORSCROLLBITMAP");
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // The marker is centred on the anchor and owned by the control's window. The mode also works
    // without it if it can't be created.
    const win::HWND window = win::CreateWindowEx(win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW, "STATIC", "",
                                                 win::WS_POPUP, anchor.x - width / 2, anchor.y - height / 2, width,
                                                 height, Handle(), nullptr, nullptr, nullptr);
    if (window) {
        win::HRGN ellipse = win::CreateEllipticRgn(0, 0, width + 1, height + 1);
        // On success the system owns this region, so it is not deleted here, and the outline below
        // needs a region of its own.
        win::SetWindowRgn(window, ellipse, win::FALSE);
        // Shown without activation, so that the keyboard focus stays where it is and Escape still
        // reaches this loop.
        win::ShowWindow(window, win::SW_SHOWNOACTIVATE);
        win::HDC dc = win::GetDC(window);
        win::BitBlt(dc, 0, 0, width, height, bitmap.Canvas()->Handle(), 0, 0, win::SRCCOPY);
        win::HRGN frame = win::CreateEllipticRgn(0, 0, width + 1, height + 1);
        win::FrameRgn(dc, frame, win::GetSysColorBrush(win::COLOR_WINDOWTEXT), 1, 1);
        win::DeleteObject(frame);
        win::ReleaseDC(window, dc);
        // The picture is drawn once, straight to the window. Validating it keeps the STATIC class
        // from painting over it.
        win::ValidateRect(window, nullptr);
    }
    // Without a window the timer's messages arrive with a null hwnd and the system picks the id,
    // which is what the WM_TIMER case compares.
    const win::UINT_PTR timer = win::SetTimer(nullptr, 0, 20, nullptr);
    AnchorReading reading = ReadAnchor(anchor, anchor, width / 2, hasHorz, hasVert);
    win::SetCursor(gui::Screen()->Cursors(reading.cursor));
    // Kept in a local, because the loop and the clean-up compare it with the capture even after
    // the control may have gone.
    const win::HWND self = Handle();
    win::SetCapture(self);
    // Becomes true once the pointer has left the neutral zone and then stays true. It tells a drag
    // with the button held from a plain click.
    bool leftZone = false;
    unsigned ticks = 0;
    win::POINT last = anchor;
    while (guard && win::GetCapture() == self) {
        win::MSG msg{};
        if (!detail::NextModalMessage(msg)) {
            break;
        }
        bool end = false;
        bool dispatch = true;
        bool moved = false;
        switch (msg.message) {
        case win::WM_PAINT:
            // A later paint request for the marker is dropped for the same reason as above, so the
            // drawn picture stays.
            if (msg.hwnd == window) {
                win::ValidateRect(window, nullptr);
                dispatch = false;
            }
            break;
        case win::WM_KEYDOWN:
        // Escape ends the mode but is still dispatched, unlike the clicks below.
        case win::WM_KEYUP: end = msg.wParam == win::VK_ESCAPE; break;
        case win::WM_TIMER:
            if (msg.hwnd == nullptr && msg.wParam == timer) {
                dispatch = false;
                ++ticks;
                // The divisor runs from 12 at speed 1 to 1 at speed 12, so it can't be zero. At
                // speed 5 the content scrolls on every 8th tick, nominally every 160 ms.
                if (reading.direction != sdNone && ticks % unsigned(13 - reading.speed) == 0) {
                    ScrollContent(reading.direction);
                }
            }
            break;
        case win::WM_MOUSEMOVE: moved = true; break;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
        case win::WM_MBUTTONDOWN:
        case win::WM_LBUTTONDBLCLK:
        case win::WM_RBUTTONDBLCLK:
        case win::WM_MBUTTONDBLCLK:
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
        case win::WM_MOUSEWHEEL:
            // The click or wheel turn that ends the mode is swallowed, so the control does not act
            // on it as well.
            end = true;
            dispatch = false;
            break;
        case win::WM_MBUTTONUP:
            // A plain middle click leaves the mode on until the next click.
            end = leftZone;
            break;
        default: break;
        }
        if (dispatch) {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
        if (end) {
            break;
        }
        // After the control has seen the move, so that the mode's cursor is the one that shows.
        const win::POINT pointer = moved ? clGetCursorScreenPos() : last;
        // Works on locals only, since the dispatch above may have destroyed the control; the loop
        // condition finds that out next.
        if (pointer.x != last.x || pointer.y != last.y) {
            last = pointer;
            reading = ReadAnchor(anchor, pointer, width / 2, hasHorz, hasVert);
            leftZone = leftZone || reading.direction != sdNone;
            win::SetCursor(gui::Screen()->Cursors(reading.cursor));
        }
    }
    // If another window has taken the capture, it keeps it.
    if (win::GetCapture() == self) {
        win::ReleaseCapture();
    }
    win::KillTimer(nullptr, timer);
    if (window) {
        win::DestroyWindow(window);
    }
    if (guard) {
        scrollingContent_ = false;
    }
}

}  // namespace controls
