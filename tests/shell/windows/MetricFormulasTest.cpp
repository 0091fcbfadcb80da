// The metric calculators: their results from the defaults, their pressure units against each other, their
// own texts, and values kept apart from the English window's.

#include "tests/shell/windows/FormulaFixture.h"

namespace formulatest {
namespace {

class MetricFormulasTest : public FormulaWindowTest {
protected:
    void SetUp() override
    {
        FormulaWindowTest::SetUp();
        window = metric;
    }
};

TEST_F(MetricFormulasTest, TheDefaultsGiveThePublishedResults)
{
    Open();
    const std::pair<Calculator, const char*> expected[] = {
        {Calculator::FanPower, "85.85  kW"},         {Calculator::PumpPower, "17.18  kW"},
        {Calculator::RotatingPower, "1.57  kW"},     {Calculator::LinearPower, "1.67  kW"},
        {Calculator::TorqueFromPower, "636.61  Nm"}, {Calculator::TorqueFromForce, "1,000.00  Nm"},
        {Calculator::AccelTorque, "45.00  Nm"},      {Calculator::SyncSpeed, "1,500.00  RPM"},
        {Calculator::Slip, "2.80 %"},                {Calculator::Resistance, "2.40  Ohm(s)"},
        {Calculator::Current, "10.00  Amp(s)"},      {Calculator::Voltage, "24.00  Volt(s)"},
        {Calculator::ThreePhase, "142.52  A."},
    };
    for (const auto& [calculator, text] : expected)
        EXPECT_EQ(Result(calculator), text) << int(calculator);
    EXPECT_EQ(Edit(FormulaEdit::SPEED1).Text(), "1,500.00");
    EXPECT_EQ(Edit(FormulaEdit::HP5).Text(), "90.00");
    EXPECT_TRUE(Messages().empty());
}

// One pressure in two units gives one power: 1 kPa is 1000 Pa for the pump, 1 mbar is 100 Pa for the fan.
TEST_F(MetricFormulasTest, APressureGivesOnePowerInEveryUnit)
{
    struct Case {
        gui::TComboBox* combo;
        FormulaEdit pressure;
        Calculator calculator;
        std::pair<int, const char*> first;
        std::pair<int, const char*> second;
    };
    Open();
    const Case cases[] = {
        {window->PRESSURE2, FormulaEdit::PUMPPRES, Calculator::PumpPower, {2, "1"}, {1, "1000"}},
        {window->PRESSURE1, FormulaEdit::FANPRESS, Calculator::FanPower, {3, "1"}, {1, "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo->Name());
        Select(*c.combo, c.first.first);
        Enter(c.pressure, c.first.second);
        const std::string first = Result(c.calculator);
        Select(*c.combo, c.second.first);
        Enter(c.pressure, c.second.second);
        EXPECT_EQ(Result(c.calculator), first);
        EXPECT_NE(first, "");
    }
}

TEST_F(MetricFormulasTest, FailuresShowTheMetricWindowsTexts)
{
    Open();
    Enter(FormulaEdit::FULLSPEED, "1600");
    EXPECT_EQ(Result(Calculator::Slip), "Error!");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Synchronous Speed must to be greater or equal to Full Load RPM!"});
    Enter(FormulaEdit::AMPS, "0");
    EXPECT_EQ(Result(Calculator::Resistance), "Error");
    Enter(FormulaEdit::SPEED2, "0");
    EXPECT_EQ(Result(Calculator::TorqueFromPower), "954,908.94  Nm");  // 1 rpm after the clamp
    Select(*window->SELAC, 2);
    Enter(FormulaEdit::CURR5, "0");
    EXPECT_EQ(Result(Calculator::ThreePhase), " Error");
    Paste(Edit(FormulaEdit::TRQ1), "9e99");
    Press(win::VK_TAB);
    EXPECT_EQ(Result(Calculator::RotatingPower), "Error");
}

// The two windows keep their own values: what one calculates never shows in the other.
TEST_F(MetricFormulasTest, TheWindowsKeepSeparateValues)
{
    Open(english);
    Enter(FormulaEdit::TRQ1, "20");
    Select(*window->PRESSURE1, 2);
    Close();
    Open(metric);
    EXPECT_EQ(Edit(FormulaEdit::TRQ1).Text(), "10.00");
    EXPECT_EQ(window->PRESSURE1->ItemIndex(), 0);
    EXPECT_EQ(Result(Calculator::RotatingPower), "1.57  kW");
    Enter(FormulaEdit::TRQ1, "30");
    Close();
    Open(english);
    EXPECT_EQ(Edit(FormulaEdit::TRQ1).Text(), "20.00");
    EXPECT_EQ(window->PRESSURE1->ItemIndex(), 2);
    EXPECT_EQ(shell::MetricFormulaValues()[FormulaEdit::TRQ1], 30);
    EXPECT_EQ(shell::EnglishFormulaValues()[FormulaEdit::TRQ1], 20);
}

// With ',' as the decimal and '.' as the thousands separator the results are written the locale's way
// too, so that the synchronous speed of 1500 reads as that and not as "1.500.00" (150000 read back).
TEST_F(MetricFormulasTest, ADecimalCommaLocaleWritesResultsItsWay)
{
    UseSeparators(',', '.');
    Open();
    EXPECT_EQ(Edit(FormulaEdit::F1).Text(), "1.000,00");
    EXPECT_EQ(Result(Calculator::FanPower), "85,85  kW");
    EXPECT_EQ(Result(Calculator::SyncSpeed), "1.500,00  RPM");
    EXPECT_EQ(Result(Calculator::TorqueFromForce), "1.000,00  Nm");
    Click(*dynamic_cast<gui::TBitBtn*>(window->FindComponent("CALC1")));
    EXPECT_EQ(shell::MetricFormulaValues()[FormulaEdit::F1], 1000);
    EXPECT_EQ(Result(Calculator::FanPower), "85,85  kW");
}

}  // namespace
}  // namespace formulatest
