/*
 * Connects the report library to this part's windows through global hooks: factories for the
 * preview, progress, password and print windows, a message pump and the preview control's class.
 * Start-up clears the hooks, registers the units' classes and only then installs the hooks;
 * shut-down undoes the units and clears the hooks last.
 */
#include "report/preview/ReportPreview.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "report/model/windows/rptWindows.h"
#include "report/preview/detail/Units.h"
#include "report/preview/rptPassw.h"
#include "report/preview/rptPreview.h"
#include "report/preview/rptPreviewForm.h"
#include "report/preview/rptPrintDialog.h"
#include "report/preview/rptProgress.h"

#include <memory>

namespace report::preview {

namespace {

// Clearing first matters on a repeated start: the pump is installed only when an application
// exists, so an earlier pump would otherwise stay in place.
void ForgetWindows()
{
    SetPreviewWindowFactory(nullptr);
    SetProgressWindowFactory(nullptr);
    SetPasswordWindowFactory(nullptr);
    SetPrintWindowFactory(nullptr);
    SetMessagePump(nullptr);
    SetPreviewControlClass(nullptr);
}

// The windows of this part stand in for the seams the report opens them by; pending messages go
// through the application once there is one, so its idle and hint handling keep up.
void InstallWindows()
{
    SetProgressWindowFactory([] { return std::make_unique<TrptProgress>(nullptr); });
    SetPasswordWindowFactory([] { return std::make_unique<TrptPasswordForm>(nullptr); });
    SetPrintWindowFactory([] { return std::make_unique<TrptPrintDialog>(nullptr); });
    SetPreviewWindowFactory([](TrptReport&) { return std::make_unique<TrptPreviewForm>(nullptr); });
    SetPreviewControlClass(&TrptPreview::StaticClass);
    // The application is tested once here but fetched anew at each call, so it has to outlive the
    // installed pump.
    if (gui::Application())
        SetMessagePump([] { gui::Application()->ProcessMessages(); });
    if (gui::TScreen* screen = gui::Screen()) {
        // A null module name gives the handle of the running executable, so the cursor resources
        // must be linked into the program itself.
        const win::HINSTANCE program = win::GetModuleHandle(nullptr);
        screen->SetCursors(crHand, win::LoadCursor(program, "rptHAND"));
        screen->SetCursors(crZoom, win::LoadCursor(program, "rptZOOM"));
        screen->SetCursors(crFormat, win::LoadCursor(program, "rptFORMAT"));
    }
}

}  // namespace

void initialize()
{
    ForgetWindows();
    detail::InitializePropertyEditors();
    detail::InitializeDialogPage();
    detail::InitializePreviewForm();
    InstallWindows();
}

void finalize()
{
    // The preview form and the dialog page go in the reverse of their start-up order.
    detail::FinalizePreviewForm();
    detail::FinalizeDialogPage();
    detail::FinalizeParkingWindow();
    detail::FinalizeSearchDialog();
    detail::FinalizePreviewWorkspace();
    ForgetWindows();
}

}  // namespace report::preview
