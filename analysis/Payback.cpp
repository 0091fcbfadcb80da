/*
 * Turns yearly costs into payback texts. PaybackRows subtracts the drive's yearly cost from each
 * other method's and hands the saving to PaybackFor, which picks a wording or a number of years.
 * The amounts are globals, so CalculateRivuve must have run before.
 */
#include "analysis/Payback.h"

#include "analysis/Calculation.h"
#include "analysis/NumberText.h"

namespace analysis {

namespace {

PaybackValue Years(double years, const TextSource& texts)
{
    return {FloatToGroupedText(3, years) + texts.Text("IDS_173"), false};
}

PaybackValue Never(const TextSource& texts)
{
    return {texts.Text("IDS_172"), true};
}

}  // namespace

PaybackValue PaybackFor(double saving, IncentiveType type, const TextSource& texts)
{
    const double incentive = MotorPower * IncentiveAmount;
    if (type == IncentiveType::Yearly) {
        // Keeps the divisor below positive: saving -50, incentive 200 and drive cost 3000 give
        // 3000 / 150 = 20 years.
        if (saving + incentive <= 0)
            return Never(texts);
        return Years(VfdCost / (saving + incentive), texts);
    }
    // The saving decides first: a drive that saves nothing never pays back, whatever the incentive.
    if (saving <= 0)
        return Never(texts);
    if (VfdCost - incentive <= 0)
        return {"Immediately", false};
    return Years((VfdCost - incentive) / saving, texts);
}

std::array<PaybackRow, PaybackRowCount> PaybackRows(int appType, IncentiveType type, const TextSource& texts)
{
    std::array<PaybackRow, PaybackRowCount> rows;
    std::vector<ControlMethod> methods = ShownMethods(appType);
    std::erase(methods, ControlMethod::VfdControl);
    const double driveCost = YearlyCostOf(appType, ControlMethod::VfdControl);
    // Stops at the shorter of the two; rows beyond the last method keep their empty defaults.
    for (std::size_t i = 0; i < rows.size() && i < methods.size(); ++i) {
        const PaybackValue value = PaybackFor(YearlyCostOf(appType, methods[i]) - driveCost, type, texts);
        rows[i] = {MethodCaption(methods[i], texts), value.Text, value.Red};
    }
    return rows;
}

}  // namespace analysis
