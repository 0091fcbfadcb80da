// The main window's bars in the skin "Black" on a real screen: with the "&File" menu opened by a click
// from xdotool, what the X server shows of the window and of the menu is, pixel for pixel, what their
// surfaces hold. The menu's shadow lies on the window beside the menu and is left out.

#include "tests/bars/support/MainBarsOnScreen.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/painters/uxBarSkinPainter.h"

#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

class MainBarsSkinOnScreenTest : public MainBarsOnScreenTest {
protected:
    // The program's skins are loaded, as the program loads them.
    void BeforeStart() override {}
};

TEST_F(MainBarsSkinOnScreenTest, TheScreenShowsTheWindowAndItsOpenFileMenuAsTheirSurfacesHoldThem)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    ASSERT_NE(dynamic_cast<bars::TuxBarSkinPainter*>(mainMenu->GetPainter()), nullptr) << "the bars are skinned";

    ClickAt(mainMenu->Handle(), Middle(mainMenu->ItemLinks()->At(0)->ItemRect()));
    ASSERT_TRUE(PumpUntil([&] { return OpenFileMenu() != nullptr; })) << "the menu never opened";
    bars::TuxBarSubMenuControl* menu = OpenFileMenu();
    const win::RECT bounds = ScreenRect(menu->Handle());
    ASSERT_TRUE(PumpUntil([&] { return RootHasChildAt(bounds); })) << "the menu never reached the screen";

    win::RECT client = window->ClientRect();
    const win::POINT origin = window->ClientToScreen({0, 0});
    win::OffsetRect(&client, origin.x, origin.y);
    // The shadow's strips lie beside the menu's right and bottom edges and beside the title it drops from,
    // which stands on the main menu bar's own background.
    win::RECT title = mainMenu->ItemLinks()->At(0)->ItemRect();
    const win::POINT titleCorner = mainMenu->ClientToScreen({0, 0});
    win::OffsetRect(&title, titleCorner.x, titleCorner.y);
    win::RECT shaded{};
    win::UnionRect(&shaded, &bounds, &title);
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
