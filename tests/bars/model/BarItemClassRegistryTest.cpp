// The registry pairing bar item kinds with the controls that show them: the kinds offered to the user,
// the control found for a kind, kinds that stay readable from stored windows while registered, and a
// registry that is gone with the library.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarButtonControls.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarExtMiscContainer.h"
#include "bars/extended/uxBarExtMiscInPlace.h"
#include "bars/extended/uxBarExtMiscMRU.h"
#include "bars/extended/uxBarExtMiscProgress.h"
#include "bars/extended/uxBarExtMiscToolbarsList.h"
#include "bars/extended/uxBarImageSpin.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarItemClassRegistry.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBarWindowItems.h"

#include "platform/classes/Component.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace barstest {
namespace {

using ItemClassRegistryTest = BarsTest;

// Checks the registry that pairs item classes with the control classes showing them, first on
// local lists and then on the library's own. This function makes the class records the first tests
// use: a name asked for the first time gets a new record derived from the component class, and
// later requests get the same one, so addresses can be compared. Adding to a list also makes the
// class findable by name through the object model, and the last removal ends that. The library's
// registry exists only between initialize and finalize, which is why the tests that end it start
// it again.
const classes::TClassInfo& Kind(const std::string& name)
{
    // Registrations of the object model outlive a test: each name keeps its one class, and each test
    // names its own kinds.
    static std::map<std::string, std::unique_ptr<classes::TClassInfo>> kinds;
    // The lookup itself inserts an empty pointer for a new name, so the test below is true once
    // per name. The map holds a pointer to the record, so a returned reference stays valid as more
    // names are added.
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
    // The index counts offered kinds only. The hidden label was added second, so index 1 skips it
    // and gives the edit, and 2 is already past the end. Indexes outside the range, -1 included,
    // give null.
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
    // The same class goes in twice and neither record replaces the other; the lookup answers with
    // the earlier one.
    list.AddItemClass(item, first, true);
    list.AddItemClass(item, second, true);
    EXPECT_EQ(list.ItemControlClassOf(item), &first);

    // One call takes one record. The second still names the class, so it must remain findable by
    // name until that record goes too.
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
    // With the registry gone both calls have no list to work on and must return quietly; the class
    // must not become findable by name either.
    bars::RegisterBarItemClass(item, control, true);  // too late: nothing is kept
    bars::UnregisterBarItemClass(item);
    EXPECT_EQ(classes::GetClass("TTestLateItem"), nullptr);
    bars::initialize();
    // A restarted registry already holds the library's kinds, so the count is taken as a baseline
    // instead of expecting zero at the end.
    const int ownKinds = bars::uxBarItemClassRegistry()->Count();
    bars::RegisterBarItemClass(item, control, true);
    EXPECT_EQ(bars::uxBarItemClassRegistry()->ItemControlClassOf(item), &control);
    bars::UnregisterBarItemClass(item);
    EXPECT_EQ(bars::uxBarItemClassRegistry()->Count(), ownKinds);
}

TEST_F(ItemClassRegistryTest, TheBarUnitsKindsComeInTheirTablesOrder)
{
    // A lookup takes the first record of a class, and the customising window offers them in this order.
    const classes::TClassInfo* const order[] = {
        &bars::TuxBarButton::StaticClass(),        &bars::TuxBarEdit::StaticClass(),
        &bars::TCustomuxBarCombo::StaticClass(),   &bars::TuxBarCombo::StaticClass(),
        &bars::TuxBarSubItem::StaticClass(),       &bars::TuxBarListItem::StaticClass(),
        &bars::TuxBarContainerItem::StaticClass(), &bars::TuxBarExtraPaneListItem::StaticClass(),
        &bars::TuxBarLabel::StaticClass(),         &bars::TuxBarSeparator::StaticClass(),
        &bars::TuxBarApplicationMenuButtonItem::StaticClass(),
    };
    const bars::TuxBarItemList* registry = bars::uxBarItemClassRegistry();
    // At least, not exactly: the extended kinds come behind these. The assertion also keeps the
    // indexing below within the list.
    ASSERT_GE(registry->Count(), int(std::size(order)));
    for (std::size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(registry->Items(int(i)).itemClass, order[i]) << i << " " << order[i]->Name();
    }
}

TEST_F(ItemClassRegistryTest, TheExtendedItemsFollowTheBarUnitsKindsAndGoWithTheLibrary)
{
    const bars::TuxBarItemList* registry = bars::uxBarItemClassRegistry();
    const struct {
        const classes::TClassInfo* item;
        const classes::TClassInfo* control;
    } extended[] = {{&bars::TuxBarStatic::StaticClass(), &bars::TuxBarStaticControl::StaticClass()},
                    {&bars::TuxBarLargeButton::StaticClass(), &bars::TuxBarLargeButtonControl::StaticClass()},
                    {&bars::TuxBarColorCombo::StaticClass(), &bars::TuxBarColorComboControl::StaticClass()},
                    {&bars::TuxBarFontNameCombo::StaticClass(), &bars::TuxBarComboControl::StaticClass()},
                    {&bars::TuxBarDateCombo::StaticClass(), &bars::TuxBarDateComboControl::StaticClass()},
                    {&bars::TuxBarTreeViewCombo::StaticClass(), &bars::TuxBarTreeViewComboControl::StaticClass()},
                    {&bars::TuxBarImageCombo::StaticClass(), &bars::TuxBarImageComboControl::StaticClass()},
                    {&bars::TuxBarToolbarsListItem::StaticClass(),
                     &bars::TuxBarToolbarsListItemControl::StaticClass()},
                    {&bars::TuxBarSpinEdit::StaticClass(), &bars::TuxBarSpinEditControl::StaticClass()},
                    {&bars::TuxBarControlContainerItem::StaticClass(),
                     &bars::TuxBarControlContainerControl::StaticClass()},
                    {&bars::TuxBarProgressItem::StaticClass(), &bars::TuxBarProgressControl::StaticClass()},
                    {&bars::TuxBarMRUListItem::StaticClass(), &bars::TuxBarContainerItemControl::StaticClass()},
                    {&bars::TuxBarInPlaceSubItem::StaticClass(), &bars::TuxBarInPlaceSubItemControl::StaticClass()}};
    ASSERT_EQ(std::size(extended), 13u);
    int first = -1;
    // Finds where the extended kinds begin; the loop stops at the first match because first is
    // then no longer negative. If nothing matches it stays -1, and the assertion below fails
    // before it is used as an index.
    for (int i = 0; i < registry->Count() && first < 0; ++i) {
        first = registry->Items(i).itemClass == extended[0].item ? i : -1;
    }
    // Greater than zero, since place 0 belongs to the button, checked next.
    ASSERT_GT(first, 0) << "after the bar unit's own kinds";
    EXPECT_EQ(registry->Items(0).itemClass, &bars::TuxBarButton::StaticClass());
    // The thirteen must follow each other without gaps, in the order of the table.
    for (int i = 0; i < int(std::size(extended)); ++i) {
        EXPECT_TRUE(registry->Items(first + i).visible) << i;
        EXPECT_EQ(registry->Items(first + i).itemClass, extended[i].item) << i;
        // The lookup returns the first record of a class, so this also shows that no earlier
        // record pairs the item with another control.
        EXPECT_EQ(registry->ItemControlClassOf(*extended[i].item), extended[i].control) << i;
        EXPECT_EQ(classes::GetClass(extended[i].item->Name()), extended[i].item) << i;
    }
    // From here the registry pointer taken at the top must not be used; only the class lookup by
    // name is asked, and the class records in the table still exist.
    bars::finalize();
    for (const auto& kind : extended) {
        EXPECT_EQ(classes::GetClass(kind.item->Name()), nullptr) << kind.item->Name();
    }
    EXPECT_EQ(classes::GetClass("TuxBarButton"), nullptr);
    bars::initialize();
}

}  // namespace
}  // namespace barstest
