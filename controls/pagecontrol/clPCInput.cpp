// Keys, mouse, wheel, hot state and navigator button states of the tab control.

#include "controls/pagecontrol/clPC.h"

#include "controls/pagecontrol/clPCPainters.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// The wait before the first repeat is longer than the later ones, so that a short click on an
// arrow scrolls by a single tab.
constexpr std::uint32_t repeatDelay = 300;
constexpr std::uint32_t repeatInterval = 150;

// Turns a set holding one button into that button. An empty set also gives nbTopLeft, so callers
// have to test for an empty set themselves.
TclPCNavigatorButton ButtonOf(TclPCNavigatorButtons set)
{
    for (TclPCNavigatorButton button : {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}) {
        if (set & clPCButtonBit(button)) {
            return button;
        }
    }
    return nbTopLeft;
}

bool IsArrow(TclPCNavigatorButton button) { return button == nbTopLeft || button == nbBottomRight; }

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Keys

bool TclCustomTabControl::ProcessNavigationKey(win::WORD& key, gui::TShiftState shift)
{
    const int count = visibleTabs_.Count();
    const gui::TShiftState keys =
        shift & gui::TShiftState((1u << gui::ssShift) | (1u << gui::ssAlt) | (1u << gui::ssCtrl));
    const gui::TShiftState alt = gui::TShiftState(1u << gui::ssAlt);
    // Alt and Alt+Shift combinations are left to the caller, as is every key when there are no
    // tabs to move between.
    if (hideTabs_ || count == 0 || !painter_ || keys == alt || keys == gui::With(alt, gui::ssShift)) {
        return false;
    }
    const bool ctrl = gui::Has(shift, gui::ssCtrl);
    bool forward = true;
    bool wrap = false;
    bool fromEnd = false;
    switch (key) {
    case win::VK_TAB:
        if (!ctrl) {
            return false;
        }
        forward = !gui::Has(shift, gui::ssShift);
        wrap = true;
        break;
    case win::VK_LEFT:
    case win::VK_UP:
        forward = false;
        break;
    case win::VK_RIGHT:
    case win::VK_DOWN:
        break;
    case win::VK_HOME:
        fromEnd = true;
        break;
    case win::VK_END:
        fromEnd = true;
        forward = false;
        break;
    case win::VK_RETURN:
    case win::VK_SPACE:
        // Return and Space act only on a tab that holds the keyboard focus apart from the current
        // one; otherwise the key is passed on.
        if (focusedTab_ == -1) {
            return false;
        }
        SetTabIndex(visibleTabs_.TabIndexAt(focusedTab_));
        return true;
    default:
        return false;
    }
    // The keys mean directions on screen, while the search below runs over visible indexes. In a
    // reversed display Home therefore starts at count - 1 and searches backwards.
    if (IsDisplayOrderReversed()) {
        forward = !forward;
    }
    int start = 0;
    if (fromEnd) {
        start = forward ? 0 : count - 1;
    } else {
        // A move starts beside the focused tab or, without one, beside the current tab. With
        // neither, it enters from the end it is moving away from. The start may be -1 or count
        // here, which NextSelectableTab handles.
        const int base = focusedTab_ != -1 ? focusedTab_ : currentVisibleIndex_;
        start = base != -1 ? base + (forward ? 1 : -1) : (forward ? 0 : count - 1);
    }
    const int found = NextSelectableTab(start, forward, wrap);
    if (found == -1) {
        // The key counts as handled even when no tab can be reached, so an arrow pressed at the
        // last tab goes no further.
        return true;
    }
    // In styles with a pressed state the arrows, Home and End move only the focus, and Return or
    // Space then selects. Ctrl+Tab selects at once in every style.
    const bool onlyFocus = painter_->ClassRef()->HasPressedTabState() && key != win::VK_TAB;
    MoveToTab(found, onlyFocus);
    return true;
}

int TclCustomTabControl::NextSelectableTab(int start, bool forward, bool wrap)
{
    const int count = visibleTabs_.Count();
    int index = start;
    // The step limit lets each tab be looked at no more than once, so a wrapping search ends even
    // if no tab is selectable.
    for (int steps = 0; steps < count; ++steps) {
        if (wrap) {
            // Brings an index from either side back into range. With 5 tabs, 5 becomes 0 and -1
            // becomes 4; the added count is needed because the remainder of a negative number is
            // negative or zero.
            index = (index % count + count) % count;
        } else if (index < 0 || index >= count) {
            return -1;
        }
        if (IsTabSelectable(visibleTabs_.TabIndexAt(index))) {
            return index;
        }
        index += forward ? 1 : -1;
    }
    return -1;
}

void TclCustomTabControl::MoveToTab(int visibleIndex, bool onlyFocus)
{
    if (onlyFocus) {
        SetFocusedTab(visibleIndex);
    } else {
        SetTabIndex(visibleTabs_.TabIndexAt(visibleIndex));
    }
}

void TclCustomTabControl::SetFocusedTab(int visibleIndex)
{
    if (focusedTab_ == visibleIndex) {
        return;
    }
    const int old = focusedTab_;
    // The new focus is stored before either tab is repainted, so both are drawn in their new
    // state.
    focusedTab_ = visibleIndex;
    if (old != -1) {
        RepaintTab(old, clpcrKeyboardFocus);
    }
    if (visibleIndex != -1) {
        RepaintTab(visibleIndex, clpcrKeyboardFocus);
        // With a single row the focused tab may be scrolled out of sight, so it is brought into
        // view and the layout rebuilt.
        if (!multiLine_) {
            ScrollToTab(visibleIndex);
            RebuildLayout();
        }
    }
}

void TclCustomTabControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder guard(this);
    if (ProcessNavigationKey(key, shift)) {
        // Selecting a tab can run handlers that destroy the control, so the key is cleared only
        // while the control still exists.
        if (guard) {
            key = 0;
        }
        return;
    }
    TclControl::KeyDown(key, shift);
}

// ------------------------------------------------------------------------------------------------------------
// Mouse

bool TclCustomTabControl::MouseEventsAllowed() const { return !hideTabs_ || HasState(classes::csDesigning); }

void TclCustomTabControl::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder guard(this);
    TclControl::MouseDown(button, shift, x, y);
    const bool designing = HasState(classes::csDesigning);
    // The inherited call may have destroyed the control, so the guard is tested before anything
    // else is used. Buttons other than the left one count only at design time.
    if (!guard || !painter_ || (button != gui::mbLeft && !designing) || !MouseEventsAllowed()) {
        return;
    }
    UpdateHotStateAt({x, y});
    TclPCNavigatorButton hit = nbTopLeft;
    if (navigatorButtons_ && painter_->GetNavigatorButtonAt(x, y, hit) && (navigatorButtons_ & clPCButtonBit(hit))) {
        const TclPCNavigatorButtonState state = buttonStates_[hit];
        if (state == nbsPressed || state == nbsDisabled) {
            return;
        }
        // The button leaves the hot set before it becomes pressed, so it is tracked in one set at
        // a time.
        hotButtons_ &= TclPCNavigatorButtons(~clPCButtonBit(hit));
        pressedButton_ = clPCButtonBit(hit);
        SetButtonState(hit, nbsPressed);
        // Arrows act on the press and can repeat; the go-to-tab and close buttons act in MouseUp.
        if (IsArrow(hit)) {
            ScrollTabs(hit);
            // The scroll may have used up the arrow's range. UpdateNavigatorButtonStates drops the
            // press when an arrow becomes disabled, so the timer starts only if the button is
            // still held.
            if (pressedButton_ == clPCButtonBit(hit) && buttonStates_[hit] == nbsPressed) {
                StartRepeatTimer();
            }
        }
        return;
    }
    const int visibleIndex = VisibleIndexAt(x, y);
    if (visibleIndex == -1) {
        return;
    }
    // At design time a tab that cannot be selected by the user can still be clicked.
    if (!IsTabSelectable(visibleTabs_.TabIndexAt(visibleIndex)) && !designing) {
        return;
    }
    // Styles with a pressed state select on release over the same tab; the others select right
    // away.
    if (painter_->ClassRef()->HasPressedTabState()) {
        pressedTab_ = visibleIndex;
        RepaintTab(visibleIndex, clpcrPressed);
    } else {
        SelectTab(visibleIndex, gui::Has(shift, gui::ssCtrl));
    }
}

void TclCustomTabControl::MouseMove(gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder guard(this);
    TclControl::MouseMove(shift, x, y);
    if (!guard || !painter_) {
        return;
    }
    if (pressedButton_) {
        TclPCNavigatorButton hit = nbTopLeft;
        // Leaving the button ends the press for good: moving back with the mouse button still down
        // does not resume it.
        if (!painter_->GetNavigatorButtonAt(x, y, hit) || clPCButtonBit(hit) != pressedButton_) {
            CancelButtonPress();
        }
    }
    if (pressedTab_ != -1 && VisibleIndexAt(x, y) != pressedTab_) {
        const int old = pressedTab_;
        pressedTab_ = -1;
        RepaintTab(old, clpcrPressed);
    }
    UpdateHotStateAt({x, y});
}

void TclCustomTabControl::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder guard(this);
    TclControl::MouseUp(button, shift, x, y);
    if (!guard || !painter_ || button != gui::mbLeft || !MouseEventsAllowed() || goDialogOpen_) {
        return;
    }
    const bool designing = HasState(classes::csDesigning);
    if (pressedButton_) {
        const TclPCNavigatorButton pressed = ButtonOf(pressedButton_);
        StopRepeatTimer();
        TclPCNavigatorButton hit = nbTopLeft;
        const bool onButton = painter_->GetNavigatorButtonAt(x, y, hit) && hit == pressed;
        if (onButton && buttonStates_[pressed] != nbsDisabled) {
            if (pressed == nbGoDialog && !designing) {
                // The flag is set before the menu opens because MouseUp and UpdateHotStateAt do
                // nothing while it is set, which keeps the button's look unchanged meanwhile.
                goDialogOpen_ = true;
                ShowGoDialog();
                return;
            }
            if (pressed == nbClose && !designing) {
                // The press is cleared before DoCanClose and CloseActiveTab, since either may run
                // code that destroys the control. It also makes the general release below skip
                // this button.
                pressedButton_ = 0;
                SetButtonState(pressed, nbsNormal);
                if (!DoCanClose() || !guard) {
                    return;
                }
                CloseActiveTab();
                if (!guard) {
                    return;
                }
            }
        }
        // Reached by arrows, by a release outside the button and by design-time clicks. A button
        // that became disabled during the press keeps that state.
        if (pressedButton_) {
            pressedButton_ = 0;
            if (buttonStates_[pressed] == nbsPressed) {
                SetButtonState(pressed, nbsNormal);
            }
        }
    } else if (pressedTab_ != -1 && painter_->ClassRef()->HasPressedTabState()) {
        const int visibleIndex = VisibleIndexAt(x, y);
        if (visibleIndex == pressedTab_) {
            // The press ends before the selection, so the tab is not left pressed if selecting it
            // runs other code.
            pressedTab_ = -1;
            RepaintTab(visibleIndex, clpcrPressed);
            SelectTab(visibleIndex, gui::Has(shift, gui::ssCtrl));
            if (!guard) {
                return;
            }
        }
    }
    UpdateHotStateAt({x, y});
}

void TclCustomTabControl::SelectTab(int visibleIndex, bool ctrl)
{
    TclTab* tab = visibleTabs_.Tab(visibleIndex);
    // With multiple selection, Ctrl+click toggles a tab: the current one is given up by setting
    // the index to -1, and another one has its Selected flag reversed without becoming current.
    if (multiSelect_ && painter_->ClassRef()->AllowsMultiSelect() && ctrl) {
        if (tab->IsCurrent()) {
            SetTabIndex(-1);
        } else {
            tab->SetSelected(!tab->Selected());
        }
        return;
    }
    controls::TclObjectLinkHolder guard(this);
    SetTabIndex(tab->Index());
    // The designer is told only if the control survived the change of tab.
    if (guard && HasState(classes::csDesigning)) {
        NotifyDesignerModified();
    }
}

bool TclCustomTabControl::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    if (!multiLine_ && !hideTabs_ && rowCount_ > 0 && visibleTabs_.Count() > 0 && painter_) {
        const win::POINT p = ScreenToClient(mousePos);
        const win::RECT& row = startRowCount_ > 0 ? startRowRect_ : endRowRect_;
        // Only the direction across the row is tested, so the wheel works along the whole band,
        // including the space beyond the last tab. A vertical row is compared by x, a horizontal
        // one by y.
        const bool within = IsRowVertical() ? p.x >= row.left && p.x < row.right : p.y >= row.top && p.y < row.bottom;
        if (within) {
            ScrollTabs(wheelDelta < 0 ? nbBottomRight : nbTopLeft);
            // The wheel is consumed over the band even when the tabs cannot scroll further.
            return true;
        }
    }
    return TclControl::DoMouseWheel(shift, wheelDelta, mousePos);
}

// ------------------------------------------------------------------------------------------------------------
// Scrolling by the arrows

bool TclCustomTabControl::ArrowPointsToStart(TclPCNavigatorButton arrow) const
{
    // In normal order the top-left arrow leads to the first tab; in a reversed display the
    // bottom-right one does.
    return (arrow == nbTopLeft) != IsDisplayOrderReversed();
}

bool TclCustomTabControl::IsArrowDisabled(TclPCNavigatorButton arrow) const
{
    const int count = visibleTabs_.Count();
    if (count == 0) {
        return true;
    }
    if (ArrowPointsToStart(arrow)) {
        return firstDisplayedTab_ <= 0;
    }
    // Reaching the last tab is not enough if it is cut off. With 8 tabs, of which 5 to 7 are
    // displayed and 7 is clipped, scrolling goes on; once 7 is the only one displayed, it cannot
    // gain more room and the arrow is disabled.
    return lastDisplayedTab_ >= count - 1 && (lastTabFits_ || firstDisplayedTab_ == lastDisplayedTab_);
}

void TclCustomTabControl::ScrollTabs(TclPCNavigatorButton arrow)
{
    // The disabled test also keeps firstDisplayedTab_ between 0 and count - 1, as each call moves
    // it by one.
    if (multiLine_ || IsArrowDisabled(arrow)) {
        return;
    }
    firstDisplayedTab_ += ArrowPointsToStart(arrow) ? -1 : 1;
    RebuildLayout();
}

void TclCustomTabControl::StartRepeatTimer()
{
    if (!repeatTimer_) {
        repeatTimer_ = std::make_unique<controls::TclTimer>(nullptr);
        repeatTimer_->SetEnabled(false);
        repeatTimer_->SetOnTimer(classes::TNotifyEvent::Of<&TclCustomTabControl::RepeatTimerFired>(this));
    }
    // The interval is set at every start because RepeatTimerFired leaves the shorter one behind
    // after an earlier press.
    repeatTimer_->SetInterval(repeatDelay);
    repeatTimer_->SetEnabled(true);
}

void TclCustomTabControl::StopRepeatTimer()
{
    if (repeatTimer_) {
        repeatTimer_->SetEnabled(false);
    }
}

void TclCustomTabControl::RepeatTimerFired(classes::TObject*)
{
    const TclPCNavigatorButton arrow = ButtonOf(pressedButton_);
    // The empty set must be tested as well, because ButtonOf returns an arrow for it.
    if (!pressedButton_ || !IsArrow(arrow) || buttonStates_[arrow] != nbsPressed) {
        StopRepeatTimer();
        return;
    }
    if (repeatTimer_->Interval() != repeatInterval) {
        repeatTimer_->SetInterval(repeatInterval);
    }
    ScrollTabs(arrow);
    // Tested after scrolling, so the timer stops on the tick that reaches the end.
    if (IsArrowDisabled(arrow)) {
        StopRepeatTimer();
    }
}

void TclCustomTabControl::CancelButtonPress()
{
    StopRepeatTimer();
    const TclPCNavigatorButton pressed = ButtonOf(pressedButton_);
    pressedButton_ = 0;
    if (buttonStates_[pressed] == nbsPressed) {
        SetButtonState(pressed, nbsNormal);
    }
}

// ------------------------------------------------------------------------------------------------------------
// Navigator button states and hot state

void TclCustomTabControl::SetButtonState(TclPCNavigatorButton button, TclPCNavigatorButtonState state)
{
    const TclPCNavigatorButtonState old = buttonStates_[button];
    if (old == state) {
        return;
    }
    buttonStates_[button] = state;
    if (painter_) {
        // The new state is already stored, so the painter receives the old one as an argument and
        // can compare the two.
        painter_->InvalidateNavigatorButton(button, old);
    }
}

void TclCustomTabControl::UpdateNavigatorButtonStates()
{
    bool becameDisabled = false;
    for (TclPCNavigatorButton button : {nbTopLeft, nbBottomRight, nbClose}) {
        if (!(navigatorButtons_ & clPCButtonBit(button))) {
            // A button that is not shown returns to normal without being invalidated, so it does
            // not come back disabled or hot from earlier use.
            buttonStates_[button] = nbsNormal;
            continue;
        }
        // The close button is disabled when there is no current tab, the arrows when they cannot
        // scroll. The go-to-tab button is not in this loop and is not disabled here.
        const bool disabled = button == nbClose ? tabIndex_ == -1 : IsArrowDisabled(button);
        if (disabled) {
            if (buttonStates_[button] != nbsDisabled) {
                SetButtonState(button, nbsDisabled);
                becameDisabled = true;
            }
        } else if (buttonStates_[button] == nbsDisabled) {
            SetButtonState(button, nbsNormal);
        }
    }
    if (!becameDisabled) {
        return;
    }
    // Once a button becomes disabled, hot tracking and any press end for all buttons. The disabled
    // button keeps its state, as only hot and pressed ones go back to normal.
    for (TclPCNavigatorButton button : {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}) {
        if ((hotButtons_ | pressedButton_) & clPCButtonBit(button)) {
            if (buttonStates_[button] == nbsHotTrack || buttonStates_[button] == nbsPressed) {
                SetButtonState(button, nbsNormal);
            }
        }
    }
    hotButtons_ = 0;
    pressedButton_ = 0;
    StopRepeatTimer();
}

void TclCustomTabControl::UpdateHotState()
{
    if (!HandleAllocated()) {
        return;
    }
    UpdateHotStateAt(ScreenToClient(controls::clGetCursorScreenPos()));
}

void TclCustomTabControl::UpdateHotStateAt(win::POINT point)
{
    // In these cases the method returns without clearing anything, so the existing hot button and
    // hot tab stay as they are.
    if (IsLoading() || destroying_ || IsDestroying() || HasState(classes::csDesigning) || !HandleAllocated()
        || goDialogOpen_ || !painter_) {
        return;
    }
    const bool tracking = (hotTrack_ || painter_->IsHotTrackAlwaysEnabled()) && Enabled();
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    const bool leftDown = win::GetKeyState(win::VK_LBUTTON) < 0;
    const win::RECT client{0, 0, Width(), Height()};
    TclPCNavigatorButtons hotButtons = 0;
    int hotTab = -1;
    // The window test rules out points where another window covers the control.
    if (controls::clRectContainsPoint(client, point) && win::WindowFromPoint(ClientToScreen(point)) == Handle()) {
        TclPCNavigatorButton hit = nbTopLeft;
        if (navigatorButtons_ && painter_->GetNavigatorButtonAt(point.x, point.y, hit)
            && (navigatorButtons_ & clPCButtonBit(hit))) {
            const TclPCNavigatorButtonState state = buttonStates_[hit];
            // Pressed and disabled looks take precedence over the hot one, and a mouse button held
            // down elsewhere and dragged here does not light up a button.
            if (state != nbsPressed && state != nbsDisabled && !leftDown) {
                hotButtons = clPCButtonBit(hit);
            }
        } else if (tracking) {
            const int visibleIndex = VisibleIndexAt(point.x, point.y);
            // In styles with a pressed state no tab turns hot while the left button is down, so
            // hot and pressed looks do not mix.
            if (visibleIndex != -1 && visibleTabs_.Tab(visibleIndex)->Enabled()
                && !(leftDown && painter_->ClassRef()->HasPressedTabState())) {
                hotTab = visibleIndex;
            }
        }
    }
    SetHotButtons(hotButtons);
    SetHotTab(hotTab);
}

void TclCustomTabControl::SetHotButtons(TclPCNavigatorButtons buttons)
{
    for (TclPCNavigatorButton button : {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}) {
        const TclPCNavigatorButtons bit = clPCButtonBit(button);
        // Only a button still shown as hot returns to normal; one that was pressed or disabled in
        // the meantime keeps its state.
        if ((hotButtons_ & bit) && !(buttons & bit) && buttonStates_[button] == nbsHotTrack) {
            SetButtonState(button, nbsNormal);
        }
        if (buttons & bit) {
            SetButtonState(button, nbsHotTrack);
        }
    }
    hotButtons_ = buttons;
}

void TclCustomTabControl::SetHotTab(int visibleIndex)
{
    if (hotTab_ == visibleIndex) {
        return;
    }
    const int old = hotTab_;
    // The new index is stored first, so that repainting the old tab no longer shows it as hot.
    hotTab_ = visibleIndex;
    if (old != -1) {
        RepaintTab(old, clpcrHot);
    }
    if (visibleIndex != -1) {
        RepaintTab(visibleIndex, clpcrHot);
    }
}

}  // namespace pagecontrol
