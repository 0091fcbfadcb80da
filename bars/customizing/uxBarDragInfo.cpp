/*
 * Runs one drag of a bar item, or of a link to it, from the press to the drop. Run brackets its
 * own message loop with StartDrag and EndDrag, so the capture, the drop mark and the holders are
 * given up however the loop ends. Each mouse move finds the bar and link under the cursor, derives
 * a drag state from them and brings the cursor and drop mark in line. Releasing the button acts on
 * that state: it copies, moves or removes a link, changes a group line or changes the item's
 * category. Objects that may be freed on the way are kept in holders.
 */
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarDragInfo.h"
#include "bars/customizing/uxBarPopupMenuEd.h"
#include "bars/model/uxBarUndoOnFailure.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarSubItemControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarToolbarControlServices.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Lines.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <array>
#include <cstdlib>
#include <string>

namespace bars {
namespace {

bool Contains(const win::RECT& rect, win::POINT point)
{
    // The right and bottom edges lie outside: a rectangle from 0 to 10 holds x 9 but not x 10, so
    // bars that touch do not both claim a point.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool IsSubItemControl(TuxBarItemControl* control) { return dynamic_cast<TuxBarSubItemControl*>(control) != nullptr; }

// The link after this one on the same row of its bar.
bool EndsRow(TuxBarItemLink* link, TuxBarItemLink* next, bool vertical)
{
    if (!next || next->Position() == ipBeginsNewRow) {
        return true;
    }
    const win::RECT a = link->ItemRect();
    const win::RECT b = next->ItemRect();
    // Links on one row share their top, and in a vertical bar their left. Tops of 0 and 22
    // therefore mean that the row has wrapped.
    return vertical ? a.left != b.left : a.top != b.top;
}

std::unique_ptr<IuxBarItemDrag> MakeItemDrag(TuxBarManager* manager)
{
    return std::make_unique<TuxBarDragInfo>(manager);
}

}  // namespace

TuxBarDragInfo::TuxBarDragInfo(TuxBarManager* manager) : manager_(manager) {}

TuxBarDragInfo::~TuxBarDragInfo() = default;

TuxBarItem* TuxBarDragInfo::DraggedItem() const { return static_cast<TuxBarItem*>(item_.Get()); }

TuxBarItemLink* TuxBarDragInfo::DraggedItemLink() const { return static_cast<TuxBarItemLink*>(link_.Get()); }

TCustomuxBarControl* TuxBarDragInfo::DragOverControl() const
{
    return static_cast<TCustomuxBarControl*>(dragOverControl_.Get());
}

TuxBarItemLink* TuxBarDragInfo::DragOverLink() const { return static_cast<TuxBarItemLink*>(dragOverLink_.Get()); }

TCustomuxBarControl* TuxBarDragInfo::DropMarkControl() const
{
    return static_cast<TCustomuxBarControl*>(markControl_.Get());
}

void TuxBarDragInfo::Run(TuxBarItem* item, TuxBarItemLink* link)
{
    // Only the manager's own items are placed: a popup's entry (made by the bars for themselves, kept out
    // of the item list) would leave a link on the user's bar that goes when the next popup opens and that
    // a stored layout cannot name. No item (one freed while a press armed its drag) has nothing to place:
    // the dropped link, given none, would free itself under the drop.
    if (!item || item->Index() < 0) {
        return;
    }
    // EndDrag runs as the bracket goes out of scope, so it follows every return from the loop.
    const UpdateBracket drag([&] { StartDrag(item, link); }, [this] { EndDrag(); });
    DragLoop();
}

// True means the handle is held here until EndDrag clears it. Outside a drag, or when a window is
// already held, the answer is false and nothing is kept.
bool TuxBarDragInfo::KeepSourceWindow(win::HWND window)
{
    if (!captureWindow_ || sourceWindow_) {
        return false;
    }
    sourceWindow_ = window;
    return true;
}

void TuxBarDragInfo::StartDrag(TuxBarItem* item, TuxBarItemLink* link)
{
    item_.Reset(item);
    link_.Reset(link);
    if (link) {
        // In the item's own coordinates, as AdjustBeginGroup later measures how far the mouse has
        // gone from here.
        pressPoint_ = link->ScreenToItem(uxBarCursorPos());
    }
    // Shown again by UpdateFeedback for states that have no drag cursor.
    defaultCursor_ = win::GetCursor();
    captureWindow_ = manager_->MessageBoxOwnerWindow();
    // With the capture, mouse messages come here wherever the cursor goes. DragLoop runs only
    // while this window holds it.
    win::SetCapture(captureWindow_);
    uxBarDispatchPendingMouse();
}

void TuxBarDragInfo::DragLoop()
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    // The flag is added and taken out by itself, so other design states set at the time survive
    // the drag.
    const UpdateBracket dragging(
        [design] {
            if (design) {
                design->SetDesignStates(design->DesignStates() | bdsDragging);
            }
        },
        [design] {
            if (design) {
                design->SetDesignStates(design->DesignStates() & ~bdsDragging);
            }
        });
    // A capture taken by another window ends the drag without a drop.
    while (captureWindow_ && win::GetCapture() == captureWindow_) {
        win::MSG msg{};
        const win::BOOL got = win::GetMessage(&msg, nullptr, 0, 0);
        // GetMessage gives -1 on an error, when the message is not to be used.
        if (got == -1) {
            return;
        }
        // This loop has taken WM_QUIT off the queue. It is posted again with its exit code, so
        // that the outer loop ends too.
        if (!got) {
            win::PostQuitMessage(int(msg.wParam));
            return;
        }
        switch (msg.message) {
        // Keys and mouse moves are used up here: continue goes on to the next message without
        // dispatching, so no control reacts to them during a drag.
        case win::WM_KEYDOWN:
            if (msg.wParam == win::VK_ESCAPE) {
                return;
            }
            // Ctrl takes effect at once, even with the mouse at rest, and its release below does
            // likewise.
            if (msg.wParam == win::VK_CONTROL && OverDropTarget()) {
                SetState(ddsCopy);
            }
            continue;
        case win::WM_KEYUP:
            if (msg.wParam == win::VK_CONTROL && OverDropTarget()) {
                SetState(ddsMove);
            }
            continue;
        case win::WM_MOUSEMOVE: MouseMove(); continue;
        case win::WM_LBUTTONUP: FinishDrop(); return;
        default: break;
        }
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
}

void TuxBarDragInfo::EndDrag()
{
    // A sub-item the drag rested on too briefly opens its menu no more.
    TuxBarButtonLikeControl::CancelOpenDelay();
    // A window that has taken the capture in the meantime keeps it.
    if (captureWindow_ && win::GetCapture() == captureWindow_) {
        win::ReleaseCapture();
    }
    // Null tells KeepSourceWindow that no drag runs.
    captureWindow_ = nullptr;
    // Brings back the first cursor and takes the mark off. The mark is erased through
    // markControl_, so the holders are reset only after this.
    SetState(ddsNone);
    HideDropMark();
    uxBarClearWindowHandle(sourceWindow_, true);
    if (TuxBarItemControl* control = uxBarItemControlOfLink(DraggedItemLink())) {
        control->Invalidate();
    }
    item_.Reset();
    link_.Reset();
    dragOverControl_.Reset();
    dragOverLink_.Reset();
    markControl_.Reset();
}

void TuxBarDragInfo::MouseMove()
{
    const win::POINT point = uxBarCursorPos();
    // Over the category list the move is dealt with there, and no bar is looked for.
    if (OverCategoryList(point)) {
        return;
    }
    if (state_ == ddsNone) {
        // Moved, the drag runs: what the move selects below sees it running (a sub-item opens its menu only
        // under a drag). The state itself is decided at the end of the move.
        state_ = ddsNoDrop;
        updatePending_ = true;
    }
    bool allow = true;
    {
        // The feedback follows once, for all this step changed.
        UpdateBracket lock([&] { ++lockCount_; }, [&] { --lockCount_; });
        // While the lock is held UpdateFeedback only notes that it is due, so the cursor and mark
        // do not follow half-finished changes.
        ActivateSubMenuEditorAt(point);
        FindDragOver(point);
        if (TCustomuxBarControl* control = DragOverControl()) {
            allow = control->AllowsDrop(control->ScreenToClient(point));
        }
    }
    // The first match wins. A bar that refuses the item gives no drop even with Ctrl held, Ctrl
    // gives a copy even over the dragged link itself, and a move becomes the group gesture only
    // over that link or where it would change nothing.
    TuxBarDragState state = ddsMove;
    TuxBarItemLink* over = DragOverLink();
    if (!allow || !OverDropTarget()) {
        state = ddsNoDrop;
    } else if (Copying()) {
        state = ddsCopy;
    } else if (over && over->Control() && DraggedItemLink()
               && (over == DraggedItemLink() || DropLeavesLinkInPlace())) {
        state = ddsBeginGroup;
    }
    if (state != state_) {
        state_ = state;
        updatePending_ = true;
    }
    // Also set by FindDragOver when the state stays the same, so the mark follows the cursor from
    // one link to the next.
    if (updatePending_) {
        UpdateFeedback();
    }
}

// True when the cursor is over the list, and the caller then stops. This applies only to an item
// dragged without a link while the manager is designing, as only such a drag changes the category.
bool TuxBarDragInfo::OverCategoryList(win::POINT screenPoint)
{
    TuxBarCustomizingForm* form = uxBarActiveCustomizingForm();
    TuxBarItem* item = DraggedItem();
    if (!form || !item || DraggedItemLink() || !manager_->IsDesigning()) {
        return false;
    }
    gui::TListBox* list = form->lbCategories;
    // An item whose category lies beyond the list's entries has no entry of its own, which -1
    // stands for.
    const int own = item->Category() < list->Items()->Count() ? item->Category() : -1;
    if (!list->HandleAllocated() || uxBarWindowAtScreenPoint(screenPoint) != list->Handle()) {
        // Off the list, the entry shown goes back to the item's own category.
        form->ShowCategoryEntry(own);
        return false;
    }
    // The list is no bar: what the drag was over before is no target now, for a drop or for Ctrl.
    HideDropMark();
    dragOverControl_.Reset();
    dragOverLink_.Reset();
    const int index = list->ItemAtPos(list->ScreenToClient(screenPoint), true);
    form->ShowCategoryEntry(index >= 0 ? index : own);
    // Below the last entry there is no category to drop on, although the cursor is still over the
    // list.
    if (TuxBarDragState state = index >= 0 ? ddsCategory : ddsNoDrop; state != state_) {
        SetState(state);
    }
    return true;
}

void TuxBarDragInfo::ActivateSubMenuEditorAt(win::POINT screenPoint)
{
    TuxBarSubMenuEditor* editor = uxBarActiveSubMenuEditor();
    if (editor && editor->HandleAllocated() && uxBarWindowAtScreenPoint(screenPoint) == editor->Handle()) {
        editor->Perform(gui::CM_ACTIVATE, 0, 0);
    }
}

// Finds the bar, the link and the part of the link under the cursor. It sets updatePending_ only
// for what differs from the last move, so a move within the same part redraws nothing.
void TuxBarDragInfo::FindDragOver(win::POINT screenPoint)
{
    TCustomuxBarControl* candidate = nullptr;
    if (gui::TWinControl* window = uxBarFindGuiControl(uxBarWindowAtScreenPoint(screenPoint))) {
        candidate = dynamic_cast<TCustomuxBarControl*>(window);
        // Links are dropped only on bars of the drag's own manager.
        if (candidate && candidate->GetBarManager() != manager_) {
            candidate = nullptr;
        }
    }
    // When the window under the cursor is no bar of this manager, its showing toolbars are tried
    // by rectangle, and the first in the list that holds the point is taken. A toolbar covered by
    // another window is found this way too.
    for (int i = 0; !candidate && i < manager_->Bars()->Count(); ++i) {
        TuxBarControl* control = manager_->Bars()->GetBarAt(i)->GetBarControl();
        win::RECT rect{};
        if (uxBarIsWindowShowing(control) && win::GetWindowRect(control->Handle(), &rect)
            && Contains(rect, screenPoint)) {
            candidate = control;
        }
    }
    if (candidate && !candidate->AllowsCustomizing()) {
        candidate = nullptr;
    }
    if (candidate != DragOverControl()) {
        dragOverControl_.Reset(candidate);
        updatePending_ = true;
    }
    TuxBarItemLink* link = nullptr;
    // Without a bar these stay false, so leaving one also clears the zones remembered from it.
    bool vertical = false;
    bool firstPart = false;
    bool groupZone = false;
    if (candidate) {
        candidate->FindLinkAtPoint(candidate->ScreenToClient(screenPoint), link, vertical, firstPart, groupZone);
    }
    // The link may be the same with the cursor now on its other half, and then the mark has to
    // change ends.
    if (vertical != overVertical_ || firstPart != overFirstPart_ || groupZone != overGroupZone_) {
        overVertical_ = vertical;
        overFirstPart_ = firstPart;
        overGroupZone_ = groupZone;
        updatePending_ = true;
    }
    if (link != DragOverLink()) {
        SetDragOverLink(link, candidate);
    }
}

void TuxBarDragInfo::SetDragOverLink(TuxBarItemLink* link, TCustomuxBarControl* control)
{
    dragOverLink_.Reset(link);
    updatePending_ = true;
    if (!link || !control) {
        return;
    }
    // The mark is erased by inverting it again, so it has to go before the selection below
    // repaints the bar. Afterwards the second inversion would draw it instead.
    HideDropMark();
    TuxBarItemControl* itemControl = link->Control();
    if (IsSubItemControl(itemControl) || IsSubItemControl(control->GetSelectedControl())) {
        // The bar's selection of a sub-item opens its menu after the hover delay, when the dragged item may
        // go into it; the menu stays open while the drag is over it or its title.
        control->SelectItemControl(itemControl);
    } else {
        manager_->SelectItemControl(itemControl);
        control->SetDropLink(link);
    }
    // Selecting cancels the mouse mode of the active form, which is the capture window while customising:
    // a capture lost to the drag's own selection is no end of the drag.
    if (captureWindow_ && win::GetCapture() != captureWindow_ && win::IsWindow(captureWindow_)) {
        win::SetCapture(captureWindow_);
    }
    // Painted now, before a new mark is inverted onto the bar. A repaint coming later would wipe
    // the mark, and the next attempt to erase it would leave a stray one.
    if (control->HandleAllocated()) {
        win::UpdateWindow(control->Handle());
    }
}

bool TuxBarDragInfo::OverDropTarget() const
{
    TCustomuxBarControl* control = DragOverControl();
    TuxBarItemLinks* links = control ? control->ItemLinks() : nullptr;
    TuxBarItemLink* over = DragOverLink();
    // On a bar that shows links the cursor must be on one that has a control; its blank space is
    // no target. A bar that shows none takes the drop anywhere.
    const bool target = (over && over->Control()) || (control && (!links || links->ShownLinkCount() == 0));
    return target && TakesDraggedItem(links);
}

bool TuxBarDragInfo::TakesDraggedItem(TuxBarItemLinks* links) const
{
    std::string refusal;
    TuxBarItem* item = DraggedItem();
    // The refusal text is not used. Missing links or a missing item raise no objection here.
    return !links || !item || links->CanContainItem(item, refusal);
}

bool TuxBarDragInfo::Copying() const
{
    // The high bit tells that the key is down at this moment. An item dragged without a link
    // counts as a copy, there being no link to move.
    return (win::GetAsyncKeyState(win::VK_CONTROL) & 0x8000) || !DraggedItemLink();
}

// Tells whether a move would put the dragged link back where it is. MouseMove then offers the
// group gesture, and UpdateFeedback shows no mark.
bool TuxBarDragInfo::DropLeavesLinkInPlace() const
{
    if (!OverDropTarget()) {
        return true;
    }
    TuxBarItemLink* dragged = DraggedItemLink();
    TuxBarItemLink* over = DragOverLink();
    if (!dragged) {
        return false;
    }
    if (over == dragged) {
        // Over itself, the link changes place only at the far side of its group line, where it
        // would join the group before.
        return !(overGroupZone_ && overFirstPart_);
    }
    TuxBarItemLinks* links = dragged->Collection();
    const int shown = dragged->ShownIndex();
    if (!links || shown < 0) {
        return false;
    }
    // Behind the link before it: dragged from index 3 and dropped on the second half of index 2,
    // it goes in at 3 again. If the dragged link begins a group, the drop would take it across the
    // line, which is a real move.
    if (shown > 0 && links->PrevSelectableLink(dragged, true) == over && !dragged->BeginGroup() && !overGroupZone_
        && !overFirstPart_) {
        return true;
    }
    // The last link shown has no following link to be dropped in front of.
    if (shown == links->ShownLinkCount() - 1) {
        return false;
    }
    // In front of the link after it: from index 3 it goes in at 4, and is back at 3 once the old
    // link is gone. If that next link begins a group, this holds only on the near side of the
    // line; beyond it the dragged link would change groups.
    return links->NextSelectableLink(dragged, true) == over && overFirstPart_
           && (overGroupZone_ || (over && !over->BeginGroup()));
}

// Brings the feedback up to date even when the state is the same, unless the lock puts it off.
void TuxBarDragInfo::SetState(TuxBarDragState state)
{
    state_ = state;
    updatePending_ = true;
    UpdateFeedback();
}

void TuxBarDragInfo::UpdateFeedback()
{
    if (lockCount_ > 0) {
        updatePending_ = true;
        return;
    }
    switch (state_) {
    case ddsNoDrop:
        HideDropMark();
        // With the link forgotten, the next move over it counts as a change and selects it anew.
        dragOverLink_.Reset();
        break;
    case ddsCopy:
        // Erased first, because ShowDropMark overwrites the control and rectangle by which the old
        // mark can be found.
        HideDropMark();
        ShowDropMark();
        break;
    case ddsMove:
        HideDropMark();
        if (!DropLeavesLinkInPlace()) {
            ShowDropMark();
        }
        break;
    case ddsCategory: break;
    default: HideDropMark(); break;
    }
    // Kept for states without a case below, such as ddsNone, and when there is no screen object.
    win::HCURSOR cursor = defaultCursor_;
    if (gui::Screen()) {
        switch (state_) {
        case ddsNoDrop: cursor = gui::Screen()->Cursors(cruxBarDragNoDrop); break;
        case ddsCopy: cursor = gui::Screen()->Cursors(cruxBarDragCopy); break;
        case ddsBeginGroup:
        case ddsCategory:
        case ddsMove: cursor = gui::Screen()->Cursors(cruxBarDrag); break;
        default: break;
        }
    }
    win::SetCursor(cursor);
    updatePending_ = false;
}

void TuxBarDragInfo::ShowDropMark()
{
    TCustomuxBarControl* control = DragOverControl();
    if (!control) {
        return;
    }
    // The control, rectangle and flags are stored so that HideDropMark can draw exactly the same
    // shape again after the cursor has moved on.
    markControl_.Reset(control);
    markVertical_ = overVertical_;
    TuxBarItemLink* over = DragOverLink();
    // A bar without a link under the cursor gets the mark at the start of its client area.
    if (!over) {
        markFirstPart_ = true;
        markRect_ = control->ClientRect();
    } else {
        markFirstPart_ = overFirstPart_;
        TuxBarItemLink* at = over;
        TuxBarItemLinks* links = over->Collection();
        if (overGroupZone_ && overFirstPart_) {
            // The mark sits at the end of the link before the group line.
            if (TuxBarItemLink* previous = links ? links->PrevSelectableLink(over, true) : nullptr) {
                at = previous;
            }
            // The first part was true to get here, so this makes it the end part.
            markFirstPart_ = !markFirstPart_;
        } else if (!overGroupZone_ && !overFirstPart_ && links) {
            // The start of the next link on the row, where the link would land just as well.
            TuxBarItemLink* next = links->NextSelectableLink(over, true);
            // At the end of a row, or before a group line, the mark stays at the end of the link
            // under the cursor: the next link's start would point to another row or group.
            if (next && !EndsRow(over, next, markVertical_) && !next->BeginGroup()) {
                at = next;
                markFirstPart_ = true;
            }
        }
        markRect_ = at->ItemRect();
    }
    DrawDropMark();
}

void TuxBarDragInfo::HideDropMark()
{
    if (DropMarkControl()) {
        // Drawn inverted, the mark drawn again is gone.
        DrawDropMark();
        // Forgotten once erased, as another call would otherwise draw it again.
        markControl_.Reset();
    }
}

void TuxBarDragInfo::DrawDropMark()
{
    TCustomuxBarControl* control = DropMarkControl();
    if (!control || !control->HandleAllocated()) {
        return;
    }
    const win::RECT& r = markRect_;
    std::array<win::POINT, 12> points{};
    if (markVertical_) {
        const int t = markFirstPart_ ? r.top : r.bottom - 6;
        points = {{{r.left, t}, {r.left, t + 6}, {r.left + 1, t + 1}, {r.left + 1, t + 5},
                   {r.left + 2, t + 2}, {r.right - 2, t + 2}, {r.left + 2, t + 3}, {r.right - 2, t + 3},
                   {r.right - 2, t + 1}, {r.right - 2, t + 5}, {r.right - 1, t}, {r.right - 1, t + 6}}};
    } else {
        // The mark is 6 pixels wide and stays inside the link. For a link from 100 to 140 it
        // covers 100 to 105 at the start, or 134 to 139 at the end.
        const int l = markFirstPart_ ? r.left : r.right - 6;
        points = {{{l, r.top}, {l + 6, r.top}, {l + 1, r.top + 1}, {l + 5, r.top + 1},
                   {l + 2, r.top + 2}, {l + 2, r.bottom - 2}, {l + 3, r.top + 2}, {l + 3, r.bottom - 2},
                   {l + 1, r.bottom - 2}, {l + 5, r.bottom - 2}, {l, r.bottom - 1}, {l + 6, r.bottom - 1}}};
    }
    const std::array<win::DWORD, 6> counts{2, 2, 2, 2, 2, 2};
    const win::HDC dc = win::GetDC(control->Handle());
    win::SetROP2(dc, win::R2_NOT);
    win::PolyPolyline(dc, points.data(), counts.data(), win::DWORD(counts.size()));
    // A window with its own device context keeps its settings, so the usual mode is put back
    // before the release.
    win::SetROP2(dc, win::R2_COPYPEN);
    win::ReleaseDC(control->Handle(), dc);
}

void TuxBarDragInfo::FinishDrop()
{
    switch (state_) {
    // A link let go where nothing takes it is removed from its bar. An item dragged without a link
    // is simply not placed.
    case ddsNoDrop:
        if (DraggedItemLink()) {
            RemoveDraggedLink();
        }
        break;
    case ddsBeginGroup: AdjustBeginGroup(); break;
    case ddsCategory: ChangeItemCategory(); break;
    case ddsCopy:
    case ddsMove: {
        // Remembered because the next call overwrites state_. That call takes the mark off the bar
        // before DropLink changes what the bar shows.
        const bool moving = state_ == ddsMove;
        SetState(ddsNone);
        DropLink(moving);
        break;
    }
    default: break;
    }
}

void TuxBarDragInfo::AdjustBeginGroup()
{
    TuxBarItemLink* link = DraggedItemLink();
    TCustomuxBarControl* control = link ? link->GetBarControl() : nullptr;
    if (!control) {
        return;
    }
    const win::POINT at = link->ScreenToItem(uxBarCursorPos());
    // Travel along the bar, both points being relative to the item. Pressed at x 5 and released at
    // 12 gives 7, which begins a group; released at 1 gives -4, which ends it.
    const int d = control->ArrangesVertically() ? at.y - pressPoint_.y : at.x - pressPoint_.x;
    // Up to 3 pixels either way count as an unsteady click and change nothing.
    if (std::abs(d) <= 3) {
        return;
    }
    // The link already is as the gesture asks, so it is only selected and the designer is told of
    // no change.
    if ((d > 0) == link->OwnBeginGroup()) {
        control->SelectItemControl(link->Control());
        return;
    }
    control->SelectItemControl(link->Control());
    manager_->SelectItemControl(link->Control());
    link->SetBeginGroup(d > 0);
    manager_->NotifyDesignerModified();
}

void TuxBarDragInfo::ChangeItemCategory()
{
    TuxBarCustomizingForm* form = uxBarActiveCustomizingForm();
    TuxBarItem* item = DraggedItem();
    // The list's row is turned into the manager's category index. Without a form or an item the
    // result is -1, which the test below rejects.
    const int category = form && item ? manager_->VisibleCategoryIndex(form->lbCategories->ItemIndex()) : -1;
    if (category >= 0 && category != item->Category()) {
        item->SetCategory(category);
        manager_->NotifyDesignerModified();
    }
}

// Both kinds of drop make a new link at the target; a move then deletes the dragged one, even
// within the same bar. A bar without links of its own takes nothing.
void TuxBarDragInfo::DropLink(bool moving)
{
    TCustomuxBarControl* control = DragOverControl();
    TuxBarItemLinks* links = control ? control->ItemLinks() : nullptr;
    if (!links) {
        return;
    }
    // Rebuilding or closing bars can free this one, so the holder is asked before each later use
    // of control.
    controls::TclObjectLinkHolder controlAlive(control);
    TuxBarItemLink* dragged = DraggedItemLink();
    TuxBarItemLink* over = DragOverLink();
    controls::TclObjectLinkHolder made;
    {
        // A failing drop leaves nothing locked.
        UpdateBracket designer([&] { manager_->LockDesignerModified(true); },
                               [&] { manager_->LockDesignerModified(false); });
        // The brackets close in reverse order: the links' update ends first, then the item list's,
        // the manager's, and the designer's lock last.
        UpdateBracket update([&] { manager_->LockUpdate(); }, [&] { manager_->UnlockUpdate(); });
        UpdateBracket items([&] { manager_->ItemList()->BeginChange(); },
                            [&] { manager_->ItemList()->EndChange(true); });
        UpdateBracket linksUpdate([&] { links->BeginUpdate(); }, [&] { links->EndUpdate(); });
        TuxBarItemLink* link = links->AppendLink();
        made.Reset(link);
        {
            // A link that could not take its item stands for nothing: it goes.
            const UndoOnFailure unmade([link] { delete link; });
            if (dragged) {
                link->Assign(dragged);
                // A group line copied from the dragged link is dropped; the place of the drop
                // decides it below.
                link->SetBeginGroup(false);
            } else {
                link->SetItem(DraggedItem());
            }
        }
        // With no link under the cursor, or one from another collection, the new link stays at the
        // end, where AppendLink put it.
        if (over && over->Collection() == links) {
            const int index = over->Index();
            // Over index 2, the second half outside the group zone gives 3; every other part gives
            // 2, in front of that link.
            link->SetLinkIndex(!overGroupZone_ && !overFirstPart_ ? index + 1 : index);
            // In these two cases the new link becomes the first of the other link's group, so the
            // line passes to it. Left on the other link, the line would put the new one into the
            // group before.
            if ((overGroupZone_ && !overFirstPart_) || (!overGroupZone_ && overFirstPart_ && over->OwnBeginGroup())) {
                link->SetBeginGroup(true);
                over->SetBeginGroup(false);
            }
        }
        link->MarkRecentlyUsed(true);
        // The bar is rebuilt as the brackets close, before the link has a control to select: it selects the
        // link itself then.
        if (controlAlive) {
            control->SetDropLink(link);
        }
        // Deleted only after it has been copied, and within the brackets, so the bar does not
        // update between the two changes.
        if (moving && dragged) {
            RemoveDraggedLink();
        }
    }
    // Empty when the new link was freed as the brackets closed; there is nothing to select then.
    auto* link = static_cast<TuxBarItemLink*>(made.Get());
    if (!link) {
        return;
    }
    // An open menu does not rebuild while the manager's update is locked, only repaints once it is not: it
    // rebuilds now, to show the link and select it.
    if (controlAlive && !link->Control()) {
        control->RebuildBar(true);
    }
    if (TuxBarItemControl* itemControl = link->Control()) {
        manager_->SelectItemControl(itemControl);
        TCustomuxBarControl* active = uxBarMenus().ActiveBarControl();
        // A drop on a toolbar while another bar is active closes that bar and then selects the new
        // link on the toolbar again.
        if (active && controlAlive && active != control && uxBarToolbarControls().AsToolbarControl(control)) {
            uxBarMenus().Close(active);
            if (controlAlive) {
                control->SelectItemControl(itemControl);
            }
        }
    }
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->SelectSelectableItem(link, 0);
    }
    // Sent after the designer's lock has been released; the call RemoveDraggedLink makes during a
    // move comes while it is still held.
    manager_->NotifyDesignerModified();
}

// Needs a dragged link; both callers test for one.
void TuxBarDragInfo::RemoveDraggedLink()
{
    TuxBarItemLink* link = DraggedItemLink();
    // Has to come before the delete, while the link still exists to pass its group line on.
    link->HandOverBeginGroup();
    delete link;
    manager_->NotifyDesignerModified();
}

namespace detail {

// Drags are handed out as the IuxBarItemDrag interface through this maker, so whoever starts one
// need not know the class.
void InstallItemDrag() { uxBarSetItemDragMaker(&MakeItemDrag); }

void RemoveItemDrag() { uxBarSetItemDragMaker(nullptr); }

}  // namespace detail

}  // namespace bars
