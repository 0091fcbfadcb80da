// Sub-items and the items whose menus are generated: what may be linked into a sub-item's menu, the bar a
// sub-item detaches to, and a list item's generated buttons with their numbers, groups, checks and clicks.

#include "bars/model/items/uxBarExtraPaneEntries.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/TestBars.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class BarSubItemsTest : public ItemTest {
protected:
    // Makes a list item owned by the form, in category 0, with the entries in the given order. An
    // entry of "-" is a line between groups and not a choice. No buttons exist until a test calls
    // FillLinks.
    bars::TuxBarListItem* MakeList(const std::vector<std::string>& entries)
    {
        auto* list = new bars::TuxBarListItem(form);
        list->SetCategory(0);
        for (const std::string& entry : entries) {
            list->Items()->Add(entry);
        }
        return list;
    }
    // Reads the captions from the generated buttons, so it shows the state of the last FillLinks
    // and not later changes to the entries or settings.
    std::vector<std::string> Captions(const bars::TuxBarListItem* list) const
    {
        std::vector<std::string> captions;
        for (int k = 0; k < list->GeneratedButtonCount(); ++k) {
            captions.push_back(list->GeneratedButton(k)->Caption());
        }
        return captions;
    }
};

class ListClickLog {
public:
    // Notes the list's chosen index at the moment of the click, which proves that the choice is
    // made before the handler runs. The cast needs the sender to be the list item itself, not the
    // generated button that was pressed.
    void Clicked(classes::TObject* sender) { clicked.push_back(static_cast<bars::TuxBarListItem*>(sender)->ItemIndex()); }
    std::vector<int> clicked;
};

// A sub-item may not lead back to itself, directly or through others. Here recent already holds
// file, so putting recent into file would close the ring file, recent, file, and opening or
// walking such a menu would never end.
TEST_F(BarSubItemsTest, OnlyMenuItemsThatDoNotLeadBackGoIntoASubItem)
{
    auto* file = new bars::TuxBarSubItem(form);
    file->AdoptItemLinks(std::make_unique<PlacedLinks>(manager));
    auto* recent = new bars::TuxBarSubItem(form);
    recent->AdoptItemLinks(std::make_unique<PlacedLinks>(manager));
    // The cast is valid because the sub-item was given a PlacedLinks on the line above.
    static_cast<PlacedLinks*>(recent->ItemLinks())->Add(file);
    auto* button = new bars::TuxBarButton(form);
    auto* separator = new bars::TuxBarSeparator(form);

    const struct {
        const char* what;
        bars::TuxBarItem* item;
        bool allowed;
        const char* error;
    } cases[] = {
        {"a button", button, true, ""},
        {"a separator", separator, true, ""},
        {"itself", file, false, "You cannot create recursive menus"},
        {"a sub-item that holds it", recent, false, "You cannot create recursive menus"},
    };
    for (const auto& c : cases) {
        // Starts with leftover text, so an allowed item must clear the message and not merely
        // leave it alone.
        std::string error = "stale";
        EXPECT_EQ(file->CanLinkItem(c.item, error), c.allowed) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    EXPECT_EQ(file->OwnedItemLinks(), file->ItemLinks());
    EXPECT_FALSE(file->AcceptsDirectClick());
    EXPECT_TRUE(file->IsCompatibleWith(recent));
    EXPECT_FALSE(file->IsCompatibleWith(button));
}

// The sub-item names its bar by index while the bar keeps a list of its sub-items, and the two
// sides must agree whichever goes first. Moving from bar 1 to bar 0 has to remove the sub-item
// from the old list as well as add it to the new one.
TEST_F(BarSubItemsTest, TheDetachingBarKnowsItsSubItemsUntilEitherGoes)
{
    bars::TuxBar* first = manager->Bars()->AddBar();
    bars::TuxBar* second = manager->Bars()->AddBar();
    auto* subItem = new bars::TuxBarSubItem(form);
    auto* other = new bars::TuxBarSubItem(form);
    using List = std::vector<bars::TCustomuxBarSubItem*>;
    subItem->SetDetachingBar(1);
    other->SetDetachingBar(1);
    EXPECT_EQ(second->DetachingSubItems(), (List{subItem, other}));
    subItem->SetDetachingBar(0);
    EXPECT_EQ(first->DetachingSubItems(), List{subItem});
    EXPECT_EQ(second->DetachingSubItems(), List{other});
    delete other;
    EXPECT_TRUE(second->DetachingSubItems().empty()) << "a sub-item that goes leaves its bar";
    delete first;
    EXPECT_EQ(subItem->DetachingBar(), -1) << "a bar that goes clears its sub-items";
    // With the first bar deleted, the second has moved from index 1 to index 0, so the same number
    // now means another bar.
    subItem->SetDetachingBar(0);
    EXPECT_EQ(second->DetachingSubItems(), List{subItem});
    subItem->SetDetachingBar(-1);
    EXPECT_TRUE(second->DetachingSubItems().empty());
}

// Checks the index against a manager whose bars the test supplies. An index without a bar is kept
// as -1 and not remembered for later, which covers an index set before the manager has any bars.
TEST_F(BarSubItemsTest, TheDetachingBarIsOneOfTheManagersBars)
{
    auto* bars = new TestBars;
    TestItemLinks links(manager);
    TestBar first(manager, "Menubar", &links);
    TestBar second(manager, "Tools", &links);
    bars->bars = {&first, &second};
    auto* subItem = new bars::TuxBarSubItem(form);
    subItem->SetDetachingBar(1);
    EXPECT_EQ(subItem->DetachingBar(), -1) << "no bars yet";
    manager->SetBars(bars);
    // Two bars make 0 and 1 the only valid indices. The row with 2 is the first one past the end.
    // The valid rows come first, so an index that was merely ignored would show up as the old
    // value instead of -1.
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {5, -1}, {-3, -1}, {2, -1}}) {
        subItem->SetDetachingBar(given);
        EXPECT_EQ(subItem->DetachingBar(), kept) << given;
    }
    subItem->SetDetachingBar(1);
    // Calls the notification directly, without deleting the bar. The sub-item must drop its
    // reference on hearing that its own bar is being removed.
    subItem->BarNotification(classes::TOperation::Remove, &second);
    EXPECT_EQ(subItem->DetachingBar(), -1);
    subItem->SetBarSize(-4);
    EXPECT_EQ(subItem->BarSize(), 0);
    // The two bars are locals of this test, so the manager has to let go of them before they leave
    // scope.
    manager->SetBars(nullptr);
}

// ItemIndex counts all entries, DataIndex leaves out the lines, and numbering follows the latter.
// In A, -, B, C the entry C has item index 3 and data index 2, and data index 1 leads back to B at
// item index 2. Data index 7 has no entry, so both become -1. EntryBeginsGroup takes the item
// index and is true for the first entry and for one that follows a line.
TEST_F(BarSubItemsTest, AListItemNumbersItsEntriesAndStartsAGroupAfterALine)
{
    bars::TuxBarListItem* list = MakeList({"A", "-", "B", "C"});
    list->FillLinks(nullptr, 0, nullptr, true);
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"&1 A", "&2 B", "&3 C"}));
    EXPECT_TRUE(list->EntryBeginsGroup(0));
    EXPECT_TRUE(list->EntryBeginsGroup(2));
    EXPECT_FALSE(list->EntryBeginsGroup(3));
    list->SetItemIndex(3);
    EXPECT_EQ(list->DataIndex(), 2);
    list->SetDataIndex(1);
    EXPECT_EQ(list->ItemIndex(), 2);
    list->SetDataIndex(7);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->DataIndex(), -1);

    list->SetShowNumbers(false);
    // Captions are built while the links are filled, so the changed setting is checked after
    // another fill.
    list->FillLinks(nullptr, 0, nullptr, true);
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"A", "B", "C"}));
}

// The first nine buttons take the digits 1 to 9, and from index 9 on the mark is the character 'A'
// plus the index less 9. Index 34 gives 65 + 25 = 90, the letter Z, and index 199 gives 65 + 190 =
// 255, the last value that fits one byte. Index 200 would need 256, so from there the caption
// stands without a mark.
TEST_F(BarSubItemsTest, NumbersGoOnInLettersWhileTheyAreCharacters)
{
    std::vector<std::string> entries;
    for (int i = 1; i <= 202; ++i) {
        entries.push_back("E" + std::to_string(i));
    }
    bars::TuxBarListItem* list = MakeList(entries);
    list->FillLinks(nullptr, 0, nullptr, true);
    ASSERT_EQ(list->GeneratedButtonCount(), 202);
    const struct {
        int k;
        std::string caption;
    } cases[] = {
        {0, "&1 E1"},
        {8, "&9 E9"},
        {9, "&A E10"},
        {34, "&Z E35"},
        {199, std::string("&\xFF E200")},
        {200, "E201"},
        {201, "E202"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list->GeneratedButton(c.k)->Caption(), c.caption) << c.k;
    }
}

// Pressing a generated button first moves the list's ItemIndex to that entry and then raises the
// list's own OnClick. The check mark follows at the next fill, which reads ItemIndex again.
TEST_F(BarSubItemsTest, AGeneratedButtonChoosesItsEntryAndClicksTheList)
{
    ListClickLog log;
    bars::TuxBarListItem* list = MakeList({"Report 1", "-", "Report 2"});
    list->OnClick = classes::TNotifyEvent::Of<&ListClickLog::Clicked>(&log);
    list->SetShowCheck(true);
    // Item index 2 is "Report 2", because the line takes index 1. It belongs to the second
    // generated button.
    list->SetItemIndex(2);
    list->FillLinks(nullptr, 0, nullptr, true);
    ASSERT_EQ(list->GeneratedButtonCount(), 2);
    EXPECT_FALSE(list->GeneratedButton(0)->Down());
    EXPECT_TRUE(list->GeneratedButton(1)->Down());
    EXPECT_EQ(list->GeneratedButton(0)->Tag(), 0);
    list->GeneratedButton(0)->Click();
    EXPECT_EQ(log.clicked, std::vector<int>{0});
    // The next opening checks the chosen entry alone.
    list->FillLinks(nullptr, 0, nullptr, true);
    // Still two buttons after a second fill: the new ones replace the old and are not added to
    // them.
    ASSERT_EQ(list->GeneratedButtonCount(), 2);
    EXPECT_TRUE(list->GeneratedButton(0)->Down());
    EXPECT_FALSE(list->GeneratedButton(1)->Down());
    // The buttons belong to the manager's form and go with the list item.
    EXPECT_EQ(list->GeneratedButton(0)->Owner(), form);
    const int items = manager->GetItemCount();
    delete list;
    // Three fewer items: the list item and its two generated buttons. Buttons left behind would
    // stay in the manager's items after the menu that made them.
    EXPECT_EQ(manager->GetItemCount(), items - 3);
}

// The text shown is the entry's own name where it has one, as with "Main pump", and otherwise the
// file name without folder and extension. The hint gives the full path, so files with equal names
// in different folders can still be told apart.
TEST_F(BarSubItemsTest, TheExtraPaneShowsAFilesNameWithoutItsExtension)
{
    auto* pane = new bars::TuxBarExtraPaneListItem(form);
    bars::TuxBarExtraPaneEntries entries;
    entries.Add()->SetPath("C:\\Data\\Fan.kvx");
    bars::TuxBarExtraPaneEntry* pump = entries.Add();
    pump->SetPath("C:\\Data\\Pump.kvx");
    pump->SetName("Main pump");
    pane->RefillItems(entries);
    // A line added without data is its own path.
    pane->Items()->Add("D:\\Loose\\Blower.kvx");
    EXPECT_EQ(pane->GetDisplayText(0), "Fan");
    EXPECT_EQ(pane->GetDisplayText(1), "Main pump");
    EXPECT_EQ(pane->GetDisplayText(2), "Blower");
    // A loose line has no entry behind it, so callers of EntryData must be ready for null.
    EXPECT_EQ(pane->EntryData(2), nullptr);
    EXPECT_EQ(pane->GetItemHint("C:\\Data\\Fan.kvx"), "C:\\Data\\Fan.kvx");
    pane->FillLinks(nullptr, 0, nullptr, true);
    EXPECT_EQ(pane->GeneratedButton(0)->Caption(), "&1 Fan");
    EXPECT_EQ(pane->GeneratedButton(0)->Hint(), "C:\\Data\\Fan.kvx");
}

// For a container it is not enough to hold a link: the linked item must also be visible. A list
// item is judged by its entries instead, and is available before any button has been generated.
TEST_F(BarSubItemsTest, AContainerIsAvailableOnlyWithSomethingToShow)
{
    auto* container = new bars::TuxBarContainerItem(form);
    container->AdoptItemLinks(std::make_unique<PlacedLinks>(manager));
    EXPECT_FALSE(container->IsAvailable());
    auto* item = new bars::TuxBarButton(form);
    item->SetVisible(bars::ivNever);
    static_cast<PlacedLinks*>(container->ItemLinks())->Add(item);
    EXPECT_FALSE(container->IsAvailable());
    item->SetVisible(bars::ivAlways);
    EXPECT_TRUE(container->IsAvailable());
    bars::TuxBarListItem* list = MakeList({});
    EXPECT_FALSE(list->IsAvailable());
    list->Items()->Add("Report 1");
    EXPECT_TRUE(list->IsAvailable());
}

}  // namespace
}  // namespace barstest
