// A small program that updates itself, built at two versions for the update tests' whole road: with
// "check <address>" it checks that address, downloads without asking and hands over to the restart
// helper; started again it notes what it sees. Every line it notes goes to "demo-report.txt" beside it:
// how it started, OnAfterRestart, and every message box.

#include "update/Update.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Waits.h"

#include <fstream>
#include <string>

namespace helper_resources {
void initialize();
void finalize();
}  // namespace helper_resources

namespace {

void Note(const std::string& line)
{
    // Opened for appending and closed at the end of the statement, so the runs before and after
    // the restart add to one report, and the version in front tells them apart.
    std::ofstream(rtl::ProgramFolder() + "demo-report.txt", std::ios::app) << DEMO_VERSION << ": " << line << "\n";
}

class NotedDialogs final : public win::DialogService {
public:
    // Answers at once with the default button, so an unattended run is not held up by a box. The
    // title is not noted.
    int MessageBox(const std::string& text, const std::string&, unsigned type) override
    {
        Note("message " + text);
        return win::DefaultMessageBoxAnswer(type);
    }
};

// The event handlers just set flags, which the loop in Run polls. Loaded is made public here so
// that Run can call it.
class DemoUpdater final : public update::TupUpdater {
public:
    using TupUpdater::TupUpdater;
    using TupUpdater::Loaded;

    void AfterRestart(classes::TObject*) { Note("OnAfterRestart"); }
    void CloseProgram(classes::TObject*) { closing = true; }
    void Ended(classes::TObject*) { ended = true; }

    // Set when the updater wants the program to close for the helper, which Run counts as success;
    // ended covers the four ways a check stops without an update.
    bool closing = false;
    bool ended = false;
};

int Run()
{
    std::string arguments;
    for (int index = 1; index <= rtl::ParamCount(); ++index)
        arguments += " [" + rtl::ParamStr(index) + "]";
    Note("started" + arguments);

    DemoUpdater updater(nullptr);
    updater.SetVersionNumber(DEMO_VERSION);
    updater.SetVersionControl(update::byNumber);
    // The message numbers are bit positions, so this clears the one question that would wait for
    // an answer before the download.
    updater.SetShowMessages(update::AllUpdaterMessages & ~(1u << update::mAskUpgrade));
    updater.Wizard()->Enabled = false;
    updater.OnAfterRestart = update::TupUpdater::NotifyEvent::Of<&DemoUpdater::AfterRestart>(&updater);
    updater.OnDoOwnCloseAppMethod = update::TupUpdater::NotifyEvent::Of<&DemoUpdater::CloseProgram>(&updater);
    for (auto* event : {&updater.OnNoInfoFile, &updater.OnNoUpdateAvailable, &updater.OnAborted, &updater.OnConnLost})
        *event = update::TupUpdater::NotifyEvent::Of<&DemoUpdater::Ended>(&updater);
    // Called after the handlers are connected, so that OnAfterRestart has a listener. It also runs
    // on a start without "check", which ends just below.
    updater.Loaded();
    if (rtl::ParamCount() != 2 || rtl::ParamStr(1) != "check")
        return 0;

    updater.SetInfoFileURL(rtl::ParamStr(2));
    updater.CheckUpdate(false);
    // Thirty seconds at most; if neither flag is set by then, Run returns 1.
    const std::uint64_t deadline = rtl::GetTickCount64() + 30000;
    while (!updater.closing && !updater.ended && rtl::GetTickCount64() < deadline) {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(&msg);
        // Waits for new messages, but no longer than 50 ms, so that the flags and the deadline are
        // looked at again even when no message arrives.
        win::MsgWaitForMultipleObjects(0, nullptr, win::FALSE, 50, win::QS_ALLINPUT);
    }
    Note(updater.closing ? "closing for the helper" : "no update installed");
    return updater.closing ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    rtl::SetCommandLine(argc, argv);
    testsupport::StartGuiLibraries();
    NotedDialogs dialogs;
    // Installed before the updater can show a box, and cleared at the end while the local object
    // still exists. The other parts end in the reverse of their starting order.
    win::SetDialogService(&dialogs);
    resources::initialize();
    helper_resources::initialize();
    update::initialize();
    const int code = Run();
    update::finalize();
    helper_resources::finalize();
    resources::finalize();
    win::SetDialogService(nullptr);
    testsupport::EndGuiLibraries();
    return code;
}
