// The registry pairing bar item kinds with the controls that show them: the kinds offered to the user,
// the control found for a kind, kinds that stay readable from stored windows while registered, and a
// registry that is gone with the library.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarLargeButtonControl.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarExtMiscContainer.h"
#include "bars/extended/uxBarExtMiscInPlace.h"
#include "bars/extended/uxBarExtMiscMRU.h"
#include "bars/extended/uxBarExtMiscProgress.h"
#include "bars/extended/uxBarExtMiscToolbarsList.h"
#include "bars/extended/uxBarImageSpin.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "platform/classes/Component.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace barstest {
namespace {

using ItemClassRegistryTest = BarsTest;

// Returns the one class info for a name, made on first use as a direct descendant of TComponent.
// The map is static and holds pointers, so the object's address stays the same for the whole run.
// The tests rely on that, because they compare classes by address and not by name.
const classes::TClassInfo& Kind(const std::string& name)
{
    // Registrations of the object model outlive a test: each name keeps its one class, and each test
    // names its own kinds.
    static std::map<std::string, std::unique_ptr<classes::TClassInfo>> kinds;
    // Indexing the map inserts an empty pointer for a new name. The null test below therefore
    // separates a first use from a repeat, and the reference lets the new object land in the map
    // itself.
    auto& kind = kinds[name];
    if (!kind) {
        kind = std::make_unique<classes::TClassInfo>(name, &classes::TComponent::StaticClass());
    }
    return *kind;
}

// The hidden kind sits between two offered ones, so an index among the offered kinds differs from
// an index among all records: the edit is the third record but offered kind 1. Code that forgot to
// skip hidden records would return the label for index 1.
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
    // The rows -1 and 2 lie just outside the two offered kinds on either side. Both must give
    // null, so a caller can walk the offered kinds without first checking the range.
    for (const Case& c : {Case{-1, nullptr}, Case{0, &button}, Case{1, &edit}, Case{2, nullptr}}) {
        EXPECT_EQ(list.VisibleClassAt(c.index), c.kind) << "offered kind " << c.index;
    }
    EXPECT_EQ(classes::GetClass("TTestHiddenLabel"), &label) << "a hidden kind still loads from stored windows";
}

// Registers one class twice with different controls. Each removal takes a single record, and the
// class name can be looked up until the second removal. Dropping the name on the first one would
// make stored windows unreadable while a registration still stands.
TEST_F(ItemClassRegistryTest, AKindStaysReadableUntilItsLastRegistrationGoes)
{
    bars::TuxBarItemList list;
    const classes::TClassInfo& item = Kind("TTestTwiceRegistered");
    const classes::TClassInfo& first = Kind("TTestFirstControl");
    const classes::TClassInfo& second = Kind("TTestSecondControl");
    list.AddItemClass(item, first, true);
    list.AddItemClass(item, second, true);
    // With two records for the class the lookup takes the earlier one, so the order of
    // registration decides which control shows the item.
    EXPECT_EQ(list.ItemControlClassOf(item), &first);

    list.RemoveItemClass(item);
    EXPECT_EQ(list.ItemControlClassOf(item), &second) << "only the first registration goes";
    EXPECT_EQ(classes::GetClass("TTestTwiceRegistered"), &item);

    // This call takes the second and last record, and the name goes with it. The repeat after it
    // finds no record and must leave the count at 0.
    list.RemoveItemClass(item);
    list.RemoveItemClass(item);  // nothing left to remove
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemControlClassOf(item), nullptr);
    EXPECT_EQ(classes::GetClass("TTestTwiceRegistered"), nullptr);
}

// Walks through the registry's whole life: made on first request, gone after finalize, back after
// initialize. In between, registering and unregistering must do nothing, because code that unloads
// later than the library may still make those calls.
TEST_F(ItemClassRegistryTest, TheUnitsRegistryIsGoneWithTheLibrary)
{
    const classes::TClassInfo& item = Kind("TTestLateItem");
    const classes::TClassInfo& control = Kind("TTestLateControl");
    // This pointer is used only up to finalize. After that the test asks for the registry again
    // each time, since the old address says nothing about the registry made later.
    bars::TuxBarItemList* registry = bars::uxBarItemClassRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(bars::uxBarItemClassRegistry(), registry) << "made once";
    // A kind the program registered and never took back goes with the library too.
    const classes::TClassInfo& kept = Kind("TTestKeptItem");
    bars::RegisterBarItemClass(kept, control, true);
    // Confirms that the name was known before the shutdown. Without this the null result after
    // finalize would prove nothing.
    ASSERT_EQ(classes::GetClass("TTestKeptItem"), &kept);
    // Here the registry goes together with its records, and the names they registered must be
    // withdrawn as well. The class infos themselves live in the static map of Kind, so the test
    // can still refer to them.
    bars::finalize();
    EXPECT_EQ(bars::uxBarItemClassRegistry(), nullptr);
    EXPECT_EQ(classes::GetClass("TTestKeptItem"), nullptr);
    bars::RegisterBarItemClass(item, control, true);  // too late: nothing is kept
    bars::UnregisterBarItemClass(item);
    EXPECT_EQ(classes::GetClass("TTestLateItem"), nullptr);
    // Brings the library back for the rest of this test and for the tests that follow in the same
    // process. Those read the registry without a null check.
    bars::initialize();
    // A fresh registry already holds the library's own kinds, so the count is taken as a baseline
    // and not expected to be 0. Registering and then unregistering one kind has to return to it.
    const int ownKinds = bars::uxBarItemClassRegistry()->Count();
    bars::RegisterBarItemClass(item, control, true);
    EXPECT_EQ(bars::uxBarItemClassRegistry()->ItemControlClassOf(item), &control);
    bars::UnregisterBarItemClass(item);
    EXPECT_EQ(bars::uxBarItemClassRegistry()->Count(), ownKinds);
}

// Fixes the full list of built-in kinds by position. Adding, removing or moving a registration in
// the library needs the same change in this table. A control does not identify a kind:
// TuxBarContainerItemControl stands in four rows, for list, container, extra pane and recently
// used items.
TEST_F(ItemClassRegistryTest, TheLibrarysKindsComeInOneOrderWithTheirControlsAndGoWithTheLibrary)
{
    // A lookup takes the first record of a class, and the customising window offers the kinds in this
    // order: the bar unit's own, then the extended items.
    const struct {
        // The three fields match a record's itemClass, itemControlClass and visible. Rows with
        // offered set to false are registered and readable all the same, and are only kept out of
        // the kinds the user may pick.
        const classes::TClassInfo* item;
        const classes::TClassInfo* control;
        bool offered;
    } kinds[] = {
        {&bars::TuxBarButton::StaticClass(), &bars::TuxBarButtonControl::StaticClass(), true},
        {&bars::TuxBarEdit::StaticClass(), &bars::TuxBarEditControl::StaticClass(), true},
        {&bars::TCustomuxBarCombo::StaticClass(), &bars::TCustomuxBarComboControl::StaticClass(), true},
        {&bars::TuxBarCombo::StaticClass(), &bars::TuxBarComboControl::StaticClass(), true},
        {&bars::TuxBarSubItem::StaticClass(), &bars::TuxBarSubItemControl::StaticClass(), true},
        {&bars::TuxBarListItem::StaticClass(), &bars::TuxBarContainerItemControl::StaticClass(), true},
        {&bars::TuxBarContainerItem::StaticClass(), &bars::TuxBarContainerItemControl::StaticClass(), true},
        {&bars::TuxBarExtraPaneListItem::StaticClass(), &bars::TuxBarContainerItemControl::StaticClass(), false},
        {&bars::TuxBarLabel::StaticClass(), &bars::TuxBarCustomStaticControl::StaticClass(), false},
        {&bars::TuxBarSeparator::StaticClass(), &bars::TuxBarSeparatorControl::StaticClass(), true},
        {&bars::TuxBarApplicationMenuButtonItem::StaticClass(),
         &bars::TuxBarApplicationMenuButtonControl::StaticClass(), false},
        {&bars::TuxBarQuickCustExtButton::StaticClass(), &bars::TuxBarQuickCustExtButtonControl::StaticClass(), false},
        {&bars::TuxBarQuickCustItem::StaticClass(), &bars::TuxBarQuickCustItemControl::StaticClass(), false},
        {&bars::TuxBarQuickAccessItem::StaticClass(), &bars::TuxBarSubItemControl::StaticClass(), false},
        {&bars::TSystemMenuSubItem::StaticClass(), &bars::TSystemMenuSubItemControl::StaticClass(), false},
        {&bars::TuxBarStatic::StaticClass(), &bars::TuxBarStaticControl::StaticClass(), true},
        {&bars::TuxBarLargeButton::StaticClass(), &bars::TuxBarLargeButtonControl::StaticClass(), true},
        {&bars::TuxBarColorCombo::StaticClass(), &bars::TuxBarColorComboControl::StaticClass(), true},
        {&bars::TuxBarFontNameCombo::StaticClass(), &bars::TuxBarComboControl::StaticClass(), true},
        {&bars::TuxBarDateCombo::StaticClass(), &bars::TuxBarDateComboControl::StaticClass(), true},
        {&bars::TuxBarTreeViewCombo::StaticClass(), &bars::TuxBarTreeViewComboControl::StaticClass(), true},
        {&bars::TuxBarImageCombo::StaticClass(), &bars::TuxBarImageComboControl::StaticClass(), true},
        {&bars::TuxBarToolbarsListItem::StaticClass(), &bars::TuxBarToolbarsListItemControl::StaticClass(), true},
        {&bars::TuxBarSpinEdit::StaticClass(), &bars::TuxBarSpinEditControl::StaticClass(), true},
        {&bars::TuxBarControlContainerItem::StaticClass(), &bars::TuxBarControlContainerControl::StaticClass(), true},
        {&bars::TuxBarProgressItem::StaticClass(), &bars::TuxBarProgressControl::StaticClass(), true},
        {&bars::TuxBarMRUListItem::StaticClass(), &bars::TuxBarContainerItemControl::StaticClass(), true},
        {&bars::TuxBarInPlaceSubItem::StaticClass(), &bars::TuxBarInPlaceSubItemControl::StaticClass(), true},
    };
    const bars::TuxBarItemList* registry = bars::uxBarItemClassRegistry();
    // Stops the test on a different count, because the loop below reads the registry at each index
    // of the table and would run past a shorter one.
    ASSERT_EQ(registry->Count(), int(std::size(kinds)));
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        // Adds the position and class name to any failure in the loop. The first three checks
        // compare bare addresses or flags and would otherwise not show which row failed.
        SCOPED_TRACE(testing::Message() << i << " " << kinds[i].item->Name());
        EXPECT_EQ(registry->Items(i).itemClass, kinds[i].item);
        EXPECT_EQ(registry->Items(i).itemControlClass, kinds[i].control);
        EXPECT_EQ(registry->Items(i).visible, kinds[i].offered);
        EXPECT_EQ(classes::GetClass(kinds[i].item->Name()), kinds[i].item) << "readable from stored windows";
    }
    bars::finalize();
    // The table points at static class infos, not at registry records, so it can still be walked
    // after the shutdown. Each name must have been withdrawn along with its record.
    for (const auto& kind : kinds) {
        EXPECT_EQ(classes::GetClass(kind.item->Name()), nullptr) << kind.item->Name();
    }
    // Later tests need the registry again, so the library may not stay shut down.
    bars::initialize();
}

}  // namespace
}  // namespace barstest
