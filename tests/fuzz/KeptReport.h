#pragma once
// A silent report made on first use and kept for the whole run: making one (its script's classes) costs
// more than what an input of the targets that share it does with it.

#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"

namespace fuzz {

inline report::TrptReport& KeptReport()
{
    static report::TrptReport& kept = []() -> report::TrptReport& {
        auto* made = new report::TrptReport(nullptr);
        made->EngineOptions()->NewSilentMode = report::simSilent;
        return *made;
    }();
    return kept;
}

}  // namespace fuzz
