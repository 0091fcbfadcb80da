/*
 * Registers a module's vocabulary with a script and routes the use of its members to their
 * routines. AddClasses gives every member except events the module's handlers. When a script uses
 * such a member, the TableModule method behind the handler wraps the instance, caller and written
 * value in a MemberCall and passes it to the table of that kind. The table finds the routine by
 * class and name, checks the instance and runs the routine, which takes its arguments back out of
 * the MemberCall.
 */
#include "report/script/Bindings.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/StringUtils.h"

namespace script::bindings {

void AddConsts(TscScript& script, const char* typeName, std::span<const ConstEntry> constants)
{
    for (const ConstEntry& constant : constants) {
        // Values that fit become 32-bit variants and the rest stay 64-bit: 2147483647 is
        // registered as 32-bit, 2147483648 as 64-bit.
        const bool fits = constant.value >= INT32_MIN && constant.value <= INT32_MAX;
        script.AddConst(constant.name, typeName,
                        fits ? rtl::Variant(std::int32_t(constant.value)) : rtl::Variant(constant.value));
    }
}

void AddEnums(TscScript& script, std::span<const EnumEntry> enumerations)
{
    for (const EnumEntry& enumeration : enumerations)
        script.AddEnum(enumeration.typeName, enumeration.names);
}

void AddSets(TscScript& script, std::span<const EnumEntry> sets)
{
    for (const EnumEntry& set : sets)
        script.AddEnumSet(set.typeName, set.names);
}

namespace {

void AddMember(TscClassVariable& cls, const MemberEntry& member, const ModuleHandlers& handlers)
{
    switch (member.kind) {
    case MemberKind::Constructor: cls.AddConstructor(member.text, handlers.call); return;
    case MemberKind::Method: cls.AddMethod(member.text, handlers.call); return;
    case MemberKind::Property:
        cls.AddProperty(member.text, member.typeName, handlers.read, member.writable ? handlers.write : nullptr);
        return;
    case MemberKind::IndexProperty:
        // Indexed properties are read and written through the call handler, so their routines
        // belong in the calls table. The last argument means read-only, hence the negation.
        cls.AddIndexProperty(member.text, member.indexTypes, member.typeName, handlers.call, !member.writable);
        return;
    case MemberKind::DefaultProperty:
        cls.AddDefaultProperty(member.text, member.indexTypes, member.typeName, handlers.call, !member.writable);
        return;
    case MemberKind::Event: cls.AddEvent(member.text, member.relay()); return;
    }
}

}  // namespace

void AddClasses(TscScript& script, std::span<const ClassEntry> classes, const ModuleHandlers& handlers)
{
    for (const ClassEntry& entry : classes) {
        TscClassVariable* cls = script.AddClass(entry.objectClass(), entry.ancestor);
        if (!cls)
            continue;
        for (const MemberEntry& member : entry.members)
            AddMember(*cls, member, handlers);
    }
}

rtl::Variant MemberCall::Arg(int index) const
{
    // Plain property reads and writes have no caller, so every argument is null there.
    return caller_ ? caller_->GetParam(index) : rtl::Variant::Null();
}

bool MemberCall::Bool(int index) const
{
    const rtl::Variant value = Arg(index);
    return !value.IsNull() && value.ToBoolean();
}

std::int64_t MemberCall::Set(int index) const
{
    const rtl::Variant value = Arg(index);
    // A plain value is taken as the bits themselves. An array has its elements joined, so one
    // holding 1 and 4 gives 5, and an empty one gives 0.
    if (!rtl::VarIsArray(value))
        return value.IsNull() ? 0 : value.ToInt64();
    std::int64_t bits = 0;
    for (int i = rtl::VarArrayLowBound(value, 1); i <= rtl::VarArrayHighBound(value, 1); ++i)
        bits |= value.GetElement({i}).ToInt64();
    return bits;
}

void MemberCall::SetVar(int index, const rtl::Variant& value) const
{
    if (caller_)
        caller_->SetParam(index, value);
}

// A plain property write brings its value along; an indexed one arrives as a call, so its value is
// the caller's pending one. The static null lets a reference be returned when there is neither.
const rtl::Variant& MemberCall::Written() const
{
    static const rtl::Variant none = rtl::Variant::Null();
    if (written_)
        return *written_;
    return caller_ ? caller_->PendingValue() : none;
}

void CannotCreate(const classes::TClassInfo& cls)
{
    throw EscObjectError(rtl::Format("Cannot create an instance of %s", {cls.Name()}));
}

rtl::Variant MakeObject(const classes::TClassInfo& cls)
{
    // A host class entry decides alone: without a create function it raises, even if the class
    // record could make the object itself.
    if (const TscHostClass* host = HostClassOf(cls)) {
        if (!host->create)
            CannotCreate(cls);
        return RecordMadeObject(host->create(), cls);
    }
    if (cls.createObject)
        return RecordMadeObject(cls.createObject());
    // Components are made without an owner.
    if (cls.createComponent)
        return RecordMadeObject(cls.createComponent(nullptr));
    CannotCreate(cls);
}

void MemberCall::InvalidObject()
{
    throw EscObjectError("Invalid object reference");
}

namespace {

std::string Key(const std::string& className, const std::string& name)
{
    // Only the class name is upper-cased here; the member name must arrive in upper case already.
    // TList with ITEMS.GET gives TLIST.ITEMS.GET, and a global function's key starts with the dot.
    return rtl::UpperCase(className) + "." + name;
}

}  // namespace

MemberTable::MemberTable(std::initializer_list<BoundMember> members)
{
    // If two entries give the same key, the first one stays.
    for (const BoundMember& member : members)
        routines_.emplace(Key(member.className, member.name), member.routine);
}

bool MemberTable::Holds(const classes::TClassInfo* classType, const std::string& name) const
{
    return routines_.contains(Key(classType ? classType->Name() : std::string(), name));
}

rtl::Variant MemberTable::Dispatch(const classes::TClassInfo* classType, const std::string& name,
                                   const MemberCall& call) const
{
    auto it = routines_.find(Key(classType ? classType->Name() : std::string(), name));
    if (it == routines_.end())
        return Nothing();
    // The check needs both classes: a global function has no declaring class, and an instance
    // without a script class goes on to the routine, where Self still raises if the cast fails.
    const TscInstance& instance = call.Instance();
    // A variable typed as one class may hold an object of another: its members never see it.
    if (classType && instance.scriptClass && !instance.scriptClass->InheritsFrom(*classType))
        MemberCall::InvalidObject();
    return it->second(call);
}

rtl::Variant TableModule::CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                                     const std::string& name, TscMethodHelper& caller)
{
    // The MemberCall refers to the instance and caller without copying them, so a routine must not
    // keep it after returning.
    return calls_.Dispatch(classType, name, MemberCall(*this, instance, &caller, nullptr));
}

rtl::Variant TableModule::GetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                                      const std::string& name)
{
    return reads_->Dispatch(classType, name, MemberCall(*this, instance, nullptr, nullptr));
}

void TableModule::SetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                              const std::string& name, const rtl::Variant& value)
{
    writes_->Dispatch(classType, name, MemberCall(*this, instance, nullptr, &value));
}

// A kind without a table gets a null handler, which is what lets GetProperty and SetProperty use
// their table pointers unchecked.
ModuleHandlers TableModule::Handlers()
{
    ModuleHandlers handlers{rtl::MethodOf<&TableModule::CallMethod>(this), nullptr, nullptr};
    if (reads_)
        handlers.read = rtl::MethodOf<&TableModule::GetProperty>(this);
    if (writes_)
        handlers.write = rtl::MethodOf<&TableModule::SetProperty>(this);
    return handlers;
}

}  // namespace script::bindings
