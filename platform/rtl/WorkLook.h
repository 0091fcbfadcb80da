#pragma once
// Work that walks a long text for its caller (a picture of many megabytes formatted) looks now and then
// whether it is to go on. Whoever runs such work on a thread may set, for a while, what a look does
// there: the look ends the work by raising. A look with none set costs a test.
//
//     const rtl::ScopedWorkLook look([&] { if (cancelled()) throw Cancelled(); });
//     text = rtl::FormatFloat(picture, value);   // raises Cancelled within a megabyte of the Cancel

#include <cstddef>
#include <functional>
#include <utility>

namespace rtl {

// A walk looks once every this many characters.
inline constexpr std::size_t WorkLookEvery = std::size_t(1) << 20;

class ScopedWorkLook {
public:
    explicit ScopedWorkLook(std::function<void()> look) : look_(std::move(look)), previous_(current_)
    {
        current_ = this;
    }
    ~ScopedWorkLook() { current_ = previous_; }
    ScopedWorkLook(const ScopedWorkLook&) = delete;
    ScopedWorkLook& operator=(const ScopedWorkLook&) = delete;

    // The thread's innermost look, when one is set.
    static void Look()
    {
        if (current_)
            current_->look_();
    }
    // Look at every WorkLookEvery-th character of a walk, counted from 0.
    static void LookAt(std::size_t character)
    {
        if (character % WorkLookEvery == WorkLookEvery - 1)
            Look();
    }

private:
    std::function<void()> look_;
    ScopedWorkLook* previous_;
    static inline thread_local ScopedWorkLook* current_ = nullptr;
};

}  // namespace rtl
