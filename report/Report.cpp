#include "report/Report.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "report/engine/rptEngine.h"
#include "report/engine/rptExpression.h"
#include "report/model/detail/Units.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptDMPClass.h"
#include "report/model/rptDrawText.h"
#include "report/model/rptReportScript.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/rptWindows.h"
#include "report/pages/rptPreviewPages.h"
#include "report/preview/rptPassw.h"
#include "report/preview/rptPreview.h"
#include "report/preview/rptPreviewForm.h"
#include "report/preview/rptProgress.h"
#include "report/rptClassRTTI.h"

namespace report {

namespace {

// The creation functions of the parts built elsewhere, the message pump and the program folder start
// and end empty.
void ForgetInstalledParts()
{
    SetEngineFactory(nullptr);
    SetPreviewPagesFactory(nullptr);
    SetReportScriptFactory(nullptr);
    SetPreviewWindowFactory(nullptr);
    SetProgressWindowFactory(nullptr);
    SetPasswordWindowFactory(nullptr);
    SetMessagePump(nullptr);
    SetPreviewControlClass(nullptr);
    rptSetAppPath({});
}

// The windows of this library stand in for the seams the report opens them by; pending messages go
// through the application once there is one, so its idle and hint handling keep up.
void InstallWindows()
{
    SetProgressWindowFactory([] { return std::make_unique<TrptProgress>(nullptr); });
    SetPasswordWindowFactory([] { return std::make_unique<TrptPasswordForm>(nullptr); });
    SetPreviewWindowFactory([](TrptReport&) { return std::make_unique<TrptPreviewForm>(nullptr); });
    SetPreviewControlClass(&TrptPreview::StaticClass);
    if (gui::Application())
        SetMessagePump([] { gui::Application()->ProcessMessages(); });
    if (gui::TScreen* screen = gui::Screen()) {
        const win::HINSTANCE program = win::GetModuleHandle(nullptr);
        screen->SetCursors(crHand, win::LoadCursor(program, "rptHAND"));
        screen->SetCursors(crZoom, win::LoadCursor(program, "rptZOOM"));
        screen->SetCursors(crFormat, win::LoadCursor(program, "rptFORMAT"));
    }
}

}  // namespace

void initialize()
{
    ForgetInstalledParts();
    InstallEngine();
    RegisterPreviewPages();
    detail::InitializeScriptBinding();
    detail::InitializeClassRTTI();
    detail::InitializeResources();
    detail::InitializeReportClasses();
    detail::InitializeDrawText();
    detail::InitializePropertyEditors();
    detail::InitializeDMPClasses();
    rptGetResources().PushScriptMessages();
    detail::InitializeDialogPage();
    detail::InitializePreviewForm();
    InstallWindows();
}

void finalize()
{
    detail::FinalizePreviewForm();
    detail::FinalizeDialogPage();
    detail::FinalizeParkingWindow();
    detail::FinalizeSearchDialog();
    detail::FinalizePreviewWorkspace();
    detail::FinalizeDMPClasses();
    detail::FinalizePrinters();
    detail::FinalizeDrawText();
    detail::FinalizeReportClasses();
    detail::FinalizeRegistries();
    detail::FinalizeResources();
    detail::FinalizeClassRTTI();
    ForgetInstalledParts();
}

}  // namespace report
