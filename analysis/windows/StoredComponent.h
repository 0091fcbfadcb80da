#pragma once
// The components a window's code works with, found in its stored data by name, and the program's other
// windows, found among the screen's forms by class name; every window of the program above the
// estimate finds them this way.

#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"

#include <string>

namespace analysis {

using gui::Stored;

// The made window of class windowClass, or null while none is made.
inline gui::TCustomForm* MadeWindow(const std::string& windowClass)
{
    gui::TScreen* screen = gui::Screen();
    for (int i = 0; screen && i < screen->CustomFormCount(); ++i)
        if (screen->CustomForms(i)->ClassName() == windowClass)
            return screen->CustomForms(i);
    return nullptr;
}

}  // namespace analysis
