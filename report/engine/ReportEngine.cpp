/*
 * Installs the engine and then its script binding on start-up, and on shut-down sets the script
 * and engine factories to null.
 */
#include "report/engine/ReportEngine.h"

#include "report/engine/rptEngine.h"
#include "report/engine/rptScriptBinding.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptReportScript.h"

namespace report::engine {

void initialize()
{
    InstallEngine();
    detail::InitializeScriptBinding();
}

void finalize()
{
    SetReportScriptFactory(nullptr);
    SetEngineFactory(nullptr);
}

}  // namespace report::engine
