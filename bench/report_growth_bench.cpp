// Growth of the report library's work with the number of objects: each shape at N = 1,000 and 10,000
// objects, and the ratio of the two times. Work that grows with N gives about 10, work that grows with
// N log N about 13; the square of N gives 100.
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
#include "report/model/rptMemoView.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptSubreport.h"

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

void Measure(const Shape& shape)
{
    struct Figures {
        double load = 0, prepare = 0, free = 0;
    };
    std::vector<Figures> figures;
    for (const int n : {1000, 10000}) {
        const std::string text = shape.make(n);
        Figures f;
        auto report = NewReport();
        f.load = Seconds([&] {
            rtl::TStringStream stream(text);
            report->LoadFromStream(stream);
        });
        if (shape.prepare)
            f.prepare = Seconds([&] { report->PrepareReport(); });
        f.free = Seconds([&] { report.reset(); });
        std::printf("%-16s %6d objects: loaded %8.3f s, prepared %8.3f s, freed %8.3f s\n", shape.name, n, f.load,
                    f.prepare, f.free);
        figures.push_back(f);
    }
    const auto ratio = [](double large, double small) { return small > 0 ? large / small : 0.0; };
    std::printf("%-16s 10,000 against 1,000: load %6.1f, prepare %6.1f, free %6.1f (targets <= 15)\n", shape.name,
                ratio(figures[1].load, figures[0].load), ratio(figures[1].prepare, figures[0].prepare),
                ratio(figures[1].free, figures[0].free));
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
