/*
 * Draws edges, frames and inversions by turning each shape into a region and painting it in one
 * pass, with a solid colour, a brush, or R2_NOT to invert. The public calls check their arguments,
 * then run a lambda on the device context through Drawing. Rectangle calls convert to device
 * coordinates first, so their lines are one device pixel thick whatever the mapping. FrameRgn and
 * InvertRgn look up the region object and hand its region, still in logical coordinates, to the
 * context's device; the RasterDevice versions at the end shift it into place themselves.
 */
#include "platform/gdi/Edges.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/detail/Brush.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/RasterDevice.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdi/detail/Region.h"
#include "platform/gdi/detail/Surface.h"

namespace win {

using namespace detail;

namespace {

// Lets the lambdas below answer a plain bool, which becomes TRUE or FALSE here. FrameRect returns
// that same value as its int.
template <class Draw>
BOOL Drawing(HDC dc, Draw draw)
{
    return WithDC(dc, FALSE, [&](DeviceContext& context) { return draw(context) ? TRUE : FALSE; });
}

// Edges and frames are drawn as the fills they are made of.
bool Paint(DeviceContext& context, const Region& region, const BrushPaint& paint, int rop2)
{
    return context.Drawing().PaintDevice(context, region, paint, rop2) != FALSE;
}

// An empty rectangle counts as painted, so callers can pass lines that have shrunk to nothing,
// such as the left line of an edge one pixel high with BF_BOTTOM set.
bool PaintColour(DeviceContext& context, const RECT& rect, int colourIndex)
{
    return IsRectEmpty(&rect) || Paint(context, Region(rect), BrushPaint(PixelFromColor(GetSysColor(colourIndex))), R2_COPYPEN);
}

// One line round the sides the flags name; the rectangle shrinks by it on those sides.
void EdgeLine(DeviceContext& context, RECT& rect, UINT flags, int topLeft, int bottomRight)
{
    // The lines are placed from this copy, as rect itself is replaced at the end. With BF_RECT on
    // {0, 0, 10, 10}, left is {0, 0, 1, 9}, top {0, 0, 9, 1}, right {9, 0, 10, 10} and bottom {0,
    // 9, 10, 10}, and rect leaves as {1, 1, 9, 9}, ready for the next line inwards.
    const RECT r = rect;
    // The top and left lines stop short of the corners the bottom and right lines take.
    const int bottomRow = (flags & BF_BOTTOM) ? 1 : 0;
    const int rightColumn = (flags & BF_RIGHT) ? 1 : 0;
    if (flags & BF_LEFT) {
        PaintColour(context, RECT{r.left, r.top, r.left + 1, r.bottom - bottomRow}, topLeft);
    }
    if (flags & BF_TOP) {
        PaintColour(context, RECT{r.left, r.top, r.right - rightColumn, r.top + 1}, topLeft);
    }
    if (flags & BF_RIGHT) {
        PaintColour(context, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    }
    if (flags & BF_BOTTOM) {
        PaintColour(context, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    }
    rect = RECT{r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
                r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

// The pixels of a focus frame (device coordinates) that DrawFocusRect inverts: those whose x + y is even.
Region FocusDots(const Region& frame)
{
    std::vector<RECT> dots;
    for (const RECT& part : frame.Rects()) {
        for (int y = part.top; y < part.bottom; ++y) {
            // Steps to the first x in the row with an even sum, then by two. With part.left 3 and
            // y 4 the sum 7 is odd, so x starts at 4. Parity comes from the coordinates and not
            // from the part's corner, so the dots stay in step across the frame's separate
            // rectangles.
            for (int x = part.left + ((part.left + y) & 1); x < part.right; x += 2) {
                dots.push_back(RECT{x, y, x + 1, y + 1});
            }
        }
    }
    return Region(dots);
}

bool PaintFrame(DeviceContext& context, const Region& outer, const Region& inner, const BrushPaint& paint, int rop2)
{
    Region frame = outer;
    frame.Subtract(inner);
    return Paint(context, frame, paint, rop2);
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    if (!rect || (flags & BF_DIAGONAL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Drawing(dc, [&](DeviceContext& context) {
        // From here on inside is in device pixels; each EdgeLine call shrinks it, so the inner
        // line, the middle and the adjusted rectangle all follow from the lines drawn before them.
        RECT inside = context.ToDevice(*rect);
        const bool soft = flags & BF_SOFT;
        const bool mono = flags & BF_MONO;
        // BF_MONO wins when both flags are set.
        const bool flat = (flags & BF_FLAT) && !mono;
        if (edge & BDR_OUTER) {
            // If both outer bits are set, the raised colours are used; the inner pair below works
            // the same way.
            int topLeft = (edge & BDR_RAISEDOUTER) ? COLOR_3DLIGHT : COLOR_3DSHADOW;
            int bottomRight = (edge & BDR_RAISEDOUTER) ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT;
            // Only the top-left colour changes for soft edges; the bottom-right one stays.
            if (soft) {
                topLeft = (edge & BDR_RAISEDOUTER) ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW;
            }
            if (flat) {
                topLeft = bottomRight = COLOR_3DSHADOW;
            } else if (mono) {
                topLeft = bottomRight = COLOR_WINDOWFRAME;
            }
            EdgeLine(context, inside, flags, topLeft, bottomRight);
        }
        if (edge & BDR_INNER) {
            int topLeft = (edge & BDR_RAISEDINNER) ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW;
            int bottomRight = (edge & BDR_RAISEDINNER) ? COLOR_3DSHADOW : COLOR_3DLIGHT;
            if (soft) {
                topLeft = (edge & BDR_RAISEDINNER) ? COLOR_3DLIGHT : COLOR_3DSHADOW;
            }
            if (flat) {
                topLeft = bottomRight = COLOR_3DFACE;
            } else if (mono) {
                topLeft = bottomRight = COLOR_WINDOW;
            }
            EdgeLine(context, inside, flags, topLeft, bottomRight);
        }
        if (flags & BF_MIDDLE) {
            PaintColour(context, inside, flat || mono ? COLOR_WINDOW : COLOR_3DFACE);
        }
        // The inside goes back to the caller in logical coordinates, matching what was passed in.
        // Without this flag *rect is left unchanged.
        if (flags & BF_ADJUST) {
            const POINT topLeft = context.ToLogical(POINT{inside.left, inside.top});
            const POINT bottomRight = context.ToLogical(POINT{inside.right, inside.bottom});
            *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        }
        return true;
    });
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!rect) {
        return FALSE;
    }
    return Drawing(dc, [&](DeviceContext& context) {
        const RECT outer = context.ToDevice(*rect);
        RECT inner = outer;
        InflateRect(&inner, -1, -1);
        Region frame(outer);
        frame.Subtract(Region(inner));
        // R2_NOT works on the destination pixels alone, so the paint value 0 has no effect on the
        // result.
        return Paint(context, FocusDots(frame), BrushPaint(0), R2_NOT);
    });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!rect) {
        return 0;
    }
    return Drawing(dc, [&](DeviceContext& context) {
        const auto paint = BrushPaint::Of(context, brush);
        if (!paint) {
            return false;
        }
        const RECT outer = context.ToDevice(*rect);
        RECT inner = outer;
        InflateRect(&inner, -1, -1);
        // A rectangle two pixels wide or high, or less, has no inside: {0, 0, 2, 5} shrinks to {1,
        // 1, 1, 4}, which is empty. Nothing is then subtracted and the whole rectangle is filled.
        return PaintFrame(context, Region(outer), IsRectEmpty(&inner) ? Region() : Region(inner), *paint, R2_COPYPEN);
    });
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    // Zero is accepted and means no frame in that direction.
    if (width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Drawing(dc, [&](DeviceContext& context) {
        const RegionObject* object = FindRegion(region);
        // An unknown region and an unusable brush both leave paint empty, so the one test below
        // also ensures that object is not null when it is used.
        const auto paint = object ? BrushPaint::Of(context, brush) : std::nullopt;
        if (!paint) {
            return false;
        }
        return context.Drawing().FrameRgn(context, object->region, brush, width, height) != FALSE;
    });
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    if (!rect) {
        return FALSE;
    }
    return Drawing(dc, [&](DeviceContext& context) {
        return Paint(context, Region(context.ToDevice(*rect)), BrushPaint(0), R2_NOT);
    });
}

BOOL InvertRgn(HDC dc, HRGN region)
{
    return Drawing(dc, [&](DeviceContext& context) {
        const RegionObject* object = FindRegion(region);
        if (!object) {
            return false;
        }
        return context.Drawing().InvertRgn(context, object->region) != FALSE;
    });
}

// The raster device's region frames and inversions.

BOOL RasterDevice::FrameRgn(DeviceContext& context, const Region& region, HBRUSH brush, int width, int height)
{
    const auto paint = BrushPaint::Of(context, brush);
    if (!paint || !context.Target()) {
        return FALSE;
    }
    Region outer = region;
    // The device position of the logical origin serves as an offset, so the region is moved but
    // not scaled.
    const POINT shift = context.ToDevice(POINT{0, 0});
    outer.Offset(shift.x, shift.y);
    DrawScope scope(context, outer.Bounds(), true, false);
    // The inside: the pixels whose neighbours up to width across and height down all belong.
    Region across = outer;
    // Each distance up to width is tested, not just the last: with width 3, a one-pixel gap next
    // to a pixel would be missed if only the neighbours three away were checked. For a 10 x 10
    // region at the origin and width 2, across keeps x from 2 to 7.
    for (int step = 1; step <= width; ++step) {
        for (const int sign : {-1, 1}) {
            Region moved = outer;
            moved.Offset(sign * step, 0);
            across.Intersect(moved);
        }
    }
    Region inner = across;
    for (int step = 1; step <= height; ++step) {
        for (const int sign : {-1, 1}) {
            // Shifting across, not outer, makes the vertical test include the horizontal one, so a
            // pixel is inside only if the whole box round it belongs. With width 2 and height 1,
            // the 10 x 10 region keeps x 2 to 7 and y 1 to 8.
            Region moved = across;
            moved.Offset(0, sign * step);
            inner.Intersect(moved);
        }
    }
    Region frame = outer;
    frame.Subtract(inner);
    PaintRegion(context, frame, *paint, R2_COPYPEN);
    return TRUE;
}

BOOL RasterDevice::InvertRgn(DeviceContext& context, const Region& region)
{
    if (!context.Target()) {
        return FALSE;
    }
    // The caller's region belongs to a GDI object and must keep its logical position, so a copy is
    // shifted.
    Region area = region;
    const POINT shift = context.ToDevice(POINT{0, 0});
    area.Offset(shift.x, shift.y);
    DrawScope scope(context, area.Bounds());
    PaintRegion(context, area, BrushPaint(0), R2_NOT);
    return TRUE;
}

}  // namespace win
