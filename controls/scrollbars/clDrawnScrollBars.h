#pragma once
// Drawn scroll bars laid over a window's native ones: where such a bar stands, and the square where a
// horizontal and a vertical bar meet, which a size grip fills; the size grip of any corner.

#include "controls/painters/uxTheme.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/ScrollBar.h"
#include "platform/wintypes/Types.h"

namespace controls {

// The native bar's rectangle (info.rcScrollBar, on the screen) in the client coordinates of host; empty
// when it does not lie within windowBounds, the native window's bounds in host's client coordinates.
win::RECT clNativeScrollBarRect(gui::TWinControl* host, const win::RECT& windowBounds, const win::SCROLLBARINFO& info);
// The square right of a horizontal bar and below a vertical one, in the coordinates the bars stand in.
win::RECT clSizeGripSquare(const gui::TControl& hBar, const gui::TControl& vBar);
// A size grip filling rect, its lines pointing into the corner it stands in: the grip's own lines point into
// the bottom-right corner, so it is drawn aside (the theme's size box when a theme is given) and copied
// mirrored, left to right for a left corner and top to bottom for a top one.
void clDrawSizeGripMirrored(win::HDC dc, const win::RECT& rect, bool leftCorner, bool topCorner,
                            HTHEME theme = nullptr);

}  // namespace controls
