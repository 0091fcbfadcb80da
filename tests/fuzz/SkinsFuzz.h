#pragma once
// The libraries the skin fuzz targets stand on, started once as the program starts them: the program's
// resources and skins included.

#include "controls/Controls.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include <cstdlib>

namespace fuzz {

inline void StartSkinLibraries()
{
    static const bool started = (testsupport::StartGuiLibraries(), resources::initialize(), controls::initialize(), std::atexit([] {
                                     controls::finalize();
                                     resources::finalize();
                                     testsupport::EndGuiLibraries();
                                 }),
                                 true);
    (void)started;
}

}  // namespace fuzz
