// The bars' component list: what enters, leaves and changes is told to its handlers, changes wait while
// a change is pending, freed components leave by themselves, and objects of other classes never stay.

#include "bars/model/manager/uxBarComponents.h"
#include "tests/bars/ComponentListListener.h"

#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barstest {
namespace {

// A kind of component a list may be restricted to.
class Part : public classes::TComponent {
public:
    // Parts have no owner, so the test that makes one also decides when it is freed.
    Part() : TComponent(nullptr) {}
    static const classes::TClassInfo& StaticClass()
    {
        // A local static is built once, at the first call, so every caller gets the same class
        // object. Its parent entry makes a Part count as a component too.
        static const classes::TClassInfo info("TTestPart", &TComponent::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Overriding ItemClass is all it takes to narrow a list to one kind: Parts stay in it, while plain
// components and other objects are taken out again.
class PartList : public bars::TuxComponentList {
protected:
    const classes::TClassInfo& ItemClass() const override { return Part::StaticClass(); }
};

using Action = bars::TuxComponentList::Notification;

TEST(BarComponentListTest, EntriesAndExitsReachBothHandlersWithTheirKinds)
{
    bars::TuxComponentList list;
    Listener listener(list);
    classes::TComponent a(nullptr);
    classes::TComponent b(nullptr);
    list.Add(&a);
    list.Add(&b);
    list.Extract(&a);
    // With a extracted, b has moved down to index 0. Deleting removes the entry without freeing
    // the component: b is a local and is used again on the next line.
    list.Delete(0);
    // A reported change reaches the change handler alone, hence four notifications against five
    // changes below. It is passed on although b has already left the list.
    list.ReportChange(&b, bars::lcChanged);
    EXPECT_EQ(listener.notified, (std::vector<Heard>{{&list, &a, int(Action::Added)},
                                                     {&list, &b, int(Action::Added)},
                                                     {&list, &a, int(Action::Extracted)},
                                                     {&list, &b, int(Action::Deleted)}}));
    EXPECT_EQ(listener.changed, (std::vector<Heard>{{&list, &a, bars::lcAdded},
                                                    {&list, &b, bars::lcAdded},
                                                    {&list, &a, bars::lcExtracted},
                                                    {&list, &b, bars::lcDeleted},
                                                    {&list, &b, bars::lcChanged}}));
}

TEST(BarComponentListTest, ChangesWaitForTheOutermostEndAndThenCountAsOne)
{
    bars::TuxComponentList list;
    Listener listener(list);
    classes::TComponent a(nullptr);
    list.BeginChange();
    list.BeginChange();
    list.Add(&a);
    // Two changes were begun, so this end leaves one open even though it asks to notify.
    list.EndChange(true);
    EXPECT_TRUE(listener.changed.empty()) << "still inside the outer change";
    EXPECT_EQ(listener.notified.size(), 1u) << "entries are told all the same";
    list.EndChange(true);
    // The single report carries no component and the kind lcChanged: the held back lcAdded for a
    // is not delivered later.
    EXPECT_EQ(listener.changed, (std::vector<Heard>{{&list, nullptr, bars::lcChanged}}));
    list.BeginChange();
    list.EndChange(false);
    EXPECT_EQ(listener.changed.size(), 1u) << "an end that is not to notify reports nothing";
}

TEST(BarComponentListTest, AFreedComponentLeavesTheListAlsoWhenTheListTakesOnlyItsKind)
{
    PartList list;
    Listener listener(list);
    auto part = std::make_unique<Part>();
    Part kept;
    list.Add(part.get());
    list.Add(&kept);
    // Part has no destructor code of its own, so the list learns of the end from the base class's
    // destructor. Virtual calls no longer reach Part's ClassType by then, and the list must drop
    // the entry all the same.
    part.reset();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), &kept);
    // The freed part's address is not compared: once freed, it may be any new object's.
    ASSERT_FALSE(listener.changed.empty());
    const Heard last = listener.changed.back();
    EXPECT_EQ(last.list, &list);
    // A component that is freed counts as extracted, not as deleted.
    EXPECT_EQ(last.what, bars::lcExtracted);
    EXPECT_NE(last.component, nullptr);
    EXPECT_NE(last.component, &kept);
}

TEST(BarComponentListTest, ObjectsOfAnotherClassAreTakenOutAtOnceUnheard)
{
    PartList list;
    Listener listener(list);
    classes::TComponent plain(nullptr);
    classes::TObject object;
    // This one is not even a component, so it checks the refusal for an object further up the
    // class tree than plain.
    list.Add(&plain);
    list.Add(&object);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(listener.notified.empty());
    EXPECT_TRUE(listener.changed.empty());
}

TEST(BarComponentListTest, TheListsOwnEndReportsNoChangeAndForgetsItsComponents)
{
    auto component = std::make_unique<classes::TComponent>(nullptr);
    auto list = std::make_unique<bars::TuxComponentList>();
    Listener listener(*list);
    list->Add(component.get());
    // Both the component and the listener outlive the list here, so the exit can still be heard
    // while the list goes.
    list.reset();
    EXPECT_EQ(listener.notified.size(), 2u) << "the entry and the exit at the end";
    EXPECT_EQ(listener.changed.size(), 1u) << "only the entry was a change";
    component.reset();  // the gone list no longer watches it
}

}  // namespace
}  // namespace barstest
