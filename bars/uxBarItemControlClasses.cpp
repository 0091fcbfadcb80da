#include "bars/uxBarItemControlClasses.h"

#include "bars/uxBarButtonControl.h"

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
}

void UnregisterItemControlClasses()
{
    uxBarUnregisterItemControlClass(TuxBarButtonControl::StaticClass());
}

}  // namespace bars::detail
