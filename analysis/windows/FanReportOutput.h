#pragma once
// The report page's output on the analysis window's own energy report and export filters: what the
// program block and the tools install as the page's ReportOutput.

#include "analysis/windows/ReportOutput.h"

#include <functional>

namespace report {
class TrptReport;
}

namespace analysis {

// Every output raises rtl::EInvalidOperation, naming the reason, while no project is open.
class FanReportOutput final : public ReportOutput {
public:
    // The report shown in the preview window, prepared anew.
    void Preview() override;
    // The report prepared anew and printed through the print dialog; a failed preparation ends the
    // print (the report library has said why), a failed print raises rtl::Exception with its reason,
    // a cancelled print dialog prints nothing and raises nothing.
    void Print() override;
    // The report prepared anew and exported through the filter of format, whose dialog asks for the
    // file; a failed preparation ends the export, a failed export raises rtl::Exception with its reason.
    void Export(int format) override;
    // The e-mail window of the program's host.
    void Mail() override;
};

// Runs step, a print or an export of report, with the report's failures raised as rtl::Exception
// carrying their reason instead of shown in the report library's own error box; the report's way of
// reporting is restored whatever happens.
void WithFailuresRaised(report::TrptReport& report, const std::function<void()>& step);

}  // namespace analysis
