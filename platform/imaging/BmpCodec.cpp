/*
 * Turns bitmap bytes into an Image of 0xAARRGGBB pixels and back. Reading goes through ReadLayout,
 * which takes the header, colour table and pixel position and checks them against the data;
 * DecodeDib then fills the image from RLE runs or raw rows and settles transparency last. ReadBmp
 * and ReadBmpHeader first step over the file header, while an icon's bitmap starts without one.
 * The input is read through Bytes, which raises EInvalidGraphic for a position past the end.
 * Writing is a separate path: WriteBmp picks a depth, indexes the colours where needed and appends
 * the rows bottom-up.
 */
#include "platform/imaging/BmpCodec.h"

#include <bit>
#include <limits>
#include <unordered_map>

namespace win {

namespace {

// Sizes in bytes. A bitmap header starts with its own size, which is how ReadDibHeader tells the
// kinds apart.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kFileHeaderSize = 14;

// Values of the header's compression field; ReadDibHeader refuses a value outside these four.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

[[noreturn]] void InvalidBmp()
{
    throw EInvalidGraphic("Bitmap image is not valid");
}

// Little-endian fields of a byte buffer; a field past the end makes the bitmap invalid.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    size_t Size() const { return data_.size(); }
    std::uint8_t U8(size_t at) const
    {
        if (at >= data_.size())
            InvalidBmp();
        return static_cast<std::uint8_t>(data_[at]);
    }
    // Built from U8 so that each byte is checked: a field that starts inside the data but ends
    // past it is refused too. The bytes 0x34 0x12 give 0x1234.
    std::uint16_t U16(size_t at) const { return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8); }
    std::uint32_t U32(size_t at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
    std::int32_t I32(size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    // Checks a whole range once and returns a raw pointer into the viewed data, so the loops over
    // rows and palettes need no check per byte. The order of the two tests matters: at is known to
    // lie within the data before it is subtracted from the size, so the subtraction cannot wrap,
    // and at and count are never added, which could overflow.
    const std::uint8_t* Span(size_t at, std::uint64_t count) const
    {
        if (at > data_.size() || count > data_.size() - at)
            InvalidBmp();
        return reinterpret_cast<const std::uint8_t*>(data_.data()) + at;
    }

private:
    std::string_view data_;
};

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
    // 0 marks a channel the pixel does not have; Extract then returns its fallback and never
    // divides by max.
    std::uint32_t mask = 0;
    int shift = 0;
    // The highest value of the channel once shifted down: 31 for the mask 0x7c00, whose shift is
    // 10.
    std::uint32_t max = 0;

    static Channel FromMask(std::uint32_t mask)
    {
        Channel channel;
        // countr_zero(0) is 32, and shifting a 32-bit value by 32 is undefined, so an empty mask
        // leaves before the shift.
        if (mask == 0)
            return channel;
        channel.mask = mask;
        channel.shift = std::countr_zero(mask);
        channel.max = mask >> channel.shift;
        // Contiguous ones plus one share no bit with the ones: 0x1f & 0x20 is 0, whereas 0x1b &
        // 0x1c is 0x18. A full 32-bit mask passes as well, because the sum wraps to 0.
        if ((channel.max & (channel.max + 1)) != 0)  // the bits of a mask must be contiguous
            InvalidBmp();
        return channel;
    }
    std::uint32_t Extract(std::uint32_t pixel, std::uint32_t absent) const
    {
        if (mask == 0)
            return absent;
        // 64 bits, because a channel as wide as the pixel would overflow 32 when multiplied by
        // 510.
        const std::uint64_t value = (pixel & mask) >> shift;
        // Computes value * 255 / max rounded to the nearest, with both sides doubled so that half
        // of max stays whole. For 16 of 31 this is (8160 + 31) / 62 = 132.
        return static_cast<std::uint32_t>((value * 255 * 2 + max) / (std::uint64_t{max} * 2));
    }
};

// The different header kinds in one form. A core header has no fields for compression, resolution
// or colour count, so the defaults stand for it, and a colour count of 0 is then filled in from
// the depth.
struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows top-down
    std::uint32_t bits = 0;
    std::uint32_t compression = BI_RGB;
    int xPixelsPerMetre = 0;
    int yPixelsPerMetre = 0;
    std::uint32_t colourCount = 0;      // palette entries in use
    std::uint32_t paletteEntrySize = 4;  // RGBQUAD; 3 (RGBTRIPLE) for the core header
    size_t paletteOffset = 0;
    // Set for 16 and 32 bits only; the other depths go through the palette or take whole bytes.
    Channel red, green, blue, alpha;
};

// Step 1: the header, with the masks of a bit-field bitmap.
DibHeader ReadDibHeader(const Bytes& dib)
{
    DibHeader header;
    header.headerSize = dib.U32(0);
    if (header.headerSize == kCoreHeaderSize) {
        header.width = dib.U16(4);
        // The core height is sign-extended, so a negative one means top-down rows here too; the
        // width is taken as unsigned.
        header.height = static_cast<std::int16_t>(dib.U16(6));
        if (dib.U16(8) != 1)
            InvalidBmp();
        header.bits = dib.U16(10);
        header.paletteEntrySize = 3;
        header.paletteOffset = kCoreHeaderSize;
    } else if (header.headerSize == 40 || header.headerSize == 52 || header.headerSize == 56
               || header.headerSize == 108 || header.headerSize == 124) {
        // The longer headers begin with the same 40 bytes as the info header, so one set of
        // offsets serves all five sizes.
        header.width = dib.I32(4);
        header.height = dib.I32(8);
        if (dib.U16(12) != 1)
            InvalidBmp();
        header.bits = dib.U16(14);
        header.compression = dib.U32(16);
        // The image size field at offset 20 is passed over: the length of raw rows is derived from
        // width, height and depth instead.
        header.xPixelsPerMetre = dib.I32(24);
        header.yPixelsPerMetre = dib.I32(28);
        header.colourCount = dib.U32(32);
        header.paletteOffset = header.headerSize;
    } else {
        InvalidBmp();
    }
    // A height of -2^31 is refused because its row count, 2^31, does not fit the int that the
    // image takes.
    if (header.width <= 0 || header.height == 0 || header.height == std::numeric_limits<std::int32_t>::min())
        InvalidBmp();

    switch (header.compression) {
    case BI_RGB:
        // 5 bits per channel. The top bit belongs to no mask, and with no alpha mask the pixels
        // come out opaque.
        if (header.bits == 16) {
            header.red = Channel::FromMask(0x7c00);
            header.green = Channel::FromMask(0x03e0);
            header.blue = Channel::FromMask(0x001f);
        } else if (header.bits == 32) {
            header.red = Channel::FromMask(0x00ff0000);
            header.green = Channel::FromMask(0x0000ff00);
            header.blue = Channel::FromMask(0x000000ff);
            // Only provisional: SettleAlpha decides from the pixels whether the fourth byte really
            // is alpha.
            header.alpha = Channel::FromMask(0xff000000);
        } else if (header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 24) {
            InvalidBmp();
        }
        break;
    case BI_RLE8:
    case BI_RLE4:
        // The depth must match the compression. Top-down rows are refused because DecodeRle and
        // the copy in DecodeDib both count rows from the bottom.
        if (header.bits != (header.compression == BI_RLE8 ? 8u : 4u) || header.height < 0)
            InvalidBmp();
        break;
    case BI_BITFIELDS: {
        if (header.bits != 16 && header.bits != 32)
            InvalidBmp();
        // An info header is followed by the three masks; the later headers hold them (and alpha).
        const size_t masks = kInfoHeaderSize;
        // The offset is 40 in both cases: just behind an info header, or inside a longer one.
        header.red = Channel::FromMask(dib.U32(masks));
        header.green = Channel::FromMask(dib.U32(masks + 4));
        header.blue = Channel::FromMask(dib.U32(masks + 8));
        // A 52-byte header ends with the blue mask, so a fourth mask exists only from 56 bytes up.
        if (header.headerSize >= 56)
            header.alpha = Channel::FromMask(dib.U32(masks + 12));
        // The colour table starts behind the three masks; in longer headers headerSize already
        // includes them.
        if (header.headerSize == kInfoHeaderSize)
            header.paletteOffset += 12;
        break;
    }
    default:
        InvalidBmp();
    }

    if (header.bits <= 8) {
        const std::uint32_t most = 1u << header.bits;
        // 0 stands for a full table, and a larger claim is cut to what an index can reach, 256
        // entries at 8 bits. A smaller count is kept, so pixel indexes can still lie past the
        // table and have to be checked when decoding.
        if (header.colourCount == 0 || header.colourCount > most)
            header.colourCount = most;
    } else {
        header.colourCount = 0;  // a colour table of a true-colour bitmap only advises a display
    }
    return header;
}

// Step 2: the colour table.
std::vector<std::uint32_t> ReadPalette(const Bytes& dib, const DibHeader& header)
{
    // One check covers all entries, with the product in 64 bits so that it cannot wrap. For a
    // true-colour bitmap the count is 0 and only the table's start must lie within the data.
    const std::uint8_t* entries = dib.Span(header.paletteOffset, std::uint64_t{header.colourCount} * header.paletteEntrySize);
    std::vector<std::uint32_t> palette(header.colourCount);
    // Entries are stored blue, green, red, and a fourth byte is ignored: 0x10 0x20 0x30 becomes
    // 0xff302010.
    for (std::uint32_t i = 0; i < header.colourCount; ++i, entries += header.paletteEntrySize)
        palette[i] = 0xff000000u | std::uint32_t{entries[2]} << 16 | std::uint32_t{entries[1]} << 8 | entries[0];
    return palette;
}

// Bytes of a row, padded to whole 32-bit words. Five pixels of 24 bits are 120 bits; (120 + 31) /
// 32 gives 4 words, so 16 bytes.
std::uint64_t RowStride(std::uint64_t width, std::uint32_t bits)
{
    return (width * bits + 31) / 32 * 4;
}

// Step 3a: palette indexes of an RLE bitmap, bottom row first; pixels it skips keep index 0.
std::vector<std::uint8_t> DecodeRle(const Bytes& dib, size_t offset, const DibHeader& header)
{
    const auto width = static_cast<size_t>(header.width);
    const auto height = static_cast<size_t>(header.height);
    const bool four = header.compression == BI_RLE4;
    // The runs do not tell their total length beforehand, so this allocation rests on ReadLayout
    // having passed the size to CheckImageSize.
    std::vector<std::uint8_t> indexes(width * height, 0);
    size_t x = 0, y = 0;
    // Indexes past the end of the row are dropped while x still advances, so an overlong run never
    // spills into the next row; only the end-of-line and move codes change y.
    auto put = [&](std::uint8_t index) {
        if (x < width && y < height)
            indexes[y * width + x] = index;
        ++x;
    };
    size_t at = offset;
    // Each step starts with a pair of bytes. The loop ends at the end-of-bitmap code or once the
    // last row is done, so a file lacking that code is still accepted; data that run out earlier
    // raise in U8.
    while (y < height) {
        const std::uint8_t count = dib.U8(at);
        const std::uint8_t value = dib.U8(at + 1);
        at += 2;
        if (count > 0) {
            // In RLE4 the value holds two indexes used in turn, the high one first: count 5 with
            // value 0x12 gives 1 2 1 2 1. RLE8 repeats the whole byte.
            for (unsigned i = 0; i < count; ++i)
                put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0f) : value);
        } else if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // move right and up
            // Both distances count from the current position, so x is not reset as it is at an end
            // of line.
            x += dib.U8(at);
            y += dib.U8(at + 1);
            at += 2;
        } else {  // a run of literal indexes, padded to a 16-bit boundary
            // Five RLE4 indexes take (5 + 1) / 2 = 3 bytes, and the odd length adds a padding
            // byte, so at moves on by 4.
            const size_t bytes = four ? (value + 1u) / 2 : value;
            const std::uint8_t* literal = dib.Span(at, bytes);
            for (unsigned i = 0; i < value; ++i)
                put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0f) : literal[i]);
            at += bytes + bytes % 2;
        }
    }
    return indexes;
}

// Step 3b: one uncompressed row into 0xAARRGGBB pixels.
void DecodeRow(const std::uint8_t* row, const DibHeader& header, const std::vector<std::uint32_t>& palette,
               std::uint32_t* out, int width)
{
    // The table may be shorter than the depth allows, so each index is checked before use.
    auto colour = [&](std::uint32_t index) {
        if (index >= palette.size())
            InvalidBmp();
        return palette[index];
    };
    for (int x = 0; x < width; ++x) {
        const auto ux = static_cast<size_t>(x);
        switch (header.bits) {
        case 1:
            // The leftmost pixel sits in the highest bit: pixel 10 is bit 5 of byte 1.
            out[x] = colour(row[ux / 8] >> (7 - ux % 8) & 1);
            break;
        case 4:
            out[x] = colour(ux % 2 == 0 ? row[ux / 2] >> 4 : row[ux / 2] & 0x0f);
            break;
        case 8:
            out[x] = colour(row[ux]);
            break;
        case 24:
            out[x] = 0xff000000u | std::uint32_t{row[ux * 3 + 2]} << 16 | std::uint32_t{row[ux * 3 + 1]} << 8 | row[ux * 3];
            break;
        default: {
            const std::uint32_t pixel = header.bits == 16
                                            ? std::uint32_t{row[ux * 2]} | std::uint32_t{row[ux * 2 + 1]} << 8
                                            : std::uint32_t{row[ux * 4]} | std::uint32_t{row[ux * 4 + 1]} << 8
                                                  | std::uint32_t{row[ux * 4 + 2]} << 16 | std::uint32_t{row[ux * 4 + 3]} << 24;
            // A missing alpha channel counts as opaque and a missing colour channel as 0.
            out[x] = header.alpha.Extract(pixel, 0xff) << 24 | header.red.Extract(pixel, 0) << 16
                     | header.green.Extract(pixel, 0) << 8 | header.blue.Extract(pixel, 0);
            break;
        }
        }
    }
}

// Step 4: alpha is only believed when some pixel has any; older writers leave the bytes zero.
void SettleAlpha(Image& image, const DibHeader& header)
{
    if (header.alpha.mask == 0)
        return;
    bool any = false;
    for (std::uint32_t pixel : image.Pixels())
        any = any || (pixel >> 24) != 0;
    if (any) {
        image.SetHasAlpha(true);
        return;
    }
    // All alpha bytes were zero, which would make the whole picture invisible, so every pixel
    // becomes opaque. The alpha flag is not set here, so DecodeDib goes on to the AND mask of an
    // icon.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.Row(y)[x] |= 0xff000000u;
}

// What a bitmap's headers say of it, every one of them checked against the data: the pixels are
// there, whatever they hold.
struct DibLayout {
    // Its height keeps the sign from the file, and for an icon it is already halved.
    DibHeader header;
    std::int64_t height = 0;  // rows
    bool topDown = false;
    std::vector<std::uint32_t> palette;
    // Counted from the start of the bitmap header, not of the file.
    size_t pixelOffset = 0;
    std::uint64_t stride = 0;  // bytes of an uncompressed row
};

// The layout of a bitmap whose pixels start at pixelOffset within dib (0: right after the colour
// table); an icon's height counts its AND mask, which follows the pixels.
DibLayout ReadLayout(const Bytes& dib, size_t pixelOffset, bool icon)
{
    DibLayout layout;
    DibHeader& header = layout.header;
    header = ReadDibHeader(dib);
    if (icon) {
        // Halving the height and finding the mask behind the pixels both assume plain bottom-up
        // rows. A stored height of 64 means 32 rows of picture.
        if (header.height < 0 || header.compression != BI_RGB)
            InvalidBmp();
        header.height /= 2;
    }
    layout.topDown = header.height < 0;
    layout.height = layout.topDown ? -header.height : header.height;
    CheckImageSize(static_cast<std::uint64_t>(header.width), static_cast<std::uint64_t>(layout.height));
    layout.palette = ReadPalette(dib, header);
    if (pixelOffset == 0)
        pixelOffset = header.paletteOffset + size_t{header.colourCount} * header.paletteEntrySize;
    // A start inside the header or colour table is refused; a gap behind the table is allowed.
    if (pixelOffset < header.paletteOffset + size_t{header.colourCount} * header.paletteEntrySize)
        InvalidBmp();
    layout.pixelOffset = pixelOffset;
    layout.stride = RowStride(static_cast<std::uint64_t>(header.width), header.bits);
    // Checked before any image is allocated, so that a short file cannot claim a huge one; the runs of a
    // compressed bitmap tell their length only as they are decoded.
    if (header.compression != BI_RLE8 && header.compression != BI_RLE4)
        dib.Span(pixelOffset, layout.stride * static_cast<std::uint64_t>(layout.height));
    return layout;
}

// ReadLayout runs first, so the Image is allocated only after the headers have passed. From there
// RLE data take the early return, raw rows go through DecodeRow and SettleAlpha, and an icon still
// without alpha gets it from its mask.
Image DecodeDib(std::string_view data, size_t pixelOffset, bool icon)
{
    const Bytes dib(data);
    const DibLayout layout = ReadLayout(dib, pixelOffset, icon);
    const DibHeader& header = layout.header;
    const bool topDown = layout.topDown;
    const std::int64_t height = layout.height;
    const std::vector<std::uint32_t>& palette = layout.palette;
    // The argument may have been 0; from here on the resolved offset counts, as the mask's
    // position is derived from it.
    pixelOffset = layout.pixelOffset;

    const bool rle = header.compression == BI_RLE8 || header.compression == BI_RLE4;
    const std::uint64_t stride = layout.stride;
    std::vector<std::uint8_t> indexes;
    const std::uint8_t* pixels = nullptr;
    if (rle)
        indexes = DecodeRle(dib, pixelOffset, header);
    else
        pixels = dib.Span(pixelOffset, stride * static_cast<std::uint64_t>(height));

    Image image(static_cast<int>(header.width), static_cast<int>(height));
    image.SetResolution(header.xPixelsPerMetre, header.yPixelsPerMetre);
    if (header.bits <= 8)
        image.SetPalette(palette);
    const int width = image.Width();

    if (rle) {
        for (int y = 0; y < image.Height(); ++y) {
            // The decoded indexes start with the bottom row, so row 0 of 10 goes to image row 9.
            std::uint32_t* out = image.Row(image.Height() - 1 - y);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t index = indexes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                if (index >= palette.size())
                    InvalidBmp();
                out[x] = palette[index];
            }
        }
        return image;
    }

    for (int y = 0; y < image.Height(); ++y) {
        const int row = topDown ? y : image.Height() - 1 - y;
        DecodeRow(pixels + stride * static_cast<std::uint64_t>(y), header, palette, image.Row(row), width);
    }
    // Must come before the test below, which reads the flag it sets.
    SettleAlpha(image, header);
    if (!icon || image.HasAlpha())
        return image;

    // The AND mask: 1 bits are transparent.
    const std::uint64_t maskStride = RowStride(static_cast<std::uint64_t>(width), 1);
    // ReadLayout checked only the colour pixels, so the mask needs a range check of its own.
    const std::uint8_t* mask = dib.Span(pixelOffset + stride * static_cast<std::uint64_t>(height),
                                        maskStride * static_cast<std::uint64_t>(height));
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* bits = mask + maskStride * static_cast<std::uint64_t>(y);
        std::uint32_t* out = image.Row(image.Height() - 1 - y);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<size_t>(x);
            // Only the alpha byte is cleared and the colour stays. Pixels with a 0 bit are already
            // opaque, since an icon with alpha of its own has returned above.
            if (bits[ux / 8] >> (7 - ux % 8) & 1)
                out[x] &= 0x00ffffffu;
        }
    }
    image.SetHasAlpha(true);
    // The cleared pixels no longer equal any palette entry, as those are all opaque, so the
    // palette is dropped.
    image.SetPalette({});
    return image;
}

// ---- writing ----

void PutU16(std::string& out, std::uint32_t value)
{
    // The low byte goes first and bits above 16 are dropped: 0x1234 appends 0x34, then 0x12.
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8 & 0xff);
}

void PutU32(std::string& out, std::uint32_t value)
{
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

// Goes by the palette's size without looking at the pixels: 16 entries give 4 bits, 17 give 8. A
// palette wins over alpha, which the palette depths do not store. Pixels with further colours may
// then overflow the chosen depth, which IndexPixels reports by throwing.
int ChooseDepth(const Image& image)
{
    const size_t colours = image.Palette().size();
    if (colours > 0 && colours <= 2)
        return 1;
    if (colours > 0 && colours <= 16)
        return 4;
    if (colours > 0 && colours <= 256)
        return 8;
    return image.HasAlpha() ? 32 : 24;
}

// The colour table for a palette depth and each pixel's index in it.
struct Indexed {
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indexes;
};

// Adds the image's palette first, so its colours keep their order, then new colours as the pixels
// bring them. Repeated palette entries merge, which moves later ones down. The caller must pass at
// most 8 bits, since indexes are single bytes.
Indexed IndexPixels(const Image& image, int bits)
{
    const size_t most = size_t{1} << bits;
    Indexed result;
    std::unordered_map<std::uint32_t, std::uint8_t> lookup;
    auto add = [&](std::uint32_t colour) {
        // Dropping alpha before the lookup lets pixels that differ only in alpha share an entry,
        // and leaves 0 in the fourth byte of each entry written.
        colour &= 0x00ffffffu;
        auto found = lookup.find(colour);
        if (found != lookup.end())
            return found->second;
        // Tested before a colour is added, so at 8 bits the highest index is 255 and the cast
        // below loses nothing.
        if (result.palette.size() == most)
            throw EInvalidGraphic("The image has more than " + std::to_string(most) + " colours for a "
                                  + std::to_string(bits) + "-bit bitmap");
        const auto index = static_cast<std::uint8_t>(result.palette.size());
        lookup.emplace(colour, index);
        result.palette.push_back(colour);
        return index;
    };
    // Unused palette colours count too: a palette with more distinct colours than the depth holds
    // throws even when the pixels need fewer.
    for (std::uint32_t colour : image.Palette())
        add(colour);
    result.indexes.reserve(image.Pixels().size());
    for (std::uint32_t pixel : image.Pixels())
        result.indexes.push_back(add(pixel));
    return result;
}

// The file header's offset of the pixels, counted from the bitmap after the file header.
size_t PixelOffsetInDib(std::string_view data)
{
    const Bytes file(data);
    if (file.U16(0) != 0x4d42)  // "BM"
        InvalidBmp();
    const std::uint32_t pixelOffset = file.U32(10);
    // An offset of exactly 14 is refused as well: it would become 0, which ReadLayout takes to
    // mean right after the colour table.
    if (pixelOffset <= kFileHeaderSize || pixelOffset > data.size())
        InvalidBmp();
    return pixelOffset - kFileHeaderSize;
}

}  // namespace

Image ReadBmp(std::string_view data)
{
    // Reading the offset field up to byte 13 proves the file header is whole, so the substr that
    // follows cannot start past the end.
    const size_t pixelOffset = PixelOffsetInDib(data);
    return DecodeDib(data.substr(kFileHeaderSize), pixelOffset, false);
}

BmpHeader ReadBmpHeader(std::string_view data)
{
    const size_t pixelOffset = PixelOffsetInDib(data);
    // The layout owns its palette and keeps no pointer into the data, so the temporary Bytes may
    // end with this statement.
    const DibLayout layout = ReadLayout(Bytes(data.substr(kFileHeaderSize)), pixelOffset, false);
    return BmpHeader{static_cast<int>(layout.header.width), static_cast<int>(layout.height),
                     static_cast<int>(layout.header.bits), layout.palette};
}

Image ReadIconDib(std::string_view dib)
{
    // Without a file header nothing states where the pixels start, so 0 asks for the place after
    // the colour table.
    return DecodeDib(dib, 0, true);
}

std::string WriteBmp(const Image& image, int bitsPerPixel)
{
    if (image.Empty())
        throw EInvalidGraphic("Cannot write an empty image as a bitmap");
    const int bits = bitsPerPixel == 0 ? ChooseDepth(image) : bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        throw EInvalidGraphic("A bitmap cannot have " + std::to_string(bitsPerPixel) + " bits per pixel");

    Indexed indexed;
    if (bits <= 8)
        indexed = IndexPixels(image, bits);
    const auto width = static_cast<size_t>(image.Width());
    const size_t stride = static_cast<size_t>(RowStride(width, static_cast<std::uint32_t>(bits)));
    // Four bytes per entry; 0 for 24 and 32 bits, where indexed stays empty.
    const size_t paletteSize = indexed.palette.size() * 4;
    const size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteSize;
    const size_t fileSize = pixelOffset + stride * static_cast<size_t>(image.Height());
    // The size and offset fields of the file have 32 bits.
    if (fileSize > 0xffffffffu)
        throw EInvalidGraphic("The image is too large for a bitmap file");

    std::string out;
    out.reserve(fileSize);
    out += "BM";
    PutU32(out, static_cast<std::uint32_t>(fileSize));
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(pixelOffset));
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(image.Width()));
    // A positive height announces bottom-up rows, so it has to agree with the loop below, which
    // starts at the last row.
    PutU32(out, static_cast<std::uint32_t>(image.Height()));
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(bits));
    PutU32(out, BI_RGB);
    PutU32(out, static_cast<std::uint32_t>(stride * static_cast<size_t>(image.Height())));
    PutU32(out, static_cast<std::uint32_t>(image.XPixelsPerMetre()));
    PutU32(out, static_cast<std::uint32_t>(image.YPixelsPerMetre()));
    // The number of entries really written, which may be less than the depth allows; a reader
    // finds the table's end by it.
    PutU32(out, static_cast<std::uint32_t>(indexed.palette.size()));
    PutU32(out, 0);
    // Stored low byte first, 0x00RRGGBB becomes blue, green, red, 0, the order ReadPalette
    // expects.
    for (std::uint32_t colour : indexed.palette)
        PutU32(out, colour);

    std::string row(stride, '\0');
    for (int y = image.Height() - 1; y >= 0; --y) {
        // The 1- and 4-bit cases OR their indexes into the bytes, so bits of the previous row
        // would show through without this. It also keeps the padding zero.
        std::fill(row.begin(), row.end(), '\0');
        const std::uint32_t* in = image.Row(y);
        const std::uint8_t* index = bits <= 8 ? indexed.indexes.data() + static_cast<size_t>(y) * width : nullptr;
        for (size_t x = 0; x < width; ++x) {
            switch (bits) {
            case 1:
                row[x / 8] = static_cast<char>(row[x / 8] | index[x] << (7 - x % 8));
                break;
            case 4:
                row[x / 2] = static_cast<char>(row[x / 2] | index[x] << (x % 2 == 0 ? 4 : 0));
                break;
            case 8:
                row[x] = static_cast<char>(index[x]);
                break;
            default:
                // Steps of 3 or 4 bytes, blue first.
                row[x * (bits / 8)] = static_cast<char>(in[x]);
                row[x * (bits / 8) + 1] = static_cast<char>(in[x] >> 8);
                row[x * (bits / 8) + 2] = static_cast<char>(in[x] >> 16);
                // An image without alpha gets 0 in every fourth byte, which SettleAlpha turns back
                // into opaque pixels on reading.
                if (bits == 32)
                    row[x * 4 + 3] = static_cast<char>(image.HasAlpha() ? in[x] >> 24 : 0);
                break;
            }
        }
        out += row;
    }
    return out;
}

}  // namespace win
