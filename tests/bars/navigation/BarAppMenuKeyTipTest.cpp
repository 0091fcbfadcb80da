// An application menu in keyboard navigation: the control that opened it may offer a helper of its own as
// the menu's parent, whose key-tip windows then show the menu's labels and to which escaping the menu's
// key tips leads; Up and Down asked of the extra pane go on through the menu's areas.

#include "tests/bars/support/AppMenuFixture.h"
#include "tests/bars/support/NavigationTree.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarExtraPane.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/keyboard/uxBarNavigation.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/navigation/uxBarAppMenuAccessibility.h"

#include "platform/classes/Interfaces.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/WinControl.h"
#include "platform/wintypes/Messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A control that opens application menus and offers keyboard navigation a helper of its own.
class OfferingControl : public gui::TWinControl, public bars::IuxBarAccessibilityHelperProvider {
public:
    using TWinControl::TWinControl;
    // The class info names the provider interface as implemented, which lets QueryInterface below
    // find it through classes::GetInterface. It is a local static, so it is built once, on first
    // use.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("OfferingControl", &gui::TWinControl::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<OfferingControl>(c).Implements<bars::IuxBarAccessibilityHelperProvider>();
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override
    {
        return classes::GetInterface(this, iid, object);
    }
    // The control is not reference counted: AddRef and Release do nothing, and giving back an
    // interface never destroys it.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    bars::IuxBarAccessibilityHelper* AccessibilityHelper() override { return offered; }

    // Read whenever the helper is asked for, so a test can change it between two menus. Null means
    // that the control offers nothing.
    bars::IuxBarAccessibilityHelper* offered = nullptr;
};

// Adds to the menu fixture an opener and a small navigation tree whose element the opener offers
// as its helper. The tree also keeps the label windows, so a test can read from tree->windows
// which labels are showing, whether the menu's or the opener's own.
class AppMenuKeyTipTest : public ExtraPaneTest {
protected:
    void SetUp() override
    {
        ExtraPaneTest::SetUp();
        // Shares its letter with another entry of the menu, which is why the labels expected below
        // contain O1 and O2 instead of a single O.
        AddCommand("&Options", 60);
        tree = std::make_unique<NavigationTree>(manager);
        // The owner's own element is a key-tip container with two labels of its own.
        ownElement = tree->Add(tree->root, "F", {0, 0, 40, 20});
        tree->AddRow(ownElement, {"H", "V"}, 30);
        // Created with the form as owner and parent, so the tests do not delete it themselves.
        opener = new OfferingControl(form);
        opener->SetParent(form);
        opener->SetBounds(0, 0, 40, 20);
        opener->offered = ownElement;
    }
    void TearDown() override
    {
        // The order matters. The menu's helper has an element of the tree as its parent and
        // borrows the tree's label windows, so navigation stops first, then the menu goes, and
        // only then the tree. The controller may not exist, hence the check.
        if (bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance()) {
            navigation->StopNavigation();
        }
        // Also reached when a test has already closed the menu and there is no bar control left.
        owner->OwnedLinks()->FreeBarControl();
        tree.reset();
        ExtraPaneTest::TearDown();
    }
    // The menu as the opener drops it down below itself.
    bars::TuxBarApplicationMenuControl* ShowFromOpener() { return ShowMenu(opener, {100, 100, 140, 120}); }
    static bars::TuxBarAccessibilityHelper* HelperOf(bars::TCustomuxBarControl* control)
    {
        return bars::TuxBarAccessibilityHelper::Of(control->IAccessibilityHelper());
    }
    // A missing link, or one without a control, gives null instead of failing, so the result can
    // be compared or asserted on directly.
    static bars::TuxBarAccessibilityHelper* HelperOf(bars::TuxBarItemLink* link)
    {
        return link && link->Control() ? bars::TuxBarAccessibilityHelper::Of(link->Control()->IAccessibilityHelper())
                                       : nullptr;
    }

    std::unique_ptr<NavigationTree> tree;
    NavigationElement* ownElement = nullptr;
    OfferingControl* opener = nullptr;
};

TEST_F(AppMenuKeyTipTest, TheOpenersHelperShowsTheMenusLabelsAndTypingOneRunsItsEntry)
{
    // The opener already offers its element when the menu is shown, and the bounds are not empty;
    // the menu's helper gets its navigation parent only with both.
    bars::TuxBarApplicationMenuControl* menu = ShowFromOpener();
    bars::TuxBarAccessibilityHelper* helper = HelperOf(menu);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetNavigationParent(), ownElement);
    EXPECT_EQ(helper->GetKeyTipWindowsManager(), &tree->windows) << "the opener's tree lends its label windows";

    // The real navigation controller is used here, not a recording one, so labels, keys and the
    // closing of the menu run as a whole.
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    ASSERT_NE(navigation, nullptr);
    navigation->ShowKeyTips(menu->IAccessibilityHelper(), "");
    // Rows, the pane's entries (not its header) and the command button, made unique.
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"1", "2", "A", "N", "O1", "O2", "P", "S", "X"}));

    // "2" is the complete label of the pane's second entry, so this one key is enough to run it.
    // The path recorded is that entry's.
    navigation->HandleKey('2', nullptr, nullptr);
    driver.Pump();
    EXPECT_EQ(chosenPaths, std::vector<std::string>{"C:\\Pumps\\south.kvx"});
    EXPECT_EQ(owner->OwnedLinks()->BarControl(), nullptr) << "the entry ran and closed the menu";
    EXPECT_TRUE(tree->windows.Texts().empty()) << "every label window went back";
}

TEST_F(AppMenuKeyTipTest, EscapeFromTheMenusKeyTipsClosesItAndShowsTheOpenersOwn)
{
    bars::TuxBarApplicationMenuControl* menu = ShowFromOpener();
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    ASSERT_NE(navigation, nullptr);
    navigation->ShowKeyTips(menu->IAccessibilityHelper(), "");
    // Makes sure the menu's labels were up, so that the change after Escape is one from the menu's
    // labels to the opener's.
    ASSERT_FALSE(tree->windows.Texts().empty());

    navigation->HandleKey(win::VK_ESCAPE, nullptr, nullptr);
    driver.Pump();
    // The labels are those of the two elements inside the opener's own, not the "F" of that
    // element itself: escaping leads into the container the menu was opened from.
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"H", "V"}));
    EXPECT_EQ(owner->OwnedLinks()->BarControl(), nullptr) << "the menu closed";
}

TEST_F(AppMenuKeyTipTest, WithoutAnOfferedHelperTheMenuHasNoParentOfItsOwn)
{
    // An ordinary window control, which does not implement the provider interface.
    auto* plain = new gui::TWinControl(form);
    plain->SetParent(form);
    // Each case takes away one of the things a parent needs: the helper, the interface or the
    // bounds. In the second the opener does offer its element, but the menu is shown from the
    // plain control, so that offer must not count.
    const struct {
        const char* what;
        gui::TWinControl* control;
        bars::IuxBarAccessibilityHelper* offered;
        win::RECT bounds;
    } cases[] = {
        {"an opener offering nothing", opener, nullptr, {100, 100, 140, 120}},
        {"an opener that offers no helper at all", plain, ownElement, {100, 100, 140, 120}},
        {"no bounds beside an opener", opener, ownElement, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the menu is shown, so that the menu meets the opener in the state the case
        // describes.
        opener->offered = c.offered;
        bars::TuxBarApplicationMenuControl* menu = ShowMenu(c.control, c.bounds);
        bars::TuxBarAccessibilityHelper* helper = HelperOf(menu);
        EXPECT_EQ(helper->GetNavigationParent(), nullptr);
        // The label windows come from the parent's tree, so without a parent there are none to
        // borrow.
        EXPECT_EQ(helper->GetKeyTipWindowsManager(), nullptr);
        // Closes the menu before the next case, so that each one starts with a newly shown menu.
        owner->OwnedLinks()->FreeBarControl();
        driver.Pump();
    }
}

TEST_F(AppMenuKeyTipTest, UpAndDownFromThePaneGoOnThroughTheMenusAreas)
{
    // Shown without the opener: moving between the menu's areas does not need a parent.
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(pane, nullptr);
    bars::TuxBarItemLinks* rows = owner->OwnedLinks();
    bars::TuxBarItemLinks* entries = menu->ExtraBar()->ItemLinks();
    // Shown link 0 of the pane is its header, so the two entries are at 1 and 2.
    bars::TuxBarItemLink* north = entries->GetShownLink(1);
    bars::TuxBarItemLink* south = entries->GetShownLink(2);
    bars::TuxBarItemLink* command = menu->ButtonLinks()->GetShownLink(0);
    ASSERT_NE(HelperOf(command), nullptr);

    // The areas follow each other as rows, pane and command buttons. Inside the pane the arrows
    // step from entry to entry; up from the first entry leads to the last row and down from the
    // last entry to the command button. With nothing selected in the pane, both directions lead to
    // the first row.
    const struct {
        const char* what;
        bars::TuxBarItemLink* selected;
        bars::TuxBarNavigationDirection direction;
        bars::TuxBarItemLink* expected;
    } cases[] = {
        {"none selected, down", nullptr, bars::bndDown, rows->FirstSelectableLink()},
        {"none selected, up", nullptr, bars::bndUp, rows->FirstSelectableLink()},
        {"first entry, down", north, bars::bndDown, south},
        {"first entry, up", north, bars::bndUp, rows->LastSelectableLink()},
        {"last entry, down", south, bars::bndDown, command},
        {"last entry, up", south, bars::bndUp, north},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for every case, to null as well, so that no selection is left over from the
        // case before.
        pane->SetSelectedControl(c.selected ? c.selected->Control() : nullptr);
        // Asked of either entry: the pane's selection decides.
        bars::TuxBarAccessibilityHelper* asked = HelperOf(c.selected ? c.selected : south);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(bars::TuxBarAccessibilityHelper::Of(asked->NeighbourInDirection(c.direction)), HelperOf(c.expected));
    }
}

TEST_F(AppMenuKeyTipTest, AnEntryAloneInTheMenuHasNoNeighbourAboveOrBelow)
{
    // Empties the areas on both sides of the pane and removes the second of its entries before the
    // menu is shown, which leaves one entry with nowhere to go.
    owner->OwnedLinks()->Clear();
    owner->ApplicationMenuButtons()->Clear();
    owner->entries.Delete(1);
    // Rows that are there only to give the pane its height, and cannot be selected.
    for (const char* caption : {"One", "Two", "Three", "Four"}) {
        auto* button = new bars::TuxBarButton(form);
        button->SetCaption(caption);
        button->SetEnabled(false);
        owner->OwnedLinks()->AddItemLink(button);
    }
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(pane, nullptr);
    bars::TuxBarItemLink* north = menu->ExtraBar()->ItemLinks()->GetShownLink(1);
    // If a row could be selected, Up would have a target and the check below would say nothing
    // about an entry on its own.
    ASSERT_EQ(owner->OwnedLinks()->FirstSelectableLink(), nullptr) << "no row can be selected";
    pane->SetSelectedControl(north->Control());
    for (bars::TuxBarNavigationDirection direction : {bars::bndUp, bars::bndDown}) {
        // The search must come back empty in both directions and not wrap round to the entry it
        // started from.
        EXPECT_EQ(HelperOf(north)->NeighbourInDirection(direction), nullptr) << direction;
    }
}

}  // namespace
}  // namespace barstest
