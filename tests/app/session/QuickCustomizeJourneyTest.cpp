// A toolbar the user made through "Customize" has a quick-customise mark: its popup's "&Add or Remove
// Buttons" lists the toolbar's commands with check marks, unchecking one hides that button at once while
// the list stays open and the toolbar closes up behind it, checking it again brings it back in its old
// place, and the list's "&Customize..." opens the customising window again.

#include "tests/app/session/CustomizeSession.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace apptest {
namespace {

// The mark's middle lies this far inside the toolbar's right edge.
constexpr int kMarkInside = 5;
// A command of the category "File".
constexpr int kOpenProjectEntry = 1;

// The pixels of a rectangle of a screenshot, row by row.
std::vector<std::uint32_t> Area(const Screenshot& shot, int left, int top, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            pixels.push_back(shot.Pixel(x, y));
    return pixels;
}

class QuickCustomizeJourney : public CustomizeSession {
protected:
    // The topmost place on the screen where it shows the text in the bars' font right of screen x and
    // below screen y, waited for; none when it never came.
    static std::optional<Point> TextAfter(const std::string& text, int x, int y)
    {
        std::optional<Point> found;
        Eventually([&] {
            for (const auto& [left, top] : TextPlaces(Shot("root"), text, kBarText))
                if (left > x && top > y) {
                    found = Point{left, top};
                    return true;
                }
            return false;
        });
        return found;
    }
    static bool MouseTo(int x, int y)
    {
        return testsupport::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}).exitCode == 0;
    }
};

TEST_F(QuickCustomizeJourney, ANewToolbarsQuickPopupHidesAnUncheckedButtonAndOpensCustomize)
{
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    const std::vector<std::uint32_t> designed = SettledDock(main, kDockRows);
    ASSERT_FALSE(designed.empty()) << "the bars were never drawn";
    const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);

    // "Customize" from the toolbars popup; "&New..." accepted with the name it proposes.
    const std::string customize = CustomizeFromToolbarsPopup(main, *program);
    ASSERT_FALSE(customize.empty()) << "no customising window";
    const std::vector<std::uint32_t> customizing = SettledDock(main, kDockRows);
    NewToolbarAsProposed(customize, *program);
    if (HasFatalFailure())
        return;
    const int rowTop = NewDockRowTop(main, customizing);
    ASSERT_GE(rowTop, 0) << "the new toolbar shows no dock row";

    // Two commands dragged from the Commands page onto it, the second dropped before the first.
    ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";
    for (const int entry : {kCloseProjectEntry, kOpenProjectEntry}) {
        SCOPED_TRACE(entry);
        const std::vector<std::uint32_t> before = DockPixels(main, kDockRows);
        const Point from = CommandEntry(customize, entry);
        ASSERT_TRUE(Drag(from.x, from.y, client.x + kDropX, client.y + rowTop + kDropBelowRowTop));
        ASSERT_TRUE(Eventually([&] {
            const std::vector<std::uint32_t> now = DockPixels(main, kDockRows);
            return !now.empty() && now != before;
        })) << "the toolbar shows no new button";
    }
    KeysIn(customize, {"Escape"});
    ASSERT_TRUE(Closes("Customize")) << "Escape left the window open";

    // The toolbar ends at the first column, from the dock's end (inside its frame), unlike the dock; its
    // mark is its last pixels.
    const std::vector<std::uint32_t> customised = SettledDock(main, kDockRows);
    ASSERT_FALSE(customised.empty());
    const int markY = rowTop + kDropBelowRowTop;
    const auto pixel = [&](int x) { return customised[std::size_t(markY * kMainClientWidth + x)]; };
    const int dockEnd = kMainClientWidth - kDockFrame;
    int right = dockEnd;
    while (right > kDropX && pixel(right) == pixel(dockEnd))
        --right;
    ASSERT_GT(right, kDropX) << "no toolbar in the new row";
    ASSERT_TRUE(ClickAt(client.x + right - kMarkInside, client.y + markY));
    const std::optional<Point> addOrRemove = TextAfter("or Remove Buttons", client.x, client.y + markY);
    ASSERT_TRUE(addOrRemove) << "the mark opened no popup with \"&Add or Remove Buttons\"";

    // Its sub-menu lists both commands; the first, unchecked, leaves the toolbar with the sub-menu open.
    ASSERT_TRUE(ClickAt(addOrRemove->x + 10, addOrRemove->y + 4));
    const std::optional<Point> open = TextAfter("Open Project", client.x, addOrRemove->y);
    ASSERT_TRUE(open) << "the sub-menu lists no \"Open Project\"";
    const std::optional<Point> close = TextAfter("Close Project", client.x, addOrRemove->y);
    ASSERT_TRUE(close) << "the sub-menu lists no \"Close Project\"";
    // Each entry's band left of its text: the check column and the picture, inside the sub-menu (the main
    // window beside it changes as the toolbar closes up).
    const auto band = [](const Screenshot& shot, const Point& text) {
        return Area(shot, text.x - 56, text.y - 3, 52, 14);
    };
    const auto toolbarRow = [&](const Screenshot& shot) {
        return Area(shot, client.x, client.y + rowTop, right + 1, kDropBelowRowTop + 4);
    };
    // The entry under the pointer is drawn hot a moment after the pointer came: each screen compared is
    // one that shows the pointer's entry hot.
    const Screenshot away = Shot("root");
    ASSERT_TRUE(MouseTo(close->x + 10, close->y + 4));
    Screenshot checked = away;
    ASSERT_TRUE(Eventually([&] { return band(checked = Shot("root"), *close) != band(away, *close); }))
        << "the entry under the pointer is not drawn hot";
    ASSERT_TRUE(ClickAt(open->x + 10, open->y + 4));
    ASSERT_TRUE(Eventually([&] { return toolbarRow(Shot("root")) != toolbarRow(checked); }))
        << "the unchecked button still shows";
    ASSERT_TRUE(MouseTo(close->x + 10, close->y + 4));
    Screenshot unchecked = Shot("root");
    ASSERT_TRUE(Eventually([&] {
        unchecked = Shot("root");
        return band(unchecked, *open) != band(checked, *open) && band(unchecked, *close) == band(checked, *close);
    })) << "the entry kept its check mark, or the other entry changed";
    EXPECT_EQ(band(unchecked, *close), band(checked, *close)) << "the other entry changed";
    const std::optional<Point> stillListed = TextAfter("Close Project", client.x, addOrRemove->y);
    EXPECT_TRUE(stillListed && stillListed->y == close->y) << "the sub-menu closed";
    // Without it the toolbar leaves no gap: it ends a button sooner, the dock showing where it ended.
    const auto showsDockAt = [&](const Screenshot& shot, int x) {
        return shot.Pixel(client.x + x, client.y + markY) == shot.Pixel(client.x + dockEnd, client.y + markY);
    };
    EXPECT_TRUE(showsDockAt(unchecked, right)) << "the toolbar kept the room of the unchecked button";

    // Checked again, the button comes back in its old place: the toolbar looks as before.
    ASSERT_TRUE(ClickAt(open->x + 10, open->y + 4));
    EXPECT_TRUE(Eventually([&] { return toolbarRow(Shot("root")) == toolbarRow(checked); }))
        << "the button checked again did not come back in its place";

    // "&Customize..." at its end, the entry after "Open Project" (past a group line thinner than an
    // entry's margins), opens the customising window.
    ASSERT_TRUE(ClickAt(open->x + 10, open->y + (open->y - close->y) + 6));
    const std::string again = AnyWindow("Customize");
    ASSERT_FALSE(again.empty()) << "\"&Customize...\" opened no customising window";
    KeysIn(again, {"Escape"});
    ASSERT_TRUE(Closes("Customize"));
    ExitFromFileMenu(main, *program);
}

}  // namespace
}  // namespace apptest
