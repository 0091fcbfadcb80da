// The text drawer: wrapping at the 600-dpi layout measured here with a font of our own, cutting a layout
// at a page's end, the lock, and drawing on a white bitmap (ink read back pixel by pixel).

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/TextMetrics.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/xml/rptUnicodeUtils.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using report::TrptDrawText;

// Arial 10 at 600 dpi, for the widths a layout works with.
class Ruler {
public:
    Ruler()
    {
        dc_ = win::CreateCompatibleDC(nullptr);
        win::LOGFONT face;
        face.lfHeight = -83;  // round(10 * 600 / 72)
        face.lfFaceName = "Arial";
        face.lfCharSet = 1;
        font_ = win::CreateFontIndirect(&face);
        old_ = win::SelectObject(dc_, font_);
    }
    ~Ruler()
    {
        win::SelectObject(dc_, old_);
        win::DeleteObject(font_);
        win::DeleteDC(dc_);
    }
    // Width in report pixels of the text at 600 dpi.
    double Width(const std::u16string& text) const
    {
        win::SIZE size;
        win::GetTextExtentPoint32W(dc_, text.data(), int(text.size()), &size);
        return size.cx / 6.25;
    }
    win::TEXTMETRIC Metrics() const
    {
        win::TEXTMETRIC metrics;
        win::GetTextMetricsW(dc_, &metrics);
        return metrics;
    }

private:
    win::HDC dc_;
    win::HFONT font_;
    win::HGDIOBJ old_;
};

std::vector<std::u16string> Lines(const TrptDrawText& drawer)
{
    std::vector<std::u16string> lines;
    for (const report::TrptWrappedLine& line : drawer.WrappedLines())
        lines.push_back(line.text);
    return lines;
}

// A text's lines as a memo holds them.
std::vector<std::u16string> TextLines(const std::u16string& text)
{
    report::TrptWideStringList list;
    list.SetText(text);
    std::vector<std::u16string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Strings(i));
    return lines;
}

class DrawTextTest : public report_test::ReportTest {
protected:
    DrawTextTest()
    {
        font.SetName("Arial");
        font.SetSize(10);
        drawer.SetFont(font);
        drawer.SetOptions(true, false, 0, true, true, false, false);
        drawer.SetSpacing(2, 0, 0);
    }

    void LayOut(const std::vector<std::u16string>& lines, double width, double height = 1000)
    {
        drawer.SetDimensions({0, 0, width, height}, {0, 0, int(width), int(height)}, 0, 1, 1);
        drawer.LayOut(lines);
    }

    gui::TFont font;
    TrptDrawText drawer;
    Ruler ruler;
};

TEST_F(DrawTextTest, LinesWrapAtTheLayoutWidth)
{
    struct Case {
        const char* name;
        std::u16string text;
        double width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"fits", u"alpha beta", ruler.Width(u"alpha beta") + 1, {u"alpha beta"}},
        {"wraps at the last blank", u"alpha beta gamma", ruler.Width(u"alpha beta") + 1, {u"alpha beta", u"gamma"}},
        {"an empty line is a blank", u"", 50, {u" "}},
        {"a word too long breaks by characters", u"abcdefgh", ruler.Width(u"abcd") + 0.5, {u"abcd", u"efgh"}},
        {"a glyph wider than the bounds gets its own line", u"WWW", 1, {u"W", u"W", u"W"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayOut({c.text}, c.width);
        EXPECT_EQ(Lines(drawer), c.lines);
    }
    // Paragraph flags: the first line of a paragraph 1, its last 2.
    LayOut({u"alpha beta gamma", u"x"}, ruler.Width(u"alpha beta") + 1);
    ASSERT_EQ(drawer.WrappedLines().size(), 3u);
    EXPECT_EQ(drawer.WrappedLines()[0].flags, 1);
    EXPECT_EQ(drawer.WrappedLines()[1].flags, 2);
    EXPECT_EQ(drawer.WrappedLines()[2].flags, 3);
}

TEST_F(DrawTextTest, HeightFollowsTheFontsMetrics)
{
    const win::TEXTMETRIC metrics = ruler.Metrics();
    const double lead = (metrics.tmInternalLeading + metrics.tmExternalLeading) / 6.25;
    const double h = 83 / 6.25;
    LayOut({u"one"}, 500);
    EXPECT_NEAR(drawer.TextHeight(), lead + h, 1e-9);
    LayOut({u"one", u"two", u"three"}, 500);
    EXPECT_NEAR(drawer.TextHeight(), lead + 3 * (h + 2), 1e-9);
    drawer.SetSpacing(-5, 0, 0);
    LayOut({u"one", u"two"}, 500);
    EXPECT_NEAR(drawer.TextHeight(), lead + 2 * (h - 5) + 5, 1e-9);
}

// Fonts taken in turn, more of them than the drawer keeps and back again, each lay out and measure as in a
// drawer that has only ever had that font.
TEST_F(DrawTextTest, FontsTakenInTurnLayOutAsAlone)
{
    struct Face {
        const char* name;
        int size;
        gui::TFontStyles style;
    };
    const Face faces[] = {{"Arial", 10, 0},           {"Times New Roman", 14, 1 << gui::fsBold},
                          {"Courier New", 8, 0},      {"Arial", 10, 1 << gui::fsBold},
                          {"Arial", 12, 0},           {"Times New Roman", 10, 0},
                          {"Verdana", 9, 1 << gui::fsItalic}, {"Courier New", 20, 1 << gui::fsBold},
                          {"Tahoma", 7, 0},           {"Times New Roman", 30, 0}};
    const std::vector<std::u16string> text = {u"alpha beta gamma delta epsilon zeta eta theta"};
    const auto layOut = [&](TrptDrawText& on, const Face& face) {
        gui::TFont font;
        font.SetName(face.name);
        font.SetSize(face.size);
        font.SetStyle(face.style);
        on.SetFont(font);
        on.SetOptions(true, false, 0, true, true, false, false);
        on.SetSpacing(2, 0, 0);
        on.SetDimensions({0, 0, 120, 1000}, {0, 0, 120, 1000}, 0, 1, 1);
        on.LayOut(text);
    };
    for (int round = 0; round < 2; ++round)
        for (const Face& face : faces) {
            SCOPED_TRACE(std::string(face.name) + " " + std::to_string(face.size));
            TrptDrawText alone;
            layOut(alone, face);
            layOut(drawer, face);
            EXPECT_EQ(Lines(drawer), Lines(alone));
            EXPECT_DOUBLE_EQ(drawer.TextHeight(), alone.TextHeight());
            EXPECT_DOUBLE_EQ(drawer.TextWidth(), alone.TextWidth());
        }
}

// A cut inside a paragraph: the rest loses its leading blank and starts in the attributes in force.
TEST_F(DrawTextTest, SplitKeepsWhatFitsAndCarriesTheRestOver)
{
    drawer.SetOptions(true, true, 0, true, true, false, false);
    const double width = ruler.Width(u"alpha beta") + 1;
    const double step = 83 / 6.25 + 2;
    drawer.SetDimensions({0, 0, width, step * 2 - 1}, {0, 0, 100, 100}, 0, 1, 1);
    drawer.LayOut({u"alpha beta gamma <font color=\"#FF0000\"><u><i><b>delta epsilon zeta</b></i></u></font>"});
    ASSERT_GE(drawer.WrappedLines().size(), 3u);
    report::TrptTextCuts cuts = drawer.Cuts();
    const report::TrptTextCuts::Part part = cuts.Next(step * 2);
    EXPECT_TRUE(part.paraBreak);
    EXPECT_EQ(part.lines, 2u);
    const std::u16string rest = cuts.Rest();
    const std::u16string prefix = u"<font color=\"#FF0000\"><u><i><b>";
    ASSERT_EQ(rest.substr(0, prefix.size()), prefix);
    EXPECT_NE(rest[prefix.size()], u' ');
    EXPECT_NE(rest.find(u"zeta"), std::u16string::npos);

    // A cut between paragraphs is no paragraph break.
    drawer.SetOptions(true, false, 0, true, true, false, false);
    drawer.SetDimensions({0, 0, 500, step - 1}, {0, 0, 100, 100}, 0, 1, 1);
    drawer.LayOut({u"first", u"second"});
    cuts = drawer.Cuts();
    const report::TrptTextCuts::Part first = cuts.Next(step);
    EXPECT_FALSE(first.paraBreak);
    EXPECT_EQ(first.lines, 1u);
    EXPECT_EQ(first.text, u"first\r\n");
    EXPECT_EQ(cuts.Rest(), u"second\r\n");
    EXPECT_FALSE(cuts.Done());
    const report::TrptTextCuts::Part second = cuts.Next(step);
    EXPECT_EQ(second.text, u"second\r\n");
    EXPECT_TRUE(cuts.Done());
    EXPECT_EQ(cuts.Rest(), u"");
}

// Parts cut one after another from one layout hold the lines that laying each rest out again gives.
TEST_F(DrawTextTest, PartsCutFromOneLayoutAreTheRestsLaidOutAgain)
{
    std::vector<std::u16string> paragraphs;
    for (int p = 0; p < 6; ++p) {
        std::u16string paragraph;
        for (int w = 0; w < 7 + 23 * (p % 3); ++w)
            paragraph += (w ? u" " : u"") + std::u16string(1 + (w * 7 + p) % 9, char16_t(u'a' + (w + p) % 26));
        paragraphs.push_back(paragraph);
    }
    const double width = ruler.Width(u"abcdefghijklmnopqrstuvwxyz") + 3;
    const double step = 83 / 6.25 + 2;
    LayOut(paragraphs, width);
    report::TrptTextCuts cuts = drawer.Cuts();
    std::u16string rest = cuts.Rest();
    for (int page = 0; !cuts.Done(); ++page) {
        SCOPED_TRACE(page);
        ASSERT_LT(page, 100);
        // Pages of differing heights, as a first page under other bands has.
        const int fitting = 3 + page % 4;
        const report::TrptTextCuts::Part part = cuts.Next(step * fitting + 0.5);
        LayOut(TextLines(rest), width);
        std::vector<std::u16string> again = Lines(drawer);
        again.resize(std::min(again.size(), std::size_t(fitting)));
        EXPECT_EQ(part.lines, again.size());
        // The part keeps the blank its last line was wrapped at.
        LayOut(TextLines(part.text), width);
        std::vector<std::u16string> kept = Lines(drawer);
        if (!kept.empty() && kept.back().size() > 1 && kept.back().back() == u' ')
            kept.back().pop_back();
        EXPECT_EQ(kept, again);
        rest = cuts.Rest();
    }
}

// A line spacing that cancels the font's height leaves a step of one pixel: no division by zero and no
// negative count of lines.
TEST_F(DrawTextTest, NegativeLineSpacingSplitsAtAStepOfOnePixel)
{
    font.SetHeight(-13);
    drawer.SetFont(font);
    for (const double spacing : {-50.0, -83 / 6.25, -1e9}) {
        SCOPED_TRACE(spacing);
        drawer.SetSpacing(spacing, 0, 0);
        drawer.SetDimensions({0, 0, 500, 9}, {0, 0, 100, 100}, 0, 1, 1);
        drawer.LayOut({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l"});
        report::TrptTextCuts cuts = drawer.Cuts();
        const report::TrptTextCuts::Part part = cuts.Next(10);
        EXPECT_NEAR(part.unused, 0.0001, 1e-12);
        EXPECT_EQ(part.lines, 10u);
        EXPECT_EQ(cuts.Rest(), u"k\r\nl\r\n");
    }
}

TEST_F(DrawTextTest, TheHolderCannotLockAgainButAnotherThreadWaits)
{
    drawer.Lock();
    EXPECT_THROW(drawer.Lock(), rtl::EInvalidOperation);
    bool taken = false;
    std::thread other([&] {
        drawer.Lock();
        taken = true;
        drawer.Unlock();
    });
    drawer.Unlock();
    other.join();
    EXPECT_TRUE(taken);
}

// Syllable breaks of Russian words under code page 1251, worked out by the letter rules. МОЛОКО: after
// МО (a vowel before Л, no doubled consonant) and after МОЛО; not after a consonant before a vowel, nor
// where a part is one letter. КОШКА: after КО (a vowel before Ш) and after КОШ (a consonant before a
// consonant). A word of three letters never breaks; under another code page there are no such letters.
TEST_F(DrawTextTest, RussianWordsBreakAtSyllables)
{
    testsupport::UsingCodePage russian(1251);
    EXPECT_EQ(report::rptSyllableBreaks(u"\u043C\u043E\u043B\u043E\u043A\u043E"), (std::vector<int>{2, 4}));
    EXPECT_EQ(report::rptSyllableBreaks(u"\u043A\u043E\u0448\u043A\u0430"), (std::vector<int>{2, 3}));
    EXPECT_EQ(report::rptSyllableBreaks(u"\u0434\u043E\u043C"), std::vector<int>{});
    {
        testsupport::UsingCodePage western(1252);
        EXPECT_EQ(report::rptSyllableBreaks(u"\u043C\u043E\u043B\u043E\u043A\u043E"), std::vector<int>{});
    }
    // In a layout the break ends the line with "-": the fifth letter overflows, so the last break before
    // the four letters that fit is after two.
    drawer.SetOptions(true, false, 0, true, true, true, false);
    LayOut({u"\u043C\u043E\u043B\u043E\u043A\u043E"}, ruler.Width(u"\u043C\u043E\u043B\u043E\u043A") - 1);
    ASSERT_GE(drawer.WrappedLines().size(), 2u);
    EXPECT_EQ(drawer.WrappedLines()[0].text, u"\u043C\u043E-");
    EXPECT_EQ(drawer.WrappedLines()[1].text, u"\u043B\u043E\u043A\u043E");
}

// Ink on a white bitmap: the columns and rows that hold any non-white pixel.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
Ink InkOf(report_test::Paper& paper, int x1 = 0, int x2 = -1)
{
    Ink ink;
    if (x2 < 0)
        x2 = paper.Width();
    for (int y = 0; y < paper.Height(); ++y)
        for (int x = x1; x < x2; ++x)
            if (paper.At(x, y) != gui::clWhite) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

TEST_F(DrawTextTest, BoldTagsDrawTheirRunBolder)
{
    drawer.SetOptions(false, true, 0, true, true, false, false);
    drawer.SetDimensions({0, 0, 100, 30}, {0, 0, 100, 30}, 0, 1, 1);
    drawer.LayOut({u"<b>W</b>W"});
    report_test::Paper paper(100, 30);
    drawer.OutputText(*paper.Canvas(), report::haLeft, report::vaTop);
    const int split = int(ruler.Width(u"W") + 0.5);
    EXPECT_GT(InkOf(paper, 0, split).count, InkOf(paper, split).count);
}

TEST_F(DrawTextTest, JustifiedLinesReachTheRightEdgeButNotTheLastOne)
{
    const double width = ruler.Width(u"alpha beta gamma") + 20;
    drawer.SetDimensions({0, 0, width, 100}, {0, 0, int(width), 100}, 0, 1, 1);
    drawer.LayOut({u"alpha beta gamma delta", u"nospaceshere"});
    ASSERT_EQ(drawer.WrappedLines().size(), 3u);
    report_test::Paper paper(int(width) + 10, 100);
    drawer.OutputText(*paper.Canvas(), report::haBlock, report::vaTop);
    const int step = 13 + 2;
    auto rowInk = [&](int line) {
        Ink ink;
        for (int y = line * step; y < (line + 1) * step; ++y)
            for (int x = 0; x < paper.Width(); ++x)
                if (paper.At(x, y) != gui::clWhite)
                    ink.right = std::max(ink.right, x);
        return ink.right;
    };
    EXPECT_NEAR(rowInk(0), int(width) - 1, 2) << "stretched to the edge";
    EXPECT_LT(rowInk(1), int(width) - 10) << "the paragraph's last line";
    EXPECT_LT(rowInk(2), int(width) - 10) << "no blanks to stretch";
}

// A paragraph's first line starts the gap further in, and wraps the gap earlier; its other lines do not.
TEST_F(DrawTextTest, ParagraphGapIndentsTheFirstLine)
{
    drawer.SetSpacing(2, 0, 20);
    const double width = ruler.Width(u"alpha beta") + 1;
    drawer.SetDimensions({0, 0, width, 100}, {0, 0, int(width), 100}, 0, 1, 1);
    drawer.LayOut({u"alpha beta gamma"});
    ASSERT_GE(drawer.WrappedLines().size(), 2u);
    EXPECT_EQ(drawer.WrappedLines()[0].text, u"alpha") << "without the gap it would hold alpha beta";
    report_test::Paper paper(int(width) + 10, 60);
    drawer.OutputText(*paper.Canvas(), report::haLeft, report::vaTop);
    auto firstInk = [&](int top, int bottom) {
        for (int x = 0; x < paper.Width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (paper.At(x, y) != gui::clWhite)
                    return x;
        return -1;
    };
    const int step = 13 + 2;
    EXPECT_GE(firstInk(0, step), 20);
    EXPECT_LT(firstInk(step, 2 * step), 5);
}

TEST_F(DrawTextTest, RotationNinetyStartsAtTheBottomLeft)
{
    drawer.SetOptions(false, false, 90, true, true, false, false);
    drawer.SetDimensions({0, 0, 40, 100}, {10, 10, 50, 110}, 0, 1, 1);
    drawer.LayOut({u"Wide"});
    report_test::Paper paper(80, 130);
    drawer.OutputText(*paper.Canvas(), report::haLeft, report::vaTop);
    const Ink ink = InkOf(paper);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.bottom, 95) << "from the bottom";
    EXPECT_LT(ink.right, 10 + 20) << "at the left";
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << "running upwards";
}

TEST_F(DrawTextTest, AFontTooLargeForTheTextLibraryLaysOutNothing)
{
    gui::TFont font;
    font.SetSize(3000);
    drawer.SetFont(font);
    LayOut({u"big"}, 100);
    EXPECT_TRUE(drawer.WrappedLines().empty());
    report_test::Paper paper(20, 20);
    drawer.OutputText(*paper.Canvas(), report::haLeft, report::vaTop);
    EXPECT_EQ(paper.Painted(), 0);
}

}  // namespace

namespace {

// A long paragraph with tags wrapped into many lines: every line has one tag per character (and one for
// the blank it was cut at), holds room for its own tags only (not for the rest of the paragraph it was
// cut from), and its tags are those of its own characters.
TEST_F(DrawTextTest, TheTagsOfALongParagraphGoLineByLine)
{
    std::u16string paragraph;
    for (int i = 0; i < 2000; ++i)
        paragraph += i % 3 == 0 ? u"<b>bold</b> " : u"plain words ";
    drawer.SetOptions(true, true, 0, true, true, false, false);
    LayOut({paragraph}, 300);
    const std::vector<std::u16string> lines = Lines(drawer);
    ASSERT_GT(lines.size(), 100u);
    report::TrptHTMLTagsList& tags = drawer.Tags();
    ASSERT_EQ(tags.Count(), int(lines.size()));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        const report::TrptHTMLTags& line = tags.Items(int(k));
        ASSERT_GE(line.size(), lines[k].size());
        ASSERT_LE(line.size(), lines[k].size() + 1);
        EXPECT_LE(line.capacity(), 2 * line.size() + 16);
        for (std::size_t i = 0; i < lines[k].size(); ++i) {
            const bool bold = (line[i].FontStyle & 1 << gui::fsBold) != 0;
            EXPECT_EQ(bold, lines[k][i] != u' ' && lines[k].find(u"bold", i >= 3 ? i - 3 : 0) <= i) << i;
        }
    }
}

}  // namespace
