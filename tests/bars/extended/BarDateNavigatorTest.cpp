// The month calendar: the six weeks it shows for the locale's first day of the week, its size from the
// measured digit, the keys of a drop-down, the arrows and the month list that repeat on the virtual
// clock, the "Today" and "Clear" buttons, today's frame and the day names on the screen.

#include "tests/bars/BarsFixture.h"

#include "bars/extended/uxBarDateNavigator.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarMonthListBox.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

using rtl::EncodeDate;

// Drives the month calendar on a form, either embedded or as a drop-down with a place on the
// screen, and reads the result from its getters and its pixels. The fixture installs a locale
// chosen by a virtual method, so a derived fixture can repeat a test with weeks that begin on
// Monday. Mouse positions are computed from the calendar's own measures, such as the title height
// and the day width, and so do not depend on the font. Repeating actions are checked to the
// millisecond by advancing the virtual clock, which must be done after the press that starts them.
double FirstOfMonth(double date)
{
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(date, year, month, day);
    return EncodeDate(year, month, 1);
}

// The base for the calendar tests. The date is fixed at 31 January 2021, a Sunday at the end of a
// month, which serves both the tests of today's cell and those of the "Today" button.
class DateNavigatorTest : public BarsTest {
protected:
    void SetUp() override
    {
        // The virtual call reaches a derived fixture's override, since SetUp runs on the
        // completely constructed object; in the constructor it would not. It comes before the
        // base's SetUp and the form, so both see the locale.
        rtl::SetLocaleSource(Locale());
        clock.SetNow(EncodeDate(2021, 1, 31) + 0.5);
        BarsTest::SetUp();
        MakeForm(400, 300);
    }
    void TearDown() override
    {
        // The locale is reset last, after the base has taken down what was made under it.
        BarsTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }
    // A fresh source is returned by unique_ptr because SetLocaleSource takes it over.
    virtual std::unique_ptr<rtl::FixedLocaleSource> Locale() const { return rtl::FixedLocaleSource::UnitedStates(); }

    // A navigator on the form, or one that drops down at (500, 100) on the screen.
    bars::TuxBarDateNavigator* NewNavigator(bool inDropDown = false)
    {
        auto* navigator = new bars::TuxBarDateNavigator(form);
        // The mode is set before the parent and before HandleNeeded, so the window is created
        // knowing whether it is a drop-down.
        navigator->SetInDropDown(inDropDown);
        navigator->SetShowClear(true);
        navigator->SetParent(form);
        navigator->SetLeft(10);
        navigator->SetTop(10);
        navigator->SetVisible(true);
        navigator->HandleNeeded();
        // A drop-down is put on the screen explicitly, since no combo does it here. SWP_NOACTIVATE
        // leaves the active window as it is.
        if (inDropDown) {
            win::SetWindowPos(navigator->Handle(), win::HWND_TOPMOST, 500, 100, navigator->Width(),
                              navigator->Height(), win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
        }
        driver.Pump();
        return navigator;
    }
    static win::POINT Middle(const win::RECT& rect)
    {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The centre of the day cell in the grid's row and column.
    static win::POINT CellCentre(const bars::TuxBarDateNavigator* navigator, int row, int column)
    {
        // Rows and columns count from 0. Aiming at the middle of a cell keeps the point inside it
        // even if a border shifts the grid by a pixel.
        const int top = navigator->TitleHeight() + navigator->WeekDayHeight();
        return {navigator->SideMargin() + column * navigator->DayWidth() + navigator->DayWidth() / 2,
                top + row * navigator->DayHeight() + navigator->DayHeight() / 2};
    }
    // The message goes straight to the calendar's window, so the keyboard focus plays no part. It
    // carries no modifier keys; a test that wants Ctrl has to press it through the driver first.
    void Key(bars::TuxBarDateNavigator* navigator, win::UINT key)
    {
        win::SendMessage(navigator->Handle(), win::WM_KEYDOWN, key, 0);
        driver.Pump();
    }
};

// The same fixture with Germany's locale, whose week begins on Monday.
class MondayFirstNavigatorTest : public DateNavigatorTest {
protected:
    std::unique_ptr<rtl::FixedLocaleSource> Locale() const override { return rtl::FixedLocaleSource::Germany(); }
};

// A month to show and the date expected in the first cell of its grid.
struct GridCase {
    int year, month;
    int firstYear, firstMonth, firstDay;
};

void ExpectGrids(const GridCase* begin, const GridCase* end, bars::TuxBarDateNavigator* navigator)
{
    for (const GridCase* c = begin; c != end; ++c) {
        // The 17th is passed on purpose: whatever day is given, the calendar must show the whole
        // month from its first day.
        navigator->SetFirstDate(EncodeDate(c->year, c->month, 17));
        EXPECT_EQ(navigator->FirstShownDate(), EncodeDate(c->year, c->month, 1));
        EXPECT_EQ(navigator->GetFirstDate(), EncodeDate(c->firstYear, c->firstMonth, c->firstDay))
            << c->year << "-" << c->month;
        // The last date is itself in the grid, so 42 cells lie 41 days apart.
        EXPECT_EQ(navigator->GetLastDate() - navigator->GetFirstDate(), 41) << "six weeks";
        EXPECT_EQ(navigator->GetLastMonthDate(), EncodeDate(c->year, c->month, rtl::DaysInMonth(c->year, c->month)));
    }
}

// The grid has at least one day of the month before. August 2021 begins on a Sunday and would fill
// the first row from its first cell, so the grid starts a full week earlier, on 25 July, and ends
// on 4 September. June 2021 begins on a Tuesday, so going back to Sunday 30 May is enough.
TEST_F(DateNavigatorTest, AMonthBeginningOnTheFirstWeekdayStartsItsGridAWeekEarlier)
{
    EXPECT_EQ(bars::uxBarStartOfWeek(), 0) << "Sunday";
    // August 2021 and 2020-11 begin on a Sunday, June 2021 on a Tuesday.
    const GridCase cases[] = {{2021, 8, 2021, 7, 25}, {2020, 11, 2020, 10, 25}, {2021, 6, 2021, 5, 30}};
    ExpectGrids(std::begin(cases), std::end(cases), NewNavigator());
}

// The same rule with weeks from Monday. August 2021, which needed a full extra week above, begins
// here on the last day of a week and starts its grid six days earlier, on 26 July.
TEST_F(MondayFirstNavigatorTest, AMonthBeginningOnTheFirstWeekdayStartsItsGridAWeekEarlier)
{
    EXPECT_EQ(bars::uxBarStartOfWeek(), 1) << "Monday";
    // February 2021 and November 2021 begin on a Monday, August 2021 on a Sunday.
    const GridCase cases[] = {{2021, 2, 2021, 1, 25}, {2021, 11, 2021, 10, 25}, {2021, 8, 2021, 7, 26}};
    ExpectGrids(std::begin(cases), std::end(cases), NewNavigator());
}

TEST_F(DateNavigatorTest, ItsSizeComesFromTheMeasuredDigitZero)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator();
    const win::HDC dc = win::GetDC(nullptr);
    // The digit is measured in the calendar's own font on the screen's device context. The
    // previous font is selected back before the context is released.
    const win::HGDIOBJ old = win::SelectObject(dc, navigator->Font()->Handle());
    win::SIZE zero{};
    win::GetTextExtentPoint32A(dc, "0", 1, &zero);
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    ASSERT_GT(zero.cx, 0);
    EXPECT_EQ(navigator->DayWidth(), 3 * zero.cx);
    EXPECT_EQ(navigator->SideMargin(), 2 * zero.cx);
    // Two margins of two digits and seven days of three make 25 digit widths; with a digit 6
    // pixels wide the client area is 150.
    EXPECT_EQ(navigator->ClientWidth(), 4 * zero.cx + 21 * zero.cx);
    // For a digit 13 pixels high this is 18 + 16 + 6 * 15 + 1 = 125.
    EXPECT_EQ(navigator->ClientHeight(), (zero.cy + 5) + (zero.cy + 3) + 6 * (zero.cy + 2) + 1)
        << "title with a border, day names and six weeks";
}

TEST_F(DateNavigatorTest, KeysOfADropDownMoveTheSelectedDate)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator(true);
    // A month step keeps the day where it can and otherwise takes the last day of the month: 31
    // January goes to 28 February, or to the 29th in 2024. Up moves a week, here across the year's
    // end. Home and End go to the ends of the week, from Wednesday 13 January to Sunday the 10th
    // or Saturday the 16th; with Ctrl they go to the ends of the month.
    const struct {
        double from;
        win::UINT key;
        bool ctrl;
        double to;
    } cases[] = {
        {EncodeDate(2021, 1, 31), win::VK_NEXT, false, EncodeDate(2021, 2, 28)},
        {EncodeDate(2024, 1, 31), win::VK_NEXT, false, EncodeDate(2024, 2, 29)},
        {EncodeDate(2021, 3, 31), win::VK_PRIOR, false, EncodeDate(2021, 2, 28)},
        {EncodeDate(2021, 1, 31), win::VK_RIGHT, false, EncodeDate(2021, 2, 1)},
        {EncodeDate(2021, 1, 5), win::VK_UP, false, EncodeDate(2020, 12, 29)},
        {EncodeDate(2021, 1, 13), win::VK_HOME, false, EncodeDate(2021, 1, 10)},
        {EncodeDate(2021, 1, 13), win::VK_END, false, EncodeDate(2021, 1, 16)},
        {EncodeDate(2021, 1, 13), win::VK_HOME, true, EncodeDate(2021, 1, 1)},
        {EncodeDate(2021, 1, 13), win::VK_END, true, EncodeDate(2021, 1, 31)},
    };
    for (const auto& c : cases) {
        navigator->SetSelStart(c.from);
        if (c.ctrl) {
            // The key message cannot say that Ctrl is down, so the driver holds the key and the
            // pump lets that take effect before the key under test is sent.
            driver.KeyDown(win::VK_CONTROL);
            driver.Pump();
        }
        Key(navigator, c.key);
        if (c.ctrl) {
            driver.KeyUp(win::VK_CONTROL);
        }
        EXPECT_EQ(navigator->GetSelStart(), c.to) << c.from << " key " << c.key;
        EXPECT_EQ(navigator->FirstShownDate(), FirstOfMonth(c.to)) << "the month of the new date shows";
    }
}

TEST_F(DateNavigatorTest, AHeldArrowMovesAMonthEvery170MillisecondsUntilReleased)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator();
    navigator->SetFirstDate(EncodeDate(2021, 6, 1));
    // Half a day's width from the left edge of the title lies the arrow that goes back a month.
    const win::POINT arrow{navigator->DayWidth() / 2, navigator->TitleHeight() / 2};
    driver.MouseMove(navigator->Handle(), arrow.x, arrow.y);
    driver.MouseDown(navigator->Handle(), win::TestDriver::Button::Left, arrow.x, arrow.y);
    driver.Pump();
    // The first step comes with the press itself, from June to May, before any time has passed.
    EXPECT_EQ(navigator->FirstShownDate(), EncodeDate(2021, 5, 1)) << "at once";
    const struct {
        std::uint64_t after;
        int month;
    } steps[] = {{169, 5}, {1, 4}, {170, 3}, {169, 3}, {1, 2}};
    // The waits add up: at 169 ms May still shows, at 170 April, at 340 March, at 509 still March
    // and at 510 February. The 169 and 1 pairs pin the interval down to the millisecond.
    for (const auto& s : steps) {
        driver.AdvanceBy(s.after);
        EXPECT_EQ(navigator->FirstShownDate(), EncodeDate(2021, s.month, 1)) << s.after;
    }
    driver.MouseUp(navigator->Handle(), win::TestDriver::Button::Left, arrow.x, arrow.y);
    // Long enough for five more steps if the timer were still running. A timer id of 0 means there
    // is none.
    driver.AdvanceBy(1000);
    EXPECT_EQ(navigator->FirstShownDate(), EncodeDate(2021, 2, 1)) << "stopped on release";
    EXPECT_EQ(navigator->ArrowTimer(), 0u);
}

TEST_F(DateNavigatorTest, TheMonthListScrollsTheFasterTheFartherTheMouseIsAboveIt)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator();
    navigator->SetFirstDate(EncodeDate(2021, 6, 1));
    const win::POINT title{navigator->ClientWidth() / 2, navigator->TitleHeight() / 2};
    driver.MouseMove(navigator->Handle(), title.x, title.y);
    // Pressing the title opens the list of months, and the button stays down until the end of the
    // test: the list scrolls while the mouse is dragged and chooses on release.
    driver.MouseDown(navigator->Handle(), win::TestDriver::Button::Left, title.x, title.y);
    driver.Pump();
    bars::TAMonthListBox* list = navigator->MonthList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TopShownDate(), EncodeDate(2021, 3, 1)) << "three months before";
    EXPECT_EQ(list->RowHeight(), navigator->TitleHeight() - 2);
    // The list's top in the navigator's client coordinates.
    win::POINT listTop{0, 0};
    // The list has a window of its own, so its origin is converted through screen coordinates to
    // those of the navigator, which the driver's mouse calls below use.
    win::ClientToScreen(list->Handle(), &listTop);
    win::ScreenToClient(navigator->Handle(), &listTop);
    // The distance above the list picks the timer: 10 pixels give an interval of 500 ms, 30 give
    // 100 and 60 give 50. The cases go from medium to slow to fast, so each one has to replace the
    // timer of the one before.
    const struct {
        int above;
        win::UINT_PTR timerId;
        std::uint64_t interval;
    } cases[] = {{30, 2, 100}, {10, 4, 500}, {60, 1, 50}};
    for (const auto& c : cases) {
        driver.MouseMove(navigator->Handle(), title.x, listTop.y - c.above);
        driver.Pump();
        EXPECT_EQ(list->ScrollTimerId(), c.timerId) << c.above;
        const double top = list->TopShownDate();
        // One millisecond short of the interval nothing may have moved; the next one brings
        // exactly one month, backwards because the mouse is above the list.
        driver.AdvanceBy(c.interval - 1);
        EXPECT_EQ(list->TopShownDate(), top) << c.above;
        driver.AdvanceBy(1);
        EXPECT_EQ(list->TopShownDate(), rtl::IncMonth(top, -1)) << c.above;
    }
    // Over the list's third row the scrolling stops and the release shows that month.
    driver.MouseMove(navigator->Handle(), title.x, listTop.y + 2 * list->RowHeight() + 1);
    driver.Pump();
    EXPECT_EQ(list->ScrollTimerId(), 0u);
    EXPECT_EQ(list->HotRow(), 2);
    // The top has gone back one month in each of the three cases, from March 2021 to December
    // 2020, so the third row is February 2021. It is computed before the release, as the list is
    // gone afterwards.
    const double chosen = rtl::IncMonth(list->TopShownDate(), 2);
    driver.MouseUp(navigator->Handle(), win::TestDriver::Button::Left, title.x, listTop.y + 2 * list->RowHeight() + 1);
    driver.Pump();
    EXPECT_EQ(navigator->MonthList(), nullptr);
    EXPECT_EQ(navigator->FirstShownDate(), chosen);
}

// Counts notifications, so a test can tell a date that was chosen from one that merely changed.
// The sender is ignored.
struct Selections {
    int count = 0;
    void Selected(classes::TObject*) { ++count; }
};

TEST_F(DateNavigatorTest, TodayAndClearSelectTheirDatesWhenReleasedOverThem)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator(true);
    Selections selections;
    navigator->OnDateSelected = classes::TNotifyEvent::Of<&Selections::Selected>(&selections);
    const double today = EncodeDate(2021, 1, 31);
    // The order matters. "Clear" empties the selection, so that "Today" has something to change,
    // and the last case expects today because the case before it left that date selected.
    const struct {
        const char* name;
        win::RECT button;
        bool releasedOver;
        double selected;
    } cases[] = {
        {"Clear", navigator->ClearButtonRect(), true, bars::uxBarNullDate},
        {"Today", navigator->TodayButtonRect(), true, today},
        {"Clear, released beside it", navigator->ClearButtonRect(), false, today},
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.button.right, c.button.left) << c.name;
        const win::POINT on = Middle(c.button);
        // Three pixels to the left of the button is just outside it; the press was on the button,
        // so only the place of the release differs.
        const win::POINT release = c.releasedOver ? on : win::POINT{c.button.left - 3, on.y};
        const int before = selections.count;
        driver.MouseMove(navigator->Handle(), on.x, on.y);
        driver.MouseDown(navigator->Handle(), win::TestDriver::Button::Left, on.x, on.y);
        driver.MouseMove(navigator->Handle(), release.x, release.y);
        driver.MouseUp(navigator->Handle(), win::TestDriver::Button::Left, release.x, release.y);
        driver.Pump();
        EXPECT_EQ(navigator->GetSelStart(), c.selected) << c.name;
        // A release beside the button must not notify either; the count is compared with its value
        // before the press because it keeps growing over the cases.
        EXPECT_EQ(selections.count - before, c.releasedOver ? 1 : 0) << c.name;
    }
}

TEST_F(DateNavigatorTest, AClickOnADaySelectsItAndADragOffTheControlRevertsTheSelection)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator();
    navigator->SetFirstDate(EncodeDate(2021, 1, 1));
    navigator->SetSelStart(EncodeDate(2021, 1, 20));
    Selections selections;
    navigator->OnDateSelected = classes::TNotifyEvent::Of<&Selections::Selected>(&selections);
    // January 2021 begins on a Friday: the grid's first row is 27 December to 2 January.
    const win::POINT day = CellCentre(navigator, 1, 2);
    driver.MouseMove(navigator->Handle(), day.x, day.y);
    // The second row begins on 3 January, so its third column is Tuesday the 5th. Press and
    // release on the same day make the choice final and notify once.
    driver.Click(navigator->Handle(), win::TestDriver::Button::Left, day.x, day.y);
    driver.Pump();
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 5));
    EXPECT_EQ(selections.count, 1);
    // Sets the next press well apart in time from the click, so the two are separate actions.
    driver.AdvanceBy(1000);
    const win::POINT other = CellCentre(navigator, 3, 4);
    driver.MouseMove(navigator->Handle(), other.x, other.y);
    driver.MouseDown(navigator->Handle(), win::TestDriver::Button::Left, other.x, other.y);
    driver.Pump();
    // The press alone already moves the selection, to Thursday of the week that begins on 17
    // January, but it does not notify yet.
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 21));
    driver.MouseMove(navigator->Handle(), -20, -20);
    driver.MouseUp(navigator->Handle(), win::TestDriver::Button::Left, -20, -20);
    driver.Pump();
    // The date restored is the 5th, chosen by the click, and not the 20th set at the start.
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 5)) << "back to the date before the press";
    EXPECT_EQ(selections.count, 1);
}

TEST_F(DateNavigatorTest, TodaysCellIsFramedInDarkRed)
{
    bars::TuxBarDateNavigator* navigator = NewNavigator();
    // Another day is selected so that today's cell shows its frame without the look of a selected
    // one.
    navigator->SetSelStart(EncodeDate(2021, 1, 4));
    navigator->Invalidate();
    driver.Pump();
    // 31 January 2021 is a Sunday: first column of the grid's sixth row.
    const int top = navigator->TitleHeight() + navigator->WeekDayHeight() + 5 * navigator->DayHeight();
    const int left = navigator->SideMargin();
    const win::HDC dc = win::GetDC(navigator->Handle());
    const win::COLORREF frame = win::RGB(0x80, 0, 0);
    // Two opposite corners stand for the whole frame: the top left pixel of the cell and, one
    // pixel inside the next cell's edges, the bottom right.
    EXPECT_EQ(win::GetPixel(dc, left, top), frame);
    EXPECT_EQ(win::GetPixel(dc, left + navigator->DayWidth() - 1, top + navigator->DayHeight() - 1), frame);
    EXPECT_NE(win::GetPixel(dc, left + 1, top + 1), frame) << "only a one-pixel frame";
    EXPECT_NE(win::GetPixel(dc, left + navigator->DayWidth(), top), frame) << "the next day has none";
    win::ReleaseDC(navigator->Handle(), dc);
}

// The day-name row of a navigator as the user sees it: its pixels, row by row.
std::vector<win::COLORREF> DayNameRow(bars::TuxBarDateNavigator* navigator)
{
    // Pixels are collected in a fixed order, so two results can be compared directly as long as
    // the calendar's measures are the same for both.
    std::vector<win::COLORREF> pixels;
    const int top = navigator->TitleHeight();
    const int left = navigator->SideMargin();
    const win::HDC dc = win::GetDC(navigator->Handle());
    for (int y = top; y < top + navigator->WeekDayHeight() - 2; ++y) {
        for (int x = left; x < left + 7 * navigator->DayWidth(); ++x) {
            pixels.push_back(win::GetPixel(dc, x, y));
        }
    }
    win::ReleaseDC(navigator->Handle(), dc);
    return pixels;
}

// Each day is named by one character of its short name: the first, or, where the names are of a script
// whose short day names begin alike (the font's charset says so, and the names do not begin with a Latin
// letter), the last. The row must look as a row of names that are just the expected characters.
TEST_F(DateNavigatorTest, EachDayIsNamedByTheFirstOrInSomeScriptsTheLastCharacterOfItsShortName)
{
    // Starts from the United States locale and replaces only the seven short day names, which are
    // consecutive items beginning with ShortDayName1. The new source takes the place of the one
    // from SetUp, and TearDown resets it.
    const auto withShortDayNames = [](const std::vector<std::string>& names) {
        std::unique_ptr<rtl::FixedLocaleSource> source = rtl::FixedLocaleSource::UnitedStates();
        for (int i = 0; i < 7; ++i) {
            source->Set(rtl::LocaleItem(int(rtl::LocaleItem::ShortDayName1) + i), names[std::size_t(i)]);
        }
        rtl::SetLocaleSource(std::move(source));
    };
    // Sunday to Saturday: a two-letter article in the code page's upper half, then the day's own sign.
    std::vector<std::string> sameBeginning;
    // Each name is three bytes long, the same two followed by one letter, so the first character
    // is alike for all seven and only the last tells the days apart.
    for (const char sign : std::string("ABCDEFG")) {
        sameBeginning.push_back(std::string("\xC7\xE1") + sign);
    }
    // The three cases separate the two conditions. Charset 178 with the alike names takes the last
    // character; the same names with charset 0 take the first, so all seven look the same; and
    // Latin names take the first even with charset 178.
    const struct {
        const char* what;
        int charset;
        std::vector<std::string> names;
        std::vector<std::string> shown;
    } cases[] = {
        {"a single-byte script of its own", 178, sameBeginning, {"A", "B", "C", "D", "E", "F", "G"}},
        {"the same names in a Western font", 0, sameBeginning, std::vector<std::string>(7, "\xC7")},
        {"Latin names in that script's font", 178, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
         {"S", "M", "T", "W", "T", "F", "S"}},
    };
    bars::TuxBarDateNavigator* navigator = NewNavigator();
    for (const auto& c : cases) {
        // The expected picture is drawn first, by the calendar itself, with names of a single
        // character. First and last are then the same, so this picture does not depend on the rule
        // being tested.
        navigator->Font()->SetCharset(0);
        withShortDayNames(c.shown);
        navigator->Invalidate();
        driver.Pump();
        const std::vector<win::COLORREF> expected = DayNameRow(navigator);
        navigator->Font()->SetCharset(c.charset);
        withShortDayNames(c.names);
        // The calendar is invalidated after both the font and the names have changed, so the row
        // read next is painted with the two together.
        navigator->Invalidate();
        driver.Pump();
        // The comparison is made inside EXPECT_TRUE so that a failure names the case and does not
        // print lists of pixels.
        EXPECT_TRUE(DayNameRow(navigator) == expected) << c.what;
    }
}

}  // namespace
}  // namespace barstest
