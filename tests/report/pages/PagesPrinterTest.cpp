// Printing prepared pages on the memory back end's printers: which pages in which order, the paper and
// bin each sheet gets, copies and collation with duplex, the four print modes and their geometry, and
// jobs that are refused, cancelled or fail, each ending as the caller must be able to tell.

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Method.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/pages/rptPagesPrinter.h"
#include "report/preview/rptPrintDialog.h"
#include "report/pages/rptPreviewPages.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using report_test::A3;
using report_test::A4;
using report_test::A5;

constexpr int kDpi = 50;

// An A4 printer that also has A3 and A5, two trays and two-sided printing.
win::MemoryPrintBackend::Printer Office()
{
    auto printer = win::MemoryPrintBackend::MakePrinter("Office", {kDpi, kDpi}, {A4(), A3(), A5()});
    printer.capabilities.duplex = true;
    printer.capabilities.sources = {{"tray-1", "Tray 1"}, {"tray-2", "Tray 2"}};
    return printer;
}

// The rows of the pages the report says it prints, in order.
struct PrintedPages {
    std::vector<std::string> rows;
    std::vector<int> copies;
    void Page(report::TrptReportPage* page, int copyNo)
    {
        for (report::TrptComponent* object : page->AllObjects())
            if (auto* memo = dynamic_cast<report::TrptMemoView*>(object); memo && memo->Name() == "Value")
                rows.push_back(rtl::WideToAnsi(memo->Text()).substr(0, 5));
        copies.push_back(copyNo);
    }
};

bool Blank(const win::MemoryPrintBackend::Page& sheet)
{
    return std::all_of(sheet.pixels.begin(), sheet.pixels.end(), [&](std::uint32_t p) { return p == sheet.pixels[0]; });
}

class PrintPagesTest : public report_test::ReportWindowTest {
protected:
    explicit PrintPagesTest(std::vector<win::MemoryPrintBackend::Printer> printers = {Office()})
        : ReportWindowTest(std::move(printers))
    {
        report::SetEngineFactory([this](report::TrptReport& made) {
            auto engine = std::make_unique<report_test::FakeEngine>(made, log);
            this->engine = engine.get();
            return engine;
        });
        report::SetReportScriptFactory([this](report::TrptReport& made) {
            return std::make_unique<report_test::FakeScript>(made, log);
        });
        report = std::make_unique<report::TrptReport>(nullptr);
        report->LoadFromFile(std::string(RIVUVE_FIXTURES) + "/report/prepared-source.xml");
        engine->SetFinalPass(true);
        page = dynamic_cast<report::TrptReportPage*>(report->FindObject("Page1"));
        header = dynamic_cast<report::TrptBand*>(report->FindObject("PageHeader1"));
        band = dynamic_cast<report::TrptBand*>(report->FindObject("MasterData1"));
        value = dynamic_cast<report::TrptMemoView*>(report->FindObject("Value"));
        options().ShowDialog = false;
        report->OnPrintPage = rtl::MethodOf<&PrintedPages::Page>(&printed);
    }

    report::TrptPrintOptions& options() { return *report->PrintOptions(); }
    report::TrptPreviewPages& Pages() { return dynamic_cast<report::TrptPreviewPages&>(*report->PreviewPages()); }

    // count pages "Row 1" .. of the page as set up, each a header and the data band, in the report's
    // store or the one given.
    void Prepare(int count, const std::function<void(report::TrptReportPage&)>& setUp = {},
                 report::TrptPreviewPages* into = nullptr)
    {
        if (setUp)
            setUp(*page);
        report::TrptPreviewPages& pages = into ? *into : Pages();
        pages.Clear();
        pages.BeginPreparation();
        pages.BeginPass();
        pages.AddSourcePage(page);
        for (int n = 1; n <= count; ++n) {
            pages.AddPage(page);
            pages.AddObject(header);
            value->SetText("Row " + std::to_string(n));
            pages.AddObject(band);
        }
        pages.EndPreparation();
    }
    const win::MemoryPrintBackend::Job& Job() const { return backend->Jobs().back(); }
    std::vector<std::string> Rows(std::initializer_list<int> numbers) const
    {
        std::vector<std::string> rows;
        for (int n : numbers)
            rows.push_back("Row " + std::to_string(n));
        return rows;
    }

    report_test::CallLog log;
    report_test::FakeEngine* engine = nullptr;
    std::unique_ptr<report::TrptReport> report;
    report::TrptReportPage* page = nullptr;
    report::TrptBand* header = nullptr;
    report::TrptBand* band = nullptr;
    report::TrptMemoView* value = nullptr;
    PrintedPages printed;
};

TEST_F(PrintPagesTest, PagesComeInTheOrderAndSelectionAsked)
{
    struct Case {
        const char* pageNumbers;
        report::TrptPrintPages which;
        bool reverse;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"", report::ppAll, false, {1, 2, 3, 4, 5}},
        {"2-3", report::ppAll, true, {3, 2}},
        {"", report::ppEven, false, {2, 4}},
        {"", report::ppOdd, true, {5, 3, 1}},
        {"1-99999999", report::ppAll, false, {1, 2, 3, 4, 5}},
        {"4,2", report::ppEven, false, {2, 4}},
    };
    Prepare(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageNumbers);
        options().PageNumbers = c.pageNumbers;
        options().PrintPages = c.which;
        options().Reverse = c.reverse;
        printed = {};
        ASSERT_TRUE(report->Print());
        std::vector<std::string> expected;
        for (int n : c.rows)
            expected.push_back("Row " + std::to_string(n));
        EXPECT_EQ(printed.rows, expected);
        EXPECT_EQ(Job().pages.size(), c.rows.size());
        EXPECT_TRUE(Job().finished);
    }
}

TEST_F(PrintPagesTest, TheFirstPageTakesItsBinAndTheOthersTheirs)
{
    Prepare(3, [](report::TrptReportPage& p) {
        p.Bin = 1;
        p.BinOtherPages = 2;
    });
    ASSERT_TRUE(report->Print());
    ASSERT_EQ(Job().pages.size(), 3u);
    EXPECT_EQ(Job().pages[0].setup.source.keyword, "tray-1");
    EXPECT_EQ(Job().pages[1].setup.source.keyword, "tray-2");
    EXPECT_EQ(Job().pages[2].setup.source.keyword, "tray-2");
    EXPECT_EQ(Job().pages[0].setup.paper.name, "A4");
}

TEST_F(PrintPagesTest, CollatedDuplexCopiesEachStartOnANewSheet)
{
    Prepare(3, [](report::TrptReportPage& p) { p.Duplex = report::dmVertical; });
    options().Copies = 2;
    options().Collate = true;
    ASSERT_TRUE(report->Print());
    EXPECT_EQ(printed.rows, (std::vector<std::string>{"Row 1", "Row 2", "Row 3", "Row 1", "Row 2", "Row 3"}));
    EXPECT_EQ(printed.copies, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    ASSERT_EQ(Job().pages.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Blank(Job().pages[i]), i == 3 || i == 7) << "sheet " << i;
    EXPECT_EQ(Job().ticket.copies, 1);
    EXPECT_EQ(Job().pages[0].setup.duplex, win::DMDUP_VERTICAL);
}

TEST_F(PrintPagesTest, UncollatedCopiesAreTheJobs)
{
    Prepare(2);
    options().Copies = 3;
    options().Collate = false;
    ASSERT_TRUE(report->Print());
    EXPECT_EQ(printed.rows, Rows({1, 2}));
    EXPECT_EQ(printed.copies, (std::vector<int>{1, 1}));
    EXPECT_EQ(Job().pages.size(), 2u);
    EXPECT_EQ(Job().ticket.copies, 3);
}

TEST_F(PrintPagesTest, SplitPagesTakeAsManySheetsAsTheirSizeNeeds)
{
    struct Case {
        double width, height;
        std::size_t sheets;
        bool landscape;
    };
    const Case cases[] = {
        {215, 297, 1, false},  // 5 mm too wide: shared out
        {230, 297, 2, false},  // 20 mm too wide: a piece of its own
        {420, 297, 2, false},  // A3 landscape: two upright sheets side by side
        {297, 420, 2, true},   // A3 upright: two turned sheets, one above the other
        {420, 594, 4, false},
    };
    options().PrintMode = report::pmSplit;
    options().PrintOnSheet = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Prepare(1, [&](report::TrptReportPage& p) {
            p.SetPaperWidth(c.width);
            p.SetPaperHeight(c.height);
        });
        ASSERT_TRUE(report->Print());
        EXPECT_EQ(Job().pages.size(), c.sheets);
        EXPECT_EQ(Job().pages.front().setup.orientation == win::DMORIENT_LANDSCAPE, c.landscape);
        EXPECT_EQ(Job().pages.front().setup.paper.name, "A4");
    }
}

TEST_F(PrintPagesTest, JoinedSmallPagesShareATurnedSheet)
{
    struct Case {
        std::int32_t sheet;
        const char* what;
    };
    // "Default" (the dialog's custom code) and a paper the printer lacks mean the printer's own.
    const Case cases[] = {{9, "A4"}, {256, "Default"}, {70, "A6, which the printer lacks"}};
    options().PrintMode = report::pmJoin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options().PrintOnSheet = c.sheet;
        Prepare(2, [](report::TrptReportPage& p) { p.SetPaperSize(11); });
        ASSERT_TRUE(report->Print());
        ASSERT_EQ(Job().pages.size(), 1u);
        const win::MemoryPrintBackend::Page& sheet = Job().pages[0];
        EXPECT_EQ(sheet.setup.paper.name, "A4");
        EXPECT_EQ(sheet.setup.orientation, win::DMORIENT_LANDSCAPE);
        // Two cells across: each half of the sheet has its page's frame.
        auto inked = [&](int x0, int x1) {
            for (int y = 0; y < sheet.height; ++y)
                for (int x = x0; x < x1; ++x)
                    if (sheet.Pixel(x, y) != sheet.pixels[0])
                        return true;
            return false;
        };
        EXPECT_TRUE(inked(0, sheet.width / 2));
        EXPECT_TRUE(inked(sheet.width / 2, sheet.width));
    }
}

// Prepared pages that note each page drawn, as "page/copy", in the order of the cells of the sheets.
class DrawnCells : public report::TrptPreviewPages {
public:
    using TrptPreviewPages::TrptPreviewPages;
    void DrawPage(int index, gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                  double offsetY) override
    {
        cells.push_back(std::to_string(index + 1) + "/" + std::to_string(CurrentCopy));
        TrptPreviewPages::DrawPage(index, canvas, scaleX, scaleY, offsetX, offsetY);
    }
    std::vector<std::string> cells;
};

TEST_F(PrintPagesTest, JoinedPagesPrintEveryCopyOfEveryPageOnce)
{
    // A5 landscape pages on A4 upright sheets: two cells a sheet, one above the other.
    struct Case {
        int pages, copies;
        bool collate;
        std::vector<std::string> cells;
        std::size_t sheets;
    };
    const Case cases[] = {
        // The last page's second copy needs the second cell of the last sheet.
        {2, 2, false, {"1/1", "1/2", "2/1", "2/2"}, 2},
        // Copies run on over the end of a sheet.
        {3, 3, false, {"1/1", "1/2", "1/3", "2/1", "2/2", "2/3", "3/1", "3/2", "3/3"}, 5},
        // Collated, each copy of the job is the pages once, on sheets of its own.
        {2, 2, true, {"1/1", "2/1", "1/2", "2/2"}, 2},
        {3, 2, true, {"1/1", "2/1", "3/1", "1/2", "2/2", "3/2"}, 4},
    };
    options().PrintMode = report::pmJoin;
    options().PrintOnSheet = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, " + std::to_string(c.copies) + " copies"
                     + (c.collate ? ", collated" : ""));
        options().Copies = c.copies;
        options().Collate = c.collate;
        DrawnCells pages(*report);
        Prepare(c.pages, [](report::TrptReportPage& p) {
            p.SetPaperWidth(210);
            p.SetPaperHeight(148);
        }, &pages);
        ASSERT_TRUE(report::TrptPagesPrinter(pages).Print());
        EXPECT_EQ(pages.cells, c.cells);
        EXPECT_EQ(Job().pages.size(), c.sheets);
        ASSERT_FALSE(Job().pages.empty());
        EXPECT_EQ(Job().pages[0].setup.orientation, win::DMORIENT_PORTRAIT);
        EXPECT_EQ(Job().ticket.copies, 1);
    }
}

// Prepared pages that note where each page is drawn on its sheet, in millimetres from the paper's corner.
class PlacedCells : public report::TrptPreviewPages {
public:
    using TrptPreviewPages::TrptPreviewPages;
    void DrawPage(int index, gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                  double offsetY) override
    {
        // The printer's canvas starts at its printable area, 5 mm in from the paper's corner.
        cells.push_back({index, offsetX * 25.4 / kDpi + 5, offsetY * 25.4 / kDpi + 5});
        TrptPreviewPages::DrawPage(index, canvas, scaleX, scaleY, offsetX, offsetY);
    }
    struct Cell {
        int page;
        double left, top;
    };
    std::vector<Cell> cells;
};

// How many lengths of page lie whole along sheet, counted one by one; at least one.
int WholeAlong(double sheet, double page)
{
    int count = 0;
    while ((count + 1) * page <= sheet + 1e-9)
        ++count;
    return std::max(count, 1);
}

// Joined, the pages of a sheet are those that fit it whole, upright or turned as holds more; sizes
// that do not divide the sheet evenly leave the rest of it empty, and a page larger than the sheet has one
// to itself.
TEST_F(PrintPagesTest, JoinedPagesAreThoseThatFitTheirSheetWhole)
{
    struct Case {
        double width, height;
        std::int32_t sheet;
        double sheetWidth, sheetHeight;
    };
    const Case cases[] = {
        {200, 280, 9, 210, 297}, {150, 150, 9, 210, 297}, {100, 140, 9, 210, 297}, {70, 95, 9, 210, 297},
        {148, 210, 9, 210, 297}, {105, 74, 9, 210, 297},  {210, 297, 8, 297, 420}, {160, 230, 8, 297, 420},
        {300, 400, 9, 210, 297},
    };
    constexpr int kPages = 7;
    options().PrintMode = report::pmJoin;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " mm pages");
        options().PrintOnSheet = c.sheet;
        PlacedCells pages(*report);
        Prepare(kPages, [&](report::TrptReportPage& p) {
            p.SetPaperWidth(c.width);
            p.SetPaperHeight(c.height);
        }, &pages);
        const int upright = WholeAlong(c.sheetWidth, c.width) * WholeAlong(c.sheetHeight, c.height);
        const int turned = WholeAlong(c.sheetHeight, c.width) * WholeAlong(c.sheetWidth, c.height);
        const bool landscape = turned > upright;
        const int perSheet = std::max(upright, turned);
        const double sheetWidth = landscape ? c.sheetHeight : c.sheetWidth;
        const double sheetHeight = landscape ? c.sheetWidth : c.sheetHeight;
        const bool fits = c.width <= sheetWidth && c.height <= sheetHeight;

        ASSERT_TRUE(report::TrptPagesPrinter(pages).Print());
        ASSERT_EQ(pages.cells.size(), std::size_t(kPages));
        EXPECT_EQ(Job().pages.size(), std::size_t((kPages + perSheet - 1) / perSheet));
        EXPECT_EQ(Job().pages.front().setup.orientation == win::DMORIENT_LANDSCAPE, landscape);
        for (std::size_t i = 0; i < pages.cells.size(); ++i) {
            const PlacedCells::Cell& cell = pages.cells[i];
            SCOPED_TRACE("page " + std::to_string(cell.page + 1));
            EXPECT_EQ(cell.page, int(i));
            EXPECT_GE(cell.left, -1e-6);
            EXPECT_GE(cell.top, -1e-6);
            if (fits) {
                EXPECT_LE(cell.left + c.width, sheetWidth + 1e-6) << "the page runs off the sheet's side";
                EXPECT_LE(cell.top + c.height, sheetHeight + 1e-6) << "the page runs off the sheet's foot";
            }
        }
    }
}

TEST_F(PrintPagesTest, APageBeingPrintedOutlivesTheCacheThatBuiltIt)
{
    // With one page in memory, the application looking at another page while told of this one pushes
    // this one out of the cache before it is drawn.
    report->PreviewOptions()->PagesInCache = 1;
    Prepare(2);
    struct LooksAtTheLastPage {
        report::TrptPreviewPages* pages;
        std::vector<int> copies;
        void Page(report::TrptReportPage*, int copyNo)
        {
            pages->GetPage(pages->GetPageCount() - 1);
            copies.push_back(copyNo);
        }
    } handler{&Pages(), {}};
    report->OnPrintPage = rtl::MethodOf<&LooksAtTheLastPage::Page>(&handler);
    ASSERT_TRUE(report->Print());
    EXPECT_EQ(handler.copies, (std::vector<int>{1, 1}));
    ASSERT_EQ(Job().pages.size(), 2u);
    EXPECT_FALSE(Blank(Job().pages[0]));
}

TEST_F(PrintPagesTest, ScaledPagesAreDrawnSmallerByTheNarrowerRatio)
{
    options().PrintMode = report::pmScale;
    options().PrintOnSheet = 9;
    band->SetTop(100);
    value->SetColor(gui::clBlack);
    Prepare(1, [](report::TrptReportPage& p) { p.SetPaperSize(8); });
    ASSERT_TRUE(report->Print());
    ASSERT_EQ(Job().pages.size(), 1u);
    const win::MemoryPrintBackend::Page& sheet = Job().pages[0];
    EXPECT_EQ(sheet.setup.paper.name, "A4");
    const double k = std::min(210.0 / 297.0, 297.0 / 420.0);
    EXPECT_NEAR(Pages().PrintScale, k, 1e-12);
    // The filled memo (100 x 20 at the band's top) on the printable area: the paper's corner less the
    // printer's 5 mm margin, then the page's 10 mm margin, at the printer's pixels scaled by k. The sheet
    // holds the whole paper, the printable area from 5 mm in.
    const double scale = kDpi / 96.0 * k;
    const double offset = -5 * kDpi / 25.4 + 10 * 3.77953 * scale;
    const int printable = int(std::lround(5 * kDpi / 25.4));
    const int left = printable + int(std::lround(offset));
    const int right = printable + int(std::lround(offset + scale * 100));
    const int middle = printable + int(std::lround(offset + scale * 110));
    const std::uint32_t paper = sheet.pixels[0];
    EXPECT_NE(sheet.Pixel(left, middle), paper) << "left edge at " << left;
    EXPECT_EQ(sheet.Pixel(left - 1, middle), paper);
    // The frame's right side lies on the right edge.
    EXPECT_NE(sheet.Pixel(right, middle), paper) << "right edge at " << right;
    EXPECT_EQ(sheet.Pixel(right + 1, middle), paper);
}

// The office printer, and one of the same papers that also takes sizes of the document's own.
class OwnPaperPrintTest : public PrintPagesTest {
protected:
    OwnPaperPrintTest() : PrintPagesTest({Office(), OwnSizes()}) {}

    static win::MemoryPrintBackend::Printer OwnSizes()
    {
        auto printer = Office();
        printer.name = "Own sizes";
        printer.capabilities.custom = {1000, 50000, 1000, 60000};
        return printer;
    }
};

// Printed as it is (pmDefault), a page goes on its own paper: a Letter page on a printer that lists no
// Letter goes as a size of its own where the printer takes one, else on the smallest of its papers that
// holds it, never on the printer's default A4, which cut off the page's right side. A filled memo reaching
// 208 mm across, past A4's printable 205 mm, prints whole.
TEST_F(OwnPaperPrintTest, APaperThePrinterDoesNotListIsSentAsThePagesOwnSize)
{
    value->SetColor(gui::clBlack);
    value->SetWidth(198 * report::fr01cm);
    Prepare(1, [](report::TrptReportPage& p) { p.SetPaperSize(1); });
    for (const char* printer : {"Own sizes", "Office"}) {
        SCOPED_TRACE(printer);
        options().Printer = printer;
        ASSERT_TRUE(report->Print());
        ASSERT_EQ(Job().ticket.printer, printer);
        ASSERT_EQ(Job().pages.size(), 1u);
        const win::MemoryPrintBackend::Page& sheet = Job().pages[0];
        if (sheet.setup.custom) {
            EXPECT_EQ(sheet.setup.paper.width, 21590);
            EXPECT_EQ(sheet.setup.paper.length, 27940);
        } else {
            EXPECT_EQ(sheet.setup.paper.name, "A3");
        }
        EXPECT_EQ(sheet.setup.custom, std::string(printer) == "Own sizes");
        // The memo's row: the page's 10 mm top margin, the band's 60 pixels and half the memo's 20.
        const int row = int(std::lround((10 * report::fr01cm + 70) * kDpi / 96.0));
        const int column = int(std::lround(207.0 * kDpi / 25.4));
        ASSERT_LT(column, sheet.width);
        EXPECT_EQ(sheet.Pixel(column, row), 0u) << "the memo's right end at 207 mm";
    }
}

TEST_F(PrintPagesTest, ACancelAbortsTheJobButPrintingRan)
{
    Prepare(4);
    printed = {};
    report->OnPrintPage = rtl::MethodOf<&PrintedPages::Page>(&printed);
    struct Canceller {
        report::TrptReport* report;
        PrintedPages* printed;
        void Page(report::TrptReportPage* page, int copy)
        {
            printed->Page(page, copy);
            if (printed->rows.size() == 2)
                report->SetTerminated(true);
        }
    } canceller{report.get(), &printed};
    report->OnPrintPage = rtl::MethodOf<&Canceller::Page>(&canceller);
    EXPECT_TRUE(report->Print());
    EXPECT_EQ(printed.rows, Rows({1, 2}));
    EXPECT_TRUE(Job().aborted);
    EXPECT_FALSE(Job().finished);
    EXPECT_EQ(Pages().CurrentCopy, 0);
}

TEST_F(PrintPagesTest, AJobThePrintingSystemRefusesFailsAndIsAborted)
{
    Prepare(3);
    backend->FailPages("Paper jam");
    EXPECT_FALSE(report->Print());
    EXPECT_TRUE(Job().aborted);
    EXPECT_FALSE(Job().finished);
    ASSERT_EQ(report->Errors().Count(), 1);
    EXPECT_NE(report->Errors().Strings(0).find("Paper jam"), std::string::npos) << report->Errors().Strings(0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Paper jam"), std::string::npos);
}

// A list that does not read, or names page 0 (the current page of a preview that shows none), prints
// nothing and says so, where page 0 printed nothing and said it had.
TEST_F(PrintPagesTest, APageListThatDoesNotReadFailsThePrint)
{
    Prepare(3);
    for (const char* pageNumbers : {"1,,3", "x", "0", "0-2"}) {
        SCOPED_TRACE(pageNumbers);
        report->Errors().Clear();
        options().PageNumbers = pageNumbers;
        bool result = true;
        EXPECT_NO_THROW(result = report->Print());
        EXPECT_FALSE(result);
        EXPECT_TRUE(backend->Jobs().empty());
        EXPECT_EQ(report->Errors().Count(), 1);
        if (pageNumbers[0] == '0') {
            EXPECT_EQ(report->Errors().Text(), "There is no page 0: pages are numbered from 1\r\n");
        }
        EXPECT_EQ(options().PageNumbers, pageNumbers) << "the options are the report's";
    }
}

TEST_F(PrintPagesTest, AFileInAFolderThatDoesNotExistFailsAndMakesNothing)
{
    Prepare(1);
    report::PrinterItems().CurrentPrinter()->FileName = "/nonexistent-folder/out.prn";
    EXPECT_FALSE(report->Print());
    EXPECT_EQ(report->Errors().Count(), 1);
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}

TEST_F(PrintPagesTest, ACancelledDialogPrintsNothing)
{
    Prepare(2);
    options().ShowDialog = true;
    options().Copies = 2;
    Then([&] { Press(win::VK_ESCAPE); });
    EXPECT_FALSE(report->Print());
    EXPECT_TRUE(backend->Jobs().empty());
    EXPECT_TRUE(printed.rows.empty());
}

TEST_F(PrintPagesTest, TheDialogsChoicesPrintAndThenGoAway)
{
    Prepare(3);
    options().ShowDialog = true;
    Then([&] { Press(win::VK_RETURN); });
    options().PageNumbers = "2";
    EXPECT_TRUE(report->Print());
    EXPECT_EQ(printed.rows, Rows({2}));
}

// "Current page" in the print dialog prints the page the report's preview shows; a report printed from
// outside a preview (never previewed, or after its preview closed on page 3) prints its first page, where
// it printed nothing and said it had.
TEST_F(PrintPagesTest, CurrentPagePrintsThePageShownOrTheFirstOutsideAPreview)
{
    report_test::FakePreview preview(log);
    struct Case {
        const char* what;
        bool previewed;
        int shown;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"never previewed", false, 0, Rows({1})},
        {"page 2 in the preview", true, 2, Rows({2})},
        {"after the preview closed on page 3", false, 3, Rows({1})},
    };
    options().ShowDialog = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare(3);
        report->SetPreview(c.previewed ? &preview : nullptr);
        report->PreviewPages()->PreviewPageNo = c.shown;
        printed.rows.clear();
        const std::size_t jobs = backend->Jobs().size();
        Then([&] {
            auto* dialog = dynamic_cast<report::TrptPrintDialog*>(gui::Screen()->ActiveForm());
            ASSERT_NE(dialog, nullptr);
            ClickOn(*dialog->CurPageRB);
            ClickOn(*dialog->OkB);
        });
        EXPECT_TRUE(report->Print());
        EXPECT_EQ(printed.rows, c.rows);
        ASSERT_EQ(backend->Jobs().size(), jobs + 1);
        EXPECT_EQ(Job().pages.size(), 1u);
    }
    report->SetPreview(nullptr);
}

TEST_F(PrintPagesTest, EventsAndTheLockedPreviewBracketTheJob)
{
    Prepare(2);
    report_test::FakePreview preview(log);
    report->SetPreview(&preview);
    struct Events {
        report_test::CallLog& log;
        void PrintReport(classes::TObject*) { log.Add("OnPrintReport"); }
        void AfterPrintReport(classes::TObject*) { log.Add("OnAfterPrintReport"); }
    } events{log};
    report->OnPrintReport = rtl::MethodOf<&Events::PrintReport>(&events);
    report->OnAfterPrintReport = rtl::MethodOf<&Events::AfterPrintReport>(&events);
    report->OnReportPrint = "ReportPrint";
    struct Case {
        bool destroyForms;
        std::vector<std::string> calls;
    };
    // The script's event runs always, unless the report runs its scripts only while it is built.
    const Case cases[] = {
        {true, {"OnPrintReport", "Preview.Lock", "Preview.Repaint", "Preview.Unlock", "OnAfterPrintReport"}},
        {false, {"OnPrintReport", "Script.Call ReportPrint TrptReport", "Preview.Lock", "Preview.Repaint",
                 "Preview.Unlock", "OnAfterPrintReport"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyForms);
        report->EngineOptions()->DestroyForms = c.destroyForms;
        log.calls.clear();
        ASSERT_TRUE(report->Print());
        EXPECT_EQ(log.calls, c.calls);
    }
    report->SetPreview(nullptr);
}

class NoPrinterTest : public PrintPagesTest {
protected:
    NoPrinterTest() : PrintPagesTest({}) {}
};

TEST_F(NoPrinterTest, WithoutPrintersNothingPrints)
{
    Prepare(1);
    EXPECT_FALSE(report->Print());
    EXPECT_EQ(Messages(), std::vector<std::string>{"No printers installed on your system"});
}

}  // namespace
