/*
 * Checks how registry changes held in memory reach the settings file and come back: when a write
 * happens, how it merges with another process's changes, and what becomes of a damaged, oversized,
 * locked or unwritable file. The fixture points the store at a file in a temporary folder and
 * counts writes through a hook. WriteValue and ReadValue open and close a TRegistry of their own,
 * and closing the outermost one is what brings the changes to the file. Forked children play the
 * other running copies, and each calls UseRegistryFile first to start from the file.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileLock.h"
#include "platform/rtl/TempFiles.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace win;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFileBytes(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed before the
// function returns.
void WriteFileBytes(const fs::path& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// Keeps the permission, set-id and sticky bits and drops the file type. A failed stat gives -1,
// which equals no real mode. Links are followed, so a linked file gives its target's mode.
int FileMode(const fs::path& name)
{
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Throws instead of using a test assertion, so that a failure in a forked child ends as exit
// status 1 through StartChild. The value goes to the file when the local TRegistry closes, unless
// another one is still open.
void WriteValue(const std::string& key, const std::string& name, const std::string& value)
{
    TRegistry registry;
    if (!registry.OpenKey(key, true))
        throw std::runtime_error("cannot open " + key);
    registry.WriteString(name, value);
}

// A missing key gives "<no key>", while a missing value in an existing key gives an empty string,
// so tests can tell the two apart.
std::string ReadValue(const std::string& key, const std::string& name)
{
    TRegistry registry;
    return registry.OpenKey(key, false) ? registry.ReadString(name) : "<no key>";
}

// Runs body in a child process and returns its exit status; the child never returns into the test.
template <typename F>
pid_t StartChild(F&& body)
{
    // The child starts with a copy of the parent's memory, the loaded tree and the write hook
    // included. It leaves by _exit, which runs no exit handlers and no destructors of the objects
    // copied from the test body.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stays 1 when body throws, so the parent's check for status 0 fails.
        int status = 1;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    return pid;
}

// A child ended by a signal gives 128 plus the signal number, as shells do: SIGKILL is 9, so 137.
int WaitChild(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string folder = rtl::PrivateTempFolder() + "registry-XXXXXX";
        ASSERT_TRUE(::mkdtemp(folder.data()));
        folder_ = folder;
        // The two folders in between are not made here; the store has to create them on its first
        // write, and a test checks their modes.
        file_ = folder_ / "config" / "rivuve" / "registry";
        UseRegistryFile(file_);
        SetRegistryWriteHook([this] { ++writes_; });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away. The store
        // is then pointed elsewhere before the folder is deleted.
        SetRegistryWriteHook(nullptr);
        UseRegistryFile({});
        fs::remove_all(folder_);
    }

    // Forgets the tree, as a new run of the program would start.
    void Restart() { UseRegistryFile(file_); }

    // A test may point file_ at another place, as long as it calls UseRegistryFile afterwards.
    fs::path folder_;
    fs::path file_;
    // Counts writes of this process only: a forked child raises its own copy.
    int writes_ = 0;
};

TEST_F(RegistryStoreTest, WritesOnceWhenTheOutermostStoreCloses)
{
    {
        // Stays open around the inner one, so closing the inner one is not yet the outermost close
        // and must leave the disk untouched.
        TRegistry outer;
        {
            TRegistry inner;
            ASSERT_TRUE(inner.OpenKey("Software\\Test", true));
            inner.WriteString("A", "1");
            inner.WriteString("B", "2");
        }
        EXPECT_EQ(writes_, 0);
        EXPECT_FALSE(fs::exists(file_));
        ASSERT_TRUE(outer.OpenKey("Software\\Test", false));
        outer.WriteInteger("C", 3);
    }
    // All three values, from both objects, go out in a single write.
    EXPECT_EQ(writes_, 1);
    // Only the owner may read the settings, and the folders made on the way to them are closed to
    // others too.
    EXPECT_EQ(FileMode(file_), 0600);
    EXPECT_EQ(FileMode(file_.parent_path()), 0700);
    EXPECT_EQ(FileMode(file_.parent_path().parent_path()), 0700);

    // Reading, or writing nothing, leaves the file alone.
    EXPECT_EQ(ReadValue("Software\\Test", "A"), "1");
    { TRegistry idle; }
    EXPECT_EQ(writes_, 1);

    // From here on the values can only come from the file.
    Restart();
    EXPECT_EQ(ReadValue("Software\\Test", "B"), "2");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Test", false));
    EXPECT_EQ(registry.ReadInteger("C"), 3);
}

// Each start stores the program's folder and version again: a store that only repeats what the file holds
// costs no write, while a value another copy changed meanwhile is still set back.
TEST_F(RegistryStoreTest, StoringWhatTheFileHoldsWritesNothing)
{
    WriteValue("Software\\Test", "A", "1");
    ASSERT_EQ(writes_, 1);
    const std::string written = ReadFileBytes(file_);
    // The first repeat compares against the tree already loaded, the second, after Restart,
    // against one read anew from the file.
    WriteValue("Software\\Test", "A", "1");
    Restart();
    WriteValue("Software\\Test", "A", "1");
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(ReadFileBytes(file_), written);

    const std::string stored = "\"A\"=sz:\"1\"";
    std::string changed = written;
    const std::size_t at = changed.find(stored);
    ASSERT_NE(at, std::string::npos) << written;
    // Plays another copy that stored "3". The replacement has the same length, so the file's size
    // does not give the change away.
    changed.replace(at, stored.size(), "\"A\"=sz:\"3\"");
    WriteFileBytes(file_, changed);
    // The value equals what this process stored last, but the file now differs, so one write is
    // due and restores the earlier bytes exactly.
    WriteValue("Software\\Test", "A", "1");
    EXPECT_EQ(writes_, 2);
    EXPECT_EQ(ReadFileBytes(file_), written);

    WriteValue("Software\\Test", "A", "2");
    EXPECT_EQ(writes_, 3);
    Restart();
    EXPECT_EQ(ReadValue("Software\\Test", "A"), "2");
}

TEST_F(RegistryStoreTest, AwkwardBytesSurviveTheFile)
{
    std::string allBytes;
    for (int c = 0; c < 256; ++c)
        allBytes += static_cast<char>(c);
    const std::vector<std::string> texts = {"CR\r\nLF", "\x80\xff", "a=b", "[x]", "  leading", "\"q\"\\", allBytes};
    {
        TRegistry registry;
        // The brackets, the equals sign and the trailing blank all have a meaning or could get
        // lost in the file's text form, so the key name tests them as the values do.
        ASSERT_TRUE(registry.OpenKey("Software\\[Odd] = Key ", true));
        for (size_t i = 0; i < texts.size(); ++i) {
            registry.WriteString(texts[i], texts[i]);
            // The prefix keeps the binary value apart from the text value of the same name in this
            // key.
            registry.WriteBinaryData("bin" + texts[i], texts[i].data(), int(texts[i].size()));
        }
    }
    Restart();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\[Odd] = Key ", false));
    // Larger than the longest entry, which is the 256 bytes of allBytes.
    std::vector<char> buffer(512);
    for (const std::string& text : texts) {
        EXPECT_EQ(registry.ReadString(text), text);
        const int size = registry.ReadBinaryData("bin" + text, buffer.data(), int(buffer.size()));
        EXPECT_EQ(std::string(buffer.data(), size_t(size)), text);
    }
}

TEST_F(RegistryStoreTest, DamagedFileIsSetAsideOnce)
{
    fs::create_directories(file_.parent_path());
    // Header and key line are well formed; the third line alone makes the whole file count as
    // damaged.
    const std::string garbage = "RIVUVE REGISTRY 1\n[HKEY_CURRENT_USER\\A]\nnot a value\n";
    WriteFileBytes(file_, garbage);

    EXPECT_EQ(ReadValue("A", "x"), "<no key>");
    const std::string notice = TakeRegistryNotice();
    // Only the part up to "damaged-" is compared, since the rest of the new name is chosen when
    // the file is set aside.
    EXPECT_NE(notice.find("The settings file " + file_.string() + " was damaged and has been set aside as " +
                          file_.string() + ".damaged-"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("; the program starts with default settings."), std::string::npos) << notice;
    // Taking the notice clears it, so the user is told once.
    EXPECT_EQ(TakeRegistryNotice(), "");

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
        if (entry.path().filename().string().starts_with("registry.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file is kept byte for byte, so nothing in it is lost to the user.
    EXPECT_EQ(ReadFileBytes(aside[0]), garbage);

    WriteValue("A", "x", "fresh");
    Restart();
    EXPECT_EQ(ReadValue("A", "x"), "fresh");
    // The file written after the damage reads without a new notice.
    EXPECT_EQ(TakeRegistryNotice(), "");
}

// A key 32,000 levels deep (64 KB) makes the file damaged: it is set aside as it stands, and the
// settings written afterwards are only what the program stored.
TEST_F(RegistryStoreTest, AKeyTooDeepSetsTheFileAsideAndNothingLargeIsWritten)
{
    fs::create_directories(file_.parent_path());
    std::string deep = "RIVUVE REGISTRY 1\n[HKEY_CURRENT_USER";
    // Each level adds two bytes, so the path alone takes 64,000.
    for (int level = 0; level < 32000; ++level)
        deep += "\\a";
    deep += "]\n\"x\"=sz:\"old\"\n";
    WriteFileBytes(file_, deep);

    EXPECT_EQ(ReadValue("A", "x"), "<no key>");
    EXPECT_NE(TakeRegistryNotice().find("was damaged and has been set aside as"), std::string::npos);
    WriteValue("A", "x", "fresh");

    // Adds up the files in the folder that were not set aside. A total below 200 bytes shows that
    // the deep key was not carried into the new settings.
    std::uintmax_t written = 0;
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
        if (entry.path().filename().string().starts_with("registry.damaged-")) {
            aside.push_back(ReadFileBytes(entry.path()));
        } else {
            written += entry.file_size();
        }
    }
    EXPECT_EQ(aside, std::vector<std::string>{deep});
    EXPECT_LT(written, 200u);
    Restart();
    EXPECT_EQ(ReadValue("A", "x"), "fresh");
}

// A file far larger than settings ever need is set aside as a damaged one is, unread.
TEST_F(RegistryStoreTest, OversizedFileIsSetAsideUnread)
{
    fs::create_directories(file_.parent_path());
    // The text itself is valid, so only the size can be the reason for setting the file aside. If
    // it were parsed, "old" would be read below.
    WriteFileBytes(file_, "RIVUVE REGISTRY 1\n[HKEY_CURRENT_USER\\A]\n\"x\"=sz:\"old\"\n");
    // Sparse: the size is there without the bytes.
    fs::resize_file(file_, std::uintmax_t(MaxRegistryFileSize) + 1);

    EXPECT_EQ(ReadValue("A", "x"), "<no key>");
    EXPECT_NE(TakeRegistryNotice().find("was damaged and has been set aside as"), std::string::npos);
    // Setting aside moves the file away, which leaves its name free for the next write.
    EXPECT_FALSE(fs::exists(file_));
    WriteValue("A", "x", "fresh");
    Restart();
    EXPECT_EQ(ReadValue("A", "x"), "fresh");
}

// A copy of the program that holds the lock and does not let go (a stopped one) delays this one's
// reads and writes by two seconds of the program's clock each: reads take the file as it stands, writes
// keep their changes, and the program is told once. The change reaches the file once the lock is free.
TEST_F(RegistryStoreTest, HeldLockDelaysByTwoSecondsAndLosesNothing)
{
    // This write also leaves the lock file behind, which the open below expects to find, as it
    // does not create one.
    WriteValue("Key", "Value", "before");
    const int writesBefore = writes_;
    const int holder = ::open((file_.string() + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // flock ties the lock to this open file description, so the store's own open of the lock file
    // is kept out even within the same process.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // With this clock in place the test measures the delay in virtual ticks: one timeout after the
    // first read, two after the write.
    rtl::VirtualClock clock;
    {
        rtl::ScopedClock scope(clock);
        // Drops the tree, so the next read has to go to the file and meets the held lock.
        Restart();
        EXPECT_EQ(ReadValue("Key", "Value"), "before");
        EXPECT_EQ(clock.TickCount64(), rtl::kFileLockTimeout);
        WriteValue("Key", "Value", "during");
        EXPECT_EQ(clock.TickCount64(), 2 * rtl::kFileLockTimeout);
        WriteValue("Other", "Value", "also");
        // The change that could not be written is still what this process reads.
        EXPECT_EQ(ReadValue("Key", "Value"), "during");
        EXPECT_EQ(writes_, writesBefore);
        const std::string notice = TakeRegistryNotice();
        EXPECT_TRUE(notice.starts_with("The settings could not be saved: Cannot write the settings file " +
                                       file_.string() + ". Another copy of the program keeps it locked."))
            << notice;
        // The first message starts at 0, so a search from 1 would find a repeat. Two failed writes
        // must give one message.
        EXPECT_EQ(notice.find("The settings could not be saved", 1), std::string::npos) << notice;
        EXPECT_EQ(TakeRegistryNotice(), "");
    }
    ::close(holder);
    WriteValue("Key", "Value", "after");
    // One write carries the new value and also the pending one under "Other", which is checked
    // after the restart.
    EXPECT_EQ(writes_, writesBefore + 1);
    Restart();
    EXPECT_EQ(ReadValue("Key", "Value"), "after");
    EXPECT_EQ(ReadValue("Other", "Value"), "also");
    EXPECT_EQ(TakeRegistryNotice(), "");
}

// A settings file kept elsewhere and linked in stays linked; a FIFO in its place is refused at once.
TEST_F(RegistryStoreTest, LinkedFileStaysLinkedAndOtherFilesAreRefused)
{
    fs::create_directories(file_.parent_path());
    fs::create_directories(folder_ / "dotfiles");
    WriteValue("Key", "Value", "first");
    // Moves the real file away and leaves a link in its place, as a user who keeps settings in a
    // folder of their own would do.
    fs::rename(file_, folder_ / "dotfiles" / "registry");
    fs::create_symlink(folder_ / "dotfiles" / "registry", file_);
    Restart();
    WriteValue("Key", "Value", "second");
    // A write that renamed its new file over the link would replace the link with a plain file and
    // leave the target holding "first".
    EXPECT_TRUE(fs::is_symlink(file_));
    Restart();
    EXPECT_EQ(ReadValue("Key", "Value"), "second");
    EXPECT_NE(ReadFileBytes(folder_ / "dotfiles" / "registry").find("second"), std::string::npos);

    fs::remove(file_);
    // Opening a FIFO for reading normally blocks until a writer comes, so a store that did not
    // refuse it could hang here.
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    Restart();
    try {
        ReadValue("Key", "Value");
        ADD_FAILURE() << "read a FIFO";
    } catch (const rtl::EFOpenError& e) {
        EXPECT_NE(e.Message().find("Not a regular file"), std::string::npos) << e.Message();
    }
}

// Another running copy's changes, written while this one had the file loaded, survive this one's write;
// this one's deletions and additions are replayed over them.
TEST_F(RegistryStoreTest, ChangesMergeWithAnotherCopys)
{
    WriteValue("Shared", "Old", "old");
    WriteValue("Shared", "Both", "first");

    // Stays open to the end of the test, so the three changes below are still pending while the
    // child writes.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Shared", false));
    registry.WriteString("Mine", "mine");
    registry.WriteString("Both", "mine");
    EXPECT_TRUE(registry.DeleteValue("Old"));

    // The fork happens after the changes, so the child inherits them in memory. Its
    // UseRegistryFile call makes it start from the file, as a separate copy of the program would.
    const pid_t child = StartChild([this] {
        UseRegistryFile(file_);
        WriteValue("Shared", "Theirs", "theirs");
        WriteValue("Shared", "Both", "theirs");
        WriteValue("Other", "Theirs", "theirs");
        return 0;
    });
    ASSERT_EQ(WaitChild(child), 0);

    // The outer registry is still open, so the write has to be asked for. It is made over the file
    // as the child left it.
    FlushRegistry();
    Restart();
    EXPECT_EQ(ReadValue("Shared", "Mine"), "mine");
    EXPECT_EQ(ReadValue("Shared", "Theirs"), "theirs");
    // Both copies set this value; the one that writes last wins.
    EXPECT_EQ(ReadValue("Shared", "Both"), "mine");
    EXPECT_EQ(ReadValue("Other", "Theirs"), "theirs");
    // Empty and not "<no key>": the key is still there, and the deletion was replayed on the
    // child's version of it.
    EXPECT_EQ(ReadValue("Shared", "Old"), "");
}

TEST_F(RegistryStoreTest, TwoProcessesWritingAtOnceKeepEverything)
{
    // Each round opens, writes and closes on its own, so the two children take turns at the file
    // up to 40 times. A write that did not take in the other's latest changes would drop one of
    // the 40 values.
    constexpr int rounds = 20;
    std::vector<pid_t> children;
    for (const char* name : {"first", "second"})
        children.push_back(StartChild([this, name] {
            UseRegistryFile(file_);
            for (int i = 0; i < rounds; ++i)
                WriteValue("Race", std::string(name) + std::to_string(i), std::to_string(i));
            return 0;
        }));
    for (pid_t child : children)
        ASSERT_EQ(WaitChild(child), 0);

    Restart();
    for (const char* name : {"first", "second"})
        for (int i = 0; i < rounds; ++i)
            EXPECT_EQ(ReadValue("Race", std::string(name) + std::to_string(i)), std::to_string(i));
}

TEST_F(RegistryStoreTest, LaterOpenSeesAnotherCopysWrite)
{
    WriteValue("Key", "Value", "before");
    EXPECT_EQ(ReadValue("Key", "Value"), "before");
    const pid_t child = StartChild([this] {
        UseRegistryFile(file_);
        WriteValue("Key", "Value", "after");
        return 0;
    });
    ASSERT_EQ(WaitChild(child), 0);
    // There is no Restart here: the opening itself has to notice that the file changed since it
    // was loaded.
    EXPECT_EQ(ReadValue("Key", "Value"), "after");
}

TEST_F(RegistryStoreTest, KilledWriterLeavesTheOldFileWhole)
{
    WriteValue("Key", "Value", "old");
    const std::string before = ReadFileBytes(file_);

    // Tells the parent when the child has reached the hook, so that the kill comes at a known
    // point and not after a guessed delay.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = StartChild([&] {
        UseRegistryFile(file_);
        // Takes the place of the counting hook inherited from the fixture, in the child only.
        SetRegistryWriteHook([&] {
            // The temporary file is complete; wait here to be killed before the rename.
            (void)!::write(pipeFds[1], "w", 1);
            for (;;)
                ::pause();
        });
        WriteValue("Key", "Value", std::string(100000, 'n'));
        return 0;
    });
    ::close(pipeFds[1]);
    char signal = 0;
    // Blocks until the child is inside the hook. The parent's own write end is closed by now, so a
    // child that died early would give 0 here and not a hang.
    ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1);
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    EXPECT_EQ(WaitChild(child), 128 + SIGKILL);

    // The new content was only in the temporary file, so the settings file has not changed by a
    // single byte.
    EXPECT_EQ(ReadFileBytes(file_), before);
    Restart();
    EXPECT_EQ(ReadValue("Key", "Value"), "old");

    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
        if (rtl::IsAtomicWriteTemporary(entry.path().filename().string()))
            leftovers.push_back(entry.path());
    // The killed child could not clean up, so exactly its one temporary file remains.
    ASSERT_EQ(leftovers.size(), 1u);
    // The dead writer's lock is gone, and once its temporary file is a minute old the next write clears
    // it away.
    const timespec longAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    // Sets the file's times two minutes back, past the one-minute age, so the test need not wait.
    ASSERT_EQ(::utimensat(AT_FDCWD, leftovers[0].c_str(), longAgo, 0), 0);
    WriteValue("Key", "Value", "new");
    Restart();
    EXPECT_EQ(ReadValue("Key", "Value"), "new");
    EXPECT_FALSE(fs::exists(leftovers[0]));
}

TEST_F(RegistryStoreTest, FailedWriteIsReportedAtExitAndLosesNothing)
{
    // A file where the folder should be: the registry cannot be written.
    fs::create_directories(folder_ / "blocked");
    // A plain file stands where a folder is needed, so creating the settings file below it fails
    // whatever the user's rights are.
    WriteFileBytes(folder_ / "blocked" / "config", "a file");
    file_ = folder_ / "blocked" / "config" / "registry";
    UseRegistryFile(file_);

    // The failed write on closing does not throw; only the explicit FlushRegistry below reports it
    // to the caller.
    WriteValue("Key", "Value", "kept");
    EXPECT_EQ(ReadValue("Key", "Value"), "kept");
    try {
        FlushRegistry();
        ADD_FAILURE() << "no error";
    } catch (const rtl::EFCreateError& e) {
        EXPECT_TRUE(e.Message().starts_with("Cannot write the settings file " + file_.string()));
    }
    // The change is still in memory after the failed flush, so the running program goes on with
    // it.
    EXPECT_EQ(ReadValue("Key", "Value"), "kept");
}

TEST_F(RegistryStoreTest, FileLocation)
{
    const fs::path config = folder_ / "xdg";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::unsetenv("RIVUVE_REGISTRY");
    // An empty path leaves the place to the environment: here rivuve/registry below
    // XDG_CONFIG_HOME.
    UseRegistryFile({});
    WriteValue("Key", "Value", "xdg");
    EXPECT_EQ(FileMode(config / "rivuve" / "registry"), 0600);
    EXPECT_EQ(FileMode(config / "rivuve"), 0700);

    const fs::path chosen = folder_ / "chosen";
    ::setenv("RIVUVE_REGISTRY", chosen.c_str(), 1);
    // XDG_CONFIG_HOME is still set, so this also shows that RIVUVE_REGISTRY comes first. It names
    // the file itself, not a folder.
    UseRegistryFile({});
    WriteValue("Key", "Value", "chosen");
    EXPECT_TRUE(fs::exists(chosen));
    ::unsetenv("RIVUVE_REGISTRY");
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
