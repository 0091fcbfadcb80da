#include "platform/registry/detail/RegistryFile.h"
#include "platform/registry/detail/RegistryTree.h"

#include <gtest/gtest.h>

#include <pthread.h>

namespace {

using win::detail::FormatRegistryFile;
using win::detail::ParseRegistryFile;
using win::detail::RegistryRoot;
using win::detail::RegistryTree;
using win::detail::RegistryValue;
using win::detail::RegistryValueType;

std::string AllBytes()
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

// The text a tree gives must bring back the same tree, whatever bytes its names and data hold.
TEST(RegistryFile, AwkwardNamesAndDataRoundTrip)
{
    const std::vector<std::string> awkward = {
        "",          "plain",        "  leading and trailing blanks  ",
        "CR\r\nLF",  "\x80\xff\x01", "a=b",
        "[section]", "quote\"back\\slash", "x41",
        "x",         "\\x41",        AllBytes(),
    };
    RegistryTree tree;
    for (size_t i = 0; i < awkward.size(); ++i) {
        const std::string& text = awkward[i];
        // Key names cannot be empty or hold the separator.
        std::string keyName = text.empty() ? "k" : text;
        std::erase(keyName, '\\');
        win::detail::RegistryKey& key = tree.Create(RegistryRoot::CurrentUser, {"Software", keyName, "x" + keyName});
        key.SetValue({text, RegistryValueType::String, text});
        key.SetValue({text + "bin", RegistryValueType::Binary, text});
        key.SetValue({text + "dw", RegistryValueType::DWord, std::string("\x2a\x00\x00\x80", 4)});
    }
    tree.Create(RegistryRoot::LocalMachine, {"Empty key"});

    const std::string text = FormatRegistryFile(tree);
    // Only printable ASCII and line ends reach the file.
    for (char c : text)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7e)) << int(static_cast<unsigned char>(c));

    const std::optional<RegistryTree> back = ParseRegistryFile(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(FormatRegistryFile(*back), text);
    for (const std::string& name : awkward) {
        std::string keyName = name.empty() ? "k" : name;
        std::erase(keyName, '\\');
        const win::detail::RegistryKey* key = back->Find(RegistryRoot::CurrentUser, {"Software", keyName, "x" + keyName});
        ASSERT_TRUE(key) << name;
        const RegistryValue* value = key->FindValue(name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->name, name);
        EXPECT_EQ(value->data, name);
        EXPECT_EQ(key->FindValue(name + "bin")->data, name);
        EXPECT_EQ(key->FindValue(name + "dw")->data, std::string("\x2a\x00\x00\x80", 4));
    }
    EXPECT_TRUE(back->Find(RegistryRoot::LocalMachine, {"Empty key"}));
}

// The levels above a key that holds values are made again by reading its line, so they take no lines
// of their own; an empty key without subkeys does.
TEST(RegistryFile, DocumentedForm)
{
    RegistryTree tree;
    win::detail::RegistryKey& key = tree.Create(RegistryRoot::CurrentUser, {"Software", "Pellawinsbry"});
    key.SetValue({"Caption", RegistryValueType::String, "Main\r\nmenu"});
    key.SetValue({"Version", RegistryValueType::DWord, std::string("\x23\0\0\0", 4)});
    key.SetValue({"Layout", RegistryValueType::Binary, std::string("\x00\xff[", 3)});
    EXPECT_EQ(FormatRegistryFile(tree),
              "RIVUVE REGISTRY 1\n"
              "\n[HKEY_CURRENT_USER\\Software\\Pellawinsbry]\n"
              "\"Caption\"=sz:\"Main\\x0d\\x0amenu\"\n"
              "\"Version\"=dword:00000023\n"
              "\"Layout\"=hex:00,ff,5b\n"
              "\n[HKEY_LOCAL_MACHINE]\n");
}

TEST(RegistryFile, DamagedTextIsRefused)
{
    const std::string header = "RIVUVE REGISTRY 1\n";
    const std::string key = "[HKEY_CURRENT_USER\\A]\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"other header", "RIVUVE REGISTRY 2\n" + key},
        {"no final line end", header + key + "\"a\"=sz:\"b\""},
        {"value before any key", header + "\"a\"=sz:\"b\"\n"},
        {"unknown root", header + "[HKEY_CLASSES_ROOT\\A]\n"},
        {"empty level", header + "[HKEY_CURRENT_USER\\\\A]\n"},
        {"trailing separator", header + "[HKEY_CURRENT_USER\\A\\]\n"},
        {"raw control byte", header + key + "\"a\"=sz:\"b\tc\"\n"},
        {"raw high byte", header + key + "\"a\"=sz:\"\xe9\"\n"},
        {"bad escape", header + key + "\"a\"=sz:\"\\x4g\"\n"},
        {"unknown type", header + key + "\"a\"=expand:\"b\"\n"},
        {"short dword", header + key + "\"a\"=dword:2a\n"},
        {"upper-case dword", header + key + "\"a\"=dword:0000002A\n"},
        {"odd hex", header + key + "\"a\"=hex:0,ff\n"},
        {"trailing comma", header + key + "\"a\"=hex:00,\n"},
        {"text after value", header + key + "\"a\"=sz:\"b\" \n"},
        {"carriage return", header + key + "\"a\"=sz:\"b\"\r\n"},
        {"stray line", header + key + "a=b\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseRegistryFile(c.text)) << c.what;

    EXPECT_TRUE(ParseRegistryFile(header + key + "\n\"a\"=hex:\n"));
}

// A key of depth levels, each name made of width copies of level, and one value.
std::string DeepKey(std::size_t depth, std::size_t width, const std::string& level = "k")
{
    std::string line = "[HKEY_CURRENT_USER";
    for (std::size_t at = 0; at < depth; ++at) {
        line += "\\";
        for (std::size_t i = 0; i < width; ++i)
            line += level;
    }
    return line + "]\n\"v\"=sz:\"1\"\n";
}

// No setting lies deeper than 256 levels or has a path longer than 4,096 characters: a file that holds
// one is damaged, and one that holds a key just within reads, and is written as that one key line.
TEST(RegistryFile, KeysDeeperOrLongerThanAKeyMayBeMakeTheFileDamaged)
{
    const struct {
        const char* what;
        std::string key;
        bool read;
    } cases[] = {
        {"256 levels", DeepKey(256, 1), true},
        {"257 levels", DeepKey(257, 1), false},
        {"32,000 levels", DeepKey(32000, 1), false},
        {"a path of 4,096 characters", DeepKey(2, 2047), true},
        {"a path of 4,097 characters", DeepKey(2, 2048), false},
        {"one name of 4,097 characters", DeepKey(1, 4097), false},
        // An escaped byte takes four characters of the line and one of the path.
        {"4,096 escaped bytes", DeepKey(1, 4096, "\\x5b"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "RIVUVE REGISTRY 1\n\n" + c.key;
        const std::optional<RegistryTree> tree = ParseRegistryFile(text);
        ASSERT_EQ(tree.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(FormatRegistryFile(*tree), text + "\n[HKEY_LOCAL_MACHINE]\n");
        }
    }
}

// A tree made deeper than any file may hold (as only code can make one) is written and freed without a
// call per level: on a thread whose stack holds a few hundred calls at most, 50,000 levels go through,
// and the text is one key line.
TEST(RegistryFile, AVeryDeepTreeIsWrittenAndFreedWithoutACallPerLevel)
{
    constexpr std::size_t depth = 50000;
    struct Job {
        std::string written;
    } job;
    auto body = [](void* argument) -> void* {
        RegistryTree tree;
        tree.Create(RegistryRoot::CurrentUser, win::detail::RegistryPath(depth, "k"))
            .SetValue({"v", RegistryValueType::String, "1"});
        static_cast<Job*>(argument)->written = FormatRegistryFile(tree);
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, body, &job);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(started, 0);
    pthread_join(thread, nullptr);

    std::string line = "[HKEY_CURRENT_USER";
    for (std::size_t level = 0; level < depth; ++level)
        line += "\\k";
    EXPECT_EQ(job.written, "RIVUVE REGISTRY 1\n\n" + line + "]\n\"v\"=sz:\"1\"\n\n[HKEY_LOCAL_MACHINE]\n");
}

}  // namespace
