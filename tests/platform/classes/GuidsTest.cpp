/*
 * Checks how random bytes become a version 4 GUID and its text. Two tests install a source with
 * known bytes, so the whole text can be predicted, and the third uses the system's source and
 * checks form and uniqueness. The installed source is shared by all calls to CreateGUID, so the
 * fixture resets it after each test.
 */
#include "platform/classes/Guids.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// Restores the system's random source when a test ends.
class GuidsTest : public ::testing::Test {
protected:
    ~GuidsTest() override { classes::SetGUIDRandomSource({}); }
};

TEST_F(GuidsTest, InstalledBytesGiveTheVersionFourText)
{
    struct Case {
        std::uint8_t fill;
        const char* text;
    };
    // The version nibble becomes 4 and the two high bits of the variant byte 10, whatever the source gave.
    const Case cases[] = {
        {0x00, "{00000000-0000-4000-8000-000000000000}"},
        {0xFF, "{FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF}"},
        {0xA5, "{A5A5A5A5-A5A5-45A5-A5A5-A5A5A5A5A5A5}"},
    };
    for (const Case& c : cases) {
        // The lambda holds c by reference, so it must not be called after the loop; the fixture's
        // destructor removes it, even when an ASSERT ends the test early.
        classes::SetGUIDRandomSource([&](std::uint8_t* bytes, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                bytes[i] = c.fill;
        });
        classes::TGUID guid;
        ASSERT_EQ(classes::CreateGUID(guid), classes::S_OK);
        EXPECT_EQ(classes::GUIDToString(guid), c.text) << int(c.fill);
    }
}

TEST_F(GuidsTest, BytesKeepTheirOrderInTheText)
{
    classes::SetGUIDRandomSource([](std::uint8_t* bytes, std::size_t count) {
        // Byte i is i * 0x11, so each pair of digits shows its index. Byte 6 changes from 66 to 46
        // for the version, while byte 8 is 88 and already starts with the bits 10.
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = std::uint8_t(i * 0x11);
    });
    classes::TGUID guid;
    ASSERT_EQ(classes::CreateGUID(guid), classes::S_OK);
    EXPECT_EQ(classes::GUIDToString(guid), "{00112233-4455-4677-8899-AABBCCDDEEFF}");
}

TEST_F(GuidsTest, SystemSourceGivesDistinctWellFormedGuids)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        classes::TGUID guid;
        ASSERT_EQ(classes::CreateGUID(guid), classes::S_OK);
        const std::string text = classes::GUIDToString(guid);
        // 32 digits, 4 hyphens and 2 braces make 38 characters.
        ASSERT_EQ(text.size(), 38u);
        // After the brace, two groups of 8 and 4 digits and two hyphens, the version digit stands
        // at index 15 and the variant digit at 20.
        EXPECT_EQ(text[15], '4') << text;
        EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;
        for (const char ch : text.substr(1, 36))
            EXPECT_TRUE(ch == '-' || (std::isxdigit(static_cast<unsigned char>(ch)) && !std::islower(ch))) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
