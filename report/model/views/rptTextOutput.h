#pragma once
// Placing laid-out text on a device: where the block of lines starts for a rotation, and spreading a
// difference of device units over the glyph advances or line steps.

#include "platform/wintypes/GdiTypes.h"

#include <vector>

namespace report {

// The start of the first line, the width a line has, and the free height of the block, for text of
// height textHeight in the rectangle at the rotation (0 to 359).
struct TrptTextBlock {
    int x = 0;
    int y = 0;
    int lineWidth = 0;
    int freeHeight = 0;
};
TrptTextBlock rptPlaceTextBlock(const win::RECT& rect, int rotation, int textHeight);

// Adds difference units to the values: an equal share each, the rest one by one spread evenly.
void rptSpreadUnits(std::vector<int>& values, long long difference);

}  // namespace report
