// The bars' GDI helpers: background tiles placed from an origin and cut to what can be seen, plain fills,
// the clip region given back, and the disabled checker in the system's colours.

#include "tests/bars/BarsFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"
#include "controls/graphics/clImageDrawing.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"

namespace barstest {
namespace {

// Each helper draws on an off-screen surface filled with one ground colour, and the pixels are
// then compared with colours worked out from the coordinates or with a reference drawing. Tiling
// is tested with bitmaps whose pixels encode their own column and row, so a shifted, missing or
// badly cut tile shows at the exact point. Several tests also look at the device context
// afterwards, since callers rely on getting back their clip region, pen and brush. An untouched
// pixel is known only by this ground colour, so it has to differ from what the helpers paint.
constexpr win::COLORREF kGround = controlstest::kGround;

// A bitmap whose every pixel tells where in the bitmap it is.
win::COLORREF Marker(int x, int y) { return win::RGB(x * 16, y * 16, 77); }

// The caller owns the bitmap and frees it with DeleteObject. Both sides must stay at 16 pixels or
// less: Marker steps by 16, and at 16 * 16 = 256 the colour byte would wrap to zero and repeat.
win::HBITMAP MarkedBitmap(int width, int height)
{
    // A new bitmap takes its colour format from the context it is made for. A fresh memory context
    // holds a monochrome bitmap and would give a monochrome one, so a small colour surface serves
    // as the model.
    testsupport::Surface painter(1, 1, kGround);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(painter.DC(), width, height);
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ previous = win::SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            win::SetPixel(dc, x, y, Marker(x, y));
        }
    }
    // A bitmap can be selected into one context at a time, so it is taken out before it is handed
    // to the caller.
    win::SelectObject(dc, previous);
    win::DeleteDC(dc);
    return bitmap;
}

using DrawingTest = BarsTest;

TEST_F(DrawingTest, TilesStartAtTheOriginCornerAndStayInsideTheRectangle)
{
    testsupport::Surface surface(40, 40, kGround);
    win::HBITMAP bitmap = MarkedBitmap(8, 8);
    // Origin (3, 5, 30, 30): tiles of columns 0-3 and rows 0-3, each drawn 3 left and 5 up of its place.
    const win::RECT rect{0, 0, 27, 25};
    // Across, tiles start at -3, 5, 13 and 21, and the last one would end at 29 but is cut at 27.
    // Down, they start at -5, 3, 11 and 19, and the last is cut at 25.
    bars::uxBarFillBackground(surface.DC(), rect, {3, 5, 30, 30}, bitmap, gui::clRed, nullptr);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const bool inside = x < rect.right && y < rect.bottom;
            // Pixel (0, 0) shows the tile's pixel (3, 5). At (5, 3) both sums reach 8 and wrap to
            // 0, so a new tile begins there.
            const win::COLORREF expected = inside ? Marker((x + 3) % 8, (y + 5) % 8) : kGround;
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), expected) << x << ", " << y;
        }
    }
    win::DeleteObject(bitmap);
}

// An origin that starts left of and above zero: its first tiles lie before zero and show all the same.
TEST_F(DrawingTest, AnOriginBeforeZeroLeavesNoStripUnpainted)
{
    testsupport::Surface surface(40, 40, kGround);
    win::HBITMAP bitmap = MarkedBitmap(8, 8);
    const win::RECT rect{0, 0, 25, 27};
    // Counted from the origin's own corner, the first tile would start at (5, 3) and leave a strip
    // 5 wide and one 3 high; a tile further left and up has to cover them.
    bars::uxBarFillBackground(surface.DC(), rect, {-5, -3, 30, 30}, bitmap, gui::clRed, nullptr);
    // The remainder of a negative number is negative in C++: -5 % 8 is -5. Adding 8 and taking the
    // remainder again gives 3, the column that x = 0 shows.
    const auto wrapped = [](int value) { return ((value % 8) + 8) % 8; };
    for (int y = 0; y < rect.bottom; ++y) {
        for (int x = 0; x < rect.right; ++x) {
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), Marker(wrapped(x - 5), wrapped(y - 3))) << x << ", " << y;
        }
    }
    win::DeleteObject(bitmap);
}

// At most 20 * 20 = 400 of the one-pixel tiles can show, so the work has to be bounded by the clip
// box and not by the rectangle or the origin.
TEST_F(DrawingTest, ATinyTileOverAHugeOriginDrawsOnlyWhatTheClipBoxShows)
{
    testsupport::Surface surface(20, 20, kGround);
    win::HBITMAP bitmap = MarkedBitmap(1, 1);
    const win::RECT huge{0, 0, 32767, 32767};
    // A blit per tile of the whole origin would be a billion blits; finishing at all is the proof.
    bars::uxBarFillBackground(surface.DC(), huge, huge, bitmap, gui::clRed, nullptr);
    for (win::COLORREF pixel : surface.Pixels()) {
        ASSERT_EQ(pixel, Marker(0, 0));
    }
    win::DeleteObject(bitmap);
}

TEST_F(DrawingTest, EmptyAndInvertedRectanglesDrawNothing)
{
    win::HBITMAP bitmap = MarkedBitmap(4, 4);
    // The first two have no width and no height; the other two have left and right, or top and
    // bottom, the wrong way round.
    const win::RECT rects[] = {{5, 5, 5, 15}, {5, 5, 15, 5}, {15, 5, 5, 15}, {5, 15, 15, 5}};
    for (const win::RECT& rect : rects) {
        // Each rectangle is tried both tiled and plainly filled, on a fresh surface, so a stray
        // pixel from one case cannot show in the next.
        for (win::HBITMAP withBitmap : {bitmap, win::HBITMAP(nullptr)}) {
            testsupport::Surface surface(20, 20, kGround);
            bars::uxBarFillBackground(surface.DC(), rect, {0, 0, 20, 20}, withBitmap, gui::clRed, nullptr);
            for (win::COLORREF pixel : surface.Pixels()) {
                ASSERT_EQ(pixel, kGround) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom
                                          << (withBitmap ? " tiled" : " filled");
            }
        }
    }
    win::DeleteObject(bitmap);
}

TEST_F(DrawingTest, WithoutABitmapTheBrushOrTheColourFills)
{
    const win::RECT rect{2, 3, 12, 9};
    win::HBRUSH blue = win::CreateSolidBrush(controlstest::kBlueGround);
    struct Case {
        const char* what;
        win::HBITMAP bitmap;
        win::HBRUSH brush;
        win::COLORREF expected;
    };
    // The colour passed below is red in both cases: it shows only when there is no brush, and the
    // brush wins when both are given.
    const Case cases[] = {
        {"colour", nullptr, nullptr, win::RGB(255, 0, 0)},
        {"brush over colour", nullptr, blue, controlstest::kBlueGround},
    };
    for (const Case& c : cases) {
        testsupport::Surface surface(16, 16, kGround);
        bars::uxBarFillBackground(surface.DC(), rect, {0, 0, 16, 16}, c.bitmap, gui::clRed, c.brush);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Right and bottom are exclusive, so the fill covers columns 2 to 11 and rows 3 to
                // 8.
                const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                ASSERT_EQ(win::GetPixel(surface.DC(), x, y), inside ? c.expected : kGround) << c.what << " " << x
                                                                                             << ", " << y;
            }
        }
    }
    win::DeleteObject(blue);
}

TEST_F(DrawingTest, TilingGivesTheClipRegionBack)
{
    win::HBITMAP bitmap = MarkedBitmap(4, 4);
    {
        testsupport::Surface surface(20, 20, kGround);
        bars::uxBarFillBackground(surface.DC(), {0, 0, 10, 10}, {0, 0, 10, 10}, bitmap, gui::clRed, nullptr);
        // GetClipRgn copies into a region that must already exist. It answers 0 when the context
        // has no clip region and 1 when it has one, so even a leftover clip as large as the
        // surface would be noticed.
        win::HRGN probe = win::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(win::GetClipRgn(surface.DC(), probe), 0) << "a DC without clipping stays without";
        win::DeleteObject(probe);
    }
    {
        testsupport::Surface surface(20, 20, kGround);
        // The tiles start at 0 but this clip starts at 2, so (1, 1) lies inside the tiled
        // rectangle and yet must stay unpainted.
        win::IntersectClipRect(surface.DC(), 2, 2, 18, 18);
        bars::uxBarFillBackground(surface.DC(), {0, 0, 10, 10}, {0, 0, 10, 10}, bitmap, gui::clRed, nullptr);
        win::RECT box{};
        win::GetClipBox(surface.DC(), &box);
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.top, 2);
        EXPECT_EQ(box.right, 18);
        EXPECT_EQ(box.bottom, 18);
        // The clip has to go before the pixels are read, because GetPixel gives no colour for a
        // point outside it.
        win::SelectClipRgn(surface.DC(), nullptr);
        EXPECT_EQ(win::GetPixel(surface.DC(), 1, 1), kGround) << "the caller's clipping held while tiling";
        EXPECT_EQ(win::GetPixel(surface.DC(), 2, 2), Marker(2, 2));
    }
    win::DeleteObject(bitmap);
}

TEST_F(DrawingTest, DisabledPatternIsAFaceAndHighlightCheckerRebuiltForNewColours)
{
    // Face shows where x and y are both even or both odd, as at (0, 0) and (1, 1), and highlight
    // at (1, 0). A failed ASSERT leaves only this lambda, so the test still goes on to put the
    // system colours back.
    auto expectChecker = [](win::COLORREF face, win::COLORREF highlight) {
        testsupport::Surface surface(16, 16, kGround);
        const win::RECT all{0, 0, 16, 16};
        win::FillRect(surface.DC(), &all, bars::uxBarDisabledPatternBrush());
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(win::GetPixel(surface.DC(), x, y), (x % 2 == y % 2) ? face : highlight) << x << ", " << y;
            }
        }
    };
    expectChecker(win::GetSysColor(win::COLOR_BTNFACE), win::GetSysColor(win::COLOR_BTNHIGHLIGHT));

    const int indexes[] = {win::COLOR_BTNFACE, win::COLOR_BTNHIGHLIGHT};
    // The system colours are not private to this test, so the two are kept here and set again at
    // the end.
    const win::COLORREF saved[] = {win::GetSysColor(indexes[0]), win::GetSysColor(indexes[1])};
    const win::COLORREF changed[] = {win::RGB(10, 20, 30), win::RGB(200, 210, 220)};
    ASSERT_TRUE(win::SetSysColors(2, indexes, changed));
    // Called after the change, because the rebuilt brush has to pick up the colours that hold at
    // that moment.
    bars::uxBarRebuildDisabledPatternBrush();
    expectChecker(changed[0], changed[1]);
    win::SetSysColors(2, indexes, saved);
}

TEST_F(DrawingTest, DoubleFocusRectDotsTwoFramesWhereXPlusYIsEven)
{
    testsupport::Surface surface(16, 16, kGround);
    const win::RECT rect{2, 3, 12, 10};
    bars::uxBarDrawDoubleFocusRect(surface.DC(), rect);
    // The border is one pixel wide and lies inside the rectangle: for the outer one it is columns
    // 2 and 11 and rows 3 and 9.
    auto onBorder = [](const win::RECT& r, int x, int y) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        return inside && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
    };
    const win::RECT inner{3, 4, 11, 9};
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Evenness is counted from the surface's corner, not the rectangle's. The corner (2,
            // 3) adds up to 5 and stays blank, while its neighbour (3, 3) adds up to 6 and is
            // dotted.
            const bool dotted = (onBorder(rect, x, y) || onBorder(inner, x, y)) && (x + y) % 2 == 0;
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), dotted ? text : kGround) << x << ", " << y;
        }
    }
}

TEST_F(DrawingTest, MaskedSizeGripLeavesTheBackgroundWhereTheGripHasItsFace)
{
    const win::RECT rect{4, 2, 20, 18};
    testsupport::Surface surface(24, 20, kGround);
    bars::uxBarDrawSizeGripMasked(surface.DC(), rect);

    // A grip drawn by the system serves as the map. Where it has the face colour the masked one
    // must leave the ground, and elsewhere the two must agree exactly.
    testsupport::Surface plain(24, 20, kGround);
    win::RECT gripRect = rect;
    win::DrawFrameControl(plain.DC(), &gripRect, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    int lines = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const win::COLORREF grip = win::GetPixel(plain.DC(), x, y);
            const win::COLORREF expected = grip == face ? kGround : grip;
            // Counts the pixels expected to differ from the ground. Without it the test would also
            // pass if neither grip drew anything.
            lines += expected != kGround;
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), expected) << x << ", " << y;
        }
    }
    EXPECT_GT(lines, 0) << "the grip's lines were drawn";
}

TEST_F(DrawingTest, PolygonIsFilledAndOutlinedAndTheDCKeepsItsObjects)
{
    testsupport::Surface surface(20, 20, kGround);
    // The handles are noted to show that the helper selects the caller's pen and brush back in;
    // objects still selected into a context could not be deleted properly.
    const win::HGDIOBJ pen = win::GetCurrentObject(surface.DC(), win::OBJ_PEN);
    const win::HGDIOBJ brush = win::GetCurrentObject(surface.DC(), win::OBJ_BRUSH);
    const win::POINT square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    // The 3 is the index of the last point, not the number of points. With three points the shape
    // would be a triangle that does not reach (2, 7), where the outline is expected.
    bars::uxBarFillPolygon(surface.DC(), square, 3, gui::clRed, gui::clBlue);
    EXPECT_EQ(win::GetPixel(surface.DC(), 7, 7), win::RGB(255, 0, 0)) << "inside";
    EXPECT_EQ(win::GetPixel(surface.DC(), 2, 7), win::RGB(0, 0, 255)) << "the outline";
    EXPECT_EQ(win::GetPixel(surface.DC(), 15, 15), kGround) << "outside";
    EXPECT_EQ(win::GetCurrentObject(surface.DC(), win::OBJ_PEN), pen);
    EXPECT_EQ(win::GetCurrentObject(surface.DC(), win::OBJ_BRUSH), brush);
}

TEST_F(DrawingTest, FramesInTheirSystemColours)
{
    const win::RECT rect{2, 2, 14, 12};
    auto onBorder = [](const win::RECT& r, int x, int y) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        return inside && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
    };
    {
        testsupport::Surface surface(16, 16, kGround);
        bars::uxBarFrameWithHighlight(surface.DC(), rect);
        const win::COLORREF highlight = win::GetSysColor(win::COLOR_HIGHLIGHT);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(win::GetPixel(surface.DC(), x, y), onBorder(rect, x, y) ? highlight : kGround) << x << ", "
                                                                                                          << y;
            }
        }
    }
    {
        testsupport::Surface surface(16, 16, kGround);
        // This helper takes the index of a system colour, not the colour itself, so the expected
        // value is looked up separately.
        bars::uxBarDrawDoubleFrame(surface.DC(), rect, win::COLOR_BTNSHADOW);
        const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
        const win::RECT inner{3, 3, 13, 11};
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The second frame lies directly inside the first, so together they make a border
                // two pixels wide.
                const bool framed = onBorder(rect, x, y) || onBorder(inner, x, y);
                ASSERT_EQ(win::GetPixel(surface.DC(), x, y), framed ? shadow : kGround) << x << ", " << y;
            }
        }
    }
}

TEST_F(DrawingTest, AStoredClipRegionComesBackAndAnAddedRectangleWidensIt)
{
    testsupport::Surface surface(20, 20, kGround);
    win::IntersectClipRect(surface.DC(), 0, 0, 5, 5);
    win::HRGN stored = nullptr;
    bool existed = false;
    // Two values come back because a context may have no clip region at all: existed keeps that
    // apart from a stored region, and the restore needs both.
    bars::uxBarStoreClipRegion(surface.DC(), stored, existed);
    EXPECT_TRUE(existed);
    // The rectangle is joined to the old clip. Intersecting instead would leave nothing visible,
    // since 0 to 5 and 10 to 15 do not meet.
    bars::uxBarAddRectToClip(surface.DC(), {10, 10, 15, 15});
    EXPECT_TRUE(win::PtVisible(surface.DC(), 12, 12));
    EXPECT_TRUE(win::PtVisible(surface.DC(), 2, 2));
    bars::uxBarRestoreStoredClipRegion(surface.DC(), stored, existed);
    EXPECT_EQ(stored, nullptr);
    EXPECT_FALSE(win::PtVisible(surface.DC(), 12, 12)) << "the widening went with the restore";
    EXPECT_TRUE(win::PtVisible(surface.DC(), 2, 2));

    testsupport::Surface unclipped(20, 20, kGround);
    bars::uxBarStoreClipRegion(unclipped.DC(), stored, existed);
    EXPECT_FALSE(existed);
    win::IntersectClipRect(unclipped.DC(), 0, 0, 5, 5);
    // Nothing was stored this time, so the restore has to remove the clip set in between, which
    // would otherwise hide (12, 12). The earlier restore left stored null, which is why the same
    // variables can be used again.
    bars::uxBarRestoreStoredClipRegion(unclipped.DC(), stored, existed);
    EXPECT_TRUE(win::PtVisible(unclipped.DC(), 12, 12)) << "no clipping as before";
}

TEST_F(DrawingTest, BitmapInRectIsDrawnPlainWhenEnabledAndGreyedWhenNot)
{
    gui::TBitmap bitmap;
    // With 24 bits a pixel each colour is kept exactly, so the pixels read back can be compared
    // for equality.
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The colour changes with both coordinates, so a shifted or mirrored drawing would
            // show: pixel (3, 2) is RGB(200, 70, 60).
            bitmap.Canvas()->SetPixels(x, y, gui::TColor(win::RGB(200, 40 + x * 10, 40 + y * 10)));
        }
    }
    // As large as the bitmap, so it is drawn pixel for pixel without stretching.
    const win::RECT rect{4, 4, 12, 12};
    testsupport::Surface enabled(16, 16, kGround);
    bars::uxBarDrawBitmapInRect(enabled.DC(), rect, &bitmap, true);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(win::GetPixel(enabled.DC(), 4 + x, 4 + y), win::RGB(200, 40 + x * 10, 40 + y * 10)) << x << ", "
                                                                                                      << y;
        }
    }
    testsupport::Surface disabled(16, 16, kGround);
    bars::uxBarDrawBitmapInRect(disabled.DC(), rect, &bitmap, false);
    testsupport::Surface reference(16, 16, kGround);
    // The greyed colours are not worked out here; the library's own disabled drawing gives the
    // reference.
    controls::clDrawImageWithState(reference.DC(), rect, &bitmap, nullptr, -1, controls::clidmDisabled);
    EXPECT_EQ(disabled.Differences(reference), 0) << "the disabled look";
    // Guards against the flag being ignored: the disabled drawing must also differ from the
    // enabled one.
    EXPECT_GT(disabled.Differences(enabled), 0);
}

// The centre comes back through the two references. (1 + 4) / 2 is 2.5 and (2 + 9) / 2 is 5.5,
// where whole-number division would give 2 and 5.
TEST_F(DrawingTest, RectangleCentreKeepsHalves)
{
    double x = 0;
    double y = 0;
    bars::uxBarRectCenter({1, 2, 4, 9}, x, y);
    EXPECT_DOUBLE_EQ(x, 2.5);
    EXPECT_DOUBLE_EQ(y, 5.5);
}

}  // namespace
}  // namespace barstest
