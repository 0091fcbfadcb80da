// The bar unit's message window carries out what worker threads ask the GUI thread to run, and lives
// exactly from the library's start to its end.

#include "tests/bars/BarsFixture.h"

#include "bars/model/manager/uxBarSystemController.h"
#include "bars/model/uxBarUnit.h"

#include "platform/rtl/Threads.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace barstest {
namespace {

using SystemControllerTest = BarsTest;

TEST_F(SystemControllerTest, ItsMessageRunsTheCallsAWorkerQueued)
{
    bars::TuxBarSystemController* controller = bars::uxBarSystemControllerInstance();
    ASSERT_NE(controller, nullptr);
    std::atomic<bool> ran{false};
    std::thread worker([&] { rtl::TThread::Synchronize([&] { ran = true; }); });
    // The worker queues its call at a moment of its own: poll, with a deadline, until one message ran it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ran && std::chrono::steady_clock::now() < deadline) {
        win::SendMessage(controller->Handle(), bars::UXBAR_CHECKSYNCHRONIZE, 0, 0);
        std::this_thread::yield();
    }
    const bool ranByMessage = ran;
    // Free the worker whatever the message did, so a fault fails the test instead of hanging it.
    while (!ran) {
        rtl::CheckSynchronize(100);
    }
    worker.join();
    EXPECT_TRUE(ranByMessage);
}

TEST_F(SystemControllerTest, ItsWindowGoesWithTheLibrary)
{
    const win::HWND wnd = bars::uxBarSystemControllerInstance()->Handle();
    ASSERT_TRUE(win::IsWindow(wnd));
    bars::finalize();
    EXPECT_EQ(bars::uxBarSystemControllerInstance(), nullptr);
    EXPECT_FALSE(win::IsWindow(wnd));
    EXPECT_TRUE(bars::uxBarUnitFinalized());
    bars::initialize();
    EXPECT_FALSE(bars::uxBarUnitFinalized());
}

}  // namespace
}  // namespace barstest
