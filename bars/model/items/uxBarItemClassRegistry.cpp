/*
 * Keeps the ordered records that pair bar item classes with their control classes, and finds and
 * ends fades by their control. The free functions reach the two lists through accessors that give
 * null once the unit is finalised; they then do nothing, so late calls during shutdown pass
 * quietly. Records name classes by address, and one class may be recorded more than once.
 */
#include "bars/model/items/uxBarItemClassRegistry.h"

#include "bars/model/uxBarUnit.h"

#include "platform/gui/graphics/Bitmap.h"

#include <algorithm>

namespace bars {

TuxBarItemList::~TuxBarItemList()
{
    // Each pass erases one record, so the loop ends even with duplicates: A, B, A becomes B, A,
    // then B, then nothing. A is unregistered in the second pass, when its last record goes.
    while (!records_.empty()) {
        RemoveItemClass(*records_.back().itemClass);
    }
}

void TuxBarItemList::AddItemClass(const classes::TClassInfo& itemClass,
                                  const classes::TClassInfo& itemControlClass, bool visible)
{
    classes::RegisterClass(itemClass);
    records_.push_back({&itemClass, &itemControlClass, visible});
}

void TuxBarItemList::RemoveItemClass(const classes::TClassInfo& itemClass)
{
    auto named = [&itemClass](const TRegItemRecord& record) { return record.itemClass == &itemClass; };
    auto first = std::ranges::find_if(records_, named);
    if (first == records_.end()) {
        return;
    }
    records_.erase(first);
    // Stored windows naming the class must still load while another registration keeps it.
    if (std::ranges::none_of(records_, named)) {
        classes::UnRegisterClass(itemClass);
    }
}

int TuxBarItemList::CountVisible() const
{
    return int(std::ranges::count_if(records_, &TRegItemRecord::visible));
}

const classes::TClassInfo* TuxBarItemList::VisibleClassAt(int index) const
{
    if (index < 0) {
        return nullptr;
    }
    for (const TRegItemRecord& record : records_) {
        // The index counts down on visible records alone, since && skips the decrement for hidden
        // ones: with visible, hidden, visible and index 1, the third record answers.
        if (record.visible && index-- == 0) {
            return record.itemClass;
        }
    }
    return nullptr;
}

const classes::TClassInfo* TuxBarItemList::ItemControlClassOf(const classes::TClassInfo& itemClass) const
{
    // With duplicates the earliest record decides, until RemoveItemClass drops it and the next one
    // takes over.
    auto found = std::ranges::find(records_, &itemClass, &TRegItemRecord::itemClass);
    return found == records_.end() ? nullptr : found->itemControlClass;
}

void RegisterBarItemClass(const classes::TClassInfo& itemClass, const classes::TClassInfo& itemControlClass,
                          bool visible)
{
    if (TuxBarItemList* registry = uxBarItemClassRegistry()) {
        registry->AddItemClass(itemClass, itemControlClass, visible);
    }
}

void UnregisterBarItemClass(const classes::TClassInfo& itemClass)
{
    if (TuxBarItemList* registry = uxBarItemClassRegistry()) {
        registry->RemoveItemClass(itemClass);
    }
}

TuxBarFadingRecord::TuxBarFadingRecord() = default;
TuxBarFadingRecord::~TuxBarFadingRecord() = default;

TuxBarFadingRecord* uxBarFadingFind(const void* control)
{
    TuxBarFadingList* list = uxBarFadingList();
    if (!list) {
        return nullptr;
    }
    auto found = std::ranges::find(*list, control, &TuxBarFadingRecord::Control);
    return found == list->end() ? nullptr : found->get();
}

void uxBarFadingFinish(TuxBarFadingRecord& record)
{
    gui::TBitmap* image = record.FadeIn ? record.FadedInImage.get() : record.FadedOutImage.get();
    if (image && record.Target) {
        record.Target->DrawFadingImage(*image);
    }
}

void uxBarFadingRemove(const void* control, bool immediately)
{
    TuxBarFadingList* list = uxBarFadingList();
    if (!list) {
        return;
    }
    auto found = std::ranges::find(*list, control, &TuxBarFadingRecord::Control);
    if (found == list->end()) {
        return;
    }
    // Taken out first: the target's drawing must not find the record again.
    std::unique_ptr<TuxBarFadingRecord> record = std::move(*found);
    // The move left a null pointer in the list. It must go before anything searches again, because
    // the lookups dereference the elements they pass.
    list->erase(found);
    if (!immediately) {
        uxBarFadingFinish(*record);
    }
}

}  // namespace bars
