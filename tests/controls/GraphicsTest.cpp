// The canvas wrapper and its helpers, drawn on memory surfaces and read back pixel by pixel; where a
// picture has a second route (the platform's own calls), the two must match.

#include "controls/clPlatform.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clDeviceContexts.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clScreenCanvas.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/graphics/clTints.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Surface;

using controlstest::kBlueGround;

// Adds nothing to the base fixture; it only gives the tests their suite name. Each test gets the
// base's full start and end, with the units that draw through GDI+ deferred.
class GraphicsTest : public controlstest::ControlsTest {};

// A canvas wrapper over a surface's context.
using controlstest::SurfaceCanvas;

// Gives only the bounding box, so a region with a hole or a notch looks the same as a full
// rectangle. The checks below therefore use regions that stay rectangular.
win::RECT BoxOf(const controls::TclRegion& region)
{
    win::RECT box{};
    win::GetRgnBox(region.Handle(), &box);
    return box;
}

// Uses EXPECT rather than ASSERT, so one failure still reports the other sides. Right and bottom
// are exclusive, as in every RECT here.
void ExpectRect(const win::RECT& actual, int l, int t, int r, int b)
{
    EXPECT_EQ(actual.left, l);
    EXPECT_EQ(actual.top, t);
    EXPECT_EQ(actual.right, r);
    EXPECT_EQ(actual.bottom, b);
}

TEST_F(GraphicsTest, ClipRegionsInLogicalCoordinatesFollowTheWindowOrigin)
{
    Surface surface(60, 60, kBlueGround);
    SurfaceCanvas on(surface);
    // With no clip region set, the copy is not null and not the 60 x 60 surface, but a box
    // reaching to 30000 from the device origin.
    ExpectRect(BoxOf(*on.canvas.CopyClipRegion(false)), 0, 0, 30000, 30000);
    on.canvas.SetWindowOrigin(win::POINT{10, 20});
    // The flag asks for logical coordinates: the same device region with the window origin added,
    // so 0 becomes 10 and 20, and 30000 becomes 30010 and 30020.
    ExpectRect(BoxOf(*on.canvas.CopyClipRegion(true)), 10, 20, 30010, 30020);

    // Pushed, changed, origin moved, popped: the same region in device coordinates comes back.
    controls::TclRegion clip(12, 22, 40, 50);
    // The flag says the region is given in logical coordinates. The origin (10, 20) is taken off
    // on the way to the device, so (12, 22, 40, 50) becomes (2, 2, 30, 30).
    on.canvas.ApplyClipRegion(clip, controls::roSet, true);
    ExpectRect(BoxOf(clip), 12, 22, 40, 50);  // the caller's region as it was
    ExpectRect(BoxOf(*on.canvas.CopyClipRegion(false)), 2, 2, 30, 30);
    on.canvas.PushClipRegion();
    // Narrows the clip after the push, so that the pop has something to undo; otherwise a pop that
    // did nothing would pass.
    on.canvas.ClipToRect(win::RECT{15, 25, 20, 30});
    // Moving the origin away and back between push and pop must not shift the saved region.
    on.canvas.SetWindowOrigin(win::POINT{0, 0});
    on.canvas.SetWindowOrigin(win::POINT{10, 20});
    on.canvas.PopClipRegion();
    ExpectRect(BoxOf(*on.canvas.CopyClipRegion(false)), 2, 2, 30, 30);

    // Subtracting in logical coordinates.
    controls::TclRegion hole(12, 22, 40, 30);
    // The hole spans the full width of the clip and its top 8 rows, so what remains is one
    // rectangle starting at y = 30 and its bounding box describes it exactly.
    on.canvas.ApplyClipRegion(hole, controls::roSubtract, true);
    ExpectRect(BoxOf(*on.canvas.CopyClipRegion(true)), 12, 30, 40, 50);
    on.canvas.PopClipRegion();  // empty stack: nothing
}

// An item paints between PushState and PopState with a font, pen and brush of its own: every object the
// canvas selected on the way goes once the canvas lets go of the context (the objects it held when the
// state was pushed piled up in the window system, three at every paint of a toolbar's item).
TEST_F(GraphicsTest, PushedAndPoppedStatesLeaveNoDrawingObjectBehind)
{
    Surface surface(40, 40, kBlueGround);
    // Declared outside the inner block because the handles are examined only after the canvas
    // wrapper has been destroyed.
    std::vector<win::HGDIOBJ> selected;
    {
        SurfaceCanvas on(surface);
        const win::HDC dc = on.canvas.GetDCHandle();
        // Records the font, pen and brush selected in the context at this moment. It runs after
        // the push, after the drawing and after the pop, which gives 27 entries over three paints;
        // the same handle may appear more than once.
        const auto note = [&] {
            for (win::UINT type : {win::OBJ_FONT, win::OBJ_PEN, win::OBJ_BRUSH}) {
                selected.push_back(win::GetCurrentObject(dc, type));
            }
        };
        for (int paint = 0; paint < 3; ++paint) {
            on.canvas.PushState();
            note();
            // The height is -10, -11, then -12, so each round asks for a font that differs from
            // the one before.
            on.canvas.GetCanvasFont()->SetHeight(-10 - paint);
            on.canvas.GetCanvasPen()->SetColor(gui::clRed);
            on.canvas.GetCanvasBrush()->SetColor(gui::clLime);
            // The fill, line and text make the canvas use its brush, pen and font, so that objects
            // for the new settings are selected before the next note.
            on.canvas.FillRectColor(win::RECT{0, 0, 10, 10});
            on.canvas.DrawLineTo(20, 20);
            on.canvas.PaintText("Item", win::RECT{0, 0, 40, 20}, 0);
            note();
            on.canvas.PopState();
            note();
        }
    }
    // Stock objects belong to the system and stay valid for ever, so they have to be left out of
    // the check for objects left behind.
    const auto stock = [](win::HGDIOBJ object) {
        for (int index = win::WHITE_BRUSH; index <= win::DEFAULT_GUI_FONT; ++index) {
            if (win::GetStockObject(index) == object) {
                return true;
            }
        }
        return false;
    };
    for (win::HGDIOBJ object : selected) {
        if (!stock(object)) {
            // GetObjectType returns 0 for a handle that no longer names an object, which is how a
            // deleted one is recognised.
            EXPECT_EQ(win::GetObjectType(object), 0u) << "an object the canvas made outlives it";
        }
    }
}

// A toolbar docked at a side turns its canvas font through the handle and saves and restores the canvas
// around each item it paints: the turn is part of the state, in the item's drawing and after it.
TEST_F(GraphicsTest, APushedAndPoppedStateKeepsTheFontsTurn)
{
    Surface surface(40, 40, kBlueGround);
    SurfaceCanvas on(surface);
    win::LOGFONT record = on.canvas.GetCanvasFont()->LogFont();
    // Angles are in tenths of a degree, counter-clockwise, so -900 is a quarter turn clockwise.
    // Escapement turns the line of text and orientation the single characters; both are set alike.
    record.lfEscapement = -900;
    record.lfOrientation = -900;
    on.canvas.GetCanvasFont()->SetHandle(win::CreateFontIndirect(&record));
    // Asks the context which font is really selected instead of trusting the canvas's font object,
    // since it is the selected font that draws.
    const auto selected = [&] {
        win::LOGFONT font{};
        win::GetObject(win::GetCurrentObject(on.canvas.GetDCHandle(), win::OBJ_FONT), sizeof font, &font);
        return font;
    };
    // Two rounds, so that the second push starts from a state that a pop has restored, as with the
    // second item of a toolbar.
    for (int item = 0; item < 2; ++item) {
        on.canvas.PushState();
        EXPECT_EQ(selected().lfEscapement, -900) << "item " << item;
        on.canvas.PaintText("Item", win::RECT{0, 0, 40, 40}, 0);
        on.canvas.PopState();
        const win::LOGFONT after = selected();
        EXPECT_EQ(after.lfEscapement, -900) << "after item " << item;
        EXPECT_EQ(after.lfOrientation, -900) << "after item " << item;
        EXPECT_EQ(after.lfHeight, record.lfHeight);
    }
}

// A plain TEST without the fixture: the conversion is called without starting the libraries.
TEST(TextFlags, BecomeDrawTextFlags)
{
    using namespace win;
    EXPECT_EQ(controls::clTextFlagsToDrawTextFlags(0x0400), DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    // Adding 0x4000 to the word-break flag takes DT_EDITCONTROL away and leaves the rest.
    EXPECT_EQ(controls::clTextFlagsToDrawTextFlags(0x4400), DT_WORDBREAK | DT_NOPREFIX);
    // DT_NOPREFIX is present unless 0x0200 is given; with that flag alone nothing is left.
    EXPECT_EQ(controls::clTextFlagsToDrawTextFlags(0x0200), 0u);
    // These two flags add no bits of their own, so only the default DT_NOPREFIX appears.
    EXPECT_EQ(controls::clTextFlagsToDrawTextFlags(0x0001 | 0x0008), DT_NOPREFIX);
    EXPECT_EQ(controls::clTextFlagsToDrawTextFlags(0x0002 | 0x0020 | 0x0040 | 0x0800),
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// The last argument of PaintText, false, asks for disabled text. The expected picture is built
// with plain GDI calls: a highlight copy one pixel right and down, then a shadow copy over it.
TEST_F(GraphicsTest, DisabledTextIsEmbossedLikeTwoExtTextOuts)
{
    const int flags = controls::clTextSingleLine | controls::clTextLeft | controls::clTextTop;
    Surface drawn(120, 30, kBlueGround);
    win::LOGFONT font;
    {
        SurfaceCanvas on(drawn);
        // Takes the font the canvas draws with, so the reference text has the same glyphs and the
        // pixel comparison is fair.
        font = on.frame.Font()->LogFont();
        on.canvas.PaintText("Savings", win::RECT{4, 5, 110, 28}, flags, false);
        // Painting disabled text must leave the caller's brush style and font colour as they were.
        EXPECT_EQ(on.frame.Brush()->Style(), gui::bsSolid);
        EXPECT_EQ(on.frame.Font()->Color(), gui::clWindowText);
    }

    Surface reference(120, 30, kBlueGround);
    win::HFONT handle = win::CreateFontIndirect(&font);
    win::HGDIOBJ old = win::SelectObject(reference.DC(), handle);
    // With an opaque background the second text would paint over the highlight of the first.
    win::SetBkMode(reference.DC(), win::TRANSPARENT);
    win::SetTextColor(reference.DC(), gui::ColorToRGB(gui::clBtnHighlight));
    // The highlight goes first, at (5, 6), because the shadow text at (4, 5) must cover it where
    // the two overlap.
    win::ExtTextOutA(reference.DC(), 5, 6, 0, nullptr, "Savings", 7, nullptr);
    win::SetTextColor(reference.DC(), gui::ColorToRGB(gui::clBtnShadow));
    win::ExtTextOutA(reference.DC(), 4, 5, 0, nullptr, "Savings", 7, nullptr);
    // The font has to leave the context before it is deleted.
    win::SelectObject(reference.DC(), old);
    win::DeleteObject(handle);

    std::string where;
    EXPECT_EQ(drawn.Differences(reference, &where), 0) << where;
    // Two surfaces with nothing drawn on them would match as well, so some paint is required.
    EXPECT_GT(drawn.Painted(kBlueGround), 0);
}

TEST_F(GraphicsTest, OneLineTextWiderThanItsRectStaysInside)
{
    Surface surface(80, 40, kBlueGround);
    const win::RECT box{10, 10, 30, 30};
    {
        SurfaceCanvas on(surface);
        // Yellow stands out from the blue ground, so a background fill that strayed outside the
        // box would be caught as well as stray glyphs.
        on.frame.Brush()->SetColor(gui::clYellow);
        on.canvas.PaintText("Savings per year", box, controls::clTextSingleLine | controls::clTextHCenter |
                                                         controls::clTextVCenter);
    }
    int inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            // The box covers pixels 10 to 29 each way; 30 is already outside.
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (!in)
                EXPECT_EQ(win::GetPixel(surface.DC(), x, y), kBlueGround) << x << "," << y;
            else
                inside += win::GetPixel(surface.DC(), x, y) != kBlueGround;
        }
    // Guards against passing because everything was clipped away.
    EXPECT_GT(inside, 0);
}

// An 8 x 8 bitmap whose every pixel says where it is.
std::unique_ptr<gui::TBitmap> PositionBitmap(int width, int height)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    // Full colour depth keeps each pixel's value exact when it is read back; pixel (3, 2), for
    // example, holds RGB(60, 40, 200). The blue part of 200 also keeps every pixel distinct from
    // the blue ground.
    bitmap->SetPixelFormat(gui::pf32bit);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->Canvas()->SetPixels(x, y, gui::TColor(win::RGB(x * 20, y * 20, 200)));
    return bitmap;
}

TEST_F(GraphicsTest, TilesLieOnAGridAnchoredAtTheLogicalOrigin)
{
    std::unique_ptr<gui::TBitmap> tile = PositionBitmap(8, 8);
    {
        Surface surface(24, 24, kBlueGround);
        SurfaceCanvas on(surface);
        // The tile pixel is the logical position modulo 8, not the distance from the rect's
        // corner. So (3, 3) shows tile pixel (3, 3), (8, 8) starts a new tile at (0, 0), and (19,
        // 19) shows (3, 3) again.
        on.canvas.FillAreaTiled(win::RECT{3, 3, 20, 20}, tile.get());
        EXPECT_EQ(win::GetPixel(surface.DC(), 3, 3), win::RGB(60, 60, 200));
        EXPECT_EQ(win::GetPixel(surface.DC(), 8, 8), win::RGB(0, 0, 200));
        EXPECT_EQ(win::GetPixel(surface.DC(), 19, 19), win::RGB(60, 60, 200));
        EXPECT_EQ(win::GetPixel(surface.DC(), 2, 3), kBlueGround);
        EXPECT_EQ(win::GetPixel(surface.DC(), 20, 20), kBlueGround);
    }
    {
        // Left of and above the origin the grid goes on: the whole rect is filled.
        Surface surface(24, 24, kBlueGround);
        SurfaceCanvas on(surface);
        // With this origin, logical (x, y) lies at device (x + 8, y + 8), which brings the
        // negative part of the grid onto the surface.
        on.canvas.SetWindowOrigin(win::POINT{-8, -8});
        // The tile that covers -5 starts at -8, so the first pixel shown is tile pixel 3. A plain
        // C++ remainder would give -5 here, so negative positions need care.
        on.canvas.FillAreaTiled(win::RECT{-5, -5, 12, 12}, tile.get(), true);
        // The exclude flag took the rect out of the clip region.
        EXPECT_FALSE(on.canvas.CopyClipRegion(true)->ContainsXY(0, 0));
        // The right edge is exclusive: x = 12 is the first column outside the excluded rect and
        // can still be painted.
        EXPECT_TRUE(on.canvas.CopyClipRegion(true)->ContainsXY(12, 0));
        // Read back in device coordinates, unclipped: logical (-5, -5) is device (3, 3).
        win::SelectClipRgn(surface.DC(), nullptr);
        // GetPixel takes logical coordinates, so the origin must be back at zero before device
        // positions can be read.
        on.canvas.SetWindowOrigin(win::POINT{0, 0});
        EXPECT_EQ(win::GetPixel(surface.DC(), 3, 3), win::RGB(60, 60, 200));
        int unfilled = 0;
        for (int y = 3; y < 20; ++y)
            for (int x = 3; x < 20; ++x)
                unfilled += win::GetPixel(surface.DC(), x, y) == kBlueGround;
        EXPECT_EQ(unfilled, 0);
    }
}

TEST_F(GraphicsTest, RotationAndFlipRearrangeThePixels)
{
    // Unequal sides make a missed swap of width and height visible.
    const int w = 3;
    const int h = 2;
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE("rotation " + std::to_string(rotation) + (flip ? " flipped" : ""));
            std::unique_ptr<gui::TBitmap> bitmap = PositionBitmap(w, h);
            // Works in place: the bitmap passed in takes on the new size and pixels.
            controls::TclCanvas::RotateFlipBitmap(bitmap.get(), rotation, flip);
            // Rotations 1 and 2 are the quarter turns, which swap the sides; 3 is the half turn,
            // which keeps them.
            const bool turned = rotation == 1 || rotation == 2;
            const int newW = turned ? h : w;
            const int newH = turned ? w : h;
            ASSERT_EQ(bitmap->Width(), newW);
            ASSERT_EQ(bitmap->Height(), newH);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Counter-clockwise, clockwise, half turn; then top to bottom.
                    int nx = x;
                    int ny = y;
                    // Source (0, 0) of the 3 x 2 bitmap goes to (0, 2) with rotation 1, to (1, 0)
                    // with rotation 2 and to (2, 1) with rotation 3.
                    if (rotation == 1) {
                        nx = y;
                        ny = w - 1 - x;
                    } else if (rotation == 2) {
                        nx = h - 1 - y;
                        ny = x;
                    } else if (rotation == 3) {
                        nx = w - 1 - x;
                        ny = h - 1 - y;
                    }
                    // The flip comes after the turn and so uses the new height. With rotation 1,
                    // source (0, 0) goes to (0, 2) and then back up to (0, 0).
                    if (flip)
                        ny = newH - 1 - ny;
                    EXPECT_EQ(bitmap->Canvas()->Pixels(nx, ny), gui::TColor(win::RGB(x * 20, y * 20, 200)));
                }
        }
    }
}

TEST_F(GraphicsTest, ThreeDEdgesPaintRightAndBottomOverTheCorners)
{
    struct Row {
        bool sunken;
        bool outer;
        gui::TColor leftTop;
        gui::TColor rightBottom;
    };
    // The four pairings of sunken and outer. Sunken swaps the light and dark sides, and outer
    // chooses which pair of colours is used.
    const Row rows[] = {
        {false, true, gui::cl3DLight, gui::cl3DDkShadow},
        {false, false, gui::clBtnHighlight, gui::clBtnShadow},
        {true, true, gui::clBtnShadow, gui::clBtnHighlight},
        {true, false, gui::cl3DDkShadow, gui::cl3DLight},
    };
    for (const Row& row : rows) {
        Surface surface(10, 10, kBlueGround);
        SurfaceCanvas on(surface);
        on.canvas.Paint3DEdge(win::RECT{0, 0, 10, 10}, row.sunken, row.outer);
        const win::COLORREF lt = gui::ColorToRGB(row.leftTop);
        const win::COLORREF rb = gui::ColorToRGB(row.rightBottom);
        EXPECT_EQ(win::GetPixel(surface.DC(), 0, 0), lt);
        EXPECT_EQ(win::GetPixel(surface.DC(), 5, 0), lt);
        EXPECT_EQ(win::GetPixel(surface.DC(), 0, 5), lt);
        // Both shared corners, top right and bottom left, take the right and bottom colour;
        // drawing the sides in the other order would change them.
        EXPECT_EQ(win::GetPixel(surface.DC(), 9, 0), rb);
        EXPECT_EQ(win::GetPixel(surface.DC(), 0, 9), rb);
        EXPECT_EQ(win::GetPixel(surface.DC(), 9, 9), rb);
        EXPECT_EQ(win::GetPixel(surface.DC(), 5, 5), kBlueGround);
    }
}

TEST_F(GraphicsTest, TextRectsFitTheRowsAsked)
{
    Surface surface(10, 10, kBlueGround);
    win::HDC dc = surface.DC();
    // Starts with arbitrary values to show that the rect is output only: zero rows give an empty
    // rect at the origin, whatever it held.
    win::RECT rect{1, 2, 3, 4};
    controls::clCalcTextRect(dc, "word word", 0, rect);
    ExpectRect(rect, 0, 0, 0, 0);

    // Over two rows "word word" breaks into one word each, so the expected width is that of a
    // single word.
    win::RECT word{0, 0, 0, 0};
    win::DrawTextA(dc, "word", 4, &word, win::DT_CALCRECT | win::DT_SINGLELINE);
    win::SIZE line{};
    win::GetTextExtentPoint32A(dc, "Wg", 2, &line);
    controls::clCalcTextRect(dc, "word word", 2, rect);
    EXPECT_EQ(rect.right - rect.left, word.right);
    EXPECT_EQ(rect.bottom - rect.top, 2 * line.cy);
    // Two words cannot fill three rows, yet the height is still three lines: with the flag set it
    // follows the rows asked for.
    controls::clCalcTextRect(dc, "word word", 3, rect, true);
    EXPECT_EQ(rect.bottom, 3 * line.cy);
}

TEST_F(GraphicsTest, WrappingKeepsBlankRunsAndOverWideFirstWords)
{
    Surface surface(10, 10, kBlueGround);
    SurfaceCanvas on(surface);
    // Just wide enough for one letter, so each blank is a place where the line has to break.
    const win::RECT oneLetter{0, 0, on.canvas.MeasureTextWidth("a"), 20};
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A break uses up one blank, so the second of two blanks opens the next line. A word wider
    // than the rect is kept whole on a line of its own and leaves no empty line before it.
    const Case cases[] = {
        {"a  b", {"a", " b"}},
        {"extraordinary b", {"extraordinary", "b"}},
        {"a", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rtl::TStringList list;
        controls::clWrapTextToLines(c.text, on.canvas, oneLetter, list);
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(list.Strings(i));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(GraphicsTest, TintsMixTheClassicSystemColours)
{
    const win::COLORREF hot = win::COLORREF(controls::clHotTintColor());
    const win::COLORREF pressed = win::COLORREF(controls::clPressedTintColor());
    // The expected values hold for the classic system colours, so these checks must come before
    // the button face is changed below.
    EXPECT_EQ(hot, win::RGB(183, 191, 212));
    EXPECT_EQ(pressed, win::RGB(136, 147, 177));

    // A black button face gives the highlight colour.
    const int index = 15;  // COLOR_BTNFACE
    const win::COLORREF black = 0;
    win::SetSysColors(1, &index, &black);
    EXPECT_EQ(win::COLORREF(controls::clMixSystemColors(14, 44, 40)), gui::ColorToRGB(gui::clHighlight));
}

TEST_F(GraphicsTest, AdoptedObjectsKeepHatchAndPenMode)
{
    Surface source(4, 4, kBlueGround);
    // A hatch, a pen mode and a text colour that differ from the defaults, so each match below
    // shows that the value came from the source context.
    win::HBRUSH hatch = win::CreateHatchBrush(win::HS_CROSS, win::RGB(255, 0, 0));
    win::HGDIOBJ oldBrush = win::SelectObject(source.DC(), hatch);
    win::SetROP2(source.DC(), win::R2_XORPEN);
    win::SetTextColor(source.DC(), win::RGB(1, 2, 3));

    Surface target(4, 4, kBlueGround);
    SurfaceCanvas on(target);
    on.canvas.AdoptDCObjects(source.DC());
    EXPECT_EQ(on.frame.Brush()->Style(), gui::bsCross);
    EXPECT_EQ(on.frame.Brush()->Color(), gui::TColor(win::RGB(255, 0, 0)));
    EXPECT_EQ(on.frame.Pen()->Mode(), gui::pmXor);
    // The context's text colour arrives as the colour of the canvas font, since a GDI font carries
    // no colour itself.
    EXPECT_EQ(on.frame.Font()->Color(), gui::TColor(win::RGB(1, 2, 3)));

    // The brush must be out of the source context before it can be deleted.
    win::SelectObject(source.DC(), oldBrush);
    win::DeleteObject(hatch);
}

TEST_F(GraphicsTest, ScreenCanvasIsSharedAndGoneAfterTheEnd)
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    ASSERT_NE(screen, nullptr);
    // A second call returns the same object, so callers share one canvas and its settings.
    EXPECT_EQ(controls::clGetScreenCanvas(), screen);
    EXPECT_NE(screen->GetDCHandle(), nullptr);
    EXPECT_EQ(controls::clScreenPixelsPerInch(0), 96);
    gui::TFont font;
    EXPECT_GT(controls::clMeasureTextWidthInFont(&font, "Savings"), 0);
    // Ends the control foundation in the middle of the test: afterwards the getter returns null
    // instead of making a new canvas.
    controls::finalize();
    EXPECT_EQ(controls::clGetScreenCanvas(), nullptr);
    // TearDown finalizes the foundation once more, so it has to be running again by then.
    controls::initialize();
}

// Each query ending in Up holds from the named version onwards, so XP answers yes for NT4, 2000
// and XP itself, and no for Vista. The 9x family is a separate line.
TEST_F(GraphicsTest, PlatformIsReportedAsXP)
{
    EXPECT_FALSE(controls::clPlatformWin9x());
    EXPECT_TRUE(controls::clPlatformNT4Up());
    EXPECT_TRUE(controls::clPlatformWin2000Up());
    EXPECT_TRUE(controls::clPlatformWinXPUp());
    EXPECT_FALSE(controls::clPlatformVistaUp());
}

}  // namespace
