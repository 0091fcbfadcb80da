#include "platform/win/Session.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Session.h"
#include "platform/wintypes/Messages.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <mutex>
#include <thread>

namespace win {

namespace {

// The window system's own message to the session window: close it as AskSessionEnd asked.
constexpr UINT WM_SESSIONCLOSE = 0x0061;

constexpr int kEndSignals[] = {SIGINT, SIGTERM};

// The write end of the pipe the signal handler tells the watcher on; -1 while none is open.
std::atomic<int> signalPipe{-1};

struct Session;
void StopWatching(Session& s);

struct Session {
    // A program that never ends the window system still ends with the watcher gone.
    ~Session() { StopWatching(*this); }

    std::mutex mutex;
    HWND window = nullptr;
    bool closing = false;  // the close a first request asked for runs
    int pipe[2] = {-1, -1};
    std::thread watcher;
    struct sigaction previous[std::size(kEndSignals)];
};

Session& TheSession()
{
    static Session session;
    return session;
}

void OnEndSignal(int number)
{
    // A signal handler may only do what is safe at any instant: the watcher does the rest.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    if (const int fd = signalPipe.load(); fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

// Reads what the handler wrote until the stop byte (0).
void Watch(int fd)
{
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || byte == 0) {
            return;
        }
        detail::AskSessionEnd();
    }
}

void EndLoopOf(HWND hwnd)
{
    PostThreadMessage(GetWindowThreadProcessId(hwnd, nullptr), WM_QUIT, 0, 0);
}

void StartWatching(Session& s)
{
    if (::pipe2(s.pipe, O_CLOEXEC) != 0) {
        return;  // the signals keep their action
    }
    // The handler must never block, whatever the watcher does.
    ::fcntl(s.pipe[1], F_SETFL, O_NONBLOCK);
    signalPipe = s.pipe[1];
    s.watcher = std::thread(Watch, s.pipe[0]);
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Other threads' system calls go on, as they would without the handler.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        sigaction(kEndSignals[i], &action, &s.previous[i]);
    }
}

void StopWatching(Session& s)
{
    if (!s.watcher.joinable()) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        sigaction(kEndSignals[i], &s.previous[i], nullptr);
    }
    signalPipe = -1;
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(s.pipe[1], &stop, 1);
    s.watcher.join();
    ::close(s.pipe[0]);
    ::close(s.pipe[1]);
    s.pipe[0] = s.pipe[1] = -1;
}

}  // namespace

void SetSessionWindow(HWND hwnd)
{
    Session& s = TheSession();
    {
        std::lock_guard lock(s.mutex);
        s.window = hwnd;
        s.closing = false;
    }
    // Outside the lock: the watcher takes it for a signal that came meanwhile.
    if (hwnd && !s.watcher.joinable()) {
        StartWatching(s);
    } else if (!hwnd) {
        StopWatching(s);
    }
}

void detail::AskSessionEnd()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.window) {
        return;
    }
    if (s.closing) {
        EndLoopOf(s.window);
        return;
    }
    s.closing = PostMessage(s.window, WM_SESSIONCLOSE, 0, 0);
}

void detail::EndSessionAtOnce()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (s.window) {
        EndLoopOf(s.window);
    }
}

bool detail::DefSessionMessage(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_SESSIONCLOSE) {
        return false;
    }
    result = 0;
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    s.closing = false;
    return true;
}

}  // namespace win
