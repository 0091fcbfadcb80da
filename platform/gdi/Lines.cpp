/*
 * Draws lines and polylines with the pen of a device context. The API functions check their
 * arguments and pass the call to the context's drawing device; the raster device turns logical
 * points into device points and feeds them to a Stroke through StrokeFigures. A cosmetic pen
 * writes its pixels at once, segment by segment, while a geometric pen gathers its shape in a
 * region that Finish paints in one go, so Finish has to follow the last figure. The current
 * position is kept in logical units; LineTo and PolylineTo start from it and move it.
 */
#include "platform/gdi/Lines.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Lines.h"
#include "platform/gdi/detail/Pen.h"
#include "platform/gdi/detail/RasterDevice.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdi/detail/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win {

using namespace detail;

namespace {

struct PointF {
    double x;
    double y;
};

PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
PointF operator*(PointF a, double k) { return {a.x * k, a.y * k}; }
double Dot(PointF a, PointF b) { return a.x * b.x + a.y * b.y; }

// The pixels whose centres lie inside a polygon (non-zero winding), a centre on a left or top edge
// inside, as far as they lie within limits: a pen as wide as the coordinates allow then costs no more
// than the pixels it can reach. A polygon with a point that is no finite number (the miter of a pen of
// no width) covers nothing.
Region FillPolygon(const std::vector<PointF>& polygon, const RECT& limits)
{
    const bool finite = std::all_of(polygon.begin(), polygon.end(),
                                    [](const PointF& point) { return std::isfinite(point.x) && std::isfinite(point.y); });
    if (polygon.size() < 3 || !finite) {
        return Region();
    }
    double top = polygon[0].y;
    double bottom = polygon[0].y;
    for (const PointF& point : polygon) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // Clamps while the value is still a double, because casting one outside the range of int is
    // undefined. The limits must not be reversed.
    const auto within = [](double value, LONG low, LONG high) {
        return static_cast<int>(std::clamp(value, double(low), double(high)));
    };
    // A polygon wholly above the limits gets the rows top to top - 1, one wholly below gets bottom
    // to bottom - 1, so the loop runs for neither.
    const int firstRow = within(std::floor(top), limits.top, limits.bottom);
    const int lastRow = within(std::ceil(bottom), limits.top - 1, limits.bottom - 1);
    std::vector<RECT> rows;
    std::vector<std::pair<double, int>> crossings;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const PointF a = polygon[k];
            const PointF b = polygon[(k + 1) % polygon.size()];
            // An edge counts from its upper end up to but not including its lower end, so a corner
            // between two edges that both go down is counted once and the winding stays right. A
            // level edge has no single crossing and would divide by zero below.
            if (a.y == b.y || centre < std::min(a.y, b.y) || centre >= std::max(a.y, b.y)) {
                continue;
            }
            const double x = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
            crossings.emplace_back(x, b.y > a.y ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        // The crossings run from left to right. The stretch between two neighbours is inside while
        // the sum of the edge directions so far is not 0.
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0) {
                continue;
            }
            // ceil(x - 0.5) is the first pixel whose centre is at or right of x. Crossings at 2.5
            // and 5.5 give 2 and 5, so pixels 2, 3 and 4 are filled and the one centred on the
            // right edge is left out.
            const int left = within(std::ceil(crossings[k].first - 0.5), limits.left, limits.right);
            const int right = within(std::ceil(crossings[k + 1].first - 0.5), limits.left, limits.right);
            if (left < right) {
                rows.push_back(RECT{left, y, right, y + 1});
            }
        }
    }
    return Region(rows);
}

// The circle is a polygon of 32 sides with its corners on the radius, so the middle of a side
// falls short by less than half a percent: about 0.48 pixels at a radius of 100.
Region Disc(PointF centre, double radius, const RECT& limits)
{
    constexpr int Sides = 32;
    std::vector<PointF> polygon;
    for (int k = 0; k < Sides; ++k) {
        const double angle = 2 * M_PI * k / Sides;
        polygon.push_back(PointF{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return FillPolygon(polygon, limits);
}

}  // namespace

// Starts the pattern at its first length. The dash state then runs on through the cosmetic
// segments of this Stroke, across corners and from one figure to the next.
Stroke::Stroke(DeviceContext& context, const PenShape& pen)
    : context_(context), pen_(pen), clip_(context.ClipRegion())
{
    if (!pen.dashes.empty()) {
        dashLeft_ = pen.dashes[0];
    }
}

void Stroke::Figure(const std::vector<POINT>& points, bool closed)
{
    if (pen_.null || points.empty()) {
        return;
    }
    if (pen_.geometric) {
        GeometricFigure(points, closed);
        return;
    }
    // Each segment leaves out its end point, which the next one draws as its start. A corner is
    // thus mixed once, which matters for modes such as XOR, and the last point of an open figure
    // stays undrawn.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        CosmeticSegment(points[k], points[k + 1]);
    }
    if (closed && points.size() > 1) {
        CosmeticSegment(points.back(), points.front());
    }
}

namespace {

// The offset along one axis of a line's pixel at each step: floor((2 * step * delta + steps) /
// (2 * steps)), halves rounding up, kept as quotient and remainder so that a step adds instead of
// dividing.
class Along {
public:
    // steps must be above 0, as it is the divisor. With delta 3 and steps 5 the denominator is 10,
    // the remainder starts at 5 and grows by 6, and the offsets come out as 0, 1, 1, 2, 2.
    Along(std::int64_t delta, std::int64_t steps, std::int64_t first) : denominator_(2 * steps)
    {
        Divide(2 * first * delta + steps, quotient_, remainder_);
        Divide(2 * delta, quotientStep_, remainderStep_);
    }

    std::int64_t Value() const { return quotient_; }
    void Next()
    {
        quotient_ += quotientStep_;
        remainder_ += remainderStep_;
        // Both remainders are below the denominator, so their sum carries at most once.
        if (remainder_ >= denominator_) {
            remainder_ -= denominator_;
            ++quotient_;
        }
    }

private:
    // Rounds towards minus infinity, so the remainder is never negative.
    void Divide(std::int64_t numerator, std::int64_t& quotient, std::int64_t& remainder) const
    {
        // Division in C++ rounds towards zero, so negative numerators are handled apart: -7 over
        // 10 gives quotient -1 and remainder 3.
        quotient = numerator >= 0 ? numerator / denominator_ : -((-numerator + denominator_ - 1) / denominator_);
        remainder = numerator - quotient * denominator_;
    }

    std::int64_t denominator_;
    std::int64_t quotient_ = 0;
    std::int64_t remainder_ = 0;
    std::int64_t quotientStep_ = 0;
    std::int64_t remainderStep_ = 0;
};

}  // namespace

// Draws one pixel per step along the longer axis and takes the offset on the other from Along.
// However much of the segment is clipped, the dash pattern moves on by exactly steps in total:
// first by skipping, then by drawing, then by skipping the rest.
void Stroke::CosmeticSegment(POINT from, POINT to)
{
    Surface* surface = context_.Target();
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    const std::uint32_t pen = PixelFromColor(pen_.colour);
    const std::uint32_t background = PixelFromColor(context_.state.backgroundColor);
    const bool opaque = context_.state.backgroundMode == OPAQUE;
    const POINT shift = context_.surfaceOrigin;
    // Along the major axis each step moves one pixel, so a line only needs the steps that fall within
    // the clip's bounds there: a line running far outside costs nothing, and a styled one moves its
    // pattern on over the steps it leaves out.
    std::int64_t first = 0;
    std::int64_t last = steps;
    if (steps > 0) {
        const RECT bounds = clip_.Bounds();
        const bool across = std::llabs(dx) == steps;
        const std::int64_t start = across ? from.x : from.y;
        const std::int64_t low = across ? bounds.left : bounds.top;
        const std::int64_t high = across ? bounds.right : bounds.bottom;  // excluded
        const std::int64_t delta = across ? dx : dy;
        // With bounds 10 to 20, a line running right from 5 draws steps 5 to 14, which are pixels
        // 10 to 19. A line running left from 25 draws steps 6 to 15, which are pixels 19 down to
        // 10.
        if (delta > 0) {
            first = std::max<std::int64_t>(0, low - start);
            last = std::min<std::int64_t>(steps, high - start);
        } else {
            first = std::max<std::int64_t>(0, start - (high - 1));
            last = std::min<std::int64_t>(steps, start - low + 1);
        }
    }
    // A line that misses the bounds can give a first beyond its end or a last before first.
    // Forcing 0 <= first <= last <= steps makes the range empty and keeps the skipped counts from
    // going negative.
    first = std::min(first, steps);
    last = std::max(last, first);
    SkipDashes(first);
    // Also taken by a segment of no length, which would otherwise make Along divide by zero.
    if (first == last) {
        SkipDashes(steps - last);
        return;
    }
    Along alongX(dx, steps, first);
    Along alongY(dy, steps, first);
    for (std::int64_t step = first; step < last; ++step, alongX.Next(), alongY.Next()) {
        const POINT point{from.x + static_cast<LONG>(alongX.Value()), from.y + static_cast<LONG>(alongY.Value())};
        bool on = true;
        if (!pen_.dashes.empty()) {
            // Even positions in the pattern are dashes and odd ones gaps. The count is lowered
            // after the state is read, so a length of 0 still takes one step.
            on = dashIndex_ % 2 == 0;
            if (--dashLeft_ <= 0) {
                dashIndex_ = (dashIndex_ + 1) % static_cast<int>(pen_.dashes.size());
                dashLeft_ = pen_.dashes[static_cast<std::size_t>(dashIndex_)];
            }
        }
        // Gaps are painted in the background colour in OPAQUE mode and left alone otherwise. The
        // clip is tested for each pixel because the range above only respects its bounds along one
        // axis.
        if ((!on && !opaque) || !clip_.Contains(point)) {
            continue;
        }
        // The point is in device coordinates, as the clip is; surfaceOrigin moves it to the
        // surface's own.
        std::uint32_t& pixel = surface->Row(point.y + shift.y)[point.x + shift.x];
        pixel = MixRop2(context_.state.rop2, on ? pen : background, pixel);
    }
    SkipDashes(steps - last);
}

// Leaves the dash state where drawing count steps would have left it. With lengths 3 and 1 the
// period is 4, so skipping 10 from the start comes down to 2 and leaves 1 step of the first dash.
void Stroke::SkipDashes(std::int64_t count)
{
    if (pen_.dashes.empty()) {
        return;
    }
    // Each length takes at least one step, and an odd count of lengths repeats after two rounds.
    std::int64_t period = 0;
    for (const int length : pen_.dashes) {
        period += std::max(length, 1);
    }
    if (pen_.dashes.size() % 2 != 0) {
        period *= 2;
    }
    count %= period;
    while (count > 0) {
        // At least one step even when the current length is 0, to match how CosmeticSegment
        // counts.
        const std::int64_t step = std::max<std::int64_t>(1, std::min<std::int64_t>(dashLeft_, count));
        dashLeft_ -= static_cast<int>(step);
        count -= step;
        if (dashLeft_ <= 0) {
            dashIndex_ = (dashIndex_ + 1) % static_cast<int>(pen_.dashes.size());
            dashLeft_ = pen_.dashes[static_cast<std::size_t>(dashIndex_)];
        }
    }
}

namespace {

// One piece of a geometric pen's stroke with the pen's ends (a piece of no length is a dot with round or
// square ends).
void GeometricPiece(const PenShape& pen, Region& covered, PointF a, PointF b, const RECT& limits)
{
    const double half = pen.width / 2.0;
    const PointF d = b - a;
    const double length = std::hypot(d.x, d.y);
    if (pen.endCap == PS_ENDCAP_ROUND) {
        covered.Unite(Disc(a, half, limits));
        covered.Unite(Disc(b, half, limits));
    }
    // Must come before the divisions by length. A flat-ended piece of no length covers nothing.
    if (length == 0) {
        if (pen.endCap == PS_ENDCAP_SQUARE) {
            covered.Unite(FillPolygon({a + PointF{-half, -half}, a + PointF{half, -half}, a + PointF{half, half},
                                        a + PointF{-half, half}},
                                       limits));
        }
        return;
    }
    // n points across the piece and u along it, both half the width long. For a piece from (0, 0)
    // to (10, 0) with width 4, n is (0, 2) and u is (2, 0): the body spans y from -2 to 2, and
    // square ends stretch x to -2 and 12.
    const PointF n{-d.y / length * half, d.x / length * half};
    const PointF u{n.y, -n.x};
    const bool square = pen.endCap == PS_ENDCAP_SQUARE;
    const PointF start = square ? a - u : a;
    const PointF end = square ? b + u : b;
    covered.Unite(FillPolygon({start + n, end + n, end - n, start - n}, limits));
}

// A geometric pen's dashes: the on pieces of its pattern along the path.
void DashedGeometricPath(const PenShape& pen, Region& covered, const std::vector<PointF>& path,
                         const RECT& limits)
{
    double total = 0;
    for (const int length : pen.dashes) {
        total += length;
    }
    // A pattern of no length has nothing but dashes of no length: the pen draws the path whole.
    if (total <= 0) {
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            GeometricPiece(pen, covered, path[k], path[k + 1], limits);
        }
        return;
    }
    // An odd count of lengths swaps on and off every round, so the pattern repeats after two.
    const double period = pen.dashes.size() % 2 == 0 ? total : 2 * total;
    // Half the width and a pixel more, because a dash covers ground beside its centre line.
    const double reach = pen.width / 2.0 + 1;
    std::size_t index = 0;
    double left = pen.dashes[0];
    // Moves the pattern on by a distance, whole periods at once.
    const auto advance = [&](double distance) {
        distance = std::fmod(distance, period);
        while (distance > 0) {
            const double step = std::min(left, distance);
            left -= step;
            distance -= step;
            if (left <= 0) {
                index = (index + 1) % pen.dashes.size();
                left = pen.dashes[index];
            }
        }
    };
    // The pattern carries on from one segment to the next. A dash that runs round a corner becomes
    // two pieces, each with the pen's ends and without a join. Neighbouring points have to differ,
    // as the direction is divided by the length; GeometricFigure has dropped repeated ones.
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const PointF a = path[k];
        const PointF d = path[k + 1] - a;
        const double length = std::hypot(d.x, d.y);
        const PointF unit{d.x / length, d.y / length};
        // Only the part of the segment near the clip's bounds can show: the rest moves the pattern on.
        double from = 0;
        double to = length;
        const double low[2] = {limits.left - reach, limits.top - reach};
        const double high[2] = {limits.right + reach, limits.bottom + reach};
        const double origin[2] = {a.x, a.y};
        const double direction[2] = {unit.x, unit.y};
        // Narrows the stretch from..to, in pixels along the segment, to what lies within the
        // widened bounds on both axes. With bounds 100 to 200 and a reach of 3, a level segment
        // from x = 0 to 1000 keeps 97 to 203.
        for (int axis = 0; axis < 2; ++axis) {
            if (direction[axis] == 0) {
                if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                    // The segment runs beside the bounds on this axis; since from is never below
                    // 0, an end of -1 leaves the stretch empty.
                    to = -1;
                }
                continue;
            }
            double t1 = (low[axis] - origin[axis]) / direction[axis];
            double t2 = (high[axis] - origin[axis]) / direction[axis];
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            from = std::max(from, t1);
            to = std::min(to, t2);
        }
        if (to < from) {
            advance(length);
            continue;
        }
        advance(from);
        double position = from;
        while (position < to) {
            const bool on = index % 2 == 0;
            // A dash of length 0 gives a step of 0 and so a dot, if the pen's ends have any
            // extent; the index still moves on, so the loop ends.
            const double step = std::min(left, to - position);
            if (on) {
                GeometricPiece(pen, covered, a + unit * position, a + unit * (position + step), limits);
            }
            position += step;
            left -= step;
            // The stretch ended within this length. What is left of it serves the next segment,
            // and leaving here also ends the loop if rounding keeps position just short of to.
            if (left > 0) {
                break;
            }
            index = (index + 1) % pen.dashes.size();
            left = pen.dashes[index];
        }
        advance(length - position);
    }
}

}  // namespace

// Adds the figure's outline to covered_ without painting: a rectangle for each segment, then ends
// or joins. Work is limited to the clip's bounds at the time of the call.
void Stroke::GeometricFigure(const std::vector<POINT>& points, bool closed)
{
    const RECT limits = clip_.Bounds();
    const double half = pen_.width / 2.0;
    std::vector<PointF> path;
    for (const POINT& point : points) {
        // The stroke runs through pixel centres, hence the 0.5. Repeated points are dropped,
        // because a segment of no length has no direction.
        const PointF centre{point.x + 0.5, point.y + 0.5};
        if (path.empty() || path.back().x != centre.x || path.back().y != centre.y) {
            path.push_back(centre);
        }
    }
    // A figure that already ends where it starts is closed by its last segment.
    if (closed && path.size() > 2 && (path.back().x != path.front().x || path.back().y != path.front().y)) {
        path.push_back(path.front());
    }
    // All points fell together: round ends leave a disc, other ends nothing.
    if (path.size() == 1) {
        if (pen_.endCap == PS_ENDCAP_ROUND) {
            covered_.Unite(Disc(path[0], half, limits));
        }
        return;
    }
    if (!pen_.dashes.empty()) {
        DashedGeometricPath(pen_, covered_, path, limits);
        return;
    }
    const auto normal = [half](PointF a, PointF b) {
        const PointF d = b - a;
        const double length = std::hypot(d.x, d.y);
        return PointF{-d.y / length * half, d.x / length * half};
    };
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const PointF a = path[k];
        const PointF b = path[k + 1];
        const PointF n = normal(a, b);
        const PointF u{n.y, -n.x};  // along the segment, half the width long
        const bool firstEnd = k == 0 && !closed;
        const bool lastEnd = k + 2 == path.size() && !closed;
        const PointF start = firstEnd && pen_.endCap == PS_ENDCAP_SQUARE ? a - u : a;
        const PointF end = lastEnd && pen_.endCap == PS_ENDCAP_SQUARE ? b + u : b;
        covered_.Unite(FillPolygon({start + n, end + n, end - n, start - n}, limits));
        if ((firstEnd || lastEnd) && pen_.endCap == PS_ENDCAP_ROUND) {
            if (firstEnd) {
                covered_.Unite(Disc(a, half, limits));
            }
            if (lastEnd) {
                covered_.Unite(Disc(b, half, limits));
            }
        }
        // The join with the next segment (closed figures join their last point to their first).
        const bool hasNext = k + 2 < path.size() || closed;
        if (!hasNext) {
            continue;
        }
        // A closed path repeats its first point at the end, so the segment after the last leads to
        // path[1]. For a triangle A, B, C the path is A, B, C, A, and the join at the final A
        // looks ahead to B.
        const PointF next = k + 2 < path.size() ? path[k + 2] : path[1];
        const PointF m = normal(b, next);
        if (pen_.join == PS_JOIN_ROUND) {
            covered_.Unite(Disc(b, half, limits));
            continue;
        }
        // Both sides get a wedge, so the outer gap is filled whichever way the path turns.
        for (const double side : {1.0, -1.0}) {
            const PointF n1 = n * side;
            const PointF n2 = m * side;
            const PointF bisector = n1 + n2;
            // The miter reaches half / cos(a / 2) from the point, a the angle between the normals, and
            // is cut to a bevel beyond ten times that (the default miter limit).
            constexpr double MiterLimit = 10;
            // The bisector is 2 * half * cos(a / 2) long, so the limit of ten is reached when it
            // shrinks to a tenth of the full width. Sharper turns, up to a path that doubles back,
            // take the bevel.
            if (pen_.join == PS_JOIN_MITER && std::hypot(bisector.x, bisector.y) >= 2 * half / MiterLimit) {
                // Scales the bisector to the point where the two outer edges meet. For a right
                // angle with half 2, the normals (0, 2) and (2, 0) add up to (2, 2), their dot
                // product is 4 and the scale 1, so the corner lies at (2, 2) from b.
                const double scale = half * half / Dot(bisector, n1);
                covered_.Unite(FillPolygon({b, b + n1, b + bisector * scale, b + n2}, limits));
            } else {
                covered_.Unite(FillPolygon({b, b + n1, b + n2}, limits));
            }
        }
    }
}

// Painting the union once keeps overlapping pieces, ends and joins from being mixed twice, which
// would show in modes such as XOR. The region is emptied afterwards, so a second call paints
// nothing.
void Stroke::Finish()
{
    if (covered_.IsEmpty()) {
        return;
    }
    PaintRegion(context_, covered_, BrushPaint(PixelFromColor(pen_.colour)), context_.state.rop2);
    covered_ = Region();
}

namespace {

// Strokes figures of logical points on a raster context; the points span every figure.
template <class Figures>
BOOL StrokeFigures(DeviceContext& context, const std::vector<POINT>& points, Figures figures)
{
    // figures is not called without a surface, so the current position that callers move inside it
    // stays as it was.
    if (!context.Target()) {
        return FALSE;
    }
    const PenShape pen = PenShapeOf(context);
    // Opened before the Stroke, which takes the clip region from the context, and closed after it,
    // so that Finish still paints within the scope.
    DrawScope scope(context, PenReach(PointsBounds(points), pen), true, context.state.rop2 != R2_COPYPEN);
    Stroke stroke(context, pen);
    figures(stroke);
    stroke.Finish();
    return TRUE;
}

std::vector<POINT> ToDevice(const DeviceContext& context, const POINT* points, std::size_t count)
{
    std::vector<POINT> device;
    device.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        device.push_back(context.ToDevice(points[k]));
    }
    return device;
}

}  // namespace

// Stores logical coordinates without converting them; a change of mapping before the next LineTo
// therefore moves the point that line starts from. previous may be null.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    auto lock = LockGdi();
    DeviceContext* context = FindDC(dc);
    if (!context) {
        return FALSE;
    }
    if (previous) {
        *previous = context->state.currentPosition;
    }
    context->state.currentPosition = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position)
{
    auto lock = LockGdi();
    const DeviceContext* context = FindDC(dc);
    if (!context || !position) {
        return FALSE;
    }
    *position = context->state.currentPosition;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) { return context.Drawing().LineTo(context, x, y); });
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    // Testing the int count here also keeps a negative one from turning into a huge size below.
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().Poly(context, PolyShape::Polyline, points, static_cast<std::size_t>(count));
    });
}

BOOL PolylineTo(HDC dc, const POINT* points, DWORD count)
{
    // One point is enough, because the current position supplies the start.
    if (!points || count < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().Poly(context, PolyShape::PolylineTo, points, count);
    });
}

BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines)
{
    // The array of counts is read only once both pointers and the number of polylines have passed.
    // A single polyline of fewer than two points refuses the whole call before anything is drawn.
    if (!points || !counts || polylines == 0 ||
        std::any_of(counts, counts + polylines, [](DWORD count) { return count < 2; })) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        return context.Drawing().PolyPoly(context, PolyPolyShape::PolyPolyline, points, counts, polylines);
    });
}

// The raster device's lines.

BOOL RasterDevice::LineTo(DeviceContext& context, int x, int y)
{
    // Both ends are converted before the current position changes. With a cosmetic pen the end
    // pixel stays undrawn, and a following LineTo begins with it.
    const std::vector<POINT> ends{context.ToDevice(context.state.currentPosition), context.ToDevice(POINT{x, y})};
    return StrokeFigures(context, ends, [&](Stroke& stroke) {
        stroke.Figure(ends, false);
        context.state.currentPosition = POINT{x, y};
    });
}

BOOL RasterDevice::Poly(DeviceContext& context, PolyShape shape, const POINT* points, std::size_t count)
{
    if (shape == PolyShape::Polygon) {
        const int counts[] = {static_cast<int>(count)};
        return RasterPolygons(context, points, counts, 1);
    }
    std::vector<POINT> figure;
    // The current position becomes the first point of the figure, so even one given point makes a
    // segment.
    if (shape == PolyShape::PolylineTo) {
        figure.push_back(context.ToDevice(context.state.currentPosition));
    }
    const std::vector<POINT> rest = ToDevice(context, points, count);
    figure.insert(figure.end(), rest.begin(), rest.end());
    return StrokeFigures(context, figure, [&](Stroke& stroke) {
        stroke.Figure(figure, false);
        if (shape == PolyShape::PolylineTo) {
            // Takes the logical point, not the converted one in figure; count must be at least 1,
            // as PolylineTo ensures.
            context.state.currentPosition = points[count - 1];
        }
    });
}

BOOL RasterDevice::PolyPoly(DeviceContext& context, PolyPolyShape shape, const POINT* points, const DWORD* counts,
                            std::size_t figures)
{
    if (shape == PolyPolyShape::PolyPolygon) {
        const std::vector<int> sizes(counts, counts + figures);
        return RasterPolygons(context, points, sizes.data(), static_cast<int>(figures));
    }
    // The figures lie one after another in points, so the sum of the counts is the number of
    // points, and all are converted once to find the area the drawing can reach.
    std::size_t total = 0;
    for (std::size_t k = 0; k < figures; ++k) {
        total += counts[k];
    }
    return StrokeFigures(context, ToDevice(context, points, total), [&](Stroke& stroke) {
        // start marks where the next figure begins: counts of 3 and 2 give figures at 0 and 3. All
        // share one Stroke, so a geometric pen paints them together and crossings between figures
        // are mixed once.
        std::size_t start = 0;
        for (std::size_t k = 0; k < figures; ++k) {
            stroke.Figure(ToDevice(context, points + start, counts[k]), false);
            start += counts[k];
        }
    });
}

}  // namespace win
