#pragma once
// Small drawing steps the painters share.

#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

#include <algorithm>
#include <vector>

namespace bars::detail {

inline bool HasArea(const win::RECT& rect) { return rect.right > rect.left && rect.bottom > rect.top; }

// Spin buttons are the parts after the edit's text, glyph and caption parts.
inline int SpinPartOf(TuxBarSpinButton button) { return button == sbUp ? 3 : 4; }

// The button the spin edit holds down, whether or not the mouse is over it.
inline bool SpinButtonPressed(const TuxBarItemControlDrawParams& drawParams, TuxBarSpinButton button)
{
    const auto* spin = dynamic_cast<const TuxBarSpinEditDrawParams*>(&drawParams);
    return spin && spin->ActiveButton == SpinPartOf(button);
}

// The bar control an item's draw parameters are drawn on; null without an owner control.
inline TCustomuxBarControl* BarOf(const TuxBarItemControlDrawParams& drawParams)
{
    return drawParams.OwnerControl ? drawParams.OwnerControl->ParentBarControl() : nullptr;
}

// How much of a progress bar of the given length the position fills: MulDiv(length, Position - Min,
// Max - Min), rounded as MulDiv rounds, with the position held inside the range. The sums are taken in 64
// bits, since a range from the lowest to the highest integer does not fit in 32; an empty or inverted
// range fills nothing.
inline int ProgressFilledLength(int length, int position, int min, int max)
{
    const long long range = static_cast<long long>(max) - min;
    if (range <= 0 || length <= 0) {
        return 0;
    }
    const long long done = std::clamp<long long>(static_cast<long long>(position) - min, 0, range);
    return static_cast<int>((length * done + range / 2) / range);
}

// Fills with a brush of its own, so the DC's selected brush stays as it was.
inline void FillWithColor(win::HDC dc, const win::RECT& rect, gui::TColor color)
{
    if (!HasArea(rect)) {
        return;
    }
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
    win::FillRect(dc, &rect, brush);
    win::DeleteObject(brush);
}

// A solid brush made for one drawing, deleted when the drawing ends, also when it raises.
class OwnSolidBrush {
public:
    explicit OwnSolidBrush(gui::TColor color) : brush_(win::CreateSolidBrush(gui::ColorToRGB(color))) {}
    ~OwnSolidBrush() { win::DeleteObject(brush_); }
    OwnSolidBrush(const OwnSolidBrush&) = delete;
    OwnSolidBrush& operator=(const OwnSolidBrush&) = delete;

    win::HBRUSH Handle() const { return brush_; }

private:
    win::HBRUSH brush_;
};

// A polyline (or a line) in a one-pixel pen of a colour; the pen goes again before the return.
inline void DrawPolylineIn(win::HDC dc, const win::POINT* points, int count, win::COLORREF color)
{
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
    const win::HGDIOBJ previous = win::SelectObject(dc, pen);
    win::Polyline(dc, points, count);
    win::SelectObject(dc, previous);
    win::DeleteObject(pen);
}

inline void DrawPolylineIn(win::HDC dc, const std::vector<win::POINT>& points, win::COLORREF color)
{
    DrawPolylineIn(dc, points.data(), int(points.size()), color);
}

// The shared bar canvas pointed at a DC for one drawing: the DC's state, saved with the push, comes back
// with the pop, also when the drawing raises.
class BarCanvasTarget {
public:
    explicit BarCanvasTarget(win::HDC dc) : canvas_(uxBarCanvasInstance())
    {
        if (canvas_) {
            canvas_->PushDC(dc);
        }
    }
    ~BarCanvasTarget()
    {
        if (canvas_) {
            canvas_->PopTarget();
        }
    }
    BarCanvasTarget(const BarCanvasTarget&) = delete;
    BarCanvasTarget& operator=(const BarCanvasTarget&) = delete;

private:
    TuxBarCanvas* canvas_;
};

// A DC's clip region kept for one drawing and put back when it ends, also when the drawing raises.
class SavedClip {
public:
    explicit SavedClip(win::HDC dc) : dc_(dc) { uxBarStoreClipRegion(dc_, region_, existed_); }
    ~SavedClip() { uxBarRestoreStoredClipRegion(dc_, region_, existed_); }
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;

private:
    win::HDC dc_;
    win::HRGN region_ = nullptr;
    bool existed_ = false;
};

}  // namespace bars::detail
