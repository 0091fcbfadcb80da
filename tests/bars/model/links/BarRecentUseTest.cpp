// Personalised menus: how many links a collapsed menu shows from the spread of the use counts, how the
// recent order moves as links are used, hidden and shown, and what a standard-style manager makes of it.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarSubItems.h"
#include "tests/bars/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

class BarRecentUseTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        menu = new bars::TuxBarSubItem(form);
        links = menu->ItemLinks();
    }

    std::vector<bars::TuxBarItemLink*> Fill(int count)
    {
        std::vector<bars::TuxBarItemLink*> made;
        for (int i = 0; i < count; ++i) {
            auto* item = new bars::TuxBarButton(form);
            item->SetName("b" + std::to_string(++serial_));
            made.push_back(links->AddItemLink(item));
        }
        return made;
    }
    // The recent order as link indexes.
    std::vector<int> Order() const
    {
        std::vector<int> order;
        for (int i = 0; i < links->RecentLinkCount(); ++i) {
            order.push_back(links->RecentLinkAt(i)->Index());
        }
        return order;
    }
    void SetOrder(const std::vector<bars::TuxBarItemLink*>& order)
    {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            (*it)->MarkRecentlyUsed(false);
        }
    }

    bars::TuxBarSubItem* menu = nullptr;
    bars::TuxBarItemLinks* links = nullptr;

private:
    int serial_ = 0;
};

TEST_F(BarRecentUseTest, ACollapsedMenuShowsTheLinksWhoseCountReachesTheThreshold)
{
    struct Case {
        int percents;
        std::vector<int> counts;
        // Positions in the recent order, as indexes into counts.
        std::vector<int> order;
        int shown;
    } cases[] = {
        // Threshold 20 + MulDiv(20, 5, 100) = 21: the 40 and the 25 link.
        {95, {20, 20, 25, 40}, {3, 2, 0, 1}, 2},
        // All counts alike at the front: nothing would be hidden.
        {95, {7, 7, 7}, {0, 1, 2}, -1},
        // 100 percent: the threshold is the smallest count, so every link qualifies.
        {100, {0, 3, 9}, {2, 1, 0}, -1},
        // The only link at the threshold stands last: the walk keeps the links before it too.
        {50, {0, 10, 4}, {2, 0, 1}, -1},
        {50, {0, 0, 10, 2}, {2, 3, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        links->Clear();
        manager->SetMostRecentItemsPercents(std::uint8_t(c.percents));
        std::vector<bars::TuxBarItemLink*> made = Fill(int(c.counts.size()));
        std::vector<bars::TuxBarItemLink*> order;
        for (int index : c.order) {
            order.push_back(made[std::size_t(index)]);
        }
        SetOrder(order);
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i]->SetUseCount(c.counts[i]);
        }
        EXPECT_EQ(links->CalcRecentLinkCount(), c.shown) << c.percents << " " << c.counts.size();
    }
}

TEST_F(BarRecentUseTest, NewLinksStartAtTheManagersCountAndAHundredPercentStartsThemAtNone)
{
    EXPECT_EQ(Fill(1)[0]->UseCount(), 20);
    manager->SetMostRecentItemsPercents(100);
    EXPECT_EQ(Fill(1)[0]->UseCount(), 0);
}

TEST_F(BarRecentUseTest, TheShownLimitShowsTheMostRecentLinksInMenuOrder)
{
    std::vector<bars::TuxBarItemLink*> made = Fill(4);
    SetOrder({made[3], made[1], made[0], made[2]});
    links->SetShownLimit(2);
    ASSERT_EQ(links->ShownLinkCount(), 2);
    EXPECT_EQ(links->GetShownLink(0), made[1]);
    EXPECT_EQ(links->GetShownLink(1), made[3]);
    links->SetShownLimit(0);
    EXPECT_EQ(links->ShownLinkCount(), 0);
    links->RestoreShownLimit();
    EXPECT_EQ(links->ShownLinkCount(), 2);
    links->SetShownLimit(-1);
    EXPECT_EQ(links->ShownLinkCount(), 4);
}

TEST_F(BarRecentUseTest, UsingALinkCountsAndMovesItFirstHidingSendsItLastShowingBringsItBackFirst)
{
    std::vector<bars::TuxBarItemLink*> made = Fill(3);
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
    made[0]->MarkRecentlyUsed(true);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(made[0]->UseCount(), 21);

    made[0]->SetVisible(false);
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
    made[0]->SetVisible(true);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(made[0]->UseCount(), 21) << "showing counts no use";

    made[1]->SetVisible(false);
    made[1]->MarkRecentlyUsed(true);
    EXPECT_EQ(made[1]->UseCount(), 20) << "a link that does not show is not marked";
}

TEST_F(BarRecentUseTest, AUseInAMenuThatIsNotOpenStaysInThatMenu)
{
    // The mark climbs to the active link of the sub-item that opened the menu; with no menu open there is
    // none, and the opening link keeps its count and place.
    auto* inner = new bars::TuxBarSubItem(form);
    inner->SetName("inner");
    auto* command = new bars::TuxBarButton(form);
    command->SetName("command");
    bars::TuxBarItemLink* opening = links->AddItemLink(inner);
    bars::TuxBarItemLink* other = Fill(1)[0];
    bars::TuxBarItemLink* clicked = inner->ItemLinks()->AddItemLink(command);
    ASSERT_EQ(links->RecentLinkAt(0), other);

    clicked->MarkRecentlyUsed(true);
    EXPECT_EQ(clicked->UseCount(), 21);
    EXPECT_EQ(opening->UseCount(), 20);
    EXPECT_EQ(links->RecentLinkAt(0), other);
}

TEST_F(BarRecentUseTest, NormalizingPutsEveryShowableLinkAheadOfTheOthers)
{
    // Stored as recent order 1 4 3 0 2 with links 1 and 3 switched off.
    std::vector<bars::TuxBarItemLink*> made = Fill(5);
    const int stored[] = {3, 0, 4, 2, 1};
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->SetLoadedRecentIndex(stored[i]);
        made[i]->SetLoadedUseCount(20);
        made[i]->SetLoadedVisible(i != 1 && i != 3);
    }
    links->ApplyLoadedState(true);
    ASSERT_EQ(Order(), (std::vector<int>{1, 4, 3, 0, 2}));
    links->NormalizeRecentOrder();
    EXPECT_EQ(Order(), (std::vector<int>{4, 0, 2, 1, 3}));
    for (int i = 0; i < links->ShowableLinkCount(); ++i) {
        EXPECT_LT(links->GetShowableLink(i)->GetRecentIndex(), links->ShowableLinkCount());
    }
}

TEST_F(BarRecentUseTest, LoadedStateRebuildsTheStoredOrderWhateverTheReadingOrder)
{
    std::vector<bars::TuxBarItemLink*> made = Fill(4);
    const int stored[] = {2, 0, 3, 1};
    for (int i = 3; i >= 0; --i) {
        made[std::size_t(i)]->SetLoadedRecentIndex(stored[i]);
        made[std::size_t(i)]->SetLoadedUseCount(10 * i);
    }
    made[2]->SetMostRecentlyUsed(false);
    made[2]->SetLoadedVisible(false);
    links->ApplyLoadedState(true);
    EXPECT_EQ(Order(), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(made[3]->UseCount(), 30);
    EXPECT_FALSE(made[2]->Visible());
    EXPECT_EQ(made[0]->LoadedRecentIndex(), -1);
}

TEST_F(BarRecentUseTest, AStandardStyleManagerShowsEveryLink)
{
    manager->SetStyle(bars::bmsStandard);
    std::vector<bars::TuxBarItemLink*> made = Fill(3);
    made[0]->SetUseCount(100);
    EXPECT_FALSE(links->UsesRecentItems());
    EXPECT_EQ(links->CalcRecentLinkCount(), -1);
    links->SetShownLimit(1);
    EXPECT_EQ(links->ShownLimit(), -1);
    EXPECT_EQ(links->ShownLinkCount(), 3);
}

}  // namespace
}  // namespace barstest
