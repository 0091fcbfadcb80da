// Buffers from the zeroed allocator start as zeros at every size, also where a buffer of the same size
// was written and freed just before (the heap hands such a block back as it was left).

#include "platform/rtl/ZeroedAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

TEST(ZeroedAllocator, EveryNewBufferIsZeroEvenWhereAWrittenOneWasFreed)
{
    // Small blocks come from the heap, large ones are mapped on their own; 32,768 words is the first of those.
    for (const std::size_t words : {std::size_t{1}, std::size_t{1000}, std::size_t{32767}, std::size_t{32768},
                                    std::size_t{1} << 20}) {
        for (int round = 0; round < 3; ++round) {
            rtl::ZeroedWords buffer(words);
            ASSERT_EQ(buffer.size(), words);
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint32_t word) { return word == 0; }))
                << words << " words, round " << round;
            std::fill(buffer.begin(), buffer.end(), 0xDEADBEEFu);
        }
    }
}

TEST(ZeroedAllocator, ACopyHoldsTheSameWords)
{
    rtl::ZeroedWords original(70000);
    original[0] = 1;
    original[69999] = 2;
    const rtl::ZeroedWords copy = original;
    EXPECT_EQ(copy, original);
}

}  // namespace
