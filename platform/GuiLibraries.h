#pragma once
// The standard window classes and the four parts of the GUI class library, started in the program's order
// and ended in reverse, after the window system's start-up and before its shut-down. Header only and in
// no library, so that the program, the developer tools and the test fixtures start them in one order; a
// caller links every library named here.

#include "platform/commctrl/CommCtrl.h"
#include "platform/gui/controls/GuiControls.h"
#include "platform/gui/core/GuiCore.h"
#include "platform/gui/dialogs/GuiDialogs.h"
#include "platform/gui/graphics/GuiGraphics.h"

namespace gui {

// The parts in the order they stand on one another.
enum class GuiPart { Graphics = 1, Core, Controls, Dialogs };

// Starts the parts up to `top`; a caller links those only (the test binaries of the lower parts).
template <GuiPart top = GuiPart::Dialogs>
inline void StartGuiLibraries()
{
    // The standard window classes serve the controls; graphics alone draws without them.
    if constexpr (top >= GuiPart::Core)
        win::commctrl::initialize();
    graphics::initialize();
    if constexpr (top >= GuiPart::Core)
        core::initialize();
    if constexpr (top >= GuiPart::Controls)
        controls::initialize();
    if constexpr (top >= GuiPart::Dialogs)
        dialogs::initialize();
}

template <GuiPart top = GuiPart::Dialogs>
inline void EndGuiLibraries()
{
    if constexpr (top >= GuiPart::Dialogs)
        dialogs::finalize();
    if constexpr (top >= GuiPart::Controls)
        controls::finalize();
    if constexpr (top >= GuiPart::Core)
        core::finalize();
    graphics::finalize();
    if constexpr (top >= GuiPart::Core)
        win::commctrl::finalize();
}

}  // namespace gui
