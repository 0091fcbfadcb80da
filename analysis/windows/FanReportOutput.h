#pragma once
// The report page's output on the analysis window's own energy report and export filters: what the
// program block and the tools install as the page's ReportOutput. The report is named after the open
// project (its file's name, or the project name typed for a project never saved): the print job, the
// documents' titles and the export's suggested file carry it.

#include "analysis/windows/ReportOutput.h"

#include <functional>
#include <string>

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

private:
    std::string lastExportFolder_;  // of the last file exported; empty before the first
};

// Runs step, a load, a print or an export of report, with the report's failures raised as rtl::Exception
// carrying their reason instead of shown in the report library's own error box; the report's way of
// reporting is restored whatever happens.
void WithFailuresRaised(report::TrptReport& report, const std::function<void()>& step);

}  // namespace analysis
