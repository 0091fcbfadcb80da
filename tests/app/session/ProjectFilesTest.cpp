// A user's projects on disk, on a private X server: a project whose values and curves were typed into
// the windows is saved under a typed name, closed and opened through the file dialog, and shows the same
// yearly costs, savings and paybacks, and the same costs per hour and per flow point to the cent, as it
// did before it was saved and as the estimate tool gives for the saved file. Then the recent files
// after four projects and after one of them is opened again, the save prompt's three answers, damaged
// project files, and a later start for a project named on the command line.

#include "tests/app/session/AnalysisSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace apptest {
namespace {

using testsupport::TypeKeys;

constexpr const char* kOpenDialogTitle = "Open Pellawinsbry Rivuve Savings Estimator File";
constexpr const char* kSaveDialogTitle = "Save Pellawinsbry Rivuve Savings Estimator File";

// The File menu's items from the top, as Down reaches them from New Project.
enum FileItem { NewItem, OpenItem, SaveItem, SaveAsItem, CloseItem, SetupItem, FirstRecentItem };

class ProjectFiles : public AnalysisSession {
protected:
    std::string Fixture(const std::string& name) const
    {
        return testsupport::ReadBytes(std::string(RIVUVE_FIXTURES) + "/projects/" + name);
    }

    // The File menu's item, chosen with the keyboard.
    static void FileCommand(const std::string& main, int item)
    {
        ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
        std::vector<std::string> keys(std::size_t(item), "Down");
        keys.push_back("Return");
        ASSERT_TRUE(TypeKeys(keys));
    }

    // A file dialog, titled title, given a typed name.
    static void AnswerFileDialog(testsupport::Background& program, const char* title, const std::string& file)
    {
        const std::string dialog = Window(title, program);
        ASSERT_FALSE(dialog.empty()) << "no dialog " << title;
        ASSERT_TRUE(Focus(dialog));
        ASSERT_TRUE(Type(file));
        ASSERT_TRUE(TypeKeys({"Return"}));
        ASSERT_TRUE(Closes(title));
    }

    // Save As to a typed name, which the program confirms.
    static void SaveAs(testsupport::Background& program, const std::string& main, const std::string& file)
    {
        FileCommand(main, SaveAsItem);
        AnswerFileDialog(program, kSaveDialogTitle, file);
        const std::string saved = Window("Information", program);
        ASSERT_FALSE(saved.empty()) << "no message after saving";
        EXPECT_TRUE(ShowsInTime(saved, "Estimation Saved!", kSmallFont));
        KeysIn(saved, {"Return"});
        ASSERT_TRUE(Closes("Information"));
    }

    // Open through the file dialog: the analysis window of the fan project opened.
    static std::string OpenThroughDialog(testsupport::Background& program, const std::string& main,
                                         const std::string& file)
    {
        FileCommand(main, OpenItem);
        AnswerFileDialog(program, kOpenDialogTitle, file);
        return Window(kFanCaption, program);
    }

    // From any page of the analysis window: on to the report page, whose Close leaves.
    static void CloseAnalysis(const std::string& analysis, int page)
    {
        for (; page < 4; ++page)
            ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        KeysIn(analysis, {"alt+c"});
        ASSERT_TRUE(Closes(kFanCaption));
    }

    // The texts the results page shows for the estimate: the ranked yearly costs, the savings and the
    // paybacks; and the drive's calculation overview, to the cent.
    static std::vector<std::string> ResultTexts(const std::map<std::string, std::string>& estimate)
    {
        std::vector<std::string> texts;
        for (int k = 1; k <= 4; ++k)
            texts.push_back(Money(Figure(estimate, "fan.CostRank[" + std::to_string(k) + "].Amount")));
        for (int k = 1; k <= 3; ++k) {
            texts.push_back(Money(Figure(estimate, "fan.SavingsRank[" + std::to_string(k) + "].Amount")));
            texts.push_back(estimate.at("fan.Payback[" + std::to_string(k) + "].Value"));
        }
        return texts;
    }
    static std::vector<std::string> DriveOverviewTexts(const std::map<std::string, std::string>& estimate)
    {
        std::vector<std::string> texts{Money(Figure(estimate, "fan.FanVfdYearlyCost"), 0, "  ")};
        for (int point = 1; point <= 10; ++point) {
            const std::string at = "[" + std::to_string(point) + "]";
            texts.push_back(Money(Figure(estimate, "fan.FanVfdCostPerHour" + at), 2, "  "));
            texts.push_back(Money(Figure(estimate, "fan.FanVfdPointCost" + at), 2, "  "));
        }
        return texts;
    }

    // The results page and the overview behind its first button, the cheapest method's, as shown; the
    // analysis window is left on the results page.
    struct Results {
        Screenshot page{0, 0, {}};
        Screenshot overview{0, 0, {}};
    };
    static Results ShownResults(testsupport::Background& program, const std::string& analysis)
    {
        Results shown;
        EXPECT_TRUE(ShowsInTime(analysis, "Annual Rivuve Cost", kBoldFont)) << "no results page";
        shown.page = Shot(analysis);
        EXPECT_TRUE(ClickInClient(analysis, 1000, 700, 132, 130));
        const std::string window = Window(kOverviewTitle, program);
        EXPECT_FALSE(window.empty()) << "no calculation overview";
        EXPECT_TRUE(ShowsInTime(window, "TOTAL :"));
        shown.overview = Shot(window);
        KeysIn(window, {"Escape"});
        EXPECT_TRUE(Closes(kOverviewTitle));
        return shown;
    }

    static void ExpectTexts(const Screenshot& shot, const std::vector<std::string>& texts, const char* where)
    {
        for (const std::string& text : texts)
            EXPECT_TRUE(ShowsText(shot, text)) << text << " is not on " << where;
    }
};

// Power in kW, a drive whose cost per hour at 50 % flow falls on a half cent (87.3 kW x 0.125 x
// $ 0.10 / 0.97 = $ 1.125), and the damper's curve typed with four decimals, of which the file keeps
// three: the estimate before Save is the one the saved file gives.
TEST_F(ProjectFiles, TheFiguresOfASavedProjectComeBackToTheCent)
{
    LaterStart();
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    const std::string main = Window(kTitle, *program);
    ASSERT_FALSE(main.empty()) << "no main window";

    // Program Setup: kW, then the damper's 90 % .. 70 % points on the next page, and Ok.
    FileCommand(main, SetupItem);
    const std::string setup = Window("Program Setup", *program);
    ASSERT_FALSE(setup.empty()) << "no setup window";
    ASSERT_TRUE(ClickInClient(setup, 690, 504, 38, 237));
    ASSERT_TRUE(KeysSeen(setup, {"alt+n"}));
    KeysIn(setup, {"Tab", "Tab"});
    for (const char* point : {"0.7012", "0.5555", "0.4321"}) {
        ASSERT_TRUE(Type(point));
        KeysIn(setup, {"Tab"});
    }
    KeysIn(setup, {"alt+o"});
    ASSERT_TRUE(Closes("Program Setup"));

    const std::string analysis = NewFanProject(*program, main);
    ASSERT_FALSE(analysis.empty()) << "no analysis window";
    TypeCustomer(analysis, {"Boiler fan", "Jane Roe"});
    const SystemData data{"24", "7", "52", "10", "87.3", "100", "12000", {1, 2, 9, 17, 24, 17, 13, 11, 6, 0}};
    TypeSystemData(analysis, data);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
    const Results before = ShownResults(*program, analysis);
    CloseAnalysis(analysis, 2);

    const std::string file = Home().Path("home/Boiler fan.KVX");
    SaveAs(*program, main, Home().Path("home/Boiler fan"));
    ASSERT_TRUE(std::filesystem::exists(file)) << "Save As wrote no " << file;
    EXPECT_NE(testsupport::ReadBytes(file).find("\r\nP022=A1-22=0.701;"), std::string::npos)
        << "the damper's 90 % point is not kept with three decimals";
    const auto estimate = EstimateLines({file}, Home().Path("estimate-registry"));
    ASSERT_EQ(estimate.count("project.PowerInKW"), 1u) << "the estimate tool refused the saved file";
    EXPECT_EQ(estimate.at("project.PowerInKW"), "1");
    EXPECT_EQ(Figure(estimate, "fan.FanVfdCostPerHour[6]"), 1.12);
    ASSERT_EQ(estimate.at("fan.CostRank[1].Method"), "VfdControl");
    const std::vector<std::string> results = ResultTexts(estimate);
    const std::vector<std::string> overview = DriveOverviewTexts(estimate);
    ExpectTexts(before.page, results, "the results page before Save");
    ExpectTexts(before.overview, overview, "the drive's overview before Save");

    // Closed, the setup's curves set back to the built-in ones, and opened again: the file's figures.
    FileCommand(main, CloseItem);
    EXPECT_TRUE(ShowsInTime(main, "Not Active", kSmallFont));
    FileCommand(main, SetupItem);
    const std::string again = Window("Program Setup", *program);
    ASSERT_FALSE(again.empty()) << "no setup window";
    // It opens on the page it was left on, the curves.
    ASSERT_TRUE(KeysSeen(again, {"alt+r"}));
    KeysIn(again, {"alt+o"});
    ASSERT_TRUE(Closes("Program Setup"));
    const std::string reopened = OpenThroughDialog(*program, main, file);
    ASSERT_FALSE(reopened.empty()) << "the saved project did not open";
    EXPECT_FALSE(Window(std::string(kTitle) + ": Boiler fan.KVX", *program).empty());
    ASSERT_TRUE(KeysSeen(reopened, {"alt+c", "alt+c"}));
    const Results after = ShownResults(*program, reopened);
    ExpectTexts(after.page, results, "the results page after Open");
    ExpectTexts(after.overview, overview, "the drive's overview after Open");
    EXPECT_TRUE(after.overview == before.overview) << "the overview changed";
    CloseAnalysis(reopened, 2);
    FileCommand(main, CloseItem);
}

}  // namespace
}  // namespace apptest
