// Hints whose object is a bar control take their look and place from the bar's painter; a bar that goes
// while its hint waits is forgotten; the menu of a popup menu that runs its own message loop tells the
// application the selected item's hint, since the application's loop does not run meanwhile; an item of the
// bar the keyboard is on has no hint of its own.

#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/TestSubMenu.h"

#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/keyboard/uxBarNavigation.h"

#include "platform/gui/core/Application.h"
#include "platform/win/Cursor.h"

#include <memory>

namespace barstest {
namespace {

// A hint look the painter makes, told apart from the plain one the hint window would make itself.
class PainterHintViewInfo : public bars::TuxBarHintViewInfo {
public:
    using TuxBarHintViewInfo::TuxBarHintViewInfo;
};

class HintPainter : public bars::TuxBarPainter {
public:
    static constexpr win::POINT kOffset{7, 33};

    std::unique_ptr<bars::TuxBarCustomHintViewInfo> CreateHintViewInfo(bars::TuxBarManager* manager,
                                                                       const std::string& hintText,
                                                                       const std::string& shortCutText,
                                                                       bars::TuxBarScreenTip*) const override
    {
        ++made;
        win::POINT cursor{};
        win::GetCursorPos(&cursor);
        return std::make_unique<PainterHintViewInfo>(manager, cursor, "[" + hintText + shortCutText + "]");
    }
    void CalcHintPosition(win::POINT cursorPos, win::SIZE, win::POINT& pos) const override
    {
        pos = {cursorPos.x + kOffset.x, cursorPos.y + kOffset.y};
    }

    mutable int made = 0;
};

class BarControlHintTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 300);
        links = MakeLinks(manager, {{"&Open", 40, 20}, {"&Save", 40, 20}});
        bar = MakeBar(links, {10, 10, 200, 40}, &painter);
        // The cursor rests on the form below the bar.
        cursor = form->ClientToScreen(win::POINT{50, 50});
        win::SetCursorPos(cursor.x, cursor.y);
    }
    void TearDown() override
    {
        for (TestSubMenu* menu : menus) {
            if (bars::uxBarControlExists(menu)) {
                delete menu;
            }
        }
        BarControlTest::TearDown();
    }

    bars::TuxBarHintWindow* window() const { return bars::uxBarHintWindow(); }
    bool Shown() const { return window() && window()->IsHintShowing(); }

    // A menu of two items with hints, shown, of the popup menu (or of none).
    TestSubMenu* MakeMenu(bars::TuxBarCustomPopupMenu* popupMenu)
    {
        TestItemLinks* menuLinks = MakeLinks(manager, {{"&Fan", 80, 20}, {"&Pump", 80, 20}});
        menus.push_back(new TestSubMenu(manager, menuLinks, popupMenu));
        TestSubMenu* menu = menus.back();
        menu->SetPainter(&painter);
        menu->SetParent(form);
        menu->SetBoundsRect({220, 10, 320, 60});
        menu->SetVisible(true);
        driver.Pump();
        menuLinks->Control(0)->hint = "Fan|Estimates a fan";
        menuLinks->Control(1)->hint = "Pump|Estimates a pump";
        return menu;
    }

    HintPainter painter;
    win::POINT cursor{};
    TestItemLinks* links = nullptr;
    TestBarControl* bar = nullptr;
    std::vector<TestSubMenu*> menus;
};

TEST_F(BarControlHintTest, ABarsHintTakesItsLookAndPlaceFromThePainter)
{
    bar->UpdateHint(true, "More Buttons", bar);
    driver.AdvanceBy(999);
    EXPECT_FALSE(Shown());
    driver.AdvanceBy(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(painter.made, 1);
    auto* look = dynamic_cast<PainterHintViewInfo*>(window()->ViewInfo());
    ASSERT_NE(look, nullptr) << "the painter's look";
    EXPECT_EQ(look->Text(), "[More Buttons]");
    EXPECT_EQ(window()->Left(), cursor.x + HintPainter::kOffset.x);
    EXPECT_EQ(window()->Top(), cursor.y + HintPainter::kOffset.y);

    // A hint with no bar as its object keeps the window's own look at the cursor.
    manager->CancelHint();
    manager->RequestHint(true, "Open", nullptr);
    driver.AdvanceBy(1000);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(dynamic_cast<PainterHintViewInfo*>(window()->ViewInfo()), nullptr);
    EXPECT_EQ(painter.made, 1);
    EXPECT_EQ(window()->Left(), cursor.x);
    EXPECT_EQ(window()->Top(), cursor.y);
}

TEST_F(BarControlHintTest, ABarThatGoesWhileItsHintWaitsIsNotAskedForIt)
{
    bar->UpdateHint(true, "More Buttons", bar);
    driver.AdvanceBy(500);
    delete bar;
    EXPECT_EQ(manager->HintObject(), nullptr);
    driver.AdvanceBy(2000);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(painter.made, 0);
}

TEST_F(BarControlHintTest, AnItemControlThatGoesWhileItsHintWaitsIsNotAskedForIt)
{
    enum Way { rebuilt, barFreed };
    for (Way way : {rebuilt, barFreed}) {
        bars::TuxBarItemControl* control = links->Control(1);
        ASSERT_NE(control, nullptr);
        manager->RequestHint(true, "", control);
        driver.AdvanceBy(500);
        if (way == rebuilt) {
            bar->RecreateItemControls();
        } else {
            delete bar;
        }
        EXPECT_EQ(manager->HintObject(), nullptr) << way;
        driver.AdvanceBy(2000);
        EXPECT_FALSE(Shown()) << way;
    }
}

TEST_F(BarControlHintTest, AnItemControlItsLinkFreesWhileItsHintWaitsIsNeverRead)
{
    // The link frees its control on its own (a hidden item, a relinked link, a rebuilt control), whatever the
    // manager is doing meanwhile.
    enum State { normal, customizing, hintsOff };
    for (State state : {normal, customizing, hintsOff}) {
        TestItemLink* link = links->Link(1);
        manager->RequestHint(true, "", link->Control());
        driver.AdvanceBy(500);
        manager->SetCustomizing(state == customizing);
        manager->SetShowHint(state != hintsOff);
        link->RecreateItemControl();
        EXPECT_EQ(manager->HintObject(), nullptr) << state;
        driver.AdvanceBy(2000);
        EXPECT_FALSE(Shown()) << state;
        manager->SetCustomizing(false);
        manager->SetShowHint(true);
    }
}

TEST_F(BarControlHintTest, AMenuOfAPopupMenuWithItsOwnLoopTellsTheApplicationTheHint)
{
    // The form owns them.
    auto* ownLoop = new TestPopupMenu(form);
    auto* appLoop = new TestPopupMenu(form);
    appLoop->ownMessageLoop = false;
    struct Case {
        const char* what;
        bars::TuxBarCustomPopupMenu* popupMenu;
        bool childOfMenu;
        bool told;
    };
    const Case cases[] = {
        {"popup menu with its own loop", ownLoop, false, true},
        {"popup menu in the application's loop", appLoop, false, false},
        {"menu of no popup menu", nullptr, false, false},
        {"bar opened from a popup menu's menu", ownLoop, true, true},
    };
    for (const Case& c : cases) {
        gui::Application()->SetHint("before");
        TestSubMenu* menu = MakeMenu(c.popupMenu);
        bars::TCustomuxBarControl* selecting = menu;
        TestItemLinks* selectingLinks = nullptr;
        if (c.childOfMenu) {
            selectingLinks = MakeLinks(manager, {{"&Valve", 40, 20}});
            TestBarControl* child = MakeBar(selectingLinks, {10, 60, 200, 90}, &painter);
            child->SetParentBar(menu);
            selectingLinks->Control(0)->hint = "Valve|Estimates a valve";
            selecting = child;
        }
        bars::TuxBarItemControl* control =
            c.childOfMenu ? selectingLinks->Control(0) : static_cast<bars::TuxBarItemControl*>(menu->ItemLinks()->At(1)->Control());
        ASSERT_NE(control, nullptr) << c.what;
        selecting->SelectItemControl(control);
        const std::string expected = c.childOfMenu ? "Estimates a valve" : "Estimates a pump";
        EXPECT_EQ(gui::Application()->Hint(), c.told ? expected : "before") << c.what;
        selecting->SelectItemControl(nullptr);
        EXPECT_EQ(gui::Application()->Hint(), c.told ? "" : "before") << c.what << ": no selection, no hint";
        menu->SetVisible(false);
        driver.Pump();
    }
}

TEST_F(BarControlHintTest, AnItemOfTheBarTheKeyboardIsOnCountsAsSomethingWithoutAHint)
{
    // Both bars may be navigated by the keyboard; only the first one is.
    TestItemLinks* otherLinks = MakeLinks(manager, {{"&Fan", 40, 20}});
    TestBarControl* other = MakeBar(otherLinks, {10, 60, 200, 90}, &painter);
    for (TestBarControl* navigable : {bar, other}) {
        navigable->controlKind = navigable->ControlKind() | bars::bckKeyboardNavigated;
    }
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    navigation->EnterNavigation(bar->IAccessibilityHelper());
    ASSERT_TRUE(navigation->IsCurrentNavigationControl(bar));
    ASSERT_FALSE(navigation->IsCurrentNavigationControl(other));

    // From a visible hint onto an item: on the navigated bar that is something without a hint, so the next
    // hint follows at once; an item elsewhere wants a hint, has none to show, and the hint ends there.
    struct Case {
        const char* what;
        bars::TuxBarItemControl* selected;
        bool nextAtOnce;
    };
    const Case cases[] = {
        {"item of the navigated bar", links->Control(1), true},
        {"item of another bar", otherLinks->Control(0), false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.selected, nullptr) << c.what;
        manager->RequestHint(true, "Open", nullptr);
        driver.AdvanceBy(1000);
        ASSERT_TRUE(Shown()) << c.what;
        manager->SetSelectedItemControl(c.selected);
        manager->RequestHint(true, "", nullptr);
        EXPECT_FALSE(Shown()) << c.what;
        manager->RequestHint(true, "Save", nullptr);
        EXPECT_EQ(Shown(), c.nextAtOnce) << c.what;
        manager->CancelHint();
        driver.AdvanceBy(1000);
    }
    navigation->StopNavigation();
    navigation->LeaveNavigationMode();
}

}  // namespace
}  // namespace barstest
