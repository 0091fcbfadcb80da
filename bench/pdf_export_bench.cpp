// Speed of the PDF export: a report of 500 pages, each with 40 memos in Liberation Sans and Serif (regular
// and bold), 20 lines and rectangles and one 200 x 150 picture (an ellipse, which the export draws into a
// bitmap), exported compressed with embedded fonts into a file, beside the same pages drawn with cairo's
// PDF surface (the same text runs, fonts, lines, rectangles and image); then the time of 1,000 pages
// against 500. The targets: at least cairo's pages per second, and twice the pages in at most 2.2 times
// the time.
//
// A user exports a report once after the program starts, so every document timed is the first of its
// process: the benchmark runs itself for each one ("pdf_export_bench ours|cairo PAGES FILE" prints the
// seconds and bytes of that document), and neither side profits from what an earlier document left in its
// process (our packed font files, cairo's font caches). The libraries' start is outside the time. Each
// round makes our 500 pages, cairo's 500 and our 1,000 one right after the other, under the same load;
// printed are the medians over the rounds and the medians of the rounds' ratios.
//
// Our export spreads its work over threads (font files and page contents are deflated beside the pages
// being made), cairo's runs on one. On a machine with processors to spare the wall time counts only what
// the export waits for; on one whose processors are all busy it approaches the processor time. So the
// processor seconds of each document (all its threads) are printed too, with their ratio.
//
//   pdf_export_bench [rounds]

#include "Timing.h"

#include "report/Report.h"
#include "report/export/Exporting.h"
#include "report/export/rptPDFFile.h"
#include "report/export/rptPDFPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "report/script/Script.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/RunTool.h"
#include "tools/rescomp/ProgramResources.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>


namespace {

constexpr int kMemos = 40;
constexpr int kLines = 20;
constexpr int kRounds = 5;

struct Run {
    double seconds;
    double bytes;
    double cpu;  // processor seconds of all the process's threads
};

struct PageObjects {
    std::vector<std::unique_ptr<report::TrptView>> views;
};

std::u16string MemoText(int i)
{
    return u"Line " + std::u16string(1, char16_t(u'A' + i % 26)) + u": fan savings 12,345 kWh at 80 % flow";
}

PageObjects MakePage()
{
    PageObjects page;
    for (int i = 0; i < kMemos; ++i) {
        auto memo = std::make_unique<report::TrptMemoView>(nullptr);
        memo->SetBounds(40 + (i % 2) * 360, 40 + (i / 2) * 24, 340, 20);
        memo->Font()->SetName(i % 4 < 2 ? "Arial" : "Times New Roman");
        memo->Font()->SetStyle(i % 2 ? 1 << gui::fsBold : 0);
        memo->Font()->SetSize(10);
        memo->SetText(MemoText(i));
        page.views.push_back(std::move(memo));
    }
    for (int i = 0; i < kLines; ++i) {
        if (i % 2) {
            auto line = std::make_unique<report::TrptLineView>(nullptr);
            line->SetBounds(40, 540 + i * 12, 700, 0);
            page.views.push_back(std::move(line));
        } else {
            auto rect = std::make_unique<report::TrptShapeView>(nullptr, report::skRectangle);
            rect->SetBounds(40 + i * 30, 540 + i * 12, 25, 10);
            rect->SetColor(0x80C0E0);
            page.views.push_back(std::move(rect));
        }
    }
    auto picture = std::make_unique<report::TrptShapeView>(nullptr, report::skEllipse);
    picture->SetBounds(300, 840, 200, 150);
    picture->SetColor(0x3080E0);
    page.views.push_back(std::move(picture));
    return page;
}

Run Ours(int pages, const PageObjects& objects, const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    report::TrptReportPage paper(nullptr);
    exporting::TrptPDFFile file(pages > 200, {});
    file.EmbeddedFonts = true;
    for (int i = 0; i < pages; ++i) {
        exporting::TrptPDFPage& page = file.AddPage(paper);
        for (const auto& view : objects.views)
            page.AddObject(*view);
    }
    file.PrepareDocumentId();
    {
        rtl::TFileStream target(path, rtl::fmCreate);
        file.WriteTo(target);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, double(std::filesystem::file_size(path)), 0};
}

Run Cairo(int pages, const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    // The picture: a 200 x 150 image with an ellipse, as the export draws it into a bitmap.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 150);
    {
        cairo_t* ic = cairo_create(image);
        cairo_set_source_rgb(ic, 1, 1, 1);
        cairo_paint(ic);
        cairo_set_source_rgb(ic, 0.88, 0.5, 0.19);
        cairo_translate(ic, 100, 75);
        cairo_scale(ic, 100, 75);
        cairo_arc(ic, 0, 0, 1, 0, 6.2832);
        cairo_fill(ic);
        cairo_destroy(ic);
    }
    std::vector<std::string> texts;
    for (int i = 0; i < kMemos; ++i) {
        const std::u16string text = MemoText(i);
        texts.emplace_back(text.begin(), text.end());
    }
    for (int p = 0; p < pages; ++p) {
        for (int i = 0; i < kMemos; ++i) {
            cairo_select_font_face(cr, i % 4 < 2 ? "Liberation Sans" : "Liberation Serif", CAIRO_FONT_SLANT_NORMAL,
                                   i % 2 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, (40 + (i % 2) * 360) * 0.75 + 3, (40 + (i / 2) * 24) * 0.75 + 10);
            cairo_show_text(cr, texts[std::size_t(i)].c_str());
        }
        for (int i = 0; i < kLines; ++i) {
            cairo_set_line_width(cr, 0.75);
            if (i % 2) {
                cairo_move_to(cr, 30, (540 + i * 12) * 0.75);
                cairo_line_to(cr, 555, (540 + i * 12) * 0.75);
                cairo_stroke(cr);
            } else {
                cairo_rectangle(cr, (40 + i * 30) * 0.75, (540 + i * 12) * 0.75, 18.75, 7.5);
                cairo_set_source_rgb(cr, 0.88, 0.75, 0.5);
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_stroke(cr);
            }
        }
        cairo_save(cr);
        cairo_translate(cr, 225, 630);
        cairo_scale(cr, 0.75, 0.75);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_surface_destroy(image);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, double(std::filesystem::file_size(path)), 0};
}

using bench::ProcessorSeconds;

// One document in a process of its own: its seconds, bytes and processor seconds.
Run Child(const std::string& self, const char* side, int pages, const std::string& path)
{
    const testsupport::ToolResult result = testsupport::RunTool({self, side, std::to_string(pages), path});
    Run run{};
    if (result.exitCode != 0
        || std::sscanf(result.output.c_str(), "%lf %lf %lf", &run.seconds, &run.bytes, &run.cpu) != 3) {
        std::fprintf(stderr, "pdf_export_bench: the %s document of %d pages failed: %s\n", side, pages,
                     result.output.c_str());
        std::exit(1);
    }
    return run;
}

double Median(const std::vector<Run>& runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.*field);
    return bench::Median(values);
}

// The child: one document, timed from its first page to its closed file.
int Document(const std::string& side, int pages, const std::string& path)
{
    testsupport::StartGuiLibraries();
    resources::initialize();
    script::initialize();
    report::initialize();
    exporting::initialize();
    Run run{};
    // Made on both sides, so that both processes come to their document alike.
    const PageObjects objects = MakePage();
    const double cpu = ProcessorSeconds();
    if (side == "ours")
        run = Ours(pages, objects, path);
    else
        run = Cairo(pages, path);
    run.cpu = ProcessorSeconds() - cpu;
    std::printf("%.6f %.0f %.6f\n", run.seconds, run.bytes, run.cpu);
    exporting::finalize();
    report::finalize();
    script::finalize();
    resources::finalize();
    testsupport::EndGuiLibraries();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4)
        return Document(argv[1], std::atoi(argv[2]), argv[3]);
    const int rounds = argc == 2 ? std::max(1, std::atoi(argv[1])) : kRounds;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string folder = std::filesystem::temp_directory_path() / "rivuve-pdf-bench-";
    const std::string ours = folder + "ours.pdf";
    const std::string theirs = folder + "cairo.pdf";

    std::vector<Run> ours500, cairo500, ours1000;
    std::vector<double> ratios, cpuRatios, growths;
    for (int round = 0; round < rounds; ++round) {
        ours500.push_back(Child(self, "ours", 500, ours));
        cairo500.push_back(Child(self, "cairo", 500, theirs));
        ours1000.push_back(Child(self, "ours", 1000, ours));
        ratios.push_back(cairo500.back().seconds / ours500.back().seconds);
        cpuRatios.push_back(cairo500.back().cpu / ours500.back().cpu);
        growths.push_back(ours1000.back().seconds / ours500.back().seconds);
    }
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);

    const double oursSeconds = Median(ours500, &Run::seconds);
    const double cairoSeconds = Median(cairo500, &Run::seconds);
    std::printf("%-44s %10.1f pages/s %8.1f MB | %-22s %10.1f pages/s %8.1f MB | ratio %5.2f\n",
                "PDF export, 500 pages", 500 / oursSeconds, Median(ours500, &Run::bytes) / 1e6,
                "cairo PDF surface", 500 / cairoSeconds, Median(cairo500, &Run::bytes) / 1e6,
                bench::Median(ratios));
    std::printf("%-44s %10.3f s | %-22s %10.3f s | ratio %5.2f\n", "Processor time, 500 pages",
                Median(ours500, &Run::cpu), "cairo PDF surface", Median(cairo500, &Run::cpu),
                bench::Median(cpuRatios));
    std::printf("%-44s %10.3f s | 500 pages %10.3f s | growth %5.2f (at most 2.20)\n", "PDF export, 1000 pages",
                Median(ours1000, &Run::seconds), oursSeconds, bench::Median(growths));
    return 0;
}
