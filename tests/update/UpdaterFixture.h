#pragma once
// An update component in a scratch program folder, against the tests' web server: the dialog service
// and the launcher record what they were asked, the update windows are a script, and every event of
// the component is logged by name in the order it fired.

#include "update/upForms.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"
#include "update/upUpgrader.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/update/HttpServer.h"
#include "tests/update/TransferRecorder.h"

#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"
#include "platform/services/Launcher.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace update_test {

using update::TupUpdater;

// The update windows as a script: what they were asked, and the user's answers.
class ScriptedUpdaterWindows final : public update::TupUpdaterWindows {
public:
    struct Login {
        std::string username;
        std::string password;
        bool ok;
    };

    ScriptedUpdaterWindows()
        : window_(win::AllocateHWnd([this](win::TMessage& message) { FinishPageAnswered(message); }))
    {
    }
    ~ScriptedUpdaterWindows() override { win::DeallocateHWnd(window_); }

    bool AskUpgrade(const std::string& releaseMessage, const std::vector<std::string>& files) override
    {
        asked.push_back("AskUpgrade " + releaseMessage);
        filesNamed = files;
        return acceptUpgrade;
    }
    void ShowWizard(TupUpdater& updater) override
    {
        asked.push_back("ShowWizard");
        updater_ = &updater;
        shown_ = true;
    }
    bool WizardShown() const override { return shown_; }
    void ShowWizardFinishPage() override
    {
        asked.push_back("FinishPage");
        // The user reads the page and presses a button once the wait for it runs.
        win::PostMessage(window_, win::WM_USER, 0, 0);
    }
    void CloseWizard() override
    {
        if (shown_)
            asked.push_back("CloseWizard");
        shown_ = false;
    }
    void SetWizardFile(const std::string& fileField, const std::string& overall) override
    {
        asked.push_back(fileField + " | " + overall);
    }
    void SetWizardFileSize(const std::string& text) override { asked.push_back(text); }
    void SetWizardProgress(int, int totalPercent, const std::string&, const std::string&) override
    {
        totals.push_back(totalPercent);
    }
    bool AskHttpLogin(TupUpdater& updater) override
    {
        asked.push_back("AskHttpLogin " + update::FormatUpgraderString(29, {updater.FileNameOfAddress()}));
        if (whileAskingLogin)
            whileAskingLogin();
        if (logins.empty())
            return false;
        const Login login = logins.front();
        logins.pop_front();
        if (login.ok) {
            updater.SetHTTPUsername(login.username);
            updater.SetHTTPPassword(login.password);
        }
        return login.ok;
    }

    bool acceptUpgrade = true;
    // The finish page's answer: OK, or giving up (which aborts).
    bool finishWithOk = true;
    std::deque<Login> logins;
    // What happens while the user is at the login dialog (its modal loop runs the program's messages).
    std::function<void()> whileAskingLogin;
    std::vector<std::string> asked;
    // The files the last upgrade question named.
    std::vector<std::string> filesNamed;
    std::vector<int> totals;

private:
    void FinishPageAnswered(win::TMessage& message)
    {
        if (message.Msg != win::WM_USER || !updater_)
            return;
        if (!finishWithOk)
            updater_->AbortUpgrade();
        CloseWizard();
        updater_->WizardClosed();
    }

    win::HWND window_;
    TupUpdater* updater_ = nullptr;
    bool shown_ = false;
};

class UpdaterFixture : public ::testing::Test {
protected:
    UpdaterFixture()
    {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            environment_.Set(name, std::nullopt);
        // The tests' own authority, whose certificate the https server's was signed with, is the only one
        // trusted.
        environment_.Set("RIVUVE_CA_FILE", FixtureFolder() + "ca.pem");
        std::filesystem::create_directories(scratch_.Path("program"));
        std::filesystem::create_directories(scratch_.Path("tmp"));
        environment_.Set("RIVUVE_TMPDIR", scratch_.Path("tmp"));
        update::SetUpgraderProgramPath(ProgramFolder() + "rivuve");
        update::SetUpgraderMessagesOn(1);
        previousWindows_ = update::SetUpdaterWindows(&windows);
        updater = std::make_unique<TupUpdater>(nullptr);
        updater->SetVersionNumber("1.02.00");
        updater->SetVersionControl(update::byNumber);
        updater->SetShowMessages(update::AllUpdaterMessages);
        updater->SetInfoFileURL(Scenario("newer"));
        LogEvents();
    }
    ~UpdaterFixture() override
    {
        updater.reset();
        update::SetUpdaterWindows(previousWindows_);
        update::SetUpgraderMessagesOn(0);
        update::SetUpgraderProgramPath(rtl::ProgramFileName());
    }

    static std::string Scenario(const std::string& name, const std::string& file = "KORVA.inf")
    {
        return HttpBase() + "/scenario/" + name + "/" + file;
    }
    // An information file made of text; "{base}" stands for the server's address (https for the secure
    // server's).
    static std::string Echo(const std::string& text, const std::string& server = HttpBase());
    // An address of the server that redirects to location.
    static std::string Moved(const std::string& location, const std::string& server = HttpBase());
    std::string ProgramFolder() const { return scratch_.Path("program/"); }
    std::string TempFolder() const { return scratch_.Path("tmp/rivuve-" + std::to_string(::getuid()) + "/"); }

    // Starts a check that asks and downloads, and runs messages until the component is idle again.
    // False when it did not end within 20 s.
    bool RunCheck();
    // The request lines ("GET /path") the server saw since the last check began.
    std::vector<std::string> RequestsSinceCheck() const
    {
        std::vector<std::string> all = RequestsSoFar();
        return std::vector<std::string>(all.begin() + std::ptrdiff_t(std::min(requestsBefore_, all.size())), all.end());
    }
    static std::vector<std::string> RequestsSoFar();
    // The names of the files in the program folder, its sub-folders included, relative to it.
    std::vector<std::string> ProgramFiles() const;

    testsupport::EnvironmentGuard environment_;
    testsupport::ScratchFolder scratch_;
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService dialogService{dialogs};
    win::RecordingLauncher launcher;
    win::ScopedLauncher launcherGuard{launcher};
    ScriptedUpdaterWindows windows;
    std::unique_ptr<TupUpdater> updater;
    std::vector<std::string> events;
    std::string beginMessage;
    std::vector<std::string> doneFiles;

private:
    using TObject = classes::TObject;
    void LogEvents();
    void Note(const char* name) { events.emplace_back(name); }
    void BeginUpgrade(TObject*, const std::string& message, update::TupUpgradeMethod, update::TupStringList*, bool&)
    {
        Note("OnBeginUpgrade");
        beginMessage = message;
    }
    void EndUpgrade(TObject*, bool&) { Note("OnEndUpgrade"); }
    void LaterUpgrade(TObject*) { Note("OnLaterUpgrade"); }
    void Progress(TObject*, const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t,
                  std::uint8_t, float)
    {
        if (events.empty() || events.back() != "OnProgress")
            Note("OnProgress");
    }
    void FileStart(TObject*, const std::string&, std::int32_t, rtl::TDateTime, bool&) { Note("OnFileStart"); }
    void FileDone(TObject*, const std::string& fileName)
    {
        Note("OnFileDone");
        doneFiles.push_back(fileName);
    }
    void CloseProgram(TObject*) { Note("OnDoOwnCloseAppMethod"); }
    void AfterRestart(TObject*) { Note("OnAfterRestart"); }
    void Aborted(TObject*) { Note("OnAborted"); }
    void ConnLost(TObject*) { Note("OnConnLost"); }
    void HostUnreachable(TObject*, const std::string&, const std::string&) { Note("OnHostUnreachable"); }
    void NoUpdateAvailable(TObject*) { Note("OnNoUpdateAvailable"); }
    void NoInfoFile(TObject*) { Note("OnNoInfoFile"); }
    void LostFile(TObject*, const std::string&, std::int32_t, bool&) { Note("OnLostFile"); }
    void PasswordRequest(TObject*, const std::string&, bool&) { Note("OnPasswordRequest"); }

    update::TupUpdaterWindows* previousWindows_ = nullptr;
    std::size_t requestsBefore_ = 0;
};

}  // namespace update_test
