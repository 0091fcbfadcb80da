#pragma once
// Painting a window on glass: its client area through one buffer, opaque, as desktop composition needs.

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

namespace editors {

// Paints the window's client area through one buffer (erase and print into it, opaque, caret hidden
// while the buffer is copied), as painting on glass needs.
void clPaintWindowBuffered(win::HWND wnd, win::HDC dc);
// Answers a WM_PAINT of the window through one buffer, validating what was invalid.
void clPaintWindowBufferedOnPaint(win::HWND wnd);

}  // namespace editors
