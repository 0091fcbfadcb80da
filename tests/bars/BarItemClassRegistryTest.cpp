// The registry pairing bar item kinds with the controls that show them: the kinds offered to the user,
// the control found for a kind, kinds that stay readable from stored windows while registered, and a
// registry that is gone with the library.

#include "tests/bars/BarsFixture.h"

#include "bars/uxBarItemClassRegistry.h"

#include "platform/classes/Component.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace barstest {
namespace {

using ItemClassRegistryTest = BarsTest;

const classes::TClassInfo& Kind(const std::string& name)
{
    // Registrations of the object model outlive a test: each name keeps its one class, and each test
    // names its own kinds.
    static std::map<std::string, std::unique_ptr<classes::TClassInfo>> kinds;
    auto& kind = kinds[name];
    if (!kind) {
        kind = std::make_unique<classes::TClassInfo>(name, &classes::TComponent::StaticClass());
    }
    return *kind;
}

TEST_F(ItemClassRegistryTest, OnlyOfferedKindsAreCountedAndIndexed)
{
    bars::TuxBarItemList list;
    const classes::TClassInfo& button = Kind("TTestOfferedButton");
    const classes::TClassInfo& label = Kind("TTestHiddenLabel");
    const classes::TClassInfo& edit = Kind("TTestOfferedEdit");
    const classes::TClassInfo& control = Kind("TTestShowingControl");
    list.AddItemClass(button, control, true);
    list.AddItemClass(label, control, false);
    list.AddItemClass(edit, control, true);
    EXPECT_EQ(list.CountVisible(), 2);
    struct Case {
        int index;
        const classes::TClassInfo* kind;
    };
    for (const Case& c : {Case{-1, nullptr}, Case{0, &button}, Case{1, &edit}, Case{2, nullptr}}) {
        EXPECT_EQ(list.VisibleClassAt(c.index), c.kind) << "offered kind " << c.index;
    }
    EXPECT_EQ(classes::GetClass("TTestHiddenLabel"), &label) << "a hidden kind still loads from stored windows";
}

TEST_F(ItemClassRegistryTest, AKindStaysReadableUntilItsLastRegistrationGoes)
{
    bars::TuxBarItemList list;
    const classes::TClassInfo& item = Kind("TTestTwiceRegistered");
    const classes::TClassInfo& first = Kind("TTestFirstControl");
    const classes::TClassInfo& second = Kind("TTestSecondControl");
    list.AddItemClass(item, first, true);
    list.AddItemClass(item, second, true);
    EXPECT_EQ(list.ItemControlClassOf(item), &first);

    list.RemoveItemClass(item);
    EXPECT_EQ(list.ItemControlClassOf(item), &second) << "only the first registration goes";
    EXPECT_EQ(classes::GetClass("TTestTwiceRegistered"), &item);

    list.RemoveItemClass(item);
    list.RemoveItemClass(item);  // nothing left to remove
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemControlClassOf(item), nullptr);
    EXPECT_EQ(classes::GetClass("TTestTwiceRegistered"), nullptr);
}

TEST_F(ItemClassRegistryTest, TheUnitsRegistryIsGoneWithTheLibrary)
{
    const classes::TClassInfo& item = Kind("TTestLateItem");
    const classes::TClassInfo& control = Kind("TTestLateControl");
    bars::TuxBarItemList* registry = bars::uxBarItemClassRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(bars::uxBarItemClassRegistry(), registry) << "made once";
    bars::finalize();
    EXPECT_EQ(bars::uxBarItemClassRegistry(), nullptr);
    bars::RegisterBarItemClass(item, control, true);  // too late: nothing is kept
    bars::UnregisterBarItemClass(item);
    EXPECT_EQ(classes::GetClass("TTestLateItem"), nullptr);
    bars::initialize();
    bars::RegisterBarItemClass(item, control, true);
    EXPECT_EQ(bars::uxBarItemClassRegistry()->ItemControlClassOf(item), &control);
    bars::UnregisterBarItemClass(item);
    EXPECT_EQ(bars::uxBarItemClassRegistry()->Count(), 0);
}

}  // namespace
}  // namespace barstest
