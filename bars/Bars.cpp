/*
 * Brings the parts of the library up in a fixed order and takes them down in the opposite one.
 * initialize() goes from the control services and the bar unit to the services built on them and
 * registers the stored classes near its end. finalize() starts with those classes and works back
 * to the accessibility binding, so a step added to one function needs its counterpart at the
 * mirrored place in the other.
 */
#include "bars/Bars.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarControlServiceProvider.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarItemControlClasses.h"
#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarDesignServices.h"
#include "bars/customizing/uxBarDragInfo.h"
#include "bars/customizing/uxBarNameEd.h"
#include "bars/extended/uxBarExtItems.h"
#include "bars/model/keyboard/clAccessibility.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarScreenTips.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/uxBarItemClassTable.h"

#include "platform/classes/ClassRegistry.h"

#include <array>

namespace bars {
namespace {

// The classes of the unit that stored window data names. Made when the unit starts rather than when
// the program is loaded: making a class's description builds its property table, and the command-line
// tools that link the unit never start it.
const auto& StoredClasses()
{
    // Both functions walk this one table, so what is registered is what is unregistered. It holds
    // addresses of the classes' own static descriptions and owns nothing.
    static const std::array kClasses{
        &TuxBarManager::StaticClass(),
        &TuxBarGroup::StaticClass(),
        &TuxBar::StaticClass(),
        &TuxBarScreenTip::StaticClass(),
        &TuxBarScreenTipBand::StaticClass(),
        &TuxBarScreenTipCollection::StaticClass(),
        &TuxBarApplicationMenuButtons::StaticClass(),
        &TuxBarApplicationMenuButton::StaticClass(),
        &TuxBarDockControl::StaticClass(),
        &TuxBarPopupMenu::StaticClass(),
        &TuxBarCustomizingForm::StaticClass(),
        &TuxBarNameEd::StaticClass(),
    };
    return kClasses;
}

}  // namespace

void initialize()
{
    uxBarInstallControlServices();
    detail::BindAccessibilityLibrary();
    detail::InitializeBarUnit();
    detail::RegisterItemControlClasses();
    detail::RegisterBarUnitItemClasses();
    detail::InitializeExtItems();
    detail::InstallItemDrag();
    detail::InstallDesignServices();
    detail::InstallCustomizingForm();
    for (const classes::TClassInfo* cls : StoredClasses()) {
        classes::RegisterClass(*cls);
    }
    uxBarPlayMenuSound(msNone);
}

void finalize()
{
    // From the back, so that the class registered last leaves first.
    for (auto at = StoredClasses().rbegin(); at != StoredClasses().rend(); ++at) {
        classes::UnRegisterClass(**at);
    }
    detail::RemoveCustomizingForm();
    detail::RemoveDesignServices();
    detail::RemoveItemDrag();
    detail::FinalizeExtItems();
    detail::UnregisterBarUnitItemClasses();
    detail::UnregisterItemControlClasses();
    // The hooks end between the class registrations and the bar unit's own state; initialize() has
    // no separate step for them.
    detail::FinalizeBarHooks();
    detail::FinalizeBarUnit();
    detail::UnbindAccessibilityLibrary();
}

}  // namespace bars
