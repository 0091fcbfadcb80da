/*
 * Ranks the control methods of one application by yearly cost or by the drive's saving.
 * ComparedMethods lists the candidates, ShownMethods drops those that LastCalcStatus marks as not
 * computed, and Ranking sorts the rest by key and turns each position back into a method with
 * caption and money text. Nothing is calculated anew: the costs come from the variables
 * CalculateRivuve filled, so it must have run last for the same application.
 */
#include "analysis/Comparison.h"

#include "analysis/Calculation.h"
#include "analysis/Globals.h"
#include "analysis/NumberText.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <utility>

namespace analysis {

namespace {

using Method = ControlMethod;

// The order matters: CostMethodNumber derives a method's number from its position here, and
// SavingsMethodNumber relies on the drive being second. The lists are static because a reference
// is returned.
const std::vector<Method>& FixedMethods(int appType)
{
    static const std::vector<Method> fan{Method::NoSpeedControl, Method::VfdControl, Method::OutletDamper,
                                         Method::InletVane};
    static const std::vector<Method> pump{Method::NoSpeedControl, Method::VfdControl, Method::ThrottlingValve};
    // An empty list stands for an unknown application; CostMethodNumber and ComparedMethods test
    // for it.
    static const std::vector<Method> none;
    return appType == 1 ? fan : appType == 2 ? pump : none;
}

// The comparison must be strict, so that an equal key found later does not displace the one
// already chosen. n is cut to the list's size, and an n of 0 or less leaves the entries as they
// are.
template <class Better>
void SelectionSort(std::vector<ComparisonEntry>& entries, int n, Better better)
{
    n = std::min(n, int(entries.size()));
    for (int k = 0; k < n; ++k) {
        int best = k;
        for (int j = k + 1; j < n; ++j)
            if (better(entries[j].SortKey, entries[best].SortKey))
                best = j;
        std::swap(entries[k], entries[best]);
    }
}

// Whether the last calculation made the method's figures.
bool MethodComputed(Method method)
{
    const CalcStatus& status = LastCalcStatus;
    // Calculate stops at either fault before computing any method, so the drive's efficiency also
    // takes away the figures of methods that do not use it.
    if (status.Has(CalcFault::MotorEfficiency) || status.Has(CalcFault::VfdEfficiency))
        return false;
    switch (method) {
    case Method::OutletDamper: return !status.Has(CalcFault::DamperCurve);
    case Method::InletVane: return !status.Has(CalcFault::InletVaneCurve);
    case Method::ThrottlingValve: return !status.Has(CalcFault::ValveCurve);
    case Method::CustomControl1: return !status.Has(CalcFault::Custom1Curve);
    case Method::CustomControl2: return !status.Has(CalcFault::Custom2Curve);
    // No speed control and the drive have no curve to fail.
    default: return true;
    }
}

// The methods that take part in a ranking: those the estimate shows, the drive only where asked.
std::vector<Method> RankedMethods(int appType, bool withDrive)
{
    std::vector<Method> methods = ShownMethods(appType);
    if (!withDrive)
        std::erase(methods, Method::VfdControl);
    return methods;
}

// Sorts pairs of key and method number, then uses the number to find the method again. This works
// because the numbers are unique within a ranking: the savings numbering gives the drive 0, and
// the drive is left out there.
std::vector<RankedMethod> Ranking(int appType, const TextSource& texts, bool bySavings)
{
    const std::vector<Method> methods = RankedMethods(appType, !bySavings);
    // With the methods filtered to nothing after an efficiency fault, a cleared drive cost of 0 is
    // never compared with anything.
    const double driveCost = YearlyCostOf(appType, Method::VfdControl);
    auto number = bySavings ? SavingsMethodNumber : CostMethodNumber;

    std::vector<ComparisonEntry> entries;
    for (Method method : methods) {
        const double cost = YearlyCostOf(appType, method);
        // Savings are sorted by whole units: 1199.6 and 1200.4 both get the key 1200, and with
        // just these two the one listed first stays first. A method cheaper than the drive has a
        // negative key and sinks towards the end.
        entries.push_back({bySavings ? double(rtl::Round(cost - driveCost)) : cost, number(appType, method)});
    }
    if (bySavings)
        SortMethodsDescending(entries, int(entries.size()));
    else
        SortMethodsAscending(entries, int(entries.size()));

    std::vector<RankedMethod> ranked;
    for (const ComparisonEntry& entry : entries) {
        for (Method method : methods) {
            if (number(appType, method) != entry.MethodNumber)
                continue;
            // Computed again because the sort key was rounded for savings; the amount passed on
            // keeps its fraction.
            const double amount = bySavings ? YearlyCostOf(appType, method) - driveCost : YearlyCostOf(appType, method);
            ranked.push_back({method, entry.MethodNumber, MethodCaption(method, texts), amount, MoneyText(amount)});
        }
    }
    return ranked;
}

}  // namespace

const char* ControlMethodName(ControlMethod method)
{
    switch (method) {
    case Method::NoSpeedControl: return "NoSpeedControl";
    case Method::VfdControl: return "VfdControl";
    case Method::OutletDamper: return "OutletDamper";
    case Method::InletVane: return "InletVane";
    case Method::ThrottlingValve: return "ThrottlingValve";
    case Method::CustomControl1: return "CustomControl1";
    case Method::CustomControl2: return "CustomControl2";
    }
    return "";
}

// The custom controls' numbers do not depend on their switches: for a fan, custom control 2 is 6
// even when custom control 1 is off.
int CostMethodNumber(int appType, ControlMethod method)
{
    const std::vector<Method>& fixed = FixedMethods(appType);
    if (fixed.empty())
        return 0;
    for (size_t i = 0; i < fixed.size(); ++i)
        if (fixed[i] == method)
            return int(i) + 1;
    if (method == Method::CustomControl1)
        return int(fixed.size()) + 1;
    if (method == Method::CustomControl2)
        return int(fixed.size()) + 2;
    return 0;
}

int SavingsMethodNumber(int appType, ControlMethod method)
{
    if (method == Method::VfdControl)
        return 0;
    // The drive holds number 2 in the cost ranking, so everything behind it moves up one: a
    // damper's 3 becomes 2. No speed control keeps 1, and 0 still means the method is not in the
    // application.
    const int number = CostMethodNumber(appType, method);
    return number <= 1 ? number : number - 1;
}

std::vector<ControlMethod> ComparedMethods(int appType, bool custom1Enabled, bool custom2Enabled)
{
    // A copy, so adding the custom controls leaves the static list unchanged.
    std::vector<Method> methods = FixedMethods(appType);
    // Returns before the switches are looked at; an unknown application gets no custom controls
    // either.
    if (methods.empty())
        return methods;
    if (custom1Enabled)
        methods.push_back(Method::CustomControl1);
    if (custom2Enabled)
        methods.push_back(Method::CustomControl2);
    return methods;
}

// Only the drive has separate fan and pump figures. No speed control and the custom controls hold
// whatever the last calculation wrote, for either application.
double YearlyCostOf(int appType, ControlMethod method)
{
    switch (method) {
    case Method::NoSpeedControl: return NoControlYearlyCost;
    case Method::VfdControl: return appType == 1 ? FanVfdYearlyCost : PumpVfdYearlyCost;
    case Method::OutletDamper: return DamperYearlyCost;
    case Method::InletVane: return InletVaneYearlyCost;
    case Method::ThrottlingValve: return ValveYearlyCost;
    case Method::CustomControl1: return Custom1YearlyCost;
    case Method::CustomControl2: return Custom2YearlyCost;
    }
    return 0;
}

std::vector<ControlMethod> ShownMethods(int appType)
{
    std::vector<Method> methods = ComparedMethods(appType, Custom1Enabled, Custom2Enabled);
    // Erasing keeps the remaining order, on which the handling of equal keys in the rankings
    // depends.
    std::erase_if(methods, [](Method method) { return !MethodComputed(method); });
    return methods;
}

std::string MethodCaption(ControlMethod method, const TextSource& texts)
{
    switch (method) {
    case Method::NoSpeedControl: return texts.Text("IDS_125");
    case Method::VfdControl: return texts.Text("IDS_126");
    case Method::OutletDamper: return texts.Text("IDS_127");
    case Method::InletVane: return texts.Text("IDS_128");
    case Method::ThrottlingValve: return texts.Text("IDS_188");
    case Method::CustomControl1: return Custom1Title.Str();
    case Method::CustomControl2: return Custom2Title.Str();
    }
    return {};
}

std::string ComparisonTitle(int appType, const TextSource& texts)
{
    // Any value other than 1 gets the pump title.
    return texts.Text(appType == 1 ? "IDS_115" : "IDS_120");
}

std::string MoneyText(double amount)
{
    return CurrencySymbol.Str() + " " + FloatToGroupedText(0, amount);
}

void SortMethodsAscending(std::vector<ComparisonEntry>& entries, int n)
{
    SelectionSort(entries, n, [](double a, double b) { return a < b; });
}

void SortMethodsDescending(std::vector<ComparisonEntry>& entries, int n)
{
    SelectionSort(entries, n, [](double a, double b) { return a > b; });
}

std::vector<RankedMethod> RankByCost(int appType, const TextSource& texts)
{
    return Ranking(appType, texts, false);
}

std::vector<RankedMethod> RankBySavings(int appType, const TextSource& texts)
{
    return Ranking(appType, texts, true);
}

}  // namespace analysis
