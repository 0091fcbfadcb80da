#pragma once
// The analysis windows reach what lives above them (the help viewer, the main window's Save and status
// bar, the setup window and the texts the report takes from it) through this seam: the program block
// installs the main window, a developer tool a host of its own (app::AnalysisSeams). Until one is
// installed, every action writes one line to stderr and the texts are empty.

#include <string>
#include <string_view>

namespace analysis {

class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;
    virtual void GetHelp(std::string_view topic) = 0;
    virtual void SaveProject() = 0;
    virtual void UpdateStatusBar() = 0;
    virtual void ShowSetupPage(int index) = 0;
    // The setup window's "Company Address Information" and "Prepared by" texts, whole, as the report
    // prints them.
    virtual std::string CompanyInfoText() = 0;
    virtual std::string PreparedByText() = 0;
    // The e-mail window, modally: it attaches the energy report itself.
    virtual void ShowMailWindow() = 0;
};

// The host of a window without a main window above it: every action writes one line to stderr, and the
// texts are empty. Host() answers one of these while no host is installed; a developer tool's host
// builds on it.
class StderrHost : public AnalysisHost {
public:
    void GetHelp(std::string_view topic) override;
    void SaveProject() override;
    void UpdateStatusBar() override;
    void ShowSetupPage(int index) override;
    std::string CompanyInfoText() override { return {}; }
    std::string PreparedByText() override { return {}; }
    void ShowMailWindow() override;
};

// The installed host, or the stderr one.
AnalysisHost& Host();

// Installs `host` (not owned; it outlives its installation); nullptr goes back to the stderr host.
void InstallAnalysisHost(AnalysisHost* host);

}  // namespace analysis
