/*
 * Runs an export filter over the prepared pages. Export settles the filter's options and turns a
 * standard exception into a report error, ExportRun brackets the page loop between the filter's
 * start and end, and ExportPage does the same for a single page. Once the filter has started, a
 * failing step is remembered while the closing steps still run, and is thrown again afterwards.
 * The objects handed over are those of the leased page itself, so memos and the page position are
 * changed in place.
 */
#include "report/pages/rptPagesExporter.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/windows/rptWindows.h"
#include "report/pages/rptChosenPages.h"

#include <exception>
#include <memory>
#include <string>

namespace report {

namespace {

constexpr int kModalOk = 1;

// What the filter is given of a memo is what it would print: the highlight's font, the page total and
// the first copy's text, and a width measured as the screen would lay it out.
void PrepareMemo(TrptCustomMemoView& memo, int pageCount)
{
    if (memo.Highlight()->Active)
        memo.Font()->Assign(memo.Highlight()->Font());
    memo.PageTotal = pageCount;
    memo.CopyNumber = 1;
    // Both numbers must be set first, since the macros are filled in from them.
    memo.ApplyPageMacros();
    if (memo.AutoWidth) {
        // Drawing is what settles the width, so the memo is drawn once at scale 1 on a one-pixel
        // bitmap whose image is thrown away.
        gui::TBitmap offScreen;
        offScreen.SetSize(1, 1);
        memo.Draw(offScreen.Canvas(), 1, 1, 0, 0);
    }
}

void ExportOne(TrptCustomExportFilter& filter, TrptComponent& object, int pageCount)
{
    if (auto* memo = dynamic_cast<TrptCustomMemoView*>(&object))
        PrepareMemo(*memo, pageCount);
    filter.ExportObject(&object);
}

// The page's colour, frame and back picture across its printable area.
std::unique_ptr<TrptPictureView> PageBackground(TrptReportPage& page)
{
    auto background = std::make_unique<TrptPictureView>(nullptr);
    background->SetName("_pagebackground");
    background->SetColor(page.Color());
    background->SetFrame(page.Frame());
    background->SetPicture(page.BackPicture());
    background->SetStretched(true);
    background->SetKeepAspectRatio(false);
    // The page's Left and Top must already hold the margins, as ExportPage sets them. Paper 210 mm
    // wide with side margins of 10 and 20 gives a width of 180 mm, mirrored or not.
    background->SetBounds(page.Left(), page.Top(), (page.PaperWidth() - page.LeftMargin() - page.RightMargin()) * fr01cm,
                          (page.PaperHeight() - page.TopMargin() - page.BottomMargin()) * fr01cm);
    return background;
}

bool Suppressed(const TrptCustomExportFilter& filter, const TrptComponent& band, int index, int pageCount)
{
    if (!filter.SuppressPageHeadersFooters)
        return false;
    // index counts all prepared pages, not the chosen ones: of five pages, index 0 keeps its
    // header and index 4 its footer.
    if (dynamic_cast<const TrptPageHeader*>(&band))
        return index != 0;
    if (dynamic_cast<const TrptPageFooter*>(&band))
        return index != pageCount - 1;
    return false;
}

// The first failure is the one reported; the steps after it still run.
template <class Step>
void Guarded(std::exception_ptr& failure, Step step)
{
    try {
        step();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
}

}  // namespace

TrptPagesExporter::TrptPagesExporter(TrptCustomPreviewPages& pages) : pages_(pages)
{
}

bool TrptPagesExporter::Export(TrptCustomExportFilter* filter)
{
    pages_.CurrentCopy = 0;
    if (!filter)
        return false;
    TrptReport& report = pages_.Report();
    filter->Report = &report;
    if (filter->ShowDialog() && filter->ShowSettingsDialog() != kModalOk)
        return false;
    // Read after the settings window, so a choice made there counts; it replaces the page list.
    if (filter->CurrentPageOnly)
        filter->PageNumbers = std::to_string(pages_.CurrentPageNo());
    // A cancel left from an earlier run would stop this one after index 0.
    report.SetTerminated(false);
    // Through the dot-matrix print filter the export is the report's print job.
    const bool printJob = filter == DotMatrixPrintFilter();
    if (printJob && report.OnPrintReport)
        report.OnPrintReport(&report);
    bool result = false;
    try {
        // A page list that does not read is a failed export like any other, not an error of the program.
        result = ExportRun(*filter, TrptChosenPages(filter->PageNumbers, pages_.GetPageCount()));
    } catch (const std::exception& e) {
        report.Errors().Add(e.what());
        report.ReportErrors();
    }
    if (printJob && report.OnAfterPrintReport)
        report.OnAfterPrintReport(&report);
    return result;
}

bool TrptPagesExporter::ExportRun(TrptCustomExportFilter& filter, const TrptChosenPages& pages)
{
    // An export that wrote nothing is no success; the filter reports its own failures.
    if (!filter.BeginExport())
        return false;
    TrptReport& report = pages_.Report();
    TrptCustomPreview* preview = report.Preview();
    std::exception_ptr failure;
    Guarded(failure, [&] {
        if (preview)
            preview->LockPreview();
        if (filter.ShowProgress())
            report.DoProgressStart(ptExporting);
        for (int i = 0; i < pages_.GetPageCount(); ++i) {
            ExportPage(filter, pages, i);
            // Checked after the page, so a cancel lets the current page finish, and the steps
            // below still close the export.
            if (report.Terminated())
                break;
            rptProcessMessages();
        }
    });
    Guarded(failure, [&] {
        if (preview)
            preview->UnlockPreview();
    });
    Guarded(failure, [&] {
        if (filter.ShowProgress())
            report.DoProgressStop(ptExporting);
    });
    Guarded(failure, [&] { filter.EndExport(); });
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void TrptPagesExporter::ExportPage(TrptCustomExportFilter& filter, const TrptChosenPages& pages, int index)
{
    if (!pages.Holds(index))
        return;
    const TrptPageLease lease = pages_.GetPage(index);
    TrptReportPage* page = lease.get();
    if (!page)
        return;
    TrptReport& report = pages_.Report();
    if (filter.ShowProgress())
        report.DoProgress(ptExporting, index + 1);
    // This call is outside the guard: when BeginPage throws, EndPage is not called.
    filter.BeginPage(page, index);
    std::exception_ptr failure;
    Guarded(failure, [&] {
        const int pageCount = pages_.GetPageCount();
        const bool mirrored = page->MirrorMargins && index % 2 == 1;
        page->SetLeft((mirrored ? page->RightMargin() : page->LeftMargin()) * fr01cm);
        page->SetTop(page->TopMargin() * fr01cm);
        // The background goes first so that the page's objects follow on top of it. Its view is
        // destroyed at the end of this statement, so the filter must not keep the pointer.
        filter.ExportObject(PageBackground(*page).get());
        for (TrptComponent* band : page->Objects()) {
            // Leaving out a band leaves out its objects too.
            if (Suppressed(filter, *band, index, pageCount))
                continue;
            ExportOne(filter, *band, pageCount);
            for (TrptComponent* object : band->Objects())
                ExportOne(filter, *object, pageCount);
        }
    });
    Guarded(failure, [&] { filter.EndPage(page, index); });
    // DrawPage and HandlePageMouse add the margins themselves, so a page that stays cached has its
    // Left and Top set to 0. Without a preview the cache is emptied after each exported page; the
    // lease keeps this one alive until the return.
    if (report.Preview()) {
        // The preview goes on showing the cached page.
        page->SetLeft(0);
        page->SetTop(0);
    } else {
        pages_.ClearPageCache();
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace report
