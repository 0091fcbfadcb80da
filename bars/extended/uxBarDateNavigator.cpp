/*
 * Draws a month as a grid of six weeks and turns mouse and keys into a chosen date. The base class
 * keeps a selection with a start and an end and handles press, drag and release; the navigator
 * narrows it to one day and adds the title with its arrows, the month list and two buttons.
 * FontChanged measures the sizes, and painting and hit tests share the rectangles computed from
 * them. A press can start a timer, open the list or hold a button down, and later moves and
 * releases go to that state first. A choice leaves through OnDateSelected.
 */
#include "bars/extended/uxBarDateNavigator.h"

#include "bars/extended/uxBarCalendarHelpers.h"
#include "bars/extended/uxBarMonthListBox.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <cmath>

namespace bars {

namespace {

// Shared by all calendars: an index into the short day names, where 0 is Sunday. PaintDayNames
// adds the column and looks up the name, so it must not be negative.
int startOfWeek = 0;

// Neither id is 0, because an arrowTimer_ of 0 means that no arrow is held.
constexpr win::UINT_PTR kLeftArrowTimer = 1;
constexpr win::UINT_PTR kRightArrowTimer = 2;
// Milliseconds between two month steps while an arrow is held down.
constexpr unsigned kArrowInterval = 170;

bool IsNull(double date) { return date == uxBarNullDate; }

int DaysOfMonth(double date)
{
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(date, year, month, day);
    return rtl::DaysInMonth(year, month);
}

bool IsWithin(const win::RECT& rect, win::POINT point) { return win::PtInRect(&rect, point) != 0; }

// Cuts rect out of region in place. Paint uses it to keep account of what is drawn already.
void Exclude(win::HRGN region, const win::RECT& rect)
{
    const win::HRGN part = win::CreateRectRgnIndirect(&rect);
    win::CombineRgn(region, region, part, win::RGN_DIFF);
    win::DeleteObject(part);
}

// Writes text opaque over cell, its right edge 3 pixels inside the cell's, vertically centred.
void WriteRightAligned(win::HDC dc, const win::RECT& cell, const std::string& text)
{
    win::SIZE extent{};
    win::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &extent);
    const int x = cell.right - 3 - extent.cx;
    const int y = cell.top + (cell.bottom - cell.top - extent.cy) / 2;
    win::ExtTextOutA(dc, x, y, win::ETO_OPAQUE | win::ETO_CLIPPED, &cell, text.data(), int(text.size()), nullptr);
}

// The character that names a day in the day-name row: the first of its short name, or the last for the
// scripts whose short day names begin alike and end in the day's own sign. The names are texts of the
// single-byte ANSI code page, one byte a character.
std::string DayLetter(const std::string& name, int charset, const std::string& sundayName)
{
    if (name.empty()) {
        return {};
    }
    // The default charset names no script, so the system's code page decides.
    if (charset == rtl::DEFAULT_CHARSET) {
        charset = rtl::CodePageToCharset(rtl::AnsiCodePage());
    }
    // A first byte of 0x80 or more lies outside ASCII. With ASCII names such as "Sun" the first
    // letter is taken, whatever the charset.
    const bool ownScriptNames = !sundayName.empty() && static_cast<unsigned char>(sundayName[0]) >= 0x80;
    if ((charset == 134 || charset == 136 || charset == 178) && ownScriptNames) {
        return name.substr(name.size() - 1);
    }
    return name.substr(0, 1);
}

}  // namespace

int uxBarStartOfWeek() { return startOfWeek; }

namespace detail {
void SetStartOfWeek(int day) { startOfWeek = day; }
}  // namespace detail

// The calendar.

TuxBarCustomCalendar::TuxBarCustomCalendar(classes::TComponent* owner) : TCustomControl(owner)
{
    // MouseDown and MouseUp tell the second press of a double click apart, so such presses have to
    // reach the control as double clicks.
    SetControlStyle(ControlStyle() | gui::csDoubleClicks);
    const double today = rtl::Date();
    draggedDate_ = today;
    firstShownDate_ = today;
    selectionStart_ = today;
    selectionEnd_ = today;
}

const classes::TClassInfo& TuxBarCustomCalendar::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCustomCalendar", &gui::TCustomControl::StaticClass());
    return info;
}

// A drag backwards leaves the end before the start, so the two are put in order when read, not
// when stored: with start 45010 and end 45005 this gives 45005 and GetSelFinish 45010. A null end
// means a selection of the start alone.
double TuxBarCustomCalendar::GetSelStart() const
{
    return !IsNull(selectionEnd_) && selectionEnd_ < selectionStart_ ? selectionEnd_ : selectionStart_;
}

double TuxBarCustomCalendar::GetSelFinish() const
{
    return !IsNull(selectionEnd_) && selectionEnd_ > selectionStart_ ? selectionEnd_ : selectionStart_;
}

void TuxBarCustomCalendar::SetSelStart(double date)
{
    // The days drawn selected until now are repainted here: SetSelFinish sees no change when the new date
    // is the null date, which the end holds already.
    InvalidateSelection();
    selectionStart_ = date;
    // The end is emptied first so that SetSelFinish finds a difference and does its work even when
    // the same day is selected again.
    selectionEnd_ = uxBarNullDate;
    SetSelFinish(date);
}

void TuxBarCustomCalendar::SetSelFinish(double date)
{
    if (selectionEnd_ == date) {
        return;
    }
    const double oldStart = GetSelStart();
    const double oldFinish = GetSelFinish();
    InvalidateSelection();
    selectionEnd_ = date;
    if (GetSelStart() != oldStart || GetSelFinish() != oldFinish) {
        InvalidateSelection();
        Invalidate();
    }
}

// Answers true once for each double click: reading the flag clears it, so the release after the
// next single press counts again.
bool TuxBarCustomCalendar::EndsDoubleClick()
{
    const bool ends = doubleClickPress_;
    doubleClickPress_ = false;
    return ends;
}

void TuxBarCustomCalendar::RevertSelection(double date) { SetSelStart(date); }

// Ends a press by sending the control a button release at (-1, -1). That point lies outside the
// client area, so the base MouseUp puts the old selection back instead of reporting a date.
void TuxBarCustomCalendar::CancelMode()
{
    if (MouseCapture()) {
        win::TMessage release{win::WM_LBUTTONUP, 0, win::MAKELPARAM(win::WORD(-1), win::WORD(-1)), 0};
        Dispatch(release);
    }
}

void TuxBarCustomCalendar::DateSelected()
{
    if (OnDateSelected) {
        OnDateSelected(this);
    }
}

void TuxBarCustomCalendar::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.style |= win::WS_CLIPCHILDREN;
}

void TuxBarCustomCalendar::CreateWnd()
{
    TCustomControl::CreateWnd();
    // Text can be measured now that there is a window; the message makes the navigator compute its
    // sizes, which it skips without a handle.
    win::SendMessage(Handle(), gui::CM_FONTCHANGED, 0, 0);
}

void TuxBarCustomCalendar::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_CANCELMODE:
        TCustomControl::WndProc(message);
        CancelMode();
        return;
    case win::WM_CAPTURECHANGED:
        TCustomControl::WndProc(message);
        // Only another window taking the capture cancels; the release of a press gives it back to none.
        if (message.LParam != 0 && reinterpret_cast<win::HWND>(message.LParam) != Handle()) {
            CancelMode();
        }
        return;
    case win::WM_ERASEBKGND:
        // Claims the background as erased. Paint lays it down itself, and erasing before it would
        // flicker.
        message.Result = 1;
        return;
    default:
        TCustomControl::WndProc(message);
    }
}

void TuxBarCustomCalendar::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == gui::mbLeft) {
        doubleClickPress_ = gui::Has(shift, gui::ssDouble);
    }
    // The second press of a double click leaves the selection made by the first one as it is.
    if (doubleClickPress_ || button != gui::mbLeft) {
        return;
    }
    // Kept from before the press, so that leaving the calendar or releasing off the days can
    // restore it.
    draggedDate_ = GetSelStart();
    const double date = DateAtPos({x, y});
    if (!IsNull(date)) {
        SetSelStart(date);
    }
}

void TuxBarCustomCalendar::MouseMove(gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!gui::Has(shift, gui::ssLeft) || !MouseCapture()) {
        return;
    }
    const double date = DateAtPos({x, y});
    // Over a day the selection's end follows the pointer, and outside the client area the old
    // selection returns. On the title or the margins neither applies, and the last day reached
    // stays selected.
    if (!IsNull(date)) {
        SetSelFinish(date);
    } else if (!IsWithin(ClientRect(), {x, y})) {
        SetSelStart(draggedDate_);
    }
}

void TuxBarCustomCalendar::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    // The button is tested first, so releasing another button does not use up the double-click
    // flag.
    if (button != gui::mbLeft || EndsDoubleClick()) {
        return;
    }
    if (IsWithin(ClientRect(), {x, y}) && !IsNull(DateAtPos({x, y}))) {
        DateSelected();
    } else {
        RevertSelection(draggedDate_);
    }
}

// The navigator.

TuxBarDateNavigator::TuxBarDateNavigator(classes::TComponent* owner) : TuxBarCustomCalendar(owner)
{
    SetVisible(false);
    // firstShownDate_ holds the first of a month from here on. The grid arithmetic and the
    // comparison in SelectFromKey depend on that.
    firstShownDate_ = uxBarFirstOfMonth(firstShownDate_);
    SetColor(gui::clWindow);
    Font()->SetColor(gui::clWindowText);
    // A provisional size; the WM_SIZE handler replaces it once the font has been measured.
    SetBounds(0, 0, 20, 20);
}

// The month list was given a pointer to this navigator, so it is destroyed while the navigator is
// still whole.
TuxBarDateNavigator::~TuxBarDateNavigator() { monthList_.reset(); }

const classes::TClassInfo& TuxBarDateNavigator::StaticClass()
{
    static const classes::TClassInfo info("TuxBarDateNavigator", &TuxBarCustomCalendar::StaticClass());
    return info;
}

// In a drop-down the painter of the bar control that shows the combo is used, otherwise the
// manager's default one. Without a combo or a manager the result is null, which callers have to
// handle.
TuxBarPainter* TuxBarDateNavigator::GetPainter() const
{
    if (!combo_) {
        return nullptr;
    }
    TuxBarItemControl* control = uxBarItemControlOfLink(combo_->GetActiveLink());
    if (inDropDown_ && control) {
        return control->GetPainter();
    }
    TuxBarManager* manager = combo_->OwningBarManager();
    return manager ? manager->DefaultPainter() : nullptr;
}

int TuxBarDateNavigator::GetBorderKind() const
{
    const TuxBarPainter* painter = GetPainter();
    // Kind 1 turns into 2 under a painter with a flat navigator, while 0 stays 0. It is worked out
    // on each call because the painter depends on the combo's active link.
    return borderKind_ == 1 && painter && painter->FlatDateNavigator() ? 2 : borderKind_;
}

// Column 0 to 6 of a date, counted from the first day of the week. With startOfWeek 1, a Sunday
// gives 1 - 1 - 1 = -1; the remainder of a negative number stays negative in C++, so 7 is added
// and the result is 6.
int TuxBarDateNavigator::DayColumnOf(double date) const
{
    return ((rtl::DayOfWeek(date) - 1 - startOfWeek) % 7 + 7) % 7;
}

double TuxBarDateNavigator::GetFirstDate() const
{
    // A month that begins in column 3 has its grid start three days earlier. One that begins in
    // column 0 gets a whole week of the month before, so the first cell lies before the month in
    // either case.
    const int column = DayColumnOf(firstShownDate_);
    return firstShownDate_ - (column == 0 ? 7 : column);
}

double TuxBarDateNavigator::GetLastMonthDate() const { return firstShownDate_ + DaysOfMonth(firstShownDate_) - 1; }

double TuxBarDateNavigator::GetLastDate() const
{
    // Fills the 42 cells up after the month. With 30 days beginning in column 3, 42 - 30 - 3 = 9
    // days follow; with 31 days beginning in column 0, the extra week in front leaves 4.
    const int column = DayColumnOf(firstShownDate_);
    return GetLastMonthDate() + 42 - DaysOfMonth(firstShownDate_) - column - (column == 0 ? 7 : 0);
}

// Stores the month without repainting; a caller whose calendar is on the screen has to invalidate
// it.
void TuxBarDateNavigator::SetFirstDate(double date) { firstShownDate_ = uxBarFirstOfMonth(date); }

// Keeps the selection to one day: a press on 45000 dragged to 45003 leaves 45003 alone selected.
// The base class runs first, since it compares with the old start to decide whether to repaint.
void TuxBarDateNavigator::SetSelFinish(double date)
{
    TuxBarCustomCalendar::SetSelFinish(date);
    selectionStart_ = date;
}

void TuxBarDateNavigator::InvalidateSelection()
{
    if (HandleAllocated()) {
        const win::RECT days = DaysRect();
        win::InvalidateRect(Handle(), &days, false);
    }
}

// Geometry.

win::SIZE TuxBarDateNavigator::ContentClientSize() const
{
    // Six week rows are counted whatever the month, so paging does not change the size. The last 1
    // is the row of pixels where PaintButtons draws its line.
    int height = titleHeight_ + weekDayHeight_ + 6 * dayHeight_ + 1;
    if (!Bordered()) {
        // Room for the line that PaintTitle draws under the title when there is no border;
        // DaysRect starts a pixel lower for the same reason.
        ++height;
    }
    if (HasButtons()) {
        height += buttonAreaHeight_;
    }
    return {2 * sideMargin_ + 7 * dayWidth_, height};
}

win::RECT TuxBarDateNavigator::TitleRect() const { return {0, 0, ClientWidth(), titleHeight_}; }

win::RECT TuxBarDateNavigator::DaysRect() const
{
    const int top = titleHeight_ + (Bordered() ? 0 : 1);
    return {0, top, ClientWidth(), top + weekDayHeight_ + 6 * dayHeight_ + 1};
}

win::RECT TuxBarDateNavigator::LeftArrowRect() const { return {1, 1, dayWidth_ - 1, titleHeight_ - 1}; }

win::RECT TuxBarDateNavigator::RightArrowRect() const
{
    // Without a border the last pixel column is left out, as PaintTitle draws a line there.
    return {ClientWidth() - dayWidth_, 1, ClientWidth() - (Bordered() ? 1 : 2), titleHeight_ - 1};
}

void TuxBarDateNavigator::ButtonRects(win::RECT& today, win::RECT& clear) const
{
    today = {};
    clear = {};
    if (!HasButtons()) {
        return;
    }
    const int width = ClientWidth();
    const int top = ClientHeight() + buttonGap_ - buttonAreaHeight_;
    const int shown = (showToday_ ? todayWidth_ : 0) + (showClear_ ? clearWidth_ : 0);
    // Two buttons share the free width as three equal gaps, one button as two, which centres it.
    // With a width of 150 and buttons of 45 and 42 the gap is 21: Today spans 21 to 66 and Clear
    // 87 to 129.
    const int gap = (width - shown) / (showToday_ && showClear_ ? 3 : 2);
    if (showToday_) {
        today = {gap, top, gap + todayWidth_, top + buttonHeight_};
    }
    if (showClear_) {
        clear = {width - gap - clearWidth_, top, width - gap, top + buttonHeight_};
    }
}

win::RECT TuxBarDateNavigator::TodayButtonRect() const
{
    win::RECT today{}, clear{};
    ButtonRects(today, clear);
    return today;
}

win::RECT TuxBarDateNavigator::ClearButtonRect() const
{
    win::RECT today{}, clear{};
    ButtonRects(today, clear);
    return clear;
}

// Turns a point into a cell by whole division. With cells of 18 by 15, a point 40 right and 20
// down from the grid's corner is column 2, row 1, the first date plus 9. Until the font is
// measured the cell size may be 0, and the test for it prevents a division by zero.
double TuxBarDateNavigator::DateAtPos(win::POINT point)
{
    const win::RECT days = DaysRect();
    const win::RECT cells{sideMargin_, days.top + weekDayHeight_, ClientWidth() - sideMargin_,
                          days.top + weekDayHeight_ + 6 * dayHeight_};
    if (!IsWithin(ClientRect(), point) || !IsWithin(cells, point) || dayWidth_ <= 0 || dayHeight_ <= 0) {
        return uxBarNullDate;
    }
    const int column = (point.x - cells.left) / dayWidth_;
    const int row = (point.y - cells.top) / dayHeight_;
    // One month is shown: the days of the months before and after it in the grid count as well.
    return GetFirstDate() + 7 * row + column;
}

// Metrics and window.

void TuxBarDateNavigator::FontChanged()
{
    gui::TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const win::SIZE zero = canvas->TextExtent("0");
    // All sizes grow from the digit 0. If it is 6 by 13, a day cell is 18 by 15, the side margin
    // 12, the title 18 high with a border and the row of day names 16. That makes the content 150
    // wide and, without buttons, 125 high.
    dayWidth_ = 3 * zero.cx;
    sideMargin_ = 2 * zero.cx;
    dayHeight_ = zero.cy + 2;
    titleHeight_ = zero.cy + 4 + (borderKind_ != 0 ? 1 : 0);
    weekDayHeight_ = dayHeight_ + 1;
    todayWidth_ = canvas->TextWidth(uxBarTodayText()) + dayWidth_;
    clearWidth_ = canvas->TextWidth(uxBarClearText()) + dayWidth_;
    const int size = Font()->Size();
    // With a font size of 8 the gap is 4, a button 20 high and the whole button area 6 + 20 + 4 =
    // 30.
    buttonGap_ = size / 2;
    buttonHeight_ = win::MulDiv(size, 5, 2);
    buttonAreaHeight_ = size * 3 / 4 + buttonHeight_ + buttonGap_;
    // Runs the WM_SIZE handler at once, which fits the window to the new measures.
    win::SendMessage(Handle(), win::WM_SIZE, 0, 0);
}

void TuxBarDateNavigator::ApplyColors()
{
    if (combo_) {
        combo_->PrepareWindowColors(this);
    }
}

void TuxBarDateNavigator::CreateParams(gui::TCreateParams& params)
{
    TuxBarCustomCalendar::CreateParams(params);
    if (inDropDown_) {
        // The base class's styles are replaced, not extended. The window starts as a child and
        // CreateWnd then moves it to the desktop; a flat navigator gets no system frame because
        // NonClientPaint draws a thin one.
        params.style = win::WS_CHILD | win::WS_CLIPCHILDREN | (GetBorderKind() != 2 ? win::WS_DLGFRAME : 0);
        params.exStyle = win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW;
        params.windowClass.style |= win::CS_SAVEBITS;
    }
    if (borderKind_ == 0) {
        // The system draws the border of a navigator that draws none itself.
        params.exStyle |= win::WS_EX_CLIENTEDGE;
    }
}

void TuxBarDateNavigator::CreateWnd()
{
    // The combo sets the colours before the window is created.
    ApplyColors();
    TuxBarCustomCalendar::CreateWnd();
    if (inDropDown_) {
        // A window of its own on the screen that draws as focused while the combo keeps the focus.
        win::SetParent(Handle(), nullptr);
        // Handed straight to the default handler, so the system is not asked to move the real
        // focus.
        win::TMessage setFocus{win::WM_SETFOCUS, 0, 0, 0};
        DefaultHandler(setFocus);
    }
}

void TuxBarDateNavigator::NonClientPaint()
{
    if (!Bordered()) {
        return;
    }
    const win::HDC dc = win::GetWindowDC(Handle());
    const rtl::ScopeExit release([this, dc] { win::ReleaseDC(Handle(), dc); });
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    // A window DC has its origin at the window's corner, so the screen rectangle is shifted to
    // start at 0, 0.
    win::OffsetRect(&window, -window.left, -window.top);
    if (GetBorderKind() == 1) {
        // Finds the innermost ring of the border. With a window 156 wide and a client area of 150,
        // each side has 3 pixels, the inset is 2, and the edge runs directly around the client
        // area.
        const int inset = (window.right - ClientWidth()) / 2 - 1;
        win::InflateRect(&window, -inset, -inset);
        win::DrawEdge(dc, &window, win::BDR_SUNKENOUTER, win::BF_RECT);
    } else {
        // The system owns this brush, so it is not deleted.
        win::FrameRect(dc, &window, win::GetSysColorBrush(win::COLOR_BTNSHADOW));
    }
}

void TuxBarDateNavigator::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_FONTCHANGED:
        TuxBarCustomCalendar::WndProc(message);
        if (HandleAllocated()) {
            FontChanged();
        }
        return;
    case win::WM_SIZE: {
        TuxBarCustomCalendar::WndProc(message);
        // Holds the client area at the content's size: the window gets its present frame plus the
        // content, so 26 with a client width of 20 becomes 156 for a content of 150. The size
        // message this causes finds the sizes equal and stops. A content width of 0 means nothing
        // is measured yet.
        const win::SIZE content = ContentClientSize();
        if (content.cx > 0 && (ClientWidth() != content.cx || ClientHeight() != content.cy)) {
            SetBounds(Left(), Top(), Width() - ClientWidth() + content.cx, Height() - ClientHeight() + content.cy);
        }
        return;
    }
    case win::WM_NCCALCSIZE:
        TuxBarCustomCalendar::WndProc(message);
        // After the system has worked out the client area, a pixel more is taken from each side
        // for the border NonClientPaint draws. LParam points to a plain rectangle when WParam is 0
        // and to NCCALCSIZE_PARAMS otherwise.
        if (Bordered() && message.WParam == 0 && message.LParam != 0) {
            win::InflateRect(reinterpret_cast<win::RECT*>(message.LParam), -1, -1);
        } else if (Bordered() && message.LParam != 0) {
            win::InflateRect(&reinterpret_cast<win::NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0], -1, -1);
        }
        return;
    case win::WM_NCPAINT:
        TuxBarCustomCalendar::WndProc(message);
        NonClientPaint();
        return;
    case win::WM_TIMER:
        if (message.WParam == kLeftArrowTimer || message.WParam == kRightArrowTimer) {
            ArrowTick();
            return;
        }
        TuxBarCustomCalendar::WndProc(message);
        return;
    case win::WM_DESTROY:
        // Stopped before the base class handles the message, while the window the timer belongs to
        // is still there.
        StopArrowTimer();
        TuxBarCustomCalendar::WndProc(message);
        return;
    case win::WM_MOUSEACTIVATE:
        // A click into the drop-down leaves the focus in the combo's edit.
        if (inDropDown_) {
            message.Result = win::MA_NOACTIVATE;
            return;
        }
        TuxBarCustomCalendar::WndProc(message);
        return;
    default:
        TuxBarCustomCalendar::WndProc(message);
    }
}

// Months and the arrows.

void TuxBarDateNavigator::MoveMonths(int delta)
{
    SetFirstDate(rtl::IncMonth(firstShownDate_, delta));
    if (HandleAllocated()) {
        // The buttons stay as they are.
        const win::RECT changed{0, 0, ClientWidth(), DaysRect().bottom};
        win::InvalidateRect(Handle(), &changed, false);
    }
}

// The timer message carries no position, so the cursor is asked for. Off the held arrow the timer
// keeps running without turning pages, and coming back resumes the paging.
void TuxBarDateNavigator::ArrowTick()
{
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::ScreenToClient(Handle(), &cursor);
    if (arrowTimer_ == kLeftArrowTimer && IsWithin(LeftArrowRect(), cursor)) {
        MoveMonths(-1);
    } else if (arrowTimer_ == kRightArrowTimer && IsWithin(RightArrowRect(), cursor)) {
        MoveMonths(1);
    }
}

// Clearing arrowTimer_ also hands the mouse back: while it is set, MouseMove ignores moves and
// MouseUp merely stops the timer.
void TuxBarDateNavigator::StopArrowTimer()
{
    if (HandleAllocated()) {
        uxBarKillTimerId(Handle(), arrowTimer_);
    }
    // A timer of a window gone went with it.
    arrowTimer_ = 0;
}

void TuxBarDateNavigator::OpenMonthList(double pressedMonth)
{
    monthListOffset_ = 0;
    monthList_ = std::make_unique<TAMonthListBox>(nullptr, this);
    monthList_->Font()->Assign(Font());
    // Puts the pressed month fourth, with the three months before it above.
    monthList_->SetTopDate(rtl::IncMonth(pressedMonth, -3));
    monthList_->HandleNeeded();
    win::SendMessage(monthList_->Handle(), gui::CM_FONTCHANGED, 0, 0);
    const win::RECT title = TitleRect();
    // The list is a window of its own, so the title's centre is converted to screen coordinates.
    // Its size is read after the font message above, and it is shown without being activated.
    win::POINT centre{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    win::ClientToScreen(Handle(), &centre);
    const int width = monthList_->Width();
    const int height = monthList_->Height();
    win::SetWindowPos(monthList_->Handle(), win::HWND_TOPMOST, centre.x - width / 2, centre.y - height / 2, width,
                      height, win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
}

void TuxBarDateNavigator::CloseMonthList(bool choose)
{
    // Read before the list is destroyed below. The null date, for a closing without a choice,
    // leaves the shown month as it is.
    const double month = choose && monthList_ ? monthList_->SelectedMonth() : uxBarNullDate;
    monthList_.reset();
    if (!IsNull(month)) {
        SetFirstDate(rtl::IncMonth(month, -monthListOffset_));
        Invalidate();
    }
}

// Ends whatever a press has left going on, without choosing a month or changing the selection. The
// combo's CloseUp calls it as well as CancelMode.
void TuxBarDateNavigator::EndTransientStates()
{
    StopArrowTimer();
    CloseMonthList(false);
    if (todayActive_ || clearActive_) {
        todayActive_ = todayPressed_ = clearActive_ = clearPressed_ = false;
        Invalidate();
    }
}

void TuxBarDateNavigator::CancelMode()
{
    TuxBarCustomCalendar::CancelMode();
    EndTransientStates();
}

// Mouse and keys.

void TuxBarDateNavigator::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    const win::POINT point{x, y};
    // The buttons are tested before the base class sees the press, so that neither the selection
    // nor draggedDate_ changes until the release.
    if (inDropDown_ && button == gui::mbLeft) {
        win::RECT today{}, clear{};
        ButtonRects(today, clear);
        if (showToday_ && IsWithin(today, point)) {
            todayActive_ = todayPressed_ = true;
            win::InvalidateRect(Handle(), &today, false);
            return;
        }
        if (showClear_ && IsWithin(clear, point)) {
            clearActive_ = clearPressed_ = true;
            win::InvalidateRect(Handle(), &clear, false);
            return;
        }
        // A press in the button area beside the buttons is swallowed.
        if (HasButtons() && y >= ClientHeight() - buttonAreaHeight_) {
            return;
        }
    }
    TuxBarCustomCalendar::MouseDown(button, shift, x, y);
    if (button != gui::mbLeft) {
        return;
    }
    // The arrows lie within the title, so they are tested before it; otherwise a press on them
    // would open the month list.
    if (IsWithin(LeftArrowRect(), point) || IsWithin(RightArrowRect(), point)) {
        const bool left = IsWithin(LeftArrowRect(), point);
        // The first step comes with the press and the timer adds the others: an arrow held for a
        // second moves about six months, one at once and five by ticks 170 ms apart.
        MoveMonths(left ? -1 : 1);
        StopArrowTimer();
        arrowTimer_ = left ? kLeftArrowTimer : kRightArrowTimer;
        win::SetTimer(Handle(), arrowTimer_, kArrowInterval, nullptr);
    } else if (IsWithin(TitleRect(), point)) {
        OpenMonthList(firstShownDate_);
    }
}

void TuxBarDateNavigator::MouseMove(gui::TShiftState shift, int x, int y)
{
    if (arrowTimer_ != 0) {
        return;
    }
    // The press began in the navigator, so the moves arrive here too. The point goes through
    // screen coordinates into the list's own before it is passed on.
    if (monthList_) {
        win::POINT point{x, y};
        win::ClientToScreen(Handle(), &point);
        win::ScreenToClient(monthList_->Handle(), &point);
        monthList_->MouseMove(shift, point.x, point.y);
        return;
    }
    if (todayActive_ || clearActive_) {
        const win::RECT rect = todayActive_ ? TodayButtonRect() : ClearButtonRect();
        // A reference to the held button's flag: the button looks released while the pointer is
        // off it and pressed again on its return, and is repainted when that changes.
        bool& pressed = todayActive_ ? todayPressed_ : clearPressed_;
        if (pressed != IsWithin(rect, {x, y})) {
            pressed = !pressed;
            win::InvalidateRect(Handle(), &rect, false);
        }
        return;
    }
    TuxBarCustomCalendar::MouseMove(shift, x, y);
}

// Asks for the states in the same order as MouseMove: arrow, month list, button, and the days
// last. A release that ends an arrow or the list selects no day.
void TuxBarDateNavigator::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    if (arrowTimer_ != 0) {
        StopArrowTimer();
        return;
    }
    if (monthList_) {
        CloseMonthList(true);
        return;
    }
    const win::POINT point{x, y};
    bool overButton = false;
    if (todayActive_ || clearActive_) {
        // Noted before the flags are cleared, since the choice between today and the null date
        // below depends on it.
        const bool today = todayActive_;
        const win::RECT rect = today ? TodayButtonRect() : ClearButtonRect();
        todayActive_ = todayPressed_ = clearActive_ = clearPressed_ = false;
        win::InvalidateRect(Handle(), &rect, false);
        // Letting go off the button gives the press up and leaves the selection alone.
        if (!IsWithin(rect, point)) {
            return;
        }
        SetSelStart(today ? rtl::Date() : uxBarNullDate);
        overButton = true;
    }
    if (button != gui::mbLeft) {
        return;
    }
    if (overButton) {
        if (!EndsDoubleClick()) {
            DateSelected();
        }
        return;
    }
    TuxBarCustomCalendar::MouseUp(button, shift, x, y);
}

void TuxBarDateNavigator::DblClick()
{
    TuxBarCustomCalendar::DblClick();
    // In the drop-down a single click has chosen the date already. Elsewhere a double click on a
    // day also gives the form its modal result, so a dialog closes with that day.
    if (inDropDown_) {
        return;
    }
    // The event brings no position, so the cursor's is used to make sure that a day was hit and
    // not the title.
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::ScreenToClient(Handle(), &cursor);
    if (IsNull(DateAtPos(cursor))) {
        return;
    }
    if (gui::TCustomForm* form = gui::GetParentForm(this)) {
        form->SetModalResult(1);
    }
}

// Turns to the date's month when it is not the one shown, also for a day visible at the grid's
// edge, and then selects it. OnDateSelected is not raised: moving by keys is not yet a choice.
void TuxBarDateNavigator::SelectFromKey(double date)
{
    if (uxBarFirstOfMonth(date) != firstShownDate_) {
        SetFirstDate(date);
        Invalidate();
    }
    SetSelStart(date);
}

void TuxBarDateNavigator::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TuxBarCustomCalendar::KeyDown(key, shift);
    if (!inDropDown_) {
        return;
    }
    double date = GetSelStart();
    // With nothing selected, the keys start from today.
    if (IsNull(date)) {
        date = rtl::Date();
    }
    // True for Ctrl alone. With Shift held as well, Home and End go by the week, as they do
    // without Ctrl.
    const bool ctrlOnly = shift == gui::TShiftState(1u << gui::ssCtrl);
    switch (key) {
    case win::VK_RETURN:
        // An open month list keeps Enter from reporting the day behind it.
        if (!monthList_) {
            DateSelected();
        }
        return;
    case win::VK_PRIOR:
        SelectFromKey(rtl::IncMonth(date, -1));
        return;
    case win::VK_NEXT:
        SelectFromKey(rtl::IncMonth(date, 1));
        return;
    case win::VK_HOME:
        // With a date in column 4, Home goes back 4 days to the start of the week and End goes 2
        // forward to its last day; with Ctrl they go to the ends of the month.
        SelectFromKey(ctrlOnly ? uxBarFirstOfMonth(date) : date - DayColumnOf(date));
        return;
    case win::VK_END:
        SelectFromKey(ctrlOnly ? uxBarFirstOfMonth(date) + DaysOfMonth(date) - 1 : date + 6 - DayColumnOf(date));
        return;
    case win::VK_LEFT:
        SelectFromKey(date - 1);
        return;
    case win::VK_RIGHT:
        SelectFromKey(date + 1);
        return;
    case win::VK_UP:
        SelectFromKey(date - 7);
        return;
    case win::VK_DOWN:
        SelectFromKey(date + 7);
        return;
    default:
        return;
    }
}

// Painting.

void TuxBarDateNavigator::Paint()
{
    gui::TCanvas* canvas = Canvas();
    const win::HDC dc = canvas->Handle();
    const win::RECT client = ClientRect();
    // Starts as the whole client area and loses each part that draws its own background. What is
    // left is filled at the end, so pixels are not painted twice and do not flicker.
    const win::HRGN remaining = win::CreateRectRgnIndirect(&client);
    const rtl::ScopeExit freeRegion([remaining] { win::DeleteObject(remaining); });
    const win::HGDIOBJ oldFont = win::SelectObject(dc, Font()->Handle());
    const rtl::ScopeExit restoreFont([dc, oldFont] { win::SelectObject(dc, oldFont); });

    const win::RECT days = DaysRect();
    // The last row of pixels stays in, as the cells end a pixel above DaysRect's bottom. It
    // becomes background unless PaintButtons draws its line there.
    Exclude(remaining, {days.left + sideMargin_, days.top, days.right - sideMargin_, days.bottom - 1});
    PaintTitle(dc, remaining, TitleRect());
    PaintDayNames(dc, days);
    PaintDays(dc, days);
    PaintButtons(dc, remaining);

    // Comes last, when the title, the line and the buttons have been taken out of the region;
    // filled earlier, it would cover less or paint over them.
    const win::HBRUSH back = win::CreateSolidBrush(gui::ColorToRGB(Color()));
    win::FillRgn(dc, remaining, back);
    win::DeleteObject(back);
}

void TuxBarDateNavigator::PaintTitle(win::HDC dc, win::HRGN remaining, win::RECT title)
{
    // Half the title's height, made odd so that the arrow has a middle row for its tip: 18 gives
    // 9, and 20 gives 10 and so 11.
    const int arrowSize = (title.bottom - title.top) / 2 + ((title.bottom - title.top) / 2 % 2 == 0 ? 1 : 0);
    win::RECT excluded = title;
    if (!Bordered()) {
        // Includes the line drawn under the title, which lies a pixel below its rectangle.
        win::InflateRect(&excluded, 0, 1);
    }
    Exclude(remaining, excluded);
    const win::COLORREF buttonText = win::GetSysColor(win::COLOR_BTNTEXT);
    if (!Bordered()) {
        uxBarFillWithColor(dc, {title.left, title.bottom, title.right, title.bottom + 1}, buttonText);
        uxBarFillWithColor(dc, {title.right - 1, title.top, title.right, title.bottom}, buttonText);
        // The title shrinks by each line or edge drawn, so that the opaque text below does not
        // cover them.
        --title.right;
    }
    if (GetBorderKind() == 2) {
        uxBarFillWithColor(dc, {title.left, title.bottom - 1, title.right, title.bottom}, win::GetSysColor(win::COLOR_BTNSHADOW));
        --title.bottom;
    } else {
        win::DrawEdge(dc, &title, win::BDR_RAISEDINNER, win::BF_RECT);
        win::InflateRect(&title, -1, -1);
    }

    TuxBarPainter* painter = GetPainter();
    const gui::TColor titleColor = painter ? painter->DateNavigatorTitleColor() : gui::clBtnFace;
    const std::string text = uxBarMonthTitle(firstShownDate_);
    win::SIZE extent{};
    win::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &extent);
    win::SetTextColor(dc, buttonText);
    win::SetBkColor(dc, gui::ColorToRGB(titleColor));
    // The opaque flag fills the whole title with its colour while the text is written. The arrows
    // therefore have to be drawn after it.
    win::ExtTextOutA(dc, title.left + (title.right - title.left - extent.cx) / 2,
                     title.top + (title.bottom - title.top - extent.cy) / 2, win::ETO_OPAQUE | win::ETO_CLIPPED, &title,
                     text.data(), int(text.size()), nullptr);

    // The arrows stand on the title's face, their vertical bases toward the month's name.
    const int centre = (title.top + title.bottom) / 2;
    // With a title from 1 to 149, a side margin of 12 and an arrow size of 9, the bases stand at
    // 11 and 138 and the tips 4 pixels further out, at 7 and 142.
    const int half = arrowSize / 2;
    const int leftBase = title.left + sideMargin_ - 2;
    const int rightBase = title.right - sideMargin_ + 1;
    const win::POINT arrows[2][3] = {
        {{leftBase, centre - half}, {leftBase, centre + half}, {leftBase - half, centre}},
        {{rightBase, centre - half}, {rightBase, centre + half}, {rightBase + half, centre}},
    };
    for (const auto& arrow : arrows) {
        uxBarFillPolygon(dc, arrow, 2, gui::clBtnText, gui::clBtnText);
    }
}

void TuxBarDateNavigator::PaintDayNames(win::HDC dc, const win::RECT& days)
{
    // Two pixels short of the row's full height: a shadow line and a blank one follow below the
    // names.
    const win::RECT row{days.left + sideMargin_, days.top, days.right - sideMargin_, days.top + weekDayHeight_ - 2};
    const win::COLORREF back = gui::ColorToRGB(Color());
    uxBarFillWithColor(dc, {row.left - 8, row.top, row.left, row.bottom + 2}, back);
    uxBarFillWithColor(dc, {row.right, row.top, row.right + 8, row.bottom + 2}, back);
    uxBarFillWithColor(dc, {row.left, row.bottom, row.right, row.bottom + 1}, win::GetSysColor(win::COLOR_BTNSHADOW));
    uxBarFillWithColor(dc, {row.left, row.bottom + 1, row.right, row.bottom + 2}, back);
    const auto& names = rtl::DefaultFormatSettings().ShortDayNames;
    win::SetTextColor(dc, win::GetSysColor(win::COLOR_BTNTEXT));
    win::SetBkColor(dc, back);
    for (int column = 0; column < 7; ++column) {
        // Turns the names to the week's start, in step with DayColumnOf: with startOfWeek 1,
        // column 6 reads (1 + 6) % 7 = 0, the Sunday.
        const std::string& name = names[(startOfWeek + column) % 7];
        const win::RECT cell{row.left + column * dayWidth_, row.top, row.left + (column + 1) * dayWidth_, row.bottom};
        WriteRightAligned(dc, cell, DayLetter(name, Font()->Charset(), names[0]));
    }
}

void TuxBarDateNavigator::PaintDays(win::HDC dc, const win::RECT& days)
{
    const bool flat = GetBorderKind() == 2;
    // Any time of day is cut off, because the cells hold whole days and are compared for equality.
    const double today = std::trunc(rtl::Date());
    const double first = GetFirstDate();
    const double selStart = GetSelStart();
    const double selFinish = GetSelFinish();
    gui::TColor selectedBack = Bordered() ? gui::clBtnFace : gui::clHighlight;
    TuxBarManager* manager = combo_ ? combo_->OwningBarManager() : nullptr;
    if (flat && manager) {
        selectedBack = manager->FlatSelectionColor();
    }
    const int left = days.left + sideMargin_;
    const int top = days.top + weekDayHeight_;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const double date = first + 7 * row + column;
            const bool selected = selStart <= date && date <= selFinish;
            const bool outside = date < firstShownDate_ || date > GetLastMonthDate();
            win::RECT cell{left + column * dayWidth_, top + row * dayHeight_, left + (column + 1) * dayWidth_,
                           top + (row + 1) * dayHeight_};
            // The number is placed by the full cell even when today's frame makes the cell
            // smaller, so it stays in line with the column. The smaller cell bounds the opaque
            // fill, which would otherwise wipe out the frame.
            const win::RECT textCell = cell;
            if (date == today) {
                const win::HBRUSH frame = win::CreateSolidBrush(win::RGB(0x80, 0, 0));
                win::FrameRect(dc, &cell, frame);
                win::DeleteObject(frame);
                win::InflateRect(&cell, -1, -1);
            }
            // Selected days take the highlight text colour except in the flat look, where they
            // keep the window's. Days of the neighbouring months turn grey while they are not
            // selected.
            int textColor = win::COLOR_WINDOWTEXT;
            if (selected && !flat) {
                textColor = win::COLOR_HIGHLIGHTTEXT;
            } else if (!selected && outside) {
                textColor = win::COLOR_GRAYTEXT;
            }
            win::SetTextColor(dc, win::GetSysColor(textColor));
            win::SetBkColor(dc, gui::ColorToRGB(selected ? selectedBack : Color()));
            int year = 0, month = 0, day = 0;
            rtl::DecodeDate(date, year, month, day);
            const std::string number = std::to_string(day);
            win::SIZE extent{};
            win::GetTextExtentPoint32A(dc, number.data(), int(number.size()), &extent);
            win::ExtTextOutA(dc, textCell.right - 3 - extent.cx, cell.top + (cell.bottom - cell.top - extent.cy) / 2,
                             win::ETO_OPAQUE | win::ETO_CLIPPED, &cell, number.data(), int(number.size()), nullptr);
        }
    }
}

void TuxBarDateNavigator::PaintButtons(win::HDC dc, win::HRGN remaining)
{
    if (!HasButtons()) {
        return;
    }
    // This is the spare row of pixels at the bottom of DaysRect, directly above the button area.
    const int lineY = ClientHeight() - buttonAreaHeight_ - 1;
    const win::RECT line{sideMargin_, lineY, ClientWidth() - sideMargin_, lineY + 1};
    uxBarFillWithColor(dc, line, win::GetSysColor(win::COLOR_BTNSHADOW));
    Exclude(remaining, line);
    TuxBarPainter* painter = GetPainter();
    win::RECT today{}, clear{};
    ButtonRects(today, clear);
    const struct {
        bool shown;
        const win::RECT& rect;
        bool pressed;
        std::string text;
    } buttons[] = {{showToday_, today, todayActive_ && todayPressed_, uxBarTodayText()},
                   {showClear_, clear, clearActive_ && clearPressed_, uxBarClearText()}};
    for (const auto& button : buttons) {
        if (!button.shown) {
            continue;
        }
        // Taken out of the region so that the closing fill in Paint does not cover the button.
        Exclude(remaining, button.rect);
        if (painter) {
            painter->DrawDateNavigatorButton(combo_, dc, button.pressed, button.text, button.rect);
        } else {
            // Without a painter of the combo's, a temporary TuxBarPainter draws the button.
            TuxBarPainter().DrawDateNavigatorButton(combo_, dc, button.pressed, button.text, button.rect);
        }
    }
}

}  // namespace bars
