// The Office 2003 colour set under the classic scheme (the system's colours blended), its brushes and
// bitmaps, and its drawing: gradients with and without GradientFill, grip dots, the size grip, arrows.

#include "controls/painters/uxOffice11Colors.h"

#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/DrawingSurface.h"

#include <set>
#include <vector>

namespace {

using testsupport::Surface;

using controlstest::kBlueGround;

// Checks the classic-scheme colour set at three levels: the numbers in its table, the brushes and
// bitmaps made from it, and the pixels its drawing routines leave on small off-screen surfaces.
// The fixture holds one reference to the colour set for the length of a test, so entries and
// brushes can be read without further set-up. Drawing tests start from a known ground colour, draw
// once, then read pixels back and compare them with table entries or worked-out colours. A second
// fixture at the end removes GradientFill from the entry points to reach the banded gradient code.
class Office11Test : public controlstest::ControlsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the reference second; TearDown undoes them in the
        // opposite order. Each test must therefore leave the reference count as it found it, or
        // the release in TearDown will not balance.
        ControlsTest::SetUp();
        controls::uxOffice11ColorsAddRef();
    }
    void TearDown() override
    {
        controls::uxOffice11ColorsRelease();
        ControlsTest::TearDown();
    }
};

// Gives a table entry as a COLORREF so that it compares directly with GetPixel. The cast resolves
// nothing, so it relies on the entries being plain RGB values and not system colour indices.
win::COLORREF Entry(int n)
{
    return win::COLORREF(controls::uxOffice11Color(n));
}

TEST_F(Office11Test, ClassicSchemeBlendsTheSystemColours)
{
    EXPECT_EQ(controls::uxOffice11CurrentScheme(), 0);
    EXPECT_FALSE(controls::uxIsLunaColorSchemeActive());
    struct Row {
        int entry;
        win::COLORREF rgb;
    };
    // The last three rows hold unmixed values, such as the plain button face (212, 208, 200) in
    // entry 0; the others are mixes. The drawing tests look up entries 2, 3, 10 and 11 through
    // Entry, so a wrong blend is best looked for here first.
    const Row rows[] = {
        {1, win::RGB(246, 246, 244)},  {2, win::RGB(246, 245, 243)},  {3, win::RGB(214, 210, 202)},
        {10, win::RGB(158, 158, 158)}, {12, win::RGB(167, 167, 167)}, {31, win::RGB(183, 191, 212)},
        {38, win::RGB(210, 211, 216)}, {39, win::RGB(136, 147, 177)},
        {0, win::RGB(212, 208, 200)},  {20, win::RGB(255, 255, 255)}, {42, win::RGB(128, 128, 128)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Entry(row.entry), row.rgb) << "entry " << row.entry;
    EXPECT_EQ(controls::uxOffice11GradientPercent(), 75);
    EXPECT_EQ(controls::uxOffice11HighlightColor(), controls::uxOffice11Color(20));
    EXPECT_FALSE(controls::uxBlackHighContrastActive());
}

TEST_F(Office11Test, BlackButtonFaceIsHighContrast)
{
    const int index = 15;  // COLOR_BTNFACE
    const win::COLORREF black = 0;
    // The count of 1 goes with two parallel arrays of one element each. The test asks for no
    // rebuild of the colour set after this, so both checks below must see the new button face by
    // themselves.
    win::SetSysColors(1, &index, &black);
    EXPECT_TRUE(controls::uxBlackHighContrastActive());
    // With a black button face the result is the plain highlight colour, whatever the three
    // weights say. ColorToRGB is needed because clHighlight is a system colour and not an RGB
    // value.
    EXPECT_EQ(win::COLORREF(controls::uxOffice11SystemBlendColor(41, 11, 48)), gui::ColorToRGB(gui::clHighlight));
}

TEST_F(Office11Test, GripDotsRunDownTheRect)
{
    // The surface is exactly as large as the rect: 13 rows take three dots at a pitch of 4,
    // starting in rows 1, 5 and 9. A fourth would start in row 13, which is outside.
    Surface surface(4, 13, kBlueGround);
    controls::uxOffice11DrawGripDots(surface.DC(), win::RECT{0, 0, 4, 13}, true);
    const win::COLORREF dark = Entry(10);
    const win::COLORREF light = Entry(11);
    int darkCount = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 4; ++x)
            darkCount += win::GetPixel(surface.DC(), x, y) == dark;
    // Three dots of 2 x 2 dark pixels make 12. The count covers the whole surface, so a stray or
    // missing dark pixel fails even where no position is checked.
    EXPECT_EQ(darkCount, 12);
    for (int top : {1, 5, 9})
        for (int y = top; y < top + 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(win::GetPixel(surface.DC(), x, y), dark) << x << "," << y;
    // The light square lies one pixel right of and below the dark one and is covered by it where
    // they overlap. For the first dot it spans (1, 2) to (2, 3); pixel (1, 2) is dark, which
    // leaves these three light.
    EXPECT_EQ(win::GetPixel(surface.DC(), 2, 2), light);
    EXPECT_EQ(win::GetPixel(surface.DC(), 1, 3), light);
    EXPECT_EQ(win::GetPixel(surface.DC(), 2, 3), light);
    // The row above the first dot and the column right of its light square keep the ground, so the
    // routine paints dots and no background.
    EXPECT_EQ(win::GetPixel(surface.DC(), 0, 0), kBlueGround);
    EXPECT_EQ(win::GetPixel(surface.DC(), 3, 3), kBlueGround);
}

TEST_F(Office11Test, SizeGripHasSixCellsInTheCorner)
{
    Surface surface(20, 20, kBlueGround);
    controls::uxOffice11DrawSizeGrip(surface.DC(), win::RECT{0, 0, 20, 20});
    // Top left pixels of the dark squares, 4 apart: three in the row at 17, two at 13 and one at
    // 9, a triangle with its right angle in the bottom right corner.
    const win::POINT cells[] = {{8, 17}, {12, 17}, {16, 17}, {12, 13}, {16, 13}, {16, 9}};
    int darkCount = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            darkCount += win::GetPixel(surface.DC(), x, y) == Entry(10);
    // Six cells of four dark pixels each, 24 in all. A light square drawn over a dark one would
    // lower the count.
    EXPECT_EQ(darkCount, 6 * 4);
    for (const win::POINT& cell : cells) {
        EXPECT_EQ(win::GetPixel(surface.DC(), cell.x, cell.y), Entry(10)) << cell.x << "," << cell.y;
        // The light square is shifted by (1, 1), so its right column shows beside the lower row of
        // the dark square. For the cell at (8, 17) this is pixel (10, 18).
        EXPECT_EQ(win::GetPixel(surface.DC(), cell.x + 2, cell.y + 1), Entry(11)) << cell.x << "," << cell.y;
    }
}

// The pixels of a colour in each row (or column) of a 16 x 16 surface: first index and count.
std::vector<std::pair<int, int>> Runs(const Surface& surface, win::COLORREF color, bool columns)
{
    std::vector<std::pair<int, int>> runs;
    for (int a = 0; a < 16; ++a) {
        // A line without the colour stays at (-1, 0). Tests for empty lines therefore look at the
        // count and not at the first index.
        int first = -1;
        int count = 0;
        for (int b = 0; b < 16; ++b) {
            // With columns set, a is x and b runs down the column; otherwise a is the row and b
            // runs along it. Both loops go to 16, so the surface must be at least that large.
            const win::COLORREF pixel = columns ? win::GetPixel(surface.DC(), a, b) : win::GetPixel(surface.DC(), b, a);
            if (pixel == color) {
                if (first < 0)
                    first = b;
                // Counts every match and not just a connected run: pixels 5 to 9 give (5, 5), but
                // a line with a gap would give its first index and a smaller count.
                ++count;
            }
        }
        runs.emplace_back(first, count);
    }
    return runs;
}

TEST_F(Office11Test, FittedArrowsFillTheirTriangles)
{
    {
        Surface surface(16, 16, kBlueGround);
        // The first flag chooses between the two directions tested here and the second is the
        // enabled state. This arrow points down: widths 5, 3 and 1 in rows 6 to 8, all centred on
        // column 7.
        controls::uxOffice11DrawFittedArrow(surface.DC(), win::RECT{0, 0, 16, 16}, true, true, false);
        const auto runs = Runs(surface, win::RGB(0, 0, 0), false);
        EXPECT_EQ(runs[6], std::make_pair(5, 5));
        EXPECT_EQ(runs[7], std::make_pair(6, 3));
        EXPECT_EQ(runs[8], std::make_pair(7, 1));
        // Counts cannot be negative, so a sum of zero proves both neighbouring rows empty.
        EXPECT_EQ(runs[5].second + runs[9].second, 0);
    }
    {
        Surface surface(16, 16, kBlueGround);
        controls::uxOffice11DrawFittedArrow(surface.DC(), win::RECT{0, 0, 16, 16}, true, false, false);
        // The disabled arrow has the same shape in the grey text colour, so one row is enough to
        // tell the two states apart.
        const auto runs = Runs(surface, gui::ColorToRGB(gui::clGrayText), false);
        EXPECT_EQ(runs[6], std::make_pair(5, 5));
    }
    {
        Surface surface(16, 16, kBlueGround);
        controls::uxOffice11DrawFittedArrow(surface.DC(), win::RECT{0, 0, 16, 16}, false, true, false);
        // Read by columns, because this arrow points right: heights 7, 5, 3 and 1 in columns 6 to
        // 9, centred on row 7.
        const auto runs = Runs(surface, win::RGB(0, 0, 0), true);
        EXPECT_EQ(runs[6], std::make_pair(4, 7));
        EXPECT_EQ(runs[7], std::make_pair(5, 5));
        EXPECT_EQ(runs[8], std::make_pair(6, 3));
        EXPECT_EQ(runs[9], std::make_pair(7, 1));
        EXPECT_EQ(runs[5].second + runs[10].second, 0);
    }
}

TEST_F(Office11Test, TwoPhaseGradientMeetsItsMiddleColourHalfWay)
{
    Surface surface(100, 4, kBlueGround);
    const gui::TColor c1 = gui::TColor(win::RGB(0, 200, 40));
    const gui::TColor c2 = gui::TColor(win::RGB(200, 0, 240));
    controls::uxFillRectTwoPhaseGradient(surface.DC(), win::RECT{0, 0, 100, 4}, c1, c2, true);
    // Pixel 50 is where the two halves of the 100 pixel width meet.
    const win::COLORREF middle = win::GetPixel(surface.DC(), 50, 2);
    const auto near = [](int actual, int expected) { return std::abs(actual - expected) <= 1; };
    // The middle colour lies half of the 75 gradient percent along the way from c1 to c2. Red
    // gives 0 + 200 * 75 / 200 = 75, green 125 and blue 115; a straight gradient would give 100,
    // 100 and 140. The tolerance of 1 allows for rounding.
    EXPECT_TRUE(near(int(middle & 0xFF), 0 + 200 * 75 / 200));
    EXPECT_TRUE(near(int((middle >> 8) & 0xFF), 200 - 200 * 75 / 200));
    EXPECT_TRUE(near(int((middle >> 16) & 0xFF), 40 + 200 * 75 / 200));
    EXPECT_EQ(win::GetPixel(surface.DC(), 0, 0), win::COLORREF(c1));
    EXPECT_EQ(win::GetPixel(surface.DC(), 99, 0), win::COLORREF(c2));

    Surface solid(10, 2, kBlueGround);
    // A system colour and its RGB value are equal colours: one solid fill.
    controls::uxFillRectTwoPhaseGradient(solid.DC(), win::RECT{0, 0, 10, 2}, gui::clBtnFace,
                                         gui::TColor(win::RGB(212, 208, 200)), true);
    // Painted returns zero when the whole surface has the given colour, so this also shows that no
    // ground pixel is left.
    EXPECT_EQ(solid.Painted(win::RGB(212, 208, 200)), 0);
}

TEST_F(Office11Test, RecolouringSpreadsTheRedsBetweenEntriesTwoAndThree)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf32bit);
    bitmap.SetSize(5, 1);
    const gui::TColor ground = gui::TColor(win::RGB(255, 0, 255));
    // Background, black, then reds of 100, 150 and 200. The background's red of 255 and black's
    // red of 0 must stay out of the range, or 100 and 200 would not land exactly on the two
    // entries.
    const gui::TColor pixels[] = {ground, gui::clBlack, gui::TColor(win::RGB(100, 0, 0)),
                                  gui::TColor(win::RGB(150, 0, 0)), gui::TColor(win::RGB(200, 0, 0))};
    for (int x = 0; x < 5; ++x)
        bitmap.Canvas()->SetPixels(x, 0, pixels[x]);
    controls::uxOffice11RecolorSubMenuExpand(&bitmap);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), ground);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), gui::clBlack);
    EXPECT_EQ(win::COLORREF(bitmap.Canvas()->Pixels(2, 0)), Entry(3));
    // Red 150 is half way from 100 to 200, so each channel is the mean of the two entries: red
    // (214 + 246) / 2 = 230, green 227.5 rounded to 228, blue 222.5 rounded to 223.
    EXPECT_EQ(win::COLORREF(bitmap.Canvas()->Pixels(3, 0)), win::RGB(230, 228, 223));
    EXPECT_EQ(win::COLORREF(bitmap.Canvas()->Pixels(4, 0)), Entry(2));

    // All of one red: entry 2, no division by zero.
    gui::TBitmap flat;
    flat.SetPixelFormat(gui::pf32bit);
    flat.SetSize(3, 1);
    flat.Canvas()->SetPixels(0, 0, ground);
    flat.Canvas()->SetPixels(1, 0, gui::TColor(win::RGB(90, 90, 90)));
    // Green and blue differ from the pixel before but red is the same 90; both must come out alike
    // because the ramp goes by red alone.
    flat.Canvas()->SetPixels(2, 0, gui::TColor(win::RGB(90, 10, 10)));
    controls::uxOffice11RecolorSubMenuExpand(&flat);
    EXPECT_EQ(win::COLORREF(flat.Canvas()->Pixels(1, 0)), Entry(2));
    EXPECT_EQ(win::COLORREF(flat.Canvas()->Pixels(2, 0)), Entry(2));
}

TEST_F(Office11Test, BitmapsComeFromTheResourcesAndBrushesGoWithTheLastUser)
{
    gui::TBitmap* subMenu = controls::uxOffice11SubMenuExpandBitmap();
    // Stops the test on null, since the lines below use the pointer at once.
    ASSERT_NE(subMenu, nullptr);
    EXPECT_EQ(subMenu->Width(), 16);
    EXPECT_EQ(subMenu->Height(), 16);
    // Only the background and black stay; the greys became the ramp between entries 2 and 3.
    EXPECT_EQ(subMenu->Canvas()->Pixels(0, 0), gui::TColor(win::RGB(255, 0, 255)));
    EXPECT_EQ(win::COLORREF(subMenu->Canvas()->Pixels(15, 15)), Entry(2));
    EXPECT_EQ(win::COLORREF(subMenu->Canvas()->Pixels(1, 0)), Entry(3));
    ASSERT_NE(controls::uxOffice11ExpandButtonBitmap(true), nullptr);
    EXPECT_EQ(controls::uxOffice11ExpandButtonBitmap(false)->Width(), 11);

    win::HBRUSH frame = controls::uxOffice11Brush(32);
    ASSERT_NE(frame, nullptr);
    // Not every entry has a brush: entry 0 is a colour without one, and asking for it gives null.
    EXPECT_EQ(controls::uxOffice11Brush(0), nullptr);
    win::LOGBRUSH logBrush{};
    // GetObject returns 0 for a handle that no longer exists. The test uses this below to find out
    // whether the brush still lives, so frame is kept as a raw handle and is not deleted here.
    EXPECT_NE(win::GetObject(frame, sizeof(logBrush), &logBrush), 0);
    EXPECT_EQ(logBrush.lbColor, gui::ColorToRGB(gui::clHighlight));

    // The palette listener of the look-and-feels and painters holds a reference too.
    controls::detail::FinalizePainters();
    controls::detail::FinalizeLookAndFeels();
    // A balanced pair brings the count back to the fixture's single reference, and the brush must
    // survive it.
    controls::uxOffice11ColorsAddRef();
    controls::uxOffice11ColorsRelease();
    EXPECT_NE(win::GetObject(frame, sizeof(logBrush), &logBrush), 0);
    // Gives up the fixture's own reference. This is the last one, so the brush is deleted and its
    // slot cleared: the old handle is dead and the accessor returns null.
    controls::uxOffice11ColorsRelease();
    EXPECT_EQ(win::GetObject(frame, sizeof(logBrush), &logBrush), 0);
    EXPECT_EQ(controls::uxOffice11Brush(32), nullptr);
    controls::uxOffice11ColorsAddRef();  // for TearDown's release
    // Started again in the opposite order to the shutdown above, so that the base tear-down finds
    // both running.
    controls::detail::InitializeLookAndFeels();
    controls::detail::InitializePainters();
}

// Without GradientFill the gradient is drawn in bands.
class SoftwareGradientTest : public controlstest::ControlsTest {
protected:
    controls::TclEntryPoints EntryPoints() const override
    {
        controls::TclEntryPoints entries = controls::PlatformEntryPoints();
        // The other entry points stay as the platform gives them; the null pointer alone makes the
        // gradient code fall back to bands. No colour set reference is taken here, as both
        // gradient colours are passed in.
        entries.GradientFill = nullptr;
        return entries;
    }
};

TEST_F(SoftwareGradientTest, BandsNeverExceed256AndEndInTheSecondColour)
{
    const gui::TColor c1 = gui::TColor(win::RGB(0, 0, 0));
    const gui::TColor c2 = gui::TColor(win::RGB(255, 255, 255));
    {
        Surface surface(600, 1, kBlueGround);
        controls::uxFillRectGradient(surface.DC(), win::RECT{0, 0, 600, 1}, c1, c2, true);
        const std::vector<win::COLORREF> pixels = surface.Pixels();
        // Black to white has 256 distinct greys, so 600 pixels must show each of them once as a
        // band.
        EXPECT_EQ(std::set<win::COLORREF>(pixels.begin(), pixels.end()).size(), 256u);
        // A band is 600 / 256, about 2.3 pixels wide, so the first one covers pixels 0 and 1 and
        // the second begins at pixel 2.
        EXPECT_EQ(pixels[0], pixels[1]);
        EXPECT_NE(pixels[1], pixels[2]);
        EXPECT_EQ(pixels[599], win::COLORREF(c2));
        // The colour worked out for a single position must agree with the band really drawn there;
        // pixel 2 is a good probe because it is the first of a new band.
        EXPECT_EQ(controls::uxGradientColorAt(win::RECT{0, 0, 600, 1}, 2, c1, c2, true), gui::TColor(pixels[2]));
    }
    {
        Surface surface(1, 10, kBlueGround);
        controls::uxFillRectGradient(surface.DC(), win::RECT{0, 0, 1, 10}, c1, c2, false);
        const std::vector<win::COLORREF> pixels = surface.Pixels();
        // With fewer pixels than 256 there is one band for each pixel, and both end colours are
        // still hit exactly.
        EXPECT_EQ(std::set<win::COLORREF>(pixels.begin(), pixels.end()).size(), 10u);
        EXPECT_EQ(pixels[0], win::COLORREF(c1));
        EXPECT_EQ(pixels[9], win::COLORREF(c2));
    }
    {
        Surface surface(1, 1, kBlueGround);
        controls::uxFillRectGradient(surface.DC(), win::RECT{0, 0, 1, 1}, c1, c2, true);
        // A single pixel leaves one band and no distance to divide by; it takes the first colour.
        EXPECT_EQ(win::GetPixel(surface.DC(), 0, 0), win::COLORREF(c1));
    }
}

}  // namespace
