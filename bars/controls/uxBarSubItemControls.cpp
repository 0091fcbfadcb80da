// The sub-item control, which opens the menu of its sub-item's links beside itself, the container item's
// control, whose menu is filled with generated links when it opens, and the control of an MDI document's
// system menu.

#include "bars/controls/uxBarSubItemControls.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/painters/uxOffice11Colors.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/win/Icon.h"
#include "platform/win/Input.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowPos.h"

namespace bars {
namespace {

constexpr win::WPARAM ICON_SMALL = 0;
constexpr win::WPARAM ICON_BIG = 1;

}  // namespace

// The sub-item control.

const classes::TClassInfo& TuxBarSubItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSubItemControl", &TuxBarItemControl::StaticClass());
    return info;
}

TuxBarSubItemControl::~TuxBarSubItemControl()
{
    if (Active()) {
        TuxBarItemControl::Deactivate(true);
    }
    // A bar rebuilt while the menu this control opened shows (a drop on the title whose menu the drag
    // opened, a list that changed under its open menu): the menu closes with its opener, as any menu closes,
    // so that the bars above it leave their menu mode too, rather than stay on screen with nothing to close
    // it or run its commands.
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetDropDownBarControl());
    if (menu && menu->SubItemControl() == this) {
        menu->SetSubItemControl(nullptr);
        if (!menu->IsDestroying()) {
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
    if (!dragged && manager->DraggedItemLink()) {
        dragged = manager->DraggedItemLink()->Item();
    }
    std::string errorText;
    return dragged && subItem->CanLinkItem(dragged, errorText);
}

void TuxBarSubItemControl::Activate(bool immediately)
{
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
        if (bar->IsCustomizing() || manager->EffectiveBarStyle() == bmsStandard) {
            Deactivate(true);
        }
        return;
    }
    controls::TclObjectLinkHolder alive(this);
    Activate(true);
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
    params.ShowPressed = IsShownPressed();
    params.ButtonPressed = IsDroppedDown();
    params.ShowDroppedDown = params.ButtonPressed;
    params.NoArrowIndent = IsInMainMenu();
}

int TuxBarSubItemControl::CalcTextWidth()
{
    int width = TuxBarButtonLikeControl::CalcTextWidth();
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
    return IsEnabled() || !(subItem && subItem->Internal());
}

void TuxBarSubItemControl::ShowDropDown(bool byMouse)
{
    controls::TclObjectLinkHolder alive(this);
    TuxBarButtonLikeControl::ShowDropDown(byMouse);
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
    if (auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(GetItem())) {
        controls::clFireNotify(subItem, subItem->OnCloseUp);
    }
}

void TuxBarSubItemControl::OpenDropDown(bool byMouse)
{
    auto* subItem = dynamic_cast<TCustomuxBarSubItem*>(GetItem());
    controls::TclObjectLinkHolder alive(this);
    if (subItem) {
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
    if (alive && GetDropDownBarControl()) {
        ShowSubMenu();
    }
    (void)byMouse;
}

void TuxBarSubItemControl::PrepareSubMenu()
{
    const bool wasOpen = GetDropDownBarControl() != nullptr;
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(CreateSubMenuControl());
    if (!menu) {
        return;
    }
    menu->SetSubItemControl(this);
    TCustomuxBarControl* bar = ParentBarControl();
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
    if (alive && GetPainter()->RepaintsAfterDropDown()) {
        Invalidate();
    }
}

// The container item's menu and control.

const classes::TClassInfo& TContainerItemSubMenuControl::StaticClass()
{
    static const classes::TClassInfo info("TContainerItemSubMenuControl", &TuxBarSubMenuControl::StaticClass());
    return info;
}

TContainerItemSubMenuControl::TContainerItemSubMenuControl(classes::TComponent* owner,
                                                           TCustomuxBarContainerItem* containerItem)
    : TuxBarSubMenuControl(owner), containerItem_(containerItem)
{
}

TContainerItemSubMenuControl::~TContainerItemSubMenuControl()
{
    if (TCustomuxBarContainerItem* item = ContainerItem()) {
        item->RequestClear();
    }
}

TCustomuxBarContainerItem* TContainerItemSubMenuControl::ContainerItem() const
{
    return static_cast<TCustomuxBarContainerItem*>(containerItem_.Get());
}

bool TContainerItemSubMenuControl::ShowsContainerItem(const TuxBarItem* item) const
{
    return (item && item == ContainerItem()) || TuxBarSubMenuControl::ShowsContainerItem(item);
}

void TContainerItemSubMenuControl::Rebuild(bool recreate)
{
    if (TuxBarItemLinks* links = ItemLinks(); links && ContainerItem()) {
        TuxBarItemControl* opener = SubItemControl();
        ContainerItem()->ClearLinks(links, 0);
        ContainerItem()->FillLinks(links, 0, opener ? opener->ItemLink() : nullptr, false);
    }
    TuxBarSubMenuControl::Rebuild(recreate);
}

const classes::TClassInfo& TuxBarContainerItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarContainerItemControl", &TuxBarSubItemControl::StaticClass());
    return info;
}

TCustomuxBarControl* TuxBarContainerItemControl::CreateSubMenuControl()
{
    TuxBarManager* manager = GetBarManager();
    auto* container = dynamic_cast<TCustomuxBarContainerItem*>(GetItem());
    if (!manager || !container || manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    TuxBarItemLinks* links = container->ItemLinks();
    if (links->BarControl()) {
        return links->BarControl();
    }
    auto* menu = new TContainerItemSubMenuControl(manager, container);
    links->SetBarControl(menu);
    menu->SetItemLinks(links);
    // Links generated for an earlier opening go before the new ones come.
    container->ClearLinks(links, 0);
    container->FillLinks(links, 0, ItemLink(), true);
    return menu;
}

void TuxBarContainerItemControl::Draw(const win::RECT& rect, ItemPaintKind paintKind)
{
    if (paintKind == ipkMenu) {
        GetPainter()->DrawInPlaceSubItem(DrawParams(), rect);
        return;
    }
    TuxBarSubItemControl::Draw(rect, paintKind);
}

bool TuxBarContainerItemControl::IsHighlighted()
{
    TCustomuxBarControl* bar = ParentBarControl();
    return !(bar && bar->IsCustomizing()) && TuxBarSubItemControl::IsHighlighted();
}

bool TuxBarContainerItemControl::ShowsPlainCaption()
{
    auto* container = dynamic_cast<TCustomuxBarContainerItem*>(GetItem());
    return dynamic_cast<TuxBarControl*>(ParentBarControl()) || !container || !container->FirstLinkBeginsGroup();
}

std::string TuxBarContainerItemControl::GetCaption()
{
    const std::string caption = TuxBarSubItemControl::GetCaption();
    return ShowsPlainCaption() ? caption : "(" + caption + ")";
}

bool TuxBarContainerItemControl::ExpandsOnDblClick()
{
    TuxBarManager* manager = GetBarManager();
    return !(manager && manager->IsCustomizingOrDesigning());
}

// The application menu's command button.

const classes::TClassInfo& TuxBarApplicationMenuButtonControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarApplicationMenuButtonControl", &TuxBarButtonLikeControl::StaticClass());
    return info;
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarApplicationMenuButtonControl::CreateDrawParams()
{
    return std::make_unique<TuxBarApplicationMenuButtonControlDrawParams>(this);
}

void TuxBarApplicationMenuButtonControl::CalcDrawParams(bool full)
{
    TuxBarButtonLikeControl::CalcDrawParams(full);
    AppMenuButtonParams().ButtonWidth = CalcHorizontalWidth();
}

void TuxBarApplicationMenuButtonControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl());
    if (!menu) {
        return;
    }
    const TuxBarElementState state = IsPressedByMouseNow() ? esPressed : IsHighlighted() ? esHot : esNormal;
    GetPainter()->DrawAppMenuButton(menu, GetCanvas()->GetDCHandle(), rect, state);
}

ItemContentParts TuxBarApplicationMenuButtonControl::GetDefaultContentParts()
{
    return HasGlyphAt(GetViewSize()) ? ItemContentParts(icpGlyph | icpText) : ItemContentParts(icpText);
}

int TuxBarApplicationMenuButtonControl::CalcHorizontalWidth()
{
    TuxBarItem* item = GetItem();
    return item && item->Width() > 0 ? item->Width() : TuxBarButtonLikeControl::CalcHorizontalWidth();
}

void TuxBarApplicationMenuButtonControl::InvalidateParent()
{
    if (TCustomuxBarControl* bar = ParentBarControl()) {
        bar->Invalidate();
    }
}

// The system menu sub-item control.

TSystemMenuSubItemControl::TSystemMenuSubItemControl(TuxBarItemLink* link)
    : TuxBarSubItemControl(link), icon_(std::make_unique<gui::TBitmap>())
{
}

TSystemMenuSubItemControl::~TSystemMenuSubItemControl() = default;

const classes::TClassInfo& TSystemMenuSubItemControl::StaticClass()
{
    static const classes::TClassInfo info("TSystemMenuSubItemControl", &TuxBarSubItemControl::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

win::HWND TSystemMenuSubItemControl::ChildWindow() const
{
    auto* item = dynamic_cast<TSystemMenuSubItem*>(GetItem());
    return item ? item->ChildWindow() : nullptr;
}

gui::TBitmap* TSystemMenuSubItemControl::GetGlyph()
{
    const win::HWND child = ChildWindow();
    auto icon = reinterpret_cast<win::HICON>(win::SendMessage(child, win::WM_GETICON, ICON_SMALL, 0));
    if (!icon) {
        icon = reinterpret_cast<win::HICON>(win::SendMessage(child, win::WM_GETICON, ICON_BIG, 0));
    }
    if (!icon) {
        return nullptr;
    }
    const win::SIZE size = CalcGlyphSize(ivsSmall);
    icon_->SetSize(size.cx, size.cy);
    gui::TCanvas* canvas = icon_->Canvas();
    canvas->Brush()->SetColor(gui::clFuchsia);
    canvas->FillRect({0, 0, size.cx, size.cy});
    const win::HICON copy = win::CopyIcon(icon);
    win::DrawIconEx(canvas->Handle(), 0, 0, copy, size.cx, size.cy, 0, nullptr, win::DI_NORMAL);
    win::DestroyIcon(copy);
    return icon_.get();
}

win::SIZE TSystemMenuSubItemControl::CalcGlyphSize(ItemViewSize)
{
    return {win::GetSystemMetrics(win::SM_CXSMICON), win::GetSystemMetrics(win::SM_CYSMICON)};
}

void TSystemMenuSubItemControl::Press(bool byMouse, win::WORD key)
{
    TuxBarManager* manager = GetBarManager();
    if (manager && manager->IsCustomizingOrDesigning()) {
        return;
    }
    TuxBarSubItemControl::Press(byMouse, key);
}

void TSystemMenuSubItemControl::DblClick()
{
    const win::HWND child = ChildWindow();
    if (TCustomuxBarControl* bar = ParentBarControl()) {
        bar->CloseControl();
    }
    const win::HMENU menu = win::GetSystemMenu(child, win::FALSE);
    const win::UINT command = menu ? win::GetMenuDefaultItem(menu, win::FALSE, 0) : win::UINT(-1);
    if (command != win::UINT(-1)) {
        win::SendMessage(child, win::WM_SYSCOMMAND, win::WPARAM(command), 0);
    }
}

}  // namespace bars
