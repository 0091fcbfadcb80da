// The result lines open the calculation overview of the method they show, with the figures of the
// estimate just made; the no speed control line has no overview and says why.

#include "tests/analysis/windows/FanFixture.h"

#include "analysis/windows/CalculationOverview.h"

namespace fantest {
namespace {

// Each test gets its own overview form beside the analysis window and reaches it by clicking a
// result line. The overview is modal, so its checks are queued before the click and run while that
// click is still being handled. The overview's labels are read inside those checks, and the
// application and method recorded for it after it has closed.
class FanOverviewTest : public FanWindowTest {
protected:
    void SetUp() override
    {
        FanWindowTest::SetUp();
        overview = new analysis::TCALCREP(gui::Application());
    }
    // The overview is deleted while the fixture's own set-up still stands, the reverse of SetUp.
    void TearDown() override
    {
        delete overview;
        FanWindowTest::TearDown();
    }

    // The line whose caption is caption, clicked; while the overview shows, look runs and the overview's
    // Help button closes it.
    void OpenLine(const std::string& caption, std::function<void()> look)
    {
        gui::TBitBtn* line = nullptr;
        // Hidden lines are passed over even when their caption matches; if several visible lines
        // match, the last is taken.
        for (gui::TBitBtn* candidate : window->Lines)
            if (candidate->Visible() && candidate->Caption() == caption)
                line = candidate;
        // A failed assertion here leaves only OpenLine, so the calling test carries on with its
        // next statement.
        ASSERT_NE(line, nullptr) << caption;
        // Queued first, because the click below does not return until the overview has closed.
        Then([this, look] {
            ASSERT_TRUE(overview->Modal());
            look();
            ClickOn(*dynamic_cast<gui::TControl*>(overview->FindComponent("Help")));
        });
        ClickOn(*line);
        EXPECT_FALSE(overview->Visible());
    }

    analysis::TCALCREP* overview = nullptr;
};

TEST_F(FanOverviewTest, TheDrivesLineOpensTheDrivesOverview)
{
    Open();
    GoToPage(2);
    // Drops the calls made while opening, so the list checked at the end holds only what the line
    // and the Help button caused.
    host.calls.clear();
    OpenLine("Variable Speed Drive", [&] {
        EXPECT_EQ(overview->FLOWM->Caption(), "AIR");
        EXPECT_EQ(overview->POWER_LABEL->Caption(), "Shaft HP");
        // Shares of 8,760 hours by duty point: row 5 has 24 %, 8,760 x 0.24 = 2,102.40. The shares
        // add up to 100 %, hence the total below.
        const char* const hours[] = {"87.60",    "175.20",   "788.40", "1,489.20", "2,102.40",
                                     "1,489.20", "1,138.80", "963.60", "525.60",   "0.00"};
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(overview->HRY[row]->Caption(), hours[row - 1]) << row;
        EXPECT_EQ(overview->TOTHOUR->Caption(), "8,760.00");
        EXPECT_EQ(overview->SHP[2]->Caption(), "109.35");
        EXPECT_EQ(overview->CPH[1]->Caption(), "$  12.14");
        // Cost per hour times the row's hours: 12.14 x 87.60 = 1,063.46.
        EXPECT_EQ(overview->OC[1]->Caption(), "$  1,063.46");
        EXPECT_EQ(overview->OC[4]->Caption(), "$  6,195.07");
        EXPECT_EQ(overview->TOTALCOST->Caption(), "$  22,736");
    });
    EXPECT_EQ(analysis::OverviewApp, 1);
    EXPECT_EQ(analysis::OverviewMethod, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"help STEP4"}));
}

TEST_F(FanOverviewTest, EachLineOpensTheOverviewOfItsMethod)
{
    struct Case {
        int app;
        const char* line;
        int method;
        const char* medium;
        const char* total;
    };
    // A method number has meaning only with its application: 3 is the inlet vane for a fan and the
    // throttling valve for a pump. Some totals coincide, so the medium and the method tell those
    // cases apart.
    const Case cases[] = {
        {1, "Inlet Vane Control", 3, "AIR", "$  56,162"},
        {1, "Outlet Damper Control", 2, "AIR", "$  75,032"},
        {2, "Variable Speed Drive", 1, "LIQUID", "$  22,736"},
        {2, "Throttling Valve Control", 3, "LIQUID", "$  75,032"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set before Open, so that the window's lines and estimate are made for this application.
        analysis::AppType = c.app;
        Open();
        GoToPage(2);
        OpenLine(c.line, [&] {
            EXPECT_EQ(overview->FLOWM->Caption(), c.medium);
            EXPECT_EQ(overview->TOTALCOST->Caption(), c.total);
        });
        EXPECT_EQ(analysis::OverviewApp, c.app);
        EXPECT_EQ(analysis::OverviewMethod, c.method);
        window->Hide();
    }
}

TEST_F(FanOverviewTest, TheNoSpeedControlLineHasNoOverview)
{
    Open();
    GoToPage(2);
    ClickOn(*window->Lines[3]);
    EXPECT_FALSE(overview->Visible());
    // Stops the test before the first message is read from an empty list.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "No Speed Control: Rivuve Cost when the motor is running across the line.");
}

}  // namespace
}  // namespace fantest
