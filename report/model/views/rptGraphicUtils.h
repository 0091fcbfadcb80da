#pragma once
// Drawing pictures into report rectangles: stretched by the canvas, or, for smooth scaling of bitmaps,
// through a 32-bit copy stretched with halftoning.

#include "platform/wintypes/GdiTypes.h"

namespace gui {
class TBitmap;
class TCanvas;
class TCustomImageList;
class TGraphic;
}  // namespace gui

namespace report {

// Metafiles, and any picture without high quality, are stretched into the rectangle by the canvas;
// otherwise the picture is drawn at its own size on a 32-bit bitmap that rptStretchDIB stretches.
void rptDrawGraphic(gui::TCanvas& canvas, const win::RECT& rect, gui::TGraphic& graphic, bool highQuality);
// The bitmap's bits stretched into the rectangle with halftoning, copied as they are.
void rptStretchDIB(gui::TCanvas& canvas, const win::RECT& rect, gui::TBitmap& bitmap);
// The bitmap at (x, y) without the pixels of its transparent colour.
void rptDrawTransparent(gui::TCanvas& canvas, int x, int y, gui::TBitmap& bitmap);
// Cuts a strip into cells, row by row and left to right, each added to second masked by its own
// transparent colour; with a first list every cell is followed by a partner to its right that goes
// there instead. Only whole cells count.
void rptSliceImageStrip(gui::TBitmap& bitmap, int cellWidth, int cellHeight, gui::TCustomImageList* first,
                        gui::TCustomImageList& second);

}  // namespace report
