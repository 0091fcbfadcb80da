/*
 * Turns the properties of report objects into XML attributes and sets them again from such text.
 * Writing starts at WriteRootComponent and goes down the object tree, where ObjToXML makes the
 * attribute text of one object and leaves out much of what equals a default or an ancestor.
 * Reading goes from ReadRootComponent through ReadItem and XMLToObj to SetAttribute, which finds
 * the target of a name. References to components are queued in fixups_ and set by FixupReferences
 * after the objects have been made. Names are looked up from NameScopeRoot, and an attribute that
 * cannot be set becomes a line in errors_ while reading goes on.
 */
#include "report/model/rptXMLSerializer.h"

#include "platform/classes/ClassCast.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/rptComponent.h"
#include "report/model/rptReport.h"
#include "report/model/rptStoredText.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptUnicodeUtils.h"
#include "report/model/xml/rptXML.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/model/xml/rptXMLWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <memory>

namespace report {

namespace {

using classes::TPropInfo;
using classes::TTypeKind;

// Stands in place of the class name for an object that comes from an ancestor. The text then does
// not say what to create, so the object must already exist when it is read.
constexpr std::string_view kInherited = "inherited";

// Sets an object's writing mark for as long as it lives (collection writers ask for it).
class WritingMark {
public:
    // For an object that is no TrptComponent the cast gives null and the mark does nothing.
    explicit WritingMark(classes::TObject* obj) : component_(classes::ClassCast<TrptComponent>(obj))
    {
        if (component_) {
            // The former state is kept and put back, so an inner mark on the same object does not
            // end an outer one.
            saved_ = component_->Writing();
            component_->SetWriting(true);
        }
    }
    ~WritingMark()
    {
        if (component_)
            component_->SetWriting(saved_);
    }
    // A copy would put the saved state back a second time, and too early.
    WritingMark(const WritingMark&) = delete;
    WritingMark& operator=(const WritingMark&) = delete;

private:
    TrptComponent* component_;
    bool saved_ = false;
};

// The ancestor's entry of prop, when the ancestor has a readable one of the same kind.
const TPropInfo* AncestorProp(const classes::TPersistent* ancestor, const classes::TPersistent& obj,
                              const TPropInfo& prop)
{
    if (!ancestor)
        return nullptr;
    // Objects of the same class share their property entries, which spares the search by name.
    if (&ancestor->ClassType() == &obj.ClassType())
        return &prop;
    // An ancestor of another class is read through its own class's entry. The kinds must agree,
    // because the caller fetches both values with the same getter.
    const TPropInfo* found = ancestor->ClassType().FindProperty(prop.name);
    return found && found->Kind() == prop.Kind() && found->IsReadable() ? found : nullptr;
}

bool IsOrdinal(TTypeKind kind)
{
    return kind == TTypeKind::Integer || kind == TTypeKind::Char || kind == TTypeKind::WChar
        || kind == TTypeKind::Enumeration || kind == TTypeKind::Set || kind == TTypeKind::Int64;
}

bool IsString(TTypeKind kind)
{
    return kind == TTypeKind::String || kind == TTypeKind::LString || kind == TTypeKind::WString;
}

bool IsComponentClass(const TPropInfo& prop)
{
    // Goes by the declared type, so a reference that is null at the moment is still recognised as
    // one.
    const classes::TClassInfo* cls = prop.type->ClassType();
    return cls && cls->InheritsFrom(classes::TComponent::StaticClass());
}

std::string OrdinalText(const TPropInfo& prop, std::int64_t value)
{
    // Enumerations are stored by name; characters, sets and integers as decimal numbers, a set
    // being the number its bits make. SetValue reads the same forms.
    if (prop.Kind() == TTypeKind::Enumeration)
        return classes::GetEnumName(*prop.type, value);
    return rtl::IntToStr(value);
}

// The lines joined by CR LF, without a final one.
std::string JoinedLines(const rtl::TStrings& lines)
{
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines.Strings(i);
    }
    return text;
}

void AddAttribute(std::string& text, std::string_view prefix, std::string_view name, std::string_view value)
{
    // The value must come escaped. The blank in front of each attribute is relied upon:
    // WriteElement cuts off the first one, and GetObjectXML uses it to part the class name from
    // the attributes.
    text += ' ';
    text += prefix;
    text += name;
    text += "=\"";
    text += value;
    text += '"';
}

// The bits a set type can hold.
std::uint64_t SetMask(const classes::TTypeInfo& type)
{
    const classes::TTypeInfo* element = type.elementType;
    // Without an element type all 64 bits are allowed. An enumeration of three names gives last =
    // 2 and the mask 7; a range from 2 to 5 gives bits 2 to 5, which is 60.
    std::int64_t first = 0, last = 63;
    if (element && element->kind == TTypeKind::Enumeration) {
        last = std::int64_t(element->names.size()) - 1;
    } else if (element) {
        first = std::max<std::int64_t>(element->minValue, 0);
        last = std::min<std::int64_t>(element->maxValue, 63);
    }
    std::uint64_t mask = 0;
    for (std::int64_t bit = first; bit <= last; ++bit)
        mask |= std::uint64_t(1) << bit;
    return mask;
}

std::int64_t IntegerValue(std::string_view text)
{
    std::int64_t value;
    if (!rtl::TryStrToInt64(text, value))
        throw rtl::EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}


// The value of the "Name" attribute, found as XMLToObj reads attributes.
std::string NameAttribute(std::string_view text)
{
    // Goes from attribute to attribute instead of searching for the word, so neither Font.Name nor
    // text inside a value is taken for the name: Font.Name="Arial" Name="Memo1" gives Memo1.
    std::size_t i = 0;
    while (true) {
        const std::size_t equals = text.find('=', i);
        // A missing piece gives npos and is handed on to the next search, so the one test of close
        // covers a missing equals sign and either missing quotation mark.
        const std::size_t open = equals == std::string_view::npos ? equals : text.find('"', equals + 1);
        const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
        if (close == std::string_view::npos)
            return {};
        std::string_view name = text.substr(i, equals - i);
        name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
        name = name.substr(0, name.find_last_not_of(' ') + 1);
        if (name.empty())
            return {};
        if (rtl::SameText(name, "Name"))
            return PropertyTextFromXML(text.substr(open + 1, close - open - 1));
        i = close + 1;
    }
}

// The loaded notification, which a component gets from whoever read it.
void NotifyLoaded(classes::TComponent& component)
{
    struct Access : classes::TComponent {
        static void Notify(classes::TComponent& target)
        {
            // Forming the member pointer inside a derived struct gives that struct's access to
            // Loaded. A call through such a pointer still reaches an override when the function is
            // virtual.
            void (classes::TComponent::*loaded)() = &Access::Loaded;
            (target.*loaded)();
        }
    };
    Access::Notify(component);
}

// A readable name for an error line about an attribute of obj: with the name of the object (a
// component's, or that of an item with a Name) when it has one.
std::string AttributePath(const classes::TPersistent* obj, std::string_view name)
{
    std::string objectName;
    if (const auto* component = classes::ClassCast<classes::TComponent>(obj))
        objectName = component->Name();
    else if (const TPropInfo* prop = obj ? obj->ClassType().FindProperty("Name") : nullptr;
             prop && prop->getString)
        objectName = prop->getString(*obj);
    // The name arrives with its dots, so a bad font size in Memo1 is reported as Memo1.Font.Size.
    return objectName.empty() ? std::string(name) : objectName + "." + std::string(name);
}

}  // namespace

TrptXMLSerializer::TrptXMLSerializer(rtl::TStream* stream) : stream_(stream)
{
    // A string list drops duplicates just while it is sorted, so both settings are needed. The
    // same complaint met many times then takes one line, and the lines do not stand in the order
    // of reading.
    errors_.SetSorted(true);
    errors_.SetDuplicates(rtl::TDuplicates::Ignore);
}

TrptXMLSerializer::~TrptXMLSerializer() = default;

// --- writing ---

std::string TrptXMLSerializer::ReferenceText(classes::TComponent* component) const
{
    // Owner, when set, takes precedence over the root of the write as the object from which paths
    // are named.
    classes::TComponent* owner = Owner ? Owner : NameScopeRoot;
    return rptComponentPath(owner, component);
}

// The ancestor's references are named as its own report names them.
std::string TrptXMLSerializer::AncestorReferenceText(classes::TPersistent* ancestor, classes::TComponent* component) const
{
    auto* ancestorObject = classes::ClassCast<TrptComponent>(ancestor);
    TrptReport* scope = ancestorObject ? ancestorObject->OwningReport() : nullptr;
    // An ancestor that is no report component, such as a sub-object reached through a property, or
    // one outside a report has no scope of its own, so its reference is named like the object's.
    return scope ? rptComponentPath(scope, component) : ReferenceText(component);
}

std::string TrptXMLSerializer::ObjToXML(classes::TPersistent* obj, const std::string& prefix,
                                        classes::TPersistent* ancestor)
{
    std::string text;
    // Lasts until the text is complete, so the getters and the definitions written below also run
    // with the mark set.
    WritingMark mark(obj);
    // The callback is asked for report components alone. Sub-objects get the matching part of the
    // ancestor from the recursive call instead.
    if (auto* component = classes::ClassCast<TrptComponent>(obj); component && !ancestor && OnGetAncestor)
        ancestor = OnGetAncestor(component->Name());
    for (const TPropInfo& prop : obj->ClassType().Properties()) {
        if (!prop.IsReadable() || !prop.IsStored(*obj))
            continue;
        const TTypeKind kind = prop.Kind();
        const TPropInfo* ancestorProp = AncestorProp(ancestor, *obj, prop);
        // A read-only property of class kind is still looked at, because the contents of the
        // object it holds can be set even if the object cannot be exchanged.
        if (kind != TTypeKind::Class && !prop.IsWritable())
            continue;
        if (IsOrdinal(kind)) {
            const std::int64_t value = classes::GetOrdProp(*obj, prop);
            // With an ancestor its value is the yardstick and the declared default plays no part:
            // a value equal to the default is still written if the ancestor has another one.
            const bool differs = ancestorProp ? value != classes::GetOrdProp(*ancestor, *ancestorProp)
                                              : prop.defaultValue != value;
            if (SerializeDefaultValues || differs)
                AddAttribute(text, prefix, prop.name, OrdinalText(prop, value));
        } else if (kind == TTypeKind::Float) {
            const double value = classes::GetFloatProp(*obj, prop);
            // Without an ancestor value a float is written even when it is zero. With one, 10 and
            // 10.0000005 count as equal, since they differ by less than 1e-6.
            if (SerializeDefaultValues || !ancestorProp
                || std::fabs(value - classes::GetFloatProp(*ancestor, *ancestorProp)) >= 1e-6)
                AddAttribute(text, prefix, prop.name, rtl::FloatToStr(value));
        } else if (IsString(kind)) {
            const std::string value = classes::GetStrProp(*obj, prop);
            // An empty string is left out unless the ancestor has some text; then it is written as
            // an empty attribute, which clears the inherited text on reading.
            const bool differs = ancestorProp ? value != classes::GetStrProp(*ancestor, *ancestorProp) : !value.empty();
            if (SerializeDefaultValues || differs)
                AddAttribute(text, prefix, prop.name, StrToXML(value));
        } else if (kind == TTypeKind::Variant) {
            const rtl::Variant value = classes::GetVariantProp(*obj, prop);
            if (value.IsArray())
                continue;  // an array has no text
            // Variants are compared by their text, so the number 1 and the string "1" count as the
            // same value.
            const std::string valueText = rtl::VarToStr(value);
            if (SerializeDefaultValues || !ancestorProp
                || valueText != rtl::VarToStr(classes::GetVariantProp(*ancestor, *ancestorProp)))
                AddAttribute(text, prefix, prop.name, StrToXML(valueText));
        } else if (kind == TTypeKind::Class) {
            if (prop.getStrings) {
                const rtl::TStrings* lines = prop.getStrings(*obj);
                const rtl::TStrings* ancestorLines =
                    ancestorProp && ancestorProp->getStrings ? ancestorProp->getStrings(*ancestor) : nullptr;
                if (!lines)
                    continue;
                const std::string value = JoinedLines(*lines);
                // Without the ancestor's lines the attribute is written even for an empty list.
                if (!SerializeDefaultValues && ancestorLines && value == JoinedLines(*ancestorLines))
                    continue;
                AddAttribute(text, prefix, prop.name + ".Text", StrToXML(value));
                continue;
            }
            classes::TObject* value = classes::GetObjectProp(*obj, prop);
            classes::TObject* ancestorValue =
                ancestorProp && ancestorProp->getObject ? ancestorProp->getObject(*ancestor) : nullptr;
            auto* component = classes::ClassCast<classes::TComponent>(value);
            auto* ancestorComponent = classes::ClassCast<classes::TComponent>(ancestorValue);
            // Component properties hold references and are written as names, not walked into. The
            // declared type is asked as well because both values may be null.
            if (component || ancestorComponent || IsComponentClass(prop)) {
                if (!prop.setObject)
                    continue;
                // References are compared by name, since the ancestor's points to an object of its
                // own report and the pointers would differ even when both mean the same.
                const std::string name = ReferenceText(component);
                if (component && name.empty())
                    continue;  // no stored name reaches it
                // Without an ancestor a null reference is the starting state and needs no
                // attribute.
                if (!ancestor) {
                    if (component)
                        AddAttribute(text, prefix, prop.name, StrToXML(name));
                    continue;
                }
                // A reference that the ancestor has and this object lacks is written as nil, which
                // SetValue turns into a null property; leaving it out would keep the inherited
                // one.
                if (!rtl::SameText(name, AncestorReferenceText(ancestor, ancestorComponent)))
                    AddAttribute(text, prefix, prop.name, component ? StrToXML(name) : std::string("nil"));
                continue;
            }
            if (classes::ClassCast<TrptWideStringList>(value))
                continue;  // its text is the object's own business (a memo's Text)
            if (auto* sub = classes::ClassCast<classes::TPersistent>(value))
                text += ObjToXML(sub, prefix + prop.name + ".", classes::ClassCast<classes::TPersistent>(ancestorValue));
        }
    }
    if (auto* memo = classes::ClassCast<TrptCustomMemoView>(obj)) {
        // What is written lacks the last two characters, so a text closed by CR LF loses that
        // final line end. The comparison below uses the full texts. Without an ancestor memo the
        // attribute is written even when the text is empty.
        std::u16string lines = memo->Text();
        if (lines.size() >= 2)
            lines.resize(lines.size() - 2);
        auto* ancestorMemo = classes::ClassCast<TrptCustomMemoView>(ancestor);
        if (!ancestorMemo || ancestorMemo->Text() != memo->Text())
            AddAttribute(text, prefix, "Text", MemoTextToXML(lines));
    }
    // Hexadecimal digits hold nothing that needs escaping, so the text goes in as it is.
    if (std::string hex = DefinitionsHex(obj, ancestor); !hex.empty())
        AddAttribute(text, prefix, "PropData", hex);
    return text;
}

// The object's stored definitions as the component stream writes them, in hexadecimal; empty when it has
// none or when they are those of the ancestor.
std::string TrptXMLSerializer::DefinitionsHex(classes::TPersistent* obj, classes::TPersistent* ancestor)
{
    rtl::TMemoryStream definitions;
    // The writer is a temporary that is destroyed at the end of this statement, before the
    // stream's size is asked for.
    classes::TWriter(definitions).WriteDefinedProperties(obj);
    if (definitions.Size() == 0)
        return {};
    if (ancestor) {
        // The ancestor gets the writing mark as well, so that its definitions are written under
        // the same condition as those they are compared with.
        WritingMark mark(ancestor);
        rtl::TMemoryStream ancestorDefinitions;
        classes::TWriter(ancestorDefinitions).WriteDefinedProperties(ancestor);
        if (StreamCRC32(definitions) == StreamCRC32(ancestorDefinitions))
            return {};
    }
    return rptStreamToHex(definitions);
}

void TrptXMLSerializer::WriteElement(TrptXMLItem& item, TrptComponent* obj, bool isRoot, bool forceClassNames)
{
    // The root element names the class it is read into.
    const bool inherited = !isRoot && obj->IsFromAncestor() && !forceClassNames;
    // The name decides how ReadItem treats the element: a class name lets it create a missing
    // object, while an inherited one without a match is skipped.
    item.SetName(inherited ? std::string(kInherited) : obj->ClassName());
    // The root gets no Name here, as reading takes the root object it is given instead of looking
    // one up.
    std::string text = isRoot ? std::string() : " Name=\"" + StrToXML(obj->Name()) + "\"";
    text += ObjToXML(obj);
    // Removes the blank that the first attribute brings with it; the XML writer puts one after the
    // element name.
    if (!text.empty())
        text.erase(0, 1);
    item.SetText(std::move(text));
}

void TrptXMLSerializer::WriteItem(TrptXMLItem& item, TrptComponent* obj, bool isRoot, bool saveChildren,
                                  bool forceClassNames)
{
    WriteElement(item, obj, isRoot, forceClassNames);
    if (!saveChildren)
        return;
    // saveChildren concerns the first object alone: once its children are written, theirs are
    // written too.
    for (TrptComponent* child : obj->Objects())
        WriteItem(item.Add(), child, false, true, forceClassNames);
}

// Each object's element goes to the writer as soon as it is made: a large template is never held whole.
void TrptXMLSerializer::StreamItem(TrptXMLWriter& writer, TrptComponent* obj, bool isRoot, bool saveChildren,
                                   bool forceClassNames, int level)
{
    // This item never receives children, so it serves for the start tag alone and is gone as soon
    // as the object's subtree has been written.
    TrptXMLItem element;
    WriteElement(element, obj, isRoot, forceClassNames);
    if (!saveChildren || obj->Objects().empty())
        return writer.WriteItem(element, level);
    writer.WriteStartTag(element, level);
    // The step of 2 is the one TrptXMLWriter::WriteItem uses for its own children, so both ways of
    // writing indent alike.
    for (TrptComponent* child : obj->Objects())
        StreamItem(writer, child, false, true, forceClassNames, level + 2);
    writer.WriteEndTag(element.Name(), level);
}

void TrptXMLSerializer::WriteRootComponent(TrptComponent* root, bool saveChildren, bool forceClassNames,
                                           TrptXMLItem* item)
{
    // A scope set by the caller beforehand is kept. One set here stays after the call and is used
    // by later ones on the same serializer.
    if (!NameScopeRoot)
        NameScopeRoot = root;
    // With an item given the result is a tree under it: stream_ is not touched and no header is
    // written.
    if (item)
        return WriteItem(*item, root, true, saveChildren, forceClassNames);
    TrptXMLWriter writer(*stream_, true);
    writer.WriteHeader();
    StreamItem(writer, root, true, saveChildren, forceClassNames, 0);
    writer.Flush();
}

std::string TrptXMLSerializer::GetObjectXML(classes::TPersistent* obj)
{
    // The attribute text begins with a blank, which parts it from the class name.
    // ReadObjectFromString splits such a text at the first blank.
    return obj->ClassName() + ObjToXML(obj);
}

void TrptXMLSerializer::WriteObjectTag(classes::TPersistent* obj)
{
    const std::string tag = "<" + GetObjectXML(obj) + "/>";
    stream_->WriteBuffer(tag.data(), std::int64_t(tag.size()));
}

// --- reading ---

void TrptXMLSerializer::XMLToObj(std::string_view text, classes::TPersistent* obj)
{
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t equals = text.find('=', i);
        // Whatever follows the last complete attribute without an equals sign is ignored without a
        // message.
        if (equals == std::string_view::npos)
            return;
        std::string_view name = text.substr(i, equals - i);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (name.empty())
            return;
        const std::size_t open = text.find('"', equals + 1);
        const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
        if (close == std::string_view::npos) {
            // Nothing more can be read.
            errors_.Add(AttributePath(obj, name) + ": the value has no closing quotation mark");
            return;
        }
        // Moved on before the attribute is set, so that one that raises is recorded and the loop
        // continues behind its closing quotation mark.
        i = close + 1;
        try {
            SetAttribute(obj, name, text.substr(open + 1, close - open - 1));
        } catch (const std::exception& e) {
            errors_.Add(AttributePath(obj, name) + ": " + rptExceptionMessage(e));
        }
    }
}

void TrptXMLSerializer::SetAttribute(classes::TPersistent* obj, std::string_view name, std::string_view rawValue)
{
    // A dotted name walks into the objects its parts hold, as far as they go.
    classes::TPersistent* target = obj;
    // For Font.Size the first round finds the property Font, makes its object the target and
    // leaves Size as the name. If a part cannot be followed, the loop stops there and the rest is
    // looked up with its dot still in it.
    while (true) {
        const std::size_t dot = name.find('.');
        if (dot == std::string_view::npos)
            break;
        const TPropInfo* prop = target->ClassType().FindProperty(name.substr(0, dot));
        if (!prop)
            break;
        if (prop->getStrings) {
            // Under a string list the name Text alone has a meaning; other names are dropped here
            // without an error.
            if (rtl::SameText(name.substr(dot + 1), "Text"))
                if (rtl::TStrings* lines = prop->getStrings(*target))
                    lines->SetText(PropertyTextFromXML(rawValue));
            return;
        }
        auto* next = prop->getObject ? classes::ClassCast<classes::TPersistent>(prop->getObject(*target)) : nullptr;
        // A component is something referred to, not a part of the target, so the walk stops before
        // it would change another object's properties.
        if (!next || classes::ClassCast<classes::TComponent>(next))
            break;
        target = next;
        name.remove_prefix(dot + 1);
    }
    // One-letter names are short forms, taken in either case: l="10" sets Left to 10. Components
    // are tried first; a letter they do not use falls through to the memo's own and then to the
    // ordinary lookup.
    if (name.size() == 1) {
        if (auto* component = classes::ClassCast<TrptComponent>(target)) {
            const char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
            switch (letter) {
            case 'l': return component->SetLeft(rptStrToFloat(PropertyTextFromXML(rawValue)));
            case 't': return component->SetTop(rptStrToFloat(PropertyTextFromXML(rawValue)));
            case 'w': return component->SetWidth(rptStrToFloat(PropertyTextFromXML(rawValue)));
            case 'h': return component->SetHeight(rptStrToFloat(PropertyTextFromXML(rawValue)));
            default: break;
            }
        }
        if (auto* memo = classes::ClassCast<TrptCustomMemoView>(target)) {
            const char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
            switch (letter) {
            case 'u': return memo->SetText(MemoTextFromXML(rawValue));
            case 'x': return memo->SetText(WidePropertyTextFromXML(rawValue));
            default: break;
            }
        }
    }
    // These texts are set as wide strings here, before the general lookup, which would decode most
    // properties into a narrow string first.
    if (rtl::SameText(name, "Text")) {
        if (auto* memo = classes::ClassCast<TrptCustomMemoView>(target))
            return memo->SetText(MemoTextFromXML(rawValue));
        if (auto* lines = classes::ClassCast<TrptWideStringList>(target))
            return lines->SetText(WidePropertyTextFromXML(rawValue));
    }
    if (rtl::SameText(name, "PropData"))
        return ReadDefinitions(target, rawValue);
    // A template does not rename the report, nor give it a preview: the preview is the application
    // window's, and older templates that named one name it by a path that means nothing where they load.
    if ((rtl::SameText(name, "Name") || rtl::SameText(name, "Preview")) && classes::ClassCast<TrptReport>(target))
        return;
    const TPropInfo* prop = target->ClassType().FindProperty(name);
    // An unknown or read-only property is passed over without an error, so a text with properties
    // this class lacks can still be read.
    if (!prop || !prop->IsWritable())
        return;
    // A wide property holds every character a reference names.
    if (prop->Kind() == TTypeKind::WString)
        return classes::SetWideStrProp(*target, *prop, WidePropertyTextFromXML(rawValue));
    SetValue(target, *prop, PropertyTextFromXML(rawValue));
}

void TrptXMLSerializer::SetValue(classes::TPersistent* obj, const TPropInfo& prop, const std::string& value)
{
    const classes::TTypeInfo& type = *prop.type;
    switch (type.kind) {
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::WChar: {
        const std::int64_t number = IntegerValue(value);
        // Checked before the setter is called, so a number too large for the property's type is
        // reported and the old value stays.
        if (number < type.minValue || number > type.maxValue)
            throw rtl::EConvertError(value + " is outside the range of " + type.name);
        return classes::SetOrdProp(*obj, prop, number);
    }
    case TTypeKind::Int64:
        return classes::SetOrdProp(*obj, prop, IntegerValue(value));
    case TTypeKind::Enumeration: {
        std::int64_t number = classes::GetEnumValue(type, value);
        // A name that is not known may still be an ordinal number. For a type of three names, "2"
        // is taken and "3" is refused.
        if (number < 0) {
            if (!rtl::TryStrToInt64(value, number) || number < 0 || number >= std::int64_t(type.names.size()))
                throw rtl::EConvertError("'" + value + "' is no value of " + type.name);
        }
        return classes::SetOrdProp(*obj, prop, number);
    }
    case TTypeKind::Set: {
        const std::int64_t bits = IntegerValue(value);
        // For a set of three elements the mask is 7: the value 5 is accepted, while 8 names a
        // fourth element and is refused.
        if (std::uint64_t(bits) & ~SetMask(type))
            throw rtl::EConvertError(value + " holds elements that " + type.name + " does not have");
        return classes::SetOrdProp(*obj, prop, bits);
    }
    case TTypeKind::Float:
        return classes::SetFloatProp(*obj, prop, rptStrToFloat(value));
    case TTypeKind::String:
    case TTypeKind::LString:
    case TTypeKind::WString:
        return classes::SetStrProp(*obj, prop, value);
    case TTypeKind::Variant:
        return classes::SetVariantProp(*obj, prop, rtl::Variant(value));
    case TTypeKind::Class:
        if (!prop.setObject)
            return;
        // An empty text clears the reference just as nil does, and neither needs to wait for other
        // objects.
        if (value.empty() || value == "nil")
            return classes::SetObjectProp(*obj, prop, nullptr);
        // The object named may not have been read yet, so the reference waits. The entry holds a
        // plain pointer to obj, which must stay alive until FixupReferences has run or
        // RemoveFixups has taken the entry out.
        fixups_.push_back(TrptFixupItem{obj, &prop, value});
        return;
    case TTypeKind::Method:
    case TTypeKind::Unknown:
        return;
    }
}

void TrptXMLSerializer::ReadDefinitions(classes::TPersistent* obj, std::string_view hex)
{
    // Two digits make one byte, so an odd number cannot be a whole stream.
    if (hex.size() % 2 != 0)
        throw rtl::EConvertError("PropData of odd length");
    // A reader of its own: a definition may hold attribute texts that hold definitions again.
    rtl::TMemoryStream stream;
    rptHexToStream(hex, stream);
    // Filling the stream leaves its position behind the data, and the reader is to start at the
    // first byte.
    stream.SetPosition(0);
    classes::TReader reader(stream);
    reader.SetRoot(NameScopeRoot);
    // The references read are set at once, while everything they were read into is still there; a name
    // not found leaves its property as it was.
    auto resolve = [&] {
        // Its own failure is recorded here and not passed on; otherwise, when called from the
        // handler below, it would replace the exception that stopped the reading.
        try {
            reader.FixupReferences(false);
        } catch (const std::exception& e) {
            errors_.Add(AttributePath(obj, "PropData") + ": " + rptExceptionMessage(e));
        }
    };
    // Read up to the first definition the object refuses.
    try {
        while (stream.Position() < stream.Size())
            reader.ReadProperty(obj);
    } catch (...) {
        // The definitions read before the refused one are kept, so their references are settled
        // too. The exception then goes on to XMLToObj, which records it and continues with the
        // next attribute.
        resolve();
        throw;
    }
    resolve();
}

void TrptXMLSerializer::ReadObjects::Reach(TrptComponent* obj, bool foundByName)
{
    // Objects just created cannot repeat, so no set is kept until one is found by name. With A and
    // B created and then A found, the set is filled with both, the insertion of A fails and order
    // keeps a single A. Objects created later go through the set too.
    if (foundByName && !seenMade) {
        seen.insert(order.begin(), order.end());
        seenMade = true;
    }
    if (seenMade && !seen.insert(obj).second)
        return;
    order.push_back(obj);
}

void TrptXMLSerializer::ReadItem(TrptXMLItem& item, TrptComponent* root, TrptComponent* parent,
                                 ReadObjects& read)
{
    const bool inherited = rtl::SameText(item.Name(), kInherited);
    const classes::TClassInfo* cls = nullptr;
    if (!inherited) {
        cls = classes::GetClass(item.Name());
        // A report is accepted as the root element but not below another object.
        const bool usable = cls && cls->InheritsFrom(TrptComponent::StaticClass()) && cls->createComponent
                         && (!parent || !cls->InheritsFrom(TrptReport::StaticClass()));
        if (!usable) {
            // Returning here leaves out the whole element with its children; its siblings are
            // still read.
            errors_.Add(rptGetResources().Get("xrCantFindClass") + " " + item.Name());
            return;
        }
    }
    TrptComponent* obj = root;
    bool found = false;
    if (parent) {
        // The search starts at NameScopeRoot, not at the parent, so an existing object is taken up
        // wherever it hangs and is not created anew or moved. A component of that name that is no
        // TrptComponent counts as not found.
        obj = classes::ClassCast<TrptComponent>(NameScopeRoot->FindComponent(NameAttribute(item.Text())));
        found = obj != nullptr;
        if (!obj) {
            if (inherited)
                return;
            // The usable test above has made sure that the class derives from TrptComponent, which
            // this cast relies on; an inherited element, whose cls is null, has already returned.
            obj = static_cast<TrptComponent*>(cls->createComponent(parent));
        }
    }
    // Entered in the list before its reading mark is set, so that ReadRootComponent takes the mark
    // off again even if something below raises.
    read.Reach(obj, found);
    obj->SetReading(true);
    XMLToObj(item.Text(), obj);
    for (int i = 0; i < item.Count(); ++i) {
        TrptXMLItem& child = item.Items(i);
        ReadItem(child, root, obj, read);
        // When the tree was made by this read, a finished child's contents are freed at once, so
        // the items shrink while the objects grow. An item passed in by a caller is left as it
        // was.
        if (read.consume) {
            child.Clear();
            child.SetText({});
        }
    }
}

void TrptXMLSerializer::ReadRootComponent(TrptComponent* root, TrptXMLItem* item)
{
    if (!NameScopeRoot)
        NameScopeRoot = root;
    std::unique_ptr<TrptXMLDocument> document;
    std::exception_ptr malformed;
    if (!item) {
        document = std::make_unique<TrptXMLDocument>();
        try {
            document->LoadFromStream(*stream_);
        } catch (const TrptInvalidXMLException&) {
            // The exception is kept and raised at the very end, so the caller gets the objects
            // read up to the fault, complete with references and notifications, and still learns
            // of the malformed input.
            malformed = std::current_exception();  // what was read is made first
        }
        item = &document->Root();
    }
    ReadObjects read;
    read.consume = document != nullptr;
    // Takes the reading mark off the objects reached, on the normal path and on the failing one
    // alike.
    auto finish = [&] {
        for (TrptComponent* obj : read.order)
            obj->SetReading(false);
    };
    try {
        // The name is empty when the stream failed before a root element was read; there is then
        // nothing to make.
        if (!item->Name().empty())
            ReadItem(*item, root, nullptr, read);
        // Runs while the reading marks are still set, and after the last object was made, so a
        // reference may name an object that comes later in the text.
        FixupReferences();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // The notifications wait until references are set and marks are off, so a component can rely
    // on the others it refers to. Reports among the objects are not notified here.
    for (TrptComponent* obj : read.order)
        if (!classes::ClassCast<TrptReport>(obj))
            NotifyLoaded(*obj);
    if (malformed)
        std::rethrow_exception(malformed);
}

void TrptXMLSerializer::FixupReferences()
{
    // The list is emptied before a setter runs: a reference queued meanwhile goes into the fresh
    // fixups_ and does not disturb the loop.
    std::vector<TrptFixupItem> fixups;
    fixups.swap(fixups_);
    for (const TrptFixupItem& fixup : fixups) {
        // Tried first as a name from NameScopeRoot, then as a path. If neither finds it, the
        // property keeps its value and the name goes into errors_.
        classes::TComponent* found = NameScopeRoot ? NameScopeRoot->FindObject(fixup.Value) : nullptr;
        if (!found) {
            try {
                found = report::FindComponentByPath(NameScopeRoot, fixup.Value);
            } catch (const rtl::Exception&) {
                // Reported as missing below.
            }
        }
        if (!found) {
            errors_.Add("Missing " + fixup.Value);
            continue;
        }
        // A setter that refuses its object costs this one reference; the remaining ones are still
        // set.
        try {
            classes::SetObjectProp(*fixup.Obj, *fixup.Property, found);
        } catch (const std::exception& e) {
            errors_.Add(AttributePath(classes::ClassCast<classes::TPersistent>(fixup.Obj), fixup.Property->name) + ": "
                        + rptExceptionMessage(e));
        }
    }
}

void TrptXMLSerializer::RemoveFixups(const classes::TObject* obj)
{
    // For an object about to be destroyed while references are pending, since its entries would
    // otherwise point to freed memory.
    std::erase_if(fixups_, [obj](const TrptFixupItem& fixup) { return fixup.Obj == obj; });
}

void TrptXMLSerializer::ReadPersistentStr(TrptComponent* root, classes::TPersistent* obj, std::string_view text)
{
    // Replaces the scope unconditionally, unlike ReadRootComponent, which keeps one already set.
    NameScopeRoot = root;
    XMLToObj(text, obj);
    FixupReferences();
}

classes::TComponent* TrptXMLSerializer::ReadObjectFromString(classes::TComponent* owner, std::string_view text)
{
    if (text.empty())
        return nullptr;
    const std::size_t blank = text.find(' ');
    // A text without a blank is a class name alone: substr then takes the whole of it, and the
    // object keeps the values it was created with.
    const std::string className(text.substr(0, blank));
    const classes::TClassInfo& cls = classes::FindClass(className);
    if (!cls.createComponent)
        throw classes::EClassNotFound("Class " + className + " not found");
    classes::TComponent* obj = cls.createComponent(owner);
    // References in the text stay queued in fixups_ when this returns, as FixupReferences is not
    // called here.
    XMLToObj(blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1), obj);
    // Other components get their loaded notification at once, whereas a TrptComponent is returned
    // without it.
    if (!classes::ClassCast<TrptComponent>(obj))
        NotifyLoaded(*obj);
    return obj;
}

}  // namespace report
