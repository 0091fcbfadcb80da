// The analysis-window command as a developer runs it: its refusals with their exit statuses, a hostile
// or foreign project refused before anything of it is loaded, and, on a private Xvfb, the window the
// desktop sees, closed with Escape or ended by a signal, and its dialogs shown as windows.

#include "tests/support/BuiltProgram.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Xvfb.h"
#include "tests/tools/analysis/ToolOnScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::RunTool;
using testsupport::ScratchFolder;

// The tool without a screen, on the registry file registry.
testsupport::ToolResult Headless(const std::string& registry, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"env", "RIVUVE_DISPLAY=headless", "RIVUVE_REGISTRY=" + registry,
                                     RIVUVE_ANALYSIS_WINDOW};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunTool(command, {}, testsupport::ToolErrors::Joined);
}

TEST(AnalysisWindowTool, ABadArgumentIsNamedAndEndsWithStatusOne)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    const Case cases[] = {
        {{}, "give a project file or --new fan|pump"},
        {{"--new"}, "--new needs fan or pump"},
        {{"--new", "cooler"}, "\"cooler\""},
        {{"--verbose"}, "\"--verbose\""},
        {{"one.kvx", "two.kvx"}, "\"two.kvx\""},
        {{"--new", "fan", "--new", "pump"}, "\"--new pump\""},
        {{"--new", "pump", "one.kvx"}, "\"one.kvx\""},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const auto run = Headless(folder.Path("registry"), c.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("registry")));
}

// Each file is refused by the reader's check pass, which shows its message and stores nothing: the
// registry the live pass would write stays untouched.
TEST(AnalysisWindowTool, AProjectTheReaderRefusesEndsWithStatusTwoAndLoadsNothing)
{
    ScratchFolder folder;
    std::string huge(2 * 1024 * 1024, 'P');
    folder.WriteFile("huge.kvx", huge);
    folder.WriteFile("binary.kvx", std::string("\x00\xFF[APPLICATION]\r\n\x01\x02\x03", 21));
    std::string tower = testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx");
    tower.replace(tower.find("\r\nFAN\r\n"), 7, "\r\nCOOLING TOWER\r\n");
    folder.WriteFile("tower.kvx", tower);
    struct Case {
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {RIVUVE_FIXTURES "/projects/currency-mode-4.kvx",
         "Currency Mode Information is Missing! Unable to load this file."},
        {RIVUVE_FIXTURES "/projects/no-parameters.kvx", "Parameter Information is Missing! Unable to load this file."},
        {folder.Path("huge.kvx"), "huge.kvx"},
        {folder.Path("binary.kvx"), "binary.kvx"},
        {folder.Path("missing.kvx"), "missing.kvx"},
    };
    for (const Case& c : cases) {
        const auto run = Headless(folder.Path("registry"), {c.file});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("was refused"), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder.Path("registry"))) << c.file;
    }
    // A cooling tower project is read, but has no analysis window.
    const auto run = Headless(folder.Path("registry"), {folder.Path("tower.kvx")});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("cooling tower"), std::string::npos) << run.output;
}

TEST(AnalysisWindowTool, WithoutAScreenTheWindowIsNotShownAndTheToolEndsWithStatusThree)
{
    ScratchFolder folder;
    const auto run = Headless(folder.Path("registry"), {"--new", "pump"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no screen"), std::string::npos) << run.output;
}

using AnalysisWindowOnScreen = tooltest::ToolOnScreen;

TEST_F(AnalysisWindowOnScreen, ANewFanProjectShowsItsWindowAndEscapeEndsTheTool)
{
    ScratchFolder folder;
    const auto tool = Start(folder, {RIVUVE_ANALYSIS_WINDOW, "--new", "fan"});
    ASSERT_TRUE(tool->Started());
    const std::string id = WindowTitled(tooltest::kFanCaption, *tool);
    ASSERT_FALSE(id.empty()) << "no window of the analysis window's caption";
    ASSERT_EQ(RunTool({"xdotool", "windowfocus", "--sync", id}).exitCode, 0);
    ASSERT_EQ(RunTool({"xdotool", "key", "Escape"}).exitCode, 0);
    EXPECT_EQ(tool->ExitWithin(tooltest::kEndsAtOnce), 0);
}

// Without the program's main window the tool's session has no main form: a signal ends it at once.
TEST_F(AnalysisWindowOnScreen, SigtermOrSigintEndsTheToolAtOnceWithStatusZero)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ScratchFolder folder;
        const auto tool = Start(folder, {RIVUVE_ANALYSIS_WINDOW, "--new", "fan"});
        ASSERT_FALSE(WindowTitled(tooltest::kFanCaption, *tool).empty());
        tool->Signal(signal);
        EXPECT_EQ(tool->ExitWithin(tooltest::kEndsAtOnce), 0);
    }
}

// The duty-cycle message of a 101 % total, on moving to the system data page and on Continue there,
// is a window of its own.
TEST_F(AnalysisWindowOnScreen, TheDutyCycleMessageIsAWindowOnTheScreen)
{
    ScratchFolder folder;
    std::string project = testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx");
    project.replace(project.find("P019=A1-19=0;"), 13, "P019=A1-19=1;");
    folder.WriteFile("duty-101.kvx", project);
    const auto tool = Start(folder, {RIVUVE_ANALYSIS_WINDOW, folder.Path("duty-101.kvx")});
    // A wrong total keeps the estimate's caption away.
    const std::string id = WindowTitled("Fan & Pump Analysis using a Variable Frequency Drive", *tool);
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(RunTool({"xdotool", "windowfocus", "--sync", id}).exitCode, 0);
    Keys({"ctrl+Tab"});
    const std::string first = WindowTitled("Error", *tool);
    ASSERT_FALSE(first.empty()) << "no message window on moving to the system data page";
    Keys({"Return"});
    const auto end = std::chrono::steady_clock::now() + tooltest::kAnswersWithin;
    bool closed = false;
    while (!(closed = RunTool({"xdotool", "search", "--name", "^Error$"}).output.empty()) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(closed) << "Return did not close the message window";
    Keys({"alt+c"});
    EXPECT_FALSE(WindowTitled("Error", *tool).empty()) << "no message window on Continue";
    tool->Signal(SIGTERM);
    EXPECT_EQ(tool->ExitWithin(tooltest::kEndsAtOnce), 0);
}

// Print Graph shows the print dialog as a window; a signal still ends the tool while it is open.
TEST_F(AnalysisWindowOnScreen, PrintGraphShowsThePrintDialogAsAWindow)
{
    ScratchFolder folder;
    const auto tool = Start(folder, {RIVUVE_ANALYSIS_WINDOW, "--new", "fan"});
    const std::string id = WindowTitled(tooltest::kFanCaption, *tool);
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(RunTool({"xdotool", "windowfocus", "--sync", id}).exitCode, 0);
    // Continue three times to the graph page, then Print Graph.
    Keys({"alt+c", "alt+c", "alt+c", "alt+p"});
    EXPECT_FALSE(WindowTitled("Print", *tool).empty()) << "no print dialog window";
    tool->Signal(SIGTERM);
    EXPECT_EQ(tool->ExitWithin(tooltest::kEndsAtOnce), 0);
}

}  // namespace
