// Groups of bar items: members switched and shown together down nested groups, no group inside itself at
// any depth, nothing passed on while a group is read, and a renamed group reported to the lists holding it.

#include "bars/model/items/uxBarGroup.h"
#include "tests/bars/BarMember.h"
#include "tests/bars/ComponentListListener.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

// A group that can be put in the state it is in while being read from stored data.
class ReadGroup : public bars::TuxBarGroup {
public:
    using TuxBarGroup::TuxBarGroup;
    void StartReading() { SetState(classes::csLoading); }
};

class BarGroupTest : public ::testing::Test {
protected:
    classes::TComponent owner{nullptr};
    bars::TuxBarGroup* outer = new bars::TuxBarGroup(&owner);
    bars::TuxBarGroup* inner = new bars::TuxBarGroup(&owner);
    bars::TuxBarGroup* innermost = new bars::TuxBarGroup(&owner);
    Member* direct = new Member(&owner);
    Member* deep = new Member(&owner);

    // outer { direct, inner { innermost { deep } } }
    void SetUp() override
    {
        outer->Add(direct);
        outer->Add(inner);
        inner->Add(innermost);
        innermost->Add(deep);
    }
};

TEST_F(BarGroupTest, ChangesReachMembersAtEveryDepth)
{
    outer->SetEnabled(false);
    outer->SetVisible(bars::ivInCustomizing);
    for (Member* member : {direct, deep}) {
        EXPECT_FALSE(member->enabled);
        EXPECT_EQ(member->visible, bars::ivInCustomizing);
    }
    EXPECT_FALSE(innermost->GetEnabled());
    EXPECT_EQ(innermost->Visible(), bars::ivInCustomizing);
}

TEST_F(BarGroupTest, NoGroupMayHoldItselfAtAnyDepth)
{
    struct Case {
        const char* what;
        bars::TuxBarGroup* into;
        bars::TuxBarGroup* added;
    };
    for (const Case& c : {Case{"itself", outer, outer}, Case{"its holder", inner, outer},
                          Case{"its holder's holder", innermost, outer}}) {
        const int before = c.into->Count();
        try {
            c.into->Add(c.added);
            ADD_FAILURE() << c.what << " was taken";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "You cannot create recursive groups") << c.what;
        }
        EXPECT_EQ(c.into->Count(), before) << c.what;
    }
    outer->Add(innermost);  // a group may sit in two groups that do not hold each other
    outer->Add(innermost);
    outer->Add(nullptr);
    EXPECT_EQ(outer->Count(), 3) << "a member and null are not added again";
}

TEST_F(BarGroupTest, AGroupBeingReadKeepsItsValueToItself)
{
    auto* read = new ReadGroup(&owner);
    read->Add(direct);
    read->StartReading();
    read->SetEnabled(false);
    read->SetVisible(bars::ivNever);
    EXPECT_FALSE(read->GetEnabled());
    EXPECT_TRUE(direct->enabled);
    EXPECT_EQ(direct->visible, bars::ivAlways);
}

TEST_F(BarGroupTest, FreedMembersLeaveAndARenameIsReportedToTheListsHoldingTheGroup)
{
    delete deep;
    EXPECT_EQ(innermost->Count(), 0);
    bars::TuxBarComponentList list;
    Listener listener(list);
    list.Add(inner);
    listener.changed.clear();
    inner->SetName("Editing");
    EXPECT_EQ(listener.changed, (std::vector<Heard>{{&list, inner, bars::lcChanged}}));
    list.Remove(inner);  // the list's end is not to reach the listener, which goes first
}

}  // namespace
}  // namespace barstest
