#pragma once
// The dock control: the strip at a form's edge (or a placed dock) that docked toolbars sit in, in rows.
// Declared here as far as the toolbars it holds and the painters ask it; the docks fill it.

#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

namespace bars {

class TuxBarPainter;

class TuxDockControl : public gui::TCustomControl {
public:
    using TCustomControl::TCustomControl;

    virtual TuxBarPainter* GetPainter() = 0;
    // Fills a rectangle of the dock's client area as the dock's own background shows there.
    virtual void FillBackground(win::HDC dc, const win::RECT& rect, win::HBRUSH brush, gui::TColor color) = 0;
    virtual bool HasBackgroundBitmap() = 0;
    virtual bool UseBufferedBackground() = 0;
};

}  // namespace bars
