#include "tests/update/UpdaterFixture.h"

#include <sstream>

namespace update_test {

namespace {

std::string Hex(const std::string& text)
{
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

}  // namespace

std::string UpdaterFixture::Echo(const std::string& text, const std::string& server)
{
    return server + "/echo/" + Hex(text);
}

std::string UpdaterFixture::Moved(const std::string& location, const std::string& server)
{
    return server + "/moved/" + Hex(location);
}

bool UpdaterFixture::RunCheck()
{
    requestsBefore_ = RequestsSoFar().size();
    updater->CheckUpdate(false);  // its answer says nothing yet: the check has only begun
    return PumpUntil([&] { return !updater->Busy() && !updater->IsTransferring(); });
}

std::vector<std::string> UpdaterFixture::RequestsSoFar()
{
    std::vector<std::string> requests;
    std::istringstream log(ServerLog());
    std::string line;
    while (std::getline(log, line)) {
        if (line.empty() || line[0] == ' ')
            continue;
        const std::string request = line.substr(0, line.rfind(' '));
        if (request != "GET /log")
            requests.push_back(request);
    }
    return requests;
}

std::vector<std::string> UpdaterFixture::ProgramFiles() const
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProgramFolder()))
        files.push_back(std::filesystem::relative(entry.path(), ProgramFolder()).string());
    std::sort(files.begin(), files.end());
    return files;
}

void UpdaterFixture::LogEvents()
{
    using U = TupUpdater;
    U& u = *updater;
    u.OnBeginUpgrade = U::BeginUpgradeEvent::Of<&UpdaterFixture::BeginUpgrade>(this);
    u.OnEndUpgrade = U::EndUpgradeEvent::Of<&UpdaterFixture::EndUpgrade>(this);
    u.OnLaterUpgrade = U::NotifyEvent::Of<&UpdaterFixture::LaterUpgrade>(this);
    u.OnProgress = U::ProgressEvent::Of<&UpdaterFixture::Progress>(this);
    u.OnFileStart = U::FileStartEvent::Of<&UpdaterFixture::FileStart>(this);
    u.OnFileDone = U::FileDoneEvent::Of<&UpdaterFixture::FileDone>(this);
    u.OnDoOwnCloseAppMethod = U::NotifyEvent::Of<&UpdaterFixture::CloseProgram>(this);
    u.OnAfterRestart = U::NotifyEvent::Of<&UpdaterFixture::AfterRestart>(this);
    u.OnAborted = U::NotifyEvent::Of<&UpdaterFixture::Aborted>(this);
    u.OnConnLost = U::NotifyEvent::Of<&UpdaterFixture::ConnLost>(this);
    u.OnHostUnreachable = U::HostUnreachableEvent::Of<&UpdaterFixture::HostUnreachable>(this);
    u.OnNoUpdateAvailable = U::NotifyEvent::Of<&UpdaterFixture::NoUpdateAvailable>(this);
    u.OnNoInfoFile = U::NotifyEvent::Of<&UpdaterFixture::NoInfoFile>(this);
    u.OnLostFile = U::LostFileEvent::Of<&UpdaterFixture::LostFile>(this);
    u.OnPasswordRequest = U::PasswordRequestEvent::Of<&UpdaterFixture::PasswordRequest>(this);
}

}  // namespace update_test
