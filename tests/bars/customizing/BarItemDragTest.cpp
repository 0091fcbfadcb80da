// Dragging links and commands onto the main window's bars while customising: a link dropped where it
// stands stays, a short drag along the bar sets or clears its group line, Ctrl copies, a drop outside the
// bars removes the link, Escape changes nothing; a command makes a new link, but a popup's own entry and a
// command freed before its drag ran are placed nowhere. No drag leaves anything set once it ended.

#include "tests/bars/support/LinkNames.h"
#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class BarItemDragTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        Customise();
    }
    void TearDown() override
    {
        manager->SetCustomizing(false);
        MainBarsFixture::TearDown();
    }
    // The window, room around its bars, customising.
    void Customise()
    {
        window->SetBounds(50, 50, 600, 400);
        driver.Pump();
        toolbar = manager->Bars()->GetBarAt(1);
        ASSERT_EQ(toolbar->Caption(), "Menubar");
        manager->SetCustomizing(true);
        driver.Pump();
    }

    // The bar's links by item name, a group line as "|" before its link.
    static std::string Describe(bars::TuxBar* bar) { return Describe(bar->ItemLinks()); }
    static std::string Describe(bars::TuxBarItemLinks* links) { return LinkNames(links); }
    bars::TuxBarControl* Control(bars::TuxBar* bar) const { return bar->GetBarControl(); }
    // A point of the link's rectangle, from its left or right edge.
    win::POINT In(bars::TuxBarItemLink* link, int fromLeft) const
    {
        const win::RECT rect = link->ItemRect();
        const int x = fromLeft >= 0 ? rect.left + fromLeft : rect.right + fromLeft;
        return {x, (rect.top + rect.bottom) / 2};
    }
    void MoveTo(bars::TuxBar* bar, win::POINT point) { driver.MouseMove(Control(bar)->Handle(), point.x, point.y); }

    struct Step {
        // Milliseconds after the step before.
        int after;
        std::function<void()> action;
    };
    // Presses on the link at the point, then drags it (or the command, without a link) through the steps;
    // the drag's own wait for messages reaches each step.
    void Drag(bars::TuxBarItem* item, bars::TuxBarItemLink* link, win::POINT press, const std::vector<Step>& steps)
    {
        if (link) {
            driver.MouseMove(link->GetBarControl()->Handle(), press.x, press.y);
            driver.Pump();
        }
        std::uint64_t at = clock.TickCount64();
        for (const Step& step : steps) {
            at += std::uint64_t(step.after);
            driver.At(at, step.action);
        }
        manager->RunItemDrag(item, link);
        driver.Pump();
    }
    // Drags the item (from its link at the press) onto the bar and drops it at the point, Ctrl held for the
    // drop when asked (a copy). The steps keep copies of what they use: the drop ends the drag before the
    // last step, which runs later.
    void DropOn(bars::TuxBarItem* item, bars::TuxBarItemLink* link, win::POINT press, bars::TuxBar* bar, win::POINT to,
                bool ctrl)
    {
        Drag(item, link, press,
             {{10, [this, bar, to] { MoveTo(bar, to); }},
              {10,
               [this, ctrl] {
                   if (ctrl) {
                       driver.KeyDown(win::VK_CONTROL);
                   }
               }},
              {10, [this, bar, to] { Release(bar, to); }},
              {10,
               [this, ctrl] {
                   if (ctrl) {
                       driver.KeyUp(win::VK_CONTROL);
                   }
               }}});
    }
    // Nothing of a drag is left once it ended.
    void ExpectDragEnded() const
    {
        EXPECT_FALSE(manager->IsDragging());
        EXPECT_EQ(manager->DraggedItem(), nullptr);
        EXPECT_EQ(manager->DraggedItemLink(), nullptr);
        EXPECT_EQ(bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging, 0);
        EXPECT_EQ(win::GetCapture(), nullptr);
    }
    void Release(bars::TuxBar* bar, win::POINT point)
    {
        driver.MouseUp(Control(bar)->Handle(), win::TestDriver::Button::Left, point.x, point.y);
    }
    static bool ShowsNoDrop() { return win::GetCursor() == gui::Screen()->Cursors(bars::cruxBarDragNoDrop); }
    // Every link of the links stands for an item.
    static bool AllLinksHaveItems(bars::TuxBarItemLinks* links)
    {
        for (int i = 0; i < links->Count(); ++i) {
            if (!links->At(i)->Item()) {
                return false;
            }
        }
        return true;
    }

    bars::TuxBar* toolbar = nullptr;
};

// Within its own place the drag moves nothing; along the bar, more than 3 pixels forward give the link a
// group line, more than 3 back take it away.
TEST_F(BarItemDragTest, ALinkDroppedInItsOwnPlaceStaysAndAShortDragSetsItsGroupLine)
{
    const std::string designed = "NewProject OpenProject SaveLargeButton ActiveLargeButton1";
    ASSERT_EQ(Describe(toolbar), designed);
    const struct {
        const char* what;
        int by;
        const char* after;
    } cases[] = {
        {"3 forward", 3, "NewProject OpenProject SaveLargeButton ActiveLargeButton1"},
        {"4 forward", 4, "NewProject |OpenProject SaveLargeButton ActiveLargeButton1"},
        {"4 forward again", 4, "NewProject |OpenProject SaveLargeButton ActiveLargeButton1"},
        {"3 back", -3, "NewProject |OpenProject SaveLargeButton ActiveLargeButton1"},
        {"4 back", -4, "NewProject OpenProject SaveLargeButton ActiveLargeButton1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarItemLink* link = toolbar->ItemLinks()->At(1);
        const win::POINT press = In(link, 20);
        const win::POINT to{press.x + c.by, press.y};
        bool running = false;
        Drag(link->Item(), link, press,
             {{10, [&] { MoveTo(toolbar, to); }},
              {10,
               [&] {
                   running = manager->IsDragging();
                   Release(toolbar, to);
               }}});
        EXPECT_TRUE(running) << "the drag runs once the mouse moved";
        EXPECT_EQ(Describe(toolbar), c.after);
        ExpectDragEnded();
    }
}

TEST_F(BarItemDragTest, CtrlAtTheDropCopiesAndWithoutItTheLinkMoves)
{
    const struct {
        const char* what;
        bool ctrl;
        const char* after;
    } cases[] = {
        {"copied", true, "NewProject OpenProject SaveLargeButton ActiveLargeButton1 NewProject"},
        {"moved", false, "OpenProject SaveLargeButton ActiveLargeButton1 NewProject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window = reader.Read();
        window->Show();
        manager = bars::uxBarManagerOwnedBy(window.get());
        Customise();

        bars::TuxBarItemLink* first = toolbar->ItemLinks()->At(0);
        const win::POINT to = In(toolbar->ItemLinks()->At(3), -3);
        DropOn(first->Item(), first, In(first, 10), toolbar, to, c.ctrl);
        EXPECT_EQ(Describe(toolbar), c.after);
        ExpectDragEnded();
    }
}

// Released outside every bar the link goes, its group line passing to the next; Escape leaves it.
TEST_F(BarItemDragTest, ALinkDroppedOutsideTheBarsGoesAndEscapeLeavesIt)
{
    toolbar->ItemLinks()->At(1)->SetBeginGroup(true);
    bars::TuxBarItemLink* link = toolbar->ItemLinks()->At(1);
    const win::POINT outside{300, 300};
    Drag(link->Item(), link, In(link, 10),
         {{10, [&] { driver.MouseMove(window->Handle(), outside.x, outside.y); }},
          {10, [&] { driver.PressKey(win::VK_ESCAPE); }}});
    EXPECT_EQ(Describe(toolbar), "NewProject |OpenProject SaveLargeButton ActiveLargeButton1") << "Escape";
    ExpectDragEnded();

    link = toolbar->ItemLinks()->At(1);
    Drag(link->Item(), link, In(link, 10),
         {{10, [&] { driver.MouseMove(window->Handle(), outside.x, outside.y); }},
          {10, [&] { driver.MouseUp(window->Handle(), win::TestDriver::Button::Left, outside.x, outside.y); }}});
    EXPECT_EQ(Describe(toolbar), "NewProject |SaveLargeButton ActiveLargeButton1");
    ExpectDragEnded();
}

// The drop mark shows while a command is dragged over the bar's links and, drawn by inverting, leaves the
// bar's pixels as they were once the drag moved off the bar and once it ended.
TEST_F(BarItemDragTest, TheDropMarkLeavesTheBarsPixelsAsTheyWere)
{
    auto* command = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("FanApplication"));
    ASSERT_NE(command, nullptr);
    const win::HWND hwnd = Control(toolbar)->Handle();
    win::RECT client{};
    win::GetClientRect(hwnd, &client);
    const auto pixels = [&] {
        std::vector<win::DWORD> shown;
        for (int y = client.top; y < client.bottom; ++y) {
            for (int x = client.left; x < client.right; ++x) {
                shown.push_back(win::TestDriver::PixelAt(hwnd, x, y));
            }
        }
        return shown;
    };
    const std::vector<win::DWORD> before = pixels();
    bars::TuxBarItemLink* first = toolbar->ItemLinks()->At(0);
    bars::TuxBarItemLink* third = toolbar->ItemLinks()->At(2);
    const win::POINT outside{300, 300};
    bool markedFirst = false;
    bool markedThird = false;
    bool offTheBar = false;
    Drag(command, nullptr, {},
         {{10, [&] { MoveTo(toolbar, In(first, 5)); }},
          {10, [&] {
               markedFirst = pixels() != before;
               MoveTo(toolbar, In(third, -5));
           }},
          {10, [&] {
               markedThird = pixels() != before;
               driver.MouseMove(window->Handle(), outside.x, outside.y);
           }},
          {10, [&] {
               offTheBar = pixels() == before;
               MoveTo(toolbar, In(first, 5));
           }},
          {10, [&] { driver.PressKey(win::VK_ESCAPE); }}});
    EXPECT_TRUE(markedFirst) << "the mark shows at the first link";
    EXPECT_TRUE(markedThird) << "the mark shows at the third link";
    EXPECT_TRUE(offTheBar) << "the mark goes when the drag leaves the bar";
    EXPECT_TRUE(pixels() == before) << "the bar is as before once the drag ended";
    EXPECT_EQ(Describe(toolbar), "NewProject OpenProject SaveLargeButton ActiveLargeButton1");
    ExpectDragEnded();
}

TEST_F(BarItemDragTest, ACommandDroppedOnAnEmptyToolbarIsItsOnlyLink)
{
    bars::TuxBar* empty = manager->Bars()->AddBar();
    empty->SetCaption("Custom 1");
    empty->SetDockingStyle(bars::dsNone);
    empty->SetFloatLeft(300);
    empty->SetFloatTop(300);
    empty->SetVisible(true);
    driver.Pump();
    ASSERT_NE(Control(empty), nullptr);
    auto* about = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnHomePage"));
    ASSERT_NE(about, nullptr);
    const win::POINT to{2, 2};
    Drag(about, nullptr, {},
         {{10, [&] { MoveTo(empty, to); }}, {10, [&] { Release(empty, to); }}});
    EXPECT_EQ(Describe(empty), "btnHomePage");
    EXPECT_EQ(Describe(toolbar), "NewProject OpenProject SaveLargeButton ActiveLargeButton1");
    ExpectDragEnded();
}

// Links that refuse the dragged item are no drop target: the cursor says so while the drag is over them, and
// the release does what a release outside every bar does (a command changes nothing, a link goes), with no
// link left standing for nothing and no error out of the drag.
TEST_F(BarItemDragTest, ADropTheTargetRefusesShowsTheNoDropCursorAndLeavesNoEmptyLink)
{
    // A separator belongs in menus only.
    auto* separator = new bars::TuxBarSeparator(window.get());
    separator->SetName("MenuSeparator");
    const std::string designed = Describe(toolbar);
    bars::TuxBarItemLink* second = toolbar->ItemLinks()->At(1);
    const win::POINT over = In(second, 5);
    bool noDrop = false;
    Drag(separator, nullptr, {},
         {{10, [&] { MoveTo(toolbar, over); }},
          {10,
           [&] {
               noDrop = ShowsNoDrop();
               Release(toolbar, over);
           }}});
    EXPECT_TRUE(noDrop) << "a toolbar takes no separator";
    EXPECT_EQ(Describe(toolbar), designed);
    EXPECT_TRUE(AllLinksHaveItems(toolbar->ItemLinks()));
    EXPECT_EQ(separator->LinkCount(), 0);
    ExpectDragEnded();

    // A menu's title dragged into its own open menu would make the menu hold itself.
    auto* file = Title("uxBarSubItem1");
    ASSERT_NE(file, nullptr);
    const std::string fileMenu = Describe(file->ItemLinks());
    bars::TuxBarItemLink* title = TitleLink("uxBarSubItem1");
    const win::RECT titleRect = title->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (titleRect.left + titleRect.right) / 2,
                 (titleRect.top + titleRect.bottom) / 2);
    driver.Pump();
    auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
    ASSERT_TRUE(menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle())) << "File's menu is open";
    bars::TuxBarItemLink* inMenu = file->ItemLinks()->At(1);
    const win::POINT intoMenu = In(inMenu, 10);
    noDrop = false;
    Drag(file, title, In(title, 5),
         {{10, [&] { driver.MouseMove(menu->Handle(), intoMenu.x, intoMenu.y); }},
          {10,
           [&] {
               noDrop = ShowsNoDrop() && manager->IsDragging();
               driver.MouseUp(menu->Handle(), win::TestDriver::Button::Left, intoMenu.x, intoMenu.y);
           }}});
    EXPECT_TRUE(noDrop) << "a menu takes not its own title";
    EXPECT_EQ(Describe(file->ItemLinks()), fileMenu) << "the menu holds no link to itself";
    EXPECT_TRUE(AllLinksHaveItems(file->ItemLinks()));
    EXPECT_TRUE(AllLinksHaveItems(mainMenu->ItemLinks()));
    EXPECT_EQ(TitleLink("uxBarSubItem1"), nullptr) << "released where it may not go, the title went as off the bars";
    ExpectDragEnded();
}

// A press on a link arms the drag: released in place it leaves nothing; moved past the drag rectangle it
// runs the drag until the release.
TEST_F(BarItemDragTest, APressArmsTheDragAndAMovePastTheDragRectangleRunsIt)
{
    const std::string designed = Describe(toolbar);
    const win::HWND bar = Control(toolbar)->Handle();
    const win::POINT press = In(toolbar->ItemLinks()->At(1), 10);
    driver.MouseDown(bar, win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    EXPECT_EQ(manager->DraggedItemLink(), toolbar->ItemLinks()->At(1)) << "armed";
    EXPECT_FALSE(manager->IsDragging()) << "armed is not dragging";
    driver.MouseUp(bar, win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    EXPECT_EQ(Describe(toolbar), designed);
    ExpectDragEnded();

    driver.MouseDown(bar, win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    const std::uint64_t at = clock.TickCount64();
    driver.At(at + 10, [&] { driver.MouseMove(window->Handle(), 300, 300); });
    driver.At(at + 20, [&] { driver.MouseUp(window->Handle(), win::TestDriver::Button::Left, 300, 300); });
    MoveTo(toolbar, {press.x + 10, press.y});
    driver.Pump();
    EXPECT_EQ(Describe(toolbar), "NewProject SaveLargeButton ActiveLargeButton1") << "dropped outside";
    ExpectDragEnded();
}

// A link dragged out of an open menu onto another title: the first menu closes, yet its window, which the
// drag started in, lives on hidden until the drag ended; the title opens its own menu once the pointer
// rested on it as long as a hovering pointer waits; the link lands where it was released, before the
// title, whose menu closes with the drop.
TEST_F(BarItemDragTest, ALinkDraggedOutOfAMenuKeepsItsWindowHiddenUntilTheDropLandsIt)
{
    auto* file = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
    ASSERT_NE(file, nullptr);
    const std::string titles = Describe(mainMenu->ItemLinks());
    const win::RECT fileTitle = TitleLink("uxBarSubItem1")->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (fileTitle.left + fileTitle.right) / 2,
                 (fileTitle.top + fileTitle.bottom) / 2);
    driver.Pump();
    auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
    ASSERT_TRUE(menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle())) << "File's menu is open";
    const win::HWND menuWindow = menu->Handle();

    bars::TuxBarItemLink* first = file->ItemLinks()->At(0);
    const win::RECT help = TitleLink("trHelp")->ItemRect();
    const win::POINT to{help.left + 3, (help.top + help.bottom) / 2};
    bars::TuxBarSubItem* helpTitle = Title("trHelp");
    bool running = false;
    bool menuWindowHidden = false;
    bool fileMenuClosed = false;
    bool helpMenuOpen = false;
    Drag(first->Item(), first, In(first, 10),
         {{10, [&] { driver.MouseMove(mainMenu->Handle(), to.x, to.y); }},
          {10,
           [&] {
               running = manager->IsDragging();
               menuWindowHidden = win::IsWindow(menuWindow) && !win::IsWindowVisible(menuWindow);
               fileMenuClosed = file->ItemLinks()->BarControl() == nullptr;
           }},
          {int(bars::uxBarMenuDelayTime),
           [&] {
               auto* helpMenu = helpTitle->ItemLinks()->BarControl();
               helpMenuOpen = helpMenu && helpMenu->HandleAllocated() && win::IsWindowVisible(helpMenu->Handle());
               driver.MouseUp(mainMenu->Handle(), win::TestDriver::Button::Left, to.x, to.y);
           }}});
    EXPECT_TRUE(running) << "the drag runs over the other title";
    EXPECT_TRUE(fileMenuClosed) << "File's menu closed";
    EXPECT_TRUE(helpMenuOpen) << "the other title opened its own menu";
    EXPECT_TRUE(menuWindowHidden) << "File's menu window lives on hidden while the drag runs";
    EXPECT_FALSE(win::IsWindow(menuWindow)) << "and goes once it ended";
    EXPECT_EQ(Describe(file->ItemLinks()),
              "OpenProject SaveLargeButton SaveAsLargeButton1 |uxBarButton1 |PropertiesLargeButton1 |HIS1 HIS2 HIS3 "
              "HIS4 |uxBarButton7")
        << "the link left File's menu, the next one first now";
    std::string placed = titles;
    placed.insert(placed.find("trHelp"), "NewProject ");
    EXPECT_EQ(Describe(mainMenu->ItemLinks()), placed) << "placed before the Help title";
    EXPECT_EQ(helpTitle->ItemLinks()->BarControl(), nullptr) << "the menu the drag opened closed with the drop";
    ExpectDragEnded();
}

// Once a command or a link was dropped the link the drop placed shows selected, not the one the drag went over
// last, and a later rebuild of the bar keeps it so.
TEST_F(BarItemDragTest, TheLinkADropPlacedShowsSelectedAndStaysSo)
{
    const auto selected = [this] {
        std::string names;
        bars::TuxBarItemLinks* links = toolbar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            bars::TuxBarItemControl* control = links->At(i)->Control();
            if (control && control->IsSelected()) {
                names += (names.empty() ? "" : " ") + links->At(i)->Item()->Name();
            }
        }
        return names;
    };
    auto* command = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("FanApplication"));
    ASSERT_NE(command, nullptr);
    const struct {
        const char* what;
        bool link;
        const char* after;
        const char* shown;
    } cases[] = {
        {"a command", false, "NewProject OpenProject SaveLargeButton FanApplication ActiveLargeButton1",
         "FanApplication"},
        {"a link", true, "OpenProject SaveLargeButton FanApplication NewProject ActiveLargeButton1", "NewProject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarItemLink* first = toolbar->ItemLinks()->At(0);
        bars::TuxBarItemLink* over = toolbar->ItemLinks()->At(c.link ? 3 : 2);
        const win::POINT to = In(over, -3);
        Drag(c.link ? first->Item() : command, c.link ? first : nullptr, c.link ? In(first, 10) : win::POINT{},
             {{10, [&] { MoveTo(toolbar, to); }}, {10, [&] { Release(toolbar, to); }}});
        ASSERT_EQ(Describe(toolbar), c.after);
        EXPECT_EQ(selected(), c.shown) << "the link the drop placed";
        EXPECT_EQ(manager->SelectedItemControl(), toolbar->ItemLinks()->At(3)->Control());
        Control(toolbar)->RebuildBar(true);
        EXPECT_EQ(selected(), c.shown) << "and after the bar was made again";
        ExpectDragEnded();
    }
}

// A quick popup's entry is the bars' own, none of the manager's items: dragged onto a toolbar, copied or
// moved, it is not placed there (a link to it would go when the next popup opens, and a stored layout could
// not name it), and the popup keeps it.
TEST_F(BarItemDragTest, AQuickPopupsOwnEntryDraggedOntoAToolbarIsNotPlaced)
{
    manager->SetCustomizing(false);
    driver.Pump();
    bars::TuxBarControl* floating = Control(AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"}));
    ASSERT_NE(floating, nullptr);
    floating->SetMarkState(2);
    driver.Pump();
    bars::TuxBarControl* popup = floating->QuickPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(popup->ItemLinks()->Count(), 0);
    bars::TuxBarItemLink* entry = popup->ItemLinks()->At(0);
    ASSERT_LT(entry->Item()->Index(), 0) << "the entry is in no item list";
    const std::string designed = Describe(toolbar);
    const std::string entries = Describe(popup->ItemLinks());
    for (const bool ctrl : {true, false}) {
        SCOPED_TRACE(ctrl ? "copied" : "moved");
        const win::POINT to = In(toolbar->ItemLinks()->At(1), 5);
        DropOn(entry->Item(), entry, In(entry, 5), toolbar, to, ctrl);
        EXPECT_EQ(Describe(toolbar), designed);
        ASSERT_EQ(floating->QuickPopup(), popup);
        EXPECT_EQ(Describe(popup->ItemLinks()), entries);
        ExpectDragEnded();
    }
}

// A command freed while a press on its link armed the drag leaves nothing to drag: the move past the drag
// rectangle places no link standing for nothing.
TEST_F(BarItemDragTest, ACommandFreedWhileItsDragIsArmedPlacesNoLink)
{
    const win::HWND bar = Control(toolbar)->Handle();
    bars::TuxBarItemLink* second = toolbar->ItemLinks()->At(1);
    const win::POINT press = In(second, 10);
    driver.MouseDown(bar, win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    ASSERT_EQ(manager->DraggedItemLink(), second) << "armed";
    delete second->Item();
    driver.Pump();
    const win::POINT to = In(toolbar->ItemLinks()->At(0), 5);
    const std::uint64_t at = clock.TickCount64();
    driver.At(at + 10, [&] { MoveTo(toolbar, to); });
    driver.At(at + 20, [&] { Release(toolbar, to); });
    MoveTo(toolbar, {press.x + 20, press.y});
    driver.Pump();
    EXPECT_EQ(Describe(toolbar), "NewProject SaveLargeButton ActiveLargeButton1");
    EXPECT_TRUE(AllLinksHaveItems(toolbar->ItemLinks()));
    ExpectDragEnded();
}

}  // namespace
}  // namespace barstest
