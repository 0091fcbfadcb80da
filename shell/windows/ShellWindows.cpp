/*
 * Brings the program's windows to their starting state and takes them down again.
 * InitializeWindows clears Forms(), registers the window classes, then sets the global values that
 * the start windows and the formula calculators begin with. FinalizeWindows withdraws the same
 * classes in the reverse order and clears Forms() once more, so the two functions must be kept in
 * step.
 */
#include "shell/windows/ShellWindows.h"

#include "platform/classes/ClassRegistry.h"
#include "shell/windows/About.h"
#include "shell/windows/AppSelect.h"
#include "shell/windows/AutoUpdateNote.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/Flform.h"
#include "shell/windows/Guide.h"
#include "shell/windows/Loadscr.h"
#include "shell/windows/MULT.h"
#include "shell/windows/ProgramForms.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/Welcome.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "shell/windows/mailit.h"

namespace shell {

namespace {

// The start windows' results, as no window has reported one yet.
void ResetStartResults()
{
    GuideProceed = 0;
    SaveDialogResult = 2;
}

}  // namespace

void InitializeWindows()
{
    // Assigning an empty value drops whatever an earlier run of this function or of the program
    // left there, before a class is registered.
    Forms() = {};
    classes::RegisterClass(TForm1::StaticClass());
    classes::RegisterClass(TLOADING::StaticClass());
    classes::RegisterClass(TWelc::StaticClass());
    classes::RegisterClass(TAPPSEL2::StaticClass());
    classes::RegisterClass(TGuideIt::StaticClass());
    classes::RegisterClass(TSaveDialogMsg::StaticClass());
    classes::RegisterClass(TAboutBox::StaticClass());
    classes::RegisterClass(TCLG::StaticClass());
    classes::RegisterClasses({&TFM::StaticClass(), &TFM2::StaticClass()});
    classes::RegisterClass(TMULTIP::StaticClass());
    classes::RegisterClass(TProxyForm::StaticClass());
    classes::RegisterClass(TAutoUpdateSelection::StaticClass());
    classes::RegisterClass(TEMAILREPORT::StaticClass());
    // These starts write globals and stored values rather than registrations. InitializeWelcome,
    // for one, sets both the language index and WelcomeChoice to 0.
    InitializeWelcome();
    InitializeLogo();
    ResetStartResults();
    InitializeEnglishFormulas();
    InitializeMetricFormulas();
}

// A class added to InitializeWindows needs its counterpart here, at the mirrored position:
// TEMAILREPORT is registered last and so leaves first.
void FinalizeWindows()
{
    classes::UnRegisterClass(TEMAILREPORT::StaticClass());
    classes::UnRegisterClass(TAutoUpdateSelection::StaticClass());
    classes::UnRegisterClass(TProxyForm::StaticClass());
    classes::UnRegisterClass(TMULTIP::StaticClass());
    classes::UnRegisterClass(TFM2::StaticClass());
    classes::UnRegisterClass(TFM::StaticClass());
    classes::UnRegisterClass(TCLG::StaticClass());
    classes::UnRegisterClass(TAboutBox::StaticClass());
    classes::UnRegisterClass(TSaveDialogMsg::StaticClass());
    classes::UnRegisterClass(TGuideIt::StaticClass());
    classes::UnRegisterClass(TAPPSEL2::StaticClass());
    classes::UnRegisterClass(TWelc::StaticClass());
    classes::UnRegisterClass(TLOADING::StaticClass());
    classes::UnRegisterClass(TForm1::StaticClass());
    Forms() = {};
}

}  // namespace shell
