/*
 * Supplies the sub-item whose menu is filled from the toolbar services rather than from stored
 * links. When the menu is asked for, the control has the services fill the item's own links for
 * its manager, then shows those links in a sub-menu control that stays attached to them.
 */
#include "bars/extended/uxBarExtMiscToolbarsList.h"

#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Reflection.h"

namespace bars {

const classes::TClassInfo& TuxBarToolbarsListItem::StaticClass()
{
    static const classes::TClassInfo info("TuxBarToolbarsListItem", &TCustomuxBarSubItem::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarToolbarsListItem>{c}; });
    return info;
}

bool TuxBarToolbarsListItem::IsCompatibleWith(const TuxBarItem* item) const
{
    return dynamic_cast<const TuxBarToolbarsListItem*>(item) != nullptr;
}

const classes::TClassInfo& TuxBarToolbarsListItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarToolbarsListItemControl", &TuxBarSubItemControl::StaticClass());
    return info;
}

TCustomuxBarControl* TuxBarToolbarsListItemControl::CreateSubMenuControl()
{
    TuxBarManager* manager = GetBarManager();
    auto* item = dynamic_cast<TCustomuxBarSubItem*>(GetItem());
    IuxBarToolbarServices* services = uxBarToolbarServices();
    if (!manager || !item || !services || manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    TuxBarItemLinks* links = item->ItemLinks();
    services->FillToolbarsList(manager, links);
    // A menu made at an earlier opening is still attached to the links, so it is returned with the
    // refilled links instead of being made twice.
    if (links->BarControl()) {
        return links->BarControl();
    }
    auto* menu = new TuxBarSubMenuControl(manager);
    // The links must know their menu before the next opening, or the test above would not find it.
    links->SetBarControl(menu);
    GetDropDownBarControl()->SetItemLinks(links);
    return menu;
}

}  // namespace bars
