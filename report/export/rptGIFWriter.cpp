/*
 * Turns a bitmap into a complete GIF file held in a string and hands it to a stream in one write.
 * IndexedPictureOf extracts the palette indexes, WriteGIF lays down the header, palette and
 * extension blocks, and Compress codes the pixels. Compress looks up known pixel runs in a hash
 * table and gives their codes to CodeWriter, which packs the bits and cuts sub-blocks. The two
 * share nextCode and cleared, so that the code width grows in step with the table.
 */
#include "report/export/rptGIFWriter.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "report/export/rptTIFFWriter.h"

#include <array>
#include <optional>

namespace exporting {

namespace {

constexpr int kHashSize = 5003;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;
constexpr int kCodeLimit = 4096;  // codes run from 0 to 4095 in at most 12 bits
// A sub-block begins with a one-byte length, so this may not exceed 255.
constexpr std::size_t kMaxSubBlock = 254;

// The number of doublings that bring the table size to 65,536 or more, subtracted from 8.
constexpr int HashShift()
{
    // 5003 doubles to 10006, 20012, 40024 and 80048, four steps, so the result is 4. The first
    // slot tried, (c << 4) ^ prefix, is then at most 4095 and stays inside the table.
    int shift = 0;
    for (long size = kHashSize; size < 65536; size *= 2)
        ++shift;
    return 8 - shift;
}

// The code stream: codes packed from the low bits up into bytes, the bytes into sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(std::string& out) : out_(out) {}

    void Output(int code, bool end)
    {
        // Keeps just the pending bits, then places the code above them. From empty, 256 in 9 bits
        // sends the byte 0x00 and leaves one set bit; a following 5 makes 1 | 5 << 1 = 11 and
        // sends 0x0B.
        accumulator_ &= (1u << bits_) - 1;
        accumulator_ |= std::uint32_t(code) << bits_;
        bits_ += width_;
        while (bits_ >= 8) {
            Byte(std::uint8_t(accumulator_ & 0xFF));
            accumulator_ >>= 8;
            bits_ -= 8;
        }
        // The width changes after the code is out, so a clear code still goes out in the old width
        // and the next code in 9 bits. A nextCode of 512 passes 511 and gives 10 bits; at 12 bits
        // the limit becomes 4096, which nextCode never exceeds, so the width stops there.
        if (nextCode > largestCode_ || cleared) {
            if (cleared) {
                width_ = 9;
                largestCode_ = 511;
                cleared = false;
            } else {
                ++width_;
                largestCode_ = width_ == 12 ? kCodeLimit : (1 << width_) - 1;
            }
        }
        if (end) {
            while (bits_ > 0) {
                Byte(std::uint8_t(accumulator_ & 0xFF));
                accumulator_ >>= 8;
                bits_ = bits_ > 8 ? bits_ - 8 : 0;
            }
            FlushBlock();
        }
    }

    int nextCode = kFirstFreeCode;
    bool cleared = false;

private:
    void Byte(std::uint8_t value)
    {
        block_[blockLength_++] = value;
        if (blockLength_ == kMaxSubBlock)
            FlushBlock();
    }
    void FlushBlock()
    {
        if (blockLength_ == 0)
            return;
        out_.push_back(char(blockLength_));
        out_.append(reinterpret_cast<const char*>(block_.data()), blockLength_);
        blockLength_ = 0;
    }

    std::string& out_;
    std::uint32_t accumulator_ = 0;
    int bits_ = 0;
    int width_ = 9;
    int largestCode_ = 511;
    std::array<std::uint8_t, kMaxSubBlock> block_{};
    std::size_t blockLength_ = 0;
};

void Compress(const std::vector<std::uint8_t>& pixels, std::size_t count, std::string& out)
{
    constexpr int shift = HashShift();
    std::vector<std::int32_t> keys(kHashSize, -1);
    std::vector<std::uint16_t> codes(kHashSize, 0);
    CodeWriter writer(out);
    writer.Output(kClearCode, false);
    int prefix = pixels[0];
    for (std::size_t n = 1; n < count; ++n) {
        const int c = pixels[n];
        const std::int32_t key = (std::int32_t(c) << 12) + prefix;
        int i = (c << shift) ^ prefix;
        if (keys[std::size_t(i)] == key) {
            prefix = codes[std::size_t(i)];
            continue;
        }
        bool found = false;
        if (keys[std::size_t(i)] >= 0) {
            // A taken slot is followed by probes a fixed step back, wrapped into the table; 5003
            // is prime, so the probes do not cycle early. From slot 3 the step is 5000 and the
            // next slot is 6.
            const int step = i == 0 ? 1 : kHashSize - i;
            do {
                i -= step;
                if (i < 0)
                    i += kHashSize;
                if (keys[std::size_t(i)] == key) {
                    prefix = codes[std::size_t(i)];
                    found = true;
                    break;
                }
            } while (keys[std::size_t(i)] > 0);
        }
        if (found)
            continue;
        writer.Output(prefix, false);
        prefix = c;
        if (writer.nextCode < kCodeLimit) {
            codes[std::size_t(i)] = std::uint16_t(writer.nextCode++);
            keys[std::size_t(i)] = key;
        } else {
            // With all codes up to 4095 given out the table starts afresh. A reader resets its own
            // table at the clear code, so both sides go on from 258 and 9 bits.
            std::fill(keys.begin(), keys.end(), -1);
            writer.nextCode = kFirstFreeCode;
            writer.cleared = true;
            writer.Output(kClearCode, false);
        }
    }
    writer.Output(prefix, false);
    writer.Output(kEndCode, true);
}

void U16(std::string& out, int value)
{
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}

std::optional<TrptIndexedPicture> IndexedPictureOf(gui::TBitmap& bitmap)
{
    if (bitmap.Empty())
        return std::nullopt;
    bitmap.SetPixelFormat(gui::pf8bit);
    const std::optional<TrptDIBForm> form = DIBFormOf(bitmap);
    if (!form || form->header.biBitCount != 8)
        return std::nullopt;
    TrptIndexedPicture picture;
    picture.width = form->header.biWidth;
    picture.height = std::abs(form->header.biHeight);
    picture.palette = form->palette;
    // Stored rows are padded to four bytes, so a width of 5 takes 8; the padding is not copied.
    const std::size_t stride = (std::size_t(picture.width) + 3) / 4 * 4;
    picture.indexes.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // A positive biHeight means rows stored from the bottom up, so the top row is the last one
        // stored.
        const int stored = form->header.biHeight < 0 ? y : picture.height - 1 - y;
        const std::uint8_t* row = form->bits.data() + std::size_t(stored) * stride;
        picture.indexes.insert(picture.indexes.end(), row, row + picture.width);
    }
    return picture;
}

}  // namespace

bool WriteGIF(rtl::TStream& stream, const TrptIndexedPicture& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    if (picture.width > 0xFFFF || picture.height > 0xFFFF)
        throw rtl::Exception("Picture too large (" + std::to_string(picture.width) + " x "
                             + std::to_string(picture.height) + " pixels)");
    const std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    if (picture.indexes.size() < count)
        return false;
    std::string out = "GIF89a";
    U16(out, picture.width);
    U16(out, picture.height);
    // The low three bits are 7, which announces 2^(7+1) = 256 colours; the loop below therefore
    // writes 256 entries however short the palette is.
    out += char(0xE7);
    out += '\0';
    out += '\0';
    for (std::size_t i = 0; i < 256; ++i) {
        const win::RGBQUAD c = i < picture.palette.size() ? picture.palette[i] : win::RGBQUAD{};
        out += char(c.rgbRed);
        out += char(c.rgbGreen);
        out += char(c.rgbBlue);
    }
    out.append("!\xF9\x04\0\0\0\0\0", 8);
    // The length is passed because the block contains a zero byte. 0x0A counts the ten characters
    // of the text, so another text changes both numbers.
    out.append("!\xFE\x0ARoreZoveda\0", 14);
    out += ',';
    U16(out, 0);
    U16(out, 0);
    U16(out, picture.width);
    U16(out, picture.height);
    out += '\0';
    // The minimum code size: 8 bits a pixel fix 256 as the clear code, 257 as the end code and 9
    // bits as the first width.
    out += char(8);
    Compress(picture.indexes, count, out);
    out += '\0';
    out += ';';
    stream.WriteBuffer(out.data(), std::int64_t(out.size()));
    return true;
}

bool SaveGIFToStream(rtl::TStream& stream, gui::TBitmap& bitmap)
{
    const std::optional<TrptIndexedPicture> picture = IndexedPictureOf(bitmap);
    return picture && WriteGIF(stream, *picture);
}

bool SaveGIFToFile(const std::string& fileName, gui::TBitmap& bitmap)
{
    rtl::TStringStream data;
    if (!SaveGIFToStream(data, bitmap))
        return false;
    rtl::WriteFileAtomically(fileName, data.DataString());
    return true;
}

}  // namespace exporting
