#pragma once
// What each bar keeps of the merges of bars: the bars merged into it and how it stood before its own.

#include "platform/classes/Component.h"

#include <memory>
#include <vector>

namespace controls {
class TclFreeNotificator;
}

namespace bars {

class TuxBar;

// A bar's merge bookkeeping: the bars merged into it, a saved copy of that list while merges are taken
// apart (a saved bar that goes leaves it), and the bar's visibility before it was merged itself.
class TuxBarMergeData {
public:
    TuxBarMergeData();
    ~TuxBarMergeData();
    TuxBarMergeData(const TuxBarMergeData&) = delete;
    TuxBarMergeData& operator=(const TuxBarMergeData&) = delete;

    std::vector<TuxBar*>& MergedBars() { return merged_; }
    // Appends the merged bars to list; without one, to the saved list, watching each for its end.
    void SaveMergedBars(std::vector<TuxBar*>* list);
    void ClearSavedMergedBars();
    int SavedMergedBarCount() const { return int(saved_.size()); }
    TuxBar* SavedMergedBar(int index) const { return saved_.at(std::size_t(index)); }

    bool mergedIntoOther = false;
    bool visibleBeforeMerge = false;
    TuxBar* menuMergedWith = nullptr;
    bool visibleBeforeMenuMerge = false;

private:
    void SavedBarFreed(classes::TComponent* component);

    std::unique_ptr<controls::TclFreeNotificator> notificator_;
    std::vector<TuxBar*> merged_;
    std::vector<TuxBar*> saved_;
};

}  // namespace bars
