/*
 * Derives tint colours from the current button-face, highlight and window colours by a weighted
 * sum per channel, then snaps the result to a colour the screen device can show.
 */
#include "controls/graphics/clTints.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win/Paint.h"

#include <algorithm>

namespace controls {

gui::TColor clMixSystemColors(int facePercent, int highlightPercent, int windowPercent)
{
    const win::COLORREF face = gui::ColorToRGB(gui::clBtnFace);
    const win::COLORREF highlight = gui::ColorToRGB(gui::clHighlight);
    if (face == 0 || face == 0xFFFFFF)
        return gui::TColor(highlight);
    const win::COLORREF window = gui::ColorToRGB(gui::clWindow);
    const auto channel = [&](int shift) {
        const int value = win::MulDiv(int((face >> shift) & 0xFF), facePercent, 100) +
                          win::MulDiv(int((highlight >> shift) & 0xFF), highlightPercent, 100) +
                          win::MulDiv(int((window >> shift) & 0xFF), windowPercent, 100);
        return win::COLORREF(std::clamp(value, 0, 255)) << shift;
    };
    return gui::TColor(channel(0) | channel(8) | channel(16));
}

gui::TColor clNearestScreenColor(gui::TColor color)
{
    win::HDC dc = win::GetDC(nullptr);
    // GetNearestColor needs a device context; the screen's is borrowed and released at once.
    const win::COLORREF nearest = win::GetNearestColor(dc, gui::ColorToRGB(color));
    win::ReleaseDC(nullptr, dc);
    return gui::TColor(nearest);
}

gui::TColor clPressedTintColor()
{
    return clNearestScreenColor(clMixSystemColors(14, 44, 40));
}

gui::TColor clHotTintColor()
{
    // The weights sum to 100 with a negative face share; for channel values 240, 0 and 0 the sum
    // is -5, which the clamp lifts to 0.
    return clNearestScreenColor(clMixSystemColors(-2, 30, 72));
}

}  // namespace controls
