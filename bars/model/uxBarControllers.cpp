/*
 * Keeps track of the bar or link last chosen while customising and of the items the bars make for
 * themselves. A selection runs on the item first and is then recorded or dropped here. The record
 * is a pair, the interface pointer and the same object as a component, and both halves are set and
 * cleared together. The component half is watched, so freeing it clears the pair through
 * ComponentFreed.
 */
#include "bars/model/uxBarControllers.h"

#include "bars/model/uxBarComponents.h"
#include "bars/model/uxBarHooks.h"
#include "bars/model/uxBarItem.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/clClasses.h"

#include <algorithm>
#include <vector>

namespace bars {
namespace {

classes::TComponent* ComponentOf(IuxBarSelectableItem* item)
{
    return dynamic_cast<classes::TComponent*>(item->SelectableObject());
}

}  // namespace

TuxBarDesignController::TuxBarDesignController()
    : internalItems_(std::make_unique<TuxBarComponentList>()),
      notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TuxBarDesignController::ComponentFreed>(this);
}

// Each deleted item takes itself out of internalItems_, so this has to run while the list still
// exists, before the members are destroyed.
TuxBarDesignController::~TuxBarDesignController() { ClearInternalItems(); }

void TuxBarDesignController::SelectSelectableItem(IuxBarSelectableItem* item, int operation)
{
    if (!item) {
        return;
    }
    // Comes before the bookkeeping because DropStaleLastSelection asks IsSelected, which must
    // already reflect this operation.
    item->SelectComponent(operation);
    if (operation == 1) {
        DropStaleLastSelection();
    } else if (operation == 0 || operation == 2) {
        SetLastSelected(item);
    }
}

void TuxBarDesignController::SetLastSelected(IuxBarSelectableItem* item)
{
    if (item == lastSelected_) {
        return;
    }
    if (IuxBarSelectableItem* previous = lastSelected_) {
        // Forgotten before the repaint request, so that IsLastSelected already answers false for
        // the previous item when it repaints.
        ForgetLastSelected(previous);
        previous->InvalidateSelection();
    }
    lastSelected_ = item;
    if (item) {
        lastSelectedComponent_ = ComponentOf(item);
        notificator_->WatchComponent(lastSelectedComponent_);
        item->InvalidateSelection();
    }
}

void TuxBarDesignController::ForgetLastSelected(const IuxBarSelectableItem* item)
{
    if (item && item == lastSelected_) {
        notificator_->UnwatchComponent(lastSelectedComponent_);
        lastSelected_ = nullptr;
        lastSelectedComponent_ = nullptr;
    }
}

void TuxBarDesignController::DropStaleLastSelection()
{
    if (lastSelected_ && (!lastSelected_->IsSelected() || !uxBarIsAppActive())) {
        ForgetLastSelected(lastSelected_);
    }
}

bool TuxBarDesignController::WantsDefaultSelection(IuxBarSelectableItem* item) const
{
    if (!item) {
        return false;
    }
    TuxBarManager* manager = item->SelectableBarManager();
    if (manager && !manager->IsDesigning() && IsLastSelected(item)) {
        return true;
    }
    // Also reached at run time by an item that is not the last selected; without a manager the
    // answer is false.
    return HasSingleSelection(manager);
}

bool TuxBarDesignController::HasSingleSelection(TuxBarManager* manager) const
{
    if (!manager) {
        return false;
    }
    std::vector<classes::TPersistent*> selection;
    manager->SelectedDesignObjects(selection);
    // Other selected objects do not count: one bar together with two plain components is still a
    // single selection.
    return std::ranges::count_if(selection, [](classes::TPersistent* object) {
               return uxBarSelectableItemOf(object) != nullptr;
           }) == 1;
}

void TuxBarDesignController::ComponentFreed(classes::TComponent* component)
{
    // The component is past asking anything of it: only its address is compared.
    if (lastSelectedComponent_ && lastSelectedComponent_ == component) {
        lastSelected_ = nullptr;
        lastSelectedComponent_ = nullptr;
    }
}

// An item put in the caller's list is not freed by ClearInternalItems; that list's holder answers
// for it.
void TuxBarDesignController::AdoptInternalItem(TuxBarItem* item, TuxBarComponentList* list)
{
    if (!item) {
        return;
    }
    (list ? list : internalItems_.get())->Add(item);
    if (TuxBarManager* manager = item->OwningBarManager()) {
        manager->ItemList()->Remove(item);
    }
}

void TuxBarDesignController::ClearInternalItems()
{
    // A freed item leaves the list by itself.
    while (internalItems_->Count() > 0) {
        // The count is read again on each turn, so the index stays valid even if one deletion
        // removes several entries.
        delete internalItems_->Items(internalItems_->Count() - 1);
    }
}

int TuxBarDesignController::InternalItemCount() const { return internalItems_->Count(); }

}  // namespace bars
