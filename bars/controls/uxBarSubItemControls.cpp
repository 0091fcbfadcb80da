// The controls of the items that open menus beyond plain sub-items: the container item's control, whose
// menu is filled with generated links when it opens, the application menu's command button, and the
// control of an MDI document's system menu.

#include "bars/controls/uxBarSubItemControls.h"

#include "controls/clObjectLinkHolder.h"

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

// The wParam of WM_GETICON that names the wanted icon. GetGlyph asks for the small one first and
// takes the big one only when the window has no small one.
constexpr win::WPARAM ICON_SMALL = 0;
constexpr win::WPARAM ICON_BIG = 1;

}  // namespace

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
    // A menu freed after its item finds null here and has nothing left to clear.
    if (TCustomuxBarContainerItem* item = ContainerItem()) {
        item->RequestClear();
    }
}

TCustomuxBarContainerItem* TContainerItemSubMenuControl::ContainerItem() const
{
    // The constructor alone sets the holder, and with a container item, so the static cast fits
    // whatever the holder still has.
    return static_cast<TCustomuxBarContainerItem*>(containerItem_.Get());
}

bool TContainerItemSubMenuControl::ShowsContainerItem(const TuxBarItem* item) const
{
    // The test for null matters: once the item is gone ContainerItem() is null too, and a question
    // about a null item would otherwise be answered with yes.
    return (item && item == ContainerItem()) || TuxBarSubMenuControl::ShowsContainerItem(item);
}

void TContainerItemSubMenuControl::Rebuild(bool recreate)
{
    // The links are made anew before the base class rebuilds, because that rebuild places the menu
    // by the size of the links' controls. When the item is gone the old links stay and only the
    // window is rebuilt.
    if (TuxBarItemLinks* links = ItemLinks(); links && ContainerItem()) {
        TuxBarItemControl* opener = SubItemControl();
        ContainerItem()->ClearLinks(links, 0);
        // A menu without an opening control passes a null link. The last argument is false for a
        // refill and true for the first filling in CreateSubMenuControl.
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
    // While the user customises or designs, the container gives no menu, so no links are generated
    // into the item then.
    if (!manager || !container || manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    TuxBarItemLinks* links = container->ItemLinks();
    // The links name one bar control at a time. Asked again while a menu stands, the method hands
    // back that menu and leaves its links as they are.
    if (links->BarControl()) {
        return links->BarControl();
    }
    // The menu and the links are tied to each other in both directions before the filling, so
    // links added by FillLinks already belong to a bar.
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
    // While its bar is being customised the container is not drawn hot, whatever the base class
    // would say.
    return !(bar && bar->IsCustomizing()) && TuxBarSubItemControl::IsHighlighted();
}

bool TuxBarContainerItemControl::ShowsPlainCaption()
{
    auto* container = dynamic_cast<TCustomuxBarContainerItem*>(GetItem());
    // Parentheses need all three: a parent that is no toolbar, a container item, and a first link
    // that begins a group. "Windows" then reads "(Windows)" in a menu and stays "Windows" on a
    // toolbar.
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
    // A control without a manager counts as not being customised, and expands.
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
    // AppMenuButtonParams casts the draw parameters to this class without a check, so this must go
    // on creating it or a descendant of it.
    return std::make_unique<TuxBarApplicationMenuButtonControlDrawParams>(this);
}

void TuxBarApplicationMenuButtonControl::CalcDrawParams(bool full)
{
    TuxBarButtonLikeControl::CalcDrawParams(full);
    AppMenuButtonParams().ButtonWidth = CalcHorizontalWidth();
}

void TuxBarApplicationMenuButtonControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    // The painter's button is drawn for a menu; on a bar of another kind nothing is drawn.
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl());
    if (!menu) {
        return;
    }
    // Pressed wins over hot when both hold, as they do while the button is held down under the
    // cursor.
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
    // A width of 0 or less means that the item asks for none: an item set to 120 gets 120, one
    // left at 0 gets the measured width.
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
    // Null when the link's item is not a system menu sub-item.
    auto* item = dynamic_cast<TSystemMenuSubItem*>(GetItem());
    return item ? item->ChildWindow() : nullptr;
}

gui::TBitmap* TSystemMenuSubItemControl::GetGlyph()
{
    const win::HWND child = ChildWindow();
    // A window may answer with no icon of the asked size; with neither size there is no glyph at
    // all.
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
    // The bitmap is reused from call to call and DrawIconEx leaves the icon's transparent pixels
    // untouched, so the whole bitmap first gets an even ground.
    canvas->Brush()->SetColor(gui::clFuchsia);
    canvas->FillRect({0, 0, size.cx, size.cy});
    // The icon got from WM_GETICON stays the window's and must not be destroyed here. The copy is
    // ours and is destroyed as soon as it is drawn.
    const win::HICON copy = win::CopyIcon(icon);
    win::DrawIconEx(canvas->Handle(), 0, 0, copy, size.cx, size.cy, 0, nullptr, win::DI_NORMAL);
    win::DestroyIcon(copy);
    // The control keeps the bitmap: the caller must not free it, and the next call draws over it.
    return icon_.get();
}

win::SIZE TSystemMenuSubItemControl::CalcGlyphSize(ItemViewSize)
{
    // The asked view size is ignored, so the glyph keeps the system's small icon size in large
    // views too.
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
    // The window is read before the bar closes. After that only locals are used, so the rest does
    // not depend on this control outliving its menu.
    const win::HWND child = ChildWindow();
    if (TCustomuxBarControl* bar = ParentBarControl()) {
        bar->CloseControl();
    }
    const win::HMENU menu = win::GetSystemMenu(child, win::FALSE);
    // The item is asked for by command, not by position, since WM_SYSCOMMAND takes the command.
    // GetMenuDefaultItem gives -1 when there is no default, and a missing menu is treated alike:
    // nothing is sent.
    const win::UINT command = menu ? win::GetMenuDefaultItem(menu, win::FALSE, 0) : win::UINT(-1);
    if (command != win::UINT(-1)) {
        win::SendMessage(child, win::WM_SYSCOMMAND, win::WPARAM(command), 0);
    }
}

}  // namespace bars
