// Collecting texts: the reverse of applying a language. The window's current texts, fonts, lists and
// item texts are written into the lists under the identifiers the apply pass reads.
#include "platform/classes/Collection.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/Collation.h"
#include "translation/Lang.h"
#include "translation/LangStrUtils.h"
#include "translation/PropInfoList.h"
#include "translation/WideText.h"

#include <functional>
#include <vector>

namespace translation {

namespace {

using enum TStringsType;

// The index of the first line that starts with prefix; -1 when none.
int IndexOfPrefix(const rtl::TStrings& list, const std::string& prefix)
{
    // Callers pass the identifier with its delimiter, so that with "|" a search for "Button1|"
    // does not stop at the line of "Button10". The comparison is case-sensitive.
    for (int i = 0; i < list.Count(); ++i)
        if (list.Strings(i).starts_with(prefix))
            return i;
    return -1;
}

bool IsStringKind(const classes::TPropInfo& prop)
{
    return (kStringKinds & KindOf(prop.Kind())) != 0;
}

// The types whose identifier is the bare component name have one fixed property. The others carry
// the property name in the identifier and get an empty string here. Fonts and charsets share
// "Font", since both are read from the same object.
const char* FixedProperty(TStringsType type)
{
    switch (type) {
    case stCaptions: return "Caption";
    case stHints: return "Hint";
    case stDisplayLabels: return "DisplayLabel";
    case stFonts:
    case stCharSets: return "Font";
    default: return "";
    }
}

// One property a walk found: its line's identifier, the property name the exclusions name and the
// object that holds it.
struct Found {
    // For example "Grid1.Columns[0].Title", without the delimiter.
    std::string identifier;
    std::string property;
    // Not necessarily the visited component: for nested properties it is the sub-object or
    // collection item, and prop must be read from that. Not owned.
    classes::TObject* holder;
    const classes::TPropInfo* prop;
};

// The string properties of an object under prefix + "." + name; depth 1 follows class properties once
// more, for the objects items hold.
void StringProperties(classes::TObject& object, const std::string& prefix, int depth, std::vector<Found>& found)
{
    TtrPropInfoList list(object);
    for (int i = 0; i < list.Count(); ++i) {
        const classes::TPropInfo* prop = list.Items(i);
        if (IsStringKind(*prop)) {
            found.push_back({prefix + "." + prop->name, prop->name, &object, prop});
        } else if (depth > 0 && prop->getObject) {
            // Nested collections are left out, and depth falls by one at each level, which ends
            // the recursion even where objects refer to each other. An item's string Text gives
            // "Grid1.Columns[0].Text", and one level down "Grid1.Columns[0].Title.Caption".
            if (classes::TObject* sub = classes::GetObjectProp(object, *prop);
                sub && !dynamic_cast<classes::TCollection*>(sub))
                StringProperties(*sub, prefix + "." + prop->name, depth - 1, found);
        }
    }
}

// The string properties of every item of every collection object publishes.
void CollectionProperties(classes::TObject& object, const std::string& prefix, std::vector<Found>& found)
{
    TtrPropInfoList list(object);
    for (int i = 0; i < list.Count(); ++i) {
        const classes::TPropInfo& prop = *list.Items(i);
        // The cast yields null both for an unset property and for an object of another class, so
        // one test below skips both.
        auto* collection = prop.getObject ? dynamic_cast<classes::TCollection*>(classes::GetObjectProp(object, prop))
                                          : nullptr;
        if (!collection)
            continue;
        // The item's position becomes part of the identifier, so reordering a collection ties
        // existing lines to other items.
        for (int k = 0; k < collection->Count(); ++k)
            StringProperties(*collection->Items(k), prefix + "." + prop.name + "[" + std::to_string(k) + "]", 1,
                             found);
    }
}

}  // namespace

bool TtrCustomLang::IsStringsType(std::string_view className) const
{
    return stringsTypes_->IndexOf(std::string(className)) >= 0;
}

bool TtrCustomLang::CollectsLines(const classes::TComponent& component, const classes::TPropInfo& prop) const
{
    // The declared type is tested first, by name. A property declared with some other class still
    // counts when the object it holds now can be read as a string list.
    const std::string declared = prop.type->TypeName();
    return rtl::SameText(declared, "TStrings") || IsStringsType(declared)
           || classes::GetStringsProp(component, prop) != nullptr;
}

// --- the walk ---

void TtrCustomLang::CollectStrings()
{
    if (isAuxiliary_ || !Owner())
        return;
    // Switched off for the whole walk and put back at the end, after the outer catch, so that a
    // library exception does not leave it changed.
    const bool raised = doRaiseExceptions_;
    doRaiseExceptions_ = false;
    // A quiet abort (a wide text that does not convert) ends one step, so no mangled text is collected.
    auto step = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const rtl::EAbort&) {
        }
    };
    try {
        // The owner comes first because its line belongs at the top of each list, under its class
        // name. The later passes find components by their own names.
        step([this] { CollectOwnerLines(); });
        staleLines_ = std::make_unique<rtl::TStringList>();
        for (TStringsType type : {stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stOtherStrings,
                                  stCollections}) {
            // These three types have no single fixed property, so the exclusions cannot rule out
            // the whole type here. CollectListStrings tests them property by property instead.
            const bool always = type == stMultiLines || type == stOtherStrings || type == stCollections;
            if (!always && (excludedProperties_->IndexOf(FixedProperty(type)) >= 0 || (type == stFonts && ownerHasNoFont_)))
                continue;
            rtl::TStringList* list = GetListByType(type);
            step([&] {
                // Old lines are dropped before collecting, because CollectValue looks in
                // staleLines_ for translations to reuse when it has to add a line.
                DropStaleLines(list, type);
                CollectListStrings(list, type);
                // Charset lines have no pass of their own: collecting fonts adds them through
                // CollectCharsetLine, so their list is tidied here.
                if (type == stFonts)
                    DropStaleLines(GetListByType(stCharSets), stCharSets);
                // Kept in the same step, so these lists can still take over set-aside multi-line
                // texts before they are cleared.
                if (type == stMultiLines)
                    CollectPropertiesLists();
            });
            // Cleared between types, so that a hint does not inherit the translations of a caption
            // with the same text.
            staleLines_->Clear();
        }
        // Runs after every type has been collected, so it checks both the older lines and the ones
        // just added.
        step([this] { DropUnresolvableLines(); });
        step([this] { CollectExtendedTranslations(*this); });
    } catch (const rtl::Exception&) {
    }
    // Outside a walk the pointer is null, which makes FindStaleLineByText return an empty string.
    staleLines_.reset();
    doRaiseExceptions_ = raised;
}

void TtrCustomLang::CollectOwnerLines()
{
    classes::TComponent& owner = *Owner();
    const std::string className = owner.ClassName();
    // The owner's line goes first, under its class name.
    auto keep = [&](TStringsType type, const std::string& value, bool byText) {
        rtl::TStringList* list = GetListByType(type);
        if (!list || (autoSkipEmpties_ && value.empty()))
            return;
        // The first line is taken as the owner's when it stands under the instance name or, if
        // byText is set, when its first text equals the value. Only the identifier changes: with
        // "|" as delimiter, "Form1|Hello|Bonjour" becomes "TForm1|Hello|Bonjour". Fonts pass false
        // for byText, since another component's line may well hold the same font name.
        if (list->Count() > 0) {
            const std::string first = list->Strings(0);
            const std::string id = LineIdentifier(first, Delimiter());
            if (rtl::AnsiSameText(id, owner.Name()) || (byText && GetDelimitedField(first, Delimiter(), 1) == value))
                list->SetStrings(0, className + first.substr(id.size()));
        }
        // Read again, because the line may just have been renamed. A new line goes in unless the
        // first one contains the class name or the owner's name. With three languages it has the
        // value followed by three delimiters, the shape CollectValue also writes.
        const std::string first = list->Count() > 0 ? list->Strings(0) : std::string();
        if (list->Count() == 0
            || (first.find(className) == std::string::npos && (owner.Name().empty() || first.find(owner.Name()) == std::string::npos)))
            list->Insert(0, className + Delimiter() + value + Delimiter()
                                + std::string(std::size_t(numOfLanguages_ - 1), Delimiter()));
        // A new line has the value in the first language. When another language is active, this
        // writes it into that field as well.
        if (GetDelimitedField(list->Strings(0), Delimiter(), activeLanguage_) != value)
            SetLineValue(list, value, activeLanguage_, LineIdentifier(list->Strings(0), Delimiter()));
    };
    // An exclusion may name the property for this class, as "TForm1.Caption", or for every class,
    // as "Caption".
    auto eligible = [&](const char* property) {
        return smartExcludeProps_->IndexOf(className + "." + property) < 0
            && excludedProperties_->IndexOf(property) < 0 && IsOwnerTranslated();
    };
    // A property that is missing or excluded loses the line it had from an earlier collection.
    for (auto [type, property] : {std::pair{stCaptions, "Caption"}, std::pair{stHints, "Hint"}}) {
        if (HasPropertyOfKind(&owner, property, kStringKinds) && eligible(property))
            keep(type, GetPropertyText(&owner, property), true);
        else
            RemoveIdentifierLines(GetListByType(type), className, type, property);
    }
    if (HasPropertyOfKind(&owner, "Font", kClassKind, "TFont") && eligible("Font")) {
        keep(stFonts, GetFontName(&owner), false);
        // Excluding Charset stops the update of the charset line but does not remove an existing
        // one. The branch below removes both lines.
        if (excludedProperties_->IndexOf("Charset") < 0)
            keep(stCharSets, std::string(rtl::CharsetToName(GetFontCharset(&owner))), false);
    } else {
        RemoveIdentifierLines(GetListByType(stFonts), className, stFonts, "Font");
        RemoveIdentifierLines(GetListByType(stCharSets), className, stCharSets, "Font");
    }
}

bool TtrCustomLang::CollectsFrom(const classes::TComponent& component) const
{
    // Translation components are not collected themselves, and a component without a name has no
    // identifier to write under. An entry in doNotTranslate_ is a component name or, after an
    // exclamation mark, a class: "!TButton" leaves out every TButton.
    return !dynamic_cast<const TtrCustomLang*>(&component) && !dynamic_cast<const TLanguageDispatcher*>(&component)
           && !component.Name().empty() && doNotTranslate_->IndexOf(component.Name()) < 0
           && doNotTranslate_->IndexOf("!" + component.ClassName()) < 0;
}

// Works in two stages for each component: the switch gathers the matching properties as Found
// entries, then one loop applies exclusions, reads each value and hands it to CollectValue.
void TtrCustomLang::CollectListStrings(rtl::TStrings* list, TStringsType type)
{
    if (!list)
        return;
    classes::TComponent& owner = *Owner();
    std::vector<classes::TComponent*> visited;
    // The owner joins the walk for its other strings alone. Its caption, hint and font are written
    // by CollectOwnerLines.
    if (type == stOtherStrings)
        visited.push_back(&owner);
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        classes::TComponent* component = owner.Components(i);
        if (!CollectsFrom(*component))
            continue;
        visited.push_back(component);
    }
    for (classes::TComponent* component : visited) {
        const std::string name = component == &owner ? owner.ClassName() : component->Name();
        std::vector<Found> found;
        TtrPropInfoList props(*component);
        switch (type) {
        case stCaptions:
        case stHints:
        case stDisplayLabels:
        case stFonts:
            // A component that does not publish the property adds nothing to found.
            if (const classes::TPropInfo* prop = props.Find(FixedProperty(type)))
                found.push_back({name, prop->name, component, prop});
            break;
        case stMultiLines:
            if (rtl::SameText(component->ClassName(), "TFormStorage"))
                break;
            for (int i = 0; i < props.Count(); ++i)
                if (const classes::TPropInfo* prop = props.Items(i); prop->getStrings && CollectsLines(*component, *prop))
                    found.push_back({name + "." + prop->name, prop->name, component, prop});
            break;
        case stOtherStrings:
            for (int i = 0; i < props.Count(); ++i) {
                const classes::TPropInfo* prop = props.Items(i);
                // Caption, Hint and DisplayLabel have lists of their own, and collecting them here
                // would store them twice. Name is the key the lines are found by, so it is no text
                // to translate.
                if (IsStringKind(*prop) && prop->name != "Name" && !rtl::SameText(prop->name, "Caption")
                    && !rtl::SameText(prop->name, "Hint") && !rtl::SameText(prop->name, "DisplayLabel"))
                    found.push_back({name + "." + prop->name, prop->name, component, prop});
            }
            // Depth 0 takes just the object's own strings, as in "Edit1.Properties.Text".
            // DropUnresolvableLines deletes other-string lines that are nested deeper than this.
            if (const classes::TPropInfo* properties = props.Find("Properties"); properties && properties->getObject)
                if (classes::TObject* object = classes::GetObjectProp(*component, *properties))
                    StringProperties(*object, name + ".Properties", 0, found);
            break;
        case stCollections:
            CollectionProperties(*component, name, found);
            if (const classes::TPropInfo* properties = props.Find("Properties"); properties && properties->getObject)
                if (classes::TObject* object = classes::GetObjectProp(*component, *properties))
                    CollectionProperties(*object, name + ".Properties", found);
            break;
        default:
            return;
        }
        for (const Found& item : found) {
            // A component that follows its parent's font gets no font line and loses any it had,
            // as if Font were excluded.
            const bool parentFont = type == stFonts && HasParentFont(*component);
            if (IsPropertyExcluded(name, item.property) || parentFont) {
                // Deletes this one identifier's line. RemoveIdentifierLines would look for
                // "Grid1.Title", which does not match "Grid1.Columns[0].Title".
                if (type == stCollections) {
                    if (const int line = IndexOfPrefix(*list, item.identifier + Delimiter()); line >= 0)
                        list->Delete(line);
                    continue;
                }
                RemoveIdentifierLines(list, name, type, item.property);
                if (type == stFonts)
                    RemoveIdentifierLines(GetListByType(stCharSets), name, stCharSets, item.property);
                continue;
            }
            // The apply pass has to write the text back, so a property that cannot be both read
            // and written gets no line.
            if (!item.prop->IsReadable() || !item.prop->IsWritable())
                continue;
            std::string value;
            if (type == stFonts) {
                if (!PublishedFont(*component))
                    continue;
                value = GetFontName(component);
            } else if (item.prop->getStrings) {
                // The comma text puts all the lines into one value that fits a single field. An
                // unset list leaves the value empty.
                if (const rtl::TStrings* lines = classes::GetStringsProp(*item.holder, *item.prop))
                    value = lines->CommaText();
            } else if (IsStringKind(*item.prop)) {
                try {
                    value = GetStringProperty(item.holder, *item.prop, wideCharset_);
                } catch (const rtl::EAbort&) {
                    // Passed on to the step in CollectStrings, which ends the pass for this type.
                    // Other library exceptions leave the value empty, and the walk goes on.
                    throw;
                } catch (const rtl::Exception&) {
                }
            } else {
                continue;
            }
            // A menu item with the caption "-" is a separator line and has no text to translate.
            if (type == stCaptions && value == "-" && dynamic_cast<gui::TMenuItem*>(component))
                continue;
            CollectValue(*list, type, *component, item.identifier, value);
        }
    }
}

void TtrCustomLang::CollectValue(rtl::TStrings& list, TStringsType type, classes::TComponent& component,
                                 const std::string& identifier, const std::string& value)
{
    // An existing line is changed at design time only. An empty field is filled just for language
    // 1; in another language it stays empty, so the untranslated text is not stored as a
    // translation.
    if (const int existing = IndexOfPrefix(list, identifier + Delimiter()); existing >= 0) {
        const std::string text = GetDelimitedField(list.Strings(existing), Delimiter(), activeLanguage_);
        if (Designing() && text != value && (!text.empty() || activeLanguage_ == 1))
            SetLineValue(&list, value, activeLanguage_, identifier);
        return;
    }
    // Reached only when there is no line yet, so lines already present for action-linked
    // components are kept.
    if ((type == stCaptions || type == stHints) && IsActionLinked(component))
        return;
    // A set-aside line without a delimiter carries no texts to take over.
    const std::string stale = FindStaleLineByText(value);
    // Carries translations over when a component was renamed. With "|" as delimiter, a stale
    // "Button1|OK|Valider" found by its text becomes "OkButton|OK|Valider": everything from the
    // first delimiter on is kept.
    if (const std::size_t texts = stale.find(Delimiter()); texts != std::string::npos) {
        list.Add(identifier + stale.substr(texts));
    } else if (autoSkipEmpties_ && value.empty()) {
        return;
    } else {
        // With three languages this gives the identifier, the value and then three delimiters: two
        // empty fields and a closing delimiter.
        list.Add(identifier + Delimiter() + value + std::string(std::size_t(numOfLanguages_), Delimiter()));
    }
    // Follows a newly added font line. The returns above leave the charset list alone.
    if (type == stFonts)
        CollectCharsetLine(component, identifier);
}

void TtrCustomLang::CollectCharsetLine(classes::TComponent& component, const std::string& identifier)
{
    rtl::TStringList* charsets = GetListByType(stCharSets);
    const std::string_view name = rtl::CharsetToName(GetFontCharset(&component));
    // A charset without a known name gets no line.
    if (!charsets || name.empty() || IsPropertyExcluded(component.Name(), "Charset"))
        return;
    for (int i = 0; i < charsets->Count(); ++i)
        if (charsets->Strings(i).find(identifier + Delimiter()) != std::string::npos)
            return;
    charsets->Add(identifier + Delimiter() + std::string(name) + std::string(std::size_t(numOfLanguages_), Delimiter()));
}

void TtrCustomLang::CollectPropertiesLists()
{
    rtl::TStringList* multiLines = GetListByType(stMultiLines);
    // Excluding "Properties" switches off these lists for every component; a single list is
    // excluded by its own name further down.
    if (!multiLines || excludedProperties_->IndexOf("Properties") >= 0)
        return;
    classes::TComponent& owner = *Owner();
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        classes::TComponent* component = owner.Components(i);
        if (!CollectsFrom(*component))
            continue;
        const classes::TPropInfo* properties = TtrPropInfoList(*component).Find("Properties");
        classes::TObject* object =
            properties && properties->getObject ? classes::GetObjectProp(*component, *properties) : nullptr;
        if (!object)
            continue;
        TtrPropInfoList props(*object);
        for (int k = 0; k < props.Count(); ++k) {
            const classes::TPropInfo& prop = *props.Items(k);
            const rtl::TStrings* lines = prop.getStrings ? classes::GetStringsProp(*object, prop) : nullptr;
            if (!lines)
                continue;
            const std::string identifier = component->Name() + ".Properties." + prop.name;
            if (IsPropertyExcluded(component->Name(), prop.name)) {
                // The component argument includes ".Properties", so the prefix built is
                // "Memo1.Properties.Lines" and the delimiter, matching the identifier above.
                RemoveIdentifierLines(multiLines, component->Name() + ".Properties", stMultiLines, prop.name);
                continue;
            }
            CollectValue(*multiLines, stMultiLines, *component, identifier, lines->CommaText());
        }
    }
}

// --- lines ---

void TtrCustomLang::SetLineValue(rtl::TStrings* list, const std::string& text, int language,
                                 const std::string& identifier)
{
    // Field 0 is the identifier, so languages count from 1.
    if (!list || language < 1)
        return;
    // At run time the string texts are also held in two look-ups, which must change together with
    // the list. Their values are indexed from 0, hence language - 1.
    if (!Designing() && list == GetListByType(stStrings))
        for (TtrStringsCollection* lookup : {&stringsLookup_, &resourceLookup_}) {
            const int index = lookup->IndexOfIdentifier(identifier);
            if (index < 0 || language > lookup->Items(index).Values.Count())
                continue;
            lookup->Items(index).Values.SetStrings(language - 1, text);
            // The resource look-up is searched by the texts of its sort language.
            if (lookup->SortLanguage() == language)
                lookup->Resort();
        }
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Strings(i);
        // Identifiers are compared without regard to case, and the first match is the one changed.
        if (!rtl::AnsiSameText(LineIdentifier(line, Delimiter()), identifier))
            continue;
        // Steps past one delimiter per language. In "Id|A|B|" with language 2, start becomes 3 and
        // then 5, and end is 6, so "B" is replaced. A line with too few fields is left as it is.
        std::size_t start = 0;
        for (int n = 0; n < language; ++n) {
            start = line.find(Delimiter(), n == 0 ? 0 : start);
            if (start == std::string::npos)
                return;
            ++start;
        }
        const std::size_t end = line.find(Delimiter(), start);
        // The last field had no closing delimiter, so one is added after the new text.
        if (end == std::string::npos)
            list->SetStrings(i, line.substr(0, start) + text + Delimiter());
        else
            list->SetStrings(i, line.substr(0, start) + text + line.substr(end));
        return;
    }
}

void TtrCustomLang::SetLineValueRef(rtl::TStrings*& list, const std::string& text, int language,
                                    const std::string& identifier)
{
    SetLineValue(list, text, language, identifier);
}

void TtrCustomLang::RemoveIdentifierLines(rtl::TStrings* list, const std::string& component, TStringsType type,
                                          const std::string& property)
{
    if (!list)
        return;
    // For a component Edit1 the prefix is "Edit1|" for captions, "Edit1.Text|" for other strings
    // and "Grid1.Columns" for a grid's collection, taking "|" as delimiter. The last has no
    // delimiter because "[0]" and the item's property follow.
    std::string prefix = component;
    if (type == stMultiLines || type == stOtherStrings)
        prefix += "." + property + Delimiter();
    else if (type == stCollections)
        prefix += "." + property;
    else
        prefix += Delimiter();
    // Runs backwards so that a deletion does not shift the lines still to be tested. A collection
    // may have many lines, one for each item and property, so the search goes on; the other types
    // stop after one.
    for (int i = list->Count() - 1; i >= 0; --i)
        if (list->Strings(i).starts_with(prefix)) {
            list->Delete(i);
            if (type != stCollections)
                return;
        }
}

std::string TtrCustomLang::FindStaleLineByText(const std::string& text) const
{
    if (!staleLines_)
        return {};
    // The first match wins and stays in the list, so two new components with the same text can
    // both take over its translations.
    for (int i = 0; i < staleLines_->Count(); ++i)
        if (GetLineField(*staleLines_, i, true) == text)
            return staleLines_->Strings(i);
    return {};
}

void TtrCustomLang::DropUnresolvableLines()
{
    classes::TComponent& owner = *Owner();
    for (TStringsType type : {stCaptions, stHints, stDisplayLabels, stFonts, stCharSets, stMultiLines,
                              stOtherStrings, stCollections}) {
        rtl::TStringList* list = GetListByType(type);
        if (!list)
            continue;
        // Dotted identifiers name the component before the first point and the property path after
        // it. For the other types the whole identifier is the component's name.
        const bool dotted = type == stMultiLines || type == stOtherStrings || type == stCollections;
        for (int i = list->Count() - 1; i >= 0; --i) {
            const std::string identifier = LineIdentifier(list->Strings(i), Delimiter());
            const std::size_t point = dotted ? identifier.find('.') : std::string::npos;
            const std::string name = identifier.substr(0, point);
            classes::TObject* holder = name.empty() ? nullptr : FindNamedComponent(owner, name);
            std::string property = FixedProperty(type);
            if (dotted) {
                std::string path = point == std::string::npos ? std::string() : identifier.substr(point + 1);
                // "Grid1.Columns[0].Title" is cut to "Columns" and
                // "Edit1.Properties.Items[2].Text" to "Properties.Items". For the other dotted
                // types a path with two or more points is cleared, which makes the line
                // unresolvable.
                if (type == stCollections)
                    path = path.substr(0, path.find('['));
                else if (const std::size_t second = path.find('.'); second != std::string::npos
                         && path.find('.', second + 1) != std::string::npos)
                    path.clear();
                const std::size_t last = path.rfind('.');
                property = last == std::string::npos ? path : path.substr(last + 1);
                // With one nested level, the property is looked up in the object behind the first
                // name. For "Properties.Items" the holder becomes the Properties object; an unset
                // object leaves it null and the line goes.
                if (holder && last != std::string::npos) {
                    const classes::TPropInfo* first = TtrPropInfoList(*holder).Find(path.substr(0, last));
                    holder = first && first->getObject ? classes::GetObjectProp(*holder, *first) : nullptr;
                }
            }
            const classes::TPropInfo* prop = holder && !property.empty() ? TtrPropInfoList(*holder).Find(property)
                                                                          : nullptr;
            bool fits = prop != nullptr;
            // For a collection it is enough that the property exists: neither the item index nor
            // the item's property is checked. The other types must also have the expected kind, so
            // a line whose property became another kind is dropped.
            if (fits && type != stCollections) {
                const bool classKind = type == stFonts || type == stCharSets || type == stMultiLines;
                fits = classKind ? prop->Kind() == classes::TTypeKind::Class : IsStringKind(*prop);
            }
            if (!fits)
                list->Delete(i);
        }
    }
}

// --- reading the components ---

std::string TtrCustomLang::GetPropertyText(classes::TComponent* component, const std::string& property) const
{
    if (!component)
        return {};
    const classes::TPropInfo* prop = TtrPropInfoList(*component).Find(property);
    // A missing property and one that is not a string look the same to the caller: both give an
    // empty text.
    if (!prop || !IsStringKind(*prop))
        return {};
    return GetStringProperty(component, *prop, wideCharset_);
}

std::string TtrCustomLang::GetFontName(classes::TComponent* component) const
{
    const gui::TFont* font = component ? PublishedFont(*component) : nullptr;
    return font ? font->Name() : std::string();
}

std::uint8_t TtrCustomLang::GetFontCharset(classes::TComponent* component) const
{
    const gui::TFont* font = component ? PublishedFont(*component) : nullptr;
    // Without a published font the result is the default charset, so callers need no separate test
    // for it.
    return font ? font->Charset() : std::uint8_t(rtl::DEFAULT_CHARSET);
}

}  // namespace translation
