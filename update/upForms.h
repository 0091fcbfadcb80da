#pragma once
// The update windows as the update component sees them: the upgrade question, the download wizard with
// its finish page, and the login dialog. The program's windows are installed here; tests install their
// own. Without any, nothing is asked (the upgrade waits), no wizard shows and no login is given.

#include <string>

namespace update {

class TupUpdater;

class TupUpdaterWindows {
public:
    virtual ~TupUpdaterWindows() = default;

    // True when the user accepted the upgrade.
    virtual bool AskUpgrade(const std::string& releaseMessage) = 0;
    // The wizard is owned by the windows; it tells the updater when it closes (TupUpdater::WizardClosed)
    // and asks it to abort (TupUpdater::AbortUpgrade) when the user gives up.
    virtual void ShowWizard(TupUpdater& updater) = 0;
    virtual bool WizardShown() const = 0;
    virtual void ShowWizardFinishPage() = 0;
    // Closes the wizard without asking; nothing when none is shown.
    virtual void CloseWizard() = 0;
    // The texts and bars the download fills in.
    virtual void SetWizardFile(const std::string& fileField, const std::string& overall) = 0;
    virtual void SetWizardFileSize(const std::string& text) = 0;
    virtual void SetWizardProgress(int filePercent, int totalPercent, const std::string& rate,
                                   const std::string& timeLeft) = 0;
    // True for OK; the updater's HTTPUsername and HTTPPassword then hold what was typed.
    virtual bool AskHttpLogin(TupUpdater& updater) = 0;
};

TupUpdaterWindows* UpdaterWindows();
// Installs windows (null: none) and answers the ones installed before.
TupUpdaterWindows* SetUpdaterWindows(TupUpdaterWindows* windows);

}  // namespace update
