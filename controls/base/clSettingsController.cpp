/*
 * Tells registered controls when the system's non-client metrics change, so that they can update
 * their scroll bar sizes. The controller listens through a window of its own, which exists only
 * while controls are registered: the first AddControl makes it and the last DropControl frees it.
 * One controller serves the process; it is made on first request and is gone after
 * EndSettingsController, when requests get null until the unit is started again.
 */
#include "controls/base/clControls.h"

#include "controls/detail/clControlsUnit.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Listeners.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <memory>

namespace controls {

namespace {

// The process-wide controller, made on first request while the unit runs.
struct SettingsUnit {
    bool ended = false;
    std::unique_ptr<TclSettingsController> controller;
};

SettingsUnit& Settings()
{
    static SettingsUnit unit;
    return unit;
}

}  // namespace

TclSettingsController::~TclSettingsController()
{
    if (window_) {
        win::DeallocateHWnd(window_);
    }
}

void TclSettingsController::AddControl(TclControl* control)
{
    // A control is listed once, so a single DropControl is enough to remove it.
    if (std::find(controls_.begin(), controls_.end(), control) != controls_.end()) {
        return;
    }
    controls_.push_back(control);
    if (!window_) {
        // Exceptions are handled inside the callback, so none passes through the system's window
        // procedure call.
        window_ = win::AllocateHWnd(
            [this](win::TMessage& message) { gui::RunHandlingExceptions(this, [&] { ProcessMessage(message); }); });
    }
}

void TclSettingsController::DropControl(TclControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (controls_.empty() && window_) {
        win::DeallocateHWnd(window_);
        window_ = nullptr;
    }
}

void TclSettingsController::ProcessMessage(win::TMessage& message)
{
    if (message.Msg == win::WM_SETTINGCHANGE && message.WParam == win::SPI_SETNONCLIENTMETRICS) {
        // Controls without a window are passed over. SendNotifyMessage does not wait for windows
        // of other threads.
        rtl::TellListeners(controls_, false, [](TclControl* control) {
            if (control->HandleAllocated()) {
                win::SendNotifyMessage(control->Handle(), CM_CLUPDATESCROLLBARSIZES, 0, 0);
            }
        });
    }
    message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
}

TclSettingsController* clGetSettingsController()
{
    SettingsUnit& unit = Settings();
    if (unit.ended) {
        return nullptr;
    }
    if (!unit.controller) {
        unit.controller = std::make_unique<TclSettingsController>();
    }
    return unit.controller.get();
}

namespace detail {

void StartSettingsController() { Settings().ended = false; }

void EndSettingsController()
{
    // Set before the reset, so that a request made while the controller is being destroyed gets
    // null instead of creating a new one.
    Settings().ended = true;
    Settings().controller.reset();
}

}  // namespace detail

}  // namespace controls
