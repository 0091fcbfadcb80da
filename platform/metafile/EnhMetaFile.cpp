/*
 * Keeps enhanced metafiles as GDI objects and plays their records onto a device context. Bytes
 * from memory, from disk or from another handle pass through AddChecked, which runs CheckMetafile
 * before the handle table sees them. Playing and enumerating copy the bytes under the GDI lock,
 * check the copy again and work on it without the lock. EmfPlayer then maps each record's
 * coordinates from the recording frame to the target and issues the matching drawing calls; it
 * saves the target's state when built and restores it when destroyed. A thread-local pointer ties
 * PlayEnhMetaFileRecord to the enumeration whose callback calls it.
 */
#include "platform/metafile/EnhMetaFile.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/detail/Bitmap.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Region.h"
#include "platform/metafile/detail/EnhMetaFile.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/Lines.h"
#include "platform/wintypes/LogFont.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Shapes.h"
#include "platform/text/TextOut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace win {

using namespace detail;

using namespace emf;

namespace {

struct MetafileObject : GdiObject {
    MetafileObject(std::string value, CheckedMetafile checked)
        : GdiObject(OBJ_ENHMETAFILE), bytes(std::move(value)), file(std::move(checked))
    {
    }
    std::string bytes;
    CheckedMetafile file;  // its records point into bytes
};

// Checks bytes and gives them a handle; raises EInvalidGraphic.
HENHMETAFILE AddChecked(std::string bytes)
{
    // The string goes into its final place before the check, because the record views
    // CheckMetafile returns point into it. Checking first and moving the string afterwards would
    // leave those views depending on how the string moves its storage.
    auto object = std::make_unique<MetafileObject>(std::move(bytes), CheckedMetafile{});
    const auto* data = reinterpret_cast<const std::uint8_t*>(object->bytes.data());
    object->file = CheckMetafile(std::span<const std::uint8_t>(data, object->bytes.size()));
    // Bytes after the length the header names are dropped, so GetEnhMetaFileBits and copies hand
    // out the metafile alone.
    object->bytes.resize(object->file.header.nBytes);
    // The check above runs without the lock; only the entry into the shared handle table needs it.
    auto lock = LockGdi();
    return static_cast<HENHMETAFILE>(AddObject(std::move(object)));
}

// The form for the Windows-style calls, which report through a null handle and the last error.
// Only EInvalidGraphic is turned into an error code; other exceptions pass through to the caller.
HENHMETAFILE FromBytes(std::string bytes)
{
    try {
        return AddChecked(std::move(bytes));
    } catch (const EInvalidGraphic&) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
}

MetafileObject* FindMetafile(HENHMETAFILE handle)
{
    return FindObjectOf<MetafileObject>(handle, OBJ_ENHMETAFILE);
}

HENHMETAFILE ReadFile(const std::string& fileName)
{
    std::string bytes;
    try {
        rtl::TFileStream stream(fileName, rtl::fmOpenRead);
        const std::int64_t size = stream.Size();
        // The limit is 1 GiB: a file of exactly 1073741824 bytes is still read, one byte more is
        // refused before any memory is taken for it.
        if (size > std::int64_t{1} << 30) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        bytes.resize(static_cast<std::size_t>(size));
        stream.ReadBuffer(bytes.data(), size);
    } catch (const rtl::Exception&) {
        // Any failure to open, measure or read the file ends up as this one error code, while bad
        // contents are reported by FromBytes as ERROR_INVALID_DATA.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return FromBytes(std::move(bytes));
}

HENHMETAFILE Copy(HENHMETAFILE metafile, const char* fileName)
{
    // An unknown handle yields an empty string. A stored metafile cannot be empty, since it has
    // passed the check with at least a header, so empty here means a bad handle.
    std::string bytes = EnhMetaFileBytes(metafile);
    if (bytes.empty()) {
        return nullptr;
    }
    // The copy gets its own handle and its own bytes, which are checked once more. A null file
    // name becomes an empty one, which AddEnhMetaFile takes as a copy in memory only.
    return AddEnhMetaFile(std::move(bytes), fileName ? fileName : "");
}

// Plays records onto a target, mapping the frame onto a rectangle of the target's logical coordinates.
class EmfPlayer {
public:
    EmfPlayer(HDC dc, const EnhMetaHeader& header, const RECT* rect) : dc_(dc), handles_(header.nHandles, nullptr)
    {
        // The frame in the reference device's pixels; without a usable frame, the bounds.
        const auto toPixels = [](i32 value, i32 pixels, i32 mm) {
            // Frame units are 0.01 mm, hence the factor 100. A right edge of 21000 (210 mm) on a
            // device of 1920 pixels and 480 mm gives 21000 * 1920 / 48000 = 840 pixels. The clamp
            // keeps the cast to int defined for extreme values.
            constexpr double largest = std::numeric_limits<int>::max();
            return static_cast<int>(std::clamp(std::round(double(value) * pixels / (double(mm) * 100)), -largest, largest));
        };
        // Bounds include their right and bottom pixels while a RECT excludes them, so one is
        // added. The largest 32-bit value stays as it is, because adding to it would overflow.
        const auto pastEnd = [](i32 value) { return value == std::numeric_limits<i32>::max() ? value : value + 1; };
        const Sizel device = header.szlDevice;
        const Sizel mm = header.szlMillimeters;
        if (device.cx > 0 && device.cy > 0 && mm.cx > 0 && mm.cy > 0 && header.rclFrame.right > header.rclFrame.left &&
            header.rclFrame.bottom > header.rclFrame.top) {
            frame_ = RECT{toPixels(header.rclFrame.left, device.cx, mm.cx), toPixels(header.rclFrame.top, device.cy, mm.cy),
                          toPixels(header.rclFrame.right, device.cx, mm.cx), toPixels(header.rclFrame.bottom, device.cy, mm.cy)};
        } else {
            frame_ = RECT{header.rclBounds.left, header.rclBounds.top, pastEnd(header.rclBounds.right),
                          pastEnd(header.rclBounds.bottom)};
        }
        // Scaling divides by the frame's extent, so it must not be zero. Even a frame with right
        // greater than left can round to nothing: at 4 pixels a millimetre, a frame from 0 to 10
        // units ends at 0.4 pixel, which becomes 0.
        if (IsRectEmpty(&frame_)) {
            frame_ = RECT{0, 0, 1, 1};
        }
        // Without a rectangle the target equals the frame, so coordinates keep their size in the
        // reference device's pixels.
        target_ = rect ? *rect : frame_;
        // The level is remembered as a number, so the destructor can return to exactly this state
        // even when the file saved states and never restored them.
        saveLevel_ = SaveDC(dc);
        POINT window{}, viewport{};
        GetWindowOrgEx(dc, &window);
        GetViewportOrgEx(dc, &viewport);
        // Adding this to a logical coordinate of the target gives its device coordinate: a window
        // origin of 10 and a viewport origin of 110 make a shift of 100. It is needed wherever GDI
        // expects device units, as for clip regions and the brush origin.
        shift_ = POINT{viewport.x - window.x, viewport.y - window.y};
        initialClip_ = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn answers 1 only when the target has a clip region. Otherwise the handle
        // becomes null, which the clip code reads as no limit and which SelectClipRgn takes as
        // removing the clip.
        if (GetClipRgn(dc, initialClip_) != 1) {
            DeleteObject(initialClip_);
            initialClip_ = nullptr;
        }
    }

    EmfPlayer(const EmfPlayer&) = delete;
    EmfPlayer& operator=(const EmfPlayer&) = delete;

    ~EmfPlayer()
    {
        // The restore comes first because it deselects the file's pens, brushes and fonts. GDI
        // refuses to delete an object that is still selected, so deleting first would leak the
        // ones in use.
        RestoreDC(dc_, saveLevel_);
        for (HGDIOBJ object : handles_) {
            if (object) {
                DeleteObject(object);
            }
        }
        for (HGDIOBJ object : pending_) {
            DeleteObject(object);
        }
        if (initialClip_) {
            DeleteObject(initialClip_);
        }
    }

    // The vector keeps its size from construction on, so this address holds for the player's whole
    // life. PlayEnhMetaFileRecord relies on that when it compares a caller's table with this one.
    HANDLETABLE* Table() { return reinterpret_cast<HANDLETABLE*>(handles_.data()); }
    UINT Size() const { return static_cast<UINT>(handles_.size()); }

    void Play(const RecordView& record);

private:
    // The window and viewport origins the file has set. They are kept here and applied in MapWide
    // rather than set on the target, whose own origins stay in force for the drawing calls.
    struct Origins {
        POINT window;
        POINT viewport;
    };

    // A metafile device coordinate to the target's logical coordinates.
    // Nothing a file says reaches further than kReach pixels past the target (or grows a pen or a font
    // beyond it), so that a hostile file cannot make the drawing code cover billions of pixels.
    // Extents are taken in 64 bits and every mapped coordinate stays within kLimit, so that the sums the
    // drawing code forms of them fit an int.
    static constexpr int kReach = 1 << 16;
    static constexpr int kLimit = 1 << 30;
    // offset (from the frame's start) scaled from the frame's extent onto the target's, within reach of it.
    static int Place(std::int64_t offset, LONG targetStart, LONG targetEnd, LONG frameStart, LONG frameEnd)
    {
        // The extent is negative for a mirrored target, and the limits below allow for that. With
        // a frame of 0 to 100 and a target of 0 to 200, 50 maps to 100, while 1000000 scales to
        // 2000000 and is held at 200 + 65536 = 65736. With the target running from 200 to 0, the
        // extent is -200 and 50 maps to 200 - 100 = 100.
        const std::int64_t extent = std::int64_t{targetEnd} - targetStart;
        const std::int64_t scaled = std::clamp<std::int64_t>(Scale(offset - frameStart, extent, std::int64_t{frameEnd} - frameStart),
                                                             std::min<std::int64_t>(0, extent) - kReach,
                                                             std::max<std::int64_t>(0, extent) + kReach);
        return static_cast<int>(std::clamp<std::int64_t>(targetStart + scaled, -kLimit, kLimit));
    }
    int ScaleX(std::int64_t x) const { return Place(x, target_.left, target_.right, frame_.left, frame_.right); }
    int ScaleY(std::int64_t y) const { return Place(y, target_.top, target_.bottom, frame_.top, frame_.bottom); }
    static int Scale(std::int64_t value, std::int64_t to, std::int64_t from)
    {
        // The product is formed in floating point, so large 64-bit inputs cannot overflow it, and
        // the clamp makes the cast to int defined. The divisor is a frame extent, which the
        // constructor keeps from being zero.
        const double scaled = std::round(double(value) * double(to) / double(from));
        return static_cast<int>(std::clamp(scaled, -1e9, 1e9));
    }
    int LengthX(std::int64_t length) const
    {
        // A length has no position, so only the ratio of the extents counts and no origin enters.
        // With a frame 100 wide on a target 200 wide, 3 becomes 6; on a target narrower than the
        // frame a small length can round to 0.
        return std::clamp(Scale(length, std::int64_t{target_.right} - target_.left, std::int64_t{frame_.right} - frame_.left),
                          -kReach, kReach);
    }
    int LengthY(std::int64_t length) const
    {
        return std::clamp(Scale(length, std::int64_t{target_.bottom} - target_.top, std::int64_t{frame_.bottom} - frame_.top),
                          -kReach, kReach);
    }
    POINT Map(Pointl logical) const { return MapWide(logical.x, logical.y); }
    // For a point a file gives as a sum (a blit's far corner), which may not fit 32 bits.
    POINT MapWide(std::int64_t x, std::int64_t y) const
    {
        // The file's origins turn a logical coordinate into a pixel of the reference device, which
        // is the unit of the frame. With window origin 10 and viewport origin 100, x = 15 becomes
        // 105 and is then scaled. The arithmetic runs in 64 bits because x arrives that wide.
        return POINT{ScaleX(x - origins_.window.x + origins_.viewport.x), ScaleY(y - origins_.window.y + origins_.viewport.y)};
    }
    RECT MapRect(const Rectl& rect) const
    {
        // The corners are mapped one by one instead of mapping a corner and a size, so boxes that
        // share an edge in the file still share it on the target. On a mirrored target the result
        // has right less than left.
        const POINT a = Map(Pointl{rect.left, rect.top});
        const POINT b = Map(Pointl{rect.right, rect.bottom});
        return RECT{a.x, a.y, b.x, b.y};
    }

    std::vector<POINT> MapPoints(const RecordView& record, std::size_t at, std::size_t count, bool small) const
    {
        std::vector<POINT> points;
        for (std::size_t index = 0; index < count; ++index) {
            // The 16-bit records store a point in 4 bytes, the others in 8. The count is used as
            // it stands, so the record must already have passed CheckMetafile.
            if (small) {
                const auto point = record.Read<Points>(at + index * 4);
                points.push_back(Map(Pointl{point.x, point.y}));
            } else {
                points.push_back(Map(record.Read<Pointl>(at + index * 8)));
            }
        }
        return points;
    }

    // Region data mapped to the target's logical coordinates (device: without the file's origins).
    HRGN MapRegion(const RecordView& record, std::size_t at, bool device) const
    {
        const auto header = record.Read<RegionHeader>(at);
        std::vector<RECT> rects;
        for (u32 index = 0; index < header.nCount; ++index) {
            const auto rect = record.Read<Rectl>(at + sizeof(RegionHeader) + std::size_t{index} * 16);
            // Clip regions are selected in device units, so for them the file's origins are left
            // out and the target's shift is added. The other regions go through the file's origins
            // and stay logical, as the region drawing calls expect.
            if (device) {
                rects.push_back(RECT{ScaleX(rect.left) + shift_.x, ScaleY(rect.top) + shift_.y, ScaleX(rect.right) + shift_.x,
                                     ScaleY(rect.bottom) + shift_.y});
            } else {
                rects.push_back(MapRect(rect));
            }
        }
        auto lock = LockGdi();
        // The region is a new object in the handle table, and the caller owns it: Clip and Play
        // delete it once the drawing call has returned.
        return static_cast<HRGN>(AddObject(std::make_unique<RegionObject>(Region(rects))));
    }

    HGDIOBJ Object(u32 index) const
    {
        // The high bit marks a stock object, the rest is its number: 0x80000011 is stock object
        // 17. Any other index means an entry of the file's table, with null for an empty or absent
        // one.
        if (index & ENHMETA_STOCK_OBJECT) {
            return GetStockObject(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT));
        }
        return index < handles_.size() ? handles_[index] : nullptr;
    }

    void Keep(u32 index, HGDIOBJ object)
    {
        // Keep takes ownership of the object in every case, so one that has no place in the table
        // is deleted at once. A null object is allowed and leaves the entry empty, which is how a
        // failed creation is recorded.
        if (index >= handles_.size()) {
            DeleteObject(object);
            return;
        }
        // A file may create a new object under an index still in use; the old one has to go first
        // or its handle would be lost.
        Drop(index);
        handles_[index] = object;
    }

    void Drop(u32 index)
    {
        if (index < handles_.size() && handles_[index]) {
            // An object still selected goes when the target's state is restored.
            if (!DeleteObject(handles_[index])) {
                // The entry must be free for reuse at once, so the handle moves to a list that the
                // destructor works off after restoring the target.
                pending_.push_back(handles_[index]);
            }
            handles_[index] = nullptr;
        }
    }

    void Clip(const RecordView& record);
    void PlayBlit(const RecordView& record);
    void PlayMaskBlt(const RecordView& record);
    void PlayStretchDiBits(const RecordView& record);
    void PlayText(const RecordView& record);
    void PlayGradient(const RecordView& record);
    void PlayObject(const RecordView& record);

    HDC dc_;
    std::vector<HGDIOBJ> handles_;
    std::vector<HGDIOBJ> pending_;
    RECT frame_;
    // May have right less than left or bottom less than top, which mirrors the picture.
    RECT target_;
    POINT shift_;  // the target's logical-to-device offset
    HRGN initialClip_ = nullptr;
    int saveLevel_ = 0;
    Origins origins_{};
    // Grows and shrinks together with the device context states that Play saves and restores, so
    // its size is also the number of states a RESTOREDC record may go back through.
    std::vector<Origins> savedOrigins_;
};

// A copy of a record's bitmap with its colour table, aligned, and its bits.
struct RecordDib {
    std::vector<std::uint32_t> info;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    std::vector<std::uint8_t> bits;
};

RecordDib DibOf(const RecordView& record, u32 offBmi, u32 cbBmi, u32 offBits, u32 cbBits)
{
    RecordDib dib;
    // The byte count is rounded up to whole 32-bit words, with one zeroed word to spare: 48 bytes
    // of header and colours take 12 words and get 13. The offsets and sizes are used as given, so
    // they must have passed the file check.
    dib.info.resize((cbBmi + 3) / 4 + 1, 0);
    std::memcpy(dib.info.data(), record.bytes.data() + offBmi, cbBmi);
    dib.bits.assign(record.bytes.data() + offBits, record.bytes.data() + offBits + cbBits);
    return dib;
}

HBITMAP BitmapOf(const RecordDib& dib)
{
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = dib.Info()->bmiHeader;
    const std::size_t size = static_cast<std::size_t>(DibRowBytes(header.biWidth, header.biBitCount)) *
                             static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    // A negative height means rows stored from the top. The section is made from the same header,
    // so the rows can be copied in the order they have, and the smaller size bounds the copy on
    // both sides. The caller owns the bitmap.
    std::memcpy(bits, dib.bits.data(), std::min(size, dib.bits.size()));
    return bitmap;
}

// A checked DIB's pixels chosen by columns and rows (top row 0), as a top-down DIB of their number, of
// the same depth and colour table: nearest-neighbour scaling and cutting without converting a colour.
RecordDib Resample(const RecordDib& dib, const std::vector<int>& columns, const std::vector<int>& rows)
{
    // The columns and rows must be indices inside this DIB, since they are used directly to
    // address its bits.
    const BITMAPINFOHEADER& header = dib.Info()->bmiHeader;
    const int depth = header.biBitCount;
    const std::size_t table = DibColourTableBytes(header);
    RecordDib out;
    out.info.resize((sizeof(BITMAPINFOHEADER) + table) / 4 + 1, 0);
    BITMAPINFOHEADER resized = header;
    resized.biSize = sizeof(BITMAPINFOHEADER);
    resized.biWidth = static_cast<LONG>(columns.size());
    resized.biHeight = -static_cast<LONG>(rows.size());
    resized.biSizeImage = 0;
    std::memcpy(out.info.data(), &resized, sizeof(resized));
    // The source's header may be longer than the 40-byte one written here, so its colour table is
    // found through biSize. For a 124-byte header the table moves from offset 124 to offset 40.
    std::memcpy(reinterpret_cast<std::uint8_t*>(out.info.data()) + sizeof(resized),
                reinterpret_cast<const std::uint8_t*>(dib.info.data()) + header.biSize, table);
    const auto rowBytes = static_cast<std::size_t>(DibRowBytes(header.biWidth, depth));
    const auto outRowBytes = static_cast<std::size_t>(DibRowBytes(resized.biWidth, depth));
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    out.bits.assign(outRowBytes * rows.size(), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Rows are asked for from the top, but a positive height stores the bottom row first: with
        // height 10, row 0 is the stored row 9.
        const int stored = header.biHeight < 0 ? rows[row] : height - 1 - rows[row];
        const std::uint8_t* in = dib.bits.data() + static_cast<std::size_t>(stored) * rowBytes;
        std::uint8_t* to = out.bits.data() + row * outRowBytes;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const auto from = static_cast<std::size_t>(columns[column]);
            if (depth >= 8) {
                std::memcpy(to + column * std::size_t(depth / 8), in + from * std::size_t(depth / 8), std::size_t(depth / 8));
                continue;
            }
            const std::size_t perByte = std::size_t(8 / depth);
            const unsigned mask = (1u << depth) - 1;
            // Pixels below 8 bits are packed with the leftmost in the highest bits. At 4 bits a
            // byte holds two, so pixel 3 is in byte 1 with shift 0, the low half. At 1 bit, pixel
            // 10 is in byte 1 with shift 5.
            const unsigned value = (in[from / perByte] >> ((perByte - 1 - from % perByte) * std::size_t(depth))) & mask;
            // The value is merged with OR because several pixels share a byte; that needs the
            // output zeroed beforehand, as the assign above does.
            to[column / perByte] = static_cast<std::uint8_t>(to[column / perByte] |
                                                             (value << ((perByte - 1 - column % perByte) * std::size_t(depth))));
        }
    }
    return out;
}

// The source pixel, from first to first + count, of each destination pixel from skip to skip + wanted of
// a destination extent (negative: mirrored), nearest neighbour.
std::vector<int> NearestAxis(int first, int count, int extent, int skip, int wanted)
{
    const std::int64_t pixels = std::abs(extent);
    std::vector<int> sources;
    for (std::int64_t k = skip; k < std::int64_t{skip} + wanted; ++k) {
        const std::int64_t i = extent < 0 ? pixels - 1 - k : k;
        // This samples at the middle of each destination pixel, in integers. Four source pixels on
        // an extent of 8 give 0, 0, 1, 1, 2, 2, 3, 3, and on an extent of -8 the same backwards.
        // The extent must not be 0; for positions within it the result stays below first + count.
        sources.push_back(first + static_cast<int>((2 * i + 1) * count / (2 * pixels)));
    }
    return sources;
}

void EmfPlayer::PlayObject(const RecordView& record)
{
    switch (record.Type()) {
    case EMR_CREATEPEN: {
        const auto pen = record.Read<EmrCreatePen>(0);
        Keep(pen.handle, CreatePen(static_cast<int>(pen.style), LengthX(pen.width.x), pen.color));
        break;
    }
    case EMR_EXTCREATEPEN: {
        const auto pen = record.Read<EmrExtCreatePen>(0);
        std::vector<DWORD> dashes;
        for (u32 index = 0; index < pen.entries; ++index) {
            // Dash lengths are scaled like widths, so the pattern keeps its proportion to the
            // picture.
            dashes.push_back(static_cast<DWORD>(LengthX(record.Read<u32>(sizeof(EmrExtCreatePen) + index * 4))));
        }
        const LOGBRUSH brush{pen.brushStyle, pen.color, pen.hatch};
        const bool geometric = (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC;
        // Only a geometric pen has a width in logical units that must follow the scaling. A
        // cosmetic pen's width is in device pixels and passes unchanged.
        Keep(pen.handle, ExtCreatePen(pen.style, geometric ? static_cast<DWORD>(LengthX(pen.width)) : pen.width, &brush,
                                      pen.entries, dashes.empty() ? nullptr : dashes.data()));
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        const auto brush = record.Read<EmrCreateBrush>(0);
        const LOGBRUSH logBrush{brush.style, brush.color, brush.hatch};
        // For the pattern styles the hatch field of a LOGBRUSH is a handle or a pointer, which a
        // number out of a file cannot be. Such a brush leaves its table entry empty.
        Keep(brush.handle, brush.style == BS_SOLID || brush.style == BS_NULL || brush.style == BS_HATCHED
                               ? CreateBrushIndirect(&logBrush)
                               : nullptr);
        break;
    }
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        const auto brush = record.Read<EmrCreateDibBrush>(0);
        // CreateDIBPatternBrushPt expects the bits directly behind the header and colours, while
        // the record may hold the two parts apart. They are therefore joined in a buffer of 32-bit
        // words, which also gives the header its alignment.
        std::vector<std::uint32_t> packed((brush.cbBmi + brush.cbBits + 3) / 4 + 1, 0);
        auto* bytes = reinterpret_cast<std::uint8_t*>(packed.data());
        std::memcpy(bytes, record.bytes.data() + brush.offBmi, brush.cbBmi);
        std::memcpy(bytes + brush.cbBmi, record.bytes.data() + brush.offBits, brush.cbBits);
        Keep(brush.handle, CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS));
        break;
    }
    case EMR_CREATEMONOBRUSH: {
        // A one-bit bitmap makes the brush paint in the text and background colours of each use.
        const auto brush = record.Read<EmrCreateDibBrush>(0);
        const RecordDib dib = DibOf(record, brush.offBmi, brush.cbBmi, brush.offBits, brush.cbBits);
        const LONG height = std::abs(dib.Info()->bmiHeader.biHeight);
        HBITMAP bitmap = CreateBitmap(dib.Info()->bmiHeader.biWidth, height, 1, 1, nullptr);
        if (bitmap && SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), dib.bits.data(), dib.Info(),
                                DIB_RGB_COLORS)) {
            Keep(brush.handle, CreatePatternBrush(bitmap));
        } else {
            Keep(brush.handle, nullptr);
        }
        DeleteObject(bitmap);
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        const auto font = record.Read<EmrCreateFont>(0);
        LOGFONT logFont;
        logFont.lfHeight = LengthY(font.font.height);
        logFont.lfWidth = LengthX(font.font.width);
        logFont.lfEscapement = font.font.escapement;
        logFont.lfOrientation = font.font.orientation;
        logFont.lfWeight = font.font.weight;
        logFont.lfItalic = font.font.italic;
        logFont.lfUnderline = font.font.underline;
        logFont.lfStrikeOut = font.font.strikeOut;
        logFont.lfCharSet = font.font.charSet;
        logFont.lfOutPrecision = font.font.outPrecision;
        logFont.lfClipPrecision = font.font.clipPrecision;
        logFont.lfQuality = font.font.quality;
        logFont.lfPitchAndFamily = font.font.pitchAndFamily;
        // A face name of 32 characters fills the array without a terminator, so the search stops
        // at the array's end instead of relying on a zero.
        const std::u16string_view face(font.font.faceName, std::find(font.font.faceName, font.font.faceName + 32, u'\0'));
        logFont.lfFaceName = rtl::WideToAnsi(face);
        // This comes before the font is created and raises for an oversized one. The exception
        // leaves Play and ends the playing.
        CheckPlayedFont(logFont, target_);
        Keep(font.handle, CreateFontIndirect(&logFont));
        break;
    }
    case EMR_SELECTOBJECT:
        // An empty entry, such as one left by a failed creation, selects nothing, so the object
        // selected before stays in use.
        if (HGDIOBJ object = Object(record.Read<EmrObject>(0).handle)) {
            SelectObject(dc_, object);
        }
        break;
    case EMR_DELETEOBJECT:
        // A stock index has its high bit set and so lies beyond a table whose size came from 16
        // bits; Drop ignores it.
        Drop(record.Read<EmrObject>(0).handle);
        break;
    default:
        break;
    }
}

void EmfPlayer::Clip(const RecordView& record)
{
    switch (record.Type()) {
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
        const RECT rect = MapRect(record.Read<EmrRect>(0).rect);
        (record.Type() == EMR_INTERSECTCLIPRECT ? IntersectClipRect : ExcludeClipRect)(dc_, rect.left, rect.top, rect.right,
                                                                                        rect.bottom);
        break;
    }
    case EMR_EXTSELECTCLIPRGN: {
        const auto clip = record.Read<EmrExtSelectClip>(0);
        const int mode = static_cast<int>(clip.mode);
        // A record without region data gives a null region. With RGN_COPY that means going back to
        // the target's own clip; with the other modes nothing happens.
        HRGN region = clip.cbRgnData ? MapRegion(record, sizeof(EmrExtSelectClip), true) : nullptr;
        if (mode == RGN_COPY) {
            // The file's clip never reaches past the target's.
            SelectClipRgn(dc_, initialClip_);
            if (region) {
                ExtSelectClipRgn(dc_, region, RGN_AND);
            }
        } else if (region) {
            ExtSelectClipRgn(dc_, region, mode);
            // Modes such as RGN_OR can add area outside the clip the target had before playing, so
            // the result is cut to that clip again. Without an initial clip there is nothing to
            // cut to.
            if (initialClip_) {
                ExtSelectClipRgn(dc_, initialClip_, RGN_AND);
            }
        }
        if (region) {
            DeleteObject(region);
        }
        break;
    }
    default:
        break;
    }
}

void EmfPlayer::PlayBlit(const RecordView& record)
{
    auto blit = record.Read<EmrStretchBlt>(0);
    if (record.Type() == EMR_BITBLT) {
        blit.cxSrc = blit.cx;
        blit.cySrc = blit.cy;
    }
    const POINT from = Map(Pointl{blit.x, blit.y});
    // Width and height come from the two mapped corners, so neighbouring blits meet without gaps
    // or overlap. Scaled by 1.5, a blit at x = 1 of width 1 covers 2 to 3 and the next one 3 to 5,
    // where scaling the width alone would give 2 for both.
    const POINT to = MapWide(std::int64_t{blit.x} + blit.cx, std::int64_t{blit.y} + blit.cy);
    if (blit.cbBmi == 0) {
        PatBlt(dc_, from.x, from.y, to.x - from.x, to.y - from.y, blit.rop);
        return;
    }
    HBITMAP bitmap = BitmapOf(DibOf(record, blit.offBmi, blit.cbBmi, blit.offBits, blit.cbBits));
    if (!bitmap) {
        return;
    }
    HDC source = CreateCompatibleDC(dc_);
    SelectObject(source, bitmap);
    SetBkColor(source, blit.bkColorSrc);
    switch (record.Type()) {
    case EMR_ALPHABLEND: {
        // The four bytes lie in the order of BLENDFUNCTION's members, lowest first: 0x01FF0000 is
        // operation 0, flags 0, constant alpha 255 and alpha format 1.
        const BLENDFUNCTION blend{static_cast<BYTE>(blit.rop), static_cast<BYTE>(blit.rop >> 8),
                                  static_cast<BYTE>(blit.rop >> 16), static_cast<BYTE>(blit.rop >> 24)};
        AlphaBlend(dc_, from.x, from.y, to.x - from.x, to.y - from.y, source, blit.xSrc, blit.ySrc, blit.cxSrc, blit.cySrc, blend);
        break;
    }
    case EMR_TRANSPARENTBLT:
        TransparentBlt(dc_, from.x, from.y, to.x - from.x, to.y - from.y, source, blit.xSrc, blit.ySrc, blit.cxSrc,
                       blit.cySrc, blit.rop);
        break;
    default:
        // BITBLT records arrive here too, with a source extent equal to their destination extent.
        // Even a plain copy has to be stretched when the target's size differs from the frame's.
        StretchBlt(dc_, from.x, from.y, to.x - from.x, to.y - from.y, source, blit.xSrc, blit.ySrc, blit.cxSrc, blit.cySrc,
                   blit.rop);
        break;
    }
    // The context goes first, because the bitmap is still selected into it and could not be
    // deleted before.
    DeleteDC(source);
    DeleteObject(bitmap);
}

// MaskBlt has no stretching: the source and the mask are scaled to the destination's size first (cut to
// the target's clip box, so that a file cannot ask for bitmaps larger than the target shows).
void EmfPlayer::PlayMaskBlt(const RecordView& record)
{
    const auto blit = record.Read<EmrMaskBlt>(0);
    const POINT from = Map(Pointl{blit.x, blit.y});
    const POINT to = MapWide(std::int64_t{blit.x} + blit.cx, std::int64_t{blit.y} + blit.cy);
    // The corners are put in order for the intersection below. The signed differences to - from
    // are kept apart, since they tell the axes whether to mirror.
    const RECT destination{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    RECT box{};
    GetClipBox(dc_, &box);
    RECT shown{};
    // This also ends a blit whose mapped width or height is 0, so NearestAxis never has to divide
    // by a zero extent.
    if (!IntersectRect(&shown, &destination, &box)) {
        return;
    }
    const auto axes = [&](int sourceX, int sourceY) {
        // The skip counts from the destination's left or top edge to the part shown. A destination
        // from -50 to 150 in a clip box starting at 0 skips 50 pixels and builds columns only for
        // those from 0 on.
        return std::pair{NearestAxis(sourceX, blit.cx, to.x - from.x, shown.left - destination.left, shown.right - shown.left),
                         NearestAxis(sourceY, blit.cy, to.y - from.y, shown.top - destination.top, shown.bottom - shown.top)};
    };
    const auto [sourceColumns, sourceRows] = axes(blit.xSrc, blit.ySrc);
    HBITMAP sourceBitmap =
        BitmapOf(Resample(DibOf(record, blit.offBmi, blit.cbBmi, blit.offBits, blit.cbBits), sourceColumns, sourceRows));
    const auto [maskColumns, maskRows] = axes(blit.xMask, blit.yMask);
    RecordDib maskDib =
        Resample(DibOf(record, blit.offBmiMask, blit.cbBmiMask, blit.offBitsMask, blit.cbBitsMask), maskColumns, maskRows);
    // The mask's bits count, whatever its colour table says.
    maskDib.info[offsetof(BITMAPINFOHEADER, biClrUsed) / 4] = 2;
    maskDib.info.resize(sizeof(BITMAPINFOHEADER) / 4 + 2);
    maskDib.info[sizeof(BITMAPINFOHEADER) / 4] = 0;
    maskDib.info[sizeof(BITMAPINFOHEADER) / 4 + 1] = 0x00FFFFFF;
    HBITMAP maskBitmap = BitmapOf(maskDib);
    if (sourceBitmap && maskBitmap) {
        HDC source = CreateCompatibleDC(dc_);
        SelectObject(source, sourceBitmap);
        SetBkColor(source, blit.bkColorSrc);
        // Source and mask start at 0, 0 because the record's own offsets are already worked into
        // the resampled bitmaps.
        MaskBlt(dc_, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source, 0, 0, maskBitmap, 0,
                0, blit.rop);
        DeleteDC(source);
    }
    DeleteObject(sourceBitmap);
    DeleteObject(maskBitmap);
}

void EmfPlayer::PlayStretchDiBits(const RecordView& record)
{
    const auto blit = record.Read<EmrStretchDiBits>(0);
    const RecordDib dib = DibOf(record, blit.offBmi, blit.cbBmi, blit.offBits, blit.cbBits);
    const POINT from = Map(Pointl{blit.x, blit.y});
    const POINT to = MapWide(std::int64_t{blit.x} + blit.cx, std::int64_t{blit.y} + blit.cy);
    // StretchDIBits draws straight from the copied header and bits, so the bitmap and memory
    // context that PlayBlit sets up are not needed here.
    StretchDIBits(dc_, from.x, from.y, to.x - from.x, to.y - from.y, blit.xSrc, blit.ySrc, blit.cxSrc, blit.cySrc,
                  dib.bits.data(), dib.Info(), DIB_RGB_COLORS, blit.rop);
}

void EmfPlayer::PlayText(const RecordView& record)
{
    const auto text = record.Read<EmrText>(0);
    const POINT reference = Map(text.reference);
    std::vector<int> dx;
    if (text.offDx != 0) {
        // Mapped through the running positions, so that rounding does not add up along the text.
        std::int64_t position = text.reference.x;
        int previous = reference.x;
        for (u32 index = 0; index < text.chars; ++index) {
            position += record.Read<i32>(text.offDx + std::size_t{index} * 4);
            const int mapped = Map(Pointl{static_cast<i32>(std::clamp<std::int64_t>(position, INT32_MIN, INT32_MAX)),
                                          text.reference.y}).x;
            // Advances of 5, 5 and 5 from position 0 at half size map to positions 3, 5 and 8, so
            // the advances drawn are 3, 2 and 3. Rounding each by itself would give 3 three times
            // and end at 9.
            dx.push_back(mapped - previous);
            previous = mapped;
        }
    }
    const RECT rect = MapRect(text.rect);
    // The rectangle takes part only when it is to be filled or clipped to; without these options
    // the call gets no rectangle, whatever the record holds.
    const RECT* clip = text.options & (ETO_OPAQUE | ETO_CLIPPED) ? &rect : nullptr;
    const int* advances = dx.empty() ? nullptr : dx.data();
    if (record.Type() == EMR_EXTTEXTOUTW) {
        std::u16string string(text.chars, u'\0');
        // The characters are copied into a string of their own, which gives them the alignment of
        // char16_t and needs no terminator in the record.
        std::memcpy(string.data(), record.bytes.data() + text.offString, std::size_t{text.chars} * 2);
        ExtTextOutW(dc_, reference.x, reference.y, text.options, clip, string.data(), text.chars, advances);
    } else {
        const std::string string(reinterpret_cast<const char*>(record.bytes.data()) + text.offString, text.chars);
        ExtTextOutA(dc_, reference.x, reference.y, text.options, clip, string.data(), text.chars, advances);
    }
}

void EmfPlayer::PlayGradient(const RecordView& record)
{
    const auto fill = record.Read<EmrGradientFill>(0);
    std::vector<TRIVERTEX> vertices;
    for (u32 index = 0; index < fill.vertices; ++index) {
        const std::size_t at = sizeof(EmrGradientFill) + std::size_t{index} * 16;
        const POINT point = Map(record.Read<Pointl>(at));
        // A vertex takes 16 bytes: x and y at 0 and 4, then red, green, blue and alpha as 16-bit
        // values at 8, 10, 12 and 14.
        vertices.push_back(TRIVERTEX{point.x, point.y, record.Read<COLOR16>(at + 8), record.Read<COLOR16>(at + 10),
                                     record.Read<COLOR16>(at + 12), record.Read<COLOR16>(at + 14)});
    }
    const std::size_t meshAt = sizeof(EmrGradientFill) + std::size_t{fill.vertices} * 16;
    // The mesh is a flat list of vertex indices, three for a triangle and two for a rectangle,
    // which is how GradientFill reads it in either mode. Two triangles make 6 entries.
    std::vector<ULONG> mesh(std::size_t{fill.meshes} * (fill.mode == GRADIENT_FILL_TRIANGLE ? 3 : 2));
    for (std::size_t index = 0; index < mesh.size(); ++index) {
        mesh[index] = record.Read<u32>(meshAt + index * 4);
    }
    GradientFill(dc_, vertices.data(), fill.vertices, mesh.data(), fill.meshes, fill.mode);
}

// Carries out one checked record on the target. Attributes are passed on as they stand,
// coordinates go through the mapping, and the file's origins change only this object's own state.
// Exceptions from the drawing calls leave through here, and the callers turn them into a failure.
void EmfPlayer::Play(const RecordView& record)
{
    const u32 type = record.Type();
    switch (type) {
    case EMR_SETTEXTCOLOR:
        SetTextColor(dc_, record.Read<EmrValue>(0).value);
        break;
    case EMR_SETBKCOLOR:
        SetBkColor(dc_, record.Read<EmrValue>(0).value);
        break;
    case EMR_SETBKMODE:
        SetBkMode(dc_, static_cast<int>(record.Read<EmrValue>(0).value));
        break;
    case EMR_SETROP2:
        SetROP2(dc_, static_cast<int>(record.Read<EmrValue>(0).value));
        break;
    case EMR_SETSTRETCHBLTMODE:
        SetStretchBltMode(dc_, static_cast<int>(record.Read<EmrValue>(0).value));
        break;
    case EMR_SETPOLYFILLMODE:
        SetPolyFillMode(dc_, static_cast<int>(record.Read<EmrValue>(0).value));
        break;
    case EMR_SETTEXTALIGN:
        SetTextAlign(dc_, record.Read<EmrValue>(0).value);
        break;
    case EMR_SETBRUSHORGEX: {
        const Pointl origin = record.Read<EmrPoint>(0).point;
        // The brush origin is in device units, so it is scaled without the file's origins and then
        // moved by the target's shift.
        SetBrushOrgEx(dc_, ScaleX(origin.x) + shift_.x, ScaleY(origin.y) + shift_.y, nullptr);
        break;
    }
    case EMR_SETWINDOWORGEX: {
        const Pointl origin = record.Read<EmrPoint>(0).point;
        origins_.window = POINT{origin.x, origin.y};
        break;
    }
    case EMR_SETVIEWPORTORGEX: {
        const Pointl origin = record.Read<EmrPoint>(0).point;
        origins_.viewport = POINT{origin.x, origin.y};
        break;
    }
    case EMR_MOVETOEX: {
        const POINT point = Map(record.Read<EmrPoint>(0).point);
        MoveToEx(dc_, point.x, point.y, nullptr);
        break;
    }
    case EMR_SAVEDC:
        SaveDC(dc_);
        // The origins are not part of the target's state, so they have to be saved beside it, one
        // entry for each SaveDC.
        savedOrigins_.push_back(origins_);
        break;
    case EMR_RESTOREDC: {
        // Only states the file saved itself; the target's own stay out of reach.
        const auto relative = static_cast<i32>(record.Read<EmrValue>(0).value);
        // Positive levels are refused because they count from the target's first saved state,
        // including those made before playing. The negation is done in 64 bits, where the smallest
        // 32-bit value has a positive counterpart.
        if (relative < 0 && -std::int64_t{relative} <= static_cast<std::int64_t>(savedOrigins_.size())) {
            RestoreDC(dc_, relative);
            // Adding the converted negative number wraps around to a subtraction. With three saved
            // states and -2, entry 1 is restored and one entry remains, matching what RestoreDC
            // leaves.
            origins_ = savedOrigins_[savedOrigins_.size() + static_cast<std::size_t>(relative)];
            savedOrigins_.resize(savedOrigins_.size() + static_cast<std::size_t>(relative));
        }
        break;
    }
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
    case EMR_EXTSELECTCLIPRGN:
        Clip(record);
        break;
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
        PlayObject(record);
        break;
    case EMR_LINETO: {
        const POINT point = Map(record.Read<EmrPoint>(0).point);
        LineTo(dc_, point.x, point.y);
        break;
    }
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
    case EMR_POLYGON:
    case EMR_POLYGON16:
    case EMR_POLYLINETO: {
        const auto poly = record.Read<EmrPoly>(0);
        const bool small = type == EMR_POLYLINE16 || type == EMR_POLYGON16;
        const std::vector<POINT> points = MapPoints(record, sizeof(EmrPoly), poly.count, small);
        if (type == EMR_POLYLINETO) {
            PolylineTo(dc_, points.data(), poly.count);
        } else if (type == EMR_POLYGON || type == EMR_POLYGON16) {
            Polygon(dc_, points.data(), static_cast<int>(poly.count));
        } else {
            Polyline(dc_, points.data(), static_cast<int>(poly.count));
        }
        break;
    }
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: {
        const auto poly = record.Read<EmrPolyPoly>(0);
        std::vector<DWORD> counts;
        for (u32 index = 0; index < poly.polygons; ++index) {
            counts.push_back(record.Read<u32>(sizeof(EmrPolyPoly) + std::size_t{index} * 4));
        }
        const std::vector<POINT> points =
            MapPoints(record, sizeof(EmrPolyPoly) + std::size_t{poly.polygons} * 4, poly.points, false);
        if (type == EMR_POLYPOLYLINE) {
            PolyPolyline(dc_, points.data(), counts.data(), poly.polygons);
        } else {
            // PolyPolygon takes its counts as int where PolyPolyline takes DWORD, hence the second
            // array.
            const std::vector<int> sizes(counts.begin(), counts.end());
            PolyPolygon(dc_, points.data(), sizes.data(), static_cast<int>(poly.polygons));
        }
        break;
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE: {
        const RECT box = MapRect(record.Read<EmrRect>(0).rect);
        (type == EMR_RECTANGLE ? Rectangle : Ellipse)(dc_, box.left, box.top, box.right, box.bottom);
        break;
    }
    case EMR_ROUNDRECT: {
        const auto round = record.Read<EmrRoundRect>(0);
        const RECT box = MapRect(round.box);
        RoundRect(dc_, box.left, box.top, box.right, box.bottom, LengthX(round.corner.cx), LengthY(round.corner.cy));
        break;
    }
    case EMR_ARC:
    case EMR_PIE:
    case EMR_CHORD: {
        const auto arc = record.Read<EmrArc>(0);
        const RECT box = MapRect(arc.box);
        const POINT start = Map(arc.start);
        const POINT end = Map(arc.end);
        (type == EMR_ARC ? Arc : type == EMR_PIE ? Pie : Chord)(dc_, box.left, box.top, box.right, box.bottom, start.x,
                                                               start.y, end.x, end.y);
        break;
    }
    case EMR_SETPIXELV: {
        const auto pixel = record.Read<EmrSetPixel>(0);
        const POINT point = Map(pixel.point);
        SetPixel(dc_, point.x, point.y, pixel.color);
        break;
    }
    case EMR_FILLRGN:
    case EMR_FRAMERGN: {
        // A FRAMERGN record begins with the same fields as FILLRGN, so one read serves both. Its
        // stroke size follows them, which moves the region data from byte 32 to byte 40.
        const auto fill = record.Read<EmrFillRgn>(0);
        HRGN region = MapRegion(record, type == EMR_FILLRGN ? sizeof(EmrFillRgn) : sizeof(EmrFrameRgn), false);
        const auto brush = static_cast<HBRUSH>(Object(fill.brush));
        if (type == EMR_FILLRGN) {
            FillRgn(dc_, region, brush);
        } else {
            const Sizel stroke = record.Read<EmrFrameRgn>(0).stroke;
            FrameRgn(dc_, region, brush, LengthX(stroke.cx), LengthY(stroke.cy));
        }
        DeleteObject(region);
        break;
    }
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: {
        HRGN region = MapRegion(record, sizeof(EmrPaintRgn), false);
        (type == EMR_INVERTRGN ? InvertRgn : PaintRgn)(dc_, region);
        DeleteObject(region);
        break;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        PlayBlit(record);
        break;
    case EMR_MASKBLT:
        PlayMaskBlt(record);
        break;
    case EMR_STRETCHDIBITS:
        PlayStretchDiBits(record);
        break;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        PlayText(record);
        break;
    case EMR_GRADIENTFILL:
        PlayGradient(record);
        break;
    default:  // the header, comments and EOF draw nothing
        break;
    }
}

// The enumeration in progress on this thread, whose transform PlayEnhMetaFileRecord uses.
thread_local EmfPlayer* enumerating = nullptr;

// A checked view of a record a caller hands over (for PlayEnhMetaFileRecord).
std::optional<RecordView> ViewOf(const ENHMETARECORD* record)
{
    // A record needs at least its type and size, 8 bytes, and a length in whole 32-bit words. The
    // view borrows the caller's memory, so it is good only as long as that record is.
    if (!record || record->nSize < 8 || record->nSize % 4 != 0) {
        return std::nullopt;
    }
    const RecordKind* kind = FindRecordKind(record->iType);
    if (!kind || record->nSize < kind->fixedSize) {
        return std::nullopt;
    }
    return RecordView{0, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(record), record->nSize)};
}

}  // namespace

HENHMETAFILE ReadEnhMetaFile(std::string_view bytes)
{
    // Unlike SetEnhMetaFileBits, this lets EInvalidGraphic through, so the caller learns what is
    // wrong with the bytes.
    return AddChecked(std::string(bytes));
}

std::string EnhMetaFileBytes(HENHMETAFILE metafile)
{
    auto lock = LockGdi();
    const MetafileObject* object = FindMetafile(metafile);
    // The string is copied while the lock is held, so the result stays good after another thread
    // deletes the handle.
    return object ? object->bytes : std::string();
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return FromBytes(std::string(reinterpret_cast<const char*>(data), size));
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data)
{
    auto lock = LockGdi();
    const MetafileObject* object = FindMetafile(metafile);
    if (!object) {
        return 0;
    }
    const auto needed = static_cast<UINT>(object->bytes.size());
    // A null buffer asks for the size. A buffer that is too small gets nothing at all rather than
    // a cut file.
    if (!data) {
        return needed;
    }
    if (size < needed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::memcpy(data, object->bytes.data(), needed);
    return needed;
}

bool detail::AnsiFileNameOfWide(const char16_t* fileName, std::string& ansi)
{
    // A name that does not convert gives false, and the callers then neither open nor write a
    // file.
    if (!rtl::TryWideToAnsi(fileName, ansi)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    return true;
}

HENHMETAFILE GetEnhMetaFileA(const char* fileName)
{
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return ReadFile(fileName);
}

HENHMETAFILE GetEnhMetaFileW(const char16_t* fileName)
{
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string name;
    return AnsiFileNameOfWide(fileName, name) ? ReadFile(name) : nullptr;
}

HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE metafile, const char* fileName)
{
    return Copy(metafile, fileName);
}

HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, const char16_t* fileName)
{
    std::string name;
    // A null name skips the conversion and asks for a copy in memory only.
    if (fileName && !AnsiFileNameOfWide(fileName, name)) {
        return nullptr;
    }
    return Copy(metafile, fileName ? name.c_str() : nullptr);
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    auto lock = LockGdi();
    MetafileObject* object = FindMetafile(metafile);
    if (!object) {
        return FALSE;
    }
    // Players and enumerations already running are not disturbed, because they work on their own
    // copy of the bytes.
    RemoveObject(object);
    return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header)
{
    auto lock = LockGdi();
    const MetafileObject* object = FindMetafile(metafile);
    if (!object) {
        return 0;
    }
    // The size in the file's header record varies: early files stop at 88 bytes, and a description
    // can make the record longer than the structure. The smaller value is what can be handed out.
    const UINT stored = std::min<UINT>(object->file.header.emr.nSize, sizeof(ENHMETAHEADER));
    if (!header) {
        return stored;
    }
    // A shorter buffer gets the beginning of the header, and the return value tells how many bytes
    // were written.
    const UINT copied = std::min(size, stored);
    std::memcpy(header, &object->file.header, copied);
    return copied;
}

BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC callback, LPARAM data, const RECT* rect)
{
    std::string bytes;
    {
        auto lock = LockGdi();
        if (!callback || !FindMetafile(metafile) || (dc && !FindDC(dc))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        bytes = FindMetafile(metafile)->bytes;  // a copy: the callback may delete the handle
    }
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The check is repeated because the record views must point into this copy, not into the
    // object's bytes, which may vanish during a callback.
    const CheckedMetafile file = CheckMetafile(std::span<const std::uint8_t>(start, bytes.size()));
    std::optional<EmfPlayer> player;
    // Without a device context there is no player, and the callback gets this table of null
    // handles with the size the header names.
    std::vector<HGDIOBJ> table(file.header.nHandles, nullptr);
    if (dc) {
        player.emplace(dc, file.header, rect);
    }
    // A callback may start another enumeration on the same thread, so the previous player is
    // remembered and put back after the loop. Without a device context the pointer is null, and
    // PlayEnhMetaFileRecord refuses to play.
    EmfPlayer* outer = std::exchange(enumerating, player ? &*player : nullptr);
    BOOL result = TRUE;
    for (const RecordView& record : file.records) {
        // The file's bytes lie in a string of characters, while the callback reads the record as a
        // structure of 32-bit fields. The copy gives it the alignment for that and lives for the
        // one call.
        std::vector<std::uint32_t> aligned(record.bytes.size() / 4);
        std::memcpy(aligned.data(), record.bytes.data(), record.bytes.size());
        HANDLETABLE* handles = player ? player->Table() : reinterpret_cast<HANDLETABLE*>(table.data());
        if (!callback(dc, handles, reinterpret_cast<const ENHMETARECORD*>(aligned.data()),
                      static_cast<int>(file.header.nHandles), data)) {
            result = FALSE;
            break;
        }
    }
    enumerating = outer;
    return result;
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect)
{
    std::string bytes;
    {
        auto lock = LockGdi();
        const MetafileObject* object = FindMetafile(metafile);
        if (!object || !FindDC(dc)) {
            return FALSE;
        }
        bytes = object->bytes;
    }
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const CheckedMetafile file = CheckMetafile(std::span<const std::uint8_t>(start, bytes.size()));
    // The player stands outside the try block, so its destructor restores the target on both ways
    // out. What was drawn before a failure stays visible.
    EmfPlayer player(dc, file.header, rect);
    try {
        for (const RecordView& record : file.records) {
            player.Play(record);
        }
    } catch (const rtl::Exception&) {
        // A record the drawing calls refuse (a font too large to draw, say) ends the playing.
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    return TRUE;
}

BOOL PlayEnhMetaFileRecord(HDC, HANDLETABLE* table, const ENHMETARECORD* record, UINT objects)
{
    const std::optional<RecordView> view = ViewOf(record);
    // A record can be played only from inside a callback on the same thread, with the table and
    // size that callback received. The first parameter goes unused, as the target is the player's
    // own.
    if (!view || !table || !enumerating || enumerating->Table() != table || objects != enumerating->Size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (view->Type() == EMR_HEADER || view->Type() == EMR_EOF) {
        return TRUE;  // they draw nothing
    }
    // Checked as a file's record would be before playing it.
    try {
        // The record is wrapped into a small metafile of header, record and EOF, so CheckMetafile
        // tests its counts, offsets and handle indices by the same rules as a whole file. The
        // header carries the real table size, against which the indices are measured.
        EnhMetaHeader header;
        header.nHandles = static_cast<std::uint16_t>(objects);
        header.emr.nSize = sizeof(header);
        std::string file(reinterpret_cast<const char*>(&header), sizeof(header));
        file.append(reinterpret_cast<const char*>(view->bytes.data()), view->bytes.size());
        const EmrEof eof{{EMR_EOF, sizeof(EmrEof)}};
        file.append(reinterpret_cast<const char*>(&eof), sizeof(eof));
        // The total is known only after the last append, so it is written into the finished bytes.
        // A SETROP2 record of 12 bytes gives 108 + 12 + 20 = 140.
        std::memcpy(file.data() + offsetof(EnhMetaHeader, nBytes), &(header.nBytes = static_cast<u32>(file.size())), 4);
        header.nRecords = 3;
        std::memcpy(file.data() + offsetof(EnhMetaHeader, nRecords), &header.nRecords, 4);
        const CheckedMetafile checked =
            CheckMetafile(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
        // Entry 1 is the caller's record, between the header and EOF. Its view points into the
        // local string, which outlives the call.
        enumerating->Play(checked.records[1]);
    } catch (const rtl::Exception&) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    return TRUE;
}

void detail::CheckPlayedFont(const LOGFONT& font, const RECT& target)
{
    const std::int64_t extent = std::max(std::llabs(std::int64_t{target.right} - target.left),
                                          std::llabs(std::int64_t{target.bottom} - target.top));
    // The limit follows the longer side of the target, whichever way it is mirrored, but never
    // falls below the floor. On a target of 300 by 200 it is 600, unless the floor is higher; a
    // height of -700 counts as 700.
    const std::int64_t largest = std::max<std::int64_t>(2 * extent, kMaxPlayedFontFloor);
    for (const auto& [what, size] : {std::pair{"height", font.lfHeight}, std::pair{"width", font.lfWidth}})
        if (std::llabs(size) > largest)
            throw rtl::EInvalidArgument(std::string("The font ") + what + " " + std::to_string(size) +
                                        " is too large for the place the picture is drawn in");
}

HENHMETAFILE detail::AddEnhMetaFile(std::string bytes, std::string_view fileName)
{
    // An empty name means a metafile in memory only. Otherwise the file is written first, and when
    // that fails no handle is made.
    if (!fileName.empty()) {
        try {
            rtl::WriteFileAtomically(fileName, bytes);
        } catch (const rtl::Exception&) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
    }
    return FromBytes(std::move(bytes));
}

}  // namespace win
