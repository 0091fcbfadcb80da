#pragma once
// The menu window's display list and the two menus that own their links: the internal menus of the
// system's own pop-ups and the right-click menu of customising mode.

#include "bars/controls/uxBarSubMenuControl.h"

#include <memory>

namespace bars {

class TuxBarItemLinks;

// The display list of a menu: the controls from the first to the last visible index, each cut to the
// visible items area, and a separator above each group below the top.
class TuxBarSubMenuControlViewInfo : public TCustomuxBarControlViewInfo {
public:
    explicit TuxBarSubMenuControlViewInfo(TuxBarSubMenuControl* menu)
        : TCustomuxBarControlViewInfo(menu), menu_(menu)
    {
    }
    void Recompute() override;

private:
    TuxBarSubMenuControl* menu_;
};

// A menu that owns the links it shows.
class TuxBarInternalSubMenuControl : public TuxBarSubMenuControl {
public:
    explicit TuxBarInternalSubMenuControl(classes::TComponent* owner);
    ~TuxBarInternalSubMenuControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsCustomizing() override { return false; }
    bool IsInternalPopup() override { return true; }
    TuxBarItemLinks* OwnLinks() const { return ownLinks_.get(); }

private:
    std::unique_ptr<TuxBarItemLinks> ownLinks_;
};

// The right-click menu of customising mode.
class TuxBarCustomizingPopup : public TuxBarInternalSubMenuControl {
public:
    explicit TuxBarCustomizingPopup(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Lets the manager's handler fill the popup's links before it shows.
    void NotifyShowCustomizingPopup();
};

// The right-click menu of the docks and toolbars: the manager's toolbars to show or hide.
class TuxBarToolbarsPopup : public TuxBarInternalSubMenuControl {
public:
    explicit TuxBarToolbarsPopup(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace bars
