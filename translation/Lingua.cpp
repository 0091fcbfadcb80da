/*
 * Publishes a translation component's properties to the reflection system, so that they can be
 * read, assigned and stored by name. One class record is built on first request, linked to the
 * record of the parent class, and filled by a builder that pairs property names with accessors and
 * storage rules. The cursor property needs its own integer type, which a file-local helper
 * supplies. The one setter defined here serves the dialog captions list and is itself registered
 * in that record.
 */
#include "translation/Lingua.h"

#include "platform/classes/Reflection.h"
#include "translation/LangStrUtils.h"

namespace translation {

namespace {

// Built on the first call and shared afterwards, so the reference handed out stays valid until
// static objects are destroyed at exit. The range is signed because ChangingCursor is registered
// with a default of -1, which an unsigned 16-bit type could not hold.
const classes::TTypeInfo& CursorType()
{
    static const classes::TTypeInfo type =
        classes::IntegerType("TCursor", classes::TOrdType::SWord, INT16_MIN, INT16_MAX);
    return type;
}

}  // namespace

// Hands the existing list to CopyLines as the target instead of swapping in the caller's object,
// so the caller keeps ownership of value. DlgsCaptions() is dereferenced unchecked and must
// therefore return a list by the time this runs.
void TtrLingua::SetDlgsCaptions(const rtl::TStrings& value)
{
    CopyLines(*DlgsCaptions(), value);
}

const classes::TClassInfo& TtrLingua::StaticClass()
{
    using L = TtrLingua;
    // The parent's StaticClass() is evaluated as a constructor argument, so its record exists
    // before this one. Nothing that runs during this initialisation may call
    // TtrLingua::StaticClass() again, because re-entering a local static's initialiser is
    // undefined behaviour. In the chain, Stored and Default qualify the Property just before them,
    // so a new entry must not be put between a property and its qualifier. Stored takes either a
    // fixed false or a member such as StoreDoNotTranslate.
    static const classes::TClassInfo info("TtrLingua", &TtrCustomLang::StaticClass(), [](classes::TClassInfo& c) {
        // The lists travel in the TranslationData block, not as properties. Stored data fills a list in
        // place; a list assigned through the reflection goes through its setter and its effects.
        classes::ClassBuilder<L>(c)
            .Property("Captions", &L::Captions, &L::SetCaptions).Stored(false)
            .Property("Hints", &L::Hints, &L::SetHints).Stored(false)
            .Property("DisplayLabels", &L::DisplayLabels, &L::SetDisplayLabels).Stored(false)
            .Property("Strings", &L::Strings, &L::SetStrings).Stored(false)
            .Property("Fonts", &L::Fonts, &L::SetFonts).Stored(false)
            .Property("MultiLines", &L::MultiLines, &L::SetMultiLines).Stored(false)
            .Property("OtherStrings", &L::OtherStrings, &L::SetOtherStrings).Stored(false)
            .Property("Locales", &L::Locales, &L::SetLocales).Stored(false)
            .Property("CharSets", &L::CharSets, &L::SetCharSets).Stored(false)
            .Property("Collections", &L::Collections, &L::SetCollections).Stored(false)
            .Property("DlgsCaptions", &L::DlgsCaptions, &L::SetDlgsCaptions).Stored(false)
            .Property("Version", &L::Version, &L::SetVersion)
            .Property("NumOfLanguages", &L::NumOfLanguages, &L::SetNumOfLanguages).Default(1)
            .Property("ActiveLanguage", &L::ActiveLanguage, &L::SetActiveLanguage).Default(1)
            .Property("LangNames", &L::LangNames, &L::SetLangNames)
            .Property("Language", &L::Language, &L::SetLanguage)
            .Property("LangDelim", &L::LangDelim, &L::SetLangDelim).Default(9)
            .Property("DefaultLanguage", &L::DefaultLanguage, &L::SetDefaultLanguage).Default(1)
            .Property("UseDefaultLanguage", &L::UseDefaultLanguage, &L::SetUseDefaultLanguage).Default(0)
            .Property("TranslateType", TranslateTypeType(), &L::TranslateType, &L::SetTranslateType).Default(0)
            .Property("DoRaiseExceptions", &L::DoRaiseExceptions, &L::SetDoRaiseExceptions).Default(0)
            .Property("ChangeLocales", &L::ChangeLocales, &L::SetChangeLocales).Default(0)
            .Property("Options", LinguaOptionsType(), &L::Options, &L::SetOptions).Default(0)
            .Property("NeedAllDlgs", &L::NeedAllDlgs, &L::SetNeedAllDlgs).Default(0)
            .Property("DoNotTranslate", &L::DoNotTranslate, &L::SetDoNotTranslate).Stored(&L::StoreDoNotTranslate)
            .Property("ExcludedProperties", &L::ExcludedProperties, &L::SetExcludedProperties)
                .Stored(&L::StoreExcludedProperties)
            .Property("SmartExcludeProps", &L::SmartExcludeProps, &L::SetSmartExcludeProps)
                .Stored(&L::StoreSmartExcludeProps)
            .Property("StringsTypes", &L::StringsTypes, &L::SetStringsTypes)
            .Property("AutoSkipEmpties", &L::AutoSkipEmpties, &L::SetAutoSkipEmpties).Default(0)
            .Property("HandleResourceStrings", &L::HandleResourceStrings, &L::SetHandleResourceStrings).Default(0)
            .Property("ResourceLanguageIndex", &L::ResourceLanguageIndex, &L::SetResourceLanguageIndex).Default(1)
            .Property("TranslateExtendedFirst", &L::TranslateExtendedFirst, &L::SetTranslateExtendedFirst).Default(0)
            .Property("IsInheritedOwner", &L::IsInheritedOwner, &L::SetIsInheritedOwner).Default(0)
            .Property("ChangingCursor", CursorType(), &L::ChangingCursor, &L::SetChangingCursor).Default(-1)
            .Property("LangDispatcher", &L::LangDispatcher, &L::SetLangDispatcher)
            .Property("OnChangeLanguage", classes::NotifyEventType(), &L::OnChangeLanguage)
            .Property("ExtendedTranslations", &L::ExtendedTranslations, &L::SetExtendedTranslations)
                .Stored(&L::StoreExtendedTranslations);
    });
    return info;
}

}  // namespace translation
