// The energy report printed as it is to a printer whose only paper is A4. The report's pages are Letter
// (215.9 mm wide), which the queue does not list: the job carries them as a size of their own, and the
// right-hand side of the first page's data frame, 206 mm from the paper's left edge, is on paper, where
// an A4 job cut it off at the queue's printable 205.8 mm.

#include "tests/app/session/ReportSteps.h"

#include <cups/raster.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace apptest {

namespace {

// The first page of a CUPS raster stream: its header, and for each pixel column how many of the rows
// between two heights are dark there.
struct FirstPage {
    cups_page_header2_t header{};
    std::vector<int> darkRows;
};

bool Dark(const unsigned char* pixel, const cups_page_header2_t& header)
{
    const unsigned channels = header.cupsBitsPerPixel / 8;
    for (unsigned c = 0; c < channels; ++c) {
        const bool black = header.cupsColorSpace == CUPS_CSPACE_K ? pixel[c] > 127 : pixel[c] < 128;
        if (!black)
            return false;
    }
    return channels > 0;
}

std::optional<FirstPage> ReadFirstPage(const std::string& file, double fromMm, double toMm)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::optional<FirstPage> page;
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    FirstPage read;
    if (raster && cupsRasterReadHeader2(raster, &read.header) && read.header.cupsBitsPerColor == 8) {
        const cups_page_header2_t& header = read.header;
        read.darkRows.assign(header.cupsWidth, 0);
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        const unsigned from = unsigned(fromMm / 25.4 * header.HWResolution[1]);
        const unsigned to = unsigned(toMm / 25.4 * header.HWResolution[1]);
        for (unsigned y = 0; y < header.cupsHeight; ++y) {
            cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine);
            if (y < from || y >= to)
                continue;
            for (unsigned x = 0; x < header.cupsWidth; ++x)
                read.darkRows[x] += Dark(line.data() + std::size_t(x) * (header.cupsBitsPerPixel / 8), header);
        }
        page = std::move(read);
    }
    cupsRasterClose(raster);
    ::close(fd);
    return page;
}

}  // namespace

class PrintOnA4Journey : public ReportSession {};

TEST_F(PrintOnA4Journey, TheFirstPagesFrameIsWholeOnAPrinterWithoutLetter)
{
    testsupport::PrivateCups cups;
    if (cups.Missing())
        GTEST_SKIP() << cups.Problem();
    testsupport::EnvironmentGuard environment;
    ASSERT_EQ(UsePrinterQueue(cups, environment, "rivuve-a4"), "");
    Prepare();
    const auto program = StartForTheProject();
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";
    ToReportPage(analysis);
    if (HasFatalFailure())
        return;
    const std::optional<Place> origin = PageOrigin(analysis);
    ASSERT_TRUE(origin) << "no page badge";

    // Print, the print dialog confirmed as it stands: the default mode, each page on its own paper.
    Print(analysis, *origin, cups, "rivuve-a4");
    if (HasFailure())
        return;

    // The frame runs from 105 to 243 mm down the paper; its sides are read between 120 and 230 mm.
    const std::optional<FirstPage> page = ReadFirstPage(cups.Output("rivuve-a4"), 120, 230);
    ASSERT_TRUE(page) << "the job holds no page of 8 bits a colour";
    const cups_page_header2_t& header = page->header;
    EXPECT_EQ(header.PageSize[0], 612u) << "the page's width in points: Letter";
    EXPECT_EQ(header.PageSize[1], 792u);
    const double dotsPerMm = header.HWResolution[0] / 25.4;
    const int rows = int(110 * header.HWResolution[1] / 25.4);
    // A side of the frame: a column dark in nearly every row, within a millimetre of where it lies.
    const auto side = [&](double mm) {
        int best = 0;
        for (int x = int((mm - 1) * dotsPerMm); x <= int((mm + 1) * dotsPerMm); ++x)
            if (x >= 0 && x < int(page->darkRows.size()))
                best = std::max(best, page->darkRows[std::size_t(x)]);
        return best;
    };
    EXPECT_GE(side(10), rows * 9 / 10) << "the frame's left side, 10 mm from the paper's left edge";
    EXPECT_GE(side(206), rows * 9 / 10) << "the frame's right side, 206 mm from the paper's left edge";
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

}  // namespace apptest
