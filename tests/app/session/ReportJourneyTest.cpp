// The energy report from the program, as its user takes it on a private X server. A project named on the
// command line opens its analysis window; on its Report page View shows the preview (two pages, paged
// through, zoomed, searched, and no error box), Export writes each of the seven formats to a typed path
// and the tools their users open them with read the results page's figures back, Print sends both pages
// to a printer queue, E-mail hands the PDF to the mail program, a folder that does not exist is refused by
// the save dialog, and a folder that takes no file and a disk that fills during an export are told, naming
// the file and the reason, while nothing half written stays. The company's address, preparer and logo (a
// PNG, a BMP and a JPEG) set in Program Setup print on the report; a logo file that went is told once and
// leaves its place empty.
//
// The figures are the estimate tool's on the same project, read off the results page on the way to the
// report and then out of every document the report makes.

#include "tests/app/session/ReportSteps.h"
#include "tests/app/session/ProgramSession.h"
#include "tests/app/session/ScreenText.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/DarkLines.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {
// A namespace of its own: the session tests are compiled as one unit.
namespace reportjourney {

using testsupport::RunTool;
using testsupport::TypeKeys;

// The runs of white pixels along a row at least shortest long, left to right.
struct WhiteRun {
    int start = 0;
    int length = 0;
};
std::vector<WhiteRun> WhiteRuns(const Screenshot& shot, int y, int shortest)
{
    std::vector<WhiteRun> runs;
    int start = -1;
    for (int x = 0; x <= shot.Width(); ++x) {
        const bool white = x < shot.Width() && shot.Pixel(x, y) == 0xFFFFFF;
        if (white && start < 0)
            start = x;
        if (!white && start >= 0) {
            if (x - start >= shortest)
                runs.push_back(WhiteRun{start, x - start});
            start = -1;
        }
    }
    return runs;
}

// Whether a page of a PDF, drawn at 96 pixels an inch, shows a black frame at least shortest pixels on
// each side: two dark rows spanning the same width, as far apart at least, and at both their ends a dark
// column along most of the height between them.
testing::AssertionResult FramedOnPage(const std::string& pdf, int page, int shortest)
{
    const std::string png = pdf + "." + std::to_string(page);
    const std::string number = std::to_string(page);
    if (RunTool({"pdftoppm", "-r", "96", "-f", number, "-l", number, "-png", "-singlefile", pdf, png}).exitCode != 0)
        return testing::AssertionFailure() << "pdftoppm draws no page " << page;
    std::istringstream size(RunTool({"identify", "-format", "%w %h", png + ".png"}).output);
    int width = 0, height = 0;
    size >> width >> height;
    const Screenshot shot(width, height, RunTool({"convert", png + ".png", "-depth", "8", "rgb:-"}).output);
    if (!shot.Complete())
        return testing::AssertionFailure() << "no picture of page " << page;
    const auto dark = [&](int x, int y) {
        const std::uint32_t pixel = shot.Pixel(x, y);
        return (pixel >> 16 & 0xFF) < 100 && (pixel >> 8 & 0xFF) < 100 && (pixel & 0xFF) < 100;
    };
    const std::vector<testsupport::DarkLine> lines = testsupport::DarkLines(width, height, dark, shortest * 9 / 10);
    constexpr int kNear = 6;
    const auto side = [&](int x, int top, int bottom) {
        return std::any_of(lines.begin(), lines.end(), [&](const testsupport::DarkLine& column) {
            return !column.across && std::abs(column.at - x) <= kNear
                   && std::min(column.to, bottom) - std::max(column.from, top) >= (bottom - top) * 9 / 10;
        });
    };
    std::ostringstream seen;
    for (const testsupport::DarkLine& top : lines) {
        seen << (top.across ? " row " : " column ") << top.at << " " << top.from << "-" << top.to << ";";
        for (const testsupport::DarkLine& bottom : lines) {
            if (!top.across || !bottom.across || bottom.at - top.at < shortest
                || std::abs(top.from - bottom.from) > kNear || std::abs(top.to - bottom.to) > kNear
                || top.to - top.from < shortest)
                continue;
            if (side(top.from, top.at, bottom.at) && side(top.to, top.at, bottom.at))
                return testing::AssertionSuccess() << "frame " << top.from << "," << top.at << " to " << top.to << ","
                                                   << bottom.at;
        }
    }
    return testing::AssertionFailure() << "no frame on page " << page << "; lines:" << seen.str();
}

// A text with its tags taken out and the blanks of HTML made plain, as a reader of the page sees it.
std::string VisibleText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (char ch : html) {
        if (ch == '<')
            inTag = true;
        else if (ch == '>')
            inTag = false;
        else if (!inTag)
            text += ch;
    }
    for (const std::string& blank : {std::string("&nbsp;"), std::string("\xC2\xA0")})
        for (std::size_t at = text.find(blank); at != std::string::npos; at = text.find(blank, at))
            text.replace(at, blank.size(), " ");
    return text;
}

class ReportJourney : public ReportSession {
protected:
    // The figures of the results page as the estimate tool computes them for the project: the yearly
    // costs, the savings against the drive and the paybacks.
    std::vector<std::string> ResultFigures() const
    {
        return ResultTexts(EstimateLines({Project()}, Home().Path("estimate-registry")));
    }
    static void ExpectFigures(const std::string& text, const std::vector<std::string>& figures, const char* where)
    {
        for (const std::string& figure : figures)
            EXPECT_NE(text.find(figure), std::string::npos) << figure << " not in the " << where << ":\n" << text;
    }

    // The same, reading the figures off the results page on the way.
    static void ToReportPageThroughTheResults(const std::string& analysis, const std::vector<std::string>& figures)
    {
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c", "alt+c"}));
        ASSERT_TRUE(ShowsInTime(analysis, "Annual Rivuve Cost", kBoldFont)) << "no results page";
        const Screenshot results = Shot(analysis);
        for (const std::string& figure : figures)
            EXPECT_TRUE(ShowsText(results, figure)) << figure << " is not on the results page";
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c", "alt+c"}));
    }
    // How many windows of the title are on the screen.
    static std::size_t Count(const std::string& title)
    {
        const std::string found =
            RunTool({"xdotool", "search", "--onlyvisible", "--name", testsupport::ExactTitle(title)}).output;
        return std::size_t(std::count(found.begin(), found.end(), '\n'));
    }

    // The text of a box of the preview's tool bar at x, y of the screen, selected and copied; then Return
    // in the box, which takes what it shows and gives the keyboard back to the pages.
    static std::string Copied(int x, int y)
    {
        RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        TypeKeys({"ctrl+a", "ctrl+c"});
        const std::string text = RunTool({"xclip", "-o", "-selection", "clipboard"}).output;
        TypeKeys({"Return"});
        return text;
    }
    static bool Reads(int x, int y, const std::string& text)
    {
        return Eventually([&] { return Copied(x, y) == text; });
    }

    // The width of the page the preview shows: its top margin, the first row below the tool bar that is
    // white over most of a page's width at any zoom down to a third.
    static int PageWidth(const Screenshot& screen)
    {
        for (int y = 45; y < screen.Height() / 2; ++y)
            if (const std::vector<WhiteRun> runs = WhiteRuns(screen, y, 250); !runs.empty())
                return runs.front().length;
        return 0;
    }

    // (1) View: the preview window, maximized, with its zoom and page boxes in the tool bar, the first two
    // white boxes of a row there. It shows two pages; End, Home and Ctrl+PageDown page through them; Find
    // from the beginning, asked on the last page, finds "Payback" on the first; 50 % in the zoom box shows
    // the page half as wide. No error box comes.
    void View(const std::string& analysis, Place origin)
    {
        ASSERT_TRUE(ClickOnPage(analysis, origin, kViewLink));
        // The preview window is titled after the project, as the report is named.
        const std::string preview = AnyWindow("Supply fan");
        ASSERT_FALSE(preview.empty()) << "no preview";
        Screenshot screen = Shot("root");
        ASSERT_TRUE(Eventually([&] {
            screen = Shot("root");
            return PageWidth(screen) > 700;
        })) << "no page shown";
        std::vector<WhiteRun> boxes;
        int boxRow = 0;
        for (; boxRow < 80 && boxes.size() != 2; ++boxRow) {
            boxes.clear();
            for (const WhiteRun& run : WhiteRuns(screen, boxRow, 20))
                if (run.length < 100)
                    boxes.push_back(run);
        }
        ASSERT_EQ(boxes.size(), 2u) << "no zoom and page boxes in the tool bar";
        const Place zoomBox{boxes[0].start + boxes[0].length / 2, boxRow + 6};
        const Place pageBox{boxes[1].start + boxes[1].length / 2, boxRow + 6};

        EXPECT_TRUE(Reads(pageBox.x, pageBox.y, "1"));
        ASSERT_TRUE(KeysSeen(preview, {"End"}));
        EXPECT_TRUE(Reads(pageBox.x, pageBox.y, "2"));
        ASSERT_TRUE(KeysSeen(preview, {"Home"}));
        EXPECT_TRUE(Reads(pageBox.x, pageBox.y, "1"));
        ASSERT_TRUE(KeysSeen(preview, {"ctrl+Next"}));
        EXPECT_TRUE(Reads(pageBox.x, pageBox.y, "2"));
        // Past the last page there is none.
        ASSERT_TRUE(Focus(preview));
        ASSERT_TRUE(TypeKeys({"ctrl+Next"}));
        EXPECT_TRUE(Reads(pageBox.x, pageBox.y, "2"));

        ASSERT_TRUE(Focus(preview));
        ASSERT_TRUE(TypeKeys({"ctrl+f"}));
        const std::string find = AnyWindow("Find Text");
        ASSERT_FALSE(find.empty()) << "no find window";
        ASSERT_TRUE(Focus(find));
        ASSERT_TRUE(Type("Payback"));
        // On to "Search from beginning", ticked; Return is OK.
        ASSERT_TRUE(TypeKeys({"Tab", "space", "Return"}));
        ASSERT_TRUE(Closes("Find Text"));
        EXPECT_TRUE(Reads(pageBox.x, pageBox.y, "1")) << "Payback was not found on the first page";

        const int fullWidth = PageWidth(Shot("root"));
        RunTool({"xdotool", "mousemove", std::to_string(zoomBox.x), std::to_string(zoomBox.y), "click", "1"});
        ASSERT_TRUE(TypeKeys({"ctrl+a"}));
        ASSERT_TRUE(Type("50"));
        ASSERT_TRUE(TypeKeys({"Return"}));
        EXPECT_TRUE(Eventually([&] { return std::abs(2 * PageWidth(Shot("root")) - fullWidth) <= 4; }))
            << "the page is not half as wide at 50 %: " << PageWidth(Shot("root")) << " of " << fullWidth;
        EXPECT_TRUE(Reads(zoomBox.x, zoomBox.y, "50%"));

        EXPECT_FALSE(Showing("Error")) << "the preview came with an error box";
        ASSERT_TRUE(ClosePreview(preview, "Supply fan"));
    }

    // (2) Export in every format, each file read by the tool its users open it with.
    // Whether the scheduler ran a job named name: its log (at the debug level) lists each filter's
    // arguments, the job's name the third.
    static bool JobNamed(const testsupport::PrivateCups& cups, const std::string& name)
    {
        return testsupport::ReadBytes(cups.Folder() + "/log/error_log").find("argv[3]=\"" + name + "\"")
               != std::string::npos;
    }

    // The value of the attribute name="..." in the tag at tag, or nothing.
    static std::optional<std::string> Attribute(const std::string& page, std::size_t tag, const std::string& name)
    {
        const std::size_t end = page.find('>', tag);
        const std::size_t at = page.find(" " + name + "=\"", tag);
        if (at == std::string::npos || at > end)
            return std::nullopt;
        const std::size_t from = at + name.size() + 3;
        return page.substr(from, page.find('"', from) - from);
    }

    // The HTML page's graphs are pictures of at least 300 pixels an inch both ways at the size the page shows
    // them, in the picture format the export was set to (JPEG, as the program sets it), saying their
    // resolution, so that a program that opens one prints it at its size on the page.
    void ExpectSharpGraphs(const std::string& html)
    {
        const std::string page = testsupport::ReadBytes(html);
        const std::filesystem::path folder = std::filesystem::path(html).parent_path();
        int sharp = 0;
        for (std::size_t tag = page.find("<img"); tag != std::string::npos; tag = page.find("<img", tag + 1)) {
            const std::optional<std::string> source = Attribute(page, tag, "src");
            const std::optional<std::string> width = Attribute(page, tag, "width");
            const std::optional<std::string> height = Attribute(page, tag, "height");
            ASSERT_TRUE(source && width && height) << page.substr(tag, 200);
            const std::string file = (folder / *source).string();
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            std::istringstream read(
                RunTool({"identify", "-units", "PixelsPerInch", "-format", "%m %w %h %x", file}).output);
            std::string format;
            int pixelsWide = 0, pixelsHigh = 0;
            double dpi = 0;
            read >> format >> pixelsWide >> pixelsHigh >> dpi;
            EXPECT_EQ(format, "JPEG") << *source;
            // Shown in CSS pixels, 96 an inch.
            if (96.0 * pixelsWide / std::atoi(width->c_str()) < 300)
                continue;
            ++sharp;
            EXPECT_GE(96.0 * pixelsHigh / std::atoi(height->c_str()), 300) << *source;
            EXPECT_EQ(std::lround(dpi), 300) << *source;
        }
        EXPECT_EQ(sharp, 3) << "not every graph is a 300-dpi picture";
    }

    void ExportEveryFormat(const std::string& analysis, Place origin, const std::vector<std::string>& figures)
    {
        const std::string pdf = Out("estimate.pdf");
        Export(analysis, origin, kPdf, pdf);
        ASSERT_TRUE(Arrives(pdf));
        ExpectFigures(RunTool({"pdftotext", "-layout", pdf, "-"}).output, figures, "PDF");
        const testsupport::ToolResult check = RunTool({"qpdf", "--check", pdf}, {}, testsupport::ToolErrors::Joined);
        EXPECT_EQ(check.exitCode, 0) << check.output;
        struct stat written {};
        ASSERT_EQ(::stat(pdf.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, 0644u);
        // The document is titled after the project, and its graphs are pictures of 300 pixels an inch in
        // their own colours, not 96-dpi JPEG pictures.
        const std::string info = RunTool({"pdfinfo", pdf}).output;
        const std::size_t title = info.find("Title:");
        ASSERT_NE(title, std::string::npos) << info;
        const std::size_t value = info.find_first_not_of(' ', title + 6);
        EXPECT_EQ(info.substr(value, info.find('\n', value) - value), "Supply fan") << info;
        std::istringstream images(RunTool({"pdfimages", "-list", "-f", "2", "-l", "2", pdf}).output);
        int graphs = 0;
        for (std::string line; std::getline(images, line);) {
            std::istringstream fields(line);
            const std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
            if (field.size() < 14 || field[0] != "2")
                continue;
            ++graphs;
            // ... enc interp, the object (or "[inline]"), x-ppi y-ppi size ratio.
            EXPECT_NE(field[8], "jpeg") << line;
            EXPECT_GE(std::atoi(field[field.size() - 4].c_str()), 299) << line;
        }
        EXPECT_EQ(graphs, 3);

        // The RTF export opens its document with the desktop's opener when written.
        const std::string rtf = Out("estimate.rtf");
        Export(analysis, origin, kRtf, rtf);
        ASSERT_TRUE(Arrives(rtf));
        EXPECT_TRUE(Eventually([&] { return XdgOpenLog().find(rtf) != std::string::npos; })) << XdgOpenLog();
        const testsupport::ToolResult office = testsupport::ConvertWithOffice({rtf}, "txt", Home().Path("office"));
        EXPECT_EQ(office.exitCode, 0) << office.output;
        ExpectFigures(Home().ReadFile("office/estimate.txt"), figures, "text LibreOffice reads from the RTF");

        const std::string html = Out("estimate.html");
        Export(analysis, origin, kHtml, html);
        ASSERT_TRUE(Arrives(html));
        const testsupport::ToolResult browser =
            RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run", "--log-level=3",
                     "--user-data-dir=" + Home().Path("browser"), "--dump-dom", "file://" + html});
        EXPECT_EQ(browser.exitCode, 0);
        ExpectFigures(VisibleText(browser.output), figures, "page Chromium renders");
        EXPECT_NE(browser.output.find("<title>Supply fan</title>"), std::string::npos) << browser.output.substr(0, 600);
        ExpectSharpGraphs(html);

        // One picture a page, at the page's size: US Letter at 96 pixels an inch.
        for (const Format& format : kPictures) {
            SCOPED_TRACE(format.extension);
            const std::string name = std::string("estimate.") + format.extension;
            Export(analysis, origin, format, Out(name));
            for (const char* page : {"1", "2"}) {
                const std::string file = Out(std::string("estimate.") + page + "." + format.extension);
                ASSERT_TRUE(Arrives(file));
                EXPECT_EQ(RunTool({"identify", "-format", "%wx%h", file}).output, "816x1056") << file;
            }
            EXPECT_FALSE(std::filesystem::exists(Out(std::string("estimate.3.") + format.extension)));
        }
    }

    // (4) E-mail: the customer's address already in the window, a subject and a message typed; the mail
    // program gets them with the report as a PDF.
    void Mail(const std::string& analysis, Place origin, const std::vector<std::string>& figures)
    {
        ASSERT_TRUE(ClickOnPage(analysis, origin, kMailLink));
        const std::string window = AnyWindow("E-Mail Report");
        ASSERT_FALSE(window.empty()) << "no e-mail window";
        ASSERT_TRUE(Focus(window));
        ASSERT_TRUE(TypeKeys({"Tab"}));
        ASSERT_TRUE(Type("Energy estimate"));
        ASSERT_TRUE(TypeKeys({"Tab"}));
        ASSERT_TRUE(Type("The report is attached."));
        ASSERT_TRUE(TypeKeys({"alt+e"}));
        ASSERT_TRUE(Eventually([&] { return XdgEmailLog().ends_with("\n\n"); })) << "the mail program was not called";
        std::vector<std::string> arguments;
        std::istringstream lines(XdgEmailLog());
        for (std::string line; std::getline(lines, line) && !line.empty();)
            arguments.push_back(line);
        ASSERT_EQ(arguments.size(), 8u) << XdgEmailLog();
        EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 6),
                  (std::vector<std::string>{"--utf8", "--subject", "Energy estimate", "--body", "The report is attached.",
                                            "--attach"}));
        EXPECT_EQ(std::filesystem::path(arguments[6]).filename(), "report.pdf");
        EXPECT_EQ(arguments[7], "jane@example.invalid");
        ExpectFigures(RunTool({"pdftotext", "-layout", Mailed("report.pdf"), "-"}).output, figures, "mailed PDF");
        EXPECT_TRUE(Closes("E-Mail Report"));
    }

    // (5) A folder that does not exist: the save dialog warns in a box of its own title and stays open;
    // cancelled, it writes nothing, and the export says nothing more.
    void MissingFolder(const std::string& analysis, Place origin)
    {
        AskToExport(analysis, origin, kPdf);
        const std::string dialog = AnyWindow("Save As");
        ASSERT_FALSE(dialog.empty()) << "no save dialog";
        ASSERT_TRUE(Focus(dialog));
        ASSERT_TRUE(Type(Out("nowhere/estimate.pdf")));
        ASSERT_TRUE(TypeKeys({"Return"}));
        ASSERT_TRUE(Eventually([] { return Count("Save As") == 2; })) << "no warning of the missing folder";
        ExpectMessage("Save As", "Path does not exist.\nPlease verify the correct path was given.");
        ASSERT_TRUE(Eventually([] { return Count("Save As") == 1; }));
        ASSERT_TRUE(Focus(dialog));
        ASSERT_TRUE(TypeKeys({"Escape"}));
        ASSERT_TRUE(Closes("Save As"));
        EXPECT_FALSE(std::filesystem::exists(Out("nowhere")));
        EXPECT_FALSE(Showing("Error"));
    }

    // (6) A folder that takes no file (read-only since before the program started): the export's error
    // box names the file and the reason, and nothing is left in the folder.
    void LockedFolder(const std::string& analysis, Place origin)
    {
        const std::string pdf = Out("locked/estimate.pdf");
        Export(analysis, origin, kPdf, pdf);
        if (HasFatalFailure())
            return;
        // The file, then the reason the system gave.
        ExpectMessage("Error", "Cannot create file \"" + pdf + "\". ");
        EXPECT_TRUE(std::filesystem::is_empty(Out("locked")));
    }

    // (7) The disk fills while the pages of a 300 dpi BMP export are written: an error box naming the page's
    // file and the reason, no picture and no half-written file in the folder; with room again the export
    // goes through.
    void FullDisk(const std::string& analysis, Place origin, testsupport::Background& program)
    {
        rlimit full{8 << 20, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(program.Pid(), RLIMIT_FSIZE, &full, nullptr), 0);
        // The settings window's resolution box, right of its label.
        const auto at300Dpi = [](const std::string& settings) {
            ASSERT_TRUE(Click(settings, 245, 213));
            ASSERT_TRUE(TypeKeys({"ctrl+a"}));
            ASSERT_TRUE(Type("300"));
        };
        const std::size_t before = std::distance(std::filesystem::directory_iterator(Out("")), {});
        Export(analysis, origin, kPictures[1], Out("full.bmp"), at300Dpi);
        ExpectMessage("Error", "Cannot create file \"" + Out("full.1.bmp") + "\". File too large");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Out("")), {}), std::ptrdiff_t(before));
        ASSERT_TRUE(Closes("Error"));

        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(program.Pid(), RLIMIT_FSIZE, &room, nullptr), 0);
        Export(analysis, origin, kPictures[1], Out("full.bmp"));
        EXPECT_TRUE(Arrives(Out("full.2.bmp")));
    }
};

TEST_F(ReportJourney, TheReportFromTheProgram)
{
    testsupport::PrivateCups cups;
    if (cups.Missing())
        GTEST_SKIP() << cups.Problem();
    for (const char* tool : {"xclip", "pdftotext", "qpdf", "soffice", "chromium", "identify"})
        if (!testsupport::FindProgram(tool))
            GTEST_SKIP() << tool << " is not installed";
    testsupport::EnvironmentGuard environment;
    ASSERT_EQ(UsePrinterQueue(cups, environment), "");
    Prepare();
    const std::vector<std::string> figures = ResultFigures();
    std::filesystem::create_directories(Out("locked"));
    const testsupport::ReadOnlyFolder locked(Out("locked"));
    if (!locked.Made())
        GTEST_SKIP() << "no read-only folder can be made here";
    const mode_t mask = ::umask(022);
    const auto program = StartForTheProject();
    ::umask(mask);
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    ToReportPageThroughTheResults(analysis, figures);
    if (HasFatalFailure())
        return;
    const std::optional<Place> origin = PageOrigin(analysis);
    ASSERT_TRUE(origin) << "no page badge";

    View(analysis, *origin);
    if (HasFatalFailure())
        return;
    ExportEveryFormat(analysis, *origin, figures);
    if (HasFatalFailure())
        return;
    Print(analysis, *origin, cups);
    if (HasFatalFailure())
        return;
    // The job carries the project's name, as the scheduler keeps it with the job.
    EXPECT_TRUE(Eventually([&] { return JobNamed(cups, "Supply fan"); })) << cups.LogTail();
    Mail(analysis, *origin, figures);
    if (HasFatalFailure())
        return;
    MissingFolder(analysis, *origin);
    if (HasFatalFailure())
        return;
    LockedFolder(analysis, *origin);
    if (HasFatalFailure())
        return;
    FullDisk(analysis, *origin, *program);
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

// The RTF report as LibreOffice draws it: the black frames round the first page's figures and round the
// second page's graphs are there, each side a dark line along most of its length. Drawn at 96 dpi the
// first is 743 by 522 pixels, the second 736 by 865; without them no dark line on either page is 360
// pixels long.
TEST_F(ReportJourney, TheRtfReportShowsItsFramesInLibreOffice)
{
    for (const char* tool : {"soffice", "pdftoppm", "identify", "convert"})
        if (!testsupport::FindProgram(tool))
            GTEST_SKIP() << tool << " is not installed";
    Prepare();
    const auto program = StartForTheProject();
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    const std::optional<Place> origin = PageOrigin(analysis);
    ASSERT_TRUE(origin) << "no page badge";
    ToReportPage(analysis);
    if (HasFatalFailure())
        return;
    const std::string rtf = Out("estimate.rtf");
    Export(analysis, *origin, kRtf, rtf);
    ASSERT_TRUE(Arrives(rtf));
    const testsupport::ToolResult drawn = testsupport::ConvertWithOffice({rtf}, "pdf", Home().Path("office"));
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    for (const auto& [page, side] : {std::pair{1, 400}, std::pair{2, 400}})
        EXPECT_TRUE(FramedOnPage(Home().Path("office/estimate.pdf"), page, side));
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

// The company in Program Setup, reached from the customer page's Report Layout button: the address and the
// preparer typed in, custom logos chosen in the logo chooser, one after the other. Each exported PDF prints
// the texts (pdftotext) and the logo of the time in its place (pdftoppm); once its file is gone the logo's
// place stays empty and the report still comes.
TEST_F(ReportJourney, TheCompanyOnTheReport)
{
    for (const char* tool : {"convert", "pdftotext", "pdftoppm"})
        if (!testsupport::FindProgram(tool))
            GTEST_SKIP() << tool << " is not installed";
    Prepare();
    struct Logo {
        const char* file;
        const char* colour;  // ImageMagick's
        std::uint32_t rgb;
    };
    const Logo logos[] = {{"logo.png", "#C02020", 0xC02020}, {"logo.bmp", "#2020C0", 0x2020C0},
                          {"logo.jpg", "#20A020", 0x20A020}};
    for (const Logo& logo : logos) {
        const testsupport::ToolResult made =
            RunTool({"convert", "-size", "200x60", std::string("xc:") + logo.colour, Home().Path(logo.file)});
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    const auto program = StartForTheProject();
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    const std::optional<Place> origin = PageOrigin(analysis);
    ASSERT_TRUE(origin) << "no page badge";

    // The logo's object at the first page's top left, 11.3 pixels in from the 10 mm margin, 249 x 80.5,
    // at 96 pixels an inch; the pixels of a colour within the JPEG's tolerance.
    const auto logoPixels = [](const std::string& pdf, std::uint32_t rgb) {
        const std::string png = pdf + ".png";
        EXPECT_EQ(RunTool({"pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, pdf}).exitCode, 0);
        const testsupport::ToolResult pixels = RunTool({"convert", png, "-depth", "8", "rgb:-"});
        const Screenshot page(816, 1056, pixels.output);
        int count = 0;
        for (int y = 38; y < 118; ++y)
            for (int x = 49; x < 298; ++x) {
                count += ColourDistance(page.Pixel(x, y), rgb) <= 100;
            }
        return count;
    };
    const auto exportPdf = [&](const std::string& name) {
        ToReportPage(analysis);
        Export(analysis, *origin, kPdf, Out(name));
        EXPECT_TRUE(Arrives(Out(name)));
        // Back to the customer page, whose Report Layout button leads to the setup.
        EXPECT_TRUE(ClickOnPage(analysis, *origin, kCustomerTab));
    };
    bool first = true;
    for (const Logo& logo : logos) {
        SCOPED_TRACE(logo.file);
        ASSERT_TRUE(KeysSeen(analysis, {"alt+r"}));
        const std::string setup = AnyWindow("Program Setup");
        ASSERT_FALSE(setup.empty()) << "no setup window";
        if (first) {
            ASSERT_TRUE(ClickOnPage(setup, *origin, kCompanyMemo));
            ASSERT_TRUE(Type("Quillfeather Drives Ltd"));
            ASSERT_TRUE(TypeKeys({"Return"}));
            ASSERT_TRUE(Type("14 Foundry Row"));
            ASSERT_TRUE(ClickOnPage(setup, *origin, kPreparerMemo));
            ASSERT_TRUE(Type("Ottilie Marsh-Penrose"));
        }
        ASSERT_TRUE(KeysSeen(setup, {"alt+v"}));
        const std::string chooser = AnyWindow("Company Logo, Size 250 x 100 pixels");
        ASSERT_FALSE(chooser.empty()) << "no logo chooser";
        ASSERT_TRUE(KeysSeen(chooser, {"alt+s"}));
        AnswerFileDialog("Open", Home().Path(logo.file));
        ASSERT_TRUE(Focus(chooser));
        ASSERT_TRUE(TypeKeys({"alt+o"}));
        ASSERT_TRUE(Closes("Company Logo, Size 250 x 100 pixels"));
        if (first) {
            // Back to the Preferences page, whose first box has the keyboard: the next is "Use custom logo".
            ASSERT_TRUE(KeysSeen(setup, {"alt+g", "alt+g", "alt+g", "Tab", "space"}));
        }
        ASSERT_TRUE(Focus(setup));
        ASSERT_TRUE(TypeKeys({"alt+o"}));
        ASSERT_TRUE(Closes("Program Setup"));
        first = false;

        const std::string pdf = std::string(logo.file) + ".pdf";
        exportPdf(pdf);
        if (HasFatalFailure())
            return;
        const std::string text = RunTool({"pdftotext", "-layout", "-f", "1", "-l", "1", Out(pdf), "-"}).output;
        for (const char* line : {"Quillfeather Drives Ltd", "14 Foundry Row", "Ottilie Marsh-Penrose"})
            EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
        EXPECT_GT(logoPixels(Out(pdf), logo.rgb), 10000) << "the logo is not in its place";
    }

    // The last logo's file went: the next report made (the preview's) tells so once, and the export after
    // it comes without a box, the logo's place empty and the texts there.
    std::filesystem::remove(Home().Path(logos[2].file));
    ToReportPage(analysis);
    ASSERT_TRUE(ClickOnPage(analysis, *origin, kViewLink));
    const std::string warning = AnyWindow("Warning");
    ASSERT_FALSE(warning.empty()) << "no word of the logo file that went";
    ASSERT_TRUE(Focus(warning));
    ASSERT_TRUE(TypeKeys({"Return"}));
    ASSERT_TRUE(Closes("Warning"));
    const std::string preview = AnyWindow("Supply fan");
    ASSERT_FALSE(preview.empty()) << "no preview";
    ASSERT_TRUE(ClosePreview(preview, "Supply fan"));
    ASSERT_TRUE(ClickOnPage(analysis, *origin, kCustomerTab));
    exportPdf("gone.pdf");
    EXPECT_EQ(logoPixels(Out("gone.pdf"), logos[2].rgb), 0);
    EXPECT_NE(RunTool({"pdftotext", Out("gone.pdf"), "-"}).output.find("Quillfeather Drives Ltd"), std::string::npos);
    EXPECT_FALSE(Showing("Error"));
    EXPECT_FALSE(Showing("Warning"));
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

}  // namespace reportjourney
}  // namespace apptest
