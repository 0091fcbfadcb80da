// Putting the staged files in place, and taking every one back out at the first failure.

#include "update/helper/Upgrader.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace update_helper {

namespace {

// The failing call is made in the argument, so errno is read straight after it, before another
// call can overwrite it.
int ErrorOf(int result)
{
    return result == 0 ? 0 : errno;
}

// Only method '1' has a setup program: a queued target with the extension ".exe" that is not the
// program itself. With any other method such a target is an ordinary file.
bool IsSetupProgram(const std::string& target, const Command& command)
{
    return command.method == '1' && rtl::SameFileExt(target, ".exe") && !rtl::SameFileName(target, command.programPath);
}

}  // namespace

int JobFiles::Link(const std::string& from, const std::string& to)
{
    return ErrorOf(::link(from.c_str(), to.c_str()));
}

int JobFiles::Rename(const std::string& from, const std::string& to)
{
    return ErrorOf(::rename(from.c_str(), to.c_str()));
}

int JobFiles::Unlink(const std::string& path)
{
    return ErrorOf(::unlink(path.c_str()));
}

int JobFiles::ChmodAndSync(const std::string& path, unsigned mode)
{
    // O_NOFOLLOW makes the open fail on a link, so the mode of a file elsewhere is never changed.
    // Read access is enough for both fchmod and fsync.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The mode goes first, so that the one fsync covers it together with the bytes.
    int error = ErrorOf(::fchmod(fd, mode));
    if (error == 0)
        error = ErrorOf(::fsync(fd));
    ::close(fd);
    return error;
}

int JobFiles::SyncFolder(const std::string& folder)
{
    // A rename or unlink changes the folder, not the file, so the folder needs its own fsync to
    // survive a power loss.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ErrorOf(::fsync(fd));
    ::close(fd);
    return error;
}

ApplyResult ApplyJobs(const std::vector<Job>& jobs, const Command& command, JobFiles& files)
{
    // What undoing one replacement needs. Without hadOld the target was new, and undoing it means
    // deleting it.
    struct Done {
        std::string target;
        std::string old;
        bool hadOld;
    };
    std::vector<Done> done;
    ApplyResult result;
    // Only finished replacements are in done; the job that failed must leave its own target
    // untouched. Renaming the old link over the target restores it in one step. Staged files
    // already moved are gone, so their unlink fails without harm.
    auto fail = [&](const Job& job, int error) {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->hadOld)
                files.Rename(it->old, it->target);
            else
                files.Unlink(it->target);
        }
        for (const Job& each : jobs)
            files.Unlink(rtl::OsFileName(each.staged));
        result.done = false;
        result.target = job.target;
        result.reason = rtl::SysErrorMessage(error);
        result.setupProgram.clear();
        return result;
    };
    for (const Job& job : jobs) {
        const std::string target = rtl::OsFileName(job.target);
        const std::string staged = rtl::OsFileName(job.staged);
        const std::string old = target + OldSuffix;
        struct stat status{};
        // lstat judges a link itself, so a target that is a symbolic link exists but gets 0644. A
        // regular file of mode 04775 gives 0755.
        const bool exists = ::lstat(target.c_str(), &status) == 0;
        // A link's own mode is every permission; a downloaded file inherits no set-id bit nor the right of
        // others to change it.
        unsigned mode = exists && S_ISREG(status.st_mode) ? unsigned(status.st_mode & 0755) : 0644u;
        if (IsSetupProgram(job.target, command)) {
            mode = 0700;
            result.setupProgram = job.target;
        }
        if (exists) {
            // A leftover old file would make the link fail with EEXIST. Linking instead of
            // renaming keeps the target's name present until the new file takes it.
            files.Unlink(old);
            if (const int error = files.Link(target, old))
                return fail(job, error);
        }
        // The bytes must be on the disk before the rename, or a crash could leave the target's
        // name on an incomplete file.
        int error = files.ChmodAndSync(staged, mode);
        if (error == 0)
            error = files.Rename(staged, target);
        if (error != 0) {
            // This job is not in done yet, so fail would not remove its old link.
            if (exists)
                files.Unlink(old);
            return fail(job, error);
        }
        done.push_back({target, old, exists});
    }
    // No job can fail from here on, so the way back may go. The set syncs a folder once however
    // many files it received.
    std::set<std::string> folders;
    for (const Done& each : done) {
        if (each.hadOld)
            files.Unlink(each.old);
        folders.insert(each.target.substr(0, each.target.rfind('/') + 1));
    }
    for (const std::string& folder : folders)
        files.SyncFolder(folder);
    return result;
}

}  // namespace update_helper
