// A docked toolbar's items stand on the bar's own background in every style: the window is never erased,
// the bar's background pass leaves each item's place out, and a caption-only button or a glyph button
// draws little more than its text and glyph. What is left of each place, across the row and beside the
// text, shows the style's bar colour, not the surface's black.

#include "tests/bars/BarsFixture.h"

#include "bars/model/items/uxBarLargeButton.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/support/DrawingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

constexpr win::COLORREF kMark = win::RGB(255, 0, 255);

class ToolbarItemPlacesTest : public BarsTest {
protected:
    // A toolbar docked at the top of the form with a caption-only button, a glyph button with its
    // caption and a taller large button, so that the small buttons' places reach above and below them.
    bars::TuxBarControl* MakeToolbar(bars::TuxBarManagerStyle style)
    {
        MakeForm(500, 200);
        manager = new bars::TuxBarManager(form);
        manager->SetStyle(style);
        bars::TuxBar* toolbar = manager->Bars()->AddBar();
        toolbar->SetCaption("Places");
        auto* open = new bars::TuxBarButton(form);
        open->SetCaption("Open");
        open->SetPaintStyle(bars::psCaption);
        auto* save = new bars::TuxBarButton(form);
        save->SetCaption("Save");
        save->Glyph()->SetSize(16, 16);
        save->SetPaintStyle(bars::psCaptionGlyph);
        auto* large = new bars::TuxBarLargeButton(form);
        large->SetCaption("Estimate");
        large->SetHeight(48);
        for (bars::TuxBarItem* item : std::vector<bars::TuxBarItem*>{open, save, large}) {
            toolbar->ItemLinks()->AddItemLink(item);
        }
        toolbar->SetDockingStyle(bars::dsTop);
        toolbar->SetVisible(true);
        driver.Pump();
        // The client is marked with a colour no style uses and painted again: whatever the paint leaves
        // alone keeps the mark (on a real surface, whatever was there before).
        bars::TuxBarControl* control = toolbar->GetBarControl();
        const win::HDC dc = win::GetDC(control->Handle());
        const win::HBRUSH mark = win::CreateSolidBrush(kMark);
        const win::RECT client = control->ClientRect();
        win::FillRect(dc, &client, mark);
        win::DeleteObject(mark);
        win::ReleaseDC(control->Handle(), dc);
        win::InvalidateRect(control->Handle(), nullptr, false);
        driver.Pump();
        return control;
    }

    bars::TuxBarManager* manager = nullptr;
};

TEST_F(ToolbarItemPlacesTest, TheRestOfASmallButtonsPlaceIsTheBarsBackgroundInEachStyle)
{
    const struct {
        bars::TuxBarManagerStyle style;
        const char* name;
        const classes::TClassInfo& painter;
    } cases[] = {
        {bars::bmsStandard, "standard", bars::TuxBarStandardPainter::StaticClass()},
        {bars::bmsEnhanced, "enhanced", bars::TuxBarEnhancedPainter::StaticClass()},
        {bars::bmsFlat, "flat", bars::TuxBarFlatPainter::StaticClass()},
        {bars::bmsOffice11, "Office 2003", bars::TuxBarOffice11Painter::StaticClass()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bars::TuxBarControl* bar = MakeToolbar(c.style);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(&bar->GetPainter()->ClassType(), &c.painter);
        bars::TuxBarItemLinks* links = bar->ItemLinks();
        ASSERT_EQ(links->Count(), 3);
        const win::HWND hwnd = bar->Handle();
        // The bar's own background as its background routine paints it, on a surface of the client's size
        // (the Office 2003 bar is a gradient, so each point is compared with its own pixel).
        const win::RECT client = bar->ClientRect();
        testsupport::Surface background(client.right, client.bottom, win::RGB(1, 2, 3));
        bar->FillBackground(background.DC(), client, false, gui::clNone, bar->DefaultBarBrush());
        const auto barAt = [&](int x, int y) { return win::GetPixel(background.DC(), x, y); };
        for (int i = 0; i < 2; ++i) {
            bars::TuxBarItemControl* control = links->At(i)->Control();
            ASSERT_NE(control, nullptr);
            const win::RECT place = control->ViewInfo().Bounds;
            ASSERT_GT(place.bottom - place.top, control->GetHeight() + 4) << "the row is taller than button " << i;
            // The first row of its place above the button, the last one under it, and the last column of
            // its place (right of its caption).
            const std::vector<win::POINT> points{{(place.left + place.right) / 2, place.top},
                                                 {(place.left + place.right) / 2, place.bottom - 1},
                                                 {place.right - 1, (place.top + place.bottom) / 2}};
            for (const win::POINT& p : points) {
                EXPECT_EQ(win::TestDriver::PixelAt(hwnd, p.x, p.y), barAt(p.x, p.y))
                    << "button " << i << " at " << p.x << ", " << p.y;
            }
        }
        delete form;
        form = nullptr;
    }
}

}  // namespace
}  // namespace barstest
