#pragma once
// How a report reaches the windows the preview part builds: the creation functions of the preview
// window, the progress window, the password window and the print dialog (rptPreviewWindow.h,
// rptProgressWindow.h, rptPasswordWindow.h, rptPrintWindow.h), which the preview part sets at start-up and
// removes at shut-down (without one the report opens no such window); the class of the preview control;
// the screen's cursors; and the message pump.

#include <functional>
#include <memory>

namespace classes {
class TClassInfo;
}

namespace report {

class TrptPasswordWindow;
class TrptPreviewWindow;
class TrptPrintWindow;
class TrptProgressWindow;
class TrptReport;

// The screen's cursors the library's initialize() puts in: the hand that drags a page in the preview,
// the zoom and the format painter's.
constexpr int crHand = 150;
constexpr int crZoom = 151;
constexpr int crFormat = 152;

using TrptPreviewWindowFactory = std::function<std::unique_ptr<TrptPreviewWindow>(TrptReport& report)>;
using TrptProgressWindowFactory = std::function<std::unique_ptr<TrptProgressWindow>()>;
using TrptPasswordWindowFactory = std::function<std::unique_ptr<TrptPasswordWindow>()>;
using TrptPrintWindowFactory = std::function<std::unique_ptr<TrptPrintWindow>()>;

void SetPreviewWindowFactory(TrptPreviewWindowFactory factory);
void SetProgressWindowFactory(TrptProgressWindowFactory factory);
void SetPasswordWindowFactory(TrptPasswordWindowFactory factory);
void SetPrintWindowFactory(TrptPrintWindowFactory factory);
// The new window, or null without a creation function.
std::unique_ptr<TrptPreviewWindow> CreatePreviewWindow(TrptReport& report);
std::unique_ptr<TrptProgressWindow> CreateProgressWindow();
std::unique_ptr<TrptPasswordWindow> CreatePasswordWindow();
std::unique_ptr<TrptPrintWindow> CreatePrintWindow();

// The class of the preview control an application places on its own window, which the report publishes
// as its Preview: the preview part's, set at start-up; without one, the custom control class.
void SetPreviewControlClass(const classes::TClassInfo& (*classOf)());
const classes::TClassInfo& PreviewControlClass();

// Lets the calling thread's pending window messages through: by the function installed (the GUI
// application's, once there is one), otherwise by fetching and dispatching them from the window system.
void rptProcessMessages();
void SetMessagePump(std::function<void()> pump);

}  // namespace report
