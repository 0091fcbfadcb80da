/*
 * Turns the entered texts into the cost estimate of one fan or pump. CalculateRivuve refreshes the
 * inputs, picks the set of result variables that belongs to the application and hands it to
 * Calculate. That checks the divisors, spreads the yearly hours over the flow points, and takes
 * each control method from power to cost per hour, cost per point and yearly sum. The results stay
 * in namespace-wide variables, so a call overwrites those it shares with the previous one. Inputs
 * must be read afresh before each Calculate, because it rescales two of them in place.
 */
#include "analysis/Calculation.h"

#include "analysis/NumberText.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>

namespace analysis {

CalcStatus LastCalcStatus;

std::int32_t HoursPerDay = 0;
std::int32_t DaysPerWeek = 0;
std::int32_t WeeksPerYear = 0;
double RivuveCost = 0;
double MotorPower = 0;
double MotorEfficiency = 0;
double VfdEfficiency = 0;
double IncentiveAmount = 0;
double VfdCost = 0;

std::int32_t YearlyHours = 0;
ByFlowPoint<std::int32_t> FanDutyPercent;
ByFlowPoint<std::int32_t> PumpDutyPercent;
ByFlowPoint<double> FanHours;
ByFlowPoint<double> PumpHours;
double FanTotalHours = 0;
double PumpTotalHours = 0;

ByFlowPoint<double> FanVfdPower;
ByFlowPoint<double> PumpVfdPower;
ByFlowPoint<double> DamperPower;
ByFlowPoint<double> InletVanePower;
ByFlowPoint<double> ValvePower;
ByFlowPoint<double> Custom1Power;
ByFlowPoint<double> Custom2Power;

ByFlowPoint<double> FanVfdCostPerHour;
ByFlowPoint<double> PumpVfdCostPerHour;
ByFlowPoint<double> DamperCostPerHour;
ByFlowPoint<double> InletVaneCostPerHour;
ByFlowPoint<double> ValveCostPerHour;
ByFlowPoint<double> Custom1CostPerHour;
ByFlowPoint<double> Custom2CostPerHour;

ByFlowPoint<double> FanVfdPointCost;
ByFlowPoint<double> PumpVfdPointCost;
ByFlowPoint<double> DamperPointCost;
ByFlowPoint<double> InletVanePointCost;
ByFlowPoint<double> ValvePointCost;
ByFlowPoint<double> Custom1PointCost;
ByFlowPoint<double> Custom2PointCost;

double FanVfdYearlyCost = 0;
double PumpVfdYearlyCost = 0;
double DamperYearlyCost = 0;
double InletVaneYearlyCost = 0;
double ValveYearlyCost = 0;
double Custom1YearlyCost = 0;
double Custom2YearlyCost = 0;
double NoControlYearlyCost = 0;

const char* CalcFaultName(CalcFault fault)
{
    switch (fault) {
    case CalcFault::MotorEfficiency: return "MotorEfficiency";
    case CalcFault::VfdEfficiency: return "VfdEfficiency";
    case CalcFault::DamperCurve: return "DamperCurve";
    case CalcFault::InletVaneCurve: return "InletVaneCurve";
    case CalcFault::ValveCurve: return "ValveCurve";
    case CalcFault::Custom1Curve: return "Custom1Curve";
    case CalcFault::Custom2Curve: return "Custom2Curve";
    }
    return "";
}

bool CalcStatus::Has(CalcFault fault) const
{
    return std::find(Faults.begin(), Faults.end(), fault) != Faults.end();
}

namespace {

// The arrays of one control method. The drive has no curve: its efficiency divides its cost instead.
struct MethodArrays {
    ByFlowPoint<double>& power;
    ByFlowPoint<double>& costPerHour;
    ByFlowPoint<double>& pointCost;
    double& yearlyCost;
    // Null marks the drive; ComputePower, ComputeCosts and the zero check in Calculate all branch
    // on it.
    const ControlCurve* curve;
    // Read only after a curve was found to hold a zero, so the drive's entry here has no effect.
    CalcFault curveFault;
};

// Holds references, so copying an Application still leaves both copies writing to the same
// program-wide variables.
struct Application {
    ByFlowPoint<std::int32_t>& dutyPercent;
    ByFlowPoint<double>& hours;
    double& totalHours;
    std::vector<MethodArrays> methods;   // the drive first
};

Application FanApplication()
{
    return {FanDutyPercent, FanHours, FanTotalHours,
            {{FanVfdPower, FanVfdCostPerHour, FanVfdPointCost, FanVfdYearlyCost, nullptr, CalcFault::VfdEfficiency},
             {DamperPower, DamperCostPerHour, DamperPointCost, DamperYearlyCost, &DamperCurve, CalcFault::DamperCurve},
             {InletVanePower, InletVaneCostPerHour, InletVanePointCost, InletVaneYearlyCost, &InletVaneCurve,
              CalcFault::InletVaneCurve},
             {Custom1Power, Custom1CostPerHour, Custom1PointCost, Custom1YearlyCost, &Custom1Curve,
              CalcFault::Custom1Curve},
             {Custom2Power, Custom2CostPerHour, Custom2PointCost, Custom2YearlyCost, &Custom2Curve,
              CalcFault::Custom2Curve}}};
}

// The custom controls' arrays are the same ones FanApplication names, so a pump estimate replaces
// a fan estimate's custom figures, and the other way round.
Application PumpApplication()
{
    return {PumpDutyPercent, PumpHours, PumpTotalHours,
            {{PumpVfdPower, PumpVfdCostPerHour, PumpVfdPointCost, PumpVfdYearlyCost, nullptr, CalcFault::VfdEfficiency},
             {ValvePower, ValveCostPerHour, ValvePointCost, ValveYearlyCost, &ValveCurve, CalcFault::ValveCurve},
             {Custom1Power, Custom1CostPerHour, Custom1PointCost, Custom1YearlyCost, &Custom1Curve,
              CalcFault::Custom1Curve},
             {Custom2Power, Custom2CostPerHour, Custom2PointCost, Custom2YearlyCost, &Custom2Curve,
              CalcFault::Custom2Curve}}};
}

void ReadInputs(const RivuveInputs& inputs)
{
    HoursPerDay = TextToInt(inputs.EditText(InputEdit::A101));
    DaysPerWeek = TextToInt(inputs.EditText(InputEdit::A102));
    WeeksPerYear = TextToInt(inputs.EditText(InputEdit::A103));
    RivuveCost = TextToDouble(inputs.EditText(InputEdit::A104));
    MotorPower = TextToDouble(inputs.EditText(InputEdit::A105));
    MotorEfficiency = TextToDouble(inputs.EditText(InputEdit::A106));
    // The drive's efficiency has no entry field here: it is taken from the curve at flow point 1,
    // already a fraction, and so is not divided by 100 in Calculate.
    VfdEfficiency = VfdCurve[1];
    IncentiveAmount = TextToDouble(inputs.EditText(InputEdit::A108));
    VfdCost = TextToDouble(inputs.EditText(InputEdit::A109));
}

void ComputeYearlyHours()
{
    // 64-bit, so absurd entries cannot overflow; the window's limits keep the product far below 2^31.
    const std::int64_t product = std::int64_t(HoursPerDay) * DaysPerWeek * WeeksPerYear;
    // Continuous operation, 24 x 7 x 52, counts as a whole year of 365 days.
    YearlyHours = product == 8736 ? 8760 : std::int32_t(product);
}

// Splits YearlyHours by the duty cycle, so ComputeYearlyHours must have run. With 4000 hours and a
// duty of 25, the point gets 1000 hours. Nothing here makes the duties add up to 100; totalHours
// is the sum of what was entered.
void ComputeHoursPerPoint(Application& app, const RivuveInputs& inputs)
{
    app.totalHours = 0;
    for (int i = 1; i <= FlowPointCount; ++i) {
        app.dutyPercent[i] = TextToInt(inputs.DutyCycleText(i));
        // Dividing by 100.0 keeps the fraction; an integer division would turn every duty below
        // 100 into 0.
        app.hours[i] = YearlyHours * (app.dutyPercent[i] / 100.0);
        app.totalHours += app.hours[i];
    }
}

// One zero at any flow point rules out the whole method, even where the duty cycle gives that
// point no hours, because ComputePower divides by every point.
bool CurveHoldsZero(const ControlCurve& curve)
{
    return std::find(curve.begin(), curve.end(), 0.0) != curve.end();
}

// A custom control that is not compared shows nothing, so a fault in its curve has nobody to concern.
bool CurveFaultReported(CalcFault fault)
{
    if (fault == CalcFault::Custom1Curve)
        return Custom1Enabled;
    if (fault == CalcFault::Custom2Curve)
        return Custom2Enabled;
    return true;
}

// Zeros overwrite whatever an earlier call left, so a method that is skipped does not keep figures
// belonging to other inputs.
void ClearMethod(MethodArrays& method)
{
    method.power.Fill(0);
    method.costPerHour.Fill(0);
    method.pointCost.Fill(0);
    method.yearlyCost = 0;
}

// Every method's figures, and the motor's at full speed: an efficiency of 0 leaves none of them. The
// hours and the duty cycle depend on no efficiency and stand.
void ClearCosts(Application& app)
{
    for (MethodArrays& method : app.methods)
        ClearMethod(method);
    NoControlYearlyCost = 0;
}

// Power falls with the cube of the flow. Point 3 is 80 % flow: 0.8 cubed is 0.512, so a 100 HP
// motor needs 51.2, and a curve value of 0.8 raises that to 64. The curve must hold no zero;
// Calculate checks this first.
void ComputePower(MethodArrays& method)
{
    for (int i = 1; i <= FlowPointCount; ++i) {
        const long double q = 0.1L * (11 - i);
        const long double cube = q * q * q;
        method.power[i] = method.curve ? double(cube * MotorPower / (*method.curve)[i]) : double(cube * MotorPower);
    }
}

// Money per hour is kept to the cent, as it is shown; the rounding goes through the fixed-point text.
double RoundToCents(double value)
{
    int errorPos;
    return rtl::ValFloat(FixedText(2, value), errorPos);
}

// Needs the powers from ComputePower and the hours from ComputeHoursPerPoint. Power 51.2 at a
// factor of 1, a price of 0.10 and a motor efficiency of 0.9 gives 5.6889, kept as 5.69; over 1000
// hours that is 5690.
void ComputeCosts(MethodArrays& method, const ByFlowPoint<double>& hours)
{
    // A curve has already been applied to the power, so only the motor's losses remain. The
    // drive's power is still undivided, and its efficiency enters here: 0.9 x 0.96 makes the
    // divisor 0.864.
    const long double divisor = method.curve ? (long double)MotorEfficiency
                                             : (long double)MotorEfficiency * VfdEfficiency;
    method.yearlyCost = 0;
    for (int i = 1; i <= FlowPointCount; ++i) {
        const long double cost = (long double)method.power[i] * PowerUnitFactor * RivuveCost / divisor;
        method.costPerHour[i] = RoundToCents(double(cost));
        // Multiplies the rounded rate, so the yearly figure agrees with the hourly costs shown,
        // not with the unrounded ones.
        method.pointCost[i] = method.costPerHour[i] * hours[i];
        method.yearlyCost += method.pointCost[i];
    }
}

CalcStatus Calculate(Application app, const RivuveInputs& inputs)
{
    CalcStatus status;
    // Both values are scaled in place. A second pass without ReadInputs in between would divide
    // them again, turning 0.12 into 0.0012.
    RivuveCost = RivuveCost / 100;
    MotorEfficiency = MotorEfficiency / 100;
    // Both efficiencies are tested before anything returns, so one call can report the two faults
    // together.
    if (MotorEfficiency == 0)
        status.Faults.push_back(CalcFault::MotorEfficiency);
    if (VfdEfficiency == 0)
        status.Faults.push_back(CalcFault::VfdEfficiency);
    ComputeYearlyHours();
    ComputeHoursPerPoint(app, inputs);
    // The hours are computed before this exit, which is why they stand when an efficiency is 0.
    if (!status.Ok()) {
        ClearCosts(app);
        return status;
    }

    // Divides by the motor efficiency, so it must stay below the exit above. Unlike the methods'
    // costs it is not rounded per hour: 4000 hours at 100 kW, efficiency 0.9 and price 0.10 give
    // 44444.44.
    NoControlYearlyCost = YearlyHours * MotorPower / MotorEfficiency * PowerUnitFactor * RivuveCost;
    for (MethodArrays& method : app.methods) {
        if (method.curve && CurveHoldsZero(*method.curve)) {
            if (CurveFaultReported(method.curveFault))
                status.Faults.push_back(method.curveFault);
            ClearMethod(method);
            // A bad curve costs only its own method; the remaining ones are still computed.
            continue;
        }
        ComputePower(method);
        ComputeCosts(method, app.hours);
    }
    return status;
}

}  // namespace

CalcStatus CalculateRivuve(int appType, const RivuveInputs& inputs)
{
    ReadInputs(inputs);
    CalcStatus status;
    if (appType == 1)
        status = Calculate(FanApplication(), inputs);
    else if (appType == 2)
        status = Calculate(PumpApplication(), inputs);
    // For another appType the status is empty, so Ok() holds although no results were written and
    // the earlier ones still stand.
    LastCalcStatus = status;
    return status;
}

}  // namespace analysis
