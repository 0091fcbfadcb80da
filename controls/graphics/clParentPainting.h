#pragma once
// What lies behind a control, painted into a rect of a canvas.

#include "controls/graphics/clCanvas.h"
#include "platform/gui/core/Control.h"

namespace controls {

// What lies behind a control, painted into the rect of its canvas.
void clPaintParentBackground(gui::TControl* control, TclCanvas& canvas, const win::RECT& rect);
void clPaintParentImage(gui::TControl* control, TclCanvas& canvas, const win::RECT& rect, bool siblings = false);
void clPaintParentBackgroundOnCanvas(gui::TControl* control, gui::TCanvas* canvas, const win::RECT& rect);
void clPaintParentImageOnCanvas(gui::TControl* control, gui::TCanvas* canvas, const win::RECT& rect,
                                bool siblings = false);

}  // namespace controls
