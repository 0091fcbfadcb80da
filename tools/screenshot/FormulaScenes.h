#pragma once
// The screenshot tool's scenes of the formula windows, made as the program makes them, with the values
// they start the run with:
//   formulas-0 .. formulas-4  the English window on page 0 .. 4, reached with its Next Page button
//   formulas2-0               the metric window on its first page

#include "AnalysisScenes.h"

#include <memory>
#include <string>

namespace screenshot {

// Makes and shows the scene; null for a name that is not one of these.
std::unique_ptr<AnalysisScene> MakeFormulaScene(const std::string& name);

}  // namespace screenshot
