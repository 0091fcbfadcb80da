// The Standard, Flat and UltraFlat painters' own drawing on memory surfaces: frames read back at the
// pixels their edge rules name, scroll-bar parts against the system's frame controls, tinted fills
// against the system colours of the moment.

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clTints.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/painters/clClassicPainters.h"
#include "platform/gdi/FrameControls.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include <string>
#include <vector>

namespace {

using namespace controls;
using testsupport::Surface;

using controlstest::kGround;

using controlstest::SurfaceCanvas;

using testsupport::At;

const TclCustomLookAndFeelPainter& Standard()
{
    return *TclStandardLookAndFeelPainter::Class();
}
const TclCustomLookAndFeelPainter& Flat()
{
    return *TclFlatLookAndFeelPainter::Class();
}
// Returns the concrete type, unlike the two functions above. The cast is unchecked and relies on
// Class() handing out an object of exactly this class.
const TclUltraFlatLookAndFeelPainter& UltraFlat()
{
    return static_cast<const TclUltraFlatLookAndFeelPainter&>(*TclUltraFlatLookAndFeelPainter::Class());
}

class ClassicPaintersTest : public controlstest::ControlsTest {};

TEST_F(ClassicPaintersTest, DefaultButtonFrames)
{
    // One row per painter. Both colour lists run from the outermost ring inwards and must have the
    // same length, as one index walks through both.
    struct Case {
        const char* name;
        const TclCustomLookAndFeelPainter* painter;
        int width;
        // Along the diagonal from the top-left corner, and from the bottom-right one.
        std::vector<gui::TColor> fromTopLeft;
        std::vector<gui::TColor> fromBottomRight;
    };
    const Case cases[] = {
        {"Standard", &Standard(), 3, {gui::clBlack, gui::clBtnHighlight, gui::cl3DLight},
         {gui::clBlack, gui::cl3DDkShadow, gui::clBtnShadow}},
        {"Flat", &Flat(), 2, {gui::clBlack, gui::clBtnHighlight}, {gui::clBlack, gui::clBtnShadow}},
        {"UltraFlat", &UltraFlat(), 2, {gui::clWindowFrame, gui::clWindowFrame},
         {gui::clWindowFrame, gui::clWindowFrame}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reported width is checked on its own first; the pixel checks below then show that
        // the drawn frame really has that width.
        EXPECT_EQ(c.painter->ButtonFrameWidth(cxbsDefault), c.width);
        Surface surface(30, 20, kGround);
        {
            // The inner block ends the life of the canvas before any pixel of the surface is read.
            SurfaceCanvas on(surface);
            c.painter->PaintButton(on.canvas, win::RECT{0, 0, 30, 20}, "", cxbsDefault);
        }
        for (std::size_t i = 0; i < c.fromTopLeft.size(); ++i) {
            const int k = int(i);
            // The colour names are resolved when compared, so the expectations follow the system
            // colours in force. For Standard, ring 2 is read at (2, 2) as cl3DLight and at (27,
            // 17) as clBtnShadow.
            EXPECT_EQ(At(surface, k, k), gui::ColorToRGB(c.fromTopLeft[i])) << k;
            // The right and bottom edges of the rectangle are exclusive, so the last pixel of the
            // 30 by 20 button is (29, 19).
            EXPECT_EQ(At(surface, 29 - k, 19 - k), gui::ColorToRGB(c.fromBottomRight[i])) << k;
        }
        // The face starts right inside the frame.
        EXPECT_EQ(At(surface, c.width, c.width), gui::ColorToRGB(gui::clBtnFace));
    }
}

TEST_F(ClassicPaintersTest, UltraFlatGroupMarginsAndTintedFills)
{
    win::RECT margins{};
    // The arguments are the number of buttons and the index of this one. A lone button counts as
    // the first, not the last: 2 at the left but only 1 at the right.
    UltraFlat().ButtonGroupMargins(1, 0, margins);
    EXPECT_EQ(margins.left, 2);
    EXPECT_EQ(margins.right, 1);
    EXPECT_EQ(margins.top, 2);
    EXPECT_EQ(margins.bottom, 2);
    // The last of three mirrors this, with 1 at the left and 2 at the right.
    UltraFlat().ButtonGroupMargins(3, 2, margins);
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(margins.right, 2);

    // Paints a button without text in the given state and returns its centre pixel, where neither
    // frame nor caption can hide the fill.
    const auto fillOf = [](TclButtonState state) {
        Surface surface(20, 20, kGround);
        {
            SurfaceCanvas on(surface);
            UltraFlat().PaintButton(on.canvas, win::RECT{0, 0, 20, 20}, "", state);
        }
        return At(surface, 10, 10);
    };
    // The two tints are literal values and hold only for the system colours in force here, so
    // these checks have to run before the button face is changed below.
    EXPECT_EQ(fillOf(cxbsHot), win::RGB(183, 191, 212));
    EXPECT_EQ(fillOf(cxbsPressed), win::RGB(136, 147, 177));
    EXPECT_EQ(fillOf(cxbsNormal), gui::ColorToRGB(gui::clBtnFace));

    const int index = 15;  // COLOR_BTNFACE
    const win::COLORREF black = 0;
    // With a black button face the tints are given up, and hot and pressed both fall back to the
    // plain highlight colour. The colours are looked up at each painting, so the same painter
    // object shows the change at once.
    win::SetSysColors(1, &index, &black);
    EXPECT_EQ(fillOf(cxbsHot), gui::ColorToRGB(gui::clHighlight));
    EXPECT_EQ(fillOf(cxbsPressed), gui::ColorToRGB(gui::clHighlight));
}

TEST_F(ClassicPaintersTest, UltraFlatGroupButtonsShareTheirFrames)
{
    // Middle button of three, hot: highlight lines inside both ends, the rest the hot fill.
    Surface surface(20, 12, kGround);
    {
        SurfaceCanvas on(surface);
        // Count 3 and index 1 make this the middle button. The red frame colour is passed but does
        // not show at the ends, because a hot button uses the highlight colour there.
        UltraFlat().PaintGroupButton(on.canvas, win::RECT{0, 0, 20, 12}, cxbsHot, 3, 1, gui::clRed);
    }
    // The top and bottom rows stay as they were: a hot button in a group draws no horizontal lines
    // of its own.
    EXPECT_EQ(At(surface, 5, 0), kGround);
    EXPECT_EQ(At(surface, 5, 11), kGround);
    EXPECT_EQ(At(surface, 0, 5), gui::ColorToRGB(gui::clHighlight));
    EXPECT_EQ(At(surface, 19, 5), gui::ColorToRGB(gui::clHighlight));
    EXPECT_EQ(At(surface, 1, 5), gui::ColorToRGB(clHotTintColor()));

    // First button of two, normal: one pixel off at the left, framed in the given colour.
    Surface first(20, 12, kGround);
    {
        SurfaceCanvas on(first);
        // For the first of two, column 0 is left alone, the red line stands in columns 1 and 19,
        // and the face begins at column 2.
        UltraFlat().PaintGroupButton(on.canvas, win::RECT{0, 0, 20, 12}, cxbsNormal, 2, 0, gui::clRed);
    }
    EXPECT_EQ(At(first, 0, 5), kGround);
    EXPECT_EQ(At(first, 1, 5), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(At(first, 19, 5), gui::ColorToRGB(gui::clRed));
    EXPECT_EQ(At(first, 2, 5), gui::ColorToRGB(gui::clBtnFace));
}

TEST_F(ClassicPaintersTest, ScrollArrowsHotAndPressed)
{
    const win::RECT rect{0, 0, 17, 17};
    // The false selects a vertical bar, so the second button is the down arrow; the system
    // reference below uses DFCS_SCROLLDOWN to match.
    const auto draw = [&](const TclCustomLookAndFeelPainter& painter, Surface& surface, TclButtonState state) {
        SurfaceCanvas on(surface);
        painter.PaintScrollBarPart(on.canvas, false, rect, clsbpSecondButton, state);
    };
    // Standard and Flat have no hot look for arrows: the whole hot image must equal the normal
    // one, not just a few sample pixels.
    for (const TclCustomLookAndFeelPainter* painter : {&Standard(), &Flat()}) {
        Surface normal(17, 17, kGround);
        Surface hot(17, 17, kGround);
        draw(*painter, normal, cxbsNormal);
        draw(*painter, hot, cxbsHot);
        std::string where;
        EXPECT_EQ(hot.Differences(normal, &where), 0) << where;
    }
    Surface hot(17, 17, kGround);
    // UltraFlat does react to hot, with a highlight border and the tint inside it.
    draw(UltraFlat(), hot, cxbsHot);
    EXPECT_EQ(At(hot, 0, 0), gui::ColorToRGB(gui::clHighlight));
    EXPECT_EQ(At(hot, 2, 2), gui::ColorToRGB(clHotTintColor()));

    // Standard's arrow is the system's scroll arrow under a two-pixel border.
    Surface standard(17, 17, kGround);
    draw(Standard(), standard, cxbsNormal);
    Surface reference(17, 17, kGround);
    {
        // DrawFrameControl takes a pointer to a modifiable rectangle, so it gets a copy of the
        // constant one.
        win::RECT face = rect;
        // The system arrow has to be drawn first. The two frames that follow cover its outer two
        // pixels; in the reverse order its own border would cover them.
        win::DrawFrameControl(reference.DC(), &face, win::DFC_SCROLL, win::DFCS_SCROLLDOWN);
        SurfaceCanvas on(reference);
        on.canvas.DrawTwoToneFrame(rect, gui::clBtnFace, gui::cl3DDkShadow);
        // One pixel further in on every side: with exclusive right and bottom edges, 1 to 16
        // covers pixels 1 to 15.
        on.canvas.DrawTwoToneFrame(win::RECT{1, 1, 16, 16}, gui::clBtnHighlight, gui::clBtnShadow);
    }
    std::string where;
    EXPECT_EQ(standard.Differences(reference, &where), 0) << where;

    // Pressed: the arrow one pixel lower and right, a flat shadow border.
    Surface pressed(17, 17, kGround);
    draw(Standard(), pressed, cxbsPressed);
    // Opposite corners have the same colour, so the raised two-tone look is gone, and the face at
    // (1, 1) and (15, 15) shows that no second ring is drawn.
    EXPECT_EQ(At(pressed, 0, 0), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(At(pressed, 16, 16), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(At(pressed, 1, 1), gui::ColorToRGB(gui::clBtnFace));
    EXPECT_EQ(At(pressed, 15, 15), gui::ColorToRGB(gui::clBtnFace));
}

TEST_F(ClassicPaintersTest, DisabledThumbAndPageAreas)
{
    // The elements of a braced list in a range-for must share one type. UltraFlat() returns the
    // derived type, hence the cast to the base pointer.
    for (const TclCustomLookAndFeelPainter* painter :
         {&Standard(), &Flat(), static_cast<const TclCustomLookAndFeelPainter*>(&UltraFlat())}) {
        Surface surface(16, 16, kGround);
        {
            SurfaceCanvas on(surface);
            painter->PaintScrollBarPart(on.canvas, true, win::RECT{0, 0, 16, 16}, clsbpThumb, cxbsDisabled);
        }
        // Counts the pixels that differ from the ground colour; zero means a disabled thumb draws
        // nothing at all.
        EXPECT_EQ(surface.Painted(kGround), 0);

        for (const TclButtonState state : {cxbsNormal, cxbsPressed}) {
            Surface page(16, 16, kGround);
            // Starts with a style other than the expected one, so the check below cannot pass
            // without the brush having been read.
            gui::TBrushStyle after = gui::bsClear;
            gui::TBitmap* bitmapAfter = nullptr;
            {
                SurfaceCanvas on(page);
                painter->PaintScrollBarPart(on.canvas, false, win::RECT{0, 0, 16, 16}, clsbpFirstPage, state);
                // The brush belongs to the canvas and has to be queried before the block ends.
                after = on.canvas.GetCanvasBrush()->Style();
                bitmapAfter = on.canvas.GetCanvasBrush()->Bitmap();
            }
            // The brush must be back to solid with no bitmap once the pattern is painted, or later
            // fills on the same canvas would come out chequered.
            EXPECT_EQ(after, gui::bsSolid);
            EXPECT_EQ(bitmapAfter, nullptr);
            // The page area is a one-pixel chequer keyed on x + y. In the normal state (0, 0) is
            // even and shows the button face, while (1, 0) is odd and shows the highlight; pressed
            // uses a darker pair.
            const win::COLORREF odd = gui::ColorToRGB(state == cxbsPressed ? gui::cl3DDkShadow : gui::clBtnHighlight);
            const win::COLORREF even = gui::ColorToRGB(state == cxbsPressed ? gui::clBlack : gui::clBtnFace);
            // All 256 pixels are compared. The assertion ends the whole test at the first mismatch
            // instead of reporting each one.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(At(page, x, y), (x + y) % 2 ? odd : even) << x << ", " << y << " state " << int(state);
        }
    }
}

TEST_F(ClassicPaintersTest, UltraFlatHeaderFrameBesideNeighbours)
{
    // The first mask names the sides with neighbours. The edges returned for it leave out left and
    // top, whose lines the neighbouring headers share.
    const TclBorders borders = UltraFlat().HeaderEdges(clSideLeft | clSideTop);
    Surface surface(20, 10, kGround);
    {
        SurfaceCanvas on(surface);
        UltraFlat().PaintHeaderFrame(on.canvas, win::RECT{0, 0, 20, 10}, clSideLeft | clSideTop, borders);
    }
    const win::COLORREF line = gui::ColorToRGB(gui::clBtnText);
    EXPECT_EQ(At(surface, 0, 5), kGround);
    EXPECT_EQ(At(surface, 5, 0), kGround);
    EXPECT_EQ(At(surface, 19, 5), line);
    EXPECT_EQ(At(surface, 5, 9), line);
    // The bottom row has 20 pixels and the right column 10, and they share the corner (19, 9),
    // hence 29. The exact count also shows that the inside is not filled.
    EXPECT_EQ(surface.Painted(kGround), 20 + 10 - 1);
}

TEST_F(ClassicPaintersTest, StandardHeaderCornersBesideNeighbours)
{
    Surface surface(20, 10, kGround);
    {
        SurfaceCanvas on(surface);
        // Neighbours at the left and right with all borders requested: the vertical lines are then
        // shortened near the corners so that the top line runs through.
        Standard().PaintHeaderFrame(on.canvas, win::RECT{0, 0, 20, 10}, clSideLeft | clSideRight, clAllSides);
    }
    // Column 0 keeps the top highlight in row 0 and shows the face in rows 1 and 8, just inside
    // the top and bottom lines.
    EXPECT_EQ(At(surface, 0, 0), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(At(surface, 0, 1), gui::ColorToRGB(gui::clBtnFace));
    EXPECT_EQ(At(surface, 0, 8), gui::ColorToRGB(gui::clBtnFace));
    // In the right column the highlight of the top row comes first, then one face pixel, and the
    // shadow line is in place further down.
    EXPECT_EQ(At(surface, 19, 0), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(At(surface, 19, 1), gui::ColorToRGB(gui::clBtnFace));
    EXPECT_EQ(At(surface, 19, 5), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(At(surface, 19, 9), gui::ColorToRGB(gui::clBtnShadow));
}

TEST_F(ClassicPaintersTest, TabBorderStrips)
{
    // A horizontal tab's top strip (2, 2)-(20, 3): one pixel shorter at each end, its rounded corners a row
    // lower at the ends.
    Surface top(24, 6, kGround);
    {
        SurfaceCanvas on(top);
        // The 1 selects the top strip. The strip is one row high, columns 2 to 19 of row 2, as the
        // right and bottom edges are exclusive.
        Standard().PaintTabFrame(on.canvas, win::RECT{2, 2, 20, 3}, 1, clAllSides, false);
    }
    const win::COLORREF light = gui::ColorToRGB(gui::clBtnHighlight);
    // The corner pixels land in row 3, outside the rectangle passed in, so a tab painter may draw
    // beyond its strip.
    EXPECT_EQ(At(top, 2, 3), light);
    EXPECT_EQ(At(top, 19, 3), light);
    EXPECT_EQ(At(top, 2, 2), kGround);
    EXPECT_EQ(At(top, 19, 2), kGround);
    for (int x = 3; x < 19; ++x)
        EXPECT_EQ(At(top, x, 2), light) << x;
    // Columns 3 to 18 make 16 pixels and the two lowered corners 2 more; nothing else may be
    // touched.
    EXPECT_EQ(top.Painted(kGround), 16 + 2);

    // Its right strip starts two pixels lower, ends one higher and is in shadow.
    Surface right(6, 20, kGround);
    {
        SurfaceCanvas on(right);
        // The 2 selects the right strip, here column 3 with rows 2 to 17. Rows 2 and 3 at the top
        // and row 17 at the bottom stay free, so the line runs from 4 to 16.
        Flat().PaintTabFrame(on.canvas, win::RECT{3, 2, 4, 18}, 2, clAllSides, false);
    }
    EXPECT_EQ(At(right, 3, 3), kGround);
    EXPECT_EQ(At(right, 3, 4), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(At(right, 3, 16), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(At(right, 3, 17), kGround);

    // UltraFlat: a horizontal tab's right border is dark and shortened by the frame width.
    Surface ultra(6, 20, kGround);
    {
        SurfaceCanvas on(ultra);
        UltraFlat().PaintTabFrame(on.canvas, win::RECT{3, 2, 4, 18}, 2, clAllSides, false);
    }
    // Unlike Flat, the line starts at the very top of the strip in row 2 and gives up only its
    // last row, 17.
    EXPECT_EQ(At(ultra, 3, 2), gui::ColorToRGB(gui::clBtnText));
    EXPECT_EQ(At(ultra, 3, 16), gui::ColorToRGB(gui::clBtnText));
    EXPECT_EQ(At(ultra, 3, 17), kGround);
}

TEST_F(ClassicPaintersTest, BordersAndCheckBoxFrames)
{
    struct Case {
        const char* name;
        const TclCustomLookAndFeelPainter* painter;
        // Selects the call under test: PaintCheckBoxFrame when true, PaintBorder when false.
        bool checkBox;
        // Outer ring top-left and bottom-right, inner ring top-left and bottom-right (clNone: not drawn).
        gui::TColor outerLT, outerRB, innerLT, innerRB;
    };
    const Case cases[] = {
        {"Standard border", &Standard(), false, gui::clBtnShadow, gui::clBtnHighlight, gui::cl3DDkShadow, gui::cl3DLight},
        {"Flat border", &Flat(), false, gui::clBtnShadow, gui::clBtnHighlight, gui::clNone, gui::clNone},
        {"UltraFlat border", &UltraFlat(), false, gui::clBtnShadow, gui::clBtnShadow, gui::clNone, gui::clNone},
        {"Standard check box", &Standard(), true, gui::cl3DDkShadow, gui::cl3DLight, gui::clBtnShadow,
         gui::clBtnHighlight},
        {"Flat check box", &Flat(), true, gui::clBtnShadow, gui::clBtnHighlight, gui::clBtnFace, gui::clBtnFace},
        {"UltraFlat check box", &UltraFlat(), true, gui::clBtnText, gui::clBtnText, gui::clBtnFace, gui::clBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(13, 13, kGround);
        {
            SurfaceCanvas on(surface);
            if (c.checkBox)
                c.painter->PaintCheckBoxFrame(on.canvas, win::RECT{0, 0, 13, 13}, cxbsDisabled);
            else
                c.painter->PaintBorder(on.canvas, win::RECT{0, 0, 13, 13});
        }
        // All samples lie on the middle row, away from the corners, where the two colours of a
        // ring meet. Columns 0 and 12 are the outer ring, 1 and 11 the inner one.
        EXPECT_EQ(At(surface, 0, 6), gui::ColorToRGB(c.outerLT));
        EXPECT_EQ(At(surface, 12, 6), gui::ColorToRGB(c.outerRB));
        // Where no inner ring is expected, the ground must still show, which proves that a
        // single-line border leaves its inside alone.
        EXPECT_EQ(At(surface, 1, 6), c.innerLT == gui::clNone ? kGround : gui::ColorToRGB(c.innerLT));
        EXPECT_EQ(At(surface, 11, 6), c.innerRB == gui::clNone ? kGround : gui::ColorToRGB(c.innerRB));
        // Both calls draw rings only and leave the middle untouched, even for a check box.
        EXPECT_EQ(At(surface, 6, 6), kGround);
    }
}

TEST_F(ClassicPaintersTest, ExpandButtonsFillCrossAndClip)
{
    for (const TclCustomLookAndFeelPainter* painter :
         {&Standard(), &Flat(), static_cast<const TclCustomLookAndFeelPainter*>(&UltraFlat())}) {
        // The surface is two pixels larger than the 11 by 11 box, so that the later red fill has
        // somewhere to show.
        Surface surface(13, 13, kGround);
        {
            SurfaceCanvas on(surface);
            painter->PaintExpandButton(on.canvas, win::RECT{0, 0, 11, 11}, true, gui::clDefault);
            // The box is kept from what is drawn after it.
            on.canvas.FillRectColor(win::RECT{0, 0, 13, 13}, gui::clRed);
        }
        // Passing a null region removes the clipping left on the surface's device context before
        // its pixels are read.
        win::SelectClipRgn(surface.DC(), nullptr);
        // Red outside the box proves that the fill took place; without this, a fill that did
        // nothing would satisfy the next check.
        EXPECT_EQ(At(surface, 12, 12), gui::ColorToRGB(gui::clRed));
        EXPECT_NE(At(surface, 0, 0), gui::ColorToRGB(gui::clRed));
        // Expanded: a minus bar through the centre, no vertical bar.
        const int centre = 5;
        EXPECT_EQ(At(surface, centre, centre), gui::ColorToRGB(gui::clBtnText));
        // Two pixels above the centre a plus sign would show its vertical bar; the face colour
        // here tells the minus apart from it.
        EXPECT_EQ(At(surface, centre, centre - 2), gui::ColorToRGB(gui::clBtnFace));
    }
}

TEST_F(ClassicPaintersTest, SplitterLinesAndFill)
{
    // The four colours describe the two rows at either edge. Red, the background colour, marks a
    // row without a line: Standard draws two lines at each edge, the others one.
    struct Case {
        const char* name;
        const TclCustomLookAndFeelPainter* painter;
        gui::TColor top, second, secondBottom, bottom;  // rows 0, 1, 8, 9
    };
    const Case cases[] = {
        {"Standard", &Standard(), gui::clBtnFace, gui::clBtnHighlight, gui::clBtnShadow, gui::cl3DDkShadow},
        {"Flat", &Flat(), gui::clBtnHighlight, gui::clRed, gui::clRed, gui::clBtnShadow},
        {"UltraFlat", &UltraFlat(), gui::clBtnShadow, gui::clRed, gui::clRed, gui::clBtnShadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(20, 10, kGround);
        {
            SurfaceCanvas on(surface);
            // The background has no bitmap, only the colour red, which keeps the filled parts
            // distinct from the line colours.
            c.painter->PaintSplitterFrame(on.canvas, win::RECT{1, 0, 19, 10}, TclBackground{nullptr, gui::clRed},
                                          true);
        }
        EXPECT_EQ(At(surface, 10, 0), gui::ColorToRGB(c.top));
        EXPECT_EQ(At(surface, 10, 1), gui::ColorToRGB(c.second));
        EXPECT_EQ(At(surface, 10, 8), gui::ColorToRGB(c.secondBottom));
        EXPECT_EQ(At(surface, 10, 9), gui::ColorToRGB(c.bottom));
        // Row 5 lies between the lines, where each painter must show the background and not a face
        // colour of its own.
        EXPECT_EQ(At(surface, 10, 5), gui::ColorToRGB(gui::clRed));
        // The fill reaches a pixel beyond the lines' ends.
        EXPECT_EQ(At(surface, 0, 5), gui::ColorToRGB(gui::clRed));
    }
}

}  // namespace
