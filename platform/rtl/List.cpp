/*
 * Keeps an ordered vector of untyped pointers beside a capacity number of its own, which decides
 * when the list grows. Single items enter through Add, Insert and Put and leave through Delete,
 * Extract and Put; these call Notify after the vector has changed, and that is where a subclass
 * that owns its items frees them. Clear, SetCount and Assign are built on the same methods, so
 * owned items are freed there too.
 */
#include "platform/rtl/List.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/detail/MoveItem.h"

#include <algorithm>
#include <string>

namespace rtl {

namespace {

// The largest list the original addressing allowed; larger requests are refused, not attempted.
constexpr int MaxListSize = 0x7FFFFFFF / 16;

[[noreturn]] void ListError(const char* format, int value)
{
    // The format must hold "%d": without it find gives npos and replace throws std::out_of_range
    // instead of EListError.
    std::string text(format);
    text.replace(text.find("%d"), 2, std::to_string(value));
    throw EListError(text);
}

}  // namespace

void CheckListIndex(int index, int count)
{
    if (index < 0 || index >= count)
        ListError("List index out of bounds (%d)", index);
}

// Drops the pointers without Notify. The derived part is already gone here, so a subclass can free
// its items only from its own destructor.
TList::~TList() = default;

void TList::CheckIndex(int index) const
{
    CheckListIndex(index, Count());
}

// Grows by a quarter for big lists and by small steps for short ones, so adding stays amortised O(1).
void TList::Grow()
{
    // From empty the capacity runs 4, 8, 12, 28, 44, 60, 76, 95.
    const int delta = capacity_ > 64 ? capacity_ / 4 : capacity_ > 8 ? 16 : 4;
    SetCapacity(capacity_ + delta);
}

int TList::Add(void* item)
{
    const int index = Count();
    if (index == capacity_)
        Grow();
    items_.push_back(item);
    if (item)
        Notify(item, Notification::Added);
    return index;
}

void TList::Insert(int index, void* item)
{
    // One more than Count() is allowed, so an index equal to Count() appends.
    CheckListIndex(index, Count() + 1);
    if (Count() == capacity_)
        Grow();
    items_.insert(items_.begin() + index, item);
    if (item)
        Notify(item, Notification::Added);
}

void TList::Delete(int index)
{
    CheckIndex(index);
    void* item = items_[size_t(index)];
    // Erased before Notify, so an override that looks at the list no longer finds the item.
    items_.erase(items_.begin() + index);
    if (item)
        Notify(item, Notification::Deleted);
}

int TList::Remove(void* item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void* TList::Extract(void* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    items_.erase(items_.begin() + index);
    Notify(item, Notification::Extracted);
    return item;
}

void TList::Clear()
{
    SetCount(0);
    // Comes after SetCount(0) because SetCapacity refuses a capacity below Count().
    SetCapacity(0);
}

int TList::IndexOf(void* item) const
{
    const auto at = std::find(items_.begin(), items_.end(), item);
    return at == items_.end() ? -1 : int(at - items_.begin());
}

void* TList::Get(int index) const
{
    CheckIndex(index);
    return items_[size_t(index)];
}

void TList::Put(int index, void* item)
{
    CheckIndex(index);
    void* old = items_[size_t(index)];
    // Putting the same pointer back must not notify Deleted, or an owning list would free an item
    // it still holds.
    if (item == old)
        return;
    items_[size_t(index)] = item;
    if (old)
        Notify(old, Notification::Deleted);
    if (item)
        Notify(item, Notification::Added);
}

void* TList::First() const
{
    return Get(0);
}

void* TList::Last() const
{
    return Get(Count() - 1);
}

void TList::SetCount(int count)
{
    if (count < 0 || count > MaxListSize)
        ListError("List count out of bounds (%d)", count);
    if (count > capacity_)
        SetCapacity(count);
    if (count > Count()) {
        items_.resize(size_t(count), nullptr);
        return;
    }
    // One by one from the end, so a list that owns its items frees each of them.
    for (int i = Count() - 1; i >= count; --i)
        Delete(i);
}

void TList::SetCapacity(int capacity)
{
    if (capacity < Count() || capacity > MaxListSize)
        ListError("List capacity out of bounds (%d)", capacity);
    if (capacity == capacity_)
        return;
    // reserve never shrinks a vector, so spare memory is given back first.
    if (capacity < int(items_.capacity()))
        items_.shrink_to_fit();
    items_.reserve(size_t(capacity));
    capacity_ = capacity;
}

void TList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[size_t(index1)], items_[size_t(index2)]);
}

void TList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    detail::MoveItem(items_, curIndex, newIndex);
}

void TList::Sort(const CompareFunc& compare)
{
    // The three-way result becomes the "less than" that stable_sort needs; equal items must give
    // 0.
    std::stable_sort(items_.begin(), items_.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

void TList::Pack()
{
    std::erase(items_, nullptr);
}

TList& TList::Expand()
{
    if (Count() == capacity_)
        Grow();
    return *this;
}

void TList::Assign(const TList& source)
{
    if (&source == this)
        return;
    Clear();
    SetCapacity(source.Capacity());
    // Goes through Add so that Notify hears of each non-null item.
    for (void* item : source.items_)
        Add(item);
}

void TList::Notify(void*, Notification)
{
}

}  // namespace rtl
