#include "report/script/sc_iobjects.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace script {

namespace {

struct Entry {
    const classes::TClassInfo* scriptClass;
    bool isObject;
    // The component whose property gave the object; null when recorded directly.
    classes::TComponent* through;
};

std::unordered_map<const void*, Entry> entries;
// The sub-objects read through each component.
std::unordered_multimap<const void*, const void*> readThrough;

void Drop(const void* address)
{
    entries.erase(address);
    auto [first, last] = readThrough.equal_range(address);
    for (auto it = first; it != last; ++it) {
        auto entry = entries.find(it->second);
        if (entry != entries.end() && entry->second.through == address)
            entries.erase(entry);
    }
    readThrough.erase(address);
}

// The free-notification client of the recorded components.
class ObjectWatcher : public classes::TComponent {
public:
    ObjectWatcher() : classes::TComponent(nullptr) {}

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override
    {
        classes::TComponent::Notification(component, operation);
        if (operation == classes::TOperation::Remove)
            Drop(component);
    }
};

std::unique_ptr<ObjectWatcher> watcher;

void Watch(classes::TComponent* component)
{
    if (!watcher)
        watcher = std::make_unique<ObjectWatcher>();
    component->FreeNotification(watcher.get());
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

bool IsIntegerKind(rtl::VarTypeCode type)
{
    switch (type) {
    case rtl::varSmallint:
    case rtl::varInteger:
    case rtl::varShortInt:
    case rtl::varByte:
    case rtl::varWord:
    case rtl::varLongWord:
    case rtl::varInt64:
        return true;
    default:
        return false;
    }
}

}  // namespace

rtl::Variant RecordObject(classes::TObject* object, classes::TComponent* through)
{
    if (!object)
        return rtl::Variant(std::int64_t(0));
    return Record(object, object->ClassType(), true, through);
}

rtl::Variant RecordObject(void* object, const classes::TClassInfo& scriptClass, classes::TComponent* through)
{
    return Record(object, scriptClass, false, through);
}

bool ReferenceAddress(const rtl::Variant& value, const void*& address)
{
    address = nullptr;
    if (value.IsNull() || value.IsEmpty())
        return true;
    if (!IsIntegerKind(rtl::VarType(value)))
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
    auto it = entries.find(address);
    if (it == entries.end())
        throw EscObjectError("Invalid object reference");
    TscInstance instance;
    instance.address = const_cast<void*>(address);
    instance.scriptClass = it->second.scriptClass;
    if (it->second.isObject)
        instance.object = static_cast<classes::TObject*>(instance.address);
    instance.component = it->second.through;
    if (auto* component = dynamic_cast<classes::TComponent*>(instance.object))
        instance.component = component;
    return instance;
}

bool IsRecorded(const void* object)
{
    return entries.contains(object);
}

void ForgetObject(const void* object)
{
    Drop(object);
}

void detail::ClearObjectTable()
{
    entries.clear();
    readThrough.clear();
    watcher.reset();
}

}  // namespace script
