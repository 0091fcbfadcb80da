// Merging: the links of a bar copied into another (an MDI document's bars into the main form's), placed by
// their items' merge kinds and orders, and taken out again.

#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/manager/uxBarManager.h"

namespace bars {

namespace {

// The bar whose links are being copied into another bar while the two merge.
TuxBar* mergingBar = nullptr;

}  // namespace

TuxBar* TuxBarItemLinks::MergingBar() { return mergingBar; }

// One pointer serves all collections, and it stays set until the next call, so the caller passes
// null once the merge is over.
void TuxBarItemLinks::SetMergingBar(TuxBar* bar) { mergingBar = bar; }

// For each source link this chooses a merge kind and a position, offers both to the manager's
// event, checks them again, and then inserts a copy or merges the child links of a matching item.
// Merging a collection into itself is refused, as it would grow while being walked.
void TuxBarItemLinks::MergeLinks(TuxBarItemLinks* source)
{
    if (!source || source == this) {
        return;
    }
    for (int s = 0; s < source->Count(); ++s) {
        TuxBarItemLink* sourceLink = source->At(s);
        TuxBarItem* sourceItem = sourceLink->Item();
        if (!sourceItem) {
            continue;
        }
        TuxBarItemMergeKind kind = sourceItem->MergeKind();
        int position = -1;
        // A match needs the by-caption kind on both sides, equal captions and items compatible in
        // both directions. The search runs on after a match, so the last one counts.
        if (kind == mkMergeByCaption) {
            for (int i = 0; i < Count(); ++i) {
                TuxBarItem* item = At(i)->Item();
                if (item && item->MergeKind() == mkMergeByCaption
                    && At(i)->EffectiveCaption() == sourceLink->EffectiveCaption() && item->IsCompatibleWith(sourceItem)
                    && sourceItem->IsCompatibleWith(item)) {
                    position = i;
                }
            }
        }
        // A by-caption link without a match is added like an mkAdd one. Other kinds keep position
        // -1.
        if (kind == mkAdd || (kind == mkMergeByCaption && position < 0)) {
            int best = -1;
            for (int i = 0; i < Count(); ++i) {
                TuxBarItem* item = At(i)->Item();
                const int order = item ? item->MergeOrder() : 0;
                // Looks for the last link with the highest order not above the source's. With
                // orders 0, 10, 10, 20 and a source order of 10, best is 2 and the position 3; if
                // all orders are higher, best stays -1 and the link goes first. Links without an
                // item count as order 0.
                if (order <= sourceItem->MergeOrder()
                    && (best < 0 || order >= (At(best)->Item() ? At(best)->Item()->MergeOrder() : 0))) {
                    best = i;
                }
            }
            position = best + 1;
            kind = mkAdd;
        } else if (kind == mkMergeByCaption) {
            // Merged into the matching link.
        }
        TuxBarItemMergeKind effective = kind == mkMergeByCaption ? mkMergeByCaption : kind;
        if (manager_ && manager_->OnMergeItemLink) {
            manager_->OnMergeItemLink(manager_, this, source, sourceLink, effective, position);
        }
        // Checked after the event, so a handler's choice has to pass too. A position still at -1
        // skips the link.
        if (position < 0) {
            effective = mkNone;
        } else if (effective == mkMergeByCaption) {
            TuxBarItem* target = position < Count() ? At(position)->Item() : nullptr;
            if (!target || !target->IsCompatibleWith(sourceItem) || !sourceItem->IsCompatibleWith(target)) {
                effective = mkNone;
            }
        } else if (effective == mkAdd && position > Count()) {
            // A position equal to Count() is still valid and appends the copy.
            effective = mkNone;
        }
        if (effective == mkMergeByCaption) {
            // The matching link itself stays as it is; only the child links are merged, by the
            // same rules, and only when both items have some.
            TuxBarItemLinks* targetLinks = At(position)->Item()->OwnedItemLinks();
            if (targetLinks && sourceItem->OwnedItemLinks()) {
                targetLinks->MergeLinks(sourceItem->OwnedItemLinks());
            }
        } else if (effective == mkAdd) {
            TuxBarItemLink* copy = InsertLink(position);
            copy->Assign(sourceLink);
        }
    }
}

// A null bar removes the merged links of every bar. The walk is backward because deleting shortens
// the collection, and it goes into the child links of those that stay, since merging by caption
// adds copies there.
void TuxBarItemLinks::UnmergeLinks(TuxBar* bar)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TuxBarItemLink* link = At(i);
        if (link->MergedFromBar() && (!bar || link->MergedFromBar() == bar)) {
            delete link;
        } else if (link->Item() && link->Item()->OwnedItemLinks()) {
            link->Item()->OwnedItemLinks()->UnmergeLinks(bar);
        }
    }
}

}  // namespace bars
