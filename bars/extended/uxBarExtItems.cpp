/*
 * Ties the extended bar items into the library: InitializeExtItems registers each item class with
 * the control class that shows it, and FinalizeExtItems takes the same registrations back. Both
 * walk one table of kinds, while the control classes with a factory are listed by hand in each
 * function, so those two lists have to be kept alike. Glyphs are loaded before the first
 * registration and freed after the last one is gone.
 */
#include "bars/extended/uxBarExtItems.h"

#include "bars/controls/uxBarLargeButtonControl.h"
#include "bars/controls/uxBarItemControlClasses.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/extended/uxBarDateNavigator.h"
#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarExtMiscContainer.h"
#include "bars/extended/uxBarExtMiscInPlace.h"
#include "bars/extended/uxBarExtMiscMRU.h"
#include "bars/extended/uxBarExtMiscProgress.h"
#include "bars/extended/uxBarExtMiscToolbarsList.h"
#include "bars/extended/uxBarImageSpin.h"
#include "bars/model/items/uxBarItemClassRegistry.h"

#include "editors/values/clDateUtils.h"

#include <vector>

namespace bars::detail {

namespace {

struct ExtendedKind {
    const classes::TClassInfo& item;
    const classes::TClassInfo& control;
};

// The extended kinds in the order the customising window offers them; the end forgets them in it too.
std::vector<ExtendedKind> ExtendedKinds()
{
    // The table is built at each call, so the class records are asked for when the start or the
    // end runs and not during static initialisation. The font-name combo is paired with the plain
    // TuxBarComboControl, as its differences lie in the item.
    return {
        {TuxBarStatic::StaticClass(), TuxBarStaticControl::StaticClass()},
        {TuxBarLargeButton::StaticClass(), TuxBarLargeButtonControl::StaticClass()},
        {TuxBarColorCombo::StaticClass(), TuxBarColorComboControl::StaticClass()},
        {TuxBarFontNameCombo::StaticClass(), TuxBarComboControl::StaticClass()},
        {TuxBarDateCombo::StaticClass(), TuxBarDateComboControl::StaticClass()},
        {TuxBarTreeViewCombo::StaticClass(), TuxBarTreeViewComboControl::StaticClass()},
        {TuxBarImageCombo::StaticClass(), TuxBarImageComboControl::StaticClass()},
        {TuxBarToolbarsListItem::StaticClass(), TuxBarToolbarsListItemControl::StaticClass()},
        {TuxBarSpinEdit::StaticClass(), TuxBarSpinEditControl::StaticClass()},
        {TuxBarControlContainerItem::StaticClass(), TuxBarControlContainerControl::StaticClass()},
        {TuxBarProgressItem::StaticClass(), TuxBarProgressControl::StaticClass()},
        {TuxBarMRUListItem::StaticClass(), TuxBarContainerItemControl::StaticClass()},
        {TuxBarInPlaceSubItem::StaticClass(), TuxBarInPlaceSubItemControl::StaticClass()},
    };
}

}  // namespace

void InitializeExtItems()
{
    LoadExtItemGlyphs();
    // The first day of the week is taken from the locale once, before the date items are
    // registered.
    SetStartOfWeek(editors::clGetLocaleFirstWeekDay());
    for (const ExtendedKind& kind : ExtendedKinds()) {
        RegisterBarItemClass(kind.item, kind.control, true);
    }
    // Each of these classes gets a factory from MakeControlOf. TuxBarStaticControl,
    // TuxBarLargeButtonControl, TuxBarComboControl and TuxBarContainerItemControl stand in the
    // table of kinds but get no factory in this function.
    uxBarRegisterItemControlClass(TuxBarColorComboControl::StaticClass(), MakeControlOf<TuxBarColorComboControl>);
    uxBarRegisterItemControlClass(TuxBarDateComboControl::StaticClass(), MakeControlOf<TuxBarDateComboControl>);
    uxBarRegisterItemControlClass(TuxBarTreeViewComboControl::StaticClass(), MakeControlOf<TuxBarTreeViewComboControl>);
    uxBarRegisterItemControlClass(TuxBarImageComboControl::StaticClass(), MakeControlOf<TuxBarImageComboControl>);
    uxBarRegisterItemControlClass(TuxBarControlContainerControl::StaticClass(),
                                  MakeControlOf<TuxBarControlContainerControl>);
    uxBarRegisterItemControlClass(TuxBarInPlaceSubItemControl::StaticClass(), MakeControlOf<TuxBarInPlaceSubItemControl>);
    uxBarRegisterItemControlClass(TuxBarProgressControl::StaticClass(), MakeControlOf<TuxBarProgressControl>);
    uxBarRegisterItemControlClass(TuxBarSpinEditControl::StaticClass(), MakeControlOf<TuxBarSpinEditControl>);
    uxBarRegisterItemControlClass(TuxBarToolbarsListItemControl::StaticClass(),
                                  MakeControlOf<TuxBarToolbarsListItemControl>);
}

void FinalizeExtItems()
{
    // The control classes go in the reverse of the order in which they were registered, and before
    // the item classes, which follow in the table's own order.
    uxBarUnregisterItemControlClass(TuxBarToolbarsListItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarSpinEditControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarProgressControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarInPlaceSubItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarControlContainerControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarImageComboControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarTreeViewComboControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarDateComboControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarColorComboControl::StaticClass());
    for (const ExtendedKind& kind : ExtendedKinds()) {
        UnregisterBarItemClass(kind.item);
    }
    // Last, because the glyphs and dialogs freed here serve the items whose classes have just been
    // taken back.
    FreeExtItemObjects();
}

}  // namespace bars::detail
