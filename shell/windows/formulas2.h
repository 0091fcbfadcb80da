#pragma once
// TFM2: "Useful Formulas (Metric Units)", the calculators in kW, newton-metres, m³/min and pascals. Its
// formulas turn the metric inputs into English units, apply the English constants and turn the result
// back. Read from its stored data (the resource "TFM2"), made once at start-up and shown modally by the
// main window's menu. Its stored values live for the whole run, apart from the English window's.

#include "shell/windows/FormulaWindow.h"

namespace shell {

class TFM2 : public TFormulaWindow {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TFM2(classes::TComponent* owner);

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

// The metric window's stored values, shared by every TFM2 of the run.
FormulaValues& MetricFormulaValues();
// Sets them to the defaults the calculators start from; part of the library's start.
void InitializeMetricFormulas();

}  // namespace shell
