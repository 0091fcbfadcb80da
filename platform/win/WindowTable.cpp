/*
 * Keeps the window system's shared state: the one WindowSystem, its table of windows, its message
 * queue for each thread and the lookup of window classes. Windows are named by handles and looked
 * up again at each use, so a handle whose window has gone yields null instead of a stale pointer.
 * A queue is made when its thread first asks for it and goes when the thread ends or the system is
 * reset. Code that changes this state expects the system lock to be held, and CallProcUnlocked
 * gives it up while a window procedure runs.
 */
#include "platform/win/detail/WindowTable.h"

#include "platform/win/detail/DisplayDriver.h"
#include "platform/win/detail/Menu.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/detail/ScreenDC.h"

#include <algorithm>
#include <utility>

namespace win {

using namespace detail;

namespace {

// Drops what an ending thread leaves behind, so messages sent to its windows fail instead of waiting.
void ReleaseThread(DWORD thread)
{
    WindowSystem& system = System();
    SystemLock lock(system.mutex);
    if (!system.initialized) {
        return;
    }
    auto it = system.queues.find(thread);
    if (it == system.queues.end()) {
        return;
    }
    // Marked before the queue is erased below, because a sender waiting for its answer looks at
    // this flag once it is woken.
    for (auto& sent : it->second->sent) {
        sent->done = true;
    }
    ForgetHooks(*it->second);
    // Collected first: FreeWindow erases from system.windows, which would break a loop running
    // over that list.
    std::vector<HWND> orphans;
    for (HWND hwnd : system.windows) {
        if (FindWindowRecord(hwnd)->thread == thread) {
            orphans.push_back(hwnd);
        }
    }
    // A thread that ends without destroying its windows loses them without further messages.
    for (HWND hwnd : orphans) {
        if (Window* window = FindWindowRecord(hwnd)) {
            window->children.clear();
            FreeWindow(hwnd);
        }
    }
    // Goes after the windows, whose FreeWindow still walks all queues. The raised count then makes
    // every thread look its kept queue pointer up again.
    system.queues.erase(it);
    ++system.queuesDropped;
    system.changed.notify_all();
}

// Lives as a thread_local in QueueOfCurrentThread, so its destructor runs when the thread ends. A
// thread number of 0 means the thread never made a queue and leaves nothing to release.
struct ThreadQueueOwner {
    DWORD thread = 0;
    ~ThreadQueueOwner()
    {
        if (thread != 0) {
            ReleaseThread(thread);
        }
    }
};

}  // namespace

WindowSystem& detail::System()
{
    static WindowSystem system;
    return system;
}

void detail::RequireInitialized(const WindowSystem& system)
{
    if (!system.initialized) {
        throw rtl::EInvalidOperation("The window system is not initialized (call win::initialize first)");
    }
}

Window* detail::FindWindowRecord(HWND hwnd)
{
    return FindHandleOf<Window>(hwnd, HandleKind::Window);
}

Window* detail::WindowOrError(HWND hwnd)
{
    Window* window = FindWindowRecord(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return window;
}

// Null comes with one of two errors: the invalid handle error set by WindowOrError, or access
// denied for a live window that belongs to another thread.
Window* detail::OwnWindowOrError(HWND hwnd)
{
    Window* window = WindowOrError(hwnd);
    if (window && window->thread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return window;
}

Window* detail::AllocateWindow()
{
    auto record = std::make_unique<Window>();
    Window* window = record.get();
    // The raw pointer taken above stays good after the move: ownership passes to the handle table,
    // but the record keeps its address.
    const std::intptr_t value = AddHandle(HandleKind::Window, std::move(record));
    if (value == 0) {
        return nullptr;
    }
    window->handle = HandleFromValue<HWND>(value);
    System().windows.push_back(window->handle);
    return window;
}

// Takes a window out of everything that refers to it and sends no messages. The handle must be
// live, as the record is used unchecked. It does not free the children; the caller deals with them
// first.
void detail::FreeWindow(HWND hwnd)
{
    WindowSystem& system = System();
    Window& window = *FindWindowRecord(hwnd);
    if (IsOnScreen(window)) {
        Display().WindowDestroyed(hwnd);
    }
    if (Window* parent = FindWindowRecord(window.parent)) {
        std::erase(parent->children, hwnd);
    }
    if (window.windowClass) {
        --window.windowClass->windows;
    }
    if (window.systemMenu) {
        DestroyMenuLocked(window.systemMenu);
    }
    SetWindowOwner(window, nullptr);
    for (auto& [thread, queue] : system.queues) {
        std::erase_if(queue->posted, [&](const MSG& msg) { return msg.hwnd == hwnd; });
        std::erase_if(queue->input, [&](const MSG& msg) { return msg.hwnd == hwnd; });
        std::erase_if(queue->timers, [&](const Timer& timer) { return timer.hwnd == hwnd; });
        // Senders are released before the entries are erased, and the notify at the end wakes them
        // to see it.
        for (auto& sent : queue->sent) {
            if (sent->hwnd == hwnd) {
                sent->done = true;
            }
        }
        std::erase_if(queue->sent, [&](const auto& sent) { return sent->hwnd == hwnd; });
        if (queue->capture == hwnd) {
            queue->capture = nullptr;
            Display().CaptureChanged(nullptr);
        }
        if (queue->focus == hwnd) {
            queue->focus = nullptr;
        }
        if (queue->active == hwnd) {
            queue->active = nullptr;
        }
        if (queue->caret.hwnd == hwnd) {
            queue->caret = Caret();
        }
        if (queue->hoverTracked == hwnd) {
            queue->hoverTracked = nullptr;
        }
        if (queue->mouseTracked == hwnd) {
            queue->mouseTracked = nullptr;
        }
    }
    std::erase(system.windows, hwnd);
    // Windows a window owns lose their owner when it goes; most windows (every child) own none, and
    // looking through all windows for each of them made closing a form of thousands of windows take the
    // square of their number.
    for (auto other = system.windows.begin(); window.ownedCount > 0 && other != system.windows.end(); ++other) {
        // Each SetWindowOwner here lowers window.ownedCount through the handle, so the loop ends
        // early: with two owned windows it stops after the second is found. This needs the handle
        // still in the table, which is why RemoveHandle comes after.
        if (Window* record = FindWindowRecord(*other); record->owner == hwnd) {
            SetWindowOwner(*record, nullptr);
        }
    }
    RemoveHandle(HandleValue(hwnd), HandleKind::Window);
    system.changed.notify_all();
}

// Keeps ownedCount equal to the number of windows naming this one as owner, so owner must not be
// assigned directly. Setting the same owner again lowers and raises the count, leaving it
// unchanged.
void detail::SetWindowOwner(Window& window, HWND owner)
{
    if (Window* old = FindWindowRecord(window.owner)) {
        --old->ownedCount;
    }
    window.owner = owner;
    if (Window* now = FindWindowRecord(owner)) {
        ++now->ownedCount;
    }
}

ThreadQueue& detail::QueueOfCurrentThread()
{
    thread_local ThreadQueueOwner owner;
    // Every message sent asks for the thread's queue, most of them several times over (the hook chains):
    // the queue found is kept, and looked up again only once a queue has left the map since.
    thread_local ThreadQueue* known = nullptr;
    thread_local std::uint64_t knownWhenDropped = 0;
    WindowSystem& system = System();
    // For example, a pointer kept at count 4 is used until some queue goes and the count becomes
    // 5; the next call then searches the map and keeps 5. Queues added by other threads do not
    // matter, as each queue is a separate allocation that stays in place.
    if (known && knownWhenDropped == system.queuesDropped) {
        return *known;
    }
    const DWORD thread = GetCurrentThreadId();
    auto& queue = system.queues[thread];
    if (!queue) {
        queue = std::make_unique<ThreadQueue>();
        queue->thread = thread;
        // From here on the end of this thread releases its queue and windows.
        owner.thread = thread;
    }
    known = queue.get();
    knownWhenDropped = system.queuesDropped;
    return *queue;
}

// Unlike QueueOfCurrentThread, this makes no queue: a thread without one gives null.
ThreadQueue* detail::QueueOf(DWORD thread)
{
    WindowSystem& system = System();
    auto it = system.queues.find(thread);
    return it == system.queues.end() ? nullptr : it->second.get();
}

WindowClass* detail::FindClassRecord(const char* name)
{
    WindowSystem& system = System();
    if (name == nullptr) {
        return nullptr;
    }
    // A pointer value below 0x10000 is an atom, not text, and must not be read as a string. Null
    // would pass this test too, so it is ruled out first.
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (auto& [key, record] : system.classes) {
            if (record->atom == atom) {
                return record.get();
            }
        }
        return nullptr;
    }
    // Classes are keyed by upper-case name, so "Button" and "BUTTON" find the same record.
    auto it = system.classes.find(rtl::AnsiUpperCase(name));
    return it == system.classes.end() ? nullptr : it->second.get();
}

// The size counts the terminating zero: "Window" into a buffer of 4 becomes "Win" and answers 3.
// Size 0 is turned away first, since size - 1 would wrap round to a huge number.
int detail::CopyToBuffer(const std::string& text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0) {
        return 0;
    }
    const std::size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// Follows parents, not owners, and starts at hwnd itself, so a window counts as its own
// descendant. A handle without a window gives false.
bool detail::IsSelfOrDescendant(HWND ancestor, HWND hwnd)
{
    for (Window* window = FindWindowRecord(hwnd); window; window = FindWindowRecord(window->parent)) {
        if (window->handle == ancestor) {
            return true;
        }
    }
    return false;
}

std::array<Window*, 2> detail::TopLevelParents()
{
    WindowSystem& system = System();
    return {FindWindowRecord(system.desktop), FindWindowRecord(system.messageRoot)};
}

std::vector<HWND> detail::TopLevelWindows()
{
    // Sized first: the list is copied at every window destroyed, and grown by steps it took as many blocks.
    const std::array<Window*, 2> parents = TopLevelParents();
    std::size_t count = 0;
    for (const Window* parent : parents) {
        count += parent ? parent->children.size() : 0;
    }
    // A copy, so the caller can go on through it while windows come and go. The desktop's children
    // come before those of the message root.
    std::vector<HWND> result;
    result.reserve(count);
    for (Window* parent : parents) {
        if (parent) {
            result.insert(result.end(), parent->children.begin(), parent->children.end());
        }
    }
    return result;
}

LRESULT CallProcUnlocked(SystemLock& lock, WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc) {
        return 0;
    }
    lock.unlock();
    // The destructor takes the lock back when the procedure throws as well as when it returns.
    // Meanwhile other threads may have changed or freed windows, so callers must look up records
    // again afterwards.
    struct Relock {
        SystemLock& lock;
        ~Relock() { lock.lock(); }
    } relock{lock};
    return proc(hwnd, message, wParam, lParam);
}

void detail::ResetWindowSystem(WindowSystem& system)
{
    for (auto& [thread, queue] : system.queues) {
        for (auto& sent : queue->sent) {
            sent->done = true;
        }
    }
    // Windows go by kind here, without FreeWindow, so the lists and queues that still name them
    // are emptied right after.
    for (const HandleKind kind : {HandleKind::Window, HandleKind::Event, HandleKind::Hook}) {
        RemoveHandles(kind);
    }
    system.windows.clear();
    system.desktop = nullptr;
    system.messageRoot = nullptr;
    system.classes.clear();
    system.nextClassAtom = 0xC000;
    system.queues.clear();
    ++system.queuesDropped;
    system.cursor = POINT{};
    system.foregroundThread = 0;
    system.swapButtons = false;
    system.caretBlinkTime = 530;
    system.nextCascade = 0;
    system.windowDCs.clear();
    // Taken out of the system first, so the calls below find no surfaces there; the old ones are
    // let go only when this function returns.
    const auto surfaces = std::exchange(system.surfaces, {});
    ScreenLayoutChanged();
    system.display.reset();
    system.wakes = 0;
    system.lastClick = WindowSystem::LastClick();
    system.changed.notify_all();
}

}  // namespace win
