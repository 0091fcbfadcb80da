/*
 * Records drawing calls as commands and replays them onto bands of a page. Each command pairs a
 * drawing state with a function, and Add replaces the caller's own pen, brush and font in that
 * state with copies the list owns, so the caller may delete its objects before Draw runs.
 * KeepSource, KeepMask and KeepDib do the same for pixels that a replay will read. The copies live
 * until the list is destroyed.
 */
#include "platform/printing/detail/PageList.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/detail/Bitmap.h"
#include "platform/gdi/detail/GdiObjects.h"

#include <algorithm>
#include <cstring>

namespace win {

using namespace detail;

namespace {

// The bitmap is not compared, as Add has cleared it. The handles must already be the kept ones,
// since the recorded state holds those.
bool SameState(const DcState& a, const DcState& b)
{
    return a.brush == b.brush && a.pen == b.pen && a.font == b.font && a.textColor == b.textColor &&
           a.backgroundColor == b.backgroundColor && a.backgroundMode == b.backgroundMode && a.rop2 == b.rop2 &&
           a.stretchMode == b.stretchMode && a.polyFillMode == b.polyFillMode && a.currentPosition == b.currentPosition &&
           a.textAlign == b.textAlign && a.textCharacterExtra == b.textCharacterExtra &&
           a.justifyExtra == b.justifyExtra && a.justifyBreaks == b.justifyBreaks && a.brushOrigin == b.brushOrigin &&
           a.windowOrigin == b.windowOrigin && a.viewportOrigin == b.viewportOrigin && a.clip == b.clip;
}

std::unique_ptr<GdiObject> CopyOf(const GdiObject& object)
{
    switch (object.type) {
    case OBJ_PEN: {
        const auto& pen = static_cast<const PenObject&>(object);
        auto copy = std::make_unique<PenObject>();
        copy->logPen = pen.logPen;
        copy->extended = pen.extended;
        copy->extStyle = pen.extStyle;
        copy->dashes = pen.dashes;
        return copy;
    }
    case OBJ_BRUSH: {
        const auto& brush = static_cast<const BrushObject&>(object);
        auto copy = std::make_unique<BrushObject>();
        copy->logBrush = brush.logBrush;
        copy->sysColor = brush.sysColor;
        copy->pattern = brush.pattern;
        copy->monochrome = brush.monochrome;
        return copy;
    }
    case OBJ_FONT: {
        auto copy = std::make_unique<FontObject>();
        copy->logFont = static_cast<const FontObject&>(object).logFont;
        return copy;
    }
    default:
        return nullptr;
    }
}

void CopyRows(const Surface& from, Surface& to)
{
    // A surface pixel is 4 bytes. Rows are copied to the same positions, so the target must be at
    // least as large as the source.
    for (int y = 0; y < from.Height(); ++y) {
        std::memcpy(to.Row(y), from.Row(y), std::size_t(from.Width()) * 4);
    }
}

// A bitmap below 32 bits as it stands: its bits, its working pixels and what is not yet in its bits.
std::unique_ptr<BitmapObject> Clone(const BitmapObject& bitmap)
{
    auto copy = std::make_unique<BitmapObject>(bitmap.Width(), bitmap.Height(), bitmap.bitsPerPixel, bitmap.dibSection,
                                               bitmap.topDown);
    copy->palette = bitmap.palette;
    copy->memory = bitmap.memory;
    copy->mirror = bitmap.mirror;
    copy->dirty = bitmap.dirty;
    copy->unsettled = bitmap.unsettled;
    CopyRows(bitmap.surface, copy->surface);
    return copy;
}

// What blits read from a source: a 1-bit bitmap as it is (its two colours matter), anything else as
// the 32-bit pixels a blit reads either way.
std::unique_ptr<BitmapObject> CopyPixels(const Surface& surface, const BitmapObject* bitmap)
{
    if (bitmap && bitmap->bitsPerPixel == 1) {
        return Clone(*bitmap);
    }
    auto copy = std::make_unique<BitmapObject>(surface.Width(), surface.Height(), 32);
    CopyRows(surface, copy->surface);
    return copy;
}

}  // namespace

PageList::~PageList()
{
    auto lock = LockGdi();
    for (const HGDIOBJ object : owned_) {
        if (GdiObject* record = FindObject(object)) {
            if (record->type == OBJ_MEMDC) {
                DeleteDC(static_cast<HDC>(object));
            } else {
                DeleteObject(object);
            }
        }
    }
}

void PageList::Add(const DeviceContext& context, Replay replay)
{
    Add(context.state, std::move(replay));
}

void PageList::Add(DcState state, Replay replay, std::optional<RECT> reach)
{
    state.brush = static_cast<HBRUSH>(Keep(state.brush));
    state.pen = static_cast<HPEN>(Keep(state.pen));
    state.font = static_cast<HFONT>(Keep(state.font));
    state.bitmap = nullptr;
    // Only the last command's state is compared: ten rectangles drawn in a row with one unchanged
    // state share a single DcState.
    if (commands_.empty() || !SameState(*commands_.back().state, state)) {
        commands_.push_back({std::make_shared<const DcState>(std::move(state)), std::move(replay), reach});
    } else {
        commands_.push_back({commands_.back().state, std::move(replay), reach});
    }
}

HGDIOBJ PageList::Keep(HGDIOBJ object)
{
    if (!object) {
        return nullptr;
    }
    // The earlier copy is returned without looking at the object, so one pen used by many commands
    // is copied once. Forget must be called when the handle stops naming that object, or a new
    // object with the same handle value would get the old copy.
    if (const auto found = copies_.find(object); found != copies_.end()) {
        return found->second;
    }
    // A system colour's index + 1 in place of a brush is no handle.
    if (HandleValue(object) <= COLOR_MENUBAR + 1) {
        return object;
    }
    const GdiObject* record = FindObject(object);
    if (!record || record->stock) {
        // Stock objects need no copy because they are not deleted; a handle that names nothing
        // becomes null.
        return record ? object : nullptr;
    }
    std::unique_ptr<GdiObject> copy = CopyOf(*record);
    const HGDIOBJ kept = copy ? AddObject(std::move(copy)) : nullptr;
    if (kept) {
        owned_.push_back(kept);
        copies_.emplace(object, kept);
    }
    return kept;
}

// Makes a new copy on each call, unlike Keep, because the pixels of a source can change between
// two blits. The result is a memory context holding that copy, or null when the source has no
// surface or something cannot be made.
HDC PageList::KeepSource(HDC source)
{
    const DeviceContext* from = FindDC(source);
    const Surface* surface = from ? from->Target() : nullptr;
    if (!surface) {
        return nullptr;
    }
    BitmapObject* bitmap = SelectedBitmap(*from);
    if (bitmap) {
        bitmap->Load();
    }
    std::unique_ptr<BitmapObject> pixels;
    try {
        pixels = CopyPixels(*surface, bitmap);
    } catch (const rtl::Exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const auto handle = static_cast<HBITMAP>(AddObject(std::move(pixels)));
    if (!handle) {
        return nullptr;
    }
    owned_.push_back(handle);
    auto context = std::make_unique<DeviceContext>(OBJ_MEMDC);
    context->device = from->device;
    context->state.bitmap = DefaultBitmap();
    const HDC replica = AddDC(std::move(context));
    if (!replica) {
        return nullptr;
    }
    owned_.push_back(replica);
    SelectObject(replica, handle);
    DeviceContext& copy = *FindDC(replica);
    // Source coordinates pass through these origins, and a blit from colour to 1 bit compares with
    // the source's background colour, so the replica must answer as the original did.
    copy.surfaceOrigin = from->surfaceOrigin;
    copy.state.windowOrigin = from->state.windowOrigin;
    copy.state.viewportOrigin = from->state.viewportOrigin;
    copy.state.backgroundColor = from->state.backgroundColor;
    return replica;
}

BitmapObject& PageList::KeepMask(const BitmapObject& mask)
{
    // The masks are held by pointer, so the reference stays good as masks_ grows.
    masks_.push_back(Clone(mask));
    return *masks_.back();
}

const Surface* PageList::KeepDib(const BITMAPINFO* info, const void* bits)
{
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    BitmapObject* pixels = nullptr;
    try {
        auto bitmap = std::make_unique<BitmapObject>(header.biWidth, height, 32);
        pixels = bitmap.get();
        const HGDIOBJ handle = AddObject(std::move(bitmap));
        if (!handle) {
            return nullptr;
        }
        owned_.push_back(handle);
        // Turns the caller's bits into 32-bit pixels now, so that memory is not needed at replay.
        // The returned surface belongs to a bitmap in owned_ and lasts as long as the list.
        SetDIBits(nullptr, static_cast<HBITMAP>(handle), 0, UINT(height), bits, info, DIB_RGB_COLORS);
    } catch (const rtl::Exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return &pixels->surface;
}

// The copy stays in owned_, as recorded commands may still name it; the next Keep of the handle
// makes a fresh one.
void PageList::Forget(HGDIOBJ object)
{
    copies_.erase(object);
}

void PageList::Draw(DeviceContext& band, const RECT& area) const
{
    const DcState own = band.state;
    for (const Command& command : commands_) {
        // Edges are half open: with an area from 100 to 200, a reach whose bottom is 100 is
        // skipped and one whose bottom is 101 is drawn. A command without a reach is always
        // replayed.
        if (command.reach && (command.reach->right <= area.left || command.reach->left >= area.right ||
                              command.reach->bottom <= area.top || command.reach->top >= area.bottom)) {
            continue;
        }
        band.state = *command.state;
        command.replay(band);
    }
    band.state = own;
}

}  // namespace win
