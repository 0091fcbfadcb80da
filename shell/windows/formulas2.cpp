/*
 * Calculates the same formulas as the English window, but for metric inputs and results. Each
 * formula converts its inputs to English units, applies the English constant and converts the
 * result back to kilowatts or newton-metres. The class supplies its own values and text
 * identifiers to the base class TFormulaWindow through virtual methods, so nothing typed here
 * reaches the English set. Pressure choices select a conversion factor from a table, after a range
 * check.
 */
#include "shell/windows/formulas2.h"

#include "platform/classes/Reflection.h"

#include <array>

namespace shell {

namespace {

using E = FormulaEdit;

FormulaValues metricValues;

// The identifiers differ from the English window's for the same meaning, so the two tables cannot
// be exchanged.
const FormulaTextIds kMetricTextIds = {
    .Power = "IDS_0",
    .Torque = "IDS_10",
    .Failed = "IDS_11",
    .Error = "IDS_13",
    .Speed = "IDS_16",
    .SlipWarning = "IDS_18",
    .Ohms = "IDS_21",
    .Amps = "IDS_23",
    .Volts = "IDS_25",
    .ThreePhase = {"IDS_27", nullptr, nullptr, "IDS_31", "IDS_0", "IDS_35"},
};

// Conversions to the English units the formulas' constants are made for.
constexpr double kCubicMetresToCfm = 35.314666721;     // m³/min to ft³/min
constexpr double kCubicMetresToGpm = 264.179434502;    // m³/min to US gallons per minute
constexpr double kNewtonMetresToPoundFeet = 0.737562149;
constexpr double kPoundFeetToNewtonMetres = 1.355817948;
constexpr double kNewtonsToPounds = 0.224808943;
constexpr double kMetresToFeet = 3.280839895;
// Used in both directions: results in horsepower are multiplied by it, and an input in kilowatts
// is divided by it.
constexpr double kHorsepowerToKw = 0.7457;

// Inches of water per unit of PRESSURE1's choices: cm of water, Pa, kPa, mbar.
constexpr std::array<double, 4> kInchesOfWater = {0.393700787, 0.004014736, 4.014735773, 0.401473577};
// Feet of head per unit of PRESSURE2's choices: cm of water, Pa, kPa, mbar.
constexpr std::array<double, 4> kFeetOfHead = {0.032808399, 0.000334561, 0.000334561 * 1000, 0.033456131};

// Both pressure tables have four entries, so one test serves them. It must come before the cast to
// size_t, which would turn -1 into a huge index.
bool IsPressureChoice(int index)
{
    return index >= 0 && index < 4;
}

double PoundFeet(double newtonMetres)
{
    return kNewtonMetresToPoundFeet * newtonMetres;
}

}  // namespace

FormulaValues& MetricFormulaValues()
{
    return metricValues;
}

void InitializeMetricFormulas()
{
    FormulaValues& v = metricValues;
    // Starts from an empty set, then fills in defaults for a 50 Hz supply: four poles give a
    // synchronous speed of 120 * 50 / 4 = 1500.
    v = FormulaValues{};
    v[E::F1] = 1000, v[E::FANPRESS] = 50, v[E::FANEFF1] = 0.95;
    v[E::GPM] = 1000, v[E::PUMPPRES] = 10, v[E::GRAVITY1] = 1, v[E::PUMPEFF1] = 0.95;
    v[E::TRQ1] = 10, v[E::SPEED1] = 1500;
    v[E::TRQ2] = 100, v[E::VELO] = 1000;
    v[E::HP1] = 100, v[E::SPEED2] = 1500;
    v[E::FORCE1] = 100, v[E::RAD] = 10;
    v[E::FLT] = 100, v[E::BDT] = 50, v[E::LRT] = 10;
    v[E::FREQ] = 50, v[E::POLES] = 4;
    v[E::SYNCSPEED] = 1500, v[E::FULLSPEED] = 1458;
    v[E::VOLTS] = 24, v[E::AMPS] = 10;
    v[E::VOLTS2] = 24, v[E::RES1] = 2.4;
    v[E::AMPS2] = 10, v[E::RES2] = 2.4;
    v[E::VOLT5] = 400, v[E::CURR5] = 150, v[E::HP5] = 90, v[E::PF5] = 0.8, v[E::EFF5] = 0.85;
}

TFM2::TFM2(classes::TComponent* owner) : TFormulaWindow(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TFM2::StaticClass()
{
    static const classes::TClassInfo info("TFM2", &TFormulaWindow::StaticClass());
    return info;
}

FormulaValues& TFM2::Values() const
{
    return metricValues;
}

const FormulaTextIds& TFM2::TextIds() const
{
    return kMetricTextIds;
}

double TFM2::FanPower(const FormulaValues& v, Arithmetic& a) const
{
    if (!IsPressureChoice(v.Pressure1)) {
        a.Fail();
        return 0;
    }
    const double inches = kInchesOfWater[std::size_t(v.Pressure1)];
    // With the defaults and cm of water: 1000 m³/min is about 35315 ft³/min and 50 cm about 19.69
    // inches, which gives about 115.1 horsepower, or 85.9 kW.
    return kHorsepowerToKw * a.Divide(kCubicMetresToCfm * v[E::F1] * inches * v[E::FANPRESS], 6356 * v[E::FANEFF1]);
}

double TFM2::PumpPower(const FormulaValues& v, Arithmetic& a) const
{
    if (!IsPressureChoice(v.Pressure2)) {
        a.Fail();
        return 0;
    }
    const double feet = kFeetOfHead[std::size_t(v.Pressure2)];
    // With the defaults and cm of water: 10 cm is about 0.328 feet, and 264179 * 0.328 / (3960 *
    // 0.95) is about 23.0 horsepower, or 17.2 kW.
    return kHorsepowerToKw * a.Divide(kCubicMetresToGpm * v[E::GPM] * feet * v[E::PUMPPRES] * v[E::GRAVITY1],
                                      3960 * v[E::PUMPEFF1]);
}

double TFM2::RotatingPower(const FormulaValues& v, Arithmetic&) const
{
    // 10 N·m is about 7.38 pound-feet; at 1500 revolutions per minute that is about 2.11
    // horsepower, or 1.57 kW.
    return kHorsepowerToKw * (PoundFeet(v[E::TRQ1]) * v[E::SPEED1] / 5252);
}

double TFM2::LinearPower(const FormulaValues& v, Arithmetic&) const
{
    // The constant 33000 is per minute, so the speed counts as metres per minute: 100 N at 1000
    // m/min gives about 2.24 horsepower, or 1.67 kW.
    return kHorsepowerToKw * (kNewtonsToPounds * v[E::TRQ2] * kMetresToFeet * v[E::VELO] / 33000);
}

double TFM2::TorqueFromPower(const FormulaValues& v, Arithmetic& a) const
{
    // 100 kW is about 134.1 horsepower; times 5252 / 1500 that is about 469.5 pound-feet, or 636.6
    // N·m.
    return kPoundFeetToNewtonMetres * a.Divide(v[E::HP1] / kHorsepowerToKw * 5252, v[E::SPEED2]);
}

double TFM2::TorqueFromForce(const FormulaValues& v, Arithmetic&) const
{
    // The conversions cancel out but for rounding: 10 m and 100 N give about 1000 N·m.
    return kPoundFeetToNewtonMetres * (kMetresToFeet * v[E::RAD] * v[E::FORCE1] * kNewtonsToPounds);
}

double TFM2::AccelTorque(const FormulaValues& v, Arithmetic&) const
{
    // Despite its name this is still the sum; the division by 3 follows in the return. The
    // defaults give about 99.6 pound-feet here and 45 N·m as the result.
    const double average = (PoundFeet(v[E::FLT]) + PoundFeet(v[E::BDT])) / 2 + PoundFeet(v[E::BDT]) + PoundFeet(v[E::LRT]);
    return kPoundFeetToNewtonMetres * average / 3;
}

}  // namespace shell
