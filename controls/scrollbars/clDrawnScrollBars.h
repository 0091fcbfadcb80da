#pragma once
// Drawn scroll bars laid over a window's native ones: where such a bar stands, and the square where a
// horizontal and a vertical bar meet, which a size grip fills.

#include "platform/gui/core/WinControl.h"
#include "platform/win/ScrollBar.h"
#include "platform/wintypes/Types.h"

namespace controls {

// The native bar's rectangle (info.rcScrollBar, on the screen) in the client coordinates of host; empty
// when it does not lie within windowBounds, the native window's bounds in host's client coordinates.
win::RECT clNativeScrollBarRect(gui::TWinControl* host, const win::RECT& windowBounds, const win::SCROLLBARINFO& info);
// The square right of a horizontal bar and below a vertical one, in the coordinates the bars stand in.
win::RECT clSizeGripSquare(const gui::TControl& hBar, const gui::TControl& vBar);

}  // namespace controls
