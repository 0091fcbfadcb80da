/*
 * Checks how the control methods are ranked by yearly cost and by saving against the variable
 * speed drive, with their numbers, captions and money texts. The rankings take only the
 * application and a text source; the costs, the custom switches and titles and the last
 * calculation's status come from globals. A test therefore first runs CalculateRivuve, or stores
 * costs through FanCosts, and ranks for the same application afterwards. The sort routines are
 * also tested alone, because their order among equal values shows in the rankings.
 */
#include "analysis/Comparison.h"
#include "tests/analysis/CalculationFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace analysis;
using M = ControlMethod;

// Adds to the calculation fixture helpers that pull one column out of a ranking, so that a whole
// order can be compared in a single expectation, and a way to set the fan's costs without
// calculating.
class ComparisonTest : public analysis_test::CalculationTest {
protected:
    static std::vector<M> Methods(const std::vector<RankedMethod>& ranking)
    {
        std::vector<M> methods;
        for (const RankedMethod& r : ranking)
            methods.push_back(r.Method);
        return methods;
    }
    static std::vector<std::string> Captions(const std::vector<RankedMethod>& ranking)
    {
        std::vector<std::string> captions;
        for (const RankedMethod& r : ranking)
            captions.push_back(r.Caption);
        return captions;
    }
    static std::vector<int> Numbers(const std::vector<RankedMethod>& ranking)
    {
        std::vector<int> numbers;
        for (const RankedMethod& r : ranking)
            numbers.push_back(r.MethodNumber);
        return numbers;
    }

    // Yearly costs given directly, as if a calculation had left them.
    void FanCosts(double noControl, double drive, double damper, double vane)
    {
        // A fresh status carries no faults, so none of the four methods is left out. The custom
        // costs are not set, which does no harm as long as the fixture's switches stay off.
        LastCalcStatus = CalcStatus();
        NoControlYearlyCost = noControl;
        FanVfdYearlyCost = drive;
        DamperYearlyCost = damper;
        InletVaneYearlyCost = vane;
    }
};

TEST_F(ComparisonTest, DefaultFan)
{
    CalculateRivuve(1, inputs);
    EXPECT_EQ(ComparisonTitle(1, EnglishTexts()), "Payback Estimation: Fan Application ");
    const auto cost = RankByCost(1, EnglishTexts());
    EXPECT_EQ(Captions(cost), (std::vector<std::string>{"Variable Speed Drive", "Inlet Vane Control",
                                                        "Outlet Damper Control", "No Speed Control"}));
    // The number is fixed by the method and not by its rank: 1 no control, 2 drive, 3 damper, 4
    // vane.
    EXPECT_EQ(Numbers(cost), (std::vector<int>{2, 4, 3, 1}));
    ASSERT_EQ(cost.size(), 4u);
    EXPECT_EQ(cost[0].AmountText, "$ 22,736");
    EXPECT_EQ(cost[3].AmountText, "$ 103,142");

    const auto savings = RankBySavings(1, EnglishTexts());
    EXPECT_EQ(Methods(savings), (std::vector<M>{M::NoSpeedControl, M::OutletDamper, M::InletVane}));
    // The drive is what the others are measured against and has no entry here, so the numbers
    // after it move up: the damper is 2 instead of 3, the vane 3 instead of 4.
    EXPECT_EQ(Numbers(savings), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(savings.size(), 3u);
    EXPECT_DOUBLE_EQ(savings[0].Amount, NoControlYearlyCost - FanVfdYearlyCost);
    // 103142.08 - 22735.70 = 80406.38, shown in whole units.
    EXPECT_EQ(savings[0].AmountText, "$ 80,406");
    EXPECT_EQ(savings[2].AmountText, "$ 33,426");
}

TEST_F(ComparisonTest, BothCustomControlsWithDefaultCurves)
{
    Custom1Enabled = true;
    Custom2Enabled = true;
    CalculateRivuve(1, inputs);
    const auto cost = RankByCost(1, EnglishTexts());
    // With curves of 1.0 against the drive's 0.97 both custom controls cost slightly less than the
    // drive and lead the list.
    EXPECT_EQ(Captions(cost), (std::vector<std::string>{"Custom Control 1", "Custom Control 2", "Variable Speed Drive",
                                                        "Inlet Vane Control", "Outlet Damper Control",
                                                        "No Speed Control"}));
    const auto savings = RankBySavings(1, EnglishTexts());
    EXPECT_EQ(Methods(savings), (std::vector<M>{M::NoSpeedControl, M::OutletDamper, M::InletVane, M::CustomControl1,
                                                M::CustomControl2}));
    EXPECT_EQ(Numbers(savings), (std::vector<int>{1, 2, 3, 4, 5}));
    // Cheaper than the drive: a negative saving, ranked last.
    EXPECT_LT(savings[3].Amount, 0);
    EXPECT_EQ(savings[3].AmountText, "$ -692");
}

TEST_F(ComparisonTest, DefaultPump)
{
    CalculateRivuve(2, inputs);
    EXPECT_EQ(ComparisonTitle(2, EnglishTexts()), "Payback Estimation: Pump Application ");
    EXPECT_EQ(Captions(RankByCost(2, EnglishTexts())),
              (std::vector<std::string>{"Variable Speed Drive", "Throttling Valve Control", "No Speed Control"}));
    // The valve takes number 3, as the damper does for the fan, and the pump has no fourth
    // built-in method.
    EXPECT_EQ(Numbers(RankByCost(2, EnglishTexts())), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(Methods(RankBySavings(2, EnglishTexts())), (std::vector<M>{M::NoSpeedControl, M::ThrottlingValve}));
}

TEST_F(ComparisonTest, CustomControl2AloneKeepsItsOwnNumber)
{
    Custom2Enabled = true;
    Custom2Title = "Fluid coupling";
    CalculateRivuve(1, inputs);
    auto cost = RankByCost(1, EnglishTexts());
    ASSERT_EQ(cost.size(), 5u);
    EXPECT_EQ(cost[0].Method, M::CustomControl2);
    // Custom control 1 is off, but its number 5 stays reserved, so control 2 keeps 6 among only
    // five entries.
    EXPECT_EQ(cost[0].MethodNumber, 6);
    EXPECT_EQ(cost[0].Caption, "Fluid coupling");
    // Control 2 is cheaper than the drive, so its negative saving puts it last, where back() finds
    // it.
    EXPECT_EQ(RankBySavings(1, EnglishTexts()).back().MethodNumber, 5);

    CalculateRivuve(2, inputs);
    cost = RankByCost(2, EnglishTexts());
    ASSERT_EQ(cost.size(), 4u);
    // The pump has one built-in method fewer than the fan, which lowers each custom number by one:
    // 5 by cost and 4 by savings.
    EXPECT_EQ(cost[0].MethodNumber, 5);
    EXPECT_EQ(RankBySavings(2, EnglishTexts()).back().MethodNumber, 4);
}

TEST_F(ComparisonTest, SelectionSortResolvesTiesBySwaps)
{
    std::vector<ComparisonEntry> entries{{5, 1}, {5, 2}, {1, 3}};
    // The sort is not stable: the 1 at the end changes places with the first 5, which lands behind
    // the second 5, giving 3, 2, 1.
    SortMethodsAscending(entries, 3);
    EXPECT_EQ(entries[0].MethodNumber, 3);
    EXPECT_EQ(entries[1].MethodNumber, 2);
    EXPECT_EQ(entries[2].MethodNumber, 1);

    entries = {{1, 1}, {5, 2}, {5, 3}};
    // Here 1 swaps with the first 5 and then with the second, so the equal entries keep their
    // order.
    SortMethodsDescending(entries, 3);
    EXPECT_EQ(entries[0].MethodNumber, 2);
    EXPECT_EQ(entries[1].MethodNumber, 3);
    EXPECT_EQ(entries[2].MethodNumber, 1);

    entries = {{3, 1}, {2, 2}, {1, 3}};
    SortMethodsAscending(entries, 0);
    EXPECT_EQ(entries[0].MethodNumber, 1);
    // Only the first two entries are sorted, so the smallest value, 1, stays in third place.
    SortMethodsAscending(entries, 2);
    EXPECT_EQ(entries[0].MethodNumber, 2);
    EXPECT_EQ(entries[2].MethodNumber, 3) << "positions after n are left alone";
}

TEST_F(ComparisonTest, SavingsTiesAreDecidedOnWholeUnitsRoundedToEven)
{
    // Savings 4.6 and 5.4 both round to 5: the damper, met first, ranks above the larger vane saving.
    FanCosts(1000.6, 1000, 1004.6, 1005.4);
    // The saving of 0.6 without control rounds to 1 and comes last.
    auto savings = RankBySavings(1, EnglishTexts());
    EXPECT_EQ(Methods(savings), (std::vector<M>{M::OutletDamper, M::InletVane, M::NoSpeedControl}));
    EXPECT_EQ(savings[0].AmountText, "$ 5");
    EXPECT_DOUBLE_EQ(savings[1].Amount, 1005.4 - 1000);

    // 2.5 rounds to 2, not 3, so the vane's 2.6 (3) leads and the damper's 2.1 (2) wins the tie.
    FanCosts(1002.5, 1000, 1002.1, 1002.6);
    // Before sorting the rounded savings are 2, 2 and 3 for no control, damper and vane. Swapping
    // the 3 to the front sends no control to the end, behind the damper, although its unrounded
    // 2.5 is larger than 2.1.
    savings = RankBySavings(1, EnglishTexts());
    EXPECT_EQ(Methods(savings), (std::vector<M>{M::InletVane, M::OutletDamper, M::NoSpeedControl}));
}

TEST_F(ComparisonTest, MethodsShownByApplicationAndCustomControls)
{
    struct Case {
        int app;
        bool custom1, custom2;
        int cost, savings;
    };
    const Case cases[] = {
        {1, false, false, 4, 3}, {1, true, false, 5, 4}, {1, false, true, 5, 4}, {1, true, true, 6, 5},
        {2, false, false, 3, 2}, {2, false, true, 4, 3}, {2, true, true, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.app << c.custom1 << c.custom2);
        // With every method computed the rankings fill exactly the positions of the compared methods.
        Custom1Enabled = c.custom1;
        Custom2Enabled = c.custom2;
        CalculateRivuve(c.app, inputs);
        // ShownMethods gets only the application, so the switches must be set and the calculation
        // run before it; ComparedMethods is told the switches directly.
        EXPECT_EQ(ShownMethods(c.app), ComparedMethods(c.app, c.custom1, c.custom2));
        EXPECT_EQ(int(RankByCost(c.app, EnglishTexts()).size()), c.cost);
        EXPECT_EQ(int(RankBySavings(c.app, EnglishTexts()).size()), c.savings);
    }
}

TEST_F(ComparisonTest, UncomputedMethodsTakeNoPlace)
{
    Custom1Enabled = true;
    // A zero in the curve leaves the damper with a yearly cost of 0. If it kept its place, it
    // would rank as the cheapest method.
    DamperCurve[4] = 0;
    CalculateRivuve(1, inputs);
    EXPECT_EQ(Methods(RankByCost(1, EnglishTexts())),
              (std::vector<M>{M::CustomControl1, M::VfdControl, M::InletVane, M::NoSpeedControl}));
    EXPECT_EQ(Methods(RankBySavings(1, EnglishTexts())),
              (std::vector<M>{M::NoSpeedControl, M::InletVane, M::CustomControl1}));

    // No method can be computed without a motor efficiency, so both rankings come back empty
    // instead of listing zeros.
    inputs.edits[InputEdit::A106] = "0.0";
    CalculateRivuve(1, inputs);
    EXPECT_TRUE(RankByCost(1, EnglishTexts()).empty());
    EXPECT_TRUE(RankBySavings(1, EnglishTexts()).empty());
}

TEST_F(ComparisonTest, MoneyTextPutsTheSignAfterTheBlank)
{
    CurrencySymbol = "EUR";
    EXPECT_EQ(MoneyText(12000), "EUR 12,000");
    EXPECT_EQ(MoneyText(-500.4), "EUR -500");
    rtl::SetLocaleSource(rtl::FixedLocaleSource::Germany());
    // The separators are set up again after the locale changes, in the same order as in the
    // fixture, so that '.' groups the thousands.
    InitNumberSeparators();
    EXPECT_EQ(MoneyText(1234567.5), "EUR 1.234.568");
}

}  // namespace
