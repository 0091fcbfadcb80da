// The lines between a toolbar's groups and of separator items run across the bar in every style: upright
// on a toolbar docked at the top, level on one docked at a side. What the window shows in a separator's
// strip is compared with the bar's own background there: what differs is the line, and its extent says
// which way it runs. The visual style draws its separator parts itself, so there the part asked for
// says it; the skin draws the element of the toolbar's direction over the bar.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/RecordingThemeLibrary.h"
#include "tests/support/DrawingSurface.h"
#include "tests/support/ThemeEntryPoints.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "bars/painters/uxBarThemeParts.h"
#include "bars/painters/uxBarXPPainter.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/skins/uxSkinInfo.h"

#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

constexpr win::COLORREF kLineGround = win::RGB(1, 2, 3);

enum class Look { Standard, Enhanced, Flat, Office11, XP, Skin };

const struct {
    Look look;
    const char* name;
} kLooks[] = {{Look::Standard, "standard"}, {Look::Enhanced, "enhanced"}, {Look::Flat, "flat"},
              {Look::Office11, "Office 2003"}, {Look::XP, "XP"}, {Look::Skin, "skin"}};

class SeparatorLinesTest : public BarControlTest {
protected:
    // The program's skins are loaded as the program loads them; a visual style is in use for the XP look.
    void BeforeStart() override {}
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }

    static controls::TclCustomLookAndFeelPainterClass Black()
    {
        controls::TclCustomLookAndFeelPainterClass painter = nullptr;
        EXPECT_TRUE(controls::clGetStylePainterRegistry()->PainterOfName("Black", painter));
        return painter;
    }

    void UseLook(Look look)
    {
        switch (look) {
        case Look::Standard: manager->SetStyle(bars::bmsStandard); break;
        case Look::Enhanced: manager->SetStyle(bars::bmsEnhanced); break;
        case Look::Flat: manager->SetStyle(bars::bmsFlat); break;
        case Look::Office11: manager->SetStyle(bars::bmsOffice11); break;
        case Look::XP: manager->SetStyle(bars::bmsXP); break;
        case Look::Skin:
            manager->LookAndFeel()->SetNativeStyle(false);
            manager->LookAndFeel()->SetSkinName("Black");
            manager->SetStyle(bars::bmsUseLookAndFeel);
            break;
        }
    }

    // A toolbar of the manager docked on a side of the form: a button and a second one that begins a
    // group, painted anew.
    bars::TuxBarControl* MakeToolbar(Look look, bars::TuxBarDockingStyle side)
    {
        MakeManagedForm(500, 400);
        UseLook(look);
        bars::TuxBar* toolbar = manager->Bars()->AddBar();
        toolbar->SetCaption("Lines");
        for (const char* caption : {"Open", "Save"}) {
            auto* item = new bars::TuxBarButton(form);
            item->SetCaption(caption);
            item->SetPaintStyle(bars::psCaption);
            toolbar->ItemLinks()->AddItemLink(item);
        }
        toolbar->ItemLinks()->At(1)->SetBeginGroup(true);
        toolbar->SetDockingStyle(side);
        toolbar->SetVisible(true);
        driver.Pump();
        return Repainted(toolbar->GetBarControl());
    }

    // On the managed form, a bar of two items with a separator item between them, drawn by the look's
    // painter.
    TestBarControl* MakeBarWithSeparatorItem(Look look, bars::TuxBarDockingStyle side)
    {
        switch (look) {
        case Look::Standard: painters.push_back(std::make_unique<bars::TuxBarStandardPainter>()); break;
        case Look::Enhanced: painters.push_back(std::make_unique<bars::TuxBarEnhancedPainter>()); break;
        case Look::Flat: painters.push_back(std::make_unique<bars::TuxBarFlatPainter>()); break;
        case Look::Office11: painters.push_back(std::make_unique<bars::TuxBarOffice11Painter>()); break;
        case Look::XP: painters.push_back(std::make_unique<bars::TuxBarXPPainter>()); break;
        case Look::Skin: painters.push_back(std::make_unique<bars::TuxBarSkinPainter>(Black())); break;
        }
        const bool upright = side == bars::dsTop;
        TestItemLinks* links = MakeLinks(manager, {{"Open", 30, 20}});
        links->Add(new bars::TuxBarSeparator(form), upright ? 6 : 20, upright ? 20 : 6)->controlClass =
            &bars::TuxBarSeparatorControl::StaticClass();
        links->Add(new bars::TuxBarItem(form), 30, 20);
        TestBarControl* bar = MakeBar(links, upright ? win::RECT{0, 0, 200, 24} : win::RECT{0, 0, 24, 200},
                                      painters.back().get());
        bar->vertical = !upright;
        bar->SetDockingStyle(side);
        bar->InvalidateAll();
        driver.Pump();
        Repainted(bar);
        return bar;
    }

    bars::TuxBarControl* Repainted(bars::TuxBarControl* bar)
    {
        RecordingThemeLibrary::Drawings().clear();
        win::InvalidateRect(bar->Handle(), nullptr, false);
        driver.Pump();
        return bar;
    }

    // The extent of what the window shows in the strip that the bar's own background there does not, where
    // that background paints at all.
    static win::SIZE LineIn(bars::TuxBarControl* bar, const win::RECT& strip)
    {
        const win::RECT client = bar->ClientRect();
        testsupport::Surface background(client.right, client.bottom, kLineGround);
        bar->FillBackground(background.DC(), client, false, gui::clNone, bar->DefaultBarBrush());
        win::RECT ink{strip.right, strip.bottom, strip.left, strip.top};
        for (int y = strip.top; y < strip.bottom; ++y) {
            for (int x = strip.left; x < strip.right; ++x) {
                const win::COLORREF ground = win::GetPixel(background.DC(), x, y);
                if (ground != kLineGround && win::TestDriver::PixelAt(bar->Handle(), x, y) != ground) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
            }
        }
        return {std::max(0, int(ink.right - ink.left)), std::max(0, int(ink.bottom - ink.top))};
    }

    // The strip shows a line across the bar: upright across a toolbar at the top, level across one at a
    // side.
    void ExpectLineAcross(Look look, bars::TuxBarControl* bar, const win::RECT& strip, bool upright)
    {
        if (look == Look::XP) {
            std::vector<int> parts;
            for (const ThemeDrawing& drawing : RecordingThemeLibrary::Drawings()) {
                if (drawing.themeClass == u"ToolBar" && drawing.rect == strip) {
                    parts.push_back(drawing.part);
                }
            }
            EXPECT_EQ(parts, std::vector<int>{upright ? bars::TP_SEPARATOR : bars::TP_SEPARATORVERT})
                << testing::PrintToString(strip);
            return;
        }
        if (look == Look::Skin) {
            controls::TuxSkinInfo* info = dynamic_cast<bars::TuxBarSkinPainter&>(*bar->GetPainter()).GetSkinInfo();
            ASSERT_NE(info, nullptr);
            const win::RECT client = bar->ClientRect();
            testsupport::Surface expected(client.right, client.bottom, kLineGround);
            bar->FillBackground(expected.DC(), client, false, gui::clNone, bar->DefaultBarBrush());
            (upright ? info->BarsBarSeparator : info->BarsBarSeparatorVertical)
                ->DrawElement(expected.DC(), strip, 0, controls::esNormal);
            int differences = 0;
            for (int y = strip.top; y < strip.bottom; ++y) {
                for (int x = strip.left; x < strip.right; ++x) {
                    differences += win::TestDriver::PixelAt(bar->Handle(), x, y) != win::GetPixel(expected.DC(), x, y);
                }
            }
            EXPECT_EQ(differences, 0) << testing::PrintToString(strip);
            return;
        }
        const win::SIZE line = LineIn(bar, strip);
        const int along = upright ? line.cy : line.cx;
        const int across = upright ? line.cx : line.cy;
        const int length = upright ? strip.bottom - strip.top : strip.right - strip.left;
        EXPECT_GE(along, length / 2) << testing::PrintToString(strip) << " shows " << line.cx << " x " << line.cy;
        EXPECT_GE(across, 1) << testing::PrintToString(strip);
        EXPECT_LE(across, 2) << testing::PrintToString(strip) << " shows " << line.cx << " x " << line.cy;
    }

    RecordingThemeLibrary theme;
    std::vector<std::unique_ptr<bars::TuxBarPainter>> painters;
};

TEST_F(SeparatorLinesTest, AToolbarsGroupLineRunsAcrossItInEachStyle)
{
    for (const auto& look : kLooks) {
        for (const bars::TuxBarDockingStyle side : {bars::dsTop, bars::dsLeft}) {
            const bool upright = side == bars::dsTop;
            SCOPED_TRACE(std::string(look.name) + (upright ? " at the top" : " at the side"));
            bars::TuxBarControl* bar = MakeToolbar(look.look, side);
            const bars::TCustomuxBarControlViewInfo& view = bar->ViewInfo();
            ASSERT_EQ(view.SeparatorCount(), 1);
            ExpectLineAcross(look.look, bar, view.SeparatorAt(0).Bounds, upright);
            DeleteForm();
        }
    }
}

TEST_F(SeparatorLinesTest, ASeparatorItemOnAToolbarRunsAcrossItInEachStyle)
{
    MakeManagedForm(500, 400);
    for (const auto& look : kLooks) {
        for (const bars::TuxBarDockingStyle side : {bars::dsTop, bars::dsLeft}) {
            const bool upright = side == bars::dsTop;
            SCOPED_TRACE(std::string(look.name) + (upright ? " at the top" : " at the side"));
            TestBarControl* bar = MakeBarWithSeparatorItem(look.look, side);
            bars::TuxBarItemControl* separator = bar->ItemLinks()->At(1)->Control();
            ASSERT_NE(dynamic_cast<bars::TuxBarSeparatorControl*>(separator), nullptr);
            ExpectLineAcross(look.look, bar, separator->ViewInfo().Bounds, upright);
            bar->SetVisible(false);
        }
    }
}

}  // namespace
}  // namespace barstest
