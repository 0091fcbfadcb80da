// The date combo: the text a date shows and the dates texts read as, its limits and the order they are
// set in, the date it starts with, the day keys of its edit, the calendar it drops down and the dialog a
// click opens.

#include "tests/bars/support/EditItemFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/extended/uxBarDateNavigator.h"
#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>
#include <string>

namespace barstest {
namespace {

using rtl::EncodeDate;

// Exercises the date combo at three levels: its properties in code, the edit and drop-down
// calendar on a toolbar, and the modal dialog. The fixture fixes the locale and the clock, so that
// "today" is 31 January 2021 and texts have the United States form. Because DoClick returns only
// when the dialog has closed, dialog tests queue their steps with Then beforehand, and the last
// step must set the modal result. Which day the calendar marks as selected is read from its
// pixels, while the date itself comes from getters.
class DateComboTest : public EditItemTest {
protected:
    void SetUp() override
    {
        // The locale and the clock are in place before the base fixture is set up, so whatever it
        // creates already sees them.
        rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
        // The whole part of a date counts days and the fraction is the time, so this is noon.
        clock.SetNow(EncodeDate(2021, 1, 31) + 0.5);
        EditItemTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base is torn down while the fixed locale still applies, and
        // only then is the locale source reset for other tests.
        EditItemTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }
    bars::TuxBarDateCombo* NewDateCombo()
    {
        auto* combo = new bars::TuxBarDateCombo(form);
        combo->SetWidth(160);
        return combo;
    }
    bars::TuxBarDateComboControl* DateComboAt(int index) const
    {
        return dynamic_cast<bars::TuxBarDateComboControl*>(links->Link(index)->Control());
    }
    // The cells of the calendar's day grid drawn as selected, as (row, column): those whose background is not
    // the calendar's own colour.
    static std::vector<std::pair<int, int>> CellsDrawnSelected(bars::TuxBarDateNavigator* navigator)
    {
        // The first row of days starts below the title and the day names, one pixel lower when
        // BorderKind() is 0. The sample point lies only two pixels into a cell, so that pixel
        // counts here.
        const int top = navigator->TitleHeight() + (navigator->BorderKind() == 0 ? 1 : 0) + navigator->WeekDayHeight();
        // The calendar's colour may be symbolic; it is resolved so that it can be compared with
        // what GetPixel returns.
        const win::COLORREF plain = gui::ColorToRGB(navigator->Color());
        std::vector<std::pair<int, int>> cells;
        const win::HDC dc = win::GetDC(navigator->Handle());
        // Rows and columns count from 0, so {1, 5} is the second row's sixth column. Going through
        // all 42 cells also reveals a selection drawn where none belongs.
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column) {
                // Inside the cell, left of its right-aligned number and inside today's frame.
                const int x = navigator->SideMargin() + column * navigator->DayWidth() + 2;
                const int y = top + row * navigator->DayHeight() + 2;
                if (win::GetPixel(dc, x, y) != plain) {
                    cells.emplace_back(row, column);
                }
            }
        }
        win::ReleaseDC(navigator->Handle(), dc);
        return cells;
    }
    // The button is found by its caption among the components the dialog owns. The result is null
    // when no button has it, so callers assert it first.
    static gui::TButton* DialogButton(gui::TForm* dialog, const std::string& caption)
    {
        for (int i = 0; i < dialog->ComponentCount(); ++i) {
            if (auto* button = dynamic_cast<gui::TButton*>(dialog->Components(i)); button && button->Caption() == caption) {
                return button;
            }
        }
        return nullptr;
    }
    // Steps that run one after the other while the dialog shows.
    void Then(std::function<void()> step)
    {
        // Each step is due 100 ticks after the later of the previous step and the present. With
        // the clock at 1000, three calls in a row give 1100, 1200 and 1300, although the clock has
        // not moved; a call made after the last step has run counts from the current time instead.
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }

private:
    std::uint64_t nextStep_ = 0;
};

TEST_F(DateComboTest, ADateShowsWithItsDayNameAndTextsWithOrWithoutItReadBack)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    EXPECT_EQ(combo->Text(), "Sun 1/31/2021") << "today, with the day name";
    // The day name is optional and not checked against the date: 4 March 2021 is a Thursday, yet
    // "Sat 3/4/2021" is read. The space after the name is required, and a date that does not
    // exist, such as 31 February, gives the null date just as an empty text does.
    const struct {
        const char* text;
        double date;
    } cases[] = {
        {"Mon 2/1/2021", EncodeDate(2021, 2, 1)},
        {"3/4/2021", EncodeDate(2021, 3, 4)},
        {"Sat 3/4/2021", EncodeDate(2021, 3, 4)},
        {"Mon2/1/2021", bars::uxBarNullDate},
        {"2/31/2021", bars::uxBarNullDate},
        {"", bars::uxBarNullDate},
    };
    for (const auto& c : cases) {
        combo->SetText(c.text);
        EXPECT_EQ(combo->GetDate(), c.date) << c.text;
        // The combo shows the text formed from the date, not what was passed in: "Sat 3/4/2021"
        // comes back with the right day name, and an unreadable text is replaced by that of the
        // null date.
        EXPECT_EQ(combo->Text(), combo->DateToText(c.date)) << c.text;
    }
    combo->SetDate(EncodeDate(2021, 3, 4));
    // Only the presentation changes: the text is formed anew without the day name, and the date
    // stays.
    combo->WriteShowDayText(false);
    EXPECT_EQ(combo->Text(), "3/4/2021");
    EXPECT_EQ(combo->GetDate(), EncodeDate(2021, 3, 4));
}

// A minimum written while there is no maximum does not take. Written in the order 10 January, then
// 20 January, the limits end as 0 and 20 January; in the other order both hold.
TEST_F(DateComboTest, LimitsHoldOnlyWhenTheMaximumIsSetFirst)
{
    const double low = EncodeDate(2021, 1, 10);
    const double high = EncodeDate(2021, 1, 20);
    const struct {
        const char* order;
        bool maximumFirst;
        double minDate, maxDate;
        double date;
    } cases[] = {
        {"minimum first", false, 0, high, EncodeDate(2021, 1, 20)},
        {"maximum first", true, low, high, EncodeDate(2021, 1, 20)},
    };
    for (const auto& c : cases) {
        // Each case needs a combo of its own, since limits left over from the case before would
        // change what the order of calls does.
        bars::TuxBarDateCombo* combo = NewDateCombo();
        if (c.maximumFirst) {
            combo->WriteMaxDate(high);
            combo->WriteMinDate(low);
        } else {
            combo->WriteMinDate(low);
            combo->WriteMaxDate(high);
        }
        EXPECT_EQ(combo->MinDate(), c.minDate) << c.order;
        EXPECT_EQ(combo->MaxDate(), c.maxDate) << c.order;
        // A new combo starts at today, 31 January, so writing the maximum of 20 January pulls its
        // date back in both orders.
        EXPECT_EQ(combo->GetDate(), c.date) << c.order << ": today is past the maximum";
    }
}

TEST_F(DateComboTest, TheDateOnStartAndATextSetInCode)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    // Without limits the null date is allowed, so the combo starts out empty.
    combo->SetDateOnStart(bars::bdsNullDate);
    EXPECT_EQ(combo->Text(), "") << "no limits";
    EXPECT_EQ(combo->DateOnStart(), bars::bdsNullDate);
    // The maximum is written first because a minimum would not hold without one.
    combo->WriteMaxDate(EncodeDate(2021, 5, 1));
    combo->WriteMinDate(EncodeDate(2021, 4, 1));
    // The start date is applied again now that there are limits. No date is not within 1 April to
    // 1 May, so the minimum takes its place, while the DateOnStart setting itself is unchanged.
    combo->ApplyDateOnStart();
    EXPECT_EQ(combo->GetDate(), EncodeDate(2021, 4, 1)) << "with limits the minimum";
    EXPECT_EQ(combo->DateOnStart(), bars::bdsNullDate);
    // A text set in code turns the start kind into a custom date, and the text then has to be
    // stored, as it is what the date will be read from.
    combo->SetText("4/9/2021");
    EXPECT_EQ(combo->DateOnStart(), bars::bdsCustom);
    EXPECT_TRUE(combo->IsTextStored());
}

// An empty text is not written: a custom date stored without one reads back as no date, not as today's,
// and one stored with its text reads back as that date.
TEST_F(DateComboTest, ACustomDateReadsBackAsStoredClearedOrNot)
{
    // The stored fragment is a complete line with its own indentation and line end, or nothing, so
    // it can be put into the object's text as it is.
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {{"", ""}, {"      Text = 'Sat 1/9/2021'\n", "Sat 1/9/2021"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = std::string("object Stored: TForm\n  object BarManager: TuxBarManager\n"
                                             "    object deDate: TuxBarDateCombo\n") +
                                 c.stored + "      DateOnStart = bdsCustom\n    end\n  end\nend\n";
        gui::TForm first(nullptr);
        editorstest::ReadStoredText(first, text);
        auto* combo = dynamic_cast<bars::TuxBarDateCombo*>(first.FindComponent("deDate"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->Text(), c.text);
        EXPECT_EQ(combo->DateOnStart(), bars::bdsCustom);
        // The form is written, read into a second form and written again. Equal texts show that
        // the round trip neither adds a date to the cleared combo nor loses the one that has a
        // date.
        const std::string written = editorstest::WriteStoredText(first);
        gui::TForm second(nullptr);
        editorstest::ReadStoredText(second, written);
        EXPECT_EQ(editorstest::WriteStoredText(second), written);
    }
}

// The keys act on the date in the control's edit: from 31 January, plus gives 1 February, and two
// minuses then give 30 January. Comparing the whole window text shows that the character itself
// was not inserted.
TEST_F(DateComboTest, PlusAndMinusMoveTheEditedDateADayAndAreNotTyped)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    ShowOnToolbar({combo});
    bars::TuxBarDateComboControl* control = DateComboAt(0);
    StartEditing(control);
    Type("+");
    EXPECT_EQ(control->GetControlDate(), EncodeDate(2021, 2, 1));
    EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "Mon 2/1/2021");
    Type("--");
    EXPECT_EQ(control->GetControlDate(), EncodeDate(2021, 1, 30));
    // The edit's window is emptied directly, so the key finds no date to start from; it must
    // neither fall back to today nor leave a plus sign.
    win::SetWindowText(control->InnerEditWindow(), "");
    Type("+");
    EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "") << "an empty date stays empty";
}

// While the date is edited, an arrow drops the calendar, which then takes the arrows to move its day;
// Alt with an arrow closes it again.
TEST_F(DateComboTest, AnArrowDropsTheCalendarWhichTakesTheArrowsThenAltWithAnArrowClosesIt)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    ShowOnToolbar({combo});
    bars::TuxBarDateComboControl* control = DateComboAt(0);
    StartEditing(control);
    // Both arrows have to open the calendar. The second pass relies on the first one ending with
    // the calendar closed and the edit still active.
    for (const win::UINT arrow : {win::VK_DOWN, win::VK_UP}) {
        SCOPED_TRACE(arrow);
        Press(arrow);
        ASSERT_TRUE(control->DroppedDown()) << "the arrow drops the calendar";
        bars::TuxBarDateNavigator* navigator = combo->DatePopupForm();
        ASSERT_TRUE(navigator->HandleAllocated() && win::IsWindowVisible(navigator->Handle()));
        // The day is read when the calendar opens, so the check of the next key does not depend on
        // the selection the pass before left behind.
        const double day = navigator->GetSelStart();
        Press(win::VK_RIGHT);
        EXPECT_EQ(navigator->GetSelStart(), day + 1) << "the open calendar takes the arrows";
        EXPECT_TRUE(control->DroppedDown());
        // Alt is held down around the arrow press; without it the open calendar would take the
        // arrow as a move of its day.
        driver.KeyDown(win::VK_MENU);
        Press(arrow);
        driver.KeyUp(win::VK_MENU);
        driver.Pump();
        EXPECT_FALSE(control->DroppedDown()) << "Alt with the arrow closes it";
        EXPECT_TRUE(control->IsEditing());
    }
}

TEST_F(DateComboTest, TheCalendarDropsAsAWindowOfItsOwnAndADayClickedBecomesTheDate)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    ShowOnToolbar({combo});
    bars::TuxBarDateComboControl* control = DateComboAt(0);
    const win::POINT onButton = ButtonCenter(control);
    driver.MouseMove(bar->Handle(), onButton.x, onButton.y);
    driver.Click(bar->Handle(), win::TestDriver::Button::Left, onButton.x, onButton.y);
    driver.Pump();
    bars::TuxBarDateNavigator* navigator = combo->DatePopupForm();
    ASSERT_TRUE(control->DroppedDown());
    ASSERT_TRUE(navigator->HandleAllocated());
    EXPECT_TRUE(win::IsWindowVisible(navigator->Handle()));
    // For a top-level window GA_PARENT yields the desktop window, so this tells a calendar on the
    // screen from one that is a child of the toolbar or the form.
    EXPECT_EQ(win::GetAncestor(navigator->Handle(), win::GA_PARENT), win::GetDesktopWindow())
        << "its own window on the screen";
    EXPECT_EQ(navigator->FirstShownDate(), EncodeDate(2021, 1, 1));
    EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 31));
    // January 2021's grid begins on 27 December: the third row's Wednesday is 13 January.
    const win::POINT day{navigator->SideMargin() + 3 * navigator->DayWidth() + navigator->DayWidth() / 2,
                         navigator->TitleHeight() + navigator->WeekDayHeight() + 2 * navigator->DayHeight()
                             + navigator->DayHeight() / 2};
    // The handle is kept because the click closes the calendar, after which the navigator may no
    // longer have this window. The last check accepts either outcome, a window destroyed or one
    // merely hidden.
    const win::HWND window = navigator->Handle();
    driver.MouseMove(window, day.x, day.y);
    driver.Click(window, win::TestDriver::Button::Left, day.x, day.y);
    driver.Pump();
    EXPECT_EQ(combo->GetDate(), EncodeDate(2021, 1, 13));
    EXPECT_FALSE(control->DroppedDown());
    EXPECT_FALSE(win::IsWindow(window) && win::IsWindowVisible(window));
}

TEST_F(DateComboTest, TheDialogLaysOutItsEditAndCalendarAndKeepsTheSelectionForAnInvalidText)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    // Both buttons are switched off so that the heights below involve only the edit, the calendar
    // and the gaps.
    combo->SetShowTodayButton(false);
    combo->SetShowClearButton(false);
    combo->SetDate(EncodeDate(2021, 1, 12));
    // Set inside the queued step. If DoClick came back without the step having run, the
    // expectations in it would have been skipped silently; this flag exposes that.
    bool checked = false;
    // The step captures locals by reference, which works because it runs inside DoClick, while
    // this function is still active.
    Then([&] {
        gui::TForm* dialog = combo->DialogForm();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), "Select the date");
        bars::TuxBarDateNavigator* navigator = combo->DateNavigator();
        gui::TEdit* edit = combo->DateEditBox();
        const int gap = navigator->ButtonHeight() / 4;
        // The layout has three equal gaps, each a quarter of the calendar's button height: above
        // the edit, between edit and calendar, and below the calendar.
        EXPECT_EQ(dialog->ClientHeight(), 3 * gap + edit->Height() + navigator->Height());
        EXPECT_EQ(navigator->Top(), edit->Top() + edit->Height() + gap);
        EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 12));
        edit->SetText("1/20/2021");
        EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 20));
        edit->SetText("no date");
        EXPECT_EQ(navigator->GetSelStart(), EncodeDate(2021, 1, 20)) << "an invalid date leaves it";
        // The edit gets a readable date again, different from the one selected before, so the
        // final check can tell the edit's date from the earlier ones.
        edit->SetText("1/22/2021");
        checked = true;
        // Ends the modal loop; without it the DoClick below would not return.
        dialog->SetModalResult(gui::mrOk);
    });
    combo->DoClick();
    EXPECT_TRUE(checked);
    EXPECT_EQ(combo->GetDate(), EncodeDate(2021, 1, 22)) << "OK takes the edit's date";
    EXPECT_EQ(combo->DialogForm(), nullptr);
}

using Cells = std::vector<std::pair<int, int>>;

// The dialog opens on the month of the combo's date and shows the month of a date typed for another one;
// "Clear" and an emptied edit leave no day drawn selected.
TEST_F(DateComboTest, TheDialogShowsTheMonthOfItsDateAndAClearedDateSelectsNoDay)
{
    bars::TuxBarDateCombo* combo = NewDateCombo();
    // 12 March 2021, a Friday: March begins on a Monday, so the day stands in the second row, sixth column
    // of its grid (from Sunday); January's grid, today's, has no 12 March.
    combo->SetDate(EncodeDate(2021, 3, 12));
    // Declared outside the steps because the first one obtains the dialog and later ones use it.
    gui::TForm* dialog = nullptr;
    Then([&] {
        dialog = combo->DialogForm();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(CellsDrawnSelected(combo->DateNavigator()), (Cells{{1, 5}})) << "12 March";
        // 20 April 2021, a Tuesday; April begins on a Thursday: fourth row, third column.
        combo->DateEditBox()->SetText("4/20/2021");
    });
    // A separate step, 100 ticks after the text was changed, gives the calendar time to repaint
    // before its pixels are read. The same split is used after each change below.
    Then([&] {
        EXPECT_EQ(CellsDrawnSelected(combo->DateNavigator()), (Cells{{3, 2}})) << "20 April";
        gui::TButton* clear = DialogButton(dialog, bars::uxBarClearText());
        ASSERT_NE(clear, nullptr);
        UserClick(clear->Handle(), {clear->Width() / 2, clear->Height() / 2});
    });
    Then([&] {
        EXPECT_EQ(combo->DateEditBox()->Text(), "");
        EXPECT_EQ(CellsDrawnSelected(combo->DateNavigator()), Cells{}) << "after Clear";
        // A date is typed after Clear so that a day is selected again; otherwise emptying the edit
        // would have nothing to remove. 22 April is the Thursday of the week from 18 to 24 April,
        // hence row 3, column 4.
        combo->DateEditBox()->SetText("4/22/2021");
    });
    Then([&] {
        EXPECT_EQ(CellsDrawnSelected(combo->DateNavigator()), (Cells{{3, 4}})) << "22 April";
        combo->DateEditBox()->SetText("");
    });
    Then([&] {
        EXPECT_EQ(CellsDrawnSelected(combo->DateNavigator()), Cells{}) << "after the edit was emptied";
        dialog->SetModalResult(gui::mrOk);
    });
    combo->DoClick();
    // The null date is a valid result of the dialog: OK replaces 12 March with it and does not
    // keep the old date.
    EXPECT_EQ(combo->GetDate(), bars::uxBarNullDate) << "OK takes the empty date";
}

}  // namespace
}  // namespace barstest
