/*
 * Edits text against a fixed picture in which each position is either a literal or a place for one
 * character. Typing overwrites a place and deleting puts the blank character there, so the
 * positions after it do not shift. The caret is shown as a one-character selection and skips
 * literals through HandleLeftKey and HandleRightKey, which the other handlers reuse. The handlers
 * mostly do the work themselves and return false; the navigation keys return true while a shift
 * selection is being made.
 */
#include "editors/mask/clMaskEditModes.h"

#include "editors/mask/clMaskEdit.h"

#include "platform/win/Input.h"

#include <algorithm>
#include <string>

namespace editors {

void TclMaskEditStandardMode::AssignMask(const std::string& mask)
{
    mask_ = mask;
    if (clIsBlankMask(mask)) {
        standardMask_.Clear();
    } else {
        standardMask_.SetMask(mask);
    }
    // Without an edit the empty picture cannot be shown yet; ApplyPendingEmptyValue does it later,
    // once.
    needEditValueUpdate_ = edit_ == nullptr;
}

std::string TclMaskEditStandardMode::BlankPicture()
{
    std::string text;
    standardMask_.EmptyStorageText(text);
    return text;
}

std::string TclMaskEditStandardMode::MergeText(const std::string& text, bool flag)
{
    std::string result = text;
    standardMask_.Merge(result, true, flag);
    return result;
}

std::string TclMaskEditStandardMode::DisplayFormOfText(const std::string& text, bool flag)
{
    std::string result = text;
    if (standardMask_.Count() > 0) {
        standardMask_.Merge(result, ActiveProperties()->CharCase() == gui::ecNormal, flag);
        standardMask_.StorageText(result);
    }
    return result;
}

bool TclMaskEditStandardMode::IsTextComplete(const std::string& text)
{
    if (standardMask_.IsComplete(text)) {
        return true;
    }
    // With IgnoreMaskBlank, a text equal to the merge of an empty string, an untouched picture,
    // also counts as complete.
    return ActiveProperties()->IgnoreMaskBlank() && text == MergeText(std::string(), true);
}

bool TclMaskEditStandardMode::CaretAtFirstPosition()
{
    int first = 0;
    // Leading literals belong to the first position: in "(12" the caret at 0 or 1 counts. A wider
    // selection counts only with the caret at its left end.
    while (first < standardMask_.Count() && IsLiteral(first)) {
        ++first;
    }
    const int start = SelStart();
    return first >= start && (SelLength() < 2 || edit_->CaretCharIndex() == start);
}

bool TclMaskEditStandardMode::CaretAtLastPosition()
{
    return SelStart() == int(Text().size());
}

void TclMaskEditStandardMode::AdjustCaretAfterMouse()
{
    if (HasWindow() && !clIsBlankMask(mask_) && SelLength() == 0) {
        SetSelLength(1);
    }
}

void TclMaskEditStandardMode::PreparePaste()
{
    pasteSelStart_ = SelStart();
    edit_->SetModeSelStart(pasteSelStart_);
    // The selection is given the pasted length, so the paste covers as many positions as it has
    // characters.
    SetSelLength(pastedLength_);
}

void TclMaskEditStandardMode::FinishPaste()
{
    const int length = int(Text().size());
    // Keeps the caret on a character: with length 10, start 7 and 5 pasted characters, the result
    // is 9 rather than 12.
    const int start = std::max(0, std::min(pasteSelStart_ + pastedLength_, length - 1));
    SetSelStart(start);
    if (IsLiteral(start)) {
        // While shift selecting, HandleRightKey would leave the caret on the literal.
        SetShiftSelecting(false);
        HandleRightKey();
    }
}

bool TclMaskEditStandardMode::HandleHomeKey()
{
    if (ShiftSelecting()) {
        return true;
    }
    SetSelStart(0);
    if (IsLiteral(0)) {
        HandleRightKey();
    }
    return false;
}

bool TclMaskEditStandardMode::HandleEndKey()
{
    if (ShiftSelecting()) {
        return true;
    }
    SetSelStart(int(Text().size()));
    return false;
}

bool TclMaskEditStandardMode::HandleLeftKey()
{
    const int start = SelStart();
    const int length = SelLength();
    if (ShiftSelecting()) {
        if (length == 1) {
            // Collapses the selection at its right edge, so the left keys extend from there and
            // keep the character selected.
            edit_->SetModeSelStart(start + 1);
            SetSelLength(0);
            edit_->SendKey(win::VK_LEFT);
            edit_->SendKey(win::VK_LEFT);
        }
        return true;
    }
    if (length >= 2) {
        int literals = 0;
        while (literals < length && IsLiteral(start + literals)) {
            ++literals;
        }
        // A wide selection collapses to its first place that is not a literal. If it holds only
        // literals, the caret moves just when the selection reaches the end of the text.
        if (literals < length) {
            SetSelStart(start + literals);
        } else if (start + length >= int(Text().size())) {
            SetSelStart(start + length);
        }
        return false;
    }
    int literals = 0;
    // In "12/34" from 3, one literal is passed and the caret lands on 1. If only literals lie to
    // the left, it stays.
    while (start - literals - 1 >= 0 && IsLiteral(start - literals - 1)) {
        ++literals;
    }
    if (start > 0 && literals < start) {
        SetSelStart(start - literals - 1);
    }
    return false;
}

bool TclMaskEditStandardMode::HandleRightKey()
{
    const int start = SelStart();
    const int length = SelLength();
    const int textLength = int(Text().size());
    if (ShiftSelecting()) {
        if (length == 1 && edit_->CaretCharIndex() == start) {
            SetSelLength(0);
        }
        return true;
    }
    if (length < 2) {
        int literals = 0;
        // In "12/34" from 1, the slash is passed and the caret lands on 3. It may also land just
        // behind the last character.
        while (IsLiteral(start + literals + 1)) {
            ++literals;
        }
        if (start + literals + 1 <= textLength) {
            SetSelStart(start + literals + 1);
        }
        return false;
    }
    int end = start + length;
    if (end < textLength) {
        // Finds the last place in the selection that is not a literal. For the first three
        // characters of "12/34", end goes from 3 to 2 past the slash, then to 1.
        while (end > 0 && IsLiteral(end - 1)) {
            --end;
        }
        end = std::max(0, end - 1);
    }
    SetSelStart(0);
    SetSelStart(end);
    return false;
}

bool TclMaskEditStandardMode::HandleDeleteKey()
{
    const int start = SelStart();
    const int length = SelLength();
    std::string text = Text();
    // The range is held inside both the text and the mask. With "_" as blank, deleting three
    // characters from 1 in "12/34" gives "1_/_4".
    const int end = std::min({start + length, int(text.size()), standardMask_.Count()});
    for (int p = start; p < end; ++p) {
        if (!IsLiteral(p)) {
            text[size_t(p)] = BlankCharacter();
        }
    }
    ShowText(text);
    edit_->SetModeSelStart(start);
    // The caret stays a one-character selection.
    AdjustCaretAfterMouse();
    return false;
}

bool TclMaskEditStandardMode::HandleBackspaceKey()
{
    // A single position is blanked after moving left; a wider selection is blanked where it
    // stands.
    if (SelLength() <= 1) {
        HandleLeftKey();
    }
    HandleDeleteKey();
    return false;
}

bool TclMaskEditStandardMode::HandleCharKey(char& ch)
{
    const std::string text = Text();
    const int start = SelStart();
    if (text.empty() || start >= int(text.size()) || start >= standardMask_.Count()) {
        return false;
    }
    if (IsLiteral(start)) {
        SetShiftSelecting(false);
        if (SelLength() > 1) {
            HandleDeleteKey();
        }
        HandleRightKey();
        // The character is tried again only if the caret moved; behind a last literal the call
        // would otherwise repeat without end.
        if (SelStart() != start) {
            HandleCharKey(ch);
        }
        return false;
    }
    // Check may change its argument, so ch takes the converted character only after both tests
    // have passed.
    char converted = ch;
    if (!standardMask_.Item(start)->Check(converted) || !edit_->CanPlaceMaskChar(converted, start + 1)) {
        return false;
    }
    ch = converted;
    if (ch == 0) {
        Beep();
        return false;
    }
    if (SelLength() > 1) {
        HandleDeleteKey();
    }
    // The text is read again because HandleDeleteKey may have blanked part of it.
    std::string typed = Text();
    typed[size_t(start)] = ch;
    ShowText(typed);
    edit_->SetModeSelStart(start);
    SetShiftSelecting(false);
    HandleRightKey();
    return false;
}

void TclMaskEditStandardMode::RefreshEditValue()
{
    TclMaskEditCustomMode::RefreshEditValue();
    AdjustCaretAfterMouse();
}

void TclMaskEditStandardMode::ApplyPendingEmptyValue()
{
    // Waits for the edit, then clears the flag so that later values are not overwritten.
    if (needEditValueUpdate_ && edit_) {
        std::string text;
        standardMask_.EmptyStorageText(text);
        edit_->InternalSetEditValue(rtl::Variant(text));
        needEditValueUpdate_ = false;
    }
}

}  // namespace editors
