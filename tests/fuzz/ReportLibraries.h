#pragma once
// The libraries a report stands on, started in the program's order, for the fuzzers that lay out, run,
// draw or edit reports. They stay up for the fuzzer's whole run.

#include "report/Report.h"
#include "report/script/Script.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

namespace fuzz {

inline void StartReportLibraries()
{
    testsupport::StartGuiLibraries();
    resources::initialize();
    script::initialize();
    report::initialize();
}

}  // namespace fuzz
