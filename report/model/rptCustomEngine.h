#pragma once
// The engine as the report, its scripts and its prepared pages see it: it builds the prepared pages of a
// run. The engine part sets the creation function at start-up; every report makes its own engine
// through it.

#include "platform/classes/Persistent.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Variant.h"
#include "report/model/rptPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report {

class TrptBand;
class TrptComponent;
class TrptCustomPreviewPages;
class TrptReport;

class TrptCustomEngine : public classes::TPersistent {
public:
    explicit TrptCustomEngine(TrptReport& report) : report_(report) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptReport& Report() const { return report_; }
    // The prepared pages the engine fills; linked both ways when the report makes them.
    TrptCustomPreviewPages* PreviewPages() const { return previewPages_; }
    void SetPreviewPages(TrptCustomPreviewPages* pages) { previewPages_ = pages; }

    // --- published ---

    // The current page column, from 1.
    std::int32_t CurColumn() const { return curColumn_; }
    void SetCurColumn(std::int32_t value) { curColumn_ = value; }
    // Vertical data rows output so far in the current horizontal row.
    std::int32_t CurVColumn() const { return curVColumn_; }
    void SetCurVColumn(std::int32_t value) { curVColumn_ = value; }
    // Where the next band goes, inside the margins.
    double CurX() const { return curX_; }
    void SetCurX(double value) { curX_ = value; }
    double CurY() const { return curY_; }
    void SetCurY(double value) { curY_ = value; }
    // The report's EngineOptions.DoublePass.
    bool DoublePass() const;
    // True in the pass whose pages stay.
    bool FinalPass() const { return finalPass_; }
    void SetFinalPass(bool finalPass) { finalPass_ = finalPass; }
    // The printable size of the current page.
    double PageHeight() const { return pageHeight_; }
    void SetPageHeight(double value) { pageHeight_ = value; }
    double PageWidth() const { return pageWidth_; }
    void SetPageWidth(double value) { pageWidth_ = value; }
    // When the run started.
    double StartDate() const { return startDate_; }
    void SetStartDate(double value) { startDate_ = value; }
    double StartTime() const { return startTime_; }
    void SetStartTime(double value) { startTime_ = value; }
    // 0 in the first pass; in the last pass of a two-pass run, the first pass's page count.
    std::int32_t TotalPages() const { return totalPages_; }
    void SetTotalPages(std::int32_t value) { totalPages_ = value; }
    // True while a band is prepared a second time for its repeated values.
    bool SecondScriptCall() const { return secondScriptCall_; }
    void SetSecondScriptCall(bool value) { secondScriptCall_ = value; }

    // --- further state ---

    // The row of the band being printed within its data band's run, and through the whole report.
    std::int32_t LineNumber = 0;
    std::int32_t LineThroughNumber = 0;
    // Counts the reads of the page's number (Page, Page#) by expressions: a view whose filling read it
    // is filled again when its band moves on to another page.
    std::uint64_t PageNumberReads = 0;
    // Told (EngineNotify) after every data row.
    std::vector<TrptComponent*>& EngineListeners() { return engineListeners_; }
    // True from the start of a run to its end.
    bool RunActive() const { return runActive_; }
    // When set, called instead of showing a dialog page modally.
    TrptDialogRunner DialogRunner;

    // --- operations ---

    // Finishes the current prepared page.
    virtual void EndPage() = 0;
    // Continues in the next page column, or on a new page after the last one.
    virtual void NewColumn() = 0;
    // Ends the page and starts a new one, carrying an open keep-together block along.
    virtual void NewPage() = 0;
    // A band with its child bands.
    virtual void ShowBand(TrptBand* band) = 0;
    // The first band of that class on the current report page; nothing when there is none.
    virtual void ShowBandByClass(const classes::TClassInfo& bandClass) = 0;
    // Column header plus page header, each with its chain of children.
    virtual double HeaderHeight() = 0;
    // Column footer plus page footer.
    virtual double FooterHeight() = 0;
    // The space left on the page above the footers.
    virtual double FreeSpace() = 0;
    // An aggregate function's value for the band being printed.
    virtual rtl::Variant GetAggregateValue(const std::string& name, const std::string& expression, TrptBand* band,
                                           std::int32_t flags) = 0;
    // Builds the report; true when it ran to its end.
    virtual bool Run() = 0;

    // Ends every loop of the run at its next check; the pages so far stay.
    void StopReport();
    // An anchor at the current place of the prepared pages, and the page (from 1) of the last anchor of
    // that text.
    void AddAnchor(const std::string& text);
    int GetAnchorPage(const std::string& text);

protected:
    void SetRunActive(bool runActive) { runActive_ = runActive; }
    // EngineNotify of every listener.
    void NotifyListeners();

private:
    TrptReport& report_;
    TrptCustomPreviewPages* previewPages_ = nullptr;
    std::int32_t curColumn_ = 1;
    std::int32_t curVColumn_ = 0;
    double curX_ = 0;
    double curY_ = 0;
    bool finalPass_ = false;
    double pageHeight_ = 0;
    double pageWidth_ = 0;
    double startDate_ = 0;
    double startTime_ = 0;
    std::int32_t totalPages_ = 0;
    bool secondScriptCall_ = false;
    std::vector<TrptComponent*> engineListeners_;
    bool runActive_ = false;
};

using TrptEngineFactory = std::function<std::unique_ptr<TrptCustomEngine>(TrptReport& report)>;

// Installs the function (null: reports have no engine, and preparing one fails); the library's
// initialize() and finalize() remove it.
void SetEngineFactory(TrptEngineFactory factory);
std::unique_ptr<TrptCustomEngine> CreateEngine(TrptReport& report);

}  // namespace report
