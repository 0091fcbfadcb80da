// Reports prepared at once, each on a thread of its own, as a program that makes its reports on worker
// threads does: the scripts of the two share the script engine, and each report still gives the pages
// of its own rows.

#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptEngineOptions.h"
#include "tests/report/ScriptedReport.h"
#include "tests/report/TestExpressions.h"

#include <barrier>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace report_test {
namespace {

class ReportThreadsTest : public ReportTest {};

// One report made, prepared and read on one thread: a band over its own rows, whose event makes and frees
// lists, reads the band it is given and writes its memo.
struct ThreadReport {
    ThreadReport(std::string dataName, std::vector<std::vector<rtl::Variant>> dataRows)
        : name(std::move(dataName)), rows(std::move(dataRows))
    {
    }

    std::string name;
    std::vector<std::vector<rtl::Variant>> rows;
    bool prepared = false;
    std::string errors;
    std::vector<std::string> texts;

    // Both threads make their reports together and start preparing them together.
    void Run(std::barrier<>& together)
    {
        together.arrive_and_wait();
        report::TrptReport report(nullptr);
        report.EngineOptions()->ThreadSafeMode = true;
        report.EngineOptions()->NewSilentMode = report::simSilent;
        rtl::TStringStream stream(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrptReport Version=\"4.6.5\">" +
            PageXml("Page1", "<TrptMasterData Name=\"MasterData1\" Left=\"0\" Top=\"50\" Width=\"718\" Height=\"20\" "
                             "OnBeforePrint=\"Row\"><TrptMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"300\" "
                             "Height=\"20\"/></TrptMasterData>") +
            "</TrptReport>");
        report.LoadFromStream(stream);
        TestTable table(nullptr, name, {"Pump", "Flow"}, rows);
        report.DataSets()->Add()->SetDataSet(&table.DataSet());
        auto* band = dynamic_cast<report::TrptDataBand*>(report.FindObject("MasterData1"));
        band->SetDataSet(&table.DataSet());
        report.ScriptText()->SetText(
            "procedure Row(Sender: TrptComponent);\r\n"
            "var l: TStringList; i: Integer;\r\n"
            "begin\r\n"
            "  for i := 1 to 50 do begin l := TStringList.Create; l.Add(TrptComponent(Sender).Name); l.Free end;\r\n"
            "  l := TStringList.Create;\r\n"
            "  for i := 1 to 20 do l.Add(TrptComponent(Sender).Name);\r\n"
            "  Memo1.Text := <" + name + ".\"Pump\"> + ' ' + IntToStr(<" + name + ".\"Flow\"> * 2) + ' ' + l[19];\r\n"
            "  l.Free\r\n"
            "end;\r\n"
            "begin end.");
        together.arrive_and_wait();
        prepared = report.PrepareReport();
        errors = report.Errors().Text();
        report::TrptCustomPreviewPages& pages = *report.PreviewPages();
        for (int i = 0; i < pages.GetPageCount(); ++i) {
            const report::TrptPageLease page = pages.GetPage(i);
            for (report::TrptComponent* object : page->AllObjects())
                if (auto* memo = dynamic_cast<report::TrptCustomMemoView*>(object); memo && memo->Name() == "Memo1") {
                    std::string text = rtl::WideToAnsi(memo->Text());
                    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                        text.pop_back();
                    texts.push_back(text);
                }
        }
    }
};

std::vector<std::vector<rtl::Variant>> PumpRows(const std::string& prefix, int count, int flow)
{
    std::vector<std::vector<rtl::Variant>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({rtl::Variant(prefix + std::to_string(i)), rtl::Variant(flow + i)});
    return rows;
}

TEST_F(ReportThreadsTest, TwoReportsPreparedAtOnceOnTwoThreadsEachGiveTheirOwnRows)
{
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ThreadReport fans{"Fans", PumpRows("fan", 40, 100)};
        ThreadReport pumps{"Pumps", PumpRows("pump", 40, 500)};
        std::barrier together(2);
        std::thread first([&] { fans.Run(together); });
        std::thread second([&] { pumps.Run(together); });
        first.join();
        second.join();
        for (const ThreadReport* run : {&fans, &pumps}) {
            SCOPED_TRACE(run->name);
            EXPECT_TRUE(run->prepared) << run->errors;
            ASSERT_EQ(run->texts.size(), run->rows.size());
            for (std::size_t i = 0; i < run->rows.size(); ++i)
                EXPECT_EQ(run->texts[i], run->rows[i][0].ToString() + " " +
                                             std::to_string(2 * run->rows[i][1].ToInteger()) + " MasterData1");
        }
    }
}

}  // namespace
}  // namespace report_test
