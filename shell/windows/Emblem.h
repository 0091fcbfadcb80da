#pragma once
// The program's emblem: a fan wheel driven by a motor. The splash, the about box, the guide, the main
// window's icon and its background all draw it with this one function, so they always agree.

#include "platform/wintypes/Types.h"

namespace gui {
class TCanvas;
}

namespace shell {

// Draws the emblem into the square of side min(width, height) centred in area; the canvas's pen and
// brush are left as they were.
void DrawEmblem(gui::TCanvas& canvas, const win::RECT& area);

}  // namespace shell
