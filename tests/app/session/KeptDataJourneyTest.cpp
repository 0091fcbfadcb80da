// What the user typed or chose stays theirs, on a private X server: a value typed into the analysis window
// that is then closed by its close box is offered for saving when the program is left, and saved; a file
// chosen from the recent list while the save prompt's Save As names a new project is the file that opens;
// a cooling tower's project, which Active Project does not show as a fan or pump, saved is still one; and
// a setting the settings file holds as a number does not stop the program, which puts the setting's
// default in its place.

#include "tests/app/session/ProjectSteps.h"

#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace apptest {
namespace {

class KeptData : public ProjectSession {};

class KeptSettings : public ProjectSession {};

TEST_F(KeptData, AValueTypedBeforeTheCloseBoxIsOfferedForSavingOnExit)
{
    const std::string file = FanProject("plant.kvx");
    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";

    const std::string analysis = OpenThroughDialog(*program, main, file);
    ASSERT_FALSE(analysis.empty()) << "the project did not open";
    // Continue to the system data page, then Tab from its page control to its first entry, the hours per
    // day, whose text is then selected.
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c", "Tab"}));
    ASSERT_TRUE(Type("12"));
    ASSERT_TRUE(ClickCloseBox(analysis, 1000));
    ASSERT_TRUE(Closes(kFanCaption)) << "the close box did not close the analysis window";

    FileKey(main, "x");
    Answer(*program, "Information", "Save active project?", "alt+y");
    Answer(*program, "Information", "Estimation Saved!", "Return");
    ASSERT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
    EXPECT_NE(testsupport::ReadBytes(file).find("\r\nP001=A1-01=12;"), std::string::npos)
        << "the typed hours were not saved";
}

TEST_F(KeptData, TheRecentFileChosenOpensAfterTheNewProjectIsSavedAs)
{
    const std::string chosen = FanProject("chosen.kvx");
    LaterStart({chosen});
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";

    const std::string analysis = NewFanProject(*program, main);
    ASSERT_FALSE(analysis.empty()) << "no analysis window";
    TypeCustomer(analysis, {"New plant"});
    GoBack(analysis);
    FileCommand(main, chosen);
    Answer(*program, "Information", "Save active project?", "alt+y");
    AnswerFileDialog(*program, kSaveDialogTitle, Home().Path("home/new plant"));
    Answer(*program, "Information", "Estimation Saved!", "Return");

    const std::string opened = Window(kFanCaption, *program);
    ASSERT_FALSE(opened.empty()) << "no project opened";
    EXPECT_FALSE(Window(TitleOf("chosen.kvx"), *program).empty()) << "the file chosen did not open";
    GoBack(opened);
    EXPECT_TRUE(std::filesystem::exists(Home().Path("home/new plant.KVX")));
    FileKey(main, "x");
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
}

TEST_F(KeptData, ACoolingTowersProjectIsSavedAsOne)
{
    const std::string file = FanProject("tower.kvx");
    std::string tower = testsupport::ReadBytes(file);
    const std::size_t application = tower.find("\r\nFAN\r\n");
    ASSERT_NE(application, std::string::npos);
    testsupport::WriteBytes(file, tower.replace(application, 7, "\r\nCOOLING TOWER\r\n"));
    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";

    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, file);
    const std::string opened = Window(TitleOf("tower.kvx"), *program);
    ASSERT_FALSE(opened.empty()) << "the project did not open";
    // Active Project leaves it as Open did, without an analysis window that would show it as a fan or pump,
    // and says why.
    ASSERT_TRUE(ClickToolbarButton(opened, "Active Project"));
    ExpectMessage("Information", "The active project is a cooling tower application, which has no analysis window.");
    EXPECT_FALSE(Showing(kFanCaption)) << "the cooling tower's project showed as a fan's";
    EXPECT_TRUE(Showing(TitleOf("tower.kvx"))) << "the cooling tower's project closed";
    FileCommand(opened, "Save Project");
    Answer(*program, "Information", "Estimation Saved!", "Return");
    EXPECT_NE(testsupport::ReadBytes(file).find("\r\n[APPLICATION]\r\n\r\nCOOLING TOWER\r\n"), std::string::npos)
        << testsupport::ReadBytes(file);

    // Closed and opened again: the saved file is read back, and opens as the cooling tower's it was.
    FileCommand(opened, "Close Project");
    ASSERT_TRUE(Eventually([&] { return Showing(kTitle); })) << "the project did not close";
    FileCommand(main, "Open Project");
    AnswerFileDialog(*program, kOpenDialogTitle, file);
    EXPECT_TRUE(Eventually([&] { return Showing(TitleOf("tower.kvx")); })) << "the saved file did not open";
    EXPECT_FALSE(Showing(kFanCaption)) << "the cooling tower's project opened as a fan's";
    FileKey(main, "x");
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
}

TEST_F(KeptSettings, ASettingHeldAsANumberTakesItsDefault)
{
    LaterStart({}, "\"L1\"=dword:00000001\n");
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "the program did not start";
    FileKey(main, "x");
    ASSERT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
    EXPECT_NE(Registry().find("\"L1\"=sz:\"1\"\n"), std::string::npos) << Registry();
}

}  // namespace
}  // namespace apptest
