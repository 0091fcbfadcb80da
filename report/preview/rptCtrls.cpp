/*
 * Draws a flat look over a native combo box. The base class handles a message first, then
 * DrawCombo paints frame, button and arrow on top, in colours chosen by Hot() from the focus, the
 * dropped list, design mode and the hover flag that WndProc keeps. The edit is a child window of
 * its own, so PlaceEdit fits it between inset and button after the box is created, moved or
 * resized. Settings made before there is a window are kept in fields and applied by CreateWnd.
 */
#include "report/preview/rptCtrls.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/rtl/Numbers.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <cstdint>

namespace report {

// --- TrptCustomComboBox ---

namespace {

// Measures on the canvas of a temporary bitmap, so the constructor can ask for the height before
// the box has a window.
int TextHeightOf(gui::TFont& font)
{
    gui::TBitmap bitmap;
    bitmap.Canvas()->SetFont(&font);
    return bitmap.Canvas()->TextHeight("Wg");
}

}  // namespace

TrptCustomComboBox::TrptCustomComboBox(classes::TComponent* owner) : gui::TCustomComboBox(owner)
{
    SetWidth(100);
    SetItemHeight(TextHeightOf(*Font()));
}

const classes::TClassInfo& TrptCustomComboBox::StaticClass()
{
    static const classes::TClassInfo info("TrptCustomComboBox", &gui::TCustomComboBox::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

const classes::TClassInfo& TrptComboBox::StaticClass()
{
    using C = TrptComboBox;
    // The defaults match the starting values of the fields, 0 and false; a change to one needs the
    // same change to the other.
    static const classes::TClassInfo info("TrptComboBox", &TrptCustomComboBox::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<C>(c)
            .Property("ListWidth", &C::ListWidth, &C::SetListWidth)
            .Default(0)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(0);
    });
    return info;
}

void TrptCustomComboBox::SetTextInset(int value)
{
    textInset_ = value;
    PlaceEdit();
    Invalidate();
}

// Without an edit window only the flag is kept; CreateWnd calls this again with the stored flag,
// which also restores the mode after the window is recreated.
void TrptCustomComboBox::SetReadOnly(bool value)
{
    readOnly_ = value;
    if (HandleAllocated() && EditHandle())
        win::SendMessage(EditHandle(), win::EM_SETREADONLY, value, 0);
}

void TrptCustomComboBox::CreateParams(gui::TCreateParams& params)
{
    gui::TCustomComboBox::CreateParams(params);
    // Owner drawing at one fixed height is what makes the list ask the box to draw its items.
    params.style |= win::CBS_OWNERDRAWFIXED;
}

void TrptCustomComboBox::CreateWnd()
{
    // Read before the base creates the window, so the height sent afterwards is the one chosen
    // earlier, whatever creation does to it.
    const int itemHeight = ItemHeight();
    gui::TCustomComboBox::CreateWnd();
    // The list's items are the box's to draw at the height it chose.
    win::SendMessage(Handle(), win::CB_SETITEMHEIGHT, 0, itemHeight);
    SetReadOnly(readOnly_);
    PlaceEdit();
}

void TrptCustomComboBox::PlaceEdit()
{
    if (!HandleAllocated() || !EditHandle())
        return;
    // With width 100, button 11 and no inset the edit starts at 3 and is 81 wide, ending before
    // 84, just short of the separator at 85. An inset of 20 moves the start to 23 and cuts the
    // width to 61, so the right end stays put.
    win::SetWindowPos(EditHandle(), nullptr, textInset_ + 3, 3, Width() - buttonWidth_ - textInset_ - 8, Height() - 6,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

int TrptCustomComboBox::ListHeight() const
{
    // With items 13 high and a drop-down count of 8, three items give 13 * 3 + 2 = 41; an empty
    // list still gets one row, 15.
    const int shown = std::min(DropDownCount(), Items()->Count());
    return ItemHeight() * (shown > 0 ? shown : 1) + 2;
}

bool TrptCustomComboBox::Hot() const
{
    // The edit handle is tested before the comparison because GetFocus may return null, which
    // would equal a missing edit and make the box hot.
    return (ComponentState() & classes::csDesigning) || (HandleAllocated() && DroppedDown())
        || (EditHandle() && win::GetFocus() == EditHandle()) || hovered_;
}

void TrptCustomComboBox::DropDown()
{
    win::SendMessage(Handle(), win::CB_SETDROPPEDWIDTH, listWidth_ > 0 ? listWidth_ : Width(), 0);
    win::RECT box{};
    win::GetWindowRect(Handle(), &box);
    win::RECT work{};
    win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
    // A box ending at 1000 with a list 106 high reaches 1106, so with a work area ending at 1040
    // the flag is set. It is worked out before the base runs, so whatever the base calls finds the
    // current value.
    listOpensUpward_ = box.bottom + ListHeight() > work.bottom;
    gui::TCustomComboBox::DropDown();
}

void TrptCustomComboBox::CloseUp()
{
    gui::TCustomComboBox::CloseUp();
    DrawCombo();
}

void TrptCustomComboBox::ListWndProc(win::TMessage& message)
{
    // The list keeps its first items in view while the selection is among them.
    if (message.Msg == win::LB_SETTOPINDEX && ItemIndex() <= DropDownCount()) {
        // The message is answered here and not passed on, so the list does not scroll. An item
        // index of -1, no selection, passes the test too.
        message.Result = 0;
        return;
    }
    gui::TCustomComboBox::ListWndProc(message);
}

void TrptCustomComboBox::ComboWndProc(win::TMessage& message, win::HWND hwnd, win::WNDPROC defaultProc)
{
    gui::TCustomComboBox::ComboWndProc(message, hwnd, defaultProc);
    // Focus changes reach the edit's window, not the box's, yet Hot() depends on them, so the
    // frame is redrawn from here.
    if (hwnd == EditHandle() && (message.Msg == win::WM_SETFOCUS || message.Msg == win::WM_KILLFOCUS)
        && HandleAllocated())
        DrawCombo();
}

void TrptCustomComboBox::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_MOUSEENTER:
    case gui::CM_MOUSELEAVE:
        gui::TCustomComboBox::WndProc(message);
        if (message.LParam == 0) {
            hovered_ = message.Msg == gui::CM_MOUSEENTER;
            // With the edit focused or the list dropped the box is hot whether or not the mouse is
            // over it, so a redraw would change nothing.
            if (Enabled() && HandleAllocated() && win::GetFocus() != EditHandle() && !DroppedDown())
                DrawCombo();
        }
        return;
    case gui::CM_ENABLEDCHANGED:
        gui::TCustomComboBox::WndProc(message);
        Invalidate();
        return;
    case gui::CM_FONTCHANGED:
        gui::TCustomComboBox::WndProc(message);
        // An existing window learns the item height only in CreateWnd, hence the recreation after
        // the new height is stored.
        SetItemHeight(TextHeightOf(*Font()));
        if (HandleAllocated())
            RecreateWnd();
        return;
    default: break;
    }
    // The base goes first: its native painting would otherwise cover the flat drawing.
    gui::TCustomComboBox::WndProc(message);
    switch (message.Msg) {
    case win::WM_PAINT:
    case win::WM_SETTEXT: DrawCombo(); break;
    case win::WM_WINDOWPOSCHANGED: PlaceEdit(); break;
    default: break;
    }
}

void TrptCustomComboBox::DrawCombo()
{
    if (!HandleAllocated())
        return;
    const win::HDC dc = win::GetDC(Handle());
    if (!Enabled()) {
        DrawDisabled(dc);
    } else {
        // The inset strip lies outside the edit, so the box paints the selected item there itself.
        // DrawItem is given no device context, so the box's own canvas borrows this one and must
        // let go of it before ReleaseDC.
        if (textInset_ > 0) {
            gui::TCanvas* canvas = Canvas();
            canvas->SetHandle(dc);
            const win::RECT item{3, 3, textInset_ + 3, Height() - 3};
            canvas->Brush()->SetColor(gui::clWindow);
            canvas->FillRect(item);
            if (ItemIndex() >= 0)
                DrawItem(ItemIndex(), item, 0);
            canvas->SetHandle(nullptr);
        }
        const bool hot = Hot();
        // The frame comes before the button, whose rectangle covers the right sides of the two
        // inner frames.
        DrawFlatFrame(dc, hot);
        DrawFlatButton(dc, hot);
    }
    win::ReleaseDC(Handle(), dc);
}

namespace {

void Frame(gui::TCanvas& canvas, const win::RECT& rect, gui::TColor colour)
{
    canvas.Brush()->SetColor(colour);
    canvas.FrameRect(rect);
}

void VerticalLine(gui::TCanvas& canvas, int x, int top, int bottom, gui::TColor colour)
{
    canvas.Pen()->SetColor(colour);
    canvas.MoveTo(x, top);
    canvas.LineTo(x, bottom);
}

}  // namespace

void TrptCustomComboBox::DrawFlatFrame(win::HDC dc, bool hot)
{
    gui::TCanvas canvas;
    canvas.SetHandle(dc);
    const int w = Width(), h = Height();
    Frame(canvas, {0, 0, w, h}, hot ? gui::clHighlight : gui::clBtnFace);
    Frame(canvas, {1, 1, w - 1, h - 1}, gui::clWindow);
    Frame(canvas, {2, 2, w - buttonWidth_ - 2, h - 2}, gui::clWindow);
    canvas.SetHandle(nullptr);
}

void TrptCustomComboBox::DrawFlatButton(win::HDC dc, bool hot)
{
    gui::TCanvas canvas;
    canvas.SetHandle(dc);
    const int w = Width(), h = Height();
    // With width 100 and button 11 the button fills columns 86 to 98 and the separator stands at
    // 85, leaving column 99 to the outer frame.
    const win::RECT button{w - buttonWidth_ - 3, 1, w - 1, h - 1};
    const int separator = w - buttonWidth_ - 4;
    const bool dropped = DroppedDown();
    if (dropped || hot) {
        canvas.Brush()->SetColor(Blend(gui::clHighlight, gui::clWindow, dropped ? 50 : 30));
        canvas.FillRect(button);
        VerticalLine(canvas, separator, 1, h - 1, gui::clHighlight);
    } else {
        canvas.Brush()->SetColor(gui::clBtnFace);
        canvas.FillRect(button);
        Frame(canvas, button, gui::clWindow);
        VerticalLine(canvas, separator, 1, h - 1, gui::clWindow);
    }
    canvas.SetHandle(nullptr);
    DrawArrowGlyph(dc, dropped ? gui::clCaptionText : gui::clBtnText);
}

void TrptCustomComboBox::DrawArrowGlyph(win::HDC dc, gui::TColor colour)
{
    gui::TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Pen()->SetColor(colour);
    // For width 100 and button 11, 5.5 rounds to 6 and x is 6 + 100 - 11 - 4 = 91. LineTo leaves
    // out its end point, so the rows are 5, 3 and 1 pixels long, a triangle pointing down.
    const int x = int(rtl::Round(buttonWidth_ / 2.0)) + Width() - buttonWidth_ - 4;
    const int y = int(rtl::Round((Height() - 4) / 2.0)) + 1;
    for (int row = 0; row < 3; ++row) {
        canvas.MoveTo(x + row, y + row);
        canvas.LineTo(x + 5 - row, y + row);
    }
    canvas.SetHandle(nullptr);
}

// Covers the whole box, inset strip included, so no item is drawn there while the box is disabled.
void TrptCustomComboBox::DrawDisabled(win::HDC dc)
{
    gui::TCanvas canvas;
    canvas.SetHandle(dc);
    const win::RECT client{0, 0, Width(), Height()};
    canvas.Brush()->SetColor(gui::clBtnFace);
    canvas.FillRect(client);
    Frame(canvas, client, gui::clBtnShadow);
    canvas.SetHandle(nullptr);
    DrawArrowGlyph(dc, gui::clGrayText);
}

// --- Blend ---

gui::TColor Blend(gui::TColor colour1, gui::TColor colour2, int w)
{
    const win::COLORREF c1 = gui::ColorToRGB(colour1);
    const win::COLORREF c2 = gui::ColorToRGB(colour2);
    // The switch of scale is abrupt: 99 means 99 percent, but 100 means 100 thousandths, a tenth.
    // Weights have to stay within 0 to 1000, or a channel may leave the byte range.
    const int d = w < 100 ? 100 : 1000;
    // Adding d / 2 rounds to nearest instead of down. Mixing 0 with 255 at weight 30 gives (0 +
    // 255 * 70 + 50) / 100 = 179.
    const auto mix = [&](int a, int b) { return win::BYTE((a * w + b * (d - w) + d / 2) / d); };
    return gui::TColor(win::RGB(mix(win::GetRValue(c1), win::GetRValue(c2)), mix(win::GetGValue(c1), win::GetGValue(c2)),
                                mix(win::GetBValue(c1), win::GetBValue(c2))));
}

}  // namespace report
