/*
 * Keeps one fixed table that pairs bar item classes with the control classes that show them, and
 * walks it to fill and later empty the item class registry. Registration runs from the first row
 * to the last and removal from the last to the first, both over the same rows, so a new kind needs
 * one new row and no change to either function.
 */
#include "bars/uxBarItemClassTable.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include <array>

namespace bars::detail {
namespace {

// Holds references, not copies, so a row is usable only as long as the two class records it names.
// The control class matters for registering alone, since removal goes by the item class.
struct ItemKind {
    const classes::TClassInfo& item;
    const classes::TClassInfo& control;
    // False keeps a kind registered with its control class but not offered to the user, as with
    // TuxBarLabel.
    bool offered;
};

const auto& ItemKinds()
{
    // Built at the first call and kept for the rest of the run, so the StaticClass() calls happen
    // at that call and not before. The array takes its size from the rows; inserting a row in the
    // middle moves the kinds after it in the registration order.
    static const std::array kinds{
        ItemKind{TuxBarButton::StaticClass(), TuxBarButtonControl::StaticClass(), true},
        ItemKind{TuxBarEdit::StaticClass(), TuxBarEditControl::StaticClass(), true},
        ItemKind{TCustomuxBarCombo::StaticClass(), TCustomuxBarComboControl::StaticClass(), true},
        ItemKind{TuxBarCombo::StaticClass(), TuxBarComboControl::StaticClass(), true},
        ItemKind{TuxBarSubItem::StaticClass(), TuxBarSubItemControl::StaticClass(), true},
        ItemKind{TuxBarListItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), true},
        ItemKind{TuxBarContainerItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), true},
        ItemKind{TuxBarExtraPaneListItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), false},
        ItemKind{TuxBarLabel::StaticClass(), TuxBarCustomStaticControl::StaticClass(), false},
        ItemKind{TuxBarSeparator::StaticClass(), TuxBarSeparatorControl::StaticClass(), true},
        ItemKind{TuxBarApplicationMenuButtonItem::StaticClass(), TuxBarApplicationMenuButtonControl::StaticClass(),
                 false},
        ItemKind{TuxBarQuickCustExtButton::StaticClass(), TuxBarQuickCustExtButtonControl::StaticClass(), false},
        ItemKind{TuxBarQuickCustItem::StaticClass(), TuxBarQuickCustItemControl::StaticClass(), false},
        ItemKind{TuxBarQuickAccessItem::StaticClass(), TuxBarSubItemControl::StaticClass(), false},
        ItemKind{TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false},
    };
    return kinds;
}

}  // namespace

void RegisterBarUnitItemClasses()
{
    for (const ItemKind& kind : ItemKinds()) {
        RegisterBarItemClass(kind.item, kind.control, kind.offered);
    }
}

void UnregisterBarUnitItemClasses()
{
    // Walks backwards, so TSystemMenuSubItem, registered last, goes first and TuxBarButton goes
    // last.
    for (auto kind = ItemKinds().rbegin(); kind != ItemKinds().rend(); ++kind) {
        UnregisterBarItemClass(kind->item);
    }
}

}  // namespace bars::detail
