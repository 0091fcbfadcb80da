// The memo: its text, expressions and formats, repeated texts, page macros, the text rectangle and the
// height it asks for, its difference text, and styles.

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/rptStyles.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/DefaultFont.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using report::TrptMemoView;

// Gives every test its own report holding one memo, 200 wide and 60 high at (10, 10), with a fake
// script answering expressions from a table. The expected positions further down are worked out
// from these bounds.
class MemoTest : public report_test::ReportTest {
protected:
    MemoTest()
    {
        // Each key is the whole text of an expression: "f(1)" is looked up as it stands, no
        // function is called. Zero holds a number and ZeroText a string, the difference that
        // HideZeros turns on.
        fakes.script->values = {{"Pi", rtl::Variant(3.14159)},     {"Yes", rtl::Variant(true)},
                                {"No", rtl::Variant(false)},       {"Zero", rtl::Variant(0)},
                                {"ZeroText", rtl::Variant("0")},   {"Name", rtl::Variant("Fan")},
                                {"f(1)", rtl::Variant(7)},         {"Count", rtl::Variant(12)}};
        memo = new TrptMemoView(&report);
        memo->SetName("Memo1");
        memo->SetBounds(10, 10, 200, 60);
    }

    // FetchData writes its result over the memo's text, so the expression has to be set again
    // before each fetch; a second fetch alone would find no brackets left to replace.
    std::u16string Fetched(const std::u16string& text)
    {
        memo->SetText(text);
        memo->FetchData();
        return memo->Text();
    }

    // Members are destroyed in reverse order, so the fakes declared here outlive the report that
    // is built after them.
    report_test::Fakes fakes;
    report::TrptReport report{nullptr};
    // Created with the report as its owner; the fixture itself never deletes it.
    TrptMemoView* memo;
};

TEST_F(MemoTest, TextIsTheLinesEachWithALineBreak)
{
    memo->SetText(u"first\r\nsecond");
    EXPECT_EQ(memo->Memo()->Count(), 2);
    EXPECT_EQ(memo->Text(), u"first\r\nsecond\r\n");
    memo->SetText(std::string("one line"));
    EXPECT_EQ(memo->Memo()->Count(), 1);
    // An empty text has no lines and so no line break either, unlike a single blank line, which
    // reads back as one line break.
    memo->SetText(u"");
    EXPECT_EQ(memo->Text(), u"");
}

TEST_F(MemoTest, ExpressionsAreReplacedAndFormatted)
{
    // With the point fixed as the separator, the comma in "3,14" can only come from the format
    // "%2,2f" itself, not from the machine's settings.
    testsupport::DecimalSeparator point('.');
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string shown;
    };
    const Case cases[] = {
        {"C-style with a comma", u"[Pi #n%2,2f]", u"3,14\r\n"},
        {"picture", u"[Pi #n#0.000]", u"3.142\r\n"},
        {"no picture and no C format: the format text itself", u"[Pi #n0.0]", u"0.0\r\n"},
        {"Boolean true", u"[Yes #bon,off]", u"on\r\n"},
        {"Boolean false", u"[No #bon,off]", u"off\r\n"},
        {"a format with a bracket is part of the expression", u"[f(1) #n)]", u"5\r\n"},
        {"text around", u"The [Name] runs", u"The Fan runs\r\n"},
        {"a refused format shows the plain value", u"[Name #n%d]", u"Fan\r\n"},
        {"%s with a number", u"[Count #n%s]", u"12\r\n"},
        {"unclosed", u"[Name", u"[Name\r\n"},
    };
    // The script knows f(1) as 7 and this longer text as 5. Getting 5 shows that the bracket in
    // "#n)" keeps it from being split off as a format, so the whole content goes to the script.
    fakes.script->values["f(1) #n)"] = rtl::Variant(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fetched(c.text), c.shown);
    }
}

TEST_F(MemoTest, DelimitersAreTheTwoSidesOfTheFirstComma)
{
    struct Case {
        const char* delimiters;
        std::u16string text;
        std::u16string shown;
    };
    // Both sides must be non-empty: with no comma, or with nothing before or after it, no
    // expression is recognised and [Name] stays as typed. In the first case the square brackets
    // are plain text, because other delimiters are in force.
    const Case cases[] = {
        {"<%,%>", u"a <%Name%> [Name]", u"a Fan [Name]\r\n"},
        {"[,]", u"[Name]", u"Fan\r\n"},
        {"[]", u"[Name]", u"[Name]\r\n"},
        {",]", u"[Name]", u"[Name]\r\n"},
        {"[,", u"[Name]", u"[Name]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delimiters);
        memo->ExpressionDelimiters = c.delimiters;
        EXPECT_EQ(Fetched(c.text), c.shown);
    }
}

TEST_F(MemoTest, HideZerosHidesNumbersButNotTexts)
{
    // A hidden zero leaves its line in place, so the text is one empty line and not an empty text.
    // The string "0" is shown although it looks the same on paper.
    memo->HideZeros = true;
    EXPECT_EQ(Fetched(u"[Zero]"), u"\r\n");
    EXPECT_EQ(Fetched(u"[ZeroText]"), u"0\r\n");
}

TEST_F(MemoTest, RepeatedTextsAreBlankUntilReset)
{
    memo->SuppressRepeated = true;
    EXPECT_EQ(Fetched(u"[Name]"), u"Fan\r\n");
    // A suppressed repeat empties the text altogether, without even a line break. ResetRepeated
    // makes the memo forget the last value, so the same name is shown again.
    EXPECT_EQ(Fetched(u"[Name]"), u"");
    memo->ResetRepeated();
    EXPECT_EQ(Fetched(u"[Name]"), u"Fan\r\n");
}

TEST_F(MemoTest, PageMacrosReplaceOnlyTheirFirstOccurrence)
{
    memo->PageTotal = 7;
    // The macro name matches in either case, yet only the first one becomes 7; the second stays as
    // literal text.
    memo->SetText(u"[TOTALPAGES] of [totalpages]");
    EXPECT_EQ(memo->GetPlainText(), "7 of [totalpages]\r\n");
    memo->SetText(u"[TotalPages#]");
    memo->ApplyPageMacros();
    EXPECT_EQ(memo->Text(), u"7\r\n");
    // The copy's name is looked up under CopyName followed by the copy number, so copy 2 reads
    // CopyName2.
    report::rptGlobalVariables().SetVariables("CopyName2", rtl::Variant("Copy"));
    memo->CopyNumber = 2;
    // Macros ending in # survive the fetch, which merely rewrites them in one fixed spelling;
    // ApplyPageMacros fills them in later. Replacing them during the fetch would use the page
    // total too early.
    EXPECT_EQ(Fetched(u"[TOTALPAGES#] [COPYNAME#]"), u"[TotalPages#] [CopyName#]\r\n");
    memo->ApplyPageMacros();
    EXPECT_EQ(memo->Text(), u"7 Copy\r\n");
}

TEST_F(MemoTest, TheTextAreaLiesInsideFrameAndGaps)
{
    memo->Frame()->Typ = 1 << report::ftLeft | 1 << report::ftTop | 1 << report::ftRight | 1 << report::ftBottom;
    memo->Frame()->SetWidth(3);
    memo->GapX = 4;
    memo->GapY = 2;
    // At this scale the memo spans 20 to 320 across and 22 to 112 down, offsets included. The
    // frame takes 2 pixels a side and the gaps 6 and 3, which gives a text area of left 28, top
    // 27, right 313 and bottom 108. Each part is rounded by itself; rounding only the sum could
    // differ by a pixel.
    const double s = 1.5;
    memo->PrepareDraw(nullptr, s, s, 5, 7);
    auto round = [](double v) { return int(rtl::Round(v)); };
    const int left = round(5 + s * 10), top = round(7 + s * 10), right = round(5 + s * 210), bottom = round(7 + s * 70);
    EXPECT_EQ(memo->TextArea().left, left + round((s * 3 - 1) / 2) + round(s * 4));
    EXPECT_EQ(memo->TextArea().top, top + round((s * 3 - 1) / 2) + round(s * 2));
    EXPECT_EQ(memo->TextArea().right, right - round(s * 3 / 2) - round(s * 4) + 1);
    EXPECT_EQ(memo->TextArea().bottom, bottom - round(s * 3 / 2) - round(s * 2) + 1);
}

// The height the memo asks for: its lines at the 600-dpi font's metrics, and the gaps.
TEST_F(MemoTest, CalcHeightIsTheTextsHeightAndTheGaps)
{
    const double lead = report_test::DefaultFontLead();
    const double h = report_test::kDefaultFontLine;

    memo->SetText(u"one\r\ntwo\r\nthree");
    memo->Frame()->Typ = 1 << report::ftTop | 1 << report::ftBottom;
    memo->Frame()->SetWidth(2);
    // Two gaps of 1, then (width - 1) / 2 for the top side and width / 2 for the bottom side: 2 +
    // 0.5 + 1 = 3.5. The sides differ in the same way as in the text area's rounding.
    const double gaps = 2 * 1 + (2 - 1) / 2.0 + 2 / 2.0;
    EXPECT_EQ(memo->VerticalGaps(), gaps);
    EXPECT_EQ(memo->CalcHeight(), double(rtl::Round(lead + 3 * (h + 2) + gaps)));
}

TEST_F(MemoTest, SplitPartsHandTheParagraphBreakOn)
{
    memo->SetText(u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho");
    memo->SetWidth(120);
    // Room for one line of about 15 pixels but not for two, so the split falls inside the
    // paragraph and some height is left over.
    memo->SetHeight(20);
    memo->BeginSplit();
    const double unused = memo->SplitPart();
    EXPECT_GT(unused, 0);
    EXPECT_LT(unused, 20);
    EXPECT_TRUE(memo->LastParaBreak);
    EXPECT_FALSE(memo->PartText().empty());
    EXPECT_NE(memo->PartText().front(), u' ');

    TrptMemoView original(nullptr);
    // DiffToXML changes the memo as well as describing it: it writes LastParaBreak, then turns
    // that flag into FirstParaBreak for the part that follows. The order and number of calls
    // therefore matter here.
    const std::string first = memo->DiffToXML(original);
    EXPECT_NE(first.find(" LastParaBreak=\"1\""), std::string::npos);
    EXPECT_EQ(first.find("FirstParaBreak"), std::string::npos);
    EXPECT_TRUE(memo->FirstParaBreak);
    EXPECT_FALSE(memo->LastParaBreak);
    const std::string second = memo->DiffToXML(original);
    EXPECT_NE(second.find(" FirstParaBreak=\"1\""), std::string::npos);
}

TEST_F(MemoTest, DifferencesCarryTheTextAsUtf8)
{
    TrptMemoView original(nullptr);
    // The original gets the same bounds, so position and size stay out of the differences and the
    // text stands alone.
    original.SetBounds(10, 10, 200, 60);
    memo->SetText(u"\u0416 < 2\r\nline two");
    EXPECT_EQ(memo->DiffToXML(original), " u=\"\xD0\x96 &#60; 2&#13;&#10;line two\"");
    // The text is written even when it is empty, as it is in the original too.
    memo->SetText(u"");
    EXPECT_EQ(memo->DiffToXML(original), " u=\"\"");
    memo->AutoWidth = true;
    // The width now differs from the original's 200, but with AutoWidth on it is not written.
    memo->SetWidth(300);
    EXPECT_EQ(memo->DiffToXML(original), " AutoWidth=\"1\" u=\"\"");
}

TEST_F(MemoTest, ApplyingTheStyleSheetRenewsOrEmptiesStyles)
{
    report::TrptStyleItem* style = report.Styles()->Add();
    style->SetName("Title");
    style->Color = gui::clYellow;
    style->Font()->SetSize(16);
    memo->SetStyle("Title");
    EXPECT_EQ(memo->Color(), gui::clYellow);
    EXPECT_EQ(memo->Font()->Size(), 16);
    auto* other = new TrptMemoView(&report);
    other->SetStyle("Gone");
    // Changing the style does not reach memos that already use it until the sheet is applied.
    // Applying also empties a style name that the sheet does not hold.
    style->Color = gui::clAqua;
    report.Styles()->Apply();
    EXPECT_EQ(memo->Color(), gui::clAqua);
    EXPECT_EQ(memo->Style(), "Title");
    EXPECT_EQ(other->Style(), "");
}

TEST_F(MemoTest, TemplatesKeepTheTextWithoutItsFinalLineBreak)
{
    auto* page = new report::TrptDataPage(&report);
    memo->SetParent(page);
    memo->SetText(u"\u0416\r\nzwei\r\n");
    rtl::TMemoryStream stream;
    report.SaveToStream(stream);
    const std::string xml(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
    EXPECT_NE(xml.find(" Text=\"\xD0\x96&#13;&#10;zwei\""), std::string::npos) << xml;

    report::TrptReport loaded(nullptr);
    // Saving leaves the stream at its end; loading has to start from the beginning.
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    auto* copy = dynamic_cast<TrptMemoView*>(loaded.FindObject("Memo1"));
    ASSERT_NE(copy, nullptr) << xml;
    EXPECT_EQ(copy->Text(), u"\u0416\r\nzwei\r\n");
}

TEST_F(MemoTest, WhatDoesNotFitFlowsOnAndAFreedTargetIsForgotten)
{
    auto* next = new TrptMemoView(&report);
    memo->SetFlowTo(next);
    // One line fits into 20 pixels, so the second and third move to the target. Expressions are
    // switched off there, as it receives text that has already been fetched.
    memo->SetHeight(20);
    memo->SetText(u"first line\r\nsecond line\r\nthird line");
    memo->FetchData();
    EXPECT_EQ(memo->Text(), u"first line\r\n");
    EXPECT_EQ(next->Text(), u"second line\r\nthird line\r\n");
    EXPECT_FALSE(next->AllowExpressions);
    // The memo must drop its pointer when the target goes, or the next fetch would write to a
    // deleted object.
    delete next;
    EXPECT_EQ(memo->FlowTo(), nullptr);
}

// Ruled lines: one line height apart from the first text line's foot, while above the bottom.
TEST_F(MemoTest, UnderlinesRuleEveryLineHeight)
{
    memo->Underlines = true;
    memo->SetText(u"x");
    memo->SetBounds(10, 10, 100, 50);
    report_test::Paper paper(140, 80);
    memo->Draw(paper.Canvas(), 1, 1, 0, 0);
    // The step is 15.28 pixels, so the rules fall at 25.28, 40.56 and 55.84, drawn in rows 25, 41
    // and 56. The next would be at 71.12, below the bottom at 60. Rounding happens per rule, so
    // the error does not add up.
    const double step = 83 / 6.25 + 2;
    std::vector<int> rows;
    for (int k = 1;; ++k) {
        const double y = 10 + (1 - 2 + 1) + k * step;
        if (!(y < 60))
            break;
        rows.push_back(int(rtl::Round(y)));
    }
    ASSERT_EQ(rows.size(), 3u);
    for (const int row : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(paper.At(10, row), gui::clBlack);
        EXPECT_EQ(paper.At(109, row), gui::clBlack);
        EXPECT_EQ(paper.At(109, row - 1), gui::clWhite);
    }
}

// A data set that notes the locale its field is read in.
class LocaleNotingDataSet : public report::TrptDataSet {
public:
    using TrptDataSet::TrptDataSet;
    // Both ways of reading the field note the locale, so the test does not depend on which of them
    // the memo uses.
    rtl::Variant GetValue(const std::string&) override
    {
        seen.push_back(rtl::GetThreadLocale());
        return rtl::Variant("value");
    }
    std::u16string GetDisplayText(const std::string&) override
    {
        seen.push_back(rtl::GetThreadLocale());
        return u"value";
    }
    std::vector<int> seen;
};

TEST_F(MemoTest, AFieldIsReadInTheLocaleOfTheFontsCharacterSet)
{
    LocaleNotingDataSet data(nullptr);
    memo->SetDataSet(&data);
    memo->SetDataField("Name");
    const int own = rtl::GetThreadLocale();
    // Character set 1 leaves the thread's locale as it is; the other two switch it for the time of
    // the read.
    const struct {
        int charset;
        int locale;
    } cases[] = {{1, own}, {128, 1041}, {204, 1049}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        data.seen.clear();
        memo->Font()->SetCharset(gui::TFontCharset(c.charset));
        memo->FetchData();
        // Without this check the loop below would pass when the field was never read.
        ASSERT_FALSE(data.seen.empty());
        for (const int seen : data.seen)
            EXPECT_EQ(seen, c.locale);
        EXPECT_EQ(rtl::GetThreadLocale(), own) << "set back afterwards";
    }
    // The data set is local and is destroyed before the fixture's memo, so the memo has to let go
    // of it first.
    memo->SetDataSet(nullptr);
}

TEST_F(MemoTest, TheLibraryFindsTheViewClassesByName)
{
    for (const char* name : {"TrptCustomMemoView", "TrptMemoView", "TrptSysMemoView", "TrptHighlight", "TrptShapeView",
                             "TrptLineView", "TrptCustomLineView", "TrptPictureView"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(classes::GetClass(name), nullptr);
    }
    EXPECT_EQ(memo->GetTypeName(), "obText");
    EXPECT_EQ(memo->PreparedFlags(), 1 << report::pfKeep);
}

TEST_F(MemoTest, LaidOutTextIsTheWrappedLinesOrTheTextWithoutTags)
{
    memo->AllowHTMLTags = true;
    memo->SetWidth(60);
    memo->SetText(u"<b>alpha</b> beta gamma");
    // Unwrapped, the text keeps its final line break; wrapped, breaks stand only between lines.
    EXPECT_EQ(memo->GetLaidOutText(false), u"alpha beta gamma\r\n");
    const std::u16string wrapped = memo->GetLaidOutText(true);
    EXPECT_NE(wrapped.find(u"\r\n"), std::u16string::npos);
    EXPECT_EQ(wrapped.substr(0, 5), u"alpha");
    EXPECT_FALSE(wrapped.ends_with(u"\r\n"));
}

TEST_F(MemoTest, RotationIsKeptModulo360)
{
    memo->SetRotation(450);
    EXPECT_EQ(memo->Rotation(), 90);
    // The remainder keeps the sign of the angle, as % does in C++: -370 becomes -10, not 350.
    memo->SetRotation(-370);
    EXPECT_EQ(memo->Rotation(), -10);
}

}  // namespace
