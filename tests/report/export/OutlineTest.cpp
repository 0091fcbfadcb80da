/*
 * Writes small PDF documents with bookmarks and checks the bytes of their outline: the root, the
 * items linked to each other, and the pages they lead to. Three of the tests go through one
 * helper, which sets up the document, adds blank pages, writes it to a scratch folder and returns
 * its bytes; the encryption test does this itself because it needs a password. The expected texts
 * depend on object numbers given in sequence: outline root, items in pre-order, pages tree, pages.
 * With no item to write the outline takes no numbers, and those after it move up.
 */
#include "report/export/rptPDFFile.h"

#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/report/export/TreeOutline.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using export_test::OutlineItem;
using exporting::TrptPDFFile;

// Documents of A4 pages (841.89 points high) with bookmarks from a tree outline.
class PdfOutlineTest : public export_test::ExportTest {
protected:
    // Members are initialised in the order they are declared, so the log and the report must stay
    // declared before the pages built from them.
    PdfOutlineTest() : report_(nullptr), pages_(report_, log_) {}

    std::string Written(std::vector<OutlineItem> items, int pageCount, const std::string& range = {},
                        int totalPages = 0)
    {
        // The file keeps only a pointer to this outline, so the outline has to live until WriteTo
        // has returned.
        export_test::TreeOutline outline(pages_, std::move(items));
        TrptPDFFile file(false, {});
        file.Compressed = false;
        file.Outline = true;
        file.OutlineSource = &outline;
        file.PageNumbers = range;
        // Zero stands for a report of just the pages added here; a range test passes the full
        // number, since fewer pages are added than the report has.
        file.TotalPages = totalPages ? totalPages : pageCount;
        for (int i = 0; i < pageCount; ++i) {
            // The fixture owns the pages, so they outlive the file that was given them by
            // reference.
            papers_.push_back(std::make_unique<report::TrptReportPage>(nullptr));
            file.AddPage(*papers_.back());
        }
        file.PrepareDocumentId();
        rtl::TFileStream target(scratch_.Path("outline.pdf"), rtl::fmCreate);
        file.WriteTo(target);
        return testsupport::ReadBytes(scratch_.Path("outline.pdf"));
    }

    static std::string Object(int number, const std::vector<std::string>& lines)
    {
        // The comparison is byte for byte, so the order of the lines passed in matters as much as
        // their text.
        std::string text = std::to_string(number) + " 0 obj\r\n<<\r\n";
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text + ">>\r\nendobj\r\n";
    }

    report_test::CallLog log_;
    report::TrptReport report_;
    report_test::FakePages pages_;
    testsupport::ScratchFolder scratch_;
    std::vector<std::unique_ptr<report::TrptReportPage>> papers_;
};

TEST_F(PdfOutlineTest, TreeOfTwoItemsWithTwoAndNoChildren)
{
    // An item is a title, a page counted from 0, a distance from the top of that page and its
    // children. The distance is in 96 dpi pixels, while Dest counts points from the bottom: 100
    // gives 841.89 - 75 = 766.89, written as 767, and 50 gives 804.39, written as 804.
    const std::string pdf = Written({{"A", 0, 100, {{"A1", 0, 200, {}}, {"A2", 1, 0, {}}}}, {"B", 2, 50, {}}}, 3);
    // Root 3, items 4 to 7 in pre-order; the pages tree root 8, the page dictionaries 9, 11 and 13.
    const std::string expected
        = Object(3, {"/Count 2", "/First 4 0 R", "/Last 7 0 R"})
        + Object(4, {"/Title <FEFF0041>", "/Parent 3 0 R", "/First 5 0 R", "/Last 6 0 R", "/Count 2", "/Next 7 0 R",
                     "/Dest [9 0 R /XYZ 0 767 0]"})
        + Object(5, {"/Title <FEFF00410031>", "/Parent 4 0 R", "/Next 6 0 R", "/Dest [9 0 R /XYZ 0 692 0]"})
        + Object(6, {"/Title <FEFF00410032>", "/Parent 4 0 R", "/Prev 5 0 R", "/Dest [11 0 R /XYZ 0 842 0]"})
        + Object(7, {"/Title <FEFF0042>", "/Parent 3 0 R", "/Prev 4 0 R", "/Dest [13 0 R /XYZ 0 804 0]"});
    // The neighbouring text on both sides is part of the search, so nothing may stand between
    // these objects. Number 8 is taken before the pages are numbered, but that object is not
    // written here.
    EXPECT_NE(pdf.find("endobj\r\n" + expected + "9 0 obj\r\n"), std::string::npos) << pdf.substr(0, 1500);
    EXPECT_NE(pdf.find("/Pages 8 0 R\r\n/PageMode /UseOutlines\r\n/Outlines 3 0 R\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Kids [9 0 R 11 0 R 13 0 R ]"), std::string::npos);
    export_test::ExpectConsistentXref(pdf);
    export_test::ExpectQpdfClean(scratch_.Path("outline.pdf"));
}

TEST_F(PdfOutlineTest, PageRangeDropsItemsOfPagesLeftOut)
{
    // Only the second of three pages is written.
    const std::string pdf
        = Written({{"A", 0, 0, {{"A on page 2", 1, 0, {}}}}, {"C", 1, 100, {}}, {"D", 2, 0, {}}}, 1, "2", 3);
    // Only C remains, as object 4 without Prev or Next. The child of A leads to the page that is
    // written, yet it goes with its parent, whose own page is left out. C's page is the first one
    // written, so its dictionary is object 6, after the pages tree.
    EXPECT_NE(pdf.find(Object(3, {"/Count 1", "/First 4 0 R", "/Last 4 0 R"})
                       + Object(4, {"/Title <FEFF0043>", "/Parent 3 0 R", "/Dest [6 0 R /XYZ 0 767 0]"}) + "6 0 obj"),
              std::string::npos)
        << pdf.substr(0, 1200);
    export_test::ExpectConsistentXref(pdf);
    export_test::ExpectQpdfClean(scratch_.Path("outline.pdf"));
}

TEST_F(PdfOutlineTest, NoItemToWriteLeavesTheOutlineOut)
{
    struct Case {
        const char* name;
        std::vector<OutlineItem> items;
        std::string range;
    };
    // Each case writes one page of a three-page report, so the second case has items only for
    // pages 1 and 3 while page 2 is written, and the third points at an eighth page.
    const Case cases[] = {
        {"empty outline", {}, ""},
        {"every item outside the range", {{"A", 0, 0, {}}, {"C", 2, 0, {}}}, "2"},
        {"items past the last page", {{"Z", 7, 0, {}}}, ""},
    };
    for (const Case& c : cases) {
        const std::string pdf = Written(c.items, 1, c.range, 3);
        EXPECT_NE(pdf.find("/Pages 3 0 R\r\n/PageMode /UseNone\r\n/ViewerPreferences"), std::string::npos) << c.name;
        EXPECT_EQ(pdf.find("/Outlines"), std::string::npos) << c.name;
        // The pages tree has the number an outline root would otherwise take, which shows that no
        // number was set aside for an outline left out.
        EXPECT_NE(pdf.find("3 0 obj\r\n<<\r\n/Type /Pages\r\n"), std::string::npos) << c.name;
        export_test::ExpectConsistentXref(pdf);
    }
}

TEST_F(PdfOutlineTest, TitlesAreEncryptedWithTheirItemsKeys)
{
    export_test::TreeOutline outline(pages_, {{"Pump (main)", 0, 0, {}}});
    TrptPDFFile file(false, {});
    file.Outline = true;
    file.OutlineSource = &outline;
    file.TotalPages = 1;
    report::TrptReportPage paper{nullptr};
    file.AddPage(paper);
    file.Protection = true;
    file.UserPassword = "u";
    file.PrepareDocumentId();
    rtl::TFileStream target(scratch_.Path("protected.pdf"), rtl::fmCreate);
    file.WriteTo(target);
    const std::string pdf = testsupport::ReadBytes(scratch_.Path("protected.pdf"));
    // The title is a byte order mark and 11 characters of two bytes each. The length 22 is given
    // because the literal contains zero bytes, at which the string would otherwise end.
    const std::string title = "\xFE\xFF" + std::string("\0P\0u\0m\0p\0 \0(\0m\0a\0i\0n\0)", 22);
    // The item is object 4, and its number goes into the encryption. The encrypted title is
    // expected as an escaped string in parentheses, not in the hexadecimal form of the unprotected
    // documents.
    EXPECT_NE(pdf.find("4 0 obj\r\n<<\r\n/Title (" + exporting::rptPDFEscape(file.PdfEncrypt(title, 4)) + ")\r\n"),
              std::string::npos);
    export_test::ExpectQpdfClean(scratch_.Path("protected.pdf"), {"--password=u"});
    // qpdf decrypts the title by itself from the password, so this check does not rest on the
    // file's own PdfEncrypt as the one above does.
    const std::string shown = export_test::ToolOutput({"qpdf", "--password=u", "--json", "--json-key=outlines",
                                                       scratch_.Path("protected.pdf")});
    EXPECT_NE(shown.find("\"title\": \"Pump (main)\""), std::string::npos) << shown;
}

}  // namespace
