#include "bars/Bars.h"

#include "bars/controls/uxBarControlServiceProvider.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarExtItems.h"
#include "bars/controls/uxBarItemControlClasses.h"
#include "bars/model/clAccessibility.h"
#include "bars/model/uxBarGroup.h"
#include "bars/model/uxBarHooks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/uxBars.h"

#include "platform/classes/ClassRegistry.h"

namespace bars {

void initialize()
{
    uxBarSetControlServices(&uxBarControlServiceProvider());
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
