/*
 * Runs a regular expression mask in which forced characters are typed, deleted and stepped over
 * together with the character before them. The text is split into head_ and tail_, with the
 * automaton standing after head_. As it moves, its events fill forced_ and count removed_;
 * handlers clear both with Reset before a move, then turn them into extra characters or keys for
 * the inner edit. Key handlers call ResyncWithCaret first, since a mouse click can leave the caret
 * away from the end of head_.
 */
#include "editors/mask/clMaskEditModes.h"

#include "editors/mask/clMaskEdit.h"

#include "platform/win/Input.h"

#include <algorithm>
#include <memory>
#include <string>

namespace editors {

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
    expression_.OnForcedInsert = TclForcedInsertEvent::Of<&TclMaskEditRegExprExMode::ForcedInsert>(this);
    expression_.OnForcedRemove = TclForcedRemoveEvent::Of<&TclMaskEditRegExprExMode::ForcedRemove>(this);
    expression_.SetAutoInsert(true);
}

void TclMaskEditRegExprExMode::AssignMask(const std::string& mask)
{
    Reset();
    TclMaskEditRegExprMode::AssignMask(mask);
    needEditValueUpdate_ = edit_ == nullptr;
}

// Leaves the automaton after the forced text and forced_ filled. A caller that stays at the start
// must undo this with StepBack when the result is not empty, and then call Reset.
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
    // The handler points at the local collector, so it is detached before the automaton outlives
    // it.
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

// Replays the text on an automaton of its own, so the one following the caret is not disturbed.
// The bare start text is this mode's empty text and counts as complete.
bool TclMaskEditRegExprExMode::IsTextComplete(const std::string& text)
{
    std::string start;
    std::unique_ptr<TclRegExpr> fresh = Fresh(start);
    if (!fresh) {
        return text.empty();
    }
    if (text == start) {
        return true;
    }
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
    // Reset runs with the insertion off, so forced_ afterwards holds just what switching it on
    // adds behind the merged text.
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
    // WithoutAutoInsert ends by switching the insertion on, so forced_ then holds what must follow
    // the text, and head_ takes both. The resync below fits the split to the real caret.
    WithoutAutoInsert([&] {
        expression_.Rewind();
        for (char c : text) {
            expression_.Advance(c);
        }
    });
    head_ = text + forced_;
    tail_.clear();
    detached_.clear();
    if (HasEditor()) {
        resyncRequested_ = true;
        ResyncWithCaret();
    }
}

// The forced characters already stand in the tail, so they are moved, not typed. If "3" forces
// "-", a tail of "3-45" gives count 2: head_ gains "3-" and tail_ keeps "45".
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
    const size_t count = std::min(size_t(removed_) + 1, head_.size());
    tail_.insert(0, head_.substr(head_.size() - count));
    head_.resize(head_.size() - count);
}

// Makes head_ end at the caret, or at the end of a selection, by stepping over whole groups of a
// character and what it forces. A selection is widened so that it does not cut a group.
void TclMaskEditRegExprExMode::ResyncWithCaret()
{
    if (!HasWindow() || !expression_.HasCompiled()) {
        return;
    }
    const std::string text = Text();
    // Both parts empty beside a non-empty text means there is no split yet, so the whole text is
    // replayed from the beginning.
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
        // A caret at 3 in "123-45" falls inside the group "3-": head_ grows from 2 to 4, steps
        // back to 2, and the caret follows to 2.
        if (head_.size() > start) {
            StepLeft();
            edit_->SetModeSelStart(int(head_.size()));
            break;
        }
    }
    while (head_.size() > start) {
        const size_t before = head_.size();
        StepLeft();
        // StepLeft moves nothing when only the forced start is left; without this test the loop
        // would not end.
        if (head_.size() == before) {
            break;
        }
        if (head_.size() < start) {
            edit_->SetModeSelStart(int(head_.size()));
        }
    }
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
    // Switching the insertion on again may have advanced the automaton over forced characters;
    // StepBack returns it to where the base step left it.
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

// Sends the accepted character and what it forces to the inner edit itself, and answers false so
// that the key is not inserted twice.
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
            if (!forcedStart.empty() && int(forcedStart.size()) <= length) {
                // The forced start stays: the selection shrinks to what follows it.
                head_ = forcedStart;
                // With "+7" forced and "+712" selected, "12" returns to the tail and the selection
                // length becomes 4 - 2 = 2.
                tail_.insert(0, detached_.substr(std::min(forcedStart.size(), detached_.size())));
                detached_.clear();
                edit_->SetModeSelStart(int(forcedStart.size()));
                edit_->SetModeSelLength(length - int(forcedStart.size()));
                return HandleCharKey(ch);
            }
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
    // Only the forced start is left of the caret, and it cannot be deleted. Feeding its first
    // character again makes the automaton force the rest and so restores its position.
    if (expression_.AtInitialState() && start == removed) {
        char c = head_.front();
        expression_.Advance(c);
        Reset();
        Beep();
        return false;
    }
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
    if (SelStart() == 0 && !StartInsertion().empty()) {
        expression_.StepBack();
        Reset();
        Beep();
        return false;
    }
    Reset();
    char c = tail_.front();
    // Advances only to learn how many forced characters follow the one being deleted. The StepBack
    // below brings the automaton back to the caret, which Delete does not move.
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
    HeadToTail();
    int removed = removed_;
    // When just the forced start was passed, the group has no typed character and HeadToTail has
    // already moved one forced one. With start 2 and removed 2 the loop runs once, for two in all.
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
    // TailToHead takes one character; each forced one behind it gets a Right key of its own,
    // besides the key passed on by answering true.
    TailToHead();
    const std::string forced = forced_;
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
    // The base's answer is dropped, as the key goes on to the inner edit in either case.
    WithoutAutoInsert([&] { TclMaskEditRegExprMode::HandleEndKey(); });
    Reset();
    return true;
}

bool TclMaskEditRegExprExMode::HandleHomeKey()
{
    ResyncWithCaret();
    return TclMaskEditRegExprMode::HandleHomeKey();
}

void TclMaskEditRegExprExMode::PrepareSelectAll()
{
    ResyncWithCaret();
    WithoutAutoInsert([&] { TclMaskEditRegExprMode::PrepareSelectAll(); });
    // Switching the insertion back on may have filled forced_ again, so it is cleared once more.
    Reset();
}

}  // namespace editors
