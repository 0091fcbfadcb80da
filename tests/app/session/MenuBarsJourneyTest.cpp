// The main window's bars as a user meets them: a double click on the free space of the top dock, or the
// toolbars popup, opens the customising window, and once it is closed the menus work and their commands
// run, and its "?" button opens the help page on customising; F10 or a lone Alt shows the title the keyboard
// stands on, and Right moves it; the keys walk from one open menu to the next and run a command; a settings
// file whose stored menu layout lacks the main menu bar's section still keeps that bar's four menus, also in
// what the program stores at its exit for the next start.

#include "tests/app/session/ProgramSession.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/QuietStartRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The main window's client is 1000 x 700 pixels inside a frame as wide at the bottom as at the sides.
constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 700;

// The stored layout of the main window's bars: the settings the manager keeps, the items it knows, and the
// toolbar "Menubar" (bar 0) with its four buttons; the section of bar 1, the main menu bar, is missing.
const std::string kLayoutWithoutMainMenu =
    "\n[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU]\n"
    "\"BarCount\"=dword:00000002\n"
    "\n[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\Bar0]\n"
    "\"Caption\"=sz:\"Menubar\"\n"
    "\"Visible\"=sz:\"1\"\n"
    "\"ItemLinkCount\"=dword:00000001\n"
    "\n[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\Bar0\\ItemLink0]\n"
    "\"ItemName\"=sz:\"NewProject\"\n";

class MenuBars : public ProgramSession {
protected:
    void SetUp() override
    {
        ProgramSession::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(Home().Path("home/.config/rivuve"));
    }

    void WriteSettings(const std::string& more)
    {
        Home().WriteFile("home/.config/rivuve/registry", std::string(testsupport::kQuietStartRegistry) + more);
    }

    // Where the main menu bar lies in the main window's screenshots once it is drawn: its top and the
    // dock's gap below it, the first row below the bar's rest space at the right.
    struct MenuBarRows {
        int top = -1;
        int gap = -1;
        int right = -1;  // a column of the rest space
    };
    static MenuBarRows DrawnMenuBar(const std::string& main)
    {
        const Geometry outside = GeometryOf(main);
        const int border = (outside.width - kClientWidth) / 2;
        MenuBarRows rows;
        rows.top = outside.height - kClientHeight - border;
        rows.right = border + kClientWidth - 30;
        const bool drawn = Eventually([&] {
            const Screenshot shot = Shot(main);
            if (!shot.Complete())
                return false;
            rows.gap = RowBelowMainMenuBar(rows.top + 4, rows.top + 40,
                                           [&](int y) { return shot.Pixel(rows.right, y); });
            return rows.gap > 0;
        });
        return drawn ? rows : MenuBarRows{};
    }
};

// The columns in which two screenshots of one window differ between two rows: first and last, or -1
// for both where they are the same.
struct Columns {
    int first = -1;
    int last = -1;
    bool Any() const { return first >= 0; }
};

Columns Changed(const Screenshot& a, const Screenshot& b, int top, int bottom)
{
    Columns columns;
    if (!a.Complete() || !b.Complete() || a.Width() != b.Width())
        return columns;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                columns.first = columns.first < 0 ? x : std::min(columns.first, x);
                columns.last = std::max(columns.last, x);
            }
    return columns;
}

// A double click on the dock's free space, and the toolbars popup of a right click on the toolbar with its
// C key, each open the "Customize" window; Escape closes it and ends customising, so the menus work again:
// Alt+F opens the File menu, and its New Project runs.
TEST_F(MenuBars, CustomisingFromTheBarsAndClosingItLeavesTheMenusAndTheirCommandsWorking)
{
    WriteSettings("");
    const struct {
        const char* what;
        int below;  // pixels below the dock's gap
        std::vector<std::string> xdotool;
        std::vector<std::string> keys;
    } cases[] = {
        {"a double click on the dock's free space", 0, {"click", "--repeat", "2", "--delay", "80", "1"}, {}},
        {"the toolbars popup's C", 12, {"click", "3"}, {"c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto program = Start({RIVUVE_PROGRAM});
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window";
        // The dock shows between its rows: at the right, just below the main menu bar's rest space, before
        // the toolbar's buttons.
        const MenuBarRows bar = DrawnMenuBar(main);
        ASSERT_GT(bar.gap, 0) << "no main menu bar drawn";
        ASSERT_TRUE(Focus(main));
        std::vector<std::string> command = {"xdotool", "mousemove", "--window", main, std::to_string(bar.right),
                                            std::to_string(bar.gap + c.below)};
        command.insert(command.end(), c.xdotool.begin(), c.xdotool.end());
        ASSERT_EQ(testsupport::RunTool(command).exitCode, 0);
        if (!c.keys.empty()) {
            ASSERT_TRUE(testsupport::TypeKeys(c.keys));
        }
        const std::string customize = Window("Customize", *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";
        ASSERT_TRUE(Focus(customize));
        ASSERT_TRUE(testsupport::TypeKeys({"Escape"}));
        ASSERT_TRUE(Eventually([] { return !Showing("Customize"); })) << "Escape left the window open";
        ASSERT_TRUE(Focus(main));

        ASSERT_TRUE(KeysSeen(main, {"alt+f"})) << "Alt+F opened no menu";
        ASSERT_TRUE(testsupport::TypeKeys({"n"}));
        EXPECT_FALSE(Window("Select Application", *program).empty()) << "New Project did not run";
    }
}

// F10, or Alt pressed and let go alone, puts the keyboard on the main menu bar: the menu bar shows its
// first title highlighted, and the first Right moves the highlight to the next title. Each key is pressed
// once: a key the screen does not answer is the fault itself.
TEST_F(MenuBars, EnteringTheMenuBarByKeyboardShowsTheTitleItStandsOnAndRightMovesIt)
{
    WriteSettings("");
    const struct {
        const char* what;
        const char* key;
    } cases[] = {{"F10", "F10"}, {"a lone Alt", "Alt_L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto program = Start({RIVUVE_PROGRAM});
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window";
        const MenuBarRows bar = DrawnMenuBar(main);
        ASSERT_GT(bar.gap, 0) << "no main menu bar drawn";
        ASSERT_TRUE(Focus(main));
        const Screenshot before = Shot(main);
        const auto pressedAfter = [&](const char* key, const Screenshot& last, Screenshot& shown) {
            if (testsupport::RunTool({"xdotool", "key", key}).exitCode != 0)
                return false;
            return Eventually([&] {
                shown = Shot(main);
                return Changed(last, shown, bar.top, bar.gap).Any();
            });
        };
        Screenshot entered = before;
        ASSERT_TRUE(pressedAfter(c.key, before, entered)) << "the menu bar looks as before";
        const Columns first = Changed(before, entered, bar.top, bar.gap);
        EXPECT_LT(first.first, bar.right / 4) << "the highlight is not on the first title";

        Screenshot moved = entered;
        ASSERT_TRUE(pressedAfter("Right", entered, moved)) << "Right left the menu bar as it was";
        const Columns second = Changed(before, moved, bar.top, bar.gap);
        ASSERT_TRUE(second.Any()) << "Right took the highlight off the menu bar";
        EXPECT_GT((second.first + second.last) / 2, first.last) << "the highlight is not on the next title";
    }
}

// The keys walk from menu to menu: F10 and Right stand on the second title, Down opens its menu, Right opens
// the next one with its first command selected, Down moves to the second command and Return runs it: the
// English formulas window opens. Each key is pressed once and must change the screen.
TEST_F(MenuBars, TheKeysWalkFromMenuToMenuAndReturnRunsTheCommandReached)
{
    WriteSettings("");
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    ASSERT_GT(DrawnMenuBar(main).gap, 0) << "no main menu bar drawn";
    ASSERT_TRUE(Focus(main));
    for (const char* key : {"F10", "Right", "Down", "Right", "Down"}) {
        const Screenshot before = Shot("root");
        ASSERT_EQ(testsupport::RunTool({"xdotool", "key", key}).exitCode, 0);
        ASSERT_TRUE(Eventually([&] { return !(Shot("root") == before); })) << key << " changed nothing";
    }
    ASSERT_EQ(testsupport::RunTool({"xdotool", "key", "Return"}).exitCode, 0);
    EXPECT_FALSE(Window("Useful Formulas (English Units)", *program).empty()) << "Return ran no command";
}

// The customising window's "?" button opens the help page on customising through the desktop's opener,
// as the program's other help commands open theirs.
TEST_F(MenuBars, TheCustomisingWindowsHelpButtonOpensItsHelpPage)
{
    WriteSettings("");
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    const MenuBarRows bar = DrawnMenuBar(main);
    ASSERT_GT(bar.gap, 0) << "no main menu bar drawn";
    ASSERT_TRUE(Focus(main));
    ASSERT_EQ(testsupport::RunTool({"xdotool", "mousemove", "--window", main, std::to_string(bar.right),
                                    std::to_string(bar.gap), "click", "--repeat", "2", "--delay", "80", "1"})
                  .exitCode,
              0);
    const std::string customize = Window("Customize", *program);
    ASSERT_FALSE(customize.empty()) << "no customising window";
    // The button stands 6 pixels in from the client's left and bottom edges, 24 x 23; the client is
    // 366 x 310 inside a frame as wide at the bottom as at the sides.
    const Geometry outside = GeometryOf(customize);
    const int border = (outside.width - 366) / 2;
    ASSERT_TRUE(Click(customize, border + 18, outside.height - border - 18));
    const std::string page =
        std::filesystem::path(RIVUVE_PROGRAM).parent_path().string() + "/help/KORVA_32/CUSTOMIZE.htm\n";
    EXPECT_TRUE(Eventually([&] { return XdgOpenLog() == page; })) << XdgOpenLog();
    EXPECT_TRUE(fs::exists(page.substr(0, page.size() - 1))) << "the page is not installed";
}

TEST_F(MenuBars, AStoredLayoutWithoutTheMainMenusSectionKeepsItsFourMenus)
{
    WriteSettings(kLayoutWithoutMainMenu);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start with the section missing" : "the next start");
        const auto program = Start({RIVUVE_PROGRAM});
        ASSERT_FALSE(Window(kTitle, *program).empty()) << "no main window";
        // The main menu bar without a stored section is hidden: the desktop closes the window.
        program->Signal(SIGTERM);
        EXPECT_EQ(program->ExitWithin(std::chrono::seconds(60)), 0);
        // What the program stored at its exit gives the main menu bar its four menus again.
        const std::string registry = Registry();
        const std::string mainMenu = "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\Bar1]\n";
        const auto section = registry.find(mainMenu);
        ASSERT_NE(section, std::string::npos) << registry;
        const std::string rest = registry.substr(section, registry.find("\n\n", section) + 1 - section);
        EXPECT_NE(rest.find("\"ItemLinkCount\"=dword:00000004\n"), std::string::npos) << rest;
        EXPECT_NE(rest.find("\"Caption\"=sz:\"Rududo Dedaridod\"\n"), std::string::npos) << rest;
    }
}

}  // namespace
}  // namespace apptest
