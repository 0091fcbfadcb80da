// The three-way save prompt answers as a message box would: 6 Yes, 7 No, 2 Cancel, and 2 for every
// other way out.

#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Label.h"
#include "platform/rtl/Exceptions.h"
#include "shell/windows/SaveDialog.h"
#include "tests/shell/windows/StartWindowFixture.h"

namespace {

// Each test gets a new prompt, held both in the member and in the global shell::SaveDialogMsg,
// since ShowSaveDialog takes no window argument and depends on that global. Steps queued with Then
// run while the prompt waits for its answer.
class SaveDialogTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        shell::SaveDialogMsg = prompt = Make<shell::TSaveDialogMsg>();
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so the global never points at a prompt from a
        // finished test.
        shell::SaveDialogMsg = nullptr;
        StartWindowTest::TearDown();
    }

    shell::TSaveDialogMsg* prompt = nullptr;
};

TEST_F(SaveDialogTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(prompt->Caption(), "Information");
    EXPECT_EQ(prompt->BitBtn1->Caption(), "&Yes");
    EXPECT_EQ(prompt->BitBtn2->Caption(), "&No");
    EXPECT_EQ(prompt->BitBtn3->Caption(), "&Cancel");
    EXPECT_TRUE(prompt->Message1->WordWrap());
}

TEST_F(SaveDialogTest, EachWayOutGivesItsAnswer)
{
    struct Case {
        const char* way;
        std::function<void()> act;
        std::int32_t answer;
    };
    // One prompt serves all the cases in turn, so a stale answer would show: Cancel must give 2
    // right after No gave 7.
    const Case cases[] = {
        {"Yes", [&] { ClickOn(*prompt->BitBtn1); }, 6},
        {"No", [&] { ClickOn(*prompt->BitBtn2); }, 7},
        {"Cancel", [&] { ClickOn(*prompt->BitBtn3); }, 2},
        {"Alt+Y", [&] { PressAlt('Y'); }, 6},
        {"Alt+N", [&] { PressAlt('N'); }, 7},
        {"Alt+C", [&] { PressAlt('C'); }, 2},
        {"the close box", [&] { CloseBox(*prompt); }, 2},
        {"Escape", [&] { Press(win::VK_ESCAPE); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        std::string shown;
        // Queued ahead of the act, because the act closes the prompt and the caption has to be
        // read while it is showing.
        Then([&] { shown = prompt->Message1->Caption(); });
        Then(c.act);
        EXPECT_EQ(shell::ShowSaveDialog("Save active project?"), c.answer);
        EXPECT_EQ(shell::SaveDialogResult, c.answer);
        EXPECT_EQ(shown, "Save active project?");
        EXPECT_FALSE(prompt->Visible());
    }
}

// Without the prompt there is nobody to ask: no answer is made up for the user.
TEST_F(SaveDialogTest, WithoutThePromptNothingIsAnswered)
{
    // Only the global is cleared; the window still exists. The call must throw, because returning
    // 2 would look like the user's Cancel.
    shell::SaveDialogMsg = nullptr;
    EXPECT_THROW(shell::ShowSaveDialog("Save active project?"), rtl::EInvalidOperation);
}

}  // namespace
