#include "analysis/windows/AnalysisHost.h"

#include <cstdio>
#include <string>

namespace analysis {
namespace {

class StderrHost final : public AnalysisHost {
public:
    void GetHelp(std::string_view topic) override { Say("help topic " + std::string(topic)); }
    void SaveProject() override { Say("save the project"); }
    void UpdateStatusBar() override { Say("refresh the status bar"); }
    void ShowSetupPage(int index) override { Say("setup page " + std::to_string(index)); }
    // Without a setup window there is nothing to print; the report just goes without.
    std::string CompanyInfoText() override { return {}; }
    std::string PreparedByText() override { return {}; }
    void ShowMailWindow() override { Say("show the e-mail window"); }

private:
    static void Say(const std::string& what) { std::fprintf(stderr, "analysis window: no host to %s\n", what.c_str()); }
};

StderrHost stderrHost;
AnalysisHost* installed = nullptr;

}  // namespace

AnalysisHost& Host() { return installed ? *installed : stderrHost; }

void InstallAnalysisHost(AnalysisHost* host) { installed = host; }

}  // namespace analysis
