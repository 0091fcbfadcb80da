#include "report/script/detail/NativeStack.h"

#include "report/script/sc_ivariables.h"

#include <pthread.h>
#include <sys/resource.h>

#include <cstddef>

namespace script::detail {

namespace {

constexpr std::uintptr_t Unread = UINTPTR_MAX;

// The low end of the calling thread's stack: its real bounds, or, where the system does not tell
// them, the stack size below the frame that asks.
std::uintptr_t LowestFrame(std::size_t& size)
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        const int found = pthread_attr_getstack(&attributes, &low, &size);
        pthread_attr_destroy(&attributes);
        if (found == 0)
            return std::uintptr_t(low);
    }
    rlimit limit{};
    size = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? std::size_t(limit.rlim_cur)
                                                                                   : std::size_t(8) << 20;
    // The frame is somewhere inside the stack: take half the size as what lies below it.
    size /= 2;
    return std::uintptr_t(__builtin_frame_address(0)) - size;
}

}  // namespace

constinit thread_local std::uintptr_t NativeStack::limit_ = Unread;

bool NativeStack::Exhausted()
{
    if (limit_ == Unread) {
        std::size_t size = 0;
        const std::uintptr_t low = LowestFrame(size);
        limit_ = low + size / 4;
    }
    return std::uintptr_t(__builtin_frame_address(0)) < limit_;
}

void NativeStack::Overflow()
{
    throw EStackOverflow("Stack overflow");
}

}  // namespace script::detail
