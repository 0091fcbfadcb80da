// The parts the flat and Office 2003 painters draw for MDI child buttons, the mark and its quick popup,
// menu group lines, edits, statics, spin arrows and the expand button, pixel by pixel. Expected pixels
// come from each part's geometry and the system or Office 2003 colours, or from the GDI call a look is
// made of, drawn in the test on the computed rectangle.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "controls/graphics/clCanvas.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Canvas.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barstest {
namespace {

// Checks the smaller parts that the painters draw, from caption buttons, edits and spin arrows to
// menu frames, gradients and grips. The fixture makes a form, and a test hangs a bar or a menu
// with the painter under test on it, sets the state the painter will ask for and lets it draw. The
// result is read at single points, or compared whole with a second surface on which the test draws
// the expected picture itself. Menus made by the fixture's helper are kept in a list and removed
// after the test. This ground colour marks what has not been painted.
constexpr win::COLORREF kPartsGround = win::RGB(1, 2, 3);

// Looks the colour up at the time of the call, so the expected values move with the colour scheme
// in use.
win::COLORREF SysRGB(int index) { return win::GetSysColor(index); }

// Gives the colour of a solid brush. The structure is zeroed first, so a brush that cannot be read
// gives black; tests that could meet a missing brush check for it before they call this.
win::COLORREF LogBrushColor(win::HBRUSH brush)
{
    win::LOGBRUSH logBrush{};
    win::GetObject(brush, sizeof(logBrush), &logBrush);
    return logBrush.lbColor;
}

// Resolves an entry of the Office 2003 table to plain RGB, the form in which pixels are read back.
win::COLORREF OfficeRGB(int entry) { return gui::ColorToRGB(controls::uxOffice11Color(entry)); }

class StylePartsTest : public BarControlTest {
protected:
    // The base preparation has to be called explicitly, since this override hides it from the test
    // framework.
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 200);
    }
    // Makes a visible menu with three items on the form and notes it for TearDown. The painter is
    // set before the menu is shown, so the first painting already uses it. The bounds are in the
    // form's coordinates.
    TestSubMenu* MakeMenuPaintedBy(bars::TuxBarPainter* painter, const win::RECT& bounds)
    {
        TestItemLinks* links = MakeLinks(manager, {{"Fan", 100, 20}, {"Pump", 100, 20}, {"Blower", 100, 20}});
        auto* menu = new TestSubMenu(manager, links, nullptr);
        menus_.push_back(menu);
        menu->SetPainter(painter);
        menu->SetParent(form);
        menu->SetBoundsRect(bounds);
        menu->SetVisible(true);
        driver.Pump();
        return menu;
    }
    // Removes the menus before the base fixture takes down what they were built on.
    void TearDown() override
    {
        for (TestSubMenu* menu : menus_) {
            // A menu may already have been destroyed during the test. The list holds plain
            // pointers, so the check keeps a menu from being deleted twice.
            if (bars::uxBarControlExists(menu)) {
                delete menu;
            }
        }
        BarControlTest::TearDown();
    }
    static win::COLORREF Pixel(const testsupport::Surface& surface, int x, int y)
    {
        return win::GetPixel(surface.DC(), x, y);
    }

    // Draw parameters of an item of the bar on a bitmap of its own.
    struct PartTarget {
        // The canvas is made from the bitmap inside the initialiser, which works because the
        // bitmap is declared, and so constructed, before it.
        explicit PartTarget(int width, int height) : canvas(BitmapOf(bitmap, width, height)) {}
        // Sizes the bitmap before its canvas is handed out, so that both steps fit into the one
        // expression that initialises the canvas member.
        static gui::TCanvas* BitmapOf(gui::TBitmap& bitmap, int width, int height)
        {
            bitmap.SetSize(width, height);
            return bitmap.Canvas();
        }
        win::HDC DC() const { return canvas.GetDCHandle(); }
        // Gives the whole bitmap a known colour; tests that use one target for several cases call
        // it again to wipe the previous drawing.
        void Fill(win::COLORREF color)
        {
            const win::HBRUSH brush = win::CreateSolidBrush(color);
            const win::RECT all{0, 0, bitmap.Width(), bitmap.Height()};
            win::FillRect(DC(), &all, brush);
            win::DeleteObject(brush);
        }
        win::COLORREF Pixel(int x, int y) const { return win::GetPixel(DC(), x, y); }
        // Has to stay above the canvas: members are constructed in this order and destroyed in
        // reverse, so the canvas is gone before the bitmap it draws on.
        gui::TBitmap bitmap;
        controls::TclCanvas canvas;
    };

private:
    // Menus from the helper, in the order they were made. An entry can outlive its menu and must
    // not be used without asking whether the menu still exists.
    std::vector<TestSubMenu*> menus_;
};

TEST_F(StylePartsTest, FlatMDIButtonsShowTheFlatCaptionGlyphOverTheFillOfTheirState)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    const win::COLORREF highlight = SysRGB(win::COLOR_HIGHLIGHT);
    const win::COLORREF toolbar = LogBrushColor(bar->BackgroundBrush());
    // The buttons are numbered 0 for minimise, 1 for restore and 2 for close, as their glyph flags
    // show. The states are plain numbers, turned into the element state at the call.
    const struct {
        const char* name;
        int button;
        int state;
        win::COLORREF frame;
        win::COLORREF fill;
        win::UINT glyphFlags;
    } cases[] = {
        {"close, normal", 2, 0, toolbar, toolbar, win::DFCS_CAPTIONCLOSE},
        {"minimise, inactive", 0, 1, toolbar, toolbar, win::DFCS_CAPTIONMIN | win::DFCS_INACTIVE},
        {"restore, hot", 1, 2, highlight, LogBrushColor(manager->FlatSelectionBrush()), win::DFCS_CAPTIONRESTORE},
        {"close, down", 2, 3, highlight, LogBrushColor(manager->FlatDownBrush()), win::DFCS_CAPTIONCLOSE},
        {"close, pushed", 2, 4, highlight, LogBrushColor(manager->FlatDownSelectionBrush()), win::DFCS_CAPTIONCLOSE},
    };
    // The button is 16 by 14. Without its one-pixel frame 14 by 12 remain, starting at (101, 5),
    // which is the size of the glyph surface below.
    const win::RECT rect{100, 4, 116, 18};
    for (const auto& c : cases) {
        // The glyph as the flat frame control draws it, its frame a pixel outside the deflated button.
        testsupport::Surface glyph(14, 12, kPartsGround);
        // Also 16 by 14, but placed at -1, so the control's own border falls off the surface and
        // just the inner part is kept.
        win::RECT face{-1, -1, 15, 13};
        win::DrawFrameControl(glyph.DC(), &face, win::DFC_CAPTION, c.glyphFlags | win::DFCS_FLAT);
        // The bottom left pixel is taken as the colour behind the glyph. Pixels of that colour
        // count as transparent and are expected in the fill of the state.
        const win::COLORREF clear = Pixel(glyph, 0, 11);
        // This call takes no device context and draws on the bar's own canvas. The cases therefore
        // paint over one another, and the pixels are read from that canvas.
        flat.DrawMDIChildButton(bar, c.button, rect, bars::TuxBarElementState(c.state));
        const win::HDC dc = bar->GetCanvas()->GetDCHandle();
        EXPECT_EQ(win::GetPixel(dc, 100, 4), c.frame) << c.name;
        EXPECT_EQ(win::GetPixel(dc, 115, 17), c.frame) << c.name;
        int glyphPixels = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 14; ++x) {
                const win::COLORREF expected = Pixel(glyph, x, y) == clear ? c.fill : Pixel(glyph, x, y);
                // Adds one for each pixel that differs from the fill. Without the count, a
                // reference glyph that came out empty would turn the comparison into a check of a
                // plain fill.
                glyphPixels += expected != c.fill;
                // An assertion and not an expectation, so a wrong button stops at its first pixel
                // and does not report up to 168 of them.
                ASSERT_EQ(win::GetPixel(dc, 101 + x, 5 + y), expected) << c.name << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(glyphPixels, 10) << c.name << ": the glyph shows";
    }
}

// The quick popup opens below the mark; both draw their frames open where they touch.
TEST_F(StylePartsTest, AFlatMarkSharesOneFrameWithItsOpenQuickPopup)
{
    // The popup stands on the form beside the bar rather than on the screen: on a borderless form at the
    // screen's corner its place on the form is its place on the screen, where the joint is worked out.
    form->SetBorderStyle(gui::bsNone);
    // With the form at the screen's origin, the mark's bounds given below mean the same place on
    // the form and on the screen.
    form->SetBounds(0, 0, 400, 200);
    driver.Pump();
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    // The popup's top is at 26, exactly where the mark ends, and it reaches from 175 to 300, so
    // the whole width of the mark lies above it.
    TestSubMenu* popup = MakeMenuPaintedBy(&flat, {175, 26, 300, 100});
    const win::RECT mark{180, 0, 191, 26};
    popup->SetOwnerBounds(mark);
    // The popup knows its owner's bounds and the bar knows its child. Both are set before either
    // is drawn, because each side leaves its own edge open.
    bar->SetChildBar(popup);
    const win::COLORREF border = LogBrushColor(manager->FlatBorderBrush());
    const win::COLORREF joint = LogBrushColor(bar->ManagerBarBrush());
    // If the two colours were equal, an open and a closed edge would look the same and the loop
    // below would prove nothing.
    ASSERT_NE(border, joint);

    testsupport::Surface onBar(200, 26, kPartsGround);
    flat.DrawMarkBackground(bar, onBar.DC(), mark, bars::esPressed);
    testsupport::Surface onPopup(125, 74, kPartsGround);
    flat.DrawSubMenuFrame(popup, onPopup.DC(), {0, 0, 125, 74});
    // The joint runs a pixel in from both ends of the narrower of the two: x 181 to 189 on the screen.
    for (int x = 180; x < 191; ++x) {
        // The mark covers x 180 to 190. Its two end pixels stay in the border colour, so the
        // opening is nine pixels wide.
        const bool open = x > 180 && x < 190;
        EXPECT_EQ(Pixel(onBar, x, 25), open ? joint : border) << "the mark's bottom at " << x;
        // The popup is drawn at its own origin, so 175 is taken off: screen columns 181 to 189 are
        // its columns 6 to 14.
        EXPECT_EQ(Pixel(onPopup, x - 175, 0), open ? joint : border) << "the popup's top at " << x;
        // The top edge stays closed along its whole length; the mark opens just on the side of its
        // popup.
        EXPECT_EQ(Pixel(onBar, x, 0), border) << "the mark's top at " << x;
    }
    EXPECT_EQ(Pixel(onPopup, 3, 0), border);
    // With column 3 above, this gives one point on each side of the joint, at 178 and 195 on the
    // screen, where the popup's frame must go on.
    EXPECT_EQ(Pixel(onPopup, 20, 0), border);

    // The floating caption's mark joins its popup the same way, and leaves a caption-coloured column
    // before the close button.
    bar->SetMarkState(bars::esPressed);
    bar->showsCloseButton = true;
    testsupport::Surface caption(200, 26, kPartsGround);
    flat.DrawFloatingCaptionMark(bar, caption.DC(), mark);
    EXPECT_EQ(Pixel(caption, 185, 25), joint);
    EXPECT_EQ(Pixel(caption, 180, 25), border);
    // Column 191 is the first one right of the mark, as the right side is exclusive.
    EXPECT_EQ(Pixel(caption, 191, 10), SysRGB(win::COLOR_INACTIVECAPTION));
}

// A quick-customise entry's check square: unchecked it keeps a ring of the bar's background, checked it is
// framed in the highlight colour with a strip of the selection beside it joining it to the entry.
TEST_F(StylePartsTest, FlatQuickCustomiseChecksAreRingedWithTheBarOrFramedWhenChecked)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    bars::TuxBarItemControl* entry = bar->ItemLinks()->At(0)->Control();
    ASSERT_NE(entry, nullptr);
    const win::RECT item{0, 0, 100, 20};
    const win::COLORREF selection = LogBrushColor(bar->SelectedButtonBrush());
    // The bar is asked to fill a surface, and one pixel of it gives the colour the ring should
    // have, however the bar makes its background.
    testsupport::Surface ground(30, 20, kPartsGround);
    bar->FillBackground(ground.DC(), {0, 0, 30, 20}, false, gui::clNone, bar->DefaultBarBrush());
    const win::COLORREF background = Pixel(ground, 0, 0);
    ASSERT_NE(background, kPartsGround);
    for (const bool checked : {false, true}) {
        testsupport::Surface drawn(30, 20, kPartsGround);
        // The rectangle goes in as the whole entry and comes back as the check square. For an
        // entry 20 high the column is 20 wide and the square runs from (1, 1) to 19, the same
        // whether checked or not.
        win::RECT check = item;
        int width = 0;
        flat.CalcQuickCustCheckRect(entry, drawn.DC(), checked, width, check);
        EXPECT_EQ(width, 20) << checked;
        EXPECT_EQ(check, (win::RECT{1, 1, 19, 19})) << checked;
        flat.DrawQuickCustCheck(bar, drawn.DC(), checked, check, item);

        testsupport::Surface expected(30, 20, kPartsGround);
        // One pixel outside the check square on each side, so the ring fills the rest of the
        // 20-pixel column.
        const win::RECT ring{0, 0, 20, 20};
        if (checked) {
            const win::HBRUSH highlight = win::CreateSolidBrush(SysRGB(win::COLOR_HIGHLIGHT));
            win::FrameRect(expected.DC(), &ring, highlight);
            win::DeleteObject(highlight);
            const win::HBRUSH strip = win::CreateSolidBrush(selection);
            const win::RECT beside{19, 1, 21, 19};
            // Drawn after the ring on purpose: the strip covers columns 19 and 20 between rows 1
            // and 18. It replaces the ring's right side there and opens it towards the entry; the
            // other order would leave a highlight line between them.
            win::FillRect(expected.DC(), &beside, strip);
            win::DeleteObject(strip);
        } else {
            const win::HBRUSH brush = win::CreateSolidBrush(background);
            win::FrameRect(expected.DC(), &ring, brush);
            win::DeleteObject(brush);
        }
        std::string where;
        // The whole surfaces are compared, so a pixel drawn inside the square or beyond the strip
        // counts as a difference too.
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << checked << " " << where;
    }
}

TEST_F(StylePartsTest, FlatMenuGroupLinesContinueTheGlyphColumn)
{
    bars::TuxBarFlatPainter flat;
    TestSubMenu* menu = MakeMenuPaintedBy(&flat, {10, 10, 210, 110});
    TestItemLinks* links = static_cast<TestItemLinks*>(menu->ItemLinks());
    TestItemControl* control = links->Control(1);
    ASSERT_NE(control, nullptr);
    const int strip = control->GetGlyphStripWidth();
    // The strip must have some width, because the checks read its last column at strip - 1.
    ASSERT_GT(strip, 0);
    // Drawing an item gives the menu the background brush its items are drawn on.
    menu->DrawItemControl(menu->GetCanvas(), control);
    // The brush's colour goes into the table below, and a null brush would be read as black.
    ASSERT_NE(menu->BackgroundBrush(), nullptr);
    const win::COLORREF column = LogBrushColor(manager->FlatToolbarBrush());
    const win::COLORREF line = SysRGB(win::COLOR_BTNSHADOW);
    // Nine rows from 10 to 18, so the line is expected in the middle one, 10 + 4 = 14.
    const win::RECT rect{0, 10, 150, 19};
    const struct {
        const char* name;
        bool nonRecent;
        bool firstOfRun;
        win::COLORREF text;
    } cases[] = {
        // Inside a non-recent run both parts are filled directly; the run's first line is on the window colour.
        {"inside a non-recent run", true, false, LogBrushColor(menu->BackgroundBrush())},
        {"first of a non-recent run", true, true, SysRGB(win::COLOR_WINDOW)},
    };
    for (const auto& c : cases) {
        // Sets the flags directly on the test item, so one menu can serve both cases without being
        // built again.
        control->nonRecent = c.nonRecent;
        control->startsNonRecentRun = c.firstOfRun;
        PartTarget target(160, 30);
        target.Fill(kPartsGround);
        flat.DrawSubMenuGroupSeparator(menu, control, rect, &target.canvas);
        const int middle = 14;
        // For the first line of a run, the strip and the ground round the line are left as they
        // were by this call; further inside a run the painter fills both parts itself.
        EXPECT_EQ(target.Pixel(0, 10), c.firstOfRun ? kPartsGround : column) << c.name;
        EXPECT_EQ(target.Pixel(strip - 1, middle), c.firstOfRun ? kPartsGround : column) << c.name;
        EXPECT_EQ(target.Pixel(strip + 8, middle), line) << c.name << ": the line starts 8 pixels after the strip";
        EXPECT_EQ(target.Pixel(strip + 7, middle), c.firstOfRun ? kPartsGround : c.text) << c.name;
        EXPECT_EQ(target.Pixel(149, middle), line) << c.name;
        EXPECT_EQ(target.Pixel(100, middle - 1), c.firstOfRun ? kPartsGround : c.text) << c.name;
        // Together with the row above, this shows that the line is one pixel high.
        EXPECT_EQ(target.Pixel(100, middle + 1), c.firstOfRun ? kPartsGround : c.text) << c.name;
    }
}

TEST_F(StylePartsTest, EditFramesByStateAndPlace)
{
    bars::TuxBarFlatPainter flat;
    bars::TuxBarOffice11Painter office;
    TestBarControl* flatBar = MakeBarPaintedBy(&flat);
    TestBarControl* officeBar = MakeBarPaintedBy(&office);
    const win::COLORREF flatToolbar = LogBrushColor(flatBar->BackgroundBrush());
    // The Office 2003 bar is a gradient: its frame on a toolbar is compared with the bar's own background.
    constexpr win::COLORREF kOfficeBar = win::RGB(1, 1, 1);
    testsupport::Surface officeBackground(60, 30, kPartsGround);
    officeBar->FillBackground(officeBackground.DC(), {0, 0, 60, 30}, false, gui::clNone, officeBar->BackgroundBrush());
    // The cases also fix which state wins. A hot edit gets the highlight on a toolbar too, and a
    // disabled edit keeps its own colour whether it is on a toolbar or in a menu; the place counts
    // just for an enabled edit at rest.
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        TestBarControl* bar;
        bool selected;
        bool enabled;
        bars::ItemPaintKind kind;
        win::COLORREF frame;
    } cases[] = {
        {"flat, hot", &flat, flatBar, true, true, bars::ipkToolbar, SysRGB(win::COLOR_HIGHLIGHT)},
        {"flat, in a menu", &flat, flatBar, false, true, bars::ipkMenu, LogBrushColor(flatBar->DefaultBarBrush())},
        {"flat, on a toolbar", &flat, flatBar, false, true, bars::ipkToolbar, flatToolbar},
        {"flat, disabled", &flat, flatBar, false, false, bars::ipkToolbar, SysRGB(win::COLOR_BTNSHADOW)},
        {"Office 2003, hot", &office, officeBar, true, true, bars::ipkToolbar, OfficeRGB(32)},
        {"Office 2003, disabled", &office, officeBar, false, false, bars::ipkMenu, OfficeRGB(42)},
        {"Office 2003, in a menu", &office, officeBar, false, true, bars::ipkMenu, OfficeRGB(40)},
        {"Office 2003, on a toolbar", &office, officeBar, false, true, bars::ipkToolbar, kOfficeBar},
    };
    for (const auto& c : cases) {
        PartTarget target(60, 30);
        target.Fill(kPartsGround);
        bars::TuxBarItemControlDrawParams params(c.bar->ItemLinks()->At(1)->Control());
        params.TargetCanvas = &target.canvas;
        params.ShowSelected = c.selected;
        params.ShowEnabled = c.enabled;
        params.PaintKind = c.kind;
        win::RECT rect{5, 5, 45, 25};
        c.painter->DrawEditFrame(params, rect);
        // The painter shrinks the rectangle it is given by the frame it has drawn: 5, 5, 45, 25
        // becomes 6, 6, 44, 24, the room left for the edit.
        EXPECT_EQ(rect, (win::RECT{6, 6, 44, 24})) << c.name << ": one frame";
        // For the marker the expected colour is read from the background surface at the same
        // point; the other cases use one colour for the whole frame.
        const auto frame = [&](int x, int y) { return c.frame == kOfficeBar ? Pixel(officeBackground, x, y) : c.frame; };
        EXPECT_EQ(target.Pixel(5, 5), frame(5, 5)) << c.name;
        EXPECT_EQ(target.Pixel(44, 15), frame(44, 15)) << c.name;
        EXPECT_EQ(target.Pixel(20, 24), frame(20, 24)) << c.name;
        EXPECT_EQ(target.Pixel(6, 6), kPartsGround) << c.name << ": the inside is the edit's";
    }
}

TEST_F(StylePartsTest, EditButtonsFrameAndFillByState)
{
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&office);
    bars::TuxBarItemControl* control = bar->ItemLinks()->At(1)->Control();
    const struct {
        const char* name;
        bool pressed;
        bool selected;
        bool enabled;
        win::COLORREF frame;
        win::COLORREF fill;
    } cases[] = {
        {"hot", false, true, true, OfficeRGB(32), LogBrushColor(bar->SelectedButtonBrush())},
        {"pressed", true, true, true, OfficeRGB(32), LogBrushColor(bar->DownSelectedButtonBrush())},
        {"resting", false, false, true, LogBrushColor(bar->BackgroundBrush()), OfficeRGB(40)},
        {"disabled", false, false, false, OfficeRGB(42), SysRGB(win::COLOR_BTNFACE)},
    };
    for (const auto& c : cases) {
        testsupport::Surface surface(30, 30, kPartsGround);
        office.DrawEditButtonFrame(control, surface.DC(), c.pressed, c.selected, c.enabled, {5, 5, 20, 15});
        EXPECT_EQ(Pixel(surface, 5, 5), c.frame) << c.name;
        // The rectangle ends before (20, 15), so (19, 14) is its last pixel, and column 20 checked
        // below lies outside.
        EXPECT_EQ(Pixel(surface, 19, 14), c.frame) << c.name;
        EXPECT_EQ(Pixel(surface, 10, 10), c.fill) << c.name;
        EXPECT_EQ(Pixel(surface, 20, 10), kPartsGround) << c.name;
    }
}

TEST_F(StylePartsTest, Office2003ComboButtonsStandOnTheStateGradientWhenHot)
{
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&office);
    bars::TuxBarItemControlDrawParams params(bar->ItemLinks()->At(1)->Control());
    // One target serves the hot and the resting cases, so it is filled again before each drawing.
    PartTarget target(40, 40);
    params.TargetCanvas = &target.canvas;
    params.ShowEnabled = true;
    const win::HBRUSH green = win::CreateSolidBrush(win::RGB(0, 128, 0));
    const win::RECT button{20, 5, 31, 35};
    const struct {
        const char* name;
        bool droppedDown;
        win::COLORREF top;
        win::COLORREF bottom;
    } hot[] = {{"hot", false, OfficeRGB(33), OfficeRGB(34)}, {"dropped down", true, OfficeRGB(36), OfficeRGB(35)}};
    for (const auto& c : hot) {
        target.Fill(kPartsGround);
        params.ShowSelected = true;
        params.ShowDroppedDown = c.droppedDown;
        // A copy for each call, so that the shared button rectangle stays as it is whatever the
        // painter does with its argument.
        win::RECT rect = button;
        office.DrawComboButtonFace(params, rect, green);
        EXPECT_EQ(target.Pixel(19, 20), OfficeRGB(32)) << c.name << ": the selection frame a pixel outside";
        // The hot frame lies outside the button, so the gradient reaches the button's own first
        // and last rows, 5 and 34.
        EXPECT_EQ(target.Pixel(25, 5), c.top) << c.name;
        EXPECT_EQ(target.Pixel(25, 34), c.bottom) << c.name;
    }
    // Resting, the edit's colour frames the button and the column left of it; inside is the bar's own
    // background (the button brush through it), the bar colour in menus.
    params.ShowSelected = false;
    // The last hot case left this set. If it stayed so, the resting button would be drawn as
    // dropped down.
    params.ShowDroppedDown = false;
    testsupport::Surface background(40, 40, kPartsGround);
    // The same area and the same green brush as in the calls below, so the pixel at (25, 20) shows
    // what the bar puts behind a resting button.
    bar->FillBackground(background.DC(), {0, 0, 40, 40}, false, gui::clNone, green);
    for (const bool menu : {false, true}) {
        target.Fill(kPartsGround);
        params.PaintKind = menu ? bars::ipkMenu : bars::ipkToolbar;
        win::RECT rect = button;
        office.DrawComboButtonFace(params, rect, green);
        EXPECT_EQ(target.Pixel(19, 20), SysRGB(win::COLOR_WINDOW)) << menu;
        EXPECT_EQ(target.Pixel(20, 20), SysRGB(win::COLOR_WINDOW)) << menu;
        EXPECT_EQ(target.Pixel(25, 20), menu ? OfficeRGB(40) : Pixel(background, 25, 20)) << menu;
    }
    win::DeleteObject(green);
}

TEST_F(StylePartsTest, Office2003DateNavigatorButtonsAreFlatWithoutVisualStyles)
{
    bars::TuxBarOffice11Painter office;
    bars::TuxBarFlatPainter flat;
    testsupport::Surface fromOffice(60, 30, kPartsGround);
    testsupport::Surface fromFlat(60, 30, kPartsGround);
    office.DrawDateNavigatorButton(nullptr, fromOffice.DC(), true, "Today", {0, 0, 60, 24});
    flat.DrawDateNavigatorButton(nullptr, fromFlat.DC(), true, "Today", {0, 0, 60, 24});
    EXPECT_EQ(fromOffice.Differences(fromFlat), 0);
    // Two untouched surfaces would be equal as well, so one frame pixel shows that something was
    // drawn.
    EXPECT_EQ(Pixel(fromOffice, 0, 0), SysRGB(win::COLOR_BTNSHADOW));
}

TEST_F(StylePartsTest, FlatStaticBordersAreABandOfTheBorderBrush)
{
    bars::TuxBarFlatPainter flat;
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        bars::TuxBarStaticBorderStyle style;
        // The thickness of the band, which is also how far the painter moves each side of the
        // rectangle inwards.
        int width;
        win::COLORREF band;
    } cases[] = {
        {"none", &flat, bars::sbsNone, 0, kPartsGround},
        {"lowered", &flat, bars::sbsLowered, 1, SysRGB(win::COLOR_BTNSHADOW)},
        {"etched", &flat, bars::sbsEtched, 2, SysRGB(win::COLOR_BTNSHADOW)},
        {"Office 2003, bump", &office, bars::sbsBump, 2,
         LogBrushColor(office.GetStaticBorderBrush(nullptr, bars::sbsBump))},
    };
    for (const auto& c : cases) {
        PartTarget target(60, 40);
        target.Fill(kPartsGround);
        bars::TuxBarStaticLikeControlDrawParams params(bar->ItemLinks()->At(1)->Control());
        params.TargetCanvas = &target.canvas;
        params.StaticBorderStyle = c.style;
        win::RECT rect{5, 5, 45, 35};
        c.painter->DrawStaticBorder(params, rect);
        // A width of 2 turns 5, 5, 45, 35 into 7, 7, 43, 33; without a border the rectangle comes
        // back unchanged.
        EXPECT_EQ(rect, (win::RECT{5 + c.width, 5 + c.width, 45 - c.width, 35 - c.width})) << c.name;
        EXPECT_EQ(target.Pixel(5, 5), c.band) << c.name;
        EXPECT_EQ(target.Pixel(44, 34), c.band) << c.name;
        // The innermost column of the band at the left. With a width of 0 this is column 4,
        // outside the rectangle, where the ground is expected.
        EXPECT_EQ(target.Pixel(4 + c.width, 20), c.band) << c.name;
        EXPECT_EQ(target.Pixel(5 + c.width, 20), kPartsGround) << c.name << ": the inside is left alone";
    }
}

TEST_F(StylePartsTest, FlatSpinArrowsArePlainTrianglesInTheStatesColour)
{
    bars::TuxBarFlatPainter flat;
    TestBarControl* bar = MakeBarPaintedBy(&flat);
    bars::TuxBarItemControl* control = bar->ItemLinks()->At(1)->Control();
    int width = 0;
    int height = 0;
    // The arrow's size follows from the height of the item, so the test asks for it and does not
    // assume a number.
    flat.SpinArrowSize(control->GetItemRect().bottom - control->GetItemRect().top, width, height);
    // Below three pixels the ends and the middle of the base would not be separate points.
    ASSERT_GE(width, 3);
    const struct {
        const char* name;
        bool enabled;
        bars::TuxBarSpinButton button;
        win::COLORREF color;
    } cases[] = {
        {"up", true, bars::sbUp, SysRGB(win::COLOR_BTNTEXT)},
        {"down, disabled", false, bars::sbDown, SysRGB(win::COLOR_BTNSHADOW)},
    };
    for (const auto& c : cases) {
        PartTarget target(40, 40);
        target.Fill(kPartsGround);
        bars::TuxBarItemControlDrawParams params(control);
        params.TargetCanvas = &target.canvas;
        params.ShowEnabled = c.enabled;
        flat.DrawSpinButtonArrow(params, {10, 20}, c.button);
        // The point passed in is the left end of the base, and the tip lies half the width away
        // from it. For a width of 5 that is two rows: row 18 for the upward arrow and row 22 for
        // the downward one.
        const int apexY = c.button == bars::sbUp ? 20 - width / 2 : 20 + width / 2;
        EXPECT_EQ(target.Pixel(10, 20), c.color) << c.name;
        EXPECT_EQ(target.Pixel(10 + width - 1, 20), c.color) << c.name;
        EXPECT_EQ(target.Pixel(10 + width / 2, apexY), c.color) << c.name;
        // The first pixel right of the base, which fixes the arrow's width.
        EXPECT_EQ(target.Pixel(10 + width, 20), kPartsGround) << c.name;
        // No etched copy a pixel right and below.
        EXPECT_EQ(target.Pixel(10 + width, 21), kPartsGround) << c.name;
    }
}

TEST_F(StylePartsTest, TheFlatExpandButtonIsHighlightedOnTheSelectionBrush)
{
    bars::TuxBarFlatPainter flat;
    TestSubMenu* menu = MakeMenuPaintedBy(&flat, {10, 10, 210, 110});
    testsupport::Surface surface(40, 30, kPartsGround);
    // The flag asks for the highlighted state. The rectangle ends before (35, 20), so its last
    // pixel is (34, 19).
    flat.DrawExpandButtonBackground(menu, surface.DC(), true, {5, 5, 35, 20});
    EXPECT_EQ(Pixel(surface, 5, 5), SysRGB(win::COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(surface, 34, 19), SysRGB(win::COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(surface, 20, 12), LogBrushColor(menu->SelectedButtonBrush()));
    EXPECT_EQ(Pixel(surface, 35, 12), kPartsGround);
}

// Outside the colour schemes the bar gradient runs between blends of the button face and window colours.
TEST_F(StylePartsTest, ABorderedOffice2003ToolbarStandsOnTheTwoPhaseBarGradient)
{
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&office);
    // The painter asks the bar definition behind the control for the border, and this test is
    // about the look of a bordered toolbar.
    bar->bar = manager->Bars()->AddBar();
    bar->bar->SetBorderStyle(bars::bbsSingle);
    bar->SetDockingStyle(bars::dsTop);
    // Blends two colours channel by channel, with the percentage counting for the first. At 22
    // percent, 240 and 255 give 53 + 199 = 252.
    auto mix = [](win::COLORREF c1, win::COLORREF c2, int percent) {
        auto channel = [&](int shift) {
            const int a = int((c1 >> shift) & 0xFF);
            const int b = int((c2 >> shift) & 0xFF);
            // Each product rounded, as a multiply-divide rounds.
            return std::min(255, (a * percent + 50) / 100 + (b * (100 - percent) + 50) / 100);
        };
        return win::RGB(channel(0), channel(8), channel(16));
    };
    const win::COLORREF start = mix(SysRGB(win::COLOR_BTNFACE), SysRGB(win::COLOR_WINDOW), 22);
    const win::COLORREF end = mix(SysRGB(win::COLOR_BTNFACE), SysRGB(win::COLOR_WINDOW), 96);
    // Ties the two table entries to the blends before they are used as gradient ends, so a wrong
    // entry shows up here and not as a puzzling difference between the pictures.
    ASSERT_EQ(OfficeRGB(2), start);
    ASSERT_EQ(OfficeRGB(3), end);
    ASSERT_EQ(controls::uxOffice11GradientPercent(), 75);

    // The toolbar is 26 high: the gradient runs over the 24 rows inside its edges, as the routine fills it.
    testsupport::Surface surface(200, 26, kPartsGround);
    // The first rectangle is where to draw and the second the part of the toolbar that is shown
    // there; here both are the whole bar. No brush is needed, as the gradient covers the area.
    office.FillDockedBarBackground(bar, surface.DC(), {0, 0, 200, 26}, {0, 0, 200, 26}, nullptr, gui::clNone);
    testsupport::Surface expected(200, 26, kPartsGround);
    // The expected picture starts at row 1 and ends before row 25. Rows 0 and 25 keep the ground,
    // so the comparison also shows that the edges are left alone.
    controls::uxFillRectTwoPhaseGradient(expected.DC(), {0, 1, 200, 25}, gui::TColor(start), gui::TColor(end), false);
    std::string where;
    EXPECT_EQ(surface.Differences(expected, &where), 0) << where;
    EXPECT_EQ(Pixel(surface, 50, 1), start);
    EXPECT_EQ(Pixel(surface, 50, 24), end);
    // Half way the colour is 75 / 200 of the way from the start to the end.
    const int red1 = win::GetRValue(start);
    const int red2 = win::GetRValue(end);
    // Row 13 is 12 rows into the 24 of the gradient. One step of difference is allowed for
    // rounding.
    EXPECT_NEAR(int(win::GetRValue(Pixel(surface, 50, 13))), red1 + (red2 - red1) * 75 / 200, 1);

    // Part of the toolbar is drawn where the part lies in it.
    testsupport::Surface part(20, 10, kPartsGround);
    // Draws the piece from (40, 10) to (60, 20) at the surface's origin, so (5, 5) there has to
    // match (45, 15) of the whole toolbar.
    office.FillDockedBarBackground(bar, part.DC(), {0, 0, 20, 10}, {40, 10, 60, 20}, nullptr, gui::clNone);
    EXPECT_EQ(Pixel(part, 5, 5), Pixel(expected, 45, 15));
}

// The main menu bar of a form with a maximised MDI child, as far as the close button asks it.
class MainMenuBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    // Makes the bar answer as a main menu bar, which an ordinary test bar does not need to do.
    bool IsMainMenu() override { return true; }
    // Answers from the field below, so a test can switch the child's system menu on and off on the
    // same bar.
    bool ShowSystemMenu() override { return systemMenu; }
    bool systemMenu = false;
};

TEST_F(StylePartsTest, TheClassicMDICloseButtonIsFlatOnlyWithoutTheChildsSystemMenu)
{
    bars::TuxBarStandardPainter standard;
    // The flat close button is an option of the manager. With it on, the cases show when it still
    // does not apply: beside the system menu, and for a button other than close.
    manager->SetFlatCloseButton(true);
    TestItemLinks* links = MakeLinks(manager, {{"File", 30, 20}});
    // The bar lives on the stack and is destroyed at the end of the test, before the fixture takes
    // down the manager and the form.
    MainMenuBar bar(manager, links, &standard);
    bar.SetParent(form);
    bar.SetBoundsRect({0, 0, 200, 26});
    bar.SetVisible(true);
    driver.Pump();
    const win::RECT rect{150, 4, 166, 18};
    const struct {
        const char* name;
        int button;
        bool systemMenu;
        int state;
        bool flat;
    } cases[] = {
        {"close without the system menu", 2, false, 0, true},
        {"close without the system menu, pushed", 2, false, 4, true},
        {"close beside the system menu", 2, true, 0, false},
        {"restore", 1, false, 4, false},
    };
    for (const auto& c : cases) {
        bar.systemMenu = c.systemMenu;
        const win::HDC dc = bar.GetCanvas()->GetDCHandle();
        const win::RECT all{0, 0, 200, 26};
        // The cases draw in the same place on the bar's own canvas, so the old button is wiped
        // first. The colour is the one the expected surface starts with.
        win::FillRect(dc, &all, win::GetSysColorBrush(win::COLOR_WINDOW));
        standard.DrawMDIChildButton(&bar, c.button, rect, bars::TuxBarElementState(c.state));
        // The same button drawn by its frame-control and edge calls on a plain bitmap.
        testsupport::Surface expected(200, 26, SysRGB(win::COLOR_WINDOW));
        // State 4 is the pushed one and adds its flag; the glyph flag comes from the same function
        // for each button number.
        win::UINT flags = bars::uxBarMDIButtonGlyph(c.button) | (c.state == 4 ? win::DFCS_PUSHED : 0);
        win::RECT face = rect;
        if (c.flat) {
            // Cuts one pixel off each side, so the control's own border is not drawn and that ring
            // stays free for the edge below.
            win::IntersectClipRect(expected.DC(), rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
            win::DrawFrameControl(expected.DC(), &face, win::DFC_CAPTION, flags | win::DFCS_FLAT);
            // The clip region has to go before the edge is drawn, because the edge lies exactly in
            // the ring that was cut off.
            win::SelectClipRgn(expected.DC(), nullptr);
            win::RECT edge = rect;
            // The edge alone shows the state of a flat button: sunken when pushed, raised
            // otherwise.
            win::DrawEdge(expected.DC(), &edge, c.state == 4 ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER,
                          win::BF_RECT);
        } else {
            win::DrawFrameControl(expected.DC(), &face, win::DFC_CAPTION, flags);
        }
        // The scan takes in one pixel round the button, x 149 to 166 and y 3 to 18, so drawing
        // outside its rectangle is found too.
        for (int y = rect.top - 1; y <= rect.bottom; ++y) {
            for (int x = rect.left - 1; x <= rect.right; ++x) {
                ASSERT_EQ(win::GetPixel(dc, x, y), Pixel(expected, x, y)) << c.name << " at " << x << ", " << y;
            }
        }
    }
}

// A personalised menu of three items; the last two are the non-recent run its expand button showed.
TEST_F(StylePartsTest, ClassicMenusSetTheirNonRecentRunIntoTheMenu)
{
    bars::TuxBarStandardPainter standard;
    TestSubMenu* menu = MakeMenuPaintedBy(&standard, {10, 10, 130, 100});
    // The items below end at row 56 and points are read at row 58 and at the menu's last row, so
    // the client area has to be higher than that.
    ASSERT_GT(menu->ClientHeight(), 60);
    auto* links = static_cast<TestItemLinks*>(menu->ItemLinks());
    TestItemControl* recent = links->Control(0);
    TestItemControl* first = links->Control(1);
    TestItemControl* last = links->Control(2);
    ASSERT_TRUE(recent && first && last);
    first->nonRecent = true;
    first->startsNonRecentRun = true;
    last->nonRecent = true;
    // Drawn for its effect on the menu, which has the background brush read in the next line only
    // once an item is being drawn.
    menu->DrawItemControl(menu->GetCanvas(), first);
    const win::COLORREF background = LogBrushColor(menu->BackgroundBrush());
    const win::COLORREF light = SysRGB(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF dark = SysRGB(win::COLOR_BTNSHADOW);
    // Covers the canvas before each call, so that what the painter leaves alone can be told from
    // what it fills with the menu's background.
    const win::COLORREF mark = win::RGB(9, 99, 199);
    ASSERT_NE(background, mark);
    const win::HDC dc = menu->GetCanvas()->GetDCHandle();
    const win::HBRUSH markBrush = win::CreateSolidBrush(mark);
    const win::RECT all{0, 0, 120, 90};

    // The run's first item: the dark line above it reaches a pixel further left (no glyph band) and right.
    win::FillRect(dc, &all, markBrush);
    // The item covers x 4 to 99 and y 20 to 39. The line is therefore expected in row 19 from x =
    // 3 to x = 100, and the fill at the right in columns 100 and 101.
    standard.FrameSubMenuItem(menu, first, {4, 20, 100, 40});
    EXPECT_EQ(win::GetPixel(dc, 3, 19), dark);
    EXPECT_EQ(win::GetPixel(dc, 100, 19), dark);
    EXPECT_EQ(win::GetPixel(dc, 101, 19), mark);
    EXPECT_EQ(win::GetPixel(dc, 3, 30), background) << "the strip left of the item";
    EXPECT_EQ(win::GetPixel(dc, 101, 30), background) << "the two columns right of it";
    EXPECT_EQ(win::GetPixel(dc, 102, 30), mark);
    // The call draws round the item and must not paint over it.
    EXPECT_EQ(win::GetPixel(dc, 50, 30), mark) << "the item itself is the item's";

    // The last item fills the menu below it, with a light pixel at the bottom left.
    const int bottom = menu->ClientHeight();
    win::FillRect(dc, &all, markBrush);
    // This item is in the run but does not start it, so no line is drawn above it; as the last
    // item it ends the run, and the fill goes down to the menu's last row.
    standard.FrameSubMenuItem(menu, last, {4, 40, 100, 56});
    EXPECT_EQ(win::GetPixel(dc, 50, 39), mark) << "no line: the run goes on";
    EXPECT_EQ(win::GetPixel(dc, 50, 58), background);
    EXPECT_EQ(win::GetPixel(dc, 101, bottom - 1), background);
    EXPECT_EQ(win::GetPixel(dc, 2, bottom - 1), light);

    // A recent item after a run gets a light line above it and nothing more.
    first->nonRecent = false;
    win::FillRect(dc, &all, markBrush);
    standard.FrameSubMenuItem(menu, first, {4, 20, 100, 40});
    EXPECT_EQ(win::GetPixel(dc, 3, 19), light);
    EXPECT_EQ(win::GetPixel(dc, 3, 30), mark);

    // A run that starts at the top of the menu has the menu's background above it and a light corner.
    recent->nonRecent = true;
    recent->startsNonRecentRun = true;
    win::FillRect(dc, &all, markBrush);
    // With the item at row 2, row 1 takes the background up to column 101, and the light corner
    // sits in row 0 at that column.
    standard.FrameSubMenuItem(menu, recent, {4, 2, 100, 20});
    EXPECT_EQ(win::GetPixel(dc, 50, 1), background);
    EXPECT_EQ(win::GetPixel(dc, 101, 1), background);
    EXPECT_EQ(win::GetPixel(dc, 101, 0), light);
    win::DeleteObject(markBrush);

    bars::TuxBarMargins indents{};
    // The margins are handed back through the argument, here 2 on each of the four sides.
    standard.SubMenuClientIndents(menu, indents);
    EXPECT_EQ(indents, (win::RECT{2, 2, 2, 2})) << "a menu that cannot be detached keeps its top indent";
}

// The dock gradient spans the dock's whole area, so a part of it shows what lies there in the whole.
TEST_F(StylePartsTest, Office2003DocksRunFromTheStartToTheEndColourAcrossTheirArea)
{
    bars::TuxBarOffice11Painter office;
    const win::RECT bounds{0, 0, 300, 40};
    const gui::TColor start = controls::uxOffice11Color(0);
    const gui::TColor end = controls::uxOffice11Color(1);
    // With equal ends a gradient running the wrong way would give the same picture, and the cases
    // below could not be told apart.
    ASSERT_NE(gui::ColorToRGB(start), gui::ColorToRGB(end));
    // Docks at the top and bottom show the whole gradient from left to right. Those at the sides
    // get one colour, the end of the gradient on their side: start at the left, end at the right.
    const struct {
        bars::TuxBarDockingStyle side;
        gui::TColor left;
        gui::TColor right;
    } cases[] = {
        {bars::dsTop, start, end},
        {bars::dsBottom, start, end},
        {bars::dsLeft, start, start},
        {bars::dsRight, end, end},
    };
    for (const auto& c : cases) {
        // A new dock for each side, owned by the test and deleted at the end of the round, so that
        // no earlier dock is left on the form.
        bars::TuxDockControl* dock = bars::TuxDockControl::CreateForDockingStyle(form, c.side, manager);
        testsupport::Surface whole(300, 40, kPartsGround);
        // The three rectangles are the place to draw, the part of the dock that is shown there,
        // and the area the gradient spans. They are the same here because the whole dock is drawn.
        office.FillDockBackground(dock, whole.DC(), bounds, bounds, bounds, nullptr, gui::clNone);
        testsupport::Surface expected(300, 40, kPartsGround);
        controls::uxFillRectGradient(expected.DC(), bounds, c.left, c.right, true);
        EXPECT_EQ(whole.Differences(expected), 0) << int(c.side);
        // A strip of the dock from x = 120, drawn at the surface's origin.
        testsupport::Surface part(50, 40, kPartsGround);
        // The gradient still spans the 300 pixels of the dock, so column 0 of the strip has to
        // show column 120 and column 29 column 149. A gradient fitted to the strip itself would
        // start over at its left side.
        office.FillDockBackground(dock, part.DC(), {0, 0, 30, 40}, {120, 0, 150, 40}, bounds, nullptr, gui::clNone);
        EXPECT_EQ(Pixel(part, 0, 10), Pixel(expected, 120, 10)) << int(c.side);
        EXPECT_EQ(Pixel(part, 29, 10), Pixel(expected, 149, 10)) << int(c.side);
        EXPECT_EQ(Pixel(part, 30, 10), kPartsGround) << int(c.side) << ": nothing beyond the rectangle";
        delete dock;
    }
}

// A menu that notes, for each background fill, whether it was asked for the non-recent look.
class NonRecentNotingMenu : public TestSubMenu {
public:
    using TestSubMenu::TestSubMenu;
    // Records the menu's state and draws nothing. The state at the moment of the call is what
    // matters, as the painter puts it back afterwards.
    void FillBackground(win::HDC, const win::RECT&, bool, gui::TColor, win::HBRUSH) override
    {
        seen.push_back(DrawsNonRecent());
    }
    // One entry for each background fill, in the order of the calls.
    std::vector<bool> seen;
};

// A non-recent item fills its background through its menu, which then shows the darker band behind it.
TEST_F(StylePartsTest, Office2003NonRecentItemsLieOnTheDarkerBand)
{
    bars::TuxBarOffice11Painter office;
    TestItemLinks* links = MakeLinks(manager, {{"Fan", 100, 20}, {"Pump", 100, 20}});
    // Made here because the fixture's helper builds just the plain test menu. It is not on the
    // fixture's list, so the test deletes it at its end.
    auto* menu = new NonRecentNotingMenu(manager, links, nullptr);
    menu->SetPainter(&office);
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 130, 100});
    menu->SetVisible(true);
    driver.Pump();
    TestItemControl* recent = links->Control(0);
    TestItemControl* nonRecent = links->Control(1);
    ASSERT_TRUE(recent && nonRecent);
    nonRecent->nonRecent = true;
    testsupport::Surface surface(120, 60, kPartsGround);
    // Showing the menu may already have filled its background, so the list is emptied before the
    // two fills under test.
    menu->seen.clear();
    office.FillItemBackground(recent, surface.DC(), {0, 0, 100, 20}, menu->BackgroundBrush(), false);
    office.FillItemBackground(nonRecent, surface.DC(), {0, 20, 100, 40}, menu->BackgroundBrush(), false);
    // One fill for each item, in order: the recent one in the normal look and the non-recent one
    // in the darker look.
    EXPECT_EQ(menu->seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(menu->DrawsNonRecent()) << "the menu's look is put back after the fill";

    const int band = office.SubMenuBandWidth(menu);
    ASSERT_GT(band, 4);
    // The two looks must start from different colours, or drawing the wrong band would go
    // unnoticed.
    ASSERT_NE(OfficeRGB(24), OfficeRGB(28));
    const win::RECT client = menu->ClientRect();
    for (const bool drawsNonRecent : {false, true}) {
        menu->SetDrawsNonRecent(drawsNonRecent);
        testsupport::Surface drawn(120, 100, kPartsGround);
        testsupport::SurfaceCanvas onSurface(drawn.DC());
        // Called on the painter directly, since this menu's own fill only takes notes. Just the
        // rows from 20 to 39 are asked for.
        office.FillSubMenuBackground(menu, &onSurface, {0, 20, 110, 40}, menu->BackgroundBrush(), gui::clNone);
        onSurface.Release();
        testsupport::Surface expected(120, 100, kPartsGround);
        // The band's gradient runs across its width, and its colour pair depends on the look. It
        // is drawn here over the full client height and compared along row 30, which lies inside
        // the filled rows.
        controls::uxFillRectTwoPhaseGradient(expected.DC(), {0, client.top, band, client.bottom},
                                             controls::uxOffice11Color(drawsNonRecent ? 28 : 24),
                                             controls::uxOffice11Color(drawsNonRecent ? 29 : 25), true);
        for (int x = 0; x < band; ++x) {
            EXPECT_EQ(Pixel(drawn, x, 30), Pixel(expected, x, 30)) << drawsNonRecent << " at " << x;
        }
        // The menu's brush starts right where the band ends: no column between them.
        EXPECT_EQ(Pixel(drawn, band, 30), LogBrushColor(menu->BackgroundBrush())) << drawsNonRecent;
        EXPECT_EQ(Pixel(drawn, band + 5, 30), LogBrushColor(menu->BackgroundBrush())) << drawsNonRecent;
        // Five rows below the rectangle and within the band's columns, where a band drawn over the
        // whole menu height would show.
        EXPECT_EQ(Pixel(drawn, 5, 45), kPartsGround) << "nothing outside the rectangle";
    }
    // Puts the menu back to its normal look, so that the next part depends on the side bar alone.
    menu->SetDrawsNonRecent(false);

    // A menu with a side bar of its own keeps its plain background: the band would run under the bar.
    menu->bandOffset = 12;
    testsupport::Surface drawn(120, 100, kPartsGround);
    testsupport::SurfaceCanvas onSurface(drawn.DC());
    office.FillSubMenuBackground(menu, &onSurface, {0, 20, 110, 40}, menu->BackgroundBrush(), gui::clNone);
    onSurface.Release();
    testsupport::Surface plain(120, 100, kPartsGround);
    testsupport::Fill(plain.DC(), {0, 20, 110, 40}, LogBrushColor(menu->BackgroundBrush()));
    std::string where;
    EXPECT_EQ(drawn.Differences(plain, &where), 0) << where;
    delete menu;
}

// The Office 2003 menu's frames: its window frame in the menu frame colour; inside it the menu colour on
// three sides and the band's start colour on the left, where the band begins, or the menu colour all round
// when the menu has a side bar of its own; its detach caption a row of grip dots on the caption brush, or
// on the selection inside the Office frame while the mouse is over it.
TEST_F(StylePartsTest, Office2003MenuFramesContinueTheBandAndCaptionsShowTheirGrip)
{
    bars::TuxBarOffice11Painter office;
    TestSubMenu* menu = MakeMenuPaintedBy(&office, {10, 10, 130, 100});
    win::RECT joint{};
    // With a joint the frame would be open where the menu touches its owner, and the plain closed
    // frame expected below would be wrong.
    menu->GetOwnerJointRect(false, joint);
    ASSERT_TRUE(win::IsRectEmpty(&joint)) << "a menu opened from no item has no joint to fill";
    const win::RECT rect{0, 0, 50, 40};
    // Gives an empty text when both surfaces match and the place of a difference otherwise, so a
    // failed check prints where to look.
    const auto same = [](const testsupport::Surface& drawn, const testsupport::Surface& expected) {
        std::string where;
        return drawn.Differences(expected, &where) == 0 ? std::string() : where;
    };

    // The surface is 10 pixels larger than the frame both ways, so drawing beyond the right or
    // bottom side is compared as well.
    testsupport::Surface frame(60, 50, kPartsGround);
    office.DrawSubMenuFrame(menu, frame.DC(), rect);
    testsupport::Surface framed(60, 50, kPartsGround);
    const win::HBRUSH frameBrush = win::CreateSolidBrush(OfficeRGB(30));
    win::FrameRect(framed.DC(), &rect, frameBrush);
    win::DeleteObject(frameBrush);
    EXPECT_EQ(same(frame, framed), "");

    for (const int bandOffset : {0, 12}) {
        menu->bandOffset = bandOffset;
        testsupport::Surface drawn(60, 50, kPartsGround);
        office.DrawSubMenuInnerFrame(menu, drawn.DC(), menu->BackgroundBrush(), rect);
        testsupport::Surface expected(60, 50, kPartsGround);
        testsupport::Fill(expected.DC(), {0, 0, 50, 1}, OfficeRGB(23));
        testsupport::Fill(expected.DC(), {49, 0, 50, 40}, OfficeRGB(23));
        testsupport::Fill(expected.DC(), {0, 39, 50, 40}, OfficeRGB(23));
        // The left side runs from row 1 to row 38, because the corners belong to the top and
        // bottom lines. Its colour depends on whether the band begins here or a side bar takes its
        // place.
        testsupport::Fill(expected.DC(), {0, 1, 1, 39}, bandOffset == 0 ? OfficeRGB(24) : OfficeRGB(23));
        EXPECT_EQ(same(drawn, expected), "") << "band offset " << bandOffset;
    }
    // Takes the side bar away again before the caption is drawn on the same menu.
    menu->bandOffset = 0;

    const win::RECT caption{0, 0, 60, 9};
    for (const bool hot : {false, true}) {
        menu->SetDetachCaptionSelected(hot);
        testsupport::Surface drawn(60, 9, kPartsGround);
        office.DrawDetachCaption(menu, drawn.DC(), caption);
        testsupport::Surface expected(60, 9, kPartsGround);
        win::RECT inside = caption;
        if (hot) {
            controls::uxOffice11FrameRect(expected.DC(), inside);
            // Steps inside the frame just drawn, so the fill does not cover it; the grip below is
            // also placed from this smaller rectangle.
            win::InflateRect(&inside, -1, -1);
            testsupport::Fill(expected.DC(), inside, OfficeRGB(31));
        } else {
            testsupport::Fill(expected.DC(), inside, OfficeRGB(40));
        }
        // A quarter of the width off each side, rounded up from a half when not hot.
        const int width = inside.right - inside.left;
        // At rest the width is 60 and (60 + 2) / 4 = 15, which gives a grip from (15, 1) to (45,
        // 8). When hot the width is 58 and 58 / 4 = 14, measured from the inner rectangle, which
        // gives (15, 3) to (45, 6).
        win::InflateRect(&inside, hot ? -(width / 4) : -((width + 2) / 4), hot ? -2 : -1);
        controls::uxOffice11DrawGripDots(expected.DC(), inside, false);
        EXPECT_EQ(same(drawn, expected), "") << hot;
        // Makes sure that the caption was drawn, since two blank surfaces would also have matched.
        EXPECT_GT(drawn.Differences(testsupport::Surface(60, 9, kPartsGround)), 0) << hot;
    }
    menu->SetDetachCaptionSelected(false);
}

// Empty and inverted rectangles draw nothing in any of the classic, flat and Office 2003 looks, also where
// a look frames, rounds corners or widens what it draws.
TEST_F(StylePartsTest, EmptyAndInvertedRectanglesDrawNothingInEveryLook)
{
    bars::TuxBarStandardPainter standard;
    bars::TuxBarEnhancedPainter enhanced;
    bars::TuxBarFlatPainter flat;
    bars::TuxBarOffice11Painter office;
    const std::pair<const char*, bars::TuxBarPainter*> looks[] = {
        {"standard", &standard}, {"enhanced", &enhanced}, {"flat", &flat}, {"Office 2003", &office}};
    // One rectangle without width, one inverted across, one inverted down and one inverted both
    // ways. They lie well inside the surface, so anything drawn near them would be seen.
    const win::RECT empties[] = {{20, 20, 20, 40}, {30, 10, 25, 40}, {10, 30, 40, 27}, {30, 30, 26, 26}};
    for (const auto& [look, lookPainter] : looks) {
        // The calls below capture the painter, and clang 14 cannot capture a structured binding.
        bars::TuxBarPainter* const painter = lookPainter;
        TestBarControl* bar = MakeBarPaintedBy(painter);
        TestSubMenu* menu = MakeMenuPaintedBy(painter, {10, 40, 200, 160});
        bars::TuxBarItemControl* item = bar->ItemLinks()->At(0)->Control();
        ASSERT_NE(item, nullptr) << look;
        testsupport::Surface surface(60, 60, kPartsGround);
        const win::HDC dc = surface.DC();
        testsupport::SurfaceCanvas canvas(dc);
        // The parameters of a button with a drop-down part, so the same object fits the menu item,
        // arrow part and combo calls. The states are switched on to lead the painters into their
        // frames and highlights.
        bars::TuxBarButtonLikeControlDrawParams params(item);
        params.TargetCanvas = &canvas;
        params.ShowEnabled = true;
        params.ShowSelected = true;
        params.ShowDroppedDown = true;
        params.IsButtonControl = true;
        params.HasDropDown = true;
        const win::HBRUSH brush = bar->DefaultBarBrush();
        for (const win::RECT& empty : empties) {
            // The calls refer to the locals of this round by reference, so they may be run only
            // inside the loop that builds them. The names go into the failure message.
            const std::pair<const char*, std::function<void()>> calls[] = {
                {"FillDockedBarBackground",
                 [&] { painter->FillDockedBarBackground(bar, dc, empty, empty, brush, gui::clNone); }},
                {"FillBarBackground", [&] { painter->FillBarBackground(bar, dc, empty, empty, brush, gui::clNone); }},
                {"DrawBarSeparator across", [&] { painter->DrawBarSeparator(bar, dc, bars::slHorizontal, brush, empty); }},
                {"DrawBarSeparator along", [&] { painter->DrawBarSeparator(bar, dc, bars::slVertical, brush, empty); }},
                {"DrawDockedBarFrame", [&] { painter->DrawDockedBarFrame(bar, dc, empty); }},
                {"DrawMarkBackground", [&] { painter->DrawMarkBackground(bar, dc, empty, bars::esPressed); }},
                {"DrawMarkGlyphs", [&] { painter->DrawMarkGlyphs(bar, dc, empty); }},
                {"DrawFloatingCaptionButtonBack",
                 [&] { painter->DrawFloatingCaptionButtonBack(bar, dc, bars::esHot, empty); }},
                {"DrawFloatingCloseButton", [&] { painter->DrawFloatingCloseButton(bar, dc, empty, bars::esHot); }},
                {"DrawGlyphFrame",
                 [&] {
                     painter->DrawGlyphFrame(item, dc, false, true, true, true, true, false, bars::ipkToolbar, true,
                                             brush, empty);
                 }},
                {"DrawEditButtonFrame", [&] { painter->DrawEditButtonFrame(item, dc, true, true, true, empty); }},
                {"DrawSubMenuItemBackground", [&] { painter->DrawSubMenuItemBackground(params, empty); }},
                {"DrawButtonArrowPart", [&] { painter->DrawButtonArrowPart(params, empty, brush); }},
                {"DrawComboButton", [&] { painter->DrawComboButton(params, empty); }},
                {"DrawExpandChevrons", [&] { painter->DrawExpandChevrons(menu, dc, true, empty); }},
                {"DrawExpandButtonBackground", [&] { painter->DrawExpandButtonBackground(menu, dc, true, empty); }},
                {"FillSubMenuBackground",
                 [&] { painter->FillSubMenuBackground(menu, &canvas, empty, brush, gui::clNone); }},
                {"DrawSubMenuFrame", [&] { painter->DrawSubMenuFrame(menu, dc, empty); }},
                {"DrawSubMenuInnerFrame", [&] { painter->DrawSubMenuInnerFrame(menu, dc, brush, empty); }},
                {"DrawDetachCaption", [&] { painter->DrawDetachCaption(menu, dc, empty); }},
            };
            for (const auto& [name, call] : calls) {
                call();
                std::string where;
                // The whole surface has to be blank after each call. Some GDI routines put the
                // corners of an inverted rectangle in order and draw it, so a painter cannot rely
                // on the rectangle alone.
                EXPECT_EQ(surface.Differences(testsupport::Surface(60, 60, kPartsGround), &where), 0)
                    << look << ", " << name << " on " << empty.left << "," << empty.top << "," << empty.right << ","
                    << empty.bottom << ": " << where;
                // Wipes the surface, so that one call which did draw is reported once and not
                // again under the names after it.
                testsupport::Fill(dc, {0, 0, 60, 60}, kPartsGround);
            }
        }
        canvas.Release();
    }
}

// The caption a detachable menu is dragged by: the flat look's striped grip 33 pixels wide, the classic
// caption colours, each by whether the mouse is over it.
TEST_F(StylePartsTest, DetachCaptionsShowWhetherTheMouseIsOverThem)
{
    bars::TuxBarFlatPainter flat;
    // The plain base painter gives the classic caption on the same menu, so both looks are checked
    // for the same state of the mouse.
    bars::TuxBarPainter base;
    TestSubMenu* menu = MakeMenuPaintedBy(&flat, {10, 10, 130, 100});
    const win::RECT caption{0, 0, 60, 9};
    for (const bool hot : {false, true}) {
        menu->SetDetachCaptionSelected(hot);
        testsupport::Surface drawn(60, 9, kPartsGround);
        flat.DrawDetachCaption(menu, drawn.DC(), caption);
        // The grip: rows two apart from one pixel below the fill's top to one above its bottom.
        const win::RECT fill = hot ? win::RECT{1, 1, 59, 8} : caption;
        // Centres the 33 pixels of the grip: (60 - 33) / 2 = 13 at rest and 1 + (58 - 33) / 2 = 13
        // when hot, so the grip does not jump sideways as the mouse enters.
        const int left = fill.left + (fill.right - fill.left - 33) / 2;
        const win::COLORREF back = LogBrushColor(hot ? menu->SelectedButtonBrush() : manager->FlatToolbarBrush());
        const win::COLORREF stripe = SysRGB(hot ? win::COLOR_BTNTEXT : win::COLOR_BTNSHADOW);
        int wrong = 0;
        for (int y = fill.top; y < fill.bottom; ++y) {
            for (int x = fill.left; x < fill.right; ++x) {
                // At rest the stripes fall on rows 1, 3, 5 and 7, and when hot on rows 2, 4 and 6,
                // as the fill then starts a row lower and ends a row higher.
                const bool onGrip = x >= left && x < left + 33 && y > fill.top && y < fill.bottom - 1 &&
                                    (y - fill.top - 1) % 2 == 0;
                // Counts the wrong pixels and reports once per state, which keeps a misplaced grip
                // from filling the log.
                wrong += Pixel(drawn, x, y) != (onGrip ? stripe : back);
            }
        }
        EXPECT_EQ(wrong, 0) << hot;
        if (hot) {
            EXPECT_EQ(Pixel(drawn, 0, 0), SysRGB(win::COLOR_HIGHLIGHT));
            EXPECT_EQ(Pixel(drawn, 59, 8), SysRGB(win::COLOR_HIGHLIGHT));
        }

        testsupport::Surface classic(60, 9, kPartsGround);
        base.DrawDetachCaption(menu, classic.DC(), caption);
        // The classic caption is one plain colour over its whole area, so it is compared with a
        // surface made in that colour.
        EXPECT_EQ(classic.Differences(testsupport::Surface(60, 9,
                                                           SysRGB(hot ? win::COLOR_ACTIVECAPTION
                                                                      : win::COLOR_INACTIVECAPTION))),
                  0)
            << hot;
    }
    // Leaves the menu in its resting state once both captions have been drawn.
    menu->SetDetachCaptionSelected(false);
}

}  // namespace
}  // namespace barstest
