// Personalised menus: every link counts its uses and holds a place in its collection's recent order; a
// collapsed menu shows the links whose count reaches a threshold taken from the spread of the counts.

#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/wintypes/Types.h"

#include <algorithm>

namespace bars {

// Without a collection there is no order to change, so the place is only remembered until
// RestoreRecentPosition applies it.
void TuxBarItemLink::MoveToRecentPosition(int position)
{
    TuxBarItemLinks* links = Collection();
    if (!links) {
        rememberedRecentIndex_ = position;
        return;
    }
    auto& recent = links->recent_;
    // The link is taken out before the clamp so that only the other links are measured. In an
    // order of five, position 5 becomes 4, the end. A negative position becomes the front.
    std::erase(recent, this);
    position = std::clamp(position, 0, int(recent.size()));
    recent.insert(recent.begin() + position, this);
    links->RebuildShownLists();
}

int TuxBarItemLink::GetRecentIndex() const
{
    TuxBarItemLinks* links = Collection();
    if (!links) {
        return rememberedRecentIndex_;
    }
    // A link that has a collection but is not in its recent order answers -1.
    const auto at = std::ranges::find(links->recent_, this);
    return at == links->recent_.end() ? -1 : int(at - links->recent_.begin());
}

void TuxBarItemLink::MarkRecentlyUsed(bool countUse)
{
    TuxBarItemLinks* links = Collection();
    if (!links || ShowableIndex() < 0) {
        return;
    }
    // This has to be read before the move, because MoveToRecentPosition rebuilds the shown lists.
    const bool wasShown = ShownIndex() >= 0;
    if (links->UsesRecentItems()) {
        MoveToRecentPosition(0);
        if (countUse) {
            ++useCount_;
        }
    }
    if (ShowableIndex() < 0) {
        return;
    }
    if (!wasShown && links->BarControl()) {
        uxBarPainting().InvalidateAll(links->BarControl());
    }
    ClimbRecentUse(countUse);
}

// The links that opened this link's menu are marked the same way, up to the top menu.
void TuxBarItemLink::ClimbRecentUse(bool countUse)
{
    // The collection is used unchecked here. MarkRecentlyUsed has already returned for a link
    // without one, and a new caller must make the same check.
    TuxBarItemLinks* links = Collection();
    classes::TPersistent* owner = links->OwnerObject();
    TuxBarItem* opener = dynamic_cast<TCustomuxBarSubItem*>(owner);
    // A popup menu opened from an item control stands under the control selected in the bar it came from.
    TCustomuxBarControl* bar = links->BarControl();
    TCustomuxBarControl* parent = bar ? uxBarMenus().ParentBarControl(bar) : nullptr;
    if (!opener && dynamic_cast<TuxBarCustomPopupMenu*>(owner) && parent) {
        opener = uxBarItemOfItemControl(uxBarSelection().SelectedControl(parent));
    }
    TuxBarItemLink* active = opener ? opener->GetActiveLink() : nullptr;
    // A link that is its own opener's active link stops the climb, which would otherwise call
    // itself without end.
    if (active && active->OriginLink() != this) {
        active->OriginLink()->MarkRecentlyUsed(countUse);
    }
}

void TuxBarItemLink::MarkLeastRecentlyUsed()
{
    TuxBarItemLinks* links = Collection();
    if (!links) {
        return;
    }
    const bool wasShown = ShownIndex() >= 0;
    MoveToRecentPosition(links->RecentLinkCount());
    if (wasShown && links->BarControl()) {
        uxBarPainting().InvalidateAll(links->BarControl());
    }
}

void TuxBarItemLink::ResetUsageFromFlag()
{
    TuxBarManager* manager = OwningBarManager();
    if (mostRecentlyUsed_) {
        // A flagged link starts at the manager's threshold. The mark passes false so that neither
        // this link nor its openers count a use that never happened.
        useCount_ = manager ? manager->RecentUseThreshold() : 0;
        MarkRecentlyUsed(false);
    } else {
        useCount_ = 0;
        MarkLeastRecentlyUsed();
    }
}

void TuxBarItemLink::SaveRecentPosition() { rememberedRecentIndex_ = GetRecentIndex(); }

void TuxBarItemLink::RestoreRecentPosition() { MoveToRecentPosition(rememberedRecentIndex_); }

// The place is the one held in the other link's collection, cut to the length of this one. A null
// source changes nothing.
void TuxBarItemLink::CopyRecentUsage(const TuxBarItemLink* other)
{
    if (other) {
        useCount_ = other->useCount_;
        MoveToRecentPosition(other->GetRecentIndex());
    }
}

bool TuxBarItemLinks::UsesRecentItems() const
{
    if (!manager_ || !manager_->IsNonStandardStyle() || !useRecentItems_) {
        return false;
    }
    // The question climbs from menu to parent bar, so one level that does not use recent items
    // switches off the menus below it.
    if (OwnerIsNotBar()) {
        TuxBarItemLinks* parent = ParentBarControl() ? uxBarLinkControls().ItemLinks(ParentBarControl()) : nullptr;
        if (parent && !parent->UsesRecentItems()) {
            return false;
        }
    }
    return true;
}

// An answer of -1 means no limit, the same value SetShownLimit stores when recent items are not in
// use.
int TuxBarItemLinks::CalcRecentLinkCount() const
{
    if (!UsesRecentItems()) {
        return -1;
    }
    const int showable = int(showable_.size());
    if (showable == 0) {
        return -1;
    }
    const auto [least, most] = std::ranges::minmax(showable_, {}, &TuxBarItemLink::UseCount);
    // With counts from 2 to 12 and 80 percent, the threshold is 2 + 10 * 20 / 100 = 4. When the
    // counts are all equal, the threshold is that count and every link reaches it.
    const int threshold =
        least->UseCount() + win::MulDiv(most->UseCount() - least->UseCount(), 100 - manager_->MostRecentItemsPercents(), 100);
    int count = 0;
    // The scan runs from the back, and the last place that reaches the threshold sets the limit.
    // Links ahead of it stay in whatever their count: for 12, 2, 5, 3 and a threshold of 4 the
    // answer is 3.
    for (int position = std::min(showable, RecentLinkCount()) - 1; position >= 0; --position) {
        if (recent_[std::size_t(position)]->UseCount() >= threshold) {
            count = position + 1;
            break;
        }
    }
    return count == showable ? -1 : count;
}

void TuxBarItemLinks::SetShownLimit(int limit)
{
    // Only one earlier limit is kept, so a second call before RestoreShownLimit loses the first.
    previousShownLimit_ = shownLimit_;
    shownLimit_ = UsesRecentItems() ? limit : -1;
    RebuildShownLists();
}

void TuxBarItemLinks::RestoreShownLimit()
{
    shownLimit_ = previousShownLimit_;
    RebuildShownLists();
}

void TuxBarItemLinks::NormalizeRecentOrder()
{
    // Showable links come first and both groups keep their own order. CalcRecentLinkCount reads
    // just as many front places as there are showable links.
    std::stable_partition(recent_.begin(), recent_.end(), [this](TuxBarItemLink* link) {
        return std::ranges::find(showable_, link) != showable_.end();
    });
    RebuildShownLists();
}

void TuxBarItemLinks::ApplyLoadedState(bool applyVisible)
{
    // Each flagged link goes to the front, so walking backwards leaves the flagged links in
    // collection order where recent items are in use.
    for (int i = Count() - 1; i >= 0; --i) {
        if (At(i)->Item()) {
            At(i)->ResetUsageFromFlag();
        }
    }
    if (applyVisible) {
        for (int i = Count() - 1; i >= 0; --i) {
            TuxBarItemLink* link = At(i);
            link->visible_ = link->loadedVisible_;
        }
        RebuildShownLists();
    }
    // The stored order is rebuilt from the front, whatever order the links were read in.
    std::vector<TuxBarItemLink*> placed;
    for (int i = 0; i < Count(); ++i) {
        if (At(i)->loadedRecentIndex_ >= 0 && At(i)->loadedRecentIndex_ < Count()) {
            placed.push_back(At(i));
        }
    }
    // Ascending order keeps a later insertion from pushing an earlier one along. With C, A, B and
    // stored places A=1 and B=0, placing A first would end in B, C, A, whereas sorted it ends in
    // B, A, C.
    std::ranges::stable_sort(placed, {}, [](const TuxBarItemLink* link) { return link->loadedRecentIndex_; });
    for (TuxBarItemLink* link : placed) {
        link->useCount_ = link->loadedUseCount_;
        std::erase(recent_, link);
        recent_.insert(recent_.begin() + std::min(link->loadedRecentIndex_, int(recent_.size())), link);
        // The stored place is used up here, so a second call does not apply it again.
        link->loadedRecentIndex_ = -1;
    }
    RebuildShownLists();
    if (barControl_) {
        uxBarPainting().InvalidateAll(barControl_);
    }
}

}  // namespace bars
