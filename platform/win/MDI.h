#pragma once
// Multiple-document windows: a frame holds one "MDICLIENT" window, whose children are the documents.
// The client keeps which child is active, tells children of activation with WM_MDIACTIVATE (wParam the
// child losing it, lParam the child gaining it), keeps a maximized child filling its client area and
// hands maximization on when another child is activated. A document's window procedure passes what it
// does not handle to DefMDIChildProc instead of DefWindowProc.

#include "platform/wintypes/Messages.h"
#include "platform/wintypes/Types.h"

namespace win {

inline constexpr const char* MDIClientClass = "MDICLIENT";

// The client's messages: WM_MDIACTIVATE (wParam the child), WM_MDIGETACTIVE (lParam, when not null, a
// BOOL* told whether the active child is maximized), WM_MDIMAXIMIZE and WM_MDIRESTORE (wParam the child),
// WM_MDIDESTROY (wParam the child).
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
