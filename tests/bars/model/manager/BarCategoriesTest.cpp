// A manager's categories: deleting, inserting, exchanging and moving them keeps each item in the category
// it was in, a deleted category takes its items along, the last one leaves "Default"; an item placed in a
// category stands behind that category's last item; and what each category shows.

#include "tests/bars/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A test fills the manager, runs an operation and then reads back two views of the result: Names
// gives the categories by position, CategoryOfEachItem gives the items by name. Comparing both
// shows up an index that shifted without its items, which neither view would reveal alone.
class BarCategoriesTest : public ItemTest {
protected:
    // Categories "A", "B", "C" with items a1, a2, b1, c1, c2.
    void Fill()
    {
        // A new manager already holds "Default". Clearing it first gives A, B and C the indexes 0,
        // 1 and 2 that the AddItem calls below rely on.
        categories()->Clear();
        categories()->Add("A");
        categories()->Add("B");
        categories()->Add("C");
        AddItem("a1", 0);
        AddItem("a2", 0);
        AddItem("b1", 1);
        AddItem("c1", 2);
        AddItem("c2", 2);
    }
    bars::TuxBarManagerCategories* categories() const { return manager->Categories(); }

    // Keyed by item name, so the manager's item order plays no part in a comparison. Names must be
    // unique, as a second item of the same name would overwrite the first one's entry. An item
    // that went with its category has no entry at all.
    std::map<std::string, int> CategoryOfEachItem() const
    {
        std::map<std::string, int> result;
        for (int i = 0; i < manager->GetItemCount(); ++i) {
            result[manager->GetItemAt(i)->Name()] = manager->GetItemAt(i)->Category();
        }
        return result;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < categories()->Count(); ++i) {
            names.push_back(categories()->Strings(i));
        }
        return names;
    }
};

TEST_F(BarCategoriesTest, ANewManagerHasTheDefaultCategory)
{
    EXPECT_EQ(Names(), std::vector<std::string>{"Default"});
}

TEST_F(BarCategoriesTest, DeletingTheOnlyCategoryLeavesDefault)
{
    categories()->Clear();
    categories()->Add("File");
    AddItem("open", 0);
    // The item goes along with "File", and "Default" takes the empty place, so the manager is not
    // left without a category.
    categories()->Delete(0);
    EXPECT_EQ(Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(manager->GetItemCount(), 0);
}

TEST_F(BarCategoriesTest, EachOperationKeepsItemsWithTheirCategory)
{
    using Categories = std::map<std::string, int>;
    // Each row starts from a fresh Fill and gives the names by position and the category index of
    // each item afterwards. For "move 0 to 2", B and C slide down by one and A lands at 2: the a
    // items go from 0 to 2, b1 from 1 to 0 and the c items from 2 to 1. The row "delete 5" names
    // an index past the end and expects nothing to change.
    const struct {
        const char* what;
        void (*operation)(bars::TuxBarManagerCategories&);
        std::vector<std::string> names;
        Categories items;
    } cases[] = {
        {"delete 1", [](bars::TuxBarManagerCategories& c) { c.Delete(1); }, {"A", "C"},
         {{"a1", 0}, {"a2", 0}, {"c1", 1}, {"c2", 1}}},
        {"delete 5", [](bars::TuxBarManagerCategories& c) { c.Delete(5); }, {"A", "B", "C"},
         {{"a1", 0}, {"a2", 0}, {"b1", 1}, {"c1", 2}, {"c2", 2}}},
        {"insert at 1", [](bars::TuxBarManagerCategories& c) { c.Insert(1, "N"); }, {"A", "N", "B", "C"},
         {{"a1", 0}, {"a2", 0}, {"b1", 2}, {"c1", 3}, {"c2", 3}}},
        {"append", [](bars::TuxBarManagerCategories& c) { c.Add("N"); }, {"A", "B", "C", "N"},
         {{"a1", 0}, {"a2", 0}, {"b1", 1}, {"c1", 2}, {"c2", 2}}},
        {"exchange 0 and 2", [](bars::TuxBarManagerCategories& c) { c.Exchange(0, 2); }, {"C", "B", "A"},
         {{"a1", 2}, {"a2", 2}, {"b1", 1}, {"c1", 0}, {"c2", 0}}},
        {"move 0 to 2", [](bars::TuxBarManagerCategories& c) { c.Move(0, 2); }, {"B", "C", "A"},
         {{"a1", 2}, {"a2", 2}, {"b1", 0}, {"c1", 1}, {"c2", 1}}},
        {"move 2 to 0", [](bars::TuxBarManagerCategories& c) { c.Move(2, 0); }, {"C", "A", "B"},
         {{"a1", 1}, {"a2", 1}, {"b1", 2}, {"c1", 0}, {"c2", 0}}},
        {"move 1 to 1", [](bars::TuxBarManagerCategories& c) { c.Move(1, 1); }, {"A", "B", "C"},
         {{"a1", 0}, {"a2", 0}, {"b1", 1}, {"c1", 2}, {"c2", 2}}},
    };
    for (const auto& c : cases) {
        // Fill uses the same item names on every turn, so the items of the case before must go
        // first. Taking index 0 until none is left works because a freed item leaves the manager's
        // list.
        while (manager->GetItemCount() > 0) {
            delete manager->GetItemAt(0);
        }
        Fill();
        c.operation(*categories());
        EXPECT_EQ(Names(), c.names) << c.what;
        EXPECT_EQ(CategoryOfEachItem(), c.items) << c.what;
    }
}

TEST_F(BarCategoriesTest, ACategorysSettingsTravelWithItsName)
{
    Fill();
    manager->SetCategoryVisible(0, false);
    manager->SetCategoryItemsVisible(0, bars::ivInCustomizing);
    // The order is now B, C, A. The settings made for index 0 must be found at 2, while index 0
    // answers with B's untouched defaults.
    categories()->Move(0, 2);
    EXPECT_TRUE(manager->GetCategoryVisible(0));
    EXPECT_FALSE(manager->GetCategoryVisible(2));
    EXPECT_EQ(manager->GetCategoryItemsVisible(2), bars::ivInCustomizing);
    EXPECT_EQ(manager->GetCategoryItemsVisible(0), bars::ivAlways);
    // Indexes outside 0 to 2 are answered, not refused: items count as never visible and the
    // category as hidden.
    EXPECT_EQ(manager->GetCategoryItemsVisible(3), bars::ivNever);
    EXPECT_FALSE(manager->GetCategoryVisible(-1));
    // B and C show and stand in front of the hidden A, so 0 and 1 map to themselves. For 2 there
    // is no visible category, which gives -1.
    EXPECT_EQ(manager->VisibleCategoryIndex(0), 0);
    EXPECT_EQ(manager->VisibleCategoryIndex(1), 1);
    EXPECT_EQ(manager->VisibleCategoryIndex(2), -1);
}

TEST_F(BarCategoriesTest, AnItemPlacedInACategoryStandsBehindItsLastItem)
{
    Fill();
    bars::TuxBarItem* c2 = manager->FindItemByName("c2");
    c2->SetCategory(0);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a1", "a2", "c2", "b1", "c1"}));
    // The item goes behind b1, the last of its new category, and not to the end of the whole list.
    // The order of the others stays as it was.
    manager->FindItemByName("a1")->SetCategory(1);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"a2", "c2", "b1", "a1", "c1"}));
    std::vector<bars::TuxBarItem*> ofA;
    EXPECT_EQ(manager->GetItemsOfCategory(0, ofA), 2);
    // The vector still holds a2 and c2 from the call before; a category that does not exist must
    // empty it as well as return 0.
    EXPECT_EQ(manager->GetItemsOfCategory(9, ofA), 0);
    EXPECT_TRUE(ofA.empty());
}

TEST_F(BarCategoriesTest, ItemsVisibleSwitchesTheItemsThatFollowedIt)
{
    Fill();
    bars::TuxBarItem* a1 = manager->FindItemByName("a1");
    bars::TuxBarItem* a2 = manager->FindItemByName("a2");
    // a2 was set apart by hand: the category's change leaves it.
    a2->SetVisible(bars::ivInCustomizing);
    // a1 still has the category's former value, ivAlways, and so counts as following it; a2
    // differs from that value and is passed over.
    manager->SetCategoryItemsVisible(0, bars::ivNever);
    EXPECT_EQ(a1->Visible(), bars::ivNever);
    EXPECT_EQ(a2->Visible(), bars::ivInCustomizing);
    EXPECT_EQ(manager->FindItemByName("b1")->Visible(), bars::ivAlways);
    // a1 now equals the category's ivNever, so it follows again on the way back.
    manager->SetCategoryItemsVisible(0, bars::ivAlways);
    EXPECT_EQ(a1->Visible(), bars::ivAlways);
    EXPECT_FALSE(manager->IsUpdateLocked());
}

}  // namespace
}  // namespace barstest
