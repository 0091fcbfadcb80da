// The English calculators: their results from the defaults and from the inputs where a calculator's rule
// bites (the pole rule, the slip warning, the clamps, division by zero), typed and left as a user would.

#include "tests/shell/windows/FormulaFixture.h"

namespace formulatest {
namespace {

class EnglishFormulasTest : public FormulaWindowTest {};

TEST_F(EnglishFormulasTest, TheDefaultsGiveThePublishedResults)
{
    Open();
    const std::pair<Calculator, const char*> expected[] = {
        {Calculator::FanPower, "1.59  HP"},          {Calculator::PumpPower, "2.66  HP"},
        {Calculator::RotatingPower, "3.33  HP"},     {Calculator::LinearPower, "3.03  HP"},
        {Calculator::TorqueFromPower, "300.11  LbFt"}, {Calculator::TorqueFromForce, "1,000.00  LbFt"},
        {Calculator::AccelTorque, "45.00  LbFt"},    {Calculator::SyncSpeed, "1,800.00  RPM"},
        {Calculator::Slip, "2.78 %"},                {Calculator::Resistance, "2.40  Ohm(s)"},
        {Calculator::Current, "10.00  Amp(s)"},      {Calculator::Voltage, "24.00  Volt(s)"},
        {Calculator::ThreePhase, "137.70  A."},
    };
    for (const auto& [calculator, text] : expected)
        EXPECT_EQ(Result(calculator), text) << int(calculator);
    EXPECT_EQ(Edit(FormulaEdit::F1).Text(), "1,000.00");
    EXPECT_EQ(Edit(FormulaEdit::POLES).Text(), "4");
    EXPECT_EQ(Edit(FormulaEdit::RES2).Text(), "2.40");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Beeps(), 0);
}

// The pump's "PSI" formula divides by the pump's efficiency: the fan's leaves it alone.
TEST_F(EnglishFormulasTest, APumpOnPsiUsesThePumpEfficiency)
{
    Open();
    Select(*window->PRESSURE2, 1);
    EXPECT_EQ(Result(Calculator::PumpPower), "6.14  HP");  // 1000 x 10 x 1 / (1713 x 0.95)
    Enter(FormulaEdit::FANEFF1, "0.5");
    EXPECT_EQ(Result(Calculator::FanPower), "3.03  HP");
    EXPECT_EQ(Result(Calculator::PumpPower), "6.14  HP");
    Enter(FormulaEdit::PUMPEFF1, "0.5");
    EXPECT_EQ(Result(Calculator::PumpPower), "11.68  HP");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(EnglishFormulasTest, TheVoltageCalculatorKeepsItsOwnResistance)
{
    Open();
    Enter(FormulaEdit::AMPS2, "5");
    Enter(FormulaEdit::RES2, "10");
    EXPECT_EQ(Result(Calculator::Voltage), "50.00  Volt(s)");
    EXPECT_EQ(Edit(FormulaEdit::RES2).Text(), "10.00");
    Enter(FormulaEdit::RES1, "7");
    EXPECT_EQ(Edit(FormulaEdit::RES1).Text(), "7.00");
    EXPECT_EQ(Edit(FormulaEdit::RES2).Text(), "10.00");
    EXPECT_EQ(Result(Calculator::Voltage), "50.00  Volt(s)");
}

// Poles come in pairs: fewer than 2 are 2, an odd count is the next even one, and no motor has 100.
TEST_F(EnglishFormulasTest, ThePoleCountIsMadeEven)
{
    struct Case {
        const char* typed;
        const char* poles;
        const char* speed;
    };
    const Case cases[] = {{"5", "6", "1,200.00  RPM"}, {"1", "2", "3,600.00  RPM"}, {"3", "4", "1,800.00  RPM"},
                          {"99", "98", "73.47  RPM"},   {"0", "2", "3,600.00  RPM"}, {"4", "4", "1,800.00  RPM"},
                          {"", "2", "3,600.00  RPM"}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(FormulaEdit::POLES, c.typed);
        EXPECT_EQ(Edit(FormulaEdit::POLES).Text(), c.poles);
        EXPECT_EQ(Result(Calculator::SyncSpeed), c.speed);
    }
}

TEST_F(EnglishFormulasTest, ASlipBelowFullLoadSpeedIsWarnedOfOnce)
{
    Open();
    Enter(FormulaEdit::SYNCSPEED, "1750");
    EXPECT_EQ(Result(Calculator::Slip), "0.00 %");
    Enter(FormulaEdit::FULLSPEED, "1800");
    EXPECT_EQ(Result(Calculator::Slip), "Error!");
    ASSERT_EQ(dialogs.AskedMessageDialogs().size(), 1u);
    const win::MessageDialogRequest& warning = dialogs.AskedMessageDialogs()[0];
    EXPECT_EQ(warning.text, "Synchronous Speed must to be greater or equal to Full Load RPM!");
    EXPECT_EQ(warning.icon, unsigned(win::MB_ICONWARNING));
    EXPECT_EQ(warning.buttons.size(), 1u);

    // Both speeds 0: a failed division, not an inverted pair.
    Enter(FormulaEdit::FULLSPEED, "0");
    EXPECT_EQ(Result(Calculator::Slip), "100.00 %");
    Enter(FormulaEdit::SYNCSPEED, "0");
    EXPECT_EQ(Result(Calculator::Slip), "Error!");
    EXPECT_EQ(dialogs.AskedMessageDialogs().size(), 1u);
}

// A zero divisor fails its calculator with the calculator's own text, and the edits still show the
// stored values.
TEST_F(EnglishFormulasTest, AZeroDivisorShowsTheCalculatorsFailure)
{
    Open();
    Enter(FormulaEdit::AMPS, "0");
    EXPECT_EQ(Result(Calculator::Resistance), "Error");
    EXPECT_EQ(Edit(FormulaEdit::AMPS).Text(), "0.00");
    Enter(FormulaEdit::RES1, "0");
    EXPECT_EQ(Result(Calculator::Current), "Error");
    Select(*window->SELAC, 1);
    Enter(FormulaEdit::CURR5, "0");
    EXPECT_EQ(Result(Calculator::ThreePhase), " Error");
    // A fan or pump without a meaningful answer keeps its last one.
    Enter(FormulaEdit::FANPRESS, "100");
    EXPECT_EQ(Result(Calculator::FanPower), "3.19  HP");
    window->PRESSURE1->SetItemIndex(-1);
    Click(*dynamic_cast<gui::TBitBtn*>(window->FindComponent("CALC1")));
    EXPECT_EQ(Result(Calculator::FanPower), "3.19  HP");
    EXPECT_EQ(Beeps(), 0);
}

// The efficiencies and power factors are fractions from 0.1 to 1, the speed of the torque calculation is
// positive: a value outside is replaced by the limit, with a beep.
TEST_F(EnglishFormulasTest, LeavingAClampedEditKeepsItsValueInRange)
{
    struct Case {
        FormulaEdit edit;
        const char* typed;
        const char* shown;
        int beeps;
        Calculator calculator;
        const char* result;
    };
    const Case cases[] = {
        {FormulaEdit::FANEFF1, "0.05", "0.10", 1, Calculator::FanPower, "15.15  HP"},
        {FormulaEdit::FANEFF1, "1.5", "1.00", 1, Calculator::FanPower, "1.52  HP"},
        {FormulaEdit::FANEFF1, "0.5", "0.50", 0, Calculator::FanPower, "3.03  HP"},
        {FormulaEdit::PUMPEFF1, "0", "0.10", 1, Calculator::PumpPower, "25.25  HP"},
        {FormulaEdit::PF5, "2", "1.00", 1, Calculator::ThreePhase, "110.16  A."},
        {FormulaEdit::EFF5, "0.05", "0.10", 1, Calculator::ThreePhase, "936.34  A."},
        {FormulaEdit::SPEED2, "0", "1.00", 1, Calculator::TorqueFromPower, "525,200.00  LbFt"},
        {FormulaEdit::SPEED2, "", "1.00", 1, Calculator::TorqueFromPower, "525,200.00  LbFt"},
        {FormulaEdit::SPEED2, "2626", "2,626.00", 0, Calculator::TorqueFromPower, "200.00  LbFt"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Edit(c.edit).Name()) + " " + c.typed);
        win::ClearSoundLog();
        Enter(c.edit, c.typed);
        EXPECT_EQ(Edit(c.edit).Text(), c.shown);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_EQ(Result(c.calculator), c.result);
    }
}

TEST_F(EnglishFormulasTest, ThreePhaseComputesTheSelectedQuantityFromItsInputs)
{
    struct Case {
        int selection;
        std::vector<std::string> enabled;
        const char* result;
    };
    const Case cases[] = {
        {0, {"VOLT5", "HP5", "PF5", "EFF5"}, "137.70  A."},
        {1, {"VOLT5", "CURR5", "HP5", "PF5"}, "0.78"},
        {2, {"VOLT5", "CURR5", "HP5", "EFF5"}, "0.73"},
        {3, {"VOLT5", "CURR5", "PF5", "EFF5"}, "108.93  HP"},
        {4, {"VOLT5", "CURR5", "PF5"}, "95.61  kW"},
        {5, {"VOLT5", "CURR5"}, "119.51  KVA"},
    };
    Open();
    gui::TBitBtn& calculate = *dynamic_cast<gui::TBitBtn*>(window->FindComponent("BitBtn12"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        const std::string before = Result(Calculator::ThreePhase);
        Select(*window->SELAC, c.selection);
        // Choosing only enables the inputs; the result waits for Calculate.
        EXPECT_EQ(Result(Calculator::ThreePhase), before);
        std::vector<std::string> enabled;
        for (FormulaEdit edit : {FormulaEdit::VOLT5, FormulaEdit::CURR5, FormulaEdit::HP5, FormulaEdit::PF5,
                                 FormulaEdit::EFF5})
            if (Edit(edit).Enabled())
                enabled.push_back(Edit(edit).Name());
        EXPECT_EQ(enabled, c.enabled);
        Click(calculate);
        EXPECT_EQ(Result(Calculator::ThreePhase), c.result);
    }
}

// Signs, exponents and letters never reach an edit from the keyboard.
TEST_F(EnglishFormulasTest, OnlyDigitsAndSeparatorsCanBeTyped)
{
    Open();
    for (int i = 0; i < shell::FormulaEditCount; ++i) {
        gui::TEdit& edit = Edit(FormulaEdit(i));
        SCOPED_TRACE(edit.Name());
        // The three-phase inputs take typing while their selection uses them.
        for (int selection : {0, 1})
            if (!edit.Enabled())
                Select(*window->SELAC, selection);
        Retype(edit, "-e1x+E");
        EXPECT_EQ(edit.Text(), "1");
        Retype(edit, ".,2");
        EXPECT_EQ(edit.Text(), edit.MaxLength() >= 3 ? ".,2" : ".,");
    }
}

// Pasted text passes the key filter and is cut to the edit's length; it reads as a number only when it
// is wholly one, and no result shows more than single precision holds.
TEST_F(EnglishFormulasTest, PastedTextReadsAsTheNumberItWhollyIs)
{
    struct Case {
        FormulaEdit edit;
        const char* pasted;
        double stored;
        Calculator calculator;
        const char* result;
    };
    const Case cases[] = {
        {FormulaEdit::F1, "-", 0, Calculator::FanPower, "0.00  HP"},
        {FormulaEdit::F1, "1.2.3", 0, Calculator::FanPower, "0.00  HP"},
        {FormulaEdit::F1, "nan", 0, Calculator::FanPower, "0.00  HP"},
        {FormulaEdit::F1, "inf", 0, Calculator::FanPower, "0.00  HP"},
        {FormulaEdit::F1, "abc", 0, Calculator::FanPower, "0.00  HP"},
        {FormulaEdit::F1, "1,2,3", 123, Calculator::FanPower, "0.20  HP"},
        {FormulaEdit::F1, "9e99", 9e99, Calculator::FanPower, "0.20  HP"},
        {FormulaEdit::F1, "1000000", 100000, Calculator::FanPower, "159.49  HP"},
        {FormulaEdit::AMPS, "-5", -5, Calculator::Resistance, "-4.80  Ohm(s)"},
        {FormulaEdit::RAD, "1e9", 1e9, Calculator::TorqueFromForce, "99,999,997,952.00  LbFt"},
        {FormulaEdit::RAD, "9e99", 9e99, Calculator::TorqueFromForce, "Error"},
        // Single precision ends near 3.4e38: 3e38 is shown, its digits past the 15th as zeros, 4e38 fails.
        {FormulaEdit::RAD, "3e36", 3e36, Calculator::TorqueFromForce,
         "300,000,000,549,776,000,000,000,000,000,000,000,000.00  LbFt"},
        {FormulaEdit::RAD, "4e36", 4e36, Calculator::TorqueFromForce, "Error"},
        {FormulaEdit::TRQ1, "9e99", 9e99, Calculator::RotatingPower, "Error"},
        {FormulaEdit::TRQ2, "9e99", 9e99, Calculator::LinearPower, "Error"},
        // Positive, so kept; but written back with two decimals it is 0 when the calculator reads it.
        {FormulaEdit::SPEED2, "9e-99", 0, Calculator::TorqueFromPower, "Error!"},
        {FormulaEdit::POLES, "99", 98, Calculator::SyncSpeed, "73.47  RPM"},
        {FormulaEdit::POLES, "999", 98, Calculator::SyncSpeed, "73.47  RPM"},
    };
    Open();
    for (const Case& c : cases) {
        gui::TEdit& edit = Edit(c.edit);
        SCOPED_TRACE(edit.Name() + " " + c.pasted);
        Paste(edit, c.pasted);
        Press(win::VK_TAB);
        EXPECT_EQ(shell::EnglishFormulaValues()[c.edit], c.stored);
        EXPECT_EQ(Result(c.calculator), c.result);
    }
}

}  // namespace
}  // namespace formulatest
