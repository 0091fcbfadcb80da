// Binary translation files made by the test-side writer, read into the fixture window's component.

#include "LanguageFileWindows.h"
#include "SibWriter.h"
#include "TrFixture.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ScratchFolder.h"
#include "translation/SIBFile.h"

namespace translation_test {
namespace {

using enum translation::TStringsType;

// Everything a read may change, to show that a refused file changed none of it.
struct Tables {
    // One element for each type that has a list. Types for which GetListByType gives null are
    // skipped, so a position here is not a type number.
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> names;
    std::vector<std::string> extended;
    bool operator==(const Tables&) const = default;
};

// Copies everything into plain strings, so a snapshot taken before a read stays as it was when the
// component changes afterwards.
Tables TablesOf(const translation::TtrLingua& lang)
{
    Tables tables;
    for (int type = 0; type < translation::kStringsTypeCount; ++type)
        if (rtl::TStrings* list = lang.GetListByType(translation::TStringsType(type)))
            tables.lists.push_back(Shown(*list));
    tables.names = Shown(*lang.LangNames());
    for (int i = 0; i < lang.ExtendedTranslations()->Count(); ++i)
        tables.extended.push_back(lang.ExtendedTranslations()->Items(i)->Identifier() + "="
                                  + lang.ExtendedTranslations()->Items(i)->Values());
    return tables;
}

class SibFileTest : public TranslationWindowTest {
protected:
    // A stored component of the fixture's class whose German texts differ, its own caption line third.
    std::string TranslatedComponent()
    {
        // Tests hold one fixture component while this call rewrites the captions of another, so
        // ReadFixture has to give a separate window each time; otherwise a "before" snapshot would
        // differ for the wrong reason.
        translation::TtrLingua& source = Lingua(ReadFixture());
        source.Captions()->Clear();
        // The literals are split after \x01 because a hex escape takes in every hex digit that
        // follows: "\x01Customer" would be read as \x1C and "ustomer". ExitMI is left out on
        // purpose of the lists' comparison: a full load drops its line, a merge keeps it.
        for (const char* line : {"Label1\x01" "Customer\x01" "Klient\x01", "Label2\x01" "Total\x01" "Gesamt\x01",
                                 "TTrFixture\x01" "Fixture\x01" "Muster\x01", "OpenMI\x01" "Open\x01" "Laden\x01"})
            source.Captions()->Add(line);
        source.ExtendedTranslations()->Items(0)->SetValues("10\x01" "30\x01");
        return ComponentStream(source);
    }

    // Turns the outcome of a read into text: the exception's message, or "accepted". Each call
    // uses a new manager, so nothing carries over from an earlier read. Exceptions not derived
    // from rtl::Exception pass through and fail the test.
    static std::string Refusal(translation::TtrLingua& lang, const std::string& bytes)
    {
        rtl::TStringStream stream(bytes);
        try {
            translation::TSIBFileManager().ReadFromStream(lang, "TTrFixture", stream);
        } catch (const rtl::Exception& e) {
            return e.what();
        }
        return "accepted";
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(SibFileTest, TheWindowsEntryReplacesListsNamesAndExtendedItemsItsOwnCaptionFirst)
{
    const std::string stored = TranslatedComponent();
    scratch_.WriteFile("texts.sib", SibFile({{"TOTHER", stored}, {"TTrFixture", stored}}));
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Chosen before the load, because the load itself applies the active language: the window and
    // label texts checked below change without a call to ApplyLanguage.
    lang.SetActiveLanguage(2);
    lang.LoadFromSIB(scratch_.Path("texts.sib"));

    // The stream holds Label1, Label2, TTrFixture, OpenMI. The window's own line moves to the
    // front and the others keep their order.
    EXPECT_EQ(Shown(*lang.Captions()),
              (std::vector<std::string>{"TTrFixture|Fixture|Muster|", "Label1|Customer|Klient|", "Label2|Total|Gesamt|",
                                        "OpenMI|Open|Laden|"}));
    EXPECT_EQ(lang.ExtendedTranslations()->Items(0)->Values(), "10\x01" "30\x01");
    EXPECT_EQ(window.Caption(), "Muster");
    EXPECT_EQ(Find<gui::TLabel>(window, "Label2").Caption(), "Gesamt");
    EXPECT_FALSE(lang.IsAuxiliary());
}

// The language-file operations take a binary file by its extension.
TEST_F(SibFileTest, LoadingAFileByItsExtensionReadsItAsBinary)
{
    // The mixed-case extension shows that the choice of the binary reader doesn't depend on case.
    scratch_.WriteFile("texts.Sib", SibFile({{"TTrFixture", TranslatedComponent()}}));
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.SetActiveLanguage(2);
    lang.LoadFromFile(scratch_.Path("texts.Sib"), true);
    EXPECT_EQ(Shown(*lang.Captions())[0], "TTrFixture|Fixture|Muster|");
    EXPECT_EQ(window.Caption(), "Muster");
}

TEST_F(SibFileTest, AFileWithoutTheWindowsEntryChangesNothing)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    lang.ApplyLanguage();  // the lists as every apply leaves them
    const Tables before = TablesOf(lang);
    scratch_.WriteFile("texts.sib", SibFile({{"TOTHER", TranslatedComponent()}}));
    // A missing entry is no error, unlike a damaged file: the call returns without raising.
    lang.LoadFromSIB(scratch_.Path("texts.sib"));
    EXPECT_EQ(TablesOf(lang), before);
}

TEST_F(SibFileTest, FixedLanguagesAreTheFilesLines)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    translation::TSIBFileManager manager;
    // Neither file has an entry for the window, yet the fixed languages are read. The lines come
    // out sorted, French before German, whatever their order in the file.
    rtl::TStringStream two(SibFile({}, "German\r\nFrench"));
    manager.ReadFromStream(lang, "TTrFixture", two);
    EXPECT_EQ(Shown(manager.FixedLanguages()), (std::vector<std::string>{"French", "German"}));
    // Read with the same manager, so an empty text must clear the two lines left by the first
    // read.
    rtl::TStringStream none(SibFile({}, ""));
    manager.ReadFromStream(lang, "TTrFixture", none);
    EXPECT_EQ(manager.FixedLanguages().Count(), 0);
}

// Every one-byte change of the signature and its zero byte, and every file cut inside them.
TEST_F(SibFileTest, ADamagedOrShortSignatureIsRefused)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const Tables before = TablesOf(lang);
    const std::string file = SibFile({{"TTrFixture", TranslatedComponent()}});
    ASSERT_EQ(Refusal(lang, file), "accepted");
    // The good file is read once before the damage, so the loop has to preserve the loaded tables
    // rather than the fixture's first ones.
    const Tables loaded = TablesOf(lang);
    for (std::size_t i = 0; i < 44; ++i) {
        std::string changed = file;
        // Flipping one bit guarantees a different byte. For a letter it changes only the case, so
        // the signature must match with case; the final zero byte becomes a space.
        changed[i] = char(changed[i] ^ 0x20);
        EXPECT_EQ(Refusal(lang, changed), "Unrecognized stream format!") << "byte " << i;
        EXPECT_EQ(Refusal(lang, file.substr(0, i)), "Unrecognized stream format!") << "cut at " << i;
    }
    EXPECT_EQ(TablesOf(lang), loaded);
    // Shows that the good read did change the tables; without this, a reader that never stores
    // anything would pass as well.
    EXPECT_NE(loaded, before);
}

// Each damage of the layout around a good entry is refused, and the component keeps its tables.
TEST_F(SibFileTest, DamagedLayoutsAreRefusedAndChangeNothing)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::string stored = TranslatedComponent();
    const std::string good = SibFile({{"TTrFixture", stored}});
    // After the 44 signature bytes come two 2-byte numbers, the entry count at 44 and the length
    // of the fixed languages at 46, so the table starts at 48.
    const std::size_t table = 44 + 4;  // the entry table of a file without fixed languages
    // Overwrites a field in place with the same width, so the file keeps its length and all other
    // fields keep their positions and values.
    auto withUnsigned = [&](std::size_t at, std::uint32_t value, int width) {
        std::string bytes = good;
        std::string encoded;
        PutUnsigned(encoded, value, width);
        bytes.replace(at, std::size_t(width), encoded);
        return bytes;
    };
    auto& holder = Find<TColumnsHolder>(ReadFixture(), "ColumnsHolder1");
    // The stored translation component with a child component after its properties.
    std::string withChild = stored.substr(0, stored.size() - 1) + "\x0eTColumnsHolder\x04Kid1" + std::string(2, '\0')
        + std::string(1, '\0');
    // In withChild the stored stream loses its last zero, which ends the child list, and gains a
    // child: class name of 14 characters, name of 4, one zero each for its properties and
    // children, then the zero that ends the outer list. In the offset cases, table + 2 + 10 skips
    // the name length and the ten characters of "TTrFixture", giving byte 60. An offset equal to
    // the file size is already one past the last byte.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"entry count past the table", withUnsigned(44, 2, 2)},
        {"fixed languages past the end", withUnsigned(46, 0xFFFF, 2)},
        {"name past the end", withUnsigned(table, 0xFFFF, 2)},
        {"offset past the end", withUnsigned(table + 2 + 10, std::uint32_t(good.size()), 4)},
        {"offset inside the header", withUnsigned(table + 2 + 10, 20, 4)},
        {"component cut short", good.substr(0, good.size() - 10)},
        {"another class", SibFile({{"TTrFixture", ComponentStream(holder)}})},
        {"a component with children", SibFile({{"TTrFixture", withChild}})},
    };
    const Tables before = TablesOf(lang);
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(lang, c.bytes), "Unrecognized stream format!") << c.what;
        EXPECT_EQ(TablesOf(lang), before) << c.what;
        EXPECT_FALSE(lang.IsAuxiliary()) << c.what;
    }
}

TEST_F(SibFileTest, AnUnregisteredComponentClassIsNamed)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::string file = SibFile({{"TTrFixture", TranslatedComponent()}});
    const Tables before = TablesOf(lang);
    // The file is built before this, while the class is still registered. Registration is shared
    // by the whole process, so it is restored before the checks, and Refusal returns the error as
    // text so that the restoring line is reached.
    classes::UnRegisterClass(translation::TtrLingua::StaticClass());
    const std::string refusal = Refusal(lang, file);
    classes::RegisterClass(translation::TtrLingua::StaticClass());
    EXPECT_EQ(refusal, "Unable to obtain TtrLingua class reference! Please be sure you don't use two GUI class "
                       "libraries in same application.");
    EXPECT_EQ(TablesOf(lang), before);
}

TEST_F(SibFileTest, AssignCopiesEveryHeldComponentThroughItsStream)
{
    translation::TSIBFileManager source;
    auto* held = new translation::TtrLingua(nullptr);
    held->Captions()->Add("Label1\x01" "Customer\x01");
    held->LangNames()->Add("German");
    source.Hold(held, "TTrFixture");
    // A file without entries sets the fixed languages and leaves the held component in place, so
    // the copy has all three parts to take over.
    rtl::TStringStream fixed(SibFile({}, "German"));
    translation::TtrLingua& lang = Lingua(ReadFixture());
    source.ReadFromStream(lang, "TTrFixture", fixed);

    translation::TSIBFileManager copy;
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 1);
    auto* copied = dynamic_cast<translation::TtrLingua*>(copy.Components(0));
    ASSERT_NE(copied, nullptr);
    // The copy is a separate object with equal contents, not a second pointer to the held one.
    EXPECT_NE(copied, held);
    EXPECT_EQ(Shown(*copied->Captions()), Shown(*held->Captions()));
    EXPECT_EQ(Shown(*copied->LangNames()), Shown(*held->LangNames()));
    EXPECT_EQ(Shown(copy.Owners()), std::vector<std::string>{"TTrFixture"});
    EXPECT_EQ(Shown(copy.FixedLanguages()), std::vector<std::string>{"German"});
}

TEST_F(SibFileTest, MergingABinaryFileTakesItsTypeAndKeepsTheRest)
{
    scratch_.WriteFile("texts.SIB", SibFile({{"TTrFixture", TranslatedComponent()}}));
    translation::TtrLingua& lang = Lingua(ReadFixture());
    EXPECT_TRUE(lang.MergeTypeFromFile(stCaptions, scratch_.Path("texts.SIB")));
    // The file's four lines come first, the window's own at the front. ExitMI isn't in the file,
    // so its old line survives and goes to the end.
    EXPECT_EQ(Shown(*lang.Captions()),
              (std::vector<std::string>{"TTrFixture|Fixture|Muster|", "Label1|Customer|Klient|", "Label2|Total|Gesamt|",
                                        "OpenMI|Open|Laden|", "ExitMI|Exit|Beenden|"}));
    EXPECT_EQ(Shown(*lang.Hints())[0], "TTrFixture|Fixture window|Vorlagenfenster|");
}

}  // namespace
}  // namespace translation_test
