// Feeds arbitrary bytes to the report's template loader (silent mode) and runs what it made through the
// engine, with the two 20-record tables the engine fixtures read ("Data" with its groups and amounts,
// "Details"), the test expressions, and a progress handler that stops the run after 30 pages (as the
// progress window's Cancel would). Rows that add no page are stopped after a few thousand bands. No
// input may hang, crash or leave the run active.
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptReport.h"
#include "report/model/windows/rptWindows.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/TemplateSupport.h"
#include "tests/report/TestExpressions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using fuzz::Check;

// Ancestors are not looked for on disk: the report inherits nothing.
struct NoAncestors {
    void Load(report::TrptReport*, const std::string&) {}
} noAncestors;

// Ends the run after 30 pages, or after 5,000 bands and views printed without them.
class RunLimits {
public:
    void Progress(report::TrptReport* sender, report::TrptProgressType, int progress)
    {
        if (progress > 30)
            sender->Engine()->StopReport();
    }
    void BeforePrint(report::TrptReportComponent*)
    {
        if (++printed > 5000)
            report->Engine()->StopReport();
    }

    report::TrptReport* report = nullptr;
    int printed = 0;
};

std::vector<std::vector<rtl::Variant>> Rows(bool grouped)
{
    std::vector<std::vector<rtl::Variant>> rows;
    for (int i = 0; i < 20; ++i) {
        const rtl::Variant amount = i % 7 == 2 ? rtl::Variant::Null() : rtl::Variant(i + 1);
        if (grouped)
            rows.push_back({rtl::Variant(std::string(1, char('A' + i / 6))), amount});
        else
            rows.push_back({amount});
    }
    return rows;
}

bool Start()
{
    fuzz::StartReportLibraries();
    // Nobody answers a password prompt here: a protected template is refused, as without an answer.
    report::SetPasswordWindowFactory(nullptr);
    return true;
}

void Run(const std::string& input)
{
    report_test::CallLog log;
    report::SetReportScriptFactory([&log](report::TrptReport& made) {
        auto script = std::make_unique<report_test::FakeScript>(made, log);
        script->evaluate = [&made](const std::string& expression) {
            return report_test::EvaluateTestExpression(made, expression);
        };
        return script;
    });
    report_test::TestTable data(nullptr, "Data", {"Group", "Amount"}, Rows(true));
    report_test::TestTable details(nullptr, "Details", {"Amount"}, Rows(false));
    RunLimits limits;
    {
        report::TrptReport report(nullptr);
        limits.report = &report;
        report.EngineOptions()->NewSilentMode = report::simSilent;
        report.OnLoadTemplate = rtl::MethodOf<&NoAncestors::Load>(&noAncestors);
        report_test::LoadTemplate(report, input);
        report.EngineOptions()->NewSilentMode = report::simSilent;
        report.DataSets()->Clear();
        report.DataSets()->Add()->SetDataSet(&data.DataSet());
        report.DataSets()->Add()->SetDataSet(&details.DataSet());
        report.OnProgress = rtl::MethodOf<&RunLimits::Progress>(&limits);
        report.OnBeforePrint = rtl::MethodOf<&RunLimits::BeforePrint>(&limits);
        report.PrepareReport();
        Check(!report.Engine()->RunActive());
    }
    report::SetReportScriptFactory(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
