// Applying a language to the fixture window: every kind of line reaches its component, and the lines
// that name nothing, or an action's caption, leave the window alone.

#include "LangFixture.h"
#include "TrFixture.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/controls/StatusBar.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/FileUtils.h"
#include "tests/support/ScratchFolder.h"
#include "translation/LangStrUtils.h"

#include <functional>
#include <vector>

namespace translation_test {
namespace {

using gui::TLabel;

// Adds nothing to the shared window fixture and only gives these tests their own suite name. In
// the tables used here a line holds a target and then one text per language, so with language 2
// active "TTrFixture|Fixture|Vorlage|" gives Vorlage.
class ApplyLanguageTest : public TranslationWindowTest {};

TEST_F(ApplyLanguageTest, GermanReachesEveryKindOfComponent)
{
    TTrFixture& window = ReadFixture();
    auto& list = Find<gui::TListBox>(window, "ListBox1");
    auto& memo = Find<gui::TMemo>(window, "Memo1");
    // The selection and the word wrap are set before the apply, so that the checks below show that
    // replacing the items and lines does not lose them.
    list.SetItemIndex(1);
    memo.SetWordWrap(true);
    translation::TtrLingua& lang = Lingua(window);
    // Must come before the language is chosen: the decimal separator changes during the apply, and
    // only if this is already on.
    lang.SetChangeLocales(true);
    lang.SetActiveLanguage(2);

    EXPECT_EQ(window.Caption(), "Vorlage");
    EXPECT_EQ(window.Hint(), "Vorlagenfenster");
    EXPECT_EQ(window.Font()->Name(), "Verdana");
    EXPECT_EQ(Find<TLabel>(window, "Label1").Caption(), "Kunde");
    EXPECT_EQ(Find<TLabel>(window, "Label1").Hint(), "Kundenname");
    EXPECT_EQ(Find<TLabel>(window, "Label1").Font()->Name(), "Tahoma");
    EXPECT_EQ(Find<TLabel>(window, "Label1").Font()->Charset(), rtl::GREEK_CHARSET);
    EXPECT_EQ(Find<gui::TEdit>(window, "Edit1").Text(), "bearbeite mich");
    EXPECT_EQ(Find<gui::TEdit>(window, "Edit1").Hint(), "Hier tippen");
    EXPECT_EQ(memo.Lines()->CommaText(), "eins,zwei,drei");
    EXPECT_TRUE(memo.WordWrap());
    EXPECT_EQ(list.Items()->CommaText(), "Rot,Gruen,Blau");
    EXPECT_EQ(list.ItemIndex(), 1);
    auto& panels = *Find<gui::TStatusBar>(window, "StatusBar1").Panels();
    // The collection hands out its items by their base type, hence the cast; indexes start at 0,
    // so this is the third panel.
    EXPECT_EQ(static_cast<gui::TStatusPanel*>(panels.Items(2))->Text(), "Spalte");
    auto& holder = Find<TColumnsHolder>(window, "ColumnsHolder1");
    EXPECT_EQ(holder.Column(1).caption, "Zweite");
    EXPECT_EQ(holder.displayLabel, "Spalten");
    EXPECT_EQ(holder.wideText, u"schlicht");
    EXPECT_EQ(Find<gui::TMenuItem>(window, "OpenMI").Caption(), "Oeffnen");
    EXPECT_EQ(Find<gui::TMenuItem>(window, "N1").Caption(), "-");
    EXPECT_EQ(Find<gui::TEdit>(window, "Edit1").MaxLength(), 20) << "the extended translation";
    EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, ',');

    // The action's caption stays the button's, and its line goes.
    EXPECT_EQ(Find<gui::TButton>(window, "Button1").Caption(), "&Save");
    // FindSubstring gives 0 when the text is absent, so no line of Captions names Button1 any
    // more.
    EXPECT_EQ(translation::FindSubstring("Button1", Lines(*lang.Captions())), 0);
}

TEST_F(ApplyLanguageTest, AControlWithItsParentsFontKeepsIt)
{
    TTrFixture& window = ReadFixture();
    auto& label = Find<TLabel>(window, "Label2");
    // The test means something only for a label that takes its parent's font, so it stops here if
    // the fixture's label does not.
    ASSERT_TRUE(label.ParentFont());
    // Taken before the apply, as the value the label must still have afterwards.
    const auto charset = label.Font()->Charset();
    Lingua(window).SetActiveLanguage(2);
    EXPECT_EQ(label.Caption(), "Summe");
    // The window's font changed, and the label follows its parent, not its own line.
    EXPECT_EQ(label.Font()->Name(), "Verdana");
    EXPECT_EQ(label.Font()->Charset(), charset);
}

TEST_F(ApplyLanguageTest, LocalesApplyOnlyWhenAsked)
{
    TTrFixture& window = ReadFixture();
    // The format settings are shared by the whole process, and another test may have left the
    // German comma there, so the starting value is set explicitly.
    rtl::DefaultFormatSettings().DecimalSeparator = '.';
    Lingua(window).SetActiveLanguage(2);
    EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, '.');
    // Going through language 1 makes the second choice of 2 a real change of language, this time
    // with the locale option on.
    Lingua(window).SetActiveLanguage(1);
    Lingua(window).SetChangeLocales(true);
    Lingua(window).SetActiveLanguage(2);
    EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, ',');
}

// The first Captions line is the window's only when it names the window's class.
TEST_F(ApplyLanguageTest, TheFirstCaptionLineIsTheWindowsWhenItNamesItsClass)
{
    struct Case {
        const char* first;
        const char* windowCaption;
        const char* labelCaption;
    };
    // In the second case a Label1 line takes the place of the window's line, so the window keeps
    // its English caption. Label1 still ends up as Kunde, the text of the fixture's own line, and
    // not as Erster.
    const Case cases[] = {
        {"TTrFixture|Fixture|Vorlage|", "Vorlage", "Kunde"},
        {"Label1|Customer|Erster|", "Fixture", "Kunde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Each case reads a window of its own, since the edited table and the applied texts would
        // otherwise carry over into the next case.
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = Lingua(window);
        rtl::TStringList& captions = *lang.Captions();
        // Relies on the fixture's table starting with the window's own line, which is the one
        // replaced.
        captions.Delete(0);
        captions.Insert(0, L(c.first));
        lang.SetActiveLanguage(2);
        EXPECT_EQ(window.Caption(), c.windowCaption);
        EXPECT_EQ(Find<TLabel>(window, "Label1").Caption(), c.labelCaption);
    }
}

TEST_F(ApplyLanguageTest, ACollectionLineBeyondTheItemsIsSetAside)
{
    // The fixture's status bar has three panels, indexes 0 to 2, so Panels[3] is one past the end.
    // With a fourth panel added the same line names a real item and is applied.
    for (int panels : {3, 4}) {
        SCOPED_TRACE(panels);
        TTrFixture& window = ReadFixture();
        auto& bar = Find<gui::TStatusBar>(window, "StatusBar1");
        if (panels == 4)
            bar.Panels()->Add();
        translation::TtrLingua& lang = Lingua(window);
        lang.Collections()->Add(L("StatusBar1.Panels[3].Text|Mode|Modus|"));
        lang.SetActiveLanguage(2);
        const bool kept = translation::FindSubstring("Panels[3]", Lines(*lang.Collections())) > 0;
        if (panels == 3) {
            EXPECT_FALSE(kept);
            // The list of stale lines is reached through a pointer, so it is checked before it is
            // read. The line arrives there whole, with the texts of both languages.
            ASSERT_NE(lang.StaleLines(), nullptr);
            EXPECT_EQ(Lines(*lang.StaleLines()), "StatusBar1.Panels[3].Text|Mode|Modus|\n");
        } else {
            EXPECT_TRUE(kept);
            EXPECT_EQ(static_cast<gui::TStatusPanel*>(bar.Panels()->Items(3))->Text(), "Modus");
        }
    }
}

TEST_F(ApplyLanguageTest, ARelativePathIsNotWrittenOverTheFullPathItNames)
{
    // The full path is worked out from the current folder, so the test does not depend on where it
    // is run.
    const std::string german = rtl::ExpandFileName("../hilfe/handbuch.txt");
    struct Case {
        std::string before;
        std::string after;
    };
    // In the first case the edit already holds the full path of the file the German text names, so
    // it stays as it is. In the second it holds the full path of another file, so the relative
    // text is written just as the table has it.
    const Case cases[] = {
        {german, german},
        {rtl::ExpandFileName("../help/manual.txt"), "../hilfe/handbuch.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TTrFixture& window = ReadFixture();
        auto& edit = Find<gui::TEdit>(window, "Edit1");
        edit.SetText(c.before);
        translation::TtrLingua& lang = Lingua(window);
        SetLines(*lang.OtherStrings(), {"Edit1.Text|../help/manual.txt|../hilfe/handbuch.txt|"});
        lang.SetActiveLanguage(2);
        EXPECT_EQ(edit.Text(), c.after);
    }
}

TEST_F(ApplyLanguageTest, ACommaTextReplacesTheLinesAndRestoresWordWrapAndSelection)
{
    TTrFixture& window = ReadFixture();
    auto& memo = Find<gui::TMemo>(window, "Memo1");
    auto& list = Find<gui::TListBox>(window, "ListBox1");
    memo.SetWordWrap(true);
    list.SetItemIndex(1);
    translation::TtrLingua& lang = Lingua(window);
    // The quotes keep a text with a space together: one,"two words" is two lines, not three. The
    // memo thus goes from three lines to two, which shows that the old lines are replaced and not
    // merely overwritten one by one.
    SetLines(*lang.MultiLines(),
             {"Memo1.Lines|one,two,three|one,\"two words\"|", "ListBox1.Items|Red,Green,Blue|Rot,\"Hell gruen\"|"});
    lang.SetActiveLanguage(2);
    ASSERT_EQ(memo.Lines()->Count(), 2);
    EXPECT_EQ(memo.Lines()->Strings(0), "one");
    EXPECT_EQ(memo.Lines()->Strings(1), "two words");
    EXPECT_TRUE(memo.WordWrap());
    ASSERT_EQ(list.Items()->Count(), 2);
    EXPECT_EQ(list.Items()->Strings(1), "Hell gruen");
    // Index 1 was selected before the items were replaced; the same position is selected
    // afterwards, though its text is now another.
    EXPECT_EQ(list.ItemIndex(), 1);
}

// A list setter applies its own type only, and the window's caption, hint and font, as every apply does.
TEST_F(ApplyLanguageTest, AnAssignedListAppliesItsTypeAndTheWindowsOwnTexts)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Applies the whole table once, so that German is the active language when the setter applies
    // its list later.
    lang.SetActiveLanguage(2);
    // The window back in English, so that only what the setter's apply writes is German.
    window.SetCaption("Fixture");
    window.SetHint("Fixture window");
    window.Font()->SetName("Tahoma");
    Find<TLabel>(window, "Label1").SetCaption("Customer");
    Find<TLabel>(window, "Label1").SetHint("Customer name");
    Find<gui::TEdit>(window, "Edit1").SetText("edit me");
    Find<TColumnsHolder>(window, "ColumnsHolder1").Column(0).caption = "First";
    rtl::TStringList hints;
    // A separate copy, so that the setter is not handed the very list it is about to replace.
    hints.Assign(*lang.Hints());
    // The setter applies by itself: no call to ApplyLanguage follows, and the checks below see its
    // effect at once.
    lang.SetHints(hints);
    // The selector now holds the one type that was assigned, which is why the label's caption, the
    // edit's text and the column keep their English.
    EXPECT_EQ(lang.ApplySelector(), int(translation::TStringsType::stHints));
    EXPECT_EQ(Find<TLabel>(window, "Label1").Hint(), "Kundenname");
    EXPECT_EQ(window.Caption(), "Vorlage");
    EXPECT_EQ(window.Hint(), "Vorlagenfenster");
    EXPECT_EQ(window.Font()->Name(), "Verdana");
    EXPECT_EQ(Find<TLabel>(window, "Label1").Caption(), "Customer") << "captions are not applied";
    EXPECT_EQ(Find<gui::TEdit>(window, "Edit1").Text(), "edit me");
    EXPECT_EQ(Find<TColumnsHolder>(window, "ColumnsHolder1").Column(0).caption, "First");
}

// A table loaded whole after a list setter narrowed the apply is applied whole: every type was loaded.
TEST_F(ApplyLanguageTest, ATableLoadedWholeAfterAListSetterAppliesEveryType)
{
    testsupport::ScratchFolder scratch;
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.SetActiveLanguage(2);
    const std::string file = scratch.Path("fixture.lng");
    lang.SaveToFile(file, "~!@#");
    rtl::TStringList hints;
    hints.Assign(*lang.Hints());
    lang.SetHints(hints);
    // Both ways of loading a whole table have to undo the narrowing, so the same checks run for
    // each.
    for (const auto& load : std::vector<std::function<void()>>{[&] { lang.LoadFromFile(file, true); },
                                                               [&] { lang.UpdateFromFile(file); }}) {
        // Narrows the apply again on every round, since the load of the round before has set the
        // selector back to -1.
        lang.SetHints(hints);
        // Back in English, so that Kunde can only come from the load that follows.
        Find<TLabel>(window, "Label1").SetCaption("Customer");
        load();
        EXPECT_EQ(lang.ApplySelector(), -1);
        EXPECT_EQ(Find<TLabel>(window, "Label1").Caption(), "Kunde");
        EXPECT_EQ(Find<TLabel>(window, "Label1").Hint(), "Kundenname");
    }
}

TEST_F(ApplyLanguageTest, TheWindowsCharsetConvertsWideTexts)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // The charset line names the window by its class, and its text for the active language decides
    // how the bytes of wide texts are read.
    SetLines(*lang.CharSets(), {"TTrFixture|DEFAULT_CHARSET|RUSSIAN_CHARSET|"});
    // Six bytes in the Russian code page become six wide characters: the first, CF, turns into
    // U+041F.
    SetLines(*lang.OtherStrings(), {"ColumnsHolder1.WideText|plain|\xCF\xF0\xE8\xE2\xE5\xF2|"});
    lang.SetActiveLanguage(2);
    EXPECT_EQ(lang.WideCharset(), rtl::RUSSIAN_CHARSET);
    EXPECT_EQ(Find<TColumnsHolder>(window, "ColumnsHolder1").wideText, u"\u041F\u0440\u0438\u0432\u0435\u0442");
}

// Charset names are matched in their exact case for the window; a name not in the table leaves the
// default charset, which converts with the process code page.
TEST_F(ApplyLanguageTest, AnUnknownCharsetNameLeavesTheDefault)
{
    // A name that does not exist, a real one in the wrong case and an empty one must all end the
    // same way.
    for (const char* name : {"KLINGON_CHARSET", "russian_charset", ""}) {
        SCOPED_TRACE(name);
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = Lingua(window);
        // The joined string is a temporary that lasts until the end of this statement, so its
        // pointer is good for this call only.
        SetLines(*lang.CharSets(), {(std::string("TTrFixture|DEFAULT_CHARSET|") + name + "|").c_str()});
        lang.SetActiveLanguage(2);
        EXPECT_EQ(lang.WideCharset(), rtl::DEFAULT_CHARSET);
    }
}

// A text the charset's code page cannot carry is not written at all, and the rest of the apply goes on.
TEST_F(ApplyLanguageTest, ATextThatDoesNotConvertIsNotWritten)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    SetLines(*lang.CharSets(), {"TTrFixture|DEFAULT_CHARSET|SHIFTJIS_CHARSET|"});
    lang.SetActiveLanguage(2);
    // The property keeps the text the window was read with, neither emptied nor partly converted.
    // The two checks after it show that other lines of the table were still applied.
    EXPECT_EQ(Find<TColumnsHolder>(window, "ColumnsHolder1").wideText, u"plain");
    EXPECT_EQ(Find<TColumnsHolder>(window, "ColumnsHolder1").Column(0).caption, "Erste");
    EXPECT_EQ(Find<TLabel>(window, "Label1").Caption(), "Kunde");
}

// A scratch instance that reads a file neither applies nor collects.
TEST_F(ApplyLanguageTest, AnAuxiliaryInstanceNeitherAppliesNorCollects)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Set before the language is chosen, because choosing it is what would apply the table.
    lang.SetIsAuxiliary(true);
    lang.SetActiveLanguage(2);
    EXPECT_EQ(window.Caption(), "Fixture");
    // Emptied first: the fixture's own hints would otherwise hide whether collecting had added
    // any.
    lang.Hints()->Clear();
    lang.CollectStrings();
    EXPECT_EQ(lang.Hints()->Count(), 0);
}

// Without a charset line of its own, a window converts wide texts with its font source's; the source
// is forgotten when it goes.
TEST_F(ApplyLanguageTest, TheFontSourceGivesTheCharsetUntilItGoes)
{
    // Held by an owning pointer, so that the test can destroy the source window while the other
    // one lives on.
    auto source = ReadFixtureWindow(RIVUVE_FIXTURES "/translation");
    translation::TtrLingua& sourceLang = Lingua(*source);
    SetLines(*sourceLang.CharSets(), {"TTrFixture|DEFAULT_CHARSET|RUSSIAN_CHARSET|"});
    sourceLang.SetActiveLanguage(2);
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // A charset line of the window's own would be used instead of the source's, so the list is
    // cleared.
    lang.CharSets()->Clear();
    lang.SetFontSource(&sourceLang);
    lang.ApplyLanguage();
    EXPECT_EQ(lang.WideCharset(), rtl::RUSSIAN_CHARSET);
    // The source's translation component goes with its window, so sourceLang must not be used
    // after this.
    source.reset();
    EXPECT_EQ(lang.FontSource(), nullptr);
    // The charset is worked out during an apply, so a fresh one is needed to see it fall back to
    // the default.
    lang.ApplyLanguage();
    EXPECT_EQ(lang.WideCharset(), rtl::DEFAULT_CHARSET);
}

// With AutoSkipEmpties a line without any text goes; a line with one text stays.
TEST_F(ApplyLanguageTest, AutoSkipEmptiesDeletesLinesWithoutText)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.SetAutoSkipEmpties(true);
    // The four lines have two texts, one text, only blanks and nothing. A blank counts as no text,
    // so Label2 goes along with OpenMI, while Label1 stays although its German is missing.
    SetLines(*lang.Captions(), {"TTrFixture|Fixture|Vorlage|", "Label1|Customer||", "Label2| | |", "OpenMI|||"});
    lang.SetActiveLanguage(2);
    EXPECT_EQ(Lines(*lang.Captions()), "TTrFixture|Fixture|Vorlage|\nLabel1|Customer||\n");
}

}  // namespace
}  // namespace translation_test
