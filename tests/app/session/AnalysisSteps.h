#pragma once
// The steps of an estimate as a user takes them in the program: a new fan project through the chooser
// and the guide, the customer and system data typed into the analysis window, and the figures read off
// its pages as they are drawn. The figures to look for come from the estimate tool on the same values.

#include "tests/app/session/ProgramSession.h"
#include "tests/app/session/ScreenText.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

inline constexpr const char* kOverviewTitle = "Rududo Dedaridod Calculation Overview";
// The chart titles, legends and message boxes are drawn 11 pixels high; labels 13.
inline constexpr TextFont kSmallFont{11};
inline constexpr TextFont kBoldFont{13, true};

// The system data page's entries as typed, in the order its Tab key reaches them.
struct SystemData {
    std::string hours, days, weeks, cost, power, efficiency, vfdCost;
    std::array<int, 10> duty{};   // percent of the time at 100 %, 90 % .. 10 % flow

    int DutyTotal() const
    {
        int total = 0;
        for (int percent : duty)
            total += percent;
        return total;
    }
};

// An amount as the program shows money: the currency, the gap, the amount with its decimals and thousands
// grouped by commas.
inline std::string Money(double amount, int decimals = 0, const char* gap = " ")
{
    const long long scaled = std::llround(std::fabs(amount) * (decimals == 2 ? 100 : 1));
    std::string whole = std::to_string(decimals == 2 ? scaled / 100 : scaled);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(std::size_t(at), ",");
    char cents[8] = "";
    if (decimals == 2)
        std::snprintf(cents, sizeof cents, ".%02lld", scaled % 100);
    return std::string("$") + gap + (amount < 0 ? "-" : "") + whole + cents;
}

// The estimate tool's "name value" lines, by name.
inline std::map<std::string, std::string> EstimateLines(const std::vector<std::string>& arguments,
                                                        const std::string& registry)
{
    std::vector<std::string> argv{"env", "RIVUVE_REGISTRY=" + registry, RIVUVE_ESTIMATE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> lines;
    const std::string output = testsupport::RunTool(argv).output;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos)
            lines[line.substr(0, blank)] = line.substr(blank + 1);
        at = end + 1;
    }
    return lines;
}

// The estimate tool's arguments for the built-in project with data typed in.
inline std::vector<std::string> EstimateArguments(const SystemData& data)
{
    std::vector<std::string> arguments{"1=" + data.hours, "2=" + data.days,       "3=" + data.weeks,
                                       "4=" + data.cost,  "5=" + data.power,      "6=" + data.efficiency,
                                       "9=" + data.vfdCost};
    for (int i = 0; i < 10; ++i)
        arguments.push_back(std::to_string(10 + i) + "=" + std::to_string(data.duty[std::size_t(i)]));
    return arguments;
}

inline double Figure(const std::map<std::string, std::string>& estimate, const std::string& name)
{
    const auto found = estimate.find(name);
    EXPECT_NE(found, estimate.end()) << "the estimate tool gave no " << name;
    return found == estimate.end() ? NAN : std::atof(found->second.c_str());
}

// The texts the results page shows for the estimate, which the report prints as well: the ranked yearly
// costs, the savings and the paybacks.
inline std::vector<std::string> ResultTexts(const std::map<std::string, std::string>& estimate)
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

// The heights of the bars drawn in pure blue from left to right: a bar is a run of at least minimumWidth
// columns holding its face, and its height that of its tallest column with the outline above it. Used
// on the duty chart and on the graphs, whose inlet vane and hours bars are blue.
inline std::vector<int> BlueBarHeights(const Screenshot& shot, int minimumWidth = 1)
{
    std::vector<int> heights;
    int width = 0;
    int height = 0;
    const auto endBar = [&] {
        if (width >= minimumWidth)
            heights.push_back(height);
        width = 0;
        height = 0;
    };
    for (int x = 0; x < shot.Width(); ++x) {
        int column = 0;
        int top = -1;
        for (int y = 0; y < shot.Height(); ++y) {
            if (shot.Pixel(x, y) == 0x0000FF) {
                column += 1;
                if (top < 0)
                    top = y;
            }
        }
        const std::uint32_t above = top > 0 ? shot.Pixel(x, top - 1) : 0xFFFFFF;
        if (column > 0 && (above >> 16 & 0xFF) + (above >> 8 & 0xFF) + (above & 0xFF) < 3 * 64)
            column += 1;
        if (column == 0 && width > 0)
            endBar();
        if (column > 0) {
            width += 1;
            height = std::max(height, column);
        }
    }
    if (width > 0)
        endBar();
    return heights;
}

// The bars stand to one another as the values: one scale of pixels per unit puts every bar within
// tolerance pixels of its height.
inline void ExpectBarsInProportion(const std::vector<int>& heights, const std::vector<double>& values,
                                   double tolerance = 1)
{
    ASSERT_EQ(heights.size(), values.size()) << "bars seen: " << heights.size();
    double lowest = 0;
    double highest = 1e9;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        lowest = std::max(lowest, (heights[i] - tolerance) / values[i]);
        highest = std::min(highest, (heights[i] + tolerance) / values[i]);
    }
    std::string bars;
    for (std::size_t i = 0; i < heights.size(); ++i)
        bars += " " + std::to_string(values[i]) + ": " + std::to_string(heights[i]) + " px;";
    EXPECT_LE(lowest, highest) << "no one scale fits the bars:" << bars;
}

// A session through the analysis windows, whose test reads texts off the screen.
class AnalysisSession : public ScreenTextSession {
protected:
    // Waits until the window shows text, as long as a program under the sanitizers may take to draw it.
    static bool ShowsInTime(const std::string& window, const std::string& text, const TextFont& font = {})
    {
        return Eventually([&] { return ShowsText(Shot(window), text, font); }, std::chrono::seconds(30));
    }

    // Clicks at x, y of the client area of a dialog-framed window whose client area is clientWidth wide
    // and clientHeight high (its frame is as wide at the bottom as at the sides, the caption above), and
    // waits until the screen shows something else; a click that changed nothing within 5 s is given
    // again, as one that came before the window was ready is lost. The pointer then leaves for the
    // screen's corner, where it highlights no menu item the keyboard is to choose.
    static bool ClickInClient(const std::string& window, int clientWidth, int clientHeight, int x, int y)
    {
        const Geometry outside = GeometryOf(window);
        const int border = (outside.width - clientWidth) / 2;
        bool seen = false;
        for (int attempt = 0; attempt < 4 && !seen; ++attempt) {
            const Screenshot before = Shot("root");
            if (!Click(window, border + x, outside.height - clientHeight - border + y))
                return false;
            seen = Eventually([&] { return !(Shot("root") == before); }, std::chrono::seconds(5));
        }
        return testsupport::RunTool({"xdotool", "mousemove", "0", "0"}).exitCode == 0 && seen;
    }

    // Clicks the analysis window's tab of the page: 0 customer information .. 4 report. The page control
    // then has the keyboard, and Tab goes to the page's first edit.
    static bool ClickPageTab(const std::string& analysis, int page)
    {
        static constexpr int kTabCentres[] = {97, 222, 336, 455, 540};
        return ClickInClient(analysis, 1000, 700, kTabCentres[page], 19);
    }

    // A settings file that makes a start a later one: no first-run question, no welcome window and no
    // update check. The recent list holds recentFiles; programValues, lines of the settings file's form,
    // go to the options' section.
    void LaterStart(const std::vector<std::string>& recentFiles = {}, const std::string& programValues = "") const
    {
        std::string settings = "RIVUVE REGISTRY 1\n\n";
        if (!recentFiles.empty()) {
            settings += "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\FHIS]\n";
            for (std::size_t i = 0; i < recentFiles.size(); ++i)
                settings += "\"H" + std::to_string(i + 1) + "\"=sz:\"" + recentFiles[i] + "\"\n";
            settings += "\n";
        }
        settings += "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\PRG]\n"
                    "\"KORVA1\"=sz:\"0\"\n\"RS\"=sz:\"0\"\n\n"
                    "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP\\PROGRAM]\n"
                    "\"L6\"=sz:\"0\"\n\"L8\"=sz:\"0\"\n" + programValues;
        std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
        testsupport::WriteBytes(Home().Path("home/.config/rivuve/registry"), settings);
    }

    // The estimate tool's lines for data, its options in a registry of its own.
    std::map<std::string, std::string> EstimateOf(const SystemData& data) const
    {
        return EstimateLines(EstimateArguments(data), Home().Path("estimate-registry"));
    }

    // Opens the File menu with the keyboard and has it show all its items: a menu shows the items used
    // lately first, and Ctrl+Down the others.
    static bool FullFileMenu(const std::string& main)
    {
        return KeysSeen(main, {"alt+f"}) && testsupport::TypeKeys({"ctrl+Down"}) &&
               Eventually([] { return ShowsText(Shot("root"), "Program Setup", kSmallFont); }, std::chrono::seconds(30));
    }

    // Clicks the main window's toolbar button that shows text ("Active Project").
    static testing::AssertionResult ClickToolbarButton(const std::string& main, const std::string& text)
    {
        std::optional<Point> place;
        if (!Eventually([&] { return (place = TextOrigin(Shot(main), text, kSmallFont)).has_value(); }))
            return testing::AssertionFailure() << "no \"" << text << "\" on the main window's toolbar";
        return Click(main, place->x + 4, place->y + 4);
    }

    // File, New Project, the fan in the chooser and Continue in the guide: the analysis window.
    static std::string NewFanProject(testsupport::Background& program, const std::string& main)
    {
        EXPECT_TRUE(FullFileMenu(main));
        EXPECT_TRUE(testsupport::TypeKeys({"n"}));
        const std::string chooser = Window("Select Application", program);
        EXPECT_FALSE(chooser.empty()) << "no application chooser";
        KeysIn(chooser, {"alt+f"});
        const std::string guide = Window("Rivuve Savings Estimator", program);
        EXPECT_FALSE(guide.empty()) << "no guide";
        KeysIn(guide, {"Return"});
        return Window(kFanCaption, program);
    }

    // From the customer page, whose page control has the keyboard: the first of its edits in turn.
    static void TypeCustomer(const std::string& analysis, const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts) {
            KeysIn(analysis, {"Tab"});
            ASSERT_TRUE(Type(text));
        }
    }

    // Continue to the system data page, whose first edit then has the keyboard with its text selected,
    // and the entries typed over the shown ones; Tab reaches the duty cycle past the incentive's edit and
    // buttons, and leaves the last duty edit for the Reset button. The total then shows under the cycle.
    static void TypeSystemData(const std::string& analysis, const SystemData& data)
    {
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        const std::vector<std::pair<std::string, int>> entries{{data.hours, 1},   {data.days, 1},
                                                               {data.weeks, 1},   {data.cost, 1},
                                                               {data.power, 1},   {data.efficiency, 3},
                                                               {data.vfdCost, 1}};
        for (const auto& [text, tabs] : entries) {
            ASSERT_TRUE(Type(text));
            KeysIn(analysis, std::vector<std::string>(std::size_t(tabs), "Tab"));
        }
        for (int percent : data.duty) {
            ASSERT_TRUE(Type(std::to_string(percent)));
            KeysIn(analysis, {"Tab"});
        }
        const int total = data.DutyTotal();
        EXPECT_TRUE(ShowsInTime(analysis, total == 100 ? "100%" : std::to_string(total) + "!", kBoldFont))
            << "the duty total " << total << " is not shown";
    }
};

}  // namespace apptest
