/*
 * Calculates the formulas in English units and keeps the values they start from. The base class
 * TFormulaWindow reaches this code through virtual methods: Values and TextIds hand it the stored
 * inputs and the text identifiers, and the formula methods turn a set of inputs into one result.
 * The formulas are const and take their inputs as a parameter. Divisions by an input go through
 * the Arithmetic object, divisions by a constant are written directly.
 */
#include "shell/windows/formulas.h"

#include "platform/classes/Reflection.h"

namespace shell {

namespace {

using E = FormulaEdit;

FormulaValues englishValues;

// The null entries of ThreePhase are places without a text of their own, so a reader of the array
// has to allow for them.
const FormulaTextIds kEnglishTextIds = {
    .Power = "IDS_0",
    .Torque = "IDS_7",
    .Failed = "IDS_8",
    .Error = "IDS_10",
    .Speed = "IDS_13",
    .SlipWarning = "IDS_15",
    .Ohms = "IDS_18",
    .Amps = "IDS_20",
    .Volts = "IDS_22",
    .ThreePhase = {"IDS_24", nullptr, nullptr, "IDS_0", "IDS_30", "IDS_32"},
};

}  // namespace

FormulaValues& EnglishFormulaValues()
{
    return englishValues;
}

void InitializeEnglishFormulas()
{
    FormulaValues& v = englishValues;
    // Clears the whole set first, so fields not named below return to their initial state as well.
    v = FormulaValues{};
    v[E::F1] = 1000, v[E::FANPRESS] = 50, v[E::FANEFF1] = 0.95;
    v[E::GPM] = 1000, v[E::PUMPPRES] = 10, v[E::GRAVITY1] = 1, v[E::PUMPEFF1] = 0.95;
    v[E::TRQ1] = 10, v[E::SPEED1] = 1750;
    v[E::TRQ2] = 100, v[E::VELO] = 1000;
    v[E::HP1] = 100, v[E::SPEED2] = 1750;
    v[E::FORCE1] = 100, v[E::RAD] = 10;
    v[E::FLT] = 100, v[E::BDT] = 50, v[E::LRT] = 10;
    v[E::FREQ] = 60, v[E::POLES] = 4;
    v[E::SYNCSPEED] = 1800, v[E::FULLSPEED] = 1750;
    v[E::VOLTS] = 24, v[E::AMPS] = 10;
    v[E::VOLTS2] = 24, v[E::RES1] = 2.4;
    v[E::AMPS2] = 10, v[E::RES2] = 2.4;
    v[E::VOLT5] = 460, v[E::CURR5] = 150, v[E::HP5] = 100, v[E::PF5] = 0.8, v[E::EFF5] = 0.85;
}

TFM::TFM(classes::TComponent* owner) : TFormulaWindow(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TFM::StaticClass()
{
    static const classes::TClassInfo info("TFM", &TFormulaWindow::StaticClass());
    return info;
}

FormulaValues& TFM::Values() const
{
    return englishValues;
}

const FormulaTextIds& TFM::TextIds() const
{
    return kEnglishTextIds;
}

double TFM::FanPower(const FormulaValues& v, Arithmetic& a) const
{
    // PRESSURE1: pounds per square foot, pounds per square inch, inches of water.
    static constexpr double kFactor[] = {33000, 229, 6356};
    // The index is tested before it selects a factor, as a value outside the table would read past
    // it. The 0 returned has no meaning once Fail is called.
    if (v.Pressure1 < 0 || v.Pressure1 > 2) {
        a.Fail();
        return 0;
    }
    // With the defaults and inches of water: 1000 * 50 / (6356 * 0.95) gives about 8.28
    // horsepower.
    return a.Divide(v[E::F1] * v[E::FANPRESS], kFactor[v.Pressure1] * v[E::FANEFF1]);
}

double TFM::PumpPower(const FormulaValues& v, Arithmetic& a) const
{
    // PRESSURE2: feet of water head, pounds per square inch.
    static constexpr double kFactor[] = {3960, 1713};
    if (v.Pressure2 < 0 || v.Pressure2 > 1) {
        a.Fail();
        return 0;
    }
    // With the defaults and feet of head: 1000 * 10 * 1 / (3960 * 0.95) gives about 2.66
    // horsepower.
    return a.Divide(v[E::GPM] * v[E::PUMPPRES] * v[E::GRAVITY1], kFactor[v.Pressure2] * v[E::PUMPEFF1]);
}

double TFM::RotatingPower(const FormulaValues& v, Arithmetic&) const
{
    // 5252 is 33000 / 2π rounded, for pound-feet and revolutions per minute: 10 * 1750 / 5252 is
    // about 3.33 horsepower.
    return v[E::TRQ1] * v[E::SPEED1] / 5252;
}

double TFM::LinearPower(const FormulaValues& v, Arithmetic&) const
{
    return v[E::TRQ2] * v[E::VELO] / 33000;
}

double TFM::TorqueFromPower(const FormulaValues& v, Arithmetic& a) const
{
    // RotatingPower solved for the torque: 100 * 5252 / 1750 is about 300 pound-feet. The speed is
    // an input and may be 0, hence Divide.
    return a.Divide(v[E::HP1] * 5252, v[E::SPEED2]);
}

double TFM::TorqueFromForce(const FormulaValues& v, Arithmetic&) const
{
    return v[E::RAD] * v[E::FORCE1];
}

double TFM::AccelTorque(const FormulaValues& v, Arithmetic&) const
{
    // BDT counts twice, once in the mean with FLT and once alone: ((100 + 50) / 2 + 50 + 10) / 3 =
    // 45.
    return ((v[E::FLT] + v[E::BDT]) / 2 + v[E::BDT] + v[E::LRT]) / 3;
}

}  // namespace shell
