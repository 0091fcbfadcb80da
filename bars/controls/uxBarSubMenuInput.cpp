// How an open menu answers the user: scrolling a menu taller than the work area while the mouse rests on
// a scroll button, keeping a keyboard selection in view, expanding a personalised menu on request or
// after a delay, and the keys and mouse buttons a menu adds to every bar's.

#include "bars/controls/uxBarSubMenuControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>

namespace bars {

// Input reaches a menu through HandleInputMessage, which sends keys, the left button and timer
// ticks to their own handlers and leaves the rest to the base class. Two timers carry the state
// between messages: a non-zero scrollTimer_ means the menu is scrolling, and expandTimer_ leads
// through ExpandTimerFired to SetMarkState, where state 2 calls ExpandMenu. Here a change of the
// top index is followed by RecalculateLayout, because later tests read the new item rectangles.
// Selecting, closing or stopping an animation can destroy the menu, so handlers hold an object
// link and test it before touching members again.
inline constexpr classes::TResStringRec SuxBarExpandMenuHint{"SuxBarExpandMenuHint", "Expand (Ctrl-Down)"};

namespace {

// The right and bottom edges lie outside: with left 0 and right 10, x = 9 is in and x = 10 is not.
// An empty rectangle holds no point.
bool InRect(const win::RECT& rect, win::POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

win::POINT CursorInClient(win::HWND wnd)
{
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::ScreenToClient(wnd, &cursor);
    return cursor;
}

}  // namespace

// The expand timers run through a timer procedure: the menu that owns the window answers them.
void uxBarSubMenuTimerProc(win::HWND wnd, win::UINT, win::UINT_PTR id, win::DWORD)
{
    // A timer procedure gets only a window handle, so the menu is looked up again at each tick; a
    // window that belongs to no menu yields null and is skipped.
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(gui::FindControl(wnd));
    if (menu && uxBarControlExists(menu)) {
        menu->ExpandTimerFired(id);
    }
}

void TuxBarSubMenuControl::HandleInputMessage(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_KEYDOWN:
        HandleKeyDownMessage(message);
        return;
    case win::WM_LBUTTONDOWN:
        HandleLeftButtonDown(message);
        return;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP: {
        // The base class sees the right button first and may destroy the menu. If the menu
        // survives and takes right clicks, the same press or release is sent again as a left one
        // at the same position.
        controls::TclObjectLinkHolder alive(this);
        TCustomuxBarControl::WndProc(message);
        if (alive && HandleAllocated() && AcceptsRightButton()) {
            const win::UINT left = message.Msg == win::WM_RBUTTONDOWN ? win::WM_LBUTTONDOWN : win::WM_LBUTTONUP;
            win::SendMessage(Handle(), left, message.WParam, message.LParam);
        }
        return;
    }
    case win::WM_TIMER:
        HandleTimer(message);
        return;
    default:
        TCustomuxBarControl::WndProc(message);
        return;
    }
}

// Scrolling.

bool TuxBarSubMenuControl::CursorInActiveScrollButton(win::POINT clientPoint, int& direction)
{
    TuxBarPainter* painter = GetPainter();
    win::RECT button{};
    // A button counts only while there is something to scroll to on its side, so scrolling ends by
    // itself at either end. The direction is written only when the result is true.
    if (CanScrollUp()) {
        painter->CalcScrollButtonRect(this, false, button);
        if (InRect(button, clientPoint)) {
            direction = uxBarScrollSteps[0];
            return true;
        }
    }
    if (CanScrollDown()) {
        painter->CalcScrollButtonRect(this, true, button);
        if (InRect(button, clientPoint)) {
            direction = uxBarScrollSteps[1];
            return true;
        }
    }
    return false;
}

void TuxBarSubMenuControl::RedrawScrollButtonsAndMark()
{
    if (!HandleAllocated()) {
        return;
    }
    DrawScrollButtonsAndMark();
}

void TuxBarSubMenuControl::HandleItemMouseMove(gui::TShiftState shift, win::POINT point,
                                               TuxBarItemControl* itemControl)
{
    // While input is blocked, a running animation swallows the move. When it is not blocked, the
    // move cuts the animation short and goes on.
    if (IsInputBlocked(true)) {
        if (animationThread_) {
            return;
        }
    } else {
        controls::TclObjectLinkHolder alive(this);
        StopAnimation();
        if (!alive) {
            return;
        }
    }
    // The mouse may have crossed other items of the parent on its way here, so the item that
    // opened this menu is selected again.
    if (IsCursorOverWindow() && ParentBarControl()) {
        if (TuxBarItemControl* opener = GetOpenerControl()) {
            controls::TclObjectLinkHolder alive(this);
            ParentBarControl()->SelectByMouse(opener);
            if (!alive) {
                return;
            }
        }
    }
    if (IsDetachable()) {
        // The caption test measures from the window's corner, not the client area's, so the point
        // goes through screen coordinates.
        win::POINT screen = point;
        win::ClientToScreen(Handle(), &screen);
        SetDetachCaptionSelected(InDetachCaption(screen));
    }
    if (IsMarkVisible()) {
        win::RECT mark{};
        GetMarkRect(mark);
        controls::TclObjectLinkHolder alive(this);
        SetMarkState(InRect(mark, point) ? 1 : 0);
        if (!alive) {
            return;
        }
    }
    int direction = 0;
    // Off the buttons, a running scroll stops and the base class handles the move. On a button the
    // base class is not called, so no item under the button gets selected.
    if (!CursorInActiveScrollButton(point, direction)) {
        if (scrollTimer_) {
            StopScrolling();
            RedrawScrollButtonsAndMark();
        }
        TCustomuxBarControl::HandleItemMouseMove(shift, point, itemControl);
        return;
    }
    win::POINT screen = point;
    win::ClientToScreen(Handle(), &screen);
    const win::POINT last = LastMousePosition();
    // A running timer is left alone, since restarting it on each move would put off the next step.
    // A message with an unchanged position starts nothing.
    if (scrollTimer_ || (screen.x == last.x && screen.y == last.y)) {
        return;
    }
    TuxBarManager* manager = GetBarManager();
    // The manager's selection is cleared only when it is this menu's own, so one held by another
    // bar stays.
    if (manager->SelectedItemControl() && manager->SelectedItemControl() == GetSelectedControl()) {
        manager->SetSelectedItemControl(nullptr);
    }
    SetSelectedControl(nullptr);
    scrollTimer_ = win::SetTimer(Handle(), uxBarScrollTimerId, ScrollInterval(), nullptr);
}

bool TuxBarSubMenuControl::AllowsDrop(win::POINT point)
{
    // The move is sent, not posted, so it has been handled before scrollTimer_ is read.
    win::SendMessage(Handle(), win::WM_MOUSEMOVE, 0, win::MAKELPARAM(point.x, point.y));
    return !scrollTimer_;
}

void TuxBarSubMenuControl::StopScrolling()
{
    uxBarKillTimerId(Handle(), scrollTimer_);
    ResetLastMousePosition();
}

void TuxBarSubMenuControl::ScrollTick()
{
    // A resting mouse sends no moves, so each tick reads the cursor itself and shifts the top by
    // one link: from 3 to 4 over the lower button, to 2 over the upper.
    const win::POINT cursor = CursorInClient(Handle());
    int direction = 0;
    if (CursorInActiveScrollButton(cursor, direction)) {
        SetTopIndex(topIndex_ + direction);
        RecalculateLayout();
        Invalidate();
        return;
    }
    StopScrolling();
    // The items have moved under a still cursor, so a move is made up to bring the selection up to
    // date. During a customising drag it goes to the top-level form instead, posted so that it
    // runs after this tick.
    const win::LPARAM position = win::MAKELPARAM(cursor.x, cursor.y);
    TuxBarManager* manager = GetBarManager();
    if (manager->IsCustomizing() && manager->IsDragging()) {
        if (gui::TCustomForm* form = manager->TopLevelForm(); form && form->HandleAllocated()) {
            win::PostMessage(form->Handle(), win::WM_MOUSEMOVE, 0, position);
        }
        return;
    }
    win::SendMessage(Handle(), win::WM_MOUSEMOVE, 0, position);
}

void TuxBarSubMenuControl::HandleTimer(win::TMessage& message)
{
    // Killing a timer does not remove a tick already queued, so the id alone is not enough:
    // scrolling must still be on.
    if (message.WParam == uxBarScrollTimerId && scrollTimer_) {
        ScrollTick();
        return;
    }
    TCustomuxBarControl::WndProc(message);
}

void TuxBarSubMenuControl::FindLinkAtPoint(win::POINT point, TuxBarItemLink*& link, bool& vertical, bool& before,
                                           bool& onSeparator)
{
    int direction = 0;
    win::RECT mark{};
    GetMarkRect(mark);
    if (CursorInActiveScrollButton(point, direction) || (IsMarkVisible() && InRect(mark, point))) {
        link = nullptr;
        vertical = true;
        before = false;
        onSeparator = false;
        return;
    }
    TCustomuxBarControl::FindLinkAtPoint(point, link, vertical, before, onSeparator);
}

void TuxBarSubMenuControl::HandleMouseLeave()
{
    // If the caption was hot, this also resets the drag cursor and, when no item is selected,
    // withdraws the hint.
    SetDetachCaptionSelected(false);
    if (CanScrollUp() || CanScrollDown()) {
        RedrawScrollButtonsAndMark();
    }
    TCustomuxBarControl::HandleMouseLeave();
}

void TuxBarSubMenuControl::MakeControlVisible(TuxBarItemControl* itemControl)
{
    TuxBarItemLink* link = uxBarLinkOfItemControl(itemControl);
    if (!link || !HandleAllocated()) {
        return;
    }
    const int index = link->ShownIndex();
    if (index < 0) {
        return;
    }
    auto hidden = [&](bool above) {
        const win::RECT rect = link->ItemRect();
        if (rect.bottom <= rect.top) {
            // An unplaced link below the visible part is hidden; above it, the top index decides.
            return above ? index < FirstVisibleIndex() : index > LastVisibleIndex();
        }
        return above ? rect.top < VisibleItemsRect().top || index < FirstVisibleIndex()
                     : rect.bottom > VisibleItemsRect().bottom || index > LastVisibleIndex();
    };
    const int before = topIndex_;
    // A long way off, the top jumps to about where the control shows; single steps then settle it, so a
    // jump over thousands of links costs a few layouts, not one per link.
    const int shown = std::max(LastVisibleIndex() - FirstVisibleIndex() + 1, 1);
    // With links 0 to 9 visible, shown is 10: index 50 lies beyond 19, so the top becomes 41 and
    // 50 falls at about the last place. Index 15 is near enough for single steps.
    if (index < FirstVisibleIndex() - shown) {
        SetTopIndex(index);
        RecalculateLayout();
    } else if (index > LastVisibleIndex() + shown) {
        SetTopIndex(index - shown + 1);
        RecalculateLayout();
    }
    // A control the visible part cuts counts as hidden: an edit box opens whole.
    while (CanScrollUp() && hidden(true)) {
        SetTopIndex(topIndex_ - 1);
        RecalculateLayout();
    }
    while (CanScrollDown() && hidden(false)) {
        SetTopIndex(topIndex_ + 1);
        RecalculateLayout();
    }
    // The steps above only lay out; one repaint follows, and none if the top ended where it began.
    if (topIndex_ != before) {
        const win::RECT items = ItemsRect();
        win::InvalidateRect(Handle(), &items, false);
    }
}

void TuxBarSubMenuControl::DoSetSelectedControl(TuxBarItemControl* itemControl)
{
    // A mouse selection does not scroll, as that would move the item away from under the pointer.
    if (itemControl && !itemControl->SelectedByMouse()) {
        MakeControlVisible(itemControl);
    }
    // Compared before the base call, which replaces the selection.
    const bool changed = itemControl != GetSelectedControl();
    TCustomuxBarControl::DoSetSelectedControl(itemControl);
    TuxBarManager* manager = GetBarManager();
    // Each change of selection restarts the delay with kind 0, which makes the mark hot but does
    // not itself expand the menu.
    if (changed && GetMarkState() == 0 && manager->RecentItemsFirstInEffect() && !uxBarMenusFullyShown()
        && manager->ShowFullMenusAfterDelay() && HandleAllocated()) {
        StartExpandTimer(0, uxBarExpandDelay);
    }
}

// Personalised menus.

void TuxBarSubMenuControl::StartExpandTimer(int kind, unsigned interval)
{
    // Both kinds share expandTimer_, so starting one cancels the other. Kind 0 gives id 2 and kind
    // 1 gives id 3, the id that expands.
    uxBarKillTimerId(Handle(), expandTimer_);
    expandTimer_ = win::SetTimer(Handle(), uxBarExpandTimerId + win::UINT_PTR(kind), interval, &uxBarSubMenuTimerProc);
}

void TuxBarSubMenuControl::ExpandTimerFired(win::UINT_PTR id)
{
    // A window timer repeats until killed, so it is ended before its single action.
    uxBarKillTimerId(Handle(), expandTimer_);
    if (id == uxBarDelayedExpandTimerId) {
        SetMarkState(2);
    } else if (!ChildBarControl()) {
        SetMarkState(1);
    }
}

void TuxBarSubMenuControl::SetActive(bool value)
{
    TCustomuxBarControl::SetActive(value);
    TuxBarManager* manager = GetBarManager();
    // Kind 1 expands the menu outright after 4000 ms, unless a change of selection replaces the
    // timer first.
    if (value && HandleAllocated() && manager->RecentItemsFirstInEffect() && !uxBarMenusFullyShown()
        && manager->ShowFullMenusAfterDelay()) {
        StartExpandTimer(1, uxBarExpandDelay);
    }
}

// State 0 is a plain mark, 1 a hot one, and 2 asks for expansion.
void TuxBarSubMenuControl::SetMarkState(std::uint8_t state)
{
    TuxBarManager* manager = GetBarManager();
    if (IsCustomizing() || !manager->RecentItemsFirstInEffect()) {
        return;
    }
    TuxBarItemControl* selected = GetSelectedControl();
    // While a selected control with its own window is active, the mark cannot turn hot; the
    // request becomes 0.
    if (state == 1 && selected && selected->HasWindow() && selected->Active()) {
        state = 0;
    }
    // Moves within the mark ask for the same state again and stop here, so they do not restart the
    // timer below.
    if (state == markState_) {
        return;
    }
    markState_ = state;
    if (state == 2) {
        ExpandMenu();
        return;
    }
    if (HandleAllocated()) {
        win::RECT mark{};
        GetMarkRect(mark);
        win::InvalidateRect(Handle(), &mark, false);
    }
    if (manager->ShowFullMenusAfterDelay()) {
        if (HandleAllocated()) {
            uxBarKillTimerId(Handle(), expandTimer_);
            win::RECT mark{};
            GetMarkRect(mark);
            // State 1 also comes from the selection timer with the mouse elsewhere; only a cursor
            // on the mark starts the expansion delay, taken from the hint window's pause if there
            // is one.
            if (state == 1 && InRect(mark, CursorInClient(Handle()))) {
                TuxBarHintWindow* hintWindow = uxBarHintWindow();
                StartExpandTimer(1, hintWindow ? unsigned(hintWindow->HintPause()) : uxBarExpandDelay);
            }
        }
        return;
    }
    if (state == 1) {
        manager->RequestHint(true, classes::LoadResString(SuxBarExpandMenuHint), this);
    } else {
        manager->RequestHint(false, {}, nullptr);
    }
}

void TuxBarSubMenuControl::ExpandMenu()
{
    if (!IsMarkVisible()) {
        return;
    }
    // Set before Show, which must already find the menus fully shown.
    uxBarSetMenusFullyShown(true);
    showAnimation_ = true;
    {
        // The flag is up only while the handle is destroyed, marking a rebuild rather than a
        // close, and is down again before Show.
        const FlagHold expanding(expanding_);
        DestroyHandle();
    }
    markState_ = 0;
    SetBounds(shownLeft_, shownTop_, Width(), Height());
    Show();
}

// Keys.

void TuxBarSubMenuControl::HandleKeyDownMessage(win::TMessage& message)
{
    controls::TclObjectLinkHolder alive(this);
    StopAnimation();
    if (!alive) {
        return;
    }
    win::WORD key = win::WORD(message.WParam);
    const gui::TShiftState shift = gui::KeyDataToShiftState(message.LParam);
    if (IsMarkVisible()) {
        // The shift state must be Ctrl alone; Ctrl with Shift does not match.
        if (key == win::VK_DOWN && shift == gui::TShiftState(1 << gui::ssCtrl)) {
            ExpandMenu();
            return;
        }
        TuxBarItemControl* selected = GetSelectedControl();
        TuxBarItemLinks* links = ItemLinks();
        // On the last link shown, Tab or Down has nowhere to go in the collapsed list, so the menu
        // expands and the same key is sent again to move on among the full links.
        if ((key == win::VK_TAB || key == win::VK_DOWN) && shift == 0 && selected && links
            && links->ShownLinkCount() > 0 && selected->ItemLink() == links->GetShownLink(links->ShownLinkCount() - 1)) {
            ExpandMenu();
            if (alive && HandleAllocated()) {
                win::SendMessage(Handle(), win::WM_KEYDOWN, message.WParam, message.LParam);
            }
            return;
        }
    }
    TCustomuxBarControl::WndProc(message);
    // The keys below are the menu's own additions, tried only if the menu survived, a bar is still
    // active and the selected control did not take the key.
    if (!alive || !uxBarActiveBarControl() || ForwardKeyToSelectedControl(key)) {
        return;
    }
    TCustomuxBarControl* parent = ParentBarControl();
    switch (key) {
    case win::VK_RETURN:
        if (TuxBarItemControl* selected = GetSelectedControl()) {
            selected->ControlClick(false, 0);
        }
        return;
    case win::VK_ESCAPE:
        if (parent && parent->GetSelectedControl()) {
            // Marked before Deactivate, which can destroy this menu; afterwards only the local
            // parent is used, once it is known to exist.
            SetClosedByEscape(true);
            parent->GetSelectedControl()->Deactivate(true);
            if (uxBarControlExists(parent)) {
                parent->SetDowned(false);
            }
            return;
        }
        EscapeClose();
        return;
    case win::VK_LEFT: {
        if (!parent || !parent->GetSelectedControl()) {
            return;
        }
        // Under another menu, Left closes one level. Under a toolbar it goes on to the toolbar, or
        // turns into Escape when the toolbar is vertical.
        if (dynamic_cast<TuxBarSubMenuControl*>(parent)) {
            parent->GetSelectedControl()->Deactivate(true);
            return;
        }
        auto* toolbar = uxBarTopParentToolbar(this);
        if (!toolbar) {
            return;
        }
        if (toolbar->ArrangesVertically()) {
            win::SendMessage(Handle(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
        } else {
            win::SendMessage(toolbar->Handle(), win::WM_KEYDOWN, win::VK_LEFT, 0);
        }
        return;
    }
    case win::VK_RIGHT:
        if (auto* toolbar = uxBarTopParentToolbar(this)) {
            win::SendMessage(toolbar->Handle(), win::WM_KEYDOWN, win::VK_RIGHT, 0);
        }
        return;
    default:
        return;
    }
}

// The mouse.

void TuxBarSubMenuControl::HandleLeftButtonDown(win::TMessage& message)
{
    // While the menu scrolls the mouse is on a scroll button, so the press must not reach an item.
    if (scrollTimer_) {
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    // Read before the base class handles the press, which may change the answer.
    const bool ignored = IgnoresMouseClick();
    TCustomuxBarControl::WndProc(message);
    if (!alive || ignored) {
        return;
    }
    StopAnimation();
    if (!alive) {
        return;
    }
    if (detachCaptionSelected_) {
        DetachDragLoop();
        return;
    }
    if (!IsMarkVisible()) {
        return;
    }
    win::RECT mark{};
    GetMarkRect(mark);
    if (!InRect(mark, {win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)})) {
        return;
    }
    // A press on a hot mark expands the menu; on a plain one it only makes the mark hot.
    if (GetMarkState() != 0) {
        SetIgnoreMouseClick(true);
        SetMarkState(2);
        return;
    }
    // The selection goes first, because an active control with its own window would make
    // SetMarkState turn the 1 into 0.
    SetSelectedControl(nullptr);
    if (alive) {
        SetMarkState(1);
    }
}

}  // namespace bars
