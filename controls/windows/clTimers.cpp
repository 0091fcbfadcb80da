/*
 * Multiplexes timers on one hidden window, using each timer's address as its id. Start and Stop
 * keep three things in step: the system timer, the running_ flag and the shared list of running
 * ids. WM_TIMER reaches the hidden window, which looks the id up in that list before calling
 * FireTimer.
 */
#include "controls/windows/clWindows.h"

#include "controls/detail/clWindowsUnit.h"

#include "platform/win/Timers.h"

#include <algorithm>

namespace controls {

namespace {

// Compares ids only and never dereferences one, so it can be asked about a timer that has been
// destroyed.
bool IsRunningTimer(win::UINT_PTR id)
{
    const auto& list = detail::WindowsState().runningTimers;
    return std::find(list.begin(), list.end(), id) != list.end();
}

class TclTimerWindow : public TclMessageWindow {
protected:
    void ProcessMessage(win::TMessage& message) override
    {
        if (message.Msg != win::WM_TIMER) {
            TclMessageWindow::ProcessMessage(message);
            return;
        }
        // The id is the timer's address; only a timer still in the running list is touched.
        if (IsRunningTimer(message.WParam)) {
            reinterpret_cast<TclTimer*>(message.WParam)->FireTimer();
        }
    }
};

}  // namespace

TclMessageWindow* clGetTimerWindow()
{
    detail::WindowsUnit& unit = detail::WindowsState();
    // Tested before creation, so a timer started during shutdown cannot bring the window back.
    if (unit.ended) {
        return nullptr;
    }
    if (!unit.timerWindow) {
        unit.timerWindow = std::make_unique<TclTimerWindow>();
    }
    return unit.timerWindow.get();
}

TclTimer::TclTimer(classes::TComponent* owner) : TComponent(owner) {}

// Takes the address out of the running list, since a WM_TIMER already queued can still arrive
// after the timer is gone.
TclTimer::~TclTimer() { Stop(); }

const classes::TClassInfo& TclTimer::StaticClass()
{
    static const classes::TClassInfo info("TclTimer", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        // The defaults equal the field initialisers in the class; change them together.
        classes::ClassBuilder<TclTimer>(c)
            .Property("Enabled", &TclTimer::Enabled, &TclTimer::SetEnabled).Default(1)
            .Property("Interval", &TclTimer::Interval, &TclTimer::SetInterval).Default(1000)
            .Property("OnTimer", classes::NotifyEventType(), &TclTimer::onTimer_, &TclTimer::SetOnTimer);
    });
    return info;
}

void TclTimer::Stop()
{
    if (!running_) {
        return;
    }
    running_ = false;
    auto& list = detail::WindowsState().runningTimers;
    list.erase(std::remove(list.begin(), list.end(), TimerId()), list.end());
    // Reads the window directly instead of through clGetTimerWindow, so stopping never creates
    // one; after the unit has ended there is none left to ask.
    if (TclMessageWindow* window = detail::WindowsState().timerWindow.get()) {
        win::KillTimer(window->Handle(), TimerId());
    }
}

void TclTimer::Start()
{
    if (!enabled_ || running_ || !onTimer_) {
        return;
    }
    TclMessageWindow* window = clGetTimerWindow();
    // If there is no window or SetTimer returns 0, the timer stays marked as not running and a
    // later Start can try again.
    if (window && win::SetTimer(window->Handle(), TimerId(), interval_, nullptr)) {
        running_ = true;
        detail::WindowsState().runningTimers.push_back(TimerId());
    }
}

void TclTimer::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        // Start returns at once when the timer was just disabled, so this pair serves both
        // directions.
        Stop();
        Start();
    }
}

void TclTimer::SetInterval(std::uint32_t value)
{
    if (value != interval_ && value != 0) {
        interval_ = value;
        // The system timer took its interval when it was set, so a running one is restarted and
        // counts the new interval from now.
        Stop();
        Start();
    }
}

void TclTimer::SetOnTimer(const classes::TNotifyEvent& value)
{
    // Clearing the handler stops the timer, because Start refuses to run without one.
    onTimer_ = value;
    Stop();
    Start();
}

void TclTimer::FireTimer()
{
    if (onTimer_) {
        onTimer_(this);
    }
}

}  // namespace controls
