// The main window's project commands: open, save, save as, close, new and exit, the save prompt before a
// project is left, the recent files and the status bar. A save that did not write the file never
// counts as a save: the project stays open and modified.

#include "platform/gui/graphics/Font.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "tests/bars/ComponentListListener.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace mainwindowtest {
namespace {

using analysis::ProjectFileName;
using analysis::ProjectModified;
using analysis::ProjectOpen;

// Answers for AnswerSavePrompt, with the same values that Windows gives to IDYES, IDNO and
// IDCANCEL.
constexpr std::int32_t kYes = 6;
constexpr std::int32_t kNo = 7;
constexpr std::int32_t kCancel = 2;

std::string FixtureText(const std::string& name)
{
    return testsupport::ReadBytes(ProjectFixture(name));
}

// Changes only the first occurrence. If from is not there, the EXPECT names it, and replace then
// throws because the position is npos, so no test goes on with an unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class MainCommandsTest : public MainWindowTest {
protected:
    // A copy of a fixture in the scratch folder, under name.
    std::string Copy(const std::string& fixture, const std::string& name)
    {
        // An existing file of that name is overwritten, which lets a test open the same name
        // repeatedly. A folder in the name, as in "plants/east.kvx", has to be made beforehand.
        scratch.WriteFile(name, FixtureText(fixture));
        return scratch.Path(name);
    }
    // An open fan project read from a copy of default-fan.kvx.
    std::string OpenFanProject(const std::string& name = "default-fan.kvx")
    {
        const std::string file = Copy("default-fan.kvx", name);
        // The answers are set up before the click, since the dialog and the analysis window come
        // up while the command runs. No answer is queued for the save prompt, so the project open
        // before this call must be unmodified.
        AnswerFile(file);
        CloseAnalysis();
        Main().OpenfilebuttonClick(nullptr);
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(ProjectOpen);
        return file;
    }
    // Open and save dialogs come back in one list in the order they were asked; the save field
    // tells them apart.
    std::vector<win::FileRequest> FileDialogs() const { return dialogs.Asked<win::FileRequest>(); }
};

TEST_F(MainCommandsTest, OpenAsksForAProjectFileAndShowsItsApplication)
{
    StartQuietly();
    const std::string file = OpenFanProject();

    ASSERT_EQ(FileDialogs().size(), 1u);
    EXPECT_FALSE(FileDialogs()[0].save);
    EXPECT_EQ(FileDialogs()[0].filter, "Pellawinsbry Rivuve Savings Estimator Files (*.KVX)|*.KVX");
    // Filter indexes count from 1, so this is the first and only filter.
    EXPECT_EQ(FileDialogs()[0].filterIndex, 1);
    EXPECT_EQ(FileDialogs()[0].title, "Open Pellawinsbry Rivuve Savings Estimator File");
    EXPECT_EQ(Caption(), "Pellawinsbry Rivuve Savings Estimator: default-fan.kvx");
    EXPECT_EQ(analysisShown, std::vector<std::string>{"FAN"});
    EXPECT_EQ(ProjectFileName, file);
    EXPECT_FALSE(ProjectModified);
    EXPECT_EQ(Status3(), "Active");
    EXPECT_EQ(Main().StatusPanel3->Font()->Color(), gui::clRed);
    // Opening a file also puts it first in the recent list, both in the settings and on the menu
    // item.
    EXPECT_EQ(Setting("FHIS", "H1"), file);
    EXPECT_EQ(Main().HIS1->Visible(), bars::ivAlways);
    EXPECT_EQ(Main().HIS1->Caption(), file);
}

TEST_F(MainCommandsTest, TheStatusBarFollowsTheProjectAndItsName)
{
    StartQuietly();
    EXPECT_EQ(Status3(), "Not Active");
    EXPECT_EQ(Main().StatusPanel3->Font()->Color(), gui::clBlack);
    EXPECT_EQ(Status1(), "Project Name: <No Name>");

    OpenFanProject();
    gui::Stored<gui::TEdit>(Analysis(), "PROJECTNAME")->SetText("Cooling fans, hall 3");
    // The panel takes its text from the PROJECTNAME edit of the analysis window when the status
    // bar is updated, so the call has to follow the edit.
    Main().UpdateStatusBar();
    EXPECT_EQ(Status1(), "Project Name: Cooling fans, hall 3");

    AnswerSavePrompt(kNo);
    Main().CloseProjectClick(nullptr);
    EXPECT_EQ(Status3(), "Not Active");
    EXPECT_EQ(Status1(), "Project Name: <No Name>") << "the closed project's name stays";
    EXPECT_EQ(Caption(), kTitle);
    EXPECT_EQ(ProjectFileName, "");
}

// Open asks for the file first and closes the open project only for a file that passed its check: Cancel
// in the file dialog, Cancel on the question about missing parameters and Cancel in the save prompt each
// leave the open project as it was, changed or not.
TEST_F(MainCommandsTest, CancelledOpenLeavesTheOpenProjectAsItWas)
{
    StartQuietly();
    const std::string file = OpenFanProject("open.kvx");
    const std::string whole = FixtureText("default-fan.kvx");
    // The text is cut just before parameter 40, so that parameter and whatever follows it are
    // missing and the reader has a reason to ask about missing parameters.
    scratch.WriteFile("cut.kvx", whole.substr(0, whole.find("P040=")));
    const std::string cut = scratch.Path("cut.kvx");
    // modified is the state the project is put in before the command, and the same state must be
    // found after it. cancel queues the dialog answers that stop the command at one particular
    // question.
    struct Case {
        const char* where;
        bool modified;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"the file dialog", false, [&] { dialogs.Answer<win::FileRequest>(win::IDCANCEL); }},
        {"the missing parameters", false, [&] {
             AnswerFile(cut);
             // This answers the question about the missing parameters, which comes after the file
             // dialog has been answered with the cut file.
             dialogs.Answer(win::IDCANCEL);
         }},
        {"the save prompt", true, [&] {
             // This file is complete, so the check raises no question and the command gets as far
             // as the save prompt.
             AnswerFile(Copy("default-fan.kvx", "other.kvx"));
             AnswerSavePrompt(kCancel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ProjectModified = c.modified;
        // The fixture holds 0.768 for parameter 22, so 0.5 marks the values in memory: had any
        // cancelled open loaded its file, the marker would be gone. 0.5 is exact in binary, which
        // allows the plain comparison below.
        analysis::ParamTable[22]->Value = 0.5f;
        c.cancel();
        Main().OpenfilebuttonClick(nullptr);
        EXPECT_TRUE(ProjectOpen);
        EXPECT_EQ(ProjectModified, c.modified);
        EXPECT_EQ(ProjectFileName, file);
        EXPECT_EQ(Caption(), std::string(kTitle) + ": open.kvx");
        EXPECT_EQ(Status3(), "Active");
        EXPECT_EQ(Param(22), 0.5f);
        EXPECT_EQ(Setting("FHIS", "H1"), file);
    }
    // prompts is not cleared between the cases, so a single entry shows that the two unmodified
    // cases never reached the save prompt.
    EXPECT_EQ(prompts, std::vector<std::string>{"Save active project?"});
    EXPECT_TRUE(Told("Missing parameters : "));
}

// A changed project is offered for saving once the file to open has passed its check, and then the file
// opens.
TEST_F(MainCommandsTest, OpenAsksToSaveTheChangedProjectAfterTheFile)
{
    StartQuietly();
    OpenFanProject("open.kvx");
    ProjectModified = true;
    const std::string other = Copy("pump-kw.kvx", "other.kvx");
    // Queued in the order the command needs them: the file, No to saving the old project, and the
    // closing of the analysis window that shows the new one.
    AnswerFile(other);
    AnswerSavePrompt(kNo);
    CloseAnalysis();
    Main().OpenfilebuttonClick(nullptr);
    // One dialog comes from opening the first project and one from this command. A third would
    // mean that No had led to a save dialog.
    EXPECT_EQ(FileDialogs().size(), 2u);
    EXPECT_EQ(prompts, std::vector<std::string>{"Save active project?"});
    EXPECT_EQ(ProjectFileName, other);
    EXPECT_FALSE(ProjectModified);
    EXPECT_EQ(analysisShown, (std::vector<std::string>{"FAN", "PUMP"}));
}

TEST_F(MainCommandsTest, ACoolingTowerProjectOpensWithoutTheAnalysisWindow)
{
    StartQuietly();
    // 2 is the pump's number, as if a pump project had been used earlier. Opening the tower must
    // leave it alone, which is checked below.
    analysis::AppType = 2;
    // The line ends are part of the text searched for, so only a line that consists of FAN alone
    // is turned into the cooling tower's.
    scratch.WriteFile("tower.kvx", Replaced(FixtureText("default-fan.kvx"), "\r\nFAN\r\n", "\r\nCOOLING TOWER\r\n"));
    AnswerFile(scratch.Path("tower.kvx"));
    Main().OpenfilebuttonClick(nullptr);

    EXPECT_TRUE(ProjectOpen);
    EXPECT_EQ(Status3(), "Active");
    EXPECT_TRUE(analysisShown.empty());
    EXPECT_EQ(analysis::AppType, 2);

    // Active Project leaves it as Open did, no analysis window showing it as the earlier pump, and says why.
    Then([this] {
        // If the window does appear, it is recorded and closed, so the test fails on the list
        // below and no window is left open.
        if (Analysis().Visible()) {
            analysisShown.push_back(analysis::AppTypeText);
            Analysis().Close();
        }
    });
    Main().ActiveLargeButton1Click(nullptr);
    driver.Pump();
    EXPECT_TRUE(analysisShown.empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"The active project is a cooling tower application, which has "
                                                   "no analysis window. It stays open and is saved as it is."});
    EXPECT_EQ(analysis::AppTypeText, "COOLING TOWER");

    // Saved, it stays a cooling tower's project, and opens as one again.
    Main().SavefilebuttonClick(nullptr);
    // The application has to be written back under its section header with the blank line between
    // them, as the reader expects to find it.
    EXPECT_NE(scratch.ReadFile("tower.kvx").find("\r\n[APPLICATION]\r\n\r\nCOOLING TOWER\r\n"), std::string::npos);
    // Set to another application first, so that the 3 found after opening can only have come from
    // reading the file again.
    analysis::FileAppType = 1;
    AnswerFile(scratch.Path("tower.kvx"));
    Main().OpenfilebuttonClick(nullptr);
    EXPECT_EQ(analysis::FileAppType, 3);
    EXPECT_TRUE(analysisShown.empty());
}

TEST_F(MainCommandsTest, SaveAsGivesTheNameTheProgramsExtension)
{
    struct Case {
        const char* typed;
        const char* written;
        bool warned;
    };
    // Each typed name leads to the same file. A foreign extension is replaced with a warning, a
    // missing one is added silently, and the program's own in small letters is put in capitals,
    // also silently.
    const Case cases[] = {
        {"plant.txt", "plant.KVX", true},
        {"plant", "plant.KVX", false},
        {"plant.kvx", "plant.KVX", false},
    };
    StartQuietly();
    OpenFanProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs = {};
        analysis::ProjectModified = true;
        AnswerFile(scratch.Path(c.typed));
        Main().SaveAsLargeButton1Click(nullptr);

        const std::vector<std::string> messages = Messages();
        // Only the beginning of the warning is matched, so the rest of its wording is left open.
        const bool warned = std::find_if(messages.begin(), messages.end(), [](const std::string& text) {
                                return text.starts_with("The Extension specified does not match");
                            }) != messages.end();
        EXPECT_EQ(warned, c.warned);
        EXPECT_TRUE(rtl::FileExists(scratch.Path(c.written)));
        EXPECT_EQ(ProjectFileName, scratch.Path(c.written));
        EXPECT_EQ(Caption(), std::string(kTitle) + ": " + c.written);
        EXPECT_FALSE(ProjectModified);
        EXPECT_EQ(Setting("FHIS", "H1"), scratch.Path(c.written));
        // All three cases write the same name, so the file is removed here; otherwise the next
        // case would be asked whether to replace it.
        std::filesystem::remove(scratch.Path(c.written));
    }
    // Checked after the loop: the name with the foreign extension must not have been written in
    // addition to the corrected one.
    EXPECT_FALSE(rtl::FileExists(scratch.Path("plant.txt")));
}

TEST_F(MainCommandsTest, SaveAsOverAnExistingFileAsksFirst)
{
    StartQuietly();
    OpenFanProject();
    const std::string other = Copy("pump-kw.kvx", "other.KVX");
    const std::string before = scratch.ReadFile("other.KVX");
    // Typed with another extension, so the dialog's own overwrite question does not come first.
    AnswerFile(scratch.Path("other.txt"));
    // OK answers the warning about the extension, and No answers the question about replacing
    // other.KVX that comes after it.
    dialogs.Answer(win::IDOK);
    dialogs.Answer(win::IDNO);
    analysis::ProjectModified = true;
    Main().SaveAsLargeButton1Click(nullptr);

    // The whole content is compared, since the file would exist either way and only its bytes tell
    // whether it was overwritten.
    EXPECT_EQ(scratch.ReadFile("other.KVX"), before);
    EXPECT_TRUE(ProjectModified);
    EXPECT_NE(ProjectFileName, other);
    EXPECT_TRUE(Told(other + " already exists!\rDo you want to replace it"));
}

// A file of the name in another case is the same project to the user: the question names it, and Yes
// replaces it rather than writing a second file beside it.
TEST_F(MainCommandsTest, SaveAsOverAFileOfTheNameInAnotherCaseAsksForThatFile)
{
    StartQuietly();
    OpenFanProject();
    const std::string existing = Copy("pump-kw.kvx", "plant.kvx");
    const std::string before = scratch.ReadFile("plant.kvx");
    // No has to come first: it leaves the file and the project's name as they were, which the pass
    // with Yes then changes. The other way round, the file would already be replaced when No is
    // checked.
    for (const int answer : {win::IDNO, win::IDYES}) {
        SCOPED_TRACE(answer);
        dialogs = {};
        analysis::ProjectModified = true;
        // "plant" is completed to plant.KVX, which differs from the existing plant.kvx only in
        // case.
        AnswerFile(scratch.Path("plant"));
        dialogs.Answer(answer);
        Main().SaveAsLargeButton1Click(nullptr);

        EXPECT_TRUE(Told(existing + " already exists!\rDo you want to replace it"));
        EXPECT_FALSE(rtl::FileExists(scratch.Path("plant.KVX")));
        // This and the next two lines serve both answers. With No the content is unchanged and
        // both sides are true; with Yes it is changed and both are false.
        EXPECT_EQ(scratch.ReadFile("plant.kvx") == before, answer == win::IDNO);
        EXPECT_EQ(ProjectFileName == existing, answer == win::IDYES);
        EXPECT_EQ(ProjectModified, answer == win::IDNO);
    }
}

TEST_F(MainCommandsTest, SavingANewProjectRunsSaveAs)
{
    StartQuietly();
    NewProject(1);
    ASSERT_TRUE(ProjectOpen);
    // An ASSERT, because the empty file name is the condition under which Save has to turn into
    // Save As.
    ASSERT_EQ(ProjectFileName, "");
    AnswerFile(scratch.Path("new.KVX"));
    Main().SavefilebuttonClick(nullptr);

    ASSERT_EQ(FileDialogs().size(), 1u);
    EXPECT_TRUE(FileDialogs()[0].save);
    EXPECT_EQ(FileDialogs()[0].title, "Save Pellawinsbry Rivuve Savings Estimator File");
    // A project without a file gets this name as the suggestion in the dialog.
    EXPECT_EQ(FileDialogs()[0].fileName, "Rivuve Savings Project.KVX");
    EXPECT_EQ(FileDialogs()[0].filter, "Pellawinsbry Rivuve Savings Estimator Files (*.KVX)|*.KVX");
    EXPECT_TRUE(rtl::FileExists(scratch.Path("new.KVX")));
    EXPECT_EQ(ProjectFileName, scratch.Path("new.KVX"));
}

// Save As starts in the open project's folder; for a new project, in the folder of the last project opened.
TEST_F(MainCommandsTest, TheSaveDialogStartsInTheProjectsFolder)
{
    StartQuietly();
    // The folder must be there before OpenFanProject writes its copy into it.
    std::filesystem::create_directory(scratch.Path("plants"));
    const std::string file = OpenFanProject("plants/east.kvx");
    // The dialogs are only inspected, so both are cancelled. That saves nothing and leaves the
    // project's name and the last folder as they were.
    dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    Main().SaveAsLargeButton1Click(nullptr);
    NewProject(1);
    dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    Main().SaveAsLargeButton1Click(nullptr);

    const std::vector<win::FileRequest> asked = FileDialogs();
    // Entry 0 is the dialog that opened the project; entries 1 and 2 are the two save dialogs. The
    // count is asserted because the lines below index into the list.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].fileName, file);
    EXPECT_EQ(asked[2].fileName, "Rivuve Savings Project.KVX");
    for (std::size_t i : {1u, 2u})
        EXPECT_EQ(asked[i].initialDir, scratch.Path("plants")) << i;
}

TEST_F(MainCommandsTest, SaveKeepsTheProjectModifiedSoClosingAsksAgain)
{
    StartQuietly();
    const std::string file = OpenFanProject();
    analysis::ProjectModified = true;
    Main().SavefilebuttonClick(nullptr);
    // Save differs here from Save As, which clears the flag. The prompt on closing depends on the
    // flag, so clearing it in Save would change what Close Project asks.
    EXPECT_TRUE(ProjectModified);

    AnswerSavePrompt(kNo);
    Main().CloseProjectClick(nullptr);
    EXPECT_EQ(prompts, std::vector<std::string>{"Save active project?"});
    EXPECT_FALSE(ProjectOpen);
}

TEST_F(MainCommandsTest, CancelInTheSavePromptOfNewKeepsTheProjectAndShowsNoChooser)
{
    StartQuietly();
    const std::string file = OpenFanProject();
    analysis::ProjectModified = true;
    AnswerSavePrompt(kCancel);
    Main().NewProjectClick(nullptr);

    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(ProjectOpen);
    EXPECT_EQ(ProjectFileName, file);
    // The save prompt has to be settled before the application chooser comes up, so a Cancel must
    // stop the command before that window is shown.
    EXPECT_FALSE(shell::Forms().APPSEL2->Visible());
}

TEST_F(MainCommandsTest, CommandsWithoutAProjectSayThereIsNone)
{
    StartQuietly();
    const char* const noProject =
        "There is currently no active project. Start a new project by clicking on the \"New Project\" button.";
    // Pointers to the member functions let one loop run the four commands, which all take a
    // sender. The tests pass null for it.
    for (auto command : {&shell::TForm1::SavefilebuttonClick, &shell::TForm1::SaveAsLargeButton1Click,
                         &shell::TForm1::CloseProjectClick, &shell::TForm1::ActiveLargeButton1Click}) {
        // Cleared for each command, so that the list compared below holds exactly one message and
        // not those of the commands before it.
        dialogs = {};
        (Main().*command)(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{noProject});
    }
    EXPECT_TRUE(FileDialogs().empty());
}

TEST_F(MainCommandsTest, FanOrPumpWithAProjectOpenOnlySaysSo)
{
    StartQuietly();
    OpenFanProject();
    Main().PUMP_ANALYSISClick(nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    // Compared with the spelling the program shows; a change to the message's text has to be made
    // here too.
    EXPECT_TRUE(Messages()[0].starts_with("A projecy is already active."));
    // The pump command was clicked, but the open fan project's application number, 1, must stay.
    EXPECT_EQ(analysis::AppType, 1);
}

TEST_F(MainCommandsTest, NewProjectThroughTheChooserAndTheGuide)
{
    StartQuietly();
    // 2 chooses the pump and 1 the fan, here and in ChooseApplication.
    NewProject(2);
    EXPECT_EQ(analysisShown, std::vector<std::string>{"PUMP"});
    EXPECT_EQ(analysis::AppType, 2);
    EXPECT_TRUE(ProjectOpen);
    EXPECT_EQ(Caption(), kTitle);
    EXPECT_EQ(Status3(), "Active");

    // Go Back in the guide starts no analysis.
    analysis::ProjectModified = false;
    // With the flag cleared the command has nothing to ask, so no answer to the save prompt is
    // queued.
    Main().CloseProjectClick(nullptr);
    analysisShown.clear();
    // The chooser comes first and the guide second, so the click on Go Back is arranged after the
    // choice of the application.
    ChooseApplication(1);
    Then([this] { ClickOn(*shell::Forms().GuideIt->GoBack_button); });
    Main().NewProjectClick(nullptr);
    EXPECT_TRUE(analysisShown.empty());
    EXPECT_FALSE(ProjectOpen);
}

TEST_F(MainCommandsTest, TheRecentListShowsEachExistingFileOnce)
{
    const std::string a = Copy("default-fan.kvx", "a.kvx");
    const std::string b = Copy("pump-kw.kvx", "b.kvx");
    QuietStart();
    // Entry 2 names a file that was never made and entry 3 repeats entry 1. Both must be hidden,
    // while entry 4 keeps its own place and does not move up.
    Store("FHIS", "H1", a);
    Store("FHIS", "H2", scratch.Path("deleted.kvx"));
    Store("FHIS", "H3", a);
    Store("FHIS", "H4", b);
    Start();

    EXPECT_EQ(Main().HIS1->Visible(), bars::ivAlways);
    EXPECT_EQ(Main().HIS1->Caption(), a);
    EXPECT_EQ(Main().HIS2->Visible(), bars::ivNever);
    EXPECT_EQ(Main().HIS3->Visible(), bars::ivNever);
    EXPECT_EQ(Main().HIS4->Visible(), bars::ivAlways);
    EXPECT_EQ(Main().HIS4->Caption(), b);
    // The customising window describes a recent command by its file's whole name.
    EXPECT_EQ(Main().HIS1->Description(), a);
    EXPECT_EQ(Main().HIS4->Description(), b);
}

TEST_F(MainCommandsTest, AddingARecentFileMovesTheOthersDown)
{
    StartQuietly();
    const std::string files[] = {Copy("default-fan.kvx", "1.kvx"), Copy("default-fan.kvx", "2.kvx"),
                                 Copy("default-fan.kvx", "3.kvx"), Copy("default-fan.kvx", "4.kvx"),
                                 Copy("default-fan.kvx", "5.kvx")};
    // The list holds four entries, so the fifth file pushes out the first one added: 5, 4, 3, 2
    // remain and 1.kvx is gone.
    for (const std::string& file : files)
        Main().AddRecentFile(file);
    EXPECT_EQ(Setting("FHIS", "H1"), files[4]);
    EXPECT_EQ(Setting("FHIS", "H2"), files[3]);
    EXPECT_EQ(Setting("FHIS", "H3"), files[2]);
    EXPECT_EQ(Setting("FHIS", "H4"), files[1]);
    EXPECT_EQ(Main().HIS4->Caption(), files[1]);
}

// Entries a stored duplicate left empty close up when a file is added: no real entry is pushed out.
TEST_F(MainCommandsTest, AddingARecentFileClosesTheGapsOfDuplicates)
{
    const std::string a = Copy("default-fan.kvx", "a.kvx");
    const std::string b = Copy("default-fan.kvx", "b.kvx");
    const std::string c = Copy("default-fan.kvx", "c.kvx");
    const std::string d = Copy("default-fan.kvx", "d.kvx");
    QuietStart();
    // Loading empties entry 2, the repeat of a, which leaves a, nothing, b, c. Adding d must use
    // up that gap and give d, a, b, c; moving every entry down one place would give d, a, nothing,
    // b and lose c.
    Store("FHIS", "H1", a);
    Store("FHIS", "H2", a);
    Store("FHIS", "H3", b);
    Store("FHIS", "H4", c);
    Start();
    Main().AddRecentFile(d);

    const std::string expected[] = {d, a, b, c};
    bars::TuxBarButton* const items[] = {Main().HIS1, Main().HIS2, Main().HIS3, Main().HIS4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Setting("FHIS", "H" + std::to_string(i + 1)), expected[i]) << i;
        EXPECT_EQ(items[i]->Caption(), expected[i]) << i;
    }
}

// Opening or saving the file that is already first changes no entry: the settings file, which every write
// flushes to the disk, is written only when the list changed.
TEST_F(MainCommandsTest, OnlyAChangedRecentListIsWrittenToTheSettings)
{
    StartQuietly();
    const std::string first = OpenFanProject("1.kvx");
    const std::string second = Copy("default-fan.kvx", "2.kvx");
    int writes = 0;
    win::SetRegistryWriteHook([&] { ++writes; });
    // The hook refers to the local counter, so it must be removed before the counter goes. This
    // object is declared after writes and is therefore destroyed before it, also when the test
    // ends early.
    const rtl::ScopeExit unhook([] { win::SetRegistryWriteHook(nullptr); });
    // writes is the running total after each step. Adding the second file moves two entries but
    // counts as one write, adding it again counts none, and going back to the first file counts
    // one more.
    const struct {
        const std::string& file;
        int writes;
    } steps[] = {{first, 0}, {second, 1}, {second, 1}, {first, 2}};
    for (const auto& step : steps) {
        Main().AddRecentFile(step.file);
        EXPECT_EQ(writes, step.writes) << step.file;
        EXPECT_EQ(Setting("FHIS", "H1"), step.file);
        EXPECT_EQ(Main().HIS1->Caption(), step.file);
    }
}

// Opening a listed file again, through the file dialog or from the list itself, moves it to the front and
// keeps the others in their order, however often it is opened: the list never loses an entry to its own
// duplicates.
TEST_F(MainCommandsTest, OpeningAListedFileMovesItToTheFront)
{
    StartQuietly();
    // The elements of a braced list are evaluated from left to right, so 1.kvx is opened first and
    // 4.kvx last, and the recent list then holds them in reverse.
    const std::string files[] = {OpenFanProject("1.kvx"), OpenFanProject("2.kvx"), OpenFanProject("3.kvx"),
                                 OpenFanProject("4.kvx")};
    const auto list = [] {
        std::vector<std::string> entries;
        for (const char* key : {"H1", "H2", "H3", "H4"})
            entries.push_back(Setting("FHIS", key));
        return entries;
    };
    ASSERT_EQ(list(), (std::vector<std::string>{files[3], files[2], files[1], files[0]}));
    // The first pass moves 2.kvx from third place to the front, turning 4, 3, 2, 1 into 2, 4, 3,
    // 1. The other three open the file that is already first and must change nothing.
    for (int again = 0; again < 4; ++again) {
        SCOPED_TRACE(again);
        OpenFanProject("2.kvx");
        EXPECT_EQ(list(), (std::vector<std::string>{files[1], files[3], files[2], files[0]}));
        const bars::TuxBarButton* const items[] = {Main().HIS1, Main().HIS2, Main().HIS3, Main().HIS4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(items[i]->Visible(), bars::ivAlways) << i;
            EXPECT_EQ(items[i]->Caption(), list()[std::size_t(i)]) << i;
        }
    }
    // These commands do not go through OpenFanProject, so the closing of the analysis window has
    // to be arranged anew before each of them.
    CloseAnalysis();
    Main().HIS3Click(nullptr);
    EXPECT_EQ(ProjectFileName, files[2]);
    // The third item was 3.kvx, so 2, 4, 3, 1 becomes 3, 2, 4, 1. The fourth item below is 1.kvx
    // and gives 1, 3, 2, 4.
    EXPECT_EQ(list(), (std::vector<std::string>{files[2], files[1], files[3], files[0]}));
    EXPECT_EQ(Main().HIS1->Caption(), files[2]);
    CloseAnalysis();
    Main().HIS4Click(nullptr);
    EXPECT_EQ(list(), (std::vector<std::string>{files[0], files[2], files[1], files[3]}));
}

// Every open and save refreshes the list: an item whose entry stayed is left alone (hiding and showing it
// again laid out and repainted every bar, twice per item), and one whose entry changed follows it.
TEST_F(MainCommandsTest, RefreshingTheRecentFilesTouchesOnlyTheItemsWhoseEntryChanged)
{
    StartQuietly();
    const std::string first = OpenFanProject("1.kvx");
    const std::string second = OpenFanProject("2.kvx");
    const std::string third = Copy("default-fan.kvx", "3.kvx");
    bars::TuxBarButton* const items[] = {Main().HIS1, Main().HIS2, Main().HIS3, Main().HIS4};
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::vector<bars::TuxBarButton*> changed;
    };
    // The cases build on one another: changed lists the items that differ from the list the case
    // before left. In the last one entry 2 goes from empty to a file that does not exist, so its
    // item is hidden before and after and must not be touched. Reordering the cases would make the
    // expectations wrong.
    const std::vector<Case> cases{
        {"the same list", {second, first, "", ""}, {}},
        {"an entry added", {second, first, third, ""}, {items[2]}},
        {"an entry replaced", {second, third, first, ""}, {items[1], items[2]}},
        {"an entry removed", {second, "", first, ""}, {items[1]}},
        {"a missing file", {second, scratch.Path("missing.kvx"), first, ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list and its listener are made anew for each case and watch the four items, so that
        // every change made to an item by the refresh is heard.
        bars::TuxBarComponentList watched;
        barstest::Listener heard(watched);
        for (bars::TuxBarButton* item : items)
            watched.Add(item);
        // Forgets what was heard while the items were being added, so that only the refresh
        // counts.
        heard.changed.clear();
        // The program's list counts from 1 and the case's entries from 0.
        for (int i = 1; i <= 4; ++i)
            analysis::RecentFiles[i] = c.entries[std::size_t(i - 1)];
        Main().RefreshRecentFiles();
        // The list tells of its emptying at its end, after the listener's.
        watched.SetOnNotify({});
        watched.SetOnChange({});
        // One item can be heard several times in a refresh, for its caption and its visibility for
        // instance, so repeats are dropped. The cast holds because only the four buttons were
        // added to the watched list.
        std::vector<bars::TuxBarButton*> changed;
        for (const barstest::Heard& h : heard.changed)
            if (std::ranges::find(changed, h.component) == changed.end())
                changed.push_back(static_cast<bars::TuxBarButton*>(h.component));
        // Sorted by position in items, so the comparison does not depend on the order in which the
        // refresh reached them.
        std::ranges::sort(changed, {}, [&](bars::TuxBarButton* item) { return std::ranges::find(items, item) - items; });
        EXPECT_EQ(changed, c.changed);
        for (int i = 0; i < 4; ++i) {
            const std::string& entry = c.entries[std::size_t(i)];
            const bool shown = !entry.empty() && std::filesystem::exists(entry);
            EXPECT_EQ(items[i]->Visible(), shown ? bars::ivAlways : bars::ivNever) << i;
            // The caption is checked only for a shown item; what a hidden one keeps as its caption
            // is left open.
            if (shown) {
                EXPECT_EQ(items[i]->Caption(), entry) << i;
            }
        }
    }
}

TEST_F(MainCommandsTest, ARecentFileOpensWithoutADialog)
{
    const std::string file = Copy("pump-kw.kvx", "pump.kvx");
    QuietStart();
    Store("FHIS", "H1", file);
    Start();
    // No file dialog is answered here: the item itself supplies the name, and only the analysis
    // window has to be closed.
    CloseAnalysis();
    Main().HIS1Click(nullptr);
    EXPECT_TRUE(FileDialogs().empty());
    EXPECT_EQ(analysisShown, std::vector<std::string>{"PUMP"});
    EXPECT_EQ(ProjectFileName, file);
    EXPECT_EQ(Status3(), "Active");

    // A file that went is told of and leaves the open project open.
    std::filesystem::remove(file);
    // The file is missing now but its project is still open, so the command has to find that out
    // before it closes anything.
    Main().HIS1Click(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"File does not exist!"});
    EXPECT_TRUE(ProjectOpen);
    EXPECT_EQ(Status3(), "Active");
    EXPECT_EQ(Caption(), std::string(kTitle) + ": pump.kvx");
}

// The save prompt that a recent file brings saves a new project under a name of its own, which becomes the
// first recent file: the file opened is still the one chosen.
TEST_F(MainCommandsTest, ARecentFileChosenOverANewProjectSavedAsOpensTheFileChosen)
{
    StartQuietly();
    const std::string chosen = Copy("pump-kw.kvx", "chosen.kvx");
    Main().AddRecentFile(chosen);
    NewProject(1);
    // Three steps in the order they come up: Yes to saving the new project, the name for it in the
    // Save As dialog, and the closing of the analysis window of the file then opened.
    AnswerSavePrompt(kYes);
    AnswerFile(scratch.Path("saved.KVX"));
    CloseAnalysis();
    // When the item is clicked, entry 1 is chosen.kvx. The save then puts saved.KVX first and
    // moves chosen.kvx to entry 2, so a command that read entry 1 only after the prompt would open
    // the wrong file.
    Main().HIS1Click(nullptr);

    EXPECT_EQ(ProjectFileName, chosen);
    EXPECT_EQ(Caption(), std::string(kTitle) + ": chosen.kvx");
    EXPECT_EQ(analysisShown, (std::vector<std::string>{"FAN", "PUMP"}));
    EXPECT_EQ(Setting("FHIS", "H1"), chosen);
    EXPECT_EQ(Setting("FHIS", "H2"), scratch.Path("saved.KVX"));
}

// --- the faults mended: a save that wrote nothing is no save ---

TEST_F(MainCommandsTest, SaveAsIntoAReadOnlyFolderChangesNothing)
{
    StartQuietly();
    const std::string file = OpenFanProject();
    std::filesystem::create_directory(scratch.Path("locked"));
    testsupport::ReadOnlyFolder locked(scratch.Path("locked"));
    // The test is skipped, not failed, where the folder could not be made read-only, since the
    // save would then succeed.
    if (!locked.Made())
        GTEST_SKIP() << "no read-only folder here";
    analysis::ProjectModified = true;
    AnswerFile(scratch.Path("locked/plant.KVX"));
    Main().SaveAsLargeButton1Click(nullptr);

    EXPECT_FALSE(rtl::FileExists(scratch.Path("locked/plant.KVX")));
    // A failed save must leave the name, the flag and the first recent file alone. If the name
    // moved to the locked folder, the next plain Save would go there too.
    EXPECT_EQ(ProjectFileName, file);
    EXPECT_TRUE(ProjectModified);
    EXPECT_EQ(Setting("FHIS", "H1"), file);
    EXPECT_FALSE(AllMessages().empty());

    // So leaving the project still asks.
    AnswerSavePrompt(kNo);
    Main().CloseProjectClick(nullptr);
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(MainCommandsTest, YesToTheSavePromptWithAFailingSaveKeepsTheProjectOpen)
{
    StartQuietly();
    OpenFanProject();
    std::filesystem::create_directory(scratch.Path("locked"));
    testsupport::ReadOnlyFolder locked(scratch.Path("locked"));
    if (!locked.Made())
        GTEST_SKIP() << "no read-only folder here";
    // The name is set directly, so that Save has a file to write to and asks for none, and the
    // writing itself is what fails.
    analysis::ProjectFileName = scratch.Path("locked/plant.KVX");

    // Open Project asks for its file before the save prompt; none asks for the file to save.
    struct Case {
        const char* command;
        std::function<void()> run;
        std::size_t fileDialogs;
    };
    // The commands that would leave the open project. Each has to stop when the save behind Yes
    // fails.
    const Case cases[] = {
        {"Exit", [] { Main().QuitClick(nullptr); }, 0},
        {"Close Project", [] { Main().CloseProjectClick(nullptr); }, 0},
        {"New Project", [] { Main().NewProjectClick(nullptr); }, 0},
        {"Open Project", [this] {
             AnswerFile(ProjectFixture("pump-kw.kvx"));
             Main().OpenfilebuttonClick(nullptr);
         }, 1},
        {"a recent file", [] { Main().OpenProjectFile(ProjectFixture("pump-kw.kvx")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        analysis::ProjectModified = true;
        prompts.clear();
        // The dialogs are not cleared between the cases, so each case compares with the count it
        // started from. Opening the project already left one, so Exit must end with 1 and Open
        // Project with one more than it found.
        const std::size_t fileDialogs = FileDialogs().size();
        AnswerSavePrompt(kYes);
        c.run();
        EXPECT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(ProjectOpen);
        EXPECT_TRUE(ProjectModified);
        EXPECT_FALSE(Ended());
        EXPECT_EQ(FileDialogs().size(), fileDialogs + c.fileDialogs);
    }
    // Checked once after all the commands: none of them, Exit included, may have ended the
    // program.
    EXPECT_TRUE(endCodes.empty());
}

TEST_F(MainCommandsTest, YesWithACancelledSaveAsKeepsTheProjectOpen)
{
    StartQuietly();
    NewProject(1);
    // A new project has no file name, so Yes leads on to the Save As dialog. Cancelling that
    // dialog means nothing was saved, and the exit has to stop as it does for a failed save.
    AnswerSavePrompt(kYes);
    dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    Main().QuitClick(nullptr);
    EXPECT_TRUE(ProjectOpen);
    EXPECT_FALSE(Ended());
}

TEST_F(MainCommandsTest, ExitAsksOnlyForAModifiedProject)
{
    struct Case {
        const char* state;
        bool open;
        bool modified;
        // Empty where no prompt is expected; it sets both the answer that is queued and the number
        // of prompts checked.
        std::optional<std::int32_t> answer;
        bool closes;
    };
    const Case cases[] = {
        {"no project", false, false, std::nullopt, true},
        {"unmodified", true, false, std::nullopt, true},
        {"modified, No", true, true, kNo, true},
        {"modified, Cancel", true, true, kCancel, false},
    };
    StartQuietly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The flags are set directly and no project file is opened, as the question depends only
        // on whether a project is open and modified.
        analysis::ProjectOpen = c.open;
        analysis::ProjectModified = c.modified;
        prompts.clear();
        if (c.answer)
            AnswerSavePrompt(*c.answer);
        // Starts as false, so a true found afterwards must have been set by the handler.
        bool canClose = false;
        Main().FormCloseQuery(nullptr, canClose);
        EXPECT_EQ(canClose, c.closes);
        EXPECT_EQ(prompts.size(), c.answer ? 1u : 0u);
        // Agreeing to close also closes the project, so only the case answered with Cancel still
        // has one open.
        EXPECT_EQ(ProjectOpen, c.open && !c.closes);
    }
}

TEST_F(MainCommandsTest, ExitWithYesSavesAndCloses)
{
    StartQuietly();
    const std::string file = OpenFanProject();
    // The file is taken away so that finding it again after the exit proves that Yes wrote it.
    std::filesystem::remove(file);
    analysis::ProjectModified = true;
    AnswerSavePrompt(kYes);
    Main().QuitClick(nullptr);
    EXPECT_TRUE(rtl::FileExists(file));
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(ProjectOpen);
}

TEST_F(MainCommandsTest, ADamagedRecentFileLeavesTheParametersAlone)
{
    // The inner call removes the power section, which makes the file incomplete. The outer one
    // changes parameter 22 from 0.768 to 0.555, so that a value loaded from this file could be
    // recognised.
    scratch.WriteFile("no-power.kvx", Replaced(Replaced(FixtureText("default-fan.kvx"), "[POWER]\r\n\r\nHP\r\n\r\n", ""),
                                               "P022=A1-22=0.768;", "P022=A1-22=0.555;"));
    QuietStart();
    Store("FHIS", "H1", scratch.Path("no-power.kvx"));
    Start();
    // 0.7 differs from the 0.555 in the file, so the check below fails if the parameters are taken
    // over before the missing section is noticed.
    analysis::ParamTable[22]->Value = 0.7f;
    Main().HIS1Click(nullptr);

    EXPECT_TRUE(Told("Power Mode Information is Missing!"));
    // 0.7 has no exact binary form, so the comparison allows the few units in the last place that
    // EXPECT_FLOAT_EQ accepts.
    EXPECT_FLOAT_EQ(Param(22), 0.7f);
    EXPECT_FALSE(ProjectOpen);
    EXPECT_TRUE(analysisShown.empty());
}

}  // namespace
}  // namespace mainwindowtest
