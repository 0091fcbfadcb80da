// The bars' fonts taken from the system's: small caption and icon title fonts kept readable, and a
// copy of a font that stays the target's own.

#include "tests/bars/BarsFixture.h"

#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Font.h"

#include <string>

namespace barstest {
namespace {

// Changes the system's small caption and icon title fonts, has the bars' routines make fonts from
// them, and reads the results back as LOGFONT records to compare height, face and weight. Heights
// are negative, as Windows gives character heights, so -8 is smaller than -11, the least size the
// readable variants allow. The fixture saves both system settings before a test and puts them back
// afterwards, since they apply beyond the test itself.
win::LOGFONT LogFontOf(win::HFONT font)
{
    win::LOGFONT logFont;
    win::GetObject(font, sizeof(logFont), &logFont);
    return logFont;
}

class BarFontsTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, savedMetrics.cbSize, &savedMetrics, 0);
        win::SystemParametersInfo(win::SPI_GETICONTITLELOGFONT, sizeof(savedIconTitle), &savedIconTitle, 0);
    }
    void TearDown() override
    {
        // Restored whether or not the test passed, because a changed system font would otherwise
        // reach the tests that run later.
        win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, savedMetrics.cbSize, &savedMetrics, 0);
        win::SystemParametersInfo(win::SPI_SETICONTITLELOGFONT, sizeof(savedIconTitle), &savedIconTitle, 0);
        BarsTest::TearDown();
    }
    void SetSmallCaptionFont(win::LONG height, const char* face)
    {
        // Starts from the saved metrics and not the current ones, so nothing set by an earlier
        // case carries over.
        win::NONCLIENTMETRICS metrics = savedMetrics;
        metrics.lfSmCaptionFont.lfHeight = height;
        metrics.lfSmCaptionFont.lfFaceName = face;
        // A failed assertion leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    }
    void SetIconTitleHeight(win::LONG height)
    {
        win::LOGFONT iconTitle = savedIconTitle;
        iconTitle.lfHeight = height;
        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0));
    }

    win::NONCLIENTMETRICS savedMetrics;
    win::LOGFONT savedIconTitle;
};

TEST_F(BarFontsTest, SmallCaptionFontIsReadableInTheGivenFaceUnlessTheSystemFaceIsAsked)
{
    gui::TFont font;
    font.SetName("Courier New");
    struct Case {
        win::LONG systemHeight;
        bool useSystemFace;
        win::LONG height;
        const char* face;
    };
    // With the given face, -8 and -10 are raised to -11 while -15 stays; with the system face the
    // height is taken as it is, even -8. Two different faces show which font the name came from.
    const Case cases[] = {
        {-8, false, -11, "Courier New"},
        {-10, false, -11, "Courier New"},
        {-15, false, -15, "Courier New"},
        {-8, true, -8, "Tahoma"},
        {-15, true, -15, "Tahoma"},
    };
    for (const Case& c : cases) {
        SetSmallCaptionFont(c.systemHeight, "Tahoma");
        win::HFONT made = bars::uxBarCreateSmallCaptionFont(&font, c.useSystemFace);
        ASSERT_NE(made, nullptr);
        const win::LOGFONT logFont = LogFontOf(made);
        EXPECT_EQ(logFont.lfHeight, c.height) << c.systemHeight << " system face " << c.useSystemFace;
        EXPECT_EQ(std::string(logFont.lfFaceName), c.face) << c.systemHeight << " system face " << c.useSystemFace;
        // The routine hands over a new font handle each time, and the caller has to free it; its
        // description was copied out before.
        win::DeleteObject(made);
    }
}

TEST_F(BarFontsTest, AssignedFontIsACopyOptionallyAtTheIconTitleHeight)
{
    gui::TFont source;
    source.SetName("Times New Roman");
    source.SetHeight(-20);
    source.SetStyle(gui::TFontStyles(1u << gui::fsBold));
    gui::TFont target;

    // Without the icon title height the copy keeps everything, the height of -20 included.
    bars::uxBarAssignFontHandle(&source, &target, false);
    EXPECT_EQ(LogFontOf(target.Handle()), LogFontOf(source.Handle()));
    EXPECT_NE(target.Handle(), source.Handle()) << "the target has a font of its own";

    // Pairs of icon title height and expected height: -10 lies just under the limit and becomes
    // -11, while -13 is kept.
    const std::pair<win::LONG, win::LONG> heights[] = {{-9, -11}, {-10, -11}, {-13, -13}};
    for (const auto& [iconTitle, expected] : heights) {
        SetIconTitleHeight(iconTitle);
        // The same target is assigned again in each pass, so its previous height must be replaced;
        // the source's -20 plays no part here.
        bars::uxBarAssignFontHandle(&source, &target, true);
        const win::LOGFONT logFont = LogFontOf(target.Handle());
        EXPECT_EQ(logFont.lfHeight, expected) << iconTitle;
        EXPECT_EQ(std::string(logFont.lfFaceName), "Times New Roman");
        // Only the height comes from the icon title font; the bold weight, like the face, is still
        // the source's.
        EXPECT_EQ(logFont.lfWeight, LogFontOf(source.Handle()).lfWeight);
    }
}

}  // namespace
}  // namespace barstest
