/*
 * Checks the file, handle, memory and string streams behind one TStream interface, with real files
 * in a scratch folder. ReadBuffer and WriteBuffer raise an error when they cannot move the full
 * count, while Read and Write return what they moved. File streams also keep share modes, which
 * are tested by opening the same file twice, in one process and in two. The memory and string
 * streams differ in how they treat positions outside their content, and a failed operation is
 * expected to leave the old content in place.
 */
#include "platform/rtl/Streams.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using rtl::SeekOrigin;

class StreamFiles : public ::testing::Test {
protected:
    testsupport::ScratchFolder scratch_;
    // Initialised from scratch_, so it must stay declared after it: members are built in
    // declaration order.
    const std::string folder_ = scratch_.Folder();

    std::string Path(const std::string& name) const { return scratch_.Path(name); }
    void WriteFile(const std::string& name, const std::string& content) const { scratch_.WriteFile(name, content); }
    std::string ReadFile(const std::string& name) const { return scratch_.ReadFile(name); }
};

// The exception class name and message a call raises, or "" when it raises nothing.
std::pair<std::string, std::string> Raised(const std::function<void()>& call)
{
    // Only rtl::Exception is turned into a result. An exception of another type passes through and
    // fails the test.
    try {
        call();
    } catch (const rtl::Exception& e) {
        return {e.ClassName(), e.Message()};
    }
    return {};
}

TEST_F(StreamFiles, ShortReadFailsWithReadErrorForEveryKind)
{
    WriteFile("short", "abc");
    const std::function<std::unique_ptr<rtl::TStream>()> makers[] = {
        [&] { return std::make_unique<rtl::TFileStream>(Path("short"), rtl::fmOpenRead); },
        [] {
            auto memory = std::make_unique<rtl::TMemoryStream>();
            memory->WriteBuffer("abc", 3);
            // Writing leaves the position at the end, where even the first byte could not be read.
            memory->SetPosition(0);
            return memory;
        },
        [] { return std::make_unique<rtl::TStringStream>("abc"); },
    };
    for (const auto& make : makers) {
        auto stream = make();
        char buffer[8] = {};
        // Three bytes are there and four are asked for. The error is the same for all three kinds
        // of stream.
        const auto [kind, message] = Raised([&] { stream->ReadBuffer(buffer, 4); });
        EXPECT_EQ(kind, "EReadError");
        EXPECT_EQ(message, "Stream read error");
    }
}

TEST_F(StreamFiles, OpenAndCreateErrorsNameTheFileAndTheCause)
{
    // On POSIX systems a plain read-only open of a directory succeeds, so the EISDIR expected
    // below has to come from a check of what was opened.
    std::filesystem::create_directory(Path("folder"));
    struct Case {
        std::string name;
        std::uint16_t mode;
        std::string kind;
        std::string text;
    };
    // The mode 0x0050 is reported in decimal as 80, and the bad mode is named rather than the
    // missing file.
    const Case cases[] = {
        {"missing.kvx", rtl::fmOpenRead, "EFOpenError",
         "Cannot open file \"" + Path("missing.kvx") + "\". " + rtl::SysErrorMessage(ENOENT)},
        {"no/such/folder/new.kvx", rtl::fmCreate, "EFCreateError",
         "Cannot create file \"" + Path("no/such/folder/new.kvx") + "\". " + rtl::SysErrorMessage(ENOENT)},
        {"folder", rtl::fmOpenRead | rtl::fmShareDenyNone, "EFOpenError",
         "Cannot open file \"" + Path("folder") + "\". " + rtl::SysErrorMessage(EISDIR)},
        {"folder", rtl::fmCreate, "EFCreateError",
         "Cannot create file \"" + Path("folder") + "\". " + rtl::SysErrorMessage(EISDIR)},
        {"missing.kvx", 0x0050, "EFOpenError", "Cannot open file \"" + Path("missing.kvx") + "\". Invalid open mode 80"},
        // A FIFO is refused at once, neither waited on for a writer nor replaced.
        {"pipe", rtl::fmOpenRead, "EFOpenError",
         "Cannot open file \"" + Path("pipe") + "\". " + rtl::SysErrorMessage(rtl::ErrorNotRegularFile)},
        {"pipe", rtl::fmOpenReadWrite, "EFOpenError",
         "Cannot open file \"" + Path("pipe") + "\". " + rtl::SysErrorMessage(rtl::ErrorNotRegularFile)},
    };
    // The table above only holds names; the FIFO has to exist before the loop opens it.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const Case& c : cases) {
        const auto [kind, message] = Raised([&] { rtl::TFileStream(Path(c.name), c.mode); });
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(message, c.text) << c.name;
    }
    // None of the failed opens may have created the file.
    EXPECT_FALSE(std::filesystem::exists(Path("missing.kvx")));
}

TEST_F(StreamFiles, BackslashesInNamesReachTheSameFile)
{
    std::filesystem::create_directory(Path("sub"));
    WriteFile("sub/data", "xyz");
    std::string name = folder_ + "sub\\data";
    rtl::TFileStream stream(name, rtl::fmOpenRead | rtl::fmShareDenyNone);
    EXPECT_EQ(stream.Size(), 3);
    // The stream opens the converted path but reports the name as the caller gave it, backslash
    // included.
    EXPECT_EQ(stream.FileName(), name);
}

TEST_F(StreamFiles, ShareModesBetweenStreams)
{
    using namespace rtl;
    struct Case {
        std::uint16_t first;
        std::uint16_t second;
        bool opens;
    };
    // The check runs both ways: the second open must be allowed by the first one's share mode, and
    // its own share mode must allow the access the first already has. So a writer that denies
    // nothing still blocks a later reader that denies writing. Two writers can coexist under
    // fmShareDenyRead, because neither reads.
    const Case cases[] = {
        {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareDenyNone, true},
        {fmOpenReadWrite | fmShareDenyNone, fmOpenRead | fmShareDenyNone, true},
        {fmOpenReadWrite | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenReadWrite | fmShareDenyNone, false},
        {fmOpenReadWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, false},
        {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareExclusive, false},
        {fmOpenRead, fmOpenRead | fmShareDenyNone, false},  // compatibility mode shares nothing
        {fmOpenWrite | fmShareDenyRead, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyRead, fmOpenWrite | fmShareDenyNone, true},
        {fmOpenWrite | fmShareDenyNone, fmOpenWrite | fmShareDenyWrite, false},
        {fmOpenRead | fmShareDenyNone, fmOpenWrite | fmShareDenyRead, false},
        {fmCreate, fmOpenRead | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyNone, fmCreate, false},
    };
    for (const Case& c : cases) {
        // Written again for each row, since a row that creates the file empties it.
        WriteFile("shared", "content");
        // The first stream lives only inside this lambda, so its hold on the file ends before the
        // exclusive open at the bottom of the loop.
        const std::string kind = [&] {
            TFileStream first(Path("shared"), c.first);
            return Raised([&] { TFileStream second(Path("shared"), c.second); }).first;
        }();
        if (c.opens) {
            EXPECT_EQ(kind, "") << std::hex << c.first << " then " << c.second;
        } else {
            // The kind of error follows the second stream's mode: a refused create is reported as
            // a create error.
            EXPECT_EQ(kind, c.second == fmCreate ? "EFCreateError" : "EFOpenError")
                << std::hex << c.first << " then " << c.second;
        }
        // Once the first stream is gone, nothing holds the file any more.
        EXPECT_NO_THROW(TFileStream(Path("shared"), fmOpenReadWrite | fmShareExclusive));
    }
}

TEST_F(StreamFiles, RefusedCreateLeavesTheHeldFileIntact)
{
    WriteFile("held", "precious");
    {
        rtl::TFileStream holder(Path("held"), rtl::fmOpenRead | rtl::fmShareDenyWrite);
        // Creating a file empties it, so the share check has to come before the truncation, or
        // "precious" would be lost although the call failed.
        const auto [kind, message] = Raised([&] { rtl::TFileStream(Path("held"), rtl::fmCreate); });
        EXPECT_EQ(kind, "EFCreateError");
        EXPECT_NE(message.find(Path("held")), std::string::npos);
    }
    EXPECT_EQ(ReadFile("held"), "precious");
}

TEST_F(StreamFiles, ShareModesHoldAgainstAnotherProcess)
{
    WriteFile("locked", "x");
    rtl::TFileStream holder(Path("locked"), rtl::fmOpenReadWrite | rtl::fmShareExclusive);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, 0 when the open was refused. It leaves with _exit,
    // which runs no destructors, so it neither removes the scratch folder nor goes on with the
    // parent's tests.
    if (child == 0) {
        const std::string kind =
            Raised([&] { rtl::TFileStream(Path("locked"), rtl::fmOpenRead | rtl::fmShareDenyNone); }).first;
        ::_exit(kind == "EFOpenError" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so a normal exit is checked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(StreamFiles, FilePositionsBeyondFourGigabytes)
{
    // The cast comes before the shift because 5 << 30 does not fit in an int.
    constexpr std::int64_t kFiveGiB = std::int64_t(5) << 30;
    // Seven bytes past 2^32, so an offset cut to 32 bits would become 7 and miss the data.
    constexpr std::int64_t kFar = (std::int64_t(4) << 30) + 7;
    {
        rtl::TFileStream stream(Path("sparse"), rtl::fmCreate);
        stream.SetSize(kFiveGiB);
        // Setting the size also moves the position to the new end.
        EXPECT_EQ(stream.Position(), kFiveGiB);
        EXPECT_EQ(stream.Seek(kFar, SeekOrigin::Beginning), kFar);
        stream.WriteBuffer("xyz", 3);
        EXPECT_EQ(stream.Position(), kFar + 3);
    }
    EXPECT_EQ(std::filesystem::file_size(Path("sparse")), std::uintmax_t(kFiveGiB));
    rtl::TFileStream stream(Path("sparse"), rtl::fmOpenRead | rtl::fmShareDenyWrite);
    EXPECT_EQ(stream.Size(), kFiveGiB);
    // Counts back 1073741817 bytes from the end, which lands on the same offset as the seek from
    // the start.
    EXPECT_EQ(stream.Seek(-(kFiveGiB - kFar), SeekOrigin::End), kFar);
    char buffer[3];
    stream.ReadBuffer(buffer, 3);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    // A seek before the start of a file fails with -1 and leaves the position where the last read
    // ended.
    EXPECT_EQ(stream.Seek(-1, SeekOrigin::Beginning), -1);
    EXPECT_EQ(stream.Position(), kFar + 3);
}

TEST_F(StreamFiles, AccessModesAreKept)
{
    WriteFile("data", "abc");
    char c;
    // Both streams deny nothing, so they can be open on the file together.
    rtl::TFileStream writeOnly(Path("data"), rtl::fmOpenWrite | rtl::fmShareDenyNone);
    EXPECT_THROW(writeOnly.ReadBuffer(&c, 1), rtl::EReadError);
    rtl::TFileStream readOnly(Path("data"), rtl::fmOpenRead | rtl::fmShareDenyNone);
    EXPECT_THROW(readOnly.WriteBuffer("z", 1), rtl::EWriteError);
    EXPECT_EQ(ReadFile("data"), "abc");
}

TEST_F(StreamFiles, HandleStreamClosesOnlyAnOwnedHandle)
{
    WriteFile("data", "abc");
    const int borrowed = ::open(Path("data").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(borrowed, 0);
    {
        rtl::THandleStream stream(borrowed);
        char buffer[3];
        stream.ReadBuffer(buffer, 3);
        EXPECT_EQ(std::string(buffer, 3), "abc");
    }
    // F_GETFD fails with -1 on a closed descriptor, which makes it a test of whether the handle is
    // still open.
    EXPECT_NE(::fcntl(borrowed, F_GETFD), -1);
    { rtl::THandleStream owner(borrowed, true); }
    // Checked right after the owner is gone, because a later open could be given the same number.
    EXPECT_EQ(::fcntl(borrowed, F_GETFD), -1);
}

TEST_F(StreamFiles, MemoryStreamSavesAndLoadsFiles)
{
    rtl::TMemoryStream out;
    out.WriteBuffer("saved bytes", 11);
    out.SaveToFile(Path("saved"));
    EXPECT_EQ(ReadFile("saved"), "saved bytes");

    rtl::TMemoryStream in;
    in.LoadFromFile(Path("saved"));
    // The length is passed because the stream's bytes are not a null-terminated string.
    EXPECT_EQ(std::string(in.Memory(), size_t(in.Size())), "saved bytes");
    EXPECT_EQ(in.Position(), 0);
    // The failed load must leave the eleven bytes loaded before.
    EXPECT_THROW(in.LoadFromFile(Path("missing")), rtl::EFOpenError);
    EXPECT_EQ(in.Size(), 11);
}

TEST(MemoryStream, GrowsAndSeeksPastTheEnd)
{
    rtl::TMemoryStream stream;
    // Seeking past the end is allowed and does not grow the stream. Only the write does: 5 zero
    // bytes fill the gap and 2 follow, so the size is 7.
    EXPECT_EQ(stream.Seek(5, SeekOrigin::End), 5);
    EXPECT_EQ(stream.Size(), 0);
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    stream.WriteBuffer("ab", 2);
    EXPECT_EQ(stream.Size(), 7);
    EXPECT_EQ(std::string(stream.Memory(), 7), std::string("\0\0\0\0\0ab", 7));

    std::string big(100000, 'q');
    stream.WriteBuffer(big.data(), std::int64_t(big.size()));
    EXPECT_EQ(stream.Size(), 100007);
    EXPECT_EQ(std::string(stream.Memory() + 7, big.size()), big);

    stream.SetSize(3);
    // Shrinking pulls a position beyond the new end back to it.
    EXPECT_EQ(stream.Position(), 3);
    stream.SetPosition(1);
    // From position 1 this overwrites two bytes and adds two, so the size goes from 3 to 5.
    stream.WriteBuffer("XYZW", 4);
    EXPECT_EQ(std::string(stream.Memory(), size_t(stream.Size())), std::string("\0XYZW", 5));
    stream.SetSize(3);
    EXPECT_EQ(stream.Seek(-1, SeekOrigin::Current), 2);
    // Unlike a file, a memory stream accepts a negative position and returns it. Reads and writes
    // there move nothing and give 0.
    EXPECT_EQ(stream.Seek(-10, SeekOrigin::Beginning), -10);
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_EQ(stream.Write("x", 1), 0);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, SavesIntoItself)
{
    // Source and target share one buffer, which may move as it grows. The result must be the
    // content before the save, laid in at the position: at 2, "ab" stays and "abcdef" follows. A
    // plain forward copy would read bytes it had already overwritten.
    const struct {
        std::int64_t position;
        std::string expected;
    } rows[] = {
        {6, "abcdefabcdef"},
        {2, "ababcdef"},
        {0, "abcdef"},
        {4, "abcdabcdef"},
    };
    for (const auto& row : rows) {
        rtl::TMemoryStream stream;
        stream.WriteBuffer("abcdef", 6);
        stream.SetPosition(row.position);
        stream.SaveToStream(stream);
        EXPECT_EQ(std::string(stream.Memory(), size_t(stream.Size())), row.expected) << row.position;
        EXPECT_EQ(stream.Position(), row.position + 6);
    }
}

TEST(MemoryStream, RefusesSizesNoProcessCanHold)
{
    rtl::TMemoryStream stream;
    stream.WriteBuffer("keep", 4);
    const std::function<void()> calls[] = {
        [&] { stream.SetSize(std::int64_t(1) << 50); },
        [&] { stream.SetSize(INT64_MAX); },
        [&] {
            // Setting this position is harmless by itself, but adding the two bytes overflows 64
            // bits, so the new end must be checked before it is used.
            stream.SetPosition(INT64_MAX - 1);
            stream.Write("xy", 2);
        },
    };
    for (const auto& call : calls) {
        const auto [kind, message] = Raised(call);
        EXPECT_EQ(kind, "EStreamError");
        EXPECT_EQ(message, "Out of memory while expanding memory stream");
        // The refused growth must keep the buffer that was there.
        EXPECT_EQ(std::string(stream.Memory(), 4), "keep");
    }
    // A negative size is a wrong argument and not a lack of memory, hence the other exception.
    EXPECT_THROW(stream.SetSize(-1), rtl::EInvalidArgument);
}

TEST(MemoryStream, FailedLoadKeepsTheOldContent)
{
    // A source that claims more bytes than it delivers.
    class ShortSource : public rtl::TStringStream {
    public:
        ShortSource() : TStringStream("abc") {}
        std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override
        {
            const std::int64_t position = TStringStream::Seek(offset, origin);
            // A size found by seeking to the end comes out as 13, while only three bytes can be
            // read.
            return origin == SeekOrigin::End ? position + 10 : position;
        }
    } source;
    rtl::TMemoryStream stream;
    stream.WriteBuffer("old", 3);
    // The load runs short after the size was accepted, so the old bytes may be given up only once
    // the new ones have arrived.
    EXPECT_THROW(stream.LoadFromStream(source), rtl::EReadError);
    EXPECT_EQ(stream.Size(), 3);
    EXPECT_EQ(std::string(stream.Memory(), 3), "old");
}

TEST(StringStream, ReadsWritesAndClampsPositions)
{
    rtl::TStringStream stream("hello world");
    EXPECT_EQ(stream.ReadString(5), "hello");
    // ReadString returns what is left when fewer bytes remain than asked for, and an empty string
    // at the end, without raising an error.
    EXPECT_EQ(stream.ReadString(100), " world");
    EXPECT_EQ(stream.ReadString(1), "");
    // A string stream holds positions between 0 and its size, where a memory stream would accept
    // 100.
    EXPECT_EQ(stream.Seek(100, SeekOrigin::Beginning), 11);
    EXPECT_EQ(stream.Seek(-100, SeekOrigin::Current), 0);
    // Writing inside the string overwrites and keeps the rest.
    stream.SetPosition(6);
    stream.WriteString("W");
    EXPECT_EQ(stream.DataString(), "hello World");
    stream.Seek(0, SeekOrigin::End);
    stream.WriteString("!!");
    EXPECT_EQ(stream.DataString(), "hello World!!");
    stream.SetSize(5);
    EXPECT_EQ(stream.DataString(), "hello");
    EXPECT_EQ(stream.Position(), 5);

    rtl::TMemoryStream copy;
    // A count of 0 copies the whole source from its beginning, even though its position is at the
    // end here.
    EXPECT_EQ(copy.CopyFrom(stream, 0), 5);
    EXPECT_EQ(std::string(copy.Memory(), 5), "hello");
}

}  // namespace
