#pragma once
// The library's windows find their stored components by name.

#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <string>

namespace report::detail {

// The component of the stored window called name, of class T; a window without it cannot work.
template <class T>
T* Stored(gui::TForm& window, const std::string& name)
{
    auto* component = dynamic_cast<T*>(window.FindComponent(name));
    if (!component)
        throw rtl::EReadError("The stored data of " + window.ClassName() + " has no " + name + " of class "
                              + T::StaticClass().Name());
    return component;
}

}  // namespace report::detail
