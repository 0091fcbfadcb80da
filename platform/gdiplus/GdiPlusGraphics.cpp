/*
 * Draws rectangles, lines and images into a device context or a bitmap. Each drawing call reduces
 * its shape to a region and a function giving a premultiplied colour per pixel, and passes both to
 * Compose, which clips, blends and writes. Pen drawing goes through Stroke, which builds the
 * region from square stamps. The mode setters only store values; Compose reads the compositing
 * mode and image drawing reads the interpolation mode. The graphics borrows its target, which
 * therefore has to outlive the drawing done with it.
 */
#include "platform/gdiplus/GdiPlusGraphics.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdiplus/detail/GdiPlusPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace win::gdiplus {

using namespace win::detail;

namespace {

// Shared body of the getters; field selects the member to read. The CheckCall status wins over a
// null out.
template <class Value>
Status GetField(const GpGraphics* graphics, Value* out, Value GpGraphics::*field)
{
    if (const Status status = CheckCall(graphics); status != Ok || !out) {
        return status != Ok ? status : InvalidParameter;
    }
    *out = graphics->*field;
    return Ok;
}

// Shared body of the setters. The caller works out valid beforehand, but a bad graphics is still
// reported first, and a refused value leaves the old one in place.
template <class Value>
Status Set(GpGraphics* graphics, Value value, Value GpGraphics::*field, bool valid)
{
    if (const Status status = CheckCall(graphics); status != Ok || !valid) {
        return status != Ok ? status : InvalidParameter;
    }
    graphics->*field = value;
    return Ok;
}

// Draws shade(x, y), a premultiplied colour, at every pixel of area (graphics coordinates; none: every
// pixel the graphics may draw) that the target lets through.
template <class Shade>
Status Compose(GpGraphics& graphics, const std::optional<Region>& area, Shade shade)
{
    // While the context is lent, GDI draws on a copy of the bitmap, and pixels drawn here could be
    // overwritten on release.
    if (graphics.lentDC) {
        return ObjectBusy;
    }
    const bool copy = graphics.compositing == CompositingModeSourceCopy;
    if (GpBitmap* bitmap = graphics.bitmap) {
        if (bitmap->locked) {
            return WrongState;
        }
        // Clipping to the bitmap first keeps the unchecked pixel loops below within its bounds.
        Region clipped(RECT{0, 0, bitmap->Width(), bitmap->Height()});
        if (area) {
            clipped.Intersect(*area);
        }
        for (const RECT& rect : clipped.Rects()) {
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.left; x < rect.right; ++x) {
                    const std::uint32_t source = shade(x, y);
                    bitmap->SetPremultiplied(x, y, copy ? source : SourceOver(source, bitmap->Premultiplied(x, y)));
                }
            }
        }
        return Ok;
    }
    // Held until the painting is done, since context is a plain pointer into GDI's own objects.
    auto lock = LockGdi();
    DeviceContext* context = FindDC(graphics.dc);
    if (!context) {
        return InvalidParameter;
    }
    // The mapping to device coordinates is taken as this one shift, the device position of logical
    // (0, 0).
    const POINT shift = context->ToDevice(POINT{0, 0});
    Region device = context->ClipRegion();
    if (area) {
        // The clip region is in device coordinates, so a copy of the area is moved there before
        // the two are intersected.
        Region logical = *area;
        logical.Offset(shift.x, shift.y);
        device.Intersect(logical);
    }
    for (const RECT& rect : device.Rects()) {
        PaintClipped(*context, rect, [&](std::uint32_t& pixel, int x, int y) {
            // PaintClipped passes device coordinates; taking the shift off again gives shade the
            // graphics coordinates it expects. With a shift of 20, device column 25 is shaded as
            // column 5.
            const std::uint32_t source = shade(x - shift.x, y - shift.y);
            // The destination's top byte carries no alpha, so it is set to opaque for the blend
            // and cleared afterwards. A copied 0x80400000 is stored as 0x00400000.
            pixel = (copy ? source : SourceOver(source, pixel | 0xFF000000)) & 0x00FFFFFF;
        });
    }
    return Ok;
}

// A pen of width 0 still draws one pixel; 2.5 rounds to 3.
int StampSize(const GpPen& pen) { return std::max(1, static_cast<int>(std::lround(pen.width))); }

RECT Stamp(int x, int y, int size)
{
    // An even size has its extra pixel to the right and below: around x = 10, size 3 covers 9..11,
    // size 2 covers 10..11 and size 4 covers 9..12.
    const int left = x - (size - 1) / 2;
    const int top = y - (size - 1) / 2;
    return RECT{left, top, left + size, top + size};
}

// Also where the pen calls get their status: they pass a null pen with no stamps, so that the
// graphics is checked before the pen.
Status Stroke(GpGraphics* graphics, GpPen* pen, const std::vector<RECT>& stamps)
{
    if (const Status status = CheckCall(graphics); status != Ok || !pen) {
        return status != Ok ? status : InvalidParameter;
    }
    // Merging the stamps into one region makes overlapping stamps blend a translucent pen once per
    // pixel. The colour comes from the pen's brush at that pixel.
    return Compose(*graphics, Region(stamps), [&](int x, int y) { return Premultiply(pen->fill.ColorAt(x, y)); });
}

// A weight of 0 .. 256 rounded half up, as lround does it, without a library call per pixel: the
// fraction's difference from its whole part is exact.
std::uint64_t Weight(double fraction)
{
    const double scaled = fraction * 256;
    // The cast truncates, which equals floor because the fraction is not negative. A fraction of
    // 0.3 gives 76.8 and so 77; 0.999 gives 255.744 and so the full 256.
    const auto whole = static_cast<std::uint64_t>(scaled);
    return scaled - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

// The four pixels around a point in the pixel-centre convention, weighted in 1/256 steps.
std::uint32_t Bilinear(const GpBitmap& image, double u, double v)
{
    // Pixel i has its centre at i + 0.5. u = 2.5 gives left 2 with weight 0 for the right
    // neighbour; u = 3.0 gives left 2 with 128 for both columns.
    const double left = std::floor(u - 0.5);
    const double top = std::floor(v - 0.5);
    const std::uint64_t fx = Weight(u - 0.5 - left);
    const std::uint64_t fy = Weight(v - 0.5 - top);
    const std::uint64_t wx[2] = {256 - fx, fx};
    const std::uint64_t wy[2] = {256 - fy, fy};
    std::uint64_t sums[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const double x = left + i;
            const double y = top + j;
            // A neighbour of no weight adds nothing: an image drawn at its size reads one pixel, not four.
            if (wx[i] * wy[j] == 0 || x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) {
                continue;
            }
            // The conversion to int comes after the range test, so the coordinates are known to
            // fit and to lie inside the image.
            const std::uint32_t pixel = image.Premultiplied(static_cast<int>(x), static_cast<int>(y));
            for (int c = 0; c < 4; ++c) {
                sums[c] += ChannelOf(pixel, 24 - 8 * c) * wx[i] * wy[j];
            }
        }
    }
    // The four weight products add up to 65536, hence the shift by 16; 32768 is half of that, for
    // rounding. A channel of 255 covered by half the weight gives 8355840 + 32768, shifted to 128.
    const auto channel = [&](int c) { return static_cast<std::uint32_t>((sums[c] + 32768) >> 16); };
    return MakePixel(channel(0), channel(1), channel(2), channel(3));
}

std::uint32_t Nearest(const GpBitmap& image, double u, double v)
{
    const auto pick = [](double value, int size) {
        // Clamped before the cast: u equal to the width, or beyond it, picks the last column, and
        // a negative u picks column 0.
        return static_cast<int>(std::clamp(std::floor(value), 0.0, static_cast<double>(size - 1)));
    };
    return image.Premultiplied(pick(u, image.Width()), pick(v, image.Height()));
}

}  // namespace

Status GdipCreateFromHDC(HDC dc, GpGraphics** graphics)
{
    if (const Status status = CheckCall(graphics); status != Ok) {
        return status;
    }
    {
        // The lock covers just this lookup. The graphics stores the handle, not the context, and
        // Compose looks it up again on each draw, answering InvalidParameter if it is gone.
        auto lock = LockGdi();
        if (!FindDC(dc)) {
            return InvalidParameter;
        }
    }
    *graphics = new (std::nothrow) GpGraphics{};
    if (!*graphics) {
        return OutOfMemory;
    }
    (*graphics)->dc = dc;
    return Ok;
}

// The graphics keeps a plain pointer to the image and does not own it: the image must stay alive
// as long as the graphics draws, and deleting the graphics leaves it alone.
Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics)
{
    if (const Status status = CheckCall(image); status != Ok || !graphics) {
        return status != Ok ? status : InvalidParameter;
    }
    *graphics = new (std::nothrow) GpGraphics{};
    if (!*graphics) {
        return OutOfMemory;
    }
    (*graphics)->bitmap = image;
    return Ok;
}

Status GdipDeleteGraphics(GpGraphics* graphics)
{
    if (const Status status = CheckCall(graphics); status != Ok) {
        return status;
    }
    // Ends an open loan first, so that changes made through GDI reach the bitmap and the memory
    // context and DIB are freed.
    if (graphics->lentDC) {
        GdipReleaseDC(graphics, graphics->lentDC);
    }
    delete graphics;
    return Ok;
}

Status GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode)
{
    // The range test relies on the order of the enumerators. Drawing tells just nearest neighbour
    // apart from the rest.
    const bool valid = mode >= InterpolationModeDefault && mode <= InterpolationModeHighQualityBicubic;
    return Set(graphics, mode, &GpGraphics::interpolation, valid);
}

Status GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode)
{
    return GetField(graphics, mode, &GpGraphics::interpolation);
}

Status GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode)
{
    const bool valid = mode == CompositingModeSourceOver || mode == CompositingModeSourceCopy;
    return Set(graphics, mode, &GpGraphics::compositing, valid);
}

Status GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode)
{
    return GetField(graphics, mode, &GpGraphics::compositing);
}

Status GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality)
{
    const bool valid = quality >= CompositingQualityDefault && quality <= CompositingQualityAssumeLinear;
    return Set(graphics, quality, &GpGraphics::quality, valid);
}

Status GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality)
{
    return GetField(graphics, quality, &GpGraphics::quality);
}

Status GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode)
{
    const bool valid = mode >= SmoothingModeDefault && mode <= SmoothingModeAntiAlias;
    return Set(graphics, mode, &GpGraphics::smoothing, valid);
}

Status GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode)
{
    return GetField(graphics, mode, &GpGraphics::smoothing);
}

Status GdipGraphicsClear(GpGraphics* graphics, ARGB color)
{
    if (const Status status = CheckCall(graphics); status != Ok) {
        return status;
    }
    // Compose reads the mode from the graphics, so it is switched to copying for this call and put
    // back whatever the status. Otherwise a translucent colour would blend with the old pixels.
    const CompositingMode mode = std::exchange(graphics->compositing, CompositingModeSourceCopy);
    const std::uint32_t pixel = Premultiply(color);
    const Status status = Compose(*graphics, std::nullopt, [pixel](int, int) { return pixel; });
    graphics->compositing = mode;
    return status;
}

Status GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, int x, int y, int width, int height)
{
    if (const Status status = CheckCall(graphics); status != Ok || !brush) {
        return status != Ok ? status : InvalidParameter;
    }
    // A negative extent counts as 0 and leaves an empty area, so the call succeeds without
    // drawing.
    const Region area(RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)});
    return Compose(*graphics, area, [brush](int px, int py) { return Premultiply(brush->ColorAt(px, py)); });
}

Status GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, int x, int y, int width, int height)
{
    // Handing over no stamps still runs the checks in Stroke: a null pen gives an error, a
    // negative extent draws nothing.
    if (!pen || width < 0 || height < 0) {
        return Stroke(graphics, pen, {});
    }
    const int s = StampSize(*pen);
    const int right = x + width;
    const int bottom = y + height;
    std::vector<RECT> sides;
    // The outline includes column x + width, hence the + 1 on the exclusive edges. For x = 0,
    // width 10 and s = 3 the left side covers columns 0..2 and the right side 8..10.
    if (pen->alignment == PenAlignmentInset) {
        sides = {RECT{x, y, right + 1, y + s}, RECT{x, bottom + 1 - s, right + 1, bottom + 1}, RECT{x, y, x + s, bottom + 1},
                 RECT{right + 1 - s, y, right + 1, bottom + 1}};
    } else {
        // The sides span the stamps of two opposite corners, the same pixels as stamping each
        // outline point. With x = 10 and s = 3 the left side covers columns 9..11.
        const RECT topLeft = Stamp(x, y, s);
        const RECT bottomRight = Stamp(right, bottom, s);
        sides = {RECT{topLeft.left, topLeft.top, bottomRight.right, topLeft.bottom},
                 RECT{topLeft.left, bottomRight.top, bottomRight.right, bottomRight.bottom},
                 RECT{topLeft.left, topLeft.top, topLeft.right, bottomRight.bottom},
                 RECT{bottomRight.left, topLeft.top, bottomRight.right, bottomRight.bottom}};
    }
    return Stroke(graphics, pen, sides);
}

Status GdipDrawLineI(GpGraphics* graphics, GpPen* pen, int x1, int y1, int x2, int y2)
{
    if (!pen) {
        return Stroke(graphics, pen, {});
    }
    const int s = StampSize(*pen);
    std::vector<RECT> stamps;
    // Bresenham's line algorithm in integers; dy is kept negative so that one error term serves
    // both axes and all directions. (0, 0) to (3, 1) starts with error 2 and visits (0, 0), (1,
    // 0), (2, 1), (3, 1).
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (int x = x1, y = y1;;) {
        stamps.push_back(Stamp(x, y, s));
        // Tested after stamping, so the end point is drawn and a line of no length still leaves
        // one stamp.
        if (x == x2 && y == y2) {
            break;
        }
        // Taken once, so both tests judge the same error; when both hold, the step is diagonal.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
    return Stroke(graphics, pen, stamps);
}

Status GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dx, REAL dy, REAL dw, REAL dh, REAL sx, REAL sy, REAL sw,
                             REAL sh, GpUnit unit, const void* attributes, void* callback, void* data)
{
    if (const Status status = CheckCall(graphics); status != Ok || !image) {
        return status != Ok ? status : InvalidParameter;
    }
    if (unit != UnitPixel || attributes || callback || data) {
        return InvalidParameter;
    }
    if (image->locked) {
        return WrongState;
    }
    // Written as a negated conjunction so that a NaN extent also ends here, not in the divisions
    // below.
    if (!(dw > 0 && dh > 0 && sw > 0 && sh > 0)) {
        return Ok;
    }
    // Drawing an image onto itself reads the pixels as they were.
    std::optional<GpBitmap> before;
    if (image == graphics->bitmap) {
        before.emplace(*image);
    }
    const GpBitmap& source = before ? *before : *image;
    // The first pixel whose centre is at or after start: 1.5 gives 1, 1.6 gives 2. Used for the
    // exclusive end too, so rectangles that share an edge neither overlap nor leave a gap.
    const auto first = [](double start) { return static_cast<int>(std::ceil(start - 0.5)); };
    const Region area(RECT{first(dx), first(dy), first(double{dx} + dw), first(double{dy} + dh)});
    const bool nearest = graphics->interpolation == InterpolationModeNearestNeighbor;
    // Source pixels per destination pixel: 10 source pixels drawn 20 wide give 0.5, so with zero
    // origins column 0 samples u = 0.25 and column 1 samples 0.75.
    const double scaleX = double{sw} / dw;
    const double scaleY = double{sh} / dh;
    return Compose(*graphics, area, [&](int x, int y) {
        const double u = sx + (x + 0.5 - dx) * scaleX;
        const double v = sy + (y + 0.5 - dy) * scaleY;
        return nearest ? Nearest(source, u, v) : Bilinear(source, u, v);
    });
}

Status GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                              GpUnit unit, const void* attributes, void* callback, void* data)
{
    return GdipDrawImageRectRect(graphics, image, static_cast<REAL>(dx), static_cast<REAL>(dy), static_cast<REAL>(dw),
                                 static_cast<REAL>(dh), static_cast<REAL>(sx), static_cast<REAL>(sy), static_cast<REAL>(sw),
                                 static_cast<REAL>(sh), unit, attributes, callback, data);
}

Status GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, int x, int y, int width, int height)
{
    // The image is checked here because its size is read for the arguments before the called
    // function can check it.
    if (const Status status = CheckCall(image); status != Ok) {
        return status;
    }
    return GdipDrawImageRectRectI(graphics, image, x, y, width, height, 0, 0, image->Width(), image->Height(), UnitPixel);
}

Status GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL sx, REAL sy, REAL sw, REAL sh, GpUnit unit)
{
    // The source extent doubles as the destination extent, which makes both scales 1. At
    // whole-number positions the bilinear weights then fall on a single pixel.
    return GdipDrawImageRectRect(graphics, image, x, y, sw, sh, sx, sy, sw, sh, unit);
}

}  // namespace win::gdiplus
