// The main window's drop-down menus as a user meets them: a click on a title or its Alt+letter opens the
// title's menu below it, the arrows walk it and move between titles, Enter runs the handler of the
// selected command and closes the menus, Escape and a click on the window close them, and every opening
// and every command is heard.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/rtl/Threads.h"
#include "platform/services/Sound.h"
#include "platform/win/Input.h"
#include "platform/win/Activation.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class MainBarsMenusTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        win::SetForegroundWindow(window->Handle());
        driver.Pump();
        win::ClearSoundLog();
    }

    // The title's menu when it is open on screen; null otherwise.
    bars::TuxBarSubMenuControl* OpenMenu(const char* name) const
    {
        auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(Title(name)->ItemLinks()->BarControl());
        return menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle()) ? menu : nullptr;
    }
    std::string SelectedCaption(bars::TuxBarSubMenuControl* menu) const
    {
        bars::TuxBarItemControl* selected = menu ? menu->GetSelectedControl() : nullptr;
        return selected ? selected->GetItem()->Caption() : "";
    }
    void ClickTitle(const char* name)
    {
        const win::RECT rect = TitleLink(name)->ItemRect();
        driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
        driver.Pump();
    }
    void Press(win::UINT key)
    {
        driver.PressKey(key);
        driver.Pump();
    }
    void AltLetter(win::UINT letter)
    {
        driver.KeyDown(win::VK_MENU);
        driver.PressKey(letter);
        driver.KeyUp(win::VK_MENU);
        driver.Pump();
    }
    static int Sounds(const std::string& name)
    {
        const auto log = win::SoundLog();
        return int(std::ranges::count_if(log, [&](const win::SoundRequest& r) { return r.sound == name; }));
    }
};

TEST_F(MainBarsMenusTest, AClickOnATitleOpensItsMenuBelowItAndAClickOnTheWindowClosesIt)
{
    ClickTitle("uxBarSubItem1");
    bars::TuxBarSubMenuControl* menu = OpenMenu("uxBarSubItem1");
    ASSERT_NE(menu, nullptr) << "the File menu opens";
    const win::RECT title = TitleLink("uxBarSubItem1")->ItemRect();
    win::POINT bottomLeft{title.left, title.bottom};
    win::ClientToScreen(mainMenu->Handle(), &bottomLeft);
    win::RECT bounds{};
    win::GetWindowRect(menu->Handle(), &bounds);
    EXPECT_EQ(bounds.left, bottomLeft.x);
    EXPECT_EQ(bounds.top, bottomLeft.y);
    EXPECT_EQ(Sounds("MenuPopup"), 1);

    driver.Click(window->Handle(), win::TestDriver::Button::Left, 500, 600);
    driver.Pump();
    EXPECT_EQ(OpenMenu("uxBarSubItem1"), nullptr);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << "menu mode ends";
}

TEST_F(MainBarsMenusTest, AltFOpensTheFileMenuWithItsFirstCommandSelectedAndEnterRunsTheSelectedOne)
{
    AltLetter('F');
    bars::TuxBarSubMenuControl* menu = OpenMenu("uxBarSubItem1");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(SelectedCaption(menu), "&New Project");
    Press(win::VK_DOWN);
    Press(win::VK_DOWN);
    EXPECT_EQ(SelectedCaption(menu), "Save Project");

    window->clicks.clear();
    Press(win::VK_RETURN);
    EXPECT_EQ(window->clicks, std::vector<std::string>{"SavefilebuttonClick"}) << "once";
    EXPECT_EQ(OpenMenu("uxBarSubItem1"), nullptr) << "the chain closes";
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
    EXPECT_EQ(Sounds("MenuPopup"), 1);
    EXPECT_EQ(Sounds("MenuCommand"), 1);
}

TEST_F(MainBarsMenusTest, EscapeClosesTheMenuDownOpensItAgainAndASecondEscapeEndsMenuMode)
{
    ClickTitle("uxBarSubItem1");
    ASSERT_NE(OpenMenu("uxBarSubItem1"), nullptr);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(OpenMenu("uxBarSubItem1"), nullptr);
    EXPECT_EQ(bars::uxBarActiveBarControl(), mainMenu) << "the title stays selected";
    Press(win::VK_DOWN);
    EXPECT_EQ(SelectedCaption(OpenMenu("uxBarSubItem1")), "&New Project");
    Press(win::VK_ESCAPE);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
}

TEST_F(MainBarsMenusTest, LeftAndRightMoveToTheNeighbouringTitlesMenus)
{
    AltLetter('F');
    ASSERT_NE(OpenMenu("uxBarSubItem1"), nullptr);
    Press(win::VK_RIGHT);
    EXPECT_EQ(OpenMenu("uxBarSubItem1"), nullptr);
    EXPECT_NE(OpenMenu("uxBarSubItem2"), nullptr) << "&Rivuve Estimation";
    Press(win::VK_LEFT);
    EXPECT_EQ(OpenMenu("uxBarSubItem2"), nullptr);
    EXPECT_NE(OpenMenu("uxBarSubItem1"), nullptr);
    EXPECT_EQ(Sounds("MenuPopup"), 3) << "one per opening";
}

// A menu the keys open beside the one that shows has its first command selected and takes the arrows and
// Enter, whether the walk began with F10 or with a click on a title.
TEST_F(MainBarsMenusTest, TheNextMenuOpenedByTheArrowsTakesTheArrowsAndEnter)
{
    const struct {
        const char* start;
        std::function<void()> open;
    } starts[] = {
        {"F10, Right, Down",
         [&] {
             Press(win::VK_F10);
             Press(win::VK_RIGHT);
             Press(win::VK_DOWN);
         }},
        {"a click on the second title", [&] { ClickTitle("uxBarSubItem2"); }},
    };
    for (const auto& s : starts) {
        window->clicks.clear();
        s.open();
        ASSERT_NE(OpenMenu("uxBarSubItem2"), nullptr) << s.start;
        Press(win::VK_RIGHT);
        EXPECT_EQ(OpenMenu("uxBarSubItem2"), nullptr) << s.start;
        EXPECT_EQ(SelectedCaption(OpenMenu("trTools")), "Calculator") << s.start;
        Press(win::VK_LEFT);
        EXPECT_EQ(SelectedCaption(OpenMenu("uxBarSubItem2")), "Fan Application") << s.start;
        Press(win::VK_RIGHT);
        Press(win::VK_DOWN);
        EXPECT_EQ(SelectedCaption(OpenMenu("trTools")), "Formulas (English Units)") << s.start;
        Press(win::VK_RETURN);
        EXPECT_EQ(window->clicks, std::vector<std::string>{"FormularClick"}) << s.start;
        EXPECT_EQ(OpenMenu("trTools"), nullptr) << s.start << ": the chain closes";
        EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << s.start;
    }
}

// On a menu bar docked at the window's side the arrows are turned: Right opens the selected title's menu
// beside it, as Down does on a bar along the top; Down moves to the next title.
TEST_F(MainBarsMenusTest, OnAMenuBarAtTheSideRightOpensTheSelectedTitlesMenu)
{
    bars::TuxBar* menuBar = manager->Bars()->GetBarAt(0);
    menuBar->SetDockingStyle(bars::dsLeft);
    driver.Pump();
    mainMenu = menuBar->GetBarControl();
    ASSERT_TRUE(mainMenu->IsVertical());
    ClickTitle("uxBarSubItem1");
    ASSERT_NE(OpenMenu("uxBarSubItem1"), nullptr);
    Press(win::VK_ESCAPE);
    ASSERT_EQ(OpenMenu("uxBarSubItem1"), nullptr);
    ASSERT_EQ(bars::uxBarActiveBarControl(), mainMenu) << "the title stays selected";

    Press(win::VK_RIGHT);
    bars::TuxBarSubMenuControl* menu = OpenMenu("uxBarSubItem1");
    ASSERT_NE(menu, nullptr) << "Right opens the title's menu";
    win::RECT bounds{};
    win::GetWindowRect(menu->Handle(), &bounds);
    win::RECT title = TitleLink("uxBarSubItem1")->ItemRect();
    win::MapWindowPoints(mainMenu->Handle(), nullptr, reinterpret_cast<win::POINT*>(&title), 2);
    EXPECT_EQ(bounds.left, title.right) << "beside the title";
    Press(win::VK_ESCAPE);
    Press(win::VK_DOWN);
    EXPECT_EQ(OpenMenu("uxBarSubItem1"), nullptr);
    EXPECT_EQ(mainMenu->GetSelectedControl(), TitleLink("uxBarSubItem2")->Control()) << "Down moves along the bar";
}

// A title disabled while the menu bar has the keyboard is selected no more; Escape still ends menu mode.
TEST_F(MainBarsMenusTest, EscapeEndsMenuModeAlsoWithNoTitleSelected)
{
    ClickTitle("uxBarSubItem1");
    Press(win::VK_ESCAPE);
    ASSERT_EQ(bars::uxBarActiveBarControl(), mainMenu);
    Title("uxBarSubItem1")->SetEnabled(false);
    driver.Pump();
    ASSERT_EQ(mainMenu->GetSelectedControl(), nullptr);
    ASSERT_EQ(bars::uxBarActiveBarControl(), mainMenu);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << "menu mode ends";
}

// The menu a click on a title opens unfolds; closed with Escape and opened again with Down, the mouse
// resting on the title, it shows at once, as a menu the keyboard opens does.
TEST_F(MainBarsMenusTest, OnlyTheMenuTheMouseOpenedUnfolds)
{
    manager->SetMenuAnimations(bars::maUnfold);
    const win::RECT rect = TitleLink("uxBarSubItem1")->ItemRect();
    UserClick(mainMenu->Handle(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(Title("uxBarSubItem1")->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr) << "the click opens the title's menu";
    EXPECT_TRUE(menu->ShowAnimation()) << "and it unfolds";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (menu->AnimationRunning()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the menu never unfolded";
        driver.Pump();
        rtl::CheckSynchronize(1);
    }
    ASSERT_NE(OpenMenu("uxBarSubItem1"), nullptr);
    Press(win::VK_ESCAPE);
    ASSERT_EQ(OpenMenu("uxBarSubItem1"), nullptr);
    Press(win::VK_DOWN);
    menu = OpenMenu("uxBarSubItem1");
    ASSERT_NE(menu, nullptr) << "Down shows it again at once";
    EXPECT_FALSE(menu->ShowAnimation()) << "without unfolding";
    Press(win::VK_ESCAPE);
    Press(win::VK_ESCAPE);
}

}  // namespace
}  // namespace barstest
