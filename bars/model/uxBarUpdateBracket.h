#pragma once
// An update bracket (BeginUpdate and EndUpdate, a change bracket, a lock) held open for as long as the
// guard lives: the opening runs when the guard is made, the closing when the block it lives in ends, the
// same way whether the block ends normally or because an exception passes; a guard given the closing alone
// closes what the block opened before it. A closing that fails on the normal way out reports its failure;
// one that fails while an exception passes gives way to that one (a closing that cannot fail is the
// runtime's scope guard's, rtl::ScopeExit).

#include <exception>
#include <utility>

namespace bars {

template <class Close>
class UpdateBracket {
public:
    template <class Open>
    UpdateBracket(Open&& open, Close close) : close_(std::move(close))
    {
        std::forward<Open>(open)();
    }
    explicit UpdateBracket(Close close) : close_(std::move(close)) {}
    ~UpdateBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() == exceptions_) {
            close_();
            return;
        }
        try {
            close_();
        } catch (...) {
        }
    }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    Close close_;
    int exceptions_ = std::uncaught_exceptions();
};

template <class Open, class Close>
UpdateBracket(Open, Close) -> UpdateBracket<Close>;

}  // namespace bars
