/*
 * Holds a window's translations as delimited lines, an identifier followed by one text per
 * language, and keeps the lists consistent while properties change, components are renamed or
 * removed and stored data is read. The setters work on lists found through GetListByType and then
 * collect, pad or apply. Several of them do less while Reading() is true, because Loaded later
 * completes the lists, converts delimiters, prunes and builds the look-up collections, in that
 * order. Run-time look-ups of Strings use a sorted collection that has to be rebuilt when its
 * lines or the number of languages change. An optional dispatcher is linked once loading is done
 * and unlinked on destruction.
 */
#include "translation/Lang.h"

#include "platform/classes/Filer.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "translation/LangStrUtils.h"
#include "translation/ResStringRedirect.h"
#include "translation/ScreenCursor.h"
#include "translation/TestMode.h"

#include <mutex>
#include <vector>

namespace translation {

namespace {

// Each entry without its "&" is also the identifier of its line, so rewording one here means that
// lines stored under the old wording no longer match. The first kBasicDialogCaptionCount entries
// must stay in step with kMessageCaptions, which supplies their texts.
constexpr const char* kDialogStringTable[kDialogCaptionCount] = {
    "Warning", "Error", "Information", "Confirm", "&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore",
    "&All", "N&o To All", "Y&es To All", "&Help", "&Open", "Look &in:", "File &name:", "Files of &type:",
    "&Read-only", "&Save", "&Drives:", "Save &in:", "Save as &type:", "&Basic colors:", "&Custom colors:",
    "&Define Custom Colors >>", "Color", "|S&olid", "Hu&e:", "&Sat:", "&Lum:", "&Red:", "&Green:", "Bl&ue:",
    "&Add to Custom Colors", "&Font:", "Font st&yle:", "Si&ze:", "&Color:", "&Apply", "Effects", "Stri&keout",
    "&Underline", "Sample", "Sc&ript:", "Printer", "&Name:", "&Properties", "Status:", "Type:", "Where:",
    "Comment:", "Paper", "&Source:", "Orientation", "P&ortrait", "L&andscape", "Print to f&ile", "Print",
    "Pa&ges", "&Selection", "&from:", "&to:", "Copies", "Number of &copies:", "C&ollate", "Fi&nd what:",
    "Match &whole words only", "Match &case", "Direction", "&Up", "&Down", "&Find Next", "&Replace",
    "Replace &All", "Re&place with:", "Picture:", "Preview", "New Folder", "Folder:", "(None)", "Close"};

// The message-box captions and buttons of the class library, whose current texts the first 15 dialog
// lines carry.
constexpr classes::TResStringRec kMessageCaptions[kBasicDialogCaptionCount] = {
    {"SMsgDlgWarning", "Warning"}, {"SMsgDlgError", "Error"}, {"SMsgDlgInformation", "Information"},
    {"SMsgDlgConfirm", "Confirm"}, {"SMsgDlgYes", "&Yes"}, {"SMsgDlgNo", "&No"}, {"SMsgDlgOK", "OK"},
    {"SMsgDlgCancel", "Cancel"}, {"SMsgDlgAbort", "&Abort"}, {"SMsgDlgRetry", "&Retry"},
    {"SMsgDlgIgnore", "&Ignore"}, {"SMsgDlgAll", "&All"}, {"SMsgDlgNoToAll", "N&o to All"},
    {"SMsgDlgYesToAll", "Yes to &All"}, {"SMsgDlgHelp", "&Help"}};

// The order is shared with TakeLocaleSnapshot: AppendLocaleLines pairs name and value by index,
// and Loaded relies on the four month and day lists being the last ones, from index 11.
constexpr const char* kLocaleItemNames[kLocaleItemCount] = {
    "Currency String", "Thousand Separator", "Decimal Separator", "Date Separator", "Short Date Format",
    "Long Date Format", "Time Separator", "Time AM String", "Time PM String", "Short Time Format",
    "Long Time Format", "Short Month Names", "Long Month Names", "Short Day Names", "Long Day Names"};

constexpr const char* kDefaultExcludedProperties[] = {
    "Category", "SecondaryShortCuts", "HelpKeyword", "InitialDir", "HelpKeyword", "ActivePage", "ImeName",
    "DefaultExt", "FileName", "FieldName", "PickList", "DisplayFormat", "EditMask", "KeyList",
    "LookupDisplayFields", "DropDownSpecRow", "TableName", "DatabaseName", "IndexName", "MasterFields"};

constexpr char kTab = '\t';

// One process-wide copy, filled on first use and then kept. A later change of the library's
// resource strings shows up here only after TakeMessageCaptionTexts loads them again. The lock
// guards both the texts and the taken flag.
struct MessageCaptionTexts {
    std::mutex lock;
    std::array<std::string, kBasicDialogCaptionCount> texts;
    bool taken = false;
};

MessageCaptionTexts& TheMessageCaptions()
{
    static MessageCaptionTexts captions;
    return captions;
}

// With the lock held.
void LoadMessageCaptions(MessageCaptionTexts& captions)
{
    for (int k = 0; k < kBasicDialogCaptionCount; ++k)
        captions.texts[std::size_t(k)] = classes::LoadResString(kMessageCaptions[k]);
    captions.taken = true;
}

std::string MessageCaptionText(int i)
{
    MessageCaptionTexts& captions = TheMessageCaptions();
    std::lock_guard guard(captions.lock);
    if (!captions.taken)
        LoadMessageCaptions(captions);
    // i counts from 1. The text is returned as a copy, made while the lock is held, so a reload on
    // another thread cannot change it under the caller.
    return captions.texts[std::size_t(i - 1)];
}

// The names joined with "," (no trailing comma).
template <std::size_t N>
std::string JoinNames(const std::array<std::string, N>& names)
{
    return JoinWithSeparator({names.begin(), names.end()}, ",", false);
}

// A second translation component on one owner is refused before it joins the owner.
classes::TComponent* RefuseSecondComponent(classes::TComponent* owner)
{
    if (owner)
        for (int i = 0; i < owner->ComponentCount(); ++i)
            if (dynamic_cast<TtrCustomLang*>(owner->Components(i)))
                throw rtl::Exception(classes::LoadResString(SOnlyOneLangComponent));
    return owner;
}

bool HasFontProperty(const classes::TComponent& component)
{
    const classes::TPropInfo* font = component.ClassType().FindProperty("Font");
    if (!font || font->Kind() != classes::TTypeKind::Class)
        return false;
    // Walks up from the declared type of the property, so one typed as a descendant of TFont
    // counts as well.
    for (const classes::TClassInfo* cls = font->type->ClassType(); cls; cls = cls->Parent())
        if (cls->Name() == "TFont")
            return true;
    return false;
}

// With ";" as delimiter and "&Yes" as current text, i = 5 gives "Yes;&Yes;": the identifier, the
// text for language 1 and the closing delimiter that each text needs.
std::string DialogLine(int i, char delimiter)
{
    return DialogCaptionIdentifier(i) + delimiter + DialogCaptionText(i) + delimiter;
}

// The screen shows the component's changing cursor while a language is applied at run time, when it
// showed its default one; the default comes back afterwards, also when the apply fails.
class ChangingCursorScope {
public:
    ChangingCursorScope(std::int16_t cursor, bool designing)
    {
        TScreenCursor* screen = ScreenCursor();
        // In these cases screen_ stays null and the destructor leaves the cursor alone. A cursor
        // of -1 switches the feature off, and one that is not the default, perhaps set by an
        // enclosing scope, is left for whoever set it to restore.
        if (cursor == -1 || designing || !screen || screen->Cursor() != crDefault)
            return;
        screen->SetCursor(cursor);
        screen_ = screen;
    }
    ~ChangingCursorScope()
    {
        if (screen_)
            screen_->SetCursor(crDefault);
    }
    ChangingCursorScope(const ChangingCursorScope&) = delete;
    ChangingCursorScope& operator=(const ChangingCursorScope&) = delete;

private:
    TScreenCursor* screen_ = nullptr;
};

// The line's first word, ending at "." or at the delimiter, is name; that first occurrence of name
// becomes newName.
bool RenameFirstWord(std::string& line, const std::string& name, const std::string& newName, char delimiter)
{
    // The whole first word is compared, so renaming Button1 turns "Button1.Caption" into
    // "OkButton.Caption" but leaves "Button10.Caption" alone. In a line with neither a dot nor a
    // delimiter, find_first_of gives npos and the full line is the word, which is how bare
    // component names match.
    if (line.substr(0, line.find_first_of(std::string(".") + delimiter)) != name)
        return false;
    line.replace(0, name.size(), newName);
    return true;
}

bool IsBasicDialogIdentifier(std::string_view identifier)
{
    for (int i = 1; i <= kBasicDialogCaptionCount; ++i)
        if (rtl::AnsiSameText(identifier, DialogCaptionIdentifier(i)))
            return true;
    return false;
}

}  // namespace

// --- tables ---

std::string DialogCaptionText(int i)
{
    // i runs from 1 to kDialogCaptionCount and is not checked. The basic captions follow the
    // library's resource strings, the others are fixed.
    return i <= kBasicDialogCaptionCount ? MessageCaptionText(i) : kDialogStringTable[i - 1];
}

std::string DialogCaptionIdentifier(int i)
{
    // Built from the fixed table even for the basic captions, so the identifier stays the same
    // when the library's texts are localized. "N&o To All" becomes "No To All".
    std::string identifier = kDialogStringTable[i - 1];
    std::erase(identifier, '&');
    return identifier;
}

void TakeMessageCaptionTexts()
{
    MessageCaptionTexts& captions = TheMessageCaptions();
    std::lock_guard guard(captions.lock);
    // Loads again even if the texts were taken before, unlike MessageCaptionText.
    LoadMessageCaptions(captions);
}

std::string_view LocaleItemName(int index)
{
    return kLocaleItemNames[index];
}

TLocaleSnapshot TakeLocaleSnapshot()
{
    const rtl::FormatSettings& settings = rtl::DefaultFormatSettings();
    // The values must come in the order of kLocaleItemNames. Separators are single characters and
    // are widened to strings; month and day names become one comma-joined text each, such as
    // "Jan,Feb,...". The constructor keeps the result, so locale lines added later show the
    // settings as they were then.
    return {settings.CurrencyString,
            std::string(1, settings.ThousandSeparator),
            std::string(1, settings.DecimalSeparator),
            std::string(1, settings.DateSeparator),
            settings.ShortDateFormat,
            settings.LongDateFormat,
            std::string(1, settings.TimeSeparator),
            settings.TimeAMString,
            settings.TimePMString,
            settings.ShortTimeFormat,
            settings.LongTimeFormat,
            JoinNames(settings.ShortMonthNames),
            JoinNames(settings.LongMonthNames),
            JoinNames(settings.ShortDayNames),
            JoinNames(settings.LongDayNames)};
}

const classes::TTypeInfo& TranslateTypeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TTranslateType", {"ttNoChange", "ttGetDefault"});
    return type;
}

const classes::TTypeInfo& LinguaOptionsType()
{
    static const classes::TTypeInfo element =
        classes::EnumType("TtrLinguaOption", {"loUseExtUDStrings", "loUseExtCommonStrings"});
    static const classes::TTypeInfo type = classes::SetType("TtrLinguaOptions", element);
    return type;
}

// --- construction ---

TtrCustomLang::TtrCustomLang(classes::TComponent* owner) : classes::TComponent(RefuseSecondComponent(owner))
{
    // The type left out here keeps a null pointer in lists_.
    for (int type = 0; type < kStringsTypeCount; ++type)
        if (TStringsType(type) != TStringsType::stListView_TreeView_Items)
            lists_[std::size_t(type)] = std::make_unique<rtl::TStringList>();
    doNotTranslate_ = std::make_unique<rtl::TStringList>();
    langNames_ = std::make_unique<rtl::TStringList>();
    langNames_->Add("Language N1");
    language_ = "Language N1";
    FillDefaultDialogCaptions();
    localeSnapshot_ = TakeLocaleSnapshot();
    excludedProperties_ = std::make_unique<rtl::TStringList>();
    stringsTypes_ = std::make_unique<rtl::TStringList>();
    stringsTypes_->Add("TIB_STRINGLIST");
    stringsTypes_->Add("TSTRINGLIST");
    smartExcludeProps_ = std::make_unique<rtl::TStringList>();
    fixedLanguages_ = std::make_unique<rtl::TStringList>();
    fixedLanguages_->SetSorted(true);
    ownerHasNoFont_ = owner && !HasFontProperty(*owner);
    extendedTranslations_ = std::make_unique<TtrExtendedItems>(this);
    for (const char* name : kDefaultExcludedProperties)
        excludedProperties_->Add(name);
    // While the dispatcher's test mode is on, a text missing for a language above 1 shows as the test
    // rendering of the language-1 text.
    auto testModeFill = [this](const TtrStringsCollectionItem& item, int language) {
        // Language 1 is excluded because the rendering is made from its text, and the count is
        // tested before Strings(0) is read.
        if (language <= 1 || !ActiveTestMode(*this) || item.Values.Count() == 0)
            return std::string();
        return TestTransform(*this, item.Values.Strings(0));
    };
    // The function captures this, which holds because both collections are members and cannot
    // outlive the component.
    stringsLookup_.OnEmptyText = testModeFill;
    resourceLookup_.OnEmptyText = testModeFill;
}

TtrCustomLang::~TtrCustomLang()
{
    // Members are destroyed after this body has run, so resource strings must stop being served
    // here, while resourceLookup_ still exists.
    StopServingResourceStrings(*this);
    if (dispatcher_)
        dispatcher_->Unlink(*this);
}

const classes::TClassInfo& TtrCustomLang::StaticClass()
{
    static const classes::TClassInfo info("TtrCustomLang", &classes::TComponent::StaticClass());
    return info;
}

// Finds the list through the published property of the actual class: the first two letters of the
// type name are dropped, so a type named stHints is looked up as Hints. The result is null when
// the class publishes no such string list, and callers have to test for that.
rtl::TStringList* TtrCustomLang::GetListByType(TStringsType type) const
{
    std::string_view name = StringsTypeName(type).substr(2);
    const classes::TPropInfo* prop = ClassType().FindProperty(name);
    if (!prop || !prop->getStrings)
        return nullptr;
    return dynamic_cast<rtl::TStringList*>(prop->getStrings(*this));
}

TTranslationListRefs TtrCustomLang::TypeLists() const
{
    TTranslationListRefs lists{};
    for (int type = 0; type < kStringsTypeCount; ++type)
        lists[std::size_t(type)] = GetListByType(TStringsType(type));
    return lists;
}

rtl::TStringList* TtrCustomLang::OwnList(TStringsType type) const
{
    // Null for stListView_TreeView_Items, so a caller that dereferences the result must not pass
    // that type.
    return lists_[std::size_t(type)].get();
}

void TtrCustomLang::FillDefaultDialogCaptions()
{
    // The constructor calls this, at a point where overrides of derived classes are not yet in
    // effect. GetListByType depends on the virtual ClassType() and could miss the list there, so
    // the list is taken directly.
    rtl::TStringList& dialogs = *OwnList(TStringsType::stDlgsCaptions);
    for (int i = 1; i <= kBasicDialogCaptionCount; ++i)
        dialogs.Add(DialogLine(i, Delimiter()));
}

void TtrCustomLang::SyncDialogCaptions()
{
    rtl::TStringList* dialogs = GetListByType(TStringsType::stDlgsCaptions);
    if (!dialogs)
        return;
    if (needAllDlgs_) {
        // Appends by position, which assumes that the lines present are the first ones of the
        // table in table order. A list with the 15 basic lines continues at i = 16, "Open".
        for (int i = dialogs->Count() + 1; i <= kDialogCaptionCount; ++i)
            dialogs->Add(DialogLine(i, Delimiter()));
    } else if (dialogs->Count() == kDialogCaptionCount) {
        // Reached only with a list of exactly full length; a list of another length is left as it
        // is. Running backwards keeps the indexes still to be visited valid after a deletion.
        for (int i = dialogs->Count() - 1; i >= 0; --i)
            if (!IsBasicDialogIdentifier(GetDelimitedField(dialogs->Strings(i), Delimiter(), 0)))
                dialogs->Delete(i);
    }
}

// --- languages ---

void TtrCustomLang::SetNumOfLanguages(int value)
{
    if (value == numOfLanguages_)
        return;
    if (value < 1)
        throw ELanguageError(std::to_string(value) + classes::LoadResString(SInvalidLanguageCount));
    if (value < numOfLanguages_)
        for (int type = 0; type < kStringsTypeCount; ++type)
            if (rtl::TStringList* list = GetListByType(TStringsType(type)))
                for (int i = 0; i < list->Count(); ++i) {
                    // Cuts after the delimiter that closes the last kept language. With value 2,
                    // "id;a;b;c;" is searched three times, finding positions 2, 4 and 6, and
                    // becomes "id;a;b;". A line with fewer delimiters ends the search at npos and
                    // is kept whole.
                    std::string line = list->Strings(i);
                    std::size_t end = 0;
                    for (int found = 0; found <= value && end != std::string::npos; ++found)
                        end = line.find(Delimiter(), found == 0 ? 0 : end + 1);
                    if (end != std::string::npos)
                        list->SetStrings(i, line.substr(0, end + 1));
                }
    numOfLanguages_ = value;
    if (Designing() && !Reading())
        PadLines();
    // Keeps one name per language: missing ones are numbered on from the present count, surplus
    // ones are dropped from the end.
    while (langNames_->Count() < numOfLanguages_)
        langNames_->Add("Language N" + std::to_string(langNames_->Count() + 1));
    while (langNames_->Count() > numOfLanguages_)
        langNames_->Delete(langNames_->Count() - 1);
    // The lines are padded before the look-up is rebuilt, so that it is built from lines with a
    // field for each language. During reading this is left out, since Loaded builds the look-up
    // later.
    if (!Designing() && !Reading()) {
        PadLines();
        RebuildStringLookup();
    }
}

void TtrCustomLang::SetActiveLanguage(int value)
{
    if (value == activeLanguage_)
        return;
    // An index out of range is ignored during reading, so a stored value cannot stop the window
    // from loading; at other times it raises.
    if (value < 1 || value > numOfLanguages_) {
        if (Reading())
            return;
        throw ELanguageError(rtl::Format(classes::LoadResString(SInvalidLanguageIndex), {value, numOfLanguages_}));
    }
    // Names no single list, whereas AssignList puts the number of its type here before it applies.
    applySelector_ = -1;
    const ChangingCursorScope cursor(changingCursor_, Designing());
    // Has to come before activeLanguage_ changes, while the window still shows the texts of the
    // old language.
    if (Designing() && (!Reading() || dispatcher_))
        CollectStrings();
    activeLanguage_ = value;
    if (!Reading() && value <= langNames_->Count())
        language_ = langNames_->Strings(value - 1);
    if (dispatcher_ || !Reading())
        ApplyLanguage();
}

void TtrCustomLang::SetLanguage(const std::string& value)
{
    if (value == language_)
        return;
    int index = langNames_->IndexOf(value);
    // During reading an unknown name is added instead of refused, because the list of names may
    // not have been read yet. Outside reading the zero-based index becomes a language number by
    // adding 1.
    if (index < 0) {
        if (!Reading())
            throw ELanguageError(classes::LoadResString(SLanguageNotInNames));
        index = langNames_->Add(value);
    }
    language_ = value;
    if (!Reading())
        SetActiveLanguage(index + 1);
}

void TtrCustomLang::SetLangNames(const rtl::TStrings& value)
{
    CopyLines(*langNames_, value);
    if (activeLanguage_ <= langNames_->Count())
        language_ = langNames_->Strings(activeLanguage_ - 1);
    // Kept at one language at least, which every line needs.
    if (langNames_->Count() == 0 || langNames_->Count() == numOfLanguages_)
        return;
    // Set directly, without the cutting and padding that SetNumOfLanguages does, so this method
    // leaves the lines themselves as they are. Three names assigned to a component with two
    // languages make it three.
    numOfLanguages_ = langNames_->Count();
    // The look-up collections hold one text per language; a language they lack would fail every look-up.
    if (!Reading())
        RebuildStringLookup();
}

void TtrCustomLang::SetLangDelim(std::uint8_t value)
{
    // The extended translations are converted first, while langDelim_ still holds the old
    // delimiter that the replacement searches for.
    if (char(value) != langDelim_ && !Reading())
        extendedTranslations_->ReplaceDelimiter(langDelim_, char(value));
    translation::SetLangDelim(langDelim_, char(value), Reading(), TypeLists());
}

void TtrCustomLang::SetDefaultLanguage(int value)
{
    // A value out of range is ignored without an exception, unlike in SetActiveLanguage.
    if (value >= 1 && value <= numOfLanguages_)
        defaultLanguage_ = value;
}

void TtrCustomLang::SetResourceLanguageIndex(std::uint16_t value)
{
    // Taken unchecked during reading, since the number of languages may not be known yet.
    if (Reading()) {
        resourceLanguageIndex_ = value;
        return;
    }
    if (value < 1 || value > numOfLanguages_)
        throw ELanguageError(rtl::Format(classes::LoadResString(SInvalidLanguageIndex), {int(value), numOfLanguages_}));
    resourceLanguageIndex_ = value;
    if (!Designing()) {
        // The resource look-up is ordered by the texts of this language, so a new index needs a
        // new sort before the next search.
        resourceLookup_.SetSortLanguage(value);
        resourceLookup_.Resort();
    }
}

// --- what is translated ---

void TtrCustomLang::SetChangeLocales(bool value)
{
    changeLocales_ = value;
    rtl::TStringList* locales = GetListByType(TStringsType::stLocales);
    // Fills only an empty list, so translations already entered survive switching the option off
    // and on.
    if (value && locales && locales->Count() == 0)
        AppendLocaleLines(0);
}

void TtrCustomLang::AppendLocaleLines(int from)
{
    rtl::TStringList* locales = GetListByType(TStringsType::stLocales);
    // Both callers have checked that the list exists. A line looks like "Decimal Separator;.;" and
    // carries a text for language 1 alone. from is 0 for a new list and 11 to add just the month
    // and day names.
    for (int i = from; i < kLocaleItemCount; ++i)
        locales->Add(std::string(LocaleItemName(i)) + Delimiter() + localeSnapshot_[std::size_t(i)] + Delimiter());
}

void TtrCustomLang::SetOptions(TtrLinguaOptions value)
{
    // Here the lists are cleared only in the designer; Loaded clears them for a component read
    // with the option on, at run time too.
    if (Designing() && value != options_ && (value & loUseExtCommonStrings))
        for (TStringsType type : {TStringsType::stDlgsCaptions, TStringsType::stLocales})
            if (rtl::TStringList* list = GetListByType(type))
                list->Clear();
    options_ = value;
}

void TtrCustomLang::SetNeedAllDlgs(bool value)
{
    needAllDlgs_ = value;
    SyncDialogCaptions();
}

void TtrCustomLang::SetDoNotTranslate(const rtl::TStrings& value)
{
    CopyLines(*doNotTranslate_, value);
    if (!Designing() || !Owner())
        return;
    classes::TComponent& owner = *Owner();
    for (int n = 0; n < doNotTranslate_->Count(); ++n) {
        std::string name = doNotTranslate_->Strings(n);
        std::vector<classes::TComponent*> named;
        // An entry takes one of three forms: "!TButton" stands for each owned component of that
        // class, the window's class name for the window itself, and another text for a component
        // by name. A name that matches nothing is kept in the list and removes no lines.
        if (!name.empty() && name[0] == '!') {
            for (int i = 0; i < owner.ComponentCount(); ++i)
                if (rtl::AnsiSameText(owner.Components(i)->ClassName(), name.substr(1)))
                    named.push_back(owner.Components(i));
        } else if (rtl::AnsiSameText(owner.ClassName(), name)) {
            named.push_back(&owner);
        } else if (classes::TComponent* component = owner.FindComponent(name)) {
            named.push_back(component);
        }
        for (classes::TComponent* component : named)
            for (int type = 0; type < kStringsTypeCount; ++type)
                RemoveComponentLines(GetListByType(TStringsType(type)), component, TStringsType(type),
                                     classes::TOperation::Remove);
    }
}

void TtrCustomLang::SetExcludedProperties(const rtl::TStrings& value)
{
    CopyLines(*excludedProperties_, value);
    // During reading the lists may still be incomplete, and Loaded prunes them later.
    if (Reading())
        return;
    PruneExcludedProperties();
    CollectStrings();
}

void TtrCustomLang::SetSmartExcludeProps(const rtl::TStrings& value)
{
    CopyLines(*smartExcludeProps_, value);
    CollectStrings();
}

void TtrCustomLang::SetStringsTypes(const rtl::TStrings& value)
{
    CopyLines(*stringsTypes_, value);
    CollectStrings();
}

void TtrCustomLang::SetAutoSkipEmpties(bool value)
{
    autoSkipEmpties_ = value;
    if (value)
        CollectStrings();
}

void TtrCustomLang::SetLangDispatcher(TLanguageDispatcher* value)
{
    if (value == dispatcher_)
        return;
    // A dispatcher that is going (its removal clears the reference) is past forgetting anybody.
    if (dispatcher_ && !dispatcher_->HasState(classes::csDestroying)) {
        dispatcher_->Unlink(*this);
        RemoveFreeNotification(dispatcher_);
    }
    dispatcher_ = value;
    if (!value)
        return;
    // Asks for notice of the dispatcher's destruction, on which Notification clears the pointer.
    FreeNotification(value);
    if (Reading()) {
        // What the window's reading does next (padding, the look-up collections) counts the languages
        // the dispatcher has.
        SetNumOfLanguages(value->NumOfLanguages());
        SetDefaultLanguage(value->DefaultLanguage());
        useDefaultLanguage_ = value->UseDefaultLanguage();
    } else if (Owner() && !isAuxiliary_) {
        // During reading the link waits for Loaded, which sets the same conditions: an owner, and
        // not auxiliary.
        value->Link(*this);
    }
}

void TtrCustomLang::SetFontSource(TtrCustomLang* value)
{
    if (value == fontSource_)
        return;
    if (fontSource_)
        RemoveFreeNotification(fontSource_);
    fontSource_ = value;
    if (value)
        FreeNotification(value);
}

void TtrCustomLang::SetExtendedTranslations(TtrExtendedItems* value)
{
    // The component keeps its own collection and has the contents assigned to it; null, or that
    // same collection, changes nothing.
    if (value && value != extendedTranslations_.get())
        extendedTranslations_->Assign(value);
}

void TtrCustomLang::AssignList(TStringsType type, const rtl::TStrings& source)
{
    CopyLines(*OwnList(type), source);
    // Look-ups of Strings read the sorted collection, which must answer with the new texts.
    if (type == TStringsType::stStrings && !Reading())
        RebuildStringLookup();
    applySelector_ = int(type);
    ApplyLanguage();
}

// --- after loading ---

void TtrCustomLang::PruneExcludedProperties()
{
    // Qualified because the member of the same name hides the free function; the same holds in
    // SetLangDelim and RebuildStringLookup.
    translation::PruneExcludedProperties(TypeLists(), *excludedProperties_, *smartExcludeProps_, Delimiter());
}

void TtrCustomLang::PadLines()
{
    for (TStringsType type : {TStringsType::stStrings, TStringsType::stDlgsCaptions, TStringsType::stLocales}) {
        rtl::TStringList* list = GetListByType(type);
        if (!list)
            continue;
        for (int i = 0; i < list->Count(); ++i) {
            std::string line = list->Strings(i);
            // A complete line has one delimiter after the identifier and one after each text. For
            // 3 languages that makes 4, so "id;a;" with 2 gets 2 more and becomes "id;a;;;". A
            // longer line gives a negative number and is not shortened.
            int missing = numOfLanguages_ + 1 - CountCharsInSet(line, std::string_view(&langDelim_, 1));
            if (missing > 0)
                list->SetStrings(i, line + std::string(std::size_t(missing), Delimiter()));
        }
    }
}

void TtrCustomLang::RebuildStringLookup()
{
    rtl::TStringList* strings = GetListByType(TStringsType::stStrings);
    if (!strings)
        return;
    // Null when resource strings are not handled or there is no owner; the rebuild then concerns
    // the Strings look-up alone.
    TtrStringsCollection* resources = handleResourceStrings_ && Owner() ? &resourceLookup_ : nullptr;
    translation::RebuildStringLookup({stringsLookup_, resources, resourceLanguageIndex_}, *strings, numOfLanguages_,
                                     Delimiter(), Designing());
}

void TtrCustomLang::Loaded()
{
    classes::TComponent::Loaded();
    if (isAuxiliary_ || !Owner())
        return;
    SyncDialogCaptions();
    // Follows SyncDialogCaptions, so the captions that call may have added are cleared as well.
    if (options_ & loUseExtCommonStrings)
        for (TStringsType type : {TStringsType::stDlgsCaptions, TStringsType::stLocales})
            if (rtl::TStringList* list = GetListByType(type))
                list->Clear();
    // A component that itself uses TAB moves to character 1 first, so that the conversion below
    // has a delimiter different from TAB to convert to.
    if (langDelim_ == kTab)
        SetLangDelim(1);
    // Lines stored with TAB delimiters take the component's delimiter; a TAB in the text of a line that
    // already has it stays text.
    ConvertTabDelimitedLines(TypeLists(), Delimiter());
    extendedTranslations_->ConvertTabDelimitedValues(Delimiter());
    rtl::TStringList* locales = GetListByType(TStringsType::stLocales);
    // Eleven lines are the items up to "Long Time Format"; the four month and day lists are added
    // from the snapshot.
    if (locales && locales->Count() == 11)
        AppendLocaleLines(11);
    // Comes after the conversion, because pruning is given the component's delimiter to read the
    // lines with.
    PruneExcludedProperties();
    rtl::TStringList* strings = GetListByType(TStringsType::stStrings);
    if (Designing())
        PadLines();
    else if (strings)
        BuildStringsCollection(stringsLookup_, *strings, numOfLanguages_, Delimiter(), 0);
    // Linked only now that the lists are converted and pruned and, at run time, the Strings
    // look-up is built.
    if (dispatcher_)
        dispatcher_->Link(*this);
    if (isInheritedOwner_)
        ApplyLanguage();
    // Skipped when another component is already active for resource strings. The collection is
    // filled before serving starts, so that no request meets it empty.
    if (!Designing() && handleResourceStrings_ && strings && !ActiveResourceComponent()) {
        BuildStringsCollection(resourceLookup_, *strings, numOfLanguages_, Delimiter(), resourceLanguageIndex_);
        ServeResourceStrings(*this);
    }
    if (Designing())
        extendedTranslations_->Relink();
}

// --- component lifetime ---

void TtrCustomLang::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // The base clears the published reference to a component that goes; the dispatcher's removal is
    // told apart before it does.
    const bool dispatcherGoes = operation == classes::TOperation::Remove && component == dispatcher_;
    classes::TComponent::Notification(component, operation);
    if (dispatcherGoes) {
        dispatcher_ = nullptr;
        return;
    }
    if (operation == classes::TOperation::Remove && component == fontSource_) {
        fontSource_ = nullptr;
        return;
    }
    if (dynamic_cast<TtrCustomLang*>(component))
        return;
    if (operation == classes::TOperation::Remove) {
        extendedTranslations_->ComponentRemoved(component);
        if (!component->Name().empty())
            if (int index = doNotTranslate_->IndexOf(component->Name()); index >= 0)
                doNotTranslate_->Delete(index);
    }
    for (TStringsType type : {TStringsType::stCaptions, TStringsType::stHints, TStringsType::stDisplayLabels,
                              TStringsType::stFonts, TStringsType::stMultiLines, TStringsType::stOtherStrings,
                              TStringsType::stCollections})
        RemoveComponentLines(GetListByType(type), component, type, operation);
    // The type passed decides only how the prefix ends: stFonts gives the delimiter, and
    // stOtherStrings in the next call gives the dot.
    RemoveComponentLines(GetListByType(TStringsType::stCharSets), component, TStringsType::stFonts, operation);
    RemoveComponentLines(smartExcludeProps_.get(), component, TStringsType::stOtherStrings, operation);
}

void TtrCustomLang::RemoveComponentLines(rtl::TStrings* list, classes::TComponent* component, TStringsType type,
                                         classes::TOperation operation)
{
    // At run time the lists stay whole when a component goes; lines are removed in the designer
    // only.
    if (operation != classes::TOperation::Remove || !Designing() || !list || list->Count() == 0)
        return;
    std::string prefix = component == Owner() ? component->ClassName() : component->Name();
    bool dotted = type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings
        || type == TStringsType::stCollections;
    // Closing the prefix keeps similar names apart: removing Edit1 deletes "Edit1;..." or
    // "Edit1.Items..." but not the lines of Edit10.
    prefix += dotted ? '.' : Delimiter();
    for (int i = list->Count() - 1; i >= 0; --i)
        if (list->Strings(i).starts_with(prefix))
            list->Delete(i);
}

void TtrCustomLang::RenameComponentEntries(const std::string& oldName, const std::string& newName)
{
    if (newName.empty())
        return;
    // The window's own lines carry its class name.
    const bool window = Owner() && (Owner()->Name() == oldName || Owner()->Name() == newName);
    const std::string from = window ? "T" + oldName : oldName;
    const std::string to = window ? "T" + newName : newName;
    // These two lists also begin their lines with component names but are not among the type
    // lists.
    std::vector<rtl::TStrings*> lists = {doNotTranslate_.get(), smartExcludeProps_.get()};
    for (rtl::TStrings* list : TypeLists())
        if (list)
            lists.push_back(list);
    for (rtl::TStrings* list : lists)
        for (int i = 0; i < list->Count(); ++i) {
            std::string line = list->Strings(i);
            if (RenameFirstWord(line, from, to, Delimiter()))
                list->SetStrings(i, line);
        }
    extendedTranslations_->RenameComponent(from, to);
}

// --- stored data ---

void TtrCustomLang::DefineProperties(classes::TFiler& filer)
{
    classes::TComponent::DefineProperties(filer);
    TTranslationListRefs ancestorLists{};
    const auto* ancestor = dynamic_cast<const TtrCustomLang*>(filer.Ancestor());
    if (ancestor)
        ancestorLists = ancestor->TypeLists();
    filer.DefineBinaryProperty(
        "TranslationData",
        [this](rtl::TStream& stream) {
            // Built when the data is read, not when the property is defined, so it carries the
            // delimiter and owner class in force at that moment.
            TTranslationReadContext context;
            context.delimiter = Delimiter();
            context.designing = Designing();
            context.inheritedOwner = isInheritedOwner_;
            if (Owner())
                context.ownerClassName = Owner()->ClassName();
            ReadTranslationData(stream, TypeLists(), context);
        },
        [this](rtl::TStream& stream) { WriteTranslationData(TypeLists(), stream); },
        HasTranslationData(TypeLists(), ancestor ? &ancestorLists : nullptr));
}

}  // namespace translation
