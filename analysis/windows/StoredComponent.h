#pragma once
// The components a window's code works with, found in its stored data by name, and the program's other
// windows, found among the screen's forms by class name; every window of the program above the
// estimate finds them this way.

#include "platform/gui/core/Form.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/Exceptions.h"

#include <string>

namespace analysis {

// The component of the stored window called name, of class T; a window whose stored data lacks it
// cannot work and is refused.
template <class T>
T* Stored(gui::TForm& window, const std::string& name)
{
    auto* component = dynamic_cast<T*>(window.FindComponent(name));
    if (!component)
        throw rtl::EReadError("The stored data of " + window.ClassName() + " has no " + name + " of class "
                              + T::StaticClass().Name());
    return component;
}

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
