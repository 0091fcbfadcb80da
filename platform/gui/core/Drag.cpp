/*
 * Runs drag-and-drop and dock drags with the mouse, one at a time per thread. DragInitControl asks
 * the control for a drag object, or makes one, and creates a DragState, whose hidden window
 * captures the mouse and turns input into DragTo and Done. DragTo finds the target and sends it
 * CM_DRAG messages for enter, move and leave; Done settles drop or cancel and then tells the drag
 * object, which passes the end to the control. Handlers may end the drag in the middle of a step,
 * so steps check that their state is still the current one.
 */
#include "platform/gui/core/Drag.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/WinControl.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace gui {

// The drag in progress: its object, the control dragged, and the capture window that follows the mouse.
class DragState {
public:
    // Null when no drag runs. Done clears it, which is how a step in DragTo learns that a handler
    // it called has ended the drag.
    static DragState*& Current()
    {
        thread_local DragState* state = nullptr;
        return state;
    }
    // Drags that ended: their capture windows may still be running the message that ended them, so
    // they go at the next drag's start or the library's end.
    static std::vector<std::unique_ptr<DragState>>& Finished()
    {
        thread_local std::vector<std::unique_ptr<DragState>> finished;
        return finished;
    }
    // Set while the dragged control's DoStartDrag runs; CancelDrag then clears it and the drag never starts.
    static bool& Starting()
    {
        thread_local bool starting = false;
        return starting;
    }

    DragState(TDragObject* object, bool owned, TControl* control, bool docking, int threshold)
        : object_(object), owned_(owned), control_(control), docking_(docking), threshold_(threshold)
    {
        // The start position serves the threshold test in DragTo, and the saved cursor is put back
        // by Done when there are no drag images.
        win::GetCursorPos(&start_);
        object_->dragPos_ = start_;
        savedCursor_ = win::GetCursor();
        capture_ = win::AllocateHWnd([this](win::TMessage& message) { CaptureProc(message); });
        win::SetCapture(capture_);
    }

    ~DragState()
    {
        if (capture_) {
            const win::HWND window = capture_;
            capture_ = nullptr;
            win::DeallocateHWnd(window);
        }
        // An object supplied by the control's start handler is not owned here and stays with
        // whoever made it.
        if (owned_) {
            delete object_;
        }
    }

    TDragObject* Object() const { return object_; }
    TControl* Control() const { return control_; }
    bool Active() const { return active_; }

    void DragTo(win::POINT pos)
    {
        // The drag starts once either axis reaches the threshold. With a threshold of 5 and a
        // start at (100, 100), a move to (104, 96) does nothing, while (105, 100) starts it. A
        // threshold of 0 lets the first call through, even without movement.
        if (!active_ && std::abs(start_.x - pos.x) < threshold_ && std::abs(start_.y - pos.y) < threshold_) {
            return;
        }
        // For a dock drag this also stores the site and its rectangle in the drag object.
        TControl* target = FindTarget(pos);
        if (!active_) {
            active_ = true;
            if (TDragImageList* images = object_->GetDragImages()) {
                images->BeginDrag(win::GetDesktopWindow(), pos.x, pos.y);
            }
        }
        if (target != object_->dragTarget_) {
            // The leave message goes out while dragTarget_ and dragPos_ still hold the old values,
            // so the old target hears it with its last position. Only then is the new target set
            // and entered.
            Message(TDragMessage::dmDragLeave);
            if (Current() != this) {
                return;
            }
            object_->dragTarget_ = target;
            object_->dragPos_ = pos;
            Message(TDragMessage::dmDragEnter);
            if (Current() != this) {
                return;
            }
        }
        object_->dragPos_ = pos;
        if (target) {
            // Kept in the target's client coordinates, unlike dragPos_, which is in screen
            // coordinates; Done reports it as the drop point.
            object_->dragTargetPos_ = target->ScreenToClient(pos);
        }
        const bool accepted = Message(TDragMessage::dmDragMove);
        if (Current() != this) {
            return;
        }
        if (auto* dock = dynamic_cast<TDragDockObject*>(object_); dock && (!accepted || !target)) {
            // Outside any site the control would float under the mouse at its undocked size.
            const int width = control_->UndockWidth();
            const int height = control_->UndockHeight();
            // The rectangle is centred on the mouse, with its top at the mouse. Adding the width
            // to the left edge keeps odd widths whole: for x = 300 and width 81 it runs from 260
            // to 341.
            dock->SetDockRect({pos.x - width / 2, pos.y, pos.x - width / 2 + width, pos.y + height});
        }
        const TCursor cursor = object_->GetDragCursor(accepted, pos.x, pos.y);
        if (TDragImageList* images = object_->GetDragImages()) {
            // The image shows over no target at all, or over one with csDisplayDragImage; over
            // other controls it is hidden.
            if (!target || (target->ControlStyle() & csDisplayDragImage)) {
                images->DragMove(pos.x, pos.y);
                object_->ShowDragImage();
            } else {
                object_->HideDragImage();
            }
        }
        win::SetCursor(Screen()->Cursors(cursor));
    }

    // finish: the source hears the end (OnEndDrag); not when the dragged control is going away.
    void Done(bool drop, bool finish = true)
    {
        // Handlers called below may try to end the drag again; such a nested call returns here.
        if (object_->cancelling_) {
            return;
        }
        object_->cancelling_ = true;
        object_->dropped_ = drop;
        // From here on this state is no longer the current drag: nothing may start it again.
        Current() = nullptr;
        // The finished list now owns this state, which keeps it and its window alive for the rest
        // of this function and of the message that led here.
        Finished().emplace_back(this);
        if (capture_ && win::GetCapture() == capture_) {
            // Releasing the capture sends WM_CAPTURECHANGED at once. Current() is already null by
            // then, so that message does not end the drag a second time.
            win::ReleaseCapture();
        }
        auto* dock = dynamic_cast<TDragDockObject*>(object_);
        if (dock) {
            // A dock drag that ends over no site leaves the control floating.
            dock->SetFloating(object_->dragTarget_ == nullptr);
        }
        if (!control_) {
            drop = false;
        }
        win::POINT targetPos = object_->dragTarget_ ? object_->dragTargetPos_ : object_->dragPos_;
        bool accepted = false;
        // A release before the threshold was reached is no drop. Otherwise a floating dock is
        // accepted outright, and in other cases the target's answer to the leave message decides.
        if (drop && active_) {
            accepted = (dock && dock->Floating()) || Message(TDragMessage::dmDragLeave);
        }
        if (dock) {
            if (accepted && dock->Floating()) {
                // The control is about to leave its form, so the form must not keep it as its
                // active control.
                if (TCustomForm* form = GetParentForm(control_); form && form->ActiveControl() == control_) {
                    form->SetActiveControl(nullptr);
                }
                control_->Perform(CM_FLOAT, 0, reinterpret_cast<win::LPARAM>(dock));
            }
        } else if (TDragImageList* images = object_->GetDragImages()) {
            images->EndDrag();
        } else {
            win::SetCursor(savedCursor_);
        }
        // The target gets a drop or a cancel, never both. After a refusal the position is reset to
        // (0, 0), which both the target and the source then see.
        if (object_->dragTarget_ && (!dock || !dock->Floating())) {
            if (!accepted) {
                object_->dragPos_ = {0, 0};
                targetPos = {0, 0};
            }
            Message(accepted ? TDragMessage::dmDragDrop : TDragMessage::dmDragCancel);
        }
        object_->cancelling_ = false;
        if (finish) {
            // The source hears last, after the target has handled the drop, so OnEndDrag can rely
            // on the result.
            object_->Finished(object_->dragTarget_, targetPos.x, targetPos.y, accepted);
        }
    }

    // The control goes away: the drag ends if it is the one dragged, and forgets it as a target.
    void Forget(TControl* control)
    {
        if (object_->dragTarget_ == control) {
            object_->dragTarget_ = nullptr;
        }
        if (control_ == control) {
            control_ = nullptr;
        }
    }

private:
    TControl* FindTarget(win::POINT pos)
    {
        TControl* found = FindDragTarget(pos, false);
        if (!docking_) {
            if (auto* window = dynamic_cast<TWinControl*>(found)) {
                TDragRec rec{pos, object_, nullptr, false};
                // The window under the mouse may name another control as the target; a zero answer
                // keeps the window itself.
                if (auto* target = reinterpret_cast<TControl*>(window->Perform(
                        CM_DRAG, win::WPARAM(TDragMessage::dmFindTarget), reinterpret_cast<win::LPARAM>(&rec)))) {
                    found = target;
                }
            }
            return found;
        }
        // A dock drag looks for a dock site that takes the control, the innermost first.
        auto* dock = static_cast<TDragDockObject*>(object_);
        for (TControl* c = found; c; c = c->Parent()) {
            auto* site = dynamic_cast<TWinControl*>(c);
            if (!site || !site->DockSite() || site == control_) {
                continue;
            }
            // A site inside the dragged control is passed over, since a control cannot be docked
            // into its own contents.
            if (auto* window = dynamic_cast<TWinControl*>(control_); window && window->ContainsControl(site)) {
                continue;
            }
            win::RECT influence;
            bool canDock = true;
            site->GetSiteInfo(control_, influence, pos, canDock);
            // Right and bottom edges are outside: with {0, 0, 100, 50}, the point (99, 49) hits
            // and (100, 49) does not. A miss goes on to the next outer parent.
            if (canDock && pos.x >= influence.left && pos.x < influence.right && pos.y >= influence.top &&
                pos.y < influence.bottom) {
                dock->SetDockRect(influence);
                dock->SetTarget(site);
                return site;
            }
        }
        dock->SetTarget(nullptr);
        return nullptr;
    }

    bool Message(TDragMessage kind)
    {
        // Reads target and position from the drag object, so callers must set both first. Without
        // a target the answer is false, which counts as not accepted.
        auto* target = object_->dragTarget_;
        if (!target) {
            return false;
        }
        TDragRec rec{object_->dragPos_, object_, target, docking_};
        return target->Perform(CM_DRAG, win::WPARAM(kind), reinterpret_cast<win::LPARAM>(&rec)) != 0;
    }

    void CaptureProc(win::TMessage& message)
    {
        // As for any window of a control: the drag ends, and the error goes to the application.
        RunHandlingExceptions(control_, [&] { HandleCaptureMessage(message); });
    }

    void HandleCaptureMessage(win::TMessage& message)
    {
        switch (message.Msg) {
        case win::WM_MOUSEMOVE: {
            // The coordinates are signed and relative to the capture window; they can be negative,
            // and the rest of the drag expects screen positions.
            win::POINT pt{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
            win::ClientToScreen(capture_, &pt);
            DragTo(pt);
            return;
        }
        case win::WM_CAPTURECHANGED:
            // LParam names the window that gains the capture. If another one takes it, the mouse
            // can no longer be followed and the drag is cancelled.
            if (Current() == this && reinterpret_cast<win::HWND>(message.LParam) != capture_) {
                Done(false);
            }
            return;
        case win::WM_LBUTTONUP:
        // Either button's release drops, whichever one began the drag.
        case win::WM_RBUTTONUP:
            Done(true);
            return;
        case CN_KEYDOWN:
        case win::WM_KEYDOWN:
            if (message.WParam == win::VK_ESCAPE) {
                // A nonzero result reports Escape as used, so that it does not act elsewhere too.
                message.Result = 1;
                Done(false);
            } else if (message.WParam == win::VK_CONTROL) {
                // Repeats the move at the same position, so the target can answer anew to the
                // changed Ctrl key without a mouse movement. The release of Ctrl does the same.
                DragTo(object_->dragPos_);
            }
            return;
        case CN_KEYUP:
            if (message.WParam == win::VK_CONTROL) {
                DragTo(object_->dragPos_);
            }
            return;
        default:
            message.Result = win::DefWindowProc(capture_, message.Msg, message.WParam, message.LParam);
            return;
        }
    }

    TDragObject* object_;
    bool owned_;
    // Becomes null when the dragged control is deleted during the drag.
    TControl* control_;
    bool docking_;
    int threshold_;
    // False until the mouse has passed the threshold; until then no target has been told of the
    // drag.
    bool active_ = false;
    win::POINT start_;
    win::HCURSOR savedCursor_ = nullptr;
    win::HWND capture_ = nullptr;
};

// --- drag objects ---

const classes::TClassInfo& TDragObject::StaticClass()
{
    static const classes::TClassInfo info("TDragObject", &TObject::StaticClass());
    return info;
}

TCursor TDragObject::GetDragCursor(bool accepted, int, int)
{
    return accepted ? crDrag : crNoDrop;
}

void TDragObject::HideDragImage()
{
    if (TDragImageList* images = GetDragImages()) {
        images->DragLock(win::GetDesktopWindow(), dragPos_.x, dragPos_.y);
    }
}

void TDragObject::ShowDragImage()
{
    if (TDragImageList* images = GetDragImages()) {
        images->DragUnlock();
    }
}

const classes::TClassInfo& TBaseDragControlObject::StaticClass()
{
    static const classes::TClassInfo info("TBaseDragControlObject", &TDragObject::StaticClass());
    return info;
}

void TBaseDragControlObject::Finished(TObject* target, int x, int y, bool accepted)
{
    // After a refusal the control first hears DragCanceled and then the normal end with a null
    // target at (0, 0); the null target is how an end handler recognises it.
    if (!accepted) {
        if (control_) {
            control_->DragCanceled();
        }
        target = nullptr;
        x = 0;
        y = 0;
    }
    EndDrag(target, x, y);
}

void TBaseDragControlObject::EndDrag(TObject* target, int x, int y)
{
    if (control_) {
        control_->DoEndDrag(target, x, y);
    }
}

const classes::TClassInfo& TDragControlObject::StaticClass()
{
    static const classes::TClassInfo info("TDragControlObject", &TBaseDragControlObject::StaticClass());
    return info;
}

TCursor TDragControlObject::GetDragCursor(bool accepted, int x, int y)
{
    // The control's own drag cursor applies only over a target that accepts; elsewhere the base
    // class gives crNoDrop.
    if (accepted && Control()) {
        return Control()->DragCursor();
    }
    return TBaseDragControlObject::GetDragCursor(accepted, x, y);
}

TDragImageList* TDragControlObject::GetDragImages()
{
    return Control() ? Control()->GetDragImages() : nullptr;
}

TDragDockObject::TDragDockObject(TControl* control) : TBaseDragControlObject(control)
{
    // The rectangle starts as the control's present place on the screen. Bounds {5, 5, 45, 25} in
    // a parent whose client area starts at (300, 100) give {305, 105, 345, 125}; without a parent
    // the bounds already are screen coordinates.
    if (control) {
        const win::RECT bounds = control->BoundsRect();
        win::POINT origin{bounds.left, bounds.top};
        if (control->Parent()) {
            origin = control->Parent()->ClientToScreen(origin);
        }
        dockRect_ = {origin.x, origin.y, origin.x + bounds.right - bounds.left, origin.y + bounds.bottom - bounds.top};
    }
}

const classes::TClassInfo& TDragDockObject::StaticClass()
{
    static const classes::TClassInfo info("TDragDockObject", &TBaseDragControlObject::StaticClass());
    return info;
}

void TDragDockObject::EndDrag(TObject* target, int x, int y)
{
    // Finished reaches this override through EndDrag, so a dock drag ends in DoEndDock where
    // others end in DoEndDrag.
    if (Control()) {
        Control()->DoEndDock(target, x, y);
    }
}

// --- the drag ---

void DragInitControl(TControl* control, bool immediate, int threshold)
{
    // A running drag is left as it is, and the new request is dropped without notice.
    if (DragState::Current()) {
        return;
    }
    DragState::Finished().clear();
    TDragObject* object = nullptr;
    bool owned = false;
    const bool docking = control->DragKind() == dkDock;
    if (docking) {
        TDragDockObject* dock = nullptr;
        control->DoStartDock(dock);
        // The control may supply its own object; only the default made here is marked as owned and
        // deleted with the state.
        if (!dock) {
            dock = new TDragDockObject(control);
            owned = true;
        }
        object = dock;
    } else {
        DragState::Starting() = true;
        control->DoStartDrag(object);
        // Read before the flag is reset below, or a refusal by the handler would be lost.
        const bool refused = !DragState::Starting();
        DragState::Starting() = false;
        if (refused) {
            return;
        }
        if (!object) {
            object = new TDragControlObject(control);
            owned = true;
        }
    }
    auto* state = new DragState(object, owned, control, docking, immediate ? 0 : threshold);
    // Must be set before DragTo, which stops after its first message when its state is not the
    // current one.
    DragState::Current() = state;
    if (immediate) {
        win::POINT pos;
        win::GetCursorPos(&pos);
        state->DragTo(pos);
    }
}

void DragDone(bool drop)
{
    if (DragState* state = DragState::Current()) {
        state->Done(drop);
    }
}

void CancelDrag()
{
    // Covers both phases: during the start handler there is no current drag yet, so clearing the
    // flag stops it; later, DragDone ends the running one.
    DragState::Starting() = false;
    DragDone(false);
}

void FreeFinishedDrags()
{
    DragState::Finished().clear();
}

TDragObject* DragObject()
{
    DragState* state = DragState::Current();
    return state ? state->Object() : nullptr;
}

TControl* DragControl()
{
    DragState* state = DragState::Current();
    return state ? state->Control() : nullptr;
}

bool DragActive()
{
    DragState* state = DragState::Current();
    return state && state->Active();
}

void DragForgetControl(TControl* control)
{
    DragState* state = DragState::Current();
    if (!state) {
        return;
    }
    // Noted before Forget, which clears the control. If the dragged control itself goes, the drag
    // ends without telling the source; if a mere target goes, the drag continues.
    const bool dragged = state->Control() == control;
    state->Forget(control);
    if (dragged) {
        state->Done(false, false);
    }
}

}  // namespace gui
