#include "controls/scrollbars/clDrawnScrollBars.h"

namespace controls {

win::RECT clNativeScrollBarRect(gui::TWinControl* host, const win::RECT& windowBounds, const win::SCROLLBARINFO& info)
{
    const win::RECT& screen = info.rcScrollBar;
    const win::POINT topLeft = host->ScreenToClient({screen.left, screen.top});
    const win::RECT r{topLeft.x, topLeft.y, topLeft.x + (screen.right - screen.left),
                      topLeft.y + (screen.bottom - screen.top)};
    if (r.left < windowBounds.left || r.top < windowBounds.top || r.right > windowBounds.right ||
        r.bottom > windowBounds.bottom) {
        return {};
    }
    return r;
}

win::RECT clSizeGripSquare(const gui::TControl& hBar, const gui::TControl& vBar)
{
    return {vBar.Left(), hBar.Top(), vBar.Left() + vBar.Width(), hBar.Top() + hBar.Height()};
}

}  // namespace controls
