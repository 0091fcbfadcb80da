/*
 * Builds regions from rectangles, ellipses, round rectangles and polygons, combines them, and
 * serves them to callers as handles. The create functions check their input and work out the shape
 * without the GDI lock, which is taken only to enter the result in the object table. Curved shapes
 * and polygons are found row by row, the rows joined into bands and the bands handed to pixman,
 * which does the set arithmetic. The functions that take an existing handle hold the lock from the
 * lookup until they have finished with the object.
 */
#include "platform/gdi/Region.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Region.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace win {

using namespace detail;

namespace {

// Coordinates beyond this are refused, as the documented API refuses them; it keeps the products of
// the scan conversion inside 128 bits.
constexpr LONG CoordinateLimit = 1 << 27;

struct Span {
    LONG left;
    LONG right;
    friend bool operator==(const Span&, const Span&) = default;
};

// Rows of spans collected top down and merged into bands: consecutive rows with the same spans make
// one band. A row is copied into a buffer kept from row to row: a shape of many rows allocates for its
// bands only.
class BandBuilder {
public:
    // Rows must come in rising order of y. With the span 2..7 given for rows 3 and 4, the first
    // call opens a band with bottom 4 and the second moves the bottom to 5, so one rectangle (2,
    // 3, 7, 5) comes out. A row without spans closes the open band and leaves a gap.
    void AddRow(LONG y, const Span* spans, std::size_t count)
    {
        // The test on y keeps a band from reaching across rows that were skipped.
        if (!current_.empty() && y == bandBottom_ && std::equal(spans, spans + count, current_.begin(), current_.end())) {
            ++bandBottom_;
            return;
        }
        Flush();
        current_.assign(spans, spans + count);
        bandTop_ = y;
        bandBottom_ = y + 1;
    }
    void AddRow(LONG y, const std::vector<Span>& spans) { AddRow(y, spans.data(), spans.size()); }

    // Closes the last band, which no later row would flush, and moves the rectangles out, so a
    // builder serves for one shape.
    std::vector<RECT> Finish()
    {
        Flush();
        return std::move(rects_);
    }

private:
    void Flush()
    {
        for (const Span& span : current_) {
            rects_.push_back(RECT{span.left, bandTop_, span.right, bandBottom_});
        }
        current_.clear();
    }

    // The spans of the open band. Empty means that no band is open, and the two bounds below then
    // count for nothing.
    std::vector<Span> current_;
    LONG bandTop_ = 0;
    LONG bandBottom_ = 0;
    std::vector<RECT> rects_;
};

RECT Normalized(LONG left, LONG top, LONG right, LONG bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

bool InLimits(LONG value)
{
    return value >= -CoordinateLimit && value <= CoordinateLimit;
}

bool InLimits(const RECT& rect)
{
    return InLimits(rect.left) && InLimits(rect.top) && InLimits(rect.right) && InLimits(rect.bottom);
}

// Division in C++ cuts towards zero, which would round negative coordinates the wrong way. For -7
// / 2 the quotient is -3 with a remainder, and as the signs differ it becomes -4.
std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

// Rounds up by rounding the negated value down: 7 / 2 goes through -7 / 2 = -4 and comes back as
// 4.
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t denominator)
{
    return -FloorDiv(-numerator, denominator);
}

// The largest m >= 0 with m * m * scale <= limit (limit >= 0, scale > 0), from a guess within a few
// units of it: the guess costs a square root in doubles, the exact answer a step or two of whole numbers.
// Whole is wide enough for (m + 1) * (m + 1) * scale.
template <class Whole>
std::int64_t LargestRoot(Whole limit, Whole scale, double guess)
{
    // For limit 50, scale 2 and guess 4.9, m starts at 4; 5 * 5 * 2 = 50 still fits, 6 * 6 * 2 =
    // 72 does not, so the answer is 5. The second loop serves a guess that came out too high.
    auto m = static_cast<std::int64_t>(std::max(guess, 0.0));
    while (static_cast<Whole>(m + 1) * (m + 1) * scale <= limit) {
        ++m;
    }
    while (m > 0 && static_cast<Whole>(m) * m * scale > limit) {
        --m;
    }
    return m;
}

// The round rectangle's rows bounded by firstRow..endRow - 1: a shape far taller than what it is drawn
// on costs the rows drawn, not its height.
std::vector<RECT> RoundRectRows(const RECT& box, LONG cornerWidth, LONG cornerHeight, LONG firstRow, LONG endRow)
{
    const RoundRectSpans shape(box, cornerWidth, cornerHeight);
    const LONG top = std::max(shape.Top(), firstRow);
    const LONG bottom = std::min(shape.Bottom(), endRow);
    if (top >= bottom) {
        return {};
    }
    // Without rounded corners the rows are all alike, so one rectangle does. Its right side is one
    // short of the box, as it is in Row.
    if (shape.Square()) {
        return {RECT{box.left, top, box.right - 1, bottom}};
    }
    BandBuilder bands;
    for (LONG y = top; y < bottom; ++y) {
        const RowSpan row = shape.Row(y);
        const Span span{row.left, row.right};
        // A row in which no pixel centre lies inside is passed with no spans, which ends the band.
        bands.AddRow(y, &span, row.left < row.right ? 1 : 0);
    }
    return bands.Finish();
}

// A side of a polygon turned to run downwards, with direction keeping which way it was drawn.
// Horizontal sides are never stored, so y1 - y0 is at least 1 and can be divided by.
struct Edge {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t x1;
    std::int64_t y1;  // y0 < y1
    int direction;  // +1 when the polygon runs downwards along it
};

// The first pixel whose centre lies at or right of the edge's crossing of row y: a centre on the
// crossing counts as right of it, so a left edge keeps it and a right edge leaves it out.
LONG CrossingPixel(const Edge& edge, LONG y)
{
    // With coordinates within CoordinateLimit the products below stay under 2^59 and fit 64 bits.
    const std::int64_t dy = edge.y1 - edge.y0;
    // crossing x = (2 * x0 * dy + (2y + 1 - 2 * y0) * (x1 - x0)) / (2 * dy)
    const std::int64_t numerator = 2 * edge.x0 * dy + (2 * std::int64_t{y} + 1 - 2 * edge.y0) * (edge.x1 - edge.x0);
    const std::int64_t denominator = 2 * dy;
    // Pixel x qualifies when x + 1/2 is at or right of the crossing, so the crossing less 1/2 is
    // rounded up. For the edge (0, 0) to (4, 4) at row 1 the crossing is 12 / 8 = 1.5 and the
    // result is 16 / 16 = 1, the pixel whose centre lies on it.
    return static_cast<LONG>(CeilDiv(2 * numerator - denominator, 2 * denominator));
}

// For each row from the topmost to the lowest vertex, the edges crossing it become pixel
// positions, sorted from left to right and walked with a running count. WINDING adds the
// directions and is inside while the sum is not zero; the other mode counts crossings and is
// inside while the count is odd. Each row tests each edge, so the cost grows with rows times
// edges.
std::vector<RECT> PolygonRows(const std::vector<Edge>& edges, int fillMode)
{
    BandBuilder bands;
    if (edges.empty()) {
        return {};
    }
    std::int64_t top = edges.front().y0;
    std::int64_t bottom = edges.front().y1;
    for (const Edge& edge : edges) {
        top = std::min(top, edge.y0);
        bottom = std::max(bottom, edge.y1);
    }
    std::vector<std::pair<LONG, int>> crossings;
    std::vector<Span> spans;
    for (auto y = static_cast<LONG>(top); y < bottom; ++y) {
        crossings.clear();
        spans.clear();
        for (const Edge& edge : edges) {
            // Half-open, so a vertex where one edge ends and the next begins counts once in its
            // row. Counted twice, it would flip the odd-even state back.
            if (edge.y0 <= y && y < edge.y1) {
                crossings.emplace_back(CrossingPixel(edge, y), edge.direction);
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        LONG start = 0;
        for (const auto& [x, direction] : crossings) {
            const bool wasInside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
            winding += fillMode == WINDING ? direction : 1;
            const bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
            if (!wasInside && inside) {
                start = x;
            } else if (wasInside && !inside && start < x) {
                // Spans that touch are joined, so that rows covering the same pixels compare equal
                // in AddRow: under ALTERNATE, crossings at 0, 5, 5 and 9 give one span 0..9 rather
                // than two.
                if (!spans.empty() && spans.back().right == start) {
                    spans.back().right = x;
                } else {
                    spans.push_back(Span{start, x});
                }
            }
        }
        bands.AddRow(y, spans);
    }
    return bands.Finish();
}

HRGN NewRegion(Region region)
{
    auto lock = LockGdi();
    return static_cast<HRGN>(AddObject(std::make_unique<RegionObject>(std::move(region))));
}

}  // namespace

// The round rectangle inscribed in the pixel box left..right - 2, top..bottom - 2 (the rule that makes
// these regions one pixel smaller than their rectangle), its corners quarter ellipses of the given
// size. Work is in doubled coordinates so that pixel centres (2x + 1) and the ellipse centres are whole.
RoundRectSpans::RoundRectSpans(const RECT& box, LONG cornerWidth, LONG cornerHeight) : box_(box)
{
    // For an ellipse in the box (0, 0, 11, 11), with corners of 11 x 11, width and height are 10,
    // both radii 10, and the four centre values all 10: the corner ellipses share the centre (5,
    // 5).
    const LONG width = box.right - box.left - 1;  // continuous extent between outermost pixel centres' box
    const LONG height = box.bottom - box.top - 1;
    if (width <= 0 || height <= 0) {
        box_.bottom = box_.top + 1;  // no rows
        return;
    }
    // Clamped so that opposite corners can meet but not overlap. A corner size of 0 or 1 gives a
    // zero radius.
    a_ = std::clamp<LONG>(cornerWidth, 1, width + 1) - 1;  // doubled corner radii
    b_ = std::clamp<LONG>(cornerHeight, 1, height + 1) - 1;
    leftCentre_ = 2 * std::int64_t{box.left} + a_;
    rightCentre_ = 2 * std::int64_t{box.right - 1} - a_;
    topCentre_ = 2 * std::int64_t{box.top} + b_;
    bottomCentre_ = 2 * std::int64_t{box.bottom - 1} - b_;
    // (m + 1)^2 * b^2 with m <= a stays below 2^63.
    narrow_ = (a_ + 1) * (b_ + 1) <= 3'000'000'000;
}

// The row must be one of the shape's own: further out dy could pass b_ and rest turn negative
// under the square root. Rows level with the straight sides have dy 0 and keep the full width. Row
// 0 of the ellipse in the box (0, 0, 11, 11) has dy 9, so rest is 19, reach 4 and the span 3..7,
// that is, pixels 3 to 6.
RowSpan RoundRectSpans::Row(LONG y) const
{
    LONG left = box_.left;
    LONG right = box_.right - 1;
    if (Square()) {
        return {left, right};
    }
    const std::int64_t centreY = 2 * std::int64_t{y} + 1;
    std::int64_t dy = 0;
    if (centreY < topCentre_) {
        dy = topCentre_ - centreY;
    } else if (centreY > bottomCentre_) {
        dy = centreY - bottomCentre_;
    }
    if (dy > 0) {
        // Pixel centres at horizontal distance d from the corner centre are inside while
        // d^2 * b^2 + dy^2 * a^2 <= a^2 * b^2.
        const std::int64_t rest = b_ * b_ - dy * dy;
        // The double only starts the search. LargestRoot settles the value in whole numbers, so
        // rounding in the square root cannot move an edge.
        const double guess = static_cast<double>(a_) * std::sqrt(static_cast<double>(rest)) / static_cast<double>(b_);
        // Shapes of screens and pages take 64-bit products, many times cheaper than 128-bit ones; an
        // ellipse is drawn a row at a time, and the main window's background is 125 of them.
        const std::int64_t reach = narrow_ ? LargestRoot<std::int64_t>(a_ * a_ * rest, b_ * b_, guess)
                                           : LargestRoot<__int128>(static_cast<__int128>(a_) * a_ * rest,
                                                                   static_cast<__int128>(b_) * b_, guess);
        // Solves 2x + 1 >= leftCentre_ - reach for the smallest whole x, and the mirrored
        // condition on the right for the largest; the bounds keep the span within the box.
        left = static_cast<LONG>(std::max<std::int64_t>(box_.left, CeilDiv(leftCentre_ - reach - 1, 2)));
        right = static_cast<LONG>(std::min<std::int64_t>(box_.right - 1, FloorDiv(rightCentre_ + reach - 1, 2) + 1));
    }
    return {left, right};
}

Region::Region()
{
    pixman_region32_init(&region_);
}

// A rectangle without area, or with its sides swapped, gives the empty region; sides are not put
// in order here.
Region::Region(const RECT& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        pixman_region32_init(&region_);
    } else {
        // By its corners: a width or height past the int range (a huge drawing call) cannot be given.
        const pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
        pixman_region32_init_with_extents(&region_, &box);
    }
}

// The rectangles may overlap and come in any order, since pixman sorts them into bands. Those
// without area are left out first.
Region::Region(const std::vector<RECT>& rects)
{
    pixman_region32_init(&region_);
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rects.size());
    for (const RECT& rect : rects) {
        if (rect.left < rect.right && rect.top < rect.bottom) {
            boxes.push_back(pixman_box32_t{rect.left, rect.top, rect.right, rect.bottom});
        }
    }
    if (!boxes.empty()) {
        // The empty region is given up before the structure is set up again. It was made first so
        // that a list with no usable rectangle still leaves a valid region.
        pixman_region32_fini(&region_);
        pixman_region32_init_rects(&region_, boxes.data(), static_cast<int>(boxes.size()));
    }
}

Region::Region(const Region& other)
{
    pixman_region32_init(&region_);
    pixman_region32_copy(&region_, &other.region_);
}

// Starts empty and swaps, so the source is left as a valid empty region that its destructor can
// release.
Region::Region(Region&& other) noexcept : Region()
{
    std::swap(region_, other.region_);
}

Region& Region::operator=(const Region& other)
{
    if (this != &other) {
        pixman_region32_copy(&region_, &other.region_);
    }
    return *this;
}

// Swaps, so the old pixels live on in the source until it is destroyed or given others. Moving a
// region to itself changes nothing.
Region& Region::operator=(Region&& other) noexcept
{
    std::swap(region_, other.region_);
    return *this;
}

Region::~Region()
{
    pixman_region32_fini(&region_);
}

// An ellipse is a round rectangle whose corners are as large as its box, so that no straight sides
// are left. Of rows only the top and bottom count.
Region Region::Ellipse(const RECT& bounds, const RECT& rows)
{
    return Region(RoundRectRows(bounds, bounds.right - bounds.left, bounds.bottom - bounds.top, rows.top, rows.bottom));
}

Region Region::RoundRect(const RECT& bounds, int ellipseWidth, int ellipseHeight, const RECT& rows)
{
    return Region(RoundRectRows(bounds, std::abs(ellipseWidth), std::abs(ellipseHeight), rows.top, rows.bottom));
}

// The polygons' points follow one another in one array, and counts tells where each ends. The last
// point of a polygon joins its first. Horizontal sides are dropped, as no row of pixel centres
// crosses them. The edges are filled as one set, so under ALTERNATE a polygon inside another cuts
// a hole.
Region Region::Polygons(const POINT* points, const int* counts, int polygons, int fillMode)
{
    std::vector<Edge> edges;
    const POINT* first = points;
    for (int polygon = 0; polygon < polygons; ++polygon) {
        const int count = counts[polygon];
        for (int index = 0; index < count; ++index) {
            const POINT& from = first[index];
            const POINT& to = first[(index + 1) % count];
            if (from.y < to.y) {
                edges.push_back(Edge{from.x, from.y, to.x, to.y, 1});
            } else if (from.y > to.y) {
                edges.push_back(Edge{to.x, to.y, from.x, from.y, -1});
            }
        }
        first += count;
    }
    return Region(PolygonRows(edges, fillMode));
}

// Judges by the number of rectangles: an L shape, which takes two, is already COMPLEXREGION.
int Region::Kind() const
{
    const int count = pixman_region32_n_rects(&region_);
    return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::IsEmpty() const
{
    return !pixman_region32_not_empty(&region_);
}

// The empty region answers a default RECT rather than the extents pixman keeps for it, which need
// not be zeros.
RECT Region::Bounds() const
{
    if (IsEmpty()) {
        return RECT{};
    }
    return RectOfBox(*pixman_region32_extents(&region_));
}

// pixman hands out a pointer into the region's own storage, which holds only until the region
// changes or is destroyed.
RegionRects Region::Rects() const
{
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region_, &count);
    return RegionRects(boxes, count);
}

bool Region::Contains(POINT point) const
{
    return pixman_region32_contains_point(&region_, point.x, point.y, nullptr);
}

// True when at least one pixel is shared: pixman's answers for partly and for wholly inside both
// count. An empty or swapped rectangle meets nothing.
bool Region::Intersects(const RECT& rect) const
{
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return false;
    }
    const pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
    return pixman_region32_contains_rectangle(&region_, &box) != PIXMAN_REGION_OUT;
}

void Region::Offset(int dx, int dy)
{
    pixman_region32_translate(&region_, dx, dy);
}

// pixman lets the result be one of the operands, so this method, Unite and Subtract work in place.
void Region::Intersect(const Region& other)
{
    pixman_region32_intersect(&region_, &region_, &other.region_);
}

void Region::Unite(const Region& other)
{
    pixman_region32_union(&region_, &region_, &other.region_);
}

void Region::Subtract(const Region& other)
{
    pixman_region32_subtract(&region_, &region_, &other.region_);
}

// Joins what only the other region has to what only this one has. The first part must be taken
// before this region is cut: afterwards, other less this would be the whole of other, and the
// result would be the union.
void Region::Xor(const Region& other)
{
    Region otherOnly(other);
    otherOnly.Subtract(*this);
    Subtract(other);
    Unite(otherOnly);
}

// Works on a copy, so either operand may be this region, and an unknown mode returns false with
// this region as it was. RGN_COPY keeps the copy of first and does not look at second.
bool Region::Combine(const Region& first, const Region& second, int mode)
{
    Region result(first);
    switch (mode) {
    case RGN_AND:
        result.Intersect(second);
        break;
    case RGN_OR:
        result.Unite(second);
        break;
    case RGN_XOR:
        result.Xor(second);
        break;
    case RGN_DIFF:
        result.Subtract(second);
        break;
    case RGN_COPY:
        break;
    default:
        return false;
    }
    *this = std::move(result);
    return true;
}

namespace detail {

// Compares the lists of rectangles, which is enough because pixman keeps a given set of pixels in
// one banded form, however it was built up.
bool operator==(const Region& first, const Region& second)
{
    return pixman_region32_equal(&first.region_, &second.region_);
}

}  // namespace detail

// The callers here take the GDI lock before the lookup, keep it while they use the pointer, and
// test for null.
RegionObject* detail::FindRegion(HRGN handle)
{
    return FindObjectOf<RegionObject>(handle, OBJ_REGION);
}

// Corners may come in either order. Equal sides are no failure: (5, 5, 5, 9) makes an empty
// region.
HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    const RECT rect = Normalized(left, top, right, bottom);
    if (!InLimits(rect)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return NewRegion(Region(rect));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const RECT rect = Normalized(left, top, right, bottom);
    if (!InLimits(rect)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return NewRegion(Region::Ellipse(rect));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const RECT rect = Normalized(left, top, right, bottom);
    // The corner sizes are checked before std::abs sees them, as the magnitude of the lowest int
    // does not fit an int.
    if (!InLimits(rect) || !InLimits(ellipseWidth) || !InLimits(ellipseHeight)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Region region = Region::RoundRect(rect, ellipseWidth, ellipseHeight);
    // The window system's region never keeps its corner pixels, even where the corner ellipse is too small
    // (2 x 2 up to 4 x 4) to leave a pixel centre outside; drawn round rectangles keep the figure alone.
    const LONG lastX = rect.right - 2;
    const LONG lastY = rect.bottom - 2;
    // With corners of 2 x 2 the doubled radius is 1 and row 0 keeps its full width, so the corner
    // has to be cut here. For (0, 0, 11, 11) the pixels (0, 0), (9, 0), (0, 9) and (9, 9) go. A
    // box one pixel wide or high is left alone, as its corners would coincide and it would lose
    // its ends.
    if (std::abs(ellipseWidth) >= 2 && std::abs(ellipseHeight) >= 2 && lastX > rect.left && lastY > rect.top) {
        for (const POINT corner : {POINT{rect.left, rect.top}, POINT{lastX, rect.top}, POINT{rect.left, lastY},
                                   POINT{lastX, lastY}}) {
            region.Subtract(Region(RECT{corner.x, corner.y, corner.x + 1, corner.y + 1}));
        }
    }
    return NewRegion(region);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

// Checks the counts before it reads a point, because their sum tells how many points there are. A
// count of zero is allowed, and no points at all give an empty region, even with points null.
HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode)
{
    if (!counts || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Held in 64 bits, since counts that each fit an int can add up to more than an int holds.
    std::int64_t total = 0;
    for (int polygon = 0; polygon < polygons; ++polygon) {
        if (counts[polygon] < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        total += counts[polygon];
    }
    if (total > 0 && !points) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // All points are checked before an edge is made, as CrossingPixel's arithmetic counts on the
    // limit.
    for (std::int64_t index = 0; index < total; ++index) {
        if (!InLimits(points[index].x) || !InLimits(points[index].y)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    return NewRegion(Region::Polygons(points, counts, polygons, fillMode));
}

HRGN ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data)
{
    const XFORM identity;
    if (xform && std::memcmp(xform, &identity, sizeof(XFORM)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The size is compared with the header first, so the header can be read and the subtraction
    // cannot wrap. Dividing the room that is left, rather than multiplying nCount, keeps a huge
    // count from overflowing: 40 bytes after the header hold two rectangles of 16 bytes.
    if (!data || size < sizeof(RGNDATAHEADER) || data->rdh.dwSize != sizeof(RGNDATAHEADER) ||
        data->rdh.iType != RDH_RECTANGLES ||
        (size - sizeof(RGNDATAHEADER)) / sizeof(RECT) < data->rdh.nCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<RECT> rects(data->rdh.nCount);
    std::memcpy(rects.data(), reinterpret_cast<const BYTE*>(data) + sizeof(RGNDATAHEADER), rects.size() * sizeof(RECT));
    // Swapped sides are put in order before the check; rectangles without area pass it and are
    // dropped by Region's constructor.
    for (RECT& rect : rects) {
        rect = Normalized(rect.left, rect.top, rect.right, rect.bottom);
        if (!InLimits(rect)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    return NewRegion(Region(rects));
}

DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data)
{
    auto lock = LockGdi();
    const RegionObject* object = FindRegion(region);
    if (!object) {
        return 0;
    }
    const std::vector<RECT> rects = object->region.Rects().List();
    const auto needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (!data) {
        return needed;
    }
    // Checked before the first write, so a buffer that is too small stays as it was.
    if (size < needed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    RGNDATAHEADER header;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = object->region.Bounds();
    data->rdh = header;
    std::memcpy(reinterpret_cast<BYTE*>(data) + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    return size;
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode)
{
    auto lock = LockGdi();
    RegionObject* target = FindRegion(destination);
    const RegionObject* a = FindRegion(first);
    // For RGN_COPY the second handle is not looked up and may be null; the first stands in for it
    // so that the test below serves each mode.
    const RegionObject* b = mode == RGN_COPY ? a : FindRegion(second);
    if (!target || !a || !b) {
        return ERROR;
    }
    // The target may be the same object as a or b, since Combine finishes its result before it
    // changes the target.
    if (!target->region.Combine(a->region, b->region, mode)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    return target->region.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    auto lock = LockGdi();
    RegionObject* object = FindRegion(region);
    if (!object) {
        return ERROR;
    }
    object->region.Offset(dx, dy);
    return object->region.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    auto lock = LockGdi();
    const RegionObject* object = FindRegion(region);
    return object && object->region.Contains(POINT{x, y});
}

// The rectangle's sides are put in order first, because Intersects takes swapped ones as empty.
BOOL RectInRegion(HRGN region, const RECT* rect)
{
    auto lock = LockGdi();
    const RegionObject* object = FindRegion(region);
    return object && rect && object->region.Intersects(Normalized(rect->left, rect->top, rect->right, rect->bottom));
}

// Two handles that name no region are not equal: both must be found.
BOOL EqualRgn(HRGN first, HRGN second)
{
    auto lock = LockGdi();
    const RegionObject* a = FindRegion(first);
    const RegionObject* b = FindRegion(second);
    return a && b && a->region == b->region;
}

// An empty region is a success, with a default RECT and NULLREGION. On ERROR the caller's
// rectangle is not written.
int GetRgnBox(HRGN region, RECT* rect)
{
    auto lock = LockGdi();
    const RegionObject* object = FindRegion(region);
    if (!object || !rect) {
        return ERROR;
    }
    *rect = object->region.Bounds();
    return object->region.Kind();
}

// Replaces the pixels inside the existing object, so the handle stays the same. On failure the old
// pixels stay.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    auto lock = LockGdi();
    RegionObject* object = FindRegion(region);
    const RECT rect = Normalized(left, top, right, bottom);
    if (!object || !InLimits(rect)) {
        return FALSE;
    }
    object->region = Region(rect);
    return TRUE;
}

}  // namespace win
