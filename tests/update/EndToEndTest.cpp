// The whole road of an update with real programs: the demo program at 1.02 checks, downloads, writes
// out the real restart helper and ends; the helper puts 1.03 in its place and starts it. And the road
// back when the helper refuses the job: the old program again, saying why.

#include "tests/support/ScratchFolder.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/update/HttpServer.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string OldDemo = RIVUVE_UPDATE_DEMO "1.02.00/update-demo";
const std::string NewDemo = RIVUVE_UPDATE_DEMO "1.03.00/update-demo";

class EndToEndTest : public ::testing::Test {
protected:
    EndToEndTest()
    {
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
            environment.Set(name, std::nullopt);
        fs::create_directories(scratch.Path("prog/data"));
        fs::create_directories(scratch.Path("tmp"));
        environment.Set("RIVUVE_TMPDIR", scratch.Path("tmp"));
        environment.Set("RIVUVE_DISPLAY", "headless");
        fs::copy_file(OldDemo, Program());
        ::chmod(Program().c_str(), 0755);
    }

    std::string Program() const { return scratch.Path("prog/update-demo"); }
    std::string Report() const { return ReadBytes(scratch.Path("prog/demo-report.txt")); }
    int Lines(const std::string& line) const
    {
        std::istringstream report(Report());
        int count = 0;
        for (std::string each; std::getline(report, each);)
            count += each == line;
        return count;
    }
    // Runs the old program with a check of the full scenario and waits for its end.
    void RunCheck()
    {
        std::string program = Program(), check = "check",
                    address = update_test::HttpBase() + "/scenario/full/KORVA.inf";
        char* argv[] = {program.data(), check.data(), address.data(), nullptr};
        pid_t pid = -1;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    // Polls the report for line, for up to 30 s.
    bool WaitFor(const std::string& line) const
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Lines(line) == 0) {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".uTMP") || name.ends_with(".uOLD") || name.ends_with(".part")
                || name == "UpgraderQueue.txt" || name == "Upgrader4.exe")
                found.push_back(name);
        }
        return found;
    }

    testsupport::EnvironmentGuard environment;
    testsupport::ScratchFolder scratch;
};

TEST_F(EndToEndTest, TheOldProgramIsReplacedByTheNewOneWhichStartsOnceAfterTheUpgrade)
{
    WriteBytes(scratch.Path("prog/data/readme.txt"), "The readme of version 1.02.\r\n");
    RunCheck();
    ASSERT_TRUE(WaitFor("1.03.00: OnAfterRestart")) << Report();
    EXPECT_EQ(Lines("1.02.00: closing for the helper"), 1) << Report();
    EXPECT_EQ(Lines("1.03.00: started [/afterupgrade]"), 1) << Report();
    EXPECT_EQ(Lines("1.03.00: OnAfterRestart"), 1) << Report();

    EXPECT_TRUE(ReadBytes(Program()) == ReadBytes(NewDemo));
    struct stat status{};
    ASSERT_EQ(::stat(Program().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    EXPECT_EQ(ReadBytes(scratch.Path("prog/data/readme.txt")),
              ReadBytes(update_test::FixtureFolder() + "scenarios/full/readme.txt"));
    // The new program removed the helper the old one wrote; nothing of the update is left.
    EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

TEST_F(EndToEndTest, AJobTheHelperRefusesLeavesTheOldProgramRunningAndSaysWhyOnce)
{
    fs::create_directories(scratch.Path("prog/data/readme.txt"));
    RunCheck();
    ASSERT_TRUE(WaitFor("1.02.00: started")) << Report();
    // Started without arguments, it shows the helper's note once.
    const auto shown = [&] {
        std::istringstream report(Report());
        int count = 0;
        for (std::string line; std::getline(report, line);)
            count += line.starts_with("1.02.00: message The update could not be installed: ");
        return count;
    };
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (shown() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(shown(), 1) << Report();
    EXPECT_EQ(Lines("1.03.00: OnAfterRestart"), 0) << Report();
    EXPECT_TRUE(ReadBytes(Program()) == ReadBytes(OldDemo));
    EXPECT_TRUE(fs::is_directory(scratch.Path("prog/data/readme.txt")));
}

}  // namespace
