/*
 * Runs a test against a real X server: SetUp starts the window system and then the display driver,
 * or skips the test, and TearDown undoes that in reverse. The helpers run command line tools,
 * paint windows with a known pattern, and wait. Waiting rests on PresentCount: the count is read,
 * something is drawn, and messages are pumped until the count has grown, so the reading has to
 * come before the drawing.
 */
#include "OnScreenFixture.h"

#include "platform/display/detail/SdlDisplay.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/detail/DisplayDriver.h"
#include "tests/support/RunTool.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace displaytest {

using testsupport::RunTool;

namespace {

// What setxkbmap -query said before a test first switched the layout; empty while the server has its own.
std::string& LayoutBefore()
{
    static std::string query;
    return query;
}

// setxkbmap's arguments for the keyboard a query describes ("rules:      evdev" a line).
std::vector<std::string> LayoutArguments(const std::string& query)
{
    // setxkbmap adds options to those already set, so an empty -option comes first to clear them.
    std::vector<std::string> argv{"setxkbmap", "-option", ""};
    std::istringstream lines(query);
    for (std::string key, value; lines >> key >> value;) {
        key.pop_back();  // the ':'
        // The query prints "options:" where the argument is -option; other names carry over, so
        // "layout: us" becomes -layout us.
        argv.push_back(key == "options" ? "-option" : "-" + key);
        argv.push_back(value);
    }
    return argv;
}

}  // namespace

void OnScreenTest::SetUp()
{
    if (!server_.SkipReason().empty()) {
        GTEST_SKIP() << server_.SkipReason();
    }
    for (const char* tool : {"xdotool", "xprop", "xwininfo", "import", "xclip"}) {
        if (!testsupport::FindProgram(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    DisplayTest::SetUp();
    win::detail::SetDisplayDriver(win::detail::StartSdlDisplay());
    // TearDown also runs after SetUp has skipped, and this tells it whether there is anything to
    // stop.
    started_ = true;
}

void OnScreenTest::TearDown()
{
    if (started_) {
        // The driver goes while the window system it serves is still up.
        win::detail::SetDisplayDriver(nullptr);
        DisplayTest::TearDown();
    }
    if (!LayoutBefore().empty()) {
        Tool(LayoutArguments(LayoutBefore()));
        LayoutBefore().clear();
    }
}

void OnScreenTest::UseLayout(const std::string& layout)
{
    // Just the first switch of a test is remembered; a later one would save the test's own layout
    // in place of the server's.
    if (LayoutBefore().empty())
        LayoutBefore() = Tool({"setxkbmap", "-query"});
    Tool({"setxkbmap", layout});
}

void OnScreenTest::SettleFrom(std::uint64_t before)
{
    PumpUntil([&] { return win::detail::PresentCount() > before; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    // The condition is the clock alone, so this keeps dispatching for 150 ms what arrives after
    // the present.
    PumpUntil([&] { return std::chrono::steady_clock::now() > end; });
}

void OnScreenTest::Settle()
{
    // Waiting for the next present alone waits out the whole deadline when nothing was drawn since the
    // last one; a pixel drawn anew on a shown window makes sure a present comes.
    win::HWND shown = nullptr;
    // The callback is a plain function and cannot capture, so the result travels through the
    // LPARAM; returning FALSE ends the search at the first window that is visible and not
    // minimised.
    win::EnumWindows(
        [](win::HWND hwnd, win::LPARAM found) -> win::BOOL {
            if (!win::IsWindowVisible(hwnd) || win::IsIconic(hwnd))
                return win::TRUE;
            *reinterpret_cast<win::HWND*>(found) = hwnd;
            return win::FALSE;
        },
        reinterpret_cast<win::LPARAM>(&shown));
    if (shown)
        SettleAfterDrawing(shown);
    else
        SettleFrom(win::detail::PresentCount());
}

void OnScreenTest::SettleAfterDrawing(win::HWND hwnd)
{
    // Counted before the drawing: its present may come before this thread looks again.
    const std::uint64_t before = win::detail::PresentCount();
    const win::HDC dc = win::GetWindowDC(hwnd);
    // Writing the pixel back in its own colour leaves the picture as it was but still counts as
    // drawing.
    win::SetPixel(dc, 0, 0, win::GetPixel(dc, 0, 0));
    win::ReleaseDC(hwnd, dc);
    SettleFrom(before);
}

void OnScreenTest::TypeOnGermanLayout(const std::string& text)
{
    UseLayout("de");
    Tool({"xdotool", "type", "--delay", "30", text});
}

std::string OnScreenTest::Tool(const std::vector<std::string>& argv)
{
    const auto result = RunTool(argv);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; after a
    // failure the output is still returned.
    EXPECT_EQ(result.exitCode, 0) << argv[0] << " " << (argv.size() > 1 ? argv[1] : "");
    std::string output = result.output;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

std::string OnScreenTest::XWindowOf(const std::string& title)
{
    std::string id;
    PumpUntil([&] {
        // RunTool and not Tool, because the search exits with an error while no window matches.
        // The title is taken as a regular expression, so a dot in it matches any character.
        id = RunTool({"xdotool", "search", "--name", "^" + title + "$"}).output;
        return !id.empty();
    });
    // The first of several matches, or an empty string when none appeared in time.
    return id.substr(0, id.find('\n'));
}

win::HWND OnScreenTest::PatternedWindow(const char* title, int x, int y, int width, int height, win::DWORD style,
                                        win::HWND owner, win::DWORD exStyle)
{
    const win::HWND hwnd = MakeWindow(style, x, y, width, height, owner, exStyle);
    win::SetWindowText(hwnd, title);
    win::ShowWindow(hwnd, win::SW_SHOW);
    // Paint messages from showing the window are handled first, or they would later draw over the
    // pattern.
    Pump();
    const win::HDC dc = win::GetWindowDC(hwnd);
    const win::HBRUSH yellow = win::CreateSolidBrush(PatternAt(5));
    const win::HBRUSH blue = win::CreateSolidBrush(PatternAt(0));
    const win::RECT all{0, 0, width, height};
    win::FillRect(dc, &all, yellow);
    for (int column = 0; column < width; column += 16) {
        const win::RECT bar{column, 0, column + 5, height};
        win::FillRect(dc, &bar, blue);
    }
    win::DeleteObject(yellow);
    win::DeleteObject(blue);
    win::ReleaseDC(hwnd, dc);
    return hwnd;
}

win::COLORREF OnScreenTest::PatternAt(int x)
{
    // The period of 16 and the width of 5 are repeated in PatternedWindow's loop and must change
    // together: column 20 is blue (20 % 16 = 4), column 21 yellow.
    return x % 16 < 5 ? win::RGB(20, 60, 200) : win::RGB(250, 220, 30);
}

}  // namespace displaytest
