// Merging a language file into the fixture window's tables, and importing one language of a file. Both
// end with the lists' normalisation, which drops the caption of the action-linked Button1.

#include "LanguageFileWindows.h"
#include "TrFixture.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/ScratchFolder.h"

namespace translation_test {
namespace {

using enum translation::TStringsType;

class LanguageMergeImportTest : public TranslationWindowTest {
protected:
    // The name is the same each time, so a second call replaces the first file; a test cannot hold
    // two files made this way. The returned path is what the component's methods take.
    std::string WriteFile(const std::vector<std::string>& lines)
    {
        scratch_.WriteFile("file.lng", FileText(lines));
        return scratch_.Path("file.lng");
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(LanguageMergeImportTest, MergingKeepsTheLinesTheFileLacksAfterItsOwn)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // The file has two of the window's captions, with texts unlike the component's own, and lacks
    // the others, so each result line shows where it came from.
    const std::string file = WriteFile({"[Language names - for internal use only!]", "Language_1=English",
                                        "Language_2=German", "[Captions]", "TTrFixture.TTrFixture=Sample~!@#Muster~!@#",
                                        "TTrFixture.Label2=Sum~!@#Betrag~!@#"});
    EXPECT_TRUE(lang.MergeFromFile(file));
    // The file's two lines lead with the file's texts, "Sum|Betrag" taking the place of
    // "Total|Summe". Label1, OpenMI and ExitMI follow with the texts they had.
    EXPECT_EQ(Shown(*lang.Captions()),
              (std::vector<std::string>{"TTrFixture|Sample|Muster|", "Label2|Sum|Betrag|", "Label1|Customer|Kunde|",
                                        "OpenMI|Open|Oeffnen|", "ExitMI|Exit|Beenden|"}));
}

// The file's language columns go to the component's languages of the same names, whatever their order;
// a language the component lacks is dropped and the component keeps its languages.
TEST_F(LanguageMergeImportTest, MergingMovesTheFilesColumnsToTheComponentsLanguages)
{
    // All cases must end in the same line. The second also shows that names match without regard
    // to case or a leading blank: "german" finds German and " English" finds English, while the
    // text for French goes nowhere.
    struct Case {
        std::vector<std::string> fileLanguages;
        const char* value;
    } cases[] = {
        {{"German", "English"}, "Kunde2~!@#Customer2~!@#"},
        {{"german", "French", " English"}, "Kunde2~!@#Client~!@#Customer2~!@#"},
        {{"English", "German"}, "Customer2~!@#Kunde2~!@#"},
    };
    for (const Case& c : cases) {
        // Each case needs a component fresh from the fixture, since a merge changes the list it
        // works on.
        translation::TtrLingua& lang = Lingua(ReadFixture());
        std::vector<std::string> lines{"[Language names - for internal use only!]"};
        for (std::size_t i = 0; i < c.fileLanguages.size(); ++i)
            lines.push_back("Language_" + std::to_string(i + 1) + "=" + c.fileLanguages[i]);
        lines.push_back("[Captions]");
        lines.push_back(std::string("TTrFixture.Label1=") + c.value);
        EXPECT_TRUE(lang.MergeTypeFromFile(stCaptions, WriteFile(lines)));
        // The merged line comes first in the list, even ahead of the window's own caption line,
        // because it is the only one the file has.
        EXPECT_EQ(Shown(*lang.Captions())[0], "Label1|Customer2|Kunde2|") << c.value;
        EXPECT_EQ(Shown(*lang.LangNames()), (std::vector<std::string>{"English", "German"}));
        EXPECT_EQ(lang.NumOfLanguages(), 2);
    }
}

TEST_F(LanguageMergeImportTest, AMissingFileMergesNothing)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::vector<std::string> captions = Shown(*lang.Captions());
    // A missing file is reported by the result false, not by an error, and the lists stay as they
    // were.
    EXPECT_FALSE(lang.MergeFromFile(scratch_.Path("missing.lng")));
    EXPECT_EQ(Shown(*lang.Captions()), captions);
}

// A language new to the component becomes its last, filled only where the file has the line.
TEST_F(LanguageMergeImportTest, ImportingANewLanguageAppendsItAndFillsOnlyItsField)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::string file = WriteFile({"[Language names - for internal use only!]", "Language_1=English",
                                        "Language_2=Deutsch", "[Captions]", "TTrFixture.Label1=Customer~!@#Kunde~!@#",
                                        "TTrFixture.Label9=Extra~!@#Zusatz~!@#"});
    // Deutsch is the second language of the file but becomes the third of the component, so texts
    // move from field 2 of the file to field 3 of the lines.
    lang.ImportLanguage(file, "Deutsch");

    EXPECT_EQ(Shown(*lang.LangNames()), (std::vector<std::string>{"English", "German", "Deutsch"}));
    EXPECT_EQ(lang.NumOfLanguages(), 3);
    const std::vector<std::string> captions = Shown(*lang.Captions());
    EXPECT_EQ(captions[0], "TTrFixture|Fixture|Vorlage|");
    // The first two texts are the component's own and the third is the file's, hence Kunde twice.
    // Label2, which the file lacks, gets no third field at all.
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Label1|Customer|Kunde|Kunde|"), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Label2|Total|Summe|"), captions.end());
    ASSERT_NE(lang.StaleLines(), nullptr) << "Label9 names nothing on the window";
    // Only the imported language is taken: the file's English text Extra is left out, and two
    // empty fields keep Zusatz in third place.
    EXPECT_EQ(Shown(*lang.StaleLines()), (std::vector<std::string>{"Label9|||Zusatz|"}));
}

TEST_F(LanguageMergeImportTest, ALanguageTheFileDoesNotListIsNotImported)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    const std::string file = WriteFile({"[Language names - for internal use only!]", "Language_1=English",
                                        "[Captions]", "TTrFixture.Label1=Client~!@#"});
    const std::vector<std::string> captions = Shown(*lang.Captions());
    // With exceptions off, an unknown language ends the import without any sign to the caller; the
    // lists and the number of languages are the only things to check.
    lang.ImportLanguage(file, "Klingon");
    EXPECT_EQ(Shown(*lang.Captions()), captions);
    EXPECT_EQ(lang.NumOfLanguages(), 2);

    lang.SetDoRaiseExceptions(true);
    try {
        lang.ImportLanguage(file, "Klingon");
        // Reached only if the import returned normally, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Klingon not found in " + file);
    }
    EXPECT_EQ(Shown(*lang.Captions()), captions);
}

// Language k's text of an extended item is its field k - 1, empty or not: an empty middle text keeps
// the texts after it in place.
TEST_F(LanguageMergeImportTest, ImportingIntoExtendedItemsKeepsEveryFieldInPlace)
{
    translation::TtrLingua& lang = Lingua(ReadFixture());
    // The name and the number of languages are set together, so that three fields have three
    // languages. The middle one, German, is the one imported.
    lang.LangNames()->Add("French");
    lang.SetNumOfLanguages(3);
    translation::TtrExtendedItem& item = *lang.ExtendedTranslations()->Items(0);
    // The texts are 10, an empty one and 30. The literal is cut before 30 because its digits would
    // otherwise be read as part of the hex escape.
    item.SetValues("10\x01\x01" "30\x01");
    const std::string file = WriteFile({"[Language names - for internal use only!]", "Language_1=English",
                                        "Language_2=German", "[Extended]", "TTrFixture.Edit1.MaxLength=10~!@#20~!@#",
                                        "TTrFixture.Extra.Tag=1~!@#2~!@#", "TTrFixture.Extra.Tag_TypeKind=tkInteger"});
    lang.ImportLanguageExtended(file, "German");

    // German is language 2, so 20 fills the empty second field, and 30 stays third. Dropping the
    // empty field on the way would have put 20 after 30 or over it.
    EXPECT_EQ(item.Values(), "10\x01" "20\x01" "30\x01");
    translation::TtrExtendedItem* added = lang.ExtendedTranslations()->FindByIdentifier("Extra.Tag");
    ASSERT_NE(added, nullptr);
    // An item new to the component gets a field for each of its three languages, with only the
    // second filled; the file's English text 1 is not taken.
    EXPECT_EQ(added->Values(), "\x01" "2\x01\x01");
    // The type of the new item comes from the companion key ending in _TypeKind, since the value
    // alone is just text.
    EXPECT_EQ(added->PropertyType(), translation::TPropertyTypeKind::tkInteger);
}

}  // namespace
}  // namespace translation_test
