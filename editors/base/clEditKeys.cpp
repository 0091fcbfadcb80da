// The editor base's keys: the keys and characters it takes for its value, its default button, Tab,
// Enter, Escape and the navigation keys an in-place host handles.

#include "editors/base/clEdit.h"
#include "editors/container/clContainerRoutines.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clGuards.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/gui/core/Form.h"
#include "platform/services/Sound.h"
#include "platform/win/Input.h"

namespace editors {

namespace {

// The virtual key codes 0x21 to 0x28 run without a gap: Page Up, Page Down, End, Home and the four
// arrows.
bool IsNavigationKey(win::WORD key) { return key >= win::VK_PRIOR && key <= win::VK_DOWN; }

}  // namespace

// A handler that frees the editor spends the key: the window's handling goes no further either.
void TclCustomEdit::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Cleared at the start of a key press, so that an Escape handled earlier cannot swallow the
    // character of a later one.
    escapeHandled_ = false;
    controls::TclObjectLinkHolder self(this);
    // The click key skips the container's handling and goes straight to DoEditKeyDown, which
    // presses the default button.
    if (!IsClickKey(key, shift)) {
        TclContainer::KeyDown(key, shift);
        if (!self) {
            key = 0;
            return;
        }
    }
    // A key of zero means that an earlier step has spent it, so the later steps leave it alone.
    if (key != 0) {
        DoEditKeyDown(key, shift);
        if (!self) {
            key = 0;
            return;
        }
    }
    if (key != 0 && NeedsPostKeyDownEvent()) {
        FireAfterKeyDown(key, shift);
    }
}

void TclCustomEdit::KeyPress(char& key)
{
    // The Escape character follows the key press that has just reverted the value. It is swallowed
    // once, as its key was.
    if (key == 0x1B && escapeHandled_) {
        escapeHandled_ = false;
        key = 0;
        return;
    }
    controls::TclObjectLinkHolder self(this);
    TclContainer::KeyPress(key);
    if (self && key != 0) {
        DoEditKeyPress(key);
    }
    if (!self) {
        key = 0;
    }
}

void TclCustomEdit::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    TclContainer::KeyUp(key, shift);
    if (self && key != 0) {
        DoEditKeyUp(key, shift);
    }
    if (!self) {
        key = 0;
    }
}

bool TclCustomEdit::IsClickKey(win::WORD key, gui::TShiftState shift)
{
    // An index of -1 means there is no default button, and then the shortcut stays an ordinary
    // key.
    return ActiveProperties()->Buttons()->DefaultIndex() != -1 &&
           gui::ShortCut(key, shift) == ActiveProperties()->ClickShortCut();
}

void TclCustomEdit::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (key == 0) {
        return;
    }
    TclCustomEditProperties* active = ActiveProperties();
    const gui::TShortCut shortCut = gui::ShortCut(key, shift);
    // A clear key of 0 stands for none. When setting the value frees the editor, the return leaves
    // its fields untouched and KeyDown spends the key.
    if (active->ClearKey() != 0 && shortCut == active->ClearKey()) {
        {
            TclChangeEventsLock events(this);
            TclFieldHold<bool> user(this, userAction_, true);
            InternalSetEditValue(GetClearValue());
            if (!user.Alive()) {
                return;
            }
            validated_ = true;
        }
        key = 0;
        return;
    }
    if (IsClickKey(key, shift)) {
        if (HandleAllocated()) {
            // The character belonging to the click key is taken out of the queue before the click,
            // or it would still arrive as typed text.
            clDiscardMessages(Handle(), win::WM_CHAR, win::WM_CHAR, true);
        }
        ClickDefaultButton();
        key = 0;
        return;
    }
    controls::TclObjectLinkHolder self(this);
    // A refused key comes back as zero, and a false answer may also mean that the editor is gone.
    // Either way nothing more is done here.
    if (!KeyMayEdit(key, shift)) {
        return;
    }
    switch (key) {
    case win::VK_TAB:
        // Tab with Alt or Ctrl is left alone. Shift is let through, as it turns the direction of
        // the move below.
        if (HasFocusState() && !gui::Has(shift, gui::ssAlt) && !gui::Has(shift, gui::ssCtrl)) {
            DoTabKey(shift);
            if (!self) {
                return;
            }
            // The event comes before the focus moves, so a handler that sets the key to zero keeps
            // the focus where it is.
            FireAfterKeyDown(key, shift);
            if (key != 0) {
                key = 0;
                if (gui::TCustomForm* form = gui::GetParentForm(this)) {
                    form->SelectNext(form->ActiveControl() ? form->ActiveControl() : this, !gui::Has(shift, gui::ssShift),
                                     true);
                }
                // When the move ends on the editor's own window, the focus is passed on to the
                // inner control.
                if (self && HandleAllocated() && win::GetFocus() == Handle() && InnerControl()) {
                    FocusInnerControl();
                }
            }
        }
        return;
    case win::VK_RETURN:
        if (active->ValidateOnEnter()) {
            // Enter is spent before the validation, whatever its outcome. The value is posted
            // after it passes, if the editor still lives and posting is allowed.
            key = 0;
            TclChangeEventsLock events(this);
            if (ValidateValue(true) && events.Alive() && CanPostValue()) {
                PostValue(false);
            }
        }
        return;
    case win::VK_ESCAPE:
        // Escape with nothing to revert keeps its key value, so it stays available to whatever
        // handles the key next.
        if (modifiedAfterEnter_ && active->CanRevert()) {
            TclChangeEventsLock events(this);
            dataBinding_->Reset();
            if (!events.Alive()) {
                return;
            }
            SetModified(true);
            // The lock is let go before the last two writes, and a false answer ends the method
            // before it touches a field of the editor.
            if (!events.Release()) {
                return;
            }
            escapeHandled_ = true;
            key = 0;
        }
        return;
    default:
        break;
    }
    if (!ProcessesNavigationKeys() && IsNavigationKey(key)) {
        FireAfterKeyDown(key, shift);
        key = 0;
    }
}

bool TclCustomEdit::CheckKeyDownEditing(win::WORD key, gui::TShiftState shift)
{
    // The order matters: editing is requested when the binding is not editing yet and the key
    // would change the value.
    return dataBinding_->IsEditing() || !IsValueChangingKey(key, shift) || RequestEditing();
}

bool TclCustomEdit::KeyMayEdit(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    if (CheckKeyDownEditing(key, shift)) {
        // The key was allowed, but the request for editing may have freed the editor, so the
        // answer depends on whether it still exists.
        return static_cast<bool>(self);
    }
    if (self) {
        FireAfterKeyDown(key, shift);
    }
    key = 0;
    return false;
}

bool TclCustomEdit::IsValueChangingChar(char key)
{
    const auto code = static_cast<unsigned char>(key);
    // The cast keeps codes from 0x80 up from turning negative: 0xE9 counts as 233 and passes. The
    // control characters are Backspace, Ctrl+V, Ctrl+X and Ctrl+Z.
    return code >= 32 || key == '\b' || key == 0x16 || key == 0x18 || key == 0x1A;
}

bool TclCustomEdit::CheckKeyPressEditing(char& key)
{
    // The character is tested before editing is requested, so a wrong one beeps without starting
    // an edit. A refused edit drops the character silently.
    if (IsValueChangingChar(key) && !IsValidChar(key)) {
        key = 0;
        win::MessageBeep(0);
        return false;
    }
    if (!dataBinding_->IsEditing() && IsValueChangingChar(key) && !RequestEditing()) {
        key = 0;
    }
    return key != 0;
}

bool TclCustomEdit::IsValidChar(char key)
{
    IclEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    // A provider with a text handler assigned accepts any character here, as does having no
    // provider at all.
    return !provider || provider->IsOnSetTextAssigned() || provider->IsValidChar(key);
}

}  // namespace editors
