// The report page's actions on the window's own energy report: the preview window with its two prepared
// pages, printing on the file printer (a cancelled print dialog, a printer folder that cannot be written),
// an export through the filter's own dialog, and a report whose preparation fails, which ends every
// action with the report library's message alone.

#include "tests/analysis/windows/FanFixture.h"

#include "analysis/windows/FanReportOutput.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/Launcher.h"
#include "report/export/rptExportPDF.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/preview/rptPreviewForm.h"
#include "tests/analysis/windows/ReportFigures.h"
#include "tests/report/export/HtmlChecks.h"
#include "tests/platform/metafile/WmfBuilder.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/DarkLines.h"
#include "tests/support/RtfReader.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

namespace fantest {
namespace {

// The texts of the memos of a prepared page, one a line, in the page's order.
std::string PageText(report::TrptReport& energyReport, int index)
{
    std::string text;
    const report::TrptPageLease page = energyReport.PreviewPages()->GetPage(index);
    for (report::TrptComponent* object : page->AllObjects())
        if (auto* memo = dynamic_cast<report::TrptMemoView*>(object))
            text += memo->GetPlainText() + "\n";
    return text;
}

// How often, along the rows of a page drawn at 300 dpi, a run of the red series' cross hatch starts
// period pixels (within slack) after the last one began.
int RedRunsApart(const win::Image& page, int period, int slack)
{
    const auto red = [&](int x, int y) {
        const std::uint32_t pixel = page.Pixel(x, y);
        return (pixel >> 16 & 0xFF) > 160 && (pixel >> 8 & 0xFF) < 80 && (pixel & 0xFF) < 80;
    };
    int count = 0;
    for (int y = 0; y < page.Height(); ++y) {
        int last = -1;
        for (int x = 1; x < page.Width(); ++x) {
            if (!red(x, y) || red(x - 1, y))
                continue;
            if (last >= 0)
                count += std::abs(x - last - period) <= slack;
            last = x;
        }
    }
    return count;
}

// The file printer's folder is chosen before the libraries start, which install it.
class PrinterFolder {
public:
    PrinterFolder() { ::setenv("RIVUVE_PRINTER_DIR", folder.Folder().c_str(), 1); }
    ~PrinterFolder() { ::unsetenv("RIVUVE_PRINTER_DIR"); }
    PrinterFolder(const PrinterFolder&) = delete;
    PrinterFolder& operator=(const PrinterFolder&) = delete;

    // The page images of every job, in the order of the jobs.
    std::vector<std::string> PageImages() const
    {
        std::vector<std::string> images;
        std::vector<std::filesystem::path> jobs;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
            if (entry.is_directory())
                jobs.push_back(entry.path());
        std::sort(jobs.begin(), jobs.end());
        for (const auto& job : jobs) {
            std::vector<std::string> pages;
            for (const auto& entry : std::filesystem::directory_iterator(job))
                if (entry.path().extension() == ".png")
                    pages.push_back(entry.path().filename().string());
            std::sort(pages.begin(), pages.end());
            images.insert(images.end(), pages.begin(), pages.end());
        }
        return images;
    }

    testsupport::ScratchFolder folder;
};

class FanReportOutputTest : public FanWindowTest {
protected:
    void SetUp() override
    {
        FanWindowTest::SetUp();
        savedTempFolder_ = analysis::TempFolder;
        analysis::TempFolder = temp.Folder().substr(0, temp.Folder().size() - 1);
        // The analysis window is shown for the open project only.
        analysis::ProjectOpen = true;
        analysis::InstallReportOutput(&output);
        Open();
        GoToPage(4);
    }
    void TearDown() override
    {
        analysis::InstallReportOutput(nullptr);
        analysis::ProjectOpen = false;
        analysis::TempFolder = savedTempFolder_;
        FanWindowTest::TearDown();
    }
    // A click well after the last one, so two clicks on one control never make a double click; step runs
    // once the action has shown its modal window.
    void ClickAction(const std::string& name, std::function<void()> step = {})
    {
        clock.Advance(1000);
        if (step)
            Then(std::move(step));
        ClickOn(Named(name));
    }
    // The report library's own error boxes.
    std::vector<std::string> LibraryMessages() const
    {
        std::vector<std::string> texts;
        for (const win::AskedMessageBox& asked : dialogs.Asked())
            texts.push_back(asked.text);
        return texts;
    }
    report::TrptReport& EnergyReport() const { return *window->RivuveReport; }
    // Exports through the page in the format, the filter's dialog confirmed and the file named target.
    void ExportThroughThePage(int format, const std::string& target)
    {
        dialogs.Answer<win::FileRequest>(win::IDOK, [target](win::FileRequest& request) { request.fileName = target; });
        Named<gui::TComboBox>("ExportSelection").SetItemIndex(format);
        ClickAction("Label237", [&] { Press(win::VK_RETURN); });
    }
    // The names of the shapes of a prepared page.
    std::vector<std::string> FramesOn(int index)
    {
        std::vector<std::string> names;
        for (report::TrptComponent* object : EnergyReport().PreviewPages()->GetPage(index)->AllObjects())
            if (object->Name().starts_with("FRAME"))
                names.push_back(object->Name());
        return names;
    }
    // A script that does not compile: every preparation fails.
    void SpoilPreparation() { EnergyReport().ScriptText()->SetText("begin\n  x := ;\nend."); }

    PrinterFolder printer;  // before the libraries start
    testsupport::ScratchFolder temp;
    analysis::FanReportOutput output;
    // The RTF export opens its file with the desktop's opener.
    win::RecordingLauncher launcher;
    win::ScopedLauncher useLauncher{launcher};

private:
    std::string savedTempFolder_;
};

// The preview window's prepared pages hold the default fan's figures as the test computes them.
TEST_F(FanReportOutputTest, ThePreviewShowsTheTwoPreparedPages)
{
    int pages = 0;
    std::string first, second;
    ClickAction("Label233", [&] {
        ASSERT_NE(EnergyReport().PreviewForm(), nullptr);
        pages = EnergyReport().PreviewPages()->GetPageCount();
        if (pages == 2) {
            first = PageText(EnergyReport(), 0);
            second = PageText(EnergyReport(), 1);
        }
        EnergyReport().PreviewForm()->Close();
    });
    driver.Pump();
    EXPECT_EQ(pages, 2);
    for (const std::string& figure : reportfigures::Compute(1).FirstPageTexts())
        EXPECT_NE(first.find(figure), std::string::npos) << figure << " not in\n" << first;
    EXPECT_NE(second.find("2/2"), std::string::npos) << second;
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(LibraryMessages(), std::vector<std::string>{});
}

TEST_F(FanReportOutputTest, PrintingOnTheFilePrinter)
{
    // Confirmed: one job of two pages.
    ClickAction("Label235", [&] { Press(win::VK_RETURN); });
    EXPECT_EQ(printer.PageImages(), (std::vector<std::string>{"page-0001.png", "page-0002.png"}));
    EXPECT_TRUE(Messages().empty());

    // A cancelled print dialog prints nothing and says nothing.
    ClickAction("Label235", [&] { Press(win::VK_ESCAPE); });
    EXPECT_EQ(printer.PageImages().size(), 2u);
    EXPECT_TRUE(Messages().empty());
}

// The report is named after the project: the print job after the project file (or, for a project never
// saved, the project name typed), the HTML page's title likewise; the save dialog suggests that name in
// the project's folder, then in the folder of the last export.
TEST_F(FanReportOutputTest, TheOutputsAreNamedAfterTheProject)
{
    testsupport::ScratchFolder projects;
    testsupport::ScratchFolder exports;
    const std::string savedProject = analysis::ProjectFileName;
    analysis::ProjectFileName = projects.Path("Supply fan.kvx");
    ClickAction("Label235", [&] { Press(win::VK_RETURN); });
    EXPECT_TRUE(std::filesystem::exists(printer.folder.Path("0001-Supply fan/page-0001.png")))
        << "no job named after the project";

    std::vector<std::string> suggested;
    const auto exportAs = [&](int format, const std::string& target) {
        dialogs.Answer<win::FileRequest>(win::IDOK, [&suggested, target](win::FileRequest& request) {
            // The folder the dialog opens in: the suggested name's own, else the initial one.
            const std::string folder = rtl::ExtractFilePath(request.fileName);
            suggested.push_back(rtl::IncludeTrailingPathDelimiter(folder.empty() ? request.initialDir : folder) + "|"
                                + rtl::ExtractFileName(request.fileName));
            request.fileName = target;
        });
        Named<gui::TComboBox>("ExportSelection").SetItemIndex(format);
        ClickAction("Label237", [&] { Press(win::VK_RETURN); });
    };
    exportAs(analysis::efHTML, exports.Path("estimate.html"));
    exportAs(analysis::efPDF, exports.Path("estimate.pdf"));
    EXPECT_EQ(suggested, (std::vector<std::string>{projects.Folder() + "|Supply fan.html",
                                                   exports.Folder() + "|Supply fan.pdf"}));
    const std::string html = exports.ReadFile("estimate.html");
    EXPECT_NE(html.find("<title>Supply fan</title>"), std::string::npos) << html.substr(0, 400);
    EXPECT_EQ(export_test::InfoField(export_test::ToolOutput({"pdfinfo", exports.Path("estimate.pdf")}), "Title"),
              "Supply fan");

    // A project never saved: the name typed on the customer page.
    analysis::ProjectFileName.clear();
    Edit("PROJECTNAME").SetText("Boiler house fan");
    ClickAction("Label235", [&] { Press(win::VK_RETURN); });
    EXPECT_TRUE(std::filesystem::exists(printer.folder.Path("0002-Boiler house fan/page-0001.png")));
    analysis::ProjectFileName = savedProject;
    EXPECT_TRUE(Messages().empty());
}

// A printer folder that cannot be written: the page's error box says why, the program goes on, and
// once the folder is back the report prints.
TEST_F(FanReportOutputTest, APrinterThatCannotWriteIsReportedAndTheWindowStaysUsable)
{
    std::filesystem::remove_all(printer.folder.Folder());
    testsupport::WriteBytes(printer.folder.Folder().substr(0, printer.folder.Folder().size() - 1), "not a folder");
    ClickAction("Label235", [&] { Press(win::VK_RETURN); });
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].empty());
    EXPECT_TRUE(LibraryMessages().empty());
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(endCodes.empty());

    std::filesystem::remove(printer.folder.Folder().substr(0, printer.folder.Folder().size() - 1));
    std::filesystem::create_directory(printer.folder.Folder());
    ClickAction("Label235", [&] { Press(win::VK_RETURN); });
    EXPECT_EQ(printer.PageImages().size(), 2u);
    EXPECT_EQ(Messages().size(), 1u);
}

// The export's own dialog asks for the file; confirmed, the file is written, with the default fan
// project's figures as the test computes them.
TEST_F(FanReportOutputTest, TheExportAsksThroughTheFiltersDialog)
{
    const std::string target = temp.Path("estimate.pdf");
    ExportThroughThePage(analysis::efPDF, target);
    ASSERT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
    export_test::ExpectQpdfClean(target);
    const std::string info = export_test::ToolOutput({"pdfinfo", target});
    EXPECT_EQ(export_test::InfoField(info, "Pages"), "2");
    EXPECT_EQ(export_test::InfoField(info, "Page size"), "612 x 792 pts (letter)");
    const std::string text = export_test::ToolOutput({"pdftotext", "-layout", "-f", "1", "-l", "1", target, "-"});
    for (const std::string& figure : reportfigures::Compute(1).FirstPageTexts())
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " not in\n" << text;
    EXPECT_TRUE(Messages().empty());
}

// The RTF export prepares the page frames as the preview does. The empty entry of the list writes the
// graph pictures and nothing else.
TEST_F(FanReportOutputTest, TheRtfExportKeepsTheFramesAndTheEmptyEntryWritesOnlyThePictures)
{
    testsupport::ScratchFolder out;
    ExportThroughThePage(analysis::efRTF, out.Path("estimate.rtf"));
    ASSERT_EQ(EnergyReport().PreviewPages()->GetPageCount(), 2);
    EXPECT_EQ(FramesOn(0), std::vector<std::string>{"FRAME1"});
    EXPECT_EQ(FramesOn(1), std::vector<std::string>{"FRAME2"});
    EXPECT_TRUE(testsupport::ReadRtf(out.ReadFile("estimate.rtf")).balanced);
    ASSERT_EQ(launcher.Calls().size(), 1u);
    EXPECT_EQ(launcher.Calls()[0].argv.back(), out.Path("estimate.rtf"));

    for (const auto& entry : std::filesystem::directory_iterator(temp.Folder()))
        std::filesystem::remove(entry.path());
    Named<gui::TComboBox>("ExportSelection").SetItemIndex(analysis::ExportFormatCount);
    ClickAction("Label237");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Folder()))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"QANTO_EE1.WMF", "QANTO_EE2.WMF", "QANTO_EE3.WMF"}));
    EXPECT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
    EXPECT_TRUE(Messages().empty());
}

// The report options as the documents show them: the title picture and the company logo are the first
// page's images, and what the user typed prints as typed in every text format.
TEST_F(FanReportOutputTest, TheOptionsAndTypedTextsInTheDocuments)
{
    struct Case {
        const char* what;
        bool title, customLogo, letterhead;
        std::string logo;
        int images;
    };
    const std::string png = std::string(RIVUVE_FIXTURES) + "/pictures/rgb8.png";
    const Case cases[] = {
        {"title", true, false, false, png, 1},
        {"no title", false, false, false, png, 0},
        {"title and a custom logo", true, true, false, png, 2},
        {"custom logo off", true, false, false, png, 1},
        {"letterhead paper", true, true, true, png, 1},
        {"a missing logo file", true, true, false, temp.Path("missing.png"), 1},
    };
    testsupport::ScratchFolder out;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis::ShowTitle = c.title;
        analysis::UseCustomLogo = c.customLogo;
        analysis::LetterheadPaper = c.letterhead;
        analysis::LogoFileName = c.logo;
        const std::string target = out.Path("options" + std::to_string(++n) + ".pdf");
        ExportThroughThePage(analysis::efPDF, target);
        const std::string list = export_test::ToolOutput({"pdfimages", "-f", "1", "-l", "1", "-list", target});
        int images = 0;
        for (std::size_t at = list.find("\n   1 "); at != std::string::npos; at = list.find("\n   1 ", at + 1))
            ++images;
        EXPECT_EQ(images, c.images) << list;
    }
    // The missing logo file was told, once.
    const std::vector<std::string> told = {"The company logo \"" + temp.Path("missing.png")
                                           + "\" is missing or is no picture the program can read; the report is "
                                             "made without it."};
    EXPECT_EQ(Messages(), told);

    analysis::ShowTitle = true;
    analysis::UseCustomLogo = false;
    Edit("Companyfor").SetText("ACME [Page#] <b>x</b> & Co");
    Edit("AddressFor").SetText("Caf\xE9 \xDC" "ber [x");  // Windows-1252
    host.companyInfo = "[1/0]";
    const std::vector<std::string> typed = {"ACME [Page#] <b>x</b> & Co", "[1/0]", "Caf\xE9 \xDC" "ber [x"};
    ExportThroughThePage(analysis::efPDF, out.Path("typed.pdf"));
    const std::string pdfText = export_test::ToolOutput({"pdftotext", "-layout", out.Path("typed.pdf"), "-"});
    ExportThroughThePage(analysis::efHTML, out.Path("typed.html"));
    std::string cells;
    for (const std::string& cell : export_test::CellTexts(out.Path("typed.html")))
        cells += cell + "\n";
    ExportThroughThePage(analysis::efRTF, out.Path("typed.rtf"));
    const std::string rtfText = testsupport::ReadRtf(out.ReadFile("typed.rtf")).text;
    for (const std::string& text : typed) {
        // The readers answer in UTF-8.
        const std::string utf8 = rtl::AnsiToUtf8(text, 1252);
        EXPECT_NE(pdfText.find(utf8), std::string::npos) << utf8 << " not in the PDF:\n" << pdfText;
        EXPECT_NE(cells.find(utf8), std::string::npos) << utf8 << " not in the HTML:\n" << cells;
        EXPECT_NE(rtfText.find(utf8), std::string::npos) << utf8 << " not in the RTF:\n" << rtfText;
    }
    EXPECT_EQ(Messages(), told);
}

// Every kind of picture the logo chooser offers prints as the company logo: a logo of one colour fills
// the logo's place at the top left of the first page with that colour, as pdftoppm draws the PDF.
TEST_F(FanReportOutputTest, EveryPictureKindTheLogoChooserOffersPrintsAsTheLogo)
{
    if (!testsupport::FindProgram("convert") || !testsupport::FindProgram("pdftoppm"))
        GTEST_SKIP() << "ImageMagick's convert or pdftoppm is not installed";
    constexpr win::COLORREF kRed = 0x2020C0;  // blue, green, red
    testsupport::ScratchFolder logos;
    const auto convert = [&](const std::string& target) {
        return [target](const std::string& path) {
            const testsupport::ToolResult made =
                testsupport::RunTool({"convert", "-size", "120x40", "xc:#C02020", target + ":" + path});
            ASSERT_EQ(made.exitCode, 0) << made.output;
        };
    };
    struct Case {
        const char* file;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"rgb.png", convert("PNG24")},
        {"palette.png", convert("PNG8")},
        {"logo.gif", convert("GIF")},
        {"logo.jpg", convert("JPEG")},
        {"logo.jpeg", convert("JPEG")},
        {"logo.bmp", convert("BMP3")},
        {"logo.ico", convert("ICO")},
        {"logo.emf",
         [&](const std::string& path) {
             gui::TMetafile metafile;
             metafile.SetWidth(120);
             metafile.SetHeight(40);
             {
                 gui::TMetafileCanvas canvas(&metafile, nullptr);
                 canvas.Brush()->SetColor(gui::TColor(kRed));
                 canvas.FillRect({0, 0, 120, 40});
             }
             metafile.SaveToFile(path);
         }},
        // A placeable metafile of 1200 x 400 units at 1440 an inch: 80 x 27 pixels, one solid box.
        {"logo.wmf",
         [&](const std::string& path) {
             metafiletest::WmfBuilder wmf(win::RECT{0, 0, 1200, 400}, 1);
             wmf.Record(win::WmfFunction::SetWindowOrg, {0, 0});
             wmf.Record(win::WmfFunction::SetWindowExt, {400, 1200});
             wmf.Record(win::WmfFunction::CreateBrushIndirect, {0, int(kRed & 0xFFFF), int(kRed >> 16), 0});
             wmf.Record(win::WmfFunction::SelectObject, {0});
             wmf.Record(win::WmfFunction::Rectangle, {400, 1200, 0, 0});
             testsupport::WriteBytes(path, wmf.Build());
         }},
    };
    // The logo's object: 11.3 pixels right of the left margin's 10 mm and 80.5 high, at 96 pixels an inch.
    constexpr int kLeft = 49, kTop = 38, kRight = 49 + 249, kBottom = 38 + 80;
    analysis::UseCustomLogo = true;
    analysis::LetterheadPaper = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        analysis::LogoFileName = logos.Path(c.file);
        c.make(analysis::LogoFileName);
        const std::string pdf = logos.Path(std::string(c.file) + ".pdf");
        ExportThroughThePage(analysis::efPDF, pdf);
        const testsupport::ToolResult drawn =
            testsupport::RunTool({"pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, pdf});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
        const win::Image page = win::ReadPng(testsupport::ReadBytes(pdf + ".png"));
        int red = 0;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = kLeft; x < kRight; ++x) {
                const std::uint32_t pixel = page.Pixel(x, y);
                red += (pixel >> 16 & 0xFF) > 150 && (pixel >> 8 & 0xFF) < 90 && (pixel & 0xFF) < 90;
            }
        // The smallest, the metafile of 80 x 27 pixels, less its edges softened by the JPEG compression.
        EXPECT_GT(red, 1500);
    }
    EXPECT_TRUE(Messages().empty());
}

// The customer block as the PDF prints it: the "To:" label and the lines only while the customer
// information is shown, the phone line as the numbers given make it.
TEST_F(FanReportOutputTest, TheCustomerBlockInThePdf)
{
    struct Case {
        const char* what;
        bool shown;
        const char *telephone, *fax;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {"telephone and fax", true, "555 0100", "555 0101", {"To:", "Example Mills", "Tel: 555 0100 / Fax: 555 0101"}, {}},
        {"telephone only", true, "555 0100", "", {"Tel: 555 0100"}, {"Fax:", " / "}},
        {"fax only", true, "", "555 0101", {"Fax: 555 0101"}, {"Tel:"}},
        {"not shown", false, "555 0100", "555 0101", {}, {"To:", "Example Mills", "Tel:", "Fax:"}},
    };
    testsupport::ScratchFolder out;
    Edit("Companyfor").SetText("Example Mills");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis::ShowCustomerInfo = c.shown;
        Edit("Telfor").SetText(c.telephone);
        Edit("Faxfor").SetText(c.fax);
        const std::string target = out.Path("customer" + std::to_string(++n) + ".pdf");
        ExportThroughThePage(analysis::efPDF, target);
        const std::string text = export_test::ToolOutput({"pdftotext", "-f", "1", "-l", "1", target, "-"});
        for (const std::string& line : c.present)
            EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
        for (const std::string& line : c.absent)
            EXPECT_EQ(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_TRUE(Messages().empty());
}

// The graphs go into the PDF sharp: pictures of 300 pixels an inch in their own colours (no JPEG, which
// blurs their lines and letters), the file no more than twice the size it had with 96-dpi JPEG graphs.
// With the patterns of black-and-white printing the hatches are the screen's: as pdftoppm draws the page
// at 300 dpi, the lines of the cross hatch stand about 25 pixels apart (8 screen pixels), not 8.
TEST_F(FanReportOutputTest, TheGraphsInThePdfAreSharpAndKeepTheirPatterns)
{
    testsupport::ScratchFolder out;
    const std::string coloured = out.Path("coloured.pdf");
    ExportThroughThePage(analysis::efPDF, coloured);
    // 81 kB with the graphs as 96-dpi JPEG pictures.
    // The sizes with the graphs as 96-dpi JPEG pictures: 82.8 kB coloured, 100 kB with patterns.
    EXPECT_LT(std::filesystem::file_size(coloured), 2 * 82'800u);

    GoToPage(3);
    ClickOn(Named("BW"));
    GoToPage(4);
    const std::string patterned = out.Path("patterned.pdf");
    ExportThroughThePage(analysis::efPDF, patterned);
    EXPECT_LT(std::filesystem::file_size(patterned), 2 * 100'000u);
    for (const std::string& pdf : {coloured, patterned}) {
        SCOPED_TRACE(pdf);
        export_test::ExpectQpdfClean(pdf);
        // pdfimages' columns: page num type width height color comp bpc enc interp, the object's number and
        // generation (or "[inline]"), x-ppi y-ppi size ratio.
        std::istringstream list(export_test::ToolOutput({"pdfimages", "-list", "-f", "2", "-l", "2", pdf}));
        std::string line;
        int graphs = 0;
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
            if (field.size() < 14 || field[0] != "2")
                continue;
            ++graphs;
            EXPECT_NE(field[8], "jpeg") << line;
            EXPECT_GE(std::atoi(field[field.size() - 4].c_str()), 299) << line;
            EXPECT_GE(std::atoi(field[field.size() - 3].c_str()), 299) << line;
        }
        EXPECT_EQ(graphs, 3);
    }

    const std::string png = out.Path("page2");
    ASSERT_EQ(testsupport::RunTool({"pdftoppm", "-r", "300", "-f", "2", "-l", "2", "-png", "-singlefile", patterned, png})
                  .exitCode,
              0);
    const win::Image page = win::ReadPng(testsupport::ReadBytes(png + ".png"));
    const int screenPeriod = RedRunsApart(page, 25, 1);
    EXPECT_GT(screenPeriod, 1000);
    EXPECT_LT(RedRunsApart(page, 8, 0), screenPeriod / 10);
    EXPECT_TRUE(Messages().empty());
}

// The RTF export's graphs are pictures of 300 dpi with their hatches drawn in at the page's scale, as the
// PDF's: LibreOffice, which fills a metafile's hatch brush solid, shows the black-and-white graphs' patterns.
TEST_F(FanReportOutputTest, TheRtfGraphsArePicturesOf300DpiThatLibreOfficeDrawsWithTheirPatterns)
{
    testsupport::ScratchFolder out;
    const std::string coloured = out.Path("coloured.rtf");
    ExportThroughThePage(analysis::efRTF, coloured);
    // The sizes with the graphs as metafiles: 519 kB coloured, 586 kB with patterns.
    EXPECT_LT(std::filesystem::file_size(coloured), 2 * 519'400u);
    GoToPage(3);
    ClickOn(Named("BW"));
    GoToPage(4);
    const std::string patterned = out.Path("patterned.rtf");
    ExportThroughThePage(analysis::efRTF, patterned);
    EXPECT_LT(std::filesystem::file_size(patterned), 2 * 585'800u);

    // Each graph's picture holds 300 pixels for every inch (1440 twips) it is shown on.
    const std::string document = out.ReadFile("patterned.rtf");
    const std::regex picture(R"(\\picw(\d+)\\pich\d+\\picwgoal(\d+)\\pichgoal\d+\\picscalex98\\picscaley98\\pngblip)");
    int graphs = 0;
    for (auto found = std::sregex_iterator(document.begin(), document.end(), picture); found != std::sregex_iterator();
         ++found) {
        ++graphs;
        EXPECT_GE(std::stod((*found)[1]) * 1440 / std::stod((*found)[2]), 299) << found->str();
    }
    EXPECT_EQ(graphs, 3);

    const testsupport::ToolResult converted = testsupport::ConvertWithOffice({patterned}, "pdf", out.Path("office"));
    ASSERT_TRUE(std::filesystem::exists(out.Path("office/patterned.pdf"))) << converted.output;
    const std::string png = out.Path("page2");
    ASSERT_EQ(testsupport::RunTool({"pdftoppm", "-r", "300", "-f", "2", "-l", "2", "-png", "-singlefile",
                                    out.Path("office/patterned.pdf"), png})
                  .exitCode,
              0);
    // The office shows a picture at 98 % of its size, so the hatch repeats every 24 to 26 pixels; with the
    // metafiles' solid fills about a hundred edges of the bars fall so apart by chance.
    const win::Image page = win::ReadPng(testsupport::ReadBytes(png + ".png"));
    EXPECT_GT(RedRunsApart(page, 25, 1), 500) << "no hatch in the office's graphs";
    EXPECT_TRUE(Messages().empty());
}

// The HTML export's graphs with the patterns of black-and-white printing: each a picture of the format the
// export was set to (JPEG, as the program sets it) with 300 pixels an inch at the size the page shows it, and
// saying so, so that a program that opens the picture prints it at that size.
TEST_F(FanReportOutputTest, TheHtmlGraphsWithPatternsArePicturesOf300DpiInTheChosenFormat)
{
    testsupport::ScratchFolder out;
    GoToPage(3);
    ClickOn(Named("BW"));
    GoToPage(4);
    ExportThroughThePage(analysis::efHTML, out.Path("patterned.html"));
    const std::string page = out.ReadFile("patterned.html");
    const std::regex picture(R"re(<img src="([^"]+)" width="(\d+)" height="(\d+)")re");
    int graphs = 0;
    for (auto found = std::sregex_iterator(page.begin(), page.end(), picture); found != std::sregex_iterator();
         ++found) {
        const std::string file = out.Path((*found)[1].str());
        std::istringstream read(
            testsupport::RunTool({"identify", "-units", "PixelsPerInch", "-format", "%m %w %h %x", file}).output);
        std::string format;
        int wide = 0, high = 0;
        double dpi = 0;
        read >> format >> wide >> high >> dpi;
        // Shown in CSS pixels, 96 an inch.
        if (wide * 96 < 300 * std::stoi((*found)[2]))
            continue;
        ++graphs;
        EXPECT_GE(high * 96, 300 * std::stoi((*found)[3])) << found->str();
        EXPECT_EQ(format, "JPEG") << file;
        EXPECT_EQ(std::lround(dpi), 300) << file;
    }
    EXPECT_EQ(graphs, 3);
    EXPECT_TRUE(Messages().empty());
}

// LibreOffice draws the RTF export as the PDF export shows the report: with both drawn at 60 dpi, every
// long black line of an RTF page (a frame side, a rule) has one near it on the PDF's page, and the PDF's
// longest lines, the sides of the frames round the first page's figures and the second page's graphs,
// have one near them on the RTF's page. A picture's background, kept as a filled region, came out with
// stray edges beside and under the title picture and the graphs. The graphs' own thin lines, which the
// PDF draws at 300 dpi, are grey at 60 dpi, so on the graphs' page only lines longer than their axes count.
TEST_F(FanReportOutputTest, LibreOfficeDrawsTheLinesOfThePdfAndNoOthers)
{
    testsupport::ScratchFolder out;
    ExportThroughThePage(analysis::efRTF, out.Path("estimate.rtf"));
    ExportThroughThePage(analysis::efPDF, out.Path("estimate.pdf"));
    const testsupport::ToolResult converted =
        testsupport::ConvertWithOffice({out.Path("estimate.rtf")}, "pdf", out.Path("office"));
    ASSERT_TRUE(std::filesystem::exists(out.Path("office/estimate.pdf"))) << converted.output;
    using Line = testsupport::DarkLine;
    // The runs of at least shortest black pixels along the rows and the columns of a page drawn at 60 dpi.
    const auto linesOf = [&](const std::string& pdf, int page, int shortest) {
        const std::string png = out.Path("page");
        EXPECT_EQ(testsupport::RunTool({"pdftoppm", "-r", "60", "-f", std::to_string(page), "-l", std::to_string(page),
                                        "-png", "-singlefile", pdf, png})
                      .exitCode,
                  0);
        const win::Image image = win::ReadPng(testsupport::ReadBytes(png + ".png"));
        const auto black = [&](int x, int y) {
            const std::uint32_t pixel = image.Pixel(x, y);
            return (pixel >> 16 & 0xFF) < 60 && (pixel >> 8 & 0xFF) < 60 && (pixel & 0xFF) < 60;
        };
        return testsupport::DarkLines(image.Width(), image.Height(), black, shortest);
    };
    // The office lays the page out a little apart from the PDF: a line may stand 12 pixels away (the last
    // page's rows are written at 14.8 twips a pixel, not 15: its frame's bottom stands 9 pixels high).
    constexpr int kNear = 12;
    const auto near = [](const std::vector<Line>& lines, const Line& line) {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& other) {
            return other.across == line.across && std::abs(other.at - line.at) <= kNear
                   && std::min(line.to, other.to + kNear) - std::max(line.from, other.from - kNear)
                          >= (line.to - line.from) / 2;
        });
    };
    // The frames' shortest side, the first page's frame's height, is 326 pixels at 60 dpi.
    constexpr int kFrameSide = 300;
    for (const auto& [page, shortest] : {std::pair{1, 40}, std::pair{2, 350}}) {
        SCOPED_TRACE(page);
        const std::vector<Line> pdf = linesOf(out.Path("estimate.pdf"), page, 40);
        const std::vector<Line> office = linesOf(out.Path("office/estimate.pdf"), page, 40);
        for (const Line& line : office)
            if (line.to - line.from + 1 >= shortest) {
                EXPECT_TRUE(near(pdf, line)) << (line.across ? "row " : "column ") << line.at << " from " << line.from
                                             << " to " << line.to << ": no such line in the PDF";
            }
        int frameSides = 0;
        for (const Line& line : pdf) {
            if (line.to - line.from + 1 < kFrameSide)
                continue;
            ++frameSides;
            EXPECT_TRUE(near(office, line)) << (line.across ? "row " : "column ") << line.at << " from " << line.from
                                            << " to " << line.to << ": LibreOffice draws no such line";
        }
        EXPECT_GE(frameSides, 4) << "the PDF's page has no frame";
    }
    EXPECT_TRUE(Messages().empty());
}

// A preparation that fails ends the action: the report library's message, nothing printed, written or
// asked, and no message of the page's own.
TEST_F(FanReportOutputTest, AFailedPreparationEndsTheAction)
{
    SpoilPreparation();
    for (int format : {analysis::efPDF, analysis::efRTF}) {
        SCOPED_TRACE(format);
        const std::size_t before = LibraryMessages().size();
        Named<gui::TComboBox>("ExportSelection").SetItemIndex(format);
        ClickAction("Label237");
        EXPECT_EQ(LibraryMessages().size(), before + 1);
        EXPECT_TRUE(dialogs.Asked<win::FileRequest>().empty());
    }
    const std::size_t before = LibraryMessages().size();
    ClickAction("Label235");
    EXPECT_EQ(LibraryMessages().size(), before + 1);
    EXPECT_TRUE(printer.PageImages().empty());
    EXPECT_TRUE(launcher.Calls().empty());
    EXPECT_TRUE(Messages().empty());
}

// Asked for while no project is open, print, export and e-mail say so and write and send nothing, and the
// window goes on; the preview, whose failures the page keeps to itself, just does not open.
TEST_F(FanReportOutputTest, WithoutAnOpenProjectTheActionsSaySo)
{
    analysis::ProjectOpen = false;
    const std::string noProject = "No project is open: there is no energy report";
    ClickAction("Label235");
    ClickAction("Label237");
    ClickAction("Label242");
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              noProject, "An error occurred during export of the report !\r\n" + noProject, noProject}));
    ClickAction("Label233");
    EXPECT_EQ(EnergyReport().PreviewForm(), nullptr);
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_TRUE(printer.PageImages().empty());
    EXPECT_TRUE(dialogs.Asked<win::FileRequest>().empty());
    EXPECT_EQ(host.calls, std::vector<std::string>{});
    EXPECT_TRUE(window->Visible());
}

}  // namespace
}  // namespace fantest
