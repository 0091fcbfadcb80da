// The Office 2003 toolbar on its dock: the rounded frame whose corners blend into the dock's gradient, the
// shadow line, the main menu bar's dock-coloured ends, and the mark's gradient and embossed glyphs.
// Expected pixels come from the Office 2003 colours, the dock gradient's colour at the pixel, the dock as
// the painter fills it on a surface of its own, and triangles and lines drawn in the test.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/painters/uxBarOffice11Entries.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

constexpr win::COLORREF kFrameGround = win::RGB(1, 2, 3);
constexpr int kFrameWidth = 60;
constexpr int kFrameHeight = 26;
constexpr int kFrameBarLeft = 100;

win::COLORREF OfficeEntry(bars::Office11Entry entry) { return gui::ColorToRGB(bars::Office11(entry)); }

win::COLORREF HalfOver(win::COLORREF color, win::COLORREF under)
{
    return gui::ColorToRGB(controls::uxOffice11MixColors(gui::TColor(color), gui::TColor(under), 50));
}

// A main menu bar, as far as the painters ask.
class FrameMainMenuBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool IsMainMenu() override { return true; }
};

class Office11FrameTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 200);
        manager->SetStyle(bars::bmsOffice11);
        dock = bars::TuxDockControl::CreateForDockingStyle(form, bars::dsTop, manager);
        dock->SetParent(form);
        dock->HandleNeeded();
        // The toolbar stands in a row of the dock, which takes its height from it.
        bar = new TestBarControl(manager, MakeLinks(manager, {{"Fan", 20, 20}}), &office);
        bar->bar = manager->Bars()->AddBar();
        bar->bar->SetBorderStyle(bars::bbsSingle);
        bar->SetParent(dock);
        bar->ChangeDockingStyle(bars::dsTop, dock);
        bar->SetBounds(kFrameBarLeft, 0, kFrameWidth, kFrameHeight);
        dock->AppendRow()->AddCol(bar);
        driver.Pump();
        dock->AdjustSize();
        driver.Pump();
        const win::RECT client = dock->ClientRect();
        dockSurface = std::make_unique<testsupport::Surface>(std::max(int(client.right), 1), 4, kFrameGround);
        office.FillDockBackground(dock, dockSurface->DC(), {0, 0, client.right, 4}, {0, 0, client.right, 4}, client,
                                  nullptr, gui::clNone);
    }
    void TearDown() override
    {
        // The toolbar leaves its dock before it goes, as a real one does.
        dock->RemoveBarControl(bar, nullptr, false);
        delete bar;
        delete dock;
        BarControlTest::TearDown();
    }
    // What the dock shows under a pixel of a toolbar, as the dock paints itself.
    win::COLORREF DockShown(int x, bars::TCustomuxBarControl* control = nullptr) const
    {
        return win::GetPixel(dockSurface->DC(), (control ? control : bar)->BoundsRect().left + x, 0);
    }
    // The dock gradient's colour under a pixel of the toolbar.
    win::COLORREF DockGradient(int x) const
    {
        return gui::ColorToRGB(controls::uxGradientColorAt(dock->ClientRect(), bar->BoundsRect().left + x,
                                                            bars::Office11(bars::oeDockGradientStart),
                                                            bars::Office11(bars::oeDockGradientEnd), true));
    }
    static win::COLORREF At(const testsupport::Surface& surface, int x, int y) { return win::GetPixel(surface.DC(), x, y); }

    bars::TuxBarOffice11Painter office;
    bars::TuxDockControl* dock = nullptr;
    TestBarControl* bar = nullptr;
    std::unique_ptr<testsupport::Surface> dockSurface;
};

TEST_F(Office11FrameTest, ABorderedToolbarHasRoundedCornersThatBlendIntoTheDock)
{
    ASSERT_GT(dock->ClientRect().bottom, 0);
    ASSERT_NE(DockGradient(0), DockGradient(kFrameWidth - 1)) << "the dock's colour changes along the toolbar";
    testsupport::Surface surface(kFrameWidth, kFrameHeight, kFrameGround);
    office.DrawDockedBarFrame(bar, surface.DC(), {0, 0, kFrameWidth, kFrameHeight});
    win::SelectClipRgn(surface.DC(), nullptr);
    const win::COLORREF corner = OfficeEntry(bars::oeBarCorner);
    const win::COLORREF shadow = OfficeEntry(bars::oeBarShadow);
    struct Expected {
        int x;
        int y;
        win::COLORREF color;
    };
    const int right = kFrameWidth - 1;
    const int bottom = kFrameHeight - 1;
    const Expected pixels[] = {
        // The dock along the top and at the outermost corners.
        {0, 0, DockShown(0)},
        {30, 0, DockShown(30)},
        {right, 0, DockShown(right)},
        {0, bottom, DockShown(0)},
        {right, bottom, DockShown(right)},
        // The rounded corners: half the corner colour, half the dock's gradient there.
        {0, 1, HalfOver(corner, DockGradient(0))},
        {0, bottom - 1, HalfOver(corner, DockGradient(0))},
        {right, 1, HalfOver(corner, DockGradient(right))},
        {right, bottom - 1, HalfOver(corner, DockGradient(right))},
        // The shadow line along the bottom, blending into the dock next to the corners.
        {1, bottom, HalfOver(shadow, DockGradient(1))},
        {2, bottom, shadow},
        {30, bottom, shadow},
        {right - 2, bottom, shadow},
        {right - 1, bottom, HalfOver(shadow, DockGradient(right - 1))},
    };
    for (const Expected& e : pixels) {
        EXPECT_EQ(At(surface, e.x, e.y), e.color) << e.x << ", " << e.y;
    }
    // The frame leaves the client to the client, whose items a repaint of the frame alone must not cover:
    // this toolbar has no window, so its client is all of it, ends included. (The ends of a real toolbar
    // are its frame's, on its gradient.)
    for (int y = 2; y < kFrameHeight - 2; ++y) {
        EXPECT_EQ(At(surface, 0, y), kFrameGround) << y;
        EXPECT_EQ(At(surface, right, y), kFrameGround) << y;
    }
}

TEST_F(Office11FrameTest, TheMainMenuBarHasDockColouredEndsAndABorderlessToolbarNoFrame)
{
    ASSERT_GT(dock->ClientRect().bottom, 0);
    auto* menuBar = new FrameMainMenuBar(manager, MakeLinks(manager, {{"File", 20, 20}}), &office);
    menuBar->SetParent(form);
    menuBar->SetBoundsRect({kFrameBarLeft, 0, kFrameBarLeft + kFrameWidth, kFrameHeight});
    menuBar->SetDockingStyle(bars::dsTop);
    menuBar->SetDockControl(dock);
    testsupport::Surface surface(kFrameWidth, kFrameHeight, kFrameGround);
    office.DrawDockedBarFrame(menuBar, surface.DC(), {0, 0, kFrameWidth, kFrameHeight});
    win::SelectClipRgn(surface.DC(), nullptr);
    for (const int x : {0, 30, kFrameWidth - 1}) {
        for (const int y : {0, 1, kFrameHeight - 2, kFrameHeight - 1}) {
            EXPECT_EQ(At(surface, x, y), DockShown(x, menuBar)) << x << ", " << y;
        }
        EXPECT_EQ(At(surface, x, 2), kFrameGround) << "inside the ends the bar draws its items";
        EXPECT_EQ(At(surface, x, kFrameHeight - 3), kFrameGround);
    }
    menuBar->SetDockControl(nullptr);
    delete menuBar;

    bar->bar->SetBorderStyle(bars::bbsNone);
    testsupport::Surface borderless(kFrameWidth, kFrameHeight, kFrameGround);
    office.DrawDockedBarFrame(bar, borderless.DC(), {0, 0, kFrameWidth, kFrameHeight});
    win::SelectClipRgn(borderless.DC(), nullptr);
    EXPECT_EQ(borderless.Differences(testsupport::Surface(kFrameWidth, kFrameHeight, kFrameGround)), 0);
}

TEST_F(Office11FrameTest, TheMarkStandsOnItsStatesGradientAndItsOuterCornersBlendIntoTheDock)
{
    const win::RECT mark{kFrameWidth - 12, 0, kFrameWidth, kFrameHeight};
    const struct {
        const char* name;
        bars::TuxBarElementState state;
        gui::TColor start;
        gui::TColor end;
        gui::TColor corner;
    } cases[] = {
        {"normal", bars::esNormal, bars::Office11(bars::oeMarkGradientStart), bars::Office11(bars::oeMarkGradientEnd),
         bars::Office11(bars::oeMarkCorner)},
        {"hot", bars::esHot, controls::uxOffice11SystemBlendColor(-15, 29, 86),
         controls::uxOffice11SystemBlendColor(-15, 29, 86), controls::uxOffice11SystemBlendColor(-15, 29, 86)},
        {"pressed", bars::esPressed, controls::uxOffice11SystemBlendColor(42, 11, 47),
         controls::uxOffice11SystemBlendColor(42, 11, 47), controls::uxOffice11SystemBlendColor(42, 11, 47)},
    };
    ASSERT_NE(OfficeEntry(bars::oeMarkGradientStart), OfficeEntry(bars::oeMarkGradientEnd));
    for (const auto& c : cases) {
        testsupport::Surface surface(kFrameWidth, kFrameHeight, kFrameGround);
        office.DrawMarkBackground(bar, surface.DC(), mark, c.state);
        win::SelectClipRgn(surface.DC(), nullptr);
        testsupport::Surface expected(kFrameWidth, kFrameHeight, kFrameGround);
        controls::uxFillRectTwoPhaseGradient(expected.DC(), mark, c.start, c.end, false);
        const win::COLORREF corner = gui::ColorToRGB(c.corner);
        int inner = 0;
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = mark.left; x < mark.right - 1; ++x) {
                inner += At(surface, x, y) != At(expected, x, y);
            }
        }
        EXPECT_EQ(inner, 0) << c.name;
        EXPECT_EQ(At(surface, kFrameWidth - 1, 0), HalfOver(corner, DockGradient(kFrameWidth - 1))) << c.name;
        EXPECT_EQ(At(surface, kFrameWidth - 1, kFrameHeight - 1), HalfOver(corner, DockGradient(kFrameWidth - 1))) << c.name;
        EXPECT_EQ(At(surface, kFrameWidth - 1, 10), At(expected, kFrameWidth - 1, 10)) << c.name;
        // Two pixels of the toolbar's own background before the mark, the lower outer one blended.
        testsupport::Surface body(kFrameWidth, kFrameHeight, kFrameGround);
        office.FillDockedBarBackground(bar, body.DC(), {0, 0, kFrameWidth, kFrameHeight}, {0, 0, kFrameWidth, kFrameHeight}, nullptr,
                                       gui::clNone);
        EXPECT_EQ(At(surface, mark.left - 1, 10), At(body, mark.left - 1, 10)) << c.name;
        EXPECT_EQ(At(surface, mark.left - 2, 10), At(body, mark.left - 2, 10)) << c.name;
        EXPECT_EQ(At(surface, mark.left - 2, kFrameHeight - 1), HalfOver(corner, At(body, mark.left - 2, kFrameHeight - 1)))
            << c.name;
        EXPECT_EQ(At(surface, mark.left - 3, 10), kFrameGround) << c.name;
    }
}

// The light copy of a glyph one pixel right and down, the dark one over it.
void EmbossedGlyph(const testsupport::Surface& surface, const std::function<void(win::HDC, int)>& shape)
{
    for (const bool light : {true, false}) {
        const win::COLORREF color = OfficeEntry(light ? bars::oeMarkGlyphLight : bars::oeMarkGlyphDark);
        const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
        const win::HBRUSH brush = win::CreateSolidBrush(color);
        const win::HGDIOBJ oldPen = win::SelectObject(surface.DC(), pen);
        const win::HGDIOBJ oldBrush = win::SelectObject(surface.DC(), brush);
        shape(surface.DC(), light ? 1 : 0);
        win::SelectObject(surface.DC(), oldBrush);
        win::SelectObject(surface.DC(), oldPen);
        win::DeleteObject(brush);
        win::DeleteObject(pen);
    }
}

TEST_F(Office11FrameTest, MarkGlyphsAreEmbossedAndSitFurtherInWithoutTheRoundedFrame)
{
    const win::RECT mark{kFrameWidth - 12, 0, kFrameWidth, kFrameHeight};
    for (const bool bordered : {true, false}) {
        bar->bar->SetBorderStyle(bordered ? bars::bbsSingle : bars::bbsNone);
        bar->SetItemsHidden(true);
        testsupport::Surface surface(kFrameWidth, kFrameHeight, kFrameGround);
        office.DrawMarkGlyphs(bar, surface.DC(), mark);
        const int m = bordered ? 0 : 2;
        const int n = bordered ? 0 : 1;
        const int x = mark.right - m - 6;
        const int y = mark.bottom - n - 8;
        const int cx = mark.right - m - 7;
        const int cy = mark.top - n + 3;
        testsupport::Surface expected(kFrameWidth, kFrameHeight, kFrameGround);
        EmbossedGlyph(expected, [&](win::HDC dc, int s) {
            win::MoveToEx(dc, x + s, y + s, nullptr);
            win::LineTo(dc, x + s + 5, y + s);
            // The triangle 5 wide and 3 high: rows of 5, 3 and 1 pixels.
            for (int row = 0; row < 3; ++row) {
                win::MoveToEx(dc, x + s + row, y + s + 3 + row, nullptr);
                win::LineTo(dc, x + s + 5 - row, y + s + 3 + row);
            }
            for (const int left : {cx, cx + 4}) {
                const win::POINT chevron[] = {{left + s, cy + s}, {left + s + 1, cy + s + 1}, {left + s, cy + s + 2}};
                win::Polygon(dc, chevron, 3);
            }
        });
        std::string where;
        EXPECT_EQ(surface.Differences(expected, &where), 0) << bordered << " at " << where;
    }
}

}  // namespace
}  // namespace barstest
