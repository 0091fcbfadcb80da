#include "analysis/Analysis.h"

#include "analysis/Globals.h"
#include "analysis/ParamTable.h"

namespace analysis {

void initialize()
{
    InitGlobals();
    // Not InitGlobals' own: the registry and the logo chooser fill them, but a second start of the
    // library must not find the first run's values.
    FirstRun = false;
    ShowWelcome = false;
    LogoFileName.clear();
}

void finalize()
{
    ParamTable.Clear();
    ShadowParamTable.Clear();
    DefinedParamCount = 0;
    EndGlobals();
}

}  // namespace analysis
