#pragma once
// Painting helpers of the editors that need no editor type: the mapping between the layout flag word
// and the canvas text flags, rectangle fills, one-pixel lines and border sides, glyphs, and the painter
// class and colours of a look.

#include "editors/base/clEditStyles.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <vector>

namespace editors {

class TclCustomEditProperties;
class TclCustomEditViewData;
class TclCustomEditViewInfo;
class TclEditButtonViewInfo;

std::uint32_t clLayoutFlagsToCanvasFlags(std::uint32_t flags);
std::uint32_t clCanvasFlagsToLayoutFlags(std::uint32_t flags);

void clFillRectWithBrush(win::HDC dc, const win::RECT& rect, win::HBRUSH brush);
// With the shared cache's brush.
void clFillRectWithColor(controls::TclCanvas& canvas, const win::RECT& rect, gui::TColor color);
// The outer rectangle less the inner one, as four bands.
void clFillRectOutside(controls::TclCanvas& canvas, const win::RECT& outer, const win::RECT& inner, win::HBRUSH brush);
// Points 0 .. segmentCount, as a pen polyline with its end point set, or as one-pixel rectangles.
void clDrawPixelPolyline(controls::TclCanvas& canvas, const std::vector<win::POINT>& points, int segmentCount,
                         bool useBrush, gui::TColor color);
// One-pixel lines on the chosen sides (1 left, 2 top, 4 right, 8 bottom); each moves its edge inwards.
void clDrawEditBorderSides(controls::TclCanvas& canvas, win::RECT& rect, int sides, gui::TColor color);
// A glyph at (x, y), its transparent colour showing the background colour, or what lies beneath when
// that is clNone; disabled, in the image lists' unavailable look. With a work bitmap the glyph goes onto
// it first (what it holds shows through) and the work bitmap is drawn at (x, y). An unusable glyph draws
// nothing.
void clDrawGlyph(gui::TCanvas* canvas, int x, int y, gui::TBitmap* glyph, bool enabled,
                 gui::TColor backgroundColor = gui::clNone, gui::TBitmap* workBitmap = nullptr);
void clDrawGlyph(controls::TclCanvas& canvas, int x, int y, gui::TBitmap* glyph, bool enabled,
                 gui::TColor backgroundColor = gui::clNone, gui::TBitmap* workBitmap = nullptr);
bool clIsGlyphUsable(const gui::TBitmap* glyph);
controls::TclCustomLookAndFeelPainterClass clGetLookAndFeelPainterClass(bool native, controls::TclLookAndFeelKind kind);
gui::TColor clEditHighlightBorderColor(bool office11);
gui::TColor clEditButtonFaceColor(bool pressed, bool office11);
// A button's width: the width it asks for (at least the theme's inset), else by its kind.
int clCalcEditButtonWidth(controls::TclCanvas& canvas, TclEditButtonViewInfo& button);
// The vertical room the buttons' frames take, by button style (or the button theme's insets).
int clEditButtonsContentInset(controls::TclCanvas& canvas, TclEditButtonStyle style, bool native);
// 1 for an in-place editor whose properties have a button, else 0.
int clNativeInnerEditHeightFix(TclCustomEditProperties* properties, bool inPlace);
// The style's shadow is on and its look and feel draws no native frame.
bool clEditHasShadow(const TclCustomEditViewData& viewData);
// The editor's frame and background, then its buttons.
void clPaintEditFrameAndBackground(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo, bool fill,
                                   bool native);

}  // namespace editors
