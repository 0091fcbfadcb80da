// What the extended items share: the "Today" and "Clear" texts, a path shortened to fit a menu whatever
// its length, a date read from any text or the null date, the host form's background, and the pictures
// of the items and of the font list.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarImageSpin.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Dates.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace barstest {
namespace {

using ExtSharedTest = BarControlTest;

// Measures in the font that the screen's device context has selected, so the result is in pixels
// of that font and not of a menu's. The length is passed explicitly, and the caller's 300-pixel
// limit is checked against this width.
int ScreenTextWidth(const std::string& text)
{
    const win::HDC dc = win::GetDC(nullptr);
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    // A context taken with GetDC has to be given back with the same window argument, here null for
    // the whole screen.
    win::ReleaseDC(nullptr, dc);
    return size.cx;
}

TEST_F(ExtSharedTest, TheNavigatorsButtonsReadTodayAndClear)
{
    EXPECT_EQ(bars::uxBarTodayText(), "Today");
    EXPECT_EQ(bars::uxBarClearText(), "Clear");
}

TEST_F(ExtSharedTest, AShortenedPathKeepsItsFileNameAndFitsThreeHundredPixels)
{
    std::string deep = "/home/user";
    // The text grows from 10 characters in steps of 9 and stops at 586, the first length not below
    // 580. With the 17 characters of "/pump-station.rvx" the path has 603.
    while (deep.size() < 580) {
        deep += "/projects";
    }
    // The second path is a single name of 560 characters before the file name, 568 in all, so it
    // offers no inner folders that could be left out one by one.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"600 characters", deep + "/pump-station.rvx"},
        {"past the old 521-character cut", std::string(560, 'x') + "/fan.rvx"},
        {"short", "/home/user/fan.rvx"},
    };
    for (const auto& c : cases) {
        // The slash stays in the compared tail, so "/home/user/fan.rvx" gives "/fan.rvx". Each
        // path in the table has a slash, so rfind finds one.
        const std::string fileName = c.path.substr(c.path.rfind('/'));
        const std::string shortened = bars::uxBarShortenPath(c.path);
        // This must stop the test: were the result shorter than the file name, the unsigned
        // subtraction in the next line would wrap and substr would throw.
        ASSERT_GE(shortened.size(), fileName.size()) << c.name;
        EXPECT_EQ(shortened.substr(shortened.size() - fileName.size()), fileName) << c.name;
        EXPECT_LE(ScreenTextWidth(shortened), 300) << c.name;
        // The branch goes by the measured width and not by the case, since whether a path fits
        // depends on the font.
        if (ScreenTextWidth(c.path) <= 300) {
            EXPECT_EQ(shortened, c.path) << c.name << ": a path that fits stays whole";
        } else {
            EXPECT_NE(shortened.find("..."), std::string::npos) << c.name;
        }
    }
}

TEST_F(ExtSharedTest, ATextGivesItsDateOrTheNullDate)
{
    // The bits are compared, so a change of the constant too small to show in printed digits still
    // fails. The pattern is a finite number and not a NaN, so the comparisons with == further down
    // work.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(bars::uxBarNullDate), 0xC1255CC000000000u);
    const rtl::TDateTime ides = rtl::EncodeDate(2021, 3, 15);
    // The text is made by DateToStr and not written out, so the check holds whatever order of day,
    // month and year the current format has.
    EXPECT_EQ(bars::uxBarStrToDate(rtl::DateToStr(ides)), ides);
    // No entry may be readable as a date in either order: in "31.02.2021", for example, 31 is
    // neither a day of February nor a month.
    const struct {
        const char* name;
        std::string text;
    } nulls[] = {
        {"empty", ""},
        {"no date in February", "31.02.2021"},
        {"10,000 characters", std::string(10000, '7')},
        {"control characters", std::string("\x01\x02\x1b\t\r\n", 6)},
        {"double-byte text", "\x93\xfa\x95\x74\x82\xcc\x95\xb6\x8e\x9a"},
        {"words", "the ides of March"},
    };
    for (const auto& c : nulls) {
        EXPECT_EQ(bars::uxBarStrToDate(c.text), bars::uxBarNullDate) << c.name;
    }
}

TEST_F(ExtSharedTest, AHostFormWithoutAnItemControlErasesWithItsBrush)
{
    MakeForm(200, 100);
    auto* host = new bars::TPlaceForm(form);
    host->SetBorderStyle(gui::bsNone);
    host->SetBounds(0, 0, 40, 20);
    host->Brush()->SetColor(gui::TColor(0x336699));
    // The surface is given black, a colour other than the brush's, so the pixel read below tells
    // whether the erase painted.
    testsupport::Surface surface(40, 20, win::RGB(0, 0, 0));
    // The message carries the device context in its first parameter, which lets the test choose
    // where the form paints. SendMessage returns after the handler has run, and a nonzero answer
    // means the background was erased.
    const win::LRESULT answer = win::SendMessage(host->Handle(), win::WM_ERASEBKGND,
                                                 reinterpret_cast<win::WPARAM>(surface.DC()), 0);
    EXPECT_EQ(answer, 1);
    // Both colour types hold red in the lowest byte, so 0x336699 is red 0x99, green 0x66 and blue
    // 0x33, and is compared without swapping.
    EXPECT_EQ(win::GetPixel(surface.DC(), 5, 5), win::COLORREF(0x336699));
}

TEST_F(ExtSharedTest, TheExtendedItemsAndTheFontListHaveSixteenPixelPicturesOfTheirOwn)
{
    MakeForm(200, 100);
    const struct {
        const char* name;
        gui::TBitmap* glyph;
    } cases[] = {
        {"colour combo", (new bars::TuxBarColorCombo(form))->Glyph()},
        {"font-name combo", (new bars::TuxBarFontNameCombo(form))->Glyph()},
        {"date combo", (new bars::TuxBarDateCombo(form))->Glyph()},
        {"tree-view combo", (new bars::TuxBarTreeViewCombo(form))->Glyph()},
        {"image combo", (new bars::TuxBarImageCombo(form))->Glyph()},
        {"a TrueType font in the list", bars::uxBarTrueTypeGlyph()},
        {"another font in the list", bars::uxBarNonTrueTypeGlyph()},
    };
    std::set<std::vector<win::COLORREF>> pictures;
    for (const auto& c : cases) {
        ASSERT_NE(c.glyph, nullptr) << c.name;
        // The sizes are asserted before the loops below, which read 16 by 16 pixels whatever the
        // bitmap's size.
        ASSERT_EQ(c.glyph->Width(), 16) << c.name;
        ASSERT_EQ(c.glyph->Height(), 16) << c.name;
        std::vector<win::COLORREF> pixels;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                pixels.push_back(win::GetPixel(c.glyph->Canvas()->Handle(), x, y));
            }
        }
        // An empty or evenly filled bitmap has one colour and fails here.
        EXPECT_GE(std::set<win::COLORREF>(pixels.begin(), pixels.end()).size(), 2u) << c.name << ": a drawing";
        pictures.insert(pixels);
    }
    // The set keeps equal pixel lists once, so two items sharing a picture would leave 6 entries
    // for the 7 cases.
    EXPECT_EQ(pictures.size(), std::size(cases)) << "each picture its own";
}

}  // namespace
}  // namespace barstest
