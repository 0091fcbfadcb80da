/*
 * Keeps header items in the order they were appended; the list owns the items but not the bands,
 * which it only compares by address.
 */
#include "report/engine/rptHeaderList.h"

#include <algorithm>

namespace report {

void TrptHeaderList::AppendBand(TrptBand* band, bool addedWhileKeeping, double x)
{
    items_.push_back(std::make_unique<TrptHeaderListItem>(band, x, addedWhileKeeping));
}

void TrptHeaderList::RemoveItem(TrptBand* band)
{
    const auto found =
        std::find_if(items_.begin(), items_.end(), [band](const auto& item) { return item->Band == band; });
    if (found != items_.end())
        items_.erase(found);
}

}  // namespace report
