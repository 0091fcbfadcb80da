#pragma once
// The program's sixteen windows made by the program block's creation step, headless on the virtual
// clock: a scratch registry, scripted dialogs, the sound log cleared, a recording launcher and the
// United States' separators. A test gives the command line and the settings it needs, then Start()s the
// main window's first showing; the modal windows it meets are answered by steps given with Then.

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/windows/Fan.h"
#include "app/Program.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/Launcher.h"
#include "platform/services/Sound.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/Flform.h"
#include "shell/windows/Guide.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/SaveDialog.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/ScratchFolder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mainwindowtest {

inline constexpr const char* kTitle = "Pellawinsbry Rivuve Savings Estimator";

inline std::string ProjectFixture(const std::string& name)
{
    return std::string(RIVUVE_FIXTURES) + "/projects/" + name;
}

class MainWindowTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        auto locale = rtl::FixedLocaleSource::UnitedStates();
        locale->Set(rtl::LocaleItem::DecimalSeparator, ".");
        locale->Set(rtl::LocaleItem::ThousandSeparator, ",");
        rtl::SetLocaleSource(std::move(locale));
        StartWindowTest::SetUp();
        analysis::InitNumberSeparators();
        win::ClearSoundLog();
        CommandLine({});
    }
    void TearDown() override
    {
        app::FreeProgramWindows();
        CommandLine({});
        StartWindowTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }

    // The arguments after the program's name, as the program would be started with them.
    static void CommandLine(const std::vector<std::string>& arguments)
    {
        std::vector<const char*> argv{"rivuve"};
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        rtl::SetCommandLine(int(argv.size()), argv.data());
    }

    // Not the first run, no welcome window, no update check: the main window alone after the splash.
    static void QuietStart()
    {
        Store("PRG", "KORVA1", "0");
        Store("PROGRAM", "L6", "0");
        Store("PROGRAM", "L8", "0");
    }

    // The creation step only.
    void Create()
    {
        app::CreateProgramWindows();
        driver.Pump();
    }
    // The creation step, then the main window's first showing, the steps given with Then answering
    // what it shows modally.
    void Start()
    {
        Create();
        Main().Show();
        driver.Pump();
    }
    // A quiet start, with the splash gone.
    void StartQuietly()
    {
        QuietStart();
        Start();
        driver.AdvanceBy(1000);
    }

    static shell::TForm1& Main() { return *shell::Forms().Form1; }
    static analysis::TFANFORM& Analysis() { return *shell::Forms().FANFORM; }

    // The visible form of class W, or null.
    template <class W>
    static W* Showing()
    {
        for (int i = 0; i < gui::Screen()->CustomFormCount(); ++i) {
            if (auto* form = dynamic_cast<W*>(gui::Screen()->CustomForms(i)); form && form->Visible())
                return form;
        }
        return nullptr;
    }

    // --- answers to the modal windows, given in the order they come ---
    void AnswerSavePrompt(std::int32_t answer)
    {
        Then([this, answer] {
            shell::TSaveDialogMsg& prompt = *shell::SaveDialogMsg;
            ASSERT_TRUE(prompt.Visible()) << "no save prompt";
            prompts.push_back(gui::Stored<gui::TLabel>(prompt, "Message1")->Caption());
            ClickOn(answer == 6 ? *prompt.BitBtn1 : answer == 7 ? *prompt.BitBtn2 : *prompt.BitBtn3);
        });
    }
    void ChooseApplication(int appType)
    {
        Then([this, appType] {
            shell::TAPPSEL2& chooser = *shell::Forms().APPSEL2;
            ASSERT_TRUE(chooser.Visible()) << "no application chooser";
            ClickOn(appType == 1 ? *chooser.SpeedButton1 : *chooser.SpeedButton2);
        });
    }
    void ProceedInGuide()
    {
        Then([this] {
            shell::TGuideIt& guide = *shell::Forms().GuideIt;
            ASSERT_TRUE(guide.Visible()) << "no guide";
            ClickOn(*guide.NextButton);
        });
    }
    // Closes the analysis window, noting the application it showed.
    void CloseAnalysis()
    {
        Then([this] {
            ASSERT_TRUE(Analysis().Visible()) << "no analysis window";
            analysisShown.push_back(analysis::AppTypeText);
            Analysis().Close();
        });
    }
    void AnswerFile(const std::string& fileName)
    {
        dialogs.Answer<win::FileRequest>(win::IDOK, [fileName](win::FileRequest& request) { request.fileName = fileName; });
    }

    // A new fan (1) or pump (2) project through New Project, the chooser and the guide, left modified.
    void NewProject(int appType)
    {
        ChooseApplication(appType);
        ProceedInGuide();
        CloseAnalysis();
        Main().NewProjectClick(nullptr);
        analysis::ProjectModified = true;
    }

    // The texts of every message box and message dialog shown so far, in the order of each kind.
    std::vector<std::string> AllMessages() const
    {
        std::vector<std::string> texts = Messages();
        for (const win::AskedMessageBox& box : dialogs.Asked())
            texts.push_back(box.text);
        return texts;
    }
    bool Told(std::string_view start) const
    {
        for (const std::string& text : AllMessages()) {
            if (text.starts_with(start))
                return true;
        }
        return false;
    }

    // Whether the loop was told to end (the main window closed).
    bool Ended()
    {
        driver.Pump();
        return gui::Application()->Terminated();
    }

    std::string Caption() const { return Main().Caption(); }
    std::string Status1() const { return Main().StatusPanel1->Caption(); }
    std::string Status3() const { return Main().StatusPanel3->Caption(); }
    static float Param(int number) { return analysis::ParamTable[number]->Value; }

    testsupport::ScratchFolder scratch;
    win::RecordingLauncher launcher;
    win::ScopedLauncher launcherScope{launcher};
    std::vector<std::string> prompts;
    std::vector<std::string> analysisShown;
};

}  // namespace mainwindowtest
