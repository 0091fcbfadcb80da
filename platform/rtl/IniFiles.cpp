#include "platform/rtl/IniFiles.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileLock.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/TextLines.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rtl {

// ---- the in-memory model ----

// A line of a section: a key, or a line kept as it was read (a comment, or text without "="), whose text
// is then in name.
struct IniLine {
    bool isKey;
    std::string name;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniLine> lines;
};

class IniSections {
public:
    void Clear()
    {
        preamble_.clear();
        sections_.clear();
        byName_.clear();
        bySpelling_.clear();
    }

    void Load(const TStrings& list);
    // The INI a file's text describes, its lines ending where a string list's would.
    void LoadText(std::string_view text);
    void Store(TStrings& list) const;

    std::string Text() const;

    const IniSection* Find(const std::string& name) const
    {
        const auto at = IndexOf(name);
        return at ? &sections_[*at] : nullptr;
    }
    IniSection* Find(const std::string& name)
    {
        const auto at = IndexOf(name);
        return at ? &sections_[*at] : nullptr;
    }

    // A new section has room for as many lines as the section added before it. Sections of a few keys each
    // are the rule (a stored bar layout has thousands), written and read in runs of one kind (a list's links,
    // each of the same keys): room for them at once spares most of the reallocations that adding them one by
    // one costs, and room for the usual most (a bar's 15) was twice what a menu's link holds.
    IniSection& FindOrAdd(const std::string& name)
    {
        std::string key;
        if (const auto at = IndexOf(name, &key))
            return sections_[*at];
        byName_.emplace(std::move(key), sections_.size());
        bySpelling_.emplace(name, sections_.size());
        // Its keys are written next.
        last_ = sections_.size();
        const std::size_t lines =
            sections_.empty() ? kFirstSectionRoom : std::max(sections_.back().lines.size(), kLeastRoom);
        IniSection& added = sections_.emplace_back(IniSection{name, {}});
        added.lines.reserve(lines);
        return added;
    }

    const std::string* Read(const std::string& section, const std::string& ident) const
    {
        const IniSection* found = Find(section);
        const IniLine* line = found ? FindKey(found->lines, ident) : nullptr;
        return line ? &line->value : nullptr;
    }

    void Write(const std::string& section, const std::string& ident, const std::string& value)
    {
        IniSection& target = FindOrAdd(section);
        if (IniLine* line = FindKey(target.lines, ident))
            line->value = value;
        else
            target.lines.push_back(IniLine{true, ident, value});
    }

    bool Erase(const std::string& section)
    {
        const auto at = IndexOf(section);
        if (!at)
            return false;
        sections_.erase(sections_.begin() + std::ptrdiff_t(*at));
        last_ = sections_.size();
        for (auto* index : {&byName_, &bySpelling_}) {
            std::erase_if(*index, [&](const auto& entry) { return entry.second == *at; });
            for (auto& entry : *index)
                entry.second -= entry.second > *at ? 1 : 0;
        }
        return true;
    }

    bool HasKeys(const std::string& section) const
    {
        const IniSection* found = Find(section);
        return found && std::any_of(found->lines.begin(), found->lines.end(), [](const IniLine& line) { return line.isKey; });
    }

    bool DeleteKey(const std::string& section, const std::string& ident)
    {
        IniSection* found = Find(section);
        return found && std::erase_if(found->lines, [&](const IniLine& line) {
                            return line.isKey && AnsiSameText(line.name, ident);
                        }) > 0;
    }

    void ListSection(const std::string& section, TStrings& strings, bool withValues) const
    {
        TStringsUpdate update(strings);
        strings.Clear();
        if (const IniSection* found = Find(section))
            for (const IniLine& line : found->lines)
                if (line.isKey)
                    strings.Add(withValues ? line.name + '=' + line.value : line.name);
    }

    void ListSections(TStrings& strings) const
    {
        TStringsUpdate update(strings);
        strings.Clear();
        if (int(sections_.size()) > strings.Capacity())
            strings.SetCapacity(int(sections_.size()));
        for (const IniSection& section : sections_)
            strings.Add(section.name);
    }

private:
    // current is the section the line continues; a header line makes it that header's.
    void LoadLine(std::string_view raw, IniSection*& current);

    template <class Put>
    void EachLine(Put&& put) const;

    // A file of thousands of sections (a bar layout) is read key by key, so sections are found through
    // their names' collation keys. The keys hold for one code page: the index is made again after a
    // change of it.
    // The collation key that a name not found was looked up by goes to sortKey, so that adding it needs no
    // second one.
    std::optional<std::size_t> IndexOf(const std::string& name, std::string* sortKey = nullptr) const
    {
        if (indexCodePage_ != AnsiCodePage() || byName_.size() != sections_.size()) {
            byName_.clear();
            bySpelling_.clear();
            indexCodePage_ = AnsiCodePage();
            last_ = sections_.size();
            // Names that differed in the code page they were written in may be the same in this one: the
            // first section of a name is found by it, however it is spelt.
            for (std::size_t i = 0; i < sections_.size(); ++i)
                if (byName_.emplace(AnsiSortKey(sections_[i].name, false), i).second)
                    bySpelling_.emplace(sections_[i].name, i);
        }
        // Keys are mostly read and written section by section: the name as the last one found spelt it
        // needs no key.
        if (last_ < sections_.size() && sections_[last_].name == name)
            return last_;
        // Nor does a name spelt as its section is: a layout is read by the names it was written with, and
        // a collation key costs a walk over the name per level where the spelling costs a hash.
        if (const auto spelt = bySpelling_.find(name); spelt != bySpelling_.end()) {
            last_ = spelt->second;
            return last_;
        }
        // The key is made in a buffer kept for the next lookup: a layout of 300 bars looks up thousands.
        lookupKey_.clear();
        AppendAnsiSortKey(lookupKey_, name, false);
        const auto found = byName_.find(lookupKey_);
        if (found == byName_.end()) {
            if (sortKey)
                *sortKey = lookupKey_;
            return std::nullopt;
        }
        last_ = found->second;
        return last_;
    }

    template <typename Lines>
    static auto FindKey(Lines& lines, const std::string& ident) -> decltype(&lines.front())
    {
        for (auto& line : lines)
            if (line.isKey && AnsiSameText(line.name, ident))
                return &line;
        return nullptr;
    }

    // Room for the lines of the first section written, and the least for any other: a stored link has 5 to
    // 14 keys and a bar 15.
    static constexpr std::size_t kFirstSectionRoom = 16;
    static constexpr std::size_t kLeastRoom = 4;

    // Lines before the first section, kept so that rewriting the file loses nothing.
    std::vector<std::string> preamble_;
    std::vector<IniSection> sections_;
    mutable std::unordered_map<std::string, std::size_t> byName_;
    mutable std::unordered_map<std::string, std::size_t> bySpelling_;
    mutable int indexCodePage_ = 0;
    mutable std::size_t last_ = 0;
    mutable std::string lookupKey_;
};

// Blank lines are dropped (Store puts one after each section); a repeated section header continues the
// section of that name, so no key is hidden behind an earlier one.
void IniSections::LoadLine(std::string_view raw, IniSection*& current)
{
    const std::string_view line = TrimmedView(raw);
    if (line.empty())
        return;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        current = &FindOrAdd(Trim(line.substr(1, line.size() - 2)));
        return;
    }
    const size_t at = line.find('=');
    if (!current)
        preamble_.emplace_back(raw);
    else if (line.front() == ';' || at == std::string::npos)
        current->lines.push_back(IniLine{false, std::string(raw), {}});
    else
        current->lines.push_back(IniLine{true, Trim(line.substr(0, at)), Trim(line.substr(at + 1))});
}

void IniSections::Load(const TStrings& list)
{
    Clear();
    IniSection* current = nullptr;
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        LoadLine(list.Strings(i), current);
}

// A file's lines are read where they lie in its text: put in a string list first, each line was copied
// once more (a stored bar layout has thousands).
void IniSections::LoadText(std::string_view text)
{
    Clear();
    IniSection* current = nullptr;
    ForEachLine(text, [&](std::string_view line) { LoadLine(line, current); });
}

// Every line of the file in order, each as up to three pieces: the one layout Store and Text share.
template <class Put>
void IniSections::EachLine(Put&& put) const
{
    for (const std::string& line : preamble_)
        put(line, {}, {});
    for (const IniSection& section : sections_) {
        put("[", section.name, "]");
        for (const IniLine& line : section.lines) {
            if (line.isKey)
                put(line.name, "=", line.value);
            else
                put(line.name, {}, {});
        }
        put({}, {}, {});
    }
}

void IniSections::Store(TStrings& list) const
{
    TStringsUpdate update(list);
    // A stored layout has thousands of lines: the list grows once instead of step by step.
    std::size_t lines = list.Count() + preamble_.size();
    for (const IniSection& section : sections_)
        lines += section.lines.size() + 2;
    if (int(lines) > list.Capacity())
        list.SetCapacity(int(lines));
    EachLine([&](std::string_view a, std::string_view b, std::string_view c) {
        std::string line;
        line.reserve(a.size() + b.size() + c.size());
        line.append(a).append(b).append(c);
        list.Add(std::move(line));
    });
}

// The lines of Store, each ended by CR LF, written straight into one text: a stored layout of thousands of
// lines is copied once instead of into a list and out of it again.
std::string IniSections::Text() const
{
    constexpr std::string_view kBreak = "\r\n";
    std::size_t size = 0;
    EachLine([&](std::string_view a, std::string_view b, std::string_view c) {
        size += a.size() + b.size() + c.size() + kBreak.size();
    });
    std::string text;
    text.reserve(size);
    EachLine([&](std::string_view a, std::string_view b, std::string_view c) {
        text.append(a).append(b).append(c).append(kBreak);
    });
    return text;
}

namespace {

// ---- names that would not read back ----

// A line break would split the line, "=" in a name would move the split, and a name starting with ";" or
// "[" would read back as a comment or a section.
void CheckStorable(const std::string& section, const std::string& ident, const std::string& value)
{
    // A search per byte value runs as the library's fast scan; a search for any of a set looks each byte up
    // in the set (a stored layout writes thousands of keys).
    const auto hasBreak = [](const std::string& s) {
        return s.find('\n') != s.npos || s.find('\r') != s.npos || s.find('\0') != s.npos;
    };
    const char* reason = nullptr;
    if (hasBreak(section) || hasBreak(ident) || hasBreak(value))
        reason = "a line break cannot be stored";
    else if (ident.find('=') != std::string::npos)
        reason = "a key name cannot hold \"=\"";
    else if (const std::string_view name = TrimmedView(ident); !name.empty() && (name.front() == ';' || name.front() == '['))
        reason = "a key name cannot start with \";\" or \"[\"";
    if (reason)
        throw EInvalidArgument("Cannot store the key \"" + ident + "\" of section \"" + section +
                               "\" in an INI file: " + reason);
}

// ---- files ----

[[noreturn]] void RaiseOpenError(const std::string& fileName, int error)
{
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + SysErrorMessage(error));
}

// The file's bytes; a file that does not exist reads as empty, any other failure raises.
std::string ReadFileText(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const int fd = OpenForReading(OsFileName(fileName));
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        RaiseOpenError(fileName, errno);
    }
    std::string text;
    const int error = ReadToEnd(fd, text);
    ::close(fd);
    if (error)
        RaiseOpenError(fileName, error);
    return text;
}

void LoadFile(IniSections& sections, const std::string& fileName)
{
    sections.LoadText(ReadFileText(fileName));
}

// Reads the file, makes the change and writes the file back when change answers true, all under a lock
// on the file's folder: two copies of the program changing one file at once then both keep their
// changes. The folder is locked rather than the file, which every write replaces, so no lock file is
// left beside it.
template <typename Change>
void ChangeFile(const std::string& fileName, Change change)
{
    const std::string folder = ExtractFileDir(fileName);
    FileLock lock;
    if (const int error = lock.Take(OsFileName(folder.empty() ? "." : folder), false, OsFileName(fileName)))
        throw EFCreateError("Cannot create file \"" + fileName + "\". " +
                            (error == ETIMEDOUT ? "Another copy of the program keeps its folder locked."
                                                : SysErrorMessage(error)));
    IniSections sections;
    LoadFile(sections, fileName);
    if (change(sections))
        WriteFileAtomically(fileName, sections.Text());
}

}  // namespace

// ---- TCustomIniFile ----

TCustomIniFile::TCustomIniFile(std::string fileName) : fileName_(std::move(fileName))
{
}

TCustomIniFile::~TCustomIniFile() = default;

bool TCustomIniFile::SectionExists(const std::string& section)
{
    TStringList keys;
    ReadSection(section, keys);
    return keys.Count() > 0;
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue)
{
    int value = 0;
    return TryStrToInt(ReadString(section, ident, std::string()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue)
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

void TCustomIniFile::ReadSubSections(const std::string& section, TStrings& strings)
{
    TStringList sections;
    ReadSections(sections);
    const std::string prefix = section.empty() || section.back() == '\\' ? section : section + '\\';
    TStringsUpdate update(strings);
    strings.Clear();
    std::unordered_set<std::string> seen;
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& name = sections.Strings(i);
        if (name.size() <= prefix.size() || !AnsiSameText(std::string_view(name).substr(0, prefix.size()), prefix))
            continue;
        const std::string child = name.substr(prefix.size(), name.find('\\', prefix.size()) - prefix.size());
        if (!child.empty() && seen.insert(AnsiUpperCase(child)).second)
            strings.Add(child);
    }
}

int TCustomIniFile::ReadBinaryStream(const std::string& section, const std::string& ident, TStream& value)
{
    const std::string text = ReadString(section, ident, std::string());
    std::string bytes;
    if (!TryHexToBin(text, bytes))
        throw EConvertError("Invalid binary value for '" + ident + "'");
    const std::int64_t start = value.Position();
    value.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    value.SetPosition(start);
    return int(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const std::string& section, const std::string& ident, TStream& value)
{
    std::string bytes(size_t(value.Size()), '\0');
    value.SetPosition(0);
    value.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    WriteString(section, ident, BinToHex(bytes));
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident)
{
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(ident) >= 0;
}

// ---- TMemIniFile ----

TMemIniFile::TMemIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), sections_(std::make_unique<IniSections>())
{
    LoadFile(*sections_, FileName());
}

TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue)
{
    const std::string* value = sections_->Read(section, ident);
    return value ? *value : defaultValue;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    CheckStorable(section, ident, value);
    sections_->Write(section, ident, value);
}

void TMemIniFile::ReadSection(const std::string& section, TStrings& strings)
{
    sections_->ListSection(section, strings, false);
}

void TMemIniFile::ReadSections(TStrings& strings)
{
    sections_->ListSections(strings);
}

void TMemIniFile::ReadSectionValues(const std::string& section, TStrings& strings)
{
    sections_->ListSection(section, strings, true);
}

void TMemIniFile::EraseSection(const std::string& section)
{
    sections_->Erase(section);
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    sections_->DeleteKey(section, ident);
}

void TMemIniFile::UpdateFile()
{
    WriteFileAtomically(FileName(), sections_->Text());
}

// The model answers both without listing the section's keys.
bool TMemIniFile::SectionExists(const std::string& section)
{
    return sections_->HasKeys(section);
}

bool TMemIniFile::ValueExists(const std::string& section, const std::string& ident)
{
    return sections_->Read(section, ident) != nullptr;
}

void TMemIniFile::Clear()
{
    sections_->Clear();
}

std::string TMemIniFile::Text() const
{
    return sections_->Text();
}

void TMemIniFile::GetStrings(TStrings& list)
{
    sections_->Store(list);
}

void TMemIniFile::SetStrings(const TStrings& list)
{
    sections_->Load(list);
}

// ---- TIniFile ----

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue)
{
    IniSections sections;
    LoadFile(sections, FileName());
    const std::string* value = sections.Read(section, ident);
    return value ? *value : defaultValue;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    CheckStorable(section, ident, value);
    ChangeFile(FileName(), [&](IniSections& sections) {
        sections.Write(section, ident, value);
        return true;
    });
}

void TIniFile::ReadSection(const std::string& section, TStrings& strings)
{
    IniSections sections;
    LoadFile(sections, FileName());
    sections.ListSection(section, strings, false);
}

void TIniFile::ReadSections(TStrings& strings)
{
    IniSections sections;
    LoadFile(sections, FileName());
    sections.ListSections(strings);
}

void TIniFile::ReadSectionValues(const std::string& section, TStrings& strings)
{
    IniSections sections;
    LoadFile(sections, FileName());
    sections.ListSection(section, strings, true);
}

void TIniFile::EraseSection(const std::string& section)
{
    ChangeFile(FileName(), [&](IniSections& sections) { return sections.Erase(section); });
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    ChangeFile(FileName(), [&](IniSections& sections) { return sections.DeleteKey(section, ident); });
}

void TIniFile::UpdateFile()
{
}

}  // namespace rtl
