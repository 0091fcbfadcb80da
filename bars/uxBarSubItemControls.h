#pragma once
// The controls of the items that open menus beyond plain sub-items: a container item builds its menu from
// generated links when it opens; an application menu's command button is drawn as a toolbar button. The
// sub-item control itself is declared with the other button-like controls (uxBarButtonControl.h).

#include "bars/uxBarButtonControl.h"
#include "bars/uxBarSubMenuControl.h"

namespace bars {

class TCustomuxBarContainerItem;

// The menu of a container item: its links are generated when it opens and made again at the next opening.
class TContainerItemSubMenuControl : public TuxBarSubMenuControl {
public:
    TContainerItemSubMenuControl(classes::TComponent* owner, TCustomuxBarContainerItem* containerItem)
        : TuxBarSubMenuControl(owner), containerItem_(containerItem)
    {
    }
    ~TContainerItemSubMenuControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsCustomizing() override { return false; }
    TCustomuxBarContainerItem* ContainerItem() const { return containerItem_; }

private:
    TCustomuxBarContainerItem* containerItem_;
};

class TuxBarContainerItemControl : public TuxBarSubItemControl {
public:
    using TuxBarSubItemControl::TuxBarSubItemControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TCustomuxBarControl* CreateSubMenuControl() override;
    bool IsHighlighted() override;
    std::string GetCaption() override;
    bool ExpandsOnDblClick() override;
    // The caption stands in parentheses in menus, where the generated links follow it as a group.
    bool ShowsPlainCaption();
};

}  // namespace bars
