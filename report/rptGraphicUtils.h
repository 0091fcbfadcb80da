#pragma once
// Drawing pictures into report rectangles: stretched by the canvas, or, for smooth scaling of bitmaps,
// through a 32-bit copy stretched with halftoning.

#include "platform/wintypes/GdiTypes.h"

namespace gui {
class TBitmap;
class TCanvas;
class TGraphic;
}  // namespace gui

namespace report {

// Metafiles, and any picture without high quality, are stretched into the rectangle by the canvas;
// otherwise the picture is drawn at its own size on a 32-bit bitmap that rptStretchDIB stretches.
void rptDrawGraphic(gui::TCanvas& canvas, const win::RECT& rect, gui::TGraphic& graphic, bool highQuality);
// The bitmap's bits stretched into the rectangle with halftoning, copied as they are.
void rptStretchDIB(gui::TCanvas& canvas, const win::RECT& rect, gui::TBitmap& bitmap);

}  // namespace report
