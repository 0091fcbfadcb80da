// A user's first day with the program, end to end on a private X server: the first start with its
// questions and the main window's background; a new fan project typed in, its figures, calculation
// overview and graphs read against the estimate tool; a project opened from the File menu, its duty
// cycle changed and seen in the duty chart; the project saved and compared with what the file layout
// says it must hold; the program left without saving again; and a second start the way the desktop
// starts it for a project file, whose help and exit reach the desktop and the file.

#include "tests/app/session/AnalysisSteps.h"

#include "platform/win/NonClient.h"
#include "platform/win/Win.h"
#include "platform/wintypes/Types.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ios>
#include <string>
#include <utility>
#include <vector>

namespace apptest {
namespace {

using testsupport::RunTool;
using testsupport::TypeKeys;

constexpr const char* kOpenTitle = "Open Pellawinsbry Rivuve Savings Estimator File";

// The channels of 0xRRGGBB.
int Red(std::uint32_t rgb) { return int(rgb >> 16 & 0xFF); }
int Green(std::uint32_t rgb) { return int(rgb >> 8 & 0xFF); }
int Blue(std::uint32_t rgb) { return int(rgb & 0xFF); }
int Brightness(std::uint32_t rgb) { return Red(rgb) + Green(rgb) + Blue(rgb); }

bool Near(std::uint32_t rgb, int level, int tolerance)
{
    return std::abs(Red(rgb) - level) <= tolerance && std::abs(Green(rgb) - level) <= tolerance &&
           std::abs(Blue(rgb) - level) <= tolerance;
}

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Today's date as the program writes it without a locale of its own: M/d/yyyy.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

// A parameter line of the project file: "P", three digits, "=A1-", two digits, "=", the value and ";"
// padded to 15 characters, the empty units padded to 7 and the empty name.
std::string ParameterLine(int number, const std::string& value)
{
    char head[16];
    std::snprintf(head, sizeof head, "P%03d=A1-%02d=", number, number);
    std::string field = value + ";";
    field.resize(std::max<std::size_t>(field.size(), 15), ' ');
    return head + field + std::string(7, ' ') + "\r\n";
}

// text with the line that begins with start replaced by line (which holds its own line break).
std::string ReplaceLine(std::string text, const std::string& start, const std::string& line)
{
    const std::size_t at = text.find("\r\n" + start);
    if (at == std::string::npos)
        return text + "<no line " + start + ">";
    const std::size_t from = at + 2;
    return text.replace(from, text.find("\r\n", from) + 2 - from, line);
}

class FirstDay : public AnalysisSession {
protected:
    // A top-level window of style around a client area of the given size: its X window's size and the
    // client rectangle in that window's coordinates.
    struct Frame {
        int width;
        int height;
        Rect client;
    };
    static Frame FrameOf(win::DWORD style, int clientWidth, int clientHeight)
    {
        win::RECT frame{0, 0, clientWidth, clientHeight};
        win::AdjustWindowRectEx(&frame, style, false, 0);
        return Frame{frame.right - frame.left, frame.bottom - frame.top,
                     Rect{-frame.left, -frame.top, -frame.left + clientWidth, -frame.top + clientHeight}};
    }

    std::string Project() const { return Home().Path("home/Plant fan.kvx"); }
    std::string Fixture() const { return testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx"); }

    // (1) The first start: its two questions answered; then the main window, 1000 x 700 inside, on its
    // circular gradient.
    void FirstStart(testsupport::Background& program)
    {
        AnswerFirstStartQuestions(program);
        if (HasFatalFailure())
            return;

        const std::string main = Window(kTitle, program);
        ASSERT_FALSE(main.empty()) << "no main window";
        const Frame frame = FrameOf(win::WS_OVERLAPPEDWINDOW, 1000, 700);
        const Geometry outside = GeometryOf(main);
        EXPECT_EQ(outside.width, frame.width);
        EXPECT_EQ(outside.height, frame.height);
        ExpectGradient(Shot(main), frame.client);
    }

    // The gradient fills the client's width; its rows are those where the client's left edge shows the
    // gradient's neutral greys. Its centre is white, its corners silver, and its middle row darkens
    // steadily from the centre to the left edge, where nothing stands on it.
    static void ExpectGradient(const Screenshot& shot, const Rect& client)
    {
        ASSERT_TRUE(shot.Complete());
        const int edge = client.left + 2;
        int top = -1, bottom = -1, bestTop = -1, bestBottom = -1;
        for (int y = client.top; y <= client.bottom; ++y) {
            const std::uint32_t pixel = y < client.bottom ? shot.Pixel(edge, y) : 0;
            const bool grey = y < client.bottom && Red(pixel) == Green(pixel) && Green(pixel) == Blue(pixel) &&
                              Red(pixel) >= 190;
            if (grey && top < 0)
                top = y;
            if (!grey && top >= 0) {
                bottom = y;
                if (bottom - top > bestBottom - bestTop) {
                    bestTop = top;
                    bestBottom = bottom;
                }
                top = -1;
            }
        }
        ASSERT_GT(bestBottom - bestTop, 300) << "no gradient along the client's left edge";
        const Rect gradient{client.left, bestTop, client.right, bestBottom};
        const int cx = (gradient.left + gradient.right) / 2;
        const int cy = (gradient.top + gradient.bottom) / 2;
        // White up to the one level of the second ring, whose 16-pixel pen covers the middle. An even
        // size puts the centre between pixels: one of the four around it is the centre's.
        bool white = false;
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {0, -1}, {-1, 0}, {0, 0}})
            white = white || Near(shot.Pixel(cx + dx, cy + dy), 255, 1);
        EXPECT_TRUE(white) << "centre " << std::hex << shot.Pixel(cx, cy);
        const std::pair<int, int> corners[] = {{gradient.left + 2, gradient.top + 2},
                                               {gradient.right - 3, gradient.top + 2},
                                               {gradient.left + 2, gradient.bottom - 3},
                                               {gradient.right - 3, gradient.bottom - 3}};
        for (const auto& [x, y] : corners)
            EXPECT_TRUE(Near(shot.Pixel(x, y), 192, 2)) << x << "," << y << ": " << std::hex << shot.Pixel(x, y);
        for (int x = cx; x > gradient.left; --x)
            ASSERT_LE(Brightness(shot.Pixel(x - 1, cy)), Brightness(shot.Pixel(x, cy)))
                << "brighter towards the edge at " << x - 1 << "," << cy;
    }

    // The visible bars of the duty chart from 20 % flow (left) to 100 %: 10 % flow has no time.
    std::vector<int> DutyBars(const std::string& analysis) { return BlueBarHeights(Shot(analysis)); }

    // (1b) A new fan project through the chooser and the guide: the customer and system data typed in,
    // a duty cycle of 99 % refused with its message and then made whole; the results page's first three
    // costs, the second one's calculation overview and the three graphs, each read against the estimate
    // tool on the same values. The project is closed without saving.
    void NewProject(testsupport::Background& program, const std::string& main)
    {
        const std::string analysis = NewFanProject(program, main);
        ASSERT_FALSE(analysis.empty()) << "no analysis window";
        TypeCustomer(analysis, {"Supply fan 3", "Jane Roe", "Plant Engineer", "Example Mills"});
        SystemData data{"20", "6", "50", "12.5", "75", "93.6", "8500", {5, 10, 15, 20, 20, 15, 10, 3, 1, 0}};
        TypeSystemData(analysis, data);
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        const std::string refusal = Window("Error", program);
        ASSERT_FALSE(refusal.empty()) << "a duty cycle of 99 % went through";
        EXPECT_TRUE(ShowsInTime(refusal, "Total Duty Cycle Percentages should equal 100%", kSmallFont));
        EXPECT_TRUE(ShowsInTime(refusal, "Percentages entered currently equal: 99%", kSmallFont));
        KeysIn(refusal, {"Return"});
        ASSERT_TRUE(Closes("Error"));
        // The keyboard is back on the Reset button after the 10 % edit.
        KeysIn(analysis, {"shift+Tab"});
        ASSERT_TRUE(Type("1"));
        KeysIn(analysis, {"Tab"});
        data.duty[9] = 1;
        EXPECT_TRUE(ShowsInTime(analysis, "100%", kBoldFont));

        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        const auto estimate = EstimateOf(data);
        for (const char* rank : {"fan.CostRank[1]", "fan.CostRank[2]", "fan.CostRank[3]"}) {
            const std::string money = Money(Figure(estimate, std::string(rank) + ".Amount"));
            EXPECT_TRUE(ShowsInTime(analysis, money)) << rank << " " << money << " is not on the results page";
        }
        EXPECT_TRUE(ShowsInTime(analysis, estimate.at("fan.Payback[1].Value")));

        // The second button: the inlet vane, whose overview shows its hours and costs to the cent.
        ASSERT_EQ(estimate.at("fan.CostRank[2].Method"), "InletVane");
        KeysIn(analysis, {"Down", "Return"});
        const std::string overview = Window(kOverviewTitle, program);
        ASSERT_FALSE(overview.empty()) << "no calculation overview";
        EXPECT_TRUE(ShowsInTime(overview, Money(Figure(estimate, "fan.InletVaneYearlyCost"), 0, "  ")));
        EXPECT_TRUE(ShowsInTime(overview, Money(Figure(estimate, "fan.InletVanePointCost[2]"), 2, "  ")));
        EXPECT_TRUE(ShowsInTime(overview, Money(Figure(estimate, "fan.InletVaneCostPerHour[9]"), 2, "  ")));
        EXPECT_TRUE(ShowsInTime(overview, "6,000.00"));
        KeysIn(overview, {"Escape"});
        ASSERT_TRUE(Closes(kOverviewTitle));

        // The graphs page shows the cost graph; the graph box has the keyboard, and Down shows the hours
        // graph, then the time graph, whose blue bars stand as the hours and the duty cycle from 10 % flow.
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        EXPECT_TRUE(ShowsInTime(analysis, "Annual Operating Cost / Fan Application", kSmallFont));
        for (const char* series : {"Inverter", "Inlet Vane"})
            EXPECT_TRUE(ShowsText(Shot(analysis), series, kSmallFont)) << series;
        std::vector<double> hours, duty;
        for (int point = 10; point >= 1; --point) {
            hours.push_back(Figure(estimate, "fan.FanHours[" + std::to_string(point) + "]"));
            duty.push_back(data.duty[std::size_t(point - 1)]);
        }
        ASSERT_TRUE(KeysSeen(analysis, {"Down"}));
        EXPECT_TRUE(ShowsInTime(analysis, "Annual Hours of operation per percentage Flow Graph for Fans", kSmallFont));
        ExpectBarsInProportion(BlueBarHeights(Shot(analysis), 12), hours, 2);
        ASSERT_TRUE(KeysSeen(analysis, {"Down"}));
        EXPECT_TRUE(ShowsInTime(analysis, "Percentage Time per percentage Flow Graph for Fans", kSmallFont));
        ExpectBarsInProportion(BlueBarHeights(Shot(analysis), 12), duty, 2);

        // On to the report page, whose Close leaves; Close Project asks, and No drops the new project.
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        KeysIn(analysis, {"alt+c"});
        ASSERT_TRUE(Closes(kFanCaption));
        ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
        ASSERT_TRUE(TypeKeys({"Down", "Down", "Down", "Down", "Return"}));
        const std::string prompt = Window("Information", program);
        ASSERT_FALSE(prompt.empty()) << "closing the new project did not ask";
        EXPECT_TRUE(ShowsInTime(prompt, "Save active project?", kSmallFont));
        KeysIn(prompt, {"alt+n"});
        ASSERT_TRUE(Closes("Information"));
        EXPECT_TRUE(ShowsInTime(main, "Not Active", kSmallFont));
    }

    // (2) File, Open Project: the project's copy typed into the open dialog; on the system data page the
    // duty chart's bars, then the 60 % and 20 % flow times changed and the bars following them.
    void OpenAndChange(testsupport::Background& program, const std::string& main)
    {
        ASSERT_TRUE(KeysSeen(main, {"alt+f", "Down"}));
        ASSERT_TRUE(TypeKeys({"Return"}));
        const std::string open = Window(kOpenTitle, program);
        ASSERT_FALSE(open.empty()) << "no open dialog";
        ASSERT_TRUE(Focus(open));
        ASSERT_TRUE(Type(Project()));
        ASSERT_TRUE(TypeKeys({"Return"}));
        const std::string analysis = Window(kFanCaption, program);
        ASSERT_FALSE(analysis.empty()) << "no analysis window";
        ASSERT_TRUE(ClickPageTab(analysis, 1));
        // Percentages at 20 %, 30 % .. 100 % flow.
        ASSERT_TRUE(Eventually([&] { return DutyBars(analysis).size() == 9; }));
        ExpectBarsInProportion(DutyBars(analysis), {6, 11, 13, 17, 24, 17, 9, 2, 1});
        // A click puts the keyboard into A101; Tab goes through A102 .. A109 to A114, and on to A118. An
        // edit reached by Tab has its text selected, which the keys typed replace.
        ASSERT_TRUE(ClickInClient(analysis, 1000, 700, 263, 119));
        std::vector<std::string> keys(13, "Tab");
        keys.insert(keys.end(), {"1", "4", "Tab", "Tab", "Tab", "Tab", "1", "6", "Tab"});
        KeysIn(analysis, keys);
        const std::vector<double> changed{16, 11, 13, 17, 14, 17, 9, 2, 1};
        EXPECT_TRUE(Eventually([&] {
            const std::vector<int> bars = DutyBars(analysis);
            return bars.size() == 9 && std::abs(bars[0] * 17 - bars[3] * 16) <= 17;
        })) << "the 20 % bar is not 16/17 of the 70 % bar";
        ExpectBarsInProportion(DutyBars(analysis), changed);
        LeaveAnalysis(analysis);
    }

    // (3) File, Save Project writes the file and says so.
    void Save(testsupport::Background& program, const std::string& main)
    {
        ASSERT_TRUE(KeysSeen(main, {"alt+f", "Down", "Down"}));
        ASSERT_TRUE(TypeKeys({"Return"}));
        const std::string saved = Window("Information", program);
        ASSERT_FALSE(saved.empty()) << "no message after saving";
        KeysIn(saved, {"Return"});
        ASSERT_TRUE(Closes("Information"));
        std::string expected = ReplaceLine(Fixture(), "DATE       : ", "DATE       : " + Today() + "\r\n");
        expected = ReplaceLine(expected, "P014=", ParameterLine(14, "14"));
        expected = ReplaceLine(expected, "P018=", ParameterLine(18, "16"));
        EXPECT_EQ(testsupport::ReadBytes(Project()), expected);
    }

    // (4) Exit asks whether to save the project, which Save left modified; No ends the program.
    void ExitWithoutSaving(testsupport::Background& program, const std::string& main)
    {
        const std::string before = testsupport::ReadBytes(Project());
        ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
        ASSERT_TRUE(TypeKeys({"x"}));
        const std::string prompt = Window("Information", program);
        ASSERT_FALSE(prompt.empty()) << "Exit did not ask";
        KeysIn(prompt, {"alt+n"});
        EXPECT_EQ(program.ExitWithin(std::chrono::seconds(30)), 0);
        EXPECT_EQ(testsupport::ReadBytes(Project()), before);
    }

    // The command the installed desktop entry runs for file: its Exec line with %f replaced.
    std::vector<std::string> DesktopCommand(const std::string& file)
    {
        const auto install = RunTool([&] {
            std::vector<std::string> argv = Environment();
            argv.insert(argv.end(), {RIVUVE_INSTALL_DESKTOP, RIVUVE_PROGRAM});
            return argv;
        }(), {}, testsupport::ToolErrors::Joined);
        EXPECT_EQ(install.exitCode, 0) << install.output;
        const std::string entry = Home().ReadFile("home/.local/share/applications/rivuve.desktop");
        const std::size_t at = entry.find("\nExec=");
        const std::string exec = entry.substr(at + 6, entry.find('\n', at + 6) - at - 6);
        // The install quotes the program's path; this build's path needs no escapes inside the quotes.
        const std::size_t close = exec.find('"', 1);
        EXPECT_EQ(exec.substr(close + 1), " %f");
        return {exec.substr(1, close - 1), file};
    }

    // (5) Started for the file as the desktop starts it: the saved duty cycle is back; a change of the
    // hours a day; Help Contents opens the program's page in the browser; Exit saves on Yes.
    void StartForTheFile()
    {
        const auto program = Start(DesktopCommand(Project()));
        const std::string analysis = Window(kFanCaption, *program);
        ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
        ASSERT_TRUE(Eventually([&] { return DutyBars(analysis).size() == 9; }));
        ExpectBarsInProportion(DutyBars(analysis), {16, 11, 13, 17, 14, 17, 9, 2, 1});
        // From the page control to A101, the hours a day.
        KeysIn(analysis, {"Tab", "1", "2", "Tab"});
        LeaveAnalysis(analysis);
        const std::string main = Window(std::string(kTitle) + ": Plant fan.kvx", *program);
        ASSERT_FALSE(main.empty()) << "no main window captioned with the project's file";
        ASSERT_TRUE(KeysSeen(main, {"alt+h"}));
        ASSERT_TRUE(TypeKeys({"Return"}));
        const std::string page =
            std::filesystem::path(RIVUVE_PROGRAM).parent_path().string() +
            "/help/KORVA_32/HLP_CONTENTS.htm\n";
        EXPECT_TRUE(Eventually([&] { return XdgOpenLog() == page; })) << XdgOpenLog();
        ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
        ASSERT_TRUE(TypeKeys({"x"}));
        const std::string prompt = Window("Information", *program);
        ASSERT_FALSE(prompt.empty()) << "Exit did not ask";
        KeysIn(prompt, {"alt+y"});
        // Yes saves, and the save says so in a box of its own before the program ends.
        std::string saved;
        ASSERT_TRUE(Eventually([&] {
            saved = testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", "^Information$"}).output;
            saved = saved.substr(0, saved.find('\n'));
            return !saved.empty() && saved != prompt;
        })) << "no message after saving";
        KeysIn(saved, {"Return"});
        EXPECT_EQ(program->ExitWithin(std::chrono::seconds(30)), 0);
        EXPECT_NE(testsupport::ReadBytes(Project()).find("\r\nP001=A1-01=12;"), std::string::npos);
    }
};

TEST_F(FirstDay, FromTheFirstStartToAProjectOpenedFromTheDesktop)
{
    testsupport::WriteBytes(Project(), Fixture());
    const auto program = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program->Started());
    FirstStart(*program);
    if (HasFatalFailure())
        return;
    const std::string main = Window(kTitle, *program);
    NewProject(*program, main);
    if (HasFatalFailure())
        return;
    OpenAndChange(*program, main);
    if (HasFatalFailure())
        return;
    Save(*program, main);
    if (HasFatalFailure())
        return;
    ExitWithoutSaving(*program, main);
    if (HasFatalFailure())
        return;
    StartForTheFile();
}

}  // namespace
}  // namespace apptest
