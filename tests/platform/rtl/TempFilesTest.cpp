/*
 * Exercises the private temporary folder, the files created in it and the folders of single runs
 * against the real file system. The fixture points RIVUVE_TMPDIR at a fresh directory before each
 * test, and the private folder is expected beneath it under a name ending in the effective user
 * id. Results are checked on disk with lstat and std::filesystem as well as through the library.
 * The variable belongs to the whole process, so TearDown puts the earlier state back.
 */
#include "platform/rtl/TempFiles.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/RunFolder.h"
#include "tests/support/UsingCodePage.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the temporary folder at a fresh folder of the test's own.
class TempBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // empty optional means the variable was unset, which TearDown restores with unsetenv
        // instead of an empty value.
        if (const char* value = std::getenv("RIVUVE_TMPDIR"))
            previous_ = value;
        std::string pattern = (std::filesystem::temp_directory_path() / "tempfiles-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        ::setenv("RIVUVE_TMPDIR", base_.c_str(), 1);
        // For user id 1000 this ends in /rivuve-1000/. The trailing slash is part of what
        // PrivateTempFolder returns.
        expected_ = base_ + "/rivuve-" + std::to_string(::geteuid()) + "/";
    }
    void TearDown() override
    {
        if (previous_)
            ::setenv("RIVUVE_TMPDIR", previous_->c_str(), 1);
        else
            ::unsetenv("RIVUVE_TMPDIR");
        std::filesystem::remove_all(base_);
    }

    std::optional<std::string> previous_;
    std::string base_;
    std::string expected_;
};

// lstat describes a link itself and not its target, so a link to a folder does not count as a
// folder. A failed call gives 0, which matches neither a folder nor the expected permissions.
mode_t ModeOf(const std::string& name)
{
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(TempBase, PrivateFolderIsCreatedClosedToOthers)
{
    // This mask strips every permission bit from a newly made folder, so passing 0700 to mkdir
    // alone would leave mode 0. The old mask returns right after the call because it applies to
    // the whole process.
    const mode_t oldMask = ::umask(0777);
    const std::string folder = rtl::PrivateTempFolder();
    ::umask(oldMask);
    EXPECT_EQ(folder, expected_);
    EXPECT_TRUE(S_ISDIR(ModeOf(folder)));
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
    // The second call finds the folder already there and must accept it.
    EXPECT_EQ(rtl::PrivateTempFolder(), folder);
}

TEST_F(TempBase, UnsafeExistingFolderIsRefused)
{
    // A link or a plain file cannot be created under a name that ends in a slash.
    const std::string folder = rtl::ExcludeTrailingPathDelimiter(expected_);
    const std::string elsewhere = base_ + "/elsewhere";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Each make puts one obstacle where the private folder belongs. The chmod after mkdir is
    // needed because the umask cuts the mode: under 022, 0777 would become 0755.
    std::vector<Case> cases = {
        {"open to the group", [&] { ::mkdir(folder.c_str(), 0750); ::chmod(folder.c_str(), 0750); }},
        {"open to everyone", [&] { ::mkdir(folder.c_str(), 0777); ::chmod(folder.c_str(), 01777); }},
        {"a link to a private folder",
         [&] {
             ::mkdir(elsewhere.c_str(), 0700);
             // The target is private and belongs to this user, so only the link can cause the
             // refusal.
             std::filesystem::create_directory_symlink(elsewhere, folder);
         }},
        {"a plain file", [&] { ::close(::open(folder.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)); }},
    };
    // Giving a folder to another user normally takes root, so the case is added only then.
    if (::geteuid() == 0)
        cases.push_back({"another user's", [&] {
                             ::mkdir(folder.c_str(), 0700);
                             ASSERT_EQ(::chown(folder.c_str(), 54321, 54321), 0);
                         }});
    for (const Case& c : cases) {
        c.make();
        EXPECT_THROW(rtl::PrivateTempFolder(), rtl::EOSError) << c.what;
        EXPECT_THROW(rtl::CreateTempFileName("x"), rtl::EOSError) << c.what;
        // In the link case this shows that nothing was written through the link; the other cases
        // never make elsewhere.
        EXPECT_TRUE(!std::filesystem::exists(elsewhere) || std::filesystem::is_empty(elsewhere)) << c.what;
        // remove_all deletes a link without following it, so the target needs its own call. Both
        // names must be free for the next case.
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(elsewhere);
    }
}

TEST_F(TempBase, RefusalNamesTheFolderAndTheReason)
{
    ::mkdir(rtl::ExcludeTrailingPathDelimiter(expected_).c_str(), 0755);
    try {
        rtl::PrivateTempFolder();
        FAIL();
    } catch (const rtl::EOSError& e) {
        EXPECT_EQ(e.Message(), "The temporary folder \"" + expected_ + "\" cannot be used: other users can access it");
    }
}

// The environment arrives in UTF-8: a folder with letters beyond ASCII works wherever the code page holds
// them, and one it cannot hold, or one that cannot be made, is refused with a message saying why.
TEST_F(TempBase, FoldersBeyondAsciiAndFoldersThatCannotBeMade)
{
    // On disk and in the environment the accented letter is the two bytes c3 a9; under this code
    // page the returned name holds it as the single byte e9.
    const testsupport::UsingCodePage westernEuropean(1252);
    const std::string osBase = base_ + "/caf\xc3\xa9";
    ASSERT_EQ(::mkdir(osBase.c_str(), 0700), 0);
    ::setenv("RIVUVE_TMPDIR", osBase.c_str(), 1);
    const std::string folder = rtl::PrivateTempFolder();
    EXPECT_EQ(folder, base_ + "/caf\xe9/rivuve-" + std::to_string(::geteuid()) + "/");
    EXPECT_TRUE(std::filesystem::is_directory(osBase + "/rivuve-" + std::to_string(::geteuid())));
    const std::string file = rtl::CreateTempFileName("x");
    EXPECT_TRUE(rtl::FileExists(file)) << file;

    {
        // Code page 1251 has no such letter, so the name is refused, and the message shows a
        // question mark in its place.
        const testsupport::UsingCodePage cyrillic(1251);
        try {
            rtl::PrivateTempFolder();
            ADD_FAILURE() << "a name the code page cannot hold was taken";
        } catch (const rtl::EEncodingError& e) {
            EXPECT_TRUE(e.Message().starts_with("The temporary folder named by RIVUVE_TMPDIR cannot be used. The name \"" +
                                                base_ + "/caf?\" cannot be used:"))
                << e.Message();
        }
    }

    ::setenv("RIVUVE_TMPDIR", (base_ + "/missing").c_str(), 1);
    // The parent folder is not created on demand, so the system's own reason ends the message.
    try {
        rtl::PrivateTempFolder();
        ADD_FAILURE() << "a folder in a missing one was taken";
    } catch (const rtl::EOSError& e) {
        EXPECT_EQ(e.Message(), "The temporary folder \"" + base_ + "/missing/rivuve-" + std::to_string(::geteuid()) +
                                   "/\" cannot be used: No such file or directory");
    }
}

TEST_F(TempBase, TemporaryFilesAreNewEmptyAndPrivate)
{
    const std::string first = rtl::CreateTempFileName("pic");
    const std::string second = rtl::CreateTempFileName("pic");
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        EXPECT_EQ(rtl::ExtractFilePath(name), expected_);
        EXPECT_EQ(rtl::ExtractFileName(name).rfind("pic", 0), 0u) << name;
        EXPECT_EQ(rtl::FileSize(name), 0);
        EXPECT_EQ(ModeOf(name) & 0777, 0600u);
    }

    // The backslash counts as a path delimiter and comes back unchanged in the name, and the file
    // can be found under that spelling.
    const std::string inFolder = rtl::CreateTempFileName("own", base_ + "\\");
    EXPECT_EQ(rtl::ExtractFilePath(inFolder), base_ + "\\");
    EXPECT_TRUE(rtl::FileExists(inFolder));

    // A prefix holding a delimiter is a bad argument, while a folder that does not exist is a
    // system error, hence the two exception types.
    EXPECT_THROW(rtl::CreateTempFileName("sub/x"), rtl::EInvalidArgument);
    EXPECT_THROW(rtl::CreateTempFileName("x", base_ + "/missing/"), rtl::EOSError);
}

// A run's folder lies in the private folder and goes, with what the run wrote there, when the run ends.
TEST_F(TempBase, ARunFolderGoesWithWhatItHolds)
{
    std::string path;
    {
        // The run ends with this block, so path is copied out to check the disk afterwards.
        const rtl::RunFolder run;
        path = run.Path();
        EXPECT_TRUE(path.starts_with(expected_)) << path;
        EXPECT_EQ(path.back(), '/');
        std::filesystem::create_directories(path + "pictures");
        std::FILE* file = std::fopen((path + "pictures/report.pdf").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // is_empty throws if the folder is gone, so this also shows that the private folder outlives
    // the run.
    EXPECT_TRUE(std::filesystem::is_empty(expected_));
}

// Making a run's folder removes the folders of runs that ended without removing theirs, and leaves the
// folder of a run that goes on.
TEST_F(TempBase, ANewRunFolderRemovesOnlyTheFoldersOfEndedRuns)
{
    const rtl::RunFolder running;
    // Made by hand, so no live RunFolder stands behind it, as after a run that never cleaned up.
    // The nested file means that removal has to be recursive.
    std::filesystem::create_directories(expected_ + "run-ended1/pictures");
    std::FILE* file = std::fopen((expected_ + "run-ended1/pictures/report.pdf").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const rtl::RunFolder next;
    EXPECT_FALSE(std::filesystem::exists(expected_ + "run-ended1"));
    EXPECT_TRUE(std::filesystem::is_directory(running.Path()));
    EXPECT_NE(next.Path(), running.Path());
}

}  // namespace
