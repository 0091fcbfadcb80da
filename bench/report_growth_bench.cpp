// Growth of the report library's work with the number of objects: each shape at N = 1,000 and 10,000
// objects, and the ratio of the two times. Work that grows with N gives about 10, work that grows with
// N log N about 13; the square of N gives 100. The smaller size is the reference of the larger: in each of
// seven rounds both are measured one right after the other, in processor time (the machine is shared), and
// the figures printed are the medians of the times and of the rounds' ratios. A single measurement of the
// smaller size (milliseconds) said more about the heap and the caches it found than about the work.
//
// Memos: N memo views on one band of one page: the template loaded, the report freed.
// Child chain: a title band followed by a chain of N child bands: the template loaded, the report
// prepared, the report freed.
// Subreport chain: N pages, each but the last with a subreport that shows the next: the template
// loaded, the report prepared, the report freed.
// Target: every ratio at most 15.

#include "bench/ReportBench.h"
#include "bench/Timing.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptSubreport.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using report::TrptReport;

using bench::Seconds;

using bench::Add;
using bench::AddPage;

std::unique_ptr<TrptReport> NewReport()
{
    auto report = std::make_unique<TrptReport>(nullptr);
    report->EngineOptions()->NewSilentMode = report::simSilent;
    report->EngineOptions()->DestroyForms = false;
    return report;
}

std::string Template(TrptReport& report)
{
    rtl::TStringStream stream(std::string{});
    report.SaveToStream(stream);
    return stream.DataString();
}

std::string Memos(int n)
{
    auto report = NewReport();
    auto* band = Add<report::TrptReportTitle>(*AddPage(*report, "Page1"), "Band1");
    band->SetHeight(20);
    for (int i = 1; i <= n; ++i) {
        auto* memo = Add<report::TrptMemoView>(*band, "Memo" + std::to_string(i));
        memo->SetBounds(i % 700, 0, 10, 10);
    }
    return Template(*report);
}

std::string ChildChain(int n)
{
    auto report = NewReport();
    report::TrptBand* last = Add<report::TrptReportTitle>(*AddPage(*report, "Page1"), "Title1");
    last->SetHeight(1);
    for (int i = 1; i <= n; ++i) {
        auto* child = Add<report::TrptChild>(*last->Page(), "Child" + std::to_string(i));
        child->SetHeight(1);
        last->SetChild(child);
        last = child;
    }
    return Template(*report);
}

std::string SubreportChain(int n)
{
    auto report = NewReport();
    std::vector<report::TrptReportPage*> pages;
    for (int i = 1; i <= n; ++i)
        pages.push_back(AddPage(*report, "Page" + std::to_string(i)));
    for (int i = 0; i + 1 < n; ++i) {
        auto* band = Add<report::TrptReportTitle>(*pages[std::size_t(i)], "Title" + std::to_string(i + 1));
        band->SetHeight(2);
        auto* sub = Add<report::TrptSubreport>(*band, "Sub" + std::to_string(i + 1));
        sub->SetBounds(0, 0, 10, 1);
        sub->SetPage(pages[std::size_t(i + 1)]);
    }
    return Template(*report);
}

struct Shape {
    const char* name;
    std::function<std::string(int)> make;
    bool prepare;
};

// Processor time: the machine is shared, and a measurement that waits for a processor would count the wait.
double ProcessorSeconds(const std::function<void()>& work)
{
    const double start = bench::ProcessorSeconds();
    work();
    return bench::ProcessorSeconds() - start;
}

void Measure(const Shape& shape)
{
    struct Figures {
        std::vector<double> load, prepare, free;
    };
    const int sizes[] = {1000, 10000};
    const std::string texts[] = {shape.make(sizes[0]), shape.make(sizes[1])};
    Figures figures[2];
    Figures growth;
    // Both sizes one after the other in every round, under the same load and in a heap alike.
    for (int round = 0; round < 7; ++round) {
        for (int k = 0; k < 2; ++k) {
            auto report = NewReport();
            figures[k].load.push_back(ProcessorSeconds([&] {
                rtl::TStringStream stream(texts[k]);
                report->LoadFromStream(stream);
            }));
            figures[k].prepare.push_back(shape.prepare ? ProcessorSeconds([&] { report->PrepareReport(); }) : 0);
            figures[k].free.push_back(ProcessorSeconds([&] { report.reset(); }));
        }
        const auto ratio = [](const std::vector<double>& large, const std::vector<double>& small) {
            return small.back() > 0 ? large.back() / small.back() : 0.0;
        };
        growth.load.push_back(ratio(figures[1].load, figures[0].load));
        growth.prepare.push_back(ratio(figures[1].prepare, figures[0].prepare));
        growth.free.push_back(ratio(figures[1].free, figures[0].free));
    }
    for (int k = 0; k < 2; ++k)
        std::printf("%-16s %6d objects: loaded %8.4f s, prepared %8.4f s, freed %8.4f s\n", shape.name, sizes[k],
                    bench::Median(figures[k].load), bench::Median(figures[k].prepare), bench::Median(figures[k].free));
    std::printf("%-16s 10,000 against 1,000: load %6.1f, prepare %6.1f, free %6.1f (targets <= 15)\n", shape.name,
                bench::Median(growth.load), bench::Median(growth.prepare), bench::Median(growth.free));
}

}  // namespace

int main()
{
    bench::StartReportLibraries();
    {
        const bench::NoScript noScript;
        for (const Shape& shape : {Shape{"memos", Memos, false}, Shape{"child chain", ChildChain, true},
                                   Shape{"subreport chain", SubreportChain, true}})
            Measure(shape);
    }
    bench::EndReportLibraries();
    return 0;
}
