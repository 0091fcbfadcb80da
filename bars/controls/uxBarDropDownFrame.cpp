/*
 * Paints the non-client part of a drop-down window: a one-pixel frame and, when the window is
 * resizable, a panel along its top or bottom with a size grip in one corner and a close button at
 * the other end. The corner code, with bit 1 for bottom and bit 0 for right, steers layout,
 * drawing and hit testing alike. Drawing goes from the pieces to the background: grip and button
 * are each painted and cut out of the clip region, then the rest of the panel is filled. The areas
 * of both go back to the caller in window coordinates.
 */
#include "bars/controls/uxBarDropDownFrame.h"

#include "bars/model/uxBarRoutines.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/scrollbars/clDrawnScrollBars.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>

namespace bars {
namespace {

// Metrics a user (or a test) may set to anything: kept within what a screen can show, so that no sum
// of them leaves the integer range.
int Metric(int index) { return std::clamp(win::GetSystemMetrics(index), 0, 0x7FFF); }

bool LeftCorner(DropDownCorner corner) { return corner == 0 || corner == 2; }
bool TopCorner(DropDownCorner corner) { return corner == 0 || corner == 1; }

void FillSys(win::HDC dc, const win::RECT& rect, int color)
{
    if (!win::IsRectEmpty(&rect)) {
        win::FillRect(dc, &rect, win::GetSysColorBrush(color));
    }
}

void FrameSys(win::HDC dc, const win::RECT& rect, int color)
{
    if (!win::IsRectEmpty(&rect)) {
        win::FrameRect(dc, &rect, win::GetSysColorBrush(color));
    }
}

// What lies of rect inside bounds (empty at bounds' corner when nothing does).
win::RECT Within(const win::RECT& rect, const win::RECT& bounds)
{
    win::RECT result{};
    // Rectangles that merely touch count as apart too; the all-zero result is one that FillSys and
    // FrameSys skip.
    if (!win::IntersectRect(&result, &rect, &bounds)) {
        return {};
    }
    return result;
}

// All four count from the window's top-left corner, as a window DC does. The panel leaves out the
// line's row, so filling the panel last cannot wipe the line.
struct FrameLayout {
    win::RECT window{};
    win::RECT inner{};
    win::RECT panel{};
    win::RECT line{};
};

// The window and client rectangles in window coordinates, the panel along the corner's edge inside the
// border, and the line that parts the panel from the client area.
FrameLayout LayoutOf(win::HWND window, DropDownCorner corner, int panelHeight)
{
    FrameLayout layout;
    win::RECT screen{};
    win::GetWindowRect(window, &screen);
    layout.window = {0, 0, screen.right - screen.left, screen.bottom - screen.top};
    win::POINT origin{0, 0};
    win::ClientToScreen(window, &origin);
    // Only the horizontal offset gives the border's width: a panel at the top pushes the client
    // area down, so the vertical one would count the panel as well.
    const int border = std::max(0, int(origin.x - screen.left));
    layout.inner = layout.window;
    win::InflateRect(&layout.inner, -border, -border);
    layout.panel = layout.inner;
    const int height = std::clamp(panelHeight, 0, std::max(0, int(layout.inner.bottom - layout.inner.top)));
    if (TopCorner(corner)) {
        layout.panel.bottom = layout.panel.top + height;
        layout.line = {layout.panel.left, layout.panel.bottom - 1, layout.panel.right, layout.panel.bottom};
        layout.panel.bottom = std::max(layout.panel.top, layout.panel.bottom - 1);
    } else {
        // With a 200 by 150 window, a border of 1 and a panel height of 23, inner ends at 149, the
        // line takes row 126 and the panel keeps 127 to 149, 22 rows.
        layout.panel.top = layout.panel.bottom - height;
        layout.line = {layout.panel.left, layout.panel.top, layout.panel.right, layout.panel.top + 1};
        layout.panel.top = std::min(layout.panel.bottom, layout.panel.top + 1);
    }
    return layout;
}

// A square of the size at the corner's end of the panel.
win::RECT SquareAtCorner(const win::RECT& panel, win::SIZE size, DropDownCorner corner)
{
    // The square may be larger than the panel; callers cut it with Within.
    win::RECT square = panel;
    if (LeftCorner(corner)) {
        square.right = square.left + size.cx;
    } else {
        square.left = square.right - size.cx;
    }
    if (TopCorner(corner)) {
        square.bottom = square.top + size.cy;
    } else {
        square.top = square.bottom - size.cy;
    }
    return square;
}

// The grip's square inflated by 2, cut to the panel's height and to the window: the area that sizes the
// window.
win::RECT GripHitArea(const win::RECT& square, const FrameLayout& layout)
{
    if (win::IsRectEmpty(&square)) {
        return {};
    }
    win::RECT area = square;
    win::InflateRect(&area, 2, 2);
    // Sideways the area may reach over the border, but up and down it stays in the panel, off the
    // line and the client area. A grip at 182, 132, 199, 149 in a window 200 wide gives 180, 130,
    // 200, 149.
    area.top = std::max(area.top, layout.panel.top);
    area.bottom = std::min(area.bottom, layout.panel.bottom);
    return Within(area, layout.window);
}

void DrawClassicPanel(win::HDC dc, const FrameLayout& layout, bool flat, DropDownCorner corner, bool hot,
                      bool pressed, win::RECT& gripRect, win::RECT& closeRect)
{
    win::RECT grip = layout.panel;
    // The rectangle goes in as the whole panel and comes back as the grip's square.
    DrawDropDownSizeGrip(dc, grip, corner);
    win::ExcludeClipRect(dc, grip.left, grip.top, grip.right, grip.bottom);
    gripRect = GripHitArea(grip, layout);
    win::RECT close = layout.panel;
    // A button held down with the mouse moved off it stays highlighted but is not drawn sunken; it
    // sinks only while both hot and pressed.
    DrawDropDownCloseButton(dc, close, hot || pressed, corner, flat, hot && pressed);
    win::ExcludeClipRect(dc, close.left, close.top, close.right, close.bottom);
    closeRect = close;
}

void DrawThemedPanel(win::HDC dc, const FrameLayout& layout, DropDownCorner corner, bool hot, bool pressed,
                     win::RECT& gripRect, win::RECT& closeRect)
{
    // Cut to the panel before drawing, so the clip exclusion and the hit area match what the grip
    // was given to paint.
    const win::RECT grip = Within(SquareAtCorner(layout.panel, uxBarThemedSizeGripSize(), corner), layout.panel);
    uxBarDrawThemedSizeGrip(dc, grip, corner);
    win::ExcludeClipRect(dc, grip.left, grip.top, grip.right, grip.bottom);
    gripRect = GripHitArea(grip, layout);
    win::RECT close = layout.panel;
    const int width = uxBarThemedCloseButtonSize().cx;
    if (LeftCorner(corner)) {
        close.left = close.right - width;
    } else {
        close.right = close.left + width;
    }
    close = Within(close, layout.panel);
    uxBarDrawThemedCloseButton(dc, close, hot, corner, pressed);
    win::ExcludeClipRect(dc, close.left, close.top, close.right, close.bottom);
    closeRect = close;
}

// Both scroll bars meet in a box just above a bottom panel; nothing else paints it.
void FillScrollBarCorner(win::HWND window, win::HDC dc, const FrameLayout& layout)
{
    const auto style = win::DWORD(win::GetWindowLong(window, win::GWL_STYLE));
    if ((style & win::WS_HSCROLL) == 0 || (style & win::WS_VSCROLL) == 0) {
        return;
    }
    // The box ends where the line begins: with bars 17 thick, inner ending at 199 and the line at
    // 126, it is 182, 109, 199, 126.
    const win::RECT box{layout.inner.right - Metric(win::SM_CXVSCROLL), layout.line.top - Metric(win::SM_CYHSCROLL),
                        layout.inner.right, layout.line.top};
    FillSys(dc, Within(box, layout.inner), win::COLOR_BTNFACE);
}

}  // namespace

int DropDownPanelHeight()
{
    const int scrollHeight = Metric(win::SM_CYHSCROLL);
    const int captionHeight = Metric(win::SM_CYSIZE);
    // The larger of the two sums, the line's row included: 17 and 22 give 23, while 17 and 18 give
    // 20. The grip, as high as a horizontal scroll bar, thus has at least two rows to spare.
    return scrollHeight + 2 < captionHeight ? captionHeight + 1 : scrollHeight + 3;
}

int ThemedDropDownPanelHeight()
{
    // One row of this goes to the line, so the grip just fits and the close button has three rows
    // over.
    return std::max(int(uxBarThemedCloseButtonSize().cy) + 4, int(uxBarThemedSizeGripSize().cy) + 1);
}

DropDownCorner CornerOfDropDown(const win::RECT& ownerRect, const win::RECT& dropDownRect)
{
    // Equal bottoms count as top. An owner at 100, 100, 200, 120 with a drop-down at 100, 120,
    // 300, 400 gives 2 + 1 = 3, bottom right; only a drop-down ending at or before the owner's
    // left edge gets a left corner.
    const bool bottom = dropDownRect.bottom > ownerRect.bottom;
    const bool right = ownerRect.left < dropDownRect.right;
    return DropDownCorner((bottom ? 2 : 0) + (right ? 1 : 0));
}

win::LRESULT HitTestOfCorner(DropDownCorner corner)
{
    switch (corner) {
    case 0:
        return win::HTTOPLEFT;
    case 1:
        return win::HTTOPRIGHT;
    case 2:
        return win::HTBOTTOMLEFT;
    default:
        return win::HTBOTTOMRIGHT;
    }
}

void DrawDropDownSizeGrip(win::HDC dc, win::RECT& rect, DropDownCorner corner)
{
    const win::RECT panel = rect;
    // The caller gets the full square back, strips included, so that its clip exclusion protects
    // them as well.
    rect = Within(SquareAtCorner(panel, {Metric(win::SM_CXVSCROLL), Metric(win::SM_CYHSCROLL)}, corner), panel);
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    // A strip of face on the outer side and edge keeps the grip's lines off the frame.
    win::RECT side = rect;
    win::RECT across = rect;
    win::RECT grip = rect;
    if (LeftCorner(corner)) {
        // The limit keeps a square narrower than two pixels from turning the strip or the grip
        // inside out.
        side.right = std::min(side.left + 2, side.right);
        grip.left = side.right;
    } else {
        side.left = std::max(side.right - 2, side.left);
        grip.right = side.left;
    }
    if (TopCorner(corner)) {
        across.bottom = std::min(across.top + 2, across.bottom);
        grip.top = across.bottom;
    } else {
        across.top = std::max(across.bottom - 2, across.top);
        grip.bottom = across.top;
    }
    FillSys(dc, side, win::COLOR_BTNFACE);
    FillSys(dc, across, win::COLOR_BTNFACE);
    controls::clDrawSizeGripMirrored(dc, grip, LeftCorner(corner), TopCorner(corner));
}

void DrawDropDownCloseButton(win::HDC dc, win::RECT& rect, bool highlighted, DropDownCorner corner, bool flat,
                             bool pressed)
{
    const win::RECT panel = rect;
    const int side = Metric(win::SM_CXSIZE);
    win::RECT button = panel;
    // The button takes the end of the panel away from the grip.
    if (LeftCorner(corner)) {
        button.left = button.right - side;
    } else {
        button.right = button.left + side;
    }
    // Centred, one pixel lower in a bottom panel; the sum is 64-bit so that it cannot overflow.
    // For a panel from 127 to 149 and a side of 18, (276 - 19) / 2 gives 128, plus 1 is 129, and
    // the button ends at 148.
    button.top = int((std::int64_t(panel.top) + panel.bottom - side - 1) / 2) + (TopCorner(corner) ? 0 : 1);
    button.bottom = button.top + side + 1;
    rect = Within(button, panel);
    if (win::IsRectEmpty(&rect)) {
        return;
    }
    win::RECT frame = button;
    win::InflateRect(&frame, -1, -2);
    // Painting the face colour here also wipes the edge left by an earlier highlight. A flat
    // button never gets an edge, pressed or not.
    if (!highlighted || flat) {
        FrameSys(dc, frame, win::COLOR_BTNFACE);
    } else if (!win::IsRectEmpty(&frame)) {
        win::RECT edge = frame;
        win::DrawEdge(dc, &edge, pressed ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER, win::BF_RECT);
    }
    win::InflateRect(&frame, -1, -1);
    FrameSys(dc, frame, win::COLOR_BTNFACE);

    win::RECT glyph = frame;
    // The system's close button is drawn two pixels larger on each side than the clip, so its own
    // border is cut away and its middle shows inside the ring of face just drawn.
    win::InflateRect(&glyph, 1, 1);
    win::RECT clip = frame;
    win::InflateRect(&clip, -1, -1);
    if (Metric(win::SM_CXSIZE) != 22) {
        win::OffsetRect(&glyph, 0, 1);
    }
    if (win::IsRectEmpty(&clip)) {
        return;
    }
    win::HRGN stored = nullptr;
    bool existed = false;
    // The caller has already excluded the grip and still has the panel to fill, so the clip region
    // must come back as it was; left narrowed, it would keep that fill out of the panel.
    uxBarStoreClipRegion(dc, stored, existed);
    win::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    win::UINT state = win::DFCS_CAPTIONCLOSE | win::DFCS_FLAT;
    if (pressed && !flat) {
        state |= win::DFCS_PUSHED;
    }
    win::DrawFrameControl(dc, &glyph, win::DFC_CAPTION, state);
    uxBarRestoreStoredClipRegion(dc, stored, existed);
}

void DrawDropDownNonClient(win::HWND window, bool resizable, TuxDropDownFrameKind kind, DropDownCorner corner,
                           win::RECT& gripRect, win::RECT& closeRect, bool hot, bool pressed)
{
    // Emptied first, so a window that is not resizable, or one that gives no DC, leaves no area to
    // hit.
    gripRect = {};
    closeRect = {};
    const int panelHeight = kind == ddfThemed ? ThemedDropDownPanelHeight() : DropDownPanelHeight();
    const FrameLayout layout = LayoutOf(window, corner, panelHeight);
    const int frameColor = kind == ddfClassic ? win::COLOR_WINDOWFRAME : win::COLOR_BTNSHADOW;
    const win::HDC dc = win::GetWindowDC(window);
    if (!dc) {
        return;
    }
    // Gives the DC back on every way out of the function.
    const UpdateBracket release([window, dc] { win::ReleaseDC(window, dc); });
    {
        FrameSys(dc, layout.window, frameColor);
        if (resizable) {
            FillSys(dc, layout.line, frameColor);
            if (kind == ddfThemed) {
                DrawThemedPanel(dc, layout, corner, hot, pressed, gripRect, closeRect);
            } else {
                DrawClassicPanel(dc, layout, kind == ddfFlat, corner, hot, pressed, gripRect, closeRect);
            }
            // Must follow the grip and the button: it covers the whole panel, and only their clip
            // exclusions keep it from painting over them.
            FillSys(dc, layout.panel, win::COLOR_BTNFACE);
            if (!TopCorner(corner)) {
                FillScrollBarCorner(window, dc, layout);
            }
        }
    }
}

}  // namespace bars
