#pragma once
// Every library's start, in the program's order, and its end in reverse: the platform layer lowest
// first, the program's resources, the control foundation (its units include the skins), the page
// control, the editors, the bars, the auxiliary components, translation, the report library with its
// script engine and export filters, the update component, then the program's own units: the analysis
// windows' state, the estimator's globals (InitGlobals) and the program's windows (the welcome and
// formula units among them). The program block starts them all; a developer tool that only estimates
// starts the few it needs, in the same order.

#include <cstddef>

namespace app {

class Libraries {
public:
    enum class Reach {
        // What the estimate and the project file need: no window system.
        Estimate,
        // Everything the program's windows need, the display included.
        Windows,
    };

    // win::EDisplayError when the display cannot be opened; whatever was started is ended again.
    explicit Libraries(Reach reach = Reach::Windows);
    // Ends every library in reverse; a failure to write the settings out is told on stderr.
    ~Libraries();
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;

    // Ends every library now, once; the destructor then has nothing left to do. For the program's end
    // on a fatal error, which leaves through the process's exit.
    void End();

private:
    Reach reach_;
    std::size_t started_ = 0;
};

}  // namespace app
