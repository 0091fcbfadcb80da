#pragma once
// Windows of programs under test on an X server, found by their titles and driven from outside with
// xdotool, as a user at the desktop would.

#include "tests/support/RunTool.h"
#include "tests/support/Xvfb.h"

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// xdotool's pattern for exactly the title: its characters that patterns give a meaning ("(", ".", "+"
// ...) stand for themselves.
inline std::string ExactTitle(const std::string& title)
{
    std::string pattern = "^";
    for (char c : title) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// The X window whose title is title, waiting up to limit for it while program runs; empty when none came.
// A program under the sanitizers on a loaded machine can take most of a minute to show its first window.
inline std::string WindowTitled(const std::string& title, Background& program,
                                std::chrono::milliseconds limit = std::chrono::seconds(90))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && !program.Exited()) {
        const std::string found = RunTool({"xdotool", "search", "--name", ExactTitle(title)}).output;
        if (!found.empty())
            return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Types keys (xdotool's names) into the focused window, one after another; false when xdotool failed.
inline bool TypeKeys(const std::vector<std::string>& keys)
{
    std::vector<std::string> argv{"xdotool", "key", "--delay", "100"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    return RunTool(argv).exitCode == 0;
}

}  // namespace testsupport
