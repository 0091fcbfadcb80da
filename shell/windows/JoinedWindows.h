#pragma once
// What the project file gives the windows and takes from them: the analysis window's customer edits
// joined with the setup window's titles, currency and power buttons. The main window reads and writes
// projects through one of these; the developer tools that open projects use the same join.

#include "shell/ProjectWindows.h"

#include <string>

namespace analysis {
class TFANFORM;
}

namespace gui {
class TEdit;
}

namespace shell {

class TMULTIP;

class JoinedWindows final : public ProjectWindows {
public:
    JoinedWindows(analysis::TFANFORM& analysis, TMULTIP& setup);

    std::string CustomerText(CustomerEdit edit) const override;
    void SetCustomerText(CustomerEdit edit, const std::string& text) override;
    std::string CustomTitleText(int number) const override;
    void CheckCurrencyButton(CurrencyButton button) override;
    void SetCustomCurrencyText(const std::string& text) override;
    void CheckPowerButton(PowerButton button) override;

private:
    gui::TEdit& Edit(CustomerEdit edit) const;

    analysis::TFANFORM& analysis_;
    TMULTIP& setup_;
};

}  // namespace shell
