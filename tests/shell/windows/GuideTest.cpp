// The step guide: Continue and each of the six steps go on to the analysis; Go Back, Escape and the
// close box do not.

#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Shape.h"
#include "platform/gui/graphics/Brush.h"
#include "shell/windows/Guide.h"
#include "tests/shell/windows/StartWindowFixture.h"

namespace {

// Checks the guide's texts and placement, then runs it modally once for each way of leaving it and
// reads the answer from the global shell::GuideProceed. Each test gets its own guide, made after
// the base fixture is set up. Every user action is handed to Then before ShowModal is called,
// because ShowModal returns only once the guide has closed.
class GuideTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        guide = Make<shell::TGuideIt>();
    }

    shell::TGuideIt* guide = nullptr;
};

TEST_F(GuideTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(guide->Caption(), "Rivuve Savings Estimator");
    EXPECT_EQ(dynamic_cast<gui::TLabel&>(*guide->FindComponent("Label1")).Caption(),
              "Follow each step to complete your energy savings estimation.");
    EXPECT_EQ(dynamic_cast<gui::TLabel&>(*guide->FindComponent("Label2")).Caption(),
              "Steps are indicated by a yellow square holding the step number:");
    const char* steps[] = {"Enter Customer Information",
                           "Enter Operation, Motor and VFD/Inverter Data",
                           "Enter Duty Cycle Percentages",
                           "Rivuve Savings Estimation Overview",
                           "Rivuve Savings Estimation and Duty Cycle Graph",
                           "View and Print Rivuve Savings Estimator report"};
    // Steps count from 1 and the array from 0, so step 1 is compared with steps[0]; the array
    // needs StepCount entries.
    for (int step = 1; step <= shell::TGuideIt::StepCount; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(guide->StepLabel(step)->Caption(), steps[step - 1]);
        // All six labels carry this same hint, whatever their number.
        EXPECT_EQ(guide->StepLabel(step)->Hint(), "Click here to start with step 1.");
        EXPECT_EQ(guide->StepNumber(step)->Caption(), std::to_string(step));
        const gui::TShape* square = guide->StepSquare(step);
        EXPECT_EQ(square->Brush()->Color(), gui::clYellow);
        EXPECT_EQ(square->Width(), square->Height());
        // The number stands in its square, and the label beside it on the same line.
        EXPECT_EQ(guide->StepNumber(step)->BoundsRect(), square->BoundsRect());
        EXPECT_GT(guide->StepLabel(step)->Left(), square->Left() + square->Width());
        // Asks only that the label begins above the square's lower edge, so the two need not have
        // equal tops.
        EXPECT_LT(guide->StepLabel(step)->Top(), square->Top() + square->Height());
    }
    EXPECT_EQ(guide->GoBack_button->Caption(), "&Go Back");
    EXPECT_EQ(guide->GoBack_button->Hint(), "Go back to the main menu");
    EXPECT_EQ(guide->NextButton->Caption(), "&Continue");
    EXPECT_EQ(guide->NextButton->Hint(), "Start Estimation");
}

TEST_F(GuideTest, OnlyTheWaysTowardsTheAnalysisProceed)
{
    // A way of leaving the guide, the action that performs it, and the value GuideProceed must
    // have afterwards: 1 to go on, 0 to stay out.
    struct Case {
        std::string way;
        std::function<void()> act;
        std::uint8_t proceed;
    };
    std::vector<Case> cases = {
        {"Continue", [&] { ClickOn(*guide->NextButton); }, 1},
        {"Enter", [&] { Press(win::VK_RETURN); }, 1},
        {"Go Back", [&] { ClickOn(*guide->GoBack_button); }, 0},
        {"Alt+G", [&] { PressAlt('G'); }, 0},
        {"Escape", [&] { Press(win::VK_ESCAPE); }, 0},
        {"the close box", [&] { CloseBox(*guide); }, 0},
    };
    // The actions run only after this loop has ended, so each one keeps its own copy of step.
    for (int step = 1; step <= shell::TGuideIt::StepCount; ++step)
        cases.push_back({"step " + std::to_string(step), [this, step] { ClickOn(*guide->StepLabel(step)); }, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Starts from the opposite answer, so the guide has to write the value itself: for Escape
        // it is 1 beforehand and must become 0, for Continue the reverse.
        shell::GuideProceed = 1 - c.proceed;
        Then(c.act);
        guide->ShowModal();
        EXPECT_FALSE(guide->Visible());
        EXPECT_EQ(shell::GuideProceed, c.proceed);
    }
}

}  // namespace
