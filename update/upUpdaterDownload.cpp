// The download of the queue (steps 3 to 7 of the workflow): one file after another as ".uTMP" files,
// their events, the restart through the helper and the abort.

#include "update/upUpdater.h"

#include "update/upForms.h"
#include "update/upUpgrader.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/DialogService.h"
#include "platform/win/MessageQueue.h"

#include <cmath>

namespace update {

namespace {

// HandleStep accepts each value only in its own phase: EvaluateStep in Phase::Evaluating,
// NextFileStep in Phase::Download.
enum Step : win::WPARAM { EvaluateStep, NextFileStep };

bool WizardOpen()
{
    return UpdaterWindows() && UpdaterWindows()->WizardShown();
}

}  // namespace

// Posting instead of calling lets the transfer's event handler return before the next step begins.
// The generation travels along so that HandleStep can drop a step posted before an abort.
void TupUpdater::PostStep(int step)
{
    win::PostMessage(window_, StepMessage, win::WPARAM(step), win::LPARAM(generation_));
}

// Starts at most one transfer per call. The end of that transfer, or its being skipped, posts
// NextFileStep, and HandleStep then comes back here with first false until index_ has passed the
// last queue line.
void TupUpdater::DownloadNextFile(bool first)
{
    if (first) {
        phase_ = Phase::Download;
        TupCustomHTTP::SetCacheOptions(cacheOptions_);
        index_ = 0;
        if (wizard_->Enabled && UpdaterWindows())
            UpdaterWindows()->ShowWizard(*this);
    } else {
        ++index_;
    }
    // An empty queue goes to FinishUpgrade on the first call already, since index_ 0 is not below
    // a count of 0.
    if (index_ >= queue_.Count()) {
        FinishUpgrade();
        return;
    }
    const std::string address = queue_.NamePart(index_);
    if (WizardOpen())
        UpdaterWindows()->SetWizardFile("Update Server, File: " + update::FileNameOfAddress(address),
                                        FormatUpgraderString(9, {index_ + 1, queue_.Count()}));
    // The expanded path is written back into the queue because RunUpgrader later saves these
    // values for the helper; lines not reached yet still hold their macros.
    std::string target = queue_.ValuePart(index_);
    if (!target.empty()) {
        target = ExpandFolderMacros(target, true);
        CreateFolders(target);
        queue_.SetValuePart(index_, target);
    } else {
        target = UpgraderProgramFolder() + update::FileNameOfAddress(address);
    }
    // HandleHeaderInfo cuts exactly these five characters off again to find the installed file, so
    // the suffix and the number there must change together.
    currentTarget_ = target + ".uTMP";
    // Both values belong to one file. Without the reset, a file whose headers bring no date would
    // take the time of the file before it, and progress would be reported before its answer was
    // accepted.
    currentFileTime_ = 0;
    fileAnswered_ = false;
    SetURL(address);
    SetOutputFileName(currentTarget_);
    if (!Start())
        StopTransfer();
}

void TupUpdater::FinishUpgrade()
{
    phase_ = Phase::Finishing;
    if (WizardOpen()) {
        UpdaterWindows()->ShowWizardFinishPage();
        // Zero means no time limit: SignalWait on waitEvent_ or the end of the application
        // finishes the wait. Messages run meanwhile, so AbortUpgrade may have been called inside
        // it, hence the test of aborted_ afterwards.
        WaitWithMessages(waitEvent_, 0, true);
        if (aborted_)
            return;
    }
    // Must be set before RestartApplication, which deletes the downloaded files while this is
    // still false.
    upgradeFinished_ = true;
    bool restartImmediately = true;
    if (OnEndUpgrade)
        OnEndUpgrade(this, restartImmediately);
    if (restartImmediately)
        RestartApplication("");
    else
        EndWorkflow();
}

void TupUpdater::RestartApplication(const std::string& params)
{
    if (!upgradeFinished_)
        DeleteTempFiles();
    // The method is appended as one digit, so its ordinal must stay below 10: ordinal 2 adds '2'
    // to restartParams_. Text given by the caller is used unchanged.
    const std::string text = params.empty() ? restartParams_ + char('0' + int(upgradeMethod_)) : params;
    std::string reason;
    const bool started = RunUpgrader(text, queue_, reason);
    EndWorkflow();
    if (!started) {
        // The downloaded files stay: the program goes on as it was, and says why nothing changed.
        win::MessageBox(FormatUpgraderString(InstallFailedMessage, {reason}), LoadUpgraderString(0), win::MB_ICONERROR);
        return;
    }
    // An assigned handler takes over closing entirely; CloseApplication is not called in addition.
    if (OnDoOwnCloseAppMethod)
        OnDoOwnCloseAppMethod(this);
    else
        CloseApplication();
}

// Ends the transfer without counting as an abort: aborted_ and generation_ stay as they are, no
// files are deleted here and OnAborted is not raised. Phase::Idle is enough to make HandleStep
// ignore a step still waiting.
void TupUpdater::StopTransfer()
{
    phase_ = Phase::Idle;
    SignalWait(waitEvent_);
    Abort(false, false);
    if (WizardOpen())
        UpdaterWindows()->CloseWizard();
}

void TupUpdater::AbortUpgrade()
{
    // The state changes before the wait is signalled and the transfer aborted, so FinishUpgrade
    // finds aborted_ set when its wait returns, and events that arrive during Abort are ignored.
    // The new generation invalidates the steps already posted.
    aborted_ = true;
    ++generation_;
    phase_ = Phase::Idle;
    SignalWait(waitEvent_);
    // The partial file goes too: an abort leaves nothing of the update behind.
    Abort(true, false);
    if (WizardOpen())
        UpdaterWindows()->CloseWizard();
    DeleteTempFiles();
    if (OnAborted)
        OnAborted(this);
}

// Works in two passes: by file mask in the program folder, then by the queue for targets
// elsewhere.
void TupUpdater::DeleteTempFiles()
{
    auto remove = [](const std::string& stored) {
        rtl::DeleteFile(stored);
        rtl::DeleteFile(stored + ".part");
    };
    const std::string folder = UpgraderProgramFolder();
    rtl::TSearchRec found;
    // The search pattern is wider than wanted, so each name is matched again: "a.uTMP" and
    // "a.uTMP.part" go, "a.uTMPx" stays.
    for (int result = rtl::FindFirst(folder + "*.uTMP*", rtl::faAnyFile & ~rtl::faDirectory, found); result == 0;
         result = rtl::FindNext(found))
        if (rtl::MatchesMask(found.Name, "*.uTMP") || rtl::MatchesMask(found.Name, "*.uTMP.part"))
            rtl::DeleteFile(folder + found.Name);
    rtl::FindClose(found);
    // Targets in other folders were proved to lie in the program's or an allowed folder.
    for (int index = 0; index < queue_.Count(); ++index) {
        // The value may still contain macros if its file was never started, so it is expanded here
        // as in DownloadNextFile. Values for which InstallTargetOf yields no target are passed
        // over.
        const std::string target = queue_.ValuePart(index);
        if (!target.empty() && !InstallTargetOf(queue_.NamePart(index) + "=" + target).target.empty())
            remove(ExpandFolderMacros(target, true) + ".uTMP");
    }
}

// --- the events of a transfer ---

void TupUpdater::HandleHeaderInfo(TObject*, std::int32_t statusCode, const std::string&, const std::string&,
                                  const std::string&, const std::string&, std::int32_t contentLength,
                                  const std::string&, rtl::TDateTime, rtl::TDateTime lastModified, rtl::TDateTime,
                                  const std::string&, bool& continueTransfer)
{
    // Leaving here keeps the caller's continueTransfer and leaves fileAnswered_ false, so
    // HandleTransferProgress reports nothing for such an answer.
    if (phase_ != Phase::Download || aborted_ || (statusCode != 200 && statusCode != 206))
        return;
    fileAnswered_ = true;
    currentFileTime_ = lastModified;
    if (WizardOpen())
        UpdaterWindows()->SetWizardFileSize(FormatUpgraderString(6, {double(contentLength) / 1024.0}));
    bool canUpgrade = true;
    const std::string stored = currentTarget_.substr(0, currentTarget_.size() - 5);
    // A file is skipped only when its size equals the installed one. The program itself, a queue
    // of one file and an answer of length 0 are exempt. An installed file that cannot be opened
    // has size -1, which differs from a real length, so it is loaded.
    if (miscFilesUpgrade_ == mfuOnlyIfSizeDifferent && contentLength != 0 && queue_.Count() > 1
        && !rtl::SameFileName(stored, UpgraderProgramPath()) && rtl::FileExists(stored))
        canUpgrade = std::int64_t(contentLength) != GetFileSize64(stored);
    // The handler receives the result of the size test as its default and may overrule it either
    // way.
    if (OnFileStart)
        OnFileStart(this, URL(), contentLength, lastModified, canUpgrade);
    continueTransfer = canUpgrade;
}

// A skipped file gets no file time and no OnFileDone; the queue simply moves on.
void TupUpdater::HandleFileSkipped(TObject*)
{
    if (phase_ == Phase::Download && !aborted_)
        PostStep(NextFileStep);
}

void TupUpdater::HandleTransferDone(TObject*, const std::string&, std::int32_t, rtl::TStream* data)
{
    if (aborted_)
        return;
    // The information file only has its text stored here; missing or empty data gives an empty
    // text. The phase changes before the step is posted because HandleStep evaluates only in
    // Phase::Evaluating.
    if (phase_ == Phase::InfoFile) {
        pendingInfoText_.assign(std::size_t(data ? data->Size() : 0), '\0');
        if (data && !pendingInfoText_.empty())
            data->ReadBuffer(pendingInfoText_.data(), std::int64_t(pendingInfoText_.size()));
        phase_ = Phase::Evaluating;
        PostStep(EvaluateStep);
        return;
    }
    if (phase_ != Phase::Download)
        return;
    // Zero means that the server gave no usable date, and the file then keeps the time of its
    // download. The -1 leaves the access time alone.
    if (currentFileTime_ != 0)
        SetFileTimes(currentTarget_, currentFileTime_, currentFileTime_, -1);
    if (OnFileDone)
        OnFileDone(this, currentTarget_);
    PostStep(NextFileStep);
}

void TupUpdater::HandleTransferProgress(TObject*, const std::string&, std::int32_t fileSize,
                                        std::int32_t bytesReceived, std::int32_t elapsedTime, std::int32_t timeLeft,
                                        std::uint8_t percentDone, float transferRate, rtl::TStream*)
{
    if (phase_ != Phase::Download || aborted_ || !fileAnswered_)
        return;
    const int count = queue_.Count();
    // Each file has an equal share, whatever its size. For the second of 3 files at 50 percent
    // this is 50 / 3 = 16 plus 33 for the file before, together 49; the last file at 100 percent
    // gives 33 + 67 = 100.
    const auto total = std::uint8_t(percentDone / count + int(std::nearbyint(index_ * 100.0 / count)));
    if (OnProgress)
        OnProgress(this, URL(), fileSize, bytesReceived, elapsedTime, timeLeft, percentDone, total, transferRate);
    // The time left is split into hours, minutes and seconds: 3725 becomes 1, 2 and 5.
    if (WizardOpen())
        UpdaterWindows()->SetWizardProgress(
            percentDone, total, FormatUpgraderString(7, {double(transferRate)}),
            FormatUpgraderString(8, {timeLeft / 3600, (timeLeft / 60) % 60, timeLeft % 60}));
}

void TupUpdater::HandleTransferAborted(TObject*)
{
    // The worker may have stored a piece after the abort's own clean-up.
    if (aborted_)
        DeleteTempFiles();
}

void TupUpdater::LostFile(std::int32_t status)
{
    // Without a handler or a message the answer stays false and the upgrade is aborted. When the
    // message is enabled, the user's choice replaces the handler's.
    bool continueUpgrade = false;
    if (OnLostFile)
        OnLostFile(this, URL(), status, continueUpgrade);
    if (HasMessage(mLostFile))
        continueUpgrade = win::MessageBox(FormatUpgraderString(28, {FileNameOfAddress()}),
                                          LoadUpgraderString(21) + " #" + std::to_string(status),
                                          win::MB_YESNO | win::MB_ICONWARNING | win::MB_SYSTEMMODAL)
                          == win::IDYES;
    // Continuing means going on with the next file; the lost one is not tried again.
    if (continueUpgrade)
        PostStep(NextFileStep);
    else
        AbortUpgrade();
}

void TupUpdater::HandleStep(win::WPARAM step, win::LPARAM generation)
{
    if (std::uintptr_t(generation) != generation_ || aborted_)
        return;
    // The exchange empties pendingInfoText_ before the evaluation starts, so the same text cannot
    // be evaluated twice.
    if (step == EvaluateStep && phase_ == Phase::Evaluating)
        ProcessInfoFile(std::exchange(pendingInfoText_, std::string()));
    else if (step == NextFileStep && phase_ == Phase::Download)
        DownloadNextFile(false);
}

}  // namespace update
