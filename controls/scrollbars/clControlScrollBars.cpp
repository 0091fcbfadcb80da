/*
 * Gives TclControl its horizontal bar, vertical bar and size grip, which are created and destroyed
 * as one set. RecalcScrollBars drives the work: ComputeUntilStable repeats ComputeScrollBarParams
 * until both visibilities settle, SetScrollBarInfo fills a bar's pending data, and ApplyData then
 * puts that data into effect. Scroll events of the bars, line steps and wheel turns end in
 * HandleScroll. A bar that comes or goes changes the layout, which can lead back into
 * RecalcScrollBars, so several flags keep nested passes from flipping a bar for ever.
 */
#include "controls/base/clControls.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/scrollbars/clDrawnScrollBars.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"

#include <algorithm>

namespace controls {

void TclControl::RaiseScrollBars()
{
    for (gui::TControl* part : {static_cast<gui::TControl*>(hScrollBar_.get()),
                                static_cast<gui::TControl*>(vScrollBar_.get()),
                                static_cast<gui::TControl*>(sizeGrip_.get())}) {
        if (part) {
            part->BringToFront();
        }
    }
}

TclWheelScrollKind TclControl::WheelScrollKind() { return GetVScrollBarVisible() ? wskVertical : wskNone; }

bool TclControl::IsScrollPart(gui::TControl* control) const
{
    return control && (control == hScrollBar_.get() || control == vScrollBar_.get() || control == sizeGrip_.get());
}

// A control without its own bars has no place for them.
win::RECT TclControl::HScrollBarBounds()
{
    if (!hScrollBar_) {
        return {};
    }
    // The bar lies just below the inner client area, outside it: an inner rectangle of 0, 0, 200,
    // 100 and a bar 17 high give 0, 100, 200, 117.
    const win::RECT inner = InnerClientRect();
    return {inner.left, inner.bottom, inner.right, inner.bottom + hScrollBar_->Height()};
}

// Testing one bar is enough, since CreateScrollBars makes both bars and DestroyScrollBars drops
// both.
win::RECT TclControl::SizeGripBounds() { return hScrollBar_ ? clSizeGripSquare(*hScrollBar_, *vScrollBar_) : win::RECT{}; }

win::RECT TclControl::VScrollBarBounds()
{
    if (!vScrollBar_) {
        return {};
    }
    const win::RECT inner = InnerClientRect();
    return {inner.right, inner.top, inner.right + vScrollBar_->Width(), inner.bottom};
}

void TclControl::LayoutScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    if (hScrollBar_->Visible()) {
        hScrollBar_->SetBoundsRect(HScrollBarBounds());
    }
    if (vScrollBar_->Visible()) {
        vScrollBar_->SetBoundsRect(VScrollBarBounds());
    }
    // The grip's square is read from where the bars stand now, so it is placed after them.
    if (sizeGrip_->Visible()) {
        sizeGrip_->SetBoundsRect(SizeGripBounds());
    }
}

void TclControl::RefreshScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    for (gui::TControl* part : {static_cast<gui::TControl*>(hScrollBar_.get()),
                                static_cast<gui::TControl*>(vScrollBar_.get()),
                                static_cast<gui::TControl*>(sizeGrip_.get())}) {
        if (part->Visible()) {
            part->Invalidate();
        }
    }
}

void TclControl::SetScrollBars(TclScrollStyle value)
{
    if (value != scrollBars_) {
        scrollBars_ = value;
        RecalcScrollBars();
    }
}

bool TclControl::GetHScrollBarVisible() const
{
    if (!hScrollBar_) {
        return false;
    }
    // During a calculation the pending data counts, as the bar itself still shows the result of an
    // earlier pass.
    return scrollBarsCalculating_ ? hScrollBar_->ScrollData().Visible : hScrollBar_->Visible();
}

bool TclControl::GetVScrollBarVisible() const
{
    if (!vScrollBar_) {
        return false;
    }
    return scrollBarsCalculating_ ? vScrollBar_->ScrollData().Visible : vScrollBar_->Visible();
}

void TclControl::CreateScrollBars()
{
    // The horizontal bar stands for the whole set: once it exists, a repeated call must not
    // replace parts that are in use.
    if (!UsesScrollBars() || hScrollBar_) {
        return;
    }
    hScrollBar_ = std::make_unique<TclControlScrollBar>();
    hScrollBar_->SetKind(gui::sbHorizontal);
    vScrollBar_ = std::make_unique<TclControlScrollBar>();
    vScrollBar_->SetKind(gui::sbVertical);
    sizeGrip_ = std::make_unique<TclSizeGrip>();
    sizeGrip_->SetVisible(false);
    for (TclControlScrollBar* bar : {hScrollBar_.get(), vScrollBar_.get()}) {
        // Both bars report to the same method, which tells them apart by the sender.
        bar->OnScroll = TclScrollEvent::Of<&TclControl::RelayScrollEvent>(this);
        bar->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
        bar->SetControlStyle(bar->ControlStyle() | gui::csReplicatable);
    }
    sizeGrip_->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
    sizeGrip_->SetControlStyle(sizeGrip_->ControlStyle() | gui::csReplicatable);
    UpdateScrollBarSizes();
    if (TclSettingsController* settings = clGetSettingsController()) {
        settings->AddControl(this);
    }
}

void TclControl::DestroyScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    // Once the unit has ended the controller and its list are gone.
    if (TclSettingsController* settings = clGetSettingsController()) {
        // Pairs with AddControl in CreateScrollBars; the early return above keeps a control
        // without bars from being dropped twice.
        settings->DropControl(this);
    }
    sizeGrip_.reset();
    vScrollBar_.reset();
    hScrollBar_.reset();
}

void TclControl::UpdateScrollBarsPresence()
{
    if (UsesScrollBars()) {
        CreateScrollBars();
        if (HandleAllocated()) {
            AttachScrollBars();
        }
    } else {
        DestroyScrollBars();
    }
}

void TclControl::ParentScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    hScrollBar_->SetParent(this);
    vScrollBar_->SetParent(this);
    sizeGrip_->SetParent(this);
}

void TclControl::RelayScrollEvent(classes::TObject* sender, TclScrollCode code, int& position)
{
    HandleScroll(sender == hScrollBar_.get() ? clHorzBar : clVertBar, code, position);
}

// Fills the pending data of one bar and leaves the bar itself alone until ApplyData. A bar with
// nothing to scroll is hidden if allowHide is set; otherwise it is shown disabled and keeps its
// former range.
void TclControl::SetScrollBarInfo(int kind, int min, int max, int step, int page, int position, bool allowShow,
                                  bool allowHide)
{
    TclControlScrollBar* bar = kind == clHorzBar ? hScrollBar_.get() : vScrollBar_.get();
    if (!bar) {
        return;
    }
    // A client smaller than the bars leaves no page rather than a negative one.
    page = std::max(page, 0);
    TclControlScrollBar::Data& data = bar->ScrollData();
    const bool kindShown = kind == clHorzBar ? (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth)
                                             : (scrollBars_ == ssVertical || scrollBars_ == ssBoth);
    data.AllowShow = allowShow && kindShown;
    data.AllowHide = allowHide;
    data.Visible = false;
    if (!data.AllowShow) {
        return;
    }
    // A page that reaches max - min + 1 covers everything: from 0 to 99, a page of 100 needs no
    // bar and a page of 99 does. The arithmetic is done in 64 bits because the extremes of int
    // would overflow. An empty range or a position before min counts as nothing to scroll too.
    if (max < min || std::int64_t{page} >= std::int64_t{max} - min + 1 || position < min) {
        if (allowHide) {
            data.Visible = false;
        } else {
            data.Visible = true;
            data.Enabled = false;
        }
        return;
    }
    data.Min = min;
    data.Max = max;
    data.Position = position;
    data.PageSize = page;
    data.SmallChange = std::int16_t(step);
    data.LargeChange = std::int16_t(page);
    data.Visible = true;
    data.Enabled = true;
}

// A bar takes room from the other's page, so showing one can make the other necessary. The rounds
// start with both hidden and end with the first one that changes neither visibility;
// ComputeScrollBarParams has to settle, as the loop has no other exit.
void TclControl::ComputeUntilStable()
{
    TclControlScrollBar::Data& h = hScrollBar_->ScrollData();
    TclControlScrollBar::Data& v = vScrollBar_->ScrollData();
    // From here the visibility getters answer from the pending data, so a round sees what the
    // round before it decided, and a RecalcScrollBars call made meanwhile starts no second
    // computation.
    scrollBarsCalculating_ = true;
    h.Visible = false;
    v.Visible = false;
    for (;;) {
        const bool hBefore = h.Visible;
        const bool vBefore = v.Visible;
        ComputeScrollBarParams();
        if (h.Visible == hBefore && v.Visible == vBefore) {
            break;
        }
    }
    // Two bars can keep each other alive, each being needed only because of the room the other
    // takes. The rounds above cannot undo that, so it is tested here.
    if (h.Visible && v.Visible && h.Enabled && v.Enabled && h.AllowHide && v.AllowHide && MayDropScrollBar(clHorzBar) &&
        MayDropScrollBar(clVertBar)) {
        // Each page plus the other bar's thickness covering the whole range: without both bars all fits.
        const bool hDroppable = std::int64_t{h.PageSize} + vScrollBar_->Width() >= std::int64_t{h.Max} - h.Min + 1;
        const bool vDroppable = std::int64_t{v.PageSize} + hScrollBar_->Height() >= std::int64_t{v.Max} - v.Min + 1;
        // With ranges of 0 to 99, pages of 90 and bars 17 thick, 90 + 17 = 107 covers the 100 on
        // both axes, so both bars go. If only one axis passed, its bar would still be needed
        // beside the other.
        if (hDroppable && vDroppable) {
            const int hThickness = hScrollBar_->Height();
            const int vThickness = vScrollBar_->Width();
            // The enlarged page covers the range and hiding is allowed, so each of these calls
            // leaves its bar hidden.
            SetScrollBarInfo(clHorzBar, h.Min, h.Max, h.SmallChange, h.PageSize + vThickness, h.Position, true,
                             true);
            SetScrollBarInfo(clVertBar, v.Min, v.Max, v.SmallChange, v.PageSize + hThickness, v.Position, true,
                             true);
        }
    }
    scrollBarsCalculating_ = false;
}

void TclControl::RecalcScrollBars()
{
    if (!hScrollBar_) {
        return;
    }
    // Under a lock the request is only noted; however many arrive, UnlockScrollBars answers them
    // with one recalculation.
    if (scrollBarsLock_ > 0) {
        scrollBarsUpdatePending_ = true;
        return;
    }
    const bool outermost = !scrollBarsUpdating_;
    // Nested passes compare their result with this starting state to notice that they are going
    // round in a circle.
    if (outermost) {
        savedHVisible_ = hScrollBar_->Visible();
        savedVVisible_ = vScrollBar_->Visible();
    }
    const bool wasUpdating = scrollBarsUpdating_;
    scrollBarsUpdating_ = true;
    const bool hBefore = hScrollBar_->Visible();
    const bool vBefore = vScrollBar_->Visible();
    // Once the state is declared stable, a nested pass skips the computation and only lays the
    // parts out.
    if (!scrollBarsStable_ && !scrollBarsCalculating_) {
        ComputeUntilStable();
        TclControlScrollBar::Data& h = hScrollBar_->ScrollData();
        TclControlScrollBar::Data& v = vScrollBar_->ScrollData();
        // For example, a bar starts hidden, the outermost pass shows it, and the nested pass with
        // the smaller client area wants it hidden again. Without this branch the two results would
        // go on alternating.
        if (!outermost && h.Visible == savedHVisible_ && v.Visible == savedVVisible_) {
            // Back where the outermost update started: the bar that would flip stays, shown disabled.
            scrollBarsStable_ = true;
            for (TclControlScrollBar* bar : {hScrollBar_.get(), vScrollBar_.get()}) {
                if (bar->Visible() != bar->ScrollData().Visible) {
                    bar->ScrollData().Visible = true;
                    bar->ScrollData().Enabled = false;
                }
                bar->ApplyData();
            }
        } else {
            hScrollBar_->ApplyData();
            vScrollBar_->ApplyData();
        }
    }
    // A bar that came or went changes the room left for the content, so the bounds are worked out
    // anew; otherwise placing the parts is enough.
    if (hScrollBar_->Visible() != hBefore || vScrollBar_->Visible() != vBefore) {
        BoundsChanged();
    } else {
        sizeGrip_->SetVisible(hScrollBar_->Visible() && vScrollBar_->Visible());
        LayoutScrollBars();
        if (ScrollBarsAboveChildren()) {
            RaiseScrollBars();
        }
    }
    // Restored rather than cleared, so that a nested pass leaves the flag set for the pass around
    // it.
    scrollBarsUpdating_ = wasUpdating;
    if (outermost) {
        scrollBarsStable_ = false;
    }
}

void TclControl::UnlockScrollBars()
{
    // Only the unlock that brings the count to zero runs the pending update; a surplus call
    // changes nothing.
    if (scrollBarsLock_ > 0 && --scrollBarsLock_ == 0 && scrollBarsUpdatePending_) {
        scrollBarsUpdatePending_ = false;
        RecalcScrollBars();
    }
}

void TclControl::UpdateScrollBarSizes()
{
    if (!hScrollBar_) {
        return;
    }
    const int height = win::GetSystemMetrics(win::SM_CYHSCROLL);
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    if (hScrollBar_->Height() == height && vScrollBar_->Width() == width) {
        return;
    }
    hScrollBar_->SetHeight(height);
    vScrollBar_->SetWidth(width);
    BoundsChanged();
}

// Turns a direction into a single line step. The codes know only up and down, so left goes out as
// scLineUp and right as scLineDown. A control that scrolls without bars starts from position 0.
void TclControl::ScrollContent(TclScrollDirection direction)
{
    if (direction == sdNone || (!UsesScrollBars() && !ScrollsWithoutBars(direction))) {
        return;
    }
    const bool horizontal = direction == sdLeft || direction == sdRight;
    const TclScrollCode code = direction == sdLeft || direction == sdUp ? scLineUp : scLineDown;
    TclControlScrollBar* bar = horizontal ? hScrollBar_.get() : vScrollBar_.get();
    int position = bar ? bar->Position() : 0;
    const TclObjectLinkHolder guard(this);
    HandleScroll(horizontal ? clHorzBar : clVertBar, code, position);
    // HandleScroll may have freed the control, so it is repainted only if it still exists.
    if (guard) {
        Update();
    }
}

bool TclControl::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) {
        return true;
    }
    const TclWheelScrollKind kind = WheelScrollKind();
    if (kind == wskNone) {
        return false;
    }
    const bool vertical = kind == wskVertical;
    const TclScrollDirection direction =
        wheelDelta > 0 ? (vertical ? sdUp : sdLeft) : (vertical ? sdDown : sdRight);
    const TclObjectLinkHolder guard(this);
    // Only the sign of wheelDelta counts: each call scrolls the set number of lines, whatever its
    // size. The guard ends the loop if a step frees the control, and nothing after the loop
    // touches a member.
    for (int i = 0; i < gui::Mouse()->WheelScrollLines() && guard; ++i) {
        ScrollContent(direction);
    }
    return true;
}

}  // namespace controls
