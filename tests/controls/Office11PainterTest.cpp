// The Office 2003 painter's drawing under the classic scheme (its colours blended from the system's):
// header faces and frames at the colours their mixing rules give, the expand glyph blended into what lies
// behind it, and the parts it borrows from the Standard painter and the Office 2003 drawing routines.

#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clPainterDrawing.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/uxOffice11Colors.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include <cstdlib>
#include <string>

namespace {

using namespace controls;
using testsupport::Surface;

using controlstest::kGround;

using controlstest::SurfaceCanvas;

using testsupport::At;

// Draws single parts through the Office 2003 painter and checks chosen pixels, or compares a whole
// surface with one drawn by the routine the part should come from. The fixture keeps a reference
// to the shared colour set while the painter is in use. Helpers wrap a Surface in a SurfaceCanvas
// for the drawing, and that canvas goes out of scope before the pixels are read. Solid areas must
// match exactly; the ends of gradients are compared channel by channel within a tolerance.
bool Near(win::COLORREF a, win::COLORREF b, int tolerance)
{
    return std::abs(int(win::GetRValue(a)) - int(win::GetRValue(b))) <= tolerance &&
           std::abs(int(win::GetGValue(a)) - int(win::GetGValue(b))) <= tolerance &&
           std::abs(int(win::GetBValue(a)) - int(win::GetBValue(b))) <= tolerance;
}

const TclCustomLookAndFeelPainter& Office()
{
    return *TclOffice11LookAndFeelPainter::Class();
}

class Office11PainterTest : public controlstest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        uxOffice11ColorsAddRef();
    }
    void TearDown() override
    {
        uxOffice11ColorsRelease();
        ControlsTest::TearDown();
    }
};

// The normal header face is the mean of colour entries 2 and 3: (246 + 214) / 2 = 230 for red. The
// dark colour is entry 3 itself. Both are written out, so a change in the blending shows up here
// as well.
constexpr win::COLORREF kFace = win::RGB(230, 228, 223);
constexpr win::COLORREF kDark = win::RGB(214, 210, 202);

void PaintContent(Surface& surface, TclButtonState state)
{
    SurfaceCanvas on(surface);
    // The cell ends four rows above the bottom of the surface, so a 24 row surface holds a 20 row
    // cell. The spare rows show whether anything is drawn below the cell.
    const win::RECT bounds{0, 0, surface.Width(), surface.Height() - 4};
    // The text is empty, so the pixels come from the face alone. The last argument is the plain
    // (footer) flag, which is why the footer case below makes its own call.
    Office().PaintCellContent(on.canvas, bounds, bounds, state, clhaCenter, clvaCenter, false, false, "", nullptr,
                              gui::clBtnText, gui::clRed, TclCustomDrawBackground(), false);
}

void PaintFrame(Surface& surface, TclBorders neighbours)
{
    SurfaceCanvas on(surface);
    // All four sides are requested; the neighbours argument alone decides how the left and right
    // borders look.
    Office().PaintHeaderFrame(on.canvas, win::RECT{0, 0, surface.Width(), surface.Height() - 4}, neighbours,
                              clAllSides);
}

TEST_F(Office11PainterTest, CellFacesRunIntoTheDarkColour)
{
    // The cell is (0, 0, 30, 20); the background colour argument is not used.
    Surface normal(30, 24, kGround);
    PaintContent(normal, cxbsNormal);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(At(normal, 10, y), kFace) << y;
    // The last four rows (16 to 19) go from the face to the dark colour.
    EXPECT_TRUE(Near(At(normal, 10, 19), kDark, 5)) << std::hex << At(normal, 10, 19);
    for (int y = 16; y < 19; ++y)
        EXPECT_GE(win::GetRValue(At(normal, 10, y)), win::GetRValue(At(normal, 10, y + 1))) << y;
    EXPECT_EQ(At(normal, 10, 20), kGround);

    // Hot: the lighter face and a three-row hot bar from Bottom - 2, one pixel further left.
    Surface hot(30, 24, kGround);
    PaintContent(hot, cxbsHot);
    EXPECT_EQ(At(hot, 10, 5), win::RGB(246, 245, 243));
    // Row 17 would already be darkened in a normal cell. The hot face stays even right down to the
    // bar.
    EXPECT_EQ(At(hot, 10, 17), win::RGB(246, 245, 243));
    for (int y = 18; y < 21; ++y)
        EXPECT_EQ(At(hot, 10, y), win::RGB(183, 191, 212)) << y;
    EXPECT_EQ(At(hot, 10, 21), kGround);

    // Plain (footer) cells are one colour.
    Surface plain(30, 24, kGround);
    {
        SurfaceCanvas on(plain);
        Office().PaintCellContent(on.canvas, win::RECT{0, 0, 30, 20}, win::RECT{0, 0, 30, 20}, cxbsNormal, clhaCenter,
                                  clvaCenter, false, false, "", nullptr, gui::clBtnText, gui::clRed,
                                  TclCustomDrawBackground(), true);
    }
    // Row 19 is the darkest row of a normal cell, so finding the face colour there shows that the
    // gradient was left out.
    EXPECT_EQ(At(plain, 10, 19), kFace);
}

TEST_F(Office11PainterTest, HeaderFrameCorners)
{
    Surface alone(30, 24, kGround);
    // No neighbours: the borders run over the full height, apart from their blended ends.
    PaintFrame(alone, 0);
    // Right border: the top pixel half face, half line; Bottom - 2 half dark, half line.
    EXPECT_EQ(At(alone, 29, 0), win::RGB(199, 198, 196));
    EXPECT_EQ(At(alone, 29, 18), win::RGB(191, 189, 185));
    // The left border's light line is white; the top row disappears into the face; the bottom is the line
    // (70 % of clBtnShadow and 30 % of clWindow).
    for (int y = 1; y < 18; ++y)
        EXPECT_EQ(At(alone, 0, y), win::RGB(255, 255, 255)) << y;
    EXPECT_EQ(At(alone, 0, 18), kDark);
    EXPECT_EQ(At(alone, 10, 0), kFace);
    EXPECT_EQ(At(alone, 10, 19), win::RGB(167, 167, 167));
    // The frame draws its edges and leaves the inside to whoever paints the content.
    EXPECT_EQ(At(alone, 10, 10), kGround);

    Surface beside(30, 24, kGround);
    // With neighbours on both sides the borders become short separators: near the top they give
    // way to the face, and in row 17 they have a softer end colour.
    PaintFrame(beside, clSideLeft | clSideRight);
    EXPECT_EQ(At(beside, 0, 17), win::RGB(219, 215, 208));
    // Row 1 is still face and row 3 already white, while the cell standing alone has its white
    // line from row 1 on.
    EXPECT_EQ(At(beside, 0, 1), kFace);
    EXPECT_EQ(At(beside, 0, 3), win::RGB(255, 255, 255));
    EXPECT_EQ(At(beside, 29, 1), kFace);
    EXPECT_EQ(At(beside, 0, 18), kDark);
    EXPECT_EQ(At(beside, 29, 17), win::RGB(219, 215, 208));
    // Half way down, the right separator has the same line colour as the bottom edge.
    EXPECT_EQ(At(beside, 29, 10), win::RGB(167, 167, 167));
    EXPECT_EQ(At(beside, 29, 0), kFace);
}

TEST_F(Office11PainterTest, ExpandGlyphBlendsItsCornersIntoTheBackground)
{
    for (const bool expanded : {false, true}) {
        // The ground is pure red, so any green or blue in a corner must come from the glyph, and a
        // red that follows the ground shows the blending.
        Surface surface(15, 15, win::RGB(255, 0, 0));
        {
            SurfaceCanvas on(surface);
            Office().PaintExpandButton(on.canvas, win::RECT{2, 2, 13, 13}, expanded, gui::clDefault);
        }
        // The top left corner is lighter than the other three, which share one colour. The corners
        // do not depend on the expanded state, so the loop expects the same values twice.
        EXPECT_EQ(At(surface, 2, 2), win::RGB(231, 44, 48));
        EXPECT_EQ(At(surface, 12, 12), win::RGB(203, 18, 24));
        EXPECT_EQ(At(surface, 12, 2), win::RGB(203, 18, 24));
        EXPECT_EQ(At(surface, 2, 12), win::RGB(203, 18, 24));
        // Nothing outside the 11 x 11 glyph.
        EXPECT_EQ(At(surface, 1, 1), win::RGB(255, 0, 0));
        // The rect ends at 13, exclusive, so the glyph's last pixel is 12 and this one must keep
        // the ground.
        EXPECT_EQ(At(surface, 13, 13), win::RGB(255, 0, 0));
    }
}

TEST_F(Office11PainterTest, ScrollBarAndSizeGripAreBorrowed)
{
    const TclCustomLookAndFeelPainter& standard = *TclStandardLookAndFeelPainter::Class();
    const TclScrollBarPart parts[] = {clsbpFirstButton, clsbpSecondButton, clsbpThumb, clsbpFirstPage};
    const TclButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
    for (const TclScrollBarPart part : parts)
        for (const TclButtonState state : states) {
            // Both surfaces have the same size and ground, so pixels that neither painter touches
            // agree too and any difference comes from the drawing.
            Surface office(17, 17, kGround);
            Surface reference(17, 17, kGround);
            {
                SurfaceCanvas on(office);
                Office().PaintScrollBarPart(on.canvas, true, win::RECT{0, 0, 17, 17}, part, state);
            }
            {
                SurfaceCanvas on(reference);
                standard.PaintScrollBarPart(on.canvas, true, win::RECT{0, 0, 17, 17}, part, state);
            }
            std::string where;
            // The message gives part, state and the place of the difference, since one line serves
            // all 16 combinations.
            EXPECT_EQ(office.Differences(reference, &where), 0) << int(part) << "/" << int(state) << " " << where;
        }

    Surface grip(20, 20, kGround);
    {
        SurfaceCanvas on(grip);
        Office().PaintSizeGripBox(on.canvas, win::RECT{2, 2, 18, 18}, gui::clWindow);
    }
    Surface reference(20, 20, kGround);
    {
        SurfaceCanvas on(reference);
        // The fill has to come before the grip, or it would cover the dots. The rect leaves two
        // pixels free on every side, so drawing outside it would show as a difference.
        on.canvas.FillRectColor(win::RECT{2, 2, 18, 18}, gui::clWindow);
        uxOffice11DrawSizeGrip(reference.DC(), win::RECT{2, 2, 18, 18});
    }
    std::string where;
    EXPECT_EQ(grip.Differences(reference, &where), 0) << where;
}

TEST_F(Office11PainterTest, PanelBackgroundIsAVerticalGradientOrAFill)
{
    Surface gradient(6, 20, kGround);
    {
        SurfaceCanvas on(gradient);
        Office().PaintPanelBackground(on.canvas, nullptr, win::RECT{0, 0, 6, 20}, gui::clWhite, gui::clBlack);
    }
    EXPECT_EQ(At(gradient, 3, 0), win::RGB(255, 255, 255));
    // With 20 rows a step is 255 / 20, about 13, so the last row may stay one step short of black.
    EXPECT_TRUE(Near(At(gradient, 3, 19), 0, 16));
    for (int y = 0; y < 19; ++y) {
        EXPECT_EQ(At(gradient, 0, y), At(gradient, 5, y)) << y;
        // Compares each row with the next, so the loop stops at 18 and row 19 is reached as y + 1.
        EXPECT_GE(win::GetRValue(At(gradient, 0, y)), win::GetRValue(At(gradient, 0, y + 1))) << y;
    }
    // The loop above accepts level stretches; this strict comparison makes sure that the colour
    // really falls through the middle.
    EXPECT_GT(win::GetRValue(At(gradient, 0, 5)), win::GetRValue(At(gradient, 0, 14)));

    Surface fill(6, 6, kGround);
    {
        SurfaceCanvas on(fill);
        // Without a second colour the panel is filled evenly with the one given.
        Office().PaintPanelBackground(on.canvas, nullptr, win::RECT{0, 0, 6, 6}, gui::clRed);
    }
    EXPECT_EQ(fill.Painted(win::RGB(255, 0, 0)), 0);
}

TEST_F(Office11PainterTest, ButtonsTakeSchemeColours)
{
    struct Case {
        TclButtonState state;
        win::COLORREF frame;
        win::COLORREF fill;
    };
    // Hot and pressed share the highlight frame and differ in the fill, which is colour entry 31
    // for hot and 39 for pressed. Normal and disabled share the button face and differ in the
    // frame.
    const Case cases[] = {
        {cxbsNormal, gui::ColorToRGB(gui::clBtnText), gui::ColorToRGB(gui::clBtnFace)},
        {cxbsHot, gui::ColorToRGB(gui::clHighlight), win::RGB(183, 191, 212)},
        {cxbsPressed, gui::ColorToRGB(gui::clHighlight), win::RGB(136, 147, 177)},
        {cxbsDisabled, gui::ColorToRGB(gui::clGrayText), gui::ColorToRGB(gui::clBtnFace)},
    };
    for (const Case& c : cases) {
        Surface surface(12, 12, kGround);
        {
            SurfaceCanvas on(surface);
            Office().PaintButton(on.canvas, win::RECT{0, 0, 12, 12}, "", c.state);
        }
        // Pixel (0, 5) lies on the left frame line away from the corners, and (5, 5) is well
        // inside. The empty caption keeps text off both.
        EXPECT_EQ(At(surface, 0, 5), c.frame) << int(c.state);
        EXPECT_EQ(At(surface, 5, 5), c.fill) << int(c.state);
    }
    // Pressed glyphs are in the highlight text colour without a visual-styles scheme.
    EXPECT_EQ(Office().ButtonGlyphColor(cxbsPressed, gui::clRed), gui::clHighlightText);
    // The clRed passed in is a default that neither state returns: the normal state takes the
    // scheme's text colour instead.
    EXPECT_EQ(Office().ButtonGlyphColor(cxbsNormal, gui::clRed), uxOffice11TextColor());
}

}  // namespace
