#pragma once
// Painting on glass: a later system that composes the desktop, and a visual-styles library that records
// the buffered paints asked of it.

#include "editors/container/clDWMApi.h"

#include "controls/clEntryPoints.h"
#include "controls/painters/uxTheme.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/services/Modules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editorstest {

// What the buffered paints asked for, in order.
struct BufferedPaints {
    std::vector<std::string> calls;
    std::vector<win::RECT> rects;
};
inline BufferedPaints paints;

inline win::HANDLE BeginBuffered(win::HDC target, const win::RECT* rect, int format, const void*, win::HDC* paintDC)
{
    paints.calls.push_back("begin " + std::to_string(format));
    paints.rects.push_back(*rect);
    *paintDC = win::CreateCompatibleDC(target);
    return reinterpret_cast<win::HANDLE>(*paintDC);
}
inline controls::HRESULT SetBufferAlpha(win::HANDLE, const win::RECT* rect, win::BYTE alpha)
{
    paints.calls.push_back(std::string(rect ? "alpha part " : "alpha ") + std::to_string(alpha));
    return controls::S_OK;
}
inline controls::HRESULT EndBuffered(win::HANDLE paint, win::BOOL update)
{
    paints.calls.push_back(update ? "end update" : "end");
    win::DeleteDC(reinterpret_cast<win::HDC>(paint));
    return controls::S_OK;
}
inline std::int32_t Composing(win::BOOL* enabled)
{
    *enabled = win::TRUE;
    return 0;
}

// The recording entries on a theme library.
inline void RecordBufferedPaints(controls::TuxThemeLibrary& library)
{
    paints = BufferedPaints();
    library.BeginBufferedPaint = &BeginBuffered;
    library.BufferedPaintSetAlpha = &SetBufferAlpha;
    library.EndBufferedPaint = &EndBuffered;
}

// The composing system, from construction to destruction.
class ComposedDesktop {
public:
    ComposedDesktop()
    {
        win::RegisterModule("dwmapi.dll", {{"DwmIsCompositionEnabled", reinterpret_cast<win::FARPROC>(&Composing)}},
                            [] { return true; });
        editors::detail::BindDwmApi(6);
    }
    ~ComposedDesktop()
    {
        editors::detail::BindDwmApi(5);
        win::UnregisterModule("dwmapi.dll");
    }
    ComposedDesktop(const ComposedDesktop&) = delete;
    ComposedDesktop& operator=(const ComposedDesktop&) = delete;
};

}  // namespace editorstest
