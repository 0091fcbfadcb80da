/*
 * Starts the parts of the report model and shuts them down in the reverse order. Resources start
 * before the other parts and end after them.
 */
#include "report/model/ReportModel.h"

#include "report/model/detail/Units.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptDMPClass.h"
#include "report/model/views/rptDrawText.h"

namespace report::model {

void initialize()
{
    rptSetAppPath({});
    detail::InitializeResources();
    detail::InitializeReportClasses();
    detail::InitializeDrawText();
    detail::InitializeDMPClasses();
    // Uses the report resources, so it must come after InitializeResources.
    rptGetResources().PushScriptMessages();
}

void finalize()
{
    detail::FinalizeDMPClasses();
    detail::FinalizePrinters();
    detail::FinalizeDrawText();
    detail::FinalizeReportClasses();
    detail::FinalizeRegistries();
    detail::FinalizeResources();
    rptSetAppPath({});
}

}  // namespace report::model
