#include "report/export/rptExportImage.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/GifCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using exporting::TrptCustomImageExport;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// One page of the prepared report: a red block with a black frame and a blue line under it, at known
// report coordinates, on an A4 page.
class ImageExportTest : public export_test::ExportTest {
protected:
    ImageExportTest()
    {
        block_.SetBounds(40, 20, 80, 40);
        block_.SetColor(gui::clRed);
        line_.SetBounds(30, 100, 150, 0);
        line_.Frame()->SetColor(gui::clBlue);
        background_.SetName("_pagebackground");
        background_.SetBounds(0, 0, page_.Width(), page_.Height());
        background_.SetColor(gui::clWhite);
        background_.Frame()->SetColor(gui::clWhite);
    }

    // The pages' run as the export driver makes it: each page begun, its objects, the page ended.
    void Run(TrptCustomImageExport& filter, int pages, bool withBackground = false)
    {
        filter.Report = &report_;
        ASSERT_TRUE(filter.BeginExport());
        for (int i = 0; i < pages; ++i) {
            filter.BeginPage(&page_, i);
            if (withBackground)
                filter.ExportObject(&background_);
            filter.ExportObject(&block_);
            filter.ExportObject(&line_);
            filter.EndPage(&page_, i);
        }
        filter.EndExport();
    }

    std::string RunToStream(TrptCustomImageExport& filter)
    {
        rtl::TStringStream out;
        filter.OutputStream = &out;
        Run(filter, 1);
        return out.DataString();
    }

    int PageWidth(double scale) const { return int(std::lround(page_.Width() * scale)); }
    int PageHeight(double scale) const { return int(std::lround(page_.Height() * scale)); }

    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};
    report::TrptReportPage page_{nullptr};
    report::TrptShapeView block_{nullptr, report::skRectangle};
    report::TrptLineView line_{nullptr};
    report::TrptShapeView background_{nullptr, report::skRectangle};
    testsupport::ScratchFolder folder_;
};

std::string Identify(const std::string& path, const std::string& format = "%m %w %h")
{
    const testsupport::ToolResult result = testsupport::RunTool({"identify", "-format", format, path});
    EXPECT_EQ(result.exitCode, 0);
    return result.output;
}

// ImageMagick's reading of a picture, three bytes a pixel.
std::string DecodedRGB(const std::string& path)
{
    const testsupport::ToolResult result = testsupport::RunTool({"convert", path, "-depth", "8", "rgb:-"});
    EXPECT_EQ(result.exitCode, 0);
    return result.output;
}

TEST_F(ImageExportTest, SeparateFilesAreNumberedByThePagesBegun)
{
    exporting::TrptJPEGExport filter(nullptr);
    filter.SetFileName(folder_.Path("/r.jpg"));
    Run(filter, 3);
    for (const char* name : {"/r.1.jpg", "/r.2.jpg", "/r.3.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Identify(folder_.Path(name)),
                  "JPEG " + std::to_string(PageWidth(1)) + " " + std::to_string(PageHeight(1)));
    }
    ASSERT_NE(filter.ProducedFiles(), nullptr);
    EXPECT_EQ(filter.ProducedFiles()->Count(), 3);

    // The range 2-3: the driver begins two pages, and the numbers count those.
    std::filesystem::remove_all(folder_.Path("/r.1.jpg"));
    std::filesystem::remove_all(folder_.Path("/r.2.jpg"));
    std::filesystem::remove_all(folder_.Path("/r.3.jpg"));
    Run(filter, 2);
    EXPECT_TRUE(std::filesystem::exists(folder_.Path("/r.1.jpg")));
    EXPECT_TRUE(std::filesystem::exists(folder_.Path("/r.2.jpg")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path("/r.3.jpg")));
}

// The objects draw where their bounds put them, at the scale ImageDpi gives: the block's fill inside its
// frame, the line's pixels on its row, white elsewhere.
TEST_F(ImageExportTest, ObjectsDrawAtTheResolutionsScale)
{
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        const double scale = dpi / 96.0;
        exporting::TrptBMPExport filter(nullptr);
        filter.ImageDpi = dpi;
        const win::Image picture = win::ReadBmp(RunToStream(filter));
        ASSERT_EQ(picture.Width(), PageWidth(scale));
        ASSERT_EQ(picture.Height(), PageHeight(scale));
        EXPECT_EQ(picture.Pixel(int(80 * scale), int(40 * scale)), kRed);
        EXPECT_EQ(picture.Pixel(int(40 * scale) + 3, int(20 * scale) + 3), kRed);
        EXPECT_EQ(picture.Pixel(int(35 * scale), int(40 * scale)), kWhite);
        EXPECT_EQ(picture.Pixel(int(125 * scale), int(40 * scale)), kWhite);
        EXPECT_EQ(picture.Pixel(int(100 * scale), int(100 * scale)), kBlue);
        EXPECT_EQ(picture.Pixel(int(100 * scale), int(100 * scale) + 4), kWhite);
        EXPECT_EQ(picture.Pixel(int(20 * scale), int(100 * scale)), kWhite);
    }
}

// TIFF and GIF decode to exactly the BMP's pixels, JPEG closely; every file says its format and size.
TEST_F(ImageExportTest, EveryFormatHoldsThePagesPixels)
{
    exporting::TrptBMPExport bmp(nullptr);
    bmp.SetFileName(folder_.Path("/p.bmp"));
    bmp.SeparateFiles = false;
    Run(bmp, 1);
    const std::string reference = DecodedRGB(folder_.Path("/p.bmp"));
    const std::string size = std::to_string(PageWidth(1)) + " " + std::to_string(PageHeight(1));
    EXPECT_EQ(Identify(folder_.Path("/p.bmp")), "BMP3 " + size);

    exporting::TrptTIFFExport tiff(nullptr);
    exporting::TrptGIFExport gif(nullptr);
    exporting::TrptJPEGExport jpeg(nullptr);
    jpeg.SetJPEGQuality(55);
    struct Case {
        TrptCustomImageExport* filter;
        const char* name;
        const char* format;
    };
    for (const Case& c : {Case{&tiff, "/p.tif", "TIFF"}, Case{&gif, "/p.gif", "GIF"}, Case{&jpeg, "/p.jpg", "JPEG"}}) {
        SCOPED_TRACE(c.format);
        c.filter->SetFileName(folder_.Path(c.name));
        c.filter->SeparateFiles = false;
        Run(*c.filter, 1);
        EXPECT_EQ(Identify(folder_.Path(c.name)), std::string(c.format) + " " + size);
        const std::string decoded = DecodedRGB(folder_.Path(c.name));
        ASSERT_EQ(decoded.size(), reference.size());
        if (c.filter == &jpeg) {
            double difference = 0;
            for (std::size_t i = 0; i < decoded.size(); ++i)
                difference += std::abs(int(std::uint8_t(decoded[i])) - int(std::uint8_t(reference[i])));
            EXPECT_LT(difference / double(decoded.size()) / 255.0, 0.03);
        } else {
            EXPECT_TRUE(decoded == reference);
        }
    }
    EXPECT_EQ(Identify(folder_.Path("/p.jpg"), "%Q"), "55");
}

TEST_F(ImageExportTest, MonochromePagesAreBlackAndWhiteOnly)
{
    exporting::TrptBMPExport filter(nullptr);
    filter.SetMonochrome(true);
    const win::Image picture = win::ReadBmp(RunToStream(filter));
    for (const std::uint32_t pixel : picture.Pixels())
        ASSERT_TRUE(pixel == kWhite || pixel == 0xFF000000u) << std::hex << pixel;
}

// Cropped: the objects' bounding rectangle and one pixel right and below; the page background, which
// covers the page, does not count.
TEST_F(ImageExportTest, CroppingKeepsWhatTheObjectsCover)
{
    exporting::TrptBMPExport filter(nullptr);
    filter.SetCropImages(true);
    rtl::TStringStream out;
    filter.OutputStream = &out;
    Run(filter, 1, true);
    const win::Image picture = win::ReadBmp(out.DataString());
    // The line runs from 30 to 180 across, the block from 20 down to the line at 100.
    EXPECT_EQ(picture.Width(), 180 - 30 + 1);
    EXPECT_EQ(picture.Height(), 100 - 20 + 1);
    EXPECT_EQ(picture.Pixel(80 - 30, 40 - 20), kRed);
    EXPECT_EQ(picture.Pixel(100 - 30, 100 - 20), kBlue);
}

// A page where only the background drew has no covered rectangle: it is written whole, so the numbering
// has no gap and a stream gets its picture.
TEST_F(ImageExportTest, ACroppedPageWithOnlyItsBackgroundIsWrittenWhole)
{
    exporting::TrptBMPExport filter(nullptr);
    filter.SetCropImages(true);
    filter.SetFileName(folder_.Path("/r.bmp"));
    filter.Report = &report_;
    ASSERT_TRUE(filter.BeginExport());
    for (int i = 0; i < 3; ++i) {
        filter.BeginPage(&page_, i);
        filter.ExportObject(&background_);
        if (i != 1)
            filter.ExportObject(&block_);
        filter.EndPage(&page_, i);
    }
    filter.EndExport();
    const std::string block = std::to_string(120 - 40 + 1) + " " + std::to_string(60 - 20 + 1);
    EXPECT_EQ(Identify(folder_.Path("/r.1.bmp"), "%w %h"), block);
    EXPECT_EQ(Identify(folder_.Path("/r.2.bmp"), "%w %h"), std::to_string(PageWidth(1)) + " " + std::to_string(PageHeight(1)));
    EXPECT_EQ(Identify(folder_.Path("/r.3.bmp"), "%w %h"), block);

    rtl::TStringStream out;
    filter.OutputStream = &out;
    ASSERT_TRUE(filter.BeginExport());
    filter.BeginPage(&page_, 0);
    filter.ExportObject(&background_);
    filter.EndPage(&page_, 0);
    filter.EndExport();
    const win::Image picture = win::ReadBmp(out.DataString());
    EXPECT_EQ(picture.Width(), PageWidth(1));
    EXPECT_EQ(picture.Height(), PageHeight(1));
    EXPECT_EQ(picture.Pixel(10, 10), kWhite);
}

// All pages one below the other: 100 A4 pages at 96 dpi would be far higher than the 30,000 pixels a
// picture may have; the objects of the pages below are lost.
TEST_F(ImageExportTest, OneTallPictureStopsAt30000Pixels)
{
    fakes_.pages->pageCount = 100;
    exporting::TrptBMPExport filter(nullptr);
    filter.SetMonochrome(true);
    filter.SeparateFiles = false;
    rtl::TStringStream out;
    filter.OutputStream = &out;
    Run(filter, 100);
    const win::Image picture = win::ReadBmp(out.DataString());
    EXPECT_EQ(picture.Width(), PageWidth(1));
    EXPECT_EQ(picture.Height(), 30000);
    // The second page's block sits one page height lower.
    EXPECT_EQ(picture.Pixel(80, PageHeight(1) + 40), 0xFF000000u);
}

TEST_F(ImageExportTest, UnattendedExportsNameTheirFileInTheTemporaryFolder)
{
    report_.FileName = "C:\\reports\\energy.fr3";
    fakes_.pages->pageCount = 2;
    exporting::TrptGIFExport filter(nullptr);
    filter.Unattended = true;
    Run(filter, 2);
    EXPECT_FALSE(filter.SeparateFiles);
    EXPECT_EQ(filter.FileName(), report::rptGetTempPath() + "energy.gif");
    ASSERT_NE(filter.ProducedFiles(), nullptr);
    ASSERT_EQ(filter.ProducedFiles()->Count(), 1);
    const std::string written = filter.ProducedFiles()->Strings(0);
    EXPECT_EQ(Identify(written), "GIF " + std::to_string(PageWidth(1)) + " " + std::to_string(PageHeight(1) * 2));
    std::filesystem::remove(written);
}

// Bad settings and output: the resolution out of range and pictures too large are refused with their
// values named, writers' failures go as NewSilentMode says (the BMP's reach the driver), and no file
// keeps the target's name half-written.
TEST_F(ImageExportTest, FailuresAreReportedAndLeaveNoFile)
{
    report_.EngineOptions()->NewSilentMode = report::simSilent;
    struct Case {
        int dpi;
        bool begins;
        const char* message;
    };
    for (const Case& c : {Case{0, false, "Resolution 0 dpi"}, Case{6554, false, "Resolution 6554 dpi"},
                          Case{6553, true, "Picture too large ("}}) {
        SCOPED_TRACE(c.dpi);
        report_.Errors().Clear();
        exporting::TrptTIFFExport filter(nullptr);
        filter.Report = &report_;
        filter.ImageDpi = c.dpi;
        filter.SetFileName(folder_.Path("/big.tif"));
        EXPECT_EQ(filter.BeginExport(), c.begins);
        if (c.begins) {
            filter.BeginPage(&page_, 0);
            filter.ExportObject(&block_);
            filter.EndPage(&page_, 0);
            filter.EndExport();
        }
        ASSERT_EQ(report_.Errors().Count(), 1);
        EXPECT_EQ(report_.Errors().Strings(0).rfind(c.message, 0), 0u) << report_.Errors().Strings(0);
        EXPECT_TRUE(std::filesystem::is_empty(folder_.Folder()));
    }

    // A folder where the picture should go.
    std::filesystem::create_directory(folder_.Path("/taken.1.gif"));
    report_.Errors().Clear();
    exporting::TrptGIFExport gif(nullptr);
    gif.SetFileName(folder_.Path("/taken.gif"));
    Run(gif, 1);
    EXPECT_EQ(report_.Errors().Count(), 1);

    report_.EngineOptions()->NewSilentMode = report::simReThrow;
    exporting::TrptJPEGExport jpeg(nullptr);
    jpeg.SetFileName(folder_.Path("/taken.gif"));
    jpeg.FileExtension = ".gif";
    EXPECT_THROW(Run(jpeg, 1), rtl::Exception);

    report_.EngineOptions()->NewSilentMode = report::simSilent;
    exporting::TrptBMPExport bmp(nullptr);
    bmp.SetFileName(folder_.Path("/taken.gif"));
    bmp.FileExtension = ".gif";
    EXPECT_THROW(Run(bmp, 1), rtl::Exception);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path("/taken.1.gif")));
}

}  // namespace
