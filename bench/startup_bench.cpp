// The program's start: ten starts of rivuve without a screen, each on a copy of one prepared registry
// (the first run done, no welcome window, no update check), timed from the start of the process to the
// "ready" line it writes to RIVUVE_READY_FD once its main window has shown and the loop is idle; its
// resident memory 2 s later, idle. Beside it, in the same rounds, a trivial C++ program's start-to-exit
// time and peak resident memory, and both ratios. The prepared registry is what one start, not timed, left
// of the quiet start registry: a start stores the program's folder and version and the proxy settings
// where they are missing, which waits for the disk, as a user's first start did once.
//
//   startup_bench [starts]

#include "Timing.h"

#include "tests/support/QuietStartRegistry.h"
#include "tests/support/ScratchFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The descriptor the program is told to write "ready" to.
constexpr int kReadyFd = 3;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
    std::exit(1);
}

// A home of the benchmark's own, so that the program reads the prepared registry and touches nothing of
// the user's; removed at the end.
class ScratchHome {
public:
    ScratchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivuve-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            Fail("cannot make a scratch folder");
        folder_ = pattern;
        std::filesystem::create_directories(folder_ + "/config/rivuve");
        std::filesystem::create_directories(folder_ + "/data");
        std::filesystem::create_directories(folder_ + "/tmp");
    }
    ~ScratchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Puts a registry in place, as it was before any start.
    void PutRegistry(const std::string& text) const { testsupport::WriteBytes(RegistryFile(), text); }
    std::string Registry() const { return testsupport::ReadBytes(RegistryFile()); }

    // The environment of a start: this home, no screen, the ready descriptor.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "HOME" && name != "TMPDIR" &&
                name.rfind("XDG_", 0) != 0 && name.rfind("RIVUVE_", 0) != 0)
                env.push_back(text);
        }
        env.push_back("HOME=" + folder_);
        env.push_back("XDG_CONFIG_HOME=" + folder_ + "/config");
        env.push_back("XDG_DATA_HOME=" + folder_ + "/data");
        env.push_back("TMPDIR=" + folder_ + "/tmp");
        env.push_back("RIVUVE_DISPLAY=headless");
        env.push_back("RIVUVE_READY_FD=" + std::to_string(kReadyFd));
        return env;
    }

private:
    std::string RegistryFile() const { return folder_ + "/config/rivuve/registry"; }

    std::string folder_;
};

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts program with its output thrown away and, when readyFd is given, that descriptor as kReadyFd.
pid_t Spawn(const char* program, std::vector<std::string> env, int readyFd = -1)
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (readyFd >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, readyFd, kReadyFd);
    std::vector<std::string> argv{program};
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, program, &actions, nullptr, Pointers(argv).data(), Pointers(env).data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed)
        Fail(std::string("cannot start ") + program);
    return pid;
}

// The resident memory of a running process in bytes, from /proc.
double ResidentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024;
    Fail("no resident memory of process " + std::to_string(pid));
}

struct StartFigures {
    double seconds = 0;
    double bytes = 0;
};

// One start of the program: the time until its "ready" line, its memory 2 s after, then ended as the
// desktop ends it (SIGTERM closes the main window).
StartFigures StartProgram(const ScratchHome& home, const std::string& registry)
{
    home.PutRegistry(registry);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        Fail("cannot make a pipe");
    const auto start = Clock::now();
    const pid_t pid = Spawn(RIVUVE_PROGRAM, home.Environment(), ready[1]);
    ::close(ready[1]);
    std::string line;
    pollfd wait{ready[0], POLLIN, 0};
    const auto deadline = start + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (::poll(&wait, 1, std::max(left, 0)) <= 0)
            break;
        char buffer[16];
        const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, std::size_t(n));
    }
    StartFigures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(ready[0]);
    if (line != "ready\n") {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        Fail("rivuve did not report ready within 60 s (it wrote \"" + line + "\")");
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    figures.bytes = ResidentBytes(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("rivuve did not end well after SIGTERM");
    return figures;
}

// One run of the trivial program: start to exit, and its peak memory.
StartFigures RunTrivial()
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        env.push_back(*entry);
    const auto start = Clock::now();
    const pid_t pid = Spawn(RIVUVE_TRIVIAL_PROGRAM, env);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    StartFigures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the trivial program did not end well");
    figures.bytes = double(usage.ru_maxrss) * 1024;
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::atoi(argv[1]) : 10;
    if (argc > 2 || starts < 1) {
        std::fprintf(stderr, "usage: startup_bench [starts]\n");
        return 2;
    }
    ScratchHome home;
    StartProgram(home, testsupport::kQuietStartRegistry);
    const std::string prepared = home.Registry();
    std::vector<double> ready, trivialTime, timeRatios, idle, trivialPeak, memoryRatios;
    for (int round = 0; round < starts; ++round) {
        const StartFigures ours = StartProgram(home, prepared);
        const StartFigures theirs = RunTrivial();
        ready.push_back(ours.seconds);
        trivialTime.push_back(theirs.seconds);
        timeRatios.push_back(ours.seconds / theirs.seconds);
        idle.push_back(ours.bytes);
        trivialPeak.push_back(theirs.bytes);
        memoryRatios.push_back(ours.bytes / theirs.bytes);
    }
    std::printf("%d starts without a screen on a prepared registry (medians)\n", starts);
    bench::Print("rivuve, start to ready", "a trivial C++ program, start to exit",
                 bench::Comparison{bench::Median(ready), bench::Median(trivialTime), bench::Median(timeRatios)});
    std::printf("%-44s %10.1f MB | %-40s %10.1f MB | ratio %6.2f\n", "rivuve, resident 2 s after ready",
                bench::Median(idle) / 1e6, "a trivial C++ program, peak resident", bench::Median(trivialPeak) / 1e6,
                bench::Median(memoryRatios));
    return 0;
}
