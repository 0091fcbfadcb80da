/*
 * Keeps one hidden-purpose window handle whose messages all get default processing, created at the
 * first request and shared through the unit's state.
 */
#include "controls/windows/clWindows.h"

#include "controls/detail/clWindowsUnit.h"

#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"

namespace controls {

TclMessageWindow::TclMessageWindow()
    : handle_(win::AllocateHWnd([this](win::TMessage& message) { ProcessMessage(message); }))
{
}

TclMessageWindow::~TclMessageWindow() { win::DeallocateHWnd(handle_); }

void TclMessageWindow::ProcessMessage(win::TMessage& message)
{
    message.Result = win::DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

// Returns null once the unit has ended, so callers must test the result; the unit owns the window
// and callers must not delete it.
TclMessageWindow* clGetMessageWindow()
{
    detail::WindowsUnit& unit = detail::WindowsState();
    if (unit.ended) {
        return nullptr;
    }
    if (!unit.messageWindow) {
        unit.messageWindow = std::make_unique<TclMessageWindow>();
    }
    return unit.messageWindow.get();
}

}  // namespace controls
