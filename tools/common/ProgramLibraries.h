#pragma once
// The libraries a developer tool starts, in the program's order, and ends in reverse: the platform
// layer, the program's resources, the libraries of the windows, translation and the estimator (whose
// start gives the program-wide state its start values, InitGlobals), then the start of the program's own
// windows (their classes and the values their units own). On a screen the dialogs are
// windows, as the program shows them; without one they go to the standard error stream.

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
    enum class Reach {
        // What the estimate and the project file need: no window system.
        Estimate,
        // Everything the program's windows need, the display included.
        Windows,
    };

    // win::EDisplayError when the display cannot be opened; what was started is ended again.
    explicit ProgramLibraries(Reach reach);
    ~ProgramLibraries();
    ProgramLibraries(const ProgramLibraries&) = delete;
    ProgramLibraries& operator=(const ProgramLibraries&) = delete;

private:
    void EndPlatform();

    Reach reach_;
    std::unique_ptr<gui::WindowDialogs> dialogs_;  // while on a screen
    win::DialogService* previousDialogs_ = nullptr;
};

}  // namespace tools
