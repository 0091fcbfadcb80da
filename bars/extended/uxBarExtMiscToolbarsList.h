#pragma once
// The sub-item whose menu lists the toolbars the user may show or hide, each checked while it shows.

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarSubItemControl.h"
#include "bars/model/items/uxBarSubItems.h"

namespace bars {

class TuxBarToolbarsListItem : public TCustomuxBarSubItem {
public:
    using TCustomuxBarSubItem::TCustomuxBarSubItem;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsCompatibleWith(const TuxBarItem* item) const override;
};

class TuxBarToolbarsListItemControl : public TuxBarSubItemControl {
public:
    using TuxBarSubItemControl::TuxBarSubItemControl;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // None while the manager customises or is designed: the list fills at each opening.
    TCustomuxBarControl* CreateSubMenuControl() override;
};

}  // namespace bars
