/*
 * Creates, configures and deletes device contexts, and passes drawing on to the device behind each
 * one. A public call finds its context by handle, reads or changes its DcState, and leaves pixels
 * to context.Drawing(), whose raster version is partly implemented at the end. Objects named by
 * the current state and by each saved state are counted by Retain and Release, so whatever copies
 * or drops a state has to adjust the counts. Coordinates go from logical to device through
 * ToDevice, and from device to surface by adding surfaceOrigin. Pixel access is bracketed by a
 * DrawScope, which fetches the clipped area beforehand and reports what was drawn when it ends.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/detail/RasterDevice.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/Collation.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdi/detail/Surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <utility>

namespace win {

using namespace detail;

namespace {

// Only the resolution is asked of the system; the remaining capabilities keep the defaults of
// Device.
Device DisplayDevice()
{
    Device device;
    device.resolution = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return device;
}

// References from device-context states: an object held cannot be deleted, a bitmap belongs to one
// context at a time.
void Retain(HDC dc, HGDIOBJ handle)
{
    // For a pen, brush or font shared by several contexts, owner is simply the latest one to hold
    // it. Only SelectBitmap bases a decision on it.
    if (GdiObject* object = handle ? FindObject(handle) : nullptr) {
        ++object->references;
        object->owner = dc;
    }
}

// The counterpart of Retain, to be called once for each reference taken. Handles that are null or
// no longer found are passed over.
void Release(HGDIOBJ handle)
{
    if (GdiObject* object = handle ? FindObject(handle) : nullptr) {
        if (--object->references == 0) {
            object->owner = nullptr;
            // A bitmap that leaves its last context has its drawing written to its bits.
            if (object->type == OBJ_BITMAP) {
                static_cast<BitmapObject*>(object)->Flush();
            }
        }
    }
}

// Each DcState, current or saved, holds one reference of its own to each of its four objects. An
// object in the current state and two saved ones thus has three from this context.
void RetainState(HDC dc, const DcState& state)
{
    Retain(dc, state.brush);
    Retain(dc, state.pen);
    Retain(dc, state.font);
    Retain(dc, state.bitmap);
}

void ReleaseState(const DcState& state)
{
    Release(state.brush);
    Release(state.pen);
    Release(state.font);
    Release(state.bitmap);
}

// Completes a context with the default objects and registers it. A bitmap already put in the
// state, as CreateCompatibleDC does, is counted along with them.
HDC NewDC(std::unique_ptr<DeviceContext> context)
{
    context->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    context->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    context->state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // The plain pointer is taken before the move, as the references can only be counted once the
    // handle exists to be named as owner. If AddObject gives no handle, record is not touched
    // again.
    DeviceContext* record = context.get();
    const auto handle = static_cast<HDC>(AddObject(std::move(context)));
    if (handle) {
        RetainState(handle, record->state);
    }
    return handle;
}

int ClipKind(const DeviceContext& context)
{
    return context.ClipRegion().Kind();
}

void SetPoint(POINT* out, POINT value)
{
    if (out) {
        *out = value;
    }
}

// Bitmaps go into memory contexts only, and one held by a different context is refused unless it
// is a stock object. Selecting the bitmap a context already holds is allowed.
HGDIOBJ SelectBitmap(DeviceContext& context, HBITMAP handle)
{
    auto* bitmap = FindObjectOf<BitmapObject>(handle, OBJ_BITMAP);
    if (!bitmap || context.type != OBJ_MEMDC) {
        return nullptr;
    }
    if (!bitmap->stock && bitmap->references > 0 && bitmap->owner != context.handle) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HBITMAP previous = context.state.bitmap;
    // Retaining comes before releasing because both may be the same bitmap: its count then goes 1,
    // 2, 1. The other way round it would touch 0, clearing the owner and flushing the bitmap for
    // nothing.
    Retain(static_cast<HDC>(context.handle), handle);
    Release(previous);
    context.state.bitmap = handle;
    return previous;
}

// Swaps the object in one slot of the state and returns the one it replaces. New is retained
// before old is released, for the same reason as in SelectBitmap.
template <class Handle>
HGDIOBJ SelectInto(DeviceContext& context, Handle& slot, HGDIOBJ object)
{
    const Handle previous = slot;
    Retain(static_cast<HDC>(context.handle), object);
    Release(previous);
    slot = static_cast<Handle>(object);
    return previous;
}

}  // namespace

// The surface that drawing lands on: a fixed one if the context was made over a surface, otherwise
// that of the selected bitmap. It is null for a context with neither, so callers have to check or
// have clipped first.
Surface* DeviceContext::Target() const
{
    if (windowSurface) {
        return windowSurface;
    }
    auto* bitmap = FindObjectOf<BitmapObject>(state.bitmap, OBJ_BITMAP);
    return bitmap ? &bitmap->surface : nullptr;
}

// The mapping is a pure shift without scaling: with window origin 4 and viewport origin 100,
// logical 10 becomes device 106. PaintLogicalRegion depends on this when it moves a whole region
// by one offset.
POINT DeviceContext::ToDevice(POINT logical) const
{
    return POINT{logical.x - state.windowOrigin.x + state.viewportOrigin.x,
                 logical.y - state.windowOrigin.y + state.viewportOrigin.y};
}

RECT DeviceContext::ToDevice(const RECT& logical) const
{
    const POINT a = ToDevice(POINT{logical.left, logical.top});
    const POINT b = ToDevice(POINT{logical.right, logical.bottom});
    // Corners given in reverse order are sorted, so the result has left <= right and top <=
    // bottom.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

POINT DeviceContext::ToLogical(POINT device) const
{
    return POINT{device.x + state.windowOrigin.x - state.viewportOrigin.x,
                 device.y + state.windowOrigin.y - state.viewportOrigin.y};
}

// What could be drawn on if the program had selected no clip of its own. ExcludeClipRect and
// ExtSelectClipRgn start from it when there is none.
Region DeviceContext::VisibleRegion() const
{
    Region visible = drawing->Reach(*this);
    if (systemClip) {
        visible.Intersect(*systemClip);
    }
    return visible;
}

Region DeviceContext::ClipRegion() const
{
    Region region = drawing->Reach(*this);
    CutToClip(region);
    return region;
}

// Limits region, in device coordinates, to the device's reach, the system clip and the selected
// clip. A clip that is not set does not limit anything, whereas one that is set but empty leaves
// nothing.
void DeviceContext::CutToClip(Region& region) const
{
    region.Intersect(drawing->Reach(*this));
    if (systemClip) {
        region.Intersect(*systemClip);
    }
    if (state.clip) {
        region.Intersect(*state.clip);
    }
}

namespace {

// One pair of hooks serves all screen contexts. Either may be unset, so each use tests it first.
ScreenPixels& ScreenHooks()
{
    static ScreenPixels pixels;
    return pixels;
}

}  // namespace

// Takes area in device coordinates and keeps in area_ the bounding box of its clipped part, in
// surface coordinates. That box may cover pixels that a clip of several rectangles excludes, so
// the drawing itself still has to clip.
DrawScope::DrawScope(DeviceContext& context, const RECT& area, bool drawn, bool readsBeneath)
    : context_(context), bitmap_(SelectedBitmap(context)), drawn_(drawn)
{
    Region reached(area);
    context.CutToClip(reached);
    area_ = reached.Bounds();
    if (!IsRectEmpty(&area_)) {
        OffsetRect(&area_, context.surfaceOrigin.x, context.surfaceOrigin.y);
    }
    if (context.screen) {
        // What an enclosing call drew so far goes to the windows first, so gathering cannot undo it.
        const ScreenPixels& hooks = ScreenHooks();
        if (context.openScopes > 0 && hooks.spread) {
            hooks.spread(*context.windowSurface, context.openArea);
        }
        if (hooks.gather && !IsRectEmpty(&area_)) {
            hooks.gather(*context.windowSurface, area_);
        }
        UnionRect(&context.openArea, &context.openArea, &area_);
        // Counted even if the area turned out empty, because the destructor counts down for each
        // screen scope without asking.
        ++context.openScopes;
    }
    if (IsRectEmpty(&area_)) {
        return;
    }
    if (bitmap_) {
        // The second argument is true when the pixels already there matter: in a scope that only
        // reads, or for an operation that combines with what lies beneath.
        bitmap_->Load(area_, readsBeneath || !drawn);
    }
    if (drawn) {
        // Grows until TakeDrawnArea collects it, so it may span many calls.
        UnionRect(&context.drawn, &context.drawn, &area_);
    }
}

// For callers that cannot name an area beforehand: the scope covers all that the device can reach,
// less what clipping removes.
DrawScope::DrawScope(DeviceContext& context, bool drawn)
    : DrawScope(context, context.drawing->Reach(context).Bounds(), drawn)
{
}

// Runs after the drawing, so the scope object must live until the last pixel is written. The
// bitmap is told which area changed, or the windows receive it; a scope that only reads does
// neither.
DrawScope::~DrawScope()
{
    if (bitmap_ && drawn_ && !IsRectEmpty(&area_)) {
        bitmap_->Touch(area_);
    }
    if (context_.screen) {
        if (drawn_ && ScreenHooks().spread && !IsRectEmpty(&area_)) {
            ScreenHooks().spread(*context_.windowSurface, area_);
        }
        // The joint area is needed while calls are nested and is forgotten once the outermost one
        // ends.
        if (--context_.openScopes == 0) {
            context_.openArea = RECT{};
        }
    }
}

void detail::SetScreenPixels(ScreenPixels pixels)
{
    auto lock = LockGdi();
    ScreenHooks() = pixels;
}

// Fetches the whole surface, where a DrawScope fetches only the area it is about to use. Contexts
// not on the screen are left alone.
void detail::GatherScreen(DeviceContext& context)
{
    if (context.screen && context.windowSurface && ScreenHooks().gather) {
        ScreenHooks().gather(*context.windowSurface, context.windowSurface->Bounds());
    }
}

// Null for contexts over a surface of their own, so bitmap bookkeeping and bitmap depth apply only
// where a bitmap is what gets drawn on.
BitmapObject* detail::SelectedBitmap(const DeviceContext& context)
{
    if (context.windowSurface || !context.state.bitmap) {
        return nullptr;
    }
    return FindObjectOf<BitmapObject>(context.state.bitmap, OBJ_BITMAP);
}

DeviceContext* detail::FindDC(HDC handle)
{
    GdiObject* object = FindObject(handle);
    if (!object || (object->type != OBJ_DC && object->type != OBJ_MEMDC && object->type != OBJ_ENHMETADC)) {
        // An object of another kind gets its error here; for a handle that names nothing, the
        // result of FindObject stands as it is.
        if (object) {
            SetLastError(ERROR_INVALID_HANDLE);
        }
        return nullptr;
    }
    return static_cast<DeviceContext*>(object);
}

// The surface is borrowed, not copied, and has to outlive the context. With screen set, each
// DrawScope on the context runs the gather and spread hooks.
HDC detail::CreateSurfaceDC(Surface& surface, POINT deviceOrigin, std::optional<Region> systemClip, bool screen)
{
    auto lock = LockGdi();
    auto context = std::make_unique<DeviceContext>(OBJ_DC);
    context->systemClip = std::move(systemClip);
    context->device = DisplayDevice();
    context->windowSurface = &surface;
    context->surfaceOrigin = deviceOrigin;
    context->screen = screen;
    return NewDC(std::move(context));
}

// Returns the union of the areas drawn, in surface coordinates, and empties it in the same step. A
// second call without drawing in between gives an empty rectangle.
RECT detail::TakeDrawnArea(HDC dc)
{
    return WithDC(dc, RECT{}, [](DeviceContext& context) { return std::exchange(context.drawn, RECT{}); });
}

BOOL detail::SetSystemClip(HDC dc, HRGN systemClip)
{
    auto lock = LockGdi();
    DeviceContext* context = FindDC(dc);
    if (!context) {
        return FALSE;
    }
    if (!systemClip) {
        context->systemClip.reset();
        return TRUE;
    }
    const RegionObject* clip = FindRegion(systemClip);
    if (!clip) {
        return FALSE;
    }
    // The region is copied, so the caller keeps its handle and may change or delete it afterwards.
    context->systemClip = clip->region;
    return TRUE;
}

HDC detail::CreateDeviceSurfaceDC(Surface& surface, const Device& device, POINT deviceOrigin)
{
    auto lock = LockGdi();
    auto context = std::make_unique<DeviceContext>(OBJ_DC);
    context->device = device;
    context->windowSurface = &surface;
    context->surfaceOrigin = deviceOrigin;
    return NewDC(std::move(context));
}

// With neither a surface nor a bitmap, Target gives null here. Capabilities are still answered,
// from the stored device.
HDC detail::CreateInformationDC(const Device& device)
{
    auto lock = LockGdi();
    auto context = std::make_unique<DeviceContext>(OBJ_DC, MakeInformationDevice());
    context->device = device;
    return NewDC(std::move(context));
}

// Takes no lock itself; the functions above hold it around NewDC, and a caller of this one should
// too.
HDC detail::AddDC(std::unique_ptr<DeviceContext> context)
{
    return NewDC(std::move(context));
}

namespace {

// Atomic because it is read and set without the GDI lock.
std::atomic<PrinterContextFactory> printerContexts{nullptr};

HDC CreatePrinterContext(const char* driver, const char* device, const DEVMODEA* mode, bool information)
{
    const std::string_view name = driver ? driver : "";
    const PrinterContextFactory factory = printerContexts.load();
    // A device name is required, while the driver may be null, empty or WINSPOOL. These checks
    // come first, so wrong arguments give the same error whether or not a factory is set.
    if (!device || (!name.empty() && !rtl::SameText(name, "WINSPOOL"))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!factory) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    return factory(device, mode, information);
}

}  // namespace

void detail::SetPrinterContextFactory(PrinterContextFactory factory)
{
    printerContexts.store(factory);
}

// The third argument, the output port, is ignored. CreateICA differs only in asking for an
// information context.
HDC CreateDCA(const char* driver, const char* device, const char*, const DEVMODEA* mode)
{
    return CreatePrinterContext(driver, device, mode, false);
}

HDC CreateICA(const char* driver, const char* device, const char*, const DEVMODEA* mode)
{
    return CreatePrinterContext(driver, device, mode, true);
}

// Takes over the model's device, and with it resolution and dpi, but none of its state: colours,
// origins, clip and objects start at their defaults. Without a model the display serves.
HDC CreateCompatibleDC(HDC dc)
{
    auto lock = LockGdi();
    auto context = std::make_unique<DeviceContext>(OBJ_MEMDC);
    if (dc) {
        const DeviceContext* model = FindDC(dc);
        if (!model) {
            return nullptr;
        }
        context->device = model->device;
    } else {
        context->device = DisplayDevice();
    }
    context->state.bitmap = DefaultBitmap();
    return NewDC(std::move(context));
}

BOOL SetMemoryDCResolution(HDC dc, int dpi)
{
    auto lock = LockGdi();
    DeviceContext* context = FindDC(dc);
    // The dpi must be at least 1 because GetDeviceCaps divides by it. It also sets the scale of
    // hatches painted through this context.
    if (!context || context->type != OBJ_MEMDC || dpi < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    context->device.dpiX = dpi;
    context->device.dpiY = dpi;
    return TRUE;
}

BOOL DeleteDC(HDC dc)
{
    auto lock = LockGdi();
    DeviceContext* context = FindDC(dc);
    if (!context) {
        return FALSE;
    }
    // References of the current and of all saved states are given back first; otherwise the
    // objects would count as held by a context that is gone. RemoveObject ends the record, so
    // context must not be used after it.
    ReleaseState(context->state);
    for (const DcState& state : context->saved) {
        ReleaseState(state);
    }
    RemoveObject(context);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    auto lock = LockGdi();
    DeviceContext* context = FindDC(dc);
    GdiObject* record = context ? FindObject(object) : nullptr;
    if (!record) {
        return nullptr;
    }
    switch (record->type) {
    case OBJ_BRUSH:
        return SelectInto(*context, context->state.brush, object);
    case OBJ_PEN:
        return SelectInto(*context, context->state.pen, object);
    case OBJ_FONT:
        return SelectInto(*context, context->state.font, object);
    case OBJ_BITMAP:
        return SelectBitmap(*context, static_cast<HBITMAP>(object));
    case OBJ_REGION:
        // A region is copied into the clip rather than held, and the result is the kind of the
        // resulting clip instead of a previous object. The call takes the GDI lock a second time,
        // so that lock has to allow nesting.
        return HandleFromValue<HGDIOBJ>(SelectClipRgn(dc, static_cast<HRGN>(object)));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    return WithDC<HGDIOBJ>(dc, nullptr, [type](DeviceContext& context) -> HGDIOBJ {
        switch (type) {
        case OBJ_BRUSH:
            return context.state.brush;
        case OBJ_PEN:
            return context.state.pen;
        case OBJ_FONT:
            return context.state.font;
        case OBJ_BITMAP:
            return context.state.bitmap;
        case OBJ_PAL:
            // A context in which no palette was selected reports the stock one, as SelectPalette
            // does for its previous palette.
            return context.palette ? context.palette : GetStockObject(DEFAULT_PALETTE);
        default:
            return nullptr;
        }
    });
}

int GetDeviceCaps(HDC dc, int index)
{
    return WithDC(dc, 0, [index](DeviceContext& context) {
        const Device& device = context.device;
        switch (index) {
        case TECHNOLOGY:
            return device.technology;
        case HORZSIZE:
            // Pixels to millimetres at 25.4 mm an inch, kept in integers by scaling both sides by
            // ten: 1920 pixels at 96 dpi give 1920 * 254 / 960 = 508.
            return device.resolution.cx * 254 / (device.dpiX * 10);
        case VERTSIZE:
            return device.resolution.cy * 254 / (device.dpiY * 10);
        case HORZRES:
            return static_cast<int>(device.resolution.cx);
        case VERTRES:
            return static_cast<int>(device.resolution.cy);
        case BITSPIXEL: {
            // A memory context reports the depth of its selected bitmap, so the answer changes
            // with the selection.
            const BitmapObject* bitmap = SelectedBitmap(context);
            return bitmap ? bitmap->bitsPerPixel : device.bitsPerPixel;
        }
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;  // more than 256 colours
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        case LOGPIXELSX:
            return device.dpiX;
        case LOGPIXELSY:
            return device.dpiY;
        case SIZEPALETTE:
            return 0;
        case COLORRES:
            return 24;
        case PHYSICALWIDTH:
            // A physical size of zero means that none was given, and the page is then as large as
            // its printable area.
            return static_cast<int>(device.physicalSize.cx ? device.physicalSize.cx : device.resolution.cx);
        case PHYSICALHEIGHT:
            return static_cast<int>(device.physicalSize.cy ? device.physicalSize.cy : device.resolution.cy);
        case PHYSICALOFFSETX:
            return static_cast<int>(device.physicalOffset.x);
        case PHYSICALOFFSETY:
            return static_cast<int>(device.physicalOffset.y);
        case SHADEBLENDCAPS:
            return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
        default:
            return 0;
        }
    });
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    return WithDC(dc, CLR_INVALID, [color](DeviceContext& context) {
        const BitmapObject* bitmap = SelectedBitmap(context);
        if (bitmap && bitmap->bitsPerPixel == 1) {
            // The weights add up to 100, so the threshold is scaled alike. Pure green gives 255 *
            // 59 = 15045, above 12800, and becomes white; pure red gives 7650 and becomes black.
            const int luminance = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
            return luminance >= 128 * 100 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        }
        return color & 0x00FFFFFF;
    });
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_unique<PaletteObject>();
    object->entries = palette->palNumEntries;
    // The entries are copied, so the caller's LOGPALETTE may go.
    object->colors.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    auto lock = LockGdi();
    return static_cast<HPALETTE>(AddObject(std::move(object)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto lock = LockGdi();
    const auto* object = FindObjectOf<PaletteObject>(palette, OBJ_PAL);
    if (!object) {
        return 0;
    }
    // Without a buffer the call asks for the number of entries, and start and count are ignored.
    if (!entries) {
        return object->entries;
    }
    UINT copied = 0;
    // Stops at the end of the palette or of the buffer, whichever comes first: of 16 colours,
    // start 10 and count 10 copy 6. A start past the end copies none.
    for (UINT index = start; index < object->colors.size() && copied < count; ++index) {
        entries[copied++] = object->colors[index];
    }
    return copied;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    return WithDC(dc, HPALETTE{}, [palette](DeviceContext& context) -> HPALETTE {
        if (!FindObjectOf<PaletteObject>(palette, OBJ_PAL)) {
            return nullptr;
        }
        const HPALETTE previous = context.palette ? context.palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
        context.palette = palette;
        return previous;
    });
}

UINT RealizePalette(HDC dc)
{
    // No entry is ever remapped, so the count is 0 for a valid context as well as for a wrong
    // handle.
    return WithDC(dc, UINT{0}, [](DeviceContext&) { return UINT{0}; });
}

BOOL UpdateColors(HDC dc)
{
    return WithDC(dc, BOOL{FALSE}, [](DeviceContext&) { return BOOL{TRUE}; });
}

int SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

// The region is taken in device coordinates and copied, unlike the rectangles of
// IntersectClipRect, which are logical. A null region is accepted with RGN_COPY alone and removes
// the clip.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    auto lock = LockGdi();
    DeviceContext* context = FindDC(dc);
    if (!context) {
        return ERROR;
    }
    if (!region) {
        if (mode != RGN_COPY) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
        }
        context->state.clip.reset();
        return ClipKind(*context);
    }
    const RegionObject* object = FindRegion(region);
    if (!object) {
        return ERROR;
    }
    Region result;
    // The result is built apart from the state, so a mode that Combine refuses leaves the old clip
    // in force.
    if (!result.Combine(context->state.clip ? *context->state.clip : context->VisibleRegion(), object->region, mode)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    // For RGN_COPY the given region itself becomes the clip, whatever Combine made of the two
    // operands; the call above then serves only to check the mode.
    context->state.clip = mode == RGN_COPY ? object->region : std::move(result);
    return ClipKind(*context);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return WithDC(dc, ERROR, [&](DeviceContext& context) {
        // The clip as it was is kept for the device, which is told of the change after it has been
        // made and gets the rectangle in logical coordinates.
        const std::optional<Region> before = context.state.clip;
        const Region rect(context.ToDevice(RECT{left, top, right, bottom}));
        if (context.state.clip) {
            context.state.clip->Intersect(rect);
        } else {
            // The rectangle alone will do as a first clip, even if it extends beyond the surface,
            // since CutToClip limits it to the reach at each use.
            context.state.clip = rect;
        }
        context.Drawing().ClipRect(context, ClipChange::Intersect, RECT{left, top, right, bottom}, before);
        return ClipKind(context);
    });
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    return WithDC(dc, ERROR, [&](DeviceContext& context) {
        const std::optional<Region> before = context.state.clip;
        // Subtracting needs something to subtract from, so a context without a clip starts with
        // all that is visible.
        if (!context.state.clip) {
            context.state.clip = context.VisibleRegion();
        }
        context.state.clip->Subtract(Region(context.ToDevice(RECT{left, top, right, bottom})));
        context.Drawing().ClipRect(context, ClipChange::Exclude, RECT{left, top, right, bottom}, before);
        return ClipKind(context);
    });
}

// Returns 1 with the clip copied into region, 0 without touching it when no clip is selected, and
// -1 for a wrong handle. The copy is in device coordinates and leaves out the system clip.
int GetClipRgn(HDC dc, HRGN region)
{
    return WithDC(dc, -1, [region](DeviceContext& context) {
        RegionObject* object = FindRegion(region);
        if (!object) {
            return -1;
        }
        if (!context.state.clip) {
            return 0;
        }
        object->region = *context.state.clip;
        return 1;
    });
}

int GetClipBox(HDC dc, RECT* rect)
{
    return WithDC(dc, ERROR, [rect](DeviceContext& context) {
        if (!rect) {
            return ERROR;
        }
        // Unlike GetClipRgn, this counts the surface's edges and the system clip as well, and
        // answers in logical coordinates.
        const Region clip = context.ClipRegion();
        if (clip.IsEmpty()) {
            *rect = RECT{};
        } else {
            const RECT box = clip.Bounds();
            const POINT topLeft = context.ToLogical(POINT{box.left, box.top});
            const POINT bottomRight = context.ToLogical(POINT{box.right, box.bottom});
            *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        }
        return clip.Kind();
    });
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    return WithDC(dc, FALSE, [rect](DeviceContext& context) {
        // One shared pixel is enough for TRUE; a null rectangle gives FALSE.
        return rect && context.ClipRegion().Intersects(context.ToDevice(*rect)) ? TRUE : FALSE;
    });
}

BOOL PtVisible(HDC dc, int x, int y)
{
    return WithDC(dc, FALSE, [x, y](DeviceContext& context) {
        return context.ClipRegion().Contains(context.ToDevice(POINT{x, y})) ? TRUE : FALSE;
    });
}

int GetMapMode(HDC dc)
{
    // MM_TEXT is the one mode there is, in keeping with ToDevice, which shifts but does not scale.
    return WithDC(dc, 0, [](DeviceContext&) { return MM_TEXT; });
}

// Raising the window origin moves drawing left and up, as it is subtracted: with x = 10, logical
// 10 lands on device 0 if the viewport origin is 0. SetViewportOrgEx works the opposite way.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        SetPoint(previous, context.state.windowOrigin);
        context.state.windowOrigin = POINT{x, y};
        return TRUE;
    });
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        SetPoint(previous, context.state.viewportOrigin);
        context.state.viewportOrigin = POINT{x, y};
        return TRUE;
    });
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        SetPoint(previous, context.state.windowOrigin);
        context.state.windowOrigin.x += dx;
        context.state.windowOrigin.y += dy;
        return TRUE;
    });
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        SetPoint(previous, context.state.viewportOrigin);
        context.state.viewportOrigin.x += dx;
        context.state.viewportOrigin.y += dy;
        return TRUE;
    });
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin)
{
    return WithDC(dc, FALSE, [origin](DeviceContext& context) {
        SetPoint(origin, context.state.windowOrigin);
        // With a null pointer nothing can be returned, and the call reports failure even though
        // the context exists.
        return origin ? TRUE : FALSE;
    });
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    return WithDC(dc, FALSE, [origin](DeviceContext& context) {
        SetPoint(origin, context.state.viewportOrigin);
        return origin ? TRUE : FALSE;
    });
}

int SaveDC(HDC dc)
{
    return WithDC(dc, 0, [dc](DeviceContext& context) {
        // The device is told before the state is pushed, and likewise in RestoreDC before the
        // state is replaced.
        context.Drawing().SaveDC(context);
        context.saved.push_back(context.state);
        // The pushed copy needs references of its own, which RestoreDC or DeleteDC gives back.
        RetainState(dc, context.state);
        // The result is the level to hand to RestoreDC: 1 for the first save, and 0 only on
        // failure.
        return static_cast<int>(context.saved.size());
    });
}

BOOL RestoreDC(HDC dc, int level)
{
    return WithDC(dc, FALSE, [level](DeviceContext& context) {
        const auto count = static_cast<int>(context.saved.size());
        // A positive level counts from the first save, a negative one back from the latest. With
        // three saved states, 1 gives index 0 and -1 gives index 2; 4 and -4 fall outside and fail
        // without changing anything.
        const int index = level < 0 ? count + level : level - 1;
        if (level == 0 || index < 0 || index >= count) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        context.Drawing().RestoreDC(context, level);
        // The restored state's references pass to the current state; the states above it let theirs go.
        ReleaseState(context.state);
        for (int above = index + 1; above < count; ++above) {
            ReleaseState(context.saved[static_cast<std::size_t>(above)]);
        }
        context.state = std::move(context.saved[static_cast<std::size_t>(index)]);
        // The restored level is removed along with those above it, so it cannot be restored twice.
        // After three saves, RestoreDC with level 1 leaves none.
        context.saved.resize(static_cast<std::size_t>(index));
        return TRUE;
    });
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return WithDC(dc, CLR_INVALID, [color](DeviceContext& context) {
        return std::exchange(context.state.textColor, color);
    });
}

COLORREF GetTextColor(HDC dc)
{
    return WithDC(dc, CLR_INVALID, [](DeviceContext& context) { return context.state.textColor; });
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return WithDC(dc, CLR_INVALID, [color](DeviceContext& context) {
        return std::exchange(context.state.backgroundColor, color);
    });
}

COLORREF GetBkColor(HDC dc)
{
    return WithDC(dc, CLR_INVALID, [](DeviceContext& context) { return context.state.backgroundColor; });
}

int SetBkMode(HDC dc, int mode)
{
    // Checked before the context is looked up. Zero is not a valid mode, so as a result it can
    // only mean failure; the other mode setters work in the same way.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithDC(dc, 0, [mode](DeviceContext& context) { return std::exchange(context.state.backgroundMode, mode); });
}

int GetBkMode(HDC dc)
{
    return WithDC(dc, 0, [](DeviceContext& context) { return context.state.backgroundMode; });
}

int SetROP2(HDC dc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithDC(dc, 0, [mode](DeviceContext& context) { return std::exchange(context.state.rop2, mode); });
}

int GetROP2(HDC dc)
{
    return WithDC(dc, 0, [](DeviceContext& context) { return context.state.rop2; });
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithDC(dc, 0, [mode](DeviceContext& context) { return std::exchange(context.state.stretchMode, mode); });
}

int GetStretchBltMode(HDC dc)
{
    return WithDC(dc, 0, [](DeviceContext& context) { return context.state.stretchMode; });
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithDC(dc, 0, [mode](DeviceContext& context) { return std::exchange(context.state.polyFillMode, mode); });
}

int GetPolyFillMode(HDC dc)
{
    return WithDC(dc, 0, [](DeviceContext& context) { return context.state.polyFillMode; });
}

// The origin is in device coordinates and is not moved by the window or viewport origin. It takes
// effect when BrushPaint::Of next reads it, and paints already made keep the old one.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        SetPoint(previous, context.state.brushOrigin);
        context.state.brushOrigin = POINT{x, y};
        return TRUE;
    });
}

BOOL GetBrushOrgEx(HDC dc, POINT* origin)
{
    return WithDC(dc, FALSE, [origin](DeviceContext& context) {
        SetPoint(origin, context.state.brushOrigin);
        return origin ? TRUE : FALSE;
    });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return WithDC(dc, 0, [&](DeviceContext& context) {
        // The brush is resolved here only to see whether it can paint. A null or unknown brush
        // therefore fails even with an empty rectangle, which otherwise counts as success without
        // reaching the device.
        if (!rect || !BrushPaint::Of(context, brush)) {
            return 0;
        }
        if (rect->right <= rect->left || rect->bottom <= rect->top) {
            return 1;
        }
        return context.Drawing().FillRect(context, *rect, brush) ? 1 : 0;
    });
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    // Refused here because RasterDevice::FillRgn takes a null brush to mean the one selected in
    // the context.
    if (!brush) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        const RegionObject* object = FindRegion(region);
        return object ? context.Drawing().FillRgn(context, object->region, brush) : FALSE;
    });
}

BOOL PaintRgn(HDC dc, HRGN region)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) {
        const RegionObject* object = FindRegion(region);
        return object ? context.Drawing().PaintRgn(context, object->region) : FALSE;
    });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    return WithDC(dc, CLR_INVALID, [&](DeviceContext& context) { return context.Drawing().SetPixel(context, x, y, color); });
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    return WithDC(dc, CLR_INVALID, [&](DeviceContext& context) { return context.Drawing().GetPixel(context, x, y); });
}

// The raster device's own calls of this unit.

Region RasterDevice::Reach(const DeviceContext& context) const
{
    const Surface* surface = context.Target();
    // Without a surface the reach is empty, so the clip is empty too and drawing stops at the clip
    // test before Target is used.
    if (!surface) {
        return Region();
    }
    RECT bounds = surface->Bounds();
    // Surface coordinates become device coordinates by subtracting the origin, the reverse of what
    // DrawScope does: a surface 100 wide with origin x 20 reaches from -20 to 80.
    OffsetRect(&bounds, -context.surfaceOrigin.x, -context.surfaceOrigin.y);
    return Region(bounds);
}

namespace {

BOOL PaintLogicalRegion(DeviceContext& context, const Region& region, HBRUSH brush, int rop2)
{
    // Resolved before the scope opens, so a brush that cannot paint leaves neither bitmap nor
    // screen touched.
    const auto paint = BrushPaint::Of(context, brush);
    if (!paint) {
        return FALSE;
    }
    Region area = region;
    // Where logical (0, 0) lands is the shift for the whole region. A copy is moved, as the region
    // belongs to the caller.
    const POINT shift = context.ToDevice(POINT{0, 0});
    area.Offset(shift.x, shift.y);
    // R2_COPYPEN replaces what is there, while other modes may mix with it and need the old pixels
    // loaded. The scope stays open until PaintRegion has finished.
    DrawScope scope(context, area.Bounds(), true, rop2 != R2_COPYPEN);
    PaintRegion(context, area, *paint, rop2);
    return TRUE;
}

}  // namespace

BOOL RasterDevice::FillRgn(DeviceContext& context, const Region& region, HBRUSH brush)
{
    return PaintLogicalRegion(context, region, brush ? brush : context.state.brush, R2_COPYPEN);
}

BOOL RasterDevice::PaintRgn(DeviceContext& context, const Region& region)
{
    return PaintLogicalRegion(context, region, context.state.brush, context.state.rop2);
}

COLORREF RasterDevice::SetPixel(DeviceContext& context, int x, int y, COLORREF color)
{
    const POINT point = context.ToDevice(POINT{x, y});
    // The clip region lies within the surface's reach, so passing this test also ensures that
    // Target is not null and that the position below is inside it.
    if (!context.ClipRegion().Contains(point)) {
        return CLR_INVALID;
    }
    const COLORREF stored = color & 0x00FFFFFF;
    DrawScope scope(context, RECT{point.x, point.y, point.x + 1, point.y + 1}, true, false);
    context.Target()->SetPixel(point.x + context.surfaceOrigin.x, point.y + context.surfaceOrigin.y,
                               PixelFromColor(stored));
    return stored;
}

COLORREF RasterDevice::GetPixel(DeviceContext& context, int x, int y)
{
    const POINT point = context.ToDevice(POINT{x, y});
    if (!context.ClipRegion().Contains(point)) {
        return CLR_INVALID;
    }
    // Opened for reading, so the pixel is brought up to date beforehand but nothing is marked as
    // drawn. Clipped points are refused in reading as in SetPixel.
    DrawScope scope(context, RECT{point.x, point.y, point.x + 1, point.y + 1}, false);
    return ColorFromPixel(context.Target()->Pixel(point.x + context.surfaceOrigin.x, point.y + context.surfaceOrigin.y));
}

}  // namespace win
