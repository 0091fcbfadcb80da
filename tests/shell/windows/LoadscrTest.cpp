// The splash window's creation takes the command line as the project to open: the arguments joined
// with single blanks, and whether they name a regular file. Nothing is opened, and no argument crashes it.

#include "analysis/Globals.h"
#include "platform/gui/controls/Image.h"
#include "platform/rtl/CommandLine.h"
#include "shell/windows/Loadscr.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <utility>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class LoadscrTest : public starttest::StartWindowTest {
protected:
    void TearDown() override
    {
        rtl::SetCommandLine(0, nullptr);
        StartWindowTest::TearDown();
    }

    // Starts the splash window as the program would with these arguments after its own name; answers the
    // stderr it wrote.
    std::string StartWith(std::vector<std::string> args)
    {
        args.insert(args.begin(), "/opt/rivuve/rivuve");
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        rtl::SetCommandLine(int(argv.size()), argv.data());
        analysis::CmdLineFileName = "left over";
        analysis::CmdLineFileExists = true;
        if (splash)
            Free(std::exchange(splash, nullptr));
        testing::internal::CaptureStderr();
        try {
            splash = Make<shell::TLOADING>();
        } catch (...) {
            testing::internal::GetCapturedStderr();
            throw;
        }
        return testing::internal::GetCapturedStderr();
    }

    shell::TLOADING* splash = nullptr;

    testsupport::ScratchFolder scratch;
};

TEST_F(LoadscrTest, TheWindowIsAsDesigned)
{
    splash = Make<shell::TLOADING>();
    EXPECT_EQ(splash->BorderStyle(), gui::bsNone);
    EXPECT_EQ(splash->ClientWidth(), 570);
    EXPECT_EQ(splash->ClientHeight(), 180);
    EXPECT_EQ(splash->Position(), gui::poScreenCenter);
    EXPECT_EQ(splash->Image1->Align(), gui::alClient);
    EXPECT_EQ(splash->Image1->BoundsRect(), (win::RECT{0, 0, 570, 180}));
}

// A name the shell split at its blank is put together again; the flag tells only whether it names a
// regular file.
TEST_F(LoadscrTest, TheArgumentsNameTheProjectFile)
{
    std::filesystem::create_directories(scratch.Path("My Projects"));
    scratch.WriteFile("My Projects/a.KVX", "");
    std::filesystem::create_directories(scratch.Path("folder.kvx"));
    ASSERT_EQ(::mkfifo(scratch.Path("fifo.kvx").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(scratch.Path("gone.kvx").c_str(), scratch.Path("dangling.kvx").c_str()), 0);
    const std::string longName(5000, 'x');
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {"a path split at its blank", {scratch.Path("My"), "Projects/a.KVX"}, scratch.Path("My Projects/a.KVX"), true},
        {"a missing file", {scratch.Path("My"), "Projects/b.KVX"}, scratch.Path("My Projects/b.KVX"), false},
        {"no argument", {}, "", false},
        {"an empty argument", {""}, "", false},
        {"a folder", {scratch.Path("folder.kvx")}, scratch.Path("folder.kvx"), false},
        {"a FIFO", {scratch.Path("fifo.kvx")}, scratch.Path("fifo.kvx"), false},
        {"a dangling link", {scratch.Path("dangling.kvx")}, scratch.Path("dangling.kvx"), false},
        {"a name over the path limit", {longName}, longName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StartWith(c.args), "");
        EXPECT_EQ(analysis::CmdLineFileName, c.name);
        EXPECT_EQ(analysis::CmdLineFileExists, c.exists);
    }
}

TEST_F(LoadscrTest, AThousandArgumentsAreJoinedWithSingleBlanks)
{
    std::vector<std::string> args(1000, "w");
    std::string joined = "w";
    for (int i = 1; i < 1000; ++i)
        joined += " w";
    StartWith(args);
    EXPECT_EQ(analysis::CmdLineFileName, joined);
    EXPECT_FALSE(analysis::CmdLineFileExists);
}

// An argument the program cannot hold as a name (no UTF-8, or a character outside the code page) is
// no project: the name stays empty and one line says which argument it was.
TEST_F(LoadscrTest, AnArgumentTheProgramCannotHoldIsNamedAndLeftOut)
{
    scratch.WriteFile("\xFF", "");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* shown;
    };
    const Case cases[] = {
        {"bytes that are no UTF-8", {scratch.Path("\xFF")}, "\xEF\xBF\xBD"},
        {"a character outside the code page", {"a", "\xE4\xB8\xAD.kvx"}, "\xE4\xB8\xAD.kvx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string written = StartWith(c.args);
        EXPECT_EQ(analysis::CmdLineFileName, "");
        EXPECT_FALSE(analysis::CmdLineFileExists);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
        EXPECT_NE(written.find(c.shown), std::string::npos) << written;
    }
}

}  // namespace
