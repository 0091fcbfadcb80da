#pragma once
// Keyboard navigation of an application menu: its three areas, the menu's rows, the extra pane's entries
// and the command buttons, walked as one column that wraps from each area into the next; inside the
// pane Tab moves down and Shift+Tab up. A control that opens an application menu may offer its own
// helper as the menu's parent: escaping the menu's key tips then leads there, and its key-tip windows
// show the menu's labels.

#include "bars/navigation/uxBarAccessibilityHelpers.h"

#include "platform/classes/Interfaces.h"

#include <vector>

namespace bars {

class TuxBarApplicationMenuControl;
class TuxBarExtraPaneDockControl;
class TuxBarItemLinks;

// What a control that opens an application menu offers keyboard navigation: the helper the menu's
// labels and escapes go back to.
class IuxBarAccessibilityHelperProvider : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {
        0x6411B5B8, 0xFFF8, 0x42BD, {0xBF, 0xD4, 0x0B, 0x53, 0x15, 0x1C, 0x97, 0xDC}};
    // Null while the control has none to offer.
    virtual IuxBarAccessibilityHelper* AccessibilityHelper() = 0;

protected:
    ~IuxBarAccessibilityHelperProvider() = default;
};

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
    // The helper the owner control offers, else the sub-menu's parent.
    TuxBarAccessibilityHelper* GetNavigationParent() override;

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
    // Up and Down go from the pane's selected entry to the link before or after it in the menu's walk
    // of its areas, or to the menu's first selectable link while no entry is selected; false when that
    // is the entry itself.
    bool GetNeighbourHelper(TuxBarItemControl* itemControl, TuxBarNavigationDirection direction,
                            IuxBarAccessibilityHelper*& helper) override;
};

}  // namespace bars
