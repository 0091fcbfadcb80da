/*
 * Checks the string lists through their public calls: splitting and joining text, name and value
 * lines, sorting, change notifications and streams. The tests build their own lists and share no
 * state, so they can run in any order. The usual path is to load lines through Fill or a text
 * setter, act on the list, then compare LinesOf(list) with the lines expected. Where an exception
 * is expected, the lines are compared again afterwards, because a refused call must leave the list
 * as it was. In the sorting tests the order of SetSorted, SetDuplicates and Fill matters, as it
 * decides which rule each added line meets.
 */
#include "platform/rtl/StringList.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/support/Lines.h"
#include "tests/support/UsingCodePage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

using testsupport::LinesOf;

// Lines go in one at a time through Add, so a sorted list places or refuses each of them by its
// own rules. Nothing is cleared first.
void Fill(rtl::TStrings& list, const Lines& lines)
{
    for (const std::string& line : lines)
        list.Add(line);
}

TEST(StringList, SetTextSplitsAtEveryKindOfLineEnd)
{
    // A line end closes a line rather than opening the next, so "a\r\n" is one line and "\r\n\r\n"
    // is two empty ones. CR LF counts once, but LF CR counts as two ends: "a\n\rb" has an empty
    // line in the middle. A NUL ends the whole text, which is why those rows need the s suffix to
    // carry it into the string.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\0b\r\nc"s, {"a"}},
        {"\0a"s, {}},
        {"  padded  \r\n", {"  padded  "}},
    };
    for (const auto& c : cases) {
        // PrintToString escapes control characters, so a failing row can be told from the others
        // even when its text holds CR, LF or NUL.
        SCOPED_TRACE(testing::PrintToString(c.text));
        rtl::TStringList list;
        // A line left from before shows that SetText replaces the content instead of adding to it.
        list.Add("old");
        list.SetText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines);
    }
}

// A long text is taken in one allocation, not grown line by line.
TEST(StringList, SetTextTakesRoomForEveryLineAtOnce)
{
    std::string text;
    for (int i = 0; i < 310; ++i)
        text += "[Section" + std::to_string(i) + "]\r\n";
    rtl::TStringList list;
    list.Add("old");
    list.SetText(text);
    // Capacity must equal the count exactly. Growth in steps could end with spare room, and the
    // line held before must not count towards the 310.
    EXPECT_EQ(list.Count(), 310);
    EXPECT_EQ(list.Capacity(), 310);
}

TEST(StringList, TextEndsEveryLineWithCrLf)
{
    rtl::TStringList list;
    EXPECT_EQ(list.Text(), "");
    // An empty line becomes a bare CR LF, and the last line is ended as well, so the text of three
    // lines holds three line ends.
    Fill(list, {"a", "", "b"});
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

TEST(StringList, CommaTextQuotesOnlyWhereNeeded)
{
    // An empty line is written as a pair of quotes, otherwise a list of one empty line would give
    // the same text as an empty list. Blanks, tabs, commas and double quotes force quoting, and an
    // inner quote is doubled. Semicolons and apostrophes mean nothing here and stay bare.
    const struct {
        Lines lines;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a", "", "b"}, "a,\"\",b"},
        {{"two words"}, "\"two words\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"x,y", "z"}, "\"x,y\",z"},
        {{"semi;colon", "it's"}, "semi;colon,it's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rtl::TStringList list;
        Fill(list, c.lines);
        EXPECT_EQ(list.CommaText(), c.text);
        // Reading the text back into a fresh list must give the same lines, so the writer has to
        // quote whatever the reader would split at.
        rtl::TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(LinesOf(back), c.lines);
    }
}

TEST(StringList, SetCommaTextSplitsAtBlanksAndCommasOutsideQuotes)
{
    // Blanks separate items but never create empty ones, while a comma does: "a,,b" has an empty
    // item and "a, " ends with one. A closing quote ends its item at once, so "ab" in quotes
    // followed by cd gives two items. An unclosed quote runs to the end of the text, and a NUL
    // ends the text before the comma behind it is seen.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b,c", {"a", "b", "c"}},
        {"  a ,  b  ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a, ", {"a", ""}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\",\"\"", {"", ""}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"open", {"open"}},
        {"a\0,b"s, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        rtl::TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines);
    }
}

TEST(StringList, DelimitedTextUsesItsOwnDelimiterAndQuote)
{
    rtl::TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    Fill(list, {"a,b", "it's", "x y", "", "plain"});
    // With ';' and the apostrophe in force, "a,b" needs no quotes but "it's" does, with its
    // apostrophe doubled. Blanks and empty lines are quoted under either pair of characters.
    EXPECT_EQ(list.DelimitedText(), "a,b;'it''s';'x y';'';plain");
    // CommaText keeps its own characters whatever the list's are.
    EXPECT_EQ(list.CommaText(), "\"a,b\",it's,\"x y\",\"\",plain");

    rtl::TStringList back;
    back.SetDelimiter(';');
    back.SetQuoteChar('\'');
    // Blanks around a delimiter are dropped, and a blank alone still splits, so "plain two"
    // becomes two items. The final ';' opens a seventh, empty item.
    back.SetDelimitedText("a,b; 'it''s' ;'x y';'';plain two;");
    EXPECT_EQ(LinesOf(back), (Lines{"a,b", "it's", "x y", "", "plain", "two", ""}));
}

TEST(StringList, NamesAndValues)
{
    rtl::TStringList list;
    // The first separator splits a line, so "Beta=x=y" has the value "x=y". A line without a
    // separator and a line that begins with one both give an empty name; only the value tells them
    // apart.
    Fill(list, {"Alpha=1", "novalue", "=empty name", "Beta=x=y", "Gamma="});
    const struct {
        int index;
        std::string name;
        std::string value;
    } rows[] = {{0, "Alpha", "1"}, {1, "", ""}, {2, "", "empty name"}, {3, "Beta", "x=y"}, {4, "Gamma", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(list.Names(r.index), r.name);
        EXPECT_EQ(list.ValueFromIndex(r.index), r.value);
    }
    // Names are matched without regard to case, and a line without a separator has no name to be
    // found by.
    EXPECT_EQ(list.IndexOfName("ALPHA"), 0);
    EXPECT_EQ(list.IndexOfName("novalue"), -1);
    EXPECT_EQ(list.Values("beta"), "x=y");
    EXPECT_EQ(list.Values("missing"), "");

    // Setting a value rewrites the whole line, so the name takes the caller's spelling: "Alpha=1"
    // becomes "alpha=2". An unknown name is appended. An empty value removes the line, or does
    // nothing when the name is missing. "Gamma=" stays because it was never set.
    list.SetValues("alpha", "2");
    list.SetValues("Delta", "4");
    list.SetValues("Beta", "");
    list.SetValues("nothing", "");
    EXPECT_EQ(LinesOf(list), (Lines{"alpha=2", "novalue", "=empty name", "Gamma=", "Delta=4"}));

    // The separator is looked up at the time of the call. With ':' the '=' is ordinary text, so
    // "key:v=1" has the value "v=1" and "other=2" no longer has a name.
    list.SetNameValueSeparator(':');
    list.SetText("key:v=1\r\nother=2");
    EXPECT_EQ(list.Values("key"), "v=1");
    EXPECT_EQ(list.IndexOfName("other"), -1);
}

TEST(StringList, SortedListAndDuplicates)
{
    const struct {
        rtl::TDuplicates mode;
        Lines lines;
    } cases[] = {
        {rtl::TDuplicates::Ignore, {"apple", "Banana", "cherry"}},
        // A duplicate goes in front of its equals.
        {rtl::TDuplicates::Accept, {"apple", "BANANA", "banana", "Banana", "cherry"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        rtl::TStringList list;
        // Sorting and the duplicate mode are set before filling because they act as each line is
        // added. With Ignore the first spelling to arrive, "Banana", is kept. With Accept,
        // "banana" is put at 1 in front of "Banana", then "BANANA" at 1 in front of both.
        list.SetSorted(true);
        list.SetDuplicates(c.mode);
        Fill(list, {"cherry", "Banana", "apple", "banana", "BANANA"});
        EXPECT_EQ(LinesOf(list), c.lines);
        // Among equal lines the lookup gives the first one, which is at 1 in both modes.
        EXPECT_EQ(list.IndexOf("BANANA"), 1);
    }

    rtl::TStringList strict;
    strict.SetSorted(true);
    strict.SetDuplicates(rtl::TDuplicates::Error);
    Fill(strict, {"b", "a"});
    try {
        // "A" equals "a" because the comparison ignores case by default, so it counts as a
        // duplicate. The lines are checked afterwards to show that the refused line was not
        // inserted.
        strict.Add("A");
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    EXPECT_EQ(LinesOf(strict), (Lines{"a", "b"}));
}

TEST(StringList, FindReturnsMatchOrInsertionPlace)
{
    rtl::TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(rtl::TDuplicates::Accept);
    Fill(list, {"b", "d", "d", "d", "f"});
    // A match gives the first of its equals: "D" finds the run of "d" at 1 to 3 and returns 1.
    // Without a match the index is where the key would go, from 0 for "a" up to the count, 5, for
    // "z".
    const struct {
        std::string key;
        bool found;
        int index;
    } cases[] = {{"a", false, 0}, {"b", true, 0}, {"c", false, 1}, {"D", true, 1}, {"e", false, 4}, {"z", false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting at -1 exposes a Find that returns without setting the index, since no row
        // expects -1.
        int index = -1;
        EXPECT_EQ(list.Find(c.key, index), c.found);
        EXPECT_EQ(index, c.index);
    }
}

TEST(StringList, SortedListRefusesPositionalEdits)
{
    // All these positions are valid in a list of three lines, so the refusal can come only from
    // the list being sorted.
    const std::function<void(rtl::TStringList&)> edits[] = {
        [](rtl::TStringList& l) { l.Insert(0, "x"); },
        [](rtl::TStringList& l) { l.InsertObject(1, "x", nullptr); },
        [](rtl::TStringList& l) { l.SetStrings(0, "x"); },
        [](rtl::TStringList& l) { l.Move(0, 2); },
    };
    for (const auto& edit : edits) {
        rtl::TStringList list;
        Fill(list, {"c", "a", "b"});
        // Turning sorting on after filling must sort the lines already there, here from c, a, b to
        // a, b, c.
        list.SetSorted(true);
        try {
            edit(list);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::EStringListError& e) {
            EXPECT_EQ(e.Message(), "Operation not allowed on sorted string list");
        }
        EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c"}));
    }
}

TEST(StringList, ValuesOfSortedListStaySorted)
{
    rtl::TStringList list;
    list.SetSorted(true);
    Fill(list, {"b=2", "a=1"});
    list.SetValues("c", "3");
    // Replacing a value has to work on a sorted list even though SetStrings is refused there, and
    // a new name must land in its sorted place.
    list.SetValues("a", "9");
    EXPECT_EQ(LinesOf(list), (Lines{"a=9", "b=2", "c=3"}));
}

TEST(StringList, CaseSensitiveComparisonResorts)
{
    rtl::TStringList list;
    Fill(list, {"b", "B", "a", "A", "c"});
    list.SetSorted(true);
    list.SetDuplicates(rtl::TDuplicates::Accept);
    EXPECT_EQ(list.IndexOf("C"), 4);
    // The lines must be sorted again when the comparison changes, because a lookup that relies on
    // the order would miss lines if they still stood in the old one.
    list.SetCaseSensitive(true);
    const Lines lines = LinesOf(list);
    // The order is checked against AnsiCompareStr rather than written out, so the test does not
    // depend on which of "a" and "A" the collation puts first.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                               [](const std::string& a, const std::string& b) { return rtl::AnsiCompareStr(a, b) < 0; }));
    EXPECT_EQ(list.IndexOf("C"), -1);
    for (const char* s : {"a", "A", "b", "B", "c"})
        EXPECT_EQ(list.Strings(list.IndexOf(s)), s);
}

TEST(StringList, IndexErrorsChangeNothing)
{
    const struct {
        std::function<void(rtl::TStringList&)> action;
        const char* message;
    } cases[] = {
        {[](rtl::TStringList& l) { l.Strings(3); }, "List index out of bounds (3)"},
        {[](rtl::TStringList& l) { l.Objects(-1); }, "List index out of bounds (-1)"},
        {[](rtl::TStringList& l) { l.Delete(3); }, "List index out of bounds (3)"},
        {[](rtl::TStringList& l) { l.Insert(4, "x"); }, "List index out of bounds (4)"},
        {[](rtl::TStringList& l) { l.Exchange(0, 3); }, "List index out of bounds (3)"},
        {[](rtl::TStringList& l) { l.Move(0, 3); }, "List index out of bounds (3)"},
        {[](rtl::TStringList& l) { l.SetCapacity(2); }, "List capacity out of bounds (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        rtl::TStringList list;
        Fill(list, {"a", "b", "c"});
        try {
            c.action(list);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::EStringListError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c"}));
    }
}

TEST(StringList, OneChangeNotificationPerOutermostUpdate)
{
    rtl::TStringList list;
    int changing = 0;
    int changed = 0;
    list.OnChanging = [&](rtl::TStringList&) { ++changing; };
    list.OnChange = [&](rtl::TStringList& sender) {
        EXPECT_EQ(&sender, &list);
        ++changed;
    };
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);

    // Three edits inside nested updates count as one change. The inner EndUpdate reports nothing,
    // so the count stays at 2 until the outer one raises it to 3.
    list.BeginUpdate();
    list.Add("c");
    list.BeginUpdate();
    list.Delete(0);
    list.EndUpdate();
    list.Exchange(0, 1);
    EXPECT_EQ(changed, 2);
    list.EndUpdate();
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);

    // Each setter replaces all lines yet reports a single change, taking the count from 3 to 5.
    list.SetText("x\r\ny\r\nz");
    list.SetCommaText("p,q");
    EXPECT_EQ(changed, 5);

    // Adding a line the list ignores is no change.
    list.SetSorted(true);
    // The count is read after sorting is switched on, so that a notification from the sorting
    // itself does not matter.
    const int before = changed;
    list.Add("p");
    EXPECT_EQ(changed, before);
}

TEST(StringList, MoveKeepsObjectsAndCustomSortSeesIndexes)
{
    int one = 1;
    int two = 2;
    rtl::TStringList list;
    list.AddObject("one", &one);
    list.AddObject("two", &two);
    list.Add("three");
    // The target is the place the line has after the move: "one" leaves 0 and ends at 2, while the
    // other two shift down with their objects.
    list.Move(0, 2);
    EXPECT_EQ(LinesOf(list), (Lines{"two", "three", "one"}));
    EXPECT_EQ(list.Objects(2), &one);
    EXPECT_EQ(list.IndexOfObject(&two), 0);

    list.Add("eleven");
    // The callback gets indexes and reads the lines through the list, so these must name the lines
    // being compared at that moment. Subtracting a's length from b's puts the longest first. "two"
    // and "one" tie at three characters and keep their earlier order.
    list.CustomSort([](rtl::TStringList& l, int a, int b) {
        return int(l.Strings(b).size()) - int(l.Strings(a).size());
    });
    EXPECT_EQ(LinesOf(list), (Lines{"eleven", "three", "two", "one"}));
    EXPECT_EQ(list.Objects(3), &one);
}

// Sort gives the order of the collation, ties in their old order, whichever way it gets there; a derived
// list that compares in its own way sorts by its comparison.
TEST(StringList, SortFollowsTheCollationAndKeepsTies)
{
    // The words are bytes above 127, whose meaning and order depend on the code page, so it is set
    // before anything is compared.
    testsupport::UsingCodePage page(1252);
    const Lines words = {"co-op", "Coop", "\xE9t\xE9", "coop", "ETE", "cop", "\xC9t\xE9", "stra\xDF" "e",
                         "STRASSE", "a", "A", "", "b-", "B", "ete", "\x9C" "uvre", "OEuvre", "10", "9", "a b"};
    for (const bool caseSensitive : {false, true}) {
        SCOPED_TRACE(caseSensitive ? "case-sensitive" : "without case");
        rtl::TStringList list;
        list.SetCaseSensitive(caseSensitive);
        // Each word is added three times, so ties are certain. The object serves only as a tag for
        // round and word, for example 203 for word 3 of the last round, and is never dereferenced.
        // Since there are fewer than 100 words, no two tags are the same.
        for (int round = 0; round < 3; ++round)
            for (size_t i = 0; i < words.size(); ++i)
                list.AddObject(words[i], reinterpret_cast<void*>(round * 100 + i));
        std::vector<std::pair<std::string, void*>> expected;
        for (int i = 0; i < list.Count(); ++i)
            expected.emplace_back(list.Strings(i), list.Objects(i));
        const auto compare = caseSensitive ? rtl::AnsiCompareStr : rtl::AnsiCompareText;
        // The expected order comes from a stable sort of the unsorted lines with the same
        // comparison, so comparing tags shows whether Sort kept ties in order.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
        list.Sort();
        ASSERT_EQ(list.Count(), int(expected.size()));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Strings(i), expected[size_t(i)].first) << i;
            EXPECT_EQ(list.Objects(i), expected[size_t(i)].second) << i;
        }
    }

    class ByLength : public rtl::TStringList {
    protected:
        int CompareStrings(const std::string& a, const std::string& b) const override
        {
            // The sizes are converted to int first, because subtracting a longer size from a
            // shorter one in size_t would wrap to a huge positive number.
            return int(a.size()) - int(b.size());
        }
    };
    ByLength byLength;
    Fill(byLength, {"three", "a", "eleven", "zz", "b"});
    byLength.Sort();
    EXPECT_EQ(LinesOf(byLength), (Lines{"a", "b", "zz", "three", "eleven"}));
}

TEST(StringList, AssignAddStringsAndEquals)
{
    int tag = 0;
    rtl::TStringList source;
    source.SetDelimiter(';');
    source.AddObject("a", &tag);
    source.Add("b");
    rtl::TStringList copy;
    copy.Add("old");
    // Assign replaces the old line and carries over objects and the delimiter, not just the text.
    copy.Assign(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.Objects(0), &tag);
    EXPECT_EQ(copy.Delimiter(), ';');
    // Adding a list to itself must stop at the two lines it had at the start; a loop that followed
    // the growing count would never end.
    copy.AddStrings(copy);
    EXPECT_EQ(LinesOf(copy), (Lines{"a", "b", "a", "b"}));
    EXPECT_FALSE(copy.Equals(source));
    rtl::TStringList other;
    // Equals is strict about case, although lookups in the same kind of list ignore it by default.
    Fill(other, {"A", "b"});
    EXPECT_FALSE(other.Equals(source));
}

// Keeps a stream's bytes in a string that tests fill and read directly. Reads and writes both
// start at the one position and advance it. They expect it to lie between 0 and the size of the
// data, which Seek leaves to its caller.
class MemoryStream : public rtl::TStream {
public:
    std::string data;
    std::int64_t position = 0;

    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // A read is cut to what is left, so at the end of the data it returns 0.
        const std::int64_t n = std::min<std::int64_t>(count, std::int64_t(data.size()) - position);
        std::memcpy(buffer, data.data() + position, size_t(n));
        position += n;
        return n;
    }
    std::int64_t Write(const void* buffer, std::int64_t count) override
    {
        // Replacing overwrites the bytes in the way and extends the string for the rest: writing
        // "XYZ" at 1 in "abc" gives "aXYZ".
        data.replace(size_t(position), size_t(count), static_cast<const char*>(buffer), size_t(count));
        position += count;
        return count;
    }
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override
    {
        const std::int64_t base = origin == rtl::SeekOrigin::Beginning ? 0
                                  : origin == rtl::SeekOrigin::Current ? position
                                                                       : std::int64_t(data.size());
        return position = base + offset;
    }
};

TEST(StringList, StreamsHoldText)
{
    MemoryStream stream;
    stream.data = "skip|one\ntwo\r\n";
    // Loading starts at the current position, not at the beginning, so the five bytes of "skip|"
    // must not appear in the list.
    stream.position = 5;
    rtl::TStringList list;
    list.LoadFromStream(stream);
    EXPECT_EQ(LinesOf(list), (Lines{"one", "two"}));

    MemoryStream out;
    list.SaveToStream(out);
    // Saving writes CR LF after each line, whatever line ends the lines were loaded with.
    EXPECT_EQ(out.data, "one\r\ntwo\r\n");
}

TEST(WideStringList, CoreOperations)
{
    rtl::TWideStringList list;
    list.SetText(u"beta\r\nAlpha\n\u4E2D\rgamma\r\n");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(2), u"\u4E2D");
    EXPECT_EQ(list.IndexOf(u"ALPHA"), 1);
    EXPECT_EQ(list.IndexOf(u"\u4E2D"), 2);
    EXPECT_EQ(list.IndexOf(u"delta"), -1);

    list.SetSorted(true);
    EXPECT_EQ(list.Strings(0), u"Alpha");
    EXPECT_EQ(list.Strings(1), u"beta");
    // The new line goes in front of its equal "beta". Here a duplicate is accepted although no
    // mode was set, whereas the TStringList above drops one in that case. "gamma" therefore moves
    // to 3.
    EXPECT_EQ(list.Add(u"Beta"), 1);
    EXPECT_EQ(list.IndexOf(u"GAMMA"), 3);
    EXPECT_THROW(list.Insert(0, u"x"), rtl::EStringListError);
    EXPECT_THROW(list.SetStrings(0, u"x"), rtl::EStringListError);

    int tag = 0;
    list.SetObjects(0, &tag);
    EXPECT_EQ(list.Objects(0), &tag);
    list.Delete(0);
    // Deleting a line takes its object with it, so index 0 now shows the empty object of "Beta".
    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_THROW(list.Delete(9), rtl::EStringListError);
    // Twelve characters cover exactly the first two lines with their line ends, enough to show the
    // order of the two equals.
    EXPECT_EQ(list.Text().substr(0, 12), u"Beta\r\nbeta\r\n");
}

}  // namespace
