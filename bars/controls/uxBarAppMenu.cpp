// The application menu, its command buttons and the hidden items that mirror the buttons they show.

#include "bars/controls/uxBarAppMenu.h"

#include "bars/controls/uxBarExtraPane.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/items/uxBarExtraPaneEntries.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"
#include "platform/classes/Reflection.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/GdiTypes.h"

#include <algorithm>
#include <cmath>

namespace bars {

namespace {

// The space between two command buttons.
constexpr int kCommandButtonSpacing = 6;

// The display list of an application menu: the menu's, then the placed command buttons.
class TuxBarApplicationMenuControlViewInfo : public TuxBarSubMenuControlViewInfo {
public:
    explicit TuxBarApplicationMenuControlViewInfo(TuxBarApplicationMenuControl* menu)
        : TuxBarSubMenuControlViewInfo(menu), menu_(menu)
    {
    }
    // The base fills the list with the menu's own elements and the buttons are appended behind
    // them. This relies on LayoutCommandButtons having given the links their rectangles: a link
    // without a control or with an empty rectangle, such as a button the row had no room for, gets
    // no place in the list.
    void Recompute() override
    {
        TuxBarSubMenuControlViewInfo::Recompute();
        TuxBarItemLinks* buttons = menu_->ButtonLinks();
        for (int i = 0; buttons && i < buttons->ShownLinkCount(); ++i) {
            TuxBarItemLink* link = buttons->GetShownLink(i);
            TuxBarItemControl* control = link->Control();
            if (const win::RECT rect = link->ItemRect(); control && !win::IsRectEmpty(&rect)) {
                control->ViewInfo().SetBounds(link->ItemRect());
                AppendItemControl(&control->ViewInfo());
            }
        }
    }

private:
    TuxBarApplicationMenuControl* menu_;
};

}  // namespace

// The hidden item.

const classes::TClassInfo& TuxBarApplicationMenuButtonItem::StaticClass()
{
    static const classes::TClassInfo info("TuxBarApplicationMenuButtonItem", &TuxBarItem::StaticClass());
    return info;
}

TuxBarApplicationMenuButtonItem::TuxBarApplicationMenuButtonItem(classes::TComponent* owner,
                                                                 TuxBarApplicationMenuButton* button)
    : TuxBarItem(owner), button_(button)
{
    // Hidden until CopyFromItem gives it the visibility of a button to mirror.
    SetVisible(ivNever);
    OnClick = classes::TNotifyEvent::Of<&TuxBarApplicationMenuButtonItem::ForwardClick>(this);
}

void TuxBarApplicationMenuButtonItem::ForwardClick(classes::TObject*)
{
    // The button is looked up at the time of the click, so a later SetItem needs no new hook. Its
    // handler gets the button itself as sender, as if it had been clicked directly; without a
    // button or a handler the click does nothing.
    TuxBarButton* item = button_ ? button_->Item() : nullptr;
    if (item && item->OnClick) {
        item->OnClick(item);
    }
}

// The command button.

const classes::TClassInfo& TuxBarApplicationMenuButton::StaticClass()
{
    using T = TuxBarApplicationMenuButton;
    static const classes::TClassInfo info("TuxBarApplicationMenuButton", &TCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              // Both properties go through the setters, so a value
                                              // set by name is mirrored or passed on to the hidden
                                              // item just as one set from code.
                                              classes::ClassBuilder<T>(c)
                                                  .Property("Item", &T::Item, &T::SetItem)
                                                  .Property("Width", &T::Width, &T::SetWidth)
                                                  .Default(0);
                                          });
    return info;
}

TuxBarApplicationMenuButton::TuxBarApplicationMenuButton(classes::TCollection* collection)
    : TCollectionItem(collection)
{
    // The hidden item belongs to the manager of the component that owns the buttons; the manager frees
    // its items when it goes, so the button holds it through a link that tells.
    auto* owner = collection ? dynamic_cast<classes::TComponent*>(collection->GetOwner()) : nullptr;
    internalItem_.Reset(new TuxBarApplicationMenuButtonItem(owner, this));
    // Connected before the first copy. The list watches the button in item_, and each change it
    // reports ends in CopyFromItem.
    watched_.SetOnChange(TuxComponentList::TChangeEvent::Of<&TuxBarApplicationMenuButton::WatchedChanged>(this));
    CopyFromItem();
}

TuxBarApplicationMenuButton::~TuxBarApplicationMenuButton()
{
    // The handler goes first, so that nothing the list reports during the rest of the destruction
    // reaches a half-destroyed button. The hidden item may already be gone with its manager; the
    // link then gives null and the delete does nothing.
    watched_.SetOnChange({});
    delete InternalItem();
}

TuxBarApplicationMenuButtonItem* TuxBarApplicationMenuButton::InternalItem() const
{
    // The cast holds because the constructor puts a TuxBarApplicationMenuButtonItem into the link.
    // The result is null once the item has been freed elsewhere, which is why the callers test it.
    return static_cast<TuxBarApplicationMenuButtonItem*>(internalItem_.Get());
}

int TuxBarApplicationMenuButton::Width() const
{
    // The width is kept on the hidden item, not here: without that item it reads as 0 and setting
    // it has no effect.
    TuxBarApplicationMenuButtonItem* item = InternalItem();
    return item ? item->Width() : 0;
}

void TuxBarApplicationMenuButton::SetWidth(int value)
{
    if (TuxBarApplicationMenuButtonItem* item = InternalItem()) {
        item->SetWidth(value);
    }
}

void TuxBarApplicationMenuButton::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxBarApplicationMenuButton*>(source)) {
        // The width is no part of what CopyFromItem mirrors, so it is copied on its own. The item
        // is shared, not duplicated: afterwards both buttons watch the same one.
        SetWidth(other->Width());
        SetItem(other->Item());
        return;
    }
    TCollectionItem::Assign(source);
}

void TuxBarApplicationMenuButton::SetItem(TuxBarButton* value)
{
    if (value == item_) {
        return;
    }
    // A notice about the old button cannot clear the new one, at whatever point it arrives: during
    // the removal item_ is overwritten afterwards, and later the comparison in WatchedChanged
    // fails. The direct copy at the end brings the mirror up to date whatever the list reports for
    // the bracket.
    watched_.BeginChange();
    if (item_) {
        watched_.Remove(item_);
    }
    item_ = value;
    if (item_) {
        watched_.Add(item_);
    }
    watched_.EndChange(false);
    CopyFromItem();
}

void TuxBarApplicationMenuButton::WatchedChanged(TuxComponentList*, classes::TComponent* component,
                                                 TuxComponentListChange change)
{
    // The pointer is dropped before the copy, so CopyFromItem does not read a component on its way
    // out but resets the hidden item. Any other change just copies everything again.
    if ((change == lcDeleted || change == lcExtracted) && component == item_) {
        item_ = nullptr;
    }
    CopyFromItem();
}

void TuxBarApplicationMenuButton::CopyFromItem()
{
    TuxBarApplicationMenuButtonItem* shown = InternalItem();
    if (!shown) {
        return;
    }
    // The hidden item lives on without a button, so its values are reset one by one; otherwise it
    // would go on showing the last button's caption and picture. A property added to the copy
    // below needs its reset here.
    if (!item_) {
        shown->SetCaption("");
        shown->SetEnabled(true);
        shown->SetGlyph(nullptr);
        shown->SetHint("");
        shown->SetImageIndex(-1);
        shown->SetScreenTip(nullptr);
        shown->SetVisible(ivNever);
        return;
    }
    shown->SetCaption(item_->Caption());
    shown->SetEnabled(item_->Enabled());
    shown->SetGlyph(item_->Glyph());
    shown->SetHint(item_->Hint());
    shown->SetImageIndex(item_->ImageIndex());
    shown->SetScreenTip(item_->ScreenTip());
    shown->SetVisible(item_->Visible());
}

const classes::TClassInfo& TuxBarApplicationMenuButtons::StaticClass()
{
    static const classes::TClassInfo info("TuxBarApplicationMenuButtons", &TCollection::StaticClass());
    return info;
}

TuxBarApplicationMenuButtons::TuxBarApplicationMenuButtons(classes::TPersistent* owner)
    : TCollection(TuxBarApplicationMenuButton::StaticClass(), owner, "Buttons")
{
}

const classes::TClassInfo& TuxBarApplicationMenuButtonItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarApplicationMenuButtonItemLinks",
                                          &TuxBarSubMenuControlItemLinks::StaticClass());
    return info;
}

// The menu.

const classes::TClassInfo& TuxBarApplicationMenuControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarApplicationMenuControl", &TuxBarSubMenuControl::StaticClass());
    return info;
}

TuxBarApplicationMenuControl::TuxBarApplicationMenuControl(classes::TComponent* owner) : TuxBarSubMenuControl(owner)
{
    // Replaces the base's display list by the one that also takes in the command buttons.
    ReplaceViewInfo(std::make_unique<TuxBarApplicationMenuControlViewInfo>(this));
    TuxBarManager* manager = GetBarManager();
    // A menu being customized gets neither pane nor dock, so the methods that use them test for
    // null or for customizing first.
    if (!IsCustomizing()) {
        const classes::TClassInfo& dockClass = GetExtraPaneDockControlClass();
        dockControl_ = dynamic_cast<TuxBarExtraPaneDockControl*>(dockClass.createComponent(owner));
        // Asks for the notice that lets Notification clear the pointer if the dock control is
        // freed by someone else; the bar below gets the same.
        dockControl_->FreeNotification(this);
        dockControl_->WriteBarManager(manager);
        dockControl_->SetAlign(dalNone);
        dockControl_->SetParent(this);
        TuxBars* bars = manager->Bars();
        // Holds the bars' update open until the end of this branch, also when a setting below
        // throws, so the half-configured bar is not acted on in between.
        const UpdateBracket update([bars] { bars->BeginUpdate(); }, [bars] { bars->EndUpdate(); });
        {
            extraBar_ = bars->AddBar();
            extraBar_->FreeNotification(this);
            // The bar belongs to this one menu and is freed in its destructor, so the user may not
            // customize it and it stays out of the stored layout.
            extraBar_->SetAllowQuickCustomizing(false);
            extraBar_->SetAllowCustomizing(false);
            extraBar_->SetNotDocking(DockingStyleBit(dsNone));
            extraBar_->SetHidden(true);
            extraBar_->SetStoredInLayout(false);
            extraBar_->SetFont(Font());
            extraBar_->SetUseOwnFont(false);
            // The pane shows every entry: its rows are no personalised menu.
            extraBar_->ItemLinks()->SetUseRecentItems(false);
        }
    }
    // From here on a button list exists, if an empty one, so the other methods use buttonLinks_
    // without a null test.
    MakeButtonLinks(nullptr);
}

TuxBarApplicationMenuControl::~TuxBarApplicationMenuControl()
{
    // The button controls go while the menu they paint on still stands.
    buttonLinks_->SetBarControl(nullptr);
    buttonLinks_.reset();
    // A pane whose click closed the menu is still inside its own message and goes after it: it learns
    // that its bar and its dock are gone.
    TuxBarControl* pane = extraBar_ ? extraBar_->GetBarControl() : nullptr;
    // Each step below may take the pane with it; the holder tells, and the raw pointer is used
    // again only after asking it.
    controls::TclObjectLinkHolder paneAlive(pane);
    // The pane's links go while the pane their controls stand on still stands, the list's own link among
    // them: it was out of the links while its entries stood in its place, and may have a control again.
    if (pane && !pane->IsDestroying()) {
        pane->DestroyItemControls();
    }
    if (extraBar_ && paneAlive) {
        extraBar_->ItemLinks()->Clear();
    }
    // The bar goes before the dock control it was docked in.
    uxBarFreeObjectField(extraBar_);
    if (pane && paneAlive) {
        pane->SetBar(nullptr);
        pane->SetDockControl(nullptr);
    }
    uxBarFreeObjectField(dockControl_);
}

const classes::TClassInfo& TuxBarApplicationMenuControl::GetExtraPaneDockControlClass() const
{
    return TuxBarExtraPaneDockControl::StaticClass();
}

void TuxBarApplicationMenuControl::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TuxBarSubMenuControl::Notification(component, operation);
    if (operation != classes::TOperation::Remove) {
        return;
    }
    // The component is being freed, by its owner for instance. With the pointer cleared, the null
    // tests in FillExtraBar, PlaceExtraPane and TotalLinks hold and the destructor does not free
    // it twice.
    if (component == extraBar_) {
        extraBar_ = nullptr;
    }
    if (component == dockControl_) {
        dockControl_ = nullptr;
    }
}

void TuxBarApplicationMenuControl::SetItemLinks(TuxBarItemLinks* links)
{
    TuxBarSubMenuControl::SetItemLinks(links);
    // The old button list lets go of this menu before it is replaced. The new one takes the owner
    // of the new links and stays empty until FillButtonLinks runs at the next showing.
    buttonLinks_->SetBarControl(nullptr);
    MakeButtonLinks(links ? links->Owner() : nullptr);
}

void TuxBarApplicationMenuControl::MakeButtonLinks(IuxBarLinksOwner* owner)
{
    // The assignment frees the previous list, so a caller that has one must detach it from the
    // menu first, as SetItemLinks does.
    buttonLinks_ = std::make_unique<TuxBarApplicationMenuButtonItemLinks>(GetBarManager(), owner);
    buttonLinks_->SetInternal(true);
    buttonLinks_->SetBarControl(this);
}

void TuxBarApplicationMenuControl::ClickItemControl(TuxBarItemControl* itemControl, bool notUnique)
{
    // The control may stand on the menu itself or on the pane's bar, as FindAcceleratedLink
    // searches both; its parent decides which way the click goes.
    TCustomuxBarControl* bar = itemControl ? itemControl->ParentBarControl() : nullptr;
    if (!bar) {
        return;
    }
    // Keyboard navigation goes on from the control the key chose, in whichever area it stands.
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    if (navigation && navigation->SelectedObject()) {
        navigation->SetSelection(itemControl->IAccessibilityHelper(), bar->IAccessibilityHelper());
    }
    if (bar == this) {
        TuxBarSubMenuControl::ClickItemControl(itemControl, notUnique);
        return;
    }
    // Selecting the control can run code that destroys the bar, so the bar is asked for again
    // before its window is used.
    controls::TclObjectLinkHolder alive(bar);
    bar->SetSelectedControl(itemControl);
    if (alive && !notUnique && bar->HandleAllocated()) {
        // The pane's bar performs the click through its own handling of Enter. The message is
        // sent, not posted, so it has been handled when this returns. With notUnique set the
        // control is selected and not clicked.
        win::SendMessage(bar->Handle(), win::WM_KEYDOWN, win::VK_RETURN, 0);
    }
}

void TuxBarApplicationMenuControl::MakeControlVisible(TuxBarItemControl* itemControl)
{
    if (itemControl && itemControl->GetPaintKind() == ipkMenu) {
        TuxBarSubMenuControl::MakeControlVisible(itemControl);
    }
}

IuxBarApplicationMenuOwner* TuxBarApplicationMenuControl::MenuOwner() const
{
    TuxBarItemLinks* links = ItemLinks();
    // Null without links or when their owner is no application menu. The callers take that as no
    // buttons, no pane entries and no width for the pane.
    return links ? dynamic_cast<IuxBarApplicationMenuOwner*>(links->OwnerObject()) : nullptr;
}

std::vector<TuxBarItemLink*> TuxBarApplicationMenuControl::TotalLinks() const
{
    std::vector<TuxBarItemLink*> total;
    TuxBarItemLinks* extraLinks = extraBar_ ? extraBar_->ItemLinks() : nullptr;
    // This order is the order in which accelerator keys are searched: the menu's items, the pane,
    // the command buttons. A missing list is skipped by the loop's own test.
    for (TuxBarItemLinks* links : {ItemLinks(), extraLinks, static_cast<TuxBarItemLinks*>(buttonLinks_.get())}) {
        for (int i = 0; links && i < links->ShownLinkCount(); ++i) {
            total.push_back(links->GetShownLink(i));
        }
    }
    return total;
}

TuxBarItemLink* TuxBarApplicationMenuControl::FindAcceleratedLink(char key, gui::TShiftState shift,
                                                                  TuxBarItemLink* startLink)
{
    const std::vector<TuxBarItemLink*> total = TotalLinks();
    const auto start = std::ranges::find(total, startLink);
    // The search starts behind startLink and wraps, so repeated presses of a key walk through all
    // its matches. With five links and startLink at index 3 the order is 4, 0, 1, 2, 3: the start
    // comes last and is found again if nothing else matches. An unknown or null startLink starts
    // at 0, and an empty list skips the loop, so the remainder is not taken by zero.
    const std::size_t from = start == total.end() ? 0 : std::size_t(start - total.begin()) + 1;
    for (std::size_t k = 0; k < total.size(); ++k) {
        TuxBarItemLink* link = total[(from + k) % total.size()];
        if (link->Item() && uxBarCaptionMatchesKey(link->Item()->Caption(), key, shift)) {
            return link;
        }
    }
    return nullptr;
}

bool TuxBarApplicationMenuControl::DictatesSubMenuBounds(win::RECT& rect)
{
    if (IsCustomizing() || !HandleAllocated()) {
        return false;
    }
    // Submenus open over the pane's area. CalcItemsRect left it in client coordinates; mapping the
    // two corners to the null window turns them into screen coordinates. On false, rect is left as
    // it came.
    rect = extraPaneRect_;
    win::MapWindowPoints(Handle(), nullptr, reinterpret_cast<win::POINT*>(&rect), 2);
    return true;
}

void TuxBarApplicationMenuControl::CalcItemsRect()
{
    TuxBarSubMenuControl::CalcItemsRect();
    win::RECT content = ClientRect();
    win::RECT indents{};
    GetPainter()->SubMenuClientIndents(this, indents);
    content.bottom -= indents.bottom;
    // A copy, taken before itemsRect_ is narrowed below, so the row of buttons spans the items and
    // the pane together.
    const win::RECT items = ItemsRect();
    // With items ending at right 300 and bottom 200 and a content bottom of 240, the row goes from
    // 204 to 239 and its right edge is 301.
    buttonsRect_ = {items.left, items.bottom + 4, items.right + 1, content.bottom - 1};
    extraPaneRect_ = {};
    if (!IsCustomizing()) {
        // The pane is cut from the right of the items by the width GetContentSize worked out, so
        // that must have run before. With a right edge of 300 and a pane of 120, the pane takes
        // 180 to 300 and the items end at 180; a width of 0 leaves the items as they were.
        extraPaneRect_ = {items.right - extraPaneSize_, items.top, items.right, items.bottom};
        itemsRect_.right = extraPaneRect_.left;
    }
}

void TuxBarApplicationMenuControl::LayoutItemControls(ItemPaintKind paintKind, int firstIndex)
{
    TuxBarSubMenuControl::LayoutItemControls(paintKind, firstIndex);
    LayoutCommandButtons();
}

void TuxBarApplicationMenuControl::LayoutCommandButtons()
{
    TuxBarItemLinks* links = buttonLinks_.get();
    // Old places are dropped first, so a button that no longer fits does not stay in the display
    // list at its last position.
    links->ClearLinkRects();
    const win::RECT& area = buttonsRect_;
    int left = area.left;
    int lastRight = area.left;
    std::vector<TuxBarItemLink*> placed;
    for (int i = 0; i < links->ShownLinkCount(); ++i) {
        TuxBarItemLink* link = links->GetShownLink(i);
        // A link filled in since the last layout has no control yet, and its width can be asked
        // only of the control.
        if (!link->Control()) {
            link->CreateItemControl();
        }
        TuxBarItemControl* control = link->Control();
        if (!control) {
            continue;
        }
        const int width = control->GetWidth();
        // The first button that does not fit ends the row, even if a narrower one follows, so the
        // buttons shown are the first ones in their order.
        if (left + width > area.right) {
            break;
        }
        link->SetItemRect({left, area.top, left + width, area.bottom});
        placed.push_back(link);
        lastRight = left + width;
        left += width + kCommandButtonSpacing;
    }
    // The row ends at the right edge: the shift is measured from the last button placed, as one that
    // did not fit has no place to measure from.
    const int shift = area.right - lastRight;
    // In an area from 0 to 300, buttons of 80 and 90 are first placed at 0 to 80 and 86 to 176.
    // The shift is then 124, and they end at 124 to 204 and 210 to 300. If none was placed, there
    // is nothing to move.
    for (TuxBarItemLink* link : placed) {
        win::RECT rect = link->ItemRect();
        win::OffsetRect(&rect, shift, 0);
        link->SetItemRect(rect);
    }
}

bool TuxBarApplicationMenuControl::HasItemControl(TuxBarItemControl* itemControl)
{
    // The button controls stand in a list of their own, so the base's answer alone would disown
    // them.
    return TuxBarSubMenuControl::HasItemControl(itemControl) || buttonLinks_->HasItemControl(itemControl);
}

void TuxBarApplicationMenuControl::DrawFrame(win::HDC dc, const win::RECT& rect)
{
    GetPainter()->DrawAppMenuFrame(this, dc, rect);
}

void TuxBarApplicationMenuControl::GetContentSize(win::SIZE& size)
{
    TuxBarSubMenuControl::GetContentSize(size);
    // A menu without items still gets a width, which also gives the ratio below something to be a
    // share of.
    if (size.cx == 0) {
        size.cx = 100;
    }
    if (IsCustomizing()) {
        return;
    }
    IuxBarApplicationMenuOwner* owner = MenuOwner();
    // Reset first, so that a menu whose owner is missing does not keep the width of an earlier
    // layout.
    extraPaneSize_ = 0;
    if (owner && owner->ExtraPaneFixedSize() > 0) {
        // A positive fixed size wins over the ratio and grows with the text: 200 at text size 12
        // and a base of 8 gives 300.
        extraPaneSize_ = win::MulDiv(owner->ExtraPaneFixedSize(), TextSize(), GetPainter()->ScalingBaseTextSize());
    } else if (owner) {
        // The pane's width is a multiple of the items' width, not of the whole menu: a ratio of
        // 1.5 with items 200 wide gives a pane of 300 and a menu of 500.
        extraPaneSize_ = int(std::lround(owner->ExtraPaneWidthRatio() * size.cx));
    }
    size.cx += extraPaneSize_;
}

void TuxBarApplicationMenuControl::FillButtonLinks()
{
    // Built anew at each showing, so buttons added or removed since the last one are taken in. The
    // links point at the hidden items, not at the buttons they mirror; a button whose hidden item
    // is gone is passed over.
    buttonLinks_->Clear();
    IuxBarApplicationMenuOwner* owner = MenuOwner();
    TuxBarApplicationMenuButtons* buttons = owner ? owner->ApplicationMenuButtons() : nullptr;
    for (int i = 0; buttons && i < buttons->Count(); ++i) {
        if (TuxBarApplicationMenuButtonItem* item = buttons->Items(i)->InternalItem()) {
            buttonLinks_->AddItemLink(item);
        }
    }
}

void TuxBarApplicationMenuControl::FillExtraBar()
{
    if (!extraBar_) {
        return;
    }
    TuxBarItemLinks* links = extraBar_->ItemLinks();
    links->Clear();
    IuxBarApplicationMenuOwner* owner = MenuOwner();
    // The bar holds a single link, to the list item, whose entries are refilled from the owner
    // just before it is added. Without a list the bar stays empty, its old links being cleared
    // already.
    if (TuxBarExtraPaneListItem* list = owner ? owner->ExtraPaneList() : nullptr) {
        if (const TuxBarExtraPaneEntries* entries = owner->ExtraPaneEntries()) {
            list->RefillItems(*entries);
        }
        links->AddItemLink(list);
    }
}

void TuxBarApplicationMenuControl::PlaceExtraPane()
{
    if (!extraBar_ || !dockControl_) {
        return;
    }
    extraBar_->SetBorderStyle(bbsNone);
    // Docked before it is made visible, so that it appears inside the menu rather than on its own.
    extraBar_->SetDockControl(dockControl_);
    extraBar_->SetVisible(true);
    const win::RECT& pane = extraPaneRect_;
    // The dock control is a child of the menu, so the pane's client coordinates serve unchanged.
    // The bar's control is sized after it, as it fills the client area this call gives the dock.
    win::SetWindowPos(dockControl_->Handle(), nullptr, pane.left, pane.top, pane.right - pane.left,
                      pane.bottom - pane.top, win::SWP_SHOWWINDOW | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    if (TCustomuxBarControl* control = extraBar_->Control()) {
        control->SetBounds(0, 0, dockControl_->ClientWidth(), dockControl_->ClientHeight());
        control->InvalidateAll();
    }
}

void TuxBarApplicationMenuControl::AnimateShow()
{
    if (!IsCustomizing()) {
        // The order matters: the links decide the size, the layout needs the window and the links,
        // PlaceExtraPane reads the rectangle the layout worked out, and the base shows the menu
        // last, when everything has its place.
        FillButtonLinks();
        FillExtraBar();
    }
    HandleNeeded();
    RecalculateLayout();
    if (!IsCustomizing()) {
        PlaceExtraPane();
    }
    TuxBarSubMenuControl::AnimateShow();
}

void TuxBarApplicationMenuControl::PaintContent()
{
    TuxBarSubMenuControl::PaintContent();
    win::RECT content = ClientRect();
    win::RECT indents{};
    GetPainter()->SubMenuClientIndents(this, indents);
    content = {content.left + indents.left, content.top + indents.top, content.right - indents.right,
               content.bottom - indents.bottom};
    win::RECT sideBar{};
    GetSideBarRect(sideBar);
    win::RECT covered = ItemsRect();
    // UnionRect ignores an empty rectangle, so a menu without a pane or a side bar adds nothing
    // here. The painter gets the bounding box of these areas along with the whole content, to tell
    // the part already painted from the rest.
    win::UnionRect(&covered, &covered, &extraPaneRect_);
    win::UnionRect(&covered, &covered, &sideBar);
    controls::TclCanvas* canvas = GetCanvas();
    // Made before the clip is narrowed, so that the canvas has its former clip back when this
    // method ends.
    const SavedCanvasClip clip(*canvas);
    canvas->ClipToRect(content);
    GetPainter()->FillAppMenuBackground(this, canvas, content, covered);
}

void TuxBarApplicationMenuControl::ApplyClientIndents(win::RECT& indents)
{
    TuxBarSubMenuControl::ApplyClientIndents(indents);
    TuxBarMargins margins{};
    GetPainter()->AppMenuContentMargins(margins);
    // The painter's margins come on top of the indents the base has set, each scaled and rounded
    // by itself: a margin of 5 at a ratio of 1.5 is 7.5 and adds 8.
    const double ratio = Ratio();
    indents.left += int(std::lround(margins.left * ratio));
    indents.top += int(std::lround(margins.top * ratio));
    indents.right += int(std::lround(margins.right * ratio));
    indents.bottom += int(std::lround(margins.bottom * ratio));
}

// The helper this element names, of the class registered for its kind.

TclAccessibilityHelperClass TuxBarApplicationMenuControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::ApplicationMenu);
}

}  // namespace bars
