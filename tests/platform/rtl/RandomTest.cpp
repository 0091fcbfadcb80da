/*
 * Checks the random generator, whose state is a single 32-bit seed that SetRandSeed sets, Random
 * advances and RandSeed reads. Each test fixes the seed or uses ranges with only one possible
 * result, so no outcome depends on chance or on test order.
 */
#include "platform/rtl/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Setting the seed first makes the draw independent of the numbers drawn before it.
std::vector<int> Draw(std::uint32_t seed, int range, int count)
{
    rtl::SetRandSeed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(rtl::Random(range));
    }
    return values;
}

TEST(RandomTest, ASeedRepeatsItsSequence)
{
    EXPECT_EQ(Draw(12345, 100, 20), Draw(12345, 100, 20));
    EXPECT_NE(Draw(12345, 100, 20), Draw(12346, 100, 20));
}

TEST(RandomTest, ValuesStayInTheRangeAndCoverIt)
{
    // That is about 200 draws for each of the ten values, and the fixed seed makes the coverage
    // repeatable.
    const std::vector<int> values = Draw(7, 10, 2000);
    std::set<int> seen(values.begin(), values.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RandomTest, TheStateFollowsTheLinearCongruentialStep)
{
    // Independent arithmetic: the next state is seed * 134775813 + 1 modulo 2^32 and the value its high
    // part scaled to the range.
    rtl::SetRandSeed(1);
    const int value = rtl::Random(1000);
    // Unsigned arithmetic wraps modulo 2^32 by itself; here the result is 134775814.
    const std::uint32_t next = 1u * 134775813u + 1u;
    EXPECT_EQ(rtl::RandSeed(), next);
    // The product needs 64 bits: 134775814 * 1000 divided by 2^32 is 31.38, so the value is 31.
    EXPECT_EQ(value, int((std::uint64_t(next) * 1000u) >> 32));
}

TEST(RandomTest, EmptyOrOneWideRangesGiveZero)
{
    for (int range : {-5, 0, 1}) {
        EXPECT_EQ(rtl::Random(range), 0) << range;
    }
}

}  // namespace
