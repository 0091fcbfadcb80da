/*
 * Checks the compiler that turns readable translation sources into the stored block, and the
 * resource folders that use it. The first tests call the parser and compiler directly on source
 * text and compare exact bytes or error messages. The ResourceFolder tests go one level up: they
 * compile whole folders, either through FindResource with RIVUVE_RESOURCES set or by calling
 * CompileResourceFolder on a temporary folder. Parser errors name a line, and the folder level
 * puts the file's name in front.
 */
#include "translation/TranslationSource.h"

#include "platform/classes/Resources.h"
#include "platform/classes/TextForm.h"
#include "translation/Translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace std::string_literals;
using classes::FindResource;
using classes::RT_CURSOR;
using classes::RT_RCDATA;
using classes::RT_STRING;
using translation::CompileWindowSource;
using translation::ParseTranslationSource;

const std::string kFolder = std::string(RIVUVE_FIXTURES) + "/forms/folder";

// Reads in binary mode so that line ends reach the compiler as they are stored. A file that cannot
// be opened gives an empty string.
std::string Fixture(const std::string& name)
{
    std::ifstream file(std::string(RIVUVE_FIXTURES) + "/forms/" + name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Assembled by hand from the stored format: every list of the component in type order, each header
// even when its list is empty, delimiter byte 1, CR as 0x19 and LF as 0x1A inside a line.
TEST(TranslationSource, WindowSourceBecomesTheStoredBlock)
{
    // An empty text and no text differ here: TAPPSEL2.HelpFile is followed by two delimiters, the
    // second closing an empty text, while TSaveDialogMsg has just the one that ends the
    // identifier.
    std::string expected =
        "stCaptions\r\n"
        "TAPPSEL2\x01Select Application\x01\r\n"
        "cancel_button\x01&Cancel\x01\r\n"
        "stHints\r\n"
        "SpeedButton1\x01Start a New Fan Application Estimation\x01\r\n"
        "stDisplayLabels\r\n"
        "stFonts\r\n"
        "stMultiLines\r\n"
        "SelectionGraphType.Items\x01\"%Flow versus Cost Estimation Graph\",Other\x01\r\n"
        "stDlgsCaptions\r\n"
        "No To All\x01N&o to All\x01\r\n"
        "stStrings\r\n"
        "IDS_0\x01Inverter\x01\r\n"
        "IDS_1\x01Two\x19\x1Alines\x01\r\n"
        "stOtherStrings\r\n"
        "TAPPSEL2.HelpFile\x01\x01\r\n"
        "stLocales\r\n"
        "stCollections\r\n"
        "TSaveDialogMsg\x01\r\n"
        "stCharSets\r\n"
        "TAPPSEL2\x01" "ANSI_CHARSET\x01\r\n"s;
    EXPECT_EQ(CompileWindowSource(Fixture("TAPPSEL2.strings")), expected);
}

TEST(TranslationSource, EmptySourceGivesTheElevenHeaders)
{
    // A source with nothing but a comment is valid and still produces the full set of headers.
    EXPECT_EQ(CompileWindowSource("# nothing\n"),
              "stCaptions\r\nstHints\r\nstDisplayLabels\r\nstFonts\r\nstMultiLines\r\nstDlgsCaptions\r\n"
              "stStrings\r\nstOtherStrings\r\nstLocales\r\nstCollections\r\nstCharSets\r\n");
}

TEST(TranslationSource, LanguagesEscapesAndDelimiter)
{
    // Two texts after one identifier are two languages. After C++ has read the literal, the second
    // text holds \x41, \t and \\, which decode to A, a TAB and one backslash. The section name is
    // accepted in lower case.
    auto lists = ParseTranslationSource("[captions]\r\nLabel1 = \"Neu\", \"\\x41\\t\\\\\"\r\n", '\t');
    ASSERT_EQ(lists[0]->Count(), 1);
    EXPECT_EQ(lists[0]->Strings(0), "Label1\tNeu\tA\t\\\t");
    // The type without a stored list has an empty pointer in the result, so callers must test an
    // entry before using it.
    EXPECT_FALSE(lists[std::size_t(translation::TStringsType::stListView_TreeView_Items)]);
}

TEST(TranslationSource, MalformedSourceNamesTheLine)
{
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"IDS_0 \"x\"\n", "Line 1: '=' expected"},
        {"\n[Labels]\n", "Line 2: Unknown translation list [Labels]"},
        {"[ListView_TreeView_Items]\n", "Line 1: Unknown translation list [ListView_TreeView_Items]"},
        {"IDS_0 = \"open\n", "Line 1: Unterminated text"},
        {"\n\nIDS_0 = \"caf\xC3\xA9\"\n", "Line 3: Byte 195 must be written as \\xNN"},
        {"IDS_0 = \"a\" \"b\"\n", "Line 1: ',' expected between texts"},
        {"IDS_0 = bare\n", "Line 1: Quoted text expected"},
        {"IDS_0 = \"\\q\"\n", "Line 1: Unknown escape \\q"},
        {"IDS_0 = \"\\x4\"\n", "Line 1: \\x must be followed by two hexadecimal digits"},
        {" = \"x\"\n", "Line 1: Identifier expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            ParseTranslationSource(c.source);
            // Reached when nothing was thrown; without it a source that is wrongly accepted would
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const classes::EParserError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Resource folders with translation sources, read with the translation library started.
class ResourceFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the library starts, so that a folder set outside the test cannot supply
        // resources.
        unsetenv("RIVUVE_RESOURCES");
        translation::initialize();
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/rivuve-resources-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override
    {
        unsetenv("RIVUVE_RESOURCES");
        translation::finalize();
        std::filesystem::remove_all(root_);
    }

    // Creates the parent folders first, so a name such as forms/TBad.form needs no preparation.
    // The temporary stream is closed at the end of its statement, so the content is in the file on
    // return.
    void Put(const std::string& name, const std::string& content)
    {
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << content;
    }

    std::filesystem::path root_;
};

// The folder compiles to what the text form and the stored translation format give by hand.
TEST_F(ResourceFolder, GivesTheCompiledBytes)
{
    std::string block = "stCaptions\r\nTSample\x01Sample\x01\r\nstHints\r\nstDisplayLabels\r\nstFonts\r\n"
                        "stMultiLines\r\nstDlgsCaptions\r\nstStrings\r\nIDS_0\x01Zero\x01\r\nstOtherStrings\r\n"
                        "stLocales\r\nstCollections\r\nstCharSets\r\n";
    std::string hex;
    // unsigned char keeps both digit indexes within 0 to 15; a negative char would shift to a
    // negative index. The high half comes first, so the letter s, 0x73, is written as 73.
    for (unsigned char c : block) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // The expected form carries the block as a hexadecimal TranslationData property of its
    // translation component, which is where the folder compiler has to put the compiled string
    // table.
    std::string form = classes::ObjectTextToBinary("object Sample: TSample\n  Caption = 'Sample'\n"
                                                   "  object trLingua1: TtrLingua\n    LangDelim = 1\n"
                                                   "    TranslationData = {" + hex + "}\n  end\nend\n");

    setenv("RIVUVE_RESOURCES", kFolder.c_str(), 1);
    EXPECT_EQ(*FindResource("TSAMPLE", RT_RCDATA), form);
    // The suffix keeps the NUL and the two bytes after it in the expected value, 15 bytes in all;
    // a plain literal would stop at 12.
    EXPECT_EQ(*FindResource("SAMPLECURSOR", RT_CURSOR), "cursor bytes\0\1\2"s);
    EXPECT_EQ(*FindResource("SAMPLE", "UXSKINS"), "skin");
    EXPECT_EQ(*FindResource(7, RT_RCDATA), "seven");
    EXPECT_EQ(*FindResource(41026, RT_STRING),
              "Host %s unavailable.\r\n\r\nPlease check your Internet connection and try again later.");
    // The folder replaces the registered tables.
    EXPECT_FALSE(FindResource(41001, RT_STRING));
    // A stream on a missing resource throws, whereas FindResource reports it through an empty
    // result.
    EXPECT_THROW(classes::TResourceStream("NOSUCH", RT_RCDATA), classes::EResNotFound);
}

TEST_F(ResourceFolder, MalformedTranslationSourcesNameTheirFile)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    // A string table takes the same source syntax but has stricter rules: numbers as identifiers,
    // one text for each, and no other section. 0 and 65536 lie just outside the accepted range.
    // When the translation component is missing, the message names the form and not the strings
    // file.
    const Case cases[] = {
        {{{"forms/TBad.form", "object Bad: TBad\nend\n"}, {"forms/TBad.strings", "[Nothing]\n"}},
         "forms/TBad.strings: Line 1: Unknown translation list [Nothing]"},
        {{{"forms/TBad.form", "object Bad: TBad\nend\n"}, {"forms/TBad.strings", "IDS_0 = \"x\"\n"}},
         "forms/TBad.form: the string table needs exactly one TtrLingua component, found 0"},
        {{{"stringtables/t.txt", "IDS_0 = \"x\"\n"}}, "stringtables/t.txt: \"IDS_0\" is not a string number (1 to 65535)"},
        {{{"stringtables/t.txt", "0 = \"x\"\n"}}, "stringtables/t.txt: \"0\" is not a string number (1 to 65535)"},
        {{{"stringtables/t.txt", "65536 = \"x\"\n"}}, "stringtables/t.txt: \"65536\" is not a string number (1 to 65535)"},
        {{{"stringtables/t.txt", "5 = \"x\", \"y\"\n"}}, "stringtables/t.txt: string 5 needs exactly one text"},
        {{{"stringtables/t.txt", "[Captions]\nA = \"x\"\n"}}, "stringtables/t.txt: a string table has numbered strings only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The folder is emptied for each case, or a bad file from an earlier one could raise its
        // own message first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directory(root_);
        for (const auto& [name, content] : c.files)
            Put(name, content);
        try {
            // Takes the folder as an argument, so the environment variable stays unset in this
            // test.
            classes::CompileResourceFolder(root_.string());
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
