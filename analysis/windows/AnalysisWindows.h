#pragma once
// Start of the analysis windows' units, before the estimator's (whose InitGlobals follows): the chart
// style the graph-style chooser starts with and the analysis window's export state.

namespace analysis {

// ChartStyle 5 (bar) and no RTF export under way.
void InitializeWindows();
// The end of the analysis windows' units: the kept company logo goes while its picture class is there.
void FinalizeWindows();

}  // namespace analysis
