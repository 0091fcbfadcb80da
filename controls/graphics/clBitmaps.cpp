/*
 * Moves bitmap pixels between framework bitmaps, device contexts and plain pixel vectors, and adds
 * change locking, packed storage and per-pixel operations to the framework bitmap. Pixel work
 * takes a whole-bitmap copy as 32-bit quads, alters it in memory and writes it back, after which
 * the bitmap class reports the change itself. Reports pass through one lock count, so nested
 * resizes and format changes can end in a single notification. Storage wraps the framework's own
 * stream format: writing packs its output into runs, and reading recognises the signature or falls
 * back to the plain form.
 */
#include "controls/graphics/clBitmaps.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace controls {

namespace {

// Four bytes of length, four of signature and two of version, the order in which WriteData writes
// them.
constexpr std::int64_t kHeaderSize = 10;
constexpr char kSignature[4] = {'X', 'D', 'B', 'M'};
// A run's count shares its head byte with the literal flag 0x80, so it must stay below 128; the
// longest literal head is 125 + 0x80 = 0xFD.
constexpr std::size_t kLongestRun = 125;

[[noreturn]] void DamagedPackedData()
{
    throw rtl::EReadError("damaged packed bitmap data");
}

// The length of the run that starts at data[start]: equal bytes for a repeat run, else bytes that each
// differ from the one before, leaving a pair of equal bytes to start the next run.
std::size_t CountRun(std::string_view data, std::size_t start, bool repeat)
{
    // The byte at start always counts, so a run is never empty and the packing loop always
    // advances.
    std::size_t count = 1;
    while (count < kLongestRun && start + count < data.size()) {
        const bool same = data[start + count] == data[start + count - 1];
        if (repeat != same) {
            // The byte counted last is the first of an equal pair, so it is handed to the next
            // run. In "abbb" the literal run reaches "ab", sees the second b and shrinks to "a". A
            // literal run starts only where the next byte differs, so at least one byte remains.
            if (!repeat)
                --count;
            break;
        }
        ++count;
    }
    return count;
}

}  // namespace

TclRGBQuad clColorToBGRA(gui::TColor color, std::uint8_t alpha)
{
    // System colours are resolved to real RGB first; the quad's fields are then filled in blue,
    // green, red order.
    const win::COLORREF rgb = gui::ColorToRGB(color);
    return TclRGBQuad{win::GetBValue(rgb), win::GetGValue(rgb), win::GetRValue(rgb), alpha};
}

win::COLORREF clPixelRGB(const TclRGBQuad& pixel)
{
    return win::RGB(pixel.Red, pixel.Green, pixel.Blue);
}

namespace {

std::uint8_t RoundByte(double value)
{
    // lrint follows the current rounding mode, by default half to even, so 2.5 gives 2 and 3.5
    // gives 4. The clamp comes before the narrowing, since a sum above 255 would otherwise wrap
    // round to a dark value.
    return std::uint8_t(std::clamp(std::lrint(value), 0L, 255L));
}

// Packs a pixel as 0xAARRGGBB, the form in which the transparent pixel value is kept; PixelOfValue
// is the exact inverse.
std::uint32_t PixelValue(const TclRGBQuad& p)
{
    return std::uint32_t(p.Blue) | std::uint32_t(p.Green) << 8 | std::uint32_t(p.Red) << 16 |
           std::uint32_t(p.Alpha) << 24;
}

TclRGBQuad PixelOfValue(std::uint32_t v)
{
    return TclRGBQuad{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// Callers pass weights that add up to 1, so white stays white. Alpha is left as it was.
TclRGBQuad Grey(TclRGBQuad p, double red, double green, double blue)
{
    const std::uint8_t grey = RoundByte(p.Red * red + p.Green * green + p.Blue * blue);
    p.Red = p.Green = p.Blue = grey;
    return p;
}

}  // namespace

TclRGBQuad clBlendPixel(const TclRGBQuad& s, const TclRGBQuad& d, std::uint8_t constantAlpha)
{
    // The source colours are scaled by the constant alpha only, not by their own alpha, which is
    // why they must be premultiplied already. With constant alpha 128, source alpha 255, source
    // blue 200 and destination blue 100: c is about 0.502, e about 0.498, and the blue becomes
    // 150.
    const double c = constantAlpha / 255.0;
    const double a = c * s.Alpha;
    const double e = 1 - a / 255;
    return TclRGBQuad{RoundByte(c * s.Blue + e * d.Blue), RoundByte(c * s.Green + e * d.Green),
                      RoundByte(c * s.Red + e * d.Red), RoundByte(a + e * d.Alpha)};
}

std::vector<TclRGBQuad> clGetBitmapPixels(gui::TBitmap& bitmap, bool topDown)
{
    gui::TBitmap copy;
    gui::TBitmap* source = &bitmap;
    if (bitmap.PixelFormat() != gui::pf32bit) {
        // The conversion is done on a copy, so reading the pixels never changes the caller's pixel
        // format.
        copy.Assign(&bitmap);
        copy.SetPixelFormat(gui::pf32bit);
        source = &copy;
    }
    const int width = source->Width();
    const int height = source->Height();
    std::vector<TclRGBQuad> pixels(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        std::memcpy(&pixels[std::size_t(row) * std::size_t(width)], source->ScanLine(y),
                    std::size_t(width) * sizeof(TclRGBQuad));
    }
    return pixels;
}

// Unlike reading, this converts the bitmap itself to 32 bits. The topDown value must match the one
// the pixels were read with, or the picture ends up upside down. It does not call Changed;
// ApplyPixelOp and EraseContent do that afterwards.
void clPutBitmapPixels(gui::TBitmap& bitmap, const std::vector<TclRGBQuad>& pixels, bool topDown)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (bitmap.PixelFormat() != gui::pf32bit)
        bitmap.SetPixelFormat(gui::pf32bit);
    // Checked before the first row is copied, because the loop trusts the vector to hold width x
    // height quads.
    if (pixels.size() != std::size_t(width) * std::size_t(height))
        throw gui::EInvalidGraphicOperation("The pixels do not match the bitmap's size");
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        std::memcpy(bitmap.ScanLine(y), &pixels[std::size_t(row) * std::size_t(width)],
                    std::size_t(width) * sizeof(TclRGBQuad));
    }
}

std::unique_ptr<gui::TBitmap> clCreateBitmapSized(int width, int height, gui::TPixelFormat format)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(format);
    bitmap->SetSize(width, height);
    return bitmap;
}

std::unique_ptr<gui::TBitmap> clCreateBitmapForRect(const win::RECT& rect, gui::TPixelFormat format)
{
    return clCreateBitmapSized(clRectGetWidth(rect), clRectGetHeight(rect), format);
}

win::BITMAPINFO clInitDIBHeader(int width, int height)
{
    win::BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    // A positive height means bottom-up rows.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = 32;
    // Rows of 4-byte pixels need no padding, so 10 x 5 gives 200 bytes. A negative size counts as
    // 0 here, which keeps the unsigned product from becoming huge.
    info.bmiHeader.biSizeImage = win::DWORD(std::max(width, 0)) * win::DWORD(std::max(height, 0)) * 4;
    return info;
}

void clCopyDCToBitmap(gui::TBitmap& bitmap, win::HDC dc, const win::RECT& rect)
{
    bitmap.SetSize(clRectGetWidth(rect), clRectGetHeight(rect));
    win::BitBlt(bitmap.Canvas()->Handle(), 0, 0, bitmap.Width(), bitmap.Height(), dc, rect.left, rect.top,
                win::SRCCOPY);
}

void clCopyPlatformBitmapRect(gui::TBitmap& bitmap, win::HBITMAP source, const win::RECT& rect)
{
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    // The source can only be read through a device context, so it is selected into a temporary
    // memory one. The old object is selected back before the context is deleted; the source bitmap
    // stays the caller's.
    const win::HGDIOBJ old = win::SelectObject(dc, source);
    clCopyDCToBitmap(bitmap, dc, rect);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
}

void clStretchBitmap(win::HDC dc, const win::RECT& rect, gui::TBitmap& bitmap, win::DWORD rop)
{
    if (bitmap.Empty())
        return;
    win::StretchBlt(dc, rect.left, rect.top, clRectGetWidth(rect), clRectGetHeight(rect), bitmap.Canvas()->Handle(), 0,
                    0, bitmap.Width(), bitmap.Height(), rop);
}

void clBlitBitmapToDC(win::HDC dc, const win::RECT& rect, gui::TBitmap& bitmap, win::DWORD rop)
{
    // The smaller of the two sizes is used, so nothing is stretched and a bitmap smaller than the
    // rect leaves the rest of the rect untouched.
    const int width = std::min(clRectGetWidth(rect), bitmap.Width());
    const int height = std::min(clRectGetHeight(rect), bitmap.Height());
    if (width <= 0 || height <= 0)
        return;
    win::BitBlt(dc, rect.left, rect.top, width, height, bitmap.Canvas()->Handle(), 0, 0, rop);
}

std::string PackBitmapRuns(std::string_view data)
{
    std::string runs;
    std::size_t i = 0;
    while (i < data.size()) {
        // Two equal bytes are enough for a repeat run. "abbb" packs to 0x81 'a' 0x03 'b'; the last
        // byte of the data, having no successor, becomes a literal run of one.
        const bool repeat = i + 1 < data.size() && data[i + 1] == data[i];
        const std::size_t count = CountRun(data, i, repeat);
        if (repeat) {
            runs += char(count);
            runs += data[i];
        } else {
            runs += char(count + 0x80);
            runs.append(data.substr(i, count));
        }
        i += count;
    }
    return runs;
}

// Reads a head byte, then the literal bytes or the one byte to repeat. Both branches check what is
// left before reading, so truncated input raises instead of reading past the end. Empty input
// gives empty data.
std::string UnpackBitmapRuns(std::string_view runs)
{
    std::string data;
    std::size_t i = 0;
    while (i < runs.size()) {
        const auto head = static_cast<unsigned char>(runs[i++]);
        if (head & 0x80) {
            const std::size_t count = head & 0x7F;
            if (count > runs.size() - i)
                DamagedPackedData();
            data.append(runs.substr(i, count));
            i += count;
        } else {
            if (i >= runs.size())
                DamagedPackedData();
            data.append(head, runs[i++]);
        }
    }
    return data;
}

// TclCustomBitmap

TclCustomBitmap::TclCustomBitmap(int width, int height, gui::TPixelFormat format)
    : clCanvas_(std::make_unique<TclCanvas>(Canvas()))
{
    // The size and format changes are gathered into one report, forced at the end even if neither
    // noted a change. During construction the calls reach this class's SetSize and
    // HandleBitmapChanged, not a derived class's overrides.
    LockChanges();
    SetSize(width, height);
    SetPixelFormat(format);
    UnlockChanges(true);
}

TclCustomBitmap::~TclCustomBitmap() = default;

const classes::TClassInfo& TclCustomBitmap::StaticClass()
{
    static const classes::TClassInfo info("TclCustomBitmap", &gui::TBitmap::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomBitmap>{c}; });
    return info;
}

void TclCustomBitmap::LockChanges()
{
    ++lockCount_;
}

void TclCustomBitmap::UnlockChanges(bool force)
{
    // An unlock without a matching lock is ignored, so the count never goes negative. The force
    // flag matters only on the unlock that brings the count to 0.
    if (lockCount_ == 0)
        return;
    if (--lockCount_ == 0 && (force || changedWhileLocked_))
        Changed(this);
}

void TclCustomBitmap::Changed(classes::TObject* sender)
{
    // While locked, neither the base class nor HandleBitmapChanged hears of the change; the flag
    // lets the last unlock call this method again with the count at 0.
    if (lockCount_ > 0) {
        changedWhileLocked_ = true;
        return;
    }
    gui::TBitmap::Changed(sender);
    HandleBitmapChanged();
    changedWhileLocked_ = false;
}

std::unique_ptr<TclCustomBitmap> TclCustomBitmap::CreateSized(int width, int height, gui::TPixelFormat format) const
{
    return std::make_unique<TclCustomBitmap>(width, height, format);
}

void TclCustomBitmap::EraseContent()
{
    clCanvas_->FillRectColor(GetFullRect(), gui::clBlack);
}

void TclCustomBitmap::CopyBitmapRop(gui::TBitmap& source, win::DWORD rop)
{
    const win::RECT all{0, 0, source.Width(), source.Height()};
    CopyRectRop(all, source, all, rop);
}

void TclCustomBitmap::CopyRectRop(const win::RECT& destRect, gui::TBitmap& source, const win::RECT& sourceRect,
                                  win::DWORD rop)
{
    const int width = clRectGetWidth(destRect);
    const int height = clRectGetHeight(destRect);
    // Empty or reversed rects draw nothing; StretchBlt would take negative sizes as a request to
    // mirror.
    if (width <= 0 || height <= 0 || clRectGetWidth(sourceRect) <= 0 || clRectGetHeight(sourceRect) <= 0)
        return;
    win::StretchBlt(Canvas()->Handle(), destRect.left, destRect.top, width, height, source.Canvas()->Handle(),
                    sourceRect.left, sourceRect.top, clRectGetWidth(sourceRect), clRectGetHeight(sourceRect), rop);
}

void TclCustomBitmap::SetSize(int width, int height)
{
    // Whatever the base class reports during the resize is merged into one report, or held back
    // further if the caller has a lock of its own.
    LockChanges();
    gui::TBitmap::SetSize(width, height);
    UnlockChanges();
}

void TclCustomBitmap::RotateFlip(int rotation, bool flip)
{
    TclCanvas::RotateFlipBitmap(this, rotation, flip);
}

// Tells the two stored forms apart by the four bytes after the length. In the plain form a bitmap
// file starts there with "BM", so it cannot match the signature. Data too short for a header goes
// straight to the framework's reader.
void TclCustomBitmap::ReadData(rtl::TStream& stream)
{
    const std::int64_t start = stream.Position();
    const std::int64_t available = stream.Size() - start;
    if (available >= kHeaderSize) {
        std::array<char, kHeaderSize> header{};
        stream.ReadBuffer(header.data(), kHeaderSize);
        if (std::memcmp(header.data() + 4, kSignature, 4) == 0) {
            std::int32_t length = 0;
            std::memcpy(&length, header.data(), 4);
            // The length is checked against the bytes left in the stream before it sizes the
            // buffer, so a damaged value cannot cause a huge allocation.
            if (length < 0 || length > available - kHeaderSize)
                DamagedPackedData();
            std::string runs(std::size_t(length), '\0');
            stream.ReadBuffer(runs.data(), length);
            const std::string data = UnpackBitmapRuns(runs);
            rtl::TMemoryStream plain;
            plain.WriteBuffer(data.data(), std::int64_t(data.size()));
            plain.SetPosition(0);
            return gui::TBitmap::ReadData(plain);
        }
        // The header bytes belong to the plain data, so the framework's reader has to start from
        // them again.
        stream.SetPosition(start);
    }
    gui::TBitmap::ReadData(stream);
}

void TclCustomBitmap::WriteData(rtl::TStream& stream)
{
    if (!compressData_)
        return gui::TBitmap::WriteData(stream);
    // The framework writes into memory first, because the packed length has to precede the runs in
    // the stream.
    rtl::TMemoryStream plain;
    gui::TBitmap::WriteData(plain);
    const std::string runs = PackBitmapRuns(std::string_view(plain.Memory(), std::size_t(plain.Size())));
    const auto length = std::int32_t(runs.size());
    const std::uint16_t version = 1;
    stream.WriteBuffer(&length, 4);
    stream.WriteBuffer(kSignature, 4);
    stream.WriteBuffer(&version, 2);
    stream.WriteBuffer(runs.data(), length);
}

// TclBitmap

TclBitmap::TclBitmap(int width, int height, std::uint32_t transparentPixel)
    : TclCustomBitmap(0, 0, gui::pf32bit), transparentPixel_(transparentPixel)
{
    // The base is built at 0 x 0 and the size set here, where this class's SetSize runs and fills
    // the new pixels using transparentPixel_.
    SetSize(width, height);
}

const classes::TClassInfo& TclBitmap::StaticClass()
{
    static const classes::TClassInfo info("TclBitmap", &TclCustomBitmap::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclBitmap>{c}; });
    return info;
}

// The first test compares all four bytes, the second ignores alpha. With a transparent value of 0,
// a pixel of all zeros matches but opaque black, 0xFF000000, does not, unless black is in the
// colour list.
bool TclBitmap::IsTransparentPixel(const TclRGBQuad& pixel) const
{
    return PixelValue(pixel) == transparentPixel_ ||
           std::find(transparentColors_.begin(), transparentColors_.end(), clPixelRGB(pixel)) !=
               transparentColors_.end();
}

void TclBitmap::SetHatch(gui::TColor color1, std::uint8_t alpha1, gui::TColor color2, std::uint8_t alpha2, int size)
{
    hatchColor1_ = color1;
    hatchAlpha1_ = alpha1;
    hatchColor2_ = color2;
    hatchAlpha2_ = alpha2;
    // OperatedPixel divides by the size, so it must be at least 1.
    hatchSize_ = std::max(size, 1);
}

TclRGBQuad TclBitmap::OperatedPixel(TclPixelOp op, TclRGBQuad p, int x, int y) const
{
    // Decided on the pixel as it came in, before an operation alters its colours or alpha.
    const bool keep = IsTransparentPixel(p);
    switch (op) {
    case clpoLighten:
        if (keep)
            return p;
        // An opaque pixel moves 3/10 of the way to white: 55 becomes 55 + 60 = 115. Other pixels
        // have all four bytes scaled by 200/255, which keeps premultiplied colours in step with
        // their alpha.
        if (p.Alpha == 255) {
            for (std::uint8_t* c : {&p.Red, &p.Green, &p.Blue})
                *c = std::uint8_t(*c + win::MulDiv(255 - *c, 3, 10));
        } else {
            for (std::uint8_t* c : {&p.Blue, &p.Green, &p.Red, &p.Alpha})
                *c = std::uint8_t(win::MulDiv(*c, 200, 255));
        }
        return p;
    case clpoDirty:
        // The pixel is turned grey, then the button shadow colour is laid over it. With alpha 0xC0
        // and constant 238, about 0.93 of the shadow colour is added to 0.30 of the grey, capped
        // at 255.
        return keep ? p : clBlendPixel(clColorToBGRA(gui::clBtnShadow, 0xC0), Grey(p, 0.299, 0.587, 0.114), 238);
    case clpoAverageGrey:
        if (!keep)
            p.Red = p.Green = p.Blue = std::uint8_t((p.Red + p.Green + p.Blue) / 3);
        return p;
    case clpoOpaque: p.Alpha = 255; return p;
    case clpoMask: return PixelOfValue(keep ? 0xFFFFFFFF : 0);
    case clpoFadeGrey: return keep ? p : Grey(p, 0.299, 0.587, 0.114);
    case clpoDisableGrey: return keep ? p : Grey(p, 0.0729, 0.7146, 0.2125);
    case clpoOpaqueUnlessTransparent:
        // Only alpha 0 is raised to 255; partly transparent pixels keep their value.
        if (!keep && p.Alpha == 0)
            p.Alpha = 255;
        return p;
    case clpoHatch: {
        // With size 4, pixel (5, 2) lies in square 1 + 0, odd, and takes the second colour; (5, 6)
        // lies in 1 + 1, even, and takes the first. The colour itself is opaque, so the hatch
        // alpha alone sets the mix.
        const bool second = (x / hatchSize_ + y / hatchSize_) % 2 != 0;
        return clBlendPixel(clColorToBGRA(second ? hatchColor2_ : hatchColor1_, 255), p,
                            second ? hatchAlpha2_ : hatchAlpha1_);
    }
    case clpoFill: return PixelOfValue(transparentPixel_);
    }
    return p;
}

void TclBitmap::ApplyPixelOp(TclPixelOp op)
{
    std::vector<TclRGBQuad> pixels = clGetBitmapPixels(*this);
    const int width = Width();
    // The index gives the position in top-down rows: at width 10, pixel 23 is x 3, y 2. An empty
    // bitmap has no pixels, so the division by its width is never reached.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = OperatedPixel(op, pixels[i], int(i % std::size_t(width)), int(i / std::size_t(width)));
    clPutBitmapPixels(*this, pixels);
    Changed(this);
}

// The requested format is ignored, since this class works in 32 bits. The new bitmap starts with
// default transparency and hatch settings, not this one's.
std::unique_ptr<TclCustomBitmap> TclBitmap::CreateSized(int width, int height, gui::TPixelFormat) const
{
    return std::make_unique<TclBitmap>(width, height);
}

bool TclBitmap::HasAlpha()
{
    const std::vector<TclRGBQuad> pixels = clGetBitmapPixels(*this);
    return std::any_of(pixels.begin(), pixels.end(), [](const TclRGBQuad& p) { return p.Alpha != 0; });
}

void TclBitmap::EraseContent()
{
    if (Empty())
        return;
    // A value with a top byte of 0 is not used as the fill; all four bytes become 0 instead.
    // clpoFill, by contrast, writes the value whatever its top byte.
    const TclRGBQuad fill = (transparentPixel_ >> 24) != 0 ? PixelOfValue(transparentPixel_) : TclRGBQuad{};
    clPutBitmapPixels(*this, std::vector<TclRGBQuad>(std::size_t(Width()) * std::size_t(Height()), fill));
    Changed(this);
}

// Every call erases the picture, even when the size stays the same, so content must be drawn after
// sizing.
void TclBitmap::SetSize(int width, int height)
{
    TclCustomBitmap::SetSize(width, height);
    EraseContent();
}

// Copies the rect into a temporary 32-bit bitmap, hatches it there and copies it back. Since the
// copy starts at 0, 0, the squares line up with the rect's corner. The blend's colours do not
// depend on the destination's alpha, so the alpha bytes the copy leaves have no effect on the
// result.
void clOverlayHatch(win::HDC dc, const win::RECT& rect, gui::TColor color1, std::uint8_t alpha1, gui::TColor color2,
                    std::uint8_t alpha2, int size)
{
    const int width = clRectGetWidth(rect);
    const int height = clRectGetHeight(rect);
    if (width <= 0 || height <= 0)
        return;
    TclBitmap bitmap(width, height);
    win::BitBlt(bitmap.Canvas()->Handle(), 0, 0, width, height, dc, rect.left, rect.top, win::SRCCOPY);
    bitmap.SetHatch(color1, alpha1, color2, alpha2, size);
    bitmap.ApplyPixelOp(clpoHatch);
    win::BitBlt(dc, rect.left, rect.top, width, height, bitmap.Canvas()->Handle(), 0, 0, win::SRCCOPY);
}

bool clBitmapHasImage(gui::TBitmap* bitmap)
{
    // A null pointer counts as no image, so callers need no check of their own.
    return bitmap && !bitmap->Empty();
}

}  // namespace controls
