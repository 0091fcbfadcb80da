// Lays out any number of pages (0 .. 10,000) of any size (0 .. 20,000 pixels) at any zoom for any
// available width, then asks for page rectangles and the page at any point, and lays the same pages out
// in a workspace of any width, sets its scroll ranges and scrolls to any position of any page. Every
// index found is in the list or -1, the rows keep their order from the top, and the view stays in range.
// A zoom box text of up to 16 bytes is read as the preview window reads it.
#include "report/preview/rptPreviewForm.h"
#include "report/preview/rptPreviewWorkspace.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"

#include <algorithm>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool Start()
{
    fuzz::StartReportLibraries();
    return true;
}

int Int32(fuzz::ByteReader& in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | in.Byte();
    return int(value);
}

double Double(fuzz::ByteReader& in)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | in.Byte();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    fuzz::ByteReader in(data, size);
    report::TrptPageList list;
    const double zoom = Double(in);
    const int count = int((std::uint32_t(in.Byte()) << 8 | in.Byte()) % 10001);
    const int sizes = 1 + in.Byte() % 8;
    int w[8], h[8];
    for (int i = 0; i < sizes; ++i) {
        w[i] = int(std::uint32_t(Int32(in)) % 20001);
        h[i] = int(std::uint32_t(Int32(in)) % 20001);
    }
    for (int i = 0; i < count; ++i)
        list.AddPageSize(zoom, w[i % sizes], h[i % sizes]);
    list.ArrangePages(Int32(in));

    report::TrptPreviewWorkspace workspace(nullptr);
    workspace.SetZoom(zoom);
    for (int i = 0; i < count; ++i)
        workspace.AddPageSize(w[i % sizes], h[i % sizes]);
    workspace.SetBounds(0, 0, int(std::uint32_t(Int32(in)) % 100001), int(std::uint32_t(Int32(in)) % 100001));
    workspace.ArrangePages();
    workspace.UpdateScrollRanges();
    workspace.SetVPageSize(workspace.ClientHeight());
    const int page = Int32(in);
    workspace.ScrollToPagePosition(page, Double(in));
    workspace.ScrollToPageTop(page);
    // Wide arithmetic: the extent and the page size may lie anywhere in their range.
    const std::int64_t lastPos = std::max<std::int64_t>(0, std::int64_t(workspace.VExtent()) - workspace.VPageSize());
    fuzz::Check(workspace.VPos() >= 0 && workspace.VPos() <= lastPos);

    std::string zoomText;
    for (int i = in.Byte() % 17; i > 0; --i)
        zoomText += char(in.Byte());
    double typed = 1;
    if (report::rptZoomFromText(zoomText, typed))
        fuzz::Check(std::isfinite(typed));

    for (int i = 1; i < list.Count(); ++i)
        fuzz::Check(list.Items(i).OffsetY >= list.Items(i - 1).OffsetY);
    list.TotalExtent();
    while (in.More()) {
        const int y = Int32(in);
        const int x = Int32(in);
        const int found = list.PageAtPosition(y, x);
        fuzz::Check(found >= -1 && found < list.Count());
        const int index = Int32(in) % (list.Count() + 2);
        list.PageRect(index, x, (y & 1) != 0, Double(in));
    }
    return 0;
}
