/*
 * Geometry and drawing helpers for scroll bars laid over native ones. They convert a native bar's
 * screen rectangle to client coordinates, find the corner between two bars, and paint a size grip
 * mirrored for its corner.
 */
#include "controls/scrollbars/clDrawnScrollBars.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"

namespace controls {

win::RECT clNativeScrollBarRect(gui::TWinControl* host, const win::RECT& windowBounds, const win::SCROLLBARINFO& info)
{
    const win::RECT& screen = info.rcScrollBar;
    const win::POINT topLeft = host->ScreenToClient({screen.left, screen.top});
    const win::RECT r{topLeft.x, topLeft.y, topLeft.x + (screen.right - screen.left),
                      topLeft.y + (screen.bottom - screen.top)};
    if (r.left < windowBounds.left || r.top < windowBounds.top || r.right > windowBounds.right ||
        r.bottom > windowBounds.bottom) {
        return {};
    }
    return r;
}

win::RECT clSizeGripSquare(const gui::TControl& hBar, const gui::TControl& vBar)
{
    return {vBar.Left(), hBar.Top(), vBar.Left() + vBar.Width(), hBar.Top() + hBar.Height()};
}

void clDrawSizeGripMirrored(win::HDC dc, const win::RECT& rect, bool leftCorner, bool topCorner, HTHEME theme)
{
    constexpr int sizeBoxPart = 10;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const win::HDC memory = win::CreateCompatibleDC(dc);
    // Made from dc and not from memory: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    const win::HBITMAP picture = win::CreateCompatibleBitmap(dc, width, height);
    const win::HGDIOBJ previous = win::SelectObject(memory, picture);
    win::RECT local{0, 0, width, height};
    if (theme) {
        win::FillRect(memory, &local, win::GetSysColorBrush(win::COLOR_BTNFACE));
        uxUxDrawThemeBackground(theme, memory, sizeBoxPart, 1, local, nullptr);
    } else {
        win::DrawFrameControl(memory, &local, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    }
    // A negative extent makes StretchBlt mirror, and drawing then starts at the far edge: for a
    // left corner with rect from 100 to 117, it starts at 117 with a width of -17.
    win::StretchBlt(dc, leftCorner ? rect.right : rect.left, topCorner ? rect.bottom : rect.top,
                    leftCorner ? -width : width, topCorner ? -height : height, memory, 0, 0, width, height,
                    win::SRCCOPY);
    // The former bitmap goes back first, since a bitmap still selected into a context cannot be
    // deleted.
    win::SelectObject(memory, previous);
    win::DeleteObject(picture);
    win::DeleteDC(memory);
}

}  // namespace controls
