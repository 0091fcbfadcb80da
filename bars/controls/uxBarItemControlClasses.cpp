#include "bars/controls/uxBarItemControlClasses.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarButtonControls.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/controls/uxBarSubItemControls.h"
#include "bars/model/uxBarItemClassRegistry.h"
#include "bars/model/uxBarMDI.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBarWindowItems.h"

namespace bars::detail {

void RegisterItemControlClasses()
{
    RegisterBarItemClass(TuxBarButton::StaticClass(), TuxBarButtonControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarEdit::StaticClass(), TuxBarEditControl::StaticClass(), true);
    RegisterBarItemClass(TCustomuxBarCombo::StaticClass(), TCustomuxBarComboControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarCombo::StaticClass(), TuxBarComboControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarSubItem::StaticClass(), TuxBarSubItemControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarListItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarContainerItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarExtraPaneListItem::StaticClass(), TuxBarContainerItemControl::StaticClass(), false);
    RegisterBarItemClass(TuxBarLabel::StaticClass(), TuxBarCustomStaticControl::StaticClass(), false);
    RegisterBarItemClass(TuxBarSeparator::StaticClass(), TuxBarSeparatorControl::StaticClass(), true);
    RegisterBarItemClass(TuxBarApplicationMenuButtonItem::StaticClass(),
                         TuxBarApplicationMenuButtonControl::StaticClass(), false);
    RegisterBarItemClass(TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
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

void UnregisterItemControlClasses()
{
    uxBarUnregisterItemControlClass(TSystemMenuSubItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarApplicationMenuButtonControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarContainerItemControl::StaticClass());
    uxBarUnregisterItemControlClass(TuxBarSubItemControl::StaticClass());
    UnregisterBarItemClass(TSystemMenuSubItem::StaticClass());
    UnregisterBarItemClass(TuxBarSeparator::StaticClass());
    UnregisterBarItemClass(TuxBarLabel::StaticClass());
    UnregisterBarItemClass(TuxBarApplicationMenuButtonItem::StaticClass());
    UnregisterBarItemClass(TuxBarExtraPaneListItem::StaticClass());
    UnregisterBarItemClass(TuxBarContainerItem::StaticClass());
    UnregisterBarItemClass(TuxBarListItem::StaticClass());
    UnregisterBarItemClass(TuxBarSubItem::StaticClass());
    UnregisterBarItemClass(TuxBarCombo::StaticClass());
    UnregisterBarItemClass(TCustomuxBarCombo::StaticClass());
    UnregisterBarItemClass(TuxBarEdit::StaticClass());
    UnregisterBarItemClass(TuxBarButton::StaticClass());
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
