// The program's ends as a script or the desktop sees them: its exit status and what it says on the
// standard error stream; and the "ready" line for those that wait for its start.

#include "tests/support/BuiltProgram.h"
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

// A pipe whose write end a program is given as RIVUVE_READY_FD.
class ReadyPipe {
public:
    ReadyPipe()
    {
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
        // The write end alone goes to the program.
        ::fcntl(fds_[1], F_SETFD, 0);
    }
    ~ReadyPipe()
    {
        CloseWriteEnd();
        ::close(fds_[0]);
    }
    ReadyPipe(const ReadyPipe&) = delete;
    ReadyPipe& operator=(const ReadyPipe&) = delete;

    std::string Setting() const { return "RIVUVE_READY_FD=" + std::to_string(fds_[1]); }
    // Once the program has it.
    void CloseWriteEnd()
    {
        if (fds_[1] >= 0)
            ::close(fds_[1]);
        fds_[1] = -1;
    }
    // What the program wrote before it closed the descriptor (waited for up to 60 s); closed tells whether
    // it did.
    std::string Said(bool& closed)
    {
        std::string said;
        pollfd wait{fds_[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        closed = false;
        while (!closed && std::chrono::steady_clock::now() < end) {
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            char buffer[64];
            const ssize_t n = ::read(fds_[0], buffer, sizeof buffer);
            if (n > 0)
                said.append(buffer, std::size_t(n));
            closed = n == 0;
        }
        return said;
    }

private:
    int fds_[2] = {-1, -1};
};

// Started without a screen, the program says "ready" once on the descriptor it was given and closes it;
// SIGTERM then closes the main window as the user would, and the program ends with status 0 having kept
// its settings.
TEST(ProgramExit, ReadyOnceStartedAndStatusZeroWhenClosed)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path("home/.config/rivuve"));
    folder.WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
    ReadyPipe ready;
    testsupport::Background program(Command(folder, {}, {"RIVUVE_DISPLAY=headless", ready.Setting()}),
                                    folder.Path("output"));
    ready.CloseWriteEnd();
    ASSERT_TRUE(program.Started());

    bool closed = false;
    EXPECT_EQ(ready.Said(closed), "ready\n") << testsupport::ReadBytes(folder.Path("output"));
    EXPECT_TRUE(closed) << "the descriptor stayed open";
    EXPECT_FALSE(program.Exited()) << testsupport::ReadBytes(folder.Path("output"));

    program.Signal(SIGTERM);
    EXPECT_EQ(program.ExitWithin(std::chrono::seconds(30)), 0) << testsupport::ReadBytes(folder.Path("output"));
    const std::string registry = folder.ReadFile("home/.config/rivuve/registry");
    const std::string folderOfProgram =
        std::filesystem::path(RIVUVE_PROGRAM).parent_path().string();
    EXPECT_NE(registry.find("\"PROGRAMPATH\"=sz:\"" + folderOfProgram), std::string::npos) << registry;
    EXPECT_NE(registry.find("\"PROGRAMVERSION\"=sz:\"1.02.00\""), std::string::npos) << registry;
}

// On a screen that goes away while it runs, the program ends with the status of a display it cannot
// use, having kept its settings, instead of the status of the user's Exit.
TEST(ProgramExit, AScreenThatGoesAwayEndsWithStatusThree)
{
    testsupport::XvfbServer server;
    if (!server.SkipReason().empty())
        GTEST_SKIP() << server.SkipReason();
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path("home/.config/rivuve"));
    folder.WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
    ReadyPipe ready;
    testsupport::Background program(
        Command(folder, {"RIVUVE_DISPLAY"}, {"DISPLAY=" + server.Display(), ready.Setting()}), folder.Path("output"));
    ready.CloseWriteEnd();
    ASSERT_TRUE(program.Started());
    bool closed = false;
    ASSERT_EQ(ready.Said(closed), "ready\n") << testsupport::ReadBytes(folder.Path("output"));

    server.Stop();
    EXPECT_EQ(program.ExitWithin(std::chrono::seconds(60)), 3) << testsupport::ReadBytes(folder.Path("output"));
    EXPECT_NE(folder.ReadFile("home/.config/rivuve/registry").find("\"PROGRAMVERSION\"=sz:\"1.02.00\""),
              std::string::npos);
}

}  // namespace
