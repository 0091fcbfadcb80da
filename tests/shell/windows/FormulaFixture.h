#pragma once
// The formula windows as the program makes them, headless and driven on the virtual clock: the libraries
// started as the tools start them and this library's start after them (which gives the stored values
// their defaults), '.' and ',' as the locale's separators unless a test changes them, a scratch registry,
// scripted dialogs, the sound log, and a host that records the help asked for.

#include "analysis/Globals.h"
#include "analysis/windows/AnalysisHost.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/DialogService.h"
#include "platform/services/Sound.h"
#include "platform/win/testing/TestDriver.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "tests/support/DialogLog.h"
#include "tests/support/LocaleSeparators.h"
#include "tests/support/RecordingAnalysisHost.h"
#include "tests/support/ScratchRegistry.h"
#include "tools/common/ProgramLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace formulatest {

using shell::Calculator;
using shell::FormulaEdit;
using shell::TFormulaWindow;

class FormulaWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        UseSeparators('.', ',');
        libraries_.emplace(tools::ProgramLibraries::Reach::Windows);
        shell::InitializeWindows();
        registry.emplace();
        dialogService.emplace(dialogs);
        win::ClearSoundLog();
        analysis::InstallAnalysisHost(&host);
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        english = new shell::TFM(gui::Application());
        metric = new shell::TFM2(gui::Application());
        window = english;
    }
    void TearDown() override
    {
        delete metric;
        delete english;
        analysis::InstallAnalysisHost(nullptr);
        EXPECT_TRUE(driver.Stalls().empty()) << driver.Stalls().front();
        dialogService.reset();
        registry.reset();
        shell::FinalizeWindows();
        libraries_.reset();
        rtl::SetLocaleSource(nullptr);
    }

    // The locale's separators, taken by the number texts as the program takes them at start-up.
    static void UseSeparators(char decimal, char thousands) { testsupport::UseSeparators(decimal, thousands); }

    // Shows the window modelessly (FormShow runs) and lets it settle.
    void Open(TFormulaWindow* shown = nullptr)
    {
        window = shown ? shown : window;
        window->FMBOOK->SetActivePageIndex(0);
        window->Show();
        driver.Pump();
    }
    void Close()
    {
        window->Hide();
        driver.Pump();
    }
    // Runs the window modally as the main window's menu does; the steps given with Then run one after
    // the other while it shows.
    gui::TModalResult RunModal()
    {
        const gui::TModalResult result = window->ShowOnFirstPage();
        driver.Pump();
        return result;
    }
    void Then(std::function<void()> step)
    {
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }

    gui::TEdit& Edit(FormulaEdit edit) const { return *window->Edit(edit); }
    std::string Result(Calculator calculator) const { return window->Result(calculator)->Caption(); }
    int Page() const { return window->FMBOOK->ActivePageIndex(); }

    // Brings the edit's page forward and gives it the focus, as the user's click would.
    void Focus(gui::TEdit& edit)
    {
        for (int page = 0; page < window->FMBOOK->PageCount(); ++page)
            for (gui::TWinControl* parent = edit.Parent(); parent; parent = parent->Parent())
                if (parent == window->FMBOOK->Pages(page))
                    window->FMBOOK->SetActivePageIndex(page);
        driver.Pump();
        edit.SetFocus();
        driver.Pump();
    }
    void Type(const std::string& text)
    {
        driver.TypeText(text);
        driver.Pump();
    }
    void Press(win::UINT vk)
    {
        driver.PressKey(vk);
        driver.Pump();
    }
    // Replaces the edit's text by typing it, the way a user would select all and type over it.
    void Retype(gui::TEdit& edit, const std::string& text)
    {
        Focus(edit);
        edit.SelectAll();
        Press(win::VK_DELETE);
        Type(text);
    }
    // Types the text into the edit and leaves it with Tab, which runs the edit's exit handler.
    void Enter(FormulaEdit edit, const std::string& text)
    {
        Retype(Edit(edit), text);
        Press(win::VK_TAB);
    }
    // Replaces the edit's text by pasting, as the edit's menu would.
    void Paste(gui::TEdit& edit, const std::string& text)
    {
        Focus(edit);
        edit.SelectAll();
        gui::Clipboard()->SetAsText(text);
        edit.PasteFromClipboard();
        driver.Pump();
    }
    void Click(gui::TBitBtn& button)
    {
        button.Click();
        driver.Pump();
    }
    void Select(gui::TComboBox& combo, int index)
    {
        combo.SetItemIndex(index);
        combo.OnChange(&combo);
        driver.Pump();
    }

    std::vector<std::string> Messages() const
    {
        return testsupport::MessageTexts(dialogs);
    }
    static int Beeps()
    {
        return testsupport::BeepCount();
    }

    std::optional<testsupport::ScratchRegistry> registry;
    win::ScriptedDialogs dialogs;
    std::optional<win::ScopedDialogService> dialogService;
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installedClock{clock};
    win::TestDriver driver{clock};
    testsupport::RecordingAnalysisHost host;
    shell::TFM* english = nullptr;
    shell::TFM2* metric = nullptr;
    // The window the helpers act on: the English one unless a test chooses.
    TFormulaWindow* window = nullptr;

private:
    std::optional<tools::ProgramLibraries> libraries_;
    std::uint64_t nextStep_ = 0;
};

}  // namespace formulatest
