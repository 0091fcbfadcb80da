// Opening and leaving projects as a user does, on a private X server. Open Project cancelled in the file
// dialog, or on the question about a file's missing parameters, leaves the open project as it was, and so
// does the one error box of a file without its sections; the program goes on and opens the next file.
// Going through every page of a project and through Program Setup without typing leaves it unchanged:
// Close Project, Open Project and Exit ask nothing. A project named on the command line becomes the
// first recent file, and one opened from the File menu's list moves to its front.

#include "tests/app/session/ProjectSteps.h"

#include "tests/support/BuiltProgram.h"
#include "tests/support/HostileProjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {
namespace {

class OpenAndLeave : public ProjectSession {
protected:
    // The project of file is still the open one: the title names it and the status does not say "Not Active".
    static void ExpectStillOpen(const std::string& file, const char* after)
    {
        EXPECT_TRUE(Eventually([&] { return Showing(TitleOf(file)); }, std::chrono::seconds(5)))
            << after << " closed the open project";
        EXPECT_FALSE(ShowsText(Shot("root"), "Not Active", kSmallFont)) << after << " closed the open project";
    }
    // Close Project of a project nobody changed: no save prompt, the status says "Not Active".
    static void CloseUnchanged(const std::string& main, const char* after)
    {
        FileCommand(main, "Close Project");
        EXPECT_TRUE(ShowsInTime(main, "Not Active", kSmallFont)) << "Close Project after " << after << " asked";
        if (Showing("Information")) {
            ASSERT_TRUE(KeysSeen(AnyWindow("Information"), {"alt+n"})) << "the save prompt after " << after;
        }
    }
};

class CancelledOpen : public OpenAndLeave {};
class UnchangedProject : public OpenAndLeave {};
class RecentList : public OpenAndLeave {};

TEST_F(CancelledOpen, LeavesTheOpenProjectAndTheProgramGoesOn)
{
    const std::string open = FanProject("Fan a.kvx");
    const std::string next = FanProject("Fan b.kvx");
    const std::string cut = Home().Path("home/cut.kvx");
    testsupport::WriteBytes(cut, testsupport::CutAt(Fixture("default-fan.kvx"), "P040="));
    const std::string bare = Home().Path("home/bare.kvx");
    testsupport::WriteBytes(bare, "[FILE INFO]\r\n\r\nFILE TYPE  : PELLAWINSBRY RIVUVE FILE 1.02.00\r\n");
    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    GoBack(OpenThroughDialog(*program, main, open));
    ASSERT_TRUE(Eventually([&] { return Showing(TitleOf(open)); })) << "Fan a did not open";

    // Cancel in the file dialog.
    FileCommand(main, "Open Project");
    const std::string dialog = Window(kOpenDialogTitle, *program);
    ASSERT_FALSE(dialog.empty()) << "no open dialog";
    KeysIn(dialog, {"Escape"});
    ASSERT_TRUE(Closes(kOpenDialogTitle));
    ExpectStillOpen(open, "Cancel in the file dialog");

    // Cancel on the question about the parameters a file cut short lacks.
    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, cut);
    Answer(*program, "Confirm", "Missing parameters : 34 ! They take their default values.", "Escape");
    ExpectStillOpen(open, "Cancel on the missing parameters");

    // A file without its sections: one error box names all that is missing, then the refusal.
    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, bare);
    ExpectMessage("Error", "Application Information is Missing!\nPower Mode Information is Missing!\n"
                           "Currency Mode Information is Missing!\nParameter Information is Missing!\n"
                           "Unable to load this file.");
    ExpectStillOpen(open, "a refused file");
    EXPECT_FALSE(Showing("Error")) << "a second error box followed the first";

    // The program goes on: the next file opens.
    GoBack(OpenThroughDialog(*program, main, next));
    EXPECT_TRUE(Eventually([&] { return Showing(TitleOf(next)); })) << "Fan b did not open after them";
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

// Every page of the analysis window, by its Continue buttons and by its tabs, with the system data page's
// entries passed through with Tab; then every page of Program Setup, Ok. Nothing was typed: Close Project,
// Open Project and Exit ask nothing.
TEST_F(UnchangedProject, VisitingEveryPageAndTheSetupChangesNothing)
{
    const std::string project = FanProject("Fan a.kvx");
    const std::string other = FanProject("Fan b.kvx");
    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM, project});
    ASSERT_TRUE(program->Started());
    const auto visitEveryPage = [&](const std::string& analysis) {
        ASSERT_FALSE(analysis.empty()) << "no analysis window";
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        KeysIn(analysis, std::vector<std::string>(20, "Tab"));
        for (int page : {2, 3, 4, 0, 1, 2})
            ASSERT_TRUE(ClickPageTab(analysis, page)) << "page " << page;
        CloseAnalysis(analysis, 2);
    };
    visitEveryPage(Window(kFanCaption, *program));
    if (HasFatalFailure())
        return;
    const std::string main = Window(TitleOf(project), *program);
    ASSERT_FALSE(main.empty()) << "no main window for the project";
    CloseUnchanged(main, "the pages");

    // Opened again, its pages and every page of the setup visited: Open Project asks nothing either.
    visitEveryPage(OpenThroughDialog(*program, main, project));
    if (HasFatalFailure())
        return;
    FileCommand(main, "Program Setup");
    const std::string setup = Window("Program Setup", *program);
    ASSERT_FALSE(setup.empty()) << "no setup window";
    for (int page = 0; page < 3; ++page) {
        KeysIn(setup, std::vector<std::string>(12, "Tab"));
        ASSERT_TRUE(KeysSeen(setup, {"alt+n"}));
    }
    KeysIn(setup, {"alt+o"});
    ASSERT_TRUE(Closes("Program Setup"));
    const std::string reopened = OpenThroughDialog(*program, main, other);
    EXPECT_FALSE(Showing("Information")) << "Open Project asked to save the unchanged project";
    ASSERT_FALSE(reopened.empty()) << "Fan b did not open";
    visitEveryPage(reopened);
    if (HasFatalFailure())
        return;

    FileKey(main, "x");
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0) << "Exit asked to save the unchanged project";
}

// A project named on the command line comes first in the recent list, before the files of the earlier
// runs; one opened from the File menu's list moves to its front, and the settings keep the order.
TEST_F(RecentList, AfterACommandLineOpenAndAfterReopeningFromTheList)
{
    const std::vector<std::string> projects{FanProject("Fan a.kvx"), FanProject("Fan b.kvx"),
                                            FanProject("Fan c.kvx"), FanProject("Fan d.kvx")};
    LaterStart({projects[0], projects[1], projects[2]});
    const auto program = Start({RIVUVE_PROGRAM, projects[3]});
    ASSERT_TRUE(program->Started());
    GoBack(Window(kFanCaption, *program));
    const std::string main = Window(TitleOf(projects[3]), *program);
    ASSERT_FALSE(main.empty()) << "the project named on the command line did not open";
    EXPECT_EQ(RecentItems(main, projects), (std::vector<std::string>{projects[3], projects[0], projects[1], projects[2]}));

    FileCommand(main, projects[2]);
    GoBack(Window(kFanCaption, *program));
    ASSERT_TRUE(Eventually([&] { return Showing(TitleOf(projects[2])); })) << "the list's Fan c did not open";
    EXPECT_EQ(RecentItems(main, projects), (std::vector<std::string>{projects[2], projects[3], projects[0], projects[1]}));

    FileKey(main, "x");
    ASSERT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
    const std::vector<std::string> kept{projects[2], projects[3], projects[0], projects[1]};
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_NE(Registry().find("\"H" + std::to_string(i + 1) + "\"=sz:\"" + kept[i] + "\"\n"), std::string::npos)
            << Registry();
}

}  // namespace
}  // namespace apptest
