/*
 * Holds INI text as a sorted vector of sections, each with a sorted vector of keys, and finds both
 * by binary search without regard to case. The typed getters and setters of the base class convert
 * to and from text and go through GetText and PutText, so a derived class needs to supply only the
 * storage. LoadLines replaces the whole model, the editing methods change it in memory and set
 * changed_, and WriteBack saves it and clears the flag. Whatever inserts must keep the order by
 * AnsiCompareText, or look-ups miss elements that are there.
 */
#include "translation/LangIniFile.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace translation {

namespace {

// The first element whose name is not less than the given one, case ignored.
template <class Items>
auto LowerBound(Items& items, const std::string& name)
{
    // The items must already be sorted by this same comparison. Among equal names the first one is
    // returned, so an insert at this place lands before them.
    return std::lower_bound(items.begin(), items.end(), name,
                            [](const auto& item, const std::string& n) { return rtl::AnsiCompareText(item.name, n) < 0; });
}

// The element with the name, case ignored, or end().
template <class Items>
auto Find(Items& items, const std::string& name)
{
    auto found = LowerBound(items, name);
    // The lower bound may be a greater name, or the end for a name behind all others, so the name
    // is compared once more.
    return found != items.end() && rtl::AnsiSameText(found->name, name) ? found : items.end();
}

// A value that does not convert gives the default; other failures are the caller's.
template <class Convert>
rtl::TDateTime Converted(const std::string& text, rtl::TDateTime def, Convert convert)
{
    // An empty text never reaches the conversion, so a missing key and an empty value both give
    // the default.
    if (text.empty())
        return def;
    try {
        return convert(text);
    } catch (const rtl::EConvertError&) {
        return def;
    }
}

}  // namespace

int TCustomIniFile::GetInteger(const std::string& section, const std::string& key, int def)
{
    std::string text = GetText(section, key, "");
    // A text such as "0x1F" goes on as "$1F", the runtime's own spelling of hexadecimal. The
    // length test comes first, so the two characters can be read and at least one follows the x.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = "$" + text.substr(2);
    return rtl::StrToIntDef(text, def);
}

void TCustomIniFile::PutInteger(const std::string& section, const std::string& key, int value)
{
    PutText(section, key, std::to_string(value));
}

bool TCustomIniFile::GetBoolean(const std::string& section, const std::string& key, bool def)
{
    // The default travels as 1 or 0, so a missing key or a word such as "yes" gives def back,
    // while "2" reads as true.
    return GetInteger(section, key, def ? 1 : 0) != 0;
}

void TCustomIniFile::PutBoolean(const std::string& section, const std::string& key, bool value)
{
    PutText(section, key, value ? "1" : "0");
}

rtl::TDateTime TCustomIniFile::GetDateValue(const std::string& section, const std::string& key, rtl::TDateTime def)
{
    return Converted(GetText(section, key, ""), def, [](const std::string& s) { return rtl::StrToDate(s); });
}

rtl::TDateTime TCustomIniFile::GetDateTimeValue(const std::string& section, const std::string& key,
                                                rtl::TDateTime def)
{
    return Converted(GetText(section, key, ""), def, [](const std::string& s) { return rtl::StrToDateTime(s); });
}

double TCustomIniFile::GetFloatValue(const std::string& section, const std::string& key, double def)
{
    return Converted(GetText(section, key, ""), def, [](const std::string& s) { return rtl::StrToFloat(s); });
}

rtl::TDateTime TCustomIniFile::GetTimeValue(const std::string& section, const std::string& key, rtl::TDateTime def)
{
    return Converted(GetText(section, key, ""), def, [](const std::string& s) { return rtl::StrToTime(s); });
}

void TCustomIniFile::PutDateValue(const std::string& section, const std::string& key, rtl::TDateTime value)
{
    PutText(section, key, rtl::DateToStr(value));
}

void TCustomIniFile::PutDateTimeValue(const std::string& section, const std::string& key, rtl::TDateTime value)
{
    PutText(section, key, rtl::DateTimeToStr(value));
}

void TCustomIniFile::PutFloatValue(const std::string& section, const std::string& key, double value)
{
    PutText(section, key, rtl::FloatToStr(value));
}

void TCustomIniFile::PutTimeValue(const std::string& section, const std::string& key, rtl::TDateTime value)
{
    PutText(section, key, rtl::TimeToStr(value));
}

bool TCustomIniFile::HasSection(const std::string& section)
{
    // Built on ListKeys alone, so it works for any derived class at the cost of copying the key
    // names.
    rtl::TStringList keys;
    ListKeys(section, keys);
    return keys.Count() > 0;
}

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName))
{
    if (!FileName().empty() && rtl::FileExists(FileName())) {
        rtl::TStringList lines;
        lines.LoadFromFile(FileName());
        LoadLines(lines);
    }
}

TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name)
{
    // The pointer leads into sections_, so adding or dropping a section or loading lines makes it
    // invalid.
    auto found = Find(sections_, name);
    return found != sections_.end() ? &*found : nullptr;
}

TMemIniFile::Section& TMemIniFile::AddSection(const std::string& name)
{
    if (Section* existing = FindSection(name))
        return *existing;
    return *sections_.insert(LowerBound(sections_, name), Section{name, {}});
}

// Split at the first "="; a key goes before the keys of the same name, as the sorted list of the original
// inserted it, so the last of equal keys read is the one found.
void TMemIniFile::AddKey(Section& section, std::string_view line)
{
    // A line "a=b=c" gives the name "a" and the value "b=c"; without "=" the whole line is the
    // name and the value is empty.
    std::size_t equals = line.find('=');
    Key key{std::string(line.substr(0, equals)),
            equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1))};
    section.keys.insert(LowerBound(section.keys, key.name), std::move(key));
}

// The lines are gathered per section first and sorted once: inserting every key at its sorted place
// costs a move of the keys behind it, which made a large file with keys in reverse order quadratic.
void TMemIniFile::LoadLines(const rtl::TStrings& lines)
{
    auto caseLess = [](const std::string& a, const std::string& b) { return rtl::AnsiCompareText(a, b) < 0; };
    // The map sorts the sections and joins "[Fonts]" and "[FONTS]" under the first spelling. Its
    // nodes do not move when others are added, so current stays valid.
    std::map<std::string, std::vector<Key>, decltype(caseLess)> read(caseLess);
    std::vector<Key>* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        std::string line = lines.Strings(i);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &read.try_emplace(line.substr(1, line.size() - 2)).first->second;
        } else if (current) {
            std::size_t equals = line.find('=');
            current->push_back(Key{line.substr(0, equals),
                                   equals == std::string::npos ? std::string() : line.substr(equals + 1)});
        }
    }
    sections_.clear();
    sections_.reserve(read.size());
    for (auto& [name, keys] : read) {
        // A later key goes before the earlier ones of its name, as a sorted insert would place it.
        std::reverse(keys.begin(), keys.end());
        // Lines a=1, b=2, A=3 are reversed to A=3, b=2, a=1; the stable sort then gives A=3, a=1,
        // b=2, and a look-up of "a" finds 3. A sort that is not stable could put a=1 first.
        std::stable_sort(keys.begin(), keys.end(),
                         [&](const Key& a, const Key& b) { return caseLess(a.name, b.name); });
        sections_.push_back(Section{name, std::move(keys)});
    }
    changed_ = true;
}

void TMemIniFile::StoreLines(rtl::TStrings& lines) const
{
    for (const Section& section : sections_) {
        lines.Add("[" + section.name + "]");
        for (const Key& key : section.keys)
            lines.Add(key.name + "=" + key.value);
        lines.Add("");
    }
}

void TMemIniFile::ClearSections()
{
    sections_.clear();
    changed_ = true;
}

std::string TMemIniFile::GetText(const std::string& section, const std::string& key, const std::string& def)
{
    Section* found = FindSection(section);
    if (!found)
        return def;
    // A key that is present with an empty value gives "", not def.
    auto k = Find(found->keys, key);
    return k != found->keys.end() ? k->value : def;
}

void TMemIniFile::PutText(const std::string& section, const std::string& key, const std::string& value)
{
    Section& target = AddSection(section);
    // The old key goes first and AddKey inserts the new one before others of its name, so the new
    // value is the one found, under the spelling given now.
    if (auto k = Find(target.keys, key); k != target.keys.end())
        target.keys.erase(k);
    AddKey(target, key + "=" + value);
    changed_ = true;
}

void TMemIniFile::ListKeys(const std::string& section, rtl::TStrings& list)
{
    // Cleared first, so an unknown section gives an empty list; the order is the one ListValues
    // uses, so the two lists match by index.
    list.Clear();
    if (Section* found = FindSection(section))
        for (const Key& key : found->keys)
            list.Add(key.name);
}

void TMemIniFile::ListSections(rtl::TStrings& list)
{
    list.Clear();
    for (const Section& section : sections_)
        list.Add(section.name);
}

void TMemIniFile::ListValues(const std::string& section, rtl::TStrings& list)
{
    list.Clear();
    if (Section* found = FindSection(section))
        for (const Key& key : found->keys)
            list.Add(key.value);
}

void TMemIniFile::DropSection(const std::string& section)
{
    auto found = Find(sections_, section);
    if (found == sections_.end())
        return;
    sections_.erase(found);
    changed_ = true;
}

void TMemIniFile::DropKey(const std::string& section, const std::string& key)
{
    Section* found = FindSection(section);
    if (!found)
        return;
    if (auto k = Find(found->keys, key); k != found->keys.end())
        found->keys.erase(k);
    changed_ = true;
}

// The section's keys are at hand: none is copied to count them.
bool TMemIniFile::HasSection(const std::string& section)
{
    const Section* found = FindSection(section);
    return found && !found->keys.empty();
}

void TMemIniFile::PutTexts(const std::string& section, std::vector<std::pair<std::string, std::string>> entries)
{
    if (entries.empty())
        return;
    auto caseLess = [](const Key& a, const Key& b) { return rtl::AnsiCompareText(a.name, b.name) < 0; };
    std::vector<Key> added;
    added.reserve(entries.size());
    for (auto& [name, value] : entries)
        added.push_back(Key{std::move(name), std::move(value)});
    // Stable, so equal names keep the order they were given in: a=1, B=2, A=3 becomes a=1, A=3,
    // B=2, and the loop below keeps A=3 and B=2.
    std::stable_sort(added.begin(), added.end(), caseLess);
    // Of equal keys the last given stays, under the spelling it was given in.
    std::vector<Key> unique;
    unique.reserve(added.size());
    for (Key& key : added) {
        if (!unique.empty() && rtl::AnsiSameText(unique.back().name, key.name))
            unique.back() = std::move(key);
        else
            unique.push_back(std::move(key));
    }
    Section& target = AddSection(section);
    // Old keys that are given anew are left out, every duplicate included; the binary search
    // relies on unique being sorted by the same comparison.
    std::vector<Key> kept;
    kept.reserve(target.keys.size());
    for (Key& key : target.keys)
        if (!std::binary_search(unique.begin(), unique.end(), key, caseLess))
            kept.push_back(std::move(key));
    target.keys.clear();
    target.keys.reserve(kept.size() + unique.size());
    // Both runs are sorted and share no name, so one linear pass restores the order the look-ups
    // need.
    std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
               std::make_move_iterator(unique.begin()), std::make_move_iterator(unique.end()),
               std::back_inserter(target.keys), caseLess);
    changed_ = true;
}

void TMemIniFile::DropKeys(const std::string& section, const std::function<bool(const std::string& key)>& drop)
{
    Section* found = FindSection(section);
    if (!found)
        return;
    // The remaining keys keep their order, so no new sort is needed; a section left without keys
    // stays in the model.
    std::erase_if(found->keys, [&](const Key& key) { return drop(key.name); });
    changed_ = true;
}

void TMemIniFile::WriteBack()
{
    rtl::TStringList lines;
    StoreLines(lines);
    lines.SaveToFile(FileName());
    // Cleared last: if saving throws, the changes still count as unsaved.
    changed_ = false;
}

}  // namespace translation
