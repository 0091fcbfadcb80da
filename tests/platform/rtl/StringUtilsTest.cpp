/*
 * Checks character classes, case conversion, trimming, one-based string editing, replacing and
 * quoting. Results for bytes above 127 depend on the current code page, so such tests create a
 * UsingCodePage object before the first call and keep it alive for the scope that needs it. The
 * largest test builds its expected tables from Charts and compares them with the functions for all
 * 256 bytes; the others mostly run small tables of inputs and results.
 */
#include "platform/rtl/StringUtils.h"

#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using testsupport::UsingCodePage;

// The expected classes of a code page, written from its published chart: case pairs (small, capital),
// small letters without a capital in the page, and letters without case. Every other byte is no letter.
struct CaseChart {
    int codePage;
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> smallOnly;
    std::vector<int> uncased;
};

// Pairs count small letters from firstSmall with as many capitals from firstCapital. skip names a
// small code to leave out together with its partner: from 0xE0 and 0xC0 with skip 0xF7, the pair
// 0xF7 and 0xD7, the division and multiplication signs, is dropped. The default of -1 matches no
// code.
void AddRange(std::vector<std::pair<int, int>>& pairs, int firstSmall, int firstCapital, int count, int skip = -1)
{
    for (int i = 0; i < count; ++i)
        if (firstSmall + i != skip)
            pairs.emplace_back(firstSmall + i, firstCapital + i);
}

std::vector<CaseChart> Charts()
{
    CaseChart cp1250{1250,
                     {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}, {0xB3, 0xA3},
                      {0xB9, 0xA5}, {0xBA, 0xAA}, {0xBF, 0xAF}, {0xBE, 0xBC}},
                     {0xB5, 0xDF},
                     {}};
    // A count of 31 stops at 0xFE, since 0xFF is no letter in this page.
    AddRange(cp1250.pairs, 0xE0, 0xC0, 31, 0xF7);
    CaseChart cp1251{1251,
                     {{0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E},
                      {0x9F, 0x8F}, {0xA2, 0xA1}, {0xBC, 0xA3}, {0xB4, 0xA5}, {0xB8, 0xA8}, {0xBA, 0xAA},
                      {0xBF, 0xAF}, {0xB3, 0xB2}, {0xBE, 0xBD}},
                     {0xB5},
                     {}};
    // All 32 codes up to 0xFF are letters here, with no signs among them to skip.
    AddRange(cp1251.pairs, 0xE0, 0xC0, 32);
    // 0xFF has its capital at 0x9F, outside the regular block, so it is listed by hand and the
    // range below again stops at 0xFE.
    CaseChart cp1252{1252,
                     {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}},
                     {0x83, 0xB5, 0xDF},
                     {0xAA, 0xBA}};
    AddRange(cp1252.pairs, 0xE0, 0xC0, 31, 0xF7);
    std::vector<CaseChart> charts{cp1250, cp1251, cp1252};
    // The loop takes references because the vector holds copies of the three charts; the ASCII
    // letters must be added to those copies, as they are what is returned.
    for (CaseChart& chart : charts)
        AddRange(chart.pairs, 'a', 'A', 26);
    return charts;
}

TEST(StringUtils, CaseAndClassesFollowTheCodePageChart)
{
    for (const CaseChart& chart : Charts()) {
        SCOPED_TRACE(chart.codePage);
        UsingCodePage page(chart.codePage);
        int upper[256], lower[256];
        enum Kind { NoLetter, Small, Capital, Uncased } kind[256];
        for (int b = 0; b < 256; ++b) {
            // Every byte starts as a non-letter that maps to itself, and the chart then overrides
            // only what it lists. Small letters without a capital and letters without case thus
            // keep the identity mapping, so converting them must change nothing.
            upper[b] = lower[b] = b;
            kind[b] = NoLetter;
        }
        for (auto [small, capital] : chart.pairs) {
            upper[small] = capital;
            lower[capital] = small;
            kind[small] = Small;
            kind[capital] = Capital;
        }
        for (int b : chart.smallOnly)
            kind[b] = Small;
        for (int b : chart.uncased)
            kind[b] = Uncased;

        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(b);
            // Where char is signed, codes above 127 turn negative, 0xE9 becoming -23. The results
            // are therefore cast back to unsigned char before being compared with the tables.
            const char c = char(b);
            EXPECT_EQ(rtl::IsCharAlpha(c), kind[b] != NoLetter);
            EXPECT_EQ(rtl::IsCharUpper(c), kind[b] == Capital);
            EXPECT_EQ(rtl::IsCharLower(c), kind[b] == Small);
            // Digits are added here because the chart lists letters only.
            EXPECT_EQ(rtl::IsCharAlphaNumeric(c), kind[b] != NoLetter || (b >= '0' && b <= '9'));
            EXPECT_EQ((unsigned char)rtl::AnsiUpperChar(c), upper[b]);
            EXPECT_EQ((unsigned char)rtl::AnsiLowerChar(c), lower[b]);
        }
    }
}

TEST(StringUtils, CaseOfTheOtherScripts)
{
    struct Case {
        int codePage;
        unsigned char small;
        unsigned char capital;
    };
    const Case cases[] = {
        {1253, 0xE1, 0xC1},  // alpha
        {1253, 0xDC, 0xA2},  // alpha with tonos
        {1253, 0xFE, 0xBF},  // omega with tonos
        {1254, 0xF0, 0xD0},  // g with breve
        {1257, 0xE0, 0xC0},  // a with ogonek
        {1258, 0xFD, 0xDD},  // u with horn
    };
    for (const Case& c : cases) {
        // The object is created anew for each row, so both conversions of a row run under that
        // row's page.
        UsingCodePage page(c.codePage);
        EXPECT_EQ((unsigned char)rtl::AnsiUpperChar(char(c.small)), c.capital) << c.codePage;
        EXPECT_EQ((unsigned char)rtl::AnsiLowerChar(char(c.capital)), c.small) << c.codePage;
    }
    {
        UsingCodePage greek(1253);
        // Upper and lower case are not inverses here: final sigma 0xF2 goes up to 0xD3, which
        // comes back down as the ordinary sigma 0xF3.
        EXPECT_EQ(rtl::AnsiUpperCase("\xF2"), "\xD3");  // final sigma has the capital sigma
        EXPECT_EQ(rtl::AnsiLowerCase("\xD3"), "\xF3");
        EXPECT_EQ(rtl::AnsiUpperCase("\xC0"), "\xC0");  // iota with dialytika and tonos has no capital
    }
    {
        UsingCodePage turkish(1254);
        // Only single conversions are checked, as a round trip would not hold: 0xDD goes down to
        // "i", but "i" goes up to the plain "I".
        EXPECT_EQ(rtl::AnsiLowerCase("\xDD"), "i");  // capital I with dot
        EXPECT_EQ(rtl::AnsiUpperCase("\xFD"), "I");  // dotless small i
        EXPECT_EQ(rtl::AnsiUpperCase("i"), "I");
    }
    {
        UsingCodePage hebrew(1255);
        // A Hebrew letter counts as a letter without being a capital, so code must not take every
        // letter to have a case.
        EXPECT_TRUE(rtl::IsCharAlpha('\xE0'));
        EXPECT_FALSE(rtl::IsCharUpper('\xE0'));
        EXPECT_FALSE(rtl::IsCharAlpha('\xC0'));  // a vowel point
    }
}

TEST(StringUtils, AnsiCaseOfStringsAndTheAsciiOnlyForms)
{
    UsingCodePage page(1252);
    // Sharp s has no capital in this page and stays as it is, while 0xFF moves to 0x9F. The
    // literal is split after \xDF because the following "e" would otherwise be read as another hex
    // digit.
    EXPECT_EQ(rtl::AnsiUpperCase("Stra\xDF" "e \xE9t\xE9 \xFF"), "STRA\xDF" "E \xC9T\xC9 \x9F");
    EXPECT_EQ(rtl::AnsiLowerCase("\xC9T\xC9 \x8A\x9F"), "\xE9t\xE9 \x9A\xFF");
    // These two convert ASCII letters only, so the accented byte stays unchanged even though the
    // current page has a partner for it.
    EXPECT_EQ(rtl::UpperCase("abc \xE9"), "ABC \xE9");
    EXPECT_EQ(rtl::LowerCase("ABC \xC9"), "abc \xC9");
    // Into a string kept from text to text: nothing of an earlier, longer text stays.
    std::string kept = "an earlier and longer text";
    rtl::AssignUpperCase(kept, "abc \xE9");
    EXPECT_EQ(kept, "ABC \xE9");
    rtl::AssignUpperCase(kept, "");
    EXPECT_EQ(kept, "");
}

TEST(StringUtils, TrimRemovesBlanksAndControlsOnly)
{
    // Only the ends are trimmed; the blank between "a" and "b" stays.
    EXPECT_EQ(rtl::Trim(" \t\r\n a b \x01\x00"), "a b");
    EXPECT_EQ(rtl::TrimLeft("  a  "), "a  ");
    EXPECT_EQ(rtl::TrimRight("  a  "), "  a");
    EXPECT_EQ(rtl::Trim("\xA0" "a\xA0"), "\xA0" "a\xA0");  // the no-break space is text
    EXPECT_EQ(rtl::Trim(" \t "), "");
}

TEST(StringUtils, PositionsAreOneBasedAndClamped)
{
    EXPECT_EQ(rtl::Pos("b", "abcb"), 2);
    // As positions count from 1, 0 is free to mean not found. An empty text counts as not found
    // too.
    EXPECT_EQ(rtl::Pos("x", "abc"), 0);
    EXPECT_EQ(rtl::Pos("", "abc"), 0);
    EXPECT_EQ(rtl::Pos("abcd", "abc"), 0);
    // Texts long enough for the search of long texts: a run of one character sought in a longer run,
    // found at its end, in its middle and not at all.
    const std::string run(size_t(1) << 20, 'a');
    // 4096 times "a" and then "b", sought in a million times "a", almost matches at nearly every
    // place. Comparing afresh at each one would take about four billion steps.
    const std::string sought = std::string(size_t(1) << 12, 'a') + 'b';
    EXPECT_EQ(rtl::Pos(sought, run), 0);
    // The only "b" is at 2^20 + 1 and the sought text has 2^12 characters before it, so the match
    // starts at 2^20 - 2^12 + 1.
    EXPECT_EQ(rtl::Pos(sought, run + 'b'), (1 << 20) - (1 << 12) + 1);
    EXPECT_EQ(rtl::Pos(sought, run + sought + run), (1 << 20) + 1);
    EXPECT_EQ(rtl::Pos("ab", run + "ab" + run), (1 << 20) + 1);

    struct CopyCase {
        int index;
        int count;
        const char* expected;
    };
    // An index below 1 is taken as 1 without shortening the count, so 0 with count 2 still gives
    // "ab". A count past the end is cut, and a start past the end or a count of 0 or less gives an
    // empty string.
    const CopyCase copies[] = {
        {1, 2, "ab"}, {2, 100, "bcde"}, {0, 2, "ab"}, {-5, 1, "a"}, {5, 1, "e"},
        {6, 1, ""},   {3, 0, ""},       {3, -1, ""},
    };
    for (const CopyCase& c : copies)
        EXPECT_EQ(rtl::Copy("abcde", c.index, c.count), c.expected) << c.index << "," << c.count;

    struct DeleteCase {
        int index;
        int count;
        const char* expected;
    };
    // Unlike Copy, Delete does not move a low index up: 0 with count 2 removes nothing. Only a
    // count that is too large is cut to the end.
    const DeleteCase deletes[] = {
        {2, 2, "ade"}, {4, 100, "abc"}, {0, 2, "abcde"}, {6, 1, "abcde"}, {1, 0, "abcde"}, {5, 1, "abcd"},
    };
    for (const DeleteCase& c : deletes) {
        std::string s = "abcde";
        rtl::Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.expected) << c.index << "," << c.count;
    }

    struct InsertCase {
        int index;
        const char* expected;
    };
    // Insert clamps at both ends, so the text is put in for every index: at the front for 1 or
    // less, at the end from 4, one past the last character.
    const InsertCase inserts[] = {{1, "XYabc"}, {2, "aXYbc"}, {4, "abcXY"}, {99, "abcXY"}, {0, "XYabc"}, {-3, "XYabc"}};
    for (const InsertCase& c : inserts) {
        std::string s = "abc";
        rtl::Insert("XY", s, c.index);
        EXPECT_EQ(s, c.expected) << c.index;
    }
}

TEST(StringUtils, StringReplaceFlags)
{
    using rtl::ReplaceFlag;
    // Ignoring case has to match 0xE9 with 0xC9, which holds only in a page where the two are a
    // pair.
    UsingCodePage page(1252);
    struct Case {
        const char* text;
        const char* oldPattern;
        const char* newPattern;
        ReplaceFlag flags;
        const char* expected;
    };
    // Without ReplaceAll only the first match is replaced, and with IgnoreCase that may be one in
    // the other case: "X" in "aXbxc". An empty pattern matches nothing and returns the text
    // unchanged.
    const Case cases[] = {
        {"a-b-c", "-", "+", ReplaceFlag::None, "a+b-c"},
        {"a-b-c", "-", "+", ReplaceFlag::ReplaceAll, "a+b+c"},
        {"aXbxc", "x", "", ReplaceFlag::ReplaceAll, "aXbc"},
        {"aXbxc", "x", "", ReplaceFlag::ReplaceAll | ReplaceFlag::IgnoreCase, "abc"},
        {"aXbxc", "x", "_", ReplaceFlag::IgnoreCase, "a_bxc"},
        {"caf\xE9 CAF\xC9", "caf\xC9", "tea", ReplaceFlag::ReplaceAll | ReplaceFlag::IgnoreCase, "tea tea"},
        {"aaa", "aa", "b", ReplaceFlag::ReplaceAll, "ba"},  // matches do not overlap
        {"aaa", "a", "aa", ReplaceFlag::ReplaceAll, "aaaaaa"},  // replacements are not searched again
        {"abc", "", "x", ReplaceFlag::ReplaceAll, "abc"},
        {"abc", "z", "x", ReplaceFlag::ReplaceAll, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::StringReplace(c.text, c.oldPattern, c.newPattern, c.flags), c.expected) << c.text;
}

TEST(StringUtils, QuotedStrings)
{
    EXPECT_EQ(rtl::QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(rtl::QuotedStr(""), "''");
    EXPECT_EQ(rtl::AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");

    struct Case {
        const char* text;
        size_t start;
        const char* expected;
        size_t end;
    };
    // The position is read and written, and counts from 0, unlike that of Pos. It must be at the
    // opening quote and ends just past the closing one: "'it''s'" takes 7 characters, so the end
    // is 7. In "'''" the last two quotes are one doubled quote, which leaves the string open up to
    // the end.
    const Case cases[] = {
        {"'it''s' rest", 0, "it's", 7},
        {"x'a'", 1, "a", 4},
        {"''", 0, "", 2},
        {"'''", 0, "'", 3},           // unterminated: the text up to the end
        {"'open", 0, "open", 5},
        {"plain", 0, "", 0},          // not at a quote: nothing read, position kept
        {"'a'", 3, "", 3},
    };
    for (const Case& c : cases) {
        size_t pos = c.start;
        EXPECT_EQ(rtl::AnsiExtractQuotedStr(c.text, pos, '\''), c.expected) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
    // What AnsiQuotedStr writes, AnsiExtractQuotedStr reads back.
    for (const char* text : {"", "a", "'", "a''b'", "\xE9'\xFF"}) {
        const std::string quoted = rtl::AnsiQuotedStr(text, '\'');
        size_t pos = 0;
        EXPECT_EQ(rtl::AnsiExtractQuotedStr(quoted, pos, '\''), text);
        // The position must reach the end as well, because a reader that stopped at a doubled
        // quote would leave part of the text unread.
        EXPECT_EQ(pos, quoted.size());
    }
}

}  // namespace
