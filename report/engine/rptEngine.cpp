/*
 * Runs a report from start to end: it links the bands, checks the data sets, asks the dialogs,
 * makes one or two passes over the pages and closes the run again, after a failure as well.
 * Control goes down from Run through RunPass and RunPage to RunDataBands and RunDataBand, which
 * call each other for nested details, while ShowBand does the printing. Groups ride on the data
 * loop: StartGroups for the first printed row, CheckGroups for later ones, EndGroups at the end.
 * The loops depend on the links PrepareRun builds and share the position CurY, the keeps and the
 * outline level.
 */
#include "report/engine/rptEngine.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptView.h"
#include "report/model/windows/rptWindows.h"

#include <algorithm>
#include <set>

namespace report {

namespace {

// Moves the objects of a page that are no bands into a collector band for as long as it lives, then
// puts them back where they were among the bands.
class BorrowedObjects {
public:
    BorrowedObjects(TrptReportPage& page, TrptBand& collector) : page_(page)
    {
        const std::vector<TrptComponent*> objects = page.Objects();
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!dynamic_cast<TrptBand*>(objects[i])) {
                places_.emplace_back(objects[i], int(i));
                objects[i]->SetParent(&collector);
            }
    }
    ~BorrowedObjects()
    {
        // Going up through the places means that the siblings before an object are back when it is
        // put in. From memo, band, line the places 0 and 2 are kept: the memo returns to 0, which
        // puts the band at 1, and the line to 2.
        for (auto& [object, place] : places_) {
            object->SetParent(&page_);
            page_.SetChildOrder(object, place);
        }
    }
    BorrowedObjects(const BorrowedObjects&) = delete;
    BorrowedObjects& operator=(const BorrowedObjects&) = delete;

private:
    TrptReportPage& page_;
    std::vector<std::pair<TrptComponent*, int>> places_;
};

}  // namespace

TrptEngine::TrptEngine(TrptReport& report) : TrptCustomEngine(report), aggregateList_(report) {}

TrptEngine::~TrptEngine() = default;

const classes::TClassInfo& TrptEngine::StaticClass()
{
    static const classes::TClassInfo info("TrptEngine", &TrptCustomEngine::StaticClass());
    return info;
}

TrptDataSet* TrptEngine::BandDataSet(TrptDataBand& band)
{
    // An own data set wins over a row count. Null means the band has neither and is not run, so
    // callers that cannot rule this out must test for it.
    if (band.DataSet())
        return band.DataSet();
    return band.RowCount() > 0 ? band.RowSource() : nullptr;
}

void TrptEngine::FireEvent(classes::TObject* object, const std::string& procedure)
{
    Report().RunScriptEvent(object, rtl::Trim(procedure));
}

// --- Run ---

bool TrptEngine::Run()
{
    if (!PreviewPages() || !PreviewPages()->Outline())
        throw rtl::EInvalidOperation("The report has no prepared pages to run into");
    try {
        PrepareRun();
    } catch (...) {
        // The progress may have started and the run be active: a start that fails ends as a run ends, or
        // the preview would wait for the end of a run that never comes.
        FinishRun();
        throw;
    }
    // Errors noted by the band linking or by CheckDataSets end the run here, before the data sets
    // are initialized and before OnStartReport.
    if (Report().Errors().Count() > 0) {
        FinishRun();
        return false;
    }
    bool result = false;
    try {
        Report().DataSets()->Initialize();
        FireEvent(&Report(), Report().OnStartReport);
        if (RunDialogs()) {
            result = true;
            for (TrptComponent* object : Report().Objects())
                if (auto* page = dynamic_cast<TrptReportPage*>(object)) {
                    PreviewPages()->AddSourcePage(page);
                    aggregateList_.CollectPageAggregates(*page);
                }
            SetFinalPass(!DoublePass());
            SetTotalPages(0);
            PreviewPages()->BeginPass();
            RunPass();
            if (DoublePass() && !Report().Terminated()) {
                // The count is read before the pages of the first pass are dropped, and the totals
                // are emptied because the second pass adds up the rows again. After a terminated
                // first pass there is no second.
                SetTotalPages(PreviewPages()->GetPageCount());
                PreviewPages()->ClearFirstPassPages();
                aggregateList_.ClearValues();
                SetFinalPass(true);
                RunPass();
            }
        }
    } catch (...) {
        try {
            FireEvent(&Report(), Report().OnStopReport);
        } catch (...) {
            // The first failure is the one reported.
        }
        FinishRun();
        throw;
    }
    // Kept out of the block above, so that a failing OnStopReport is not fired a second time by
    // its handler; here its own failure is the one passed on.
    try {
        FireEvent(&Report(), Report().OnStopReport);
    } catch (...) {
        FinishRun();
        throw;
    }
    FinishRun();
    return result;
}

void TrptEngine::PrepareRun()
{
    previousFooterHeight_ = 0;
    usePreviousFooter_ = false;
    PreviewPages()->BeginPreparation();
    // One reading of the clock serves both, so date and time cannot fall on two sides of midnight:
    // 45000.75 gives the date 45000.
    const double now = rtl::CurrentClock().Now();
    SetStartDate(rtl::Int(now));
    SetStartTime(now);
    SetRunActive(true);
    keepOpen_ = false;
    keepOwner_ = nullptr;
    keepFooterActive_ = false;
    SetCurVColumn(0);
    collectTarget_ = nullptr;
    runningSubreportPages_.clear();
    shiftTreeBuilt_.clear();
    aggregateList_.Clear();
    for (TrptComponent* object : Report().Objects())
        if (auto* page = dynamic_cast<TrptReportPage*>(object)) {
            // Horizontal before vertical, and both before CheckDataSets, which walks the
            // SubBandList built here.
            PrepareBandTree(*page, false);
            PrepareBandTree(*page, true);
        }
    CheckDataSets();
}

void TrptEngine::CheckDataSets()
{
    TrptDataSet* reportData = Report().DataSet();
    for (TrptComponent* object : Report().Objects()) {
        auto* page = dynamic_cast<TrptReportPage*>(object);
        if (!page)
            continue;
        // Report, page and band loops run inside each other. With one data set for two of them,
        // the inner loop would call First and run it to its end, and the outer loop would stop
        // after its first round.
        if (reportData && reportData == page->DataSet()) {
            Report().Errors().Add("Cannot use the same dataset for Report.DataSet and Page.DataSet");
            return;
        }
        for (TrptBand* band : page->SubBandList) {
            TrptDataSet* data = BandDataSet(static_cast<TrptDataBand&>(*band));
            if (reportData && data == reportData) {
                Report().Errors().Add("Cannot use the same dataset for Report.DataSet and Band.DataSet");
                break;
            }
            if (page->DataSet() && data == page->DataSet()) {
                Report().Errors().Add("Cannot use the same dataset for Page.DataSet and Band.DataSet");
                break;
            }
        }
    }
}

bool TrptEngine::RunDialogs()
{
    const std::string procedure = rtl::Trim(Report().OnRunDialogs);
    if (!procedure.empty()) {
        // The script gets one parameter preset to true, so a script that leaves it alone lets the
        // run go on. An answer that is not a boolean counts as a refusal.
        rtl::Variant params = rtl::VarArrayOf({rtl::Variant(true)});
        Report().RunScriptParamEvent(procedure, params);
        const rtl::Variant answer = params.GetElement({0});
        return answer.Type() == rtl::varBoolean && answer.ToBoolean();
    }
    for (TrptComponent* object : Report().Objects())
        if (auto* page = dynamic_cast<TrptPage*>(object); page && !page->AskBeforeRun(DialogRunner))
            return false;
    return true;
}

void TrptEngine::FinishRun()
{
    // Done first, and noexcept, so the template has its views back even when Finalize throws. The
    // preparation is ended and the run marked inactive on both paths.
    ReturnMovedViews();
    try {
        Report().DataSets()->Finalize();
    } catch (...) {
        PreviewPages()->EndPreparation();
        SetRunActive(false);
        throw;
    }
    PreviewPages()->EndPreparation();
    SetRunActive(false);
}

void TrptEngine::RunPass()
{
    onFirstTemplatePage_ = true;
    TrptDataSet* data = Report().DataSet();
    if (!data) {
        RunReportPages();
        return;
    }
    for (data->First(); !data->Eof() && !Report().Terminated(); data->Next())
        RunReportPages();
}

void TrptEngine::RunReportPages()
{
    const std::vector<TrptComponent*> pages = Report().Objects();
    for (TrptComponent* object : pages) {
        auto* page = dynamic_cast<TrptReportPage*>(object);
        if (!page || !page->Visible() || page->IsSubreportPage())
            continue;
        templatePage_ = page;
        pageBands_.clear();
        RunPage(*page);
        if (Report().Terminated())
            return;
        onFirstTemplatePage_ = false;
    }
}

void TrptEngine::RunPage(TrptReportPage& page)
{
    if (page.IsSubreportPage()) {
        RunDataBands(page);
        return;
    }
    firstBandPending_ = true;
    FireEvent(&page, page.OnBeforePrint);
    if (TrptDataSet* data = page.DataSet()) {
        for (data->First(); !data->Eof() && !Report().Terminated(); data->Next())
            RunPageCopy(page);
    } else {
        for (int copy = 0; copy < page.PageCount() && !Report().Terminated(); ++copy)
            RunPageCopy(page);
    }
    FireEvent(&page, page.OnAfterPrint);
}

void TrptEngine::RunPageCopy(TrptReportPage& page)
{
    // Without printable data no page is started at all, unless PrintIfEmpty is set.
    if (!HasPrintableData(page, Report().EngineOptions()->PrintIfEmpty))
        return;
    StartReportPage();
    ShowPageObjects(page);
    if (Report().OnManualBuild)
        Report().OnManualBuild(&page);
    else if (!rtl::Trim(page.OnManualBuild).empty())
        FireEvent(&page, page.OnManualBuild);
    else
        RunDataBands(page);
    onLastPage_ = true;
    if (page.EndlessHeight || page.EndlessWidth)
        SetEndlessDimensions(page);
    EndPage();
    onLastPage_ = false;
}

void TrptEngine::ShowPageObjects(TrptReportPage& page)
{
    TrptNullBand collector(nullptr);
    collector.SetBounds(0, 0, PageWidth(), PageHeight());
    const double y = CurY();
    {
        // The inner block ends the borrowing before the collector itself goes, so the objects are
        // back on the page by then.
        BorrowedObjects borrowed(page, collector);
        collector.ApplyChildAlign();
        ShowBand(&collector);
    }
    SetCurY(y);
}

void TrptEngine::SetEndlessDimensions(TrptReportPage& page)
{
    const double width = page.EndlessWidth
                             ? page.LeftMargin() * fr01cm + PageWidth() + page.RightMargin() * fr01cm
                             : page.PaperWidth() * fr01cm;
    double height = page.PaperHeight() * fr01cm;
    if (page.EndlessHeight) {
        // The height is fitted to what was used: with CurY at 900 and footers of 50 it becomes
        // 950. It must be set before the next line reads PageHeight().
        SetPageHeight(FooterHeight() + CurY());
        height = page.TopMargin() * fr01cm + PageHeight() + page.BottomMargin() * fr01cm;
    }
    PreviewPages()->SetPageDimensions(&page, height, width);
}

bool TrptEngine::HasPrintableData(TrptComponent& owner, bool printIfEmpty)
{
    if (printIfEmpty)
        return true;
    const std::vector<TrptBand*>* subBands = nullptr;
    if (auto* page = dynamic_cast<TrptReportPage*>(&owner))
        subBands = &page->SubBandList;
    else if (auto* band = dynamic_cast<TrptBand*>(&owner))
        subBands = &band->SubBandList;
    // The recursion ends here: a data band without details counts as printable for its current
    // row, a page without bands does not. A master row thus counts when some detail row leads down
    // to such a band, or to one that prints without details.
    if (!subBands || subBands->empty())
        return dynamic_cast<TrptDataBand*>(&owner) != nullptr;
    for (TrptBand* sub : *subBands) {
        auto& data = static_cast<TrptDataBand&>(*sub);
        TrptDataSet* dataSet = BandDataSet(data);
        if (!dataSet)
            continue;
        FireEvent(&data, data.OnMasterDetail);
        // The search leaves the detail data sets where it stopped; RunDataBand calls First on its
        // data set before printing from it.
        for (dataSet->First(); !dataSet->Eof() && !Report().Terminated(); dataSet->Next())
            if (HasPrintableData(data, data.PrintIfDetailEmpty))
                return true;
    }
    return false;
}

// --- data bands ---

void TrptEngine::RunDataBands(TrptComponent& owner)
{
    rptProcessMessages();
    if (Report().Terminated())
        return;
    const std::vector<TrptBand*> subBands = dynamic_cast<TrptReportPage*>(&owner)
                                                ? static_cast<TrptReportPage&>(owner).SubBandList
                                                : static_cast<TrptBand&>(owner).SubBandList;
    for (TrptBand* sub : subBands) {
        auto& band = static_cast<TrptDataBand&>(*sub);
        if (!BandDataSet(band))
            continue;
        RunDataBand(band);
        if (Report().Terminated())
            return;
        firstBandPending_ = false;
    }
}

void TrptEngine::RunDataBand(TrptDataBand& band)
{
    TrptDataSet& data = *BandDataSet(band);
    double y = CurY();
    int columnMark = 0;
    int footerMark = 0;
    double footerTop = 0;
    data.First();
    band.RowCounter = 1;
    band.ThroughCounter = 1;
    band.SetCurrentColumn(1);
    ClearRepeatedValues(band);
    bool first = true;
    bool printed = false;
    auto* group = dynamic_cast<TrptGroupHeader*>(band.GroupBand);
    while (!data.Eof()) {
        // A master row whose details are empty is passed over: it raises no counter, so it takes
        // no number and does not use up RowCount. first stays true until a row is printed, so the
        // header waits for that row.
        if (HasPrintableData(band, band.PrintIfDetailEmpty)) {
            if (first) {
                // Without groups the keep spans one row with its details, opened here or below and
                // closed at the end of the round. With groups it is opened once and closed after
                // the band's footer.
                if (band.KeepTogether)
                    OpenKeep(&band);
                if (band.KeepHeader && band.HeaderBand)
                    OpenKeep(&band);
                AddReprintHeader(band.HeaderBand);
                ShowBand(band.HeaderBand);
            } else if (band.KeepTogether && !group) {
                OpenKeep(&band);
            }
            if (group) {
                if (first)
                    StartGroups(band, 0, true);
                else
                    CheckGroups(band, y, columnMark);
            }
            // Noted anew before each printed row, so after the loop the marks stand before the
            // last one; the keep opened from them holds that row and the footer together.
            if (band.KeepFooter) {
                footerMark = PreviewPages()->GetObjectMark();
                footerTop = CurY();
            }
            if (band.Columns > 1 && band.CurrentColumn() == 1)
                columnMark = PreviewPages()->GetObjectMark();
            const double rowY = CurY();
            LineNumber = band.RowCounter;
            LineThroughNumber = band.ThroughCounter;
            ShowBand(&band);
            NotifyListeners();
            if (first && band.KeepHeader && band.HeaderBand)
                CloseKeep(&band);
            // Raised after printing, so both stand one above the last row printed; the limit below
            // and EndGroups count on that. With RowCount 3 the counter is 4 after the third row
            // and the loop ends.
            ++band.RowCounter;
            ++band.ThroughCounter;
            y = rowY;
            AdvanceDataColumn(band, columnMark, y);
            // The entry is added after the band is printed, since its position is measured back
            // from CurY; the details run before OutlineUp so that their entries nest under it.
            AddBandOutline(band);
            RunDataBands(band);
            OutlineUp(band);
            first = false;
            printed = true;
        }
        firstBandPending_ = false;
        if (band.FooterAfterEach)
            ShowBand(band.FooterBand);
        if (band.KeepTogether && !group)
            CloseKeep(&band);
        data.Next();
        if ((band.RowCount() > 0 && band.RowCount() < band.RowCounter) || Report().Terminated())
            break;
    }
    // Setting the last column first makes an unfinished line, such as the one begun by the seventh
    // row in 3 columns, count as full before AdvanceDataColumn is called.
    band.SetCurrentColumn(band.Columns);
    AdvanceDataColumn(band, columnMark, y);
    // If nothing was printed, no header was shown and no group started, so no footer is due
    // either.
    if (printed) {
        if (group)
            EndGroups(band, 0);
        if (!band.FooterAfterEach) {
            if (band.KeepFooter)
                OpenKeep(&band, footerMark, footerTop);
            keepFooterActive_ = band.KeepFooter;
            try {
                ShowBand(band.FooterBand);
            } catch (...) {
                keepFooterActive_ = false;
                throw;
            }
            keepFooterActive_ = false;
            if (band.KeepFooter)
                CloseKeep(&band);
        }
        RemoveReprintHeader(band.HeaderBand);
        if (band.KeepTogether && group)
            CloseKeep(&band);
    }
}

void TrptEngine::ClearRepeatedValues(TrptBand& band)
{
    // Forgets the values shown last, so that the first row of a new run or group is not taken for
    // a repeat of the one before.
    for (TrptComponent* object : band.Objects())
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(object))
            memo->LastShownValue = rtl::Variant::Null();
}

// --- groups ---

void TrptEngine::StartGroups(TrptDataBand& band, std::size_t from, bool first)
{
    const std::vector<TrptGroupHeader*>& run = static_cast<TrptGroupHeader&>(*band.GroupBand).GroupRun;
    for (std::size_t level = from; level < run.size(); ++level) {
        TrptGroupHeader& header = *run[level];
        if (first) {
            header.RowCounter = 1;
            header.ThroughCounter = 1;
            ClearRepeatedValues(header);
        } else {
            // RowCounter numbers a group inside its outer group, ThroughCounter over the whole run
            // of the band. When an outer group changes while the inner RowCounter is 5, the loop
            // below sets that to 0 and the next round raises it to 1.
            ++header.RowCounter;
            ++header.ThroughCounter;
        }
        // The groups inside a new one count from its start.
        for (std::size_t inner = level + 1; inner < run.size() && !first; ++inner)
            run[inner]->RowCounter = 0;
    }
    // After the counters, because the drill-down key contains ThroughCounter, and before the
    // headers, whose visibility it sets.
    ApplyDrillDown(band);
    // An inner group kept together begins with the headers of the outer groups starting with it: where the
    // first of them landed, at the top of a fresh page when it broke one.
    double runTop = CurY();
    for (std::size_t level = from; level < run.size(); ++level) {
        TrptGroupHeader& header = *run[level];
        LineNumber = header.RowCounter;
        LineThroughNumber = header.ThroughCounter;
        Report().CurObject = header.Name();
        header.LastCondition = Report().Calc(header.Condition);
        if (header.KeepTogether)
            OpenKeep(&header, 0, runTop);
        const int page = PreviewPages()->WorkPage;
        const int column = CurColumn();
        ShowBand(&header);
        if (level == from && (PreviewPages()->WorkPage != page || CurColumn() != column))
            runTop = flowTopY_;
        AddBandOutline(header);
        if (header.ReprintOnNewPage) {
            if (header.Vertical)
                AddVerticalHeader(&header);
            else
                AddReprintHeader(&header);
        }
    }
}

void TrptEngine::CheckGroups(TrptDataBand& band, double y, int mark)
{
    ApplyDrillDown(band);
    const std::vector<TrptGroupHeader*>& run = static_cast<TrptGroupHeader&>(*band.GroupBand).GroupRun;
    for (std::size_t level = 0; level < run.size(); ++level) {
        TrptGroupHeader& header = *run[level];
        Report().CurObject = header.Name();
        // Levels are tested from the outermost. The first that changed ends and restarts together
        // with those inside it: with country over city, a new country closes both even if the city
        // reads the same.
        if (Report().Calc(header.Condition) == header.LastCondition)
            continue;
        band.SetCurrentColumn(band.Columns);
        AdvanceDataColumn(band, mark, y);
        TrptDataSet& data = *BandDataSet(band);
        bool steppedBack = true;
        try {
            // Footers are to see the last record of the group that ends, so the data set steps
            // back for them and forward again. If it cannot step back, Next is left out too, or
            // the current record would be lost.
            data.Prior();
        } catch (const std::exception&) {
            steppedBack = false;
        }
        EndGroups(band, level);
        if (steppedBack)
            data.Next();
        StartGroups(band, level, false);
        // Reset after EndGroups, which still needs the count of the old group.
        band.RowCounter = 1;
        ClearRepeatedValues(band);
        return;
    }
}

void TrptEngine::EndGroups(TrptDataBand& band, std::size_t from)
{
    const std::vector<TrptGroupHeader*>& run = static_cast<TrptGroupHeader&>(*band.GroupBand).GroupRun;
    // Innermost group first. With 3 levels and from at 1 the body sees 2, then 1. The test comes
    // before the decrement, so the unsigned counter also stops rightly after level 0.
    for (std::size_t level = run.size(); level-- > from;) {
        TrptGroupHeader& header = *run[level];
        TrptGroupFooter* footer = header.FooterBand;
        // The counter stands past the last row, so a single record leaves it at 2. The hidden
        // footer's totals are reset all the same, or they would run on into the next group.
        if (footer && footer->HideIfSingleDataRecord && band.RowCounter < 3)
            aggregateList_.ResetBand(footer);
        else
            ShowBand(footer);
        OutlineUp(header);
        if (header.Vertical)
            std::erase(verticalHeaders_, &header);
        else
            RemoveReprintHeader(&header);
        if (header.KeepTogether)
            CloseKeep(&header);
    }
}

void TrptEngine::ApplyDrillDown(TrptDataBand& band)
{
    const std::vector<TrptGroupHeader*>& run = static_cast<TrptGroupHeader&>(*band.GroupBand).GroupRun;
    for (std::size_t level = 0; level < run.size(); ++level) {
        TrptGroupHeader& header = *run[level];
        if (!header.DrillDown)
            continue;
        const std::string key = header.Name() + "." + std::to_string(header.ThroughCounter);
        // A key in EngineList flips the default: a group that starts collapsed opens, one that
        // starts expanded closes. The key of the third group under a header is its name followed
        // by .3.
        const bool expanded = header.ExpandDrillDown != (Report().EngineList().IndexOf(key) >= 0);
        for (std::size_t inner = level + 1; inner < run.size(); ++inner) {
            run[inner]->SetVisible(expanded);
            if (run[inner]->FooterBand)
                run[inner]->FooterBand->SetVisible(expanded);
        }
        band.SetVisible(expanded);
        if (header.FooterBand && !header.ShowFooterIfDrillDown)
            header.FooterBand->SetVisible(expanded);
        // Stops at the outermost collapsed group; a level inside it could otherwise make the data
        // band visible again.
        if (!expanded)
            return;
    }
}

// --- outline ---

void TrptEngine::AddBandOutline(TrptBand& band)
{
    if (band.OutlineText.empty() || !band.Visible())
        return;
    Report().CurObject = band.Name();
    const std::string text = Report().Calc(band.OutlineText).ToString();
    // CurY is already below the band, so its top is CurY less the height it took: 300 with a
    // height of 40 gives 260.
    const double height = band.Stretched ? band.PrintedHeight : band.Height();
    PreviewPages()->Outline()->AddItem(text, double(rptDeviceCoord(CurY() - height)));
}

void TrptEngine::OutlineUp(TrptBand& band)
{
    if (!band.OutlineText.empty())
        PreviewPages()->Outline()->LevelUp();
}

bool TrptEngine::AddPageOutline()
{
    // Only a page with an entry of its own starts the outline again from the root: elsewhere the groups
    // and rows running over the break stay nested where they are.
    if (!templatePage_ || templatePage_->OutlineText.empty())
        return false;
    // Back to the root first, so the page's entry is not nested under a group still open.
    PreviewPages()->Outline()->LevelRoot();
    Report().CurObject = templatePage_->Name();
    PreviewPages()->Outline()->AddItem(Report().Calc(templatePage_->OutlineText).ToString(), 0);
    return true;
}

// --- what the report and scripts ask ---

void TrptEngine::ShowBandByClass(const classes::TClassInfo& bandClass)
{
    if (templatePage_)
        ShowBand(templatePage_->FindBandOfClass(bandClass));
}

double TrptEngine::HeaderHeight()
{
    double height = 0;
    for (const classes::TClassInfo* kind : {&TrptColumnHeader::StaticClass(), &TrptPageHeader::StaticClass()}) {
        // Follows the child bands too; the set ends the loop if the chain leads back to a band
        // already counted.
        std::set<TrptBand*> seen;
        for (TrptBand* band = PageBand(*kind); band && seen.insert(band).second; band = band->Child())
            height += band->Height();
    }
    return height;
}

double TrptEngine::FooterHeight()
{
    double height = 0;
    if (TrptBand* footer = PageBand(TrptColumnFooter::StaticClass()))
        height += footer->Height();
    if (TrptBand* footer = PageBand(TrptPageFooter::StaticClass()))
        height += footer->Height();
    return height;
}

rtl::Variant TrptEngine::GetAggregateValue(const std::string& name, const std::string& expression, TrptBand* band,
                                           std::int32_t flags)
{
    // The column goes along because in a cross row totals are kept apart per vertical column.
    return aggregateList_.LookupValue(currentBand_, CurVColumn(), name, expression, band, flags);
}

void InstallEngine()
{
    SetEngineFactory([](TrptReport& report) { return std::make_unique<TrptEngine>(report); });
}

}  // namespace report
