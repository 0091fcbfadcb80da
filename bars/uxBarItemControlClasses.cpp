#include "bars/uxBarItemControlClasses.h"

#include "bars/uxBarButtonControl.h"
#include "bars/uxBarButtonControls.h"

namespace bars::detail {

namespace {

template <class T>
TuxBarItemControl* MakeControlOf(TuxBarItemLink* link)
{
    return new T(link);
}

}  // namespace

void RegisterItemControlClasses()
{
    uxBarRegisterItemControlClass(TuxBarButtonControl::StaticClass(), MakeControlOf<TuxBarButtonControl>);
    uxBarRegisterItemControlClass(TuxBarLargeButtonControl::StaticClass(), MakeControlOf<TuxBarLargeButtonControl>);
}

void UnregisterItemControlClasses()
{
    uxBarUnregisterItemControlClass(TuxBarLargeButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarButtonControl::StaticClass());
}

}  // namespace bars::detail
