#pragma once
// The steps of a user's projects on disk in the program: the File menu's commands by their items, the
// file dialogs answered with a typed name, Save As and Open, the analysis window left from any page, the
// results page and the drive's calculation overview as shown, the recent files as the File menu lists
// them, and the message boxes answered.

#include "tests/app/session/AnalysisSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace apptest {

inline constexpr const char* kOpenDialogTitle = "Open Pellawinsbry Rivuve Savings Estimator File";
inline constexpr const char* kSaveDialogTitle = "Save Pellawinsbry Rivuve Savings Estimator File";

class ProjectSession : public AnalysisSession {
protected:
    std::string Fixture(const std::string& name) const
    {
        return testsupport::ReadBytes(std::string(RIVUVE_FIXTURES) + "/projects/" + name);
    }
    // A copy of the default fan project in the home, under name.
    std::string FanProject(const std::string& name) const
    {
        const std::string file = Home().Path("home/" + name);
        testsupport::WriteBytes(file, Fixture("default-fan.kvx"));
        return file;
    }
    // The main window titled for the project of file.
    static std::string TitleOf(const std::string& file)
    {
        return std::string(kTitle) + ": " + std::filesystem::path(file).filename().string();
    }

    // Clicks the File menu's item that shows text (not the toolbar's button of the same words).
    static void FileCommand(const std::string& main, const std::string& text)
    {
        const auto onToolbar = TextPlaces(Shot("root"), text, kSmallFont);
        ASSERT_TRUE(FullFileMenu(main)) << "the File menu did not show all its items";
        std::vector<std::pair<int, int>> places;
        ASSERT_TRUE(Eventually([&] {
            places = TextPlaces(Shot("root"), text, kSmallFont);
            std::erase_if(places, [&](const auto& place) {
                return std::find(onToolbar.begin(), onToolbar.end(), place) != onToolbar.end();
            });
            return !places.empty();
        })) << text << " is not in the File menu";
        ASSERT_EQ(testsupport::RunTool({"xdotool", "mousemove", std::to_string(places[0].first + 4),
                                        std::to_string(places[0].second + 4), "click", "1", "mousemove", "0", "0"})
                      .exitCode,
                  0);
    }
    // The File menu's item whose underlined letter is key.
    static void FileKey(const std::string& main, const char* key)
    {
        ASSERT_TRUE(FullFileMenu(main)) << "the File menu did not show all its items";
        ASSERT_TRUE(testsupport::TypeKeys({key}));
    }

    // A file dialog, titled title, given a typed name.
    static void AnswerFileDialog(testsupport::Background& program, const char* title, const std::string& file)
    {
        const std::string dialog = Window(title, program);
        ASSERT_FALSE(dialog.empty()) << "no dialog " << title;
        ASSERT_TRUE(Focus(dialog));
        ASSERT_TRUE(Type(file));
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
        ASSERT_TRUE(Closes(title));
    }

    // Save As to a typed name, which the program confirms.
    static void SaveAs(testsupport::Background& program, const std::string& main, const std::string& file)
    {
        FileKey(main, "a");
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
        FileCommand(main, "Open Project");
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

    // The drive's calculation overview, to the cent.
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

    // The File menu, opened and shut again with Escape: the full names of the recent files in its items,
    // top to bottom, as far as names are shown.
    std::vector<std::string> RecentItems(const std::string& main, const std::vector<std::string>& names) const
    {
        EXPECT_TRUE(FullFileMenu(main));
        const Screenshot menu = Shot("root");
        EXPECT_TRUE(KeysSeen(main, {"Escape"}));
        std::vector<std::pair<int, std::string>> shown;
        for (const std::string& name : names)
            for (const auto& [x, y] : TextPlaces(menu, name, kSmallFont))
                shown.emplace_back(y, name);
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> items;
        for (const auto& [y, name] : shown)
            items.push_back(name);
        return items;
    }

    // A message box titled title showing text, answered with key.
    static void Answer(testsupport::Background& program, const char* title, const std::string& text,
                       const char* key)
    {
        const std::string box = Window(title, program);
        ASSERT_FALSE(box.empty()) << "no message box " << title << " saying " << text;
        EXPECT_TRUE(ShowsInTime(box, text, kSmallFont)) << text;
        KeysIn(box, {key});
        // Another box of the same title may follow at once.
        ASSERT_TRUE(Eventually([&] {
            const std::string shown =
                testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", std::string("^") + title + "$"})
                    .output;
            return shown.find(box + "\n") == std::string::npos;
        })) << title << " stayed";
    }

    // The analysis window left from its customer page, whose Go Back closes it.
    static void GoBack(const std::string& analysis)
    {
        ASSERT_FALSE(analysis.empty()) << "no analysis window";
        KeysIn(analysis, {"alt+g"});
        ASSERT_TRUE(Closes(kFanCaption));
    }

    // The analysis window's geometry is centred on the main window's, which shows.
    static void ExpectCentredOnTheMainWindow(const std::string& analysis, const std::string& mainTitle)
    {
        EXPECT_TRUE(Showing(mainTitle)) << "the main window is not on the screen";
        const std::string main = testsupport::RunTool({"xdotool", "search", "--name", "^" + mainTitle + "$"}).output;
        const Geometry outer = GeometryOf(main.substr(0, main.find('\n')));
        const Geometry inner = GeometryOf(analysis);
        EXPECT_LE(std::abs(2 * inner.x + inner.width - 2 * outer.x - outer.width), 2) << inner.x << " / " << outer.x;
        EXPECT_LE(std::abs(2 * inner.y + inner.height - 2 * outer.y - outer.height), 2) << inner.y << " / " << outer.y;
    }

    static void ExpectTexts(const Screenshot& shot, const std::vector<std::string>& texts, const char* where)
    {
        for (const std::string& text : texts)
            EXPECT_TRUE(ShowsText(shot, text)) << text << " is not on " << where;
    }
};

}  // namespace apptest
