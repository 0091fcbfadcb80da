/*
 * Unhooks a destroyed preview window from the report that still points to it.
 */
#include "report/model/windows/rptPreviewWindow.h"

#include "report/model/rptReport.h"

namespace report {

TrptPreviewWindow::~TrptPreviewWindow()
{
    if (report_ && report_->previewForm_ == this)
        report_->previewForm_ = nullptr;
}

}  // namespace report
