/*
 * Drives TrptPDFFile directly, without an export filter, and compares the bytes it writes, or what
 * outside tools read from them, with expected values. Every test follows the same order: construct
 * the file, set its fields, add pages if it needs them, call PrepareDocumentId, then write to a
 * string stream or a scratch file. The fixture makes the GUID bytes predictable, so the document
 * ID can be checked exactly, and it owns the report pages, which therefore outlive the file
 * objects local to each test.
 */
#include "report/export/rptPDFFile.h"

#include "platform/classes/Guids.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FileUtils.h"
#include "report/export/rptPDFFont.h"
#include "report/export/rptPDFPage.h"
#include "report/export/rptmd5.h"
#include "report/model/rptReportPage.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exporting::TrptPDFFile;

std::string Written(TrptPDFFile& file)
{
    rtl::TStringStream target;
    file.WriteTo(target);
    return target.DataString();
}

class PdfDocumentTest : public export_test::ExportTest {
protected:
    // Feeds the bytes 0, 1, 2 and so on to GUID creation in place of random ones, so every file
    // built in these tests gets the same GUID and the same document ID.
    PdfDocumentTest()
    {
        classes::SetGUIDRandomSource([](std::uint8_t* bytes, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                bytes[i] = std::uint8_t(i);
        });
    }

    // A page of A4 paper with one line of text drawn straight into the content stream.
    void AddPage(TrptPDFFile& file, const std::string& text)
    {
        // Each page is held by pointer, so its address stays the same when the vector grows, and
        // it lives until the fixture goes, after the file that was given it.
        pages_.push_back(std::make_unique<report::TrptReportPage>(nullptr));
        file.AddPage(*pages_.back());
        gui::TFont font;
        font.SetName("Arial");
        // The resource name is built from the number AddFont returns, so the first font of a file
        // is /F0 in the content stream.
        const std::string resource = "/F" + std::to_string(file.AddFont(font));
        // Starts the text 72 points from the left and 720 up from the bottom, in size 12. The text
        // goes between the parentheses unescaped, so callers must pass none with parentheses or
        // backslashes.
        const std::string operators = "BT\r\n" + resource + " 12 Tf\r\n72 720 Td\r\n(" + text + ") Tj\r\nET\r\n";
        file.ContentStream().WriteBuffer(operators.data(), std::int64_t(operators.size()));
    }

    // Written to a file of the scratch folder, whose name is answered.
    std::string WrittenFile(TrptPDFFile& file, const std::string& name = "out.pdf")
    {
        // The stream is local, so it is closed by the time the caller gets the name and can open
        // the file.
        rtl::TFileStream target(scratch_.Path(name), rtl::fmCreate);
        file.WriteTo(target);
        return scratch_.Path(name);
    }

    testsupport::ScratchFolder scratch_;
    std::vector<std::unique_ptr<report::TrptReportPage>> pages_;
};

TEST_F(PdfDocumentTest, DocumentWithoutPages)
{
    TrptPDFFile file(false, {});
    file.PrepareDocumentId();
    const std::string pdf = Written(file);
    // The 17 bytes are the version line (10), a percent sign with four bytes above 127 that mark
    // the file as binary (5), and a line break (2).
    EXPECT_EQ(pdf.substr(0, 17), "%PDF-1.5\r\n%\xE2\xE3\xCF\xD3\r\n");
    EXPECT_NE(pdf.find("3 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids []\r\n/Count 0\r\n>>\r\nendobj\r\n"), std::string::npos);
    // With no pages there are objects 1 to 3 only. Entry 0, the head of the free list, makes four
    // entries, and /Size is the highest object number plus one.
    EXPECT_NE(pdf.find("\r\nxref\r\n0 4\r\n0000000000 65535 f\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Size 4\r\n"), std::string::npos);
    // This also rules out "endstream", so a document without pages carries no stream object at
    // all.
    EXPECT_EQ(pdf.find("stream"), std::string::npos);
    EXPECT_NE(pdf.find("/PageMode /UseNone\r\n"), std::string::npos);
    export_test::ExpectConsistentXref(pdf);
    scratch_.WriteFile("empty.pdf", pdf);
    export_test::ExpectQpdfClean(scratch_.Path("empty.pdf"));
}

TEST_F(PdfDocumentTest, EveryElementKnowsWhereItStartsInTheFile)
{
    rtl::TStringStream target;
    // Seven bytes stand before the document, so offsets counted from the document's start would
    // differ from positions in the target stream. The test expects the latter.
    target.WriteBuffer("leading", 7);
    TrptPDFFile file(false, {});
    AddPage(file, "one");
    AddPage(file, "two");
    file.PrepareDocumentId();
    file.WriteTo(target);
    const std::string pdf = target.DataString();
    EXPECT_EQ(file.Offset, 7);
    EXPECT_EQ(pdf.compare(std::size_t(file.Offset), 5, "%PDF-"), 0);
    // The line break before the number is part of the search, so that object 1 is not found inside
    // "11 0 obj"; adding 2 then steps over it to the number itself.
    for (const auto& page : file.Pages())
        EXPECT_EQ(std::size_t(page->Offset), pdf.find("\r\n" + std::to_string(page->DictionaryNumber()) + " 0 obj") + 2)
            << "page " << page->Index;
    // Both pages asked for Arial with the same settings, so they must share one font entry.
    ASSERT_EQ(file.Fonts().size(), 1u);
    const auto& font = file.Fonts().front();
    EXPECT_EQ(std::size_t(font->Offset), pdf.find("\r\n" + std::to_string(font->FirstObjectNumber()) + " 0 obj") + 2);
}

TEST_F(PdfDocumentTest, CatalogAndTrailerLines)
{
    struct Case {
        const char* name;
        void (*set)(TrptPDFFile&);
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Each case gives a setter and the texts that must and must not appear. PrintScaling works in
    // reverse: left false it writes /PrintScaling /None, set true it leaves the entry out. A title
    // alone turns on /DisplayDocTitle.
    const Case cases[] = {
        {"defaults", [](TrptPDFFile&) {}, {"/ViewerPreferences <<\r\n/PrintScaling /None\r\n>>\r\n"},
         {"/DisplayDocTitle", "/Hide", "/FitWindow", "/CenterWindow", "/Encrypt"}},
        {"title", [](TrptPDFFile& f) { f.Title = u"T"; }, {"<<\r\n/DisplayDocTitle true\r\n/PrintScaling"}, {}},
        {"every preference",
         [](TrptPDFFile& f) {
             f.HideToolbar = f.HideMenubar = f.HideWindowUI = f.FitWindow = f.CenterWindow = f.PrintScaling = true;
         },
         {"<<\r\n/HideToolbar true\r\n/HideMenubar true\r\n/HideWindowUI true\r\n/FitWindow true\r\n"
          "/CenterWindow true\r\n>>\r\n>>\r\nendobj"},
         {"/PrintScaling"}},
    };
    for (const Case& c : cases) {
        // A new file for each case keeps one case's settings out of the next.
        TrptPDFFile file(false, {});
        c.set(file);
        file.PrepareDocumentId();
        const std::string pdf = Written(file);
        for (const std::string& text : c.present)
            EXPECT_NE(pdf.find(text), std::string::npos) << c.name << ": " << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(pdf.find(text), std::string::npos) << c.name << ": " << text;
        // The document ID is the MD5 of the GUID's text, twice.
        EXPECT_NE(pdf.find("/ID [<" + file.DocumentId + "><" + file.DocumentId + ">]\r\n"), std::string::npos);
        // The bytes run from 00 to 0F, except that the GUID's version and variant bits turn 06
        // into 46 and 08 into 88.
        EXPECT_EQ(file.DocumentId, exporting::MD5String("{00010203-0405-4607-8809-0A0B0C0D0E0F}"));
    }
}

TEST_F(PdfDocumentTest, InformationStringsKeepEveryCharacter)
{
    // The clock is fixed before the file is built, so both dates come out as 5:06:07 on 4 March
    // 2026, written as 20260304050607.
    rtl::VirtualClock clock(rtl::EncodeDate(2026, 3, 4) + rtl::EncodeTime(5, 6, 7, 0));
    rtl::ScopedClock installed(clock);
    TrptPDFFile file(false, {});
    file.Title = u"Fan \u0394p \u20AC";
    file.Author = u"\u041F\u0451\u0442\u0440";
    file.Subject = u"";
    file.PrepareDocumentId();
    const std::string pdf = Written(file);
    // The strings are hex UTF-16, high byte first, after the mark FEFF: F is 0046, the Greek delta
    // 0394 and the euro sign 20AC. An empty string still writes the mark.
    EXPECT_NE(pdf.find("/Title <FEFF00460061006E002003940070002020AC>\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Author <FEFF041F045104420440>\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Subject <FEFF>\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/CreationDate (D:20260304050607)\r\n/ModDate (D:20260304050607)\r\n"), std::string::npos);
}

TEST_F(PdfDocumentTest, PagesOpenInOutsideTools)
{
    struct Case {
        const char* name;
        bool compressed;
        bool fileCache;
    };
    const Case cases[] = {{"compressed", true, false}, {"plain", false, false}, {"file cache", true, true}};
    for (const Case& c : cases) {
        std::string cacheName;
        std::string path;
        {
            // The file lives only in this block, since its cache file is expected to disappear
            // with it. The name is copied out first for the check that follows.
            TrptPDFFile file(c.fileCache, scratch_.Folder());
            cacheName = file.CacheFileName();
            EXPECT_EQ(!cacheName.empty(), c.fileCache) << c.name;
            file.Compressed = c.compressed;
            file.Title = u"Savings \u0394 report";
            file.Author = u"Engineer";
            file.Subject = u"Fan";
            file.Keywords = u"vfd";
            file.Creator = u"Estimator";
            file.Producer = u"Export";
            for (const char* text : {"first page", "second page", "third page"})
                AddPage(file, text);
            file.PrepareDocumentId();
            path = WrittenFile(file, std::string(c.name) + ".pdf");
            export_test::ExpectConsistentXref(testsupport::ReadBytes(path));
        }
        if (c.fileCache) {
            EXPECT_FALSE(rtl::FileExists(cacheName)) << c.name;
        }
        export_test::ExpectQpdfClean(path);
        const std::string info = export_test::ToolOutput({"pdfinfo", path});
        EXPECT_EQ(export_test::InfoField(info, "Pages"), "3") << c.name;
        // A4 is 210 by 297 mm; at 72 points to 25.4 mm that gives 595.28 by 841.89.
        EXPECT_EQ(export_test::InfoField(info, "Page size"), "595.28 x 841.89 pts (A4)") << c.name;
        EXPECT_EQ(export_test::InfoField(info, "Title"), "Savings \u0394 report") << c.name;
        EXPECT_EQ(export_test::InfoField(info, "Author"), "Engineer") << c.name;
        EXPECT_EQ(export_test::InfoField(info, "Subject"), "Fan") << c.name;
        EXPECT_EQ(export_test::InfoField(info, "Keywords"), "vfd") << c.name;
        EXPECT_EQ(export_test::InfoField(info, "Creator"), "Estimator") << c.name;
        EXPECT_EQ(export_test::InfoField(info, "Producer"), "Export") << c.name;
        const std::string text = export_test::ToolOutput({"pdftotext", path, "-"});
        // pdftotext ends each page with a form feed, so the text also shows where the pages
        // divide.
        EXPECT_EQ(text, "first page\n\n\fsecond page\n\n\fthird page\n\n\f") << c.name;
    }
}

// Pages of more than a megabyte of operators each, so that their contents are packed in several batches
// side by side: every page keeps its own content, in its place, compressed or not, encrypted with its own
// object's key.
TEST_F(PdfDocumentTest, LargePagesKeepTheirOwnContent)
{
    struct Case {
        const char* name;
        bool compressed;
        bool protection;
    };
    const Case cases[] = {{"compressed", true, false}, {"plain", false, false}, {"protected", true, true}};
    std::string filler;
    // The q and Q operators save and restore the graphics state and draw nothing, so the 1,500,000
    // bytes of filler leave the extracted text unchanged.
    for (int i = 0; i < 300000; ++i)
        filler += "q Q\r\n";
    for (const Case& c : cases) {
        std::string path;
        {
            TrptPDFFile file(true, scratch_.Folder());
            file.Compressed = c.compressed;
            file.Protection = c.protection;
            // The password is set in all three cases; Protection alone tells them apart. pdftotext
            // gets no password below, so the protected document must open without one.
            file.OwnerPassword = "owner";
            file.SetProtectionFlags(exporting::kAllPDFPermissions);
            for (int page = 1; page <= 7; ++page) {
                AddPage(file, "page " + std::to_string(page));
                // Page 1 gets the whole filler and page 7 gets 214,285 bytes, so the contents
                // differ in length and a mix-up would show. Each share is a multiple of five
                // bytes, so no operator is cut in half.
                file.ContentStream().WriteBuffer(filler.data(), std::int64_t(filler.size() / std::size_t(page)));
            }
            file.PrepareDocumentId();
            path = WrittenFile(file, std::string(c.name) + ".pdf");
        }
        export_test::ExpectConsistentXref(testsupport::ReadBytes(path));
        export_test::ExpectQpdfClean(path);
        EXPECT_EQ(export_test::ToolOutput({"pdftotext", path, "-"}),
                  "page 1\n\n\fpage 2\n\n\fpage 3\n\n\fpage 4\n\n\fpage 5\n\n\fpage 6\n\n\fpage 7\n\n\f")
            << c.name;
    }
}

TEST_F(PdfDocumentTest, PageContentIsCompressedOrCountedAsWritten)
{
    TrptPDFFile file(false, {});
    file.Compressed = false;
    AddPage(file, "x");
    file.PrepareDocumentId();
    const std::string pdf = Written(file);
    // These are the operators AddPage writes for "x", 38 bytes in all. They end in a line break,
    // so endstream follows at once and /Length counts nothing beyond the content.
    const std::string content = "BT\r\n/F0 12 Tf\r\n72 720 Td\r\n(x) Tj\r\nET\r\n";
    EXPECT_NE(pdf.find("7 0 obj\r\n<< /Length " + std::to_string(content.size()) + " >>\r\nstream\r\n" + content
                       + "endstream\r\nendobj\r\n"),
              std::string::npos);
    // The page dictionary is object 6, just before its content in object 7, and points back to
    // object 3, the page tree.
    EXPECT_NE(pdf.find("6 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 595.28 841.89 ]\r\n"),
              std::string::npos);
}

}  // namespace
