// Starts of the program on a private X server. A project named on the command line is what the user
// started it for: its analysis window comes first, the program is ready while it waits for the user, and
// no welcome window follows it, welcome switched on or not. A reader of the ready line that has gone away
// makes the line's write fail, which the program says and goes on from, to end as the user ends it.

#include "tests/app/session/ProjectSteps.h"

#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

class StartWithAProject : public ProjectSession {};
class ReadyReaderGone : public ProjectSession {};

TEST_F(StartWithAProject, OpensItsAnalysisWindowAndNoWelcomeAfterIt)
{
    const std::string project = Home().Path("home/Plant fan.kvx");
    testsupport::WriteBytes(project, Fixture("default-fan.kvx"));
    // A later start with the welcome window switched on.
    std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
    Home().WriteFile("home/.config/rivuve/registry",
                     "RIVUVE REGISTRY 1\n\n"
                     "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\PRG]\n"
                     "\"KORVA1\"=sz:\"0\"\n\n"
                     "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\PROGRAM]\n"
                     "\"L6\"=sz:\"1\"\n\"L8\"=sz:\"0\"\n");
    // The ready line is read from a pipe the program writes to as its descriptor 3.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    std::vector<std::string> argv = Environment();
    argv.insert(argv.end(), {"RIVUVE_READY_FD=3", RIVUVE_PROGRAM, project});
    const auto program = std::make_unique<testsupport::Background>(argv, Home().Path("program.log"),
                                                                   std::vector<testsupport::Background::Descriptor>{
                                                                       {ends[1], 3}});
    ::close(ends[1]);
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    EXPECT_FALSE(Showing("Welcome Screen")) << "the welcome window came with the project";
    // Ready while the project's window, the first the user works in, waits for the user.
    std::string said;
    EXPECT_TRUE(Eventually([&] {
        char buffer[16];
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, std::size_t(n));
        return said == "ready\n";
    })) << "the program said \"" << said << "\" while the project's window waited";
    ::close(ends[0]);
    GoBack(analysis);
    if (HasFatalFailure())
        return;

    // The main window, with the project, takes the user's commands: no welcome window stands in front
    // of it.
    const std::string main = Window(std::string(kTitle) + ": Plant fan.kvx", *program);
    ASSERT_FALSE(main.empty()) << "no main window for the project";
    FileCommand(main, "Program Setup");
    const std::string setup = Window("Program Setup", *program);
    ASSERT_FALSE(setup.empty()) << "the File menu's Program Setup did not open";
    EXPECT_FALSE(Showing("Welcome Screen")) << "the welcome window followed the project";
    KeysIn(setup, {"alt+c"});
    ASSERT_TRUE(Closes("Program Setup"));
    EXPECT_FALSE(Showing("Welcome Screen")) << "the welcome window followed the project";
    FileKey(main, "x");
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
}

TEST_F(ReadyReaderGone, TheProgramSaysTheWriteFailedAndGoesOn)
{
    LaterStart();
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    // The program as a desktop starts it: a broken pipe's signal in its default action, not as the test
    // process has it (ignored).
    std::vector<std::string> argv = Environment();
    argv.insert(argv.end(), {"RIVUVE_READY_FD=3", "env", "--default-signal=PIPE", RIVUVE_PROGRAM});
    const std::string output = Home().Path("ready-program.log");
    testsupport::Background program(argv, output, {{ends[1], 3}});
    ::close(ends[1]);
    ASSERT_TRUE(program.Started());
    const std::string main = Window(kTitle, program);
    ASSERT_FALSE(main.empty()) << "no main window";
    EXPECT_TRUE(Eventually([&] {
        return testsupport::ReadBytes(output).find("RIVUVE_READY_FD: cannot write to descriptor 3") != std::string::npos;
    })) << "the program did not say the ready line failed:\n"
        << testsupport::ReadBytes(output);
    ASSERT_FALSE(program.Exited()) << "the program ended, status " << program.ExitStatus();
    FileKey(main, "x");
    EXPECT_EQ(program.ExitWithin(std::chrono::seconds(30)), 0) << testsupport::ReadBytes(output);
}

}  // namespace
}  // namespace apptest
