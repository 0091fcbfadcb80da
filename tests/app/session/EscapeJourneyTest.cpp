// Escape in the program's dialogs that keep settings, on a private X server: in each, a change made and
// Escape pressed closes the dialog as Cancel does, and nothing of the change is left: not in the settings
// file, not in the dialog opened again (whose Ok then keeps what it shows), not in the analysis window's
// graph.

#include "tests/app/session/SetupSteps.h"

#include "tests/support/BuiltProgram.h"
#include "tests/support/QuietStartRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace apptest {
namespace {

constexpr const char* kProxyTitle = "Automatic Update: Proxy Server Configuration";
constexpr const char* kGraphTypeTitle = "Rududo Dedaridod Graph Type";
// The proxy window's client, and its edits there.
constexpr int kProxyWidth = 497;
constexpr int kProxyHeight = 224;
constexpr Point kProxyAddress{110 + 40, 48 + 10};
constexpr Point kProxyPort{110 + 20, 80 + 10};
// The graph-type chooser's client and its area graph's picture.
constexpr int kGraphTypeWidth = 360;
constexpr int kGraphTypeHeight = 283;
constexpr Point kAreaGraph{29 + 45, 23 + 40};
// The Graph Type button of the analysis window's graph page, in its client.
constexpr Point kGraphTypeButton{600 + 60, 37 + 532 + 14};

class EscapeInDialogs : public SetupSession {
protected:
    void SetUp() override
    {
        SetupSession::SetUp();
        if (IsSkipped())
            return;
        std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        Home().WriteFile("home/disc.bmp", DiscBitmap(120, 120, 100));
    }

    // The setup window opened on its first page, and where that page is.
    Point SetupOnFirstPage(const std::string& main, std::string& setup)
    {
        const std::optional<Point> page = OpenSetup(*program_, main, true, setup);
        EXPECT_TRUE(page.has_value());
        return page.value_or(Point{});
    }

    // The proxy window, opened by the setup window's link.
    std::string OpenProxy(const std::string& setup, Point page)
    {
        const Point link = FieldsOn(page).proxy;
        EXPECT_TRUE(Click(setup, link.x, link.y));
        return Window(kProxyTitle, *program_);
    }

    // The setup window: the Euro chosen and Escape pressed. Opened again, it shows the currency as it
    // was: its Ok, with a currency text typed, keeps the dollar.
    void SetupWindow(const std::string& main)
    {
        std::string setup;
        SetupFields field = FieldsOn(SetupOnFirstPage(main, setup));
        ASSERT_TRUE(Click(setup, field.euro.x, field.euro.y));
        KeysIn(setup, {"Escape"});
        ASSERT_TRUE(Closes(kSetupTitle)) << "Escape did not close the setup window";

        field = FieldsOn(SetupOnFirstPage(main, setup));
        Retype(setup, field.currency, 4, "CHF");
        KeysIn(setup, {"alt+o"});
        ASSERT_TRUE(Closes(kSetupTitle));
        ASSERT_TRUE(Eventually([&] { return Setting("PROGRAM", "CC") == "CHF"; })) << Registry();
        EXPECT_EQ(Setting("PROGRAM", "CS"), "1") << "the currency chosen before Escape was kept";
    }

    // The proxy window: an address typed and Escape pressed. Opened again, its Accept, with a port typed,
    // keeps no address.
    void ProxyWindow(const std::string& main)
    {
        std::string setup;
        const Point page = SetupOnFirstPage(main, setup);
        std::string proxy = OpenProxy(setup, page);
        ASSERT_FALSE(proxy.empty()) << "no proxy window";
        const Point address = InWindow(proxy, kProxyWidth, kProxyHeight, kProxyAddress);
        Retype(proxy, address, 0, "proxy.example");
        KeysIn(proxy, {"Escape"});
        ASSERT_TRUE(Closes(kProxyTitle)) << "Escape did not close the proxy window";

        proxy = OpenProxy(setup, page);
        ASSERT_FALSE(proxy.empty()) << "no proxy window the second time";
        // The port takes digits only, Backspace none: its text is selected and typed over.
        const Point port = InWindow(proxy, kProxyWidth, kProxyHeight, kProxyPort);
        ASSERT_TRUE(Click(proxy, port.x, port.y));
        KeysIn(proxy, {"End", "shift+Home"});
        ASSERT_TRUE(Type("3128"));
        KeysIn(proxy, {"alt+a"});
        ASSERT_TRUE(Closes(kProxyTitle));
        KeysIn(setup, {"alt+c"});
        ASSERT_TRUE(Closes(kSetupTitle));
        ASSERT_TRUE(Eventually([&] { return Setting("PROXY", "PORT") == "3128"; })) << Registry();
        EXPECT_EQ(Setting("PROXY", "ADDR"), "") << "the address typed before Escape was kept";
    }

    // The logo chooser, from the setup window's company page: a picture chosen and Escape pressed. The
    // setup window names no logo, and its Ok keeps none.
    void LogoChooser(const std::string& main)
    {
        std::string setup;
        const Point page = SetupOnFirstPage(main, setup);
        KeysIn(setup, {"alt+n", "alt+n", "alt+n"});
        const std::string chooser = ChooseLogo(*program_, setup, Home().Path("home/disc.bmp"));
        ASSERT_FALSE(chooser.empty()) << "no logo chooser";
        KeysIn(chooser, {"Escape"});
        ASSERT_TRUE(Closes(kLogoTitle)) << "Escape did not close the logo chooser";

        ASSERT_TRUE(Click(setup, FieldsOn(page).company.x, FieldsOn(page).company.y));
        ASSERT_TRUE(Type("Escape Test Works"));
        KeysIn(setup, {"alt+g", "alt+g", "alt+g", "alt+o"});
        ASSERT_TRUE(Closes(kSetupTitle));
        ASSERT_TRUE(Eventually([&] { return Setting("USER", "CPINFO") == "Escape Test Works"; })) << Registry();
        EXPECT_EQ(Setting("CUSTOMREP", "LOGOFN"), "") << "the logo chosen before Escape was kept";
    }

    // The graph-type chooser of a new project's graph page: another type clicked and Escape pressed. The
    // page shows the graph as it did.
    void GraphTypeChooser(const std::string& main)
    {
        const std::string analysis = NewFanProject(*program_, main);
        ASSERT_FALSE(analysis.empty()) << "no analysis window";
        ASSERT_TRUE(ClickPageTab(analysis, 3));
        const auto chooseAndEscape = [&](bool choose) {
            ASSERT_TRUE(ClickInClient(analysis, 1000, 700, kGraphTypeButton.x, kGraphTypeButton.y));
            const std::string chooser = Window(kGraphTypeTitle, *program_);
            ASSERT_FALSE(chooser.empty()) << "no graph-type chooser";
            if (choose) {
                ASSERT_TRUE(ClickInClient(chooser, kGraphTypeWidth, kGraphTypeHeight, kAreaGraph.x, kAreaGraph.y));
            }
            KeysIn(chooser, {"Escape"});
            ASSERT_TRUE(Closes(kGraphTypeTitle)) << "Escape did not close the graph-type chooser";
        };
        // Once as it is, so the button has the focus in both pictures.
        chooseAndEscape(false);
        if (HasFatalFailure())
            return;
        Screenshot before = Shot(analysis);
        ASSERT_TRUE(Eventually([&] { return (before = Shot(analysis)) == Shot(analysis); }));
        chooseAndEscape(true);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(Eventually([&] { return Shot(analysis) == before; })) << "the graph changed its type";
    }

    std::unique_ptr<testsupport::Background> program_;
};

TEST_F(EscapeInDialogs, LeavesNothingOfTheChangeInEveryDialogThatKeepsSettings)
{
    program_ = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program_->Started());
    const std::string main = Window(kTitle, *program_);
    ASSERT_FALSE(main.empty()) << "no main window";
    struct Dialog {
        const char* name;
        std::function<void()> escape;
    };
    // Each leaves the program with no dialog open; the graph page comes last, as it opens a project, and
    // the setup window's currencies take no choice while one is open.
    const Dialog dialogs[] = {
        {"the setup window", [&] { SetupWindow(main); }},
        {"the proxy window", [&] { ProxyWindow(main); }},
        {"the logo chooser", [&] { LogoChooser(main); }},
        {"the graph-type chooser", [&] { GraphTypeChooser(main); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        dialog.escape();
        if (HasFatalFailure())
            return;
    }
}

// The first start's question about updates: "Yes" clicked and Escape pressed closes it as its close box
// does, storing no choice; the start goes on to the welcome window.
TEST_F(EscapeInDialogs, LeavesTheFirstStartsUpdateQuestionUnanswered)
{
    std::filesystem::remove(Home().Path("home/.config/rivuve/registry"));
    program_ = Start({RIVUVE_PROGRAM});
    ASSERT_TRUE(program_->Started());
    const std::string question = Window("Automatic Updates", *program_);
    ASSERT_FALSE(question.empty()) << "no first-run question";
    // "Yes, I would like ..." stands at (24, 128) of its client of 560 x 416.
    ASSERT_TRUE(ClickInClient(question, 560, 416, 24 + 20, 128 + 8));
    KeysIn(question, {"Escape"});
    ASSERT_TRUE(Closes("Automatic Updates")) << "Escape did not close the first-run question";
    const std::string welcome = Window("Welcome Screen", *program_);
    ASSERT_FALSE(welcome.empty()) << "no welcome window after the question";
    // Its first page's Continue, then Close.
    ASSERT_TRUE(KeysSeen(welcome, {"alt+c"}));
    KeysIn(welcome, {"alt+c"});
    ASSERT_TRUE(Closes("Welcome Screen"));
    const std::string main = Window(kTitle, *program_);
    ASSERT_FALSE(main.empty()) << "no main window";
    ASSERT_TRUE(KeysSeen(main, {"alt+f"}));
    ASSERT_TRUE(testsupport::TypeKeys({"x"}));
    ASSERT_EQ(program_->ExitWithin(std::chrono::seconds(60)), 0);
    EXPECT_EQ(Setting("PROGRAM", "L8"), "<none>") << "the choice left with Escape was stored";
}

}  // namespace
}  // namespace apptest
