#include "platform/rtl/RunFolder.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace rtl {

namespace {

// A run's folder is made under a name no other run looks at and given its final name only once its
// lock is held: another run never finds a folder of a live run without its lock.
constexpr std::string_view kRunPrefix = "run-";
constexpr std::string_view kMakingPrefix = "making-";

// The folder's lock for this run, or -1 when another live run holds it (or it cannot be opened).
int TakeLock(const std::string& osFolder)
{
    const int handle = ::open(osFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return -1;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

// Runs that ended without removing their folders left them; their files are of no use to anyone.
void RemoveLeftFolders(const std::string& osBase)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry(osBase, error), end; !error && entry != end; entry.increment(error)) {
        // A folder that went meanwhile, or a link, is passed over: the lock is taken without following one.
        if (!entry->path().filename().string().starts_with(kRunPrefix))
            continue;
        const int lock = TakeLock(entry->path().string());
        if (lock < 0)
            continue;
        std::error_code ignored;
        fs::remove_all(entry->path(), ignored);
        ::close(lock);
    }
}

}  // namespace

RunFolder::RunFolder()
{
    const std::string base = PrivateTempFolder();
    const std::string osBase = OsFileName(base);
    RemoveLeftFolders(osBase);
    std::string making = osBase + std::string(kMakingPrefix) + "XXXXXX";
    const auto fail = [&base](int error) {
        return EOSError("Cannot make a folder in \"" + base + "\". " + SysErrorMessage(error), error);
    };
    if (!::mkdtemp(making.data()))
        throw fail(errno);
    const std::string suffix = making.substr(making.size() - 6);
    lock_ = TakeLock(making);
    osPath_ = osBase + std::string(kRunPrefix) + suffix;
    if (lock_ < 0 || ::rename(making.c_str(), osPath_.c_str()) != 0) {
        const int error = errno;
        if (lock_ >= 0)
            ::close(lock_);
        ::rmdir(making.c_str());
        throw fail(error);
    }
    path_ = base + std::string(kRunPrefix) + suffix + PathDelim;
}

RunFolder::~RunFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(osPath_, ignored);
    ::close(lock_);
}

}  // namespace rtl
