#include "bars/uxBarItemControlClasses.h"

#include "bars/uxBarButtonControl.h"
#include "bars/uxBarButtonControls.h"
#include "bars/uxBarStaticControls.h"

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
    uxBarRegisterItemControlClass(TuxBarCustomStaticControl::StaticClass(), MakeControlOf<TuxBarCustomStaticControl>);
    uxBarRegisterItemControlClass(TuxBarStaticControl::StaticClass(), MakeControlOf<TuxBarStaticControl>);
    uxBarRegisterItemControlClass(TuxBarSeparatorControl::StaticClass(), MakeControlOf<TuxBarSeparatorControl>);
}

void UnregisterItemControlClasses()
{
    uxBarUnregisterItemControlClass(TuxBarSeparatorControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarStaticControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarCustomStaticControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarLargeButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarButtonControl::StaticClass());
}

}  // namespace bars::detail
