/*
 * Turns a bitmap into an uncompressed TIFF file with a single strip of pixels. DIBFormOf copies
 * the header, colour table and rows out of the bitmap, and WriteTIFF lays the file out in a
 * TiffFile: header, values too long for a directory entry, pixels, and the directory last. Each
 * block's offset is noted as it is placed, for the entry that refers to it. The stream is written
 * once, when the file is complete, so a refused or failed picture leaves nothing in it.
 */
#include "report/export/rptTIFFWriter.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <cstdlib>
#include <string>

namespace exporting {

namespace {

// TIFF demands a zero after an ASCII value and values at even offsets: the name takes 12 bytes.
constexpr char kSoftware[] = "RoreZoveda";
constexpr std::uint32_t kSoftwareCount = sizeof(kSoftware);  // with its zero
constexpr std::uint32_t kSoftwareBytes = kSoftwareCount + 1;

enum TiffType : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kRational = 5 };

// Rows of a DIB are padded to whole groups of 4 bytes: 10 pixels of 24 bits are 240 bits, (240 +
// 31) / 32 = 8 groups, 32 bytes.
int RowStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// The file in memory, little endian, with the directory gathered as the blocks are placed.
class TiffFile {
public:
    void U16(std::uint16_t value)
    {
        data_.push_back(char(value & 0xFF));
        data_.push_back(char(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        U16(std::uint16_t(value & 0xFFFF));
        U16(std::uint16_t(value >> 16));
    }
    // Copies the bytes as they are, without any padding; the caller keeps the following block at
    // an even offset.
    void Bytes(const void* bytes, std::size_t count) { data_.append(static_cast<const char*>(bytes), count); }
    std::uint32_t Offset() const { return std::uint32_t(data_.size()); }
    void PadToEven()
    {
        if (data_.size() % 2 != 0)
            data_.push_back('\0');
    }
    // The offset where it was written.
    std::uint32_t Resolution(int dpi)
    {
        const std::uint32_t at = Offset();
        // A fraction with the denominator 10, so 96 dpi is stored as 960 / 10. The numerator is
        // held to 16 bits, which is enough for up to 6553 dpi.
        U32(std::uint32_t(dpi * 10) & 0xFFFF);
        U32(10);
        return at;
    }
    std::uint32_t Software()
    {
        const std::uint32_t at = Offset();
        Bytes(kSoftware, kSoftwareCount);
        data_.push_back('\0');
        return at;
    }
    // The value is either the entry's value itself or, when that takes more than 4 bytes, the
    // offset where it was placed. Entries are written in the order of these calls, and TIFF wants
    // them by ascending tag.
    void Entry(std::uint16_t tag, TiffType type, std::uint32_t count, std::uint32_t value)
    {
        entries_.push_back({tag, type, count, value});
    }
    // The directory at the end (even offset), its position patched into the header.
    std::string Finish()
    {
        PadToEven();
        const std::uint32_t at = Offset();
        U16(std::uint16_t(entries_.size()));
        for (const DirEntry& e : entries_) {
            U16(e.tag);
            U16(e.type);
            U32(e.count);
            // A single short fills the first two bytes of the four-byte value field; the rest is
            // zero.
            if (e.type == kShort && e.count == 1) {
                U16(std::uint16_t(e.value));
                U16(0);
            } else {
                U32(e.value);
            }
        }
        // A zero in place of the next directory's offset ends the chain: the file has one picture.
        U32(0);
        // Bytes 4 to 7 hold the directory's offset, so the 8-byte header must have been written
        // first. An offset of 0x012A becomes 2A 01 00 00. The text is moved out afterwards, so
        // Finish serves once.
        for (int i = 0; i < 4; ++i)
            data_[std::size_t(4 + i)] = char((at >> (8 * i)) & 0xFF);
        return std::move(data_);
    }

private:
    struct DirEntry {
        std::uint16_t tag;
        TiffType type;
        std::uint32_t count;
        std::uint32_t value;
    };
    std::string data_;
    std::vector<DirEntry> entries_;
};

// A stored row, counted from the top of the picture.
const std::uint8_t* RowFromTop(const TrptDIBForm& form, int row, int height, int stride)
{
    // A negative height marks rows stored from the top down. Otherwise they run upwards: of 3
    // rows, the top one is stored row 2.
    const int stored = form.header.biHeight < 0 ? row : height - 1 - row;
    return form.bits.data() + std::size_t(stored) * std::size_t(stride);
}

void WriteRGBRow(TiffFile& file, const std::uint8_t* row, int width, int bitsPerPixel)
{
    std::string out;
    out.reserve(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        if (bitsPerPixel == 16) {
            // Five bits for each of red, green and blue, the top bit unused. Each is widened as v
            // * 8 + 7, so 31 becomes 255.
            const unsigned pixel = unsigned(row[2 * x]) | unsigned(row[2 * x + 1]) << 8;
            for (const unsigned shift : {10u, 5u, 0u})
                out.push_back(char(((pixel >> shift) & 0x1F) * 8 + 7));
        } else {
            // A DIB pixel is stored blue, green, red, and TIFF wants red first; the fourth byte of
            // a 32-bit pixel is left out.
            const std::uint8_t* p = row + std::size_t(x) * std::size_t(bitsPerPixel / 8);
            out.push_back(char(p[2]));
            out.push_back(char(p[1]));
            out.push_back(char(p[0]));
        }
    }
    file.Bytes(out.data(), out.size());
}

}  // namespace

std::optional<TrptDIBForm> DIBFormOf(gui::TBitmap& bitmap)
{
    if (!bitmap.HandleAllocated() && bitmap.Empty())
        return std::nullopt;
    const win::HBITMAP handle = bitmap.Handle();
    // The header first, at the bitmap's own depth; then the colour table and rows.
    std::vector<std::uint8_t> info(sizeof(win::BITMAPINFOHEADER) + 256 * sizeof(win::RGBQUAD));
    auto* header = reinterpret_cast<win::BITMAPINFO*>(info.data());
    header->bmiHeader = win::BITMAPINFOHEADER{};
    // With no buffer and a bit count of 0 it only fills in the header, whose depth and size then
    // shape the second call.
    if (win::GetDIBits(nullptr, handle, 0, 0, nullptr, header, win::DIB_RGB_COLORS) == 0)
        return std::nullopt;
    const int width = header->bmiHeader.biWidth;
    const int height = std::abs(header->bmiHeader.biHeight);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    TrptDIBForm form;
    form.bits.resize(std::size_t(RowStride(width, header->bmiHeader.biBitCount)) * std::size_t(height));
    // Anything but the full number of rows counts as a failure, so a form never leaves here partly
    // filled.
    if (win::GetDIBits(nullptr, handle, 0, win::UINT(height), form.bits.data(), header, win::DIB_RGB_COLORS) != height)
        return std::nullopt;
    form.header = header->bmiHeader;
    // 2, 16 or 256 entries for 1, 4 or 8 bits; deeper bitmaps keep an empty palette. The header
    // retains the sign of its height, which RowFromTop needs.
    if (form.header.biBitCount <= 8)
        form.palette.assign(header->bmiColors, header->bmiColors + (std::size_t(1) << form.header.biBitCount));
    return form;
}

bool WriteTIFF(rtl::TStream& stream, const TrptDIBForm& form, int dpi)
{
    const int bitsPerPixel = form.header.biBitCount;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24
        && bitsPerPixel != 32)
        return false;
    const long long width = form.header.biWidth;
    const long long height = std::llabs(std::int64_t(form.header.biHeight));
    if (width <= 0 || height <= 0)
        return false;
    // Width and height go into the directory as 16-bit values. The check also comes before
    // RowStride, whose int product stays small for such widths.
    if (width > 0xFFFF || height > 0xFFFF)
        throw rtl::Exception("Picture too large (" + std::to_string(width) + " x " + std::to_string(height)
                             + " pixels)");
    const int stride = RowStride(int(width), bitsPerPixel);
    // The rows are read straight from this buffer, so it must cover all of them, padding included.
    if (form.bits.size() < std::size_t(stride) * std::size_t(height))
        return false;

    TiffFile file;
    file.Bytes("II", 2);
    file.U16(42);
    // Holds the place of the directory's offset until Finish knows it.
    file.U32(8);
    const bool bilevel = bitsPerPixel == 1;
    const bool palette = bitsPerPixel == 4 || bitsPerPixel == 8;
    // 4-bit rows are written in whole pairs of bytes.
    const long long imageWidth = bitsPerPixel == 4 ? width / 4 * 4 : width;
    std::uint32_t colourMap = 0;
    if (palette) {
        // Each byte spread over 16 bits (x 257), so that 255 is full intensity: readers scale the map
        // back by 257, and a map of x 256 turned a white page grey (254).
        colourMap = file.Offset();
        const std::size_t colours = std::size_t(1) << bitsPerPixel;
        // The map lists all reds, then all greens, then all blues: 16 colours give 48 values, 96
        // bytes. Colours that the form's palette lacks are filled from an empty entry, so the map
        // has its full length.
        for (int component = 0; component < 3; ++component)
            for (std::size_t i = 0; i < colours; ++i) {
                const win::RGBQUAD c = i < form.palette.size() ? form.palette[i] : win::RGBQUAD{};
                const std::uint8_t value = component == 0 ? c.rgbRed : component == 1 ? c.rgbGreen : c.rgbBlue;
                file.U16(std::uint16_t(value * 257));
            }
    }
    const std::uint32_t xResolution = file.Resolution(dpi);
    const std::uint32_t yResolution = file.Resolution(dpi);
    std::uint32_t bitsPerSample = 0;
    // Three 16-bit depths take 6 bytes and do not fit in an entry, so they are placed here and
    // referred to by offset.
    if (!bilevel && !palette) {
        bitsPerSample = file.Offset();
        for (int i = 0; i < 3; ++i)
            file.U16(8);
    }
    const std::uint32_t software = file.Software();

    const std::uint32_t pixels = file.Offset();
    // Unlike the DIB's, the file's rows carry no padding to 4 bytes: 10 pixels of 24 bits take 30
    // of the 32 stored bytes, and 10 of 1 bit take 2 of 4.
    const std::size_t rowBytes = bilevel ? std::size_t((width + 7) / 8)
                                 : palette ? std::size_t(imageWidth * bitsPerPixel / 8)
                                           : std::size_t(width * 3);
    for (int y = 0; y < int(height); ++y) {
        const std::uint8_t* row = RowFromTop(form, y, int(height), stride);
        if (bilevel || palette)
            file.Bytes(row, rowBytes);
        else
            WriteRGBRow(file, row, int(width), bitsPerPixel);
    }
    // Counts the rows alone, not the four zero bytes that follow a 1-bit picture.
    const std::uint32_t pixelBytes = std::uint32_t(rowBytes * std::size_t(height));
    if (bilevel)
        file.U32(0);

    // From here on the tags must keep rising, the conditional ones included.
    file.Entry(254, kLong, 1, 0);
    file.Entry(256, kShort, 1, std::uint32_t(imageWidth));
    file.Entry(257, kShort, 1, std::uint32_t(height));
    if (bilevel || palette)
        file.Entry(258, kShort, 1, std::uint32_t(bitsPerPixel));
    else
        file.Entry(258, kShort, 3, bitsPerSample);
    file.Entry(259, kShort, 1, 1);
    // How samples read as colours: 1 for bilevel with 0 as black, 3 for indices into the colour
    // map, 2 for RGB.
    file.Entry(262, kShort, 1, bilevel ? 1 : palette ? 3 : 2);
    // One strip holds the whole picture, so its rows equal the height and its byte count covers
    // all pixels.
    file.Entry(273, kLong, 1, pixels);
    file.Entry(277, kShort, 1, bilevel || palette ? 1 : 3);
    file.Entry(278, kLong, 1, std::uint32_t(height));
    file.Entry(279, kLong, 1, pixelBytes);
    file.Entry(282, kRational, 1, xResolution);
    file.Entry(283, kRational, 1, yResolution);
    if (!bilevel && !palette)
        file.Entry(284, kShort, 1, 1);
    file.Entry(296, kShort, 1, 2);
    file.Entry(305, kAscii, kSoftwareCount, software);
    // Three values for each colour: 3 << 4 = 48 or 3 << 8 = 768.
    if (palette)
        file.Entry(320, kShort, 3u << bitsPerPixel, colourMap);
    const std::string bytes = file.Finish();
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    return true;
}

bool SaveTIFFToStream(rtl::TStream& stream, gui::TBitmap& bitmap, int dpi)
{
    const std::optional<TrptDIBForm> form = DIBFormOf(bitmap);
    // False when the bitmap yields no form or its depth is not supported; too large a picture
    // throws from WriteTIFF instead.
    return form && WriteTIFF(stream, *form, dpi);
}

}  // namespace exporting
