/*
 * Pairs control classes with the functions that create them, so that a control can be made from a
 * class identity and an item link alone. The first function hands over each class's StaticClass
 * together with an instance of MakeControlOf, which allocates the control with new. The second
 * withdraws the same classes by identity only. The two lists have to name the same classes, so an
 * addition to one needs its partner in the other.
 */
#include "bars/controls/uxBarItemControlClasses.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarLargeButtonControl.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubItemControls.h"

namespace bars::detail {

// The created type is fixed by the template argument, so a derived class needs an entry of its
// own: MakeControlOf<TuxBarButtonControl> would build a plain button even for an item meant to
// have a large one.
void RegisterItemControlClasses()
{
    uxBarRegisterItemControlClass(TuxBarButtonControl::StaticClass(), MakeControlOf<TuxBarButtonControl>);
    uxBarRegisterItemControlClass(TuxBarLargeButtonControl::StaticClass(), MakeControlOf<TuxBarLargeButtonControl>);
    uxBarRegisterItemControlClass(TuxBarCustomStaticControl::StaticClass(), MakeControlOf<TuxBarCustomStaticControl>);
    uxBarRegisterItemControlClass(TuxBarStaticControl::StaticClass(), MakeControlOf<TuxBarStaticControl>);
    uxBarRegisterItemControlClass(TuxBarSeparatorControl::StaticClass(), MakeControlOf<TuxBarSeparatorControl>);
    uxBarRegisterItemControlClass(TuxBarSubItemControl::StaticClass(), MakeControlOf<TuxBarSubItemControl>);
    uxBarRegisterItemControlClass(TuxBarContainerItemControl::StaticClass(), MakeControlOf<TuxBarContainerItemControl>);
    uxBarRegisterItemControlClass(TuxBarApplicationMenuButtonControl::StaticClass(),
                                  MakeControlOf<TuxBarApplicationMenuButtonControl>);
    uxBarRegisterItemControlClass(TSystemMenuSubItemControl::StaticClass(), MakeControlOf<TSystemMenuSubItemControl>);
    uxBarRegisterItemControlClass(TuxBarEditControl::StaticClass(), MakeControlOf<TuxBarEditControl>);
    uxBarRegisterItemControlClass(TCustomuxBarComboControl::StaticClass(), MakeControlOf<TCustomuxBarComboControl>);
    uxBarRegisterItemControlClass(TuxBarComboControl::StaticClass(), MakeControlOf<TuxBarComboControl>);
}

// Not an exact mirror of the registration order, but the large button still goes before the plain
// button it derives from.
void UnregisterItemControlClasses()
{
    uxBarUnregisterItemControlClass(TSystemMenuSubItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarApplicationMenuButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarContainerItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarSubItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarComboControl::StaticClass());
    uxBarUnregisterItemControlClass(TCustomuxBarComboControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarEditControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarSeparatorControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarStaticControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarCustomStaticControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarLargeButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarButtonControl::StaticClass());
}

}  // namespace bars::detail
