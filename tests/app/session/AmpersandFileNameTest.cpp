// A project saved in a folder whose name holds "&", on a private X server: the File menu's recent list
// and the customising window's commands show its name as it is, the "&" drawn, marking no key.

#include "tests/app/session/AnalysisSteps.h"
#include "tests/app/session/CustomizeSession.h"

#include "platform/rtl/FileUtils.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace apptest {
namespace {

class AmpersandFileName : public CustomizeSession {
protected:
    void SetUp() override
    {
        CustomizeSession::SetUp();
        if (IsSkipped())
            return;
        // Short, so that the customising window's list shows it whole: "/tmp/Öl & Gas XXXXXX/P.kvx".
        std::string folder = "/tmp/\xC3\x96l & Gas XXXXXX";
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        folder_ = folder;
        project_ = folder_ + "/P.kvx";
        testsupport::WriteBytes(project_, testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx"));
    }
    void TearDown() override
    {
        CustomizeSession::TearDown();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    std::string folder_;
    std::string project_;
};

TEST_F(AmpersandFileName, ShowsAsItIsInTheRecentListAndAmongTheCommands)
{
    const auto program = Start({RIVUVE_PROGRAM, project_});
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    KeysIn(analysis, {"alt+g"});
    ASSERT_TRUE(Closes(kFanCaption));
    const std::string main = Window(std::string(kTitle) + ": P.kvx", *program);
    ASSERT_FALSE(main.empty()) << "no main window for the project";
    // As the program draws it: in the code page of its file names.
    const std::string shown = rtl::AnsiFileName(project_);

    // The File menu, all its items shown: the recent file, whole.
    ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
    ASSERT_TRUE(testsupport::TypeKeys({"ctrl+Down"}));
    EXPECT_TRUE(Eventually([&] { return ShowsText(Shot("root"), shown, kSmallFont); }, std::chrono::seconds(30)))
        << "the File menu does not show " << project_;
    ASSERT_TRUE(KeysSeen(main, {"Escape"}));
    testsupport::TypeKeys({"Escape"});

    // The customising window's Commands page, the File menu's commands gone through one by one.
    const std::string customize = CustomizeFromToolbarsPopup(main, *program);
    ASSERT_FALSE(customize.empty()) << "no customising window";
    ASSERT_TRUE(CommandsPage(customize)) << "no Commands page";
    const Point first = CommandEntry(customize, 0);
    ASSERT_TRUE(ClickAt(first.x, first.y));
    bool listed = false;
    for (int entry = 0; entry < 30 && !listed; ++entry) {
        listed = ShowsText(Shot(customize), shown, kCustomizeText);
        if (!listed) {
            ASSERT_TRUE(KeysSeen(customize, {"Down"})) << "Down changed nothing at command " << entry;
        }
    }
    EXPECT_TRUE(listed) << "the commands do not show " << project_;
    KeysIn(customize, {"Escape"});
    ASSERT_TRUE(Closes("Customize"));
    ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
    ASSERT_TRUE(testsupport::TypeKeys({"x"}));
    EXPECT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
}

}  // namespace
}  // namespace apptest
