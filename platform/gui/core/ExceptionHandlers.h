#pragma once
// The stack of the application's exception handlers. The application has one handler slot
// (TApplication::OnException): the windows that install a handler stack them, and a window that goes gives
// the slot back to the handler it replaced (the about box's, after the first-run window's), so no error
// ever calls into a freed window and none goes unhandled while a handler lives.

#include "platform/gui/core/Application.h"

namespace gui {

// Puts the owner's handler on the stack and into the slot.
void PushExceptionHandler(const void* owner, TExceptionEvent handler);
// Takes the owner's handler off the stack wherever it lies; the slot shows the top one left, unless code
// outside the stack replaced it meanwhile.
void PopExceptionHandler(const void* owner);

// A window's AppExceptionHandler as the application's exception event.
template <class Window>
void PushExceptionHandlerOf(Window* window)
{
    PushExceptionHandler(window, TExceptionEvent::template Of<&Window::AppExceptionHandler>(window));
}

}  // namespace gui
