/*
 * Runs the window of a combo's drop-down list, framed and painted through the bar's painter.
 * WndProc sorts the messages: mouse moves and keys shift the list's index, and Click passes that
 * index to the combo's control on the bar as a local one. The combo item itself changes only when
 * the button is released, after the open bars have closed. waitingForCapture_ links the mouse
 * handlers: while it is set, the press that opened the list has not yet entered it, and its
 * release chooses nothing.
 */
#include "bars/controls/uxBarDropDownListBox.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarComboItems.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

namespace bars {

TuxBarDropDownListBox::TuxBarDropDownListBox(classes::TComponent* owner, TuxBarCustomCombo* combo)
    : TCustomListBox(owner), combo_(combo)
{
    SetBorderStyle(gui::bsNone);
    SetStyle(gui::lbOwnerDrawVariable);
    SetVisible(false);
}

const classes::TClassInfo& TuxBarDropDownListBox::StaticClass()
{
    static const classes::TClassInfo info("TuxBarDropDownListBox", &gui::TCustomListBox::StaticClass());
    return info;
}

// Looked up afresh on each call, since the combo's active link can change. A missing combo, link
// or bar gives null, and the frame handlers then leave the base class's result as it is.
TuxBarPainter* TuxBarDropDownListBox::GetPainter() const
{
    TuxBarItemLink* link = combo_ ? combo_->GetActiveLink() : nullptr;
    TCustomuxBarControl* bar = link ? link->GetBarControl() : nullptr;
    return bar ? bar->GetPainter() : nullptr;
}

void TuxBarDropDownListBox::CreateParams(gui::TCreateParams& params)
{
    TCustomListBox::CreateParams(params);
    // A window of its own on the screen, owned by the bar it drops from.
    params.style = (params.style & ~win::WS_CHILD) | win::WS_POPUP;
    // Assigned rather than or-ed, so extended styles set by the base class are dropped.
    params.exStyle = win::WS_EX_TOOLWINDOW | win::WS_EX_TOPMOST;
    params.windowClass.style |= win::CS_SAVEBITS;
}

void TuxBarDropDownListBox::CreateWnd()
{
    TCustomListBox::CreateWnd();
    // The list draws itself focused while the focus stays in the combo's edit.
    win::TMessage setFocus{win::WM_SETFOCUS, 0, 0, 0};
    DefaultHandler(setFocus);
}

// Takes the frame off the client area after the base class has had its turn: with a frame of 2, a
// 100 by 60 area becomes 96 by 56. HandleNCPaint draws into the same margin, so both must use
// DropListFrameWidth. LParam points to a rectangle in both forms of the message, because the
// longer structure begins with one.
void TuxBarDropDownListBox::HandleNCCalcSize(win::TMessage& message)
{
    TCustomListBox::WndProc(message);
    TuxBarPainter* painter = GetPainter();
    auto* rect = reinterpret_cast<win::RECT*>(message.LParam);
    if (!painter || !rect) {
        return;
    }
    const int frame = painter->DropListFrameWidth();
    win::InflateRect(rect, -frame, -frame);
}

void TuxBarDropDownListBox::HandleNCPaint(win::TMessage& message)
{
    TCustomListBox::WndProc(message);
    TuxBarPainter* painter = GetPainter();
    if (!painter || !uxBarCanvasInstance()) {
        return;
    }
    win::HDC dc = nullptr;
    // Declared before the canvas target, so the target is gone before the DC is released.
    const UpdateBracket windowDC([&] { dc = win::GetWindowDC(Handle()); }, [&] { win::ReleaseDC(Handle(), dc); });
    const detail::BarCanvasTarget target(dc);
    win::RECT rect{};
    win::GetWindowRect(Handle(), &rect);
    // A window DC has its origin at the window's top-left corner, so the screen rectangle is moved
    // to 0, 0.
    win::OffsetRect(&rect, -rect.left, -rect.top);
    const int frame = painter->DropListFrameWidth();
    // With the inside clipped out, drawing the frame cannot touch the entries.
    win::ExcludeClipRect(dc, rect.left + frame, rect.top + frame, rect.right - frame, rect.bottom - frame);
    painter->DrawDropListFrame(dc, Color(), rect);
}

void TuxBarDropDownListBox::HandleLeftButtonUp(win::TMessage& message)
{
    // The base class may run code that destroys the list, so no member is read until this has been
    // checked.
    controls::TclObjectLinkHolder alive(this);
    TCustomListBox::WndProc(message);
    if (!alive) {
        return;
    }
    // This release belongs to the press that opened the list. Giving up the capture brings
    // WM_CAPTURECHANGED, which clears the flag, and the list stays open.
    if (waitingForCapture_) {
        win::ReleaseCapture();
        return;
    }
    // Index and combo are copied because closing the bars may destroy this list; nothing after
    // that call touches a member.
    const int index = ItemIndex();
    TuxBarCustomCombo* combo = combo_;
    if (TuxBarItemLink* link = combo->GetActiveLink(); link && link->OriginLink() != link) {
        link->OriginLink()->MarkRecentlyUsed(true);
    }
    controls::TclObjectLinkHolder comboAlive(combo);
    uxBarCloseActiveBarControls();
    // An index of -1, left by a release off the entries, closes the menus but keeps the combo's
    // old choice.
    if (comboAlive && index >= 0) {
        combo->SetItemIndex(index);
    }
}

void TuxBarDropDownListBox::HandleMouseMove(win::TMessage& message)
{
    const win::POINT point = win::PointOf(message.LParam);
    if (win::GetCapture() == Handle() && waitingForCapture_) {
        win::RECT client{};
        win::GetClientRect(Handle(), &client);
        if (win::PtInRect(&client, point)) {
            // The held button has reached the list: the flag is cleared so that the coming release
            // counts as a choice, and a made-up press at the same point starts the list's own
            // mouse tracking.
            waitingForCapture_ = false;
            win::TMessage press{win::WM_LBUTTONDOWN, win::MK_LBUTTON, message.LParam, 0};
            DefaultHandler(press);
        }
    }
    TCustomListBox::WndProc(message);
    const int index = ItemAtPos(point, true);
    // Acts only when the entry changes, so moving within one entry does not call Click again.
    if (index >= 0 && index != ItemIndex()) {
        SetItemIndex(index);
        Click();
    } else if (index < 0 && win::GetCapture() == Handle() && ItemIndex() >= 0) {
        // Off the entries nothing is under the mouse: a release there chooses nothing.
        SetItemIndex(-1);
    }
}

void TuxBarDropDownListBox::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND:
        // Reports the background as erased, so nothing is wiped before the entries are drawn.
        message.Result = 1;
        return;
    case win::WM_NCCALCSIZE:
        HandleNCCalcSize(message);
        return;
    case win::WM_NCPAINT:
        HandleNCPaint(message);
        return;
    case win::WM_CAPTURECHANGED:
        TCustomListBox::WndProc(message);
        // Any loss of the capture ends the wait, including the one HandleLeftButtonUp causes
        // itself.
        waitingForCapture_ = false;
        return;
    case win::WM_LBUTTONUP:
        HandleLeftButtonUp(message);
        return;
    case win::WM_MOUSEMOVE:
        HandleMouseMove(message);
        return;
    case win::WM_KEYDOWN: {
        // Keys reach the list from the combo's edit; a key press starts at the top visible entry.
        if (ItemIndex() < 0 && Items()->Count() > 0) {
            SetItemIndex(TopIndex());
        }
        // Taken after the jump to the top entry. From no selection with entry 4 on top, a key that
        // moves to 5 calls Click, while one that stays on 4 does not.
        const int before = ItemIndex();
        TCustomListBox::WndProc(message);
        if (ItemIndex() != before) {
            Click();
        }
        return;
    }
    default:
        TCustomListBox::WndProc(message);
    }
}

void TuxBarDropDownListBox::KeyPress(char& key)
{
    if (ItemIndex() < 0 && Items()->Count() > 0) {
        SetItemIndex(TopIndex());
    }
    TCustomListBox::KeyPress(key);
}

// Shows the current entry in the combo's control without choosing it; HandleLeftButtonUp makes the
// choice. With no active link, a control of another type or no entry, nothing is passed on.
void TuxBarDropDownListBox::Click()
{
    TCustomListBox::Click();
    const int index = ItemIndex();
    TuxBarItemLink* link = combo_ ? combo_->GetActiveLink() : nullptr;
    if (auto* control = link ? dynamic_cast<TuxBarComboControl*>(link->Control()) : nullptr; control && index >= 0) {
        control->SetLocalItemIndex(index);
    }
}

void TuxBarDropDownListBox::DrawItem(int index, const win::RECT& rect, gui::TOwnerDrawState state)
{
    combo_->PaintListItem(GetPainter(), index, state, rect);
}

// Asked for each entry, because the lbOwnerDrawVariable style lets heights differ.
void TuxBarDropDownListBox::MeasureItem(int index, int& height) { combo_->MeasureListItem(index, height); }

}  // namespace bars
