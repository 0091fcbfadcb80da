// Collecting the fixture window's texts into its lists: new lines for new components, refreshed texts at
// design time, and what a rename, an exclusion or a parent's font does to the lines.

#include "LangFixture.h"
#include "TrFixture.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/controls/StatusBar.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "translation/LangStrUtils.h"

namespace translation_test {
namespace {

using translation::TStringsType;

class CollectStringsTest : public TranslationWindowTest {};

// The line of identifier in list, "|" for the delimiter; empty when there is none.
std::string LineOf(const rtl::TStrings& list, const std::string& identifier)
{
    for (int i = 0; i < list.Count(); ++i)
        if (translation::LineIdentifier(list.Strings(i), '\x01') == identifier) {
            // Works on a copy, so replacing the delimiter leaves the list itself as it was.
            std::string line = list.Strings(i);
            std::replace(line.begin(), line.end(), '\x01', '|');
            return line;
        }
    return {};
}

// The window has two languages, so a new line holds the component's text for language 1 and an
// empty text for language 2: "Label3|Remarks||". Lines already there keep their translations, as
// OpenMI shows.
TEST_F(CollectStringsTest, NewComponentsGetLinesAndSeparatorsNone)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    auto* label = new gui::TLabel(&window);
    label->SetName("Label3");
    label->SetCaption("Remarks");
    lang.CollectStrings();
    EXPECT_EQ(LineOf(*lang.Captions(), "Label3"), "Label3|Remarks||");
    EXPECT_EQ(LineOf(*lang.Captions(), "N1"), "");
    EXPECT_EQ(LineOf(*lang.Captions(), "OpenMI"), "OpenMI|Open|Oeffnen|");
    EXPECT_EQ(LineOf(*lang.Captions(), "Button1"), "") << "the action's caption is the action's";
}

// A string list declared as a class of StringsTypes is collected while it holds no list yet; without that
// class among StringsTypes it is not.
TEST_F(CollectStringsTest, StringsTypesChooseTheDeclaredListsCollected)
{
    for (bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "not listed");
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = Lingua(window);
        if (!listed) {
            // The single entry replaces the whole set of types, so the class that the lazy holder
            // declares for its list is no longer among them.
            rtl::TStringList types;
            types.Add("TSTRINGLIST");
            lang.SetStringsTypes(types);
        }
        (new TLazyListHolder(&window))->SetName("Lazy1");
        lang.CollectStrings();
        // A list that does not exist yet has no text to offer, so the line is the identifier
        // followed by two empty fields.
        EXPECT_EQ(LineOf(*lang.MultiLines(), "Lazy1.Items"), listed ? "Lazy1.Items|||" : "");
    }
}

// After the rename the lines of Label1 name no component. The collect sets them aside and hands
// their texts to the new lines, so "Kunde" moves with "Customer" instead of being lost. Captions
// and hints are separate lists and are carried over separately.
TEST_F(CollectStringsTest, ARenamedComponentTakesEveryLanguageOfItsOldLine)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.SetDesigning(true);
    Find<gui::TLabel>(window, "Label1").SetName("CustomerLabel");
    lang.CollectStrings();
    EXPECT_EQ(LineOf(*lang.Captions(), "CustomerLabel"), "CustomerLabel|Customer|Kunde|");
    EXPECT_EQ(LineOf(*lang.Hints(), "CustomerLabel"), "CustomerLabel|Customer name|Kundenname|");
    EXPECT_EQ(LineOf(*lang.Captions(), "Label1"), "");
    // The lines set aside belong to one collect. Left behind, they could lend their texts to
    // unrelated components in a later one.
    EXPECT_EQ(lang.StaleLines(), nullptr) << "set aside for the collect only";
}

// At design time the active language's text follows the component, but an empty text of a language
// other than 1 is a translation still to do and stays empty.
TEST_F(CollectStringsTest, DesignTimeRefreshesTheActiveLanguageButNotAnEmptyTranslation)
{
    struct Case {
        int language;
        const char* line;
        const char* collected;
    };
    // In the first case "Client" replaces the text of language 1. In the second, language 2 is
    // active but its text is empty and stays so, since filling it would make an untranslated text
    // look translated. In the third, "Alt" is an existing translation and follows the component.
    const Case cases[] = {
        {1, "Label1|Old|Alt|", "Label1|Client|Alt|"},
        {2, "Label1|Old||", "Label1|Old||"},
        {2, "Label1|Old|Alt|", "Label1|Old|Client|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = Lingua(window);
        // The line is replaced by its position, so the test depends on the order of the captions
        // in the stored window.
        lang.Captions()->SetStrings(1, L(c.line));
        // The language is set before the caption is changed. In the other order, applying language
        // 2 would write over "Client" before the collect could read it.
        lang.SetActiveLanguage(c.language);
        lang.SetDesigning(true);
        Find<gui::TLabel>(window, "Label1").SetCaption("Client");
        lang.CollectStrings();
        EXPECT_EQ(LineOf(*lang.Captions(), "Label1"), c.collected);
    }
}

// A set-aside line without any delimiter has no texts a new line could take over.
TEST_F(CollectStringsTest, ASetAsideLineWithoutTextsGivesNothingToANewLine)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.SetDesigning(true);
    lang.Captions()->Add("Gone");
    auto* label = new gui::TLabel(&window);
    label->SetName("Label3");
    // The empty caption gives the new line an empty text, and the bare line "Gone" has none at
    // all. The collect must not take the one for a match of the other, nor read fields that are
    // not there.
    label->SetCaption("");
    lang.CollectStrings();
    EXPECT_EQ(LineOf(*lang.Captions(), "Label3"), "Label3|||");
}

// Language 1 is the text that the others translate, so the caption of a new component goes there
// even while language 2 is active. The empty second field marks the translation as still to do.
TEST_F(CollectStringsTest, ANewLineUnderLanguageTwoHoldsTheTextAsLanguageOne)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Set before the label exists, so that this apply has nothing to do with the new label.
    lang.SetActiveLanguage(2);
    lang.SetDesigning(true);
    auto* label = new gui::TLabel(&window);
    label->SetName("Label3");
    label->SetCaption("Bemerkungen");
    lang.CollectStrings();
    EXPECT_EQ(LineOf(*lang.Captions(), "Label3"), "Label3|Bemerkungen||");
}

TEST_F(CollectStringsTest, AControlWithItsParentsFontHasNoFontLines)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Both lists start empty, so a line found afterwards was written by this collect and not read
    // with the window.
    lang.Fonts()->Clear();
    lang.CharSets()->Clear();
    lang.CollectStrings();
    EXPECT_EQ(LineOf(*lang.Fonts(), "Label2"), "");
    EXPECT_EQ(LineOf(*lang.CharSets(), "Label2"), "");
    EXPECT_EQ(LineOf(*lang.Fonts(), "Label1"), "Label1|Arial||");
    EXPECT_EQ(LineOf(*lang.CharSets(), "Label1"), "Label1|DEFAULT_CHARSET||");
    // The window is entered under its class name, not under the name of an instance, so its lines
    // fit any window of that class.
    EXPECT_EQ(LineOf(*lang.Fonts(), "TTrFixture"), "TTrFixture|Tahoma||");
}

TEST_F(CollectStringsTest, ExcludingCaptionRemovesTheWindowsCaptionLineOnly)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // The exclusion acts on lines that are already in the list: the window's caption line was read
    // with it and is taken out by the collect. Its hint, held in another list under the same
    // identifier, stays.
    lang.ExcludedProperties()->Add("Caption");
    lang.CollectStrings();
    EXPECT_EQ(LineOf(*lang.Captions(), "TTrFixture"), "");
    EXPECT_EQ(LineOf(*lang.Captions(), "Label1"), "Label1|Customer|Kunde|");
    EXPECT_EQ(LineOf(*lang.Hints(), "TTrFixture"), "TTrFixture|Fixture window|Vorlagenfenster|");
    EXPECT_EQ(LineOf(*lang.OtherStrings(), "Edit1.Text"), "Edit1.Text|edit me|bearbeite mich|");
}

// Collected into empty lists, the window's texts come back onto a copy whose texts were changed.
TEST_F(CollectStringsTest, CollectedListsApplyBackOntoAChangedCopy)
{
    // The test goes one full round: collect from one window, spoil another one, copy the lists
    // across and apply. The second window can get its texts back only through the lines.
    TTrFixture& original = ReadFixture();
    Find<gui::TEdit>(original, "Edit1").SetMaxLength(12);
    translation::TtrLingua& collected = Lingua(original);
    // Some types may have no list, so the pointer is tested before it is used.
    for (int type = 0; type < translation::kStringsTypeCount; ++type)
        if (rtl::TStringList* list = collected.GetListByType(TStringsType(type)))
            list->Clear();
    collected.CollectStrings();

    // The lists of the first window are still read further down, so it has to stay alive beside
    // this one.
    TTrFixture& copy = ReadFixture();
    copy.SetCaption("x");
    copy.SetHint("x");
    copy.Font()->SetName("Courier New");
    auto& label = Find<gui::TLabel>(copy, "Label1");
    label.SetCaption("x");
    label.SetHint("x");
    label.Font()->SetName("Courier New");
    Find<gui::TEdit>(copy, "Edit1").SetText("x");
    Find<gui::TMemo>(copy, "Memo1").Lines()->SetCommaText("x");
    // Four items stand against three collected ones, so the check for "Red,Green,Blue" also proves
    // that the surplus item goes.
    Find<gui::TListBox>(copy, "ListBox1").Items()->SetCommaText("x,y,z,w");
    // The cast is unchecked and holds because the items of a status bar's panels are status
    // panels.
    auto panel = [](TTrFixture& w, int i) {
        return static_cast<gui::TStatusPanel*>(Find<gui::TStatusBar>(w, "StatusBar1").Panels()->Items(i));
    };
    panel(copy, 2)->SetText("x");
    Find<TColumnsHolder>(copy, "ColumnsHolder1").Column(1).caption = "x";
    Find<TColumnsHolder>(copy, "ColumnsHolder1").wideText = u"x";
    Find<gui::TEdit>(copy, "Edit1").SetMaxLength(99);

    translation::TtrLingua& lang = Lingua(copy);
    for (int type = 0; type < translation::kStringsTypeCount; ++type)
        if (rtl::TStringList* list = lang.GetListByType(TStringsType(type)))
            translation::CopyLines(*list, *collected.GetListByType(TStringsType(type)));
    // Carried over before the apply, so that both windows treat the copied lines under the same
    // setting.
    lang.SetExtendedTranslations(collected.ExtendedTranslations());
    // The active language does not change here, so the apply is asked for directly. The texts that
    // return are those of language 1.
    lang.ApplyLanguage();

    EXPECT_EQ(copy.Caption(), "Fixture");
    EXPECT_EQ(copy.Hint(), "Fixture window");
    EXPECT_EQ(copy.Font()->Name(), "Tahoma");
    EXPECT_EQ(label.Caption(), "Customer");
    EXPECT_EQ(label.Hint(), "Customer name");
    EXPECT_EQ(label.Font()->Name(), "Arial");
    EXPECT_EQ(Find<gui::TEdit>(copy, "Edit1").Text(), "edit me");
    EXPECT_EQ(Find<gui::TMemo>(copy, "Memo1").Lines()->CommaText(), "one,two,three");
    EXPECT_EQ(Find<gui::TListBox>(copy, "ListBox1").Items()->CommaText(), "Red,Green,Blue");
    EXPECT_EQ(panel(copy, 2)->Text(), "Column");
    EXPECT_EQ(Find<TColumnsHolder>(copy, "ColumnsHolder1").Column(1).caption, "Second");
    EXPECT_EQ(Find<TColumnsHolder>(copy, "ColumnsHolder1").wideText, u"plain");
    EXPECT_EQ(Find<gui::TEdit>(copy, "Edit1").MaxLength(), 12);
}

// A replaced text of the language the resource look-up is sorted by keeps it sorted, so that resource
// strings redirected by their text are still found.
TEST_F(CollectStringsTest, SetLineValueKeepsTheResourceLookupSorted)
{
    auto module = LoadModule("    NumOfLanguages = 2\n    HandleResourceStrings = True\n",
                             Block({"stStrings", L("IDS_1|Beta|B|"), L("IDS_2|Delta|D|"), L("IDS_3|Gamma|G|")}));
    translation::TtrLingua& lang = *module->Lingua();
    // The rest of the test rests on this: only a change to the language of the sort order can
    // upset it.
    ASSERT_EQ(lang.ResourceLookup().SortLanguage(), 1);
    // Replacing "Gamma" by "Alpha" moves IDS_3 from the last place to the first. If the order were
    // left as it was, a search that relies on it could miss the line.
    lang.SetLineValue(lang.Strings(), "Alpha", 1, "IDS_3");
    EXPECT_EQ(LineOf(*lang.Strings(), "IDS_3"), "IDS_3|Alpha|G|");
    // The search is by the text of language 1 and the answer is the text of language 2 from the
    // same line.
    EXPECT_EQ(lang.ResourceLookup().FindByText("Alpha", 2), "G");
    EXPECT_EQ(lang.ResourceLookup().FindByText("Beta", 2), "B");
    EXPECT_EQ(lang.StringsLookup().FindByIdentifier("IDS_3", 1), "Alpha");
}

TEST_F(CollectStringsTest, SetLineValueReplacesOneFieldOfItsLine)
{
    struct Case {
        const char* line;
        int language;
        const char* result;
    };
    // A last field without a closing delimiter is still replaced and gains one: "Label1|One"
    // becomes "Label1|Zwei|". A field that the line does not have is not created, so the same line
    // is unchanged for language 2, as is a line with no field. The identifier is matched without
    // regard to case and keeps its own spelling.
    const Case cases[] = {
        {"Label1|One|Eins|", 2, "Label1|One|Zwei|"},
        {"Label1|One|Eins|", 1, "Label1|Zwei|Eins|"},
        {"Label1|One", 1, "Label1|Zwei|"},
        {"Label1|One", 2, "Label1|One"},
        {"Label1", 1, "Label1"},
        {"label1|One|Eins|", 2, "label1|One|Zwei|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TSampleModule module(nullptr);
        TCountingLingua lang(&module);
        lang.SetNumOfLanguages(2);
        lang.Captions()->Add(L(c.line));
        lang.SetLineValue(lang.Captions(), "Zwei", c.language, "Label1");
        // The whole list is compared, so a line added instead of replaced would fail the test.
        EXPECT_EQ(Lines(*lang.Captions()), std::string(c.result) + "\n");
    }
}

}  // namespace
}  // namespace translation_test
