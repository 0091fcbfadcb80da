#pragma once
// TtrCustomLang: the translation component a window (form or data module) carries, at most one per
// window. It holds the window's translation tables, one list of lines per kind of text, each line an
// identifier followed by one text per language:
//
//     "IDS_5" <delimiter> "Save active project?" <delimiter>
//
// It sets the window's texts from the tables for the active language (ApplyLanguage.cpp), reads them
// back into the tables (CollectStrings.cpp) and answers look-ups of texts by identifier (Lookup.cpp).
// The tables travel in the window's stored data as the binary property "TranslationData"; once the
// window is read (Loaded) the Strings lines are sorted into a look-up table, so the window's creation
// code can already look its texts up.
// TtrLingua (Lingua.h) publishes the lists and the language properties.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "translation/ExtendedTranslations.h"
#include "translation/Lookup.h"
#include "translation/SortedStrings.h"
#include "translation/TranslationData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace translation {

class TMemIniFile;

class ELanguageError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "ELanguageError"; }
};

inline constexpr classes::TResStringRec SOnlyOneLangComponent{
    "SOnlyOneLangComponent", "Only one TtrCustomLang component per Form/DataModule allowed!"};
inline constexpr classes::TResStringRec SInvalidLanguageIndex{
    "SInvalidLanguageIndex", "%d - is not a valid property value!\rValue must be within [1..%d]!"};
inline constexpr classes::TResStringRec SInvalidLanguageCount{
    "SInvalidLanguageCount", " - is not a valid property value !\rValue must be more than ZERO !"};
inline constexpr classes::TResStringRec SLanguageNotInNames{
    "SLanguageNotInNames", "Language name shall be included in LangNames property!"};
inline constexpr classes::TResStringRec SStringIdNotFound{"SStringIdNotFound",
                                                          "String identifier \"%s\" not found!"};

enum class TTranslateType : std::uint8_t { ttNoChange, ttGetDefault };
const classes::TTypeInfo& TranslateTypeType();

enum TtrLinguaOption : std::uint8_t { loUseExtUDStrings = 1u << 0, loUseExtCommonStrings = 1u << 1 };
using TtrLinguaOptions = std::uint8_t;
const classes::TTypeInfo& LinguaOptionsType();

// Standard dialog texts: 83 entries; the first 15 are the message-box captions and buttons, whose
// texts are the platform's current ones (read at start-up, TakeMessageCaptionTexts).
constexpr int kDialogCaptionCount = 83;
constexpr int kBasicDialogCaptionCount = 15;
// Entry i (1-based) as the component shows it, and its identifier (the text without "&").
std::string DialogCaptionText(int i);
std::string DialogCaptionIdentifier(int i);
void TakeMessageCaptionTexts();

// The locale items of Locales lines, in order, and their current values: the currency string, the
// separators, the date and time formats and strings, then the month and day names, each list joined
// with ",".
constexpr int kLocaleItemCount = 15;
std::string_view LocaleItemName(int index);
using TLocaleSnapshot = std::array<std::string, kLocaleItemCount>;
TLocaleSnapshot TakeLocaleSnapshot();

class TtrCustomLang : public classes::TComponent {
public:
    // A second component on one owner raises rtl::Exception "Only one TtrCustomLang component per
    // Form/DataModule allowed!" before it joins the owner, which keeps its first.
    explicit TtrCustomLang(classes::TComponent* owner);
    ~TtrCustomLang() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The list of a string type: the published string-list property named after the type less its
    // "st"; none for stListView_TreeView_Items and for a class that publishes no lists.
    virtual rtl::TStringList* GetListByType(TStringsType type) const;

    // --- languages ---
    int NumOfLanguages() const { return numOfLanguages_; }
    // Below 1: ELanguageError; fewer languages cut every line after the last kept text.
    void SetNumOfLanguages(int value);
    int ActiveLanguage() const { return activeLanguage_; }
    // Outside 1..NumOfLanguages: ELanguageError (ignored while reading); applies the language, the screen
    // showing ChangingCursor meanwhile.
    void SetActiveLanguage(int value);
    const std::string& Language() const { return language_; }
    // A name that LangNames lacks: ELanguageError (added to LangNames while reading).
    void SetLanguage(const std::string& value);
    rtl::TStringList* LangNames() const { return langNames_.get(); }
    void SetLangNames(const rtl::TStrings& value);
    std::uint8_t LangDelim() const { return std::uint8_t(langDelim_); }
    // Rewrites every line and every extended translation with the new delimiter (not while reading).
    void SetLangDelim(std::uint8_t value);
    int DefaultLanguage() const { return defaultLanguage_; }
    // Outside 1..NumOfLanguages: ignored.
    void SetDefaultLanguage(int value);
    bool UseDefaultLanguage() const { return useDefaultLanguage_; }
    void SetUseDefaultLanguage(bool value) { useDefaultLanguage_ = value; }
    TTranslateType TranslateType() const { return translateType_; }
    void SetTranslateType(TTranslateType value) { translateType_ = value; }
    bool DoRaiseExceptions() const { return doRaiseExceptions_; }
    void SetDoRaiseExceptions(bool value) { doRaiseExceptions_ = value; }
    std::uint16_t ResourceLanguageIndex() const { return resourceLanguageIndex_; }
    // Outside 1..NumOfLanguages: ELanguageError (accepted while reading); re-sorts the resource look-up.
    void SetResourceLanguageIndex(std::uint16_t value);

    // --- what is translated ---
    bool ChangeLocales() const { return changeLocales_; }
    // Switched on with Locales empty: one line per locale item with its current value.
    void SetChangeLocales(bool value);
    TtrLinguaOptions Options() const { return options_; }
    void SetOptions(TtrLinguaOptions value);
    bool NeedAllDlgs() const { return needAllDlgs_; }
    // All 83 dialog lines, or back to the 15 basic ones.
    void SetNeedAllDlgs(bool value);
    rtl::TStringList* DoNotTranslate() const { return doNotTranslate_.get(); }
    void SetDoNotTranslate(const rtl::TStrings& value);
    rtl::TStringList* ExcludedProperties() const { return excludedProperties_.get(); }
    void SetExcludedProperties(const rtl::TStrings& value);
    rtl::TStringList* SmartExcludeProps() const { return smartExcludeProps_.get(); }
    void SetSmartExcludeProps(const rtl::TStrings& value);
    rtl::TStringList* StringsTypes() const { return stringsTypes_.get(); }
    void SetStringsTypes(const rtl::TStrings& value);
    bool AutoSkipEmpties() const { return autoSkipEmpties_; }
    void SetAutoSkipEmpties(bool value);
    bool HandleResourceStrings() const { return handleResourceStrings_; }
    void SetHandleResourceStrings(bool value) { handleResourceStrings_ = value; }
    bool TranslateExtendedFirst() const { return translateExtendedFirst_; }
    void SetTranslateExtendedFirst(bool value) { translateExtendedFirst_ = value; }
    bool IsInheritedOwner() const { return isInheritedOwner_; }
    void SetIsInheritedOwner(bool value) { isInheritedOwner_ = value; }
    // The screen cursor (ScreenCursor.h) while the language changes at run time; -1: none.
    std::int16_t ChangingCursor() const { return changingCursor_; }
    void SetChangingCursor(std::int16_t value) { changingCursor_ = value; }
    TLanguageDispatcher* LangDispatcher() const { return dispatcher_; }
    // While the window is read the component takes the dispatcher's number of languages and default
    // language; otherwise it links to it.
    void SetLangDispatcher(TLanguageDispatcher* value);
    TtrExtendedItems* ExtendedTranslations() const { return extendedTranslations_.get(); }
    // Copies the given items into the component's own collection.
    void SetExtendedTranslations(TtrExtendedItems* value);
    // Always "6.2".
    std::string Version() const { return "6.2"; }
    void SetVersion(const std::string&) {}

    classes::TNotifyEvent OnChangeLanguage;

    // --- look-ups (Lookup.cpp) ---
    // The text of the active language, falling back to language 1; the empty text for an identifier
    // the Strings list lacks (ELanguageError with DoRaiseExceptions).
    std::string LookupStringOrDefault(std::string_view identifier) const;
    // As above, falling back to language 1 only with TranslateType ttGetDefault.
    std::string LookupString(std::string_view identifier) const;
    // The identifier's text of the active language in any of the lists.
    std::string FindTranslatedString(const rtl::TStrings& list, std::string_view identifier, bool fallBack) const;
    // Field n of the first line with the identifier (linear); empty when none.
    std::string FindLineField(const rtl::TStrings& list, std::string_view identifier, int field) const;
    // The active language's text of line index; empty outside the list.
    std::string GetLineField(const rtl::TStrings& list, int index, bool fallBack) const;

    // --- applying and collecting (ApplyLanguage.cpp, CollectStrings.cpp) ---
    // The class name is one of StringsTypes, whose lists are collected as MultiLines.
    virtual bool IsStringsType(std::string_view className) const;
    // Reads the window's texts back into the lists; nothing for an auxiliary instance or one without owner.
    virtual void CollectStrings();
    // Sets the window's texts, fonts, lists and item texts from the lists for the active language;
    // nothing for an auxiliary instance or one without owner.
    virtual void ApplyLanguage();
    // Replaces language n's text of the line with that identifier; no line is added.
    virtual void SetLineValue(rtl::TStrings* list, const std::string& text, int language, const std::string& identifier);
    virtual void SetLineValueRef(rtl::TStrings*& list, const std::string& text, int language,
                                 const std::string& identifier);

    // One type's apply pass, which opens with DropStaleLines.
    void ApplyListStrings(rtl::TStrings* list, TStringsType type);
    // Moves the lines that name no component (no collection item) to StaleLines, deletes the caption and
    // hint lines of action-linked components and, with AutoSkipEmpties, the lines without any text.
    void DropStaleLines(rtl::TStrings* list, TStringsType type);
    // One type's collecting walk over the window's components.
    void CollectListStrings(rtl::TStrings* list, TStringsType type);
    // The string lists of the components' Properties objects, into MultiLines.
    void CollectPropertiesLists();
    // Whether collecting reads a component of the window: a named one that is no language component and
    // that DoNotTranslate names neither by its name nor by "!" and its class.
    bool CollectsFrom(const classes::TComponent& component) const;
    // A string-list property gives a MultiLines line when it is declared as TStrings or as one of
    // StringsTypes, or holds a list now.
    bool CollectsLines(const classes::TComponent& component, const classes::TPropInfo& prop) const;
    // Deletes the line (for collections, every line) of a component's property.
    void RemoveIdentifierLines(rtl::TStrings* list, const std::string& component, TStringsType type,
                               const std::string& property);
    // Deletes the lines whose component or property no longer exists or no longer fits the list.
    void DropUnresolvableLines();
    // The set-aside line whose text of the active language (language 1 when empty) is text; "" when none.
    std::string FindStaleLineByText(const std::string& text) const;
    std::string GetPropertyText(classes::TComponent* component, const std::string& property) const;
    std::string GetFontName(classes::TComponent* component) const;
    std::uint8_t GetFontCharset(classes::TComponent* component) const;
    // The window's class name is not listed in DoNotTranslate.
    bool IsOwnerTranslated() const;
    bool IsPropertyExcluded(const std::string& component, const std::string& property) const;

    // --- language files (LanguageFiles.cpp) ---
    // INI-style text shared by several windows: one section per type, each key the window's class name,
    // "." and the line's identifier, each value the line's texts followed by the file delimiter, which
    // the file states ("~!@#" when it does not). Reading replaces LangNames when the file names
    // languages. Files are read whole (at most 64 MiB) and replaced whole, never half-written.
    // The keys read of the type's section, or -1 (no list, or the read failed, the list as far as it got).
    virtual int ReadTypeFromStream(TStringsType type, rtl::TStream& stream, bool clear);
    // The stream afterwards holds the whole updated file; the number of lines written, -1 without a list.
    virtual int WriteTypeToStream(TStringsType type, rtl::TStream& stream, const std::string& delimiter);
    virtual void LoadFromStream(rtl::TStream& stream, bool clear);
    // Every type and the extended section, appended at the stream's position.
    virtual void SaveToStream(rtl::TStream& stream, const std::string& delimiter);
    // The type's lines from the file, with the earlier lines whose identifiers the file lacks after
    // them; false (nothing of the component changed) when the read failed.
    virtual bool MergeTypeFromStream(TStringsType type, rtl::TStream& stream);
    virtual bool UpdateFromStream(rtl::TStream& stream);
    virtual bool MergeFromStream(rtl::TStream& stream);
    // -1 when the file does not exist.
    virtual int ReadTypeFromFile(TStringsType type, const std::string& fileName, bool clear);
    virtual int WriteTypeToFile(TStringsType type, const std::string& fileName, const std::string& delimiter);
    // Nothing when the file does not exist.
    virtual void LoadFromFile(const std::string& fileName, bool clear);
    virtual void SaveToFile(const std::string& fileName, const std::string& delimiter);
    virtual int ReadStringsFromFile(const std::string& fileName, bool clear);
    virtual int WriteStringsToFile(const std::string& fileName, const std::string& delimiter);
    // As MergeTypeFromStream, the file's language columns moved to the component's languages of the
    // same names (the component keeps its languages; a file language it lacks is dropped). False for a
    // missing file.
    virtual bool MergeTypeFromFile(TStringsType type, const std::string& fileName);
    virtual bool UpdateFromFile(const std::string& fileName);
    // As LoadFromFile without applying.
    virtual void LoadTypesFromFile(const std::string& fileName, bool clear);
    virtual bool MergeFromFile(const std::string& fileName);
    // One named language of the file into that language of the component (appended when new). A name
    // the file does not list does nothing, or raises rtl::Exception "<name> not found in <file>" with
    // DoRaiseExceptions.
    virtual void ImportLanguageType(TStringsType type, const std::string& fileName, const std::string& languageName);
    virtual void ImportLanguageExtended(const std::string& fileName, const std::string& languageName);
    virtual void ImportLanguage(const std::string& fileName, const std::string& languageName);

    void ReadExtendedFromStream(rtl::TStream& stream, bool clear);
    void WriteExtendedToStream(rtl::TStream& stream, const std::string& delimiter);
    void ReadExtendedFromFile(const std::string& fileName, bool clear);
    void WriteExtendedToFile(const std::string& fileName, const std::string& delimiter);
    // The texts of a new line: text as language's field, the others empty.
    std::string MakeLanguageLine(const std::string& text, int language) const;
    // The language names of a file, read by a scratch instance of this component's class.
    void ReadLangNamesOfFile(const std::string& fileName, rtl::TStrings& names);
    // --- binary translation files (SIBFile.cpp) ---
    // The extension, whatever its case, is ".SIB".
    static bool IsSIBFile(const std::string& fileName);
    // The window's entry of the file into every list, the names and the extended translations, then
    // the look-up rebuilt and applied; read by the dispatcher's reader when the dispatcher keeps one
    // for the file. Nothing without an owner.
    void LoadFromSIB(const std::string& fileName);
    void LoadTypeFromSIB(TStringsType type, const std::string& fileName);

    // The languages a file marked as fixed, sorted.
    rtl::TStringList* FixedLanguages() const { return fixedLanguages_.get(); }

    // --- state for the apply, collect and resource-string passes ---
    // A scratch instance that reads a file: it neither loads, applies, collects nor links to a dispatcher.
    bool IsAuxiliary() const { return isAuxiliary_; }
    void SetIsAuxiliary(bool value) { isAuxiliary_ = value; }
    // Set while several types are read from a file.
    bool BatchUpdate() const { return batchUpdate_; }
    void SetBatchUpdate(bool value) { batchUpdate_ = value; }
    // The component whose window CharSets line gives the charset when this window's own has none;
    // forgotten when it goes.
    TtrCustomLang* FontSource() const { return fontSource_; }
    void SetFontSource(TtrCustomLang* value);
    // The charset whose code page converts texts of wide-string properties (DEFAULT_CHARSET at first).
    int WideCharset() const { return wideCharset_; }
    void SetWideCharset(int value) { wideCharset_ = std::uint8_t(value); }
    // Lines the passes set aside; null until the first is.
    rtl::TStringList* StaleLines() const { return staleLines_.get(); }
    // The type the next apply handles, or -1 for all: a list setter narrows it to its list's type until the
    // active language changes or a whole table is loaded.
    int ApplySelector() const { return applySelector_; }
    const TLocaleSnapshot& LocaleSnapshot() const { return localeSnapshot_; }
    bool OwnerHasNoFont() const { return ownerHasNoFont_; }
    const TtrStringsCollection& StringsLookup() const { return stringsLookup_; }
    const TtrStringsCollection& ResourceLookup() const { return resourceLookup_; }

    // Empties the lists and deletes the lines of properties that ExcludedProperties and
    // SmartExcludeProps name.
    void PruneExcludedProperties();
    // Run time only: the look-up collections again from Strings.
    void RebuildStringLookup();
    // Design time, on removal: deletes the lines of component from list.
    virtual void RemoveComponentLines(rtl::TStrings* list, classes::TComponent* component, TStringsType type,
                                      classes::TOperation operation);
    // A component of the window was renamed (the window itself: its class name follows, "T" + name):
    // its lines, its names in DoNotTranslate and SmartExcludeProps and its extended translations take
    // the new name. Nothing for an empty new name.
    virtual void RenameComponentEntries(const std::string& oldName, const std::string& newName);

protected:
    // The dispatcher hands its languages over without the setters' checks and applies.
    friend class TtrLinguaDispatcher;

    // The component's own list of a type, published or not.
    rtl::TStringList* OwnList(TStringsType type) const;
    // The list setters of TtrLingua: copy the lines, then apply that type only.
    void AssignList(TStringsType type, const rtl::TStrings& source);

    void DefineProperties(classes::TFiler& filer) override;
    void Loaded() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    bool Reading() const { return HasState(classes::csLoading); }
    bool Designing() const { return HasState(classes::csDesigning); }
    char Delimiter() const { return langDelim_; }
    // The lists of GetListByType, by type.
    TTranslationListRefs TypeLists() const;
    // Lookup.cpp: the look-up in a given language, with and without the shared lists.
    std::string FindIn(const rtl::TStrings& list, std::string_view identifier, bool fallBack, int language) const;
    std::string SearchOwnList(const rtl::TStrings& list, std::string_view identifier, bool fallBack,
                              int language) const;
    std::optional<TStringsType> SharedType(const rtl::TStrings& list) const;

    // ApplyLanguage.cpp: the window's own caption, hint and font, which every apply sets.
    void ApplyOwnerTexts();
    void ApplyOwnerFont();
    // The text a line gives for the active language, with the default language, test mode and
    // language-1 fall-backs the type allows.
    std::string LineText(const rtl::TStrings& list, int index, TStringsType type) const;
    void ApplyLine(const std::string& identifier, const std::string& text, TStringsType type);
    void ApplyCollectionLines(rtl::TStrings& list);
    rtl::TStringList& EnsureStaleLines();
    // CollectStrings.cpp.
    void CollectOwnerLines();
    // The line of one property: the active language's text refreshed at design time, or a new line,
    // which takes the translations of a set-aside line with the same text.
    void CollectValue(rtl::TStrings& list, TStringsType type, classes::TComponent& component,
                      const std::string& identifier, const std::string& value);
    void CollectCharsetLine(classes::TComponent& component, const std::string& identifier);

    // LanguageFiles.cpp: a single type's step outside a batch ends with the list's normalisation, the
    // look-up rebuild for Strings, and an apply.
    void FinishTypeStep(TStringsType type, rtl::TStrings* list);
    // The apply after a load of every type (a language file, an update, an import, a binary file): all
    // types, whatever a list setter narrowed the selector to, as all of them were loaded.
    void ApplyWholeTable();
    // What a merge read changes besides the list, so that a failed merge leaves the component as it was.
    struct LanguageState {
        rtl::TStringList names;
        int count = 1;
        rtl::TStringList fixed;
    };
    void SaveLanguageState(LanguageState& state) const;
    void RestoreLanguageState(const LanguageState& state);
    // The end of a one-type merge: on failure the list and languages go back to what they were; on
    // success the earlier lines the read lacked follow the read ones.
    bool EndTypeMerge(TStringsType type, rtl::TStringList& list, const rtl::TStringList& earlier,
                      const LanguageState& state, bool merged);
    // A one-type merge whole: read runs in a batch on the type's list (the state is the languages before
    // it) and answers whether it merged; EndTypeMerge follows. A type without a list merges as done.
    bool MergeType(TStringsType type,
                   const std::function<bool(rtl::TStringList& list, const LanguageState& state)>& read);
    // Every type in one batch, each pruned of stale lines, then the look-up rebuilt; stops at the first
    // type that fails.
    bool MergeEveryType(const std::function<bool(TStringsType)>& mergeType);
    int FileLanguagePosition(TMemIniFile& ini, const std::string& fileName, const std::string& languageName);
    int ImportTargetLanguage(const std::string& languageName);
    // The readers above, on a file already read: a file read for every type is read once, not once a type.
    int ReadTypeFromIni(TStringsType type, TMemIniFile& ini, bool clear);
    void ReadExtendedFromIni(TMemIniFile& ini, bool clear);
    // The writes behind the stream and file forms: a save puts every type into one INI and stores it once.
    int WriteTypeToIni(TStringsType type, TMemIniFile& ini, const std::string& delimiter);
    void WriteExtendedToIni(TMemIniFile& ini, const std::string& delimiter);
    void WriteEveryTypeToIni(TMemIniFile& ini, const std::string& delimiter);
    bool MergeTypeFromIni(TStringsType type, TMemIniFile& ini);
    void ImportLanguageTypeFromIni(TStringsType type, TMemIniFile& ini, const std::string& fileName,
                                   const std::string& languageName);
    void ImportLanguageExtendedFromIni(TMemIniFile& ini, const std::string& fileName, const std::string& languageName);

    void FillDefaultDialogCaptions();
    void SyncDialogCaptions();
    void PadLines();
    void AppendLocaleLines(int from);

    std::array<std::unique_ptr<rtl::TStringList>, kStringsTypeCount> lists_;
    int numOfLanguages_ = 1;
    int activeLanguage_ = 1;
    std::string language_;
    std::unique_ptr<rtl::TStringList> langNames_;
    char langDelim_ = '\x01';
    int defaultLanguage_ = 1;
    bool useDefaultLanguage_ = false;
    TTranslateType translateType_ = TTranslateType::ttNoChange;
    bool doRaiseExceptions_ = false;
    std::uint16_t resourceLanguageIndex_ = 1;
    bool changeLocales_ = false;
    TtrLinguaOptions options_ = 0;
    bool needAllDlgs_ = false;
    std::unique_ptr<rtl::TStringList> doNotTranslate_;
    std::unique_ptr<rtl::TStringList> excludedProperties_;
    std::unique_ptr<rtl::TStringList> smartExcludeProps_;
    std::unique_ptr<rtl::TStringList> stringsTypes_;
    bool autoSkipEmpties_ = false;
    bool handleResourceStrings_ = false;
    bool translateExtendedFirst_ = false;
    bool isInheritedOwner_ = false;
    std::int16_t changingCursor_ = -1;
    TLanguageDispatcher* dispatcher_ = nullptr;
    std::unique_ptr<TtrExtendedItems> extendedTranslations_;

    bool isAuxiliary_ = false;
    bool batchUpdate_ = false;
    TtrCustomLang* fontSource_ = nullptr;
    std::uint8_t wideCharset_ = 1;
    std::unique_ptr<rtl::TStringList> staleLines_;
    std::unique_ptr<rtl::TStringList> fixedLanguages_;

    int applySelector_ = -1;
    TLocaleSnapshot localeSnapshot_;
    bool ownerHasNoFont_ = false;
    TtrStringsCollection stringsLookup_{this};
    TtrStringsCollection resourceLookup_{this};
};

}  // namespace translation
