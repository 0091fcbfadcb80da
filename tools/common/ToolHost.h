#pragma once
// What the analysis window asks of the windows above it in a developer tool, which has no main window:
// the report prints the setup window's company and preparer texts and the e-mail window shows modally,
// as in the program; help, Save and the setup window are named on stderr, as without a host, and there
// is no status bar to refresh. The tools install it with the report output through app::AnalysisSeams.

#include "analysis/windows/AnalysisHost.h"

#include <string>

namespace tools {

class ProgramWindows;

class ToolHost final : public analysis::StderrHost {
public:
    // windows (not owned) outlive this.
    explicit ToolHost(const ProgramWindows& windows) : windows_(windows) {}

    void UpdateStatusBar() override {}
    std::string CompanyInfoText() override;
    std::string PreparedByText() override;
    void ShowMailWindow() override;

private:
    const ProgramWindows& windows_;
};

}  // namespace tools
