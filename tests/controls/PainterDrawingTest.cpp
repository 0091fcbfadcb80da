// The base painter's drawing, on memory surfaces read back pixel by pixel: what it leaves undrawn, glyph
// geometry worked out from the rules by hand, buttons and captions against the canvas's own text.

#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/painters/clClassicPainters.h"

#include "controls/clGeometry.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace controls;
using testsupport::Surface;

using controlstest::kGround;

using controlstest::SurfaceCanvas;

// The pixels of one colour, as rows of '#' and '.'.
std::vector<std::string> Mask(const Surface& surface, win::COLORREF color)
{
    // GetPixel returns a resolved RGB value, so the colour passed in must be resolved as well:
    // callers give 0 for black or run a system colour through gui::ColorToRGB first. The match is
    // exact, so a pixel one shade off shows as '.'. The result is indexed by row first:
    // rows[y][x].
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x)
            row += win::GetPixel(surface.DC(), x, y) == color ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Class() hands back a pointer to a painter object. Going through it tests the base painter's own
// steps, with the hooks in the first test below drawing nothing around them.
const TclCustomLookAndFeelPainter& Base()
{
    return *TclCustomLookAndFeelPainter::Class();
}

class PainterDrawingTest : public controlstest::ControlsTest {};

// Painted(kGround) counts the pixels that differ from the ground colour, so 0 means the call left
// the surface untouched.
TEST_F(PainterDrawingTest, BasePainterLeavesFramesMarksTabsAndBarsUndrawn)
{
    Surface surface(40, 30, kGround);
    SurfaceCanvas on(surface);
    const TclCustomLookAndFeelPainter& p = Base();
    const win::RECT r{2, 2, 38, 28};
    // The lambdas share one surface that is not cleared between calls. If one of them draws, the
    // calls after it fail too, and the lowest index reported is the one to look at. The last entry
    // passes 128, whose low seven bits are 0, and must draw as little as clikNone does.
    const std::function<void()> calls[] = {
        [&] { p.PaintBorder(on.canvas, r); },
        [&] { p.PaintButtonFrame(on.canvas, r, cxbsPressed); },
        [&] { p.PaintButtonGroupFrame(on.canvas, r, true, true); },
        [&] { p.PaintExpandButton(on.canvas, r, true, gui::clRed); },
        [&] { p.PaintCheckBoxFrame(on.canvas, r, cxbsNormal); },
        [&] { p.PaintHeaderFrame(on.canvas, r, 0, clAllSides); },
        [&] { p.PaintHeaderSectionFrame(on.canvas, r, clAllSides, cxbsNormal); },
        [&] { p.PaintSortMark(on.canvas, r, true); },
        [&] { p.PaintFooterFrame(on.canvas, r); },
        [&] { p.PaintFooterCellFrame(on.canvas, r); },
        [&] { p.PaintFilterDropButton(on.canvas, r, cxbsHot, true); },
        [&] { p.PaintTabItem(on.canvas, r, clAllSides, "Tab", cxbsNormal, false, nullptr, gui::clRed, gui::clRed, true); },
        [&] { p.PaintTabFrame(on.canvas, r, 1, clAllSides, false); },
        [&] { p.PaintTabStrip(on.canvas, r, clAllSides, false); },
        [&] { p.PaintScrollBarPart(on.canvas, true, r, clsbpThumb, cxbsNormal); },
        [&] { p.PaintSplitterFrame(on.canvas, r, TclBackground{nullptr, gui::clRed}, true); },
        [&] { p.PaintEditorButton(on.canvas, r, clebkDown, cxbsNormal); },
        [&] { p.PaintProgressFrame(on.canvas, r, false); },
        [&] { p.PaintProgressChunk(on.canvas, r, false); },
        [&] { p.PaintGroupBoxClient(on.canvas, r, r); },
        [&] { p.PaintGroupBoxCaption(on.canvas, r, clcpTop); },
        [&] { p.PaintGroupBoxFrame(on.canvas, r, clcpTop); },
        [&] { p.PaintPanelBackground(on.canvas, nullptr, r, gui::clRed); },
        [&] { p.PaintPanelFrame(on.canvas, r); },
        [&] { p.PaintPanelCaption(on.canvas, r, clcpTop); },
        [&] { p.PaintPanelContent(on.canvas, r, true); },
        [&] { p.PaintAuxFrame(on.canvas, r); },
        [&] { p.PaintTrackBarTrack(on.canvas, r, r, true, true, true); },
        [&] { p.PaintTrackBarThumb(on.canvas, r, cxbsNormal, true, cltsPlain); },
        [&] { p.PaintSplitterGrip(on.canvas, r, 0, true, true); },
        [&] { p.PaintNavigatorGlyph(on.canvas, nullptr, 0, 0, r, true, false); },
        [&] { p.PaintIndicatorGlyph(on.canvas, r, clikNone); },
        [&] { p.PaintIndicatorGlyph(on.canvas, r, 128); },
    };
    // The lambdas carry no names, so the index in the message is what ties a failure to its entry
    // in the list.
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        calls[i]();
        EXPECT_EQ(surface.Painted(kGround), 0) << "call " << i;
    }
}

// Each case gets a fresh 13 x 13 surface. With a frame 2 wide on each side the inside runs from 2
// to 10, that is 9 x 9 pixels, and only there may fill and tick appear.
TEST_F(PainterDrawingTest, CheckBoxMarkColoursAndFill)
{
    struct Case {
        TclButtonState state;
        TclCheckBoxState value;
        gui::TColor mark;  // clNone: no mark
        gui::TColor fill;
    };
    // The fill depends on the state alone: the window colour when normal, the button face when
    // pressed or disabled. The mark's colour depends on both columns, since a checked box turns
    // grey when disabled and a grayed one is grey even in the normal state.
    const Case cases[] = {
        {cxbsNormal, clcbsUnchecked, gui::clNone, gui::clWindow},
        {cxbsNormal, clcbsChecked, gui::clBtnText, gui::clWindow},
        // Grayed shows the tick in grey.
        {cxbsNormal, clcbsGrayed, gui::clGrayText, gui::clWindow},
        {cxbsDisabled, clcbsChecked, gui::clGrayText, gui::clBtnFace},
        {cxbsPressed, clcbsUnchecked, gui::clNone, gui::clBtnFace},
    };
    for (const Case& c : cases) {
        // State and value are folded into one number for the failure message, the state in the
        // tens and the value in the units.
        SCOPED_TRACE(int(c.state) * 10 + c.value);
        Surface surface(13, 13, kGround);
        {
            SurfaceCanvas on(surface);
            Base().PaintCheckBox(on.canvas, win::RECT{0, 0, 13, 13}, c.state, c.value);
        }
        // The frame (2 wide in the base painter) is not drawn; the inside is filled.
        EXPECT_EQ(win::GetPixel(surface.DC(), 1, 1), kGround);
        // The two upper corners of the inside are read because the tick does not reach them, so
        // they show the fill in the cases with a mark as well.
        EXPECT_EQ(win::GetPixel(surface.DC(), 2, 2), gui::ColorToRGB(c.fill));
        EXPECT_EQ(win::GetPixel(surface.DC(), 10, 2), gui::ColorToRGB(c.fill));
        // Any inside pixel that is not fill counts as part of the mark and must have the mark's
        // exact colour. This catches a stray third colour as well as a missing tick.
        int marked = 0;
        for (int y = 2; y < 11; ++y)
            for (int x = 2; x < 11; ++x) {
                const win::COLORREF pixel = win::GetPixel(surface.DC(), x, y);
                if (pixel != gui::ColorToRGB(c.fill)) {
                    ++marked;
                    EXPECT_EQ(pixel, gui::ColorToRGB(c.mark)) << x << ", " << y;
                }
            }
        if (c.mark == gui::clNone) {
            EXPECT_EQ(marked, 0);
        } else {
            // The tick's turning points on its three rows: w 7, h 5, mx 5, rows 7 to 9.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(win::GetPixel(surface.DC(), 5, 7 + k), gui::ColorToRGB(c.mark)) << k;
            EXPECT_GE(marked, 3 * 7);
        }
    }
}

// The caption is checked against a second surface on which the canvas writes the same text into
// the expected rectangle. No glyph shapes are written into the test, so it holds for whatever font
// the canvas uses.
TEST_F(PainterDrawingTest, ButtonCaptionRectLosesTheOddRowAndRisesWhenLow)
{
    struct Case {
        int height;
        win::RECT captionRect;
        TclButtonState state;
    };
    // With 21 rows the odd last row is dropped and the caption is centred in 0 to 20. With 15 rows
    // the bottom likewise goes from 15 to 14, and the top also moves up to -1 because the button
    // is low. The disabled case shows that the state does not change the rectangle.
    const Case cases[] = {
        {21, {0, 0, 60, 20}, cxbsNormal},
        {15, {0, -1, 60, 14}, cxbsNormal},
        {21, {0, 0, 60, 20}, cxbsDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height * 10 + c.state);
        Surface drawn(60, c.height, kGround);
        {
            SurfaceCanvas on(drawn);
            Base().PaintButton(on.canvas, win::RECT{0, 0, 60, c.height}, "Run", c.state);
            // The caption is written with a clear brush, as the reference below does by hand. The
            // brush must be solid again afterwards, or a later fill on the same canvas would come
            // out wrong.
            EXPECT_EQ(on.frame.Brush()->Style(), gui::bsSolid);
        }
        // The steps of the reference follow the order a button needs: the face first, then the
        // clear brush so that the text does not paint a box behind itself, then the font colour,
        // then the text.
        Surface reference(60, c.height, kGround);
        {
            SurfaceCanvas on(reference);
            on.canvas.FillRectColor(win::RECT{0, 0, 60, c.height}, gui::clBtnFace);
            on.frame.Brush()->SetStyle(gui::bsClear);
            // A disabled caption differs in two ways: the font takes the shadow colour, and the
            // last argument of PaintText is false.
            on.frame.Font()->SetColor(c.state == cxbsDisabled ? gui::clBtnShadow : gui::clBtnText);
            on.canvas.PaintText("Run", c.captionRect, 0x0264, c.state != cxbsDisabled);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(reference, &where), 0) << where;
        // Two surfaces holding nothing but the face colour would also be equal. This asks for at
        // least one pixel of another colour, so that the comparison above cannot pass on a caption
        // that was never written.
        EXPECT_GT(drawn.Painted(gui::ColorToRGB(gui::clBtnFace)), 0);
    }
}

// The geometry is checked as numbers first and as pixels afterwards. The base is 2 * depth - 1,
// which gives the apex a middle pixel to stand on and lets each row of the triangle shrink by one
// pixel on both sides.
TEST_F(PainterDrawingTest, ArrowTrianglesAreCentredAndSizedByTheRect)
{
    struct Case {
        win::RECT rect;
        bool proportional;
        TclArrowDirection direction;
        std::array<win::POINT, 3> points;  // apex first
    };
    // 16 x 16: depth (16 - 1) div 4 + 1 = 4, base 7, box at ((16 - 7) div 2, (16 - 4) div 2).
    const Case cases[] = {
        {{0, 0, 16, 16}, true, cladDown, {{{7, 9}, {4, 6}, {10, 6}}}},
        {{0, 0, 16, 16}, true, cladUp, {{{7, 6}, {4, 9}, {10, 9}}}},
        {{0, 0, 16, 16}, true, cladRight, {{{9, 7}, {6, 4}, {6, 10}}}},
        {{0, 0, 16, 16}, true, cladLeft, {{{6, 7}, {9, 4}, {9, 10}}}},
        // 24 x 8 made square: (8, 0, 16, 8); depth (8 - 1) div 4 + 1 = 2, base 3.
        {{0, 0, 24, 8}, true, cladDown, {{{11, 4}, {10, 3}, {12, 3}}}},
        // Not proportional: the width decides; depth 6, base 11, box at (6, 1).
        {{0, 0, 24, 8}, false, cladDown, {{{11, 6}, {6, 1}, {16, 1}}}},
    };
    // For the first case the box starts at x (16 - 7) div 2 = 4 and y (16 - 4) div 2 = 6. The base
    // therefore runs from 4 to 10 on row 6, and the apex is at x 4 + 3 = 7 on row 6 + 3 = 9. Left
    // and right arrows swap the two extents, so their box starts at (6, 4).
    for (const Case& c : cases) {
        const std::array<win::POINT, 3> points = ComputeArrowPolygon(c.rect, 0, c.proportional, c.direction);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(points[i].x, c.points[i].x) << int(c.direction) << " point " << i;
            EXPECT_EQ(points[i].y, c.points[i].y) << int(c.direction) << " point " << i;
        }
    }
    Surface surface(16, 16, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintArrowGlyph(on.canvas, win::RECT{0, 0, 16, 16}, cladDown, gui::clBlack);
    }
    // The outline belongs to the triangle, so rows 6 to 9 are filled including their end pixels: 7
    // + 5 + 3 + 1 = 16 pixels. The disabled arrow test below counts on the same 16.
    std::vector<std::string> expected(16, std::string(16, '.'));
    expected[6] = "....#######.....";
    expected[7] = ".....#####......";
    expected[8] = "......###.......";
    expected[9] = ".......#........";
    EXPECT_EQ(Mask(surface, 0), expected);
}

// The order of the two triangles matters. Pixel (7, 9) lies in both of them, and reading the
// shadow colour there shows that the highlight copy was drawn first and the shadow one over it.
TEST_F(PainterDrawingTest, DisabledButtonArrowIsTwoTriangles)
{
    Surface surface(16, 16, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintButtonArrow(on.canvas, win::RECT{0, 0, 16, 16}, cxbsDisabled, cladDown);
    }
    // The highlight copy moved by (1, 1) shows below the shadow one at the apex and the right end.
    EXPECT_EQ(win::GetPixel(surface.DC(), 7, 9), gui::ColorToRGB(gui::clBtnShadow));
    // The highlight shows beyond the shadow at x 10 and 11 on row 7, 9 and 10 on row 8, 8 and 9 on
    // row 9, and 8 on row 10. That is 2 + 2 + 2 + 1 = 7, the number added to the 16 shadow pixels
    // below.
    EXPECT_EQ(win::GetPixel(surface.DC(), 8, 10), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(win::GetPixel(surface.DC(), 11, 7), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(win::GetPixel(surface.DC(), 4, 6), gui::ColorToRGB(gui::clBtnShadow));
    // The shadow triangle covers all but 7 pixels of the highlight one.
    EXPECT_EQ(surface.Painted(kGround), 16 + 7);
}

// The arrow rule above would give depth (12 - 1) div 4 + 1 = 3 and base 5 for this rectangle. The
// drop-down glyph is one step larger, 4 deep and 7 wide, so it must not be replaced by a plain
// arrow in the same rectangle.
TEST_F(PainterDrawingTest, DropDownGlyphInTwelvePixelsIsSevenWideFourHigh)
{
    Surface surface(12, 12, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintDropDownGlyph(on.canvas, win::RECT{0, 0, 12, 12}, gui::clBlack);
    }
    // The glyph is centred with the remainder to the right: x starts at (12 - 7) div 2 = 2,
    // leaving three free columns after it, and y starts at (12 - 4) div 2 = 4.
    std::vector<std::string> expected(12, std::string(12, '.'));
    expected[4] = "..#######...";
    expected[5] = "...#####....";
    expected[6] = "....###.....";
    expected[7] = ".....#......";
    EXPECT_EQ(Mask(surface, 0), expected);
}

// The small button is a border, a fill and a cross in one call, while PaintExpandCross draws the
// cross alone. Both are tested in 11 x 11, where the odd size gives the arms a middle row and
// column at 5.
TEST_F(PainterDrawingTest, ExpandCrossAndSmallExpandButton)
{
    Surface surface(11, 11, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintSmallExpandButton(on.canvas, win::RECT{0, 0, 11, 11}, false, gui::clRed, gui::clWhite);
    }
    std::vector<std::string> cross(11, std::string(11, '.'));
    // Both arms run from 2 to 8, leaving two pixels free at each end, one for the border and one
    // for the white inside. They cross at (5, 5), which is set twice here and is one pixel of the
    // mask.
    for (int i = 2; i <= 8; ++i) {
        cross[5][std::size_t(i)] = '#';
        cross[std::size_t(i)][5] = '#';
    }
    EXPECT_EQ(Mask(surface, gui::ColorToRGB(gui::clBtnText)), cross);
    EXPECT_EQ(win::GetPixel(surface.DC(), 0, 0), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(win::GetPixel(surface.DC(), 10, 5), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(win::GetPixel(surface.DC(), 1, 1), gui::ColorToRGB(gui::clWhite));

    // With true as the last argument the upright arm is left out. Seven painted pixels, all on row
    // 5, also show that this function fills nothing behind the cross.
    Surface minus(11, 11, kGround);
    {
        SurfaceCanvas on(minus);
        PaintExpandCross(on.canvas, win::RECT{0, 0, 11, 11}, gui::clBlack, true);
    }
    EXPECT_EQ(minus.Painted(kGround), 7);
    EXPECT_EQ(Mask(minus, 0)[5], "..#######..");
}

// The false here draws the chevrons pointing down.
TEST_F(PainterDrawingTest, GroupExpandChevronsPointByState)
{
    Surface surface(15, 15, kGround);
    {
        SurfaceCanvas on(surface);
        PaintGroupExpandChevrons(on.canvas, win::RECT{0, 0, 15, 15}, gui::clBlack, false);
    }
    // Left x (15 - 7) div 2 = 4, top (15 - 9) div 2 = 3; pointing down, two rows thick, 4 rows apart.
    const std::vector<std::string> rows = Mask(surface, 0);
    EXPECT_EQ(rows[3], "....#.....#....");
    EXPECT_EQ(rows[4], "....##...##....");
    EXPECT_EQ(rows[5], ".....##.##.....");
    EXPECT_EQ(rows[6], "......###......");
    // Row 7 belongs to both chevrons: the pixel in the middle is the tip of the upper one, and the
    // outer two are the first row of the lower one, which starts at 3 + 4 = 7.
    EXPECT_EQ(rows[7], "....#..#..#....");
    EXPECT_EQ(rows[10], "......###......");
    EXPECT_EQ(rows[11], ".......#.......");
    // Each chevron is a 7-pixel bent line drawn on two successive rows, so 14 pixels, and the two
    // do not overlap: 2 * 2 * 7 = 28.
    EXPECT_EQ(surface.Painted(kGround), 2 * 2 * 7);
}

// The qualified call runs the base painter's own body on a standard painter object, so the frame
// that body asks for is still the standard painter's. The rectangle for face and cross shrinks by
// 2, the normal width, even though the state is cxbsDefault with its frame of 3.
TEST_F(PainterDrawingTest, FilterDismissButtonShrinksByTheNormalFrameWidth)
{
    // Standard: frame 3 for the default button, 2 otherwise, drawn by its own PaintButtonFrame.
    const TclCustomLookAndFeelPainter& standard = *TclStandardLookAndFeelPainter::Class();
    Surface surface(16, 14, kGround);
    {
        SurfaceCanvas on(surface);
        standard.TclCustomLookAndFeelPainter::PaintFilterDismissButton(on.canvas, win::RECT{0, 0, 16, 14}, cxbsDefault);
    }
    // The default frame's black ring and its highlight, then the face from (2, 2) on.
    EXPECT_EQ(win::GetPixel(surface.DC(), 1, 1), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(win::GetPixel(surface.DC(), 2, 2), gui::ColorToRGB(gui::clBtnFace));
    EXPECT_EQ(win::GetPixel(surface.DC(), 13, 11), gui::ColorToRGB(gui::clBtnFace));
    // The cross: side 16 div 2 = 8, made odd 7, centred in (2, 2, 14, 12) at (4, 3); each diagonal 2 wide.
    // Both ends of a row are the black outer ring.
    const std::vector<std::string> rows = Mask(surface, gui::ColorToRGB(gui::clBtnText));
    // The rows read are the first, middle and last of the 7-row cross. The diagonals start at x 4
    // and x 10, come together on row 6 at x 7 and 8, and part again to the same places on row 9.
    EXPECT_EQ(rows[3], "#...##....##...#");
    EXPECT_EQ(rows[6], "#......##......#");
    EXPECT_EQ(rows[9], "#...##....##...#");
    // The pixels that are not face are the frame's 16 * 14 - 12 * 10 = 104 plus the cross. Two
    // diagonals of 7 rows, each 2 wide, make 28, less the 2 pixels they share on the middle row,
    // which leaves 26.
    EXPECT_EQ(surface.Painted(gui::ColorToRGB(gui::clBtnFace)) - (16 * 14 - 12 * 10), 7 * 2 * 2 - 2);
}

TEST_F(PainterDrawingTest, IndicatorGlyphUsesTheLowSevenBitsOfTheKind)
{
    // The surface lives on the heap and is handed out, because the tests below read it after the
    // canvas is gone. The canvas refers to that surface and ends with the lambda, while the
    // pointer's target stays where it is.
    auto draw = [](TclIndicatorKind kind) {
        auto surface = std::make_unique<Surface>(12, 13, kGround);
        SurfaceCanvas on(*surface);
        Base().PaintIndicatorGlyph(on.canvas, win::RECT{0, 0, 12, 13}, kind);
        return surface;
    };
    const auto arrow = draw(clikArrow);
    // 129 is 128 + 1, and its low seven bits give 1, the same image as the arrow.
    const auto high = draw(129);
    EXPECT_EQ(arrow->Differences(*high), 0);
    // Image 0 at ((12 - 8) div 2, (13 - 9) div 2) = (2, 2): its first row "..X....." and fifth "..XXXXX.".
    const std::vector<std::string> rows = Mask(*arrow, 0);
    EXPECT_EQ(rows[2], "....#.......");
    EXPECT_EQ(rows[6], "....#####...");
    // The sum is the number of set pixels in the nine rows of the image. Since nothing more is
    // painted, the blank pixels of the image leave the ground as it was.
    EXPECT_EQ(arrow->Painted(kGround), 1 + 2 + 3 + 4 + 5 + 4 + 3 + 2 + 1);
    const auto filter = draw(clikFilter);
    // This is the second row of the filter image, full across its 8 pixels and moved to x 2 and y
    // 2 + 1 = 3 by the same centring.
    EXPECT_EQ(Mask(*filter, 0)[3], "..########..");
}

// The lines stand on every second row and the dots, at x 3, on the first, third and fifth of them.
// Rows 4 and 8 therefore have a line without a dot.
TEST_F(PainterDrawingTest, IndicatorCustomizeMarkIsFiveLinesThreeDots)
{
    Surface surface(14, 13, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintIndicatorCustomizeMark(on.canvas, win::RECT{0, 0, 14, 13}, gui::clBlack);
    }
    // Rows from (13 - 9) div 2 = 2 every second row; lines from x 5 to 3 + (14 - 6) - 1 = 10.
    const std::vector<std::string> rows = Mask(surface, 0);
    EXPECT_EQ(rows[2], "...#.######...");
    EXPECT_EQ(rows[4], ".....######...");
    EXPECT_EQ(rows[6], "...#.######...");
    EXPECT_EQ(rows[8], ".....######...");
    EXPECT_EQ(rows[10], "...#.######...");
    // Five lines of 6 pixels and three single dots make 33, which also rules out a fill or a frame
    // around the mark.
    EXPECT_EQ(surface.Painted(kGround), 5 * 6 + 3);
}

// The caption is drawn straight onto the ground with a clear brush, so the reference needs no
// fill. The last argument of PaintText, false, is what asks the canvas for the disabled look.
TEST_F(PainterDrawingTest, HeaderSectionCaptionDisabledIsTheCanvasEmbossedText)
{
    const win::RECT rect{2, 2, 70, 20};
    const int flags = clCellTextFlags(clhaLeft, clvaCenter, false, false);
    Surface drawn(72, 22, kGround);
    {
        SurfaceCanvas on(drawn);
        Base().PaintHeaderSectionCaption(on.canvas, rect, cxbsDisabled, clhaLeft, clvaCenter, false, false, "Flow",
                                         nullptr, gui::clRed);
    }
    Surface reference(72, 22, kGround);
    {
        SurfaceCanvas on(reference);
        on.frame.Brush()->SetStyle(gui::bsClear);
        on.canvas.PaintText("Flow", rect, flags, false);
    }
    std::string where;
    EXPECT_EQ(drawn.Differences(reference, &where), 0) << where;
    // At least one pixel must have been written, otherwise two empty surfaces would pass the
    // comparison.
    EXPECT_GT(drawn.Painted(kGround), 0);
    // These two checks fix the flags apart from the drawing. With both options off the text is a
    // single line; with both on, word break takes the place of single line and the ellipsis is
    // added.
    EXPECT_EQ(flags, clTextLeft | clTextVCenter | clTextSingleLine);
    EXPECT_EQ(clCellTextFlags(clhaCenter, clvaBottom, true, true),
              clTextHCenter | clTextBottom | clTextWordBreak | clTextEndEllipsis);
}

// The callback's answer decides who paints the background: true means it has done so and the
// painter must not fill over it, false leaves the fill to the painter.
TEST_F(PainterDrawingTest, CellContentFillsUnlessTheCallbackPaints)
{
    // The callback paints nothing itself, so each changed pixel comes from the painter. The bound
    // method keeps a plain pointer to this object, which must therefore outlive the paint call.
    struct Callback {
        bool answer;
        int calls = 0;
        bool Draw(TclCanvas*, const win::RECT&)
        {
            ++calls;
            return answer;
        }
    };
    for (bool painted : {false, true}) {
        Callback callback{painted};
        Surface surface(20, 10, kGround);
        {
            SurfaceCanvas on(surface);
            Base().PaintCellContent(on.canvas, win::RECT{0, 0, 20, 10}, win::RECT{0, 0, 20, 10}, cxbsNormal,
                                    clhaLeft, clvaTop, false, false, "", nullptr, gui::clBlack, gui::clRed,
                                    TclCustomDrawBackground::Of<&Callback::Draw>(&callback), false);
        }
        EXPECT_EQ(callback.calls, 1);
        // The text is empty and adds no pixels: a fill gives 20 * 10 = 200 changed ones, and a
        // skipped fill gives none.
        EXPECT_EQ(surface.Painted(kGround), painted ? 0 : 200);
    }
}

// Three drawings share one surface without touching: the split line takes rows 0 and 1, the gauge
// rows 3 to 8 and the separator row 10.
TEST_F(PainterDrawingTest, SplitLineProgressGaugeAndFooterSeparator)
{
    Surface surface(20, 12, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintHeaderSplitLine(on.canvas, win::RECT{0, 0, 20, 2}, 3, gui::clRed, TclBackground{nullptr, gui::clBlue});
        Base().PaintProgressGauge(on.canvas, win::RECT{0, 3, 20, 9}, win::RECT{1, 4, 6, 8},
                                  TclBackground{nullptr, gui::clWhite}, false);
        Base().PaintFooterSeparator(on.canvas, win::RECT{0, 10, 20, 11});
    }
    // The indent of 3 leaves three pixels of background at each end and 20 - 2 * 3 = 14 pixels of
    // line between them.
    EXPECT_EQ(Mask(surface, gui::ColorToRGB(gui::clBlue))[0], "###..............###");
    EXPECT_EQ(Mask(surface, gui::ColorToRGB(gui::clRed))[1], "...##############...");
    EXPECT_EQ(Mask(surface, win::RGB(128, 128, 128))[3], "####################");
    // The next checks divide up row 5 of the gauge: 1 pixel of border, 5 of the filled part from x
    // 1 to 5, 13 of background from 6 to 18, and 1 of border, 20 in total.
    EXPECT_EQ(Mask(surface, win::RGB(128, 128, 128))[5], "#..................#");
    EXPECT_EQ(Mask(surface, gui::ColorToRGB(gui::clNavy))[5], ".#####..............");
    EXPECT_EQ(Mask(surface, gui::ColorToRGB(gui::clWhite))[5], "......#############.");
    EXPECT_EQ(Mask(surface, gui::ColorToRGB(gui::clBtnShadow))[10], "####################");
}

// Without text the button shrinks to its middle third and the text rectangle stays empty. With
// text the button keeps its height, unless the text is longer than the room left for it.
TEST_F(PainterDrawingTest, NavigationButtonsLayOutAroundThreeArrowHeights)
{
    struct Case {
        bool isNext;
        bool noText;
        int extent;
        win::RECT button;
        win::RECT text;
        win::RECT arrow;
    };
    // Margins (0, 6, 2, 6) before, (2, 6, 0, 6) after; arrows 7 x 7.
    const Case cases[] = {
        {false, true, 0, {0, 33, 20, 66}, {0, 0, 0, 0}, {6, 46, 13, 53}},
        // Inner (0, 6, 18, 94): the arrow band is 21 rows, the text from 32 to 94 - 14.
        {false, false, 40, {0, 0, 20, 100}, {0, 32, 18, 80}, {5, 13, 12, 20}},
        // A text 12 rows longer than its rect: the arrow rises by 12, the text and button grow by 12 each way.
        {false, false, 60, {0, -12, 20, 112}, {0, 20, 18, 92}, {5, 1, 12, 8}},
        {true, false, 40, {0, 0, 20, 100}, {2, 32, 20, 80}, {7, 13, 14, 20}},
    };
    // In the first case the button is rows 33 to 66 and the arrow is centred in it without
    // margins: x (20 - 7) div 2 = 6, y 33 + (33 - 7) div 2 = 46. In the second it is centred in
    // the inner rectangle's band: x (18 - 7) div 2 = 5, y 6 + (21 - 7) div 2 = 13. For 60 the text
    // room is 80 - 32 = 48, so 12 rows are lacking.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extent);
        // The button is both input and result: it goes in as the whole area and may come back
        // smaller or larger. It has to be set anew for each case, or one case would start from the
        // last one's answer.
        win::RECT button{0, 0, 20, 100};
        win::RECT text{};
        win::RECT arrow{};
        Base().CalcSchedulerNavButtonRects(c.isNext, c.noText, c.extent, c.extent / 2, button, text, arrow);
        EXPECT_TRUE(clRectEquals(button, c.button));
        EXPECT_TRUE(clRectEquals(text, c.text));
        EXPECT_TRUE(clRectEquals(arrow, c.arrow));
    }
}

// The frame is open on the side where the next button meets its edge, which is why the right
// column shows plain face while the other three sides carry the shadow.
TEST_F(PainterDrawingTest, NavigationButtonFramesAndChevron)
{
    Surface surface(12, 11, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintSchedulerNavButton(on.canvas, win::RECT{0, 0, 12, 11}, win::RECT{2, 2, 9, 9}, true, cxbsNormal);
    }
    // The next button: shadow on the left, top and bottom, then highlight left and top inside; face on the right.
    EXPECT_EQ(win::GetPixel(surface.DC(), 0, 5), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(win::GetPixel(surface.DC(), 6, 0), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(win::GetPixel(surface.DC(), 6, 10), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(win::GetPixel(surface.DC(), 11, 5), gui::ColorToRGB(gui::clBtnFace));
    EXPECT_EQ(win::GetPixel(surface.DC(), 1, 5), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(win::GetPixel(surface.DC(), 10, 1), gui::ColorToRGB(gui::clBtnHighlight));
    // The chevron in 7 x 7 at (2, 2): four steps of two-pixel dashes from the left end, a bar on the right.
    const std::vector<std::string> rows = Mask(surface, gui::ColorToRGB(gui::clBtnText));
    // Each row moves the dash one pixel to the right until row 5, the middle of rows 2 to 8, and
    // then back again. The bar stays at x 8, the last column of the arrow's rectangle.
    EXPECT_EQ(rows[2], "..##....#...");
    EXPECT_EQ(rows[3], "...##...#...");
    EXPECT_EQ(rows[4], "....##..#...");
    EXPECT_EQ(rows[5], ".....##.#...");
    EXPECT_EQ(rows[6], "....##..#...");
    EXPECT_EQ(rows[8], "..##....#...");
}

// The same button is painted twice, once with an empty text rectangle and once with a real one.
// Subtracting one from the other leaves the text alone, whatever the frame, face and arrow look
// like.
TEST_F(PainterDrawingTest, NavigationButtonTextIsWrittenUpwardsInsideItsRect)
{
    const win::RECT button{0, 0, 24, 90};
    const win::RECT arrow{8, 8, 15, 15};
    const win::RECT textRect{2, 30, 22, 86};
    Surface plain(24, 90, kGround);
    {
        SurfaceCanvas on(plain);
        Base().PaintSchedulerNavButtonWithText(on.canvas, button, false, cxbsNormal, "Week", win::RECT{}, arrow);
    }
    Surface written(24, 90, kGround);
    {
        SurfaceCanvas on(written);
        Base().PaintSchedulerNavButtonWithText(on.canvas, button, false, cxbsNormal, "Week", textRect, arrow);
    }
    int inside = 0;
    // These hold the lowest changed row and the rightmost changed column as surface coordinates,
    // not sizes. The last check takes off the rectangle's top, 30, and its left, 2, before
    // comparing them.
    int tallest = 0;
    int widest = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 24; ++x) {
            const win::COLORREF a = win::GetPixel(plain.DC(), x, y);
            const win::COLORREF b = win::GetPixel(written.DC(), x, y);
            if (clRectContainsXY(textRect, x, y)) {
                if (a != b) {
                    ++inside;
                    tallest = std::max(tallest, y);
                    widest = std::max(widest, x);
                }
            } else {
                EXPECT_EQ(a, b) << x << ", " << y;
            }
        }
    // With no changed pixel the loop would find nothing to object to, so the presence of text is
    // asked for separately.
    EXPECT_GT(inside, 0);
    // Written along the height: the text spans more rows than columns.
    EXPECT_GT(tallest - 30, widest - 2);
}

// The time is a day number whose fraction is the time of day: 0.125 * 24 = 3 hours, with 0 minutes
// and 0 seconds. The side of 61 is odd, so the centre falls on a whole pixel.
TEST_F(PainterDrawingTest, ClockAtThreeShowsTheHourHandRightAndTheMinuteHandUp)
{
    Surface surface(61, 61, kGround);
    {
        SurfaceCanvas on(surface);
        Base().PaintClockFace(on.canvas, win::RECT{0, 0, 61, 61}, 45000.125, gui::clWhite);
    }
    const win::COLORREF teal = win::RGB(0, 128, 128);
    // Centre (30, 30), radii 28.5: the hour hand reaches 21 pixels right, the minute hand 24 up.
    EXPECT_EQ(win::GetPixel(surface.DC(), 45, 30), teal);
    // (the second hand's red line runs up its middle)
    EXPECT_EQ(win::GetPixel(surface.DC(), 31, 20), teal);
    // The red here lies within the minute hand's reach, so the second hand has to be drawn after
    // the minute hand. The two white pixels that follow lie opposite the hands and show that none
    // points left or down.
    EXPECT_EQ(win::GetPixel(surface.DC(), 30, 12), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(win::GetPixel(surface.DC(), 15, 30), gui::ColorToRGB(gui::clWhite));
    EXPECT_EQ(win::GetPixel(surface.DC(), 30, 45), gui::ColorToRGB(gui::clWhite));
    // The second hand at 0 seconds points up, beyond the minute hand's tip.
    EXPECT_EQ(win::GetPixel(surface.DC(), 30, 6), gui::ColorToRGB(gui::clRed));
    // Hour marks: the three o'clock mark at (59, 30), its light pixel left of it and its dark ones right of
    // it and below; the rest of its 3 x 3 square was kept from the fill and shows what lay there.
    const win::COLORREF light = win::RGB(0, 255, 255);
    const win::COLORREF dark = gui::ColorToRGB(gui::clBtnText);
    const win::COLORREF square[3][3] = {
        {kGround, kGround, kGround},
        {light, teal, dark},
        {kGround, dark, kGround},
    };
    // The square's upper left corner is (58, 29), so its middle entry is the mark's own pixel at
    // (59, 30).
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(win::GetPixel(surface.DC(), 58 + column, 29 + row), square[row][column]) << column << ", " << row;
        }
    }
    EXPECT_EQ(win::GetPixel(surface.DC(), 30, 59), teal);
}

// The left edge takes the second colour, blue, and so does the apex. The right edge and the base
// take the first, red. The extent is centred in 15 x 12: x (15 - 7) div 2 = 4 and y (12 - 8) div 2
// = 2.
TEST_F(PainterDrawingTest, SortTriangleEdgesTakeTheirColours)
{
    Surface surface(15, 12, kGround);
    {
        SurfaceCanvas on(surface);
        PaintSortTriangle(on.canvas, win::RECT{0, 0, 15, 12}, true, gui::clRed, gui::clBlue, win::POINT{7, 8});
    }
    // Ascending, extent 7 x 8: apex at (7, 2), base row 9 from 4 to 10.
    EXPECT_EQ(win::GetPixel(surface.DC(), 7, 2), gui::ColorToRGB(gui::clBlue));
    EXPECT_EQ(win::GetPixel(surface.DC(), 10, 8), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(win::GetPixel(surface.DC(), 4, 8), gui::ColorToRGB(gui::clBlue));
    EXPECT_EQ(win::GetPixel(surface.DC(), 7, 9), gui::ColorToRGB(gui::clRed));
    // How a slanted line falls on pixels is not spelled out. More than 6 of each colour is enough
    // to show that whole edges were drawn and not just the points read above.
    int red = 0;
    int blue = 0;
    for (win::COLORREF pixel : surface.Pixels()) {
        red += pixel == gui::ColorToRGB(gui::clRed);
        blue += pixel == gui::ColorToRGB(gui::clBlue);
    }
    EXPECT_GT(red, 6);
    EXPECT_GT(blue, 6);
}

// The right arrow mirrors the left one: in a width of 30 column x goes to 29 - x, so the flat side
// at 3 answers to 26 and the apex at 1 to 28.
TEST_F(PainterDrawingTest, HeaderArrowsPointOutwardsAtBothEnds)
{
    Surface surface(30, 12, kGround);
    {
        SurfaceCanvas on(surface);
        PaintHeaderArrows(on.canvas, win::RECT{0, 1, 30, 11}, gui::clBlack, 5, 3);
    }
    // d = 10 / 2 = 5: the flat sides, 4 pixels inside the ends, span d + 1 = 6 rows (3 to 8) about the
    // middle of rows 1 to 10; the apexes, two rows high, stand d div 2 + 1 = 3 pixels beyond them.
    const std::vector<std::string> expected = {
        "..............................",
        "..............................",
        "..............................",
        "...#......................#...",
        "..##......................##..",
        ".###......................###.",
        ".###......................###.",
        "..##......................##..",
        "...#......................#...",
        "..............................",
        "..............................",
        "..............................",
    };
    EXPECT_EQ(Mask(surface, 0), expected);
}

}  // namespace
