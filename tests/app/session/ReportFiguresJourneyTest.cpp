// What the energy report prints beside the costs, as its user reads it, on a private X server. For a
// fan running 24 hours, 7 days and 52 weeks the report's hours are those its costs come from: 8,760 a
// year, and the duty cycle's hours from them (2 % at 90 % flow: 175.2 hours), as on the results page.
// The price of a kWh keeps the decimals it was given in cents with: 12.50 cents are $ 0.125, 8.50 cents
// typed on the system data page $ 0.085. The exported PDF's text is read with pdftotext. A pump's report
// printed to a printer queue shows its heading "Pump Application" whole, on one line of its box.

#include "tests/app/session/ReportSteps.h"

#include "tests/support/BuiltProgram.h"
#include "tests/support/QuietStartRegistry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {
namespace {

class ReportFigures : public ReportSession {
protected:
    std::string Project() const { return Home().Path("home/Hall fan.kvx"); }

    // A user who has started the program before, and a fan project of the default schedule and duty
    // cycle whose energy costs 12.50 cents a kWh.
    void Prepare() const
    {
        std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
        std::filesystem::create_directories(Home().Path("home/out"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        std::string project = testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx");
        const std::string cost = "P004=A1-04=10.00;";
        const std::size_t at = project.find(cost);
        ASSERT_NE(at, std::string::npos);
        testsupport::WriteBytes(Project(), project.replace(at, cost.size(), "P004=A1-04=12.50;"));
    }

    // The report of the analysis window, which shows its report page, exported as PDF to the file named.
    std::string ExportedText(const std::string& analysis, const std::string& name) const
    {
        const std::optional<Place> origin = PageOrigin(analysis);
        EXPECT_TRUE(origin) << "no page badge";
        if (!origin)
            return {};
        Export(analysis, *origin, kPdf, Out(name));
        EXPECT_TRUE(Arrives(Out(name))) << "no " << name;
        return PdfPageText(Out(name), 1);
    }

    static void ExpectIn(const std::string& text, const std::vector<std::string>& figures, const char* where)
    {
        for (const std::string& figure : figures)
            EXPECT_NE(text.find(figure), std::string::npos) << figure << " is not on " << where << ":\n" << text;
    }
};

TEST_F(ReportFigures, TheHoursAndThePriceAreThoseTheEstimateUses)
{
    if (!testsupport::FindProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    Prepare();
    if (HasFatalFailure())
        return;
    const auto program = Start({RIVUVE_PROGRAM, Project()});
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    ToReportPage(analysis);
    if (HasFatalFailure())
        return;

    // The duty cycle's hours at 100 %, 90 %, 80 % and 60 % flow: 1, 2, 9 and 24 % of 8,760 hours.
    const std::string report = ExportedText(analysis, "hours.pdf");
    ExpectIn(report, {"8,760 Hours", "87.6 Hrs", "175.2 Hrs", "788.4 Hrs", "2,102.4 Hrs", "$ 0.125"},
             "the report of 12.50 cents");
    EXPECT_EQ(report.find("8,736"), std::string::npos) << report;

    // 8.50 cents typed over the price on the system data page, whose hours have the keyboard when it is
    // reached by Continue, and the report again.
    ASSERT_TRUE(ClickPageTab(analysis, 0));
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
    KeysIn(analysis, {"Tab", "Tab", "Tab"});
    ASSERT_TRUE(Type("8.50"));
    KeysIn(analysis, {"Tab"});
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c", "alt+c", "alt+c"}));
    ExpectIn(ExportedText(analysis, "price.pdf"), {"$ 0.085", "8,760 Hours"}, "the report of 8.50 cents");
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

// The first page of a CUPS raster stream as libcups reads it: which of its pixels hold ink (darker than
// mid grey), and its resolution.
struct PrintedPage {
    int width = 0;
    int height = 0;
    int dotsPerInch = 0;
    std::vector<std::uint8_t> ink;

    bool Ink(int x, int y) const { return ink[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0; }
    int Dots(double millimetres) const { return int(millimetres * dotsPerInch / 25.4); }
};

PrintedPage FirstPrintedPage(const std::string& file)
{
    PrintedPage page;
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return page;
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t header;
    if (raster && cupsRasterReadHeader2(raster, &header) && header.cupsBitsPerColor == 8 &&
        (header.cupsColorSpace == CUPS_CSPACE_RGB || header.cupsColorSpace == CUPS_CSPACE_SRGB ||
         header.cupsColorSpace == CUPS_CSPACE_W || header.cupsColorSpace == CUPS_CSPACE_SW)) {
        page.width = int(header.cupsWidth);
        page.height = int(header.cupsHeight);
        page.dotsPerInch = int(header.HWResolution[0]);
        const unsigned channels = header.cupsBitsPerPixel / 8;
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        page.ink.reserve(std::size_t(page.width) * std::size_t(page.height));
        for (unsigned y = 0; y < header.cupsHeight; ++y) {
            cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine);
            for (unsigned x = 0; x < header.cupsWidth; ++x) {
                unsigned sum = 0;
                for (unsigned c = 0; c < channels; ++c)
                    sum += line[x * channels + c];
                page.ink.push_back(sum < 128 * channels);
            }
        }
    }
    cupsRasterClose(raster);
    ::close(fd);
    return page;
}

// The heading's ink on the printed page: in the 7 mm above the top edge of the frame under it (the first
// rule, 20 mm or longer, through the page's left 60 mm from 80 mm down), the rows that hold ink and the
// left and right ends of the ink. The customer box above ends 9 mm over the frame.
struct HeadingInk {
    int rows = 0;
    int left = -1;
    int right = -1;
};

HeadingInk HeadingOn(const PrintedPage& page)
{
    const int across = std::min(page.width, page.Dots(60));
    const auto longestRun = [&](int y) {
        int longest = 0;
        for (int x = 0, run = 0; x < across; ++x) {
            run = page.Ink(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    int frameTop = page.Dots(80);
    while (frameTop < page.height && longestRun(frameTop) < page.Dots(20))
        ++frameTop;
    HeadingInk heading;
    if (frameTop >= page.height)
        return heading;
    for (int y = frameTop - page.Dots(7); y < frameTop; ++y) {
        bool inked = false;
        for (int x = 0; x < across; ++x)
            if (page.Ink(x, y)) {
                inked = true;
                heading.left = heading.left < 0 ? x : std::min(heading.left, x);
                heading.right = std::max(heading.right, x);
            }
        heading.rows += inked;
    }
    return heading;
}

class PumpHeading : public ReportSession {};

// "Pump Application" in bold 12 point takes some 36 mm, "Pump" alone 12; the line is 4.2 mm high.
TEST_F(PumpHeading, IsWholeOnThePrintedPage)
{
    testsupport::PrivateCups cups;
    if (cups.Missing())
        GTEST_SKIP() << cups.Problem();
    testsupport::EnvironmentGuard environment;
    ASSERT_EQ(UsePrinterQueue(cups, environment), "");
    std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
    Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
    const std::string project = Home().Path("home/Booster pump.kvx");
    testsupport::WriteBytes(project, testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/pump-kw.kvx"));
    const auto program = Start({RIVUVE_PROGRAM, project});
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window("Pellawinsbry Rivuve Savings Estimator, Active Project: Pump Application", *program);
    ASSERT_FALSE(analysis.empty()) << "the pump project named on the command line did not open";
    ToReportPage(analysis);
    if (HasFatalFailure())
        return;
    const std::optional<Place> origin = PageOrigin(analysis);
    ASSERT_TRUE(origin) << "no page badge";
    Print(analysis, *origin, cups);
    if (HasFatalFailure())
        return;

    const PrintedPage page = FirstPrintedPage(cups.Output("rivuve-a"));
    ASSERT_GT(page.dotsPerInch, 0) << "the printed page is not 8-bit RGB or grey raster";
    const HeadingInk heading = HeadingOn(page);
    ASSERT_GT(heading.rows, 0) << "no heading above the frame";
    EXPECT_GT(heading.right - heading.left, page.Dots(30)) << "the heading is cut short: its ink is "
                                                           << (heading.right - heading.left) * 25.4 / page.dotsPerInch
                                                           << " mm wide";
    EXPECT_LT(heading.rows, page.Dots(5)) << "the heading takes more than a line";
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

}  // namespace
}  // namespace apptest
