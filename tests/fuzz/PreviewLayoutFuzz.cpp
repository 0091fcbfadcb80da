// Lays out any number of pages (0 .. 10,000) of any size (0 .. 20,000 pixels) at any zoom for any
// available width, then asks for page rectangles and the page at any point. Every index found is in the
// list or -1, and the rows keep their order from the top.
#include "report/rptPreviewWorkspace.h"
#include "tests/fuzz/FuzzInput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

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
