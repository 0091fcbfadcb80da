#include "report/export/rptExportHTML.h"

#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/services/DialogService.h"
#include "platform/services/Launcher.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/HtmlChecks.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using exporting::TrptHTMLExport;

// The filter driven as the export driver drives it, over pages of views.
class HtmlExportTest : public export_test::ExportTest {
protected:
    HtmlExportTest()
    {
        report_.ReportOptions()->Name = "Fan savings";
        report_.EngineOptions()->NewSilentMode = report::simSilent;
        filter_.Report = &report_;
        filter_.SetShowProgress(false);
        filter_.SetFileName(Path("report.html"));
    }

    std::string Path(const std::string& name) const { return folder_.Path(name); }

    report::TrptMemoView& Memo(double left, double top, double width, double height, const std::u16string& text)
    {
        auto memo = std::make_unique<report::TrptMemoView>(nullptr);
        memo->SetBounds(left, top, width, height);
        memo->SetText(text);
        views_.push_back(std::move(memo));
        return static_cast<report::TrptMemoView&>(*views_.back());
    }

    report::TrptShapeView& Ellipse(double left, double top, double width, double height)
    {
        auto shape = std::make_unique<report::TrptShapeView>(nullptr, report::skEllipse);
        shape->SetBounds(left, top, width, height);
        shape->SetColor(gui::clBlue);
        views_.push_back(std::move(shape));
        return static_cast<report::TrptShapeView&>(*views_.back());
    }

    // A picture view holding a drawing (a metafile of a blue box), as the energy report's graphs are.
    report::TrptPictureView& Drawing(double left, double top, double width, double height)
    {
        gui::TMetafile graph;
        graph.SetWidth(100);
        graph.SetHeight(100);
        {
            gui::TMetafileCanvas canvas(&graph, nullptr);
            canvas.Brush()->SetColor(gui::clBlue);
            canvas.FillRect({10, 10, 90, 90});
        }
        auto picture = std::make_unique<report::TrptPictureView>(nullptr);
        picture->SetBounds(left, top, width, height);
        picture->Picture()->Assign(&graph);
        views_.push_back(std::move(picture));
        return static_cast<report::TrptPictureView&>(*views_.back());
    }

    // Each page a list of views, through the driver's calls.
    void Export(const std::vector<std::vector<report::TrptView*>>& pages)
    {
        ASSERT_TRUE(filter_.BeginExport());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            filter_.BeginPage(&page_, int(i));
            for (report::TrptView* view : pages[i])
                filter_.ExportObject(view);
            filter_.EndPage(&page_, int(i));
        }
        filter_.EndExport();
    }

    std::string ExportToStream(const std::vector<std::vector<report::TrptView*>>& pages)
    {
        rtl::TStringStream out;
        filter_.OutputStream = &out;
        Export(pages);
        filter_.OutputStream = nullptr;
        return out.DataString();
    }

    std::vector<std::string> Produced() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < filter_.ProducedFiles()->Count(); ++i)
            names.push_back(filter_.ProducedFiles()->Strings(i));
        return names;
    }

    std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (int i = 0; i < report_.Errors().Count(); ++i)
            errors.push_back(report_.Errors().Strings(i));
        return errors;
    }

    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};
    report::TrptReportPage page_{nullptr};
    TrptHTMLExport filter_{nullptr};
    testsupport::ScratchFolder folder_;

private:
    std::vector<std::unique_ptr<report::TrptView>> views_;
};

// One page with one memo, worked out by hand: the grid's only column runs from 10 to 210 (the table is 200
// wide), its only row from 20 to 50 (30 / 1.03 rounds to 29); Arial 10 points is 13 pixels; the row
// reaches the page's end, so it closes the table.
TEST_F(HtmlExportTest, OnePageWithOneMemo)
{
    const std::string document = ExportToStream({{&Memo(10, 20, 200, 30, u"Fan savings")}});
    EXPECT_EQ(document,
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
              "<html><head>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
              "<meta name=Generator content=\"RoreZoveda 4.0 https://www.rorezoveda.example/\">\r\n"
              "<title>Fan savings</title>\r\n"
              "<style type=\"text/css\"><!-- \r\n"
              ".page_break {page-break-before: always;}\r\n"
              ".s0 {\r\n"
              " font-family: Arial;\r\n"
              " font-size: 13px;\r\n"
              " color: #000000; font-style: normal;\r\n"
              " background-color: transparent;\r\n"
              " text-align: Left; vertical-align: Top;\r\n"
              "}\r\n"
              "--></style>\r\n"
              "</head>\r\n"
              "<body\r\n"
              " bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
              "<a name=\"PageN1\"></a>\r\n"
              "<table width=\"200\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"table-layout: fixed\">\r\n"
              "<tr style=\"height: 1px\"><td width=\"200\"/></tr>\r\n"
              "<tr style=\"height:29px\">\r\n"
              "<td class=\"s0\">Fan savings</td>\r\n"
              "</tr>\r\n"
              "</table>\r\n"
              "</body></html>\r\n");
}

TEST_F(HtmlExportTest, DefaultsAndPictureFormatsExcludeEachOther)
{
    EXPECT_EQ(filter_.GetFilterDescription(), "HTML file");
    EXPECT_EQ(filter_.FileFilter, "HTML file (*.html)|*.html");
    EXPECT_EQ(filter_.FileExtension, ".html");
    EXPECT_TRUE(filter_.ExportStyles && filter_.ExportPictures && filter_.UseJpeg() && filter_.FixedWidth
                && filter_.EmptyLines);
    EXPECT_FALSE(filter_.UseGif() || filter_.Centered || filter_.Background || filter_.Multipage
                 || filter_.Navigator || filter_.PicsInSameFolder || filter_.AbsLinks || filter_.OpenAfterExport
                 || filter_.MozillaFrames);
    ASSERT_NE(filter_.ProducedFiles(), nullptr);

    struct Case {
        const char* set;
        bool value;
        bool jpeg, gif;
    };
    const Case cases[] = {
        {"gif", true, false, true},   {"jpeg", true, true, false}, {"jpeg", false, false, false},
        {"gif", false, false, false}, {"gif", true, false, true},  {"gif", false, false, false},
    };
    for (const Case& c : cases) {
        if (std::string(c.set) == "gif")
            filter_.SetUseGif(c.value);
        else
            filter_.SetUseJpeg(c.value);
        EXPECT_EQ(filter_.UseJpeg(), c.jpeg) << c.set << c.value;
        EXPECT_EQ(filter_.UseGif(), c.gif) << c.set << c.value;
    }
}

// Three pages in one file: a table each; the second and third follow their anchors and break the page; the
// last row ends the last table; with empty rows left out as well. tidy finds no error and an HTML parser
// reads the three texts in order.
TEST_F(HtmlExportTest, ThreePagesInOneFile)
{
    for (const bool emptyLines : {true, false}) {
        SCOPED_TRACE(emptyLines);
        filter_.EmptyLines = emptyLines;
        Export({{&Memo(10, 20, 200, 30, u"first page")},
                {&Memo(10, 20, 200, 30, u"second page")},
                {&Memo(10, 20, 200, 30, u"third page")}});
        EXPECT_EQ(Produced(), std::vector<std::string>{Path("report.html")});
        const std::string html = folder_.ReadFile("report.html");
        std::vector<std::size_t> tables;
        for (std::size_t at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1))
            tables.push_back(at);
        ASSERT_EQ(tables.size(), 3u);
        for (const char* page : {"2", "3"}) {
            const std::string anchor = std::string("<a name=\"PageN") + page
                                       + "\"></a>\r\n<table width=\"200\" border=\"0\" "
                                         "cellspacing=\"0\" cellpadding=\"0\" style=\"table-layout: fixed\" "
                                         "class=\"page_break\">\r\n";
            EXPECT_NE(html.find(anchor), std::string::npos) << page << "\n" << html;
        }
        // Each page's text in its own table.
        const char* texts[] = {"first page", "second page", "third page"};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t text = html.find(texts[i]);
            EXPECT_GT(text, tables[i]) << texts[i];
            EXPECT_LT(text, html.find("</table>", tables[i])) << texts[i];
        }
        EXPECT_TRUE(html.ends_with("</tr>\r\n</table>\r\n</body></html>\r\n")) << html;
        // Nothing went beside the file: no pictures, so no folder for them.
        EXPECT_EQ(folder_.EntryCount(), 1u);
        export_test::ExpectTidyClean(Path("report.html"));
        EXPECT_EQ(export_test::CellTexts(Path("report.html")),
                  (std::vector<std::string>{"first page", "second page", "third page"}));
    }
}

// A cell's text: markup characters as entities unless the memo uses its tags, line breaks as <br>, UTF-8
// for every character (a lone surrogate as U+FFFD), blanks trimmed; an empty cell is one pixel high.
TEST_F(HtmlExportTest, CellTexts)
{
    struct Case {
        std::u16string text;
        bool tags;
        std::string written;  // the cell as written
        std::string read;     // its text as a parser reads it
    };
    const Case cases[] = {
        {u"a<b", false, "<td class=\"s0\">a&lt;b</td>", "a<b"},
        {u"x > y", false, "<td class=\"s0\">x &gt; y</td>", "x > y"},
        {u"<b>bold</b> text", true, "<td class=\"s0\"><b>bold</b> text</td>", "bold text"},
        {u"Fan & \"pump\"", false, "<td class=\"s0\">Fan &amp; &quot;pump&quot;</td>", "Fan & \"pump\""},
        {u"two\r\nlines\r\n", false, "<td class=\"s0\">two<br>lines</td>", "twolines"},
        {u"lone\nfeed", false, "<td class=\"s0\">lonefeed</td>", "lonefeed"},
        {u"  padded \t", false, "<td class=\"s0\">padded</td>", "padded"},
        {u"\u20ac 5 \u00e9", false, "<td class=\"s0\">\xe2\x82\xac 5 \xc3\xa9</td>", "\xe2\x82\xac 5 \xc3\xa9"},
        {u"\U0001F600", false, "<td class=\"s0\">\xf0\x9f\x98\x80</td>", "\xf0\x9f\x98\x80"},
        {std::u16string(u"a") + char16_t(0xD800) + u"b", false, "<td class=\"s0\">a\xef\xbf\xbd" "b</td>",
         "a\xef\xbf\xbd" "b"},
        {u"  ", false, "<td class=\"s0\" style=\"font-size:1px; line-height: 0px\">&nbsp;</td>", "\xc2\xa0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        report::TrptMemoView& memo = Memo(10, 20, 200, 30, c.text);
        memo.AllowHTMLTags = c.tags;
        // A line of the memo's own that holds a line feed, which setting the text would split at.
        if (c.text.find(u'\n') != std::u16string::npos && c.text.find(u'\r') == std::u16string::npos) {
            memo.Memo()->Clear();
            memo.Memo()->Add(c.text);
        }
        Export({{&memo}});
        const std::string html = folder_.ReadFile("report.html");
        EXPECT_NE(html.find("\r\n" + c.written + "\r\n"), std::string::npos) << html;
        export_test::ExpectTidyClean(Path("report.html"));
        EXPECT_EQ(export_test::CellTexts(Path("report.html")), std::vector<std::string>{c.read});
    }
}

// The style sheet: one class per grid style, underline with strike-out as one CSS value, frame widths
// without a unit, the fill or "transparent", the alignments by name; an odd face name is quoted.
TEST_F(HtmlExportTest, StyleSheet)
{
    constexpr gui::TFontStyles kBold = 1 << gui::fsBold, kItalic = 1 << gui::fsItalic,
                               kUnderline = 1 << gui::fsUnderline, kStrikeOut = 1 << gui::fsStrikeOut;
    struct Case {
        gui::TFontStyles styles;
        gui::TColor fill;
        report::TrptFrameTypes frame;
        double frameWidth;
        report::TrptHAlign hAlign;
        report::TrptVAlign vAlign;
        std::string face;
        int size;
        std::string rule;
    };
    const Case cases[] = {
        {kBold | kUnderline | kStrikeOut, gui::clRed, 1 << report::ftLeft, 1, report::haRight, report::vaCenter,
         "Arial", 10,
         ".s0 {\r\n font-family: Arial;\r\n font-size: 13px;\r\n color: #000000; font-weight: bold; font-style: normal;"
         " text-decoration: underline line-through;\r\n background-color: #FF0000;\r\n border-color:#000000;"
         " border-style: solid; border-left-width: 1; border-right-width: 0px; border-top-width: 0px;"
         " border-bottom-width: 0px;\r\n text-align: Right; vertical-align: Middle;\r\n}\r\n"},
        {kItalic | kStrikeOut, gui::clNone, (1 << report::ftTop) | (1 << report::ftBottom), 2.4, report::haBlock,
         report::vaBottom, "Times New Roman", 12,
         ".s0 {\r\n font-family: Times New Roman;\r\n font-size: 16px;\r\n color: #000000; font-style: italic;"
         " text-decoration: line-through;\r\n background-color: transparent;\r\n border-color:#000000;"
         " border-style: solid; border-left-width: 0px; border-right-width: 0px; border-top-width: 2;"
         " border-bottom-width: 2;\r\n text-align: Justify; vertical-align: Bottom;\r\n}\r\n"},
        {kUnderline, gui::clWhite, 0, 1, report::haCenter, report::vaTop, "x;}</style>", 9,
         ".s0 {\r\n font-family: \"x\\3B \\7D \\3C \\2F style\\3E \";\r\n font-size: 12px;\r\n color: #000000;"
         " font-style: normal; text-decoration: underline;\r\n background-color: #FFFFFF;\r\n"
         " text-align: Center; vertical-align: Top;\r\n}\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        report::TrptMemoView& memo = Memo(10, 20, 200, 30, u"styled");
        memo.Font()->SetStyle(c.styles);
        memo.Font()->SetName(c.face);
        memo.Font()->SetSize(c.size);
        memo.SetColor(c.fill);
        memo.Frame()->Typ = c.frame;
        memo.Frame()->SetWidth(c.frameWidth);
        memo.HAlign = c.hAlign;
        memo.VAlign = c.vAlign;
        Export({{&memo}});
        const std::string html = folder_.ReadFile("report.html");
        EXPECT_NE(html.find(c.rule), std::string::npos) << html;
        export_test::ExpectTidyClean(Path("report.html"));
    }
}

// Rows: the written height is the grid's divided by 1.03, at least one pixel; columns keep their widths.
TEST_F(HtmlExportTest, RowsAreAtLeastOnePixelHigh)
{
    // Half a pixel apart the boundaries stay apart; 0.5 / 1.03 rounds to 0.
    const std::string document = ExportToStream({{&Memo(10, 20, 100, 30, u"upper"), &Memo(10, 50.5, 100, 103, u"lower")}});
    const std::vector<std::string> heights = export_test::Attributes(document, "tr", "style");
    EXPECT_EQ(heights, (std::vector<std::string>{"height: 1px", "height:29px", "height:1px", "height:100px"}));
}

// Links: an anchor's page number points into the single file, or at that page's file.
TEST_F(HtmlExportTest, LinksToPagesAndAddresses)
{
    struct Case {
        bool multipage;
        bool sameFolder;
        std::string url;
        std::string href;
    };
    const Case cases[] = {
        {false, false, "@7", "#PageN7"},
        {true, false, "@7", "7.html"},
        {true, true, "@7", "report.7.html"},
        {false, false, "https://fans.example/?a=1&b=2", "https://fans.example/?a=1&amp;b=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        filter_.Multipage = c.multipage;
        filter_.PicsInSameFolder = c.sameFolder;
        report::TrptMemoView& memo = Memo(10, 20, 200, 30, u"linked");
        memo.SetURL(c.url);
        Export({{&memo}});
        const std::string file = Produced().at(0);
        const std::string html = testsupport::ReadBytes(file);
        EXPECT_NE(html.find("<td class=\"s0\"><a href=\"" + c.href + "\">linked</a></td>"), std::string::npos) << html;
        export_test::ExpectTidyClean(file);
    }
}

// Pictures: one file per picture in the ".files" folder, in the chosen format, decoded at the size the
// img tag gives; without pictures nothing but the page is written.
TEST_F(HtmlExportTest, PictureFilesAndTheirFormats)
{
    struct Case {
        bool pictures, jpeg, gif;
        std::string file;
        std::string format;
    };
    const Case cases[] = {
        {true, true, false, "img0.jpg", "JPEG"},
        {true, false, true, "img0.gif", "GIF"},
        {true, false, false, "img0.bmp", "BMP"},
        {false, true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(Path("report.files"));
        filter_.ExportPictures = c.pictures;
        filter_.SetUseJpeg(c.jpeg);
        filter_.SetUseGif(c.gif);
        Export({{&Memo(10, 20, 200, 30, u"above"), &Ellipse(10, 60, 60, 40), &Drawing(10, 120, 60, 40)}});
        const std::string html = folder_.ReadFile("report.html");
        const std::vector<std::string> sources = export_test::Attributes(html, "img", "src");
        if (!c.pictures) {
            EXPECT_TRUE(sources.empty());
            EXPECT_EQ(Produced(), std::vector<std::string>{Path("report.html")});
            EXPECT_FALSE(rtl::DirectoryExists(Path("report.files")));
            continue;
        }
        // The drawing (a picture holding a metafile) is written in the chosen format too, finer than the page.
        const std::string drawing = "img1" + c.file.substr(c.file.find('.'));
        ASSERT_EQ(sources, (std::vector<std::string>{"report.files/" + c.file, "report.files/" + drawing}));
        EXPECT_EQ(Produced(), (std::vector<std::string>{Path("report.html"), Path("report.files/" + c.file),
                                                        Path("report.files/" + drawing)}));
        // The bitmap of a 60 x 40 view is a pixel larger each way; so is the drawing where it is shown.
        EXPECT_EQ(export_test::Attributes(html, "img", "width"), (std::vector<std::string>{"61", "61"}));
        EXPECT_EQ(export_test::Attributes(html, "img", "height"), (std::vector<std::string>{"41", "41"}));
        EXPECT_EQ(export_test::DecodedSize(Path(sources[0])), "61x41");
        for (const std::string& source : sources) {
            const std::string format = testsupport::RunTool({"identify", "-format", "%m", Path(source)}).output;
            EXPECT_EQ(format.rfind(c.format, 0), 0u) << source << ": " << format;
        }
        const std::string fine =
            testsupport::RunTool({"identify", "-units", "PixelsPerInch", "-format", "%x", Path(sources[1])}).output;
        if (c.format != "GIF") {  // a GIF holds no resolution
            EXPECT_EQ(std::lround(std::stod(fine)), 300) << fine;
        }
        export_test::ExpectTidyClean(Path("report.html"));
    }
}

// Multipage with a navigator: the page files, pictures and navigator in the ".files" folder, listed in
// writing order, the frameset under the file's own name pointing at them.
TEST_F(HtmlExportTest, MultipageWithNavigator)
{
    report_.FileName = "/reports/fan savings&1.fr3";
    struct Case {
        bool sameFolder;
        std::string prefix;        // of the files beside report.html
        std::string framePrefix;   // in the frameset
        std::string scriptPrefix;  // the navigator's frPrefix
    };
    const Case cases[] = {
        {false, "report.files/", "report.files/", ""},
        {true, "report.", "report.", "report."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        filter_.Multipage = true;
        filter_.Navigator = true;
        filter_.PicsInSameFolder = c.sameFolder;
        Export({{&Memo(10, 20, 200, 30, u"page one")},
                {&Memo(10, 20, 200, 30, u"page two"), &Ellipse(10, 60, 30, 20)},
                {&Memo(10, 20, 200, 30, u"page three")}});
        const std::string p = Path(c.prefix);
        EXPECT_EQ(Produced(), (std::vector<std::string>{p + "1.html", p + "2.html", p + "img0.jpg", p + "3.html",
                                                        p + "nav.html", Path("report.html")}));
        const std::string frameset = folder_.ReadFile("report.html");
        EXPECT_NE(frameset.find("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                                "\"http://www.w3.org/TR/html4/frameset.dtd\">"),
                  std::string::npos);
        EXPECT_NE(frameset.find("<frame name=\"topFrame\" src=\"" + c.framePrefix
                                + "nav.html\" noresize scrolling=\"no\">\r\n<frame name=\"mainFrame\" src=\""
                                + c.framePrefix + "1.html\">"),
                  std::string::npos)
            << frameset;
        const std::string navigator = testsupport::ReadBytes(p + "nav.html");
        for (const std::string& value :
             {std::string("var frPgCnt = 3;"), std::string("var frMultipage = 1;"),
              "var frPrefix = \"" + c.scriptPrefix + "\";",
              std::string("var frRepName = \"%2Freports%2Ffan%20savings%261%2Efr3\";"),
              std::string("value=\"First\""), std::string("value=\"Prev\""), std::string("value=\"Next\""),
              std::string("value=\"Last\""), std::string("Total pages: 3</td>")})
            EXPECT_NE(navigator.find(value), std::string::npos) << value << "\n" << navigator;
        EXPECT_EQ(navigator.find("{{"), std::string::npos);
        // The picture's link is relative to the page beside it.
        EXPECT_EQ(export_test::Attributes(testsupport::ReadBytes(p + "2.html"), "img", "src"),
                  std::vector<std::string>{(c.sameFolder ? "report." : "") + std::string("img0.jpg")});
        for (const std::string& file : Produced())
            if (rtl::SameFileExt(file, ".html"))
                export_test::ExpectTidyClean(file);
        const char* texts[] = {"page one", "page two", "page three"};
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(export_test::CellTexts(p + std::to_string(page) + ".html").at(0), texts[page - 1]);
    }
}

// A single file in a frameset: the document is main.html in the folder, its pictures beside it.
TEST_F(HtmlExportTest, SingleFileWithNavigator)
{
    filter_.Navigator = true;
    Export({{&Memo(10, 20, 200, 30, u"one"), &Ellipse(10, 60, 30, 20)}, {&Memo(10, 20, 200, 30, u"two")}});
    EXPECT_EQ(Produced(), (std::vector<std::string>{Path("report.files/main.html"), Path("report.files/img0.jpg"),
                                                    Path("report.files/nav.html"), Path("report.html")}));
    EXPECT_NE(folder_.ReadFile("report.html").find("<frame name=\"mainFrame\" src=\"report.files/main.html\">"),
              std::string::npos);
    EXPECT_NE(folder_.ReadFile("report.files/nav.html").find("var frMultipage = 0;"), std::string::npos);
    EXPECT_EQ(export_test::Attributes(folder_.ReadFile("report.files/main.html"), "img", "src"),
              std::vector<std::string>{"img0.jpg"});
    for (const char* file : {"report.html", "report.files/main.html", "report.files/nav.html"})
        export_test::ExpectTidyClean(Path(file));
}

// Titles and names that hold markup or URL characters are escaped where they are written.
TEST_F(HtmlExportTest, NamesAreEscaped)
{
    report_.ReportOptions()->Name = "Fan \"A\" & <B>";
    filter_.SetFileName(Path("my #1 report.html"));
    filter_.Navigator = true;
    filter_.Multipage = true;
    Export({{&Ellipse(10, 60, 30, 20)}});
    const std::string frameset = folder_.ReadFile("my #1 report.html");
    EXPECT_NE(frameset.find("<title>Fan &quot;A&quot; &amp; &lt;B&gt;</title>"), std::string::npos) << frameset;
    EXPECT_NE(frameset.find("src=\"my%20%231%20report.files/nav.html\""), std::string::npos) << frameset;
    EXPECT_NE(folder_.ReadFile("my #1 report.files/1.html").find("<title>Fan &quot;A&quot; &amp; &lt;B&gt;</title>"),
              std::string::npos);
    export_test::ExpectTidyClean(Path("my #1 report.html"));

    // Without a report name the title is the report file's name.
    report_.ReportOptions()->Name.clear();
    report_.FileName = "/reports/a<b>.fr3";
    filter_.Navigator = filter_.Multipage = false;
    filter_.SetFileName(Path("plain.html"));
    Export({{&Memo(10, 20, 200, 30, u"x")}});
    EXPECT_NE(folder_.ReadFile("plain.html").find("<title>a&lt;b&gt;</title>"), std::string::npos);
}

// The page background is drawn into the body's background picture, at its size; a file a page gives each
// page a background file of its own, so a later page's never replaces an earlier one's.
TEST_F(HtmlExportTest, PageBackgroundPicture)
{
    filter_.Background = true;
    filter_.SetUseGif(true);
    report::TrptPictureView first(nullptr), second(nullptr);
    for (report::TrptPictureView* background : {&first, &second})
        background->SetName("_pagebackground");
    first.SetBounds(0, 0, 120, 80);
    first.SetColor(gui::clYellow);
    second.SetBounds(0, 0, 90, 60);
    second.SetColor(gui::clAqua);
    struct Case {
        bool multipage;
        std::vector<std::string> pages;        // the page documents
        std::vector<std::string> backgrounds;  // each one's background, as linked
        std::vector<std::string> sizes;
    };
    const Case cases[] = {
        {false, {"report.html"}, {"report.files/backgrnd.gif"}, {"90x60"}},
        {true,
         {"report.files/1.html", "report.files/2.html"},
         {"backgrnd1.gif", "backgrnd2.gif"},
         {"120x80", "90x60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multipage);
        filter_.Multipage = c.multipage;
        Export({{&first, &Memo(10, 20, 100, 30, u"over the background")}, {&second, &Memo(10, 20, 100, 30, u"two")}});
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            const std::string html = folder_.ReadFile(c.pages[i]);
            EXPECT_NE(html.find("<body\r\n background=\"" + c.backgrounds[i] + "\"\r\n bgcolor=\"#FFFFFF\""),
                      std::string::npos)
                << html;
            const std::string file = rtl::ExtractFilePath(Path(c.pages[i])) + c.backgrounds[i];
            EXPECT_EQ(export_test::DecodedSize(file), c.sizes[i]);
            export_test::ExpectTidyClean(Path(c.pages[i]));
        }
    }
}

// Table starts: a fixed width and centring as chosen.
TEST_F(HtmlExportTest, TableWidthAndCentring)
{
    struct Case {
        bool fixed, centered;
        std::string table;
    };
    const Case cases[] = {
        {true, false,
         "<table width=\"200\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"table-layout: fixed\">"},
        {false, false, "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"},
        {true, true,
         "<table width=\"200\" align=\"center\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
         "style=\"table-layout: fixed\">"},
    };
    for (const Case& c : cases) {
        filter_.FixedWidth = c.fixed;
        filter_.Centered = c.centered;
        const std::string document = ExportToStream({{&Memo(10, 20, 200, 30, u"x")}});
        EXPECT_NE(document.find("\r\n" + c.table + "\r\n"), std::string::npos) << document;
    }
}

// Links to pictures: relative to the page, or with AbsLinks carrying the output file's folder, except where
// the pictures lie beside the page anyway.
TEST_F(HtmlExportTest, PictureLinksRelativeOrAbsolute)
{
    struct Case {
        bool absolute, sameFolder, multipage;
        std::string page;
        std::string src;
    };
    const Case cases[] = {
        {false, false, false, "report.html", "report.files/img0.jpg"},
        {true, false, false, "report.html", Path("report.files/img0.jpg")},
        {true, true, false, "report.html", "report.img0.jpg"},
        {true, false, true, "report.files/1.html", "img0.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src);
        filter_.AbsLinks = c.absolute;
        filter_.PicsInSameFolder = c.sameFolder;
        filter_.Multipage = c.multipage;
        Export({{&Ellipse(10, 60, 30, 20)}});
        EXPECT_EQ(export_test::Attributes(folder_.ReadFile(c.page), "img", "src"), std::vector<std::string>{c.src});
    }
}

// Opening after the export: the file, or the first page's file of a multipage export without frames;
// nothing for a stream or after a failure.
TEST_F(HtmlExportTest, OpeningAfterTheExport)
{
    win::RecordingLauncher launcher;
    win::ScopedLauncher useLauncher(launcher);
    filter_.OpenAfterExport = true;
    struct Case {
        bool multipage, navigator, stream;
        std::string opened;
    };
    const Case cases[] = {
        {false, false, false, "report.html"},
        {true, false, false, "report.files/1.html"},
        {true, true, false, "report.html"},
        {false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        const std::size_t before = launcher.Calls().size();
        filter_.Multipage = c.multipage;
        filter_.Navigator = c.navigator;
        if (c.stream)
            ExportToStream({{&Memo(10, 20, 200, 30, u"x")}});
        else
            Export({{&Memo(10, 20, 200, 30, u"x")}});
        if (c.opened.empty()) {
            EXPECT_EQ(launcher.Calls().size(), before);
            continue;
        }
        ASSERT_EQ(launcher.Calls().size(), before + 1);
        EXPECT_EQ(launcher.Calls().back().argv.back(), rtl::OsFileName(Path(c.opened)));
    }
}

// On behalf of another component: one file and its pictures beside it in the private temporary folder.
TEST_F(HtmlExportTest, UnattendedExportGoesToTheTemporaryFolder)
{
    filter_.Unattended = true;
    filter_.Multipage = filter_.Navigator = true;
    filter_.ExportPictures = false;
    report_.FileName = "/somewhere/energy.fr3";
    Export({{&Memo(10, 20, 200, 30, u"mailed"), &Ellipse(10, 60, 30, 20)}});
    const std::string temp = report::rptGetTempPath();
    EXPECT_EQ(Produced(), (std::vector<std::string>{temp + "energy.html", temp + "energy.img0.jpg"}));
    EXPECT_EQ(export_test::Attributes(testsupport::ReadBytes(temp + "energy.html"), "img", "src"),
              std::vector<std::string>{"energy.img0.jpg"});
    for (const std::string& file : Produced())
        rtl::DeleteFile(file);
}

TEST_F(HtmlExportTest, CancelledProgressWritesNothing)
{
    filter_.SetShowProgress(true);
    fakes_.cancelled = true;
    Export({{&Memo(10, 20, 200, 30, u"never")}});
    EXPECT_TRUE(Produced().empty());
    EXPECT_EQ(folder_.EntryCount(), 0u);
}

TEST_F(HtmlExportTest, WithoutFileOrStreamNothingStarts)
{
    filter_.SetFileName("");
    EXPECT_FALSE(filter_.BeginExport());
}

// Failures: the system's file error as the report's NewSilentMode says, no file left half written, files
// finished before it stay written and listed, nothing opened.
TEST_F(HtmlExportTest, FailedWritesAreReportedAndLeaveNoPartialFile)
{
    win::RecordingLauncher launcher;
    win::ScopedLauncher useLauncher(launcher);
    filter_.OpenAfterExport = true;

    // A file where the pictures' folder should be.
    folder_.WriteFile("report.files", "not a folder");
    Export({{&Memo(10, 20, 200, 30, u"x"), &Ellipse(10, 60, 30, 20)}});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Cannot create folder \"" + Path("report.files") + "\".", 0), 0u) << Errors()[0];
    EXPECT_TRUE(Produced().empty());
    EXPECT_FALSE(rtl::FileExists(Path("report.html")));
    std::filesystem::remove(Path("report.files"));

    // A folder that takes no file.
    report_.Errors().Clear();
    {
        testsupport::ReadOnlyFolder readOnly(folder_.Folder());
        if (!readOnly.Made())
            GTEST_SKIP() << "no read-only folder can be made here";
        Export({{&Memo(10, 20, 200, 30, u"x")}});
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Cannot create file \"" + Path("report.html") + "\".", 0), 0u) << Errors()[0];
    EXPECT_EQ(folder_.EntryCount(), 0u);

    // A disk that fills while the second page is written: the first and third pages stay.
    report_.Errors().Clear();
    filter_.Multipage = true;
    std::vector<report::TrptView*> crowded;
    for (int i = 0; i < 100; ++i)
        crowded.push_back(&Memo(10, 20 + 10.0 * i, 200, 10, u"row " + std::u16string(1, char16_t(u'0' + i % 10))));
    {
        testsupport::FileSizeLimit limit(3000);
        Export({{&Memo(10, 20, 200, 30, u"first")}, crowded, {&Memo(10, 20, 200, 30, u"third")}});
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Cannot create file \"" + Path("report.files/2.html") + "\".", 0), 0u)
        << Errors()[0];
    EXPECT_EQ(Produced(), (std::vector<std::string>{Path("report.files/1.html"), Path("report.files/3.html")}));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Path("report.files")))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"1.html", "3.html"}));
    EXPECT_TRUE(launcher.Calls().empty());
}

// A grid too large to be made stops the export with its size, writing nothing.
TEST_F(HtmlExportTest, AGridTooLargeWritesNothing)
{
    std::vector<report::TrptView*> diagonal;
    for (int i = 0; i < 3600; ++i)
        diagonal.push_back(&Memo(3.0 * i, 3.0 * i, 1, 1, u"x"));
    Export({diagonal});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Export grid too large (7200 x 7200 cells)"});
    EXPECT_TRUE(Produced().empty());
    EXPECT_EQ(folder_.EntryCount(), 0u);
}

// A failure raised again reaches the caller after the grid is gone; the next export starts afresh.
TEST_F(HtmlExportTest, RaisedFailureLeavesTheFilterUsable)
{
    report_.EngineOptions()->NewSilentMode = report::simReThrow;
    folder_.WriteFile("report.files", "not a folder");
    EXPECT_THROW(Export({{&Ellipse(10, 60, 30, 20)}}), rtl::Exception);
    std::filesystem::remove(Path("report.files"));
    Export({{&Ellipse(10, 60, 30, 20)}});
    EXPECT_EQ(Produced(), (std::vector<std::string>{Path("report.html"), Path("report.files/img0.jpg")}));
}

}  // namespace
