// The HTML export's pages as a browser draws them: each page document, in one file and one file a page,
// rendered by chromium headless at the page's size, holds each memo's text where the report's own drawing
// puts it, within 4 pixels. The place in the page is worked out from the views' bounds as the tables lay
// them out: the browser's 8-pixel body margin, each column its rounded width, each row its height divided
// by 1.03 and rounded (at least a pixel), and a one-pixel width row at the head of every table. Rules a
// pixel high and pictures drawn taller than their rows leave the rows below where they are, and
// in sight.

#include "report/export/rptExportHTML.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Numbers.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/views/rptView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/MemoInk.h"
#include "tests/support/HeadlessBrowser.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using exporting::TrptHTMLExport;
using export_test::InkBox;
using export_test::IsInk;
using export_test::ReportInk;

constexpr int kBodyMargin = 8;
constexpr int kTolerance = 4;

// Grid positions laid out as the tables write them: the offset of each boundary from the first.
class Layout {
public:
    explicit Layout(std::vector<double> edges, bool rows)
    {
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        edges_ = edges;
        offsets_.push_back(0);
        for (std::size_t i = 1; i < edges.size(); ++i) {
            long size = long(rtl::Round(rows ? (edges[i] - edges[i - 1]) / 1.03 : edges[i] - edges[i - 1]));
            if (rows && size == 0)
                size = 1;
            offsets_.push_back(offsets_.back() + size);
        }
    }
    long Offset(double edge) const
    {
        return offsets_[std::size_t(std::lower_bound(edges_.begin(), edges_.end(), edge) - edges_.begin())];
    }

private:
    std::vector<double> edges_;
    std::vector<long> offsets_;
};

class HtmlRenderTest : public export_test::ExportTest {
protected:
    HtmlRenderTest()
    {
        report_.ReportOptions()->Name = "Rendering";
        filter_.Report = &report_;
        filter_.SetShowProgress(false);
        filter_.SetFileName(folder_.Path("report.html"));
    }

    void Memo(int page, double left, double top, const std::u16string& text, double width = 120)
    {
        auto memo = std::make_unique<report::TrptMemoView>(nullptr);
        memo->SetText(text);
        Add(page, std::move(memo), left, top, width, 30);
    }
    // A horizontal line: a row a pixel high whose cells draw it with their top side.
    void Rule(int page, double left, double top, double width)
    {
        Add(page, std::make_unique<report::TrptLineView>(nullptr), left, top, width, 0);
    }
    // A filled ellipse, which goes into the page as a picture a pixel larger each way than the view.
    void Picture(int page, double left, double top, double width, double height)
    {
        auto ellipse = std::make_unique<report::TrptShapeView>(nullptr, report::skEllipse);
        ellipse->SetColor(gui::clBlue);
        Add(page, std::move(ellipse), left, top, width, height);
    }

    void Export()
    {
        ASSERT_TRUE(filter_.BeginExport());
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            filter_.BeginPage(&page_, int(i));
            for (report::TrptView* view : pages_[i])
                filter_.ExportObject(view);
            filter_.EndPage(&page_, int(i));
        }
        filter_.EndExport();
        ASSERT_EQ(report_.Errors().Count(), 0);
    }

    // The document as chromium draws it in a window of the given size.
    static win::Image Render(const std::string& document, int width, int height)
    {
        const testsupport::BrowserPicture shot = testsupport::HeadlessBrowser::Shared().Draw(document, width, height);
        EXPECT_EQ(shot.error, "");
        return win::ReadPng(shot.png);
    }

    // Every memo of the pages drawn into one picture is found where the tables put it, inked as the
    // report inks it, and every horizontal line is drawn along its row.
    void ExpectInPlace(const win::Image& shot, const std::vector<std::vector<report::TrptView*>>& pages)
    {
        std::vector<double> xs;
        for (const auto& page : pages)
            for (const report::TrptView* view : page) {
                xs.push_back(view->Left());
                xs.push_back(view->Left() + std::max(view->Width(), 1.0));
            }
        const Layout columns(xs, false);
        long tableTop = kBodyMargin;
        bool blank = true;
        for (const std::uint32_t pixel : shot.Pixels())
            blank = blank && !IsInk(pixel & 0xFFFFFF);
        EXPECT_FALSE(blank);
        for (const auto& page : pages) {
            // The first page's table starts at its first object; a later page's at the end of the page
            // before, which is the end of that page's lowest object.
            std::vector<double> ys;
            for (const report::TrptView* view : page) {
                ys.push_back(view->Top());
                ys.push_back(view->Top() + std::max(view->Height(), 1.0));
            }
            if (&page != &pages.front())
                ys.push_back(0);
            const Layout rows(ys, true);
            long bottom = 0;
            for (report::TrptView* view : page)
                bottom = std::max(bottom, rows.Offset(view->Top() + std::max(view->Height(), 1.0)));
            for (report::TrptView* view : page) {
                if (dynamic_cast<report::TrptLineView*>(view))
                    ExpectRuleDrawn(shot, kBodyMargin + columns.Offset(view->Left()),
                                    tableTop + 1 + rows.Offset(view->Top()), long(rtl::Round(view->Width())));
                auto* memo = dynamic_cast<report::TrptMemoView*>(view);
                if (!memo)
                    continue;
                SCOPED_TRACE(rtl::WideToAnsi(memo->Memo()->Text()));
                const InkBox report = ReportInk(*memo);
                ASSERT_FALSE(report.Empty());
                const long x = kBodyMargin + columns.Offset(memo->Left());
                const long y = tableTop + 1 + rows.Offset(memo->Top());
                InkBox found;
                for (long py = y + report.top - 10; py <= y + report.bottom + 10; ++py)
                    for (long px = x + report.left - 10; px <= x + report.right + 10; ++px)
                        if (px >= 0 && py >= 0 && px < shot.Width() && py < shot.Height()
                            && IsInk(shot.Pixel(int(px), int(py)) & 0xFFFFFF))
                            found.Add(px - x, py - y);
                ASSERT_FALSE(found.Empty());
                EXPECT_NEAR(found.left, report.left, kTolerance);
                EXPECT_NEAR(found.right, report.right, kTolerance);
                EXPECT_NEAR(found.top, report.top, kTolerance);
                EXPECT_NEAR(found.bottom, report.bottom, kTolerance);
            }
            tableTop += 1 + bottom;
        }
    }

    // Inked along nearly all of its length at its row, give or take a pixel.
    static void ExpectRuleDrawn(const win::Image& shot, long x, long y, long length)
    {
        long inked = 0;
        for (long px = x; px < x + length && px < shot.Width(); ++px) {
            bool ink = false;
            for (long py = std::max(0L, y - 1); py <= y + 1 && py < shot.Height(); ++py)
                ink = ink || IsInk(shot.Pixel(int(px), int(py)) & 0xFFFFFF);
            inked += ink;
        }
        EXPECT_GE(inked, length * 9 / 10) << "rule at " << x << "," << y;
    }

    report_test::Fakes fakes_;
    report::TrptReport report_{nullptr};
    report::TrptReportPage page_{nullptr};
    TrptHTMLExport filter_{nullptr};
    testsupport::ScratchFolder folder_;
    std::vector<std::vector<report::TrptView*>> pages_;

private:
    void Add(int page, std::unique_ptr<report::TrptView> view, double left, double top, double width, double height)
    {
        view->SetBounds(left, top, width, height);
        pages_.resize(std::max(pages_.size(), std::size_t(page + 1)));
        pages_[std::size_t(page)].push_back(view.get());
        views_.push_back(std::move(view));
    }

    std::vector<std::unique_ptr<report::TrptView>> views_;
};

TEST_F(HtmlRenderTest, PagesInOneFileAndOneFileAPage)
{
    // Short texts at different places, some sharing rows and columns; every page spans the same width, as
    // the tables of a multipage export are all as wide as the widest page.
    Memo(0, 40, 30, u"Fan");
    Memo(0, 400, 30, u"Pump");
    Memo(0, 100, 140, u"Belt");
    Memo(1, 40, 50, u"Duct");
    Memo(1, 400, 200, u"Hood");
    Memo(2, 40, 30, u"Gear");
    Memo(2, 250, 90, u"Cost");
    Memo(2, 400, 150, u"Flow");
    const int width = int(rtl::Round(page_.Width()));
    const int height = int(rtl::Round(page_.Height()));

    Export();
    const win::Image single = Render(folder_.Path("report.html"), width, 3 * height);
    EXPECT_EQ(single.Width(), width);
    EXPECT_EQ(single.Height(), 3 * height);
    ExpectInPlace(single, pages_);

    filter_.Multipage = true;
    Export();
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const win::Image shot =
            Render(folder_.Path("report.files/" + std::to_string(page + 1) + ".html"), width, height);
        EXPECT_EQ(shot.Width(), width);
        EXPECT_EQ(shot.Height(), height);
        ExpectInPlace(shot, {pages_[page]});
    }
}

// A ruled block, a picture taller than its rows are written with a rule just under it, and a line of
// narrow memos whose rounded widths add up to more than the table's width: the memos under the rules and
// the picture, and the last of the line, stay where the tables put them, and the picture leaves the rule
// under it in sight.
TEST_F(HtmlRenderTest, RulesPicturesAndNarrowColumnsKeepTheirPlaces)
{
    Memo(0, 40, 20, u"Head");
    for (int i = 0; i < 6; ++i)
        Rule(0, 40, 60 + 8 * i, 400);
    Memo(0, 40, 110, u"Ruled");
    Picture(0, 40, 150, 200, 400);
    Rule(0, 40, 553, 200);
    Memo(0, 300, 300, u"Beside");
    Memo(0, 40, 600, u"Under");
    // Columns 30.6 wide, each written 31; every other memo a row lower, so no two texts share a row.
    for (int i = 0; i < 20; ++i)
        Memo(0, 40 + 30.6 * i, 650 + 40 * (i % 2), u"AB", 30.6);
    const int width = int(rtl::Round(page_.Width()));
    const int height = int(rtl::Round(page_.Height()));

    Export();
    ExpectInPlace(Render(folder_.Path("report.html"), width, height), pages_);
}

}  // namespace
