#pragma once
// TrptEngine: lays a report's pages, bands and data out into prepared pages. It walks the report pages,
// runs the data bands record by record with their groups, headers and footers, and places each band on
// the current prepared page: stretched, shifted, split or kept together, in page columns and data
// columns, across vertical bands, with subreports beside it, collecting the totals footers print.
//
// The run's data-driven part is in rptEngine.cpp; the band tree in rptBandTree.cpp; placing one band in
// rptBandOutput.cpp; pages, columns and keep-together in rptEnginePages.cpp; vertical bands in
// rptCrossBands.cpp; subreports in rptSubreports.cpp.

#include "report/engine/rptAggregate.h"
#include "report/engine/rptHeaderList.h"
#include "report/model/rptCustomEngine.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace classes {
class TClassInfo;
}

namespace report {

class TrptBand;
class TrptDataBand;
class TrptDataSet;
class TrptGroupHeader;
class TrptNullBand;
class TrptReportComponent;
class TrptReportPage;
class TrptSubreport;
class TrptView;
class TrptXMLItem;

class TrptEngine : public TrptCustomEngine {
public:
    explicit TrptEngine(TrptReport& report);
    ~TrptEngine() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void EndPage() override;
    void NewColumn() override;
    void NewPage() override;
    void ShowBand(TrptBand* band) override;
    void ShowBandByClass(const classes::TClassInfo& bandClass) override;
    double HeaderHeight() override;
    double FooterHeight() override;
    double FreeSpace() override;
    rtl::Variant GetAggregateValue(const std::string& name, const std::string& expression, TrptBand* band,
                                   std::int32_t flags) override;
    bool Run() override;

private:
    // The data set a data band reads: its own, else its row source when it counts rows.
    static TrptDataSet* BandDataSet(TrptDataBand& band);

    // --- the run (rptEngine.cpp) ---
    void PrepareRun();
    void CheckDataSets();
    bool RunDialogs();
    void FinishRun();
    void RunPass();
    void RunReportPages();
    void RunPage(TrptReportPage& page);
    void RunPageCopy(TrptReportPage& page);
    void ShowPageObjects(TrptReportPage& page);
    void SetEndlessDimensions(TrptReportPage& page);
    bool HasPrintableData(TrptComponent& owner, bool printIfEmpty);
    void RunDataBands(TrptComponent& owner);
    void RunDataBand(TrptDataBand& band);
    void StartGroups(TrptDataBand& band, std::size_t from, bool first);
    void CheckGroups(TrptDataBand& band, double y, int mark);
    void EndGroups(TrptDataBand& band, std::size_t from);
    void ApplyDrillDown(TrptDataBand& band);
    void ClearRepeatedValues(TrptBand& band);
    void AddBandOutline(TrptBand& band);
    void OutlineUp(TrptBand& band);
    // The page's own outline entry, when it has one (true); it becomes the current item.
    bool AddPageOutline();
    void FireEvent(classes::TObject* object, const std::string& procedure);

    // --- the band tree (rptBandTree.cpp) ---
    void PrepareBandTree(TrptReportPage& page, bool vertical);
    void MoveIntoVerticalBands(const std::vector<TrptBand*>& columns, TrptBand& band);
    // The cells moved into vertical bands go back to their rows, where the next run finds them.
    void ReturnMovedViews() noexcept;
    void LinkGroups(std::vector<TrptBand*>& list);
    void LinkHeaders(std::vector<TrptBand*>& list);
    void LinkDetails(TrptReportPage& page, std::vector<TrptBand*>& list, bool vertical);
    void LinkDetailsOf(TrptDataBand& band, int level, std::vector<TrptBand*>& list, std::size_t at);
    void AddBandError(const char* resource, const TrptBand& band);
    void BuildShiftTree(TrptBand& band);

    // --- one band (rptBandOutput.cpp) ---
    void OutputBand(TrptBand& band);
    void PlaceBand(TrptBand& band, bool multi);
    void PrepareBand(TrptBand& band);
    // What a view showed before it was filled, kept for a view whose filling read the page's number.
    struct PageValueSource {
        TrptView* view = nullptr;
        std::string tagStr;
        std::string url;
        std::u16string text;
    };
    void PrepareObjects(TrptBand& band, bool& grown, bool& printOnParent, std::vector<PageValueSource>& pageValues);
    // Steps 6 and 7 of PrepareBand: the lowest bottom of the band's views, which a stretched band takes.
    static double FitBandToObjects(TrptBand& band);
    // Step 9: views stretched to the band's bottom fill it.
    static void FillMaxHeightViews(TrptBand& band, double bottom);
    void FinishBand(TrptBand& band);
    // FinishBand after a failure, whose own failure would hide the first one.
    void FinishBandAfterFailure(TrptBand& band) noexcept;
    void ShiftObjects(TrptBand& band);
    // Before a band moves on to a new column or page: the values it suppressed as repeated show again at
    // the top, and a band that had such a value is prepared again for it.
    void RefreshRepeatedValues(TrptBand& band);
    // After it moved: the views whose filling read the page's number are filled again, so that they show
    // the page the band lands on; the band's events do not run again.
    void RefreshPageValues(TrptBand& band, const std::vector<PageValueSource>& pageValues);
    void SplitBand(TrptBand& band);
    bool IsRowBand(const TrptBand& band) const;

    // --- pages and columns (rptEnginePages.cpp) ---
    void StartReportPage();
    void OpenPage();
    void ShowOpenPageHeader(const TrptHeaderListItem& item);
    void ShowBottomBand(TrptBand* band);
    void StartNextColumn();
    void ShowColumnFooter();
    void AddReprintHeader(TrptBand* band);
    void RemoveReprintHeader(TrptBand* band);
    // A block kept together from mark (0: from here), whose first band lies at top (NaN: here).
    void OpenKeep(TrptBand* band, int mark = 0, double top = std::numeric_limits<double>::quiet_NaN());
    void CloseKeep(TrptBand* band);
    void AdvanceDataColumn(TrptDataBand& band, int mark, double y);
    TrptBand* PageBand(const classes::TClassInfo& bandClass) const;
    // A page column's left from the page's ColumnPositions; (column - 1) x ColumnWidth where the entry is
    // missing or no number.
    double ColumnPosition(int column) const;

    // --- vertical bands (rptCrossBands.cpp) ---
    void PrepareVerticalRow(TrptBand& band);
    void RunVerticalBands(const std::vector<TrptBand*>& list);
    void RunVerticalBand(TrptDataBand& band);
    void ShowVerticalBand(TrptBand& band);
    void CopyCellsOf(TrptBand& band);
    void OutputVerticalRow();
    void AddVerticalHeader(TrptBand* band);

    // --- subreports (rptSubreports.cpp) ---
    void PrintSubreportsOnParent(TrptBand& band);
    void MoveCollectedViews(TrptBand& band, TrptBand& collected);
    void PrintSubreports(TrptBand& band);
    bool RunSubreportPage(TrptSubreport& subreport);

    TrptAggregateList aggregateList_;
    bool calledFromOpenPage_ = false;
    bool calledFromEndPage_ = false;
    TrptBand* currentBand_ = nullptr;
    TrptBand* bandBeforeBreak_ = nullptr;
    bool suppressHeaders_ = false;
    TrptHeaderList headers_;
    bool onFirstTemplatePage_ = false;
    double columnTopY_ = 0;
    bool firstBandPending_ = false;
    bool onFirstPage_ = false;
    bool onLastPage_ = false;
    TrptBand* keepOwner_ = nullptr;
    bool keepFooterActive_ = false;
    bool keepOpen_ = false;
    double previousFooterHeight_ = 0;
    bool usePreviousFooter_ = false;
    // The outline's last item when the block opened (null when it had none): the block's items follow it.
    TrptXMLItem* keepOutlineMark_ = nullptr;
    std::int32_t keepObjectMark_ = 0;
    std::int32_t keepAnchorMark_ = 0;
    // The kept block began where the page's or column's flow begins: the next page has no more room for
    // it, and moving it there would only leave this one empty.
    bool keepAtFlowTop_ = false;
    TrptNullBand* collectTarget_ = nullptr;
    TrptReportPage* templatePage_ = nullptr;
    // The template page's first band of each kind PageBand was asked for, found once per template page:
    // the room for the footers is asked before every band.
    mutable std::vector<std::pair<const classes::TClassInfo*, TrptBand*>> pageBands_;
    double pageOriginX_ = 0;
    TrptBand* pageBreakBand_ = nullptr;
    std::vector<TrptBand*> verticalHeaders_;
    TrptBand* rowBand_ = nullptr;
    std::vector<std::int32_t> verticalPageStarts_;

    // Where the flow starts on the current page or column, below the headers printed again there: a band
    // split there has the whole column to itself.
    double flowTopY_ = 0;
    // The pages of subreports running now, innermost last: a page that would run inside itself is refused.
    std::vector<TrptReportPage*> runningSubreportPages_;
    // The cells this run moved into vertical bands: from which row, at which place, and their left there.
    struct MovedView {
        TrptView* view;
        TrptBand* band;
        int index;
        double left;
    };
    std::vector<MovedView> movedViews_;
    // The bands whose shift tree this run built.
    std::set<const TrptBand*> shiftTreeBuilt_;
    // The views of the band prepared last whose filling read the page's number.
    std::vector<PageValueSource> pageValues_;
};

// Installs TrptEngine as the reports' engine (the library's initialize()).
void InstallEngine();

}  // namespace report
