#pragma once
// Work that must run when a scope is left, however it is left: a value put back, a flag cleared, a
// lock-like state undone, also when the work in between throws.
//
//     rtl::ScopeExit restore([&, saved = memo.Width()] { memo.SetWidth(saved); });
//
// The action must not throw: it runs from a destructor, possibly during unwinding.

#include <utility>

namespace rtl {

template <typename Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

// The variable gets back the value it holds now when the scope is left.
template <typename T>
[[nodiscard]] auto RestoreOnExit(T& variable)
{
    return ScopeExit([&variable, saved = variable]() mutable { variable = std::move(saved); });
}

}  // namespace rtl
