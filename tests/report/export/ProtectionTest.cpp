/*
 * Writes small encrypted PDF documents and checks them with outside tools. Protected builds one
 * page, encrypts it with the given passwords and permission flags, writes it to the scratch folder
 * and leaves the owner key and the file key in the fixture. The tests then open the file with
 * qpdf, pdftotext and pdfinfo or search its bytes. Each call to Protected replaces both keys, so
 * they belong to the last document written.
 */
#include "report/export/rptPDFFile.h"

#include "platform/classes/Guids.h"
#include "platform/gui/graphics/Font.h"
#include "report/export/rptPDFPage.h"
#include "report/model/rptReportPage.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using exporting::TrptPDFFile;

class PdfProtectionTest : public export_test::ExportTest {
protected:
    PdfProtectionTest()
    {
        // A fixed source, 40 41 42 and so on in hexadecimal, gives the same document ID on each
        // run. The file key is derived from that ID, so it would otherwise change from run to run.
        classes::SetGUIDRandomSource([](std::uint8_t* bytes, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                bytes[i] = std::uint8_t(0x40 + i);
        });
    }

    // One page with a line of text, protected with the passwords and flags, written to name.
    std::string Protected(const std::string& name, const std::string& owner, const std::string& user,
                          exporting::TrptPDFEncBits flags = exporting::kAllPDFPermissions, bool compressed = true)
    {
        TrptPDFFile file(false, {});
        file.Compressed = compressed;
        file.Title = u"Pump \u0394 savings";
        file.Author = u"(escaped) \\ author";
        report::TrptReportPage page(nullptr);
        file.AddPage(page);
        gui::TFont font;
        font.SetName("Arial");
        // The font is added first because the operators name it by the number AddFont returns.
        const std::string operators
            = "BT\r\n/F" + std::to_string(file.AddFont(font)) + " 12 Tf\r\n72 720 Td\r\n(secret text) Tj\r\nET\r\n";
        file.ContentStream().WriteBuffer(operators.data(), std::int64_t(operators.size()));
        file.Protection = true;
        file.OwnerPassword = owner;
        file.UserPassword = user;
        file.SetProtectionFlags(flags);
        file.PrepareDocumentId();
        rtl::TFileStream target(scratch_.Path(name), rtl::fmCreate);
        file.WriteTo(target);
        // Copied out because file is gone when this returns; target is destroyed then too, before
        // the caller hands the path to a tool.
        lastOwnerKey_ = file.OwnerKey();
        lastFileKey_ = file.EncryptionKey();
        return scratch_.Path(name);
    }

    testsupport::ScratchFolder scratch_;
    exporting::TrptPDFKey lastOwnerKey_{};
    std::array<std::uint8_t, 16> lastFileKey_{};
};

TEST_F(PdfProtectionTest, PasswordsOpenTheDocument)
{
    // The standard security handler uses only the first 32 bytes of a password. This one has 40,
    // so its 32 letters alone open the document as well, and 31 do not.
    const std::string longPassword = std::string(32, 'L') + "ignored!";
    struct Case {
        const char* name;
        std::string owner;
        std::string user;
        std::vector<std::string> opening;  // qpdf --password values that open it ("" for none)
        std::vector<std::string> refused;
    };
    // An empty user password lets the document open with none; with an empty owner password just
    // the user password opens it. The odd bytes are given with their lengths because the owner
    // password holds a zero byte. A command argument cannot carry that byte, so only the user
    // password is tried there.
    const Case cases[] = {
        {"both", "owner", "user", {"user", "owner"}, {"", "wrong", "User"}},
        {"owner only", "owner", "", {"", "owner"}, {}},
        {"user only", "", "user", {"user"}, {"", "owner"}},
        {"long user", "owner", longPassword, {std::string(32, 'L'), longPassword}, {"", std::string(31, 'L')}},
        {"odd bytes", std::string("o\0\xFF(", 4), std::string("u\r\n)\\", 5), {std::string("u\r\n)\\", 5)}, {""}},
    };
    for (const Case& c : cases) {
        const std::string path = Protected(std::string(c.name) + ".pdf", c.owner, c.user);
        for (const std::string& password : c.opening) {
            SCOPED_TRACE(std::string(c.name) + " opens with \"" + password + "\"");
            export_test::ExpectQpdfClean(path, {"--password=" + password});
            // The password is passed as owner and as user password, so one command serves for
            // either kind. The form feed is how pdftotext ends a page.
            const std::string text = export_test::ToolOutput({"pdftotext", "-opw", password, "-upw", password, path, "-"});
            EXPECT_EQ(text, "secret text\n\n\f");
        }
        for (const std::string& password : c.refused) {
            const testsupport::ToolResult result
                = testsupport::RunTool({"qpdf", "--password=" + password, "--check", path}, {},
                                       testsupport::ToolErrors::Joined);
            EXPECT_NE(result.exitCode, 0) << c.name << " refuses \"" << password << "\": " << result.output;
        }
    }
}

TEST_F(PdfProtectionTest, EncryptionDictionaryAndPermissions)
{
    struct Case {
        exporting::TrptPDFEncBits flags;
        const char* p;
        const char* printText;
    };
    // -4 has all bits set but the lowest two. Taking out print clears the bit of value 4, which
    // gives -8; with no flags the bits above the lowest six stay set, which gives -64.
    const Case cases[] = {
        {exporting::kAllPDFPermissions, "-4", "print:yes"},
        {exporting::kAllPDFPermissions & ~(1 << exporting::ePrint), "-8", "print:no"},
        {0, "-64", "print:no"},
    };
    for (const Case& c : cases) {
        // Uncompressed, so that text missing from the bytes below is hidden by encryption and not
        // by compression.
        const std::string path = Protected("p.pdf", "owner", "user", c.flags, false);
        const std::string pdf = testsupport::ReadBytes(path);
        EXPECT_NE(pdf.find("/Encrypt <<\r\n/Filter /Standard\r\n/V 2\r\n/R 3\r\n/Length 128\r\n/P " + std::string(c.p)
                           + "\r\n/O ("),
                  std::string::npos);
        export_test::ExpectConsistentXref(pdf);
        // Neither the text nor the information strings are readable in the file.
        EXPECT_EQ(pdf.find("secret text"), std::string::npos);
        EXPECT_EQ(pdf.find("/Title <FEFF"), std::string::npos);
        const std::string info = export_test::ToolOutput({"pdfinfo", "-upw", "user", path});
        EXPECT_NE(export_test::InfoField(info, "Encrypted").find(c.printText), std::string::npos) << info;
        EXPECT_EQ(export_test::InfoField(info, "Encrypted").rfind("yes", 0), 0u) << info;
        EXPECT_EQ(export_test::InfoField(info, "Title"), "Pump \u0394 savings");
        EXPECT_EQ(export_test::InfoField(info, "Author"), "(escaped) \\ author");
        const std::string shown = export_test::ToolOutput(
            {"qpdf", "--password=user", "--show-encryption", "--show-encryption-key", path});
        EXPECT_NE(shown.find("R = 3\nP = " + std::string(c.p) + "\n"), std::string::npos) << shown;
        // qpdf's own derivation of the file key: 16 bytes, the ones the document was encrypted with.
        std::string key;
        // Two lower-case digits a byte with the leading zero kept, so 10 becomes 0a and the 16
        // bytes become 32 digits.
        for (const std::uint8_t byte : lastFileKey_) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", unsigned(byte));
            key += digits;
        }
        EXPECT_NE(shown.find("Encryption key = " + key + "\n"), std::string::npos) << shown;
    }
}

TEST_F(PdfProtectionTest, OwnerKeyWithAParenthesisIsEscaped)
{
    // The keys follow from the passwords and the fixed document ID: look for an owner password whose O
    // value holds the byte 28 (hexadecimal).
    for (int i = 0; i < 200; ++i) {
        // Some 12 in 100 keys of 32 evenly spread bytes hold a given byte, so 200 passwords are
        // ample, and with fixed input the same one is found each run.
        const std::string owner = "owner" + std::to_string(i);
        const std::string path = Protected("o.pdf", owner, "user");
        if (std::find(lastOwnerKey_.begin(), lastOwnerKey_.end(), '(') == lastOwnerKey_.end())
            continue;
        const std::string pdf = testsupport::ReadBytes(path);
        const std::size_t o = pdf.find("\r\n/O (");
        // The value lies between the six characters found at o and the parenthesis before /U. If
        // /O is missing, this search starts at npos and fails too, so the one assertion covers
        // both.
        const std::size_t u = pdf.find(")\r\n/U (", o);
        ASSERT_NE(u, std::string::npos);
        EXPECT_EQ(pdf.substr(o + 6, u - o - 6),
                  exporting::rptPDFEscape({reinterpret_cast<const char*>(lastOwnerKey_.data()), 32}));
        EXPECT_NE(pdf.substr(o, u - o).find("\\("), std::string::npos);
        export_test::ExpectQpdfClean(path, {"--password=" + owner});
        export_test::ExpectQpdfClean(path, {"--password=user"});
        return;
    }
    FAIL() << "no owner password among 200 gave an O value with the byte 28";
}

}  // namespace
