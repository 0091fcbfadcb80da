/*
 * Sets the starting chart style and, at the end, drops the kept logo.
 */
#include "analysis/windows/AnalysisWindows.h"

#include "analysis/Globals.h"
#include "analysis/windows/CompanyLogo.h"

namespace analysis {

void InitializeWindows()
{
    ChartStyle = 5;
}

void FinalizeWindows()
{
    ForgetCompanyLogo();
}

}  // namespace analysis
