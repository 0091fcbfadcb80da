/*
 * Pairs the static and large-button item classes with the control classes that go with them in the
 * shared registry, and withdraws both pairs in the reverse order of registration.
 */
#include "bars/uxBarExtItems.h"

#include "bars/uxBarButtonControls.h"
#include "bars/uxBarItemClassRegistry.h"
#include "bars/uxBarStaticControls.h"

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
