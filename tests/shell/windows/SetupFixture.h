#pragma once
// The setup window as the program makes it: after the start windows' libraries and the estimator, the
// setup window first and then the analysis window, whose creation binds parameters 20..72 to the setup
// window's controls; '.' and ',' as the locale's separators unless a test changes them, the sound log
// cleared, and the registry values read and written as the settings store holds them.

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "analysis/windows/Fan.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/Sound.h"
#include "shell/windows/MULT.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/DialogLog.h"
#include "tools/common/Estimator.h"

#include <string>

namespace setuptest {

inline constexpr const char* kSettingsKey = starttest::kSettingsKey;

class SetupWindowTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        UseSeparators('.', ',');
        StartWindowTest::SetUp();
        tools::StartEstimator();
        win::ClearSoundLog();
        setup = Make<shell::TMULTIP>();
        analysisWindow = Make<analysis::TFANFORM>();
    }
    void TearDown() override
    {
        StartWindowTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }

    // The locale's separators, taken by the number texts as the program takes them at start-up.
    static void UseSeparators(char decimal, char thousands)
    {
        auto locale = rtl::FixedLocaleSource::UnitedStates();
        locale->Set(rtl::LocaleItem::DecimalSeparator, std::string(1, decimal));
        locale->Set(rtl::LocaleItem::ThousandSeparator, std::string(1, thousands));
        rtl::SetLocaleSource(std::move(locale));
        analysis::InitNumberSeparators();
    }

    static int Beeps()
    {
        return testsupport::BeepCount();
    }
    static float Param(int number) { return analysis::ParamTable[number]->Value; }

    gui::TEdit& CurveEdit(const std::string& name) const
    {
        return *gui::Stored<gui::TEdit>(*setup, name);
    }

    // Shows the setup window modally; the steps given with Then run while it shows, and the last of them
    // must close it.
    gui::TModalResult RunSetup()
    {
        const gui::TModalResult result = setup->ShowModal();
        driver.Pump();
        return result;
    }
    void Focus(gui::TWinControl& control)
    {
        control.SetFocus();
        driver.Pump();
    }
    // Replaces the text of edit by typing into it, then leaves it for the next control.
    void Retype(gui::TEdit& edit, const std::string& text)
    {
        Focus(edit);
        edit.SelectAll();
        driver.PressKey(win::VK_DELETE);
        driver.TypeText(text);
        driver.Pump();
    }
    void Leave()
    {
        Press(win::VK_TAB);
    }

    shell::TMULTIP* setup = nullptr;
    analysis::TFANFORM* analysisWindow = nullptr;
};

}  // namespace setuptest
