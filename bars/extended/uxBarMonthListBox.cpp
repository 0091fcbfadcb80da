/*
 * Shows seven consecutive months in a popup window and tracks which one the mouse points at.
 * MouseMove either turns the position into a hot row or, above and below the list, starts a timer
 * whose id holds both direction and speed. Each timer message shifts topShownDate_ by one month,
 * and both Paint and SelectedMonth derive a row's month by adding the row to that date.
 * FontChanged has to run before rows have a height, as it takes its measures from the navigator.
 */
#include "bars/extended/uxBarMonthListBox.h"

#include "bars/extended/uxBarCalendarHelpers.h"
#include "bars/extended/uxBarDateNavigator.h"
#include "bars/extended/uxBarExtCombos.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Dates.h"
#include "platform/text/DrawText.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"

#include <cstdlib>

namespace bars {

// The navigator is used at once and again in FontChanged; it must not be null and is not owned.
TAMonthListBox::TAMonthListBox(classes::TComponent* owner, TuxBarDateNavigator* navigator)
    : TCustomControl(owner), navigator_(navigator), topShownDate_(uxBarNullDate)
{
    SetVisible(false);
    SetColor(navigator->Color());
    Font()->SetColor(navigator->Font()->Color());
}

TAMonthListBox::~TAMonthListBox() { StopScroll(); }

const classes::TClassInfo& TAMonthListBox::StaticClass()
{
    static const classes::TClassInfo info("TAMonthListBox", &gui::TCustomControl::StaticClass());
    return info;
}

void TAMonthListBox::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Assigned rather than added, which drops the base's child style so that the list can reach
    // beyond its parent's area.
    params.style = win::WS_POPUP | win::WS_BORDER;
    params.exStyle = win::WS_EX_TOPMOST;
    params.windowClass.style |= win::CS_SAVEBITS;
}

void TAMonthListBox::FontChanged()
{
    rowHeight_ = navigator_->TitleHeight() - 2;
    // Borders are added because SetBounds takes the outer size. Title height 20, day width 25 and
    // borders of 1 give rows of 18 and a window of 152 by 128.
    const int width = 2 * win::GetSystemMetrics(win::SM_CXBORDER) + 6 * navigator_->DayWidth();
    const int height = 2 * win::GetSystemMetrics(win::SM_CYBORDER) + 7 * rowHeight_;
    SetBounds(Left(), Top(), width, height);
}

void TAMonthListBox::SetTopDate(double date)
{
    // Kept on the first so that adding months never meets a day the target month lacks.
    topShownDate_ = date == uxBarNullDate ? date : uxBarFirstOfMonth(date);
    Invalidate();
}

void TAMonthListBox::SetHotRow(int row)
{
    if (hotRow_ != row) {
        hotRow_ = row;
        Invalidate();
    }
}

double TAMonthListBox::SelectedMonth() const
{
    return hotRow_ < 0 || topShownDate_ == uxBarNullDate ? uxBarNullDate : rtl::IncMonth(topShownDate_, hotRow_);
}

void TAMonthListBox::StopScroll()
{
    if (HandleAllocated()) {
        uxBarKillTimerId(Handle(), scrollTimerId_);
    }
    // A timer of a window gone went with it.
    scrollTimerId_ = 0;
}

void TAMonthListBox::StartScroll(int step)
{
    // Steps -4 to -1 give ids 1 to 4 and steps 1 to 4 give 6 to 9, so an id is never 0 and WndProc
    // finds the direction by comparing with 6. Step 0 is not allowed: it would index before the
    // intervals.
    const auto id = win::UINT_PTR(step + 5);
    // Restarting on every mouse move would keep putting off the next tick.
    if (scrollTimerId_ == id) {
        return;
    }
    StopScroll();
    static constexpr unsigned intervals[] = {500, 250, 100, 50};
    scrollTimerId_ = id;
    win::SetTimer(Handle(), id, intervals[std::abs(step) - 1], nullptr);
}

void TAMonthListBox::MouseMove(gui::TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    const int height = ClientHeight();
    const win::RECT client = ClientRect();
    if (win::PtInRect(&client, win::POINT{x, y})) {
        // With rows of 18, y = 40 is row 2; the test avoids dividing by zero before the rows are
        // measured.
        SetHotRow(rowHeight_ > 0 ? y / rowHeight_ : -1);
        StopScroll();
        return;
    }
    SetHotRow(-1);
    if (y >= 0 && y < height) {
        StopScroll();
        return;
    }
    // Counts from 1 on both sides: y = -1 gives -1 and y = height gives 1. At a distance of 30 the
    // step is 1 + 2 = 3, a tick every 100 ms; from 36 on it is 4.
    const int distance = y < 0 ? y : y + 1 - height;
    const int sign = distance < 0 ? -1 : 1;
    int step = sign + distance / 12;
    if (std::abs(step) > 4) {
        step = sign * 4;
    }
    StartScroll(step);
}

void TAMonthListBox::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_FONTCHANGED:
        TCustomControl::WndProc(message);
        FontChanged();
        return;
    case win::WM_ERASEBKGND:
        // Claims the erase as done, since Paint fills the whole client area itself.
        message.Result = 1;
        return;
    case win::WM_TIMER:
        // A tick still queued from an earlier speed carries another id and must not scroll.
        if (message.WParam == scrollTimerId_ && scrollTimerId_ != 0) {
            SetTopDate(rtl::IncMonth(topShownDate_, scrollTimerId_ < 6 ? -1 : 1));
            return;
        }
        TCustomControl::WndProc(message);
        return;
    case win::WM_DESTROY:
        StopScroll();
        TCustomControl::WndProc(message);
        return;
    default:
        TCustomControl::WndProc(message);
    }
}

void TAMonthListBox::Paint()
{
    gui::TCanvas* canvas = Canvas();
    const win::HDC dc = canvas->Handle();
    const win::HGDIOBJ oldFont = win::SelectObject(dc, Font()->Handle());
    const rtl::ScopeExit restoreFont([dc, oldFont] { win::SelectObject(dc, oldFont); });
    const win::COLORREF back = gui::ColorToRGB(Color());
    const win::COLORREF text = gui::ColorToRGB(Font()->Color());
    const int width = ClientWidth();
    for (int row = 0; row < 7; ++row) {
        win::RECT rect{0, row * rowHeight_, width, (row + 1) * rowHeight_};
        const bool hot = row == hotRow_;
        uxBarFillWithColor(dc, rect, hot ? text : back);
        // Without a date the rows are filled but get no titles.
        if (topShownDate_ == uxBarNullDate) {
            continue;
        }
        win::SetBkMode(dc, win::TRANSPARENT);
        win::SetTextColor(dc, hot ? back : text);
        const std::string title = uxBarMonthTitle(rtl::IncMonth(topShownDate_, row));
        win::DrawTextA(dc, title.data(), int(title.size()), &rect,
                       win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOPREFIX);
    }
    const win::RECT below{0, 7 * rowHeight_, width, ClientHeight()};
    uxBarFillWithColor(dc, below, back);
}

}  // namespace bars
