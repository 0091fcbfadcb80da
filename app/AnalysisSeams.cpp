/*
 * Registers the host and output_ on construction and clears both in reverse on destruction.
 */
#include "app/AnalysisSeams.h"

#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/ReportOutput.h"

namespace app {

AnalysisSeams::AnalysisSeams(analysis::AnalysisHost& host)
{
    analysis::InstallAnalysisHost(&host);
    analysis::InstallReportOutput(&output_);
}

AnalysisSeams::~AnalysisSeams()
{
    // output_ is destroyed after this body, so no dangling pointer stays installed.
    analysis::InstallReportOutput(nullptr);
    analysis::InstallAnalysisHost(nullptr);
}

}  // namespace app
