#pragma once
// Starts and ends every library the GUI class library stands on, and it, in the order of the program.
// StartWindowLibraries stops below the class library, for tests of one of its parts.

#include "platform/DrawingLibraries.h"
#include "platform/GuiLibraries.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/Rtl.h"
#include "platform/win/Win.h"

// The test binaries of the class library's lower parts start (and link) only the parts up to their own.
#ifndef RIVUVE_GUI_PARTS
#define RIVUVE_GUI_PARTS Dialogs
#endif

namespace testsupport {

inline void StartWindowLibraries()
{
    rtl::initialize();
    classes::initialize();
    win::StartDrawingLibraries();
    win::initialize();
}

inline void EndWindowLibraries()
{
    win::finalize();
    win::EndDrawingLibraries();
    classes::finalize();
}

inline void StartGuiLibraries()
{
    StartWindowLibraries();
    gui::StartGuiLibraries<gui::GuiPart::RIVUVE_GUI_PARTS>();
}

inline void EndGuiLibraries()
{
    gui::EndGuiLibraries<gui::GuiPart::RIVUVE_GUI_PARTS>();
    EndWindowLibraries();
}

}  // namespace testsupport
