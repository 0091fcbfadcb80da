/*
 * Holds bitmaps in two forms: bits in the bitmap's own depth, which a caller may write through a
 * plain pointer, and a surface of 32-bit pixels to draw on. At 32 bits both are the same memory;
 * at other depths Load carries the caller's writes to the surface, Touch notes what was drawn, and
 * Flush puts that back into the bits. A third copy, the mirror, holds the bits as they were when
 * both sides last agreed, so a difference from it means the caller wrote. The order is Load, draw,
 * Touch, then Flush before the bits are read. The API functions take the GDI lock, have ParseDib
 * turn a header into a DibFormat, and convert rows with ReadPixels and WritePixels.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/detail/Bitmap.h"
#include "platform/gdi/detail/Blit.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Surface.h"
#include "platform/rtl/Exceptions.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/RasterDevice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>

namespace win {

using namespace detail;

namespace {

// Depth 0 is refused too, so the divisions by bitsPerPixel further down have a divisor.
bool ValidDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 ||
           bitsPerPixel == 32;
}

// Throws instead of returning an error, since it runs in the constructor's initializer list;
// AddBitmap turns the exceptions into last-error codes.
int CheckedRowBytes(int width, int height, int bitsPerPixel)
{
    if (!ValidDepth(bitsPerPixel)) {
        throw rtl::EInvalidArgument("A bitmap of " + std::to_string(bitsPerPixel) + " bits per pixel is not supported");
    }
    if (width < 0 || height < 0) {
        throw rtl::EInvalidArgument("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels has a negative size");
    }
    // The product is taken in 64 bits: 100000 x 100000 is 10,000,000,000, which would overflow an
    // int before the comparison.
    if (std::int64_t{width} * height > Surface::MaxPixels) {
        throw rtl::EOutOfResources("A bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels is too large");
    }
    return DibRowBytes(width, bitsPerPixel);
}

// The byte count is rounded up to whole 32-bit words, 10 bytes taking 3 words, because at 32 bits
// per pixel the surface uses this memory directly as its pixels.
rtl::ZeroedWords AllocateBits(int rowBytes, int height)
{
    try {
        return rtl::ZeroedWords((static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height) + 3) / 4);
    } catch (const std::bad_alloc&) {
        throw rtl::EOutOfResources("Not enough memory for a bitmap of " + std::to_string(rowBytes) + " x " +
                                   std::to_string(height) + " bytes");
    }
}

// The colours of a device-dependent bitmap of few bits, and of device-independent bits asked for in a
// depth other than the bitmap's: black and white; the sixteen colours of the classic scheme's base
// set; a 6 x 6 x 6 colour cube followed by grey steps.
std::vector<std::uint32_t> DefaultPalette(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return {0x000000, 0xFFFFFF};
    case 4:
        return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    case 8: {
        std::vector<std::uint32_t> palette;
        for (std::uint32_t r = 0; r < 6; ++r) {
            for (std::uint32_t g = 0; g < 6; ++g) {
                for (std::uint32_t b = 0; b < 6; ++b) {
                    // Six levels 51 apart reach from 0 to 255, and the colour of levels r, g, b
                    // lands at index 36r + 6g + b, which makes 216 entries.
                    palette.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
                }
            }
        }
        // The remaining 40 entries are greys from 6 (255 / 41) to 248 (40 * 255 / 41). Black and
        // white are left out of the ramp, as the cube already has them at its ends.
        for (std::uint32_t step = 1; palette.size() < 256; ++step) {
            const std::uint32_t grey = step * 255 / 41;
            palette.push_back(grey << 16 | grey << 8 | grey);
        }
        return palette;
    }
    default:
        return {};
    }
}

// Chooses where drawing happens: on pixels of the surface's own for depths that need converting,
// or straight on the bits at 32 bits per pixel. In the second case the surface points into memory,
// which must live at least as long.
Surface WorkingSurface(int width, int height, int bitsPerPixel, bool topDown, rtl::ZeroedWords& memory)
{
    if (bitsPerPixel != 32) {
        return Surface(width, height);
    }
    // Height 0 goes this way too, since the start below would lie a row before the memory.
    if (topDown || height == 0) {
        return Surface(width, height, memory.data(), width);
    }
    // Bottom-up bits keep the top row last, so the surface starts there and steps backwards: with
    // 3 rows of 10 pixels row 0 is at word 20 and row 2 at word 0.
    return Surface(width, height, memory.data() + static_cast<std::ptrdiff_t>(height - 1) * width, -width);
}

// Between rows of bits and rows of 0x00RRGGBB pixels: the pixels x0 .. x1 - 1 of a row, pixels[x] the
// pixel of column x.
constexpr std::uint32_t Expand5(std::uint32_t value) { return (value << 3) | (value >> 2); }

// The bits pointer is the start of the row, not of column x0, and the output is indexed by column
// as well, so a part of a row can be read straight into its place on the surface.
void ReadPixels(const std::uint8_t* bits, int bitsPerPixel, const std::vector<std::uint32_t>& palette, int x0, int x1,
                std::uint32_t* pixels)
{
    // An index beyond the palette reads as black instead of reaching past the vector.
    const auto colour = [&palette](unsigned index) { return index < palette.size() ? palette[index] : 0u; };
    switch (bitsPerPixel) {
    case 1:
        for (int x = x0; x < x1; ++x) {
            // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
            pixels[x] = colour((bits[x / 8] >> (7 - x % 8)) & 1);
        }
        break;
    case 4:
        for (int x = x0; x < x1; ++x) {
            // The even column of a pair sits in the high half of the byte, so columns 4 and 5 are
            // the high and low halves of byte 2.
            pixels[x] = colour(x % 2 ? bits[x / 2] & 0x0F : bits[x / 2] >> 4);
        }
        break;
    case 8:
        for (int x = x0; x < x1; ++x) {
            pixels[x] = colour(bits[x]);
        }
        break;
    case 16:
        for (int x = x0; x < x1; ++x) {
            // The value is put together byte by byte, low byte first, so the row needs no 16-bit
            // alignment.
            const std::uint32_t value = bits[x * 2] | std::uint32_t{bits[x * 2 + 1]} << 8;
            // Five bits per colour, the top bit ignored. Expand5 repeats the upper bits below the
            // value, so 31 becomes 248 + 7 = 255 and full white stays white, where a plain shift
            // would stop at 248.
            pixels[x] = Expand5(value >> 10 & 0x1F) << 16 | Expand5(value >> 5 & 0x1F) << 8 | Expand5(value & 0x1F);
        }
        break;
    case 24:
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = bits + x * 3;
            // The bytes lie in the order blue, green, red.
            pixels[x] = std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
        }
        break;
    default:
        // The pixels have the same layout on both sides, so the top byte is carried along
        // unchanged.
        std::memcpy(pixels + x0, bits + static_cast<std::ptrdiff_t>(x0) * 4, static_cast<std::size_t>(x1 - x0) * 4);
        break;
    }
}

void ReadRow(const std::uint8_t* bits, int bitsPerPixel, const std::vector<std::uint32_t>& palette, int width,
             std::uint32_t* pixels)
{
    ReadPixels(bits, bitsPerPixel, palette, 0, width, pixels);
}

// Finds the palette index closest to a colour and remembers the answers. It refers to the caller's
// palette without copying it, so the palette must outlive it and stay unchanged, or the remembered
// indices would be stale.
class NearestIndex {
public:
    explicit NearestIndex(const std::vector<std::uint32_t>& palette) : palette_(palette) {}

    unsigned operator()(std::uint32_t pixel)
    {
        // The top byte takes no part in the match. Clearing it also keeps a pixel of 0xFFFFFFFF
        // from being taken for the starting value of lastPixel_, which has no index yet.
        pixel &= 0x00FFFFFF;
        // Rows often hold runs of one colour; these are answered without a hash lookup.
        if (pixel == lastPixel_) {
            return lastIndex_;
        }
        lastPixel_ = pixel;
        lastIndex_ = Search(pixel);
        return lastIndex_;
    }

private:
    unsigned Search(std::uint32_t pixel)
    {
        const auto found = cache_.find(pixel);
        if (found != cache_.end()) {
            return found->second;
        }
        // Stays 0 for an empty palette, as the loop then finds nothing.
        unsigned best = 0;
        long bestDistance = -1;
        for (unsigned index = 0; index < palette_.size(); ++index) {
            const long dr = static_cast<long>(pixel >> 16) - static_cast<long>(palette_[index] >> 16 & 0xFF);
            const long dg = static_cast<long>(pixel >> 8 & 0xFF) - static_cast<long>(palette_[index] >> 8 & 0xFF);
            const long db = static_cast<long>(pixel & 0xFF) - static_cast<long>(palette_[index] & 0xFF);
            // Squared distance over red, green and blue. In a black and white palette 0x808080 is
            // 3 * 128 * 128 = 49152 from black and 3 * 127 * 127 = 48387 from white, so it becomes
            // white. The largest sum, 195075, fits a long.
            const long distance = dr * dr + dg * dg + db * db;
            // A negative bestDistance means no entry was looked at yet. The strict comparison
            // gives a tie, or a colour listed twice, to the lower index.
            if (bestDistance < 0 || distance < bestDistance) {
                best = index;
                bestDistance = distance;
            }
        }
        cache_.emplace(pixel, best);
        return best;
    }

    const std::vector<std::uint32_t>& palette_;
    std::unordered_map<std::uint32_t, unsigned> cache_;
    std::uint32_t lastPixel_ = 0xFFFFFFFF;  // no pixel: pixels have a clear top byte here
    unsigned lastIndex_ = 0;
};

// The pixels x0 .. x1 - 1 of a row into its bits; pixels[x] is the pixel of column x.
void WritePixels(const std::uint32_t* pixels, int x0, int x1, int bitsPerPixel, NearestIndex& nearest, std::uint8_t* bits)
{
    switch (bitsPerPixel) {
    case 1:
        for (int x = x0; x < x1; ++x) {
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            // One bit changes and the other seven pixels of the byte keep theirs, so a range may
            // start or end inside a byte.
            bits[x / 8] = static_cast<std::uint8_t>((nearest(pixels[x]) & 1) ? bits[x / 8] | bit : bits[x / 8] & ~bit);
        }
        break;
    case 4:
        for (int x = x0; x < x1; ++x) {
            const auto index = static_cast<std::uint8_t>(nearest(pixels[x]) & 0x0F);
            // The other half of the byte belongs to the neighbouring column and is kept.
            bits[x / 2] = static_cast<std::uint8_t>(x % 2 ? (bits[x / 2] & 0xF0) | index : (bits[x / 2] & 0x0F) | index << 4);
        }
        break;
    case 8:
        for (int x = x0; x < x1; ++x) {
            bits[x] = static_cast<std::uint8_t>(nearest(pixels[x]));
        }
        break;
    case 16:
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t pixel = pixels[x];
            // Drops the low three bits of each colour. This undoes Expand5 exactly: 16 was read as
            // 132, and 132 >> 3 is 16 again, so reading and writing back leaves such bits as they
            // were.
            const std::uint32_t value = (pixel >> 19 & 0x1F) << 10 | (pixel >> 11 & 0x1F) << 5 | (pixel >> 3 & 0x1F);
            bits[x * 2] = static_cast<std::uint8_t>(value);
            bits[x * 2 + 1] = static_cast<std::uint8_t>(value >> 8);
        }
        break;
    case 24:
        for (int x = x0; x < x1; ++x) {
            bits[x * 3] = static_cast<std::uint8_t>(pixels[x]);
            bits[x * 3 + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
            bits[x * 3 + 2] = static_cast<std::uint8_t>(pixels[x] >> 16);
        }
        break;
    default:
        std::memcpy(bits + static_cast<std::ptrdiff_t>(x0) * 4, pixels + x0, static_cast<std::size_t>(x1 - x0) * 4);
        break;
    }
}

void WriteRow(const std::uint32_t* pixels, int width, int bitsPerPixel, NearestIndex& nearest, std::uint8_t* bits)
{
    WritePixels(pixels, 0, width, bitsPerPixel, nearest, bits);
}

// The format of device-independent bits as a header describes them.
struct DibFormat {
    int width = 0;
    // The number of rows without the header's sign; the sign is kept in topDown.
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    int rowBytes = 0;
    // Has an entry for each possible index at up to 8 bits per pixel, and is empty at greater
    // depths.
    std::vector<std::uint32_t> palette;
};

// Checks a caller's header and fills format from it. On failure it sets the last error and leaves
// format untouched. The bits themselves are not looked at.
bool ParseDib(const BITMAPINFO* info, UINT usage, DibFormat& format)
{
    if (!info || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Colour masks are accepted when they describe the 0x00RRGGBB layout used here, so no
    // conversion by mask is needed. The masks follow the header, and they are read after the
    // compression field has said they are there.
    const bool standardMasks = header.biCompression == BI_BITFIELDS && header.biBitCount == 32 &&
                               reinterpret_cast<const DWORD*>(info->bmiColors)[0] == 0xFF0000 &&
                               reinterpret_cast<const DWORD*>(info->bmiColors)[1] == 0xFF00 &&
                               reinterpret_cast<const DWORD*>(info->bmiColors)[2] == 0xFF;
    // The lowest LONG is refused because its sign cannot be turned: -(-2147483648) does not fit
    // the type.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || !ValidDepth(header.biBitCount) || header.biWidth < 0 ||
        header.biHeight == std::numeric_limits<LONG>::min() || (header.biCompression != BI_RGB && !standardMasks)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    format.width = header.biWidth;
    format.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    format.topDown = header.biHeight < 0;
    format.bitsPerPixel = header.biBitCount;
    format.rowBytes = DibRowBytes(format.width, format.bitsPerPixel);
    if (format.bitsPerPixel <= 8) {
        const DWORD most = 1u << format.bitsPerPixel;
        // A count of 0, or one at or above the depth's maximum, means a full table. With 4 bits
        // and biClrUsed 10, entries 0 to 9 are read and 10 to 15 become black, so nothing is read
        // past the caller's shorter table.
        const DWORD count = header.biClrUsed && header.biClrUsed < most ? header.biClrUsed : most;
        // The table is found through biSize, not the size of BITMAPINFOHEADER, so longer headers
        // work as well.
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(info) + header.biSize);
        for (DWORD index = 0; index < most; ++index) {
            const RGBQUAD entry = index < count ? table[index] : RGBQUAD{};
            format.palette.push_back(std::uint32_t{entry.rgbRed} << 16 | std::uint32_t{entry.rgbGreen} << 8 | entry.rgbBlue);
        }
    }
    return true;
}

// The caller's block must have room for palette.size() entries behind its header; an empty palette
// writes nothing. The header's biSize must be valid by now, which ParseDib has checked.
void WriteColorTable(BITMAPINFO* info, const std::vector<std::uint32_t>& palette)
{
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<std::uint8_t*>(info) + info->bmiHeader.biSize);
    for (std::size_t index = 0; index < palette.size(); ++index) {
        table[index] = RGBQUAD{static_cast<BYTE>(palette[index]), static_cast<BYTE>(palette[index] >> 8),
                               static_cast<BYTE>(palette[index] >> 16), 0};
    }
}

// Makes the object and hands it to the object table, or sets the last error and returns null. The
// pointer given out through record does not own the bitmap, and it is not written on failure.
HBITMAP AddBitmap(int width, int height, int bitsPerPixel, bool dibSection, bool topDown, BitmapObject** record)
{
    std::unique_ptr<BitmapObject> bitmap;
    try {
        bitmap = std::make_unique<BitmapObject>(width, height, bitsPerPixel, dibSection, topDown);
    } catch (const rtl::EOutOfResources&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    } catch (const rtl::EInvalidArgument&) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Taken before the move below, which leaves the unique_ptr empty.
    if (record) {
        *record = bitmap.get();
    }
    return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
}

// Rows of device-dependent bits are padded to 16 bits, those of DIBs to 32: 10 monochrome pixels
// take 2 bytes here and 4 in a DIB. The two must not be mixed when rows are copied to or from a
// caller.
constexpr int DdbRowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 15) / 16) * 2; }

}  // namespace

// The initializers build on one another: AllocateBits needs the checked rowBytes and
// WorkingSurface the allocated memory, so the members have to be declared in that order.
BitmapObject::BitmapObject(int width, int height, int bitsPerPixelValue, bool dibSectionValue, bool topDownValue)
    : GdiObject(OBJ_BITMAP), bitsPerPixel(bitsPerPixelValue), dibSection(dibSectionValue), topDown(topDownValue),
      palette(DefaultPalette(bitsPerPixelValue)), rowBytes(CheckedRowBytes(width, height, bitsPerPixelValue)),
      memory(AllocateBits(rowBytes, height)), surface(WorkingSurface(width, height, bitsPerPixel, topDown, memory))
{
    // Gives the surface and the mirror their first agreement with the bits, on which Load's
    // comparison rests.
    Reload();
}

BitmapObject::~BitmapObject()
{
    // Drops the note Touch may have made about this bitmap. Drawing that was not flushed is lost
    // with it.
    ForgetDirtyBitmap(*this);
}

namespace {

// The columns whose bits lie in the bytes that hold columns x0 .. x1 - 1.
void WholeBytes(int bitsPerPixel, int width, int& x0, int& x1)
{
    // Widens the range outwards, at most to the row's width. At 4 bits and width 7, columns 3 to 4
    // (x0 3, x1 5) become 2 to 5 (x0 2, x1 6). From 8 bits up a pixel has whole bytes of its own
    // and nothing changes.
    if (bitsPerPixel < 8) {
        const int perByte = 8 / bitsPerPixel;
        x0 = x0 / perByte * perByte;
        x1 = std::min(width, (x1 + perByte - 1) / perByte * perByte);
    }
}

}  // namespace

// Rebuilds the surface and the mirror from the bits alone. Anything drawn but not yet flushed is
// given up, unlike in Load, which keeps it where the caller wrote nothing.
void BitmapObject::Reload()
{
    if (bitsPerPixel == 32) {
        return;
    }
    for (int y = 0; y < Height(); ++y) {
        ReadRow(BitsRow(y), bitsPerPixel, palette, Width(), surface.Row(y));
    }
    mirror.assign(Bits(), Bits() + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(Height()));
    dirty = unsettled = RECT{};
}

// Brings the surface up to date with the bits before it is drawn on or read. A caller writes
// through its pointer without telling anyone, so changes are found by comparing the bits with the
// mirror. With reads set, drawn pixels in the area are also reduced to colours the bits can hold.
void BitmapObject::Load(const RECT& wanted, bool reads)
{
    const RECT bounds = surface.Bounds();
    RECT area;
    if (bitsPerPixel == 32 || !IntersectRect(&area, &wanted, &bounds)) {
        return;
    }
    int x0 = area.left;
    int x1 = area.right;
    WholeBytes(bitsPerPixel, Width(), x0, x1);
    // The bytes that hold the columns, the end rounded up: at 1 bit columns 8 to 19 lie in bytes 1
    // and 2, so first is 1 and last is 3.
    const std::size_t first = static_cast<std::size_t>(x0) * bitsPerPixel / 8;
    const std::size_t last = (static_cast<std::size_t>(x1) * bitsPerPixel + 7) / 8;
    // What the caller wrote since the bits and the surface last met wins over what was drawn there.
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* bits = BitsRow(y);
        // The mirror has the layout of the bits, so the same offset finds the row in either row
        // order.
        std::uint8_t* known = mirror.data() + (bits - Bits());
        // An unchanged row costs one comparison and keeps what was drawn on it.
        if (std::memcmp(bits + first, known + first, last - first) == 0) {
            continue;
        }
        for (std::size_t at = first; at < last;) {
            const auto [from, to] = std::mismatch(bits + at, bits + last, known + at);
            const auto start = static_cast<std::size_t>(from - bits);
            if (start == last) {
                break;
            }
            // Follows the run of changed bytes to its end, so unchanged pixels beyond it keep
            // their drawing.
            std::size_t end = start;
            while (end < last && bits[end] != known[end]) {
                ++end;
            }
            // The pixels with a bit in the changed bytes, and all of their bytes.
            const int p0 = static_cast<int>(start * 8 / static_cast<std::size_t>(bitsPerPixel));
            // At 24 bits, a change in byte 4 alone gives p0 = 32 / 24 = 1 and p1 = (40 + 23) / 24
            // = 2: pixel 1 is read again, and its bytes 3 to 5 are copied to the mirror.
            const int p1 = std::min(Width(), static_cast<int>((end * 8 + bitsPerPixel - 1) / static_cast<std::size_t>(bitsPerPixel)));
            ReadPixels(bits, bitsPerPixel, palette, p0, p1, surface.Row(y));
            const std::size_t b0 = static_cast<std::size_t>(p0) * bitsPerPixel / 8;
            const std::size_t b1 = (static_cast<std::size_t>(p1) * bitsPerPixel + 7) / 8;
            // Without this the same write would be found again by the next Load and would undo
            // drawing done over it since.
            std::memcpy(known + b0, bits + b0, b1 - b0);
            at = b1;
        }
    }
    RECT settle;
    if (reads && IntersectRect(&settle, &unsettled, &area)) {
        Settle(settle);
        // The note is cleared when the area covered it wholly. After a partial overlap it stays as
        // it is, since what is left may not be a rectangle; settling a pixel twice does no harm.
        if (EqualRect(&settle, &unsettled)) {
            unsettled = RECT{};
        }
    }
}

// Records that the area of the surface was drawn on; the bits follow at the next Flush. Flush
// overwrites the bits there, so the caller's writes in that area must have been loaded before the
// drawing.
void BitmapObject::Touch(const RECT& area)
{
    const RECT bounds = surface.Bounds();
    RECT part;
    if (bitsPerPixel == 32 || !IntersectRect(&part, &area, &bounds)) {
        return;
    }
    // The bitmap is noted when it goes from clean to dirty, not again for further drawing before
    // the Flush.
    if (IsRectEmpty(&dirty)) {
        NoteDirtyBitmap(*this);
    }
    UnionRect(&dirty, &dirty, &part);
    UnionRect(&unsettled, &unsettled, &part);
}

// Makes a later read of the surface see what it would see in the bits. In a 16-bit bitmap a drawn
// 0x0A0A0A becomes 0x080808, the nearest value below that five bits can hold.
void BitmapObject::Settle(const RECT& area)
{
    // Through the bits' own format and back: the colours the bits can hold, without changing them.
    NearestIndex nearest(palette);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    int x0 = area.left;
    int x1 = area.right;
    WholeBytes(bitsPerPixel, Width(), x0, x1);
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* pixels = surface.Row(y);
        std::memcpy(row.data(), BitsRow(y), row.size());
        WritePixels(pixels, x0, x1, bitsPerPixel, nearest, row.data());
        ReadPixels(row.data(), bitsPerPixel, palette, x0, x1, pixels);
    }
}

// Writes the drawn area into the bits. A 32-bit bitmap has nothing to do here, as Touch never
// marks it dirty.
void BitmapObject::Flush()
{
    if (IsRectEmpty(&dirty)) {
        return;
    }
    NearestIndex nearest(palette);
    int x0 = dirty.left;
    int x1 = dirty.right;
    WholeBytes(bitsPerPixel, Width(), x0, x1);
    const std::size_t first = static_cast<std::size_t>(x0) * bitsPerPixel / 8;
    const std::size_t last = (static_cast<std::size_t>(x1) * bitsPerPixel + 7) / 8;
    for (int y = dirty.top; y < dirty.bottom; ++y) {
        std::uint8_t* bits = BitsRow(y);
        WritePixels(surface.Row(y), x0, x1, bitsPerPixel, nearest, bits);
        // Reads the stored colours back, so the surface does not keep finer colours than the bits.
        ReadPixels(bits, bitsPerPixel, palette, x0, x1, surface.Row(y));
        // The mirror takes over what was just written; otherwise the next Load would mistake it
        // for writes of the caller.
        std::memcpy(mirror.data() + (bits - Bits()) + first, bits + first, last - first);
    }
    // The rows were read back above, so nothing drawn is left unsettled either.
    dirty = unsettled = RECT{};
    ForgetDirtyBitmap(*this);
}

BitmapObject* detail::FindBitmap(HBITMAP handle)
{
    return FindObjectOf<BitmapObject>(handle, OBJ_BITMAP);
}

int detail::GetBitmapObject(BitmapObject& bitmap, int size, void* buffer)
{
    // The record can hand out a pointer to the bits, so they must show the latest drawing.
    bitmap.Flush();
    BITMAP record;
    record.bmWidth = bitmap.Width();
    record.bmHeight = bitmap.Height();
    record.bmWidthBytes = bitmap.dibSection ? bitmap.rowBytes : DdbRowBytes(bitmap.Width(), bitmap.bitsPerPixel);
    record.bmPlanes = 1;
    record.bmBitsPixel = static_cast<WORD>(bitmap.bitsPerPixel);
    if (!bitmap.dibSection) {
        return CopyObjectRecord(record, size, buffer);
    }
    record.bmBits = const_cast<std::uint8_t*>(bitmap.Bits());
    // A buffer too small for a DIBSECTION gets the BITMAP part, which is how a caller asks for the
    // pointer and size alone.
    if (size < static_cast<int>(sizeof(DIBSECTION))) {
        return CopyObjectRecord(record, size, buffer);
    }
    DIBSECTION section;
    section.dsBm = record;
    section.dsBmih.biWidth = bitmap.Width();
    // The sign tells the caller the row order, as in the header the section was made from.
    section.dsBmih.biHeight = bitmap.topDown ? -bitmap.Height() : bitmap.Height();
    section.dsBmih.biBitCount = static_cast<WORD>(bitmap.bitsPerPixel);
    section.dsBmih.biSizeImage = static_cast<DWORD>(bitmap.rowBytes * bitmap.Height());
    section.dsBmih.biClrUsed = static_cast<DWORD>(bitmap.palette.size());
    return CopyObjectRecord(section, size, buffer);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Device-dependent bitmaps of 16 bits are not kept: only DIB sections have that depth.
    if (planes != 1 || !ValidDepth(static_cast<int>(bitsPerPixel)) || bitsPerPixel == 16 || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // No object of zero size is made; the caller gets the default bitmap instead.
    if (width == 0 || height == 0) {
        return DefaultBitmap();
    }
    auto lock = LockGdi();
    HBITMAP handle = AddBitmap(width, height, static_cast<int>(bitsPerPixel), false, true, nullptr);
    // SetBitmapBits takes the GDI lock again while it is held here, so the lock must let its own
    // thread in twice. The caller's bits must cover the full height in rows padded to 16 bits.
    if (handle && bits) {
        SetBitmapBits(handle, static_cast<DWORD>(DdbRowBytes(width, static_cast<int>(bitsPerPixel)) * height), bits);
    }
    return handle;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The record's bmWidthBytes is not consulted: the rows are taken to be padded to 16 bits
    // whatever it says.
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    // The bitmap gets 32 bits unless a monochrome bitmap is selected in the DC; a null DC gives 32
    // too.
    int depth = 32;
    {
        auto lock = LockGdi();
        if (dc) {
            const DeviceContext* context = FindDC(dc);
            if (!context) {
                return nullptr;
            }
            const BitmapObject* selected = SelectedBitmap(*context);
            if (selected && selected->bitsPerPixel == 1) {
                depth = 1;
            }
        }
    }
    return CreateBitmap(width, height, 1, static_cast<UINT>(depth), nullptr);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    DibFormat format;
    // Bits in a file mapping are not supported, so a section handle is refused like a bad header.
    // A size of zero passes ParseDib and has to be caught here.
    if (section || !ParseDib(info, usage, format) || format.width == 0 || format.height == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = LockGdi();
    if (dc && !FindDC(dc)) {
        return nullptr;
    }
    BitmapObject* record = nullptr;
    HBITMAP handle = AddBitmap(format.width, format.height, format.bitsPerPixel, true, format.topDown, &record);
    if (!handle) {
        return nullptr;
    }
    // The constructor filled the surface through the default palette. With the caller's colours in
    // place it must be read again, or index 0 would keep showing the default's black.
    if (format.bitsPerPixel <= 8) {
        record->palette = format.palette;
        record->Reload();
    }
    // The pointer leads into the bitmap's own memory and ends with the bitmap. What the caller
    // writes through it is noticed by the next Load.
    if (bits) {
        *bits = record->Bits();
    }
    return handle;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!header) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // With no DC the bitmap has 32 bits whatever depth the header names; the header supplies just
    // the size.
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, header->biWidth, height);
    if (!bitmap || !(init & CBM_INIT)) {
        return bitmap;
    }
    // The new bitmap is deleted when it cannot be filled, so the caller never receives a half-made
    // one. A result of no lines counts as failure.
    if (!bits || !info || SetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits, info, usage) == 0) {
        DeleteObject(bitmap);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return bitmap;
}

LONG GetBitmapBits(HBITMAP handle, LONG size, void* bits)
{
    auto lock = LockGdi();
    BitmapObject* bitmap = FindBitmap(handle);
    if (!bitmap || size < 0) {
        return 0;
    }
    const int row = DdbRowBytes(bitmap->Width(), bitmap->bitsPerPixel);
    // Without a buffer the answer is the number of bytes needed for the whole bitmap.
    if (!bits) {
        return row * bitmap->Height();
    }
    bitmap->Flush();
    auto* out = static_cast<std::uint8_t*>(bits);
    LONG copied = 0;
    // Whole rows are copied: with rows of 4 bytes a size of 10 yields 2 rows and a result of 8.
    for (int y = 0; y < bitmap->Height() && copied + row <= size; ++y) {
        std::memcpy(out + copied, bitmap->BitsRow(y), static_cast<std::size_t>(row));
        copied += row;
    }
    return copied;
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits)
{
    auto lock = LockGdi();
    BitmapObject* bitmap = FindBitmap(handle);
    if (!bitmap || !bits) {
        return 0;
    }
    const auto row = static_cast<DWORD>(DdbRowBytes(bitmap->Width(), bitmap->bitsPerPixel));
    const auto* in = static_cast<const std::uint8_t*>(bits);
    // Pending drawing goes into the bits first; flushed later, it would overwrite the rows copied
    // in below.
    bitmap->Flush();
    DWORD copied = 0;
    for (int y = 0; y < bitmap->Height() && copied + row <= size; ++y) {
        std::memcpy(bitmap->BitsRow(y), in + copied, row);
        copied += row;
    }
    // The new rows differ from the mirror, so Load finds them and converts them for the surface.
    bitmap->Load();
    return static_cast<LONG>(copied);
}

int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    auto lock = LockGdi();
    BitmapObject* bitmap = FindBitmap(handle);
    if (!bitmap || !info || (dc && !FindDC(dc))) {
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    // A header without a depth and no buffer is a question about the bitmap: the header is filled
    // in and no colour table is written.
    if (!bits && header.biBitCount == 0) {
        header.biWidth = bitmap->Width();
        header.biHeight = bitmap->Height();
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bitmap->bitsPerPixel);
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(DibRowBytes(bitmap->Width(), bitmap->bitsPerPixel) * bitmap->Height());
        header.biClrUsed = 0;
        return bitmap->Height();
    }
    DibFormat format;
    if (!ParseDib(info, usage, format)) {
        return 0;
    }
    const int width = bitmap->Width();
    const int rowBytes = DibRowBytes(width, format.bitsPerPixel);
    // Rows are written at the bitmap's full width, so the header is corrected to it. The caller's
    // buffer must be sized for this width, not for the one it passed in.
    header.biWidth = width;
    header.biSizeImage = static_cast<DWORD>(rowBytes * bitmap->Height());
    header.biClrUsed = 0;
    // With equal depths the indices can be copied as they are, along with the bitmap's own table.
    // Searching for colours instead could change an index where the table lists a colour twice.
    const bool sameTable = format.bitsPerPixel == bitmap->bitsPerPixel && format.bitsPerPixel <= 8;
    const std::vector<std::uint32_t> table = sameTable ? bitmap->palette : DefaultPalette(format.bitsPerPixel);
    WriteColorTable(info, table);
    if (!bits) {
        return bitmap->Height();
    }
    // The order matters: Load first saves what the caller wrote from being overwritten by Flush,
    // and then Flush puts the drawing into the rows copied below.
    bitmap->Load();
    bitmap->Flush();
    NearestIndex nearest(table);
    auto* out = static_cast<std::uint8_t*>(bits);
    int copied = 0;
    for (UINT line = 0; line < lines; ++line) {
        // Added in 64 bits, so a start near the top of UINT cannot wrap round to a low line.
        const auto scan = static_cast<std::int64_t>(start) + line;
        if (scan >= bitmap->Height()) {
            break;
        }
        // Scan 0 of bottom-up bits is the lowest row: with 10 rows it is y 9. The output position
        // counts from line, so the first line asked for starts the buffer.
        const int y = format.topDown ? static_cast<int>(scan) : bitmap->Height() - 1 - static_cast<int>(scan);
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(line) * rowBytes;
        if (sameTable) {
            std::memcpy(row, bitmap->BitsRow(y), static_cast<std::size_t>(rowBytes));
        } else {
            WriteRow(bitmap->surface.Row(y), width, format.bitsPerPixel, nearest, row);
        }
        ++copied;
    }
    return copied;
}

int SetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto lock = LockGdi();
    BitmapObject* bitmap = FindBitmap(handle);
    DibFormat format;
    if (!bitmap || (dc && !FindDC(dc)) || !bits || !ParseDib(info, usage, format)) {
        return 0;
    }
    // The whole bitmap is flushed at the end, so earlier writes of the caller must be on the
    // surface by then or they would be lost.
    bitmap->Load();
    const int width = std::min(format.width, bitmap->Width());
    // Sized for the source's width, since ReadRow converts full source rows; the part wider than
    // the bitmap is cut off when copying.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(format.width));
    const auto* in = static_cast<const std::uint8_t*>(bits);
    int copied = 0;
    for (UINT line = 0; line < lines; ++line) {
        const auto scan = static_cast<std::int64_t>(start) + line;
        if (scan >= format.height) {
            break;
        }
        // Counted from the source's height, not the bitmap's. With 10 bottom-up source rows and a
        // bitmap of 8, scans 0 and 1 fall on rows 9 and 8, are skipped, and still count as copied.
        const int y = format.topDown ? static_cast<int>(scan) : format.height - 1 - static_cast<int>(scan);
        ReadRow(in + static_cast<std::ptrdiff_t>(line) * format.rowBytes, format.bitsPerPixel, format.palette,
                format.width, pixels.data());
        if (y < bitmap->Height()) {
            std::copy(pixels.begin(), pixels.begin() + width, bitmap->surface.Row(y));
        }
        ++copied;
    }
    bitmap->Touch(bitmap->surface.Bounds());
    bitmap->Flush();
    return copied;
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DibFormat format;
    // Checked before the device is asked for, so the devices behind Drawing() receive a usable
    // header with RGB colours.
    if (!bits || !ParseDib(info, usage, format)) {
        return 0;
    }
    return WithDC(dc, 0, [&](DeviceContext& context) {
        return context.Drawing().StretchDIBits(context, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                                               bits, info, rop);
    });
}

int RasterDevice::StretchDIBits(DeviceContext& context, int x, int y, int width, int height, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, DWORD rop)
{
    DibFormat format;
    // The result is not looked at: the API function above has already parsed the same header
    // successfully.
    ParseDib(info, DIB_RGB_COLORS, format);
    std::unique_ptr<Surface> source;
    try {
        source = std::make_unique<Surface>(format.width, format.height);
    } catch (const rtl::Exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const auto* in = static_cast<const std::uint8_t*>(bits);
    // Converts the complete picture to a top-down surface, whatever part is wanted, so
    // StretchSurface can clip and scale it like any other source.
    for (int row = 0; row < format.height; ++row) {
        const int top = format.topDown ? row : format.height - 1 - row;
        ReadRow(in + static_cast<std::ptrdiff_t>(row) * format.rowBytes, format.bitsPerPixel, format.palette,
                format.width, source->Row(top));
    }
    // Bottom-up bits count the source rectangle from their bottom row. A rectangle whose top is then
    // beyond an int lies wholly outside the bits.
    const std::int64_t top = format.topDown ? sourceY : std::int64_t{format.height} - sourceY - sourceHeight;
    // With 100 bottom-up rows, a sourceY of 10 and a height of 20 the top is 100 - 10 - 20 = 70.
    // Computed in 64 bits, extreme arguments are caught here before the cast to int below.
    if (top < std::numeric_limits<int>::min() || top > std::numeric_limits<int>::max()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BlitSource from;
    from.surface = source.get();
    if (!StretchSurface(context, x, y, width, height, from, sourceX, static_cast<int>(top), sourceWidth, sourceHeight,
                        rop)) {
        return 0;
    }
    // The lines of the source rectangle; the most negative height has no positive int of its own.
    return static_cast<int>(std::min<std::int64_t>(std::llabs(std::int64_t{sourceHeight}), std::numeric_limits<int>::max()));
}

}  // namespace win
