#pragma once
// Tools run as a user runs them on a private Xvfb, found on the screen by their windows' captions with
// xdotool.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/XWindows.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tooltest {

// The analysis window's caption for a new fan project.
inline constexpr const char* kFanCaption = "Pellawinsbry Rivuve Savings Estimator, Active Project: Fan Application";

// How long a program ended from outside may take to go: a program that waits for its user never ends,
// while one that ends at once still takes its time to finish under the sanitizers on a loaded machine.
inline constexpr std::chrono::minutes kEndsAtOnce{2};

// How long a tool may take to show what a key, a click or a clipboard request did. Only a tool that
// never answers is a fault; one that answers late is a loaded machine running the sanitizers.
inline constexpr std::chrono::minutes kAnswersWithin{2};

class ToolOnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        if (!server_.SkipReason().empty())
            GTEST_SKIP() << server_.SkipReason();
        if (!testsupport::FindProgram("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
    }

    // A failed test shows what its programs wrote: a program that ended early says why.
    void TearDown() override
    {
        if (HasFailure())
            for (const std::string& output : outputs_)
                std::cerr << "--- " << output << ":\n" << testsupport::ReadBytes(output) << "\n";
    }

    // Runs command on the screen with the registry of folder; what it writes is kept until the test ends.
    std::unique_ptr<testsupport::Background> Start(const testsupport::ScratchFolder& folder,
                                                   const std::vector<std::string>& command)
    {
        std::vector<std::string> argv{"env", "RIVUVE_DISPLAY=sdl", "RIVUVE_REGISTRY=" + folder.Path("registry")};
        argv.insert(argv.end(), command.begin(), command.end());
        outputs_.push_back(logs_.Path("program-" + std::to_string(outputs_.size()) + ".log"));
        return std::make_unique<testsupport::Background>(argv, outputs_.back());
    }

    // What the program started last has written so far.
    std::string LastOutput() const { return testsupport::ReadBytes(outputs_.back()); }

    // The X window whose title is title, waiting for it while the tool runs.
    static std::string WindowTitled(const std::string& title, testsupport::Background& tool)
    {
        return testsupport::WindowTitled(title, tool);
    }

    // Types keys (xdotool's names) into the focused window, one after another.
    static void Keys(const std::vector<std::string>& keys) { ASSERT_TRUE(testsupport::TypeKeys(keys)); }

    testsupport::SharedXvfb server_;

private:
    testsupport::ScratchFolder logs_;
    std::vector<std::string> outputs_;
};

}  // namespace tooltest
