#pragma once
// A report made by the library's own engine from flow.xml over rows of one number each (five pages by
// default), with an outline item per row; its script evaluates the test expressions.

#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportScript.h"
#include "tests/report/EngineSupport.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/TestExpressions.h"

#include <memory>
#include <string>
#include <vector>

namespace report_test {

class FlowReport {
public:
    // flow.xml prints 48 rows a page: five pages, the last one short.
    static constexpr int kRows = 4 * 48 + 10;

    explicit FlowReport(int rowCount = kRows)
    {
        report::SetReportScriptFactory([this](report::TrptReport& made) {
            auto fake = std::make_unique<FakeScript>(made, log);
            fake->evaluate = [&made](const std::string& expression) { return EvaluateTestExpression(made, expression); };
            return fake;
        });
        std::vector<std::vector<rtl::Variant>> rows;
        for (int i = 1; i <= rowCount; ++i)
            rows.push_back({rtl::Variant(i)});
        table = std::make_unique<TestTable>(nullptr, "Data", std::vector<std::string>{"Amount"}, std::move(rows));
        report = std::make_unique<report::TrptReport>(nullptr);
        loaded = report->LoadFromFile(EngineFixture("flow.xml"));
        report->DataSets()->Add()->SetDataSet(&table->DataSet());
        report->EngineOptions()->DestroyForms = false;
        report->EngineOptions()->NewSilentMode = report::simSilent;
        if (auto* band = dynamic_cast<report::TrptBand*>(report->FindObject("MasterData1")))
            band->OutlineText = "Data.\"Amount\"";
    }
    ~FlowReport()
    {
        report.reset();
        report::SetReportScriptFactory(nullptr);
    }
    FlowReport(const FlowReport&) = delete;
    FlowReport& operator=(const FlowReport&) = delete;

    CallLog log;
    std::unique_ptr<TestTable> table;
    std::unique_ptr<report::TrptReport> report;
    bool loaded = false;
};

}  // namespace report_test
