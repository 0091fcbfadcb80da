/*
 * Carries out the block transfers and gradient fills in two stages. The public calls check their
 * arguments and hand the work to the context's Drawing() device; the RasterDevice methods further
 * down then change pixels on the target's surface. A source context is first resolved by SourceOf
 * into a surface, its colours and a surface pixel, while the destination arrives in logical
 * coordinates and is converted inside the drawing step. Blit narrows the destination to a region
 * of device rectangles and picks a plain copy, CopyRect or MixRect for them; alpha blending maps
 * its pixels the same way but mixes them by its own routines. When source and target are one
 * surface, the source is duplicated before the first pixel is written.
 */
#include "platform/gdi/Blit.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/Blit.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/Compositing.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Pen.h"
#include "platform/gdi/detail/RasterDevice.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/detail/RasterRows.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdi/detail/Stretch.h"
#include "platform/gdi/detail/Surface.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace win {

using namespace detail;

namespace {

// The destination pixels a blit may change, device coordinates, with the source pixels of each.
struct Mapping {
    // The first and last arrays of an axis are indexed by device coordinate minus start, not minus
    // origin; origin is the reference for finding a mask pixel.
    Axis across;
    Axis down;
    // Lies inside the clip region and inside start..end of both axes, so every pixel in it has an
    // entry in their first and last arrays.
    Region area;
};

// Builds both axes within the bounds of the clip, then cuts the clip region down to the rectangle
// the axes cover. Source coordinates are surface pixels here, while origin is in device
// coordinates.
Mapping MapOnto(const DeviceContext& target, POINT origin, int width, int height, POINT source, int sourceWidth,
                int sourceHeight, bool box)
{
    Region clip = target.ClipRegion();
    const RECT bounds = clip.Bounds();
    // The braces evaluate their entries from left to right and bounds is a separate copy, so
    // moving the clip away in the last entry does not disturb the axes.
    Mapping mapping{MakeAxis(origin.x, width, source.x, sourceWidth, box, bounds.left, bounds.right),
                    MakeAxis(origin.y, height, source.y, sourceHeight, box, bounds.top, bounds.bottom), std::move(clip)};
    mapping.area.Intersect(Region(RECT{mapping.across.start, mapping.down.start, mapping.across.end, mapping.down.end}));
    return mapping;
}

// A copy of its own, so that a blit within one surface reads the pixels as they were.
Surface OwnCopy(const Surface& surface)
{
    // Rows are copied by width, one at a time, so nothing is assumed about how far apart the rows
    // of the original lie in memory.
    Surface copy(surface.Width(), surface.Height());
    for (int y = 0; y < surface.Height(); ++y) {
        std::copy(surface.Row(y), surface.Row(y) + surface.Width(), copy.Row(y));
    }
    return copy;
}

// A context with no bitmap selected counts as not monochrome.
bool IsMonochrome(const DeviceContext& context)
{
    const BitmapObject* bitmap = SelectedBitmap(context);
    return bitmap && bitmap->bitsPerPixel == 1;
}

// What a BitBlt-style call reads: the source context's surface and colours.
std::optional<BlitSource> SourceOf(HDC handle, POINT logical, POINT& surfacePoint)
{
    // Leaves surfacePoint unset when the answer is empty, so a caller must test the answer first.
    // The colours come from the source context itself: its background colour, and for a 1-bit
    // bitmap the second palette entry.
    DeviceContext* context = FindDC(handle);
    if (!context || !context->Target()) {
        return std::nullopt;
    }
    BlitSource source;
    GatherScreen(*context);
    if (BitmapObject* bitmap = SelectedBitmap(*context)) {
        bitmap->Load();
        if (bitmap->bitsPerPixel == 1) {
            source.monochrome = true;
            source.oneColour = bitmap->palette[1];
        }
    }
    source.surface = context->Target();
    source.background = PixelFromColor(context->state.backgroundColor);
    const POINT device = context->ToDevice(logical);
    // From here on the source position is a pixel of the surface, with the context's origin
    // already added: device (5, 7) with a surface origin of (10, 20) gives (15, 27). Adding
    // surfaceOrigin again later would read the wrong pixels.
    surfacePoint = POINT{device.x + context->surfaceOrigin.x, device.y + context->surfaceOrigin.y};
    return source;
}

// Extra rules of MaskBlt and TransparentBlt on top of the stretching blit.
struct BlitOptions {
    // Null means that no mask takes part. Otherwise pixels equal to the mask's second palette
    // entry select the foreground operation and the others the background one.
    const BitmapObject* mask = nullptr;
    // The mask pixel that belongs to the blit's origin, not to the first pixel left after
    // clipping.
    POINT maskOrigin;
    bool keyed = false;
    // Compared with the low 24 bits of a source pixel, so its own top byte has to be zero for a
    // match to be possible.
    std::uint32_t key = 0;
};

// How the source's pixels turn into the target's colours.
ColourChange ColoursOf(const BlitSource& source, const DeviceContext& target)
{
    // The two contexts contribute different colours: the source gives its background and the
    // colour of its 1 bits, the target gives its text and background colours.
    ColourChange change;
    change.fromMonochrome = source.monochrome;
    change.toMonochrome = IsMonochrome(target);
    change.oneColour = source.oneColour;
    change.sourceBackground = source.background;
    change.text = PixelFromColor(target.state.textColor);
    change.background = PixelFromColor(target.state.backgroundColor);
    return change;
}

// What every row of a blit is drawn with; rows is null without a source, pattern without a brush.
struct RowWork {
    Surface& surface;
    POINT shift;  // the surface pixel of device point (0, 0)
    // Middle byte of the raster operation, used where the mask selects the foreground and for the
    // whole blit when there is no mask.
    BYTE fore;
    BYTE back;
    // This and the two axes are references, so the options and the mapping have to outlive the
    // RowWork.
    const BlitOptions& options;
    const Axis& across;
    const Axis& down;
    SourceRows* rows;
    const BrushPaint* pattern;
};

// One rectangle (device coordinates) of a blit that copies its source. A row that takes the same source
// rows as the one above copies that; any other goes straight into the destination, unless the source
// row can be copied as it stands.
void CopyRect(const RowWork& work, const RECT& rect)
{
    const int count = rect.right - rect.left;
    for (int row = rect.top; row < rect.bottom; ++row) {
        std::uint32_t* line = work.surface.Row(row + work.shift.y) + work.shift.x + rect.left;
        const auto j = static_cast<std::size_t>(row - work.down.start);
        // Both ends of the source range must match, since a shrunken row may draw on several
        // source rows. The first row of a rectangle has no finished row above it with the same
        // columns, hence the test against rect.top. At double height, rows 0 and 1 both take
        // source row 0, so row 1 is copied from row 0.
        if (row > rect.top && work.down.first[j] == work.down.first[j - 1] && work.down.last[j] == work.down.last[j - 1]) {
            const std::uint32_t* above = work.surface.Row(row - 1 + work.shift.y) + work.shift.x + rect.left;
            std::copy(above, above + count, line);
            continue;
        }
        // The destination row itself serves as the work buffer. If the answer points elsewhere,
        // the pixels were usable where they lay and still have to be copied.
        const SourceRow from = work.rows->Row(row, rect.left, rect.right, line);
        if (from.pixels != line) {
            std::copy(from.pixels, from.pixels + count, line);
        }
    }
}

// Scratch rows handed from one rectangle to the next so that their memory is reused. Their
// contents matter for a single row at a time.
struct RowBuffers {
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> raw;
    std::vector<std::uint32_t> foreground;
    std::vector<std::uint32_t> background;
};

// One rectangle (device coordinates) of any other blit: each row mixed whole where every pixel takes the
// foreground operation, else mixed both ways and chosen pixel by pixel (the mask's bit, the transparent
// colour, the brush's gaps).
void MixRect(const RowWork& work, const RECT& rect, RowBuffers& buffers)
{
    const BlitOptions& options = work.options;
    const int count = rect.right - rect.left;
    buffers.source.resize(static_cast<std::size_t>(count));
    // Raw source pixels are wanted just for the colour key, so without a key this buffer stays
    // empty and a null pointer is passed instead.
    buffers.raw.resize(options.keyed ? static_cast<std::size_t>(count) : 0);
    std::optional<BrushRows> brush;
    if (work.pattern) {
        brush.emplace(*work.pattern, rect);
    }
    for (int row = rect.top; row < rect.bottom; ++row) {
        std::uint32_t* line = work.surface.Row(row + work.shift.y) + work.shift.x + rect.left;
        // Without a source the row is an empty SourceRow, whose pixels are passed on to the
        // mixing; the raster operation then makes no use of them.
        const SourceRow from = work.rows ? work.rows->Row(row, rect.left, rect.right, buffers.source.data(),
                                                          options.keyed ? buffers.raw.data() : nullptr)
                                         : SourceRow{};
        const std::uint32_t* brushPixels = brush ? brush->Pixels(row) : nullptr;
        const std::uint8_t* paints = brush ? brush->Paints(row) : nullptr;
        // A null paints row means the brush has no gaps, so with no mask and no key every pixel
        // takes the same operation and the mix can run in place on the destination.
        if (!options.mask && !options.keyed && !paints) {
            MixRop3Row(work.fore, brushPixels, from.pixels, line, count);
            continue;
        }
        // Mixing starts from a copy of the destination row because the operation may read it, and
        // because pixels that turn out to be skipped must keep their old value in line.
        buffers.foreground.assign(line, line + count);
        MixRop3Row(work.fore, brushPixels, from.pixels, buffers.foreground.data(), count);
        const std::uint32_t* maskRow = nullptr;
        if (options.mask) {
            // Taken from line while it is still unchanged, so both results start from the same old
            // destination.
            buffers.background.assign(line, line + count);
            MixRop3Row(work.back, brushPixels, from.pixels, buffers.background.data(), count);
            // The mask is addressed from the blit's origin, so clipping does not shift it. With a
            // mask origin of (4, 2), a blit at device (100, 50) and a rectangle starting at column
            // 110, row 53 reads mask row 5 from column 14. This holds because masked blits are not
            // stretched.
            maskRow = options.mask->surface.Row(options.maskOrigin.y + static_cast<int>(row - work.down.origin)) +
                      options.maskOrigin.x + static_cast<int>(rect.left - work.across.origin);
        }
        if (maskRow && !options.keyed && !paints) {
            // The mask alone chooses: a select the compiler can keep in vector registers.
            const std::uint32_t foreground = options.mask->palette[1];
            for (int k = 0; k < count; ++k) {
                const auto j = static_cast<std::size_t>(k);
                line[k] = (maskRow[k] & 0x00FFFFFF) == foreground ? buffers.foreground[j] : buffers.background[j];
            }
            continue;
        }
        for (int k = 0; k < count; ++k) {
            // The key is tested on the raw pixels rather than on those that went into the mix.
            // Both a key match and a gap in the brush leave the destination as it was.
            if ((options.keyed && (from.raw[k] & 0x00FFFFFF) == options.key) || (paints && !paints[k])) {
                continue;
            }
            // The top byte is dropped before comparing with the palette colour. Without a mask the
            // foreground result is taken.
            const bool background = maskRow && (maskRow[k] & 0x00FFFFFF) != options.mask->palette[1];
            line[k] = (background ? buffers.background : buffers.foreground)[static_cast<std::size_t>(k)];
        }
    }
}

// Area is in device coordinates, and each shift turns those into pixels of its own surface. For a
// blit to (100, 50) from source pixel (10, 5), sourceShift is (-90, -45), so device column 100
// reads source column 10. The area must already be cut to both surfaces, and they must not be the
// same one, since rows written early could be read again later.
void CopyRows(Surface& target, POINT shift, const Region& area, const Surface& source, POINT sourceShift)
{
    for (const RECT& rect : area.Rects()) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            const std::uint32_t* from = source.Row(y + sourceShift.y) + rect.left + sourceShift.x;
            std::copy(from, from + (rect.right - rect.left), target.Row(y + shift.y) + rect.left + shift.x);
        }
    }
}

// The core of the raster blits. The destination position is logical, the source position a surface
// pixel. It fails when the target has no surface or when the operation needs a source and has
// none; an empty, clipped-away or null-brush blit counts as success.
bool Blit(DeviceContext& target, int x, int y, int width, int height, const BlitSource& source, int sourceX,
          int sourceY, int sourceWidth, int sourceHeight, DWORD rop, const BlitOptions& options)
{
    Surface* surface = target.Target();
    if (!surface) {
        return false;
    }
    const auto fore = static_cast<BYTE>(rop >> 16);
    // With a mask the top byte holds the background operation. For 0xAACC0020 the foreground is
    // 0xCC, a source copy, and the background is 0xAA, which keeps the destination. Without a mask
    // both are the same, so later tests on either one agree.
    const auto back = static_cast<BYTE>(options.mask ? rop >> 24 : rop >> 16);
    const bool usesSource = RopUsesSource(fore) || RopUsesSource(back);
    const bool usesPattern = RopUsesPattern(fore) || RopUsesPattern(back);
    if (usesSource && !source.surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::optional<BrushPaint> pattern;
    if (usesPattern) {
        pattern = BrushPaint::Of(target, target.state.brush);
        if (!pattern) {
            return true;  // a null brush paints nothing
        }
    }
    // With no source to read, the extents are made equal to the destination's, so caller values
    // such as zero cannot turn the blit into an empty or stretched one.
    if (!usesSource) {
        sourceWidth = width;
        sourceHeight = height;
    }
    // Negative extents pass, as they mean mirroring; a zero extent draws nothing and stops before
    // a drawing scope is opened or an axis is built.
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) {
        return true;
    }
    // Just the position is converted; width and height are used as device pixels as they stand.
    const POINT origin = target.ToDevice(POINT{x, y});
    // The last argument tells whether old destination pixels matter: the operation reads them, or
    // a key or mask may leave some in place. The scope has to stay open until the last pixel is
    // written, so it is a local of the whole function.
    DrawScope scope(target, SpanRect(origin, width, height), true,
                    RopUsesDestination(fore) || RopUsesDestination(back) || options.keyed || options.mask);
    const POINT shift = target.surfaceOrigin;
    const ColourChange change = usesSource ? ColoursOf(source, target) : ColourChange{};
    // Mirrored blits have a negative extent and so take the mapped path, even when the sizes
    // match.
    const bool oneToOne = sourceWidth == width && sourceHeight == height && width > 0 && height > 0;
    if (fore == 0xCC && back == 0xCC && !options.keyed && !change.Changes() && oneToOne) {
        // A plain copy row by row, without a map of the source pixels.
        Region area = target.ClipRegion();
        area.Intersect(Region(SpanRect(origin, width, height)));
        RECT available = source.surface->Bounds();
        // Moves the source's bounds to where its pixels would land on the device. A source 100
        // wide read from column 80 and drawn at 200 is shifted by 120 to cover 120..220, so a blit
        // 50 wide changes columns 200..219 and leaves the rest alone.
        OffsetRect(&available, origin.x - sourceX, origin.y - sourceY);
        area.Intersect(Region(available));
        std::optional<Surface> copy;
        // Rows are written from the top down, so an overlapping move within one surface would
        // otherwise read pixels it had already replaced.
        if (source.surface == surface) {
            copy = OwnCopy(*surface);
        }
        CopyRows(*surface, shift, area, copy ? *copy : *source.surface, POINT{sourceX - origin.x, sourceY - origin.y});
        return true;
    }
    const bool box = target.state.stretchMode != COLORONCOLOR;
    auto [across, down, area] = MapOnto(target, origin, width, height, POINT{sourceX, sourceY}, sourceWidth,
                                        sourceHeight, box);
    // Tested before the source is duplicated, so a blit that is clipped away does not pay for
    // copying a whole surface.
    if (area.IsEmpty()) {
        return true;
    }
    std::optional<Surface> copy;
    const Surface* pixels = source.surface;
    if (usesSource && pixels == surface) {
        copy = OwnCopy(*surface);
        pixels = &*copy;
    }
    // The pattern is present here, as 0xF0 is the plain pattern copy. When CopyBrush answers
    // false, the blit goes on through the general row path below.
    if (!usesSource && !options.mask && fore == 0xF0 && CopyBrush(*surface, shift, area, *pattern)) {
        return true;
    }
    std::optional<SourceRows> rows;
    if (usesSource) {
        // Destination pixels whose source lies outside the source's surface are left as they are.
        const auto [left, right] = across.Reaching(pixels->Width());
        const auto [top, bottom] = down.Reaching(pixels->Height());
        area.Intersect(Region(RECT{left, top, right, bottom}));
        rows.emplace(*pixels, across, down, change, target.state.stretchMode);
    }
    const RowWork work{*surface, shift, fore, back, options, across, down, rows ? &*rows : nullptr,
                       pattern ? &*pattern : nullptr};
    // A mask does not matter when both operations are a source copy, since either choice gives the
    // same pixel; such a blit may therefore use CopyRect. A key always needs the per-pixel choice
    // in MixRect.
    const bool copies = fore == 0xCC && back == 0xCC && !options.keyed;
    RowBuffers buffers;
    for (const RECT& rect : area.Rects()) {
        if (copies) {
            CopyRect(work, rect);
        } else {
            MixRect(work, rect, buffers);
        }
    }
    return true;
}

// Runs a blit from a source context onto a raster target; the answer is the blit's.
template <class Work>
BOOL WithSource(DeviceContext& target, HDC source, int sourceX, int sourceY, Work work)
{
    // Work runs only if the source context has a surface, so the callbacks may dereference
    // from.surface. The BlitSource lives in this frame and must not be kept by them.
    POINT surfacePoint;
    const std::optional<BlitSource> from = SourceOf(source, POINT{sourceX, sourceY}, surfacePoint);
    if (!from) {
        return FALSE;
    }
    return work(target, *from, surfacePoint) ? TRUE : FALSE;
}

// Interpolates in 16 bits and keeps the high byte. From 0 to 0xFF00, step 1 of 4 gives 16320, or
// 0x3FC0, and so 0x3F. Steps must not be zero; the 64-bit product has room for a full 16-bit
// difference times any int distance.
std::uint32_t GradientChannel(COLOR16 from, COLOR16 to, std::int64_t step, std::int64_t steps)
{
    const std::int64_t value = from + (static_cast<std::int64_t>(to) - from) * step / steps;
    return static_cast<std::uint32_t>(value >> 8) & 0xFF;
}

// The two vertices may be any pair of opposite corners. The right and bottom edges are not
// painted, so the last pixel stops one step short of the end colour.
void FillGradientRect(DeviceContext& context, const TRIVERTEX& first, const TRIVERTEX& second, bool vertical, bool keepAlpha)
{
    const POINT a = context.ToDevice(POINT{first.x, first.y});
    const POINT b = context.ToDevice(POINT{second.x, second.y});
    const RECT rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // The colours go with the vertices' order along the shading axis.
    const bool swapped = vertical ? a.y > b.y : a.x > b.x;
    // Keeps each colour at its own vertex. With the first vertex at x = 100 in red and the second
    // at x = 20 in blue, the rectangle runs 20..100 and a horizontal shade starts from the second,
    // so blue stays on the left.
    const TRIVERTEX& start = swapped ? second : first;
    const TRIVERTEX& end = swapped ? first : second;
    Region area(rect);
    context.CutToClip(area);
    Surface* surface = context.Target();
    const POINT shift = context.surfaceOrigin;
    // Zero only when the rectangle has no pixels along the shading axis, and then no pixel's
    // colour is asked for and nothing is divided by it.
    const std::int64_t steps = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    const auto pixelAt = [&](std::int64_t step) {
        // Without keepAlpha the top byte of each pixel is written as zero.
        const std::uint32_t alpha = keepAlpha ? GradientChannel(start.Alpha, end.Alpha, step, steps) << 24 : 0;
        return alpha | GradientChannel(start.Red, end.Red, step, steps) << 16 |
               GradientChannel(start.Green, end.Green, step, steps) << 8 | GradientChannel(start.Blue, end.Blue, step, steps);
    };
    // The colour changes along one axis only: a row's colour, or the row of colours, is worked out once.
    std::vector<std::uint32_t> across;
    for (const RECT& part : area.Rects()) {
        if (!vertical) {
            // Rebuilt for each part because the parts differ in columns. Steps count from
            // rect.left and not from part.left, so a part clipped to begin 40 pixels in starts at
            // step 40 and the shade does not shift with the clip.
            across.clear();
            for (int x = part.left; x < part.right; ++x) {
                across.push_back(pixelAt(x - rect.left));
            }
        }
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* line = surface->Row(y + shift.y) + shift.x;
            if (vertical) {
                std::fill(line + part.left, line + part.right, pixelAt(y - rect.top));
            } else {
                std::copy(across.begin(), across.end(), line + part.left);
            }
        }
    }
}

void FillGradientTriangle(DeviceContext& context, const TRIVERTEX* corner[3], bool keepAlpha)
{
    POINT points[3];
    for (int k = 0; k < 3; ++k) {
        points[k] = context.ToDevice(POINT{corner[k]->x, corner[k]->y});
    }
    // Twice the signed area of the triangle. The sign depends on the order of the corners and
    // cancels in the weights below, so either order works.
    const double area2 = static_cast<double>(points[1].x - points[0].x) * (points[2].y - points[0].y) -
                         static_cast<double>(points[2].x - points[0].x) * (points[1].y - points[0].y);
    // Corners on one line enclose nothing, and the weights would divide by zero.
    if (area2 == 0) {
        return;
    }
    const int count = 3;
    Region region = Region::Polygons(points, &count, 1, ALTERNATE);
    context.CutToClip(region);
    Surface* surface = context.Target();
    const POINT shift = context.surfaceOrigin;
    for (const RECT& part : region.Rects()) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* line = surface->Row(y + shift.y) + shift.x;
            for (int x = part.left; x < part.right; ++x) {
                // Barycentric weights of the pixel's point.
                double weight[3];
                // Each weight is the share of the sub-triangle opposite its corner. For corners
                // (0, 0), (10, 0) and (0, 10), area2 is 100; the pixel (2, 3) gets (56 - 6) / 100
                // = 0.5, then (6 + 14) / 100 = 0.2, and the remaining 0.3.
                weight[0] = (static_cast<double>(points[1].x - x) * (points[2].y - y) -
                             static_cast<double>(points[2].x - x) * (points[1].y - y)) / area2;
                weight[1] = (static_cast<double>(points[2].x - x) * (points[0].y - y) -
                             static_cast<double>(points[0].x - x) * (points[2].y - y)) / area2;
                weight[2] = 1 - weight[0] - weight[1];
                std::uint32_t pixel = 0;
                const auto channel = [&](COLOR16 TRIVERTEX::*member, int shiftBits) {
                    double value = 0;
                    for (int k = 0; k < 3; ++k) {
                        // A pixel on the region's rim can lie slightly outside the exact triangle
                        // and have a negative weight. Clamping each weight prevents that, but
                        // their sum can then exceed 1, so the total is clamped as well.
                        value += std::clamp(weight[k], 0.0, 1.0) * (corner[k]->*member);
                    }
                    // The bounds are long to match what lround returns, as std::clamp wants one
                    // type. The channel is merged in with an OR, which relies on pixel starting at
                    // zero for each point.
                    pixel |= (static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 65535L)) >> 8) << shiftBits;
                };
                channel(&TRIVERTEX::Red, 16);
                channel(&TRIVERTEX::Green, 8);
                channel(&TRIVERTEX::Blue, 0);
                if (keepAlpha) {
                    channel(&TRIVERTEX::Alpha, 24);
                }
                line[x] = pixel;
            }
        }
    }
}

}  // namespace

// Gives other code the plain blit for a source that is already resolved: the source position is a
// pixel of the source's surface, while x and y are still logical. No mask and no colour key take
// part.
bool detail::StretchSurface(DeviceContext& target, int x, int y, int width, int height, const BlitSource& source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, DWORD rop)
{
    return Blit(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop, BlitOptions{});
}

namespace {

// Sends the sourced blits through one device entry. The last argument depends on kind: a raster
// operation, the transparent colour, or a packed blend function, and the device has to read it
// accordingly.
BOOL DeviceBlit(HDC destination, BlitKind kind, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    return WithDC(destination, FALSE, [&](DeviceContext& context) {
        return context.Drawing().Blit(context, kind, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                                      sourceHeight, rop);
    });
}

}  // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    // An operation that reads no source, such as PATCOPY, goes to PatBlt, so the source handle is
    // not looked at and may be null.
    if (!RopUsesSource(static_cast<BYTE>(rop >> 16))) {
        return PatBlt(destination, x, y, width, height, rop);
    }
    return DeviceBlit(destination, BlitKind::BitBlt, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    // Stretching has no meaning without a source, so the source rectangle is dropped along with
    // the handle.
    if (!RopUsesSource(static_cast<BYTE>(rop >> 16))) {
        return PatBlt(destination, x, y, width, height, rop);
    }
    return DeviceBlit(destination, BlitKind::StretchBlt, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                      sourceHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    // Refused because there is no source to read. BitBlt and StretchBlt forward here only after
    // the same test came out false, so their calls pass it.
    if (RopUsesSource(static_cast<BYTE>(rop >> 16))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) { return context.Drawing().PatBlt(context, x, y, width, height, rop); });
}

BOOL MaskBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
             HBITMAP mask, int maskX, int maskY, DWORD rop)
{
    if (!mask) {
        // Without a mask the foreground operation applies everywhere, so the background operation
        // in the top byte is removed.
        return BitBlt(destination, x, y, width, height, source, sourceX, sourceY, rop & 0x00FFFFFF);
    }
    return WithDC(destination, FALSE, [&](DeviceContext& context) {
        BitmapObject* bitmap = FindBitmap(mask);
        // The mask must be monochrome and cover the full width and height from its origin, because
        // mask rows are later addressed without a bounds test. The sums are made in 64 bits so
        // that a large maskX plus width cannot wrap round and pass. A valid source context is
        // demanded even if the operations read none.
        if (!FindDC(source) || !bitmap || bitmap->bitsPerPixel != 1 || width < 0 || height < 0 || maskX < 0 ||
            maskY < 0 || std::int64_t{maskX} + width > bitmap->Width() ||
            std::int64_t{maskY} + height > bitmap->Height()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        return context.Drawing().MaskBlt(context, x, y, width, height, source, sourceX, sourceY, *bitmap,
                                         POINT{maskX, maskY}, rop);
    });
}

BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent)
{
    // Mirroring by a negative extent is not accepted here, unlike in StretchBlt.
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The transparent colour travels in the raster operation's place; RasterTransparentBlt turns
    // it into the key.
    return DeviceBlit(destination, BlitKind::TransparentBlt, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                      sourceHeight, transparent);
}

BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0 || blend.BlendOp != AC_SRC_OVER) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Packs the four bytes into the one DWORD that the device call has room for. A blend with
    // constant alpha 128 and AC_SRC_ALPHA becomes 0x01800000. RasterDevice::Blit takes the bytes
    // apart in the same order, so the two must change together.
    const DWORD packed = blend.BlendOp | (DWORD{blend.BlendFlags} << 8) | (DWORD{blend.SourceConstantAlpha} << 16) |
                         (DWORD{blend.AlphaFormat} << 24);
    return DeviceBlit(destination, BlitKind::AlphaBlend, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                      sourceHeight, packed);
}

BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode)
{
    if (!vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Every index is checked before anything is drawn.
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    // The mesh is viewed as both types, but just the view that fits the mode is read.
    const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    // RasterDevice::GradientFill indexes the vertices without a test of its own and depends on
    // this loop. Checking all entries first also means that a bad one leaves nothing half drawn.
    for (ULONG k = 0; k < meshCount; ++k) {
        const bool valid = mode == GRADIENT_FILL_TRIANGLE
                               ? triangles[k].Vertex1 < vertexCount && triangles[k].Vertex2 < vertexCount &&
                                     triangles[k].Vertex3 < vertexCount
                               : rects[k].UpperLeft < vertexCount && rects[k].LowerRight < vertexCount;
        if (!valid) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().GradientFill(context, vertices, vertexCount, mesh, meshCount, mode);
    });
}

// The raster device's blits.

namespace {

// Blends the source's premultiplied pixels over one rectangle (device coordinates) with pixman: straight
// from the source (its pixel sourceAt under the rectangle's first), or from its stretched rows a band at
// a time, small enough to stay in the cache.
void BlendPremultiplied(Surface& surface, POINT shift, const RECT& rect, const Surface& source, POINT sourceAt,
                        SourceRows* stretched, BYTE constant, std::vector<std::uint32_t>& buffer)
{
    RECT onSurface = rect;
    OffsetRect(&onSurface, shift.x, shift.y);
    // Unstretched pixels can be blended where they lie, starting at sourceAt. With stretched rows,
    // sourceAt and the source surface are not used here.
    if (!stretched) {
        BlendOver(surface, onSurface, source, sourceAt, constant);
        return;
    }
    const int count = rect.right - rect.left;
    // About 16384 pixels per band: a rectangle 1000 wide gets 16 rows at a time, while one 20000
    // wide would get none and is raised to a single row. The width must not be zero.
    const int band = std::max(1, std::min(rect.bottom - rect.top, 16384 / count));
    buffer.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(band));
    for (int bandTop = rect.top; bandTop < rect.bottom; bandTop += band) {
        const int bandBottom = std::min(rect.bottom, bandTop + band);
        // A surface laid over the buffer, so the rows written through it are in that memory. The
        // last band may be shorter, hence the height from bandBottom.
        Surface rowsOfBand(count, bandBottom - bandTop, buffer.data(), count);
        for (int row = bandTop; row < bandBottom; ++row) {
            std::uint32_t* line = rowsOfBand.Row(row - bandTop);
            const SourceRow from = stretched->Row(row, rect.left, rect.right, line);
            if (from.pixels != line) {
                std::copy(from.pixels, from.pixels + count, line);
            }
        }
        const RECT part{onSurface.left, bandTop + shift.y, onSurface.right, bandBottom + shift.y};
        BlendOver(surface, part, rowsOfBand, POINT{0, 0}, constant);
    }
}

// Mixes the source's pixels into one rectangle (device coordinates) with a constant alpha.
void BlendConstant(Surface& surface, POINT shift, const RECT& rect, SourceRows& rows, BYTE constant,
                   std::vector<std::uint32_t>& buffer)
{
    // The fetched pixels may lie in the buffer or in the source itself; they are only read, so
    // neither case needs a copy.
    const int count = rect.right - rect.left;
    buffer.resize(static_cast<std::size_t>(count));
    for (int row = rect.top; row < rect.bottom; ++row) {
        std::uint32_t* line = surface.Row(row + shift.y) + shift.x + rect.left;
        BlendConstantRow(rows.Row(row, rect.left, rect.right, buffer.data()).pixels, line, count, constant);
    }
}

BOOL RasterTransparentBlt(DeviceContext& context, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, int sourceWidth, int sourceHeight, UINT transparent)
{
    return WithSource(context, source, sourceX, sourceY, [&](DeviceContext& target, const BlitSource& from, POINT at) {
        BlitOptions options;
        options.keyed = true;
        // Just the three colour bytes count, which keeps the key's top byte out of the comparison
        // in MixRect.
        options.key = PixelFromColor(transparent & 0x00FFFFFF);
        // Averaging neighbours would blend the key colour into the edges, and those pixels would
        // no longer match it. Blit reads the mode from the context's state, so it is switched for
        // the call and put back afterwards.
        const int mode = std::exchange(target.state.stretchMode, COLORONCOLOR);
        const bool done = Blit(target, x, y, width, height, from, at.x, at.y, sourceWidth, sourceHeight, SRCCOPY, options);
        target.state.stretchMode = mode;
        return done;
    });
}

BOOL RasterAlphaBlend(DeviceContext& context, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    return WithSource(context, source, sourceX, sourceY, [&](DeviceContext& target, const BlitSource& from, POINT at) {
        const Surface& pixels = *from.surface;
        // The whole source rectangle must lie on the surface; unlike the other blits, this one
        // fails rather than leaving out the pixels beyond it. That is also why no Reaching cut
        // follows. The sums use 64 bits so that large extents cannot wrap.
        if (at.x < 0 || at.y < 0 || std::int64_t{at.x} + sourceWidth > pixels.Width() ||
            std::int64_t{at.y} + sourceHeight > pixels.Height()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        Surface* surface = target.Target();
        if (!surface) {
            return false;
        }
        if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) {
            return true;
        }
        const POINT origin = target.ToDevice(POINT{x, y});
        DrawScope scope(target, SpanRect(origin, width, height));
        // Box mapping is off and the rows use COLORONCOLOR whatever the context's stretch mode is.
        const auto [across, down, area] = MapOnto(target, origin, width, height, at, sourceWidth, sourceHeight, false);
        std::optional<Surface> copy;
        const Surface* read = &pixels;
        if (read == surface) {
            copy = OwnCopy(pixels);
            read = &*copy;
        }
        // Blending on a bitmap keeps its alpha; a window's pixels carry none.
        const bool keepAlpha = SelectedBitmap(target) != nullptr;
        const ColourChange none;
        SourceRows rows(*read, across, down, none, COLORONCOLOR);
        const bool stretched = sourceWidth != width || sourceHeight != height;
        std::vector<std::uint32_t> buffer;
        for (const RECT& rect : area.Rects()) {
            if (blend.AlphaFormat & AC_SRC_ALPHA) {
                // The source pixel under the rectangle's first corner, looked up relative to
                // start. For a blit at column 100 from source column 10, a rectangle clipped to
                // begin at 130 starts at source column 40. It is correct for the whole rectangle
                // only when nothing is stretched, which is the case in which it is used.
                const POINT sourceAt{across.first[static_cast<std::size_t>(rect.left - across.start)],
                                     down.first[static_cast<std::size_t>(rect.top - down.start)]};
                BlendPremultiplied(*surface, target.surfaceOrigin, rect, *read, sourceAt, stretched ? &rows : nullptr,
                                   blend.SourceConstantAlpha, buffer);
            } else {
                BlendConstant(*surface, target.surfaceOrigin, rect, rows, blend.SourceConstantAlpha, buffer);
            }
            // Done after the blend, because blending can leave a value in the top byte.
            if (!keepAlpha) {
                for (int row = rect.top; row < rect.bottom; ++row) {
                    ClearTopBytes(surface->Row(row + target.surfaceOrigin.y) + target.surfaceOrigin.x + rect.left,
                                  rect.right - rect.left);
                }
            }
        }
        return true;
    });
}

}  // namespace

// The meaning of rop follows kind, so each case decodes it in its own way before the work starts.
BOOL RasterDevice::Blit(DeviceContext& context, BlitKind kind, int x, int y, int width, int height, HDC source,
                        int sourceX, int sourceY, int sourceWidth, int sourceHeight, DWORD rop)
{
    switch (kind) {
    case BlitKind::TransparentBlt:
        return RasterTransparentBlt(context, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    case BlitKind::AlphaBlend: {
        // Undoes the packing in AlphaBlend, lowest byte first; each cast keeps just the low eight
        // bits after the shift.
        BLENDFUNCTION blend;
        blend.BlendOp = static_cast<BYTE>(rop);
        blend.BlendFlags = static_cast<BYTE>(rop >> 8);
        blend.SourceConstantAlpha = static_cast<BYTE>(rop >> 16);
        blend.AlphaFormat = static_cast<BYTE>(rop >> 24);
        return RasterAlphaBlend(context, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
    }
    case BlitKind::BitBlt:
    case BlitKind::StretchBlt:
        break;
    }
    return WithSource(context, source, sourceX, sourceY, [&](DeviceContext& target, const BlitSource& from, POINT at) {
        // The qualified name is needed: inside this class, a plain Blit would find the member
        // function instead of the one that draws.
        return ::win::Blit(target, x, y, width, height, from, at.x, at.y, sourceWidth, sourceHeight, rop, BlitOptions{});
    });
}

BOOL RasterDevice::MaskBlt(DeviceContext& context, int x, int y, int width, int height, HDC source, int sourceX,
                           int sourceY, BitmapObject& mask, POINT maskOrigin, DWORD rop)
{
    return WithSource(context, source, sourceX, sourceY, [&](DeviceContext& target, const BlitSource& from, POINT at) {
        // The mask is loaded before its surface and palette are read by the row mixing. Source and
        // destination share one size, which the addressing of the mask relies on.
        mask.Load();
        BlitOptions options;
        options.mask = &mask;
        options.maskOrigin = maskOrigin;
        return ::win::Blit(target, x, y, width, height, from, at.x, at.y, width, height, rop, options);
    });
}

BOOL RasterDevice::PatBlt(DeviceContext& context, int x, int y, int width, int height, DWORD rop)
{
    // The empty source is acceptable because the public PatBlt has already refused operations that
    // read one; Blit would report such an operation as an error.
    return ::win::Blit(context, x, y, width, height, BlitSource{}, 0, 0, width, height, rop, BlitOptions{}) ? TRUE : FALSE;
}

BOOL RasterDevice::GradientFill(DeviceContext& context, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh,
                                ULONG meshCount, ULONG mode)
{
    if (!context.Target()) {
        return FALSE;
    }
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    std::vector<POINT> corners;
    // The bounds are taken over all vertices, including any that no mesh entry refers to, so a
    // single scope covers the whole mesh.
    for (ULONG k = 0; k < vertexCount; ++k) {
        corners.push_back(context.ToDevice(POINT{vertices[k].x, vertices[k].y}));
    }
    // The final false says that the old pixels are not needed, since a gradient replaces what it
    // covers.
    DrawScope scope(context, PointsBounds(corners), true, false);
    const bool keepAlpha = SelectedBitmap(context) != nullptr;
    // Entries are painted in mesh order and overwrite one another, so where two overlap the later
    // one shows.
    for (ULONG k = 0; k < meshCount; ++k) {
        if (mode == GRADIENT_FILL_TRIANGLE) {
            const TRIVERTEX* corner[3] = {&vertices[triangles[k].Vertex1], &vertices[triangles[k].Vertex2],
                                          &vertices[triangles[k].Vertex3]};
            FillGradientTriangle(context, corner, keepAlpha);
        } else {
            FillGradientRect(context, vertices[rects[k].UpperLeft], vertices[rects[k].LowerRight],
                             mode == GRADIENT_FILL_RECT_V, keepAlpha);
        }
    }
    return TRUE;
}

}  // namespace win
