// The memory a report leaves behind: a session as the energy-report tool runs it, in one process, on a
// fan project. The analysis window computes the estimate, writes its graph pictures, prepares the energy
// report and exports it as PDF, and is closed; that round repeats. Printed: the resident memory once the
// window has computed, and its growth after the first round and after the last, beside the target of
// 10 MB. A growth that keeps rising with the rounds is a leak or a cache without bound.
//
// Then the same with an 8000 x 8000 company logo in use, chosen as the logo chooser chooses it: the time
// the logo took to make, each round's time beside a round without the logo run right after it (the
// median of their ratios over the second and later rounds, beside the target of 2), and the resident
// memory's growth over the logo's rounds, beside the target of 10 MB.
//
//   report_memory_bench [rounds]   (default 30)

#include "analysis/Globals.h"
#include "analysis/windows/CompanyLogo.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/FanReportOutput.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/FileUtils.h"
#include "report/export/rptExportPDF.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReport.h"
#include "tools/common/HeadlessProgram.h"
#include "tools/common/ProgramWindows.h"

#include "tests/support/ScratchFolder.h"

#include "Timing.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Ends the run with the scratch folder removed on the way out.
[[noreturn]] void FailUnwinding(const std::string& why)
{
    throw std::runtime_error(why);
}

// In millions of bytes, as the other benches give memory.
double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024 / 1e6;
    FailUnwinding("no resident memory in /proc/self/status");
}

// The bench's own home, so that the settings, the graph pictures and the exported files stay in folder.
void UseHome(const testsupport::ScratchFolder& folder)
{
    for (const char* name : {"config", "data", "tmp"})
        std::filesystem::create_directories(folder.Path(name));
    ::setenv("HOME", folder.Folder().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", folder.Path("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", folder.Path("data").c_str(), 1);
    ::setenv("TMPDIR", folder.Path("tmp").c_str(), 1);
    ::unsetenv("RIVUVE_REGISTRY");
}

// Produces the energy report, exports it and closes the window, as a user of the analysis window does.
void Round(analysis::TFANFORM& window, const std::string& output)
{
    window.Show();
    if (!window.SaveGraphPictures())
        FailUnwinding("the graph pictures could not be written into " + analysis::TempFolder);
    report::TrptReport& energyReport = *window.RivuveReport;
    report::TrptCustomExportFilter& filter = *window.ExportFilter(analysis::efPDF);
    bool written = false;
    if (energyReport.PrepareReport(true)) {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(rtl::AnsiFileName(output));
        window.rptPDFExport1->OpenAfterExport = false;
        analysis::WithFailuresRaised(energyReport, [&] { written = energyReport.Export(&filter); });
    }
    if (!written)
        FailUnwinding("the report could not be written to " + output);
    window.Close();
}

void Run(int rounds)
{
    const testsupport::ScratchFolder scratch;
    UseHome(scratch);
    tools::HeadlessProgram program;
    tools::ProgramWindows& windows = program.Windows();
    int reported = 0;
    if (!windows.OpenProject(rtl::AnsiFileName(RIVUVE_FIXTURES "/projects/default-fan.kvx"), reported))
        FailUnwinding("the fan project was refused");
    analysis::TFANFORM& window = windows.Analysis();
    window.Show();
    window.Close();
    const double before = ResidentMB();
    std::vector<double> after;
    for (int round = 0; round < rounds; ++round) {
        Round(window, scratch.Path("report-" + std::to_string(round % 2) + ".pdf"));
        after.push_back(ResidentMB());
    }
    std::printf("resident once computed %6.1f MB   growth after 1 round %5.1f MB, after %d rounds %5.1f MB (%.2f MB a "
                "round after the first)   target 10.0 MB\n",
                before, after.front() - before, rounds, after.back() - before,
                rounds > 1 ? (after.back() - after.front()) / (rounds - 1) : 0.0);

    // A logo of 64 megapixels: blocks of colour and fine lines, which a PNG holds in a few hundred KB.
    const std::string logo = scratch.Path("logo-8000.png");
    {
        win::Image image(8000, 8000);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                image.SetPixel(x, y, (x / 1000 + y / 1000) % 2 ? 0xFF1F4E9Fu : (x % 50 == 0 ? 0xFF000000u : 0xFFFFFFFFu));
        std::ofstream(logo, std::ios::binary) << win::WritePng(image);
    }
    analysis::LogoFileName = rtl::AnsiFileName(logo);
    analysis::LetterheadPaper = false;
    const double made = bench::Seconds([] {
        if (!analysis::CompanyLogo(analysis::LogoFileName))
            FailUnwinding("the logo could not be made");
    });
    std::vector<double> ratios;
    double first = 0;
    const double logoBefore = ResidentMB();
    for (int round = 0; round < rounds; ++round) {
        const std::string output = scratch.Path("logo-" + std::to_string(round % 2) + ".pdf");
        analysis::UseCustomLogo = true;
        const double withLogo = bench::Seconds([&] { Round(window, output); });
        analysis::UseCustomLogo = false;
        const double without = bench::Seconds([&] { Round(window, output); });
        if (round == 0)
            first = withLogo / without;
        else
            ratios.push_back(withLogo / without);
    }
    analysis::UseCustomLogo = true;
    const double logoAfter = ResidentMB();
    std::printf("8000 x 8000 logo made once in %.2f s; a report with it beside one without: first %.2f, later %.2f "
                "(median)   target 2.00; resident growth over %d rounds with it %5.1f MB   target 10.0 MB\n",
                made, first, ratios.empty() ? first : bench::Median(ratios), rounds, logoAfter - logoBefore);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (argc > 2 || rounds < 1) {
        std::fprintf(stderr, "usage: report_memory_bench [rounds]\n");
        return 2;
    }
    try {
        Run(rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "report_memory_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
