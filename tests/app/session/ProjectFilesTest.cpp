// A user's projects on disk, on a private X server: a project whose values and curves were typed into
// the windows is saved under a typed name, closed and opened through the file dialog, and shows the same
// yearly costs, savings and paybacks, and the same costs per hour and per flow point to the cent, as it
// did before it was saved and as the estimate tool gives for the saved file. Then the recent files
// after four projects and after one of them is opened again, the save prompt's three answers, damaged
// project files, and a later start for a project named on the command line.

#include "tests/app/session/ProjectSteps.h"

#include "tests/support/HostileProjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace apptest {
namespace {

using testsupport::TypeKeys;

class ProjectFiles : public ProjectSession {};

// Power in kW, a drive whose cost per hour at 50 % flow falls on a half cent (87.3 kW x 0.125 x
// $ 0.10 / 0.97 = $ 1.125), and the damper's curve typed with four decimals, of which the file keeps
// three: the estimate before Save is the one the saved file gives.
TEST_F(ProjectFiles, TheFiguresOfASavedProjectComeBackToTheCent)
{
    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";

    // Program Setup: kW, then the damper's 90 % .. 70 % points on the next page, and Ok.
    FileCommand(main, "Program Setup");
    const std::string setup = Window("Program Setup", *program);
    ASSERT_FALSE(setup.empty()) << "no setup window";
    ASSERT_TRUE(ClickInClient(setup, 690, 504, 38, 237));
    ASSERT_TRUE(KeysSeen(setup, {"alt+n"}));
    KeysIn(setup, {"Tab", "Tab"});
    for (const char* point : {"0.7012", "0.5555", "0.4321"}) {
        ASSERT_TRUE(Type(point));
        KeysIn(setup, {"Tab"});
    }
    KeysIn(setup, {"alt+o"});
    ASSERT_TRUE(Closes("Program Setup"));

    const std::string analysis = NewFanProject(*program, main);
    ASSERT_FALSE(analysis.empty()) << "no analysis window";
    TypeCustomer(analysis, {"Boiler fan", "Jane Roe"});
    const SystemData data{"24", "7", "52", "10", "87.3", "100", "12000", {1, 2, 9, 17, 24, 17, 13, 11, 6, 0}};
    TypeSystemData(analysis, data);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
    const Results before = ShownResults(*program, analysis);
    CloseAnalysis(analysis, 2);

    const std::string file = Home().Path("home/Boiler fan.KVX");
    SaveAs(*program, main, Home().Path("home/Boiler fan"));
    ASSERT_TRUE(std::filesystem::exists(file)) << "Save As wrote no " << file;
    EXPECT_NE(testsupport::ReadBytes(file).find("\r\nP022=A1-22=0.701;"), std::string::npos)
        << "the damper's 90 % point is not kept with three decimals";
    const auto estimate = EstimateLines({file}, Home().Path("estimate-registry"));
    ASSERT_EQ(estimate.count("project.PowerInKW"), 1u) << "the estimate tool refused the saved file";
    EXPECT_EQ(estimate.at("project.PowerInKW"), "1");
    EXPECT_EQ(Figure(estimate, "fan.FanVfdCostPerHour[6]"), 1.12);
    ASSERT_EQ(estimate.at("fan.CostRank[1].Method"), "VfdControl");
    const std::vector<std::string> results = ResultTexts(estimate);
    const std::vector<std::string> overview = DriveOverviewTexts(estimate);
    ExpectTexts(before.page, results, "the results page before Save");
    ExpectTexts(before.overview, overview, "the drive's overview before Save");

    // Closed, the setup's curves set back to the built-in ones, and opened again: the file's figures.
    FileCommand(main, "Close Project");
    EXPECT_TRUE(ShowsInTime(main, "Not Active", kSmallFont));
    FileCommand(main, "Program Setup");
    const std::string again = Window("Program Setup", *program);
    ASSERT_FALSE(again.empty()) << "no setup window";
    // It opens on the page it was left on, the curves.
    ASSERT_TRUE(KeysSeen(again, {"alt+r"}));
    KeysIn(again, {"alt+o"});
    ASSERT_TRUE(Closes("Program Setup"));
    const std::string reopened = OpenThroughDialog(*program, main, file);
    ASSERT_FALSE(reopened.empty()) << "the saved project did not open";
    EXPECT_FALSE(Window(std::string(kTitle) + ": Boiler fan.KVX", *program).empty());
    ASSERT_TRUE(KeysSeen(reopened, {"alt+c", "alt+c"}));
    const Results after = ShownResults(*program, reopened);
    ExpectTexts(after.page, results, "the results page after Open");
    ExpectTexts(after.overview, overview, "the drive's overview after Open");
    EXPECT_TRUE(after.overview == before.overview) << "the overview changed";
    CloseAnalysis(reopened, 2);
    FileCommand(main, "Close Project");
}

// Four projects opened in turn fill the recent list newest first; opening one again, through the file
// dialog or from the list, moves it to the front and keeps the others in their order. A changed project
// is offered for saving when it is closed: Cancel keeps it open, No leaves the file as it was, Yes writes
// it. Damaged files get the reader's messages and open or are refused as the user answers, a refused one
// leaving the open project open, and the program goes on. A later start opens the project named on the
// command line over the main window.
TEST_F(ProjectFiles, RecentFilesSavePromptsDamagedFilesAndTheCommandLine)
{
    std::vector<std::string> projects;
    for (const char* name : {"a", "b", "c", "d"}) {
        projects.push_back(Home().Path(std::string("home/Fan ") + name + ".kvx"));
        testsupport::WriteBytes(projects.back(), Fixture("default-fan.kvx"));
    }
    LaterStart();
    auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";

    for (const std::string& project : projects)
        GoBack(OpenThroughDialog(*program, main, project));
    EXPECT_EQ(RecentItems(main, projects), (std::vector<std::string>{projects[3], projects[2], projects[1], projects[0]}));
    GoBack(OpenThroughDialog(*program, main, projects[1]));
    const std::vector<std::string> recent{projects[1], projects[3], projects[2], projects[0]};
    EXPECT_EQ(RecentItems(main, projects), recent);
    FileCommand(main, projects[2]);
    const std::string fromList = Window(kFanCaption, *program);
    EXPECT_FALSE(Window(std::string(kTitle) + ": Fan c.kvx", *program).empty()) << "the third item is not Fan c";

    // The project's name changed on the customer page, then Close Project: Cancel, No, and, opened and
    // changed again, Yes.
    const std::string original = testsupport::ReadBytes(projects[2]);
    const auto changeName = [&](const std::string& analysis) {
        ASSERT_TRUE(ClickInClient(analysis, 1000, 700, 680, 111));
        ASSERT_TRUE(Type(" East"));
        GoBack(analysis);
    };
    changeName(fromList);
    EXPECT_EQ(RecentItems(main, projects), (std::vector<std::string>{projects[2], projects[1], projects[3], projects[0]}));
    FileCommand(main, "Close Project");
    Answer(*program, "Information", "Save active project?", "alt+c");
    EXPECT_TRUE(Showing(std::string(kTitle) + ": Fan c.kvx")) << "Cancel closed the project";
    FileCommand(main, "Close Project");
    Answer(*program, "Information", "Save active project?", "alt+n");
    EXPECT_TRUE(Eventually([&] { return Showing(kTitle); })) << "No kept the project";
    EXPECT_EQ(testsupport::ReadBytes(projects[2]), original);
    changeName(OpenThroughDialog(*program, main, projects[2]));
    FileCommand(main, "Close Project");
    Answer(*program, "Information", "Save active project?", "alt+y");
    Answer(*program, "Information", "Estimation Saved!", "Return");
    EXPECT_NE(testsupport::ReadBytes(projects[2]).find(" East\r\n"), std::string::npos) << "Yes saved no new name";
    EXPECT_TRUE(Eventually([&] { return Showing(kTitle); })) << "Yes kept the project open";

    // A line of the wrong form, refused with Cancel; a file cut in a value, taken with OK; a file
    // without parameters, refused. The program goes on with a sound project.
    const std::string broken = Home().Path("home/broken.kvx");
    testsupport::WriteBytes(broken, Fixture("line-error.kvx"));
    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, broken);
    Answer(*program, "Confirm", "Error in line : 30 !", "Escape");
    const std::string cut = Home().Path("home/cut.kvx");
    testsupport::WriteBytes(cut, testsupport::CutAt(Fixture("default-fan.kvx"), "P040="));
    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, cut);
    Answer(*program, "Confirm", "Missing parameters : 34 ! They take their default values.", "Return");
    GoBack(Window(kFanCaption, *program));
    const std::string empty = Home().Path("home/empty.kvx");
    testsupport::WriteBytes(empty, Fixture("no-parameters.kvx"));
    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, empty);
    Answer(*program, "Error", "Parameter Information is Missing! Unable to load this file.", "Return");
    EXPECT_TRUE(Showing(std::string(kTitle) + ": cut.kvx")) << "a refused file closed the open project";
    GoBack(OpenThroughDialog(*program, main, projects[0]));

    // Exit keeps the list as the opens since left it, in the keys' own form.
    FileKey(main, "x");
    ASSERT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
    const std::vector<std::string> kept{projects[0], cut, projects[2], projects[1]};
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_NE(Registry().find("\"H" + std::to_string(i + 1) + "\"=sz:\"" + kept[i] + "\"\n"), std::string::npos)
            << Registry();

    // A later start for Fan a: the main window shows first, and this and every later showing of the
    // analysis window is centred on it.
    program = Start({RIVUVE_PROGRAM, projects[0]});
    const std::string first = Window(kFanCaption, *program);
    ASSERT_FALSE(first.empty()) << "the project named on the command line did not open";
    ExpectCentredOnTheMainWindow(first, std::string(kTitle) + ": Fan a.kvx");
    GoBack(first);
    FileCommand(Window(std::string(kTitle) + ": Fan a.kvx", *program), projects[2]);
    const std::string second = Window(kFanCaption, *program);
    ASSERT_FALSE(second.empty()) << "the first recent file did not open";
    ExpectCentredOnTheMainWindow(second, std::string(kTitle) + ": Fan c.kvx");
    GoBack(second);
}

}  // namespace
}  // namespace apptest
