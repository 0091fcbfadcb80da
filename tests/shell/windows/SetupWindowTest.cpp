// The setup window: the check of a curve edit when it is left, on Ok and at deactivation; what each way
// out leaves in the parameters; the binding to parameters 20..72; the power and currency controls of an
// open project; the separators of the locale; the pages; and the windows opened from it.

#include "components/kiturl.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "shell/ProjectFile.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/Proxy.h"
#include "tests/shell/windows/LogoFixture.h"
#include "tests/shell/windows/SetupFixture.h"
#include "tests/support/ScratchFolder.h"

#include <array>
#include <filesystem>

namespace {

using setuptest::SetupWindowTest;

class SetupWindowBehaviourTest : public SetupWindowTest {
protected:
    void SetUp() override
    {
        SetupWindowTest::SetUp();
        setup->Load_OPT();
    }
    void GoToCurves()
    {
        setup->PageControl1->SetActivePageIndex(1);
        driver.Pump();
    }
    // Replaces the text of edit by pasting through its edit menu, which the key filter never sees.
    void Paste(gui::TEdit& edit, const std::string& text)
    {
        Focus(edit);
        edit.SelectAll();
        gui::Clipboard()->SetAsText(text);
        edit.PasteFromClipboard();
        driver.Pump();
    }
};

// What leaving a curve edit makes of the text typed there.
TEST_F(SetupWindowBehaviourTest, LeavingACurveEditChecksItsText)
{
    struct Case {
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"0.5", "0.500", 0}, {"1.5", "1.000", 1}, {"", "0.000", 1}, {"0.12345", "0.123", 0}, {"1,000", "1.000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        analysis::ProjectModified = false;
        win::ClearSoundLog();
        std::string shown;
        bool modified = false;
        int beeps = -1;
        Then([&] {
            GoToCurves();
            Retype(CurveEdit("DE90"), c.typed);
            Leave();
            shown = CurveEdit("DE90").Text();
            modified = analysis::ProjectModified;
            beeps = Beeps();
            ClickOn(*setup->SelectBtn);
        });
        RunSetup();
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(modified);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(Setting("EFF", "DE90"), c.shown);
    }
}

// Pasted text passes the key filter; whatever it is, leaving the edit, Ok and the deactivation make of
// it a value within the parameter's range.
TEST_F(SetupWindowBehaviourTest, PastedTextBecomesAValueWithinRange)
{
    struct Case {
        std::string pasted;
        const char* stored;
        float value;
    };
    const Case cases[] = {
        {"5", "1.000", 1.0f},         {"1,234.5", "1.000", 1.0f},         {"abc", "0.000", 0.0f},
        {"-0.5", "0.000", 0.0f},      {std::string(65533, '0') + ".25", "0.250", 0.25f}, {"1e308", "1.000", 1.0f},
        {"0.25", "0.250", 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.substr(0, 12));
        // Confirmed with Alt+O straight from the edit: no exit handler runs.
        Then([&] {
            GoToCurves();
            Paste(CurveEdit("DE90"), c.pasted);
            PressAlt('O');
        });
        RunSetup();
        EXPECT_EQ(Setting("EFF", "DE90"), c.stored);
        EXPECT_EQ(analysis::DamperCurve[2], double(c.value));
        EXPECT_EQ(Param(22), c.value);
        EXPECT_EQ(CurveEdit("DE90").Text(), c.stored);
    }
}

// A project written after a pasted "5" was confirmed reopens through the check pass.
TEST_F(SetupWindowBehaviourTest, AProjectWrittenAfterAPastedValueReopens)
{
    Then([&] {
        GoToCurves();
        Paste(CurveEdit("DE90"), "5");
        PressAlt('O');
    });
    RunSetup();
    testsupport::ScratchFolder folder;
    const std::string file = folder.Path("pasted.kvx");
    struct Windows final : shell::ProjectWindows {
        std::string CustomerText(shell::CustomerEdit) const override { return "x"; }
        void SetCustomerText(shell::CustomerEdit, const std::string&) override {}
        std::string CustomTitleText(int) const override { return "t"; }
        void CheckCurrencyButton(shell::CurrencyButton) override {}
        void SetCustomCurrencyText(const std::string&) override {}
        void CheckPowerButton(shell::PowerButton) override {}
    } windows;
    analysis::AppType = 1;
    ASSERT_TRUE(shell::SaveProjectFile(analysis::ParamTable, file, windows, *analysisWindow));
    analysis::ParamTable[22]->Value = 0.7683f;
    int reported = -1;
    ASSERT_TRUE(shell::OpenProjectFile(file, windows, *analysisWindow, &reported));
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(Param(22), 1.0f);
}

// Every way out but Ok gives the parameters and the modified flag back as they were when the window was
// shown; the registry and the curves keep what was saved.
TEST_F(SetupWindowBehaviourTest, LeavingWithoutOkChangesNothing)
{
    struct Case {
        const char* way;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Cancel", [&] { ClickOn(*setup->cancel_button); }},
        {"Escape", [&] { Press(win::VK_ESCAPE); }},
        {"Alt+C", [&] { PressAlt('C'); }},
        {"the close box", [&] { CloseBox(*setup); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        analysis::ProjectModified = false;
        const double curve = analysis::DamperCurve[2];
        Then([&] {
            GoToCurves();
            Retype(CurveEdit("DE90"), "0.5");
            Leave();
            setup->PageControl1->SetActivePageIndex(2);
            driver.Pump();
            Retype(CurveEdit("C1E50"), "0.25");
            setup->CST01->SetItemIndex(1);
        });
        Then(c.close);
        RunSetup();
        EXPECT_FALSE(setup->Visible());
        EXPECT_EQ(Setting("EFF", "DE90"), "<none>");
        EXPECT_EQ(analysis::DamperCurve[2], curve);
        EXPECT_EQ(Param(22), 0.7683f);
        EXPECT_EQ(Param(55), 1.0f);
        EXPECT_EQ(Param(71), 0.0f);
        EXPECT_FALSE(analysis::ProjectModified);
    }
}

// Ok without a change changes no figure: every point keeps its value, the built-in ones with their four
// decimals and one a file of another writer gave with six, also when the user passes through the edits;
// the project is not marked changed, and the curves are the parameters' values.
TEST_F(SetupWindowBehaviourTest, OkWithoutAChangeKeepsEveryPoint)
{
    analysis::ParamTable[25]->Value = 0.123456f;
    setup->Load_OPT();
    std::array<float, 51> before{};
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = Param(20 + int(i));
    for (const bool passThrough : {false, true}) {
        SCOPED_TRACE(passThrough ? "through every edit" : "straight to Ok");
        analysis::ProjectModified = false;
        std::string shown;
        Then([&] {
            GoToCurves();
            shown = CurveEdit("DE90").Text() + " " + CurveEdit("DE60").Text() + " " + CurveEdit("IVE10").Text();
            if (passThrough) {
                Focus(CurveEdit("VFDE100"));
                for (int edit = 0; edit < 40; ++edit)
                    Leave();
            }
            ClickOn(*setup->SelectBtn);
        });
        RunSetup();
        EXPECT_EQ(shown, "0.7683 0.123456 0.0104");
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Param(20 + int(i)), before[i]) << "parameter " << 20 + i;
        for (int point = 1; point <= analysis::FlowPointCount; ++point) {
            EXPECT_EQ(analysis::VfdCurve[point], double(Param(20))) << point;
            EXPECT_EQ(analysis::DamperCurve[point], double(Param(20 + point))) << point;
            EXPECT_EQ(analysis::InletVaneCurve[point], double(Param(30 + point))) << point;
        }
        EXPECT_FALSE(analysis::ProjectModified);
        EXPECT_EQ(Setting("EFF", "DE90"), "0.7683");
    }
}

// Reset shows the built-in curves; whichever way the window is left then, the curves the estimate uses
// are the parameters' values a saved project keeps, and the custom-control switches follow parameters
// 71 and 72.
TEST_F(SetupWindowBehaviourTest, AfterResetTheCurvesAreTheirParameters)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        analysis::ParamTable[22]->Value = 0.5f;
        analysis::ParamTable[71]->Value = 1;
        setup->Load_OPT();
        Then([&] {
            GoToCurves();
            ClickOn(*setup->BitBtn20);
            EXPECT_EQ(CurveEdit("DE90").Text(), "0.7683");
            ClickOn(ok ? *setup->SelectBtn : *setup->cancel_button);
        });
        RunSetup();
        EXPECT_EQ(Param(22), ok ? 0.7683f : 0.5f);
        EXPECT_EQ(analysis::Custom1Enabled, !ok);
        EXPECT_EQ(Param(71), ok ? 0.0f : 1.0f);
        const std::pair<analysis::ControlCurve*, int> curves[] = {{&analysis::DamperCurve, 21},
                                                                  {&analysis::InletVaneCurve, 31},
                                                                  {&analysis::ValveCurve, 41},
                                                                  {&analysis::Custom1Curve, 51},
                                                                  {&analysis::Custom2Curve, 61}};
        for (const auto& [curve, first] : curves)
            for (int point = 1; point <= analysis::FlowPointCount; ++point)
                EXPECT_EQ((*curve)[point], double(Param(first + point - 1))) << first + point - 1;
    }
}

// Reset empties the custom-control titles and the logo chooser takes the logo edit's name, both at once
// and program-wide; Cancel gives every such value back, so the estimate and the report keep the saved ones.
TEST_F(SetupWindowBehaviourTest, CancelGivesBackTheTitlesAndTheLogoTheWindowChanged)
{
    auto* chooser = Make<shell::TCLG>();
    analysis::ParamTable[71]->Value = 1;
    setup->Load_OPT();
    analysis::Custom1Title = "Fan wall";
    analysis::Custom2Title = "Pump skid";
    analysis::LogoFileName = "saved.bmp";
    std::string titlesAfterReset = "unset";
    Then([&] {
        GoToCurves();
        ClickOn(*setup->BitBtn20);
        titlesAfterReset = analysis::Custom1Title.Str() + "|" + analysis::Custom2Title.Str();
        setup->PageControl1->SetActivePageIndex(3);
        driver.Pump();
        Retype(*setup->LOGOFILEN, "typed.bmp");
        ClickOn(*setup->VIEWLOGO);
    });
    Then([&] { ClickOn(*chooser->SpeedButton2); });
    Then([&] { ClickOn(*setup->cancel_button); });
    RunSetup();
    EXPECT_EQ(titlesAfterReset, "|");
    EXPECT_EQ(analysis::Custom1Title.Str(), "Fan wall");
    EXPECT_EQ(analysis::Custom2Title.Str(), "Pump skid");
    EXPECT_EQ(analysis::LogoFileName, "saved.bmp");
    EXPECT_TRUE(analysis::Custom1Enabled);
}

// The window is made once and shown again and again: each showing checks the saved power unit, whatever
// was clicked and cancelled the time before.
TEST_F(SetupWindowBehaviourTest, EveryShowingChecksTheSavedPowerUnit)
{
    for (const bool inKW : {false, true}) {
        SCOPED_TRACE(inKW ? "saved in kW" : "saved in hp");
        analysis::PowerInKW = inKW;
        Then([&] {
            ClickOn(inKW ? *setup->HP : *setup->KW);
            ClickOn(*setup->cancel_button);
        });
        RunSetup();
        bool kwShown = !inKW;
        bool hpShown = inKW;
        Then([&] {
            kwShown = setup->KW->Checked();
            hpShown = setup->HP->Checked();
            ClickOn(*setup->cancel_button);
        });
        RunSetup();
        EXPECT_EQ(kwShown, inKW);
        EXPECT_EQ(hpShown, !inKW);
        EXPECT_EQ(analysis::PowerInKW, inKW);
    }
}

TEST_F(SetupWindowBehaviourTest, AnOpenProjectFreezesPowerAndCurrencyOnly)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "project open" : "no project");
        analysis::ProjectOpen = open;
        std::vector<std::string> enabled;
        Then([&] {
            for (gui::TControl* control :
                 std::initializer_list<gui::TControl*>{setup->Units, setup->Currency, setup->KW, setup->HP, setup->CUR[0],
                                                       setup->CUR[1], setup->CUR[2], setup->CUR[3], setup->CURRCUSTOM,
                                                       setup->L[0], setup->L[7], setup->CUST1SELECT, setup->LOGOFILEN,
                                                       &CurveEdit("DE90")})
                if (control->Enabled())
                    enabled.push_back(control->Name());
            ClickOn(*setup->cancel_button);
        });
        RunSetup();
        const std::vector<std::string> always = {"L1", "L8", "CUST1SELECT", "LOGOFILEN", "DE90"};
        std::vector<std::string> expected = always;
        if (!open)
            expected.insert(expected.begin(), {"Units", "Currency", "KW", "HP", "CUR001", "CUR002", "CUR003", "CUR004",
                                               "CURRCUSTOM"});
        EXPECT_EQ(enabled, expected);
    }
}

// With ',' as the decimal and '.' as the thousands separator the edits show and take the comma.
TEST_F(SetupWindowBehaviourTest, TheLocalesSeparatorsAreShownAndTaken)
{
    UseSeparators(',', '.');
    std::string shown;
    std::string typed;
    std::string afterClipboardKeys;
    Then([&] {
        shown = CurveEdit("VFDE100").Text();
        GoToCurves();
        Retype(CurveEdit("DE90"), "0,5;-a.");
        typed = CurveEdit("DE90").Text();
        // The clipboard keys are no digits either.
        gui::Clipboard()->SetAsText("99");
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'X');
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'C');
        afterClipboardKeys = CurveEdit("DE90").Text();
        Leave();
        ClickOn(*setup->SelectBtn);
    });
    RunSetup();
    EXPECT_EQ(shown, "0,970");
    EXPECT_EQ(typed, "0,5.");
    EXPECT_EQ(afterClipboardKeys, "0,5.");
    EXPECT_EQ(gui::Clipboard()->AsText(), "99");
    EXPECT_EQ(Setting("EFF", "DE90"), "0,500");
    EXPECT_EQ(Param(22), 0.5f);
}

TEST_F(SetupWindowBehaviourTest, ThePageButtonsFollowThePage)
{
    struct Seen {
        int page;
        bool back;
        bool next;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({setup->PageControl1->ActivePageIndex(), setup->GoBack_button->Visible(),
                        setup->NextButton->Visible()});
    };
    Then([&] {
        look();
        for (int i = 0; i < 3; ++i) {
            ClickOn(*setup->NextButton);
            look();
        }
        ClickOn(*setup->GoBack_button);
        look();
        Focus(*setup->CustomTitle1);
        testsupport::PressWith(driver, {win::VK_CONTROL}, win::VK_TAB);
        look();
        ClickOn(*setup->cancel_button);
    });
    RunSetup();
    const std::vector<std::tuple<int, bool, bool>> expected = {
        {0, false, true}, {1, true, true}, {2, true, true}, {3, true, false}, {2, true, true}, {3, true, false},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(std::make_tuple(seen[i].page, seen[i].back, seen[i].next), expected[i]) << i;
    EXPECT_EQ(std::vector<std::string>({"Preferences", "Efficiency Setup", "Custom Efficiency", "Report Layout"}),
              std::vector<std::string>({setup->PageControl1->Pages(0)->Caption(), setup->PageControl1->Pages(1)->Caption(),
                                        setup->PageControl1->Pages(2)->Caption(), setup->PageControl1->Pages(3)->Caption()}));
}

TEST_F(SetupWindowBehaviourTest, CreationShowsTheFirstPage)
{
    setup->PageControl1->SetActivePageIndex(2);
    Free(analysisWindow);
    Free(setup);
    setup = Make<shell::TMULTIP>();
    EXPECT_EQ(setup->PageControl1->ActivePageIndex(), 0);
}

TEST_F(SetupWindowBehaviourTest, TheAnalysisWindowBindsParameters20To72)
{
    EXPECT_EQ(CurveEdit("VFDE100").Tag(), 20);
    int number = 21;
    for (int curve = 1; curve < shell::CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point)
            EXPECT_EQ(CurveEdit(shell::CurvePointName(curve, point)).Tag(), number++);
    EXPECT_EQ(number, 71);
    EXPECT_EQ(setup->CST01->Tag(), 71);
    EXPECT_EQ(setup->CST02->Tag(), 72);
    // The drive's unseen edits carry no parameter.
    for (int point = 2; point <= analysis::FlowPointCount; ++point)
        EXPECT_EQ(CurveEdit(shell::CurvePointName(0, point)).Tag(), 0);
}

// An unbound curve edit or switch box is a fault of the program's own definitions: its message, then
// the end of the program.
TEST_F(SetupWindowBehaviourTest, AnUnboundControlEndsTheProgram)
{
    struct Case {
        const char* what;
        std::function<void()> unbind;
        const char* message;
    };
    const Case cases[] = {
        {"edit", [&] { CurveEdit("IVE40").SetTag(0); }, "LIST TAG NUMBER = 0"},
        {"combo box", [&] { setup->CST02->SetTag(0); }, "TAG NUMBER = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis::AssignAllParamTags();
        c.unbind();
        endCodes.clear();
        const std::size_t asked = dialogs.AskedMessageDialogs().size();
        EXPECT_THROW(setup->Set_Fields(1), rtl::EProgramEnd);
        ASSERT_EQ(dialogs.AskedMessageDialogs().size(), asked + 1);
        const win::MessageDialogRequest& request = dialogs.AskedMessageDialogs().back();
        EXPECT_EQ(request.text, c.message);
        ASSERT_EQ(request.buttons.size(), 1u);
        EXPECT_EQ(request.buttons[0].result, int(gui::mrYes));
        EXPECT_EQ(endCodes, std::vector<int>{1});
    }
    analysis::AssignAllParamTags();
}

// The logo chooser opened from the report page: Ok with a picture takes its name; Cancel leaves the
// name the chooser restored in the hint. Its deactivation meanwhile stores the edits.
TEST_F(SetupWindowBehaviourTest, TheLogoChooserGivesItsChoice)
{
    auto* chooser = Make<shell::TCLG>();
    testsupport::ScratchFolder scratch;
    const std::string picture = scratch.Path("logo.bmp");
    std::filesystem::copy_file(logotest::Fixture("rgb24.bmp"), picture);
    struct Case {
        const char* way;
        bool ok;
    };
    for (const Case& c : {Case{"Ok", true}, Case{"Cancel", false}}) {
        SCOPED_TRACE(c.way);
        dialogs.Answer<win::FileRequest>(win::IDOK, [&](win::FileRequest& request) {
            request.fileName = picture;
            request.files = {picture};
        });
        std::string text;
        std::string hint;
        float paramWhileChoosing = 0;
        Then([&] {
            setup->PageControl1->SetActivePageIndex(3);
            driver.Pump();
            Retype(*setup->LOGOFILEN, "old.bmp");
            setup->PageControl1->SetActivePageIndex(1);
            driver.Pump();
            CurveEdit("DE90").SetText("0.5");
            setup->PageControl1->SetActivePageIndex(3);
            driver.Pump();
            ClickOn(*setup->VIEWLOGO);
        });
        Then([&] {
            paramWhileChoosing = Param(22);
            ClickOn(*chooser->SpeedButton3);
        });
        Then([&] { ClickOn(c.ok ? *chooser->SpeedButton1 : *chooser->SpeedButton2); });
        Then([&] {
            text = setup->LOGOFILEN->Text();
            hint = setup->LOGOFILEN->Hint();
            ClickOn(*setup->cancel_button);
        });
        RunSetup();
        EXPECT_EQ(paramWhileChoosing, 0.5f);
        EXPECT_EQ(text, c.ok ? picture : "old.bmp");
        EXPECT_EQ(hint, c.ok ? picture : "old.bmp");
    }
}

TEST_F(SetupWindowBehaviourTest, TheLinkShowsTheProxyWindowModally)
{
    // Without one nothing happens.
    Then([&] {
        ClickOn(*setup->URL);
        ClickOn(*setup->cancel_button);
    });
    RunSetup();

    auto* proxy = Make<shell::TProxyForm>();
    bool shownModally = false;
    Then([&] { ClickOn(*setup->URL); });
    Then([&] {
        shownModally = proxy->Visible() && proxy->Modal();
        proxy->Close();
    });
    Then([&] { ClickOn(*setup->cancel_button); });
    RunSetup();
    EXPECT_TRUE(shownModally);
}

}  // namespace
