#include "report/pages/rptPagesPrinter.h"

#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/windows/rptPrintWindow.h"
#include "report/model/windows/rptWindows.h"
#include "report/pages/rptChosenPages.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace report {

namespace {

// Neighbouring pieces of a split page repeat this strip.
constexpr double kOverlap = 3;
// However large the page, no more pieces than this across or down.
constexpr int kMostPieces = 1000;

// How many pieces of length piece cover length: a remainder of 11 mm or more takes a piece of its own,
// a smaller one is shared out. At least one.
int CountSheets(double length, double piece)
{
    const double ratio = length / piece;
    if (!(piece > 0) || !std::isfinite(ratio) || ratio < 1)
        return 1;
    if (ratio >= kMostPieces)
        return kMostPieces;
    const int n = int(std::trunc(ratio));
    const int count = std::abs(n * piece - length) >= 11 ? n + 1 : int(rtl::Round(ratio));
    return std::clamp(count, 1, kMostPieces);
}

// How many pages of length page a sheet of length sheet holds side by side: at least one, which runs
// off a sheet too small for it. A page that fits exactly (to a thousandth of a millimetre) counts.
int PagesThatFit(double page, double sheet)
{
    const double ratio = (sheet + 0.001) / page;
    if (!(page > 0) || !(ratio >= 1))
        return 1;
    return ratio >= kMostPieces ? kMostPieces : int(ratio);
}

// The cells across and down a sheet, upright or turned, for a page of width x height millimetres.
struct SheetGrid {
    int across;
    int down;
    bool turned;
};

// count(page length, sheet length) gives the cells along each side; the sheet is turned when better says
// the turned sheet's number of cells is better than the upright one's.
template <class Count, class Better>
SheetGrid ChooseGrid(double width, double height, double sheetWidth, double sheetHeight, Count count, Better better)
{
    const SheetGrid upright{count(width, sheetWidth), count(height, sheetHeight), false};
    const SheetGrid turned{count(width, sheetHeight), count(height, sheetWidth), true};
    return better(turned.across * turned.down, upright.across * upright.down) ? turned : upright;
}

double ToDevice(double millimetres, int dpi)
{
    return millimetres * dpi / 25.4;
}

}  // namespace

struct TrptPagesPrinter::PrintJob {
    TrptReport& report;
    TrptCustomPrinter& printer;
    const TrptPrintOptions& options;
    // The pages of the page list; read when the job starts.
    std::optional<TrptChosenPages> chosen;
    // The duplex of the print dialog; none: each page's own.
    int dialogDuplex = -1;
    // The sheet the print modes print on (millimetres) and its paper code.
    std::int32_t sheetCode = 0;
    double sheetWidth = 0;
    double sheetHeight = 0;
    bool documentStarted = false;
    bool documentEnded = false;
    int sheets = 0;
    bool printedAny = false;
    // The last printed page's settings.
    std::int32_t lastPaper = 0;
    std::int64_t lastWidth = 0;
    std::int64_t lastHeight = 0;
    std::int32_t lastBin = 0;
    gui::TPrinterOrientation lastOrientation = gui::poPortrait;
    TrptDuplexMode lastDuplex = dmNone;
    bool lastTurned = false;

    bool Allowed(int index) const
    {
        if (!chosen->Holds(index))
            return false;
        const int number = index + 1;
        if (options.PrintPages == ppOdd)
            return number % 2 == 1;
        if (options.PrintPages == ppEven)
            return number % 2 == 0;
        return true;
    }
    int Copies() const { return options.Collate ? 1 : std::max(1, options.Copies); }
    TrptDuplexMode DuplexOf(const TrptReportPage& page) const
    {
        return dialogDuplex > 0 ? TrptDuplexMode(dialogDuplex) : page.Duplex;
    }
    void BeginDocument()
    {
        if (documentStarted)
            return;
        printer.BeginDocument();
        documentStarted = true;
    }
    // The job goes no further: what the printing system holds of it is thrown away.
    void Abort()
    {
        if (!documentStarted || documentEnded)
            return;
        documentEnded = true;
        printer.AbortDocument();
    }
    void End()
    {
        if (!documentStarted || documentEnded)
            return;
        documentEnded = true;
        printer.EndDocument();
    }
    // Cancelled in the progress window: the job is aborted.
    bool Cancelled()
    {
        if (!report.Terminated())
            return false;
        Abort();
        return true;
    }
    void SheetDone()
    {
        ++sheets;
        printedAny = true;
    }
};

TrptPagesPrinter::TrptPagesPrinter(TrptCustomPreviewPages& pages) : pages_(pages)
{
}

bool TrptPagesPrinter::Print()
{
    if (!PrinterItems().PrintersPresent()) {
        rptErrorBox(rptGetResources().Get("clNoPrinters"));
        return false;
    }
    pages_.PrintScale = 1;
    TrptReport& report = pages_.Report();
    if (TrptCustomExportFilter* filter = DotMatrixPrintFilter(); filter && report.DotMatrixReport()) {
        // A dot-matrix report goes to the printer as characters, through the dot-matrix print filter.
        report.SelectPrinter();
        filter->SetShowDialog(report.PrintOptions()->ShowDialog);
        filter->PageNumbers = report.PrintOptions()->PageNumbers;
        return pages_.Export(filter);
    }
    TrptPrintOptions saved;
    saved.Assign(report.PrintOptions());
    auto restore = [&] {
        pages_.CurrentCopy = 0;
        report.PrintOptions()->Assign(&saved);
    };
    report.SelectPrinter();
    int dialogDuplex = -1;
    if (report.PrintOptions()->ShowDialog) {
        if (std::unique_ptr<TrptPrintWindow> dialog = CreatePrintWindow()) {
            std::int32_t duplex = 0;
            if (!dialog->Execute(report, duplex)) {
                restore();
                return false;
            }
            dialogDuplex = duplex;
        }
    }

    PrintJob job{report, *PrinterItems().CurrentPrinter(), *report.PrintOptions(), std::nullopt};
    job.dialogDuplex = dialogDuplex;
    if (job.options.PrintMode != pmDefault) {
        // "Default", or a paper the printer does not have, is the printer's own paper.
        std::int32_t code = job.options.PrintOnSheet;
        double width = 0, height = 0;
        if (code == win::DMPAPER_USER || job.printer.PaperIndexByCode(code) < 0) {
            code = job.printer.DefaultPaper;
            width = job.printer.DefaultPaperWidth;
            height = job.printer.DefaultPaperHeight;
        }
        job.printer.SetViewParameters(code, false, width, height);
        job.sheetCode = code;
        job.sheetWidth = job.printer.PaperWidth;
        job.sheetHeight = job.printer.PaperHeight;
    }

    if (report.OnPrintReport)
        report.OnPrintReport(&report);
    report.RunScriptEvent(&report, report.OnReportPrint, !report.EngineOptions()->DestroyForms);
    TrptCustomPreview* preview = report.Preview();
    if (preview) {
        preview->LockPreview();
        preview->Repaint();
    }
    bool result = true;
    std::string failure;
    try {
        // A page list that does not read, or a job the printing system refuses, fails the print like
        // any other step instead of escaping into the message loop.
        job.chosen.emplace(job.options.PageNumbers, pages_.GetPageCount());
        pages_.ClearPageCache();
        PrintDocument(job);
    } catch (const std::exception& e) {
        job.Abort();
        result = false;
        failure = e.what();
    }
    if (preview)
        preview->UnlockPreview();
    if (report.OnAfterPrintReport)
        report.OnAfterPrintReport(&report);
    restore();
    if (!result) {
        report.Errors().Add(failure);
        report.ReportErrors();
    }
    return result;
}

void TrptPagesPrinter::PrintDocument(PrintJob& job)
{
    TrptReport& report = job.report;
    report.SetTerminated(false);
    report.DoProgressStart(ptPrinting);
    std::exception_ptr failure;
    try {
        job.printer.Title = report.ReportOptions()->Name.empty() ? report.FileName : report.ReportOptions()->Name;
        const int copies = std::max(1, job.options.Copies);
        if (job.options.Collate) {
            for (int n = 1; n <= copies && !job.documentEnded; ++n) {
                pages_.CurrentCopy = n;
                PrintInOrder(job);
                // The next copy starts on a sheet of its own.
                const bool twoSided = job.lastDuplex == dmVertical || job.lastDuplex == dmHorizontal;
                if (twoSided && job.sheets % 2 == 1 && !job.documentEnded) {
                    job.printer.BeginPage();
                    job.printer.EndPage();
                    job.SheetDone();
                }
                if (job.Cancelled())
                    break;
            }
        } else {
            pages_.CurrentCopy = 1;
            PrintInOrder(job);
        }
        if (!job.Cancelled())
            job.End();
    } catch (...) {
        failure = std::current_exception();
    }
    report.DoProgressStop(ptPrinting);
    if (failure)
        std::rethrow_exception(failure);
}

void TrptPagesPrinter::PrintInOrder(PrintJob& job)
{
    if (job.options.PrintMode == pmJoin) {
        PrintPagesJoined(job);
        return;
    }
    const int count = pages_.GetPageCount();
    for (int step = 0; step < count; ++step) {
        const int index = job.options.Reverse ? count - 1 - step : step;
        if (!job.Allowed(index))
            continue;
        if (job.Cancelled())
            return;
        const PageStart start = StartPage(job, index);
        if (!start.page)
            continue;
        if (job.options.PrintMode == pmSplit)
            PrintPageSplit(job, index, start);
        else
            PrintPage(job, index, start);
    }
}

TrptPagesPrinter::PageStart TrptPagesPrinter::StartPage(PrintJob& job, int index)
{
    TrptPageLease page = pages_.GetPage(index);
    if (!page)
        return {};
    TrptReport& report = job.report;
    if (!job.options.Collate)
        pages_.CurrentCopy = 1;
    if (report.OnPrintPage)
        report.OnPrintPage(page.get(), pages_.CurrentCopy);
    const std::int32_t bin = index == 0 ? page->Bin : page->BinOtherPages;
    const TrptDuplexMode duplex = job.DuplexOf(*page);
    return {std::move(page), bin, duplex};
}

void TrptPagesPrinter::PrintPage(PrintJob& job, int index, const PageStart& start)
{
    const TrptReportPage* page = start.page.get();
    TrptReport& report = job.report;
    TrptCustomPrinter& printer = job.printer;
    const std::int32_t bin = start.bin;
    const TrptDuplexMode duplex = start.duplex;
    const bool settingsDiffer = bin != job.lastBin || page->Orientation() != job.lastOrientation
                                || duplex != job.lastDuplex;
    double k = 1;
    if (job.options.PrintMode == pmScale) {
        if (!job.printedAny || settingsDiffer) {
            printer.SetPrintParameters(job.sheetCode, page->Orientation() == gui::poLandscape, job.sheetWidth,
                                       job.sheetHeight, bin, int(duplex) + 1, job.Copies());
            job.sheetWidth = printer.PaperWidth;
            job.sheetHeight = printer.PaperHeight;
        }
        const double kx = page->PaperWidth() > 0 ? job.sheetWidth / page->PaperWidth() : 1;
        const double ky = page->PaperHeight() > 0 ? job.sheetHeight / page->PaperHeight() : 1;
        k = std::min(kx, ky);
    } else {
        const bool paperDiffers = page->PaperSize() != job.lastPaper
                                  || rtl::Round(page->PaperWidth()) != job.lastWidth
                                  || rtl::Round(page->PaperHeight()) != job.lastHeight;
        if (!job.printedAny || paperDiffers || settingsDiffer)
            printer.SetPrintParameters(page->PaperSize(), page->Orientation() == gui::poLandscape,
                                       page->PaperWidth(), page->PaperHeight(), bin, int(duplex) + 1, job.Copies());
    }
    pages_.PrintScale = k;
    job.BeginDocument();
    printer.BeginPage();
    pages_.DrawPage(index, printer.Canvas(), printer.DPI.x / 96.0 * k, printer.DPI.y / 96.0 * k,
             -ToDevice(printer.LeftMargin, printer.DPI.x), -ToDevice(printer.TopMargin, printer.DPI.y));
    report.DoProgress(ptPrinting, index + 1);
    printer.EndPage();
    rptProcessMessages();
    job.SheetDone();
    job.lastPaper = page->PaperSize();
    job.lastWidth = rtl::Round(page->PaperWidth());
    job.lastHeight = rtl::Round(page->PaperHeight());
    job.lastBin = bin;
    job.lastOrientation = page->Orientation();
    job.lastDuplex = duplex;
    pages_.ClearPageCache();
}

void TrptPagesPrinter::PrintPageSplit(PrintJob& job, int index, const PageStart& start)
{
    const TrptReportPage* page = start.page.get();
    TrptReport& report = job.report;
    TrptCustomPrinter& printer = job.printer;
    const std::int32_t bin = start.bin;
    const TrptDuplexMode duplex = start.duplex;

    // The page is cut into pieces of the sheet; the sheet is turned when that takes fewer.
    const auto [across, down, turned] =
        ChooseGrid(page->PaperWidth(), page->PaperHeight(), job.sheetWidth, job.sheetHeight, CountSheets, std::less<>());
    if (!job.printedAny || turned != job.lastTurned)
        printer.SetPrintParameters(job.sheetCode, turned, job.sheetWidth, job.sheetHeight, bin, int(duplex) + 1,
                                   job.Copies());
    job.BeginDocument();

    const double width = ToDevice(turned ? job.sheetHeight : job.sheetWidth, printer.DPI.x);
    const double height = ToDevice(turned ? job.sheetWidth : job.sheetHeight, printer.DPI.y);
    const double left = ToDevice(printer.LeftMargin, printer.DPI.x);
    const double top = ToDevice(printer.TopMargin, printer.DPI.y);
    const double right = ToDevice(printer.RightMargin, printer.DPI.x);
    const double bottom = ToDevice(printer.BottomMargin, printer.DPI.y);
    const double overlapX = ToDevice(kOverlap, printer.DPI.x);
    const double overlapY = ToDevice(kOverlap, printer.DPI.y);
    double y = -top;
    for (int row = 0; row < down; ++row) {
        double x = -left;
        for (int piece = 0; piece < across; ++piece) {
            printer.BeginPage();
            pages_.DrawPage(index, printer.Canvas(), printer.DPI.x / 96.0, printer.DPI.y / 96.0, x, y);
            printer.EndPage();
            job.SheetDone();
            x -= piece == 0 ? width - right - overlapX : width - left - right - overlapX;
        }
        y -= row == 0 ? height - bottom - overlapY : height - top - bottom - overlapY;
    }
    report.DoProgress(ptPrinting, index + 1);
    rptProcessMessages();
    job.lastTurned = turned;
    job.lastDuplex = duplex;
    pages_.ClearPageCache();
}

void TrptPagesPrinter::PrintPagesJoined(PrintJob& job)
{
    const int count = pages_.GetPageCount();
    // The next page, in order, that the page list allows; count when none is left.
    auto nextPage = [&](int after) {
        int index = after + 1;
        while (index < count && !job.chosen->Holds(index))
            ++index;
        return index;
    };
    int next = nextPage(-1);
    if (next >= count)
        return;
    const TrptPageLease first = pages_.GetPage(next);
    if (!first)
        return;
    TrptCustomPrinter& printer = job.printer;
    // The cells are the pages that fit the sheet whole; the sheet is turned when it holds more so.
    const auto [across, down, turned] = ChooseGrid(first->PaperWidth(), first->PaperHeight(), job.sheetWidth,
                                                   job.sheetHeight, PagesThatFit, std::greater<>());
    const TrptDuplexMode duplex = job.DuplexOf(*first);
    printer.SetPrintParameters(job.sheetCode, turned, job.sheetWidth, job.sheetHeight, first->Bin, int(duplex) + 1, 1);
    job.lastDuplex = duplex;
    job.BeginDocument();
    const double cellWidth = ToDevice(first->PaperWidth(), printer.DPI.x);
    const double cellHeight = ToDevice(first->PaperHeight(), printer.DPI.y);

    // The copies of one page fill consecutive cells, running on to the next sheet when this one is full.
    // Collated, each pass of the job prints every page once.
    const int copies = job.Copies();
    int page = -1;
    int copiesDrawn = copies;
    auto cellsLeft = [&] { return copiesDrawn < copies || next < count; };
    while (cellsLeft()) {
        printer.BeginPage();
        double y = -ToDevice(printer.TopMargin, printer.DPI.y);
        for (int row = 0; row < down && cellsLeft(); ++row) {
            double x = -ToDevice(printer.LeftMargin, printer.DPI.x);
            for (int cell = 0; cell < across && cellsLeft(); ++cell) {
                if (copiesDrawn == copies) {
                    page = next;
                    next = nextPage(next);
                    copiesDrawn = 0;
                }
                ++copiesDrawn;
                if (!job.options.Collate)
                    pages_.CurrentCopy = copiesDrawn;
                pages_.DrawPage(page, printer.Canvas(), printer.DPI.x / 96.0, printer.DPI.y / 96.0, x, y);
                x += cellWidth;
            }
            y += cellHeight;
        }
        printer.EndPage();
        job.report.DoProgress(ptPrinting, page);
        rptProcessMessages();
        if (job.Cancelled())
            return;
        job.SheetDone();
        pages_.ClearPageCache();
    }
}

}  // namespace report
