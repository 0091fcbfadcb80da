// Bars in the standard, enhanced, flat and Office 2003 styles on a real screen: the main window's bars in
// four windows with a manager each, and one window with a toolbar in each style. What the X server shows
// of each window is, pixel for pixel, what its surface holds.

#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/OnScreenBars.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"

#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The stored window with another bar style, size and place.
std::string StyledText(const std::string& style, int left, int top)
{
    std::string text = MainBarsText();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    };
    replace("Style = bmsUseLookAndFeel", "Style = " + style);
    replace("  Left = 0\n  Top = 0\n", "  Left = " + std::to_string(left) + "\n  Top = " + std::to_string(top) + "\n");
    replace("ClientHeight = 700", "ClientHeight = 180");
    replace("ClientWidth = 1000", "ClientWidth = 600");
    return text;
}

class BarStylesOnScreenTest : public OnScreenBarTest {
protected:
    void TearDown() override
    {
        windows.clear();
        reader.reset();
        OnScreenBarTest::TearDown();
    }

    // Waits for the X server to show the window's client area as its surface holds it; what still
    // differs when the wait runs out, or nothing.
    std::string ClientDiffersOnScreen(gui::TForm* window)
    {
        win::RECT client = window->ClientRect();
        const win::POINT origin = window->ClientToScreen({0, 0});
        win::OffsetRect(&client, origin.x, origin.y);
        std::string differs;
        PumpUntil([&] {
            differs = ScreenDiffers(window->Handle(), client, {});
            return differs.empty();
        });
        return differs;
    }

    std::unique_ptr<MainBarsReader> reader;
    std::vector<std::unique_ptr<TMainBarsForm>> windows;
};

TEST_F(BarStylesOnScreenTest, FourStyledWindowsShowOnTheScreenAsTheirSurfacesHoldThem)
{
    struct Style {
        const char* name;
        const classes::TClassInfo& painter;
        int left;
        int top;
    };
    const Style styles[] = {
        {"bmsStandard", bars::TuxBarStandardPainter::StaticClass(), 0, 0},
        {"bmsEnhanced", bars::TuxBarEnhancedPainter::StaticClass(), 640, 0},
        {"bmsFlat", bars::TuxBarFlatPainter::StaticClass(), 0, 300},
        {"bmsOffice11", bars::TuxBarOffice11Painter::StaticClass(), 640, 300},
    };
    reader = std::make_unique<MainBarsReader>();
    for (const Style& style : styles) {
        windows.push_back(reader->Read(StyledText(style.name, style.left, style.top)));
        windows.back()->Show();
        bars::TuxBarManager* manager = bars::uxBarManagerOwnedBy(windows.back().get());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(&manager->Bars()->GetBarAt(1)->GetBarControl()->GetPainter()->ClassType(), &style.painter)
            << style.name;
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(ClientDiffersOnScreen(windows[i].get()), "") << styles[i].name;
    }
}

// One window with a toolbar in each style. A control holds one manager, so each toolbar stands in the
// top dock of a panel of its own, whose manager has the style.
TEST_F(BarStylesOnScreenTest, OneWindowWithAToolbarInEachStyleShowsAsItsSurfaceHoldsIt)
{
    struct Style {
        bars::TuxBarManagerStyle style;
        const char* caption;
        const classes::TClassInfo& painter;
    };
    const Style styles[] = {
        {bars::bmsStandard, "Standard", bars::TuxBarStandardPainter::StaticClass()},
        {bars::bmsEnhanced, "Enhanced", bars::TuxBarEnhancedPainter::StaticClass()},
        {bars::bmsFlat, "Flat", bars::TuxBarFlatPainter::StaticClass()},
        {bars::bmsOffice11, "Office 2003", bars::TuxBarOffice11Painter::StaticClass()},
    };
    constexpr int panelHeight = 40;
    form_ = new gui::TForm(nullptr);
    form_->SetCaption("Bar styles");
    form_->SetBounds(40, 40, 420, 4 * panelHeight + 60);
    std::vector<bars::TuxBar*> toolbars;
    for (std::size_t i = 0; i < std::size(styles); ++i) {
        auto* panel = new gui::TPanel(form_);
        panel->SetParent(form_);
        panel->SetBounds(0, int(i) * panelHeight, 400, panelHeight);
        auto* manager = new bars::TuxBarManager(panel);
        manager->SetStyle(styles[i].style);
        bars::TuxBar* toolbar = manager->Bars()->AddBar();
        toolbar->SetCaption(styles[i].caption);
        for (const char* caption : {"Open", "Save", "Print"}) {
            auto* button = new bars::TuxBarButton(panel);
            button->SetCaption(caption);
            button->SetPaintStyle(bars::psCaption);
            toolbar->ItemLinks()->AddItemLink(button);
        }
        toolbar->SetDockingStyle(bars::dsTop);
        toolbar->SetVisible(true);
        toolbars.push_back(toolbar);
    }
    ASSERT_TRUE(ShowOnScreen(form_));
    for (std::size_t i = 0; i < toolbars.size(); ++i) {
        bars::TuxBarControl* control = toolbars[i]->GetBarControl();
        ASSERT_NE(control, nullptr) << styles[i].caption;
        EXPECT_EQ(&control->GetPainter()->ClassType(), &styles[i].painter) << styles[i].caption;
        EXPECT_TRUE(control->HandleAllocated() && win::IsWindowVisible(control->Handle())) << styles[i].caption;
        EXPECT_GT(control->Width(), 60) << styles[i].caption;
        EXPECT_GT(control->Height(), 10) << styles[i].caption;
    }
    EXPECT_EQ(ClientDiffersOnScreen(form_), "");
}

}  // namespace
}  // namespace barstest
