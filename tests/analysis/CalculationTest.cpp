/*
 * Runs the yearly cost calculation on a default project and checks the hours, powers, costs and
 * faults it leaves behind. CalculateRivuve takes the edit texts from inputs and the curves, unit
 * factor and custom switches from globals, and writes its results to globals as well, for the fan
 * with 1 and for the pump with 2. The fixture sets curves and switches anew before each test, so a
 * test may change them freely, but a changed input shows in the results only after another call.
 */
#include "tests/analysis/CalculationFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace analysis;
using analysis_test::CalculationTest;

// The expected list counts from 0 and the flow points from 1, so expected[0] belongs to actual[1].
// The list must hold ten values, because its index is not checked.
void ExpectArray(const ByFlowPoint<double>& actual, const std::vector<double>& expected, const char* name)
{
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(actual[i], expected[size_t(i - 1)], 1e-9) << name << "[" << i << "]";
}

// Compares without a tolerance: a cleared array holds exact zeros, and even a tiny remainder would
// be a leftover figure.
void ExpectAllZero(const ByFlowPoint<double>& values, const char* name)
{
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(values[i], 0.0) << name << "[" << i << "]";
}

// Point 1 worked out: 150 * 0.7457 / 0.95 * 0.10 = 11.774, and divided by the drive's 0.97 this
// gives 12.14.
const std::vector<double> kVfdCostPerHour{12.14, 8.85, 6.21, 4.16, 2.62, 1.52, 0.78, 0.33, 0.10, 0.01};
// The control curve acts as a divisor: point 2 is 11.774 * 0.729 / 0.7683 = 11.17, with 0.729 as
// 0.9 cubed. With the vane's 0.81 the same point comes to 10.60. This is why a zero in a curve has
// to be a fault.
const std::vector<double> kDamperCostPerHour{11.77, 11.17, 10.52, 9.85, 9.12, 8.33, 7.45, 6.49, 5.26, 3.57};
const std::vector<double> kVaneCostPerHour{11.77, 10.60, 9.42, 8.24, 7.06, 5.89, 4.71, 3.49, 2.35, 1.13};

TEST_F(CalculationTest, DefaultFanGivesTheWorkedExampleToTheCent)
{
    const CalcStatus status = CalculateRivuve(1, inputs);
    EXPECT_TRUE(status.Ok());
    EXPECT_EQ(YearlyHours, 8760);
    // Each point gets its duty percentage of the 8760 hours, for example 17 % at point 4 gives
    // 1489.2.
    ExpectArray(FanHours, {87.6, 175.2, 788.4, 1489.2, 2102.4, 1489.2, 1138.8, 963.6, 525.6, 0}, "FanHours");
    EXPECT_NEAR(FanTotalHours, 8760, 1e-9);
    ExpectArray(FanVfdCostPerHour, kVfdCostPerHour, "FanVfdCostPerHour");
    ExpectArray(DamperCostPerHour, kDamperCostPerHour, "DamperCostPerHour");
    ExpectArray(InletVaneCostPerHour, kVaneCostPerHour, "InletVaneCostPerHour");
    EXPECT_NEAR(FanVfdYearlyCost, 22735.70, 0.005);
    EXPECT_NEAR(DamperYearlyCost, 75032.03, 0.005);
    EXPECT_NEAR(InletVaneYearlyCost, 56162.11, 0.005);
    // Without speed control the cost per hour stays unrounded: 11.77421 * 8760 = 103142.08, while
    // the rounded 11.77 would give 103105.20.
    EXPECT_NEAR(NoControlYearlyCost, 103142.08, 0.005);
    // The cost per point is the rounded cost per hour times the hours, not rounded itself.
    EXPECT_DOUBLE_EQ(FanVfdPointCost[3], 6.21 * 788.4);
    // The inputs stay readable in their computed form.
    EXPECT_DOUBLE_EQ(RivuveCost, 0.10);
    // Percentages are stored as fractions, so the text "95.0" becomes 0.95; the cost text "12,000"
    // is read with its thousands separator.
    EXPECT_DOUBLE_EQ(MotorEfficiency, 0.95);
    EXPECT_DOUBLE_EQ(VfdCost, 12000);
    // At full flow every curve of 1.0 draws the motor's power.
    EXPECT_DOUBLE_EQ(FanVfdPower[1], 150);
    // The drive's power is 150 as well although its curve holds 0.97: the drive's efficiency
    // enters the cost per hour, not the power.
    EXPECT_DOUBLE_EQ(DamperPower[1], 150);
    EXPECT_DOUBLE_EQ(Custom1Power[1], 150);
}

TEST_F(CalculationTest, DefaultPumpValveEqualsTheDamper)
{
    EXPECT_TRUE(CalculateRivuve(2, inputs).Ok());
    ExpectArray(PumpVfdCostPerHour, kVfdCostPerHour, "PumpVfdCostPerHour");
    // The fixture fills the valve curve with the damper's values, so both methods must come to the
    // same cents.
    ExpectArray(ValveCostPerHour, kDamperCostPerHour, "ValveCostPerHour");
    EXPECT_NEAR(ValveYearlyCost, 75032.03, 0.005);
    EXPECT_NEAR(PumpVfdYearlyCost, 22735.70, 0.005);
    EXPECT_NEAR(NoControlYearlyCost, 103142.08, 0.005);
}

TEST_F(CalculationTest, KilowattAgainstHorsepower)
{
    CalculateRivuve(1, inputs);
    // The results are copied because the second calculation overwrites the same globals.
    const double hp[] = {NoControlYearlyCost, FanVfdYearlyCost, DamperYearlyCost, InletVaneYearlyCost};
    PowerUnitFactor = 1.0;
    CalculateRivuve(1, inputs);
    const double kw[] = {NoControlYearlyCost, FanVfdYearlyCost, DamperYearlyCost, InletVaneYearlyCost};
    // Only the unit factor differs between the two runs, so an unrounded cost must scale by
    // exactly that factor.
    EXPECT_NEAR(hp[0] / kw[0], 0.7457, 1e-12) << "no rounding without speed control";
    // The other methods round each cost per hour to the cent before it is multiplied by the hours.
    for (int m = 1; m < 4; ++m)
        EXPECT_NEAR(hp[m] / kw[m], 0.7457, 2e-3) << m;
}

TEST_F(CalculationTest, YearlyHoursCountContinuousOperationAsAWholeYear)
{
    struct Case {
        const char* weeks;
        int yearly;
    };
    // 24 * 7 * 52 is 8736, yet the full schedule counts as 365 days, 8760 hours. The neighbours
    // show that this holds for 52 weeks alone: 51 gives the plain product 8568, and 53 gives 8904
    // without being capped.
    for (const Case& c : {Case{"52", 8760}, Case{"51", 8568}, Case{"53", 8904}}) {
        inputs.edits[InputEdit::A103] = c.weeks;
        CalculateRivuve(1, inputs);
        EXPECT_EQ(YearlyHours, c.yearly) << c.weeks;
    }
    inputs.edits[InputEdit::A101] = "8";
    inputs.edits[InputEdit::A102] = "5";
    inputs.edits[InputEdit::A103] = "50";
    CalculateRivuve(2, inputs);
    EXPECT_EQ(YearlyHours, 2000);
    // Flow point 5 has 24 % of the duty, and 24 % of 8 * 5 * 50 = 2000 hours is 480.
    EXPECT_DOUBLE_EQ(PumpHours[5], 480);
}

TEST_F(CalculationTest, PumpLeavesTheFanResultsAlone)
{
    CalculateRivuve(1, inputs);
    const double fanVfd = FanVfdYearlyCost;
    const double damper = DamperYearlyCost;
    // Twice the motor power makes the pump's figures differ from the fan's, so a pump run that
    // wrote into the fan's variables would be noticed. The tolerance of 50 below covers the
    // rounding of each cost per hour to the cent.
    inputs.edits[InputEdit::A105] = "300.0";
    CalculateRivuve(2, inputs);
    EXPECT_EQ(FanVfdYearlyCost, fanVfd);
    EXPECT_EQ(DamperYearlyCost, damper);
    EXPECT_NEAR(PumpVfdYearlyCost, 2 * fanVfd, 50);
    // Another application type reads the inputs and computes nothing.
    inputs.edits[InputEdit::A105] = "75.0";
    CalculateRivuve(3, inputs);
    EXPECT_EQ(MotorPower, 75);
    EXPECT_EQ(FanVfdYearlyCost, fanVfd);
}

TEST_F(CalculationTest, ZeroInACurveClearsOnlyThatMethodAndIsReportedOnce)
{
    Custom2Enabled = true;
    CalculateRivuve(1, inputs);
    const double vane = InletVaneYearlyCost;
    // Two zeros in one curve must still give a single fault, as the faults name the curve and not
    // the point.
    DamperCurve[3] = 0;
    DamperCurve[9] = 0;
    // Point 10 has a duty of 0 and so adds no cost, but a zero in the curve there is a fault all
    // the same.
    Custom2Curve[10] = 0;
    const CalcStatus status = CalculateRivuve(1, inputs);
    EXPECT_EQ(status.Faults, (std::vector<CalcFault>{CalcFault::DamperCurve, CalcFault::Custom2Curve}));
    EXPECT_EQ(LastCalcStatus.Faults, status.Faults);
    // No stale figures from the earlier call are left looking valid.
    ExpectAllZero(DamperPower, "DamperPower");
    ExpectAllZero(DamperCostPerHour, "DamperCostPerHour");
    ExpectAllZero(DamperPointCost, "DamperPointCost");
    EXPECT_EQ(DamperYearlyCost, 0);
    EXPECT_EQ(Custom2YearlyCost, 0);
    // An exact match is right here: the vane's inputs did not change, so a fault in another method
    // must not move its figure at all.
    EXPECT_EQ(InletVaneYearlyCost, vane);
    EXPECT_NEAR(FanVfdYearlyCost, 22735.70, 0.005);
    EXPECT_GT(Custom1YearlyCost, 0);

    // The pump does not use the damper curve.
    EXPECT_EQ(CalculateRivuve(2, inputs).Faults, std::vector<CalcFault>{CalcFault::Custom2Curve});
}

TEST_F(CalculationTest, CurveOfACustomControlNotComparedIsNoFaultButIsCleared)
{
    struct Case {
        bool custom1Enabled;
        bool custom2Enabled;
        std::vector<CalcFault> faults;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {CalcFault::Custom1Curve}},
        {false, true, {CalcFault::Custom2Curve}},
        {true, true, {CalcFault::Custom1Curve, CalcFault::Custom2Curve}},
    };
    for (int appType : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(appType) + (c.custom1Enabled ? " custom 1 on" : " custom 1 off")
                         + (c.custom2Enabled ? ", custom 2 on" : ", custom 2 off"));
            // The previous case left zeros in both curves; without refilling them the calculation
            // below would start with a fault.
            Custom1Curve.Fill(1.0);
            Custom2Curve.Fill(1.0);
            Custom1Enabled = c.custom1Enabled;
            Custom2Enabled = c.custom2Enabled;
            ASSERT_TRUE(CalculateRivuve(appType, inputs).Ok());
            // Custom figures are computed even while the control is switched off. Having a cost
            // here proves that the zeros checked below come from clearing and not from a method
            // that never ran.
            ASSERT_GT(Custom1YearlyCost, 0);
            Custom1Curve[5] = 0;
            Custom2Curve[10] = 0;
            // The switches decide only whether a zero is reported; the figures are cleared in all
            // four cases.
            EXPECT_EQ(CalculateRivuve(appType, inputs).Faults, c.faults);
            ExpectAllZero(Custom1Power, "Custom1Power");
            ExpectAllZero(Custom2CostPerHour, "Custom2CostPerHour");
            EXPECT_EQ(Custom1YearlyCost, 0);
            EXPECT_EQ(Custom2YearlyCost, 0);
        }
    }
}

// An efficiency of 0 leaves every method's figures out; the hours and the duty cycle, which no
// efficiency enters, are those of the entries all the same (here a schedule changed with the fault).
TEST_F(CalculationTest, ZeroEfficiencyClearsEveryCostAndKeepsTheHours)
{
    struct Case {
        const char* motorEfficiency;
        double driveEfficiency;
        std::vector<CalcFault> faults;
    };
    const Case cases[] = {
        {"0.0", 0.97, {CalcFault::MotorEfficiency}},
        {"95.0", 0.0, {CalcFault::VfdEfficiency}},
        {"", 0.0, {CalcFault::MotorEfficiency, CalcFault::VfdEfficiency}},
    };
    for (int appType : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(appType) + " " + c.motorEfficiency);
            inputs.edits[InputEdit::A101] = "24";
            inputs.edits[InputEdit::A106] = "95.0";
            VfdCurve.Fill(0.97);
            ASSERT_TRUE(CalculateRivuve(appType, inputs).Ok());
            // The schedule changes together with the efficiency, so hours kept from the good run,
            // 8760, could not pass for the new 4368.
            inputs.edits[InputEdit::A101] = "12";
            inputs.edits[InputEdit::A106] = c.motorEfficiency;
            VfdCurve.Fill(c.driveEfficiency);
            EXPECT_EQ(CalculateRivuve(appType, inputs).Faults, c.faults);
            const auto& duty = appType == 1 ? FanDutyPercent : PumpDutyPercent;
            const auto& hours = appType == 1 ? FanHours : PumpHours;
            EXPECT_EQ(YearlyHours, 12 * 7 * 52);
            EXPECT_EQ(duty[5], 24);
            // 24 % of 4368 hours is 1048.32.
            EXPECT_DOUBLE_EQ(hours[5], 12 * 7 * 52 * 0.24);
            EXPECT_NEAR(appType == 1 ? FanTotalHours : PumpTotalHours, 12 * 7 * 52, 1e-9);
            ExpectAllZero(appType == 1 ? FanVfdCostPerHour : PumpVfdCostPerHour, "VfdCostPerHour");
            ExpectAllZero(appType == 1 ? InletVanePointCost : ValvePointCost, "InletVanePointCost");
            for (double cost : {appType == 1 ? FanVfdYearlyCost : PumpVfdYearlyCost,
                                appType == 1 ? DamperYearlyCost : ValveYearlyCost, Custom1YearlyCost, Custom2YearlyCost,
                                NoControlYearlyCost})
                EXPECT_EQ(cost, 0);
        }
    }
}

TEST_F(CalculationTest, ZeroDutyGivesNoHoursAndNoCost)
{
    // Moving one percent from point 1 to point 10 keeps the duty cycle's sum at 100.
    inputs.duty[0] = "0";
    inputs.duty[9] = "1";
    CalculateRivuve(1, inputs);
    EXPECT_EQ(FanDutyPercent[1], 0);
    EXPECT_EQ(FanHours[1], 0);
    EXPECT_EQ(FanVfdPointCost[1], 0);
    EXPECT_EQ(DamperPointCost[1], 0);
    EXPECT_DOUBLE_EQ(FanVfdCostPerHour[1], 12.14) << "the cost per hour does not depend on the duty";
}

}  // namespace
