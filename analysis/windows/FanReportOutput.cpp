#include "analysis/windows/FanReportOutput.h"

#include "analysis/Globals.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/Fan.h"
#include "platform/rtl/Exceptions.h"
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportRTF.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReport.h"

namespace analysis {

namespace {

// The analysis window of the open project, whose energy report every output takes.
TFANFORM& Window()
{
    TFANFORM* window = FANFORM();
    if (!window)
        throw rtl::EInvalidOperation("The analysis window does not exist: there is no energy report");
    if (!ProjectOpen)
        throw rtl::EInvalidOperation("No project is open: there is no energy report");
    return *window;
}

}  // namespace

void WithFailuresRaised(report::TrptReport& report, const std::function<void()>& step)
{
    report::TrptEngineOptions& options = *report.EngineOptions();
    const report::TrptSilentMode mode = options.NewSilentMode;
    options.NewSilentMode = report::simReThrow;
    try {
        step();
    } catch (...) {
        options.NewSilentMode = mode;
        throw;
    }
    options.NewSilentMode = mode;
}

void FanReportOutput::Preview()
{
    Window().RivuveReport->ShowReport(true);
}

void FanReportOutput::Print()
{
    report::TrptReport& report = *Window().RivuveReport;
    // A preparation that failed has been reported by the report library; there is nothing to print.
    if (!report.PrepareReport(true))
        return;
    WithFailuresRaised(report, [&] { report.Print(); });
}

void FanReportOutput::Export(int format)
{
    TFANFORM& window = Window();
    report::TrptCustomExportFilter* filter = window.ExportFilter(format);
    if (!filter)
        return;
    report::TrptReport& report = *window.RivuveReport;
    if (!report.PrepareReport(true))
        return;
    filter->SetShowDialog(true);
    filter->SetShowProgress(true);
    filter->SetFileName("");
    if (format == efRTF)
        window.rptRTFExport1->OpenAfterExport = true;
    WithFailuresRaised(report, [&] { report.Export(filter); });
}

void FanReportOutput::Mail()
{
    Window();
    Host().ShowMailWindow();
}

}  // namespace analysis
