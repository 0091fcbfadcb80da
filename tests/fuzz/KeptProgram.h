#pragma once
// The one program object of a fuzz run, made by the first call (the arguments of later calls are not
// used). It is freed by its destructor with the thread's other state, before the window library's own
// thread state it was made after: freeing its windows dispatches to that state.

#include <memory>
#include <utility>

namespace fuzz {

template <typename T, typename... Args>
T& KeptProgram(Args&&... args)
{
    static T* program = nullptr;
    if (!program) {
        program = new T(std::forward<Args>(args)...);
        thread_local const std::unique_ptr<T> owner{program};
    }
    return *program;
}

}  // namespace fuzz
