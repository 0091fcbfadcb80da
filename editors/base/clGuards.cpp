/*
 * Ties each editor guard to the lock, flag or saved state it holds. A constructor takes it, and
 * the destructor, or an early Release where there is one, gives it back through TclGuard, which
 * does so once and while the editor still lives.
 */
#include "editors/base/clGuards.h"

#include "editors/base/clEdit.h"

namespace editors {

TclChangeEventsLock::TclChangeEventsLock(TclCustomEdit* edit, bool fireOnUnlock)
    : TclGuard(edit), edit_(edit), fire_(fireOnUnlock)
{
    edit_->LockChangeEvents(true);
}

// Unlocking may fire the waiting events, so this destructor is allowed to throw; the other
// destructors here are implicitly noexcept.
TclChangeEventsLock::~TclChangeEventsLock() noexcept(false) { End([this] { edit_->LockChangeEvents(false, fire_); }); }

bool TclChangeEventsLock::Release() { return EndNow([this] { edit_->LockChangeEvents(false, fire_); }); }

TclClickLock::TclClickLock(TclCustomEdit* edit) : TclGuard(edit), edit_(edit) { edit_->LockClick(true); }

TclClickLock::~TclClickLock() { End([this] { edit_->LockClick(false); }); }

bool TclClickLock::Release() { return EndNow([this] { edit_->LockClick(false); }); }

TclValueChangeLock::TclValueChangeLock(TclCustomEdit* edit) : TclGuard(edit), edit_(edit) { edit_->LockValueChange(true); }

TclValueChangeLock::~TclValueChangeLock() { End([this] { edit_->LockValueChange(false); }); }

TclModifiedStateHold::TclModifiedStateHold(TclCustomEdit* edit) : TclGuard(edit), edit_(edit) { edit_->PushModifiedState(); }

TclModifiedStateHold::~TclModifiedStateHold() { End([this] { edit_->PopModifiedState(); }); }

bool TclModifiedStateHold::Release() { return EndNow([this] { edit_->PopModifiedState(); }); }

// The earlier flag is read in the initializer list, before the body overwrites it.
TclUserActionHold::TclUserActionHold(TclCustomEdit* edit, bool value)
    : TclGuard(edit), edit_(edit), saved_(edit->UserAction())
{
    edit_->SetUserAction(value);
}

TclUserActionHold::~TclUserActionHold() { End([this] { edit_->SetUserAction(saved_); }); }

}  // namespace editors
