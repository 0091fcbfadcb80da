#pragma once
// The item controls with a window of their own, the edit among them: an inner window over the item's
// rectangle while it is edited. Declared here as far as their bar control drives them; the windowed
// item controls fill them.

#include "bars/uxBarItemControl.h"

#include "platform/wintypes/Messages.h"

namespace bars {

class TuxBarWinControl : public TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    // The inner window is open for editing.
    virtual bool IsEditing() = 0;
    // A mouse message of the bar control, handed to the inner window before the control is clicked.
    virtual void ForwardMouseMessage(const win::TMessage& message) = 0;
};

class TuxBarEditControl : public TuxBarWinControl {
public:
    using TuxBarWinControl::TuxBarWinControl;
    // The inner edit window; null while none is shown.
    virtual win::HWND InnerEditWindow() const = 0;
    // The brush the inner window's background is filled with.
    virtual win::HBRUSH EditBrush() const = 0;
    // The one repaint request after the window first took its colours has been posted.
    virtual bool RepaintRequested() const = 0;
    virtual void SetRepaintRequested() = 0;
};

}  // namespace bars
