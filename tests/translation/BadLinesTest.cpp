// Lines that anyone can write into a window's tables (and, with language files, into files): each is
// skipped, set aside or deleted, never a crash, and long texts cost their length.

#include "LangFixture.h"
#include "TrFixture.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/controls/StatusBar.h"
#include "platform/rtl/FormatSettings.h"
#include "translation/LangStrUtils.h"

namespace translation_test {
namespace {

using translation::TStringsType;

class BadLinesTest : public TranslationWindowTest {};

// Whether a line with that identifier is in the list.
bool Holds(const rtl::TStrings& list, const std::string& identifier)
{
    // Lines are matched by identifier alone, so a line counts as held whatever has become of its
    // texts.
    for (int i = 0; i < list.Count(); ++i)
        if (translation::LineIdentifier(list.Strings(i), '\x01') == identifier)
            return true;
    return false;
}

// Each case runs twice over one fresh window: first the line meets an apply of language 2, then it
// is added again and meets a collect. Both outcomes are looked up by identifier, since an apply
// and a collect judge the same line differently.
TEST_F(BadLinesTest, LinesThatNameNothingAreSkippedOrSetAside)
{
    struct Case {
        TStringsType type;
        const char* line;
        bool keptByApply;  // still in the list after the apply (skipped rather than set aside or deleted)
        bool keptByCollect;  // a line whose component and property (for collections: collection) exist
    };
    // The two flags differ where the passes check different things. "StatusBar1.Panels[0].Width"
    // leaves the list on an apply but stays on a collect, because its component and its collection
    // exist. "Memo1|x|y|" is the reverse: the apply skips it in place and the collect removes it.
    const Case cases[] = {
        {TStringsType::stCaptions, "Nobody|x|y|", false, false},
        {TStringsType::stCaptions, "|x|y|", false, false},
        {TStringsType::stCaptions, "Label1", true, true},
        {TStringsType::stMultiLines, "Memo1|x|y|", true, false},
        {TStringsType::stMultiLines, "Memo1.Nothing.Lines|x|y|", true, false},
        {TStringsType::stOtherStrings, "Edit1.OnChange|x|y|", true, false},
        {TStringsType::stOtherStrings, "Edit1..Text|x|y|", true, false},
        {TStringsType::stOtherStrings, "Edit1.Font|x|y|", true, false},
        {TStringsType::stOtherStrings, ".Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Panels[-1].Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Panels[99999999999].Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Panels[abc].Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Panels[].Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Panels[0.Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Align[0].Text|x|y|", false, false},
        {TStringsType::stCollections, "StatusBar1.Panels[0].Width|1|2|", false, true},
        {TStringsType::stCollections, "StatusBar1.Panels[0].|x|y|", false, true},
        {TStringsType::stCollections, "StatusBar1|x|y|", false, false},
        {TStringsType::stFonts, "Actions|Arial|Arial|", true, false},
        {TStringsType::stDisplayLabels, "Edit1|x|y|", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new window for each case keeps the line of one case out of the lists of the next.
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = Lingua(window);
        rtl::TStringList& list = *lang.GetListByType(c.type);
        list.Add(L(c.line));
        // The identifier comes from the same function that Holds uses, so a line with no
        // delimiter, such as "Label1", is compared by the same rule as the others.
        const std::string identifier = translation::LineIdentifier(L(c.line), '\x01');
        ASSERT_NO_THROW(lang.SetActiveLanguage(2));
        EXPECT_EQ(Holds(list, identifier), c.keptByApply);
        // Edit1 and the first status panel have good lines of their own. Their German texts show
        // that the bad line did not end the pass early.
        EXPECT_EQ(Find<gui::TEdit>(window, "Edit1").Text(), "bearbeite mich") << "the other lines still apply";
        EXPECT_EQ(static_cast<gui::TStatusPanel*>(Find<gui::TStatusBar>(window, "StatusBar1").Panels()->Items(0))->Text(),
                  "Bereit");
        // The apply may have taken the line out, so it is put back for the collect to judge.
        list.Add(L(c.line));
        // The line is not added again between the two rounds, so one that should be kept has to
        // survive a run-time collect and then a design-time one.
        for (bool designing : {false, true}) {
            lang.SetDesigning(designing);
            ASSERT_NO_THROW(lang.CollectStrings());
            EXPECT_EQ(Holds(list, identifier), c.keptByCollect);
        }
    }
}

TEST_F(BadLinesTest, UnbalancedQuotesAndLongTextsCostTheirLength)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    // Turned on before the language is set, because the checks below look for the Locales texts in
    // the default format settings.
    lang.SetChangeLocales(true);
    std::string names;
    // Builds "Month0,Month1,...,Month9999", far more names than there are months.
    for (int i = 0; i < 10000; ++i)
        names += (i ? "," : "") + std::string("Month") + std::to_string(i);
    std::string quotes(200000, '"');
    // The opening quote is never closed, so the comma and the 200000 letters after it all follow
    // an open quote.
    std::string unbalanced = "\"two words,three" + std::string(200000, 'x');
    // The c_str() pointers lead into temporaries that live until the end of this statement, so
    // they may be read only during the call.
    SetLines(*lang.Locales(), {(std::string("Short Month Names|Jan|") + names + "|").c_str(),
                               "Decimal Separator|.|,|", "Thousand Separator|,||", "Nonsense|x|y|"});
    SetLines(*lang.MultiLines(), {(std::string("Memo1.Lines|one|") + unbalanced + "|").c_str(),
                                  (std::string("ListBox1.Items|a|") + quotes + "|").c_str()});
    lang.SetActiveLanguage(2);
    // The index counts from 0, so 11 is December and takes the twelfth name; the thousands of
    // names after it have no month to go to.
    EXPECT_EQ(rtl::DefaultFormatSettings().ShortMonthNames[11], "Month11");
    EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(rtl::DefaultFormatSettings().ThousandSeparator, ',') << "an empty text sets nothing";
    // Only the presence of a line is checked, which leaves open how a text with an unclosed quote
    // is split.
    EXPECT_GE(Find<gui::TMemo>(window, "Memo1").Lines()->Count(), 1);
    // At design time a collect takes the active language's texts from the controls, so the long
    // texts also make the way back into the lists.
    lang.SetDesigning(true);
    lang.CollectStrings();
}

}  // namespace
}  // namespace translation_test
