#pragma once
// The entries of the popup of a link right-clicked while customising, by bit: the link customizing popup
// offers them, and the design helpers leave some out for their kind of bar.

#include "bars/model/items/uxBarItem.h"

#include <array>

namespace bars {

enum CustomizingEntry {
    ceReset,
    ceDelete,
    ceDeleteItem,
    ceDeleteLink,
    ceName,
    cePaintStyle,
    cePosition,
    ceViewLevels,
    ceButtonGroup,
    ceBeginGroup,
    ceVisible,
    ceMostRecentlyUsed
};

constexpr int Bit(CustomizingEntry entry) { return 1 << entry; }

// The paint styles of the paint style entries, in entry order.
constexpr std::array<TuxBarPaintStyle, 4> kEntryPaintStyles{psStandard, psCaption, psCaptionInMenu, psCaptionGlyph};

// An entry's Tag: its kind in the high word, its place within the kind in the low word.
constexpr int EntryTag(CustomizingEntry kind, int value) { return (int(kind) << 16) | value; }

// The view levels a link may show at, in entry order; then "All" and one " ONLY" entry per level.
inline constexpr const char* kViewLevelNames[] = {"ivlLargeIconWithText", "ivlSmallIconWithText", "ivlSmallIcon",
                                                  "ivlControlOnly"};
constexpr int kViewLevelAll = 4;
constexpr int kViewLevelOnlyFirst = 5;
// The entries of the button group sub-menu: one per position, then "Group" and "Ungroup".
inline constexpr const char* kButtonGroupNames[] = {"bgpNone", "bgpStart", "bgpMember"};
constexpr int kButtonGroupJoin = 3;
constexpr int kButtonGroupSplit = 4;
inline constexpr const char* kPositionNames[] = {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"};

}  // namespace bars
