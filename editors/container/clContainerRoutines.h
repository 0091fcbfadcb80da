#pragma once
// The container unit's routines that the editors and the bar system share: texts compared, the shift state
// of the keyboard, a window's first non-child ancestor, windows disabled and enabled again, a window's
// messages discarded, a window given a region, the edges' extent.

#include "editors/container/clContainerStyles.h"

#include "controls/graphics/clRegion.h"

#include "platform/gui/core/ControlTypes.h"
#include "platform/wintypes/Types.h"

#include <string>
#include <vector>

namespace editors {

bool clTextsEqual(const std::string& a, const std::string& b, bool caseSensitive);
gui::TShiftState clGetCurrentShiftState();
// The first window from wnd up through its parents without WS_CHILD; null when none.
win::HWND clGetNonChildAncestorWindow(win::HWND wnd);
// Disables wnd when it is enabled and remembers it.
void clDisableWindowAndRemember(std::vector<win::HWND>& list, win::HWND wnd);
// Enables again each remembered window that still exists.
void clEnableRememberedWindows(std::vector<win::HWND>* list);
// Removes the window's messages in [first, last] (all of them, or the first); a WM_QUIT met is posted
// again and ends the removal. True when a message was removed.
bool clDiscardMessages(win::HWND wnd, win::UINT first, win::UINT last, bool all);
// Whether the bar manager keeps its popups open on WM_CANCELMODE: never in this system.
bool clGetSuppressBarCancelMode();
// The width on each side that is among the edges, 0 on the others.
win::RECT clEdgesExtent(int width, TclBorders edges);
// Gives the window the wanted region (null: none), only when it differs from the one it has.
void clApplyWindowRegion(win::HWND window, const controls::TclRegion* wanted);

}  // namespace editors
