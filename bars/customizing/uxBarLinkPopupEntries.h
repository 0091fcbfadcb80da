#pragma once
// The entries of the popup of a link right-clicked while customising, by bit: the link customizing popup
// offers them, and the design helpers leave some out for their kind of bar.

#include "bars/model/uxBarItem.h"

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

}  // namespace bars
