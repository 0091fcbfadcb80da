#pragma once
// The frame of a drop-down the user may resize: a one-pixel frame and, along one edge, a panel with a
// size grip at one end and a small close button at the other. The grip always takes the corner away from
// the item the drop-down opened from, so that dragging it never covers the item. The routines keep no
// state; the painters reach them through their drop-down operations.

#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <cstdint>

namespace bars {

// The corner that holds the grip: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right. Top corners put
// the panel along the top edge; right corners put the grip at the right end and the close button at the
// left end.
using DropDownCorner = std::uint8_t;

// How the frame looks: the classic three-dimensional close button, the flat one, or the visual style's
// parts.
enum TuxDropDownFrameKind : std::uint8_t { ddfClassic, ddfFlat, ddfThemed };

int DropDownPanelHeight();
// The panel height of the themed kind: room for the style's close button and its size box.
int ThemedDropDownPanelHeight();
// Where the drop-down lies against its owner (both in one coordinate space).
DropDownCorner CornerOfDropDown(const win::RECT& ownerRect, const win::RECT& dropDownRect);
// The hit-test code that lets the window be sized from the corner.
win::LRESULT HitTestOfCorner(DropDownCorner corner);
// Draws the grip at the corner's end of the panel rectangle; rect becomes the grip's square.
void DrawDropDownSizeGrip(win::HDC dc, win::RECT& rect, DropDownCorner corner);
// Draws the close button at the other end of the panel rectangle; rect becomes the button's rectangle.
void DrawDropDownCloseButton(win::HDC dc, win::RECT& rect, bool highlighted, DropDownCorner corner, bool flat,
                             bool pressed);
// Draws the window's whole non-client area on its window DC and reports, in window coordinates, where the
// grip and the close button are (both empty when the drop-down cannot be resized).
void DrawDropDownNonClient(win::HWND window, bool resizable, TuxDropDownFrameKind kind, DropDownCorner corner,
                           win::RECT& gripRect, win::RECT& closeRect, bool hot, bool pressed);

}  // namespace bars
