// The stored login, the settings objects, the output file, addresses and the transfer's figures.

#include "update/upHTTP.h"

#include "update/detail/HttpTransfer.h"

#include "tests/support/ScratchFolder.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

using update::TupCustomHTTP;

std::string Stored(TupCustomHTTP& http)
{
    rtl::TMemoryStream stream;
    classes::TWriter(stream).WriteRootComponent(&http);
    return std::string(stream.Memory(), std::size_t(stream.Size()));
}

std::unique_ptr<TupCustomHTTP> Load(const std::string& binary)
{
    rtl::TStringStream stream(binary);
    return std::unique_ptr<TupCustomHTTP>(
        static_cast<TupCustomHTTP*>(classes::TReader(stream).ReadRootComponent(nullptr)));
}

// The scrambled block of a login as this component stores it, read back by hand.
std::string PlainBlock(const std::string& user, const std::string& password)
{
    TupCustomHTTP http(nullptr);
    http.SetHTTPUsername(user);
    http.SetHTTPPassword(password);
    rtl::TMemoryStream stream;
    http.WriteLoginInfo(stream);
    std::string block(stream.Memory(), std::size_t(stream.Size()));
    for (std::size_t at = 1; at < block.size(); ++at)
        block[at] = char(block[at] ^ block[0] ^ TupCustomHTTP::LoginScrambleKey);
    return block;
}

TEST(StoredLogin, BlockLayout)
{
    EXPECT_EQ(PlainBlock("ab", "xyz"), std::string("\x06\x02" "abxyz"));
    EXPECT_EQ(PlainBlock("", "pw"), std::string("\x03\x00" "pw", 4));
    const std::string user(100, 'u'), password(154, 'p');
    const std::string block = PlainBlock(user, password);
    ASSERT_EQ(block.size(), 256u);
    EXPECT_EQ(std::uint8_t(block[0]), 255);
    EXPECT_EQ(std::uint8_t(block[1]), 100);
    EXPECT_EQ(PlainBlock(user, password + "p"), "");  // 255 characters do not fit the count
}

TEST(StoredLogin, SurvivesStoredWindowDataInBothForms)
{
    struct Case {
        std::string user;
        std::string password;
        bool stored;
    };
    const Case cases[] = {
        {"", "", false},
        {"", "only a password", true},
        {"updater", "s3cret", true},
        {std::string(200, 'u'), std::string(54, 'p'), true},
        {std::string(200, 'u'), std::string(55, 'p'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.size() + c.password.size());
        TupCustomHTTP http(nullptr);
        http.SetHTTPUsername(c.user);
        http.SetHTTPPassword(c.password);
        const std::string binary = Stored(http);
        const std::string text = classes::ObjectBinaryToText(binary);
        EXPECT_EQ(text.find("LInfo") != std::string::npos, c.stored) << text;
        EXPECT_EQ(text.find("HTTPUsername"), std::string::npos);
        for (const std::string& form : {binary, classes::ObjectTextToBinary(text)}) {
            const std::unique_ptr<TupCustomHTTP> loaded = Load(form);
            EXPECT_EQ(loaded->HTTPUsername(), c.stored ? c.user : "");
            EXPECT_EQ(loaded->HTTPPassword(), c.stored ? c.password : "");
        }
    }
}

TEST(StoredLogin, DamagedBlocksLoadWithAnEmptyLogin)
{
    struct Case {
        const char* name;
        std::string block;
    };
    const std::uint8_t key5 = 5 ^ TupCustomHTTP::LoginScrambleKey;
    const Case cases[] = {
        {"count of 0", std::string("\0", 1)},
        {"shorter than its count", std::string("\x09\x01\x02", 3)},
        {"empty", ""},
        {"user name beyond the block", std::string{char(5), char(9 ^ key5), char('a' ^ key5), char('b' ^ key5),
                                                   char('c' ^ key5), char('d' ^ key5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TupCustomHTTP http(nullptr);
        http.SetHTTPUsername("before");
        http.SetHTTPPassword("stored");
        http.SetTransferBufferSize(1024);
        http.SetTag(17);
        std::string text = classes::ObjectBinaryToText(Stored(http));
        // Replace the stored block by the damaged one, in the text form's hexadecimal.
        const std::size_t open = text.find('{', text.find("LInfo"));
        const std::size_t close = text.find('}', open);
        ASSERT_NE(close, std::string::npos) << text;
        std::string hex;
        for (const char byte : c.block) {
            static const char digits[] = "0123456789ABCDEF";
            hex += digits[std::uint8_t(byte) >> 4];
            hex += digits[std::uint8_t(byte) & 15];
        }
        text.replace(open + 1, close - open - 1, hex);
        const std::unique_ptr<TupCustomHTTP> loaded = Load(classes::ObjectTextToBinary(text));
        EXPECT_EQ(loaded->HTTPUsername(), "");
        EXPECT_EQ(loaded->HTTPPassword(), "");
        EXPECT_EQ(loaded->TransferBufferSize(), 1024);
        EXPECT_EQ(loaded->Tag(), 17);
    }
}

TEST(SettingsObjects, AssignCopiesAndNilResets)
{
    update::TupHTTPProxy proxy, other;
    other.AccessType = update::atUseProxy;
    other.ProxyPort = 3128;
    other.ProxyServer = "proxy.local";
    other.ProxyBypass = "";
    other.ProxyUsername = "u";
    other.ProxyPassword = "p";
    proxy.Assign(&other);
    EXPECT_EQ(proxy.ProxyServer, "proxy.local");
    EXPECT_EQ(proxy.ProxyPort, 3128);
    proxy.Assign(nullptr);
    EXPECT_EQ(proxy.AccessType, update::atPreconfig);
    EXPECT_EQ(proxy.ProxyPort, 8080);
    EXPECT_EQ(proxy.ProxyBypass, "127.0.0.1;");
    EXPECT_EQ(proxy.ProxyServer + proxy.ProxyUsername + proxy.ProxyPassword, "");

    update::TupOutputFileAttributes attributes;
    attributes.Complete = update::FileAttributeBit(update::atrHidden);
    attributes.Assign(nullptr);
    EXPECT_EQ(attributes.Complete, update::FileAttributeBit(update::atrArchive));
    EXPECT_EQ(attributes.Incomplete,
              update::FileAttributeBit(update::atrArchive) | update::FileAttributeBit(update::atrTemporary));
    update::TupHTTPTimeouts timeouts;
    timeouts.ReceiveTimeout = 5;
    timeouts.Assign(nullptr);
    EXPECT_EQ(timeouts.ReceiveTimeout, 0u);
    EXPECT_THROW(timeouts.Assign(&proxy), rtl::EConvertError);
}

TEST(SettingsObjects, ProxyServerIsStoredOnlyForAProxy)
{
    TupCustomHTTP http(nullptr);
    http.Proxy()->ProxyServer = "proxy.local";
    http.Proxy()->ProxyBypass = "*.local";
    EXPECT_EQ(classes::ObjectBinaryToText(Stored(http)).find("proxy.local"), std::string::npos);
    http.Proxy()->AccessType = update::atUseProxy;
    const std::unique_ptr<TupCustomHTTP> loaded = Load(Stored(http));
    EXPECT_EQ(loaded->Proxy()->AccessType, update::atUseProxy);
    EXPECT_EQ(loaded->Proxy()->ProxyServer, "proxy.local");
    EXPECT_EQ(loaded->Proxy()->ProxyBypass, "*.local");
}

TEST(OutputFile, ModesAttributesAndFailures)
{
    testsupport::ScratchFolder scratch;
    const std::string name = scratch.Path("out.bin");
    scratch.WriteFile("out.bin", "old content");
    { update::TupFileStream keep(name, 0, false); EXPECT_EQ(keep.Size(), 11); }
    { update::TupFileStream fresh(name, 1, false); EXPECT_EQ(fresh.Size(), 0); fresh.Write("new", 3); }
    EXPECT_EQ(scratch.ReadFile("out.bin"), "new");

    ASSERT_TRUE(update::SetFileAttributeSet(name, update::FileAttributeBit(update::atrReadOnly)));
    struct stat info{};
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0222, 0u);
    if (geteuid() != 0) {  // the superuser writes to read-only files anyway
        EXPECT_THROW(update::TupFileStream(name, 0, false), rtl::EFCreateError);
    }
    {
        update::TupFileStream cleared(name, 0, true);
        cleared.Seek(0, rtl::SeekOrigin::End);
        cleared.Write("er", 2);
    }
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0222, 0u);  // read-only again afterwards
    EXPECT_EQ(scratch.ReadFile("out.bin"), "newer");
    ASSERT_TRUE(update::SetFileAttributeSet(name, update::FileAttributeBit(update::atrHidden)));
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 0200, 0u);

    try {
        update::TupFileStream missing(scratch.Path("no folder/out.bin"), 1, false);
        ADD_FAILURE() << "opened a file in a missing folder";
    } catch (const rtl::EFCreateError& error) {
        EXPECT_EQ(error.Message().rfind("Cannot create file \"" + scratch.Path("no folder/out.bin") + "\". ", 0), 0u)
            << error.Message();
    }
    EXPECT_FALSE(update::SetFileAttributeSet(scratch.Path("missing"), 0));
}

TEST(Addresses, EscapingFileNamesAndHosts)
{
    struct Escape {
        std::string text;
        std::string expected;
    };
    const Escape escapes[] = {
        {"a b", "a%20b"},  {"1+1", "1%2B1"},         {"~user/dir", "~user/dir"},
        {"#%*<>", "%23%25%2A%3C%3E"}, {std::string("\x01\x7F\x80\xFF", 4), "%01%7F%80%FF"}, {"a=b&c?d", "a=b&c?d"},
    };
    for (const Escape& e : escapes)
        EXPECT_EQ(update::EscapeAddressPart(e.text), e.expected) << e.text;
    // A decoded path keeps the '?' its address escaped from beginning a query.
    EXPECT_EQ(update::EscapeAddressPath("/p?q #.zip"), "/p%3Fq%20%23.zip");

    EXPECT_EQ(update::FileNameOfAddress("http://host/update/dir/setup.exe?session=1&x=/y"), "setup.exe");
    EXPECT_EQ(update::FileNameOfAddress("http://host/dir/"), "");
    EXPECT_EQ(update::FileNameOfAddress("host/a%5Cb.txt"), "b.txt");
    EXPECT_EQ(update::FileNameOfAddress("http://host/dir with blank/file name.bin"), "file name.bin");
    EXPECT_EQ(update::HostOfAddress("HTTP://Updates.Example/x"), "Updates.Example");
}

TEST(Addresses, CrackingSplitsEveryPartDecoded)
{
    struct Case {
        std::string address;
        bool cracked;
        update::TupAddressParts expected;
    };
    const Case cases[] = {
        {"https://me:p%40ss@example.com:8443/a%20b/file.exe?x=1&y=%41#frag", true,
         {"https", "example.com", 8443, "me", "p@ss", "/a b/file.exe", "?x=1&y=A#frag"}},
        {"http://host/p%3Fq.zip", true, {"http", "host", 80, "", "", "/p?q.zip", ""}},
        {"http://host/x#only", true, {"http", "host", 80, "", "", "/x", "#only"}},
        {"example.com/x", true, {"http", "example.com", 80, "", "", "/x", ""}},
        {"http://127.0.0.1:8080/dir with blank/file.bin", true,
         {"http", "127.0.0.1", 8080, "", "", "/dir with blank/file.bin", ""}},
        {"updates.example/a  b/c d.exe?q r#f g", true, {"http", "updates.example", 80, "", "", "/a  b/c d.exe", "?q r#f g"}},
        {"http://host/x?" + std::string(2000, 'q') + "#" + std::string(46, 'f'), true,
         {"http", "host", 80, "", "", "/x", "?" + std::string(2000, 'q') + "#" + std::string(46, 'f')}},
        {"http://host/x?" + std::string(2000, 'q') + "#" + std::string(47, 'f'), false, {}},
        {"http://us er:pa ss@host/x", true, {"http", "host", 80, "us er", "pa ss", "/x", ""}},
        {"http://host/a%20b+c", true, {"http", "host", 80, "", "", "/a b+c", ""}},
        {"http://" + std::string(250, 'h') + "/", true, {"http", std::string(250, 'h'), 80, "", "", "/", ""}},
        {"http://ho st/x", false, {}},
        {"http://" + std::string(257, 'h') + "/", false, {}},
        {"http://host/" + std::string(2048, 'p'), false, {}},
        {"http://" + std::string(129, 'u') + "@host/", false, {}},
        {"http://[::1/", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.substr(0, 80));
        update::TupAddressParts parts;
        const bool cracked = update::CrackAddress(c.address, parts);
        EXPECT_EQ(cracked, c.cracked);
        if (!cracked || !c.cracked)
            continue;
        EXPECT_EQ(parts.scheme, c.expected.scheme);
        EXPECT_EQ(parts.host, c.expected.host);
        EXPECT_EQ(parts.port, c.expected.port);
        EXPECT_EQ(parts.user, c.expected.user);
        EXPECT_EQ(parts.password, c.expected.password);
        EXPECT_EQ(parts.path, c.expected.path);
        EXPECT_EQ(parts.extra, c.expected.extra);
    }
}

TEST(TransferFigures, RealmsProxyListsAndStatistics)
{
    struct Realm {
        const char* challenge;
        const char* realm;
    };
    const Realm realms[] = {
        {"Basic realm=\"Updates\"", "Updates"}, {"Basic realm=Updates", ""}, {"Basic", ""},
        {"Basic realm=\"", ""},                 {"=\"x", ""},               {"Digest realm=\"a=b\", nonce=\"1\"", "a=b\", nonce=\"1"},
        // The realm follows the first quoted value, not the first equals sign.
        {"Digest algorithm=MD5, realm=\"Updates\"", "Updates"}, {"Basic charset=UTF-8 realm=\"x\"", "x"},
    };
    for (const Realm& r : realms)
        EXPECT_EQ(update::RealmOfChallenge(r.challenge), r.realm) << r.challenge;

    EXPECT_EQ(update::detail::NoProxyList("127.0.0.1;*.example.com <local>;;host"), "127.0.0.1,.example.com,host");
    EXPECT_EQ(update::detail::NoProxyList(""), "");

    struct Figures {
        std::int64_t start, done, length, elapsed;
        int percent;
        std::int64_t timeLeft;
        double rate;
    };
    const Figures figures[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {0, 512, -1, 2, 0, 0, 0.25},              // length unknown
        {0, 1024, 4096, 2, 25, 6, 0.5},           // 4096 / 1024 * 2 = 8 s in all
        {1000, 1000, 3000, 1, 50, 2, 1000 / 1024.0},
        {0, 4096, 4096, 4, 100, 0, 1},            // reached
        {0, 5000, 4096, 4, 100, 0, 5000 / 4096.0},  // past the length: never more than 100, never negative
        {0, 1, 1000000000000, 1, 0, 999999999999, 1 / 1024.0},
    };
    for (const Figures& f : figures) {
        const update::TupTransferStatistics s = update::TransferStatistics(f.start, f.done, f.length, f.elapsed);
        EXPECT_EQ(s.percentDone, f.percent) << f.done << " of " << f.length;
        EXPECT_EQ(s.timeLeft, f.timeLeft) << f.done << " of " << f.length;
        EXPECT_DOUBLE_EQ(s.rate, f.rate) << f.done << " of " << f.length;
    }
    EXPECT_EQ(update::EventInteger(std::int64_t{1} << 40), 2147483647);
    EXPECT_EQ(update::EventInteger(5), 5);
}

}  // namespace
