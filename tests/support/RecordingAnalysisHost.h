#pragma once
// The host of the analysis windows for tests: it records what a window asks of the windows above it,
// one line a call ("help TOPIC", "save", "status", "setup N", "mail"), and runs onSave while saving; the setup
// window's report texts are the test's.

#include "analysis/windows/AnalysisHost.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct RecordingAnalysisHost final : analysis::AnalysisHost {
    std::vector<std::string> calls;
    std::function<void()> onSave;
    std::string companyInfo;
    std::string preparedBy;
    void GetHelp(std::string_view topic) override { calls.push_back("help " + std::string(topic)); }
    void SaveProject() override
    {
        calls.push_back("save");
        if (onSave)
            onSave();
    }
    void UpdateStatusBar() override { calls.push_back("status"); }
    void ShowSetupPage(int index) override { calls.push_back("setup " + std::to_string(index)); }
    std::string CompanyInfoText() override { return companyInfo; }
    std::string PreparedByText() override { return preparedBy; }
    void ShowMailWindow() override { calls.push_back("mail"); }
};

}  // namespace testsupport
