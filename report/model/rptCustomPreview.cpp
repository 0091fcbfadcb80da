/*
 * Destroying a preview detaches it, unless the report already points at another.
 */
#include "report/model/rptCustomPreview.h"

#include "report/model/rptReport.h"

namespace report {

TrptCustomPreview::~TrptCustomPreview()
{
    if (report_ && report_->preview_ == this)
        report_->preview_ = nullptr;
}

}  // namespace report
