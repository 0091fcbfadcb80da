/*
 * Exercises the replaceable clock behind the rtl time functions. The virtual clock holds a wall
 * time in days and a millisecond tick count that move only when told to, by advancing, sleeping or
 * waiting. ScopedClock installs a clock for the free functions such as rtl::Now, and nested scopes
 * must unwind in reverse order. The system clock is instead compared with real time read through
 * the C and chrono libraries, within tolerances.
 */
#include "platform/rtl/Clock.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// Wall times are counted in days, so this is one millisecond as a fraction of a day. Half of it is
// the usual tolerance: the result still rounds to the right millisecond.
constexpr double OneMs = 1.0 / 86400000.0;

TEST(VirtualClock, AdvanceMovesWallTimeAndTicksTogether)
{
    rtl::VirtualClock clock(36526.5, 1000);  // 2000-01-01 12:00
    rtl::ScopedClock installed(clock);
    clock.Advance(90 * 60 * 1000);
    EXPECT_NEAR(rtl::Now(), 36526.5 + 1.5 / 24, OneMs / 2);
    EXPECT_EQ(rtl::GetTickCount64(), 1000u + 90 * 60 * 1000);

    // Many small steps must not drift from one big one.
    for (int i = 0; i < 100000; ++i) {
        clock.Advance(1);
    }
    EXPECT_NEAR(rtl::Now(), 36526.5 + 1.5 / 24 + 100.0 / 86400, OneMs / 2);
}

TEST(VirtualClock, SleepAdvancesInsteadOfWaiting)
{
    // A default clock starts with both wall time and ticks at zero, so an hour's sleep must give
    // 3,600,000 ticks and 1/24 day.
    rtl::VirtualClock clock;
    rtl::ScopedClock installed(clock);
    const auto before = std::chrono::steady_clock::now();
    rtl::Sleep(60 * 60 * 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(rtl::GetTickCount(), 60u * 60 * 1000);
    EXPECT_NEAR(rtl::Now(), 1.0 / 24, OneMs / 2);
}

TEST(VirtualClock, AWaitNothingEndsMovesTheClockToItsEnd)
{
    rtl::VirtualClock clock(100.0, 1000);
    std::mutex mutex;
    std::condition_variable condition;
    std::unique_lock lock(mutex);
    // Nothing notifies the condition, so a false result means the end tick was reached. From 1000
    // to 1250 the clock moves 250 ms, and the wall time moves with it.
    while (clock.WaitUntil(condition, lock, 1250)) {
        // a spurious wake: wait on
    }
    EXPECT_EQ(clock.TickCount64(), 1250u);
    EXPECT_DOUBLE_EQ(clock.Now(), 100.0 + 250 / 86400000.0);
    EXPECT_FALSE(clock.WaitUntil(condition, lock, 1200)) << "a tick already passed ends the wait at once";
    EXPECT_EQ(clock.TickCount64(), 1250u);
}

TEST(VirtualClock, SetNowLeavesTicksMonotonic)
{
    rtl::VirtualClock clock(40000.0, 5);
    clock.SetNow(30000.25);
    EXPECT_EQ(clock.Now(), 30000.25);
    EXPECT_EQ(clock.TickCount64(), 5u);
    // Six hours are a quarter of a day, so 30000.25 becomes 30000.5: advancing continues from the
    // wall time just set.
    clock.Advance(6 * 60 * 60 * 1000);
    EXPECT_NEAR(clock.Now(), 30000.5, OneMs / 2);
}

TEST(VirtualClock, TickCountWrapsAtTwoToThe32)
{
    // The start is 0xFFFFFFF6, ten ticks below the wrap. Adding 20 gives 0x10000000A, whose low 32
    // bits are 10.
    rtl::VirtualClock clock(0.0, 0xFFFFFFFFull - 9);
    rtl::ScopedClock installed(clock);
    EXPECT_EQ(rtl::GetTickCount(), 0xFFFFFFF6u);
    clock.Advance(20);
    EXPECT_EQ(rtl::GetTickCount(), 10u);
    EXPECT_EQ(rtl::GetTickCount64(), 0x10000000Aull);
    // Elapsed time measured the 32-bit way survives the wrap.
    EXPECT_EQ(rtl::GetTickCount() - 0xFFFFFFF6u, 20u);
}

TEST(Clock, ScopedClockRestoresThePreviousOne)
{
    rtl::Clock& system = rtl::CurrentClock();
    {
        rtl::VirtualClock outer;
        rtl::ScopedClock installOuter(outer);
        {
            rtl::VirtualClock inner;
            rtl::ScopedClock installInner(inner);
            EXPECT_EQ(&rtl::CurrentClock(), &inner);
        }
        EXPECT_EQ(&rtl::CurrentClock(), &outer);
    }
    EXPECT_EQ(&rtl::CurrentClock(), &system);
    // SetClock returns the clock it replaces, and nullptr selects the system clock.
    EXPECT_EQ(rtl::SetClock(nullptr), &system);
    EXPECT_EQ(&rtl::CurrentClock(), &system);
}

// The local calendar date and time of day, turned into a TDateTime through the calendar library.
double LocalNowByCalendar()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const sys_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const sys_days origin{year{1899} / December / 30};
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Day zero is 1899-12-30, so noon on 2000-01-01 comes out as 36526.5.
    return static_cast<double>((date - origin).count()) + seconds / 86400.0;
}

TEST(SystemClock, NowIsLocalWallTime)
{
    rtl::SystemClock clock;
    const double before = LocalNowByCalendar();
    const double now = clock.Now();
    const double after = LocalNowByCalendar();
    // The reference drops the milliseconds, so the clock's read lies within the second after the reference's
    // first read and the second of its last, however long the process waited between the reads.
    const double oneSecond = 1.0 / 86400;
    // One millisecond of slack absorbs the rounding of doubles that hold both a day number and a
    // time of day.
    const double slack = 0.001 / 86400;
    EXPECT_GE(now, before - slack);
    EXPECT_LT(now, after + oneSecond + slack);
}

TEST(SystemClock, TicksAdvanceWithSleep)
{
    rtl::SystemClock clock;
    const std::uint64_t before = clock.TickCount64();
    clock.Sleep(20);
    EXPECT_GE(clock.TickCount64() - before, 20u);
}

}  // namespace
