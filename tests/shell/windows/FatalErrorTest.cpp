// An error no code handles while a changed project is open: before the program ends, the project goes to
// a recovery copy beside its file, never over the user's file or an earlier copy, the error box names the
// copy, and the copy opens with what the user had entered.

#include "analysis/Texts.h"
#include "platform/gui/controls/Button.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ProgramEnd.h"
#include "shell/ProjectFile.h"
#include "shell/windows/JoinedWindows.h"
#include "shell/windows/MULT.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/EnvironmentGuard.h"
#include "translation/Lingua.h"
#include "translation/TranslationForm.h"

#include <filesystem>
#include <functional>

namespace mainwindowtest {
namespace {

// A click handler that converts a text that is no number, as a fault of the program would.
struct Failing {
    void Click(classes::TObject*) { rtl::StrToInt("12x"); }
};

class FatalErrorTest : public MainWindowTest {
protected:
    static std::string ConversionMessage()
    {
        try {
            rtl::StrToInt("12x");
        } catch (const rtl::EConvertError& error) {
            return "EXCEPTION ERROR : " + error.Message() + " Program Aborted !";
        }
        return "no error";
    }

    // A button on the analysis window whose click fails; the user clicks it while the window shows.
    gui::TButton& FailingButton()
    {
        auto* button = new gui::TButton(&Analysis());
        button->SetParent(&Analysis());
        button->SetBounds(900, 8, 80, 24);
        button->OnClick = classes::TNotifyEvent::Of<&Failing::Click>(&failing_);
        return *button;
    }
    // Motor power typed on the system data page and not left, then the failing click, which ends the
    // program.
    void TypeMotorPowerAndFail(const std::string& power)
    {
        Then([this, power] {
            ASSERT_TRUE(Analysis().Visible()) << "no analysis window";
            Analysis().PageControl1->SetActivePageIndex(1);
            gui::TEdit& edit = *gui::Stored<gui::TEdit>(Analysis(), "A105");
            edit.SetFocus();
            edit.SelectAll();
            driver.TypeText(power);
            driver.Pump();
            EndingTheProgram([this] { ClickOn(FailingButton()); });
            // The test's program goes on where the user's has ended.
            Analysis().Close();
        });
    }
    // Runs command, which the error's end of the program stops.
    void EndingTheProgram(const std::function<void()>& command)
    {
        try {
            command();
            driver.Pump();
        } catch (const rtl::EProgramEnd&) {
        }
    }
    // The project of file read back as the Open command reads it.
    float MotorPowerIn(const std::string& file)
    {
        shell::JoinedWindows windows(Analysis(), *shell::Forms().MULTIP);
        const analysis::LinguaTexts<translation::TtrCustomLang> texts(*shell::Forms().TranslationForm->trLingua1());
        EXPECT_TRUE(shell::OpenProjectFile(file, windows, texts)) << file;
        return analysis::ParamTable[5]->Value;
    }

    Failing failing_;
};

// The project opened from plant.kvx, its motor power typed as 200 and not yet left: the copy holds 200,
// the user's file and a copy kept by an earlier error stay as they were.
TEST_F(FatalErrorTest, AChangedProjectIsKeptInACopyBesideItsFile)
{
    const std::string fixture = testsupport::ReadBytes(ProjectFixture("default-fan.kvx"));
    scratch.WriteFile("plant.kvx", fixture);
    scratch.WriteFile("plant (recovered).KVX", "an earlier copy");
    StartQuietly();
    AnswerFile(scratch.Path("plant.kvx"));
    TypeMotorPowerAndFail("200");
    Main().OpenfilebuttonClick(nullptr);

    const std::string copy = scratch.Path("plant (recovered 2).KVX");
    EXPECT_EQ(endCodes, std::vector<int>{1});
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              ConversionMessage() + "\r\rThe changes to the open project were kept in the copy \"" + copy + "\".");
    EXPECT_EQ(testsupport::ReadBytes(scratch.Path("plant.kvx")), fixture) << "the user's file was changed";
    EXPECT_EQ(testsupport::ReadBytes(scratch.Path("plant (recovered).KVX")), "an earlier copy");
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_FLOAT_EQ(MotorPowerIn(copy), 200);
}

// A new project never saved goes beside the file Save As would propose, in the home folder before any
// project was opened or saved; a project the user did not change leaves no copy and the message as it is.
TEST_F(FatalErrorTest, ANewProjectIsKeptInTheHomeFolderAndAnUnchangedOneIsNot)
{
    std::filesystem::create_directory(scratch.Path("home"));
    testsupport::EnvironmentGuard environment;
    environment.Set("HOME", scratch.Path("home"));
    StartQuietly();
    ChooseApplication(1);
    ProceedInGuide();
    TypeMotorPowerAndFail("175");
    Main().NewProjectClick(nullptr);
    const std::string copy = scratch.Path("home/Rivuve Savings Project (recovered).KVX");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              ConversionMessage() + "\r\rThe changes to the open project were kept in the copy \"" + copy + "\".");
    EXPECT_FLOAT_EQ(MotorPowerIn(copy), 175);

    // The copy opened as a project and the error again, from another window, with nothing changed:
    // nothing more is written and the message is the error's alone.
    analysis::ProjectOpen = true;
    analysis::ProjectModified = false;
    analysis::ProjectFileName = copy;
    dialogs = {};
    auto* other = Make<gui::TForm>();
    other->SetBounds(40, 40, 240, 120);
    auto* button = new gui::TButton(other);
    button->SetParent(other);
    button->SetBounds(8, 8, 96, 28);
    button->OnClick = classes::TNotifyEvent::Of<&Failing::Click>(&failing_);
    other->Show();
    driver.Pump();
    EndingTheProgram([&] { ClickOn(*button); });
    EXPECT_EQ(Messages(), std::vector<std::string>{ConversionMessage()});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path("home")),
                            std::filesystem::directory_iterator()),
              1);
    // Gone before the program's windows, which would take it with them.
    Free(other);
}

}  // namespace
}  // namespace mainwindowtest
