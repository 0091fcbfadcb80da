/*
 * Tests resource lookup in registered tables, the stream over a found resource, the compiler for
 * resource folders and the loading of resource strings. Tables and the string loader are
 * process-wide, so the Resources fixture registers its table before each test and undoes
 * everything after it. The folder tests write small source trees to a temporary directory and
 * check the start of the error each one raises.
 */
#include "platform/classes/ResourceStrings.h"
#include "platform/classes/Resources.h"
#include "platform/classes/TextForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::string_literals;
using classes::FindResource;
using classes::RT_CURSOR;
using classes::RT_RCDATA;
using classes::RT_STRING;
using classes::TResourceStream;

// The type is given as a number or, when that is 0, as a name, and the resource itself likewise by
// id or name. Sizes are written out because data may hold zero bytes: "cursor bytes" has 12
// characters and three more bytes follow, making 15.
const classes::TResourceEntry kTable[] = {
    {RT_CURSOR, nullptr, 0, "CL_DRAGCURSOR", "cursor bytes\0\1\2", 15},
    {0, "UXSKINS", 0, "BLACK", "skin", 4},
    {RT_RCDATA, nullptr, 7, nullptr, "seven", 5},
    {RT_STRING, nullptr, 41000, nullptr, "Application update wizard", 25},
    {RT_STRING, nullptr, 41001, nullptr, "Value %d of %s", 14},
};
// Has the same type and name as the skin in kTable, so the two compete in a lookup.
const classes::TResourceEntry kOverride[] = {
    {0, "UXSKINS", 0, "BLACK", "newer", 5},
};

// Expects a stream still at its start, since it asks for Size() bytes from the current position.
std::string Bytes(TResourceStream& stream)
{
    std::string bytes(std::size_t(stream.Size()), '\0');
    stream.ReadBuffer(bytes.data(), stream.Size());
    return bytes;
}

// Each test starts with the table above registered and no resource folder.
class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("RIVUVE_RESOURCES");
        classes::RegisterResources(kTable, std::size(kTable));
    }
    // Removes the override table and the loader after every test, including those that never set
    // them, so a test that stops early leaves nothing behind for the next.
    void TearDown() override
    {
        unsetenv("RIVUVE_RESOURCES");
        classes::UnregisterResources(kTable);
        classes::UnregisterResources(kOverride);
        classes::SetResStringLoader(nullptr);
    }
};

TEST_F(Resources, FoundByNameWithoutRegardToCaseAndById)
{
    TResourceStream byName("cl_DragCursor", RT_CURSOR);
    // The s suffix keeps the bytes after the embedded zero; a plain literal would end there.
    EXPECT_EQ(Bytes(byName), "cursor bytes\0\1\2"s);
    TResourceStream custom("Black", "uxskins");
    EXPECT_EQ(Bytes(custom), "skin");
    TResourceStream byId(7, RT_RCDATA);
    EXPECT_EQ(Bytes(byId), "seven");
    // A number sign marks text as an id, so "#7" and "#10" mean resource 7 of RT_RCDATA.
    TResourceStream byIdText("#7", "#10");
    EXPECT_EQ(Bytes(byIdText), "seven");
    EXPECT_FALSE(FindResource("7", RT_CURSOR));
    EXPECT_FALSE(FindResource(7, "RCDATA"));  // the type named RCDATA is not the standard type 10
}

TEST_F(Resources, LaterTableWinsUntilUnregistered)
{
    classes::RegisterResources(kOverride, std::size(kOverride));
    EXPECT_EQ(*FindResource("BLACK", "UXSKINS"), "newer");
    classes::UnregisterResources(kOverride);
    EXPECT_EQ(*FindResource("BLACK", "UXSKINS"), "skin");
}

TEST_F(Resources, MissingResourceRaisesTheLibraryError)
{
    struct Case {
        classes::TResId name;
        classes::TResId type;
        const char* message;
    };
    // Ids appear in the message with a number sign. The third name does exist, but under another
    // type, which counts as missing.
    const Case cases[] = {
        {"NOSUCH", RT_CURSOR, "Resource NOSUCH not found"},
        {8, RT_RCDATA, "Resource #8 not found"},
        {"CL_DRAGCURSOR", RT_RCDATA, "Resource CL_DRAGCURSOR not found"},
    };
    for (const Case& c : cases) {
        try {
            TResourceStream stream(c.name, c.type);
            ADD_FAILURE() << c.message;
        } catch (const classes::EResNotFound& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(Resources, StreamIsReadOnlyAndSeekable)
{
    TResourceStream stream(7, RT_RCDATA);
    stream.SetPosition(2);
    char rest[8] = {};
    // Five bytes less position 2 leaves three, so the read is short rather than an error. The
    // buffer began zeroed, which ends the text after "ven".
    EXPECT_EQ(stream.Read(rest, 8), 3);
    EXPECT_STREQ(rest, "ven");
    EXPECT_EQ(stream.Read(rest, 8), 0);
    // A seek before the start returns -1 and leaves the position at 5.
    EXPECT_EQ(stream.Seek(-1, rtl::SeekOrigin::Beginning), -1);
    EXPECT_EQ(stream.Position(), 5);
    stream.SetPosition(1);
    EXPECT_EQ(stream.Size(), 5);
    EXPECT_EQ(stream.Position(), 1) << "the size is told where the stream stands";
    EXPECT_THROW(stream.WriteBuffer("x", 1), rtl::EStreamError);
}

class ResourceFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be a writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/rivuve-resources-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Put(const std::string& name, const std::string& content)
    {
        std::filesystem::create_directories((root_ / name).parent_path());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the folder is compiled.
        std::ofstream(root_ / name, std::ios::binary) << content;
    }

    std::filesystem::path root_;
};

TEST_F(ResourceFolder, MalformedSourcesNameTheirFileAndLine)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    // In the last case both files give the name A once the extension is dropped and case ignored.
    // Its message stops at "in" because what follows is not compared.
    const Case cases[] = {
        {{{"forms/TBad.form", "object Bad: TBad\n  Caption 'x'\nend\n"}},
         "forms/TBad.form: Line 2: '=' expected but string found"},
        {{{"forms/TLone.strings", "IDS_0 = \"x\"\n"}}, "forms/TLone.strings: no form TLone.form for this string table"},
        // Translation sources need the translation library, which these tests do not start.
        {{{"forms/TSample.form", "object Sample: TSample\nend\n"}, {"forms/TSample.strings", "IDS_0 = \"x\"\n"}},
         "forms/TSample.strings: translation sources need the translation library, which is not started"},
        {{{"stringtables/t.txt", "5 = \"x\"\n"}},
         "stringtables/t.txt: translation sources need the translation library, which is not started"},
        {{{"RCDATA/a.bin", "1"}, {"RCDATA/A.txt", "2"}}, "Duplicate resource A of type #10 in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Files left by the previous case would otherwise be compiled too.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directory(root_);
        for (const auto& [name, content] : c.files)
            Put(name, content);
        try {
            classes::CompileResourceFolder(root_.string());
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(classes::CompileResourceFolder((root_ / "missing").string()), rtl::EFOpenError);
}

// Calls the default loader directly; going through LoadResString would lead back to this function
// while it is installed.
std::string Translated(const classes::TResStringRec& rec)
{
    return "[" + classes::DefaultLoadResString(rec) + "]";
}

TEST_F(Resources, ResourceStringsGoThroughOneReplaceableLoader)
{
    EXPECT_EQ(classes::LoadStr(41000), "Application update wizard");
    // An id with no entry gives an empty text, not an exception.
    EXPECT_EQ(classes::LoadStr(41002), "");
    EXPECT_EQ(classes::FmtLoadStr(41001, {3, "seven"}), "Value 3 of seven");
    EXPECT_EQ(classes::LoadResString(classes::SResNotFound), "Resource %s not found");

    classes::SetResStringLoader(&Translated);
    EXPECT_EQ(classes::LoadStr(41000), "[Application update wizard]");
    // The loader sees the pattern before formatting: "[Value %d of %s]" is then filled with 3 and
    // "seven".
    EXPECT_EQ(classes::FmtLoadStr(41001, {3, "seven"}), "[Value 3 of seven]");
    try {
        TResourceStream stream("NOSUCH", RT_CURSOR);
        ADD_FAILURE();
    } catch (const classes::EResNotFound& e) {
        // The library's own error messages pass through the installed loader as well.
        EXPECT_STREQ(e.what(), "[Resource NOSUCH not found]");
    }
    // Returns the loader being replaced, and null puts the default back.
    EXPECT_EQ(classes::SetResStringLoader(nullptr), &Translated);
    EXPECT_EQ(classes::LoadStr(41000), "Application update wizard");
}

}  // namespace
