// The radio-button images: the system radio measured, its shape, the image keys, the colours of kinds,
// states and emphasis, and the rebuild after a change of the system colours.

#include "controls/graphics/clTints.h"
#include "controls/lookandfeel/clRadioButtonImages.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/clThemedPainter.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/SystemInfo.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/DrawingSurface.h"

#include <vector>

namespace {

using namespace controls;
using testsupport::Surface;

using controlstest::kGround;

// The tests work in two steps: they look up a cell in the shape pattern by its code, then draw a
// radio and read the pixel at that cell.
class RadioButtonImagesTest : public controlstest::ControlsTest {
protected:
    // Fetched anew on each call and dereferenced unchecked, so it may be used only while the
    // painters are initialised.
    static TclRadioButtonImageList& Images() { return *clRadioButtonImages(); }
    // A cell of the code nearest the middle of the top half: a stable place to read that code's colour.
    static win::POINT CellOf(int code)
    {
        // The search runs row by row from the top, left to right, and stops at the first match.
        // The pattern is indexed by row first, so y comes before x.
        const auto& pattern = Images().Pattern();
        for (std::size_t y = 0; y < pattern.size(); ++y)
            for (std::size_t x = 0; x < pattern[y].size(); ++x)
                if (pattern[y][x] == code)
                    return win::POINT{int(x), int(y)};
        // Records the failure without leaving the function, which has to return a point; the test
        // goes on with the corner cell.
        ADD_FAILURE() << "no cell of code " << code;
        return win::POINT{0, 0};
    }
    static win::COLORREF Drawn(const TclCustomLookAndFeelPainter& painter, TclButtonState state, bool checked,
                               bool emphasised, bool unlessDisabled, win::POINT at)
    {
        // A new surface for each call, so no pixel of an earlier radio can be mistaken for this
        // one's.
        Surface surface(20, 20, kGround);
        gui::TCanvas frame;
        frame.SetHandle(surface.DC());
        {
            // The inner block ends the TclCanvas before the handle is taken from the frame it
            // draws on.
            TclCanvas canvas(&frame);
            painter.PaintRadioButton(canvas, 3, 4, state, checked, emphasised, gui::clDefault, unlessDisabled);
        }
        frame.SetHandle(nullptr);
        // The radio is drawn at (3, 4), so a cell is offset by that much: cell (6, 6) is read at
        // pixel (9, 10).
        return win::GetPixel(surface.DC(), 3 + at.x, 4 + at.y);
    }
};

TEST_F(RadioButtonImagesTest, KeysAndImageCount)
{
    EXPECT_EQ(TclRadioButtonImageList::ImageKey(lfStandard, cxbsNormal, true, false, false), 12);
    EXPECT_EQ(TclRadioButtonImageList::ImageKey(lfOffice11, cxbsDisabled, false, true, false), 91);
    EXPECT_EQ(TclRadioButtonImageList::ImageKey(lfFlat, cxbsHot, false, false, true), 33);
    // The keys checked above, 91 being the largest, lie below this count.
    EXPECT_EQ(Images().Images()->Count(), 128);
    win::SIZE size{};
    Images().ImageSize(size);
    // The system's 13 x 13 check-box cell holds a 12 x 12 radio.
    EXPECT_EQ(size.cx, 12);
    EXPECT_EQ(size.cy, 12);
    // The painter must report the size the image list measured, or callers would reserve a
    // different space from the one drawn.
    TclStandardLookAndFeelPainter::Class()->RadioButtonExtent(size);
    EXPECT_EQ(size.cx, 12);
}

// The codes as the checks below use them: 0 is outside, 1 and 2 are the upper-left and lower-right
// sides of the outer ring, 3 and 4 those of the inner ring, 5 the body and 6 the dot.
TEST_F(RadioButtonImagesTest, ShapeHasTwoRingsBodyAndDot)
{
    const auto& pattern = Images().Pattern();
    const int h = int(pattern.size());
    const int w = int(pattern[0].size());
    // Turned a half turn, the upper-left side of each ring is the lower-right one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int code = pattern[std::size_t(y)][std::size_t(x)];
            // The cell after half a turn about the centre; with 12 by 12 cells, column 0 of row 5
            // meets column 11 of row 6.
            const int opposite = pattern[std::size_t(h - 1 - y)][std::size_t(w - 1 - x)];
            // Checked from the lower-right side only. Cells of code 1 or 3 make no demand of their
            // own, so the two sides of a ring need not have equally many cells.
            if (code == 2) {
                EXPECT_EQ(opposite, 1) << x << ", " << y;
            } else if (code == 4) {
                EXPECT_EQ(opposite, 3) << x << ", " << y;
            } else if (code == 0 || code == 5 || code == 6) {
                EXPECT_EQ(opposite, code) << x << ", " << y;
            }
        }
    // Corners outside, the middle the dot, the ends of the middle rows the outer ring.
    EXPECT_EQ(pattern[0][0], 0);
    EXPECT_EQ(pattern[std::size_t(h - 1)][std::size_t(w - 1)], 0);
    EXPECT_EQ(pattern[std::size_t(h / 2)][std::size_t(w / 2)], 6);
    // Rows 5 and 6 are the middle rows of 12. The left end of one and the right end of the other
    // are partners under the half turn, so they carry codes 1 and 2; one cell further in, the
    // inner ring gives 3 and 4.
    EXPECT_EQ(pattern[std::size_t(h / 2 - 1)][0], 1);
    EXPECT_EQ(pattern[std::size_t(h / 2)][std::size_t(w - 1)], 2);
    EXPECT_EQ(pattern[std::size_t(h / 2 - 1)][1], 3);
    EXPECT_EQ(pattern[std::size_t(h / 2)][std::size_t(w - 2)], 4);
    const win::RECT dot = Images().DotRect();
    EXPECT_GT(dot.right - dot.left, 0);
    // Square and not empty, so the dot is as wide as it is high.
    EXPECT_EQ(dot.right - dot.left, dot.bottom - dot.top);
}

TEST_F(RadioButtonImagesTest, ColoursByKindStateAndEmphasis)
{
    // One cell stands for each part of the radio. The cells come from the one shared pattern, so
    // the same points serve every painter.
    const win::POINT outer = CellOf(1);
    const win::POINT inner = CellOf(3);
    const win::POINT body = CellOf(5);
    const win::POINT dot = CellOf(6);
    const TclCustomLookAndFeelPainter& standard = *TclStandardLookAndFeelPainter::Class();
    const TclCustomLookAndFeelPainter& flat = *TclFlatLookAndFeelPainter::Class();
    const TclCustomLookAndFeelPainter& ultra = *TclUltraFlatLookAndFeelPainter::Class();
    const TclCustomLookAndFeelPainter& office = *TclOffice11LookAndFeelPainter::Class();
    const TclCustomLookAndFeelPainter& themed = *TclWinXPLookAndFeelPainter::Class();
    struct Case {
        const char* name;
        const TclCustomLookAndFeelPainter& painter;
        TclButtonState state;
        bool checked, emphasised, unlessDisabled;
        win::POINT at;
        gui::TColor expected;
    };
    // Emphasis comes in two forms. The plain flag still colours a disabled ultra-flat ring, while
    // the other works in the normal state and gives way when disabled. In Office 2003 the disabled
    // colour wins even over the plain flag. The ultra-flat hot body is read at an inner-ring cell,
    // which shows that this painter fills that ring with the body colour.
    const Case cases[] = {
        {"standard outer", standard, cxbsNormal, false, false, false, outer, gui::clBtnShadow},
        {"standard inner", standard, cxbsNormal, false, false, false, inner, gui::cl3DDkShadow},
        {"standard body", standard, cxbsNormal, false, false, false, body, gui::clWindow},
        {"standard pressed body", standard, cxbsPressed, false, false, false, body, gui::clBtnFace},
        {"standard dot", standard, cxbsNormal, true, false, false, dot, gui::clWindowText},
        {"standard disabled dot", standard, cxbsDisabled, true, false, false, dot, gui::clBtnShadow},
        {"flat inner", flat, cxbsNormal, false, false, false, inner, gui::cl3DLight},
        {"themed falls back to standard", themed, cxbsNormal, false, false, false, inner, gui::cl3DDkShadow},
        {"ultra-flat ring", ultra, cxbsNormal, false, false, false, outer, gui::clBtnShadow},
        {"ultra-flat hot ring", ultra, cxbsHot, false, false, false, outer, gui::clHighlight},
        {"ultra-flat hot body", ultra, cxbsHot, false, false, false, inner, clHotTintColor()},
        {"ultra-flat disabled emphasised", ultra, cxbsDisabled, false, true, false, outer, gui::clHighlight},
        {"ultra-flat disabled, emphasised unless disabled", ultra, cxbsDisabled, false, false, true, outer,
         gui::clBtnShadow},
        {"ultra-flat normal, emphasised unless disabled", ultra, cxbsNormal, false, false, true, outer,
         gui::clHighlight},
        {"office ring", office, cxbsNormal, false, false, false, outer, gui::clBtnText},
        {"office emphasised ring", office, cxbsNormal, false, true, false, outer, uxOffice11SelectedBorderColor()},
        {"office disabled emphasised ring", office, cxbsDisabled, false, true, false, outer,
         uxOffice11DisabledTextColor()},
        {"office hot body", office, cxbsHot, false, false, false, body, uxOffice11HotColor()},
        {"office disabled dot", office, cxbsDisabled, true, false, false, dot, uxOffice11DisabledTextColor()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.painter, c.state, c.checked, c.emphasised, c.unlessDisabled, c.at),
                  gui::ColorToRGB(c.expected))
            << c.name;
    // Outside the radio the ground shows through.
    EXPECT_EQ(Drawn(standard, cxbsNormal, false, false, false, win::POINT{0, 0}), kGround);
}

TEST_F(RadioButtonImagesTest, BackgroundColourFillsBehindTheRadio)
{
    // Exactly the size of the radio, so the corner pixel lies within the image but outside the
    // circle.
    Surface surface(12, 12, kGround);
    gui::TCanvas frame;
    frame.SetHandle(surface.DC());
    {
        TclCanvas canvas(&frame);
        TclStandardLookAndFeelPainter::Class()->PaintRadioButton(canvas, 0, 0, cxbsNormal, false, false, gui::clRed);
    }
    frame.SetHandle(nullptr);
    EXPECT_EQ(win::GetPixel(surface.DC(), 0, 0), win::RGB(255, 0, 0));
    // Cell (6, 6) belongs to the dot, but the radio is not checked, so it shows the body's window
    // colour; the red behind does not come through.
    EXPECT_EQ(win::GetPixel(surface.DC(), 6, 6), gui::ColorToRGB(gui::clWindow));
}

TEST_F(RadioButtonImagesTest, SystemColourChangeShowsInTheNextRadioDrawn)
{
    const win::POINT body = CellOf(5);
    const TclCustomLookAndFeelPainter& standard = *TclStandardLookAndFeelPainter::Class();
    // This first drawing matters: it uses images made with the old window colour, so the second
    // one can pass only if they are made again.
    EXPECT_EQ(Drawn(standard, cxbsNormal, false, false, false, body), gui::ColorToRGB(gui::clWindow));
    const int index = 5;  // COLOR_WINDOW
    const win::COLORREF window = win::RGB(250, 240, 200);
    win::SetSysColors(1, &index, &window);
    // No message is pumped between the change and this drawing, so the new colour has to be picked
    // up without one.
    EXPECT_EQ(Drawn(standard, cxbsNormal, false, false, false, body), window);
}

// The accessor must answer null after finalize, not a list that is gone.
TEST_F(RadioButtonImagesTest, NoImagesOnceThePaintersHaveEnded)
{
    ASSERT_NE(clRadioButtonImages(), nullptr);
    controls::finalize();
    // Non-fatal on purpose of order: even if this fails, the test goes on to initialize below.
    EXPECT_EQ(clRadioButtonImages(), nullptr);
    // Sets the library up again, so that the fixture's tear-down and the tests that follow find it
    // initialised.
    controls::initialize();
}

}  // namespace
