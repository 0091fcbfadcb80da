// The toolbar's mark: where it lies, the quick popup it keeps while dropped and the poll of a floating
// toolbar's hot mark; then the toolbar's side of it: its state, a click on it and its repaint.

#include "bars/controls/uxBarToolbarMark.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace bars {

// The painter's mark rectangle counts from the client origin while docked and from the window's
// corner while floating, so the queries here shift either the rectangle or the tested point before
// using it. Clicks and the poll timer both go through SetMarkState, which records the state in the
// toolbar and then has Enter bring the popup, timer and hint into line. Enter can end with the
// toolbar freed, so its result decides whether the toolbar may still be touched.
bool TuxBarToolbarMark::ShowsWhen(bool itemsHidden) const
{
    TuxBar* bar = toolbar_.Bar();
    return bar && bar->ShowMark()
           && (itemsHidden || (toolbar_.GetPainter()->SupportsQuickCustomizing() && bar->AllowQuickCustomizing()));
}

void TuxBarToolbarMark::GetRect(win::RECT& rect) const { toolbar_.GetPainter()->CalcBarMarkRect(&toolbar_, rect); }

void TuxBarToolbarMark::GetScreenRect(win::RECT& rect) const
{
    GetRect(rect);
    // Without a window there is no origin to add: the rectangle stays in the toolbar's own
    // coordinates.
    if (!toolbar_.HandleAllocated()) {
        return;
    }
    win::POINT origin{};
    // With a floating window at (300, 200), a mark whose corner is (80, 4) lands at (380, 204).
    if (toolbar_.DockingStyle() == dsNone) {
        win::RECT window{};
        win::GetWindowRect(toolbar_.Handle(), &window);
        origin = {window.left, window.top};
    } else {
        win::ClientToScreen(toolbar_.Handle(), &origin);
    }
    win::OffsetRect(&rect, origin.x, origin.y);
}

bool TuxBarToolbarMark::Contains(win::POINT clientPoint) const
{
    if (!toolbar_.IsMarkVisible()) {
        return false;
    }
    win::RECT mark{};
    GetRect(mark);
    // The point is raised to window coordinates to match the mark. With the client origin at (4,
    // 20) in the window, a caption point (76, -10) becomes (80, 10).
    if (toolbar_.DockingStyle() == dsNone) {
        win::POINT origin{};
        toolbar_.ClientOriginInWindow(origin);
        clientPoint.x += origin.x;
        clientPoint.y += origin.y;
    }
    return win::PtInRect(&mark, clientPoint);
}

bool TuxBarToolbarMark::ContainsCursor() const
{
    if (!toolbar_.HandleAllocated()) {
        return false;
    }
    win::POINT point = uxBarCursorPos();
    win::ScreenToClient(toolbar_.Handle(), &point);
    return Contains(point);
}

bool TuxBarToolbarMark::Enter(std::uint8_t state)
{
    // Whatever state comes next, the old timer goes first; only the hot floating case below starts
    // one again.
    StopPoll();
    IuxBarToolbarServices* services = uxBarToolbarServices();
    if (state == 2) {
        if (services) {
            win::RECT mark{};
            GetScreenRect(mark);
            quickPopup_.Reset(services->ShowQuickCustomization(&toolbar_, mark));
        }
        return true;
    }
    // Released also where the popup has gone on its own.
    if (TuxBarControl* popup = QuickPopup()) {
        // Cleared before the delete, so that QuickPopup() already answers null to code run by the
        // popup's destruction.
        quickPopup_.Reset();
        const controls::TclObjectLinkHolder alive(&toolbar_);
        delete popup;
        if (!alive) {
            return false;
        }
    }
    if (state == 1 && toolbar_.DockingStyle() == dsNone && toolbar_.HandleAllocated()) {
        timerId_ = win::SetTimer(toolbar_.Handle(), PollTimerId, PollInterval, nullptr);
        toolbar_.UpdateHint(true, toolbar_.GetMarkHintText(), &toolbar_);
    } else if (state == 0 && !toolbar_.GetSelectedControl()) {
        toolbar_.GetBarManager()->CancelHint();
    }
    return true;
}

TuxBarControl* TuxBarToolbarMark::QuickPopup() const { return static_cast<TuxBarControl*>(quickPopup_.Get()); }

void TuxBarToolbarMark::FollowToolbar()
{
    TuxBarControl* popup = QuickPopup();
    if (!popup) {
        return;
    }
    win::RECT mark{};
    GetScreenRect(mark);
    popup->SetOwnerBounds(mark);
    popup->UpdateShadowBounds();
    popup->RepaintWithFrame();
}

// Run on each poll tick; a hidden window counts as the pointer having left. The caller then takes
// a hot mark back to state 0.
bool TuxBarToolbarMark::PointerStays()
{
    win::RECT mark{};
    GetRect(mark);
    win::POINT cursor = uxBarCursorPos();
    win::RECT window{};
    win::GetWindowRect(toolbar_.Handle(), &window);
    // The floating mark lies in the caption: window coordinates.
    cursor.x -= window.left;
    cursor.y -= window.top;
    if (toolbar_.IsWindowShown() && win::PtInRect(&mark, cursor)) {
        return true;
    }
    StopPoll();
    return false;
}

void TuxBarToolbarMark::StopPoll()
{
    if (toolbar_.HandleAllocated()) {
        uxBarKillTimerId(toolbar_.Handle(), timerId_);
    }
    // Cleared even without a window, so that IsPollTimer turns down a tick still waiting in the
    // queue.
    timerId_ = 0;
}

// --- The toolbar's side ---

bool TuxBarControl::IsMarkVisible() { return mark_.ShowsWhen(itemsHidden_); }

void TuxBarControl::GetMarkRect(win::RECT& rect) { mark_.GetRect(rect); }

void TuxBarControl::GetMarkScreenRect(win::RECT& rect) { mark_.GetScreenRect(rect); }

bool TuxBarControl::IsCursorInMark() { return mark_.ContainsCursor(); }

void TuxBarControl::SetMarkState(std::uint8_t state)
{
    if (IsCustomizing() || state == markState_) {
        return;
    }
    // Stored before Enter runs: a nested call with the same state, made while the popup goes,
    // returns at the check above.
    markState_ = state;
    if (mark_.Enter(state)) {
        InvalidateMark();
    }
}

void TuxBarControl::InvalidateMark() { GetPainter()->RepaintBarMark(this); }

void TuxBarControl::HandleMarkClick(win::POINT point)
{
    if (!GetPainter()->SupportsQuickCustomizing() || !mark_.Contains(point)) {
        return;
    }
    // A click on a dropped mark leaves it hot, which closes the popup; from any other state it
    // drops.
    SetMarkState(markState_ == 2 ? 1 : 2);
}

}  // namespace bars
