#pragma once
// The program's main window and its "Customize" window as the customising journeys meet them: where their
// clients and the Commands page's entries are on the screen, the dock rows' pixels, a drag at a hand's pace
// and the stored layout's sections.

#include "tests/app/session/ProgramSession.h"
#include "tests/app/session/ScreenText.h"
#include "tests/support/QuietStartRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

// The main window's client is 1000 x 700 pixels inside a frame as wide at the bottom as at the sides.
inline constexpr int kMainClientWidth = 1000;
inline constexpr int kMainClientHeight = 700;

// The stored customising window: a 366 x 310 client; its page control at (6, 8), each page 4 pixels in
// from the control's left and 24 below its top (under the tab row); the command list at (148, 21) of its
// page with a 2-pixel border and 22-pixel entries.
inline constexpr int kCustomizeClientWidth = 366;
inline constexpr int kCustomizeClientHeight = 310;
inline constexpr int kPageLeft = 6 + 4;
inline constexpr int kPageTop = 8 + 24;
inline constexpr int kCommandsLeft = 148 + 2;
inline constexpr int kCommandsTop = 21 + 2;
inline constexpr int kEntryHeight = 22;
// "Close Project", an entry of the category "File" the page shows first.
inline constexpr int kCloseProjectEntry = 4;
// The bars' font, of menu titles and entries too: Arial 11 pixels high.
inline constexpr TextFont kBarText{11};
// The main menu bar fills the dock's first row; a client point on its title "Tools".
inline constexpr int kToolsTitleX = 160;
inline constexpr int kMenuTitleY = 10;
// The customising window's font, which draws its list entries.
inline constexpr TextFont kCustomizeText{11, false, "MS Sans Serif"};
// The toolbar "Menubar" fills the dock's second row; a client point right of its buttons.
inline constexpr int kMenubarFreeX = 900;
inline constexpr int kMenubarRowY = 50;
// Client rows that hold the dock with a third row, that of a toolbar the user made.
inline constexpr int kDockRows = 200;
// Where commands are dropped onto such a toolbar: right of its grip, below its top border.
inline constexpr int kDropX = 20;
inline constexpr int kDropBelowRowTop = 8;
// The dock's frame at its right end is narrower than this.
inline constexpr int kDockFrame = 10;

// The first client row, from the top, where two pictures of the dock differ; -1 when none does.
inline int FirstDifferingRow(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after)
{
    for (std::size_t at = 0; at < before.size() && at < after.size(); ++at)
        if (before[at] != after[at])
            return int(at) / kMainClientWidth;
    return -1;
}

// The client rows and columns, first and last, that hold every pixel where two pictures of the dock of the same
// size differ; top is -1 when none does.
struct DockDifference {
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
};
inline DockDifference WhereDiffering(const std::vector<std::uint32_t>& one, const std::vector<std::uint32_t>& other)
{
    DockDifference found;
    for (std::size_t at = 0; at < one.size() && at < other.size(); ++at) {
        if (one[at] == other[at])
            continue;
        const int y = int(at) / kMainClientWidth;
        const int x = int(at) % kMainClientWidth;
        if (found.top < 0) {
            found = {y, y, x, x};
        }
        found.bottom = y;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
    }
    return found;
}

// Where two pictures of the dock differ, for a failure's message.
inline std::string WhereTheyDiffer(const std::vector<std::uint32_t>& one, const std::vector<std::uint32_t>& other)
{
    if (one.size() != other.size())
        return std::to_string(one.size()) + " against " + std::to_string(other.size()) + " pixels";
    const DockDifference found = WhereDiffering(one, other);
    if (found.top < 0)
        return "alike";
    return "rows " + std::to_string(found.top) + "-" + std::to_string(found.bottom) + ", columns " +
           std::to_string(found.left) + "-" + std::to_string(found.right);
}

class CustomizeSession : public ScreenTextSession {
protected:
    // Whether the home's program has had its first start (it starts straight into its main window) or
    // meets its first start's questions.
    enum class FirstStart { Done, Ahead };

    explicit CustomizeSession(FirstStart firstStart = FirstStart::Done) : firstStart_(firstStart) {}

    void SetUp() override
    {
        ScreenTextSession::SetUp();
        if (IsSkipped() || firstStart_ == FirstStart::Ahead)
            return;
        std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
    }

    // The client's top left corner of a window on the screen.
    static Geometry ClientOf(const std::string& window, int clientWidth, int clientHeight)
    {
        const Geometry outside = GeometryOf(window);
        const int border = (outside.width - clientWidth) / 2;
        return Geometry{outside.x + border, outside.y + outside.height - clientHeight - border, clientWidth,
                        clientHeight};
    }
    // The top rows of the main window's client, once drawn, with the mouse away from them; row by row.
    static std::vector<std::uint32_t> DockPixels(const std::string& main, int rows)
    {
        testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
        return DockPixelsUnderPointer(main, rows);
    }
    // The same wherever the pointer is.
    static std::vector<std::uint32_t> DockPixelsUnderPointer(const std::string& main, int rows)
    {
        const Geometry outside = GeometryOf(main);
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        std::vector<std::uint32_t> pixels;
        const Screenshot shot = Shot(main);
        if (!shot.Complete())
            return pixels;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < kMainClientWidth; ++x)
                pixels.push_back(shot.Pixel(client.x - outside.x + x, client.y - outside.y + y));
        return pixels;
    }
    // Whether the top rows, with the mouse away from them, come to show the picture; the failure says where they
    // differed last.
    static testing::AssertionResult DockComesToShow(const std::string& main, int rows,
                                                    const std::vector<std::uint32_t>& picture)
    {
        std::vector<std::uint32_t> shown;
        if (Eventually([&] { return (shown = DockPixels(main, rows)) == picture; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the dock differs at " << WhereTheyDiffer(picture, shown);
    }
    // The top rows once they stay as they are; empty when they never did.
    static std::vector<std::uint32_t> SettledDock(const std::string& main, int rows)
    {
        std::vector<std::uint32_t> pixels;
        const bool settled = Eventually([&] {
            pixels = DockPixels(main, rows);
            return !pixels.empty() && pixels == DockPixels(main, rows);
        });
        return settled ? pixels : std::vector<std::uint32_t>();
    }
    // The top rows once both bars are drawn in them and stay as they are; empty when they never were. A
    // picture that settled before the program painted its bars shows no main menu bar yet.
    static std::vector<std::uint32_t> DrawnDock(const std::string& main, int rows)
    {
        std::vector<std::uint32_t> pixels;
        const bool drawn = Eventually([&] {
            pixels = SettledDock(main, rows);
            return MenubarTop(pixels) > 0;
        });
        return drawn ? pixels : std::vector<std::uint32_t>();
    }
    // The first client row of "Menubar" in a picture of the dock's top rows: at the dock's right end, the
    // first row below the main menu bar; -1 when there is none.
    static int MenubarTop(const std::vector<std::uint32_t>& dock)
    {
        const int x = kMainClientWidth - 30;
        const int rows = std::min(int(dock.size()) / kMainClientWidth, kMenubarRowY);
        return RowBelowMainMenuBar(4, rows, [&](int y) { return dock[std::size_t(y * kMainClientWidth + x)]; });
    }
    // The right edge of what the last button of a toolbar that fills its dock row shows between the rows top
    // and bottom: the first client column, from the row's end (inside the dock's frame), unlike the free
    // toolbar there.
    static int LastButtonRight(const std::vector<std::uint32_t>& dock, int top, int bottom)
    {
        const auto column = [&](int x) {
            std::vector<std::uint32_t> pixels;
            for (int y = top; y < bottom; ++y)
                pixels.push_back(dock[std::size_t(y * kMainClientWidth + x)]);
            return pixels;
        };
        const int rowEnd = kMainClientWidth - kDockFrame;
        int right = rowEnd;
        while (right > 0 && column(right) == column(rowEnd))
            --right;
        return right;
    }
    // The top row of a toolbar new since the dock looked as before: the first row where the settled dock
    // differs (a shot taken while the dock repaints differs rows above it); -1 when none came.
    static int NewDockRowTop(const std::string& main, const std::vector<std::uint32_t>& before)
    {
        int top = -1;
        Eventually([&] { return (top = FirstDifferingRow(before, SettledDock(main, kDockRows))) >= 0; });
        return top;
    }
    // The screen point in the middle of the row of a command entry on the customising window's Commands
    // page, 30 pixels into the entry.
    static Point CommandEntry(const std::string& customize, int entry)
    {
        const Geometry page = ClientOf(customize, kCustomizeClientWidth, kCustomizeClientHeight);
        return {page.x + kPageLeft + kCommandsLeft + 30,
                page.y + kPageTop + kCommandsTop + entry * kEntryHeight + kEntryHeight / 2};
    }
    // The "Customize" window opened by the toolbars popup of a right click on "Menubar" and its C key;
    // empty when none came.
    static std::string CustomizeFromToolbarsPopup(const std::string& main, testsupport::Background& program)
    {
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        if (!Focus(main) ||
            testsupport::RunTool({"xdotool", "mousemove", std::to_string(client.x + kMenubarFreeX),
                                  std::to_string(client.y + kMenubarRowY), "click", "3"})
                    .exitCode != 0 ||
            !testsupport::TypeKeys({"c"}))
            return {};
        return Window("Customize", program);
    }
    // File, Exit from the keyboard on the main window, and the program ends well. A failure is fatal: what
    // the program stored at its exit is not to be read, nor a next one started beside it.
    static void ExitFromFileMenu(const std::string& main, testsupport::Background& program)
    {
        ASSERT_TRUE(KeysSeen(main, {"alt+f"})) << "Alt+F opened no menu";
        ASSERT_TRUE(testsupport::TypeKeys({"x"}));
        ASSERT_EQ(program.ExitWithin(std::chrono::seconds(60)), 0);
    }
    // "&New..." of the open "Customize" window, its proposed name accepted with Return.
    static void NewToolbarAsProposed(const std::string& customize, testsupport::Background& program)
    {
        KeysIn(customize, {"alt+n"});
        const std::string naming = Window("Add Toolbar", program);
        ASSERT_FALSE(naming.empty()) << "\"&New...\" asked no name";
        KeysIn(naming, {"Return"});
        ASSERT_TRUE(Closes("Add Toolbar"));
    }
    // The Commands page of the open "Customize" window, from its first page, once its list shows the category
    // "File"; false when it never did. Ctrl+Tab is pressed again when the page did not change, as a user would:
    // a window that has just come may not take keys yet.
    static bool CommandsPage(const std::string& customize)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Focus(customize) || !testsupport::TypeKeys({"ctrl+Tab"}))
                return false;
            if (Eventually([&] { return ShowsText(Shot(customize), "Close Project", kCustomizeText); },
                           std::chrono::seconds(10)))
                return true;
        }
        return false;
    }
    // Clicks at the screen point.
    static bool ClickAt(int x, int y)
    {
        return testsupport::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"})
                   .exitCode == 0;
    }
    // Presses at the screen point, moves in steps as a hand does and releases at the other.
    static bool Drag(int fromX, int fromY, int toX, int toY)
    {
        return PressAt(fromX, fromY) && MoveInSteps(fromX, fromY, toX, toY) &&
               testsupport::RunTool({"xdotool", "sleep", "0.3", "mouseup", "1"}).exitCode == 0;
    }
    // The left button pressed at the screen point and held.
    static bool PressAt(int x, int y)
    {
        return testsupport::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"})
                   .exitCode == 0;
    }
    // The pointer moved from one screen point to the other in steps as a hand moves it, a button held or not.
    static bool MoveInSteps(int fromX, int fromY, int toX, int toY)
    {
        std::vector<std::string> command = {"xdotool"};
        for (int step = 1; step <= 10; ++step) {
            command.insert(command.end(), {"sleep", "0.1", "mousemove", std::to_string(fromX + (toX - fromX) * step / 10),
                                           std::to_string(fromY + (toY - fromY) * step / 10)});
        }
        return testsupport::RunTool(command).exitCode == 0;
    }
    // The registry section of the name under the menu key (the key's own for an empty name), up to the
    // next one.
    std::string Section(const std::string& name) const
    {
        const std::string registry = Registry();
        const std::string head =
            "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU" + (name.empty() ? "" : "\\" + name) + "]\n";
        const auto at = registry.find(head);
        return at == std::string::npos ? std::string() : registry.substr(at, registry.find("\n\n", at) + 1 - at);
    }

private:
    FirstStart firstStart_;
};

}  // namespace apptest
