// The check: the information file fetched, proved installable and evaluated (steps 1 and 2 of the
// workflow), and what ends a check early.

#include "update/upUpdater.h"

#include "update/upForms.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/DialogService.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace update {

namespace {

// The macros a target may begin with: an update installs into the program's folder or the temporary
// one, never into the user's own folders (a login item under %appdata% would start at every login).
constexpr std::array<int, 2> AllowedMacros = {0, 8};  // current, temp

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; });
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// '\' read as '/', repeated separators made one.
std::string Normalised(std::string_view path)
{
    std::string result;
    for (char c : path) {
        const char d = c == '\\' ? '/' : c;
        if (d == '/' && !result.empty() && result.back() == '/')
            continue;
        result += d;
    }
    return result;
}

// Whether a segment of the path is "." or "..".
bool HasDotSegment(std::string_view path)
{
    std::size_t start = 0;
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || IsSeparator(path[at])) {
            const std::string_view segment = path.substr(start, at - start);
            if (segment == "." || segment == "..")
                return true;
            start = at + 1;
        }
    }
    return false;
}

bool HasMacro(std::string_view text)
{
    const std::string lower = rtl::LowerCase(text);
    return std::any_of(FolderMacros().begin(), FolderMacros().end(),
                       [&](const std::string& macro) { return lower.find(macro) != std::string::npos; });
}

// The path with every symbolic link of the part that exists resolved, the part that does not exist yet
// following as it stands ('/'-separated, without "." or ".." segments); empty when a link leads nowhere
// or the name has no system form.
std::string Resolved(const std::string& path)
{
    try {
        std::string existing = rtl::OsFileName(path);
        std::string rest;
        struct stat status{};
        while (existing.size() > 1 && ::lstat(existing.c_str(), &status) != 0) {
            const std::size_t slash = existing.rfind('/');
            rest.insert(0, existing, slash);
            existing.erase(std::max<std::size_t>(slash, 1));
        }
        const std::string resolved = rtl::RealPath(existing);
        if (resolved.empty())
            return "";
        return rtl::AnsiFileName(resolved == "/" && !rest.empty() ? rest : resolved + rest);
    } catch (const rtl::Exception&) {
        return "";
    }
}

// An address the browser may be sent to: http or https, whatever host, with nothing that could end or
// split the command line the opener builds.
bool IsWebPage(std::string_view address)
{
    const std::string lower = rtl::LowerCase(address.substr(0, 8));
    const std::size_t scheme = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    return scheme != 0 && address.size() > scheme && !HasControlCharacter(address);
}

// A web page naming a file that an update may be fetched from.
bool IsWebAddress(std::string_view address)
{
    if (!IsWebPage(address) || !IsSecureUpdateAddress(address))
        return false;
    const std::string name = FileNameOfAddress(address);
    return !name.empty() && name != "." && name != "..";
}

}  // namespace

TupInstallTarget InstallTargetOf(const std::string& line)
{
    const std::size_t equals = line.find('=');
    const std::string address = line.substr(0, equals);
    if (!IsWebAddress(address))
        return {};
    std::string raw = equals == std::string::npos ? FileNameOfAddress(address) : line.substr(equals + 1);
    if (raw.empty() || HasControlCharacter(raw) || HasDotSegment(raw))
        return {};
    // The one macro a target may hold stands at its start; the rest is relative to that folder.
    int macro = -1;
    std::string rest = raw;
    const std::string lower = rtl::LowerCase(raw);
    for (int index : AllowedMacros) {
        const std::string& name = FolderMacros()[std::size_t(index)];
        if (lower.starts_with(name)) {
            macro = index;
            rest = raw.substr(name.size());
            break;
        }
    }
    const bool absolute = IsSeparator(raw.front()) || (raw.size() >= 2 && raw[1] == ':');
    if (macro < 0 && absolute)
        return {};
    while (!rest.empty() && IsSeparator(rest.front()))
        rest.erase(0, 1);
    if (rest.empty() || HasMacro(rest) || IsSeparator(rest.back()))
        return {};
    macro = std::max(macro, 0);
    const std::string folder = GetSpecialFolder(macro);
    const std::string expanded = ExpandFolderMacros(raw, true);
    if (folder.empty() || expanded.empty() || HasControlCharacter(expanded) || HasDotSegment(expanded))
        return {};
    // Symbolic links are followed as the download and the helper would follow them: a link in the program
    // folder that leads out of it leads the target out too.
    const std::string resolvedFolder = Resolved(Normalised(folder));
    TupInstallTarget target{Normalised(rtl::IncludeTrailingPathDelimiter(resolvedFolder)), Resolved(Normalised(expanded))};
    if (resolvedFolder.empty() || target.folder.front() != '/' || !target.target.starts_with(target.folder)
        || target.target.size() <= target.folder.size())
        return {};
    return target;
}

bool FindUninstallableLine(const TupStringList& queue, std::string& line)
{
    for (int index = 0; index < queue.Count(); ++index) {
        if (index == MaxQueueLines || InstallTargetOf(queue.Strings(index)).target.empty()) {
            line = queue.Strings(index);
            return true;
        }
    }
    return false;
}

bool TupUpdater::CheckUpdate(bool checkOnly)
{
    if (phase_ != Phase::Idle || IsTransferring())
        return false;
    if (!IsSecureUpdateAddress(infoFileURL_)) {
        // Nothing is asked of a server that anyone on the way could answer for.
        ReportRefused(InsecureAddressMessage, infoFileURL_);
        return false;
    }
    checkOnly_ = checkOnly;
    ++generation_;
    aborted_ = false;
    startedByTimer_ = false;
    updateFound_ = false;
    upgradeFinished_ = false;
    phase_ = Phase::InfoFile;
    TupCustomHTTP::SetCacheOptions(cacheOptions_ | OptionBit(coPragmaNoCache));
    SetURL(infoFileURL_);
    SetOutputFileName("");
    if (!Start()) {
        phase_ = Phase::Idle;
        checkOnly_ = false;
        return false;
    }
    if (checkOnly) {
        try {
            WaitWithMessages(waitEvent_, 0, true);
        } catch (...) {
            checkOnly_ = false;
            throw;
        }
    }
    checkOnly_ = false;
    return updateFound_;
}

void TupUpdater::ProcessInfoFile(const std::string& text)
{
    FillDownloadQueue(text, queue_);
    if (!IsNewerVersion(text, versionControl_, versionNumber_, versionDate_) || queue_.Count() == 0) {
        ReportNoUpdate();
        EndWorkflow();
        return;
    }
    const std::string method = GetInfoValue(text, "#method", false);
    upgradeMethod_ = method.starts_with('1') ? umUseExternalSetup : method.starts_with('2') ? umRedirectToURL : umSelfUpgrade;
    if (upgradeMethod_ == umRedirectToURL) {
        // A redirect fetches and installs nothing: only the page the browser is sent to is checked.
        if (!IsWebPage(queue_.Strings(0))) {
            ReportRefused(UnopenablePageMessage, queue_.Strings(0));
            EndWorkflow();
            return;
        }
    } else if (std::string refused; FindUninstallableLine(queue_, refused)) {
        ReportUninstallable(refused);
        EndWorkflow();
        return;
    }
    const std::string message = GetInfoValue(text, "#message", true);
    bool canUpgrade = true;
    if (OnBeginUpgrade)
        OnBeginUpgrade(this, message, upgradeMethod_, &queue_, canUpgrade);
    updateFound_ = canUpgrade;
    if (checkOnly_ || !canUpgrade) {
        if (!checkOnly_ && OnLaterUpgrade)
            OnLaterUpgrade(this);
        EndWorkflow();
        return;
    }
    DecideUpgrade(message);
}

std::vector<std::string> TupUpdater::FilesToReplace() const
{
    std::vector<std::string> files;
    if (upgradeMethod_ == umRedirectToURL)
        return files;
    for (int index = 0; index < queue_.Count(); ++index)
        files.push_back(InstallTargetOf(queue_.Strings(index)).target);
    return files;
}

void TupUpdater::DecideUpgrade(const std::string& message)
{
    const bool ask = HasMessage(mAskUpgrade);
    if (ask
        && (UpgraderMessagesOn() == 0 || !UpdaterWindows() || !UpdaterWindows()->AskUpgrade(message, FilesToReplace()))) {
        if (OnLaterUpgrade)
            OnLaterUpgrade(this);
        EndWorkflow();
        return;
    }
    if (upgradeMethod_ == umRedirectToURL) {
        OpenURL(queue_.Strings(0), true);
        EndWorkflow();
        return;
    }
    SignalWait(waitEvent_);
    DownloadNextFile(true);
}

void TupUpdater::ReportNoUpdate()
{
    if (OnNoUpdateAvailable)
        OnNoUpdateAvailable(this);
    if (!startedByTimer_ && HasMessage(mNoUpdateAvailable) && UpgraderMessagesOn() != 0)
        win::MessageBox("A newer version was not found. You are using the most recent version of this program.",
                        UpgraderApplicationTitle(), win::MB_OK);
}

void TupUpdater::ReportUninstallable(const std::string& line)
{
    const std::string address = line.substr(0, line.find('='));
    if (!IsSecureUpdateAddress(address))
        ReportRefused(InsecureAddressMessage, address);
    else
        ReportRefused(UninstallableFileMessage, line);
}

void TupUpdater::ReportRefused(int message, const std::string& what)
{
    if (OnNoInfoFile)
        OnNoInfoFile(this);
    if (HasMessage(mNoInfoFile))
        ShowUpgraderMessage(FormatUpgraderString(message, {what}), win::MB_ICONERROR);
}

void TupUpdater::NoInfoFile()
{
    if (OnNoInfoFile)
        OnNoInfoFile(this);
    if (HasMessage(mNoInfoFile))
        ShowUpgraderMessageById(25, win::MB_ICONERROR);
    EndWorkflow();
}

// --- what ends a transfer early ---

void TupUpdater::HandleHostUnreachable(TObject*)
{
    if (aborted_)
        return;
    if (OnHostUnreachable)
        OnHostUnreachable(this, URL(), HostOfAddress());
    if (startedByTimer_) {
        autoCheckBusy_ = false;
        ResetAutoCheckTimer();
    } else if (HasMessage(mHostUnreachable)) {
        // A server that was reached but not trusted is named with the reason: trying later changes nothing.
        switch (LastRefusal()) {
        case TupTransferRefusal::InsecureAddress:
            ShowUpgraderMessage(FormatUpgraderString(InsecureAddressMessage, {RefusedAddress()}), win::MB_ICONERROR);
            break;
        case TupTransferRefusal::UnverifiedCertificate:
            ShowUpgraderMessage(FormatUpgraderString(UnverifiedCertificateMessage, {RefusedAddress()}),
                                win::MB_ICONERROR);
            break;
        case TupTransferRefusal::None:
            ShowUpgraderMessage(FormatUpgraderString(26, {"Server"}), win::MB_ICONERROR);
            break;
        }
    }
    StopTransfer();
}

void TupUpdater::HandleConnectionLost(TObject*, const std::string&, std::int32_t, std::int32_t, rtl::TStream*)
{
    if (aborted_)
        return;
    if (OnConnLost)
        OnConnLost(this);
    if (HasMessage(mConnLost))
        ShowUpgraderMessageById(30, win::MB_ICONERROR);
    StopTransfer();
}

void TupUpdater::HandleHTTPError(TObject*, std::int32_t errorCode, rtl::TStream*)
{
    if (aborted_)
        return;
    if (phase_ == Phase::InfoFile)
        NoInfoFile();
    else
        LostFile(errorCode);
}

void TupUpdater::HandleOutputError(TObject*, const std::string&, const std::string&)
{
    if (aborted_)
        return;
    if (phase_ == Phase::InfoFile)
        NoInfoFile();
    else
        LostFile(0);
}

void TupUpdater::HandlePasswordRequest(TObject*, const std::string& realm, bool& tryAgain)
{
    tryAgain = false;
    if (aborted_)
        return;
    if (OnPasswordRequest)
        OnPasswordRequest(this, realm, tryAgain);
    if (tryAgain || !HasMessage(mPasswordRequest))
        return;
    if (UpdaterWindows() && UpdaterWindows()->AskHttpLogin(*this))
        tryAgain = true;
    else
        AbortUpgrade();
}

}  // namespace update
