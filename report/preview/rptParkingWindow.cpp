/*
 * Keeps one window for the whole process as a parent for native controls, and makes or destroys a
 * control's handle when a message asks for it. WndProc finds the control through ParkedControl and
 * leaves other messages to the form. FinalizeParkingWindow frees the controls from the window
 * before it goes.
 */
#include "report/preview/rptParkingWindow.h"

#include "platform/classes/Reflection.h"
#include "platform/wintypes/Messages.h"
#include "report/preview/detail/Units.h"

#include <memory>

namespace report {

namespace {

// Empty before the first call of rptParkingWindow and again after finalizing, when a further call
// would make a new window.
std::unique_ptr<TParentForm>& ParkingWindow()
{
    static std::unique_ptr<TParentForm> window;
    return window;
}

}  // namespace

TParentForm::TParentForm(classes::TComponent* owner) : gui::TForm(owner) {}

const classes::TClassInfo& TParentForm::StaticClass()
{
    static const classes::TClassInfo info("TParentForm", &gui::TForm::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

gui::TWinControl* TParentForm::ParkedControl(win::WPARAM value) const
{
    // The value is compared before anything is read through it.
    for (int i = 0; i < ControlCount(); ++i) {
        auto* control = dynamic_cast<gui::TWinControl*>(Controls(i));
        if (control && reinterpret_cast<win::WPARAM>(control) == value)
            return control;
    }
    return nullptr;
}

void TParentForm::WndProc(win::TMessage& message)
{
    if (message.Msg == WM_CREATEHANDLE || message.Msg == WM_DESTROYHANDLE) {
        if (gui::TWinControl* control = ParkedControl(message.WParam)) {
            if (message.Msg == WM_CREATEHANDLE)
                control->HandleNeeded();
            else
                control->DestroyHandle();
        }
        // Both requests end here, even when the value names no parked control.
        return;
    }
    gui::TForm::WndProc(message);
}

void TParentForm::DetachControls()
{
    // Taking the parent away removes the control from the list, so the count falls to zero.
    while (ControlCount() > 0)
        Controls(ControlCount() - 1)->SetParent(nullptr);
}

TParentForm* rptParkingWindow()
{
    std::unique_ptr<TParentForm>& window = ParkingWindow();
    if (!window) {
        window = std::make_unique<TParentForm>(nullptr);
        // The handle is made at once, since messages can be sent only to a window that has one.
        window->HandleNeeded();
    }
    return window.get();
}

void detail::FinalizeParkingWindow()
{
    if (std::unique_ptr<TParentForm>& window = ParkingWindow()) {
        window->DetachControls();
        window.reset();
    }
}

}  // namespace report
