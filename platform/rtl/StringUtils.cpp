/*
 * Sorts characters into letter and case classes, and builds on that the byte-string helpers for
 * case, trimming, searching, replacing, quoting and hex. Wide characters are classified by a
 * switch and range tests; from this, one table per code page 1250 to 1258 is derived, and the
 * byte-level character tests and the Ansi case functions look bytes up in the table of the current
 * AnsiCodePage(). UpperCase, LowerCase and the hex functions touch ASCII alone and need no table.
 * Positions taken or returned as int count from 1, while the size_t position of
 * AnsiExtractQuotedStr counts from 0.
 */
#include "platform/rtl/StringUtils.h"

#include "platform/rtl/CodePage.h"

#include <string.h>

#include <algorithm>
#include <array>

namespace rtl {

namespace {

// ---- Unicode character classes ---------------------------------------------------------------------

struct WideClass {
    bool alpha;
    bool upper;
    bool lower;
    char16_t toUpper;
    char16_t toLower;
};

// The other case arrives as int because sums such as c + 0x20 are promoted to int; the cast here
// keeps the braces from rejecting a narrowing conversion.
WideClass Upper(char16_t c, int lowerForm) { return {true, true, false, c, char16_t(lowerForm)}; }
WideClass Lower(char16_t c, int upperForm) { return {true, false, true, char16_t(upperForm), c}; }
WideClass Uncased(char16_t c) { return {true, false, false, c, c}; }
WideClass NoLetter(char16_t c) { return {false, false, false, c, c}; }

bool In(char16_t c, char16_t first, char16_t last)
{
    return c >= first && c <= last;
}

// A block where capital and small letters alternate, the capital on even or on odd numbers.
WideClass Alternating(char16_t c, unsigned capitalParity)
{
    // With parity 0, 0x100 is a capital whose small letter is 0x101; with parity 1, 0x139 is the
    // capital of 0x13A.
    return (c & 1u) == capitalParity ? Upper(c, c + 1) : Lower(c, c - 1);
}

// The letters the code pages 1250..1258 hold, with Unicode's simple case mapping.
WideClass ClassifyWide(char16_t c)
{
    // The single cases must come before the ranges, since several lie inside one: 0xD7 and 0xF7
    // would otherwise count as letters, and 0x130 and 0x131 would become a pair of each other.
    switch (c) {
    case 0xAA: case 0xBA:  // ordinal indicators
        return Uncased(c);
    case 0xB5:  // micro sign: its Unicode capital is the Greek Mu, a different letter in 1253
    case 0xDF: case 0x138: case 0x149: case 0x17F: case 0x390: case 0x3B0:
        return Lower(c, c);
    case 0xD7: case 0xF7:
        return NoLetter(c);
    case 0xFF: return Lower(c, 0x178);
    // The mapping is one-way: 0x130 goes down to 'i', but 'i' goes up to plain 'I' through the
    // ASCII range below.
    case 0x130: return Upper(c, 'i');
    case 0x131: return Lower(c, 'I');
    case 0x178: return Upper(c, 0xFF);
    case 0x192: return Lower(c, 0x191);
    case 0x386: return Upper(c, 0x3AC);
    case 0x38C: return Upper(c, 0x3CC);
    case 0x3A2: return NoLetter(c);
    case 0x3AC: return Lower(c, 0x386);
    // The range rule would give 0x3C2 - 0x20 = 0x3A2, which is no letter. As 0x3A3 goes down to
    // 0x3C3, raising and then lowering a final sigma yields the ordinary one.
    case 0x3C2: return Lower(c, 0x3A3);  // final sigma
    case 0x3CC: return Lower(c, 0x38C);
    }
    if (In(c, 'A', 'Z') || In(c, 0xC0, 0xDE) || In(c, 0x391, 0x3AB) || In(c, 0x410, 0x42F))
        return Upper(c, c + 0x20);
    if (In(c, 'a', 'z') || In(c, 0xE0, 0xFE) || In(c, 0x3B1, 0x3CB) || In(c, 0x430, 0x44F))
        return Lower(c, c - 0x20);
    if (In(c, 0x100, 0x137) || In(c, 0x14A, 0x177) || In(c, 0x1A0, 0x1A1) || In(c, 0x218, 0x21B) ||
        In(c, 0x490, 0x491))
        return Alternating(c, 0);
    if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E) || In(c, 0x1AF, 0x1B0))
        return Alternating(c, 1);
    if (In(c, 0x388, 0x38A))
        return Upper(c, c + 0x25);
    if (In(c, 0x3AD, 0x3AF))
        return Lower(c, c - 0x25);
    if (In(c, 0x38E, 0x38F))
        return Upper(c, c + 0x3F);
    if (In(c, 0x3CD, 0x3CE))
        return Lower(c, c - 0x3F);
    if (In(c, 0x400, 0x40F))
        return Upper(c, c + 0x50);
    if (In(c, 0x450, 0x45F))
        return Lower(c, c - 0x50);
    // Hebrew and Arabic letters have no case, so they are alpha but neither upper nor lower and
    // map to themselves.
    if (In(c, 0x5D0, 0x5EA) || In(c, 0x5F0, 0x5F2) || In(c, 0x621, 0x63A) || In(c, 0x641, 0x64A) ||
        In(c, 0x671, 0x6D3))
        return Uncased(c);
    return NoLetter(c);
}

// ---- Byte classes of the code pages ------------------------------------------------------------------

enum : unsigned char { kAlpha = 1, kUpper = 2, kLower = 4 };

// Indexed by the byte as an unsigned value; the flags combine kAlpha, kUpper and kLower.
struct CaseTable {
    unsigned char flags[256];
    char upper[256];
    char lower[256];
};

// The byte of the page holding c, or `fallback` when the page has none.
char ByteOf(char16_t c, char fallback, int codePage)
{
    std::string byte;
    return TryWideToAnsi(std::u16string_view(&c, 1), byte, nullptr, codePage) ? byte[0] : fallback;
}

CaseTable BuildCaseTable(int codePage)
{
    const auto& chars = CodePageChars(codePage);
    CaseTable table;
    for (int b = 0; b < 256; ++b) {
        const WideClass w = ClassifyWide(chars[b]);
        table.flags[b] = (w.alpha ? kAlpha : 0) | (w.upper ? kUpper : 0) | (w.lower ? kLower : 0);
        // A letter whose other case is missing from the page maps to its own byte, yet keeps its
        // case flag. In 1252, for example, 0x192 is flagged lower and stays byte 0x83 when raised.
        table.upper[b] = ByteOf(w.toUpper, char(b), codePage);
        table.lower[b] = ByteOf(w.toLower, char(b), codePage);
    }
    return table;
}

const CaseTable& Cases()
{
    // All nine tables are built on the first call and kept, so a later change of the ANSI code
    // page merely selects another one. The index requires AnsiCodePage() to be within 1250 to
    // 1258.
    static const auto tables = [] {
        std::array<CaseTable, 9> all;
        for (int i = 0; i < 9; ++i)
            all[i] = BuildCaseTable(1250 + i);
        return all;
    }();
    return tables[AnsiCodePage() - 1250];
}

unsigned char Flags(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative indexes without the cast.
    return Cases().flags[static_cast<unsigned char>(c)];
}

}  // namespace

bool IsWideCharAlpha(char16_t c) { return ClassifyWide(c).alpha; }
bool IsWideCharUpper(char16_t c) { return ClassifyWide(c).upper; }
bool IsWideCharLower(char16_t c) { return ClassifyWide(c).lower; }
char16_t WideUpperChar(char16_t c) { return ClassifyWide(c).toUpper; }
char16_t WideLowerChar(char16_t c) { return ClassifyWide(c).toLower; }

bool IsCharAlpha(char c) { return (Flags(c) & kAlpha) != 0; }
bool IsCharUpper(char c) { return (Flags(c) & kUpper) != 0; }
bool IsCharLower(char c) { return (Flags(c) & kLower) != 0; }
bool IsCharAlphaNumeric(char c) { return IsCharAlpha(c) || (c >= '0' && c <= '9'); }
char AnsiUpperChar(char c) { return Cases().upper[static_cast<unsigned char>(c)]; }
char AnsiLowerChar(char c) { return Cases().lower[static_cast<unsigned char>(c)]; }

std::string UpperCase(std::string_view s)
{
    std::string out;
    AssignUpperCase(out, s);
    return out;
}

// Fills the caller's string, so a caller that keeps one string can reuse its storage. Bytes
// outside 'a' to 'z' stay as they are, whatever the code page.
void AssignUpperCase(std::string& out, std::string_view s)
{
    out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
}

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

// Replaces byte for byte, so the length never changes; StringReplace relies on this to use offsets
// in the raised copy for the original text.
std::string AnsiUpperCase(std::string_view s)
{
    const CaseTable& cases = Cases();
    std::string out(s);
    for (char& c : out)
        c = cases.upper[static_cast<unsigned char>(c)];
    return out;
}

std::string AnsiLowerCase(std::string_view s)
{
    const CaseTable& cases = Cases();
    std::string out(s);
    for (char& c : out)
        c = cases.lower[static_cast<unsigned char>(c)];
    return out;
}

namespace {

bool IsTrimmed(char c)
{
    // Control characters, NUL included, are trimmed along with the blank. The cast keeps bytes
    // from 0x80 up from comparing as negative and being trimmed too.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::string TrimLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IsTrimmed(s[i]))
        ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && IsTrimmed(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

// The result points into the caller's text and lives no longer than it. The end is cut first and
// bounds the second loop, so text made of blanks gives an empty view.
std::string_view TrimmedView(std::string_view s)
{
    size_t end = s.size();
    while (end > 0 && IsTrimmed(s[end - 1]))
        --end;
    size_t first = 0;
    while (first < end && IsTrimmed(s[first]))
        ++first;
    return s.substr(first, end - first);
}

// One copy, of what is kept: trimming one end and then the other copied the text twice, for every line
// of every INI file read.
std::string Trim(std::string_view s)
{
    return std::string(TrimmedView(s));
}

int Pos(std::string_view substr, std::string_view s)
{
    if (substr.empty() || substr.size() > s.size())
        return 0;
    // The plain search compares up to the product of the two lengths (a long run of one character
    // sought in a longer run of it): while that stays small it is the fastest; past it the C library's
    // search, linear in the two lengths, answers a text of megabytes in milliseconds, not hours.
    constexpr size_t PlainSearchWork = size_t(1) << 22;
    size_t at;
    if (substr.size() * s.size() <= PlainSearchWork) {
        at = s.find(substr);
    } else {
        const void* found = ::memmem(s.data(), s.size(), substr.data(), substr.size());
        at = found ? size_t(static_cast<const char*>(found) - s.data()) : std::string_view::npos;
    }
    // The shift by one leaves 0 free to mean not found, which is also the answer for an empty
    // substr.
    return at == std::string_view::npos ? 0 : int(at) + 1;
}

std::string Copy(std::string_view s, int index, int count)
{
    // An index below 1 moves to the start without shortening count: Copy("abc", -1, 2) gives "ab".
    // A count past the end is cut by substr.
    if (index < 1)
        index = 1;
    if (count <= 0 || size_t(index) > s.size())
        return {};
    return std::string(s.substr(size_t(index - 1), size_t(count)));
}

void Delete(std::string& s, int index, int count)
{
    // Unlike in Copy, an index below 1 deletes nothing instead of being moved to 1.
    if (index < 1 || count <= 0 || size_t(index) > s.size())
        return;
    s.erase(size_t(index - 1), size_t(count));
}

void Insert(std::string_view source, std::string& s, int index)
{
    // Any index is accepted: 0 or less inserts at the front, anything past the end appends.
    index = std::clamp(index, 1, int(s.size()) + 1);
    s.insert(size_t(index - 1), source);
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlag flags)
{
    // An empty pattern would match at every position without advancing, and ReplaceAll would never
    // end.
    if (oldPattern.empty())
        return std::string(s);
    const bool ignoreCase = HasFlag(flags, ReplaceFlag::IgnoreCase);
    // Matches are sought in the raised copies, while the text between them is taken from s and so
    // keeps its case.
    const std::string haystack = ignoreCase ? AnsiUpperCase(s) : std::string(s);
    const std::string needle = ignoreCase ? AnsiUpperCase(oldPattern) : std::string(oldPattern);
    std::string out;
    size_t from = 0;
    for (;;) {
        size_t at = haystack.find(needle, from);
        if (at == std::string::npos)
            break;
        out.append(s.substr(from, at - from));
        out.append(newPattern);
        // The search resumes behind the match in the source, so inserted text is not searched
        // again: replacing all "aa" by "b" in "aaa" gives "ba".
        from = at + needle.size();
        if (!HasFlag(flags, ReplaceFlag::ReplaceAll))
            break;
    }
    out.append(s.substr(from));
    return out;
}

std::string QuotedStr(std::string_view s)
{
    return AnsiQuotedStr(s, '\'');
}

// Each quote inside is doubled, so it's in single quotes becomes 'it''s'.
std::string AnsiQuotedStr(std::string_view s, char quote)
{
    std::string out(1, quote);
    for (char c : s) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

// On return pos stands behind the closing quote, or at the end of s when none is found. Without an
// opening quote at pos the result is empty and pos unchanged, which tells this case from an empty
// quoted string. Reading 'it''s',x from 0 gives it's and leaves pos at 7, on the comma.
std::string AnsiExtractQuotedStr(std::string_view s, size_t& pos, char quote)
{
    if (pos >= s.size() || s[pos] != quote)
        return {};
    std::string out;
    ++pos;
    while (pos < s.size()) {
        if (s[pos] == quote) {
            if (pos + 1 < s.size() && s[pos + 1] == quote) {
                out += quote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        out += s[pos++];
    }
    return out;
}

std::string BinToHex(std::string_view bytes, HexCase letters)
{
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Sized once: whole font files and pictures go through here.
    std::string text(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, so the shift below gives 0 to 15 and not a negative index for bytes from 0x80
        // up.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[2 * i] = digits[byte >> 4];
        text[2 * i + 1] = digits[byte & 0x0f];
    }
    return text;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Accepts both letter cases, even mixed. bytes is assigned after the last digit has passed, so a
// failure leaves it untouched; empty text succeeds and empties it. "4a" gives 4 << 4 | 10 = 74,
// the letter J.
bool TryHexToBin(std::string_view text, std::string& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    std::string result;
    result.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        result += char(high << 4 | low);
    }
    bytes = std::move(result);
    return true;
}

}  // namespace rtl
