// The editors' painting helpers: flag mappings, fills around a rectangle, one-pixel lines, border sides
// and glyphs in a memory context, and the painter class and colours of a look, with and without a
// visual style.

#include "editors/base/clEditUtils.h"
#include "editors/base/clTextLayout.h"
#include "editors/container/clSolidBrushCache.h"
#include "tests/editors/EditorsFixture.h"

#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/clThemedPainter.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "tests/support/ThemeEntryPoints.h"

namespace editorstest {
namespace {

// Every pair goes through both conversions, so a flag that maps one way but not back fails the
// test. The last row combines three flags, 2 | 0x10 | 0x400 = 0x412, and so checks that each bit
// is translated on its own, whatever else is set.
TEST(EditUtilsFlags, LayoutAndCanvasFlagsMapBothWays)
{
    const struct {
        std::uint32_t layout;
        std::uint32_t canvas;
    } pairs[] = {
        {editors::cltlCenter, 4},           {editors::cltlRight, 2},          {editors::cltlVCenter, 0x20},
        {editors::cltlBottom, 0x10},        {editors::cltlSingleLine, 0x40},  {editors::cltlWordBreak, 0x400},
        {editors::cltlRight | editors::cltlBottom | editors::cltlWordBreak, 2 | 0x10 | 0x400},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(editors::clLayoutFlagsToCanvasFlags(p.layout), p.canvas) << p.layout;
        EXPECT_EQ(editors::clCanvasFlagsToLayoutFlags(p.canvas), p.layout) << p.canvas;
    }
    // Justification, spreading and the other bits have no canvas flag.
    EXPECT_EQ(editors::clLayoutFlagsToCanvasFlags(editors::cltlJustifyAll | editors::cltlSpread | editors::cltlEndEllipsis), 0u);
}

// Tests draw through canvas_ and read the result back through the bitmap's own canvas handle. The
// two work together because canvas_ is built on bitmap_'s canvas.
class EditUtilsTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        bitmap_ = std::make_unique<gui::TBitmap>();
        bitmap_->SetSize(20, 20);
        // The white ground must be laid before a test draws: the pixel pictures and the white
        // checks compare against it.
        bitmap_->Canvas()->Brush()->SetColor(gui::clWhite);
        bitmap_->Canvas()->FillRect(win::RECT{0, 0, 20, 20});
        canvas_ = std::make_unique<controls::TclCanvas>(bitmap_->Canvas());
    }
    void TearDown() override
    {
        // The wrapper goes before the bitmap whose canvas it was built on, the reverse of the
        // order in SetUp.
        canvas_.reset();
        bitmap_.reset();
        EditorsTest::TearDown();
    }
    // The pixels of the bitmap: '#' for colour, '.' for white.
    std::string Pixels(win::COLORREF colour, int width, int height) const
    {
        std::string pixels;
        for (int y = 0; y < height; ++y) {
            // The comparison is exact: a pixel of any other colour than the one asked for gives
            // '.', white included. Rows run from the top down and each ends with a newline, so a 6
            // x 5 read yields five lines of six characters.
            for (int x = 0; x < width; ++x)
                pixels += win::GetPixel(bitmap_->Canvas()->Handle(), x, y) == colour ? '#' : '.';
            pixels += '\n';
        }
        return pixels;
    }

    // Declared before canvas_, so that even without TearDown the members are destroyed in the
    // right order, canvas_ first.
    std::unique_ptr<gui::TBitmap> bitmap_;
    std::unique_ptr<controls::TclCanvas> canvas_;
};

TEST_F(EditUtilsTest, FillingOutsideAnInnerRectangle)
{
    // Right and bottom edges are exclusive. The outer 5 x 4 area has 20 pixels and the inner 3 x 2
    // area 6, which leaves a ring of 14 red ones. The read covers 6 x 5, one column and one row
    // more than the outer rectangle, so that paint running over its edge would show.
    editors::clFillRectOutside(*canvas_, win::RECT{0, 0, 5, 4}, win::RECT{1, 1, 4, 3}, editors::clGetSolidBrush(gui::clRed));
    EXPECT_EQ(Pixels(win::RGB(255, 0, 0), 6, 5), "#####.\n#...#.\n#...#.\n#####.\n......\n");
}

TEST_F(EditUtilsTest, BorderSidesMoveTheirEdgesInwards)
{
    win::RECT rect{0, 0, 5, 4};
    // The rectangle is changed in place. With sides 1 | 8 the left edge moves from 0 to 1 and the
    // bottom from 4 to 3, while top and right stay. The blue pixels are the strips given up:
    // column 0 and row 3.
    editors::clDrawEditBorderSides(*canvas_, rect, 1 | 8, gui::clBlue);
    EXPECT_EQ(rect, (win::RECT{1, 0, 5, 3}));
    EXPECT_EQ(Pixels(win::RGB(0, 0, 255), 6, 5), "#.....\n#.....\n#.....\n#####.\n......\n");
}

TEST_F(EditUtilsTest, PixelPolylinesWithPenOrBrushAlike)
{
    // An open path of two segments: row 1 from x = 1 to 4, then column 4 down to y = 3. The end
    // point (4, 3) must be painted as well, though a plain GDI LineTo leaves its last pixel out.
    const std::vector<win::POINT> points{{1, 1}, {4, 1}, {4, 3}};
    editors::clDrawPixelPolyline(*canvas_, points, 2, false, gui::clGreen);
    const std::string pen = Pixels(gui::ColorToRGB(gui::clGreen), 6, 5);
    // The bitmap is wiped between the two drawings; otherwise the second comparison would pass on
    // the pixels left by the first.
    bitmap_->Canvas()->Brush()->SetColor(gui::clWhite);
    bitmap_->Canvas()->FillRect(win::RECT{0, 0, 20, 20});
    editors::clDrawPixelPolyline(*canvas_, points, 2, true, gui::clGreen);
    EXPECT_EQ(Pixels(gui::ColorToRGB(gui::clGreen), 6, 5), pen);
    EXPECT_EQ(pen, "......\n.####.\n....#.\n....#.\n......\n");
}

TEST_F(EditUtilsTest, PainterClassesAndColours)
{
    using namespace controls;
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfFlat), TclFlatLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfStandard), TclStandardLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfUltraFlat), TclUltraFlatLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfOffice11), TclOffice11LookAndFeelPainter::Class());
    // No visual styles here: native asks fall back to the kind.
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(true, lfFlat), TclFlatLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clEditHighlightBorderColor(false), gui::clHighlight);
    EXPECT_EQ(editors::clEditHighlightBorderColor(true), uxOffice11HighlightColor());
    EXPECT_EQ(editors::clEditButtonFaceColor(true, true), TclOffice11LookAndFeelPainter::Class()->ButtonFaceColor(cxbsPressed));
    EXPECT_EQ(editors::clEditButtonFaceColor(false, false), TclUltraFlatLookAndFeelPainter::Class()->ButtonFaceColor(cxbsHot));
    // A bitmap without a size counts as no glyph, just like a null pointer. The fixture's 20 x 20
    // bitmap is the usable counterpart.
    gui::TBitmap empty;
    EXPECT_FALSE(editors::clIsGlyphUsable(nullptr));
    EXPECT_FALSE(editors::clIsGlyphUsable(&empty));
    EXPECT_TRUE(editors::clIsGlyphUsable(bitmap_.get()));
}

TEST_F(EditUtilsTest, GlyphsShowTheirBackgroundAndTheUnavailableLook)
{
    // A 6 x 6 glyph: lime (its transparent colour, taken from the bottom-left pixel) around a red square
    // at (2, 2) .. (3, 3).
    gui::TBitmap glyph;
    glyph.SetSize(6, 6);
    glyph.Canvas()->Brush()->SetColor(gui::clLime);
    glyph.Canvas()->FillRect(win::RECT{0, 0, 6, 6});
    glyph.Canvas()->Brush()->SetColor(gui::clRed);
    glyph.Canvas()->FillRect(win::RECT{2, 2, 4, 4});
    const win::COLORREF white = win::RGB(255, 255, 255);
    const win::COLORREF red = win::RGB(255, 0, 0);
    const win::COLORREF blue = win::RGB(0, 0, 255);
    const win::COLORREF yellow = win::RGB(255, 255, 0);
    // Button shadow is a system colour, so it has to be resolved to a real RGB value before it can
    // be compared with what GetPixel returns.
    const win::COLORREF shadow = gui::ColorToRGB(gui::clBtnShadow);
    // The table crosses the enabled state with three grounds: none, blue, and blue with a work
    // bitmap. The corner shows what lies under the glyph: the white canvas, the blue, or the work
    // bitmap's yellow, which wins over the blue. The enabled state changes the ink alone, from red
    // to the shadow colour.
    const struct {
        bool enabled;
        gui::TColor background;
        bool work;
        // At the glyph's transparent corner and on its ink.
        win::COLORREF corner, ink;
    } cases[] = {
        {true, gui::clNone, false, white, red},
        {true, gui::clBlue, false, blue, red},
        {true, gui::clBlue, true, yellow, red},
        {false, gui::clNone, false, white, shadow},
        {false, gui::clBlue, false, blue, shadow},
        {false, gui::clBlue, true, yellow, shadow},
    };
    for (const auto& c : cases) {
        bitmap_->Canvas()->Brush()->SetColor(gui::clWhite);
        bitmap_->Canvas()->FillRect(win::RECT{0, 0, 20, 20});
        // The canvas's brush is the caller's and stays as it was.
        bitmap_->Canvas()->Brush()->SetColor(gui::clGreen);
        // A new work bitmap for each case, so nothing drawn into it by one case carries over to
        // the next.
        gui::TBitmap work;
        work.SetSize(6, 6);
        work.Canvas()->Brush()->SetColor(gui::clYellow);
        work.Canvas()->FillRect(win::RECT{0, 0, 6, 6});
        editors::clDrawGlyph(*canvas_, 10, 10, &glyph, c.enabled, c.background, c.work ? &work : nullptr);
        const std::string name = std::string(c.enabled ? "enabled" : "disabled") + (c.work ? " on a work bitmap" : "") +
                                  (c.background == gui::clNone ? "" : " over blue");
        // The glyph covers 10 to 15 in both directions. Pixel (10, 10) is its transparent corner
        // (0, 0) and (12, 12) is its first red pixel (2, 2). The points (9, 9) and (16, 16) lie
        // just outside and must stay white.
        EXPECT_EQ(win::GetPixel(bitmap_->Canvas()->Handle(), 10, 10), c.corner) << name;
        EXPECT_EQ(win::GetPixel(bitmap_->Canvas()->Handle(), 12, 12), c.ink) << name;
        EXPECT_EQ(win::GetPixel(bitmap_->Canvas()->Handle(), 9, 9), white) << name;
        EXPECT_EQ(win::GetPixel(bitmap_->Canvas()->Handle(), 16, 16), white) << name;
        EXPECT_EQ(bitmap_->Canvas()->Brush()->Style(), gui::bsSolid) << name;
        EXPECT_EQ(bitmap_->Canvas()->Brush()->Color(), gui::clGreen) << name;
    }
    // With an empty or a null glyph not even the blue background may be painted. Pixel (0, 0) is
    // white beforehand, since the last pass of the loop refilled the bitmap and drew only from
    // (10, 10) on.
    gui::TBitmap empty;
    editors::clDrawGlyph(*canvas_, 0, 0, &empty, true, gui::clBlue);
    editors::clDrawGlyph(*canvas_, 0, 0, nullptr, false, gui::clBlue);
    EXPECT_EQ(win::GetPixel(bitmap_->Canvas()->Handle(), 0, 0), white);
}

// A visual style that answers every class: the native look is the XP painter's.
controls::HTHEME OpenAnyTheme(win::HWND, const char16_t*)
{
    // A theme counts as open when its handle is not null. The value 1 points at nothing, so it may
    // be handed back to the library's functions but never read through.
    return reinterpret_cast<controls::HTHEME>(std::uintptr_t(1));
}
controls::HRESULT CloseTheme(controls::HTHEME) { return controls::S_OK; }
win::BOOL ThemeActive() { return win::TRUE; }

class EditUtilsThemedTest : public EditorsTest {
protected:
    void SetUp() override
    {
        library_.OpenThemeData = &OpenAnyTheme;
        library_.CloseThemeData = &CloseTheme;
        library_.IsThemeActive = &ThemeActive;
        EditorsTest::SetUp();
    }
    // The library is handed over by address, so it has to be a member that lives as long as the
    // fixture.
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    controls::TuxThemeLibrary library_;
};

TEST_F(EditUtilsThemedTest, NativeAsksGetTheXPPainterWhileTheButtonClassIsThemed)
{
    using namespace controls;
    // With a native look asked for and a theme active, the kind no longer matters: all four give
    // the XP painter. Without the native request the kind decides again, even though the theme is
    // still active.
    for (TclLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11})
        EXPECT_EQ(editors::clGetLookAndFeelPainterClass(true, kind), TclWinXPLookAndFeelPainter::Class()) << int(kind);
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfOffice11), TclOffice11LookAndFeelPainter::Class());
}

}  // namespace
}  // namespace editorstest
