// The base painter's composite drawing on small scenes: every expected pixel is worked out from the
// geometry the routines follow and the classic system colours, or drawn by the one GDI primitive a step
// stands for on the computed rectangle of a reference surface.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "controls/lookandfeel/clPainterDrawing.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The colour differs from those the tests draw with, so a pixel that still has it was not painted.
// Drawn and expected surfaces both start from it, which makes a stray pixel outside the drawing
// show up as a difference.
constexpr win::COLORREF kGround = win::RGB(1, 2, 3);

win::COLORREF Sys(int index) { return win::GetSysColor(index); }

using testsupport::Fill;

// A font selected into a surface for as long as the selection lives.
class SelectedFont {
public:
    // The height is passed negative because GDI then takes it as the character height and not as
    // the height of the whole cell. Escapement is in tenths of a degree, so 2700 turns the text by
    // 270 degrees and it runs downwards. Orientation gets the same value to keep the glyphs in
    // line with the baseline.
    SelectedFont(win::HDC dc, int height, int escapement = 0) : dc_(dc)
    {
        win::LOGFONT logFont{};
        logFont.lfHeight = -height;
        logFont.lfEscapement = escapement;
        logFont.lfOrientation = escapement;
        logFont.lfFaceName = "Arial";
        font_ = win::CreateFontIndirect(&logFont);
        previous_ = win::SelectObject(dc_, font_);
    }
    ~SelectedFont()
    {
        // The earlier font is selected back first, because a font must not be deleted while a DC
        // still uses it. The surface has to outlive this object, which the tests ensure by
        // declaring the surface first.
        win::SelectObject(dc_, previous_);
        win::DeleteObject(font_);
    }
    // A copy would select back and delete the same font a second time.
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    win::HDC dc_;
    win::HFONT font_ = nullptr;
    win::HGDIOBJ previous_ = nullptr;
};

int CountOf(const testsupport::Surface& surface, win::COLORREF color)
{
    int count = 0;
    for (const win::COLORREF pixel : surface.Pixels()) {
        // The comparison adds 1 for a match and 0 otherwise, so only pixels of exactly this colour
        // count. Blended edge pixels of smoothed text would not.
        count += pixel == color;
    }
    return count;
}

using PainterDrawingTest = BarControlTest;

TEST_F(PainterDrawingTest, ADisabledCaptionIsEmbossedOnePixelRightAndDown)
{
    const bars::TuxBarPainter painter;
    const win::RECT rect{4, 2, 90, 22};
    testsupport::Surface drawn(100, 26, kGround);
    testsupport::Surface expected(100, 26, kGround);
    const SelectedFont drawnFont(drawn.DC(), 14);
    const SelectedFont expectedFont(expected.DC(), 14);

    // Of the flags after the zero, the first is the enabled state, false here, and the third turns
    // the text, as the call in the rotated caption's test shows. The painter is given no item
    // control, so the colours come from the system alone.
    painter.DrawCaptionText(nullptr, drawn.DC(), "Fan &curve", rect, 0, false, false, false, false, false,
                            win::DT_SINGLELINE);

    const win::HDC dc = expected.DC();
    win::SetBkMode(dc, win::TRANSPARENT);
    // The painter adds left alignment, vertical centring and no clipping to the flags it is given.
    // DT_VCENTER works only together with DT_SINGLELINE, so the caller's flag matters for the
    // position.
    const unsigned flags = win::DT_SINGLELINE | win::DT_NOCLIP | win::DT_LEFT | win::DT_VCENTER;
    // The light copy goes first, on the rectangle moved to (5, 3, 91, 23), and the dark copy goes
    // over it at (4, 2, 90, 22). In the other order the light text would cover parts of the dark
    // one, and the surfaces would differ.
    win::RECT shadow = rect;
    win::OffsetRect(&shadow, 1, 1);
    win::SetTextColor(dc, Sys(win::COLOR_BTNHIGHLIGHT));
    win::DrawTextA(dc, "Fan &curve", -1, &shadow, flags);
    win::RECT face = rect;
    win::SetTextColor(dc, Sys(win::COLOR_BTNSHADOW));
    win::DrawTextA(dc, "Fan &curve", -1, &face, flags);

    std::string where;
    EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    // Two empty surfaces would also be equal, so both colours are counted to show that text was
    // really drawn.
    EXPECT_GT(CountOf(drawn, Sys(win::COLOR_BTNHIGHLIGHT)), 0);
    EXPECT_GT(CountOf(drawn, Sys(win::COLOR_BTNSHADOW)), 0);
}

TEST_F(PainterDrawingTest, ARotatedCaptionLosesItsAmpersandAndGetsAnUnderlineByHand)
{
    const bars::TuxBarPainter painter;
    const win::RECT rect{2, 4, 24, 96};
    testsupport::Surface drawn(30, 100, kGround);
    testsupport::Surface expected(30, 100, kGround);
    const SelectedFont drawnFont(drawn.DC(), 14, 2700);
    const SelectedFont expectedFont(expected.DC(), 14, 2700);

    painter.DrawCaptionText(nullptr, drawn.DC(), "Sa&ve", rect, 0, true, false, true, false, false,
                            win::DT_SINGLELINE);

    const win::HDC dc = expected.DC();
    win::SIZE whole{};
    // The extents are measured as if the text were horizontal, whatever the font's escapement. For
    // the turned text cx is therefore the length down the rectangle and cy the thickness across
    // it.
    win::GetTextExtentPoint32A(dc, "Save", 4, &whole);
    win::SIZE before{};
    win::GetTextExtentPoint32A(dc, "Sa", 2, &before);
    win::SIZE key{};
    win::GetTextExtentPoint32A(dc, "v", 1, &key);
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(dc, &metrics);
    win::RECT moved = rect;
    win::OffsetRect(&moved, (rect.right - rect.left + whole.cy) / 2, 0);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, Sys(win::COLOR_BTNTEXT));
    win::DrawTextA(dc, "Save", -1, &moved, win::DT_SINGLELINE | win::DT_NOCLIP | win::DT_NOPREFIX);
    // The left edge of the turned line is its bottom, so the descent is counted from there to the
    // baseline. With a thickness of 16 and a descent of 3, the line starts at 5, the baseline is
    // at 8 and the underline at 5 + 3 - 2 = 6. It begins after the width of "Sa" and is as long as
    // the "v" is wide.
    const int x = (rect.left + rect.right - whole.cy) / 2 + metrics.tmDescent - 2;
    const int y = rect.top + before.cx;
    Fill(dc, {x, y, x + 1, y + key.cx}, Sys(win::COLOR_BTNTEXT));

    std::string where;
    EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    // The underline is also checked by itself, as its absence from both surfaces would not show in
    // the comparison.
    for (int row = y; row < y + key.cx; ++row) {
        EXPECT_EQ(testsupport::At(drawn, x, row), Sys(win::COLOR_BTNTEXT)) << row;
    }
}

// The painter's canvas and the DC come back as they were when the colours raise midway.
class RaisingPainter : public bars::TuxBarPainter {
public:
    void ItemTextColors(bars::TuxBarItemControl*, bool, gui::TColor&, gui::TColor&, bool, bool) const override
    {
        throw std::runtime_error("no colours");
    }
};

TEST_F(PainterDrawingTest, ACaptionThatRaisesLeavesTheCanvasAndClipAsTheyWere)
{
    const RaisingPainter painter;
    testsupport::Surface surface(60, 30, kGround);
    // SelectClipRgn copies the region, so the handle stays with the test, both for the later
    // comparison and for deletion at the end.
    const win::HRGN clip = win::CreateRectRgn(1, 1, 50, 25);
    win::SelectClipRgn(surface.DC(), clip);
    // The canvas is shared by the painters, so an entry left on it by the failed call would reach
    // later drawing. The depth is noted before the call and must be the same after it.
    const int depth = bars::uxBarCanvasInstance()->Depth();
    // The caption's rectangle ends at row 60, below the clip region's bottom of 25. A clip set for
    // the caption and left behind would therefore not equal the region selected above.
    EXPECT_THROW(painter.DrawCaptionText(nullptr, surface.DC(), "V&alve", {2, 2, 40, 60}, 0, true, false, true, true,
                                         false, win::DT_SINGLELINE),
                 std::runtime_error);
    EXPECT_EQ(bars::uxBarCanvasInstance()->Depth(), depth);
    // GetClipRgn fills a region that already exists, so an empty one is made first. The result 1
    // means that the DC has a clip region, while 0 would mean that it was lost.
    const win::HRGN now = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(win::GetClipRgn(surface.DC(), now), 1);
    EXPECT_TRUE(win::EqualRgn(now, clip));
    win::DeleteObject(now);
    win::DeleteObject(clip);
}

// Records the arrow size the combo button asks for.
class ComboArrowPainter : public bars::TuxBarPainter {
public:
    void DrawComboArrow(const bars::TuxBarItemControlDrawParams&, const win::RECT&, gui::TColor,
                        int size) const override
    {
        // Nothing is painted here. The size is noted and the base drawing is left out, so the test
        // sees just what DrawComboButton passes on.
        sizes.push_back(size);
    }
    // The drawing methods are const, so the list they add to has to be mutable.
    mutable std::vector<int> sizes;
};

TEST_F(PainterDrawingTest, ComboButtonArrowsAreAQuarterOfTheWidthMadeOdd)
{
    const ComboArrowPainter painter;
    testsupport::Surface surface(40, 30, kGround);
    gui::TBitmap bitmap;
    bitmap.SetSize(40, 30);
    controls::TclCanvas canvas(bitmap.Canvas());
    TestItemControl control(nullptr, nullptr, 40, 21);
    bars::TuxBarItemControlDrawParams params(&control);
    params.TargetCanvas = &canvas;
    params.ShowEnabled = true;
    // The width is divided by 4 with the remainder dropped, and an even result is raised by 1 so
    // that the arrow has a middle column. Width 16 gives 4 and so 5, 20 gives 5, 24 gives 6 and so
    // 7, and 9 gives 2 and so 3.
    const std::pair<int, int> cases[] = {{16, 5}, {20, 5}, {12, 3}, {24, 7}, {9, 3}};
    for (const auto& [width, size] : cases) {
        painter.sizes.clear();
        painter.DrawComboButton(params, {0, 0, width, 21});
        // One arrow per button is asserted before the first entry is read, since indexing an empty
        // list would be undefined.
        ASSERT_EQ(painter.sizes.size(), 1u) << width;
        EXPECT_EQ(painter.sizes[0], size) << width;
    }
}

TEST_F(PainterDrawingTest, AColourComboTwentyOneHighHasASixteenPixelButtonWithTwoPixelDots)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Colour", 100, 21}});
    // MakeBar takes a painter that is not const, while the test holds a const one, so the const is
    // cast away for the call.
    MakeBar(links, {0, 0, 200, 25}, const_cast<bars::TuxBarPainter*>(&painter));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);

    const win::RECT bounds{0, 0, 100, 21};
    EXPECT_EQ(painter.CustomColorButtonExtent(bars::ipkToolbar, bounds), 16);
    bars::TuxBarColorComboControlDrawParams params(control);
    params.ShowCustomColorButton = true;
    win::RECT button{};
    painter.CalcCustomColorButtonRect(params, bounds, button);
    // The sum is 83, so the 16-pixel button ends at 99 and leaves one pixel free at the control's
    // right edge. From top to bottom it takes rows 2 to 19 of the 21.
    EXPECT_EQ(button.left, 100 - 16 - 1 - 1 + 1);
    EXPECT_EQ(button.right - button.left, 16);
    EXPECT_EQ(button.top, 2);
    EXPECT_EQ(button.bottom, 19);
    // Half of 30 is 15, less than the button's 16, so the result is a rectangle of no width. An
    // empty rectangle is how the calculation says that there is no button.
    painter.CalcCustomColorButtonRect(params, {0, 0, 30, 21}, button);
    EXPECT_EQ(button.left, button.right) << "a button of half the control's width or more is not shown";
    params.ShowCustomColorButton = false;
    painter.CalcCustomColorButtonRect(params, bounds, button);
    EXPECT_EQ(button.left, button.right) << "an item without the button";
    EXPECT_FALSE(painter.HasCustomColorButton(params)) << "a control without a custom-colour part";
    // The flag is set again because the loop below calculates the rectangle anew and would get an
    // empty one without it.
    params.ShowCustomColorButton = true;

    for (const bool enabled : {true, false}) {
        testsupport::Surface drawn(100, 21, kGround);
        params.ShowEnabled = enabled;
        testsupport::SurfaceCanvas onSurface(drawn.DC());
        params.TargetCanvas = &onSurface;
        painter.CalcCustomColorButtonRect(params, bounds, button);
        painter.DrawCustomColorButton(params, button);
        onSurface.Release();

        testsupport::Surface expected(100, 21, kGround);
        const int size = 16 / 7;
        EXPECT_EQ(size, 2);
        // The first dot starts at the button's bottom left corner, (83, 17, 85, 19). Three dots
        // and two gaps of 2 pixels take 10 of the 16, so half of the remaining 6 is added on the
        // left and the dots move up by their own size, to (86, 15, 88, 17).
        win::RECT dot{button.left, button.bottom - size, button.left + size, button.bottom};
        win::OffsetRect(&dot, (16 - 5 * size) / 2, -size);
        for (int i = 0; i < 3; ++i) {
            Fill(expected.DC(), dot, Sys(enabled ? win::COLOR_BTNTEXT : win::COLOR_BTNSHADOW));
            // Each dot is followed by a gap of the same size, so the step is 4: the dots start at
            // 86, 90 and 94. The last one ends at 96, three pixels before the button's end, as the
            // first starts three after its beginning.
            win::OffsetRect(&dot, 2 * size, 0);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << enabled << " " << where;
    }
}

// As vectors, two rectangles can be compared in one check, and a failure prints all four sides.
std::vector<int> Sides(const win::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST_F(PainterDrawingTest, AColourComboMovesTheComboButtonLeftOfItsCustomColourButton)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Colour", 100, 21}});
    MakeBar(links, {0, 0, 200, 25}, const_cast<bars::TuxBarPainter*>(&painter));
    ASSERT_NE(links->Control(0), nullptr);
    const win::RECT bounds{0, 0, 100, 21};
    bars::TuxBarColorComboControlDrawParams params(links->Control(0));
    const std::vector<win::RECT> start(5, bounds);
    std::vector<win::RECT> plain = start;
    // The parts of the ordinary combo serve as the measure. The test then checks only what the
    // colour combo changes and does not depend on the ordinary layout's own numbers.
    painter.CalcComboDrawParts(params, bounds, plain);
    for (const bool shown : {false, true}) {
        params.ShowCustomColorButton = shown;
        std::vector<win::RECT> parts = start;
        painter.CalcColorComboDrawParts(params, bounds, parts);
        // The 16-pixel custom button with its indent of 1 on either side.
        const int shift = shown ? 16 + 1 + 1 : 0;
        // Part 3 is the combo button and moves left by 18 pixels as a whole, while part 0, which
        // ends before it, loses 18 on its right. Part 4 is the custom button, which has no width
        // when it is not shown, and the shift is then 0.
        win::RECT button = plain[3];
        win::OffsetRect(&button, -shift, 0);
        EXPECT_EQ(Sides(parts[3]), Sides(button)) << shown;
        EXPECT_EQ(parts[0].right, plain[0].right - shift) << shown;
        EXPECT_EQ(parts[4].right - parts[4].left, shown ? 16 : 0) << shown;
    }
}

TEST_F(PainterDrawingTest, ASpinEditsButtonsTakeTheRightOfItsItemAndTheTextStopsBeforeThem)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter base;
    const bars::TuxBarFlatPainter flat;
    TestItemLinks* links = MakeLinks(manager, {{"Speed", 100, 21}});
    MakeBar(links, {0, 0, 200, 25}, const_cast<bars::TuxBarPainter*>(&base));
    ASSERT_NE(links->Control(0), nullptr);
    // The rectangle is in the toolbar's coordinates and need not start at zero, so the expected
    // values below are worked out from its sides.
    const win::RECT item = links->Control(0)->GetItemRect();
    bars::TuxBarSpinEditDrawParams params(links->Control(0));
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        // The flat look's down button reaches a pixel lower, and its edit frame is thinner.
        int downGrowth;
        // Together with the indent of 1 this is the distance from the text to the buttons: 2 + 1 =
        // 3 pixels in the base look and 1 + 1 = 2 in the flat one.
        int frameRight;
    } cases[] = {{"base", &base, 0, 2}, {"flat", &flat, 1, 1}};
    for (const auto& c : cases) {
        std::vector<win::RECT> parts(5, item);
        c.painter->CalcSpinEditDrawParts(params, item, parts);
        win::RECT up{};
        win::RECT down{};
        c.painter->CalcSpinButtonRect(params, item, up, bars::sbUp);
        c.painter->CalcSpinButtonRect(params, item, down, bars::sbDown);
        // CalcSpinButtonRect gives the button without the extra row, while the parts used for
        // drawing include it. It is added here so that the two can be compared.
        down.bottom += c.downGrowth;
        EXPECT_EQ(Sides(parts[3]), Sides(up)) << c.name;
        EXPECT_EQ(Sides(parts[4]), Sides(down)) << c.name;
        EXPECT_EQ(up.right - up.left, 17) << c.name;
        // The frame and the button's indent of 1.
        EXPECT_EQ(parts[0].right, up.left - c.frameRight - 1) << c.name;
    }
}

TEST_F(PainterDrawingTest, ASpinEditTwentyOneHighHasSevenByFourArrowsOnSeventeenPixelButtons)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Speed", 100, 21}});
    MakeBar(links, {0, 0, 200, 25}, const_cast<bars::TuxBarPainter*>(&painter));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    const win::RECT item = control->GetItemRect();
    // The arrow and button sizes below hold for a height of 21, so a layout that gave the item
    // another height has to stop the test here.
    ASSERT_EQ(item.bottom - item.top, 21);

    int width = 0;
    int height = 0;
    painter.SpinArrowSize(21, width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(painter.SpinButtonWidth(bars::ipkToolbar, item), 17);

    bars::TuxBarItemControlDrawParams params(control);
    win::RECT up{};
    win::RECT down{};
    painter.CalcSpinButtonRect(params, item, up, bars::sbUp);
    painter.CalcSpinButtonRect(params, item, down, bars::sbDown);
    // An odd height cannot be halved evenly, and the division drops the rest: an item from 0 to 21
    // is split at row 10. Both buttons must use the same row, or there would be a gap or an
    // overlap between them.
    const int middle = (item.top + item.bottom) / 2;
    EXPECT_EQ(up.right - up.left, 17);
    EXPECT_EQ(up.right, item.right - 1);
    EXPECT_EQ(up.bottom, middle);
    EXPECT_EQ(down.top, middle);
    EXPECT_EQ(down.left, up.left);

    for (const bool enabled : {true, false}) {
        for (const bars::TuxBarSpinButton button : {bars::sbUp, bars::sbDown}) {
            // The button rectangles are kept in toolbar coordinates, so the surface has to reach
            // past the item's right side and not just be as wide as a button.
            testsupport::Surface drawn(item.right + 2, 24, kGround);
            testsupport::SurfaceCanvas onSurface(drawn.DC());
            params.TargetCanvas = &onSurface;
            params.ShowEnabled = enabled;
            const win::RECT rect = button == bars::sbUp ? up : down;
            painter.DrawSpinButton(params, rect, button);
            onSurface.Release();

            // The arrow: a base 7 pixels wide and its apex 3 rows up or down.
            testsupport::Surface expected(item.right + 2, 24, kGround);
            const int x = rect.left + 4;
            // The four rows are centred in the button, and the point given is on the arrow's base.
            // For a button from row 0 to 10 the rows start at 3, so the up arrow has its base at 6
            // and its apex at 3. The down arrow has its base on top, so nothing is added.
            const int y = (rect.top + rect.bottom - 4) / 2 + (button == bars::sbUp ? 3 : 0);
            auto arrow = [&](int ax, int ay, win::COLORREF color) {
                const int apex = button == bars::sbUp ? ay - 3 : ay + 3;
                // The corner points belong to the figure, so ends that are 6 apart make a base of
                // 7 pixels, and an apex 3 rows away makes a height of 4.
                testsupport::FilledPolygon(expected.DC(), {{ax, ay}, {ax + 6, ay}, {ax + 3, apex}}, color);
            };
            if (enabled) {
                arrow(x, y, Sys(win::COLOR_BTNTEXT));
            } else {
                // A disabled arrow is embossed like a disabled caption: the light copy lies one
                // pixel right and down, and the dark one is drawn over it afterwards.
                arrow(x + 1, y + 1, Sys(win::COLOR_BTNHIGHLIGHT));
                arrow(x, y, Sys(win::COLOR_BTNSHADOW));
            }
            std::string where;
            EXPECT_EQ(drawn.Differences(expected, &where), 0) << enabled << button << " " << where;
        }
    }
}

TEST_F(PainterDrawingTest, APressedSpinButtonsArrowSinksByAPixelExceptInTheFlatLook)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter base;
    const bars::TuxBarFlatPainter flat;
    TestItemLinks* links = MakeLinks(manager, {{"Speed", 100, 21}});
    MakeBar(links, {0, 0, 200, 25}, const_cast<bars::TuxBarPainter*>(&base));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    const win::RECT item = control->GetItemRect();
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        int sink;
    } cases[] = {{"base", &base, 1}, {"flat", &flat, 0}};
    for (const auto& c : cases) {
        bars::TuxBarSpinEditDrawParams params(control);
        params.ShowEnabled = true;
        params.ActiveButton = 3;  // the up button, held down
        win::RECT up{};
        c.painter->CalcSpinButtonRect(params, item, up, bars::sbUp);
        win::POINT at{};
        // The position returned is the one for a button at rest, even though the parameters say
        // that it is pressed. The sinking happens in the drawing, so the test adds it itself.
        c.painter->SpinArrowPosition(params, up, at, bars::sbUp);
        testsupport::Surface drawn(item.right + 2, 24, kGround);
        testsupport::SurfaceCanvas onSurface(drawn.DC());
        params.TargetCanvas = &onSurface;
        c.painter->DrawSpinButton(params, up, bars::sbUp);
        onSurface.Release();

        // The arrow's base, 7 pixels wide, and the pixels just beyond its ends.
        const win::COLORREF arrow = Sys(win::COLOR_BTNTEXT);
        const int x = at.x + c.sink;
        const int y = at.y + c.sink;
        EXPECT_EQ(win::GetPixel(drawn.DC(), x, y), arrow) << c.name;
        EXPECT_EQ(win::GetPixel(drawn.DC(), x + 6, y), arrow) << c.name;
        EXPECT_EQ(win::GetPixel(drawn.DC(), x + 3, y - 3), arrow) << c.name << ": the apex";
        // The pixels just past both ends must not have the arrow's colour. An arrow drawn one
        // pixel to either side would fail here or at the ends checked above, so the position is
        // fixed exactly.
        EXPECT_NE(win::GetPixel(drawn.DC(), x - 1, y), arrow) << c.name;
        EXPECT_NE(win::GetPixel(drawn.DC(), x + 7, y), arrow) << c.name;
    }
}

TEST_F(PainterDrawingTest, ProgressBarsPaintBlocksOfTwoThirdsTheThicknessUpToTheirPosition)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Load", 100, 12}});
    TestBarControl* bar = MakeBar(links, {0, 0, 200, 16}, const_cast<bars::TuxBarPainter*>(&painter));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    const win::COLORREF red = win::RGB(255, 0, 0);
    // The empty part of the progress bar is painted with the toolbar's background brush. Its
    // colour is read out of the brush, and the expected surface starts from it and not from the
    // usual ground colour.
    win::LOGBRUSH face{};
    win::GetObject(bar->BackgroundBrush(), sizeof(face), &face);

    struct Case {
        const char* name;
        int min;
        int max;
        int position;
        bool smooth;
        // Each pair is the first column of a block and the column after its last. At a thickness
        // of 12 a block is 8 wide with a gap of 2, so blocks start every 10 columns. A thickness
        // of 13 gives 8.67, rounded to 9, so they start every 11.
        std::vector<std::pair<int, int>> filled;
        int thickness = 12;
    };
    // The filled end and the block are rounded as MulDiv rounds, halves away from zero.
    const Case cases[] = {
        {"half", 0, 100, 50, false, {{0, 8}, {10, 18}, {20, 28}, {30, 38}, {40, 48}}},
        {"two thirds, rounded", 0, 3, 2, true, {{0, 67}}},
        {"an eighth, its half pixel rounded up", 0, 8, 1, true, {{0, 13}}},
        {"blocks of two thirds of 13, rounded", 0, 100, 30, false, {{0, 9}, {11, 20}, {22, 30}}, 13},
        {"last block cut", 0, 100, 45, false, {{0, 8}, {10, 18}, {20, 28}, {30, 38}, {40, 45}}},
        {"smooth", 0, 100, 50, true, {{0, 50}}},
        {"offset range", 20, 220, 120, true, {{0, 50}}},
        {"empty range", 40, 40, 40, true, {}},
        {"below the range", 10, 20, 0, true, {}},
        {"beyond the range", 0, 10, 30, true, {{0, 100}}},
    };
    // The filled end is the position's share of the range times the width of 100: 2 of 3 gives
    // 66.67 and so 67, and 1 of 8 gives 12.5 and so 13. With 20 to 220 and a position of 120 the
    // share is 100 of 200, so 50. A block that crosses the end is cut there, as 40 to 45 shows.
    // Positions outside the range are held to its ends, and a range of no length fills nothing.
    for (const Case& c : cases) {
        bars::TuxBarProgressControlDrawParams params(control);
        params.Min = c.min;
        params.Max = c.max;
        params.Position = c.position;
        params.Smooth = c.smooth;
        testsupport::Surface drawn(100, c.thickness, kGround);
        testsupport::SurfaceCanvas onSurface(drawn.DC());
        params.TargetCanvas = &onSurface;
        painter.DrawProgressBar(params, {0, 0, 100, c.thickness}, gui::TColor(red));
        onSurface.Release();

        testsupport::Surface expected(100, c.thickness, face.lbColor);
        for (const auto& [from, to] : c.filled) {
            Fill(expected.DC(), {from, 0, to, c.thickness}, red);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.name << " " << where;
    }
}

TEST_F(PainterDrawingTest, AToolbarSeparatorHasBackgroundEndsAndAnEtchedLine)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Open", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 200, 24}, const_cast<bars::TuxBarPainter*>(&painter));
    const win::HBRUSH brush = win::CreateSolidBrush(win::RGB(10, 200, 30));
    // The six pixels are two of background, two of etched line and two of background again, which
    // is how the cases below divide their rectangles.
    ASSERT_EQ(painter.SeparatorSize(), 6);

    struct Case {
        bool horizontal;
        win::RECT rect;
        win::RECT first;
        win::RECT last;
        win::RECT line;
        unsigned side;
    };
    const Case cases[] = {
        {true, {10, 0, 16, 20}, {10, 0, 12, 20}, {14, 0, 16, 20}, {12, 0, 14, 20}, win::BF_LEFT},
        {false, {0, 10, 20, 16}, {0, 10, 20, 12}, {0, 14, 20, 16}, {0, 12, 20, 14}, win::BF_TOP},
    };
    for (const Case& c : cases) {
        testsupport::Surface drawn(30, 30, kGround);
        // A bar that runs horizontally has upright separators, so the line style is the opposite
        // of the case's direction.
        painter.DrawBarSeparator(bar, drawn.DC(), c.horizontal ? bars::slVertical : bars::slHorizontal, brush, c.rect);
        testsupport::Surface expected(30, 30, kGround);
        win::FillRect(expected.DC(), &c.first, brush);
        win::FillRect(expected.DC(), &c.last, brush);
        win::RECT line = c.line;
        // An etched edge on one side is two pixels thick, dark outside and light inside. For the
        // upright line this puts the shadow in column 12 and the highlight in column 13, which the
        // pixel checks below confirm without relying on DrawEdge.
        win::DrawEdge(expected.DC(), &line, win::EDGE_ETCHED, c.side);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.horizontal << " " << where;
        if (c.horizontal) {
            EXPECT_EQ(testsupport::At(drawn, 12, 5), Sys(win::COLOR_BTNSHADOW));
            EXPECT_EQ(testsupport::At(drawn, 13, 5), Sys(win::COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(testsupport::At(drawn, 11, 5), win::RGB(10, 200, 30));
            EXPECT_EQ(testsupport::At(drawn, 14, 5), win::RGB(10, 200, 30));
        }
    }
    win::DeleteObject(brush);
}

TEST_F(PainterDrawingTest, TheMarkDropArrowIsASmallTriangleInTheMarkGlyphColour)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Open", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 200, 24}, const_cast<bars::TuxBarPainter*>(&painter));
    // The painter may answer with a system colour, which is an index and not a pixel value, so it
    // is turned into RGB before it is compared.
    const win::COLORREF color = gui::ColorToRGB(painter.MarkGlyphColor(bar, bars::esNormal));
    const win::RECT rects[] = {{0, 0, 11, 20}, {3, 5, 16, 16}, {0, 0, 12, 21}};
    for (const win::RECT& rect : rects) {
        testsupport::Surface drawn(20, 24, kGround);
        painter.DrawMarkDropArrow(bar, drawn.DC(), rect);
        // The arrow is 7 wide and 4 high, and the added 1 rounds its row up where the column is
        // rounded down. In (0, 0, 11, 20) it starts at (2, 8). In (0, 0, 12, 21) the column is 5 /
        // 2 = 2 and the row 18 / 2 = 9.
        const int x = (rect.left + rect.right - 7) / 2;
        const int y = (rect.top + rect.bottom - 4 + 1) / 2;
        testsupport::Surface expected(20, 24, kGround);
        testsupport::FilledPolygon(expected.DC(), {{x, y}, {x + 6, y}, {x + 3, y + 3}}, color);
        for (int px = x; px <= x + 6; ++px) {
            EXPECT_EQ(testsupport::At(drawn, px, y), color) << px;
        }
        // The apex is three rows below the base and the row after it is untouched, so the arrow
        // has exactly four rows.
        EXPECT_EQ(testsupport::At(drawn, x + 3, y + 3), color);
        EXPECT_EQ(testsupport::At(drawn, x + 3, y + 4), kGround);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << rect.left << "," << rect.top << " " << where;
    }
}

TEST_F(PainterDrawingTest, ToolbarBordersByDockingStyle)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {});
    TestBar bar(manager, "Tools", links);
    win::RECT borders{};
    painter.CalcBarNonClientBorders(&bar, bars::dsTop, borders, false);
    EXPECT_EQ(borders.left, 2);
    EXPECT_EQ(borders.top, 2);
    EXPECT_EQ(borders.right, 2);
    EXPECT_EQ(borders.bottom, 2);
    painter.CalcBarNonClientBorders(&bar, bars::dsLeft, borders, true);
    // Four borders of 2 pixels add up to 8.
    EXPECT_EQ(borders.left + borders.top + borders.right + borders.bottom, 8);

    const int frameX = win::GetSystemMetrics(win::SM_CXFRAME);
    const int frameY = win::GetSystemMetrics(win::SM_CYFRAME);
    win::NONCLIENTMETRICS metrics{};
    // The system reads the structure's size to know which layout it is given, so it has to be set
    // before the call.
    metrics.cbSize = sizeof(metrics);
    win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The two numbers make sure that the metrics are the classic ones, so the sums below do not
    // pass by chance with values of zero.
    EXPECT_EQ(frameX, 4);
    EXPECT_EQ(metrics.iSmCaptionHeight, 15);
    painter.CalcBarNonClientBorders(&bar, bars::dsNone, borders, false);
    EXPECT_EQ(borders.left, frameX);
    // A floating toolbar has its caption between the frame and the content, plus one row for the
    // line beneath it. With a frame of 4 and a caption of 15, the top border would be 4 + 15 + 1 =
    // 20.
    EXPECT_EQ(borders.top, frameY + metrics.iSmCaptionHeight + 1);
    EXPECT_EQ(borders.right, frameX);
    EXPECT_EQ(borders.bottom, frameY);

    bar.SetBorderStyle(bars::bbsNone);
    painter.CalcBarNonClientBorders(&bar, bars::dsTop, borders, true);
    EXPECT_EQ(borders.left + borders.top + borders.right + borders.bottom, 0) << "a borderless toolbar";
    // Without a bar there is no border style to ask for, and the painter has to answer with zeros.
    // The rectangle passed in was already zero from the check before, so the result must merely
    // stay so.
    painter.CalcBarNonClientBorders(nullptr, bars::dsTop, borders, true);
    EXPECT_EQ(borders.left + borders.top + borders.right + borders.bottom, 0);
}

// Records which background route the fill took.
class BackgroundRoutes : public bars::TuxBarPainter {
public:
    void FillBarBitmapBackground(bars::TCustomuxBarControl*, win::HDC, const win::RECT&, const win::RECT&,
                                 const win::RECT& bounds, win::HBRUSH, gui::TColor) const override
    {
        // The size noted is that of the bounds, not of the rectangle to fill. The test expects
        // 40x20, the control's whole area, although it asks for just 10 by 10 to be filled.
        routes.push_back("status " + std::to_string(bounds.right) + "x" + std::to_string(bounds.bottom));
    }
    void FillDockedBarBackground(bars::TCustomuxBarControl*, win::HDC, const win::RECT&, const win::RECT&,
                                 win::HBRUSH, gui::TColor) const override
    {
        routes.push_back("docked");
    }
    void FillBarBackground(bars::TCustomuxBarControl*, win::HDC, const win::RECT&, const win::RECT&, win::HBRUSH,
                           gui::TColor) const override
    {
        routes.push_back("floating");
    }
    mutable std::vector<std::string> routes;
};

// A toolbar that may have a bitmap of its own and be a status bar.
class BackgroundBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    gui::TBitmap* GetBackgroundBitmap() override { return bitmap; }
    bool IsStatusBar() override { return statusBar; }
    gui::TBitmap* bitmap = nullptr;
    bool statusBar = false;
};

TEST_F(PainterDrawingTest, AToolbarBackgroundTakesTheFirstRouteThatApplies)
{
    MakeManagedForm(300, 100);
    BackgroundRoutes painter;
    TestItemLinks* links = MakeLinks(manager, {});
    BackgroundBar control(manager, links, &painter);
    control.SetBounds(0, 0, 40, 20);
    TestBar bar(manager, "Tools", links);
    control.bar = &bar;
    gui::TBitmap tile;
    // All four pixels get the same colour, so the pixel read back is the same wherever the tiling
    // starts.
    tile.SetSize(2, 2);
    tile.Canvas()->SetPixels(0, 0, gui::TColor(win::RGB(200, 0, 0)));
    tile.Canvas()->SetPixels(1, 0, gui::TColor(win::RGB(200, 0, 0)));
    tile.Canvas()->SetPixels(0, 1, gui::TColor(win::RGB(200, 0, 0)));
    tile.Canvas()->SetPixels(1, 1, gui::TColor(win::RGB(200, 0, 0)));

    struct Case {
        const char* name;
        bool bitmap;
        bool statusBar;
        gui::TColor color;
        bars::TuxBarDockingStyle style;
        // An empty route means that none of the three overridden fills was called and the painter
        // filled the area itself. Only the pixel can then tell which source it used.
        std::string route;
        win::COLORREF pixel;
    };
    // Each row takes away the condition that decided the row before it, while the later ones still
    // hold. The first row has a bitmap, a status bar and a colour all at once, so it is the order
    // of the checks that is tested and not just each one.
    const Case cases[] = {
        {"bitmap first", true, true, gui::clBlue, bars::dsTop, "", win::RGB(200, 0, 0)},
        {"status bar next", false, true, gui::clBlue, bars::dsTop, "status 40x20", kGround},
        {"then the bar's colour", false, false, gui::clBlue, bars::dsTop, "", win::RGB(0, 0, 255)},
        {"then docked", false, false, gui::clDefault, bars::dsTop, "docked", kGround},
        {"or floating", false, false, gui::clDefault, bars::dsNone, "floating", kGround},
    };
    for (const Case& c : cases) {
        control.bitmap = c.bitmap ? &tile : nullptr;
        control.statusBar = c.statusBar;
        bar.SetColor(c.color);
        control.SetDockingStyle(c.style);
        painter.routes.clear();
        testsupport::Surface surface(40, 20, kGround);
        // The brush is null and the colour is clNone, so a colour on the surface can only come
        // from the tile or from the bar.
        painter.FillBarControlBackground(&control, surface.DC(), {0, 0, 10, 10}, {0, 0, 10, 10}, nullptr,
                                         gui::clNone);
        EXPECT_EQ(painter.routes, c.route.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.route})
            << c.name;
        // The overridden fills paint nothing, so the three cases with a route leave the ground
        // colour.
        EXPECT_EQ(testsupport::At(surface, 5, 5), c.pixel) << c.name;
    }
    control.SetDockingStyle(bars::dsNone);
}

// The base dock fill is the rectangle alone, in the brush or, without one, in the colour; the dock's
// whole area is for painters that draw the dock as one picture.
TEST_F(PainterDrawingTest, TheBaseDockFillTakesTheBrushOrElseTheColour)
{
    const bars::TuxBarPainter painter;
    const win::HBRUSH brush = win::CreateSolidBrush(win::RGB(10, 200, 30));
    const win::RECT rect{4, 2, 30, 12};
    const win::RECT whole{0, 0, 40, 20};
    for (const bool withBrush : {true, false}) {
        testsupport::Surface drawn(40, 20, kGround);
        // The blue is passed along with the brush too, so in the first round it must give way. The
        // whole area is larger than the rectangle, and a fill that used it would paint over ground
        // that the comparison expects untouched.
        painter.FillDockBackground(nullptr, drawn.DC(), rect, rect, whole, withBrush ? brush : nullptr,
                                   gui::TColor(win::RGB(0, 0, 255)));
        testsupport::Surface expected(40, 20, kGround);
        Fill(expected.DC(), rect, withBrush ? win::RGB(10, 200, 30) : win::RGB(0, 0, 255));
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << withBrush << " " << where;
    }
    win::DeleteObject(brush);
}

// The system's non-client metrics, put back when the test ends however it ends.
class KeptNonClientMetrics {
public:
    KeptNonClientMetrics() { win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, saved_.cbSize, &saved_, 0); }
    ~KeptNonClientMetrics() { win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, saved_.cbSize, &saved_, 0); }
    KeptNonClientMetrics(const KeptNonClientMetrics&) = delete;
    KeptNonClientMetrics& operator=(const KeptNonClientMetrics&) = delete;
    const win::NONCLIENTMETRICS& Saved() const { return saved_; }

private:
    win::NONCLIENTMETRICS saved_;
};

// A floating toolbar's caption is its bar's caption in the small caption font, kept readable: never under
// 11 pixels and in the toolbar's face, unless the manager wants the system's font as it stands. It is
// written opaque in the caption colours, two pixels in and centred, above a line of the bar's brush, and
// the DC keeps its own font, colours and mode.
TEST_F(PainterDrawingTest, TheFloatingCaptionIsTheBarsCaptionInAReadableSmallCaptionFont)
{
    MakeManagedForm(300, 200);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {});
    TestBarControl* control = MakeBar(links, {10, 10, 150, 60}, &recording);
    TestBar bar(manager, "Pumps", links);
    control->bar = &bar;
    control->Font()->SetName("Courier New");
    const KeptNonClientMetrics kept;
    // The changed metrics start as a copy of the saved ones, so only the small caption font
    // differs while the test runs. The saved copy is made first, as it is what gets restored.
    win::NONCLIENTMETRICS metrics = kept.Saved();
    // The height of 8 is below the limit of 11, and the face is not the toolbar's Courier New.
    // Both rules therefore leave a visible trace, and a painter that ignored either would draw
    // something else.
    metrics.lfSmCaptionFont.lfHeight = -8;
    metrics.lfSmCaptionFont.lfFaceName = "Tahoma";
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));

    const win::RECT window{0, 0, 140, 24};
    const win::RECT caption{4, 4, 130, 19};
    const win::HBRUSH brush = win::GetSysColorBrush(win::COLOR_BTNSHADOW);
    // The caption's background depends on whether the main form is active, which may vary with the
    // environment, so the manager is asked and neither state is assumed.
    const win::COLORREF back = Sys(manager->MainFormActive() ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION);
    // The caption by the primitives, in a font of the given height and face.
    const auto expected = [&](int height, const char* face) {
        // The surface is made on the heap so that the lambda can hand it to its caller. In the
        // comparisons below it lives until the end of the statement that uses it.
        auto surface = std::make_unique<testsupport::Surface>(140, 24, kGround);
        const win::HDC dc = surface->DC();
        Fill(dc, {caption.left, caption.bottom, caption.right, caption.bottom + 1}, Sys(win::COLOR_BTNSHADOW));
        win::LOGFONT logFont = metrics.lfSmCaptionFont;
        logFont.lfHeight = -height;
        logFont.lfFaceName = face;
        const win::HFONT font = win::CreateFontIndirect(&logFont);
        const win::HGDIOBJ previous = win::SelectObject(dc, font);
        win::SetTextColor(dc, Sys(win::COLOR_CAPTIONTEXT));
        win::SetBkColor(dc, back);
        win::SIZE line{};
        // The line height is measured with a fixed pair of letters, so the caption's own text does
        // not affect its row. With a line of 12, the text starts at (4 + 19 - 12) / 2 = 5.
        win::GetTextExtentPoint32A(dc, "Wg", 2, &line);
        // ETO_OPAQUE fills the whole caption rectangle with the background colour, not just the
        // area behind the letters. ETO_CLIPPED keeps long text from running out of it.
        win::ExtTextOutA(dc, caption.left + 2, (caption.top + caption.bottom - line.cy) / 2,
                         win::ETO_OPAQUE | win::ETO_CLIPPED, &caption, "Pumps", 5, nullptr);
        win::SelectObject(dc, previous);
        win::DeleteObject(font);
        return surface;
    };

    const struct {
        bool systemFont;
        int height;
        const char* face;
    } cases[] = {{false, 11, "Courier New"}, {true, 8, "Tahoma"}};
    for (const auto& c : cases) {
        manager->SetUseSystemFont(c.systemFont);
        testsupport::Surface drawn(140, 24, kGround);
        const win::HDC dc = drawn.DC();
        const win::HGDIOBJ font = win::GetCurrentObject(dc, win::OBJ_FONT);
        // The DC gets colours and a mode that the caption does not use, so the checks after the
        // drawing can tell values that were put back from values left behind.
        win::SetTextColor(dc, win::RGB(9, 8, 7));
        win::SetBkColor(dc, win::RGB(7, 8, 9));
        win::SetBkMode(dc, win::TRANSPARENT);
        painter.DrawFloatingCaption(control, dc, brush, window, caption);
        std::string where;
        EXPECT_EQ(drawn.Differences(*expected(c.height, c.face), &where), 0) << c.systemFont << " " << where;
        EXPECT_EQ(win::GetCurrentObject(dc, win::OBJ_FONT), font) << c.systemFont;
        EXPECT_EQ(win::GetTextColor(dc), win::RGB(9, 8, 7)) << c.systemFont;
        EXPECT_EQ(win::GetBkColor(dc), win::RGB(7, 8, 9)) << c.systemFont;
        EXPECT_EQ(win::GetBkMode(dc), win::TRANSPARENT) << c.systemFont;
        if (!c.systemFont) {
            // These two comparisons must find differences. They show that the height and the face
            // really change pixels here, without which the equal result above would prove little.
            EXPECT_GT(drawn.Differences(*expected(8, c.face)), 0) << "the system's 8 pixels are raised to 11";
            EXPECT_GT(drawn.Differences(*expected(11, "Tahoma")), 0) << "the toolbar's face, not the system's";
        }
    }
}

TEST_F(PainterDrawingTest, TheBaseSubMenuFrameIsFaceAtTheTopLeftAndDarkShadowAtTheBottomRight)
{
    const bars::TuxBarPainter painter;
    const win::RECT rect{2, 3, 40, 50};
    testsupport::Surface drawn(44, 54, kGround);
    painter.DrawSubMenuFrame(nullptr, drawn.DC(), rect);
    testsupport::Surface expected(44, 54, kGround);
    // The light left side covers rows 3 to 48 in column 2, and the top covers columns 3 to 38 in
    // row 3. Both stop one short, because the last row and column, 49 and 39, belong to the dark
    // edge.
    Fill(expected.DC(), {2, 3, 3, 49}, Sys(win::COLOR_BTNFACE));
    Fill(expected.DC(), {3, 3, 39, 4}, Sys(win::COLOR_BTNFACE));
    win::RECT edge = rect;
    win::DrawEdge(expected.DC(), &edge, win::BDR_RAISEDOUTER, win::BF_RIGHT | win::BF_BOTTOM);
    std::string where;
    EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    // The colours are read pixel by pixel as well, so the dark sides are checked against the
    // system colour itself and not just against what DrawEdge paints.
    for (int y = 3; y < 49; ++y) {
        EXPECT_EQ(testsupport::At(drawn, 2, y), Sys(win::COLOR_BTNFACE)) << y;
        EXPECT_EQ(testsupport::At(drawn, 39, y), Sys(win::COLOR_3DDKSHADOW)) << y;
    }
    for (int x = 3; x < 39; ++x) {
        EXPECT_EQ(testsupport::At(drawn, x, 3), Sys(win::COLOR_BTNFACE)) << x;
        EXPECT_EQ(testsupport::At(drawn, x, 49), Sys(win::COLOR_3DDKSHADOW)) << x;
    }
}

TEST_F(PainterDrawingTest, TheDateNavigatorButtonHasAHandDrawnFrameUnlessPressed)
{
    const bars::TuxBarPainter painter;
    const win::RECT rect{1, 1, 21, 17};
    testsupport::Surface drawn(24, 20, kGround);
    painter.DrawDateNavigatorButton(nullptr, drawn.DC(), false, "", rect);
    struct Line {
        const char* name;
        win::RECT rect;
        int color;
    };
    // The button's last column is 20 and its last row 16, and the rectangles end one past what
    // they cover. The outer bottom line takes both lower corners and the outer right line takes
    // the upper right one, so the top stops at column 19. The inner lines leave out pixel (19, 2),
    // where light and shadow would meet, and it keeps the face colour.
    const Line lines[] = {
        {"outer bottom", {1, 16, 21, 17}, win::COLOR_BTNTEXT},
        {"outer right", {20, 1, 21, 16}, win::COLOR_BTNTEXT},
        {"outer top", {1, 1, 20, 2}, win::COLOR_BTNFACE},
        {"outer left", {1, 2, 2, 16}, win::COLOR_BTNFACE},
        {"inner bottom", {2, 15, 20, 16}, win::COLOR_BTNSHADOW},
        {"inner right", {19, 3, 20, 15}, win::COLOR_BTNSHADOW},
        {"inner top", {2, 2, 19, 3}, win::COLOR_BTNHIGHLIGHT},
        {"inner left", {2, 3, 3, 15}, win::COLOR_BTNHIGHLIGHT},
        {"corner", {19, 2, 20, 3}, win::COLOR_BTNFACE},
    };
    for (const Line& line : lines) {
        for (int y = line.rect.top; y < line.rect.bottom; ++y) {
            for (int x = line.rect.left; x < line.rect.right; ++x) {
                EXPECT_EQ(testsupport::At(drawn, x, y), Sys(line.color)) << line.name << " " << x << "," << y;
            }
        }
    }
    // The button was drawn with an empty text, so its middle shows the plain face.
    EXPECT_EQ(testsupport::At(drawn, 10, 8), Sys(win::COLOR_BTNFACE)) << "the face";
    EXPECT_EQ(testsupport::At(drawn, 0, 0), kGround);

    testsupport::Surface pressed(24, 20, kGround);
    painter.DrawDateNavigatorButton(nullptr, pressed.DC(), true, "", rect);
    testsupport::Surface expected(24, 20, kGround);
    win::RECT frame = rect;
    // When pressed, the button is the system's own pushed frame and none of the lines above apply,
    // so it is compared with DrawFrameControl.
    win::DrawFrameControl(expected.DC(), &frame, win::DFC_BUTTON, win::DFCS_BUTTONPUSH | win::DFCS_PUSHED);
    std::string where;
    EXPECT_EQ(pressed.Differences(expected, &where), 0) << where;
}

// Notes the item backgrounds a drawing fills, and where.
class BackgroundNotingPainter : public bars::TuxBarPainter {
public:
    void FillItemBackground(bars::TuxBarItemControl* itemControl, win::HDC, const win::RECT& rect, win::HBRUSH,
                            bool direct) const override
    {
        // Nothing is painted here. The test reads which control, rectangle and flag the scroll
        // button's drawing passes on.
        fills.push_back({itemControl, rect, direct});
    }
    struct Fill {
        bars::TuxBarItemControl* control;
        win::RECT rect;
        bool direct;
    };
    mutable std::vector<Fill> fills;
};

TEST_F(PainterDrawingTest, MenuScrollButtonsAreStripsOfTheItemAreaOverTheItemsTheyCover)
{
    MakeManagedForm(300, 200);
    BackgroundNotingPainter painter;
    TestItemLinks* links =
        MakeLinks(manager, {{"Fan", 100, 20}, {"Pump", 100, 20, true}, {"Valve", 100, 20}, {"Drive", 100, 20, true}});
    auto* menu = new TestSubMenu(manager, links, nullptr);
    menu->SetPainter(&painter);
    menu->SetParent(form);
    // The menu is 60 pixels high and its four items are 20 each, so they cannot all be shown and
    // the menu has to scroll.
    menu->SetBoundsRect({10, 10, 130, 70});
    menu->SetVisible(true);
    driver.Pump();
    const win::RECT items = menu->ItemsRect();
    const int height = painter.ScrollButtonHeight(menu);
    ASSERT_GT(height, 0);
    win::RECT top{};
    win::RECT bottom{};
    painter.CalcScrollButtonRect(menu, false, top);
    painter.CalcScrollButtonRect(menu, true, bottom);
    EXPECT_EQ(top, (win::RECT{items.left, items.top, items.right, items.top + height}));
    EXPECT_EQ(bottom, (win::RECT{items.left, items.bottom - height, items.right, items.bottom}));

    for (const bool atBottom : {false, true}) {
        testsupport::Surface drawn(130, 80, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        painter.fills.clear();
        painter.FillScrollButtonBackground(menu, &canvas, atBottom);
        // The top button lies over the first item shown and the bottom one over the last, so each
        // must be filled with the background of the item it covers.
        const int index = atBottom ? menu->LastVisibleIndex() : menu->FirstVisibleIndex();
        bars::TuxBarItemLink* link = links->GetShownLink(index);
        ASSERT_EQ(painter.fills.size(), 1u) << atBottom;
        EXPECT_EQ(painter.fills[0].control, link->Control()) << atBottom;
        // The rectangle is the item's whole area and not the button's strip. The background is
        // thus laid out as it is for the item itself, and the strip shows the matching part of it.
        EXPECT_EQ(painter.fills[0].rect, link->ItemRect()) << atBottom;
        EXPECT_FALSE(painter.fills[0].direct) << atBottom;
        canvas.Release();
    }

    // The line above a group that starts with the last item shown: light for a recent item, dark for a
    // non-recent one, and only at the bottom button.
    bool groupSeen = false;
    // The menu is scrolled to each possible first item in turn, so the last item shown is
    // sometimes one that begins a group and sometimes not. The flag noted along the way proves
    // that the first kind occurred, since otherwise no line would ever have been expected.
    for (int topIndex = 0; topIndex < links->ShownLinkCount(); ++topIndex) {
        menu->SetTopIndex(topIndex);
        const int lastIndex = menu->LastVisibleIndex();
        // A position without a valid last item has no link to look at, so it is skipped before the
        // index is used.
        if (lastIndex < 0 || lastIndex >= links->ShownLinkCount()) {
            continue;
        }
        bars::TuxBarItemLink* link = links->GetShownLink(lastIndex);
        auto* control = static_cast<TestItemControl*>(link->Control());
        groupSeen = groupSeen || link->ReadBeginGroup();
        for (const bool nonRecent : {false, true}) {
            control->nonRecent = nonRecent;
            for (const bool atBottom : {false, true}) {
                testsupport::Surface drawn(130, 80, kGround);
                testsupport::SurfaceCanvas canvas(drawn.DC());
                painter.DrawScrollButtonSeparator(menu, &canvas, atBottom);
                canvas.Release();
                // The line is kept from later fills by the clip region; pixels are read without it.
                win::SelectClipRgn(drawn.DC(), nullptr);
                testsupport::Surface expected(130, 80, kGround);
                if (atBottom && link->ReadBeginGroup()) {
                    const win::RECT item = link->ItemRect();
                    // The line is one row high at the item's top and reaches one pixel past the
                    // item on either side.
                    Fill(expected.DC(), {item.left - 1, item.top, item.right + 1, item.top + 1},
                         Sys(nonRecent ? win::COLOR_BTNSHADOW : win::COLOR_BTNHIGHLIGHT));
                }
                std::string where;
                EXPECT_EQ(drawn.Differences(expected, &where), 0)
                    << topIndex << nonRecent << atBottom << " " << where;
            }
            // The control is used again at other scroll positions, so it is left as a recent item.
            control->nonRecent = false;
        }
    }
    EXPECT_TRUE(groupSeen) << "some scroll position ends on the group's first item";
    // The menu is deleted by hand while the painter, a local of this test, still exists.
    delete menu;
}

TEST_F(PainterDrawingTest, AMenuScrollArrowIsSizedByTheTextHeightAndKeptFromLaterFills)
{
    MakeManagedForm(300, 200);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Pump", 100, 20}});
    auto* menu = new TestSubMenu(manager, links, nullptr);
    menu->SetPainter(const_cast<bars::TuxBarPainter*>(&painter));
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 130, 120});
    menu->SetVisible(true);
    driver.Pump();
    int size = 0;
    int remainder = 0;
    // The painter's own size for this text height is taken as given, and the test checks that each
    // arrow has that depth in all three directions.
    painter.ScrollArrowMetrics(menu->TextSize(), size, remainder);
    ASSERT_GT(size, 0);
    const win::COLORREF red = win::RGB(220, 0, 0);
    const win::COLORREF blue = win::RGB(0, 0, 200);
    const std::pair<bars::TuxBarArrowDirection, win::RECT> cases[] = {
        {bars::adUp, {0, 0, 60, 19}}, {bars::adDown, {0, 20, 60, 40}}, {bars::adRight, {10, 0, 31, 40}}};
    for (const auto& [direction, rect] : cases) {
        testsupport::Surface drawn(64, 44, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        painter.DrawScrollArrow(menu, &canvas, direction, gui::TColor(red), rect);
        const win::RECT all{0, 0, 64, 44};
        // Blue is painted over the whole surface after the arrow. Red can then survive only where
        // the drawing took the arrow's area out of the clip region.
        Fill(canvas.GetDCHandle(), all, blue);
        // Pixels are read back outside any clip region.
        win::SelectClipRgn(drawn.DC(), nullptr);
        canvas.Release();

        std::array<win::POINT, 3> points =
            controls::ComputeArrowPolygon(rect, size, false, controls::TclArrowDirection(direction));
        const bool upDown = direction != bars::adRight;
        const int extent = upDown ? rect.bottom - rect.top : rect.right - rect.left;
        // The arrow is moved back by one pixel when the extent and the size are not both even or
        // both odd. If the size were 5, an extent of 19 would give 24 and no shift, while 20 would
        // give 25 and a shift of 1. Up and down arrows move along y, and the right arrow moves
        // along x.
        for (win::POINT& point : points) {
            (upDown ? point.y : point.x) -= (extent + size) % 2;
        }
        testsupport::Surface expected(64, 44, blue);
        // The expected arrow is filled as a region and not drawn as a polygon with an outline,
        // because a region leaves out pixels on its right and bottom edges that an outline would
        // paint.
        const win::HRGN triangle = win::CreatePolygonRgn(points.data(), 3, win::WINDING);
        const win::HBRUSH brush = win::CreateSolidBrush(red);
        win::FillRgn(expected.DC(), triangle, brush);
        win::DeleteObject(brush);
        win::DeleteObject(triangle);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << direction << " " << where;
        // If no arrow had been drawn and none expected, both surfaces would be plain blue and
        // equal, so some red has to be there.
        EXPECT_GT(CountOf(drawn, red), 0) << direction;
        // The first two points lie at opposite ends of the arrow's depth. Their distance is one
        // less than the number of rows or columns covered, so 1 is added.
        const int depth = upDown ? std::abs(points[1].y - points[0].y) : std::abs(points[1].x - points[0].x);
        EXPECT_EQ(depth + 1, size) << direction << ": the arrow's depth";
    }
    delete menu;
}

TEST_F(PainterDrawingTest, StaticBordersAreTheirEdgesAndShrinkTheContent)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Ready", 80, 20}});
    MakeBar(links, {0, 0, 200, 24}, const_cast<bars::TuxBarPainter*>(&painter));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    struct Case {
        bars::TuxBarStaticBorderStyle style;
        // Each pair is an edge and how far inside the rectangle it is drawn. The bump is made of
        // two edges of one pixel, a raised one on the rectangle and a sunken one inside it, so the
        // content shrinks by 2. The etched style shrinks it by the same with a single edge that is
        // two pixels thick.
        std::vector<std::pair<unsigned, unsigned>> edges;
        int shrink;
    };
    const Case cases[] = {
        {bars::sbsNone, {}, 0},
        {bars::sbsLowered, {{win::BDR_SUNKENOUTER, 0}}, 1},
        {bars::sbsRaised, {{win::BDR_RAISEDINNER, 0}}, 1},
        {bars::sbsEtched, {{win::EDGE_ETCHED, 0}}, 2},
        {bars::sbsBump, {{win::BDR_RAISEDINNER, 0}, {win::BDR_SUNKENOUTER, 1}}, 2},
    };
    const win::RECT rect{2, 2, 60, 22};
    for (const Case& c : cases) {
        bars::TuxBarStaticLikeControlDrawParams params(control);
        params.StaticBorderStyle = c.style;
        testsupport::Surface drawn(64, 24, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        params.TargetCanvas = &canvas;
        // The painter moves the sides of the rectangle it is given, so it gets a copy, and the
        // original remains for the expected edges and for measuring the shrinking.
        win::RECT content = rect;
        painter.DrawStaticBorder(params, content);
        canvas.Release();
        testsupport::Surface expected(64, 24, kGround);
        for (const auto& [edge, inset] : c.edges) {
            win::RECT r = rect;
            // The inset is unsigned, and negating it as it is would wrap round to a huge number,
            // so it is made an int first. The negative amount is what makes InflateRect shrink the
            // rectangle.
            win::InflateRect(&r, -int(inset), -int(inset));
            win::DrawEdge(expected.DC(), &r, edge, win::BF_RECT);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.style << " " << where;
        EXPECT_EQ(content.left, rect.left + c.shrink) << c.style;
        EXPECT_EQ(content.bottom, rect.bottom - c.shrink) << c.style;
    }
}

}  // namespace
}  // namespace barstest
