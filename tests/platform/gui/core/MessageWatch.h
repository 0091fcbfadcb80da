#pragma once

// Installed over a control's window procedure, it records each message the control is given and passes it
// on, so a test can tell which messages reached the control.

#include "platform/gui/core/Control.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace guitest {

struct MessageWatch {
    gui::TWndMethod previous;
    std::vector<win::UINT> seen;

    void Start(gui::TControl* control)
    {
        previous = control->WindowProc;
        control->WindowProc = gui::TWndMethod::Of<&MessageWatch::Proc>(this);
    }
    void Stop(gui::TControl* control) { control->WindowProc = previous; }
    void Proc(win::TMessage& message)
    {
        seen.push_back(message.Msg);
        previous(message);
    }
    std::ptrdiff_t Count(win::UINT message) const { return std::count(seen.begin(), seen.end(), message); }
    bool Saw(win::UINT message) const { return Count(message) > 0; }
};

}  // namespace guitest
