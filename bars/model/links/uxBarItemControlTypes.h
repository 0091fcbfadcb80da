#pragma once
// The vocabulary an item control is described in and that the links keep for it: the levels of detail it
// can be shown at, where it is drawn, which parts its content has and its place in a button group.

#include <cstdint>

namespace bars {

// The levels of detail an item control can be shown at, from the largest to the most compact.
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

enum ItemViewSize : std::uint8_t { ivsSmall = 0, ivsLargeIcons = 1, ivsLarge = 2 };
// Where an item is drawn: a toolbar, a menu, or a vertical toolbar that rotates its items.
enum ItemPaintKind : std::uint8_t { ipkToolbar = 0, ipkMenu = 1, ipkVerticalToolbar = 2 };
using ItemContentParts = std::uint8_t;
constexpr ItemContentParts icpGlyph = 1;
constexpr ItemContentParts icpText = 2;

enum TuxBarButtonGroupPosition : std::uint8_t { bgpNone, bgpStart, bgpMember };

}  // namespace bars
