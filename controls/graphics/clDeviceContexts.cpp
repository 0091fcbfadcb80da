#include "controls/graphics/clDeviceContexts.h"

#include "controls/graphics/clScreenCanvas.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Paint.h"

namespace controls {

int clScreenPixelsPerInch(int horizontal)
{
    TclScreenCanvas* screen = clGetScreenCanvas();
    if (!screen)
        return 96;
    return win::GetDeviceCaps(screen->GetDCHandle(), horizontal == 1 ? win::LOGPIXELSX : win::LOGPIXELSY);
}

void clInvalidateWindowRect(win::HWND window, const win::RECT& rect, bool erase)
{
    win::InvalidateRect(window, &rect, erase);
}

bool clReadLogFont(win::HFONT font, win::LOGFONT& logFont)
{
    return font && win::GetObject(font, sizeof(logFont), &logFont) != 0;
}

bool clReadLogBrush(win::HBRUSH brush, win::LOGBRUSH& logBrush)
{
    return brush && win::GetObject(brush, sizeof(logBrush), &logBrush) != 0;
}

bool clReadLogPen(win::HPEN pen, win::LOGPEN& logPen)
{
    return pen && win::GetObject(pen, sizeof(logPen), &logPen) != 0;
}

bool clReadBitmapInfo(win::HBITMAP bitmap, win::BITMAP& info)
{
    return bitmap && win::GetObject(bitmap, sizeof(info), &info) != 0;
}

void clBlitRect(win::HDC destination, win::HDC source, const win::RECT& destRect, win::DWORD rop,
                win::POINT sourceTopLeft)
{
    win::BitBlt(destination, destRect.left, destRect.top, Width(destRect), Height(destRect), source, sourceTopLeft.x,
                sourceTopLeft.y, rop);
}

}  // namespace controls
