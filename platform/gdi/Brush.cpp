/*
 * Makes hatch and pattern brushes and works out which pixel a brush of any kind puts at a device
 * position. The creating functions fill a BrushObject and register it under the GDI lock, a
 * pattern brush with its own copy of the pixels. For drawing, BrushPaint::Of turns a handle into a
 * snapshot of the brush together with the context's colours, background mode and brush origin, so
 * later changes to the context do not reach a paint already made. At, Row and Tile then answer
 * from that snapshot for one pixel, a run of pixels or a whole repeating tile, and have to agree
 * with one another.
 */
#include "platform/gdi/Brush.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/detail/Bitmap.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Surface.h"

#include <algorithm>
#include <vector>

namespace win {

using namespace detail;

namespace {

// A hatch repeats every 8 pixels of a 96-dpi screen; a finer device repeats it as many of its own
// pixels as cover the same length, with lines as much thicker, so that a printed hatch is the pattern
// the screen shows and not a pale tint.
constexpr int ScreenHatchSize = 8;
// The resolution at which a hatch has its plain 8-pixel period and 1-pixel lines. BrushPaint::Of
// also uses it as a lower bound, so a coarser device does not shrink the period.
constexpr int ScreenDpi = 96;

// Brings value into 0 .. size - 1 for negative values too, where % alone leaves a negative rest:
// Wrap(-3, 8) has the rest -3 and returns 5. The size must be positive; callers with a pattern
// check for an empty one first.
int Wrap(int value, int size)
{
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

// Whether the point x, y of a hatch's period (size pixels, lines thickness wide) lies on a line.
bool HatchLine(int style, int x, int y, int size, int thickness)
{
    const bool horizontal = y < thickness;
    const bool vertical = x < thickness;
    // Along a diagonal x - y or x + y is constant, and wrapping lets a thick line go on across the
    // edge of the period. With size 8 and thickness 1 the forward line holds the points with x ==
    // y, the backward one those with x + y == 7, from (7, 0) to (0, 7).
    const bool forward = Wrap(x - y, size) < thickness;
    const bool backward = Wrap(x + y - (size - 1), size) < thickness;
    switch (style) {
    case HS_HORIZONTAL:
        return horizontal;
    case HS_VERTICAL:
        return vertical;
    case HS_FDIAGONAL:
        return forward;
    case HS_BDIAGONAL:
        return backward;
    case HS_CROSS:
        return horizontal || vertical;
    // HS_DIAGCROSS arrives here, being the one style without a case of its own.
    default:
        return forward || backward;
    }
}

// Hands the finished brush over to the object table. The lock is needed for this step only, so
// callers build the object before it.
HBRUSH AddBrush(std::unique_ptr<BrushObject> brush)
{
    auto lock = LockGdi();
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

}  // namespace

HBRUSH CreateHatchBrush(int style, COLORREF color)
{
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto brush = std::make_unique<BrushObject>();
    brush->logBrush.lbStyle = BS_HATCHED;
    // The top byte of a COLORREF is no part of the colour and is dropped.
    brush->logBrush.lbColor = color & 0x00FFFFFF;
    brush->logBrush.lbHatch = static_cast<ULONG_PTR>(style);
    return AddBrush(std::move(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    // The inner block ends the lock that guards the source bitmap before AddBrush takes it for the
    // new object.
    auto brush = std::make_unique<BrushObject>();
    {
        auto lock = LockGdi();
        BitmapObject* source = FindBitmap(bitmap);
        if (!source) {
            return nullptr;
        }
        // Load has to come before the pixels of source->surface are read below.
        source->Load();
        brush->monochrome = source->bitsPerPixel == 1;
        if (brush->monochrome) {
            // Stored as black and white whatever the bitmap's two colours, painted at use.
            auto pattern = std::make_shared<Surface>(source->Width(), source->Height());
            for (int y = 0; y < source->Height(); ++y) {
                for (int x = 0; x < source->Width(); ++x) {
                    // A pixel equal to palette entry 1 counts as a 1 bit and is stored as white;
                    // whatever else it holds counts as 0. At and Row later turn nonzero into the
                    // background colour and zero into the text colour.
                    const bool one = (source->surface.Pixel(x, y) & 0x00FFFFFF) == source->palette[1];
                    pattern->SetPixel(x, y, one ? 0x00FFFFFF : 0);
                }
            }
            brush->pattern = std::move(pattern);
        } else {
            // A pattern of its own, so that the bitmap may change or go.
            auto pattern = std::make_shared<Surface>(source->Width(), source->Height());
            for (int y = 0; y < source->Height(); ++y) {
                std::copy(source->surface.Row(y), source->surface.Row(y) + source->Width(), pattern->Row(y));
            }
            brush->pattern = std::move(pattern);
        }
    }
    brush->logBrush.lbStyle = BS_PATTERN;
    // Just the handle's value is recorded. Painting goes by the copied pattern, so the value may
    // outlive the bitmap.
    brush->logBrush.lbHatch = reinterpret_cast<ULONG_PTR>(bitmap);
    return AddBrush(std::move(brush));
}

// Goes through a temporary bitmap, so that CreatePatternBrush does the copying, and then relabels
// the brush as a DIB pattern. Palette-index colour tables are refused.
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage)
{
    if (!packedDib || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* info = static_cast<const BITMAPINFO*>(packedDib);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // The bits follow the header and the colour table directly: after a 40-byte header and a table
    // of 1024 bytes they begin at byte 1064.
    const auto* bits = reinterpret_cast<const std::uint8_t*>(packedDib) + header.biSize + DibColourTableBytes(header);
    BITMAPINFOHEADER target = header;
    // A negative height marks rows stored top-down. The bitmap to be made gets the positive size,
    // while info keeps the sign that tells how the bits are ordered: for -16, target says 16 and
    // info still -16.
    target.biHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    HBITMAP bitmap = CreateDIBitmap(nullptr, &target, CBM_INIT, bits, info, usage);
    if (!bitmap) {
        return nullptr;
    }
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush has its own copy by now, and if making it failed the temporary bitmap has to go
    // just the same.
    DeleteObject(bitmap);
    if (brush) {
        auto lock = LockGdi();
        auto* record = FindObjectOf<BrushObject>(brush, OBJ_BRUSH);
        record->logBrush.lbStyle = BS_DIBPATTERNPT;
        record->logBrush.lbHatch = reinterpret_cast<ULONG_PTR>(packedDib);
    }
    return brush;
}

// Gives nullopt when there is nothing to paint with: an unknown handle or a null brush. Callers
// take that as a failure or as nothing to draw.
std::optional<BrushPaint> BrushPaint::Of(const DeviceContext& context, HBRUSH brush)
{
    const std::intptr_t value = HandleValue(brush);
    // By Win32 convention a small value in place of a handle is a system colour index plus one: 6
    // stands for COLOR_WINDOW, which is 5.
    if (value > 0 && value <= ColorSchemeSize) {
        return BrushPaint(PixelFromColor(GetSysColor(static_cast<int>(value - 1))));
    }
    const auto* object = FindObjectOf<BrushObject>(brush, OBJ_BRUSH);
    if (!object || object->IsNull()) {
        return std::nullopt;
    }
    std::optional<BrushPaint> paint(BrushPaint{});
    paint->solid_ = PixelFromColor(object->Color());
    paint->background_ = PixelFromColor(context.state.backgroundColor);
    paint->text_ = PixelFromColor(context.state.textColor);
    paint->origin_ = context.state.brushOrigin;
    if (object->logBrush.lbStyle == BS_HATCHED) {
        paint->hatch_ = static_cast<int>(object->logBrush.lbHatch);
        paint->opaque_ = context.state.backgroundMode == OPAQUE;
        const int dpi = std::max(context.device.dpiX, ScreenDpi);
        // Both sizes are scaled and rounded to the nearest pixel. At 600 dpi the period is (4800 +
        // 48) / 96 = 50 and the thickness (600 + 48) / 96 = 6; at 96 dpi they come to 8 and 1.
        paint->hatchSize_ = (ScreenHatchSize * dpi + ScreenDpi / 2) / ScreenDpi;
        paint->hatchThickness_ = (dpi + ScreenDpi / 2) / ScreenDpi;
    } else if (object->pattern) {
        paint->pattern_ = object->pattern;
        paint->monochrome_ = object->monochrome;
    }
    return paint;
}

// Returns false, leaving pixel as it was, where the brush paints nothing: in the gaps of a
// transparent hatch and for an empty pattern, whose zero size Wrap could not divide by.
bool BrushPaint::At(int x, int y, std::uint32_t& pixel) const
{
    if (hatch_ >= 0) {
        const bool line = HatchLine(hatch_, Wrap(x - origin_.x, hatchSize_), Wrap(y - origin_.y, hatchSize_),
                                    hatchSize_, hatchThickness_);
        if (!line && !opaque_) {
            return false;
        }
        pixel = line ? solid_ : background_;
        return true;
    }
    if (pattern_) {
        if (pattern_->Width() == 0 || pattern_->Height() == 0) {
            return false;
        }
        const std::uint32_t value =
            pattern_->Pixel(Wrap(x - origin_.x, pattern_->Width()), Wrap(y - origin_.y, pattern_->Height())) & 0x00FFFFFF;
        pixel = monochrome_ ? (value ? background_ : text_) : value;
        return true;
    }
    pixel = solid_;
    return true;
}

// The number of rows after which the brush repeats downwards. It is at least 1 even for an empty
// pattern, so it can serve as a divisor.
int BrushPaint::Period() const
{
    if (hatch_ >= 0) {
        return hatchSize_;
    }
    return pattern_ ? std::max(pattern_->Height(), 1) : 1;
}

// The same answer as At for count pixels from x rightwards. True means that the whole run is
// painted and paints was not written; false means that paints says for each pixel whether it
// counts, and pixels is to be used only where the flag is 1.
bool BrushPaint::Row(int x, int y, int count, std::uint32_t* pixels, std::uint8_t* paints) const
{
    if (hatch_ >= 0) {
        const int column = Wrap(x - origin_.x, hatchSize_);
        const int row = Wrap(y - origin_.y, hatchSize_);
        // The column is wrapped once before the loop and then counted round, which saves a
        // division per pixel.
        for (int k = 0, at = column; k < count; ++k, at = at + 1 == hatchSize_ ? 0 : at + 1) {
            const bool line = HatchLine(hatch_, at, row, hatchSize_, hatchThickness_);
            pixels[k] = line ? solid_ : background_;
            if (!opaque_) {
                paints[k] = line ? 1 : 0;
            }
        }
        return opaque_;
    }
    if (pattern_) {
        if (pattern_->Width() == 0 || pattern_->Height() == 0) {
            std::fill(paints, paints + count, std::uint8_t{0});
            return false;
        }
        const std::uint32_t* line = pattern_->Row(Wrap(y - origin_.y, pattern_->Height()));
        int column = Wrap(x - origin_.x, pattern_->Width());
        for (int k = 0; k < count; ++k) {
            const std::uint32_t value = line[column] & 0x00FFFFFF;
            pixels[k] = monochrome_ ? (value ? background_ : text_) : value;
            column = column + 1 == pattern_->Width() ? 0 : column + 1;
        }
        return true;
    }
    std::fill(pixels, pixels + count, solid_);
    return true;
}

// Renders one period of the brush on first use and keeps it in tile_; the surface stays owned by
// this paint. Null means that the caller must paint by rows, and origin is then not set.
// Transparent hatches get no tile because a tile cannot leave gaps.
const Surface* BrushPaint::Tile(POINT& origin) const
{
    // pixman repeats tiles up to its 16-bit coordinates; a larger pattern is painted row by row.
    constexpr int largest = 4096;
    if (IsSolid() || (hatch_ >= 0 && !opaque_) ||
        (pattern_ && (pattern_->Width() == 0 || pattern_->Height() == 0 || pattern_->Width() > largest ||
                      pattern_->Height() > largest))) {
        return nullptr;
    }
    if (!tile_) {
        const int width = hatch_ >= 0 ? hatchSize_ : pattern_->Width();
        const int height = Period();
        auto tile = std::make_unique<Surface>(width, height);
        std::vector<std::uint8_t> paints(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            // Starting at the brush origin makes Wrap yield column and row 0, so the tile's pixel
            // (0, 0) is the pattern's. The brushes that get this far paint each pixel, hence the
            // flags are ignored.
            Row(origin_.x, origin_.y + y, width, tile->Row(y), paints.data());
        }
        tile_ = std::move(tile);
    }
    origin = origin_;
    return tile_.get();
}

}  // namespace win
