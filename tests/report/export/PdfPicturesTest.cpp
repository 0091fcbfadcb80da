// The pictures of a PDF document: whatever the pictures before drew and left behind, each one's JPEG data
// are those of its drawing on a fresh white bitmap, at its own size and quality.

#include "report/export/rptPDFPictures.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/imaging/JpegCodec.h"
#include "tests/report/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Drawing = std::function<void(gui::TCanvas&)>;

class PdfPicturesTest : public export_test::ExportTest {};

// The drawing on a bitmap of its own, read back opaque and compressed.
std::string FreshJpeg(int width, int height, int quality, const Drawing& draw)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(gui::clWhite);
    bitmap.Canvas()->FillRect({0, 0, width, height});
    draw(*bitmap.Canvas());
    return win::WriteJpeg(gui::ImageOfBitmap(bitmap.Handle()), quality);
}

TEST_F(PdfPicturesTest, EachPictureIsItsDrawingOnAFreshBitmap)
{
    const Drawing redEllipse = [](gui::TCanvas& canvas) {
        canvas.Brush()->SetColor(gui::clRed);
        canvas.Pen()->SetColor(gui::clBlue);
        canvas.Pen()->SetWidth(3);
        canvas.Ellipse(2, 2, 70, 38);
    };
    const Drawing boldText = [](gui::TCanvas& canvas) {
        canvas.Font()->SetName("Arial");
        canvas.Font()->SetSize(14);
        canvas.Font()->SetStyle(1 << gui::fsBold);
        canvas.TextOut(3, 5, "kWh 1,234");
    };
    const Drawing defaults = [](gui::TCanvas& canvas) {
        canvas.Rectangle(5, 5, 60, 30);
        canvas.TextOut(8, 8, "Fan");
    };
    const Drawing clipped = [](gui::TCanvas& canvas) {
        win::IntersectClipRect(canvas.Handle(), 0, 0, 10, 10);
        canvas.Brush()->SetColor(gui::clGreen);
        canvas.FillRect({0, 0, 81, 41});
    };
    const Drawing blueFill = [](gui::TCanvas& canvas) {
        canvas.Brush()->SetColor(gui::clNavy);
        canvas.FillRect({0, 0, 81, 41});
    };
    struct Case {
        const char* name;
        int width, height, quality;
        const Drawing* draw;
    };
    // In this order: repeats, the same pixels at another quality, state a drawing leaves, other sizes.
    const Case cases[] = {
        {"an ellipse", 81, 41, 85, &redEllipse},
        {"the same ellipse", 81, 41, 85, &redEllipse},
        {"text of the same size", 81, 41, 80, &boldText},
        {"the same text at another quality", 81, 41, 85, &boldText},
        {"default pen, brush and font", 81, 41, 85, &defaults},
        {"a clipped fill", 81, 41, 80, &clipped},
        {"a whole fill after the clip", 81, 41, 80, &blueFill},
        {"another size", 30, 200, 80, &redEllipse},
        {"back to the first size", 81, 41, 85, &redEllipse},
        {"one pixel", 1, 1, 85, &defaults},
    };
    exporting::TrptPDFPictures pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = FreshJpeg(c.width, c.height, c.quality, *c.draw);
        EXPECT_EQ(pictures.Jpeg(c.width, c.height, c.quality, *c.draw), expected);
    }
}

// A drawing that fails passes its exception on; the next picture, of the same size, is drawn whole.
TEST_F(PdfPicturesTest, AFailedDrawingLeavesTheNextPictureWhole)
{
    exporting::TrptPDFPictures pictures;
    const Drawing failing = [](gui::TCanvas& canvas) {
        canvas.Brush()->SetColor(gui::clRed);
        canvas.FillRect({0, 0, 20, 20});
        throw std::runtime_error("no picture");
    };
    const Drawing ellipse = [](gui::TCanvas& canvas) { canvas.Ellipse(1, 1, 19, 19); };
    const std::string first = pictures.Jpeg(20, 20, 80, ellipse);
    EXPECT_THROW(pictures.Jpeg(20, 20, 80, failing), std::runtime_error);
    EXPECT_EQ(pictures.Jpeg(20, 20, 80, ellipse), first);
    EXPECT_EQ(first, FreshJpeg(20, 20, 80, ellipse));
}

}  // namespace
