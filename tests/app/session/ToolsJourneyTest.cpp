// A user's tools, end to end on a private X server, with the program installed in a folder of its own:
// the calculator command without a calculator and with one; Help Contents; both formula windows, one
// calculation each checked against its formula, and a window's Help button; Program Setup's Ok and
// Cancel on each of its pages, seen on reopening and in the settings file; the About box; and Check for
// update against an update server of the test's own: a download whose connection drops, then an update
// that the restart helper installs into the program's folder before it starts the program again, which
// finds the server gone.

#include "tests/app/session/ScreenText.h"
#include "tests/app/session/SetupSteps.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/QuietStartRegistry.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace apptest {
namespace {

using testsupport::RunTool;
using testsupport::TypeKeys;
namespace fs = std::filesystem;

constexpr const char* kUpdateTitle = "Application update wizard";
constexpr const char* kRelease = "Help pages of spring 2026.";

// The update tests' web server (tests/update/http_test_server.py) on a free port of 127.0.0.1, serving
// the scenarios of a folder of the test's own, which the test may change between requests; ended by
// Stop or with this object.
class UpdateServer {
public:
    explicit UpdateServer(const std::string& folder)
    {
        int toServer[2], fromServer[2];
        if (::pipe2(toServer, O_CLOEXEC) != 0 || ::pipe2(fromServer, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
        const std::string script = RIVUVE_FIXTURES "/../update/http_test_server.py";
        const std::string certificate = RIVUVE_FIXTURES "/update/server.pem";
        const std::string key = RIVUVE_FIXTURES "/update/server.key";
        std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                                   const_cast<char*>(folder.c_str()), const_cast<char*>(certificate.c_str()),
                                   const_cast<char*>(key.c_str()), nullptr};
        if (::posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(toServer[0]);
        ::close(fromServer[1]);
        input_ = toServer[1];
        std::string line;
        pollfd wait{fromServer[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&wait, 1, 120000) == 1 && ::read(fromServer[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(fromServer[0]);
        std::istringstream ready(line);
        std::string word;
        ready >> word >> port_;
        if (word != "READY")
            port_ = 0;
    }
    ~UpdateServer() { Stop(); }
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // "http://127.0.0.1:<port>"; the port stays taken by nobody else while the test runs.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool Running() const { return port_ > 0; }
    void Stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (input_ >= 0)
            ::close(input_);
        input_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

// The labels the test finds its way by, as the windows' stored data draws them.
constexpr TextFont kFormulaHeading{11, true};
constexpr TextFont kFormulaResult{11, true};
constexpr TextFont kAboutVersion{11};
constexpr TextFont kUpdateQuestion{11, false, "MS Sans Serif"};
constexpr TextFont kWizardTitle{19, true};

class ToolsJourney : public SetupSession {
protected:
    void SetUp() override
    {
        SetupSession::SetUp();
        if (IsSkipped())
            return;
        if (!testsupport::FindProgram("xclip") || !testsupport::FindProgram("python3"))
            GTEST_SKIP() << "xclip and python3 are needed";
        // The program as installed: its file and its help pages in a folder of their own.
        fs::create_directories(Home().Path("prog"));
        fs::copy_file(RIVUVE_PROGRAM, Program());
        ::chmod(Program().c_str(), 0755);
        fs::copy(fs::path(RIVUVE_PROGRAM).parent_path() / "help", Home().Path("prog/help"),
                 fs::copy_options::recursive);
        fs::create_directories(Home().Path("home/.config/rivuve"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        fs::create_directories(Home().Path("server/scenarios/program"));
        Home().WriteFile("server/scenarios/program/HLP_CONTENTS.htm", NewPage());
    }

    std::string Program() const { return Home().Path("prog/rivuve"); }
    static std::string NewPage() { return "<html><body><h1>Contents</h1><p>Spring 2026.</p></body></html>\n"; }
    std::string InstalledPage() const { return Home().ReadFile("prog/help/KORVA_32/HLP_CONTENTS.htm"); }

    // The update information file the server gives from now on, offering version 1.03.00 and the page at
    // address (under the server's own address) in place of the help contents page.
    void Offer(const std::string& address)
    {
        Home().WriteFile("server/scenarios/program/KORVA.inf",
                         "#version=1.03.00\r\n#message={" + std::string(kRelease) + "}\r\n#url={base}" + address +
                             "=%current%help\\KORVA_32\\HLP_CONTENTS.htm\r\n");
    }

    // The installed program with the update server named, and no program on its PATH but the home's:
    // no calculator, the recording xdg-open.
    std::unique_ptr<testsupport::Background> StartInstalled(const UpdateServer& server)
    {
        return Start({"env", "-u", "http_proxy", "-u", "all_proxy", "-u", "ALL_PROXY", "PATH=" + Home().Path("bin"),
                      "RIVUVE_UPDATE_URL=" + server.Base() + "/scenario/program/KORVA.inf", Program()});
    }

    // (1) Tools, Calculator: with none installed a message names the programs looked for; with one
    // installed, it starts.
    void Calculator(const std::string& main)
    {
        Command(main, "alt+t", 0);
        ExpectMessage("Calculator", "No calculator program is installed: none of gnome-calculator, kcalc, "
                                    "galculator, mate-calc or xcalc was found.");
        ASSERT_TRUE(Closes("Calculator"));
        Home().WriteFile("bin/xcalc", "#!/bin/sh\necho started >> '" + Home().Path("xcalc.log") + "'\n");
        ::chmod(Home().Path("bin/xcalc").c_str(), 0755);
        Command(main, "alt+t", 0);
        EXPECT_TRUE(Eventually([&] { return Home().ReadFile("xcalc.log") == "started\n"; })) << "xcalc did not start";
        EXPECT_FALSE(Showing("Calculator"));
    }

    // (2) Help, Help Contents: the browser gets the contents page of the installed program.
    void HelpContents(const std::string& main)
    {
        Command(main, "alt+h", 0);
        const std::string page = Home().Path("prog/help/KORVA_32/HLP_CONTENTS.htm") + "\n";
        EXPECT_TRUE(Eventually([&] { return XdgOpenLog() == page; })) << XdgOpenLog();
    }

    // (3) A formula window: the rotating-object calculator given 20 and speed, its result read off the
    // screen; then its Help button (only once) and Close.
    void Formula(const std::string& main, const std::string& title, int down, const std::string& speed,
                 const std::string& result, bool help)
    {
        Command(main, "alt+t", down);
        const std::string window = Window(title, *program_);
        ASSERT_FALSE(window.empty()) << "no window " << title;
        std::optional<Point> heading;
        ASSERT_TRUE(Eventually([&] {
            return (heading = TextOrigin(Shot(window), "Rotating objects:", kFormulaHeading)).has_value();
        }))
            << "no heading \"Rotating objects:\" in " << title;
        // The heading stands at (16, 232) of the page, the torque and speed edits at (328, 232) and
        // (328, 256) and the Calculate button at (600, 264).
        const auto at = [&](int x, int y) { return Point{heading->x + x - 16, heading->y + y - 232}; };
        Retype(window, at(328 + 32, 232 + 10), 10, "20");
        Retype(window, at(328 + 32, 256 + 10), 10, speed);
        const Point calculate = at(600 + 52, 264 + 12);
        ASSERT_TRUE(Click(window, calculate.x, calculate.y));
        EXPECT_TRUE(Eventually([&] { return ShowsText(Shot(window), result, kFormulaResult); }))
            << title << " does not show \"" << result << "\"";
        if (help) {
            KeysIn(window, {"alt+h"});
            const std::string page = Home().Path("prog/help/KORVA_32/FORMULAS.htm") + "\n";
            EXPECT_TRUE(Eventually([&] { return XdgOpenLog().ends_with(page); })) << XdgOpenLog();
        }
        KeysIn(window, {"Escape"});
        ASSERT_TRUE(Closes(title));
    }

    // (4) Program Setup: a value typed on each page, kept by Ok (in the settings file and on reopening)
    // and untouched by Cancel, however much was typed before it.
    void ProgramSetup(const std::string& main)
    {
        std::string window;
        std::optional<Point> page = OpenSetup(*program_, main, true, window);
        ASSERT_TRUE(page);
        SetupFields field = FieldsOn(*page);
        ASSERT_TRUE(Click(window, field.custom.x, field.custom.y));
        Retype(window, field.currency, 4, "CHF");
        KeysIn(window, {"alt+n"});
        Retype(window, field.damper90, 8, "0.5");
        KeysIn(window, {"Tab", "alt+n"});
        Retype(window, field.title1, 20, "Belt drive");
        KeysIn(window, {"alt+n"});
        ASSERT_TRUE(Click(window, field.company.x, field.company.y));
        ASSERT_TRUE(Type("Rivuve Test Works"));
        KeysIn(window, {"alt+o"});
        ASSERT_TRUE(Closes(kSetupTitle));
        const auto expectSaved = [&] {
            EXPECT_EQ(Setting("PROGRAM", "CS"), "3");
            EXPECT_EQ(Setting("PROGRAM", "CC"), "CHF");
            EXPECT_EQ(Setting("EFF", "DE90"), "0.500");
            EXPECT_EQ(Setting("EFF", "CUSTOM1TITLE"), "Belt drive");
            EXPECT_EQ(Setting("USER", "CPINFO"), "Rivuve Test Works");
        };
        ASSERT_TRUE(Eventually([&] { return Setting("USER", "CPINFO") == "Rivuve Test Works"; })) << Registry();
        expectSaved();

        // Reopened, it shows the last page it showed: every value back, each changed, then Cancel.
        page = OpenSetup(*program_, main, false, window);
        ASSERT_TRUE(page);
        field = FieldsOn(*page);
        ExpectField(window, field.company, true, "Rivuve Test Works");
        ASSERT_TRUE(Type(" and a lost line"));
        KeysIn(window, {"alt+g"});
        ExpectField(window, field.title1, false, "Belt drive");
        ASSERT_TRUE(Type(" lost"));
        KeysIn(window, {"alt+g"});
        ExpectField(window, field.damper90, false, "0.500");
        Retype(window, field.damper90, 8, "0.7");
        KeysIn(window, {"Tab", "alt+g"});
        ExpectField(window, field.currency, false, "CHF");
        Retype(window, field.currency, 4, "EUR");
        KeysIn(window, {"alt+c"});
        ASSERT_TRUE(Closes(kSetupTitle));
        expectSaved();

        // And once more: what Ok kept, page by page.
        page = OpenSetup(*program_, main, true, window);
        ASSERT_TRUE(page);
        field = FieldsOn(*page);
        ExpectField(window, field.currency, false, "CHF");
        KeysIn(window, {"alt+n"});
        ExpectField(window, field.damper90, false, "0.500");
        KeysIn(window, {"alt+n"});
        ExpectField(window, field.title1, false, "Belt drive");
        KeysIn(window, {"alt+n"});
        ExpectField(window, field.company, true, "Rivuve Test Works");
        KeysIn(window, {"alt+c"});
        ASSERT_TRUE(Closes(kSetupTitle));
        expectSaved();
    }

    // (5) Help, About: the about box with the program's version.
    void About(const std::string& main)
    {
        Command(main, "alt+h", 3);
        const std::string about = Window("About Pellawinsbry Rivuve Savings Estimator", *program_);
        ASSERT_FALSE(about.empty()) << "no about box";
        EXPECT_TRUE(Eventually([&] {
            return ShowsText(Shot(about), "Version 1.02.00", kAboutVersion);
        }))
            << "the about box shows no \"Version 1.02.00\"";
        KeysIn(about, {"alt+c"});
        ASSERT_TRUE(Closes("About Pellawinsbry Rivuve Savings Estimator"));
    }

    // Help, Check for update, and the question that offers the newer version, answered Yes. (Its English
    // text names the program, not the release's message.)
    void AcceptTheUpdate(const std::string& main)
    {
        Command(main, "alt+h", 2);
        const std::string question = AnyWindow(kUpdateTitle);
        ASSERT_FALSE(question.empty()) << "no update question";
        EXPECT_TRUE(Eventually([&] {
            return ShowsText(Shot(question), "A newer version of Pellawinsbry Rivuve Savings", kUpdateQuestion);
        })) << "the update question does not offer the newer version";
        KeysIn(question, {"alt+y"});
    }

    // (6) Check for update, the download's connection dropped: the update windows say so and go; the
    // program's files stay as they were.
    void DroppedUpdate(const std::string& main)
    {
        const std::string before = InstalledPage();
        Offer("/truncated/page.htm");
        AcceptTheUpdate(main);
        if (HasFatalFailure())
            return;
        ExpectMessage(kUpdateTitle, "Connection with remote server lost.");
        EXPECT_TRUE(Closes(kUpdateTitle)) << "an update window stayed";
        EXPECT_EQ(InstalledPage(), before);
        EXPECT_FALSE(program_->Exited());
    }

    // (7) Check for update with a newer version offered: the download, the finish page's OK; the program
    // ends and the restart helper puts the page in its place and starts the program again.
    void Update(const std::string& main)
    {
        Offer("/scenario/program/HLP_CONTENTS.htm");
        AcceptTheUpdate(main);
        if (HasFatalFailure())
            return;
        // The wizard's finish page: "Upgrade completed!", and OK restarts.
        std::string wizard;
        ASSERT_TRUE(Eventually(
            [&] {
                wizard = AnyWindow(kUpdateTitle);
                return !wizard.empty() && ShowsText(Shot(wizard), "Upgrade completed!", kWizardTitle);
            },
            std::chrono::seconds(60)))
            << "no finish page";
        KeysIn(wizard, {"alt+o"});
        EXPECT_EQ(program_->ExitWithin(std::chrono::seconds(60)), 0);
        EXPECT_TRUE(Eventually([&] { return InstalledPage() == NewPage(); })) << InstalledPage();
    }

    // (8) The program the helper started, with the server gone: Check for update says the host cannot be
    // reached, and the program goes on until Exit.
    void ServerGone(UpdateServer& server)
    {
        const std::string main = AnyWindow(kTitle);
        ASSERT_FALSE(main.empty()) << "the program did not start again after the update";
        server.Stop();
        Command(main, "alt+h", 2);
        ExpectMessage(kUpdateTitle,
                      "Host Server unavailable.\r\n\r\nPlease check your Internet connection and try again later.");
        ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
        ASSERT_TRUE(TypeKeys({"x"}));
        EXPECT_TRUE(Eventually([&] { return !Showing(kTitle); }, std::chrono::seconds(60))) << "Exit did not end it";
    }

    std::unique_ptr<testsupport::Background> program_;
};

TEST_F(ToolsJourney, CalculatorHelpFormulasSetupAboutAndAnUpdateInstalledByTheHelper)
{
    UpdateServer server(Home().Path("server"));
    ASSERT_TRUE(server.Running()) << "the update server did not start";
    program_ = StartInstalled(server);
    ASSERT_TRUE(program_->Started());
    const std::string main = Window(kTitle, *program_);
    ASSERT_FALSE(main.empty()) << "no main window";

    // Torque 20 lb-ft at 1750 RPM: 20 x 1750 / 5252 HP. 20 N m at 1500 RPM: 0.7457 kW per HP of
    // 0.737562149 x 20 lb-ft at 1500 RPM.
    char english[32], metric[32];
    std::snprintf(english, sizeof english, "%.2f  HP", 20.0 * 1750 / 5252);
    std::snprintf(metric, sizeof metric, "%.2f  kW", 0.7457 * (0.737562149 * 20 * 1500 / 5252));
    ASSERT_STREQ(english, "6.66  HP");
    ASSERT_STREQ(metric, "3.14  kW");
    // Each step needs the program as the one before left it.
    const std::function<void()> steps[] = {
        [&] { Calculator(main); },
        [&] { HelpContents(main); },
        [&] { Formula(main, "Useful Formulas (English Units)", 1, "1750", english, true); },
        [&] { Formula(main, "Useful Formulas (Metric Units)", 2, "1500", metric, false); },
        [&] { ProgramSetup(main); },
        [&] { About(main); },
        [&] { DroppedUpdate(main); },
        [&] { Update(main); },
        [&] { ServerGone(server); },
    };
    for (const std::function<void()>& step : steps) {
        step();
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
}  // namespace apptest
