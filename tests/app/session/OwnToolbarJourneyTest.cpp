// A toolbar of the user's own, from the program's first start on: "Customize" makes it and names it, a
// command dragged from the Commands page lands on it and another on "Menubar", whose reset takes that one
// away again. The layout stored at the exit holds the named toolbar and "Menubar" as designed; the next
// start shows the bars as they were left, the new button runs its command, and a double click in its dock
// row opens "Customize" again.

#include "tests/app/session/CustomizeSession.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {
namespace {

// The category "Window and Help", the second of the stored window's category list at (4, 21) of its page,
// with a 2-pixel border and 13-pixel entries; its first and seventh commands.
constexpr int kCategoriesLeft = 4 + 2;
constexpr int kCategoriesTop = 21 + 2;
constexpr int kCategoryHeight = 13;
constexpr int kWindowAndHelp = 1;
constexpr int kCalculatorEntry = 0;
constexpr int kAboutEntry = 6;
// The stored Toolbars page's list at (4, 21) of its page, with a 2-pixel border: a point in its first
// entry, "Menubar", right of the check box column.
constexpr int kFirstBarX = 4 + 2 + 40;
constexpr int kFirstBarY = 21 + 2 + 5;

// The box "About..." of the Help menu, titled as it shows.
const std::string kAbout = std::string("About ") + kTitle;

class OwnToolbarJourney : public CustomizeSession {
protected:
    OwnToolbarJourney() : CustomizeSession(FirstStart::Ahead) {}

    // The rows from top up to bottom of a picture of the dock's kDockRows rows.
    static std::vector<std::uint32_t> Rows(const std::vector<std::uint32_t>& dock, int top, int bottom)
    {
        return std::vector<std::uint32_t>(dock.begin() + std::ptrdiff_t(top) * kMainClientWidth,
                                          dock.begin() + std::ptrdiff_t(bottom) * kMainClientWidth);
    }
    // The visible window titled title other than the one given; empty when none came.
    static std::string OtherWindow(const std::string& title, const std::string& than)
    {
        std::string found;
        Eventually([&] {
            std::istringstream windows(
                testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", testsupport::ExactTitle(title)})
                    .output);
            for (std::string window; std::getline(windows, window);)
                if (window != than) {
                    found = window;
                    return true;
                }
            return false;
        });
        return found;
    }
    // Whether the customising window shows the command's caption in the entry around screen row y.
    static bool ShowsEntry(const std::string& customize, const std::string& caption, int y)
    {
        const Geometry window = GeometryOf(customize);
        for (const auto& [x, top] : TextPlaces(Shot(customize), caption, kCustomizeText))
            if (window.y + top > y - kEntryHeight / 2 && window.y + top < y + kEntryHeight / 2)
                return true;
        return false;
    }
    // A click at the screen point opens "About...", which Escape closes.
    static void AboutFrom(int x, int y)
    {
        ASSERT_TRUE(ClickAt(x, y));
        const std::string about = AnyWindow(kAbout);
        ASSERT_FALSE(about.empty()) << "the button opened no box \"" << kAbout << "\"";
        KeysIn(about, {"Escape"});
        ASSERT_TRUE(Closes(kAbout));
    }
    // The registry section of the bar captioned caption; empty when no bar has that caption.
    std::string BarCaptioned(const std::string& caption, std::string& name) const
    {
        for (int bar = 0; bar < 8; ++bar) {
            name = "Bar" + std::to_string(bar);
            const std::string section = Section(name);
            if (section.find("\"Caption\"=sz:\"" + caption + "\"\n") != std::string::npos)
                return section;
        }
        name.clear();
        return {};
    }
};

TEST_F(OwnToolbarJourney, ANamedToolbarWithADraggedCommandAndAResetMenubarComeBackAtTheNextStart)
{
    int rowTop = -1;
    int menubarTop = -1;
    std::vector<std::uint32_t> left;
    {
        const auto program = Start({RIVUVE_PROGRAM});
        AnswerFirstStartQuestions(*program);
        if (HasFatalFailure())
            return;
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window";
        const std::vector<std::uint32_t> firstStart = SettledDock(main, kDockRows);
        ASSERT_FALSE(firstStart.empty()) << "the bars were never drawn";
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);

        // A right click on "Menubar" right of "Active Project", the toolbars popup's "&Customize...".
        const std::string customize = CustomizeFromToolbarsPopup(main, *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";
        const Geometry page = ClientOf(customize, kCustomizeClientWidth, kCustomizeClientHeight);

        // "&New..." accepted as "Custom 1": a new dock row; "R&ename..." names it "My Tools".
        const std::vector<std::uint32_t> customizing = SettledDock(main, kDockRows);
        ASSERT_FALSE(customizing.empty());
        NewToolbarAsProposed(customize, *program);
        if (HasFatalFailure())
            return;
        rowTop = NewDockRowTop(main, customizing);
        ASSERT_GE(rowTop, 0) << "the new toolbar shows no dock row";
        KeysIn(customize, {"alt+e"});
        const std::string naming = AnyWindow("Rename Toolbar");
        ASSERT_FALSE(naming.empty()) << "\"R&ename...\" asked no name";
        ASSERT_TRUE(Focus(naming));
        ASSERT_TRUE(Type("My Tools"));
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
        ASSERT_TRUE(Closes("Rename Toolbar"));

        // The Commands page, the category "Window and Help": "About" dragged onto the new toolbar,
        // "Calculator" onto the right half of "Active Project", the last button of "Menubar".
        ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";
        const Screenshot fileCommands = Shot(customize);
        const int categoryY = kCategoriesTop + kWindowAndHelp * kCategoryHeight + kCategoryHeight / 2;
        ASSERT_TRUE(ClickAt(page.x + kPageLeft + kCategoriesLeft + 20, page.y + kPageTop + categoryY));
        ASSERT_TRUE(Eventually([&] { return !(Shot(customize) == fileCommands); }))
            << "the category \"Window and Help\" shows no other commands";
        const std::vector<std::uint32_t> withMenubar = DrawnDock(main, kDockRows);
        ASSERT_FALSE(withMenubar.empty());
        // "Menubar"'s row begins below the main menu bar's and ends where the new row begins.
        menubarTop = MenubarTop(withMenubar);
        ASSERT_GT(menubarTop, 0) << "no main menu bar drawn";
        ASSERT_GT(rowTop, menubarTop) << "the new toolbar's row begins above \"Menubar\"";
        const int activeProjectRight = LastButtonRight(withMenubar, menubarTop, rowTop);
        ASSERT_GT(activeProjectRight, 0) << "no buttons on \"Menubar\"";
        const struct {
            const char* command;
            int entry;
            int x;  // client point of the drop
            int y;
            int top;  // the rows of the toolbar that shows the new button
            int bottom;
        } drops[] = {
            {"About", kAboutEntry, kDropX, rowTop + kDropBelowRowTop, rowTop, kDockRows},
            {"Calculator", kCalculatorEntry, activeProjectRight - 3, kMenubarRowY, menubarTop, rowTop},
        };
        for (const auto& drop : drops) {
            SCOPED_TRACE(drop.command);
            // The command list at its top again: a last entry shown in part is scrolled into full view when
            // pressed, which moves every entry up.
            KeysIn(customize, {"alt+d", "Home"});
            const Point from = CommandEntry(customize, drop.entry);
            ASSERT_TRUE(Eventually([&] { return ShowsEntry(customize, drop.command, from.y); }))
                << "the command list does not show the command at its entry";
            const std::vector<std::uint32_t> before = DockPixels(main, kDockRows);
            ASSERT_TRUE(Drag(from.x, from.y, client.x + drop.x, client.y + drop.y));
            ASSERT_TRUE(Eventually([&] {
                const std::vector<std::uint32_t> now = DockPixels(main, kDockRows);
                return !now.empty() && Rows(now, drop.top, drop.bottom) != Rows(before, drop.top, drop.bottom);
            })) << "the toolbar shows no new button";
        }

        // The Toolbars page, "Menubar" in its list, "&Reset..." and OK in its question, a box with the
        // program's title: "Menubar" shows as at the first start.
        KeysIn(customize, {"ctrl+shift+Tab"});
        ASSERT_TRUE(ClickAt(page.x + kPageLeft + kFirstBarX, page.y + kPageTop + kFirstBarY));
        KeysIn(customize, {"alt+r"});
        const std::string question = OtherWindow(kTitle, main);
        ASSERT_FALSE(question.empty()) << "\"&Reset...\" asked nothing";
        KeysIn(question, {"Return"});
        EXPECT_TRUE(Eventually([&] {
            const std::vector<std::uint32_t> now = DockPixels(main, kDockRows);
            return !now.empty() && Rows(now, menubarTop, rowTop) == Rows(firstStart, menubarTop, rowTop);
        })) << "\"Menubar\" is not as at the first start";

        // Escape closes the window; File, Exit ends the program.
        KeysIn(customize, {"Escape"});
        ASSERT_TRUE(Closes("Customize")) << "Escape left the window open";
        left = SettledDock(main, kDockRows);
        ASSERT_FALSE(left.empty());
        ASSERT_NO_FATAL_FAILURE(ExitFromFileMenu(main, *program));
    }

    // The stored layout: three bars; "My Tools" visible with "About" its only link; "Menubar" with its four
    // designed links and no "Calculator".
    EXPECT_NE(Section("").find("\"BarCount\"=dword:00000003\n"), std::string::npos) << Registry();
    std::string myTools;
    const std::string ownBar = BarCaptioned("My Tools", myTools);
    ASSERT_FALSE(ownBar.empty()) << "no bar \"My Tools\":\n" << Registry();
    EXPECT_NE(ownBar.find("\"Visible\"=sz:\"1\"\n"), std::string::npos) << ownBar;
    EXPECT_NE(ownBar.find("\"ItemLinkCount\"=dword:00000001\n"), std::string::npos) << ownBar;
    EXPECT_NE(Section(myTools + "\\ItemLink0").find("\"ItemName\"=sz:\"btnAboutUs\"\n"), std::string::npos)
        << Registry();
    std::string menubar;
    const std::string designedBar = BarCaptioned("Menubar", menubar);
    ASSERT_FALSE(designedBar.empty()) << "no bar \"Menubar\":\n" << Registry();
    EXPECT_NE(designedBar.find("\"ItemLinkCount\"=dword:00000004\n"), std::string::npos) << designedBar;
    for (int link = 0; link < 8; ++link)
        EXPECT_EQ(Section(menubar + "\\ItemLink" + std::to_string(link)).find("\"ItemName\"=sz:\"BtnCalc\"\n"),
                  std::string::npos)
            << link;

    // The next start, same home: the bars as they were left; the new button opens "About...", and so it
    // does again after a double click in its dock row opened "Customize" and Escape closed it.
    const auto program = Start({RIVUVE_PROGRAM});
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window at the next start";
    EXPECT_TRUE(DockComesToShow(main, kDockRows, left)) << "the bars are not as they were left";
    const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
    {
        SCOPED_TRACE("before customising");
        AboutFrom(client.x + kDropX, client.y + rowTop + kDropBelowRowTop);
    }
    if (HasFatalFailure())
        return;
    const Geometry outside = GeometryOf(main);
    ASSERT_EQ(testsupport::RunTool({"xdotool", "mousemove", std::to_string(outside.x + outside.width - 20),
                                    std::to_string(client.y + rowTop + kDropBelowRowTop), "click", "--repeat", "2",
                                    "--delay", "80", "1"})
                  .exitCode,
              0);
    const std::string customize = AnyWindow("Customize");
    ASSERT_FALSE(customize.empty()) << "the double click opened no customising window";
    KeysIn(customize, {"Escape"});
    ASSERT_TRUE(Closes("Customize")) << "Escape left the window open";
    {
        SCOPED_TRACE("after customising");
        AboutFrom(client.x + kDropX, client.y + rowTop + kDropBelowRowTop);
    }
    if (HasFatalFailure())
        return;
    ExitFromFileMenu(main, *program);
}

}  // namespace
}  // namespace apptest
