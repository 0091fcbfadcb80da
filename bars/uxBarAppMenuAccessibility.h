#pragma once
// Keyboard navigation of an application menu: its three areas, the menu's rows, the extra pane's entries
// and the command buttons, walked as one column that wraps from each area into the next; inside the
// pane Tab moves down and Shift+Tab up.

#include "bars/uxBarAccessibilityHelpers.h"

namespace bars {

class TuxBarApplicationMenuControl;
class TuxBarExtraPaneDockControl;

class TuxBarApplicationMenuControlAccessibilityHelper : public TuxBarSubMenuControlAccessibilityHelper {
public:
    using TuxBarSubMenuControlAccessibilityHelper::TuxBarSubMenuControlAccessibilityHelper;
    TuxBarApplicationMenuControl* ApplicationMenu() const;

    // Past the last selectable link of an area the first of the next (after the last area, the first's),
    // before the first the last of the previous; the areas that show too little are left out.
    TuxBarItemLink* GetNextSelectableLink(TuxBarItemLink* link, bool forward) override;
    // From the selected link of whichever area holds the selection.
    void NavigateVertically(bool up, bool setFocus) override;
    // A command button's label stands at its centre.
    void GetItemKeyTipPosition(TuxBarItemControl* itemControl, win::POINT& basePoint,
                               TuxBarKeyTipAlign& horizontalAlign, TuxBarKeyTipAlign& verticalAlign) override;
    // The menu's children and, last, the extra pane's dock.
    TuxBarAccessibilityHelper* GetChildAt(int index) override;
    int ChildCount() override;

private:
    // The areas in their order, each only when it shows enough of itself.
    std::vector<TuxBarItemLinks*> Areas() const;
    TuxBarItemLink* SelectedLink() const;
};

class TuxBarExtraPaneDockControlAccessibilityHelper : public TuxDockControlAccessibilityHelper {
public:
    using TuxDockControlAccessibilityHelper::TuxDockControlAccessibilityHelper;
    TuxBarExtraPaneDockControl* ExtraPaneDock() const;

    // Tab as Down and Shift+Tab as Up; the menu walks the areas.
    bool ProcessKey(win::WORD& key) override;
};

// The extra pane's bar control hands its keys to its dock.
class TuxBarExtraPaneControlAccessibilityHelper : public TuxBarControlAccessibilityHelper {
public:
    using TuxBarControlAccessibilityHelper::TuxBarControlAccessibilityHelper;
    bool ProcessKey(win::WORD& key) override;
};

}  // namespace bars
