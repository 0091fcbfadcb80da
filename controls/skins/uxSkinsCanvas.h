#pragma once
// The surface a skin element draws on, and a cache that keeps one rendered element as a bitmap.
//
// TuxSkinCanvas routes all drawing of an element through one GDI+ graphics: textures with the GDI+
// image calls, solid fills and two-colour gradients through the device context the graphics lends, the
// diagonal gradients through a linear-gradient brush. On a device of 8 bits or fewer per pixel the
// element is composed in a 32-bit buffer over the rectangle's current content and copied back, so
// translucent parts blend with true colours before the device picks its nearest ones.

#include "controls/graphics/clBitmaps.h"
#include "controls/skins/uxSkinsCore.h"

#include <memory>

namespace controls {

class TuxSkinCanvas {
public:
    TuxSkinCanvas() = default;
    TuxSkinCanvas(const TuxSkinCanvas&) = delete;
    TuxSkinCanvas& operator=(const TuxSkinCanvas&) = delete;
    ~TuxSkinCanvas();

    void BeginPaint(win::HDC dc, const win::RECT& r);
    // Onto a graphics the caller owns (a bitmap's); r is where drawing may land.
    void BeginPaintOnGraphics(gp::GpGraphics* graphics, const win::RECT& r);
    void EndPaint();

    // Solid, through the graphics' device context.
    void FillRectColor(const win::RECT& r, gui::TColor color);
    // Through a GDI+ brush (translucent fills).
    void FillRectBrush(const win::RECT& r, gp::GpBrush* brush);
    // Solid when the end colour equals the begin colour or is not set; else horizontal or vertical
    // through the two-colour gradient fill, diagonals through FillDiagonalGradient.
    void FillGradient(const win::RECT& r, gui::TColor beginColor, TuxSkinGradientMode mode, gui::TColor endColor);
    void FillDiagonalGradient(const win::RECT& r, gui::TColor beginColor, gui::TColor endColor, bool forward);
    // The source at its own size, nearest neighbour.
    void DrawImageUnscaled(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source);
    // The source into the destination with the current interpolation.
    void StretchImage(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source);
    // The source repeated from the destination's top-left corner, the last column and row cut, nearest
    // neighbour; tiles nothing can show are skipped, so the work is bounded by what is visible.
    void TileImage(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source);
    gp::InterpolationMode GetInterpolationMode() const;
    void SetInterpolationMode(gp::InterpolationMode mode);
    static bool IsLowColorDevice(win::HDC dc);
    bool IsRectVisible(const win::RECT& r) const;

    gp::GpGraphics* Graphics() const { return graphics_; }

private:
    void DrawImage(TuxPNGImage& image, const win::RECT& dest, const win::RECT& source);
    template <class Draw>
    void WithDC(Draw draw);

    win::HDC dc_ = nullptr;
    win::RECT rect_{0, 0, 0, 0};
    // Where drawing may land: the device context's clip box, or the rectangle given with a graphics.
    win::RECT visible_{0, 0, 0, 0};
    gp::GpGraphics* graphics_ = nullptr;
    bool ownsGraphics_ = false;
    std::unique_ptr<TclBitmap> buffer_;
};

// One element rendered at one size, state and image index, drawn again without composing it anew.
class TuxSkinElementCache {
public:
    TuxSkinElementCache() = default;
    TuxSkinElementCache(const TuxSkinElementCache&) = delete;
    TuxSkinElementCache& operator=(const TuxSkinElementCache&) = delete;
    ~TuxSkinElementCache();

    // Renders again only when the element, state, image index, width or height differ from the cached.
    void CheckCacheState(TuxSkinElement* element, const win::RECT& r, TuxSkinElementState state, int imageIndex);
    // A translucent element through GDI+, an opaque one by a plain copy; an element too large to cache
    // is drawn directly.
    void DrawFromCache(win::HDC dc, const win::RECT& r);
    void FreeCache();

private:
    gp::GpBitmap* bitmap_ = nullptr;
    // An opaque element's picture as a GDI bitmap, made once when it is rendered.
    win::HBITMAP opaque_ = nullptr;
    TuxSkinElement* element_ = nullptr;
    TuxSkinElementState state_ = esNormal;
    int imageIndex_ = 0;
    int width_ = -1;
    int height_ = -1;
    bool transparent_ = false;
};

}  // namespace controls
