// The input half of the bar control: which item control is selected, menu mode along the chain of open
// bar controls, the mouse over item controls, the keyboard and customising clicks.

#include "bars/controls/uxBarControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/WindowPos.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <cctype>

namespace bars {
namespace {

// Going through short keeps the sign of each half: a release five pixels left of the client area
// has 0xFFFB in its low word, which comes out as -5 and not 65531. ContainsPoint relies on that
// while the mouse is captured and the pointer is outside.
win::POINT PointOf(win::LPARAM lParam)
{
    return {short(win::LOWORD(lParam)), short(win::HIWORD(lParam))};
}

// Both ranges include their ends: the first holds the non-client mouse messages, the second the
// client ones. 0x20A still counts as a mouse message, 0x20B does not.
bool IsMouseMessage(win::UINT message)
{
    return (message >= 0xA0 && message <= 0xA9) || (message >= 0x200 && message <= 0x20A);
}

// The chain parent of a control: its parent bar control, except where an internal popup sits on a
// control that is not internal.
TCustomuxBarControl* ChainParent(TCustomuxBarControl* control)
{
    TCustomuxBarControl* parent = control->ParentBarControl();
    // Null here ends the walk of FindInActiveChain at the popup, so the bar underneath counts as
    // outside the open chain.
    if (parent && control->IsInternalPopup() && !parent->IsInternalPopup()) {
        return nullptr;
    }
    return parent;
}

// The open menu chain, from the active bar control up its chain parents: the first control of it that
// answers yes; null when none does or no chain is open. Which messages a bar control takes and which
// presses close the chain are both decided by this one walk, so a bar that ignores the mouse while a
// chain is open is also one whose press closes it (a quick popup's toolbar is outside its popup's chain).
template <typename Test>
TCustomuxBarControl* FindInActiveChain(Test accepts)
{
    for (TCustomuxBarControl* control = uxBarActiveBarControl(); control; control = ChainParent(control)) {
        if (accepts(control)) {
            return control;
        }
    }
    return nullptr;
}

// With nothing selected, going back starts at the first link just as going forward does, so the
// first arrow press on a fresh bar lands on the same link in either direction.
TuxBarItemLink* PreviousOrFirst(TuxBarItemLinks* links, TuxBarItemLink* selected)
{
    return selected ? links->PrevSelectableLink(selected, false) : links->FirstSelectableLink();
}

TuxBarItemLink* NextOrFirst(TuxBarItemLinks* links, TuxBarItemLink* selected)
{
    return selected ? links->NextSelectableLink(selected, false) : links->FirstSelectableLink();
}

// A null control answers no, since the cast of null gives null. IsWindowedItemEditing below is
// looser: it does not ask for the window to exist.
bool IsEditingWindowedControl(TuxBarItemControl* control)
{
    auto* windowed = dynamic_cast<TuxBarWinControl*>(control);
    return windowed && windowed->HasWindow() && windowed->IsEditing();
}

}  // namespace

// Mouse gating and blocking.

bool TCustomuxBarControl::GatesMouseMessage(win::UINT message)
{
    // True means the message belongs to a bar outside the open menus. With no chain open
    // IsInActiveChain answers yes for this bar too, so nothing is gated then.
    return IsMouseMessage(message) && !IsInActiveChain();
}

bool TCustomuxBarControl::IsInActiveChain()
{
    return !uxBarActiveBarControl()
           || FindInActiveChain([this](TCustomuxBarControl* control) { return control == this; }) != nullptr;
}

// Input is blocked while customising and while the cursor is outside the window. With checkLastPos
// it is also blocked when the cursor still stands at the screen position recorded last, so a move
// message sent without real movement changes no selection. The cursor is asked for afresh, so the
// answer follows where it is now and not the point in the message being handled.
bool TCustomuxBarControl::IsInputBlocked(bool checkLastPos)
{
    if (IsCustomizing()) {
        return true;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    if (checkLastPos && cursor.x == lastMousePosition_.x && cursor.y == lastMousePosition_.y) {
        return true;
    }
    return !IsCursorOverWindow();
}

bool TCustomuxBarControl::IsCursorOverWindow()
{
    // A bar without a window counts as not under the cursor. Asking for the handle only after this
    // test keeps a mere question from needing a window.
    if (!HandleAllocated()) {
        return false;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    // The right and bottom edges are outside, as usual for a Windows rectangle: a window from 100
    // to 200 holds x = 199 but not x = 200. Only the rectangle is compared, so another window
    // lying over the point does not change the answer.
    return cursor.x >= window.left && cursor.x < window.right && cursor.y >= window.top && cursor.y < window.bottom;
}

void TCustomuxBarControl::SetDragCursor(bool dragging)
{
    SetCursor(dragging ? gui::crSizeAll : gui::crDefault);
    // The cursor is also set at once, because Windows asks a window for its cursor only with the
    // next mouse message and the pointer may be standing still.
    win::SetCursor(gui::Screen()->Cursors(Cursor()));
}

bool TCustomuxBarControl::ContainsPoint(win::POINT clientPoint) const
{
    const win::RECT client = ClientRect();
    return clientPoint.x >= client.left && clientPoint.x < client.right && clientPoint.y >= client.top
           && clientPoint.y < client.bottom;
}

// Mouse moves.

void TCustomuxBarControl::TrackMouseMove(gui::TShiftState, int x, int y)
{
    // The first test fails both for a pointer that has not moved and for one that has left; the
    // second, without the position, tells them apart. A real move is recorded in screen
    // coordinates, the form in which IsInputBlocked compares it. A repeated position changes
    // nothing, and only customising or leaving the window ends the hover.
    if (!IsInputBlocked(true)) {
        win::POINT screen{x, y};
        win::ClientToScreen(Handle(), &screen);
        lastMousePosition_ = screen;
    } else if (IsInputBlocked(false)) {
        MouseLeaveHandling();
    }
}

// Turns a press armed by BeginCustomizingDrag into a drag once the pointer leaves the system's
// drag rectangle. It returns true after the drag has been run, and MouseMove must then stop at
// once, since its point and its controls belong to the time before the drag.
bool TCustomuxBarControl::StartsArmedDrag(win::POINT point)
{
    if (!dragDown_) {
        return false;
    }
    const int width = win::GetSystemMetrics(win::SM_CXDRAG);
    const int height = win::GetSystemMetrics(win::SM_CYDRAG);
    // The rectangle is centred on the press and its far edges are exclusive. With a system width
    // of 4 and a press at x = 50 it runs from 48 to 52: x = 51 still waits, x = 52 starts the
    // drag.
    const win::RECT dragRect{dragPoint_.x - width / 2, dragPoint_.y - height / 2, dragPoint_.x - width / 2 + width,
                             dragPoint_.y - height / 2 + height};
    if (point.x >= dragRect.left && point.x < dragRect.right && point.y >= dragRect.top && point.y < dragRect.bottom) {
        return false;
    }
    // Cleared first: the capture's release below would otherwise disarm the drag.
    dragDown_ = false;
    win::ReleaseCapture();
    TuxBarManager* manager = GetBarManager();
    TuxBarItem* item = manager->DraggedItem();
    TuxBarItemLink* link = manager->DraggedItemLink();
    if (TuxBarItemControl* control = uxBarItemControlOfLink(link)) {
        control->Deactivate(true);
    }
    manager->RunItemDrag(item, link);
    return true;
}

// The order matters: the armed drag goes first and ends the handling, then entering the bar, then
// the item under the pointer, and last the recording of the position. The base call and the item
// handlers may free this bar, hence the holder and its checks between the steps.
void TCustomuxBarControl::MouseMove(gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder alive(this);
    TCustomControl::MouseMove(shift, x, y);
    if (!alive || IsDestroying()) {
        return;
    }
    const win::POINT point{x, y};
    if (StartsArmedDrag(point)) {
        return;
    }
    TuxBarItemControl* itemControl = GetItemControlAtPos(point);
    // The position (-1, -1) stands for a pointer that is not over the bar. MouseLeaveHandling puts
    // it back, so entering is handled once per visit and not on every move.
    if (lastMousePosition_.x == -1 && lastMousePosition_.y == -1 && !IsInputBlocked(true)) {
        HandleMouseEnter(shift, point, itemControl);
    }
    if (!alive) {
        return;
    }
    HandleItemMouseMove(shift, point, itemControl);
    if (alive) {
        // This must stay last: HandleItemMouseMove compares the cursor with the position of the
        // previous move. Recorded earlier, each move would look like a repeat and would be
        // ignored.
        TrackMouseMove(shift, x, y);
    }
}

void TCustomuxBarControl::HandleMouseEnter(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl)
{
    // Tracking has to be started here, because MouseLeaveHandling undoes the hot state only for a
    // bar the manager is tracking.
    GetBarManager()->StartMouseTracking(this);
    TrackLinkAt(uxBarLinkOfItemControl(itemControl), point, shift);
    SetViewState(bvsHot);
}

// Sends leave, enter and move to the item controls as the pointer passes between links. The link
// is remembered and its control looked up each time, so tracking goes on when a control is made
// anew for the same link. While the link stays the same only moves are sent; a null link sends
// just the leave to the old one.
void TCustomuxBarControl::TrackLinkAt(TuxBarItemLink* link, win::POINT point, gui::TShiftState)
{
    if (link != trackedLink_) {
        if (TuxBarItemControl* old = uxBarItemControlOfLink(trackedLink_)) {
            old->MouseLeave();
        }
        trackedLink_ = link;
        if (TuxBarItemControl* entered = uxBarItemControlOfLink(link)) {
            entered->MouseEnter(point.x, point.y);
        }
    }
    if (TuxBarItemControl* control = uxBarItemControlOfLink(link)) {
        control->MouseMove(point.x, point.y);
    }
}

void TCustomuxBarControl::HandleItemMouseMove(gui::TShiftState shift, win::POINT point, TuxBarItemControl* itemControl)
{
    if (IsInputBlocked(true)) {
        return;
    }
    TrackLinkAt(uxBarLinkOfItemControl(itemControl), point, shift);
    // While an edit control with its own window is being edited, the parts under the pointer are
    // still tracked above, but the selection stays, so that moving the mouse does not end the
    // editing.
    if (IsEditingWindowedControl(GetBarManager()->SelectedItemControl())) {
        return;
    }
    // A control that cannot be selected by the mouse is treated like empty space from here on,
    // though TrackLinkAt has already given it its moves.
    if (itemControl && !itemControl->CanSelectByMouse()) {
        itemControl = nullptr;
    }
    const bool activeToolbar = active_ && GetItemPaintKind() != ipkMenu;
    // Empty space takes the selection away only when no child menu is open and this is not an
    // active toolbar. So with a menu open from a toolbar, passing a gap between its buttons keeps
    // the button selected, while reaching another button moves the selection. While
    // clickedControl_ is set nothing changes.
    if (!clickedControl_ && (itemControl || !childBarControl_) && (!activeToolbar || itemControl)) {
        SelectByMouse(itemControl);
    }
}

// The position is reset even when this bar is not the tracked one, so that the next move counts as
// entering. The visible state is undone only for the tracked bar.
void TCustomuxBarControl::MouseLeaveHandling()
{
    lastMousePosition_ = {-1, -1};
    TuxBarManager* manager = GetBarManager();
    if (manager->IsMouseTrackingControl(this)) {
        manager->StopMouseTracking(this);
        HandleMouseLeave();
    }
}

void TCustomuxBarControl::HandleMouseLeave()
{
    SetViewState(bvsNormal);
    TrackLinkAt(nullptr, {-1, -1}, 0);
    // Only mark state 1 is taken back on leaving; another state, such as the 2 that ItemDblClick
    // sets, outlasts the pointer.
    if (GetMarkState() == 1) {
        SetMarkState(0);
    }
    TuxBarItemControl* selected = GetSelectedControl();
    // A selected control whose menu is open keeps the selection when the pointer leaves, since the
    // pointer is probably on its way into that menu. A press under way and customising keep it
    // too.
    if (!clickedControl_ && selected && !selected->IsDroppedDown() && !IsCustomizing()) {
        SelectByMouse(nullptr);
    }
}

// Presses and releases.

void TCustomuxBarControl::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    const win::POINT point{x, y};
    TuxBarItemControl* itemControl = GetItemControlAtPos(point);
    if (lastMousePosition_.x == -1 && lastMousePosition_.y == -1 && !IsCustomizing()) {
        HandleMouseEnter(shift, point, itemControl);
    } else if (!IsCustomizing()) {
        // A press comes where the pointer is, moved there or not: its part decides what the press does,
        // also on a control made anew since the pointer last moved (customising ends by remaking them).
        TrackLinkAt(uxBarLinkOfItemControl(itemControl), point, shift);
    }
    // A double click counts as one only on the control that is already selected and wants it. Any
    // other double click goes on below as a normal press.
    if (gui::Has(shift, gui::ssDouble) && itemControl && itemControl == GetSelectedControl()
        && itemControl->HandlesDblClickExpand()) {
        ItemDblClick(itemControl);
        return;
    }
    // The second press of a quick pair arrives as a double-click message. It is renamed to the
    // plain press, so that two fast clicks act as two presses for whoever reads currentMessage_
    // from here on.
    switch (currentMessage_.Msg) {
    case win::WM_LBUTTONDBLCLK:
        currentMessage_.Msg = win::WM_LBUTTONDOWN;
        break;
    case win::WM_RBUTTONDBLCLK:
        currentMessage_.Msg = win::WM_RBUTTONDOWN;
        break;
    case win::WM_MBUTTONDBLCLK:
        currentMessage_.Msg = win::WM_MBUTTONDOWN;
        break;
    default:
        break;
    }
    HandleMouseDown(button, shift, point, itemControl, ContainsPoint(point));
}

// The double click goes one of three ways: to the item when designing, to the control when it does
// not expand on a double click, or else to the menu of the item's own links, which is set to mark
// state 2 if its mark is visible. An item with no such menu is left alone.
void TCustomuxBarControl::ItemDblClick(TuxBarItemControl* itemControl)
{
    TuxBarItem* item = itemControl->GetItem();
    if (GetBarManager()->IsDesigning() && item) {
        item->DesignerDblClick();
        return;
    }
    if (!itemControl->ExpandsOnDblClick()) {
        itemControl->DblClick();
        return;
    }
    TuxBarItemLinks* owned = item ? item->OwnedItemLinks() : nullptr;
    TCustomuxBarControl* menu = owned ? owned->BarControl() : nullptr;
    if (menu && menu->IsMarkVisible()) {
        menu->SetMarkState(2);
    }
}

void TCustomuxBarControl::HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                                          TuxBarItemControl* itemControl, bool)
{
    controls::TclObjectLinkHolder alive(this);
    // While customising, the part under the pointer does not get the press, as IsInputBlocked then
    // says yes; CustomizingItemClick below takes it instead. The part's handler may free the bar,
    // so alive is asked before going on.
    if (!IsInputBlocked(false)) {
        LinkMouseDown(uxBarLinkOfItemControl(itemControl), point, shift, button);
        if (!alive) {
            return;
        }
    }
    TuxBarItemControl* designSelected = GetDesignSelectedControl();
    if (IsCustomizing()) {
        CustomizingItemClick(itemControl, button, shift);
        if (!alive) {
            return;
        }
    }
    switch (button) {
    case gui::mbRight:
        // A right press away from the selected control first closes the focused bar, so the
        // context popup does not open over a menu that is still active. This can free the bar,
        // which is why alive is asked again before the popup.
        if (itemControl != GetSelectedControl()) {
            DeactivateIfFocused();
        }
        if (alive && OpensContextPopup(true)) {
            ShowContextPopup();
        }
        return;
    case gui::mbMiddle:
        return;
    case gui::mbLeft:
        if (IsCustomizing()) {
            BeginCustomizingDrag(point, GetDesignSelectedControl() == designSelected);
        } else {
            ActivateItemControl(itemControl);
        }
        return;
    }
}

void TCustomuxBarControl::LinkMouseDown(TuxBarItemLink* link, win::POINT point, gui::TShiftState shift,
                                        gui::TMouseButton button)
{
    if (TuxBarItemControl* control = uxBarItemControlOfLink(link)) {
        control->MouseDown(button, shift, point.x, point.y);
    }
}

void TCustomuxBarControl::LinkMouseUp(TuxBarItemLink* link, win::POINT point, gui::TShiftState shift,
                                      gui::TMouseButton button)
{
    if (TuxBarItemControl* control = uxBarItemControlOfLink(link)) {
        control->MouseUp(button, shift, point.x, point.y);
    }
}

void TCustomuxBarControl::ActivateItemControl(TuxBarItemControl* itemControl)
{
    if (!itemControl || !itemControl->IsEnabled() || !itemControl->IsInteractive()) {
        return;
    }
    SetSelectedControl(itemControl);
    GetBarManager()->CancelHint();
    // The selection is read back and not assumed, because SetSelectedControl can return without
    // selecting and its handlers can change the selection.
    TuxBarItemControl* selected = GetSelectedControl();
    if (!selected) {
        return;
    }
    // The flag goes in before Press, so that the press already finds the control marked as pressed
    // by the mouse.
    if (auto* buttonLike = dynamic_cast<TuxBarButtonLikeControl*>(selected)) {
        buttonLike->SetPressedByMouse(true);
    }
    if (selected->HasWindow()) {
        BringSelectedControlIntoView();
    }
    controls::TclObjectLinkHolder alive(selected);
    selected->Press(true, 0);
    // Press may open a menu, close this bar or remake its controls. The flag is taken back only
    // when the pressed control still lives and still belongs to this bar, and only from a
    // TuxBarButtonControl; other button-like controls keep it past the press.
    if (alive && HasItemControl(selected)) {
        if (auto* button = dynamic_cast<TuxBarButtonControl*>(GetSelectedControl())) {
            button->SetPressedByMouse(false);
        }
    }
}

void TCustomuxBarControl::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    const win::POINT point{x, y};
    HandleMouseUp(button, shift, point, GetItemControlAtPos(point), ContainsPoint(point));
}

void TCustomuxBarControl::HandleMouseUp(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                                        TuxBarItemControl* itemControl, bool)
{
    controls::TclObjectLinkHolder alive(this);
    if (!IsInputBlocked(false)) {
        LinkMouseUp(uxBarLinkOfItemControl(itemControl), point, shift, button);
    }
    if (alive && button == gui::mbRight && OpensContextPopup(false)) {
        ShowContextPopup();
    }
}

void TCustomuxBarControl::HandleLeftButtonUp(win::TMessage& message)
{
    // One release is swallowed whole: the base class does not see it and no click comes of it. The
    // flag is dropped at the same time, so the next release works as usual.
    if (ignoreMouseClick_) {
        ignoreMouseClick_ = false;
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    TCustomControl::WndProc(message);
    if (!alive) {
        return;
    }
    // The drag was armed but the pointer never left the drag rectangle. Releasing the capture
    // makes HandleCaptureChanged forget the dragged item and link, and the release does not count
    // as a click.
    if (dragDown_) {
        win::ReleaseCapture();
        return;
    }
    // Read before the release of the capture, because HandleCaptureChanged sets clickedControl_ to
    // null.
    const bool hadCapture = clickedControl_ != nullptr;
    if (hadCapture) {
        win::ReleaseCapture();
    }
    const win::POINT point = PointOf(message.LParam);
    if (alive && ContainsPoint(point) && active_ && !IsCustomizing()) {
        TuxBarItemControl* control = GetItemControlAtPos(point);
        TuxBarItemControl* selected = GetSelectedControl();
        // A click needs the release over the control that is still selected: pressed on one button
        // and released on another, neither is clicked. A control with its own window gets the
        // mouse message first, then the click.
        if (control && control == selected && control->IsInteractive() && control->IsEnabled()) {
            if (auto* windowed = dynamic_cast<TuxBarWinControl*>(control); windowed && windowed->HasWindow()) {
                windowed->ForwardMouseMessage(message);
            }
            // The click can run anything, including the end of this bar, so alive is asked again
            // before the close below.
            control->Click(true);
        } else if (control && control != selected && !control->IsEnabled() && GetItemPaintKind() != ipkMenu
                   && !(dynamic_cast<TuxBarButtonControl*>(selected) && selected->IsDroppedDown())) {
            CloseControl();
        }
    }
    // A press that held the capture closes the bar on release wherever the pointer is, but only
    // after the click above has been delivered.
    if (hadCapture && alive) {
        CloseControl();
    }
}

// Losing the capture ends a press for whatever reason. An armed drag is disarmed and its item and
// link taken back from the manager. A drag that has begun keeps them, because StartsArmedDrag
// clears dragDown_ before it lets go of the capture.
void TCustomuxBarControl::HandleCaptureChanged(win::TMessage& message)
{
    TCustomControl::WndProc(message);
    if (dragDown_) {
        TuxBarManager* manager = GetBarManager();
        manager->SetDraggedItem(nullptr);
        manager->SetDraggedItemLink(nullptr);
        dragDown_ = false;
    }
    clickedControl_ = nullptr;
}

// Asked on both the press and the release of the right button, so that the popup opens on one of
// them. A normal bar answers on the press; one with bckContextPopupOnRelease waits for the
// release, unless it is being customised, when the press opens it. An internal popup without that
// flag opens none outside customising.
bool TCustomuxBarControl::OpensContextPopup(bool onDown)
{
    const bool onRelease = ControlKind() & bckContextPopupOnRelease;
    if (onDown) {
        return (!onRelease && !IsInternalPopup()) || IsCustomizing();
    }
    return onRelease && !GetBarManager()->IsCustomizing();
}

// Selection.

void TCustomuxBarControl::SetDropLink(TuxBarItemLink* link)
{
    dropLink_ = link && link->Collection() == itemLinks_ ? link : nullptr;
}

void TCustomuxBarControl::SetSelectedControl(TuxBarItemControl* itemControl)
{
    // The drop link lasts only while its own control is being selected. This comes before the
    // early return below, so it is cleared even when the selection itself does not change.
    if (!itemControl || itemControl->ItemLink() != dropLink_) {
        dropLink_ = nullptr;
    }
    if (!HandleAllocated() || IsDestroying() || itemControl == GetSelectedControl()) {
        return;
    }
    TuxBarItemControl* selected = GetSelectedControl();
    if (selected && selected->Active()) {
        controls::TclObjectLinkHolder alive(this);
        // The old control is deactivated at once here, with true, whereas SelectByMouse passes
        // false and lets an open menu wait for its delay. Its handlers may free the bar.
        selected->Deactivate(true);
        if (!alive) {
            return;
        }
    }
    if (auto* subItem = dynamic_cast<TuxBarSubItemControl*>(selected)) {
        // A sub-item that was still waiting for its delay must forget it, or its menu would open
        // after the selection had moved on.
        subItem->StopDelayTimers();
        subItem->SetDropDownRequested(false);
    }
    if (itemControl) {
        itemControl->SetSelectedByMouse(false);
    }
    controls::TclObjectLinkHolder alive(this);
    DoSetSelectedControl(itemControl);
    if (!alive) {
        return;
    }
    KeyboardSelectionMade();
    OpenUnderDrag(itemControl);
}

// A drag loop of its own consumes the mouse moves that open menus, and selects the links it passes over
// instead: a sub-item so selected opens its menu after the delay a hovering pointer waits, when the
// dragged item may go into it.
void TCustomuxBarControl::OpenUnderDrag(TuxBarItemControl* itemControl)
{
    auto* subItem = dynamic_cast<TuxBarSubItemControl*>(itemControl);
    TuxBarManager* manager = GetBarManager();
    // The cast gives null for a null control as well, so clearing the selection ends here. The
    // last test keeps closed a menu that would not take the dragged item.
    if (!subItem || !manager->IsCustomizingOrDesigning() || !manager->IsDragging() || subItem->IsDroppedDown()
        || !subItem->AcceptsDraggedItem()) {
        return;
    }
    subItem->SetDropDownRequested(true);
    subItem->StartDelayTimer(true);
}

void TCustomuxBarControl::SelectByMouse(TuxBarItemControl* itemControl)
{
    if (!HandleAllocated() || IsDestroying() || itemControl == GetSelectedControl()) {
        return;
    }
    TuxBarItemControl* selected = GetSelectedControl();
    // An edit in progress keeps the selection against the mouse; only SetSelectedControl can take
    // it away.
    if (IsEditingWindowedControl(selected)) {
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    // The mouse passing on neither opens nor closes a drop-down at once: in a menu each waits for the
    // delay, so that the mouse may cross other entries on its way.
    if (selected && selected->Active()) {
        selected->Deactivate(false);
        if (!alive) {
            return;
        }
    }
    if (itemControl) {
        itemControl->SetSelectedByMouse(true);
    }
    DoSetSelectedControl(itemControl);
    if (!alive) {
        return;
    }
    // The selection is read again because the handlers called while it changed may have chosen
    // another control or none.
    selected = GetSelectedControl();
    if (!selected) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    auto* subItem = dynamic_cast<TuxBarSubItemControl*>(selected);
    // During a drag, a sub-item that cannot take the dragged item stays selected but is not
    // activated. One that can is asked to drop down and then goes through the same delayed
    // activation as under a plain hover.
    if (subItem && manager->IsCustomizing() && manager->IsDragging()) {
        if (!subItem->AcceptsDraggedItem()) {
            return;
        }
        subItem->SetDropDownRequested(true);
    }
    selected->Activate(false);
}

// The common part of selection by keyboard and by mouse: it stores the link, tells the manager,
// repaints both controls and renews the hint. Deactivating the old control is left to the callers,
// since they differ in how quickly it should happen.
void TCustomuxBarControl::DoSetSelectedControl(TuxBarItemControl* itemControl)
{
    TuxBarItemControl* old = GetSelectedControl();
    if (itemControl == old) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    if (itemControl && uxBarToolbarServices()) {
        uxBarToolbarServices()->SelectionMoved(this);
    }
    selectedLink_ = uxBarLinkOfItemControl(itemControl);
    if (ControlKind() & bckKeyboardNavigated) {
        downed_ = false;
    }
    // While this bar is customised the manager selects the control as a design choice, which can
    // free the bar. At run time it only notes the selected control. If the manager customises but
    // this bar does not, it is told nothing.
    if (IsCustomizing()) {
        controls::TclObjectLinkHolder alive(this);
        manager->SelectItemControl(itemControl);
        if (!alive) {
            return;
        }
    } else if (!manager->IsCustomizingOrDesigning()) {
        manager->SetSelectedItemControl(itemControl);
    }
    if (old) {
        InvalidateItemControl(old);
    }
    if (itemControl) {
        InvalidateItemControl(itemControl);
    } else {
        win::SetCursor(gui::Screen()->Cursors(gui::crDefault));
    }
    // When the selection is cleared on a bar that is not a menu and whose mark state is not 0, the
    // hint is left as it is, so this call does not replace what the mark has asked for.
    if (itemControl || GetItemPaintKind() == ipkMenu || GetMarkState() == 0) {
        manager->RequestHint(true, "", itemControl);
    }
    std::string hint;
    if (itemControl && (itemControl->IsEnabled() || manager->ShowHintForDisabledItems())) {
        hint = gui::GetLongHint(itemControl->GetHint());
    }
    SetHint(hint);
    // When the topmost parent is a popup menu with a message loop of its own, the text is given to
    // the application directly as well as being stored on the bar.
    if (auto* menu = dynamic_cast<TuxBarSubMenuControl*>(uxBarTopParentBar(this))) {
        TuxBarCustomPopupMenu* popupMenu = menu->OwnerPopupMenu();
        if (popupMenu && popupMenu->UsesOwnMessageLoop() && gui::Application()) {
            gui::Application()->SetHint(hint);
        }
    }
}

// Menu mode.

void TCustomuxBarControl::SetActiveState(bool value)
{
    GetBarManager()->CancelHint();
    if (value == active_ || !CanActivate()) {
        // A request that changes nothing, or that the bar cannot follow, ends here, with the hint
        // already cancelled. The exception is false while customising: it goes on even for an
        // inactive bar, because SetActive then still has to drop selectedLink_.
        if (!(value == false && IsCustomizing())) {
            return;
        }
    }
    SetActive(value);
}

void TCustomuxBarControl::SetActive(bool value)
{
    if (value) {
        active_ = true;
        // Only the first bar of a chain decides this; menus opened from it find an active bar and
        // keep its choice. The test must therefore come before this bar becomes the active one.
        if (!uxBarActiveBarControl()) {
            uxBarSetMenusFullyShown(IsCustomizing());
        }
        // The active bars form a stack through this field. If toolbar A is active and menu B
        // opens, B remembers A, and closing B makes A active again. Read after the next line, it
        // would hold the bar itself.
        previousActiveControl_ = uxBarActiveBarControl();
        uxBarSetActiveBarControl(this);
        if (!IsCustomizing() && itemLinks_) {
            itemLinks_->UpdateItemActions();
        }
        return;
    }
    active_ = false;
    // While customising the link is simply dropped, without the deactivation and the manager's
    // design selection that SetSelectedControl would bring.
    if (IsCustomizing()) {
        selectedLink_ = nullptr;
    } else {
        SetSelectedControl(nullptr);
    }
    // Only the head of the chain hands the role back; a bar further up that goes inactive leaves
    // the head alone. The remembered bar may have been freed or closed meanwhile, so it is first
    // checked for existence and then for being active, and otherwise the chain ends.
    if (uxBarActiveBarControl() == this) {
        TCustomuxBarControl* previous = previousActiveControl_;
        uxBarSetActiveBarControl(uxBarControlExists(previous) && previous->Active() ? previous : nullptr);
    }
}

void TCustomuxBarControl::SelectItemControl(TuxBarItemControl* itemControl)
{
    controls::TclObjectLinkHolder alive(this);
    SetSelectedControl(itemControl);
    if (alive) {
        SetActiveState(true);
    }
}

void TCustomuxBarControl::ClearSelection()
{
    controls::TclObjectLinkHolder alive(this);
    // The selection is cleared here and not left to SetActive, because SetActiveState does nothing
    // for a bar that is already inactive.
    SetSelectedControl(nullptr);
    if (alive) {
        SetActiveState(false);
    }
}

bool TCustomuxBarControl::IsFocusedBar() const { return GetBarManager()->FocusedBarControl() == this; }

void TCustomuxBarControl::DeactivateIfFocused()
{
    if (IsFocusedBar()) {
        ClearSelection();
    }
}

void TCustomuxBarControl::ActivateWithItemControl(TuxBarItemControl* itemControl)
{
    if (TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr) {
        bar->SelectItemControl(itemControl);
    }
}

// Closing.

void TCustomuxBarControl::DoClose()
{
    // Escape closes this level only; the next close of a control that stays goes up the chain again.
    const bool byEscape = closedByEscape_;
    closedByEscape_ = false;
    controls::TclObjectLinkHolder alive(this);
    SetActiveState(false);
    // An ordinary close is handed on to the parent bar: with a submenu on a menu on a toolbar,
    // closing the submenu asks the menu to close too. SetActiveState may have freed this bar, so
    // alive has to be asked before the parent is read.
    if (alive && parentBarControl_ && !byEscape) {
        parentBarControl_->CloseControl();
    }
}

// Keyboard.

TuxBarItemLink* TCustomuxBarControl::FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink)
{
    return itemLinks_ ? itemLinks_->FindAcceleratedLink(key, shift, startLink) : nullptr;
}

// Searches a second time from the first hit. If two enabled links share the key, the second search
// finds the other one and notUnique is true; with a single match it comes back to the same link
// and notUnique is false. It is also false when nothing is found.
TuxBarItemLink* TCustomuxBarControl::FindSelectableLink(char key, gui::TShiftState shift, bool& notUnique,
                                                        TuxBarItemLink* startLink)
{
    TuxBarItemLink* found = NextEnabledAccelerated(key, shift, startLink);
    TuxBarItemLink* again = found ? NextEnabledAccelerated(key, shift, found) : nullptr;
    notUnique = again && again != found;
    return found;
}

TuxBarItemLink* TCustomuxBarControl::NextEnabledAccelerated(char key, gui::TShiftState shift, TuxBarItemLink* startLink)
{
    // The search wraps round: once it meets its first match again every match was disabled.
    TuxBarItemLink* first = FindAcceleratedLink(key, shift, startLink);
    for (TuxBarItemLink* link = first; link;) {
        if (link->Item() && link->Item()->GetEnabled()) {
            return link;
        }
        link = FindAcceleratedLink(key, shift, link);
        if (link == first) {
            return nullptr;
        }
    }
    return nullptr;
}

// A unique match is selected and then triggered by sending Return to the window, so it takes the
// same way as Enter from the keyboard, and the work is done before the call returns. A match that
// is not unique is only selected, so that the same key can be pressed again to reach the next.
void TCustomuxBarControl::ClickItemControl(TuxBarItemControl* itemControl, bool notUnique)
{
    if (!itemControl) {
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    SetSelectedControl(itemControl);
    if (alive && !notUnique && HandleAllocated()) {
        win::SendMessage(Handle(), win::WM_KEYDOWN, win::VK_RETURN, 0);
    }
}

bool TCustomuxBarControl::ForwardKeyToSelectedControl(win::WORD& key)
{
    TuxBarItemControl* selected = GetSelectedControl();
    if (!selected || !selected->IsEnabled() || !selected->WantsKey(key)) {
        return false;
    }
    selected->KeyDown(key, 0);
    return true;
}

// Turns the arrows of a vertical bar into those of a horizontal one, so that moving along the bar
// needs one set of rules. It swaps Left with Up and Right with Down, so applying it twice gives
// the first key back.
win::WORD TCustomuxBarControl::ArrowForLayout(win::WORD key)
{
    if (!IsVerticalLayout()) {
        return key;
    }
    switch (key) {
    case win::VK_LEFT: return win::VK_UP;
    case win::VK_UP: return win::VK_LEFT;
    case win::VK_RIGHT: return win::VK_DOWN;
    case win::VK_DOWN: return win::VK_RIGHT;
    default: return key;
    }
}

void TCustomuxBarControl::HandleKeyDown(win::TMessage& message)
{
    controls::TclObjectLinkHolder alive(this);
    TCustomControl::WndProc(message);
    if (!alive || !uxBarActiveBarControl() || !itemLinks_) {
        return;
    }
    win::WORD key = ArrowForLayout(win::WORD(message.WParam));
    // The turned key is written back to the message, so the caller also sees the layout's
    // direction after this method.
    message.WParam = key;
    if (GetItemPaintKind() == ipkMenu) {
        if (key == win::VK_LEFT || key == win::VK_RIGHT) {
            return;
        }
        // In a menu Up and Down are turned into Left and Right to share the cases below: Down
        // becomes Right and moves to the next link. The real Left and Right have already returned
        // above, so they move nothing within the menu.
        key = key == win::VK_UP ? win::WORD(win::VK_LEFT) : key == win::VK_DOWN ? win::WORD(win::VK_RIGHT) : key;
    }
    const gui::TShiftState shift = gui::KeyDataToShiftState(message.LParam);
    TuxBarItemLink* selected = selectedLink_;
    TuxBarItemLink* target = nullptr;
    switch (key) {
    case win::VK_TAB:
        if (gui::Has(shift, gui::ssCtrl)) {
            FocusNextBar(!gui::Has(shift, gui::ssShift));
            return;
        }
        target = gui::Has(shift, gui::ssShift) ? PreviousOrFirst(itemLinks_, selected) : NextOrFirst(itemLinks_, selected);
        if (target && target->Control()) {
            SetSelectedControl(target->Control());
            // The control is asked for again after the selection, since selecting may have freed
            // the bar or remade the link's control. One with its own window is also clicked, so
            // tabbing goes straight into it.
            if (alive && target->Control() && target->Control()->HasWindow()) {
                target->Control()->ControlClick(false, 0);
            }
        }
        return;
    case win::VK_END:
        target = itemLinks_->LastSelectableLink();
        break;
    case win::VK_HOME:
        target = itemLinks_->FirstSelectableLink();
        break;
    case win::VK_UP:
    case win::VK_DOWN:
        // A vertical bar moves along itself with the turned arrows as well.
        if (!IsVerticalLayout()) {
            return;
        }
        target = key == win::VK_UP ? PreviousOrFirst(itemLinks_, selected) : NextOrFirst(itemLinks_, selected);
        break;
    case win::VK_LEFT:
        target = PreviousOrFirst(itemLinks_, selected);
        break;
    case win::VK_RIGHT:
        target = NextOrFirst(itemLinks_, selected);
        break;
    case win::VK_F10:
        if (!GetBarManager()->UseF10ForMenu()) {
            return;
        }
        [[fallthrough]];
    case win::VK_MENU:
        // The key is zeroed before the bar closes, so that whoever handles the message afterwards
        // does not take the same key for a fresh menu command.
        message.WParam = 0;
        CloseControl();
        return;
    default: {
        const char character = char(win::MapVirtualKey(key, win::MAPVK_VK_TO_CHAR));
        // Only digits and capital letters can be accelerators here, and the key maps to a capital
        // whether or not Shift is held. The cast to unsigned char is needed because isdigit is
        // undefined for negative values.
        if (!std::isdigit(static_cast<unsigned char>(character)) && !(character >= 'A' && character <= 'Z')) {
            return;
        }
        bool notUnique = false;
        // Starting from the selected link lets a repeated press of the same key move on to the
        // next match.
        TuxBarItemLink* found = FindSelectableLink(character, shift, notUnique, selected);
        if (found) {
            ClickItemControl(found->Control(), notUnique);
        }
        return;
    }
    }
    if (TuxBarItemControl* control = uxBarItemControlOfLink(target)) {
        SetSelectedControl(control);
    }
}

void TCustomuxBarControl::FocusNextBar(bool forward)
{
    auto* top = uxBarTopParentToolbar(this);
    TuxBar* start = top ? top->Bar() : nullptr;
    if (!start) {
        return;
    }
    TuxBarManager* manager = top->GetBarManager();
    TuxBars* bars = manager->Bars();
    if (!bars) {
        return;
    }
    int index = -1;
    for (int i = 0; i < bars->Count(); ++i) {
        if (bars->GetBarAt(i) == start) {
            index = i;
        }
    }
    // A bar its manager does not list cannot be come back to: no search.
    if (index < 0) {
        return;
    }
    // Walks bar by bar and, past either end, on to the next manager of the form, until a bar with
    // a selectable link turns up or the walk is back at its start. NextManagerOfForm has to lead
    // round to the first manager again, as meeting the start is what ends a fruitless search.
    for (;;) {
        index += forward ? 1 : -1;
        if (index < 0 || index >= bars->Count()) {
            manager = uxBarManagerList()->NextManagerOfForm(manager, forward);
            bars = manager->Bars();
            if (!bars) {
                return;
            }
            index = forward ? 0 : bars->Count() - 1;
            // A manager without bars is passed over. Going forward the index is 0 with a count of
            // 0; the next round makes it 1, which is still out of range, so the following manager
            // is fetched.
            if (index < 0 || index >= bars->Count()) {
                continue;
            }
        }
        TuxBar* bar = bars->GetBarAt(index);
        if (bar == start) {
            return;
        }
        TCustomuxBarControl* control = bar ? bar->Control() : nullptr;
        TuxBarItemLink* first = control && control->ItemLinks() ? control->ItemLinks()->FirstSelectableLink() : nullptr;
        if (first && first->Control()) {
            // The holder guards the bar being gone to and not the one being left: deactivating the
            // old bar can run handlers that free the new one before it is selected.
            controls::TclObjectLinkHolder alive(control);
            top->DeactivateIfFocused();
            if (alive) {
                control->SelectItemControl(first->Control());
            }
            return;
        }
    }
}

// Customising.

int TCustomuxBarControl::SelectionOperationFor(gui::TMouseButton button, gui::TShiftState shift, bool itemSelected,
                                               bool selectionComplex) const
{
    if (button == gui::mbRight) {
        return itemSelected ? (selectionComplex ? 2 : 0) : 2;
    }
    // Ctrl takes away the effect of Shift: Shift with the left button gives 1 or 0 by whether the
    // item is selected, while Ctrl+Shift falls through to 2 like a plain click.
    if (button == gui::mbLeft && gui::Has(shift, gui::ssShift) && !gui::Has(shift, gui::ssCtrl)) {
        return itemSelected ? 1 : 0;
    }
    return 2;
}

void TCustomuxBarControl::CustomizingItemClick(TuxBarItemControl* itemControl, gui::TMouseButton button,
                                               gui::TShiftState shift)
{
    controls::TclObjectLinkHolder alive(this);
    TuxBarManager* manager = GetBarManager();
    classes::TPersistent* selectable = nullptr;
    if (itemControl) {
        SelectItemControl(itemControl);
        if (!alive) {
            return;
        }
        selectable = itemControl->ItemLink();
        TuxBarItemControl* selected = GetSelectedControl();
        if (button == gui::mbRight) {
            if (selected && selected->Active()) {
                selected->Deactivate(true);
            }
            // Selecting a control that is already selected returns early and does not reach the
            // manager, so the manager is told directly.
            if (itemControl == selected) {
                manager->SelectItemControl(itemControl);
            }
            if (alive) {
                SetSelectedControl(itemControl);
            }
        } else if (button == gui::mbLeft && viewInfo_->ItemControlViewInfoCount() > 0
                   && itemControl->CanDragInCustomizing()) {
            // A left press switches the control over: an open one is closed, a closed one opened
            // at once. That is how menus are opened for customising, where a press runs no
            // command.
            if (itemControl == selected) {
                if (itemControl->Active()) {
                    itemControl->Deactivate(true);
                } else {
                    itemControl->Activate(true);
                }
                manager->SelectItemControl(itemControl);
            }
            if (alive) {
                SelectByMouse(itemControl);
            }
        }
    } else {
        // A press beside the items picks the design object of the bar instead.
        selectable = GetDesignObject();
    }
    // The handlers above may have freed the bar and its links, so selectable is looked at only
    // while alive holds.
    IuxBarSelectableItem* item = alive ? uxBarSelectableItemOf(selectable) : nullptr;
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    if (item && design) {
        design->SelectSelectableItem(
            item, SelectionOperationFor(button, shift, item->IsSelected(), design->AnySelectedItemComplex(manager)));
    }
}

void TCustomuxBarControl::BeginCustomizingDrag(win::POINT point, bool)
{
    TuxBarItemControl* control = GetDesignSelectedControl();
    if (!control || !control->CanDragInCustomizing()) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    // This only arms the drag: StartsArmedDrag begins it when the pointer has moved far enough
    // from this point. The capture keeps the moves coming even outside the window, and losing it
    // before then undoes all that is set here.
    dragPoint_ = point;
    manager->SetDraggedItem(control->GetItem());
    manager->SetDraggedItemLink(control->ItemLink());
    dragDown_ = true;
    win::SetCapture(Handle());
}

void TCustomuxBarControl::ShowContextPopup() { ShowLinkCustomizingPopup(GetDesignSelectedControl()); }

void TCustomuxBarControl::ShowLinkCustomizingPopup(TuxBarItemControl* itemControl)
{
    IuxBarToolbarServices* services = uxBarToolbarServices();
    TuxBarItemLink* link = uxBarLinkOfItemControl(itemControl);
    // Without a link the popup is offered only when designing; at other times a right click beside
    // the items opens nothing.
    if (services && (link || GetBarManager()->IsDesigning())) {
        services->ShowLinkCustomizingPopup(this, link);
    }
}

// Hints.

void TCustomuxBarControl::UpdateHint(bool activate, const std::string& text, classes::TObject* owner)
{
    GetBarManager()->RequestHint(activate, text, owner);
}

std::unique_ptr<TuxBarCustomHintViewInfo> TCustomuxBarControl::CreateHintViewInfo(const std::string& text,
                                                                                 const std::string& shortCutText,
                                                                                 TuxBarScreenTip* screenTip)
{
    return GetPainter()->CreateHintViewInfo(GetBarManager(), text, shortCutText, screenTip);
}

win::POINT TCustomuxBarControl::CalcHintPosition(win::POINT cursorPos, win::SIZE hintSize)
{
    win::POINT pos{};
    GetPainter()->CalcHintPosition(cursorPos, hintSize, pos);
    return pos;
}

// What the thread hooks ask of the open menus.

namespace {

bool IsWindowedItemEditing(TuxBarItemControl* control)
{
    auto* windowed = dynamic_cast<TuxBarWinControl*>(control);
    return windowed && windowed->IsEditing();
}

// The item control under the mouse for a button release outside the chain.
TuxBarItemControl* ItemControlUnderMouse(const win::MOUSEHOOKSTRUCT& mouse)
{
    if (auto* bar = dynamic_cast<TCustomuxBarControl*>(gui::FindControl(mouse.hwnd))) {
        // A bar with no selection does not end the search; the active bar is then tried, provided
        // the mouse is captured.
        if (TuxBarItemControl* selected = bar->GetSelectedControl()) {
            return selected;
        }
    }
    TCustomuxBarControl* active = uxBarActiveBarControl();
    if (!win::GetCapture() || !active) {
        return nullptr;
    }
    TuxBarItemControl* selected = active->GetSelectedControl();
    // Under capture the window in the hook data is the one holding the capture, so the window at
    // the screen point is compared instead. Away from the active bar, its selected control counts
    // only if its menu is open.
    if (active->HandleAllocated() && uxBarWindowAtScreenPoint(mouse.pt) == active->Handle()) {
        return selected;
    }
    return selected && selected->IsDroppedDown() ? selected : nullptr;
}

// Whether a bar control of the open chain owns the window. A chain whose head shows no window takes
// every press, unless its manager customizes or designs.
bool WindowInActiveChain(win::HWND wnd)
{
    TCustomuxBarControl* active = uxBarActiveBarControl();
    if (active && !uxBarIsWindowShowing(active)) {
        TuxBarManager* manager = active->GetBarManager();
        return !manager || !manager->IsCustomizingOrDesigning();
    }
    return FindInActiveChain([wnd](TCustomuxBarControl* control) {
               return control->OwnsWindow(wnd) || control->AcceptsAsOwnWindow(wnd);
           }) != nullptr;
}

}  // namespace

// Null means the keys stay with the focused window. That is wanted while an edit item is being
// edited, which needs its own typing, and also when the active bar has no window, is disabled or
// is being customised.
TCustomuxBarControl* uxBarKeyboardTarget()
{
    TCustomuxBarControl* active = uxBarActiveBarControl();
    if (!active || !active->HandleAllocated() || !active->IsWindowReallyEnabled() || active->IsCustomizing()) {
        return nullptr;
    }
    return IsWindowedItemEditing(active->GetSelectedControl()) ? nullptr : active;
}

bool uxBarDropsMouseWheel(TCustomuxBarControl* active)
{
    return !IsWindowedItemEditing(active->GetSelectedControl()) && !active->TakesMouseWheel();
}

bool uxBarMouseInActiveChain(const win::MOUSEHOOKSTRUCT& mouse)
{
    return ItemControlUnderMouse(mouse) || WindowInActiveChain(mouse.hwnd);
}

bool uxBarCloseMenusOutside(win::HWND wnd)
{
    if (const IuxBarCustomizingWindow* customizing = uxBarCustomizingWindow();
        customizing && customizing->DragsCommandsFrom(wnd)) {
        return false;
    }
    bool consumed = false;
    // Closes the chain from its head until the pressed window belongs to what is left. A press on
    // a toolbar with its menu open closes nothing here, since the toolbar is a chain parent of the
    // menu; a press on a window outside them closes one level after another.
    while (TCustomuxBarControl* active = uxBarActiveBarControl()) {
        if (WindowInActiveChain(wnd)) {
            break;
        }
        active->CloseControl();
        // Closing a menu can destroy or hide the very window that was pressed, and then the press
        // has no target left. Once this has happened the answer stays true, whatever the later
        // rounds find.
        consumed = consumed || !win::IsWindow(wnd) || !win::IsWindowVisible(wnd);
        // A bar that stays active after its close would be met again for ever, so the loop stops
        // there.
        if (uxBarActiveBarControl() == active) {
            break;
        }
    }
    return consumed;
}

void uxBarRunAcceleratedLink(TuxBarItemLink* link, bool unique)
{
    TuxBarItemControl* control = link->Control();
    TCustomuxBarControl* bar = control ? control->ParentBarControl() : nullptr;
    if (!bar) {
        return;
    }
    const bool opensMenu = dynamic_cast<TuxBarSubItemControl*>(control) != nullptr;
    controls::TclObjectLinkHolder alive(bar);
    TCustomuxBarControl::ActivateWithItemControl(control);
    // A key that fits several links only selects this one. A unique one is carried out if the
    // control opens a menu or closes the menus on a click; others, such as a control to be typed
    // into, are just selected.
    if (!alive || !unique || (!control->ClosesMenusOnClick() && !opensMenu)) {
        return;
    }
    // Activating the bar may have remade its controls, so the control must still be one of the
    // bar's own before it is pressed.
    if (!bar->HasItemControl(control)) {
        return;
    }
    if (opensMenu) {
        // Set after the activation, because selecting a control clears downed_ on bars that are
        // navigated by keyboard, and before Press, so that the opening menu finds it set.
        bar->SetDowned(true);
        control->Press(false, 0);
    } else {
        bar->ClickItemControl(control, false);
    }
}

}  // namespace bars
