// The list of recently used entries: the count it keeps, entries removed by text or object, long paths
// shortened for the menu, and a clicked entry that goes when the list is told so.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/StoredManagerWindow.h"
#include "tests/bars/support/SubMenuFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarExtMiscMRU.h"

#include "platform/gui/core/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// The tests follow the list's entries through the things that change them: a new limit, loading
// from text, removal by call and removal by click. Most of them work on the item alone, on a
// managed form made by NewList; the last one goes through a shown menu, where the entries appear
// as items of their own. The selected index is watched together with the entries, because it would
// point at the wrong one after a removal.
class MRUListTest : public BarControlTest {
protected:
    bars::TuxBarMRUListItem* NewList(int entries)
    {
        MakeManagedForm(300, 200);
        auto* list = new bars::TuxBarMRUListItem(form);
        // Zero lifts the limit before the entries go in. A new list keeps five, so seven added
        // under that limit would not all stay.
        list->SetMaxItemCount(0);
        for (int i = 0; i < entries; ++i) {
            list->Items()->Add("/home/user/pump" + std::to_string(i) + ".rvx");
        }
        return list;
    }
    static std::vector<std::string> Entries(const bars::TuxBarMRUListItem& list)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < list.Items()->Count(); ++i) {
            entries.push_back(list.Items()->Strings(i));
        }
        return entries;
    }
};

TEST_F(MRUListTest, TheCountKeepsTheFirstEntriesAndANegativeOneIsNoLimit)
{
    // A negative count is stored as 0, and both mean no limit. A limit of 5 cuts seven entries to
    // pump0 up to pump4, while 9 is above the number present and cuts none.
    const struct {
        int count;
        int stored;
        int kept;
    } cases[] = {{5, 5, 5}, {-3, 0, 7}, {0, 0, 7}, {9, 9, 7}};
    for (const auto& c : cases) {
        bars::TuxBarMRUListItem* list = NewList(7);
        list->SetMaxItemCount(c.count);
        EXPECT_EQ(list->MaxItemCount(), c.stored) << c.count;
        ASSERT_EQ(list->Items()->Count(), c.kept) << c.count;
        // The last entry left must be the one numbered kept - 1, which shows that the cut came off
        // the end.
        EXPECT_EQ(list->Items()->Strings(c.kept - 1), "/home/user/pump" + std::to_string(c.kept - 1) + ".rvx");
        // NewList makes a new form on each round, so the old one goes here together with its list,
        // and the pointer is cleared so that it does not outlive the form.
        delete form;
        form = nullptr;
    }
}

TEST_F(MRUListTest, AStoredListKeepsNoMoreEntriesThanItsCountOnceLoaded)
{
    std::string entries;
    for (int i = 0; i < 7; ++i) {
        entries += "\n        '/home/user/pump" + std::to_string(i) + ".rvx'";
    }
    // With no count stored, the default of five applies. The count stands after the entries in the
    // text, so for 0 and 9 all seven survive only if the default limit is not enforced while the
    // list is still being read.
    const struct {
        const char* count;
        int kept;
    } cases[] = {{"", 5}, {"      MaxItemCount = 3\n", 3}, {"      MaxItemCount = 0\n", 7},
                 {"      MaxItemCount = 9\n", 7}};
    for (const auto& c : cases) {
        gui::TForm root(nullptr);
        editorstest::ReadStoredText(root, StoredManagerWindow("    object mruFiles: TuxBarMRUListItem\n"
                                                              "      Items.Strings = (" +
                                                              entries + ")\n" + c.count + "    end\n"));
        auto* list = dynamic_cast<bars::TuxBarMRUListItem*>(root.FindComponent("mruFiles"));
        ASSERT_NE(list, nullptr) << c.count;
        ASSERT_EQ(list->Items()->Count(), c.kept) << c.count;
        EXPECT_EQ(list->Items()->Strings(c.kept - 1), "/home/user/pump" + std::to_string(c.kept - 1) + ".rvx")
            << c.count << ": the first entries stay";
    }
}

TEST_F(MRUListTest, AnEntryIsRemovedByItsTextOrElseByItsObject)
{
    bars::TuxBarMRUListItem* list = NewList(3);
    int marker = 0;
    list->Items()->SetObjects(2, &marker);
    // The three calls cover a match by text, an empty text that leaves the choice to the object,
    // and a text that matches nothing with no object given. They take pump0, pump2 and nothing, so
    // pump1 is left.
    list->RemoveItem("/home/user/pump0.rvx", nullptr);
    list->RemoveItem("", &marker);
    list->RemoveItem("/home/user/none.rvx", nullptr);
    EXPECT_EQ(Entries(*list), std::vector<std::string>{"/home/user/pump1.rvx"});
}

TEST_F(MRUListTest, ALongPathShowsShortenedWithItsFileName)
{
    bars::TuxBarMRUListItem* list = NewList(0);
    // The path is 11 + 580 + 12 = 603 characters long.
    const std::string path = "/home/user/" + std::string(580, 'p') + "/station.rvx";
    list->Items()->Add(path);
    EXPECT_EQ(list->GetDisplayText(0), bars::uxBarShortenPath(path));
    // Without this check the comparison above would also pass if the path came back unshortened.
    EXPECT_LT(list->GetDisplayText(0).size(), path.size());
}

TEST_F(MRUListTest, AClickedEntryGoesOnlyWhenAskedAndNotWhileDesigning)
{
    const struct {
        const char* name;
        bool removeOnClick;
        bool designing;
        int count;
        int index;
    } cases[] = {{"removes", true, false, 2, -1}, {"keeps", false, false, 3, 1}, {"designing", true, true, 3, -1}};
    // All rows click the middle entry, pump1. Removal leaves two entries and resets the index to
    // -1; a click that keeps the entry leaves the index at 1.
    for (const auto& c : cases) {
        bars::TuxBarMRUListItem* list = NewList(3);
        list->SetRemoveItemOnClick(c.removeOnClick);
        // Design mode is set before the click and outweighs the removal option, so that clicking
        // in a designer does not change the stored entries.
        manager->SetDesigning(c.designing);
        list->SetItemIndex(1);
        list->Click();
        EXPECT_EQ(list->Items()->Count(), c.count) << c.name;
        if (c.removeOnClick && !c.designing) {
            EXPECT_EQ(list->Items()->IndexOf("/home/user/pump1.rvx"), -1) << c.name;
        }
        EXPECT_EQ(list->ItemIndex(), c.designing ? 1 : c.index) << c.name;
        delete form;
        form = nullptr;
    }
}

using MRUListInMenuTest = SubMenuTest;

TEST_F(MRUListInMenuTest, ClickingAnEntryOfTheMenuRemovesIt)
{
    auto* list = new bars::TuxBarMRUListItem(form);
    for (const char* path : {"/home/user/pump.rvx", "/home/user/fan.rvx", "/home/user/duct.rvx"}) {
        list->Items()->Add(path);
    }
    list->SetRemoveItemOnClick(true);
    subItem->ItemLinks()->AddItemLink(list);
    bars::TuxBarSubMenuControl* menu = ShowMenu();
    bars::TuxBarItem* fan = nullptr;
    // The search comes after the menu is shown, because the entries' items are then among the
    // links. They are matched by part of the caption, so text around the file name does not
    // matter.
    for (int i = 0; i < subItem->ItemLinks()->Count(); ++i) {
        bars::TuxBarItem* item = subItem->ItemLinks()->At(i)->Item();
        fan = item->Caption().find("fan.rvx") != std::string::npos ? item : fan;
    }
    ASSERT_NE(fan, nullptr) << "the entries show in the menu";
    // The click goes to the entry's own item, and the list has to learn from it which string to
    // remove.
    fan->Click();
    EXPECT_EQ(list->Items()->IndexOf("/home/user/fan.rvx"), -1);
    EXPECT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(list->ItemIndex(), -1);
    // The menu is deleted by the test that showed it.
    delete menu;
}

}  // namespace
}  // namespace barstest
