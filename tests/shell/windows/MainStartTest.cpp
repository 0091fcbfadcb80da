// The program's start: the creation step's sixteen windows and state, then the main window's first
// showing with its settings, the first-run question, the command line's project, the splash and the
// welcome window on their timers, and the update notice.

#include "analysis/windows/CalculationOverview.h"
#include "analysis/windows/CompanyLogo.h"
#include "analysis/windows/GraphSel.h"
#include "analysis/windows/ReportOutput.h"
#include "components/HelpRouter.h"
#include "components/kiturl.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/core/Timer.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Window.h"
#include "shell/windows/About.h"
#include "shell/windows/AutoUpdateNote.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/mailit.h"
#include "shell/windows/MULT.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/StoredOptions.h"
#include "shell/windows/Welcome.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/update/HttpServer.h"
#include "translation/TranslationForm.h"
#include "update/upUpdater.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mainwindowtest {
namespace {

using MainStartTest = MainWindowTest;

TEST_F(MainStartTest, TheCreationStepMakesTheWindowsInTheProgramsOrder)
{
    Create();

    const std::vector<std::string> expected = {
        "TLOADING", "TForm1", "TAboutBox", "TMULTIP", "TFANFORM", "TCALCREP", "TWelc", "TCLG", "TAPPSEL2",
        "TFM", "TGRSEL", "TGuideIt", "TEMAILREPORT", "TFM2", "TSaveDialogMsg", "TProxyForm"};
    std::vector<std::string> made;
    std::vector<std::string> visible;
    for (int i = 0; i < gui::Screen()->CustomFormCount(); ++i) {
        gui::TCustomForm* form = gui::Screen()->CustomForms(i);
        made.push_back(form->ClassName());
        if (form->Visible())
            visible.push_back(form->ClassName());
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(visible, std::vector<std::string>{"TLOADING"});
    // The hidden translation window holds a string table and no window.
    EXPECT_EQ(translation::TranslationForm(), shell::Forms().TranslationForm);
    EXPECT_NE(translation::TranslationForm(), nullptr);
    EXPECT_EQ(gui::Application()->MainForm(), &Main());
    EXPECT_EQ(gui::Application()->Title(), kTitle);
    EXPECT_EQ(gui::Application()->HelpFile(), "KORVA_32.HLP");

    EXPECT_EQ(analysis::DefinedParamCount, 73);
    EXPECT_TRUE(analysis::FanFormReady);
    EXPECT_EQ(analysis::ChartStyle, 5);
    EXPECT_EQ(Main().HelpRouter1->Helpfile(), analysis::ExeFolder + "\\VOLMA_32.hlp");
    EXPECT_EQ(analysis::CurrencySymbol.Str(), "$");
    EXPECT_EQ(Main().Caption(), "Rududo Dedaridod");
    EXPECT_EQ(Main().ClientWidth(), 1000);
    EXPECT_EQ(Main().ClientHeight(), 700);
    ASSERT_NE(Main().Image1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Main().Image1->Picture()->Graphic()->Width(), 220);
}

TEST_F(MainStartTest, TheMainWindowIsTheProgramsSeam)
{
    Create();
    EXPECT_EQ(&analysis::Host(), static_cast<analysis::AnalysisHost*>(&Main()));
    // The report page's output stands beside it for the whole run: its four actions are there to use.
    EXPECT_NE(analysis::InstalledReportOutput(), nullptr);
    Analysis().Show();
    EXPECT_TRUE(Analysis().ExportSelection->Enabled());
    for (components::TKitURL* link : Analysis().ReportLinks)
        EXPECT_TRUE(link->Enabled()) << link->Name();
    Analysis().Hide();
    EXPECT_EQ(&shell::Commands(), static_cast<shell::ApplicationCommands*>(&Main()));
    EXPECT_EQ(shell::ProgramUpdater(), Main().Updater1);

    shell::Forms().MULTIP->CompanyInfo->SetText("Pellawinsbry Drives\r\nMain Street 1");
    shell::Forms().MULTIP->PRBY->SetText("J. Engineer");
    EXPECT_EQ(analysis::Host().CompanyInfoText(), "Pellawinsbry Drives\r\nMain Street 1");
    EXPECT_EQ(analysis::Host().PreparedByText(), "J. Engineer");

    app::FreeProgramWindows();
    EXPECT_EQ(analysis::InstalledReportOutput(), nullptr);
}

TEST_F(MainStartTest, TheFirstRunAsksAboutUpdatesThenWelcomes)
{
    Then([this] {
        auto* question = Showing<shell::TAutoUpdateSelection>();
        ASSERT_NE(question, nullptr) << "no first-run window";
        EXPECT_NE(shell::Forms().LOADING, nullptr);
        EXPECT_FALSE(shell::Forms().LOADING->Visible());
        ClickOn(*question->CloseB);
    });
    Then([] {
        EXPECT_EQ(shell::Forms().LOADING, nullptr);
        ASSERT_TRUE(shell::Forms().Welc->Visible()) << "no welcome window";
        shell::Forms().Welc->Close();
    });
    Start();
    driver.AdvanceBy(1000);

    EXPECT_EQ(Setting("PRG", "KORVA1"), "0");
    EXPECT_EQ(Setting("PRG", "PROGRAMPATH"), analysis::ExeFolder);
    EXPECT_EQ(Setting("PRG", "PROGRAMVERSION"), "1.02.00");
    EXPECT_EQ(Caption(), kTitle);
    EXPECT_EQ(Main().Updater1->VersionNumber(), "1.02.00");
    EXPECT_TRUE(Main().Started());
}

// Each choice of the welcome window, its button and what its command shows first.
struct WelcomeChoice {
    const char* button;
    enum Shows { Chooser, OpenDialog, Setup } shows;
};

class MainWelcomeTest : public MainWindowTest, public testing::WithParamInterface<WelcomeChoice> {};

TEST_P(MainWelcomeTest, TheWelcomeChoiceRunsItsCommand)
{
    const WelcomeChoice choice = GetParam();
    Store("PRG", "KORVA1", "0");
    Store("PRG", "RS", "0");
    Store("PROGRAM", "L8", "0");
    Create();
    Then([this, choice] {
        ASSERT_TRUE(shell::Forms().Welc->Visible()) << "no welcome window";
        ClickOn(*gui::Stored<gui::TBitBtn>(*shell::Forms().Welc, choice.button));
    });
    gui::TForm* shown = choice.shows == WelcomeChoice::Chooser ? static_cast<gui::TForm*>(shell::Forms().APPSEL2)
                        : choice.shows == WelcomeChoice::Setup ? shell::Forms().MULTIP
                                                               : nullptr;
    bool seen = false;
    if (shown) {
        Then([shown, &seen] {
            seen = shown->Visible();
            shown->Close();
        });
    } else {
        dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    }
    Main().Show();
    driver.AdvanceBy(1000);
    EXPECT_EQ(seen, shown != nullptr);
    EXPECT_EQ(dialogs.Asked<win::FileRequest>().size(), shown ? 0u : 1u);
    EXPECT_FALSE(shell::Forms().Welc->Visible());
}

INSTANTIATE_TEST_SUITE_P(Choices, MainWelcomeTest,
                         testing::Values(WelcomeChoice{"NewQuote_Navigation", WelcomeChoice::Chooser},
                                         WelcomeChoice{"Open_Quote_Navigation", WelcomeChoice::OpenDialog},
                                         WelcomeChoice{"Program_Setup_Navigation", WelcomeChoice::Setup}));

TEST_F(MainStartTest, WithoutTheWelcomeTheSplashGoesAfterASecond)
{
    QuietStart();
    Start();
    driver.AdvanceBy(990);
    ASSERT_NE(shell::Forms().LOADING, nullptr);
    EXPECT_TRUE(shell::Forms().LOADING->Visible());
    driver.AdvanceBy(20);
    EXPECT_EQ(shell::Forms().LOADING, nullptr);
    EXPECT_FALSE(Main().SplashTimer->Enabled());
    driver.AdvanceBy(5000);
    EXPECT_FALSE(shell::Forms().Welc->Visible());
    EXPECT_FALSE(Main().STATUSPANEL4->Visible());
    EXPECT_EQ(Status3(), "Not Active");
    EXPECT_EQ(Status1(), "Project Name: <No Name>");
}

// The main window's first showing stores the program's folder and version and the proxy settings with one
// write of the settings file: each write waits for the disk.
TEST_F(MainStartTest, TheStartWritesTheSettingsFileOnce)
{
    QuietStart();
    int writes = 0;
    win::SetRegistryWriteHook([&writes] { ++writes; });
    rtl::ScopeExit unhook([] { win::SetRegistryWriteHook(nullptr); });
    Start();
    driver.AdvanceBy(1000);
    EXPECT_TRUE(Main().Started());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Setting("PRG", "PROGRAMPATH"), analysis::ExeFolder);
    EXPECT_EQ(Setting("PRG", "PROGRAMVERSION"), "1.02.00");
    EXPECT_EQ(Setting("PROXY", "PORT"), "8080");
}

// Every setting a start reads, held as a number rather than as text (another program or a hand put it
// there), reads as absent: the start goes on with its default, which takes its place in the settings.
TEST_F(MainStartTest, SettingsHeldAsNumbersReadAsTheirDefaults)
{
    QuietStart();
    // Written by the start, or read only by windows it does not show.
    const std::vector<std::pair<std::string, std::string>> unread{
        {"PRG", "KORVA1"}, {"PRG", "PROGRAMPATH"}, {"PRG", "PROGRAMVERSION"}, {"PRG", "RS"},
        {"PROGRAM", "L6"}, {"PROGRAM", "L8"},      {"CUSTOMREP", "PREP"},     {"CUSTOMREP", "CPINFO"}};
    const auto read = [&](const shell::StoredValue& value) {
        return std::ranges::find(unread, std::pair(value.section, value.item)) == unread.end();
    };
    for (const shell::StoredValue& value : shell::StoredValues()) {
        if (!read(value))
            continue;
        win::TRegistry settings;
        ASSERT_TRUE(settings.OpenKey(std::string(starttest::kSettingsKey) + "\\" + value.section, true));
        settings.WriteInteger(value.item, 1);
    }
    Start();
    driver.AdvanceBy(1000);

    EXPECT_TRUE(Main().Started());
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(analysis::ShowCustomerInfo);
    EXPECT_EQ(analysis::CurrencyMode, 1);
    for (const shell::StoredValue& value : shell::StoredValues()) {
        if (read(value)) {
            EXPECT_EQ(Setting(value.section, value.item), value.defaultText) << value.section << "\\" << value.item;
        }
    }
}

// A settings file holding a key 32,000 levels deep (64 KB) is damaged: the start sets it aside, says so
// before the first-run question its default settings bring, and writes only the few settings it stores.
TEST_F(MainStartTest, ASettingsFileWithAKeyTooDeepIsSetAsideWithAMessage)
{
    std::string deep = "RIVUVE REGISTRY 1\n[HKEY_CURRENT_USER";
    for (int level = 0; level < 32000; ++level)
        deep += "\\a";
    deep += "]\n\"x\"=sz:\"1\"\n";
    testsupport::WriteBytes(registry->File(), deep);
    Then([this] { ClickOn(*Showing<shell::TAutoUpdateSelection>()->CloseB); });
    Then([] { shell::Forms().Welc->Close(); });
    Start();
    driver.AdvanceBy(1000);

    ASSERT_FALSE(Messages().empty());
    EXPECT_TRUE(Messages()[0].starts_with("The settings file " + registry->File() + " was damaged and has been set aside as "))
        << Messages()[0];
    EXPECT_TRUE(Main().Started());
    std::uintmax_t written = 0;
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(registry->Folder().Path(""))) {
        if (entry.path().filename().string().starts_with("registry.damaged-"))
            aside.push_back(testsupport::ReadBytes(entry.path().string()));
        else
            written += entry.file_size();
    }
    EXPECT_EQ(aside, std::vector<std::string>{deep});
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 8192u);
    EXPECT_EQ(Setting("PRG", "PROGRAMVERSION"), "1.02.00");
}

// A start with a company logo in use makes the logo the reports print then: the file damaged after the
// start changes nothing of what they print.
TEST_F(MainStartTest, TheLogoInUseIsMadeAtTheStart)
{
    const std::string logo = scratch.Path("logo.bmp");
    std::filesystem::copy_file(std::string(RIVUVE_FIXTURES) + "/pictures/rgb24.bmp", logo);
    QuietStart();
    Store("PROGRAM", "L3", "1");
    Store("CUSTOMREP", "LOGOFN", logo);
    StartQuietly();
    testsupport::WriteBytes(logo, "no longer a picture");
    const gui::TPicture* kept = analysis::CompanyLogo(logo);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->Graphic()->Empty());
}

TEST_F(MainStartTest, ACommandLineProjectOpensAndNoUpdateCheckStarts)
{
    std::filesystem::create_directories(scratch.Path("my projects"));
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), scratch.Path("my projects/hall fan.kvx"));
    // The shell split the name at its blanks; the program joins the arguments again.
    const std::string folder = scratch.Path("my");
    CommandLine({folder, "projects/hall", "fan.kvx"});
    QuietStart();
    Store("PROGRAM", "L8", "1");
    CloseAnalysis();
    Start();

    EXPECT_EQ(analysisShown, std::vector<std::string>{"FAN"});
    EXPECT_EQ(analysis::ProjectFileName, scratch.Path("my projects/hall fan.kvx"));
    EXPECT_TRUE(analysis::CmdLineFileExists);
    EXPECT_FALSE(Main().STATUSPANEL4->Visible());
    EXPECT_FALSE(Main().CheckUpdateStartTimer->Enabled());
    EXPECT_EQ(Status3(), "Active");
}

// The project the desktop named on the command line, as it may name it from the folder it started the
// program in, becomes the first recent file under its full name; the others move down.
TEST_F(MainStartTest, ACommandLineProjectBecomesTheFirstRecentFile)
{
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), scratch.Path("hall fan.kvx"));
    std::filesystem::copy_file(ProjectFixture("pump-kw.kvx"), scratch.Path("pump.kvx"));
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Folder());
    rtl::ScopeExit back([&startFolder] { std::filesystem::current_path(startFolder); });
    CommandLine({"hall", "fan.kvx"});
    QuietStart();
    Store("FHIS", "H1", scratch.Path("pump.kvx"));
    CloseAnalysis();
    Start();

    EXPECT_EQ(analysisShown, std::vector<std::string>{"FAN"});
    EXPECT_EQ(Setting("FHIS", "H1"), scratch.Path("hall fan.kvx"));
    EXPECT_EQ(Setting("FHIS", "H2"), scratch.Path("pump.kvx"));
    EXPECT_EQ(Main().HIS1->Caption(), scratch.Path("hall fan.kvx"));
    EXPECT_EQ(Main().HIS2->Caption(), scratch.Path("pump.kvx"));
}

// The command line's project opens once the main window is on the screen, centred on it as the analysis
// window's stored data says, and so does every later showing of that run.
TEST_F(MainStartTest, ACommandLineProjectOpensOverTheShownMainWindow)
{
    const std::string file = scratch.Path("fan.kvx");
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), file);
    CommandLine({file});
    QuietStart();
    std::vector<win::RECT> placed;
    const auto notePlace = [&placed] {
        EXPECT_TRUE(win::IsWindowVisible(Main().Handle())) << "the main window is not shown yet";
        placed.push_back(Analysis().BoundsRect());
    };
    Then(notePlace);
    CloseAnalysis();
    Start();
    Then(notePlace);
    CloseAnalysis();
    Main().ActiveLargeButton1Click(nullptr);

    ASSERT_EQ(analysisShown, (std::vector<std::string>{"FAN", "FAN"}));
    const win::RECT main = Main().BoundsRect();
    ASSERT_EQ(placed.size(), 2u);
    for (const win::RECT& analysis : placed) {
        EXPECT_LE(std::abs((analysis.left + analysis.right) - (main.left + main.right)), 1) << analysis.left;
        EXPECT_LE(std::abs((analysis.top + analysis.bottom) - (main.top + main.bottom)), 1) << analysis.top;
    }
}

TEST_F(MainStartTest, AFirstRunDoesNotOpenTheCommandLineProject)
{
    const std::string file = scratch.Path("fan.kvx");
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), file);
    CommandLine({file});
    Then([this] { ClickOn(*Showing<shell::TAutoUpdateSelection>()->CloseB); });
    Then([] { shell::Forms().Welc->Close(); });
    Start();
    driver.AdvanceBy(1000);
    EXPECT_TRUE(analysisShown.empty());
    EXPECT_FALSE(analysis::ProjectOpen);
}

TEST_F(MainStartTest, TheUpdateNoticeWaitsForTheCheckAndRefusesASecondOne)
{
    QuietStart();
    Store("PROGRAM", "L8", "1");
    // A server that answers nothing: the silent check finds no newer version.
    Create();
    Main().Updater1->SetInfoFileURL("http://127.0.0.1:9/update/PELLAWINSBRY/KORVA.inf");
    Main().Show();
    driver.Pump();
    EXPECT_TRUE(Main().STATUSPANEL4->Visible());
    EXPECT_EQ(Main().STATUSPANEL4->Caption(), "Checking for updates...");
    EXPECT_TRUE(Main().CheckUpdateStartTimer->Enabled());

    Main().CheckforupdateClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Automatic Update is currently running."});
}

// The silent check at 3000 ms against the update tests' local web server, whose "newer" scenario offers
// version 1.03 to the program's 1.02.00.
class MainUpdateNoticeTest : public MainWindowTest {
protected:
    void StartCheckingForUpdates()
    {
        QuietStart();
        Store("PROGRAM", "L8", "1");
        Create();
        Main().Updater1->SetInfoFileURL(update_test::HttpBase() + "/scenario/newer/KORVA.inf");
        Main().Show();
        driver.Pump();
    }
};

TEST_F(MainUpdateNoticeTest, ANewerVersionBlinksInTheStatusBar)
{
    StartCheckingForUpdates();
    driver.AdvanceBy(2990);
    EXPECT_EQ(Main().STATUSPANEL4->Caption(), "Checking for updates...");
    driver.AdvanceBy(20);

    gui::TPanel& notice = *Main().STATUSPANEL4;
    EXPECT_TRUE(notice.Visible());
    EXPECT_EQ(notice.Caption(), "Update Available");
    EXPECT_EQ(notice.Font()->Color(), gui::clRed);
    EXPECT_EQ(notice.Hint(), "Click here to download update.");
    EXPECT_TRUE(notice.ShowHint());
    EXPECT_TRUE(AllMessages().empty());
    driver.AdvanceBy(500);
    EXPECT_EQ(notice.Caption(), "");
    driver.AdvanceBy(500);
    EXPECT_EQ(notice.Caption(), "Update Available");
}

TEST_F(MainUpdateNoticeTest, NoNewerVersionHidesTheNotice)
{
    StartCheckingForUpdates();
    Main().Updater1->SetVersionNumber("9.99.99");
    driver.AdvanceBy(3010);
    EXPECT_FALSE(Main().STATUSPANEL4->Visible());
    EXPECT_FALSE(Main().FlashTimer->Enabled());
    EXPECT_TRUE(AllMessages().empty());
}

// The update server a company (or a test) names in RIVUVE_UPDATE_URL is the one the checks ask, in
// place of the stored address, which no test can reach.
TEST_F(MainUpdateNoticeTest, TheEnvironmentNamesTheUpdateServer)
{
    const std::string served = update_test::HttpBase() + "/scenario/newer/KORVA.inf";
    testsupport::EnvironmentGuard environment;
    environment.Set("RIVUVE_UPDATE_URL", served);
    QuietStart();
    Store("PROGRAM", "L8", "1");
    Create();
    EXPECT_EQ(Main().Updater1->InfoFileURL(), "https://update.pellawinsbry.example/update/PELLAWINSBRY/KORVA.inf");
    Main().Show();
    driver.Pump();
    EXPECT_EQ(Main().Updater1->InfoFileURL(), served);
    driver.AdvanceBy(3010);
    EXPECT_EQ(Main().STATUSPANEL4->Caption(), "Update Available");
}

}  // namespace
}  // namespace mainwindowtest
