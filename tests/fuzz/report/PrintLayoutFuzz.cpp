// Prints a small prepared report with arbitrary page sizes and paper codes, printer papers, margins and
// resolution, print modes, sheets (0 and unknown codes among them), copies, collation, duplex, order,
// odd or even pages and page lists, on the memory back end, with the printing system failing every page
// from a chosen one on. Print must end (no endless sheet), never raise, never send more sheets than
// pages x pieces x copies + copies, and leave the print options as they were; UBSan stays silent.

#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Exceptions.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptBand.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/pages/rptPreviewPages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptReport.h"
#include "tests/fuzz/ReportLibraries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using fuzz::ByteReader;
using fuzz::Check;

const win::Paper kPapers[] = {
    {"iso_a4_210x297mm", "A4", 21000, 29700, {}},
    {"iso_a3_297x420mm", "A3", 29700, 42000, {}},
    {"iso_a5_148x210mm", "A5", 14800, 21000, {}},
    {"na_letter_8.5x11in", "Letter", 21590, 27940, {}},
};
const double kLengths[] = {0, 1, 50, 148, 210, 215, 230, 297, 420, 600};
const std::int32_t kCodes[] = {9, 8, 11, 1, 256, 70, 0, -5, 32767};
const char* const kPageLists[] = {"", "1", "2-3", "3-", "1-99999999", "1,,3", "x", "0", "-", "3,1,2,1"};
// Low resolutions: every sheet is drawn at them, and the layout's arithmetic is alike at any.
const int kDpis[] = {10, 18, 30};

win::MemoryPrintBackend* backend = nullptr;

bool Start()
{
    fuzz::StartReportLibraries();
    return true;
}

// Fails every page once the job has printed as many as the input chose.
struct Failure {
    int after = -1;
    int seen = 0;
    void Progress(report::TrptReport*, report::TrptProgressType type, int)
    {
        if (type == report::ptPrinting && ++seen == after)
            backend->FailPages("injected failure");
    }
};

void Run(ByteReader& in)
{
    // The printer. The report library's printers are listed again from the new back end.
    report::PrinterItems().ClearPrinters();
    auto installed = std::make_unique<win::MemoryPrintBackend>();
    backend = installed.get();
    // The sheets are counted, never looked at: storing each one's pixels took a third of a
    // print's processor time.
    backend->KeepPixels(false);
    const int dpi = kDpis[in.Byte() % 3];
    std::vector<win::Paper> papers;
    const std::uint8_t which = in.Byte();
    for (int i = 0; i < 4; ++i)
        if (which & (1 << i) || (i == 0 && (which & 15) == 0)) {
            win::Paper paper = kPapers[i];
            paper.margins = win::RECT{in.Byte() * 10, in.Byte() * 10, in.Byte() * 10, in.Byte() * 10};
            papers.push_back(paper);
        }
    auto printer = win::MemoryPrintBackend::MakePrinter("Fuzz", {dpi, dpi}, papers);
    printer.capabilities.duplex = true;
    backend->AddPrinter(printer);
    win::SetPrintBackend(std::move(installed));
    report::PrinterItems().FillPrinters();
    {
        // The report, kept for the run: pages of one report page with a framed memo. Each input gives it a
        // page of its own and print options from their defaults, and takes them away again.
        report::TrptReport& report = fuzz::KeptReport();
        auto* page = new report::TrptReportPage(&report);
        page->SetParent(&report);
        const std::uint8_t paperKind = in.Byte();
        if (paperKind & 1)
            page->SetPaperSize(kCodes[in.Byte() % std::size(kCodes)]);
        else {
            page->SetPaperWidth(kLengths[in.Byte() % std::size(kLengths)]);
            page->SetPaperHeight(kLengths[in.Byte() % std::size(kLengths)]);
        }
        page->SetOrientation(paperKind & 2 ? gui::poLandscape : gui::poPortrait);
        // Margins that leave none of the paper are refused: the page keeps those it had.
        for (void (report::TrptReportPage::*set)(double) : {&report::TrptReportPage::SetLeftMargin,
                                                             &report::TrptReportPage::SetTopMargin}) {
            try {
                (page->*set)(in.Byte() % 30);
            } catch (const rtl::ERangeError&) {
            }
        }
        page->Duplex = report::TrptDuplexMode(in.Byte() % 4);
        auto* band = new report::TrptMasterData(&report);
        band->SetParent(page);
        band->SetBounds(0, in.Byte(), 300, 40);
        auto* memo = new report::TrptMemoView(&report);
        memo->SetParent(band);
        memo->SetBounds(0, 0, 100, 20);
        memo->Frame()->Typ = 15;
        const int pageCount = 1 + in.Byte() % 3;
        auto& pages = *report.PreviewPages();
        pages.Clear();
        pages.BeginPreparation();
        pages.AddSourcePage(page);
        for (int n = 0; n < pageCount; ++n) {
            pages.AddPage(page);
            pages.AddObject(band);
        }
        pages.EndPreparation();

        report::TrptPrintOptions& options = *report.PrintOptions();
        const report::TrptPrintOptions defaults;
        options.Assign(&defaults);
        options.ShowDialog = false;
        options.PrintMode = report::TrptPrintMode(in.Byte() % 4);
        options.PrintOnSheet = kCodes[in.Byte() % std::size(kCodes)];
        options.Copies = int(in.Byte() % 5) - 1;
        options.Collate = in.Byte() & 1;
        options.Reverse = in.Byte() & 1;
        options.PrintPages = report::TrptPrintPages(in.Byte() % 3);
        options.PageNumbers = kPageLists[in.Byte() % std::size(kPageLists)];
        report::TrptPrintOptions before;
        before.Assign(&options);
        Failure failure;
        failure.after = in.Byte() % 8;
        report.OnProgress = rtl::MethodOf<&Failure::Progress>(&failure);
        // The progress window is made, painted and pumped for every job it shows; what is fuzzed is the
        // sheets, and the progress events come all the same.
        report.SetShowProgress(false);

        report.Print();

        std::size_t sheets = 0;
        for (const auto& job : backend->Jobs())
            sheets += job.pages.size();
        // At most as many pieces as the page's length over the smallest paper side, plus one, each way.
        double side = 1e9;
        for (const win::Paper& paper : papers)
            side = std::min({side, paper.width / 100.0, paper.length / 100.0});
        const double pieces = options.PrintMode == report::pmSplit
                                  ? (page->PaperWidth() / side + 1) * (page->PaperHeight() / side + 1)
                                  : 1;
        const int copies = std::max(1, before.Copies);
        Check(double(sheets) <= pageCount * pieces * copies + copies);
        Check(options.Copies == before.Copies && options.PageNumbers == before.PageNumbers
              && options.PrintMode == before.PrintMode);
        report.OnProgress = {};
        pages.Clear();
        delete memo;
        delete band;
        delete page;
    }
    // The printer and its jobs go with the input: kept until the next one replaced them, they left more
    // allocations than frees in every input that printed more than the one before, and libFuzzer ran each
    // such input again to look for a leak.
    report::PrinterItems().ClearPrinters();
    win::SetPrintBackend(nullptr);
    backend = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    ByteReader in(data, size);
    Run(in);
    return 0;
}
