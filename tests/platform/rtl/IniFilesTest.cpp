/*
 * Checks the two ini file classes against real files in a scratch folder. TMemIniFile reads its
 * file when it is built, changes a model in memory and writes only on UpdateFile; TIniFile goes to
 * the file on each call and writes under a lock. Most tests put known bytes in place, work through
 * one of the classes and compare the bytes, the values read back or the names left in the folder.
 * The later tests are about failure: a held lock, files that cannot be read, names that cannot be
 * stored and writes that cannot finish, where the old file has to survive.
 */
#include "platform/rtl/IniFiles.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileLock.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Lines.h"
#include "tests/support/ScratchFolder.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

using testsupport::LinesOf;

// Gives each test a folder of its own, so that a test can check the whole content of that folder
// and not just its own file.
class IniFiles : public testing::Test {
protected:
    // Has to stay declared before dir_, whose initializer uses it: members are initialized in the
    // order of their declaration.
    testsupport::ScratchFolder scratch_;
    const std::string dir_ = rtl::ExcludeTrailingPathDelimiter(scratch_.Folder());

    std::string Path(const std::string& name) const { return scratch_.Path(name); }
    static std::string Bytes(const std::string& path) { return testsupport::ReadBytes(path); }
    static void Put(const std::string& path, const std::string& bytes) { testsupport::WriteBytes(path, bytes); }

    // Used to show that no temporary or lock file stays behind a write. The order of a directory
    // iterator is unspecified, so a test that expects more than one name would have to sort them
    // first.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(IniFiles, WritesExactBytesAndReadsThemBack)
{
    const std::string path = Path("small.ini");
    {
        rtl::TMemIniFile ini(path);
        ini.WriteString("Main", "Name", "value");
        ini.WriteInteger("Main", "Count", -42);
        ini.WriteBool("Other", "On", true);
        // The line is split at its first equals sign, so a value may hold more of them: Expr=a=b
        // reads back as a=b.
        ini.WriteString("Main", "Expr", "a=b");
        // Names are matched without regard to case, so this changes the entry written first. The
        // entry keeps its place and its old spelling, which is why the bytes below show
        // Name=changed at the top.
        ini.WriteString("Main", "name", "changed");
        // Until UpdateFile is called, the writes live in memory alone.
        EXPECT_FALSE(std::filesystem::exists(path));
        ini.UpdateFile();
    }
    EXPECT_EQ(Bytes(path), "[Main]\r\nName=changed\r\nCount=-42\r\nExpr=a=b\r\n\r\n[Other]\r\nOn=1\r\n\r\n");
    EXPECT_EQ(std::vector<std::string>{"small.ini"}, FolderEntries());

    rtl::TMemIniFile back(path);
    EXPECT_EQ(back.ReadString("MAIN", "NAME", "?"), "changed");
    EXPECT_EQ(back.ReadString("main", "expr", "?"), "a=b");
    EXPECT_EQ(back.ReadInteger("Main", "Count", 0), -42);
    EXPECT_TRUE(back.ReadBool("other", "on", false));
    EXPECT_EQ(back.ReadString("Main", "Missing", "dflt"), "dflt");
    EXPECT_EQ(back.ReadString("Nowhere", "Name", "dflt"), "dflt");
}

TEST_F(IniFiles, ReadingTrimsNamesKeepsCommentsAndQuotes)
{
    const std::string path = Path("read.ini");
    // The second [section] header differs from the first only in case, so its keys belong to the
    // same section, although [Second] stands between them.
    Put(path,
        "; header comment\n"
        "[ Section ]\n"
        "  key one  =  \"quoted value\"  \n"
        "; inner comment\n"
        "\n"
        "stray line\n"
        "empty=\n"
        "[Second]\r\n"
        "k=v\r\n"
        "[section]\n"
        "late=1\n");
    rtl::TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("section", "KEY ONE", ""), "\"quoted value\"");
    // A key that is there without a value reads as empty; the default is for keys that are absent.
    EXPECT_EQ(ini.ReadString("Section", "empty", "dflt"), "");
    EXPECT_EQ(ini.ReadString("Section", "late", ""), "1");
    // A line without an equals sign is kept in the file but is no key, so asking for it gives the
    // default.
    EXPECT_EQ(ini.ReadString("Section", "stray line", "dflt"), "dflt");

    rtl::TStringList list;
    // A leftover entry shows that the Read calls replace what the list holds instead of adding to
    // it.
    list.Add("old");
    ini.ReadSection("SECTION", list);
    EXPECT_EQ(LinesOf(list), (Lines{"key one", "empty", "late"}));
    ini.ReadSectionValues("Section", list);
    EXPECT_EQ(LinesOf(list), (Lines{"key one=\"quoted value\"", "empty=", "late=1"}));
    ini.ReadSections(list);
    EXPECT_EQ(LinesOf(list), (Lines{"Section", "Second"}));

    ini.WriteString("Second", "k", "w");
    ini.UpdateFile();
    // One changed value rewrites the whole file in a uniform form: CR LF everywhere, no blanks
    // around names and values, the repeated section joined to the first, and one blank line after
    // each section in place of those that were there. Comments and stray lines keep their places.
    EXPECT_EQ(Bytes(path),
              "; header comment\r\n"
              "[Section]\r\n"
              "key one=\"quoted value\"\r\n"
              "; inner comment\r\n"
              "stray line\r\n"
              "empty=\r\n"
              "late=1\r\n"
              "\r\n"
              "[Second]\r\n"
              "k=w\r\n"
              "\r\n");
}

// A file is split into lines where it lies rather than through a string list: both must end lines alike.
TEST_F(IniFiles, FileLinesEndAsStringListLinesDo)
{
    const std::string path = Path("breaks.ini");
    // The text with a NUL is built with its length, 12, because a constructor taking only the
    // literal would stop at the NUL and leave nothing to test.
    const std::string texts[] = {
        "[S]\ra=1\rb=2",                         // CR alone
        "[S]\r\na=1\n\rb=2\n",                 // LF CR is two breaks, the second ending a blank line
        "pre\r[S]\r\n;c\ra = 1 \r\n\r\n",     // a preamble, a comment, blanks around a key
        std::string("[S]\na=1\0\nb=2", 12),      // a NUL ends the text
        "[S]\na=1\r\n[T]\rb=2\r\r\n[S]\nc=3",    // a repeated header continues its section
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        Put(path, text);
        rtl::TMemIniFile fromFile(path);
        rtl::TStringList lines;
        lines.SetText(text);
        rtl::TMemIniFile fromList("");
        fromList.SetStrings(lines);
        EXPECT_EQ(fromFile.Text(), fromList.Text());
        // Two empty models would also be equal, so this makes sure that the section and its key
        // were really found.
        EXPECT_NE(fromFile.ReadString("S", "a", ""), "");
    }
}

TEST_F(IniFiles, NumbersAndBooleans)
{
    // Hexadecimal digits fill the 32 bits of an int, so $FFFFFFFF is -1, while $100000000 needs a
    // 33rd bit and counts as no number. Decimal text does not wrap: 2147483648 is one too many and
    // gives the default.
    const struct {
        const char* text;
        int integer;
        bool boolean;
    } cases[] = {
        {"17", 17, true},
        {"-5", -5, true},
        {"+3", 3, true},
        {"0", 0, false},
        {"$1F", 31, true},
        {"0x1F", 31, true},
        {"0X1f", 31, true},
        {"$FFFFFFFF", -1, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", int(-2147483647 - 1), true},
        // Not numbers: the defaults, 99 and true.
        {"", 99, true},
        {"12a", 99, true},
        {"2147483648", 99, true},
        {"$100000000", 99, true},
        {"0x", 99, true},
        {"1.5", 99, true},
        {"yes", 99, true},
    };
    rtl::TMemIniFile ini(Path("numbers.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ini.WriteString("N", "v", c.text);
        EXPECT_EQ(ini.ReadInteger("N", "v", 99), c.integer);
        EXPECT_EQ(ini.ReadBool("N", "v", true), c.boolean);
        // 99 marks the rows that are not numbers. Their boolean column holds the default of the
        // line above, so with false as the default the answer has to be false.
        EXPECT_EQ(ini.ReadBool("N", "v", false), c.integer == 99 ? false : c.boolean);
    }
    ini.WriteBool("N", "b", false);
    EXPECT_EQ(ini.ReadString("N", "b", ""), "0");
}

TEST_F(IniFiles, BinaryValuesAreTwoHexDigitsPerByte)
{
    const std::string path = Path("binary.ini");
    {
        rtl::TMemIniFile ini(path);
        rtl::TMemoryStream bytes;
        // The length is given because the first byte is zero; taken as a C string the data would
        // be empty.
        bytes.WriteBuffer("\x00\x0c\xff\x5a", 4);
        ini.WriteBinaryStream("Link", "UserDefine", bytes);
        rtl::TMemoryStream empty;
        ini.WriteBinaryStream("Link", "Nothing", empty);
        ini.UpdateFile();
    }
    // An empty stream still writes its key, with nothing after the equals sign.
    EXPECT_EQ(Bytes(path), "[Link]\r\nUserDefine=000CFF5A\r\nNothing=\r\n\r\n");

    rtl::TMemIniFile ini(path);
    const struct {
        const char* stored;
        const char* bytes;
        int count;
    } cases[] = {
        {"000CFF5A", "\x00\x0c\xff\x5a", 4}, {"0c", "\x0c", 1}, {"aBcD", "\xab\xcd", 2}, {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ini.WriteString("Link", "v", c.stored);
        // The bytes go where the stream stands, and the stream is left at their start.
        rtl::TMemoryStream stream;
        // Two bytes already in the stream put its position at 2, so a read that started over at 0
        // would overwrite them and be noticed.
        stream.WriteBuffer("ab", 2);
        ASSERT_EQ(ini.ReadBinaryStream("Link", "v", stream), c.count);
        EXPECT_EQ(stream.Position(), 2);
        EXPECT_EQ(std::string(stream.Memory(), size_t(stream.Size())), std::string("ab") + std::string(c.bytes, size_t(c.count)));
    }
    rtl::TMemoryStream missing;
    EXPECT_EQ(ini.ReadBinaryStream("Link", "Missing", missing), 0);
    EXPECT_EQ(missing.Size(), 0);

    // "5" and "0C1" have an odd number of digits, and the others hold a character that is no
    // hexadecimal digit; a 0x prefix is not accepted here, although ReadInteger takes one.
    for (const char* damaged : {"5", "0C1", "0G", "zz", "0x0C"}) {
        SCOPED_TRACE(damaged);
        ini.WriteString("Link", "v", damaged);
        rtl::TMemoryStream stream;
        try {
            ini.ReadBinaryStream("Link", "v", stream);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid binary value for 'v'");
        }
        // The value is checked as a whole before anything is stored: "0C1" starts with a good
        // byte, yet not even that one reaches the stream.
        EXPECT_EQ(stream.Size(), 0);
    }
}

TEST_F(IniFiles, SubSectionsAreTheNextLevelOfBackslashNames)
{
    const std::string path = Path("nested.ini");
    // [Menu\bar1] has no header of its own and is known only through its child Link0. [Menus\Bar9]
    // starts with the same letters as Menu but is not below it, because the parent's name has to
    // end at a backslash.
    Put(path, "[Menu]\na=1\n[Menu\\Bar0]\na=1\n[menu\\Bar0\\Link0]\na=1\n[Menu\\bar1\\Link0]\na=1\n"
              "[Menu\\BAR0\\Link1]\na=1\n[Menus\\Bar9]\na=1\n[Other]\na=1\n");
    rtl::TMemIniFile ini(path);
    rtl::TStringList list;
    list.Add("stale");
    // A child is listed once, in the spelling met first: Bar0 also appears as BAR0. A backslash at
    // the end of the asked name changes nothing, and an empty name lists the top level, where
    // Menus appears although only [Menus\Bar9] is in the file.
    const struct {
        const char* section;
        Lines children;
    } cases[] = {
        {"Menu", {"Bar0", "bar1"}},
        {"MENU\\", {"Bar0", "bar1"}},
        {"Menu\\Bar0", {"Link0", "Link1"}},
        {"Menu\\Bar0\\Link0", {}},
        {"Nowhere", {}},
        {"", {"Menu", "Menus", "Other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        ini.ReadSubSections(c.section, list);
        EXPECT_EQ(LinesOf(list), c.children);
    }
}

TEST_F(IniFiles, EraseDeleteAndExistence)
{
    const std::string path = Path("erase.ini");
    Put(path, "[A]\nx=1\ny=2\n[B]\nz=3\n[Empty]\n; only a comment\n");
    rtl::TMemIniFile ini(path);
    EXPECT_TRUE(ini.SectionExists("a"));
    // Existing means having at least one key. A section with nothing but a comment does not count,
    // yet it is still written back, as the bytes at the end show.
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_TRUE(ini.ValueExists("A", "Y"));
    EXPECT_FALSE(ini.ValueExists("A", "z"));

    ini.DeleteKey("a", "X");
    // Deleting from a section that is not there does nothing: it neither raises nor creates the
    // section.
    ini.DeleteKey("Nowhere", "x");
    ini.EraseSection("b");
    ini.EraseSection("Nowhere");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_FALSE(ini.SectionExists("B"));
    ini.UpdateFile();
    EXPECT_EQ(Bytes(path), "[A]\r\ny=2\r\n\r\n[Empty]\r\n; only a comment\r\n\r\n");
}

// Sections are found by name among thousands (a bar layout's), also after sections before them went and
// after the code page, which decides what "the same name" is, changed.
TEST_F(IniFiles, ManySectionsAreFoundAfterErasingAndCodePageChanges)
{
    rtl::TMemIniFile ini("");
    constexpr int count = 3000;
    for (int i = 0; i < count; ++i)
        ini.WriteInteger("Bar" + std::to_string(i), "Row", i);
    // Every third section goes, spelt in capitals, so the places of nearly all the others shift
    // and a remembered position would be wrong.
    for (int i = 0; i < count; i += 3)
        ini.EraseSection("BAR" + std::to_string(i));
    // Spelt otherwise than written, and as written, in an order that leaves no section last found.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(ini.ReadInteger("bar" + std::to_string(i), "row", -1), i % 3 == 0 ? -1 : i) << i;
    for (int i = count - 1; i >= 0; i -= 2)
        EXPECT_EQ(ini.ReadInteger("Bar" + std::to_string(i), "Row", -1), i % 3 == 0 ? -1 : i) << i;
    ini.WriteInteger("bar0", "Row", 7);
    rtl::TStringList sections;
    ini.ReadSections(sections);
    // 3000 sections less the 1000 erased, plus bar0, which was written again: 2001.
    ASSERT_EQ(sections.Count(), count - count / 3 + 1);
    EXPECT_EQ(sections.Strings(0), "Bar1");
    // A section that was erased and written again is a new one: it stands at the end and has the
    // new spelling.
    EXPECT_EQ(sections.Strings(sections.Count() - 1), "bar0");

    // y with diaeresis and its capital in 1252; two unrelated Cyrillic letters in 1251.
    const int saved = rtl::AnsiCodePage();
    rtl::SetAnsiCodePage(1252);
    ini.WriteString("\x9F", "Key", "capital");
    EXPECT_EQ(ini.ReadString("\xFF", "Key", ""), "capital");
    rtl::SetAnsiCodePage(1251);
    EXPECT_EQ(ini.ReadString("\xFF", "Key", "none"), "none");
    // In 1251 the two names differ, so this makes a second section instead of changing the first.
    ini.WriteString("\xFF", "Key", "small");
    EXPECT_EQ(ini.ReadString("\x9F", "Key", ""), "capital");
    rtl::SetAnsiCodePage(1252);
    // Back in 1252 both sections have the same name again, and the one that comes first in the
    // file answers.
    EXPECT_EQ(ini.ReadString("\xFF", "Key", ""), "capital");
    rtl::SetAnsiCodePage(saved);
}

TEST_F(IniFiles, StringsInterface)
{
    rtl::TMemIniFile ini("");
    rtl::TStringList lines;
    lines.SetText("[S]\r\na = 1\r\n");
    ini.SetStrings(lines);
    EXPECT_EQ(ini.ReadString("s", "A", ""), "1");
    rtl::TStringList out;
    ini.GetStrings(out);
    // The empty line at the end is the one that closes a section; it is part of the list as well
    // as of the file.
    EXPECT_EQ(LinesOf(out), (Lines{"[S]", "a=1", ""}));
    ini.Clear();
    ini.ReadSections(out);
    EXPECT_EQ(out.Count(), 0);
    // A model without a file cannot be saved; saying so beats writing somewhere unexpected.
    EXPECT_THROW(ini.UpdateFile(), rtl::EFCreateError);
}

// The text is the lines, each ended by CR LF: what comes before the first section, comment lines, text
// without "=", sections without keys.
TEST_F(IniFiles, TextIsTheLinesWithLineBreaks)
{
    const char* const texts[] = {
        "",
        "[S]\na = 1\n",
        "before any section\n[S]\n; a comment\nno equals sign\nk=v\n[Empty]\n[s]\nk2=\n",
        "=only a value\n[A]\n=\n[B]\nx=1=2\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        rtl::TMemIniFile ini("");
        rtl::TStringList lines;
        lines.SetText(text);
        ini.SetStrings(lines);
        rtl::TStringList out;
        ini.GetStrings(out);
        // Text and GetStrings are two ways to the same lines, so a change to the form of one has
        // to be made in the other too.
        EXPECT_EQ(ini.Text(), out.Text());
    }
}

TEST_F(IniFiles, IniFileWritesThroughAtOnce)
{
    const std::string path = Path("through.ini");
    rtl::TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "k", "none"), "none");
    ini.WriteString("S", "k", "v");
    // No UpdateFile is needed: the file is complete as soon as the call returns.
    EXPECT_EQ(Bytes(path), "[S]\r\nk=v\r\n\r\n");

    // Another writer's change is seen by the next read.
    Put(path, "[S]\nk=other\nj=2\n");
    EXPECT_EQ(ini.ReadString("s", "K", ""), "other");
    ini.DeleteKey("S", "k");
    // The key j came from the other writer and is still there, so the deletion worked on the file
    // as it is now and not on an older copy.
    EXPECT_EQ(Bytes(path), "[S]\r\nj=2\r\n\r\n");
    ini.EraseSection("S");
    // Erasing the last section leaves an empty file; the file itself is not removed.
    EXPECT_EQ(Bytes(path), "");
    EXPECT_EQ(std::vector<std::string>{"through.ini"}, FolderEntries());
}

// The machine's clock running a hundred times slower. A writer gives up when the lock's holder shows no
// progress for two seconds of the program's clock; on a loaded machine one write of the other process
// (its fsync above all) can take that long, and the race below is about merging, not about that limit.
class SlowClock final : public rtl::Clock {
public:
    double Now() override { return system_.Now(); }
    std::uint64_t TickCount64() override { return system_.TickCount64() / 100; }
    void Sleep(std::uint32_t milliseconds) override { system_.Sleep(milliseconds); }
    bool WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, std::uint64_t tick) override
    {
        // The caller's tick is on the slow scale and has to be brought back to the system's: slow
        // tick 20 is system tick 2000.
        return system_.WaitUntil(condition, lock, tick * 100);
    }

private:
    rtl::SystemClock system_;
};

// Every write reads the file again under a lock, so writers in two processes keep each other's keys.
TEST_F(IniFiles, TwoProcessesWritingAtOnceKeepEverything)
{
    constexpr int keys = 300;
    const std::string path = Path("shared.ini");
    std::vector<pid_t> children;
    for (const char* name : {"first", "second"}) {
        // Real processes are used because the lock has to work between copies of the program, not
        // just between objects in one.
        const pid_t child = ::fork();
        // The child must not leave this block. Returning or throwing out of it would run the rest
        // of the test twice and destroy the scratch folder that the parent and the other child
        // still use, so all exceptions are caught and _exit ends the process without running
        // destructors.
        if (child == 0) {
            int status = 0;
            SlowClock clock;
            rtl::ScopedClock slow(clock);
            try {
                rtl::TIniFile ini(path);
                for (int i = 0; i < keys; ++i)
                    ini.WriteInteger("Race", name + std::to_string(i), i);
            } catch (const rtl::Exception& e) {
                std::fprintf(stderr, "%s: %s\n", name, e.Message().c_str());
                status = 1;
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    rtl::TIniFile ini(path);
    rtl::TStringList names;
    ini.ReadSection("Race", names);
    // The names are all different, so a write that overwrote the other process's key would make
    // the count fall below 600. The values are then sampled at every 37th key.
    EXPECT_EQ(names.Count(), 2 * keys);
    for (const char* name : {"first", "second"})
        for (int i = 0; i < keys; i += 37)
            EXPECT_EQ(ini.ReadInteger("Race", name + std::to_string(i), -1), i);
    EXPECT_EQ(std::vector<std::string>{"shared.ini"}, FolderEntries());
}

// A copy of the program that holds the lock and does not let go (a stopped one) delays a write by two
// seconds of the program's clock, after which the write fails and the file is as it was.
TEST_F(IniFiles, HeldLockDelaysAWriteByTwoSeconds)
{
    const std::string path = Path("locked.ini");
    rtl::TIniFile ini(path);
    ini.WriteString("S", "k", "before");
    // The lock is taken on the folder, not on the ini file. A lock made with flock belongs to the
    // opened descriptor, so this one also stands in the way of the descriptor that the class opens
    // in the same process.
    const int holder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // Time moves only when the code under test waits, so the two seconds pass without a real delay
    // and can be compared exactly below.
    rtl::VirtualClock clock;
    {
        rtl::ScopedClock scope(clock);
        try {
            ini.WriteString("S", "k", "during");
            ADD_FAILURE() << "written under another's lock";
        } catch (const rtl::EFCreateError& e) {
            EXPECT_NE(e.Message().find("Another copy of the program keeps its folder locked."), std::string::npos)
                << e.Message();
        }
        EXPECT_EQ(clock.TickCount64(), rtl::kFileLockTimeout);
    }
    // The holder still has the lock here, so this also shows that reading does not wait for it.
    EXPECT_EQ(ini.ReadString("S", "k", ""), "before");
    ::close(holder);
    // Closing the only descriptor gave the lock up, and the same object can write again.
    ini.WriteString("S", "k", "after");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "after");
}

TEST_F(IniFiles, OtherThanRegularFilesAreRefusedAtOnce)
{
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
    // the test here instead of failing it.
    ASSERT_EQ(::mkfifo(Path("pipe.ini").c_str(), 0600), 0);
    EXPECT_THROW(rtl::TMemIniFile memory(Path("pipe.ini")), rtl::EFOpenError);
    // Building a TIniFile does not open the file; the error comes with the first read or write.
    rtl::TIniFile direct(Path("pipe.ini"));
    try {
        direct.ReadString("S", "k", "");
        ADD_FAILURE() << "read";
    } catch (const rtl::EFOpenError& e) {
        EXPECT_NE(e.Message().find("Not a regular file"), std::string::npos) << e.Message();
    }
    // A write reads the file first, so the error is the one for opening, not the one for creating.
    EXPECT_THROW(direct.WriteString("S", "k", "v"), rtl::EFOpenError);
}

TEST_F(IniFiles, BackslashesSeparateFolders)
{
    std::filesystem::create_directory(Path("sub"));
    // Slashes and backslashes are mixed on purpose. If the backslashes were taken as part of a
    // file name, there would be no file in sub for the check below.
    rtl::TIniFile ini(dir_ + "\\sub\\win.ini");
    ini.WriteInteger("S", "n", 5);
    EXPECT_EQ(Bytes(Path("sub/win.ini")), "[S]\r\nn=5\r\n\r\n");
}

TEST_F(IniFiles, UnstorableEntriesAreRefused)
{
    const std::string path = Path("refuse.ini");
    using namespace std::string_literals;
    // Each of these would read back as something else. "k=j" would become the key k with the value
    // "j=v", ";k" a comment, and " [k" with "v]" would make the line "[k=v]", a section header. A
    // line break would split the entry, and a NUL would end the text.
    const struct {
        std::string section;
        std::string ident;
        std::string value;
    } cases[] = {
        {"S", "k", "line\r\nbreak"}, {"S", "k", "cr\ronly"}, {"S\n", "k", "v"}, {"S", "k=j", "v"},
        {"S", ";k", "v"},           {"S", " [k", "v]"},      {"S", "lf\nonly", "v"}, {"S", "k", "nul\0byte"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        rtl::TIniFile direct(path);
        rtl::TMemIniFile memory(path);
        EXPECT_THROW(direct.WriteString(c.section, c.ident, c.value), rtl::EInvalidArgument);
        EXPECT_THROW(memory.WriteString(c.section, c.ident, c.value), rtl::EInvalidArgument);
        EXPECT_FALSE(std::filesystem::exists(path));
        rtl::TStringList sections;
        memory.ReadSections(sections);
        // The check comes before any change, so not even the empty section S is left in memory.
        EXPECT_EQ(sections.Count(), 0);
    }
}

TEST_F(IniFiles, MissingFolderFailsClearly)
{
    const std::string path = Path("no/such/folder.ini");
    // A missing file, or even a missing folder, is no error while building; it shows when the
    // model is saved.
    rtl::TMemIniFile ini(path);
    ini.WriteString("S", "k", "v");
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EFCreateError& e) {
        EXPECT_NE(e.Message().find("Cannot create file \"" + path + "\""), std::string::npos) << e.Message();
    }
    rtl::TIniFile direct(path);
    EXPECT_THROW(direct.WriteString("S", "k", "v"), rtl::EFCreateError);
}

TEST_F(IniFiles, UnreadableFileIsNotTakenForEmpty)
{
    // A folder in the file's place exists but cannot be read. If that counted as an empty file,
    // the next write would try to replace something whose content was never seen.
    std::filesystem::create_directory(Path("folder.ini"));
    EXPECT_THROW(rtl::TMemIniFile ini(Path("folder.ini")), rtl::EFOpenError);
    rtl::TIniFile direct(Path("folder.ini"));
    EXPECT_THROW(direct.WriteString("S", "k", "v"), rtl::EFOpenError);
}

TEST_F(IniFiles, ReadOnlyFolderKeepsOldFile)
{
    const std::string path = Path("keep.ini");
    const std::string old = "[S]\r\nk=old\r\n\r\n";
    Put(path, old);
    // The file itself stays writable; what is forbidden is making or renaming entries in its
    // folder, which is enough to stop the save.
    chmod(dir_.c_str(), 0555);
    // Root may write in spite of the permission bits, so the test would prove nothing there.
    if (access(dir_.c_str(), W_OK) == 0)
        GTEST_SKIP() << "folder permissions do not bind this user";
    rtl::TMemIniFile ini(path);
    ini.WriteString("S", "k", "new");
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EFCreateError& e) {
        // rfind with position 0 asks whether the message starts with this text; the system's
        // reason follows and is left open.
        EXPECT_EQ(e.Message().rfind("Cannot create file \"" + path + "\". ", 0), 0u) << e.Message();
    }
    rtl::TIniFile direct(path);
    EXPECT_THROW(direct.WriteString("S", "k", "new"), rtl::EFCreateError);
    EXPECT_EQ(Bytes(path), old);
}

// A write that stops half way (here at a file size limit, which binds every user) leaves the old file
// whole and no temporary file behind.
TEST_F(IniFiles, FailedWriteKeepsOldFile)
{
    const std::string path = Path("limit.ini");
    const std::string old = "[S]\r\nk=old\r\n\r\n";
    Put(path, old);
    rtl::TMemIniFile ini(path);
    ini.WriteString("S", "k", std::string(4096, 'x'));

    bool raised = false;
    try {
        // The limit lives only inside the try block, so the checks below and the other tests run
        // without it. 1024 bytes let the write of over 4096 begin but not end.
        testsupport::FileSizeLimit limit(1024);
        ini.UpdateFile();
    } catch (const rtl::EFCreateError& e) {
        raised = true;
        EXPECT_EQ(e.Message().rfind("Cannot create file \"" + path + "\". ", 0), 0u) << e.Message();
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(std::vector<std::string>{"limit.ini"}, FolderEntries());
}

TEST_F(IniFiles, RewriteKeepsPermissions)
{
    const std::string path = Path("mode.ini");
    Put(path, "[S]\nk=1\n");
    // An unusual mode that a newly made file would hardly get by itself, so it has to be carried
    // over from the old file.
    chmod(path.c_str(), 0604);
    rtl::TIniFile ini(path);
    ini.WriteString("S", "k", "2");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask removes the file type bits, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0604u);
}

}  // namespace
