// Customising the main window's bars as a user does it: the toolbars popup's "&Customize..." opens the
// "Customize" window, a command dragged from its Commands page onto the toolbar stays there once the window
// is closed, the menus work again, and the stored layout brings the toolbar back as it was at the next
// start.

#include "tests/app/session/ProgramSession.h"
#include "tests/support/QuietStartRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

// The main window's client is 1000 x 700 pixels inside a frame as wide at the bottom as at the sides; the
// toolbar "Menubar" fills the dock's second row, its fourth button "Active Project" centred in the rest.
constexpr int kMainClientWidth = 1000;
constexpr int kMainClientHeight = 700;
constexpr int kToolbarRowY = 50;        // client y inside the toolbar's row
constexpr int kActiveProjectRight = 650;  // client x in the right half of "Active Project"
constexpr int kDockBottom = 100;        // client y below both dock rows

// The stored customising window: a 366 x 310 client; its page control at (6, 8), each page 4 pixels in
// from the control's left and 24 below its top (under the tab row); the command list at (148, 21) of its
// page with a 2-pixel border and 22-pixel entries.
constexpr int kCustomizeClientWidth = 366;
constexpr int kCustomizeClientHeight = 310;
constexpr int kPageLeft = 6 + 4;
constexpr int kPageTop = 8 + 24;
constexpr int kCommandsLeft = 148 + 2;
constexpr int kCommandsTop = 21 + 2;
constexpr int kEntryHeight = 22;
constexpr int kSaveProjectEntry = 2;  // of the category "File"

class CustomizeJourney : public ProgramSession {
protected:
    void SetUp() override
    {
        ProgramSession::SetUp();
        if (IsSkipped())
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
    // The dock rows of the main window, once drawn, with the mouse away from them.
    static std::vector<std::uint32_t> DockPixels(const std::string& main)
    {
        testsupport::RunTool({"xdotool", "mousemove", "0", "0"});
        const Geometry outside = GeometryOf(main);
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        std::vector<std::uint32_t> pixels;
        const Screenshot shot = Shot(main);
        if (!shot.Complete())
            return pixels;
        for (int y = 0; y < kDockBottom; ++y)
            for (int x = 0; x < kMainClientWidth; ++x)
                pixels.push_back(shot.Pixel(client.x - outside.x + x, client.y - outside.y + y));
        return pixels;
    }
    // Presses at the screen point, moves in steps as a hand does and releases at the other.
    static bool Drag(int fromX, int fromY, int toX, int toY)
    {
        std::vector<std::string> command = {"xdotool", "mousemove", std::to_string(fromX), std::to_string(fromY),
                                            "mousedown", "1"};
        for (int step = 1; step <= 10; ++step) {
            command.insert(command.end(), {"sleep", "0.1", "mousemove", std::to_string(fromX + (toX - fromX) * step / 10),
                                           std::to_string(fromY + (toY - fromY) * step / 10)});
        }
        command.insert(command.end(), {"sleep", "0.3", "mouseup", "1"});
        return testsupport::RunTool(command).exitCode == 0;
    }
    // The registry section of the name, up to the next one.
    std::string Section(const std::string& name) const
    {
        const std::string registry = Registry();
        const std::string head = "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\" + name + "]\n";
        const auto at = registry.find(head);
        return at == std::string::npos ? std::string() : registry.substr(at, registry.find("\n\n", at) + 1 - at);
    }
};

TEST_F(CustomizeJourney, ACommandDraggedOntoTheToolbarStaysThereAndComesBackAtTheNextStart)
{
    std::vector<std::uint32_t> customised;
    {
        const auto program = Start({RIVUVE_PROGRAM});
        const std::string main = Window(kTitle, *program);
        ASSERT_FALSE(main.empty()) << "no main window";
        std::vector<std::uint32_t> designed;
        ASSERT_TRUE(Eventually([&] {
            designed = DockPixels(main);
            return !designed.empty() && designed == DockPixels(main);
        })) << "the bars were never drawn";

        // A right click on the toolbar, the toolbars popup's "&Customize...".
        ASSERT_TRUE(Focus(main));
        const Geometry client = ClientOf(main, kMainClientWidth, kMainClientHeight);
        ASSERT_EQ(testsupport::RunTool({"xdotool", "mousemove", std::to_string(client.x + 900),
                                        std::to_string(client.y + kToolbarRowY), "click", "3"})
                      .exitCode,
                  0);
        ASSERT_TRUE(testsupport::TypeKeys({"c"}));
        const std::string customize = Window("Customize", *program);
        ASSERT_FALSE(customize.empty()) << "no customising window";

        // The Commands page; "Save Project" of "File" dragged onto the right half of "Active Project".
        KeysIn(customize, {"ctrl+Tab"});
        const Geometry page = ClientOf(customize, kCustomizeClientWidth, kCustomizeClientHeight);
        const int entryX = page.x + kPageLeft + kCommandsLeft + 30;
        const int entryY = page.y + kPageTop + kCommandsTop + kSaveProjectEntry * kEntryHeight + kEntryHeight / 2;
        ASSERT_TRUE(Drag(entryX, entryY, client.x + kActiveProjectRight, client.y + kToolbarRowY));
        ASSERT_TRUE(Eventually([&] {
            const std::vector<std::uint32_t> now = DockPixels(main);
            return !now.empty() && now != designed;
        })) << "the toolbar shows no new button";

        // Escape closes the window; the menus work again.
        KeysIn(customize, {"Escape"});
        ASSERT_TRUE(Eventually([] { return !Showing("Customize"); })) << "Escape left the window open";
        ASSERT_TRUE(Eventually([&] {
            customised = DockPixels(main);
            return !customised.empty() && customised == DockPixels(main);
        }));
        EXPECT_NE(customised, designed);
        ASSERT_TRUE(KeysSeen(main, {"alt+f"})) << "Alt+F opened no menu";
        ASSERT_TRUE(testsupport::TypeKeys({"x"}));
        EXPECT_EQ(program->ExitWithin(std::chrono::seconds(60)), 0);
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
    EXPECT_TRUE(Eventually([&] { return DockPixels(main) == customised; })) << "the toolbar is not as it was left";
    ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
    ASSERT_TRUE(testsupport::TypeKeys({"x"}));
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(60)), 0);
}

}  // namespace
}  // namespace apptest
