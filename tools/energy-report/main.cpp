// energy-report: the energy report of a project file, written as the analysis window's export writes it.
//
//   energy-report PROJECT.kvx OUT.(pdf|rtf|html|gif|bmp|jpg|tif) [N=value ...]
//
// The project is read as the Open command reads it (the check pass, then the live pass), the "N=value"
// arguments then replace parameter N, and the estimate is computed in the analysis window, made as the
// program makes it but never shown on a screen. The window writes its three graph pictures and prepares
// its report, and the window's own filter of the file's format writes OUT without asking anything (the
// picture formats write one file a page, OUT's name with ".1", ".2" .. before the extension). File names
// arrive in UTF-8 and are taken in the process code page. The reader's messages and the report library's
// errors go to the standard error stream; the options the reader writes go to a registry of the tool's
// own unless RIVUVE_REGISTRY names one, whose setup texts (company address, prepared by) the report prints.
//
// Exit status: 0 written, 1 the report could not be prepared or written, 2 a bad argument (named), or
// the file refused or of no fan or pump, or a duty cycle that does not total 100 %.

#include "analysis/Globals.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/FanReportOutput.h"
#include "analysis/windows/ReportOutput.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportRTF.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReport.h"
#include "tools/common/HeadlessProgram.h"
#include "tools/common/ParamArguments.h"
#include "tools/common/ProgramWindows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Fault {
    int status;
    std::string message;
};

struct ReportArguments {
    std::string project;                  // UTF-8, as given
    std::string output;                   // UTF-8, as given
    int format = 0;                       // analysis::ExportFormat
    std::vector<std::string> parameters;  // "N=value"
};

// The export format of a file name's extension.
int FormatOf(const std::string& output)
{
    const std::pair<const char*, int> extensions[] = {
        {".pdf", analysis::efPDF}, {".rtf", analysis::efRTF}, {".html", analysis::efHTML}, {".gif", analysis::efGIF},
        {".bmp", analysis::efBMP}, {".jpg", analysis::efJPEG}, {".tif", analysis::efTIFF},
    };
    const std::string extension = rtl::ExtractFileExt(output);
    for (const auto& [known, format] : extensions)
        if (rtl::SameText(extension, known))
            return format;
    throw Fault{2, "\"" + output + "\" is of no format the report is written in (pdf, rtf, html, gif, bmp, jpg, tif)"};
}

ReportArguments ParseReportArguments(int argc, char** argv)
{
    if (argc < 3)
        throw Fault{2, "give a project file and the file to write: energy-report PROJECT.kvx OUT.pdf [N=value ...]"};
    ReportArguments arguments;
    arguments.project = argv[1];
    arguments.output = argv[2];
    arguments.format = FormatOf(arguments.output);
    for (int i = 3; i < argc; ++i) {
        if (!tools::IsParamArgument(argv[i]))
            throw Fault{2, "unknown argument \"" + std::string(argv[i]) + "\""};
        arguments.parameters.push_back(argv[i]);
    }
    return arguments;
}

void Open(tools::ProgramWindows& windows, const ReportArguments& arguments)
{
    int reported = 0;
    if (!windows.OpenProject(rtl::AnsiFileName(arguments.project), reported))
        throw Fault{2, "the project file \"" + arguments.project + "\" was refused"};
    if (analysis::FileAppType != 1 && analysis::FileAppType != 2)
        throw Fault{2, "\"" + arguments.project + "\" is a cooling tower project: it has no energy report"};
    if (arguments.parameters.empty())
        return;
    try {
        for (const std::string& parameter : arguments.parameters)
            tools::ApplyParamArgument(parameter);
    } catch (const rtl::EConvertError& error) {
        throw Fault{2, error.Message()};
    }
    windows.LoadOptions();
}

// The estimate as the analysis window computes it when it is shown.
void Compute(analysis::TFANFORM& window)
{
    window.Show();
    if (!window.CheckDutyCycleTotal())
        throw Fault{2, "Total Duty Cycle Percentages should equal 100% (parameters 10..19)"};
}

void Write(analysis::TFANFORM& window, const ReportArguments& arguments)
{
    if (!window.SaveGraphPictures())
        throw Fault{1, "the graph pictures could not be written into " + analysis::TempFolder};
    report::TrptReport& energyReport = *window.RivuveReport;
    report::TrptCustomExportFilter& filter = *window.ExportFilter(arguments.format);
    bool written = false;
    try {
        if (energyReport.PrepareReport(true)) {
            filter.SetShowDialog(false);
            filter.SetShowProgress(false);
            filter.SetFileName(rtl::AnsiFileName(arguments.output));
            window.rptPDFExport1->OpenAfterExport = false;
            window.rptRTFExport1->OpenAfterExport = false;
            analysis::WithFailuresRaised(energyReport, [&] { written = energyReport.Export(&filter); });
        }
    } catch (const rtl::Exception& error) {
        throw Fault{1, rtl::AnsiToUtf8(error.what())};
    }
    if (!written)
        throw Fault{1, "the report could not be written to \"" + arguments.output + "\""};
}

int WriteReport(int argc, char** argv)
{
    const ReportArguments arguments = ParseReportArguments(argc, argv);
    // The window computes and the report prepares off the screen, whatever display there is.
    tools::HeadlessProgram program;
    tools::ProgramWindows& windows = program.Windows();
    Open(windows, arguments);
    Compute(windows.Analysis());
    Write(windows.Analysis(), arguments);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return WriteReport(argc, argv);
    } catch (const Fault& failure) {
        std::fprintf(stderr, "energy-report: %s\n", failure.message.c_str());
        return failure.status;
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "energy-report: %s\n", rtl::AnsiToUtf8(error.what()).c_str());
        return 2;
    }
}
