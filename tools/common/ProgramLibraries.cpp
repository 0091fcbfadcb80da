/*
 * Starts the libraries first, then on a screen installs window dialogs as the dialog service, and
 * undoes this in reverse.
 */
#include "tools/common/ProgramLibraries.h"

#include "platform/display/Display.h"
#include "platform/gui/dialogs/WindowDialogs.h"
#include "platform/services/DialogService.h"

namespace tools {

ProgramLibraries::ProgramLibraries(Reach reach) : libraries_(reach)
{
    if (reach == Reach::Windows && win::display::OnScreen()) {
        dialogs_ = std::make_unique<gui::WindowDialogs>();
        previousDialogs_ = win::SetDialogService(dialogs_.get());
    }
}

ProgramLibraries::~ProgramLibraries()
{
    // The previous service goes back before the dialogs are destroyed, so the installed one is
    // never a dead object.
    if (dialogs_) {
        win::SetDialogService(previousDialogs_);
        dialogs_.reset();
    }
}

}  // namespace tools
