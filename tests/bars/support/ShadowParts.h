#pragma once
// The rectangles of a shadow's parts, in the order the shadow holds them.

#include "bars/controls/uxBarShadow.h"

#include "platform/wintypes/Types.h"

#include <vector>

namespace barstest {

inline std::vector<win::RECT> PartRects(const bars::TuxBarShadow& shadow)
{
    std::vector<win::RECT> rects;
    for (int i = 0; i < bars::TuxBarShadow::MaxParts; ++i) {
        if (bars::TuxBarShadowPart* part = shadow.Part(i)) {
            rects.push_back(part->BoundsRect());
        }
    }
    return rects;
}

}  // namespace barstest
