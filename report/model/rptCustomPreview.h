#pragma once
// The preview as the report sees it; the preview control and the preview window implement it.

#include <string>

namespace report {

class TrptCustomPreviewPages;
class TrptReport;

// A preview attached to a report: the preview window's or one the application placed. It is told when
// preparation starts, after each prepared page and when preparation ends. Deleting it detaches it.
class TrptCustomPreview {
public:
    TrptCustomPreview() = default;
    virtual ~TrptCustomPreview();
    TrptCustomPreview(const TrptCustomPreview&) = delete;
    TrptCustomPreview& operator=(const TrptCustomPreview&) = delete;

    TrptReport* Report() const { return report_; }
    TrptCustomPreviewPages* PreviewPages() const { return previewPages_; }

    virtual void InitPreview() = 0;
    virtual void PreparationStarted() = 0;
    // index is 0-based.
    virtual void PagePrepared(int index) = 0;
    virtual void PreparationFinished() = 0;
    // Printing and exporting read the pages the preview shows: the preview paints nothing meanwhile, and
    // repaints when unlocked.
    virtual void LockPreview() = 0;
    virtual void UnlockPreview() = 0;

    // What a click or the mouse over a prepared page asks of the preview. Page numbers are from 1.
    virtual void SetPageNo(int pageNo) = 0;
    // Shows the page with top (report pixels) at the top of the view.
    virtual void ScrollToPage(int pageNo, int top) = 0;
    virtual void ShowObjectHint(const std::string& hint) = 0;
    virtual void HideObjectHint() = 0;
    virtual void Repaint() = 0;
    // Prepares the report again, keeping the view.
    virtual void RebuildReport() = 0;
    // Whether the hints of report objects under the mouse are shown.
    bool UseReportHints = true;

protected:
    // The report let the preview go (it attached another, or it goes itself): its pages are no more.
    virtual void ReportDetached() {}

private:
    friend class TrptReport;
    TrptReport* report_ = nullptr;
    TrptCustomPreviewPages* previewPages_ = nullptr;
};

}  // namespace report
