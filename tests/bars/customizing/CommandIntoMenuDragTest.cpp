// A command dragged from the customising window's command list into a menu, as a user does it: the title
// under the drag opens its menu once the pointer rested there as long as a hovering pointer waits, the menu
// stays open while the drag is over it or its title, a menu's sub-item opens its own menu alike, and the
// command lands where it was released, as the layout stored and read back keeps it. A menu the user opened
// before pressing on the command takes it as well.

#include "tests/bars/support/CommandDragFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarSubItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

class CommandIntoMenuDragTest : public CommandDragFixture {
protected:
    void SetUp() override
    {
        CommandDragFixture::SetUp();
        tools = Title("trTools");
        ASSERT_NE(tools, nullptr);
    }

    // The open menu of the sub-item; null while it shows none.
    static bars::TuxBarSubMenuControl* OpenMenu(bars::TCustomuxBarSubItem* subItem)
    {
        auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(subItem->ItemLinks()->BarControl());
        return menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle()) ? menu : nullptr;
    }
    // The sub-item's menu is open and shows each of its links whole, one below the other.
    static bool ShowsEveryLink(bars::TCustomuxBarSubItem* subItem)
    {
        bars::TuxBarSubMenuControl* menu = OpenMenu(subItem);
        if (!menu) {
            return false;
        }
        const win::RECT client = menu->ClientRect();
        int below = client.top;
        for (int i = 0; i < subItem->ItemLinks()->Count(); ++i) {
            bars::TuxBarItemLink* link = subItem->ItemLinks()->At(i);
            const win::RECT rect = link->ItemRect();
            if (!link->Control() || rect.top < below || rect.bottom > client.bottom) {
                return false;
            }
            below = rect.bottom;
        }
        return true;
    }
    // A point of the link's rectangle in its bar's client, a quarter of its height from the bottom.
    static win::POINT LowerPart(bars::TuxBarItemLink* link)
    {
        const win::RECT rect = link->ItemRect();
        return {(rect.left + rect.right) / 2, rect.bottom - (rect.bottom - rect.top) / 4};
    }
    void MoveOver(bars::TuxBarItemLink* link, win::POINT at)
    {
        driver.MouseMove(link->GetBarControl()->Handle(), at.x, at.y);
    }
    // The layout stored now, read by the window as designed: the menu's links there.
    std::string StoredAndReadBack(const char* subItemName)
    {
        StoreAndReadBack();
        auto* subItem = dynamic_cast<bars::TCustomuxBarSubItem*>(window->FindComponent(subItemName));
        return subItem ? Describe(subItem->ItemLinks()) : std::string("no ") + subItemName;
    }

    static constexpr int kDelay = int(bars::uxBarMenuDelayTime);
    bars::TuxBarSubItem* tools = nullptr;
};

TEST_F(CommandIntoMenuDragTest, TheTitleUnderTheDragOpensItsMenuAfterTheDelayAndTheDropLandsInIt)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int entry = CloseProjectEntry(form);
    ASSERT_GE(entry, 0) << "\"Close Project\" is listed";
    ASSERT_EQ(Describe(tools->ItemLinks()), "BtnCalc |Formulas formulas2");
    bars::TuxBarItemLink* title = TitleLink("trTools");
    const win::RECT titleRect = title->ItemRect();
    const win::POINT onTitle{(titleRect.left + titleRect.right) / 2, (titleRect.top + titleRect.bottom) / 2};

    bool openAtOnce = true;
    bool openAfterDelay = false;
    bool openOverTitle = false;
    win::HWND menuWindow = nullptr;
    DragFromList(form, entry,
                 {{50, [&] { MoveOver(title, onTitle); }},
                  {kDelay / 2, [&] { openAtOnce = OpenMenu(tools) != nullptr; }},
                  {kDelay, [&] {
                       bars::TuxBarSubMenuControl* menu = OpenMenu(tools);
                       openAfterDelay = menu != nullptr;
                       menuWindow = menu ? menu->Handle() : nullptr;
                       if (menu) {
                           MoveOver(tools->ItemLinks()->At(2), LowerPart(tools->ItemLinks()->At(2)));
                       }
                   }},
                  {50, [&] { MoveOver(title, {onTitle.x + 2, onTitle.y}); }},
                  {kDelay * 2, [&] {
                       bars::TuxBarSubMenuControl* menu = OpenMenu(tools);
                       openOverTitle = menu && menu->Handle() == menuWindow;
                       if (menu) {
                           MoveOver(tools->ItemLinks()->At(0), LowerPart(tools->ItemLinks()->At(0)));
                       }
                   }},
                  {50, [&] {
                       bars::TuxBarItemLink* first = tools->ItemLinks()->At(0);
                       const win::POINT at = LowerPart(first);
                       driver.MouseUp(first->GetBarControl()->Handle(), win::TestDriver::Button::Left, at.x, at.y);
                   }}});
    EXPECT_FALSE(openAtOnce) << "the menu waits for the pointer to rest";
    EXPECT_TRUE(openAfterDelay) << "the title under the drag opened its menu";
    EXPECT_TRUE(openOverTitle) << "the menu stayed open, in the menu and back on its title";
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(Describe(tools->ItemLinks()), "BtnCalc uxBarButton1 |Formulas formulas2") << "dropped after the first";
    EXPECT_TRUE(ShowsEveryLink(tools)) << "the open menu shows the dropped command";
    EXPECT_EQ(StoredAndReadBack("trTools"), "BtnCalc uxBarButton1 |Formulas formulas2");
}

// A sub-item in a menu opens its own menu under the drag as the title did; the command lands in that one.
TEST_F(CommandIntoMenuDragTest, ASubItemInAMenuOpensItsMenuUnderTheDrag)
{
    auto* more = new bars::TuxBarSubItem(window.get());
    more->SetName("MoreTools");
    more->SetCaption("More");
    more->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnAboutUs")));
    tools->ItemLinks()->AddItemLink(more);
    driver.Pump();
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int entry = CloseProjectEntry(form);
    ASSERT_GE(entry, 0);
    bars::TuxBarItemLink* title = TitleLink("trTools");
    const win::RECT titleRect = title->ItemRect();

    bool toolsOpen = false;
    bool moreOpen = false;
    DragFromList(form, entry,
                 {{50, [&] {
                       MoveOver(title, {(titleRect.left + titleRect.right) / 2, (titleRect.top + titleRect.bottom) / 2});
                   }},
                  {kDelay + 50, [&] {
                       toolsOpen = OpenMenu(tools) != nullptr;
                       if (toolsOpen) {
                           bars::TuxBarItemLink* moreLink = tools->ItemLinks()->At(3);
                           MoveOver(moreLink, LowerPart(moreLink));
                       }
                   }},
                  {kDelay + 50, [&] {
                       bars::TuxBarSubMenuControl* menu = OpenMenu(more);
                       moreOpen = menu != nullptr && OpenMenu(tools) != nullptr;
                       if (menu) {
                           MoveOver(more->ItemLinks()->At(0), LowerPart(more->ItemLinks()->At(0)));
                       }
                   }},
                  {50, [&] {
                       bars::TuxBarItemLink* about = more->ItemLinks()->At(0);
                       const win::POINT at = LowerPart(about);
                       driver.MouseUp(about->GetBarControl()->Handle(), win::TestDriver::Button::Left, at.x, at.y);
                   }}});
    EXPECT_TRUE(toolsOpen) << "the title opened its menu";
    EXPECT_TRUE(moreOpen) << "the sub-item in it opened its own, the first staying open";
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(Describe(more->ItemLinks()), "btnAboutUs uxBarButton1");
    EXPECT_TRUE(ShowsEveryLink(more)) << "the open menu shows the dropped command";
    EXPECT_EQ(Describe(tools->ItemLinks()), "BtnCalc |Formulas formulas2 MoreTools");
}

// A drag that ends before the pointer rested on the title long enough, by Escape or a release there (which
// places the command before the title), leaves the menu closed once the delay has passed too.
TEST_F(CommandIntoMenuDragTest, ADragEndedBeforeTheDelayOpensNoMenu)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int entry = CloseProjectEntry(form);
    ASSERT_GE(entry, 0);
    bars::TuxBarItemLink* title = TitleLink("trTools");
    const win::RECT titleRect = title->ItemRect();
    const win::POINT onTitle{(titleRect.left + titleRect.right) / 2, (titleRect.top + titleRect.bottom) / 2};
    const struct {
        const char* what;
        bool escape;
    } cases[] = {{"Escape", true}, {"released on the title", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.AdvanceBy(1000);
        DragFromList(form, entry,
                     {{50, [&] { MoveOver(title, onTitle); }},
                      {kDelay / 2, [&] {
                           if (c.escape) {
                               driver.PressKey(win::VK_ESCAPE);
                           } else {
                               driver.MouseUp(mainMenu->Handle(), win::TestDriver::Button::Left, onTitle.x, onTitle.y);
                           }
                       }}});
        EXPECT_FALSE(manager->IsDragging());
        driver.AdvanceBy(kDelay * 2);
        driver.Pump();
        EXPECT_EQ(OpenMenu(tools), nullptr) << "the menu stays closed";
    }
}

// The drag rests on the title until its menu opens, and the command is released on the title itself: it
// lands on the menu bar before the title, and the menu, whose title was made anew, closes with the drop.
// Once customising ended, the title opens its menu again and its commands run.
TEST_F(CommandIntoMenuDragTest, ACommandDroppedOnTheTitleWhoseMenuOpenedLandsOnTheBarAndTheMenuCloses)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int entry = CloseProjectEntry(form);
    ASSERT_GE(entry, 0);
    const std::string titles = Describe(mainMenu->ItemLinks());
    bars::TuxBarItemLink* title = TitleLink("trTools");
    const win::RECT titleRect = title->ItemRect();
    const win::POINT onTitle{titleRect.left + 3, (titleRect.top + titleRect.bottom) / 2};

    bool openBeforeTheDrop = false;
    DragFromList(form, entry,
                 {{50, [&] { MoveOver(title, onTitle); }},
                  {kDelay + 50, [&] {
                       openBeforeTheDrop = OpenMenu(tools) != nullptr;
                       driver.MouseUp(mainMenu->Handle(), win::TestDriver::Button::Left, onTitle.x, onTitle.y);
                   }}});
    EXPECT_TRUE(openBeforeTheDrop) << "the drag opened the title's menu";
    EXPECT_FALSE(manager->IsDragging());
    std::string placed = titles;
    placed.insert(placed.find("trTools"), "uxBarButton1 ");
    EXPECT_EQ(Describe(mainMenu->ItemLinks()), placed) << "placed before the title";
    EXPECT_EQ(OpenMenu(tools), nullptr) << "the menu closed with the drop";
    EXPECT_EQ(tools->ItemLinks()->BarControl(), nullptr) << "and went";

    manager->SetCustomizing(false);
    driver.Pump();
    const win::RECT again = TitleLink("trTools")->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (again.left + again.right) / 2,
                 (again.top + again.bottom) / 2);
    driver.Pump();
    bars::TuxBarSubMenuControl* menu = OpenMenu(tools);
    ASSERT_NE(menu, nullptr) << "the title opens its menu again";
    EXPECT_EQ(menu->SubItemControl(), TitleLink("trTools")->Control()) << "named by its title";
    bars::TuxBarItemLink* first = tools->ItemLinks()->At(0);
    const win::RECT command = first->ItemRect();
    window->clicks.clear();
    driver.Click(menu->Handle(), win::TestDriver::Button::Left, (command.left + command.right) / 2,
                 (command.top + command.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(window->clicks.size(), 1u) << "its command runs";
    EXPECT_EQ(OpenMenu(tools), nullptr);
}

// The user opens the menu with a click on its title, then presses on the command: the press leaves the menu
// open, and the command dragged into it lands there.
TEST_F(CommandIntoMenuDragTest, AMenuOpenedBeforeThePressOnTheCommandStaysOpenAndTakesIt)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int entry = CloseProjectEntry(form);
    ASSERT_GE(entry, 0);
    const win::RECT titleRect = TitleLink("trTools")->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (titleRect.left + titleRect.right) / 2,
                 (titleRect.top + titleRect.bottom) / 2);
    driver.Pump();
    ASSERT_NE(OpenMenu(tools), nullptr) << "the click opened the menu";

    bool openAfterThePress = false;
    bool openWhileDragging = false;
    DragFromList(form, entry,
                 {{50, [&] {
                       openAfterThePress = OpenMenu(tools) != nullptr;
                       if (openAfterThePress) {
                           MoveOver(tools->ItemLinks()->At(2), LowerPart(tools->ItemLinks()->At(2)));
                       }
                   }},
                  {50, [&] {
                       openWhileDragging = manager->IsDragging() && OpenMenu(tools) != nullptr;
                       if (openWhileDragging) {
                           bars::TuxBarItemLink* last = tools->ItemLinks()->At(2);
                           const win::POINT at = LowerPart(last);
                           driver.MouseUp(last->GetBarControl()->Handle(), win::TestDriver::Button::Left, at.x, at.y);
                       } else {
                           driver.PressKey(win::VK_ESCAPE);
                       }
                   }}});
    EXPECT_TRUE(openAfterThePress) << "the press on the command left the menu open";
    EXPECT_TRUE(openWhileDragging) << "and the drag into it too";
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(Describe(tools->ItemLinks()), "BtnCalc |Formulas formulas2 uxBarButton1");
    EXPECT_TRUE(ShowsEveryLink(tools)) << "the open menu shows the dropped command";
}

}  // namespace
}  // namespace barstest
