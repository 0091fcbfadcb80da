#include "report/script/sc_iobjects.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace script {

namespace {

struct Entry {
    const classes::TClassInfo* scriptClass;
    bool isObject;
    // The component whose property gave the object; null when recorded directly.
    classes::TComponent* through;
    bool made = false;
    // The object the part lives in; null for objects that are no part.
    const void* holder = nullptr;
};

class ObjectWatcher;

// The table serves every script of the process: two reports prepared at once on threads of their own
// record and look up objects through it, and their components go on either thread. Everything below is
// touched under this lock only.
std::mutex tableLock;
std::unordered_map<const void*, Entry> entries;
// The sub-objects read through each component, and the parts of each holder.
std::unordered_multimap<const void*, const void*> readThrough;
// One watcher per watched component: a component that goes unlinks itself from its watcher's list
// before it tells it, on its own thread and outside the lock, so no two components share a list.
// Freed by the library's end only: freed at exit instead, they would notify components (the
// application) whose class records are already gone.
std::unordered_map<const classes::TComponent*, ObjectWatcher*> watchers;

void Drop(const void* address)
{
    std::vector<const void*> pending{address};
    while (!pending.empty()) {
        const void* gone = pending.back();
        pending.pop_back();
        entries.erase(gone);
        auto [first, last] = readThrough.equal_range(gone);
        for (auto it = first; it != last; ++it) {
            auto entry = entries.find(it->second);
            if (entry != entries.end() && (entry->second.through == gone || entry->second.holder == gone))
                pending.push_back(it->second);
        }
        readThrough.erase(gone);
    }
}

// The free-notification client of one recorded component.
class ObjectWatcher : public classes::TComponent {
public:
    explicit ObjectWatcher(classes::TComponent* watched) : classes::TComponent(nullptr), watched_(watched) {}

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override
    {
        classes::TComponent::Notification(component, operation);
        if (operation != classes::TOperation::Remove || component != watched_)
            return;
        {
            const std::lock_guard lock(tableLock);
            Drop(component);
            // Not found once the library's end took the watchers over: it frees this one.
            if (!watchers.erase(component))
                return;
        }
        // The watcher goes with its component, whose destructor does not come back to it.
        delete this;
    }

private:
    classes::TComponent* watched_;
};

void Watch(classes::TComponent* component)
{
    auto [it, added] = watchers.try_emplace(component, nullptr);
    if (!added)
        return;
    it->second = new ObjectWatcher(component);
    component->FreeNotification(it->second);
}

// An entry left by an object that went without the table hearing of it: one recorded directly that is
// no component (a report's engine, its outline), whose address another object may now hold, made on
// any thread. An object of the class library has one class; the other objects are recorded under their
// family's class or a descendant.
bool Stale(const Entry& entry, const classes::TClassInfo& scriptClass, bool isObject)
{
    if (entry.isObject != isObject)
        return true;
    if (isObject)
        return entry.scriptClass != &scriptClass;
    return !entry.scriptClass->InheritsFrom(scriptClass) && !scriptClass.InheritsFrom(*entry.scriptClass);
}

rtl::Variant Record(void* address, const classes::TClassInfo& scriptClass, bool isObject,
                    classes::TComponent* through)
{
    if (!address)
        return rtl::Variant(std::int64_t(0));
    // A component is watched itself and outlives the component it was read through.
    auto* component = isObject ? dynamic_cast<classes::TComponent*>(static_cast<classes::TObject*>(address)) : nullptr;
    if (component)
        through = nullptr;
    auto [it, added] = entries.try_emplace(address, Entry{&scriptClass, isObject, through});
    if (!added && Stale(it->second, scriptClass, isObject)) {
        it->second = Entry{&scriptClass, isObject, through};
        added = true;
    }
    if (added && component)
        Watch(component);
    // Recorded directly, the object no longer depends on the component it was first read through.
    if (!added && !through)
        it->second.through = nullptr;
    if (added && through) {
        Watch(through);
        readThrough.emplace(through, address);
    }
    return rtl::Variant::FromObject(address);
}

rtl::Variant RecordMade(void* object, const classes::TClassInfo& scriptClass, bool isObject)
{
    const std::lock_guard lock(tableLock);
    Drop(object);
    rtl::Variant reference = Record(object, scriptClass, isObject, nullptr);
    if (object)
        entries.at(object).made = true;
    return reference;
}

rtl::Variant RecordHeld(void* object, const classes::TClassInfo& scriptClass, bool isObject, const void* holder)
{
    if (!object)
        return rtl::Variant(std::int64_t(0));
    const std::lock_guard lock(tableLock);
    rtl::Variant reference = Record(object, scriptClass, isObject, nullptr);
    Entry& entry = entries.at(object);
    // A part that is a component is watched itself; one recorded directly before stays independent.
    if (!holder || entry.made || entry.holder == holder)
        return reference;
    auto* component = isObject ? dynamic_cast<classes::TComponent*>(static_cast<classes::TObject*>(object)) : nullptr;
    if (!component) {
        entry.holder = holder;
        readThrough.emplace(holder, object);
    }
    return reference;
}

}  // namespace

rtl::Variant RecordObject(classes::TObject* object, classes::TComponent* through)
{
    if (!object)
        return rtl::Variant(std::int64_t(0));
    const std::lock_guard lock(tableLock);
    return Record(object, object->ClassType(), true, through);
}

rtl::Variant RecordObject(void* object, const classes::TClassInfo& scriptClass, classes::TComponent* through)
{
    const std::lock_guard lock(tableLock);
    return Record(object, scriptClass, false, through);
}

// A new object's address may be that of an object freed without the table hearing of it: the entry of
// that one, and what was held by it, must not give the new object its class.
rtl::Variant RecordMadeObject(classes::TObject* object)
{
    if (!object)
        return rtl::Variant(std::int64_t(0));
    return RecordMade(object, object->ClassType(), true);
}

rtl::Variant RecordMadeObject(void* object, const classes::TClassInfo& scriptClass)
{
    return RecordMade(object, scriptClass, false);
}

bool MadeByScript(const void* object)
{
    const std::lock_guard lock(tableLock);
    auto it = entries.find(object);
    return it != entries.end() && it->second.made;
}

void DisownObject(const void* object)
{
    const std::lock_guard lock(tableLock);
    if (auto it = entries.find(object); it != entries.end())
        it->second.made = false;
}

void HoldMadeObject(const void* object, const void* holder)
{
    const std::lock_guard lock(tableLock);
    auto it = entries.find(object);
    if (it == entries.end() || !holder)
        return;
    it->second.holder = holder;
    readThrough.emplace(holder, object);
}

std::vector<const void*> MadePartsOf(const void* holder)
{
    std::vector<const void*> parts;
    {
        const std::lock_guard lock(tableLock);
        auto [first, last] = readThrough.equal_range(holder);
        for (auto it = first; it != last; ++it) {
            auto entry = entries.find(it->second);
            if (entry != entries.end() && entry->second.made && entry->second.holder == holder)
                parts.push_back(it->second);
        }
    }
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}

rtl::Variant RecordPart(classes::TObject* object, const void* holder)
{
    return object ? RecordHeld(object, object->ClassType(), true, holder) : rtl::Variant(std::int64_t(0));
}

rtl::Variant RecordPart(void* object, const classes::TClassInfo& scriptClass, const void* holder)
{
    return RecordHeld(object, scriptClass, false, holder);
}

bool ReferenceAddress(const rtl::Variant& value, const void*& address)
{
    address = nullptr;
    if (value.IsNull() || value.IsEmpty())
        return true;
    if (!rtl::IsIntegerKind(rtl::VarType(value)))
        return false;
    address = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(value.ToInt64()));
    return true;
}

TscInstance InstanceOf(const rtl::Variant& value)
{
    const void* address;
    if (!ReferenceAddress(value, address))
        throw EscObjectError("Invalid object reference");
    if (!address)
        return {};
    TscInstance instance;
    {
        const std::lock_guard lock(tableLock);
        auto it = entries.find(address);
        if (it == entries.end())
            throw EscObjectError("Invalid object reference");
        instance.address = const_cast<void*>(address);
        instance.scriptClass = it->second.scriptClass;
        if (it->second.isObject)
            instance.object = static_cast<classes::TObject*>(instance.address);
        instance.component = it->second.through;
    }
    if (auto* component = dynamic_cast<classes::TComponent*>(instance.object))
        instance.component = component;
    return instance;
}

bool IsRecorded(const void* object)
{
    const std::lock_guard lock(tableLock);
    return entries.contains(object);
}

void ForgetObject(const void* object)
{
    const std::lock_guard lock(tableLock);
    Drop(object);
}

void detail::ClearObjectTable()
{
    decltype(watchers) going;
    {
        const std::lock_guard lock(tableLock);
        entries.clear();
        readThrough.clear();
        going.swap(watchers);
    }
    // A watcher going tells its component, whose own notifications may come back to the table.
    for (const auto& [component, watcher] : going)
        delete watcher;
}

}  // namespace script
