/*
 * Moves a sub-item's links in and out of the menus that show it and draws its entry there as a
 * header. A press, an arrow key or a double click on the control ends in Press, which runs the
 * item's Click and then SetExpanded. That method flips the state and invalidates the menus, while
 * FillLinks and ClearLinks read expanded_ and expandingNow_ to decide what to do. Collapse
 * handlers run before the flip and expand handlers after the menus are invalidated, since
 * UpdateBeginGroup counts on the expanded links standing in the menu.
 */
#include "bars/extended/uxBarExtMiscInPlace.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

#include <algorithm>
#include <vector>

namespace bars {

namespace {

const classes::TTypeInfo& InPlaceSubItemEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TuxBarInPlaceSubItem*, TuxBarItemLink*)>("TuxBarInPlaceSubItemEvent");
    return type;
}

}  // namespace

// The item.

const classes::TClassInfo& TuxBarInPlaceSubItem::StaticClass()
{
    using T = TuxBarInPlaceSubItem;
    static const classes::TClassInfo info("TuxBarInPlaceSubItem", &TuxBarContainerItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Expanded", &T::Expanded, &T::SetExpanded)
            .Default(0)
            .Property("KeepBeginGroupWhileExpanded", &T::KeepBeginGroupWhileExpanded,
                      &T::SetKeepBeginGroupWhileExpanded)
            .Stored(true)
            .Property("OnAfterExpand", InPlaceSubItemEventType(), &T::OnAfterExpand)
            .Property("OnBeforeCollapse", InPlaceSubItemEventType(), &T::OnBeforeCollapse);
    });
    return info;
}

// Setting the current value does nothing, so the handlers run once per change. While the item
// loads, the menus are left alone, but the handlers still run for the links it has by then.
void TuxBarInPlaceSubItem::SetExpanded(bool value)
{
    if (value == expanded_) {
        return;
    }
    // The handlers and the group lines see the links as they stand before the menus change.
    std::vector<TuxBarItemLink*> links;
    for (int i = 0; i < LinkCount(); ++i) {
        links.push_back(GetLink(i));
    }
    if (!value) {
        for (TuxBarItemLink* link : links) {
            DoBeforeCollapse(link);
        }
    }
    expanded_ = value;
    if (!HasState(classes::csLoading)) {
        // ClearLinks reads this flag to learn which state the menus were filled under. The scope
        // exit resets it even if a rebuild throws; left on, it would turn the answer of ClearLinks
        // round for later calls.
        expandingNow_ = true;
        const rtl::ScopeExit done([this] { expandingNow_ = false; });
        // Several links can sit in one menu, so the menus are gathered without repeats and each is
        // invalidated once.
        std::vector<TuxBarSubMenuControl*> menus;
        for (int i = 0; i < LinkCount(); ++i) {
            auto* menu = dynamic_cast<TuxBarSubMenuControl*>(GetLink(i)->GetBarControl());
            if (menu && std::ranges::find(menus, menu) == menus.end()) {
                menus.push_back(menu);
            }
        }
        for (TuxBarSubMenuControl* menu : menus) {
            menu->InvalidateAll();
        }
    }
    if (value) {
        for (int i = 0; i < LinkCount(); ++i) {
            DoAfterExpand(GetLink(i));
        }
    }
}

void TuxBarInPlaceSubItem::DoAfterExpand(TuxBarItemLink* link)
{
    if (OnAfterExpand) {
        OnAfterExpand(this, link);
    }
    UpdateBeginGroup(link, true);
}

void TuxBarInPlaceSubItem::DoBeforeCollapse(TuxBarItemLink* link)
{
    if (OnBeforeCollapse) {
        OnBeforeCollapse(this, link);
    }
    UpdateBeginGroup(link, false);
}

// Sets or clears the group line of the entry that follows the expanded links. Nothing changes for
// a null link, a link without a collection, or a collection whose bar control is a TuxBarControl.
void TuxBarInPlaceSubItem::UpdateBeginGroup(TuxBarItemLink* link, bool value)
{
    TuxBarItemLinks* links = link ? link->Collection() : nullptr;
    if (!keepBeginGroupWhileExpanded_ || !links || dynamic_cast<TuxBarControl*>(links->BarControl())) {
        return;
    }
    TuxBarManager* manager = OwningBarManager();
    // With the header at shown index 2 and three showable links, next is 2 + 1 + 3 = 6, the first
    // entry after them. While designing, the links are not counted and next is 3. When nothing
    // follows, next reaches the shown count and no group line is touched.
    int next = link->ShownIndex() + 1;
    if (!(manager && manager->IsDesigning())) {
        next += ItemLinks()->ShowableLinkCount();
    }
    if (next < links->ShownLinkCount()) {
        links->GetShownLink(next)->SetBeginGroup(value);
    }
}

bool TuxBarInPlaceSubItem::IsCompatibleWith(const TuxBarItem* item) const
{
    return dynamic_cast<const TuxBarInPlaceSubItem*>(item) != nullptr;
}

void TuxBarInPlaceSubItem::FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData)
{
    if (expanded_) {
        TuxBarContainerItem::FillLinks(links, index, link, fireGetData);
    }
}

void TuxBarInPlaceSubItem::ClearLinks(TuxBarItemLinks* links, int index)
{
    // During a change the links in the menus are those of the state before it.
    if (expanded_ != expandingNow_) {
        TuxBarContainerItem::ClearLinks(links, index);
    }
}

// The control.

const classes::TClassInfo& TuxBarInPlaceSubItemControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarInPlaceSubItemControl", &TuxBarContainerItemControl::StaticClass());
    return info;
}

// CalcDrawParams and CalcWidth cast the params to this class with an unchecked static_cast, so no
// other type may be made here.
std::unique_ptr<TuxBarItemControlDrawParams> TuxBarInPlaceSubItemControl::CreateDrawParams()
{
    return std::make_unique<TuxBarInPlaceSubItemControlDrawParams>(this);
}

bool TuxBarInPlaceSubItemControl::InMenu() const
{
    return dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl()) != nullptr;
}

void TuxBarInPlaceSubItemControl::Press(bool byMouse, win::WORD key)
{
    TuxBarContainerItemControl::Press(byMouse, key);
    auto* menu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl());
    TuxBarInPlaceSubItem* item = InPlaceItem();
    if (!menu || !item) {
        return;
    }
    // The menu makes its controls anew: nothing of this control is read after the item changes.
    TuxBarItemLink* origin = ItemLink()->OriginLink();
    // Noted before Click and the rebuild; -1 means the header was not selected, and the
    // reselection at the end is skipped.
    const int position = IsSelected() ? ItemLink()->Index() : -1;
    // Click and the rebuild can run code that frees the item or the menu, so each holder is tested
    // before its object is used again.
    const controls::TclObjectLinkHolder menuAlive(menu);
    const controls::TclObjectLinkHolder itemAlive(item);
    item->Click();
    if (!itemAlive) {
        return;
    }
    item->SetExpanded(!item->Expanded());
    if (!menuAlive || position < 0) {
        return;
    }
    TuxBarItemLinks* links = menu->ItemLinks();
    TuxBarItemLink* header = links && position < links->ShownLinkCount() ? links->At(position) : nullptr;
    // The header is looked up at its old position and accepted only if its origin link is the one
    // noted before. If the entries have moved, the selection is left as the menu has it.
    if (header && header->OriginLink() == origin && header->Control()) {
        menu->DoSetSelectedControl(header->Control());
    }
}

bool TuxBarInPlaceSubItemControl::WantsKey(win::WORD key)
{
    TuxBarInPlaceSubItem* item = InPlaceItem();
    if (!InMenu() || !item) {
        return TuxBarContainerItemControl::WantsKey(key);
    }
    return (key == win::VK_LEFT && item->Expanded()) || (key == win::VK_RIGHT && !item->Expanded());
}

// Either arrow toggles the item without a look at its state, which only WantsKey tests. Without
// that test, Right would collapse an expanded item.
void TuxBarInPlaceSubItemControl::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (InMenu() && (key == win::VK_LEFT || key == win::VK_RIGHT)) {
        Press(false, key);
        return;
    }
    TuxBarContainerItemControl::KeyDown(key, shift);
}

void TuxBarInPlaceSubItemControl::DblClick()
{
    if (!InMenu()) {
        TuxBarContainerItemControl::DblClick();
    } else if (IsEnabled()) {
        Press(true, 0);
    }
}

bool TuxBarInPlaceSubItemControl::ExpandsOnDblClick()
{
    return !InMenu() && TuxBarContainerItemControl::ExpandsOnDblClick();
}

TclAccessibilityHelperClass TuxBarInPlaceSubItemControl::GetAccessibilityHelperClass()
{
    return uxBarAccessibilityHelperClass(TuxBarAccessibleKind::InPlaceSubItemControl);
}

void TuxBarInPlaceSubItemControl::CalcDrawParams(bool full)
{
    TuxBarContainerItemControl::CalcDrawParams(full);
    auto& params = static_cast<TuxBarInPlaceSubItemControlDrawParams&>(DrawParams());
    if (full) {
        TuxBarInPlaceSubItem* item = InPlaceItem();
        params.Expanded = item && item->Expanded();
    }
    // CalcWidth adds ArrowSize.cx, so in a menu this must have run before the width is asked for.
    if (params.PaintKind == ipkMenu) {
        params.ArrowSize.cx = GetPainter()->InPlaceSubItemTextSize(params);
    }
}

void TuxBarInPlaceSubItemControl::Draw(const win::RECT& rect, ItemPaintKind paintKind)
{
    if (paintKind == ipkMenu) {
        GetPainter()->DrawInPlaceSubItem(DrawParams(), rect);
        return;
    }
    TuxBarContainerItemControl::Draw(rect, paintKind);
}

int TuxBarInPlaceSubItemControl::CalcHeight()
{
    // The header's line at the bottom.
    return TuxBarContainerItemControl::CalcHeight() + (InMenu() ? 1 : 0);
}

int TuxBarInPlaceSubItemControl::CalcWidth()
{
    if (!InMenu()) {
        return TuxBarContainerItemControl::CalcWidth();
    }
    const auto& params = static_cast<TuxBarInPlaceSubItemControlDrawParams&>(DrawParams());
    return GetPainter()->InPlaceSubItemIndent() + GetCaptionWidth() + params.ArrowSize.cx;
}

}  // namespace bars
