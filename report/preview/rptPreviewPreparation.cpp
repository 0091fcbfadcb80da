// The preview following its report's preparation: pages shown as they are prepared, the view kept while
// the report is prepared again.

#include "report/preview/rptPreview.h"

#include "platform/rtl/Clock.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptUtils.h"
#include "report/model/windows/rptWindows.h"
#include "report/preview/rptPreviewWorkspace.h"

#include <exception>

namespace report {

namespace {

// Pages laid out one by one while preparing; later ones wait for the end.
constexpr int kPagesShownWhilePreparing = 50;

}  // namespace

// A rebuild keeps the old view on purpose, so nothing is cleared or announced to the host while
// refreshing_ is set.
void TrptPreview::PreparationStarted()
{
    if (refreshing_)
        return;
    ClearPreview();
    Report()->EngineList().Clear();
    running_ = true;
    if (TrptPreviewHost* host = Host()) {
        host->PreparationChanged(true);
        host->UpdateControls();
    }
}

void TrptPreview::PagePrepared(int index)
{
    if (refreshing_) {
        FirePageChanged();
        return;
    }
    // Pages are laid out in the final pass only; in earlier passes the page number and progress
    // still move.
    const bool finalPass = Report()->Engine() && Report()->Engine()->FinalPass();
    if (finalPass && index < kPagesShownWhilePreparing && index < PageCount()) {
        const win::POINT size = PreviewPages()->GetPageSize(index);
        workspace_->AddPageSize(size.x, size.y);
        workspace_->ArrangePages(ArrangeWidth(*workspace_));
    }
    const std::uint64_t now = rtl::CurrentClock().TickCount64();
    if (index == 0) {
        SetPageNo(1);
        if (finalPass)
            UpdatePages();
        firstPageTick_ = now;
    } else if (index == 1) {
        const std::uint64_t elapsed = now - firstPageTick_;
        // The time between the first two pages sets how often progress is shown: after 3 ms every
        // 50th page, after 7 ms every 20th, after 10 ms or more every 5th.
        progressInterval_ = elapsed < 5 ? 50 : elapsed < 10 ? 20 : 5;
        SetPageNo(1);
        if (finalPass)
            UpdatePages();
    } else if (index % progressInterval_ == 0) {
        FirePageChanged();
        if (finalPass)
            workspace_->UpdateScrollRanges();
    }
    // Lets the window handle input and painting during preparation, so its handlers can run
    // between two pages.
    rptProcessMessages();
}

void TrptPreview::PreparationFinished()
{
    if (refreshing_)
        return;
    running_ = false;
    FirePageChanged();
    workspace_->UpdateScrollRanges();
    thumbnails_->UpdateScrollRanges();
    UpdatePages();
    UpdateOutline();
    if (TrptPreviewHost* host = Host()) {
        host->PreparationChanged(false);
        host->UpdateControls();
    }
}

void TrptPreview::RebuildReport()
{
    if (!Report())
        return;
    const int h = workspace_->HPos();
    const int v = workspace_->VPos();
    const int oldPage = pageNo_;
    LockPreview();
    // Set before PrepareReport, so that the notifications it raises do not clear the view or
    // change the scroll ranges.
    refreshing_ = true;
    try {
        Report()->PrepareReport();
    } catch (const std::exception& e) {
        refreshing_ = false;
        UnlockPreview();
        rptErrorBox(rptExceptionMessage(e));
        return;
    }
    locked_ = false;
    thumbnails_->Locked = false;
    // If page 12 was shown and the new report has 8 pages, the view returns to page 1.
    const bool pageKept = oldPage >= 1 && oldPage <= PageCount();
    StorePageNo(pageKept ? oldPage : 1);
    UpdatePages();
    UpdateOutline();
    refreshing_ = false;
    // The positions go back in after UpdatePages has laid out the new pages. The workspace stays
    // locked until then, so it paints no pages at a passing position.
    workspace_->SetHPos(h);
    workspace_->SetVPos(v);
    workspace_->Locked = false;
    workspace_->Invalidate();
    thumbnails_->Invalidate();
    if (!pageKept)
        SetPageNo(1);
}

}  // namespace report
