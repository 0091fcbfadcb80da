#pragma once
// What the engine's tests share: the report library with its own engine and prepared pages, a script
// that evaluates the test expressions and records the events it runs, the engine fixtures, tables of
// data behind user data sets, and the prepared pages read back as bands with their tops and heights.

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"
#include "report/engine/rptEngine.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptBand.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptReportScript.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TestExpressions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace report_test {

// A4 with 10 mm margins, the engine fixtures' page: its printable height and width.
inline constexpr double kA4PageHeight = 277 * report::fr01cm;
inline constexpr double kA4PageWidth = 190 * report::fr01cm;
// Positions read back from prepared pages went through text.
inline constexpr double kNear = 1e-6;

inline std::string EngineFixture(const std::string& name)
{
    return std::string(RIVUVE_FIXTURES) + "/report/engine/" + name;
}

// One band of a prepared page as the store rebuilt it.
struct PreparedBand {
    std::string name;
    double left = 0;
    double top = 0;
    double height = 0;
    report::TrptBand* band = nullptr;
};

class EngineTest : public ReportTest {
protected:
    EngineTest()
    {
        report::SetReportScriptFactory([this](report::TrptReport& made) {
            auto fake = std::make_unique<FakeScript>(made, log);
            fake->evaluate = [&made](const std::string& expression) { return EvaluateTestExpression(made, expression); };
            script = fake.get();
            return fake;
        });
        report = std::make_unique<report::TrptReport>(nullptr);
        report->EngineOptions()->NewSilentMode = report::simSilent;
    }
    ~EngineTest() override
    {
        report.reset();
        tables.clear();
        report::SetReportScriptFactory(nullptr);
    }

    // A table the report reads under that name.
    TestTable& AddTable(const std::string& name, std::vector<std::string> fields,
                        std::vector<std::vector<rtl::Variant>> rows)
    {
        tables.push_back(std::make_unique<TestTable>(nullptr, name, std::move(fields), std::move(rows)));
        report->DataSets()->Add()->SetDataSet(&tables.back()->DataSet());
        return *tables.back();
    }
    // Rows of one field "Amount" holding 1, 2, 3 ...
    TestTable& AddNumbers(const std::string& name, int count)
    {
        std::vector<std::vector<rtl::Variant>> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({rtl::Variant(i)});
        return AddTable(name, {"Amount"}, std::move(rows));
    }

    // Loads an engine fixture; the tables it names must be added before (the report uses them from
    // then on). The report is not read back
    // after each run, so the tests keep their objects (the engine restores their state itself).
    void Load(const std::string& fixture)
    {
        ASSERT_TRUE(report->LoadFromFile(EngineFixture(fixture))) << fixture;
        ASSERT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
        // Loading cleared the report's list of data sets.
        for (const auto& table : tables)
            report->DataSets()->Add()->SetDataSet(&table->DataSet());
        report->EngineOptions()->DestroyForms = false;
        report->EngineOptions()->NewSilentMode = report::simSilent;
    }

    template <class T>
    T& Object(const std::string& name)
    {
        auto* found = dynamic_cast<T*>(report->FindObject(name));
        if (!found)
            throw rtl::Exception("The fixture has no " + name);
        return *found;
    }

    report::TrptEngine& Engine() { return static_cast<report::TrptEngine&>(*report->Engine()); }
    report::TrptCustomPreviewPages& Pages() { return *report->PreviewPages(); }
    int PageCount() { return Pages().GetPageCount(); }

    // The bands of a prepared page, in the order the page holds them; not the page-sized band that
    // holds the page's own objects.
    std::vector<PreparedBand> Bands(int page)
    {
        std::vector<PreparedBand> bands;
        const report::TrptPageLease prepared = Pages().GetPage(page);
        if (!prepared)
            return bands;
        for (report::TrptComponent* object : prepared->Objects())
            if (auto* band = dynamic_cast<report::TrptBand*>(object); band && !dynamic_cast<report::TrptNullBand*>(band))
                bands.push_back({band->Name(), band->Left(), band->Top(), band->Height(), band});
        return bands;
    }
    // The bands of a page made from one template band.
    std::vector<PreparedBand> Bands(int page, const std::string& name)
    {
        std::vector<PreparedBand> found;
        for (const PreparedBand& band : Bands(page))
            if (rtl::SameText(band.name, name))
                found.push_back(band);
        return found;
    }
    // The text of a view of a prepared band, without the line break at its end.
    static std::string Text(const PreparedBand& band, const std::string& view)
    {
        for (report::TrptComponent* object : band.band->Objects())
            if (auto* memo = dynamic_cast<report::TrptCustomMemoView*>(object); memo && rtl::SameText(memo->Name(), view)) {
                std::string text = rtl::WideToAnsi(memo->Text());
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                return text;
            }
        return "(no " + view + ")";
    }

    // The script calls of event procedures, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const std::string& call : log.calls)
            if (call.starts_with("Script.Call "))
                events.push_back(call.substr(12));
        return events;
    }

    CallLog log;
    FakeScript* script = nullptr;
    std::vector<std::unique_ptr<TestTable>> tables;
    std::unique_ptr<report::TrptReport> report;
};

}  // namespace report_test
