#pragma once
// Arbitrary scripts, expressions and templates get the script's system module alone: the library and
// report bindings reach files and windows (and the application object, which a target never frees).

#include "report/script/sc_iinterpreter.h"

namespace fuzz {

// After the libraries have started.
inline void KeepScriptsToTheSystemModule()
{
    for (int rank : {script::mrClasses, script::mrGraphics, script::mrForms, script::mrReport, script::mrDialogs,
                     script::mrIni})
        script::UnregisterRTTIModules(rank);
}

}  // namespace fuzz
