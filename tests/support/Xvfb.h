#pragma once
// A private X server for tests that need a real display: Xvfb on a display number it picks itself
// (-displayfd), stopped with SIGTERM and waited for. It never resets when its last client goes: a
// program started right after another one ended would find the server refusing connections meanwhile.
// Tools of the tests run in the background with an argument vector and end the same way (killed when
// SIGTERM does not end them within 5 s).

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/RunTool.h"

extern char** environ;

namespace testsupport {

// A program running in the background, its output and errors written to the file output (thrown away
// by default); ended when this goes. Each of descriptors is a file of this process the program gets as
// the given number of its own.
class Background {
public:
    struct Descriptor {
        int ours;
        int theirs;
    };

    explicit Background(const std::vector<std::string>& argv, const std::string& output = "/dev/null",
                        const std::vector<Descriptor>& descriptors = {})
    {
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
        for (const Descriptor& descriptor : descriptors)
            ::posix_spawn_file_actions_adddup2(&actions, descriptor.ours, descriptor.theirs);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0)
            pid_ = 0;
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ~Background() { Stop(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool Started() const { return pid_ != 0; }
    // The process, 0 once it has ended (or never started).
    pid_t Pid() const { return pid_; }
    // Whether the program has ended by itself.
    bool Exited()
    {
        int status = 0;
        if (pid_ != 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        return pid_ == 0;
    }
    // The exit status once Exited() has answered true; -1 when a signal ended the program.
    int ExitStatus() const { return exitStatus_; }
    // Waits up to limit for the program to end by itself: its exit status, or -1 when it still runs (or a
    // signal ended it).
    int ExitWithin(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!Exited() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Exited() ? exitStatus_ : -1;
    }
    void Signal(int signal)
    {
        if (pid_ != 0)
            ::kill(pid_, signal);
    }
    void Stop()
    {
        if (pid_ == 0)
            return;
        ::kill(pid_, SIGTERM);
        if (ExitWithin(std::chrono::seconds(5)) < 0 && pid_ != 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = 0;
        }
    }

private:
    pid_t pid_ = 0;
    int exitStatus_ = -1;
};

class XvfbServer {
public:
    XvfbServer()
    {
        const char* previous = std::getenv("DISPLAY");
        previousDisplay_ = previous ? previous : "";
        hadDisplay_ = previous != nullptr;
        if (!FindProgram("Xvfb")) {
            skipReason_ = "Xvfb is not installed";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            skipReason_ = "cannot make a pipe for Xvfb";
            return;
        }
        // The write end goes to Xvfb (it has no close-on-exec flag); the read end stays here.
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        server_ = std::make_unique<Background>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                                         "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                                                         "-noreset"});
        ::close(fds[1]);
        // Xvfb reports its display once it takes clients, or closes the pipe as it fails. A loaded machine
        // may keep it from that for many seconds: only one that never gets there is given up on.
        constexpr int kReportWithinMs = 120000;
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        while (server_->Started() && ::poll(&wait, 1, kReportWithinMs) > 0) {
            char ch;
            if (::read(fds[0], &ch, 1) != 1 || ch == '\n')
                break;
            number += ch;
        }
        ::close(fds[0]);
        if (number.empty()) {
            server_.reset();
            skipReason_ = "Xvfb did not report a display within " + std::to_string(kReportWithinMs / 1000) + " s";
            return;
        }
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
    }
    ~XvfbServer()
    {
        server_.reset();
        if (hadDisplay_)
            ::setenv("DISPLAY", previousDisplay_.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Empty when the server runs.
    const std::string& SkipReason() const { return skipReason_; }
    // Ends the server now, as when it goes away under its clients.
    void Stop() { server_.reset(); }
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<Background> server_;
    std::string skipReason_;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

// A test's share of the process's own X server. The server starts with the first share and runs until
// the process ends, so the tests of one binary pay for one start; each share points DISPLAY at it and
// gives the previous value back, and parks the pointer where a new server has it, in the middle of the
// screen, so no test finds a window hot under a pointer the test before it left there. A test that stops
// its server keeps an XvfbServer of its own; one that changes what every client sees (the keyboard
// layout) gives the server's own back before it ends.
class SharedXvfb {
public:
    SharedXvfb() : hadDisplay_(std::getenv("DISPLAY") != nullptr)
    {
        if (hadDisplay_)
            previousDisplay_ = std::getenv("DISPLAY");
        if (!SkipReason().empty())
            return;
        ::setenv("DISPLAY", Display().c_str(), 1);
        if (FindProgram("xdotool"))
            RunTool({"xdotool", "mousemove", "640", "512"});
    }
    ~SharedXvfb()
    {
        if (hadDisplay_)
            ::setenv("DISPLAY", previousDisplay_.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    SharedXvfb(const SharedXvfb&) = delete;
    SharedXvfb& operator=(const SharedXvfb&) = delete;

    // Empty when the server runs.
    const std::string& SkipReason() const { return Server().SkipReason(); }
    const std::string& Display() const { return Server().Display(); }

private:
    static XvfbServer& Server()
    {
        static XvfbServer server;
        return server;
    }

    bool hadDisplay_;
    std::string previousDisplay_;
};

}  // namespace testsupport
