// Transfers against the local web server: bytes, events and their thread, hostile answers, logins,
// TLS, proxies and output that cannot be written.

#include "update/upHTTP.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/update/HttpServer.h"
#include "tests/update/SilentServer.h"
#include "tests/update/TransferRecorder.h"

#include "platform/rtl/FileUtils.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using update::OptionBit;
using update::TupCustomHTTP;
using testsupport::EnvironmentGuard;
using update_test::HttpBase;
using update_test::HttpsBase;
using update_test::TransferRecorder;

std::string Fixture(const std::string& name)
{
    return testsupport::ReadBytes(update_test::FixtureFolder() + name);
}

class HttpTransfer : public ::testing::Test {
protected:
    HttpTransfer()
    {
        // No proxy of the machine's may stand between the tests and their server.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            environment_.Set(name, std::nullopt);
        environment_.Set("RIVUVE_CA_FILE", update_test::FixtureFolder() + "ca.pem");
    }

    std::vector<std::string> Run(const std::string& url, const std::string& outputFile = "")
    {
        recorder_.events.clear();
        recorder_.redirects.clear();
        recorder_.data.clear();
        recorder_.status = 0;
        http_.SetURL(url);
        http_.SetOutputFileName(outputFile);
        EXPECT_TRUE(update_test::RunTransfer(http_, recorder_)) << url;
        EXPECT_FALSE(recorder_.offGuiThread);
        return recorder_.events;
    }

    EnvironmentGuard environment_;
    testsupport::ScratchFolder scratch_;
    TupCustomHTTP http_{nullptr};
    TransferRecorder recorder_{http_};
};

using Events = std::vector<std::string>;

TEST_F(HttpTransfer, MemoryOutputHoldsTheFixture)
{
    const Events events = Run(HttpBase() + "/files/payload.bin");
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "ResponseHeaders");
    EXPECT_EQ(events[1], "BlockReceived");
    EXPECT_EQ(events.back(), "TransferComplete");
    EXPECT_EQ(recorder_.data, Fixture("payload.bin"));
    EXPECT_EQ(recorder_.fileSize, 300000);
    EXPECT_EQ(recorder_.announcedLength, 300000);
    EXPECT_EQ(http_.Statistics().percentDone, 100);
}

TEST_F(HttpTransfer, FileOutputAppearsOnlyWhenComplete)
{
    const std::string output = scratch_.Path("payload.bin");
    bool outputSeenEarly = false;
    std::int64_t lastPartSize = -1;
    bool partGrew = true;
    recorder_.onBlock = [&] {
        outputSeenEarly |= rtl::FileExists(output);
        const std::int64_t size = rtl::FileSize(output + ".part");
        partGrew &= size > lastPartSize;
        lastPartSize = size;
    };
    http_.SetTransferBufferSize(65536);
    const Events events = Run(HttpBase() + "/files/payload.bin", output);
    EXPECT_EQ(events.back(), "TransferComplete");
    EXPECT_FALSE(outputSeenEarly);
    EXPECT_TRUE(partGrew);
    EXPECT_EQ(lastPartSize, 300000);
    EXPECT_EQ(testsupport::ReadBytes(output), Fixture("payload.bin"));
    EXPECT_FALSE(rtl::FileExists(output + ".part"));
    EXPECT_EQ(recorder_.data, "");  // file output hands no stream
}

TEST_F(HttpTransfer, BodiesOfEveryFramingArriveWhole)
{
    struct Case {
        std::string url;
        std::string expected;
    };
    const Case cases[] = {
        {HttpBase() + "/nolength/payload.bin", Fixture("payload.bin")},
        {HttpBase() + "/chunked/payload.bin", Fixture("payload.bin")},
        {"127.0.0.1:" + std::to_string(update_test::HttpPort()) + "/files/small.txt", Fixture("small.txt")},
        {HttpBase() + "/overlong", "0123456789"},
        {"file://" + update_test::FixtureFolder() + "payload.bin", Fixture("payload.bin")},
        {HttpBase() + "/redirect/3", Fixture("small.txt")},
        {HttpBase() + "/redirect/10", Fixture("small.txt")},
        {HttpsBase() + "/files/small.txt", Fixture("small.txt")},
        {HttpBase() + "/tohttps", Fixture("small.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Run(c.url).back(), "TransferComplete") << ::testing::PrintToString(recorder_.events);
        EXPECT_EQ(recorder_.data, c.expected);
    }
}

TEST_F(HttpTransfer, BlanksOfTheAddressAreSentAsPercent20)
{
    const std::string output = scratch_.Path("payload.bin");
    EXPECT_EQ(Run(HttpBase() + "/dir with blank/payload.bin?tag=blank sent", output).back(), "TransferComplete");
    EXPECT_TRUE(testsupport::ReadBytes(output) == Fixture("payload.bin"));
    EXPECT_NE(update_test::ServerLog().find("GET /dir%20with%20blank/payload.bin?tag=blank%20sent direct"),
              std::string::npos);
}

// What the address escaped reaches the server escaped: a '?' of the file name does not begin a query, and
// the fragment goes with the query as the address holds it.
TEST_F(HttpTransfer, EscapedCharactersOfTheAddressStayEscaped)
{
    Run(HttpBase() + "/files/p%3Fq.zip?tag=a%3Fb#part");
    EXPECT_NE(update_test::ServerLog().find("GET /files/p%3Fq.zip?tag=a?b%23part direct"), std::string::npos)
        << update_test::ServerLog();
}

TEST_F(HttpTransfer, RedirectsAreAnnouncedOneByOne)
{
    Run(HttpBase() + "/redirect/3");
    EXPECT_EQ(recorder_.redirects,
              (std::vector<std::string>{HttpBase() + "/redirect/2", HttpBase() + "/redirect/1", HttpBase() + "/files/small.txt"}));
}

TEST_F(HttpTransfer, FailuresEndWithTheirEventAndLeaveNothing)
{
    struct Case {
        std::string url;
        Events expected;
        bool keepsPart;
    };
    const Events unreachable = {"ServerUnreachable", "TransferUnsuccessful"};
    const Case cases[] = {
        {HttpBase() + "/truncated", {"ResponseHeaders", "BlockReceived", "ConnectionLost", "TransferUnsuccessful"}, true},
        {HttpBase() + "/badlength", unreachable, false},
        {HttpBase() + "/doublelength", unreachable, false},
        {HttpBase() + "/garbage", unreachable, false},
        {HttpBase() + "/hugeheader", unreachable, false},
        {HttpBase() + "/loop", unreachable, false},
        {HttpBase() + "/redirect/11", unreachable, false},
        {"http://127.0.0.1:1/files/small.txt", unreachable, false},
        {"http://[not an address", unreachable, false},
        {HttpsBase() + "/tohttp", unreachable, false},
        {HttpBase() + "/status/404", {"ResponseHeaders", "ErrorStatus", "TransferUnsuccessful"}, false},
        {HttpBase() + "/status/500", {"ResponseHeaders", "ErrorStatus", "TransferUnsuccessful"}, false},
        {HttpBase() + "/login", {"ResponseHeaders", "ErrorStatus", "TransferUnsuccessful"}, false},
        {"file://" + update_test::FixtureFolder() + "missing.bin", {"ResponseHeaders", "ErrorStatus", "TransferUnsuccessful"}, false},
    };
    const std::string output = scratch_.Path("out.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Events events = Run(c.url, output);
        std::erase(events, "BlockReceived");
        Events expected = c.expected;
        std::erase(expected, "BlockReceived");
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(rtl::FileExists(output));
        EXPECT_EQ(rtl::FileExists(output + ".part"), c.keepsPart);
        rtl::DeleteFile(output + ".part");
    }
    Run(HttpBase() + "/status/404");
    EXPECT_EQ(recorder_.status, 404);
    EXPECT_EQ(recorder_.data, "status 404");
}

TEST_F(HttpTransfer, UntrustedCertificatesAndTheirOptions)
{
    environment_.Set("RIVUVE_CA_FILE", std::nullopt);
    EXPECT_EQ(Run(HttpsBase() + "/files/small.txt").back(), "TransferUnsuccessful");
    EXPECT_EQ(recorder_.Count("ServerUnreachable"), 1);

    http_.SetInternetOptions(OptionBit(update::ioIgnoreUnknownCertificateAuthority));
    EXPECT_EQ(Run(HttpsBase() + "/files/small.txt").back(), "TransferComplete");

    environment_.Set("RIVUVE_CA_FILE", update_test::FixtureFolder() + "ca.pem");
    http_.SetInternetOptions(OptionBit(update::ioIgnoreRedirectToHTTP));
    EXPECT_EQ(Run(HttpsBase() + "/tohttp").back(), "TransferComplete");
    EXPECT_EQ(recorder_.data, Fixture("small.txt"));
    http_.SetInternetOptions(OptionBit(update::ioNoAutoRedirect));
    Run(HttpBase() + "/redirect/1");
    EXPECT_EQ(recorder_.status, 302);
}

TEST_F(HttpTransfer, OutputThatCannotBeWritten)
{
    const std::string output = scratch_.Path("missing folder/out.bin");
    EXPECT_EQ(Run(HttpBase() + "/files/small.txt", output),
              (Events{"ResponseHeaders", "OutputError", "TransferUnsuccessful"}));
    EXPECT_EQ(recorder_.outputErrorFile, output);
    EXPECT_NE(recorder_.outputErrorReason.find("Cannot create file"), std::string::npos);

    for (const std::string& url : {HttpBase() + "/big", HttpBase() + "/big/nolength"}) {
        SCOPED_TRACE(url);
        Events events = Run(url);
        std::erase(events, "BlockReceived");
        EXPECT_EQ(events, (Events{"ResponseHeaders", "OutputError", "TransferUnsuccessful"}));
        EXPECT_EQ(recorder_.outputErrorFile, "");
    }
}

TEST_F(HttpTransfer, HeaderHandlerCanRejectTheBody)
{
    recorder_.continueAfterHeaders = false;
    const std::string output = scratch_.Path("rejected.bin");
    EXPECT_EQ(Run(HttpBase() + "/files/payload.bin", output), (Events{"ResponseHeaders", "HeadersRejected"}));
    EXPECT_FALSE(rtl::FileExists(output));
    EXPECT_FALSE(rtl::FileExists(output + ".part"));
}

TEST_F(HttpTransfer, ResumeOfACompleteFileEndsWithoutOutput)
{
    http_.SetURL(HttpBase() + "/files/small.txt");
    ASSERT_TRUE(http_.Start(std::int64_t(Fixture("small.txt").size()), 0, false));
    ASSERT_TRUE(update_test::PumpUntil([&] { return recorder_.Ended() && !http_.IsTransferring(); }));
    EXPECT_EQ(recorder_.events, (Events{"TransferUnsuccessful", "CompleteWithoutOutput"}));
}

TEST_F(HttpTransfer, ResumeContinuesThePartialFile)
{
    const std::string output = scratch_.Path("payload.bin");
    const std::string payload = Fixture("payload.bin");
    testsupport::WriteBytes(output + ".part", payload.substr(0, 1000));
    http_.SetURL(HttpBase() + "/files/payload.bin");
    http_.SetOutputFileName(output);
    ASSERT_TRUE(http_.Start(1000, 0, false));
    ASSERT_TRUE(update_test::PumpUntil([&] { return recorder_.Ended() && !http_.IsTransferring(); }));
    EXPECT_EQ(recorder_.Last(), "TransferComplete");
    EXPECT_EQ(recorder_.fileSize, 300000);
    EXPECT_EQ(recorder_.announcedLength, 300000);
    EXPECT_EQ(testsupport::ReadBytes(output), payload);
}

class ReceivedFigures {
public:
    void Block(classes::TObject*, const std::string&, std::int32_t, std::int32_t received, std::int32_t, std::int32_t,
               std::uint8_t, float, rtl::TStream*)
    {
        if (first < 0)
            first = received;
    }
    std::int32_t first = -1;
};

// A resume checks the first block of the answer against what the ".part" holds from the start offset on
// and starts again from 0 when they differ; hostile answers to the range request never end up spliced
// into the file.
TEST_F(HttpTransfer, ResumeChecksThePartialFileAndStartsAgainWhenItDiffers)
{
    const std::string payload = Fixture("payload.bin");
    const std::int64_t block = 4096;
    auto stale = [&](std::size_t size, std::size_t from, std::size_t to) {
        std::string bytes = payload.substr(0, size);
        for (std::size_t at = from; at < to; ++at)
            bytes[at] = char(~bytes[at]);
        return bytes;
    };
    struct Case {
        std::string name;
        std::string route;
        std::string part;
        std::int64_t start;
        bool startsAgain;
        int announced;  // answers that reached OnResponseHeaders
    };
    const std::string overlong = payload + std::string(3000, 'x');
    const Case cases[] = {
        {"the first block matches", "/files/", payload.substr(0, 1000 + block), 1000, false, 1},
        {"the file ends inside the first block", "/files/", payload.substr(0, 2500), 1000, false, 1},
        {"what lies past the first block is dropped", "/files/", overlong, 1000, false, 1},
        {"the body ends inside the first block", "/files/", overlong, 298000, false, 1},
        {"the first block differs", "/files/", stale(1000 + block, 1000, 1000 + block), 1000, true, 2},
        {"only the last byte held differs", "/files/", stale(2500, 2499, 2500), 1000, true, 2},
        {"a stale file of other bytes", "/files/", std::string(8000, 'x'), 1000, true, 2},
        {"a stale file read from a file address", "", stale(1000 + block, 1000, 1000 + block), 1000, true, 2},
        {"the server sends the whole file instead", "/norange/", payload.substr(0, 1000 + block), 1000, false, 1},
        {"the server sends the whole file as the part", "/wholewithrange/", payload.substr(0, 1000 + block), 1000,
         false, 1},
        // The misplaced part is refused before its headers are handed on.
        {"the server sends another part", "/wrongrange/", payload.substr(0, 1000 + block), 1000, true, 1},
    };
    const std::string output = scratch_.Path("payload.bin");
    http_.SetTransferBufferSize(std::int32_t(block));
    ReceivedFigures figures;
    http_.OnBlockReceived = TupCustomHTTP::BlockReceivedEvent::Of<&ReceivedFigures::Block>(&figures);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figures.first = -1;
        recorder_.events.clear();
        rtl::DeleteFile(output);
        testsupport::WriteBytes(output + ".part", c.part);
        http_.SetURL(c.route.empty() ? "file://" + update_test::FixtureFolder() + "payload.bin"
                                     : HttpBase() + c.route + "payload.bin");
        http_.SetOutputFileName(output);
        ASSERT_TRUE(http_.Start(c.start, 0, false));
        ASSERT_TRUE(update_test::PumpUntil([&] { return recorder_.Ended() && !http_.IsTransferring(); }));
        EXPECT_EQ(recorder_.Last(), "TransferComplete");
        EXPECT_EQ(recorder_.fileSize, 300000);
        const std::string result = testsupport::ReadBytes(output);
        EXPECT_EQ(result.size(), payload.size());
        EXPECT_TRUE(result == payload);
        EXPECT_FALSE(rtl::FileExists(output + ".part"));
        EXPECT_EQ(recorder_.Count("ResponseHeaders"), c.announced);
        // A new start announces the whole resource and counts from 0.
        if (c.startsAgain) {
            EXPECT_EQ(recorder_.announcedLength, 300000);
            EXPECT_GT(figures.first, 0);
            EXPECT_LE(figures.first, block);
        }
    }
}

class LoginHandler {
public:
    explicit LoginHandler(TupCustomHTTP& http) : http_(http) {}
    void Ask(classes::TObject*, const std::string& realm, bool& tryAgain)
    {
        realms.push_back(realm);
        http_.SetHTTPUsername("updater");
        http_.SetHTTPPassword(password);
        tryAgain = int(realms.size()) <= retries;
    }
    void AskProxy(classes::TObject*, std::string& username, std::string& password, bool& tryAgain)
    {
        realms.push_back("proxy");
        username = "proxyuser";
        password = "proxypass";
        tryAgain = true;
    }

    std::vector<std::string> realms;
    std::string password = "s3cret";
    int retries = 1;

private:
    TupCustomHTTP& http_;
};

TEST_F(HttpTransfer, LoginHandlerCredentialsReachTheServer)
{
    LoginHandler login(http_);
    http_.OnLoginRequest = TupCustomHTTP::PasswordRequestEvent::Of<&LoginHandler::Ask>(&login);
    EXPECT_EQ(Run(HttpBase() + "/login/small.txt?tag=login-ok").back(), "TransferComplete");
    EXPECT_EQ(login.realms, (std::vector<std::string>{"Updates"}));
    EXPECT_EQ(recorder_.data, Fixture("small.txt"));
    EXPECT_NE(update_test::ServerLog().find("Authorization: Basic dXBkYXRlcjpzM2NyZXQ="), std::string::npos);

    // A handler that keeps answering TryAgain with a wrong password loops exactly as long as it does.
    login.realms.clear();
    login.password = "wrong";
    login.retries = 3;
    http_.SetHTTPPassword("wrong");
    Run(HttpBase() + "/login/small.txt");
    EXPECT_EQ(login.realms.size(), 4u);
    EXPECT_EQ(recorder_.status, 401);
}

TEST_F(HttpTransfer, PragmaNoCacheIsSent)
{
    http_.SetCacheOptions(OptionBit(update::coPragmaNoCache));
    Run(HttpBase() + "/files/small.txt?tag=nocache-sent");
    http_.SetCacheOptions(0);
    Run(HttpBase() + "/files/small.txt?tag=cache-allowed");
    const std::string log = update_test::ServerLog();
    const std::size_t sent = log.find("tag=nocache-sent");
    const std::size_t allowed = log.find("tag=cache-allowed");
    ASSERT_NE(sent, std::string::npos);
    ASSERT_NE(allowed, std::string::npos);
    const std::string first = log.substr(sent, log.find("GET ", sent) - sent);
    const std::string second = log.substr(allowed, log.find("GET ", allowed) - allowed);
    EXPECT_NE(first.find("Pragma: no-cache"), std::string::npos) << first;
    EXPECT_NE(first.find("Cache-Control: no-cache"), std::string::npos) << first;
    EXPECT_NE(first.find("Accept: text/html, */*"), std::string::npos) << first;
    EXPECT_EQ(second.find("Pragma"), std::string::npos) << second;
}

TEST_F(HttpTransfer, ProxiesByAccessType)
{
    const std::string proxy = HttpBase();
    const std::string remote = "http://updates.rivuve.test/files/small.txt";
    const std::string closedPort = "http://127.0.0.1:1";
    struct Case {
        update::TupHTTPAccessType access;
        std::string environmentProxy;
        std::string server;
        int port;
        std::string bypass;
        std::string url;
        std::string last;
    };
    const Case cases[] = {
        {update::atPreconfig, proxy, "", 0, "", remote + "?tag=preconfig", "TransferComplete"},
        {update::atDirect, closedPort, "", 0, "", HttpBase() + "/files/small.txt", "TransferComplete"},
        {update::atUseProxy, closedPort, "127.0.0.1", update_test::HttpPort(), "", remote + "?tag=useproxy", "TransferComplete"},
        {update::atUseProxy, "", "127.0.0.1", 1, "", HttpBase() + "/files/small.txt", "TransferUnsuccessful"},
        {update::atUseProxy, "", "127.0.0.1", 1, "localhost; <local> 127.0.0.1", HttpBase() + "/files/small.txt",
         "TransferComplete"},
        {update::atUseProxy, "", "127.0.0.1", 0, "", remote, "TransferUnsuccessful"},
        {update::atUseProxy, "", "127.0.0.1", 65536, "", remote, "TransferUnsuccessful"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " through " + c.server + ":" + std::to_string(c.port));
        EnvironmentGuard guard;
        guard.Set("http_proxy", c.environmentProxy.empty() ? std::nullopt : std::optional<std::string>(c.environmentProxy));
        http_.Proxy()->AccessType = c.access;
        http_.Proxy()->ProxyServer = c.server;
        http_.Proxy()->ProxyPort = c.port;
        http_.Proxy()->ProxyBypass = c.bypass;
        EXPECT_EQ(Run(c.url).back(), c.last);
    }
    const std::string log = update_test::ServerLog();
    EXPECT_NE(log.find("GET " + remote + "?tag=preconfig proxied"), std::string::npos);
    EXPECT_NE(log.find("GET " + remote + "?tag=useproxy proxied"), std::string::npos);
}

TEST_F(HttpTransfer, ProxyLoginLoopsLikeTheServerLogin)
{
    LoginHandler login(http_);
    http_.Proxy()->AccessType = update::atUseProxy;
    http_.Proxy()->ProxyServer = "127.0.0.1";
    http_.Proxy()->ProxyPort = update_test::HttpPort();
    const std::string url = "http://needs-auth.test/files/small.txt";
    Run(url);
    EXPECT_EQ(recorder_.status, 407);

    http_.OnProxyAuthenticationRequest = TupCustomHTTP::ProxyAuthenticationEvent::Of<&LoginHandler::AskProxy>(&login);
    EXPECT_EQ(Run(url).back(), "TransferComplete");
    EXPECT_EQ(login.realms, (std::vector<std::string>{"proxy"}));
    EXPECT_EQ(recorder_.data, Fixture("small.txt"));
}

TEST_F(HttpTransfer, LastModifiedOfTheResponse)
{
    struct stat info{};
    ASSERT_EQ(stat((update_test::FixtureFolder() + "small.txt").c_str(), &info), 0);
    Run(HttpBase() + "/files/small.txt");
    // The server sends whole seconds of the file's time; FileAge reads the same moment in local time.
    const rtl::TDateTime expected = rtl::FileAge(update_test::FixtureFolder() + "small.txt");
    EXPECT_NEAR(recorder_.lastModified, expected, 1.0 / 86400);
}

class StatusRecorder {
public:
    void Status(classes::TObject*, std::int32_t code, const std::string& text)
    {
        codes.push_back(code);
        texts.push_back(text);
    }
    std::vector<std::int32_t> codes;
    std::vector<std::string> texts;
};

TEST_F(HttpTransfer, ConnectionStatusFollowsTheRequest)
{
    StatusRecorder status;
    http_.OnConnectionStatus = TupCustomHTTP::ConnectionStatusEvent::Of<&StatusRecorder::Status>(&status);
    http_.SetInternetOptions(0);  // a fresh connection every time
    Run(HttpBase() + "/files/small.txt");
    EXPECT_EQ(status.codes, (std::vector<std::int32_t>{60, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 70, 100}));
    EXPECT_EQ(status.texts, (std::vector<std::string>{
                                "Handle created", "Resolving name", "Name resolved", "Connecting to server", "Connected",
                                "Sending Request", "Request sent", "Receiving response", "Response received",
                                "Closing connection", "Connection closed", "Handle closing", "Request complete"}));

    // Every handle and connection a transfer opens it closes, through redirects and interim answers too.
    // A redirect between a plain and a secure server changes the connection's state.
    const struct {
        const char* path;
        int redirects, interims, stateChanges;
    } cases[] = {{"/redirect/2", 2, 0, 0}, {"/interim/small.txt", 0, 1, 0}, {"/tohttps", 1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        status.codes.clear();
        EXPECT_EQ(Run(HttpBase() + c.path).back(), "TransferComplete");
        const auto count = [&](std::int32_t code) { return int(std::count(status.codes.begin(), status.codes.end(), code)); };
        EXPECT_EQ(count(60), count(70));
        EXPECT_EQ(count(20), count(51));
        EXPECT_EQ(count(50), count(51));
        EXPECT_EQ(count(110), c.redirects);
        EXPECT_EQ(count(120), c.interims);
        EXPECT_EQ(count(200), c.stateChanges);
    }

    // With ioKeepConnection the next transfer of the component goes over the connection it left open.
    http_.SetInternetOptions(OptionBit(update::ioKeepConnection));
    Run(HttpBase() + "/files/small.txt");
    status.codes.clear();
    Run(HttpBase() + "/files/small.txt");
    EXPECT_EQ(status.codes, (std::vector<std::int32_t>{60, 30, 31, 40, 41, 70, 100}));
}

TEST_F(HttpTransfer, ReceiveTimeoutEndsAStalledBody)
{
    const std::string output = scratch_.Path("stalled.bin");
    http_.Timeouts()->ReceiveTimeout = 1000;
    const Events events = Run(HttpBase() + "/stall", output);
    EXPECT_EQ(events.back(), "TransferUnsuccessful");
    EXPECT_EQ(recorder_.Count("ConnectionLost"), 1);
    EXPECT_EQ(testsupport::ReadBytes(output + ".part"), std::string(10, 's'));  // kept for a resume
    EXPECT_FALSE(rtl::FileExists(output));
}

// Makes every request of a transfer a POST of size bytes, through the request handle.
class PostBody {
public:
    explicit PostBody(std::size_t size) : body_(size, 'p') {}
    void Ready(classes::TObject*, void* request)
    {
        curl_easy_setopt(static_cast<CURL*>(request), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_.size()));
        curl_easy_setopt(static_cast<CURL*>(request), CURLOPT_POSTFIELDS, body_.data());
    }

private:
    std::string body_;
};

TEST_F(HttpTransfer, SendTimeoutEndsABodyTheServerDoesNotRead)
{
    update_test::SilentServer server;
    // Far more than the socket buffers between the two take in.
    PostBody post(std::size_t{32} << 20);
    http_.OnRequestHandleReady = TupCustomHTTP::RequestHandleReadyEvent::Of<&PostBody::Ready>(&post);
    const std::uint32_t sendTimeout = 1000;
    http_.Timeouts()->SendTimeout = sendTimeout;
    const auto start = std::chrono::steady_clock::now();
    const Events events = Run("http://127.0.0.1:" + std::to_string(server.Port()) + "/upload");
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(events, (Events{"ServerUnreachable", "TransferUnsuccessful"}));
    EXPECT_GE(elapsed, sendTimeout);
    // Well before the minute of the other timeouts, with room for a loaded machine.
    EXPECT_LE(elapsed, sendTimeout + 20000);
}

TEST_F(HttpTransfer, SendTimeoutSparesABodyThatMovesAndASlowAnswer)
{
    const std::size_t size = std::size_t{8} << 20;
    PostBody post(size);
    http_.OnRequestHandleReady = TupCustomHTTP::RequestHandleReadyEvent::Of<&PostBody::Ready>(&post);
    http_.Timeouts()->SendTimeout = 300;
    // The second answer comes well after the send timeout, once the whole body arrived.
    for (const std::string path : {"/upload/0", "/upload/1000"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Run(HttpBase() + path).back(), "TransferComplete");
        EXPECT_EQ(recorder_.data, "received " + std::to_string(size));
    }
}

class BlockSizes {
public:
    void Block(classes::TObject*, const std::string&, std::int32_t fileSize, std::int32_t received, std::int32_t,
               std::int32_t timeLeft, std::uint8_t percent, float, rtl::TStream* data)
    {
        sizes.push_back(received - last);
        last = received;
        total = fileSize;
        percents.push_back(percent);
        streamSizes.push_back(data ? data->Size() : -1);
        EXPECT_GE(timeLeft, 0);
    }
    std::vector<std::int32_t> sizes;
    std::vector<int> percents;
    std::vector<std::int64_t> streamSizes;
    std::int32_t last = 0;
    std::int32_t total = 0;
};

TEST_F(HttpTransfer, BlocksNeverExceedTheBufferSize)
{
    BlockSizes blocks;
    http_.OnBlockReceived = TupCustomHTTP::BlockReceivedEvent::Of<&BlockSizes::Block>(&blocks);
    http_.SetTransferBufferSize(10000);
    Run(HttpBase() + "/files/payload.bin");
    ASSERT_GE(blocks.sizes.size(), 30u);
    for (const std::int32_t size : blocks.sizes)
        EXPECT_TRUE(size > 0 && size <= 10000) << size;
    EXPECT_EQ(blocks.last, 300000);
    EXPECT_EQ(blocks.total, 300000);
    EXPECT_EQ(blocks.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(blocks.percents.begin(), blocks.percents.end()));
    EXPECT_EQ(blocks.streamSizes.back(), 300000);  // the memory stream holds what arrived so far
    http_.SetTransferBufferSize(1);
    EXPECT_EQ(http_.TransferBufferSize(), 255);
}

}  // namespace
