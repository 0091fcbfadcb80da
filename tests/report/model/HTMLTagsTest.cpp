// The tag subset of report texts: which tags are taken out, what they give the characters after them,
// and that anything else (unknown or unfinished tags, bad colours) stays text.

#include "report/model/views/rptHTMLTags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using report::TrptHTMLTagsList;

constexpr gui::TFontStyles kBold = 1 << gui::fsBold;
constexpr gui::TFontStyles kItalic = 1 << gui::fsItalic;
constexpr gui::TFontStyles kUnderline = 1 << gui::fsUnderline;
constexpr gui::TFontStyles kStrike = 1 << gui::fsStrikeOut;

TEST(HTMLTags, TagsLeaveTheirTextAndMarkWhatFollows)
{
    struct Case {
        const char* name;
        std::u16string source;
        std::u16string text;
        int marked;  // index of a character of the text
        gui::TFontStyles style;
        gui::TColor color;
        int size;
    };
    const Case cases[] = {
        {"bold", u"a<b>b</b>c", u"abc", 1, kBold, 0, 10},
        {"after the bold", u"a<b>b</b>c", u"abc", 2, 0, 0, 10},
        {"letters ignore case", u"<I><u>x</U></i>", u"x", 0, kItalic | kUnderline, 0, 10},
        {"strike-out", u"<strike>s</strike>", u"s", 0, kStrike, 0, 10},
        {"hexadecimal colour", u"<font color=\"#FF8000\">c</font>", u"c", 0, 0, 0x0080FF, 10},
        {"named colour", u"<font color=red>c</font>d", u"cd", 0, 0, gui::clRed, 10},
        {"the colour ends with its closing tag", u"<font color=red>c</font>d", u"cd", 1, 0, 0, 10},
        {"subscript", u"H<sub>2</sub>O", u"H2O", 1, 0, 0, 7},
        {"unknown tag", u"<x>y", u"<x>y", 1, 0, 0, 10},
        {"bad hexadecimal", u"<font color=\"#12GG45\">z", u"<font color=\"#12GG45\">z", 0, 0, 0, 10},
        {"unfinished", u"<font color=", u"<font color=", 0, 0, 0, 10},
        {"nothing left: one blank in the attributes at the end", u"<b></b>", u" ", 0, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrptHTMLTagsList tags;
        tags.SetDefaults(0, 10, 0);
        std::u16string text = c.source;
        tags.ExtractTags(text);
        EXPECT_EQ(text, c.text);
        ASSERT_EQ(tags.Count(), 1);
        ASSERT_EQ(tags.Items(0).size(), c.text.size());
        const report::TrptHTMLTag& tag = tags.Items(0)[std::size_t(c.marked)];
        EXPECT_EQ(tag.FontStyle, c.style);
        EXPECT_EQ(tag.FontColor, c.color);
        EXPECT_EQ(tag.FontSize, c.size);
    }
}

// Each character knows its place in the source (tags counted), and whether its attributes change.
TEST(HTMLTags, CharactersKeepTheirSourcePlaces)
{
    TrptHTMLTagsList tags;
    tags.SetDefaults(0, 10, 0);
    std::u16string text = u"a<b>bc</b>d";
    tags.ExtractTags(text);
    const report::TrptHTMLTags& line = tags.Items(0);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0].SourcePos, 1);
    EXPECT_EQ(line[1].SourcePos, 5);
    EXPECT_EQ(line[2].SourcePos, 6);
    EXPECT_EQ(line[3].SourcePos, 11);
    EXPECT_TRUE(line[0].SameAsPrevious);
    EXPECT_FALSE(line[1].SameAsPrevious);
    EXPECT_TRUE(line[2].SameAsPrevious);
    EXPECT_FALSE(line[3].SameAsPrevious);

    // With tags off every "<" is text and nothing changes.
    TrptHTMLTagsList off;
    off.TagsEnabled = false;
    off.SetDefaults(0, 10, 0);
    std::u16string plain = u"a<b>b";
    off.ExtractTags(plain);
    EXPECT_EQ(plain, u"a<b>b");
    EXPECT_EQ(off.Items(0).size(), 5u);
}

}  // namespace
