#pragma once
// What a bar shows of one link: the item control and its measuring vocabulary. The levels of detail an
// item control can be shown at, from the largest to the most compact.

#include <cstdint>

namespace bars {

enum TuxBarItemViewLevel : std::uint8_t {
    ivlLargeIconWithText = 0,
    ivlSmallIconWithText = 1,
    ivlSmallIcon = 2,
    ivlControlOnly = 3,
    ivlDefault = 4,
};
// Bit n for level n.
using TuxBarItemViewLevels = std::uint8_t;
constexpr TuxBarItemViewLevels ViewLevelBit(TuxBarItemViewLevel level) { return TuxBarItemViewLevels(1u << level); }

}  // namespace bars
