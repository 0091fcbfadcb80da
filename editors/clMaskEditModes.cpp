/*
 * Gives a masked edit its keyboard, paste and validation behaviour in three ways: a fixed picture
 * of literal and editable positions, a regular expression automaton, and the same automaton that
 * also types forced characters itself. Key handlers return true to leave the key to the inner edit
 * and false once they have dealt with it. The regular expression modes split the shown text at the
 * caret into head_ and tail_, and keep expression_ advanced over exactly head_. Their handlers
 * therefore resynchronize with the caret first, then move characters between the two strings in
 * step with the automaton. An edit is then tried on the automaton before the remaining tail is
 * kept or dropped.
 */
#include "editors/clMaskEditModes.h"

#include "editors/clMaskEdit.h"

#include "controls/clClasses.h"
#include "platform/rtl/Streams.h"
#include "platform/services/Sound.h"
#include "platform/win/Input.h"

#include <algorithm>

namespace editors {

// An empty mask counts as blank too, because all_of is true for an empty range.
bool clIsBlankMask(const std::string& mask)
{
    return std::all_of(mask.begin(), mask.end(), clIsBlank);
}

// ------------------------------------------------------------------------------------------------------------
// TclMaskEditCustomMode

TclMaskEditCustomMode::TclMaskEditCustomMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    : edit_(edit), properties_(properties)
{
}

// A mode can exist without an edit, for example to check or format text for the properties alone;
// then the properties given to the constructor are used.
TclCustomMaskEditProperties* TclMaskEditCustomMode::ActiveProperties() const
{
    return edit_ ? edit_->ActiveProperties() : properties_;
}

// The edit can be there before its inner control is. The getters below fall back to an empty
// string or 0 in that state.
bool TclMaskEditCustomMode::HasEditor() const
{
    return edit_ && edit_->InnerTextEditControl();
}

bool TclMaskEditCustomMode::HasWindow() const
{
    return HasEditor() && edit_->InnerTextEditControl()->HandleAllocated();
}

void TclMaskEditCustomMode::Beep() const
{
    if (ActiveProperties()->BeepOnError()) {
        win::MessageBeep(0);
    }
}

std::string TclMaskEditCustomMode::Text() const
{
    return HasEditor() ? edit_->Text() : std::string();
}

int TclMaskEditCustomMode::SelStart() const
{
    return HasEditor() ? edit_->SelStart() : 0;
}

int TclMaskEditCustomMode::SelLength() const
{
    return HasEditor() ? edit_->SelLength() : 0;
}

// Unlike the getters, the setters use edit_ without a check, so a caller must already know that an
// edit is attached.
void TclMaskEditCustomMode::SetSelStart(int value) const
{
    edit_->SetSelStart(value);
}

void TclMaskEditCustomMode::SetSelLength(int value) const
{
    edit_->SetModeSelLength(value);
}

void TclMaskEditCustomMode::ShowText(const std::string& text) const
{
    edit_->SetInnerEditDisplayValue(rtl::Variant(text));
}

bool TclMaskEditCustomMode::ShiftSelecting() const
{
    return edit_ && edit_->ShiftSelecting();
}

void TclMaskEditCustomMode::SetShiftSelecting(bool value) const
{
    edit_->SetShiftSelecting(value);
}

void TclMaskEditCustomMode::RefreshEditValue()
{
    if (!HasEditor()) {
        return;
    }
    std::string text;
    // Text the user has changed is run through the mode's own MergeText. Otherwise the display is
    // rebuilt from the stored edit value, so formatting by the properties applies.
    if (edit_->ModifiedAfterEnter()) {
        text = MergeText(edit_->Text(), true);
    } else {
        rtl::Variant display;
        ActiveProperties()->PrepareDisplayValue(edit_->EditValue(), display, edit_->HasFocusState());
        text = rtl::VarToStr(display);
    }
    ShowText(text);
}

// ------------------------------------------------------------------------------------------------------------
// TclMaskEditStandardMode

void TclMaskEditStandardMode::AssignMask(const std::string& mask)
{
    mask_ = mask;
    if (clIsBlankMask(mask)) {
        standardMask_.Clear();
    } else {
        standardMask_.SetMask(mask);
    }
    // Without an edit there is nowhere to put the mask's empty value, so it stays pending until
    // ApplyPendingEmptyValue runs with an edit attached.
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
    // With no mask positions the text passes through unchanged.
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
    // With IgnoreMaskBlank, a text equal to the merge of an empty string, that is a mask nobody
    // has filled in, also counts as complete.
    return ActiveProperties()->IgnoreMaskBlank() && text == MergeText(std::string(), true);
}

// Leading literals count as part of the first position: with one literal in front, first is 1 and
// a selection starting at 0 or 1 qualifies. When two or more characters are selected, the caret
// must also be at the left end.
bool TclMaskEditStandardMode::CaretAtFirstPosition()
{
    int first = 0;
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

// In this mode the caret is shown as a one-character selection, marking the character that the
// next key overwrites. An existing selection is left alone.
void TclMaskEditStandardMode::AdjustCaretAfterMouse()
{
    if (HasWindow() && !clIsBlankMask(mask_) && SelLength() == 0) {
        SetSelLength(1);
    }
}

// Selects as many characters as will be pasted, so the paste overwrites them instead of shifting
// the literals behind them. FinishPaste needs the start remembered here.
void TclMaskEditStandardMode::PreparePaste()
{
    pasteSelStart_ = SelStart();
    edit_->SetModeSelStart(pasteSelStart_);
    SetSelLength(pastedLength_);
}

void TclMaskEditStandardMode::FinishPaste()
{
    const int length = int(Text().size());
    // The caret goes behind the pasted text but not past the last character: start 2 with 3 pasted
    // gives 5 in a text of 10 and 3 in a text of 4. For an empty text the outer max turns -1 into
    // 0.
    const int start = std::max(0, std::min(pasteSelStart_ + pastedLength_, length - 1));
    SetSelStart(start);
    if (IsLiteral(start)) {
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
    // Position 0 may be a literal; the right key logic then finds the first editable position.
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
        // A one-character selection is just the caret. Collapsing it to its right edge makes the
        // selection that grows leftwards include that character.
        if (length == 1) {
            edit_->SetModeSelStart(start + 1);
            SetSelLength(0);
            edit_->SendKey(win::VK_LEFT);
            edit_->SendKey(win::VK_LEFT);
        }
        return true;
    }
    // A real selection collapses to its first editable character. If it holds nothing but
    // literals, the caret moves only when the selection reaches the end of the text.
    if (length >= 2) {
        int literals = 0;
        while (literals < length && IsLiteral(start + literals)) {
            ++literals;
        }
        if (literals < length) {
            SetSelStart(start + literals);
        } else if (start + length >= int(Text().size())) {
            SetSelStart(start + length);
        }
        return false;
    }
    // Skips literals to the left. With literals at 3 and 4 and the caret at 5, literals becomes 2
    // and the caret lands on 2. If everything to the left is literal, literals equals start and
    // the caret stays.
    int literals = 0;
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
        // The single selected character is the caret itself. Clearing it first lets the key that
        // follows extend the selection from start.
        if (length == 1 && edit_->CaretCharIndex() == start) {
            SetSelLength(0);
        }
        return true;
    }
    if (length < 2) {
        int literals = 0;
        // Counts the literals after the current position: from 2, with literals at 3 and 4, the
        // caret goes to 5. The loop has no bound of its own, so IsLiteral has to answer false past
        // the end of the mask. The target may equal textLength, which puts the caret behind the
        // last character.
        while (IsLiteral(start + literals + 1)) {
            ++literals;
        }
        if (start + literals + 1 <= textLength) {
            SetSelStart(start + literals + 1);
        }
        return false;
    }
    // The caret goes to the last editable character of the selection. For start 1 and length 4
    // with literals at 3 and 4, end drops from 5 to 3 and then to 2. A selection that reaches the
    // end of the text leaves the caret there.
    int end = start + length;
    if (end < textLength) {
        while (end > 0 && IsLiteral(end - 1)) {
            --end;
        }
        end = std::max(0, end - 1);
    }
    SetSelStart(0);
    SetSelStart(end);
    return false;
}

// Nothing is removed: editable characters are overwritten with the blank character and literals
// stay, so the text keeps its length and its match with the mask positions. The upper bound is
// clipped to both the text and the mask.
bool TclMaskEditStandardMode::HandleDeleteKey()
{
    const int start = SelStart();
    const int length = SelLength();
    std::string text = Text();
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
    // With just the caret, the character to erase is the one before it, so the caret moves there
    // first. A longer selection is blanked where it stands.
    if (SelLength() <= 1) {
        HandleLeftKey();
    }
    HandleDeleteKey();
    return false;
}

// Puts the character into the text itself, so it returns false on every path. Nothing happens when
// the caret is behind the last character or the last mask position.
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
        // The same character is tried again at the next editable position. The comparison ends the
        // recursion when the caret could not move.
        if (SelStart() != start) {
            HandleCharKey(ch);
        }
        return false;
    }
    char converted = ch;
    // Check works on a copy, so ch keeps its value if the position or the edit refuses the
    // character. The edit is given a position counted from 1.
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
    // The text is read again because HandleDeleteKey may just have rewritten it.
    std::string typed = Text();
    typed[size_t(start)] = ch;
    ShowText(typed);
    // The caret is put back on the typed position first, because HandleRightKey starts its search
    // for the next editable position from there.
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
    if (needEditValueUpdate_ && edit_) {
        std::string text;
        standardMask_.EmptyStorageText(text);
        edit_->InternalSetEditValue(rtl::Variant(text));
        needEditValueUpdate_ = false;
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclMaskEditRegExprMode

TclMaskEditRegExprMode::TclMaskEditRegExprMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    : TclMaskEditCustomMode(edit, properties)
{
    ApplyCaseInsensitive();
}

// The setting is copied into the automaton, so this has to be called again when CaseInsensitive
// changes.
void TclMaskEditRegExprMode::ApplyCaseInsensitive()
{
    expression_.IgnoreCase = ActiveProperties()->CaseInsensitive();
}

// Turns a parser error into EclMaskEditError, with the general message first and the parser's
// detail on a second line.
void TclMaskEditRegExprMode::Compile(const std::string& mask)
{
    rtl::TStringStream source(mask);
    try {
        expression_.CompileStream(&source);
    } catch (const EclRegExprError& error) {
        throw EclMaskEditError(controls::clFetchResourceText(clResRegExprErrors) + "\r\n" + error.Message());
    }
}

void TclMaskEditRegExprMode::AssignMask(const std::string& mask)
{
    mask_ = mask;
    // These strings describe the position in the previous expression, so they go before the new
    // one is compiled. If Compile throws, mask_ already holds the new mask.
    head_.clear();
    tail_.clear();
    detached_.clear();
    if (clIsBlankMask(mask)) {
        expression_.ClearAll();
    } else {
        Compile(mask);
    }
}

// Restores the rule that head_ is the text left of the caret and has been fed to the automaton. It
// works when nothing has been split yet or when a resync was requested. For "12345" with the caret
// at 2, the result is head "12", tail "345" and two advances.
void TclMaskEditRegExprMode::Resynchronize()
{
    if (!HasEditor() || !expression_.HasCompiled()) {
        return;
    }
    const std::string text = Text();
    if (!((head_.empty() && tail_.empty() && !text.empty()) || resyncRequested_)) {
        return;
    }
    resyncRequested_ = false;
    expression_.Rewind();
    head_.clear();
    tail_ = text;
    const int caret = edit_->CaretCharIndex();
    for (int i = 0; i < caret && !tail_.empty(); ++i) {
        // Advance takes its argument by reference and may change it, so a copy is fed and head_
        // receives the character as shown.
        char c = tail_.front();
        expression_.Advance(c);
        head_ += tail_.front();
        tail_.erase(0, 1);
    }
}

// Tries the tail behind the current head and then undoes the trial. Only accepted characters are
// stepped back: if "345" fails at '5', fed is 2 and two steps return the automaton to the end of
// head_.
bool TclMaskEditRegExprMode::TailFits()
{
    int fed = 0;
    bool fits = true;
    for (char c : tail_) {
        if (!expression_.Advance(c)) {
            fits = false;
            break;
        }
        ++fed;
    }
    for (int i = 0; i < fed; ++i) {
        expression_.StepBack();
    }
    return fits;
}

void TclMaskEditRegExprMode::DropTail()
{
    // The tail is always the end of the text.
    std::string text = Text();
    // The min keeps the unsigned subtraction from wrapping when tail_ is longer than the shown
    // text.
    text.resize(text.size() - std::min(tail_.size(), text.size()));
    tail_.clear();
    ShowText(text);
    edit_->SetModeSelStart(int(text.size()));
}

// head_ must not be empty. One step back of the automaton goes with one character moved, which
// keeps both at the same position.
void TclMaskEditRegExprMode::HeadToTail()
{
    expression_.StepBack();
    tail_.insert(tail_.begin(), head_.back());
    head_.pop_back();
}

void TclMaskEditRegExprMode::TailToHead()
{
    char c = tail_.front();
    expression_.Advance(c);
    head_ += tail_.front();
    tail_.erase(0, 1);
}

// Takes the selection out of whichever side of the caret it lies on. With "abcdef", head "abc" and
// "bc" selected, detached_ becomes "bc", head_ becomes "a" and the automaton steps back twice. A
// selection in the tail has not been fed yet, so no step is needed. detachedFromTail_ tells
// ReattachSelection where to put it back.
void TclMaskEditRegExprMode::DetachSelection()
{
    const int start = SelStart();
    const int length = SelLength();
    detached_.clear();
    if (start == int(head_.size())) {
        detached_ = tail_.substr(0, size_t(length));
        tail_.erase(0, detached_.size());
        detachedFromTail_ = true;
    } else if (start + length == int(head_.size())) {
        detached_ = head_.substr(size_t(start));
        head_.resize(size_t(start));
        for (size_t i = 0; i < detached_.size(); ++i) {
            expression_.StepBack();
        }
        detachedFromTail_ = false;
    }
}

// Undoes DetachSelection after a refused character. Text that came from the head must be fed
// again, as the automaton was stepped back over it.
void TclMaskEditRegExprMode::ReattachSelection()
{
    if (detachedFromTail_) {
        tail_.insert(0, detached_);
    } else {
        for (char c : detached_) {
            char fed = c;
            expression_.Advance(fed);
            head_ += c;
        }
    }
    detached_.clear();
}

bool TclMaskEditRegExprMode::HandleCharKey(char& ch)
{
    Resynchronize();
    if (SelLength() > 0) {
        DetachSelection();
    }
    char accepted = ch;
    // The character is tried as if the selection were already gone; if it is refused, the
    // selection returns and the shown text is untouched.
    if (!expression_.Advance(accepted)) {
        ReattachSelection();
        Beep();
        return false;
    }
    ch = accepted;
    head_ += ch;
    bool consumed = false;
    if (!TailFits()) {
        // The tail can be cut from the shown text correctly only once the selection has been
        // replaced, so the deletion and the typing are done here and the key is reported as
        // handled. Without a selection, DropTail leaves the caret at the end and the inner edit
        // types the character there.
        if (!detached_.empty()) {
            edit_->SendKey(win::VK_DELETE);
            edit_->SendChar(ch);
            consumed = true;
        }
        DropTail();
    }
    detached_.clear();
    if (consumed) {
        Beep();
        return false;
    }
    return true;
}

bool TclMaskEditRegExprMode::HandleBackspaceKey()
{
    Resynchronize();
    if (SelLength() > 0) {
        DetachSelection();
        const bool fits = TailFits();
        detached_.clear();
        // The selection has to leave the shown text before DropTail cuts the end off, so the
        // backspace is sent here and not passed on.
        if (!fits) {
            edit_->SendChar('\b');
            DropTail();
            Beep();
            return false;
        }
        return true;
    }
    if (!head_.empty()) {
        expression_.StepBack();
        // The tail is tested with the automaton already one character back. DropTail leaves the
        // caret behind the character being erased, and returning true lets the inner edit erase
        // it.
        if (!TailFits()) {
            DropTail();
        }
        head_.pop_back();
    }
    return true;
}

bool TclMaskEditRegExprMode::HandleDeleteKey()
{
    Resynchronize();
    if (SelLength() > 0) {
        DetachSelection();
        const bool fits = TailFits();
        detached_.clear();
        if (!fits) {
            edit_->SendKey(win::VK_DELETE);
            DropTail();
            Beep();
            return false;
        }
        return true;
    }
    if (!tail_.empty()) {
        detached_ = tail_.substr(0, 1);
        detachedFromTail_ = true;
        tail_.erase(0, 1);
        if (!TailFits()) {
            DropTail();
            // DropTail puts the caret behind the character being deleted. For "abcd" with the
            // caret at 1, tail_ is "cd", dropping it leaves "ab" with the caret at 2, and moving
            // to 1 lets the passed-on Delete remove 'b'.
            if (SelStart() > 0) {
                edit_->SetModeSelStart(SelStart() - 1);
            }
        }
        detached_.clear();
    }
    return true;
}

bool TclMaskEditRegExprMode::StepCaret(bool left)
{
    Resynchronize();
    // A reference, so the loop below sees the string shrink with each step.
    const std::string& from = left ? head_ : tail_;
    if (from.empty()) {
        return true;
    }
    const auto step = [this, left] { left ? HeadToTail() : TailToHead(); };
    const int start = SelStart();
    const int length = SelLength();
    if (length > 0 && !ShiftSelecting()) {
        // The caret crosses the selection only from its far end; from the near end the selection just goes.
        if (edit_->CaretCharIndex() == (left ? start + length : start)) {
            for (int i = 0; i < length && !from.empty(); ++i) {
                step();
            }
        }
        return true;
    }
    step();
    return true;
}

bool TclMaskEditRegExprMode::HandleLeftKey() { return StepCaret(true); }

bool TclMaskEditRegExprMode::HandleRightKey() { return StepCaret(false); }

bool TclMaskEditRegExprMode::HandleEndKey()
{
    Resynchronize();
    while (!tail_.empty()) {
        TailToHead();
    }
    return true;
}

// Moves the whole text into head_, which matches a selection whose caret is at the end.
void TclMaskEditRegExprMode::PrepareSelectAll()
{
    Resynchronize();
    while (!tail_.empty()) {
        TailToHead();
    }
}

bool TclMaskEditRegExprMode::HandleHomeKey()
{
    Resynchronize();
    if (!head_.empty()) {
        // Rewinding replaces stepping back character by character, since nothing remains to the
        // left of the caret.
        tail_ = head_ + tail_;
        head_.clear();
        expression_.Rewind();
    }
    return true;
}

std::string TclMaskEditRegExprMode::MergeText(const std::string& text, bool)
{
    if (!expression_.HasCompiled()) {
        return {};
    }
    // This moves the shared automaton without updating head_ and tail_, which is why
    // RefreshEditValue rewinds and replays the text after using it.
    expression_.Rewind();
    std::string accepted;
    expression_.AdvanceText(text, accepted);
    return accepted;
}

// Compiles a second automaton from the same source, so a check can run without disturbing the
// caret position held in expression_. Returns null when nothing has been compiled or the source is
// refused.
std::unique_ptr<TclRegExpr> TclMaskEditRegExprMode::FreshExpression()
{
    rtl::TMemoryStream* source = expression_.CompiledSource();
    if (!source) {
        return nullptr;
    }
    auto fresh = std::make_unique<TclRegExpr>();
    fresh->IgnoreCase = ActiveProperties()->CaseInsensitive();
    source->Seek(0, rtl::SeekOrigin::Beginning);
    try {
        fresh->CompileStream(source);
    } catch (const EclRegExprError&) {
        return nullptr;
    }
    return fresh;
}

bool TclMaskEditRegExprMode::IsTextComplete(const std::string& text)
{
    if (text.empty()) {
        return true;
    }
    std::unique_ptr<TclRegExpr> fresh = FreshExpression();
    if (!fresh) {
        return false;
    }
    for (char c : text) {
        if (!fresh->Advance(c)) {
            return false;
        }
    }
    // IgnoreMaskBlank accepts a text that is merely a valid beginning: with a pattern of three
    // digits, "12" passes with it and fails without it.
    return ActiveProperties()->IgnoreMaskBlank() || fresh->AtAcceptState();
}

// Cuts the text at the first character the expression refuses: "12a4" against digits becomes "12".
// A text accepted in full leaves everything untouched, including the caret.
void TclMaskEditRegExprMode::KeepAcceptedPrefix()
{
    std::unique_ptr<TclRegExpr> fresh = HasEditor() ? FreshExpression() : nullptr;
    if (!fresh) {
        return;
    }
    std::string text = Text();
    size_t taken = 0;
    while (taken < text.size()) {
        char c = text[taken];
        if (!fresh->Advance(c)) {
            break;
        }
        ++taken;
    }
    if (taken == text.size()) {
        return;
    }
    const int start = std::min(SelStart(), int(taken));
    text.resize(taken);
    ShowText(text);
    edit_->SetModeSelStart(start);
    head_.clear();
    tail_ = text;
    detached_.clear();
    if (expression_.HasCompiled()) {
        expression_.Rewind();
    }
    // tail_ may now hold text, so Resynchronize would see no reason to act without this request.
    resyncRequested_ = true;
}

void TclMaskEditRegExprMode::TakeText(const std::string& text)
{
    // The caret is placed after the text is taken: the next key finds head and tail from it.
    if (expression_.HasCompiled()) {
        expression_.Rewind();
    }
    head_.clear();
    tail_ = text;
    detached_.clear();
    pastedLength_ = 0;
    resyncRequested_ = true;
}

void TclMaskEditRegExprMode::RefreshEditValue()
{
    TclMaskEditCustomMode::RefreshEditValue();
    if (!HasEditor() || !expression_.HasCompiled()) {
        return;
    }
    // The caret is placed at the end, so the whole text is head and the automaton is replayed over
    // it.
    head_ = Text();
    tail_.clear();
    edit_->SetModeSelStart(int(head_.size()));
    expression_.Rewind();
    std::string accepted;
    expression_.AdvanceText(head_, accepted);
}

// ------------------------------------------------------------------------------------------------------------
// TclMaskEditRegExprExMode

namespace {

// Collects what a fresh automaton types by itself at its start.
struct StartCollector {
    std::string text;
    void Insert(char c) { text += c; }
};

}  // namespace

TclMaskEditRegExprExMode::TclMaskEditRegExprExMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    : TclMaskEditRegExprMode(edit, properties)
{
    // The handlers are attached before insertion is switched on, because switching it on can
    // already force characters.
    expression_.OnForcedInsert = TclForcedInsertEvent::Of<&TclMaskEditRegExprExMode::ForcedInsert>(this);
    expression_.OnForcedRemove = TclForcedRemoveEvent::Of<&TclMaskEditRegExprExMode::ForcedRemove>(this);
    expression_.SetAutoInsert(true);
}

void TclMaskEditRegExprExMode::AssignMask(const std::string& mask)
{
    // Cleared before the assignment, so that what the new expression forces at its start is what
    // forced_ holds for ApplyPendingEmptyValue.
    Reset();
    TclMaskEditRegExprMode::AssignMask(mask);
    needEditValueUpdate_ = edit_ == nullptr;
}

// Switching insertion off and on makes an automaton at its start type its forced text again. It
// then stands behind that text, so a caller that merely wants to know the text must step back and
// reset.
std::string TclMaskEditRegExprExMode::StartInsertion()
{
    Reset();
    expression_.SetAutoInsert(false);
    expression_.SetAutoInsert(true);
    return forced_;
}

std::unique_ptr<TclRegExpr> TclMaskEditRegExprExMode::Fresh(std::string& start)
{
    start.clear();
    std::unique_ptr<TclRegExpr> fresh = FreshExpression();
    if (!fresh) {
        return nullptr;
    }
    StartCollector collector;
    fresh->OnForcedInsert = TclForcedInsertEvent::Of<&StartCollector::Insert>(&collector);
    fresh->SetAutoInsert(true);
    // The collector is local, so the automaton that is returned must not keep a handler pointing
    // to it.
    fresh->OnForcedInsert = nullptr;
    start = collector.text;
    return fresh;
}

std::string TclMaskEditRegExprExMode::BlankPicture()
{
    std::string start;
    Fresh(start);
    return start;
}

bool TclMaskEditRegExprExMode::IsTextComplete(const std::string& text)
{
    std::string start;
    std::unique_ptr<TclRegExpr> fresh = Fresh(start);
    if (!fresh) {
        return text.empty();
    }
    // A text that is just the forced start is one the user has not filled in, and it counts as
    // complete.
    if (text == start) {
        return true;
    }
    // The text already contains the forced characters, so they are fed like typed ones; with
    // insertion on they would be expected twice.
    fresh->SetAutoInsert(false);
    fresh->Rewind();
    for (char c : text) {
        if (!fresh->Advance(c)) {
            return false;
        }
    }
    return ActiveProperties()->IgnoreMaskBlank() || fresh->AtAcceptState();
}

void TclMaskEditRegExprExMode::ApplyPendingEmptyValue()
{
    if (needEditValueUpdate_ && edit_) {
        edit_->InternalSetEditValue(rtl::Variant(forced_));
        needEditValueUpdate_ = false;
    }
}

std::string TclMaskEditRegExprExMode::MergeText(const std::string& text, bool flag)
{
    if (!expression_.HasCompiled()) {
        return {};
    }
    // Insertion is off during the replay because the text may already hold forced characters.
    // Switching it on again adds what follows the end: with '-' forced after three digits, "123"
    // becomes "123-".
    expression_.SetAutoInsert(false);
    Reset();
    std::string result = TclMaskEditRegExprMode::MergeText(text, flag);
    expression_.SetAutoInsert(true);
    return result + forced_;
}

void TclMaskEditRegExprExMode::TakeText(const std::string& text)
{
    pastedLength_ = 0;
    if (!expression_.HasCompiled()) {
        return;
    }
    WithoutAutoInsert([&] {
        expression_.Rewind();
        for (char c : text) {
            expression_.Advance(c);
        }
    });
    // The whole text first counts as left of the caret; with an editor, ResyncWithCaret then steps
    // back to the real position.
    head_ = text + forced_;
    tail_.clear();
    detached_.clear();
    if (HasEditor()) {
        resyncRequested_ = true;
        ResyncWithCaret();
    }
}

// A character and the forced ones behind it move as one group, since the automaton takes them in
// one step. If '3' forces '-', a tail of "3-45" gives "3-" to the head and keeps "45".
void TclMaskEditRegExprExMode::StepRight()
{
    Reset();
    char c = tail_.front();
    expression_.Advance(c);
    const size_t count = std::min(forced_.size() + 1, tail_.size());
    head_ += tail_.substr(0, count);
    tail_.erase(0, count);
}

void TclMaskEditRegExprExMode::StepLeft()
{
    Reset();
    if (!expression_.StepBack()) {
        // Only the text the expression forces at its start is left of the caret, and it stays there.
        StartInsertion();
        Reset();
        return;
    }
    // The mirror of StepRight: removed_ counts the forced characters undone by this step, and the
    // one typed before them is added.
    const size_t count = std::min(size_t(removed_) + 1, head_.size());
    tail_.insert(0, head_.substr(head_.size() - count));
    head_.resize(head_.size() - count);
}

// Aligns head_ with the selection, moving the caret or selection where it would split a forced
// group, as the automaton has no state inside one.
void TclMaskEditRegExprExMode::ResyncWithCaret()
{
    if (!HasWindow() || !expression_.HasCompiled()) {
        return;
    }
    const std::string text = Text();
    if (head_.empty() && tail_.empty() && !text.empty()) {
        tail_ = text;
        expression_.Rewind();
        resyncRequested_ = true;
    }
    if (!resyncRequested_) {
        return;
    }
    resyncRequested_ = false;
    const size_t start = size_t(SelStart());
    const size_t end = start + size_t(SelLength());
    while (head_.size() < start && !tail_.empty()) {
        StepRight();
        // In "123-45" with '-' forced after '3', a caret at 3 makes the head jump from 2 to 4. The
        // step is undone and the caret moves to 2, in front of the group.
        if (head_.size() > start) {
            StepLeft();
            edit_->SetModeSelStart(int(head_.size()));
            break;
        }
    }
    while (head_.size() > start) {
        const size_t before = head_.size();
        StepLeft();
        // StepLeft leaves the head unchanged at the forced start, and without this test the loop
        // would not end.
        if (head_.size() == before) {
            break;
        }
        if (head_.size() < start) {
            edit_->SetModeSelStart(int(head_.size()));
        }
    }
    // The end of the selection grows to a whole group. In the same text, start 2 and length 1 take
    // the head to 4, so the length becomes 2.
    if (start < end) {
        while (head_.size() < end && !tail_.empty()) {
            StepRight();
        }
        edit_->SetModeSelLength(int(head_.size()) - SelStart());
    }
}

void TclMaskEditRegExprExMode::DetachSelection()
{
    WithoutAutoInsert([&] { TclMaskEditRegExprMode::DetachSelection(); });
    // Insertion coming back on may force text where the selection was. That text is undone,
    // because the typed character has to be tried first.
    if (!forced_.empty()) {
        expression_.StepBack();
        Reset();
    }
}

void TclMaskEditRegExprExMode::ReattachSelection()
{
    WithoutAutoInsert([&] { TclMaskEditRegExprMode::ReattachSelection(); });
    if (!forced_.empty()) {
        expression_.StepBack();
        Reset();
    }
}

void TclMaskEditRegExprExMode::TestTail()
{
    // Replaying a tail that fits with the insertion off leaves automaton and caret where they are.
    WithoutAutoInsert([&] {
        if (!TailFits()) {
            DropTail();
        }
    });
    Reset();
}

bool TclMaskEditRegExprExMode::HandleCharKey(char& ch)
{
    ResyncWithCaret();
    Reset();
    const int start = SelStart();
    const int length = SelLength();
    if (length > 0) {
        DetachSelection();
        if (start == 0) {
            const std::string forcedStart = StartInsertion();
            // With a forced start of "(" and the first 4 characters selected, the selection
            // becomes start 1, length 3, and the character is tried again from there. The second
            // pass does not start at 0, so it does not come back here.
            if (!forcedStart.empty() && int(forcedStart.size()) <= length) {
                // The forced start stays: the selection shrinks to what follows it.
                head_ = forcedStart;
                tail_.insert(0, detached_.substr(std::min(forcedStart.size(), detached_.size())));
                detached_.clear();
                edit_->SetModeSelStart(int(forcedStart.size()));
                edit_->SetModeSelLength(length - int(forcedStart.size()));
                return HandleCharKey(ch);
            }
            // The forced start is longer than the selection, so it was typed into the automaton
            // merely as a probe and is taken back.
            if (!forcedStart.empty()) {
                expression_.StepBack();
            }
            Reset();
        }
    }
    char accepted = ch;
    if (!expression_.Advance(accepted)) {
        ReattachSelection();
        Beep();
        return false;
    }
    ch = accepted;
    // One key can produce several characters, so they are sent from here and the key is not passed
    // on. Typing '3' after "12" where '-' is forced sends both and makes the head "123-".
    const std::string forced = forced_;
    head_ += ch;
    head_ += forced;
    edit_->SendChar(ch);
    for (char c : forced) {
        edit_->SendChar(c);
    }
    detached_.clear();
    TestTail();
    return false;
}

bool TclMaskEditRegExprExMode::HandleBackspaceKey()
{
    ResyncWithCaret();
    Reset();
    const int start = SelStart();
    if (SelLength() > 0) {
        DetachSelection();
        detached_.clear();
        edit_->SendChar('\b');
        TestTail();
        if (start == 0 && head_.empty()) {
            // What the expression forces at the start comes back.
            const std::string forcedStart = StartInsertion();
            for (char c : forcedStart) {
                edit_->SendChar(c);
            }
            head_ = forcedStart;
            Reset();
        }
        return false;
    }
    if (head_.empty()) {
        return false;
    }
    expression_.StepBack();
    const int removed = removed_;
    // Everything left of the caret is forced start text, as with "(" and the caret at 1. Feeding
    // its first character puts the automaton back behind it, and nothing is erased.
    if (expression_.AtInitialState() && start == removed) {
        char c = head_.front();
        expression_.Advance(c);
        Reset();
        Beep();
        return false;
    }
    // The forced characters go together with the one that caused them: backspace after "123-"
    // sends two and leaves "12".
    const size_t count = std::min(size_t(removed) + 1, head_.size());
    head_.resize(head_.size() - count);
    for (size_t i = 0; i < count; ++i) {
        edit_->SendChar('\b');
    }
    TestTail();
    return false;
}

bool TclMaskEditRegExprExMode::HandleDeleteKey()
{
    ResyncWithCaret();
    Reset();
    if (SelLength() > 0) {
        return HandleBackspaceKey();
    }
    if (tail_.empty()) {
        return false;
    }
    // Forced text at the start cannot be deleted. Asking for it moves the automaton, so the step
    // is taken back before the refusal.
    if (SelStart() == 0 && !StartInsertion().empty()) {
        expression_.StepBack();
        Reset();
        Beep();
        return false;
    }
    Reset();
    // Advancing over the next character shows how many forced ones belong to it; the group is then
    // deleted and the step undone. A tail of "3-45" takes two deletes and leaves "45".
    char c = tail_.front();
    expression_.Advance(c);
    const size_t count = std::min(forced_.size() + 1, tail_.size());
    for (size_t i = 0; i < count; ++i) {
        edit_->SendKey(win::VK_DELETE);
    }
    tail_.erase(0, count);
    expression_.StepBack();
    TestTail();
    return false;
}

bool TclMaskEditRegExprExMode::HandleLeftKey()
{
    ResyncWithCaret();
    Reset();
    const int start = SelStart();
    const int length = SelLength();
    if (length > 0 && !ShiftSelecting()) {
        const int caret = edit_->CaretCharIndex();
        if (caret == start + length) {
            WithoutAutoInsert([&] { TclMaskEditRegExprMode::HandleLeftKey(); });
            if (!forced_.empty()) {
                expression_.StepBack();
            }
            Reset();
        }
        return true;
    }
    if (head_.empty()) {
        return true;
    }
    // HeadToTail moves one character, the loop moves the rest of the group, and the key itself
    // makes the last caret move. From "123-" the '-' goes first, then '3' with one sent key, and
    // the caret ends at 2.
    HeadToTail();
    int removed = removed_;
    // In the forced start no typed character belongs to the group, so the count already includes
    // the one HeadToTail has moved.
    if (expression_.AtInitialState() && removed == (start == 0 ? length : start)) {
        --removed;
    }
    for (int i = 0; i < removed && !head_.empty(); ++i) {
        tail_.insert(tail_.begin(), head_.back());
        head_.pop_back();
        edit_->SendKey(win::VK_LEFT);
    }
    Reset();
    return true;
}

bool TclMaskEditRegExprExMode::HandleRightKey()
{
    ResyncWithCaret();
    Reset();
    const int start = SelStart();
    const int length = SelLength();
    if (length > 0 && !ShiftSelecting()) {
        const int caret = edit_->CaretCharIndex();
        if (caret == start) {
            WithoutAutoInsert([&] { TclMaskEditRegExprMode::HandleRightKey(); });
            Reset();
        }
        return true;
    }
    if (tail_.empty()) {
        return true;
    }
    TailToHead();
    const std::string forced = forced_;
    // The forced characters are already in the tail, so the caret is sent over them one by one,
    // and the passed-on key covers the character that caused them.
    for (size_t i = 0; i < forced.size() && !tail_.empty(); ++i) {
        head_ += tail_.front();
        tail_.erase(0, 1);
        edit_->SendKey(win::VK_RIGHT);
    }
    Reset();
    return true;
}

bool TclMaskEditRegExprExMode::HandleEndKey()
{
    ResyncWithCaret();
    // The base method feeds character by character, so insertion must be off while it passes
    // forced characters that are already in the text.
    WithoutAutoInsert([&] { TclMaskEditRegExprMode::HandleEndKey(); });
    Reset();
    return true;
}

bool TclMaskEditRegExprExMode::HandleHomeKey()
{
    ResyncWithCaret();
    // Going home just rewinds and feeds nothing, so insertion can stay on.
    return TclMaskEditRegExprMode::HandleHomeKey();
}

void TclMaskEditRegExprExMode::PrepareSelectAll()
{
    ResyncWithCaret();
    WithoutAutoInsert([&] { TclMaskEditRegExprMode::PrepareSelectAll(); });
    Reset();
}

}  // namespace editors
