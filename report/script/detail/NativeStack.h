#pragma once
// The room left on the native stack of the thread that runs a script. Scripts nest as deep as their
// text says (calls, blocks, brackets, paths), and a count of any one of them says little about the
// stack the others take: so every level that can nest looks at the stack itself and raises the
// script's "Stack overflow" while a quarter of the thread's stack is still free for unwinding and for
// the host code a script calls. Each thread's stack bounds are read once, when it first runs a script.

#include <cstdint>

namespace script::detail {

class NativeStack {
public:
    // Raises EStackOverflow when the caller's frame lies in the reserve at the end of its thread's
    // stack.
    [[gnu::always_inline]] static void Check()
    {
        if (Low()) [[unlikely]]
            Overflow();
    }
    // The caller's frame lies in the reserve.
    [[gnu::always_inline]] static bool Low()
    {
        return std::uintptr_t(__builtin_frame_address(0)) < limit_ && Exhausted();
    }

private:
    // Reads the thread's bounds the first time; true when the stack is low indeed.
    static bool Exhausted();
    [[noreturn]] static void Overflow();

    // The lowest frame address before the reserve; the highest address until the thread's bounds are
    // read, so the first look reads them.
    static constinit thread_local std::uintptr_t limit_;
};

}  // namespace script::detail
