// Growth of one memo split over many pages.
//
// A memo 200 pixels wide on a data band that splits over the pages of an A4 report holds one paragraph of
// N words, then N words one to a line; N = 100,000 and 200,000 (a paragraph of 200,000 words fills about
// 950 pages). Printed for each: the processor seconds the report takes to prepare, beside the reference
// measured in the same round, the same text laid out once by the memo's own layout (its CalcHeight), and
// the ratio, each the median of nine rounds that prepare both sizes one after the other; then the median
// of the rounds' ratios of 200,000 to 100,000 words. Target: that growth at most 2.2 (the text is laid out
// once and cut into pages, so preparing grows with the text; laying the rest out again for every page grew
// with its square).

#include "bench/ReportBench.h"
#include "bench/Timing.h"
#include "platform/rtl/CodePage.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Add;
using bench::AddPage;

// Processor time: the machine is shared, and a round that waits for a processor would count the wait.
double ProcessorSeconds(const std::function<void()>& work)
{
    const double start = bench::ProcessorSeconds();
    work();
    return bench::ProcessorSeconds() - start;
}

std::u16string Words(int count, const char16_t* separator)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += (i ? separator : u"") + rtl::AnsiToWide("word" + std::to_string(i % 1000));
    return text;
}

struct Figures {
    double prepare = 0;
    double layout = 0;
    int pages = 0;
};

Figures Split(const std::u16string& text)
{
    auto report = std::make_unique<report::TrptReport>(nullptr);
    report->EngineOptions()->NewSilentMode = report::simSilent;
    report->EngineOptions()->DestroyForms = false;
    report::TrptReportPage* page = AddPage(*report, "Page1");
    auto* band = Add<report::TrptMasterData>(*page, "MasterData1");
    band->SetBounds(0, 0, 700, 30);
    band->SetRowCount(1);
    band->AllowSplit = true;
    band->Stretched = true;
    auto* memo = Add<report::TrptMemoView>(*band, "Long");
    memo->SetBounds(0, 0, 200, 30);
    memo->SetStretchMode(report::smActualHeight);
    memo->AllowExpressions = false;
    memo->SetText(text);
    Figures figures;
    figures.layout = ProcessorSeconds([&] { bench::Keep(memo->CalcHeight()); });
    figures.prepare = ProcessorSeconds([&] { report->PrepareReport(); });
    figures.pages = report->PreviewPages()->GetPageCount();
    return figures;
}

void Measure(const char* shape, const char16_t* separator)
{
    const int words[] = {100000, 200000};
    const std::u16string texts[] = {Words(words[0], separator), Words(words[1], separator)};
    std::vector<double> prepare[2], layout[2], ratios[2], growth;
    int pages[2] = {};
    // The two sizes one right after the other in every round, under the same load.
    for (int round = 0; round < 9; ++round) {
        for (int k = 0; k < 2; ++k) {
            const Figures f = Split(texts[k]);
            prepare[k].push_back(f.prepare);
            layout[k].push_back(f.layout);
            ratios[k].push_back(f.prepare / f.layout);
            pages[k] = f.pages;
        }
        growth.push_back(prepare[1].back() / prepare[0].back());
    }
    for (int k = 0; k < 2; ++k)
        std::printf("%-9s %6d words, %4d pages: prepared %8.3f s | laid out once %7.3f s | ratio %6.1f\n", shape,
                    words[k], pages[k], bench::Median(prepare[k]), bench::Median(layout[k]), bench::Median(ratios[k]));
    std::printf("%-9s 200,000 against 100,000 words: prepare %.2f (target <= 2.2)\n", shape, bench::Median(growth));
}

}  // namespace

int main()
{
    bench::StartReportLibraries();
    {
        const bench::NoScript noScript;
        Measure("paragraph", u" ");
        Measure("lines", u"\r\n");
    }
    bench::EndReportLibraries();
    return 0;
}
