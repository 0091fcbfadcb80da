#pragma once
// The quick popup at a toolbar's mark: a popup bar of its own links below the mark, sized to them.

#include "bars/controls/uxBarToolbarControl.h"

namespace bars {

class TuxBarQuickControl : public TuxBarControl {
public:
    // The popup of the toolbar control's bar; not shown yet.
    static TuxBarQuickControl* Create(TuxBarControl* toolbar);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Its links laid out in one column of rows as a floating bar's, with the bar's borders.
    void GetMinimumSize(win::SIZE& size) override;
    bool IsQuickPopup() override { return true; }

private:
    explicit TuxBarQuickControl(classes::TComponent* owner) : TuxBarControl(owner) {}
};

}  // namespace bars
