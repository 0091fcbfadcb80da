// Stopping transfers: aborts, destroyed components, two transfers at once, handlers that raise.

#include "update/upHTTP.h"

#include "update/detail/RelayWindow.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/update/HttpServer.h"
#include "tests/update/TransferRecorder.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using update::TupCustomHTTP;
using update_test::HttpBase;
using update_test::PumpUntil;
using update_test::TransferRecorder;
using Clock = std::chrono::steady_clock;

// A stopped transfer that nothing ended would run on until the minute of the receive timeout; a loaded
// machine may take a few seconds for what takes milliseconds alone.
constexpr int kQuickMs = 15000;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fixture with one component per test. The proxy variables are unset so that requests go straight
// to the local test server, whatever the machine's settings are.
class StoppedTransfer : public ::testing::Test {
protected:
    StoppedTransfer()
    {
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
            environment_.Set(name, std::nullopt);
    }

    // Starts url into a file and runs messages until its first block arrived.
    void StartAndWaitForData(const std::string& url)
    {
        http_->SetURL(url);
        http_->SetOutputFileName(output_);
        http_->SetTransferBufferSize(255);
        ASSERT_TRUE(http_->Start());
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // statement.
        ASSERT_TRUE(PumpUntil([&] { return recorder_.Count("BlockReceived") > 0; }));
    }

    // Runs messages for a while and answers whether any event came meanwhile.
    bool EventsFollow(std::size_t seen)
    {
        // The condition is never true, so the messages run for the full 600 ms and a late event
        // has time to arrive.
        PumpUntil([] { return false; }, 600);
        return recorder_.events.size() != seen;
    }

    testsupport::EnvironmentGuard environment_;
    testsupport::ScratchFolder scratch_;
    // The order of these members matters: output_ needs scratch_, and recorder_ is built from the
    // component in http_. Destruction runs the other way, so the recorder goes before a component
    // that is still there.
    const std::string output_ = scratch_.Path("download.bin");
    std::unique_ptr<TupCustomHTTP> http_ = std::make_unique<TupCustomHTTP>(nullptr);
    TransferRecorder recorder_{*http_};
};

TEST_F(StoppedTransfer, AbortEndsTheDripAndTheStallQuickly)
{
    // Both flags go to Abort in this order. deleteFile decides whether the partial file survives,
    // and kill is labelled "at once" in the trace.
    struct Case {
        const char* route;
        bool deleteFile;
        bool kill;
    };
    const Case cases[] = {
        {"/drip/100", false, false},
        {"/drip/100", true, false},
        {"/stall", false, true},
        {"/stall", true, true},
        {"/stall", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.route) + (c.deleteFile ? " deleting" : " keeping") + (c.kill ? " at once" : ""));
        // All rounds share one recorder. Without this, a BlockReceived from the round before would
        // satisfy StartAndWaitForData before the new transfer delivered anything.
        recorder_.events.clear();
        StartAndWaitForData(HttpBase() + c.route);
        EXPECT_TRUE(http_->IsTransferring());
        EXPECT_FALSE(http_->Start());  // one transfer at a time
        const Clock::time_point start = Clock::now();
        http_->Abort(c.deleteFile, c.kill);
        // Waits for the idle component as well as for the closing event, since the next round
        // calls Start on the same object and Start refuses while a transfer runs.
        ASSERT_TRUE(PumpUntil([&] { return recorder_.Ended() && !http_->IsTransferring(); }, kQuickMs));
        EXPECT_LT(SecondsSince(start), kQuickMs / 1000.0);
        EXPECT_EQ(recorder_.Last(), "TransferAborted");
        EXPECT_FALSE(EventsFollow(recorder_.events.size()));
        EXPECT_FALSE(rtl::FileExists(output_));
        // The data received so far lies in download.bin.part; the final name must not appear after
        // an abort. The part file stays exactly when deleteFile is false.
        EXPECT_EQ(rtl::FileExists(output_ + ".part"), !c.deleteFile);
        // A kept part file would otherwise still be there when the next round checks for its
        // absence.
        rtl::DeleteFile(output_ + ".part");
    }
}

TEST_F(StoppedTransfer, AbortFromTheBlockHandlerStopsBeforeTheNextBlock)
{
    int blocks = 0;
    // Set before the start so that the first block is counted too. The abort comes from inside the
    // second call, and a count of 3 would mean that a block was still delivered after it.
    recorder_.onBlock = [&] {
        if (++blocks == 2)
            http_->Abort(true, false);
    };
    StartAndWaitForData(HttpBase() + "/drip/100");
    ASSERT_TRUE(PumpUntil([&] { return recorder_.Ended(); }, kQuickMs));
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(recorder_.Last(), "TransferAborted");
    EXPECT_FALSE(rtl::FileExists(output_ + ".part"));
}

TEST_F(StoppedTransfer, DestroyingTheComponentRunsNoHandler)
{
    StartAndWaitForData(HttpBase() + "/stall");
    const std::size_t seen = recorder_.events.size();
    const Clock::time_point start = Clock::now();
    // The recorder outlives the component here, so an event sent during or after the destruction
    // would still be counted.
    http_.reset();
    EXPECT_LT(SecondsSince(start), kQuickMs / 1000.0);
    EXPECT_FALSE(EventsFollow(seen));
}

TEST_F(StoppedTransfer, DestroyingTheComponentFromItsOwnHandler)
{
    // The component is deleted while its own event call is still on the stack, so the code that
    // raised the event must not touch the object once the handler returns.
    recorder_.onBlock = [&] { http_.reset(); };
    http_->SetURL(HttpBase() + "/drip/100");
    ASSERT_TRUE(http_->Start());
    ASSERT_TRUE(PumpUntil([&] { return !http_; }, kQuickMs));
    const std::size_t seen = recorder_.events.size();
    EXPECT_FALSE(EventsFollow(seen));
    // The abandoned worker ends by itself and gives its window back.
    EXPECT_TRUE(PumpUntil([] { return update::detail::RelayWindow() == nullptr; }, kQuickMs));
}

TEST(TwoTransfers, ShareOneRelayWindowThatGoesWithTheLast)
{
    testsupport::EnvironmentGuard environment;
    environment.Set("http_proxy", std::nullopt);
    // Holds only if no earlier test left a component or worker behind, which is why the test above
    // waits for the window to go.
    ASSERT_EQ(update::detail::RelayWindow(), nullptr);
    auto first = std::make_unique<TupCustomHTTP>(nullptr);
    auto second = std::make_unique<TupCustomHTTP>(nullptr);
    TransferRecorder firstEvents(*first), secondEvents(*second);
    const win::HWND window = update::detail::RelayWindow();
    ASSERT_NE(window, nullptr);
    first->SetURL(HttpBase() + "/drip/5");
    second->SetURL(HttpBase() + "/drip/5");
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(second->Start());
    EXPECT_TRUE(first->IsTransferring() && second->IsTransferring());
    ASSERT_TRUE(PumpUntil([&] { return firstEvents.Ended() && secondEvents.Ended(); }));
    // The route /drip/5 sends five bytes of "d". A block handed to the wrong component would make
    // one text longer and the other shorter.
    EXPECT_EQ(firstEvents.data, "ddddd");
    EXPECT_EQ(secondEvents.data, "ddddd");
    EXPECT_EQ(update::detail::RelayWindow(), window);
    // The window must survive the first component, as the second still uses it, and go with the
    // second.
    first.reset();
    EXPECT_EQ(update::detail::RelayWindow(), window);
    second.reset();
    EXPECT_EQ(update::detail::RelayWindow(), nullptr);
}

TEST(HandlerExceptions, StayOnTheGuiSide)
{
    testsupport::EnvironmentGuard environment;
    environment.Set("http_proxy", std::nullopt);
    TupCustomHTTP http(nullptr);
    TransferRecorder recorder(http);
    int raised = 0;
    recorder.onBlock = [&] {
        ++raised;
        throw rtl::Exception("a handler that fails");
    };
    http.SetURL(HttpBase() + "/files/payload.bin");
    ASSERT_TRUE(update_test::RunTransfer(http, recorder));
    // More than one raise shows that the blocks after the first exception were still delivered;
    // the transfer then ends as complete, not as failed.
    EXPECT_GT(raised, 1);
    EXPECT_EQ(recorder.Last(), "TransferComplete");
}

}  // namespace
