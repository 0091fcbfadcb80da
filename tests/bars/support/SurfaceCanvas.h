#pragma once
// Painters draw on a control canvas; drawing tests hand them one over a test surface's device context.
// The plain canvas it wraps is a base ahead of it, so that it is built before and outlives the wrapper.

#include "controls/graphics/clCanvas.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/wintypes/GdiTypes.h"

namespace testsupport {

namespace detail {
struct PlainCanvas {
    gui::TCanvas plain;
};
} // namespace detail

class SurfaceCanvas : private detail::PlainCanvas, public controls::TclCanvas {
public:
    explicit SurfaceCanvas(win::HDC dc) : TclCanvas(&plain) { plain.SetHandle(dc); }
    // Lets go of the context before its surface is read back or goes.
    void Release() { plain.SetHandle(nullptr); }
};

} // namespace testsupport
