// The unit routines the menus, the customising windows and the design selection lean on, on the main
// window's bars: the chain of open menus, the selectable objects, the manager's font and the root of the
// keyboard tree.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarHooks.h"
#include "bars/model/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarSubItems.h"

#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

class UnitRoutinesTest : public MainBarsFixture {
protected:
    void TearDown() override
    {
        bars::uxBarRootAccessibleObjectProc = nullptr;
        bars::uxBarCloseActiveBarControls();
        MainBarsFixture::TearDown();
    }

    // Opens the title's menu with a click on its link and answers the menu's control.
    bars::TuxBarSubMenuControl* OpenMenu(const char* name)
    {
        const win::RECT rect = TitleLink(name)->ItemRect();
        driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
        driver.Pump();
        return dynamic_cast<bars::TuxBarSubMenuControl*>(Title(name)->ItemLinks()->BarControl());
    }
    static bool Showing(bars::TCustomuxBarControl* control)
    {
        return control && control->HandleAllocated() && win::IsWindowVisible(control->Handle());
    }
};

TEST_F(UnitRoutinesTest, AnOpenMenuChainLeadsToItsMainMenuAndClosesAsAWhole)
{
    EXPECT_EQ(bars::uxBarTopParentToolbar(mainMenu), mainMenu) << "a toolbar is its own top";
    bars::uxBarCloseActiveBarControls();  // nothing is active: nothing happens

    bars::TuxBarSubMenuControl* menu = OpenMenu("uxBarSubItem1");
    ASSERT_TRUE(Showing(menu));
    EXPECT_EQ(bars::uxBarTopParentToolbar(menu), mainMenu);
    EXPECT_FALSE(bars::uxBarAnyPopupMenuOpen()) << "a main menu's drop-down is no popup menu";

    bars::uxBarCloseActiveBarControls();
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
    EXPECT_FALSE(Showing(dynamic_cast<bars::TCustomuxBarControl*>(Title("uxBarSubItem1")->ItemLinks()->BarControl())));
}

TEST_F(UnitRoutinesTest, APopupMenuIsOpenWhileItsDropDownShows)
{
    auto* popup = new bars::TuxBarPopupMenu(window.get());
    popup->SetBarManager(manager);
    popup->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("NewProject")));
    EXPECT_FALSE(bars::uxBarAnyPopupMenuOpen());

    popup->PopupEx(150, 120, 0, 20, false, nullptr, false, nullptr);
    driver.Pump();
    ASSERT_TRUE(popup->PopupVisible());
    EXPECT_TRUE(bars::uxBarAnyPopupMenuOpen());
    auto* menu = dynamic_cast<bars::TCustomuxBarControl*>(popup->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(bars::uxBarTopParentBar(menu), menu);
    EXPECT_EQ(bars::uxBarTopParentToolbar(menu), nullptr) << "a chain topped by a sub-menu has no toolbar";

    bars::uxBarCloseActiveBarControls();
    driver.Pump();
    EXPECT_FALSE(popup->PopupVisible());
    EXPECT_FALSE(bars::uxBarAnyPopupMenuOpen());
}

TEST_F(UnitRoutinesTest, BarsAndLinksAreSelectableAndOnlyTheyStayInACleanedList)
{
    auto* popup = new bars::TuxBarPopupMenu(window.get());
    bars::TuxBar* bar = manager->Bars()->GetBarAt(0);
    bars::TuxBarSubItem* title = Title("uxBarSubItem1");
    bars::TuxBarItemLink* link = TitleLink("uxBarSubItem1");
    const struct {
        const char* what;
        classes::TPersistent* object;
        bool selectable;
    } cases[] = {
        {"a bar", bar, true},
        {"an item link", link, true},
        {"a sub-item", title, false},
        {"a popup menu", popup, false},
        {"a button", window->FindComponent("NewProject"), false},
        {"the manager", manager, false},
        {"the window", window.get(), false},
        {"nothing", nullptr, false},
    };
    std::vector<classes::TPersistent*> list;
    std::vector<classes::TPersistent*> selectable;
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarIsSelectableItem(c.object), c.selectable) << c.what;
        EXPECT_EQ(bars::uxBarSelectableItemOf(c.object) != nullptr, c.selectable) << c.what;
        list.push_back(c.object);
        if (c.selectable) {
            selectable.push_back(c.object);
        }
    }
    bars::uxBarCleanSelectableItems(list);
    EXPECT_EQ(list, selectable) << "the selectable ones stay, in their order";
}

TEST_F(UnitRoutinesTest, TheManagersFontGivesItsNameAndCharsetButNotItsSize)
{
    manager->Font()->SetName("Courier New");
    manager->Font()->SetCharset(161);
    manager->Font()->SetSize(20);
    gui::TFont font;
    font.SetName("Arial");
    font.SetSize(9);
    font.SetStyle(gui::TFontStyles(1 << gui::fsBold));

    bars::uxBarAssignManagerFont(&font, nullptr);
    EXPECT_EQ(font.Name(), "Arial") << "without a manager the font stays";

    bars::uxBarAssignManagerFont(&font, manager);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Charset(), 161);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Style(), gui::TFontStyles(1 << gui::fsBold));
}

bars::IuxBarAccessibilityHelper* providedRoot = nullptr;
bars::IuxBarAccessibilityHelper* ProvidedRoot(win::HWND) { return providedRoot; }

TEST_F(UnitRoutinesTest, TheRootOfTheKeyboardTreeIsTheProvidersElseTheMainMenuBars)
{
    bars::IuxBarAccessibilityHelper* mainMenuHelper = mainMenu->IAccessibilityHelper();
    ASSERT_NE(mainMenuHelper, nullptr);
    EXPECT_EQ(bars::uxBarRootAccessibleObject(window->Handle()), mainMenuHelper);

    auto* other = new gui::TForm(window.get());
    other->HandleNeeded();
    EXPECT_EQ(bars::uxBarRootAccessibleObject(other->Handle()), nullptr) << "a window without a manager";

    bars::TuxBarItemControl* title = TitleLink("uxBarSubItem1")->Control();
    ASSERT_NE(title, nullptr);
    providedRoot = title->IAccessibilityHelper();
    bars::uxBarRootAccessibleObjectProc = &ProvidedRoot;
    EXPECT_EQ(bars::uxBarRootAccessibleObject(window->Handle()), providedRoot);
    EXPECT_EQ(bars::uxBarRootAccessibleObject(other->Handle()), providedRoot) << "the provider answers for any window";
    providedRoot = nullptr;
    EXPECT_EQ(bars::uxBarRootAccessibleObject(window->Handle()), nullptr) << "the provider's nil stands";
}

}  // namespace
}  // namespace barstest
