/*
 * Keeps a picture in up to two forms: an owned GDI section and a shared, reference-counted image
 * holding the bytes of a bitmap file. Loading stores the file form, copies share it, and drawing
 * reads from its one decoded picture. The first drawing on a copy, or a call that hands out its
 * pixels, makes a section of its own and drops the file, which no longer matches. Changes of size,
 * depth or content build a new section and swap it in through Replace, which frees the old one;
 * saving returns the kept file bytes or encodes the section anew.
 */
#include "platform/gui/graphics/Bitmap.h"

#include "platform/classes/Resources.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/detail/LittleEndian.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"

#include <cstring>
#include <mutex>
#include <utility>
#include <unordered_map>

namespace gui {

namespace {

using detail::PutU16;
using detail::PutU32;

constexpr std::size_t kFileHeaderSize = 14;
// The header is followed directly by the colour table, so both the DIB structures and the file
// offsets here count on these 40 bytes.
constexpr std::size_t kInfoHeaderSize = 40;
// MaskBlt: keep the destination where the mask is 1, copy the source where it is 0.
constexpr win::DWORD kDestinationCopy = 0x00AA0029;

// The 15 and 16 bit formats are stored at 24 bits, and formats not named here, pfDevice among
// them, at 32. Several formats thus share a depth, which SetPixelFormat uses to skip a conversion.
int DepthOf(TPixelFormat format)
{
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
    case pf24bit:
        return 24;
    default:
        return 32;
    }
}

// Not the exact inverse of DepthOf: pf16bit is stored at 24 bits and comes back as pf24bit, and
// pfDevice comes back as pf32bit.
TPixelFormat FormatOf(int depth)
{
    switch (depth) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 24:
        return pf24bit;
    default:
        return pf32bit;
    }
}

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, so (120 + 31) / 32 = 4
// words, 16 bytes.
int RowBytes(int width, int depth)
{
    return (width * depth + 31) / 32 * 4;
}

// Colour tables as 0x00RRGGBB (the RGBQUAD order in memory).
std::vector<std::uint32_t> DefaultTable(int depth)
{
    static const std::uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    if (depth == 1) {
        return {0x000000, 0xFFFFFF};
    }
    std::vector<std::uint32_t> table(std::begin(vga), std::end(vga));
    if (depth == 8) {
        // The 16 fixed colours are followed by a 6 x 6 x 6 cube in steps of 51 (0, 51 .. 255),
        // which brings the table to 232 entries.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(std::uint32_t(r * 51) << 16 | std::uint32_t(g * 51) << 8 | std::uint32_t(b * 51));
        // The 24 entries left become greys between black and white, which the table already has:
        // the first is 1 * 255 / 25 = 10, the last 24 * 255 / 25 = 244.
        for (int grey = 1; table.size() < 256; ++grey) {
            const std::uint32_t level = std::uint32_t(grey * 255 / 25);
            table.push_back(level << 16 | level << 8 | level);
        }
    }
    // Depths above 8 store colours directly, so they get an empty table.
    return depth <= 8 ? table : std::vector<std::uint32_t>{};
}

// A BITMAPINFO with room for a full colour table.
class DibInfo {
public:
    // The storage is 266 words, 10 for the header and 256 for colours, so GDI can write a full
    // table back whatever the size of the table passed in. Using 32-bit words also keeps the
    // header aligned.
    DibInfo(int width, int height, int depth, const std::vector<std::uint32_t>& table)
        : storage_((kInfoHeaderSize + 256 * 4) / 4, 0)
    {
        win::BITMAPINFOHEADER& header = Info()->bmiHeader;
        header = win::BITMAPINFOHEADER();
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = static_cast<win::WORD>(depth);
        header.biClrUsed = static_cast<win::DWORD>(table.size());
        std::copy(table.begin(), table.end(), storage_.begin() + kInfoHeaderSize / 4);
    }
    win::BITMAPINFO* Info() { return reinterpret_cast<win::BITMAPINFO*>(storage_.data()); }
    // The colours start at word 10, right behind the header.
    std::uint32_t* Table() { return storage_.data() + kInfoHeaderSize / 4; }

private:
    std::vector<std::uint32_t> storage_;
};

// A bottom-up DIB section.
win::HBITMAP NewSection(int width, int height, int depth, const std::vector<std::uint32_t>& table, void** bits)
{
    // The positive height makes the rows run from the bottom up, which the row arithmetic in
    // ReadBitmapFile and BitmapOfImage relies on. The caller owns the section and gets the address
    // of its pixels only when it passes bits.
    DibInfo info(width, height, depth, table);
    void* ignored = nullptr;
    win::HBITMAP section =
        win::CreateDIBSection(nullptr, info.Info(), win::DIB_RGB_COLORS, bits ? bits : &ignored, nullptr, 0);
    if (!section) {
        throw rtl::EOutOfResources("Out of system resources: a bitmap of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels cannot be made");
    }
    return section;
}

std::vector<std::uint32_t> TableOf(win::HBITMAP bitmap, int depth)
{
    if (depth > 8) {
        return {};
    }
    win::BITMAP record;
    win::GetObject(bitmap, sizeof record, &record);
    DibInfo info(record.bmWidth, record.bmHeight, depth, {});
    // With no pixel buffer GetDIBits fills in only the header and the colour table, which is what
    // is wanted here.
    win::GetDIBits(nullptr, bitmap, 0, win::UINT(record.bmHeight), nullptr, info.Info(), win::DIB_RGB_COLORS);
    // The full table for the depth is returned, 16 entries at 4 bits, even if the picture uses
    // fewer colours.
    return std::vector<std::uint32_t>(info.Table(), info.Table() + (1 << depth));
}

// Copies a picture from a context into a bitmap (the target keeps what lies outside); a colour source
// becomes white on a monochrome target where it has the background colour.
void CopyPicture(win::HDC source, win::HBITMAP to, int width, int height, win::COLORREF sourceBackground)
{
    // The target bitmap must not be selected in another context at this moment, since GDI allows a
    // bitmap in only one. It is taken out again before the context is deleted, so the caller can
    // use it at once.
    win::HDC target = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ oldTarget = win::SelectObject(target, to);
    // The background colour decides which pixels turn white on a monochrome target. The previous
    // one is put back because the source context belongs to the caller and stays in use.
    const win::COLORREF background = win::SetBkColor(source, sourceBackground);
    win::BitBlt(target, 0, 0, width, height, source, 0, 0, win::SRCCOPY);
    win::SetBkColor(source, background);
    win::SelectObject(target, oldTarget);
    win::DeleteDC(target);
}

// The same from a bitmap no context holds.
void CopyPicture(win::HBITMAP from, win::HBITMAP to, int width, int height, win::COLORREF sourceBackground)
{
    win::HDC source = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ oldSource = win::SelectObject(source, from);
    CopyPicture(source, to, width, height, sourceBackground);
    win::SelectObject(source, oldSource);
    win::DeleteDC(source);
}

// SetSize calls this before it copies the old picture, so the part a larger bitmap gains is white.
void FillWhite(win::HBITMAP bitmap, int width, int height)
{
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    win::PatBlt(dc, 0, 0, width, height, win::WHITENESS);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
}

// Little-endian, and 0 when the two bytes are not both inside the data, so a truncated clipboard
// header reads as zeros and not past the buffer.
std::uint32_t U16At(std::string_view data, std::size_t at)
{
    return at + 2 <= data.size() ? std::uint32_t(std::uint8_t(data[at])) | std::uint32_t(std::uint8_t(data[at + 1])) << 8
                                 : 0;
}

// The halves are checked one by one: with only the first two bytes present the result is the low
// half alone.
std::uint32_t U32At(std::string_view data, std::size_t at)
{
    return U16At(data, at) | U16At(data, at + 2) << 16;
}

// The depth a bitmap file keeps: its own, 16 bits as 24, and 24 for a palette depth whose colour table
// does not fit it.
int KeptDepth(int bits, std::size_t paletteSize)
{
    // A 4 bit file with 16 colours stays at 4 bits; with 17 colours, or none, its pixels could not
    // be expressed as indices, so it becomes 24.
    if (bits == 1 || bits == 4 || bits == 8) {
        return paletteSize == 0 || paletteSize > (std::size_t{1} << bits) ? 24 : bits;
    }
    return bits == 24 || bits == 16 ? 24 : 32;
}



}  // namespace

// --- bitmap files ---

win::HBITMAP ReadBitmapFile(std::string_view file, int& depth)
{
    // The pixels come decoded to 32 bits whatever the file's depth; the header is read separately
    // because the original bit count decides how they are packed again. The caller owns the
    // returned section.
    const win::Image image = win::ReadBmp(file);
    depth = KeptDepth(win::ReadBmpHeader(file).bitsPerPixel, image.Palette().size());
    std::vector<std::uint32_t> table;
    std::unordered_map<std::uint32_t, int> indexOf;
    if (depth <= 8) {
        for (std::uint32_t colour : image.Palette()) {
            // When a colour occurs twice in the palette, emplace keeps the first index; the later
            // entry still goes into the table so positions stay as in the file.
            indexOf.emplace(colour & 0x00FFFFFF, int(table.size()));
            table.push_back(colour & 0x00FFFFFF);
        }
    }
    const int width = image.Width();
    const int height = image.Height();
    void* bits = nullptr;
    win::HBITMAP section = NewSection(width, height, depth, table, &bits);
    const int stride = RowBytes(width, depth);
    // Neighbouring pixels mostly share a colour: its index is looked up once for the run.
    std::uint32_t runColour = 0;
    // No index is negative, so -1 forces a lookup for the first pixel.
    int runIndex = -1;
    for (int y = 0; y < height; ++y) {
        // The image counts rows from the top, the section from the bottom: of 10 rows, row 0 is
        // written to stored row 9.
        auto* row = static_cast<std::uint8_t*>(bits) + std::size_t(height - 1 - y) * std::size_t(stride);
        const std::uint32_t* pixels = image.Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[x];
            if (depth == 32) {
                // Without alpha in the file the fourth byte is stored as 0, whatever the decoder
                // left there.
                const std::uint32_t stored = image.HasAlpha() ? pixel : pixel & 0x00FFFFFF;
                std::memcpy(row + x * 4, &stored, 4);
            } else if (depth == 24) {
                // Bytes go in the order blue, green, red, as a 24 bit DIB keeps them.
                row[x * 3] = std::uint8_t(pixel);
                row[x * 3 + 1] = std::uint8_t(pixel >> 8);
                row[x * 3 + 2] = std::uint8_t(pixel >> 16);
            } else {
                if (runIndex < 0 || (pixel & 0x00FFFFFF) != runColour) {
                    runColour = pixel & 0x00FFFFFF;
                    const auto found = indexOf.find(runColour);
                    // A colour missing from the table falls back to entry 0.
                    runIndex = found == indexOf.end() ? 0 : found->second;
                }
                const int index = runIndex;
                const int perByte = 8 / depth;
                // The leftmost pixel sits in the highest bits. At 4 bits x = 0 shifts by 4 and x =
                // 1 by 0; at 1 bit x = 3 shifts by (8 - 1 - 3) * 1 = 4.
                const int shift = (perByte - 1 - x % perByte) * depth;
                // Pixels sharing a byte are merged with OR, which needs the new section's memory
                // to start out as zeros.
                row[x / perByte] = std::uint8_t(row[x / perByte] | index << shift);
            }
        }
    }
    return section;
}

// Builds a complete file in memory: file header, 40-byte info header, colour table, then the rows.
// The bitmap's own colour table is written for depths up to 8, so indices keep their meaning.
std::string WriteBitmapFile(win::HBITMAP bitmap, int depth)
{
    win::BITMAP record;
    if (!win::GetObject(bitmap, sizeof record, &record)) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const int width = record.bmWidth;
    const int height = record.bmHeight;
    const std::vector<std::uint32_t> table = depth <= 8 ? TableOf(bitmap, depth) : std::vector<std::uint32_t>{};
    DibInfo info(width, height, depth, table);
    const std::size_t imageSize = std::size_t(RowBytes(width, depth)) * std::size_t(height);
    // Pixels start behind both headers and the table: at 14 + 40 + 256 * 4 = 1078 for 8 bits, at
    // 54 for 24 bits.
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + table.size() * 4;
    std::string file;
    file.reserve(offset + imageSize);
    file += "BM";
    PutU32(file, std::uint32_t(offset + imageSize));
    PutU32(file, 0);
    PutU32(file, std::uint32_t(offset));
    PutU32(file, kInfoHeaderSize);
    PutU32(file, std::uint32_t(width));
    // A positive height declares rows from the bottom up, the same order info asks of GetDIBits
    // below.
    PutU32(file, std::uint32_t(height));
    PutU16(file, 1);
    PutU16(file, std::uint32_t(depth));
    PutU32(file, 0);  // BI_RGB
    PutU32(file, std::uint32_t(imageSize));
    PutU32(file, 0);
    PutU32(file, 0);
    PutU32(file, std::uint32_t(table.size()));
    PutU32(file, 0);
    for (std::uint32_t colour : table) {
        PutU32(file, colour);
    }
    std::string bits(imageSize, '\0');
    // GetDIBits returns the number of rows it copied; anything short of the full height would
    // leave black rows in the file, so it is refused.
    if (win::GetDIBits(nullptr, bitmap, 0, win::UINT(height), bits.data(), info.Info(), win::DIB_RGB_COLORS) != height) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    return file + bits;
}

// Makes a 32 bit section the caller owns. At this depth a row has no padding, so the width in
// pixels serves as the stride, and rows are flipped to run from the bottom up.
win::HBITMAP BitmapOfImage(const win::Image& image, bool premultipliedAlpha)
{
    void* bits = nullptr;
    win::HBITMAP section = NewSection(image.Width(), image.Height(), 32, {}, &bits);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.Row(y);
        std::uint32_t* target = out + std::size_t(image.Height() - 1 - y) * std::size_t(image.Width());
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t pixel = row[x];
            if (!premultipliedAlpha) {
                target[x] = pixel & 0x00FFFFFF;
                continue;
            }
            // An image without alpha counts as fully opaque here, so its colours pass through the
            // scaling unchanged.
            const std::uint32_t a = image.HasAlpha() ? pixel >> 24 : 255;
            // Adding 127 rounds the division to the nearest value: 255 at alpha 128 gives (32640 +
            // 127) / 255 = 128.
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            target[x] = a << 24 | scale(pixel >> 16 & 0xFF) << 16 | scale(pixel >> 8 & 0xFF) << 8 | scale(pixel & 0xFF);
        }
    }
    return section;
}

// Any depth is converted to 32 bits by GetDIBits, and the result is fully opaque: the alpha is set
// to 255, not taken from the bitmap.
win::Image ImageOfBitmap(win::HBITMAP bitmap)
{
    win::BITMAP record;
    if (!win::GetObject(bitmap, sizeof record, &record)) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const int height = std::abs(record.bmHeight);
    win::Image image(record.bmWidth, height);
    // The negative height asks for rows from the top down, so row y of the buffer is row y of the
    // image and no flip is needed.
    DibInfo info(record.bmWidth, -height, 32, {});
    std::vector<std::uint32_t> pixels(std::size_t(record.bmWidth) * std::size_t(height));
    win::GetDIBits(nullptr, bitmap, 0, win::UINT(height), pixels.data(), info.Info(), win::DIB_RGB_COLORS);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < record.bmWidth; ++x) {
            image.SetPixel(x, y, 0xFF000000 | pixels[std::size_t(y) * std::size_t(record.bmWidth) + std::size_t(x)]);
        }
    }
    return image;
}

// --- the shared image ---

class TBitmap::SharedImage {
public:
    // picture: the file decoded (the image takes it), or null to decode it when first needed.
    SharedImage(std::string file, win::HBITMAP picture) : file_(std::move(file)), picture_(picture) {}
    ~SharedImage()
    {
        // The picture has to leave the context before it is deleted, as GDI does not delete a
        // bitmap that is still selected.
        CloseContext();
        if (picture_) {
            win::DeleteObject(picture_);
        }
    }
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    const std::string& File() const { return file_; }

    // A memory context holding the picture. Copies may be drawn from several threads: the picture is
    // made and selected once, under the image's lock, and every drawing call then holds the GDI lock.
    win::HDC Context()
    {
        const std::lock_guard lock(mutex_);
        if (!context_) {
            // If decoding throws, context_ is still null, so the next call tries again. The
            // context stays the image's: callers read from it and must not delete it.
            if (!picture_) {
                int depth = 0;
                picture_ = ReadBitmapFile(file_, depth);
            }
            context_ = win::CreateCompatibleDC(nullptr);
            oldBitmap_ = win::SelectObject(context_, picture_);
        }
        return context_;
    }

    // A picture for a bitmap to own: the decoded one when that bitmap alone holds the image (which keeps
    // only the file then), else a new one decoded from the file.
    win::HBITMAP TakePicture(bool alone)
    {
        const std::lock_guard lock(mutex_);
        if (alone && picture_) {
            // The context is closed first, since the new owner will select the bitmap into one of
            // its own.
            CloseContext();
            // Clearing picture_ hands over ownership; otherwise the destructor would delete a
            // bitmap that now belongs to someone else.
            return std::exchange(picture_, nullptr);
        }
        int depth = 0;
        return ReadBitmapFile(file_, depth);
    }

    // Keeps only the file (for a bitmap that alone holds the image).
    void DropPicture()
    {
        const std::lock_guard lock(mutex_);
        // A later Context or TakePicture decodes the picture from the file again.
        CloseContext();
        if (picture_) {
            win::DeleteObject(std::exchange(picture_, nullptr));
        }
    }

private:
    // Takes no lock itself: TakePicture and DropPicture already hold the mutex, which is not
    // recursive, and the destructor runs when no one else holds the image.
    void CloseContext()
    {
        if (context_) {
            win::SelectObject(context_, oldBitmap_);
            win::DeleteDC(std::exchange(context_, nullptr));
        }
    }

    // Constant, so File can return a reference without taking the lock.
    const std::string file_;
    std::mutex mutex_;
    // Owned; null until first decoded, and again after it was taken or dropped.
    win::HBITMAP picture_;
    win::HDC context_ = nullptr;
    win::HGDIOBJ oldBitmap_ = nullptr;
};

// --- the canvas ---

class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~BitmapCanvas() override { FreeContext(); }

    // Detaches the bitmap from the canvas but leaves the canvas usable: CreateHandle makes a new
    // context the next time one is asked for.
    void FreeContext()
    {
        if (dc_) {
            win::HDC dc = dc_;
            // Cleared before anything else, so a nested call finds nothing left to free.
            dc_ = nullptr;
            SetHandle(nullptr);
            // Puts the original object back so the picture is free to be deleted, handed out or
            // selected elsewhere.
            win::SelectObject(dc, oldBitmap_);
            win::DeleteDC(dc);
        }
    }

protected:
    void CreateHandle() override
    {
        // A canvas can be drawn on, so it needs the bitmap's own picture and not the shared one.
        // An empty bitmap has none, and the context is then made without selecting anything.
        bitmap_.HandleNeeded();
        dc_ = win::CreateCompatibleDC(nullptr);
        oldBitmap_ = bitmap_.handle_ ? win::SelectObject(dc_, bitmap_.handle_) : nullptr;
        SetHandle(dc_);
    }

private:
    TBitmap& bitmap_;
    win::HDC dc_ = nullptr;
    win::HGDIOBJ oldBitmap_ = nullptr;
};

// --- TBitmap ---

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    // The context and the canvas go before the bitmap they hold, and the canvas goes while the
    // members it refers to still exist.
    FreeContext();
    canvas_.reset();
    DropMask();
    if (handle_) {
        win::DeleteObject(handle_);
    }
}

const classes::TClassInfo& TBitmap::StaticClass()
{
    static const classes::TClassInfo info("TBitmap", &TGraphic::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TBitmap>{c}; });
    return info;
}

// The one place where a new state is swapped in. It takes ownership of handle and frees the old
// picture, but tells nobody: callers follow with Changed where a notification is due. A null
// handle with an image means a picture not yet made for this bitmap.
void TBitmap::Replace(win::HBITMAP handle, int width, int height, TPixelFormat format, SharedImagePtr image)
{
    // The context still has the old bitmap selected, so it must go before the deletion below.
    FreeContext();
    DropMask();
    if (handle_ && handle_ != handle) {
        win::DeleteObject(handle_);
    }
    handle_ = handle;
    width_ = width;
    height_ = height;
    format_ = format;
    image_ = std::move(image);
}

void TBitmap::FreeContext()
{
    if (canvas_) {
        static_cast<BitmapCanvas&>(*canvas_).FreeContext();
    }
}

void TBitmap::DropMask()
{
    if (mask_) {
        win::DeleteObject(mask_);
        mask_ = nullptr;
    }
}

// Makes the bitmap's own picture if it has only a file. The decoded one is taken over when no
// other bitmap shares the image, else the file is decoded again. image_ stays set, because the
// file still matches until something is drawn.
void TBitmap::HandleNeeded()
{
    if (!handle_ && image_) {
        handle_ = image_->TakePicture(image_.use_count() == 1);
    }
}

// For reading only: without a picture of its own the bitmap answers with the shared context, which
// other copies read too, so drawing on it would change them all.
win::HDC TBitmap::SourceContext()
{
    if (!handle_ && image_) {
        return image_->Context();
    }
    HandleNeeded();
    return Canvas()->ReadyHandle();
}

// Runs before a drawing operation. The picture must be made first, as it comes from the image
// released on the next line; the file and the mask no longer match once pixels change.
void TBitmap::Changing(classes::TObject*)
{
    HandleNeeded();
    image_.reset();
    DropMask();
}

void TBitmap::Changed(classes::TObject* sender)
{
    // Dropped here as well, since a mask may have been made between Changing and the end of the
    // drawing, and changes of the transparent colour arrive only through this method.
    DropMask();
    TGraphic::Changed(sender);
}

// Returns the original file unchanged while it is still valid. Otherwise the picture is encoded
// into a new image that is not kept here, so each save of a drawn bitmap encodes it again. With no
// picture the file is an empty string.
TBitmap::SharedImagePtr TBitmap::FileImage()
{
    if (image_) {
        return image_;
    }
    return std::make_shared<SharedImage>(handle_ ? WriteBitmapFile(handle_, DepthOf(format_)) : std::string(), nullptr);
}

TCanvas* TBitmap::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<BitmapCanvas>(*this);
        // These events tie the canvas to the bitmap: drawing reaches Changing beforehand, so a
        // shared file is let go, and Changed afterwards.
        canvas_->OnChanging = classes::TNotifyEvent::Of<&TBitmap::Changing>(this);
        canvas_->OnChange = classes::TNotifyEvent::Of<&TBitmap::Changed>(this);
    }
    return canvas_.get();
}

void TBitmap::Assign(const classes::TPersistent* source)
{
    if (!source) {
        Replace(nullptr, 0, 0, pfDevice, {});
        return Changed(this);
    }
    if (source == this) {
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        auto& other = const_cast<TBitmap&>(*bitmap);
        if (other.image_) {
            // The file and its picture never change once read: the copy shares them, draws from the
            // shared picture and makes its own only when drawn on.
            Replace(nullptr, other.width_, other.height_, other.format_, other.image_);
        } else if (const SharedImagePtr image = other.FileImage(); image->File().empty()) {
            Replace(nullptr, 0, 0, other.format_, {});
        } else {
            int depth = 0;
            // A source that was drawn on has no file to share, so its picture is encoded and read
            // back, which gives this bitmap independent pixels and the same colour table.
            win::HBITMAP copy = ReadBitmapFile(image->File(), depth);
            Replace(copy, other.width_, other.height_, other.format_, {});
        }
        transparent_ = other.transparent_;
        transparentColor_ = other.transparentColor_;
        transparentMode_ = other.transparentMode_;
        return Changed(this);
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        auto& other = const_cast<TGraphic&>(*graphic);
        Replace(nullptr, 0, 0, pfDevice, {});
        if (!other.Empty()) {
            // Other graphics are drawn onto a fresh 32 bit picture; SetSize makes it white, so
            // parts the graphic leaves untouched are white.
            SetSize(other.Width(), other.Height());
            Canvas()->Draw(0, 0, &other);
        }
        return Changed(this);
    }
    TGraphic::Assign(source);
}

void TBitmap::LoadFromStream(rtl::TStream& stream)
{
    std::string bytes = ReadRest(stream);
    int depth = 0;
    // Decoding comes before Replace, so if it throws the bitmap keeps its former picture.
    win::HBITMAP section = ReadBitmapFile(bytes, depth);
    win::BITMAP record;
    win::GetObject(section, sizeof record, &record);
    // Decoded at once, so a damaged file is refused here; the picture goes to the shared image, which
    // copies draw from until one is drawn on.
    Replace(nullptr, record.bmWidth, record.bmHeight, FormatOf(depth), std::make_shared<SharedImage>(std::move(bytes), section));
    Changed(this);
}

void TBitmap::SaveToStream(rtl::TStream& stream)
{
    const SharedImagePtr image = FileImage();
    // An empty bitmap writes no bytes at all here, unlike WriteData, which still writes a length
    // of 0.
    stream.WriteBuffer(image->File().data(), std::int64_t(image->File().size()));
}

void TBitmap::ReadData(rtl::TStream& stream)
{
    const std::int64_t available = stream.Size() - stream.Position();
    if (available < 4) {
        throw rtl::EReadError("The stored bitmap has no length");
    }
    std::uint32_t length = 0;
    stream.ReadBuffer(&length, 4);
    // Compared in 64 bits, so a huge length cannot wrap around. With 100 bytes available a length
    // of 96 passes and 97 is refused, before any memory is set aside for it.
    if (length > available - 4) {
        throw rtl::EReadError("The stored bitmap's length (" + std::to_string(length) +
                              " bytes) runs past the end of its data (" + std::to_string(available - 4) + " bytes)");
    }
    if (length == 0) {
        Replace(nullptr, 0, 0, pfDevice, {});
        return Changed(this);
    }
    std::string bytes(length, '\0');
    stream.ReadBuffer(bytes.data(), length);
    // Stored windows hold many pictures that are not shown at once, if ever: only the headers are read
    // here, for the size and the depth and to refuse a file they show damaged, and the picture is decoded
    // when first drawn.
    const win::BmpHeader header = win::ReadBmpHeader(bytes);
    // KeptDepth also decides the depth in ReadBitmapFile. The two must agree, because format_ is
    // set now and not corrected when the picture is decoded later.
    const int depth = KeptDepth(header.bitsPerPixel, header.palette.size());
    Replace(nullptr, header.width, header.height, FormatOf(depth), std::make_shared<SharedImage>(std::move(bytes), nullptr));
    Changed(this);
}

// The counterpart of ReadData: a 4-byte length, then the file; a length of 0 stands for an empty
// bitmap.
void TBitmap::WriteData(rtl::TStream& stream)
{
    const SharedImagePtr image = FileImage();
    const std::string& file = image->File();
    const auto length = static_cast<std::uint32_t>(file.size());
    stream.WriteBuffer(&length, 4);
    stream.WriteBuffer(file.data(), std::int64_t(file.size()));
}

void TBitmap::LoadFromClipboardFormat(win::UINT format, win::HANDLE data, win::HPALETTE)
{
    if (format == win::CF_BITMAP) {
        win::BITMAP record;
        if (!data || !win::GetObject(data, sizeof record, &record)) {
            throw EInvalidGraphic("Bitmap image is not valid");
        }
        // The clipboard keeps its own bitmap, so the pixels are copied into a new section:
        // monochrome stays at 1 bit, any other depth becomes 32.
        win::HBITMAP copy = NewSection(record.bmWidth, record.bmHeight, record.bmBitsPixel == 1 ? 1 : 32,
                                       DefaultTable(record.bmBitsPixel == 1 ? 1 : 32), nullptr);
        CopyPicture(static_cast<win::HBITMAP>(data), copy, record.bmWidth, record.bmHeight, win::RGB(255, 255, 255));
        Replace(copy, record.bmWidth, record.bmHeight, record.bmBitsPixel == 1 ? pf1bit : pfDevice, {});
        return Changed(this);
    }
    if (format != win::CF_DIB || !data) {
        throw EInvalidGraphic("Unsupported clipboard format");
    }
    const auto* packed = static_cast<const char*>(win::GlobalLock(data));
    const std::string_view dib(packed, win::GlobalSize(data));
    const std::uint32_t headerSize = U32At(dib, 0);
    // The old 12-byte header has 16-bit sizes, so its bit count is at offset 10 and not 14, and it
    // has no field for the colours used.
    const std::uint32_t bits = U16At(dib, headerSize == 12 ? 10 : 14);
    const std::uint32_t used = headerSize == 12 ? 0 : U32At(dib, 32);
    // A count of 0 means the full table at depths up to 8, for example 256 colours at 8 bits, and
    // no table above that.
    const std::uint32_t colours = used ? used : bits <= 8 ? 1u << bits : 0;
    // With the 40-byte header three 4-byte colour masks follow it and push the pixels back by 12
    // bytes; longer headers contain the masks themselves.
    const std::uint32_t masks = headerSize == 40 && U32At(dib, 16) == win::BI_BITFIELDS ? 12 : 0;
    std::string file = "BM";
    PutU32(file, std::uint32_t(kFileHeaderSize + dib.size()));
    PutU32(file, 0);
    // A DIB on the clipboard is a bitmap file without its 14-byte file header, so one is put in
    // front. For a 40-byte header at 8 bits with no count given the pixels start at 14 + 40 + 0 +
    // 256 * 4 = 1078. The 12-byte header uses 3-byte colours.
    PutU32(file, std::uint32_t(kFileHeaderSize + headerSize + masks + colours * (headerSize == 12 ? 3 : 4)));
    file += dib;
    win::GlobalUnlock(data);
    rtl::TMemoryStream stream;
    stream.WriteBuffer(file.data(), std::int64_t(file.size()));
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TBitmap::SaveToClipboardFormat(win::UINT& format, win::HANDLE& data, win::HPALETTE& palette)
{
    const SharedImagePtr image = FileImage();
    const std::string& file = image->File();
    // An empty bitmap gives an empty file, which has nothing behind the file header to hand over.
    if (file.size() <= kFileHeaderSize) {
        throw EInvalidGraphic("Bitmap is empty");
    }
    // The clipboard takes movable memory only. The block is passed to the caller through data.
    data = win::GlobalAlloc(win::GMEM_MOVEABLE, file.size() - kFileHeaderSize);
    if (!data) {
        throw rtl::EOutOfResources("Not enough memory to put the bitmap on the clipboard");
    }
    std::memcpy(win::GlobalLock(data), file.data() + kFileHeaderSize, file.size() - kFileHeaderSize);
    win::GlobalUnlock(data);
    format = win::CF_DIB;
    // The colour table travels inside the DIB, so no separate palette is needed.
    palette = nullptr;
}

// The module handle is ignored; the resource is found by name alone.
void TBitmap::LoadFromResourceName(win::HINSTANCE, const std::string& name)
{
    classes::TResourceStream stream(name, classes::RT_BITMAP);
    LoadFromStream(stream);
}

void TBitmap::LoadFromResourceID(win::HINSTANCE, int id)
{
    classes::TResourceStream stream(id, classes::RT_BITMAP);
    LoadFromStream(stream);
}

void TBitmap::SetSize(int width, int height)
{
    // Negative sizes count as 0.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        return;
    }
    HandleNeeded();
    const int depth = DepthOf(format_);
    if (width == 0 || height == 0) {
        // The picture goes but the other dimension is remembered: after SetSize(0, 50) the height
        // is still 50. The format is kept for the next picture.
        Replace(nullptr, width, height, format_, {});
        return Changed(this);
    }
    // A picture with a colour table passes it on to the new one, so its colours survive the copy;
    // a first picture gets the default table.
    win::HBITMAP resized = NewSection(width, height, depth, handle_ ? TableOf(handle_, depth) : DefaultTable(depth),
                                      nullptr);
    FillWhite(resized, width, height);
    if (handle_) {
        // Copies the part both sizes share, aligned to the top left. This has to come before
        // Replace, which frees the old context and bitmap.
        CopyPicture(Canvas()->ReadyHandle(), resized, std::min(width, width_), std::min(height, height_),
                    win::RGB(255, 255, 255));
    }
    Replace(resized, width, height, format_, {});
    Changed(this);
}

win::HBITMAP TBitmap::Handle()
{
    // The caller may select the bitmap into a context of its own, which it can be in only one of.
    FreeContext();
    HandleNeeded();
    // The caller may draw through the handle unnoticed, so the file and mask are given up now. The
    // bitmap still owns the handle.
    Changing(this);
    return handle_;
}

// Takes ownership of handle. If it is not a bitmap, the exception leaves it with the caller and
// the present picture untouched.
void TBitmap::SetHandle(win::HBITMAP handle)
{
    if (handle == handle_) {
        return;
    }
    if (!handle) {
        Replace(nullptr, 0, 0, pfDevice, {});
        return Changed(this);
    }
    win::DIBSECTION section;
    // GetObject fills the whole DIBSECTION only for a DIB section; for a device-dependent bitmap
    // it returns the smaller size of a BITMAP, which sends it to the copying branch below.
    const int size = win::GetObject(handle, sizeof section, &section);
    if (!size) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const win::BITMAP& record = section.dsBm;
    const int depth = record.bmBitsPixel;
    if (size == int(sizeof section) && (depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32)) {
        Replace(handle, record.bmWidth, std::abs(record.bmHeight), FormatOf(depth), {});
    } else {
        // Device-dependent bitmaps and sections of other depths, such as 16 bits, are copied into
        // a section of a depth used here, and the original is deleted because it was handed over.
        const int kept = depth == 1 ? 1 : 32;
        win::HBITMAP copy = NewSection(record.bmWidth, record.bmHeight, kept, DefaultTable(kept), nullptr);
        CopyPicture(handle, copy, record.bmWidth, record.bmHeight, win::RGB(255, 255, 255));
        win::DeleteObject(handle);
        Replace(copy, record.bmWidth, record.bmHeight, FormatOf(kept), {});
    }
    Changed(this);
}

// Passes the picture to the caller, who must delete it, and leaves the bitmap empty with its
// format kept. No change is announced.
win::HBITMAP TBitmap::ReleaseHandle()
{
    HandleNeeded();
    FreeContext();
    DropMask();
    win::HBITMAP handle = handle_;
    // Cleared first, otherwise Replace would delete the handle about to be returned.
    handle_ = nullptr;
    Replace(nullptr, 0, 0, format_, {});
    return handle;
}

void TBitmap::SetPixelFormat(TPixelFormat value)
{
    if (value == format_) {
        return;
    }
    const int depth = DepthOf(value);
    HandleNeeded();
    // With no picture the format is only noted for the next SetSize. With equal depths, as from
    // pf15bit to pf24bit, the stored pixels already fit and the file stays valid.
    if (!handle_ || depth == DepthOf(format_)) {
        format_ = value;
        return;
    }
    // The new picture gets the default table for its depth, not colours chosen from the picture.
    // Going to 1 bit, white stays white and other colours turn black.
    win::HBITMAP converted = NewSection(width_, height_, depth, DefaultTable(depth), nullptr);
    CopyPicture(Canvas()->ReadyHandle(), converted, width_, height_, win::RGB(255, 255, 255));
    Replace(converted, width_, height_, value, {});
    Changed(this);
}

void* TBitmap::ScanLine(int row)
{
    HandleNeeded();
    if (!handle_ || row < 0 || row >= height_) {
        throw EInvalidGraphic("Scan line index out of range");
    }
    // The caller can write through the pointer, so the file and the mask are given up beforehand.
    // The pointer holds only as long as this picture is not replaced.
    Changing(this);
    // Drawing on a DIB section reaches its memory only when flushed; the caller reads the row directly.
    win::GdiFlush();
    win::DIBSECTION section;
    win::GetObject(handle_, sizeof section, &section);
    // Rows are counted from the top for the caller: in a bottom-up section of 10 rows, row 0 is
    // stored row 9. A section adopted by SetHandle may run the other way.
    const int stored = section.dsBmih.biHeight > 0 ? height_ - 1 - row : row;
    return static_cast<std::uint8_t*>(section.dsBm.bmBits) + std::size_t(stored) * std::size_t(section.dsBm.bmWidthBytes);
}

// A colour set explicitly wins, then white for a monochrome picture, then the bottom left pixel.
// An empty bitmap that is not monochrome answers clDefault.
TColor TBitmap::TransparentColor()
{
    if (transparentColor_ != clDefault) {
        return static_cast<TColor>(ColorToRGB(transparentColor_));
    }
    if (Monochrome()) {
        return clWhite;
    }
    if (!handle_ && !image_) {
        return clDefault;
    }
    // Read through SourceContext, so asking for the colour does not force a picture of its own on
    // a copy.
    return static_cast<TColor>(win::GetPixel(SourceContext(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor value)
{
    if (value != transparentColor_) {
        transparentColor_ = value;
        // The mode follows the colour, so the two cannot disagree after this call: clDefault means
        // automatic, any other colour fixed.
        transparentMode_ = value == clDefault ? tmAuto : tmFixed;
        Changed(this);
    }
}

void TBitmap::SetTransparentMode(TTransparentMode value)
{
    if (value != transparentMode_) {
        // Switching to fixed freezes the colour found at this moment. If that is clDefault, as for
        // an empty colour bitmap, nothing changes and the mode stays automatic.
        SetTransparentColor(value == tmAuto ? clDefault : TransparentColor());
    }
}

// Made when first asked for and kept until DropMask; the bitmap owns it. It is 1 where the picture
// has the transparent colour and 0 elsewhere, and null for an empty bitmap.
win::HBITMAP TBitmap::MaskHandle()
{
    if (!mask_ && (handle_ || image_)) {
        const win::COLORREF transparent = ColorToRGB(TransparentColor());
        mask_ = NewSection(width_, height_, 1, DefaultTable(1), nullptr);
        CopyPicture(SourceContext(), mask_, width_, height_, transparent);
    }
    return mask_;
}

// Unlike MaskHandle this turns the bitmap itself into the mask: white where it had the given
// colour, black elsewhere, and its former colours are gone.
void TBitmap::Mask(TColor transparentColor)
{
    HandleNeeded();
    if (!handle_) {
        return;
    }
    win::HBITMAP mask = NewSection(width_, height_, 1, DefaultTable(1), nullptr);
    CopyPicture(Canvas()->ReadyHandle(), mask, width_, height_, ColorToRGB(transparentColor));
    Replace(mask, width_, height_, pf1bit, {});
    Changed(this);
}

// Frees the GDI objects and keeps only the file bytes; the next use decodes them again.
void TBitmap::Dormant()
{
    if (handle_) {
        // The file must be secured before the picture is deleted, as for a drawn bitmap it is
        // encoded from that picture.
        image_ = FileImage();
        FreeContext();
        DropMask();
        win::DeleteObject(handle_);
        // A picture other copies still share is left alone, since they may be drawing from it.
        handle_ = nullptr;
    } else if (image_ && image_.use_count() == 1) {
        image_->DropPicture();
    }
}

void TBitmap::FreeImage()
{
    // The reverse of Dormant: the picture is kept and the file let go. It has to be made first, or
    // nothing would be left of a bitmap not yet decoded.
    HandleNeeded();
    image_.reset();
}

void TBitmap::Draw(TCanvas& canvas, const win::RECT& rect)
{
    if (GetEmpty() || (!handle_ && !image_)) {
        return;
    }
    // A copy that was not drawn on is painted straight from the shared picture, without decoding
    // one of its own.
    win::HDC source = SourceContext();
    win::HDC target = canvas.ReadyHandle();
    const int width = win::Width(rect);
    const int height = win::Height(rect);
    if (!Transparent()) {
        // Only this opaque branch follows the canvas's CopyMode; the transparent ones copy the
        // source as it is.
        win::StretchBlt(target, rect.left, rect.top, width, height, source, 0, 0, width_, height_,
                        static_cast<win::DWORD>(canvas.CopyMode()));
    } else if (width == width_ && height == height_) {
        // At its own size the picture can use the cached mask, which matches it pixel for pixel.
        win::MaskBlt(target, rect.left, rect.top, width, height, source, 0, 0, MaskHandle(), 0, 0,
                     win::MAKEROP4(kDestinationCopy, win::SRCCOPY));
    } else {
        // The mask has the picture's unscaled size, so when stretching the transparent colour is
        // passed instead and compared during the copy.
        win::TransparentBlt(target, rect.left, rect.top, width, height, source, 0, 0, width_, height_,
                            ColorToRGB(TransparentColor()));
    }
}

}  // namespace gui
