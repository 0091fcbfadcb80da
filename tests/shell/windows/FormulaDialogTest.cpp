// The formula window as a modal dialog: its pages, help and closing, what it keeps between showings, and
// its numbers in a locale that writes them with a decimal comma.

#include "tests/shell/windows/FormulaFixture.h"

#include "tests/support/KeyPresses.h"

namespace formulatest {
namespace {

class FormulaDialogTest : public FormulaWindowTest {};

TEST_F(FormulaDialogTest, NextAndBackStopAtTheEndsAndHelpAsksForItsTopic)
{
    std::vector<int> pages;
    auto record = [&] { pages.push_back(Page()); };
    Then(record);
    for (int i = 0; i < 5; ++i) {
        Then([&] { Click(*window->NextButton); });
        Then(record);
    }
    for (int i = 0; i < 5; ++i) {
        Then([&] { Click(*window->GoBack_button); });
        Then(record);
    }
    Then([&] { Click(*window->BitBtn1); });
    Then([&] { Click(*window->close_button); });
    RunModal();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"help FORMULAS"});
}

// The bottom panel answers its accelerators from any edit: Alt+N and Alt+G turn the pages, Alt+H asks
// for help.
TEST_F(FormulaDialogTest, TheBottomPanelsAcceleratorsWorkFromAnEdit)
{
    std::vector<int> pages;
    Then([&] {
        Focus(Edit(FormulaEdit::GPM));
        testsupport::PressWith(driver, {win::VK_MENU}, 'N');
        pages.push_back(Page());
        testsupport::PressWith(driver, {win::VK_MENU}, 'N');
        pages.push_back(Page());
        testsupport::PressWith(driver, {win::VK_MENU}, 'G');
        pages.push_back(Page());
        testsupport::PressWith(driver, {win::VK_MENU}, 'H');
        Press(win::VK_ESCAPE);
    });
    RunModal();
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(host.calls, std::vector<std::string>{"help FORMULAS"});
}

// The menu's command shows the first page whichever page the window was left on, and Esc ends the dialog
// as the Close button does.
TEST_F(FormulaDialogTest, TheDialogOpensOnItsFirstPageAndEscEndsIt)
{
    int shownPage = -1;
    Then([&] { window->FMBOOK->SetActivePageIndex(3); });
    Then([&] { Press(win::VK_ESCAPE); });
    EXPECT_EQ(RunModal(), gui::mrCancel);
    Then([&] { shownPage = Page(); });
    Then([&] { Press(win::VK_ESCAPE); });
    EXPECT_EQ(RunModal(), gui::mrCancel);
    EXPECT_EQ(shownPage, 0);
    EXPECT_FALSE(window->Visible());
}

// Text typed into an edit becomes a stored value only when a calculator reads it: closed with Esc while
// the edit has the focus, the window shows the stored value again the next time.
TEST_F(FormulaDialogTest, TextTypedAndNotTakenOverIsForgotten)
{
    struct Case {
        FormulaEdit edit;
        double stored;
        const char* shown;
        Calculator calculator;
        const char* result;
    };
    const Case cases[] = {
        {FormulaEdit::F1, 1000, "1,000.00", Calculator::FanPower, "1.59  HP"},
        // Off the first page, which the next showing starts on.
        {FormulaEdit::HP1, 100, "100.00", Calculator::TorqueFromPower, "300.11  LbFt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Edit(c.edit).Name());
        std::string typed;
        Then([&] { Retype(Edit(c.edit), "5"); });
        Then([&] {
            typed = Edit(c.edit).Text();
            Press(win::VK_ESCAPE);
        });
        RunModal();
        EXPECT_EQ(typed, "5");
        EXPECT_EQ(shell::EnglishFormulaValues()[c.edit], c.stored);
        std::string shown, result;
        Then([&] {
            shown = Edit(c.edit).Text();
            result = Result(c.calculator);
            Press(win::VK_ESCAPE);
        });
        RunModal();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shell::EnglishFormulaValues()[c.edit], c.stored);
    }
}

// What a calculator took over stays for the run: reopened, the window shows it and computes from it, so
// an inverted slip pair is warned of again while the window is being shown.
TEST_F(FormulaDialogTest, ReopeningComputesFromTheStoredValues)
{
    Then([&] {
        Enter(FormulaEdit::TRQ1, "20");
        Enter(FormulaEdit::SYNCSPEED, "1700");
        // Closed from another page's edit, whose leaving at the next showing computes nothing that warns.
        Focus(Edit(FormulaEdit::RES1));
        Press(win::VK_ESCAPE);
    });
    RunModal();
    const std::size_t warningsBefore = Messages().size();
    EXPECT_GE(warningsBefore, 1u);
    std::size_t warningsShowing = 0;
    std::string torque, rotating, slip;
    Then([&] {
        warningsShowing = Messages().size() - warningsBefore;
        torque = Edit(FormulaEdit::TRQ1).Text();
        rotating = Result(Calculator::RotatingPower);
        slip = Result(Calculator::Slip);
        Press(win::VK_ESCAPE);
    });
    RunModal();
    EXPECT_EQ(warningsShowing, 1u);
    EXPECT_EQ(torque, "20.00");
    EXPECT_EQ(rotating, "6.66  HP");
    EXPECT_EQ(slip, "Error!");
}

// With ',' as the decimal and '.' as the thousands separator the edits show and read numbers the
// locale's way, a clamped edit among them, and the results are written the same way.
TEST_F(FormulaDialogTest, ADecimalCommaLocaleReadsBackWhatItShows)
{
    UseSeparators(',', '.');
    Open();
    EXPECT_EQ(Edit(FormulaEdit::F1).Text(), "1.000,00");
    EXPECT_EQ(Edit(FormulaEdit::FANEFF1).Text(), "0,95");
    EXPECT_EQ(Result(Calculator::FanPower), "1,59  HP");
    EXPECT_EQ(Result(Calculator::SyncSpeed), "1.800,00  RPM");
    Click(*dynamic_cast<gui::TBitBtn*>(window->FindComponent("CALC1")));
    EXPECT_EQ(shell::EnglishFormulaValues()[FormulaEdit::F1], 1000);
    EXPECT_EQ(Result(Calculator::FanPower), "1,59  HP");
    Enter(FormulaEdit::FANEFF1, "0,5");
    EXPECT_EQ(Edit(FormulaEdit::FANEFF1).Text(), "0,50");
    EXPECT_EQ(Result(Calculator::FanPower), "3,03  HP");
    Enter(FormulaEdit::PF5, "0,7");
    EXPECT_EQ(shell::EnglishFormulaValues()[FormulaEdit::PF5], 0.7);
    EXPECT_EQ(Beeps(), 0);
}

}  // namespace
}  // namespace formulatest
