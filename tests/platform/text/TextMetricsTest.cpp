/*
 * Checks that what a DC reports about its font (metrics, widths, extents, face name and file
 * bytes) agrees with what the font engine says of the face itself. The parameterised fixture
 * selects a font into a DC of a given resolution and also realises the same LOGFONT at the same
 * resolution as face_, and the tests put each question to both. A second suite covers refused
 * arguments and empty text. A third measures the same texts at 96 and 600 dpi and allows only for
 * the rounding to whole pixels.
 */
#include "platform/text/TextMetrics.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/Surface.h"
#include "platform/rtl/Exceptions.h"
#include "platform/text/DrawText.h"
#include "platform/text/FontEngine.h"
#include "platform/text/detail/FontEngine.h"
#include "platform/text/detail/FontMetrics.h"
#include "platform/wintypes/LogFont.h"

#include "tests/platform/text/TextLibraryFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace win;
using namespace win::detail;

struct FontCase {
    const char* face;
    LONG height;  // 0: the default 12 points, which depends on the resolution
    LONG weight;
};

// The heights cover the three readings of lfHeight: negative for the character height, positive
// for the cell height, and zero for the default.
constexpr FontCase kFonts[] = {{"Arial", -11, FW_NORMAL}, {"Times New Roman", 0, FW_BOLD}, {"Courier New", 20, FW_NORMAL}};
constexpr int kDpis[] = {96, 600};

// A device context of its own device at the resolution under test, with a font selected.
class TextMetricsTest : public wintest::TextLibraryTest, public ::testing::WithParamInterface<std::tuple<FontCase, int>> {
protected:
    void SetUp() override
    {
        TextLibraryTest::SetUp();
        const auto [font, dpi] = GetParam();
        logFont_.lfHeight = font.height;
        logFont_.lfWeight = font.weight;
        logFont_.lfFaceName = font.face;
        Device device;
        device.technology = DT_RASPRINTER;
        device.dpiX = device.dpiY = dpi;
        device.resolution = SIZE{surface_.Width(), surface_.Height()};
        dc_ = CreateDeviceSurfaceDC(surface_, device, POINT{0, 0});
        font_ = CreateFontIndirect(&logFont_);
        SelectObject(dc_, font_);
        // Realised straight from the LOGFONT rather than through the DC, with the same dpi as the
        // device, so its numbers can be compared with the DC's one to one.
        face_ = RealizeFont(logFont_, dpi);
    }
    void TearDown() override
    {
        // The face is let go before the base TearDown finalizes the font engine.
        face_.reset();
        DeleteDC(dc_);
        DeleteObject(font_);
        TextLibraryTest::TearDown();
    }

    // These tests only measure, so four by four pixels are enough.
    Surface surface_{4, 4};
    LOGFONT logFont_;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    std::shared_ptr<const FontFace> face_;
};

// Uses expectations rather than assertions, so one call reports every compared field that differs
// instead of stopping at the first.
void ExpectSame(const TEXTMETRIC& actual, const TEXTMETRIC& expected)
{
    EXPECT_EQ(actual.tmHeight, expected.tmHeight);
    EXPECT_EQ(actual.tmAscent, expected.tmAscent);
    EXPECT_EQ(actual.tmDescent, expected.tmDescent);
    EXPECT_EQ(actual.tmInternalLeading, expected.tmInternalLeading);
    EXPECT_EQ(actual.tmExternalLeading, expected.tmExternalLeading);
    EXPECT_EQ(actual.tmAveCharWidth, expected.tmAveCharWidth);
    EXPECT_EQ(actual.tmMaxCharWidth, expected.tmMaxCharWidth);
    EXPECT_EQ(actual.tmWeight, expected.tmWeight);
    EXPECT_EQ(actual.tmFirstChar, expected.tmFirstChar);
    EXPECT_EQ(actual.tmLastChar, expected.tmLastChar);
    EXPECT_EQ(actual.tmDefaultChar, expected.tmDefaultChar);
    EXPECT_EQ(actual.tmBreakChar, expected.tmBreakChar);
    EXPECT_EQ(actual.tmPitchAndFamily, expected.tmPitchAndFamily);
    EXPECT_EQ(actual.tmCharSet, expected.tmCharSet);
}

TEST_P(TextMetricsTest, MetricsAreThoseOfTheSelectedFontAtTheDeviceResolution)
{
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetricsA(dc_, &metrics));
    ExpectSame(metrics, TextMetricsA(*face_));
    // The default height is 12 points, so a finer device must realise it with more pixels.
    if (std::get<0>(GetParam()).height == 0 && std::get<1>(GetParam()) > 96) {
        // 12 points are 12 * 96 / 72 = 16 pixels at 96 dpi and 12 * 600 / 72 = 100 at 600 dpi.
        EXPECT_GT(metrics.tmHeight, TextMetricsA(*RealizeFont(logFont_, 96)).tmHeight);
    }
    ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
    ExpectSame(metrics, TextMetricsW(*face_));

    // With no buffer the call answers with the size it needs.
    EXPECT_EQ(GetOutlineTextMetricsA(dc_, 0, nullptr), sizeof(OUTLINETEXTMETRIC));
    OUTLINETEXTMETRIC outline;
    ASSERT_EQ(GetOutlineTextMetricsW(dc_, sizeof outline, &outline), sizeof outline);
    const OUTLINETEXTMETRIC expected = OutlineTextMetricsW(*face_);
    ExpectSame(outline.otmTextMetrics, expected.otmTextMetrics);
    EXPECT_EQ(outline.otmsUnderscorePosition, expected.otmsUnderscorePosition);
    EXPECT_EQ(outline.otmsStrikeoutSize, expected.otmsStrikeoutSize);
    EXPECT_EQ(outline.otmpFaceName, expected.otmpFaceName);
    // One byte too few is refused with 0 rather than filled in part.
    EXPECT_EQ(GetOutlineTextMetricsA(dc_, sizeof outline - 1, &outline), 0u);
}

TEST_P(TextMetricsTest, CharacterWidthsAreThoseOfTheFace)
{
    // Both ends of a range count, so 32 to 126 is 126 - 32 + 1 = 95 widths. The second range,
    // 0x410 to 0x410 + 94, has the same length and overwrites the whole buffer.
    std::array<int, 95> widths{};
    ASSERT_TRUE(GetCharWidth32A(dc_, 32, 126, widths.data()));
    EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), CharWidthA(*face_, 32, 126));
    ASSERT_TRUE(GetCharWidthW(dc_, 0x410, 0x410 + 94, widths.data()));
    EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), CharWidthW(*face_, 0x410, 0x410 + 94));

    std::array<ABC, 3> abc{};
    ASSERT_TRUE(GetCharABCWidthsW(dc_, 'W', 'Y', abc.data()));
    const auto expected = CharABCWidthsW(*face_, 'W', 'Y');
    for (std::size_t i = 0; i < abc.size(); ++i) {
        EXPECT_EQ(abc[i].abcA, expected[i].abcA);
        EXPECT_EQ(abc[i].abcB, expected[i].abcB);
        EXPECT_EQ(abc[i].abcC, expected[i].abcC);
    }
    // A refused range leaves the buffer as it was.
    widths.fill(-7);
    // The range runs past 255, the last single-byte character. This is reported by an exception,
    // not by a FALSE result.
    EXPECT_THROW(GetCharWidthA(dc_, 200, 300, widths.data()), rtl::EInvalidArgument);
    EXPECT_EQ(widths[0], -7);
}

TEST_P(TextMetricsTest, ExtentsAreThoseOfTheFace)
{
    // Both strings hold the same characters, so the wide calls are held to the extent computed
    // from the narrow text.
    const std::string text = "Savings\t12.5%";
    const std::u16string wide = u"Savings\t12.5%";
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(dc_, text.data(), int(text.size()), &size));
    const SIZE expected = TextExtentPoint32(*face_, text);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    ASSERT_TRUE(GetTextExtentPoint32W(dc_, wide.data(), int(wide.size()), &size));
    EXPECT_EQ(size.cx, expected.cx);

    // Half the full width makes the limit cut the text, so fit is tested on a partial answer.
    const int half = expected.cx / 2;
    const TextExtentEx ex = TextExtentExPoint(*face_, wide, half);
    // No count of characters can be -1, so a call that leaves fit unwritten shows up.
    int fit = -1;
    std::vector<int> dx(wide.size());
    ASSERT_TRUE(GetTextExtentExPointW(dc_, wide.data(), int(wide.size()), half, &fit, dx.data(), &size));
    EXPECT_EQ(fit, ex.fit);
    EXPECT_EQ(dx, ex.dx);
    EXPECT_EQ(size.cx, ex.size.cx);
    // Without fit the maximum does not limit anything.
    std::vector<int> all(text.size());
    // The limit of 1 pixel would cut the text at once if it applied. With fit null every advance
    // is still filled in, and the last one is the full width.
    ASSERT_TRUE(GetTextExtentExPointA(dc_, text.data(), int(text.size()), 1, nullptr, all.data(), &size));
    EXPECT_EQ(all.back(), expected.cx);

    const int stops[] = {40, 200};
    const SIZE tabbed = TabbedTextExtent(*face_, text, stops);
    // The result packs the width into the low word and the height into the high word, so the
    // expected value is built the same way.
    EXPECT_EQ(GetTabbedTextExtentA(dc_, text.data(), int(text.size()), 2, stops),
              DWORD(MAKELONG(WORD(tabbed.cx), WORD(tabbed.cy))));
    EXPECT_EQ(GetTabbedTextExtentW(dc_, wide.data(), int(wide.size()), 2, stops),
              DWORD(MAKELONG(WORD(tabbed.cx), WORD(tabbed.cy))));
}

TEST_P(TextMetricsTest, FaceNameAndFileData)
{
    const std::string name(face_->FaceName());
    // The count includes the terminating null: a five-letter name gives 6.
    EXPECT_EQ(GetTextFaceA(dc_, 0, nullptr), int(name.size()) + 1);
    char buffer[LF_FACESIZE];
    ASSERT_EQ(GetTextFaceA(dc_, sizeof buffer, buffer), int(name.size()) + 1);
    EXPECT_EQ(std::string(buffer), name);
    // Cut to the buffer, terminated.
    ASSERT_EQ(GetTextFaceA(dc_, 4, buffer), 4);
    // Of the 4 characters one is the terminator, so a face named Arial would come back as Ari.
    EXPECT_EQ(std::string(buffer), name.substr(0, 3));
    char16_t wide[LF_FACESIZE];
    ASSERT_EQ(GetTextFaceW(dc_, LF_FACESIZE, wide), int(name.size()) + 1);
    // The name is widened one char at a time, which is right only while it is plain ASCII.
    EXPECT_EQ(std::u16string(wide), std::u16string(name.begin(), name.end()));

    const auto file = face_->FileData();
    EXPECT_EQ(GetFontData(dc_, 0, 0, nullptr, 0), DWORD(file.size()));
    // With no buffer the call returns how many bytes lie from the offset to the end of the file.
    EXPECT_EQ(GetFontData(dc_, 0, 100, nullptr, 0), DWORD(file.size() - 100));
    // The buffer is larger than the 10 bytes left after the offset. Only those 10 are copied and
    // counted, and the filler 0xEE at index 10 shows that nothing was written after them.
    std::vector<std::uint8_t> tail(64, 0xEE);
    ASSERT_EQ(GetFontData(dc_, 0, DWORD(file.size() - 10), tail.data(), DWORD(tail.size())), 10u);
    EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 10, file.end() - 10));
    EXPECT_EQ(tail[10], 0xEE);
    // An offset past the end of the file is an error, not an empty read.
    EXPECT_EQ(GetFontData(dc_, 0, DWORD(file.size() + 1), tail.data(), 4), GDI_ERROR);
    EXPECT_EQ(GetFontData(dc_, 0x656D616E /* a table tag */, 0, nullptr, 0), GDI_ERROR);

    // The shared file is the engine's own bytes, not a copy, and another size of the face shares them.
    const auto shared = GetFontFile(dc_);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->data(), file.data());
    EXPECT_EQ(shared->size(), file.size());
    LOGFONT larger = logFont_;
    // A height none of the kFonts entries uses, so the second font really is another size.
    larger.lfHeight = -300;
    const HFONT other = CreateFontIndirect(&larger);
    const HGDIOBJ previous = SelectObject(dc_, other);
    EXPECT_EQ(GetFontFile(dc_), shared);
    // The fixture's font goes back in before the other is deleted, since a font must not be
    // deleted while a DC holds it.
    SelectObject(dc_, previous);
    DeleteObject(other);
}

// Three fonts at two resolutions run each TEST_P six times.
INSTANTIATE_TEST_SUITE_P(FontsAndResolutions, TextMetricsTest,
                         ::testing::Combine(::testing::ValuesIn(kFonts), ::testing::ValuesIn(kDpis)));

class TextMetricsFailureTest : public wintest::TextLibraryTest {};

TEST_F(TextMetricsFailureTest, InvalidHandlesAndArgumentsFail)
{
    TEXTMETRIC metrics;
    SIZE size;
    int widths[2];
    // Each call reports a null DC with its own failure value: FALSE, GDI_ERROR or a null pointer.
    EXPECT_FALSE(GetTextMetricsA(nullptr, &metrics));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
    EXPECT_EQ(GetFontData(nullptr, 0, 0, nullptr, 0), GDI_ERROR);
    EXPECT_EQ(GetFontFile(nullptr), nullptr);

    // No font is selected here, so the measurements further down use the one a new DC starts with.
    const HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(GetTextMetricsW(dc, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "a", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(dc, nullptr, 2, &size));
    EXPECT_FALSE(GetCharWidthA(dc, 'a', 'b', nullptr));
    // Read directly after the refused call, before another call can replace the error code.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // One tab stop is announced but no array is given, which is refused with a zero extent.
    EXPECT_EQ(GetTabbedTextExtentA(dc, "a\tb", 3, 1, nullptr), 0u);
    // An empty text measures the cell height and no width.
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(size.cy, metrics.tmHeight);
    EXPECT_TRUE(GetCharWidthA(dc, 'a', 'b', widths));
    DeleteDC(dc);
}

class TextResolutionTest : public wintest::TextLibraryTest {};

TEST_F(TextResolutionTest, TextMeasuresAlikeOnTheScreenAndScaledOnA600DpiDevice)
{
    // Adding 36, half of 72, rounds to the nearest pixel. 15 points give (15 * 96 + 36) / 72 = 20
    // at 96 dpi and (15 * 600 + 36) / 72 = 125 at 600 dpi.
    const auto pixels = [](int points, int dpi) { return (points * dpi + 36) / 72; };
    Surface surface(4, 4);
    Device device;
    device.technology = DT_RASPRINTER;
    device.dpiX = device.dpiY = 600;
    device.resolution = SIZE{4, 4};
    // Dividing a printer measure by 6.25 turns it into screen pixels: 125 / 6.25 = 20.
    const double scale = 600.0 / 96.0;
    // A 15-point font with its height scaled by each device the way the program asks for one, and the
    // default height of 12 points, which the device scales itself.
    for (const bool scaled : {true, false}) {
        SCOPED_TRACE(scaled);
        // Returns the font the DC held before, which the end of the loop needs to put back.
        const auto select = [&](HDC dc, int dpi) {
            LOGFONT logFont;
            logFont.lfHeight = scaled ? -pixels(15, dpi) : 0;
            logFont.lfFaceName = "Arial";
            return SelectObject(dc, CreateFontIndirect(&logFont));
        };
        const HDC screen = CreateCompatibleDC(nullptr);
        const HGDIOBJ screenFont = select(screen, 96);
        const HDC printer = CreateDeviceSurfaceDC(surface, device, POINT{0, 0});
        const HGDIOBJ printerFont = select(printer, 600);
        for (const std::string text : {"The quick brown fox", "WWWW iiii llll", "Energy savings 1,234.56 kWh", "a"}) {
            SCOPED_TRACE(text);
            const int count = int(text.size());
            SIZE coarse, fine;
            ASSERT_TRUE(GetTextExtentPoint32A(screen, text.data(), count, &coarse));
            ASSERT_TRUE(GetTextExtentPoint32A(printer, text.data(), count, &fine));
            // Each screen advance is rounded to a whole screen pixel.
            EXPECT_LE(std::abs(fine.cx / scale - coarse.cx), count);
            // The cell is the ascent and the descent, each rounded up to a whole pixel.
            EXPECT_LE(std::abs(fine.cy / scale - coarse.cy), 2.0);
            // DT_CALCRECT draws nothing: it widens the empty rectangle to the text and returns the
            // height, so both must match the extent measured on the same DC.
            RECT rect{0, 0, 0, 0};
            EXPECT_EQ(DrawTextA(printer, text.data(), count, &rect, DT_CALCRECT | DT_SINGLELINE), fine.cy);
            EXPECT_EQ(rect.right, fine.cx);
        }
        // Putting the earlier font back returns the one made by select, so it is deleted only once
        // the DC has let go of it.
        DeleteObject(SelectObject(printer, printerFont));
        DeleteObject(SelectObject(screen, screenFont));
        DeleteDC(printer);
        DeleteDC(screen);
    }
}

}  // namespace
