// The project file and the setup window, joined with the analysis window as the program joins them: an
// opened file sets the power and currency buttons and the custom-currency edit, and the options loaded
// afterwards follow it; the writer takes the custom-control titles from the setup window's edits.

#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "shell/ProjectFile.h"
#include "shell/windows/JoinedWindows.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/common/Estimator.h"
#include "tools/common/ProgramWindows.h"


namespace {

class SetupProjectTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        tools::StartEstimator();
        windows.emplace();
        windows->LoadOptions();
    }
    void TearDown() override
    {
        windows.reset();
        StartWindowTest::TearDown();
    }

    std::optional<tools::ProgramWindows> windows;
};

TEST_F(SetupProjectTest, AnOpenedProjectSetsThePowerAndCurrencyButtons)
{
    shell::TMULTIP& setup = windows->Setup();
    EXPECT_TRUE(setup.HP->Checked());
    EXPECT_TRUE(setup.CUR[1]->Checked());
    setup.CURRCUSTOM->SetText("x");
    int reported = -1;
    ASSERT_TRUE(windows->OpenProject(std::string(RIVUVE_FIXTURES) + "/projects/pump-kw.kvx", reported));
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(setup.KW->Checked());
    EXPECT_FALSE(setup.HP->Checked());
    for (int button = 0; button < 4; ++button)
        EXPECT_EQ(setup.CUR[std::size_t(button)]->Checked(), button == 0) << button;
    EXPECT_EQ(setup.CURRCUSTOM->Text(), "-");
    EXPECT_TRUE(analysis::PowerInKW);
    EXPECT_EQ(analysis::CurrencyMode, 0);
    EXPECT_EQ(analysis::CurrencySymbol.Str(), "\x80");
    for (int point = 1; point <= analysis::FlowPointCount; ++point)
        EXPECT_EQ(analysis::DamperCurve[point], analysis::ParamTable[20 + point]->Value) << point;
}

TEST_F(SetupProjectTest, TheWriterTakesTheCustomControlTitles)
{
    windows->Setup().CustomTitle1->SetText("Fan wall");
    windows->Setup().CustomTitle2->SetText("Bypass");
    testsupport::ScratchFolder folder;
    const std::string file = folder.Path("titles.kvx");
    analysis::AppType = 1;
    shell::JoinedWindows joined(windows->Analysis(), windows->Setup());
    ASSERT_TRUE(shell::SaveProjectFile(analysis::ParamTable, file, joined, windows->Analysis()));
    const std::string text = testsupport::ReadBytes(file);
    EXPECT_NE(text.find("\r\nFan wall\r\nBypass\r\n"), std::string::npos) << text;
}

}  // namespace
