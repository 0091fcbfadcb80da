// The restart helper's jobs on a scratch program folder: a whole update, a failure half-way that puts
// every replaced file back, a program that does not end, and every kind of bad input refused before
// anything moves.

#include "update/helper/Upgrader.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

// POSIX leaves it to the program to declare this variable; the spawn call below hands it on, so
// the child gets the current environment.
extern char** environ;

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

// Starts a program found through PATH without waiting for it, so the caller has to reap it. The
// arguments are taken by value because the call needs writable strings that stay alive while the
// pointers are used.
pid_t Spawn(std::vector<std::string> argv)
{
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    // The argument list has to end with a null pointer; the spawn call gets no count.
    pointers.push_back(nullptr);
    pid_t pid = -1;
    ::posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
    return pid;
}

// Uses lstat, so a link is judged by itself and not by its target. The mask 07777 keeps the set-id
// bits visible, and -1 stands for a path that cannot be examined.
int Mode(const std::string& path)
{
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// The arguments arrive split at blanks and are joined again. In "/opt/a+b/rivuve +/afterupgrade0"
// the plus in a+b follows a letter and belongs to the path; the one after the blank ends it. The
// last character, 0, is the method, and what lies between is the restart text. "+0" therefore
// gives an empty restart text and method 0.
TEST(HelperCommand, TheProgramPathEndsAtTheFirstPlusAfterABlank)
{
    const struct {
        std::vector<std::string> arguments;
        std::string path;
        std::string restart;
        char method;
    } good[] = {
        {{"/opt/a+b/rivuve", "+/afterupgrade0"}, "/opt/a+b/rivuve", "/afterupgrade", '0'},
        {{"/opt/my", "folder/rivuve", "+/afterupgrade1"}, "/opt/my folder/rivuve", "/afterupgrade", '1'},
        {{"/opt/rivuve", "+0"}, "/opt/rivuve", "", '0'},
        {{"/opt/rivuve", "+own", "text2"}, "/opt/rivuve", "own text", '2'},
    };
    for (const auto& c : good) {
        std::string error;
        const auto command = update_helper::ParseCommand(c.arguments, error);
        ASSERT_TRUE(command) << c.arguments.front();
        EXPECT_EQ(command->programPath, c.path);
        EXPECT_EQ(command->restartText, c.restart);
        EXPECT_EQ(command->method, c.method);
    }
    // In order: no plus at all, no path before the plus, an empty path, and a plus with no method
    // character after it.
    const std::vector<std::vector<std::string>> bad = {{"/opt/rivuve"}, {"+/afterupgrade0"}, {"", "+/x0"}, {"/opt/rivuve", "+"}};
    for (const auto& arguments : bad) {
        std::string error;
        EXPECT_FALSE(update_helper::ParseCommand(arguments, error));
        EXPECT_FALSE(error.empty());
    }
}

// Builds a small installation, prog for the program and tmp for the helper's own files, and runs
// the helper inside the test process through RunUpgrader. Each program is a shell script, so the
// test can see which version was started and with which arguments.
class HelperTest : public ::testing::Test {
protected:
    HelperTest()
    {
        fs::create_directories(Program(""));
        fs::create_directories(Temp(""));
        // The program's process is one that has already ended.
        const pid_t ended = Spawn({"true"});
        ::waitpid(ended, nullptr, 0);
        // The child was reaped by waitpid before this, so it is not left as a zombie whose process
        // number would still be taken.
        environment.Set("RIVUVE_UPGRADER_PID", std::to_string(ended));
        environment.Set("RIVUVE_UPGRADER_WAIT", "5000");
        // The program notes how it was started, so a restart can be seen.
        WriteProgram("old program");
    }

    std::string Program(const std::string& name) const { return scratch.Path("prog/" + name); }
    std::string Temp(const std::string& name) const { return scratch.Path("tmp/" + name); }
    // Writes a script that records its version and arguments in prog/started. A staged script
    // writes to the same file, so the record tells whether the old or the new program ran last.
    void WriteProgram(const std::string& version, const std::string& path = "")
    {
        const std::string target = path.empty() ? Program("rivuve") : path;
        // Started without arguments, the script writes "old program " with a blank at the end,
        // since $* is empty; Started() trims it.
        WriteBytes(target, "#!/bin/sh\n# " + version + "\necho \"" + version + " $*\" > \"" + Program("started")
                               + "\"\n");
        ::chmod(target.c_str(), 0755);
    }
    // The first entry is the helper's own path, as in a real command line. The queue and the
    // failure note of these tests lie in that same folder.
    std::vector<std::string> Argv(const std::string& restart = "+/afterupgrade0") const
    {
        return {Temp("Upgrader4.exe"), Program("rivuve"), restart};
    }
    // How the program was started last, waited for up to 10 s.
    std::string Started() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text = ReadBytes(Program("started"));
        // The closing line break marks the record as complete. The program runs on its own after
        // the helper returns, so the file may be absent or half written at first.
        while (!text.ends_with('\n') && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            text = ReadBytes(Program("started"));
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }
    // Looks through the whole scratch folder for staged files, set-aside old files and the queue.
    // UpgraderFailed.txt is not among them, because it is meant to stay after a failure.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".uTMP") || name.ends_with(".uOLD") || name == "UpgraderQueue.txt")
                found.push_back(name);
        }
        return found;
    }

    // Runs the helper on what make left beside an old file and its staged replacement: nothing replaced,
    // one line said, the note written and the old program started again.
    void RefusedWith(const std::function<void()>& make);

    testsupport::EnvironmentGuard environment;
    testsupport::ScratchFolder scratch;
};

TEST_F(HelperTest, AWholeUpdateReplacesKeepsModesAddsAndRestarts)
{
    // The staged program gets mode 0600 below, so the 0755 found at the end can only come from the
    // file it replaced.
    WriteProgram("new program", Program("rivuve.uTMP"));
    ::chmod(Program("rivuve.uTMP").c_str(), 0600);
    // This file is in no queue line: a staged file beside the program is picked up by its .uTMP
    // ending. The one in the data folder is named in the queue.
    WriteBytes(Program("readme.txt.uTMP"), "new readme");
    fs::create_directories(Program("data"));
    WriteBytes(Program("data/data.bin.uTMP"), "new data");
    // A queue line holds the full target path without .uTMP and ends with CR LF. The backslash
    // before the name has to be accepted as a separator next to the slashes.
    WriteBytes(Temp("UpgraderQueue.txt"), Program("data") + "\\data.bin\r\n");

    EXPECT_EQ(update_helper::RunUpgrader(Argv()), update_helper::ExitDone);

    EXPECT_EQ(Started(), "new program /afterupgrade");
    EXPECT_EQ(Mode(Program("rivuve")), 0755);
    EXPECT_EQ(ReadBytes(Program("readme.txt")), "new readme");
    // There was no readme.txt before, so it gets the mode of an ordinary new file.
    EXPECT_EQ(Mode(Program("readme.txt")), 0644);
    EXPECT_EQ(ReadBytes(Program("data/data.bin")), "new data");
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_FALSE(fs::exists(Temp("UpgraderFailed.txt")));
}

// A downloaded file takes the read and execute permissions of the file it replaces, never a set-id bit
// nor the right of others to change it; one that replaces a link, or nothing, is an ordinary file.
TEST_F(HelperTest, AReplacedFileKeepsNoSetIdBitNorOthersWrite)
{
    // The expected modes are the old ones masked with 0755: 06755 loses its set-id bits and gives
    // 0755, 0666 gives 0644, and 0700 stays as it is.
    const struct {
        const char* name;
        int oldMode;  // -1: a link to the program, 0: no old file
        int mode;
    } cases[] = {
        {"setid", 06755, 0755}, {"shared", 0666, 0644}, {"private", 0700, 0700}, {"link", -1, 0644}, {"new", 0, 0644},
    };
    for (const auto& c : cases) {
        // An old mode of 0 enters neither branch, so that case has only its staged file.
        if (c.oldMode > 0) {
            WriteBytes(Program(c.name), "old");
            // Sets the mode explicitly because the umask would otherwise have a say in it.
            ASSERT_EQ(::chmod(Program(c.name).c_str(), mode_t(c.oldMode)), 0);
        } else if (c.oldMode < 0) {
            // The link points to the program itself, so writing through it would change the
            // program instead of replacing the link.
            fs::create_symlink(Program("rivuve"), Program(c.name));
        }
        WriteBytes(Program(std::string(c.name) + ".uTMP"), "new");
    }

    EXPECT_EQ(update_helper::RunUpgrader(Argv()), update_helper::ExitDone);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadBytes(Program(c.name)), "new");
        // The content check above would also pass through a link; only this one shows that the
        // link itself was replaced.
        EXPECT_FALSE(fs::is_symlink(Program(c.name)));
        EXPECT_EQ(Mode(Program(c.name)), c.mode);
    }
}

// Fails the rename of one staged file, as a full disk or a locked file would.
struct FailingRename final : update_helper::JobFiles {
    // The full path of the source. All other renames go to the real implementation, those that put
    // files back included.
    std::string failing;
    int Rename(const std::string& from, const std::string& to) override
    {
        if (from == failing)
            return EACCES;
        return JobFiles::Rename(from, to);
    }
};

TEST_F(HelperTest, AFailureHalfWayPutsEveryReplacedFileBackAndSaysWhich)
{
    // Jobs in name order: a.txt (replaces), b.txt (fails), c.txt (new).
    WriteBytes(Program("a.txt"), "old a");
    WriteBytes(Program("a.txt.uTMP"), "new a");
    WriteBytes(Program("b.txt"), "old b");
    WriteBytes(Program("b.txt.uTMP"), "new b");
    WriteBytes(Program("c.txt.uTMP"), "new c");
    FailingRename files;
    // Names the staged file and not b.txt, so only the move into place fails and b.txt itself can
    // still be moved.
    files.failing = Program("b.txt.uTMP");

    EXPECT_EQ(update_helper::RunUpgrader(Argv(), files), update_helper::ExitFailed);

    EXPECT_EQ(ReadBytes(Program("a.txt")), "old a");
    EXPECT_EQ(ReadBytes(Program("b.txt")), "old b");
    EXPECT_FALSE(fs::exists(Program("c.txt")));
    // The staged files are gone as well, so a later run would not find them and try the failed
    // update again.
    EXPECT_TRUE(Leftovers().empty());
    const std::string note = ReadBytes(Temp("UpgraderFailed.txt"));
    // The note has to name the target, b.txt, as the file that stopped the update.
    EXPECT_NE(note.find(Program("b.txt")), std::string::npos) << note;
    // The old program runs again, without the restart text.
    EXPECT_EQ(Started(), "old program");
}

TEST_F(HelperTest, AProgramThatDoesNotEndKeepsItsFiles)
{
    // The sleep lasts far longer than the shortened wait set below, so the helper gives up while
    // the process still runs.
    const pid_t running = Spawn({"sleep", "30"});
    environment.Set("RIVUVE_UPGRADER_PID", std::to_string(running));
    environment.Set("RIVUVE_UPGRADER_WAIT", "300");
    WriteBytes(Program("a.txt"), "old a");
    WriteBytes(Program("a.txt.uTMP"), "new a");

    EXPECT_EQ(update_helper::RunUpgrader(Argv()), update_helper::ExitFailed);
    ::kill(running, SIGTERM);
    ::waitpid(running, nullptr, 0);

    EXPECT_EQ(ReadBytes(Program("a.txt")), "old a");
    // Nothing was moved, so the staged file is still there. No program was started either, since
    // the old one never ended.
    EXPECT_TRUE(fs::exists(Program("a.txt.uTMP")));
    EXPECT_FALSE(fs::exists(Program("started")));
}

// Each case adds one bad item to an otherwise valid job for a.txt. The valid part must not be
// carried out either, which shows that everything is checked before the first file moves.
TEST_F(HelperTest, BadInputReplacesNothing)
{
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"relative queue line", [&] { WriteBytes(Temp("UpgraderQueue.txt"), "data/x\r\n"); }},
        {"dot segment", [&] { WriteBytes(Temp("UpgraderQueue.txt"), Program("data/../x") + "\r\n"); }},
        {"control character", [&] { WriteBytes(Temp("UpgraderQueue.txt"), Program("x\ty") + "\r\n"); }},
        {"missing folder", [&] { WriteBytes(Temp("UpgraderQueue.txt"), Program("nowhere/x") + "\r\n"); }},
        {"target is a folder",
         [&] {
             fs::create_directories(Program("folder"));
             WriteBytes(Program("folder.uTMP"), "x");
         }},
        {"staged file missing", [&] { WriteBytes(Temp("UpgraderQueue.txt"), Program("gone.txt") + "\r\n"); }},
        {"target outside the program's and the temporary folder",
         [&] {
             fs::create_directories(scratch.Path("elsewhere"));
             WriteBytes(scratch.Path("elsewhere/x.uTMP"), "x");
             WriteBytes(Temp("UpgraderQueue.txt"), scratch.Path("elsewhere/x") + "\r\n");
         }},
        {"target through a folder linked out of the program's",
         [&] {
             fs::create_directories(scratch.Path("elsewhere"));
             // The path in the queue begins with the program folder, but the folder it leads to
             // lies outside. Comparing the text of the paths alone would accept it.
             fs::create_symlink(scratch.Path("elsewhere"), Program("out"));
             WriteBytes(scratch.Path("elsewhere/x.uTMP"), "x");
             WriteBytes(Temp("UpgraderQueue.txt"), Program("out/x") + "\r\n");
         }},
        {"staged file a link",
         [&] {
             WriteBytes(scratch.Path("elsewhere"), "x");
             fs::create_symlink(scratch.Path("elsewhere"), Program("link.txt.uTMP"));
             WriteBytes(Temp("UpgraderQueue.txt"), Program("link.txt") + "\r\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefusedWith(c.make);
    }
    // Another user's file is never put in place of ours; only root can give a file away to show it.
    if (::geteuid() == 0) {
        SCOPED_TRACE("staged file of another user");
        RefusedWith([&] {
            WriteBytes(Program("theirs.txt.uTMP"), "x");
            ASSERT_EQ(::chown(Program("theirs.txt.uTMP").c_str(), 65534, 65534), 0);
        });
    }
}

// Rebuilds the program folder for every case, adds the bad item through make, and expects the same
// outcome each time: one line on standard error, a.txt unchanged, a note, and the old program
// started again.
void HelperTest::RefusedWith(const std::function<void()>& make)
{
    fs::remove_all(scratch.Path("prog"));
    fs::create_directories(Program(""));
    fs::remove(Temp("UpgraderQueue.txt"));
    // A note from the case before would otherwise satisfy the check for a new one. Removing a file
    // that does not exist is no error here.
    fs::remove(Temp("UpgraderFailed.txt"));
    WriteProgram("old program");
    WriteBytes(Program("a.txt"), "old a");
    WriteBytes(Program("a.txt.uTMP"), "new a");
    make();

    testing::internal::CaptureStderr();
    EXPECT_EQ(update_helper::RunUpgrader(Argv()), update_helper::ExitBadInput);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadBytes(Program("a.txt")), "old a");
    EXPECT_TRUE(fs::exists(Temp("UpgraderFailed.txt")));
    // The record was deleted with the program folder, so this start belongs to the current run.
    // The restart text is missing because no update took place.
    EXPECT_EQ(Started(), "old program");
}

TEST_F(HelperTest, ACommandLineWithoutARestartTextReplacesNothing)
{
    WriteBytes(Program("a.txt"), "old a");
    WriteBytes(Program("a.txt.uTMP"), "new a");
    // The first command line has no plus part and the second an empty program path. Both are
    // refused with one line on standard error.
    for (const std::vector<std::string>& argv : {std::vector<std::string>{Temp("Upgrader4.exe"), Program("rivuve")},
                                                 std::vector<std::string>{Temp("Upgrader4.exe"), "", "+/x0"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(update_helper::RunUpgrader(argv), update_helper::ExitBadInput);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    EXPECT_EQ(ReadBytes(Program("a.txt")), "old a");

    // Called with nothing but its own name, the helper has no job to refuse: it prints a text that
    // contains its name and ends with ExitDone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(update_helper::RunUpgrader({Temp("Upgrader4.exe")}), update_helper::ExitDone);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("rivuve-upgrader"), std::string::npos);
}

}  // namespace
