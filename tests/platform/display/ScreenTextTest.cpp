// Text between the clipboard's 8-bit formats and the screen's UTF-8: each format in its own code page.
// With ANSI 1252, CF_OEMTEXT is page 437, which holds box drawing and Greek letters that 1252 lacks.

#include "platform/display/detail/ScreenText.h"
#include "platform/win/Clipboard.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace displaytest {
namespace {

using win::detail::ClipboardOfScreenText;
using win::detail::ScreenTextOfClipboard;

TEST(ScreenText, EachEightBitFormatTravelsInItsOwnCodePage)
{
    const testsupport::UsingCodePage page(1252);
    const std::string screen = "\u2500\u0398\u03C4 \u00E9";  // "─Θτ é" in UTF-8
    struct Case {
        win::UINT format;
        std::string block;  // without the terminating zero
        std::string back;   // the block read back as the screen's text
    };
    const Case cases[] = {
        {win::CF_OEMTEXT, "\xC4\xE9\xE7 \x82", screen},
        {win::CF_TEXT, "??? \xE9", "??? \u00E9"},
    };
    for (const Case& c : cases) {
        const auto block = ClipboardOfScreenText(screen, c.format);
        EXPECT_EQ(std::string(block.begin(), block.end()), c.block + '\0') << c.format;
        EXPECT_EQ(ScreenTextOfClipboard(c.format, block.data(), block.size()), c.back) << c.format;
    }
}

}  // namespace
}  // namespace displaytest
