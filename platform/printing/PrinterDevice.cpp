/*
 * Records what is drawn on a printer's context instead of painting it. A drawing method checks
 * what it can, copies what its arguments point at and adds a closure to the open page's PageList;
 * on replay the closure gets a band's context and repeats the call there. StartPage in
 * PrinterDC.cpp creates the list and EndPage takes it away, so drawing outside a page fails. The
 * caller has its answer before the replay, so an error has to be found while recording to reach
 * it. Mode, settings and geometry change together in SetMode.
 */
#include "platform/printing/detail/PrinterDevice.h"

#include "platform/gdi/detail/Bitmap.h"
#include "platform/gdi/detail/Blit.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdiplus/detail/GdiPlusPixels.h"
#include "platform/text/TextOut.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace win {

using namespace detail;

namespace {

// Pixels a composite drawing leaves, premultiplied (0xAARRGGBB), row by row as runs of one pixel.
class ComposedImage {
public:
    // Runs paint over black and over white: over black a pixel shows its premultiplied colour, over
    // white in addition how much of what lies beneath it lets through.
    ComposedImage(const RECT& area, const RowPaint& paint) : area_(area)
    {
        const int width = area.right - area.left;
        std::vector<std::uint32_t> overBlack(static_cast<std::size_t>(width));
        std::vector<std::uint32_t> overWhite(static_cast<std::size_t>(width));
        for (int y = area.top; y < area.bottom; ++y) {
            // Remembers where the row's runs start; the next row's entry, or the end of runs_,
            // marks where they stop.
            rows_.push_back(runs_.size());
            std::fill(overBlack.begin(), overBlack.end(), 0);
            std::fill(overWhite.begin(), overWhite.end(), 0x00FFFFFF);
            paint(overBlack.data(), area.left, area.right, y);
            paint(overWhite.data(), area.left, area.right, y);
            for (int column = 0; column < width; ++column) {
                const std::uint32_t black = overBlack[std::size_t(column)] & 0x00FFFFFF;
                const std::uint32_t white = overWhite[std::size_t(column)] & 0x00FFFFFF;
                std::uint32_t through = 0;
                for (const int shift : {0, 8, 16}) {
                    const std::uint32_t b = (black >> shift) & 0xFF;
                    const std::uint32_t w = (white >> shift) & 0xFF;
                    // The channel that lets most through decides. Half-transparent red gives
                    // 0x800000 over black and 0xFF7F7F over white; each channel differs by 0x7F,
                    // so alpha is 255 - 127 = 128 and the pixel is 0x80800000. Where white comes
                    // out darker than black, the difference counts as 0 instead of wrapping round.
                    through = std::max(through, w > b ? w - b : 0);
                }
                const std::uint32_t pixel = black | ((255 - through) << 24);
                // The first test keeps a run from continuing out of the row above, as each row has
                // to begin with a run of its own.
                if (runs_.size() > rows_.back() && runs_.back().pixel == pixel) {
                    ++runs_.back().count;
                } else {
                    runs_.push_back({pixel, 1});
                }
            }
        }
    }

    const RECT& Area() const { return area_; }

    // Composes row y's pixels left .. right - 1 over those beneath.
    void Compose(std::uint32_t* pixels, int left, int right, int y) const
    {
        // The row must lie within the area, since it indexes rows_ unchecked.
        const std::size_t row = std::size_t(y - area_.top);
        const std::size_t end = row + 1 < rows_.size() ? rows_[row + 1] : runs_.size();
        int x = area_.left;
        for (std::size_t index = rows_[row]; index < end && x < right; ++index) {
            const Run& run = runs_[index];
            // Runs are cut to the wanted columns. With the area starting at 10, a first run of 5
            // and left = 12, from is 12 and to is 15; a run wholly to the left gives to <= from
            // and draws nothing.
            const int from = std::max(x, left);
            const int to = std::min(x + run.count, right);
            // A pixel of all zeros leaves what is beneath untouched. One with alpha 0 but some
            // colour still counts, because it adds light to what is beneath.
            if (AlphaOf(run.pixel) != 0 || (run.pixel & 0x00FFFFFF) != 0) {
                for (int at = from; at < to; ++at) {
                    std::uint32_t& pixel = pixels[at - left];
                    // The pixels beneath carry no alpha, so they are made opaque for the
                    // composition and the top byte is cleared again afterwards.
                    pixel = SourceOver(run.pixel, pixel | 0xFF000000) & 0x00FFFFFF;
                }
            }
            x += run.count;
        }
    }

private:
    struct Run {
        std::uint32_t pixel;
        int count;
    };
    RECT area_;
    std::vector<std::size_t> rows_;  // each row's first run
    std::vector<Run> runs_;
};

// Whether a source rectangle lies within the pixels of a source context, as AlphaBlend demands.
bool WithinSource(HDC source, int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    const DeviceContext* from = FindDC(source);
    const Surface* surface = from ? from->Target() : nullptr;
    if (!surface) {
        return false;
    }
    // The corner is taken from logical to device coordinates, then to the surface's own pixels,
    // which may start elsewhere.
    const POINT device = from->ToDevice(POINT{sourceX, sourceY});
    const int x = device.x + from->surfaceOrigin.x;
    const int y = device.y + from->surfaceOrigin.y;
    // The sums are made in 64 bits so that a huge width or height cannot overflow and seem to fit.
    return x >= 0 && y >= 0 && std::int64_t{x} + sourceWidth <= surface->Width() &&
           std::int64_t{y} + sourceHeight <= surface->Height();
}

HDC HandleOf(const DeviceContext& context)
{
    return static_cast<HDC>(context.handle);
}

}  // namespace

PrinterDevice::PrinterDevice(std::shared_ptr<const PrinterModel> model, const FullDevMode& devMode, bool informationOnly)
    : information(informationOnly), printer(std::move(model))
{
    // Settings and geometry are derived here, so the device can report its figures as soon as it
    // is built.
    SetMode(devMode);
    // An information context never records a page, as WithPrinter refuses it, so it has no need to
    // hear of deleted objects. The destructor tests the same flag to keep the two calls paired.
    if (!information) {
        WatchDeletions(*this);
    }
}

PrinterDevice::~PrinterDevice()
{
    if (!information) {
        UnwatchDeletions(*this);
    }
    // A job still here was never finished, as EndDoc moves it out first; it is aborted so that no
    // half document is left.
    if (job) {
        job->Abort();
    }
}

void PrinterDevice::SetMode(const FullDevMode& devMode)
{
    mode = devMode;
    // The order matters: the settings are read from the new mode, and the geometry is worked out
    // from the new settings.
    settings = SettingsOf(*printer, mode);
    geometry = PageFor(settings.resolution, settings.paper, settings.orientation);
}

Device PrinterDevice::DeviceOf() const
{
    Device device;
    device.technology = DT_RASPRINTER;
    device.dpiX = geometry.dpi.x;
    device.dpiY = geometry.dpi.y;
    // The printable part is reported as the resolution and the full sheet as the physical size,
    // with the offset leading from one to the other.
    device.resolution = geometry.printable;
    device.physicalSize = geometry.physical;
    device.physicalOffset = geometry.offset;
    device.bitsPerPixel = settings.color ? 24 : 8;
    return device;
}

PrinterDevice* detail::FindPrinterDevice(HDC dc)
{
    DeviceContext* context = FindDC(dc);
    auto* device = context ? dynamic_cast<PrinterDevice*>(&context->Drawing()) : nullptr;
    // The error is set here only for a context that exists but draws on something else.
    if (context && !device) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return device;
}

PageList* PrinterDevice::Recording() const
{
    // The list is there from StartPage until EndPage takes it, so drawing is refused before, after
    // and during the banding of a page.
    if (!page) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return page.get();
}

Region PrinterDevice::Reach(const DeviceContext&) const
{
    // The whole printable part, with its corner at (0, 0); a page is recorded in full and cut into
    // bands later.
    return Region(RECT{0, 0, geometry.printable.cx, geometry.printable.cy});
}

void PrinterDevice::Forget(HGDIOBJ object)
{
    // Only an open page can have recorded calls that refer to the object.
    if (page) {
        page->Forget(object);
    }
}

BOOL PrinterDevice::LineTo(DeviceContext& context, int x, int y)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    // Added before the position moves, while the context still holds the line's starting point.
    list->Add(context, [x, y](DeviceContext& band) { band.Drawing().LineTo(band, x, y); });
    context.state.currentPosition = POINT{x, y};
    return TRUE;
}

BOOL PrinterDevice::Poly(DeviceContext& context, PolyShape shape, const POINT* points, std::size_t count)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    // The points are copied, as the caller's array need not outlive this call.
    list->Add(context, [shape, kept = std::vector<POINT>(points, points + count)](DeviceContext& band) {
        band.Drawing().Poly(band, shape, kept.data(), kept.size());
    });
    // Of the shapes here only PolylineTo moves the current position, and with no points it stays
    // where it was. It moves now, so that the next recorded call starts from the right place.
    if (shape == PolyShape::PolylineTo && count > 0) {
        context.state.currentPosition = points[count - 1];
    }
    return TRUE;
}

BOOL PrinterDevice::PolyPoly(DeviceContext& context, PolyPolyShape shape, const POINT* points, const DWORD* counts,
                             std::size_t figures)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    std::vector<DWORD> sizes(counts, counts + figures);
    // The counts add up to the length of the points array: counts of 3 and 4 mean that 7 points
    // are copied.
    std::size_t total = 0;
    for (const DWORD size : sizes) {
        total += size;
    }
    list->Add(context, [shape, sizes = std::move(sizes), kept = std::vector<POINT>(points, points + total)](DeviceContext& band) {
        band.Drawing().PolyPoly(band, shape, kept.data(), sizes.data(), sizes.size());
    });
    return TRUE;
}

BOOL PrinterDevice::Box(DeviceContext& context, BoxShape shape, const RECT& box)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    list->Add(context, [shape, box](DeviceContext& band) { band.Drawing().Box(band, shape, box); });
    return TRUE;
}

BOOL PrinterDevice::RoundRect(DeviceContext& context, const RECT& box, SIZE corner)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    list->Add(context, [box, corner](DeviceContext& band) { band.Drawing().RoundRect(band, box, corner); });
    return TRUE;
}

BOOL PrinterDevice::Arc(DeviceContext& context, ArcShape shape, const RECT& box, POINT start, POINT end)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    list->Add(context, [shape, box, start, end](DeviceContext& band) { band.Drawing().Arc(band, shape, box, start, end); });
    return TRUE;
}

COLORREF PrinterDevice::SetPixel(DeviceContext& context, int x, int y, COLORREF color)
{
    PageList* list = Recording();
    // A point outside the clip region fails at once, as the caller could not learn of it on
    // replay.
    if (!list || !context.ClipRegion().Contains(context.ToDevice(POINT{x, y}))) {
        return CLR_INVALID;
    }
    list->Add(context, [x, y, color](DeviceContext& band) { band.Drawing().SetPixel(band, x, y, color); });
    // The colour asked for is answered without its top byte; what the printer will make of it is
    // not known yet.
    return color & 0x00FFFFFF;
}

COLORREF PrinterDevice::GetPixel(DeviceContext&, int, int)
{
    // A page is a list of calls with no pixels to read back, so this fails even while a page is
    // open.
    SetLastError(ERROR_INVALID_HANDLE);
    return CLR_INVALID;
}

BOOL PrinterDevice::FillRgn(DeviceContext& context, const Region& region, HBRUSH brush)
{
    PageList* list = Recording();
    // The brush is tried out now, with the context's own standing in for a null one. The paint
    // built here is thrown away; only whether it could be made matters.
    if (!list || !BrushPaint::Of(context, brush ? brush : context.state.brush)) {
        return FALSE;
    }
    // The replay uses the handle the list answers, not the caller's, who may delete the brush
    // before the page ends.
    const auto kept = static_cast<HBRUSH>(list->Keep(brush));
    list->Add(context, [region, kept](DeviceContext& band) { band.Drawing().FillRgn(band, region, kept); });
    return TRUE;
}

BOOL PrinterDevice::FrameRgn(DeviceContext& context, const Region& region, HBRUSH brush, int width, int height)
{
    PageList* list = Recording();
    if (!list || !BrushPaint::Of(context, brush)) {
        return FALSE;
    }
    const auto kept = static_cast<HBRUSH>(list->Keep(brush));
    list->Add(context, [region, kept, width, height](DeviceContext& band) {
        band.Drawing().FrameRgn(band, region, kept, width, height);
    });
    return TRUE;
}

BOOL PrinterDevice::InvertRgn(DeviceContext& context, const Region& region)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    list->Add(context, [region](DeviceContext& band) { band.Drawing().InvertRgn(band, region); });
    return TRUE;
}

BOOL PrinterDevice::PaintRgn(DeviceContext& context, const Region& region)
{
    PageList* list = Recording();
    // The brush is the one selected in the context, so it is checked but not handed to Keep as in
    // FillRgn.
    if (!list || !BrushPaint::Of(context, context.state.brush)) {
        return FALSE;
    }
    list->Add(context, [region](DeviceContext& band) { band.Drawing().PaintRgn(band, region); });
    return TRUE;
}

BOOL PrinterDevice::PaintDevice(DeviceContext& context, const Region& region, const BrushPaint& paint, int rop2)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    list->Add(context, [region, paint, rop2](DeviceContext& band) { band.Drawing().PaintDevice(band, region, paint, rop2); });
    return TRUE;
}

BOOL PrinterDevice::PaintPixels(DeviceContext& context, const RECT& wanted, const RowPaint& paint)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    RECT area;
    const RECT clip = context.ClipRegion().Bounds();
    // Nothing to draw is a success. Otherwise the cut to the clip's bounds keeps the image no
    // larger than what can show.
    if (!IntersectRect(&area, &wanted, &clip)) {
        return TRUE;
    }
    // The painter is run now and never again; its result is kept as pixels. The shared pointer
    // lets copies of the closure use one image.
    auto image = std::make_shared<const ComposedImage>(area, paint);
    list->Add(context, [image](DeviceContext& band) {
        band.Drawing().PaintPixels(band, image->Area(), [&](std::uint32_t* pixels, int left, int right, int y) {
            image->Compose(pixels, left, right, y);
        });
    });
    return TRUE;
}

BOOL PrinterDevice::Blit(DeviceContext& context, BlitKind kind, int x, int y, int width, int height, HDC source,
                         int sourceX, int sourceY, int sourceWidth, int sourceHeight, DWORD rop)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    // Checked against the source as it is now, since a refusal during replay would come too late
    // for the caller.
    if (kind == BlitKind::AlphaBlend && !WithinSource(source, sourceX, sourceY, sourceWidth, sourceHeight)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The closure draws from the handle kept by the list; the caller's source may be redrawn or
    // deleted before the page ends.
    const HDC kept = list->KeepSource(source);
    if (!kept) {
        return FALSE;
    }
    list->Add(context, [=](DeviceContext& band) {
        band.Drawing().Blit(band, kind, x, y, width, height, kept, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    });
    return TRUE;
}

BOOL PrinterDevice::MaskBlt(DeviceContext& context, int x, int y, int width, int height, HDC source, int sourceX,
                            int sourceY, BitmapObject& mask, POINT maskOrigin, DWORD rop)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    const HDC kept = list->KeepSource(source);
    if (!kept) {
        return FALSE;
    }
    // The closure holds a bare pointer, so the mask has to stay in place in the list for as long
    // as the call can be replayed.
    BitmapObject* keptMask = &list->KeepMask(mask);
    list->Add(context, [=](DeviceContext& band) {
        band.Drawing().MaskBlt(band, x, y, width, height, kept, sourceX, sourceY, *keptMask, maskOrigin, rop);
    });
    return TRUE;
}

BOOL PrinterDevice::PatBlt(DeviceContext& context, int x, int y, int width, int height, DWORD rop)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    list->Add(context, [=](DeviceContext& band) { band.Drawing().PatBlt(band, x, y, width, height, rop); });
    return TRUE;
}

int PrinterDevice::StretchDIBits(DeviceContext& context, int x, int y, int width, int height, int sourceX, int sourceY,
                                 int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, DWORD rop)
{
    PageList* list = Recording();
    // Without an open page or usable bits there is no surface, and the answer is 0 lines.
    const Surface* pixels = list ? list->KeepDib(info, bits) : nullptr;
    if (!pixels) {
        return 0;
    }
    // Bottom-up bits count the source rectangle from their bottom row, as the raster device counts it.
    const bool topDown = info->bmiHeader.biHeight < 0;
    // For a bottom-up bitmap 100 rows high, sourceY 10 and sourceHeight 20 give 100 - 10 - 20 = 70
    // as the top row; for a top-down one the top is simply 10.
    const int top = topDown ? sourceY : pixels->Height() - sourceY - sourceHeight;
    list->Add(context, [=](DeviceContext& band) {
        BlitSource from;
        from.surface = pixels;
        StretchSurface(band, x, y, width, height, from, sourceX, top, sourceWidth, sourceHeight, rop);
    });
    // The answer counts rows, so a negative height, which mirrors the image, is made positive.
    return sourceHeight < 0 ? -sourceHeight : sourceHeight;
}

BOOL PrinterDevice::GradientFill(DeviceContext& context, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh,
                                 ULONG meshCount, ULONG fillMode)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    const std::size_t meshBytes =
        std::size_t(meshCount) * (fillMode == GRADIENT_FILL_TRIANGLE ? sizeof(GRADIENT_TRIANGLE) : sizeof(GRADIENT_RECT));
    // Rounded up to whole ULONGs, the type of a mesh's indices, so that the copied bytes are
    // aligned for reading as triangles or rectangles.
    std::vector<ULONG> keptMesh((meshBytes + sizeof(ULONG) - 1) / sizeof(ULONG));
    std::memcpy(keptMesh.data(), mesh, meshBytes);
    list->Add(context, [fillMode, meshCount, keptVertices = std::vector<TRIVERTEX>(vertices, vertices + vertexCount),
                        keptMesh = std::move(keptMesh)](DeviceContext& band) {
        band.Drawing().GradientFill(band, keptVertices.data(), ULONG(keptVertices.size()), keptMesh.data(), meshCount,
                                    fillMode);
    });
    return TRUE;
}

namespace {

// Where a text can draw, device coordinates, for a font along the baseline: its cell placed at the
// reference point across by any alignment and down by the one it is drawn with (so a band that cannot
// hold its rows skips it), widened by a cell on each side for glyphs that stand out of it, and its opaque
// rectangle. None for a turned font, whose cell is not upright.
std::optional<RECT> TextReach(const DeviceContext& context, const TextLayout& text)
{
    const GdiObject* object = FindObject(context.state.font);
    if (!object || object->type != OBJ_FONT) {
        return std::nullopt;
    }
    const LOGFONT& font = static_cast<const FontObject*>(object)->logFont;
    // Either angle rules out an upright box. Without a reach, the text has no bounds by which a
    // band could skip it.
    if (font.lfEscapement != 0 || font.lfOrientation != 0) {
        return std::nullopt;
    }
    long long advanced = 0;
    for (const int advance : text.advances) {
        advanced += advance;
    }
    const POINT at = context.ToDevice(text.reference);
    // The larger of the measured width and the sum of the advances is taken, as the caller's
    // spacing may carry glyphs past the measured extent. Absolute values cover advances that run
    // backwards.
    const long long width = std::max<long long>(std::llabs(text.extent.cx), std::llabs(advanced));
    const long long height = std::llabs(text.extent.cy);
    // The sums are made in long long and cut to LONG's range, so extreme coordinates give a box at
    // the limit instead of wrapping round.
    const auto clamp = [](long long value) {
        return LONG(std::clamp<long long>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    };
    // The cell's top by the alignment, as the text is painted: below the reference for the top, above it
    // for the bottom, the ascent above it for the baseline.
    const UINT align = context.state.textAlign;
    // Baseline has to be tested first: TA_BASELINE contains the bit of TA_BOTTOM, so the second
    // test would take it for bottom.
    const long long top = (align & TA_BASELINE) == TA_BASELINE ? at.y - std::llabs(text.ascent)
                          : (align & TA_BOTTOM)                ? at.y - height
                                                               : at.y;
    // A top-aligned text at (500, 300), 200 wide and 40 high, reaches from 220 to 780 across and
    // from 260 to 380 down. The full width on both sides covers left, centred and right alignment
    // alike.
    RECT reach{clamp(at.x - width - 2 * height), clamp(top - height), clamp(at.x + width + 2 * height),
               clamp(top + 2 * height)};
    // An opaque rectangle is filled even where no glyph falls, so the reach grows to hold it.
    if (text.rect && (text.options & ETO_OPAQUE)) {
        const RECT opaque = context.ToDevice(*text.rect);
        reach = RECT{std::min(reach.left, opaque.left), std::min(reach.top, opaque.top),
                     std::max(reach.right, opaque.right), std::max(reach.bottom, opaque.bottom)};
    }
    return reach;
}

}  // namespace

BOOL PrinterDevice::Text(DeviceContext& context, const TextLayout& text)
{
    PageList* list = Recording();
    if (!list) {
        return FALSE;
    }
    // Replayed as the same glyphs at the same advances from the reference point the layout found.
    DcState state = context.state;
    // With TA_UPDATECP set, ExtTextOutW would ignore the reference point and start from the
    // current position.
    state.textAlign &= ~UINT{TA_UPDATECP};
    // The spacing settings are zeroed so that nothing is added to the recorded advances on replay.
    state.justifyExtra = 0;
    state.justifyBreaks = 0;
    state.textCharacterExtra = 0;
    // The rectangle is copied by value, as the layout only points at it; the closure passes the
    // address of its own copy.
    const std::optional<RECT> rect = text.rect ? std::optional<RECT>(*text.rect) : std::nullopt;
    list->Add(std::move(state), [reference = text.reference, options = text.options, rect,
                                 units = std::u16string(text.text), advances = text.advances](DeviceContext& band) {
        ExtTextOutW(HandleOf(band), reference.x, reference.y, options, rect ? &*rect : nullptr, units.data(),
                    UINT(units.size()), advances.data());
    }, TextReach(context, text));
    return TRUE;
}

}  // namespace win
