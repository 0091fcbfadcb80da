// Prepared pages exported through the report's own export run: every chosen page with its objects, the
// page background first, and the prepared outline as bookmarks; the RTF and HTML documents of the same
// pages, read back by outside readers.

#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"
#include "report/export/rptExportHTML.h"
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportRTF.h"
#include "tests/report/PreparedPages.h"
#include "tests/report/export/HtmlChecks.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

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

    export_test::ExportUnits units;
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

// Whether the texts appear in this order in a reader's text.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& item : expected) {
        const std::size_t found = text.find(item, at);
        ASSERT_NE(found, std::string::npos) << item << " after " << at << " in:\n" << text;
        at = found + item.size();
    }
}

class RtfDriverTest : public report_test::PreparedPagesTest {
protected:
    RtfDriverTest()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(scratch.Path("report.rtf"));
    }

    // LibreOffice's plain text and PDF of each document (a name in the scratch folder, without its
    // extension), the PDF read by pdftotext. All the documents go to one start of LibreOffice a format.
    std::vector<std::pair<std::string, std::string>> ReadByLibreOffice(const std::vector<std::string>& names)
    {
        std::vector<std::string> documents;
        for (const std::string& name : names)
            documents.push_back(scratch.Path(name + ".rtf"));
        for (const char* format : {"txt", "pdf"}) {
            const testsupport::ToolResult converted =
                testsupport::ConvertWithOffice(documents, format, scratch.Path("converted"));
            EXPECT_EQ(converted.exitCode, 0) << converted.output;
        }
        std::vector<std::pair<std::string, std::string>> read;
        for (const std::string& name : names)
            read.emplace_back(testsupport::ReadBytes(scratch.Path("converted/" + name + ".txt")),
                              export_test::ToolOutput({"pdftotext", scratch.Path("converted/" + name + ".pdf"), "-"}));
        return read;
    }

    export_test::ExportUnits units;
    exporting::TrptRTFExport filter{nullptr};
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    testsupport::ScratchFolder scratch;
};

// The chosen pages' texts reach the document in page order: the page header's and the row's of each page,
// as LibreOffice (as text and as PDF) and unrtf read them; the data band's picture is embedded.
TEST_F(RtfDriverTest, PreparedPagesAreReadInOrder)
{
    Prepare(3);
    struct Case {
        const char* pages;
        std::vector<int> rows;
    };
    const Case cases[] = {{"", {1, 2, 3}}, {"2-3", {2, 3}}};
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        names.push_back("report" + std::to_string(names.size()));
        filter.SetFileName(scratch.Path(names.back() + ".rtf"));
        filter.PageNumbers = c.pages;
        ASSERT_TRUE(report->Export(&filter));
        EXPECT_EQ(report->Errors().Count(), 0) << (report->Errors().Count() ? report->Errors().Strings(0) : "");
        const std::string document = scratch.ReadFile(names.back() + ".rtf");
        EXPECT_NE(document.find("\\emfblip"), std::string::npos);
        EXPECT_EQ(std::count(document.begin(), document.end(), '{'), std::count(document.begin(), document.end(), '}'));
        std::vector<std::string> texts;
        for (const int row : c.rows) {
            texts.push_back("Savings");
            texts.push_back("Row " + std::to_string(row));
        }
        ExpectInOrder(export_test::ToolOutput({"unrtf", "--nopict", "--text", scratch.Path(names.back() + ".rtf")}),
                      texts);
        expected.push_back(texts);
    }
    const auto read = ReadByLibreOffice(names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(cases[i].pages);
        ExpectInOrder(read[i].first, expected[i]);
        ExpectInOrder(read[i].second, expected[i]);
    }
}

class HtmlDriverTest : public report_test::PreparedPagesTest {
protected:
    HtmlDriverTest()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        filter.SetFileName(scratch.Path("report.html"));
    }

    export_test::ExportUnits units;
    exporting::TrptHTMLExport filter{nullptr};
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    testsupport::ScratchFolder scratch;
};

// Every page's texts in order, the anchor of the page header's link found on the third page, and each
// page's picture written as a file of the size its tag gives; in one file and one file a page.
TEST_F(HtmlDriverTest, PreparedPagesWithLinksAndPictures)
{
    title->SetURL("#a3");
    Prepare(3);
    struct Case {
        bool multipage;
        std::vector<std::string> documents;
        std::string href;
    };
    const Case cases[] = {
        {false, {"report.html"}, "#PageN3"},
        {true, {"report.files/1.html", "report.files/2.html", "report.files/3.html"}, "3.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        filter.Multipage = c.multipage;
        ASSERT_TRUE(report->Export(&filter));
        EXPECT_EQ(report->Errors().Count(), 0) << (report->Errors().Count() ? report->Errors().Strings(0) : "");
        std::vector<std::string> read;
        std::size_t pictures = 0;
        for (const std::string& name : c.documents) {
            const std::string path = scratch.Path(name);
            export_test::ExpectTidyClean(path);
            for (const std::string& text : export_test::CellTexts(path))
                if (text.find_first_not_of(" \xc2\xa0") != std::string::npos)
                    read.push_back(text);
            const std::string html = scratch.ReadFile(name);
            for (const std::string& href : export_test::Attributes(html, "a", "href"))
                EXPECT_EQ(href, c.href);
            const std::vector<std::string> sources = export_test::Attributes(html, "img", "src");
            const std::vector<std::string> widths = export_test::Attributes(html, "img", "width");
            const std::vector<std::string> heights = export_test::Attributes(html, "img", "height");
            ASSERT_EQ(widths.size(), sources.size());
            ASSERT_EQ(heights.size(), sources.size());
            for (std::size_t i = 0; i < sources.size(); ++i)
                EXPECT_EQ(export_test::DecodedSize(rtl::ExtractFilePath(path) + sources[i]), widths[i] + "x" + heights[i]);
            pictures += sources.size();
        }
        EXPECT_EQ(read, (std::vector<std::string>{"Savings", "Row 1", "Savings", "Row 2", "Savings", "Row 3"}));
        EXPECT_EQ(pictures, 3u);
    }
}

}  // namespace
