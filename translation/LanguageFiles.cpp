// Language files: the component's tables as INI-style text, read, written, merged and imported through
// the in-memory INI file. Several windows share one file, so every key carries the window's class name
// and a write touches only this window's keys.

#include "translation/Lang.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringUtils.h"
#include "translation/LangIniFile.h"
#include "translation/LangStrUtils.h"
#include "translation/SIBFile.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace translation {

namespace {

using enum TStringsType;

// Stands in when a file or a caller gives no delimiter; it separates the language texts inside one
// key's value.
constexpr std::string_view kDefaultFileDelimiter = "~!@#";
constexpr const char* kLanguageNamesSection = "Language names - for internal use only!";
// A misspelt section older files carry; it is dropped whenever a file is written.
constexpr const char* kStaleLanguageNamesSection = "Language names - for intenal use only!";
constexpr const char* kExtendedSection = "Extended";
// Marks the second key of an extended item, which holds its property kind; the readers skip such
// keys as items of their own.
constexpr std::string_view kTypeKindSuffix = "_TypeKind";
// More is refused as a failed read rather than held in memory several times over.
constexpr std::int64_t kMaxFileBytes = std::int64_t(64) << 20;
// Language numbers travel in a byte elsewhere (the translation data's header).
constexpr int kMaxLanguages = 255;

// Indexed by TStringsType, so the order must follow the enumeration. A name left out would leave a
// null pointer at the end without a compile error, and a changed name no longer finds its section
// in files already written.
constexpr std::array<const char*, kStringsTypeCount> kTypeSections = {
    "Captions", "Hints", "DisplayLabels", "Fonts", "Multilines", "Dialogs",
    "Strings", "Other", "Locales", "Collections", "CharSets", "ListView_TreeView_Items"};

const char* TypeSection(TStringsType type)
{
    return kTypeSections[std::size_t(type)];
}

// Identifiers of these types hold item indexes, whose brackets would read as section headers.
bool HasBracketedKeys(TStringsType type)
{
    return type == stCollections || type == stListView_TreeView_Items;
}

// An identifier "Items[0].Text" becomes the key "Items-0+.Text"; IdentifierFromKey turns such a
// pair back into brackets.
std::string KeyFromIdentifier(std::string identifier)
{
    for (char& c : identifier)
        if (c == '[')
            c = '-';
        else if (c == ']')
            c = '+';
    return identifier;
}

std::string IdentifierFromKey(std::string key)
{
    if (std::size_t minus = key.find('-'); minus != std::string::npos)
        key[minus] = '[';
    if (std::size_t plus = key.find('+'); plus != std::string::npos)
        key[plus] = ']';
    return key;
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && rtl::AnsiSameText(text.substr(0, prefix.size()), prefix);
}

// An empty delimiter would split nothing and match everywhere: it counts as none.
std::string EffectiveDelimiter(std::string delimiter)
{
    return delimiter.empty() ? std::string(kDefaultFileDelimiter) : delimiter;
}

std::string FileDelimiter(TMemIniFile& ini, const char* section, const char* key)
{
    // The INI looks names up without regard to case, so "OPTIONS" and "Options" lead to the same
    // entry whichever spelling the file has.
    return EffectiveDelimiter(ini.GetText(section, key, ""));
}

// The stream's whole content, from its start, as the INI's lines.
void ReadIni(rtl::TStream& stream, TMemIniFile& ini)
{
    const std::int64_t size = stream.Size();
    if (size > kMaxFileBytes)
        throw rtl::EReadError("Language file larger than 64 MiB");
    std::string text(std::size_t(size), '\0');
    // The caller may have left the position anywhere; an empty stream skips the read and gives a
    // model without sections.
    stream.Seek(0, rtl::SeekOrigin::Beginning);
    if (size > 0)
        stream.ReadBuffer(text.data(), size);
    rtl::TStringList lines;
    lines.SetText(text);
    ini.LoadLines(lines);
}

std::string IniText(const TMemIniFile& ini)
{
    rtl::TStringList lines;
    ini.StoreLines(lines);
    return lines.Text();
}

void ReplaceStreamText(rtl::TStream& stream, const TMemIniFile& ini)
{
    // The text is complete before the stream is cut, so a failure while building it leaves the
    // stream as it was. SetSize(0) keeps the tail of a longer old text from staying behind the new
    // one.
    const std::string text = IniText(ini);
    stream.SetSize(0);
    stream.Seek(0, rtl::SeekOrigin::Beginning);
    stream.WriteBuffer(text.data(), std::int64_t(text.size()));
}

// The whole file, read with others allowed to read and write it meanwhile.
std::unique_ptr<rtl::TMemoryStream> ReadWholeFile(const std::string& fileName)
{
    rtl::TFileStream file(fileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
    if (file.Size() > kMaxFileBytes)
        throw rtl::EReadError("File \"" + fileName + "\" is larger than 64 MiB");
    auto memory = std::make_unique<rtl::TMemoryStream>();
    memory->LoadFromStream(file);
    return memory;
}

std::unique_ptr<rtl::TMemoryStream> ReadFileOrEmpty(const std::string& fileName)
{
    // A missing file counts as empty, so the writers create it.
    return rtl::FileExists(fileName) ? ReadWholeFile(fileName) : std::make_unique<rtl::TMemoryStream>();
}

// The new text replaces the file only once it is whole on disk.
void ReplaceFile(const std::string& fileName, rtl::TMemoryStream& content)
{
    rtl::WriteFileAtomically(fileName, std::string_view(content.Memory(), std::size_t(content.Size())));
}

// The keys of a section, each spelling of a key once: a key twice is read as the INI's look-up finds it.
std::vector<std::string> DistinctKeys(TMemIniFile& ini, const char* section)
{
    rtl::TStringList listed;
    ini.ListKeys(section, listed);
    std::vector<std::string> keys;
    keys.reserve(std::size_t(listed.Count()));
    for (int i = 0; i < listed.Count(); ++i) {
        std::string key = listed.Strings(i);
        // Comparing with the last key alone is enough because ListKeys gives the names sorted,
        // equal ones side by side.
        if (keys.empty() || !rtl::AnsiSameText(keys.back(), key))
            keys.push_back(std::move(key));
    }
    return keys;
}

// Text number field (1-based) of a file value, fields ending at the file delimiter; "" beyond the last.
std::string FileField(std::string_view value, std::string_view delimiter, int field)
{
    // With the delimiter "~!@#", "a~!@#b~!@#" has "b" as field 2; field 3 starts at the end of the
    // text and is empty. The delimiter must not be empty, which EffectiveDelimiter sees to.
    std::size_t start = 0;
    for (int n = 1; n < field; ++n) {
        std::size_t next = value.find(delimiter, start);
        if (next == std::string_view::npos)
            return "";
        start = next + delimiter.size();
    }
    std::size_t end = value.find(delimiter, start);
    return std::string(value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// The line with text as field (1-based); missing fields before it are added empty.
std::string WithField(const std::string& line, char delimiter, int field, const std::string& text)
{
    std::size_t start = 0;
    // Take field 3 of "id;a" set to "x": the first delimiter is there, two more are appended, and
    // the result is "id;a;;x;".
    std::string padded = line;
    for (int n = 0; n < field; ++n) {
        std::size_t next = padded.find(delimiter, start);
        if (next == std::string::npos) {
            padded += delimiter;
            next = padded.size() - 1;
        }
        start = next + 1;
    }
    std::size_t end = padded.find(delimiter, start);
    // A last field that was not closed is replaced and gets its delimiter; otherwise everything
    // from the closing delimiter on is kept.
    if (end == std::string::npos)
        return padded.substr(0, start) + text + delimiter;
    return padded.substr(0, start) + text + padded.substr(end);
}

std::string UpperKey(std::string_view text)
{
    // The common form for identifiers used as hash keys, so that spellings differing in case meet.
    return rtl::AnsiUpperCase(text);
}

// Sets BatchUpdate for one multi-step operation and puts the earlier state back however it ends.
class BatchScope {
public:
    // Scopes may nest: an inner one finds the flag set and leaves it set, so only the outermost
    // ends the batch.
    explicit BatchScope(TtrCustomLang& language) : language_(language), was_(language.BatchUpdate())
    {
        language_.SetBatchUpdate(true);
    }
    ~BatchScope() { language_.SetBatchUpdate(was_); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    TtrCustomLang& language_;
    bool was_;
};


// The language names a file states, or none when it states no names section; more than the limit
// fails the read.
std::optional<std::vector<std::string>> FileLanguageNames(TMemIniFile& ini)
{
    if (!ini.HasSection(kLanguageNamesSection))
        return std::nullopt;
    std::vector<std::string> names;
    for (int n = 1;; ++n) {
        // The numbering must have no gap: with Language_1 and Language_3 only the first name is
        // read.
        std::string name = ini.GetText(kLanguageNamesSection, "Language_" + std::to_string(n), "");
        if (name.empty())
            break;
        // Reached only with a name in hand, so 255 names pass and a 256th throws.
        if (n > kMaxLanguages)
            throw rtl::EReadError("Language file names more than 255 languages");
        names.push_back(std::move(name));
    }
    return names;
}

void WriteLanguageNames(TMemIniFile& ini, const rtl::TStrings& names, int count)
{
    // The old names go first: if the file listed three languages and the component has two, a
    // remaining Language_3 would be read as a language.
    ini.DropSection(kLanguageNamesSection);
    ini.DropSection(kStaleLanguageNamesSection);
    std::vector<std::pair<std::string, std::string>> keys;
    for (int n = 1; n <= count; ++n) {
        std::string name = n <= names.Count() ? names.Strings(n - 1) : "";
        // An empty name would end the list at reading, so it is written as "Language N2" for
        // number 2.
        keys.emplace_back("Language_" + std::to_string(n), name.empty() ? "Language N" + std::to_string(n) : name);
    }
    ini.PutTexts(kLanguageNamesSection, std::move(keys));
}

// The identifiers of a list's lines, upper-cased.
std::unordered_set<std::string> LineIdentifiers(const rtl::TStrings& list, char delimiter)
{
    std::unordered_set<std::string> identifiers;
    identifiers.reserve(std::size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        identifiers.insert(UpperKey(LineIdentifier(list.Strings(i), delimiter)));
    return identifiers;
}

void AppendLinesNotIn(rtl::TStrings& list, const rtl::TStrings& earlier, char delimiter)
{
    // Taken before anything is added, so earlier lines that share an identifier are all appended
    // when the list has none of that name.
    const std::unordered_set<std::string> present = LineIdentifiers(list, delimiter);
    rtl::TStringsUpdate update(list);
    for (int i = 0; i < earlier.Count(); ++i)
        if (!present.contains(UpperKey(LineIdentifier(earlier.Strings(i), delimiter))))
            list.Add(earlier.Strings(i));
}

// Every line's language fields put in the order of the component's languages, each file language to
// the component's language of the same name; a file language the component lacks is dropped, a
// component language the file lacks is left empty.
void RemapLanguageColumns(rtl::TStrings& list, const std::vector<std::string>& fileNames, const rtl::TStrings& names,
                          int count, char delimiter)
{
    // Holds the file's field number for each language of the component, 0 for none. A file with
    // German, English and a component with English, German, French give 2, 1, 0, so "id;Ja;Yes;"
    // becomes "id;Yes;Ja;;".
    std::vector<int> source(std::size_t(count), 0);
    for (int k = 1; k <= count; ++k)
        for (std::size_t i = 0; i < fileNames.size(); ++i)
            if (k <= names.Count() && rtl::AnsiSameText(rtl::Trim(fileNames[i]), rtl::Trim(names.Strings(k - 1)))) {
                source[std::size_t(k - 1)] = int(i) + 1;
                break;
            }
    rtl::TStringsUpdate update(list);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string line = list.Strings(i);
        std::string remapped = LineIdentifier(line, delimiter) + delimiter;
        for (int k = 1; k <= count; ++k) {
            const int from = source[std::size_t(k - 1)];
            remapped += (from > 0 ? GetDelimitedField(line, delimiter, from) : std::string()) + delimiter;
        }
        list.SetStrings(i, remapped);
    }
}

bool SameNames(const std::vector<std::string>& fileNames, const rtl::TStrings& names)
{
    if (int(fileNames.size()) != names.Count())
        return false;
    for (std::size_t i = 0; i < fileNames.size(); ++i)
        if (!rtl::AnsiSameText(rtl::Trim(fileNames[i]), rtl::Trim(names.Strings(int(i)))))
            return false;
    return true;
}

TPropertyTypeKind TypeKindByName(std::string_view name)
{
    const int value = classes::GetEnumValue(PropertyTypeKindType(), name);
    // A name the enumeration does not have comes back negative and must not be cast.
    return value < 0 ? TPropertyTypeKind::tkUnknown : TPropertyTypeKind(value);
}

}  // namespace

std::string TtrCustomLang::MakeLanguageLine(const std::string& text, int language) const
{
    // With three languages, text "x" for language 2 gives ";x;;". The identifier is left to the
    // caller, and a number outside the languages gives empty fields only.
    std::string line;
    for (int n = 1; n <= numOfLanguages_; ++n)
        line += (n == language ? text : std::string()) + Delimiter();
    return line;
}

// --- reading ---

int TtrCustomLang::ReadTypeFromStream(TStringsType type, rtl::TStream& stream, bool clear)
{
    // Every failure ends as -1, an oversized stream included; 0 is a success without keys.
    if (!GetListByType(type))
        return -1;
    TMemIniFile ini("");
    try {
        ReadIni(stream, ini);
    } catch (const std::exception&) {
        return -1;
    }
    return ReadTypeFromIni(type, ini, clear);
}

int TtrCustomLang::ReadTypeFromIni(TStringsType type, TMemIniFile& ini, bool clear)
{
    rtl::TStringList* list = GetListByType(type);
    if (!list)
        return -1;
    try {
        // Everything that can refuse the file comes before the first change: a refused file changes nothing.
        const std::string fileDelimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
        // Throws on too many names, which the catch below turns into -1 while list and languages
        // are still untouched.
        const std::optional<std::vector<std::string>> names = FileLanguageNames(ini);
        if (clear)
            list->Clear();
        // A names section without a first name names no language: the component keeps its own.
        if (names && !names->empty()) {
            langNames_->Clear();
            for (const std::string& name : *names)
                langNames_->Add(name);
            numOfLanguages_ = int(names->size());
        }
        // The fixed languages are rebuilt on each read, from entries such as "Language_Fixed2=1",
        // which adds the second name.
        fixedLanguages_->Clear();
        for (int n = 1; n <= numOfLanguages_ && n <= langNames_->Count(); ++n)
            if (ini.GetBoolean("OPTIONS", "Language_Fixed" + std::to_string(n), false))
                fixedLanguages_->Add(langNames_->Strings(n - 1));

        const std::vector<std::string> keys = DistinctKeys(ini, TypeSection(type));
        const std::string ownerName = Owner() ? Owner()->Name() : "";
        const std::string className = Owner() ? Owner()->ClassName() : "";
        const char delimiter = Delimiter();
        rtl::TStringsUpdate update(*list);
        for (const std::string& key : keys) {
            if (!Owner())
                break;
            std::string line = key + delimiter;
            if (HasBracketedKeys(type))
                line = IdentifierFromKey(line);
            // The key names the window by its component name or its class name; whichever matched goes.
            const bool exactOwnerName = !ownerName.empty() && line.starts_with(ownerName + ".");
            // A view into ownerName or className, both of which outlive the loop. It keeps the
            // name the window's own line is recognised by after the prefix has been cut off.
            std::string_view ownLinePrefix;
            if (exactOwnerName || (!ownerName.empty() && StartsWithText(line, ownerName + "."))) {
                line.erase(0, ownerName.size() + 1);
                ownLinePrefix = exactOwnerName ? std::string_view(ownerName) : std::string_view(className);
            } else if (StartsWithText(line, className + ".")) {
                line.erase(0, className.size() + 1);
                ownLinePrefix = className;
            } else {
                continue;
            }
            // From "Button1.Hint;" this takes "Button1", the name looked up among the components
            // not to translate; without a point the whole identifier is used.
            const std::string rest = line.substr(0, line.size() - 1);
            const std::size_t point = rest.find('.');
            const std::string componentName = point == std::string::npos ? rest : rest.substr(0, point);
            if (doNotTranslate_->IndexOf(componentName) >= 0)
                continue;
            const std::string value = ini.GetText(TypeSection(type), key, "");
            if (value.find(fileDelimiter) == std::string::npos)
                line += value + delimiter;
            line += ReplaceSubstring(value, fileDelimiter, std::string(1, delimiter), true);
            line = DecodeTranslationLine(line);
            // Values may come without a closing delimiter, but the line functions count languages
            // by delimiters, so the line is closed here.
            if (line.empty() || line.back() != delimiter)
                line += delimiter;
            // The window's own line, such as "TMainForm;" in a window of class TMainForm, goes to
            // the top of the list; the others are added behind in key order.
            const std::string ownLine = std::string(ownLinePrefix) + delimiter;
            if (exactOwnerName ? line.starts_with(ownLine) : StartsWithText(line, ownLine))
                list->Insert(0, line);
            else
                list->Add(line);
        }
        // Inside a batch this step is left to the code that opened the batch.
        if (!batchUpdate_)
            FinishTypeStep(type, list);
        // Counts the section's distinct keys, those of other windows included, so callers test
        // only for a negative result.
        return int(keys.size());
    } catch (const std::exception&) {
        // Changes made before the failure stay in the list; MergeType keeps a copy and puts it
        // back.
        return -1;
    }
}

void TtrCustomLang::ReadExtendedFromStream(rtl::TStream& stream, bool clear)
{
    TMemIniFile ini("");
    // Unlike the read of one type, a stream that is too large throws here, before the collection
    // is cleared.
    ReadIni(stream, ini);
    ReadExtendedFromIni(ini, clear);
}

void TtrCustomLang::ReadExtendedFromIni(TMemIniFile& ini, bool clear)
{
    if (clear)
        extendedTranslations_->Clear();
    if (!Owner())
        return;
    const std::string fileDelimiter = FileDelimiter(ini, "Options", "Delimiter");
    const std::string prefix = Owner()->ClassName() + ".";
    std::unordered_map<std::string, TtrExtendedItem*> items;
    for (int i = 0; i < extendedTranslations_->Count(); ++i) {
        TtrExtendedItem* item = extendedTranslations_->Items(i);
        items.try_emplace(UpperKey(item->Identifier()), item);
    }
    for (const std::string& key : DistinctKeys(ini, kExtendedSection)) {
        // The prefix is compared exactly here, whereas the types accept the window's names in any
        // case.
        if (!key.starts_with(prefix) || key.ends_with(kTypeKindSuffix))
            continue;
        const std::string identifier = key.substr(prefix.size());
        // A reference into the map: an identifier not seen yet gives a null slot, which is filled
        // with the item added for it.
        TtrExtendedItem*& item = items[UpperKey(identifier)];
        if (!item) {
            item = &extendedTranslations_->Add();
            item->SetIdentifier(identifier);
        }
        // Extended values go through no encoding, in reading or writing; the two sides must stay
        // alike.
        item->SetValues(ReplaceSubstring(ini.GetText(kExtendedSection, key, ""), fileDelimiter,
                                         std::string(1, Delimiter()), true));
        // The kind is cut at the file delimiter, so "tkString" followed by a delimiter still reads
        // as "tkString"; a missing key gives tkUnknown.
        std::string kind = ini.GetText(kExtendedSection, key + std::string(kTypeKindSuffix), "tkUnknown");
        item->SetPropertyType(TypeKindByName(kind.substr(0, kind.find(fileDelimiter))));
    }
}

void TtrCustomLang::LoadFromStream(rtl::TStream& stream, bool clear)
{
    TMemIniFile ini("");
    // The stream is parsed once for all types, and a failure here throws before any table changes.
    ReadIni(stream, ini);
    {
        // The block ends the batch before the table is applied; a refused type is skipped and the
        // others are still read.
        BatchScope batch(*this);
        for (int type = 0; type < kStringsTypeCount; ++type)
            if (ReadTypeFromIni(TStringsType(type), ini, clear) >= 0)
                DropStaleLines(GetListByType(TStringsType(type)), TStringsType(type));
        ReadExtendedFromIni(ini, clear);
        // Needed once here because ReadTypeFromIni does not rebuild the look-up inside a batch.
        RebuildStringLookup();
    }
    ApplyWholeTable();
}

// --- writing ---

int TtrCustomLang::WriteTypeToStream(TStringsType type, rtl::TStream& stream, const std::string& delimiter)
{
    if (!GetListByType(type))
        return -1;
    TMemIniFile ini("");
    // The stream's present content is the starting point, so sections and keys of other windows
    // survive the rewriting.
    ReadIni(stream, ini);
    const int written = WriteTypeToIni(type, ini, delimiter);
    ReplaceStreamText(stream, ini);
    return written;
}

int TtrCustomLang::WriteTypeToIni(TStringsType type, TMemIniFile& ini, const std::string& delimiter)
{
    rtl::TStringList* list = GetListByType(type);
    if (!list)
        return -1;
    const std::string fileDelimiter = EffectiveDelimiter(delimiter);
    ini.PutText("OPTIONS", "DELIMITER", fileDelimiter);
    WriteLanguageNames(ini, *langNames_, numOfLanguages_);
    const std::string className = Owner() ? Owner()->ClassName() : "";
    const std::string ownerName = Owner() ? Owner()->Name() : "";
    // This window's earlier keys go, so that a line deleted from the list stays deleted; the keys of
    // other windows sharing the file stay.
    ini.DropKeys(TypeSection(type), [&](const std::string& key) {
        // Both spellings that the reader accepts are dropped, the class name and the component
        // name; a key left under the component name would be read beside the new one.
        return StartsWithText(key, className + ".") || (!ownerName.empty() && StartsWithText(key, ownerName + "."));
    });
    const char langDelimiter = Delimiter();
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(std::size_t(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Strings(i);
        // The first delimiter ends the identifier. In class TForm1 with "~!@#",
        // "Caption;Hi;Hallo;" becomes key "TForm1.Caption" with "Hi~!@#Hallo~!@#", which is then
        // encoded.
        const std::size_t first = line.find(langDelimiter);
        // A line without any text has nothing to write.
        if (first == std::string::npos)
            continue;
        std::string identifier = line.substr(0, first);
        if (HasBracketedKeys(type))
            identifier = KeyFromIdentifier(std::move(identifier));
        const std::string texts =
            ReplaceSubstring(line.substr(first + 1), std::string(1, langDelimiter), fileDelimiter, true);
        keys.emplace_back(className + "." + identifier, EncodeTranslationLine(texts));
    }
    ini.PutTexts(TypeSection(type), std::move(keys));
    return list->Count();
}

void TtrCustomLang::WriteExtendedToStream(rtl::TStream& stream, const std::string& delimiter)
{
    TMemIniFile ini("");
    ReadIni(stream, ini);
    WriteExtendedToIni(ini, delimiter);
    ReplaceStreamText(stream, ini);
}

void TtrCustomLang::WriteExtendedToIni(TMemIniFile& ini, const std::string& delimiter)
{
    const std::string fileDelimiter = EffectiveDelimiter(delimiter);
    ini.PutText("Options", "Delimiter", fileDelimiter);
    WriteLanguageNames(ini, *langNames_, numOfLanguages_);
    const std::string prefix = (Owner() ? Owner()->ClassName() : "") + ".";
    // As for the types: an item deleted from the collection must not come back from the file.
    ini.DropKeys(kExtendedSection, [&](const std::string& key) { return key.starts_with(prefix); });
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < extendedTranslations_->Count(); ++i) {
        const TtrExtendedItem& item = *extendedTranslations_->Items(i);
        // Each item takes two keys, for example "TForm1.Greeting" for the texts and
        // "TForm1.Greeting_TypeKind" for the kind by name. Both start with the prefix, so the
        // dropping above removes them together.
        const std::string key = prefix + item.Identifier();
        keys.emplace_back(key, ReplaceSubstring(item.Values(), std::string(1, Delimiter()), fileDelimiter, true));
        keys.emplace_back(key + std::string(kTypeKindSuffix),
                          classes::GetEnumName(PropertyTypeKindType(), std::int64_t(item.PropertyType())));
    }
    ini.PutTexts(kExtendedSection, std::move(keys));
}

void TtrCustomLang::WriteEveryTypeToIni(TMemIniFile& ini, const std::string& delimiter)
{
    // Each step writes the delimiter and the language names again with the same values, so the
    // order of the types does not matter.
    for (int type = 0; type < kStringsTypeCount; ++type)
        WriteTypeToIni(TStringsType(type), ini, delimiter);
    WriteExtendedToIni(ini, delimiter);
}

void TtrCustomLang::SaveToStream(rtl::TStream& stream, const std::string& delimiter)
{
    // Starts from an empty model, so the stream gets this window's entries alone, unlike
    // SaveToFile. The text goes to the current position and the stream is not cut.
    TMemIniFile ini("");
    WriteEveryTypeToIni(ini, delimiter);
    const std::string text = IniText(ini);
    if (!text.empty())
        stream.WriteBuffer(text.data(), std::int64_t(text.size()));
}

// --- merging ---

void TtrCustomLang::SaveLanguageState(LanguageState& state) const
{
    // These three are what a read may replace, so a refused or remapped merge can bring them back.
    state.names.Assign(*langNames_);
    state.count = numOfLanguages_;
    state.fixed.Assign(*fixedLanguages_);
}

void TtrCustomLang::RestoreLanguageState(const LanguageState& state)
{
    langNames_->Assign(state.names);
    numOfLanguages_ = state.count;
    fixedLanguages_->Assign(state.fixed);
}

bool TtrCustomLang::EndTypeMerge(TStringsType type, rtl::TStringList& list, const rtl::TStringList& earlier,
                                 const LanguageState& state, bool merged)
{
    if (!merged) {
        // A failed read may have changed list and languages halfway; both return to the state
        // before it.
        list.Assign(earlier);
        RestoreLanguageState(state);
        return false;
    }
    // The file's lines win: earlier lines are added only where the file brought none with that
    // identifier.
    AppendLinesNotIn(list, earlier, Delimiter());
    if (!batchUpdate_)
        FinishTypeStep(type, &list);
    return true;
}

bool TtrCustomLang::MergeEveryType(const std::function<bool(TStringsType)>& mergeType)
{
    BatchScope batch(*this);
    for (int type = 0; type < kStringsTypeCount; ++type) {
        // The first type that fails ends the merge; types merged before it keep their new lines.
        if (!mergeType(TStringsType(type)))
            return false;
        DropStaleLines(GetListByType(TStringsType(type)), TStringsType(type));
    }
    RebuildStringLookup();
    return true;
}

bool TtrCustomLang::MergeTypeFromStream(TStringsType type, rtl::TStream& stream)
{
    // A type without a list has nothing to merge and is no failure, hence true.
    if (!GetListByType(type))
        return true;
    TMemIniFile ini("");
    try {
        ReadIni(stream, ini);
    } catch (const std::exception&) {
        return false;
    }
    return MergeTypeFromIni(type, ini);
}

bool TtrCustomLang::MergeTypeFromIni(TStringsType type, TMemIniFile& ini)
{
    // The read clears the list first; the copy taken by MergeType then fills in what the file
    // lacks.
    return MergeType(type,
                     [&](rtl::TStringList&, const LanguageState&) { return ReadTypeFromIni(type, ini, true) >= 0; });
}

bool TtrCustomLang::MergeType(TStringsType type,
                              const std::function<bool(rtl::TStringList& list, const LanguageState& state)>& read)
{
    rtl::TStringList* list = GetListByType(type);
    if (!list)
        return true;
    rtl::TStringList earlier;
    earlier.Assign(*list);
    LanguageState state;
    SaveLanguageState(state);
    bool merged;
    {
        // The scope ends before EndTypeMerge, which must see the outer flag: a single merge is
        // finished and applied at once, one within MergeEveryType is not. The read function has to
        // report failure by false, because an exception would pass by the restoring.
        BatchScope batch(*this);
        merged = read(*list, state);
    }
    return EndTypeMerge(type, *list, earlier, state, merged);
}

bool TtrCustomLang::MergeFromStream(rtl::TStream& stream)
{
    TMemIniFile ini("");
    try {
        ReadIni(stream, ini);
    } catch (const std::exception&) {
        return false;
    }
    return MergeEveryType([&](TStringsType type) { return MergeTypeFromIni(type, ini); });
}

bool TtrCustomLang::UpdateFromStream(rtl::TStream& stream)
{
    if (!MergeFromStream(stream))
        return false;
    ApplyWholeTable();
    return true;
}

bool TtrCustomLang::MergeTypeFromFile(TStringsType type, const std::string& fileName)
{
    if (!rtl::FileExists(fileName))
        return false;
    return MergeType(type, [&](rtl::TStringList& list, const LanguageState& state) {
        bool merged = false;
        try {
            rtl::TStringList fileNames;
            // The names are taken through a scratch component first, since the read below replaces
            // this component's own names and they are put back afterwards.
            ReadLangNamesOfFile(fileName, fileNames);
            if (IsSIBFile(fileName)) {
                LoadTypeFromSIB(type, fileName);
                merged = true;
            } else {
                merged = ReadTypeFromFile(type, fileName, true) >= 0;
            }
            // The component keeps its languages; the file's columns move to them.
            RestoreLanguageState(state);
            std::vector<std::string> fileLanguages;
            for (int i = 0; i < fileNames.Count(); ++i)
                fileLanguages.push_back(fileNames.Strings(i));
            if (merged && !SameNames(fileLanguages, state.names))
                RemapLanguageColumns(list, fileLanguages, state.names, state.count, Delimiter());
        } catch (const std::exception&) {
            merged = false;
        }
        return merged;
    });
}

bool TtrCustomLang::MergeFromFile(const std::string& fileName)
{
    // Each type reads the file afresh, first for its language names and then for its lines.
    return MergeEveryType([&](TStringsType type) { return MergeTypeFromFile(type, fileName); });
}

bool TtrCustomLang::UpdateFromFile(const std::string& fileName)
{
    if (!MergeFromFile(fileName))
        return false;
    ApplyWholeTable();
    return true;
}

void TtrCustomLang::ReadLangNamesOfFile(const std::string& fileName, rtl::TStrings& names)
{
    const classes::TClassInfo* cls = classes::GetClass(ClassName());
    if (!cls || !cls->createComponent)
        throw rtl::Exception("Class " + ClassName() + " not found");
    // Made without owner, so that the window's one-component rule does not refuse it, then owned as the
    // component is: a scratch instance that neither applies, collects nor links.
    std::unique_ptr<classes::TComponent> made(cls->createComponent(nullptr));
    auto* scratch = dynamic_cast<TtrCustomLang*>(made.get());
    if (!scratch)
        throw rtl::Exception("Class " + ClassName() + " is no translation component");
    scratch->SetIsAuxiliary(true);
    // ReadTypeFromIni matches keys by the owner's names, and a binary file is read by its class
    // name, so the scratch needs the same owner. The pointer made still deletes it when the
    // function ends, by an exception as well.
    if (Owner())
        Owner()->InsertComponent(scratch);
    scratch->LoadTypesFromFile(fileName, true);
    names.Assign(*scratch->LangNames());
}

// --- file forms ---

int TtrCustomLang::ReadTypeFromFile(TStringsType type, const std::string& fileName, bool clear)
{
    if (!rtl::FileExists(fileName))
        return -1;
    std::unique_ptr<rtl::TMemoryStream> content;
    try {
        content = ReadWholeFile(fileName);
    } catch (const std::exception&) {
        return -1;
    }
    return ReadTypeFromStream(type, *content, clear);
}

int TtrCustomLang::WriteTypeToFile(TStringsType type, const std::string& fileName, const std::string& delimiter)
{
    std::unique_ptr<rtl::TMemoryStream> content = ReadFileOrEmpty(fileName);
    const int written = WriteTypeToStream(type, *content, delimiter);
    // A type without a list leaves the file alone, and the replacing happens only after the new
    // content is complete in memory.
    if (written >= 0)
        ReplaceFile(fileName, *content);
    return written;
}

// A binary translation file, by its extension, is read as such: its window's entry replaces the tables.
void TtrCustomLang::LoadFromFile(const std::string& fileName, bool clear)
{
    // A missing file is passed over in silence and the tables stay, even when clear is set.
    if (!rtl::FileExists(fileName))
        return;
    if (IsSIBFile(fileName))
        LoadFromSIB(fileName);
    else
        LoadFromStream(*ReadWholeFile(fileName), clear);
}

void TtrCustomLang::LoadTypesFromFile(const std::string& fileName, bool clear)
{
    if (!rtl::FileExists(fileName))
        return;
    if (IsSIBFile(fileName)) {
        if (Owner())
            TSIBFileManager().ReadFile(*this, Owner()->ClassName(), fileName);
        RebuildStringLookup();
        return;
    }
    TMemIniFile ini("");
    // The temporary stream lives until the end of this statement, long enough because the model
    // holds its own copy of the text.
    ReadIni(*ReadWholeFile(fileName), ini);
    // Runs to the end of the function and no ApplyWholeTable follows: this only fills the tables,
    // as ReadLangNamesOfFile needs for its scratch component.
    BatchScope batch(*this);
    for (int type = 0; type < kStringsTypeCount; ++type)
        if (ReadTypeFromIni(TStringsType(type), ini, clear) >= 0)
            DropStaleLines(GetListByType(TStringsType(type)), TStringsType(type));
    ReadExtendedFromIni(ini, clear);
    RebuildStringLookup();
}

void TtrCustomLang::SaveToFile(const std::string& fileName, const std::string& delimiter)
{
    // What the file holds is read first, so keys of other windows stay; a file that cannot be read
    // throws before it is replaced.
    std::unique_ptr<rtl::TMemoryStream> content = ReadFileOrEmpty(fileName);
    TMemIniFile ini("");
    ReadIni(*content, ini);
    WriteEveryTypeToIni(ini, delimiter);
    ReplaceStreamText(*content, ini);
    ReplaceFile(fileName, *content);
}

int TtrCustomLang::ReadStringsFromFile(const std::string& fileName, bool clear)
{
    return ReadTypeFromFile(stStrings, fileName, clear);
}

int TtrCustomLang::WriteStringsToFile(const std::string& fileName, const std::string& delimiter)
{
    return WriteTypeToFile(stStrings, fileName, delimiter);
}

void TtrCustomLang::ReadExtendedFromFile(const std::string& fileName, bool clear)
{
    if (rtl::FileExists(fileName))
        ReadExtendedFromStream(*ReadWholeFile(fileName), clear);
}

void TtrCustomLang::WriteExtendedToFile(const std::string& fileName, const std::string& delimiter)
{
    std::unique_ptr<rtl::TMemoryStream> content = ReadFileOrEmpty(fileName);
    WriteExtendedToStream(*content, delimiter);
    ReplaceFile(fileName, *content);
}

// --- importing one language ---

// The file's position (1-based) of the language, 0 when it does not list it.
int TtrCustomLang::FileLanguagePosition(TMemIniFile& ini, const std::string& fileName, const std::string& languageName)
{
    for (int n = 1;; ++n) {
        const std::string name = ini.GetText(kLanguageNamesSection, "Language_" + std::to_string(n), "");
        if (name.empty())
            break;
        // An exact comparison, case included, while RemapLanguageColumns ignores case and outer
        // blanks.
        if (name == languageName)
            return n;
    }
    // Depending on the flag a missing language is an exception or 0; the import methods take 0 as
    // nothing to import.
    if (doRaiseExceptions_)
        throw rtl::Exception(languageName + " not found in " + fileName);
    return 0;
}

// The component's number of the language, a new last language when it has none of that name.
int TtrCustomLang::ImportTargetLanguage(const std::string& languageName)
{
    const int index = langNames_->IndexOf(languageName);
    if (index >= 0)
        return index + 1;
    // The name and the count grow together. Lines already in the lists are not widened here;
    // WithField adds the missing fields when a text arrives.
    langNames_->Add(languageName);
    return ++numOfLanguages_;
}

void TtrCustomLang::ImportLanguageType(TStringsType type, const std::string& fileName, const std::string& languageName)
{
    if (!rtl::FileExists(fileName) || languageName.empty() || !GetListByType(type) || !Owner())
        return;
    TMemIniFile ini("");
    ReadIni(*ReadWholeFile(fileName), ini);
    ImportLanguageTypeFromIni(type, ini, fileName, languageName);
}

void TtrCustomLang::ImportLanguageTypeFromIni(TStringsType type, TMemIniFile& ini, const std::string& fileName,
                                              const std::string& languageName)
{
    rtl::TStringList* list = GetListByType(type);
    if (languageName.empty() || !list || !Owner())
        return;
    const std::string fileDelimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
    // Looked up before ImportTargetLanguage, so that a language the file lacks adds no empty
    // language to the component.
    const int position = FileLanguagePosition(ini, fileName, languageName);
    if (position == 0)
        return;
    const int target = ImportTargetLanguage(languageName);
    const std::string prefix = Owner()->ClassName() + ".";
    const char delimiter = Delimiter();
    // Maps each identifier, case kept, to its line number. A line without a delimiter has no
    // language fields and is left out; of equal identifiers the first line is used.
    std::unordered_map<std::string, int> lineOf;
    for (int i = 0; i < list->Count(); ++i) {
        const std::string line = list->Strings(i);
        if (line.find(delimiter) != std::string::npos)
            lineOf.try_emplace(LineIdentifier(line, delimiter), i);
    }
    rtl::TStringsUpdate update(*list);
    for (const std::string& key : DistinctKeys(ini, TypeSection(type))) {
        if (!key.starts_with(prefix))
            continue;
        const std::string identifier =
            HasBracketedKeys(type) ? IdentifierFromKey(key.substr(prefix.size())) : key.substr(prefix.size());
        const std::string text =
            DecodeTranslationLine(FileField(ini.GetText(TypeSection(type), key, ""), fileDelimiter, position));
        if (auto found = lineOf.find(identifier); found != lineOf.end()) {
            // With target 2, "Caption;Hi;" becomes "Caption;Hi;Hallo;"; the other languages keep
            // their texts. Lines are only replaced or added in this loop, never removed, so the
            // stored numbers stay right.
            list->SetStrings(found->second, WithField(list->Strings(found->second), delimiter, target, text));
        } else {
            // A new line has empty fields for all languages but the target, and its number goes
            // into the map beside the others.
            lineOf.emplace(identifier, list->Add(identifier + delimiter + MakeLanguageLine(text, target)));
        }
    }
    if (!batchUpdate_)
        FinishTypeStep(type, list);
}

void TtrCustomLang::ImportLanguageExtended(const std::string& fileName, const std::string& languageName)
{
    if (!rtl::FileExists(fileName) || languageName.empty() || !Owner())
        return;
    TMemIniFile ini("");
    ReadIni(*ReadWholeFile(fileName), ini);
    ImportLanguageExtendedFromIni(ini, fileName, languageName);
}

void TtrCustomLang::ImportLanguageExtendedFromIni(TMemIniFile& ini, const std::string& fileName,
                                                  const std::string& languageName)
{
    if (languageName.empty() || !Owner())
        return;
    const std::string fileDelimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
    const int position = FileLanguagePosition(ini, fileName, languageName);
    if (position == 0)
        return;
    const int target = ImportTargetLanguage(languageName);
    const std::string prefix = Owner()->ClassName() + ".";
    std::unordered_map<std::string, TtrExtendedItem*> items;
    for (int i = 0; i < extendedTranslations_->Count(); ++i)
        items.try_emplace(UpperKey(extendedTranslations_->Items(i)->Identifier()), extendedTranslations_->Items(i));
    for (const std::string& key : DistinctKeys(ini, kExtendedSection)) {
        if (!key.starts_with(prefix) || key.ends_with(kTypeKindSuffix))
            continue;
        const std::string identifier = key.substr(prefix.size());
        const std::string text = FileField(ini.GetText(kExtendedSection, key, ""), fileDelimiter, position);
        TtrExtendedItem*& item = items[UpperKey(identifier)];
        if (item) {
            // Language k's text is field k - 1 of the values, empty or not.
            std::string values;
            // The values are written anew for languages 1 to numOfLanguages_, so a language just
            // added gets its place at the end.
            for (int k = 1; k <= numOfLanguages_; ++k)
                values += (k == target ? text : ExtendedValueField(item->Values(), Delimiter(), k - 1)) + Delimiter();
            item->SetValues(values);
        } else {
            // Only a new item takes its kind from the file; an existing one keeps the kind it has.
            item = &extendedTranslations_->Add();
            item->SetIdentifier(identifier);
            item->SetValues(MakeLanguageLine(text, target));
            std::string kind = ini.GetText(kExtendedSection, key + std::string(kTypeKindSuffix), "tkUnknown");
            item->SetPropertyType(TypeKindByName(kind.substr(0, kind.find(fileDelimiter))));
        }
    }
    // Within ImportLanguage the applying waits for ApplyWholeTable at the end.
    if (!batchUpdate_)
        ApplyLanguage();
}

void TtrCustomLang::ImportLanguage(const std::string& fileName, const std::string& languageName)
{
    // A language the file does not list leaves the window and its tables as they are.
    if (!rtl::FileExists(fileName) || languageName.empty() || !Owner())
        return;
    TMemIniFile ini("");
    ReadIni(*ReadWholeFile(fileName), ini);
    // Tested once before the batch, so a missing language returns or throws while nothing has
    // changed.
    if (FileLanguagePosition(ini, fileName, languageName) == 0)
        return;
    {
        BatchScope batch(*this);
        for (int type = 0; type < kStringsTypeCount; ++type) {
            // The first type adds a new language to the component; the later ones find it by name
            // and use the same number.
            ImportLanguageTypeFromIni(TStringsType(type), ini, fileName, languageName);
            DropStaleLines(GetListByType(TStringsType(type)), TStringsType(type));
        }
        ImportLanguageExtendedFromIni(ini, fileName, languageName);
        RebuildStringLookup();
    }
    ApplyWholeTable();
}

// --- one type outside a batch ---

void TtrCustomLang::FinishTypeStep(TStringsType type, rtl::TStrings* list)
{
    // The order matters: stale lines go first, so neither the look-up nor the applied language
    // sees them. Only the Strings type calls for a new look-up.
    DropStaleLines(list, type);
    if (type == stStrings)
        RebuildStringLookup();
    ApplyLanguage();
}

void TtrCustomLang::ApplyWholeTable()
{
    // Set before ApplyLanguage, so a selector left from an earlier call has no part in applying
    // the table.
    applySelector_ = -1;
    ApplyLanguage();
}

}  // namespace translation
