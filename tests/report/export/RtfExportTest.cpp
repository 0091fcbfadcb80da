#include "report/export/rptExportRTF.h"

#include "platform/gui/graphics/Metafile.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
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

    // The document of one page holding the object.
    std::string ExportedObject(report::TrptComponent& object)
    {
        rtl::TStringStream out;
        filter_.OutputStream = &out;
        EXPECT_TRUE(filter_.BeginExport());
        filter_.BeginPage(&page_, 0);
        filter_.ExportObject(&object);
        filter_.EndPage(&page_, 0);
        filter_.EndExport();
        return out.DataString();
    }

    // Each page a list of objects, delivered in their order; the document as written.
    std::string Export(const std::vector<std::vector<report::TrptComponent*>>& pages)
    {
        rtl::TStringStream out;
        filter_.OutputStream = &out;
        EXPECT_TRUE(filter_.BeginExport());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            filter_.BeginPage(&page_, int(i));
            for (report::TrptComponent* object : pages[i])
                filter_.ExportObject(object);
            filter_.EndPage(&page_, int(i));
        }
        filter_.EndExport();
        return out.DataString();
    }

    // What LibreOffice reads of the document: its plain text, and the text of the PDF it makes of it as
    // pdftotext reads that; then what unrtf reads, as a second reader of these ASCII documents (its text
    // only: it would write the pictures into the folder the tests run from).
    std::vector<std::string> ReadByLibreOffice(const std::string& document)
    {
        folder_.WriteFile("/doc.rtf", document);
        for (const char* format : {"txt", "pdf"}) {
            const testsupport::ToolResult converted =
                testsupport::ConvertWithOffice({folder_.Path("/doc.rtf")}, format, folder_.Folder());
            EXPECT_EQ(converted.exitCode, 0) << converted.output;
        }
        const testsupport::ToolResult pdf = testsupport::RunTool({"pdftotext", folder_.Path("/doc.pdf"), "-"});
        EXPECT_EQ(pdf.exitCode, 0);
        const testsupport::ToolResult unrtf =
            testsupport::RunTool({"unrtf", "--nopict", "--text", folder_.Path("/doc.rtf")});
        EXPECT_EQ(unrtf.exitCode, 0);
        return {folder_.ReadFile("/doc.txt"), pdf.output, unrtf.output};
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
    for (const std::string& text : ReadByLibreOffice(document))
        EXPECT_NE(text.find("Fan savings"), std::string::npos) << text;
    // A second reader.
    const testsupport::ToolResult unrtf =
        testsupport::RunTool({"unrtf", "--nopict", "--text", folder_.Path("/doc.rtf")});
    EXPECT_EQ(unrtf.exitCode, 0);
    EXPECT_NE(unrtf.output.find("Fan savings"), std::string::npos) << unrtf.output;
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
    for (const std::string& text : ReadByLibreOffice(document)) {
        const std::size_t first = text.find("first page");
        const std::size_t second = text.find("second page");
        const std::size_t third = text.find("third page");
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
        EXPECT_NE(third, std::string::npos);
    }
}

TEST_F(RtfExportTest, LongFontTablesAreSplitBetweenEntries)
{
    std::vector<report::TrptComponent*> memos;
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
    for (const std::string& text : ReadByLibreOffice(document))
        EXPECT_NE(text.find("Georgia"), std::string::npos) << text;
}

// Figures are rounded as everywhere in the report library, halves to the even neighbour: a frame of
// 0.125 pixels is 2.5 twentieths of a point, written as 2.
TEST_F(RtfExportTest, HalvesRoundToEven)
{
    report::TrptMemoView& memo = Memo(10, 20, 200, 30, "Framed");
    memo.Frame()->Typ = (1 << report::ftLeft) | (1 << report::ftRight) | (1 << report::ftTop) | (1 << report::ftBottom);
    memo.Frame()->SetWidth(0.125);
    const std::string document = Export({{&memo}});
    EXPECT_NE(document.find("\\brdrs\\brdrw2\\brdrcf"), std::string::npos) << document;
}

// A face name is text of the document like any other: a brace or backslash in it is quoted, so the font
// table does not end early and the cells after it still read.
TEST_F(RtfExportTest, FaceNamesAreEscapedInTheFontTable)
{
    report::TrptMemoView& memo = Memo(10, 20, 200, 30, "After the table");
    memo.Font()->SetName("Fan}Face\\Bold");
    const std::string document = Export({{&memo}});
    EXPECT_NE(document.find("{\\fonttbl{\\f0\\fcharset0 Fan\\}Face\\\\Bold}}\r\n"), std::string::npos) << document;
    folder_.WriteFile("/doc.rtf", document);
    const testsupport::ToolResult unrtf =
        testsupport::RunTool({"unrtf", "--nopict", "--text", folder_.Path("/doc.rtf")});
    EXPECT_EQ(unrtf.exitCode, 0);
    EXPECT_NE(unrtf.output.find("After the table"), std::string::npos) << unrtf.output;
}

// Cells: a filled memo gets its fill, white and transparent ones none; an empty text's size follows the
// row height, never above 20 half points.
TEST_F(RtfExportTest, FillsAndEmptyCells)
{
    report::TrptMemoView& red = Memo(10, 20, 100, 30, "red");
    red.SetColor(gui::clRed);
    report::TrptMemoView& white = Memo(10, 50, 100, 30, "white");
    white.SetColor(gui::clWhite);
    report::TrptMemoView& tall = Memo(10, 80, 100, 30, "");
    report::TrptMemoView& low = Memo(10, 110, 100, 10, "");
    const std::string document = Export({{&red, &white, &tall, &low}});
    // The colours as the cells are first met: the red fill, then black for frame and font, then white.
    EXPECT_NE(document.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}"),
              std::string::npos)
        << document;
    // Only the red cell's row is filled, in its definition and at the row's end.
    std::size_t fills = 0;
    for (std::size_t at = document.find("\\clcbpat"); at != std::string::npos; at = document.find("\\clcbpat", at + 1)) {
        ++fills;
        EXPECT_EQ(document.compare(at, 10, "\\clcbpat1\\"), 0);
    }
    EXPECT_EQ(fills, 2u);
    EXPECT_NE(document.find("{\\f0\\fs20\\cf2 \\plain\\cell}"), std::string::npos);  // 444 twips: 20 at most
    EXPECT_NE(document.find("{\\f0\\fs9\\cf2 \\plain\\cell}"), std::string::npos);   // 148 twips div 15
}

// Page headers: ordinary rows (hfText), left out (hfNone), or one header group before the body (hfPrint).
TEST_F(RtfExportTest, PageHeadersAsRowsGroupsOrNothing)
{
    report::TrptPageHeader header(nullptr);
    header.SetBounds(0, 0, 700, 40);
    // The band owns its memo.
    auto* title = new report::TrptMemoView(nullptr);
    title->SetBounds(10, 10, 200, 20);
    title->SetText("Plant title");
    title->SetParent(&header);
    report::TrptMemoView& body = Memo(10, 60, 200, 20, "Body text");
    struct Case {
        exporting::TrptHeaderFooterMode mode;
        bool titleInBody;
        bool headerGroup;
    };
    for (const Case& c : {Case{exporting::hfText, true, false}, Case{exporting::hfNone, false, false},
                          Case{exporting::hfPrint, false, true}}) {
        SCOPED_TRACE(int(c.mode));
        filter_.HeaderFooterMode = c.mode;
        rtl::TStringStream out;
        filter_.OutputStream = &out;
        ASSERT_TRUE(filter_.BeginExport());
        filter_.BeginPage(&page_, 0);
        filter_.ExportObject(&header);
        filter_.ExportObject(title);
        filter_.ExportObject(&body);
        filter_.EndPage(&page_, 0);
        filter_.EndExport();
        const std::string document = out.DataString();
        const std::size_t group = document.find("{\\header \r\n");
        EXPECT_EQ(group != std::string::npos, c.headerGroup);
        const std::size_t title = document.find("Plant title");
        const std::size_t text = document.find("Body text");
        ASSERT_NE(text, std::string::npos);
        if (c.headerGroup) {
            ASSERT_NE(title, std::string::npos);
            EXPECT_LT(group, title);
            EXPECT_LT(title, document.find("{\\footer "));
            EXPECT_LT(document.find("{\\footer "), text);
        } else {
            EXPECT_EQ(title != std::string::npos, c.titleInBody);
        }
    }
}

// Pictures: an enhanced metafile whose bytes the platform reads back at the object's size, or a bitmap
// wrapped in a Windows metafile whose stretch record carries the bitmap.
TEST_F(RtfExportTest, PicturesAreEmbeddedInHexadecimal)
{
    report::TrptShapeView ellipse(nullptr, report::skEllipse);
    ellipse.SetBounds(10, 20, 60, 40);
    ellipse.SetColor(gui::clBlue);
    const auto exported = [&] { return ExportedObject(ellipse); };
    // The hexadecimal lines after the picture's first line, as bytes.
    const auto bytesAfter = [](const std::string& document, const std::string& head) {
        std::size_t at = document.find(head);
        EXPECT_NE(at, std::string::npos) << document;
        at = document.find("\r\n", at) + 2;
        std::string bytes;
        while (at + 1 < document.size() && std::isxdigit(std::uint8_t(document[at]))) {
            bytes += char(std::stoi(document.substr(at, 2), nullptr, 16));
            at += 2;
            if (document.compare(at, 2, "\r\n") == 0)
                at += 2;
        }
        return bytes;
    };

    // 60 x 40 pixels are 1588 x 1058 hundredths of a millimetre.
    const std::string emf = bytesAfter(exported(), "\\picw1588\\pich1058\\picscalex98\\picscaley98\\emfblip");
    gui::TMetafile metafile;
    rtl::TStringStream stream(emf);
    metafile.LoadFromStream(stream);
    EXPECT_EQ(metafile.Width(), 60);
    EXPECT_EQ(metafile.Height(), 40);

    filter_.ExportEMF = false;
    const std::string document = exported();
    const std::string wmf = bytesAfter(document, "\\pict\\wmetafile8\\picw1518\\pich1012\\picbmp\\picbpp4");
    ASSERT_GT(wmf.size(), 80u);
    EXPECT_EQ(wmf.substr(0, 6), std::string("\x01\x00\x09\x00\x00\x03", 6));
    // The stretch record: function 0x0F43, then the bitmap's header (40 bytes, 61 x 41 pixels).
    const std::size_t record = wmf.find(std::string("\x43\x0f\x20\x00\xcc\x00\x00\x00", 8));
    ASSERT_NE(record, std::string::npos);
    EXPECT_EQ(wmf.substr(record + 24, 4), std::string("\x28\0\0\0", 4));
    EXPECT_EQ(wmf.substr(record + 28, 4), std::string("\x3d\0\0\0", 4));
    EXPECT_EQ(wmf.substr(record + 32, 4), std::string("\x29\0\0\0", 4));
    EXPECT_NE(document.find("030000000000}\\cell}\r\n"), std::string::npos);
}

// Both kinds of picture state their size in 0.01 mm, so a reader shows them at the size they have on the
// report's page: LibreOffice's own document of the RTF gives each picture's frame.
TEST_F(RtfExportTest, PicturesKeepTheirSizeOnThePage)
{
    report::TrptShapeView ellipse(nullptr, report::skEllipse);
    ellipse.SetBounds(10, 20, 240, 120);
    ellipse.SetColor(gui::clBlue);
    // Both documents read in one start of LibreOffice.
    for (const bool emf : {true, false}) {
        filter_.ExportEMF = emf;
        folder_.WriteFile(emf ? "/metafile.rtf" : "/bitmap.rtf", ExportedObject(ellipse));
    }
    const testsupport::ToolResult converted = testsupport::ConvertWithOffice(
        {folder_.Path("/metafile.rtf"), folder_.Path("/bitmap.rtf")}, "fodt", folder_.Folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    for (const bool emf : {true, false}) {
        SCOPED_TRACE(emf ? "metafile" : "bitmap");
        const std::string document = folder_.ReadFile(emf ? "/metafile.fodt" : "/bitmap.fodt");
        // A length of the picture's frame in millimetres, from the unit LibreOffice writes it in.
        const auto length = [&](const std::string& name) {
            const std::size_t frame = document.find("<draw:frame");
            EXPECT_NE(frame, std::string::npos) << document;
            const std::size_t at = document.find(name + "=\"", frame);
            EXPECT_NE(at, std::string::npos);
            const std::string value = document.substr(at + name.size() + 2, 16);
            std::size_t digits = 0;
            const double number = std::stod(value, &digits);
            const std::string unit = value.substr(digits, 2);
            if (unit == "in")
                return number * 25.4;
            if (unit == "cm")
                return number * 10;
            EXPECT_EQ(unit, "mm") << value;
            return number;
        };
        // 240 x 120 pixels at 96 to the inch: 63.5 x 31.75 mm; the metafile is shown at 98 %, the bitmap's
        // size is written at 25.3 hundredths of a millimetre to the pixel.
        EXPECT_NEAR(length("svg:width"), 63.5, 63.5 * 0.05);
        EXPECT_NEAR(length("svg:height"), 31.75, 31.75 * 0.05);
    }
}

// A white rectangle framed in black around a block of texts, as a report frames its figures, at the top of
// the second page: LibreOffice draws the four sides of the frame round the texts on that page, and no
// other line. Read off its PDF of the document drawn at 96 dpi, the report's own scale: the rows crossed by
// a dark run longer than a text, and the columns crossed by one nearly as long as the frame is high, two
// of each, as far apart as the frame is high and wide.
TEST_F(RtfExportTest, AFramedBlockShowsItsFrameInLibreOffice)
{
    constexpr int kLeft = 20, kTop = 4, kWidth = 600, kHeight = 300;
    report::TrptShapeView frame(nullptr, report::skRectangle);
    frame.SetBounds(kLeft, kTop, kWidth, kHeight);
    frame.SetColor(gui::clWhite);
    frame.Frame()->SetColor(gui::clBlack);
    std::vector<report::TrptComponent*> framed{&frame};
    for (int row = 0; row < 5; ++row) {
        framed.push_back(&Memo(kLeft + 10, kTop + 10 + 40 * row, 250, 20, "Figure " + std::to_string(row + 1)));
        framed.push_back(&Memo(kLeft + 300, kTop + 10 + 40 * row, 200, 20, std::to_string(1000 * (row + 1))));
    }
    folder_.WriteFile("/framed.rtf", Export({{&Memo(10, 20, 200, 30, "Title page")}, framed}));
    const testsupport::ToolResult converted =
        testsupport::ConvertWithOffice({folder_.Path("/framed.rtf")}, "pdf", folder_.Folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    ASSERT_EQ(testsupport::RunTool({"pdftoppm", "-r", "96", "-f", "2", "-l", "2", "-png", "-singlefile",
                                    folder_.Path("/framed.pdf"), folder_.Path("/framed")})
                  .exitCode,
              0);
    const win::Image page = win::ReadPng(folder_.ReadFile("/framed.png"));
    const auto dark = [&](int x, int y) {
        const std::uint32_t pixel = page.Pixel(x, y);
        return (pixel >> 16 & 0xFF) < 100 && (pixel >> 8 & 0xFF) < 100 && (pixel & 0xFF) < 100;
    };
    // The rows (across) or columns crossed by a dark run at least shortest long, the first of each group
    // of neighbours.
    const auto lines = [&](bool across, int shortest) {
        std::vector<int> found;
        const int count = across ? page.Height() : page.Width();
        const int length = across ? page.Width() : page.Height();
        for (int at = 0; at < count; ++at) {
            int run = 0, longest = 0;
            for (int k = 0; k < length; ++k) {
                run = (across ? dark(k, at) : dark(at, k)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= shortest && (found.empty() || found.back() + 3 < at))
                found.push_back(at);
        }
        return found;
    };
    const std::vector<int> rows = lines(true, 100);
    const std::vector<int> columns = lines(false, kHeight * 9 / 10);
    ASSERT_EQ(rows.size(), 2u) << "the frame's top and bottom";
    ASSERT_EQ(columns.size(), 2u) << "the frame's left and right sides";
    EXPECT_NEAR(rows[1] - rows[0], kHeight, 8);
    EXPECT_NEAR(columns[1] - columns[0], kWidth, 8);
    // The texts inside are on that page, as they are.
    const std::string text =
        testsupport::RunTool({"pdftotext", "-f", "2", "-l", "2", folder_.Path("/framed.pdf"), "-"}).output;
    for (const char* figure : {"Figure 1", "Figure 5", "5000"})
        EXPECT_NE(text.find(figure), std::string::npos) << text;
}

// A grid too large to be made stops the export with its size, writing nothing.
TEST_F(RtfExportTest, AGridTooLargeWritesNothing)
{
    report_.EngineOptions()->NewSilentMode = report::simSilent;
    std::vector<report::TrptComponent*> diagonal;
    for (int i = 0; i < 3600; ++i)
        diagonal.push_back(&Memo(3.0 * i, 3.0 * i, 1, 1, "x"));
    EXPECT_EQ(Export({diagonal}), "");
    ASSERT_EQ(report_.Errors().Count(), 1);
    EXPECT_EQ(report_.Errors().Strings(0), "Export grid too large (7200 x 7200 cells)");
}

TEST_F(RtfExportTest, WithoutFileOrStreamNothingStarts)
{
    EXPECT_FALSE(filter_.BeginExport());
}

}  // namespace
