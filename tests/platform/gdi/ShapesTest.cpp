/*
 * Draws shapes on small memory canvases and compares what is read back as text, where '#' is the
 * white pen, 'r' the red brush and '.' the black ground. The first tests state the expected pixels
 * outright. The later ones draw the same shape in two ways, on a larger canvas or with another mix
 * mode, and require equal pictures. Pens made by a test are taken out of the device context before
 * they are deleted, since GDI does not delete a pen that is still selected.
 */
#include "platform/gdi/Shapes.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace win;
using wintest::Picture;
using wintest::Red;

class ShapesTest : public wintest::CanvasTest {
protected:
    // Set in the constructor so that the size is known before SetUp runs. The pictures in the
    // tests are written for it: seven rows of nine characters.
    ShapesTest() { width_ = 9; height_ = 7; }
    void SetUp() override
    {
        // The base class goes first, because the device context used below has to exist by then.
        CanvasTest::SetUp();
        red_ = CreateSolidBrush(Red);
        SelectObject(dc_, red_);
        SelectObject(dc_, GetStockObject(WHITE_PEN));
    }
    void TearDown() override
    {
        // The stock brush takes the place of the red one so that the latter can be deleted, and
        // this must happen while the base class still keeps the device context.
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        DeleteObject(red_);
        CanvasTest::TearDown();
    }
    HBRUSH red_ = nullptr;
};

TEST_F(ShapesTest, RectangleKeepsItsPenInsideItsBox)
{
    struct Case {
        const char* name;
        HPEN pen;
        RECT box;
        Picture expected;
    };
    HPEN inside = CreatePen(PS_INSIDEFRAME, 2, RGB(255, 255, 255));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    // With a one-pixel pen the box {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to 4, the outline
    // included. Without a pen the filled part is one column and one row smaller. The inside-frame
    // pen of width 2 stays within its box and leaves a single red pixel of a 5 x 5 square. The
    // centred pen of width 3 reaches one pixel beyond the box on each side, and its lowest row
    // falls off the canvas.
    const Case cases[] = {
        {"one pixel", static_cast<HPEN>(GetStockObject(WHITE_PEN)), {1, 1, 6, 5},
         {".........", ".#####...", ".#rrr#...", ".#rrr#...", ".#####...", ".........", "........."}},
        {"no pen", static_cast<HPEN>(GetStockObject(NULL_PEN)), {1, 1, 6, 5},
         {".........", ".rrrr....", ".rrrr....", ".rrrr....", ".........", ".........", "........."}},
        {"inside frame", inside, {1, 1, 6, 6},
         {".........", ".#####...", ".#####...", ".##r##...", ".#####...", ".#####...", "........."}},
        {"centred", wide, {1, 1, 8, 7},
         {"#########", "#########", "#########", "###rrr###", "###rrr###", "#########", "#########"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Clear(RGB(0, 0, 0));
        SelectObject(dc_, test.pen);
        ASSERT_TRUE(Rectangle(dc_, test.box.left, test.box.top, test.box.right, test.box.bottom));
        EXPECT_EQ(Read(), test.expected);
    }
    // Puts a stock pen back so that the two created here are no longer selected when they are
    // deleted.
    SelectObject(dc_, GetStockObject(WHITE_PEN));
    DeleteObject(inside);
    DeleteObject(wide);
}

TEST_F(ShapesTest, PolygonsFillByTheModeAndOutlineClosed)
{
    // Two overlapping squares wound the same way: the winding rule fills their overlap, the alternate
    // rule leaves it out.
    const POINT points[] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {3, 2}, {9, 2}, {9, 7}, {3, 7}};
    // Splits the eight points into two closed figures of four. Without it they would be a single
    // outline.
    const int counts[] = {4, 4};
    // Without an outline, row 3 shows nothing but the fill.
    SelectObject(dc_, GetStockObject(NULL_PEN));
    ASSERT_EQ(GetPolyFillMode(dc_), ALTERNATE);
    ASSERT_TRUE(PolyPolygon(dc_, points, counts, 2));
    // In row 3 the first square covers columns 0 to 5 and the second 3 to 8. They share columns 3
    // to 5, which stay empty here and are filled by the second drawing on top.
    EXPECT_EQ(Read()[3], "rrr...rrr");
    SetPolyFillMode(dc_, WINDING);
    ASSERT_TRUE(PolyPolygon(dc_, points, counts, 2));
    EXPECT_EQ(Read()[3], "rrrrrrrrr");

    Clear(RGB(0, 0, 0));
    SelectObject(dc_, GetStockObject(WHITE_PEN));
    // The slanted side runs from 4,0 to 0,4. In row 1 the centre of column 2 is 2.5,1.5, exactly
    // on that side, so it is not filled. The pen draws column 3, which leaves a black gap between
    // them.
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    ASSERT_TRUE(Polygon(dc_, triangle, 3));
    EXPECT_EQ(Read()[0], "#####....");
    EXPECT_EQ(Read()[1], "#r.#.....") << "a centre on the right edge is outside";
    EXPECT_EQ(Read()[4], "#........");
    EXPECT_FALSE(Polygon(dc_, triangle, 1));
}

TEST_F(ShapesTest, EllipsesAndPiesStayInTheirBox)
{
    ASSERT_TRUE(Ellipse(dc_, 0, 0, 7, 7));
    const Picture picture = Read();
    EXPECT_EQ(picture[3], "#rrrrr#..") << "the widest row touches both sides of the box";
    // With rows 0 and 6 both reached in the middle column, the ellipse fills the whole height of
    // its box.
    EXPECT_EQ(picture[0][3], '#');
    EXPECT_EQ(picture[6][3], '#');
    for (const std::string& row : picture) {
        EXPECT_EQ(row.substr(7), "..");
    }
    // Symmetric about the box's centre.
    for (int y = 0; y < 7; ++y) {
        // Compares each row with the one as far from the other end: 0 with 6, 1 with 5, and the
        // middle row with itself.
        std::string mirrored(picture[static_cast<std::size_t>(6 - y)].substr(0, 7));
        EXPECT_EQ(picture[static_cast<std::size_t>(y)].substr(0, 7), mirrored);
    }

    // The right half: from the bottom radial counter-clockwise to the top one.
    Clear(RGB(0, 0, 0));
    SelectObject(dc_, GetStockObject(NULL_PEN));
    // The radials go through 3,7 below the centre and 3,-1 above it. Going counter-clockwise from
    // the bottom to the top passes through the right side. Column 3, where the radials run, is
    // left out of the checks.
    ASSERT_TRUE(Pie(dc_, 0, 0, 7, 7, 3, 7, 3, -1));
    const Picture half = Read();
    EXPECT_EQ(half[3].substr(0, 3), "...");
    EXPECT_EQ(half[3].substr(4, 2), "rr");
}

// A pie whose box reaches thousands of pixels past the canvas: the canvas shows the pixels right of and
// above the box's centre, which lies where columns 4 and 5 and rows 3 and 4 meet; the sector is cut to
// the canvas before its rows are found.
TEST_F(ShapesTest, PiesFarLargerThanTheCanvasShowTheirPart)
{
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Clear(RGB(0, 0, 0));
    // The first radial runs to the right and the second upwards, so counter-clockwise between them
    // lies the upper right quarter: columns 5 to 8 of rows 0 to 3.
    ASSERT_TRUE(Pie(dc_, -3000, -3000, 3010, 3008, 100, 3, 4, -100));
    EXPECT_EQ(Read(), (Picture{".....rrrr", ".....rrrr", ".....rrrr", ".....rrrr", ".........", ".........",
                               "........."}));
}

// Ellipses and round rectangles reaching far past the canvas, or cut by a clip region to a few rows, show
// the pixels the same shape has on a canvas that holds all of it (the big canvas's origin moved so that
// the small one's pixels are its middle).
TEST_F(ShapesTest, ShapesPastTheCanvasOrClipShowThePixelsOfTheWholeShape)
{
    struct Case {
        const char* name;
        bool ellipse;
        int penWidth;
        RECT box;
    };
    const Case cases[] = {
        {"ellipse around the canvas", true, 1, {-300, -250, 280, 290}},
        {"ellipse's edge across the canvas", true, 1, {-491, -82, 89, 498}},
        {"wide pen across the canvas", true, 16, {-480, -90, 95, 505}},
        {"round rectangle, corner on the canvas", false, 3, {1, 1, 400, 500}},
        {"round rectangle above the canvas", false, 1, {-300, -300, 300, 5}},
    };
    // The large bitmap is 640 pixels square with its origin in the middle, so it takes coordinates
    // from -320 to 319. The nine by seven pixels of the small canvas begin at 320,320 on it.
    constexpr int offset = 320;
    const HDC whole = CreateCompatibleDC(nullptr);
    const HBITMAP wholeBitmap = CreateCompatibleBitmap(whole, 2 * offset, 2 * offset);
    SelectObject(whole, wholeBitmap);
    SelectObject(whole, red_);
    SetViewportOrgEx(whole, offset, offset, nullptr);
    const HRGN middleRows = CreateRectRgn(0, 2, width_, 5);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const HPEN pen = CreatePen(PS_SOLID, test.penWidth, RGB(255, 255, 255));
        // Both canvases are drawn through the same calls, so a difference in the pictures can come
        // from the canvas or the clip but not from the arguments.
        const auto draw = [&](HDC dc) {
            SelectObject(dc, pen);
            if (test.ellipse) {
                ASSERT_TRUE(Ellipse(dc, test.box.left, test.box.top, test.box.right, test.box.bottom));
            } else {
                ASSERT_TRUE(RoundRect(dc, test.box.left, test.box.top, test.box.right, test.box.bottom, 16, 12));
            }
            // Takes the pen out again, because it is deleted at the end of each case.
            SelectObject(dc, GetStockObject(WHITE_PEN));
        };
        // The rectangle is in coordinates relative to the moved origin, so covering the whole
        // bitmap means starting at -320.
        const RECT all{-offset, -offset, offset, offset};
        FillRect(whole, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        draw(whole);
        Picture expected = wintest::ReadPicture(whole, width_, height_);

        Clear(RGB(0, 0, 0));
        draw(dc_);
        EXPECT_EQ(Read(), expected);

        Clear(RGB(0, 0, 0));
        // The clip is set after the canvas has been cleared, or the rows outside it would keep the
        // previous drawing. It is removed again before the next case.
        SelectClipRgn(dc_, middleRows);
        draw(dc_);
        SelectClipRgn(dc_, nullptr);
        // Outside the clip the picture must stay black, while rows 2 to 4 must equal those of the
        // unclipped shape.
        for (int y : {0, 1, 5, 6}) {
            expected[static_cast<std::size_t>(y)] = std::string(static_cast<std::size_t>(width_), '.');
        }
        EXPECT_EQ(Read(), expected) << "clipped to rows 2 to 4";
        DeleteObject(pen);
    }
    DeleteObject(middleRows);
    // The device context goes before the bitmap and the shared red brush, both of which are still
    // selected into it.
    DeleteDC(whole);
    DeleteObject(wholeBitmap);
}

// An ellipse copied onto a plain clip goes to the pixels row by row; merged onto black it takes the same
// pixels through its regions. Both must agree for every pen and brush, clipped or not.
TEST_F(ShapesTest, EllipsesCopiedRowByRowHaveThePixelsOfTheirRegions)
{
    struct Case {
        const char* name;
        RECT box;
        int penStyle;  // -1: no pen
        int penWidth;
        bool filled;
    };
    // The boxes include degenerate ones: thinner than the pen, without any area, or with the
    // corners in reverse. The empty box must still show its wide pen, since blank pictures are
    // refused below.
    const Case cases[] = {
        {"thin pen, filled", {2, 3, 40, 30}, PS_SOLID, 1, true},
        {"wide pen past the canvas, hollow", {-10, -6, 50, 41}, PS_SOLID, 16, false},
        {"wide pen inside the frame", {3, 3, 45, 33}, PS_INSIDEFRAME, 5, true},
        {"no pen", {1, 1, 30, 20}, -1, 0, true},
        {"a box thinner than its pen", {10, 10, 14, 30}, PS_SOLID, 6, true},
        {"an empty box with a wide pen", {20, 15, 20, 15}, PS_SOLID, 16, false},
        {"a box given right to left", {40, 30, 4, 2}, PS_SOLID, 3, true},
    };
    constexpr int width = 48;
    constexpr int height = 36;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    const Picture blank(height, std::string(width, '.'));
    for (const Case& test : cases) {
        for (const bool clipped : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (clipped ? ", clipped" : ""));
            const HPEN pen = test.penStyle < 0 ? nullptr : CreatePen(test.penStyle, test.penWidth, RGB(255, 255, 255));
            SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
            SelectObject(dc, test.filled ? static_cast<HGDIOBJ>(red_) : GetStockObject(HOLLOW_BRUSH));
            // Starts from black and sets the clip afterwards, so the ground is cleared in full.
            // The mix mode and clip are put back before the pixels are read, so one drawing does
            // not affect the next.
            const auto draw = [&](int mix) {
                FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                if (clipped) {
                    IntersectClipRect(dc, 5, 4, 31, 22);
                }
                SetROP2(dc, mix);
                EXPECT_TRUE(Ellipse(dc, test.box.left, test.box.top, test.box.right, test.box.bottom));
                SetROP2(dc, R2_COPYPEN);
                SelectClipRgn(dc, nullptr);
                return wintest::ReadPicture(dc, width, height);
            };
            const Picture copied = draw(R2_COPYPEN);
            // Two drawings that both failed to mark anything would be equal, so the picture must
            // first be shown to have content.
            EXPECT_NE(copied, blank);
            // R2_MERGEPEN combines pen and ground by OR. On a black ground of zeros that gives the
            // pen's or brush's own colour, which makes the two pictures comparable.
            EXPECT_EQ(copied, draw(R2_MERGEPEN));
            SelectObject(dc, GetStockObject(WHITE_PEN));
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            if (pen) {
                DeleteObject(pen);
            }
        }
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
