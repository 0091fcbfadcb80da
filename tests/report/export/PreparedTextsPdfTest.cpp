// Templates prepared with their scripts and exported as PDF, read back by pdftotext: what the rows'
// events total over rows that run across pages, and characters a template names by reference in each
// form a memo's text is stored in.

#include "platform/services/DialogService.h"
#include "report/export/rptExportPDF.h"
#include "tests/report/ScriptedReport.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PreparedTextsPdfTest : public report_test::ScriptedReportTest {
protected:
    PreparedTextsPdfTest()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(scratch.Path("report.pdf"));
    }

    // The report prepared and exported; the text of each page.
    std::vector<std::string> Exported()
    {
        EXPECT_TRUE(report->PrepareReport()) << report->Errors().Text();
        EXPECT_TRUE(report->Export(&filter)) << report->Errors().Text();
        export_test::ExpectQpdfClean(scratch.Path("report.pdf"));
        std::vector<std::string> pages;
        for (int page = 1; page <= report->PreviewPages()->GetPageCount(); ++page)
            pages.push_back(export_test::ToolOutput({"pdftotext", "-layout", "-f", std::to_string(page), "-l",
                                                     std::to_string(page), scratch.Path("report.pdf"), "-"}));
        return pages;
    }

    export_test::ExportUnits units;
    exporting::TrptPDFExport filter{nullptr};
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    testsupport::ScratchFolder scratch;
};

// A hundred rows of 20 pixels cross two pages; each row's OnBeforePrint and OnAfterPrint add its line
// number to a total. The summary prints the totals of every row once, also of the row that did not fit on
// the first page and went on to the second, and every row shows the page it is on.
TEST_F(PreparedTextsPdfTest, TotalsOfRowsRunningAcrossPagesCountEachRowOnce)
{
    Load(report_test::PageXml(
        "Page1", "<TrptMasterData Name=\"MasterData1\" Left=\"0\" Top=\"50\" Width=\"718\" Height=\"20\" RowCount=\"100\" "
                 "OnBeforePrint=\"RowBefore\" OnAfterPrint=\"RowAfter\">"
                 "<TrptMemoView Name=\"Row\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" "
                 "Memo.Text=\"row [Line] on page [Page#]\"/></TrptMasterData>"
                 "<TrptReportSummary Name=\"Summary\" Left=\"0\" Top=\"100\" Width=\"718\" Height=\"20\">"
                 "<TrptMemoView Name=\"Totals\" Left=\"0\" Top=\"0\" Width=\"700\" Height=\"20\" "
                 "Memo.Text=\"total [Total] in [Calls] rows, [Finished] finished\"/></TrptReportSummary>"));
    report->ScriptText()->SetText("var Total, Calls, Finished: Integer;\r\n"
                                  "procedure RowBefore(Sender: TrptComponent);\r\n"
                                  "begin Total := Total + <Line>; Calls := Calls + 1 end;\r\n"
                                  "procedure RowAfter(Sender: TrptComponent);\r\n"
                                  "begin Finished := Finished + 1 end;\r\n"
                                  "begin Total := 0; Calls := 0; Finished := 0 end.");
    const std::vector<std::string> pages = Exported();
    ASSERT_EQ(pages.size(), 2u);
    int row = 0;
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (std::size_t at = pages[page].find("row "); at != std::string::npos; at = pages[page].find("row ", at + 1)) {
            ++row;
            const std::string expected = "row " + std::to_string(row) + " on page " + std::to_string(page + 1);
            EXPECT_EQ(pages[page].compare(at, expected.size(), expected), 0) << pages[page].substr(at, 40);
        }
    EXPECT_EQ(row, 100);
    EXPECT_NE(pages[1].find("total 5050 in 100 rows, 100 finished"), std::string::npos) << pages[1];
}

// A character a template names by a reference prints as that character, whichever form holds the memo's
// text: its Text (UTF-8), its Memo.Text and the x of a prepared page (the code page), and the u of a
// prepared page (UTF-8), as every memo of these pages goes through on its way to the PDF.
TEST_F(PreparedTextsPdfTest, ReferencedCharactersPrintInEveryFormOfAMemosText)
{
    const testsupport::UsingCodePage westernEuropean(1252);
    std::string memos;
    int top = 0;
    for (const char* form : {"Text", "Memo.Text", "x", "u"}) {
        memos += "<TrptMemoView Name=\"M" + std::to_string(top) + "\" Left=\"0\" Top=\"" + std::to_string(top)
                 + "\" Width=\"400\" Height=\"20\" " + form + "=\"" + form + ": caf&#233; &#8364;5\"/>";
        top += 20;
    }
    Load(report_test::PageXml("Page1", "<TrptReportTitle Name=\"Title\" Left=\"0\" Top=\"10\" Width=\"718\" "
                                       "Height=\"100\">" + memos + "</TrptReportTitle>"));
    const std::vector<std::string> pages = Exported();
    ASSERT_EQ(pages.size(), 1u);
    for (const char* form : {"Text", "Memo.Text", "x", "u"})
        EXPECT_NE(pages[0].find(std::string(form) + ": caf\xC3\xA9 \xE2\x82\xAC" "5"), std::string::npos)
            << form << " in\n" << pages[0];
}

}  // namespace
