#include "analysis/windows/FanReportOutput.h"

#include "analysis/Globals.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/Fan.h"
#include "platform/gui/controls/Edit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportRTF.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"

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

// The open project's name: its file's, or for a project never saved the name typed on the customer
// page.
std::string ProjectName(const TFANFORM& window)
{
    const std::string file = rtl::ChangeFileExt(rtl::ExtractFileName(ProjectFileName), "");
    return file.empty() ? window.CustomerEdits[0]->Text() : file;
}

// The report is named after the project: the preview window's title, the print job, the HTML page's
// title and the PDF's title carry the name.
report::TrptReport& NamedReport(TFANFORM& window)
{
    report::TrptReport& report = *window.RivuveReport;
    report.ReportOptions()->Name = ProjectName(window);
    return report;
}

}  // namespace

void WithFailuresRaised(report::TrptReport& report, const std::function<void()>& step)
{
    report::TrptEngineOptions& options = *report.EngineOptions();
    const auto restore = rtl::RestoreOnExit(options.NewSilentMode);
    options.NewSilentMode = report::simReThrow;
    step();
}

void FanReportOutput::Preview()
{
    NamedReport(Window()).ShowReport(true);
}

void FanReportOutput::Print()
{
    report::TrptReport& report = NamedReport(Window());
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
    report::TrptReport& report = NamedReport(window);
    if (!report.PrepareReport(true))
        return;
    filter->SetShowDialog(true);
    filter->SetShowProgress(true);
    // The save dialog suggests the project's name in the folder of the last export (at first the
    // project's own folder).
    const std::string folder = lastExportFolder_.empty() ? rtl::ExtractFilePath(ProjectFileName) : lastExportFolder_;
    const std::string name = report.ReportOptions()->Name;
    filter->SetDefaultPath(folder);
    filter->SetFileName(name.empty() ? std::string() : name + filter->FileExtension);
    if (format == efRTF)
        window.rptRTFExport1->OpenAfterExport = true;
    bool written = false;
    WithFailuresRaised(report, [&] { written = report.Export(filter); });
    if (written)
        lastExportFolder_ = rtl::ExtractFilePath(filter->FileName());
}

void FanReportOutput::Mail()
{
    Window();
    Host().ShowMailWindow();
}

}  // namespace analysis
