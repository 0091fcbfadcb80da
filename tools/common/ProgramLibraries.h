#pragma once
// The libraries a developer tool starts, as the program starts them (app::Libraries), and ends in
// reverse. On a screen the dialogs are windows, as the program shows them; without one they go to the
// standard error stream.

#include "app/Libraries.h"

#include <memory>

namespace gui {
class WindowDialogs;
}

namespace win {
class DialogService;
}

namespace tools {

class ProgramLibraries {
public:
    using Reach = app::Libraries::Reach;

    // win::EDisplayError when the display cannot be opened; what was started is ended again.
    explicit ProgramLibraries(Reach reach);
    ~ProgramLibraries();
    ProgramLibraries(const ProgramLibraries&) = delete;
    ProgramLibraries& operator=(const ProgramLibraries&) = delete;

private:
    app::Libraries libraries_;
    std::unique_ptr<gui::WindowDialogs> dialogs_;  // while on a screen
    win::DialogService* previousDialogs_ = nullptr;
};

}  // namespace tools
