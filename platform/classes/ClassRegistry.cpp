/*
 * Builds class records and keeps a table that finds them by name without regard to case. A new
 * record starts from its parent's properties, methods and interfaces, and its describe callback
 * then adds or replaces entries, so a parent must be complete before a child is built.
 * RegisterClass puts only the record's address in the table, so a registered record must outlive
 * its entry. GetClass looks there, and FindClass turns its null into an exception.
 */
#include "platform/classes/ClassRegistry.h"

#include "platform/classes/Errors.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <map>

namespace classes {

namespace {

struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const { return rtl::CompareText(a, b) < 0; }
};

std::map<std::string, const TClassInfo*, NameLess>& ClassTable()
{
    static std::map<std::string, const TClassInfo*, NameLess> registry;
    return registry;
}

}  // namespace

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent,
                       const std::function<void(TClassInfo&)>& describe)
    : name_(std::move(name)), parent_(parent)
{
    typeInfo_.kind = TTypeKind::Class;
    typeInfo_.name = name_;
    typeInfo_.classType = this;
    if (parent_) {
        // Copies pointers to entries the ancestors hold, so ancestors must outlive this record;
        // methods and interfaces are copied by value. Later additions to the parent do not arrive
        // here.
        properties_ = parent_->properties_;
        methods_ = parent_->methods_;
        interfaces_ = parent_->interfaces_;
    }
    if (describe)
        describe(*this);
}

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const
{
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (c == &ancestor)
            return true;
    return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const
{
    for (const TPropInfo* p : properties_)
        if (rtl::SameText(p->name, name))
            return p;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const
{
    // Own methods were added last, so a redeclared name finds the most derived one.
    for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
        if (rtl::SameText(it->name, name))
            return &*it;
    return nullptr;
}

std::string TClassInfo::MethodName(TObject* instance, TMethodRef handler) const
{
    if (!handler || !instance)
        return {};
    // Both code and data must match, so a handler bound to another object yields an empty name
    // even when its code is the same.
    for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
        if (it->code == handler.code && it->dataOf(instance) == handler.data)
            return it->name;
    return {};
}

TMethodRef TClassInfo::MethodAddress(TObject* instance, std::string_view name) const
{
    const TMethodInfo* method = FindMethod(name);
    if (!method || !instance)
        return {};
    return TMethodRef{method->dataOf(instance), method->code};
}

TPropInfo& TClassInfo::AddProperty(TPropInfo property)
{
    auto same = [&](const TPropInfo* p) { return rtl::SameText(p->name, property.name); };
    auto it = std::find_if(properties_.begin(), properties_.end(), same);
    // The search above reads property.name, so it has to finish before this move. The deque keeps
    // earlier elements in place as it grows, which keeps the pointers in properties_ and the
    // returned reference valid.
    TPropInfo& added = ownProperties_.emplace_back(std::move(property));
    // A class that publishes an inherited property again (with another default, say) keeps its place.
    if (it != properties_.end())
        *it = &added;
    else
        properties_.push_back(&added);
    return added;
}

void TClassInfo::AddMethod(TMethodInfo method)
{
    methods_.push_back(std::move(method));
}

void RegisterClass(const TClassInfo& cls)
{
    // An existing entry is left alone by emplace, and the address comparison tells a repeated
    // registration from a clash, including names that differ only in case.
    auto [it, inserted] = ClassTable().emplace(cls.Name(), &cls);
    if (!inserted && it->second != &cls)
        throw EFilerError("A class named " + cls.Name() + " already exists");
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes)
{
    for (const TClassInfo* cls : classes)
        RegisterClass(*cls);
}

void UnRegisterClass(const TClassInfo& cls)
{
    // The address check keeps the entry when another record holds the same name.
    auto it = ClassTable().find(cls.Name());
    if (it != ClassTable().end() && it->second == &cls)
        ClassTable().erase(it);
}

const TClassInfo& FindClass(std::string_view name)
{
    const TClassInfo* cls = GetClass(name);
    if (!cls)
        throw EClassNotFound("Class " + std::string(name) + " not found");
    return *cls;
}

const TClassInfo* GetClass(std::string_view name)
{
    auto it = ClassTable().find(std::string(name));
    return it == ClassTable().end() ? nullptr : it->second;
}

void UnRegisterAllClasses()
{
    ClassTable().clear();
}

}  // namespace classes
