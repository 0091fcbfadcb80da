// Templates prepared with their scripts and exported as PDF, read back by pdftotext: characters a
// template names by reference in each form a memo's text is stored in.

#include "platform/services/DialogService.h"
#include "report/export/Exporting.h"
#include "report/export/rptExportPDF.h"
#include "tests/report/ScriptedReport.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The export library over the report library the fixture starts.
struct ExportUnits {
    ExportUnits() { exporting::initialize(); }
    ~ExportUnits() { exporting::finalize(); }
    ExportUnits(const ExportUnits&) = delete;
    ExportUnits& operator=(const ExportUnits&) = delete;
};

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

    ExportUnits units;
    exporting::TrptPDFExport filter{nullptr};
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    testsupport::ScratchFolder scratch;
};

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
