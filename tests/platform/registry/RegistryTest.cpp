/*
 * Exercises the registry emulation through its two classes: TRegistry, which opens, lists, writes
 * and deletes keys and typed values, and TRegIniFile, which lays sections and text values over the
 * same keys. Objects made in one test share a single tree, so what one writes another can read,
 * and a test often checks a change through a second object. Failures come in two forms that the
 * tests keep apart: opening and deleting answer false, while creating a key or writing a value
 * raises ERegistryException, whose exact text is compared. Tables of cases run against the same
 * tree from row to row, so their order can matter.
 */
#include "platform/registry/Registry.h"

#include "platform/rtl/StringList.h"
#include "platform/registry/RegistryStore.h"

#include "tests/support/Lines.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>


namespace {

using namespace win;

// Every test works on an empty registry of its own.
class RegistryTest : public ::testing::Test {
protected:
    // Being a fixture member, it is built before each test body and destroyed after it, so the
    // registry objects local to a body are gone before it is.
    testsupport::ScratchRegistry registry_;
};

using testsupport::LinesOf;

// Runs the action and turns its outcome into text, so that success and failure can be compared in
// one expectation. Only ERegistryException is caught; another exception type leaves the helper and
// fails the test.
template <typename F>
std::string RegistryError(F&& action)
{
    try {
        action();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "no error";
}

TEST_F(RegistryTest, KeyPaths)
{
    // The last three rows are refused, two for an empty level between separators and one for a
    // missing key without leave to create it. In each, the path afterwards is still that of the
    // key open before, so a failed OpenKey does not close or move anything.
    const struct {
        const char* current;  // opened (with create) before
        const char* key;
        bool canCreate;
        bool opens;
        const char* path;  // CurrentPath afterwards
    } cases[] = {
        {"", "Software\\Pellawinsbry\\ZEL\\SETUP", true, true, "Software\\Pellawinsbry\\ZEL\\SETUP"},
        {"", "Software\\Missing", false, false, ""},
        {"Software", "Pellawinsbry", true, true, "Software\\Pellawinsbry"},
        {"Software", "\\Top", true, true, "Top"},
        {"Software", "", false, true, "Software"},
        {"Software", "\\", false, true, ""},
        {"", "\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\", true, true, "SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU"},
        {"Software", "A\\\\B", true, false, "Software"},
        {"Software", "\\\\A", true, false, "Software"},
        {"Software", "Missing", false, false, "Software"},
    };
    // A new object starts each row at the root, but the keys made by earlier rows remain. The row
    // that opens Pellawinsbry below Software therefore finds it already made by the first row.
    for (const auto& c : cases) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(c.current, true));
        // A leading backslash starts from the root and anything else from the open key: with
        // Software open, \Top leads to Top, while Pellawinsbry leads to Software\Pellawinsbry. A
        // single trailing backslash is dropped from the path.
        EXPECT_EQ(registry.OpenKey(c.key, c.canCreate), c.opens) << c.current << " + " << c.key;
        EXPECT_EQ(registry.CurrentPath(), c.path) << c.current << " + " << c.key;
    }

    // Every level was created; names match without regard to case and keep their first spelling.
    TRegistry registry;
    EXPECT_TRUE(registry.KeyExists("\\software\\PELLAWINSBRY\\zel"));
    EXPECT_TRUE(registry.KeyExists("SOFTWARE\\pellawinsbry\\ZEL\\MENU"));
    ASSERT_TRUE(registry.OpenKey("SOFTWARE", false));
    rtl::TStringList names;
    registry.GetKeyNames(names);
    // One name is listed although rows opened it in two spellings. It also shows that the refused
    // path A\\B left no key A behind under Software.
    EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"Pellawinsbry"}));
    registry.CloseKey();
    registry.GetKeyNames(names);
    // The list still held Pellawinsbry from the call before, so this also shows that GetKeyNames
    // replaces the content of the list instead of adding to it.
    EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"Software", "Top"}));
    EXPECT_EQ(RegistryError([&] { registry.CreateKey("A\\\\B"); }), "Failed to create key A\\\\B");
}

// The registry keeps no key that its file could not hold: one deeper than 256 levels or with a path
// longer than 4,096 characters is not created, whether named whole or below the open key.
TEST_F(RegistryTest, KeysDeeperOrLongerThanTheFileHoldsAreNotCreated)
{
    // Joins the name to itself with backslashes, count levels deep: levels(3, "k") gives k\k\k. A
    // count of 1 gives the bare name.
    auto levels = [](int count, const std::string& name) {
        std::string path = name;
        for (int level = 1; level < count; ++level)
            path += "\\" + name;
        return path;
    };
    // The single-letter rows test depth alone, since 256 levels of k take only 256 + 255 = 511
    // characters. The third row adds 57 levels to 200 open ones, 257 in total, so the limit must
    // count from the root and not from the open key. The last row has two levels only and fails on
    // length: 2,048 + 1 + 2,048 = 4,097.
    const struct {
        const char* what;
        std::string current;
        std::string key;
        bool made;
    } cases[] = {
        {"256 levels", "", levels(256, "k"), true},
        {"257 levels", "", levels(257, "k"), false},
        {"257 levels below the open key", levels(200, "k"), levels(57, "j"), false},
        {"a path of 4,096 characters", "", levels(2, std::string(2047, 'k')), true},
        {"a path of 4,097 characters", std::string(2048, 'k'), std::string(2048, 'j'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(c.current, true));
        // CreateKey reports a refusal by raising, with the key as the caller gave it and not the
        // full path. OpenKey below, though allowed to create, answers false for the same key.
        EXPECT_EQ(RegistryError([&] { registry.CreateKey(c.key); }),
                  c.made ? "no error" : "Failed to create key " + c.key);
        EXPECT_EQ(registry.OpenKey(c.key, true), c.made);
        // A separate object at the root looks the key up by its whole path, so the answer does not
        // depend on what the first object has open.
        TRegistry fresh;
        EXPECT_EQ(fresh.KeyExists(c.current.empty() ? c.key : c.current + "\\" + c.key), c.made);
    }
}

TEST_F(RegistryTest, TypedValuesAndTheirErrors)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Test", true));
    registry.WriteString("Text", "42");
    registry.WriteInteger("Number", -42);
    registry.WriteBool("Flag", true);
    // The length is passed because the data begins with a zero byte, at which a C string would
    // end. The comparison below builds its strings with a length for the same reason.
    registry.WriteBinaryData("Bytes", "\x00\x80\r\n", 4);

    EXPECT_EQ(registry.ReadString("TEXT"), "42");
    EXPECT_EQ(registry.ReadInteger("number"), -42);
    EXPECT_TRUE(registry.ReadBool("Flag"));
    char buffer[8] = {};
    EXPECT_EQ(registry.ReadBinaryData("Bytes", buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), std::string("\x00\x80\r\n", 4));

    // The size of a text counts its terminating zero, so "42" has size 3. A missing value has the
    // size -1, which keeps it apart from an empty one.
    const struct {
        const char* name;
        TRegDataType type;
        int size;
    } types[] = {{"Text", rdString, 3}, {"Number", rdInteger, 4}, {"Bytes", rdBinary, 4}, {"None", rdUnknown, -1}};
    for (const auto& t : types) {
        EXPECT_EQ(registry.GetDataType(t.name), t.type) << t.name;
        EXPECT_EQ(registry.GetDataSize(t.name), t.size) << t.name;
    }

    // The actions hold references to the registry and the buffer and run only in the loop below,
    // so the values they name must stay as written until then. A buffer of 3 for 4 bytes is an
    // error; the data is not cut to fit.
    const struct {
        const char* what;
        std::function<void()> action;
        const char* message;
    } errors[] = {
        {"integer stored as text", [&] { registry.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {"bool stored as text", [&] { registry.ReadBool("Text"); }, "Invalid data type for 'Text'"},
        {"text stored as integer", [&] { registry.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {"binary stored as integer", [&] { registry.ReadBinaryData("Number", buffer, 8); },
         "Invalid data type for 'Number'"},
        {"missing integer", [&] { registry.ReadInteger("None"); }, "Failed to get data for 'None'"},
        {"binary too big for the buffer", [&] { registry.ReadBinaryData("Bytes", buffer, 3); },
         "Failed to get data for 'Bytes'"},
    };
    for (const auto& e : errors)
        EXPECT_EQ(RegistryError(e.action), e.message) << e.what;
    // A missing text reads as empty without an error, unlike the missing integer above.
    // ValueExists tells a missing text from an empty one.
    EXPECT_EQ(registry.ReadString("None"), "");

    // Writing under another spelling replaces the value (and its type) in place.
    registry.WriteString("NUMBER", "now text");
    rtl::TStringList names;
    registry.GetValueNames(names);
    // Values are listed in the order they were first written, and Number keeps both its place and
    // its first spelling after being overwritten as NUMBER.
    EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"Text", "Number", "Flag", "Bytes"}));
    EXPECT_EQ(registry.GetDataType("Number"), rdString);
    EXPECT_TRUE(registry.DeleteValue("number"));
    EXPECT_FALSE(registry.DeleteValue("number"));
    EXPECT_FALSE(registry.ValueExists("Number"));
}

TEST_F(RegistryTest, OtherRootsAreEmptyAndReadOnly)
{
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
        TRegistry registry;
        registry.SetRootKey(root);
        // The root itself opens, since the empty name creates nothing. Everything that would add a
        // key or value below it is refused, even with leave to create.
        EXPECT_TRUE(registry.OpenKey("", false));
        EXPECT_FALSE(registry.OpenKey("Software", true));
        EXPECT_FALSE(registry.KeyExists("Software"));
        EXPECT_EQ(RegistryError([&] { registry.CreateKey("Software"); }), "Failed to create key Software");
        EXPECT_EQ(RegistryError([&] { registry.WriteString("Name", "x"); }), "Failed to set data for 'Name'");
        EXPECT_FALSE(registry.DeleteKey("Software"));
        rtl::TStringList names;
        registry.GetKeyNames(names);
        registry.GetValueNames(names);
        EXPECT_EQ(names.Count(), 0);
    }
}

TEST_F(RegistryTest, ReadOnlyKeyRefusesWrites)
{
    {
        TRegistry writer;
        ASSERT_TRUE(writer.OpenKey("Software\\Test", true));
        writer.WriteString("Name", "kept");
    }
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKeyReadOnly("Software\\Missing"));
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Test"));
    EXPECT_EQ(registry.ReadString("Name"), "kept");
    EXPECT_EQ(RegistryError([&] { registry.WriteString("Name", "x"); }), "Failed to set data for 'Name'");
    // On a key opened for reading, deleting answers false while writing raises, so a caller must
    // check the result here.
    EXPECT_FALSE(registry.DeleteValue("Name"));
    EXPECT_EQ(registry.ReadString("Name"), "kept");
    // Opening a key normally makes it writable again.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Test", false));
    registry.WriteString("Name", "changed");
    EXPECT_EQ(registry.ReadString("Name"), "changed");
}

TEST_F(RegistryTest, DeleteKeyTakesEverythingBelow)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("A\\B\\C", true));
    registry.WriteString("Deep", "x");
    // Holds a key inside the branch about to be deleted, to be used again once that key is gone.
    TRegistry other;
    ASSERT_TRUE(other.OpenKey("A\\B", false));

    // Goes back to the root, from which the relative names below are resolved. With A\B\C still
    // open, "a" would mean a key below C. The empty name and the lone backslash now both mean the
    // root, which cannot be deleted.
    registry.CloseKey();
    EXPECT_FALSE(registry.DeleteKey(""));
    EXPECT_FALSE(registry.DeleteKey("\\"));
    EXPECT_TRUE(registry.DeleteKey("a"));
    EXPECT_FALSE(registry.KeyExists("A"));
    EXPECT_FALSE(registry.KeyExists("A\\B\\C"));
    EXPECT_FALSE(registry.DeleteKey("A"));
    // A key deleted under another object's feet takes no more values.
    EXPECT_EQ(RegistryError([&] { other.WriteString("Late", "x"); }), "Failed to set data for 'Late'");
    // The refused write must not have brought the deleted branch back.
    EXPECT_FALSE(registry.KeyExists("A"));
}

// An object remembers where its current key lies in the tree; whatever moves or removes keys under
// its feet, through another object or by reading the file again, it reads and writes the key its path
// names now, never a place the tree has given up.
TEST_F(RegistryTest, AnOpenKeyFollowsChangesMadeElsewhere)
{
    // Deletes a key through another object, then makes a key and writes a value there.
    const auto remade = [](const char* deleted, const char* made, const char* name, const char* value) {
        // Captures by value because the returned function runs long after the parameters of remade
        // are gone. The pointers copied are to string literals, which last as long as the program.
        return [=](const testsupport::ScratchRegistry&) {
            TRegistry other;
            other.DeleteKey(deleted);
            ASSERT_TRUE(other.OpenKey(made, true));
            other.WriteString(name, value);
        };
    };
    const struct {
        const char* change;
        std::function<void(const testsupport::ScratchRegistry&)> make;
        const char* value;  // what the open key reads afterwards; nullptr when the key is gone
    } cases[] = {
        {"the key deleted", [](const auto&) { TRegistry().DeleteKey("\\Software\\Test"); }, nullptr},
        {"the parent deleted", [](const auto&) { TRegistry().DeleteKey("\\Software"); }, nullptr},
        {"the key deleted and made again", remade("\\Software\\Test", "\\Software\\Test", "Name", "new"), "new"},
        {"the parent renamed: deleted and made again in another spelling",
         remade("\\Software", "\\SOFTWARE\\test", "NAME", "renamed"), "renamed"},
        {"siblings added before and after the key, moving it in its parent's list",
         [](const auto&) {
             TRegistry other;
             // Adds 192 keys: the A and Z names around Test inside Software, and the S names
             // beside Software at the top. Both the open key and its parent thus get many new
             // siblings, and a remembered position in either list would no longer be right.
             for (int i = 0; i < 64; ++i) {
                 ASSERT_TRUE(other.CreateKey("\\Software\\A" + std::to_string(i)));
                 ASSERT_TRUE(other.CreateKey("\\Software\\Z" + std::to_string(i)));
                 ASSERT_TRUE(other.CreateKey("\\S" + std::to_string(i)));
             }
         },
         "kept"},
        {"a sibling deleted", [](const auto&) { TRegistry().DeleteKey("\\Software\\A"); }, "kept"},
        {"the settings written out", [](const auto&) { FlushRegistry(); }, "kept"},
        {"the file read again", [](const testsupport::ScratchRegistry& registry) { registry.Restart(); }, "kept"},
    };
    for (const auto& c : cases) {
        {
            // Rebuilds the branch for each row, as earlier rows have deleted, renamed or
            // overwritten it. The flush puts this state into the file, from which the row that
            // restarts the registry must get "kept" back.
            TRegistry writer;
            writer.DeleteKey("\\Software");
            ASSERT_TRUE(writer.OpenKey("\\Software\\A", true));
            ASSERT_TRUE(writer.OpenKey("\\Software\\Test", true));
            writer.WriteString("Name", "kept");
            FlushRegistry();
        }
        // Two objects hold different places: ini has the parent open and reaches Test as a
        // section, while registry has Test itself open. Both read once before the change, so each
        // has already found its key when the tree is altered.
        TRegIniFile ini("Software");
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("Software\\Test", false));
        ASSERT_EQ(registry.ReadString("Name"), "kept");
        ASSERT_EQ(ini.ReadString("Test", "Name", "-"), "kept");

        c.make(registry_);
        // When the key is gone, registry reads an empty text and ini its default "-". Neither
        // reports an error, so ValueExists is checked as well.
        EXPECT_EQ(registry.ValueExists("Name"), c.value != nullptr) << c.change;
        EXPECT_EQ(registry.ReadString("Name"), c.value ? c.value : "") << c.change;
        EXPECT_EQ(ini.ReadString("Test", "Name", "-"), c.value ? c.value : "-") << c.change;
        if (c.value) {
            registry.WriteString("Name", "written");
            // A newly made object must see the text, which shows that the write reached the key
            // now in the tree and not a detached copy.
            EXPECT_EQ(TRegIniFile("Software").ReadString("Test", "Name", "-"), "written") << c.change;
        } else {
            EXPECT_EQ(RegistryError([&] { registry.WriteString("Name", "x"); }), "Failed to set data for 'Name'")
                << c.change;
            // A failed write through the stale object must not create the key again.
            EXPECT_FALSE(TRegistry().KeyExists("\\Software\\Test")) << c.change;
        }
    }
}

// The settings store's use: sections are subkeys of the file's key, every value is text.
TEST_F(RegistryTest, RegIniFileSections)
{
    // The constructor already creates this key below the current user, the root an object starts
    // with. The lines after it move to the local machine and create the same path there, so the
    // sections written later belong to that root alone.
    TRegIniFile ini("SOFTWARE\\Pellawinsbry\\ZEL\\SETUP");
    ini.CloseKey();
    ini.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(ini.OpenKey(ini.FileName(), true));

    // Reading a missing section gives the default and creates nothing.
    EXPECT_EQ(ini.ReadInteger("PROXY", "PORT", 8080), 8080);
    EXPECT_FALSE(ini.ReadBool("PROXY", "USE", false));
    EXPECT_EQ(ini.ReadString("PROXY", "HOST", "none"), "none");
    EXPECT_FALSE(ini.KeyExists("PROXY"));

    ini.WriteInteger("PROXY", "PORT", -42);
    ini.WriteBool("PROXY", "USE", true);
    ini.WriteString("PRG\\SUB", "PATH", " C:\\x=y\r\n");
    // WriteInteger with a section stores text, so the number can be read back as a string too.
    // Section and value names match without regard to case.
    EXPECT_EQ(ini.ReadString("proxy", "port", ""), "-42");
    EXPECT_EQ(ini.ReadInteger("PROXY", "PORT", 0), -42);
    EXPECT_TRUE(ini.ReadBool("PROXY", "USE", false));
    EXPECT_EQ(ini.ReadString("PRG\\SUB", "PATH", ""), " C:\\x=y\r\n");
    // Reading and writing sections, nested ones included, leaves the object's own key open.
    EXPECT_EQ(ini.CurrentPath(), "SOFTWARE\\Pellawinsbry\\ZEL\\SETUP");

    // Integers stored as text read as the runtime reads numbers: leading blanks and hexadecimal too.
    const struct {
        const char* text;
        int value;
    } integers[] = {{"17", 17}, {"-5", -5}, {"abc", 3},  {"5.0", 3},         {"", 3},
                    {" 1", 1},  {"$1F", 31}, {"12a", 3}, {"99999999999", 3}};
    // The default of 3 stands for any text that is not wholly a number in range: "12a" gives 3 and
    // not 12, and 99999999999 does not fit in 32 bits. "$1F" is hexadecimal, 16 + 15 = 31.
    for (const auto& i : integers) {
        ini.WriteString("NUM", "V", i.text);
        EXPECT_EQ(ini.ReadInteger("NUM", "V", 3), i.value) << i.text;
    }

    rtl::TStringList list;
    ini.ReadSections(list);
    // Only direct subkeys count as sections, so PRG is listed without PRG\SUB. They come sorted by
    // name, though PROXY was written first.
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"NUM", "PRG", "PROXY"}));
    ini.ReadSection("PROXY", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"PORT", "USE"}));
    ini.ReadSectionValues("PROXY", list);
    // Each line joins name and value with an equals sign; true is stored as the text 1.
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"PORT=-42", "USE=1"}));

    // With two arguments, DeleteKey removes one value from a section and leaves the section.
    // EraseSection below removes the section together with its subkeys.
    ini.DeleteKey("PROXY", "USE");
    EXPECT_EQ(ini.ReadString("PROXY", "USE", "gone"), "gone");
    ini.EraseSection("PRG");
    EXPECT_FALSE(ini.KeyExists("PRG\\SUB"));

    // The file's key was created below the current user as well.
    TRegistry user;
    // A plain TRegistry looks below the current user. It finds the key the constructor made but no
    // PROXY, which was written under the local machine.
    EXPECT_TRUE(user.KeyExists("\\SOFTWARE\\Pellawinsbry\\ZEL\\SETUP"));
    EXPECT_FALSE(user.KeyExists("\\SOFTWARE\\Pellawinsbry\\ZEL\\SETUP\\PROXY"));
}

TEST_F(RegistryTest, RegIniFileErrorsPassThrough)
{
    TRegIniFile ini("Software\\Test");
    ini.WriteInteger("PROXY", "PORT", 1);
    ASSERT_TRUE(ini.OpenKey("PROXY", false));
    // Without a section argument, WriteInteger writes to the open key and stores a true integer,
    // replacing the text "1" that the sectioned call put there. That type mismatch is what the
    // sectioned read then runs into: the default covers a missing value, not one of the wrong
    // type.
    ini.WriteInteger("PORT", 8080);
    ini.CloseKey();
    ASSERT_TRUE(ini.OpenKey("Software\\Test", false));
    EXPECT_EQ(RegistryError([&] { ini.ReadString("PROXY", "PORT", ""); }), "Invalid data type for 'PORT'");

    ini.SetRootKey(HKEY_CLASSES_ROOT);
    // With a section, the write fails while creating its subkey; with an empty section it goes
    // straight to the key itself and fails at the value. Reading from the same root still gives
    // the default.
    EXPECT_EQ(RegistryError([&] { ini.WriteString("PROXY", "PORT", "1"); }), "Failed to create key PROXY");
    EXPECT_EQ(RegistryError([&] { ini.WriteString("", "PORT", "1"); }), "Failed to set data for 'PORT'");
    EXPECT_EQ(ini.ReadString("PROXY", "PORT", "default"), "default");
}

}  // namespace
