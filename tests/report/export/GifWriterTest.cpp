/*
 * Checks the GIF writer byte by byte and through independent readers. Small pictures are compared
 * with exact bytes, while a large noisy one has its sub-blocks and LZW codes taken apart here and
 * its pixels decoded by the platform's reader and by ImageMagick. Picture and Written make the
 * input and the file; SubBlocks and ReadCodes both start at kPrefix, so they hold only while the
 * part before the image data keeps its fixed length. The last tests cover the bitmap entry points,
 * the replacing of files and pictures that must be refused.
 */
#include "report/export/rptGIFWriter.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/imaging/GifCodec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

using exporting::TrptIndexedPicture;

// The GUI libraries run for the length of each test. Bitmaps made in a test body are destroyed
// before TearDown, so none outlives the libraries.
class GifWriterTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::StartGuiLibraries(); }
    void TearDown() override { testsupport::EndGuiLibraries(); }
};

// The sum is 13 bytes of header and screen descriptor, 768 of palette (256 times 3), 8 of graphic
// control, 14 of comment, 10 of image descriptor and 1 for the minimum code size.
constexpr std::size_t kPrefix = 814;  // header to the minimum code size

std::string Written(const TrptIndexedPicture& picture)
{
    rtl::TStringStream out;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(exporting::WriteGIF(out, picture));
    return out.DataString();
}

// 256 distinct colours: index i is (i, 255 - i, i * 7 mod 256).
TrptIndexedPicture Picture(int width, int height)
{
    TrptIndexedPicture picture;
    picture.width = width;
    picture.height = height;
    // RGBQUAD lists blue first, then green and red. Index 40 has blue 24 (280 mod 256), green 215
    // and red 40; red alone already makes each entry distinct.
    for (int i = 0; i < 256; ++i)
        picture.palette.push_back({std::uint8_t(i * 7 % 256), std::uint8_t(255 - i), std::uint8_t(i), 0});
    picture.indexes.assign(std::size_t(width) * std::size_t(height), 0);
    return picture;
}

std::uint32_t PaletteColour(const TrptIndexedPicture& picture, std::uint8_t index)
{
    const win::RGBQUAD c = picture.palette[index];
    // Opaque alpha on top, then red, green and blue, the layout that Pixel is compared with: index
    // 40 gives 0xFF28D718.
    return 0xFF000000u | std::uint32_t(c.rgbRed) << 16 | std::uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
}

// The lengths of the image data's sub-blocks, which must end with the zero block and the trailer.
std::vector<std::size_t> SubBlocks(const std::string& file)
{
    std::vector<std::size_t> lengths;
    std::size_t at = kPrefix;
    while (at < file.size() && file[at] != '\0') {
        lengths.push_back(std::uint8_t(file[at]));
        // Steps over the length byte and the data it counts, to the next length byte.
        at += 1 + std::uint8_t(file[at]);
    }
    EXPECT_EQ(at + 2, file.size());
    // The length is given because the string starts with a zero byte, which would otherwise end
    // it.
    EXPECT_EQ(file.substr(at), std::string("\0;", 2));
    return lengths;
}

// Nine-bit codes packed from the low bits up, as the stream carries them.
std::string NineBitCodes(std::initializer_list<int> codes)
{
    std::string bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (const int code : codes) {
        bits |= std::uint32_t(code) << held;
        // Hands out whole bytes and keeps the rest, at most 7 bits, for the next code. For 256, 1,
        // 257 this gives 00, 03, 04 with 3 bits left over, which become the last byte, 04.
        for (held += 9; held >= 8; held -= 8, bits >>= 8)
            bytes += char(bits & 0xFF);
    }
    if (held > 0)
        bytes += char(bits & 0xFF);
    return bytes;
}

// The code stream's codes as a decoder reads them: the width grows as the table fills and returns to
// nine bits at a clear code. Stops at the end code.
struct CodeStream {
    std::vector<int> codes;
    std::vector<std::size_t> clearsAfterFullTable;  // positions of clear codes met with all 4,096 codes given out
};

CodeStream ReadCodes(const std::string& file)
{
    // Codes run across the borders of sub-blocks, so the data is joined without its length bytes
    // before any code is read.
    std::string data;
    for (std::size_t at = kPrefix; at < file.size() && file[at] != '\0'; at += 1 + std::uint8_t(file[at]))
        data += file.substr(at + 1, std::uint8_t(file[at]));
    CodeStream stream;
    // Codes 0 to 255 are colours, 256 clears and 257 ends, so 258 is the first free entry.
    int width = 9, next = 258;
    bool first = true;
    std::size_t bit = 0;
    // Also ends the loop when fewer bits remain than one code needs, so a stream without an end
    // code is not read past its end.
    while (bit + std::size_t(width) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= (std::uint8_t(data[bit / 8]) >> (bit % 8) & 1) << i;
        stream.codes.push_back(code);
        if (code == 257)
            break;
        if (code == 256) {
            // Only a clear met with a full table is noted; the one that opens the stream finds
            // next at 258.
            if (next == 4096)
                stream.clearsAfterFullTable.push_back(stream.codes.size() - 1);
            width = 9;
            next = 258;
            first = true;
            continue;
        }
        // The first code after a clear has no predecessor to extend, so it adds no entry.
        if (first) {
            first = false;
            continue;
        }
        // Every later code adds one entry, and the width grows when next reaches a power of two:
        // after a clear, 255 codes are nine bits wide, then next is 512 and the width ten. At
        // 4,096 entries both stop, and codes stay at twelve bits.
        if (next < 4096 && ++next == 1 << width && width < 12)
            ++width;
    }
    return stream;
}

TEST_F(GifWriterTest, OneWhitePixelGivesTheFixedPrefixAndThreeNineBitCodes)
{
    TrptIndexedPicture picture = Picture(1, 1);
    picture.palette[1] = {255, 255, 255, 0};
    picture.indexes = {1};
    const std::string file = Written(picture);
    // Seven bytes after the prefix: the block length, four bytes for 27 bits of codes, the zero
    // block and the trailer.
    ASSERT_EQ(file.size(), kPrefix + 7);
    // Width and height are 1, low byte first. In E7 the top bit announces a global palette and the
    // low three bits, 7, give its size as 2 to the power 8, or 256 colours.
    EXPECT_EQ(file.substr(0, 13), std::string("GIF89a\x01\0\x01\0\xE7\0\0", 13));
    EXPECT_EQ(file.substr(13 + 3, 3), std::string("\xFF\xFF\xFF"));
    EXPECT_EQ(file.substr(781, 8), std::string("!\xF9\x04\0\0\0\0\0", 8));
    EXPECT_EQ(file.substr(789, 14), std::string("!\xFE\x0ARoreZoveda\0", 14));
    EXPECT_EQ(file.substr(803, 11), std::string(",\0\0\0\0\x01\0\x01\0\0\x08", 11));
    // Clear (256), the pixel (1) and end (257), nine bits each from the low bits up.
    EXPECT_EQ(file.substr(kPrefix), std::string("\x04\x00\x03\x04\x04\0;", 7));

    // The same from a white bitmap: its index in the 8-bit palette the writer makes.
    gui::TBitmap bitmap;
    bitmap.SetSize(1, 1);
    bitmap.Canvas()->SetPixels(0, 0, gui::clWhite);
    rtl::TStringStream out;
    ASSERT_TRUE(exporting::SaveGIFToStream(out, bitmap));
    const std::string fromBitmap = out.DataString();
    ASSERT_EQ(fromBitmap.size(), 821u);
    // Read after saving, when the writer has turned the bitmap into 8 bits per pixel and the byte
    // is a palette index.
    const int index = *static_cast<const win::BYTE*>(bitmap.ScanLine(0));
    EXPECT_EQ(fromBitmap.substr(13 + 3 * index, 3), std::string("\xFF\xFF\xFF"));
    EXPECT_EQ(fromBitmap.substr(kPrefix), "\x04" + NineBitCodes({256, index, 257}) + std::string("\0;", 2));
}

// Noise of 256 colours uses up the 4,096 codes many times over: the stream clears its table in the middle
// and starts again at nine bits, and both the platform's reader and ImageMagick still read every pixel.
TEST_F(GifWriterTest, NoisyPicturesClearTheTableMidStreamAndDecodeToEveryPixel)
{
    // The sequence of mt19937 is fixed by the C++ standard, so the seed gives the same picture in
    // each run.
    std::mt19937 random(7);
    TrptIndexedPicture picture = Picture(300, 300);
    for (std::uint8_t& index : picture.indexes)
        index = std::uint8_t(random() % 256);
    const std::string file = Written(picture);
    // The format would allow 255 bytes in a sub-block; the writer is held to 254. SubBlocks also
    // checks how the file ends.
    for (const std::size_t length : SubBlocks(file))
        ASSERT_LE(length, 254u);
    const CodeStream codes = ReadCodes(file);
    EXPECT_EQ(codes.codes.front(), 256);
    EXPECT_EQ(codes.codes.back(), 257);
    EXPECT_FALSE(codes.clearsAfterFullTable.empty());

    const win::Image decoded = win::ReadGif(file);
    ASSERT_EQ(decoded.Width(), 300);
    ASSERT_EQ(decoded.Height(), 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(decoded.Pixel(x, y), PaletteColour(picture, picture.indexes[std::size_t(y * 300 + x)]))
                << x << "," << y;

    testsupport::ScratchFolder folder;
    folder.WriteFile("/n.gif", file);
    const testsupport::ToolResult identify = testsupport::RunTool({"identify", folder.Path("/n.gif")});
    EXPECT_EQ(identify.exitCode, 0);
    EXPECT_NE(identify.output.find("GIF 300x300"), std::string::npos) << identify.output;
    // The %c format prints the comment stored in the file.
    EXPECT_EQ(testsupport::RunTool({"identify", "-format", "%c", folder.Path("/n.gif")}).output, "RoreZoveda");
    const testsupport::ToolResult rgb = testsupport::RunTool({"convert", folder.Path("/n.gif"), "-depth", "8", "rgb:-"});
    // The rgb output has no header, just three bytes per pixel row by row, so pixel i starts at 3
    // * i. The size is checked first to keep the substr calls below in range.
    ASSERT_EQ(rgb.output.size(), 300u * 300u * 3u);
    for (std::size_t i = 0; i < picture.indexes.size(); ++i) {
        const win::RGBQUAD c = picture.palette[picture.indexes[i]];
        ASSERT_EQ(rgb.output.substr(i * 3, 3), std::string({char(c.rgbRed), char(c.rgbGreen), char(c.rgbBlue)})) << i;
    }
}

TEST_F(GifWriterTest, PagePicturesAreReducedToEightBitsAndKeepTheirColours)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(60, 40);
    bitmap.Canvas()->Brush()->SetColor(gui::clWhite);
    bitmap.Canvas()->FillRect({0, 0, 60, 40});
    bitmap.Canvas()->Brush()->SetColor(gui::clRed);
    bitmap.Canvas()->FillRect({10, 10, 30, 20});
    rtl::TStringStream out;
    ASSERT_TRUE(exporting::SaveGIFToStream(out, bitmap));
    // Saving converts the caller's own bitmap, not just the written data.
    EXPECT_EQ(bitmap.PixelFormat(), gui::pf8bit);
    const win::Image decoded = win::ReadGif(out.DataString());
    ASSERT_EQ(decoded.Width(), 60);
    // One point inside the red rectangle and, below, one outside it on the white ground.
    EXPECT_EQ(decoded.Pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(decoded.Pixel(40, 30), 0xFFFFFFFFu);
}

TEST_F(GifWriterTest, FilesAreReplacedWholeOrNotAtAll)
{
    testsupport::ScratchFolder folder;
    gui::TBitmap bitmap;
    bitmap.SetSize(8, 8);
    const std::string name = folder.Path("/p.gif");
    // Old content that has to be gone after the save, with the new file starting at its first
    // byte.
    folder.WriteFile("/p.gif", "old");
    ASSERT_TRUE(exporting::SaveGIFToFile(name, bitmap));
    EXPECT_EQ(folder.ReadFile("/p.gif").substr(0, 6), "GIF89a");

    // A folder in the file's place: an error, and the folder holds nothing half-written.
    std::filesystem::create_directory(folder.Path("/taken.gif"));
    EXPECT_THROW(exporting::SaveGIFToFile(folder.Path("/taken.gif"), bitmap), rtl::EFCreateError);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path("/taken.gif")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
        ++entries;
    // Just p.gif and the folder taken.gif: a temporary file left by either save would be a third
    // entry.
    EXPECT_EQ(entries, 2u);

    gui::TBitmap empty;
    // A bitmap without a size is refused with false rather than an exception, and no file is
    // created.
    EXPECT_FALSE(exporting::SaveGIFToFile(folder.Path("/empty.gif"), empty));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("/empty.gif")));
}

TEST_F(GifWriterTest, PicturesWithoutWholePixelsWriteNothing)
{
    struct Case {
        const char* what;
        int width;
        int height;
        std::size_t indexes;
    };
    // Each case breaks one thing: the first two have enough indexes but a zero side, and the third
    // has 15 indexes where 4 by 4 needs 16.
    const Case cases[] = {{"no width", 0, 4, 16}, {"no height", 4, 0, 16}, {"indexes missing", 4, 4, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The helper gets sides of at least 1 and is used for its palette; the case's own sides
        // and index count then replace what it set.
        TrptIndexedPicture picture = Picture(std::max(c.width, 1), std::max(c.height, 1));
        picture.width = c.width;
        picture.height = c.height;
        picture.indexes.assign(c.indexes, 0);
        rtl::TStringStream out;
        EXPECT_FALSE(exporting::WriteGIF(out, picture));
        // Refused before the first byte, so the stream holds no header without a picture.
        EXPECT_EQ(out.Size(), 0);
    }
}

}  // namespace
