// Programs ended from outside on a private Xvfb, started as the tools start: the first SIGTERM closes
// the main form as the user would, and its close asks first; a second one while it asks ends the
// program at once; the X server going away ends it with exit status 3 and one line naming the display.
// Each is the program's normal end: the setting it holds open reaches the registry file, nothing aborts.

#include "tests/support/BuiltProgram.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Xvfb.h"
#include "tests/tools/analysis/ToolOnScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ScratchFolder;

class SessionEnd : public tooltest::ToolOnScreen {
protected:
    // Without its own server the test would stop nothing, and its program would run on the shared one.
    void SetUp() override
    {
        ToolOnScreen::SetUp();
        if (!IsSkipped()) {
            ASSERT_EQ(ownServer_.SkipReason(), "");
        }
    }

    // What ended the program badly, as its output tells: empty when nothing did.
    static std::string Abort(const std::string& output)
    {
        for (const char* sign : {"terminate called", "AddressSanitizer", "LeakSanitizer", "runtime error:", "XIO:"})
            if (output.find(sign) != std::string::npos)
                return sign;
        return {};
    }

    // The lines of text that hold part.
    static int LinesWith(const std::string& text, const std::string& part)
    {
        std::istringstream in(text);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find(part) != std::string::npos;
        return count;
    }

    static constexpr const char* kSetting = "[HKEY_CURRENT_USER\\Software\\Rivuve tests\\Session]\n\"Started\"=sz:\"yes\"";

    // A server of this test's own, which it stops under its program: made after the shared one, it is
    // the one DISPLAY names while the test runs.
    testsupport::XvfbServer ownServer_;
};

TEST_F(SessionEnd, TheFirstSignalAsksBeforeTheMainFormClosesAndASecondEndsAtOnce)
{
    ScratchFolder folder;
    const auto program = Start(folder, {RIVUVE_SESSION_PROGRAM});
    ASSERT_FALSE(WindowTitled("Session", *program).empty());
    program->Signal(SIGTERM);
    EXPECT_FALSE(WindowTitled("Unsaved work", *program).empty()) << "the main form closed without asking";
    EXPECT_FALSE(program->Exited());
    program->Signal(SIGTERM);
    EXPECT_EQ(program->ExitWithin(tooltest::kEndsAtOnce), 0);
    const std::string output = LastOutput();
    EXPECT_EQ(Abort(output), "") << output;
    EXPECT_NE(folder.ReadFile("registry").find(kSetting), std::string::npos) << "the normal end did not run";
}

TEST_F(SessionEnd, TheXServerGoingAwayEndsTheProgramWithStatusThreeThroughItsNormalEnd)
{
    ScratchFolder folder;
    const auto program = Start(folder, {RIVUVE_SESSION_PROGRAM});
    ASSERT_FALSE(WindowTitled("Session", *program).empty());
    const std::string display = ownServer_.Display();
    ownServer_.Stop();
    EXPECT_EQ(program->ExitWithin(tooltest::kEndsAtOnce), 3);
    const std::string output = LastOutput();
    EXPECT_EQ(Abort(output), "") << output;
    EXPECT_EQ(LinesWith(output, display), 1) << output;
    EXPECT_NE(folder.ReadFile("registry").find(kSetting), std::string::npos) << "the normal end did not run";
}

// The analysis window's clipboard handed to a client that destroys its requestor at once, then the
// server gone: the tool ends as the program would, with status 3.
TEST_F(SessionEnd, TheAnalysisWindowToolLosingItsScreenEndsWithStatusThree)
{
    if (!testsupport::FindProgram("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    ScratchFolder folder;
    const auto tool = Start(folder, {RIVUVE_ANALYSIS_WINDOW, "--new", "fan"});
    const std::string id = WindowTitled(tooltest::kFanCaption, *tool);
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(testsupport::RunTool({"xdotool", "windowfocus", "--sync", id}).exitCode, 0);
    // The project name's edit, some text, and Ctrl+C.
    Keys({"Tab"});
    ASSERT_EQ(testsupport::RunTool({"xdotool", "type", "--delay", "50", "copied"}).exitCode, 0);
    Keys({"ctrl+a", "ctrl+c"});
    const auto pasted = [] {
        const auto end = std::chrono::steady_clock::now() + tooltest::kAnswersWithin;
        std::string text;
        while (text != "copied" && std::chrono::steady_clock::now() < end)
            text = testsupport::RunTool({"xclip", "-o", "-selection", "clipboard"}).output;
        return text;
    };
    ASSERT_EQ(pasted(), "copied");
    ASSERT_EQ(testsupport::RunTool({RIVUVE_HOSTILE_CLIENT, "vanish", "20"}).exitCode, 0);
    EXPECT_EQ(pasted(), "copied") << "the tool no longer answers";
    EXPECT_FALSE(tool->Exited());
    const std::string display = ownServer_.Display();
    ownServer_.Stop();
    EXPECT_EQ(tool->ExitWithin(tooltest::kEndsAtOnce), 3);
    const std::string output = LastOutput();
    EXPECT_EQ(Abort(output), "") << output;
    EXPECT_EQ(LinesWith(output, "Lost the connection to the X display " + display), 1) << output;
}

}  // namespace
