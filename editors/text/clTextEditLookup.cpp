/*
 * Ties the editor's text to the current key that the lookup data keeps. A typed character goes
 * through DoEditKeyPress to Locate, which looks for an item beginning with the prefix and shows it
 * with the rest selected; the wheel goes through MoveLookup. Both paths read the item index before
 * the step and compare it afterwards, so that only a real change of item marks the editor modified
 * and clicks. The field completedTail_ carries over from one key to the next and decides how the
 * next backspace or character is treated. Handlers run on the way can free the editor, hence the
 * Alive and Release tests before members are used again.
 */
#include "editors/text/clTextEdit.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clGuards.h"
#include "editors/values/clVariants.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/win/Input.h"

#include <string>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomTextEdit: the lookup items' current item, the moves through them by keys and the wheel, and the
// completion of typed text from them (incremental search)

int TclCustomTextEdit::CurrentItemIndex() { return lookupData_ ? KeyToItemIndex(lookupData_->CurrentKey()) : -1; }

void* TclCustomTextEdit::CurrentItemObject()
{
    // The index is -1 without lookup data as well, so it must be tested before it reaches Objects.
    const int index = CurrentItemIndex();
    return index == -1 ? nullptr : ActiveProperties()->LookupItems()->Objects(index);
}

// Here the key is the item's index itself, the inverse of ItemIndexToKey; a class that overrides
// one has to override the other.
int TclCustomTextEdit::KeyToItemIndex(const rtl::Variant& key) { return key.ToInteger(); }

void TclCustomTextEdit::KeyToEditValue(const rtl::Variant& key, rtl::Variant& editValue)
{
    editValue = ConvertDisplayToEditValue(rtl::Variant(lookupData_->ItemTextOfKey(key)));
}

void TclCustomTextEdit::HandleLookupKeyChange(classes::TObject*)
{
    rtl::Variant value;
    KeyToEditValue(lookupData_->CurrentKey(), value);
    // Compared before editing is requested: choosing the value already held asks for no permission
    // and leaves no modified mark, yet the text is still set again and selected.
    const bool differs = !clVariantsEqualStrict(value, EditValue());
    if (differs && !RequestEditing()) {
        return;
    }
    {
        // The block ends both holds before MarkModified runs below, so that the mark is made
        // outside them.
        TclModifiedStateHold flags(this);
        TclFieldHold<bool> changing(this, lookupTextChange_, true);
        InternalSetEditValue(value);
        if (!changing.Alive()) {
            return;
        }
    }
    if (differs) {
        MarkModified(true);
    }
    SelectAll();
    Refresh();
}

void TclCustomTextEdit::ResetLookupHighlight()
{
    if (ActiveProperties()->UseLookupData()) {
        SetCompletedTail(false);
    }
}

void TclCustomTextEdit::SetCompletedTail(bool value)
{
    if (completedTail_ == value) {
        return;
    }
    completedTail_ = value;
    // Without a window there is nothing to redraw. Locate writes the field directly instead,
    // because it refreshes once at its own end.
    if (HandleAllocated()) {
        RefreshInnerEditDisplay();
    }
}

void TclCustomTextEdit::SelectItemIndex(int index)
{
    if (!lookupData_) {
        return;
    }
    const int old = CurrentItemIndex();
    if (!WithChangeEventsLocked([&] {
            rtl::Variant key;
            ItemIndexToKey(index, key);
            lookupData_->SetCurrentKey(key);
        })) {
        return;
    }
    if (CurrentItemIndex() != old) {
        // A choice made through the index ends unmodified, unlike the moves by keys and wheel,
        // which go through MarkModifiedAndClick.
        SetModified(false);
        Click();
    }
}

void TclCustomTextEdit::ValidateLookupText()
{
    if (!InnerTextEditControl()) {
        return;
    }
    TclCustomTextEditProperties* active = ActiveProperties();
    const TclTextEditingStyle style = active->EditingStyle();
    // In these two styles the text need not match an item, so it is not checked; only an unfocused
    // editor renews its display.
    if (style == tesEdit || style == tesNoEdit) {
        if (!HasFocusState()) {
            DataBinding()->UpdateDisplayValue();
        }
        return;
    }
    if ((HasFocusState() && !Validated()) || IsUnboundEditing()) {
        rtl::Variant value(Text());
        if (!active->IsDisplayValueValid(value, HasFocusState())) {
            rtl::Variant empty;
            active->EmptyDisplayValue(empty);
            if (!WithChangeEventsLocked([&] { DataBinding()->ShowDisplayValue(empty); })) {
                return;
            }
            // While focused, only the shown text is emptied; the edit value follows only once the
            // focus is gone.
            if (!HasFocusState()) {
                ResyncEditValue();
            }
        }
    } else {
        SynchronizeDisplayValue();
    }
}

bool TclCustomTextEdit::MoveInLookup(win::WORD key, gui::TShiftState shift)
{
    const bool ctrl = gui::Has(shift, gui::ssCtrl);
    int direction = -1;
    switch (key) {
    case win::VK_PRIOR: direction = ctrl ? lmFirst : lmPageUp; break;
    case win::VK_NEXT: direction = ctrl ? lmLast : lmPageDown; break;
    case win::VK_END: direction = lmLast; break;
    case win::VK_HOME: direction = lmFirst; break;
    case win::VK_UP: direction = lmPrevious; break;
    case win::VK_DOWN: direction = lmNext; break;
    default: return false;
    }
    MoveLookup(direction);
    return true;
}

void TclCustomTextEdit::MoveLookup(int direction)
{
    const int old = CurrentItemIndex();
    TclClickLock clicks(this);
    // Release is reached only if the editor outlived the move, and the click lock must be gone
    // before AfterLookupMove clicks.
    if (!WithChangeEventsLocked([&] { lookupData_->Move(direction, false); }) || !clicks.Release()) {
        return;
    }
    AfterLookupMove(old);
}

void TclCustomTextEdit::MarkModifiedAndClick()
{
    MarkModified(true);
    Click();
}

void TclCustomTextEdit::AfterLookupMove(int oldIndex)
{
    if (CurrentItemIndex() == oldIndex) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    MarkModifiedAndClick();
    // The click handler may free the editor, so self is tested first, and again after
    // ValidateValue, which can run handlers too.
    if (self && CanPostValue() && ActiveProperties()->ImmediatePost() && ValidateValue(true) && self) {
        PostValue(false);
    }
}

bool TclCustomTextEdit::Locate(std::string prefix)
{
    IclInnerTextEdit* inner = InnerTextEdit();
    const char imeChar = inner ? inner->GetImeLastChar() : 0;
    if (imeChar != 0) {
        prefix += imeChar;
    }
    std::string tail;
    const bool found = !prefix.empty() && lookupData_->LocatePrefix(prefix, tail, false);
    // The IME character takes part in the search but is shown in the tail. With prefix "ab",
    // character "c" and item "abcde", the search for "abc" leaves "de"; the tail becomes "cde" and
    // the prefix "ab" again.
    if (found && imeChar != 0 && !prefix.empty()) {
        tail.insert(tail.begin(), prefix.back());
        prefix.pop_back();
    }
    completedTail_ = found;
    // An empty prefix is never searched. It empties the display, except in a fixed list, which
    // keeps its text.
    if (prefix.empty() && !found) {
        if (ActiveProperties()->EditingStyle() != tesFixedList) {
            DataBinding()->ShowDisplayValue(rtl::Variant(std::string()));
        }
        completedTail_ = false;
    }
    if (found) {
        DataBinding()->ShowDisplayValue(rtl::Variant(prefix + tail));
        // Prefix "ab" with tail "cde" gives start 2 and length 3, so the next character typed
        // replaces the tail.
        SetSelStart(int(prefix.size()));
        SetSelLength(int(tail.size()));
    }
    RefreshInnerEditDisplay();
    return found;
}

void TclCustomTextEdit::DoEditKeyPress(char& key)
{
    auto updated = InnerEditUpdatingWhileHandling(key);
    TclCustomEdit::DoEditKeyPress(key);
    if (!updated.Alive()) {
        return;
    }
    if (key != 0) {
        lookupTextChange_ = false;
        TclUserActionHold user(this, true);
        TclCustomTextEditProperties* active = ActiveProperties();
        const TclTextEditingStyle style = active->EditingStyle();
        // The key is zeroed here, so neither search branch below runs for this backspace.
        if (style == tesFixedList && key == '\b' && !active->ListOnlySelection()) {
            key = 0;
            SetCompletedTail(false);
        }
        const int oldIndex = CurrentItemIndex();
        {
            TclChangeEventsLock events(this);
            const bool searches = active->UseLookupData() && lookupData_ &&
                                  (style == tesEditList || style == tesFixedList ||
                                   (style == tesEdit && active->IncrementalSearch()));
            // Plain char may be signed; without the cast, characters from 128 up would be negative
            // and fail the test against 32.
            const auto code = static_cast<unsigned char>(key);
            if (searches && key == '\b') {
                // Everything after the caret is treated as a completed tail. In "abcd" with the
                // caret at 3, "d" gets selected, the prefix "abc" loses its last letter, and "ab"
                // is searched.
                if (style == tesEditList && !Text().empty() && !completedTail_) {
                    SetSelLength(int(Text().size()) - SelStart());
                    completedTail_ = true;
                }
                if (completedTail_) {
                    std::string prefix = Text().substr(0, std::size_t(SelStart()));
                    if (!prefix.empty()) {
                        prefix.pop_back();
                    }
                    Locate(prefix);
                    // The tail and the last typed letter are gone: the text is the new search's.
                    key = 0;
                }
                if (style == tesFixedList) {
                    key = 0;
                }
            } else if (searches && code >= 32) {
                const std::string text = Text();
                const int selStart = SelStart();
                const int selLength = SelLength();
                // In the plain edit style, a character typed in the middle of the text without a
                // selection or completed tail is not searched and goes to the inner edit.
                const bool caretAllows = style == tesEditList || style == tesFixedList ||
                                         (selLength == 0 && selStart == int(text.size())) || completedTail_ ||
                                         selLength > 0;
                if (caretAllows) {
                    std::string prefix;
                    bool found = false;
                    // Saved now because each Locate overwrites completedTail_.
                    const bool tailBefore = completedTail_;
                    if (selLength > 0) {
                        // Text from the selection on is left out: "abcde" with "de" selected and
                        // "x" typed searches "abcx".
                        prefix = text.substr(0, std::size_t(selStart)) + key;
                    } else if (style != tesFixedList) {
                        prefix = text.substr(0, std::size_t(selStart)) + key + text.substr(std::size_t(selStart));
                    } else if (completedTail_) {
                        // The completed item grows by the character, or, when no item begins so, a
                        // search starts again with the character.
                        found = Locate(text + key);
                        prefix = std::string(1, key);
                    } else {
                        prefix = std::string(1, key);
                    }
                    if (!found) {
                        found = Locate(prefix);
                    }
                    if (!found && style == tesFixedList && !active->ListOnlySelection()) {
                        found = Locate(std::string(1, key));
                    }
                    if (found) {
                        // Locate has already shown the text with this character; passing the key
                        // on would insert it a second time.
                        key = 0;
                    } else if (style == tesEditList || style == tesFixedList) {
                        // The list styles refuse a character that no item matches. The failed
                        // search cleared completedTail_, so it is set again where the old text
                        // still stands; in the plain edit style the key passes on.
                        key = 0;
                        if (style == tesEditList && !text.empty()) {
                            completedTail_ = true;
                        } else if (style == tesFixedList && active->ListOnlySelection() && tailBefore) {
                            completedTail_ = true;
                        }
                    }
                }
            }
            // The events held back must be let go before the click below, and their handlers may
            // free the editor.
            if (!events.Release()) {
                return;
            }
        }
        if (CurrentItemIndex() != oldIndex) {
            MarkModifiedAndClick();
            if (!user.Alive()) {
                return;
            }
        }
    }
}

bool TclCustomTextEdit::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    if (TclCustomEdit::DoMouseWheel(shift, wheelDelta, mousePos)) {
        return true;
    }
    TclCustomTextEditProperties* active = ActiveProperties();
    // LookupNavigationAllowed returns false in this class, so the wheel moves through the items
    // only where a descendant allows it.
    if (!LookupNavigationAllowed(1) || HasOpenPopup() || !active->UseLookupData() || !lookupData_ ||
        lookupData_->HasNoItems()) {
        return false;
    }
    controls::TclObjectLinkHolder self(this);
    if (!RequestEditing()) {
        // Refused, or the request's handler freed the editor: the wheel is spent then.
        return !self;
    }
    MoveLookup(wheelDelta < 0 ? lmNext : lmPrevious);
    return true;
}

}  // namespace editors
