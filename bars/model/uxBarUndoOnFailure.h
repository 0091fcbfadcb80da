#pragma once
// Undoes a step half done when the work after it fails: the undoing runs when the block the guard lives in
// is left by an exception, and not when the block ends normally or returns. The exception goes on; one the
// undoing raises gives way to it, as a second exception during unwinding would end the program.
//
//     const UndoOnFailure restore([&] { RestoreDesignedLayout(); });
//     ReadLayout(...);
//
// The brackets that close the same way on every exit are the update bracket's (uxBarUpdateBracket.h).

#include <exception>
#include <utility>

namespace bars {

template <class Undo>
class [[nodiscard]] UndoOnFailure {
public:
    explicit UndoOnFailure(Undo undo) : undo_(std::move(undo)) {}
    ~UndoOnFailure()
    {
        if (std::uncaught_exceptions() <= exceptions_) {
            return;
        }
        try {
            undo_();
        } catch (...) {
        }
    }
    UndoOnFailure(const UndoOnFailure&) = delete;
    UndoOnFailure& operator=(const UndoOnFailure&) = delete;

private:
    Undo undo_;
    int exceptions_ = std::uncaught_exceptions();
};

}  // namespace bars
