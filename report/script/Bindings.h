#pragma once
// What the binding modules share: the vocabulary as data (constants, enumerations, sets, classes with
// their members) registered in that order, and the tables that take a member's call, read or write to
// its routine by declaring class and upper-case name.

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_ievents.h"
#include "report/script/sc_ihostclasses.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <unordered_map>

namespace script::bindings {

// --- the vocabulary ---

struct ConstEntry {
    const char* name;
    std::int64_t value;
};

// Values 0, 1, 2 ... for an enumeration, 1, 2, 4 ... for a set.
struct EnumEntry {
    const char* typeName;
    const char* names;
};

enum class MemberKind { Constructor, Method, Property, IndexProperty, DefaultProperty, Event };

struct MemberEntry {
    MemberKind kind;
    // The declaration of a constructor or method; the name of a property or event.
    const char* text;
    // Properties: the value's type and whether a script may write it; indexed ones: the index types.
    const char* typeName = nullptr;
    bool writable = false;
    const char* indexTypes = nullptr;
    const TscRelayClass& (*relay)() = nullptr;
};

constexpr MemberEntry Constructor(const char* declaration) { return {MemberKind::Constructor, declaration}; }
constexpr MemberEntry Method(const char* declaration) { return {MemberKind::Method, declaration}; }
constexpr MemberEntry ReadProperty(const char* name, const char* type) { return {MemberKind::Property, name, type}; }
constexpr MemberEntry Property(const char* name, const char* type) { return {MemberKind::Property, name, type, true}; }
constexpr MemberEntry IndexProperty(const char* name, const char* indexTypes, const char* type, bool writable)
{
    return {MemberKind::IndexProperty, name, type, writable, indexTypes};
}
constexpr MemberEntry DefaultProperty(const char* name, const char* indexTypes, const char* type, bool writable)
{
    return {MemberKind::DefaultProperty, name, type, writable, indexTypes};
}
template <class Relay>
constexpr MemberEntry Event(const char* name)
{
    return {MemberKind::Event, name, nullptr, false, nullptr, &RelayClassOf<Relay>};
}

struct ClassEntry {
    const classes::TClassInfo& (*objectClass)();
    // Empty for a class without ancestor.
    const char* ancestor;
    std::initializer_list<MemberEntry> members;
};

struct ModuleHandlers {
    TscCallerHandler call;
    TscGetValueHandler read;
    TscSetValueHandler write;
};

void AddConsts(TscScript& script, const char* typeName, std::span<const ConstEntry> constants);
void AddEnums(TscScript& script, std::span<const EnumEntry> enumerations);
void AddSets(TscScript& script, std::span<const EnumEntry> sets);
// In order, so every ancestor is there before its descendants. A class whose name the script has
// already keeps its first registration.
void AddClasses(TscScript& script, std::span<const ClassEntry> classes, const ModuleHandlers& handlers);

// --- dispatch ---

// One call, read or write of a bound member as its routine sees it.
class MemberCall {
public:
    MemberCall(TscRTTIModule& module, const TscInstance& instance, TscMethodHelper* caller, const rtl::Variant* written)
        : module_(module), instance_(instance), caller_(caller), written_(written)
    {
    }

    // The module that bound the member.
    TscRTTIModule& Module() const { return module_; }
    const TscInstance& Instance() const { return instance_; }
    // The instance as a T; nil, or an object of another type, raises "Invalid object reference".
    template <class T>
    T& Self() const
    {
        T* self = HostCast<T>(instance_);
        if (!self)
            InvalidObject();
        return *self;
    }

    rtl::Variant Arg(int index) const;
    int Int(int index) const { return Arg(index).ToInteger(); }
    std::int64_t Int64(int index) const { return Arg(index).ToInt64(); }
    double Real(int index) const { return Arg(index).ToDouble(); }
    bool Bool(int index) const;
    std::string Text(int index) const { return rtl::VarToStr(Arg(index)); }
    // A set argument in its integer form: a set constructor gives its elements' bits together.
    std::int64_t Set(int index) const;
    TscInstance Object(int index) const { return InstanceOf(Arg(index)); }
    // Null for nil; an object of another type raises "Invalid object reference".
    template <class T>
    T* ObjectArg(int index) const
    {
        const TscInstance object = Object(index);
        if (!object)
            return nullptr;
        T* typed = HostCast<T>(object);
        if (!typed)
            InvalidObject();
        return typed;
    }
    template <class T>
    T& RequiredArg(int index) const
    {
        T* typed = ObjectArg<T>(index);
        if (!typed)
            InvalidObject();
        return *typed;
    }
    // Writes a var argument back.
    void SetVar(int index, const rtl::Variant& value) const;
    // The value a property write stores (for an indexed property, the one after the indexes).
    const rtl::Variant& Written() const;

    [[noreturn]] static void InvalidObject();

private:
    TscRTTIModule& module_;
    const TscInstance& instance_;
    TscMethodHelper* caller_;
    const rtl::Variant* written_;
};

using MemberRoutine = rtl::Variant (*)(const MemberCall& call);

struct BoundMember {
    // Empty for global functions.
    const char* className;
    // Upper case, as handlers receive it ("ITEMS.GET").
    const char* name;
    MemberRoutine routine;
};

class MemberTable {
public:
    MemberTable(std::initializer_list<BoundMember> members);
    // The routine's answer; the integer 0 for a member the table does not hold. An instance that is no
    // object of the declaring class raises "Invalid object reference".
    rtl::Variant Dispatch(const classes::TClassInfo* classType, const std::string& name, const MemberCall& call) const;
    bool Holds(const classes::TClassInfo* classType, const std::string& name) const;

private:
    std::unordered_map<std::string, MemberRoutine> routines_;
};

// A module whose members are all served by its tables: a call, read or write goes to the table of its
// kind. Handlers() gives AddClasses a handler for each kind the module has a table of.
class TableModule : public TscRTTIModule {
public:
    rtl::Variant CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                            const std::string& name, TscMethodHelper& caller);
    rtl::Variant GetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                             const std::string& name);
    void SetProperty(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                     const rtl::Variant& value);

protected:
    // reads and writes are null when the module's classes add no properties of that kind.
    TableModule(TscScript& script, const MemberTable& calls, const MemberTable* reads, const MemberTable* writes)
        : TscRTTIModule(script), calls_(calls), reads_(reads), writes_(writes)
    {
    }
    ModuleHandlers Handlers();

private:
    const MemberTable& calls_;
    const MemberTable* reads_;
    const MemberTable* writes_;
};

// --- constructors ---

[[noreturn]] void CannotCreate(const classes::TClassInfo& cls);
// A constructor takes the pending construction the class name gave: make(class) makes and records the
// object. Called on an object it answers the object; on nil, nothing.
template <class Make>
rtl::Variant Construct(const MemberCall& call, Make make)
{
    const TscInstance& instance = call.Instance();
    if (instance.address)
        return rtl::Variant::FromObject(instance.address);
    if (!instance.scriptClass)
        return rtl::Variant(std::int32_t(0));
    return make(*instance.scriptClass);
}
// The plain constructor of the class, recorded as made by the script.
rtl::Variant MakeObject(const classes::TClassInfo& cls);

// Integer results as 32-bit values, positions and sizes as 64-bit ones.
inline rtl::Variant Int(int value)
{
    return rtl::Variant(std::int32_t(value));
}
inline rtl::Variant Int64(std::int64_t value)
{
    return rtl::Variant(value);
}
inline rtl::Variant Nothing()
{
    return rtl::Variant(std::int32_t(0));
}

}  // namespace script::bindings
