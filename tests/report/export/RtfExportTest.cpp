#include "report/export/rptExportRTF.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Streams.h"
#include "report/rptMemoView.h"
#include "report/rptReport.h"
#include "report/rptReportOptions.h"
#include "report/rptReportPage.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exporting::TrptRTFExport;

// The filter driven as the export driver drives it, over pages of memos, at a known moment.
class RtfExportTest : public export_test::ExportTest {
protected:
    RtfExportTest()
    {
        report_.ReportOptions()->Name = "Fan savings";
        filter_.Report = &report_;
        filter_.SetShowProgress(false);
    }

    report::TrptMemoView& Memo(double left, double top, double width, double height, const std::string& text)
    {
        memos_.push_back(std::make_unique<report::TrptMemoView>(nullptr));
        report::TrptMemoView& memo = *memos_.back();
        memo.SetBounds(left, top, width, height);
        memo.SetText(text);
        return memo;
    }

    // Each page a list of memos; the document as written.
    std::string Export(const std::vector<std::vector<report::TrptMemoView*>>& pages)
    {
        rtl::TStringStream out;
        filter_.OutputStream = &out;
        EXPECT_TRUE(filter_.BeginExport());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            filter_.BeginPage(&page_, int(i));
            for (report::TrptMemoView* memo : pages[i])
                filter_.ExportObject(memo);
            filter_.EndPage(&page_, int(i));
        }
        filter_.EndExport();
        return out.DataString();
    }

    // What LibreOffice reads of the document, as plain text.
    std::string ReadByLibreOffice(const std::string& document)
    {
        folder_.WriteFile("/doc.rtf", document);
        const testsupport::ToolResult converted = testsupport::RunTool(
            {"soffice", "--headless", "-env:UserInstallation=file://" + folder_.Path("/profile"), "--convert-to", "txt",
             "--outdir", folder_.Folder(), folder_.Path("/doc.rtf")});
        EXPECT_EQ(converted.exitCode, 0) << converted.output;
        return folder_.ReadFile("/doc.txt");
    }

    rtl::VirtualClock clock_{rtl::EncodeDate(2026, 12, 12) + rtl::EncodeTime(3, 45, 0, 0)};
    rtl::ScopedClock installedClock_{clock_};
    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};
    report::TrptReportPage page_{nullptr};
    TrptRTFExport filter_{nullptr};
    testsupport::ScratchFolder folder_;

private:
    std::vector<std::unique_ptr<report::TrptMemoView>> memos_;
};

// One A4 page with one memo, worked out by hand: the page is 794 x 1123 whole pixels (x 15.02: 11926 and
// 16867 twips); the white background record lies under the memo, so the memo's cell is white and gets no
// fill; the only page makes the factor 14.8.
TEST_F(RtfExportTest, OnePageWithOneMemo)
{
    const std::string document = Export({{&Memo(10, 20, 200, 30, "Fan savings")}});
    EXPECT_EQ(document,
              "{\\rtf1\\ansi\r\n"
              "{\\fonttbl{\\f0\\fcharset0 Arial}}\r\n"
              "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}\r\n"
              "{\\info{\\title Fan savings}{\\author RoreZoveda}{\\creatim\\yr2026\\mo12\\dy12\\hr03\\min45}}\r\n"
              "\\pgwsxn11926\\pghsxn16867\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\r\n"
              "\\trowd\\trrh-444\\trgaph15\\clvertalt\\cltxlrtb\\cellx3010\\pard\\intbl\r\n"
              "\\ql{\\f0\\fs20\\cf2\\sb15\\li15\\fi0\\expnd0\\expndtw0\\sl148\\slmult0 Fan savings\\plain\\cell}\r\n"
              "\\pard\\intbl{\\trowd\\trrh-444\\trgaph15\\clvertalt\\cltxlrtb\\cellx3010\\row}\r\n"
              "}\r\n");
    EXPECT_NE(ReadByLibreOffice(document).find("Fan savings"), std::string::npos);
}

// Texts: braces, backslashes and line breaks escaped; characters beyond ASCII as signed 16-bit codes.
TEST_F(RtfExportTest, TextIsEscapedAndEncoded)
{
    struct Case {
        std::u16string text;
        std::string written;
    };
    const Case cases[] = {{u"a{b}c\\d", "a\\{b\\}c\\\\d"},
                          {u"two\r\nlines", "two\\line\r\nlines"},
                          {u"\u20ac 5", "\\u8364\\'3f 5"},
                          {u"\ufeff", "\\u-257\\'3f"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        report::TrptMemoView& memo = Memo(10, 20, 200, 30, "");
        memo.SetText(c.text);
        const std::string document = Export({{&memo}});
        EXPECT_NE(document.find(" " + c.written + "\\plain\\cell}"), std::string::npos) << document;
    }
}

// Pages: every page after the first starts with a section break and its own setup, the rows of the last
// page at 14.8 twips a pixel, the others at 15; LibreOffice reads the memos in order.
TEST_F(RtfExportTest, PagesAreSectionsAndEveryTextIsRead)
{
    const std::string document = Export({{&Memo(10, 20, 200, 30, "first page")},
                                         {&Memo(10, 20, 200, 30, "second page")},
                                         {&Memo(10, 20, 200, 30, "third page")}});
    std::size_t sections = 0;
    for (std::size_t at = document.find("\\pard\\sect\r\n"); at != std::string::npos;
         at = document.find("\\pard\\sect\r\n", at + 1)) {
        ++sections;
        EXPECT_EQ(document.compare(at + 12, 7, "\\pgwsxn"), 0);
    }
    EXPECT_EQ(sections, 2u);
    EXPECT_NE(document.find("\\trrh-450"), std::string::npos);  // 30 pixels x 15
    EXPECT_NE(document.find("\\trrh-444"), std::string::npos);  // 30 pixels x 14.8
    const std::string text = ReadByLibreOffice(document);
    const std::size_t first = text.find("first page");
    const std::size_t second = text.find("second page");
    const std::size_t third = text.find("third page");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(third, std::string::npos);
}

TEST_F(RtfExportTest, LongFontTablesAreSplitBetweenEntries)
{
    std::vector<report::TrptMemoView*> memos;
    for (const char* face : {"Arial", "Courier New", "Times New Roman", "Liberation Sans", "Liberation Serif",
                             "Liberation Mono", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Tahoma",
                             "Verdana", "Georgia"}) {
        report::TrptMemoView& memo = Memo(10, 20.0 + 30 * double(memos.size()), 200, 30, face);
        memo.Font()->SetName(face);
        memos.push_back(&memo);
    }
    const std::string document = Export({memos});
    const std::size_t start = document.find("{\\fonttbl");
    const std::size_t end = document.find("{\\colortbl");
    std::size_t lines = 0;
    for (std::size_t at = start; at < end;) {
        const std::size_t eol = document.find("\r\n", at);
        EXPECT_LE(eol - at, 254u);
        EXPECT_EQ(document[eol - 1], '}');
        ++lines;
        at = eol + 2;
    }
    EXPECT_GT(lines, 1u);
    EXPECT_NE(ReadByLibreOffice(document).find("Georgia"), std::string::npos);
}

TEST_F(RtfExportTest, WithoutFileOrStreamNothingStarts)
{
    EXPECT_FALSE(filter_.BeginExport());
}

}  // namespace
