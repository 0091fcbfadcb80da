// The program asked to end from outside, headless: SIGINT and SIGTERM close the session window on its
// own thread, a second one while that close runs ends the thread's loop at once, a close that is over
// makes the next one a first again, and without a session window a signal keeps the action it had.

#include "WinFixture.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/Session.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>

namespace wintest {
namespace {

// What the session window does when it is closed; it stays (a close that asks and is refused).
std::function<void()> onClose;
int closes = 0;

win::LRESULT SessionProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == win::WM_CLOSE) {
        ++closes;
        if (onClose) {
            onClose();
        }
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class SessionTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        closes = 0;
        onClose = nullptr;
        win::WNDCLASSEX windowClass;
        windowClass.lpfnWndProc = SessionProc;
        windowClass.lpszClassName = "Session";
        ASSERT_NE(win::RegisterClassEx(&windowClass), 0);
        window_ = win::CreateWindowEx(0, "Session", "", win::WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
        win::SetSessionWindow(window_);
    }
    void TearDown() override
    {
        win::SetSessionWindow(nullptr);
        onClose = nullptr;
        WinTest::TearDown();
    }

    // Handles the thread's messages until done answers true (false after 5 s) or WM_QUIT comes.
    static bool PumpUntil(const std::function<bool()>& done, bool* quit = nullptr)
    {
        bool quitCame = false;
        const auto round = [&] {
            win::MSG msg;
            while (!quitCame && win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
                if (msg.message == win::WM_QUIT)
                    quitCame = true;
                else
                    win::DispatchMessage(&msg);
            }
        };
        testsupport::PollUntil(round, [&] { return quitCame || done(); });
        if (quit && quitCame)
            *quit = true;
        return done();
    }

    win::HWND window_ = nullptr;
};

TEST_F(SessionTest, EachSignalClosesTheSessionWindowOnItsThreadAndTheProcessGoesOn)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const int before = closes;
        bool quit = false;
        std::raise(signal);
        EXPECT_TRUE(PumpUntil([&] { return closes == before + 1; }, &quit));
        EXPECT_FALSE(quit);
    }
}

// The close that asks to save waits in a loop of its own for the user; the second signal ends it, and the
// loops around it, through WM_QUIT.
TEST_F(SessionTest, ASecondSignalWhileTheCloseRunsEndsTheLoopAtOnce)
{
    bool quitInClose = false;
    onClose = [&] {
        std::raise(SIGTERM);
        PumpUntil([] { return false; }, &quitInClose);
    };
    std::raise(SIGTERM);
    PumpUntil([] { return closes > 0; });
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(quitInClose) << "the second signal did not end the close's loop";
}

TEST_F(SessionTest, ACloseThatIsOverMakesTheNextSignalAFirstOneAgain)
{
    std::raise(SIGTERM);
    ASSERT_TRUE(PumpUntil([] { return closes == 1; }));
    bool quit = false;
    std::raise(SIGTERM);
    EXPECT_TRUE(PumpUntil([] { return closes == 2; }, &quit));
    EXPECT_FALSE(quit);
}

std::atomic<int> ownHandlerCalls{0};

void OwnHandler(int)
{
    ++ownHandlerCalls;
}

TEST_F(SessionTest, WithoutASessionWindowASignalKeepsTheActionItHadBefore)
{
    win::SetSessionWindow(nullptr);
    struct sigaction own {};
    own.sa_handler = OwnHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction previous {};
    sigaction(SIGTERM, &own, &previous);
    win::SetSessionWindow(window_);
    win::SetSessionWindow(nullptr);
    ownHandlerCalls = 0;
    std::raise(SIGTERM);
    // raise runs the handler before it returns; the session's would only have told its watcher.
    EXPECT_EQ(ownHandlerCalls, 1);
    sigaction(SIGTERM, &previous, nullptr);
}

}  // namespace
}  // namespace wintest
