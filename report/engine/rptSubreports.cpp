// Subreports: another report page's bands printed in a band's place, beside each other, or gathered
// onto the band itself (PrintOnParent).

#include "report/engine/rptEngine.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptStretcheable.h"
#include "report/model/views/rptSubreport.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace report {

// Returns true only when the page really ran: a subreport without a page, or one whose page is
// already being run further up, gives false and prints nothing. The list works as a stack of the
// pages under way, so a page may be run twice in succession but not from within itself.
bool TrptEngine::RunSubreportPage(TrptSubreport& subreport)
{
    TrptReportPage* page = subreport.Page();
    if (!page)
        return false;
    if (std::find(runningSubreportPages_.begin(), runningSubreportPages_.end(), page) != runningSubreportPages_.end()) {
        Report().Errors().Add("Circular subreport: " + subreport.Name());
        return false;
    }
    runningSubreportPages_.push_back(page);
    try {
        RunPage(*page);
    } catch (...) {
        // The page comes off the stack on failure too; left there, a later run of it would be
        // reported as circular.
        runningSubreportPages_.pop_back();
        throw;
    }
    runningSubreportPages_.pop_back();
    return true;
}

// Runs the band's PrintOnParent subreports with collectTarget_ set to a temporary band, then hands
// the views gathered there to the real band. Position and page origin are put back on both ways
// out, so the band itself prints where it would have without them.
void TrptEngine::PrintSubreportsOnParent(TrptBand& band)
{
    // While one collection is under way a nested band starts no other, so the outer target stays
    // in place.
    if (collectTarget_)
        return;
    // Counted before the collected views join the band, so it holds the number of objects the band
    // had without them.
    band.RestoreCount = std::int32_t(band.Objects().size());
    auto target = std::make_unique<TrptNullBand>(nullptr);
    collectTarget_ = target.get();
    const double x = CurX();
    const double y = CurY();
    const double originX = pageOriginX_;
    try {
        // The loop walks a copy of the list, because running a page may change the band's
        // children.
        for (TrptComponent* object : std::vector<TrptComponent*>(band.Objects())) {
            auto* subreport = dynamic_cast<TrptSubreport*>(object);
            if (!subreport || !subreport->Visible() || !subreport->PrintOnParent)
                continue;
            pageOriginX_ = originX + subreport->Left();
            SetCurX(subreport->Left());
            SetCurY(subreport->Top());
            RunSubreportPage(*subreport);
        }
    } catch (...) {
        // Cleared before the temporary band is destroyed during unwinding, so the engine keeps no
        // pointer to it.
        collectTarget_ = nullptr;
        SetCurX(x);
        SetCurY(y);
        pageOriginX_ = originX;
        throw;
    }
    collectTarget_ = nullptr;
    SetCurX(x);
    SetCurY(y);
    pageOriginX_ = originX;
    MoveCollectedViews(band, *target);
}

// What the subreports printed becomes the band's own views, each at its place in the band.
void TrptEngine::MoveCollectedViews(TrptBand& band, TrptBand& collected)
{
    struct Placed {
        TrptView* view;
        double left;
        double top;
    };
    std::vector<Placed> views;
    // Places are worked out for every view before the first one moves, as changing parents alters
    // both the list walked here and the absolute positions. A view at 130 in a target at 30 gets
    // left 100.
    for (TrptComponent* object : collected.AllObjects())
        if (auto* view = dynamic_cast<TrptView*>(object); view && !dynamic_cast<TrptSubreport*>(view))
            views.push_back({view, view->AbsLeft() - collected.AbsLeft(), view->AbsTop() - collected.AbsTop()});
    for (const Placed& placed : views) {
        placed.view->SetParentFont(false);
        // The parent is set before left and top, which are measured from it.
        placed.view->SetParent(&band);
        placed.view->SetLeft(placed.left);
        placed.view->SetTop(placed.top);
        if (auto* stretcheable = dynamic_cast<TrptStretcheable*>(placed.view))
            stretcheable->SetStretchMode(smDontStretch);
    }
}

// Prints the remaining subreports side by side: each starts from the page, column and height the
// band was printed at, and the engine then continues below the one that reached furthest.
void TrptEngine::PrintSubreports(TrptBand& band)
{
    TrptCustomPreviewPages& pages = *PreviewPages();
    const int page = pages.WorkPage;
    const int column = CurColumn();
    const double x = CurX();
    const double y = CurY();
    const double originX = pageOriginX_;
    std::tuple<int, int, double> furthest{page, column, y};
    bool any = false;
    for (TrptComponent* object : std::vector<TrptComponent*>(band.Objects())) {
        auto* subreport = dynamic_cast<TrptSubreport*>(object);
        if (!subreport || !subreport->Visible() || subreport->PrintOnParent || !subreport->Page())
            continue;
        // The subreport before may have run on to a later page or column, so the start is set
        // again for each.
        pages.WorkPage = page;
        SetCurColumn(column);
        pageOriginX_ = originX + subreport->Left();
        SetCurX(x + subreport->Left());
        // CurY is taken as the band's foot: at 300, with 80 printed and a Top of 10, the subreport
        // starts at 230.
        SetCurY(y - band.PrintedHeight + subreport->Top());
        const bool ran = RunSubreportPage(*subreport);
        pageOriginX_ = originX;
        if (!ran)
            continue;
        // Tuples compare page first, then column, then height, so page 2 at 50 beats page 1 at
        // 900. The band's own end is the starting value, so a short subreport cannot pull the
        // position back up.
        furthest = std::max(furthest, std::tuple<int, int, double>{pages.WorkPage, CurColumn(), CurY()});
        any = true;
    }
    pages.WorkPage = std::get<0>(furthest);
    SetCurColumn(std::get<1>(furthest));
    SetCurY(any ? std::get<2>(furthest) : y);
    SetCurX(any && CurColumn() > 1 ? pageOriginX_ + ColumnPosition(CurColumn()) : (any ? pageOriginX_ : x));
}

}  // namespace report
