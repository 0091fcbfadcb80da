// The options loader and saver: the defaults of an empty registry, registry values of any content
// (repaired where the loader repairs them, never failing), the curves always following parameters
// 20..72, and what Ok writes.

#include "components/KitStore.h"
#include "platform/commctrl/detail/StandardClasses.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "tests/shell/windows/SetupFixture.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using setuptest::SetupWindowTest;

class SetupOptionsTest : public SetupWindowTest {
protected:
    // The loader's invariants, whatever the registry held.
    void ExpectCurvesFollowParameters()
    {
        using namespace analysis;
        const ControlCurve* curves[] = {&DamperCurve, &InletVaneCurve, &ValveCurve, &Custom1Curve, &Custom2Curve};
        for (int point = 1; point <= FlowPointCount; ++point) {
            EXPECT_EQ(VfdCurve[point], Param(20)) << point;
            for (int curve = 0; curve < 5; ++curve)
                EXPECT_EQ((*curves[curve])[point], Param(21 + 10 * curve + point - 1)) << curve << "/" << point;
        }
        EXPECT_EQ(Custom1Enabled, std::lround(Param(71)) != 0);
        EXPECT_EQ(Custom2Enabled, std::lround(Param(72)) != 0);
        EXPECT_GE(CurrencyMode, 0);
        EXPECT_LE(CurrencyMode, 3);
    }

    // Shows the window and closes it again with Cancel, reading the texts it showed.
    template <class Look>
    void WhileShown(Look look)
    {
        Then([&] {
            look();
            ClickOn(*setup->cancel_button);
        });
        RunSetup();
    }
};

TEST_F(SetupOptionsTest, AnEmptyRegistryGivesTheDefaultsAndWritesNoCurve)
{
    ASSERT_TRUE(setup->Load_OPT());
    using namespace analysis;
    const bool flags[] = {ShowCustomerInfo, ShowTitle,     UseCustomLogo,  RoundPrices,      QuoteFollowUp,
                          WelcomeMessage,   LetterheadPaper, AutoUpdateCheck, DamperSelected, InletVaneSelected,
                          ValveSelected,    Custom1Enabled,  Custom2Enabled};
    const bool expected[] = {true, true, false, false, false, true, false, false, true, true, true, false, false};
    for (std::size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(flags[i], expected[i]) << i;
    EXPECT_EQ(CurrencyMode, 1);
    EXPECT_EQ(CurrencySymbol.Str(), "$");
    EXPECT_EQ(CurrencySubunit.Str(), "Cents");
    EXPECT_EQ(CustomCurrency.Str(), "-");
    EXPECT_FALSE(PowerInKW);
    EXPECT_TRUE(setup->HP->Checked());
    EXPECT_FALSE(setup->KW->Checked());
    EXPECT_TRUE(setup->CUR[1]->Checked());
    EXPECT_EQ(Custom1Title.Str(), "Custom Control 1");
    EXPECT_EQ(Custom2Title.Str(), "Custom Control 2");
    EXPECT_EQ(LogoFileName, "");
    ExpectCurvesFollowParameters();
    for (int curve = 0; curve < shell::CurveCount; ++curve)
        for (int point = 1; point <= FlowPointCount; ++point)
            EXPECT_EQ(Setting("EFF", shell::CurvePointName(curve, point)), "<none>");
    EXPECT_EQ(Setting("PROGRAM", "CS"), "<none>");

    struct Shown {
        const char* edit;
        const char* text;
    };
    // Each point with the decimals it has, at least three.
    const Shown shown[] = {{"VFDE100", "0.970"}, {"DE90", "0.7683"},  {"DE80", "0.573"},   {"DE10", "0.0033"},
                           {"IVE10", "0.0104"},  {"VAE90", "0.7683"}, {"C1E100", "1.000"}, {"C2E10", "1.000"}};
    WhileShown([&] {
        for (const Shown& s : shown)
            EXPECT_EQ(CurveEdit(s.edit).Text(), s.text) << s.edit;
        EXPECT_EQ(setup->CustomTitle1->Text(), "Custom Control 1");
        EXPECT_EQ(setup->CustomTitle2->Text(), "Custom Control 2");
        EXPECT_TRUE(setup->HP->Checked());
        EXPECT_TRUE(setup->CUR[1]->Checked());
        EXPECT_EQ(setup->CURRCUSTOM->Text(), "-");
    });
}

// The tools without a window system load the options with a stand-in; on an empty registry it gives
// every global the loader gives.
TEST_F(SetupOptionsTest, TheToolsStandInGivesWhatTheLoaderGivesOnAnEmptyRegistry)
{
    using namespace analysis;
    auto globals = [] {
        std::vector<std::string> values;
        for (bool flag : {ShowCustomerInfo, ShowTitle, UseCustomLogo, RoundPrices, QuoteFollowUp, WelcomeMessage,
                          LetterheadPaper, AutoUpdateCheck, DamperSelected, InletVaneSelected, ValveSelected,
                          Custom1Enabled, Custom2Enabled, PowerInKW})
            values.push_back(flag ? "1" : "0");
        for (const ControlCurve* curve :
             {&VfdCurve, &DamperCurve, &InletVaneCurve, &ValveCurve, &Custom1Curve, &Custom2Curve})
            for (double point : *curve)
                values.push_back(rtl::FloatToStr(point));
        for (const std::string& text : {Custom1Title.Str(), Custom2Title.Str(), ClosingLine1.Str(), ClosingLine2.Str(),
                                        LogoFileName, CurrencySymbol.Str(), CurrencySubunit.Str(), CustomCurrency.Str(),
                                        std::to_string(CurrencyMode)})
            values.push_back(text);
        return values;
    };
    analysis::ParamTable[71]->Value = 1;
    analysis::ParamTable[33]->Value = 0.5f;
    tools::LoadOptions();
    const std::vector<std::string> standIn = globals();
    // Other values everywhere, so that only the loader can give them back.
    ShowTitle = false;
    DamperSelected = false;
    Custom1Title = "x";
    DamperCurve.Fill(2);
    CurrencySymbol = "y";
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_EQ(globals(), standIn);
}

// Every item of the table of stored values, holding its default, loads as the empty registry does.
TEST_F(SetupOptionsTest, TheTableDefaultsAreWhatAnEmptyRegistryGives)
{
    for (const shell::StoredValue& value : shell::StoredValues())
        Store(value.section, value.item, value.defaultText);
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_EQ(analysis::CurrencySymbol.Str(), "$");
    EXPECT_TRUE(analysis::ShowCustomerInfo);
    EXPECT_FALSE(analysis::AutoUpdateCheck);
    EXPECT_EQ(analysis::Custom1Title.Str(), "Custom Control 1");
    ExpectCurvesFollowParameters();
    // Nothing needed repairing.
    for (const shell::StoredValue& value : shell::StoredValues())
        EXPECT_EQ(Setting(value.section, value.item), value.defaultText) << value.section << "\\" << value.item;
}

// The loader and saver reach a curve point's entry without searching: it is the one its name finds,
// and a point the curves lack is refused as its name is.
TEST_F(SetupOptionsTest, ACurvePointsEntryIsTheOneItsNameFinds)
{
    for (int curve = 0; curve < shell::CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point) {
            const shell::StoredValue& entry = shell::CurvePointValue(curve, point);
            EXPECT_EQ(&entry, &shell::FindStoredValue("EFF", shell::CurvePointName(curve, point))) << curve << "/" << point;
            EXPECT_EQ(entry.kind, shell::StoredKind::Text) << entry.item;
        }
    const std::pair<int, int> outside[] = {{-1, 1}, {shell::CurveCount, 1}, {0, 0}, {0, 11}};
    for (const auto& [curve, point] : outside)
        EXPECT_THROW(shell::CurvePointValue(curve, point), rtl::EInvalidArgument) << curve << "/" << point;
}

// Each curve point's malformed text is replaced by that point's own default, not by a neighbour's.
TEST_F(SetupOptionsTest, EveryCurvePointIsRepairedWithItsOwnDefault)
{
    for (int curve = 0; curve < shell::CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point)
            Store("EFF", shell::CurvePointName(curve, point), "x");
    ASSERT_TRUE(setup->Load_OPT());
    for (int curve = 0; curve < shell::CurveCount; ++curve)
        for (int point = 1; point <= analysis::FlowPointCount; ++point) {
            const std::string name = shell::CurvePointName(curve, point);
            EXPECT_EQ(Setting("EFF", name), shell::FindStoredValue("EFF", name).defaultText) << name;
        }
}

// A curve text that is not wholly a finite number with '.' is replaced by its default; the curves
// follow the parameters whatever the texts.
TEST_F(SetupOptionsTest, MalformedCurveTextsAreRepairedAndTheCurvesFollowTheParameters)
{
    struct Case {
        const char* what;
        std::string stored;
        std::string after;
    };
    const Case cases[] = {
        {"abc", "abc", "0.7683"},  {"empty", "", "0.7683"},        {"nan", "nan", "0.7683"},
        {"comma", "0,500", "0.7683"}, {"64 KB", std::string(65536, '7'), "0.7683"},
        {"1e308", "1e308", "1e308"}, {"-5", "-5", "-5"},          {"0.25", "0.25", "0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store("EFF", "DE90", c.stored);
        ASSERT_TRUE(setup->Load_OPT());
        EXPECT_EQ(Setting("EFF", "DE90"), c.after);
        EXPECT_EQ(analysis::DamperCurve[2], Param(22));
        ExpectCurvesFollowParameters();
    }
}

TEST_F(SetupOptionsTest, ACurrencyModeOutsideTheFourIsRewrittenAsTheDollar)
{
    struct Case {
        const char* stored;
        int mode;
        const char* after;
        const char* symbol;
        const char* subunit;
    };
    const Case cases[] = {
        {"0", 0, "0", "\x80", "Cents"},   {"2", 2, "2", "\xA3", "Pence"},  {"3", 3, "3", "ab", "ab/100"},
        {"7", 1, "1", "$", "Cents"},      {"-1", 1, "1", "$", "Cents"},    {"", 1, "", "$", "Cents"},
        {"3x", 1, "3x", "$", "Cents"},    {"99999999999", 1, "99999999999", "$", "Cents"},
    };
    Store("PROGRAM", "CC", "ab");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("CS \"") + c.stored + "\"");
        analysis::CurrencyMode = 0;
        Store("PROGRAM", "CS", c.stored);
        ASSERT_TRUE(setup->Load_OPT());
        EXPECT_EQ(analysis::CurrencyMode, c.mode);
        EXPECT_EQ(Setting("PROGRAM", "CS"), c.after);
        EXPECT_EQ(analysis::CurrencySymbol.Str(), c.symbol);
        EXPECT_EQ(analysis::CurrencySubunit.Str(), c.subunit);
        for (int button = 0; button < 4; ++button)
            EXPECT_EQ(setup->CUR[std::size_t(button)]->Checked(), button == c.mode) << button;
    }
}

// Booleans are true exactly when the text begins with "1"; texts of any size or content are taken,
// short ones cut to their capacity, the memos and the custom-currency edit whole.
TEST_F(SetupOptionsTest, TextsAndSwitchesOfAnyContentAreTakenAsTheStoreReadsThem)
{
    struct Flag {
        const char* stored;
        bool value;
    };
    for (const Flag& f : {Flag{"", false}, Flag{"yes", false}, Flag{"10", true}, Flag{"0", false}}) {
        SCOPED_TRACE(f.stored);
        for (const char* item : {"L1", "L2", "L3", "L8"})
            Store("PROGRAM", item, f.stored);
        Store("PROGRAM", "PS", f.stored);
        ASSERT_TRUE(setup->Load_OPT());
        EXPECT_EQ(analysis::ShowCustomerInfo, f.value);
        EXPECT_EQ(analysis::ShowTitle, f.value);
        EXPECT_EQ(analysis::UseCustomLogo, f.value);
        EXPECT_EQ(analysis::AutoUpdateCheck, f.value);
        EXPECT_EQ(analysis::PowerInKW, f.value);
        EXPECT_EQ(setup->KW->Checked(), f.value);
        EXPECT_EQ(setup->HP->Checked(), !f.value);
    }

    // 1 MB of text with control bytes; line breaks come as the memo keeps them, in pairs.
    std::string huge(1 << 20, 'x');
    for (std::size_t i = 0; i < huge.size(); i += 97)
        huge[i] = i % 2 ? char(1 + i % 9) : char(0x80 + i % 128);
    huge.replace(0, 6, "SFr\r\n\t");
    for (const char* item : {"CL1", "CL2", "LOGOFN"})
        Store("CUSTOMREP", item, huge);
    Store("USER", "PREP", huge);
    Store("USER", "CPINFO", huge);
    Store("PROGRAM", "CC", huge);
    Store("PROGRAM", "CS", "3");
    Store("EFF", "CUSTOM1TITLE", huge);
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_EQ(analysis::CustomCurrency.Str(), huge.substr(0, 5));
    EXPECT_EQ(setup->CURRCUSTOM->Text(), huge);
    EXPECT_EQ(analysis::CurrencySymbol.Str(), huge.substr(0, 5));
    EXPECT_EQ(analysis::CurrencySubunit.Str(), huge.substr(0, 5) + "/100");
    EXPECT_EQ(analysis::Custom1Title.Str(), huge.substr(0, 30));
    EXPECT_EQ(analysis::ClosingLine1.Str(), huge.substr(0, 80));
    EXPECT_EQ(analysis::LogoFileName, huge);
    EXPECT_EQ(setup->PRBY->Text(), huge);
    EXPECT_EQ(setup->CompanyInfo->Text(), huge);
    ExpectCurvesFollowParameters();
}

// The report's copies of the user's texts are kept under CUSTOMREP; the memos show the user's own,
// and loading lays out no other text in them first.
TEST_F(SetupOptionsTest, TheMemosShowOnlyTheUsersTexts)
{
    const std::string reportCopy(4000, 'r');
    Store("CUSTOMREP", "PREP", reportCopy);
    Store("CUSTOMREP", "CPINFO", reportCopy);
    Store("USER", "PREP", "Prepared by");
    Store("USER", "CPINFO", "Company");
    // With their windows made, as the program's memos have theirs: a text set is laid out at once.
    setup->PRBY->HandleNeeded();
    setup->CompanyInfo->HandleNeeded();
    win::detail::EditMeasuredCharacters() = 0;
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_EQ(setup->PRBY->Text(), "Prepared by");
    EXPECT_EQ(setup->CompanyInfo->Text(), "Company");
    EXPECT_LT(win::detail::EditMeasuredCharacters(), reportCopy.size());
}

TEST_F(SetupOptionsTest, TheCustomControlSwitchesFollowParameters71And72)
{
    Store("EFF", "CUSTOM1", "0");
    Store("EFF", "CUSTOM2", "1");
    analysis::ParamTable[71]->Value = 1;
    analysis::ParamTable[72]->Value = 0;
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_TRUE(analysis::Custom1Enabled);
    EXPECT_FALSE(analysis::Custom2Enabled);
    EXPECT_TRUE(setup->CUST1SELECT->Checked());
    EXPECT_FALSE(setup->CUST2SELECT->Checked());
}

// A project's curve parameters reach the curves at the next load; the stored texts stay as they were.
TEST_F(SetupOptionsTest, AProjectsCurveParametersReachTheCurves)
{
    analysis::ParamTable[20]->Value = 0.95f;
    analysis::ParamTable[45]->Value = 0.125f;
    ASSERT_TRUE(setup->Load_OPT());
    for (int point = 1; point <= analysis::FlowPointCount; ++point)
        EXPECT_EQ(analysis::VfdCurve[point], double(0.95f));
    EXPECT_EQ(analysis::ValveCurve[5], 0.125);
    EXPECT_EQ(Setting("EFF", "VAE60"), "<none>");
}

TEST_F(SetupOptionsTest, ResetShowsTheBuiltInCurvesAndStoresNothing)
{
    Store("EFF", "CUSTOM1TITLE", "Fan wall");
    analysis::ParamTable[22]->Value = 0.5f;
    analysis::ParamTable[71]->Value = 1;
    ASSERT_TRUE(setup->Load_OPT());
    std::string titleAfterReset = "unset";
    Then([&] {
        ClickOn(*setup->PageControl1);
        setup->SET_DEFAULT();
        EXPECT_EQ(CurveEdit("DE90").Text(), "0.7683");
        EXPECT_EQ(CurveEdit("VFDE100").Text(), "0.970");
        EXPECT_EQ(CurveEdit("IVE10").Text(), "0.0104");
        EXPECT_EQ(analysis::DamperCurve[2], 0.7683);
        EXPECT_FALSE(setup->CUST1SELECT->Checked());
        EXPECT_EQ(setup->CST01->ItemIndex(), 0);
        titleAfterReset = setup->CustomTitle1->Text() + "|" + analysis::Custom1Title.Str();
        ClickOn(*setup->cancel_button);
    });
    RunSetup();
    EXPECT_EQ(titleAfterReset, "|");
    EXPECT_EQ(Setting("EFF", "CUSTOM1TITLE"), "Fan wall");
    EXPECT_EQ(Setting("EFF", "DE90"), "<none>");
    EXPECT_EQ(Param(22), 0.5f);
    EXPECT_EQ(Param(71), 1.0f);
}

// Ok writes what the window shows and the globals follow; the update check keeps its value until the
// next start.
TEST_F(SetupOptionsTest, OkSavesTheOptions)
{
    ASSERT_TRUE(setup->Load_OPT());
    Then([&] {
        setup->PageControl1->SetActivePageIndex(1);
        driver.Pump();
        Retype(CurveEdit("DE90"), "0.5");
        Leave();
        setup->PageControl1->SetActivePageIndex(0);
        driver.Pump();
        ClickOn(*setup->KW);
        ClickOn(*setup->CUR[3]);
        Retype(*setup->CURRCUSTOM, "SFr");
        ClickOn(*setup->L[7]);
        setup->PageControl1->SetActivePageIndex(2);
        driver.Pump();
        ClickOn(*setup->CUST1SELECT);
        ClickOn(*setup->SelectBtn);
    });
    RunSetup();
    EXPECT_EQ(Setting("EFF", "DE90"), "0.500");
    EXPECT_EQ(Setting("EFF", "DE100"), "1.000");
    EXPECT_EQ(Setting("EFF", "VFDE10"), "0.970");
    EXPECT_EQ(Setting("PROGRAM", "PS"), "1");
    EXPECT_EQ(Setting("PROGRAM", "CS"), "3");
    EXPECT_EQ(Setting("PROGRAM", "CC"), "SFr");
    EXPECT_EQ(Setting("PROGRAM", "L8"), "1");
    EXPECT_EQ(Setting("EFF", "CUSTOM1"), "1");
    EXPECT_EQ(Setting("EFF", "CUSTOM2"), "0");
    EXPECT_FALSE(analysis::AutoUpdateCheck);
    EXPECT_TRUE(analysis::PowerInKW);
    EXPECT_EQ(analysis::CurrencyMode, 3);
    EXPECT_EQ(analysis::CurrencySymbol.Str(), "SFr");
    EXPECT_EQ(analysis::CurrencySubunit.Str(), "SFr/100");
    EXPECT_EQ(analysis::CustomCurrency.Str(), "SFr");
    EXPECT_EQ(analysis::DamperCurve[2], 0.5);
    EXPECT_EQ(Param(22), 0.5f);
    EXPECT_EQ(Param(71), 1.0f);
    EXPECT_EQ(Param(72), 0.0f);
    EXPECT_EQ(setup->CST01->ItemIndex(), 1);
    EXPECT_EQ(setup->CST02->ItemIndex(), 0);
    EXPECT_TRUE(analysis::Custom1Enabled);
    // The next load agrees with what was saved.
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_EQ(Setting("EFF", "DE90"), "0.500");
    EXPECT_TRUE(setup->KW->Checked());
    ExpectCurvesFollowParameters();
}

// In a ',' locale the saved curve texts carry the comma; the next load replaces them by their defaults
// and the curves still follow the parameters.
TEST_F(SetupOptionsTest, CommaCurveTextsAreReplacedAtTheNextLoad)
{
    UseSeparators(',', '.');
    ASSERT_TRUE(setup->Load_OPT());
    std::string shown;
    Then([&] {
        shown = CurveEdit("VFDE100").Text();
        ClickOn(*setup->SelectBtn);
    });
    RunSetup();
    EXPECT_EQ(shown, "0,970");
    EXPECT_EQ(Setting("EFF", "DE90"), "0,7683");
    EXPECT_EQ(analysis::DamperCurve[2], double(0.7683f));
    ASSERT_TRUE(setup->Load_OPT());
    EXPECT_EQ(Setting("EFF", "DE90"), "0.7683");
    EXPECT_EQ(Setting("EFF", "VFDE100"), "0.97");
    ExpectCurvesFollowParameters();
}

}  // namespace
