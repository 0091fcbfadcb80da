// The sub-item control, which opens the menu of its sub-item's links beside itself.

#include "bars/controls/uxBarSubItemControl.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/painters/uxOffice11Colors.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/win/WindowPos.h"

namespace bars {

const classes::TClassInfo& TuxBarSubItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSubItemControl", &TuxBarItemControl::StaticClass());
    return info;
}

TuxBarSubItemControl::~TuxBarSubItemControl()
{
    if (Active()) {
        // This goes straight to the item control's version, because Deactivate of this class does
        // nothing when CanOpenSubMenu is false.
        TuxBarItemControl::Deactivate(true);
    }
    // A bar rebuilt while the menu this control opened shows (a drop on the title whose menu the drag
    // opened, a list that changed under its open menu): the menu closes with its opener, as any menu closes,
    // so that the bars above it leave their menu mode too, rather than stay on screen with nothing to close
    // it or run its commands.
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl());
    // The menu belongs to the item's links, so another control may have opened it; that menu is
    // left alone. The link back to this control is cut before closing, so that the menu no longer
    // points to a control that is being destroyed.
    if (menu && menu->SubItemControl() == this) {
        menu->SetSubItemControl(nullptr);
        if (!menu->IsDestroying()) {
            // Closing may destroy the menu, so it is hidden only if the holder still finds it
            // alive.
            const controls::TclObjectLinkHolder alive(menu);
            menu->CloseControl();
            if (alive && !menu->IsDestroying()) {
                menu->HideWindow();
            }
        }
    }
}

TCustomuxBarControl* TuxBarSubItemControl::CreateSubMenuControl()
{
    TuxBarItem* item = GetItem();
    TuxBarItemLinks* links = item ? item->OwnedItemLinks() : nullptr;
    // Asks the links for a bar control, whereas GetDropDownBarControl below only returns the one
    // they already have. Both give null for an item without links of its own.
    return links ? links->CreateBarControl() : nullptr;
}

TCustomuxBarControl* TuxBarSubItemControl::GetDropDownBarControl()
{
    TuxBarItem* item = GetItem();
    TuxBarItemLinks* links = item ? item->OwnedItemLinks() : nullptr;
    return links ? links->BarControl() : nullptr;
}

bool TuxBarSubItemControl::IsInMainMenu()
{
    TCustomuxBarControl* bar = ParentBarControl();
    return bar && bar->IsMainMenu();
}

bool TuxBarSubItemControl::IsDroppedDown()
{
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl());
    // An existing menu is not enough: two controls of one item reach the same menu through its
    // links, and only the one that opened it counts as dropped down.
    return menu && Active() && menu->SubItemControl() == this;
}

bool TuxBarSubItemControl::IsShownPressed()
{
    return IsDroppedDown() && TrackedPart() != -1 && IsPressedByMouseNow();
}

bool TuxBarSubItemControl::AcceptsDraggedItem()
{
    auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(GetItem());
    TuxBarManager* manager = GetBarManager();
    if (!subItem || !manager) {
        return false;
    }
    TuxBarItem* dragged = manager->DraggedItem();
    // A drag may carry an item or a link to one; the item itself is taken first. The error text
    // from CanLinkItem is dropped, as only yes or no is needed here.
    if (!dragged && manager->DraggedItemLink()) {
        dragged = manager->DraggedItemLink()->Item();
    }
    std::string errorText;
    return dragged && subItem->CanLinkItem(dragged, errorText);
}

void TuxBarSubItemControl::Activate(bool immediately)
{
    // Deactivate has the same guard, so a control that cannot open a menu ignores both calls.
    if (CanOpenSubMenu()) {
        TuxBarButtonLikeControl::Activate(immediately);
    }
}

void TuxBarSubItemControl::Deactivate(bool immediately)
{
    if (CanOpenSubMenu()) {
        TuxBarButtonLikeControl::Deactivate(immediately);
    }
}

void TuxBarSubItemControl::Press(bool byMouse, win::WORD)
{
    TuxBarManager* manager = GetBarManager();
    TCustomuxBarControl* bar = ParentBarControl();
    if (IsDroppedDown()) {
        // A second press closes the open menu only while customising or in the standard style;
        // otherwise it is ignored and the menu stays open.
        if (bar->IsCustomizing() || manager->EffectiveBarStyle() == bmsStandard) {
            Deactivate(true);
        }
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    Activate(true);
    // Activation may destroy this control, so the holder is tested before any member is used.
    // Opening by mouse selects nothing, while opening by keyboard goes on to select the first
    // selectable entry if the menu wants that.
    if (!alive || byMouse) {
        return;
    }
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl());
    if (!menu || !menu->SelectsFirstItemOnKeyboardOpen() || !menu->ItemLinks()) {
        return;
    }
    if (TuxBarItemControl* first = uxBarItemControlOfLink(menu->ItemLinks()->FirstSelectableLink())) {
        menu->SetSelectedControl(first);
    }
}

bool TuxBarSubItemControl::WantsKey(win::WORD key)
{
    return TuxBarButtonLikeControl::WantsKey(key) || key == win::VK_RETURN;
}

TuxBarItemViewLevels TuxBarSubItemControl::GetPossibleViewLevels()
{
    return TuxBarButtonLikeControl::GetPossibleViewLevels() | ViewLevelBit(ivlLargeIconWithText);
}

ItemContentParts TuxBarSubItemControl::GetDefaultContentParts()
{
    TuxBarItem* item = GetItem();
    ItemContentParts parts = 0;
    // In a menu the caption is shown even if the item turns it off. Where that leaves no text, the
    // glyph part is set even without a glyph, so the parts are never empty.
    if ((item && item->ShowCaption()) || GetPaintKind() == ipkMenu) {
        parts = icpText;
    }
    if (HasGlyphAt(GetViewSize()) || parts == 0) {
        parts |= icpGlyph;
    }
    return parts;
}

void TuxBarSubItemControl::CalcDrawParams(bool full)
{
    TuxBarButtonLikeControl::CalcDrawParams(full);
    if (!full) {
        return;
    }
    TuxBarButtonLikeControlDrawParams& params = ButtonParams();
    // The pressed look requires an open menu, since IsShownPressed starts with IsDroppedDown.
    params.ShowPressed = IsShownPressed();
    params.ButtonPressed = IsDroppedDown();
    params.ShowDroppedDown = params.ButtonPressed;
    params.NoArrowIndent = IsInMainMenu();
}

int TuxBarSubItemControl::CalcTextWidth()
{
    int width = TuxBarButtonLikeControl::CalcTextWidth();
    // The painter changes the measured width in place, so the base has to measure first.
    GetPainter()->AdjustCaptionLeft(DrawParams(), width);
    return width;
}

int TuxBarSubItemControl::GetTextIndent() { return GetPainter()->SubItemArrowSpacing(this); }

bool TuxBarSubItemControl::HandlesDblClickExpand()
{
    TuxBarManager* manager = GetBarManager();
    return TuxBarButtonLikeControl::HandlesDblClickExpand() && !(manager && manager->IsDesigning());
}

bool TuxBarSubItemControl::CanDropDownNow()
{
    if (!TuxBarButtonLikeControl::CanDropDownNow()) {
        return false;
    }
    auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(GetItem());
    // A disabled sub-item still opens its menu unless it is internal.
    return IsEnabled() || !(subItem && subItem->Internal());
}

void TuxBarSubItemControl::ShowDropDown(bool byMouse)
{
    controls::TclObjectLinkHolder alive(this);
    TuxBarButtonLikeControl::ShowDropDown(byMouse);
    // The base call may destroy this control, and the click follows only if it did not.
    if (alive) {
        ControlClick(byMouse, 0);
    }
}

bool TuxBarSubItemControl::KeepsNormalTextColor()
{
    // In white high contrast the text takes the highlight's colour wherever the button-like look does.
    if (controls::uxWhiteHighContrastActive() && !TuxBarButtonLikeControl::KeepsNormalTextColor()) {
        return false;
    }
    return GetPainter()->DrawsFlat();
}

// The order of the tests matters. Without a highlight the control is not drawn down even if its
// menu is open, and the high-contrast rule comes before the painter's rule for menu bar items.
bool TuxBarSubItemControl::IsDrawnDown()
{
    if (!IsHighlighted()) {
        return false;
    }
    // A flat white high-contrast look shows a highlighted title down until its menu opens.
    if (GetPainter()->DrawsFlat() && controls::uxWhiteHighContrastActive()) {
        return !IsDroppedDown();
    }
    if (GetPainter()->HighlightsMenuBarItem(this)) {
        return true;
    }
    return TuxBarButtonLikeControl::IsDrawnDown();
}

void TuxBarSubItemControl::CloseDropDown(bool hasDropDownBar)
{
    controls::TclObjectLinkHolder alive(this);
    if (hasDropDownBar) {
        if (auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl())) {
            // Once the link is cut, IsDroppedDown is false, so code that runs while the menu hides
            // no longer sees this control as its opener.
            menu->SetSubItemControl(nullptr);
            // The menu of a title or an entry goes with its opener's deactivation.
            menu->HideWindow();
            if (!alive) {
                return;
            }
        }
    }
    TuxBarButtonLikeControl::CloseDropDown(hasDropDownBar);
    if (!alive || !hasDropDownBar) {
        return;
    }
    // The close event comes last because its handler may destroy this control, and no member is
    // used after it. It does not fire when there was no drop-down bar.
    if (auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(GetItem())) {
        controls::clFireNotify(subItem, subItem->OnCloseUp);
    }
}

void TuxBarSubItemControl::OpenDropDown(bool byMouse)
{
    auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(GetItem());
    controls::TclObjectLinkHolder alive(this);
    if (subItem) {
        // The popup event and the click run before the menu is created, so links that a handler
        // adds are already there when it is built. Either may destroy this control, hence the test
        // after each.
        controls::clFireNotify(subItem, subItem->OnPopup);
        if (!alive) {
            return;
        }
        subItem->Click();
        if (!alive) {
            return;
        }
    }
    PrepareSubMenu();
    // An item without links has no bar control, and then nothing is shown.
    if (alive && GetDropDownBarControl()) {
        ShowSubMenu();
    }
    (void)byMouse;
}

void TuxBarSubItemControl::PrepareSubMenu()
{
    // This must be read before CreateSubMenuControl, after which the links may have a bar control
    // that was not there before.
    const bool wasOpen = GetDropDownBarControl() != nullptr;
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(CreateSubMenuControl());
    if (!menu) {
        return;
    }
    menu->SetSubItemControl(this);
    TCustomuxBarControl* bar = ParentBarControl();
    // A menu that already existed keeps the owner bounds it has. A new one gets this item's screen
    // rectangle, unless the painter attaches the menu to the bar.
    if (wasOpen || GetPainter()->AttachesDropDownToOwner(bar)) {
        return;
    }
    win::RECT bounds{};
    bar->GetItemScreenRect(this, bounds);
    menu->SetOwnerBounds(bounds);
    menu->SetOwnerControl(bar);
}

void TuxBarSubItemControl::CalcSubMenuPosition(win::POINT& point, int& ownerWidth, int& ownerHeight)
{
    // Just one of the two sizes is set, the one along the side the menu opens on. For an item at
    // {10,2,60,24} a horizontal bar gives the point (10,24) and height 22, a vertical bar (60,2)
    // and width 50. In a sub-menu with a top shift of 3 the point is (60,-1).
    ownerWidth = 0;
    ownerHeight = 0;
    TCustomuxBarControl* bar = ParentBarControl();
    const win::RECT rect = GetItemRect();
    if (dynamic_cast<TuxBarSubMenuControl*>(bar)) {
        point = {rect.right, rect.top - bar->ChildSubMenuTopShift()};
        ownerWidth = rect.right - rect.left;
    } else if (bar->IsVerticalLayout()) {
        point = {rect.right, rect.top};
        ownerWidth = rect.right - rect.left;
    } else {
        point = {rect.left, rect.bottom};
        ownerHeight = rect.bottom - rect.top;
    }
    // Without a window there is nothing to convert by, and the point stays in the bar's client
    // coordinates.
    if (bar->HandleAllocated()) {
        win::ClientToScreen(bar->Handle(), &point);
    }
}

void TuxBarSubItemControl::ShowSubMenu()
{
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl());
    if (!menu) {
        return;
    }
    win::POINT point{};
    int ownerWidth = 0;
    int ownerHeight = 0;
    CalcSubMenuPosition(point, ownerWidth, ownerHeight);
    // Owner size, bounds and the parent's child bar are all set before Show, so the menu has them
    // when it appears.
    menu->SetOwnerSize(ownerWidth, ownerHeight);
    menu->SetBounds(point.x, point.y, menu->Width(), menu->Height());
    TCustomuxBarControl* bar = ParentBarControl();
    bar->SetChildBar(menu);
    if (!dynamic_cast<TuxBarSubMenuControl*>(bar)) {
        Invalidate();
    }
    menu->SetShowAnimation(TakeAnimateSubMenu());
    controls::TclObjectLinkHolder alive(this);
    menu->Show();
    // Showing the menu may destroy this control, so the repaint some painters ask for depends on
    // the holder.
    if (alive && GetPainter()->RepaintsAfterDropDown()) {
        Invalidate();
    }
}

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarSubItemControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::SubItemControl);
}

}  // namespace bars
