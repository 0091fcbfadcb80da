/*
 * Keeps two kinds of class list. TclRegisteredClassList maps an item class to a registered class
 * through inheritance; its look-up relies on ancestors standing before descendants, and
 * RegisterPair keeps that order by inserting where LocateEntry points. TclRegisteredClasses holds
 * each class once with a description and, when asked, keeps the entries sorted by that text.
 */
#include "controls/clClassRegistries.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Collation.h"

#include <algorithm>

namespace controls {

// TclRegisteredClassList

bool TclRegisteredClassList::LocateEntry(const classes::TClassInfo& itemClass, int& index) const
{
    index = -1;
    for (int i = int(pairs_.size()) - 1; i >= 0; --i) {
        const classes::TClassInfo& entry = *pairs_[i].itemClass;
        if (itemClass.InheritsFrom(entry)) {
            index = i;
            return true;
        }
        // The scan goes on towards the front, so the index ends at the first descendant, before
        // which a new ancestor has to go.
        if (entry.InheritsFrom(itemClass))
            index = i;
    }
    return false;
}

void TclRegisteredClassList::RegisterPair(const classes::TClassInfo& itemClass,
                                          const classes::TClassInfo& registeredClass)
{
    int index = -1;
    const Pair pair{&itemClass, &registeredClass};
    // With A an ancestor of B and B of C, adding B to [A, C] finds A at index 0 and inserts at 1,
    // giving [A, B, C]. A second pair for the same item class goes after the first and so wins the
    // look-up.
    if (LocateEntry(itemClass, index))
        pairs_.insert(pairs_.begin() + index + 1, pair);
    else if (index >= 0)
        pairs_.insert(pairs_.begin() + index, pair);
    else
        pairs_.push_back(pair);
}

void TclRegisteredClassList::UnregisterPair(const classes::TClassInfo& itemClass,
                                            const classes::TClassInfo& registeredClass)
{
    std::erase_if(pairs_, [&](const Pair& pair) {
        return pair.itemClass == &itemClass && pair.registeredClass == &registeredClass;
    });
}

const classes::TClassInfo* TclRegisteredClassList::LookupRegisteredClass(const classes::TClassInfo& itemClass) const
{
    // On false the index is only an insertion hint, so it must not be used to read a pair.
    int index = -1;
    return LocateEntry(itemClass, index) ? pairs_[index].registeredClass : nullptr;
}

// TclRegisteredClasses

namespace {
std::string_view DescriptionProper(const std::string& description)
{
    // Without a "|" find gives npos, and substr then takes the whole text.
    return std::string_view(description).substr(0, description.find('|'));
}
}  // namespace

int TclRegisteredClasses::CompareItemTexts(int i, int j) const
{
    return rtl::AnsiCompareText(DescriptionProper(items_[i].description), DescriptionProper(items_[j].description));
}

void TclRegisteredClasses::SortItems()
{
    // Sorted by index through CompareItemTexts, which descendants may change.
    std::vector<int> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // CompareItemTexts reads items_ by index, so items_ must stay unchanged until the sort is
    // done. Entries with equal texts keep their order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return CompareItemTexts(a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(items_[i]);
    items_ = std::move(sorted);
}

void TclRegisteredClasses::AddClass(const classes::TClassInfo& cls, const std::string& description)
{
    // The first description stays; a repeated call neither replaces it nor registers the class
    // again.
    if (IndexOf(cls) >= 0)
        return;
    items_.push_back(Item{description, &cls});
    if (keepSorted_)
        SortItems();
    if (register_)
        classes::RegisterClass(cls);
}

int TclRegisteredClasses::IndexOf(const classes::TClassInfo& cls) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].cls == &cls)
            return int(i);
    return -1;
}

void TclRegisteredClasses::SetKeepSorted(bool value)
{
    if (value == keepSorted_)
        return;
    keepSorted_ = value;
    // Switching it off leaves the present order as it is, and later classes go to the end.
    if (value)
        SortItems();
}

}  // namespace controls
