// The collection of a bar's or a menu's links: its lists of usable, showable and shown links, the
// selectable links the keys step through, and the bar control that shows them.

#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/uxBarUpdateBracket.h"

#include <algorithm>
#include <memory>

namespace bars {

namespace {

bool IsSeparator(const TuxBarItemLink* link) { return dynamic_cast<const TuxBarSeparator*>(link->Item()) != nullptr; }

}  // namespace

TuxBarItemLinks::TuxBarItemLinks(TuxBarManager* manager, IuxBarLinksOwner* owner)
    : TCollection(TuxBarItemLink::StaticClass(), owner ? owner->LinksOwnerObject() : nullptr, "ItemLinks"),
      manager_(manager), owner_(owner), itemOptions_(std::make_unique<TuxBarItemOptions>(this))
{
}

TuxBarItemLinks::~TuxBarItemLinks()
{
    // The owner is going: the links go without telling it.
    owner_ = nullptr;
    FreeBarControl();
    Clear();
}

const classes::TClassInfo& TuxBarItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarItemLinks", &TCollection::StaticClass());
    return info;
}

const classes::TClassInfo& TuxBarControlItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarControlItemLinks", &TuxBarItemLinks::StaticClass());
    return info;
}

const classes::TClassInfo& TuxBarSubMenuControlItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSubMenuControlItemLinks", &TuxBarItemLinks::StaticClass());
    return info;
}

bool TuxBarItemLinks::IsLoading() const
{
    return (manager_ && manager_->IsLoading()) || (owner_ && owner_->IsOwnerLoading());
}

bool TuxBarItemLinks::IsDesigning() const { return manager_ && manager_->IsDesigning(); }

bool TuxBarItemLinks::OwnerIsNotBar() const { return !owner_ || !dynamic_cast<TuxBar*>(owner_->LinksOwnerObject()); }

bool TuxBarItemLinks::DefaultOptionValue(TuxBarItemOptionValue value) const { return value == ioShowShortCuts; }

TCustomuxBarControl* TuxBarItemLinks::ParentBarControl() const
{
    return barControl_ ? uxBarMenus().ParentBarControl(barControl_) : nullptr;
}

int TuxBarItemLinks::ResolveOptionValue(TuxBarItemOptionValue value) const
{
    if (itemOptions_->AssignedValues() & OptionValueBit(value)) {
        switch (value) {
        case ioShowDescriptions: return itemOptions_->ShowDescriptions();
        case ioShowShortCuts: return itemOptions_->ShowShortCuts();
        case ioSize: return itemOptions_->Size();
        }
    }
    if (TuxBarItemLinks* parent = ParentBarControl() ? uxBarLinkControls().ItemLinks(ParentBarControl()) : nullptr) {
        return parent->ResolveOptionValue(value);
    }
    return value == ioSize ? int(misNormal) : int(DefaultOptionValue(value));
}

bool TuxBarItemLinks::CanContainItem(const TuxBarItem* item, std::string& errorText) const
{
    return !owner_ || owner_->CanContainItem(item, errorText);
}

TuxBarItemLink* TuxBarItemLinks::At(int index) const
{
    return index >= 0 && index < TCollection::Count() ? static_cast<TuxBarItemLink*>(Items(index)) : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::AppendLink() { return static_cast<TuxBarItemLink*>(Add()); }

TuxBarItemLink* TuxBarItemLinks::InsertLink(int index)
{
    return static_cast<TuxBarItemLink*>(Insert(std::clamp(index, 0, TCollection::Count())));
}

TuxBarItemLink* TuxBarItemLinks::AddItemLink(TuxBarItem* item)
{
    const UpdateBracket update([this] { BeginUpdate(); }, [this] { EndUpdate(); });
    // A link that cannot hold the item leaves the links again.
    std::unique_ptr<TuxBarItemLink> link(AppendLink());
    link->SetItem(item);
    return link.release();
}

TuxBarItemLink* TuxBarItemLinks::AddItem(const classes::TClassInfo& itemClass, TuxBarManager* manager)
{
    TuxBarManager* target = manager ? manager : manager_;
    if (!itemClass.createComponent || !target) {
        return nullptr;
    }
    auto* item = dynamic_cast<TuxBarItem*>(itemClass.createComponent(target->Owner()));
    if (!item) {
        return nullptr;
    }
    std::unique_ptr<TuxBarItem> made(item);
    TuxBarItemLink* link = AddItemLink(item);
    made.release();
    return link;
}

void TuxBarItemLinks::MoveLink(int from, int to)
{
    const int count = TCollection::Count();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return;
    }
    At(from)->SetLinkIndex(to);
    if (barControl_) {
        uxBarLinkControls().Window(barControl_)->Invalidate();
    }
}

int TuxBarItemLinks::IndexOfLink(const TuxBarItemLink* link) const
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        if (At(i) == link) {
            return i;
        }
    }
    return -1;
}

int TuxBarItemLinks::IndexOfItemName(const std::string& name) const
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        if (At(i)->Item() && At(i)->Item()->Name() == name) {
            return i;
        }
    }
    return -1;
}

bool TuxBarItemLinks::ContainsLinksOwner(const IuxBarLinksOwner* owner) const
{
    if (!owner) {
        return false;
    }
    if (owner == owner_) {
        return true;
    }
    std::vector<const TuxBarItemLinks*> seen{this};
    std::vector<const TuxBarItemLinks*> pending{this};
    while (!pending.empty()) {
        const TuxBarItemLinks* links = pending.back();
        pending.pop_back();
        for (int i = 0; i < links->TCollection::Count(); ++i) {
            TuxBarItem* item = links->At(i)->Item();
            TuxBarItemLinks* owned = item ? item->OwnedItemLinks() : nullptr;
            if (!owned || std::ranges::find(seen, owned) != seen.end()) {
                continue;
            }
            if (owned->owner_ == owner) {
                return true;
            }
            seen.push_back(owned);
            pending.push_back(owned);
        }
    }
    return false;
}

TuxBarItemLink* TuxBarItemLinks::GetUsableLink(int index) const
{
    return index >= 0 && index < UsableLinkCount() ? usable_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::GetShowableLink(int index) const
{
    return index >= 0 && index < int(showable_.size()) ? showable_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::GetShownLink(int index) const
{
    return index >= 0 && index < int(shown_.size()) ? shown_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::RecentLinkAt(int index) const
{
    return index >= 0 && index < RecentLinkCount() ? recent_[std::size_t(index)] : nullptr;
}

void TuxBarItemLinks::RebuildShownLists()
{
    usable_.clear();
    showable_.clear();
    shown_.clear();
    const bool designing = IsDesigning();
    for (int i = 0; i < TCollection::Count(); ++i) {
        TuxBarItemLink* link = At(i);
        TuxBarItem* item = link->Item();
        if (!item || !(designing || item->IsShownInCurrentMode())) {
            continue;
        }
        usable_.push_back(link);
        if (designing || link->Visible()) {
            showable_.push_back(link);
            if (shownLimit_ == -1 || designing) {
                shown_.push_back(link);
            }
        }
    }
    if (!designing && shownLimit_ > 0) {
        for (TuxBarItemLink* link : recent_) {
            if (int(shown_.size()) >= shownLimit_) {
                break;
            }
            if (link->ShowableIndex() >= 0) {
                shown_.push_back(link);
            }
        }
        std::ranges::sort(shown_, [](TuxBarItemLink* a, TuxBarItemLink* b) {
            return a->ShowableIndex() < b->ShowableIndex();
        });
    }
    const bool customizing = manager_ && manager_->IsCustomizingOrDesigning();
    if (!customizing && UpdateCount() == 0) {
        CleanSeparators();
    }
}

void TuxBarItemLinks::CleanSeparators()
{
    bool nextIsSeparator = false;
    for (int i = int(shown_.size()) - 1; i >= 0; --i) {
        TuxBarItemLink* link = shown_[std::size_t(i)];
        const bool separator = IsSeparator(link);
        if (separator && (i == int(shown_.size()) - 1 || nextIsSeparator)) {
            shown_.erase(shown_.begin() + i);
            std::erase(showable_, link);
        }
        nextIsSeparator = separator;
    }
}

int TuxBarItemLinks::FullyVisibleLinkCount() const
{
    if (OwnerIsNotBar() || !barControl_) {
        return ShownLinkCount();
    }
    const win::RECT client = uxBarLinkControls().Window(barControl_)->ClientRect();
    int count = 0;
    for (int i = 0; i < ShownLinkCount(); ++i) {
        const win::RECT rect = GetShownLink(i)->ItemRect();
        if (rect.right <= rect.left || rect.bottom <= rect.top || rect.left < client.left || rect.top < client.top
            || rect.right > client.right || rect.bottom > client.bottom) {
            break;
        }
        ++count;
    }
    return count;
}

void TuxBarItemLinks::ClearLinkRects()
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        At(i)->SetItemRect({});
    }
}

bool TuxBarItemLinks::HasItemControl(const TuxBarItemControl* control) const
{
    for (int i = 0; control && i < Count(); ++i) {
        if (At(i)->Control() == control) {
            return true;
        }
    }
    return false;
}

TuxBarItemLink* TuxBarItemLinks::StepSelectable(TuxBarItemLink* link, bool anyLink, int direction) const
{
    const int count = FullyVisibleLinkCount();
    if (count == 0) {
        return nullptr;
    }
    int index = link ? link->ShownIndex() : (direction > 0 ? -1 : count);
    // A link past the fully visible ones steps from the end: back to the last, on to the first.
    if (index >= count) {
        index = count;
    }
    for (int step = 0; step < count; ++step) {
        index = ((index + direction) % count + count) % count;
        TuxBarItemLink* candidate = GetShownLink(index);
        if (candidate == link && link) {
            break;
        }
        if (anyLink && link) {
            return candidate;
        }
        // The item may refuse the link, and the control its kind of item: a label is no stop for the keys.
        if (candidate->Control() && candidate->Item() && candidate->Item()->CanSelect(candidate)
            && uxBarSelection().CanSelect(candidate->Control())) {
            return candidate;
        }
    }
    return nullptr;
}

TuxBarItemLink* TuxBarItemLinks::FirstSelectableLink() const { return StepSelectable(nullptr, false, 1); }

TuxBarItemLink* TuxBarItemLinks::LastSelectableLink() const { return StepSelectable(nullptr, false, -1); }

TuxBarItemLink* TuxBarItemLinks::NextSelectableLink(TuxBarItemLink* link, bool anyLink) const
{
    return StepSelectable(link, anyLink, 1);
}

TuxBarItemLink* TuxBarItemLinks::PrevSelectableLink(TuxBarItemLink* link, bool anyLink) const
{
    return StepSelectable(link, anyLink, -1);
}

void TuxBarItemLinks::UpdateItemActions()
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        TuxBarItem* item = At(i)->Item();
        if (item && item->ActionLink()) {
            item->ActionLink()->Update();
        }
    }
}

TCustomuxBarControl* TuxBarItemLinks::CreateBarControl()
{
    if (!barControl_ && owner_) {
        if (TCustomuxBarControl* control = owner_->CreateBarControl()) {
            barControl_ = control;
            uxBarLinkControls().ShowLinks(control, this);
        }
    }
    return barControl_;
}

void TuxBarItemLinks::FreeBarControl()
{
    TCustomuxBarControl* control = barControl_;
    barControl_ = nullptr;
    if (!control) {
        return;
    }
    uxBarLinkControls().ReleaseBarControl(control);
}

void TuxBarItemLinks::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxBarItemLinks*>(source);
    if (!other) {
        TCollection::Assign(source);
        return;
    }
    // A maximized MDI document's system menu stays first on the main menu bar whatever its links become.
    TuxBarItem* systemMenu = Count() > 0 ? dynamic_cast<TSystemMenuSubItem*>(At(0)->Item()) : nullptr;
    const UpdateBracket update([this] { BeginUpdate(); }, [this] { EndUpdate(); });
    const FlagHold assigning(assigning_);
    {
        Clear();
        for (int i = 0; i < other->Count(); ++i) {
            AppendLink()->Assign(other->At(i));
        }
        if (systemMenu) {
            InsertLink(0)->SetItem(systemMenu);
        }
        itemOptions_->Assign(other->itemOptions_.get());
    }
}

// Notifications.

void TuxBarItemLinks::Update(classes::TCollectionItem* item)
{
    if (!item) {
        RebuildShownLists();
    }
    if (owner_ && dynamic_cast<classes::TComponent*>(owner_->LinksOwnerObject())
        && static_cast<classes::TComponent*>(owner_->LinksOwnerObject())->HasState(classes::csDestroying)) {
        return;
    }
    if (!internal_ && manager_) {
        auto* popupMenu = owner_ ? dynamic_cast<TuxBarCustomPopupMenu*>(owner_->LinksOwnerObject()) : nullptr;
        if (!popupMenu) {
            manager_->NotifyDesignerModified();
        }
    }
    if (item) {
        if (manager_ && !manager_->IsLoading() && manager_->OnItemLinkChange) {
            manager_->OnItemLinkChange(manager_, static_cast<TuxBarItemLink*>(item));
        }
        return;
    }
    if (barControl_ && uxBarLinkControls().Window(barControl_)->HandleAllocated()) {
        uxBarPainting().InvalidateAll(barControl_);
    }
    if (OnChange) {
        OnChange(this);
    }
}

void TuxBarItemLinks::Notify(classes::TCollectionItem* item, classes::TCollectionNotification action)
{
    // A link being destroyed is a link no more: it is compared, never cast.
    if (action != classes::TCollectionNotification::Added) {
        const auto same = [item](const TuxBarItemLink* link) { return static_cast<const classes::TCollectionItem*>(link) == item; };
        std::erase_if(recent_, same);
        std::erase_if(usable_, same);
        std::erase_if(showable_, same);
        std::erase_if(shown_, same);
    }
}

}  // namespace bars
