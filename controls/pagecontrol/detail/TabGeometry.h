#pragma once
// Geometry the tab painters share.

#include "controls/pagecontrol/clPCTabs.h"
#include "platform/wintypes/Types.h"

namespace pagecontrol::detail {

// One pixel towards the page from the rectangle's page-facing side.
inline win::RECT GrowTowardsPage(win::RECT rect, TclTabPosition side)
{
    switch (side) {
    case tpTop:
        ++rect.bottom;
        break;
    case tpBottom:
        --rect.top;
        break;
    case tpLeft:
        ++rect.right;
        break;
    case tpRight:
        --rect.left;
        break;
    }
    return rect;
}

}  // namespace pagecontrol::detail
