/*
 * Paints brushes, rows of pixels and text onto a device context's surface, cut to its clip. The
 * RasterDevice methods first check that there is a target, then hold a DrawScope over the affected
 * area while they draw. PaintDevice hands its region to PaintRegion, which tries CopyBrush for a
 * plain copy and otherwise mixes row by row from the pixels BrushRows prepared. Areas are in
 * device coordinates and are moved by surfaceOrigin only when the surface is reached. MixRop2 and
 * MixRop3 work out the same kind of mix for a single pixel.
 */
#include "platform/gdi/detail/Raster.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/Compositing.h"
#include "platform/gdi/detail/RasterDevice.h"
#include "platform/gdi/detail/RasterRows.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdi/detail/Surface.h"

#include <algorithm>

namespace win {

using namespace detail;

// mode - 1 is a truth table of four bits, indexed by pen bit * 2 + destination bit. R2_COPYPEN is
// 13, so the table is 1100 in binary: entries 2 and 3 are set, the two where the pen bit is 1, and
// the result is the pen.
std::uint32_t detail::MixRop2(int mode, std::uint32_t pen, std::uint32_t destination)
{
    const unsigned table = static_cast<unsigned>(mode - 1);
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 4; ++index) {
        if (table >> index & 1) {
            result |= ((index & 2) ? pen : ~pen) & ((index & 1) ? destination : ~destination);
        }
    }
    return result & 0x00FFFFFF;
}

// The code is itself the truth table, indexed by pattern bit * 4 + source bit * 2 + destination
// bit. The cases in the switch are shortcuts that give what the loop would.
std::uint32_t detail::MixRop3(BYTE code, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination)
{
    switch (code) {
    case 0x00:
        return 0;
    case 0xFF:
        return 0x00FFFFFF;
    case 0xCC:
        return source & 0x00FFFFFF;
    case 0xF0:
        return pattern & 0x00FFFFFF;
    case 0x66:
        return (source ^ destination) & 0x00FFFFFF;
    case 0x88:
        return source & destination & 0x00FFFFFF;
    case 0xEE:
        return (source | destination) & 0x00FFFFFF;
    case 0x5A:
        return (pattern ^ destination) & 0x00FFFFFF;
    case 0x55:
        return ~destination & 0x00FFFFFF;
    default:
        break;
    }
    // For 0xB8, bits 3, 4, 5 and 7 are set: 3 and 7 keep the destination where the source bit is
    // 1, 4 and 5 take the pattern where it is 0.
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (code >> index & 1) {
            result |= ((index & 4) ? pattern : ~pattern) & ((index & 2) ? source : ~source) &
                      ((index & 1) ? destination : ~destination);
        }
    }
    return result & 0x00FFFFFF;
}

void detail::PaintRegion(DeviceContext& context, const Region& region, const BrushPaint& paint, int rop2)
{
    Surface* surface = context.Target();
    if (!surface) {
        return;
    }
    // Cutting to the clip changes the region, so it is done on a copy.
    Region area = region;
    context.CutToClip(area);
    const POINT shift = context.surfaceOrigin;
    // CopyBrush returns false before it has written anything, so the loop below can still paint
    // the whole area.
    if (rop2 == R2_COPYPEN && CopyBrush(*surface, shift, area, paint)) {
        return;
    }
    // Declared outside the loops so that its memory is reused from row to row.
    std::vector<std::uint32_t> mixed;
    for (const RECT& rect : area.Rects()) {
        const BrushRows brush(paint, rect);
        const int count = rect.right - rect.left;
        for (int y = rect.top; y < rect.bottom; ++y) {
            std::uint32_t* row = surface->Row(y + shift.y) + shift.x + rect.left;
            const std::uint8_t* paints = brush.Paints(y);
            if (!paints) {
                MixRop2Row(rop2, brush.Pixels(y), row, count);
                continue;
            }
            // MixRop2Row writes a full row, so where the brush has gaps it works on a copy, and
            // only the pixels marked in paints are taken from it; the others keep their value.
            mixed.assign(row, row + count);
            MixRop2Row(rop2, brush.Pixels(y), mixed.data(), count);
            for (int k = 0; k < count; ++k) {
                row[k] = paints[k] ? mixed[static_cast<std::size_t>(k)] : row[k];
            }
        }
    }
}

// Fills without reading the destination. False means the brush is neither solid nor available as a
// tile, and the caller has to paint it by rows.
bool detail::CopyBrush(Surface& surface, POINT surfaceOrigin, const Region& area, const BrushPaint& paint)
{
    POINT tileOrigin;
    const Surface* tile = paint.IsSolid() ? nullptr : paint.Tile(tileOrigin);
    if (!paint.IsSolid() && !tile) {
        return false;
    }
    for (RECT rect : area.Rects()) {
        OffsetRect(&rect, surfaceOrigin.x, surfaceOrigin.y);
        if (tile) {
            // The tile's origin moves by the same amount as the rectangle, or the pattern would
            // shift against the device's coordinates.
            FillTiled(surface, rect, *tile, POINT{tileOrigin.x + surfaceOrigin.x, tileOrigin.y + surfaceOrigin.y});
        } else {
            surface.Fill(rect, paint.SolidPixel() & 0x00FFFFFF);
        }
    }
    return true;
}

// Prepares the brush's pixels for the width of rect, but only as many rows as differ: with a
// period of 8, a rectangle 20 wide and 100 high stores 8 rows, 160 pixels. At least one row is
// kept even if the rectangle is empty.
BrushRows::BrushRows(const BrushPaint& paint, const RECT& rect)
    : top_(rect.top), width_(rect.right - rect.left), rows_(std::max(1, std::min(paint.Period(), rect.bottom - rect.top)))
{
    const auto size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows_);
    pixels_.resize(size);
    paints_.resize(size, 1);
    for (int row = 0; row < rows_; ++row) {
        const std::size_t offset = static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        // The call to Row must stay left of the ||. With gaps_ first, the short circuit would skip
        // the call after the first row with a gap and leave the remaining rows unfilled.
        gaps_ = !paint.Row(rect.left, rect.top + row, width_, pixels_.data() + offset, paints_.data() + offset) || gaps_;
    }
    // An empty mask spares brushes without gaps the copy and the test per pixel in PaintRegion.
    if (!gaps_) {
        paints_.clear();
    }
}

// Fails only without a target surface; a region that the clip removes entirely still counts as
// success.
BOOL RasterDevice::PaintDevice(DeviceContext& context, const Region& region, const BrushPaint& paint, int rop2)
{
    if (!context.Target()) {
        return FALSE;
    }
    // The scope must outlive PaintRegion, so it is a named local that ends at the return.
    DrawScope scope(context, region.Bounds(), true, rop2 != R2_COPYPEN);
    PaintRegion(context, region, paint, rop2);
    return TRUE;
}

// Calls paint once for each row of each clipped rectangle, so a y can come up several times with
// different spans. The pointer is to the pixel at rect.left, not at x = 0: the pixel for x is at
// index x - left, with right exclusive.
BOOL RasterDevice::PaintPixels(DeviceContext& context, const RECT& area, const RowPaint& paint)
{
    Surface* surface = context.Target();
    if (!surface) {
        return FALSE;
    }
    DrawScope scope(context, area);
    Region part(area);
    context.CutToClip(part);
    const POINT shift = context.surfaceOrigin;
    for (const RECT& rect : part.Rects()) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            paint(surface->Row(y + shift.y) + shift.x + rect.left, rect.left, rect.right, y);
        }
    }
    return TRUE;
}

BOOL RasterDevice::Text(DeviceContext& context, const TextLayout& text)
{
    if (!context.Target()) {
        return FALSE;
    }
    // Wherever alignment and escapement put the text, it stays within its extent of the reference point.
    const POINT reference = context.ToDevice(text.reference);
    // No corner of a turned box is farther away than its width plus its height. Text 100 by 20
    // gives 122 pixels in each direction.
    const std::int64_t reach = std::int64_t{text.extent.cx} + text.extent.cy + 2;
    RECT area = ClampedRect(reference.x - reach, reference.y - reach, reference.x + reach, reference.y + reach);
    // The opaque rectangle is the caller's own and may lie outside the text's reach, so the scope
    // has to cover both.
    if (text.rect) {
        const RECT opaque = context.ToDevice(*text.rect);
        UnionRect(&area, &area, &opaque);
    }
    DrawScope scope(context, area);
    text.Paint(context);
    return TRUE;
}

}  // namespace win
