/*
 * Records at start which control class shows an item class and which function makes a control of a
 * given control class, and takes both sets of entries out again at the end. The first set leads
 * from an item's class to a control class, the second from that control class to a maker that
 * builds the control for a link. An item kind needs both entries before a link to it can get its
 * control by this route.
 */
#include "bars/uxBarItemControlClasses.h"

#include "bars/uxBarButtonControl.h"
#include "bars/uxBarButtonControls.h"
#include "bars/uxBarItemClassRegistry.h"
#include "bars/uxBarStaticControls.h"
#include "bars/uxBarSubItemControls.h"
#include "bars/uxBarSubItems.h"
#include "bars/uxBarWindowItems.h"

namespace bars::detail {

namespace {

// Gives one plain function per control class, whose address can be registered as a maker. T needs
// a constructor that takes the link and must derive from TuxBarItemControl for the return to
// compile.
template <class T>
TuxBarItemControl* MakeControlOf(TuxBarItemLink* link)
{
    // Hands back a bare new object, so whoever calls the maker takes over its lifetime.
    return new T(link);
}

}  // namespace

void RegisterItemControlClasses()
{
    RegisterBarItemClass(TuxBarButton::StaticClass(), TuxBarButtonControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarSubItem::StaticClass(), TuxBarSubItemControl::StaticClass(), true);
    // List, container and extra pane items all name TuxBarContainerItemControl, so the single
    // maker registered for it below serves all three.
    RegisterBarItemClass(TuxBarListItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarContainerItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarExtraPaneListItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), false);
    RegisterBarItemClass(TuxBarLabel::StaticClass(), TuxBarCustomStaticControl::StaticClass(), false);
    RegisterBarItemClass(TuxBarSeparator::StaticClass(), TuxBarSeparatorControl::StaticClass(), true);
    uxBarRegisterItemControlClass(TuxBarButtonControl::StaticClass(), MakeControlOf<TuxBarButtonControl>);
    // Has a maker although no item row above names this control class; the same holds for
    // TuxBarStaticControl.
    uxBarRegisterItemControlClass(TuxBarLargeButtonControl::StaticClass(), MakeControlOf<TuxBarLargeButtonControl>);
    uxBarRegisterItemControlClass(TuxBarCustomStaticControl::StaticClass(), MakeControlOf<TuxBarCustomStaticControl>);
    uxBarRegisterItemControlClass(TuxBarStaticControl::StaticClass(), MakeControlOf<TuxBarStaticControl>);
    uxBarRegisterItemControlClass(TuxBarSeparatorControl::StaticClass(), MakeControlOf<TuxBarSeparatorControl>);
    uxBarRegisterItemControlClass(TuxBarSubItemControl::StaticClass(), MakeControlOf<TuxBarSubItemControl>);
    uxBarRegisterItemControlClass(TuxBarContainerItemControl::StaticClass(), MakeControlOf<TuxBarContainerItemControl>);
}

void UnregisterItemControlClasses()
{
    // These two makers go before the item classes and the other five after them. Each entry made
    // above has its removal here, so a class added to one function must be added to the other.
    uxBarUnregisterItemControlClass(TuxBarContainerItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarSubItemControl::StaticClass());
    UnregisterBarItemClass(TuxBarSeparator::StaticClass());
    UnregisterBarItemClass(TuxBarLabel::StaticClass());
    UnregisterBarItemClass(TuxBarExtraPaneListItem::StaticClass());
    UnregisterBarItemClass(TuxBarContainerItem::StaticClass());
    UnregisterBarItemClass(TuxBarListItem::StaticClass());
    UnregisterBarItemClass(TuxBarSubItem::StaticClass());
    UnregisterBarItemClass(TuxBarButton::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarSeparatorControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarStaticControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarCustomStaticControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarLargeButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarButtonControl::StaticClass());
}

}  // namespace bars::detail
