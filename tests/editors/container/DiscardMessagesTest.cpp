// Removing queued messages of a range for the bar system: all of them or one, and a quit request met on
// the way stays for the loop that asked for it.

#include "tests/editors/EditorsFixture.h"

#include "editors/container/clContainer.h"
#include "editors/container/clContainerRoutines.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

namespace editorstest {
namespace {

class DiscardMessagesTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(100, 100);
        for (int i = 0; i < 3; ++i) {
            win::PostMessage(form->Handle(), win::WM_CHAR, 'a' + i, 0);
        }
    }
    int QueuedChars()
    {
        int count = 0;
        win::MSG msg;
        while (win::PeekMessage(&msg, form->Handle(), win::WM_CHAR, win::WM_CHAR, win::PM_REMOVE)) {
            ++count;
        }
        return count;
    }
};

TEST_F(DiscardMessagesTest, AllRemovesEveryOneAndWithoutAllOne)
{
    EXPECT_TRUE(editors::clDiscardMessages(form->Handle(), win::WM_CHAR, win::WM_CHAR, false));
    EXPECT_EQ(QueuedChars(), 2);
    for (int i = 0; i < 3; ++i) {
        win::PostMessage(form->Handle(), win::WM_CHAR, 'a' + i, 0);
    }
    EXPECT_TRUE(editors::clDiscardMessages(form->Handle(), win::WM_CHAR, win::WM_CHAR, true));
    EXPECT_EQ(QueuedChars(), 0);
    EXPECT_FALSE(editors::clDiscardMessages(form->Handle(), win::WM_CHAR, win::WM_CHAR, true)) << "an empty queue";
}

TEST_F(DiscardMessagesTest, AQuitRequestIsPostedAgainAndEndsTheRemoval)
{
    win::PostQuitMessage(7);
    EXPECT_TRUE(editors::clDiscardMessages(form->Handle(), win::WM_CHAR, win::WM_CHAR, true));
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(msg.message, win::WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
}  // namespace editorstest
