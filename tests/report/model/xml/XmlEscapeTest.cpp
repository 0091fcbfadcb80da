/*
 * Checks how text is escaped for XML attributes, how references are decoded again, and how variant
 * values become attribute text. Escaping writes decimal references, and decoding also takes
 * hexadecimal ones and four named ones. Decoding yields either 8-bit text in a chosen encoding or
 * wide text, so one input is compared with up to three expected forms. The 8-bit results need a
 * known process code page and the value texts need known format settings, so the tests fix both
 * before comparing.
 */
#include "report/model/xml/rptXML.h"

#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

namespace {

using report::StrToXML;
using report::XMLToStr;

TEST(XmlEscape, SpecialCharactersBecomeNumericReferences)
{
    struct Case {
        std::string text;
        std::string xml;
    };
    // A complete "&quot;" is taken as a quotation mark that is already escaped and becomes
    // "&#34;". Other ampersands are escaped themselves: "&amp;" turns into "&#38;amp;", and
    // "x&quot" without its semicolon into "x&#38;quot".
    const Case cases[] = {
        {"a\"b", "a&#34;b"},
        {"&quot;", "&#34;"},
        {"&", "&#38;"},
        {"&amp;", "&#38;amp;"},
        {"<>", "&#60;&#62;"},
        {"\r\n", "&#13;&#10;"},
        {"plain text", "plain text"},
        {"", ""},
        {"x&quot", "x&#38;quot"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToXML(c.text), c.xml) << c.text;
        // Reading undoes the escaping except for "&quot;", which was written as "&#34;" and so
        // comes back as a bare quotation mark.
        EXPECT_EQ(XMLToStr(c.xml), c.text == "&quot;" ? "\"" : c.text) << c.xml;
    }
}

// The output does not depend on the length of the text (the original switched its method at 32).
TEST(XmlEscape, LongAndShortTextsEscapeAlike)
{
    for (std::size_t length : {31u, 32u, 33u}) {
        // First, middle and last position, so the plain run before or after the reference is empty
        // at the ends; for length 31 the middle is 15.
        for (std::size_t at : {std::size_t(0), length / 2, length - 1}) {
            std::string text(length, 'x');
            std::string expected(length, 'x');
            for (const auto& [c, reference] : {std::pair<char, std::string>{'"', "&#34;"}, {'&', "&#38;"},
                                               {'<', "&#60;"}, {'\n', "&#10;"}}) {
                text[at] = c;
                expected = std::string(at, 'x') + reference + std::string(length - at - 1, 'x');
                EXPECT_EQ(StrToXML(text), expected) << length << " " << at;
                EXPECT_EQ(XMLToStr(expected), text);
            }
        }
        // The entity is six characters long, so the whole text again has exactly the length under
        // test. A length below 6 would wrap the unsigned subtraction.
        std::string quot = std::string(length - 6, 'y') + "&quot;";
        EXPECT_EQ(StrToXML(quot), std::string(length - 6, 'y') + "&#34;");
    }
}

// A reference is its character in the encoding of the text it stands in (the UTF-8 of a memo's text,
// the code page of any other text), and that character in wide text whichever the encoding; what names
// no character stays as written.
TEST(XmlEscape, ReadingDecodesReferencesInTheTextsEncodingAndLeavesTheRest)
{
    const testsupport::UsingCodePage westernEuropean(1252);
    struct Case {
        std::string xml;
        std::string codePage;
        std::string utf8;
        std::u16string wide;
    };
    // Code page 1252 has the euro sign at 80 but nothing for U+1F600, hence "\x80?" in the second
    // column. Decoding is a single pass: "&#38;#34;" gives "&#34;" and stops there. Zero, the
    // surrogates (55296 is D800) and 1114112, one past the last code point 10FFFF, are left as
    // written.
    const Case cases[] = {
        {"&quot;&amp;&lt;&gt;", "\"&<>", "\"&<>", u"\"&<>"},
        {"&#233;", "\xE9", "\xC3\xA9", u"\u00E9"},
        {"&#255;", "\xFF", "\xC3\xBF", u"\u00FF"},
        {"&#8364;", "\x80", "\xE2\x82\xAC", u"\u20AC"},
        {"&#x20AC;&#X1f600;", "\x80?", "\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u20AC\U0001F600"},
        {"&#256;", "?", "\xC4\x80", u"\u0100"},
        {"&#1114111;", "?", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"&#065;&#66;&#x41;", "ABA", "ABA", u"ABA"},
        {"&#38;#34;", "&#34;", "&#34;", u"&#34;"},
        {"&apos;", "&apos;", "&apos;", u"&apos;"},
        {"x&#65", "x&#65", "x&#65", u"x&#65"},
        {"&#;", "&#;", "&#;", u"&#;"},
        {"&#0;", "&#0;", "&#0;", u"&#0;"},
        {"&#55296;", "&#55296;", "&#55296;", u"&#55296;"},
        {"&#xDFFF;", "&#xDFFF;", "&#xDFFF;", u"&#xDFFF;"},
        {"&#1114112;", "&#1114112;", "&#1114112;", u"&#1114112;"},
        {"&#x;", "&#x;", "&#x;", u"&#x;"},
        {"&#x4G;", "&#x4G;", "&#x4G;", u"&#x4G;"},
        {"&#99999999999999999999;", "&#99999999999999999999;", "&#99999999999999999999;",
         u"&#99999999999999999999;"},
        {"&", "&", "&", u"&"},
        {"&#", "&#", "&#", u"&#"},
        {"a&b;c", "a&b;c", "a&b;c", u"a&b;c"},
    };
    using report::TrptXMLEncoding;
    for (const Case& c : cases) {
        EXPECT_EQ(XMLToStr(c.xml), c.codePage) << c.xml;
        EXPECT_EQ(XMLToStr(c.xml, TrptXMLEncoding::Utf8), c.utf8) << c.xml;
        EXPECT_EQ(report::XMLToWide(c.xml, TrptXMLEncoding::Utf8), c.wide) << c.xml;
        // The inputs are plain ASCII, so both encodings must lead to the same wide text.
        EXPECT_EQ(report::XMLToWide(c.xml, TrptXMLEncoding::CodePage), c.wide) << c.xml;
    }
    // The bytes around a reference are read in the text's own encoding.
    EXPECT_EQ(report::XMLToWide("\xE9&#233;", TrptXMLEncoding::CodePage), u"\u00E9\u00E9");
    // Two raw bytes and one reference give the same character twice; read in page 1252, those two
    // bytes would be two characters.
    EXPECT_EQ(report::XMLToWide("\xC3\xA9&#233;", TrptXMLEncoding::Utf8), u"\u00E9\u00E9");
    EXPECT_EQ(XMLToStr("\xC3\xA9&#233;", TrptXMLEncoding::Utf8), "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(XMLToStr("\xE9&#233;"), "\xE9\xE9");
}

TEST(XmlEscape, ValuesAsAttributeText)
{
    rtl::FormatSettings& settings = rtl::DefaultFormatSettings();
    // The settings are shared by the whole process, so a copy is kept and put back at the end. An
    // ASSERT in between would return before that step on failure.
    const rtl::FormatSettings saved = settings;
    settings.DecimalSeparator = '.';
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.DateSeparator = '.';
    EXPECT_EQ(report::ValueToXML(rtl::Variant(std::int16_t(-5))), "-5");
    EXPECT_EQ(report::ValueToXML(rtl::Variant(12345678)), "12345678");
    // A byte is written as a number, not as the character with that code.
    EXPECT_EQ(report::ValueToXML(rtl::Variant(std::uint8_t(200))), "200");
    EXPECT_EQ(report::ValueToXML(rtl::Variant(2.5)), "2.5");
    // The float is widened to double and shown with 15 significant digits, which brings out its
    // rounding error.
    EXPECT_EQ(report::ValueToXML(rtl::Variant(0.1f)), "0.100000001490116");
    // Currency counts in ten-thousandths, so 12345 is 1.2345.
    EXPECT_EQ(report::ValueToXML(rtl::Variant(rtl::Currency::FromScaled(12345))), "1.2345");
    // The added 0.75 is 18:00; the time of day is dropped from the text.
    EXPECT_EQ(report::ValueToXML(rtl::Variant::FromDate(rtl::EncodeDate(2024, 2, 29) + 0.75)), "29.02.2024");
    EXPECT_EQ(report::ValueToXML(rtl::Variant("a<b")), "a&#60;b");
    EXPECT_EQ(report::ValueToXML(rtl::Variant(std::u16string(u"\"q\""))), "&#34;q&#34;");
    EXPECT_EQ(report::ValueToXML(rtl::Variant(true)), "1");
    EXPECT_EQ(report::ValueToXML(rtl::Variant(false)), "0");
    EXPECT_EQ(report::ValueToXML(rtl::Variant()), "");
    EXPECT_EQ(report::ValueToXML(rtl::Variant::Null()), "");
    EXPECT_EQ(report::ValueToXML(rtl::Variant(std::int64_t(1) << 40)), "");
    settings = saved;
}

}  // namespace
