// The toolbars list item: its menu lists the toolbars the user may close, each checked while it shows,
// and opens nothing while the bars are customised or designed.

#include "tests/bars/support/DockedBarsFixture.h"

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/extended/uxBarExtMiscToolbarsList.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace barstest {
namespace {

using ToolbarsListTest = DockedBarsTest;

TEST_F(ToolbarsListTest, TheMenuListsTheClosableToolbarsCheckedWhileShown)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
    bars[1]->SetAllowClose(false);
    bars[2]->SetVisible(false);
    auto* list = new bars::TuxBarToolbarsListItem(form);
    list->SetCaption("Toolbars");
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->AddItemLink(list);
    driver.Pump();
    auto* control = dynamic_cast<bars::TuxBarToolbarsListItemControl*>(link->Control());
    ASSERT_NE(control, nullptr);

    bars::TCustomuxBarControl* menu = control->CreateSubMenuControl();
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<std::string, bool>> entries;
    for (int i = 0; i < list->ItemLinks()->Count(); ++i) {
        auto* entry = dynamic_cast<bars::TuxBarButton*>(list->ItemLinks()->At(i)->Item());
        ASSERT_NE(entry, nullptr);
        entries.emplace_back(entry->Caption(), entry->Down());
    }
    const std::vector<std::pair<std::string, bool>> expected{
        {"Bar 0", true}, {"Bar 2", false}, {"&Customize...", false}};
    EXPECT_EQ(entries, expected);
    delete menu;

    // No menu while the toolbars are customised or designed; the bars make their controls anew for either.
    const auto opensNothing = [&] {
        driver.Pump();
        auto* again = dynamic_cast<bars::TuxBarToolbarsListItemControl*>(link->Control());
        return again && !again->CreateSubMenuControl();
    };
    manager->SetCustomizing(true);
    EXPECT_TRUE(opensNothing()) << "customising";
    manager->SetCustomizing(false);
    manager->SetDesigning(true);
    EXPECT_TRUE(opensNothing()) << "designing";
}

// Each opening refills the menu: the entries it made go, a command placed in the item's links stays, and a
// link standing for no item goes too rather than stopping the refill.
TEST_F(ToolbarsListTest, RefillingTheMenuFreesOnlyItsOwnEntries)
{
    AddBars({{0, 0, 1}});
    auto* list = new bars::TuxBarToolbarsListItem(form);
    list->SetCaption("Toolbars");
    auto* placed = new bars::TuxBarButton(form);
    placed->SetName("PlacedCommand");
    placed->SetCaption("Placed");
    list->ItemLinks()->AddItemLink(placed);
    list->ItemLinks()->AppendLink();
    bars::TuxBarItemLink* link = manager->Bars()->GetBarAt(0)->ItemLinks()->AddItemLink(list);
    driver.Pump();
    auto* control = dynamic_cast<bars::TuxBarToolbarsListItemControl*>(link->Control());
    ASSERT_NE(control, nullptr);
    const auto captions = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < list->ItemLinks()->Count(); ++i) {
            bars::TuxBarItem* item = list->ItemLinks()->At(i)->Item();
            shown.push_back(item ? item->Caption() : "<no item>");
        }
        return shown;
    };
    const std::vector<std::string> expected{"Placed", "Bar 0", "&Customize..."};
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        bars::TCustomuxBarControl* menu = control->CreateSubMenuControl();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(captions(), expected);
        EXPECT_EQ(form->FindComponent("PlacedCommand"), placed);
        delete menu;
    }
}

}  // namespace
}  // namespace barstest
