// The family's shared drawing routines: the flag bits of DrawTextFlags against DrawText's own formats,
// embossed text when disabled, and the three frame kinds.

#include "components/iDrawing.h"

#include "platform/gdi/Edges.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/text/DrawText.h"

#include "tests/components/LibraryFixture.h"

#include <memory>
#include <set>
#include <string>

namespace {

// Drawing starts from a bitmap that is white all over, so any other colour found afterwards was
// put there by the routine under test.
class DrawingRoutinesTest : public components_test::LibraryFixture {
protected:
    static std::unique_ptr<gui::TBitmap> White(int width, int height)
    {
        auto bitmap = std::make_unique<gui::TBitmap>();
        bitmap->SetSize(width, height);
        bitmap->Canvas()->Brush()->SetColor(gui::clWhite);
        bitmap->Canvas()->FillRect({0, 0, width, height});
        return bitmap;
    }

    static std::set<gui::TColor> Colours(gui::TBitmap& bitmap)
    {
        std::set<gui::TColor> colours;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                colours.insert(bitmap.Canvas()->Pixels(x, y));
        return colours;
    }
};

// Measured with the flag bits, a text takes the rectangle DrawText gives it with the matching formats.
TEST_F(DrawingRoutinesTest, FlagBitsChooseDrawTextFormats)
{
    // The text has something for each format to act on: a doubled ampersand for prefix handling, a
    // tab for tab expansion, and enough words to need wrapping in a width of 120.
    const std::string text = "Flow && head\tof the pump, measured at the outlet";
    struct Case {
        const char* what;
        std::uint32_t bits;
        win::UINT format;
    };
    // Read together, the rows give the mapping: bit 6 is word break, bit 7 single line and bit 8
    // tab expansion. Prefix handling is off unless bit 10 is set, which is why the second row
    // alone lacks DT_NOPREFIX.
    const Case cases[] = {
        {"no bits: no prefix handling", 0, win::DT_NOPREFIX},
        {"single line, keeping prefixes", (1u << 7) | (1u << 10), win::DT_SINGLELINE},
        {"word break", 1u << 6, win::DT_WORDBREAK | win::DT_NOPREFIX},
        {"tabs expanded", (1u << 8) | (1u << 7), win::DT_EXPANDTABS | win::DT_SINGLELINE | win::DT_NOPREFIX},
        {"bits 0 and 3 add nothing", (1u << 0) | (1u << 3) | (1u << 6), win::DT_WORDBREAK | win::DT_NOPREFIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bitmap = White(200, 100);
        gui::TCanvas& canvas = *bitmap->Canvas();
        win::RECT measured{0, 0, 120, 100};
        components::DrawTextFlags(&canvas, text, measured, true, c.bits | (1u << 11));
        win::RECT expected{0, 0, 120, 100};
        // Puts the canvas's font into its device context before the handle is used directly;
        // otherwise DrawText might measure with another font.
        canvas.RequiredState(gui::csAllValid);
        win::DrawTextA(canvas.Handle(), text.c_str(), int(text.size()), &expected, c.format | win::DT_CALCRECT);
        // DT_CALCRECT keeps the left and top edges and moves the other two, so right and bottom
        // are what can differ.
        EXPECT_EQ(measured.right, expected.right);
        EXPECT_EQ(measured.bottom, expected.bottom);
        // Measuring draws nothing.
        EXPECT_EQ(Colours(*bitmap), std::set<gui::TColor>{gui::clWhite});
    }
}

TEST_F(DrawingRoutinesTest, DisabledTextIsEmbossedAndTheFontColourComesBack)
{
    auto bitmap = White(120, 30);
    gui::TCanvas& canvas = *bitmap->Canvas();
    // Navy is neither the background nor the shadow colour, so a single navy pixel would show that
    // the text was drawn in the font's own colour.
    canvas.Font()->SetColor(gui::clNavy);
    canvas.Font()->SetHeight(-20);
    win::RECT rect{2, 2, 120, 30};
    components::DrawTextFlags(&canvas, "WWW", rect, false, 1u << 7);
    const std::set<gui::TColor> colours = Colours(*bitmap);
    // The shadow colour is a system colour constant, while pixels hold real RGB values, so it has
    // to be resolved before the two can be compared.
    EXPECT_TRUE(colours.count(gui::TColor(gui::ColorToRGB(gui::clBtnShadow))));
    EXPECT_FALSE(colours.count(gui::clNavy));
    EXPECT_EQ(canvas.Font()->Color(), gui::clNavy);
}

TEST_F(DrawingRoutinesTest, FramesAreSunkenRaisedOrFlat)
{
    const gui::TColor shadow = gui::TColor(gui::ColorToRGB(gui::clBtnShadow));
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        auto bitmap = White(20, 20);
        gui::TCanvas& canvas = *bitmap->Canvas();
        components::DrawFrame(&canvas, {0, 0, 20, 20}, kind);
        // The reference is drawn by DrawEdge on this same system, so the expected shades follow
        // the system colours in use.
        auto reference = White(20, 20);
        win::RECT rect{0, 0, 20, 20};
        if (kind < 2) {
            win::DrawEdge(reference->Canvas()->Handle(), &rect, kind == 0 ? win::EDGE_SUNKEN : win::EDGE_RAISED, win::BF_RECT);
            // Sunken and raised edges swap the shades of the top left and bottom right sides. One
            // row and one column from opposite sides are therefore enough to tell the two kinds
            // apart.
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(canvas.Pixels(i, 0), reference->Canvas()->Pixels(i, 0)) << i;
                EXPECT_EQ(canvas.Pixels(19, i), reference->Canvas()->Pixels(19, i)) << i;
            }
        } else {
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(canvas.Pixels(i, 0), shadow) << i;
                EXPECT_EQ(canvas.Pixels(0, i), shadow) << i;
                EXPECT_EQ(canvas.Pixels(i, 19), shadow) << i;
            }
            // The frame must leave the inside as it was, not fill it.
            EXPECT_EQ(canvas.Pixels(10, 10), gui::clWhite);
        }
    }
}

}  // namespace
