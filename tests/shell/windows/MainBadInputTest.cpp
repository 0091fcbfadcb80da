// What the main window makes of bad input: command-line names that name no project file, file names
// the system refuses, and recent-file and layout settings that were damaged or planted. Nothing is
// loaded or written, the user is told where a command failed, and the program goes on with no project.

#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/rtl/FileUtils.h"
#include "shell/ProjectFile.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>

namespace mainwindowtest {
namespace {

// A command line and the file it names, made in the scratch folder before the start.
struct CommandLineCase {
    const char* name;
    // Makes what the argument names; answers the argument.
    std::string (*make)(const testsupport::ScratchFolder& scratch);
    // Whether the reader's check pass is reached and refuses with its messages.
    bool refused;
};

// Nothing is created here, so the argument carries the program's extension but has no file behind
// it.
std::string Missing(const testsupport::ScratchFolder& scratch) { return scratch.Path("missing.kvx"); }
std::string Folder(const testsupport::ScratchFolder& scratch)
{
    // A folder with the extension of a project file: the extension alone must not be enough for
    // the name to be read.
    std::filesystem::create_directory(scratch.Path("folder.kvx"));
    return scratch.Path("folder.kvx");
}
std::string Huge(const testsupport::ScratchFolder& scratch)
{
    // The text starts as a sound project and is then padded with MaxProjectFileSize carriage
    // returns, so it passes the limit by the whole length of the fixture.
    std::string text = testsupport::ReadBytes(ProjectFixture("default-fan.kvx"));
    text += std::string(std::size_t(shell::MaxProjectFileSize), '\r');
    scratch.WriteFile("huge.kvx", text);
    return scratch.Path("huge.kvx");
}
std::string Binary(const testsupport::ScratchFolder& scratch)
{
    std::string bytes;
    // 7919 leaves 239 when divided by 256, so the bytes run 0, 239, 222 and so on. As 239 is odd,
    // every byte value comes up once in each 256 steps, 16 times in the file, and the content is
    // the same on every run.
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919) & 0xFF);
    scratch.WriteFile("binary.kvx", bytes);
    return scratch.Path("binary.kvx");
}
std::string NoSections(const testsupport::ScratchFolder& scratch)
{
    // One line shaped like a parameter entry and one of loose text, with no section header in
    // brackets before either.
    scratch.WriteFile("plain.kvx", "P001=A1-01=12;\r\nhello\r\n");
    return scratch.Path("plain.kvx");
}
// A name in UTF-8 that no ANSI code page holds.
std::string Foreign(const testsupport::ScratchFolder& scratch)
{
    const std::string name = scratch.Path("\xE8\xAE\xA1\xE7\xAE\x97.kvx");
    // The content is a sound project, so only the name can keep it from being opened.
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), name);
    return name;
}

class MainCommandLineTest : public MainWindowTest, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(MainCommandLineTest, ABadCommandLineLoadsNothing)
{
    const CommandLineCase c = GetParam();
    // make runs first, so that the file or folder is already there when the program starts with
    // this argument.
    CommandLine({c.make(scratch)});
    testing::internal::CaptureStderr();
    StartQuietly();
    // The captured text is dropped; the call is still needed, because GoogleTest allows only one
    // stderr capture at a time and this ends it.
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Main().Started());
    EXPECT_FALSE(analysis::ProjectOpen);
    EXPECT_TRUE(analysisShown.empty());
    EXPECT_EQ(Status3(), "Not Active");
    // The comparison works both ways: a case marked refused must leave at least one message, and
    // the missing file, the folder and the foreign name must leave none.
    EXPECT_EQ(!AllMessages().empty(), c.refused) << testing::PrintToString(AllMessages());
}

INSTANTIATE_TEST_SUITE_P(Names, MainCommandLineTest,
                         testing::Values(CommandLineCase{"missing", Missing, false},
                                         CommandLineCase{"folder", Folder, false},
                                         CommandLineCase{"huge", Huge, true},
                                         CommandLineCase{"binary", Binary, true},
                                         CommandLineCase{"no sections", NoSections, true},
                                         CommandLineCase{"foreign name", Foreign, false}),
                         [](const testing::TestParamInfo<CommandLineCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in the name
                             // of a parameterised case, so "no sections" becomes "no_sections".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

using MainBadInputTest = MainWindowTest;

TEST_F(MainBadInputTest, OpenNamesTheSystemRefusesLoadNothing)
{
    StartQuietly();
    // A name in a missing folder, and one naming a folder.
    std::filesystem::create_directory(scratch.Path("folder.kvx"));
    for (const std::string& name : {scratch.Path("missing/fan.kvx"), scratch.Path("folder.kvx")}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so that a message about the first name cannot satisfy the check
        // for the second.
        dialogs = {};
        AnswerFile(name);
        Main().OpenfilebuttonClick(nullptr);
        EXPECT_FALSE(analysis::ProjectOpen);
        EXPECT_FALSE(AllMessages().empty());
        EXPECT_EQ(Setting("FHIS", "H1"), "<none>");
    }
}

TEST_F(MainBadInputTest, SaveAsNamesTheSystemRefusesWriteNothingAndChangeNothing)
{
    StartQuietly();
    const std::string file = scratch.Path("fan.kvx");
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), file);
    AnswerFile(file);
    CloseAnalysis();
    Main().OpenfilebuttonClick(nullptr);
    ASSERT_TRUE(analysis::ProjectOpen);

    for (const std::string& name : {scratch.Path("missing/plant.KVX")}) {
        SCOPED_TRACE(name);
        dialogs = {};
        // A Save As that succeeds clears this flag, so setting it first lets the check below tell
        // a failed save from a successful one.
        analysis::ProjectModified = true;
        AnswerFile(name);
        Main().SaveAsLargeButton1Click(nullptr);
        EXPECT_FALSE(AllMessages().empty());
        EXPECT_EQ(analysis::ProjectFileName, file);
        EXPECT_TRUE(analysis::ProjectModified);
        EXPECT_EQ(Setting("FHIS", "H1"), file);
    }
    // Listing the whole folder also catches a partly written or temporary file that a failed save
    // might leave under another name.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Folder()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"fan.kvx"});
}

TEST_F(MainBadInputTest, OnlyExistingRegularFilesOfTheRecentListAreShown)
{
    const std::string good = scratch.Path("good.kvx");
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), good);
    std::filesystem::create_directory(scratch.Path("folder.kvx"));
    // A relative name would name a file in whatever folder the program was started from.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    // With the scratch folder as the current one, the relative "good.kvx" stored below does name
    // an existing file, so it can be hidden only for being relative.
    std::filesystem::current_path(scratch.Folder());
    QuietStart();
    // The entries are stored between QuietStart and Start, so that they are in the settings when
    // the window reads its list. The second is the good name with control characters after it:
    // trimming them would make it pass, and it must stay hidden.
    Store("FHIS", "H1", std::string(1024 * 1024, 'a'));
    Store("FHIS", "H2", good + "\x01\x02\r\n");
    Store("FHIS", "H3", "good.kvx");
    Store("FHIS", "H4", good);
    Start();
    auto expectOnlyTheLast = [&good] {
        EXPECT_EQ(Main().HIS1->Visible(), bars::ivNever);
        EXPECT_EQ(Main().HIS2->Visible(), bars::ivNever);
        EXPECT_EQ(Main().HIS3->Visible(), bars::ivNever);
        EXPECT_EQ(Main().HIS4->Visible(), bars::ivAlways);
        EXPECT_EQ(Main().HIS4->Caption(), good);
    };
    expectOnlyTheLast();

    // These entries bypass the settings and go straight into the list, which counts from 1. Entry
    // 4 is left alone and has to stay shown. "/dev/null" exists but is not a regular file.
    analysis::RecentFiles[1] = "*" + good;
    analysis::RecentFiles[2] = scratch.Path("folder.kvx");
    analysis::RecentFiles[3] = "/dev/null";
    Main().RefreshRecentFiles();
    expectOnlyTheLast();
    // The current folder belongs to the whole process, so later tests would inherit it. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    std::filesystem::current_path(startFolder);
}

TEST_F(MainBadInputTest, DamagedSettingsLeaveTheDesignedBars)
{
    QuietStart();
    // Each value is wrong in its own way: text in place of a flag or a count, control bytes, a
    // negative count and a caption of 70000 characters.
    Store("PRG", "KORVA1", "not a flag");
    Store("PROGRAM", "L6", "\x01\x02");
    win::TRegIniFile menu("SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU");
    menu.WriteString("", "BarCount", "many");
    menu.WriteInteger("Items", "ItemCount", -7);
    menu.WriteString("Bar0", "Caption", std::string(70000, 'x'));
    Start();
    driver.AdvanceBy(1000);
    ASSERT_TRUE(Main().Started());
    bars::TuxBars& all = *Main().BarManager->Bars();
    // An ASSERT, because the two lines after it fetch bars 0 and 1 and need both to be there.
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.GetBarAt(0)->Caption(), "Menubar");
    EXPECT_EQ(all.GetBarAt(1)->Caption(), "Rududo Dedaridod");
}

}  // namespace
}  // namespace mainwindowtest
