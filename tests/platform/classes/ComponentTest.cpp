/*
 * Checks how components are named, found, owned and told of each other's end, working on live
 * objects without any stream. An owner deletes what it owns, so the tests create children with
 * plain new and keep only the owners on the stack or in a unique_ptr. Lookups by name go through
 * the owner and ignore the case of letters, so they must stay right while children are renamed,
 * moved or freed. When a component dies, its owner, its siblings and those who asked for a
 * notification hear of it and drop their references.
 */
#include "SampleComponents.h"

#include "platform/classes/Classes.h"
#include "platform/classes/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using classes::TComponent;
using sample::TNode;

TEST(Component, NamesFollowTheRules)
{
    TNode owner(nullptr);
    auto* a = new TNode(&owner);
    a->SetName("Button1");
    auto* b = new TNode(&owner);
    struct Case {
        const char* name;
        const char* message;
    };
    const Case bad[] = {
        {"1st", "'1st' is not a valid component name"},
        {"with space", "'with space' is not a valid component name"},
        {"BUTTON1", "A component named BUTTON1 already exists"},
    };
    // All cases use the same component. A refused name must leave it unnamed, so the cases do not
    // affect each other.
    for (const Case& c : bad) {
        try {
            b->SetName(c.name);
            ADD_FAILURE() << c.name;
        } catch (const classes::EComponentError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(b->Name(), "");
    }
    b->SetName("_Button2");
    a->SetName("button1");  // a new case of its own name is no clash
    // The whole name has to match: "_Button2" is not found without its underscore.
    EXPECT_EQ(owner.FindComponent("BUTTON2"), nullptr);
    EXPECT_EQ(owner.FindComponent("_button2"), b);
    // An empty name finds nothing, so unnamed components cannot be looked up.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    // Two unnamed components may share an owner.
    new TNode(&owner);
    new TNode(&owner);
    EXPECT_EQ(owner.ComponentCount(), 4);
}

// A component moved to another owner keeps its name even when the new owner has it: then the first of
// them in the owner's order is found, through renames, reorders and removals.
TEST(Component, FindComponentFollowsRenamesMovesAndSharedNames)
{
    TNode owner(nullptr);
    TNode other(nullptr);
    auto* first = new TNode(&owner);
    first->SetName("Pump");
    auto* moved = new TNode(&other);
    moved->SetName("PUMP");
    // Between removal and insertion the component has no owner, so nothing else would free it in
    // that gap.
    other.RemoveComponent(moved);
    owner.InsertComponent(moved);
    EXPECT_EQ(other.FindComponent("Pump"), nullptr);
    EXPECT_EQ(owner.FindComponent("pump"), first);
    // Both components now answer to "pump", so the order decides: moving this one from index 1 to
    // 0 makes it the one found.
    moved->SetComponentIndex(0);
    EXPECT_EQ(owner.FindComponent("pump"), moved);
    moved->SetName("Fan");
    // The name the two shared must now lead to the other component, so the index may not simply
    // drop the entry on a rename.
    EXPECT_EQ(owner.FindComponent("pump"), first);
    EXPECT_EQ(owner.FindComponent("FAN"), moved);
    first->SetName("Motor");
    EXPECT_EQ(owner.FindComponent("Pump"), nullptr);
    EXPECT_EQ(owner.FindComponent("motor"), first);
    delete moved;
    EXPECT_EQ(owner.FindComponent("Fan"), nullptr);
    EXPECT_EQ(owner.FindComponent("Motor"), first);
}

// An owner of thousands: its names index grows, and components leaving it (freed, renamed, moved
// away) in a scattered order leave every other name still found, in any case of letters.
TEST(Component, FindComponentKeepsEveryNameThroughManyRemovals)
{
    TNode owner(nullptr);
    TNode other(nullptr);
    const int count = 3000;
    std::vector<TNode*> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(new TNode(&owner));
        nodes.back()->SetName("Item" + std::to_string(i));
    }
    std::vector<std::string> gone;
    for (int step = 0; step < count; step += 3) {
        // Since 7919 and 3000 share no factor, the 1000 steps give 1000 different numbers, all
        // multiples of 3. The first are 0, 2757, 2514 and 2271.
        const int i = (step * 7919) % count;  // a scattered order
        const std::string name = "Item" + std::to_string(i);
        // A node that is already gone or cannot be found is passed over and not counted, so failed
        // lookups show up as a shorter list of removed names.
        if (!nodes[std::size_t(i)] || owner.FindComponent(name) != nodes[std::size_t(i)])
            continue;
        // The steps are multiples of 3, so the remainder is 0, 3 or 6: 334 nodes are deleted, 333
        // renamed and 333 moved to the other owner.
        switch (step % 9) {
        case 0:
            delete nodes[std::size_t(i)];
            break;
        case 3:
            nodes[std::size_t(i)]->SetName("Renamed" + std::to_string(i));
            break;
        default:
            owner.RemoveComponent(nodes[std::size_t(i)]);
            other.InsertComponent(nodes[std::size_t(i)]);
            break;
        }
        // Null here means that the old name must no longer be found in owner. A renamed node is
        // still there, but under its new name.
        nodes[std::size_t(i)] = nullptr;
        gone.push_back(name);
    }
    // With every lookup working, 1000 names are gone; fewer than 751 fails the test before the
    // checks below could pass on too little.
    ASSERT_GT(gone.size(), std::size_t(count / 4));
    for (const std::string& name : gone)
        EXPECT_EQ(owner.FindComponent(name), nullptr) << name;
    for (int i = 0; i < count; ++i)
        if (nodes[std::size_t(i)]) {
            // The 2000 nodes left alone must still be found, here in capitals, and must not turn
            // up under the other owner.
            EXPECT_EQ(owner.FindComponent("ITEM" + std::to_string(i)), nodes[std::size_t(i)]) << i;
            EXPECT_EQ(other.FindComponent("item" + std::to_string(i)), nullptr) << i;
        }
}

TEST(Component, OwnerDeletesWhatItOwnsAndHearsOfRemovals)
{
    int before = TNode::live;
    {
        auto owner = std::make_unique<TNode>(nullptr);
        auto* a = new TNode(owner.get());
        a->SetName("A");
        auto* b = new TNode(owner.get());
        b->SetName("B");
        // Belongs to b, so it does not count among the owner's components and is freed when b is.
        new TNode(b);  // owned by b
        EXPECT_EQ(a->ComponentIndex(), 0);
        b->SetComponentIndex(0);
        EXPECT_EQ(owner->Components(0), b);
        EXPECT_THROW(owner->Components(2), rtl::EListError);
        delete a;
        EXPECT_EQ(owner->ComponentCount(), 1);
        EXPECT_EQ(owner->notifications, std::vector<std::string>{"A"});
        // Siblings hear of it through the owner.
        EXPECT_EQ(b->notifications, std::vector<std::string>{"A"});
    }
    // The inner block has ended, so deleting the owner must have freed b and, through b, the
    // unnamed component.
    EXPECT_EQ(TNode::live, before);
}

TEST(Component, FreedComponentClearsReferencesAndEventsThatPointAtIt)
{
    TNode owner(nullptr);
    auto* holder = new TNode(&owner);
    auto* target = new TNode(&owner);
    holder->buddy = target;
    holder->onChange = rtl::MethodOf<&TNode::Clicked>(target);
    // Remembers the object pointer of an event bound to the owner, to show later that only events
    // bound to the freed component are cleared.
    auto* untouched = rtl::MethodOf<&TNode::Clicked>(&owner).Data();
    auto* other = new TNode(&owner);
    other->onChange = rtl::MethodOf<&TNode::Clicked>(&owner);
    delete target;
    EXPECT_EQ(holder->buddy, nullptr);
    EXPECT_FALSE(holder->onChange);
    EXPECT_EQ(other->onChange.Data(), untouched);

    // Across owners, through the free notification that setting the reference asked for.
    auto elsewhere = std::make_unique<TNode>(nullptr);
    auto* far = new TNode(elsewhere.get());
    far->SetName("Far");
    const classes::TPropInfo& buddy = *TNode::StaticClass().FindProperty("Buddy");
    // Set through the property, not by plain assignment as above, because the two components have
    // different owners and no shared owner would pass the news on.
    classes::SetObjectProp(*holder, buddy, far);
    const classes::TPropInfo& onChange = *TNode::StaticClass().FindProperty("OnChange");
    classes::SetMethodProp(*holder, onChange, elsewhere.get(), "Clicked");
    EXPECT_TRUE(holder->onChange);
    delete far;
    EXPECT_EQ(holder->buddy, nullptr);
    // The event is bound to the other root, not to far, so it outlives far and is cleared only
    // when that root is deleted.
    EXPECT_TRUE(holder->onChange);
    elsewhere.reset();
    EXPECT_FALSE(holder->onChange);
}

TEST(Component, FreeNotificationIsForgottenFromBothSides)
{
    auto watcher = std::make_unique<TNode>(nullptr);
    auto watched = std::make_unique<TNode>(nullptr);
    watched->SetName("Watched");
    watched->FreeNotification(watcher.get());
    // Takes the request back, so the watcher must hear nothing when the watched component is
    // deleted next.
    watched->RemoveFreeNotification(watcher.get());
    watched.reset();
    EXPECT_TRUE(watcher->notifications.empty());

    watched = std::make_unique<TNode>(nullptr);
    watched->SetName("Watched");
    watched->FreeNotification(watcher.get());
    // The watcher goes first: the watched one must not tell a deleted object later.
    watcher.reset();
    // No value is checked here: the test passes if this deletion does not touch the watcher that
    // is already gone.
    watched.reset();
}

TEST(Component, StatesPassToOwnedComponents)
{
    TNode owner(nullptr);
    auto* a = new TNode(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(a->HasState(classes::csDesigning));
    auto* b = new TNode(&owner);
    // This component was created after the state was set, so it takes the state over from its
    // owner on joining.
    EXPECT_TRUE(b->HasState(classes::csDesigning));
    // The second argument keeps the change from the owned components, so a stays in the designing
    // state although its owner leaves it.
    owner.SetDesigning(false, false);
    EXPECT_TRUE(a->HasState(classes::csDesigning));
    owner.SetAncestor(true);
    EXPECT_TRUE(b->HasState(classes::csAncestor));
    // Only marks the owner and what it owns as being destroyed; the objects still exist and are
    // freed at the end of the test.
    owner.Destroying();
    EXPECT_TRUE(a->HasState(classes::csDestroying));
}

TEST(Component, NamePathAndOwnerOfPersistents)
{
    TNode owner(nullptr);
    owner.SetName("Form1");
    EXPECT_EQ(owner.GetNamePath(), "Form1");
    // The path is built from the owner's path, the property name and, for an item, its index in
    // brackets.
    EXPECT_EQ(owner.Items()->GetNamePath(), "Form1.Items");
    owner.Items()->Add();
    EXPECT_EQ(owner.Items()->Items(0)->GetNamePath(), "Form1.Items[0]");
    // The item's owner is the collection, not the component, so its path is reached in two steps.
    EXPECT_EQ(owner.Items()->Items(0)->GetOwner(), owner.Items());
}

TEST(Persistent, AssignOfUnrelatedClassesNamesBoth)
{
    sample::TFont font;
    sample::TLine line;
    try {
        font.Assign(&line);
        ADD_FAILURE();
    } catch (const rtl::EConvertError& e) {
        // The source is named first and the target second.
        EXPECT_EQ(e.Message(), "Cannot assign a TLine to a TFont");
    }
    // A null source is refused with the same exception type and does not clear the target.
    EXPECT_THROW(font.Assign(nullptr), rtl::EConvertError);
}

}  // namespace
