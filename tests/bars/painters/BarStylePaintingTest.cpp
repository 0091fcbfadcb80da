// What the style painters draw, pixel by pixel on a memory bitmap: the classic check mark and disabled
// dots, the mark buttons, and the flat look's separator, mark and close cross. Expected pixels come from
// the geometry of each drawing and the system colours.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/SystemInfo.h"

#include <memory>
#include <string>

namespace barstest {
namespace {

// Draws single parts of a bar with the classic, enhanced, flat and Office 2003 painters and reads
// chosen pixels back. A bar made by the fixture supplies the item, the brushes and the state a
// painter asks for; the painter then draws on a small memory surface that starts out in the ground
// colour. Points inside, on the edge of and just outside a part are compared with colours worked
// out in the test. A point still in the ground colour therefore shows where the drawing stops.
// Where the draw parameters need a canvas, the drawing goes through a bitmap's canvas or a canvas
// wrapped round the surface.
constexpr win::COLORREF ground = win::RGB(1, 2, 3);

// Reads the colour when it is called, so the expected values follow the colour scheme of the
// machine the tests run on.
win::COLORREF Sys(int index) { return win::GetSysColor(index); }

class StylePaintingTest : public BarControlTest {
protected:
    // The test framework calls just the most derived SetUp, so the base fixture's preparation has
    // to be called from here, and before the form is made.
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 200);
    }
    // GDI gives CLR_INVALID for a point outside the bitmap or its clip region. That equals no RGB
    // value, so a bad coordinate fails an equality check, but it would pass a check that a pixel
    // differs from the ground.
    static win::COLORREF Pixel(const testsupport::Surface& surface, int x, int y)
    {
        return win::GetPixel(surface.DC(), x, y);
    }
};

// No item is passed, which draws the mark in its ordinary colours; the test after this one passes
// a disabled item to get the shadow colours.
TEST_F(StylePaintingTest, TheClassicCheckMarkIsEngravedInEightPasses)
{
    const bars::TuxBarStandardPainter standard;
    const bars::TuxBarFlatPainter flat;
    // The ordinary mark is expected in fixed colours, not in system ones, so these three stay the
    // same under another colour scheme.
    const win::COLORREF silver = win::RGB(0xC0, 0xC0, 0xC0);
    const win::COLORREF black = win::RGB(0, 0, 0);
    const win::COLORREF white = win::RGB(255, 255, 255);
    // Each pass draws the stroke a row lower; its lowest point (x + 3s, y + 4s + pass) shows the pass's colour.
    const struct {
        const bars::TuxBarPainter* painter;
        const char* name;
        // Its length sets how many rows are read. The flat list has a fifth entry in the ground
        // colour to show that the flat mark stops after four passes.
        std::vector<win::COLORREF> passes;
    } cases[] = {
        {&standard, "standard", {silver, silver, black, black, black, black, white, white}},
        {&flat, "flat", {black, black, black, black, ground}},
    };
    for (const auto& c : cases) {
        // A new surface for each painter, so that rows left by the longer classic mark cannot be
        // taken for flat ones.
        testsupport::Surface surface(40, 40, ground);
        c.painter->DrawCheckMark(nullptr, surface.DC(), 2, 10, 10);
        for (std::size_t pass = 0; pass < c.passes.size(); ++pass) {
            // With s = 2 at (10, 10) the lowest point is x = 10 + 6 = 16 and y = 10 + 8 = 18 for
            // pass 0, so the classic mark is read from row 18 to row 25. Later passes cover the
            // upper rows of the stroke but not this lowest point of an earlier one.
            EXPECT_EQ(Pixel(surface, 16, 18 + int(pass)), c.passes[pass]) << c.name << " pass " << pass;
        }
        // The stroke's two ends.
        EXPECT_NE(Pixel(surface, 12, 14), ground) << c.name << ": the left end";
        EXPECT_NE(Pixel(surface, 25, 9), ground) << c.name << ": the right end";
        // Two pixels beyond the right end, so a stroke that grew longer than its scale would be
        // noticed here.
        EXPECT_EQ(Pixel(surface, 27, 9), ground) << c.name;
    }
}

TEST_F(StylePaintingTest, ADisabledCheckMarkIsShadowOneRowLower)
{
    TestBarControl* bar = MakeBarPaintedBy(&recording, false);
    bars::TuxBarItemControl* disabled = bar->ItemLinks()->At(0)->Control();
    // Guards the premise: an enabled item would get the ordinary colours, and the checks below
    // would then fail for a reason that has nothing to do with the painter.
    ASSERT_FALSE(disabled->IsEnabled());
    for (const bool standard : {true, false}) {
        // The painters come from their class objects here and are held through the base type; the
        // unique_ptr deletes each at the end of its round.
        std::unique_ptr<bars::TuxBarPainter> painter = standard ? bars::TuxBarStandardPainter::Class()->Create(nullptr)
                                                                 : bars::TuxBarFlatPainter::Class()->Create(nullptr);
        testsupport::Surface surface(40, 40, ground);
        painter->DrawCheckMark(disabled, surface.DC(), 2, 10, 10);
        // Row 18 is where pass 0 of an ordinary mark puts its lowest point. It has to stay
        // untouched, since the disabled mark starts a row lower.
        EXPECT_EQ(Pixel(surface, 16, 18), ground) << standard;
        for (int pass = 1; pass <= 4; ++pass) {
            // Rows 19 to 22 hold four shadow passes, the same for both looks, although the
            // ordinary classic mark has eight.
            EXPECT_EQ(Pixel(surface, 16, 18 + pass), Sys(win::COLOR_BTNSHADOW)) << standard << " pass " << pass;
        }
    }
}

TEST_F(StylePaintingTest, AClassicDisabledDotIsEmbossed)
{
    const bars::TuxBarStandardPainter standard;
    testsupport::Surface surface(20, 20, ground);
    // Right and bottom are exclusive, so the dot covers 5 to 7 both ways and its light copy 6 to
    // 8. Point (7, 7) belongs to both and shows which was drawn last; (8, 5) lies above the copy
    // and (5, 8) left of it, so both keep the ground colour.
    standard.DrawDisabledDot(nullptr, surface.DC(), {5, 5, 8, 8});
    EXPECT_EQ(Pixel(surface, 5, 5), Sys(win::COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(surface, 7, 7), Sys(win::COLOR_BTNSHADOW)) << "the dot lies over its light copy";
    EXPECT_EQ(Pixel(surface, 8, 8), Sys(win::COLOR_BTNHIGHLIGHT)) << "one pixel right and down";
    EXPECT_EQ(Pixel(surface, 8, 5), ground);
    EXPECT_EQ(Pixel(surface, 5, 8), ground);

    const bars::TuxBarFlatPainter flat;
    testsupport::Surface plain(20, 20, ground);
    flat.DrawDisabledDot(nullptr, plain.DC(), {5, 5, 8, 8});
    // The same rectangle as above, read at the one corner that just the light copy could reach.
    EXPECT_EQ(Pixel(plain, 8, 8), ground) << "the flat dot is not embossed";
}

TEST_F(StylePaintingTest, TheFlatSeparatorIsAShadowLineBetweenStripsOfTheBar)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    // A green that stands apart from the ground, so the strips can be recognised as painted with
    // the brush that was passed in. The brush has to live until the last case has been drawn.
    const win::HBRUSH brush = win::CreateSolidBrush(win::RGB(0, 128, 0));
    const struct {
        bool horizontal;
        // Both rectangles are 5 thick and 20 long: the upright one spans x 10 to 14, the lying one
        // y 10 to 14.
        win::RECT rect;
    } cases[] = {{false, {10, 0, 15, 20}}, {true, {0, 10, 20, 15}}};
    for (const auto& c : cases) {
        testsupport::Surface surface(30, 30, ground);
        flat.DrawBarSeparator(bar, surface.DC(), c.horizontal ? bars::slHorizontal : bars::slVertical, brush, c.rect);
        // Walks across the thickness at 5 pixels along the length. Offset 2 is the middle of the
        // five and holds the line, which leaves two pixels of brush on either side.
        for (int offset = 0; offset < 5; ++offset) {
            const int x = c.horizontal ? 5 : 10 + offset;
            const int y = c.horizontal ? 10 + offset : 5;
            EXPECT_EQ(Pixel(surface, x, y), offset == 2 ? Sys(win::COLOR_BTNSHADOW) : win::RGB(0, 128, 0))
                << c.horizontal << " offset " << offset;
        }
    }
    win::DeleteObject(brush);
}

TEST_F(StylePaintingTest, MarkButtonsByState)
{
    bars::TuxBarStandardPainter standard;
    bars::TuxBarEnhancedPainter enhanced;
    bars::TuxBarFlatPainter flat;
    TestBarControl* classicBar = MakeBarPaintedBy(&enhanced);
    TestBarControl* flatBar = MakeBarPaintedBy(&flat);
    win::LOGBRUSH selection{};
    // Reads the colour back out of the manager's brush. The structure starts zeroed, so a call
    // that failed would leave black as the expected colour and not a random value.
    win::GetObject(manager->FlatSelectionBrush(), sizeof(selection), &selection);
    win::LOGBRUSH toolbar{};
    win::GetObject(manager->FlatToolbarBrush(), sizeof(toolbar), &toolbar);
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        TestBarControl* bar;
        bars::TuxBarElementState state;
        // The pixel at (5, 5), where the edge or frame of the button lies if it has one. A light
        // corner means a raised edge and a shadow corner a sunken one.
        win::COLORREF corner;
        // The pixel at (10, 15), well inside the 11 by 20 button, which shows the fill.
        win::COLORREF inside;
    } cases[] = {
        {"enhanced hot", &enhanced, classicBar, bars::esHot, Sys(win::COLOR_BTNHIGHLIGHT), Sys(win::COLOR_BTNFACE)},
        {"enhanced pressed", &enhanced, classicBar, bars::esPressed, Sys(win::COLOR_BTNSHADOW),
         Sys(win::COLOR_BTNFACE)},
        {"enhanced normal", &enhanced, classicBar, bars::esNormal, Sys(win::COLOR_BTNFACE), Sys(win::COLOR_BTNFACE)},
        {"standard hot", &standard, classicBar, bars::esHot, Sys(win::COLOR_BTNFACE), Sys(win::COLOR_BTNFACE)},
        {"flat hot", &flat, flatBar, bars::esHot, Sys(win::COLOR_HIGHLIGHT), selection.lbColor},
        {"flat normal", &flat, flatBar, bars::esNormal, toolbar.lbColor, toolbar.lbColor},
    };
    for (const auto& c : cases) {
        testsupport::Surface surface(30, 30, ground);
        c.painter->DrawMarkBackground(c.bar, surface.DC(), {5, 5, 16, 25}, c.state);
        EXPECT_EQ(Pixel(surface, 5, 5), c.corner) << c.name;
        EXPECT_EQ(Pixel(surface, 10, 15), c.inside) << c.name;
        // The right side is exclusive: a button from 5 to 16 ends at column 15, so column 16 keeps
        // the ground.
        EXPECT_EQ(Pixel(surface, 16, 15), ground) << c.name;
    }
    // The flat selection is the blend of the classic colours the screen shows.
    EXPECT_EQ(selection.lbColor, gui::ColorToRGB(controls::uxOffice11SystemBlendColor(-2, 30, 72)));
}

TEST_F(StylePaintingTest, TheFlatCloseButtonIsACrossOfTwoPixelDiagonals)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    testsupport::Surface surface(20, 20, ground);
    flat.DrawFloatingCloseButton(bar, surface.DC(), {0, 0, 16, 16}, bars::esHot);
    // The colour is asked from the painter itself, so this test fixes the shape of the cross and
    // leaves the choice of its colour open.
    const win::COLORREF cross = gui::ColorToRGB(flat.MarkGlyphColor(bar, bars::esHot));
    // Deflated by 3 and 4: the square from (3, 4), 10 wide; the diagonals run to (12, 13) and back up.
    for (int step = 0; step < 9; ++step) {
        EXPECT_EQ(Pixel(surface, 3 + step, 4 + step), cross) << step;
        // The falling diagonal is two pixels wide: step 0 covers (3, 4) and (4, 4), step 8 covers
        // (11, 12) and (12, 12).
        EXPECT_EQ(Pixel(surface, 4 + step, 4 + step), cross) << step;
        // The rising diagonal is read along its left pixels, from (3, 12) at step 0 to (11, 4) at
        // step 8.
        EXPECT_EQ(Pixel(surface, 3 + step, 12 - step), cross) << step;
    }
}

// Outside the visual styles' colour schemes the Office 2003 colours are blends of the classic ones.
TEST_F(StylePaintingTest, Office2003ButtonsStandOnTheirStatesColours)
{
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&office);
    bars::TuxBarItemControl* control = bar->ItemLinks()->At(0)->Control();
    // The table of Office colours hands out toolkit colours; they are turned into plain RGB so
    // that they can be compared with what GetPixel returns.
    auto color = [](int entry) { return gui::ColorToRGB(controls::uxOffice11Color(entry)); };
    // Because both ends are equal here, the pressed case below checks the colour but cannot tell
    // which end of its gradient is at the top.
    ASSERT_EQ(color(35), color(36)) << "the down-selected gradient is one colour here";
    const struct {
        const char* name;
        bool pressed;
        bool down;
        bool selected;
        win::COLORREF top;
        win::COLORREF bottom;
    } cases[] = {
        {"down", false, true, false, color(38), color(38)},
        {"hot", false, false, true, color(33), color(34)},
        {"pressed", true, false, true, color(36), color(35)},
    };
    for (const auto& c : cases) {
        testsupport::Surface surface(40, 40, ground);
        office.DrawGlyphFrame(control, surface.DC(), false, false, c.pressed, c.down, c.selected, false,
                              bars::ipkToolbar, true, bar->DefaultBarBrush(), {4, 4, 28, 28});
        // The frame takes rows 4 and 27 of the rectangle, so rows 5 and 26 are the first and the
        // last of the gradient inside it.
        EXPECT_EQ(Pixel(surface, 15, 5), c.top) << c.name;
        EXPECT_EQ(Pixel(surface, 15, 26), c.bottom) << c.name;
        EXPECT_EQ(Pixel(surface, 4, 15), color(32)) << c.name << ": the selection frame";
        // One column left of the frame, where the button must not reach.
        EXPECT_EQ(Pixel(surface, 3, 15), ground) << c.name;
    }
}

TEST_F(StylePaintingTest, Office2003SeparatorsAreADarkAndALightLine)
{
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&office);
    const win::HBRUSH brush = win::CreateSolidBrush(win::RGB(0, 128, 0));
    testsupport::Surface surface(30, 30, ground);
    // The upright rectangle is 5 wide and 24 high. Its middle column is 12, so the dark line is
    // expected at x = 12 and the light one at x = 13.
    office.DrawBarSeparator(bar, surface.DC(), bars::slVertical, brush, {10, 0, 15, 24});
    const win::COLORREF dark = gui::ColorToRGB(controls::uxOffice11Color(12));
    const win::COLORREF light = gui::ColorToRGB(controls::uxOffice11Color(13));
    // Around the lines the bar's own background, a gradient from top to bottom on a floating bar; onBar
    // stands for it in the table.
    testsupport::Surface background(30, 30, ground);
    // Filled on a second surface at the same coordinates with the same brush. A gradient differs
    // from row to row, so a background pixel can be compared only with the one at the same place.
    bar->FillBackground(background.DC(), {0, 0, 30, 30}, false, gui::clNone, brush);
    // A marker and not a drawn colour: the comparison below replaces it with the pixel of the
    // background surface. It has to differ from the dark and the light colour, or a line pixel
    // would be looked up in the background as well.
    constexpr win::COLORREF onBar = win::RGB(0, 128, 1);
    // The dark column 3 pixels short of the top and 4 of the bottom, the light one a pixel right and lower.
    const struct {
        // The points stand in pairs on both sides of each line end. With 24 rows the dark line
        // covers rows 3 to 19 and the light one rows 4 to 20; columns 11 and 14 show that nothing
        // is drawn beside them.
        int x;
        int y;
        win::COLORREF expected;
    } pixels[] = {{12, 2, onBar}, {12, 3, dark}, {12, 19, dark}, {12, 20, onBar}, {13, 3, onBar},
                  {13, 4, light}, {13, 20, light}, {13, 21, onBar}, {11, 10, onBar}, {14, 10, onBar}};
    for (const auto& p : pixels) {
        EXPECT_EQ(Pixel(surface, p.x, p.y), p.expected == onBar ? Pixel(background, p.x, p.y) : p.expected)
            << p.x << ", " << p.y;
    }
    win::DeleteObject(brush);
}

TEST_F(StylePaintingTest, DockedToolbarsShowTheirGripsAtTheirStart)
{
    bars::TuxBarStandardPainter standard;
    bars::TuxBarEnhancedPainter enhanced;
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&standard);
    // The frame painter takes the border from the bar definition behind the control, so the
    // control needs one of its own before a border style can be set.
    bar->bar = manager->Bars()->AddBar();
    bar->bar->SetBorderStyle(bars::bbsSingle);
    bar->SetDockingStyle(bars::dsTop);
    win::LOGBRUSH toolbar{};
    win::GetObject(manager->FlatToolbarBrush(), sizeof(toolbar), &toolbar);
    const win::COLORREF light = Sys(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF dark = Sys(win::COLOR_BTNSHADOW);
    const win::COLORREF face = Sys(win::COLOR_BTNFACE);
    struct Expected {
        int x;
        int y;
        win::COLORREF color;
    };
    // The rectangle is 26 high and the border 2, which leaves rows 2 to 23. The classic grip fills
    // them, the enhanced one is a row shorter at each end (3 to 22), and the flat one three rows
    // shorter (5 to 20). Flat stripes start dark at row 5 and alternate, so row 19 is dark and row
    // 20 has the toolbar colour.
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        bars::TuxBarDockingStyle docking;
        std::vector<Expected> pixels;
    } cases[] = {
        // Inside the 2-pixel border two raised bars 3 wide from x = 4, each with a light bottom-left pixel.
        {"standard, top", &standard, bars::dsTop,
         {{0, 0, light}, {4, 2, light}, {6, 10, dark}, {4, 23, light}, {5, 10, face}, {7, 2, light}, {9, 10, dark},
          {10, 10, ground}}},
        {"standard, left", &standard, bars::dsLeft, {{2, 4, light}, {30, 6, dark}, {57, 4, light}, {30, 9, dark}}},
        // One bar from x = 3, a pixel short at both ends, without the light corner.
        {"enhanced, top", &enhanced, bars::dsTop,
         {{3, 2, ground}, {3, 3, light}, {5, 10, dark}, {3, 22, dark}, {6, 10, ground}}},
        // A face frame, and stripes from x = 3, three pixels short at both ends.
        {"flat, top", &flat, bars::dsTop,
         {{0, 0, face}, {1, 1, face}, {3, 4, ground}, {3, 5, dark}, {4, 6, toolbar.lbColor}, {5, 7, dark},
          {3, 19, dark}, {3, 20, toolbar.lbColor}, {3, 21, ground}, {6, 10, ground}}},
    };
    for (const auto& c : cases) {
        // The draw call has no argument for the side, so it has to be set on the bar first. For
        // the left side the grip lies across the top of the rectangle, and the coordinates of the
        // classic case swap their roles.
        bar->SetDockingStyle(c.docking);
        testsupport::Surface surface(60, 26, ground);
        c.painter->DrawDockedBarFrame(bar, surface.DC(), {0, 0, 60, 26});
        // The grips are kept from the items by the clip region; pixels are read without it.
        win::SelectClipRgn(surface.DC(), nullptr);
        for (const Expected& e : c.pixels) {
            EXPECT_EQ(Pixel(surface, e.x, e.y), e.color) << c.name << " at " << e.x << ", " << e.y;
        }
    }
    // Without a border there is no grip.
    bar->bar->SetBorderStyle(bars::bbsNone);
    bar->SetDockingStyle(bars::dsTop);
    testsupport::Surface surface(60, 26, ground);
    standard.DrawDockedBarFrame(bar, surface.DC(), {0, 0, 60, 26});
    win::SelectClipRgn(surface.DC(), nullptr);
    // The point that is the light top left corner of the grip in the first case of the table.
    EXPECT_EQ(Pixel(surface, 4, 2), ground);
}

TEST_F(StylePaintingTest, FlatGlyphsAreFramedInTheHighlightWhenHotOrDownAndFilledByState)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    bars::TuxBarItemControl* control = bar->ItemLinks()->At(0)->Control();
    const struct {
        const char* name;
        bool selected;
        bool down;
        bool pressed;
        win::HBRUSH brush;
        // Whether the frame is expected in the highlight colour; if not, it has the colour of the
        // brush passed to the draw call.
        bool highlightFrame;
    } cases[] = {
        {"normal", false, false, false, bar->BackgroundBrush(), false},
        {"hot", true, false, false, manager->FlatSelectionBrush(), true},
        {"hot and pressed", true, false, true, manager->FlatDownSelectionBrush(), true},
        {"down", false, true, false, manager->FlatDownBrush(), true},
        {"down and hot", true, true, false, manager->FlatDownSelectionBrush(), true},
    };
    // Different from the brushes in the table, so a red frame can have come just from the brush
    // argument.
    const win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
    for (const auto& c : cases) {
        // Compares brush handles and not colours: the painter has to hand out the shared brush
        // itself. The test does not delete these brushes, as they belong to the bar and the
        // manager.
        EXPECT_EQ(flat.GlyphFrameBrush(control, c.selected, c.down, c.pressed), c.brush) << c.name;
        testsupport::Surface surface(30, 30, ground);
        // The flags go in as pressed, down, selected, the reverse of their order in the table. As
        // they are plain booleans, a mix-up would still compile.
        flat.DrawGlyphFrame(control, surface.DC(), false, false, c.pressed, c.down, c.selected, false,
                            bars::ipkToolbar, true, red, {4, 4, 24, 24});
        // A plain glyph that needs a border gets a frame of its brush (the test bar's background fills with
        // the brush it is given).
        const win::COLORREF frame = c.highlightFrame ? Sys(win::COLOR_HIGHLIGHT) : win::RGB(255, 0, 0);
        EXPECT_EQ(Pixel(surface, 4, 4), frame) << c.name;
        EXPECT_EQ(Pixel(surface, 23, 23), frame) << c.name;
        // The call draws just the frame; the inside keeps the ground colour for whoever draws the
        // glyph.
        EXPECT_EQ(Pixel(surface, 10, 10), ground) << c.name << ": the inside is the glyph's";
    }
    win::DeleteObject(red);
}

TEST_F(StylePaintingTest, FlatDateNavigatorButtonsAndComboButtons)
{
    bars::TuxBarFlatPainter flat;
    testsupport::Surface released(60, 30, ground);
    testsupport::Surface pressed(60, 30, ground);
    flat.DrawDateNavigatorButton(nullptr, released.DC(), false, "Today", {0, 0, 60, 24});
    flat.DrawDateNavigatorButton(nullptr, pressed.DC(), true, "Today", {0, 0, 60, 24});
    EXPECT_EQ(Pixel(released, 0, 0), Sys(win::COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(released, 1, 1), Sys(win::COLOR_BTNFACE));
    EXPECT_EQ(Pixel(released, 2, 2), Sys(win::COLOR_BTNFACE)) << "the caption is opaque";
    // Compares the two surfaces whole, so a caption shifted by one pixel in the pressed state
    // would be counted as well.
    EXPECT_EQ(released.Differences(pressed), 0) << "a flat button does not move when pressed";

    TestBarControl* bar = MakeBarPaintedBy(&flat);
    gui::TBitmap target;
    target.SetSize(40, 30);
    controls::TclCanvas canvas(target.Canvas());
    const win::HDC dc = canvas.GetDCHandle();
    bars::TuxBarItemControlDrawParams params(bar->ItemLinks()->At(0)->Control());
    params.TargetCanvas = &canvas;
    params.ShowEnabled = true;
    const win::HBRUSH green = win::CreateSolidBrush(win::RGB(0, 128, 0));
    for (const bool selected : {false, true}) {
        const win::RECT all{0, 0, 40, 30};
        win::FillRect(dc, &all, win::GetSysColorBrush(win::COLOR_BTNTEXT));
        params.ShowSelected = selected;
        // Made anew in each round, so that a change the call makes to its rectangle cannot reach
        // the next one.
        win::RECT button{20, 5, 31, 25};
        flat.DrawComboButtonFace(params, button, green);
        EXPECT_EQ(win::GetPixel(dc, 25, 15), win::RGB(0, 128, 0)) << selected;
        // Hot, the highlight frame lies a pixel outside the button; else the edit's colour frames it and
        // the column left of it.
        EXPECT_EQ(win::GetPixel(dc, 19, 15), selected ? Sys(win::COLOR_HIGHLIGHT) : Sys(win::COLOR_WINDOW)) << selected;
        EXPECT_EQ(win::GetPixel(dc, 20, 15), selected ? Sys(win::COLOR_BTNTEXT) : Sys(win::COLOR_WINDOW)) << selected;
    }
    win::DeleteObject(green);
}

// The main menu bar, as far as the painters ask.
class PaintedMenuBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    // The one answer in which this bar differs from an ordinary test bar, and so the one that can
    // bring out the special spacing.
    bool IsMainMenu() override { return true; }
};

// A title on the flat main menu bar keeps 8 pixels after its text; a sub-item elsewhere half its font's
// height, as the base look does.
TEST_F(StylePaintingTest, FlatMenuBarTitlesKeepEightPixelsAfterTheirText)
{
    bars::TuxBarFlatPainter flat;
    const bars::TuxBarPainter base;
    TestBarControl* toolbar = MakeBarPaintedBy(&flat);
    TestItemLinks* links = MakeLinks(manager, {{"File", 30, 20}});
    // Built here and not by the fixture's helper, so the test owns it. The reset at the end
    // destroys it while its painter, its links and the form still exist.
    auto menuBar = std::make_unique<PaintedMenuBar>(manager, links, &flat);
    menuBar->SetParent(form);
    menuBar->SetBoundsRect({0, 40, 200, 66});
    menuBar->SetVisible(true);
    driver.Pump();
    bars::TuxBarItemControl* title = links->Control(0);
    bars::TuxBarItemControl* onToolbar = toolbar->ItemLinks()->At(0)->Control();
    // If the base rule happened to give 8 as well, the next check would pass without the flat
    // painter having a rule of its own.
    ASSERT_NE(base.SubItemArrowSpacing(title), 8) << "the font gives another room";
    EXPECT_EQ(flat.SubItemArrowSpacing(title), 8);
    // The same painter on an ordinary toolbar has to fall back on the base spacing, which shows
    // that the bar and not the look makes the difference.
    EXPECT_EQ(flat.SubItemArrowSpacing(onToolbar), base.SubItemArrowSpacing(onToolbar));
    menuBar.reset();
}

// The flat highlight round a selected edit in a menu stays as it is whatever the edit draws after it.
TEST_F(StylePaintingTest, TheFlatFrameOfASelectedEditIsLeftAloneByWhatFollows)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    testsupport::Surface target(40, 30, ground);
    testsupport::SurfaceCanvas canvas(target.DC());
    const win::HDC dc = target.DC();
    bars::TuxBarItemControlDrawParams params(bar->ItemLinks()->At(0)->Control());
    params.TargetCanvas = &canvas;
    params.PaintKind = bars::ipkMenu;
    params.ShowEnabled = true;
    params.ShowSelected = true;
    const win::RECT item{5, 5, 35, 25};
    // Saves the clip region first, because framing the edit narrows it. The narrowing has to last
    // over the fill below and be gone before the pixels are read.
    canvas.PushClipRegion();
    flat.FrameSelectedEdit(params, item);
    const win::RECT all{0, 0, 40, 30};
    // Stands for whatever the edit draws later. It covers the whole surface, so the frame can
    // survive it just by being clipped out.
    win::FillRect(dc, &all, win::GetSysColorBrush(win::COLOR_WINDOW));
    canvas.PopClipRegion();
    for (const win::POINT p : {win::POINT{5, 5}, win::POINT{20, 24}, win::POINT{34, 15}, win::POINT{5, 15}}) {
        // Right and bottom are exclusive: the item from 5 to 35 and 5 to 25 has its frame at
        // columns 5 and 34 and at rows 5 and 24.
        EXPECT_EQ(win::GetPixel(dc, p.x, p.y), Sys(win::COLOR_HIGHLIGHT)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(win::GetPixel(dc, 20, 15), Sys(win::COLOR_WINDOW)) << "inside the frame the edit draws";
    // Lets go of the surface's device context before the canvas and the surface are destroyed.
    canvas.Release();
}

// The arrow of a combo whose list is open sinks one pixel right and down with its button, in the classic
// and Office 2003 looks.
TEST_F(StylePaintingTest, AnOpenCombosArrowSinksWithItsButton)
{
    bars::TuxBarStandardPainter standard;
    bars::TuxBarEnhancedPainter enhanced;
    bars::TuxBarOffice11Painter office;
    const struct {
        const char* name;
        bars::TuxBarPainter* painter;
    } looks[] = {{"standard", &standard}, {"enhanced", &enhanced}, {"Office 2003", &office}};
    const win::RECT button{20, 5, 33, 25};
    for (const auto& look : looks) {
        TestBarControl* bar = MakeBarPaintedBy(look.painter);
        // The arrow's pixels: those in the arrow's colour inside the button.
        const auto arrow = [&](bool droppedDown) {
            gui::TBitmap target;
            target.SetSize(40, 30);
            controls::TclCanvas canvas(target.Canvas());
            bars::TuxBarItemControlDrawParams params(bar->ItemLinks()->At(0)->Control());
            params.TargetCanvas = &canvas;
            params.ShowEnabled = true;
            params.ShowDroppedDown = droppedDown;
            look.painter->DrawComboButton(params, button);
            const win::COLORREF color = gui::ColorToRGB(look.painter->ComboDropArrowColor(params));
            std::vector<win::POINT> points;
            // Reads one row and one column past the button, so that an arrow which sinks over its
            // edge is still found whole.
            for (int y = button.top; y < button.bottom + 1; ++y) {
                for (int x = button.left; x < button.right + 1; ++x) {
                    if (win::GetPixel(canvas.GetDCHandle(), x, y) == color) {
                        // Takes the expected shift back out: a pixel found at (26, 14) in the open
                        // state is noted as (25, 13). Both scans run in the same order, so equal
                        // arrows give equal lists.
                        points.push_back({x - (droppedDown ? 1 : 0), y - (droppedDown ? 1 : 0)});
                    }
                }
            }
            return points;
        };
        const std::vector<win::POINT> resting = arrow(false);
        // Two empty lists would be equal too, so the resting arrow has to be found before the
        // comparison means anything.
        ASSERT_GT(resting.size(), 2u) << look.name;
        EXPECT_EQ(arrow(true), resting) << look.name;
    }
}

}  // namespace
}  // namespace barstest
