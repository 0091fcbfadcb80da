/*
 * Checks the zlib and gzip layers by packing data and restoring it, partly with outside tools so
 * that an error shared by both directions would show. Data can be packed through a stream or in a
 * single call, and the two must agree byte for byte at the compressing levels. The remaining tests
 * cover the stream's rules for seeking, finishing and its target's position, and the error texts
 * for damaged input. Containers are unpacked from fixture files, and a damaged one must leave the
 * target untouched.
 */
#include "report/model/xml/rptGZip.h"
#include "report/model/xml/rptZLib.h"

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using report::TZCompressionLevel;

// The number in each line repeats after 101 lines, so the text is the same on every run and
// compresses well.
std::string Sample()
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "line " + std::to_string(i * 7 % 101) + " of the sample\r\n";
    return text;
}

// Packs through the stream route, which the tests below use as the reference for the single call.
std::string Compress(const std::string& data, TZCompressionLevel level)
{
    rtl::TStringStream source(data), target;
    report::rptCompressStream(source, target, level);
    return target.DataString();
}

// qpdf's zlib-flate restores what each level wrote; the header names the level (stored and fastest
// share 78 01).
TEST(Compression, EveryLevelWritesAZlibStreamOthersRestore)
{
    struct Case {
        TZCompressionLevel level;
        std::string header;
    };
    const Case cases[] = {{TZCompressionLevel::zcNone, "\x78\x01"},
                          {TZCompressionLevel::zcFastest, "\x78\x01"},
                          {TZCompressionLevel::zcDefault, "\x78\x9C"},
                          {TZCompressionLevel::zcMax, "\x78\xDA"}};
    const std::string data = Sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        const std::string packed = Compress(data, c.level);
        EXPECT_EQ(packed.substr(0, 2), c.header);
        // The outside tool gets the packed bytes as its input, so the result does not rest on the
        // library's own decompressor.
        const testsupport::ToolResult restored = testsupport::RunTool({"zlib-flate", "-uncompress"}, packed);
        EXPECT_EQ(restored.exitCode, 0);
        EXPECT_EQ(restored.output, data);
        EXPECT_EQ(report::ZDecompressBuffer(packed), data);
    }
}

// Even nothing has to become a complete stream, because an input of zero bytes is refused when it
// is read back.
TEST(Compression, EmptySourceGivesAWholeStream)
{
    const std::string packed = Compress("", TZCompressionLevel::zcDefault);
    // Header, an empty final block, and the Adler-32 of nothing (1).
    EXPECT_EQ(packed, std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
    EXPECT_EQ(testsupport::RunTool({"zlib-flate", "-uncompress"}, packed).output, "");
}

// Deflating in one call writes, at every compressing level, the bytes the stream writes block by block,
// and stored data that reads back as it was: for nothing, for text, and for data that packs poorly and
// spans many of the stream's blocks.
TEST(Compression, OneCallGivesTheStreamsBytes)
{
    // A fixed seed keeps the noise, and with it any failure, the same on every run.
    std::mt19937 random(7);
    std::string noise(300000, '\0');
    for (char& byte : noise)
        byte = char(random());
    for (const std::string& data : {std::string(), Sample(), noise + Sample() + noise}) {
        for (const TZCompressionLevel level :
             {TZCompressionLevel::zcFastest, TZCompressionLevel::zcDefault, TZCompressionLevel::zcMax}) {
            SCOPED_TRACE(std::to_string(data.size()) + " bytes, level " + std::to_string(int(level)));
            EXPECT_EQ(report::ZCompressBuffer(data, level), Compress(data, level));
        }
        // At the stored level only the header and the restored data are compared, because the two
        // routes need not cut their blocks alike.
        const std::string stored = report::ZCompressBuffer(data, TZCompressionLevel::zcNone);
        EXPECT_EQ(stored.substr(0, 2), "\x78\x01");
        EXPECT_EQ(report::ZDecompressBuffer(stored), data);
    }
}

// Output leaves in 64 KiB blocks at the position the target had, even when someone moved it meanwhile.
TEST(Compression, StreamCountsItsInputAndRefusesEverythingElse)
{
    rtl::TStringStream target("prefix");
    // Output has to begin after the six bytes of "prefix", not at the start of the target.
    target.SetPosition(6);
    int blocks = 0;
    // Counts the progress calls, which the check for at least 3 after the block relies on.
    struct Counter {
        int& blocks;
        void Count(report::TCustomZStream*) { ++blocks; }
    } counter{blocks};
    std::mt19937 random(7);
    std::string data;
    // Random bytes hardly shrink, so about 200000 bytes leave in blocks of 65536, enough for three
    // full ones.
    for (int i = 0; i < 200000; ++i)
        data += char(random());  // hardly compressible
    {
        report::TZCompressionStream stream(TZCompressionLevel::zcFastest, target);
        stream.OnProgress = rtl::MethodOf<&Counter::Count>(&counter);
        stream.WriteBuffer("0123456789", 10);
        // The position is the number of bytes written in, before compression. Asking for it is the
        // one seek that is allowed, and any real move raises.
        EXPECT_EQ(stream.Seek(0, rtl::SeekOrigin::Current), 10);
        EXPECT_EQ(stream.Position(), 10);
        EXPECT_THROW(stream.Seek(1, rtl::SeekOrigin::Current), report::EZCompressionError);
        EXPECT_THROW(stream.Seek(0, rtl::SeekOrigin::Beginning), report::EZCompressionError);
        char buffer[4];
        try {
            stream.Read(buffer, 4);
            ADD_FAILURE() << "Read did not raise";
        } catch (const report::EZCompressionError& e) {
            EXPECT_EQ(e.Message(), "Invalid ZStream operation!");
        }
        // Moves the target behind the stream's back. If the stream wrote wherever the target
        // stands, the prefix would be overwritten.
        target.SetPosition(0);
        stream.WriteBuffer(data.data(), std::int64_t(data.size()));
        // 10 bytes from the first write and 200000 from the second.
        EXPECT_EQ(stream.Seek(0, rtl::SeekOrigin::Current), 200010);
        stream.Finish();
        // Finish closes the compressed data, so a later write can only raise.
        EXPECT_THROW(stream.WriteBuffer("x", 1), report::EZCompressionError);
    }
    EXPECT_GE(blocks, 3);
    ASSERT_EQ(target.DataString().substr(0, 6), "prefix");
    EXPECT_EQ(report::ZDecompressBuffer(target.DataString().substr(6)), "0123456789" + data);
}

// Without Finish the destructor ends the stream; it never raises.
TEST(Compression, DestructorFinishesTheStream)
{
    rtl::TStringStream target;
    {
        // The inner scope ends the stream before the target is read. Until then the packed data
        // may be incomplete.
        report::TZCompressionStream stream(TZCompressionLevel::zcMax, target);
        stream.WriteBuffer("abc", 3);
    }
    EXPECT_EQ(report::ZDecompressBuffer(target.DataString()), "abc");
}

TEST(Compression, DecompressingDamagedDataNamesZlibsError)
{
    const std::string packed = Compress(Sample(), TZCompressionLevel::zcDefault);
    struct Case {
        std::string input;
        std::string message;
    };
    std::string wrongSum = packed;
    // Changes the last byte of the closing Adler-32. The data itself still unpacks, so only the
    // comparison of the sums can find the error.
    wrongSum.back() ^= 1;
    // Input that breaks off is a buffer error, and wrong content a data error. In the last row the
    // header 08 7A passes zlib's check, since 0x087A = 2170 = 70 * 31, so the dictionary flag is
    // what stops it.
    const Case cases[] = {
        {"not zlib", "data error"},
        {wrongSum, "data error"},
        {packed.substr(0, packed.size() / 2), "buffer error"},
        {"", "buffer error"},
        // Flag bit 5 asks for a preset dictionary, which no one can give.
        {std::string("\x08\x7A\xA3\x08\x8B\x1F", 6), "need dictionary"},
    };
    for (const Case& c : cases) {
        try {
            report::ZDecompressBuffer(c.input);
            ADD_FAILURE() << "no error for input of " << c.input.size() << " bytes";
        } catch (const report::EZDecompressionError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(report::ZLibErrorText(-3), "data error");
    EXPECT_EQ(report::ZLibErrorText(2), "need dictionary");
    EXPECT_EQ(report::ZLibErrorText(-6), "incompatible version");
}

// The fixture containers keep the data's Adler-32 in their time field; gzip unpacks them by their trailer,
// an independent route to the same bytes.
TEST(Compression, ProgramContainersUnpackWithAndWithoutAName)
{
    const std::string folder = RIVUVE_FIXTURES "/report/";
    const std::string named = testsupport::ReadBytes(folder + "container-named.gz");
    const std::string plain = testsupport::ReadBytes(folder + "container.gz");
    const testsupport::ToolResult reference = testsupport::RunTool({"gzip", "-dc"}, plain);
    ASSERT_EQ(reference.exitCode, 0);
    // With an empty reference the comparisons below could pass without anything having been
    // unpacked.
    ASSERT_FALSE(reference.output.empty());

    rtl::TStringStream namedSource(named), namedTarget, plainSource(plain), plainTarget;
    // The result is the file name stored in the container, or an empty string where it holds none.
    EXPECT_EQ(report::rptGZipDecompress(namedSource, namedTarget), "strip.bmp");
    EXPECT_EQ(report::rptGZipDecompress(plainSource, plainTarget), "");
    EXPECT_EQ(namedTarget.DataString(), reference.output);
    EXPECT_EQ(plainTarget.DataString(), reference.output);
}

// Whatever is wrong with the container, the caller gets the same "data error", and the target
// keeps its old contents.
TEST(Compression, DamagedContainersAreDataErrorsAndWriteNothing)
{
    const std::string good = testsupport::ReadBytes(RIVUVE_FIXTURES "/report/container-named.gz");
    // With -n gzip writes no time, so the field that should hold the Adler-32 is 0 and the file is
    // refused although it is valid gzip.
    const std::string gzipFile = testsupport::RunTool({"gzip", "-nc"}, "a plain gzip file\n").output;
    std::string wrongSum = good;
    // Byte 4 is the first of the header's time field, where these containers keep their checksum.
    wrongSum[4] ^= 0x40;
    // Keeps the 10 bytes of the fixed header and fills the rest with letters, so the stored name
    // never meets its closing zero.
    std::string noZero = good.substr(0, 10) + std::string(good.size() - 10, 'n');
    // The fixed header takes 10 bytes and the trailer 8, so 17 bytes are one too few.
    const std::string cases[] = {
        "",
        good.substr(0, 17),  // header and trailer do not fit
        wrongSum,
        noZero,
        "PK\x03\x04 this is no container at all",
        gzipFile,
        good.substr(0, good.size() - 30),  // cut inside the data
    };
    for (const std::string& input : cases) {
        rtl::TStringStream source(input), target("kept");
        try {
            report::rptGZipDecompress(source, target);
            ADD_FAILURE() << "no error for input of " << input.size() << " bytes";
        } catch (const report::EZDecompressionError& e) {
            EXPECT_EQ(e.Message(), "data error") << input.size();
        }
        // Data must therefore be checked in full before any of it reaches the target.
        EXPECT_EQ(target.DataString(), "kept");
    }
}

}  // namespace
