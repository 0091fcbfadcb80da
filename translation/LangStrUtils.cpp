/*
 * Cuts translation lines into fields and puts them together again with the same delimiter.
 * GetDelimitedField does the cutting; RemoveLineField and MoveLineField rebuild a line from its
 * fields, and the two column functions apply them to every line of a list in place. The number of
 * languages is not passed in: it follows from counting the delimiters, so lines must be closed
 * with one. The word, case and padding helpers work on plain text.
 */
#include "translation/LangStrUtils.h"

#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace translation {

namespace {

// Fields 1 .. count of the line (count = its delimiters, or one less), as GetDelimitedField gives them.
std::vector<std::string> Fields(std::string_view line, char delimiter, int count)
{
    std::vector<std::string> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back(GetDelimitedField(line, delimiter, i));
    return fields;
}

}  // namespace

int FindSubstring(std::string_view pattern, std::string_view text)
{
    return pattern.empty() ? 1 : rtl::Pos(pattern, text);
}

std::string GetDelimitedField(std::string_view line, char delimiter, int n)
{
    if (line.empty() || n < 0)
        return {};
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        // The search starts no earlier than the second character, so for ";a;b" field 0 is ";a"
        // and field 1 is "b".
        std::size_t found = line.find(delimiter, std::max<std::size_t>(start, 1));
        if (found == std::string_view::npos)
            return {};
        start = found + 1;
    }
    std::size_t end = line.find(delimiter, std::max<std::size_t>(start, 1));
    return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string LineIdentifier(std::string_view line, char delimiter)
{
    // Unlike field 0 of GetDelimitedField, a line that starts with the delimiter gives an empty
    // identifier.
    return std::string(line.substr(0, line.find(delimiter)));
}

std::string ReplaceSubstring(std::string_view text, std::string_view pattern, std::string_view replacement,
                             bool all)
{
    return rtl::StringReplace(text, pattern, replacement, all ? rtl::ReplaceFlag::ReplaceAll : rtl::ReplaceFlag::None);
}

int CountCharsInSet(std::string_view text, std::string_view set)
{
    return int(std::count_if(text.begin(), text.end(), [&](char c) { return set.find(c) != std::string_view::npos; }));
}

int WordStartPosition(int n, std::string_view text, std::string_view set)
{
    if (n < 1)
        return 0;
    std::size_t start = 0;
    for (int word = 1; word < n; ++word) {
        std::size_t separator = text.find_first_of(set, start);
        if (separator == std::string_view::npos)
            return int(text.size());
        // For "a,,b" word 2 is empty and begins at position 3, word 3 at position 4.
        start = separator + 1;
    }
    return int(start + 1);
}

std::string WordOfText(int n, std::string_view text, std::string_view set)
{
    int start = WordStartPosition(n, text, set);
    if (start == 0 || start >= int(text.size()))
        return {};
    std::string_view rest = text.substr(std::size_t(start - 1));
    return std::string(rest.substr(0, rest.find_first_of(set)));
}

std::string RemoveLineField(std::string_view line, int n, char delimiter)
{
    std::string out = GetDelimitedField(line, delimiter, 0) + delimiter;
    // With n = 1, "id;a;b;" has three delimiters: fields 2 and 3, the last one empty, follow the
    // identifier and give "id;b;;".
    int count = CountCharsInSet(line, std::string_view(&delimiter, 1));
    for (int i = 1; i <= count; ++i)
        if (i != n)
            out += GetDelimitedField(line, delimiter, i) + delimiter;
    return out;
}

void RemoveLanguageColumn(rtl::TStrings& list, int n, char delimiter)
{
    for (int i = list.Count() - 1; i >= 0; --i)
        list.SetStrings(i, RemoveLineField(list.Strings(i), n, delimiter));
}

std::string MoveLineField(std::string_view line, int from, int to, char delimiter)
{
    // The closing delimiter ends the last field and starts none: "id;a;b;" has three delimiters
    // and two languages.
    int count = CountCharsInSet(line, std::string_view(&delimiter, 1)) - 1;
    if (from == to || from < 1 || from > count || to < 1 || to > count)
        return std::string(line);
    std::vector<std::string> fields = Fields(line, delimiter, count);
    std::string moved = std::move(fields[std::size_t(from - 1)]);
    fields.erase(fields.begin() + (from - 1));
    // The index counts in the list without the moved field: a, b, c with from 1 and to 3 becomes
    // b, c, a.
    fields.insert(fields.begin() + (to - 1), std::move(moved));
    std::string out = GetDelimitedField(line, delimiter, 0) + delimiter;
    for (const std::string& field : fields)
        out += field + delimiter;
    return out;
}

void MoveLanguageColumn(rtl::TStrings& list, int from, int to, char delimiter)
{
    if (from == to)
        return;
    for (int i = list.Count() - 1; i >= 0; --i)
        list.SetStrings(i, MoveLineField(list.Strings(i), from, to, delimiter));
}

void CopyLines(rtl::TStrings& target, const rtl::TStrings& source)
{
    // Without this test Clear would empty the source as well.
    if (&source == &target)
        return;
    target.Clear();
    target.AddStrings(source);
}

std::string FlipCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = rtl::IsCharUpper(c) ? rtl::AnsiLowerChar(c) : rtl::AnsiUpperChar(c);
    return out;
}

std::string ExpandChars(std::string_view text, char padding, int percent)
{
    const std::size_t length = text.size();
    std::size_t extra = std::size_t(std::int64_t(length) * std::max(percent, 0) / 100);
    std::string out;
    for (std::size_t p = 0; p < length; ++p) {
        // What is left is shared among the characters still to come: "abcde" with 50 percent has 2
        // to spread, and the quotients 0, 0, 0, 1, 1 give "abcd_e_" when the padding is "_". The
        // last character divides by 1, so nothing remains.
        std::size_t n = extra / (length - p);
        out += text[p];
        out.append(n, padding);
        extra -= n;
    }
    return out;
}

}  // namespace translation
