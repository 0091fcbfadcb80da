// The toolbar's frame: its non-client area measured and drawn (off screen while another manager
// customises), the hit test that tells items, the grip, the mark and a floating toolbar's edges apart,
// sizing a floating toolbar by its edges to whole rows and keeping it on screen, and the floating caption's
// close and caption buttons, pressed in a loop of their own.

#include "bars/controls/uxBarToolbarControl.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/wintypes/Points.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>

namespace bars {

// Gives the drag grip in client coordinates, which HandleSetCursor tests the cursor against. The
// grip lies outside the client area, so the coordinates are negative: left of it in a horizontal
// layout, above it in a vertical one. PtInRect leaves out the right and bottom edges, so x = -1
// hits the horizontal grip and x = 0 does not. A floating or borderless bar gets an empty
// rectangle, which no point can hit.
void TuxBarControl::GetBorderRect(win::RECT& rect)
{
    if (DockingStyle() == dsNone || !bar_ || bar_->BorderStyle() == bbsNone) {
        rect = {};
        return;
    }
    rect = IsVerticalLayout() ? win::RECT{-100, -100, 100, 0} : win::RECT{-100, -100, 0, 100};
}

// The rectangle is in window coordinates, right-aligned in the painter's caption rectangle. It
// stays empty without a window handle or a close button, and callers test for that before they
// compare points.
void TuxBarControl::GetCloseButtonRect(win::RECT& rect)
{
    rect = {};
    if (!HandleAllocated() || !ShowsCloseButton()) {
        return;
    }
    win::RECT window{};
    GetWindowRectLocal(window);
    win::RECT caption{};
    GetPainter()->CalcFloatingCaptionRect(window, caption);
    win::SIZE button{};
    GetPainter()->FloatingCaptionButtonSize(button);
    rect = {caption.right - button.cx, caption.top, caption.right, caption.top + button.cy};
}

// Places the grip in the bottom right corner of the window, in window coordinates. An empty result
// means that no grip is shown.
void TuxBarControl::GetSizeGripRect(win::RECT& rect)
{
    rect = {};
    if (!bar_ || !bar_->IsSizeGripVisible()) {
        return;
    }
    win::SIZE grip{};
    GetPainter()->SizeGripSize(this, grip);
    win::RECT window{};
    GetWindowRectLocal(window);
    rect = {window.right - grip.cx, window.bottom - grip.cy, window.right, window.bottom};
}

// Compares outer and client sizes, so a frame on one side is enough to answer true.
bool TuxBarControl::HasNonClientArea()
{
    return !IsDestroying() && (ClientWidth() != Width() || ClientHeight() != Height());
}

void TuxBarControl::HandleNCCalcSize(win::TMessage& message)
{
    // The flag is refreshed only outside a move change, so that the measured frame and the grip
    // drawn later by DrawFrame rest on one answer.
    if (!movingChanging_) {
        sizeGripVisible_ = bar_ && bar_->IsSizeGripVisible();
    }
    win::RECT borders{};
    if (bar_) {
        GetPainter()->CalcBarNonClientBorders(bar_, DockingStyle(), borders, sizeGripVisible_);
    }
    // For WM_NCCALCSIZE, LParam points at a RECT or at a structure that starts with one, so this
    // cast fits both forms. The window rectangle comes in and the client rectangle goes out in the
    // same place.
    auto* rect = reinterpret_cast<win::RECT*>(message.LParam);
    rect->left += borders.left;
    rect->top += borders.top;
    // The far edges never pass the near ones. With a window 10 wide and borders of 6 on both
    // sides, left becomes 6 and right would be 4, so right is held at 6 and the client area is
    // empty, not inverted.
    rect->right = std::max(rect->left, rect->right - borders.right);
    rect->bottom = std::max(rect->top, rect->bottom - borders.bottom);
    message.Result = 0;
}

// Hands out either the real window DC or that of a 32-bit bitmap the size of the window, clipped
// to the frame. ReleaseWindowDC must follow each call, since the bitmap and the region live in
// members until then.
win::HDC TuxBarControl::GetWindowDC(win::WPARAM wParam)
{
    if (!GetBarManager()->OtherManagerCustomizing()) {
        return TCustomuxBarControl::GetWindowDC(wParam);
    }
    // Another manager customises: paint off screen to shade the frame without flicker.
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    nonClientRegion_ = win::CreateRectRgn(0, 0, width, height);
    // WM_NCPAINT passes 1 for the whole frame and otherwise a region handle; SetCloseButtonState
    // passes 0. Only a real region narrows the clip. It is copied first, since the caller's region
    // must stay unchanged.
    if (wParam > 1) {
        win::HRGN given = win::CreateRectRgn(0, 0, 0, 0);
        win::CombineRgn(given, win::HRGN(wParam), nullptr, win::RGN_COPY);
        // The update region is in screen coordinates while the bitmap starts at the window's
        // corner. For a window at (300, 200), a point at (310, 205) becomes (10, 5).
        win::OffsetRgn(given, -window.left, -window.top);
        win::CombineRgn(nonClientRegion_, nonClientRegion_, given, win::RGN_AND);
        win::DeleteObject(given);
    }
    win::RECT client{};
    GetClientRectInWindow(client);
    win::HRGN clientRegion = win::CreateRectRgnIndirect(&client);
    // The client area is cut out, so that neither drawing the frame nor copying it back covers the
    // items.
    win::CombineRgn(nonClientRegion_, nonClientRegion_, clientRegion, win::RGN_DIFF);
    win::DeleteObject(clientRegion);
    nonClientBuffer_ = std::make_unique<gui::TBitmap>();
    nonClientBuffer_->SetPixelFormat(gui::pf32bit);
    nonClientBuffer_->SetSize(width, height);
    const win::HDC dc = nonClientBuffer_->Canvas()->Handle();
    win::SelectClipRgn(dc, nonClientRegion_);
    return dc;
}

void TuxBarControl::ReleaseWindowDC(win::HDC dc)
{
    // The buffer itself tells which kind of DC was handed out. Asking the manager again could give
    // another answer if customising began or ended in between, and the wrong kind would be
    // released.
    if (!nonClientBuffer_) {
        TCustomuxBarControl::ReleaseWindowDC(dc);
        return;
    }
    nonClientBuffer_.reset();
    uxBarFreeGdiObject(nonClientRegion_);
}

void TuxBarControl::DrawNonClient(win::HDC dc)
{
    // The frame goes to whatever DC GetWindowDC gave. Without a buffer it is already on screen;
    // with one, it is shaded as a whole and then copied in one step.
    DrawFrame(dc);
    if (!nonClientBuffer_) {
        return;
    }
    win::RECT window{};
    GetWindowRectLocal(window);
    uxBarDrawDisabledShade(dc, window);
    const win::HDC windowDC = win::GetWindowDC(Handle());
    // SelectClipRgn works with a copy of the region, so nonClientRegion_ still belongs to this
    // object and is freed in ReleaseWindowDC. The clip keeps the copy off the client area, for
    // which the bitmap holds no picture.
    win::SelectClipRgn(windowDC, nonClientRegion_);
    win::BitBlt(windowDC, 0, 0, window.right, window.bottom, dc, 0, 0, win::SRCCOPY);
    win::ReleaseDC(Handle(), windowDC);
}

void TuxBarControl::DrawFrame(win::HDC dc)
{
    TuxBarPainter* painter = GetPainter();
    // A painter that draws the whole frame itself.
    if (painter->DrawsBarFrameItself()) {
        painter->DrawWholeBarFrame(this, dc);
        return;
    }
    win::RECT window{};
    GetWindowRectLocal(window);
    win::RECT client{};
    GetClientRectInWindow(client);
    const bool floating = DockingStyle() == dsNone;
    // A floating bar's frame, or a docked bar's border: the ring round the client is filled, then the
    // painter draws the frame on it, and a floating bar's caption. A docked bar's painter draws its border
    // lines itself; the ring is what lies within them round the client, the grip's strip among it, so that
    // no pixel of the frame keeps what an earlier look or place left there.
    if (floating || (bar_ && bar_->BorderStyle() != bbsNone)) {
        win::RECT outer = window;
        if (floating) {
            // For a floating bar the painter's frame comes before the ring is filled, and the
            // caption comes after it. Drawn earlier, the caption would be covered by the fill.
            painter->DrawFloatingFrame(this, dc, window);
            if (HasCaption()) {
                outer.left -= painter->FloatingExtraSideMargin();
                outer.right += painter->FloatingExtraSideMargin();
                outer.top -= painter->FloatingExtraTopMargin();
                outer.bottom += painter->FloatingExtraBottomMargin();
            }
        } else {
            TuxBarMargins widths{};
            painter->DockedBarBorderWidths(this, widths);
            // The border lines are left out of the fill. With a window of 200 by 30 and widths of
            // 2 on each side, outer is {2, 2, 198, 28}, and the ring is what remains of that once
            // the client rectangle is taken away.
            outer = {window.left + widths.left, window.top + widths.top, window.right - widths.right,
                     window.bottom - widths.bottom};
        }
        win::HRGN ring = win::CreateRectRgnIndirect(&outer);
        win::HRGN inner = win::CreateRectRgnIndirect(&client);
        win::CombineRgn(ring, ring, inner, win::RGN_DIFF);
        win::DeleteObject(inner);
        {
            // The region is freed on leaving this block, even when painting throws.
            const rtl::ScopeExit freeRing([ring] { win::DeleteObject(ring); });
            PaintWithClipRegion(dc, ring, false, DefaultBarBrush());
        }
        if (!floating) {
            painter->DrawDockedBarFrame(this, dc, window);
        } else if (HasCaption()) {
            win::RECT caption{};
            painter->CalcFloatingCaptionRect(window, caption);
            painter->DrawFloatingCaption(this, dc, DefaultBarBrush(), window, caption);
        }
        return;
    }
    // A status bar without border: the strip of its size grip.
    if (IsStatusBar()) {
        painter->FillSizeGripStrip(this, dc, DefaultBarBrush(), window);
        // Reads the flag stored by HandleNCCalcSize instead of asking the bar, so that a grip is
        // drawn only where the last measuring counted one.
        if (sizeGripVisible_) {
            painter->DrawBarSizeGripArea(this, dc, DefaultBarBrush(), window);
        }
    }
}

// Draws the button at once, without waiting for a paint message, and does nothing when the state
// is unchanged. Without a handle the state is only remembered. RunCaptionButtonLoop passes 0, 1 or
// 2.
void TuxBarControl::SetCloseButtonState(std::uint8_t state)
{
    if (closeButtonState_ == state) {
        return;
    }
    closeButtonState_ = state;
    if (!HandleAllocated()) {
        return;
    }
    win::RECT rect{};
    GetCloseButtonRect(rect);
    win::HDC dc = nullptr;
    const UpdateBracket windowDC([&] { dc = GetWindowDC(0); }, [&] { ReleaseWindowDC(dc); });
    GetPainter()->DrawFloatingCloseButton(this, dc, rect, TuxBarElementState(state));
}

// --- Hit testing, sizing and keeping on screen ---

void TuxBarControl::HandleNCHitTest(win::TMessage& message)
{
    // The base handler runs first and leaves its hit code in message.Result. The branches below
    // keep or replace that code for Windows and store their own reading in hitCode_. The two may
    // differ: HTCLIENT in the result with HTCAPTION in hitCode_ makes the press arrive as a client
    // message, on which HandleMouseDown starts the drag.
    TCustomuxBarControl::WndProc(message);
    if (ControlKind() & bckDefaultNonClient) {
        return;
    }
    win::POINT screen = win::PointOf(message.LParam);
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    win::POINT client = screen;
    win::ScreenToClient(Handle(), &client);
    const bool customizing = IsCustomizing();
    // Items that are not interactive count only while customising; otherwise a press on them drags
    // the bar like empty space. The MDI buttons run from 0 to 2, and without the system menu only
    // number 2 is tested.
    auto overItemOrButton = [&]() {
        if (TuxBarItemControl* item = GetItemControlAtPos(client); item && (item->IsInteractive() || customizing)) {
            return true;
        }
        if (HasMDIButtons()) {
            for (int index = ShowSystemMenu() ? 0 : 2; index < 3; ++index) {
                win::RECT button{};
                GetMDIButtonRect(index, button);
                if (win::PtInRect(&button, client)) {
                    return true;
                }
            }
        }
        return false;
    };
    if (!win::PtInRect(&window, screen)) {
        hitCode_ = int(message.Result);
        return;
    }
    if (DockingStyle() != dsNone) {
        win::RECT mark{};
        GetMarkRect(mark);
        win::RECT grip{};
        GetSizeGripRect(grip);
        // The grip rectangle is in window coordinates, so the cursor is converted from the
        // window's corner and not from the client area.
        const win::POINT local{screen.x - window.left, screen.y - window.top};
        if (overItemOrButton() || (IsMarkVisible() && win::PtInRect(&mark, client))) {
            hitCode_ = int(message.Result);
        } else if (!win::IsRectEmpty(&grip) && win::PtInRect(&grip, local)) {
            // HTBOTTOMRIGHT makes Windows treat a press here as sizing by the corner.
            message.Result = win::HTBOTTOMRIGHT;
            hitCode_ = win::HTBOTTOMRIGHT;
        } else {
            // All the rest of a docked bar, its frame included, is reported as client area but
            // remembered as caption, so that it can be dragged from there.
            message.Result = win::HTCLIENT;
            hitCode_ = win::HTCAPTION;
        }
        return;
    }
    if (message.Result == win::HTCLIENT) {
        hitCode_ = overItemOrButton() ? win::HTCLIENT : win::HTCAPTION;
        return;
    }
    TuxBarPainter* painter = GetPainter();
    const win::POINT local{screen.x - window.left, screen.y - window.top};
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // The edges are tested in the order top, right, bottom, left, and the first match wins, so a
    // corner yields a plain edge. With borders of 4 on a window 200 wide, the point (198, 1) gives
    // HTTOP and (198, 50) gives HTRIGHT. HandleSizing relies on getting no corners from here.
    if (local.y < painter->FloatingBorderHeight()) {
        message.Result = win::HTTOP;
    } else if (local.x >= width - painter->FloatingBorderWidth()) {
        message.Result = win::HTRIGHT;
    } else if (local.y >= height - painter->FloatingBorderHeight()) {
        message.Result = win::HTBOTTOM;
    } else if (local.x < painter->FloatingBorderWidth()) {
        message.Result = win::HTLEFT;
    } else {
        win::RECT mark{};
        GetMarkRect(mark);
        win::RECT close{};
        GetCloseButtonRect(close);
        if (!customizing && IsMarkVisible() && win::PtInRect(&mark, local)) {
            message.Result = win::HTCLIENT;
            hitCode_ = win::HTCLIENT;
        } else if (!win::IsRectEmpty(&close) && win::PtInRect(&close, local)) {
            // With the standard hit test Windows itself is told HTCLOSE. Otherwise it sees client
            // area and hitCode_ keeps HTCLOSE, which HandleMouseDown can pass on as a non-client
            // press.
            const bool standard = painter->StandardFloatingHitTest();
            message.Result = standard ? win::HTCLOSE : win::HTCLIENT;
            hitCode_ = standard ? win::HTCLIENT : win::HTCLOSE;
        } else {
            message.Result = win::HTCLIENT;
            hitCode_ = win::HTCAPTION;
        }
        // Leaves before the last line of the method, which would overwrite hitCode_ with the code
        // meant for Windows.
        return;
    }
    hitCode_ = int(message.Result);
}

void TuxBarControl::HandleSizing(win::TMessage& message)
{
    // WM_SIZING passes the proposed window rectangle in screen coordinates, and what is written
    // back here is the size Windows uses. The bounds include the borders, so these are taken off
    // before the layout is asked and added again afterwards.
    auto* rect = reinterpret_cast<win::RECT*>(message.LParam);
    if (DockingStyle() != dsNone || !bar_) {
        return;
    }
    const win::WPARAM edge = message.WParam;
    const win::RECT current = BoundsRect();
    win::SIZE size{};
    switch (edge) {
    case win::WMSZ_LEFT:
    case win::WMSZ_RIGHT: {
        const int borders = bar_->HorzBorderSize(dsNone);
        // The layout answers with the size it really needs. With borders of 6 and a dragged width
        // of 206 it is asked for 200; if it returns 180 by 44, the bar becomes 186 wide and 44
        // plus the vertical borders high.
        CalcSizeForWidth(dsNone, rect->right - rect->left - borders, size);
        const int width = size.cx + borders;
        // The edge opposite the dragged one stays put, otherwise the bar would wander while it
        // snaps between sizes.
        if (edge == win::WMSZ_LEFT) {
            rect->left = rect->right - width;
        } else {
            rect->right = rect->left + width;
        }
        rect->bottom = rect->top + size.cy + bar_->VertBorderSize(dsNone);
        break;
    }
    case win::WMSZ_TOP:
    case win::WMSZ_BOTTOM: {
        const int borders = bar_->VertBorderSize(dsNone);
        CalcSizeForHeight(dsNone, rect->bottom - rect->top - borders, size);
        const int height = size.cy + borders;
        if (edge == win::WMSZ_TOP) {
            rect->top = rect->bottom - height;
        } else {
            rect->bottom = rect->top + height;
        }
        // The width follows from the new row layout, with the left edge fixed, just as the height
        // follows when a side is dragged.
        rect->right = rect->left + size.cx + bar_->HorzBorderSize(dsNone);
        break;
    }
    default:
        // Corners are never offered; a corner drag keeps the bounds.
        *rect = current;
        break;
    }
    // The top may go no higher than 15 pixels above the screen origin. The whole rectangle is
    // shifted, so the size survives: a top of -40 moves down by 25.
    if (rect->top < -15) {
        win::OffsetRect(rect, 0, -15 - rect->top);
    }
    // A result of 1 tells Windows that the message was handled and the rectangle may have changed.
    message.Result = 1;
}

void TuxBarControl::HandleWindowPosChanging(win::TMessage& message)
{
    TCustomuxBarControl::WndProc(message);
    auto* pos = reinterpret_cast<win::WINDOWPOS*>(message.LParam);
    // Only a floating bar without a parent is kept on screen, and only when the call moves or
    // sizes it.
    if (DockingStyle() != dsNone || Parent() || (pos->flags & win::SWP_NOMOVE && pos->flags & win::SWP_NOSIZE)) {
        return;
    }
    const win::RECT current = BoundsRect();
    // With SWP_NOSIZE the fields cx and cy carry no meaning, so the present size stands in for
    // them. The same holds for x and y under SWP_NOMOVE below.
    const int width = pos->flags & win::SWP_NOSIZE ? current.right - current.left : pos->cx;
    const int height = pos->flags & win::SWP_NOSIZE ? current.bottom - current.top : pos->cy;
    win::RECT rect{pos->x, pos->y, pos->x + width, pos->y + height};
    if (pos->flags & win::SWP_NOMOVE) {
        rect = {current.left, current.top, current.left + width, current.top + height};
    }
    // Any overlap with one monitor's work area is enough, so a bar may hang partly off screen.
    // Merely touching an edge gives an empty intersection and does not count.
    for (win::HMONITOR monitor : win::AllMonitors()) {
        win::MONITORINFO info{};
        info.cbSize = sizeof(info);
        win::RECT common{};
        if (win::GetMonitorInfo(monitor, &info) && win::IntersectRect(&common, &rect, &info.rcWork)) {
            return;
        }
    }
    // Entirely off every work area: back onto the one under the cursor, against its nearest edge.
    const win::RECT work = uxBarWorkAreaAt(uxBarCursorPos());
    // Each axis is corrected on its own, and only when the bar lies wholly beyond that side. With
    // a work area from 0 to 1920 and a bar from 2000 to 2200, the shift is 1920 - 2200 = -280,
    // which puts it at 1720 to 1920.
    if (rect.right <= work.left) {
        win::OffsetRect(&rect, work.left - rect.left, 0);
    } else if (rect.left >= work.right) {
        win::OffsetRect(&rect, work.right - rect.right, 0);
    }
    if (rect.bottom <= work.top) {
        win::OffsetRect(&rect, 0, work.top - rect.top);
    } else if (rect.top >= work.bottom) {
        win::OffsetRect(&rect, 0, work.bottom - rect.bottom);
    }
    pos->x = rect.left;
    pos->y = rect.top;
    // With the flag still set, Windows would ignore the corrected position.
    pos->flags &= ~win::SWP_NOMOVE;
}

// --- The floating caption's buttons ---

void TuxBarControl::HandleNCLButtonDown(win::TMessage& message)
{
    if (IsNotInPopupWindow()) {
        CloseControl();
    }
    // CloseControl may have destroyed this control, so its existence is checked before any member
    // is used again.
    if (!uxBarControlExists(this)) {
        return;
    }
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    const win::POINT screen = win::PointOf(message.LParam);
    const win::POINT local{screen.x - window.left, screen.y - window.top};
    win::RECT close{};
    GetCloseButtonRect(close);
    // The index is -1 for no button, -2 for the close button, and 0 or more for a button of the
    // bar's own caption set. RunCaptionButtonLoop uses the same numbers.
    int index = -1;
    if (!win::IsRectEmpty(&close) && win::PtInRect(&close, local)) {
        index = -2;
    } else if (TuxBar* bar = ownBar_ ? ownBar_ : bar_; bar && bar->CaptionButtons()) {
        index = bar->CaptionButtons()->IndexAtPoint(local);
    }
    // A press beside the buttons goes to the base handler, with the message unchanged.
    if (index == -1) {
        TCustomuxBarControl::WndProc(message);
        return;
    }
    if (!GetBarManager()->HideFloatingBarsWhenInactive()) {
        uxBarActivateTopWindowOf(Handle());
    }
    RunCaptionButtonLoop(index);
}

// Follows one press until the button is released, the capture is lost or the program quits. Only a
// release over the button first pressed counts as a click.
void TuxBarControl::RunCaptionButtonLoop(int index)
{
    TuxBar* captionBar = ownBar_ ? ownBar_ : bar_;
    TuxBarCaptionButtons* buttons = captionBar ? captionBar->CaptionButtons() : nullptr;
    // Reads the cursor afresh in window coordinates, which the close rectangle and the caption
    // buttons are compared in.
    auto localCursor = [&]() {
        win::RECT window{};
        win::GetWindowRect(Handle(), &window);
        const win::POINT cursor = uxBarCursorPos();
        return win::POINT{cursor.x - window.left, cursor.y - window.top};
    };
    auto over = [&](win::POINT local) {
        if (index == -2) {
            win::RECT close{};
            GetCloseButtonRect(close);
            return win::PtInRect(&close, local) != 0;
        }
        return buttons && buttons->IndexAtPoint(local) == index;
    };
    auto showState = [&](bool pressed, win::POINT local) {
        if (index == -2) {
            // The pressed close button shows 2 under the cursor and 1 when the cursor has slid off
            // it. Once released, these become 1 and 0.
            SetCloseButtonState(over(local) ? (pressed ? 2 : 1) : (pressed ? 1 : 0));
        } else if (buttons) {
            buttons->UpdateStatesAt(local, pressed);
        }
    };
    showState(true, localCursor());
    win::SetCapture(Handle());
    bool clicked = false;
    win::MSG msg{};
    // A dispatched message may take the capture away, for instance by opening another window. The
    // loop then ends with clicked still false.
    while (win::GetCapture() == Handle()) {
        const int got = win::GetMessage(&msg, nullptr, 0, 0);
        // GetMessage returns 0 for WM_QUIT and -1 for an error. Both end the loop.
        if (got <= 0) {
            if (got == 0) {
                // The quit message belongs to the loop that runs the program.
                win::PostQuitMessage(int(msg.wParam));
            }
            break;
        }
        // Moves are handled here and not dispatched, so the usual hover handling does not run
        // during the press. The release is swallowed in the same way.
        if (msg.message == win::WM_MOUSEMOVE && msg.hwnd == Handle()) {
            showState(true, localCursor());
        } else if (msg.message == win::WM_LBUTTONUP) {
            clicked = over(localCursor());
            break;
        } else {
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        }
    }
    // The messages dispatched above can destroy the control, so nothing of it may be touched
    // before this test.
    if (!uxBarControlExists(this)) {
        return;
    }
    if (win::GetCapture() == Handle()) {
        win::ReleaseCapture();
    }
    // The point (-1, -1) lies outside the window, so the buttons fall back to their normal look.
    // This comes before the click, whose handler may do away with the control.
    showState(false, {-1, -1});
    if (!clicked) {
        return;
    }
    if (index == -2) {
        // The manager and the bar are taken into locals first, since hiding the bar may destroy
        // this control. Nothing after SetVisible uses a member.
        TuxBarManager* manager = GetBarManager();
        TuxBar* bar = bar_;
        bar->SetVisible(false);
        manager->NotifyDesignerModified();
        if (manager->OnBarClose) {
            manager->OnBarClose(manager, bar);
        }
        return;
    }
    ClickCaptionButton(index);
}


void TuxBarControl::ClickCaptionButton(int index)
{
    TuxBar* bar = ownBar_ ? ownBar_ : bar_;
    // The index is checked against the present count, because the messages run during the press
    // may have changed the buttons.
    if (bar && bar->CaptionButtons() && index >= 0 && index < bar->CaptionButtons()->Count()) {
        bar->CaptionButtons()->GetButtonAt(index)->FireOnClick();
    }
}

}  // namespace bars
