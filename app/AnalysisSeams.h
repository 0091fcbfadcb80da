#pragma once
// The analysis windows' two seams, installed together for as long as this lives: their host (the main
// window in the program, a developer tool's own host in a tool) and the report page's output on the
// analysis window's own energy report. The program installs them where it makes its windows and the
// tools through this same class, so a tool's report page does what the program's does.

#include "analysis/windows/FanReportOutput.h"

namespace analysis {
class AnalysisHost;
}

namespace app {

class AnalysisSeams {
public:
    // host is not owned and outlives this.
    explicit AnalysisSeams(analysis::AnalysisHost& host);
    // Both seams taken out again.
    ~AnalysisSeams();
    AnalysisSeams(const AnalysisSeams&) = delete;
    AnalysisSeams& operator=(const AnalysisSeams&) = delete;

private:
    analysis::FanReportOutput output_;
};

}  // namespace app
