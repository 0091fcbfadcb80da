// Prepared pages exported through the report's own export run: every chosen page with its objects, the
// page background first, and the prepared outline as bookmarks.

#include "platform/services/DialogService.h"
#include "report/export/Exporting.h"
#include "report/export/rptExportPDF.h"
#include "tests/report/PreparedPages.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The export library over the report library the prepared pages' fixture starts.
struct ExportUnits {
    ExportUnits() { exporting::initialize(); }
    ~ExportUnits() { exporting::finalize(); }
    ExportUnits(const ExportUnits&) = delete;
    ExportUnits& operator=(const ExportUnits&) = delete;
};

class PdfDriverTest : public report_test::PreparedPagesTest {
protected:
    PdfDriverTest()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(scratch.Path("report.pdf"));
    }

    std::string PageText(int page)
    {
        return export_test::ToolOutput({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page),
                                        scratch.Path("report.pdf"), "-"});
    }

    // The bookmark titles in the order qpdf's JSON lists them: its keys are sorted, so an item's "kids"
    // come before its own "title".
    std::vector<std::string> Bookmarks()
    {
        const std::string json = export_test::ToolOutput(
            {"qpdf", "--json", "--json-key=outlines", scratch.Path("report.pdf")});
        std::vector<std::string> titles;
        const std::string key = "\"title\": \"";
        for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
            const std::size_t start = at + key.size();
            titles.push_back(json.substr(start, json.find('"', start) - start));
        }
        return titles;
    }

    ExportUnits units;
    exporting::TrptPDFExport filter{nullptr};
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    testsupport::ScratchFolder scratch;
};

TEST_F(PdfDriverTest, PreparedPagesAndTheirOutline)
{
    Prepare(3);
    struct Case {
        const char* pages;
        std::vector<int> rows;
        std::vector<std::string> bookmarks;
    };
    const Case cases[] = {
        {"", {1, 2, 3}, {"Page 1", "Page 2", "Rows", "Page 3"}},
        {"2-3", {2, 3}, {"Page 2", "Rows", "Page 3"}},
        {"3", {3}, {"Rows", "Page 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        filter.PageNumbers = c.pages;
        filter.Outline = true;
        ASSERT_TRUE(report->Export(&filter));
        EXPECT_EQ(report->Errors().Count(), 0) << (report->Errors().Count() ? report->Errors().Strings(0) : "");
        export_test::ExpectQpdfClean(scratch.Path("report.pdf"));
        const std::string info = export_test::ToolOutput({"pdfinfo", scratch.Path("report.pdf")});
        EXPECT_EQ(export_test::InfoField(info, "Pages"), std::to_string(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_NE(PageText(int(i) + 1).find("Row " + std::to_string(c.rows[i])), std::string::npos)
                << PageText(int(i) + 1);
        EXPECT_EQ(Bookmarks(), c.bookmarks);
    }
}

}  // namespace
