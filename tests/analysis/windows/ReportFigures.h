#pragma once
// The figures the energy report must print, computed by the test from the project's parameters by the
// estimate's own formulas (yearly hours, power by the cube of the flow, cost per hour rounded to the cent,
// weighted by the duty cycle's hours), independently of the program's calculation: yearly costs C,
// savings S = C - V against the drive, one-time payback (drive cost - motor power x incentive) / S.
// Texts are formed as the report forms them: grouped by thousands with ',', '.' before the decimals.

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "platform/rtl/CodePage.h"
#include "tests/support/GroupedNumber.h"

#include <cmath>
#include <string>
#include <vector>

namespace reportfigures {

using testsupport::Grouped;

struct Method {
    std::string name;    // as the report's cost rows name it
    double yearlyCost;   // C
};

struct Figures {
    bool fan = true;
    std::string currency;   // UTF-8
    std::string powerUnit;  // "HP" or "kW"
    int yearlyHours = 0;    // the schedule's product, 8736 counted as 8760
    int duty[11] = {};      // percentages by flow point 1..10 (100 % .. 10 %)
    double costPerKwh = 0, motorPower = 0, motorEfficiency = 0, vfdEfficiency = 0, incentive = 0, vfdCost = 0;
    double vfd = 0;                 // V
    std::vector<Method> compared;   // the methods the drive is compared with, as the window shows them

    double Savings(const Method& m) const { return m.yearlyCost - vfd; }
    double Payback(const Method& m) const { return (vfdCost - motorPower * incentive) / Savings(m); }

    // The price of a kWh with the decimals it has, two to four.
    std::string Price() const
    {
        std::string price = Grouped(costPerKwh, 4);
        for (int decimals = 4; decimals > 2 && price.back() == '0'; --decimals)
            price.pop_back();
        return price;
    }

    // The texts the first page must hold, as pdftotext reads them. The hours are those the costs count.
    std::vector<std::string> FirstPageTexts() const
    {
        std::vector<std::string> texts = {
            currency + " " + Price(),
            Grouped(motorPower, 1) + " " + powerUnit,
            Grouped(motorEfficiency * 100, 1) + " %",
            Grouped(vfdEfficiency * 100, 1) + " %",
            Grouped(incentive, 1) + " " + currency + "/" + powerUnit,
            currency + " " + Grouped(vfdCost, 0),
            Grouped(yearlyHours, 0) + " Hours",
            Grouped(yearlyHours * duty[5] / 100.0, 1) + " Hrs",
            std::to_string(duty[5]) + " %",
            currency + " " + Grouped(vfd, 0),
            fan ? "Fan Application" : "Pump Application",
            "Page:",
            "1/2",
            "Pellawinsbry Rivuve Savings Estimator",
            "This Rivuve Estimation is based on available data",
        };
        for (const Method& m : compared) {
            texts.push_back(currency + " " + Grouped(m.yearlyCost, 0));
            texts.push_back(currency + " " + Grouped(Savings(m), 0));
            texts.push_back(Grouped(Payback(m), 3) + " Years");
        }
        return texts;
    }
};

namespace detail {

inline float Param(int number)
{
    return analysis::ParamTable[number]->Value;
}

// The yearly cost of a controlled method: at each flow point the power Q^3 x P divided by the method's
// curve value, per hour at the cost of energy, rounded to the cent, times the point's hours.
inline double YearlyCost(const Figures& f, double powerFactor, int firstCurveParam, bool drive)
{
    double total = 0;
    for (int i = 1; i <= 10; ++i) {
        const double q = 0.1 * (11 - i);
        const double divisor = drive ? f.motorEfficiency * f.vfdEfficiency
                                     : f.motorEfficiency * double(Param(firstCurveParam + i - 1));
        const double perHour = std::round(q * q * q * f.motorPower * powerFactor * f.costPerKwh / divisor * 100) / 100;
        total += perHour * (f.yearlyHours * (f.duty[i] / 100.0));
    }
    return total;
}

}  // namespace detail

// The figures of the project in ParamTable for application 1 (fan) or 2 (pump), with the custom
// controls off.
inline Figures Compute(int application)
{
    using detail::Param;
    Figures f;
    f.fan = application == 1;
    f.currency = rtl::AnsiToUtf8(analysis::CurrencySymbol.Str());
    f.powerUnit = analysis::PowerInKW ? "kW" : "HP";
    const double powerFactor = analysis::PowerInKW ? 1.0 : 0.7457;
    const int hours = int(std::lround(Param(1))) * int(std::lround(Param(2))) * int(std::lround(Param(3)));
    f.yearlyHours = hours == 8736 ? 8760 : hours;
    for (int i = 1; i <= 10; ++i)
        f.duty[i] = int(std::lround(Param(9 + i)));
    f.costPerKwh = Param(4) / 100.0;
    f.motorPower = Param(5);
    f.motorEfficiency = Param(6) / 100.0;
    f.vfdEfficiency = Param(20);
    f.incentive = Param(8);
    f.vfdCost = Param(9);
    f.vfd = detail::YearlyCost(f, powerFactor, 0, true);
    const double noControl = f.yearlyHours * f.motorPower / f.motorEfficiency * powerFactor * f.costPerKwh;
    f.compared.push_back({"No Speed Control", noControl});
    if (f.fan) {
        f.compared.push_back({"Outlet Damper Control", detail::YearlyCost(f, powerFactor, 21, false)});
        f.compared.push_back({"Inlet Vane Control", detail::YearlyCost(f, powerFactor, 31, false)});
    } else {
        f.compared.push_back({"Throttling Valve Control", detail::YearlyCost(f, powerFactor, 41, false)});
    }
    return f;
}

}  // namespace reportfigures
