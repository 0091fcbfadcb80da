// The Office 2003 painter's own operations drawn as its look has them: floating toolbars on the bar's
// gradient, the quick popup framed and filled as the menu it is, the caption line, a bordered docked
// toolbar on one gradient through frame, grip and client, the mark reaching into its frame, separator
// captions, menu items showing the band through them, the drop-down list's frame, the combo arrow of an
// open combo and the date navigator's buttons in the visual style of the item's manager. Expected pixels
// come from the Office 2003 colours and the colour unit's gradient routines drawn in the test on the
// rectangle the look names.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/RecordingThemeLibrary.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/support/DrawingSurface.h"
#include "tests/support/ThemeEntryPoints.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarOffice11Entries.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarThemeParts.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/win/testing/TestDriver.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

constexpr win::COLORREF kOfficeGround = win::RGB(1, 2, 3);

win::COLORREF Entry(bars::Office11Entry entry) { return gui::ColorToRGB(bars::Office11(entry)); }

// The quick popup at a toolbar's mark, as far as the painter asks.
class QuickPopupBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool IsQuickPopup() override { return true; }
};

// A menu that fills its background through its painter, as a real one does.
class BandMenu : public TestSubMenu {
public:
    using TestSubMenu::TestSubMenu;
    void FillBackground(win::HDC dc, const win::RECT& rect, bool useClientOffset, gui::TColor backColor,
                        win::HBRUSH brush) override
    {
        TuxBarSubMenuControl::FillBackground(dc, rect, useClientOffset, backColor, brush);
    }
};

class Office11PainterTest : public BarControlTest {
protected:
    // A visual style is in use, for the date navigator's themed buttons.
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 300);
    }
    void TearDown() override
    {
        for (auto& bar : owned_) {
            bar->SetDockingStyle(bars::dsNone);
        }
        owned_.clear();
        BarControlTest::TearDown();
    }

    template <typename Bar>
    Bar* MakeFloatingBar(const win::RECT& bounds)
    {
        TestItemLinks* links = MakeLinks(manager, {{"Fan", 30, 20}});
        auto* bar = new Bar(manager, links, &office);
        owned_.push_back(std::unique_ptr<TestBarControl>(bar));
        bar->SetParent(form);
        bar->SetBoundsRect(bounds);
        bar->SetVisible(true);
        driver.Pump();
        return bar;
    }

    // A menu of the links drawn by the Office 2003 painter, shown on the form.
    template <typename Menu>
    std::unique_ptr<Menu> ShowMenu(TestItemLinks* links)
    {
        auto menu = std::make_unique<Menu>(manager, links, nullptr);
        menu->SetPainter(&office);
        menu->SetParent(form);
        menu->SetBoundsRect({10, 10, 200, 120});
        menu->SetVisible(true);
        driver.Pump();
        return menu;
    }

    // A bordered toolbar of one caption button docked at the top of the form in the Office 2003 style,
    // painted.
    bars::TuxBarControl* ShowDockedToolbar()
    {
        manager->SetStyle(bars::bmsOffice11);
        bars::TuxBar* toolbar = manager->Bars()->AddBar();
        toolbar->SetCaption("Marked");
        auto* item = new bars::TuxBarButton(form);
        item->SetCaption("Open");
        item->SetPaintStyle(bars::psCaption);
        toolbar->ItemLinks()->AddItemLink(item);
        toolbar->SetDockingStyle(bars::dsTop);
        toolbar->SetVisible(true);
        driver.Pump();
        return toolbar->GetBarControl();
    }

    RecordingThemeLibrary theme;
    bars::TuxBarOffice11Painter office;

private:
    std::vector<std::unique_ptr<TestBarControl>> owned_;
};

std::string Where(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

// A floating toolbar runs from the start to the end colour of the bar's gradient, top to bottom; the
// quick popup keeps its plain brush, as a menu does.
TEST_F(Office11PainterTest, FillBarBackgroundIsTheBarsGradientExceptOnTheQuickPopup)
{
    ASSERT_NE(Entry(bars::oeBarGradientStart), Entry(bars::oeBarGradientEnd));
    const win::HBRUSH menuBrush = bars::Office11Brush(bars::oeMenu);
    for (const bool quick : {false, true}) {
        TestBarControl* bar = quick ? MakeFloatingBar<QuickPopupBar>({0, 0, 120, 40})
                                    : MakeFloatingBar<TestBarControl>({0, 0, 120, 40});
        const win::RECT client = bar->ClientRect();
        testsupport::Surface drawn(client.right, client.bottom, kOfficeGround);
        office.FillBarBackground(bar, drawn.DC(), {0, 0, 60, client.bottom}, {0, 0, 60, client.bottom}, menuBrush,
                                 gui::clNone);
        testsupport::Surface expected(client.right, client.bottom, kOfficeGround);
        const win::RECT part{0, 0, 60, client.bottom};
        if (quick) {
            win::FillRect(expected.DC(), &part, menuBrush);
        } else {
            // Within the rectangle asked for: the client's gradient, nothing beyond it.
            testsupport::Surface whole(client.right, client.bottom, kOfficeGround);
            controls::uxFillRectGradient(whole.DC(), client, bars::Office11(bars::oeBarGradientStart),
                                         bars::Office11(bars::oeBarGradientEnd), false);
            win::BitBlt(expected.DC(), 0, 0, 60, client.bottom, whole.DC(), 0, 0, win::SRCCOPY);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << (quick ? "quick popup " : "toolbar ") << where;
    }
}

// The quick popup is framed in the menu's frame colour, then in its own brush down to its client; a
// floating toolbar keeps the Office frame. The frame is drawn three pixels round the client.
TEST_F(Office11PainterTest, DrawFloatingFrameFramesTheQuickPopupAsAMenu)
{
    for (const bool quick : {false, true}) {
        TestBarControl* bar = quick ? MakeFloatingBar<QuickPopupBar>({0, 0, 120, 40})
                                    : MakeFloatingBar<TestBarControl>({0, 0, 120, 40});
        win::RECT client{};
        bar->GetClientRectInWindow(client);
        ASSERT_EQ(client.left, 0);
        testsupport::Surface drawn(client.right + 6, client.bottom + 6, kOfficeGround);
        win::SetWindowOrgEx(drawn.DC(), -3, -3, nullptr);
        office.DrawFloatingFrame(bar, drawn.DC(), {-3, -3, client.right + 3, client.bottom + 3});
        win::SetWindowOrgEx(drawn.DC(), 0, 0, nullptr);
        const std::vector<win::COLORREF> expected =
            quick ? std::vector<win::COLORREF>{Entry(bars::oeMenuFrame), Entry(bars::oeMenu), Entry(bars::oeMenu),
                                               kOfficeGround}
                  : std::vector<win::COLORREF>{Entry(bars::oeFloatingFrame), Entry(bars::oeFloatingFrame),
                                               Entry(bars::oeFloatingInner), kOfficeGround};
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(win::GetPixel(drawn.DC(), x, 20), expected[std::size_t(x)]) << quick << " at " << x;
        }
    }
}

// The line under a floating caption is in the start colour of the bar's gradient, whatever brush the
// toolbar hands over.
TEST_F(Office11PainterTest, DrawFloatingCaptionDrawsItsLineInTheBarsStartColour)
{
    TestBarControl* bar = MakeFloatingBar<TestBarControl>({0, 0, 120, 60});
    const win::RECT caption{3, 3, 100, 17};
    testsupport::Surface drawn(120, 60, kOfficeGround);
    const win::HBRUSH green = win::CreateSolidBrush(win::RGB(0, 128, 0));
    office.DrawFloatingCaption(bar, drawn.DC(), green, {0, 0, 120, 60}, caption);
    win::DeleteObject(green);
    for (const int x : {caption.left, 50, caption.right - 1}) {
        EXPECT_EQ(win::GetPixel(drawn.DC(), x, caption.bottom), Entry(bars::oeBarGradientStart)) << x;
    }
}

// On a bordered docked toolbar the mark reaches into the frame: one pixel towards the toolbar's start
// side, two to its far end, one across on the other side.
TEST_F(Office11PainterTest, CalcBarMarkRectEnlargesTheMarkOfABorderedDockedToolbar)
{
    TestBarControl* bar = MakeFloatingBar<TestBarControl>({0, 0, 200, 26});
    bar->markSize = 12;
    bar->bar = manager->Bars()->AddBar();
    const struct {
        const char* name;
        bars::TuxBarDockingStyle side;
        bars::TuxBarBorderStyle border;
        win::RECT grown;  // left, top, right and bottom moved by
    } cases[] = {
        {"at the top", bars::dsTop, bars::bbsSingle, {0, -1, 2, 1}},
        {"at the bottom", bars::dsBottom, bars::bbsSingle, {0, -1, 2, 1}},
        {"at the left", bars::dsLeft, bars::bbsSingle, {-1, 0, 1, 2}},
        {"at the right", bars::dsRight, bars::bbsSingle, {-1, 0, 1, 2}},
        {"borderless", bars::dsTop, bars::bbsNone, {0, 0, 0, 0}},
        {"floating", bars::dsNone, bars::bbsSingle, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        bar->bar->SetBorderStyle(c.border);
        bar->SetDockingStyle(c.side);
        win::RECT base{};
        office.TuxBarFlatPainter::CalcBarMarkRect(bar, base);
        win::RECT mark{};
        office.CalcBarMarkRect(bar, mark);
        EXPECT_EQ(mark, (win::RECT{base.left + c.grown.left, base.top + c.grown.top, base.right + c.grown.right,
                                   base.bottom + c.grown.bottom}))
            << c.name;
    }
    bar->SetDockingStyle(bars::dsNone);
}

// A separator's caption stands on the light end colour of the bar's gradient; the separator keeps its
// own style brush.
TEST_F(Office11PainterTest, DrawSeparatorCaptionStandsOnTheBarsEndColour)
{
    TestItemLinks* links = MakeLinks(manager, {});
    auto* separator = new bars::TuxBarSeparator(form);
    separator->SetCaption("Drives");
    links->Add(separator, 0, 0)->controlClass = &bars::TuxBarSeparatorControl::StaticClass();
    auto menu = ShowMenu<TestSubMenu>(links);
    bars::TuxBarItemControl* control = links->Link(0)->Control();
    ASSERT_NE(dynamic_cast<bars::TuxBarSeparatorControl*>(control), nullptr);
    const win::HBRUSH own = control->StyleBrush();

    testsupport::Surface drawn(120, 30, kOfficeGround);
    testsupport::SurfaceCanvas canvas(drawn.DC());
    bars::TuxBarStaticLikeControlDrawParams params(control);
    params.TargetCanvas = &canvas;
    params.PaintKind = bars::ipkMenu;
    params.ShowEnabled = true;
    office.DrawSeparatorCaption(params, {0, 0, 120, 30});
    canvas.Release();
    for (const win::POINT p : {win::POINT{0, 0}, win::POINT{119, 29}, win::POINT{119, 0}}) {
        EXPECT_EQ(win::GetPixel(drawn.DC(), p.x, p.y), Entry(bars::oeBarGradientEnd)) << Where(p.x, p.y);
    }
    EXPECT_EQ(control->StyleBrush(), own);
    menu.reset();
}

// A non-recent item that is not selected shows the menu's darker band through its outline and glyph
// column; the selected one is filled directly.
TEST_F(Office11PainterTest, DrawSubMenuItemBackgroundLetsTheBandShowUnlessSelected)
{
    TestItemLinks* links = MakeLinks(manager, {{"Fan", 100, 20}});
    auto menu = ShowMenu<BandMenu>(links);
    TestItemControl* item = links->Control(0);
    ASSERT_NE(item, nullptr);
    item->nonRecent = true;
    const win::RECT rect{0, 20, 110, 40};

    testsupport::Surface band(120, 60, kOfficeGround);
    testsupport::SurfaceCanvas onBand(band.DC());
    menu->SetDrawsNonRecent(true);
    office.FillSubMenuBackground(menu.get(), &onBand, rect, menu->BackgroundBrush(), gui::clNone);
    menu->SetDrawsNonRecent(false);
    onBand.Release();
    ASSERT_NE(win::GetPixel(band.DC(), rect.left, 30), Entry(bars::oeMenu))
        << "the band differs from the menu's brush";

    for (const bool selected : {false, true}) {
        testsupport::Surface drawn(120, 60, kOfficeGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        bars::TuxBarButtonLikeControlDrawParams params(item);
        params.TargetCanvas = &canvas;
        params.PaintKind = bars::ipkMenu;
        params.ShowSelected = selected;
        params.ShowEnabled = true;
        office.DrawSubMenuItemBackground(params, rect);
        canvas.Release();
        const int column = rect.left + menu->IconAreaSize() / 2;
        if (selected) {
            EXPECT_EQ(win::GetPixel(drawn.DC(), rect.left, 30), Entry(bars::oeSelectionFrame))
                << "the selection frame";
        } else {
            EXPECT_EQ(win::GetPixel(drawn.DC(), rect.left, 30), win::GetPixel(band.DC(), rect.left, 30));
            EXPECT_EQ(win::GetPixel(drawn.DC(), column, rect.top), win::GetPixel(band.DC(), column, rect.top));
        }
    }
    menu.reset();
}

// A drop-down list is framed in the menu's frame colour round a frame in the menu's colour.
TEST_F(Office11PainterTest, DrawDropListFrameIsTheMenusFrameRoundTheMenusColour)
{
    testsupport::Surface drawn(40, 40, kOfficeGround);
    office.DrawDropListFrame(drawn.DC(), gui::TColor(win::RGB(0, 128, 0)), {5, 5, 35, 35});
    const struct {
        int x;
        int y;
        win::COLORREF expected;
    } pixels[] = {{5, 20, Entry(bars::oeMenuFrame)},
                  {34, 5, Entry(bars::oeMenuFrame)},
                  {6, 20, Entry(bars::oeMenu)},
                  {20, 33, Entry(bars::oeMenu)},
                  {7, 20, kOfficeGround}};
    for (const auto& p : pixels) {
        EXPECT_EQ(win::GetPixel(drawn.DC(), p.x, p.y), p.expected) << Where(p.x, p.y);
    }
}

// The quick popup asks for solid colours: a pressed item on it is the light end colour of the bar's
// gradient from top to bottom, where a toolbar's runs through the pressed gradient.
TEST_F(Office11PainterTest, DrawGlyphFrameGivesTheQuickPopupSolidColours)
{
    ASSERT_NE(Entry(bars::oeBarGradientEnd), Entry(bars::oeDownSelectedEnd));
    for (const bool quick : {false, true}) {
        TestBarControl* bar = quick ? MakeFloatingBar<QuickPopupBar>({0, 0, 120, 40})
                                    : MakeFloatingBar<TestBarControl>({0, 0, 120, 40});
        bars::TuxBarItemControl* item = bar->ItemLinks()->At(0)->Control();
        testsupport::Surface drawn(40, 40, kOfficeGround);
        const win::RECT rect{5, 5, 35, 35};
        office.DrawGlyphFrame(item, drawn.DC(), false, false, true, false, true, false, bars::ipkToolbar, true,
                              bar->DefaultBarBrush(), rect);
        EXPECT_EQ(win::GetPixel(drawn.DC(), 20, 6), Entry(quick ? bars::oeBarGradientEnd : bars::oeDownSelectedEnd))
            << quick;
        EXPECT_EQ(win::GetPixel(drawn.DC(), 20, 33),
                  Entry(quick ? bars::oeBarGradientEnd : bars::oeDownSelectedStart))
            << quick;
    }
}

// The date navigator's buttons are the visual style's buttons when the combo's manager has a style in
// use; a navigator of no combo has no manager to ask and draws them flat.
TEST_F(Office11PainterTest, DrawDateNavigatorButtonAsksTheItemsManagerForTheVisualStyle)
{
    ASSERT_TRUE(manager->ThemeAvailable());
    auto* combo = new bars::TuxBarCombo(form);
    ASSERT_EQ(combo->OwningBarManager(), manager);
    for (bars::TuxBarItem* item : {static_cast<bars::TuxBarItem*>(combo), static_cast<bars::TuxBarItem*>(nullptr)}) {
        RecordingThemeLibrary::Drawings().clear();
        testsupport::Surface drawn(60, 24, kOfficeGround);
        office.DrawDateNavigatorButton(item, drawn.DC(), false, "Today", {0, 0, 60, 24});
        bool themed = false;
        for (const ThemeDrawing& drawing : RecordingThemeLibrary::Drawings()) {
            themed = themed || (drawing.themeClass == u"ToolBar" && drawing.part == bars::TP_BUTTON);
        }
        EXPECT_EQ(themed, item != nullptr);
    }
}

// A docked toolbar's mark reaches into its frame: when the mouse comes over the mark, the part of it in
// the frame turns hot with the part in the client.
TEST_F(Office11PainterTest, AHotMarkRepaintsItsPartInTheFrame)
{
    bars::TuxBarControl* bar = ShowDockedToolbar();
    ASSERT_TRUE(bar->IsMarkVisible());
    const win::HWND hwnd = bar->Handle();
    const win::RECT client = bar->ClientRect();
    win::RECT mark{};
    bar->GetMarkRect(mark);
    ASSERT_GT(mark.right, client.right) << "the mark reaches into the frame";
    // The frame column right of the client, half way down the mark.
    const int x = client.right;
    const int y = (mark.top + mark.bottom) / 2;
    const gui::TColor hot = controls::uxOffice11SystemBlendColor(-15, 29, 86);
    ASSERT_NE(win::TestDriver::PixelAt(hwnd, x, y), gui::ColorToRGB(hot));
    driver.MouseMove(hwnd, (mark.left + client.right) / 2, y);
    driver.Pump();
    ASSERT_EQ(bar->GetMarkState(), 1) << "the mouse is over the mark";
    EXPECT_EQ(win::TestDriver::PixelAt(hwnd, x, y), gui::ColorToRGB(hot));
    EXPECT_EQ(win::TestDriver::PixelAt(hwnd, client.right - 2, y), gui::ColorToRGB(hot));
}

// A bordered docked toolbar stands on one gradient from the row under its outline to the row above its
// shadow: its frame, the band of its grip and its client (the item's place included) show the colour of
// their row. Rows at the client's top and bottom edges and the columns of the frame and of the grip's band
// beside the dots are compared with the gradient drawn over the window's rows.
TEST_F(Office11PainterTest, ABorderedDockedToolbarShowsOneGradientAcrossFrameGripAndClient)
{
    bars::TuxBarControl* bar = ShowDockedToolbar();
    ASSERT_EQ(&bar->GetPainter()->ClassType(), &bars::TuxBarOffice11Painter::StaticClass());
    ASSERT_TRUE(bar->IsMarkVisible());
    ASSERT_NE(Entry(bars::oeBarGradientStart), Entry(bars::oeBarGradientEnd));
    const int width = bar->Width();
    const int height = bar->Height();
    testsupport::Surface gradient(width, height, kOfficeGround);
    controls::uxFillRectTwoPhaseGradient(gradient.DC(), {0, 1, width, height - 1},
                                         bars::Office11(bars::oeBarGradientStart),
                                         bars::Office11(bars::oeBarGradientEnd), false);
    win::RECT client{};
    bar->GetClientRectInWindow(client);
    ASSERT_GT(client.left, 4) << "the grip's band lies between the frame and the client";
    win::RECT mark{};
    bar->GetMarkRect(mark);
    win::OffsetRect(&mark, client.left, client.top);
    // Window coordinates: a row from the frame's inner column to the mark, or a column down the gradient.
    const struct {
        const char* name;
        win::POINT from;
        win::POINT step;
        int count;
    } lines[] = {
        {"the row under the outline", {1, 1}, {1, 0}, int(mark.left) - 1},
        {"the client's first row", {1, client.top}, {1, 0}, int(mark.left) - 1},
        {"the client's last row", {1, client.bottom - 1}, {1, 0}, int(mark.left) - 1},
        {"the row above the shadow", {1, height - 2}, {1, 0}, int(mark.left) - 1},
        {"the outline's start between its corners", {0, 2}, {0, 1}, height - 4},
        {"the frame's inner column", {1, 1}, {0, 1}, height - 2},
        {"the grip band's last column", {client.left - 1, 1}, {0, 1}, height - 2},
        {"the client's first column", {client.left, client.top}, {0, 1}, int(client.bottom - client.top)},
    };
    for (const auto& line : lines) {
        int differences = 0;
        std::string first;
        for (int i = 0; i < line.count; ++i) {
            const int x = line.from.x + i * line.step.x;
            const int y = line.from.y + i * line.step.y;
            const win::DWORD shown = win::TestDriver::PixelAt(bar->Handle(), x - client.left, y - client.top);
            if (shown != win::GetPixel(gradient.DC(), x, y)) {
                if (differences++ == 0) {
                    first = Where(x, y);
                }
            }
        }
        EXPECT_EQ(differences, 0) << line.name << ", first at " << first;
    }
}

class Office11SchemeTest : public BarControlTest {
protected:
    Office11SchemeTest() : library(*theme.Library()) { library.GetCurrentThemeName = &testsupport::LunaBlueThemeName; }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library); }

    RecordingThemeLibrary theme;
    controls::TuxThemeLibrary library;
};

// In a colour scheme the hot and pressed mark take the gradients of a hot and a pressed button.
TEST_F(Office11SchemeTest, TheMarksHotAndPressedLooksComeFromTheScheme)
{
    ASSERT_TRUE(controls::uxIsLunaColorSchemeActive());
    MakeManagedForm(300, 100);
    bars::TuxBarOffice11Painter office;
    TestBarControl* bar = MakeBarPaintedBy(&office);
    const win::RECT mark{20, 0, 32, 26};
    const struct {
        bars::TuxBarElementState state;
        bars::Office11Entry start;
        bars::Office11Entry end;
    } cases[] = {{bars::esHot, bars::oeCaptionButtonHot, bars::oeCaptionButtonPressed},
                 {bars::esPressed, bars::oeDownSelectedEnd, bars::oeDownSelectedStart}};
    for (const auto& c : cases) {
        ASSERT_NE(Entry(c.start), Entry(c.end));
        testsupport::Surface drawn(40, 30, kOfficeGround);
        office.DrawMarkBackground(bar, drawn.DC(), mark, c.state);
        testsupport::Surface expected(40, 30, kOfficeGround);
        controls::uxFillRectTwoPhaseGradient(expected.DC(), mark, bars::Office11(c.start), bars::Office11(c.end),
                                             false);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << int(c.state) << " " << where;
    }
}

}  // namespace
}  // namespace barstest
