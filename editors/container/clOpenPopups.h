#pragma once
// The popups open on the thread, in the order they were shown, and what they are doing: opening, closing
// for a click, moving the focus. A popup lists itself as it opens and drops itself as it closes or is
// freed; the thread's hooks read the list to close the popups that something elsewhere closes. The list is
// kept while the library runs.

#include "platform/wintypes/Types.h"

#include <vector>

namespace gui {
class TWinControl;
}  // namespace gui

namespace editors {

class TclCustomPopupWindow;

// The visible popups, in the order they were shown.
const std::vector<TclCustomPopupWindow*>& clVisiblePopups();
// Raised while a popup closes or focuses its control; activation notices are swallowed meanwhile.
int clFocusTransitionCount();
// Whether wnd is the control's window or, with includeInner, lies inside the control (a child window, or
// a visible popup opened from the control or from a popup of it).
bool clIsWindowOfControl(gui::TWinControl* control, win::HWND wnd, bool includeInner);

namespace detail {

// Whether the list is kept: from the library's start to its end.
bool OpenPopupsKept();
bool IsPopupListed(TclCustomPopupWindow* popup);
// Lists the popup last unless it is listed already or no list is kept; true when it listed it.
bool ListPopup(TclCustomPopupWindow* popup);
void UnlistPopup(TclCustomPopupWindow* popup);
// The popups still listed, newest last, taken before a scan that may close some.
std::vector<TclCustomPopupWindow*> PopupsSnapshot();
// Set while a popup opens and while a click closes popups.
bool PopupsBusy();

// Raises the focus-transition counter for a scope.
class TclFocusTransition {
public:
    TclFocusTransition();
    ~TclFocusTransition();
    TclFocusTransition(const TclFocusTransition&) = delete;
    TclFocusTransition& operator=(const TclFocusTransition&) = delete;
};

// Sets the busy flag for a scope.
class TclPopupsBusy {
public:
    TclPopupsBusy();
    ~TclPopupsBusy();
    TclPopupsBusy(const TclPopupsBusy&) = delete;
    TclPopupsBusy& operator=(const TclPopupsBusy&) = delete;
};

// The list's start and end, at the library's.
void StartOpenPopups();
void EndOpenPopups();

}  // namespace detail

}  // namespace editors
