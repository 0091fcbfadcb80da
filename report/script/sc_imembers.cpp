/*
 * Gives scripts their access to classes: published properties, properties and methods served by
 * handlers, indexed properties, events and components. A class variable owns the members of one
 * class and looks names up in itself, then along its ancestors. To run a member, the path that
 * reached it sets the parent value and fills the parameters; Instance turns the parent value into
 * an object, and the member then reads or writes through reflection or calls its handler with the
 * upper-case name. A count of live class variables, shared by all scripts under a lock, tells a
 * construction from a call on an existing object.
 */
#include "report/script/sc_imembers.h"

#include "platform/classes/Errors.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "report/script/sc_ievents.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_itools.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace script {

namespace {

// The classes that live class variables stand for: a pending construction names one of them. The
// scripts of reports prepared at once on threads of their own make and free class variables together.
std::mutex classesLock;
// The number of live class variables for each class. Several scripts may each have a variable for
// the same class, so the entry goes only when the last of them is destroyed. Every access needs
// classesLock.
std::unordered_map<const classes::TClassInfo*, int> classesOfVariables;

bool IsBooleanEnumeration(const classes::TTypeInfo& type)
{
    // Both spellings count as Boolean, in any letter case; another enumeration stays an ordinal
    // with its type name.
    return rtl::SameText(type.name, "Boolean") || rtl::SameText(type.name, "bool");
}

// Maps the type of a published property to the script's type. Sets are treated as enumerations,
// and kinds without a case, such as the integers, become fvtInt. The type chosen here also steers
// reading and writing later: fvtBool makes TscPropertyHelper turn ordinals into True or False.
TscTypeDesc MemberType(const classes::TTypeInfo& type)
{
    using K = classes::TTypeKind;
    switch (type.kind) {
    case K::Char:
    case K::WChar: return {fvtChar, ""};
    case K::Enumeration: return {IsBooleanEnumeration(type) ? fvtBool : fvtEnum, type.name};
    case K::Float: return {fvtFloat, ""};
    case K::String:
    case K::LString:
    case K::WString: return {fvtString, ""};
    case K::Set: return {fvtEnum, type.name};
    case K::Class: return {fvtClass, type.TypeName()};
    case K::Variant: return {fvtVariant, ""};
    default: return {fvtInt, ""};
    }
}

// A class-typed property's object, recorded as read through the component the instance belongs to.
rtl::Variant ReadObject(const TscInstance& instance, const classes::TPropInfo& prop)
{
    // An object that belongs to no component (a canvas a script made) keeps what it gives as its parts,
    // so they go when a script frees it.
    if (prop.getStrings) {
        // Lists come as rtl::TStrings, which is not a TObject, so the class to record them under
        // has to be given along with the address.
        rtl::TStrings* lines = classes::GetStringsProp(*instance.object, prop);
        if (!instance.component)
            return RecordPart(lines, classes::StringsClass(), instance.address);
        return RecordObject(lines, classes::StringsClass(), instance.component);
    }
    classes::TObject* object = classes::GetObjectProp(*instance.object, prop);
    // A property that gives back the very component it is read from is recorded plainly, not as
    // something held by itself.
    if (instance.component && object == instance.component)
        return RecordObject(object);
    if (!instance.component)
        return RecordPart(object, instance.address);
    return RecordObject(object, instance.component);
}

// Reads by the kind of the property and returns the matching Variant. Enumerations and sets come
// out as 32-bit ordinals; the Boolean form is made by the caller. A kind without a case, such as
// an event, gives Null.
rtl::Variant ReadPublished(const TscInstance& instance, const classes::TPropInfo& prop)
{
    using K = classes::TTypeKind;
    const classes::TObject& object = *instance.object;
    switch (prop.Kind()) {
    case K::Char:
    case K::WChar: return classes::GetPropValue(object, prop);
    case K::Float: return rtl::Variant(classes::GetFloatProp(object, prop));
    case K::String:
    case K::LString:
    case K::WString: return rtl::Variant(classes::GetStrProp(object, prop));
    case K::Variant: return classes::GetVariantProp(object, prop);
    case K::Integer:
    case K::Enumeration:
    case K::Set: return rtl::Variant(std::int32_t(classes::GetOrdProp(object, prop)));
    // A 64-bit property keeps all its digits.
    case K::Int64: return rtl::Variant(classes::GetOrdProp(object, prop));
    case K::Class: return ReadObject(instance, prop);
    default: return rtl::Variant::Null();
    }
}

// Object properties take the reference itself, while list properties copy lines and keep their own
// list object. For a list property, a value that is not a recorded string list changes nothing and
// raises nothing.
void WriteObject(classes::TObject& object, const classes::TPropInfo& prop, const rtl::Variant& value)
{
    const TscInstance source = InstanceOf(value);
    if (!prop.getStrings) {
        // A list or stream is no object of the class library: no object property holds one.
        if (source && !source.object)
            throw classes::EPropertyError("Invalid property value");
        // A source without an object passes null on, so assigning nil clears the property.
        classes::SetObjectProp(object, prop, source.object);
        return;
    }
    // A list property takes the lines of the list it is given.
    if (source && !source.object && source.scriptClass == &classes::StringsClass())
        classes::SetStringsProp(object, prop, *static_cast<rtl::TStrings*>(source.address));
}

// The counterpart of ReadPublished. The type of the member is needed besides the kind of the
// property, because a Boolean is an enumeration here and only memberType tells it from the others.
void WritePublished(classes::TObject& object, const classes::TPropInfo& prop, TscVarType memberType,
                    const rtl::Variant& value)
{
    using K = classes::TTypeKind;
    switch (prop.Kind()) {
    case K::Char:
    case K::WChar: {
        // Only the first char of the text is written, so "Yes" stores "Y"; an empty text stores
        // ordinal 0.
        const std::string text = value.ToString();
        if (text.empty())
            classes::SetOrdProp(object, prop, 0);
        else
            classes::SetPropValue(object, prop, rtl::Variant(text.substr(0, 1)));
        return;
    }
    case K::Float: classes::SetFloatProp(object, prop, value.ToDouble()); return;
    case K::String:
    case K::LString:
    case K::WString: classes::SetStrProp(object, prop, value.ToString()); return;
    case K::Variant: classes::SetVariantProp(object, prop, value); return;
    case K::Class: WriteObject(object, prop, value); return;
    case K::Integer:
    case K::Enumeration:
    case K::Set:
    case K::Int64:
        // A Boolean property gets exactly 1 or 0: 1 when the value compares equal to True,
        // otherwise 0. Other ordinals are written as the number the value converts to.
        if (memberType == fvtBool)
            classes::SetOrdProp(object, prop, VarCompare(value, rtl::Variant(true)) == 0 ? 1 : 0);
        else
            classes::SetOrdProp(object, prop, value.ToInt64());
        return;
    default: return;
    }
}

// The declaration of an indexed property: "function Name(p0: T0; p1: T1): Type".
std::string IndexDeclaration(const std::string& name, const std::string& params, const std::string& typeName)
{
    // The types come as a comma-separated list and get made-up names p0, p1 and so on. With name
    // "Cells", params "Integer,Integer" and type "String" the result is "function Cells(p0:
    // Integer; p1: Integer): String", which the declaration parser reads like a method.
    rtl::TStringList types;
    types.SetCommaText(params);
    std::string declaration = "function " + name + "(";
    for (int i = 0; i < types.Count(); ++i)
        declaration += (i ? "; p" : "p") + std::to_string(i) + ": " + types.Strings(i);
    return declaration + "): " + typeName;
}

// "constructor Create(AOwner: TComponent)" as "function Create(AOwner: TComponent): Constructor".
std::string ConstructorDeclaration(const std::string& syntax)
{
    // The text from the first blank on is kept, blank included, so only the leading word is
    // replaced. "constructor Create" becomes "function Create: Constructor".
    const size_t blank = syntax.find(' ');
    const std::string rest = blank == std::string::npos ? std::string() : syntax.substr(blank);
    return "function" + rest + ": Constructor";
}

}  // namespace

TscCustomHelper::TscCustomHelper(std::string name, TscVarType type, std::string typeName, TscScript* program)
    : TscCustomVariable(std::move(name), type, std::move(typeName)), program_(program)
{
}

// Finds what the member is called on. The result is empty for a library function, has a class but
// no object for a construction under way, and otherwise describes the object in the parent value.
TscInstance TscCustomHelper::Instance() const
{
    // A function of the script's own library stands on nothing.
    if (parentValue_.IsNull())
        return {};
    // This test has to come before InstanceOf: the token of a pending construction holds the
    // address of class information, not of an object.
    if (const classes::TClassInfo* pending = TscClassVariable::PendingClass(parentValue_)) {
        TscInstance instance;
        instance.scriptClass = pending;
        return instance;
    }
    return InstanceOf(parentValue_);
}

TscPropertyHelper::TscPropertyHelper(std::string name, TscVarType type, std::string typeName, TscScript* program,
                                     const classes::TClassInfo* classRef, bool published,
                                     TscGetValueHandler readHandler, TscSetValueHandler writeHandler)
    : TscCustomHelper(std::move(name), type, std::move(typeName), program), classRef_(classRef),
      published_(published), readHandler_(readHandler), writeHandler_(writeHandler)
{
    // A published property counts as writable here, as its write goes through reflection; one
    // served by handlers is read-only when it has no write handler.
    SetReadOnly(!published && !writeHandler);
}

// Published members go through reflection, the others through the read handler. Where neither
// applies the value stays Null, which a Boolean member then shows as False.
rtl::Variant TscPropertyHelper::EvaluateValue()
{
    rtl::Variant value = rtl::Variant::Null();
    const TscInstance instance = Instance();
    if (published_ && instance) {
        // The property is looked up by name in the class of the object met at run time, not in
        // classRef_, so an object of a derived class uses its own entry. Lists and streams have no
        // object and find nothing.
        const classes::TPropInfo* prop = instance.object ? instance.scriptClass->FindProperty(Name()) : nullptr;
        if (prop)
            value = ReadPublished(instance, *prop);
    } else if (readHandler_) {
        value = readHandler_(instance, classRef_, UpperName());
    }
    // A Boolean member shows any non-zero ordinal as True; nothing read stays False.
    if (Type() == fvtBool)
        value = rtl::Variant(!value.IsNull() && VarCompare(value, rtl::Variant(0)) != 0);
    return value;
}

void TscPropertyHelper::AssignValue(const rtl::Variant& value)
{
    // A write to a read-only member is dropped without an error, as is a published write that
    // finds no object or no such property.
    if (ReadOnly())
        return;
    const TscInstance instance = Instance();
    if (published_) {
        if (!instance.object)
            return;
        if (const classes::TPropInfo* prop = instance.scriptClass->FindProperty(Name()))
            WritePublished(*instance.object, *prop, Type(), value);
    } else if (writeHandler_) {
        writeHandler_(instance, classRef_, UpperName(), value);
    }
}

// Takes the parsed declaration apart: name, type and parameters move into this member, and the
// emptied declaration is destroyed at the end. Both public forms of the constructor go through
// this one and then set their own handler, so a member has one kind of handler, not both.
TscMethodHelper::TscMethodHelper(std::unique_ptr<TscCustomVariable> declaration, const std::string& syntax,
                                 TscScript* program, const classes::TClassInfo* classRef)
    : TscCustomHelper(declaration->Name(), declaration->Type(), declaration->TypeName(), program), classRef_(classRef),
      syntax_(syntax)
{
    SetSourceArgs(declaration->SourceArgs());
    SetReadOnly(true);
    // Taking the first item each time keeps the parameters in declared order while the list
    // shrinks.
    while (declaration->Count() > 0) {
        std::unique_ptr<TscItemList> param = declaration->Remove(declaration->Items(0));
        AddParam(std::unique_ptr<TscParamItem>(static_cast<TscParamItem*>(param.release())));
    }
    // The array is made once and used again by later calls. With two parameters its bounds are 0
    // and 1; without parameters arguments_ stays an empty Variant, which CallHandler checks for
    // before clearing.
    if (Count() > 0)
        arguments_ = rtl::VarArrayCreate({0, Count() - 1}, rtl::varVariant);
    // Also sets readName_, which the handler calls pass on, so it is needed for plain methods too.
    SetIndexMethod(false);
}

TscMethodHelper::TscMethodHelper(const std::string& syntax, TscScript* program, const classes::TClassInfo* classRef,
                                 TscMethodHandler handler)
    : TscMethodHelper(ParseMethodDeclaration(syntax, program), syntax, program, classRef)
{
    argumentHandler_ = handler;
}

TscMethodHelper::TscMethodHelper(const std::string& syntax, TscScript* program, const classes::TClassInfo* classRef,
                                 TscCallerHandler handler)
    : TscMethodHelper(ParseMethodDeclaration(syntax, program), syntax, program, classRef)
{
    callerHandler_ = handler;
}

// Counts a handler call under way for as long as it runs.
class TscMethodHelper::CallUnderWay {
public:
    // Works on the member's own counter, so the member has to outlive the call. A count rather
    // than a flag is needed because calls nest.
    explicit CallUnderWay(int& count) : count_(++count) {}
    // Runs when a handler raises as well, so a failed call does not leave the member marked as
    // running.
    ~CallUnderWay() { --count_; }
    // A copy would count down a second time for one count up.
    CallUnderWay(const CallUnderWay&) = delete;
    CallUnderWay& operator=(const CallUnderWay&) = delete;

private:
    int& count_;
};

void TscMethodHelper::SetIndexMethod(bool indexMethod)
{
    indexMethod_ = indexMethod;
    // One handler can serve both directions of an indexed property by the suffix. Where UpperName
    // is CELLS, reads pass CELLS.GET and writes pass CELLS.SET; a plain method passes CELLS. The
    // read name is kept so that it is not put together again at each call.
    readName_ = indexMethod ? UpperName() + ".GET" : UpperName();
}

// Calls the handler with the values the parameters hold now. An argument handler gets them in an
// array, which also brings var arguments back; a caller handler gets the member itself and can
// fetch them through GetParam. A member with neither gives 0.
rtl::Variant TscMethodHelper::EvaluateValue()
{
    if (argumentHandler_) {
        // Taken before the handler runs and held locally, so script code run by the handler can
        // give this member another parent without changing the object of this call.
        const TscInstance instance = Instance();
        const int count = Count();
        // A call made from script code a handler of this member runs has an array of its own: the
        // handler under way still reads its arguments from the member's.
        rtl::Variant own;
        rtl::Variant& arguments = running_ && count > 0 ? own = rtl::VarArrayCreate({0, count - 1}, rtl::varVariant)
                                                        : arguments_;
        if (count > 0) {
            const std::span<rtl::Variant> elements = rtl::VarArrayElements(arguments);
            // The parameters hand their values over, a text without another share; an indexed
            // property's stay for the write that may follow the read.
            for (int i = 0; i < count; ++i)
                elements[size_t(i)] = indexMethod_ ? ParamAt(i)->Value() : std::move(ParamAt(i)->ValueSlot());
        }
        // Passing true sends the var arguments back into the parameters afterwards.
        return CallHandler(instance, arguments, true);
    }
    if (callerHandler_) {
        const CallUnderWay underWay(running_);
        return callerHandler_(Instance(), classRef_, readName_, *this);
    }
    return rtl::Variant(std::int32_t(0));
}

// A shorter way in for callers that already have the argument values: it fills the array directly
// and leaves the parameters alone. It needs an argument handler and no more values than there are
// parameters. It uses the member's own array even when running_ is set, so the caller must not
// come here while a handler of this member is still using that array.
rtl::Variant TscMethodHelper::CallWith(std::span<rtl::Variant> values)
{
    const TscInstance instance = Instance();
    if (!values.empty()) {
        const std::span<rtl::Variant> elements = rtl::VarArrayElements(arguments_);
        for (std::size_t i = 0; i < values.size(); ++i)
            elements[i] = std::move(values[i]);
    }
    // With false no var argument goes back to a parameter; what the handler put into the elements
    // is cleared with the rest of them.
    return CallHandler(instance, arguments_, false);
}

// Shared by EvaluateValue and CallWith. The guard that clears the array is declared first and so
// runs last, after the var arguments have been moved out, both on return and when the handler
// raises.
rtl::Variant TscMethodHelper::CallHandler(const TscInstance& instance, rtl::Variant& arguments, bool varParams)
{
    // The member keeps none of the arguments once the call is done.
    const rtl::ScopeExit release([&arguments] {
        if (arguments.Type() == (rtl::varArray | rtl::varVariant))
            for (rtl::Variant& element : rtl::VarArrayElements(arguments))
                element = rtl::Variant();
    });
    const CallUnderWay underWay(running_);
    // Zero switches off both loops that give var arguments back. For a method with parameters a
    // and var b called with varParams, count is 2 and only element 1 is moved back, into parameter
    // 1.
    const int count = varParams ? Count() : 0;
    rtl::Variant result;
    try {
        result = argumentHandler_(instance, classRef_, readName_, arguments);
    } catch (...) {
        // A handler that raises before it changes a var argument leaves it as the call brought it: the
        // parameter gets it back, for a caller that handed its variable's text over.
        for (int i = 0; i < count; ++i)
            if (ParamAt(i)->IsVarParam())
                ParamAt(i)->ValueSlot() = std::move(rtl::VarArrayElements(arguments)[size_t(i)]);
        throw;
    }
    // The elements are the call's alone now: they go back without a copy.
    for (int i = 0; i < count; ++i)
        if (ParamAt(i)->IsVarParam())
            ParamAt(i)->Receive(std::move(rtl::VarArrayElements(arguments)[size_t(i)]));
    return result;
}

// Lets a handler that gets the member itself read an argument by its position from 0. A position
// outside the list gives Null; SetParam ignores it in the same way.
rtl::Variant TscMethodHelper::GetParam(int index) const
{
    if (index < 0 || index >= Count())
        return rtl::Variant::Null();
    return Params(index)->EvaluateValue();
}

void TscMethodHelper::SetParam(int index, const rtl::Variant& value)
{
    if (index >= 0 && index < Count())
        Params(index)->AssignValue(value);
}

// Only an indexed property that is not read-only can be assigned to; for other members the write
// does nothing. The index values are still in the parameters after a read, as EvaluateValue copies
// them for indexed properties instead of moving them.
void TscMethodHelper::AssignValue(const rtl::Variant& value)
{
    if (!indexMethod_ || ReadOnly())
        return;
    if (argumentHandler_) {
        const TscInstance instance = Instance();
        // One element more than there are parameters: the indexes come first and the new value
        // last. With two indexes the elements 0 and 1 hold them and element 2 holds the value. The
        // array is local, so a nested call cannot overwrite it.
        rtl::Variant arguments = rtl::VarArrayCreate({0, Count()}, rtl::varVariant);
        for (int i = 0; i < Count(); ++i)
            arguments.SetElement({i}, Params(i)->EvaluateValue());
        arguments.SetElement({Count()}, value);
        const CallUnderWay underWay(running_);
        argumentHandler_(instance, classRef_, UpperName() + ".SET", arguments);
    } else if (callerHandler_) {
        const TscInstance instance = Instance();
        // A write made from script code the handler runs has a value of its own; this one's comes back.
        const auto restore = rtl::RestoreOnExit(pendingValue_);
        // A caller handler gets no array, so the value waits in the member while the handler runs.
        // The guard above puts the former value back even if the handler raises.
        pendingValue_ = value;
        const CallUnderWay underWay(running_);
        callerHandler_(instance, classRef_, UpperName() + ".SET", *this);
    }
}

// The component must not be null, since its name and class name are read at once. Recording it
// here is what lets EvaluateValue later ask whether it still exists.
TscComponentHelper::TscComponentHelper(classes::TComponent* component, TscScript* program)
    : TscCustomHelper(component->Name(), fvtClass, component->ClassName(), program), component_(component)
{
    RecordObject(component);
}

rtl::Variant TscComponentHelper::EvaluateValue()
{
    // The table forgets a component when it is destroyed; the address is not touched after that.
    return IsRecorded(component_) ? rtl::Variant::FromObject(component_) : rtl::Variant(std::int64_t(0));
}

TscOwnedComponentHelper::TscOwnedComponentHelper(std::string name, const classes::TClassInfo& boundClass,
                                                 TscScript* program)
    : TscCustomHelper(std::move(name), fvtClass, boundClass.Name(), program), boundClass_(boundClass)
{
}

// Looks the component up by name in the current owner at each read, so one member serves different
// owners. A parent that is no component gives 0, while a missing name raises the undeclared
// identifier error.
rtl::Variant TscOwnedComponentHelper::EvaluateValue()
{
    auto* owner = dynamic_cast<classes::TComponent*>(Instance().object);
    if (!owner)
        return rtl::Variant(std::int64_t(0));
    classes::TComponent* component = owner->FindComponent(Name());
    if (!component)
        throw rtl::Exception(ScriptMessages().SIdUndeclared + "'" + Name() + "'");
    // A component of the same name may have another class in another owner. Steps bound for
    // boundClass_ would not fit it, so that raises an error instead of going on.
    if (!component->ClassType().InheritsFrom(boundClass_))
        throw EscObjectError("Invalid object reference");
    return RecordObject(component);
}

TscEventHelper::TscEventHelper(std::string name, const TscRelayClass& relayClass, TscScript* program)
    : TscCustomHelper(std::move(name), fvtString, "", program), relayClass_(relayClass)
{
}

// Reading an event gives an empty text, whether or not a handler is installed.
rtl::Variant TscEventHelper::EvaluateValue()
{
    return rtl::Variant("");
}

// Connects an event to the script procedure whose name is given as text. Without an object, or
// when the property found is not an event, nothing happens; an event without a setter raises an
// error.
void TscEventHelper::AssignValue(const rtl::Variant& value)
{
    const TscInstance instance = Instance();
    const classes::TPropInfo* event = instance.object ? instance.scriptClass->FindProperty(Name()) : nullptr;
    if (!event || event->Kind() != classes::TTypeKind::Method)
        return;
    if (!event->setMethod)
        throw classes::EPropertyError(rtl::Format("Property %s is read-only", {Name()}));
    // Null and the text "0", which the number 0 also becomes, both take the handler off.
    if (value.IsNull() || value.ToString() == "0") {
        event->setMethod(*instance.object, {});
        return;
    }
    // An unknown name and a name that is not a procedure both end in a null pointer and raise the
    // same error.
    auto* procedure = dynamic_cast<TscProcVariable*>(Program()->Find(value.ToString()));
    if (!procedure)
        throw rtl::Exception(ScriptMessages().SEventError);
    // A relay serves one event type; installed in another event the host would call it with the wrong
    // arguments.
    if (event->type->methodType != relayClass_.eventType)
        throw classes::EPropertyError("Invalid property value");
    std::unique_ptr<TscCustomEvent> relay = relayClass_.create(instance.object, procedure);
    relay->Installed(*event);
    // The entry has to be fetched before the next line, which moves the relay away and leaves this
    // pointer null.
    const classes::TMethodRef entry = relay->HandlerEntry();
    // The program takes ownership of the relay before the event points to it. If adding it fails,
    // the event keeps its old handler and does not refer to a destroyed relay.
    Program()->AddItem("", std::move(relay));
    event->setMethod(*instance.object, entry);
}

TscClassVariable::TscClassVariable(const classes::TClassInfo& objectClass, std::string ancestorName, TscScript* program)
    : TscCustomVariable(objectClass.Name(), fvtClass, objectClass.Name()), ancestorName_(std::move(ancestorName)),
      objectClass_(objectClass), program_(program)
{
    {
        // The lock covers the count alone and is released before the members are built.
        const std::lock_guard lock(classesLock);
        ++classesOfVariables[&objectClass_];
    }
    AddPublishedProperties(objectClass);
    // Holds the argument of a cast written as a call on the class name; EvaluateValue relies on it
    // being parameter 0.
    AddParam(std::make_unique<TscParamItem>("", fvtVariant, "", true, false));
}

TscClassVariable::~TscClassVariable()
{
    const std::lock_guard lock(classesLock);
    if (--classesOfVariables[&objectClass_] == 0)
        classesOfVariables.erase(&objectClass_);
}

// A class name with an argument is a cast and gives the argument back unchanged, with no check of
// its class. Without one, the result is a reference to the class information, the token that
// PendingClass recognises when a constructor is called on it.
rtl::Variant TscClassVariable::EvaluateValue()
{
    TscParamItem& cast = *Params(0);
    rtl::Variant value = cast.EvaluateValue();
    // Cleared after each use, or the next plain use of the class name would return the value of
    // the last cast.
    cast.AssignValue(rtl::Variant::Null());
    if (value.IsNull())
        return rtl::Variant::FromObject(&objectClass_);
    return value;
}

// Returns the class when the token is the address of a class that has a live class variable,
// otherwise null. The address is only compared as a key and not read through, so references to
// ordinary objects can be tested too.
const classes::TClassInfo* TscClassVariable::PendingClass(const rtl::Variant& token)
{
    const void* address;
    if (!ReferenceAddress(token, address) || !address)
        return nullptr;
    auto* candidate = static_cast<const classes::TClassInfo*>(address);
    const std::lock_guard lock(classesLock);
    return classesOfVariables.contains(candidate) ? candidate : nullptr;
}

TscMethodHelper* TscClassVariable::AddConstructor(const std::string& syntax, TscMethodHandler handler)
{
    // The constructor becomes an ordinary method with result type Constructor. Its handler sees an
    // instance that has a class but no object yet.
    return AddMethod(ConstructorDeclaration(syntax), handler);
}

TscMethodHelper* TscClassVariable::AddConstructor(const std::string& syntax, TscCallerHandler handler)
{
    return AddMethod(ConstructorDeclaration(syntax), handler);
}

TscMethodHelper* TscClassVariable::AddMethod(const std::string& syntax, TscMethodHandler handler)
{
    // AddMember takes ownership and the plain pointer is returned for further setup, so it must
    // not outlive this class variable.
    return AddMember(std::make_unique<TscMethodHelper>(syntax, program_, &objectClass_, handler));
}

TscMethodHelper* TscClassVariable::AddMethod(const std::string& syntax, TscCallerHandler handler)
{
    return AddMember(std::make_unique<TscMethodHelper>(syntax, program_, &objectClass_, handler));
}

TscPropertyHelper* TscClassVariable::AddProperty(const std::string& name, const std::string& typeName,
                                                 TscGetValueHandler readHandler, TscSetValueHandler writeHandler)
{
    // Passing false for published sends all access through the two handlers; a null writeHandler
    // makes the property read-only.
    return AddMember(std::make_unique<TscPropertyHelper>(name, ScriptTypeOf(typeName, program_), typeName, program_,
                                                         &objectClass_, false, readHandler, writeHandler));
}

// One body for both kinds of handler; the type of handler picks the matching AddMethod.
template <class Handler>
TscMethodHelper* TscClassVariable::AddIndexMember(const std::string& name, const std::string& params,
                                                  const std::string& typeName, Handler handler, bool readOnly)
{
    TscMethodHelper* member = AddMethod(IndexDeclaration(name, params, typeName), handler);
    // Both settings must follow the construction, because the constructor of TscMethodHelper makes
    // the member read-only and no indexed property.
    member->SetReadOnly(readOnly);
    member->SetIndexMethod(true);
    return member;
}

TscMethodHelper* TscClassVariable::AddIndexProperty(const std::string& name, const std::string& params,
                                                    const std::string& typeName, TscMethodHandler handler, bool readOnly)
{
    return AddIndexMember(name, params, typeName, handler, readOnly);
}

TscMethodHelper* TscClassVariable::AddIndexProperty(const std::string& name, const std::string& params,
                                                    const std::string& typeName, TscCallerHandler handler, bool readOnly)
{
    return AddIndexMember(name, params, typeName, handler, readOnly);
}

TscMethodHelper* TscClassVariable::AddDefaultProperty(const std::string& name, const std::string& params,
                                                      const std::string& typeName, TscMethodHandler handler,
                                                      bool readOnly)
{
    // Remembered besides being added as a named member, so DefaultProperty can find it without a
    // name. A later call replaces the earlier choice.
    defaultProperty_ = AddIndexMember(name, params, typeName, handler, readOnly);
    return defaultProperty_;
}

TscMethodHelper* TscClassVariable::AddDefaultProperty(const std::string& name, const std::string& params,
                                                      const std::string& typeName, TscCallerHandler handler,
                                                      bool readOnly)
{
    defaultProperty_ = AddIndexMember(name, params, typeName, handler, readOnly);
    return defaultProperty_;
}

TscEventHelper* TscClassVariable::AddEvent(const std::string& name, const TscRelayClass& relayClass)
{
    return AddMember(std::make_unique<TscEventHelper>(name, relayClass, program_));
}

TscComponentHelper* TscClassVariable::AddComponent(classes::TComponent* component)
{
    return AddMember(std::make_unique<TscComponentHelper>(component, program_));
}

// Makes a member for each published property except events, which are added through AddEvent with
// their relay class. The members come in name order without regard to case, and the handlers are
// null because access goes through reflection.
void TscClassVariable::AddPublishedProperties(const classes::TClassInfo& objectClass)
{
    std::vector<const classes::TPropInfo*> properties;
    for (const classes::TPropInfo& prop : objectClass.Properties())
        if (prop.Kind() != classes::TTypeKind::Method)
            properties.push_back(&prop);
    std::stable_sort(properties.begin(), properties.end(), [](const classes::TPropInfo* a, const classes::TPropInfo* b) {
        return rtl::AnsiCompareText(a->name, b->name) < 0;
    });
    for (const classes::TPropInfo* prop : properties) {
        const TscTypeDesc type = MemberType(*prop->type);
        AddMember(std::make_unique<TscPropertyHelper>(prop->name, type.type, type.typeName, program_, &objectClass_,
                                                      true, nullptr, nullptr));
    }
}

// Searches this class alone, ignoring case, and returns the first match or null.
TscCustomVariable* TscClassVariable::FindOwnMember(const std::string& name) const
{
    for (int i = 0; i < MemberCount(); ++i)
        if (rtl::AnsiSameText(Members(i)->Name(), name))
            return Members(i);
    return nullptr;
}

// Looks in this class first and then in each ancestor found by name in the program, so a member of
// the derived class hides one of the same name further up. The search also ends at an ancestor the
// program does not know, or when there is no program.
TscCustomVariable* TscClassVariable::FindMember(const std::string& name) const
{
    // A class named as its own ancestor, directly or round a circle, ends the search.
    std::unordered_set<const TscClassVariable*> visited;
    for (const TscClassVariable* cls = this; cls && visited.insert(cls).second;
         cls = cls->program_ ? cls->program_->FindClassVariable(cls->ancestorName_) : nullptr) {
        if (TscCustomVariable* member = cls->FindOwnMember(name))
            return member;
    }
    return nullptr;
}

// The nearest default property wins. Unlike FindMember, the climb stops at a class whose
// inheritsDefault_ is false, even if an ancestor has a default property.
TscMethodHelper* TscClassVariable::DefaultProperty() const
{
    std::unordered_set<const TscClassVariable*> visited;
    for (const TscClassVariable* cls = this; cls && visited.insert(cls).second;
         cls = cls->inheritsDefault_ && cls->program_ ? cls->program_->FindClassVariable(cls->ancestorName_) : nullptr) {
        if (cls->defaultProperty_)
            return cls->defaultProperty_;
    }
    return nullptr;
}

}  // namespace script
