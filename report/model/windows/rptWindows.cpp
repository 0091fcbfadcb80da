/*
 * Holds one process-wide set of replaceable functions, through which report code obtains windows
 * it knows only by their abstract classes. A setter fills a slot; the matching create function
 * fetches the slot's content and calls it, handing ownership of the result to the caller. An empty
 * window slot yields null, so callers must test the result, whereas the control class and the
 * message pump have fallbacks here.
 */
#include "report/model/windows/rptWindows.h"

#include "platform/gui/core/CustomControl.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "report/model/detail/FactorySlot.h"
#include "report/model/windows/rptPasswordWindow.h"
#include "report/model/windows/rptPreviewWindow.h"
#include "report/model/windows/rptPrintWindow.h"
#include "report/model/windows/rptProgressWindow.h"

namespace report {

namespace {

struct WindowFactories {
    detail::FactorySlot<TrptPreviewWindowFactory> preview;
    detail::FactorySlot<TrptProgressWindowFactory> progress;
    detail::FactorySlot<TrptPasswordWindowFactory> password;
    detail::FactorySlot<TrptPrintWindowFactory> print;
    detail::FactorySlot<std::function<void()>> pump;
    detail::FactorySlot<const classes::TClassInfo& (*)()> previewControl;
};

// Built on the first call, so a setter may run during another unit's static initialization.
WindowFactories& Windows()
{
    static WindowFactories factories;
    return factories;
}

}  // namespace

void SetPreviewWindowFactory(TrptPreviewWindowFactory factory)
{
    Windows().preview.Set(std::move(factory));
}

void SetProgressWindowFactory(TrptProgressWindowFactory factory)
{
    Windows().progress.Set(std::move(factory));
}

void SetPasswordWindowFactory(TrptPasswordWindowFactory factory)
{
    Windows().password.Set(std::move(factory));
}

void SetPrintWindowFactory(TrptPrintWindowFactory factory)
{
    Windows().print.Set(std::move(factory));
}

void SetPreviewControlClass(const classes::TClassInfo& (*classOf)())
{
    Windows().previewControl.Set(classOf);
}

const classes::TClassInfo& PreviewControlClass()
{
    const auto classOf = Windows().previewControl.Get();
    return classOf ? classOf() : gui::TCustomControl::StaticClass();
}

std::unique_ptr<TrptPreviewWindow> CreatePreviewWindow(TrptReport& report)
{
    // The local copy keeps the function alive while it runs, even if the slot is replaced
    // meanwhile.
    const TrptPreviewWindowFactory factory = Windows().preview.Get();
    return factory ? factory(report) : nullptr;
}

std::unique_ptr<TrptProgressWindow> CreateProgressWindow()
{
    const TrptProgressWindowFactory factory = Windows().progress.Get();
    return factory ? factory() : nullptr;
}

std::unique_ptr<TrptPasswordWindow> CreatePasswordWindow()
{
    const TrptPasswordWindowFactory factory = Windows().password.Get();
    return factory ? factory() : nullptr;
}

std::unique_ptr<TrptPrintWindow> CreatePrintWindow()
{
    const TrptPrintWindowFactory factory = Windows().print.Get();
    return factory ? factory() : nullptr;
}

void SetMessagePump(std::function<void()> pump)
{
    Windows().pump.Set(std::move(pump));
}

void rptProcessMessages()
{
    // An installed pump replaces the loop below entirely, including its handling of the quit
    // message.
    if (const std::function<void()> pump = Windows().pump.Get())
        return pump();
    win::MSG msg;
    // The null window takes in messages for any window of this thread; the loop ends when the
    // queue is empty instead of waiting.
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        if (msg.message == win::WM_QUIT) {
            // Left for the loop that runs the program.
            win::PostQuitMessage(int(msg.wParam));
            // Going on would fetch the quit message just posted again, without end.
            return;
        }
        win::TranslateMessage(&msg);
        // Window procedures run inside this call, so handlers may re-enter report code before the
        // caller continues.
        win::DispatchMessage(&msg);
    }
}

}  // namespace report
