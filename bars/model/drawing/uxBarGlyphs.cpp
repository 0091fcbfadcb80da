/*
 * Turns the state of a bar item into one draw mode and paints its picture on a device context. The
 * picture is a bitmap if there is a non-empty one, otherwise an entry of an image list. It is
 * either drawn straight on the target or rendered once over a solid background into a bitmap the
 * caller owns and copied from there. Both routes use the same transparent drawing, so they differ
 * only in where the pixels are made.
 */
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Canvas.h"

namespace bars {

// The order of the tests is the precedence. A disabled item that is also pressed gets the faded or
// disabled mode, and its other flags, AllowEffects included, are not looked at.
controls::TclImageDrawMode uxBarGlyphDrawMode(const TuxBarGlyphLook& look)
{
    if (!look.Enabled) {
        return look.FadeDisabled ? controls::clidmFaded : controls::clidmDisabled;
    }
    if (!look.AllowEffects) {
        return controls::clidmNormal;
    }
    if (look.Pressed) {
        return controls::clidmGrayed;
    }
    if (look.Selected && look.ShadowHot) {
        return controls::clidmShadowed;
    }
    // The grey-scale look washes the picture out rather than turning it grey, so it needs more than a
    // paletted display to show.
    if (look.GrayScaled && !look.Selected && uxBarGrayScaleGlyphs() && uxBarDisplayColorDepth() > 8) {
        return controls::clidmLightened;
    }
    // A selected item without ShadowHot ends here even with GrayScaled set.
    return controls::clidmNormal;
}

namespace {

// An empty bitmap counts as none and leaves the decision to the list. With a list of 10 images,
// indexes 0 to 9 are pictures, while -1 and 10 are not.
bool HasGlyphPicture(const TuxBarGlyphSource& source)
{
    if (source.Glyph && !source.Glyph->Empty()) {
        return true;
    }
    return source.Images && source.ImageIndex >= 0 && source.ImageIndex < source.Images->Count();
}

gui::TColor GlyphTransparentColor(const TuxBarGlyphSource& source, bool leftBottomPixel, gui::TColor color)
{
    if (leftBottomPixel && source.Glyph && !source.Glyph->Empty()) {
        // The bottom row is Height() - 1, so a bitmap 16 high is read at (0, 15). The Empty() test
        // above keeps the row from becoming -1.
        return source.Glyph->Canvas()->Pixels(0, source.Glyph->Height() - 1);
    }
    return color;
}

// Only a solid brush gives the same pixels wherever the glyph is drawn: a pattern follows the DC's origin.
bool SolidBrushColor(win::HBRUSH brush, win::COLORREF& color)
{
    win::LOGBRUSH record{};
    // GetObject returns the number of bytes it stored, so any other count means the record can't
    // be relied on. The caller's colour is left untouched on failure.
    if (!brush || win::GetObject(brush, sizeof(record), &record) != int(sizeof(record))
        || record.lbStyle != win::BS_SOLID) {
        return false;
    }
    color = record.lbColor;
    return true;
}

// The cache keeps a glyph whole; a glyph the DC shows only in part is drawn directly, which composes only
// the part that shows (a rectangle far larger than the surface would not fit a bitmap).
bool ShownWhole(win::HDC dc, const win::RECT& rect)
{
    win::RECT box{};
    const int kind = win::GetClipBox(dc, &box);
    if (kind == win::ERROR || kind == win::NULLREGION) {
        return true;
    }
    // The intersection equals the rectangle only when the box holds all of it: a glyph spanning 10
    // to 26 against a box ending at 20 is cut to 10 to 20 and counts as partial.
    win::RECT shown{};
    win::IntersectRect(&shown, &rect, &box);
    return win::EqualRect(&shown, &rect) != win::FALSE;
}

}  // namespace

void uxBarDrawGlyphTransparent(win::HDC dc, const win::RECT& rect, const TuxBarGlyphSource& source,
                               controls::TclImageDrawMode mode, bool smooth, bool leftBottomPixel,
                               gui::TColor transparentColor, win::HBRUSH brush)
{
    if (win::IsRectEmpty(&rect) || !HasGlyphPicture(source)) {
        return;
    }
    gui::TBitmap* glyph = source.Glyph && !source.Glyph->Empty() ? source.Glyph : nullptr;
    controls::clDrawImageWithState(dc, rect, glyph, glyph ? nullptr : source.Images, source.ImageIndex, mode, smooth,
                                   brush, GlyphTransparentColor(source, leftBottomPixel, transparentColor));
}

void uxBarDrawItemGlyph(win::HDC dc, const win::RECT& rect, const TuxBarGlyphSource& source,
                        const TuxBarGlyphLook& look, const TuxBarImageOptions& options, TuxCachedImageOptions* cache,
                        win::HBRUSH brush)
{
    // Tested here as well, because the cached route would otherwise fill and copy a plain
    // background for an item without a picture.
    if (win::IsRectEmpty(&rect) || !HasGlyphPicture(source)) {
        return;
    }
    const controls::TclImageDrawMode mode = uxBarGlyphDrawMode(look);
    const auto draw = [&](win::HDC target, const win::RECT& place) {
        uxBarDrawGlyphTransparent(target, place, source, mode, options.SmoothGlyphs(),
                                  options.UseLeftBottomPixelAsTransparent(), options.ImageListBkColor(), brush);
    };
    win::COLORREF background = 0;
    // A shadowed glyph reaches past its rectangle, so it is never kept.
    if (!cache || !options.CacheGlyphs() || mode == controls::clidmShadowed || !SolidBrushColor(brush, background)
        || !ShownWhole(dc, rect)) {
        draw(dc, rect);
        return;
    }
    // Only the size takes part in the comparison, not the position, so a glyph that merely moves
    // is copied from the same bitmap.
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const bool same = cache->Valid && cache->LastState == mode && cache->LastImages == source.Images
                      && cache->LastGlyph == source.Glyph && cache->LastImageIndex == source.ImageIndex
                      && cache->LastBackground == background && cache->CacheBitmap.Width() == width
                      && cache->CacheBitmap.Height() == height;
    if (!same) {
        // Cleared before the bitmap is touched, so that an exception during rendering can't leave
        // a half-drawn picture that still matches the old values.
        cache->Valid = false;
        cache->CacheBitmap.SetSize(width, height);
        win::HDC cacheDC = cache->CacheBitmap.Canvas()->Handle();
        // The bitmap has its own origin: a target of (100, 50, 116, 66) is rendered at (0, 0, 16,
        // 16).
        const win::RECT local{0, 0, width, height};
        // The final copy is opaque, so the background has to be in the bitmap before the
        // transparent glyph goes over it.
        win::FillRect(cacheDC, &local, brush);
        draw(cacheDC, local);
        cache->LastState = mode;
        cache->LastImages = source.Images;
        cache->LastGlyph = source.Glyph;
        cache->LastImageIndex = source.ImageIndex;
        cache->LastBackground = background;
        cache->Valid = true;
    }
    win::BitBlt(dc, rect.left, rect.top, width, height, cache->CacheBitmap.Canvas()->Handle(), 0, 0, win::SRCCOPY);
}

}  // namespace bars
