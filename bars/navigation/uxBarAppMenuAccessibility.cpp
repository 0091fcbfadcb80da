// Keyboard navigation through an application menu's rows, extra pane and command buttons.

#include "bars/navigation/uxBarAppMenuAccessibility.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarExtraPane.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/Interfaces.h"
#include "platform/win/Input.h"

#include <algorithm>
#include <vector>

namespace bars {

namespace {

// The helper of a bar control or an item control; null for none.
TuxBarAccessibilityHelper* ControlHelper(classes::TObject* control)
{
    // The result is null when the control offers no helper, so the callers below test it instead
    // of checking the link or control first.
    return TuxBarAccessibilityHelper::Of(uxBarAccessibilityHelperOf(control));
}

}  // namespace

// The application menu.

TuxBarApplicationMenuControl* TuxBarApplicationMenuControlAccessibilityHelper::ApplicationMenu() const
{
    // The cast is unchecked: this helper must belong to an application menu control.
    return static_cast<TuxBarApplicationMenuControl*>(GetBarControl());
}

// The list is built afresh on each call, so it follows what is visible at that moment. Its order
// is the walking order, and an area that is absent or shows too little takes no place in it.
std::vector<TuxBarItemLinks*> TuxBarApplicationMenuControlAccessibilityHelper::Areas() const
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    std::vector<TuxBarItemLinks*> areas;
    if (TuxBarItemLinks* rows = menu->ItemLinks(); rows && rows->FullyVisibleLinkCount() > 0) {
        areas.push_back(rows);
    }
    // The pane's header alone is nothing to walk to.
    if (TuxBarItemLinks* pane = menu->ExtraBar() ? menu->ExtraBar()->ItemLinks() : nullptr;
        pane && pane->FullyVisibleLinkCount() > 1) {
        areas.push_back(pane);
    }
    if (TuxBarItemLinks* buttons = menu->ButtonLinks(); buttons && buttons->FullyVisibleLinkCount() > 0) {
        areas.push_back(buttons);
    }
    return areas;
}

// Links are compared within their own collection first, and the other areas are searched only from
// an area's edge. With rows, pane and buttons all listed, Down on the last selectable row gives
// the pane's first selectable link, and Up on the first selectable row gives the last selectable
// command button.
TuxBarItemLink* TuxBarApplicationMenuControlAccessibilityHelper::GetNextSelectableLink(TuxBarItemLink* link, bool forward)
{
    const std::vector<TuxBarItemLinks*> areas = Areas();
    // A null link, or one whose collection is not among the listed areas, has no place to step
    // from. The walk then starts at the first selectable link, whichever direction was asked for.
    const auto at = link ? std::ranges::find(areas, link->Collection()) : areas.end();
    if (at == areas.end()) {
        for (TuxBarItemLinks* area : areas) {
            if (TuxBarItemLink* first = area->FirstSelectableLink()) {
                return first;
            }
        }
        return nullptr;
    }
    TuxBarItemLinks* area = *at;
    const bool leavesArea = forward ? link == area->LastSelectableLink() : link == area->FirstSelectableLink();
    if (!leavesArea) {
        return forward ? area->NextSelectableLink(link, false) : area->PrevSelectableLink(link, false);
    }
    // The areas round from this one on, the next that has something to select.
    const std::size_t count = areas.size();
    const std::size_t index = std::size_t(at - areas.begin());
    // The count is included so that the last step comes back to the starting area: with a single
    // area, Down on its last link wraps to its first. Going backward, count is added before step
    // is taken off because the indices are unsigned: from area 0 of 3, step 1 gives (0 + 3 - 1) %
    // 3 = 2.
    for (std::size_t step = 1; step <= count; ++step) {
        TuxBarItemLinks* next = areas[forward ? (index + step) % count : (index + count - step) % count];
        if (TuxBarItemLink* found = forward ? next->FirstSelectableLink() : next->LastSelectableLink()) {
            return found;
        }
    }
    return nullptr;
}

// The menu's own selection goes first; the pane keeps a separate one, which is read only when the
// menu has none. Null means that neither has a selected link.
TuxBarItemLink* TuxBarApplicationMenuControlAccessibilityHelper::SelectedLink() const
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    if (TuxBarItemControl* selected = menu->GetSelectedControl()) {
        return selected->ItemLink();
    }
    TCustomuxBarControl* pane = menu->ExtraBar() ? menu->ExtraBar()->Control() : nullptr;
    TuxBarItemControl* selected = pane ? pane->GetSelectedControl() : nullptr;
    return uxBarLinkOfItemControl(selected);
}

void TuxBarApplicationMenuControlAccessibilityHelper::NavigateVertically(bool up, bool setFocus)
{
    TuxBarItemLink* current = SelectedLink();
    TuxBarItemLink* next = GetNextSelectableLink(current, !up);
    TuxBarAccessibilityHelper* helper = ControlHelper(uxBarItemControlOfLink(next));
    TuxBarAccessibilityHelper* old = ControlHelper(uxBarItemControlOfLink(current));
    // With a single selectable link the walk returns to where it began. Stopping here keeps that
    // element from leaving its selection for itself.
    if (!helper || helper == old) {
        return;
    }
    // The old element leaves before the new one is selected and is told its successor. When
    // nothing was selected there is nothing to leave.
    if (old) {
        old->LeaveSelection(helper);
    }
    helper->MakeSelected(setFocus);
}

void TuxBarApplicationMenuControlAccessibilityHelper::GetItemKeyTipPosition(TuxBarItemControl* itemControl,
                                                                            win::POINT& basePoint,
                                                                            TuxBarKeyTipAlign& horizontalAlign,
                                                                            TuxBarKeyTipAlign& verticalAlign)
{
    TuxBarApplicationMenuControl* menu = ApplicationMenu();
    // Items other than the command buttons keep the sub-menu's placement.
    if (!menu->ButtonLinks()->HasItemControl(itemControl)) {
        TuxBarSubMenuControlAccessibilityHelper::GetItemKeyTipPosition(itemControl, basePoint, horizontalAlign,
                                                                       verticalAlign);
        return;
    }
    win::RECT item{};
    menu->GetItemScreenRect(itemControl, item);
    // A button from 100 to 180 across and 40 to 60 down gets its label at (140, 50), in screen
    // coordinates.
    basePoint = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    horizontalAlign = ktaCentered;
    verticalAlign = ktaCentered;
}

// The extra place is counted even while there is no pane dock; GetChildAt then returns null for
// it, so code that walks the children must accept null.
int TuxBarApplicationMenuControlAccessibilityHelper::ChildCount()
{
    return TuxBarSubMenuControlAccessibilityHelper::ChildCount() + 1;
}

TuxBarAccessibilityHelper* TuxBarApplicationMenuControlAccessibilityHelper::GetNavigationParent()
{
    auto* provider = classes::Supports<IuxBarAccessibilityHelperProvider>(ApplicationMenu()->GetOwnerControl());
    // An owner that is no provider and a provider with nothing to offer both end in the sub-menu's
    // parent.
    if (TuxBarAccessibilityHelper* offered = provider ? TuxBarAccessibilityHelper::Of(provider->AccessibilityHelper()) : nullptr) {
        return offered;
    }
    return TuxBarSubMenuControlAccessibilityHelper::GetNavigationParent();
}

TuxBarAccessibilityHelper* TuxBarApplicationMenuControlAccessibilityHelper::GetChildAt(int index)
{
    const int own = TuxBarSubMenuControlAccessibilityHelper::ChildCount();
    if (index < own) {
        return TuxBarSubMenuControlAccessibilityHelper::GetChildAt(index);
    }
    // With five children of the sub-menu's own, indices 0 to 4 go to it, 5 is the dock, and
    // anything above 5 gives null.
    TuxBarExtraPaneDockControl* dock = index == own ? ApplicationMenu()->ExtraPaneDockControl() : nullptr;
    return dock ? TuxBarAccessibilityHelper::Of(dock->IAccessibilityHelper()) : nullptr;
}

// The extra pane's dock and bar control.

TuxBarExtraPaneDockControl* TuxBarExtraPaneDockControlAccessibilityHelper::ExtraPaneDock() const
{
    return static_cast<TuxBarExtraPaneDockControl*>(DockControl());
}

bool TuxBarExtraPaneDockControlAccessibilityHelper::ProcessKey(win::WORD& key)
{
    // The key is rewritten in the caller's variable, so the caller also sees the arrow afterwards.
    // The high bit of GetKeyState tells that Shift is down.
    if (key == win::VK_TAB) {
        key = (win::GetKeyState(win::VK_SHIFT) & 0x8000) ? win::VK_UP : win::VK_DOWN;
    }
    // Without a menu helper the key is reported as unhandled, though a Tab has already become an
    // arrow by then.
    TuxBarAccessibilityHelper* menu = ControlHelper(ExtraPaneDock()->ApplicationMenu());
    return menu && menu->ProcessKey(key);
}

bool TuxBarExtraPaneControlAccessibilityHelper::ProcessKey(win::WORD& key)
{
    TuxDockControl* dock = Toolbar()->DockControl();
    TuxBarAccessibilityHelper* dockHelper = dock ? TuxBarAccessibilityHelper::Of(dock->IAccessibilityHelper()) : nullptr;
    // A key pressed in the pane travels from here to the dock's helper, which translates Tab, and
    // on to the menu. A pane without a dock handles its keys as an ordinary toolbar.
    return dockHelper ? dockHelper->ProcessKey(key) : TuxBarControlAccessibilityHelper::ProcessKey(key);
}

bool TuxBarExtraPaneControlAccessibilityHelper::GetNeighbourHelper(TuxBarItemControl* itemControl,
                                                                  TuxBarNavigationDirection direction,
                                                                  IuxBarAccessibilityHelper*& helper)
{
    auto* pane = static_cast<TuxBarExtraPaneControl*>(Toolbar());
    TuxBarApplicationMenuControl* menu = pane->ApplicationMenu();
    auto* menuHelper = dynamic_cast<TuxBarApplicationMenuControlAccessibilityHelper*>(ControlHelper(menu));
    // Left and Right stay with the toolbar's search, as do all directions when the menu's helper
    // is not of the expected class.
    if ((direction != bndUp && direction != bndDown) || !menuHelper) {
        return TuxBarControlAccessibilityHelper::GetNeighbourHelper(itemControl, direction, helper);
    }
    helper = nullptr;
    // The step starts from the pane's selected control; itemControl matters only to the toolbar's
    // search above.
    TuxBarItemControl* selected = pane->GetSelectedControl();
    TuxBarItemLink* next = menuHelper->GetNextSelectableLink(uxBarLinkOfItemControl(selected), direction == bndDown);
    TuxBarAccessibilityHelper* found = ControlHelper(uxBarItemControlOfLink(next));
    // The link found may lie outside the pane: Down from the pane's last selectable entry can give
    // a command button. Otherwise helper stays null, matching the false result.
    if (found && found != ControlHelper(selected)) {
        helper = found;
    }
    return helper != nullptr;
}

}  // namespace bars
