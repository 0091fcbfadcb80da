#pragma once
// What a mask editor does that depends on the kind of mask: how a typed character, Backspace, Delete and
// the caret keys change the text, what the empty text is, how pasted and assigned text is fitted, whether
// a text is complete and how the text shows when the editor is not focused. Key handlers answer whether
// the key goes on to the inner edit (true) or has been handled (false).

#include "editors/text/clInnerTextEdit.h"
#include "editors/values/clRegExpr.h"
#include "editors/values/clStandardMask.h"

#include "platform/classes/ResourceStrings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

enum TclEditMaskKind : std::uint8_t { emkStandard, emkRegExpr, emkRegExprEx };

inline constexpr classes::TResStringRec clResRegExprErrors{"sclMaskEditRegExprError", "Regular expression errors:"};

class TclCustomMaskEdit;
class TclCustomMaskEditProperties;

// Empty, or only NUL, TAB, LF, FF, CR and blanks.
bool clIsBlankMask(const std::string& mask);

class TclMaskEditCustomMode {
public:
    TclMaskEditCustomMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties);
    virtual ~TclMaskEditCustomMode() = default;
    TclMaskEditCustomMode(const TclMaskEditCustomMode&) = delete;
    TclMaskEditCustomMode& operator=(const TclMaskEditCustomMode&) = delete;

    virtual TclEditMaskKind KindOfMask() const { return emkStandard; }
    virtual void FinishPaste() = 0;
    // Raises EclMaskEditError for a regular expression that does not compile.
    virtual void AssignMask(const std::string& mask) = 0;
    virtual std::string BlankPicture() = 0;
    virtual std::string MergeText(const std::string& text, bool flag) = 0;
    virtual void PrepareSelectAll() = 0;
    virtual bool CaretAtFirstPosition() = 0;
    virtual bool CaretAtLastPosition() = 0;
    virtual bool IsTextComplete(const std::string& text) = 0;
    virtual void AdjustCaretAfterMouse() = 0;
    virtual void PreparePaste() = 0;
    virtual bool HandleBackspaceKey() = 0;
    virtual bool HandleDeleteKey() = 0;
    virtual bool HandleEndKey() = 0;
    virtual bool HandleHomeKey() = 0;
    virtual bool HandleLeftKey() = 0;
    virtual bool HandleRightKey() = 0;
    virtual bool HandleCharKey(char& ch) = 0;
    virtual void TakeText(const std::string& text) = 0;
    virtual void RefreshEditValue();
    virtual void ApplyPendingEmptyValue() = 0;
    virtual std::string DisplayFormOfText(const std::string& text, bool flag) = 0;

    const std::string& Mask() const { return mask_; }
    gui::TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(gui::TEditCharCase value) { charCase_ = value; }
    TclEditEchoMode EchoMode() const { return echoMode_; }
    void SetEchoMode(TclEditEchoMode value) { echoMode_ = value; }
    void SetPastedLength(int value) { pastedLength_ = value; }

protected:
    TclCustomMaskEditProperties* ActiveProperties() const;
    // An editor with its inner edit.
    bool HasEditor() const;
    bool HasWindow() const;
    void Beep() const;
    std::string Text() const;
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int value) const;
    void SetSelLength(int value) const;
    void ShowText(const std::string& text) const;
    bool ShiftSelecting() const;
    void SetShiftSelecting(bool value) const;

    gui::TEditCharCase charCase_ = gui::ecNormal;
    TclEditEchoMode echoMode_ = eemNormal;
    std::string mask_;
    int pastedLength_ = 0;
    TclCustomMaskEdit* edit_;
    bool needEditValueUpdate_ = false;
    TclCustomMaskEditProperties* properties_;
};

using TclMaskEditModeClass = std::unique_ptr<TclMaskEditCustomMode> (*)(TclCustomMaskEdit* edit,
                                                                        TclCustomMaskEditProperties* properties);

// The picture mask, typed over in place: the caret is a one-character selection.
class TclMaskEditStandardMode : public TclMaskEditCustomMode {
public:
    using TclMaskEditCustomMode::TclMaskEditCustomMode;
    static std::unique_ptr<TclMaskEditCustomMode> Create(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    {
        return std::make_unique<TclMaskEditStandardMode>(edit, properties);
    }

    void FinishPaste() override;
    void AssignMask(const std::string& mask) override;
    std::string BlankPicture() override;
    std::string MergeText(const std::string& text, bool flag) override;
    void PrepareSelectAll() override {}
    bool CaretAtFirstPosition() override;
    bool CaretAtLastPosition() override;
    bool IsTextComplete(const std::string& text) override;
    void AdjustCaretAfterMouse() override;
    void PreparePaste() override;
    bool HandleBackspaceKey() override;
    bool HandleDeleteKey() override;
    bool HandleEndKey() override;
    bool HandleHomeKey() override;
    bool HandleLeftKey() override;
    bool HandleRightKey() override;
    bool HandleCharKey(char& ch) override;
    void TakeText(const std::string&) override { AdjustCaretAfterMouse(); }
    void RefreshEditValue() override;
    void ApplyPendingEmptyValue() override;
    std::string DisplayFormOfText(const std::string& text, bool flag) override;
    virtual char BlankCharacter() const { return standardMask_.BlankChar(); }

    const TclStandardMask& StandardMask() const { return standardMask_; }

private:
    bool IsLiteral(int position) const { return position < standardMask_.Count() && standardMask_.LiteralAt(position); }

    TclStandardMask standardMask_;
    int pasteSelStart_ = 0;
};

// A regular expression run character by character. The automaton always stands after the head, the
// text left of the caret; the tail, right of the caret, is not fed.
class TclMaskEditRegExprMode : public TclMaskEditCustomMode {
public:
    TclMaskEditRegExprMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties);
    static std::unique_ptr<TclMaskEditCustomMode> Create(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    {
        return std::make_unique<TclMaskEditRegExprMode>(edit, properties);
    }

    TclEditMaskKind KindOfMask() const override { return emkRegExpr; }
    void FinishPaste() override {}
    void AssignMask(const std::string& mask) override;
    std::string BlankPicture() override { return {}; }
    std::string MergeText(const std::string& text, bool flag) override;
    void PrepareSelectAll() override;
    bool CaretAtFirstPosition() override { return SelStart() == 0; }
    bool CaretAtLastPosition() override { return SelStart() == int(Text().size()); }
    bool IsTextComplete(const std::string& text) override;
    void AdjustCaretAfterMouse() override { resyncRequested_ = true; }
    void PreparePaste() override {}
    bool HandleBackspaceKey() override;
    bool HandleDeleteKey() override;
    bool HandleEndKey() override;
    bool HandleHomeKey() override;
    bool HandleLeftKey() override;
    bool HandleRightKey() override;
    bool HandleCharKey(char& ch) override;
    void TakeText(const std::string& text) override;
    void RefreshEditValue() override;
    void ApplyPendingEmptyValue() override {}
    std::string DisplayFormOfText(const std::string& text, bool) override { return text; }
    virtual void DetachSelection();
    virtual void ReattachSelection();

    TclRegExpr& Expression() { return expression_; }
    void ApplyCaseInsensitive();
    // Cuts the text where the expression stops taking it (a text the steps above left unmatched), and
    // finds head and tail anew at the next key.
    void KeepAcceptedPrefix();

protected:
    void Compile(const std::string& mask);
    // A new automaton on the compiled source with the properties' case setting; null when there is none.
    std::unique_ptr<TclRegExpr> FreshExpression();
    void Resynchronize();
    bool TailFits();
    void DropTail();
    // Backspace or Delete over a selection: when the tail no longer fits the text before it, the mode
    // removes the selection itself with that key, drops the tail and beeps (false); else the inner edit
    // goes on with the key (true).
    bool RemoveSelection(bool backspace);
    // One character from the end of the head to the front of the tail, or the other way.
    void HeadToTail();
    void TailToHead();
    // Left or Right: the caret walks one character, or a selection without Shift collapses towards the key.
    bool StepCaret(bool left);

    TclRegExpr expression_;
    std::string head_;
    std::string tail_;
    std::string detached_;
    bool detachedFromTail_ = false;
    bool resyncRequested_ = false;
};

// The regular expression with the characters it forces typed by itself.
class TclMaskEditRegExprExMode : public TclMaskEditRegExprMode {
public:
    TclMaskEditRegExprExMode(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties);
    static std::unique_ptr<TclMaskEditCustomMode> Create(TclCustomMaskEdit* edit, TclCustomMaskEditProperties* properties)
    {
        return std::make_unique<TclMaskEditRegExprExMode>(edit, properties);
    }

    TclEditMaskKind KindOfMask() const override { return emkRegExprEx; }
    void AssignMask(const std::string& mask) override;
    std::string BlankPicture() override;
    std::string MergeText(const std::string& text, bool flag) override;
    void PrepareSelectAll() override;
    bool IsTextComplete(const std::string& text) override;
    void PreparePaste() override { ResyncWithCaret(); }
    bool HandleBackspaceKey() override;
    bool HandleDeleteKey() override;
    bool HandleEndKey() override;
    bool HandleHomeKey() override;
    bool HandleLeftKey() override;
    bool HandleRightKey() override;
    bool HandleCharKey(char& ch) override;
    void TakeText(const std::string& text) override;
    void ApplyPendingEmptyValue() override;
    void DetachSelection() override;
    void ReattachSelection() override;

private:
    void ForcedInsert(char c) { forced_ += c; }
    void ForcedRemove() { ++removed_; }
    void Reset()
    {
        forced_.clear();
        removed_ = 0;
    }
    // Runs step with the automaton typing nothing by itself, then forgets what it collected meanwhile.
    template <class Step>
    void WithoutAutoInsert(Step step)
    {
        expression_.SetAutoInsert(false);
        step();
        Reset();
        expression_.SetAutoInsert(true);
    }
    // The forced text at the start, collected by switching the insertion off and on.
    std::string StartInsertion();
    // A fresh automaton on the compiled source collecting the start text; null when it does not compile.
    std::unique_ptr<TclRegExpr> Fresh(std::string& start);
    void ResyncWithCaret();
    void StepRight();
    void StepLeft();
    void TestTail();

    std::string forced_;
    int removed_ = 0;
};

}  // namespace editors
