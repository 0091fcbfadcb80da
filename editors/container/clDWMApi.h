#pragma once
// Desktop composition, bound by name at start-up so that the program starts where the composition
// library is missing: the controls draw parts of their frames otherwise while the screen is composed.
// Systems of major version 5 or lower have no composition, and nothing is loaded there.

#include "platform/wintypes/Types.h"

namespace editors {

// Whether the composition library was loaded when the unit started.
bool clDwmLibraryLoaded();
// False without the library or its DwmIsCompositionEnabled; otherwise what that reports.
bool clDesktopCompositionOn();

namespace detail {
void InitializeDwmApi();
void FinalizeDwmApi();
// Binds as a system of that major version would; the start of the unit passes the system's own.
void BindDwmApi(win::DWORD majorVersion);
}  // namespace detail

}  // namespace editors
