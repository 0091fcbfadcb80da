#pragma once
// Small helpers on device contexts and the objects selected into them.

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/LogFont.h"

namespace controls {

// 0 vertical, 1 horizontal.
int clScreenPixelsPerInch(int horizontal);
void clInvalidateWindowRect(win::HWND window, const win::RECT& rect, bool erase);
bool clReadLogFont(win::HFONT font, win::LOGFONT& logFont);
bool clReadLogBrush(win::HBRUSH brush, win::LOGBRUSH& logBrush);
bool clReadLogPen(win::HPEN pen, win::LOGPEN& logPen);
bool clReadBitmapInfo(win::HBITMAP bitmap, win::BITMAP& info);
void clBlitRect(win::HDC destination, win::HDC source, const win::RECT& destRect, win::DWORD rop,
                win::POINT sourceTopLeft);

}  // namespace controls
