// The helper from its command line to the restart: the wait for the program, the lock that keeps two
// helpers off one job, the jobs, the note a failure leaves for the program, and the start.

#include "update/helper/Upgrader.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace update_helper {

namespace {

// Milliseconds; both the default and the most that the environment can ask for.
constexpr std::uint32_t DefaultWait = 60000;

const char* const Description =
    "rivuve-upgrader: puts the files of a downloaded update in place once the program has ended, and\n"
    "starts the program again. The program starts it; it is not meant to be run by hand.\n";

void Say(const std::string& line)
{
    std::fprintf(stderr, "rivuve-upgrader: %s\n", line.c_str());
}

// Starts argv in a session of its own, its input from /dev/null; false when it cannot start.
bool Start(const std::vector<std::string>& argv)
{
    // posix_spawn takes pointers to writable text, so the arguments are copied. The copies must
    // all be made before their addresses are taken, as a growing vector would move them.
    std::vector<std::string> os;
    try {
        // Only the program's name is a file name to convert. It is recognised by its address, so a
        // later argument with the same text stays as it is.
        for (const std::string& argument : argv)
            os.push_back(&argument == &argv.front() ? rtl::OsFileName(argument) : argument);
    } catch (const rtl::Exception& error) {
        Say(error.Message());
        return false;
    }
    std::vector<char*> pointers;
    for (std::string& argument : os)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // posix_spawn returns its error code instead of setting errno. The child is not waited for.
    const int error = ::posix_spawn(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        Say("\"" + argv.front() + "\" cannot be started: " + rtl::SysErrorMessage(error));
    return error == 0;
}

// A note that cannot be written is only reported on stderr; the helper goes on to its restart.
void WriteNote(const std::string& folder, const std::string& text)
{
    try {
        rtl::WriteFileAtomically(folder + FailureNoteName, text);
    } catch (const rtl::Exception& error) {
        Say(error.Message());
    }
}

std::uint32_t WaitLimit()
{
    const char* text = std::getenv("RIVUVE_UPGRADER_WAIT");
    if (!text || !*text)
        return DefaultWait;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // The whole text must be a number within the limit: "500" gives 500, while "5s" and "70000"
    // give 60000.
    return *end == '\0' && value <= DefaultWait ? std::uint32_t(value) : DefaultWait;
}

// Without the variable, or with text that is no number, this is 0, and WaitForProgram then watches
// the parent instead.
int ProgramProcess()
{
    const char* text = std::getenv("RIVUVE_UPGRADER_PID");
    return text ? std::atoi(text) : 0;
}

// A queue that is missing, unreadable or a link reads as empty text, so the jobs then come from
// the staged files alone. The limit passed is 16 MiB, 16777216 bytes.
std::string ReadQueue(const std::string& path)
{
    std::string text;
    const int fd = ::open(rtl::OsFileName(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        rtl::ReadToEnd(fd, text, std::int64_t(16) << 20);
        ::close(fd);
    }
    return text;
}

}  // namespace

bool WaitForProgram(int pid, std::uint32_t limit)
{
    const std::uint64_t deadline = rtl::GetTickCount64() + limit;
    if (pid > 0) {
        // A process descriptor becomes readable when its process ends, which works for a process
        // that is not our child, where waitpid would not.
        const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
        // ESRCH means the process is already gone, which is the wanted end. Any other error counts
        // as not ended, so nothing gets replaced.
        if (fd < 0)
            return errno == ESRCH;
        pollfd ended{fd, POLLIN, 0};
        // 1 means the process ended, 0 that the time ran out. An error, -1, also counts as not
        // ended.
        const int result = ::poll(&ended, 1, int(limit));
        ::close(fd);
        return result == 1;
    }
    // Without its process id the program's end shows as our parent changing.
    const pid_t parent = ::getppid();
    // The system gives an orphan a new parent, so a changed id shows that the old one ended. The
    // check comes every 10 milliseconds, and once even with a limit of 0.
    while (::getppid() == parent) {
        if (rtl::GetTickCount64() >= deadline)
            return false;
        ::usleep(10000);
    }
    return true;
}

int RunUpgrader(const std::vector<std::string>& argv, JobFiles& files)
{
    if (argv.size() <= 1) {
        std::fputs(Description, stderr);
        return ExitDone;
    }
    std::string error;
    const std::optional<Command> command = ParseCommand({argv.begin() + 1, argv.end()}, error);
    if (!command) {
        Say(error);
        return ExitBadInput;
    }
    const std::string folder = rtl::ExtractFilePath(argv.front());
    // The lock is on the folder itself, so no lock file is left behind. LOCK_NB turns a second
    // helper away at once. O_CLOEXEC matters: a started program that inherited the descriptor
    // would keep the lock after the helper's end.
    const int lock = ::open(rtl::OsFileName(folder.empty() ? "." : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        Say("another update helper is at work on this update");
        if (lock >= 0)
            ::close(lock);
        return ExitFailed;
    }
    int code = ExitDone;
    // Each branch below runs only when the step before it succeeded. The program is not started
    // here, since it is still running. For CollectJobs the helper's own folder serves as the
    // temporary folder.
    if (!WaitForProgram(ProgramProcess(), WaitLimit())) {
        Say("the program did not end; nothing was replaced");
        WriteNote(folder, "The program did not end.");
        code = ExitFailed;
    } else if (auto jobs = CollectJobs(command->programPath, folder, ReadQueue(folder + QueueFileName), error); !jobs) {
        Say(error);
        WriteNote(folder, error);
        // Nothing was replaced, so the old program comes back, without its restart text.
        Start({command->programPath});
        code = ExitBadInput;
    } else if (const ApplyResult result = ApplyJobs(*jobs, *command, files); !result.done) {
        const std::string text = "\"" + result.target + "\": " + result.reason;
        Say(text);
        WriteNote(folder, text);
        Start({command->programPath});
        code = ExitFailed;
    } else {
        // The queue goes before the start, so that the new program does not find finished work in
        // it. After a failure it stays.
        files.Unlink(rtl::OsFileName(folder + QueueFileName));
        // A setup program starts without arguments and takes the place of the restart. Otherwise
        // the restart text is passed as a single argument, blanks included.
        if (!result.setupProgram.empty())
            Start({result.setupProgram});
        else
            Start({command->programPath, command->restartText});
    }
    ::close(lock);
    return code;
}

int RunUpgrader(const std::vector<std::string>& argv)
{
    JobFiles files;
    return RunUpgrader(argv, files);
}

}  // namespace update_helper
