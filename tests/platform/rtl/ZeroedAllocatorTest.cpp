// Buffers from the zeroed allocator start as zeros at every size, also where a buffer of the same size
// was written and freed just before (the heap hands such a block back as it was left); blocks placed on
// huge-page boundaries, in whole huge pages, are whole and give back all they took.

#include "platform/rtl/ZeroedAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {

TEST(ZeroedAllocator, EveryNewBufferIsZeroEvenWhereAWrittenOneWasFreed)
{
    // Blocks below 2 MiB come from the heap (32,768 words, 128 KiB, is where the C library would map a
    // block of its own), from 524,288 words (2 MiB) on they are mapped on a huge-page boundary; one size
    // ends inside a page, one inside a huge page.
    for (const std::size_t words : {std::size_t{1}, std::size_t{1000}, std::size_t{32767}, std::size_t{32768},
                                    std::size_t{524287}, std::size_t{524288}, std::size_t{1} << 20,
                                    (std::size_t{3} << 19) + 1001}) {
        for (int round = 0; round < 3; ++round) {
            rtl::ZeroedWords buffer(words);
            ASSERT_EQ(buffer.size(), words);
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint32_t word) { return word == 0; }))
                << words << " words, round " << round;
            std::fill(buffer.begin(), buffer.end(), 0xDEADBEEFu);
        }
    }
}

// The process's address space in pages, the first figure of /proc/self/statm.
std::size_t MappedPages()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages;
}

TEST(ZeroedAllocator, AFreedHugeBlockGivesBackTheSpaceItWasAlignedIn)
{
    const std::size_t before = MappedPages();
    for (int round = 0; round < 64; ++round) {
        rtl::ZeroedWords buffer((std::size_t{3} << 19) + 1001);
        buffer.back() = 1;
    }
    // Each block maps 2 MiB more than it keeps and keeps 8 MiB for its 6 MiB: either part left behind,
    // 64 rounds would hold 128 MiB.
    EXPECT_LT(MappedPages(), before + 4096);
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
