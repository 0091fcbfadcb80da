/*
 * Checks typed text against a regular expression that can be advanced and stepped back one
 * character at a time. The text is kept split at the caret: head_ before it, tail_ after it, with
 * expression_ having consumed head_. The key handlers first call Resynchronize, then move
 * characters between the halves or try the tail with TailFits. A tail that no longer fits is cut
 * off by DropTail. A handler that returns true has not made the edit's own change for the key;
 * false means the key was refused or already carried out here.
 */
#include "editors/mask/clMaskEditModes.h"

#include "editors/mask/clMaskEdit.h"

#include "controls/clClasses.h"

#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"

#include <algorithm>
#include <memory>
#include <string>

namespace editors {

TclMaskEditRegExprMode::TclMaskEditRegExprMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    : TclMaskEditCustomMode(edit, properties)
{
    ApplyCaseInsensitive();
}

void TclMaskEditRegExprMode::ApplyCaseInsensitive()
{
    expression_.IgnoreCase = ActiveProperties()->CaseInsensitive();
}

void TclMaskEditRegExprMode::Compile(const std::string& mask)
{
    rtl::TStringStream source(mask);
    try {
        expression_.CompileStream(&source);
    } catch (const EclRegExprError& error) {
        // A parser error leaves as a mask error: the general resource text first, the parser's own
        // message on the next line.
        throw EclMaskEditError(controls::clFetchResourceText(clResRegExprErrors) + "\r\n" + error.Message());
    }
}

void TclMaskEditRegExprMode::AssignMask(const std::string& mask)
{
    mask_ = mask;
    // With both halves empty, the next Resynchronize rebuilds them from whatever text the edit
    // holds.
    head_.clear();
    tail_.clear();
    detached_.clear();
    if (clIsBlankMask(mask)) {
        expression_.ClearAll();
    } else {
        Compile(mask);
    }
}

void TclMaskEditRegExprMode::Resynchronize()
{
    if (!HasEditor() || !expression_.HasCompiled()) {
        return;
    }
    const std::string text = Text();
    // Rebuilding is needed when text exists but neither half does, or when a caller asked for it;
    // otherwise the halves are taken as current.
    if (!((head_.empty() && tail_.empty() && !text.empty()) || resyncRequested_)) {
        return;
    }
    resyncRequested_ = false;
    expression_.Rewind();
    head_.clear();
    tail_ = text;
    const int caret = edit_->CaretCharIndex();
    for (int i = 0; i < caret && !tail_.empty(); ++i) {
        // Advance takes its character by reference, so it gets a copy and head_ receives the
        // character as the edit shows it. For "abc" with the caret at 2, head_ ends as "ab" and
        // tail_ as "c".
        char c = tail_.front();
        expression_.Advance(c);
        head_ += tail_.front();
        tail_.erase(0, 1);
    }
}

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
    // Only accepted characters are stepped back, which returns the expression to the end of head_.
    // If the third character of "123" is refused, fed is 2 and two steps undo it.
    for (int i = 0; i < fed; ++i) {
        expression_.StepBack();
    }
    return fits;
}

void TclMaskEditRegExprMode::DropTail()
{
    // The tail is always the end of the text.
    std::string text = Text();
    // The minimum keeps the subtraction from wrapping below zero. Text "abcd" with tail "cd"
    // becomes "ab", caret at 2.
    text.resize(text.size() - std::min(tail_.size(), text.size()));
    tail_.clear();
    ShowText(text);
    edit_->SetModeSelStart(int(text.size()));
}

void TclMaskEditRegExprMode::HeadToTail()
{
    // Needs a non-empty head_. The expression steps back together with the character, so it still
    // stands at the end of head_.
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

void TclMaskEditRegExprMode::DetachSelection()
{
    const int start = SelStart();
    const int length = SelLength();
    detached_.clear();
    // The caret is at one end of the selection, so the selected text starts the tail or ends the
    // head. In "abcd" with "bc" selected and the caret at 3, head_ "abc" shrinks to "a" and the
    // expression takes two steps back.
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

void TclMaskEditRegExprMode::ReattachSelection()
{
    // Characters cut from the head were stepped back, so they must be fed again; those from the
    // tail were never consumed.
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
    // A copy is tried, so a refused key leaves ch and, after reattaching, both halves as they
    // were.
    char accepted = ch;
    if (!expression_.Advance(accepted)) {
        ReattachSelection();
        Beep();
        return false;
    }
    ch = accepted;
    head_ += ch;
    bool consumed = false;
    if (!TailFits()) {
        // The edit still shows the selection, so it is deleted and ch sent before DropTail
        // measures the text. The key is then already carried out, hence the false result.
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

bool TclMaskEditRegExprMode::RemoveSelection(bool backspace)
{
    // The selected text goes in either case, so it is not reattached. If the rest does not fit,
    // the key is sent first, because DropTail must cut a text that no longer holds the selection.
    DetachSelection();
    const bool fits = TailFits();
    detached_.clear();
    if (fits) {
        return true;
    }
    if (backspace) {
        edit_->SendChar('\b');
    } else {
        edit_->SendKey(win::VK_DELETE);
    }
    DropTail();
    Beep();
    return false;
}

bool TclMaskEditRegExprMode::HandleBackspaceKey()
{
    Resynchronize();
    if (SelLength() > 0) {
        return RemoveSelection(true);
    }
    if (!head_.empty()) {
        // The tail is tried as if the character were gone, while the edit still shows it. For
        // "abc" with the caret at 2 and a misfit "c", the text becomes "ab" and the key itself
        // then removes "b".
        expression_.StepBack();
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
        return RemoveSelection(false);
    }
    if (!tail_.empty()) {
        // The deleted character leaves the tail but not the edit. With "abcd", caret at 1 and a
        // misfit "cd", DropTail leaves "ab" with the caret at 2; moving it back to 1 puts "b" in
        // front of the delete key.
        detached_ = tail_.substr(0, 1);
        detachedFromTail_ = true;
        tail_.erase(0, 1);
        if (!TailFits()) {
            DropTail();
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
    // A reference, so the loop below sees the half shrink with each step.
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
    // The expression must consume the whole tail, since the caret will stand behind it.
    while (!tail_.empty()) {
        TailToHead();
    }
    return true;
}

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
        // An empty head_ pairs with a rewound expression, so no single steps back are needed.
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
    expression_.Rewind();
    std::string accepted;
    expression_.AdvanceText(text, accepted);
    return accepted;
}

// Compiles a second expression from the kept source, so that whole texts can be checked without
// moving expression_ from the caret. Returns null when there is no source or it does not compile.
std::unique_ptr<TclRegExpr> TclMaskEditRegExprMode::FreshExpression()
{
    rtl::TMemoryStream* source = expression_.CompiledSource();
    if (!source) {
        return nullptr;
    }
    auto fresh = std::make_unique<TclRegExpr>();
    fresh->IgnoreCase = ActiveProperties()->CaseInsensitive();
    // The stream may stand at its end from an earlier reading.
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
    // A text accepted so far is enough with IgnoreMaskBlank; otherwise the expression must also be
    // able to end here. For three required digits, "12" passes only with that option.
    return ActiveProperties()->IgnoreMaskBlank() || fresh->AtAcceptState();
}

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
    // Nothing is touched when the whole text was accepted. If "12x4" is refused at "x", taken is
    // 2, the text becomes "12" and the caret is held to at most 2.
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
    // tail_ is usually filled now, so the test for two empty halves would not trigger the rebuild.
    resyncRequested_ = true;
}

void TclMaskEditRegExprMode::RefreshEditValue()
{
    TclMaskEditCustomMode::RefreshEditValue();
    if (!HasEditor() || !expression_.HasCompiled()) {
        return;
    }
    // The caret goes to the end, so the whole text is head and the expression is run through all
    // of it.
    head_ = Text();
    tail_.clear();
    edit_->SetModeSelStart(int(head_.size()));
    expression_.Rewind();
    std::string accepted;
    expression_.AdvanceText(head_, accepted);
}

}  // namespace editors
