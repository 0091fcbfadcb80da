/*
 * Finds the text of an identifier, or of a line's index, in a component's translation lists.
 * Searches by identifier pass through FindIn, which asks SharedType whether another component
 * linked to the same dispatcher should answer and leaves the search itself to SearchOwnList. At
 * run time the component's own strings are read from stringsLookup_, other lists line by line, so
 * that collection has to be kept in step with its list. An empty text counts as a missing
 * translation and starts the fall-backs, which end at language 1.
 */
#include "translation/Lookup.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Format.h"
#include "translation/Lang.h"
#include "translation/LangStrUtils.h"
#include "translation/TestMode.h"

namespace translation {

namespace {

// The first line of list whose identifier is identifier, without regard to case; -1 when none is. Lines
// are matched at their start only: a text may hold a line break and what looks like another line after it.
int LineIndexOf(const rtl::TStrings& list, std::string_view identifier, char delimiter)
{
    // Without this test an empty identifier would match the first line whose own identifier is
    // empty.
    if (identifier.empty())
        return -1;
    for (int i = 0; i < list.Count(); ++i)
        if (rtl::AnsiSameText(LineIdentifier(list.Strings(i), delimiter), identifier))
            return i;
    return -1;
}

}  // namespace

const classes::TClassInfo& TLanguageDispatcher::StaticClass()
{
    // Built on the first call, which also builds the parent's information first, so the order in
    // which source files are initialised does not matter.
    static const classes::TClassInfo info("TLanguageDispatcher", &classes::TComponent::StaticClass());
    return info;
}

// --- the component's look-ups ---

std::string TtrCustomLang::LookupStringOrDefault(std::string_view identifier) const
{
    const rtl::TStringList* strings = GetListByType(TStringsType::stStrings);
    if (!strings)
        return {};
    // Without a default language the fall-back to language 1 is on whatever translateType_ says.
    if (!useDefaultLanguage_)
        return FindTranslatedString(*strings, identifier, true);
    // Tries the active language, then the default one. With active language 3, default 2 and a
    // line whose field 3 is empty, a translateType_ other than ttGetDefault gets the text of
    // language 2 from the second search.
    std::string result = LookupString(identifier);
    if (result.empty())
        result = FindIn(*strings, identifier, translateType_ == TTranslateType::ttGetDefault, defaultLanguage_);
    // The last try admits language 1. For ttGetDefault the search above has done so already, so
    // this adds something for the other types only.
    if (result.empty())
        result = FindIn(*strings, identifier, true, defaultLanguage_);
    return result;
}

std::string TtrCustomLang::LookupString(std::string_view identifier) const
{
    const rtl::TStringList* strings = GetListByType(TStringsType::stStrings);
    if (!strings)
        return {};
    return FindTranslatedString(*strings, identifier, translateType_ == TTranslateType::ttGetDefault);
}

std::string TtrCustomLang::FindTranslatedString(const rtl::TStrings& list, std::string_view identifier,
                                                bool fallBack) const
{
    return FindIn(list, identifier, fallBack, activeLanguage_);
}

// Lists are recognised by address, not by content: a copy of a shared list is searched as an
// ordinary one.
std::optional<TStringsType> TtrCustomLang::SharedType(const rtl::TStrings& list) const
{
    if (options_ & loUseExtCommonStrings)
        for (TStringsType type : {TStringsType::stDlgsCaptions, TStringsType::stLocales})
            if (&list == GetListByType(type))
                return type;
    if ((options_ & loUseExtUDStrings) && &list == GetListByType(TStringsType::stStrings))
        return TStringsType::stStrings;
    return std::nullopt;
}

std::string TtrCustomLang::FindIn(const rtl::TStrings& list, std::string_view identifier, bool fallBack,
                                  int language) const
{
    if (std::optional<TStringsType> shared = SharedType(list)) {
        // A shared type without a dispatcher gives an empty text; the component's own list is not
        // consulted.
        if (!dispatcher_)
            return {};
        // Another linked component's list answers, searched directly: delegating to this component
        // itself, or on from that component, would go round in circles.
        for (const TtrCustomLang* other : dispatcher_->LinkedLanguages()) {
            if (other == this)
                continue;
            const rtl::TStringList* theirs = other->GetListByType(*shared);
            // The first component with any lines settles the answer, even when it lacks the
            // identifier. It answers in its own active language, not in the one passed in.
            if (theirs && theirs->Count() > 0)
                return other->SearchOwnList(*theirs, identifier, fallBack, other->activeLanguage_);
        }
    }
    // Reached for lists that are not shared, and for shared ones when no other linked component
    // has lines.
    return SearchOwnList(list, identifier, fallBack, language);
}

std::string TtrCustomLang::SearchOwnList(const rtl::TStrings& list, std::string_view identifier, bool fallBack,
                                         int language) const
{
    auto notFound = [&] {
        return ELanguageError(rtl::Format(classes::LoadResString(SStringIdNotFound), {identifier}));
    };
    if (!Designing() && &list == GetListByType(TStringsType::stStrings)) {
        const std::string key(identifier);
        // An empty result cannot tell an unknown identifier from an untranslated one, so the
        // identifier is looked up separately. Only an unknown one raises; an empty text goes on to
        // the fall-backs.
        if (doRaiseExceptions_ && stringsLookup_.IndexOfIdentifier(key) < 0)
            throw notFound();
        std::string result = stringsLookup_.FindByIdentifier(key, language);
        // Test mode has to come before the fall-back: once the text of language 1 is in result,
        // the missing translation would no longer show.
        if (result.empty() && activeLanguage_ > 1 && ActiveTestMode(*this))
            result = TestTransform(*this, stringsLookup_.FindByIdentifier(key, 1));
        if (result.empty() && fallBack)
            result = stringsLookup_.FindByIdentifier(key, 1);
        return result;
    }
    const int index = LineIndexOf(list, identifier, Delimiter());
    if (index < 0) {
        if (doRaiseExceptions_)
            throw notFound();
        return {};
    }
    const std::string line = list.Strings(index);
    std::string result = GetDelimitedField(line, Delimiter(), language);
    if (result.empty() && activeLanguage_ > 1 && ActiveTestMode(*this))
        result = TestModeText(*this, line);
    if (result.empty() && fallBack)
        result = GetDelimitedField(line, Delimiter(), 1);
    return result;
}

// Reads one field as it stands: no sharing, test mode, fall-back or exception. An unknown
// identifier gives an empty text.
std::string TtrCustomLang::FindLineField(const rtl::TStrings& list, std::string_view identifier, int field) const
{
    const int index = LineIndexOf(list, identifier, Delimiter());
    return index < 0 ? std::string() : GetDelimitedField(list.Strings(index), Delimiter(), field);
}

std::string TtrCustomLang::GetLineField(const rtl::TStrings& list, int index, bool fallBack) const
{
    const rtl::TStrings* source = &list;
    const TtrCustomLang* owner = this;
    // Strings are left out of sharing here, so an index into them always means a line of the list
    // passed in.
    if (std::optional<TStringsType> shared = SharedType(list); shared && *shared != TStringsType::stStrings) {
        if (!dispatcher_)
            return {};
        for (const TtrCustomLang* other : dispatcher_->LinkedLanguages()) {
            const rtl::TStringList* theirs = other == this ? nullptr : other->GetListByType(*shared);
            if (theirs && theirs->Count() > 0) {
                // List and owner change together, because the line must be split with the
                // delimiter and active language of the component it belongs to.
                source = theirs;
                owner = other;
                break;
            }
        }
    }
    // Checked after the switch, since the shared list may have a different number of lines from
    // the one passed in.
    if (index < 0 || index >= source->Count())
        return {};
    std::string line = source->Strings(index);
    std::string result = GetDelimitedField(line, owner->Delimiter(), owner->activeLanguage_);
    if (result.empty() && fallBack)
        result = GetDelimitedField(line, owner->Delimiter(), 1);
    return result;
}

}  // namespace translation
