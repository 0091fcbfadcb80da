/*
 * Moves bar-made items from their manager's item list into a separate list, and deletes what the
 * controller's own list holds, on request and on destruction.
 */
#include "bars/uxBarControllers.h"

#include "bars/uxBarComponents.h"
#include "bars/uxBarItem.h"
#include "bars/uxBarManager.h"

namespace bars {

TuxBarDesignController::TuxBarDesignController() : internalItems_(std::make_unique<TuxBarComponentList>()) {}

TuxBarDesignController::~TuxBarDesignController() { ClearInternalItems(); }

void TuxBarDesignController::AdoptInternalItem(TuxBarItem* item, TuxBarComponentList* list)
{
    if (!item) {
        return;
    }
    (list ? list : internalItems_.get())->Add(item);
    // An item without a manager is only added.
    if (TuxBarManager* manager = item->OwningBarManager()) {
        manager->ItemList()->Remove(item);
    }
}

void TuxBarDesignController::ClearInternalItems()
{
    // A freed item leaves the list by itself.
    while (internalItems_->Count() > 0) {
        // Going from the end suits a list that shrinks during the loop.
        delete internalItems_->Items(internalItems_->Count() - 1);
    }
}

int TuxBarDesignController::InternalItemCount() const { return internalItems_->Count(); }

}  // namespace bars
