/*
 * Keeps a bar's list of merged bars and a second, saved copy that outlasts taking the merges
 * apart. A free notificator watches the saved bars, so a bar that is freed meanwhile drops out of
 * both lists.
 */
#include "bars/model/toolbars/uxBarMergeData.h"

#include "controls/clFreeNotificator.h"

#include <algorithm>

namespace bars {

TuxBarMergeData::TuxBarMergeData() : notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TuxBarMergeData::SavedBarFreed>(this);
}

TuxBarMergeData::~TuxBarMergeData()
{
    ClearSavedMergedBars();
}

void TuxBarMergeData::SaveMergedBars(std::vector<TuxBar*>* list)
{
    for (TuxBar* bar : merged_) {
        if (list) {
            list->push_back(bar);
        } else {
            saved_.push_back(bar);
            notificator_->WatchComponent(bar);
        }
    }
}

void TuxBarMergeData::ClearSavedMergedBars()
{
    // Watching ends before the list is emptied; afterwards nothing here would know which bars to
    // release.
    for (TuxBar* bar : saved_) {
        notificator_->UnwatchComponent(bar);
    }
    saved_.clear();
}

void TuxBarMergeData::SavedBarFreed(classes::TComponent* component)
{
    std::erase(saved_, component);
    std::erase(merged_, component);
}

}  // namespace bars
