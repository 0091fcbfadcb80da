#include "platform/printing/detail/Banding.h"

#include "platform/printing/detail/RowWriter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace win {

using namespace detail;

namespace {

// Small enough to stay in the processor's cache while it is cleared, drawn on and converted to rows: a page
// drawn once for each band costs less than a band that goes out to memory three times.
constexpr std::int64_t kBandBytes = std::int64_t{1} << 20;

std::atomic<int> bandThickness{0};

int Thickness(int across)
{
    const int wanted = bandThickness.load();
    if (wanted > 0) {
        return wanted;
    }
    return static_cast<int>(std::max<std::int64_t>(1, kBandBytes / (std::int64_t{std::max(across, 1)} * 4)));
}

// Rec. 601 luma, rounded.
std::uint8_t Grey(std::uint32_t pixel)
{
    const std::uint32_t r = (pixel >> 16) & 0xFF;
    const std::uint32_t g = (pixel >> 8) & 0xFF;
    const std::uint32_t b = pixel & 0xFF;
    return static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

// One output row from count pixels, each step words apart (1 when the band's rows are the sheet's). A
// loop of its own for each kind of row, so that no pixel tests the kind and the plain rows of colour
// pages, nearly all there are, run as straight copies.
template <bool Color, bool Mirrored, bool Adjacent>
void PutPixels(std::uint8_t* out, const std::uint32_t* first, std::ptrdiff_t step, int count)
{
    if constexpr (Adjacent) {
        step = 1;
    }
    // Each pixel but the last is stored as four bytes R G B 0 in one write, whose 0 the next pixel's
    // red overwrites; the last one's three bytes end the row.
    const int whole = Color ? count - 1 : count;
    for (int i = 0; i < whole; ++i) {
        const std::uint32_t pixel = first[(Mirrored ? count - 1 - i : i) * step];
        if constexpr (Color) {
            const std::uint32_t bytes =
                std::endian::native == std::endian::little ? __builtin_bswap32(pixel) >> 8 : pixel << 8;
            std::memcpy(out, &bytes, 4);
            out += 3;
        } else {
            *out++ = Grey(pixel);
        }
    }
    if (Color && count > 0) {
        const std::uint32_t pixel = first[(Mirrored ? 0 : count - 1) * step];
        out[0] = static_cast<std::uint8_t>(pixel >> 16);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel);
    }
}

#if defined(__x86_64__)
// The plain colour rows four pixels to a shuffle, where the processor has one (nearly all have): each group
// is stored as sixteen bytes whose last four the next group overwrites, and the row's last pixels are left
// to the loop above so that no store passes the row's end. Answers the pixels done.
__attribute__((target("ssse3"))) int PutColorGroups(std::uint8_t* out, const std::uint32_t* first, int count)
{
    // The bytes of four pixels B G R x in memory, as R G B.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int done = 0;
    for (; done + 6 <= count; done += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::ptrdiff_t(3) * done), _mm_shuffle_epi8(pixels, order));
    }
    return done;
}

bool Shuffles()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return supported;
}
#endif

void PutRow(std::uint8_t* out, const std::uint32_t* first, std::ptrdiff_t step, int count, bool color, bool mirrored)
{
    if (color && !mirrored && step == 1) {
#if defined(__x86_64__)
        if (Shuffles()) {
            const int done = PutColorGroups(out, first, count);
            return PutPixels<true, false, true>(out + std::ptrdiff_t(3) * done, first + done, 1, count - done);
        }
#endif
        return PutPixels<true, false, true>(out, first, step, count);
    }
    if (color) {
        return mirrored ? PutPixels<true, true, false>(out, first, step, count)
                        : PutPixels<true, false, false>(out, first, step, count);
    }
    return mirrored ? PutPixels<false, true, false>(out, first, step, count)
                    : PutPixels<false, false, false>(out, first, step, count);
}

// A surface context the bands are drawn on, deleted with it.
class BandContext {
public:
    BandContext(Surface& surface, const Device& device)
    {
        dc_ = CreateDeviceSurfaceDC(surface, device, POINT{});
        if (!dc_) {
            throw EPrintError("The page cannot be drawn: no room for a device context", ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    ~BandContext() { DeleteDC(dc_); }
    BandContext(const BandContext&) = delete;
    BandContext& operator=(const BandContext&) = delete;

    // Draws the page with device point (0, 0) at the surface pixel origin.
    void Draw(const PageList& page, Surface& surface, POINT origin, const RECT& printable)
    {
        auto lock = LockGdi();
        DeviceContext& context = *FindDC(dc_);
        surface.Fill(surface.Bounds(), 0x00FFFFFF);
        context.surfaceOrigin = origin;
        context.systemClip = Region(printable);
        // The surface's pixel (0, 0) is device point -origin.
        page.Draw(context, RECT{-origin.x, -origin.y, surface.Width() - origin.x, surface.Height() - origin.y});
    }

private:
    HDC dc_ = nullptr;
};

}  // namespace

void detail::SetBandThickness(int thickness)
{
    bandThickness.store(std::max(thickness, 0));
}

bool detail::BandPage(const PageList& page, const Device& device, const PageGeometry& geometry, bool color,
                      RowOrder order, PrintJob& job, const std::function<bool()>& keepGoing)
{
    const int width = geometry.physical.cx;
    const int height = geometry.physical.cy;
    const RECT printable{0, 0, geometry.printable.cx, geometry.printable.cy};
    // Turned, a band is a strip of columns, whose columns become the sheet's rows from the right.
    const int across = order.turned ? height : width;
    const int lines = order.turned ? width : height;
    const int thickness = std::min(Thickness(across), std::max(lines, 1));
    Surface surface = order.turned ? Surface(thickness, height) : Surface(width, thickness);
    BandContext context(surface, device);
    const std::size_t rowBytes = std::size_t(across) * (color ? 3 : 1);
    const std::size_t bandBytes = std::size_t(thickness) * rowBytes;
    // Output lines 0 .. lines - 1 in order; line k is row k of the page, or column lines - 1 - k turned.
    const int bands = (lines + thickness - 1) / std::max(thickness, 1);
    // Two bands of rows: the job takes one while the next band is drawn into the other. Every row handed on
    // is written whole first. A page of one band has nothing to draw meanwhile: the job takes its rows on
    // this thread, and a preview-sized page costs no thread.
    const bool overlapped = bands > 1;
    const auto rows = std::make_unique_for_overwrite<std::uint8_t[]>((overlapped ? 2 : 1) * bandBytes);
    std::optional<RowWriter> writer;
    if (overlapped) {
        writer.emplace(job);
    }

    for (int band = 0; band < bands; ++band) {
        const int index = order.bottomUp ? bands - 1 - band : band;
        const int first = index * thickness;
        const int count = std::min(thickness, lines - first);
        // The band's page area: rows first .. first + count - 1, or turned the columns of those lines.
        const int start = order.turned ? width - first - count : first;
        const POINT origin = order.turned ? POINT{geometry.offset.x - start, geometry.offset.y}
                                          : POINT{geometry.offset.x, geometry.offset.y - start};
        context.Draw(page, surface, origin, printable);
        std::uint8_t* const bandRows = rows.get() + std::size_t(band % 2) * bandBytes;
        for (int k = 0; k < count; ++k) {
            const int line = order.bottomUp ? count - 1 - k : k;
            std::uint8_t* out = bandRows + std::size_t(k) * rowBytes;
            if (order.turned) {
                // Line first + line is page column width - 1 - (first + line), at band column count - 1 - line.
                const int column = count - 1 - line;
                PutRow(out, surface.Row(0) + column, surface.Stride() / 4, height, color, order.mirrored);
            } else {
                PutRow(out, surface.Row(line), 1, width, color, order.mirrored);
            }
        }
        if (writer) {
            writer->Write(bandRows, count);
        } else {
            job.WriteRows(bandRows, count);
        }
        if (band + 1 < bands && !keepGoing()) {
            return false;
        }
    }
    if (writer) {
        writer->Wait();
    }
    return true;
}

}  // namespace win
