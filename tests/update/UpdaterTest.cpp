// The update workflow against the tests' web server: a whole upgrade, postponed and silent checks,
// logins, and every way a check or a download fails without touching the program's files.

#include "tests/update/UpdaterFixture.h"

#include "tests/support/ReadOnlyFolder.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/classes/Resources.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/Dates.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace update_test {
namespace {

using testsupport::ReadBytes;

std::string Served(const std::string& scenario, const std::string& file)
{
    return ReadBytes(FixtureFolder() + "scenarios/" + scenario + "/" + file);
}

int Mode(const std::string& path)
{
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

std::vector<std::string> Texts(const win::ScriptedDialogs& dialogs)
{
    std::vector<std::string> texts;
    for (const win::AskedMessageBox& box : dialogs.Asked())
        texts.push_back(box.text);
    return texts;
}

using UpdaterTest = UpdaterFixture;

TEST_F(UpdaterTest, AcceptedUpgradeDownloadsBothFilesAndStartsTheHelperWithTheQueue)
{
    ASSERT_TRUE(RunCheck());

    const std::vector<std::string> expectedEvents = {
        "OnBeginUpgrade", "OnFileStart", "OnProgress", "OnFileDone", "OnFileStart",
        "OnProgress",     "OnFileDone",  "OnEndUpgrade", "OnDoOwnCloseAppMethod"};
    EXPECT_EQ(events, expectedEvents);
    EXPECT_EQ(beginMessage, "Savings figures for two-speed pumps.\r\nA clearer report title page.");
    const std::vector<std::string> expectedWindows = {
        "AskUpgrade Savings figures for two-speed pumps.\r\nA clearer report title page.",
        "ShowWizard",
        "Update Server, File: data.bin | Downloading 1 of 2",
        "File size: 2.9 Kb",
        "Update Server, File: readme.txt | Downloading 2 of 2",
        "File size: 0.0 Kb",
        "FinishPage",
        "CloseWizard"};
    EXPECT_EQ(windows.asked, expectedWindows);
    // The question names the files that will be replaced, from the queue, whatever the message says.
    EXPECT_EQ(windows.filesNamed, (std::vector<std::string>{ProgramFolder() + "data/data.bin", ProgramFolder() + "readme.txt"}));
    EXPECT_TRUE(dialogs.Asked().empty());

    // The helper gets the program and the restart text, and our process id to wait for.
    const std::string helper = TempFolder() + "Upgrader4.exe";
    ASSERT_EQ(launcher.Calls().size(), 1u);
    const std::vector<std::string> argv = {helper, ProgramFolder() + "rivuve", "+/afterupgrade0"};
    EXPECT_EQ(launcher.Calls()[0].argv, argv);
    EXPECT_EQ(launcher.Environments()[0], std::vector<std::string>{"RIVUVE_UPGRADER_PID=" + std::to_string(::getpid())});
    const auto resource = classes::FindResource(classes::TResId("UPDHELPER"), classes::TResId("UPDHELPER"));
    ASSERT_TRUE(resource);
    EXPECT_EQ(ReadBytes(helper), std::string(*resource));
    EXPECT_EQ(Mode(helper), 0700);

    // Only the file with a target is queued, expanded, as the helper reads it.
    EXPECT_EQ(ReadBytes(TempFolder() + "UpgraderQueue.txt"), ProgramFolder() + "data\\data.bin\r\n");
    const std::vector<std::string> stored = {"data", "data/data.bin.uTMP", "readme.txt.uTMP"};
    EXPECT_EQ(ProgramFiles(), stored);
    EXPECT_EQ(ReadBytes(ProgramFolder() + "data/data.bin.uTMP"), Served("newer", "data.bin"));
    EXPECT_EQ(ReadBytes(ProgramFolder() + "readme.txt.uTMP"), Served("newer", "readme.txt"));

    // The stored file carries the server's Last-Modified, to the two seconds a file date holds.
    const std::string source = FixtureFolder() + "scenarios/newer/data.bin";
    struct stat served{}, kept{};
    ASSERT_EQ(::stat(source.c_str(), &served), 0);
    ASSERT_EQ(::stat((ProgramFolder() + "data/data.bin.uTMP").c_str(), &kept), 0);
    EXPECT_LE(std::llabs(std::int64_t(kept.st_mtime) - std::int64_t(served.st_mtime)), 2);
    EXPECT_EQ(kept.st_mtime % 2, 0);
}

TEST_F(UpdaterTest, PostponedUpgradeFetchesOnlyTheInformationFile)
{
    windows.acceptUpgrade = false;
    ASSERT_TRUE(RunCheck());

    EXPECT_EQ(events, (std::vector<std::string>{"OnBeginUpgrade", "OnLaterUpgrade"}));
    EXPECT_EQ(RequestsSinceCheck(), std::vector<std::string>{"GET /scenario/newer/KORVA.inf"});
    EXPECT_TRUE(launcher.Calls().empty());
    EXPECT_TRUE(ProgramFiles().empty());
}

TEST_F(UpdaterTest, SilentCheckAnswersWithoutShowingOrFetchingAnythingElse)
{
    update::SetUpgraderMessagesOn(0);
    const std::size_t before = RequestsSoFar().size();

    EXPECT_TRUE(updater->CheckUpdate(true));

    EXPECT_EQ(events, std::vector<std::string>{"OnBeginUpgrade"});
    EXPECT_TRUE(windows.asked.empty());
    EXPECT_TRUE(dialogs.Asked().empty());
    const std::vector<std::string> requests = RequestsSoFar();
    EXPECT_EQ(std::vector<std::string>(requests.begin() + std::ptrdiff_t(before), requests.end()),
              std::vector<std::string>{"GET /scenario/newer/KORVA.inf"});
    EXPECT_FALSE(updater->Busy());
}

TEST_F(UpdaterTest, ACheckGoesThroughTheProxyItWasGiven)
{
    update::SetUpgraderMessagesOn(0);
    update::TupHTTPProxy& proxy = *updater->Proxy();
    proxy.AccessType = update::atUseProxy;
    proxy.ProxyServer = "127.0.0.1";
    proxy.ProxyPort = HttpPort();
    proxy.ProxyBypass = "";
    const std::string address = "http://localhost:" + std::to_string(HttpPort()) + "/scenario/newer/KORVA.inf";
    updater->SetInfoFileURL(address);

    EXPECT_TRUE(updater->CheckUpdate(true));
    EXPECT_NE(ServerLog().find("GET " + address + " proxied"), std::string::npos);
}

// Updates come over https, checked against the trusted authorities, or over plain http from this
// machine only: the information file of an address anyone on the way could answer for is never asked
// for (the proxy, which is the tests' server, would see it), and a certificate that cannot be
// verified stops the check with its own message, whatever the internet options say.
TEST_F(UpdaterTest, TheInformationFileIsFetchedOverHttpsOrFromThisMachineOnly)
{
    updater->SetInternetOptions(update::OptionBit(update::ioIgnoreUnknownCertificateAuthority)
                                | update::OptionBit(update::ioIgnoreCertificateInvalid));
    update::TupHTTPProxy& proxy = *updater->Proxy();
    proxy.AccessType = update::atUseProxy;
    proxy.ProxyServer = "127.0.0.1";
    proxy.ProxyPort = HttpPort();
    proxy.ProxyBypass = "127.0.0.1;localhost";
    const std::string https = HttpsBase() + "/scenario/newer/KORVA.inf";
    const struct {
        std::string address;
        const char* authority;  // the trust store's file
        std::vector<std::string> events;
        std::string message;  // shown, or empty
        std::size_t requests;
    } cases[] = {
        {"http://updates.example/scenario/newer/KORVA.inf", "ca.pem", {"OnNoInfoFile"},
         update::FormatUpgraderString(update::InsecureAddressMessage, {"http://updates.example/scenario/newer/KORVA.inf"}), 0},
        {"updates.example/scenario/newer/KORVA.inf", "ca.pem", {"OnNoInfoFile"},
         update::FormatUpgraderString(update::InsecureAddressMessage, {"updates.example/scenario/newer/KORVA.inf"}), 0},
        {"file:///etc/passwd", "ca.pem", {"OnNoInfoFile"},
         update::FormatUpgraderString(update::InsecureAddressMessage, {"file:///etc/passwd"}), 0},
        {https, "ca.pem", {"OnBeginUpgrade", "OnLaterUpgrade"}, "", 1},
        {Scenario("newer"), "ca.pem", {"OnBeginUpgrade", "OnLaterUpgrade"}, "", 1},
        {https, "other-ca.pem", {"OnHostUnreachable"},
         update::FormatUpgraderString(update::UnverifiedCertificateMessage, {HttpsBase() + "/scenario/newer/KORVA.inf"}), 0},
    };
    windows.acceptUpgrade = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address + " trusting " + c.authority);
        environment_.Set("RIVUVE_CA_FILE", FixtureFolder() + c.authority);
        events.clear();
        const std::size_t asked = dialogs.Asked().size();
        updater->SetInfoFileURL(c.address);
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(dialogs.Asked().size(), asked + (c.message.empty() ? 0 : 1));
        if (!c.message.empty() && dialogs.Asked().size() > asked) {
            EXPECT_EQ(dialogs.Asked().back().text, c.message);
            EXPECT_EQ(dialogs.Asked().back().type & win::MB_ICONMASK, unsigned(win::MB_ICONERROR));
        }
        EXPECT_EQ(RequestsSinceCheck().size(), c.requests);
        EXPECT_TRUE(launcher.Calls().empty());
        EXPECT_TRUE(ProgramFiles().empty());
    }
}

// A whole upgrade over https: the information file and both files come from the secure server.
TEST_F(UpdaterTest, AnUpgradeOverHttpsDownloadsEveryFile)
{
    updater->SetInfoFileURL(HttpsBase() + "/scenario/newer/KORVA.inf");
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(events.back(), "OnDoOwnCloseAppMethod");
    EXPECT_EQ(RequestsSinceCheck(), (std::vector<std::string>{"GET /scenario/newer/KORVA.inf", "GET /scenario/newer/data.bin",
                                                               "GET /scenario/newer/readme.txt"}));
    EXPECT_EQ(ReadBytes(ProgramFolder() + "data/data.bin.uTMP"), Served("newer", "data.bin"));
    EXPECT_EQ(ReadBytes(ProgramFolder() + "readme.txt.uTMP"), Served("newer", "readme.txt"));
}

// A server may move the information file or a download, but never from https to plain http, nor from
// this machine to another one over plain http, whatever the internet options say: such a redirect ends
// the check, naming where it led, and nothing more is asked.
TEST_F(UpdaterTest, ARedirectToPlainHttpIsRefused)
{
    updater->SetInternetOptions(update::OptionBit(update::ioIgnoreRedirectToHTTP));
    const std::string plain = HttpBase() + "/files/small.txt";
    const std::string elsewhere = "http://updates.example/KORVA.inf";
    const struct {
        const char* what;
        std::string address;
        std::string refused;
        std::size_t requests;
    } cases[] = {
        {"information file from https to this machine's http", HttpsBase() + "/tohttp", plain, 1},
        {"information file from this machine to another's http", Moved(elsewhere), elsewhere, 1},
        {"download from https to http",
         Echo("#version=1.03\r\n#url={base}/tohttp=%current%small.txt\r\n", HttpsBase()), plain, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        updater->SetInfoFileURL(c.address);
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(events.back(), "OnHostUnreachable");
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text, update::FormatUpgraderString(update::InsecureAddressMessage, {c.refused}));
        EXPECT_EQ(RequestsSinceCheck().size(), c.requests);
        EXPECT_TRUE(launcher.Calls().empty());
        EXPECT_TRUE(ProgramFiles().empty());
    }
}

TEST_F(UpdaterTest, EachCheckAnswersForItself)
{
    update::SetUpgraderMessagesOn(0);
    EXPECT_TRUE(updater->CheckUpdate(true));
    updater->SetInfoFileURL(Echo("#version=1.02\r\n#url={base}/scenario/newer/readme.txt\r\n"));
    EXPECT_FALSE(updater->CheckUpdate(true));
    EXPECT_EQ(events, (std::vector<std::string>{"OnBeginUpgrade", "OnNoUpdateAvailable"}));
}

TEST_F(UpdaterTest, WithoutTheQuestionTheDownloadStartsAtOnce)
{
    update::SetUpgraderMessagesOn(0);
    updater->SetShowMessages(update::AllUpdaterMessages & ~(1u << update::mAskUpgrade));
    ASSERT_TRUE(RunCheck());

    EXPECT_EQ(windows.asked.front(), "ShowWizard");
    EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"data", "data/data.bin.uTMP", "readme.txt.uTMP"}));
    EXPECT_EQ(launcher.Calls().size(), 1u);
}

// A redirect sends the browser to the first line as it stands, whatever host it names and whether or not
// it names a file; nothing is fetched besides the information file. A first line that is no web address
// is refused with its text and opens nothing.
TEST_F(UpdaterTest, RedirectMethodOpensTheFirstLineAsItStands)
{
    const struct {
        std::string line;
        bool opened;
    } cases[] = {
        {"{base}/scenario/newer/readme.txt=%current%readme.txt", true},
        {"https://vendor.example/download/", true},
        {"http://vendor.example/download/?product=rivuve", true},
        {"HTTPS://vendor.example", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"ftp://vendor.example/download/", false},
        {"https://vendor.example/a\x7F" "b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        events.clear();
        const std::size_t calls = launcher.Calls().size();
        const std::size_t asked = dialogs.Asked().size();
        updater->SetInfoFileURL(Echo("#version=1.03\r\n#method=2\r\n#url=" + c.line + "\r\n"));
        ASSERT_TRUE(RunCheck());

        std::string line = c.line;
        if (line.starts_with("{base}"))
            line.replace(0, 6, HttpBase());
        if (c.opened) {
            ASSERT_EQ(launcher.Calls().size(), calls + 1);
            EXPECT_EQ(launcher.Calls().back().argv, (std::vector<std::string>{"xdg-open", line}));
            EXPECT_EQ(dialogs.Asked().size(), asked);
            EXPECT_EQ(events, std::vector<std::string>{"OnBeginUpgrade"});
        } else {
            EXPECT_EQ(launcher.Calls().size(), calls);
            ASSERT_EQ(dialogs.Asked().size(), asked + 1);
            EXPECT_EQ(dialogs.Asked().back().text, update::FormatUpgraderString(update::UnopenablePageMessage, {line}));
            EXPECT_EQ(events, std::vector<std::string>{"OnNoInfoFile"});
        }
        EXPECT_EQ(RequestsSinceCheck().size(), 1u);
        EXPECT_TRUE(ProgramFiles().empty());
    }
}

TEST_F(UpdaterTest, NoNewerVersionIsSaidOnlyWhenMessagesAreOn)
{
    updater->SetInfoFileURL(Echo("#version=1.02.00\r\n#url={base}/scenario/newer/readme.txt\r\n"));
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(Texts(dialogs), std::vector<std::string>{
        "A newer version was not found. You are using the most recent version of this program."});

    update::SetUpgraderMessagesOn(0);
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"OnNoUpdateAvailable", "OnNoUpdateAvailable"}));
}

// A damaged information file (a binary blob, a web page in its place) or one that arrives a byte at a
// time names no newer version: the user is told so, nothing is fetched besides it and the program's
// files stay untouched.
TEST_F(UpdaterTest, ADamagedOrSlowInformationFileOffersNoUpdate)
{
    static const char blob[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR#version=\xff\xfe#url=\0";
    const std::string damaged[] = {
        Echo(std::string(blob, sizeof blob - 1)),
        Echo("<html><body><h1>Service moved</h1><p>#url={base}/scenario/newer/readme.txt</p></body></html>"),
        HttpBase() + "/drip/15",
    };
    for (const std::string& address : damaged) {
        SCOPED_TRACE(address);
        events.clear();
        const std::size_t asked = dialogs.Asked().size();
        updater->SetInfoFileURL(address);
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(events, std::vector<std::string>{"OnNoUpdateAvailable"});
        ASSERT_EQ(dialogs.Asked().size(), asked + 1);
        EXPECT_EQ(dialogs.Asked().back().text,
                  "A newer version was not found. You are using the most recent version of this program.");
        EXPECT_EQ(RequestsSinceCheck().size(), 1u);
        EXPECT_TRUE(launcher.Calls().empty());
        EXPECT_TRUE(ProgramFiles().empty());
    }
}

TEST_F(UpdaterTest, ACheckDuringATransferIsRefusedBeforeAnythingChanges)
{
    updater->SetInfoFileURL(HttpBase() + "/drip/10");
    updater->CheckUpdate(false);
    ASSERT_TRUE(updater->Busy());
    updater->SetInfoFileURL(Scenario("newer"));

    EXPECT_FALSE(updater->CheckUpdate(false));
    EXPECT_EQ(updater->URL(), HttpBase() + "/drip/10");
    updater->AbortUpgrade();
    EXPECT_TRUE(PumpUntil([&] { return !updater->IsTransferring(); }));
}

TEST_F(UpdaterTest, AfterRestartFiresOnlyForTheExactRestartText)
{
    struct LoadedUpdater : TupUpdater {
        using TupUpdater::TupUpdater;
        using TupUpdater::Loaded;
    };
    const struct {
        const char* argument;
        int fired;
    } cases[] = {{"/afterupgrade", 1}, {"/AFTERUPGRADE", 0}, {"/afterupgrade0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const char* argv[] = {"rivuve", c.argument};
        rtl::SetCommandLine(2, argv);
        int fired = 0;
        struct Counter {
            int* count;
            void Fired(classes::TObject*) { ++*count; }
        } counter{&fired};
        LoadedUpdater loaded(nullptr);
        loaded.OnAfterRestart = TupUpdater::NotifyEvent::Of<&Counter::Fired>(&counter);
        loaded.Loaded();
        EXPECT_EQ(fired, c.fired);
    }
    const char* none[] = {"rivuve"};
    rtl::SetCommandLine(1, none);
}

TEST_F(UpdaterTest, TheHelpersNoteOfAFailedInstallationIsShownOnceAtTheNextStart)
{
    struct LoadedUpdater : TupUpdater {
        using TupUpdater::TupUpdater;
        using TupUpdater::Loaded;
    };
    update::SetUpgraderMessagesOn(0);
    testsupport::WriteBytes(TempFolder() + "UpgraderFailed.txt", "\"/opt/rivuve/data/readme.txt\" is a folder.");
    for (int start = 0; start < 2; ++start) {
        LoadedUpdater loaded(nullptr);
        loaded.Loaded();
    }
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "The update could not be installed: \"/opt/rivuve/data/readme.txt\" is a folder.");
    EXPECT_EQ(dialogs.Asked()[0].type & win::MB_ICONMASK, unsigned(win::MB_ICONERROR));
    EXPECT_FALSE(std::filesystem::exists(TempFolder() + "UpgraderFailed.txt"));
}

TEST_F(UpdaterTest, TheRestartTextIsStoredOnlyWhenItDiffersAndNeverEmpty)
{
    const classes::TPropTarget restart = classes::GetPropPath(*updater, "RestartParams");
    EXPECT_FALSE(restart.prop->IsStored(*updater));
    updater->SetRestartParams("");
    EXPECT_EQ(updater->RestartParams(), " ");
    EXPECT_TRUE(restart.prop->IsStored(*updater));
    EXPECT_EQ(classes::GetPropPath(*updater, "ShowMessages").prop->defaultValue, 75);
    // The session may end while the component waits.
    EXPECT_EQ(win::SendMessage(updater->WindowHandle(), win::WM_QUERYENDSESSION, 0, 0), 1);
}

// --- logins ---

// The login crosses the network over https only: over plain http (from this machine) a server that
// asks for one gets none, not even the one the component holds, and the user is not asked for it.
TEST_F(UpdaterTest, NoLoginIsSentOverPlainHttp)
{
    updater->SetHTTPUsername("updater");
    updater->SetHTTPPassword("s3cret");
    updater->SetInfoFileURL(HttpBase() + "/loginscenario/newer/KORVA.inf");
    const std::size_t logged = ServerLog().size();
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(events, std::vector<std::string>{"OnNoInfoFile"});
    EXPECT_TRUE(windows.asked.empty());
    const std::string sent = ServerLog().substr(logged);
    EXPECT_NE(sent.find("GET /loginscenario/newer/KORVA.inf"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Authorization"), std::string::npos) << sent;

    events.clear();
    windows.acceptUpgrade = false;
    updater->SetInfoFileURL(HttpsBase() + "/loginscenario/newer/KORVA.inf");
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(events, (std::vector<std::string>{"OnBeginUpgrade", "OnLaterUpgrade"}));
}

TEST_F(UpdaterTest, LoginIsAskedUntilTheServerTakesItOrTheUserCancels)
{
    const std::string question = update::FormatUpgraderString(29, {"KORVA.inf"});
    const struct {
        const char* what;
        std::vector<ScriptedUpdaterWindows::Login> logins;
        int asked;
        std::vector<std::string> events;
    } cases[] = {
        {"right login", {{"updater", "s3cret", true}}, 1, {"OnPasswordRequest", "OnBeginUpgrade", "OnLaterUpgrade"}},
        {"wrong, then right",
         {{"updater", "wrong", true}, {"updater", "s3cret", true}},
         2,
         {"OnPasswordRequest", "OnPasswordRequest", "OnBeginUpgrade", "OnLaterUpgrade"}},
        {"cancelled", {{"", "", false}}, 1, {"OnPasswordRequest", "OnAborted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        windows.asked.clear();
        windows.acceptUpgrade = false;
        windows.logins.assign(c.logins.begin(), c.logins.end());
        updater->SetHTTPUsername("");
        updater->SetHTTPPassword("");
        updater->SetInfoFileURL(HttpsBase() + "/loginscenario/newer/KORVA.inf");
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(std::count(windows.asked.begin(), windows.asked.end(), "AskHttpLogin " + question), c.asked);
        EXPECT_TRUE(launcher.Calls().empty());
    }
}

// --- failures ---

TEST_F(UpdaterTest, AFailedInformationFileIsReportedAndTouchesNothing)
{
    const std::string noInfo = update::LoadUpgraderString(25);
    const std::string host = update::FormatUpgraderString(26, {"Server"});
    const std::string lost = update::LoadUpgraderString(30);
    const struct {
        const char* path;
        const char* event;
        std::string message;
    } cases[] = {
        {"/status/404", "OnNoInfoFile", noInfo},   {"/status/500", "OnNoInfoFile", noInfo},
        {"/loop", "OnHostUnreachable", host},      {"/garbage", "OnHostUnreachable", host},
        {"/truncated", "OnConnLost", lost},        {"/stall", "OnConnLost", lost},
        {"/big", "OnNoInfoFile", noInfo},
    };
    updater->Timeouts()->ReceiveTimeout = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        events.clear();
        const std::size_t asked = dialogs.Asked().size();
        updater->SetInfoFileURL(HttpBase() + c.path);
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        ASSERT_EQ(dialogs.Asked().size(), asked + 1);
        EXPECT_EQ(dialogs.Asked().back().text, c.message);
        EXPECT_EQ(dialogs.Asked().back().caption, update::LoadUpgraderString(0));
        EXPECT_EQ(dialogs.Asked().back().type & win::MB_ICONMASK, unsigned(win::MB_ICONERROR));
        EXPECT_TRUE(launcher.Calls().empty());
        EXPECT_TRUE(ProgramFiles().empty());
    }
}

TEST_F(UpdaterTest, ALostQueuedFileAbortsOnNoAndLeavesNothing)
{
    updater->Timeouts()->ReceiveTimeout = 1000;
    const struct {
        const char* path;
        std::vector<std::string> events;
        std::string caption;
        std::string message;
    } cases[] = {
        {"/status/500",
         {"OnBeginUpgrade", "OnFileStart", "OnProgress", "OnFileDone", "OnLostFile", "OnAborted"},
         "Error #500",
         update::FormatUpgraderString(28, {"500"})},
        {"/truncated",
         {"OnBeginUpgrade", "OnFileStart", "OnProgress", "OnFileDone", "OnFileStart", "OnProgress", "OnConnLost"},
         update::LoadUpgraderString(0),
         update::LoadUpgraderString(30)},
        {"/stall",
         {"OnBeginUpgrade", "OnFileStart", "OnProgress", "OnFileDone", "OnFileStart", "OnProgress", "OnConnLost"},
         update::LoadUpgraderString(0),
         update::LoadUpgraderString(30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        events.clear();
        if (c.caption == "Error #500")
            dialogs.Answer(win::IDNO);
        updater->SetInfoFileURL(Echo("#version=1.03\r\n#url={base}/scenario/newer/readme.txt\r\n#url0={base}"
                                     + std::string(c.path) + "=%current%second.bin\r\n"));
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(events, c.events);
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().caption, c.caption);
        EXPECT_EQ(dialogs.Asked().back().text, c.message);
        EXPECT_TRUE(launcher.Calls().empty());
        // An abort takes what was stored with it; a lost connection leaves it for the next attempt.
        if (c.events.back() == "OnAborted") {
            EXPECT_TRUE(ProgramFiles().empty());
        }
        std::filesystem::remove_all(ProgramFolder());
        std::filesystem::create_directories(ProgramFolder());
    }
}

// Every queued file lands in the program's folder (or, named so, in the temporary one): a target under
// the user's own folders, above the program's, elsewhere on the disk or through a link that leaves the
// program's folder is refused before anything is downloaded, as is an address anyone on the way could
// answer for; the message names the line, or the address. Nothing is written anywhere: the user's
// folders here are the scratch home's.
TEST_F(UpdaterTest, AnInformationFileNamingAnUninstallableFileIsRefusedBeforeAnyDownload)
{
    const std::string home = scratch_.Path("home/");
    environment_.Set("HOME", home);
    environment_.Set("XDG_CONFIG_HOME", home + ".config");
    std::filesystem::create_directories(home + ".config");
    std::filesystem::create_directories(scratch_.Path("outside"));
    std::filesystem::create_symlink(scratch_.Path("outside"), ProgramFolder() + "linked");
    std::filesystem::create_symlink(home + ".config", ProgramFolder() + "config");
    const struct {
        std::string line;
        int message;
    } cases[] = {
        {"{base}/scenario/newer/readme.txt=../x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=/abs/x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=" + scratch_.Path("outside/x"), update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%current%..\\x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%desktop%\\..\\..\\x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%appdata%autostart/rivuve-helper.desktop", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%appdata%systemd/user/x.service", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%desktop%x.desktop", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%mydocuments%x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%current%linked/x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=linked/sub/x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=config/autostart/x.desktop", update::UninstallableFileMessage},
        {"file:///etc/passwd", update::InsecureAddressMessage},
        {"{base}/scenario/newer/..", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=%windows%x", update::UninstallableFileMessage},
        {"{base}/scenario/newer/readme.txt=data\\%temp%x", update::UninstallableFileMessage},
        {"http://updates.example/readme.txt=%current%readme.txt", update::InsecureAddressMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        events.clear();
        updater->SetInfoFileURL(Echo("#version=1.03\r\n#url={base}/scenario/newer/data.bin\r\n#url0=" + c.line + "\r\n"));
        ASSERT_TRUE(RunCheck());
        std::string shown = c.line;
        if (shown.starts_with("{base}"))
            shown.replace(0, 6, HttpBase());
        if (c.message == update::InsecureAddressMessage)
            shown = shown.substr(0, shown.find('='));
        EXPECT_EQ(events, std::vector<std::string>{"OnNoInfoFile"});
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text, update::FormatUpgraderString(c.message, {shown}));
        EXPECT_EQ(RequestsSinceCheck().size(), 1u);
        EXPECT_TRUE(launcher.Calls().empty());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ProgramFolder()), {}), 2);
        EXPECT_TRUE(std::filesystem::is_empty(scratch_.Path("outside")));
        EXPECT_TRUE(std::filesystem::is_empty(home + ".config"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
    }
}

TEST_F(UpdaterTest, MoreQueuedFilesThanTheLimitAreRefused)
{
    updater->SetInfoFileURL(HttpBase() + "/manylines/1001");
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(events, std::vector<std::string>{"OnNoInfoFile"});
    EXPECT_EQ(RequestsSinceCheck(), std::vector<std::string>{"GET /manylines/1001"});
}

TEST_F(UpdaterTest, AHelperThatCannotBeWrittenOrStartedKeepsTheProgramRunningAndSaysWhy)
{
    update::SetUpgraderMessagesOn(0);
    updater->SetShowMessages(update::AllUpdaterMessages & ~(1u << update::mAskUpgrade));
    const struct {
        const char* what;
        bool readOnlyTemp;
        bool launcherRefuses;
    } cases[] = {{"temporary folder read-only", true, false}, {"launcher refuses", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        launcher.Clear();
        std::optional<testsupport::ReadOnlyFolder> readOnly;
        if (c.readOnlyTemp) {
            readOnly.emplace(TempFolder());
            if (!readOnly->Made())
                GTEST_SKIP() << "no way to make a folder read-only here";
        }
        if (c.launcherRefuses)
            launcher.Answer({win::RunResult::NotStarted, 0});
        ASSERT_TRUE(RunCheck());

        // The program is not closed, the downloaded files wait, and the user learns why.
        EXPECT_EQ(std::count(events.begin(), events.end(), "OnDoOwnCloseAppMethod"), 0);
        EXPECT_EQ(events.back(), "OnEndUpgrade");
        EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"data", "data/data.bin.uTMP", "readme.txt.uTMP"}));
        ASSERT_FALSE(dialogs.Asked().empty());
        const std::string prefix = "The update could not be installed: ";
        EXPECT_TRUE(dialogs.Asked().back().text.starts_with(prefix)) << dialogs.Asked().back().text;
        EXPECT_GT(dialogs.Asked().back().text.size(), prefix.size());
        EXPECT_EQ(dialogs.Asked().back().type & win::MB_ICONMASK, unsigned(win::MB_ICONERROR));
        EXPECT_EQ(launcher.Calls().size(), c.launcherRefuses ? 1u : 0u);
    }
}

TEST_F(UpdaterTest, TheTimerChecksAfterItsDelayAgainOnlyWhileTheServerCannotBeReached)
{
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installed{clock};
    win::TestDriver driver{clock};
    const update::HostResolver previous =
        update::SetHostResolver([](const std::string&) { return std::vector<std::string>{"192.0.2.7"}; });
    update::SetUpgraderMessagesOn(0);
    updater->SetInfoFileURL("http://127.0.0.1:1/KORVA.inf");  // nothing listens there
    updater->SetAutoCheckDelay(5000);
    updater->SetAutoCheck(true);
    auto settle = [&] { return PumpUntil([&] { return !updater->Busy() && !updater->IsTransferring(); }); };

    driver.AdvanceBy(4999);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(events.empty());
    driver.AdvanceBy(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(events, std::vector<std::string>{"OnHostUnreachable"});

    updater->SetInfoFileURL(Scenario("newer"));
    const std::size_t before = RequestsSoFar().size();
    driver.AdvanceBy(4999);
    ASSERT_TRUE(settle());
    EXPECT_EQ(RequestsSoFar().size(), before);
    driver.AdvanceBy(1);
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"OnHostUnreachable", "OnBeginUpgrade", "OnLaterUpgrade"}));

    driver.AdvanceBy(10000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(RequestsSoFar().size(), before + 1);
    EXPECT_TRUE(dialogs.Asked().empty());
    update::SetHostResolver(previous);
}

// The timer falls due while the user's own check waits at the login dialog: the user's check keeps its
// messages, and the timer, which started nothing, checks after its next delay.
TEST_F(UpdaterTest, ATimerDueDuringTheUsersCheckLeavesItsMessagesAndTriesAgain)
{
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installed{clock};
    win::TestDriver driver{clock};
    const update::HostResolver previous =
        update::SetHostResolver([](const std::string&) { return std::vector<std::string>{"192.0.2.7"}; });
    updater->SetAutoCheckDelay(5000);
    updater->SetAutoCheck(true);
    updater->SetVersionNumber("9.0");
    windows.logins = {{"updater", "s3cret", true}};
    windows.whileAskingLogin = [&] { driver.AdvanceBy(5000); };
    updater->SetInfoFileURL(HttpsBase() + "/loginscenario/newer/KORVA.inf");
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(events, (std::vector<std::string>{"OnPasswordRequest", "OnNoUpdateAvailable"}));
    EXPECT_EQ(Texts(dialogs), std::vector<std::string>{
        "A newer version was not found. You are using the most recent version of this program."});

    windows.whileAskingLogin = nullptr;
    updater->SetVersionNumber("1.02.00");
    updater->SetInfoFileURL(Scenario("newer"));
    update::SetUpgraderMessagesOn(0);
    const std::size_t before = RequestsSoFar().size();
    driver.AdvanceBy(5000);
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events[2], "OnBeginUpgrade");
    EXPECT_EQ(RequestsSoFar().size(), before + 1);
    update::SetHostResolver(previous);
}

TEST(UpdateMessages, TheLocaleLanguageChoosesTheBlockAndAMissingTextFallsBackToEnglish)
{
    const struct {
        int lcid;
        int base;
    } cases[] = {{0x0416, 41300}, {0x0816, 41250}, {0x0804, 42100}, {0x0404, 42050},
                 {0x0407, 41100}, {0x0425, 41600}, {0x0439, 41000}, {0x0409, 41000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        rtl::SetLocaleSource(std::make_unique<rtl::FixedLocaleSource>(c.lcid, std::map<rtl::LocaleItem, std::string>{}));
        update::DetectMessageLanguage();
        EXPECT_EQ(update::UpgraderStringBase(), c.base);
        // Every block has every message: a text its block lacks is the English one.
        for (int n = 0; n <= update::LastUpgraderMessage; ++n)
            EXPECT_FALSE(update::LoadUpgraderString(n).empty()) << n;
    }
    rtl::SetLocaleSource(nullptr);
    update::DetectMessageLanguage();
}

// The conversions of a format text, in order ("%.1f", "%d" ...).
std::vector<std::string> Conversions(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && (std::isdigit((unsigned char)text[end]) || text[end] == '.' || text[end] == '-'))
            ++end;
        if (end < text.size() && text[end] == '%') {
            at = end;
            continue;
        }
        found.push_back(text.substr(at, end + 1 - at));
        at = end;
    }
    return found;
}

TEST(UpdateMessages, EveryBlockTakesTheArgumentsOfTheEnglishTextsInTheirOrder)
{
    for (int language = update::wlEnglish; language <= update::wlSlovak; ++language) {
        SCOPED_TRACE(language);
        update::SetUpgraderLanguage(update::TupUpdaterLanguage(language));
        for (int n = 0; n <= update::LastUpgraderMessage; ++n) {
            SCOPED_TRACE(n);
            const std::string english = classes::LoadStr(update::EnglishStringBase + n);
            const std::string own = classes::LoadStr(update::UpgraderStringBase() + n);
            const std::string text = update::LoadUpgraderString(n);
            EXPECT_EQ(text, own.empty() ? english : own);
            // The question of a translated block shows the release message on a line of its own.
            if (n == 23 && !own.empty() && language != update::wlEnglish) {
                EXPECT_EQ(Conversions(text), (std::vector<std::string>{"%s", "%s"}));
                EXPECT_NE(text.find("\n%s\n"), std::string::npos);
            } else {
                EXPECT_EQ(Conversions(text), Conversions(english));
            }
        }
    }
    update::SetUpgraderLanguage(update::wlGerman);
    EXPECT_EQ(update::LoadUpgraderString(23),
              "Neuere Version von %s erh\xE4" "ltlich.\n%s\nM\xF6" "chten Sie diese Software aktualisieren?");
    EXPECT_EQ(update::LoadUpgraderString(24), classes::LoadStr(update::EnglishStringBase + 24));
    update::DetectMessageLanguage();
}

TEST(UpdateTargets, TargetsLieInTheProgramFolderOrTheTemporaryFolder)
{
    const std::string program = update::UpgraderProgramFolder();
    const std::string temp = update::GetUpdateTempFolder();
    const struct {
        const char* line;
        std::string folder;
        std::string target;
    } cases[] = {
        {"https://h/a/data.bin", program, program + "data.bin"},
        {"https://h/a/data.bin=%current%data\\data.bin", program, program + "data/data.bin"},
        {"https://h/a/data.bin=sub/data.bin", program, program + "sub/data.bin"},
        {"HTTPS://h/a/x=%TEMP%x", temp, temp + "x"},
        {"http://127.0.0.1:8000/a/data.bin", program, program + "data.bin"},
        {"http://localhost/a/data.bin", program, program + "data.bin"},
        {"http://[::1]/a/data.bin", program, program + "data.bin"},
        {"http://h/a/data.bin", "", ""},
        {"http://127.0.0.2/a/data.bin", "", ""},
        {"https://h/a/x=%current%", "", ""},
        {"https://h/a/x=sub\\", "", ""},
        {"https://h/a/x=a\x01" "b", "", ""},
        {"ftp://h/a/x", "", ""},
        {"https://h/a/", "", ""},
        {"https://h/a/x=C:\\x", "", ""},
        {"https://h/a/x=%current%%temp%x", "", ""},
        {"https://h/a/x=%appdata%x", "", ""},
        {"https://h/a/x=%desktop%x", "", ""},
        {"https://h/a/x=%mypictures%x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const update::TupInstallTarget target = update::InstallTargetOf(c.line);
        EXPECT_EQ(target.folder, c.folder);
        EXPECT_EQ(target.target, c.target);
    }
}

}  // namespace
}  // namespace update_test
