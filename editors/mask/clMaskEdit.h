#pragma once
// The text editor with an edit mask: a picture mask or a regular expression, chosen by MaskKind, that
// constrains typing, deleting, caret movement and pasting. The behaviour per kind is a mode object
// (clMaskEditModes.h); with a blank mask the editor is the text editor.

#include "editors/mask/clMaskEditModes.h"
#include "editors/text/clFilterTextEditHelper.h"
#include "editors/text/clTextEdit.h"

#include <memory>
#include <string>

namespace editors {

inline constexpr classes::TResStringRec clResMaskEditInvalid{"sclMaskEditInvalidEditValue", "The edit value is invalid"};
inline constexpr classes::TResStringRec clResMaskEditDescription{"sclMaskEditDescription",
                                                                  "MaskEdit|Represents a generic masked edit control."};

class EclMaskEditError : public EclEditError {
public:
    using EclEditError::EclEditError;
    const char* ClassName() const noexcept override { return "EclMaskEditError"; }
};

const classes::TTypeInfo& EditMaskKindType();

class TclCustomMaskEditProperties : public TclCustomTextEditProperties {
public:
    explicit TclCustomMaskEditProperties(classes::TPersistent* owner);
    ~TclCustomMaskEditProperties() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclCustomMaskEditProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    void Assign(const classes::TPersistent* source) override;
    void Changed() override;
    const classes::TClassInfo& GetContainerClass() const override;
    std::uint32_t FormatOptionSet() const override { return IsMasked() ? 0 : 1; }
    bool UseLookupData() const override { return !IsMasked() && TclCustomTextEditProperties::UseLookupData(); }
    bool IsEditValueValid(rtl::Variant& value, bool focused) override;
    void PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool focused) override;
    void ValidateDisplayValue(rtl::Variant& displayValue, std::string& errorText, bool& error,
                              TclCustomEdit* edit) override;
    void WriteCharCase(gui::TEditCharCase value) override;
    void HandleMaxLengthChange() override;

    virtual TclMaskEditModeClass ModeClassOf(TclEditMaskKind kind) const;

    // The stored mask, or for a picture mask left blank the default values provider's.
    std::string EditMask() const;
    // Raises EclMaskEditError, keeping the old mask, when a regular expression does not compile. Inside
    // an update the kind may still follow: the mask is checked against it when the update ends.
    void SetEditMask(const std::string& value);
    const std::string& StoredEditMask() const { return editMask_; }
    bool IsMasked() const { return !clIsBlankMask(EditMask()); }

    bool AlwaysShowBlanksAndLiterals() const { return alwaysShowBlanksAndLiterals_; }
    void SetAlwaysShowBlanksAndLiterals(bool value);
    bool CaseInsensitive() const { return caseInsensitive_; }
    void SetCaseInsensitive(bool value);
    bool IgnoreMaskBlank() const { return ignoreMaskBlank_; }
    void SetIgnoreMaskBlank(bool value) { ignoreMaskBlank_ = value; }
    TclEditMaskKind MaskKind() const { return maskKind_; }
    // A change between a picture kind and an expression kind drops the mask, which the other syntax reads
    // otherwise or not at all.
    void SetMaskKind(TclEditMaskKind value);
    const std::string& BlankText() const { return blankText_; }
    void SetBlankText(const std::string& value) { blankText_ = value; }

private:
    TclMaskEditCustomMode* TemporaryMode();
    // The first change of the kind or the mask inside an update keeps the pair it changes.
    void HoldCheckedPair();

    bool alwaysShowBlanksAndLiterals_ = false;
    // A mask set inside an update, not yet checked against the kind; the kind and mask last checked
    // together, held while an update changes either.
    bool maskUnchecked_ = false;
    bool checkedPairHeld_ = false;
    TclEditMaskKind checkedKind_ = emkStandard;
    std::string checkedMask_;
    bool caseInsensitive_ = true;
    std::string editMask_;
    bool ignoreMaskBlank_ = false;
    TclEditMaskKind maskKind_ = emkStandard;
    bool maxLengthSetting_ = false;
    std::unique_ptr<TclMaskEditCustomMode> temporaryMode_;
    std::string blankText_;
};

// Publishes the settings.
class TclMaskEditProperties : public TclCustomMaskEditProperties {
public:
    using TclCustomMaskEditProperties::TclCustomMaskEditProperties;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclMaskEditProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }
};

class TclCustomMaskEdit : public TclCustomTextEdit {
public:
    explicit TclCustomMaskEdit(classes::TComponent* owner) : TclCustomMaskEdit(owner, false) {}
    TclCustomMaskEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomMaskEdit(owner, editsInPlace, TclCustomMaskEditProperties::Class())
    {
    }
    ~TclCustomMaskEdit() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclCustomMaskEditProperties* ActiveProperties()
    {
        return static_cast<TclCustomMaskEditProperties*>(TclCustomEdit::ActiveProperties());
    }
    TclCustomMaskEditProperties* Properties() const
    {
        return static_cast<TclCustomMaskEditProperties*>(TclCustomEdit::Properties());
    }

    // --- the operations the mask editor adds ---
    // Whether the mode adopts the text after display changes.
    virtual bool ModeFollowsText() { return true; }
    // Asked before a typed character is placed at a picture position (1-based).
    virtual bool CanPlaceMaskChar(char&, int) { return true; }
    virtual void ReapplyText();

    // --- the text editor's operations ---
    void HandleSelectionChange(classes::TObject* sender) override;
    void InsertTextAtSelection(const std::string& s) override;
    void AfterUndo() override;
    void GetWindowTextValue(std::string& text) override;
    bool SetWindowTextValue(const std::string& text) override;

    // --- the editor base's operations ---
    void Initialize() override;
    void ReadState(classes::TReader& reader) override;
    void Loaded() override;
    void DoEditKeyDown(win::WORD& key, gui::TShiftState shift) override;
    void DoEditKeyPress(char& key) override;
    void HandleInnerEditChange(classes::TObject* sender) override;
    void InternalSetDisplayValue(const rtl::Variant& value) override;
    rtl::Variant ConvertDisplayToEditValue(const rtl::Variant& value) override;
    void PropertiesChanged(classes::TObject* sender) override;
    void SynchronizeDisplayValue() override;
    void LockInnerEditRepainting() override;
    void UnlockInnerEditRepainting() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

    bool IsMasked() { return ActiveProperties()->IsMasked(); }
    TclMaskEditCustomMode* Mode() const { return mode_.get(); }
    // The text as the unfocused form of the inner edit's text; what the window text answers.
    const std::string& MaskedText() const { return maskedText_; }

    // --- what the modes use ---
    void SetModeSelStart(int value);
    void SetModeSelLength(int value);
    void SendKey(win::WORD key);
    void SendChar(char key);
    bool ShiftSelecting() const { return shiftSelecting_; }
    void SetShiftSelecting(bool value) { shiftSelecting_ = value; }

protected:
    TclCustomMaskEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditPropertiesClass& propertiesClass);
    TclCustomMaskEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts);
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void DblClick() override;
    void DoEnter() override;

private:
    void RefreshMaskedText();
    // A regular-expression text stays a prefix its expression takes, whatever the key did.
    void KeepAcceptedPrefix();
    // Runs a mode's key handling, the text checked once at its end; false when it freed the editor.
    template <class Work>
    bool RunModeKey(Work&& work)
    {
        controls::TclObjectLinkHolder self(this);
        {
            ++modeKeys_;
            TclAtExit counted(this, [this] { --modeKeys_; });
            work();
        }
        if (!self) {
            return false;
        }
        KeepAcceptedPrefix();
        return static_cast<bool>(self);
    }
    bool HandleLeftRight(win::WORD key, gui::TShiftState shift);

    std::unique_ptr<TclMaskEditCustomMode> mode_;
    bool modeSetsSelection_ = false;
    bool sendingKey_ = false;
    bool shiftSelecting_ = false;
    int modeKeys_ = 0;
    std::string maskedText_;
};

// Publishes the control's properties.
class TclMaskEdit : public TclCustomMaskEdit {
public:
    explicit TclMaskEdit(classes::TComponent* owner) : TclCustomMaskEdit(owner, false, TclMaskEditProperties::Class()) {}
    TclMaskEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomMaskEdit(owner, editsInPlace, TclMaskEditProperties::Class())
    {
    }
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclMaskEditProperties* Properties() const { return static_cast<TclMaskEditProperties*>(TclCustomMaskEdit::Properties()); }
    void SetProperties(TclMaskEditProperties* value) { TclCustomEdit::SetProperties(value); }
};

// The filter control's use of the mask editor.
class TclFilterMaskEditHelper : public TclFilterTextEditHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    const classes::TClassInfo* FilterEditClass() override { return &TclMaskEdit::StaticClass(); }
    void GetSupportedOperators(TclCustomEditProperties* sourceProperties, TclValueTypeClass valueTypeClass,
                               TclFilterOperators& operators, bool extended) override;
    void InitializeFilterProperties(TclCustomEditProperties* target, TclCustomEditProperties* source,
                                    bool keepButtons) override;
};

namespace detail {
void InitializeMaskEdit();
void FinalizeMaskEdit();
}  // namespace detail

}  // namespace editors
