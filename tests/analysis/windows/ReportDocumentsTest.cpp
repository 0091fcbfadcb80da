// The energy report's documents as the developer command energy-report writes them, read back by
// outside tools: the figures computed by the test from each project's parameters (a new default fan
// project in HP and "$", the pump project of the fixtures in kW) stand in the PDF's text, which the
// estimate's own results agree with, on two US Letter pages with the title and the three graphs; the
// other formats carry the same figures, and a browser shows each figure of the HTML where the report
// draws it. The company and preparer texts printed are those the setup window keeps.

#include "analysis/Calculation.h"
#include "analysis/Globals.h"
#include "analysis/windows/Fan.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/WideBytes.h"
#include "platform/services/DialogService.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptShapeView.h"
#include "shell/ProjectFile.h"
#include "shell/windows/JoinedWindows.h"
#include "shell/windows/MULT.h"
#include "tests/analysis/windows/ReportFigures.h"
#include "tests/report/RecordingExportFilter.h"
#include "tests/report/export/HtmlChecks.h"
#include "tests/report/export/MemoInk.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/RtfReader.h"
#include "tests/support/HeadlessBrowser.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchRegistry.h"
#include "tools/common/Estimator.h"
#include "tools/common/ParamArguments.h"
#include "tools/common/ProgramLibraries.h"
#include "tools/common/ProgramWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using export_test::InkBox;
using export_test::IsInk;
using export_test::ReportInk;

const std::string kPumpProject = std::string(RIVUVE_FIXTURES) + "/projects/pump-kw.kvx";

// The tool's separators are those of the neutral locale: '.' before the decimals, ',' between thousands.
class NeutralLocale {
public:
    NeutralLocale()
    {
        if (const char* old = std::getenv("LC_ALL"))
            saved_ = old;
        ::setenv("LC_ALL", "C", 1);
    }
    ~NeutralLocale()
    {
        if (saved_)
            ::setenv("LC_ALL", saved_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    NeutralLocale(const NeutralLocale&) = delete;
    NeutralLocale& operator=(const NeutralLocale&) = delete;

private:
    std::optional<std::string> saved_;
};

class ReportDocumentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        libraries_.emplace(tools::ProgramLibraries::Reach::Windows);
        registry_.emplace();
        dialogService_.emplace(dialogs_);
        tools::StartEstimator();
        windows_.emplace();
        windows_->LoadOptions();
    }
    void TearDown() override
    {
        windows_.reset();
        dialogService_.reset();
        registry_.reset();
        libraries_.reset();
    }

    // A new default fan project written by the program's writer, as the user would save it.
    std::string NewFanProject()
    {
        windows_->NewProject(1);
        return Saved("fan.kvx");
    }
    // The pump project of the fixtures opened and saved again under name.
    std::string SavedPumpProject()
    {
        int reported = 0;
        EXPECT_TRUE(windows_->OpenProject(kPumpProject, reported));
        return Saved("pump.kvx");
    }
    std::string Saved(const std::string& name)
    {
        const std::string file = scratch.Path(name);
        shell::JoinedWindows joined(windows_->Analysis(), windows_->Setup());
        EXPECT_TRUE(shell::SaveProjectFile(analysis::ParamTable, file, joined, windows_->Analysis()));
        return file;
    }
    // The project opened as the Open command opens it, computed in the analysis window, and the figures
    // the test computes from its parameters, which the estimate's results must equal.
    reportfigures::Figures ComputedFigures(const std::string& project, const Texts& parameters = {})
    {
        int reported = 0;
        EXPECT_TRUE(windows_->OpenProject(project, reported));
        EXPECT_EQ(reported, 0);
        for (const std::string& parameter : parameters)
            tools::ApplyParamArgument(parameter);
        windows_->LoadOptions();
        analysis::TFANFORM& window = windows_->Analysis();
        window.Show();
        const reportfigures::Figures figures = reportfigures::Compute(analysis::FileAppType);
        const double vfd = figures.fan ? analysis::FanVfdYearlyCost : analysis::PumpVfdYearlyCost;
        EXPECT_NEAR(vfd, figures.vfd, 0.005);
        EXPECT_NEAR(analysis::NoControlYearlyCost, figures.compared[0].yearlyCost, 0.005);
        EXPECT_NEAR(figures.fan ? analysis::DamperYearlyCost : analysis::ValveYearlyCost,
                    figures.compared[1].yearlyCost, 0.005);
        window.Hide();
        return figures;
    }
    // energy-report on the project, with "N=value" parameters and "NAME=value" settings of its
    // environment; its exit status.
    int Write(const std::string& project, const std::string& output, const Texts& parameters = {},
              const Texts& environment = {})
    {
        const NeutralLocale locale;
        Texts arguments{"env"};
        arguments.insert(arguments.end(), environment.begin(), environment.end());
        arguments.insert(arguments.end(), {RIVUVE_ENERGY_REPORT, project, output});
        arguments.insert(arguments.end(), parameters.begin(), parameters.end());
        const testsupport::ToolResult result =
            testsupport::RunTool(arguments, {}, testsupport::ToolErrors::Joined);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.exitCode;
    }
    // The HTML drawn by chromium at the two pages' size, as PNG bytes.
    static testsupport::BrowserPicture Browse(const std::string& html)
    {
        return testsupport::HeadlessBrowser::Shared().Draw(html, 816, 2112);
    }
    static std::string PageText(const std::string& pdf, int page)
    {
        return export_test::ToolOutput(
            {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", pdf, "-"});
    }
    // The number of images pdfimages lists on each page.
    static std::vector<int> ImagesByPage(const std::string& pdf, int pages)
    {
        std::vector<int> counts(std::size_t(pages), 0);
        const std::string list = export_test::ToolOutput({"pdfimages", "-list", pdf});
        std::size_t at = list.find('\n', list.find("-----"));
        while (at != std::string::npos && at + 1 < list.size()) {
            const int page = std::atoi(list.c_str() + at + 1);
            if (page >= 1 && page <= pages)
                ++counts[std::size_t(page - 1)];
            at = list.find('\n', at + 1);
        }
        return counts;
    }

    testsupport::ScratchFolder scratch;
    std::optional<testsupport::ScratchRegistry> registry_;
    std::optional<tools::ProgramWindows> windows_;

private:
    std::optional<tools::ProgramLibraries> libraries_;
    win::ScriptedDialogs dialogs_;
    std::optional<win::ScopedDialogService> dialogService_;
};

TEST_F(ReportDocumentsTest, ThePdfOfEachProjectHoldsItsFigures)
{
    struct Case {
        const char* what;
        std::function<std::string()> project;
        Texts parameters;
        Texts absent;  // rows the results page hides for the project
    };
    const Texts pumpRowsAbsent = {"Outlet Damper", "Inlet Vane", "Custom Control 1", "Fan Application"};
    const Case cases[] = {
        {"new default fan", [this] { return NewFanProject(); }, {}, {"Throttling Valve", "Pump Application"}},
        {"pump in kW", [] { return kPumpProject; }, {}, pumpRowsAbsent},
        {"pump saved and opened again", [this] { return SavedPumpProject(); }, {}, pumpRowsAbsent},
        {"pump with its own drive cost and incentive", [] { return kPumpProject; }, {"9=15000", "8=10"},
         pumpRowsAbsent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string project = c.project();
        const reportfigures::Figures figures = ComputedFigures(project, c.parameters);
        const std::string pdf = scratch.Path(std::string(c.what) + ".pdf");
        ASSERT_EQ(Write(project, pdf, c.parameters), 0);
        export_test::ExpectQpdfClean(pdf);
        const std::string info = export_test::ToolOutput({"pdfinfo", pdf});
        EXPECT_EQ(export_test::InfoField(info, "Pages"), "2");
        EXPECT_EQ(export_test::InfoField(info, "Page size"), "612 x 792 pts (letter)");
        const std::string first = PageText(pdf, 1);
        for (const std::string& text : figures.FirstPageTexts())
            EXPECT_NE(first.find(text), std::string::npos) << text << " not in\n" << first;
        for (const std::string& text : c.absent)
            EXPECT_EQ(first.find(text), std::string::npos) << text << " in\n" << first;
        EXPECT_NE(PageText(pdf, 2).find("2/2"), std::string::npos);
        EXPECT_EQ(ImagesByPage(pdf, 2), (std::vector<int>{1, 3}));
    }
}

// The footer ("Page: n/2" beside the title line) stands in one place on both pages, below each page's
// frame: pdftotext's boxes of the words, and the frames' bottom lines as pdftoppm draws them.
TEST_F(ReportDocumentsTest, TheFooterStandsInOnePlaceOnBothPagesBelowTheFrame)
{
    const std::string pdf = scratch.Path("footer.pdf");
    ASSERT_EQ(Write(NewFanProject(), pdf), 0);
    const std::string boxes = export_test::ToolOutput({"pdftotext", "-bbox", pdf, "-"});
    // The top of each word "Page:", page by page, in points.
    std::vector<double> tops;
    const std::regex word(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">Page:</word>)re");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
        tops.push_back(std::stod((*it)[1].str()));
    ASSERT_EQ(tops.size(), 2u) << boxes;
    EXPECT_NEAR(tops[0], tops[1], 0.5);
    // The lowest row of a frame's bottom line: a dark row across most of the page's width, at 72 dpi.
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const std::string png = scratch.Path("footer-" + std::to_string(page));
        ASSERT_EQ(testsupport::RunTool({"pdftoppm", "-r", "72", "-gray", "-f", std::to_string(page), "-l",
                                        std::to_string(page), "-png", "-singlefile", pdf, png})
                      .exitCode,
                  0);
        const win::Image picture = win::ReadPng(testsupport::ReadBytes(png + ".png"));
        int frameBottom = -1;
        for (int y = 0; y < picture.Height(); ++y) {
            int dark = 0;
            for (int x = 0; x < picture.Width(); ++x)
                dark += (picture.Pixel(x, y) & 0xFF) < 128;
            if (dark > picture.Width() / 2)
                frameBottom = y;
        }
        ASSERT_GT(frameBottom, 0);
        EXPECT_GT(tops[std::size_t(page - 1)], frameBottom) << "the footer is inside the frame";
    }
}

// The figures whose texts every format must carry (the title and the disclaimer aside, which a picture or
// a page frame may split).
Texts DocumentFigures(const reportfigures::Figures& figures)
{
    Texts texts = figures.FirstPageTexts();
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [](const std::string& text) {
                                   return text.starts_with("Pellawinsbry") || text.starts_with("This Rivuve");
                               }),
                texts.end());
    return texts;
}

void ExpectHolds(const std::string& document, const Texts& texts, const std::string& what)
{
    for (const std::string& text : texts)
        EXPECT_NE(document.find(text), std::string::npos) << text << " not in the " << what << ":\n" << document;
}

TEST_F(ReportDocumentsTest, TheOtherFormatsCarryTheSameFigures)
{
    const std::string project = NewFanProject();
    const reportfigures::Figures figures = ComputedFigures(project);
    const Texts expected = DocumentFigures(figures);

    // HTML: tidy finds no error, and the cells read as the figures.
    const std::string html = scratch.Path("r.html");
    ASSERT_EQ(Write(project, html), 0);
    export_test::ExpectTidyClean(html);
    std::string cells;
    for (const std::string& cell : export_test::CellTexts(html))
        cells += cell + "\n";
    ExpectHolds(cells, expected, "HTML");
    // Drawn by a browser at the two pages' size, both pages show something.
    const std::string shot = scratch.Path("shot.png");
    const testsupport::BrowserPicture rendered = Browse(html);
    ASSERT_EQ(rendered.error, "");
    testsupport::WriteBytes(shot, rendered.png);
    const testsupport::ToolResult shown = testsupport::RunTool({"convert", shot, "-depth", "8", "rgb:-"});
    ASSERT_EQ(shown.output.size(), 816u * 2112u * 3u);
    for (int page = 0; page < 2; ++page) {
        std::size_t inked = 0;
        for (std::size_t at = std::size_t(page) * 816 * 1056 * 3; at < std::size_t(page + 1) * 816 * 1056 * 3; ++at)
            inked += static_cast<unsigned char>(shown.output[at]) < 160;
        EXPECT_GT(inked, 10000u) << "page " << page + 1 << " is blank";
    }

    // Pictures: one US Letter page at 96 dpi a file; the left line of SHAPE2 ((10 + 13.2) mm) is silver.
    for (const char* extension : {"gif", "bmp", "jpg", "tif"}) {
        SCOPED_TRACE(extension);
        ASSERT_EQ(Write(project, scratch.Path(std::string("r.") + extension)), 0);
        for (const char* page : {"1", "2"})
            EXPECT_EQ(export_test::DecodedSize(scratch.Path(std::string("r.") + page + "." + extension)), "816x1056");
        EXPECT_FALSE(std::filesystem::exists(scratch.Path(std::string("r.3.") + extension)));
    }
    EXPECT_EQ(testsupport::RunTool({"tiffinfo", scratch.Path("r.1.tif")}).exitCode, 0);
    const testsupport::ToolResult rgb = testsupport::RunTool({"convert", scratch.Path("r.1.bmp"), "-depth", "8", "rgb:-"});
    ASSERT_EQ(rgb.output.size(), 816u * 1056u * 3u);
    auto pixel = [&](int row, int column) {
        const std::size_t at = (std::size_t(row) * 816 + std::size_t(column)) * 3;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<unsigned char>(rgb.output[at]),
                      static_cast<unsigned char>(rgb.output[at + 1]), static_cast<unsigned char>(rgb.output[at + 2]));
        return std::string(hex);
    };
    EXPECT_TRUE(pixel(306, 87) == "C0C0C0" || pixel(306, 88) == "C0C0C0") << pixel(306, 87) << " " << pixel(306, 88);

    // RTF: US Letter with 10 mm margins in twips, the figures in its text, the three graphs as pictures; and
    // LibreOffice reads it, as text and as the PDF it makes of it.
    const std::string rtf = scratch.Path("r.rtf");
    ASSERT_EQ(Write(project, rtf), 0);
    const std::string document = testsupport::ReadBytes(rtf);
    EXPECT_NE(document.find("\\pgwsxn12256\\pghsxn15861"), std::string::npos);
    const testsupport::RtfDocument read = testsupport::ReadRtf(document);
    EXPECT_TRUE(read.balanced);
    for (const char* margin : {"marglsxn565", "margrsxn565", "margtsxn565", "margbsxn565"})
        EXPECT_NE(std::find(read.words.begin(), read.words.end(), margin), read.words.end()) << margin;
    ExpectHolds(read.text, expected, "RTF");
    EXPECT_EQ(std::count(read.words.begin(), read.words.end(), "pngblip"), 3);
    for (const char* format : {"txt", "pdf"}) {
        const testsupport::ToolResult converted = testsupport::ConvertWithOffice({rtf}, format, scratch.Path("office"));
        EXPECT_EQ(converted.exitCode, 0) << converted.output;
    }
    ExpectHolds(testsupport::ReadBytes(scratch.Path("office/r.txt")), expected, "text LibreOffice reads");
    ExpectHolds(export_test::ToolOutput({"pdftotext", "-layout", scratch.Path("office/r.pdf"), "-"}), expected,
                "PDF LibreOffice makes");
}

// Where the HTML export's tables put the report's objects, worked out from the bounds the export is given:
// the boundaries of every object's cells (a shadowed memo beside its two shadow strips, a rectangle
// without fill as its four sides a pixel wide, a line or a flat picture at least a pixel), those less than
// half a pixel apart merged into the higher, each page below the lowest object of the pages before. The
// browser puts the table after its 8-pixel body margin; each column is its rounded width, each row its
// height divided by 1.03 and rounded (at least a pixel), and every page's table starts with a row a pixel
// high.
class HtmlGrid {
public:
    // An object of the page of that index; the pages come in order.
    void Add(report::TrptComponent& object, int page)
    {
        while (int(pageOffsets_.size()) <= page) {
            if (!pageOffsets_.empty())
                breaks_.push_back(bottom_);
            pageOffsets_.push_back(bottom_);
        }
        const double offset = pageOffsets_.back();
        auto* view = dynamic_cast<report::TrptView*>(&object);
        if (!view || !view->Printable() || view->Name() == "_pagebackground")
            return;
        const double left = std::max(0.0, view->AbsLeft());
        const double top = std::max(0.0, view->AbsTop()) + offset;
        const double width = view->Width();
        const double height = view->Height();
        auto* shape = dynamic_cast<report::TrptShapeView*>(view);
        if (dynamic_cast<report::TrptCustomMemoView*>(view) && view->Frame()->DropShadow) {
            const double shadow = view->Frame()->ShadowWidth;
            Cell(left, top, width - shadow, height - shadow);
            Cell(left + width - shadow, top + shadow, shadow, height - shadow);
            Cell(left + shadow, top + height - shadow, width - shadow, shadow);
        } else if (shape && shape->Shape() == report::skRectangle && shape->Color() == gui::clNone) {
            Cell(left, top, width, 1);
            Cell(left, top, 1, height);
            Cell(left, top + height, width, 1);
            Cell(left + width, top, 1, height);
        } else if (shape && shape->Shape() == report::skRectangle) {
            Cell(left, top, width, height);
        } else if (dynamic_cast<report::TrptCustomMemoView*>(view)) {
            Cell(left, top, width, height);
        } else {
            const bool line = dynamic_cast<report::TrptCustomLineView*>(view) != nullptr;
            const double w = std::abs(width), h = std::abs(height);
            Cell(width < 0 ? left + width : left, height < 0 ? top + height : top,
                 line ? (w == 0 ? 1 : w) : (std::lround(w) == 0 ? 1 : w),
                 line ? (h == 0 ? 1 : h) : (std::lround(h) == 0 ? 1 : h));
        }
    }
    // Where the browser draws the point of the report at left, top of the page of that index.
    win::POINT Place(double left, double top, int page) const
    {
        top += pageOffsets_[std::size_t(page)];
        const std::vector<double> xs = Merged(xs_);
        const std::vector<double> ys = Merged(ys_);
        long x = kBodyMargin;
        for (std::size_t i = 0; i + 1 < xs.size() && xs[i + 1] <= left + kMerge; ++i)
            x += long(rtl::Round(xs[i + 1] - xs[i]));
        long y = kBodyMargin + 1;
        std::size_t passed = 0;
        for (std::size_t i = 0; i + 1 < ys.size() && ys[i + 1] <= top + kMerge; ++i) {
            const long height = long(rtl::Round((ys[i + 1] - ys[i]) / 1.03));
            y += height == 0 ? 1 : height;
            if (passed < breaks_.size() && rtl::Round(ys[i + 1]) >= rtl::Round(breaks_[passed])) {
                ++passed;
                ++y;
            }
        }
        return {int(x), int(y)};
    }
private:
    static constexpr long kBodyMargin = 8;
    static constexpr double kMerge = 0.5;

    void Cell(double left, double top, double width, double height)
    {
        xs_.push_back(left);
        xs_.push_back(left + width);
        ys_.push_back(top);
        ys_.push_back(top + height);
        bottom_ = std::max(bottom_, top + height);
    }
    static std::vector<double> Merged(std::vector<double> list)
    {
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i + 1 < list.size();) {
            if (list[i + 1] - list[i] < kMerge)
                list.erase(list.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
        return list;
    }

    std::vector<double> xs_, ys_;
    // The lowest object's bottom at the end of each page but the last, and where each page starts.
    std::vector<double> breaks_;
    std::vector<double> pageOffsets_;
    double bottom_ = 0;
};

// The HTML drawn by chromium at the two pages' size: every memo of the first page that holds a figure
// shows it where the tables put the memo, inked as the report inks it alone, within 4 pixels. Every row
// keeps the height written for it (the rules a pixel high, the rows beside the title picture), and every
// column its width, or the lower figures and those at the right sink or drift by 5 to 7 pixels.
TEST_F(ReportDocumentsTest, TheHtmlShowsEachFigureWhereTheReportDrawsIt)
{
    const std::string project = NewFanProject();
    const reportfigures::Figures figures = ComputedFigures(project);
    const Texts expected = DocumentFigures(figures);
    const std::string html = scratch.Path("r.html");
    ASSERT_EQ(Write(project, html), 0);

    // The same report prepared here and handed to a recording filter, which sees the objects as the HTML
    // export is given them.
    analysis::TFANFORM& window = windows_->Analysis();
    window.Show();
    ASSERT_TRUE(window.SaveGraphPictures());
    ASSERT_TRUE(window.RivuveReport->PrepareReport(true)) << window.RivuveReport->Errors().Text();
    window.Hide();
    struct Figure {
        std::string text;
        InkBox ink;
        double left, top;
    };
    std::vector<Figure> shown;
    HtmlGrid grid;
    report_test::RecordingExportFilter recorder(nullptr);
    recorder.onObject = [&](report::TrptComponent& object, int page) {
        grid.Add(object, page);
        auto* memo = dynamic_cast<report::TrptCustomMemoView*>(&object);
        if (page != 0 || !memo)
            return;
        const std::string text = rtl::WideToAnsi(memo->Text());
        for (const std::string& figure : expected)
            if (text.find(figure) != std::string::npos) {
                shown.push_back({figure, ReportInk(*memo), memo->AbsLeft(), memo->AbsTop()});
                break;
            }
    };
    ASSERT_TRUE(window.RivuveReport->Export(&recorder));
    EXPECT_EQ(recorder.pages, (std::vector<int>{0, 1}));
    // Every figure is found in a memo of its own.
    ASSERT_EQ(shown.size(), expected.size());

    const testsupport::BrowserPicture rendered = Browse(html);
    ASSERT_EQ(rendered.error, "");
    const win::Image shot = win::ReadPng(rendered.png);
    ASSERT_EQ(shot.Width(), 816);
    ASSERT_EQ(shot.Height(), 2112);
    constexpr long kTolerance = 4;
    for (const Figure& figure : shown) {
        SCOPED_TRACE(figure.text);
        ASSERT_FALSE(figure.ink.Empty());
        const win::POINT place = grid.Place(figure.left, figure.top, 0);
        const long x = place.x;
        const long y = place.y;
        InkBox found;
        for (long py = y + figure.ink.top - kTolerance; py <= y + figure.ink.bottom + kTolerance; ++py)
            for (long px = x + figure.ink.left - kTolerance; px <= x + figure.ink.right + kTolerance; ++px)
                if (px >= 0 && py >= 0 && px < shot.Width() && py < shot.Height()
                    && IsInk(shot.Pixel(int(px), int(py)) & 0xFFFFFF))
                    found.Add(px - x, py - y);
        ASSERT_FALSE(found.Empty());
        EXPECT_NEAR(found.left, figure.ink.left, kTolerance);
        EXPECT_NEAR(found.right, figure.ink.right, kTolerance);
        EXPECT_NEAR(found.top, figure.ink.top, kTolerance);
        EXPECT_NEAR(found.bottom, figure.ink.bottom, kTolerance);
    }
}

TEST_F(ReportDocumentsTest, TheCompanyAndPreparerTextsAreTheSetupWindows)
{
    // The texts as the setup window keeps them, in the registry the tool is pointed at; each held by the
    // setup window alone, so nothing but the tool's reading of that window can print them.
    shell::TMULTIP& setup = windows_->Setup();
    setup.CompanyInfo->SetText("Quillfeather Drives Ltd\r\n14 Foundry Row");
    setup.PRBY->SetText("Ottilie Marsh-Penrose");
    ASSERT_TRUE(setup.Save_Opt());
    const std::string project = NewFanProject();
    const std::string pdf = scratch.Path("r.pdf");
    ASSERT_EQ(Write(project, pdf, {}, {"RIVUVE_REGISTRY=" + registry_->File()}), 0);
    const std::string first = PageText(pdf, 1);
    for (const char* text : {"Quillfeather Drives Ltd", "14 Foundry Row", "Ottilie Marsh-Penrose"})
        EXPECT_NE(first.find(text), std::string::npos) << text << " not in\n" << first;

    // With a registry of its own the tool prints no company and no preparer.
    const std::string plain = scratch.Path("plain.pdf");
    ASSERT_EQ(Write(project, plain, {}, {"RIVUVE_REGISTRY=" + scratch.Path("empty-registry")}), 0);
    const std::string bare = PageText(plain, 1);
    for (const char* text : {"Quillfeather", "Foundry", "Ottilie"})
        EXPECT_EQ(bare.find(text), std::string::npos) << text << " in\n" << bare;
}

}  // namespace
