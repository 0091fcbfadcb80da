#pragma once
// The runtime's pseudo-random numbers: one linear congruential sequence for the process, so that a run
// started from a known seed repeats every choice made from it.

#include <cstdint>

namespace rtl {

// A number in 0 .. range - 1; 0 for a range of 1 or less.
int Random(int range);
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t seed);

}  // namespace rtl
