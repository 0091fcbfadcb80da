#pragma once
// The windows a report opens, as the report sees them, until the window library exists: the preview
// window, a preview the report reports its preparation to, the progress window and the password window.
// Each has a creation function that the part building the window sets at start-up; without one the
// report opens no such window. The library's initialize() and finalize() remove them.

#include "platform/wintypes/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace classes {
class TClassInfo;
}

namespace report {

class TrptCustomPreviewPages;
class TrptReport;

// The screen's cursors the library's initialize() puts in: the hand that drags a page in the preview,
// the zoom and the format painter's.
constexpr int crHand = 150;
constexpr int crZoom = 151;
constexpr int crFormat = 152;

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

// The window that shows a report's prepared pages, owned by the application. A modal one is deleted by
// the report when it closes; a modeless one marked to release on close deletes itself then. Deleting it
// tells its report.
class TrptPreviewWindow {
public:
    TrptPreviewWindow() = default;
    virtual ~TrptPreviewWindow();
    TrptPreviewWindow(const TrptPreviewWindow&) = delete;
    TrptPreviewWindow& operator=(const TrptPreviewWindow&) = delete;

    TrptReport* Report() const { return report_; }

    // The window's own preview.
    virtual TrptCustomPreview& Preview() = 0;
    // Once, after the report attached its prepared pages to the preview.
    virtual void InitForm() = 0;
    // Keeps the position the window was designed with (poDesigned).
    virtual void SetPositionDesigned() = 0;
    virtual void AddExStyle(win::DWORD exStyle) = 0;
    virtual void SetReleaseOnClose() = 0;
    virtual void Show() = 0;
    // The window's modal result.
    virtual int ShowModal() = 0;
    virtual void Close() = 0;
    // The report's status messages: the first or the second text of the status bar.
    virtual void SetStatusText(const std::string& text, bool second) = 0;

private:
    friend class TrptReport;
    TrptReport* report_ = nullptr;
};

// The box that shows what the report is doing, with a Cancel button.
class TrptProgressWindow {
public:
    virtual ~TrptProgressWindow() = default;
    virtual void StartProgress(int maxValue, const std::string& message, bool showCancel, bool showBar) = 0;
    virtual void SetMessageText(const std::string& text) = 0;
    // The bar one step on, unless it stands at its end.
    virtual void StepIt() = 0;
    virtual bool Cancelled() const = 0;
};

// Asks for a report's password.
class TrptPasswordWindow {
public:
    virtual ~TrptPasswordWindow() = default;
    // Shows the window modally: true when it closed with OK, with the text entered.
    virtual bool Execute(std::string& password) = 0;
};

using TrptPreviewWindowFactory = std::function<std::unique_ptr<TrptPreviewWindow>(TrptReport& report)>;
using TrptProgressWindowFactory = std::function<std::unique_ptr<TrptProgressWindow>()>;
using TrptPasswordWindowFactory = std::function<std::unique_ptr<TrptPasswordWindow>()>;

void SetPreviewWindowFactory(TrptPreviewWindowFactory factory);
void SetProgressWindowFactory(TrptProgressWindowFactory factory);
void SetPasswordWindowFactory(TrptPasswordWindowFactory factory);
// The new window, or null without a creation function.
std::unique_ptr<TrptPreviewWindow> CreatePreviewWindow(TrptReport& report);
std::unique_ptr<TrptProgressWindow> CreateProgressWindow();
std::unique_ptr<TrptPasswordWindow> CreatePasswordWindow();

// The class of the preview control an application places on its own window, which the report publishes
// as its Preview: the preview part's, set at start-up; without one, the custom control class.
void SetPreviewControlClass(const classes::TClassInfo& (*classOf)());
const classes::TClassInfo& PreviewControlClass();

// Lets the calling thread's pending window messages through: by the function installed (the GUI
// application's, once there is one), otherwise by fetching and dispatching them from the window system.
void rptProcessMessages();
void SetMessagePump(std::function<void()> pump);

}  // namespace report
