#include "platform/classes/NameIndex.h"

#include "platform/classes/Component.h"
#include "platform/rtl/Collation.h"

#include <algorithm>
#include <cstdint>

namespace classes {

std::size_t TNameIndex::Hash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // Names that differ in their last letters differ in the low bits, which pick the place.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 32;
    return std::size_t(hash);
}

bool TNameIndex::Named(const TComponent& component, std::string_view name)
{
    return rtl::SameText(component.Name(), name);
}

void TNameIndex::Add(std::string_view name, TComponent* component)
{
    if (name.empty())
        return;
    // At most half full, so that the run of places a lookup reads stays short.
    if (2 * (count_ + 1) > slots_.size())
        Grow();
    const std::size_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].component)
        i = (i + 1) & mask;
    slots_[i] = Slot{hash, component};
    ++count_;
}

void TNameIndex::Remove(std::string_view name, TComponent* component)
{
    if (name.empty() || count_ == 0)
        return;
    const std::size_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].component && !(slots_[i].hash == hash && slots_[i].component == component))
        i = (i + 1) & mask;
    if (!slots_[i].component)
        return;
    // The entries after it in its run move back into the gap where their lookups would pass it, so that
    // no lookup stops at an empty place before reaching its entry.
    std::size_t gap = i;
    for (std::size_t j = (i + 1) & mask; slots_[j].component; j = (j + 1) & mask) {
        const std::size_t home = slots_[j].hash & mask;
        // Whether home lies cyclically outside (gap, j]: then the entry's lookup passes the gap.
        const bool passesGap = gap <= j ? (home <= gap || home > j) : (home <= gap && home > j);
        if (passesGap) {
            slots_[gap] = slots_[j];
            gap = j;
        }
    }
    slots_[gap] = Slot{};
    --count_;
}

void TNameIndex::Grow()
{
    std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old)
        if (slot.component) {
            std::size_t i = slot.hash & mask;
            while (slots_[i].component)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
}

}  // namespace classes
