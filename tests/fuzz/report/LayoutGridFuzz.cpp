// The layout grid of the RTF and HTML exports over one to three pages of any views: memos with any text
// and tag pairs, lines of negative and zero size, filled and unfilled rectangles, shadows, tiny pictures,
// links and anchors, with any grid options; then both exports of the same pages into memory. Every
// record's rectangle lies inside the grid, every occupied cell inside its record's rectangle, a record a
// cell refers to owns every cell of its rectangle, the RTF document's braces balance and the HTML
// document is UTF-8.
//
// Input: options (1 MergeFrames, 2 KeepEmptyRows, 4 FillBackground, 8 CropFill, 16 and 32 the tolerance),
// then objects: a kind byte (0 new page, 1 memo, 2 line, 3 rectangle, 4 shadowed memo, 5 picture, 6 linked
// memo) and its values; a text or link runs to a zero byte, as UTF-8.
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Streams.h"
#include "report/export/Exporting.h"
#include "report/export/rptExportHTML.h"
#include "report/export/rptExportMatrix.h"
#include "report/export/rptExportRTF.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptReport.h"
#include "tests/fuzz/ReportLibraries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

bool Start()
{
    fuzz::StartReportLibraries();
    exporting::initialize();
    return true;
}

constexpr double kTolerances[] = {0, 0.5, 3, 10};
constexpr const char* kTags[][2] = {{"<b>", "</b>"}, {"<i>", "</i>"}, {"<u>", "</u>"}, {"<sub>", "</sub>"},
                                    {"<font color=\"#FF0000\">", "</font>"}, {"<b>", ""}};

std::string TextTo0(fuzz::ByteReader& in)
{
    std::string text;
    while (in.More()) {
        const char c = char(in.Byte());
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

// The views of the pages; the run owns them.
struct Pages {
    std::vector<std::vector<report::TrptView*>> views{{}};
    std::vector<std::unique_ptr<report::TrptView>> owned;

    template <class T, class... Args>
    T& Add(Args... args)
    {
        owned.push_back(std::make_unique<T>(nullptr, args...));
        views.back().push_back(owned.back().get());
        return static_cast<T&>(*owned.back());
    }
};

void AddMemo(fuzz::ByteReader& in, Pages& pages, int kind)
{
    auto& memo = pages.Add<report::TrptMemoView>();
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    const double width = in.Byte() * 2;
    memo.SetBounds(left, top, width, in.Byte());
    const int flags = in.Byte();
    memo.AllowHTMLTags = flags & 1;
    memo.SetColor(flags & 2 ? gui::clNone : 0xE0F0FF);
    memo.Frame()->Typ = report::TrptFrameTypes((flags >> 2) & 0x0F);
    memo.Frame()->SetWidth((flags >> 6) + 1);
    memo.HAlign = report::TrptHAlign(in.Byte() % 4);
    if (kind == 4) {
        memo.Frame()->DropShadow = true;
        memo.Frame()->ShadowWidth = in.Byte() % 12;
    }
    std::u16string text = rtl::Utf8ToWide(TextTo0(in));
    const int tag = in.Byte();
    if (tag % 8 < 6)
        text = rtl::Utf8ToWide(kTags[tag % 8][0]) + text + rtl::Utf8ToWide(kTags[tag % 8][1]);
    // A lone surrogate, which no UTF-8 text carries.
    if (tag & 0x80)
        text.insert(text.size() / 2, 1, char16_t(0xD800 + (tag & 0x3F)));
    memo.Memo()->Clear();
    memo.Memo()->Add(text);
    if (kind == 6)
        memo.SetURL(TextTo0(in));
}

void AddLine(fuzz::ByteReader& in, Pages& pages)
{
    auto& line = pages.Add<report::TrptLineView>();
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    // Zero, negative and positive sizes alike.
    const int width = std::int8_t(in.Byte());
    const int height = std::int8_t(in.Byte());
    line.SetBounds(left, top, width % 4 == 0 ? 0 : width * 2, height % 4 == 0 ? 0 : height * 2);
    line.Frame()->SetWidth(in.Byte() % 6);
}

void AddRectangle(fuzz::ByteReader& in, Pages& pages)
{
    auto& shape = pages.Add<report::TrptShapeView>(report::skRectangle);
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    const double width = in.Byte();
    shape.SetBounds(left, top, width, in.Byte());
    const int flags = in.Byte();
    shape.SetColor(flags & 1 ? gui::clNone : 0x2040FF);
    shape.Frame()->Typ = report::TrptFrameTypes((flags >> 1) & 0x0F);
}

void AddPicture(fuzz::ByteReader& in, Pages& pages)
{
    const double left = in.Byte() * 3;
    const double top = in.Byte() * 4;
    const int width = 1 + in.Byte() % 8;
    const int height = 1 + in.Byte() % 8;
    if (in.Byte() & 1) {
        auto& shape = pages.Add<report::TrptShapeView>(report::skEllipse);
        shape.SetBounds(left, top, width, height);
        shape.SetColor(0x10A040);
        return;
    }
    auto& picture = pages.Add<report::TrptPictureView>();
    picture.SetBounds(left, top, width, height);
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(width, height);
    rtl::TMemoryStream file;
    bitmap.SaveToStream(file);
    file.SetPosition(0);
    picture.LoadPictureFromStream(file, true);
}

// The grid's invariants after Prepare.
void CheckGrid(const exporting::TrptIEMatrix& grid)
{
    const int columns = grid.ColumnTotal();
    const int rows = grid.RowCount();
    std::vector<bool> referenced(std::size_t(grid.RecordCount()), false);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const int record = grid.GetCell(x, y);
            if (record == -1)
                continue;
            fuzz::Check(record >= 0 && record < grid.RecordCount());
            referenced[std::size_t(record)] = true;
            int col = 0, row = 0, width = 0, height = 0;
            grid.GetObjectPos(record, col, row, width, height);
            fuzz::Check(x >= col && x < col + width && y >= row && y < row + height);
        }
    for (int record = 0; record < grid.RecordCount(); ++record) {
        int col = 0, row = 0, width = 0, height = 0;
        grid.GetObjectPos(record, col, row, width, height);
        fuzz::Check(col >= 0 && row >= 0 && width >= 0 && height >= 0);
        fuzz::Check(col + width <= columns && row + height <= rows);
        if (!referenced[std::size_t(record)])
            continue;
        for (int y = row; y < row + height; ++y)
            for (int x = col; x < col + width; ++x)
                fuzz::Check(grid.GetCell(x, y) == record);
    }
}

// Braces outside the escapes "\{", "\}" and "\\" open and close in pairs.
void CheckBraces(const std::string& rtf)
{
    long depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}')
            --depth;
        fuzz::Check(depth >= 0);
    }
    fuzz::Check(depth == 0);
}

// The filter driven as the export driver drives it, over the pages, into memory.
std::string Exported(report::TrptCustomExportFilter& filter, report::TrptReport& owner, const Pages& pages)
{
    report::TrptReportPage page(nullptr);
    rtl::TStringStream out;
    filter.Report = &owner;
    filter.SetShowProgress(false);
    filter.OutputStream = &out;
    if (!filter.BeginExport())
        return {};
    for (std::size_t i = 0; i < pages.views.size(); ++i) {
        filter.BeginPage(&page, int(i));
        for (report::TrptView* view : pages.views[i])
            filter.ExportObject(view);
        filter.EndPage(&page, int(i));
    }
    filter.EndExport();
    return out.DataString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    fuzz::ByteReader in(data, size);
    const int options = in.Byte();

    Pages pages;
    for (int objects = 0; in.More() && objects < 40; ++objects) {
        const int kind = in.Byte() % 7;
        switch (kind) {
        case 0:
            if (pages.views.size() < 3)
                pages.views.emplace_back();
            break;
        case 1:
        case 4:
        case 6: AddMemo(in, pages, kind); break;
        case 2: AddLine(in, pages); break;
        case 3: AddRectangle(in, pages); break;
        default: AddPicture(in, pages); break;
        }
    }

    // The report the grid and the exports take their options from and report their errors to.
    report::TrptReport& owner = fuzz::KeptReport();
    exporting::TrptIEMatrix grid;
    grid.ProgressVisible = false;
    grid.OwnerReport = &owner;
    grid.MergeFrames = options & 1;
    grid.KeepEmptyRows = options & 2;
    grid.FillBackground = options & 4;
    grid.CropFill = options & 8;
    grid.MergeTolerance = kTolerances[(options >> 4) & 3];
    for (const auto& page : pages.views) {
        for (report::TrptView* view : page)
            grid.AddObject(view);
        grid.AddPage(gui::poPortrait, 794, 1123, 10, 10, 10, 10);
    }
    grid.Prepare();
    CheckGrid(grid);

    exporting::TrptRTFExport rtf(nullptr);
    rtf.Wysiwyg = options & 16;
    CheckBraces(Exported(rtf, owner, pages));
    exporting::TrptHTMLExport html(nullptr);
    html.EmptyLines = options & 2;
    std::u16string read;
    fuzz::Check(rtl::TryUtf8ToWide(Exported(html, owner, pages), read));
    fuzz::Check(owner.Errors().Count() == 0);
    return 0;
}
