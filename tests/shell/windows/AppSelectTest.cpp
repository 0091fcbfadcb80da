// The application chooser: Fan and Pump close it and then start their command once; Cancel and Escape
// start nothing.

#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/SpeedButton.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/ApplicationCommands.h"
#include "tests/shell/windows/StartWindowFixture.h"

namespace {

// Records each command with whether the chooser was still on the screen when it came.
struct RecordingCommands final : shell::ApplicationCommands {
    // Must point at a live window before a command can arrive, since Seen dereferences it without
    // a check; SetUp fills it before installing the commands.
    shell::TAPPSEL2* chooser = nullptr;
    std::vector<std::string> calls;
    void RunFanApplication() override { calls.push_back(Seen("fan")); }
    void RunPumpApplication() override { calls.push_back(Seen("pump")); }
    // Visibility is read at the moment of the call, so a command that came too early is recorded
    // as "fan over the chooser" and no longer equals the plain "fan" a test expects.
    std::string Seen(const std::string& command) const
    {
        return command + (chooser->Visible() ? " over the chooser" : "");
    }
};

class AppSelectTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        chooser = Make<shell::TAPPSEL2>();
        commands.chooser = chooser;
        // Only the address is handed over, and it points into this fixture, so TearDown has to
        // take it back before the fixture goes.
        shell::InstallApplicationCommands(&commands);
    }
    void TearDown() override
    {
        shell::InstallApplicationCommands(nullptr);
        StartWindowTest::TearDown();
    }

    shell::TAPPSEL2* chooser = nullptr;
    RecordingCommands commands;
};

TEST_F(AppSelectTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(chooser->Caption(), "Select Application");
    EXPECT_EQ(chooser->Label1->Caption(), "Select from the following options:");
    EXPECT_EQ(chooser->SpeedButton1->Caption(), "&Fan Application");
    EXPECT_EQ(chooser->SpeedButton1->Hint(), "Start a New Fan Application Estimation");
    EXPECT_EQ(chooser->SpeedButton2->Caption(), "&Pump Application");
    EXPECT_EQ(chooser->SpeedButton2->Hint(), "Start a New Pump Application Estimation");
    EXPECT_EQ(chooser->BitBtn1->Caption(), "&Cancel");
    // The cancel button of a form is the one Escape presses, which the Escape case of the next
    // test relies on.
    EXPECT_TRUE(chooser->BitBtn1->Cancel());
}

TEST_F(AppSelectTest, EachWayOutStartsItsCommandAfterTheChooserClosed)
{
    struct Case {
        const char* way;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Fan", [&] { ClickOn(*chooser->SpeedButton1); }, {"fan"}},
        {"Pump", [&] { ClickOn(*chooser->SpeedButton2); }, {"pump"}},
        {"Alt+F", [&] { PressAlt('F'); }, {"fan"}},
        {"Alt+P", [&] { PressAlt('P'); }, {"pump"}},
        {"Cancel", [&] { ClickOn(*chooser->BitBtn1); }, {}},
        {"Escape", [&] { Press(win::VK_ESCAPE); }, {}},
        {"the close box", [&] { CloseBox(*chooser); }, {}},
    };
    // One chooser is shown seven times over, so a case also fails if the one before it left the
    // window unable to open again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        commands.calls.clear();
        // The action has to be handed over first, because ShowModal does not return until
        // something has closed the chooser.
        Then(c.act);
        chooser->ShowModal();
        EXPECT_FALSE(chooser->Visible());
        // Comparing the whole list catches a command started twice as well as a wrong one or none.
        EXPECT_EQ(commands.calls, c.calls);
    }
}

// Without a main window the choice is not lost silently: one line says what would have started.
TEST_F(AppSelectTest, WithoutCommandsInstalledTheChoiceIsNamedOnStderr)
{
    // Takes back what SetUp installed; TearDown then installs null a second time.
    shell::InstallApplicationCommands(nullptr);
    Then([&] { ClickOn(*chooser->SpeedButton2); });
    testing::internal::CaptureStderr();
    chooser->ShowModal();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("pump"), std::string::npos) << written;
    // Counting line ends rejects a second line, and also a message that was left without its
    // newline.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
}

}  // namespace
