#include "report/export/rptPDFFile.h"
#include "report/export/rptRC4.h"
#include "report/export/rptmd5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(std::string_view bytes)
{
    std::string result;
    for (const char ch : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", unsigned(static_cast<unsigned char>(ch)));
        result += digits;
    }
    return result;
}

TEST(Md5Test, DigestsOfThePublishedSuite)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the block and padding edges.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exporting::MD5String(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(Md5Test, PiecewiseUpdatesGiveTheWholeDigest)
{
    const std::string text(1000, 'x');
    exporting::TrptMD5 md5;
    for (std::size_t at = 0; at < text.size(); at += 37)
        md5.Update(text.data() + at, std::min<std::size_t>(37, text.size() - at));
    md5.Finalize();
    EXPECT_EQ(Hex({reinterpret_cast<const char*>(md5.Digest().data()), 16}),
              Hex({reinterpret_cast<const char*>(exporting::MD5OfText(text).data()), 16}));
}

TEST(Rc4Test, PublishedVectors)
{
    struct Case {
        const char* key;
        const char* text;
        const char* cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(exporting::rptRC4Crypt(c.key, c.text)), c.cipher) << c.key;
        EXPECT_EQ(exporting::rptRC4Crypt(c.key, exporting::rptRC4Crypt(c.key, c.text)), c.text) << c.key;
    }
}

TEST(Rc4Test, KeyOfNoBytesOrTooManyLeavesTheStateAsItWas)
{
    exporting::TrptRC4 cipher;
    cipher.Start("Key", 3);
    const std::string tooLong(257, 'k');
    cipher.Start("", 0);
    cipher.Start(tooLong.data(), int(tooLong.size()));
    std::string text = "Plaintext";
    cipher.Crypt(text.data(), text.data(), int(text.size()));
    EXPECT_EQ(Hex(text), "BBF316E8D940AF0AD3");
}

TEST(PdfSecurityTest, PermissionValueFollowsTheFlags)
{
    using exporting::TrptPDFEncBits;
    struct Case {
        TrptPDFEncBits flags;
        int value;
    };
    const Case cases[] = {
        {exporting::kAllPDFPermissions, -4},
        {0, -64},
        {exporting::kAllPDFPermissions & ~(1 << exporting::ePrint), -8},
        {1 << exporting::ePrint, -60},
        {1 << exporting::eAnnot, -32},
        {(1 << exporting::eModify) | (1 << exporting::eCopy), -40},
    };
    exporting::TrptPDFFile file(false, {});
    EXPECT_EQ(file.PermissionValue(), -4);
    for (const Case& c : cases) {
        file.SetProtectionFlags(c.flags);
        EXPECT_EQ(file.PermissionValue(), c.value) << int(c.flags);
        EXPECT_EQ(file.ProtectionFlags(), c.flags);
    }
    file.Clear();
    EXPECT_EQ(file.PermissionValue(), -4);
}

TEST(PdfSecurityTest, EscapesTheFiveBytesOnly)
{
    struct Case {
        std::string bytes;
        std::string escaped;
    };
    const Case cases[] = {
        {"(", "\\("},
        {")", "\\)"},
        {"\\", "\\\\"},
        {"\n", "\\n"},
        {"\r", "\\r"},
        {std::string("a\0\xFF\t", 4), std::string("a\0\xFF\t", 4)},
        {"(x)\r\n", "\\(x\\)\\r\\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exporting::rptPDFEscape(c.bytes), c.escaped) << Hex(c.bytes);
}

}  // namespace
