// Customising the main window's bars as a user does it: the toolbars popup's "&Customize..." opens the
// "Customize" window, a command dragged from its Commands page onto the toolbar stays there once the window
// is closed, the menus work again, and the stored layout brings the toolbar back as it was at the next
// start; a command dragged into the "Tools" menu runs from there and is there at the next start; one released
// on the title whose menu the drag opened closes that menu; a button dragged off the toolbar is back as
// designed after Reset. The toolbar's last button is
// found where the program draws it, and is hot only under the pointer on it. A recent file's entry on the
// Commands page ends in the file's name.

#include "tests/app/session/CustomizeSession.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {
namespace {

constexpr int kDockBottom = 100;      // client y below both dock rows
constexpr int kSaveProjectEntry = 2;  // of the category "File"
constexpr int kButtonMargin = 12;     // a large button's face reaches past its caption by less
constexpr int kMenuRowHeight = 20;    // client rows of the main menu bar

class CustomizeJourney : public CustomizeSession {
protected:
    // A client x in the right half of "Active Project", the last button of "Menubar", on the settled dock:
    // just left of its glyph's right edge, the glyph centred on the button; -1 when none is drawn.
    static int ActiveProjectRightHalf(const std::vector<std::uint32_t>& dock)
    {
        const int top = MenubarTop(dock);
        return top < 0 || top >= kMenubarRowY ? -1 : LastButtonRight(dock, top, kMenubarRowY) - 3;
    }
    // The screen points where the screen shows the menu text, in the middle of its ink's first letters.
    static std::vector<Point> MenuTextOnScreen(const std::string& text)
    {
        std::vector<Point> points;
        for (const auto& [x, y] : TextPlaces(Shot("root"), text, kBarText))
            points.push_back({x + 5, y + 4});
        return points;
    }
    // The same in the menu below the title: not in the customising window's list beside it.
    static std::vector<Point> MenuTextBelow(const Point& title, const std::string& text)
    {
        std::vector<Point> points = MenuTextOnScreen(text);
        std::erase_if(points,
                      [&](const Point& p) { return p.y <= title.y || p.x < title.x - 20 || p.x > title.x + 200; });
        return points;
    }
    // The Tools menu opened from the keyboard shows "Close Project"; its screen point, or none.
    static std::optional<Point> CloseProjectInToolsMenu(const std::string& main)
    {
        std::vector<Point> shown;
        if (!KeysSeen(main, {"alt+t"}) ||
            !Eventually([&] { return !(shown = MenuTextOnScreen("Close Project")).empty(); }))
            return std::nullopt;
        return shown.front();
    }
};

TEST_F(CustomizeJourney, ACommandDraggedOntoTheToolbarStaysThereAndComesBackAtTheNextStart)
{
    std::vector<std::uint32_t> customised;
    {
        const auto program = Start({RIVUVE_PROGRAM});
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window";
        const std::vector<std::uint32_t> designed = DrawnDock(main, kDockBottom);
        ASSERT_FALSE(designed.empty()) << "the bars were never drawn";

        // A right click on the toolbar, the toolbars popup's "&Customize...".
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        const std::string customize = CustomizeFromToolbarsPopup(main, *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";

        // The Commands page; "Save Project" of "File" dragged onto the right half of "Active Project".
        ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";
        const Point entry = CommandEntry(customize, kSaveProjectEntry);
        const int activeProject = ActiveProjectRightHalf(designed);
        ASSERT_GT(activeProject, 0) << "no \"Active Project\" on the toolbar";
        ASSERT_TRUE(Drag(entry.x, entry.y, client.x + activeProject, client.y + kMenubarRowY));
        ASSERT_TRUE(Eventually([&] {
            const std::vector<std::uint32_t> now = DockPixels(main, kDockBottom);
            return !now.empty() && now != designed;
        })) << "the toolbar shows no new button";

        // Escape closes the window; the menus work again. The toolbar is taken once a menu has opened and
        // closed since, as the program has drawn by then what the window's going and the pointer's leaving
        // left: a program kept waiting for the processor showed the dropped command still highlighted in two
        // screenshots in a row.
        KeysIn(customize, {"Escape"});
        ASSERT_TRUE(Eventually([] { return !Showing("Customize"); })) << "Escape left the window open";
        testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
        // The first Escape closes the menu and leaves the keyboard on its title, which shows so; the second
        // leaves the menu bar.
        ASSERT_TRUE(KeysSeen(main, {"alt+f", "Escape", "Escape"}))
            << "Alt+F opened no menu, or Escape left it open or its title highlighted";
        customised = SettledDock(main, kDockBottom);
        ASSERT_FALSE(customised.empty());
        EXPECT_NE(customised, designed);
        ASSERT_NO_FATAL_FAILURE(ExitFromFileMenu(main, *program));
    }

    // The layout stored at the exit: the toolbar's fifth link is the dragged command.
    const std::string toolbar = Section("Bar0");
    EXPECT_NE(toolbar.find("\"Caption\"=sz:\"Menubar\"\n"), std::string::npos) << toolbar;
    EXPECT_NE(toolbar.find("\"ItemLinkCount\"=dword:00000005\n"), std::string::npos) << toolbar;
    const std::string added = Section("Bar0\\ItemLink4");
    EXPECT_NE(added.find("\"ItemName\"=sz:\"SaveLargeButton\"\n"), std::string::npos) << Registry();

    // The next start shows the toolbar as it was left.
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window at the next start";
    EXPECT_TRUE(DockComesToShow(main, kDockBottom, customised)) << "the toolbar is not as it was left";
    ExitFromFileMenu(main, *program);
}

// "Close Project" dragged from the Commands page over the "Tools" title: the title opens its menu once the
// pointer rests there, the command released on the lower half of "Calculator" lands below it, and from there
// it closes the open project. The next start shows it in the menu again.
TEST_F(CustomizeJourney, ACommandDraggedIntoTheToolsMenuRunsFromThereAndIsThereAtTheNextStart)
{
    const std::string project = Home().Path("home/fan.kvx");
    testsupport::WriteBytes(project,
                            testsupport::ReadBytes(std::string(RIVUVE_FIXTURES) + "/projects/default-fan.kvx"));
    const std::string projectTitle = std::string(kTitle) + ": fan.kvx";
    {
        const auto program = Start({RIVUVE_PROGRAM, project});
        const std::string analysis = Window(kFanCaption, *program);
        ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
        LeaveAnalysis(analysis);
        if (HasFatalFailure())
            return;
        const std::string main = Window(projectTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window for the project";
        const std::string customize = CustomizeFromToolbarsPopup(main, *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";
        ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";
        const Point entry = CommandEntry(customize, kCloseProjectEntry);
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        const Point title{client.x + kToolsTitleX, client.y + kMenuTitleY};
        ASSERT_TRUE(MenuTextBelow(title, "Calculator").empty()) << "the Tools menu is open before the drag";

        // Held over the title until its menu shows, then onto "Calculator" and released on its lower half.
        ASSERT_TRUE(PressAt(entry.x, entry.y));
        ASSERT_TRUE(MoveInSteps(entry.x, entry.y, title.x, title.y));
        std::vector<Point> calculator;
        const bool opened = Eventually([&] { return !(calculator = MenuTextBelow(title, "Calculator")).empty(); });
        if (opened) {
            ASSERT_TRUE(MoveInSteps(title.x, title.y, calculator.front().x, calculator.front().y + 6));
        }
        ASSERT_EQ(testsupport::RunTool({"xdotool", "mouseup", "1"}).exitCode, 0);
        ASSERT_TRUE(opened) << "the title under the drag did not open its menu";
        EXPECT_TRUE(Eventually([&] { return !MenuTextBelow(title, "Close Project").empty(); }))
            << "the open menu does not show the dropped command";

        // The window closed, the command runs from the menu: the project closes.
        KeysIn(customize, {"Escape"});
        ASSERT_TRUE(Closes("Customize")) << "Escape left the window open";
        const std::optional<Point> command = CloseProjectInToolsMenu(main);
        ASSERT_TRUE(command) << "the Tools menu does not hold \"Close Project\"";
        ASSERT_TRUE(ClickAt(command->x, command->y));
        EXPECT_TRUE(Eventually([&] { return ShowsText(Shot(main), "Not Active", kBarText); }))
            << "\"Close Project\" in the Tools menu did not close the project";
        testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
        ASSERT_NO_FATAL_FAILURE(ExitFromFileMenu(main, *program));
    }
    // The layout stored at the exit: the menu's second link is the dragged command.
    EXPECT_NE(Section("SubItem_trTools\\ItemLink1").find("\"ItemName\"=sz:\"uxBarButton1\"\n"), std::string::npos)
        << Registry();

    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window at the next start";
    EXPECT_TRUE(CloseProjectInToolsMenu(main)) << "the Tools menu lost \"Close Project\" at the next start";
    KeysIn(main, {"Escape", "Escape"});
    ExitFromFileMenu(main, *program);
}

// "Close Project" dragged from the Commands page onto the "Tools" title, held there until the title opened its
// menu, and released on the title itself: the command lands on the menu bar and the menu closes with the
// drop, rather than stay on screen without its title. Once the window closed, the "Tools" menu opens again and
// its commands run.
TEST_F(CustomizeJourney, ACommandDroppedOnTheTitleWhoseMenuTheDragOpenedClosesThatMenu)
{
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    const std::vector<std::uint32_t> menuRow = SettledDock(main, kMenuRowHeight);
    ASSERT_FALSE(menuRow.empty()) << "the bars were never drawn";
    const std::string customize = CustomizeFromToolbarsPopup(main, *program);
    ASSERT_FALSE(customize.empty()) << "no customising window";
    ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";
    const Point entry = CommandEntry(customize, kCloseProjectEntry);
    const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
    const Point title{client.x + kToolsTitleX, client.y + kMenuTitleY};

    ASSERT_TRUE(PressAt(entry.x, entry.y));
    ASSERT_TRUE(MoveInSteps(entry.x, entry.y, title.x, title.y));
    const bool opened = Eventually([&] { return !MenuTextBelow(title, "Calculator").empty(); });
    ASSERT_EQ(testsupport::RunTool({"xdotool", "mouseup", "1"}).exitCode, 0);
    ASSERT_TRUE(opened) << "the title under the drag did not open its menu";
    EXPECT_TRUE(Eventually([&] { return MenuTextBelow(title, "Calculator").empty(); }))
        << "the menu the drag opened stayed on the screen";
    // The command's picture stands on the menu bar now: its row is not as designed.
    EXPECT_TRUE(Eventually([&] {
        const std::vector<std::uint32_t> row = DockPixels(main, kMenuRowHeight);
        return !row.empty() && row != menuRow;
    })) << "the command is not on the menu bar";

    KeysIn(customize, {"Escape"});
    ASSERT_TRUE(Closes("Customize")) << "Escape left the window open";
    testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
    ASSERT_TRUE(KeysSeen(main, {"alt+t"})) << "Alt+T opened no menu";
    std::vector<Point> formulas;
    ASSERT_TRUE(Eventually([&] { return !(formulas = MenuTextOnScreen("Formulas (English Units)")).empty(); }))
        << "the Tools menu does not show its commands";
    ASSERT_TRUE(ClickAt(formulas.front().x, formulas.front().y));
    const std::string window = Window("Useful Formulas (English Units)", *program);
    EXPECT_FALSE(window.empty()) << "the command of the Tools menu did not run";
    if (!window.empty()) {
        KeysIn(window, {"Escape"});
        ASSERT_TRUE(Closes("Useful Formulas (English Units)"));
    }
    ExitFromFileMenu(main, *program);
}

// A button dragged off the toolbar is gone, also at the next start; there Reset in the "Customize" window,
// asked and confirmed, brings the toolbar back as designed, and so it stays at the start after.
TEST_F(CustomizeJourney, ResetBringsBackAButtonDraggedOffTheToolbarAlsoAfterARestart)
{
    // Escape closes the window; the toolbar is taken once a menu has opened and closed since (see above).
    const auto closeAndSettle = [](const std::string& main, const std::string& customize) {
        std::vector<std::uint32_t> settled;
        KeysIn(customize, {"Escape"});
        if (!Eventually([] { return !Showing("Customize"); }))
            return settled;
        testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
        if (KeysSeen(main, {"alt+f", "Escape", "Escape"}))
            settled = SettledDock(main, kDockBottom);
        return settled;
    };
    std::vector<std::uint32_t> designed;
    std::vector<std::uint32_t> withoutButton;
    {
        const auto program = Start({RIVUVE_PROGRAM});
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window";
        designed = DrawnDock(main, kDockBottom);
        ASSERT_FALSE(designed.empty()) << "the bars were never drawn";
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        const std::string customize = CustomizeFromToolbarsPopup(main, *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";

        // "Active Project" dragged from the toolbar to the middle of the window, where no bar is.
        const int activeProject = ActiveProjectRightHalf(designed);
        ASSERT_GT(activeProject, 0) << "no \"Active Project\" on the toolbar";
        ASSERT_TRUE(Drag(client.x + activeProject, client.y + kMenubarRowY, client.x + 500, client.y + 400));
        ASSERT_TRUE(Eventually([&] {
            const std::vector<std::uint32_t> now = DockPixels(main, kDockBottom);
            return !now.empty() && now != designed;
        })) << "the button is still on the toolbar";
        withoutButton = closeAndSettle(main, customize);
        ASSERT_FALSE(withoutButton.empty());
        EXPECT_NE(withoutButton, designed);
        ASSERT_NO_FATAL_FAILURE(ExitFromFileMenu(main, *program));
    }
    EXPECT_NE(Section("Bar0").find("\"ItemLinkCount\"=dword:00000003\n"), std::string::npos) << Section("Bar0");

    {
        const auto program = Start({RIVUVE_PROGRAM});
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window at the next start";
        EXPECT_TRUE(DockComesToShow(main, kDockBottom, withoutButton)) << "the toolbar is not as it was left";
        const std::string customize = CustomizeFromToolbarsPopup(main, *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";
        // "&Reset..." of the toolbar chosen when the window opens, "Menubar".
        KeysIn(customize, {"alt+r"});
        ExpectMessage(kTitle, "Are you sure you want to reset the changes made to the 'Menubar' toolbar?");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(closeAndSettle(main, customize), designed) << "Reset did not bring the button back";
        ASSERT_NO_FATAL_FAILURE(ExitFromFileMenu(main, *program));
    }
    EXPECT_NE(Section("Bar0").find("\"ItemLinkCount\"=dword:00000004\n"), std::string::npos) << Section("Bar0");

    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window at the start after the reset";
    EXPECT_TRUE(DockComesToShow(main, kDockBottom, designed)) << "the reset toolbar did not stay";
    ExitFromFileMenu(main, *program);
}

// The desktop ends the program while the window is open: the window goes, customising ends, and the
// layout stored at the exit holds the toolbar made meanwhile.
TEST_F(CustomizeJourney, TheDesktopEndingTheProgramWhileCustomisingStoresTheNewToolbar)
{
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    const std::vector<std::uint32_t> designed = SettledDock(main, kDockBottom);
    ASSERT_FALSE(designed.empty()) << "the bars were never drawn";
    const std::string customize = CustomizeFromToolbarsPopup(main, *program);
    ASSERT_FALSE(customize.empty()) << "no customising window";
    NewToolbarAsProposed(customize, *program);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Eventually([&] {
        const std::vector<std::uint32_t> now = DockPixels(main, kDockBottom);
        return !now.empty() && now != designed;
    })) << "the new toolbar shows no row";

    program->Signal(SIGTERM);
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(60)), 0);
    EXPECT_NE(Registry().find("\"BarCount\"=dword:00000003\n"), std::string::npos) << Registry();
    EXPECT_NE(Registry().find("\"Caption\"=sz:\"Custom 1\"\n"), std::string::npos) << Registry();
}

// "Active Project" is as wide as its caption though its toolbar takes the rest of the row: the pointer on it
// shows its hot look up to a little past its caption, and resting on the empty toolbar right of it, none.
TEST_F(CustomizeJourney, TheToolbarsLastButtonIsHotOnlyOverItself)
{
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    const std::vector<std::uint32_t> designed = DrawnDock(main, kDockBottom);
    ASSERT_FALSE(designed.empty()) << "the bars were never drawn";
    const int activeProject = ActiveProjectRightHalf(designed);
    ASSERT_GT(activeProject, 0) << "no \"Active Project\" on the toolbar";
    const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
    const auto pointAt = [&](int x) {
        testsupport::RunTool({"xdotool", "mousemove", std::to_string(client.x + x),
                              std::to_string(client.y + kMenubarRowY)});
    };

    // The hot look: the rectangle where the dock differs from the settled one.
    pointAt(activeProject);
    std::vector<std::uint32_t> hot;
    ASSERT_TRUE(Eventually([&] {
        hot = DockPixelsUnderPointer(main, kDockBottom);
        return hot.size() == designed.size() && hot != designed;
    })) << "the pointer on \"Active Project\" shows no hot look";
    const DockDifference look = WhereDiffering(designed, hot);
    const int right = look.right;
    const int captionRight = LastButtonRight(designed, look.top, look.bottom + 1);
    EXPECT_GT(right, activeProject);
    EXPECT_LE(right, captionRight + kButtonMargin) << "the hot look reaches past the caption, to " << right;

    // Right of the button, halfway to the row's end, nothing is hot.
    pointAt((right + kMainClientWidth - kDockFrame) / 2);
    EXPECT_TRUE(Eventually([&] { return DockPixelsUnderPointer(main, kDockBottom) == designed; }))
        << "the empty toolbar right of \"Active Project\" shows a hot look";
    ExitFromFileMenu(main, *program);
}

// A project opened from a folder deep in the home becomes the first recent file, whose command's caption is its
// full path: the Commands page shows the file's name at the end of its entry, the folders in the middle giving
// way to an ellipsis, so that the user can tell the recent files apart.
TEST_F(CustomizeJourney, TheCommandsPageShowsARecentFilesNameAtTheEndOfItsPath)
{
    const std::string project = Home().Path("home/Projects of the plant/Cooling tower fans/North fan.kvx");
    std::filesystem::create_directories(std::filesystem::path(project).parent_path());
    testsupport::WriteBytes(project,
                            testsupport::ReadBytes(std::string(RIVUVE_FIXTURES) + "/projects/default-fan.kvx"));
    const auto program = Start({RIVUVE_PROGRAM, project});
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    LeaveAnalysis(analysis);
    if (HasFatalFailure())
        return;
    const std::string main = Window(std::string(kTitle) + ": North fan.kvx", *program);
    ASSERT_FALSE(main.empty()) << "no main window for the project";
    const std::string customize = CustomizeFromToolbarsPopup(main, *program);
    ASSERT_FALSE(customize.empty()) << "no customising window";
    ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";

    // The file's name in the command list, inside the list's entries.
    const Geometry outside = GeometryOf(customize);
    const Geometry page = ClientOf(customize, kCustomizeClientWidth, kCustomizeClientHeight);
    const int listLeft = page.x - outside.x + kPageLeft + kCommandsLeft;
    const int listTop = page.y - outside.y + kPageTop + kCommandsTop;
    EXPECT_TRUE(Eventually([&] {
        return std::ranges::any_of(TextPlaces(Shot(customize), "fan.kvx", kCustomizeText), [&](const auto& place) {
            return place.first > listLeft && place.second > listTop;
        });
    })) << "the Commands page does not show the recent file's name";
    KeysIn(customize, {"Escape"});
    ASSERT_TRUE(Closes("Customize")) << "Escape left the window open";
    ExitFromFileMenu(main, *program);
}

}  // namespace
}  // namespace apptest
