// The application menu with a small owner of its own (the program places none): the extra pane's width
// from its fixed size at the text size or from its share of the content, the command buttons laid out
// along the bottom, the command buttons following the button items they show, and the extra pane's
// entries shown inside the menu, chosen by click or key and walked by the keyboard with the other areas.

#include "tests/bars/support/AppMenuFixture.h"
#include "tests/bars/support/RecordingNavigation.h"
#include "tests/bars/support/StoredLayout.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarExtraPane.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/toolbars/uxBarLayout.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/Component.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/IniFiles.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/GdiTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Shows an application menu, changes its settings or sends it input, and compares the sizes,
// links, selection and bars that result with values worked out in the test. The AppMenuTest cases
// shape the menu through the owner's pane size, the painter and the commands added. The
// ExtraPaneTest cases work with a pane of three links, a header and two entries, whose choices end
// up in the chosen list. Input goes through the driver, window messages or the accessibility
// helper, and the message queue is pumped before the outcome is read. A test that closes the menu
// reads the result from the owner or the manager.
TEST_F(AppMenuTest, AFixedExtraPaneScalesWithTheTextSizeAndARatioTakesItsShareOfTheContent)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    const int textSize = menu->TextSize();
    ASSERT_GT(textSize, 0);
    // With no share asked for, this measurement gives the width without a pane, which the later
    // cases add to. The assert below makes sure that no pane has slipped into it.
    owner->widthRatio = 0;
    win::SIZE plain{};
    menu->GetContentSize(plain);
    ASSERT_EQ(menu->ExtraPaneSize(), 0);

    // A fixed size is multiplied by the menu's text size over the painter's base text size, so 300
    // with a base twice the text size gives 300 * 1 / 2 = 150. A ratio is taken of the width
    // without the pane: 400 pixels at 0.5 give a pane of 200 and a menu of 600.
    const struct {
        int fixedSize;
        double ratio;
        int baseTextSize;
        int pane;
    } cases[] = {
        {300, 0, textSize, 300},                                       // at the painter's base text size
        {300, 0, textSize * 2, 150},                                   // the text half as large
        {0, 0.5, textSize, int(std::lround(plain.cx * 0.5))},          // half the content width
    };
    // The menu stays open while the owner and the painter change, so GetContentSize has to work
    // the pane out anew on every call and may not keep an earlier result.
    for (const auto& c : cases) {
        owner->fixedSize = c.fixedSize;
        owner->widthRatio = c.ratio;
        painter.baseTextSize = c.baseTextSize;
        win::SIZE size{};
        menu->GetContentSize(size);
        EXPECT_EQ(menu->ExtraPaneSize(), c.pane) << c.fixedSize << ' ' << c.ratio << ' ' << c.baseTextSize;
        EXPECT_EQ(size.cx, plain.cx + c.pane) << "the content grows by the pane";
    }
}

// Checks both sides of the pane's left edge: the items stop there, and the bounds handed to child
// menus start there. The size is set before the menu is shown, so the window is laid out with it.
TEST_F(AppMenuTest, TheExtraPaneTakesTheRightOfTheItemsAndBoundsTheChildMenus)
{
    owner->fixedSize = 120;
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    // The width is asked from the menu instead of being taken as 120, because the fixed size is
    // scaled by the text size.
    const int pane = menu->ExtraPaneSize();
    const win::RECT extra = menu->ExtraPaneRect();
    EXPECT_EQ(extra.right - extra.left, pane);
    EXPECT_EQ(menu->ItemsRect().right, extra.left) << "the items end where the pane starts";
    win::RECT bounds{};
    ASSERT_TRUE(menu->DictatesSubMenuBounds(bounds));
    // The pane's rectangle is relative to the menu window while the bounds are on the screen, so
    // the corner is converted first. The width is the same in both and needs no conversion.
    win::POINT origin{extra.left, extra.top};
    win::ClientToScreen(menu->Handle(), &origin);
    EXPECT_EQ(bounds.left, origin.x) << "in screen coordinates";
    EXPECT_EQ(bounds.top, origin.y);
    EXPECT_EQ(bounds.right - bounds.left, pane);
}

// The six widths add up to 470, and five gaps of 6 bring the full row to 500 pixels. The narrow
// pane keeps the menu below that, so some buttons have to go.
TEST_F(AppMenuTest, CommandButtonsThatDoNotFitAreLeftOutFromTheRightAndTheRowEndsAtTheRightEdge)
{
    owner->fixedSize = 60;
    const std::vector<int> widths = {70, 50, 90, 80, 120, 60};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        AddCommand("Command " + std::to_string(i), widths[i]);
    }
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    const win::RECT row = menu->ButtonsRect();
    ASSERT_GT(row.right - row.left, 0);

    // Counted here from the widths alone: as many as fit from the left with 6 pixels between them.
    std::size_t fitting = 0;
    // The gap is counted only from the second button on. In a row of 250 pixels the sums are 70,
    // 126 and 222, and the fourth button would need 222 + 6 + 80 = 308, so three fit.
    for (int used = 0; fitting < widths.size(); ++fitting) {
        const int next = used + (fitting ? 6 : 0) + widths[fitting];
        if (next > row.right - row.left) {
            break;
        }
        used = next;
    }
    // Both bounds are needed for the loop below to see a placed button as well as one left out.
    ASSERT_GT(fitting, 0u);
    ASSERT_LT(fitting, widths.size()) << "the menu must be too narrow for all of them";

    bars::TuxBarItemLinks* links = menu->ButtonLinks();
    // A button that does not fit still counts as a shown link. Only its empty rectangle tells that
    // it is left out, so code that walks the shown links must expect empty rectangles.
    ASSERT_EQ(links->ShownLinkCount(), int(widths.size()));
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const win::RECT rect = links->GetShownLink(int(i))->ItemRect();
        if (i >= fitting) {
            EXPECT_TRUE(rect.right <= rect.left) << "button " << i << " is left out";
            continue;
        }
        EXPECT_EQ(rect.right - rect.left, widths[i]) << i;
        EXPECT_EQ(rect.top, row.top);
        EXPECT_EQ(rect.bottom, row.bottom);
        if (i > 0) {
            EXPECT_EQ(rect.left - links->GetShownLink(int(i) - 1)->ItemRect().right, 6) << i;
        }
        // Together with the exact widths and gaps this fixes the place of the whole row: with 222
        // of 250 pixels used, the first button starts 28 pixels from the left, and the spare room
        // lies before it.
        if (i + 1 == fitting) {
            EXPECT_EQ(rect.right, row.right) << "the row ends at the right edge";
        }
    }
}

// What a painter is given to draw a command button with: the width the button takes in the row, its own
// width when it has one, else the width its caption asks.
TEST_F(AppMenuTest, ACommandButtonsDrawParamsCarryTheWidthItTakesInTheRow)
{
    // A pane wide enough that both buttons fit in the row.
    owner->fixedSize = 300;
    AddCommand("Options", 70);
    // A width of 0 leaves the width to the caption.
    AddCommand("E&xit Program", 0);
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TuxBarItemLinks* links = menu->ButtonLinks();
    ASSERT_EQ(links->ShownLinkCount(), 2);
    std::vector<int> widths;
    for (int i = 0; i < links->ShownLinkCount(); ++i) {
        bars::TuxBarItemLink* link = links->GetShownLink(i);
        // The link hands out its control by a more general type, and the draw params are reached
        // through the command button's own class.
        auto* control = dynamic_cast<bars::TuxBarApplicationMenuButtonControl*>(link->Control());
        ASSERT_NE(control, nullptr);
        const win::RECT rect = link->ItemRect();
        EXPECT_EQ(control->AppMenuButtonParams().ButtonWidth, rect.right - rect.left) << i;
        widths.push_back(control->AppMenuButtonParams().ButtonWidth);
    }
    EXPECT_EQ(widths[0], 70);
    // The caption's width depends on the font, so no exact number is expected, only that there is
    // one and that it is not the neighbour's 70.
    EXPECT_GT(widths[1], 0);
    EXPECT_NE(widths[1], 70);
}

// The menu does not show the button item itself but an internal item of the command button.
// Caption and enabled state pass from the button item to the internal one, and a click passes back
// the other way.
TEST_F(AppMenuTest, ACommandButtonFollowsItsButtonItemAndEmptiesWhenTheItemGoes)
{
    bars::TuxBarButton* save = AddCommand("&Save", 0);
    bool clicked = false;
    // The handler is bound to this local object, which therefore has to live as long as the item
    // can be clicked.
    struct Clicks {
        bool* clicked;
        void Clicked(classes::TObject*) { *clicked = true; }
    } clicks{&clicked};
    save->OnClick = classes::TNotifyEvent::Of<&Clicks::Clicked>(&clicks);
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TuxBarApplicationMenuButton* button = owner->ApplicationMenuButtons()->Items(0);
    bars::TuxBarItem* shown = menu->ButtonLinks()->At(0)->Item();
    ASSERT_EQ(shown, button->InternalItem());
    EXPECT_EQ(shown->Caption(), "&Save");

    // These changes are made with the menu open, so the internal item must take them over at once,
    // without another showing.
    save->SetCaption("Save &All");
    save->SetEnabled(false);
    EXPECT_EQ(shown->Caption(), "Save &All");
    EXPECT_FALSE(shown->Enabled());
    save->SetEnabled(true);
    EXPECT_TRUE(shown->Enabled());

    shown->Click();
    EXPECT_TRUE(clicked) << "a click on the command button is the item's click";

    // The item is deleted while the command button still refers to it. The button has to drop its
    // reference, and the internal item must outlive the deleted one, since it is read right after.
    delete save;
    EXPECT_EQ(button->Item(), nullptr);
    EXPECT_EQ(shown->Caption(), "");
    EXPECT_EQ(shown->Visible(), bars::ivNever) << "the command button is empty";
}

TEST_F(ExtraPaneTest, ThePaneShowsItsListsEntriesUnderTheirHeaderAsRowsInsideTheMenu)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(dynamic_cast<bars::TuxBarExtraPaneControl*>(pane), nullptr);
    ASSERT_TRUE(pane->HandleAllocated());
    // IsChild also holds for windows nested deeper, so the dock control may stand between the menu
    // and the pane.
    EXPECT_TRUE(win::IsChild(menu->Handle(), pane->Handle())) << "the pane lies inside the menu window";
    EXPECT_TRUE(win::IsWindowVisible(pane->Handle()));

    // The dock covers the pane's rectangle of the menu.
    win::RECT dock{};
    win::GetWindowRect(menu->ExtraPaneDockControl()->Handle(), &dock);
    win::POINT origin{menu->ExtraPaneRect().left, menu->ExtraPaneRect().top};
    win::ClientToScreen(menu->Handle(), &origin);
    EXPECT_EQ(dock.left, origin.x);
    EXPECT_EQ(dock.top, origin.y);
    EXPECT_EQ(dock.right - dock.left, menu->ExtraPaneSize());

    bars::TuxBarItemLinks* links = menu->ExtraBar()->ItemLinks();
    std::vector<std::string> captions;
    // Carries the bottom of the previous row into the next round, so rows that overlap or stand
    // out of order fail. After the loop it is the height the rows need, which has to fit into the
    // pane.
    int bottom = 0;
    for (int i = 0; i < links->ShownLinkCount(); ++i) {
        bars::TuxBarItemLink* link = links->GetShownLink(i);
        captions.push_back(link->Item()->Caption());
        const win::RECT rect = link->ItemRect();
        EXPECT_GT(rect.bottom, rect.top) << i << " is placed";
        EXPECT_GE(rect.top, bottom) << i << " stands below the one before";
        EXPECT_EQ(rect.left, pane->ItemsRect().left) << i;
        bottom = rect.bottom;
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Recent Projects", "&1 north", "&2 south"}));
    EXPECT_LE(bottom, pane->ClientHeight());

    // The painter is told which pane it paints.
    pane->Repaint();
    driver.Pump();
    ASSERT_FALSE(painter.panesPainted.empty());
    for (bars::TuxBarExtraPaneControl* painted : painter.panesPainted) {
        EXPECT_EQ(painted, pane);
    }

    // The keyboard walks the menu's links, then the pane's.
    const std::vector<bars::TuxBarItemLink*> total = menu->TotalLinks();
    // The pane's three links take the places 6 to 8, after six others. The header is part of this
    // list although the selection passes over it.
    ASSERT_EQ(total.size(), 9u);
    EXPECT_EQ(total[6]->Item()->Caption(), "Recent Projects");
    EXPECT_EQ(total[8]->Item()->Caption(), "&2 south");
}

// The header is shown link 0, so shown link 2 is the second entry, which is recorded as 1 because
// the chosen entries count from 0.
TEST_F(ExtraPaneTest, AClickOnAnEntryChoosesItAndClosesTheMenu)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(pane, nullptr);
    bars::TuxBarItemLinks* links = menu->ExtraBar()->ItemLinks();
    ASSERT_EQ(links->ShownLinkCount(), 3);
    const win::RECT rect = links->GetShownLink(2)->ItemRect();
    // Taken before the click because the click closes the menu, and the menu pointer may not be
    // used afterwards. The links belong to the owner and can still tell that no control shows
    // them.
    bars::TuxBarItemLinks* ownLinks = owner->OwnedLinks();
    driver.Click(pane->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                 (rect.top + rect.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(chosen, std::vector<int>{1}) << "the second entry was chosen";
    EXPECT_EQ(ownLinks->BarControl(), nullptr) << "the menu closed";
}

TEST_F(ExtraPaneTest, TheKeyboardWalksFromTheRowsIntoThePaneAndOnToTheButtons)
{
    AddCommand("&Options", 60);
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(pane, nullptr);
    bars::TuxBarItemLinks* rows = owner->OwnedLinks();
    bars::TuxBarItemLinks* entries = menu->ExtraBar()->ItemLinks();
    bars::TuxBarItemLinks* buttons = menu->ButtonLinks();
    ASSERT_NE(entries->FirstSelectableLink(), nullptr);
    ASSERT_NE(entries->FirstSelectableLink(), entries->LastSelectableLink()) << "two entries to walk";
    ASSERT_NE(buttons->FirstSelectableLink(), nullptr);
    bars::TuxBarAccessibilityHelper* helper = bars::TuxBarAccessibilityHelper::Of(menu->IAccessibilityHelper());
    ASSERT_NE(helper, nullptr);
    // Looks in the menu first and then in the pane, as each holds a selection of its own. Rows and
    // command buttons are both found through the menu.
    const auto selected = [&]() -> bars::TuxBarItemLink* {
        if (bars::TuxBarItemControl* control = menu->GetSelectedControl()) {
            return control->ItemLink();
        }
        bars::TuxBarItemControl* control = pane->GetSelectedControl();
        return control ? control->ItemLink() : nullptr;
    };
    const auto press = [&](bars::TuxBarAccessibilityHelper* target, win::WORD key) {
        win::WORD pressed = key;
        EXPECT_TRUE(target->ProcessKey(pressed));
        driver.Pump();
    };

    // Starts on the last row, so that a single Down has to leave the area.
    menu->SetSelectedControl(rows->LastSelectableLink()->Control());
    press(helper, win::VK_DOWN);
    EXPECT_EQ(selected(), entries->FirstSelectableLink()) << "Down past the last row enters the pane";
    EXPECT_EQ(menu->GetSelectedControl(), nullptr) << "the row lets the selection go";

    // Tab is given to the pane's own helper, while the arrow keys go to the menu's helper even
    // when the selection is in the pane. Both ways have to move the same selection.
    bars::TuxBarAccessibilityHelper* paneHelper = bars::TuxBarAccessibilityHelper::Of(pane->IAccessibilityHelper());
    press(paneHelper, win::VK_TAB);
    EXPECT_EQ(selected(), entries->NextSelectableLink(entries->FirstSelectableLink(), false)) << "Tab moves down";
    ASSERT_EQ(selected(), entries->LastSelectableLink()) << "the second of the two entries";
    press(helper, win::VK_DOWN);
    EXPECT_EQ(selected(), buttons->FirstSelectableLink()) << "Down past the pane's last entry reaches the buttons";
    press(helper, win::VK_UP);
    EXPECT_EQ(selected(), entries->LastSelectableLink()) << "Up before the first button ends in the pane";
    // With just one command button, the next Down has no other button to go to and must wrap round
    // to the first row.
    ASSERT_EQ(buttons->FirstSelectableLink(), buttons->LastSelectableLink());
    press(helper, win::VK_DOWN);
    EXPECT_EQ(selected(), buttons->FirstSelectableLink());
    press(helper, win::VK_DOWN);
    EXPECT_EQ(selected(), rows->FirstSelectableLink()) << "after the last area the first";
}

TEST_F(ExtraPaneTest, EscapeClosesTheMenuWithItsPane)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    ASSERT_NE(PaneOf(menu), nullptr);
    // The pane's bar is the manager's only bar here, so the count has to fall from 1 to 0 once the
    // menu is gone.
    ASSERT_EQ(manager->Bars()->Count(), 1);
    // The menu's window goes first, its pane's links and controls after it.
    win::SendMessage(menu->Handle(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
    driver.Pump();
    EXPECT_EQ(owner->OwnedLinks()->BarControl(), nullptr) << "the menu closed";
    EXPECT_EQ(manager->Bars()->Count(), 0) << "the pane's bar went with it";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ExtraPaneTest, AKeyChoosingAnEntryMovesTheNavigatedSelectionIntoThePane)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(pane, nullptr);
    RecordingNavigation navigation;
    navigation.Install();
    // Starts the recorded selection on the menu itself with no item, so that the item and parent
    // found below come from the key alone.
    navigation.SetSelection(menu->IAccessibilityHelper(), nullptr);
    bars::TuxBarItemControl* south = menu->ExtraBar()->ItemLinks()->GetShownLink(2)->Control();
    ASSERT_NE(south, nullptr);

    // A key shared by several links only selects.
    menu->ClickItemControl(south, true);
    EXPECT_EQ(navigation.selected, south->IAccessibilityHelper());
    EXPECT_EQ(navigation.selectedParent, pane->IAccessibilityHelper());
    EXPECT_EQ(pane->GetSelectedControl(), south);
    EXPECT_TRUE(chosen.empty()) << "nothing ran";
    navigation.Remove();
}

// The digit comes from the entry's caption, where & marks the access key. The message goes to the
// menu's window and not to the pane's, so the menu has to look among the pane's links too.
TEST_F(ExtraPaneTest, AnEntrysAccessKeyRunsItFromTheMenu)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    ASSERT_NE(PaneOf(menu), nullptr);
    bars::TuxBarItemLinks* ownLinks = owner->OwnedLinks();
    win::SendMessage(menu->Handle(), win::WM_KEYDOWN, '2', 0);
    driver.Pump();
    EXPECT_EQ(chosen, std::vector<int>{1}) << "\"&2 south\" was run";
    EXPECT_EQ(ownLinks->BarControl(), nullptr) << "the menu closed";
}

TEST_F(ExtraPaneTest, ALayoutStoredWhileTheMenuShowsHoldsOnlyTheDesignedBars)
{
    manager->Bars()->AddBar()->SetCaption("Standard");
    // The pane's first showing makes its entries' items, which stay.
    ShowMenu();
    owner->OwnedLinks()->FreeBarControl();
    driver.Pump();
    // Taken after one showing, with the menu closed again. Otherwise the entries' items made by
    // that showing would make the two texts differ, whatever became of the pane's bar.
    const std::string designed = StoredLayoutText(manager);
    ASSERT_NE(designed.find("BarCount=1"), std::string::npos) << designed;
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    ASSERT_NE(PaneOf(menu), nullptr);
    ASSERT_EQ(manager->Bars()->Count(), 2) << "the pane's bar is one of the manager's while the menu shows";
    EXPECT_EQ(StoredLayoutText(manager), designed) << "the pane's bar is no part of the layout";

    rtl::TMemIniFile stored("");
    manager->WriteLayout(&stored, "Layout.", bars::skIniFile);
    manager->ReadLayout(&stored, "Layout.", bars::skIniFile);
    EXPECT_TRUE(menu->ExtraBar()->Visible()) << "reading a layout leaves the open pane alone";
    owner->OwnedLinks()->FreeBarControl();
    driver.Pump();
    // Read once more with the menu closed: had the pane's bar been stored, this would bring back a
    // second bar beside the designed one.
    manager->ReadLayout(&stored, "Layout.", bars::skIniFile);
    EXPECT_EQ(manager->Bars()->Count(), 1) << "the stored layout makes no bar of its own";
}

TEST_F(ExtraPaneTest, TheKeysPassOverThePanesHeader)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    bars::TCustomuxBarControl* pane = PaneOf(menu);
    ASSERT_NE(pane, nullptr);
    bars::TuxBarItemLinks* rows = owner->OwnedLinks();
    bars::TuxBarItemLinks* entries = menu->ExtraBar()->ItemLinks();
    ASSERT_EQ(entries->FullyVisibleLinkCount(), 3);
    ASSERT_NE(dynamic_cast<bars::TuxBarLabel*>(entries->GetShownLink(0)->Item()), nullptr) << "the header shows first";
    // Both directions are checked, since skipping the header forwards does not yet prove that
    // walking back wraps round it.
    EXPECT_EQ(entries->FirstSelectableLink(), entries->GetShownLink(1));
    EXPECT_EQ(entries->PrevSelectableLink(entries->GetShownLink(1), false), entries->GetShownLink(2))
        << "before the first entry comes the last, not the header";

    bars::TuxBarAccessibilityHelper* helper = bars::TuxBarAccessibilityHelper::Of(menu->IAccessibilityHelper());
    ASSERT_NE(helper, nullptr);
    // Goes from the last row into the pane and back out. If the header could be selected, Down
    // would stop on link 0, and Up from the first entry would stay in the pane.
    menu->SetSelectedControl(rows->LastSelectableLink()->Control());
    win::WORD key = win::VK_DOWN;
    EXPECT_TRUE(helper->ProcessKey(key));
    driver.Pump();
    ASSERT_NE(pane->GetSelectedControl(), nullptr);
    EXPECT_EQ(pane->GetSelectedControl()->ItemLink(), entries->GetShownLink(1));
    key = win::VK_UP;
    EXPECT_TRUE(helper->ProcessKey(key));
    driver.Pump();
    ASSERT_NE(menu->GetSelectedControl(), nullptr) << "Up from the first entry leaves the pane";
    EXPECT_EQ(menu->GetSelectedControl()->ItemLink(), rows->LastSelectableLink());
}

}  // namespace
}  // namespace barstest
