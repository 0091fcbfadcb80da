/*
 * Draws rectangles, ellipses, round rectangles, arcs, pies, chords and polygons. The public
 * functions resolve the device context and pass the call to the device that Drawing() gives; the
 * RasterDevice methods further down carry it out on pixels. There DrawShape sets up the pen, the
 * brush and the device box, and PaintShape takes the shape's area twice, inside the pen and at its
 * outer edge, to get the fill and the ring. An arc is an ellipse cut by the sector between two
 * radials. Polygons are filled as one region and then outlined one by one.
 */
#include "platform/gdi/Shapes.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Lines.h"
#include "platform/gdi/detail/Pen.h"
#include "platform/gdi/detail/RasterDevice.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdi/detail/Surface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace win {

using namespace detail;

namespace {

// A shape's area for a box of pixels (right and bottom excluded), needed in the rows top..bottom - 1 of
// the second box only (the clip's bounds).
using AreaOf = std::function<Region(const RECT&, const RECT&)>;

// The box the pen's outer edge follows and the box inside the pen, which the brush fills.
void PenBoxes(const PenShape& pen, const RECT& box, RECT& outer, RECT& inner)
{
    // With no pen the shape loses its last column and row, and as both boxes are equal the ring
    // comes out empty.
    if (pen.null) {
        outer = inner = RECT{box.left, box.top, box.right - 1, box.bottom - 1};
        return;
    }
    // Only a geometric pen can be wide here; another counts as one pixel whatever its width says.
    const int width = pen.geometric ? pen.width : 1;
    outer = box;
    if (width > 1 && !pen.insideFrame) {
        // The pen lies astride the box's edge, the odd pixel of an even width going outwards at
        // the left and top. For width 4 and the box (10, 10, 30, 30), outer is (8, 8, 31, 31) and
        // inner (12, 12, 27, 27).
        const int outside = width / 2;
        const int beyond = (width - 1) / 2;
        outer = RECT{box.left - outside, box.top - outside, box.right + beyond, box.bottom + beyond};
    }
    inner = outer;
    // A pen thicker than half the box turns inner inside out. The area functions give nothing for
    // such a box, so the ring takes the whole shape.
    InflateRect(&inner, -width, -width);
}

// Runs a shape drawing on a raster context: the box normalized to device coordinates, the pen resolved.
template <class Draw>
BOOL DrawShape(DeviceContext& context, RECT box, Draw draw)
{
    // The drawing steps below use the target without testing it again.
    if (!context.Target()) {
        return FALSE;
    }
    const PenShape pen = PenShapeOf(context);
    DrawScope scope(context, PenReach(context.ToDevice(box), pen), true, context.state.rop2 != R2_COPYPEN);
    const std::optional<BrushPaint> brush = BrushPaint::Of(context, context.state.brush);
    // A null brush pointer tells the drawing that nothing is to be filled; the pen is still drawn.
    draw(context, context.ToDevice(box), pen, brush ? &*brush : nullptr);
    return TRUE;
}

// Paints the fill with the brush, and the outer area less the fill with the pen. As the two do not
// overlap, each pixel is painted once, which matters for mixing modes: under R2_XORPEN a second
// pass would mix with the first. When within is given it cuts both parts, after the ring has been
// formed.
void PaintShape(DeviceContext& context, const PenShape& pen, const BrushPaint* brush, const RECT& box, const AreaOf& area,
                const Region* within = nullptr)
{
    RECT outer;
    RECT inner;
    PenBoxes(pen, box, outer, inner);
    const RECT rows = context.ClipRegion().Bounds();
    Region fill = area(inner, rows);
    Region ring = area(outer, rows);
    ring.Subtract(fill);
    if (within) {
        fill.Intersect(*within);
        ring.Intersect(*within);
    }
    if (brush) {
        PaintRegion(context, fill, *brush, context.state.rop2);
    }
    if (!pen.null) {
        PaintRegion(context, ring, BrushPaint(PixelFromColor(pen.colour)), context.state.rop2);
    }
}

// Region::Ellipse leaves out the last column and row of its rectangle, so one of each is added:
// the box (0, 0, 10, 10) goes in as (0, 0, 11, 11) and is covered to its edges.
Region EllipseArea(const RECT& box, const RECT& rows)
{
    if (IsRectEmpty(&box)) {
        return Region();
    }
    return Region::Ellipse(RECT{box.left, box.top, box.right + 1, box.bottom + 1}, rows);
}

// The rows of an ellipse's area (EllipseArea's), none for an empty box.
std::optional<RoundRectSpans> EllipseSpans(const RECT& box)
{
    if (IsRectEmpty(&box)) {
        return std::nullopt;
    }
    return RoundRectSpans::Ellipse(RECT{box.left, box.top, box.right + 1, box.bottom + 1});
}

// An absent shape and a row above or below it both answer an empty span, so Row is asked only for
// rows the shape has, and callers treat the cases alike.
RowSpan SpanAt(const std::optional<RoundRectSpans>& shape, LONG y)
{
    if (!shape || y < shape->Top() || y >= shape->Bottom()) {
        return {0, 0};
    }
    return shape->Row(y);
}

// The pixels PaintShape gives an ellipse under a clip of one rectangle with solid paints copied, put
// straight onto the surface row by row: building the regions of a large ellipse costs many times its
// painting, and the main window's background is 125 of them. False, painting nothing, for any other case.
bool PaintEllipseRows(DeviceContext& context, const PenShape& pen, const BrushPaint* brush, const RECT& box)
{
    // The rows are written with std::fill, which can neither mix with the pixels already there nor
    // lay a pattern.
    if (context.state.rop2 != R2_COPYPEN || (brush && !brush->IsSolid())) {
        return false;
    }
    const Region clipRegion = context.ClipRegion();
    // An empty clip goes on: its bounds meet nothing, and the test below returns true because
    // there is nothing to paint.
    if (clipRegion.Kind() == COMPLEXREGION) {
        return false;
    }
    Surface& surface = *context.Target();
    // Added to device coordinates to reach the surface: with a shift of (100, 50), device pixel
    // (3, 4) is column 103 of row 54. The surface's bounds are moved the other way, so that clip
    // stays in device coordinates.
    const POINT shift = context.surfaceOrigin;
    RECT clip = clipRegion.Bounds();
    RECT onSurface = surface.Bounds();
    OffsetRect(&onSurface, -shift.x, -shift.y);
    // From here on clip lies within the surface. The row loop and paint both keep to it, which is
    // what holds the writes inside the pixel memory.
    if (!IntersectRect(&clip, &clip, &onSurface)) {
        return true;
    }
    RECT outer;
    RECT inner;
    PenBoxes(pen, box, outer, inner);
    const std::optional<RoundRectSpans> fill = EllipseSpans(inner);
    const std::optional<RoundRectSpans> ring = pen.null ? std::nullopt : EllipseSpans(outer);
    // The top byte is masked off, so both colours are stored with zero there.
    const std::uint32_t brushPixel = brush ? brush->SolidPixel() & 0x00FFFFFF : 0;
    const std::uint32_t penPixel = PixelFromColor(pen.colour) & 0x00FFFFFF;
    // The loop below keeps y within the clip; only the sides are cut here.
    const auto paint = [&](LONG y, LONG left, LONG right, std::uint32_t pixel) {
        left = std::max(left, clip.left);
        right = std::min(right, clip.right);
        if (left < right) {
            std::uint32_t* row = surface.Row(y + shift.y) + shift.x;
            std::fill(row + left, row + right, pixel);
        }
    };
    // Lays the fill in the middle and the pen on both sides: with inside 3..7 and around 0..10,
    // the pen gets 0..3 and 7..10. In rows above and below the fill the pen takes the whole span.
    const auto paintRow = [&](LONG y, const RowSpan& inside, const RowSpan& around) {
        const bool filled = inside.left < inside.right;
        if (brush && filled) {
            paint(y, inside.left, inside.right, brushPixel);
        }
        if (around.left >= around.right) {
            return;
        }
        if (!filled) {
            paint(y, around.left, around.right, penPixel);
            return;
        }
        paint(y, around.left, std::min(around.right, inside.left), penPixel);
        paint(y, std::max(around.left, inside.right), around.right, penPixel);
    };
    // The fill and the ring share their middle: the rows below it repeat those above, so each pair's
    // spans are found once (the main window's background is 125 ellipses of some 600 rows).
    const std::optional<RoundRectSpans>& either = ring ? ring : fill;
    // Spans can be shared only if both shapes mirror about the same row; with a single shape there
    // is nothing to compare.
    const bool mirrored = either && (!fill || !ring || fill->Mirror(0) == ring->Mirror(0));
    for (LONG y = clip.top; y < clip.bottom; ++y) {
        const LONG twin = mirrored ? either->Mirror(y) : y;
        // A row whose twin lies above the clip is still to be painted, since the loop never
        // visited the twin. If rows 2 and 7 are twins and the clip starts at row 4, row 7 is
        // painted on its own turn.
        if (twin < y && twin >= clip.top) {
            continue;  // painted with its twin
        }
        const RowSpan inside = SpanAt(fill, y);
        const RowSpan around = SpanAt(ring, y);
        paintRow(y, inside, around);
        // A middle row that is its own twin is painted just once.
        if (twin > y && twin < clip.bottom) {
            paintRow(twin, inside, around);
        }
    }
    return true;
}

// The point where the radial from the box's centre through (x, y) meets the ellipse of the box's
// outline, and the radial's angle (counter-clockwise, y upwards).
struct Radial {
    POINT point;
    double angle;
};

// Takes the direction from the centre to the given point and scales it to meet the ellipse, so the
// point may lie inside or outside. For the box (0, 0, 11, 11) the centre is (5, 5) and both radii
// are 5; a point at (5, -20) gives the angle pi / 2, reach 5 and the outline point (5, 0).
Radial RadialOf(const RECT& box, POINT through)
{
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    // At least half a pixel, so that a box one pixel wide or high does not lead to a division by
    // zero.
    const double rx = std::max((box.right - 1 - box.left) / 2.0, 0.5);
    const double ry = std::max((box.bottom - 1 - box.top) / 2.0, 0.5);
    double dx = through.x - cx;
    double dy = through.y - cy;
    // A point on the centre has no direction and is taken as lying to the right, at angle 0.
    if (dx == 0 && dy == 0) {
        dx = 1;
    }
    // Device y grows downwards, hence the minus here and in the sine.
    const double angle = std::atan2(-dy, dx);
    const double c = std::cos(angle);
    const double s = -std::sin(angle);
    const double reach = 1 / std::sqrt((c / rx) * (c / rx) + (s / ry) * (s / ry));
    return Radial{POINT{static_cast<LONG>(std::lround(cx + c * reach)), static_cast<LONG>(std::lround(cy + s * reach))},
                  angle};
}

// The part of a polygon within a box (Sutherland-Hodgman, one side of the box at a time). Points inside
// stay as they are; the new ones lie on the box's edges.
std::vector<POINT> ClipPolygon(std::vector<POINT> polygon, const RECT& box)
{
    struct Side {
        bool vertical;  // a line x = at, else y = at
        double at;
        bool keepAbove;  // keeps the coordinates >= at, else those <= at
    };
    const Side sides[] = {{true, double(box.left), true}, {true, double(box.right), false},
                          {false, double(box.top), true}, {false, double(box.bottom), false}};
    for (const Side& side : sides) {
        const auto coordinate = [&](const POINT& p) { return double(side.vertical ? p.x : p.y); };
        const auto inside = [&](const POINT& p) { return side.keepAbove ? coordinate(p) >= side.at : coordinate(p) <= side.at; };
        std::vector<POINT> kept;
        // Goes once round the polygon, keeps the points inside this border and adds one where an
        // edge changes sides. For the border x = 10, the edge from (4, 0) to (16, 6) has t = 0.5
        // and adds (10, 3).
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const POINT a = polygon[k];
            const POINT b = polygon[(k + 1) % polygon.size()];
            if (inside(a)) {
                kept.push_back(a);
            }
            if (inside(a) != inside(b)) {
                // The two ends lie on different sides of the border, so their coordinates differ
                // and the divisor is not zero.
                const double t = (side.at - coordinate(a)) / (coordinate(b) - coordinate(a));
                const double x = side.vertical ? side.at : a.x + t * (double(b.x) - a.x);
                const double y = side.vertical ? a.y + t * (double(b.y) - a.y) : side.at;
                kept.push_back(POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
            }
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// The pixels between two radials going counter-clockwise from the first, far beyond the box; with the
// chord flag, those beyond the chord between the radials' points. Only those within limits are found,
// so that a box far larger than the target costs no more than the pixels that can be drawn.
Region Sector(const RECT& box, const Radial& start, const Radial& end, bool chord, RECT limits)
{
    // Half a pixel is added because polygon coordinates are pixel corners, where pixel x has its
    // centre at x + 0.5.
    const double cx = (box.left + box.right - 1) / 2.0 + 0.5;
    const double cy = (box.top + box.bottom - 1) / 2.0 + 0.5;
    // Well outside the ellipse, so that the straight pieces standing for the far arc do not cut
    // into it.
    const double far = 2.0 * ((box.right - box.left) + (box.bottom - box.top)) + 16;
    double sweep = end.angle - start.angle;
    // An end before the start wraps round: from 90 to 0 degrees is a sweep of 270. Two radials in
    // the same direction make a full turn, and the tolerance lets a tiny difference from rounding
    // count as the same direction.
    while (sweep <= 1e-9) {
        sweep += 2 * M_PI;
    }
    std::vector<POINT> polygon;
    // The chord's polygon begins at the start point and finishes at the end point, so the side
    // that closes it is the chord. The other kind closes through the centre.
    if (chord) {
        polygon.push_back(start.point);
    } else {
        polygon.push_back(POINT{static_cast<LONG>(std::lround(cx)), static_cast<LONG>(std::lround(cy))});
    }
    // Steps of about two degrees, so a quarter turn takes some 45, and at least two for a narrow
    // sector.
    const int steps = std::max(2, static_cast<int>(sweep / (M_PI / 90)));
    for (int k = 0; k <= steps; ++k) {
        const double angle = start.angle + sweep * k / steps;
        polygon.push_back(POINT{static_cast<LONG>(std::lround(cx + far * std::cos(angle))),
                                static_cast<LONG>(std::lround(cy - far * std::sin(angle)))});
    }
    if (chord) {
        polygon.push_back(end.point);
    }
    // A margin keeps the edges that clipping adds outside the limits.
    InflateRect(&limits, 2, 2);
    polygon = ClipPolygon(std::move(polygon), limits);
    const int count = static_cast<int>(polygon.size());
    // Fewer than three points enclose nothing, as when the sector lies wholly outside the limits.
    return count < 3 ? Region() : Region::Polygons(polygon.data(), &count, 1, WINDING);
}

// The radial points are passed on in the caller's coordinates; the raster device converts them
// itself.
BOOL DrawArc(HDC dc, RECT box, POINT start, POINT end, ArcShape kind)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) { return context.Drawing().Arc(context, kind, box, start, end); });
}

BOOL DrawBox(HDC dc, BoxShape shape, RECT box)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) { return context.Drawing().Box(context, shape, box); });
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return DrawBox(dc, BoxShape::Rectangle, RECT{left, top, right, bottom});
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().RoundRect(context, RECT{left, top, right, bottom}, SIZE{ellipseWidth, ellipseHeight});
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return DrawBox(dc, BoxShape::Ellipse, RECT{left, top, right, bottom});
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    return DrawArc(dc, RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY}, ArcShape::Arc);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    return DrawArc(dc, RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY}, ArcShape::Pie);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    return DrawArc(dc, RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY}, ArcShape::Chord);
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().Poly(context, PolyShape::Polygon, points, static_cast<std::size_t>(count));
    });
}

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons)
{
    // The counts are read last, after the pointers and the number of polygons have been checked.
    // With each count at least 2, the change to DWORD below loses nothing.
    if (!points || !counts || polygons < 1 || std::any_of(counts, counts + polygons, [](int count) { return count < 2; })) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<DWORD> sizes(counts, counts + polygons);
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().PolyPoly(context, PolyPolyShape::PolyPolygon, points, sizes.data(),
                                          static_cast<std::size_t>(polygons));
    });
}

// The raster device's shapes.

BOOL RasterDevice::Box(DeviceContext& context, BoxShape shape, const RECT& box)
{
    if (shape == BoxShape::Ellipse) {
        return DrawShape(context, box, [](DeviceContext& context, const RECT& box, const PenShape& pen, const BrushPaint* brush) {
            // The quick path answers false before it touches a pixel, so falling back does not
            // paint twice.
            if (!PaintEllipseRows(context, pen, brush, box)) {
                PaintShape(context, pen, brush, box, EllipseArea);
            }
        });
    }
    return DrawShape(context, box,
                     [](DeviceContext& context, const RECT& box, const PenShape& pen, const BrushPaint* brush) {
                         // Only a one-pixel pen with dashes goes on from here. For the others the
                         // ring between the two boxes is the outline, and without a pen it is
                         // empty.
                         if (pen.null || pen.geometric || pen.dashes.empty()) {
                             PaintShape(context, pen, brush, box, [](const RECT& rect, const RECT&) { return Region(rect); });
                             return;
                         }
                         // A styled one-pixel outline runs round the box with its pattern.
                         RECT outer;
                         RECT inner;
                         PenBoxes(pen, box, outer, inner);
                         if (brush) {
                             PaintRegion(context, Region(inner), *brush, context.state.rop2);
                         }
                         Stroke stroke(context, pen);
                         // The box leaves out its right and bottom, so the outline runs through
                         // right - 1 and bottom - 1.
                         stroke.Figure({{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                                        {box.left, box.bottom - 1}},
                                       true);
                     });
}

BOOL RasterDevice::RoundRect(DeviceContext& context, const RECT& box, SIZE corner)
{
    const int ellipseWidth = corner.cx;
    const int ellipseHeight = corner.cy;
    return DrawShape(context, box,
                     [&](DeviceContext& context, const RECT& box, const PenShape& pen, const BrushPaint* brush) {
                         // The width before the pen is allowed for, against which each outline is
                         // measured below.
                         const int shrink = box.right - box.left;
                         PaintShape(context, pen, brush, box, [&](const RECT& rect, const RECT& rows) {
                             if (IsRectEmpty(&rect)) {
                                 return Region();
                             }
                             // Inner outlines keep the corners' centres: their ellipses shrink with the box.
                             const int less = shrink - (rect.right - rect.left);
                             // For a box 20 wide with corners of 8 and a geometric pen of 4
                             // astride the edge, outer is 23 wide and gets corners of 11, inner is
                             // 15 wide and gets 3. Region::RoundRect takes magnitudes, so without
                             // the lower bound of 0 a corner shrunk below nothing would come out
                             // round again.
                             return Region::RoundRect(RECT{rect.left, rect.top, rect.right + 1, rect.bottom + 1},
                                                      std::max(ellipseWidth - less, 0), std::max(ellipseHeight - less, 0),
                                                      rows);
                         });
                     });
}

// Paints the ellipse's ring and fill only where they lie in the sector running counter-clockwise
// from start to end. Pie and chord then get their straight sides as open strokes, since the curve
// is already there. An arc passes no brush, so its inside stays as it was.
BOOL RasterDevice::Arc(DeviceContext& context, ArcShape kind, const RECT& box, POINT start, POINT end)
{
    return DrawShape(context, box, [&](DeviceContext& context, const RECT& device, const PenShape& pen, const BrushPaint* brush) {
        const Radial first = RadialOf(device, context.ToDevice(start));
        const Radial last = RadialOf(device, context.ToDevice(end));
        const Region within = Sector(device, first, last, kind == ArcShape::Chord, context.ClipRegion().Bounds());
        PaintShape(context, pen, kind == ArcShape::Arc ? nullptr : brush, device, EllipseArea, &within);
        Stroke stroke(context, pen);
        if (kind == ArcShape::Pie) {
            const POINT centre{(device.left + device.right - 1) / 2, (device.top + device.bottom - 1) / 2};
            stroke.Figure({first.point, centre, last.point}, false);
        } else if (kind == ArcShape::Chord) {
            stroke.Figure({first.point, last.point}, false);
        }
        stroke.Finish();
    });
}

// Converts the points to device coordinates and fills the polygons together, so that polyFillMode
// decides what happens where they overlap. The outlines come after the fill so that the pen lies
// on top. Without a brush only the outlines are drawn.
BOOL detail::RasterPolygons(DeviceContext& context, const POINT* points, const int* counts, int polygons)
{
    if (!context.Target()) {
        return FALSE;
    }
    std::vector<POINT> device;
    int total = 0;
    for (int k = 0; k < polygons; ++k) {
        total += counts[k];
    }
    for (int k = 0; k < total; ++k) {
        device.push_back(context.ToDevice(points[k]));
    }
    const PenShape pen = PenShapeOf(context);
    DrawScope scope(context, PenReach(PointsBounds(device), pen), true, context.state.rop2 != R2_COPYPEN);
    if (const auto brush = BrushPaint::Of(context, context.state.brush)) {
        PaintRegion(context, Region::Polygons(device.data(), counts, polygons, context.state.polyFillMode), *brush,
                    context.state.rop2);
    }
    Stroke stroke(context, pen);
    std::size_t start = 0;
    for (int k = 0; k < polygons; ++k) {
        // Each polygon's points are cut out of the shared array at start, which then moves on by
        // that polygon's count.
        stroke.Figure(std::vector<POINT>(device.begin() + static_cast<std::ptrdiff_t>(start),
                                         device.begin() + static_cast<std::ptrdiff_t>(start) + counts[k]),
                      true);
        start += static_cast<std::size_t>(counts[k]);
    }
    stroke.Finish();
    return TRUE;
}

}  // namespace win
