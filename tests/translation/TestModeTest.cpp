// Test mode: texts nobody translated show as altered copies of their English texts, wherever they are
// looked up or applied, and only while the dispatcher's test mode is on.

#include "LangFixture.h"
#include "TrFixture.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Paint.h"

namespace translation_test {
namespace {

using translation::TTestModeKind;

class TestModeTest : public TranslationWindowTest {
protected:
    void TearDown() override
    {
        translation::SetTestTextMeasure(nullptr);
        TranslationWindowTest::TearDown();
    }

    // The fixture window linked to the dispatcher, with test mode of the kind given.
    translation::TtrLingua& Linked(TTrFixture& window, TTestModeKind kind, int percent = 100)
    {
        dispatcher.info.Active = true;
        dispatcher.info.Kind = kind;
        dispatcher.info.ExpandCharsPercent = percent;
        dispatcher.info.ExpandWidthPercent = percent;
        translation::TtrLingua& lang = Lingua(window);
        lang.SetLangDispatcher(&dispatcher);
        return lang;
    }

    TTestModeDispatcher dispatcher;
};

// The width of a text in Liberation Sans at 8 points on the screen, which "Tahoma" maps to.
int WidthOnScreen(const std::string& text)
{
    gui::TFont font;
    font.SetName("Liberation Sans");
    font.SetSize(8);
    win::HDC dc = win::GetDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(dc, font.Handle());
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    return size.cx;
}

TEST_F(TestModeTest, SettingsArePublishedWithTheirDefaults)
{
    translation::TTestModeInfo info;
    std::string published;
    for (const classes::TPropInfo& prop : info.ClassType().Properties())
        published += prop.name + "="
            + (prop.Kind() == classes::TTypeKind::Enumeration ? classes::GetEnumProp(info, prop)
                                                               : classes::GetPropValue(info, prop).ToString())
            + " ";
    EXPECT_EQ(published, "Active=False Kind=tmkExpandWidth ExpandWidthPercent=100 ExpandCharsPercent=100 PaddingChar=* ");
}

TEST_F(TestModeTest, EachKindAltersTheText)
{
    struct Case {
        TTestModeKind kind;
        int percent;
        const char* text;
        const char* altered;
    };
    const Case cases[] = {
        {translation::tmkExpandChars, 50, "abc", "abc*"},
        {translation::tmkExpandChars, 100, "abc", "a*b*c*"},
        {translation::tmkExpandChars, 0, "abc", "abc"},
        {translation::tmkFlipCase, 100, "Save As", "sAVE aS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altered);
        TTrFixture& window = ReadFixture();
        EXPECT_EQ(translation::TestTransform(Linked(window, c.kind, c.percent), c.text), c.altered);
    }
}

TEST_F(TestModeTest, ExpandWidthPadsFromTheEndUntilTwiceAsWide)
{
    TTrFixture& window = ReadFixture();
    const std::string expanded = translation::TestTransform(Linked(window, translation::tmkExpandWidth), "OK");
    ASSERT_GT(expanded.size(), 2u);
    EXPECT_EQ(expanded.front(), 'O');
    EXPECT_EQ(expanded.back(), 'K');
    EXPECT_EQ(expanded.find_first_not_of("*", 1), expanded.size() - 1) << expanded;
    EXPECT_GE(WidthOnScreen(expanded), 2 * WidthOnScreen("OK")) << expanded;
    std::string narrower = expanded;
    narrower.erase(narrower.find('*'), 1);
    EXPECT_LT(WidthOnScreen(narrower), 2 * WidthOnScreen("OK")) << "one pad fewer is too narrow";
}

// Padding that adds no width, or a font that cannot be measured, ends the expansion.
TEST_F(TestModeTest, ExpandWidthEndsWhenPaddingAddsNoWidth)
{
    auto letters = [](std::string_view text) {
        int width = 0;
        for (char c : text)
            width += c == '*' ? 0 : 7;
        return width;
    };
    EXPECT_EQ(translation::ExpandWidth("OK", 100, '*', letters), "O*K");
    EXPECT_EQ(translation::ExpandWidth("OK", 100, '*', [](std::string_view) { return 0; }), "OK");
    EXPECT_EQ(translation::ExpandWidth("", 100, '*', letters), "");
    // However the measure behaves, (target - width) + 1 insertions are the most: here 10 + 1.
    auto oddMeasure = [](std::string_view t) { return t == "ok" ? 10 : int(t.size()); };
    EXPECT_EQ(translation::ExpandWidth("ok", 100, '*', oddMeasure).size(), 2u + 11u);
}

// A long text is not measured again after every padding: that would cost its length squared.
TEST_F(TestModeTest, ExpandWidthMeasuresALongTextAFewTimesOnly)
{
    int calls = 0;
    auto measure = [&calls](std::string_view t) {
        ++calls;
        return int(t.size()) * 6;
    };
    const std::string expanded = translation::ExpandWidth(std::string(10000, 'x'), 100, '*', measure);
    EXPECT_EQ(expanded.size(), 20000u);
    EXPECT_LE(calls, 5);
}

// The fixture's "IDS_5" has no German text: the run-time look-up, the line search and an applied
// caption all show the flipped English text while test mode is on, the English text when it is off.
TEST_F(TestModeTest, MissingGermanTextsShowFlippedEverywhere)
{
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        TTrFixture& window = ReadFixture();
        translation::TtrLingua& lang = Linked(window, translation::tmkFlipCase);
        dispatcher.info.Active = active;
        lang.Captions()->SetStrings(1, L("Label1|Customer||"));
        lang.SetActiveLanguage(2);
        EXPECT_EQ(lang.LookupStringOrDefault("IDS_5"), active ? "sAVE ACTIVE PROJECT?" : "Save active project?");
        EXPECT_EQ(lang.FindTranslatedString(*lang.Strings(), "IDS_6", true), "Ventilator");
        rtl::TStringList lines;
        lines.Assign(*lang.Strings());
        EXPECT_EQ(lang.FindTranslatedString(lines, "IDS_5", true), active ? "sAVE ACTIVE PROJECT?" : "Save active project?")
            << "line search";
        EXPECT_EQ(Find<gui::TLabel>(window, "Label1").Caption(), active ? "cUSTOMER" : "Customer");
        EXPECT_EQ(lang.LookupString("IDS_5"), active ? "sAVE ACTIVE PROJECT?" : "");
    }
}

}  // namespace
}  // namespace translation_test
