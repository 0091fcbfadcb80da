// Speed of the report engine.
//
// Two pages: a report of two report pages shaped like the energy report (a title band each, with 12
// framed memos of two to four lines, 3 shapes, 2 lines and a 400 x 300 picture), prepared, then both
// pages drawn at 100 % into a 794 x 1123 bitmap; the reference draws the same texts in the same font,
// rectangles, lines and picture directly (ExtTextOutW, Rectangle, LineTo, StretchBlt) into the same
// bitmap, in the same rounds. Target: at most 5 times the reference.
//
// Long report: a data band of four memos (number, text, date, amount with a display format) over N rows,
// page header and footer with the page number, the file cache on with MaxMemSize 1; N = 10,000, 20,000
// and 40,000, each in a process of its own. Printed: pages per second prepared and drawn (every page
// once at 100 %), peak memory, the memory before preparing, and a plain loop that formats the same rows
// and writes the same page elements through the XML document, unloading old pages alike. Targets: peak
// memory at 40,000 rows at most 1.1 times that at 10,000; pages per second at 40,000 at least 0.9 times
// those at 10,000; preparing at most 10 times the plain loop.
//
// Long memo: one paragraph of 10, 30 and 100 KB, a bold word in every few, laid out by the text drawer
// 200 pixels wide; the plain loop measures the same text in one call and cuts it greedily at blanks.
// Target: the layout time grows with the text (100 KB at most 12 times 10 KB).

#include "bench/ReportBench.h"
#include "bench/Timing.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Shapes.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "tests/report/Paper.h"
#include "tests/report/PictureFiles.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using report::TrptReport;

constexpr int kPaperWidth = 794;
constexpr int kPaperHeight = 1123;

using bench::Add;
using bench::AddPage;
using bench::NoScript;

// --- two pages ---

struct Memo {
    double left, top;
    std::vector<std::u16string> lines;
};

std::vector<Memo> MemoLayout(int page)
{
    std::vector<Memo> memos;
    for (int i = 0; i < 12; ++i) {
        Memo memo{20.0 + (i % 3) * 230, 20.0 + (i / 3) * 80, {}};
        for (int line = 0; line < 2 + (i + page) % 3; ++line)
            memo.lines.push_back(u"Annual energy saving " + rtl::AnsiToWide(std::to_string(1000 * (i + 1) + line)) + u" kWh");
        memos.push_back(memo);
    }
    return memos;
}

std::string PictureFile()
{
    return report_test::BitmapFile(400, 300, gui::clGreen);
}

std::unique_ptr<TrptReport> EnergyReport()
{
    auto made = std::make_unique<TrptReport>(nullptr);
    made->EngineOptions()->NewSilentMode = report::simSilent;
    for (int p = 0; p < 2; ++p) {
        report::TrptReportPage* page = AddPage(*made, "Page" + std::to_string(p + 1));
        auto* title = Add<report::TrptReportTitle>(*page, "ReportTitle" + std::to_string(p + 1));
        title->SetBounds(0, 0, 718, 1000);
        const std::string n = std::to_string(p + 1) + "_";
        int i = 0;
        for (const Memo& layout : MemoLayout(p)) {
            auto* memo = Add<report::TrptMemoView>(*title, "Memo" + n + std::to_string(++i));
            memo->SetBounds(layout.left, layout.top, 220, 70);
            memo->AllowExpressions = false;
            memo->Frame()->Typ = 15;
            std::u16string text;
            for (const std::u16string& line : layout.lines)
                text += line + u"\r\n";
            memo->SetText(text);
        }
        for (int s = 0; s < 3; ++s)
            Add<report::TrptShapeView>(*title, "Shape" + n + std::to_string(s))->SetBounds(20 + s * 230, 340, 200, 40);
        for (int l = 0; l < 2; ++l)
            Add<report::TrptLineView>(*title, "Line" + n + std::to_string(l))->SetBounds(20, 400 + l * 10, 680, 0);
        auto* picture = Add<report::TrptPictureView>(*title, "Picture" + n);
        picture->SetBounds(20, 430, 400, 300);
        rtl::TStringStream bitmap(PictureFile());
        picture->LoadPictureFromStream(bitmap, true);
    }
    return made;
}

// The reference draws what the report's page shows, as a program drawing it itself would: the memos'
// font (Arial 10 pt, as a report object's font starts), their frames and the shapes with a pen and no
// fill, and the same picture, decoded once before the rounds.
class DirectDrawing {
public:
    explicit DirectDrawing(const std::string& pictureFile)
    {
        font_.SetPixelsPerInch(96);
        font_.SetName("Arial");
        font_.SetSize(10);
        rtl::TStringStream bytes(pictureFile);
        picture_.LoadFromStream(bytes);
    }

    void Draw(win::HDC dc, int page)
    {
        const win::HGDIOBJ oldFont = win::SelectObject(dc, font_.Handle());
        const win::HGDIOBJ oldPen = win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
        const win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
        const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
        // A memo's line step: the font's size in pixels and its line spacing of 2.
        const double step = 10 * 96 / 72.0 + 2;
        const int margin = int(std::lround(10 * report::fr01cm));
        for (const Memo& memo : MemoLayout(page)) {
            const int x = margin + int(memo.left);
            const int y = margin + int(memo.top);
            win::Rectangle(dc, x, y, x + 221, y + 71);
            int line = 0;
            for (const std::u16string& text : memo.lines)
                win::ExtTextOutW(dc, x + 2, y + 1 + int(step * line++), 0, nullptr, text.c_str(), win::UINT(text.size()), nullptr);
        }
        for (int s = 0; s < 3; ++s)
            win::Rectangle(dc, margin + 20 + s * 230, margin + 340, margin + 221 + s * 230, margin + 381);
        for (int l = 0; l < 2; ++l) {
            win::MoveToEx(dc, margin + 20, margin + 400 + l * 10, nullptr);
            win::LineTo(dc, margin + 700, margin + 400 + l * 10);
        }
        win::StretchBlt(dc, margin + 20, margin + 430, 400, 300, picture_.Canvas()->Handle(), 0, 0, 400, 300, win::SRCCOPY);
        win::SetBkMode(dc, oldMode);
        win::SelectObject(dc, oldBrush);
        win::SelectObject(dc, oldPen);
        win::SelectObject(dc, oldFont);
    }

private:
    gui::TFont font_;
    gui::TBitmap picture_;
};

void TwoPages()
{
    NoScript script;
    std::unique_ptr<TrptReport> energy = EnergyReport();
    report_test::Paper paper(kPaperWidth, kPaperHeight);
    DirectDrawing reference(PictureFile());
    const auto prepareAndDraw = [&] {
        energy->PrepareReport();
        for (int page = 0; page < energy->PreviewPages()->GetPageCount(); ++page)
            energy->PreviewPages()->DrawPage(page, paper.Canvas(), 1, 1, 0, 0);
    };
    const auto direct = [&] {
        for (int page = 0; page < 2; ++page)
            reference.Draw(paper.DC(), page);
    };
    const auto prepare = [&] { energy->PrepareReport(); };
    const auto draw = [&] {
        for (int page = 0; page < energy->PreviewPages()->GetPageCount(); ++page)
            energy->PreviewPages()->DrawPage(page, paper.Canvas(), 1, 1, 0, 0);
    };
    bench::Print("two pages: preparing", "drawing directly", bench::Compare(prepare, direct));
    bench::Print("two pages: drawing", "drawing directly", bench::Compare(draw, direct));
    bench::Print("two pages: preparing and drawing (target <= 5)", "drawing directly", bench::Compare(prepareAndDraw, direct));
}

// --- the long report ---

// Row values made from the record number, so the data take no memory of their own.
class Rows {
public:
    void Value(classes::TObject* sender, const std::string& field, rtl::Variant& value)
    {
        const int row = static_cast<report::TrptDataSet*>(sender)->RecNo + 1;
        if (field == "Number")
            value = row;
        else if (field == "Text")
            value = "Drive " + std::to_string(row % 97) + " on fan line " + std::to_string(row % 13);
        else if (field == "Date")
            value = rtl::Variant::FromDate(45000 + row % 365);
        else
            value = row * 12.345;
    }
};

class PageNumbers {
public:
    void BeforePrint(report::TrptReportComponent* object)
    {
        if (auto* memo = dynamic_cast<report::TrptMemoView*>(object); memo && memo->Name().starts_with("PageNumber"))
            memo->SetText("Page " + std::to_string(report->PreviewPages()->WorkPage + 1));
    }
    TrptReport* report = nullptr;
};

report::TrptMemoView* AddField(report::TrptBand& band, const std::string& field, double left, report::TrptDataSet& data)
{
    auto* memo = Add<report::TrptMemoView>(band, field);
    memo->SetBounds(left, 0, 150, 18);
    memo->SetDataSet(&data);
    memo->SetDataField(field);
    return memo;
}

struct LongFigures {
    double prepareSeconds = 0;
    double drawSeconds = 0;
    double plainSeconds = 0;
    int pages = 0;
    long rssBeforeKiB = 0;
};

long SelfPeakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

using bench::Seconds;

// The store's own cost: the same rows formatted and written as page elements, old pages unloaded.
double PlainLoop(int rows, int rowsPerPage)
{
    return Seconds([&] {
        report::TrptXMLDocument document;
        report::TrptXMLItem& pages = document.Root().FindItem("previewpages");
        Rows values;
        report::TrptUserDataSet data(nullptr);
        std::int64_t size = 0;
        for (int row = 0; row < rows; ++row) {
            if (row % rowsPerPage == 0) {
                if (size > 1024 * 1024) {
                    for (int i = pages.Count() - 2; i >= 0 && pages.Items(i).Loaded(); --i)
                        document.UnloadItem(pages.Items(i));
                    size = 0;
                }
                report::TrptXMLItem& page = pages.Add();
                page.SetName("page0");
                page.SetUnloadable(pages.Count() > 2);
                for (const char* band : {"b1", "b3"}) {
                    report::TrptXMLItem& item = page.Add();
                    item.SetName(band);
                    item.SetText(" t=\"0\"");
                }
            }
            data.RecNo = row;
            report::TrptXMLItem& band = pages.Items(pages.Count() - 1).Add();
            band.SetName("b2");
            band.SetText(" t=\"" + rtl::FloatToStr(18.0 * (row % rowsPerPage)) + "\"");
            for (const char* field : {"Number", "Text", "Date", "Amount"}) {
                rtl::Variant value;
                values.Value(&data, field, value);
                const std::string text = std::string(field) == "Amount" ? rtl::FormatFloat("#,##0.00", value.ToDouble())
                                                                         : rtl::VarToStr(value);
                report::TrptXMLItem& memo = band.Add();
                memo.SetName("m1");
                memo.SetText(" u=\"" + text + "\"");
                size += std::int64_t(sizeof(report::TrptXMLItem) + text.size() + 24);
            }
        }
    });
}

LongFigures LongRun(int rows)
{
    bench::StartReportLibraries();
    NoScript script;
    TrptReport longReport(nullptr);
    longReport.EngineOptions()->NewSilentMode = report::simSilent;
    longReport.EngineOptions()->UseFileCache = true;
    longReport.EngineOptions()->MaxMemSize = 1;
    Rows values;
    report::TrptUserDataSet data(nullptr);
    data.SetUserName("Rows");
    data.RangeEnd = report::reCount;
    data.RangeEndCount = rows;
    data.OnNewGetValue = rtl::MethodOf<&Rows::Value>(&values);
    longReport.DataSets()->Add()->SetDataSet(&data);
    report::TrptReportPage* page = AddPage(longReport, "Page1");
    auto* header = Add<report::TrptPageHeader>(*page, "PageHeader1");
    header->SetBounds(0, 0, 718, 30);
    Add<report::TrptMemoView>(*header, "PageNumberTop")->SetBounds(0, 0, 200, 18);
    auto* band = Add<report::TrptMasterData>(*page, "MasterData1");
    band->SetBounds(0, 50, 718, 18);
    band->SetDataSet(&data);
    AddField(*band, "Number", 0, data);
    AddField(*band, "Text", 150, data);
    AddField(*band, "Date", 300, data)->DisplayFormat()->Kind = report::fkDateTime;
    report::TrptMemoView* amount = AddField(*band, "Amount", 450, data);
    amount->DisplayFormat()->Kind = report::fkNumeric;
    amount->DisplayFormat()->FormatStr = "#,##0.00";
    auto* footer = Add<report::TrptPageFooter>(*page, "PageFooter1");
    footer->SetBounds(0, 200, 718, 30);
    Add<report::TrptMemoView>(*footer, "PageNumberBottom")->SetBounds(0, 0, 200, 18);
    PageNumbers numbers;
    numbers.report = &longReport;
    longReport.OnBeforePrint = rtl::MethodOf<&PageNumbers::BeforePrint>(&numbers);

    LongFigures figures;
    figures.rssBeforeKiB = SelfPeakKiB();
    figures.prepareSeconds = Seconds([&] { longReport.PrepareReport(); });
    figures.pages = longReport.PreviewPages()->GetPageCount();
    report_test::Paper paper(kPaperWidth, kPaperHeight);
    figures.drawSeconds = Seconds([&] {
        for (int i = 0; i < figures.pages; ++i)
            longReport.PreviewPages()->DrawPage(i, paper.Canvas(), 1, 1, 0, 0);
    });
    const int rowsPerPage = figures.pages > 0 ? (rows + figures.pages - 1) / figures.pages : rows;
    figures.plainSeconds = PlainLoop(rows, rowsPerPage);
    return figures;
}

struct ChildResult {
    LongFigures figures;
    long peakKiB = 0;
};

ChildResult InChild(int rows)
{
    int ends[2];
    if (::pipe(ends) != 0)
        std::exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const LongFigures figures = LongRun(rows);
        if (::write(ends[1], &figures, sizeof(figures)) != sizeof(figures))
            std::_Exit(1);
        std::_Exit(0);
    }
    ::close(ends[1]);
    ChildResult result;
    if (::read(ends[0], &result.figures, sizeof(result.figures)) != sizeof(result.figures)) {
        std::fprintf(stderr, "report_engine_bench: the run of %d rows failed\n", rows);
        std::exit(1);
    }
    ::close(ends[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    result.peakKiB = usage.ru_maxrss;
    return result;
}

void LongReport()
{
    std::vector<std::pair<int, ChildResult>> results;
    for (const int rows : {10000, 20000, 40000}) {
        const ChildResult result = InChild(rows);
        const LongFigures& f = result.figures;
        std::printf("long report, %5d rows: %4d pages; prepared %7.1f pages/s, drawn %7.1f pages/s; peak %6.1f MiB "
                    "(before preparing %6.1f MiB); plain loop %7.3f s, preparing %7.3f s, ratio %5.2f\n",
                    rows, f.pages, f.pages / f.prepareSeconds, f.pages / f.drawSeconds, result.peakKiB / 1024.0,
                    f.rssBeforeKiB / 1024.0, f.plainSeconds, f.prepareSeconds, f.prepareSeconds / f.plainSeconds);
        results.emplace_back(rows, result);
    }
    const ChildResult& small = results.front().second;
    const ChildResult& large = results.back().second;
    const auto rate = [](const LongFigures& f, double seconds) { return f.pages / seconds; };
    std::printf("40,000 against 10,000 rows: peak memory %.2f (target <= 1.1); pages/s prepared %.2f, drawn %.2f "
                "(targets >= 0.9); preparing against the plain loop at 40,000: %.2f (target <= 10)\n",
                double(large.peakKiB) / double(small.peakKiB),
                rate(large.figures, large.figures.prepareSeconds) / rate(small.figures, small.figures.prepareSeconds),
                rate(large.figures, large.figures.drawSeconds) / rate(small.figures, small.figures.drawSeconds),
                large.figures.prepareSeconds / large.figures.plainSeconds);
}

// The same paragraph measured in one call and cut greedily at blanks.
double PlainWrap(const std::u16string& plain, double width)
{
    return Seconds([&] {
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        win::LOGFONT face;
        face.lfHeight = -83;
        face.lfFaceName = "Arial";
        const win::HFONT font = win::CreateFontIndirect(&face);
        const win::HGDIOBJ old = win::SelectObject(dc, font);
        std::vector<int> extents(plain.size());
        win::SIZE size;
        win::GetTextExtentExPointW(dc, plain.data(), int(plain.size()), 0, nullptr, extents.data(), &size);
        std::vector<std::u16string> lines;
        const int limit = int(width * 6.25);
        std::size_t start = 0;
        std::size_t blank = 0;
        int base = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] == u' ')
                blank = i;
            if (extents[i] - base > limit && blank > start) {
                lines.push_back(plain.substr(start, blank - start));
                start = blank + 1;
                base = extents[blank];
            }
        }
        lines.push_back(plain.substr(start));
        bench::Keep(double(lines.size()));
        win::SelectObject(dc, old);
        win::DeleteObject(font);
        win::DeleteDC(dc);
    });
}

void LongMemo()
{
    constexpr double kWidth = 200;
    std::vector<double> seconds;
    const int sizes[] = {10, 30, 100};
    for (const int kib : sizes) {
        std::u16string tagged;
        std::u16string plain;
        for (int i = 0; plain.size() < std::size_t(kib) * 1024; ++i) {
            tagged += i % 5 == 0 ? u"<b>bold</b> " : u"plain ";
            plain += i % 5 == 0 ? u"bold " : u"plain ";
        }
        gui::TFont font;
        font.SetName("Arial");
        font.SetSize(10);
        report::TrptDrawText drawer;
        drawer.SetFont(font);
        drawer.SetOptions(true, true, 0, true, true, false, false);
        drawer.SetDimensions({0, 0, kWidth, 1000}, {0, 0, int(kWidth), 1000}, 0, 1, 1);
        const double laidOut = Seconds([&] { drawer.LayOut({tagged}); });
        const double reference = PlainWrap(plain, kWidth);
        std::printf("long memo, %3d KB paragraph: %5zu lines laid out in %7.3f s; plain loop %7.4f s, ratio %6.1f\n", kib,
                    drawer.WrappedLines().size(), laidOut, reference, laidOut / reference);
        seconds.push_back(laidOut);
    }
    std::printf("100 KB against 10 KB: layout time %.1f (target <= 12)\n", seconds.back() / seconds.front());
}

}  // namespace

int main()
{
    // The long runs fork before this process starts anything.
    LongReport();
    bench::StartReportLibraries();
    TwoPages();
    LongMemo();
    return 0;
}
