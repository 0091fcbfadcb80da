/*
 * Reads and writes published properties through the accessors that ClassBuilder stored in each
 * TPropInfo. A dotted name is first resolved to an instance and a property; the Variant functions
 * then choose by the property's kind and go on to the typed functions, which pick the accessor and
 * raise EPropertyError when it is absent. The type records are function-local statics, so their
 * addresses stay valid for the property tables that point to them. Setting an object or event also
 * asks the target component to announce its end.
 */
#include "platform/classes/Reflection.h"

#include "platform/rtl/CodePage.h"

#include <limits>

namespace classes {

namespace {

// Borrows IntegerType to fill the name, storage type and range, then replaces the kind, so
// characters and integers share one layout.
TTypeInfo OrdinalType(TTypeKind kind, std::string name, TOrdType ordType, std::int64_t minValue,
                      std::int64_t maxValue)
{
    TTypeInfo type = IntegerType(std::move(name), ordType, minValue, maxValue);
    type.kind = kind;
    return type;
}

TTypeInfo FloatType(std::string name, TFloatType floatType)
{
    TTypeInfo type;
    type.kind = TTypeKind::Float;
    type.name = std::move(name);
    type.floatType = floatType;
    return type;
}

// Serves Variant as well as the string kinds, since none of them needs more than a kind and a name
// here.
TTypeInfo StringType(TTypeKind kind, std::string name)
{
    TTypeInfo type;
    type.kind = kind;
    type.name = std::move(name);
    return type;
}

[[noreturn]] void InvalidType(const TPropInfo& prop)
{
    throw EPropertyError("Invalid property type: " + prop.type->TypeName());
}

// An empty accessor has two causes. If the property is readable, the caller asked for the wrong
// kind, for example GetFloatProp on a string, and the type is reported; otherwise the property has
// no getter. The result refers to the function inside prop, so prop must outlive it.
template <class F>
const F& Getter(const F& getter, const TPropInfo& prop)
{
    if (!getter) {
        if (prop.IsReadable())
            InvalidType(prop);
        throw EPropertyError("Property " + prop.name + " is write-only");
    }
    return getter;
}

// The mirror of Getter: a writable property without this setter has another kind, and one that is
// not writable is reported as read-only.
template <class F>
const F& Setter(const F& setter, const TPropInfo& prop)
{
    if (!setter) {
        if (prop.IsWritable())
            InvalidType(prop);
        throw EPropertyError("Property " + prop.name + " is read-only");
    }
    return setter;
}

// A component that refers to another component (by a reference or an event) hears when it goes.
void WatchTarget(TObject& instance, TObject* target)
{
    // Either cast gives null for an object that is no component, or for a null target, and nothing
    // is watched then. A component that refers to itself needs no notice of its own end.
    auto* holder = dynamic_cast<TComponent*>(&instance);
    auto* watched = dynamic_cast<TComponent*>(target);
    if (holder && watched && watched != holder)
        watched->FreeNotification(holder);
}

}  // namespace

const TTypeInfo& NotifyEventType()
{
    static const TTypeInfo type = MethodType<void(TObject*)>("TNotifyEvent");
    return type;
}

const TClassInfo& StringsClass()
{
    // Registers no properties: the record gives list properties a class and type, while their
    // contents go through getStrings and setStrings.
    static const TClassInfo info("TStrings", &TPersistent::StaticClass());
    return info;
}

template <>
const TTypeInfo& TypeInfoOf<bool>()
{
    // Must be the very record BooleanType() returns, because GetPropValue recognizes Boolean by
    // its address.
    return BooleanType();
}

// Takes the range from numeric_limits, so the limits CheckedOrdinal tests follow the C++ type:
// std::uint8_t gives 0 to 255, std::int16_t gives -32768 to 32767.
#define ORDINAL_TYPE(V, kind, name, ordType)                                                          \
    template <>                                                                                       \
    const TTypeInfo& TypeInfoOf<V>()                                                                  \
    {                                                                                                 \
        static const TTypeInfo type = OrdinalType(kind, name, ordType, std::numeric_limits<V>::min(), \
                                                  std::numeric_limits<V>::max());                     \
        return type;                                                                                  \
    }
template <>
const TTypeInfo& TypeInfoOf<char>()
{
    // Written out instead of using the macro because char may be signed, which would give -128 to
    // 127. The builder's getter reads char through std::uint8_t, so its ordinals run from 0 to
    // 255.
    static const TTypeInfo type = OrdinalType(TTypeKind::Char, "Char", TOrdType::UByte, 0, 255);
    return type;
}

ORDINAL_TYPE(char16_t, TTypeKind::WChar, "WideChar", TOrdType::UWord)
ORDINAL_TYPE(std::int8_t, TTypeKind::Integer, "ShortInt", TOrdType::SByte)
ORDINAL_TYPE(std::uint8_t, TTypeKind::Integer, "Byte", TOrdType::UByte)
ORDINAL_TYPE(std::int16_t, TTypeKind::Integer, "SmallInt", TOrdType::SWord)
ORDINAL_TYPE(std::uint16_t, TTypeKind::Integer, "Word", TOrdType::UWord)
ORDINAL_TYPE(std::int32_t, TTypeKind::Integer, "Integer", TOrdType::SLong)
ORDINAL_TYPE(std::uint32_t, TTypeKind::Integer, "Cardinal", TOrdType::ULong)
ORDINAL_TYPE(std::int64_t, TTypeKind::Int64, "Int64", TOrdType::SLong)
#undef ORDINAL_TYPE

template <>
const TTypeInfo& TypeInfoOf<float>()
{
    static const TTypeInfo type = FloatType("Single", TFloatType::Single);
    return type;
}

template <>
const TTypeInfo& TypeInfoOf<double>()
{
    static const TTypeInfo type = FloatType("Double", TFloatType::Double);
    return type;
}

template <>
const TTypeInfo& TypeInfoOf<rtl::Variant>()
{
    static const TTypeInfo type = StringType(TTypeKind::Variant, "Variant");
    return type;
}

template <>
const TTypeInfo& TypeInfoOf<rtl::Currency>()
{
    // Of kind Float, but the builder gives it getCurrency and setCurrency instead of the float
    // accessors, so code that handles floats has to test for those first.
    static const TTypeInfo type = FloatType("Currency", TFloatType::Currency);
    return type;
}

template <>
const TTypeInfo& TypeInfoOf<std::string>()
{
    static const TTypeInfo type = StringType(TTypeKind::LString, "string");
    return type;
}

template <>
const TTypeInfo& TypeInfoOf<std::u16string>()
{
    static const TTypeInfo type = StringType(TTypeKind::WString, "WideString");
    return type;
}

TPropTarget FindPropPath(TObject& instance, std::string_view dottedName)
{
    // Each turn resolves one part. For "Font.Name" the first finds Font, moves current to the
    // object it holds and cuts the text to "Name"; the second finds no dot and returns that object
    // with its Name property.
    TObject* current = &instance;
    while (true) {
        std::size_t dot = dottedName.find('.');
        // Without a dot, find gives npos and substr takes the whole remaining text.
        const TPropInfo* prop = current->ClassType().FindProperty(dottedName.substr(0, dot));
        if (!prop)
            return {};
        if (dot == std::string_view::npos)
            return {current, prop};
        // The kind alone is not enough: string lists are served by getStrings and have no
        // getObject, so a path cannot lead through them.
        if (prop->Kind() != TTypeKind::Class || !prop->getObject)
            return {};
        current = prop->getObject(*current);
        // A reference that is null at the moment ends the search like a missing property.
        if (!current)
            return {};
        dottedName.remove_prefix(dot + 1);
    }
}

TPropTarget GetPropPath(TObject& instance, std::string_view dottedName)
{
    TPropTarget target = FindPropPath(instance, dottedName);
    if (!target.prop)
        throw EPropertyError("Property " + std::string(dottedName) + " does not exist");
    return target;
}

std::int64_t GetOrdProp(const TObject& instance, const TPropInfo& prop)
{
    return Getter(prop.getOrdinal, prop)(instance);
}

void SetOrdProp(TObject& instance, const TPropInfo& prop, std::int64_t value)
{
    Setter(prop.setOrdinal, prop)(instance, value);
}

std::string GetEnumProp(const TObject& instance, const TPropInfo& prop)
{
    return GetEnumName(*prop.type, GetOrdProp(instance, prop));
}

void SetEnumProp(TObject& instance, const TPropInfo& prop, std::string_view name)
{
    // A negative result means the type has no such name, so it must be caught before it is stored
    // as an ordinal.
    int value = GetEnumValue(*prop.type, name);
    if (value < 0)
        throw EPropertyError("Invalid property value");
    SetOrdProp(instance, prop, value);
}

std::string GetSetProp(const TObject& instance, const TPropInfo& prop, bool brackets)
{
    // Checked first because integers and enumerations have getOrdinal too and would otherwise be
    // formatted as a set.
    if (prop.Kind() != TTypeKind::Set)
        InvalidType(prop);
    return SetToString(*prop.type, GetOrdProp(instance, prop), brackets);
}

void SetSetProp(TObject& instance, const TPropInfo& prop, std::string_view text)
{
    if (prop.Kind() != TTypeKind::Set)
        InvalidType(prop);
    SetOrdProp(instance, prop, StringToSet(*prop.type, text));
}

double GetFloatProp(const TObject& instance, const TPropInfo& prop)
{
    // Currency has its own accessor and no getFloat; without this step Getter would report an
    // invalid type.
    if (prop.getCurrency)
        return prop.getCurrency(instance).ToDouble();
    return Getter(prop.getFloat, prop)(instance);
}

void SetFloatProp(TObject& instance, const TPropInfo& prop, double value)
{
    if (prop.setCurrency)
        return prop.setCurrency(instance, rtl::Currency::FromDouble(value));
    Setter(prop.setFloat, prop)(instance, value);
}

std::string GetStrProp(const TObject& instance, const TPropInfo& prop)
{
    // A property has either the wide or the 8-bit accessor, according to its C++ type. The wide
    // one is converted here, and Getter deals with the rest, including its errors.
    if (prop.getWideString)
        return rtl::WideToAnsi(prop.getWideString(instance));
    return Getter(prop.getString, prop)(instance);
}

void SetStrProp(TObject& instance, const TPropInfo& prop, const std::string& value)
{
    if (prop.setWideString)
        return prop.setWideString(instance, rtl::AnsiToWide(value));
    Setter(prop.setString, prop)(instance, value);
}

std::u16string GetWideStrProp(const TObject& instance, const TPropInfo& prop)
{
    // Tests the 8-bit accessor first, the reverse of GetStrProp, so that text already wide is
    // returned without a conversion.
    if (prop.getString)
        return rtl::AnsiToWide(prop.getString(instance));
    return Getter(prop.getWideString, prop)(instance);
}

void SetWideStrProp(TObject& instance, const TPropInfo& prop, const std::u16string& value)
{
    if (prop.setString)
        return prop.setString(instance, rtl::WideToAnsi(value));
    Setter(prop.setWideString, prop)(instance, value);
}

TObject* GetObjectProp(const TObject& instance, const TPropInfo& prop)
{
    return Getter(prop.getObject, prop)(instance);
}

void SetObjectProp(TObject& instance, const TPropInfo& prop, TObject* value)
{
    // The setter comes first: if it raises for a read-only property or an object of the wrong
    // class, no notification has been requested.
    Setter(prop.setObject, prop)(instance, value);
    WatchTarget(instance, value);
}

rtl::Variant GetVariantProp(const TObject& instance, const TPropInfo& prop)
{
    return Getter(prop.getVariant, prop)(instance);
}

void SetVariantProp(TObject& instance, const TPropInfo& prop, const rtl::Variant& value)
{
    Setter(prop.setVariant, prop)(instance, value);
}

rtl::TStrings* GetStringsProp(const TObject& instance, const TPropInfo& prop)
{
    return Getter(prop.getStrings, prop)(instance);
}

void SetStringsProp(TObject& instance, const TPropInfo& prop, const rtl::TStrings& value)
{
    if (prop.setStrings)
        return prop.setStrings(instance, value);
    // Without a setter the lines are copied into the list the instance already holds, so that list
    // keeps its identity. If the getter gives null, nothing is changed.
    if (rtl::TStrings* lines = GetStringsProp(instance, prop))
        lines->Assign(value);
}

TMethodRef GetMethodProp(const TObject& instance, const TPropInfo& prop)
{
    return Getter(prop.getMethod, prop)(instance);
}

void SetMethodProp(TObject& instance, const TPropInfo& prop, TObject* target, std::string_view methodName)
{
    // Fetched before the name is looked at, so that even clearing a read-only event raises an
    // error.
    const auto& set = Setter(prop.setMethod, prop);
    if (methodName.empty() || !target)
        return set(instance, TMethodRef{});
    const TMethodInfo* method = target->ClassType().FindMethod(methodName);
    if (!method)
        throw EPropertyError("Method " + std::string(methodName) + " not found");
    // The handler is stored as an untyped code pointer and cast back to the event's own thunk
    // type, so a different signature would be called with the wrong arguments. The type_info
    // objects are compared by value, not by address.
    if (*method->methodType != *prop.type->methodType)
        throw EPropertyError("Invalid property value");
    set(instance, TMethodRef{method->dataOf(target), method->code});
    WatchTarget(instance, target);
}

namespace {

// The objects whose published methods handlers of instance are named after: instance and its owners.
std::vector<TObject*> MethodTargets(TObject& instance)
{
    // The order matters: the instance comes first, then its owners from the nearest outward, and
    // the callers stop at the first match. An instance that is no component has itself as its one
    // target.
    std::vector<TObject*> targets{&instance};
    if (auto* component = dynamic_cast<TComponent*>(&instance))
        for (TComponent* owner = component->Owner(); owner; owner = owner->Owner())
            targets.push_back(owner);
    return targets;
}

std::int64_t CheckedOrdinal(const TPropInfo& prop, std::int64_t value)
{
    const TTypeInfo& type = *prop.type;
    // Sets and Int64 pass unchecked, as their kinds are not listed here.
    bool ranged = type.kind == TTypeKind::Integer || type.kind == TTypeKind::Enumeration
        || type.kind == TTypeKind::Char || type.kind == TTypeKind::WChar;
    if (ranged && (value < type.minValue || value > type.maxValue))
        throw EPropertyError("Invalid property value");
    return value;
}

std::int64_t OrdinalOfVariant(const TPropInfo& prop, const rtl::Variant& value)
{
    const TTypeInfo& type = *prop.type;
    // Marks text, which may hold a name or a character. What the cases below do not take up falls
    // through to the plain number conversion at the end.
    bool text = value.Type() == rtl::varString || value.Type() == rtl::varOleStr;
    switch (type.kind) {
    case TTypeKind::Char:
    case TTypeKind::WChar:
        if (text) {
            std::u16string wide = value.ToWideString();
            // Counts UTF-16 units, so empty text and a character made of a surrogate pair are both
            // refused.
            if (wide.size() != 1)
                throw EPropertyError("Invalid property value");
            // A Char goes through the code page and then std::uint8_t, which keeps codes above 127
            // positive and inside the type's 0 to 255.
            return type.kind == TTypeKind::Char ? std::uint8_t(rtl::WideToAnsi(wide)[0]) : std::int64_t(wide[0]);
        }
        break;
    case TTypeKind::Enumeration:
        // Mapped by hand so that true becomes the ordinal 1, whatever number the Variant's own
        // conversion would give.
        if (value.Type() == rtl::varBoolean)
            return value.ToBoolean() ? 1 : 0;
        if (text) {
            int ordinal = GetEnumValue(type, value.ToString());
            if (ordinal < 0)
                throw EPropertyError("Invalid property value");
            return ordinal;
        }
        break;
    case TTypeKind::Set:
        if (text)
            return StringToSet(type, value.ToString());
        break;
    case TTypeKind::Integer: {
        std::int64_t named = 0;
        // Named constants are tried first; text that identToInt does not know is converted as a
        // number below.
        if (text && type.identToInt && type.identToInt(value.ToString(), named))
            return named;
        break;
    }
    default:
        break;
    }
    return value.ToInt64();
}

}  // namespace

rtl::Variant GetPropValue(TObject& instance, std::string_view dottedName)
{
    TPropTarget target = GetPropPath(instance, dottedName);
    return GetPropValue(*target.instance, *target.prop);
}

void SetPropValue(TObject& instance, std::string_view dottedName, const rtl::Variant& value)
{
    // The path may end in a sub-object, so the value is set on target.instance rather than on the
    // instance passed in.
    TPropTarget target = GetPropPath(instance, dottedName);
    SetPropValue(*target.instance, *target.prop, value);
}

rtl::Variant GetPropValue(const TObject& instance, const TPropInfo& prop)
{
    const TTypeInfo& type = *prop.type;
    switch (type.kind) {
    case TTypeKind::Char:
        return rtl::Variant(std::string(1, char(GetOrdProp(instance, prop))));
    case TTypeKind::WChar:
        return rtl::Variant(std::u16string(1, char16_t(GetOrdProp(instance, prop))));
    case TTypeKind::Enumeration:
        // Compares addresses, so just the shared BooleanType() record yields a Boolean; another
        // enumeration yields its ordinal as an integer.
        if (&type == &BooleanType())
            return rtl::Variant(GetOrdProp(instance, prop) != 0);
        return rtl::Variant(std::int32_t(GetOrdProp(instance, prop)));
    case TTypeKind::Integer:
    case TTypeKind::Set:
        // Keeps the upper half of the unsigned range: 4294967295 would come out as -1 through
        // std::int32_t.
        if (type.ordType == TOrdType::ULong)
            return rtl::Variant(std::uint32_t(GetOrdProp(instance, prop)));
        return rtl::Variant(std::int32_t(GetOrdProp(instance, prop)));
    case TTypeKind::Int64:
        return rtl::Variant(GetOrdProp(instance, prop));
    case TTypeKind::Float:
        // Hands the Currency over as it is, without the detour through double that GetFloatProp
        // makes.
        if (prop.getCurrency)
            return rtl::Variant(prop.getCurrency(instance));
        if (type.floatType == TFloatType::Date)
            return rtl::Variant::FromDate(GetFloatProp(instance, prop));
        return rtl::Variant(GetFloatProp(instance, prop));
    case TTypeKind::String:
    case TTypeKind::LString:
        return rtl::Variant(GetStrProp(instance, prop));
    case TTypeKind::WString:
        return rtl::Variant(GetWideStrProp(instance, prop));
    case TTypeKind::Class:
        // Lists have no getObject, so they must be taken before GetObjectProp, which would raise.
        if (prop.getStrings)
            return rtl::Variant::FromObject(prop.getStrings(instance));
        return rtl::Variant::FromObject(GetObjectProp(instance, prop));
    case TTypeKind::Variant:
        return GetVariantProp(instance, prop);
    case TTypeKind::Method: {
        TMethodRef handler = GetMethodProp(instance, prop);
        // The const_cast serves the signature of MethodTargets; this loop just looks up names.
        // Each target is asked whether the handler is one of its published methods, and the
        // nearest one that can name it wins.
        for (TObject* target : MethodTargets(const_cast<TObject&>(instance))) {
            std::string name = target->ClassType().MethodName(target, handler);
            if (!name.empty())
                return rtl::Variant(name);
        }
        // An unbound event and a handler that no target publishes both read as empty text.
        return rtl::Variant(std::string());
    }
    case TTypeKind::Unknown:
        break;
    }
    throw EPropertyError("Invalid property type: " + type.TypeName());
}

void SetPropValue(TObject& instance, const TPropInfo& prop, const rtl::Variant& value)
{
    const TTypeInfo& type = *prop.type;
    switch (type.kind) {
    case TTypeKind::Char:
    case TTypeKind::WChar:
    case TTypeKind::Enumeration:
    case TTypeKind::Integer:
    case TTypeKind::Set:
    case TTypeKind::Int64:
        // The range is checked before the setter, whose static_cast would silently cut the value:
        // 300 for a Byte would be stored as 44. Names and characters are turned into ordinals
        // first, so they pass the same check.
        return SetOrdProp(instance, prop, CheckedOrdinal(prop, OrdinalOfVariant(prop, value)));
    case TTypeKind::Float:
        // Goes straight to the Currency setter, so the amount is not rounded through double.
        if (prop.setCurrency)
            return prop.setCurrency(instance, value.ToCurrency());
        if (type.floatType == TFloatType::Date)
            return SetFloatProp(instance, prop, value.ToDate());
        return SetFloatProp(instance, prop, value.ToDouble());
    case TTypeKind::String:
    case TTypeKind::LString:
        return SetStrProp(instance, prop, value.ToString());
    case TTypeKind::WString:
        return SetWideStrProp(instance, prop, value.ToWideString());
    case TTypeKind::Class:
        // A list property's variant holds a string list, which is no object.
        if (prop.getStrings && value.ToObject())
            return SetStringsProp(instance, prop, *static_cast<const rtl::TStrings*>(value.ToObject()));
        return SetObjectProp(instance, prop, static_cast<TObject*>(value.ToObject()));
    case TTypeKind::Variant:
        return SetVariantProp(instance, prop, value);
    case TTypeKind::Method: {
        std::string name = value.ToString();
        // Empty text unbinds the event, which matches what GetPropValue returns for an unbound
        // one.
        if (name.empty())
            return SetMethodProp(instance, prop, nullptr, {});
        // The first target that publishes the name decides. If its signature does not fit,
        // SetMethodProp raises, and owners further out are not tried.
        for (TObject* target : MethodTargets(instance))
            if (target->ClassType().FindMethod(name))
                return SetMethodProp(instance, prop, target, name);
        throw EPropertyError("Method " + name + " not found");
    }
    case TTypeKind::Unknown:
        break;
    }
    throw EPropertyError("Invalid property type: " + type.TypeName());
}

}  // namespace classes
