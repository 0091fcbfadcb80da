#include "bars/Bars.h"

#include "bars/clAccessibility.h"
#include "bars/uxBarDockControl.h"
#include "bars/uxBarExtItems.h"
#include "bars/uxBarGroup.h"
#include "bars/uxBarHooks.h"
#include "bars/uxBarItemControlClasses.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarRoutines.h"
#include "bars/uxBarUnit.h"
#include "bars/uxBars.h"

#include "platform/classes/ClassRegistry.h"

namespace bars {

void initialize()
{
    detail::BindAccessibilityLibrary();
    detail::InitializeBarUnit();
    detail::RegisterItemControlClasses();
    detail::InitializeExtItems();
    classes::RegisterClasses({&TuxBarManager::StaticClass(), &TuxBarGroup::StaticClass(), &TuxBar::StaticClass()});
    classes::RegisterClass(TuxBarDockControl::StaticClass());
    uxBarPlayMenuSound(msNone);
}

void finalize()
{
    classes::UnRegisterClass(TuxBarDockControl::StaticClass());
    classes::UnRegisterClass(TuxBar::StaticClass());
    classes::UnRegisterClass(TuxBarGroup::StaticClass());
    classes::UnRegisterClass(TuxBarManager::StaticClass());
    detail::FinalizeExtItems();
    detail::UnregisterItemControlClasses();
    detail::FinalizeBarHooks();
    detail::FinalizeBarUnit();
    detail::UnbindAccessibilityLibrary();
}

}  // namespace bars
