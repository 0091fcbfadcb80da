/*
 * Pairs the static and large-button item classes with the control classes that show them, in the
 * item class registry, and withdraws the pairs in reverse order when the unit ends.
 */
#include "bars/controls/uxBarExtItems.h"

#include "bars/controls/uxBarButtonControls.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/model/uxBarItemClassRegistry.h"

namespace bars::detail {

void InitializeExtItems()
{
    RegisterBarItemClass(TuxBarStatic::StaticClass(), TuxBarStaticControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarLargeButton::StaticClass(), TuxBarLargeButtonControl::StaticClass(), true);
}

void FinalizeExtItems()
{
    UnregisterBarItemClass(TuxBarLargeButton::StaticClass());
    UnregisterBarItemClass(TuxBarStatic::StaticClass());
}

}  // namespace bars::detail
