#pragma once
// The preview window as the report sees it; the preview part builds it.

#include "platform/wintypes/Types.h"

#include <string>

namespace report {

class TrptCustomPreview;
class TrptReport;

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

}  // namespace report
