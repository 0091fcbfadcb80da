// Wide texts convert with the code page of a charset, and a text the page cannot carry is refused
// with the quiet abort rather than written with replacement characters.

#include "LangFixture.h"
#include "TrFixture.h"

#include "platform/rtl/Charsets.h"
#include "platform/rtl/Exceptions.h"
#include "translation/WideText.h"

namespace translation_test {
namespace {

TEST(WideText, ConvertsWithTheCharsetsCodePageOrRefuses)
{
    struct Case {
        int charset;
        std::string ansi;
        std::u16string wide;
    };
    const Case cases[] = {
        {rtl::RUSSIAN_CHARSET, "\xCF\xF0\xE8\xE2\xE5\xF2", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {rtl::GREEK_CHARSET, "\xE1\xE2", u"\u03B1\u03B2"},
        {rtl::EASTEUROPE_CHARSET, "\x8A", u"\u0160"},
        {rtl::RUSSIAN_CHARSET, "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        EXPECT_EQ(translation::ToWide(c.ansi, c.charset), c.wide);
        EXPECT_EQ(translation::FromWide(c.wide, c.charset), c.ansi);
    }
    EXPECT_THROW(translation::FromWide(u"\u03B1", rtl::RUSSIAN_CHARSET), rtl::EAbort) << "no '?' in its place";
    EXPECT_THROW(translation::ToWide("\x82\xA0", rtl::SHIFTJIS_CHARSET), rtl::EAbort) << "a page not carried here";
    EXPECT_EQ(translation::ToWide("", rtl::SHIFTJIS_CHARSET), u"");
}

class WideTextCollect : public TranslationWindowTest {};

// A wide text the window's charset cannot carry is not collected as a mangled or empty text.
TEST_F(WideTextCollect, ATextThatDoesNotConvertIsNotCollected)
{
    TTrFixture& window = ReadFixture();
    translation::TtrLingua& lang = Lingua(window);
    lang.SetDesigning(true);
    Find<TColumnsHolder>(window, "ColumnsHolder1").wideText = u"\u4E2D";
    lang.CollectStrings();
    std::string line;
    for (int i = 0; i < lang.OtherStrings()->Count(); ++i)
        if (lang.OtherStrings()->Strings(i).starts_with("ColumnsHolder1.WideText"))
            line = lang.OtherStrings()->Strings(i);
    EXPECT_EQ(line, L("ColumnsHolder1.WideText|plain|schlicht|"));
    EXPECT_EQ(Lines(*lang.Collections()).find("Columns[0].Caption|First|Erste|") != std::string::npos, true)
        << "the later steps still run";
}

}  // namespace
}  // namespace translation_test
