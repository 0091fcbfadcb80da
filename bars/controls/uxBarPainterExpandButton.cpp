// The expand button at the bottom of a collapsed personalised menu: two chevrons, on a raised box while
// hot. It is composed off-screen and copied in one step, so it does not flicker while the menu repaints.

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"

#include "bars/controls/uxBarSubMenuControl.h"

#include "controls/graphics/clCanvas.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/wintypes/GdiTypes.h"

namespace bars {
using detail::BarCanvasTarget;
using detail::DrawPolylineIn;
using detail::HasArea;

namespace {

// A memory DC with a bitmap of the rectangle's size whose window origin is the rectangle's top-left, so
// drawing in the menu's client coordinates lands in it; everything goes again with it.
class OffscreenRect {
public:
    OffscreenRect(win::HDC target, const win::RECT& rect)
        : rect_(rect), dc_(win::CreateCompatibleDC(target)),
          bitmap_(win::CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top)),
          previous_(win::SelectObject(dc_, bitmap_))
    {
        win::SetWindowOrgEx(dc_, rect.left, rect.top, nullptr);
    }
    ~OffscreenRect()
    {
        uxBarSelectBackAndDelete(dc_, previous_);
        win::DeleteDC(dc_);
    }
    OffscreenRect(const OffscreenRect&) = delete;
    OffscreenRect& operator=(const OffscreenRect&) = delete;

    win::HDC DC() const { return dc_; }
    void CopyTo(win::HDC target) const
    {
        win::BitBlt(target, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, dc_, rect_.left,
                    rect_.top, win::SRCCOPY);
    }

private:
    win::RECT rect_;
    win::HDC dc_;
    win::HBITMAP bitmap_;
    win::HGDIOBJ previous_;
};

// The menu's light palette selected into a DC for one drawing and the previous one put back after it,
// also when the drawing raises. On a palette display the light brush names an entry of that palette and
// shows its colour only while the palette is selected; elsewhere the menu has no palette and nothing
// changes.
class LightPaletteSelection {
public:
    LightPaletteSelection(win::HDC dc, win::HPALETTE palette)
        : dc_(dc), previous_(palette ? win::SelectPalette(dc, palette, win::TRUE) : nullptr)
    {
        if (previous_) {
            win::RealizePalette(dc_);
        }
    }
    ~LightPaletteSelection()
    {
        if (previous_) {
            win::SelectPalette(dc_, previous_, win::TRUE);
        }
    }
    LightPaletteSelection(const LightPaletteSelection&) = delete;
    LightPaletteSelection& operator=(const LightPaletteSelection&) = delete;

private:
    win::HDC dc_;
    win::HPALETTE previous_;
};

}  // namespace

void TuxBarPainter::DrawSubMenuExpandButton(TuxBarSubMenuControl* subMenu, const win::RECT& rect, bool hot) const
{
    controls::TclCanvas* canvas = subMenu ? subMenu->GetCanvas() : nullptr;
    if (!canvas || !HasArea(rect)) {
        return;
    }
    // Only the part the menu shows is composed: a bitmap of a huge rectangle would not fit in memory.
    const win::RECT client = subMenu->ClientRect();
    win::RECT shown{};
    if (!win::IntersectRect(&shown, &rect, &client)) {
        return;
    }
    const win::HDC target = canvas->GetDCHandle();
    const OffscreenRect offscreen(target, shown);
    {
        const BarCanvasTarget shared(offscreen.DC());
        subMenu->FillBackground(offscreen.DC(), shown, false, gui::clNone, subMenu->DefaultBarBrush());
        if (hot) {
            DrawExpandButtonBackground(subMenu, offscreen.DC(), hot, rect);
        }
        DrawExpandChevrons(subMenu, offscreen.DC(), hot, rect);
    }
    offscreen.CopyTo(target);
    canvas->ExcludeFromClip(shown);
}

void TuxBarPainter::DrawExpandButtonBackground(TuxBarSubMenuControl* subMenu, win::HDC dc, bool,
                                               const win::RECT& rect) const
{
    if (!subMenu || !HasArea(rect)) {
        return;
    }
    // The hot box is drawn in the menu's light colours, as its non-recent items are.
    const LightPaletteSelection lightColours(dc, subMenu->LightPalette());
    win::RECT edge = rect;
    win::DrawEdge(dc, &edge, win::BDR_RAISEDINNER, win::BF_RECT);
    win::RECT inside = rect;
    win::InflateRect(&inside, -1, -1);
    if (HasArea(inside)) {
        const win::HBRUSH light = subMenu->LightBrush();
        subMenu->FillBackground(dc, inside, false, gui::clNone, light ? light : subMenu->DefaultBarBrush());
    }
}

// The glyph size is the menu's: it follows the mark's height, which the menu's metrics chose so that the
// two chevrons stand centred in it.
void TuxBarPainter::DrawExpandChevrons(TuxBarSubMenuControl* subMenu, win::HDC dc, bool hot,
                                       const win::RECT& rect) const
{
    if (!subMenu || !HasArea(rect)) {
        return;
    }
    const int n = InnerGlyphSizeFromHeight(subMenu->MarkSize());
    if (n <= 0) {
        return;
    }
    const bool faceColored = controls::uxWhiteHighContrastActive() && DrawsFlat() && hot;
    const win::COLORREF color = win::GetSysColor(faceColored ? win::COLOR_BTNFACE : win::COLOR_BTNTEXT);
    const int x = (rect.left + rect.right - n - 1) / 2;
    int y = rect.top + (rect.bottom - rect.top - 2 * n) / 2;
    for (int row = 0; row < n; ++row) {
        if (row == n / 2) {
            y += n / 2;
        }
        const int top = y + row;
        DrawPolylineIn(dc, {{x, top}, {x + n / 2, top + n / 2}, {x + n + 1, top - 1}}, color);
    }
}

}  // namespace bars
