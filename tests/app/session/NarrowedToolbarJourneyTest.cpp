// The main window narrowed until its toolbar "Menubar" has no room for all its buttons: the toolbar shows its
// mark at its right end, a click on the mark opens the popup of the buttons that did not fit below the mark
// (not at the window's left edge), and a second click on the mark closes it.

#include "tests/app/session/CustomizeSession.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace apptest {
namespace {

// The narrowed client: room for the first two of the toolbar's four buttons and its mark.
constexpr int kNarrowClientWidth = 252;
// The strip at the client's right end, from the top of the dark bars down to the light client below them,
// where the mark's glyph shows.
constexpr int kMarkStripWidth = 24;
constexpr int kDockRowsAtMost = 150;

class NarrowedToolbarJourney : public CustomizeSession {
protected:
    static bool Bright(std::uint32_t pixel, int at)
    {
        return (pixel >> 16 & 0xFF) >= std::uint32_t(at) && (pixel >> 8 & 0xFF) >= std::uint32_t(at) &&
               (pixel & 0xFF) >= std::uint32_t(at);
    }
    // The bright glyph of the mark in the strip at the right end of the client's dark bars (the client's right
    // and top on the screen): its first column and its middle; none when the strip shows none.
    static std::optional<Point> MarkGlyph(const Screenshot& shot, int clientRight, int clientTop, int& left)
    {
        // The dark bars end where the client's light background begins, below them; the strip keeps clear of
        // the frame's light inner edge at the client's right end.
        const int stripLeft = clientRight - kMarkStripWidth;
        int barsBottom = clientTop;
        while (barsBottom < clientTop + kDockRowsAtMost && !Bright(shot.Pixel(stripLeft, barsBottom), 0x90))
            ++barsBottom;
        int count = 0;
        long sumX = 0;
        long sumY = 0;
        left = clientRight;
        for (int y = clientTop; y < barsBottom; ++y) {
            for (int x = stripLeft; x < clientRight - 2; ++x) {
                if (Bright(shot.Pixel(x, y), 0xD0)) {
                    ++count;
                    sumX += x;
                    sumY += y;
                    left = std::min(left, x);
                }
            }
        }
        if (count == 0)
            return std::nullopt;
        return Point{int(sumX / count), int(sumY / count)};
    }
};

TEST_F(NarrowedToolbarJourney, TheMarkOfANarrowedToolbarOpensItsPopupBelowTheMark)
{
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    ASSERT_FALSE(SettledDock(main, kDockRows).empty()) << "the bars were never drawn";
    const Geometry wide = GeometryOf(main);
    const int border = (wide.width - kMainClientWidth) / 2;
    const int narrow = kNarrowClientWidth + 2 * border;
    ASSERT_EQ(testsupport::RunTool({"xdotool", "windowsize", main, std::to_string(narrow), std::to_string(wide.height)})
                  .exitCode,
              0);
    ASSERT_TRUE(Eventually([&] { return GeometryOf(main).width == narrow; })) << "the window kept its width";
    const Geometry outside = GeometryOf(main);
    const int clientLeft = outside.x + border;
    const int clientRight = clientLeft + kNarrowClientWidth;
    const int clientTop = outside.y + outside.height - kMainClientHeight - border;

    // The toolbar, laid out again too narrow for its buttons, shows its mark: the same in two screens one
    // after the other (while the bars are laid out anew a button may still stand where the mark comes).
    testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
    int glyphLeft = 0;
    std::optional<Point> glyph;
    ASSERT_TRUE(Eventually([&] {
        int left = 0;
        const std::optional<Point> first = MarkGlyph(Shot("root"), clientRight, clientTop, left);
        glyph = MarkGlyph(Shot("root"), clientRight, clientTop, glyphLeft);
        return first && glyph && first->x == glyph->x && first->y == glyph->y && left == glyphLeft;
    })) << "the narrowed toolbar shows no mark";
    ASSERT_TRUE(ClickAt(glyph->x, glyph->y));
    std::optional<Point> hidden;
    ASSERT_TRUE(Eventually([&] {
        const auto places = TextPlaces(Shot("root"), "Active Project", kBarText);
        for (const auto& [x, y] : places)
            if (y > glyph->y)
                hidden = Point{x, y};
        return hidden.has_value();
    })) << "the mark opened no popup offering \"Active Project\"";
    // The popup hangs below the mark, left-aligned with it: its entries start right of the mark's left edge,
    // far from the window's left edge where the whole toolbar starts.
    EXPECT_GE(hidden->x, glyphLeft - 8) << "the popup opened left of the mark";
    EXPECT_GT(hidden->x, clientLeft + kNarrowClientWidth / 2) << "the popup hangs from the window's left edge";

    // A second click on the mark closes the popup.
    ASSERT_TRUE(ClickAt(glyph->x, glyph->y));
    EXPECT_TRUE(Eventually([&] {
        testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
        return TextPlaces(Shot("root"), "Active Project", kBarText).empty();
    })) << "the popup stayed open";
    ExitFromFileMenu(main, *program);
}

}  // namespace
}  // namespace apptest
