// What the program writes into the temporary folder for a command (the report it mails, with the
// customer's data, and the graphs' pictures the report is made with), on a private X server with the
// temporary folder in the session's home: it is gone once the program has ended; a run that crashed
// leaves its files only until the next start, which leaves those of a copy that still runs alone.

#include "tests/app/session/ReportSteps.h"

#include "tests/support/BuiltProgram.h"
#include "tests/support/QuietStartRegistry.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

class TemporaryFiles : public ReportSession {
protected:
    void SetUp() override
    {
        ReportSession::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(Home().Path("home/.config/rivuve"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        testsupport::WriteBytes(Project(), testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx"));
    }

    std::string Project() const { return Home().Path("home/Supply fan.kvx"); }

    // The files the temporary folder holds that a command wrote for the report: the mailed reports and
    // the graphs' pictures, wherever in it they are.
    std::vector<std::string> ReportFiles() const
    {
        std::vector<std::string> found;
        std::error_code error;
        for (fs::recursive_directory_iterator entry(Home().Path("home/tmp"), error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (name == "report.pdf" || name.ends_with(".WMF"))
                found.push_back(fs::relative(entry->path(), Home().Path("home/tmp")).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    std::size_t Reports() const
    {
        const std::vector<std::string> files = ReportFiles();
        return std::size_t(std::count_if(files.begin(), files.end(),
                                         [](const std::string& file) { return file.ends_with("report.pdf"); }));
    }
    static std::string Listed(const std::vector<std::string>& files)
    {
        std::string list;
        for (const std::string& file : files)
            list += "\n  " + file;
        return list.empty() ? " none" : list;
    }

    // The window titled title that program shows now, empty when none; two copies of the program show
    // windows of the same titles.
    static std::string ShownBy(const std::string& title, testsupport::Background& program)
    {
        const std::string found = testsupport::RunTool({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                                        std::to_string(program.Pid()), "--name",
                                                        testsupport::ExactTitle(title)})
                                      .output;
        return found.substr(0, found.find('\n'));
    }
    // The same, waited for as Window waits.
    static std::string WindowOf(const std::string& title, testsupport::Background& program)
    {
        std::string found;
        Eventually([&] { return !(found = ShownBy(title, program)).empty() || program.Exited(); },
                   std::chrono::seconds(90));
        return found;
    }

    // How many calls the mail program has had.
    std::size_t Mails() const
    {
        const std::string log = XdgEmailLog();
        std::size_t calls = 0;
        for (std::size_t at = log.find("\n\n"); at != std::string::npos; at = log.find("\n\n", at + 2))
            ++calls;
        return calls;
    }

    // The program started for the project, its report mailed from the analysis window's report page; the
    // analysis window is left open.
    std::unique_ptr<testsupport::Background> StartAndMail()
    {
        auto program = Start({RIVUVE_PROGRAM, Project()});
        EXPECT_TRUE(program->Started());
        const std::string analysis = WindowOf(kFanCaption, *program);
        EXPECT_FALSE(analysis.empty()) << "the project named on the command line did not open";
        if (analysis.empty())
            return program;
        ToReportPage(analysis);
        const std::optional<Place> origin = PageOrigin(analysis);
        EXPECT_TRUE(origin) << "no page badge";
        if (!origin)
            return program;
        const std::size_t before = Mails();
        EXPECT_TRUE(ClickOnPage(analysis, *origin, kMailLink));
        const std::string window = AnyWindow("E-Mail Report");
        EXPECT_FALSE(window.empty()) << "no e-mail window";
        EXPECT_TRUE(Focus(window));
        EXPECT_TRUE(testsupport::TypeKeys({"alt+e"}));
        EXPECT_TRUE(Eventually([&] { return Mails() == before + 1; })) << "the mail program was not called";
        EXPECT_TRUE(Closes("E-Mail Report"));
        return program;
    }

    // The File menu's Exit, the analysis window left first by its report page's Close.
    static void Exit(testsupport::Background& program)
    {
        const std::string analysis = WindowOf(kFanCaption, program);
        ASSERT_FALSE(analysis.empty());
        KeysIn(analysis, {"alt+c"});
        ASSERT_TRUE(Eventually([&] { return ShownBy(kFanCaption, program).empty(); }, std::chrono::seconds(60)));
        const std::string main = WindowOf(std::string(kTitle) + ": Supply fan.kvx", program);
        ASSERT_FALSE(main.empty()) << "no main window";
        ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
        ASSERT_TRUE(testsupport::TypeKeys({"x"}));
        ASSERT_EQ(program.ExitWithin(std::chrono::seconds(60)), 0);
    }
};

TEST_F(TemporaryFiles, AreGoneWhenTheProgramEndsAndACrashedRunsWithTheNextStart)
{
    // Two copies of the program mail the report: each wrote it while it runs.
    const auto crashing = StartAndMail();
    if (HasFailure())
        return;
    const auto ending = StartAndMail();
    if (HasFailure())
        return;
    ASSERT_EQ(Reports(), 2u) << "files:" << Listed(ReportFiles());

    // One ends as the user ends it: its report goes with it; the other's stays.
    Exit(*ending);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Reports(), 1u) << "files:" << Listed(ReportFiles());

    // The other crashes; the next start, once its window shows, has cleaned its files up, and ending
    // leaves nothing of the report behind.
    crashing->Signal(SIGKILL);
    ASSERT_EQ(crashing->ExitWithin(std::chrono::seconds(30)), -1);
    ASSERT_EQ(Reports(), 1u) << "files:" << Listed(ReportFiles());
    const auto next = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(next->Started());
    const std::string main = WindowOf(kTitle, *next);
    ASSERT_FALSE(main.empty()) << "no main window";
    EXPECT_EQ(ReportFiles(), std::vector<std::string>()) << "files:" << Listed(ReportFiles());
    ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
    ASSERT_TRUE(testsupport::TypeKeys({"x"}));
    ASSERT_EQ(next->ExitWithin(std::chrono::seconds(60)), 0);
    EXPECT_EQ(ReportFiles(), std::vector<std::string>()) << "files:" << Listed(ReportFiles());
}

}  // namespace
}  // namespace apptest
