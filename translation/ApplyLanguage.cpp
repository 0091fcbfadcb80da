// Applying a language: the window's texts, fonts, string lists, collection items and, on request, the
// program's format settings are set from the component's lists for the active language.
#include "platform/classes/Collection.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "translation/Lang.h"
#include "translation/LangStrUtils.h"
#include "translation/PropInfoList.h"
#include "translation/TestMode.h"
#include "translation/WideText.h"

#include <functional>
#include <optional>
#include <vector>

namespace translation {

namespace {

using enum TStringsType;

// A quiet abort (a text that does not convert for a wide-string property) ends the step it happens in,
// not the whole apply.
void Step(const std::function<void()>& step)
{
    // Only rtl::EAbort stops here. Any other exception passes through to the caller of
    // ApplyLanguage, and the steps after it do not run.
    try {
        step();
    } catch (const rtl::EAbort&) {
    }
}

// The charset of a name, compared exactly or without regard to case.
std::optional<int> CharsetOfName(std::string_view name, bool ignoreCase)
{
    if (!ignoreCase)
        return rtl::CharsetFromName(name);
    for (const rtl::CharsetEntry& entry : rtl::CharsetTable())
        if (rtl::SameText(entry.name, name))
            return entry.charset;
    // An empty or unknown name gives no charset, and the callers then leave the font's charset as
    // it is.
    return std::nullopt;
}

// A string list takes the items of a comma text: existing lines overwritten, missing ones appended,
// extra ones deleted. A sorted list keeps its order rule but not during the change.
void ApplyCommaText(rtl::TStrings& target, const std::string& text)
{
    // Equal contents return before anything is touched, so a list that already shows the language
    // gets no update and no change of sorting.
    if (target.CommaText() == text)
        return;
    rtl::TStringList items;
    items.SetCommaText(text);
    // Only a TStringList can be sorted, so for another kind of list the cast gives null and the
    // sorting steps are skipped.
    auto* sorted = dynamic_cast<rtl::TStringList*>(&target);
    const bool wasSorted = sorted && sorted->Sorted();
    // Sorting must be off while lines are written by index and appended, because Add on a sorted
    // list chooses its own position and the indexes of the loop below would no longer match the
    // items.
    if (wasSorted)
        sorted->SetSorted(false);
    target.BeginUpdate();
    for (int i = 0; i < items.Count(); ++i) {
        if (i < target.Count())
            target.SetStrings(i, items.Strings(i));
        else
            target.Add(items.Strings(i));
    }
    // Deleting from the end leaves the indexes of the remaining lines unchanged.
    while (target.Count() > items.Count())
        target.Delete(target.Count() - 1);
    target.EndUpdate();
    if (wasSorted)
        sorted->SetSorted(true);
}

// As above for a control's own list: a list control keeps its selected index, a memo its word wrap
// (off while the lines change, so that they are not wrapped into more).
void ApplyControlLines(classes::TComponent& component, rtl::TStrings& lines, const std::string& text)
{
    if (auto* memo = dynamic_cast<gui::TCustomMemo*>(&component)) {
        const bool wrap = memo->WordWrap();
        memo->SetWordWrap(false);
        ApplyCommaText(lines, text);
        memo->SetWordWrap(wrap);
    } else if (auto* list = dynamic_cast<gui::TCustomListBox*>(&component)) {
        // The index is read before the lines change and set again afterwards, because rewriting
        // the items of a list control can lose its selection.
        const int index = list->ItemIndex();
        ApplyCommaText(lines, text);
        list->SetItemIndex(index);
    } else if (auto* combo = dynamic_cast<gui::TCustomComboBox*>(&component)) {
        const int index = combo->ItemIndex();
        ApplyCommaText(lines, text);
        combo->SetItemIndex(index);
    } else {
        ApplyCommaText(lines, text);
    }
}

// The first entries of a comma text over the names, as many as both have.
template <std::size_t N>
void ReplaceNames(std::array<std::string, N>& names, const std::string& text)
{
    rtl::TStringList items;
    items.SetCommaText(text);
    // Three entries for twelve months replace the first three names and leave nine as they were;
    // entries beyond N are ignored.
    for (std::size_t i = 0; i < N && int(i) < items.Count(); ++i)
        names[i] = items.Strings(int(i));
}

// Writes into the shared default format settings, so the change reaches all code that formats with
// them, not just this window. The text must not be empty, since the separators take its first
// character; ApplyLine checks that before calling.
void ApplyLocaleItem(std::string_view name, const std::string& text)
{
    rtl::FormatSettings& settings = rtl::DefaultFormatSettings();
    // A name that matches no locale item leaves -1, which falls to the default case and changes
    // nothing.
    int item = -1;
    for (int i = 0; i < kLocaleItemCount; ++i)
        if (LocaleItemName(i) == name)
            item = i;
    switch (item) {
    // The case numbers are the positions LocaleItemName gives its names, so the two must be
    // changed together.
    case 0: settings.CurrencyString = text; break;
    case 1: settings.ThousandSeparator = text[0]; break;
    case 2: settings.DecimalSeparator = text[0]; break;
    case 3: settings.DateSeparator = text[0]; break;
    case 4: settings.ShortDateFormat = text; break;
    case 5: settings.LongDateFormat = text; break;
    case 6: settings.TimeSeparator = text[0]; break;
    case 7: settings.TimeAMString = text; break;
    case 8: settings.TimePMString = text; break;
    case 9: settings.ShortTimeFormat = text; break;
    case 10: settings.LongTimeFormat = text; break;
    case 11: ReplaceNames(settings.ShortMonthNames, text); break;
    case 12: ReplaceNames(settings.LongMonthNames, text); break;
    case 13: ReplaceNames(settings.ShortDayNames, text); break;
    case 14: ReplaceNames(settings.LongDayNames, text); break;
    default: break;
    }
}

// The parts of a Collections identifier: Component.Collection[index].Property, the collection path and
// the item path each possibly "A.B".
struct CollectionPath {
    std::string component;
    std::string collection;
    std::string index;
    std::string item;
};

// "Grid1.Columns[2].Title.Caption" gives the component Grid1, the collection Columns, the index
// "2" and the item Title.Caption. The parts are only cut out, not checked: an empty or non-numeric
// index is refused later by ItemIndex.
std::optional<CollectionPath> SplitCollectionPath(const std::string& identifier)
{
    const std::size_t point = identifier.find('.');
    const std::size_t open = identifier.find('[', point == std::string::npos ? 0 : point);
    // A missing bracket is carried along as npos. The condition below tests for npos before it
    // calls compare, which would throw for a position past the end.
    const std::size_t close = open == std::string::npos ? open : identifier.find(']', open);
    if (point == std::string::npos || open == std::string::npos || close == std::string::npos
        || identifier.compare(close, 2, "].") != 0)
        return std::nullopt;
    return CollectionPath{identifier.substr(0, point), identifier.substr(point + 1, open - point - 1),
                          identifier.substr(open + 1, close - open - 1), identifier.substr(close + 2)};
}

// The object a path "A" or "A.B" of class properties leads to from object; null when a part is missing
// or empty.
classes::TObject* FollowObjectPath(classes::TObject* object, std::string_view path)
{
    // Each round takes one name off the front of the path. An empty path returns the object
    // itself, which ApplyCollectionLines relies on for a property that sits directly on the
    // collection item.
    while (object && !path.empty()) {
        const std::size_t point = path.find('.');
        const classes::TPropInfo* prop = TtrPropInfoList(*object).Find(path.substr(0, point));
        if (!prop || !prop->getObject)
            return nullptr;
        object = classes::GetObjectProp(*object, *prop);
        path = point == std::string_view::npos ? std::string_view() : path.substr(point + 1);
    }
    return object;
}

// The decimal index of a Collections line; none for anything else.
std::optional<int> ItemIndex(const std::string& text)
{
    // The digit test refuses signs and blanks before the conversion, so an index is never
    // negative. A number too large for 32 bits fails in TryStrToInt and also gives none.
    std::int32_t index = 0;
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !rtl::TryStrToInt(text, index))
        return std::nullopt;
    return index;
}

}  // namespace

// --- the pass ---

void TtrCustomLang::ApplyLanguage()
{
    // The helpers below dereference Owner() without a test of their own, so a component without an
    // owner has to stop here.
    if (isAuxiliary_ || !Owner())
        return;
    // A selector of -1 applies every type; any other value applies only the type with that number.
    auto selects = [this](TStringsType type) { return applySelector_ == -1 || applySelector_ == int(type); };
    ChooseWideCharset(*this);
    // The extended translations run once, either here or after the lists, and only in a full
    // apply. Where both set the same property, the later one wins, so translateExtendedFirst_
    // decides which text stays.
    if (translateExtendedFirst_ && applySelector_ == -1)
        Step([this] { ApplyExtendedTranslations(*this); });
    // The owner's texts, like its font further down, are applied whatever the selector says.
    Step([this] { ApplyOwnerTexts(); });
    for (TStringsType type : {stCaptions, stHints, stDisplayLabels})
        if (selects(type))
            Step([this, type] { ApplyListStrings(GetListByType(type), type); });
    // Charsets have no pass of their own: ApplyLine sets them together with the font name.
    // Selecting only charsets therefore runs the font list.
    if (!ownerHasNoFont_ && (selects(stFonts) || applySelector_ == int(stCharSets)))
        Step([this] { ApplyListStrings(GetListByType(stFonts), stFonts); });
    Step([this] { ApplyOwnerFont(); });
    // Format settings belong to the whole program, so they also need changeLocales_, even when the
    // selector names them.
    for (TStringsType type : {stMultiLines, stOtherStrings, stLocales, stCollections})
        if (selects(type) && (type != stLocales || changeLocales_))
            Step([this, type] { ApplyListStrings(GetListByType(type), type); });
    if (!translateExtendedFirst_ && applySelector_ == -1)
        Step([this] { ApplyExtendedTranslations(*this); });
    // The event comes last, so a handler sees the window with the new texts and can override them.
    if (OnChangeLanguage)
        OnChangeLanguage(this);
}

// Tries the field of the active language, then the test mode text, then, with ttGetDefault, the
// default field. The test mode text is used only for languages above 1 and not for fonts, locales
// or charsets. An empty result means there is nothing to apply, and the callers then leave the
// property's text alone.
std::string TtrCustomLang::LineText(const rtl::TStrings& list, int index, TStringsType type) const
{
    const std::string line = list.Strings(index);
    std::string text = GetFieldWithDefault(*this, line, activeLanguage_);
    if (text.empty() && activeLanguage_ > 1 && type != stFonts && type != stLocales && type != stCharSets
        && ActiveTestMode(*this))
        text = TestModeText(*this, line);
    if (text.empty() && translateType_ == TTranslateType::ttGetDefault)
        text = GetLineField(list, index, true);
    return text;
}

// Sets the owner's own caption and hint. Their lines stand first in the lists and are named by the
// owner's class, not by a component name, so ApplyLine could not find them among the owned
// components.
void TtrCustomLang::ApplyOwnerTexts()
{
    classes::TComponent& owner = *Owner();
    try {
        for (auto [type, property] : {std::pair{stCaptions, "Caption"}, std::pair{stHints, "Hint"}}) {
            const rtl::TStringList* list = GetListByType(type);
            if (!list || list->Count() == 0 || !IsOwnerTranslated()
                || smartExcludeProps_->IndexOf(owner.ClassName() + "." + property) >= 0
                || !HasPropertyOfKind(&owner, property, kStringKinds))
                continue;
            // The first line may belong to an ordinary component; only one that carries the
            // owner's class name is used here.
            if (!rtl::AnsiSameText(LineIdentifier(list->Strings(0), Delimiter()), owner.ClassName()))
                continue;
            const std::string text = LineText(*list, 0, type);
            // An owner linked to an action keeps the text it has from that action.
            if (!text.empty() && !(HasPropertyOfKind(&owner, "Action", kClassKind) && IsActionLinked(owner)))
                SetPropertyText(*this, &owner, property, text);
        }
    } catch (const rtl::EAbort&) {
        // Passed on so that Step ends this step. Other rtl exceptions are swallowed below, and as
        // the try block surrounds the loop, a failure at the caption also skips the hint.
        throw;
    } catch (const rtl::Exception&) {
    }
}

// Changes the owner's published font in place. All of it, the charset included, depends on the
// first line of the font list naming the owner's class.
void TtrCustomLang::ApplyOwnerFont()
{
    classes::TComponent& owner = *Owner();
    const rtl::TStringList* fonts = GetListByType(stFonts);
    gui::TFont* font = HasPropertyOfKind(&owner, "Font", kClassKind, "TFont") ? PublishedFont(owner) : nullptr;
    if (!fonts || fonts->Count() == 0 || !IsOwnerTranslated() || !font
        || smartExcludeProps_->IndexOf(owner.ClassName() + ".Font") >= 0
        || !rtl::AnsiSameText(LineIdentifier(fonts->Strings(0), Delimiter()), owner.ClassName()))
        return;
    // The field is read directly and not through LineText, so the owner's font name never comes
    // from test mode.
    std::string name = GetDelimitedField(fonts->Strings(0), Delimiter(), activeLanguage_);
    if (name.empty() && translateType_ == TTranslateType::ttGetDefault)
        name = GetLineField(*fonts, 0, true);
    if (!name.empty())
        font->SetName(name);
    // The charset is set even when the font name is empty. Its name must match exactly here, while
    // ApplyLine ignores case for the fonts of components.
    if (const rtl::TStringList* charsets = GetListByType(stCharSets))
        if (std::optional<int> charset =
                CharsetOfName(FindLineField(*charsets, owner.ClassName(), activeLanguage_), false))
            font->SetCharset(gui::TFontCharset(*charset));
}

void TtrCustomLang::ApplyListStrings(rtl::TStrings* list, TStringsType type)
{
    if (!list)
        return;
    // Lines that name nothing are removed first, which can empty the list, so the count is tested
    // only afterwards.
    DropStaleLines(list, type);
    if (list->Count() == 0)
        return;
    if (type == stCollections)
        return ApplyCollectionLines(*list);
    classes::TComponent& owner = *Owner();
    // For a translated form, a first line that carries its class name was already handled by
    // ApplyOwnerTexts or ApplyOwnerFont, so the loop starts at 1. For any other owner the loop
    // starts at 0.
    const bool ownLine = (type == stCaptions || type == stHints || type == stFonts)
        && dynamic_cast<gui::TCustomForm*>(&owner) && IsOwnerTranslated()
        && list->Strings(0).find(owner.ClassName() + Delimiter()) != std::string::npos;
    for (int i = ownLine ? 1 : 0; i < list->Count(); ++i)
        ApplyLine(LineIdentifier(list->Strings(i), Delimiter()), LineText(*list, i, type), type);
}

void TtrCustomLang::ApplyLine(const std::string& identifier, const std::string& text, TStringsType type)
{
    // A locale line names a format setting and not a component, so it must leave before the
    // component lookup.
    if (type == stLocales) {
        if (!text.empty())
            ApplyLocaleItem(identifier, text);
        return;
    }
    std::string name = identifier;
    std::string property;
    std::string sub;
    switch (type) {
    case stCaptions: property = "Caption"; break;
    case stHints: property = "Hint"; break;
    case stDisplayLabels: property = "DisplayLabel"; break;
    case stFonts: property = "Font"; break;
    default: {
        // "Edit1.Hint" gives the component Edit1 and the property Hint. "Edit1.Properties.Items"
        // gives Edit1, Properties and the sub-property Items. Only the first two points split, so
        // anything after them stays in sub. An identifier without a point names no property and is
        // skipped.
        const std::size_t point = identifier.find('.');
        if (point == std::string::npos)
            return;
        name = identifier.substr(0, point);
        property = identifier.substr(point + 1);
        if (const std::size_t second = property.find('.'); second != std::string::npos) {
            sub = property.substr(second + 1);
            property.resize(second);
        }
    }
    }
    if (doNotTranslate_->IndexOf(name) >= 0)
        return;
    classes::TComponent* component = FindNamedComponent(*Owner(), name);
    const classes::TPropInfo* prop = component ? TtrPropInfoList(*component).Find(property) : nullptr;
    // The current value is read before it is replaced, so the property must allow both.
    if (!prop || !prop->IsReadable() || !prop->IsWritable())
        return;
    if (type == stFonts || type == stMultiLines) {
        try {
            if (type == stFonts) {
                auto* font = prop->getObject ? dynamic_cast<gui::TFont*>(classes::GetObjectProp(*component, *prop))
                                             : nullptr;
                // A component that uses its parent's font is skipped, since giving it a font of
                // its own would cut it off from later changes of the parent's font.
                if (!font || HasParentFont(*component))
                    return;
                // Charset and name are collected in a copy so that the property is set once with
                // both. The copy starts from the current font, which preserves size, style and
                // colour.
                gui::TFont changed;
                changed.Assign(font);
                if (const rtl::TStringList* charsets = GetListByType(stCharSets))
                    if (std::optional<int> charset =
                            CharsetOfName(FindLineField(*charsets, name, activeLanguage_), true))
                        changed.SetCharset(gui::TFontCharset(*charset));
                if (!text.empty())
                    changed.SetName(text);
                // The font passed is a local that ends with this block, so the property's setter
                // has to copy it and must not keep the pointer.
                classes::SetObjectProp(*component, *prop, &changed);
            } else if (!text.empty() && !sub.empty()) {
                classes::TObject* object = prop->getObject ? classes::GetObjectProp(*component, *prop) : nullptr;
                const classes::TPropInfo* subProp = object ? TtrPropInfoList(*object).Find(sub) : nullptr;
                if (subProp && subProp->getStrings)
                    if (rtl::TStrings* lines = classes::GetStringsProp(*object, *subProp))
                        ApplyCommaText(*lines, text);
            } else if (!text.empty() && prop->getStrings) {
                if (rtl::TStrings* lines = classes::GetStringsProp(*component, *prop))
                    ApplyControlLines(*component, *lines, text);
            }
        } catch (const rtl::EListError&) {
        }
        return;
    }
    // Captions, hints, display labels and other strings: a text that cannot be set is left alone.
    try {
        if (!sub.empty()) {
            classes::TObject* object = prop->getObject ? classes::GetObjectProp(*component, *prop) : nullptr;
            const classes::TPropInfo* subProp = object ? TtrPropInfoList(*object).Find(sub) : nullptr;
            if (text.empty() || !subProp || !(kStringKinds & KindOf(subProp->Kind())))
                return;
            // The sub-object's wide texts are widened with the process code page.
            const int charset = subProp->Kind() == classes::TTypeKind::WString ? rtl::DEFAULT_CHARSET : wideCharset_;
            // Writing only a different text spares the object a setter call and whatever that sets
            // off.
            if (GetStringProperty(object, *subProp, charset) != text)
                SetStringProperty(*object, *subProp, text, charset);
            return;
        }
        if (text.empty() || !(kStringKinds & KindOf(prop->Kind()))
            || GetStringProperty(component, *prop, wideCharset_) == text)
            return;
        // A property may hold the full path of a file that the list names relatively. If
        // "..\Data\a.txt" expands to the current value, the property already points to that file
        // and keeps its full path. A caption such as "Wait..." also passes the first test, but the
        // comparison with the expanded name then decides.
        if (type == stDisplayLabels || type == stOtherStrings) {
            const bool relative = text.find("..") != std::string::npos || text.find(".\\") != std::string::npos;
            if (relative && rtl::ExpandFileName(text) == GetStringProperty(component, *prop, wideCharset_))
                return;
        } else if (IsActionLinked(*component)) {
            // Caption and hint of a component linked to an action come from the action, so they
            // are not set on the component.
            return;
        }
        SetStringProperty(*component, *prop, text, wideCharset_);
    } catch (const std::exception&) {
    }
}

void TtrCustomLang::ApplyCollectionLines(rtl::TStrings& list)
{
    // The index advances only when a line stays. After a deletion the next line has moved to
    // position i and must be looked at there.
    for (int i = 0; i < list.Count();) {
        const std::string identifier = LineIdentifier(list.Strings(i), Delimiter());
        const std::string text = LineText(list, i, stCollections);
        const std::optional<CollectionPath> path = SplitCollectionPath(identifier);
        // Lines of an excluded component stay in the list; without this test they would go on to
        // the checks below, which can delete them.
        if (path && doNotTranslate_->IndexOf(path->component) >= 0) {
            ++i;
            continue;
        }
        classes::TComponent* component = path ? FindNamedComponent(*Owner(), path->component) : nullptr;
        auto* collection = dynamic_cast<classes::TCollection*>(FollowObjectPath(component, path ? path->collection : ""));
        const std::optional<int> index = path ? ItemIndex(path->index) : std::nullopt;
        classes::TObject* holder = nullptr;
        std::string property;
        // The index is not compared with the count here: DropStaleLines, which ApplyListStrings
        // calls first, has already set aside lines whose index lies at or past the end.
        if (collection && index && !path->item.empty()) {
            // "Title.Caption" leads from the item through Title to the property Caption. Plain
            // "Caption" has an empty path, so the holder is the item itself.
            const std::size_t last = path->item.rfind('.');
            property = last == std::string::npos ? path->item : path->item.substr(last + 1);
            holder = FollowObjectPath(collection->Items(*index),
                                      last == std::string::npos ? "" : std::string_view(path->item).substr(0, last));
        }
        const classes::TPropInfo* prop = holder ? TtrPropInfoList(*holder).Find(property) : nullptr;
        if (!prop || !prop->IsReadable() || !prop->IsWritable()
            || !(prop->getStrings || (kStringKinds & KindOf(prop->Kind())))) {
            // A line that leads to no usable string or string list property is deleted for good;
            // it does not go to the lines set aside.
            list.Delete(i);
            continue;
        }
        if (prop->getStrings) {
            if (rtl::TStrings* lines = classes::GetStringsProp(*holder, *prop); lines && !text.empty())
                ApplyCommaText(*lines, text);
        } else if (!text.empty()) {
            // If the current text cannot be read it counts as empty, so the new text is still
            // written. A quiet abort ends the whole step instead, leaving the remaining lines
            // unapplied.
            std::string current;
            try {
                current = GetStringProperty(holder, *prop, wideCharset_);
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const rtl::Exception&) {
            }
            if (current != text)
                SetStringProperty(*holder, *prop, text, wideCharset_);
        }
        ++i;
    }
}

// --- lines set aside ---

rtl::TStringList& TtrCustomLang::EnsureStaleLines()
{
    if (!staleLines_)
        staleLines_ = std::make_unique<rtl::TStringList>();
    return *staleLines_;
}

// Takes out of a list the lines that no longer match the window. Those whose component or
// collection item is missing move to staleLines_, while those an action overrides and, with
// autoSkipEmpties_, empty ones are discarded. The types excluded at the top have no lines that
// name components.
void TtrCustomLang::DropStaleLines(rtl::TStrings* list, TStringsType type)
{
    if (!list || !Owner() || type == stDlgsCaptions || type == stStrings || type == stLocales)
        return;
    classes::TComponent& owner = *Owner();
    // The kept lines are gathered and put back once: deleting line by line moved the lines behind each,
    // quadratic for a file of many lines that name nothing.
    enum class Fate : std::uint8_t { keep, setAside, drop };
    std::vector<Fate> fates(std::size_t(list->Count()), Fate::keep);
    if (type == stCollections) {
        for (int i = 0; i < list->Count(); ++i) {
            const std::string identifier = LineIdentifier(list->Strings(i), Delimiter());
            const std::optional<CollectionPath> path = SplitCollectionPath(identifier);
            // A component that is not found leaves holder null, and the tests below then set the
            // line aside.
            classes::TComponent* component = path ? owner.FindComponent(path->component) : nullptr;
            classes::TObject* holder = component;
            std::string collectionName = path ? path->collection : "";
            // One level of nesting is followed, and only through a property called Properties; 11
            // is the length of "Properties." with its point. Any other path with a point matches
            // no property name and the line is set aside.
            if (holder && collectionName.starts_with("Properties.")) {
                holder = FollowObjectPath(holder, "Properties");
                collectionName.erase(0, 11);
            }
            const classes::TPropInfo* prop = nullptr;
            if (holder)
                for (const classes::TPropInfo& candidate : holder->ClassType().Properties())
                    if (candidate.name == collectionName) {
                        prop = &candidate;
                        break;
                    }
            auto* collection = prop && prop->getObject
                ? dynamic_cast<classes::TCollection*>(classes::GetObjectProp(*holder, *prop))
                : nullptr;
            const std::optional<int> index = path ? ItemIndex(path->index) : std::nullopt;
            // An index equal to the count is already past the end: with three items, 2 is kept and
            // 3 is set aside.
            if (!collection || !index || collection->Count() <= *index)
                fates[std::size_t(i)] = Fate::setAside;
        }
    } else {
        // Where the owner has the property itself, the first line is reserved for it and is not
        // judged here, since its class name would not be found as a component.
        int first = 0;
        if ((type == stCaptions && HasPropertyOfKind(&owner, "Caption", kStringKinds))
            || (type == stHints && HasPropertyOfKind(&owner, "Hint", kStringKinds))
            || ((type == stFonts || type == stCharSets) && HasPropertyOfKind(&owner, "Font", kClassKind, "TFont")))
            first = 1;
        // Identifiers of these types are "Component.Property", so only the part before the first
        // point is looked up. They may also name the owner by its class.
        const bool dotted = type == stMultiLines || type == stOtherStrings || type == stListView_TreeView_Items;
        for (int i = first; i < list->Count(); ++i) {
            std::string name = LineIdentifier(list->Strings(i), Delimiter());
            if (dotted)
                name = name.substr(0, name.find('.'));
            classes::TComponent* component = name.empty() ? nullptr : owner.FindComponent(name);
            if (!component && !(dotted && rtl::AnsiSameText(name, owner.ClassName())))
                fates[std::size_t(i)] = Fate::setAside;
            else if ((type == stCaptions || type == stHints) && component && IsActionLinked(*component))
                fates[std::size_t(i)] = Fate::drop;
        }
    }
    std::vector<std::string> kept;
    kept.reserve(fates.size());
    bool changed = false;
    for (int i = 0; i < list->Count(); ++i) {
        std::string line = list->Strings(i);
        // Lines set aside keep their full text with every language. The test below counts the
        // characters Trim takes off both ends: with three languages, four or more mark the line as
        // empty, and it is then dropped without being set aside.
        if (fates[std::size_t(i)] == Fate::setAside)
            EnsureStaleLines().Add(line);
        else if (fates[std::size_t(i)] == Fate::keep
                 && !(autoSkipEmpties_ && line.size() - rtl::Trim(line).size() >= std::size_t(numOfLanguages_ + 1))) {
            kept.push_back(std::move(line));
            continue;
        }
        changed = true;
    }
    // Without a change the list is not rewritten, so nothing that listens to it is told of one.
    if (!changed)
        return;
    // The update object spans the clearing and refilling, so listeners do not have to follow each
    // added line.
    rtl::TStringsUpdate update(*list);
    list->Clear();
    for (const std::string& line : kept)
        list->Add(line);
}

}  // namespace translation
