/*
 * Checks the region functions against answers worked out independently of them. For regions made
 * of rectangles, RegionOf builds the region under test from a list and InRects answers membership
 * from the same list, so the two can be compared pixel by pixel. Curved and polygon regions are
 * compared with floating-point references evaluated at pixel centres. Those references give a
 * three-way verdict, and ExpectMatchesReference skips the centres that lie on an edge, where
 * rounding could tip the answer. Region handles belong to the test that creates them and are
 * deleted at its end.
 */
#include "platform/gdi/Region.h"
#include "platform/gdi/GdiObjects.h"

#include "tests/platform/gdi/GdiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win;

class RegionTest : public wintest::GdiLibraryTest {};

// Builds the union of the rectangles by adding them one at a time to a region that starts empty.
// An empty list therefore gives a valid empty region, not a null handle. The caller owns the
// result and must delete it.
HRGN RegionOf(const std::vector<RECT>& rects)
{
    // CombineRgn writes into an existing region, so the destination has to be created first, even
    // though it holds no pixels yet.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& rect : rects) {
        HRGN part = CreateRectRgnIndirect(&rect);
        // The running union is both destination and first source. The part is not needed once it
        // has been merged, so it is deleted within the loop.
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    return region;
}

// Membership with the left and top edges included and the right and bottom ones excluded: for {0,
// 0, 10, 10} the point 9,9 is in and 10,9 is out. An empty list contains no point.
bool InRects(const std::vector<RECT>& rects, int x, int y)
{
    for (const RECT& rect : rects) {
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
            return true;
        }
    }
    return false;
}

// Two rectangle lists and the kind of region each operation must report for them. COPY has no
// field here, because its kind follows from the first list alone.
struct CombineCase {
    const char* name;
    std::vector<RECT> first;
    std::vector<RECT> second;
    // The trailing underscores are needed because and, or and xor are operator tokens in C++ and
    // cannot be used as names.
    int and_;
    int or_;
    int xor_;
    // The first list minus the second, so the order counts: with an empty second list the first
    // survives as SIMPLEREGION, with an empty first list nothing is left.
    int diff;
};

// The kind tells whether the pixels form nothing, one rectangle or more. For "overlapping", AND
// leaves the single rectangle {5, 5, 10, 10}, while OR has a stepped outline and is complex. For
// "contained", OR is just the outer square, and XOR and DIFF are both that square with a hole. In
// the last case four rectangles frame {3, 3, 6, 6}, so adding the middle joins them into the
// single rectangle {0, 0, 9, 9}.
const std::vector<CombineCase> CombineCases = {
    {"overlapping", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}, SIMPLEREGION, COMPLEXREGION, COMPLEXREGION, COMPLEXREGION},
    {"touching side by side", {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, NULLREGION, SIMPLEREGION, SIMPLEREGION, SIMPLEREGION},
    {"touching one above the other", {{0, 0, 10, 10}}, {{0, 10, 10, 20}}, NULLREGION, SIMPLEREGION, SIMPLEREGION, SIMPLEREGION},
    {"disjoint", {{0, 0, 10, 10}}, {{20, 20, 30, 30}}, NULLREGION, COMPLEXREGION, COMPLEXREGION, SIMPLEREGION},
    {"contained", {{0, 0, 10, 10}}, {{3, 3, 6, 6}}, SIMPLEREGION, SIMPLEREGION, COMPLEXREGION, COMPLEXREGION},
    {"second empty", {{0, 0, 10, 10}}, {}, NULLREGION, SIMPLEREGION, SIMPLEREGION, SIMPLEREGION},
    {"first empty", {}, {{0, 0, 10, 10}}, NULLREGION, SIMPLEREGION, SIMPLEREGION, NULLREGION},
    {"both empty", {}, {}, NULLREGION, NULLREGION, NULLREGION, NULLREGION},
    {"identical", {{2, 2, 8, 8}}, {{2, 2, 8, 8}}, SIMPLEREGION, SIMPLEREGION, NULLREGION, NULLREGION},
    {"complex with a hole filled", {{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}}, {{3, 3, 6, 6}},
     NULLREGION, SIMPLEREGION, SIMPLEREGION, COMPLEXREGION},
};

TEST_F(RegionTest, CombineGivesThePixelsAndKindOfEachOperation)
{
    struct Mode {
        int mode;
        const char* name;
        std::function<bool(bool, bool)> rule;
    };
    // The order of this list must match the order of the kinds array below, as both are read with
    // the same index. Each rule gives the expected state of a pixel from its state in the two
    // sources.
    const std::vector<Mode> modes = {
        {RGN_AND, "AND", [](bool a, bool b) { return a && b; }},
        {RGN_OR, "OR", [](bool a, bool b) { return a || b; }},
        {RGN_XOR, "XOR", [](bool a, bool b) { return a != b; }},
        {RGN_DIFF, "DIFF", [](bool a, bool b) { return a && !b; }},
        {RGN_COPY, "COPY", [](bool a, bool) { return a; }},
    };
    for (const CombineCase& test : CombineCases) {
        // Counting rectangles is enough for the cases above: the one list with several rectangles
        // is a frame, which is complex. A new case whose rectangles join into a single one would
        // need another way to find this kind.
        const int copyKind = test.first.empty() ? NULLREGION : test.first.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
        const int kinds[] = {test.and_, test.or_, test.xor_, test.diff, copyKind};
        for (std::size_t index = 0; index < modes.size(); ++index) {
            const Mode& mode = modes[index];
            SCOPED_TRACE(std::string(test.name) + " " + mode.name);
            // Both sources are built afresh for each mode, because the in-place combination
            // further down overwrites the first.
            HRGN a = RegionOf(test.first);
            HRGN b = RegionOf(test.second);
            HRGN result = CreateRectRgn(0, 0, 0, 0);
            EXPECT_EQ(CombineRgn(result, a, b, mode.mode), kinds[index]);
            // The rectangles lie between 0 and 30, so this range takes in their outer edges and a
            // margin beyond them on each side.
            for (int y = -1; y <= 31; ++y) {
                for (int x = -1; x <= 31; ++x) {
                    const bool expected = mode.rule(InRects(test.first, x, y), InRects(test.second, x, y));
                    // A fatal check stops at the first wrong pixel instead of reporting up to 33 x
                    // 33 of them. Comparing with FALSE turns the BOOL into a bool that can be
                    // matched with the rule's answer.
                    ASSERT_EQ(PtInRegion(result, x, y) != FALSE, expected) << x << "," << y;
                }
            }
            // The destination may be a source.
            EXPECT_EQ(CombineRgn(a, a, b, mode.mode), kinds[index]);
            // The in-place result must equal the one written to a separate region, whose pixels
            // have been checked above.
            EXPECT_TRUE(EqualRgn(a, result));
            DeleteObject(a);
            DeleteObject(b);
            DeleteObject(result);
        }
    }
}

TEST_F(RegionTest, RightAndBottomEdgesAreOutside)
{
    HRGN region = CreateRectRgn(10, 20, 30, 40);
    struct Probe {
        int x;
        int y;
        BOOL inside;
    };
    // The region covers columns 10 to 29 and rows 20 to 39. The probes take its first and last
    // pixel, then points just past each side and the far corner.
    for (const Probe& probe : {Probe{10, 20, TRUE}, Probe{29, 39, TRUE}, Probe{30, 20, FALSE}, Probe{10, 40, FALSE},
                               Probe{9, 20, FALSE}, Probe{10, 19, FALSE}, Probe{30, 40, FALSE}}) {
        EXPECT_EQ(PtInRegion(region, probe.x, probe.y), probe.inside) << probe.x << "," << probe.y;
    }
    struct RectProbe {
        RECT rect;
        BOOL touches;
    };
    // A rectangle that starts at column 30 or row 40 shares no pixel with the region, but one that
    // starts at 29 or 39 shares the last column or row. {40, 30, 29, 20} has its corners swapped
    // and counts as {29, 20, 40, 30}, so it touches. {15, 25, 15, 35} lies within the region but
    // has no width, so it does not.
    for (const RectProbe& probe : {RectProbe{{30, 20, 40, 30}, FALSE}, RectProbe{{29, 20, 40, 30}, TRUE},
                                   RectProbe{{0, 40, 50, 50}, FALSE}, RectProbe{{0, 39, 50, 50}, TRUE},
                                   RectProbe{{40, 30, 29, 20}, TRUE}, RectProbe{{15, 25, 15, 35}, FALSE}}) {
        EXPECT_EQ(RectInRegion(region, &probe.rect), probe.touches)
            << probe.rect.left << "," << probe.rect.top << "," << probe.rect.right << "," << probe.rect.bottom;
    }
    DeleteObject(region);
}

TEST_F(RegionTest, RectangleRegionsNormalizeAndOffset)
{
    // Both pairs of coordinates are given in reverse and must come back in order, as the box {10,
    // 20, 30, 40}.
    HRGN swapped = CreateRectRgn(30, 40, 10, 20);
    RECT box;
    EXPECT_EQ(GetRgnBox(swapped, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{10, 20, 30, 40}));
    // A shift of -15 across and 5 down takes {10, 20, 30, 40} to {-5, 25, 15, 45}, so a region may
    // extend to negative coordinates.
    EXPECT_EQ(OffsetRgn(swapped, -15, 5), SIMPLEREGION);
    GetRgnBox(swapped, &box);
    EXPECT_EQ(box, (RECT{-5, 25, 15, 45}));
    // Left and right are both 3, which makes the region empty. The call still succeeds, and the
    // box is then all zeros, not the degenerate rectangle that was passed in.
    EXPECT_TRUE(SetRectRgn(swapped, 3, 3, 3, 9));
    EXPECT_EQ(GetRgnBox(swapped, &box), NULLREGION);
    EXPECT_EQ(box, (RECT{}));
    DeleteObject(swapped);
}

TEST_F(RegionTest, RegionDataRoundTrips)
{
    // The first two rectangles overlap and the third stands apart, so the data needs several
    // rectangles. Their common bounds are {0, 0, 50, 15}.
    HRGN region = RegionOf({{0, 0, 10, 10}, {5, 5, 15, 15}, {40, 0, 50, 2}});
    // With no buffer the call returns the number of bytes needed, which sizes the buffer for the
    // real request.
    const DWORD size = GetRegionData(region, 0, nullptr);
    ASSERT_GT(size, sizeof(RGNDATAHEADER));
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    EXPECT_EQ(GetRegionData(region, size - 1, data), 0u) << "a buffer too small is refused";
    ASSERT_EQ(GetRegionData(region, size, data), size);
    EXPECT_EQ(data->rdh.iType, RDH_RECTANGLES);
    // The data is exactly a header followed by nCount rectangles, with no bytes left over.
    EXPECT_EQ(data->rdh.nCount * sizeof(RECT) + sizeof(RGNDATAHEADER), size);
    EXPECT_EQ(data->rdh.rcBound, (RECT{0, 0, 50, 15}));
    HRGN copy = ExtCreateRegion(nullptr, size, data);
    ASSERT_NE(copy, nullptr);
    // Equality is tested on the pixels covered, through a region rebuilt from nothing but the
    // bytes.
    EXPECT_TRUE(EqualRgn(region, copy));

    XFORM scale;
    scale.eM11 = 2;
    EXPECT_EQ(ExtCreateRegion(&scale, size, data), nullptr) << "transforms are not carried out";
    // The header still announces the full nCount while the size given is one rectangle short, so
    // the call must compare the two before it reads the rectangles.
    EXPECT_EQ(ExtCreateRegion(nullptr, size - sizeof(RECT), data), nullptr) << "fewer bytes than nCount says";
    // This overwrites the type in the shared buffer, so it has to come after the checks that need
    // valid data.
    data->rdh.iType = 7;
    EXPECT_EQ(ExtCreateRegion(nullptr, size, data), nullptr);
    DeleteObject(region);
    DeleteObject(copy);
}

TEST_F(RegionTest, InvalidHandlesAndModesAnswerError)
{
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    // Deleted at once, so that the handle has a value that once named a region but no longer does.
    HRGN gone = CreateRectRgn(0, 0, 5, 5);
    DeleteObject(gone);
    RECT box;
    EXPECT_EQ(CombineRgn(region, region, gone, RGN_OR), ERROR);
    // The mode 9 lies outside the range from RGN_AND to RGN_COPY, while the handles are valid.
    // This separates a bad mode from a bad handle.
    EXPECT_EQ(CombineRgn(region, region, region, 9), ERROR);
    EXPECT_EQ(GetRgnBox(gone, &box), ERROR);
    // A live handle of the wrong type: the brush exists but is not a region. The last error is
    // read straight after this call, before another one can change it.
    EXPECT_EQ(OffsetRgn(static_cast<HRGN>(GetStockObject(WHITE_BRUSH)), 1, 1), ERROR);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(PtInRegion(gone, 1, 1));
    EXPECT_EQ(CreateRectRgn(0, 0, 1 << 28, 1), nullptr) << "coordinates beyond the limit";
    DeleteObject(region);
}

// The independent references: pixel centres tested against the figure in floating point.
enum class Verdict { Inside, Outside, OnEdge };

Verdict Classify(double value)
{
    if (std::abs(value - 1.0) < 1e-9) {
        return Verdict::OnEdge;
    }
    return value < 1.0 ? Verdict::Inside : Verdict::Outside;
}

// The round rectangle inscribed in (left, top, right - 1, bottom - 1), corner ellipses w x h across
// their outermost pixels: a pixel centre is inside when its distance beyond the straight part of the
// figure lies within the corner ellipse.
Verdict RoundRectReference(const RECT& r, int w, int h, double px, double py)
{
    // The figure ends one pixel short of the right and bottom bounds. For {0, 0, 11, 11} the half
    // width is 5 and the centre lies at 5.
    const double halfWidth = (r.right - r.left - 1) / 2.0;
    const double halfHeight = (r.bottom - r.top - 1) / 2.0;
    const double cx = r.left + halfWidth;
    const double cy = r.top + halfHeight;
    // A corner larger than the rectangle is cut down to its size. When the corner is as wide and
    // high as the bounds, each radius equals the half size, no straight part remains and the
    // figure is an ellipse. The ellipse tests use the function that way.
    const double rx = (std::min(w, static_cast<int>(r.right - r.left)) - 1) / 2.0;
    const double ry = (std::min(h, static_cast<int>(r.bottom - r.top)) - 1) / 2.0;
    const double ax = std::abs(px - cx);
    const double ay = std::abs(py - cy);
    // A rectangle one pixel wide or high has a half size of 0 and contains nothing. This also
    // settles points beyond the bounding box before the corners are considered.
    if (halfWidth <= 0 || halfHeight <= 0 || ax > halfWidth || ay > halfHeight) {
        return Verdict::Outside;
    }
    // A corner size of 1 or less leaves no radius, so the figure is a plain rectangle. Returning
    // here also keeps the divisions below from a zero divisor.
    if (rx <= 0 || ry <= 0) {
        return Verdict::Inside;
    }
    // The distance past the straight part counts as 0 along the sides. Take a 41 x 31 rectangle
    // with 10 x 10 corners: the half width is 20, the radius 4.5 and the straight part reaches
    // 15.5 from the centre. Pixel 0,0 lies 19.5 from the centre across, so dx is 4 / 4.5 = 0.89.
    // dy comes to the same, and the sum of squares, 1.58, puts the pixel outside.
    const double dx = std::max(0.0, ax - (halfWidth - rx)) / rx;
    const double dy = std::max(0.0, ay - (halfHeight - ry)) / ry;
    return Classify(dx * dx + dy * dy);
}

// Walks the pixels of the rectangle and a margin of two around it, so stray pixels just beyond the
// shape are found too. The region is asked by pixel number and the reference by the centre of that
// pixel.
void ExpectMatchesReference(HRGN region, const RECT& around, const std::function<Verdict(double, double)>& reference)
{
    int mismatches = 0;
    for (int y = around.top - 2; y < around.bottom + 2; ++y) {
        for (int x = around.left - 2; x < around.right + 2; ++x) {
            const Verdict verdict = reference(x + 0.5, y + 0.5);
            // The reference cannot say on which side such a centre belongs. Which edges keep their
            // centres is tested separately with shapes whose answer is known exactly.
            if (verdict == Verdict::OnEdge) {
                continue;
            }
            if ((PtInRegion(region, x, y) != FALSE) != (verdict == Verdict::Inside)) {
                ++mismatches;
                ADD_FAILURE() << "pixel " << x << "," << y;
            }
            // Stops after the sixth mismatch, since a shape that is wrong as a whole would
            // otherwise report a failure for nearly each pixel.
            if (mismatches > 5) {
                return;
            }
        }
    }
}

TEST_F(RegionTest, EllipticRegionsMatchTheEllipseOnePixelInside)
{
    // Even and odd sizes put the centre on or between pixel centres. {0, 0, 2, 2} must give the
    // single pixel 0,0, and {3, 3, 4, 20} is one pixel wide and gives an empty region, though
    // still a valid handle.
    const std::vector<RECT> cases = {{0, 0, 11, 11}, {0, 0, 10, 10}, {-7, 3, 30, 12}, {5, 5, 7, 40},
                                     {0, 0, 2, 2},   {0, 0, 101, 57}, {3, 3, 4, 20}};
    for (const RECT& bounds : cases) {
        SCOPED_TRACE(std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," +
                     std::to_string(bounds.right) + "," + std::to_string(bounds.bottom));
        HRGN region = CreateEllipticRgnIndirect(&bounds);
        ASSERT_NE(region, nullptr);
        ExpectMatchesReference(region, bounds, [&](double px, double py) {
            return RoundRectReference(bounds, bounds.right - bounds.left, bounds.bottom - bounds.top, px, py);
        });
        RECT box;
        GetRgnBox(region, &box);
        // A side of one pixel leaves the region empty, so its box does not follow the formula
        // below.
        if (bounds.right - bounds.left > 1 && bounds.bottom - bounds.top > 1) {
            EXPECT_EQ(box, (RECT{bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1}));
        }
        DeleteObject(region);
    }
}

// Ellipses too large to test pixel by pixel: the ends of every row's span against the reference. The
// cases sit each side of the size up to which a row's products are reckoned in 64 bits.
TEST_F(RegionTest, LargeEllipsesKeepExactEdgesOnEveryRow)
{
    const std::vector<RECT> cases = {{0, 0, 54000, 54000}, {-3, 1, 54001, 54002}, {0, 0, 1 << 26, 61},
                                     {5, -9, 1000, (1 << 22) + 5}};
    for (const RECT& bounds : cases) {
        SCOPED_TRACE(std::to_string(bounds.right - bounds.left) + "x" + std::to_string(bounds.bottom - bounds.top));
        HRGN region = CreateEllipticRgnIndirect(&bounds);
        ASSERT_NE(region, nullptr);
        // The first call returns the size for the buffer, the second fills it. Reading the
        // rectangles directly avoids probing billions of pixels.
        std::vector<char> buffer(GetRegionData(region, 0, nullptr));
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        ASSERT_EQ(GetRegionData(region, DWORD(buffer.size()), data), DWORD(buffer.size()));
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        const auto reference = [&](double px, double py) {
            return RoundRectReference(bounds, bounds.right - bounds.left, bounds.bottom - bounds.top, px, py);
        };
        int mismatches = 0;
        std::int64_t rows = 0;
        for (DWORD k = 0; k < data->rdh.nCount && mismatches <= 5; ++k) {
            const RECT& band = rects[k];
            // A tall band is a run of rows of the same span: its first and last rows carry its edges.
            for (const LONG y : {band.top, band.bottom - 1}) {
                const double py = y + 0.5;
                // Tests four pixel centres: the first and last within the span and the nearest
                // ones beyond it. Those within must not be outside and those beyond must not be
                // inside, so a centre exactly on the edge is accepted on either side.
                const bool edgesHold = reference(band.left + 0.5, py) != Verdict::Outside &&
                                       reference(band.left - 0.5, py) != Verdict::Inside &&
                                       reference(band.right - 0.5, py) != Verdict::Outside &&
                                       reference(band.right + 0.5, py) != Verdict::Inside;
                if (!edgesHold) {
                    ++mismatches;
                    ADD_FAILURE() << "row " << y << ": " << band.left << ".." << band.right;
                }
            }
            rows += band.bottom - band.top;
        }
        // One row for each but the last; the end rows of an ellipse of even width reach no pixel centre.
        EXPECT_GE(rows, bounds.bottom - bounds.top - 3);
        DeleteObject(region);
    }
}

TEST_F(RegionTest, RoundRectRegionsMatchTheFigure)
{
    struct Case {
        RECT bounds;
        int w;
        int h;
    };
    // Besides ordinary corners, the cases have a corner with no width, which gives a plain
    // rectangle, one of 60 x 60 that is cut down to its 20 x 20 bounds, and a negative height,
    // which counts by its absolute value.
    const std::vector<Case> cases = {{{0, 0, 41, 31}, 10, 10}, {{0, 0, 41, 31}, 2, 2},  {{0, 0, 41, 31}, 0, 8},
                                     {{5, 7, 30, 20}, 7, 15},  {{0, 0, 20, 20}, 60, 60}, {{0, 0, 40, 12}, 9, -9}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.w) + "x" + std::to_string(test.h));
        const RECT& b = test.bounds;
        HRGN region = CreateRoundRectRgn(b.left, b.top, b.right, b.bottom, test.w, test.h);
        ASSERT_NE(region, nullptr);
        ExpectMatchesReference(region, b, [&](double px, double py) {
            // The corner pixels of a region two pixels or more each way are outside whatever the corner's size.
            const bool cornerPixel =
                (px == b.left + 0.5 || px == b.right - 1.5) && (py == b.top + 0.5 || py == b.bottom - 1.5);
            // The case of 0 x 8 fails this test and keeps its square corners.
            const bool rounded = std::abs(test.w) >= 2 && std::abs(test.h) >= 2;
            // The ellipse rule alone would keep these pixels for small corners. With 2 x 2 corners
            // on 41 x 31 the straight part reaches 19.5 from the centre, which is just where the
            // centre of pixel 0,0 lies, so both distances are 0 and the reference would say
            // inside.
            if (cornerPixel && rounded && b.right - b.left > 2 && b.bottom - b.top > 2) {
                return Verdict::Outside;
            }
            return RoundRectReference(b, std::abs(test.w), std::abs(test.h), px, py);
        });
        DeleteObject(region);
    }
    // A window of w x h pixels takes the rectangle one larger.
    HRGN window = CreateRoundRectRgn(0, 0, 101, 51, 6, 6);
    RECT box;
    EXPECT_EQ(GetRgnBox(window, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 100, 50}));
    EXPECT_FALSE(PtInRegion(window, 0, 0)) << "the corner is cut";
    EXPECT_TRUE(PtInRegion(window, 50, 0));
    DeleteObject(window);
}

TEST_F(RegionTest, SmallCornerEllipsesStillCutTheCornerPixels)
{
    // A window of 100 x 50 pixels: its four corner pixels go, their neighbours stay.
    for (int corner : {2, 3, 4}) {
        SCOPED_TRACE(corner);
        HRGN window = CreateRoundRectRgn(0, 0, 101, 51, corner, corner);
        ASSERT_NE(window, nullptr);
        RECT box;
        EXPECT_EQ(GetRgnBox(window, &box), COMPLEXREGION);
        EXPECT_EQ(box, (RECT{0, 0, 100, 50}));
        for (const POINT& pixel : {POINT{0, 0}, POINT{99, 0}, POINT{0, 49}, POINT{99, 49}}) {
            EXPECT_FALSE(PtInRegion(window, pixel.x, pixel.y)) << pixel.x << "," << pixel.y;
        }
        // The two neighbours of each corner pixel along the edges. They must remain, so that the
        // cut takes one pixel and no more.
        for (const POINT& pixel : {POINT{1, 0}, POINT{0, 1}, POINT{98, 0}, POINT{99, 1}, POINT{1, 49}, POINT{0, 48},
                                   POINT{98, 49}, POINT{99, 48}}) {
            EXPECT_TRUE(PtInRegion(window, pixel.x, pixel.y)) << pixel.x << "," << pixel.y;
        }
        DeleteObject(window);
    }
}

// Even-odd by counting crossings of a ray to the right; non-zero by summing signed crossings.
Verdict PolygonReference(const std::vector<std::vector<POINT>>& polygons, int fillMode, double px, double py)
{
    // Both counts run over the edges of all the polygons together, so that overlaps and holes
    // between separate polygons follow the fill rule too.
    int crossings = 0;
    int winding = 0;
    for (const auto& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const POINT a = polygon[i];
            // The index wraps round, so the last point is joined to the first without being
            // repeated in the data.
            const POINT b = polygon[(i + 1) % polygon.size()];
            // An edge counts when its ends lie on different sides of the row. A point on the row
            // belongs to one side, so two edges that meet there are not counted twice. Horizontal
            // edges are skipped as well, which keeps the divisor below from being 0.
            if ((a.y <= py) == (b.y <= py)) {
                continue;
            }
            const double t = (py - a.y) / (b.y - a.y);
            const double x = a.x + t * (b.x - a.x);
            if (std::abs(x - px) < 1e-9) {
                return Verdict::OnEdge;
            }
            if (x > px) {
                ++crossings;
                // Edges going down add 1 and edges going up take 1 away.
                winding += b.y > a.y ? 1 : -1;
            }
        }
    }
    // At 15,15 in the two overlapping squares the ray crosses two edges, both going down: two
    // crossings leave the point out under ALTERNATE, and a winding of 2 puts it in under WINDING.
    // In the middle of the hole the edges run opposite ways and the winding is 0, so the point is
    // out under both.
    const bool inside = fillMode == ALTERNATE ? (crossings % 2) == 1 : winding != 0;
    return inside ? Verdict::Inside : Verdict::Outside;
}

TEST_F(RegionTest, PolygonRegionsMatchTheFillRule)
{
    struct Case {
        const char* name;
        std::vector<std::vector<POINT>> polygons;
    };
    const std::vector<Case> cases = {
        {"triangle", {{{2, 1}, {30, 9}, {7, 25}}}},
        {"pentagram", {{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}}}},
        {"concave", {{{0, 0}, {30, 0}, {30, 30}, {15, 10}, {0, 30}}}},
        {"two squares the same way round", {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}}},
        {"square with a hole the other way round", {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}},
        {"thin sliver", {{{0, 0}, {40, 3}, {0, 1}}}},
    };
    for (const Case& test : cases) {
        // The polygons are laid end to end in a single array, with the number of points of each
        // kept alongside, as CreatePolyPolygonRgn expects.
        std::vector<POINT> points;
        std::vector<int> counts;
        for (const auto& polygon : test.polygons) {
            points.insert(points.end(), polygon.begin(), polygon.end());
            counts.push_back(static_cast<int>(polygon.size()));
        }
        for (int fillMode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE(std::string(test.name) + (fillMode == ALTERNATE ? " alternate" : " winding"));
            HRGN region = CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), fillMode);
            ASSERT_NE(region, nullptr);
            // The points of the cases have no coordinate below 0 or above 40, so one fixed
            // rectangle serves them all.
            ExpectMatchesReference(region, RECT{0, 0, 40, 40}, [&](double px, double py) {
                return PolygonReference(test.polygons, fillMode, px, py);
            });
            DeleteObject(region);
        }
    }
}

TEST_F(RegionTest, PolygonEdgesFollowTheRectangleRule)
{
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    HRGN polygon = CreatePolygonRgn(square, 4, ALTERNATE);
    HRGN rect = CreateRectRgn(0, 0, 10, 10);
    // The polygon's right and bottom edges must be left out just as the rectangle's are, or the
    // two would differ by a column and a row.
    EXPECT_TRUE(EqualRgn(polygon, rect));
    // A diamond whose edges pass exactly through pixel centres keeps the centres on its left edges.
    const POINT diamond[] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    HRGN shape = CreatePolygonRgn(diamond, 4, WINDING);
    EXPECT_TRUE(PtInRegion(shape, 2, 2)) << "centre 2.5,2.5 lies on the upper left edge";
    EXPECT_FALSE(PtInRegion(shape, 7, 2)) << "centre 7.5,2.5 lies on the upper right edge";
    // A negative number of points and a fill mode that is neither ALTERNATE nor WINDING both give
    // no region.
    EXPECT_EQ(CreatePolygonRgn(square, -1, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolygonRgn(square, 4, 3), nullptr);
    DeleteObject(polygon);
    DeleteObject(rect);
    DeleteObject(shape);
}

}  // namespace
