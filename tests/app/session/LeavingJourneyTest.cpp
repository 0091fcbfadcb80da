// Leaving the program with a changed project, every way a user or the desktop ends it: Exit answered
// with Cancel keeps it running; the desktop's SIGTERM asks the same question, and a second SIGTERM while
// it asks ends the program; the X server going away ends it too. Each end has the exit status the README
// gives, leaves the project file as it was saved, nothing half-written beside it and the settings file
// whole.

#include "tests/app/session/ProgramSession.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/QuietStartRegistry.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

class Leaving : public ProgramSession {
protected:
    void SetUp() override
    {
        ProgramSession::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(Home().Path("home/.config/rivuve"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        fs::create_directories(Home().Path("home/projects"));
        testsupport::WriteBytes(Project(), Saved());
    }

    std::string Project() const { return Home().Path("home/projects/Plant fan.kvx"); }
    static std::string Saved() { return testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx"); }

    // Started for the project, whose analysis window shows; the hours a day changed there and the
    // window left: the main window, with a project open and changed.
    std::string StartWithAChangedProject(std::unique_ptr<testsupport::Background>& program)
    {
        program = Start({RIVUVE_PROGRAM, Project()});
        const std::string analysis = Window(kFanCaption, *program);
        EXPECT_FALSE(analysis.empty()) << "the project did not open";
        if (analysis.empty())
            return {};
        EXPECT_TRUE(KeysSeen(analysis, {"alt+c"}));
        KeysIn(analysis, {"Tab", "1", "2", "Tab"});
        LeaveAnalysis(analysis);
        const std::string main = Window(std::string(kTitle) + ": Plant fan.kvx", *program);
        EXPECT_FALSE(main.empty()) << "no main window for the project";
        return main;
    }

    // The project as saved, alone in its folder; the settings folder holds the settings file and nothing
    // half-written, the file whole: its heading, the start settings it had and those the program writes
    // at every start.
    void ExpectNothingHalfWritten()
    {
        EXPECT_TRUE(testsupport::ReadBytes(Project()) == Saved()) << "the project file changed";
        std::vector<std::string> projects, settings;
        for (const auto& entry : fs::directory_iterator(Home().Path("home/projects")))
            projects.push_back(entry.path().filename().string());
        // The lock that running copies of the program share stays beside the file.
        for (const auto& entry : fs::directory_iterator(Home().Path("home/.config/rivuve")))
            if (entry.path().filename() != "registry.lock")
                settings.push_back(entry.path().filename().string());
        EXPECT_EQ(projects, std::vector<std::string>{"Plant fan.kvx"});
        EXPECT_EQ(settings, std::vector<std::string>{"registry"});
        const std::string registry = Registry();
        EXPECT_TRUE(registry.starts_with("RIVUVE REGISTRY 1\n")) << registry;
        EXPECT_TRUE(registry.ends_with("\n")) << registry;
        const std::string folder = fs::path(RIVUVE_PROGRAM).parent_path().string();
        const std::string lines[] = {"\"L6\"=sz:\"0\"\n", "\"KORVA1\"=sz:\"0\"\n", "\"PROGRAMPATH\"=sz:\"" + folder,
                                     "\"PROGRAMVERSION\"=sz:\"1.02.00\"\n"};
        for (const std::string& line : lines)
            EXPECT_NE(registry.find(line), std::string::npos) << line << " is missing from\n" << registry;
    }

    // A server of this test's own, which it stops under the program: made after the shared one, it is
    // the one DISPLAY names while the test runs.
    testsupport::XvfbServer ownServer_;
};

TEST_F(Leaving, ExitCancelledThenSigtermTwiceThenTheScreenGoingAway)
{
    // Exit with the project changed asks; Cancel keeps the program and the project.
    std::unique_ptr<testsupport::Background> program;
    std::string main = StartWithAChangedProject(program);
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
    ASSERT_TRUE(testsupport::TypeKeys({"x"}));
    std::string prompt = Window("Information", *program);
    ASSERT_FALSE(prompt.empty()) << "Exit did not ask";
    KeysIn(prompt, {"alt+c"});
    ASSERT_TRUE(Closes("Information"));
    EXPECT_TRUE(Showing(std::string(kTitle) + ": Plant fan.kvx"));
    EXPECT_FALSE(program->Exited());

    // The desktop's SIGTERM closes the main window as the user would: the same question; a second
    // SIGTERM while it asks ends the program, saving nothing.
    program->Signal(SIGTERM);
    prompt = Window("Information", *program);
    ASSERT_FALSE(prompt.empty()) << "SIGTERM did not ask";
    program->Signal(SIGTERM);
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(60)), 0);
    ExpectNothingHalfWritten();

    // The X server goes away under the program while its project is changed: it ends, with the status
    // of a display it cannot use, and saves nothing.
    main = StartWithAChangedProject(program);
    ASSERT_FALSE(main.empty());
    ownServer_.Stop();
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(60)), 3);
    ExpectNothingHalfWritten();
}

}  // namespace
}  // namespace apptest
