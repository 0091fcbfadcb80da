// The editor base's in-place activation: a host shows the editor for one value, by a key or a click,
// with the inner control's repainting held back meanwhile.

#include "editors/base/clEdit.h"
#include "editors/container/clContainerRoutines.h"

#include "editors/base/clGuards.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"

#include <memory>

namespace editors {

// Activate binds the host's data, shows and focuses the editor, brings the display in line with
// the value and clears the modified flag. ActivateByKey and ActivateByMouse run it and then replay
// the key or click as a window message, so the input takes the editor's ordinary message path.
// Focus and message handlers can free the editor, so the steps after them first ask a link holder
// or guard whether it still lives. The key path also swaps the inner control's window procedure
// for the duration.
void TclCustomEdit::Activate(std::unique_ptr<TclCustomEditData>& editData)
{
    // The data belongs to the host, which keeps it from one activation to the next, past this editor.
    if (!editData) {
        if (TclCustomEditDataClass dataClass = GetEditDataClass()) {
            editData.reset(dataClass(this));
        }
    }
    editData_ = editData.get();
    if (editData_) {
        editData_->BindTo(this);
    }
    // New data starts out cleared, so it is initialized once; data kept from an earlier activation
    // is left as it is unless its flag was set again.
    if (editData_ && editData_->cleared) {
        editData_->cleared = false;
        InitializeEditData(editData_);
    }
    SetVisible(true);
    controls::TclObjectLinkHolder self(this);
    if (HandleAllocated() && CanFocus()) {
        SetFocus();
        if (self && ActiveProperties()->AutoSelect()) {
            SelectAll();
        }
    }
    if (!self) {
        return;
    }
    SynchronizeDisplayValue();
    // Comes after focusing and synchronizing, so that a change either of them makes does not count
    // as the user's.
    SetModified(false);
    activated_ = true;
}

void TclCustomEdit::ActivateByKey(char key, std::unique_ptr<TclCustomEditData>& editData)
{
    LockInnerEditRepainting();
    TclAtExit repaint(this, [this] { UnlockInnerEditRepainting(); });
    Activate(editData);
    if (repaint.Alive() && CanSendActivationKey(key)) {
        clSendChar(this, key);
    }
}

void TclCustomEdit::ActivateByMouse(gui::TShiftState shift, int x, int y, std::unique_ptr<TclCustomEditData>& editData)
{
    controls::TclObjectLinkHolder self(this);
    Activate(editData);
    if (!self || !HandleAllocated()) {
        return;
    }
    // The host gives the point in the parent's client coordinates: with the editor's client area
    // starting at (40, 20) there, (50, 30) becomes (10, 10).
    win::POINT p{x, y};
    if (Parent()) {
        p = ScreenToClient(Parent()->ClientToScreen(p));
    }
    // Both halves as 16-bit words: a point left of or above the editor keeps its other coordinate.
    const win::LPARAM where = win::MAKELPARAM(win::WORD(p.x), win::WORD(p.y));
    if (gui::Has(shift, gui::ssLeft)) {
        win::SendMessage(Handle(), win::WM_LBUTTONDOWN, controls::clShiftToMouseKeyFlags(shift), where);
        // The physical button may already be up when the replayed press takes the capture; no
        // release would follow to end it.
        if (self && MouseCapture() && !gui::Has(clGetCurrentShiftState(), gui::ssLeft)) {
            SetMouseCapture(false);
        }
    } else {
        win::SendMessage(Handle(), win::WM_LBUTTONUP, controls::clShiftToMouseKeyFlags(shift), where);
    }
    // A press arriving before this timer elapses is taken by MouseDown as the second half of a
    // double click.
    if (self) {
        doubleClickTimer_->SetEnabled(true);
    }
}

void TclCustomEdit::LockInnerEditRepainting()
{
    // An installed instance means the lock is already held; locking again would save that instance
    // as the original procedure, and it would then call itself without end.
    if (!InnerControl() || !InnerControl()->HandleAllocated() || innerWndProcInstance_) {
        return;
    }
    innerWndProcInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { LockedInnerEditWndProc(message); });
    savedInnerWndProc_ = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(InnerControl()->Handle(), win::GWL_WNDPROC));
    win::SetWindowLongPtr(InnerControl()->Handle(), win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(innerWndProcInstance_));
}

void TclCustomEdit::LockedInnerEditWndProc(win::TMessage& message)
{
    message.Result = win::CallWindowProc(savedInnerWndProc_, InnerControl()->Handle(), message.Msg, message.WParam,
                                         message.LParam);
}

void TclCustomEdit::UnlockInnerEditRepainting()
{
    if (!innerWndProcInstance_) {
        return;
    }
    if (InnerControl() && InnerControl()->HandleAllocated()) {
        win::SetWindowLongPtr(InnerControl()->Handle(), win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(savedInnerWndProc_));
    }
    // Freed only once the window no longer points to it; a window already gone needs no restoring.
    win::FreeObjectInstance(innerWndProcInstance_);
    innerWndProcInstance_ = nullptr;
    savedInnerWndProc_ = nullptr;
}

}  // namespace editors
