/*
 * Checks how rtl::TCriticalSection and rtl::TEvent behave, with real threads competing for them.
 * Who holds a section is probed from a second thread, because the holder can enter again and would
 * learn nothing. Events are mostly polled with WaitFor(0), which reads the signal without
 * blocking; on an auto-reset event a successful poll also takes the signal, so the order of the
 * polls matters.
 */
#include "platform/rtl/SyncObjs.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Answers whether a thread that holds nothing could enter now. The join orders the write of
// entered before the read, so a plain bool is enough.
bool TryEnterFromOtherThread(rtl::TCriticalSection& section)
{
    bool entered = false;
    std::thread other([&] {
        entered = section.TryEnter();
        if (entered) {
            // Only the thread that entered may leave, so this has to happen here; otherwise the
            // section would stay held after the probe.
            section.Leave();
        }
    });
    other.join();
    return entered;
}

TEST(TCriticalSection, SameThreadMayEnterTwice)
{
    rtl::TCriticalSection section;
    section.Enter();
    {
        rtl::CriticalSectionGuard again(section);
        // Third entry by this thread, after Enter and the guard. The Leave below takes the depth
        // from 3 to 2, and the end of the guard takes it to 1.
        EXPECT_TRUE(section.TryEnter());
        section.Leave();
        EXPECT_FALSE(TryEnterFromOtherThread(section));
    }
    EXPECT_FALSE(TryEnterFromOtherThread(section)) << "still held once";
    section.Leave();
    EXPECT_TRUE(TryEnterFromOtherThread(section));
}

TEST(TCriticalSection, LeavingWithoutEnteringIsRefused)
{
    rtl::TCriticalSection section;
    EXPECT_THROW(section.Leave(), rtl::EInvalidOperation);
    section.Enter();
    // The section is held at this point, so the refusal depends on who calls Leave. The owner's
    // own Leave afterwards must still work.
    std::thread other([&] { EXPECT_THROW(section.Leave(), rtl::EInvalidOperation); });
    other.join();
    section.Leave();
    EXPECT_TRUE(TryEnterFromOtherThread(section));
}

TEST(TCriticalSection, ExcludesOtherThreads)
{
    rtl::TCriticalSection section;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                rtl::CriticalSectionGuard guard(section);
                // A separate read and write of a plain long: two threads inside at once could lose
                // an increment, and the total would fall short of 4 * 10000.
                counter = counter + 1;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, 40000);
}

TEST(TEvent, ResetModes)
{
    const struct {
        bool manualReset;
        bool initialState;
        // Results of two polls in a row on a new event. Auto reset, initially signaled, gives
        // wrSignaled and then wrTimeout, because the first poll takes the signal.
        rtl::TWaitResult first, second;
    } cases[] = {
        {false, false, rtl::wrTimeout, rtl::wrTimeout},
        {false, true, rtl::wrSignaled, rtl::wrTimeout},
        {true, false, rtl::wrTimeout, rtl::wrTimeout},
        {true, true, rtl::wrSignaled, rtl::wrSignaled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manualReset << ", initially " << c.initialState);
        rtl::TEvent event(c.manualReset, c.initialState);
        EXPECT_EQ(event.WaitFor(0), c.first);
        EXPECT_EQ(event.WaitFor(0), c.second);
        event.SetEvent();
        EXPECT_EQ(event.WaitFor(0), rtl::wrSignaled);
        EXPECT_EQ(event.WaitFor(0), c.manualReset ? rtl::wrSignaled : rtl::wrTimeout);
        // Signals again so that the timeout below can come only from ResetEvent, in both modes.
        event.SetEvent();
        event.ResetEvent();
        EXPECT_EQ(event.WaitFor(0), rtl::wrTimeout);
    }
    rtl::TSimpleEvent simple;
    EXPECT_EQ(simple.WaitFor(0), rtl::wrTimeout);
    simple.SetEvent();
    EXPECT_EQ(simple.WaitFor(0), rtl::wrSignaled);
    EXPECT_EQ(simple.WaitFor(0), rtl::wrSignaled);
}

TEST(TEvent, TimeoutRunsOnRealTimeEvenUnderAVirtualClock)
{
    rtl::VirtualClock clock;
    rtl::ScopedClock installed(clock);
    rtl::TEvent event(true, false);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(event.WaitFor(30), rtl::wrTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
    EXPECT_EQ(clock.TickCount64(), 0u);
}

// A wait that only a fault lets run out: long enough for threads starved on a loaded machine.
constexpr std::uint32_t kPatienceMs = 30000;

// Waits for the count to reach want, so a fault fails instead of hanging.
bool Reaches(const std::atomic<int>& count, int want)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (count.load() < want && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // Tests for equality, so a count already past want fails too, such as 2 when one waiter should
    // have been released.
    return count.load() == want;
}

TEST(TEvent, AutoResetReleasesOneWaiterManualResetAll)
{
    for (bool manualReset : {false, true}) {
        SCOPED_TRACE(manualReset ? "manual reset" : "auto reset");
        rtl::TEvent event(manualReset, false);
        std::atomic<int> released{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < 3; ++i) {
            waiters.emplace_back([&] {
                EXPECT_EQ(event.WaitFor(kPatienceMs), rtl::wrSignaled);
                ++released;
            });
        }
        // Some waiters may not be waiting yet. The signal stays until it is taken or reset, so a
        // late one still finds it.
        event.SetEvent();
        if (manualReset) {
            EXPECT_TRUE(Reaches(released, 3));
            EXPECT_EQ(event.WaitFor(0), rtl::wrSignaled);
        } else {
            EXPECT_TRUE(Reaches(released, 1));
            // The release used the signal up.
            EXPECT_EQ(event.WaitFor(0), rtl::wrTimeout);
            // Sent only after the previous release was counted: two signals in a row could merge
            // into one and leave a waiter blocked.
            event.SetEvent();
            EXPECT_TRUE(Reaches(released, 2));
            event.SetEvent();
            EXPECT_TRUE(Reaches(released, 3));
        }
        for (auto& waiter : waiters) {
            waiter.join();
        }
    }
}

}  // namespace
