// The shortcut column of a menu: a menu whose links hide shortcuts measures and draws an item with a shortcut
// exactly as one without.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win/Paint.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

class MenuShortCutTest : public SubMenuTest {
protected:
    struct Look {
        int width = 0;
        std::vector<win::COLORREF> pixels;
    };

    // The menu of "New" (with the shortcut given) and "Open", as wide as it measures and as it is drawn.
    Look MenuWith(gui::TShortCut shortCut, bool showShortCuts)
    {
        subItem->ItemLinks()->Clear();
        buttons.clear();
        AddButtons({"New", "Open"});
        buttons[0]->SetShortCut(shortCut);
        subItem->ItemLinks()->ItemOptions()->SetShowShortCuts(showShortCuts);
        bars::TuxBarSubMenuControl* menu = ShowMenu();
        Look look;
        look.width = subItem->ItemLinks()->At(0)->Control()->GetWidth();
        win::RECT client{};
        win::GetClientRect(menu->Handle(), &client);
        win::InvalidateRect(menu->Handle(), nullptr, true);
        win::UpdateWindow(menu->Handle());
        const win::HDC dc = win::GetDC(menu->Handle());
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                look.pixels.push_back(win::GetPixel(dc, x, y));
            }
        }
        win::ReleaseDC(menu->Handle(), dc);
        delete menu;
        return look;
    }
};

TEST_F(MenuShortCutTest, HiddenShortCutsNeitherWidenNorShowInTheMenu)
{
    const gui::TShortCut ctrlN = gui::scCtrl | 'N';
    const Look plain = MenuWith(0, true);
    const Look shown = MenuWith(ctrlN, true);
    const Look hidden = MenuWith(ctrlN, false);
    EXPECT_GT(shown.width, plain.width);
    EXPECT_EQ(hidden.width, plain.width);
    EXPECT_NE(shown.pixels, plain.pixels);
    EXPECT_TRUE(hidden.pixels == plain.pixels) << "the hidden shortcut is not drawn";
}

}  // namespace
}  // namespace barstest
