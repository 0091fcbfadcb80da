// A lock held by another copy of the program: a stopped holder is given up on soon, a running one that
// makes no progress only once it has hung, and one that lets go late is still waited for.

#include "platform/rtl/FileLock.h"

#include "platform/rtl/Clock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// A process of its own that holds the lock on a file until it is told to let go; one that stops itself
// holds it for good.
class Holder {
public:
    Holder(const std::string& path, bool stop)
    {
        if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild_[1]);
            ::close(fromChild_[0]);
            const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
            char byte = 'h';
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(fromChild_[1], &byte, 1) != 1)
                ::_exit(1);
            if (stop)
                ::raise(SIGSTOP);
            if (::read(toChild_[0], &byte, 1) != 1 || ::flock(fd, LOCK_UN) != 0)
                ::_exit(1);
            ::_exit(::write(fromChild_[1], &byte, 1) == 1 ? 0 : 1);
        }
        ::close(toChild_[0]);
        ::close(fromChild_[1]);
        char byte = 0;
        holds_ = pid_ > 0 && ::read(fromChild_[0], &byte, 1) == 1;
        int status = 0;
        if (holds_ && stop)
            holds_ = ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
    }
    ~Holder()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(toChild_[1]);
        ::close(fromChild_[0]);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool Holds() const { return holds_; }
    // Answers once the lock is free.
    bool Release()
    {
        char byte = 'r';
        return ::write(toChild_[1], &byte, 1) == 1 && ::read(fromChild_[0], &byte, 1) == 1;
    }

private:
    int toChild_[2] = {-1, -1};
    int fromChild_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holds_ = false;
};

// A virtual clock that runs an alarm once, on the first sleep that takes it to a given tick.
class AlarmClock final : public rtl::Clock {
public:
    AlarmClock(std::uint64_t at, std::function<void()> alarm) : at_(at), alarm_(std::move(alarm)) {}

    double Now() override { return clock_.Now(); }
    std::uint64_t TickCount64() override { return clock_.TickCount64(); }
    void Sleep(std::uint32_t milliseconds) override
    {
        clock_.Sleep(milliseconds);
        if (alarm_ && clock_.TickCount64() >= at_)
            std::exchange(alarm_, nullptr)();
    }
    bool WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, std::uint64_t tick) override
    {
        return clock_.WaitUntil(condition, lock, tick);
    }

private:
    rtl::VirtualClock clock_;
    std::uint64_t at_;
    std::function<void()> alarm_;
};

TEST(FileLock, TheWaitForAnotherProcessesLockEndsAsItsHolderRuns)
{
    constexpr std::uint64_t kNever = UINT64_MAX;
    const struct Case {
        const char* holder;
        bool stopped;
        std::uint64_t releasedAt;  // on the waiter's clock
        int answer;
        std::uint64_t waited;  // at least, for a lock that is let go
    } cases[] = {
        {"stopped", true, kNever, ETIMEDOUT, rtl::kFileLockTimeout},
        {"running, letting go late", false, 3 * rtl::kFileLockTimeout, 0, 3 * rtl::kFileLockTimeout},
        {"running, hung", false, kNever, ETIMEDOUT, rtl::kFileLockLiveTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        testsupport::ScratchFolder folder;
        const std::string path = folder.Path("file.lock");
        Holder holder(path, c.stopped);
        ASSERT_TRUE(holder.Holds());
        std::optional<bool> released;
        AlarmClock clock(c.releasedAt, [&] { released = holder.Release(); });
        rtl::ScopedClock installed(clock);
        rtl::FileLock lock;
        EXPECT_EQ(lock.Take(path, false), c.answer);
        EXPECT_EQ(lock.Held(), c.answer == 0);
        if (c.answer == 0) {
            EXPECT_EQ(released, true);
            EXPECT_GE(clock.TickCount64(), c.waited);
        } else {
            EXPECT_EQ(clock.TickCount64(), c.waited);
        }
    }
}

}  // namespace
