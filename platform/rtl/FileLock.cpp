#include "platform/rtl/FileLock.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace rtl {

namespace {

// How often a waiting writer tries again.
constexpr std::uint32_t kRetryInterval = 5;

// The process that holds a lock on the file open on fd, as the system's table of locks names it; 0 when
// it names none.
pid_t LockHolder(int fd)
{
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 4999 fe:00:10953152 0 EOF"; a waiter's line has "->" after the number.
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, place;
        long pid = 0;
        if (!(fields >> number >> kind >> advisory >> access >> pid >> place) || kind != "FLOCK")
            continue;
        unsigned deviceMajor = 0, deviceMinor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(place.c_str(), "%x:%x:%llu", &deviceMajor, &deviceMinor, &inode) == 3 &&
            deviceMajor == major(file.st_dev) && deviceMinor == minor(file.st_dev) && inode == file.st_ino)
            return pid_t(pid);
    }
    return 0;
}

// True unless the holder of the lock on fd is known to be another process that runs or is ending (gone
// already, it may still hold the lock while the system tears it down).
bool HolderStopped(int fd)
{
    const pid_t holder = LockHolder(fd);
    if (holder <= 0 || holder == ::getpid())
        return true;
    std::ifstream stat("/proc/" + std::to_string(holder) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) S ...": the name may hold anything, the state follows its last parenthesis.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state == 'T' || state == 't';
}

}  // namespace

FileLock::~FileLock()
{
    Release();
}

void FileLock::Release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int FileLock::Take(const std::string& osName, bool create, const std::string& osGuarded, std::uint32_t timeout)
{
    Release();
    const int fd = ::open(osName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return errno;
    // flock cannot wait for a limited time, so the wait is a series of tries on the program's clock.
    std::uint64_t changed = GetTickCount64();  // when the guarded file last changed
    std::uint64_t stalled = changed;           // since when the holder has been stopped with no change
    FileVersion seen = FileVersionOf(osGuarded);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return 0;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            return error;
        }
        const std::uint64_t now = GetTickCount64();
        if (const FileVersion version = FileVersionOf(osGuarded); version != seen) {
            seen = version;
            changed = stalled = now;
        } else if (!HolderStopped(fd)) {
            stalled = now;
        }
        const std::uint64_t stoppedFor = now - stalled;
        const std::uint64_t unchangedFor = now - changed;
        if (stoppedFor >= timeout || unchangedFor >= kFileLockLiveTimeout) {
            ::close(fd);
            return ETIMEDOUT;
        }
        if (error == EWOULDBLOCK)
            Sleep(static_cast<std::uint32_t>(
                std::min({std::uint64_t{kRetryInterval}, timeout - stoppedFor, kFileLockLiveTimeout - unchangedFor})));
    }
}

}  // namespace rtl
