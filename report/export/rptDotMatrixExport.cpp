/*
 * Turns report pages into one string of printer bytes. BeginExport empties the job and, without an
 * OutputStream, opens the printer; BeginPage lays out blank rows, ExportObject writes into them,
 * and EndPage appends them to the job. Nothing is sent until EndExport, so an export that breaks
 * off earlier prints nothing. Rows of text and rows of commands are kept apart but share their
 * index, because commands take up no cells.
 */
#include "report/export/rptDotMatrixExport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Printer.h"
#include "platform/printing/Spooler.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptDMPClass.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"

#include <algorithm>
#include <cmath>

namespace exporting {

namespace {

constexpr double kCharWidth = report::fr1CharX;
constexpr double kLineHeight = report::fr1CharY;
// However large a page says it is, no more cells than this across or down.
constexpr int kMostCharacterCells = 10000;

// Whole cells in a length.
int CellCount(double pixels, double cell)
{
    return std::clamp(rtl::RoundToInt(pixels / cell), 0, kMostCharacterCells);
}

// The cell a line starts in: lines run through the middle of cells.
int CellOf(double pixels, double cell)
{
    // Rounds down where CellCount rounds to the nearest: with cells of 10, a line at 26 lies in
    // cell 2, while a memo at 26 starts at cell 3.
    return std::clamp(rtl::RoundToInt(std::floor(pixels / cell)), 0, kMostCharacterCells);
}

}  // namespace

TrptDotMatrixExport::TrptDotMatrixExport(classes::TComponent* owner)
    : TrptCustomExportFilter(owner, NoRegistration{})
{
    SetShowDialog(false);
    report::SetDotMatrixPrintFilter(this);
}

TrptDotMatrixExport::~TrptDotMatrixExport()
{
    // Still open only when the export ended before EndExport, which closes the handle and clears
    // it.
    if (printer_)
        win::ClosePrinter(printer_);
}

const classes::TClassInfo& TrptDotMatrixExport::StaticClass()
{
    static const classes::TClassInfo info("TrptDotMatrixExport", &TrptCustomExportFilter::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<TrptDotMatrixExport> builder(c);
                                          });
    return info;
}

bool TrptDotMatrixExport::BeginExport()
{
    job_.clear();
    if (!OutputStream)
        OpenPrinter();
    return true;
}

void TrptDotMatrixExport::OpenPrinter()
{
    const report::TrptCustomPrinter* printer = report::PrinterItems().CurrentPrinter();
    const std::string name = printer ? printer->Name() : std::string();
    if (name.empty() || !win::OpenPrinterA(name.c_str(), &printer_, nullptr)) {
        // Cleared before the throw, so the destructor does not close a handle that was never
        // opened.
        printer_ = nullptr;
        throw gui::EPrinter("Printer \"" + name + "\" cannot be opened");
    }
}

void TrptDotMatrixExport::BeginPage(report::TrptReportPage* page, int)
{
    const int rows = CellCount(page->PaperHeight() * report::fr01cm, kLineHeight);
    const int columns = CellCount(page->PaperWidth() * report::fr01cm, kCharWidth);
    lines_.assign(std::size_t(rows), std::string(std::size_t(columns), ' '));
    commands_.assign(std::size_t(rows), std::string());
}

void TrptDotMatrixExport::ExportObject(report::TrptComponent* obj)
{
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (!view || (!view->Printable() && !ExportNotPrintable()))
        return;
    if (auto* command = dynamic_cast<report::TrptDMPCommand*>(view)) {
        // Appended, so several commands on one row go out in the order they were exported; one
        // below the last row is dropped.
        if (const int row = CellCount(view->AbsTop(), kLineHeight); std::size_t(row) < commands_.size())
            commands_[std::size_t(row)] += command->Command;
        return;
    }
    if (auto* line = dynamic_cast<report::TrptCustomLineView*>(view)) {
        const int row = CellOf(view->AbsTop(), kLineHeight);
        const int column = CellOf(view->AbsLeft(), kCharWidth);
        if (line->Width() >= line->Height()) {
            const int length = CellCount(line->Width(), kCharWidth);
            PutText(row, column, length, std::string(std::size_t(length), '-'));
        } else {
            // Fills from the bottom up: three cells from row 5 write rows 7, 6 and 5.
            for (int n = CellCount(line->Height(), kLineHeight); n > 0; --n)
                PutText(row + n - 1, column, 1, "|");
        }
        return;
    }
    auto* memo = dynamic_cast<report::TrptCustomMemoView*>(view);
    if (!memo)
        return;
    const int row = CellCount(view->AbsTop(), kLineHeight);
    const int column = CellCount(view->AbsLeft(), kCharWidth);
    const int width = CellCount(memo->Width(), kCharWidth);
    // A memo lower than half a line still gets one row, so its first line is printed.
    const int height = std::max(1, CellCount(memo->Height(), kLineHeight));
    const report::TrptWideStringList& text = *memo->Memo();
    for (int i = 0; i < text.Count() && i < height; ++i) {
        // Converted before measuring, as the grid holds one byte per cell.
        std::string characters = rtl::WideToAnsi(text.Strings(i));
        if (int(characters.size()) > width)
            characters.resize(std::size_t(width));
        const int free = width - int(characters.size());
        // Four characters in a width of 10 leave 6 free: right alignment shifts by 6, centring by
        // 3, and other alignments by none.
        const int shift = memo->HAlign == report::haRight ? free : memo->HAlign == report::haCenter ? free / 2 : 0;
        PutText(row + i, column + shift, width - shift, characters);
    }
}

// The text over the cells of a line from column on, no further than width cells nor the page's edge.
void TrptDotMatrixExport::PutText(int row, int column, int width, std::string text)
{
    if (row < 0 || std::size_t(row) >= lines_.size() || column < 0)
        return;
    std::string& line = lines_[std::size_t(row)];
    if (std::size_t(column) >= line.size())
        return;
    const std::size_t room = std::min(line.size() - std::size_t(column), std::size_t(std::max(width, 0)));
    // Replaces as many cells as it writes, so the row keeps its length and later text covers
    // earlier. At column 76 of 80, a width of 10 leaves room for 4.
    line.replace(std::size_t(column), std::min(text.size(), room), text, 0, std::min(text.size(), room));
}

void TrptDotMatrixExport::EndPage(report::TrptReportPage*, int)
{
    std::size_t used = lines_.size();
    // A blank row that carries a command is kept, as its bytes must still go out; a wholly empty
    // page becomes just the form feed.
    while (used > 0 && commands_[used - 1].empty() && lines_[used - 1].find_first_not_of(' ') == std::string::npos)
        --used;
    for (std::size_t row = 0; row < used; ++row) {
        std::string& line = lines_[row];
        // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        job_ += commands_[row] + line + "\r\n";
    }
    job_ += '\f';
    lines_.clear();
    commands_.clear();
}

void TrptDotMatrixExport::EndExport()
{
    if (OutputStream) {
        OutputStream->WriteBuffer(job_.data(), std::int64_t(job_.size()));
        return;
    }
    if (!printer_)
        return;
    // Closes the printer even when SendJob throws, and clears the handle so the destructor does
    // not close it again.
    const rtl::ScopeExit close([this] {
        win::ClosePrinter(printer_);
        printer_ = nullptr;
    });
    SendJob();
}

void TrptDotMatrixExport::SendJob()
{
    std::string title = Report && !Report->ReportOptions()->Name.empty() ? Report->ReportOptions()->Name
                                                                          : std::string("Report");
    // The structure takes pointers to writable text, so title and type are local strings that must
    // outlive the StartDocPrinterA call. "RAW" has the spooler pass the bytes on unchanged.
    std::string type = "RAW";
    win::DOC_INFO_1A info{title.data(), nullptr, type.data()};
    if (win::StartDocPrinterA(printer_, 1, reinterpret_cast<const win::BYTE*>(&info)) == 0)
        throw gui::EPrinter("The printer refused the job \"" + title + "\"");
    win::DWORD written = 0;
    // The steps stop at the first failure, and a write that took fewer bytes than the job holds
    // counts as one. The job is then aborted rather than ended, so that the spooler discards it.
    if (!win::StartPagePrinter(printer_)
        || !win::WritePrinter(printer_, job_.data(), win::DWORD(job_.size()), &written) || written != job_.size()
        || !win::EndPagePrinter(printer_)) {
        win::AbortPrinter(printer_);
        throw gui::EPrinter("The job \"" + title + "\" could not be written to the printer");
    }
    if (!win::EndDocPrinter(printer_))
        throw gui::EPrinter("The printer did not take the job \"" + title + "\"");
}

}  // namespace exporting
