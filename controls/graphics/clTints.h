#pragma once
// Two tints mixed from the system colours, and the colour the screen shows for a colour.

#include "platform/gui/graphics/Colors.h"

namespace controls {

// Per channel face * p1 / 100 + highlight * p2 / 100 + window * p3 / 100, clamped to 0..255; the
// highlight colour when the button face is pure black or pure white.
gui::TColor clMixSystemColors(int facePercent, int highlightPercent, int windowPercent);
gui::TColor clPressedTintColor();
gui::TColor clHotTintColor();
// The colour the screen shows for a colour (a system colour is taken as it is now).
gui::TColor clNearestScreenColor(gui::TColor color);

}  // namespace controls
