// The main window's menus under keyboard navigation: selecting the main menu bar selects "&File", arrows
// in an open menu that find nothing beside the selected item pass to the main menu bar, Left in a deeper
// menu closes only that menu, and the labels of the items: their own key tips cut to three characters,
// else the letter of a Ctrl shortcut, else the accelerator, else "Y".

#include "tests/bars/support/MainBarsFixture.h"
#include "tests/bars/support/RecordingNavigation.h"
#include "tests/bars/support/HelperOf.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/navigation/uxBarAccessibilityHelpers.h"

#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace barstest {
namespace {

using bars::TuxBarAccessibilityHelper;

// Calls the bars' accessibility helpers directly, with MakeSelected, ProcessKey and the key tip
// calls, and checks the outcome in two places: the bar controls themselves, and a recorder that
// notes what navigation selected, which keys were passed on and for which container key tips were
// shown. SetUp finds the main menu bar and the File sub-item that the tests start from. The driver
// is pumped after a key or label that opens or closes a menu, before the test looks at that menu's
// bar control.
class BarMenuNavigationTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so without this
        // check the lines below would go on to use a manager and window that may not have been
        // made.
        if (HasFatalFailure()) {
            return;
        }
        // Every test relies on the main menu bar being the manager's first bar.
        menuBar = manager->Bars()->GetBarAt(0)->GetBarControl();
        file = Item<bars::TuxBarSubItem>("uxBarSubItem1");
        navigation.Install();
    }
    void TearDown() override
    {
        // The recorder goes before the base fixture takes its window down. GoogleTest runs
        // TearDown even after a SetUp that returned early, so this call can come without an
        // Install before it.
        navigation.Remove();
        MainBarsFixture::TearDown();
    }

    template <class T>
    T* Item(const char* name)
    {
        // A component of another type gives null here, not a pointer of the wrong type.
        return dynamic_cast<T*>(window->FindComponent(name));
    }
    // Gives null both for a null link and for a link that has no control at the moment, such as
    // one in a menu that is not open.
    static TuxBarAccessibilityHelper* HelperOfControl(bars::TuxBarItemLink* link)
    {
        return link && link->Control() ? HelperOf(link->Control()->IAccessibilityHelper()) : nullptr;
    }
    TuxBarAccessibilityHelper* MenuBarHelper() { return HelperOf(menuBar->IAccessibilityHelper()); }

    // The main menu bar selected as navigation selects it, then the File menu opened by Down.
    bars::TuxBarSubMenuControl* OpenFileMenu()
    {
        // The bar must be selected first: that makes File its selected title, and Down then acts
        // on File.
        MenuBarHelper()->MakeSelected(false);
        win::WORD down = win::VK_DOWN;
        EXPECT_TRUE(MenuBarHelper()->ProcessKey(down)) << "File takes Down and opens";
        driver.Pump();
        auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
        // An ASSERT cannot be used in a function that returns a value, so a failure here does not
        // stop the test; callers that use the menu check it for null themselves.
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    RecordingNavigation navigation;
    // The main menu bar as the toolbar it is.
    bars::TuxBarControl* menuBar = nullptr;
    bars::TuxBarSubItem* file = nullptr;
};

TEST_F(BarMenuNavigationTest, SelectingTheMainMenuBarSelectsFileForTheKeyboard)
{
    TuxBarAccessibilityHelper* helper = MenuBarHelper();
    // The bar is its own default object, so selecting it leaves the bar, not File, as navigation's
    // selected object. File is selected only as a control within the bar.
    EXPECT_EQ(HelperOf(helper->DefaultObject()), helper);
    helper->MakeSelected(false);
    EXPECT_EQ(HelperOf(navigation.selected), helper);
    EXPECT_EQ(HelperOf(navigation.selectedParent),
              HelperOf(manager->Bars()->DefaultDockControl(bars::dsTop)->IAccessibilityHelper()));
    bars::TuxBarItemControl* selected = menuBar->GetSelectedControl();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetItem()->Caption(), "&File");
    EXPECT_EQ(bars::uxBarActiveBarControl(), menuBar);

    helper->LeaveSelection(nullptr);
    EXPECT_EQ(menuBar->GetSelectedControl(), nullptr) << "the bar leaves keyboard mode";
    EXPECT_EQ(navigation.selected, nullptr);
}

// Entering the menus selects the bar itself with File shown selected: the first arrow steps on from File,
// along the bar and round its ends, not onto File again.
TEST_F(BarMenuNavigationTest, ArrowsOnTheSelectedMainMenuBarStepFromItsSelectedTitle)
{
    TuxBarAccessibilityHelper* helper = MenuBarHelper();
    helper->MakeSelected(false);
    bars::TuxBarItemLinks* titles = menuBar->ItemLinks();
    // The cases below rest on this count: from File at index 0, Right goes to 1, and Left wraps
    // round to the last title, 3.
    ASSERT_EQ(titles->Count(), 4);
    const struct {
        bars::TuxBarNavigationDirection direction;
        int title;
    } cases[] = {{bars::bndRight, 1}, {bars::bndLeft, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(HelperOf(helper->NeighbourInDirection(c.direction)), HelperOfControl(titles->At(c.title)));
    }
}

TEST_F(BarMenuNavigationTest, ArrowsThatFindNothingBesideTheSelectionInAMenuPassToTheMainMenuBar)
{
    bars::TuxBarSubMenuControl* menu = OpenFileMenu();
    ASSERT_NE(menu, nullptr);
    TuxBarAccessibilityHelper* menuHelper = HelperOf(menu->IAccessibilityHelper());
    EXPECT_EQ(menuHelper->GetNavigationParent(), HelperOfControl(menuBar->ItemLinks()->At(0)))
        << "a menu hangs below the item that opened it";
    // Down moves the selection through the links, Up back.
    menu->SetSelectedControl(nullptr);
    // With the selection cleared there is no item to step from, so Down has to land on the first
    // selectable link.
    win::WORD key = win::VK_DOWN;
    EXPECT_TRUE(menuHelper->ProcessKey(key));
    ASSERT_NE(menu->GetSelectedControl(), nullptr);
    EXPECT_EQ(menu->GetSelectedControl()->ItemLink(), file->ItemLinks()->FirstSelectableLink());

    for (const win::WORD arrow : {win::VK_RIGHT, win::VK_LEFT}) {
        SCOPED_TRACE(arrow);
        // Cleared for each arrow, so that the single key expected below is the one from this
        // press.
        navigation.keys.clear();
        win::WORD pressed = arrow;
        EXPECT_TRUE(menuHelper->ProcessKey(pressed)) << "a menu handles every key";
        ASSERT_EQ(navigation.keys.size(), 1u);
        EXPECT_EQ(navigation.keys[0].key, arrow);
        // The key goes to the bar's helper along with File's own title as the selected object,
        // which tells the bar where to step from.
        EXPECT_EQ(HelperOf(navigation.keys[0].object), MenuBarHelper());
        EXPECT_EQ(HelperOf(navigation.keys[0].selected), HelperOfControl(menuBar->ItemLinks()->At(0)));
    }
}

TEST_F(BarMenuNavigationTest, LeftInADeeperMenuClosesOnlyThatMenu)
{
    auto* recent = new bars::TuxBarSubItem(window.get());
    recent->SetCaption("Re&cent");
    recent->ItemLinks()->AddItemLink(Item<bars::TuxBarItem>("HIS1"));
    auto* opened = new bars::TuxBarButton(window.get());
    opened->SetCaption("Opened");
    recent->ItemLinks()->AddItemLink(opened);
    // Added before the menu opens, so that the link gets its control when the menu is shown, and
    // added at the end, which is why it is found below at Count() - 1.
    file->ItemLinks()->AddItemLink(recent);

    bars::TuxBarSubMenuControl* menu = OpenFileMenu();
    ASSERT_NE(menu, nullptr);
    bars::TuxBarItemLink* recentLink = file->ItemLinks()->At(file->ItemLinks()->Count() - 1);
    ASSERT_NE(recentLink->Control(), nullptr);
    menu->SetSelectedControl(recentLink->Control());
    win::WORD right = win::VK_RIGHT;
    EXPECT_TRUE(HelperOf(menu->IAccessibilityHelper())->ProcessKey(right));
    driver.Pump();
    auto* deeper = dynamic_cast<bars::TuxBarSubMenuControl*>(recent->ItemLinks()->BarControl());
    ASSERT_NE(deeper, nullptr) << "Right opens the sub-item's menu";
    EXPECT_TRUE(navigation.keys.empty()) << "the sub-item took Right";

    win::WORD left = win::VK_LEFT;
    EXPECT_TRUE(HelperOf(deeper->IAccessibilityHelper())->ProcessKey(left));
    driver.Pump();
    // An open menu is known by its links' bar control, which is null again once the menu has
    // closed. The closed menu's own pointer is not used after this.
    EXPECT_EQ(recent->ItemLinks()->BarControl(), nullptr) << "the deeper menu closed";
    EXPECT_EQ(file->ItemLinks()->BarControl(), menu) << "the File menu stays open";
    EXPECT_TRUE(navigation.keys.empty()) << "nothing passed to the main menu bar";
}

TEST_F(BarMenuNavigationTest, AnItemsLabelIsItsKeyTipElseACtrlLetterElseItsAcceleratorElseY)
{
    auto* closeButton = Item<bars::TuxBarItem>("uxBarButton1");
    ASSERT_NE(closeButton, nullptr);
    struct Case {
        const char* caption;
        gui::TShortCut shortCut;
        const char* keyTip;
        const char* label;
    };
    // Only Ctrl with a letter and no other modifier gives the label: Ctrl+Shift+S on "Sa&ve" falls
    // through to the accelerator, V, while Ctrl+F2 and Ctrl+5 on "Save", which has no accelerator,
    // end at "Y". An accelerator's letter is put in upper case, x to X, but a key tip keeps its
    // case, so "q" stays "q" and "QUIT APPLICATION" is cut to "QUI".
    const Case cases[] = {
        {"E&xit", 0, "", "X"},
        {"Save", gui::ShortCut('S', gui::With(0, gui::ssCtrl)), "", "S"},
        {"&Save", gui::ShortCut('S', gui::With(0, gui::ssCtrl)), "", "S"},
        {"Sa&ve", gui::ShortCut('S', gui::With(gui::With(0, gui::ssCtrl), gui::ssShift)), "", "V"},
        {"Save", gui::ShortCut(win::VK_F2, gui::With(0, gui::ssCtrl)), "", "Y"},
        {"Save", gui::ShortCut('5', gui::With(0, gui::ssCtrl)), "", "Y"},
        {"Save", 0, "", "Y"},
        {"E&xit", 0, "q", "q"},
        {"E&xit", 0, "QUIT APPLICATION", "QUI"},
    };
    // The menu stays open through all the cases, because a helper is reached through a link's
    // control.
    OpenFileMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + c.keyTip);
        closeButton->SetCaption(c.caption);
        closeButton->SetShortCut(c.shortCut);
        closeButton->SetKeyTip(c.keyTip);
        driver.Pump();
        bars::TuxBarItemLink* link = nullptr;
        for (int i = 0; i < file->ItemLinks()->Count(); ++i) {
            if (file->ItemLinks()->At(i)->Item() == closeButton) {
                link = file->ItemLinks()->At(i);
            }
        }
        TuxBarAccessibilityHelper* helper = HelperOfControl(link);
        // Also catches a button that has no link in the File menu, or a link without a control.
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->BuildKeyTip(), c.label);
    }
}

TEST_F(BarMenuNavigationTest, TheMainMenuBarsLabelsSitAtItsItemsCentresAndTypingOneOpensItsMenu)
{
    bars::TuxBarKeyTipDataList labels;
    MenuBarHelper()->CollectChildKeyTips(labels);
    ASSERT_EQ(labels.size(), 4u);
    const char* expected[] = {"F", "R", "T", "H"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const bars::TuxBarKeyTipInfo& info = labels[i]->Info();
        EXPECT_EQ(info.KeyTip, expected[i]);
        EXPECT_TRUE(info.Visible);
        EXPECT_TRUE(info.Enabled);
        win::RECT rect{};
        menuBar->GetItemScreenRect(menuBar->ItemLinks()->At(int(i))->Control(), rect);
        // The base point is in screen coordinates, at the middle of the item's rectangle by
        // whole-number division: edges at 10 and 51 give 30.
        EXPECT_EQ(info.BasePoint.x, (rect.left + rect.right) / 2);
        EXPECT_EQ(info.BasePoint.y, (rect.top + rect.bottom) / 2);
    }
    labels[0]->Info().Execute();
    driver.Pump();
    auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr) << "a sub-item's label opens its menu";
    ASSERT_EQ(navigation.shown.size(), 1u);
    EXPECT_EQ(HelperOf(navigation.shown[0].container), HelperOf(menu->IAccessibilityHelper()))
        << "the key tips move to the opened menu";

    bars::TuxBarKeyTipDataList menuLabels;
    HelperOf(menu->IAccessibilityHelper())->CollectChildKeyTips(menuLabels);
    // Links without a control give no label, so four fewer labels than links are expected.
    EXPECT_EQ(menuLabels.size(), std::size_t(file->ItemLinks()->Count() - 4)) << "the hidden reports have no controls";
}

}  // namespace
}  // namespace barstest
