/*
 * Finds the controller that styles a hint and keeps the state this search shares, a single unit
 * holding the controller list, the tracker and the application's saved show-hint handler. A hint
 * arrives in clHintShowHintHandler, which records the hinted control in the tracker;
 * clGetActiveHintStyleController then starts from that control and climbs. InitializeHint must run
 * first. FinalizeHint takes the unit away again, after which the public lookups answer with null
 * or an empty list.
 */
#include "editors/hint/clHint.h"

#include "editors/hint/clHintUnit.h"

#include "controls/base/clControls.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/win/HitTest.h"
#include "platform/win/Window.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace editors {

namespace {

// Null before InitializeHint and after FinalizeHint, so the entry points test it before use.
detail::HintUnit* hintUnit = nullptr;

}  // namespace

namespace detail {

HintUnit* TheHintUnit() { return hintUnit; }

// The class is swapped while hints are off, and ShowHint then gets back the value it had, so an
// application that had its hints off keeps them off. Without an application only the class is set.
void ReplaceHintWindowClass(const classes::TClassInfo* cls)
{
    gui::TApplication* application = gui::Application();
    const bool showHint = application && application->ShowHint();
    if (application) {
        application->SetShowHint(false);
    }
    gui::SetHintWindowClass(cls);
    if (application) {
        application->SetShowHint(showHint);
    }
}

namespace {

// The event type wants a data pointer with its function; this one ignores it, which is why
// ShowHintHandler can pass null.
void ShowHintThunk(void*, std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)
{
    clHintShowHintHandler(hintStr, canShow, hintInfo);
}

}  // namespace

gui::TShowHintEvent ShowHintHandler()
{
    return gui::TShowHintEvent::FromRaw(nullptr, &ShowHintThunk);
}

}  // namespace detail

// ------------------------------------------------------------------------------------------------------------
// The tracker and the unit's routines

TclHintedControlController::~TclHintedControlController() { SetHintedControl(nullptr); }

// The same value leaves early, so a control is never registered twice. Otherwise the old control
// is released before the pointer moves on, and null simply ends the tracking.
void TclHintedControlController::SetHintedControl(gui::TControl* value)
{
    if (value == hintedControl_) {
        return;
    }
    if (hintedControl_) {
        hintedControl_->RemoveFreeNotification(this);
    }
    hintedControl_ = value;
    if (hintedControl_) {
        hintedControl_->FreeNotification(this);
    }
}

// The control is on its way out, so the pointer is just cleared, without SetHintedControl and its
// call back into that control.
void TclHintedControlController::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == hintedControl_) {
        hintedControl_ = nullptr;
    }
}

// Returns a reference in both cases; the static empty list lets callers loop without testing
// whether the library is started.
const std::vector<TclCustomHintStyleController*>& HintStyleControllerList()
{
    static const std::vector<TclCustomHintStyleController*> none;
    return hintUnit ? hintUnit->controllers : none;
}

TclHintedControlController* HintedControlController() { return hintUnit ? hintUnit->tracker.get() : nullptr; }

void clHintShowHintHandler(std::string& hintStr, bool& canShow, gui::THintInfo& hintInfo)
{
    if (!hintUnit) {
        return;
    }
    // Must come before the search below, which reads the hinted control back from the tracker.
    hintUnit->tracker->SetHintedControl(hintInfo.HintControl);
    if (TclCustomHintStyleController* controller = clGetActiveHintStyleController()) {
        controller->DoShowHint(hintStr, canShow, hintInfo);
    } else if (hintUnit->savedShowHint) {
        // Reached only when no controller serves the hint; with one, calling the saved handler is
        // left to DoShowHint.
        hintUnit->savedShowHint(hintStr, canShow, hintInfo);
    }
}

gui::TWinControl* clGetParentControlOfWindow(win::HWND wnd)
{
    gui::TWinControl* control = nullptr;
    // The style tested is that of the window being left, so a top-level wnd gives null at once.
    // For a child A in a child B without a control, in a form F, the first pass reaches B and
    // finds nothing, the second reaches F and returns its control.
    while (!control && wnd && (win::GetWindowLong(wnd, win::GWL_STYLE) & win::WS_CHILD)) {
        wnd = win::GetParent(wnd);
        control = gui::FindControl(wnd);
    }
    return control;
}

namespace {

// Needs a living hintUnit, which its caller has checked. With no tracked control it falls back to
// the window under the mouse, and from a window without a control to the nearest one above it.
gui::TControl* HintTarget()
{
    if (gui::TControl* hinted = hintUnit->tracker->HintedControl()) {
        return hinted;
    }
    const win::HWND wnd = win::WindowFromPoint(controls::clGetCursorScreenPos());
    if (!wnd) {
        return nullptr;
    }
    if (gui::TWinControl* control = gui::FindControl(wnd)) {
        return control;
    }
    return clGetParentControlOfWindow(wnd);
}

// The next control up: through the window tree for a windowed control that has a window.
gui::TControl* ParentOf(gui::TControl* control)
{
    if (auto* windowed = dynamic_cast<gui::TWinControl*>(control); windowed && windowed->HandleAllocated()) {
        return clGetParentControlOfWindow(windowed->Handle());
    }
    return control->Parent();
}

// Looks only at components the control owns directly; with several controllers the first in
// component order wins.
TclCustomHintStyleController* OwnedController(gui::TControl* control)
{
    for (int i = 0; i < control->ComponentCount(); ++i) {
        if (auto* controller = dynamic_cast<TclCustomHintStyleController*>(control->Components(i))) {
            return controller;
        }
    }
    return nullptr;
}

}  // namespace

TclCustomHintStyleController* clGetActiveHintStyleController()
{
    if (!hintUnit) {
        return nullptr;
    }
    gui::TControl* target = HintTarget();
    // The climb begins above the target, so a controller owned by the hinted control itself does
    // not count.
    gui::TControl* control = target ? ParentOf(target) : nullptr;
    while (control) {
        if (TclCustomHintStyleController* controller = OwnedController(control)) {
            return controller;
        }
        auto* windowed = dynamic_cast<gui::TWinControl*>(control);
        // From here on the climb follows windows, not Parent; a control without a window ends it
        // and leaves the choice to the Global controllers.
        control = windowed && windowed->HandleAllocated() ? clGetParentControlOfWindow(windowed->Handle()) : nullptr;
    }
    // Walks backwards because new controllers stand at the end: with A and C Global and made in
    // the order A, B, C, the answer is C.
    for (auto it = hintUnit->controllers.rbegin(); it != hintUnit->controllers.rend(); ++it) {
        if ((*it)->Global()) {
            return *it;
        }
    }
    return nullptr;
}

namespace detail {

void InitializeHint()
{
    // Deleting null does nothing, so a first start and a repeated one take the same path, and each
    // begins with an empty list and a new tracker.
    delete hintUnit;
    hintUnit = new HintUnit;
    hintUnit->tracker = std::make_unique<TclHintedControlController>();
}

void FinalizeHint()
{
    if (!hintUnit) {
        return;
    }
    HintUnit* ending = hintUnit;
    if (!ending->controllers.empty()) {
        // A window that outlives the library is its owner's fault, but shut-down goes on: the hint class
        // and handler the controllers installed are put back and the controllers forget the list.
        std::fprintf(stderr, "editors: %zu hint style controller(s) still alive at shut-down\n",
                     ending->controllers.size());
        const classes::TClassInfo* current = gui::HintWindowClass();
        for (TclCustomHintStyleController* controller : ending->controllers) {
            // The class is put back only if one of the controllers' classes is in place now; a
            // class set by someone else stays. The front controller is the oldest alive, and a
            // later one may have saved a class that an earlier one installed. One swap is enough,
            // hence the break.
            if (current == &controller->GetHintWindowClass()) {
                ReplaceHintWindowClass(ending->controllers.front()->SavedHintWindowClass());
                break;
            }
        }
        // Unlink only sets a flag in the controller, so the list does not change during the loop.
        // It has to happen before the unit is deleted, because the controllers live on without it.
        for (TclCustomHintStyleController* controller : ending->controllers) {
            controller->Unlink();
        }
        if (ending->hooked && gui::Application()) {
            gui::Application()->OnShowHint = ending->savedShowHint;
        }
    }
    // Cleared before the delete, so code that runs while the unit is destroyed already finds the
    // library stopped.
    hintUnit = nullptr;
    delete ending;
}

}  // namespace detail

}  // namespace editors
