// What the printer puts on paper is what the preview draws: a three-page prepared report (memos in
// three fonts with bold and italic tags, rotated text, every frame style, shapes, arrows, a smoothed
// picture) printed through the file printer equals, pixel for pixel inside the printable area, the pages
// drawn on a white bitmap of the sheet at the printer's resolution; a view not to be printed is drawn
// but left off paper. To a file, the job is PWG raster that the printing system's reader takes.

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/PngCodec.h"
#include "platform/printing/FilePrinter.h"
#include "platform/rtl/Streams.h"
#include "platform/win/testing/TestDriver.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/pages/rptPreviewPages.h"
#include "report/preview/rptPreview.h"
#include "report/preview/rptPreviewWorkspace.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each test gets a fixture that sets up a file printer in a scratch folder, loads the proof report
// and prepares three pages from it. The tests then print that store and read back what the printer
// left: page images compared with pages drawn straight onto a bitmap, the same images compared
// with pixels read from a preview window, or a single raster file read through CUPS. The
// comparisons work in sheet coordinates, counting dots from the paper's corner, so the constants
// here, the printer's settings and the report's page size must agree.
constexpr int kProofDpi = 127;
// A4 at 127 dots per inch, and the 4 mm margins in dots.
constexpr int kSheetWidth = 1050;
// 127 dots per inch is exactly 5 dots per millimetre, so lengths in whole millimetres need no
// rounding: 210 mm is 1050 dots and 297 mm is 1485.
constexpr int kSheetHeight = 1485;
// 4 mm at 5 dots each. It must follow the Margins entry written to printers.ini, since the
// comparisons leave out this border on all four sides.
constexpr int kProofMargin = 20;

// GoogleTest builds a new fixture for each test, so the folder, the printer and the prepared pages
// are not shared between tests, and a test's first job is numbered 0001.
class PaperEqualsDrawingTest : public ::testing::Test {
protected:
    PaperEqualsDrawingTest()
    {
        report = std::make_unique<report::TrptReport>(nullptr);
        report->LoadFromFile(std::string(RIVUVE_FIXTURES) + "/report/proof-source.xml");
        // The fatal ASSERT macros cannot be used in a constructor, so a failed load is recorded
        // here and the set-up goes on.
        EXPECT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
        report->PrintOptions()->ShowDialog = false;
        // The pages are filled as the last pass of a run fills them: whole differences, printability too.
        report->Engine()->SetFinalPass(true);
        // The proof report must hold these four objects under these names and of these types, as
        // the results of the casts are used unchecked.
        auto* page = dynamic_cast<report::TrptReportPage*>(report->FindObject("Page1"));
        auto* body = dynamic_cast<report::TrptBand*>(report->FindObject("Body"));
        auto* logo = dynamic_cast<report::TrptPictureView*>(report->FindObject("Logo"));
        draft = dynamic_cast<report::TrptMemoView*>(report->FindObject("Draft"));
        rtl::TStringStream picture(Checkerboard());
        logo->LoadPictureFromStream(picture, true);
        report::TrptPreviewPages& pages = dynamic_cast<report::TrptPreviewPages&>(*report->PreviewPages());
        pages.BeginPreparation();
        pages.AddSourcePage(page);
        // Draft's printability is set before the band is added, so that the third prepared page,
        // index 2 in the tests, carries it as not printable while the first two print it.
        for (int n = 1; n <= 3; ++n) {
            pages.AddPage(page);
            draft->SetPrintable(n != 3);
            pages.AddObject(body);
        }
        pages.EndPreparation();
    }

    // A small picture of many colours, which smoothing blends.
    static std::string Checkerboard()
    {
        gui::TBitmap bitmap;
        bitmap.SetPixelFormat(gui::pf24bit);
        bitmap.SetSize(6, 4);
        // Neighbouring pixels alternate between two base colours, shifted by column: (0,0) is
        // 0xF0E020, and (1,0) is 0x2060C0 + 0x101010 = 0x3070D0.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                bitmap.Canvas()->SetPixels(x, y, gui::TColor(((x + y) % 2 ? 0x2060C0 : 0xF0E020) + x * 0x101010));
        rtl::TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // The length is passed because bitmap data contains zero bytes, at which a string built
        // from the pointer alone would end.
        return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
    }

    // The page drawn as the preview draws it, on a white sheet at the printer's resolution.
    std::vector<std::uint32_t> Drawn(int index)
    {
        gui::TBitmap sheet;
        sheet.SetPixelFormat(gui::pf32bit);
        sheet.SetSize(kSheetWidth, kSheetHeight);
        // The sheet is filled first so that dots the page leaves untouched are white, the value
        // the tests take for no ink.
        sheet.Canvas()->Brush()->SetColor(gui::clWhite);
        sheet.Canvas()->FillRect({0, 0, kSheetWidth, kSheetHeight});
        // Report units are 96 to the inch, so the scale is 127 / 96, about 1.323. The zero offsets
        // put the page's corner on the bitmap's corner, as in the printed images.
        report->PreviewPages()->DrawPage(index, sheet.Canvas(), kProofDpi / 96.0, kProofDpi / 96.0, 0, 0);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kSheetHeight; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(sheet.ScanLine(y));
            for (int x = 0; x < kSheetWidth; ++x)
                pixels.push_back(row[x] & 0xFFFFFF);
        }
        return pixels;
    }

    // The Draft memo's device rectangle on the sheet.
    win::RECT DraftOnSheet() const
    {
        // The memo's position is relative to the page's 10 mm margins, which come to about 50 dots
        // here. The result is widened by 2 dots on each side, so that rounding and edge dots of
        // the memo do not count as differences outside it.
        const double scale = kProofDpi / 96.0;
        const double margin = 10 * 3.77953 * scale;
        return {int(margin + draft->AbsLeft() * scale) - 2, int(margin + draft->AbsTop() * scale) - 2,
                int(margin + (draft->AbsLeft() + draft->Width()) * scale) + 2,
                int(margin + (draft->AbsTop() + draft->Height()) * scale) + 2};
    }

    // Declared before library_, whose set-up writes into this folder; members are built in order
    // of declaration and destroyed in reverse, so the folder also outlives the printer and the
    // report.
    testsupport::ScratchFolder files;

private:
    report_test::ReportLibrary library_{[this] {
        // The resolution and margins must match kProofDpi and kProofMargin: another resolution
        // changes the image size, and wider margins would cut ink the comparison expects.
        files.WriteFile("printers.ini", "[Proof]\nPapers=A4\nResolutions=127\nMargins=4\nColor=Yes\n");
        win::SetPrintBackend(win::MakeFilePrinter(files.Folder()));
    }};

protected:
    // Comes after library_, so the report is created once the library is set up and is destroyed
    // before it.
    std::unique_ptr<report::TrptReport> report;
    // Points into the report, which owns the memo.
    report::TrptMemoView* draft = nullptr;
};

TEST_F(PaperEqualsDrawingTest, EveryPrintedPageIsTheDrawnPage)
{
    ASSERT_EQ(report::PrinterItems().CurrentPrinter()->Name(), "Proof");
    ASSERT_TRUE(report->Print()) << report->Errors().Text();
    const std::string job = files.Path("0001-Proof sheet/");
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const std::string file = job + "page-000" + std::to_string(index + 1) + ".png";
        const win::Image paper = win::ReadPng(testsupport::ReadBytes(file));
        ASSERT_EQ(paper.Width(), kSheetWidth);
        ASSERT_EQ(paper.Height(), kSheetHeight);
        const std::vector<std::uint32_t> drawn = Drawn(index);
        const win::RECT draftArea = DraftOnSheet();
        int differences = 0, inkOnPaper = 0, draftInk = 0, draftOnPaper = 0;
        std::string first;
        // Only the printable area is compared, columns 20 to 1029 and rows 20 to 1464, because the
        // drawing may have ink in the margins where the printer puts none.
        for (int y = kProofMargin; y < kSheetHeight - kProofMargin; ++y)
            for (int x = kProofMargin; x < kSheetWidth - kProofMargin; ++x) {
                // The top byte is masked off on both sides, so that only the colour is compared.
                const std::uint32_t onPaper = paper.Pixel(x, y) & 0xFFFFFF;
                // Drawn returns the rows one after another without padding: the dot at (20, 20) is
                // element 20 * 1050 + 20 = 21020.
                const std::uint32_t onSheet = drawn[std::size_t(y) * kSheetWidth + std::size_t(x)];
                inkOnPaper += onPaper != 0xFFFFFF;
                const bool inDraft = x >= draftArea.left && x < draftArea.right && y >= draftArea.top
                                     && y < draftArea.bottom;
                // On the third page the two images are meant to differ inside Draft, so its dots
                // are counted separately and kept out of the differences.
                if (index == 2 && inDraft) {
                    draftInk += onSheet != 0xFFFFFF;
                    draftOnPaper += onPaper != 0xFFFFFF;
                    continue;
                }
                // The counter goes up only on a mismatch, and the position is kept when it was
                // still zero, so the message names the topmost mismatch, the leftmost in its row.
                if (onPaper != onSheet && differences++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(differences, 0) << "first at " << first;
        // Two blank pages would be equal too; this minimum of inked dots keeps the comparison from
        // passing on nothing.
        EXPECT_GT(inkOnPaper, 10000) << "the page is not empty";
        if (index == 2) {
            EXPECT_GT(draftInk, 1000) << "the preview shows the view";
            EXPECT_EQ(draftOnPaper, 0) << "the paper does not";
        }
    }
    const std::optional<std::string> identify = testsupport::FindProgram("identify");
    // The skip returns from the test, so it comes after the pixel checks and gives up only the
    // resolution check.
    if (!identify) {
        GTEST_SKIP() << "ImageMagick identify is not installed; the resolution is not checked";
    }
    // The factor 2.54 turns dots per centimetre into dots per inch: 50 becomes 127.
    const testsupport::ToolResult described = testsupport::RunProgram(
        *identify, {"-format", "%w %h %[fx:round(resolution.x*2.54)]x%[fx:round(resolution.y*2.54)]", job + "page-0002.png"});
    EXPECT_EQ(described.exitCode, 0) << described.output;
    EXPECT_EQ(described.output, "1050 1485 127x127");
}

TEST_F(PaperEqualsDrawingTest, PrintedFromThePreviewEachPageIsThePreviewWindowsDrawing)
{
    // At this zoom a page on screen has as many pixels as the sheet has dots, so the two can be
    // compared one to one without resampling.
    constexpr double kZoom = kProofDpi / 96.0;
    gui::TForm form(nullptr);
    auto* preview = new report::TrptPreview(&form);
    preview->SetParent(&form);
    preview->SetAlign(gui::alClient);
    preview->SetBorderStyle(gui::bsNone);
    report->SetPreview(preview);
    report->ShowPreparedReport();
    preview->SetZoom(kZoom);
    // Offsets round halves to even: the page is to start at even coordinates, as on paper at 0.
    form.SetBounds(0, 0, 1200, 1600);
    form.Show();
    report::TrptPreviewWorkspace& workspace = *preview->Workspace();
    // Changing the window's width moves the page within it. The first pass sets the width already
    // in force and the next ones try 1201 to 1203; if none gives even coordinates, the assertions
    // below end the test.
    for (int width = 1200; width < 1204 && (workspace.PageRect(0).left % 2 != 0 || workspace.PageRect(0).top % 2 != 0);
         ++width)
        form.SetWidth(width);
    ASSERT_EQ(workspace.PageRect(0).left % 2, 0);
    ASSERT_EQ(workspace.PageRect(0).top % 2, 0);
    ASSERT_EQ(workspace.PageRect(0).right - workspace.PageRect(0).left, kSheetWidth);

    preview->PrintPages();
    ASSERT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
    const std::string job = files.Path("0001-Proof sheet/");
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // Page numbers count from 1, while PageRect and the image names built below start from
        // index 0.
        preview->SetPageNo(index + 1);
        // The window must be repainted before its pixels are read, or they could still show the
        // previous page; processing the messages lets the pending paint happen now.
        workspace.Invalidate();
        gui::Application()->ProcessMessages();
        const win::RECT sheet = workspace.PageRect(index);
        const win::POINT scroll = workspace.ScrollOffset();
        // PageRect does not take the scrolling into account, so the offset is subtracted here and
        // for each pixel read. A page reaching below the window would have rows with no pixels to
        // read.
        ASSERT_LE(sheet.bottom - scroll.y, workspace.ClientHeight()) << "the whole page is in view";
        const win::Image paper = win::ReadPng(testsupport::ReadBytes(job + "page-000" + std::to_string(index + 1) + ".png"));
        const win::RECT draftArea = DraftOnSheet();
        int differences = 0, ink = 0;
        std::string first;
        for (int y = kProofMargin; y < kSheetHeight - kProofMargin; ++y)
            for (int x = kProofMargin; x < kSheetWidth - kProofMargin; ++x) {
                if (index == 2 && x >= draftArea.left && x < draftArea.right && y >= draftArea.top && y < draftArea.bottom)
                    continue;  // shown, not printed
                const std::uint32_t onPaper = paper.Pixel(x, y) & 0xFFFFFF;
                const win::COLORREF shown =
                    win::TestDriver::PixelAt(workspace.Handle(), sheet.left - scroll.x + x, sheet.top - scroll.y + y);
                // A COLORREF keeps red in its lowest byte, the images in their highest colour
                // byte, so the channels are put in the images' order: pure red 0x0000FF becomes
                // 0xFF0000.
                const std::uint32_t onScreen =
                    (std::uint32_t(win::GetRValue(shown)) << 16) | (std::uint32_t(win::GetGValue(shown)) << 8) | win::GetBValue(shown);
                ink += onPaper != 0xFFFFFF;
                if (onPaper != onScreen && differences++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(differences, 0) << "first at " << first;
        EXPECT_GT(ink, 10000) << "the page is not empty";
    }
}

TEST_F(PaperEqualsDrawingTest, ToAFileTheJobIsRasterThePrintingSystemReads)
{
    // With a file name set, the job goes into this one file instead of a folder of page images.
    report::PrinterItems().CurrentPrinter()->FileName = files.Path("proof.pwg");
    ASSERT_TRUE(report->Print()) << report->Errors().Text();
    const int fd = ::open(files.Path("proof.pwg").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    ASSERT_NE(raster, nullptr);
    cups_page_header2_t header;
    int pages = 0;
    // Reading a header returns zero at the end of the stream, which ends the loop and leaves the
    // number of pages read.
    while (cupsRasterReadHeader2(raster, &header)) {
        ++pages;
        EXPECT_EQ(header.cupsWidth, unsigned(kSheetWidth));
        EXPECT_EQ(header.cupsHeight, unsigned(kSheetHeight));
        // The rows of a page lie between its header and the next one, so all are read, into one
        // reused buffer, even though their content is not compared; otherwise the next header
        // would be read from the middle of the pixels.
        std::vector<unsigned char> row(header.cupsBytesPerLine);
        for (unsigned y = 0; y < header.cupsHeight; ++y)
            cupsRasterReadPixels(raster, row.data(), header.cupsBytesPerLine);
    }
    // Closing the raster stream leaves the descriptor open, so it is closed separately, and only
    // afterwards.
    cupsRasterClose(raster);
    ::close(fd);
    EXPECT_EQ(pages, 3);
    EXPECT_FALSE(std::filesystem::exists(files.Path("0001-Proof sheet"))) << "no job folder besides the file";
}

}  // namespace
