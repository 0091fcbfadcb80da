// Extended translations on the fixture window: paths into sub-objects and collection items, values of
// every kind as text, the default-language fall-back, and texts that keep their language's place.

#include "LangFixture.h"
#include "TrFixture.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "translation/ExtendedTranslations.h"

namespace translation_test {
namespace {

using translation::TtrExtendedItem;

// Adds one helper to the window fixture. The tests read a window, give it a single extended item,
// switch the language and compare the live property with the expected text.
class ExtendedValuesTest : public TranslationWindowTest {
protected:
    // The window's only extended translation: its path and its texts, "|" standing for the delimiter.
    translation::TtrLingua& WithItem(TTrFixture& window, const char* identifier, const char* values)
    {
        // Clearing first makes the new item the sole extended one, so an effect seen in the window
        // cannot come from another item of its stored data.
        translation::TtrLingua& lang = Lingua(window);
        lang.ExtendedTranslations()->Clear();
        TtrExtendedItem& item = lang.ExtendedTranslations()->Add();
        item.SetIdentifier(identifier);
        // L turns each bar into byte 1, so "Arial|Tahoma|" holds Arial for language 1 and Tahoma
        // for language 2.
        item.SetValues(L(values));
        return lang;
    }
};

// Each case goes both ways: the text is written through the path by the language switch, then read
// back through the same path as text by GetExtendedValue.
TEST_F(ExtendedValuesTest, PathsReachSubObjectsAndCollectionItems)
{
    struct Case {
        const char* identifier;
        const char* values;
        // Reads the property straight from the object, without the path code, so a path that went
        // wrong the same way in both directions would still show.
        std::function<std::string(TTrFixture&)> read;
        // What read returns under language 2. It differs from text for Font.Style alone, where
        // read gives the set as a number with one bit per style.
        std::string german;
        // The value as the item's texts write it.
        std::string text;
    };
    const Case cases[] = {
        {"Label1.Font.Name", "Arial|Tahoma|",
         [](TTrFixture& w) { return Find<gui::TLabel>(w, "Label1").Font()->Name(); }, "Tahoma", "Tahoma"},
        {"ColumnsHolder1.Columns[0].Caption", "First|Erste Spalte|",
         [](TTrFixture& w) { return Find<TColumnsHolder>(w, "ColumnsHolder1").Column(0).caption; }, "Erste Spalte",
         "Erste Spalte"},
        {"ColumnsHolder1.Columns[1].Width", "50|75|",
         [](TTrFixture& w) { return std::to_string(Find<TColumnsHolder>(w, "ColumnsHolder1").Column(1).width); }, "75", "75"},
        {"TTrFixture.Caption", "Fixture|Vorlage gross|", [](TTrFixture& w) { return w.Caption(); }, "Vorlage gross",
         "Vorlage gross"},
        {"Edit1.Enabled", "True|False|",
         [](TTrFixture& w) { return std::string(Find<gui::TEdit>(w, "Edit1").Enabled() ? "True" : "False"); },
         "False", "False"},
        {"Label1.Font.Style", "|fsBold,fsItalic|",
         [](TTrFixture& w) { return std::to_string(int(Find<gui::TLabel>(w, "Label1").Font()->Style())); },
         std::to_string((1 << gui::fsBold) | (1 << gui::fsItalic)), "fsBold,fsItalic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // A fresh window for each case, so a value applied by an earlier one cannot satisfy a
        // later check.
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = WithItem(window, c.identifier, c.values);
        lang.SetActiveLanguage(2);
        EXPECT_EQ(c.read(window), c.german);
        EXPECT_EQ(translation::GetExtendedValue(lang, c.identifier), c.text);
    }
}

// The path's own ends: an item beyond the collection and an index that is no number end the apply with
// the collection's and the conversion's errors; a path that names nothing is skipped.
TEST_F(ExtendedValuesTest, ABadItemIndexEndsTheApplyWithItsError)
{
    {
        TTrFixture& window = ReadFixture();
        // The index 5 converts to a number but lies beyond the holder's columns, so the error
        // comes from the collection.
        translation::TtrLingua& lang = WithItem(window, "ColumnsHolder1.Columns[5].Caption", "First|Erste|");
        EXPECT_THROW(lang.SetActiveLanguage(2), rtl::EListError);
    }
    {
        TTrFixture& window = ReadFixture();
        // The index x already fails in the conversion to a number, before any item is asked for.
        translation::TtrLingua& lang = WithItem(window, "ColumnsHolder1.Columns[x].Caption", "First|Erste|");
        EXPECT_THROW(lang.SetActiveLanguage(2), rtl::EConvertError);
    }
    // The paths fail in different ways: an unknown component, no property at all, a property of an
    // event, an index on something that is no collection, an unclosed bracket, an empty segment
    // and an empty path.
    for (const char* path : {"Nobody.Caption", "Label1", "Label1.OnClick.Name", "Label1.Font[0].Name",
                             "ColumnsHolder1.Columns[0.Caption", "Label1..Caption", ""}) {
        SCOPED_TRACE(path);
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = WithItem(window, path, "One|Eins|");
        EXPECT_NO_THROW(lang.SetActiveLanguage(2));
        // The item's own texts are One and Eins, so Kunde comes from the window's other
        // translations and shows that the switch still did the rest of its work.
        EXPECT_EQ(Find<gui::TLabel>(window, "Label1").Caption(), "Kunde");
    }
}

// A path of many segments costs its length: it is walked, not recursed.
TEST_F(ExtendedValuesTest, AVeryLongPathIsSkipped)
{
    TTrFixture& window = ReadFixture();
    // The finished path has 10,000 Font segments between the component and Name, 50,011 characters
    // in all.
    std::string path = "Label1";
    for (int i = 0; i < 10000; ++i)
        path += ".Font";
    translation::TtrLingua& lang = WithItem(window, (path + ".Name").c_str(), "Arial|Tahoma|");
    // The fonts list could set the label's font as well; with it empty, a changed name could come
    // from the extended item alone.
    lang.Fonts()->Clear();
    EXPECT_NO_THROW(lang.SetActiveLanguage(2));
    // Arial is the font the window was read with. Tahoma would mean that the path had been
    // followed to a property.
    EXPECT_EQ(Find<gui::TLabel>(window, "Label1").Font()->Name(), "Arial");
}

TEST_F(ExtendedValuesTest, AnEmptyTextFallsBackToTheDefaultLanguage)
{
    for (bool useDefault : {false, true}) {
        SCOPED_TRACE(useDefault);
        TTrFixture& window = ReadFixture();
        // Language 1 has Verdana and language 2 an empty text. With the fall-back on, language 2
        // takes Verdana; with it off, the label keeps the Arial it was read with.
        translation::TtrLingua& lang = WithItem(window, "Label1.Font.Name", "Verdana||");
        lang.Fonts()->Clear();
        lang.SetUseDefaultLanguage(useDefault);
        lang.SetActiveLanguage(2);
        EXPECT_EQ(Find<gui::TLabel>(window, "Label1").Font()->Name(), useDefault ? "Verdana" : "Arial");
    }
}

TEST_F(ExtendedValuesTest, AStringListTakesExactlyTheLinesOfItsCommaText)
{
    TTrFixture& window = ReadFixture();
    auto& memo = Find<gui::TMemo>(window, "Memo1");
    // The memo starts with four lines and the new text has two, so lines left over from before
    // would show in the count.
    memo.Lines()->SetCommaText("a,b,c,d");
    // In comma text the quotes hold "x y" together as one line, and reading the property back has
    // to put them in again.
    translation::TtrLingua& lang = WithItem(window, "Memo1.Lines", "a,b,c,d|\"x y\",z|");
    lang.SetActiveLanguage(2);
    EXPECT_EQ(memo.Lines()->Count(), 2);
    EXPECT_EQ(memo.Lines()->Strings(0), "x y");
    EXPECT_EQ(translation::GetExtendedValue(lang, "Memo1.Lines"), "\"x y\",z");
}

TEST_F(ExtendedValuesTest, ATextThatDoesNotConvertLeavesThePropertyAlone)
{
    // A word, a number beyond the 32-bit range and an empty text: none of them gives a usable
    // length.
    for (const char* text : {"many", "99999999999", ""}) {
        SCOPED_TRACE(text);
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = WithItem(window, "Edit1.MaxLength", (std::string("10|") + text + "|").c_str());
        lang.SetActiveLanguage(2);
        // The edit keeps the 0 it was read with, and language 1's 10 is not taken in its place
        // either.
        EXPECT_EQ(Find<gui::TEdit>(window, "Edit1").MaxLength(), 0);
    }
}

// Language k is field k - 1 whether or not the texts before it are empty: collecting a changed value
// under language 3 keeps language 2's empty text in its place.
TEST_F(ExtendedValuesTest, CollectingKeepsEveryLanguageInItsField)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Equal to the item's text for language 1, so that field stays One even if the caption is
    // collected before the first switch.
    Find<TColumnsHolder>(window, "ColumnsHolder1").Column(0).caption = "One";
    // In the design state a language switch first collects the window's current values, which is
    // why no explicit CollectStrings is needed below.
    lang.SetDesigning(true);
    lang.SetNumOfLanguages(3);
    lang.ExtendedTranslations()->Clear();
    TtrExtendedItem& item = lang.ExtendedTranslations()->Add();
    item.SetIdentifier("ColumnsHolder1.Columns[0].Caption");
    item.SetValues(L("One||Trois|"));
    lang.SetActiveLanguage(3);
    EXPECT_EQ(Find<TColumnsHolder>(window, "ColumnsHolder1").Column(0).caption, "Trois");
    // Stands for an edit made while language 3 is active; the item still says Trois at this point.
    Find<TColumnsHolder>(window, "ColumnsHolder1").Column(0).caption = "Troisieme";
    // Leaving language 3 writes the edited caption into field 2, turning "One||Trois|" into
    // "One||Troisieme|".
    lang.SetActiveLanguage(1);
    EXPECT_EQ(item.Values(), L("One||Troisieme|"));
    // The fields count from 0, so field 1 is language 2, still empty between its two delimiters.
    EXPECT_EQ(translation::ExtendedValueField(item.Values(), '\x01', 1), "");
    EXPECT_EQ(translation::ExtendedValueField(item.Values(), '\x01', 0), "One");
}

TEST_F(ExtendedValuesTest, CollectingDeletesItemsWhosePropertyIsGone)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = WithItem(window, "Nobody.Caption", "One|Eins|");
    // This second item is given no texts, so whatever it holds after collecting was read from the
    // window.
    lang.ExtendedTranslations()->Add().SetIdentifier("Label1.Caption");
    lang.CollectStrings();
    ASSERT_EQ(lang.ExtendedTranslations()->Count(), 1);
    EXPECT_EQ(lang.ExtendedTranslations()->Items(0)->Identifier(), "Label1.Caption");
    // The current caption lands in language 1's field, and an empty field is written for language
    // 2 so that it has its place.
    EXPECT_EQ(lang.ExtendedTranslations()->Items(0)->Values(), L("Customer||"));
}

}  // namespace
}  // namespace translation_test
