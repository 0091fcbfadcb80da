// The chain of parent bar controls from a menu to the toolbar it opened from: the popup window that hosts
// a menu chain whose toolbar lies in one (crossing from each menu's own window to its parent bar), and the
// top of the chain while a control in it is being destroyed.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "editors/container/clPopupWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace barstest {
namespace {

// A menu that, while its own destructor runs, lets the test look at the chain below it.
class DyingMenu : public SizedMenu {
public:
    using SizedMenu::SizedMenu;
    ~DyingMenu() override
    {
        // As the bar controls' own destructors do, before anything else.
        Destroying();
        if (whileGoing) {
            whileGoing(this);
        }
    }
    std::function<void(DyingMenu*)> whileGoing;
};

// A toolbar standing for the quick-customising popup a toolbar's mark opens.
class QuickPopup : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool IsQuickPopup() override { return true; }
};

class MenuChainTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 300);
        links = MakeLinks(manager, {{"Fan", 30, 20}, {"Pump", 30, 20}});
    }

    // A menu of the links below parent, with its window.
    template <class Menu = SizedMenu>
    Menu* OpenBelow(bars::TCustomuxBarControl* parent)
    {
        auto* menu = new Menu(manager, win::SIZE{80, 40});
        menu->SetItemLinks(links);
        menu->SetPainter(&recording);
        menu->SetParentBar(parent);
        menu->HandleNeeded();
        return menu;
    }

    TestItemLinks* links = nullptr;
};

TEST_F(MenuChainTest, AMenuChainIsHostedByThePopupWindowItsToolbarLiesInOnlyWhenCrossingToParentBars)
{
    auto* popup = new editors::TclCustomPopupWindow(form);
    popup->SetBounds(60, 60, 240, 60);
    auto* toolbar = new TestBarControl(manager, links, &recording);
    toolbar->SetParent(popup);
    toolbar->SetBounds(0, 0, 200, 26);
    toolbar->HandleNeeded();
    auto* onForm = MakeBar(links, {0, 0, 200, 26}, &recording);

    SizedMenu* menu = OpenBelow(toolbar);
    SizedMenu* nested = OpenBelow(menu);
    SizedMenu* formsMenu = OpenBelow(onForm);
    const struct {
        const char* what;
        bars::TCustomuxBarControl* control;
        editors::TclCustomPopupWindow* crossing;
        editors::TclCustomPopupWindow* notCrossing;
    } cases[] = {
        {"the toolbar in the popup", toolbar, popup, popup},
        {"its menu", menu, popup, nullptr},
        {"the menu the menu opened", nested, popup, nullptr},
        {"the menu of a toolbar on the form", formsMenu, nullptr, nullptr},
        {"the toolbar on the form", onForm, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarHostPopupWindow(c.control, true), c.crossing) << c.what;
        EXPECT_EQ(bars::uxBarHostPopupWindow(c.control, false), c.notCrossing) << c.what << ", not crossing";
    }
    EXPECT_EQ(bars::uxBarHostPopupWindow(popup, false), nullptr) << "a popup window is not its own host";

    delete formsMenu;
    delete menu;  // and the menu it opened with it
    delete toolbar;
    delete popup;
}

TEST_F(MenuChainTest, TheClimbToTheTopStopsAtAControlBeingDestroyed)
{
    TestBarControl* toolbar = MakeBar(links, {0, 0, 200, 26}, &recording);
    auto* menu = OpenBelow<DyingMenu>(toolbar);
    SizedMenu* nested = OpenBelow(menu);
    EXPECT_EQ(bars::uxBarTopParentBar(nested), toolbar);
    EXPECT_EQ(bars::uxBarTopParentToolbar(nested), toolbar);

    struct Seen {
        bool called = false;
        bool topIsTheGoingMenu = false;
        bool toolbarFound = true;
        bool goingMenuIsItsOwnTop = false;
    } seen;
    menu->whileGoing = [&seen, nested](DyingMenu* going) {
        seen.called = true;
        seen.topIsTheGoingMenu = bars::uxBarTopParentBar(nested) == going;
        seen.toolbarFound = bars::uxBarTopParentToolbar(nested) != nullptr;
        seen.goingMenuIsItsOwnTop = bars::uxBarTopParentBar(going) == going;
    };
    delete menu;  // and the menu it opened with it
    ASSERT_TRUE(seen.called);
    EXPECT_TRUE(seen.topIsTheGoingMenu) << "the climb does not pass the menu being destroyed";
    EXPECT_FALSE(seen.toolbarFound) << "a chain topped by a sub-menu has no toolbar";
    EXPECT_TRUE(seen.goingMenuIsItsOwnTop);
}

TEST_F(MenuChainTest, TheClimbStaysInTheChainOfAQuickCustomisingPopup)
{
    TestBarControl* toolbar = MakeBar(links, {0, 0, 200, 26}, &recording);
    auto* quick = new QuickPopup(manager, links, &recording);
    quick->SetParentBar(toolbar);
    SizedMenu* menu = OpenBelow(quick);
    EXPECT_EQ(bars::uxBarTopParentBar(menu), quick);
    EXPECT_EQ(bars::uxBarTopParentToolbar(menu), quick);
    EXPECT_EQ(bars::uxBarTopParentBar(quick), quick) << "not the toolbar whose mark opened it";
    delete menu;
    delete quick;
}

}  // namespace
}  // namespace barstest
