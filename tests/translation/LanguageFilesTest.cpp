// Language files on the fixture window: what a write leaves in a file that other windows share, and
// what a read takes from a file.

#include "LanguageFileWindows.h"
#include "TrFixture.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"
#include "translation/LangIniFile.h"
#include "translation/LangStrUtils.h"

#include <algorithm>
#include <functional>

namespace translation_test {
namespace {

using translation::TStringsType;
using enum translation::TStringsType;

class LanguageFilesTest : public TranslationWindowTest {
protected:
    static std::string Fixture(const char* name) { return std::string(RIVUVE_FIXTURES "/translation/languages/") + name; }

    // The list after reading the text alone into it.
    static std::vector<std::string> ReadAlone(translation::TtrLingua& lang, TStringsType type, const std::string& text,
                                              int* result = nullptr)
    {
        // The text is the whole file as the component sees it, with no other section or window key
        // around it. The third argument true empties the list first: a text with no key of this
        // window leaves no line at all, so one component can serve a row of cases without lines
        // carried over from the case before.
        rtl::TStringStream stream(text);
        const int read = lang.ReadTypeFromStream(type, stream, true);
        if (result)
            *result = read;
        // GetListByType gives null for a type that has no list, and the result is dereferenced
        // here unchecked, so callers must pass a type that has one, as stCaptions does.
        return Shown(*lang.GetListByType(type));
    }

    // Files written by a test go here, while Fixture() names the language files that are only
    // read.
    testsupport::ScratchFolder scratch_;
};

TEST_F(LanguageFilesTest, WritingOneTypeKeepsOtherWindowsAndSectionsAndDropsThisWindowsOldKeys)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // The file starts with one sample of each kind of content: lines of another window, two old
    // keys of this window (one by class name, one by window name), the names section under its
    // older spelling, and a section the component knows nothing of. The checks below follow each
    // of them through the write.
    const std::string file = scratch_.Path("shared.lng");
    scratch_.WriteFile("shared.lng", FileText({"[Hints]", "TOTHER.Label3=Other hint~!@#", "[Captions]",
                                               "TOTHER.Label9=Kept~!@#", "TTrFixture.Gone=Old~!@#",
                                               "TrFixture.Label1=By owner name~!@#",
                                               "[Language names - for intenal use only!]", "Language_1=Old",
                                               "[Custom]", "Anything=at all"}));

    // The result counts the lines of this window's list only. The kept line TOTHER.Label9 stands
    // in the same section but is not in the number.
    EXPECT_EQ(lang.WriteTypeToFile(stCaptions, file, "~!@#"), lang.Captions()->Count());

    // The file is read back with a separate INI reader, so the checks do not lean on the
    // component's own reading. The default "-" occurs as no value in the file, which tells a
    // missing key from an empty one.
    translation::TMemIniFile ini(file);
    EXPECT_EQ(ini.GetText("Hints", "TOTHER.Label3", "-"), "Other hint~!@#");
    EXPECT_EQ(ini.GetText("Custom", "Anything", "-"), "at all");
    // The section under the older spelling goes and the names are written under the newer one,
    // although only captions were asked for. Had both stayed, the file would hold two lists of
    // language names.
    EXPECT_FALSE(ini.HasSection("Language names - for intenal use only!"));
    EXPECT_EQ(ini.GetText("Language names - for internal use only!", "Language_2", "-"), "German");
    EXPECT_EQ(ini.GetText("Captions", "TOTHER.Label9", "-"), "Kept~!@#");
    // Every key of this window leaves the section before its present lines go in, whether the key
    // begins with the class name or the window's name. New lines use the class name, so Label1
    // comes back as TTrFixture.Label1 and no second copy remains under TrFixture.
    EXPECT_EQ(ini.GetText("Captions", "TTrFixture.Gone", "-"), "-") << "a line this window no longer has";
    EXPECT_EQ(ini.GetText("Captions", "TrFixture.Label1", "-"), "-") << "the key by the window's name";
    EXPECT_EQ(ini.GetText("Captions", "TTrFixture.Label1", "-"), "Customer~!@#Kunde~!@#");
    // The line for the window's own caption has the class name as its identifier, so the name
    // stands twice in the key: once for the window, once for the line.
    EXPECT_EQ(ini.GetText("Captions", "TTrFixture.TTrFixture", "-"), "Fixture~!@#Vorlage~!@#");
}

TEST_F(LanguageFilesTest, ALineDeletedAndWrittenAgainIsGoneFromTheFile)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::string file = scratch_.Path("fixture.lng");
    // The first save puts Label2 into the file. Without it the check for its absence would hold
    // even if writing never removed a key.
    lang.SaveToFile(file, "~!@#");
    // Deleting moves the next line into the freed place, so the index steps back before the loop
    // advances. If Label2 is at 2, the delete sets i to 1 and the next round looks at 2 again;
    // otherwise the line after it would be skipped.
    for (int i = 0; i < lang.Captions()->Count(); ++i)
        if (translation::LineIdentifier(lang.Captions()->Strings(i), '\x01') == "Label2")
            lang.Captions()->Delete(i--);

    lang.WriteTypeToFile(stCaptions, file, "~!@#");
    EXPECT_EQ(translation::TMemIniFile(file).GetText("Captions", "TTrFixture.Label2", "-"), "-");

    // A component read afresh from the fixture has its Label2 line again. Loading with true must
    // replace that list with the file's lines, so the line's absence afterwards checks the file
    // and the replacement together.
    translation::TtrLingua& reader = Lingua(ReadFixture());
    reader.LoadFromFile(file, true);
    for (const std::string& line : Shown(*reader.Captions()))
        EXPECT_FALSE(line.starts_with("Label2|")) << line;
}

// Every type written to a stream and read into a component whose lists are empty gives the same lines
// and names, the window's own line first and the others in the order of their keys.
TEST_F(LanguageFilesTest, SavedTablesLoadBackIntoAnEmptyComponent)
{
    translation::TtrLingua& source = Lingua(ReadFixture());
    source.ApplyLanguage();  // the lists as the passes leave them
    rtl::TStringStream stream;
    // The delimiter is an unusual one and is given only here. The load below receives none, so it
    // has to learn it from the saved text itself.
    source.SaveToStream(stream, "|#|");

    translation::TtrLingua& target = Lingua(ReadFixture());
    // The lists come filled from the fixture and are emptied by hand, so that whatever the target
    // holds later was brought by the stream. Some types have no list, hence the null check.
    for (int type = 0; type < translation::kStringsTypeCount; ++type)
        if (rtl::TStrings* list = target.GetListByType(TStringsType(type)))
            list->Clear();
    target.LangNames()->Clear();
    // Nothing rewinds the stream between the save and this load; the load has to see the text from
    // its start all the same.
    target.LoadFromStream(stream, true);

    EXPECT_EQ(Shown(*target.LangNames()), Shown(*source.LangNames()));
    for (int type = 0; type < translation::kStringsTypeCount; ++type) {
        rtl::TStrings* list = source.GetListByType(TStringsType(type));
        if (!list)
            continue;
        // The source keeps its lines in its own order while a file is read in key order, so the
        // expected lines are sorted into that order before comparing.
        std::vector<std::string> expected = Shown(*list);
        auto own = [](const std::string& line) { return line.starts_with("TTrFixture|"); };
        // The window's own line sorts before all others; two lines of the same kind compare by
        // identifier alone, the part before the first "|". For "Label1|Customer|Kunde|" that is
        // "Label1". Lines with equal identifiers keep their order because the sort is stable.
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            if (own(a) != own(b))
                return own(a);
            return rtl::AnsiCompareText(a.substr(0, a.find('|')), b.substr(0, b.find('|'))) < 0;
        });
        EXPECT_EQ(Shown(*target.GetListByType(TStringsType(type))), expected) << "type " << type;
    }
    ASSERT_GT(target.Captions()->Count(), 1);
    EXPECT_TRUE(target.Captions()->Strings(0).starts_with("TTrFixture\x01")) << "the own caption line";
}

TEST_F(LanguageFilesTest, TheFileDelimiterIsTheFilesOwnAndAnEmptyOneIsTheDefault)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // The comma operator makes the load run before the list is copied, which lets the result be
    // const.
    const std::vector<std::string> plain = (lang.LoadFromFile(Fixture("ttrfixture.lng"), true), Shown(*lang.Captions()));
    lang.LoadFromFile(Fixture("ttrfixture-pipe.lng"), true);
    // Both files hold the same captions with different delimiters. Equal lists show that the
    // delimiter is replaced by byte 1 on reading and leaves no trace in the lines.
    EXPECT_EQ(Shown(*lang.Captions()), plain);
    EXPECT_NE(std::find(plain.begin(), plain.end(), "Label1|Customer|Kunde|"), plain.end());

    // An empty DELIMITER entry does not mean that values are unsplit: the value still breaks at
    // "~!@#" into Customer and Kunde.
    EXPECT_EQ(ReadAlone(lang, stCaptions,
                        FileText({"[OPTIONS]", "DELIMITER=", "[Captions]", "TTrFixture.Label1=Customer~!@#Kunde~!@#"})),
              std::vector<std::string>{"Label1|Customer|Kunde|"});
}

// Which keys a window reads as its own, and the identifier each gives; a value without the file
// delimiter is the text of the first two languages.
TEST_F(LanguageFilesTest, KeysNameTheWindowByClassOrComponentNameInAnyCase)
{
    // An empty list of lines means the key is not the window's own. The last case lacks the dot,
    // so the class name at its start is not enough to claim it.
    struct Case {
        const char* key;
        std::vector<std::string> lines;
    } cases[] = {
        {"TTrFixture.Label1", {"Label1|Kunde|Kunde|"}},
        {"TTRFIXTURE.Label1", {"Label1|Kunde|Kunde|"}},
        {"TrFixture.Label1", {"Label1|Kunde|Kunde|"}},
        {"trfixture.Label1", {"Label1|Kunde|Kunde|"}},
        {"TOther.Label1", {}},
        {"TTrFixtureLabel1", {}},
    };
    translation::TtrLingua& lang = Lingua(ReadFixture());
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_EQ(ReadAlone(lang, stCaptions, FileText({"[Captions]", std::string(c.key) + "=Kunde"}), &result), c.lines)
            << c.key;
        // The result is the number of keys found in the section, not of lines taken: it is 1 for
        // TOther.Label1 too, although the list stays empty.
        EXPECT_EQ(result, 1) << c.key;
    }
}

// Text that is no well-formed file still reads as the INI file reads it.
TEST_F(LanguageFilesTest, MalformedTextReadsAsTheIniFileSeesIt)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // A std::string is needed because the first case holds a NUL in its middle, written with
        // the s suffix. From a plain character pointer the text would end at the NUL before the
        // reader ever saw it, and the case would test nothing.
        std::string text;
        // A key counts even when it gives no line: the empty key and Label1 make 2 with one line.
        // A section and key repeated in other case count once, the later value and spelling
        // winning, so "label1|B|" remains. With no line break after the header there is no section
        // and the result is 0.
        int result;
        std::vector<std::string> lines;
    } cases[] = {
        {"a NUL ends the text", "[Captions]\r\nTTrFixture.Label1=A~!@#\r\n\0TTrFixture.Label2=B~!@#\r\n"s, 1,
         {"Label1|A|"}},
        {"no line ends", "[Captions]TTrFixture.Label1=A~!@#", 0, {}},
        {"a key that is empty", "[Captions]\r\n=A~!@#\r\nTTrFixture.Label1=B~!@#\r\n", 2, {"Label1|B|"}},
        {"a section and a key twice", "[Captions]\r\nTTrFixture.Label1=A~!@#\r\n[Hints]\r\nx=y\r\n[captions]\r\n"
                                      "ttrfixture.label1=B~!@#\r\n",
         1, {"label1|B|"}},
        {"an empty value", "[Captions]\r\nTTrFixture.Label1=\r\n", 1, {"Label1||"}},
    };
    translation::TtrLingua& lang = Lingua(ReadFixture());
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_EQ(ReadAlone(lang, stCaptions, c.text, &result), c.lines) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }

    // Language_2 keeps its number when Language_1 is missing: German does not move up to first
    // place, and English stands before it.
    ReadAlone(lang, stCaptions, FileText({"[Language names - for internal use only!]", "Language_2=German"}));
    EXPECT_EQ(lang.NumOfLanguages(), 2) << "names without a first name";
    EXPECT_EQ(Shown(*lang.LangNames()), (std::vector<std::string>{"English", "German"}));
}

TEST_F(LanguageFilesTest, ItemIndexesTravelAsMinusAndPlusAndComeBackAsBrackets)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // The literal is cut after each \x01 because a hex escape takes every hex digit that follows.
    // Written in one piece, the B and a of "Bar" would be read as part of the escape.
    lang.Collections()->Add("BarManagerBar1.ItemLinks[0].UserCaption\x01" "Bar\x01" "Leiste\x01");
    rtl::TStringStream stream;
    lang.WriteTypeToStream(stCollections, stream, "~!@#");
    // Square brackets mark sections in an INI file, so the key carries "-0+" for "[0]". The search
    // text includes the line breaks on both sides and so matches a whole line, not a part of a
    // longer one.
    EXPECT_NE(stream.DataString().find("\r\nTTrFixture.BarManagerBar1.ItemLinks-0+.UserCaption=Bar~!@#Leiste~!@#\r\n"),
              std::string::npos);

    // The window has no such bar: the line read back is set aside.
    translation::TtrLingua& reader = Lingua(ReadFixture());
    reader.ReadTypeFromStream(stCollections, stream, true);
    // StaleLines may be null when nothing was set aside, so this stops the test before the pointer
    // is used.
    ASSERT_NE(reader.StaleLines(), nullptr);
    // The line is set aside complete, with the brackets back in its identifier and both texts, not
    // just as a name.
    EXPECT_EQ(Shown(*reader.StaleLines()), std::vector<std::string>{"BarManagerBar1.ItemLinks[0].UserCaption|Bar|Leiste|"});
}

TEST_F(LanguageFilesTest, ASecondWindowClassWritesAndReadsItsOwnKeys)
{
    std::unique_ptr<TAppSel2> window = MakeAppSel2();
    // The window owns the component, so the reference is good only as long as the window lives.
    // The look-up depends on the name trLingua1 given in MakeAppSel2; another name would give null
    // here.
    auto& lang = *dynamic_cast<translation::TtrLingua*>(window->FindComponent("trLingua1"));
    rtl::TStringStream stream;
    lang.SaveToStream(stream, "~!@#");
    // The key follows the section header directly, so Label8 is the first caption written. It
    // carries one text, since this component has one language.
    EXPECT_NE(stream.DataString().find("[Captions]\r\nTAPPSEL2.Label8=Select from the following options:~!@#\r\n"),
              std::string::npos);

    // The file is written with the class name, but reading also accepts the window's name in small
    // letters. The line in the list is replaced, not joined by a second one.
    EXPECT_EQ(ReadAlone(lang, stCaptions, FileText({"[Captions]", "appsel2.Label8=Choose~!@#"})),
              std::vector<std::string>{"Label8|Choose|"});
}

TEST_F(LanguageFilesTest, MoreThan255LanguagesIsAFailedReadAndAFailedMergeChangesNothing)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // Builds a file with the given number of language names and a single caption, so that only the
    // number of languages differs between the refused and the accepted file.
    auto file = [](int languages) {
        std::vector<std::string> lines{"[Language names - for internal use only!]"};
        for (int n = 1; n <= languages; ++n)
            lines.push_back("Language_" + std::to_string(n) + "=L" + std::to_string(n));
        lines.push_back("[Captions]");
        lines.push_back("TTrFixture.Label1=Kunde~!@#");
        return FileText(lines);
    };
    const std::vector<std::string> captions = Shown(*lang.Captions());
    const std::vector<std::string> names = Shown(*lang.LangNames());

    // 256 is the first number refused; the last check reads 255, the highest one accepted. The two
    // together pin the limit from both sides.
    rtl::TStringStream tooMany(file(256));
    EXPECT_FALSE(lang.MergeFromStream(tooMany));
    EXPECT_FALSE(lang.BatchUpdate()) << "the failed merge ended its batch";
    EXPECT_EQ(Shown(*lang.Captions()), captions);
    EXPECT_EQ(Shown(*lang.LangNames()), names);
    EXPECT_EQ(lang.NumOfLanguages(), 2);
    // A failed read answers -1, which no count of keys can be, since a section without keys gives
    // 0. The same stream serves a second time here, after the merge has read it.
    EXPECT_EQ(lang.ReadTypeFromStream(stCaptions, tooMany, false), -1);

    rtl::TStringStream most(file(255));
    EXPECT_EQ(lang.ReadTypeFromStream(stCaptions, most, true), 1);
    EXPECT_EQ(lang.NumOfLanguages(), 255);
}

// A stream that says it holds one byte more than a language file may have, without holding it.
class OversizedStream : public rtl::TStream {
public:
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // Seek accepts any position, so the rest of the stream can come out negative when the
        // position lies past the end; the lower bound of 0 turns that into an ordinary end of
        // data.
        const std::int64_t n = std::max<std::int64_t>(0, std::min(count, kSize - position_));
        std::fill_n(static_cast<char*>(buffer), n, 'A');
        position_ += n;
        return n;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override
    {
        // The origin picks the base, to which the offset is added: 0 from the beginning, the
        // present position, or the size. Seeking 0 from the end therefore returns 67108865, the
        // size a reader may ask for before it reads anything.
        position_ = (origin == rtl::SeekOrigin::Beginning ? 0 : origin == rtl::SeekOrigin::Current ? position_ : kSize) + offset;
        return position_;
    }

private:
    // 64 MiB is 67108864 bytes; one more makes the smallest size that is refused.
    static constexpr std::int64_t kSize = (std::int64_t(64) << 20) + 1;
    std::int64_t position_ = 0;
};

// A file over 64 MiB is refused before anything changes, by every reader that clears what it replaces.
TEST_F(LanguageFilesTest, AFileOver64MiBIsRefusedAndChangesNothing)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // One extended item is added so that there is something to lose. With an empty collection the
    // count would be 0 before and after, even if the reader had cleared it.
    lang.ExtendedTranslations()->Add().SetIdentifier("Label1.Hint");
    const int extended = lang.ExtendedTranslations()->Count();
    const std::vector<std::string> captions = Shown(*lang.Captions());
    const std::vector<std::string> names = Shown(*lang.LangNames());
    ASSERT_FALSE(captions.empty());
    struct Case {
        const char* what;
        std::function<void(rtl::TStream&)> read;
    };
    // The readers report the refusal in two ways: two raise EReadError, while ReadTypeFromStream
    // answers -1. Each is called with true, the flag that clears what is there.
    const Case cases[] = {
        {"LoadFromStream", [&](rtl::TStream& s) { EXPECT_THROW(lang.LoadFromStream(s, true), rtl::EReadError); }},
        {"ReadTypeFromStream", [&](rtl::TStream& s) { EXPECT_EQ(lang.ReadTypeFromStream(stCaptions, s, true), -1); }},
        {"ReadExtendedFromStream",
         [&](rtl::TStream& s) { EXPECT_THROW(lang.ReadExtendedFromStream(s, true), rtl::EReadError); }},
    };
    // All cases share one component, and each is compared with the lists taken before the first.
    // The stream is new each time, so that it starts at position 0.
    for (const Case& c : cases) {
        OversizedStream stream;
        c.read(stream);
        EXPECT_EQ(Shown(*lang.Captions()), captions) << c.what;
        EXPECT_EQ(Shown(*lang.LangNames()), names) << c.what;
        EXPECT_EQ(lang.ExtendedTranslations()->Count(), extended) << c.what;
        EXPECT_FALSE(lang.BatchUpdate()) << c.what;
    }
}

// A language file's text that counts the bytes read from it.
class CountingStream : public rtl::TStringStream {
public:
    using TStringStream::TStringStream;
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // The bytes actually delivered are counted, not those asked for. A reader that asks for
        // more than is left, or meets the end, does not raise the number.
        const std::int64_t n = TStringStream::Read(buffer, count);
        bytesRead += n;
        return n;
    }

    std::int64_t bytesRead = 0;
};

// Every table of a file comes from one reading of it: read again for each of the twelve tables and the
// extended section, a file took thirteen times as long to load as to read.
TEST_F(LanguageFilesTest, AFileIsReadOnceForAllItsTables)
{
    const std::string text = testsupport::ReadBytes(Fixture("ttrfixture.lng"));
    struct Case {
        const char* what;
        std::function<void(translation::TtrLingua&, rtl::TStream&)> read;
    };
    const Case cases[] = {
        {"LoadFromStream", [](translation::TtrLingua& lang, rtl::TStream& s) { lang.LoadFromStream(s, true); }},
        {"MergeFromStream", [](translation::TtrLingua& lang, rtl::TStream& s) { EXPECT_TRUE(lang.MergeFromStream(s)); }},
        {"UpdateFromStream", [](translation::TtrLingua& lang, rtl::TStream& s) { EXPECT_TRUE(lang.UpdateFromStream(s)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        translation::TtrLingua& lang = Lingua(ReadFixture());
        // Without this the fixture's own Label1 line could satisfy the last check even if the file
        // had brought nothing.
        lang.Captions()->Clear();
        CountingStream stream(text);
        c.read(lang, stream);
        // The count must equal the size exactly: a second pass over the text would double it, and
        // a reader that stopped early would fall short.
        EXPECT_EQ(stream.bytesRead, std::int64_t(text.size()));
        const std::vector<std::string> captions = Shown(*lang.Captions());
        EXPECT_TRUE(std::ranges::any_of(captions, [](const std::string& line) { return line.starts_with("Label1|Customer|Kunde|"); }));
    }
}

// Keys in reverse order used to cost a move of every key read before; a large file reads in order.
TEST_F(LanguageFilesTest, ManyKeysInReverseOrderReadSorted)
{
    // Adding 1000000 gives every identifier seven digits, ID1000001 to ID1100000, so text order
    // and number order agree. With bare numbers ID10 would sort before ID2, and the last line
    // would not be the one with the highest number.
    constexpr int kKeys = 100000;
    std::string text = "[Strings]\r\n";
    for (int i = kKeys; i >= 1; --i)
        text += "TTrFixture.ID" + std::to_string(1000000 + i) + "=t" + std::to_string(i) + "~!@#\r\n";
    translation::TtrLingua& lang = Lingua(ReadFixture());
    rtl::TStringStream stream(text);
    // No time is measured; the checks are on the number of keys and on the first and last line
    // after sorting.
    EXPECT_EQ(lang.ReadTypeFromStream(stStrings, stream, true), kKeys);
    ASSERT_EQ(lang.Strings()->Count(), kKeys);
    EXPECT_EQ(Shown(*lang.Strings())[0], "ID1000001|t1|");
    EXPECT_EQ(Shown(*lang.Strings())[kKeys - 1], "ID1100000|t100000|");
}

TEST_F(LanguageFilesTest, AFailedWriteLeavesTheOldFileWhole)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::string file = scratch_.Path("fixture.lng");
    scratch_.WriteFile("fixture.lng", "[Captions]\r\nTOTHER.Label1=Kept~!@#\r\n");
    const std::string before = scratch_.ReadFile("fixture.lng");
    // Made after the file is written, since afterwards the folder takes no new files. As a local
    // object it ends before scratch_, a member of the fixture, does.
    testsupport::ReadOnlyFolder readOnly(scratch_.Folder());
    if (!readOnly.Made())
        GTEST_SKIP() << "no way to make a folder read-only here";

    // Both ways of writing are tried, the whole file and one section, and each must raise an
    // error. The comparison of bytes comes after both, so neither may have shortened or emptied
    // the old file.
    EXPECT_THROW(lang.SaveToFile(file, "~!@#"), rtl::EStreamError);
    EXPECT_THROW(lang.WriteTypeToFile(stCaptions, file, "~!@#"), rtl::EStreamError);
    EXPECT_EQ(scratch_.ReadFile("fixture.lng"), before);
}

}  // namespace
}  // namespace translation_test
