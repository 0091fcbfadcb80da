// The program's ends as a script or the desktop sees them: its exit status and what it says on the
// standard error stream; and the "ready" line for those that wait for its start.

#include "tests/support/QuietStartRegistry.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ScratchFolder;

// The program in a home of folder's, without the variables unset and with the settings ("NAME=value").
std::vector<std::string> Command(const ScratchFolder& folder, const std::vector<std::string>& unset,
                                 const std::vector<std::string>& settings)
{
    std::vector<std::string> argv{"env", "-u", "RIVUVE_REGISTRY"};
    for (const std::string& name : unset)
        argv.insert(argv.end(), {"-u", name});
    argv.insert(argv.end(), {"HOME=" + folder.Path("home"), "XDG_CONFIG_HOME=" + folder.Path("home/.config"),
                             "TMPDIR=" + folder.Path("tmp")});
    std::filesystem::create_directories(folder.Path("home/.config/rivuve"));
    std::filesystem::create_directories(folder.Path("tmp"));
    argv.insert(argv.end(), settings.begin(), settings.end());
    argv.push_back(RIVUVE_PROGRAM);
    return argv;
}

// A display number no server listens on.
std::string FreeDisplay()
{
    for (int number = 4000 + ::getpid() % 1000;; ++number)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            return ":" + std::to_string(number);
}

TEST(ProgramExit, ADisplayThatCannotBeOpenedEndsWithStatusThreeNamingIt)
{
    ScratchFolder folder;
    const std::string display = FreeDisplay();
    const auto run = testsupport::RunTool(Command(folder, {"RIVUVE_DISPLAY"}, {"DISPLAY=" + display}), {},
                                          testsupport::ToolErrors::Joined);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find(display), std::string::npos) << run.output;
    for (const char* sign : {"AddressSanitizer", "runtime error:", "terminate called"})
        EXPECT_EQ(run.output.find(sign), std::string::npos) << run.output;
}

// A start that cannot go on ends before any window with status 1 and says why: here the temporary folder
// is named by a file. Nothing is written in the home.
TEST(ProgramExit, AStartThatCannotGoOnEndsWithStatusOneSayingWhy)
{
    ScratchFolder folder;
    folder.WriteFile("file", "not a folder");
    std::vector<std::string> command = Command(folder, {}, {"RIVUVE_DISPLAY=headless"});
    command.insert(command.end() - 1, "TMPDIR=" + folder.Path("file"));
    const auto run = testsupport::RunTool(command, {}, testsupport::ToolErrors::Joined);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("The temporary folder \"" + folder.Path("file/")), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cannot be used"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path("home/.config/rivuve")));
}

// Started without a screen, the program says "ready" once on the descriptor it was given and closes it;
// SIGTERM then closes the main window as the user would, and the program ends with status 0 having kept
// its settings.
TEST(ProgramExit, ReadyOnceStartedAndStatusZeroWhenClosed)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path("home/.config/rivuve"));
    folder.WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    // The write end alone goes to the program.
    ::fcntl(ready[1], F_SETFD, 0);
    testsupport::Background program(
        Command(folder, {}, {"RIVUVE_DISPLAY=headless", "RIVUVE_READY_FD=" + std::to_string(ready[1])}),
        folder.Path("output"));
    ::close(ready[1]);
    ASSERT_TRUE(program.Started());

    std::string said;
    pollfd wait{ready[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() < end) {
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[64];
        const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, std::size_t(n));
        closed = n == 0;
    }
    ::close(ready[0]);
    EXPECT_EQ(said, "ready\n") << testsupport::ReadBytes(folder.Path("output"));
    EXPECT_TRUE(closed) << "the descriptor stayed open";
    EXPECT_FALSE(program.Exited()) << testsupport::ReadBytes(folder.Path("output"));

    program.Signal(SIGTERM);
    EXPECT_EQ(program.ExitWithin(std::chrono::seconds(30)), 0) << testsupport::ReadBytes(folder.Path("output"));
    const std::string registry = folder.ReadFile("home/.config/rivuve/registry");
    const std::string folderOfProgram = std::filesystem::path(RIVUVE_PROGRAM).parent_path().string();
    EXPECT_NE(registry.find("\"PROGRAMPATH\"=sz:\"" + folderOfProgram), std::string::npos) << registry;
    EXPECT_NE(registry.find("\"PROGRAMVERSION\"=sz:\"1.02.00\""), std::string::npos) << registry;
}

}  // namespace
