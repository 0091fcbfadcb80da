// A memo laid out and drawn at scale 1, at the layout's own 600 dpi (scale 6.25) and on a 300-dpi printer
// page: the same wrapped lines everywhere, and each line's ink as wide as its ink at 600 dpi, scaled.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/printing/PrintBackend.h"
#include "platform/printing/PrinterDC.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Numbers.h"
#include "platform/text/TextOut.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/DefaultFont.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using report::TrptMemoView;

const std::u16string kText = u"The fan runs at eighty percent of its rated flow for most of the year";

// The columns a row range of pixels holds ink in: first and last, -1 when none.
struct Span {
    int first = -1;
    int last = -1;
    int Width() const { return first < 0 ? 0 : last - first + 1; }
};

Span InkSpan(int width, int top, int bottom, const std::function<bool(int, int)>& inked)
{
    Span span;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y)) {
                span.first = span.first < 0 ? x : std::min(span.first, x);
                span.last = std::max(span.last, x);
            }
    return span;
}

// The ink width of a text drawn plainly in Arial 10 at 600 dpi: the layout's own width of it.
int LayoutInk(const std::u16string& text)
{
    report_test::Paper paper(6000, 160);
    const win::HDC dc = paper.DC();
    const win::LOGFONT face = report_test::DefaultFontFace();
    const win::HFONT font = win::CreateFontIndirect(&face);
    const win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SetBkMode(dc, win::TRANSPARENT);
    win::TextOutW(dc, 10, 10, text.data(), int(text.size()));
    win::SelectObject(dc, old);
    win::DeleteObject(font);
    return InkSpan(paper.Width(), 0, paper.Height(), [&](int x, int y) { return paper.At(x, y) != gui::clWhite; })
        .Width();
}

class MemoDrawTest : public report_test::ReportTest {
protected:
    MemoDrawTest()
    {
        memo.SetBounds(0, 0, 200, 80);
        memo.SetText(kText);
        memo.Font()->SetName("Arial");
        memo.Font()->SetSize(10);
    }

    std::vector<std::u16string> Wrapped() const
    {
        std::vector<std::u16string> lines;
        for (const report::TrptWrappedLine& line : memo.Drawer().WrappedLines())
            lines.push_back(line.text);
        return lines;
    }

    TrptMemoView memo{nullptr};
};

TEST_F(MemoDrawTest, ScreenAndPaperHaveTheSameLinesOfTheSameWidth)
{
    // On screen at two scales.
    std::vector<std::vector<std::u16string>> layouts;
    std::vector<std::vector<Span>> inks;
    const double scales[] = {1, 6.25};
    for (const double s : scales) {
        report_test::Paper paper(int(210 * s), int(90 * s));
        memo.Draw(paper.Canvas(), s, s, 0, 0);
        layouts.push_back(Wrapped());
        const int step = int(rtl::Round((83 / 6.25 + 2) * s));
        std::vector<Span> spans;
        for (std::size_t line = 0; line < layouts.back().size(); ++line) {
            const int top = memo.TextArea().top + int(line) * step;
            spans.push_back(InkSpan(paper.Width(), top, top + step,
                                    [&](int x, int y) { return paper.At(x, y) != gui::clWhite; }));
        }
        inks.push_back(spans);
    }

    // On a 300-dpi printer of the memory back end, at 100 %.
    auto backend = std::make_unique<win::MemoryPrintBackend>();
    win::MemoryPrintBackend& printer = *backend;
    printer.AddPrinter(win::MemoryPrintBackend::MakePrinter(
        "Office", {300, 300}, {win::Paper{"iso_a4_210x297mm", "A4", 21000, 29700, win::RECT{0, 0, 0, 0}}}));
    std::unique_ptr<win::PrintBackend> previous = win::SetPrintBackend(std::move(backend));
    {
        const win::HDC dc = win::CreateDCA(nullptr, "Office", nullptr, nullptr);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(win::GetDeviceCaps(dc, win::TECHNOLOGY), win::DT_RASPRINTER);
        win::DOCINFOA info;
        ASSERT_GT(win::StartDocA(dc, &info), 0);
        win::StartPage(dc);
        gui::TCanvas canvas;
        canvas.SetHandle(dc);
        memo.SetPrintingNow(true);
        memo.PrintScale = 1;
        memo.Draw(&canvas, 300 / 96.0, 300 / 96.0, 0, 0);
        memo.SetPrintingNow(false);
        layouts.push_back(Wrapped());
        canvas.SetHandle(nullptr);
        win::EndPage(dc);
        win::EndDoc(dc);
        win::DeleteDC(dc);
    }
    const win::MemoryPrintBackend::Page page = printer.Jobs().back().pages.back();
    win::SetPrintBackend(std::move(previous));

    ASSERT_GE(layouts[0].size(), 2u);
    EXPECT_EQ(layouts[1], layouts[0]);
    EXPECT_EQ(layouts[2], layouts[0]);

    // Every line's ink at scale s is its ink at 600 dpi times s / 6.25, within two pixels; the last line
    // of the paragraph is not stretched, so all lines take their own widths.
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("scale " + std::to_string(scales[k]));
        for (std::size_t line = 0; line < layouts[0].size(); ++line) {
            SCOPED_TRACE(int(line));
            const int expected = int(rtl::Round(LayoutInk(layouts[0][line]) / 6.25 * scales[k]));
            EXPECT_NEAR(inks[k][line].Width(), expected, 2);
        }
    }
    const double s = 300 / 96.0;
    const int step = int(rtl::Round((83 / 6.25 + 2) * s));
    const int top = int(rtl::Round(s * 1));
    const Span first = InkSpan(page.width, top, top + step,
                               [&](int x, int y) { return (page.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; });
    EXPECT_NEAR(first.Width(), int(rtl::Round(LayoutInk(layouts[0][0]) / 6.25 * s)), 2);
}

// A memo lays its text out in the same lines wherever it lies on the page. Its area rounded to whole
// pixels at its place is a pixel narrower at some places than at others: a heading given half a pixel
// more room than it takes broke its line there, and its one-line box showed its first word alone.
TEST_F(MemoDrawTest, TheLinesBreakAlikeWhereverTheMemoLies)
{
    const std::u16string heading = u"Pump Application";
    memo.SetText(heading);
    memo.Font()->SetSize(12);
    memo.Font()->SetStyle(1 << gui::fsBold);
    memo.CalcWidth();
    const double textWidth = memo.Drawer().TextWidth();
    memo.SetBounds(0, 0, textWidth + memo.HorizontalGaps() - 0.5, 19);
    const double height = memo.CalcHeight();
    for (int sixteenth = 0; sixteenth < 32; ++sixteenth) {
        const double left = 7 + sixteenth / 16.0;
        SCOPED_TRACE("at " + std::to_string(left));
        memo.SetLeft(left);
        EXPECT_EQ(memo.GetLaidOutText(true), heading);
        EXPECT_EQ(memo.CalcHeight(), height);
        report_test::Paper paper(200, 30);
        memo.Draw(paper.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(Wrapped(), std::vector<std::u16string>{heading});
    }
}

}  // namespace
