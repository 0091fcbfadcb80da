#pragma once
// TupUpdater: the update workflow on top of the HTTP transfer. It fetches the update information file,
// compares the version it announces with the running one, asks the user, downloads the listed files as
// ".uTMP" files one after another behind the wizard, and hands them to the restart helper, which puts
// them in place and starts the program again. Every event runs on the GUI thread.
//
// An update is fetched over https only (or plain http from this machine: see IsSecureUpdateAddress),
// with every certificate verified. An information file is trusted with nothing it cannot prove: before
// anything is downloaded every queue line must name such an address and a target that, its symbolic
// links followed, lies inside the program folder, or inside the temporary folder when it begins with
// "%temp%"; otherwise the check ends as if there were no information file, with a message naming the
// address or the line. The upgrade question names the files the update replaces, from the queue.

#include "update/upHTTP.h"
#include "update/upMessages.h"
#include "update/upUtils.h"

#include "platform/classes/Persistent.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Method.h"
#include "platform/wintypes/Messages.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TPicture;
}

namespace update {

enum TupUpgradeMethod { umSelfUpgrade, umUseExternalSetup, umRedirectToURL };
enum TupMiscFilesUpgradeBehavior { mfuAlwaysDownload, mfuOnlyIfSizeDifferent };
enum TupUpdaterShowMessage {
    mAskUpgrade,
    mConnLost,
    mHostUnreachable,
    mLostFile,
    mNoInfoFile,
    mNoUpdateAvailable,
    mPasswordRequest,
};
using TupUpdaterShowMessages = std::uint8_t;  // bit 1 << TupUpdaterShowMessage
constexpr TupUpdaterShowMessages AllUpdaterMessages = 127;

const classes::TTypeInfo& ShowMessagesType();

// The most lines an information file may queue.
constexpr int MaxQueueLines = 1000;

// False when every line of the queue can be installed; otherwise true with the first line that cannot
// (with more than MaxQueueLines lines, the first one past the limit).
bool FindUninstallableLine(const TupStringList& queue, std::string& line);
// The folder a target lies in and the target itself, both normalised ('/' only, no repeated
// separators), as the check sees them; empty when the target is refused. For the fuzz target's proof.
struct TupInstallTarget {
    std::string folder;
    std::string target;
};
TupInstallTarget InstallTargetOf(const std::string& line);

class TupUpdaterInfo : public classes::TPersistent {
public:
    TupUpdaterInfo();
    ~TupUpdaterInfo() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;

    rtl::TStrings* Files() const { return files_.get(); }
    void SetFiles(rtl::TStrings* value);
    TupUpgradeMethod UpgradeMethod = umSelfUpgrade;
    std::string UpgradeMsg;

private:
    std::unique_ptr<rtl::TStringList> files_;
};

class TupUpdaterWizard : public classes::TPersistent {
public:
    TupUpdaterWizard();
    ~TupUpdaterWizard() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;

    bool Enabled = true;
    bool HideFileLocation = false;
    bool StayOnTop = true;
    TupUpdaterLanguage Language() const { return language_; }
    // Selects the language's messages at once; wlAuto detects the language.
    void SetLanguage(TupUpdaterLanguage value);
    // Replaces the wizard's header picture when it holds a graphic.
    gui::TPicture* Pic118x218() const { return picture_.get(); }
    void SetPic118x218(gui::TPicture* value);

private:
    TupUpdaterLanguage language_ = wlAuto;
    std::unique_ptr<gui::TPicture> picture_;
};

class TupUpdater : public TupCustomHTTP {
public:
    using TObject = classes::TObject;
    using NotifyEvent = rtl::Method<void(TObject* sender)>;
    using BeginUpgradeEvent = rtl::Method<void(TObject* sender, const std::string& upgradeMsg,
                                               TupUpgradeMethod upgradeMethod, TupStringList* files, bool& canUpgrade)>;
    using EndUpgradeEvent = rtl::Method<void(TObject* sender, bool& restartImediately)>;
    using ProgressEvent = rtl::Method<void(TObject* sender, const std::string& fileURL, std::int32_t fileSize,
                                           std::int32_t bytesRead, std::int32_t elapsedTime,
                                           std::int32_t estimatedTimeLeft, std::uint8_t percentsDone,
                                           std::uint8_t totalPercentsDone, float transferRate)>;
    using FileStartEvent = rtl::Method<void(TObject* sender, const std::string& fileURL, std::int32_t fileSize,
                                            rtl::TDateTime fileTime, bool& canUpgrade)>;
    using FileDoneEvent = rtl::Method<void(TObject* sender, const std::string& fileName)>;
    using HostUnreachableEvent = rtl::Method<void(TObject* sender, const std::string& url, const std::string& hostname)>;
    using LostFileEvent = rtl::Method<void(TObject* sender, const std::string& fileURL, std::int32_t errorCode,
                                           bool& continueUpgrade)>;
    using PasswordRequestEvent = rtl::Method<void(TObject* sender, const std::string& realm, bool& tryAgain)>;

    static constexpr const char* DefaultRestartParams = "/afterupgrade";

    explicit TupUpdater(classes::TComponent* owner);
    ~TupUpdater() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Starts a check. With checkOnly it waits for the answer while messages are processed and stops after
    // OnBeginUpgrade; True when a newer version was found and OnBeginUpgrade let it be. Refused (False,
    // nothing changed) while a check or an upgrade of this component is under way.
    bool CheckUpdate(bool checkOnly);
    void AbortUpgrade();
    // Empty params: RestartParams and the upgrade method's digit.
    void RestartApplication(const std::string& params);
    // The wizard has closed: a wait on it ends.
    void WizardClosed();
    // Whether a check or an upgrade is under way.
    bool Busy() const { return phase_ != Phase::Idle; }

    // The cache options of the files; the information file is always asked for afresh.
    TupCacheOptions CacheOptions() const { return cacheOptions_; }
    void SetCacheOptions(TupCacheOptions value) { cacheOptions_ = value; }
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value);
    std::int32_t AutoCheckDelay() const { return autoCheckDelay_; }
    void SetAutoCheckDelay(std::int32_t value) { autoCheckDelay_ = value; }
    TupUpdaterInfo* InfoFile() const { return infoFile_.get(); }
    void SetInfoFile(TupUpdaterInfo* value) { infoFile_->Assign(value); }
    const std::string& InfoFileURL() const { return infoFileURL_; }
    void SetInfoFileURL(const std::string& value) { infoFileURL_ = value; }
    TupUpdaterVersionControl VersionControl() const { return versionControl_; }
    void SetVersionControl(TupUpdaterVersionControl value) { versionControl_ = value; }
    const std::string& VersionDate() const { return versionDate_; }
    void SetVersionDate(const std::string& value) { versionDate_ = value; }
    bool VersionDateAutoSet() const { return versionDateAutoSet_; }
    void SetVersionDateAutoSet(bool value);
    const std::string& VersionNumber() const { return versionNumber_; }
    void SetVersionNumber(const std::string& value) { versionNumber_ = value; }
    TupMiscFilesUpgradeBehavior MiscFilesUpgrade() const { return miscFilesUpgrade_; }
    void SetMiscFilesUpgrade(TupMiscFilesUpgradeBehavior value) { miscFilesUpgrade_ = value; }
    const std::string& RestartParams() const { return restartParams_; }
    // An empty value is kept as one blank.
    void SetRestartParams(const std::string& value) { restartParams_ = value.empty() ? " " : value; }
    TupUpdaterShowMessages ShowMessages() const { return showMessages_; }
    void SetShowMessages(TupUpdaterShowMessages value) { showMessages_ = value; }
    TupUpdaterWizard* Wizard() const { return wizard_.get(); }
    void SetWizard(TupUpdaterWizard* value) { wizard_->Assign(value); }

    win::HWND WindowHandle() const { return window_; }

    BeginUpgradeEvent OnBeginUpgrade;
    EndUpgradeEvent OnEndUpgrade;
    NotifyEvent OnLaterUpgrade;
    ProgressEvent OnProgress;
    FileStartEvent OnFileStart;
    FileDoneEvent OnFileDone;
    NotifyEvent OnDoOwnCloseAppMethod;
    NotifyEvent OnAfterRestart;
    NotifyEvent OnAborted;
    NotifyEvent OnConnLost;
    HostUnreachableEvent OnHostUnreachable;
    NotifyEvent OnNoUpdateAvailable;
    NotifyEvent OnNoInfoFile;
    LostFileEvent OnLostFile;
    PasswordRequestEvent OnPasswordRequest;

protected:
    void Loaded() override;
    virtual void HandleComponentMessage(win::TMessage& message);

private:
    enum class Phase { Idle, InfoFile, Evaluating, Download, Finishing };
    // Posted to the hidden window: the next step of the workflow, once the transfer before it has ended.
    static constexpr win::UINT StepMessage = win::WM_USER + 1;

    bool IsRestartParamsStored() const { return restartParams_ != DefaultRestartParams; }
    bool HasMessage(TupUpdaterShowMessage message) const { return (showMessages_ & (1u << message)) != 0; }
    void InstallHttpHandlers();
    void ResetAutoCheckTimer();
    void AutoCheckTimer();
    void EndWorkflow();

    // Check and evaluation (upUpdaterCheck.cpp).
    void ProcessInfoFile(const std::string& text);
    void DecideUpgrade(const std::string& message);
    void ReportNoUpdate();
    void ReportUninstallable(const std::string& line);
    // OnNoInfoFile, and the message (which names what) when mNoInfoFile is shown.
    void ReportRefused(int message, const std::string& what);
    // The targets of the queue, which the upgrade question names; none for a redirect to a web page.
    std::vector<std::string> FilesToReplace() const;
    void NoInfoFile();

    // Download, restart and abort (upUpdaterDownload.cpp).
    // Runs a step after the transfer that led to it has ended, outside its events.
    void PostStep(int step);
    void DownloadNextFile(bool first);
    void FinishUpgrade();
    void StopTransfer();
    void DeleteTempFiles();

    // The HTTP part's events.
    void HandleHeaderInfo(TObject* sender, std::int32_t statusCode, const std::string& rawHeaders,
                          const std::string& contentType, const std::string& contentLanguage,
                          const std::string& contentEncoding, std::int32_t contentLength, const std::string& location,
                          rtl::TDateTime date, rtl::TDateTime lastModified, rtl::TDateTime expires,
                          const std::string& eTag, bool& continueTransfer);
    void HandleTransferDone(TObject* sender, const std::string& contentType, std::int32_t fileSize, rtl::TStream* data);
    void HandleFileSkipped(TObject* sender);
    void HandleTransferProgress(TObject* sender, const std::string& contentType, std::int32_t fileSize,
                                std::int32_t bytesReceived, std::int32_t elapsedTime, std::int32_t timeLeft,
                                std::uint8_t percentDone, float transferRate, rtl::TStream* data);
    void HandleConnectionLost(TObject* sender, const std::string& contentType, std::int32_t fileSize,
                              std::int32_t bytesTransferred, rtl::TStream* data);
    void HandleHostUnreachable(TObject* sender);
    void HandleHTTPError(TObject* sender, std::int32_t errorCode, rtl::TStream* data);
    void HandleOutputError(TObject* sender, const std::string& fileName, const std::string& reason);
    void HandleTransferAborted(TObject* sender);
    void HandleStep(win::WPARAM step, win::LPARAM generation);
    void HandlePasswordRequest(TObject* sender, const std::string& realm, bool& tryAgain);
    void LostFile(std::int32_t status);

    TupCacheOptions cacheOptions_ =
        OptionBit(coReloadIfNoExpireInformation) | OptionBit(coReloadUpdatedObjects) | OptionBit(coCreateTempFilesIfCantCache);
    bool autoCheck_ = false;
    std::int32_t autoCheckDelay_ = 10000;
    std::unique_ptr<TupUpdaterInfo> infoFile_;
    std::string infoFileURL_ = "https://";
    TupUpdaterVersionControl versionControl_ = byDate;
    std::string versionDate_;
    bool versionDateAutoSet_ = true;
    std::string versionNumber_;
    TupMiscFilesUpgradeBehavior miscFilesUpgrade_ = mfuAlwaysDownload;
    std::string restartParams_ = DefaultRestartParams;
    TupUpdaterShowMessages showMessages_ = 75;
    std::unique_ptr<TupUpdaterWizard> wizard_;

    win::HWND window_ = nullptr;
    Phase phase_ = Phase::Idle;
    bool updateFound_ = false;
    bool checkOnly_ = false;
    bool autoCheckBusy_ = false;
    bool startedByTimer_ = false;
    bool aborted_ = false;
    bool upgradeFinished_ = false;
    TupUpgradeMethod upgradeMethod_ = umSelfUpgrade;
    TupStringList queue_;
    int index_ = 0;
    std::string currentTarget_;
    rtl::TDateTime currentFileTime_ = 0;
    bool fileAnswered_ = false;  // the server answers with the file, not with an error page
    std::string pendingInfoText_;
    win::HANDLE waitEvent_ = NoWaitEvent;
    // Counts checks and aborts, so a step posted for one never runs in another.
    std::uintptr_t generation_ = 0;
};

}  // namespace update
