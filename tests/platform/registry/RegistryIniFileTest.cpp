/*
 * Writes settings through an ini-style object, made of sections and idents, and checks them from
 * both sides: as typed values seen by a plain TRegistry, and as what an ini object reads back.
 * Sections are given either as absolute paths that start with a backslash or relative to the path
 * the ini object was made with. The fixture holds a scratch registry for the length of each test,
 * so the ini and registry objects local to a test body are gone before it is.
 */
#include "platform/registry/RegistryIniFile.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/registry/RegistryStore.h"

#include "tests/support/Lines.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>


namespace {

using namespace win;

class RegistryIniFileTest : public ::testing::Test {
protected:
    testsupport::ScratchRegistry registry_;
};

using testsupport::LinesOf;

// The trailing backslash lets a test append a sub-key name directly. The case differs from the
// "Software\\Pellawinsbry\\ZEL\\Menu" opened below, so the tests also rely on key names matching
// whatever their case.
const std::string kBase = "\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\";

// A bar layout as the bar manager stores it: absolute sections below the current user.
TEST_F(RegistryIniFileTest, LayoutSectionsAreKeysWithTypedValues)
{
    {
        TRegistryIniFile ini(kBase);
        rtl::TCustomIniFile& layout = ini;
        layout.WriteInteger(kBase, "Version", 35);
        layout.WriteBool(kBase, "LargeIcons", true);
        layout.WriteString(kBase + "Bar0", "Caption", "Main menu");
        layout.WriteInteger(kBase + "Bar0\\ItemLink0", "ItemIndex", -3);
    }

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Pellawinsbry\\ZEL\\Menu", false));
    EXPECT_EQ(registry.GetDataType("Version"), rdInteger);
    EXPECT_EQ(registry.ReadInteger("Version"), 35);
    // A bool is stored as the text "1", not as an integer like Version.
    EXPECT_EQ(registry.GetDataType("LargeIcons"), rdString);
    EXPECT_EQ(registry.ReadString("LargeIcons"), "1");
    // Relative to the key opened above, so this moves on from Menu to Menu\Bar0\ItemLink0.
    ASSERT_TRUE(registry.OpenKey("Bar0\\ItemLink0", false));
    EXPECT_EQ(registry.ReadInteger("ItemIndex"), -3);

    TRegistryIniFile ini(kBase);
    EXPECT_EQ(ini.ReadInteger(kBase, "Version", 0), 35);
    EXPECT_TRUE(ini.ReadBool(kBase, "LargeIcons", false));
    EXPECT_EQ(ini.ReadString(kBase + "Bar0", "Caption", ""), "Main menu");
    EXPECT_EQ(ini.ReadInteger(kBase + "Bar0\\ItemLink0", "ItemIndex", 0), -3);
    EXPECT_EQ(ini.ReadInteger(kBase + "Bar1", "ItemIndex", 7), 7);
    EXPECT_FALSE(ini.SectionExists(kBase + "Bar1"));
    EXPECT_TRUE(ini.ValueExists(kBase + "Bar0", "caption"));
    // Reading created nothing.
    EXPECT_FALSE(registry.KeyExists("\\Software\\Pellawinsbry\\ZEL\\Menu\\Bar1"));

    // An integer is not turned into text on reading; the call raises instead of giving the
    // default.
    try {
        ini.ReadString(kBase, "Version", "");
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'Version'");
    }
}

TEST_F(RegistryIniFileTest, IntegersOverTextStayText)
{
    // "$1F" is hexadecimal, 1 * 16 + 15 = 31. Text that is no number, the empty one included,
    // gives the caller's default of -1.
    TRegistryIniFile ini(kBase);
    const struct {
        const char* stored;
        int expected;
    } texts[] = {{"12", 12}, {"$1F", 31}, {"abc", -1}, {"", -1}};
    for (const auto& t : texts) {
        ini.WriteString(kBase, "Count", t.stored);
        EXPECT_EQ(ini.ReadInteger(kBase, "Count", -1), t.expected) << t.stored;
    }
    // Count already exists as text, so the integer is written as "99" and the type stays; a new
    // ident would become an integer value.
    ini.WriteInteger(kBase, "Count", 99);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kBase, false));
    EXPECT_EQ(registry.GetDataType("Count"), rdString);
    EXPECT_EQ(registry.ReadString("Count"), "99");
}

TEST_F(RegistryIniFileTest, SectionListsAndErasing)
{
    TRegistryIniFile ini("Software\\Layout");
    ini.WriteString("Bar0", "Caption", "Tools");
    ini.WriteInteger("Bar0", "Index", 2);
    ini.WriteBool("Bar0", "Visible", false);
    ini.WriteString("Bar1", "Caption", "x=y");
    // This moves the current key of the registry object behind the ini object, so it is set back
    // by absolute path before relative sections are used again.
    ini.RegIniFile().OpenKey("Bar1", false);
    // An array with an explicit length, because the leading zero byte would end a C string.
    const char bytes[] = {'\x00', '\xab', '\x10'};
    ini.RegIniFile().WriteBinaryData("Data", bytes, 3);
    ini.RegIniFile().OpenKey("\\Software\\Layout", false);

    rtl::TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Bar0", "Bar1"}));
    ini.ReadSection("Bar0", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Caption", "Index", "Visible"}));
    ini.ReadSectionValues("Bar0", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Caption=Tools", "Index=2", "Visible=0"}));
    // The value's own equals sign is kept, and the bytes 00 ab 10 are listed as upper-case hex
    // pairs.
    ini.ReadSectionValues("Bar1", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Caption=x=y", "Data=00AB10"}));
    // The list still holds the two lines of Bar1, so a count of 0 shows that a missing section
    // clears it.
    ini.ReadSectionValues("Missing", list);
    EXPECT_EQ(list.Count(), 0);

    ini.WriteString("Bar1\\ItemLink0", "ItemName", "Open");
    ini.WriteString("\\Software\\Layout\\Bar1\\ItemLink1", "ItemName", "Save");
    ini.ReadSubSections("Bar1", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"ItemLink0", "ItemLink1"}));
    ini.ReadSubSections("\\Software\\Layout\\", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Bar0", "Bar1"}));
    ini.ReadSubSections("Bar0", list);
    EXPECT_EQ(list.Count(), 0);
    ini.ReadSubSections("Missing", list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(ini.RegIniFile().KeyExists("\\Software\\Layout\\Missing"));

    ini.DeleteKey("Bar0", "Index");
    EXPECT_EQ(ini.ReadInteger("Bar0", "Index", -1), -1);
    // Bar1 has sub-keys by now, so this erases a whole branch and not just values.
    ini.EraseSection("Bar1");
    ini.ReadSections(list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Bar0"}));
}

// A link's user-defined set and glyph: binary values of their own type, not text.
TEST_F(RegistryIniFileTest, BinaryStreamsAreBinaryValues)
{
    const std::string link = kBase + "Bar0\\ItemLink0";
    {
        TRegistryIniFile ini(kBase);
        rtl::TMemoryStream bytes;
        bytes.WriteBuffer("\x05", 1);
        ini.WriteBinaryStream(link, "UserDefine", bytes);
        ini.WriteString(link, "AsText", "0C0D");
        ini.WriteInteger(link, "Position", 3);
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(link, false));
    EXPECT_EQ(registry.GetDataType("UserDefine"), rdBinary);
    EXPECT_EQ(registry.GetDataSize("UserDefine"), 1);

    TRegistryIniFile ini(kBase);
    const struct {
        const char* ident;
        std::string bytes;
    } cases[] = {{"UserDefine", "\x05"}, {"AsText", "\x0c\x0d"}, {"Missing", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        rtl::TMemoryStream stream;
        // The stream starts with one byte and its position at 1. Reading must add after that byte,
        // return only the number of bytes added and put the position back to 1. For "AsText" the
        // hex digits 0C0D become two bytes, so 2 is returned and the stream ends up 3 long.
        stream.WriteBuffer("z", 1);
        ASSERT_EQ(ini.ReadBinaryStream(link, c.ident, stream), int(c.bytes.size()));
        EXPECT_EQ(stream.Position(), 1);
        EXPECT_EQ(std::string(stream.Memory() + 1, size_t(stream.Size() - 1)), c.bytes);
    }
    rtl::TMemoryStream stream;
    EXPECT_EQ(ini.ReadBinaryStream(kBase + "Nowhere", "UserDefine", stream), 0);
    try {
        ini.ReadBinaryStream(link, "Position", stream);
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'Position'");
    }
    // Neither the missing section nor the refused type left anything in the stream.
    EXPECT_EQ(stream.Size(), 0);
}

}  // namespace
