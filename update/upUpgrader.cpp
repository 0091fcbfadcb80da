/*
 * Hands a finished download over to a separate helper process. RunUpgrader writes the helper from
 * the program's resources, replaces the queue file and only then starts the helper; the first step
 * that fails ends the chain and gives its reason to the caller. ReportFailedInstallation covers
 * the way back, showing the note a failed installation left behind. Helper, queue and note share
 * the folder from GetUpdateTempFolder.
 */
#include "update/upUpgrader.h"

#include "update/upMessages.h"
#include "update/upUtils.h"

#include "platform/classes/Resources.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"
#include "platform/services/Launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace update {

namespace {

// Writes the helper anew: a file planted at its place (a link included) is never written through, and
// no other user may run or change what we start.
bool WriteHelper(const std::string& path, std::string& reason)
{
    const std::optional<std::string_view> helper =
        classes::FindResource(classes::TResId("UPDHELPER"), classes::TResId("UPDHELPER"));
    if (!helper || helper->empty()) {
        reason = "The program holds no update helper.";
        return false;
    }
    std::string osName;
    try {
        osName = rtl::OsFileName(path);
    } catch (const rtl::Exception& error) {
        reason = error.Message();
        return false;
    }
    // Unlinking removes a link itself, not the file it points to. A missing file is the normal
    // first case, so ENOENT is no error.
    if (::unlink(osName.c_str()) != 0 && errno != ENOENT) {
        reason = rtl::SysErrorMessage(errno);
        return false;
    }
    // With O_EXCL the open fails if anything has appeared at this name since the unlink.
    const int fd = ::open(osName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) {
        reason = rtl::SysErrorMessage(errno);
        return false;
    }
    const char* data = helper->data();
    std::size_t left = helper->size();
    // The process's umask may have removed bits from the mode given to open; this sets them
    // exactly, including the right to execute.
    bool written = ::fchmod(fd, 0700) == 0;
    while (written && left > 0) {
        // A write may take only part of the data, so pointer and remainder advance by what was
        // taken. An interrupted call is repeated, while a count of zero ends the loop as a
        // failure.
        const ssize_t count = ::write(fd, data, left);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written) {
            data += count;
            left -= std::size_t(count);
        }
    }
    written = written && ::fsync(fd) == 0;
    // Saved because close may overwrite errno. The error of close itself counts only when
    // everything before it succeeded.
    const int error = errno;
    if (::close(fd) != 0 && written) {
        reason = rtl::SysErrorMessage(errno);
        written = false;
    } else if (!written) {
        reason = rtl::SysErrorMessage(error);
    }
    // An incomplete helper must not stay where a start would find it.
    if (!written)
        ::unlink(osName.c_str());
    return written;
}

}  // namespace

std::string UpgraderHelperPath()
{
    return GetUpdateTempFolder() + "Upgrader4.exe";
}

std::string UpgraderQueuePath()
{
    return GetUpdateTempFolder() + "UpgraderQueue.txt";
}

std::string UpgraderFailureNotePath()
{
    return GetUpdateTempFolder() + "UpgraderFailed.txt";
}

void ReportFailedInstallation()
{
    const std::string note = UpgraderFailureNotePath();
    std::string text;
    try {
        const int fd = ::open(rtl::OsFileName(note).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        rtl::ReadToEnd(fd, text, 4096);
        ::close(fd);
    } catch (const rtl::Exception&) {
        return;
    }
    // Deleted first: a note that cannot be deleted must not be shown at every start.
    if (!rtl::DeleteFile(note))
        return;
    win::MessageBox(FormatUpgraderString(InstallFailedMessage, {text}), LoadUpgraderString(0), win::MB_ICONERROR);
}

bool RunUpgrader(const std::string& restartText, const TupStringList& queue, std::string& reason)
{
    const std::string helper = UpgraderHelperPath();
    if (!WriteHelper(helper, reason))
        return false;
    // SaveValuesToFile writes nothing for a queue without values, so it would leave an older file
    // in place; the deletion has to come first.
    try {
        // A queue left by an earlier update must not be applied with this one.
        rtl::DeleteFile(UpgraderQueuePath());
        queue.SaveValuesToFile(UpgraderQueuePath());
    } catch (const rtl::Exception& error) {
        reason = error.Message();
        return false;
    }
    // The plus sign is part of the argument: a restart text "x1" arrives as "+x1".
    const std::vector<std::string> argv = {helper, UpgraderProgramPath(), "+" + restartText};
    if (!win::CurrentLauncher().StartWith(argv, {"RIVUVE_UPGRADER_PID=" + std::to_string(::getpid())})) {
        reason = "The update helper could not be started.";
        return false;
    }
    return true;
}

}  // namespace update
