/*
 * Implements bar edit controls with a drop-down button, and a variant that picks from a list of
 * strings. Apart from destruction, opening and closing run through SetDroppedDown, which keeps the
 * flag and tells the item to show or close its window. A mouse press opens a closed list, while an
 * open one is closed by the release, so the state at the press is remembered between the two. The
 * list variant keeps its own item index while editing; arrows and wheel move it, and Enter or Tab
 * hands it to the item if the text still matches.
 */
#include "bars/controls/uxBarComboControls.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarComboItems.h"

#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>

namespace bars {

namespace {

bool NoShiftKeys(gui::TShiftState shift)
{
    return !gui::Has(shift, gui::ssShift) && !gui::Has(shift, gui::ssCtrl) && !gui::Has(shift, gui::ssAlt);
}

}  // namespace

// The custom combo control.

const classes::TClassInfo& TCustomuxBarComboControl::StaticClass()
{
    static const classes::TClassInfo info("TCustomuxBarComboControl", &TuxBarEditControl::StaticClass());
    return info;
}

TCustomuxBarComboControl::~TCustomuxBarComboControl()
{
    // The bar may be going too: the list closes without a repaint of the control.
    if (!droppedDown_) {
        return;
    }
    // Cleared before the close-up, so a handler that asks this control to close again finds
    // nothing to do. An exception must not leave a destructor, as that would end the program.
    droppedDown_ = false;
    try {
        if (TCustomuxBarCombo* combo = Combo()) {
            combo->CloseUp();
        }
    } catch (...) {
        // A handler of the close-up must not keep the control alive.
    }
}

TCustomuxBarCombo* TCustomuxBarComboControl::Combo() const { return dynamic_cast<TCustomuxBarCombo*>(GetItem()); }

void TCustomuxBarComboControl::CalcDrawParams(bool full)
{
    TuxBarEditControl::CalcDrawParams(full);
    if (full) {
        DrawParams().ShowDroppedDown = droppedDown_;
    }
}

void TCustomuxBarComboControl::CalcParts()
{
    TuxBarEditControl::CalcParts();
    // Works on a copy of the base class's parts, which the painter completes and SetPartRects
    // stores. Drawing and hit testing later take the button from index 3, so they first check that
    // there are more than three parts.
    std::vector<win::RECT> parts = PartRects();
    win::RECT editBox{};
    GetEditAreaRectEx(editBox);
    GetPainter()->CalcComboDrawParts(DrawParams(), editBox, parts);
    SetPartRects(parts);
}

void TCustomuxBarComboControl::AdjustFrameRect(win::RECT& rect)
{
    if (PartRectCount() > 3) {
        // Widens the frame to take in the button but does not shrink it: a right edge of 100 with
        // a button ending at 117 becomes 117.
        rect.right = std::max(rect.right, PartRects()[3].right);
    }
}

void TCustomuxBarComboControl::DrawEditText()
{
    if (PartRectCount() > 3) {
        GetPainter()->DrawComboButton(DrawParams(), PartRects()[3]);
    }
    TuxBarEditControl::DrawEditText();
}

void TCustomuxBarComboControl::Deactivate(bool immediately)
{
    // Closing the list runs the item's close-up, which may destroy this control. The holder tells
    // whether it is still there before the base class is called; EnabledChanged and SetFocused do
    // the same.
    controls::TclObjectLinkHolder alive(this);
    SetDroppedDown(false);
    if (alive) {
        TuxBarEditControl::Deactivate(immediately);
    }
}

void TCustomuxBarComboControl::EnabledChanged()
{
    controls::TclObjectLinkHolder alive(this);
    SetDroppedDown(false);
    if (alive) {
        TuxBarEditControl::EnabledChanged();
    }
}

// While the list is open, its window and that window's children count as the control's own. Once
// it is closed the item's window is no longer asked for.
bool TCustomuxBarComboControl::OwnsWindow(win::HWND wnd)
{
    if (TuxBarEditControl::OwnsWindow(wnd)) {
        return true;
    }
    TCustomuxBarCombo* combo = Combo();
    const win::HWND dropDown = droppedDown_ && combo ? combo->GetDropDownWindow() : nullptr;
    return dropDown && wnd && (wnd == dropDown || win::IsChild(dropDown, wnd));
}

void TCustomuxBarComboControl::SetFocused(bool value)
{
    if (!value) {
        controls::TclObjectLinkHolder alive(this);
        // The list closes before the focus is given up, while the control is still in its editing
        // state.
        SetDroppedDown(false);
        if (!alive) {
            return;
        }
    }
    TuxBarEditControl::SetFocused(value);
}

bool TCustomuxBarComboControl::ShowsEditor()
{
    TCustomuxBarCombo* combo = Combo();
    return combo && combo->ShowEditor();
}

// The painter leaves the text to the editor only when the control is enabled, is editing and has
// an editor to show.
bool TCustomuxBarComboControl::ShowsTextByPainter() { return !(IsEnabled() && IsEditing() && ShowsEditor()); }

// Gives the drop-down's corner in screen coordinates: beside the item in submenus and on vertical
// bars, below it elsewhere.
win::POINT TCustomuxBarComboControl::DropDownAnchor()
{
    TCustomuxBarControl* bar = ParentBarControl();
    const win::RECT item = GetItemRect();
    win::POINT anchor{};
    if (dynamic_cast<TuxBarSubMenuControl*>(bar) || bar->IsVerticalLayout()) {
        anchor = {item.right, item.top};
    } else {
        // Below the item the list lines up with the end of the glyph and text areas, but starts no
        // further right than the item's edge. With left 10, glyph 20 and text 40 that is 70, or 60
        // if the item ends there.
        anchor = {std::min(item.right, item.left + CalcGlyphAreaWidth() + CalcTextWidth()), item.bottom};
    }
    win::ClientToScreen(bar->Handle(), &anchor);
    return anchor;
}

void TCustomuxBarComboControl::SetDroppedDown(bool value)
{
    TCustomuxBarCombo* combo = Combo();
    // A read-only combo neither opens nor closes here, and a repeated request does nothing.
    if (droppedDown_ == value || !combo || combo->ReadOnly()) {
        return;
    }
    // The flag changes before the item is called, so a nested call with the same value returns at
    // once. No member is touched after CloseUp or DropDown, since either may run code that
    // destroys the control.
    droppedDown_ = value;
    Invalidate();
    if (!value) {
        combo->CloseUp();
        return;
    }
    combo->DropDown(DropDownAnchor());
}

bool TCustomuxBarComboControl::OnDropDownButton(win::POINT point)
{
    if (!ShowsEditor()) {
        return PartRectCount() <= 2 || !win::PtInRect(&PartRects()[2], point);
    }
    // With fewer than four parts there is no button to hit. PtInRect counts the left and top edges
    // as inside, the right and bottom ones as outside.
    return PartRectCount() > 3 && win::PtInRect(&PartRects()[3], point);
}

// Every press on the control comes here, the one that starts editing and those while it edits: a press on
// the button of a closed list opens it, and the release decides over an open one.
void TCustomuxBarComboControl::WndProc(win::TMessage& message)
{
    if (message.Msg != win::WM_LBUTTONDOWN && message.Msg != win::WM_LBUTTONDBLCLK) {
        TuxBarEditControl::WndProc(message);
        return;
    }
    // Taken before the base class handles the press, since that may change the focus and with it
    // the list's state.
    droppedAtPress_ = droppedDown_;
    controls::TclObjectLinkHolder alive(this);
    TuxBarEditControl::WndProc(message);
    if (!alive || droppedAtPress_) {
        return;
    }
    win::POINT point = win::PointOf(message.LParam);
    // The press arrives in the coordinates of the control's window, while the part rectangles are
    // compared in those of the bar.
    win::MapWindowPoints(GetWindowHandle(), ParentBarControl()->Handle(), &point, 1);
    if (OnDropDownButton(point)) {
        SetDroppedDown(true);
    }
}

void TCustomuxBarComboControl::ToggleAtRelease(const win::TMessage& message)
{
    // The list must have been open at the press and still be open now. The release that follows an
    // opening press finds droppedAtPress_ false and so leaves the new list open.
    if (droppedAtPress_ && droppedDown_ && OnDropDownButton(win::PointOf(message.LParam))) {
        SetDroppedDown(false);
    }
    droppedAtPress_ = false;
}

void TCustomuxBarComboControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    const bool altArrow = (key == win::VK_UP || key == win::VK_DOWN) && gui::Has(shift, gui::ssAlt);
    // These keys toggle the list before the drop-down window is offered anything. Alt+F4 is let
    // through, so it keeps its usual meaning. A key set to 0 counts as handled.
    if (altArrow || (key == win::VK_F4 && !gui::Has(shift, gui::ssAlt))) {
        SetDroppedDown(!droppedDown_);
        key = 0;
        return;
    }
    TCustomuxBarCombo* combo = Combo();
    // The item decides which keys its open window wants. They are sent on synchronously, and the
    // key is used up even if there is no window to receive it.
    if (droppedDown_ && combo && combo->CheckKeyForDropDownWindow(key, shift)) {
        if (const win::HWND dropDown = combo->GetDropDownWindow()) {
            win::SendMessage(dropDown, win::WM_KEYDOWN, key, 0);
        }
        key = 0;
        return;
    }
    // An arrow the open drop-down does not take closes it; a closed one it opens.
    if (key == win::VK_UP || key == win::VK_DOWN) {
        SetDroppedDown(!droppedDown_);
        key = 0;
        return;
    }
    TuxBarEditControl::KeyDown(key, shift);
}

void TCustomuxBarComboControl::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    // Arrow presses are used up in KeyDown, so their releases are kept from the base class as
    // well.
    if (key == win::VK_UP || key == win::VK_DOWN) {
        key = 0;
        return;
    }
    TuxBarEditControl::KeyUp(key, shift);
}

void TCustomuxBarComboControl::ForwardMouseMessage(const win::TMessage& message)
{
    if (message.Msg == win::WM_LBUTTONUP) {
        ToggleAtRelease(message);
    }
    TuxBarEditControl::ForwardMouseMessage(message);
}

// The combo control.

const classes::TClassInfo& TuxBarComboControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarComboControl", &TCustomuxBarComboControl::StaticClass());
    return info;
}

TuxBarCustomCombo* TuxBarComboControl::CustomCombo() const { return dynamic_cast<TuxBarCustomCombo*>(GetItem()); }

std::string TuxBarComboControl::ItemText()
{
    TuxBarCustomCombo* combo = CustomCombo();
    // The entry picked during editing goes before the item's own text; an index outside the list
    // falls back to the base class.
    if (combo && listItemIndex_ >= 0 && listItemIndex_ < combo->Items()->Count()) {
        return combo->Items()->Strings(listItemIndex_);
    }
    return TCustomuxBarComboControl::ItemText();
}

// Changes only this control's pick and what it shows. The item keeps its old index until
// CommitListItem.
void TuxBarComboControl::SetLocalItemIndex(int value)
{
    listItemIndex_ = value;
    if (IsEditing()) {
        LoadItemText();
    }
    Invalidate();
}

void TuxBarComboControl::SetFocused(bool value)
{
    // Editing starts from the item's current index, which must be fetched before the base class
    // begins to edit. A repeated call while editing keeps the pick made so far.
    if (value && !IsEditing()) {
        TuxBarCustomCombo* combo = CustomCombo();
        listItemIndex_ = combo ? combo->ItemIndex() : -1;
    }
    TCustomuxBarComboControl::SetFocused(value);
}

void TuxBarComboControl::Step(int delta)
{
    TuxBarCustomCombo* combo = CustomCombo();
    const int count = combo ? combo->Items()->Count() : 0;
    // An empty list has nothing to pick, and the clamp below needs an upper bound of at least 0.
    if (count == 0) {
        return;
    }
    // With nothing picked, a step starts just outside the list: among five items down goes from -1
    // to 0 and up from 5 to 4. At either end the clamp holds the index, and no update follows.
    const int from = listItemIndex_ < 0 ? (delta > 0 ? -1 : count) : listItemIndex_;
    const int next = std::clamp(from + delta, 0, count - 1);
    if (next != listItemIndex_) {
        SetLocalItemIndex(next);
    }
}

void TuxBarComboControl::CommitListItem()
{
    TuxBarCustomCombo* combo = CustomCombo();
    if (!combo || listItemIndex_ < 0 || listItemIndex_ >= combo->Items()->Count()) {
        return;
    }
    // The index is handed over only if the editor still shows that entry. Text typed over it is
    // not replaced by the earlier pick.
    if (GetWindowText() == combo->Items()->Strings(listItemIndex_)) {
        combo->SetItemIndex(listItemIndex_);
    }
}

void TuxBarComboControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TuxBarCustomCombo* combo = CustomCombo();
    if (combo && !combo->ReadOnly()) {
        // Plain arrows on a closed list step through the entries without opening it. With Shift or
        // Ctrl, or with the list open, the base class decides.
        if ((key == win::VK_UP || key == win::VK_DOWN) && NoShiftKeys(shift) && !DroppedDown()) {
            Step(key == win::VK_DOWN ? 1 : -1);
            key = 0;
            return;
        }
        if (key == win::VK_RETURN || key == win::VK_TAB) {
            // Committing may run handlers that destroy the control; then the key is used up here.
            // Otherwise Enter and Tab go on to the base class, which still has to act on them.
            controls::TclObjectLinkHolder alive(this);
            CommitListItem();
            if (!alive) {
                key = 0;
                return;
            }
        }
    }
    TCustomuxBarComboControl::KeyDown(key, shift);
}

void TuxBarComboControl::WndProc(win::TMessage& message)
{
    TuxBarCustomCombo* combo = CustomCombo();
    if (message.Msg == win::WM_MOUSEWHEEL && combo && !combo->ReadOnly()) {
        // The cast restores the sign: a high word of 0xFF88 becomes -120, a turn towards the user,
        // and moves one line down. Each message moves one line, however large the turn.
        const auto delta = static_cast<std::int16_t>(win::HIWORD(message.WParam));
        const win::HWND dropDown = DroppedDown() ? combo->GetDropDownWindow() : nullptr;
        // An open list is only scrolled and the pick stays; a closed one changes the pick
        // directly.
        if (dropDown) {
            win::SendMessage(dropDown, win::WM_VSCROLL, delta < 0 ? win::SB_LINEDOWN : win::SB_LINEUP, 0);
        } else {
            Step(delta < 0 ? 1 : -1);
        }
        message.Result = 0;
        return;
    }
    TCustomuxBarComboControl::WndProc(message);
}

}  // namespace bars
