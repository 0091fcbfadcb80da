// Reading links back: the items named in stored window data, and the links of a stored layout, among which
// the links of items new since it was stored keep their places.

#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "platform/rtl/Collation.h"

#include <algorithm>

namespace bars {

// Turns stored references back into working links. ResolveLoadedLinks replaces the item names read
// with the links by the items the manager finds. ReadLinksLayout deletes the present links except
// those of new items, reads the stored links in front of the kept ones, and has PlaceKeptLinks
// move these behind their remembered predecessors. ReadSubItemLayouts passes the reading on to the
// items' nested layouts.
void TuxBarItemLinks::ResolveLoadedLinks()
{
    for (int i = 0; i < Count(); ++i) {
        TuxBarItemLink* link = At(i);
        if (link->loadedItemName_.empty()) {
            continue;
        }
        TuxBarItem* item = manager_ ? manager_->FindItemByName(link->loadedItemName_) : nullptr;
        // Cleared whether or not an item was found, so a second call passes over this link.
        link->loadedItemName_.clear();
        // The link leaves the old item's list before item_ changes and joins the new one's after,
        // which keeps both ends in step. An unknown name leaves the link without an item.
        if (item != link->item_) {
            if (link->item_) {
                link->item_->RemoveLink(link);
            }
            link->item_ = item;
            if (item) {
                item->AddLink(link);
            }
        }
    }
    ApplyLoadedState(true);
}

void TuxBarItemLinks::ReadSubItemLayouts(rtl::TCustomIniFile* iniFile, const std::string& base)
{
    for (int i = 0; i < Count(); ++i) {
        if (TuxBarItem* item = At(i)->Item()) {
            item->LoadNestedLayout(iniFile, base);
        }
    }
}

void TuxBarItemLinks::ReadLinksLayout(IuxBarLinksLayoutSource& source, const std::vector<std::string>* newItemNames)
{
    // The loaded state is applied while the update is still open; the shown lists are rebuilt only
    // after EndUpdate.
    const UpdateBracket update([this] { BeginUpdate(); },
                               [this] {
                                   ApplyLoadedState(true);
                                   EndUpdate();
                                   RebuildShownLists();
                               });
    {
        std::vector<TuxBarItemLink*> kept;
        const bool keepNew = newItemNames && !newItemNames->empty();
        // Backwards, so deleting a link does not shift the indexes still to be visited.
        for (int i = Count() - 1; i >= 0; --i) {
            TuxBarItemLink* link = At(i);
            TuxBarItem* item = link->Item();
            const bool isNew = keepNew && item
                               && std::ranges::any_of(*newItemNames, [item](const std::string& name) {
                                      return rtl::AnsiSameText(name, item->Name());
                                  });
            if (!isNew) {
                delete link;
                continue;
            }
            link->SetMergedFromBar(nullptr);
            // The links before this one have not been visited yet, so the neighbour is still there
            // to be named, even if it is deleted next.
            TuxBarItem* before = i > 0 ? uxBarItemOfLink(At(i - 1)) : nullptr;
            link->SetPrecedingItemName(before ? before->Name() : std::string());
            // Inserting at the front undoes the backward walk and keeps the original order.
            kept.insert(kept.begin(), link);
        }
        // Read last to first, each at index 0: three stored links go in as 2, 1, 0 and end up as
        // 0, 1, 2, with the kept links behind them.
        for (int m = source.StoredLinkCount() - 1; m >= 0; --m) {
            TuxBarItemLink* link = InsertLink(0);
            source.ReadLink(*link, m);
            if (!link->Item()) {
                delete link;
            }
        }
        PlaceKeptLinks(kept);
    }
}

void TuxBarItemLinks::PlaceKeptLinks(const std::vector<TuxBarItemLink*>& kept)
{
    // In original order, so a new item that followed another new item finds it already in place.
    for (TuxBarItemLink* link : kept) {
        const std::string predecessor = link->PrecedingItemName();
        link->SetPrecedingItemName({});
        if (predecessor.empty()) {
            link->SetLinkIndex(0);
            continue;
        }
        for (int i = 0; i < Count(); ++i) {
            TuxBarItemLink* candidate = At(i);
            if (candidate != link && candidate->Item() && rtl::AnsiSameText(candidate->Item()->Name(), predecessor)) {
                const int from = link->Index();
                // Moving a link forward shifts the predecessor down by one. From 1 with the
                // predecessor at 3 the target is 3; from 4 with it at 1 the target is 2. If no
                // predecessor is found, the link stays where it is.
                link->SetLinkIndex(from < i ? i : i + 1);
                break;
            }
        }
    }
}

}  // namespace bars
