/*
 * An owner-drawn list box that shows a text editor's choices and reports each selection through
 * OnSelectItem. Row height and width are measured with the list's font, and drawing goes to a
 * custom hook before the plain text drawing. Mouse moves, clicks and code that sets the index all
 * end in SelectItemNotification. The keyboard focus can stay in the editor while the list is drawn
 * as focused.
 */
#include "editors/text/clInnerTextEdit.h"

#include "editors/text/clTextEdit.h"

#include "controls/graphics/clScreenCanvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/text/DrawText.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <string>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditListBox

TclCustomEditListBox::TclCustomEditListBox(classes::TComponent* owner) : TclCustomInnerListBox(owner)
{
    SetBorderStyle(gui::bsNone);
    SetStyle(gui::lbOwnerDrawFixed);
}

const classes::TClassInfo& TclCustomEditListBox::StaticClass()
{
    static const classes::TClassInfo info("TclCustomEditListBox", &TclCustomInnerListBox::StaticClass());
    return info;
}

gui::TCanvas* TclCustomEditListBox::MeasuringCanvas()
{
    // Sizes may be asked before the window exists; the screen canvas serves then. The font is set
    // on each call because that canvas is shared.
    gui::TCanvas* canvas = HandleAllocated() ? Canvas() : controls::clGetScreenCanvas()->Canvas();
    canvas->SetFont(Font());
    return canvas;
}

void TclCustomEditListBox::ListItemText(int index, std::string& text) { text = Items()->Strings(index); }

// "W" gives the height of a capital and "g" the part below the line.
int TclCustomEditListBox::ListItemHeight() { return MeasuringCanvas()->TextHeight("Wg"); }

int TclCustomEditListBox::ListItemWidth(int index)
{
    std::string text;
    ListItemText(index, text);
    return MeasuringCanvas()->TextWidth(text);
}

bool TclCustomEditListBox::DrawsFocusRect() const
{
    const auto* edit = dynamic_cast<TclCustomTextEdit*>(Container());
    if (!edit) {
        return false;
    }
    const TclTextEditingStyle style = const_cast<TclCustomTextEdit*>(edit)->ActiveProperties()->EditingStyle();
    return style == tesFixedList || style == tesNoEdit;
}

void TclCustomEditListBox::CreateWnd()
{
    TclCustomInnerListBox::CreateWnd();
    // The window exists by now, so the height comes from the list's own canvas.
    SetItemHeight(ListItemHeight());
}

void TclCustomEditListBox::MeasureItem(int, int& height) { height = ListItemHeight(); }

void TclCustomEditListBox::DrawItem(int index, const win::RECT& rect, gui::TOwnerDrawState state)
{
    if (DrawItemCustom(index, rect, state)) {
        return;
    }
    gui::TCanvas* canvas = Canvas();
    canvas->FillRect(rect);
    // An empty owner-drawn list can ask for row -1; its background is painted but no text is
    // fetched.
    if (index < 0 || index >= Items()->Count()) {
        return;
    }
    std::string text;
    ListItemText(index, text);
    win::RECT r{rect.left + 2, rect.top, rect.right, rect.bottom};
    // Transparent mode keeps the background just filled, and DT_NOPREFIX draws "&" as a character
    // instead of an underline.
    win::SetBkMode(canvas->Handle(), win::TRANSPARENT);
    win::DrawTextA(canvas->Handle(), text.data(), int(text.size()), &r,
                   win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX);
}

void TclCustomEditListBox::MouseMove(gui::TShiftState shift, int x, int y)
{
    TclCustomInnerListBox::MouseMove(shift, x, y);
    // Hot tracking pauses while the list holds the mouse capture.
    if (!hotTrack_ || gui::GetCaptureControl() == this || !HandleAllocated()) {
        return;
    }
    const int index = ItemAtPos({x, y}, true);
    // -1 means no row under the mouse. Skipping the current row saves a notification for every
    // small move.
    if (index != -1 && index != ItemIndex()) {
        SetItemIndex(index);
    }
}

void TclCustomEditListBox::SetItemIndex(int value)
{
    TclCustomInnerListBox::SetItemIndex(value);
    // Runs even if the index stays the same.
    SelectItemNotification();
}

void TclCustomEditListBox::Click()
{
    TclCustomInnerListBox::Click();
    SelectItemNotification();
}

void TclCustomEditListBox::SelectItemNotification()
{
    UpdateDrawnScrollBars();
    if (OnSelectItem) {
        OnSelectItem(this);
    }
}

bool TclCustomEditListBox::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    if (TclCustomInnerListBox::DoMouseWheel(shift, wheelDelta, mousePos)) {
        return true;
    }
    if (!HandleAllocated()) {
        return false;
    }
    // One message per line: a positive delta with three scroll lines sends SB_LINEUP three times.
    // The wheel counts as handled even if the list could not scroll.
    const win::WPARAM code = wheelDelta > 0 ? win::SB_LINEUP : win::SB_LINEDOWN;
    for (int i = gui::Mouse()->WheelScrollLines(); i > 0; --i) {
        win::SendMessage(Handle(), win::WM_VSCROLL, code, 0);
    }
    return true;
}

void TclCustomEditListBox::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::LB_GETITEMDATA:
    case win::LB_SETITEMDATA:
        // Item data requests are answered with zero and do not reach the base class.
        message.Result = 0;
        return;
    case gui::CM_VISIBLECHANGED:
        TclCustomInnerListBox::Dispatch(message);
        // Drawn as focused while the focus stays in the editor.
        if (Visible() && HandleAllocated()) {
            // The message goes directly to the window procedure, so no real focus change takes
            // place.
            win::CallWindowProc(DefWndProc(), Handle(), win::WM_SETFOCUS, 0, 0);
        }
        return;
    default: break;
    }
    TclCustomInnerListBox::Dispatch(message);
}

}  // namespace editors
