// Pages of a three-page report rendered from the PDF at 96 dpi by an outside renderer, against the
// report's own drawing of the same objects at 96 dpi: fills and lines in the same places, memos inked in
// the same box with about the same amount of ink, pictures of the same colour.

#include "platform/imaging/PngCodec.h"
#include "report/export/rptPDFFile.h"
#include "report/export/rptPDFPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/Paper.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Channels from 0 to 255, held as int so that they can be summed and subtracted without wrapping.
struct Rgb {
    int r, g, b;
};

// The pixels of one rendering, whichever way it was made.
using PixelAt = std::function<Rgb(int x, int y)>;

// Edges are inclusive. The starting values lie beyond any page, so the first pixel found replaces
// all four: a single pixel at (5, 7) gives 5, 7, 5, 7. Testing right alone is enough for Empty
// because pixel coordinates are not negative.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// Looks at every pixel of the area, whose right and bottom edges are excluded. The box is in page
// coordinates, so boxes from two renderings compare directly. Nothing is clipped here: the area
// must lie within the rendering.
Box BoxWhere(const PixelAt& at, const win::RECT& area, const std::function<bool(Rgb)>& test)
{
    Box box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(at(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The average of each channel, rounded down. The area must hold at least one pixel, as the sums
// are divided by their number.
Rgb Mean(const PixelAt& at, const win::RECT& area)
{
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Rgb p = at(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

// The differences of the three channels are added up and must stay below the tolerance. Against
// (255, 192, 0), the colour (240, 180, 10) differs by 15 + 12 + 10 = 37 and passes, while white
// differs by 318 and does not.
bool Near(Rgb p, Rgb colour, int tolerance = 60)
{
    return std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) < tolerance;
}

// Goes by the average of the channels, so a grey of 159 is ink and one of 160 is not. Faint
// smoothed edges of letters therefore do not widen a box.
bool Inked(Rgb p)
{
    return p.r + p.g + p.b < 3 * 160;
}

// Chooses the comparison: fills and lines by their box, memos by the box and amount of their ink,
// pictures by their mean colour alone.
enum class Kind { Fill, Line, Memo, Picture };

// The colour is read only for a Fill; the other kinds leave it black.
struct Placed {
    Kind kind;
    std::unique_ptr<report::TrptView> view;
    Rgb colour{0, 0, 0};
};

class PdfPagePictureTest : public export_test::ExportTest {
protected:
    // The objects stand one below the other with gaps of more than 12 pixels, so that areas
    // widened by 6 pixels on each side never take in a neighbour. The fill and the line move with
    // the page number, and colour, face and style vary too, so a mix-up of pages would show.
    std::vector<Placed> PageObjects(int page)
    {
        std::vector<Placed> objects;
        auto fill = std::make_unique<report::TrptShapeView>(nullptr, report::skRectangle);
        fill->SetBounds(60 + 10 * page, 80, 200, 90);
        // The report's colours hold red in the lowest byte: 0x00C0FF is red 255, green 192, blue
        // 0, the Rgb given below.
        fill->SetColor(page == 1 ? 0x00C0FF : 0xC06020);
        fill->Frame()->SetColor(gui::clNone);
        objects.push_back({Kind::Fill, std::move(fill), page == 1 ? Rgb{255, 192, 0} : Rgb{32, 96, 192}});

        auto line = std::make_unique<report::TrptLineView>(nullptr);
        line->SetBounds(60, 220 + 7 * page, 500, 0);
        line->Frame()->SetWidth(3);
        objects.push_back({Kind::Line, std::move(line)});

        // Indexed by page, so there must be a face for each page of the test. The second page sets
        // its Arial in bold.
        const char* faces[] = {"Arial", "Arial", "Times New Roman"};
        for (int k = 0; k < 2; ++k) {
            auto memo = std::make_unique<report::TrptMemoView>(nullptr);
            memo->SetBounds(60, 280 + 160 * k, 520, 120);
            memo->Font()->SetName(faces[page]);
            memo->Font()->SetSize(12 + 2 * k);
            memo->Font()->SetStyle(page == 1 ? 1 << gui::fsBold : 0);
            memo->SetText(k == 0 ? u"Fan motor 45 kW at 1480 rpm\r\nDamper control against speed control"
                                 : u"Annual savings 61,200 kWh\r\nPayback 1.8 years");
            memo->HAlign = k == 0 ? report::haLeft : report::haCenter;
            objects.push_back({Kind::Memo, std::move(memo)});
        }

        auto picture = std::make_unique<report::TrptShapeView>(nullptr, report::skEllipse);
        picture->SetBounds(100, 640, 200, 150);
        picture->SetColor(0x3080E0);
        objects.push_back({Kind::Picture, std::move(picture)});
        return objects;
    }

    testsupport::ScratchFolder scratch_;
};

TEST_F(PdfPagePictureTest, RenderedPagesMatchTheReportsOwnDrawing)
{
    constexpr int kPages = 3;
    // Keeps the views after they are exported, because the same objects are drawn again for the
    // comparison.
    std::vector<std::vector<Placed>> pages;
    exporting::TrptPDFFile file(false, {});
    file.EmbeddedFonts = true;
    std::vector<std::unique_ptr<report::TrptReportPage>> papers;
    for (int i = 0; i < kPages; ++i) {
        papers.push_back(std::make_unique<report::TrptReportPage>(nullptr));
        exporting::TrptPDFPage& page = file.AddPage(*papers.back());
        pages.push_back(PageObjects(i));
        for (Placed& placed : pages.back())
            page.AddObject(*placed.view);
    }
    file.PrepareDocumentId();
    const std::string path = scratch_.Path("pages.pdf");
    {
        // The stream is closed at the end of this block, before the outside tools open the file.
        rtl::TFileStream target(path, rtl::fmCreate);
        file.WriteTo(target);
    }
    export_test::ExpectQpdfClean(path);
    const std::string fonts = export_test::ToolOutput({"pdffonts", path});
    EXPECT_NE(fonts.find("Arial,Bold"), std::string::npos) << fonts;

    for (int i = 0; i < kPages; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        // At 96 dpi one pixel of the rendering is one unit of the report, so the bounds of a view
        // serve as pixel coordinates in both pictures. With no output name given, pdftoppm writes
        // the PNG to its standard output.
        const std::string png = export_test::ToolOutput({"pdftoppm", "-r", "96", "-png", "-singlefile", "-f",
                                                         std::to_string(i + 1), "-l", std::to_string(i + 1), path});
        const win::Image rendered = win::ReadPng(png);
        // A4 is 210 mm wide, which is 793.7 pixels at 96 dpi.
        ASSERT_GE(rendered.Width(), 793);
        const PixelAt pdf = [&](int x, int y) {
            const std::uint32_t p = rendered.Pixel(x, y);
            return Rgb{int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
        };
        // Made as large as the rendering, so that any area inside one is inside the other.
        report_test::Paper paper(rendered.Width(), rendered.Height());
        for (Placed& placed : pages[std::size_t(i)])
            placed.view->Draw(paper.Canvas(), 1, 1, 0, 0);
        // Red is the lowest byte here but the highest in the rendered image, so the two readers
        // take the bytes in opposite order.
        const PixelAt own = [&](int x, int y) {
            const gui::TColor c = paper.At(x, y);
            return Rgb{int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)};
        };

        for (const Placed& placed : pages[std::size_t(i)]) {
            const report::TrptView& view = *placed.view;
            const int left = int(view.Left()), top = int(view.Top());
            // The margin of 6 lets a box that is too large be seen as such, and gives a line of
            // height 0 twelve rows to be found in. The first page's fill, at 60, 80 and 200 by 90,
            // is searched from 54, 74 to 266, 176.
            const win::RECT area{left - 6, top - 6, left + int(view.Width()) + 6, top + int(view.Height()) + 6};
            if (placed.kind == Kind::Fill || placed.kind == Kind::Line) {
                const auto test = placed.kind == Kind::Fill ? std::function<bool(Rgb)>([&](Rgb p) { return Near(p, placed.colour); })
                                                            : std::function<bool(Rgb)>(Inked);
                const Box a = BoxWhere(pdf, area, test), b = BoxWhere(own, area, test);
                // An empty box still has its starting values, so the edge comparisons would mean
                // nothing; the test stops here instead.
                ASSERT_FALSE(a.Empty() || b.Empty()) << view.ClassName();
                EXPECT_LE(std::abs(a.left - b.left), 1) << view.ClassName();
                EXPECT_LE(std::abs(a.top - b.top), 1) << view.ClassName();
                EXPECT_LE(std::abs(a.right - b.right), 1) << view.ClassName();
                EXPECT_LE(std::abs(a.bottom - b.bottom), 1) << view.ClassName();
            } else if (placed.kind == Kind::Memo) {
                const Box a = BoxWhere(pdf, area, Inked), b = BoxWhere(own, area, Inked);
                ASSERT_FALSE(a.Empty() || b.Empty());
                // Text may be off by two pixels where fills and lines may be off by one.
                EXPECT_LE(std::abs(a.left - b.left), 2) << "memo at " << top;
                EXPECT_LE(std::abs(a.top - b.top), 2) << "memo at " << top;
                EXPECT_LE(std::abs(a.right - b.right), 2) << "memo at " << top;
                EXPECT_LE(std::abs(a.bottom - b.bottom), 2) << "memo at " << top;
                // Letters of another weight could fill the same box, so the mean over the area is
                // compared as well. The limit 255 * 8 / 100 comes to 20 levels, on the red channel
                // only.
                const Rgb ma = Mean(pdf, area), mb = Mean(own, area);
                EXPECT_LE(std::abs(ma.r - mb.r), 255 * 8 / 100) << "memo at " << top;
            } else {
                // Without the margin, as white around the picture would dilute a difference in
                // colour. The corners outside the ellipse still count, so a picture of the wrong
                // size also shifts the mean.
                const win::RECT inside{left, top, left + int(view.Width()), top + int(view.Height())};
                const Rgb ma = Mean(pdf, inside), mb = Mean(own, inside);
                // Each channel on its own may differ by at most 255 * 3 / 100, which is 7 levels
                // in whole numbers.
                for (const auto& [x, y] : {std::pair{ma.r, mb.r}, std::pair{ma.g, mb.g}, std::pair{ma.b, mb.b}})
                    EXPECT_LE(std::abs(x - y), 255 * 3 / 100) << "picture";
            }
        }
    }
}

}  // namespace
