// The toolbar's input: menu mode (selection, activation, a press on an item, closing), the mouse over items,
// the mark and the main menu bar's MDI child buttons, an item sized by its border while customising, and
// when the toolbar takes no input.

#include "bars/controls/uxBarToolbarControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Activation.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace bars {

namespace {

// One MDI button press at a time in the whole program.
struct MDIButtonState {
    // Set while the left button is held after a press on an MDI button. The other functions tell
    // by it whether the mouse is being tracked for that button.
    bool pressed = false;
    // During a press this says whether the cursor is still over the pressed button. Otherwise it
    // says that some enabled button lies under the mouse.
    bool hot = false;
    // Runs from 0 to 2 in the order minimise, restore, close, the order of the command table in
    // HandleMDIButtonUp; -1 means none.
    int pressedIndex = -1;
    int hotIndex = -1;
} mdiButtons;

}  // namespace

// Asks the MDI client window for its active child; Windows writes the maximised flag through the
// pointer in LParam. Without a manager, an owner that is a form, or a client window, the result is
// null and maximized is 0.
win::HWND uxBarActiveMDIChild(TuxBarManager* manager, win::BOOL& maximized)
{
    maximized = 0;
    auto* form = dynamic_cast<gui::TCustomForm*>(manager ? manager->Owner() : nullptr);
    if (!form || !form->ClientHandle()) {
        return nullptr;
    }
    return win::HWND(win::SendMessage(form->ClientHandle(), win::WM_MDIGETACTIVE, 0, win::LPARAM(&maximized)));
}

int TuxBarControl::PressedMDIButton() { return mdiButtons.pressed ? mdiButtons.pressedIndex : -1; }
int TuxBarControl::HotMDIButton() { return mdiButtons.hot ? mdiButtons.hotIndex : -1; }

// The state is cleared before the capture is released, because ReleaseCapture sends
// WM_CAPTURECHANGED at once and a handler must not find the press still pending.
void TuxBarControl::CancelMDIButtonPress()
{
    if (mdiButtons.pressed) {
        mdiButtons = {};
        win::ReleaseCapture();
        Invalidate();
    }
}

// --- Menu mode ---

void TuxBarControl::SelectItemControl(TuxBarItemControl* itemControl)
{
    TuxBarManager* manager = GetBarManager();
    // Menu mode takes the keyboard here: another bar still lit under the mouse lets go of it.
    if (TCustomuxBarControl* tracked = manager->MouseTrackingBarControl(); tracked && tracked != this) {
        tracked->MouseLeaveHandling();
    }
    uxBarCancelModeOfActiveForm();
    // Remembers the window with the keyboard focus, to which ClearSelection can return it when
    // menu mode ends.
    previousFocus_ = win::GetFocus();
    if (IsCustomizing() && !IsMarkPopup() && IsNotInPopupWindow()
        && !(Parent() && Parent()->HandleAllocated() && win::GetFocus() == Parent()->Handle())) {
        if (gui::TCustomForm* form = GetOwnerForm(); form && form->HandleAllocated()) {
            uxBarSetWindowZOrder(form->Handle(), win::HWND_TOP, false, 0);
        }
    }
    // Without a given item, the first shown link with a suitable control is taken. A link that has
    // no control leaves itemControl null, so the search goes on.
    if (!itemControl && ItemLinks()) {
        // The maximised document's system menu is no place to start the keyboard at.
        TuxBarItemLinks* links = ItemLinks();
        for (int i = 0; i < links->ShownLinkCount() && !itemControl; ++i) {
            TuxBarItemControl* control = links->GetShownLink(i)->Control();
            if (!dynamic_cast<TSystemMenuSubItemControl*>(control)) {
                itemControl = control;
            }
        }
    }
    // Selecting an item can lead to the destruction of this bar. The holder notices that, and the
    // members below are then left alone.
    const controls::TclObjectLinkHolder alive(this);
    TCustomuxBarControl::SelectItemControl(itemControl);
    if (!alive) {
        return;
    }
    // The test keeps the bar from recording itself as its own predecessor, which would make
    // ClearSelection hand the focus back to the very bar that gives it up.
    if (manager->FocusedBarControl() != this) {
        previousFocusedBar_.Reset(manager->FocusedBarControl());
        manager->SetFocusedBarControl(this);
    }
}

void TuxBarControl::ClearSelection()
{
    TuxBarManager* manager = GetBarManager();
    // Undoes what SelectItemControl set up. The earlier bar is read out before the link is reset,
    // and gets the focus back only if this bar still holds it.
    if (manager->FocusedBarControl() == this) {
        auto* previous = static_cast<TCustomuxBarControl*>(previousFocusedBar_.Get());
        previousFocusedBar_.Reset();
        manager->SetFocusedBarControl(previous);
    }
    const controls::TclObjectLinkHolder alive(this);
    TCustomuxBarControl::ClearSelection();
    if (!alive) {
        return;
    }
    RefreshHotTracking();
    gui::TCustomForm* owner = GetOwnerForm();
    // The focus goes back only if its old window is still visible and the owner form is the active
    // window. Otherwise leaving menu mode would pull the user back from a window they have since
    // turned to.
    if (previousFocus_ && win::IsWindowVisible(previousFocus_) && owner && owner->HandleAllocated()
        && win::GetActiveWindow() == owner->Handle()) {
        win::SetFocus(previousFocus_);
    }
    previousFocus_ = nullptr;
}

void TuxBarControl::SetActive(bool value)
{
    if (!value) {
        if (IsCustomizing() && GetSelectedControl()) {
            SelectByMouse(nullptr);
        }
        if (Active()) {
            // An open drop-down is closed here, before the base class switches the bar off.
            if (auto* button = dynamic_cast<TuxBarButtonControl*>(GetSelectedControl()); button && button->IsDroppedDown()) {
                button->Deactivate(true);
            }
        }
        if (Downed()) {
            SetDowned(false);
            if (!IsCustomizing()) {
                DeactivateIfFocused();
            }
        }
    }
    TCustomuxBarControl::SetActive(value);
    if (value) {
        DeactivateIfFocused();
    }
}

void TuxBarControl::SetSelectedControl(TuxBarItemControl* itemControl)
{
    // The selection is compared before and after the base call, because the base class may settle
    // on another item than the one asked for.
    TuxBarItemControl* before = GetSelectedControl();
    TCustomuxBarControl::SetSelectedControl(itemControl);
    if (!uxBarControlExists(this)) {
        return;
    }
    TuxBarItemControl* now = GetSelectedControl();
    // Only a real change of selection in an active bar opens anything. An item that is already
    // active is skipped, so that it is not activated twice.
    if (!now || now == before || !Active() || IsCustomizing() || now->Active()) {
        return;
    }
    // A title the keys moved to opens its menu as a key press does: with its first entry selected, so
    // that the arrows and Enter go on in that menu.
    if (dynamic_cast<TuxBarSubItemControl*>(now)) {
        now->Press(false, 0);
    } else {
        now->Activate(true);
    }
}

// Takes a press on an item. An active bar passes it to the item and says whether that item was
// already selected; otherwise the bar is activated together with the item. A bar that activates
// when focused counts as active here only while it is the focused bar.
void TuxBarControl::ActivateItemControl(TuxBarItemControl* itemControl)
{
    if (itemControl && itemControl->IsEnabled() && itemControl->IsInteractive()) {
        controls::TclObjectLinkHolder alive(this);
        bool handled = false;
        if (Active() && (!(ControlKind() & bckActivatesWhenFocused) || IsFocusedBar())) {
            itemControl->ActiveBarMouseDown(itemControl == GetSelectedControl(), handled);
        } else {
            ActivateWithItemControl(itemControl);
        }
        // An item that reports the press as handled ends the matter, and the base class does not
        // see it. The same exit serves when the bar was destroyed on the way.
        if (!alive || handled) {
            return;
        }
        if (Active() && !itemControl->HasWindow()) {
            SetDowned(true);
        }
        // The selection is read again, since activation may have moved it. With the capture set,
        // the release reaches this window even when the mouse has left the item.
        if (TuxBarItemControl* selected = GetSelectedControl(); selected && selected->CapturesMouseOnPress()) {
            SetClickedControl(selected);
            win::SetCapture(Handle());
            selected->Invalidate();
        }
    } else if (itemControl) {
        // Reached for an item that is disabled or not interactive: the bar leaves its active
        // state, and the base class still gets the item.
        SetActiveState(false);
    }
    TCustomuxBarControl::ActivateItemControl(itemControl);
}

void TuxBarControl::CustomizingItemClick(TuxBarItemControl* itemControl, gui::TMouseButton button,
                                         gui::TShiftState shift)
{
    if (!itemControl) {
        SetActiveState(false);
    }
    TCustomuxBarControl::CustomizingItemClick(itemControl, button, shift);
}

void TuxBarControl::BeginCustomizingDrag(win::POINT point, bool allowSizing)
{
    TuxBarItemControl* selected = GetDesignSelectedControl();
    // A press on the selected item's sizing border starts sizing and takes precedence over
    // dragging the item. The capture keeps the mouse messages coming until EndItemSizing.
    if (allowSizing && selected && selected->IsSizingPoint(point)) {
        selected->BeginSizing(point);
        sizingItem_ = true;
        win::SetCapture(Handle());
        return;
    }
    TCustomuxBarControl::BeginCustomizingDrag(point, allowSizing);
}

void TuxBarControl::EndItemSizing(bool apply)
{
    // Cleared first: releasing the capture below comes back here as a capture loss.
    sizingItem_ = false;
    if (TuxBarItemControl* selected = GetDesignSelectedControl()) {
        selected->EndSizing(apply);
    }
    // The capture is released only if it is still held here; after a capture loss it may already
    // belong to another window.
    if (HandleAllocated() && win::GetCapture() == Handle()) {
        win::ReleaseCapture();
    }
}

void TuxBarControl::HandleSetCursor(win::TMessage& message)
{
    win::POINT point = uxBarCursorPos();
    win::ScreenToClient(Handle(), &point);
    TuxBarItemControl* selected = GetDesignSelectedControl();
    // The sizing cursor stays for as long as sizing lasts, even when the pointer runs ahead of the
    // border. The result of 1 tells Windows that the cursor has been set.
    if (sizingItem_ || (selected && selected->IsSizingPoint(point))) {
        win::SetCursor(gui::Screen()->Cursors(cruxBarEditSizing));
        message.Result = 1;
        return;
    }
    if (!moving_ && CanMove()) {
        win::RECT grip{};
        // GetBorderRect gives the grip in client coordinates, as point is, so the two can be
        // compared directly. Over the grip of a docked bar that can be moved, the four-way arrow
        // shows.
        GetBorderRect(grip);
        SetCursor(win::PtInRect(&grip, point) ? gui::crSizeAll : gui::crDefault);
    }
    TCustomuxBarControl::WndProc(message);
}

void TuxBarControl::ShowContextPopup()
{
    if (IsCustomizing()) {
        TCustomuxBarControl::ShowContextPopup();
        return;
    }
    // Outside customising the shared list of toolbars is shown instead of the bar's own menu.
    // Without a services object nothing appears.
    if (IuxBarToolbarServices* services = uxBarToolbarServices()) {
        services->ShowToolbarsPopup(GetBarManager(), GetPainter());
    }
}

void TuxBarControl::DoClose()
{
    DeactivateIfFocused();
    // Dropping the focus can already destroy the bar, in which case there is nothing left to
    // close.
    if (!uxBarControlExists(this)) {
        return;
    }
    if (IsMarkPopup()) {
        if (TCustomuxBarControl* parent = ParentBarControl()) {
            // A left press on the mark that closes the popup goes on to the toolbar, where it would open
            // the popup again: the toolbar lets that click pass.
            if (auto* toolbar = dynamic_cast<TuxBarControl*>(parent);
                toolbar && uxBarIsLeftMouseButtonDown() && toolbar->IsCursorInMark()) {
                toolbar->SetIgnoreMouseClick(true);
            }
            // Letting go of the mark frees the mark's popup: this one.
            const controls::TclObjectLinkHolder alive(this);
            parent->SetMarkState(0);
            if (!alive) {
                return;
            }
        }
    }
    TCustomuxBarControl::DoClose();
}

bool TuxBarControl::IsInputBlocked(bool checkLastPos)
{
    // A block by the base class is final; the tests below can only add further reasons.
    if (TCustomuxBarControl::IsInputBlocked(checkLastPos)) {
        return true;
    }
    // While a quick popup that blocks is open, the other bars take no input: the popup and the toolbar
    // whose mark opened it do.
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        auto* popup = dynamic_cast<TuxBarControl*>(design->QuickControl());
        if (popup && popup != this && popup->ParentBarControl() != this && popup->BlocksOtherBars()) {
            return true;
        }
    }
    // A docked bar whose form is inactive still takes input when the active window is the
    // manager's owner form or has that form as its direct parent or owner. GetActiveWindow returns
    // null when no window of this thread is active, and that blocks too.
    if (DockingStyle() != dsNone) {
        gui::TCustomForm* form = GetOwnerForm();
        if (form && !uxBarIsFormActive(form)) {
            const win::HWND active = win::GetActiveWindow();
            auto* ownerForm = dynamic_cast<gui::TWinControl*>(GetBarManager()->Owner());
            if (!ownerForm || !ownerForm->HandleAllocated() || !active
                || (active != ownerForm->Handle() && win::GetParent(active) != ownerForm->Handle())) {
                return true;
            }
        }
    }
    return false;
}


// --- Mouse ---

void TuxBarControl::HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                                    TuxBarItemControl* itemControl, bool inClient)
{
    // Settles a left press in a fixed order: the base class and the items, then the MDI buttons, a
    // drag of the bar, the mark, and last the frame. Each step that takes the press keeps it from
    // the later ones.
    TuxBarManager* manager = GetBarManager();
    if (button == gui::mbRight) {
        win::ReleaseCapture();
    }
    if (button == gui::mbLeft && !manager->HideFloatingBarsWhenInactive() && DockingStyle() == dsNone
        && !IsInternalPopup() && HandleAllocated()) {
        uxBarActivateTopWindowOf(Handle());
    }
    const controls::TclObjectLinkHolder alive(this);
    TCustomuxBarControl::HandleMouseDown(button, shift, point, itemControl, inClient);
    if (!alive || button != gui::mbLeft) {
        return;
    }
    if (HasMDIButtons() && !manager->IsCustomizingOrDesigning()) {
        // The buttons are numbered 0 to 2. Without the system menu the search starts at 2, so only
        // the close button can be hit.
        for (int index = ShowSystemMenu() ? 0 : 2; index < 3; ++index) {
            win::RECT rect{};
            GetMDIButtonRect(index, rect);
            if (win::PtInRect(&rect, point) && IsMDIButtonEnabled(index, 3)) {
                // The press starts with the cursor on the button, so it is pressed and hot at
                // once.
                mdiButtons = {true, true, index, index};
                // The first argument is a bit mask of buttons: index 2 gives 1 << 2 = 4, the close
                // button alone.
                PaintMDIButtons(1 << index, false);
                Invalidate();
                win::SetCapture(Handle());
                return;
            }
        }
    }
    // hitCode_ comes from the last HandleNCHitTest, which reports such places to Windows as client
    // area. That is why the drag begins here and not in a non-client message.
    if (hitCode_ == win::HTCAPTION) {
        StartDrag();
        return;
    }
    if (mark_.Contains(point)) {
        HandleMarkClick(point);
    } else if (!inClient && !IsCustomizing()) {
        const win::POINT cursor = uxBarCursorPos();
        // A press on the frame that arrived by the client route is sent on as a non-client one, so
        // that HandleNCLButtonDown can find the close and caption buttons. That message carries
        // screen coordinates, hence the cursor position and not point.
        win::SendMessage(Handle(), win::WM_NCLBUTTONDOWN, win::WPARAM(hitCode_), win::MAKELPARAM(cursor.x, cursor.y));
    }
}


// While a button is held, only that button is watched, and it looks pressed just as long as the
// cursor is over it. Without a press, the enabled button under the mouse becomes the hot one.
void TuxBarControl::HandleMDIButtonMove(win::POINT point)
{
    if (mdiButtons.pressed) {
        win::RECT rect{};
        GetMDIButtonRect(mdiButtons.pressedIndex, rect);
        const bool hot = win::PtInRect(&rect, point);
        if (hot != mdiButtons.hot) {
            mdiButtons.hot = hot;
            mdiButtons.hotIndex = mdiButtons.pressedIndex;
            Invalidate();
        }
        return;
    }
    int hotIndex = -1;
    if (HasMDIButtons()) {
        for (int index = ShowSystemMenu() ? 0 : 2; index < 3 && hotIndex < 0; ++index) {
            win::RECT rect{};
            GetMDIButtonRect(index, rect);
            if (win::PtInRect(&rect, point) && IsMDIButtonEnabled(index, 3)) {
                hotIndex = index;
            }
        }
    }
    // HotMDIButton gives -1 when nothing is hot, so moving about over empty space compares -1 with
    // -1 and causes no repaint.
    if (hotIndex != HotMDIButton()) {
        mdiButtons.hot = hotIndex >= 0;
        mdiButtons.hotIndex = hotIndex;
        Invalidate();
    }
}

// Must follow a press recorded by HandleMouseDown, since the pressed index picks the command
// below. The click counts only if the cursor is still over that button.
void TuxBarControl::HandleMDIButtonUp()
{
    const int pressed = mdiButtons.pressedIndex;
    win::POINT point = uxBarCursorPos();
    win::ScreenToClient(Handle(), &point);
    win::RECT rect{};
    GetMDIButtonRect(pressed, rect);
    const bool over = win::PtInRect(&rect, point);
    // Index and position were read before this reset. The state is cleared ahead of
    // ReleaseCapture, so that the capture loss it causes finds no press to cancel.
    mdiButtons = {};
    win::ReleaseCapture();
    Invalidate();
    if (!over) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    // With the system menu the buttons act on the active MDI child: index 1 sends SC_RESTORE, for
    // example. Without it only the close button could be pressed, and the manager's event takes
    // the click.
    if (ShowSystemMenu()) {
        static constexpr win::WPARAM commands[3] = {win::SC_MINIMIZE, win::SC_RESTORE, win::SC_CLOSE};
        win::BOOL maximized = 0;
        if (const win::HWND child = uxBarActiveMDIChild(manager, maximized)) {
            win::SendMessage(child, win::WM_SYSCOMMAND, commands[pressed], 0);
        }
    } else if (manager->OnCloseButtonClick) {
        manager->OnCloseButtonClick(manager);
    }
}

void TuxBarControl::HandleItemMouseMove(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl)
{
    TCustomuxBarControl::HandleItemMouseMove(shift, point, itemControl);
    if (!uxBarControlExists(this)) {
        return;
    }
    HandleMDIButtonMove(point);
    // The mark lights up under the mouse only while no bar is active. State 2 is left alone, so
    // that mouse moves do not reset it to 0 or 1.
    if (!uxBarActiveBarControl() && GetPainter()->SupportsQuickCustomizing() && IsMarkVisible() && markState_ != 2) {
        SetMarkState(mark_.Contains(point) ? 1 : 0);
    }
}

void TuxBarControl::HandleMouseLeave()
{
    TCustomuxBarControl::HandleMouseLeave();
    // During a press the hot state stays, because the mouse is captured and HandleMDIButtonMove
    // keeps it up to date. Otherwise leaving the bar puts the light out.
    if (uxBarControlExists(this) && !mdiButtons.pressed && mdiButtons.hot) {
        mdiButtons.hot = false;
        mdiButtons.hotIndex = -1;
        Invalidate();
    }
}

}  // namespace bars
