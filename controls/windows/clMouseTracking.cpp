/*
 * Tells a caller when the mouse pointer has left a rectangle, by polling the pointer with one
 * timer per watched caller. clWatchMouseLeave creates the timer and puts it on the list in the
 * unit's state; clUnwatchMouseLeave takes it off and deletes it, which CheckPointer also does
 * through it before reporting the leave. Whatever is still on the list at shut-down is deleted
 * without a report.
 */
#include "controls/windows/clWindows.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/detail/clWindowsUnit.h"

#include "platform/gui/core/Messages.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace controls {

namespace detail {

class TMouseTrackingTimer : public TclTimer {
public:
    TMouseTrackingTimer(gui::TWinControl* control, const win::RECT& rect, IclMouseTrackingCaller* caller)
        : TclTimer(nullptr), control_(control), rect_(rect), caller_(caller)
    {
        if (control_) {
            control_->FreeNotification(&watcher_);
            watcher_.OnFreed = [this] { control_ = nullptr; };
        }
        SetInterval(10);
        SetOnTimer(classes::TNotifyEvent::Of<&TMouseTrackingTimer::CheckPointer>(this));
    }
    ~TMouseTrackingTimer() override
    {
        // Link holders on this timer become empty here, which is how CheckPointer learns that a
        // message handler has deleted it.
        clInvalidateObjectLinks(this);
        if (control_) {
            control_->RemoveFreeNotification(&watcher_);
        }
    }

    IclMouseTrackingCaller* Caller() const { return caller_; }

private:
    // Clears the control when it is freed first.
    class Watcher : public classes::TComponent {
    public:
        Watcher() : TComponent(nullptr) {}
        std::function<void()> OnFreed;

    protected:
        void Notification(classes::TComponent* component, classes::TOperation operation) override
        {
            TComponent::Notification(component, operation);
            if (operation == classes::TOperation::Remove && OnFreed) {
                OnFreed();
            }
        }
    };

    bool PointerStillInside(win::POINT screenPoint)
    {
        if (auto* ex = dynamic_cast<IclMouseTrackingCallerEx*>(caller_)) {
            // Callers with the extended interface decide by client coordinates and rect_ is not
            // used; a control that was freed or has no handle counts as left.
            return control_ && control_->HandleAllocated() && ex->ContainsPoint(control_->ScreenToClient(screenPoint));
        }
        return clRectContainsPoint(rect_, screenPoint);
    }

    void CheckPointer(classes::TObject*)
    {
        const win::POINT pointer = clGetCursorScreenPos();
        if (PointerStillInside(pointer)) {
            return;
        }
        // The control hears of the leave only if the pointer is outside its whole client area, not
        // when it has merely left the watched rectangle.
        if (control_ && control_->HandleAllocated() &&
            !clRectContainsPoint(control_->ClientRect(), control_->ScreenToClient(pointer))) {
            // A control that stops tracking on leaving (the editors do) ends this watch in its handler,
            // and the timer goes with it: the caller has heard of the leave then.
            TclObjectLinkHolder self(this);
            control_->Perform(gui::CM_MOUSELEAVE, 0, reinterpret_cast<win::LPARAM>(control_));
            if (!self) {
                return;
            }
        }
        // The watch ends before the caller hears of it, and frees this timer.
        IclMouseTrackingCaller* caller = caller_;
        // This deletes the timer, so the caller was copied to a local and no member may be used
        // from here on. The caller can start a new watch from PointerLeft.
        clUnwatchMouseLeave(caller);
        caller->PointerLeft();
    }

    gui::TWinControl* control_;
    win::RECT rect_;
    IclMouseTrackingCaller* caller_;
    Watcher watcher_;
};

}  // namespace detail

using detail::TMouseTrackingTimer;

namespace {

TMouseTrackingTimer* FindTracking(IclMouseTrackingCaller* caller)
{
    for (TMouseTrackingTimer* tracking : detail::WindowsState().trackings) {
        if (tracking->Caller() == caller) {
            return tracking;
        }
    }
    return nullptr;
}

}  // namespace

void clWatchMouseLeave(gui::TWinControl* control, const win::RECT& rect, IclMouseTrackingCaller* caller)
{
    // A caller has at most one watch: a second request is ignored and does not replace the first
    // one's control or rectangle.
    if (detail::WindowsState().ended || !caller || FindTracking(caller)) {
        return;
    }
    win::RECT screenRect = rect;
    if (control) {
        const win::POINT topLeft = control->ClientToScreen({rect.left, rect.top});
        // The rectangle becomes a screen rectangle once, so it does not follow a control that
        // moves later. If (10, 5, 50, 25) has its corner at (210, 105) on the screen, the shift is
        // 200 and 100 and gives (210, 105, 250, 125). Without a control, rect must be in screen
        // coordinates already.
        screenRect = clRectShift(rect, topLeft.x - rect.left, topLeft.y - rect.top);
    }
    detail::WindowsState().trackings.push_back(new TMouseTrackingTimer(control, screenRect, caller));
}

void clUnwatchMouseLeave(IclMouseTrackingCaller* caller)
{
    TMouseTrackingTimer* tracking = FindTracking(caller);
    if (!tracking) {
        return;
    }
    auto& list = detail::WindowsState().trackings;
    list.erase(std::find(list.begin(), list.end(), tracking));
    delete tracking;
}

bool clIsMouseTracked(IclMouseTrackingCaller* caller) { return FindTracking(caller) != nullptr; }

void detail::EndMouseTrackings()
{
    auto& trackings = WindowsState().trackings;
    // Trackings still running at shut-down are a fault of their callers, but the program ends cleanly.
#ifndef NDEBUG
    if (!trackings.empty()) {
        std::fprintf(stderr, "controls: %zu mouse trackings still running at shut-down\n", trackings.size());
    }
#endif
    while (!trackings.empty()) {
        TMouseTrackingTimer* tracking = trackings.back();
        // Taken off the list before it is deleted, so the list holds no dangling pointer while the
        // destructor runs.
        trackings.pop_back();
        delete tracking;
    }
}

}  // namespace controls
