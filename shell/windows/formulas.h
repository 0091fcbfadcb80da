#pragma once
// TFM: "Useful Formulas (English Units)", the calculators in horsepower, pound-feet, CFM and US gallons.
// Read from its stored data (the resource "TFM"), made once at start-up and shown modally by the main
// window's menu. Its stored values live for the whole run, apart from the metric window's.

#include "shell/windows/FormulaWindow.h"

namespace shell {

class TFM : public TFormulaWindow {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TFM(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

protected:
    FormulaValues& Values() const override;
    const FormulaTextIds& TextIds() const override;
    double FanPower(const FormulaValues& values, Arithmetic& arithmetic) const override;
    double PumpPower(const FormulaValues& values, Arithmetic& arithmetic) const override;
    double RotatingPower(const FormulaValues& values, Arithmetic& arithmetic) const override;
    double LinearPower(const FormulaValues& values, Arithmetic& arithmetic) const override;
    double TorqueFromPower(const FormulaValues& values, Arithmetic& arithmetic) const override;
    double TorqueFromForce(const FormulaValues& values, Arithmetic& arithmetic) const override;
    double AccelTorque(const FormulaValues& values, Arithmetic& arithmetic) const override;
};

// The English window's stored values, shared by every TFM of the run.
FormulaValues& EnglishFormulaValues();
// Sets them to the defaults the calculators start from; part of the library's start.
void InitializeEnglishFormulas();

}  // namespace shell
