/*
 * Turns objects of several kinds into integer handles and back, through one table under one mutex.
 * AddHandle puts an object in a slot and packs slot number, kind and generation into the value;
 * FindHandle and RemoveHandle accept it only while all three still match. Freeing a slot changes
 * its generation, so old handles to it stop working, and queues it for reuse. Generation 0 is kept
 * for fixed handles, which name an index and have no slot.
 */
#include "platform/gdi/detail/Handles.h"

#include <mutex>
#include <utility>

namespace win {

using namespace detail;

namespace {

constexpr std::uint32_t MaxHandleSlots = 0xFFFF;
constexpr std::uint32_t MaxHandleGeneration = 0x3FF;
// The slot takes bits 0 to 15, the kind bits 16 to 20 and the generation bits 21 to 30, so a
// handle is a positive 32-bit number. Slot 5 of a kind numbered 1 in generation 1 gives 0x210005.
constexpr int KindShift = 16;
constexpr int GenerationShift = 21;

struct HandleTable {
    std::mutex mutex;
    struct Slot {
        std::unique_ptr<HandleObject> object;
        HandleKind kind = HandleKind::None;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots{1};  // slot 0 is never used
    // The freed slots in the order they were freed: a ring as large as the table, made once, so that
    // freeing and adding handles allocates nothing once every slot has been used.
    std::vector<std::uint32_t> freeRing = std::vector<std::uint32_t>(MaxHandleSlots);
    std::size_t freeFirst = 0;
    std::size_t freeCount = 0;
};

HandleTable& TheHandles()
{
    static HandleTable table;
    return table;
}

std::intptr_t EncodeHandle(std::uint32_t slot, HandleKind kind, std::uint32_t generation)
{
    return static_cast<std::intptr_t>(slot | static_cast<std::uint32_t>(kind) << KindShift | generation << GenerationShift);
}

// The slot of a live handle, or null (lock held).
HandleTable::Slot* LiveSlot(HandleTable& table, std::intptr_t value, HandleKind kind)
{
    if (value <= 0 || value > 0x7FFFFFFF) {
        return nullptr;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t slot = bits & 0xFFFF;
    if (slot == 0 || slot >= table.slots.size()) {
        return nullptr;
    }
    HandleTable::Slot& entry = table.slots[slot];
    if (!entry.object || entry.kind != kind || static_cast<HandleKind>((bits >> KindShift) & 0x1F) != kind ||
        (bits >> GenerationShift) != entry.generation) {
        return nullptr;
    }
    return &entry;
}

// Expects the lock held and the object already moved out. The generation runs from 1 to 1023 and
// then returns to 1, skipping 0. The ring cannot overflow, as it has room for every usable slot.
void FreeSlot(HandleTable& table, HandleTable::Slot& entry)
{
    entry.kind = HandleKind::None;
    entry.generation = entry.generation >= MaxHandleGeneration ? 1 : entry.generation + 1;
    table.freeRing[(table.freeFirst + table.freeCount) % table.freeRing.size()] =
        static_cast<std::uint32_t>(&entry - table.slots.data());
    ++table.freeCount;
}

}  // namespace

std::intptr_t detail::AddHandle(HandleKind kind, std::unique_ptr<HandleObject> object)
{
    HandleTable& table = TheHandles();
    std::lock_guard lock(table.mutex);
    std::uint32_t slot;
    // Fresh slots before freed ones, and freed ones in the order they were freed, so a handle comes
    // back only after very many others.
    if (table.slots.size() <= MaxHandleSlots) {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    } else if (table.freeCount != 0) {
        slot = table.freeRing[table.freeFirst];
        table.freeFirst = (table.freeFirst + 1) % table.freeRing.size();
        --table.freeCount;
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    HandleTable::Slot& entry = table.slots[slot];
    entry.object = std::move(object);
    entry.kind = kind;
    return EncodeHandle(slot, kind, entry.generation);
}

// The pointer is used after the mutex is released, so the caller needs its own guard against a
// removal meanwhile.
HandleObject* detail::FindHandle(std::intptr_t value, HandleKind kind)
{
    HandleTable& table = TheHandles();
    std::lock_guard lock(table.mutex);
    HandleTable::Slot* entry = LiveSlot(table, value, kind);
    return entry ? entry->object.get() : nullptr;
}

std::unique_ptr<HandleObject> detail::RemoveHandle(std::intptr_t value, HandleKind kind)
{
    HandleTable& table = TheHandles();
    std::lock_guard lock(table.mutex);
    HandleTable::Slot* entry = LiveSlot(table, value, kind);
    if (!entry) {
        return nullptr;
    }
    // Ownership passes to the caller, so the destructor runs outside this mutex, which is not
    // recursive.
    std::unique_ptr<HandleObject> object = std::move(entry->object);
    FreeSlot(table, *entry);
    return object;
}

std::vector<std::unique_ptr<HandleObject>> detail::RemoveHandles(HandleKind kind)
{
    HandleTable& table = TheHandles();
    std::lock_guard lock(table.mutex);
    std::vector<std::unique_ptr<HandleObject>> removed;
    for (HandleTable::Slot& entry : table.slots) {
        if (entry.object && entry.kind == kind) {
            removed.push_back(std::move(entry.object));
            FreeSlot(table, entry);
        }
    }
    return removed;
}

void detail::ResetHandles()
{
    // Declared outside the locked block, so that the old objects are destroyed after the mutex is
    // released and their destructors may use the table.
    std::vector<HandleTable::Slot> slots;
    {
        HandleTable& table = TheHandles();
        std::lock_guard lock(table.mutex);
        slots = std::exchange(table.slots, std::vector<HandleTable::Slot>(1));
        table.freeFirst = 0;
        table.freeCount = 0;
    }
}

// Generation 0 marks a fixed handle, whose kind is taken without a lookup as long as its index is
// not 0; other values must name a live slot.
HandleKind detail::KindOfHandle(std::intptr_t value)
{
    if (value <= 0 || value > 0x7FFFFFFF) {
        return HandleKind::None;
    }
    const auto kind = static_cast<HandleKind>((value >> KindShift) & 0x1F);
    if ((value >> GenerationShift) == 0) {
        return (value & 0xFFFF) != 0 ? kind : HandleKind::None;
    }
    return FindHandle(value, kind) ? kind : HandleKind::None;
}

std::intptr_t detail::FixedHandle(HandleKind kind, std::uint16_t index)
{
    return EncodeHandle(index, kind, 0);
}

// Answers 0 for anything but a fixed handle of this kind, so fixed indexes have to start at 1.
std::uint16_t detail::FixedHandleIndex(std::intptr_t value, HandleKind kind)
{
    if (value <= 0 || (value >> GenerationShift) != 0 || static_cast<HandleKind>((value >> KindShift) & 0x1F) != kind) {
        return 0;
    }
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

}  // namespace win
