#include "analysis/windows/AnalysisWindows.h"

#include "analysis/Globals.h"

namespace analysis {

void InitializeWindows()
{
    ChartStyle = 5;
    RtfExportActive = 0;
}

}  // namespace analysis
