#pragma once
// The built program as its user runs it: on a private Xvfb, with a home of its own (HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME and TMPDIR in one scratch folder) and an xdg-open that only writes down what it was asked
// to open. Windows are found by their titles and driven with xdotool; the screen is read through the test
// process's own connection to the server.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/XScreen.h"
#include "tests/support/XWindows.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

// The main window's title.
inline constexpr const char* kTitle = "Pellawinsbry Rivuve Savings Estimator";
// The analysis window's title with a fan project.
inline constexpr const char* kFanCaption = "Pellawinsbry Rivuve Savings Estimator, Active Project: Fan Application";

// A screenshot of one X window, its pixels as 8-bit RGB rows.
class Screenshot {
public:
    Screenshot(int width, int height, std::string rgb) : width_(width), height_(height), rgb_(std::move(rgb)) {}

    bool operator==(const Screenshot&) const = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Complete() const { return width_ > 0 && rgb_.size() == std::size_t(width_) * std::size_t(height_) * 3; }
    // 0xRRGGBB. The text reading looks at every pixel of the screen many times over, in a build without
    // optimisation: the bytes are read straight, not through the string's accessors.
    std::uint32_t Pixel(int x, int y) const
    {
        const auto* at = reinterpret_cast<const std::uint8_t*>(rgb_.data()) + (y * width_ + x) * 3;
        return std::uint32_t(at[0]) << 16 | std::uint32_t(at[1]) << 8 | at[2];
    }

private:
    int width_;
    int height_;
    std::string rgb_;
};

// Where the main menu bar ends at the right end of the main window's top dock, whose rest space shows the
// skin's bar look: down a column of 0xRRGGBB pixels from top to bottom (exclusive), the row after the bar's
// dark bottom line, the first run of the column's darkest pixels; -1 when the column is all one colour.
inline int RowBelowMainMenuBar(int top, int bottom, const std::function<std::uint32_t(int)>& pixelAt)
{
    const auto brightness = [](std::uint32_t pixel) {
        return int(pixel >> 16 & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel & 0xFF);
    };
    int line = -1;
    int least = 3 * 256;
    for (int y = top; y < bottom; ++y)
        if (brightness(pixelAt(y)) < least) {
            least = brightness(pixelAt(y));
            line = y;
        }
    if (line <= top)
        return -1;
    while (line < bottom && brightness(pixelAt(line)) == least)
        ++line;
    return line < bottom ? line : -1;
}

struct Geometry {
    int x = 0;  // of the window's top left corner on the screen
    int y = 0;
    int width = 0;
    int height = 0;
};

// Texts as a test compares them: without carriage returns, whatever the clipboard made of line ends.
inline std::string Lines(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// What the clipboard holds, as Lines; xclip reads it.
inline std::string ClipboardText()
{
    return Lines(testsupport::RunTool({"xclip", "-o", "-selection", "clipboard"}).output);
}

class ProgramSession : public testing::Test {
protected:
    void SetUp() override
    {
        if (!server_.SkipReason().empty())
            GTEST_SKIP() << server_.SkipReason();
        if (!testsupport::FindProgram("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(testsupport::XScreen::Current()) << "the test cannot reach its X server";
        for (const char* folder : {"home/.config", "home/.local/share", "home/tmp", "bin"})
            std::filesystem::create_directories(home_.Path(folder));
        home_.WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + home_.Path("xdg-open.log") + "'\n");
        ::chmod(home_.Path("bin/xdg-open").c_str(), 0755);
        WriteRecordingMailer();
    }

    // A failed test shows what the programs wrote and what they asked xdg-open for.
    void TearDown() override
    {
        if (!HasFailure())
            return;
        for (const std::string& output : outputs_)
            std::cerr << "--- " << output << ":\n" << testsupport::ReadBytes(output) << "\n";
        std::cerr << "--- xdg-open:\n" << XdgOpenLog() << "\n";
        std::cerr << "--- xdg-email:\n" << XdgEmailLog() << "\n";
    }

    // The environment a program of this home runs in, as "NAME=value" texts after "env".
    std::vector<std::string> Environment() const
    {
        const char* path = std::getenv("PATH");
        return {"env",
                "-u", "RIVUVE_DISPLAY",
                "-u", "RIVUVE_REGISTRY",
                "HOME=" + home_.Path("home"),
                "XDG_CONFIG_HOME=" + home_.Path("home/.config"),
                "XDG_DATA_HOME=" + home_.Path("home/.local/share"),
                "TMPDIR=" + home_.Path("home/tmp"),
                "PATH=" + home_.Path("bin") + ":" + (path ? path : "/usr/bin:/bin"),
                "LC_ALL=C.UTF-8"};
    }

    // Starts command (the program and its arguments) in this home on the server.
    std::unique_ptr<testsupport::Background> Start(const std::vector<std::string>& command)
    {
        std::vector<std::string> argv = Environment();
        argv.insert(argv.end(), command.begin(), command.end());
        outputs_.push_back(home_.Path("program-" + std::to_string(outputs_.size()) + ".log"));
        return std::make_unique<testsupport::Background>(argv, outputs_.back());
    }

    // The X window titled title, waited for as long as a program under the sanitizers may take to show
    // it; empty when none came.
    static std::string Window(const std::string& title, testsupport::Background& program)
    {
        return testsupport::WindowTitled(title, program, std::chrono::seconds(60));
    }

    // Gives the window the keyboard; false when it cannot have it.
    static bool Focus(const std::string& window)
    {
        return testsupport::RunTool({"xdotool", "windowfocus", "--sync", window}).exitCode == 0;
    }

    // Waits until done answers true, asking again every 50 ms, for up to limit.
    static bool Eventually(const std::function<bool()>& done,
                           std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Whether a window titled title is on the screen now.
    static bool Showing(const std::string& title)
    {
        return !testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", testsupport::ExactTitle(title)})
                    .output.empty();
    }

    // The area of an X window (xdotool's decimal id), or of the whole screen for "root".
    static std::optional<testsupport::ScreenArea> AreaOf(const std::string& window)
    {
        testsupport::XScreen* screen = testsupport::XScreen::Current();
        if (!screen)
            return std::nullopt;
        if (window == "root")
            return screen->Root();
        char* end = nullptr;
        const unsigned long id = std::strtoul(window.c_str(), &end, 10);
        if (window.empty() || *end != '\0')
            return std::nullopt;
        return screen->AreaOf(std::uint32_t(id));
    }

    // The geometry of an X window, or of the whole screen for "root"; -1 everywhere for a window that is
    // gone.
    static Geometry GeometryOf(const std::string& window)
    {
        const std::optional<testsupport::ScreenArea> area = AreaOf(window);
        return area ? Geometry{area->x, area->y, area->width, area->height} : Geometry{-1, -1, -1, -1};
    }

    // A screenshot of an X window, or of the whole screen for "root": what the screen shows over it.
    static Screenshot Shot(const std::string& window)
    {
        std::optional<testsupport::ScreenArea> area = AreaOf(window);
        if (!area)
            return Screenshot(-1, -1, {});
        std::string rgb = testsupport::XScreen::Current()->Rgb(*area);
        return Screenshot(area->width, area->height, std::move(rgb));
    }

    // Clicks at x, y of the window. A click that failed says what xdotool said and which windows the
    // screen showed then, as a window gone from under a click is otherwise hard to tell from a slow one.
    static testing::AssertionResult Click(const std::string& window, int x, int y)
    {
        const testsupport::ToolResult clicked =
            testsupport::RunTool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y),
                                  "click", "1"},
                                 {}, testsupport::ToolErrors::Joined);
        if (clicked.exitCode == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "clicking window " << window << " at " << x << ", " << y
                                           << " failed: " << clicked.output << WindowsOnScreen();
    }
    // Clicks the close box at the right end of the caption of a dialog-framed window whose client area is
    // clientWidth wide: a box 16 by 14 pixels, 2 below the caption's top and 2 left of its right end.
    static testing::AssertionResult ClickCloseBox(const std::string& window, int clientWidth)
    {
        const Geometry outside = GeometryOf(window);
        const int frame = (outside.width - clientWidth) / 2;
        return Click(window, outside.width - frame - 2 - 8, frame + 2 + 7);
    }
    // The titles of the windows the screen shows, for a message of a step that went wrong.
    static std::string WindowsOnScreen()
    {
        return "windows on the screen:\n" +
               testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", ".", "getwindowname", "%@"})
                   .output;
    }

    // Gives the window the keyboard and presses the keys (xdotool's names) in it.
    static void KeysIn(const std::string& window, const std::vector<std::string>& keys)
    {
        ASSERT_TRUE(Focus(window));
        ASSERT_TRUE(testsupport::TypeKeys(keys));
    }

    // Waits for the window titled title to go from the screen, as long as a program under the sanitizers
    // on a loaded machine may take to close it (a preview frees its prepared pages first).
    static bool Closes(const std::string& title)
    {
        return Eventually([&] { return !Showing(title); }, std::chrono::seconds(60));
    }

    // Leaves the analysis window from its system data page: Go Back to the customer page, whose Go Back
    // button answers Escape.
    static void LeaveAnalysis(const std::string& analysis)
    {
        ASSERT_TRUE(KeysSeen(analysis, {"alt+g"}));
        ASSERT_TRUE(testsupport::TypeKeys({"Escape"}));
        ASSERT_TRUE(Closes(kFanCaption)) << "Escape did not leave the analysis window";
    }

    // Gives the window the keyboard, presses each key and waits until the screen shows something else
    // before the next: a menu, a window of its own, takes its time to open, and keys that come before
    // it has opened go to the window beneath. A key that changed nothing within 5 s is pressed again, as
    // a user would: one that comes while a closing dialog still holds the window disabled is lost.
    static bool KeysSeen(const std::string& window, const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys) {
            bool seen = false;
            for (int attempt = 0; attempt < 4 && !seen; ++attempt) {
                if (!Focus(window))
                    return false;
                const Screenshot before = Shot("root");
                // At xdotool's own pace: a chord's modifier goes down 12 ms before its key.
                if (testsupport::RunTool({"xdotool", "key", key}).exitCode != 0)
                    return false;
                seen = Eventually([&] { return !(Shot("root") == before); }, std::chrono::seconds(5));
            }
            if (!seen)
                return false;
        }
        return true;
    }

    // Types text into the focused window.
    static bool Type(const std::string& text)
    {
        return testsupport::RunTool({"xdotool", "type", "--delay", "50", text}).exitCode == 0;
    }

    // --- windows and messages found by what the screen shows ---
    // The first window titled title on the screen, waited for up to 90 s; empty when none came. Unlike
    // Window it needs no program to watch (a program started again by another) and passes over windows
    // of earlier dialogs of the title that are no longer shown.
    static std::string AnyWindow(const std::string& title)
    {
        std::string found;
        Eventually(
            [&] {
                found = testsupport::RunTool(
                            {"xdotool", "search", "--onlyvisible", "--name", testsupport::ExactTitle(title)})
                            .output;
                found = found.substr(0, found.find('\n'));
                return !found.empty();
            },
            std::chrono::seconds(90));
        return found;
    }

    // A message box titled title that says says: its text copied with Ctrl+C, as from any message box
    // (of the windows with that title, the one whose copy says it); the box is then closed with Return.
    // Needs xclip.
    static void ExpectMessage(const std::string& title, const std::string& says)
    {
        std::string copied;
        const bool said = Eventually(
            [&] {
                std::istringstream windows(
                    testsupport::RunTool(
                        {"xdotool", "search", "--onlyvisible", "--name", testsupport::ExactTitle(title)})
                        .output);
                for (std::string window; std::getline(windows, window);) {
                    if (!Focus(window) || !testsupport::TypeKeys({"ctrl+c"}))
                        continue;
                    copied = ClipboardText();
                    if (copied.find(Lines(says)) != std::string::npos)
                        return true;
                }
                return false;
            },
            std::chrono::seconds(60));
        ASSERT_TRUE(said) << "no message \"" << says << "\"; the clipboard holds:\n" << copied;
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
    }

    // The first start's two questions, answered as a user does on a new home: the first-run question about
    // updates closed; the welcome window left with its welcome switched off, which the registry keeps. The
    // main window comes next.
    void AnswerFirstStartQuestions(testsupport::Background& program)
    {
        const std::string updates = Window("Automatic Updates", program);
        ASSERT_FALSE(updates.empty()) << "no first-run window";
        KeysIn(updates, {"alt+c"});
        ASSERT_TRUE(Closes("Automatic Updates"));

        const std::string welcome = Window("Welcome Screen", program);
        ASSERT_FALSE(welcome.empty()) << "no welcome window";
        ASSERT_TRUE(KeysSeen(welcome, {"alt+c"}));
        // "Show welcome screen" lies 12 pixels right of the client's left edge and 17 to 34 above its
        // bottom edge; the dialog's frame is as wide at the bottom as at the sides.
        const Geometry dialog = GeometryOf(welcome);
        const int border = (dialog.width - 480) / 2;
        ASSERT_TRUE(Click(welcome, border + 20, dialog.height - border - 26));
        KeysIn(welcome, {"alt+c"});
        ASSERT_TRUE(Closes("Welcome Screen"));
        EXPECT_TRUE(Eventually([&] { return Registry().find("\"L6\"=sz:\"0\"") != std::string::npos; }))
            << "the welcome window did not keep its switch:\n" << Registry();
    }

    std::string XdgOpenLog() const { return home_.ReadFile("xdg-open.log"); }

    // --- the recording mail program ---
    // An xdg-email that keeps a copy of every attachment in the folder "mailed" of the home (the program
    // may delete its own), then writes down its arguments, one a line and each call ended by an empty line,
    // answering 0 as a mail program whose compose window opened. The copies come first: a test that sees
    // the call written down reads them.
    void WriteRecordingMailer()
    {
        std::filesystem::create_directories(home_.Path("mailed"));
        home_.WriteFile("bin/xdg-email", "#!/bin/sh\n"
                                         "previous=\n"
                                         "for argument in \"$@\"; do\n"
                                         "  if [ \"$previous\" = --attach ]; then cp \"$argument\" '" + home_.Path("mailed") + "/'; fi\n"
                                         "  previous=$argument\n"
                                         "done\n"
                                         "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> '" +
                                             home_.Path("xdg-email.log") + "'\n"
                                             "printf '\\n' >> '" + home_.Path("xdg-email.log") + "'\n");
        ::chmod(home_.Path("bin/xdg-email").c_str(), 0755);
    }
    std::string XdgEmailLog() const { return home_.ReadFile("xdg-email.log"); }
    // Where the copy of an attachment of that file name is kept.
    std::string Mailed(const std::string& fileName) const { return home_.Path("mailed/" + fileName); }
    std::string Registry() const { return home_.ReadFile("home/.config/rivuve/registry"); }
    const testsupport::ScratchFolder& Home() const { return home_; }

    testsupport::SharedXvfb server_;

private:
    testsupport::ScratchFolder home_;
    std::vector<std::string> outputs_;
};

}  // namespace apptest
