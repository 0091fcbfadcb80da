// The estimate of a new fan project as its user meets it, on a private X server: the defaults give the
// yearly costs of the worked example to the cent (drive 22,735.70, outlet damper 75,032.03, inlet vane
// 56,162.11, no speed control 103,142.08), in the estimate tool and on the results page. Program Setup
// confirmed without a change, passing through the curve edits on the way, changes no figure, and neither
// does Save As, Close and Open of the project: the saved file keeps every curve point with the decimals
// it has.

#include "tests/app/session/ProjectSteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace apptest {
namespace {

// The worked example's yearly costs, by the estimate tool's names.
const std::map<std::string, std::string> kWorkedExample{{"fan.FanVfdYearlyCost", "22735.70"},
                                                        {"fan.DamperYearlyCost", "75032.03"},
                                                        {"fan.InletVaneYearlyCost", "56162.11"},
                                                        {"fan.NoControlYearlyCost", "103142.08"}};

class WorkedExample : public ProjectSession {
protected:
    // The estimate's yearly costs to the cent, as the estimate tool gives them for its arguments.
    std::map<std::string, std::string> YearlyCosts(const std::vector<std::string>& arguments) const
    {
        const std::map<std::string, std::string> estimate = EstimateLines(arguments, Home().Path("estimate-registry"));
        std::map<std::string, std::string> costs;
        for (const auto& [name, cost] : kWorkedExample) {
            char cents[32];
            std::snprintf(cents, sizeof cents, "%.2f", Figure(estimate, name));
            costs[name] = cents;
        }
        return costs;
    }

    // Program Setup, through the curve page's edits (Tab leaves each as it is), and Ok.
    static void SetupOkWithoutAChange(testsupport::Background& program, const std::string& main)
    {
        FileCommand(main, "Program Setup");
        const std::string setup = Window("Program Setup", program);
        ASSERT_FALSE(setup.empty()) << "no setup window";
        // On to the next page of curves: the efficiency setup, or the custom efficiency where it was left.
        ASSERT_TRUE(KeysSeen(setup, {"alt+n"}));
        KeysIn(setup, std::vector<std::string>(12, "Tab"));
        KeysIn(setup, {"alt+o"});
        ASSERT_TRUE(Closes("Program Setup"));
    }
};

TEST_F(WorkedExample, ANewFanProjectIsTheWorkedExampleThroughSetupSaveAndOpen)
{
    EXPECT_EQ(YearlyCosts({}), kWorkedExample) << "the estimate tool without a project";
    const std::vector<std::string> results{Money(22735.70), Money(75032.03), Money(56162.11), Money(103142.08)};

    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";
    SetupOkWithoutAChange(*program, main);
    if (HasFatalFailure())
        return;

    const std::string analysis = NewFanProject(*program, main);
    ASSERT_FALSE(analysis.empty()) << "no analysis window";
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c", "alt+c"}));
    const Results before = ShownResults(*program, analysis);
    ExpectTexts(before.page, results, "the results page of the new project");
    CloseAnalysis(analysis, 2);

    const std::string file = Home().Path("home/Worked example.KVX");
    SaveAs(*program, main, Home().Path("home/Worked example"));
    ASSERT_TRUE(std::filesystem::exists(file)) << "Save As wrote no " << file;
    const std::string saved = testsupport::ReadBytes(file);
    for (const char* line : {"\r\nP022=A1-22=0.7683;", "\r\nP023=A1-23=0.573;", "\r\nP030=A1-30=0.0033;",
                             "\r\nP040=A1-40=0.0104;"})
        EXPECT_NE(saved.find(line), std::string::npos) << line + 2 << " is not in the saved file";
    EXPECT_EQ(YearlyCosts({file}), kWorkedExample) << "the estimate tool on the saved file";

    // Closed, the setup confirmed again, and opened: the same figures, and the same overview.
    FileCommand(main, "Close Project");
    EXPECT_TRUE(ShowsInTime(main, "Not Active", kSmallFont)) << "Close Project asked about a saved project";
    SetupOkWithoutAChange(*program, main);
    if (HasFatalFailure())
        return;
    const std::string reopened = OpenThroughDialog(*program, main, file);
    ASSERT_FALSE(reopened.empty()) << "the saved project did not open";
    ASSERT_TRUE(KeysSeen(reopened, {"alt+c", "alt+c"}));
    const Results after = ShownResults(*program, reopened);
    ExpectTexts(after.page, results, "the results page after Open");
    EXPECT_TRUE(after.overview == before.overview) << "the drive's overview changed";
    CloseAnalysis(reopened, 2);
    FileCommand(main, "Close Project");
    EXPECT_TRUE(ShowsInTime(main, "Not Active", kSmallFont));
}

}  // namespace
}  // namespace apptest
