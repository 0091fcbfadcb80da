#pragma once
// The report's default font (10-point Arial) as a memo measures it, at 600 dpi: 83 pixels high there,
// 6.25 of them to a report pixel.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/text/TextMetrics.h"

namespace report_test {

inline constexpr double kDefaultFontLine = 83 / 6.25;

inline win::LOGFONT DefaultFontFace()
{
    win::LOGFONT face;
    face.lfHeight = -83;
    face.lfFaceName = "Arial";
    face.lfCharSet = 1;
    return face;
}

// The font's internal and external leading, in report pixels.
inline double DefaultFontLead()
{
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::LOGFONT face = DefaultFontFace();
    const win::HFONT font = win::CreateFontIndirect(&face);
    const win::HGDIOBJ old = win::SelectObject(dc, font);
    win::TEXTMETRIC metrics;
    win::GetTextMetricsW(dc, &metrics);
    win::SelectObject(dc, old);
    win::DeleteObject(font);
    win::DeleteDC(dc);
    return (metrics.tmInternalLeading + metrics.tmExternalLeading) / 6.25;
}

}  // namespace report_test
