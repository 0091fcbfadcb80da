/*
 * Translates published properties that are named by a path and reached through run-time type
 * information. ResolveExtendedTarget walks a path to the object holding its last property;
 * GetExtendedValue and SetExtendedValue then read or write that property as text according to its
 * kind. ApplyExtendedTranslations carries the stored texts of the active language into the
 * properties, and CollectExtendedTranslations carries changed property values back into the items.
 * Languages count from 1 but fields in an item's values from 0, hence the many "- 1" steps. Relink
 * ties items to live components, after which their paths follow those components' names.
 */
#include "translation/ExtendedTranslations.h"

#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Numbers.h"
#include "translation/Lang.h"
#include "translation/LangStrUtils.h"
#include "translation/PropInfoList.h"
#include "translation/TestMode.h"
#include "translation/TranslationData.h"
#include "translation/WideText.h"

#include <algorithm>

namespace translation {

const classes::TTypeInfo& PropertyTypeKindType()
{
    // The names stand in the order of TPropertyTypeKind, so that position and value agree:
    // tkString is 5 in both. Add a kind in both places.
    static const classes::TTypeInfo type = classes::EnumType(
        "TTypeKind", {"tkUnknown", "tkInteger", "tkChar", "tkEnumeration", "tkFloat", "tkString", "tkSet", "tkClass",
                      "tkMethod", "tkWChar", "tkLString", "tkWString", "tkVariant", "tkArray", "tkRecord",
                      "tkInterface", "tkInt64", "tkDynArray"});
    return type;
}

// --- one item ---

TtrExtendedItem::TtrExtendedItem(classes::TCollection* collection) : classes::TCollectionItem(collection) {}

const classes::TClassInfo& TtrExtendedItem::StaticClass()
{
    using I = TtrExtendedItem;
    static const classes::TClassInfo info("TtrExtendedItem", &classes::TCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        // The texts travel in "ValuesEx" (DefineProperties).
        classes::ClassBuilder<I>(c)
            .Property("IsRoot", &I::IsRoot).Stored(false)
            .Property("Identifier", &I::Identifier, &I::SetIdentifier)
            .Property("PropertyType", PropertyTypeKindType(), &I::PropertyType, &I::SetPropertyType)
            .Property("Values", &I::Values, &I::SetValues).Stored(false);
    });
    return info;
}

classes::TComponent* TtrExtendedItem::Window() const
{
    // An item outside a TtrExtendedItems collection, or in no collection at all, has no window.
    const auto* items = dynamic_cast<const TtrExtendedItems*>(Collection());
    return items ? items->Window() : nullptr;
}

bool TtrExtendedItem::IsRoot() const
{
    const classes::TComponent* window = Window();
    // The point belongs to the test: without it "TForm10.Caption" would count as a path of TForm1.
    return window && Identifier().starts_with(window->ClassName() + ".");
}

std::string TtrExtendedItem::Identifier() const
{
    if (!related_)
        return identifier_;
    // Only the part from the first point on is taken from the stored text. "Label1.Font.Name"
    // linked to a component now called Title gives "Title.Font.Name".
    const std::size_t point = identifier_.find('.');
    const std::string path = point == std::string::npos ? std::string() : identifier_.substr(point);
    return (related_ == Window() ? related_->ClassName() : related_->Name()) + path;
}

std::string TtrExtendedItem::DisplayName() const
{
    std::string identifier = Identifier();
    return identifier.empty() ? classes::TCollectionItem::DisplayName() : identifier;
}

void TtrExtendedItem::Assign(const classes::TPersistent* source)
{
    const auto* item = dynamic_cast<const TtrExtendedItem*>(source);
    if (!item)
        return classes::TCollectionItem::Assign(source);
    // The composed path is copied, not the raw field, so the copy gets the component's current
    // name. The link itself is not copied; Relink sets it.
    identifier_ = item->Identifier();
    values_ = item->values_;
    propertyType_ = item->propertyType_;
}

void TtrExtendedItem::DefineProperties(classes::TFiler& filer)
{
    classes::TCollectionItem::DefineProperties(filer);
    const auto* ancestor = dynamic_cast<const TtrExtendedItem*>(filer.Ancestor());
    // The last argument decides whether the texts are written: not when empty, and not when they
    // equal those of the ancestor item, so an inherited window stores only its differences.
    filer.DefineBinaryProperty(
        "ValuesEx",
        [this](rtl::TStream& stream) {
            // The whole stream is one block without a length or a terminator, so its size is the
            // size of the texts. An empty stream clears them.
            std::string block(std::size_t(stream.Size()), '\0');
            stream.SetPosition(0);
            if (!block.empty())
                stream.ReadBuffer(block.data(), std::int64_t(block.size()));
            values_ = std::move(block);
        },
        [this](rtl::TStream& stream) { stream.WriteBuffer(values_.data(), std::int64_t(values_.size())); },
        !values_.empty() && (!ancestor || ancestor->values_ != values_));
}

// --- the collection ---

TtrExtendedItems::TtrExtendedItems(classes::TComponent* language)
    : classes::TCollection(TtrExtendedItem::StaticClass(), language, "ExtendedTranslations"), language_(language)
{
}

const classes::TClassInfo& TtrExtendedItems::StaticClass()
{
    static const classes::TClassInfo info("TtrExtendedItems", &classes::TCollection::StaticClass());
    return info;
}

TtrExtendedItem& TtrExtendedItems::Add()
{
    // The cast holds because the constructor names TtrExtendedItem as the collection's item class.
    return static_cast<TtrExtendedItem&>(*classes::TCollection::Add());
}

TtrExtendedItem* TtrExtendedItems::Items(int index) const
{
    return static_cast<TtrExtendedItem*>(classes::TCollection::Items(index));
}

TtrExtendedItem* TtrExtendedItems::FindByIdentifier(std::string_view identifier) const
{
    for (int i = 0; i < Count(); ++i)
        if (rtl::AnsiSameText(Items(i)->Identifier(), identifier))
            return Items(i);
    return nullptr;
}

void TtrExtendedItems::Relink()
{
    classes::TComponent* window = Window();
    // Backwards, since deleting item i moves the later ones down; a forward loop would skip the
    // next item.
    for (int i = Count() - 1; i >= 0; --i) {
        TtrExtendedItem& item = *Items(i);
        const std::string identifier = item.Identifier();
        classes::TComponent* target = nullptr;
        if (window && identifier.starts_with(window->ClassName() + "."))
            target = window;
        else if (window)
            target = window->FindComponent(std::string_view(identifier).substr(0, identifier.find('.')));
        // Without a window no target can be found, so all items go.
        if (!target) {
            Delete(i);
            continue;
        }
        // The path is saved under its current name before the link changes, because Identifier()
        // would otherwise build it from the new link and the old text.
        item.SetIdentifier(identifier);
        item.SetRelatedComponent(target);
    }
}

void TtrExtendedItems::ComponentRemoved(classes::TComponent* component)
{
    // The point keeps the removal of Label1 from taking the items of Label10. An unnamed component
    // would give the prefix ".", so its items are found by the link alone.
    const std::string prefix = component->Name() + ".";
    for (int i = Count() - 1; i >= 0; --i) {
        const TtrExtendedItem& item = *Items(i);
        // Items linked to the component must go even if their path does not match, as Identifier()
        // would later read the name of a destroyed object.
        if (item.RelatedComponent() == component
            || (!component->Name().empty() && item.Identifier().starts_with(prefix)))
            Delete(i);
    }
}

void TtrExtendedItems::RenameComponent(const std::string& oldName, const std::string& newName)
{
    const std::string prefix = oldName + ".";
    for (int i = 0; i < Count(); ++i) {
        TtrExtendedItem& item = *Items(i);
        const std::string identifier = item.Identifier();
        // The remainder starts at the point: renaming Label1 to Title cuts "Label1.Caption" at 6
        // and gives "Title.Caption".
        if (identifier.starts_with(prefix))
            item.SetIdentifier(newName + identifier.substr(oldName.size()));
    }
}

void TtrExtendedItems::ReplaceDelimiter(char oldDelimiter, char newDelimiter)
{
    for (int i = 0; i < Count(); ++i) {
        std::string values = Items(i)->Values();
        std::replace(values.begin(), values.end(), oldDelimiter, newDelimiter);
        Items(i)->SetValues(values);
    }
}

void TtrExtendedItems::ConvertTabDelimitedValues(char delimiter)
{
    for (int i = 0; i < Count(); ++i) {
        std::string values = Items(i)->Values();
        // The helper works on a copy, which is stored back only when it returns true.
        if (ConvertTabDelimitedLine(values, delimiter))
            Items(i)->SetValues(values);
    }
}

// --- reaching and converting the target property ---

namespace {

using classes::TTypeKind;

// The first text of the values that is not empty.
std::string FirstText(std::string_view values, char delimiter)
{
    // With ";" as the delimiter, ";Hallo;Bonjour;" gives "Hallo".
    for (const std::string& text : SplitByDelimiter(values, delimiter))
        if (!text.empty())
            return text;
    return {};
}

// The object a path segment leads to from current: the named property's object, and for a collection
// with an index in brackets, its item. Null when there is none.
classes::TObject* StepInto(classes::TObject& current, std::string_view segment)
{
    // For "Columns[0]" the bracket is at 7, so the property is "Columns" and the index text "0".
    // Without a bracket the whole segment is the property name.
    const std::size_t open = segment.find('[');
    const classes::TPropInfo* prop = TtrPropInfoList(current).Find(segment.substr(0, open));
    if (!prop || !prop->getObject)
        return nullptr;
    classes::TObject* object = classes::GetObjectProp(current, *prop);
    if (!object || open == std::string_view::npos)
        return object;
    const std::size_t close = segment.find(']', open);
    auto* collection = dynamic_cast<classes::TCollection*>(object);
    // An index on something that is no collection, or a bracket never closed, leads nowhere; the
    // item is not guessed.
    if (!collection || close == std::string_view::npos)
        return nullptr;
    return collection->Items(rtl::StrToInt(segment.substr(open + 1, close - open - 1)));
}

const classes::TPropInfo* TargetProperty(const TExtendedTarget& target)
{
    return target.object ? TtrPropInfoList(*target.object).Find(target.property) : nullptr;
}

// Line i of the target replaced by line i of the text, lines appended or deleted to match its count.
void ReplaceLines(rtl::TStrings& target, std::string_view commaText)
{
    // Given three target lines and the text "A,B", the first two lines are overwritten and the
    // third is deleted.
    rtl::TStringList lines;
    lines.SetCommaText(commaText);
    for (int i = 0; i < lines.Count(); ++i) {
        if (i < target.Count())
            target.SetStrings(i, lines.Strings(i));
        else
            target.Add(lines.Strings(i));
    }
    while (target.Count() > lines.Count())
        target.Delete(target.Count() - 1);
}

void SetValueByKind(classes::TObject& object, const classes::TPropInfo& prop, const std::string& text, int charset)
{
    // Conversion errors are not caught here; SetExtendedValue handles them. The cases must mirror
    // those of GetExtendedValue, so that a collected text can be applied again.
    switch (prop.Kind()) {
    case TTypeKind::Integer:
    case TTypeKind::Int64:
        classes::SetOrdProp(object, prop, rtl::StrToInt(text));
        break;
    case TTypeKind::Char:
        // An empty text leaves the character alone. The cast keeps bytes above 127 from turning
        // negative where char is signed.
        if (!text.empty())
            classes::SetOrdProp(object, prop, std::uint8_t(text[0]));
        break;
    case TTypeKind::WChar:
        // Only the first UTF-16 unit is used, which is all that a wide character property holds.
        if (std::u16string wide = ToWide(text, charset); !wide.empty())
            classes::SetOrdProp(object, prop, wide[0]);
        break;
    case TTypeKind::String:
    case TTypeKind::LString:
    case TTypeKind::WString:
        SetStringProperty(object, prop, text, charset);
        break;
    case TTypeKind::Enumeration:
        classes::SetEnumProp(object, prop, text);
        break;
    case TTypeKind::Float:
        classes::SetFloatProp(object, prop, rtl::StrToFloat(text));
        break;
    case TTypeKind::Set:
        classes::SetSetProp(object, prop, text);
        break;
    case TTypeKind::Class:
        // Among class properties only string lists have a text form; other objects are reached by
        // a longer path.
        if (prop.getStrings)
            if (rtl::TStrings* lines = classes::GetStringsProp(object, prop))
                ReplaceLines(*lines, text);
        break;
    default:
        break;
    }
}

}  // namespace

std::string ExtendedValueField(std::string_view values, char delimiter, int field)
{
    if (field < 0)
        return {};
    std::size_t start = 0;
    // In "One;;Three;" field 1 starts at 4 and is empty, and field 2 starts at 5 and is "Three".
    // Empty fields count, so a missing translation does not shift the later ones.
    for (int i = 0; i < field; ++i) {
        const std::size_t next = values.find(delimiter, start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    // Values without a closing delimiter still give their last text, which runs to the end.
    const std::size_t end = values.find(delimiter, start);
    return std::string(values.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

TExtendedTarget ResolveExtendedTarget(const TtrCustomLang& language, std::string_view identifier)
{
    classes::TComponent* window = language.Owner();
    const std::size_t point = identifier.find('.');
    if (!window || point == std::string_view::npos)
        return {};
    classes::TObject* current = nullptr;
    // The window's class name is tried before the component names, so it wins if a component is
    // called the same.
    if (rtl::AnsiSameText(identifier.substr(0, point), window->ClassName()))
        current = window;
    else
        current = window->FindComponent(identifier.substr(0, point));
    // "Label1.Font.Name" leaves "Font.Name" here; the loop steps into Font and leaves "Name", the
    // property returned with the Font object. Whether that object has such a property is checked
    // later by TargetProperty.
    std::string_view rest = identifier.substr(point + 1);
    // One segment at a time, so a long path costs its length and never deepens the stack.
    for (std::size_t next = rest.find('.'); current && next != std::string_view::npos; next = rest.find('.')) {
        current = StepInto(*current, rest.substr(0, next));
        rest = rest.substr(next + 1);
    }
    if (!current)
        return {};
    return {current, std::string(rest)};
}

std::string GetExtendedValue(const TtrCustomLang& language, std::string_view identifier)
{
    const TExtendedTarget target = ResolveExtendedTarget(language, identifier);
    const classes::TPropInfo* prop = TargetProperty(target);
    // A property found here also means that target.object is not null, so this check must stay
    // ahead of the dereference below.
    if (!prop || !prop->IsReadable())
        return {};
    classes::TObject& object = *target.object;
    // CollectExtendedTranslations compares these texts byte for byte with the stored ones; a
    // change in how a kind is written would make unchanged items look edited.
    switch (prop->Kind()) {
    case TTypeKind::Integer:
    case TTypeKind::Int64:
        return std::to_string(classes::GetOrdProp(object, *prop));
    case TTypeKind::Char:
        return std::string(1, char(classes::GetOrdProp(object, *prop)));
    case TTypeKind::WChar:
        return FromWide(std::u16string(1, char16_t(classes::GetOrdProp(object, *prop))), language.WideCharset());
    case TTypeKind::String:
    case TTypeKind::LString:
    case TTypeKind::WString:
        return GetStringProperty(&object, *prop, language.WideCharset());
    case TTypeKind::Enumeration:
        return classes::GetEnumProp(object, *prop);
    case TTypeKind::Float:
        return rtl::FloatToStr(classes::GetFloatProp(object, *prop));
    case TTypeKind::Set:
        return classes::GetSetProp(object, *prop);
    case TTypeKind::Class:
        if (prop->getStrings)
            if (const rtl::TStrings* lines = classes::GetStringsProp(object, *prop))
                return lines->CommaText();
        return {};
    default:
        return {};
    }
}

void SetExtendedValue(const TtrCustomLang& language, std::string_view identifier, const std::string& text)
{
    const TExtendedTarget target = ResolveExtendedTarget(language, identifier);
    const classes::TPropInfo* prop = TargetProperty(target);
    if (!prop || !prop->IsWritable())
        return;
    // Only the write is covered: a bad item index raises its error in ResolveExtendedTarget above
    // and reaches the caller.
    try {
        SetValueByKind(*target.object, *prop, text, language.WideCharset());
    } catch (const rtl::EConvertError&) {
    } catch (const classes::EPropertyError&) {
    }
}

void ApplyExtendedTranslations(TtrCustomLang& language)
{
    TtrExtendedItems& items = *language.ExtendedTranslations();
    const char delimiter = char(language.LangDelim());
    for (int i = 0; i < items.Count(); ++i) {
        const TtrExtendedItem& item = *items.Items(i);
        // The order of sources matters: the active language, then the default language if enabled,
        // then the test text, and last the first text that is not empty.
        std::string text = GetFieldWithDefault(language, item.Values(), language.ActiveLanguage() - 1, true);
        // Test texts are made only for languages after the first, and only where no real
        // translation was found.
        if (text.empty() && language.ActiveLanguage() > 1 && ActiveTestMode(language))
            text = TestTransform(language, FirstText(item.Values(), delimiter));
        if (text.empty() && language.TranslateType() == TTranslateType::ttGetDefault)
            text = FirstText(item.Values(), delimiter);
        // With no text from any source the property keeps its present value instead of being
        // blanked.
        if (!text.empty())
            SetExtendedValue(language, item.Identifier(), text);
    }
}

void CollectExtendedTranslations(TtrCustomLang& language)
{
    TtrExtendedItems& items = *language.ExtendedTranslations();
    const char delimiter = char(language.LangDelim());
    const int active = language.ActiveLanguage();
    // Backwards, because items whose property is gone are deleted on the way.
    for (int i = items.Count() - 1; i >= 0; --i) {
        TtrExtendedItem& item = *items.Items(i);
        const TExtendedTarget target = ResolveExtendedTarget(language, item.Identifier());
        if (!TargetProperty(target)) {
            items.Delete(i);
            continue;
        }
        const std::string value = GetExtendedValue(language, item.Identifier());
        // An unchanged text leaves the item exactly as stored, without rebuilding its values.
        if (value == ExtendedValueField(item.Values(), delimiter, active - 1))
            continue;
        // Positional: an empty text keeps its place, so no later language moves into it.
        std::string values;
        // With three languages, language 2 active and the new value "Offen", "Open;Auf;Ouvrir;"
        // becomes "Open;Offen;Ouvrir;". Missing fields are filled in as empty, and fields beyond
        // NumOfLanguages are dropped.
        for (int k = 1; k <= language.NumOfLanguages(); ++k)
            values += (k == active ? value : ExtendedValueField(item.Values(), delimiter, k - 1)) + delimiter;
        item.SetValues(values);
    }
}

std::string GetFieldWithDefault(const TtrCustomLang& language, std::string_view text, int field, bool extendedValues)
{
    const char delimiter = char(language.LangDelim());
    // The shift turns a field number into a language number: field 1 is language 2 in an item's
    // values but language 1 in a line.
    const int shift = extendedValues ? 1 : 0;
    auto fieldOf = [&](int n) {
        return extendedValues ? ExtendedValueField(text, delimiter, n) : GetDelimitedField(text, delimiter, n);
    };
    std::string result = fieldOf(field);
    // The default is read only if it is another language than the one just found empty. In an
    // item's values, field 1 with default language 1 falls back to field 0.
    if (result.empty() && language.UseDefaultLanguage() && field + shift != language.DefaultLanguage())
        result = fieldOf(language.DefaultLanguage() - shift);
    return result;
}

}  // namespace translation
