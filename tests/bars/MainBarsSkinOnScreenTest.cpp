// The main window's bars in the skin "Black" on a real screen: with the "&File" menu opened by a click
// from xdotool, what the X server shows of the window and of the menu is, pixel for pixel, what their
// surfaces hold. The menu's shadow lies on the window beside the menu and is left out.

#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/OnScreenBars.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarItemLinks.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarSubItems.h"
#include "bars/uxBarSubMenuControl.h"
#include "bars/uxBars.h"
#include "bars/uxSkinsuxBarPainter.h"

#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class MainBarsSkinOnScreenTest : public OnScreenBarTest {
protected:
    // The program's skins are loaded, as the program loads them.
    void BeforeStart() override {}
    void TearDown() override
    {
        window.reset();
        reader.reset();
        OnScreenBarTest::TearDown();
    }

    std::unique_ptr<MainBarsReader> reader;
    std::unique_ptr<TMainBarsForm> window;
};

TEST_F(MainBarsSkinOnScreenTest, TheScreenShowsTheWindowAndItsOpenFileMenuAsTheirSurfacesHoldThem)
{
    if (!testsupport::FindProgram("xwininfo")) {
        GTEST_SKIP() << "xwininfo is not installed";
    }
    reader = std::make_unique<MainBarsReader>();
    window = reader->Read();
    ASSERT_TRUE(ShowOnScreen(window.get())) << "the main window never reached the screen";
    bars::TuxBarManager* manager = bars::uxBarManagerOwnedBy(window.get());
    ASSERT_NE(manager, nullptr);
    bars::TCustomuxBarControl* mainMenu = manager->Bars()->GetBarAt(0)->GetBarControl();
    ASSERT_NE(dynamic_cast<bars::TuxBarSkinPainter*>(mainMenu->GetPainter()), nullptr) << "the bars are skinned";
    auto* file = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
    ASSERT_NE(file, nullptr);

    ClickAt(mainMenu->Handle(), Middle(mainMenu->ItemLinks()->At(0)->ItemRect()));
    bars::TuxBarSubMenuControl* menu = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
        return menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle());
    })) << "the menu never opened";
    const win::RECT bounds = ScreenRect(menu->Handle());
    ASSERT_TRUE(PumpUntil([&] { return RootHasChildAt(bounds); })) << "the menu never reached the screen";

    win::RECT client = window->ClientRect();
    const win::POINT origin = window->ClientToScreen({0, 0});
    win::OffsetRect(&client, origin.x, origin.y);
    // The shadow's strips lie beside the menu's right and bottom edges.
    win::RECT shaded = bounds;
    win::InflateRect(&shaded, 8, 8);
    std::string windowDiffers;
    std::string menuDiffers;
    EXPECT_TRUE(PumpUntil([&] {
        windowDiffers = ScreenDiffers(window->Handle(), client, shaded);
        menuDiffers = ScreenDiffers(menu->Handle(), bounds, {});
        return windowDiffers.empty() && menuDiffers.empty();
    })) << "window: " << windowDiffers << "; menu: " << menuDiffers;
}

}  // namespace
}  // namespace barstest
