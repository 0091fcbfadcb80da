/*
 * Draws the small parts that bars share, such as tiled backgrounds, frames, arrows, size grips and
 * close buttons, with plain GDI calls, and finds edit and toolbar colours from the theme or else
 * the system. The functions keep no state between calls. Clip region and window origin are changed
 * in pairs, where one function saves the old value for the caller and another puts it back. Arrow
 * and button positions are worked out in 64 bits and clamped just before they reach GDI.
 */
#include "bars/model/uxBarRoutines.h"

#include "controls/graphics/clBitmaps.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clRegion.h"
#include "controls/graphics/clTints.h"
#include "controls/graphics/clImageDrawing.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace bars {

void uxBarSelectBackAndDelete(win::HDC dc, win::HGDIOBJ previous)
{
    // SelectObject returns the object that was in use until now, and that one is deleted. The
    // order matters, since GDI does not delete a pen or brush properly while it is selected.
    win::DeleteObject(win::SelectObject(dc, previous));
}

// Takes the index of the last point, not the count: 2 for a triangle. A negative index draws
// nothing.
void uxBarFillPolygon(win::HDC dc, const win::POINT* points, int lastIndex, gui::TColor fillColor,
                      gui::TColor penColor)
{
    if (lastIndex < 0) {
        return;
    }
    // Each new object replaces the context's own, which is kept so that it can go back in
    // afterwards.
    win::HGDIOBJ previousPen = win::SelectObject(dc, win::CreatePen(win::PS_SOLID, 1, gui::ColorToRGB(penColor)));
    win::HGDIOBJ previousBrush = win::SelectObject(dc, win::CreateSolidBrush(gui::ColorToRGB(fillColor)));
    win::Polygon(dc, points, lastIndex + 1);
    uxBarSelectBackAndDelete(dc, previousBrush);
    uxBarSelectBackAndDelete(dc, previousPen);
}

void uxBarStoreClipRegion(win::HDC dc, win::HRGN& region, bool& existed)
{
    // GetClipRgn fills a region that must already exist, so an empty one is made first. It belongs
    // to the caller until uxBarRestoreStoredClipRegion deletes it.
    region = win::CreateRectRgn(0, 0, 0, 0);
    // 1 means that a clip region was set. With none the flag is false, and restoring then removes
    // clipping altogether, which differs from an empty region that hides everything.
    existed = win::GetClipRgn(dc, region) == 1;
}

void uxBarRestoreStoredClipRegion(win::HDC dc, win::HRGN& region, bool existed)
{
    // The context takes a copy, so the region can be deleted right after.
    win::SelectClipRgn(dc, existed ? region : nullptr);
    win::DeleteObject(region);
    region = nullptr;
}

void uxBarAddRectToClip(win::HDC dc, const win::RECT& rect)
{
    // Clip regions are in device units, so a shifted window origin does not move this rectangle.
    win::HRGN region = win::CreateRectRgnIndirect(&rect);
    win::ExtSelectClipRgn(dc, region, win::RGN_OR);
    win::DeleteObject(region);
}

void uxBarExcludeFrameFromClip(controls::TclCanvas* canvas, const win::RECT& frameRect, const win::RECT& contentRect)
{
    // The frame less its content leaves a ring, and only the ring is cut from the clip. For a
    // frame of 0 to 100 and content of 2 to 98, the outer 2 pixels are protected and the content
    // can still be drawn.
    controls::TclRegion frame(frameRect);
    frame.CombineWith(controls::TclRegion(contentRect), controls::roSubtract);
    canvas->ApplyClipRegion(frame, controls::roSubtract);
}

namespace {

// Division in C++ rounds towards zero, so a negative value with a remainder needs one less: -5 by
// 16 gives -1 and not 0, while -16 by 16 is -1 already. The divisor must be positive.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The tile range the origin rectangle asks for, cut to the tiles that reach into the clip box: a tiny
// bitmap over a huge origin must not cost a blit per tile outside what can be seen.
struct TileRange {
    // Both ends are included; first greater than last means no tiles.
    std::int64_t first;
    std::int64_t last;
};

TileRange VisibleTiles(int originLow, int originHigh, int shift, int boxLow, int boxHigh, int tileSize)
{
    // Tile numbers round down: an origin that starts left of or above zero still has its first tile.
    TileRange range{FloorDiv(originLow, tileSize), FloorDiv(std::int64_t(originHigh) - 1, tileSize)};
    // The box is in target coordinates, so the shift is taken off first. With origin 0 to 100,
    // tiles of 16, no shift and a box of 20 to 50, the origin asks for tiles 0 to 6 and the box
    // cuts them to 1 to 3. The 1 is subtracted because the upper edges are exclusive.
    range.first = std::max(range.first, FloorDiv(std::int64_t(boxLow) - shift, tileSize));
    range.last = std::min(range.last, FloorDiv(std::int64_t(boxHigh) - shift - 1, tileSize));
    return range;
}

void TileBitmap(win::HDC dc, const win::RECT& rect, const win::RECT& originRect, win::HBITMAP bitmap, int width,
                int height)
{
    win::HRGN savedClip = nullptr;
    bool hadClip = false;
    uxBarStoreClipRegion(dc, savedClip, hadClip);
    // Tiles are drawn whole; this clip trims those that reach over the edge of the rectangle.
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    win::RECT box{};
    win::GetClipBox(dc, &box);
    // Tiles are counted from zero in the origin's coordinates and then moved by this shift. With
    // rect.left 10, an origin of -5 and tiles 16 wide, the shift is 15 and tile -1 lands at -1, so
    // the rectangle starts with column 11 of the bitmap.
    const int shiftX = rect.left - originRect.left;
    const int shiftY = rect.top - originRect.top;
    const TileRange columns = VisibleTiles(originRect.left, originRect.right, shiftX, box.left, box.right, width);
    const TileRange rows = VisibleTiles(originRect.top, originRect.bottom, shiftY, box.top, box.bottom, height);
    // When nothing can be seen, no memory context is made, but the clip is still restored below.
    if (!win::IsRectEmpty(&box) && columns.first <= columns.last && rows.first <= rows.last) {
        win::HDC source = win::CreateCompatibleDC(dc);
        win::HGDIOBJ previous = win::SelectObject(source, bitmap);
        for (std::int64_t row = rows.first; row <= rows.last; ++row) {
            for (std::int64_t column = columns.first; column <= columns.last; ++column) {
                win::BitBlt(dc, int(column * width + shiftX), int(row * height + shiftY), width, height, source, 0, 0,
                            win::SRCCOPY);
            }
        }
        // The bitmap belongs to the caller and must be out of the context before that is deleted.
        win::SelectObject(source, previous);
        win::DeleteDC(source);
    }
    uxBarRestoreStoredClipRegion(dc, savedClip, hadClip);
}

}  // namespace

// A usable bitmap comes first, then the brush, then the colour. The bitmap and the brush stay the
// caller's.
void uxBarFillBackground(win::HDC dc, const win::RECT& rect, const win::RECT& originRect, win::HBITMAP bitmap,
                         gui::TColor color, win::HBRUSH brush)
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::BITMAP info{};
    // A handle that is not a bitmap counts as none. The sizes must be above zero because the
    // tiling divides by them.
    const bool hasBitmap = bitmap && win::GetObject(bitmap, sizeof(info), &info) != 0 && info.bmWidth > 0
                           && info.bmHeight > 0;
    if (hasBitmap) {
        // With an empty origin there is nothing to tile, and the brush and the colour are not used
        // in its place.
        if (!win::IsRectEmpty(&originRect)) {
            TileBitmap(dc, rect, originRect, bitmap, info.bmWidth, info.bmHeight);
        }
        return;
    }
    if (brush) {
        win::FillRect(dc, &rect, brush);
        return;
    }
    win::HBRUSH solid = win::CreateSolidBrush(gui::ColorToRGB(color));
    win::FillRect(dc, &rect, solid);
    win::DeleteObject(solid);
}

void uxBarFrameWithHighlight(win::HDC dc, const win::RECT& rect)
{
    // System brushes are shared and must not be deleted, unlike those from CreateSolidBrush.
    win::FrameRect(dc, &rect, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
}

void uxBarDrawDoubleFrame(win::HDC dc, const win::RECT& rect, int sysColor)
{
    win::HBRUSH brush = win::GetSysColorBrush(sysColor);
    win::RECT frame = rect;
    win::FrameRect(dc, &frame, brush);
    // FrameRect draws a line one pixel wide, so a second one a pixel further in makes it two.
    win::InflateRect(&frame, -1, -1);
    win::FrameRect(dc, &frame, brush);
}

namespace {

void DottedFrame(win::HDC dc, const win::RECT& rect, win::COLORREF color)
{
    auto dot = [&](int x, int y) {
        // Counting from the absolute position makes one chessboard over both frames: (0, 0) and
        // (2, 0) are set in the outer one, (1, 1) and (3, 1) in the inner one.
        if ((x + y) % 2 == 0) {
            win::SetPixel(dc, x, y, color);
        }
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        dot(x, rect.bottom - 1);
    }
    // The corners were drawn with the rows, so the columns leave them out.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        dot(rect.right - 1, y);
    }
}

}  // namespace

void uxBarDrawDoubleFocusRect(win::HDC dc, const win::RECT& rect)
{
    const win::COLORREF color = win::GetSysColor(win::COLOR_BTNTEXT);
    win::RECT frame = rect;
    // Stops when the rectangle is used up: one 2 pixels wide gets a single frame.
    for (int i = 0; i < 2 && !win::IsRectEmpty(&frame); ++i) {
        DottedFrame(dc, frame, color);
        win::InflateRect(&frame, -1, -1);
    }
}

void uxBarDrawSizeGripMasked(win::HDC dc, const win::RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // Drawn aside first: the grip's face is what must not cover the background.
    win::HDC grip = win::CreateCompatibleDC(dc);
    // 32 bits keep the colours exact, so the comparison with the face colour below can work.
    win::HBITMAP bitmap = win::CreateBitmap(width, height, 1, 32, nullptr);
    win::HGDIOBJ previous = win::SelectObject(grip, bitmap);
    win::RECT local{0, 0, width, height};
    win::DrawFrameControl(grip, &local, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const win::COLORREF pixel = win::GetPixel(grip, x, y);
            if (pixel != face) {
                win::SetPixel(dc, rect.left + x, rect.top + y, pixel);
            }
        }
    }
    // The bitmap can only be deleted once it is out of the context, so this comes before DeleteDC.
    uxBarSelectBackAndDelete(grip, previous);
    win::DeleteDC(grip);
}

void uxBarOffsetWindowOrgForParent(gui::TWinControl* placeForm, gui::TWinControl* control, win::HDC dc,
                                   win::POINT& previousOrigin, win::RECT& rect)
{
    // Saved before the early return, so uxBarRestoreWindowOrg can be called on either path.
    win::GetWindowOrgEx(dc, &previousOrigin);
    if (!placeForm || !control || !placeForm->HandleAllocated() || !control->HandleAllocated()) {
        return;
    }
    win::POINT place{0, 0};
    win::MapWindowPoints(control->Handle(), placeForm->Handle(), &place, 1);
    // Origin and rectangle move by the same amount, so the drawing stays on the same pixels while
    // its coordinates become those of placeForm. For a control at (30, 40) in the form, both move
    // by 30 and 40.
    win::SetWindowOrgEx(dc, previousOrigin.x + place.x, previousOrigin.y + place.y, nullptr);
    win::OffsetRect(&rect, place.x, place.y);
}

void uxBarRestoreWindowOrg(win::HDC dc, const win::POINT& previousOrigin)
{
    win::SetWindowOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
}

void uxBarDrawBitmapInRect(win::HDC dc, const win::RECT& rect, gui::TBitmap* bitmap, bool enabled)
{
    controls::clDrawImageWithState(dc, rect, bitmap, nullptr, -1, enabled ? controls::clidmNormal
                                                                          : controls::clidmDisabled);
}

win::COLORREF uxBarNearestColor(gui::TColor color)
{
    return win::COLORREF(controls::clNearestScreenColor(color));
}

void uxBarRectCenter(const win::RECT& rect, double& x, double& y)
{
    // Dividing by 2.0 keeps the half: 0 to 5 has its centre at 2.5.
    x = rect.left + (rect.right - rect.left) / 2.0;
    y = rect.top + (rect.bottom - rect.top) / 2.0;
}

namespace {

// Larger arrows than this cannot show on any screen; the cap keeps the row loop and the coordinates bounded.
constexpr int kLargestArrow = 32767;

// Coordinates are worked out in 64 bits, so rectangles at the ends of the range cannot overflow them.
win::LONG ClampedCoordinate(std::int64_t value)
{
    return win::LONG(std::clamp<std::int64_t>(value, std::numeric_limits<win::LONG>::min(),
                                              std::numeric_limits<win::LONG>::max()));
}

// Row by row, each row a rectangle from edge to edge, so that every size gives the same pixels whatever
// the rasteriser does with slanted polygon edges. shift moves the whole triangle right and down.
void FillArrowTriangle(win::HDC dc, const win::RECT& rect, bool right, int size, int shift, win::COLORREF color)
{
    // The length of the longest row. Each further row loses a pixel at both ends, so size 4 gives
    // rows of 7, 5, 3 and 1. Pointing down in a 20 by 20 rectangle, the first row starts at x 6, y
    // 8.
    const std::int64_t across = 2 * std::int64_t(size) - 1;
    const std::int64_t width = std::int64_t(rect.right) - rect.left;
    const std::int64_t height = std::int64_t(rect.bottom) - rect.top;
    win::HBRUSH brush = win::CreateSolidBrush(color);
    for (std::int64_t i = 0; i < size; ++i) {
        win::RECT row;
        if (right) {
            // Pointing right, the rows are columns one pixel wide, and the longest is on the left.
            const std::int64_t x = rect.left + (width - size) / 2 + i + shift;
            const std::int64_t y = rect.top + (height - across) / 2 + shift;
            row = {ClampedCoordinate(x), ClampedCoordinate(y + i), ClampedCoordinate(x + 1), ClampedCoordinate(y + across - i)};
        } else {
            const std::int64_t x = rect.left + (width - across) / 2 + shift;
            const std::int64_t y = rect.top + (height - size) / 2 + i + shift;
            row = {ClampedCoordinate(x + i), ClampedCoordinate(y), ClampedCoordinate(x + across - i), ClampedCoordinate(y + 1)};
        }
        win::FillRect(dc, &row, brush);
    }
    win::DeleteObject(brush);
}

gui::TColor ArrowStateColor(bool enabled, bool selected, bool flat)
{
    if (!enabled) {
        return gui::clBtnShadow;
    }
    // In the white high contrast scheme a selected item needs another colour to stand out: the
    // highlight's text colour when flat, else the button face.
    if (selected && controls::uxWhiteHighContrastActive()) {
        return flat ? gui::clHighlightText : gui::clBtnFace;
    }
    return gui::clBtnText;
}

}  // namespace

void uxBarDrawArrow(win::HDC dc, const win::RECT& rect, bool right, gui::TColor color, bool enabled, bool selected,
                    bool flat, int size)
{
    if (win::IsRectEmpty(&rect) || size <= 0) {
        return;
    }
    size = std::min(size, kLargestArrow);
    // A colour given by the caller is kept whatever the state; only clDefault asks for the state's
    // colour.
    if (color == gui::clDefault) {
        color = ArrowStateColor(enabled, selected, flat);
    }
    if (!enabled && !flat) {
        // The light copy lies one pixel right and down and is drawn first, so the arrow covers it
        // except for an edge. That gives the engraved look of a disabled item.
        FillArrowTriangle(dc, rect, right, size, 1, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    }
    FillArrowTriangle(dc, rect, right, size, 0, gui::ColorToRGB(color));
}

int uxBarFittedArrowSize(const win::RECT& rect, bool right)
{
    // Measured along the arrow's longest row: the height when it points right, the width when it
    // points down.
    const std::int64_t extent = right ? std::int64_t(rect.bottom) - rect.top : std::int64_t(rect.right) - rect.left;
    // Leaves some margin but never goes below 3. A width of 20 gives size 6, whose longest row is
    // 11; a width of 10 would give 1 and is raised to 3.
    return int(std::clamp<std::int64_t>((extent - 8) / 2, 3, kLargestArrow));
}

void uxBarPaintItemArrow(win::HDC dc, const win::RECT& rect, int kind, gui::TColor color)
{
    uxBarPaintArrowOfSize(dc, rect, kind, uxBarFittedArrowSize(rect, kind == 1), color);
}

void uxBarPaintArrowOfSize(win::HDC dc, const win::RECT& rect, int kind, int size, gui::TColor color)
{
    // Kind 1 points right, and each other value points down. The arrow is drawn as enabled and
    // flat, so there is no light copy.
    uxBarDrawArrow(dc, rect, kind == 1, color, true, false, true, size);
}

void uxBarDrawDisabledShade(win::HDC dc, const win::RECT& rect)
{
    // The hatch works on a copy of the pixels: only what can be seen is copied, and the squares keep
    // their places counted from the rectangle's corner.
    win::RECT box{};
    win::GetClipBox(dc, &box);
    win::RECT visible{};
    // Nothing of the rectangle can be seen, so no pixels are copied.
    if (!win::IntersectRect(&visible, &rect, &box)) {
        return;
    }
    // The pattern repeats every 4 pixels each way (two squares of 2): the corner moves back to a repeat.
    visible.left = ClampedCoordinate(visible.left - (std::int64_t(visible.left) - rect.left) % 4);
    // With rect.top 10 and the visible part starting at 17, 7 % 4 is 3, so the top moves to 14,
    // which is 4 pixels from the corner.
    visible.top = ClampedCoordinate(visible.top - (std::int64_t(visible.top) - rect.top) % 4);
    controls::clOverlayHatch(dc, visible, gui::clBtnFace, 170, gui::clBtnFace, 20, 2);
}

// Where a visual style is in use, the window theme's small close button and the scroll-bar theme's size
// box would be drawn; this system has none, so the classic caption button and size grip stand in for them.

win::SIZE uxBarThemedCloseButtonSize()
{
    // The classic small caption button is drawn 2 pixels narrower and 4 lower than its caption cell.
    return {win::GetSystemMetrics(win::SM_CXSMSIZE) - 2, win::GetSystemMetrics(win::SM_CYSMSIZE) - 4};
}

void uxBarDrawThemedCloseButton(win::HDC dc, const win::RECT& rect, bool hot, int corner, bool pressed)
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNFACE));
    const win::SIZE size = uxBarThemedCloseButtonSize();
    // The corner is the size grip's, numbered as in uxBarDrawThemedSizeGrip. The button goes to
    // the other side: a grip at the right, 1 or 3, puts it at the left.
    const bool atLeft = corner == 1 || corner == 3;
    const std::int64_t left = atLeft ? std::int64_t(rect.left) : std::int64_t(rect.right) - size.cx;
    // Centred between top and bottom; a button taller than the rectangle reaches over it on both
    // sides.
    const std::int64_t top = rect.top + (std::int64_t(rect.bottom) - rect.top - size.cy) / 2;
    win::RECT button{ClampedCoordinate(left), ClampedCoordinate(top), ClampedCoordinate(left + size.cx), ClampedCoordinate(top + size.cy)};
    win::UINT state = win::DFCS_CAPTIONCLOSE;
    // Pressed wins over hot when both are set.
    if (pressed) {
        state |= win::DFCS_PUSHED;
    } else if (hot) {
        state |= win::DFCS_HOT;
    }
    win::DrawFrameControl(dc, &button, win::DFC_CAPTION, state);
}

win::SIZE uxBarThemedSizeGripSize()
{
    // 2 pixels more each way than the grip that is drawn, which leaves a margin on the sides away
    // from the corner.
    return {win::GetSystemMetrics(win::SM_CXVSCROLL) + 2, win::GetSystemMetrics(win::SM_CYHSCROLL) + 2};
}

void uxBarDrawThemedSizeGrip(win::HDC dc, const win::RECT& rect, int corner)
{
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_BTNFACE));
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int height = win::GetSystemMetrics(win::SM_CYHSCROLL);
    // Corners are numbered 0 top left, 1 top right, 2 bottom left and 3 bottom right.
    const bool left = corner == 0 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    // The classic grip points into the bottom-right corner; it is drawn aside and copied mirrored.
    win::HDC grip = win::CreateCompatibleDC(dc);
    // Made to match dc and not the new memory context, which still holds a monochrome bitmap and
    // would lead to a grip without colours.
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, width, height);
    win::HGDIOBJ previous = win::SelectObject(grip, bitmap);
    win::RECT local{0, 0, width, height};
    win::FillRect(grip, &local, win::GetSysColorBrush(win::COLOR_BTNFACE));
    win::DrawFrameControl(grip, &local, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    const std::int64_t x = left ? std::int64_t(rect.left) : std::int64_t(rect.right) - width;
    const std::int64_t y = top ? std::int64_t(rect.top) : std::int64_t(rect.bottom) - height;
    // A negative size mirrors the copy, and the start then has to be the far edge. At left 0 with
    // a grip 17 wide, the copy starts at 17 and runs back to 0.
    win::StretchBlt(dc, ClampedCoordinate(left ? x + width : x), ClampedCoordinate(top ? y + height : y), left ? -width : width,
                    top ? -height : height, grip, 0, 0, width, height, win::SRCCOPY);
    uxBarSelectBackAndDelete(grip, previous);
    win::DeleteDC(grip);
}

namespace {

constexpr int kEditTextPart = 1;
constexpr int kDisabledEditState = 4;
constexpr int kFillColorProperty = 3802;
constexpr int kTextColorProperty = 3803;

// False when there is no theme handle or the theme does not give this colour. The colour counts
// only on true, and the callers below then use a system colour instead.
bool ThemeColor(controls::TuxThemedObjectType type, int part, int state, int property, win::COLORREF& color)
{
    const controls::HTHEME theme = controls::AcquireThemeHandle(type);
    return theme && controls::uxUxGetThemeColor(theme, part, state, property, color) == controls::S_OK;
}

}  // namespace

int uxBarThemedEditStateOf(bool enabled)
{
    // The result is meant for the two edit colour functions below, which treat the disabled state
    // separately.
    return enabled ? 1 : kDisabledEditState;
}

win::COLORREF uxBarThemedEditColor(int state)
{
    win::COLORREF color = 0;
    // Only the disabled state asks the theme for its fill; in each other state the edit has the
    // window colour.
    if (state == kDisabledEditState
        && ThemeColor(controls::totEdit, kEditTextPart, state, kFillColorProperty, color)) {
        return color;
    }
    return win::GetSysColor(win::COLOR_WINDOW);
}

win::COLORREF uxBarThemedEditTextColor(int state)
{
    win::COLORREF color = 0;
    // Unlike the fill, the text colour is asked of the theme in each state.
    if (ThemeColor(controls::totEdit, kEditTextPart, state, kTextColorProperty, color)) {
        return color;
    }
    return win::GetSysColor(state == kDisabledEditState ? win::COLOR_GRAYTEXT : win::COLOR_WINDOWTEXT);
}

win::COLORREF uxBarThemedToolbarColor()
{
    win::COLORREF color = 0;
    if (ThemeColor(controls::totToolBar, 0, 0, kFillColorProperty, color)) {
        return color;
    }
    return win::GetSysColor(win::COLOR_BTNFACE);
}

}  // namespace bars
