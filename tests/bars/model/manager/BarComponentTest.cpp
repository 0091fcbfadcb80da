// The base of bar components and the list that holds them: a change of a component reaches every list
// holding it and no other, and neither a freed list nor a freed component is touched afterwards.

#include "bars/model/manager/uxBarComponents.h"
#include "tests/bars/BarMember.h"
#include "tests/bars/ComponentListListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barstest {
namespace {

TEST(BarComponentTest, AChangeReachesExactlyTheListsHoldingTheComponent)
{
    bars::TuxBarComponentList first;
    bars::TuxBarComponentList second;
    bars::TuxBarComponentList other;
    Listener hearsFirst(first);
    Listener hearsSecond(second);
    Listener hearsOther(other);
    Member member;
    Member stranger;
    first.Add(&member);
    second.Add(&member);
    other.Add(&stranger);
    // Adding reports lcAdded to each list's handler. The logs are emptied so that what follows
    // holds the fired changes alone.
    hearsFirst.changed.clear();
    hearsSecond.changed.clear();
    hearsOther.changed.clear();

    member.FireChangeNotifies();
    // With true the lists are told of a change that names no component, where the call before
    // names the member. That is the null entry expected below.
    member.FireChangeNotifies(true);
    const std::vector<Heard> heardByFirst{{&first, &member, bars::lcChanged}, {&first, nullptr, bars::lcChanged}};
    EXPECT_EQ(hearsFirst.changed, heardByFirst);
    EXPECT_EQ(hearsSecond.changed.size(), 2u);
    EXPECT_TRUE(hearsOther.changed.empty());

    // Leaving one list must not cut the member's tie to the other. The extraction is itself
    // reported, so the logs are cleared again before the next change is fired.
    first.Extract(&member);
    hearsFirst.changed.clear();
    hearsSecond.changed.clear();
    member.FireChangeNotifies();
    EXPECT_TRUE(hearsFirst.changed.empty()) << "a list the component left no longer hears of it";
    EXPECT_EQ(hearsSecond.changed, (std::vector<Heard>{{&second, &member, bars::lcChanged}}));
}

TEST(BarComponentTest, AComponentFreedWhileListedLeavesEachListUnharmed)
{
    bars::TuxBarComponentList first;
    bars::TuxBarComponentList second;
    auto member = std::make_unique<Member>();
    Member kept;
    first.Add(member.get());
    second.Add(member.get());
    second.Add(&kept);
    // The member stands in two lists and must leave both. In the second it stood ahead of kept,
    // which therefore moves from index 1 to 0.
    member.reset();
    EXPECT_EQ(first.Count(), 0);
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(second.Items(0), &kept);
}

TEST(BarComponentTest, AFreedListIsForgottenByItsComponents)
{
    bars::TuxBarComponentList kept;
    Listener hearsKept(kept);
    auto list = std::make_unique<bars::TuxBarComponentList>();
    Member member;
    list->Add(&member);
    kept.Add(&member);
    // The member lives on and was held by this list too. It has to drop its tie to the list now,
    // or the change fired below would reach freed memory.
    list.reset();
    hearsKept.changed.clear();
    member.FireChangeNotifies();
    EXPECT_EQ(hearsKept.changed, (std::vector<Heard>{{&kept, &member, bars::lcChanged}}));
}

TEST(BarComponentTest, AListOfBarComponentsRefusesOtherComponents)
{
    bars::TuxBarComponentList list;
    classes::TComponent plain(nullptr);
    Member member;
    // A plain component lacks what a bar component offers for telling its lists of changes, so it
    // does not stay and the member gets index 0.
    list.Add(&plain);
    list.Add(&member);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), &member);
}

TEST(BarComponentTest, DeletingAsASelectionClearsTheReferenceAndFreesTheComponent)
{
    bars::TuxBarComponentList list;
    bars::TuxBarComponent* reference = new Member;
    list.Add(reference);
    // The same pointer is the object called on and the argument. It is passed by reference, so the
    // call can set it to null, and the test must not delete the component again.
    reference->DeleteAsSelection(reference);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(BarComponentTest, OwnersAreCollectedOnceAndNeverNull)
{
    classes::TComponent owner(nullptr);
    auto* a = new Member(&owner);
    auto* b = new Member(&owner);
    Member unowned;
    bars::TuxObjectList owners;
    a->AddToOwnerList(owners);
    b->AddToOwnerList(owners);
    unowned.AddToOwnerList(owners);
    // a and b share one owner, which is entered once, and the unowned member adds no null entry:
    // three calls leave one item.
    ASSERT_EQ(owners.Count(), 1);
    EXPECT_EQ(owners.Items(0), &owner);
    EXPECT_FALSE(a->IsSelectedInDesigner()) << "nothing is selected without a designer";
}

}  // namespace
}  // namespace barstest
