// Keys a menu's helper takes for keyboard navigation: Up, Down and Tab step through the links, Shift+Tab
// back, and in a collapsed personalised menu Ctrl+Down shows it whole while Down or Tab past the last
// recent link shows it whole and moves on. The first and last selectable links are the row's ends.

#include "tests/bars/support/RecordingNavigation.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/navigation/uxBarAccessibilityHelpers.h"

#include "platform/win/Cursor.h"
#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Sends single keys to the helper of a menu of five links, shown either whole or collapsed to its
// recent ones, and checks the selected caption and the number of shown links afterwards. Each case
// shows a menu of its own and deletes it at the end, so nothing carries over. The recorder is
// there to prove that no key was passed on out of the menu.
class BarSubMenuKeysTest : public SubMenuTest {
protected:
    void SetUp() override
    {
        SubMenuTest::SetUp();
        // Puts the pointer at one fixed place, so that the selection comes from the keys and not
        // from wherever the mouse was left.
        win::SetCursorPos(1000, 900);
        navigation.Install();
    }
    void TearDown() override
    {
        navigation.Remove();
        SubMenuTest::TearDown();
    }

    static std::string Selected(bars::TuxBarSubMenuControl* menu)
    {
        bars::TuxBarItemControl* selected = menu->GetSelectedControl();
        return selected ? selected->GetItem()->Caption() : "";
    }

    // Looks through the shown links only, and a caption not found among them leaves the selection
    // as it was; the caller therefore checks the result.
    static void Select(bars::TuxBarSubMenuControl* menu, const std::string& caption)
    {
        bars::TuxBarItemLinks* links = menu->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            if (links->GetShownLink(i)->Item()->Caption() == caption) {
                menu->SetSelectedControl(links->GetShownLink(i)->Control());
            }
        }
    }

    RecordingNavigation navigation;
};

TEST_F(BarSubMenuKeysTest, ArrowsAndTabStepThroughTheLinksAndACollapsedMenuShowsWholeAsTheyPassItsEnd)
{
    struct Case {
        const char* what;
        bool personalised;
        const char* selected;
        std::vector<win::UINT> held;
        win::WORD key;
        const char* after;
        int shown;
    };
    // The links run One to Five, and the collapsed menu shows just Two and Four. Down from Two
    // thus skips the hidden Three and lands on Four with 2 links shown; Down from Four shows all 5
    // and goes on to Five.
    const Case cases[] = {
        {"Down", false, "Two", {}, win::VK_DOWN, "Three", 5},
        {"Up", false, "Two", {}, win::VK_UP, "One", 5},
        {"Tab", false, "Two", {}, win::VK_TAB, "Three", 5},
        {"Shift+Tab", false, "Two", {win::VK_SHIFT}, win::VK_TAB, "One", 5},
        {"Down inside the recent links", true, "Two", {}, win::VK_DOWN, "Four", 2},
        {"Down on the last recent link", true, "Four", {}, win::VK_DOWN, "Five", 5},
        {"Tab on the last recent link", true, "Four", {}, win::VK_TAB, "Five", 5},
        {"Ctrl+Down", true, "Two", {win::VK_CONTROL}, win::VK_DOWN, "Two", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(c.personalised, false);
        ASSERT_EQ(menu->IsMarkVisible(), c.personalised);
        Select(menu, c.selected);
        ASSERT_EQ(Selected(menu), c.selected);
        // ProcessKey is given only the key itself, so Shift and Ctrl have to be really held down
        // in the driver while it runs.
        for (win::UINT key : c.held) {
            driver.KeyDown(key);
        }
        driver.Pump();
        win::WORD key = c.key;
        EXPECT_TRUE(bars::TuxBarAccessibilityHelper::Of(menu->IAccessibilityHelper())->ProcessKey(key));
        // Released before the checks, so that a failed ASSERT does not leave a key held.
        for (win::UINT held : c.held) {
            driver.KeyUp(held);
        }
        driver.Pump();
        // The menu must have survived being shown whole, since it is read and deleted below.
        ASSERT_TRUE(bars::uxBarControlExists(menu));
        EXPECT_EQ(subItem->ItemLinks()->ShownLinkCount(), c.shown);
        EXPECT_EQ(Selected(menu), c.after);
        EXPECT_TRUE(navigation.keys.empty());
        delete menu;
    }
}

TEST_F(BarSubMenuKeysTest, TheFirstAndLastSelectableLinksAreTheEndsOfTheShownLinks)
{
    for (bool personalised : {false, true}) {
        SCOPED_TRACE(personalised ? "collapsed" : "whole");
        bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(personalised, false);
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        const int shown = links->ShownLinkCount();
        ASSERT_EQ(shown, personalised ? 2 : 5);
        EXPECT_EQ(links->FirstSelectableLink(), links->GetShownLink(0));
        // Hidden links do not count: in the collapsed menu the last selectable link is the second
        // shown one, at index 1, and the next after it is index 0 again.
        EXPECT_EQ(links->LastSelectableLink(), links->GetShownLink(shown - 1));
        EXPECT_EQ(links->NextSelectableLink(links->GetShownLink(shown - 1), false), links->GetShownLink(0)) << "wraps";
        EXPECT_EQ(links->PrevSelectableLink(links->GetShownLink(0), false), links->GetShownLink(shown - 1)) << "wraps";
        delete menu;
    }
}

}  // namespace
}  // namespace barstest
