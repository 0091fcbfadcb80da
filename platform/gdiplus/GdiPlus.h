#pragma once
// Start-up and shut-down of the GDI+ imaging and the image lists: both drop every image list and any
// drag in progress. Runs after the GDI's start-up and before its shut-down, since the lists keep their
// bitmaps in the GDI's table. Start-up also offers GDI+ as the library "gdiplus.dll" with every entry
// point the program binds by name (platform/services/Modules.h); shut-down withdraws it.

#include "platform/services/Modules.h"

#include <vector>

namespace win::gdiplus {

// What "gdiplus.dll" offers, in the order the program binds it.
std::vector<ModuleProc> GdiPlusEntryPoints();

void initialize();
void finalize();

}  // namespace win::gdiplus
