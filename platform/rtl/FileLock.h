#pragma once
// An exclusive lock on a file or a folder that every running copy of the program takes to serialise
// its read-modify-write cycles on shared files. The system releases it when its holder dies; a holder
// that is stopped keeps it, so nobody waits for one for long. A holder that runs is waited for much
// longer: on a busy machine a live copy may go seconds without a step (its disk flush, its exit, which
// frees the lock only once the system has torn the process down), and giving up on it loses a write.

#include <cstdint>
#include <string>

namespace rtl {

// How long a writer waits for a lock whose holder is stopped before it gives up; a write held up by a
// stopped copy of the program is delayed by at most this much.
inline constexpr std::uint32_t kFileLockTimeout = 2000;
// How long it waits for a holder that runs, or is ending, but makes no progress: only a copy that hangs
// while it holds the lock keeps it this long.
inline constexpr std::uint32_t kFileLockLiveTimeout = 120000;

class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Takes the lock on osName (the system's form of a name; a missing file is made, readable by the
    // user only, when create is set), waiting on the current clock. The wait ends after timeout
    // milliseconds in which the file guarded (osGuarded, when given) did not change and the holder was
    // stopped, or kFileLockLiveTimeout milliseconds without a change however the holder was: a holder
    // that keeps rewriting the file is alive and busy. A holder the system does not name, or this very
    // process, counts as stopped, as nothing else would free the lock. Answers 0, ETIMEDOUT when the
    // holder kept the lock that long, or the errno of opening it. A lock this object held before is
    // released first.
    int Take(const std::string& osName, bool create, const std::string& osGuarded = {},
             std::uint32_t timeout = kFileLockTimeout);
    bool Held() const { return fd_ >= 0; }

private:
    void Release();

    int fd_ = -1;
};

}  // namespace rtl
