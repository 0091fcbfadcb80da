// The editors' painting helpers: flag mappings, fills around a rectangle, one-pixel lines and border
// sides in a memory context, and the painter class and colours of a look.

#include "editors/clEditUtils.h"
#include "editors/clSolidBrushCache.h"
#include "editors/clTextLayout.h"
#include "tests/editors/EditorsFixture.h"

#include "controls/uxOffice11Colors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"

namespace editorstest {
namespace {

TEST(EditUtilsFlags, LayoutAndCanvasFlagsMapBothWays)
{
    // Single flags come first, then three together: right, bottom and word break make 2 + 0x10 +
    // 0x400 = 0x412. The canvas side is written as plain numbers, so the test does not lean on the
    // constants of the code it checks.
    const struct {
        std::uint32_t layout;
        std::uint32_t canvas;
    } pairs[] = {
        {editors::cltlCenter, 4},           {editors::cltlRight, 2},          {editors::cltlVCenter, 0x20},
        {editors::cltlBottom, 0x10},        {editors::cltlSingleLine, 0x40},  {editors::cltlWordBreak, 0x400},
        {editors::cltlRight | editors::cltlBottom | editors::cltlWordBreak, 2 | 0x10 | 0x400},
    };
    // Both directions are checked on the same pair, so a flag mapped one way and lost on the way
    // back fails.
    for (const auto& p : pairs) {
        EXPECT_EQ(editors::clLayoutFlagsToCanvasFlags(p.layout), p.canvas) << p.layout;
        EXPECT_EQ(editors::clCanvasFlagsToLayoutFlags(p.canvas), p.layout) << p.canvas;
    }
    // Justification, spreading and the other bits have no canvas flag.
    EXPECT_EQ(editors::clLayoutFlagsToCanvasFlags(editors::cltlJustifyAll | editors::cltlSpread | editors::cltlEndEllipsis), 0u);
}

class EditUtilsTest : public EditorsTest {
protected:
    // The bitmap is filled white so that a pixel a helper did not touch can be told from a painted
    // one. The canvas is wrapped last because it is built on the bitmap's own canvas.
    void SetUp() override
    {
        EditorsTest::SetUp();
        bitmap_ = std::make_unique<gui::TBitmap>();
        bitmap_->SetSize(20, 20);
        bitmap_->Canvas()->Brush()->SetColor(gui::clWhite);
        bitmap_->Canvas()->FillRect(win::RECT{0, 0, 20, 20});
        canvas_ = std::make_unique<controls::TclCanvas>(bitmap_->Canvas());
    }
    void TearDown() override
    {
        // The wrapper refers to the bitmap's canvas, so it is released before the bitmap.
        canvas_.reset();
        bitmap_.reset();
        EditorsTest::TearDown();
    }
    // The pixels of the bitmap: '#' for colour, '.' for white.
    std::string Pixels(win::COLORREF colour, int width, int height) const
    {
        std::string pixels;
        for (int y = 0; y < height; ++y) {
            // A pixel counts only when its colour matches exactly; a wrong colour gives '.' just
            // as an unpainted pixel does.
            for (int x = 0; x < width; ++x)
                pixels += win::GetPixel(bitmap_->Canvas()->Handle(), x, y) == colour ? '#' : '.';
            pixels += '\n';
        }
        return pixels;
    }

    std::unique_ptr<gui::TBitmap> bitmap_;
    std::unique_ptr<controls::TclCanvas> canvas_;
};

TEST_F(EditUtilsTest, FillingOutsideAnInnerRectangle)
{
    // Right and bottom edges are exclusive: the outer rectangle covers columns 0 to 4 and rows 0
    // to 3, the inner one columns 1 to 3 and rows 1 to 2. What remains is a ring one pixel wide.
    // The area read is one column and one row larger, so painting too far would show.
    editors::clFillRectOutside(*canvas_, win::RECT{0, 0, 5, 4}, win::RECT{1, 1, 4, 3}, editors::clGetSolidBrush(gui::clRed));
    EXPECT_EQ(Pixels(win::RGB(255, 0, 0), 6, 5), "#####.\n#...#.\n#...#.\n#####.\n......\n");
}

TEST_F(EditUtilsTest, BorderSidesMoveTheirEdgesInwards)
{
    win::RECT rect{0, 0, 5, 4};
    // The sides 1 and 8 are the left and the bottom one. The rectangle is changed in place: left
    // goes from 0 to 1 and bottom from 4 to 3, while top and right stay, leaving the room inside
    // the drawn sides.
    editors::clDrawEditBorderSides(*canvas_, rect, 1 | 8, gui::clBlue);
    EXPECT_EQ(rect, (win::RECT{1, 0, 5, 3}));
    EXPECT_EQ(Pixels(win::RGB(0, 0, 255), 6, 5), "#.....\n#.....\n#.....\n#####.\n......\n");
}

TEST_F(EditUtilsTest, PixelPolylinesWithPenOrBrushAlike)
{
    const std::vector<win::POINT> points{{1, 1}, {4, 1}, {4, 3}};
    // Both end points are painted: row 1 from column 1 to 4, then column 4 down to row 3. A plain
    // GDI line would leave out its last point.
    editors::clDrawPixelPolyline(*canvas_, points, 2, false, gui::clGreen);
    const std::string pen = Pixels(gui::ColorToRGB(gui::clGreen), 6, 5);
    // Wiped before the second drawing; otherwise the pen's pixels would still be there and hide
    // any that the brush misses.
    bitmap_->Canvas()->Brush()->SetColor(gui::clWhite);
    bitmap_->Canvas()->FillRect(win::RECT{0, 0, 20, 20});
    editors::clDrawPixelPolyline(*canvas_, points, 2, true, gui::clGreen);
    EXPECT_EQ(Pixels(gui::ColorToRGB(gui::clGreen), 6, 5), pen);
    // The picture itself is checked as well, since two equally wrong drawings would pass the
    // comparison above.
    EXPECT_EQ(pen, "......\n.####.\n....#.\n....#.\n......\n");
}

TEST_F(EditUtilsTest, PainterClassesAndColours)
{
    using namespace controls;
    // Each kind has to give its own painter class when native painting is not asked for.
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfFlat), TclFlatLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfStandard), TclStandardLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfUltraFlat), TclUltraFlatLookAndFeelPainter::Class());
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(false, lfOffice11), TclOffice11LookAndFeelPainter::Class());
    // No visual styles here: native asks fall back to the kind.
    EXPECT_EQ(editors::clGetLookAndFeelPainterClass(true, lfFlat), TclFlatLookAndFeelPainter::Class());
    // The flag chooses between the system highlight colour and the Office 11 one.
    EXPECT_EQ(editors::clEditHighlightBorderColor(false), gui::clHighlight);
    EXPECT_EQ(editors::clEditHighlightBorderColor(true), uxOffice11HighlightColor());
    // Both flags are turned over together: the first call gives the Office 11 pressed colour, the
    // second the ultra-flat hot one.
    EXPECT_EQ(editors::clEditButtonFaceColor(true, true), TclOffice11LookAndFeelPainter::Class()->ButtonFaceColor(cxbsPressed));
    EXPECT_EQ(editors::clEditButtonFaceColor(false, false), TclUltraFlatLookAndFeelPainter::Class()->ButtonFaceColor(cxbsHot));
    // A bitmap that was never given a size counts as no glyph, just as a null pointer does; the
    // fixture's 20 x 20 bitmap is the counterexample.
    gui::TBitmap empty;
    EXPECT_FALSE(editors::clIsGlyphUsable(nullptr));
    EXPECT_FALSE(editors::clIsGlyphUsable(&empty));
    EXPECT_TRUE(editors::clIsGlyphUsable(bitmap_.get()));
}

}  // namespace
}  // namespace editorstest
