#pragma once
// The guards of the editors' locks and state fields: the generic ones (a field held, work at a block's
// end, a settings object's update) and those of an editor's own locks. A guard takes its lock (or sets its
// field) for the length of a block and gives it back when the block is left, however it is left: at its
// end, by a return or by an exception. A handler run inside the block may free the object; the guard then
// has nothing to give back, and Alive tells the code after the handler to stop.
//
// Giving a lock back may run handlers (the change events that waited, a settings change). At a block's
// ordinary end what they raise passes on; while an exception already leaves the block, that exception is
// the one that goes on.

#include "controls/clObjectLinkHolder.h"

#include <exception>
#include <utility>

namespace editors {

class TclGuard {
public:
    TclGuard(const TclGuard&) = delete;
    TclGuard& operator=(const TclGuard&) = delete;

    // False once a handler freed the object.
    [[nodiscard]] bool Alive() const { return static_cast<bool>(self_); }

protected:
    explicit TclGuard(classes::TObject* object) : self_(object) {}
    ~TclGuard() = default;

    // Gives the lock back while the object lives, once.
    template <class GiveBack>
    void End(GiveBack&& giveBack)
    {
        if (!self_ || std::exchange(ended_, true)) {
            return;
        }
        if (std::uncaught_exceptions() > exceptions_) {
            try {
                giveBack();
            } catch (...) {
                // The exception leaving the block goes on; a second one here would end the program.
            }
            return;
        }
        giveBack();
    }

    // Gives the lock back before the block ends; what the give-back raises passes on. False when the
    // object was freed, before or by the give-back.
    template <class GiveBack>
    [[nodiscard]] bool EndNow(GiveBack&& giveBack)
    {
        if (self_ && !std::exchange(ended_, true)) {
            giveBack();
        }
        return Alive();
    }

private:
    controls::TclObjectLinkHolder self_;
    int exceptions_ = std::uncaught_exceptions();
    bool ended_ = false;
};

// A field of an object holds a value for the length of a block and gets its earlier value back.
template <class T>
class TclFieldHold : public TclGuard {
public:
    TclFieldHold(classes::TObject* object, T& field, T value)
        : TclGuard(object), field_(field), saved_(std::exchange(field, std::move(value)))
    {
    }
    ~TclFieldHold() { End([this] { field_ = std::move(saved_); }); }

private:
    T& field_;
    T saved_;
};

// Work for the end of a block, however it is left, while the object lives: the undoing that no lock of
// its own names.
template <class Work>
class TclAtExit : public TclGuard {
public:
    TclAtExit(classes::TObject* object, Work work) : TclGuard(object), work_(std::move(work)) {}
    ~TclAtExit() noexcept(false) { End(work_); }

private:
    Work work_;
};

// A settings object, style or list changes inside one update: its change notification comes once, at the
// end.
template <class T>
class TclUpdateLock : public TclGuard {
public:
    explicit TclUpdateLock(T* object) : TclGuard(object), object_(object) { object_->BeginUpdate(); }
    ~TclUpdateLock() noexcept(false) { End([this] { object_->EndUpdate(); }); }
    // Ends the update before the block does; what the notification raises passes on.
    [[nodiscard]] bool Release() { return EndNow([this] { object_->EndUpdate(); }); }

private:
    T* object_;
};

class TclCustomEdit;

// --- the guards of an editor's own locks ---

// The change events wait for the length of a block and fire at its end, unless fireOnUnlock is off.
class TclChangeEventsLock : public TclGuard {
public:
    explicit TclChangeEventsLock(TclCustomEdit* edit, bool fireOnUnlock = true);
    ~TclChangeEventsLock() noexcept(false);
    // Unlocks (firing) before the block ends; false when the editor is gone.
    [[nodiscard]] bool Release();

private:
    TclCustomEdit* edit_;
    bool fire_;
};

// No click while a block runs.
class TclClickLock : public TclGuard {
public:
    explicit TclClickLock(TclCustomEdit* edit);
    ~TclClickLock();
    [[nodiscard]] bool Release();

private:
    TclCustomEdit* edit_;
};

// No value set while a block runs.
class TclValueChangeLock : public TclGuard {
public:
    explicit TclValueChangeLock(TclCustomEdit* edit);
    ~TclValueChangeLock();

private:
    TclCustomEdit* edit_;
};

// The modified flags as they are now come back at the end of a block.
class TclModifiedStateHold : public TclGuard {
public:
    explicit TclModifiedStateHold(TclCustomEdit* edit);
    ~TclModifiedStateHold();
    [[nodiscard]] bool Release();

private:
    TclCustomEdit* edit_;
};

// The user-action flag holds a value for the length of a block and gets its earlier one back.
class TclUserActionHold : public TclGuard {
public:
    TclUserActionHold(TclCustomEdit* edit, bool value);
    ~TclUserActionHold();

private:
    TclCustomEdit* edit_;
    bool saved_;
};

}  // namespace editors
