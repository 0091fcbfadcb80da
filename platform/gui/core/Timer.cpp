/*
 * Delivers periodic OnTimer calls from the WM_TIMER messages of a hidden window that lives as long
 * as the object. The setters and Loaded lead to UpdateTimer, the one place that starts or stops
 * the system timer, and running_ records whether one exists. While the component loads nothing is
 * started; Loaded then starts the timer once, with the final values.
 */
#include "platform/gui/core/Timer.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"

namespace gui {

namespace {

constexpr win::UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(classes::TComponent* owner) : TComponent(owner)
{
    window_ = win::AllocateHWnd([this](win::TMessage& message) {
        if (message.Msg == win::WM_TIMER) {
            RunHandlingExceptions(this, [this] { Timer(); });
            return;
        }
        message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
    });
}

TTimer::~TTimer()
{
    // With enabled_ cleared first, UpdateTimer only kills the timer and starts no other before its
    // window goes.
    enabled_ = false;
    UpdateTimer();
    win::DeallocateHWnd(window_);
}

const classes::TClassInfo& TTimer::StaticClass()
{
    static const classes::TClassInfo info("TTimer", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TTimer>(c)
            .Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(1)
            .Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000)
            .Property("OnTimer", classes::NotifyEventType(), &TTimer::OnTimer, &TTimer::SetOnTimer);
    });
    return info;
}

void TTimer::UpdateTimer()
{
    // A new interval takes effect by killing and starting again, so the wait begins anew: after a
    // change from 1000 to 250 the next tick is due 250 ms later.
    if (running_) {
        win::KillTimer(window_, kTimerId);
        running_ = false;
    }
    if (interval_ != 0 && enabled_ && OnTimer && !HasState(classes::csLoading)) {
        if (!win::SetTimer(window_, kTimerId, interval_, nullptr)) {
            throw rtl::EOutOfResources("Not enough timers available");
        }
        running_ = true;
    }
}

void TTimer::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(std::uint32_t value)
{
    if (value != interval_) {
        interval_ = value;
        UpdateTimer();
    }
}

void TTimer::SetOnTimer(classes::TNotifyEvent value)
{
    OnTimer = value;
    UpdateTimer();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::Timer()
{
    if (OnTimer) {
        OnTimer(this);
    }
}

}  // namespace gui
