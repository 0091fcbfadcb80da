#include "report/export/rptTIFFWriter.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "tests/report/export/TiffReader.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using exporting::TrptDIBForm;
using exporttest::ReadTiffDirectory;
using exporttest::TiffDirectory;

class TiffWriterTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::StartGuiLibraries(); }
    void TearDown() override { testsupport::EndGuiLibraries(); }
};

// A white page picture with a red block and a blue line, at the given depth.
std::unique_ptr<gui::TBitmap> PagePicture(gui::TPixelFormat format, int width, int height)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(format);
    bitmap->SetSize(width, height);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.FillRect({0, 0, width, height});
    canvas.Brush()->SetColor(gui::clRed);
    canvas.FillRect({5, 4, 20, 12});
    canvas.Pen()->SetColor(gui::clBlue);
    canvas.MoveTo(0, height - 3);
    canvas.LineTo(width, height - 3);
    return bitmap;
}

std::string Written(gui::TBitmap& bitmap, int dpi = 96)
{
    rtl::TStringStream out;
    EXPECT_TRUE(exporting::SaveTIFFToStream(out, bitmap, dpi));
    return out.DataString();
}

std::string WrittenForm(const TrptDIBForm& form)
{
    rtl::TStringStream out;
    EXPECT_TRUE(exporting::WriteTIFF(out, form, 96));
    return out.DataString();
}

// The file's pixels as ImageMagick decodes them, three bytes red, green, blue a pixel.
std::string DecodedRGB(const testsupport::ScratchFolder& folder, const std::string& file)
{
    folder.WriteFile("/p.tif", file);
    const testsupport::ToolResult decoded = testsupport::RunTool({"convert", folder.Path("/p.tif"), "-depth", "8", "rgb:-"});
    EXPECT_EQ(decoded.exitCode, 0);
    return decoded.output;
}

// The first pixel where the decoded picture differs from the bitmap, as text; empty when none does.
std::string FirstDifference(const std::string& decoded, gui::TBitmap& bitmap)
{
    const std::size_t pixels = std::size_t(bitmap.Width() * bitmap.Height());
    if (decoded.size() != pixels * 3)
        return "decoded " + std::to_string(decoded.size()) + " bytes for " + std::to_string(pixels) + " pixels";
    for (std::size_t i = 0; i < pixels; ++i) {
        const gui::TColor c = bitmap.Canvas()->Pixels(int(i) % bitmap.Width(), int(i) / bitmap.Width());
        const std::string want{char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF)};
        if (decoded.compare(i * 3, 3, want) != 0) {
            char text[80];
            std::snprintf(text, sizeof text, "pixel %zu is %02x%02x%02x, expected %06x", i, std::uint8_t(decoded[i * 3]),
                          std::uint8_t(decoded[i * 3 + 1]), std::uint8_t(decoded[i * 3 + 2]), unsigned(c & 0xFFFFFF));
            return text;
        }
    }
    return "";
}

// Every depth a page picture can have: tiffinfo reads the file without a word of warning and reports what
// the layout promises, the directory is the one the layout lists, and the pixels decode to the bitmap's.
TEST_F(TiffWriterTest, EveryDepthGivesItsLayoutAndThePicturesPixels)
{
    struct Case {
        gui::TPixelFormat format;
        const char* bits;
        const char* photometric;
        std::size_t entries;
    };
    const Case cases[] = {{gui::pf1bit, "Bits/Sample: 1", "min-is-black", 14},
                          {gui::pf4bit, "Bits/Sample: 4", "palette color (RGB from colormap)", 15},
                          {gui::pf8bit, "Bits/Sample: 8", "palette color (RGB from colormap)", 15},
                          {gui::pf24bit, "Bits/Sample: 8", "RGB color", 15},
                          {gui::pf32bit, "Bits/Sample: 8", "RGB color", 15}};
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits + std::string(" ") + c.photometric);
        const std::unique_ptr<gui::TBitmap> bitmap = PagePicture(c.format, 40, 30);
        const std::string file = Written(*bitmap);
        folder.WriteFile("/p.tif", file);
        const testsupport::ToolResult info =
            testsupport::RunTool({"tiffinfo", folder.Path("/p.tif")}, {}, testsupport::ToolErrors::Joined);
        EXPECT_EQ(info.exitCode, 0);
        EXPECT_EQ(info.output.find("arning"), std::string::npos) << info.output;
        for (const std::string& expected :
             {std::string("Image Width: 40 Image Length: 30"), std::string(c.bits), std::string("Compression Scheme: None"),
              "Photometric Interpretation: " + std::string(c.photometric), std::string("Resolution: 96, 96 pixels/inch"),
              std::string("Software: RoreZoveda")})
            EXPECT_NE(info.output.find(expected), std::string::npos) << expected << "\n" << info.output;

        const TiffDirectory directory = ReadTiffDirectory(file);
        EXPECT_EQ(directory.entryCount, c.entries);
        EXPECT_EQ(directory.next, 0u);
        EXPECT_EQ(directory.offset % 2, 0u);
        if (c.format == gui::pf1bit) {
            EXPECT_EQ(file.substr(directory.offset - 4, 4), std::string(4, '\0'));
        }
        EXPECT_EQ(FirstDifference(DecodedRGB(folder, file), *bitmap), "");
    }
}

TEST_F(TiffWriterTest, ColourPicturesKeepTheirColoursAndMonochromeIsBlackAndWhite)
{
    testsupport::ScratchFolder folder;
    const std::unique_ptr<gui::TBitmap> colour = PagePicture(gui::pf32bit, 40, 30);
    const std::string rgb = DecodedRGB(folder, Written(*colour));
    const auto pixel = [&](const std::string& data, int x, int y) { return data.substr(std::size_t(y * 40 + x) * 3, 3); };
    EXPECT_EQ(pixel(rgb, 10, 8), std::string("\xFF\0\0", 3));        // inside the block
    EXPECT_EQ(pixel(rgb, 30, 27), std::string("\0\0\xFF", 3));       // on the line
    EXPECT_EQ(pixel(rgb, 30, 10), std::string("\xFF\xFF\xFF", 3));   // outside both

    const std::unique_ptr<gui::TBitmap> mono = PagePicture(gui::pf1bit, 40, 30);
    const std::string bits = DecodedRGB(folder, Written(*mono));
    for (std::size_t i = 0; i < bits.size(); ++i)
        ASSERT_TRUE(bits[i] == '\0' || bits[i] == '\xFF') << "byte " << i;
    EXPECT_EQ(pixel(bits, 30, 10), std::string("\xFF\xFF\xFF", 3));
}

TEST_F(TiffWriterTest, FourBitRowsAreWrittenInWholeBytePairs)
{
    const std::unique_ptr<gui::TBitmap> bitmap = PagePicture(gui::pf4bit, 101, 7);
    const std::string file = Written(*bitmap);
    const TiffDirectory directory = ReadTiffDirectory(file);
    EXPECT_EQ(directory.entries.at(256).value, 100u);
    EXPECT_EQ(directory.entries.at(279).value, 50u * 7u);
    EXPECT_EQ(directory.entries.at(320).count, 48u);
    EXPECT_EQ(directory.entries.at(320).value, 8u);
}

TEST_F(TiffWriterTest, ResolutionIsTheDpiInTenths)
{
    const std::unique_ptr<gui::TBitmap> bitmap = PagePicture(gui::pf24bit, 8, 8);
    for (const int dpi : {96, 192, 6553}) {
        SCOPED_TRACE(dpi);
        const std::string file = Written(*bitmap, dpi);
        const TiffDirectory directory = ReadTiffDirectory(file);
        for (const std::uint16_t tag : {std::uint16_t(282), std::uint16_t(283)}) {
            const std::uint32_t at = directory.entries.at(tag).value;
            EXPECT_EQ(exporttest::LittleEndian(file, at, 4), std::uint32_t(dpi * 10));
            EXPECT_EQ(exporttest::LittleEndian(file, at + 4, 4), 10u);
        }
    }
}

// Forms the screen never gives: 16 bits a pixel, and rows stored from the top.
TrptDIBForm Form(int bitsPerPixel, int width, int height, const std::string& bits)
{
    TrptDIBForm form;
    form.header.biWidth = width;
    form.header.biHeight = height;
    form.header.biBitCount = win::WORD(bitsPerPixel);
    form.bits.assign(bits.begin(), bits.end());
    return form;
}

std::string Strip(const std::string& file)
{
    const TiffDirectory directory = ReadTiffDirectory(file);
    return file.substr(directory.entries.at(273).value, directory.entries.at(279).value);
}

TEST_F(TiffWriterTest, SixteenBitFormsOfEitherOrderGiveFiveBitComponentsTimesEightPlusSeven)
{
    // Two rows of two pixels, rows padded to four bytes. Top row: pure red (31, 0, 0), then (1, 2, 3);
    // bottom row: white, then black.
    const std::string top = std::string("\x00\x7C", 2) + std::string("\x43\x04", 2);
    const std::string bottom = std::string("\xFF\x7F", 2) + std::string("\x00\x00", 2);
    const std::string expected = std::string("\xFF\x07\x07", 3) + std::string("\x0F\x17\x1F", 3)
                                 + std::string("\xFF\xFF\xFF", 3) + std::string("\x07\x07\x07", 3);
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        const std::string file = WrittenForm(Form(16, 2, topDown ? -2 : 2, topDown ? top + bottom : bottom + top));
        const TiffDirectory directory = ReadTiffDirectory(file);
        EXPECT_EQ(directory.entries.at(257).value, 2u);
        EXPECT_EQ(directory.entries.at(278).value, 2u);
        EXPECT_EQ(Strip(file), expected);
    }
}

TEST_F(TiffWriterTest, TopDownFormsGiveTheSameFileAsTheirBottomUpTwins)
{
    const std::string rowA = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C";
    const std::string rowB = "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C";
    for (const int bits : {8, 24, 32}) {
        SCOPED_TRACE(bits);
        const int width = 12 * 8 / bits;
        EXPECT_EQ(WrittenForm(Form(bits, width, -2, rowA + rowB)), WrittenForm(Form(bits, width, 2, rowB + rowA)));
    }
    // 32 bits: three bytes a pixel, red first.
    EXPECT_EQ(Strip(WrittenForm(Form(32, 1, 1, "\x01\x02\x03\xFF"))), "\x03\x02\x01");
}

TEST_F(TiffWriterTest, APadByteKeepsTheDirectoryAtAnEvenOffset)
{
    // Three 8-bit pixels end at an odd offset.
    TrptDIBForm form = Form(8, 3, 1, std::string("\x01\x02\x03\x00", 4));
    const std::string file = WrittenForm(form);
    const TiffDirectory directory = ReadTiffDirectory(file);
    EXPECT_EQ(directory.entries.at(273).value % 2, 0u);
    EXPECT_EQ(directory.offset % 2, 0u);
    EXPECT_EQ(directory.offset, directory.entries.at(273).value + 4);
    const exporttest::TiffEntry software = directory.entries.at(305);
    EXPECT_EQ(software.count, 11u);
    EXPECT_EQ(file.substr(software.value, 11), std::string("RoreZoveda\0", 11));
}

TEST_F(TiffWriterTest, FormsWithoutWholePixelsWriteNothing)
{
    struct Case {
        const char* what;
        TrptDIBForm form;
    };
    const Case cases[] = {{"no width", Form(24, 0, 4, std::string(64, '\0'))},
                          {"no height", Form(24, 4, 0, std::string(64, '\0'))},
                          {"rows missing", Form(24, 4, 4, std::string(47, '\0'))},
                          {"depth 2", Form(2, 4, 4, std::string(64, '\0'))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rtl::TStringStream out;
        EXPECT_FALSE(exporting::WriteTIFF(out, c.form, 96));
        EXPECT_EQ(out.Size(), 0);
    }
    gui::TBitmap empty;
    rtl::TStringStream out;
    EXPECT_FALSE(exporting::SaveTIFFToStream(out, empty, 96));
    EXPECT_EQ(out.Size(), 0);
}

}  // namespace
