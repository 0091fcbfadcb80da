#pragma once
// The single-line text editor: an EDIT window inside the editor frame, the conversion between the edit
// value and the shown text, and the completion of typed text from the lookup items (incremental search).
// Its settings live in TclCustomTextEditProperties, shared by the editors that use them. Its use of the
// lookup items (the current item, the moves through them, the completion) is in clTextEditLookup.

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/text/clInnerTextEdit.h"
#include "editors/values/clFormatController.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/rtl/StringList.h"

#include <bitset>
#include <memory>
#include <string>

namespace editors {

enum TclTextEditViewStyle : std::uint8_t { tvsNormal, tvsHideCursor, tvsButtonsOnly, tvsButtonsAutoWidth };

using TclNewLookupDisplayTextEvent = rtl::Method<void(classes::TObject* sender, const std::string& text)>;
// Its description in the stored form, for each properties class that publishes it.
const classes::TTypeInfo& NewLookupDisplayTextEventType();

// MinValue and MaxValue of the base, and which of DisplayFormat, EditFormat and MaxLength were assigned.
class TclTextEditPropertiesValues : public TclCustomEditPropertiesValues {
public:
    using TclCustomEditPropertiesValues::TclCustomEditPropertiesValues;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditPropertiesValues* Create(TclCustomEditProperties* owner) { return new TclTextEditPropertiesValues(owner); }

    void Assign(const classes::TPersistent* source) override;
    void ResetAssignedValues() override;

    bool DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(bool value);
    bool EditFormat() const { return editFormat_; }
    void SetEditFormat(bool value);
    bool MaxLength() const { return maxLength_; }
    void SetMaxLength(bool value);

private:
    bool IsNeverStored() const { return false; }
    bool IsDisplayFormatStored() const;
    bool IsEditFormatStored() const;

    bool displayFormat_ = false;
    bool editFormat_ = false;
    bool maxLength_ = false;
};

class TclCustomTextEdit;

class TclCustomTextEditProperties : public TclCustomEditProperties, public IclFormatChangeListener {
public:
    explicit TclCustomTextEditProperties(classes::TPersistent* owner);
    ~TclCustomTextEditProperties() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclCustomTextEditProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    void FormatChanged() override { HandleFormatChange(); }

    void Assign(const classes::TPersistent* source) override;

    // --- the operations the text editor's properties add, in their slot order ---
    virtual void HandleFormatChange();
    virtual void CheckValueBounds(const rtl::Variant& displayValue, std::string& errorText, TclCustomEdit* edit,
                                  bool& error);
    virtual void EmptyDisplayValue(rtl::Variant& value) { value = rtl::Variant(std::string()); }
    virtual bool IsLookupItemText(const std::string& text);
    virtual void DefaultDisplayFormat(std::string& text) { text.clear(); }
    virtual int DefaultMaxLength() const;
    virtual int LookupPageSize() { return 8; }
    virtual TclTextEditingStyle EditingStyle() const { return caretHidden_ ? tesNoEdit : tesEdit; }
    virtual TclTextEditLookupDataClass LookupDataClass() const;
    virtual bool UsesThousandSeparators(bool) { return false; }
    virtual void ResolveValueFormat(bool& isCurrency, bool& usesDefault, std::string& format, TclCustomEdit* source);
    virtual bool HasNumericValue() const { return false; }
    virtual bool PopupQuery() { return false; }
    virtual bool IsMultiLine() const { return false; }
    virtual bool IsPopupKey(win::WORD, gui::TShiftState) { return false; }
    virtual bool ValueBoundApplies(int side) const;
    virtual bool HasValueBounds() const { return ValueBoundApplies(0) || ValueBoundApplies(1); }
    virtual void LookupItemsChanged() { Changed(); }
    virtual void HandleMaxLengthChange() { Changed(); }
    virtual void WriteCharCase(gui::TEditCharCase value);
    virtual bool UseLookupData() const { return LookupDataClass() != nullptr; }
    virtual void ApplyEchoAndCase(std::string& text) const;
    virtual bool IsDisplayValueValid(rtl::Variant& value, bool focused);

    // --- the editor properties' operations ---
    void AlignmentChanged(classes::TObject* sender) override;
    void ApplyAlignment(const TclEditAlignment* value) override;
    bool CanValidate() const override { return true; }
    TclCustomEditPropertiesValuesClass PropertiesValuesClass() const override { return &TclTextEditPropertiesValues::Create; }
    std::uint32_t FormatOptionSet() const override { return 1; }
    std::string ValidationErrorText(int kind) const override;
    bool HasIndependentChangeEvents() const override { return true; }
    bool CanCompareEditValue() const override { return true; }
    const classes::TClassInfo& GetContainerClass() const override;
    TclEditViewDataClass GetViewDataClass() const override;
    TclContainerViewInfoClass GetViewInfoClass() const override;
    bool EditValuesEqual(const rtl::Variant& first, const rtl::Variant& second) const override;
    std::u16string GetDisplayText(const rtl::Variant& value, bool fullText, bool unfocusedForm = true) override;
    std::uint32_t GetCapabilitiesB() const override;
    bool IsEditValueValid(rtl::Variant& value, bool focused) override;
    bool CanRevert() const override { return EditingStyle() != tesNoEdit; }
    void PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool focused) override;
    void ValidateDisplayValue(rtl::Variant& displayValue, std::string& errorText, bool& error,
                              TclCustomEdit* edit) override;
    bool IsValueBoundDefined(int kind) const override { return kind == 0 || kind == 1; }

    // The text the properties show for value: the string form when displayFormat is not used for editing,
    // else the value prepared for the focused or unfocused state; the echo and case last.
    std::string DisplayTextOf(const rtl::Variant& value, bool unfocusedForm);

    // --- settings ---
    TclTextEditPropertiesValues* AssignedValues() const
    {
        return static_cast<TclTextEditPropertiesValues*>(TclCustomEditProperties::AssignedValues());
    }
    void SetAssignedValues(TclTextEditPropertiesValues* value) { TclCustomEditProperties::SetAssignedValues(value); }
    gui::TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(gui::TEditCharCase value) { WriteCharCase(value); }
    std::string DisplayFormat() const;
    void SetDisplayFormat(const std::string& value);
    TclEditEchoMode EchoMode() const { return echoMode_; }
    void SetEchoMode(TclEditEchoMode value);
    std::string EditFormat() const { return editFormat_; }
    void SetEditFormat(const std::string& value);
    bool ListOnlySelection() const { return listOnlySelection_; }
    void SetListOnlySelection(bool value);
    bool CaretHidden() const { return caretHidden_; }
    void SetCaretHidden(bool value) { SetAndNotify(caretHidden_, value); }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value) { SetAndNotify(hideSelection_, value); }
    gui::TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(gui::TImeMode value);
    const std::string& ImeName() const { return imeName_; }
    void SetImeName(const std::string& value);
    bool ImmediateUpdateText() const { return immediateUpdateText_; }
    void SetImmediateUpdateText(bool value) { SetAndNotify(immediateUpdateText_, value); }
    bool IncrementalSearch() const { return incrementalSearch_; }
    void SetIncrementalSearch(bool value) { SetAndNotify(incrementalSearch_, value); }
    rtl::TStringList* LookupItems() const { return lookupItems_.get(); }
    void SetLookupItems(rtl::TStrings* value) { lookupItems_->Assign(*value); }
    bool LookupItemsSorted() const { return lookupItems_->Sorted(); }
    void SetLookupItemsSorted(bool value) { lookupItems_->SetSorted(value); }
    int MaxLength() const;
    void SetMaxLength(int value);
    bool RecentMode() const { return recentMode_; }
    void SetRecentMode(bool value) { SetAndNotify(recentMode_, value); }
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool value) { SetAndNotify(oemConvert_, value); }
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char value);
    bool FormatWhileEditing() const { return formatWhileEditing_; }
    void SetFormatWhileEditing(bool value) { SetAndNotify(formatWhileEditing_, value); }
    const std::bitset<256>& ValidChars() const { return validChars_; }
    void SetValidChars(const std::bitset<256>& value);
    TclTextEditViewStyle ViewStyle() const;
    void SetViewStyle(TclTextEditViewStyle value);
    bool FormatChanging() const { return formatChanging_; }
    TclNewLookupDisplayTextEvent OnNewLookupDisplayText;

protected:
    friend struct TclEditorEntries;
    TclEditAlignment* PublishedAlignment() const { return const_cast<TclCustomTextEditProperties*>(this)->Alignment(); }
    void DefineProperties(classes::TFiler& filer) override;
    bool IsMaxLengthStored() const { return AssignedValues()->MaxLength(); }

private:
    gui::TEditCharCase charCase_ = gui::ecNormal;
    std::string displayFormat_;
    TclEditEchoMode echoMode_ = eemNormal;
    std::string editFormat_;
    bool listOnlySelection_ = true;
    bool formatChanging_ = false;
    bool caretHidden_ = false;
    bool hideSelection_ = true;
    gui::TImeMode imeMode_ = gui::imDontCare;
    std::string imeName_;
    bool immediateUpdateText_ = false;
    bool incrementalSearch_ = true;
    std::unique_ptr<rtl::TStringList> lookupItems_;
    int maxLength_ = 0;
    bool recentMode_ = false;
    bool oemConvert_ = false;
    char passwordChar_ = 0;
    bool formatWhileEditing_ = false;
    std::bitset<256> validChars_;
};

// Publishes the settings.
class TclTextEditProperties : public TclCustomTextEditProperties {
public:
    using TclCustomTextEditProperties::TclCustomTextEditProperties;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclTextEditProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }
};

class TclCustomTextEdit : public TclCustomEdit, public IclFormatChangeListener {
public:
    explicit TclCustomTextEdit(classes::TComponent* owner) : TclCustomTextEdit(owner, false) {}
    TclCustomTextEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomTextEdit(owner, editsInPlace, TclCustomTextEditProperties::Class())
    {
    }
    ~TclCustomTextEdit() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    void FormatChanged() override { ApplyFormatChange(); }

    TclCustomTextEditProperties* ActiveProperties()
    {
        return static_cast<TclCustomTextEditProperties*>(TclCustomEdit::ActiveProperties());
    }
    TclCustomTextEditProperties* Properties() const
    {
        return static_cast<TclCustomTextEditProperties*>(TclCustomEdit::Properties());
    }

    // --- the text editor's operations, in their slot order ---
    virtual void ApplyFormatChange();
    virtual void ApplyInnerEditStyle();
    // The text that putting s at the selection makes, and the caret after it; false when refused.
    virtual bool ComposeInsertedText(const std::string& s, std::string& result, int& caret);
    virtual void CheckEditBounds();
    virtual void HandleBoundsCheck() {}
    virtual void DoOnNewLookupDisplayText(const std::string& text);
    virtual int InnerEditTextHeight();
    virtual int CurrentItemIndex();
    virtual void* CurrentItemObject();
    virtual bool LookupNavigationAllowed(int) { return false; }
    virtual void HandleLookupKeyChange(classes::TObject* sender);
    virtual void GetWindowTextValue(std::string& text) { text = GetDisplayText(); }
    virtual bool SetWindowTextValue(const std::string& text) { return ApplyDisplayText(text); }
    virtual void ItemIndexToKey(int index, rtl::Variant& key) { key = rtl::Variant(index); }
    virtual void KeyToEditValue(const rtl::Variant& key, rtl::Variant& editValue);
    virtual int KeyToItemIndex(const rtl::Variant& key);
    virtual bool IsUnboundEditing();
    virtual void ResetLookupHighlight();
    virtual void HandleSelectionChange(classes::TObject*) {}
    // Sets the text as the user would; false when editing was refused or a handler freed the editor.
    virtual bool SetTextDirect(const std::string& text);
    virtual void SelectItemIndex(int index);
    virtual void InsertTextAtSelection(const std::string& s);
    virtual void AfterUndo() {}
    virtual void ValidateLookupText();
    virtual void ClearSelectionText();
    virtual bool IsInplaceEditing() { return EditsInPlace(); }

    // --- the editor base's operations ---
    bool ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent) override;
    void AdjustInnerEditPosition() override;
    win::RECT InnerControlShowBounds() override;
    void Loaded() override;
    bool IsValueChangingKey(win::WORD key, gui::TShiftState shift) override;
    bool IsValueChangingChar(char key) override;
    void HandleInnerEditChange(classes::TObject* sender) override;
    void DoEditKeyDown(win::WORD& key, gui::TShiftState shift) override;
    void DoEditKeyPress(char& key) override;
    void FillSizeParams(TclEditSizeParams& params) override;
    std::string GetDisplayText() override;
    void Initialize() override;
    bool IsEditingPossible() override { return ActiveProperties()->EditingStyle() != tesNoEdit; }
    rtl::Variant GetDisplayValue() override { return rtl::Variant(Text()); }
    void InternalSetDisplayValue(const rtl::Variant& value) override;
    void ApplyValidatedDisplayValue(const rtl::Variant& displayValue) override;
    bool IsValidChar(char key) override;
    void PropertiesChanged(classes::TObject* sender) override;
    bool ApplyDisplayText(const std::string& text) override;
    void SetInnerEditDisplayValue(const rtl::Variant& value) override;
    void SynchronizeDisplayValue() override;
    void ResyncEditValue() override;
    void RefreshInnerEditDisplay() override;
    bool ProcessesNavigationKeys() override { return true; }
    void LockedInnerEditWndProc(win::TMessage& message) override;
    void UnlockInnerEditRepainting() override;
    void Activate(std::unique_ptr<TclCustomEditData>& editData) override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    bool IsInnerEditDisplayCurrent() override;
    void PasteFromClipboard() override;
    rtl::Variant ConvertDisplayToEditValue(const rtl::Variant& value) override { return value; }
    void SelectAll() override;
    // The baseline of the painted text.
    int TextBaseline() override;
    // A focused list style paints its completed tail selected.
    void InitializeViewData(TclCustomEditViewData& viewData) override;
    // Nothing of the inner edit shows while the editor paints the text itself.
    win::RECT ComputeInnerControlClip(const win::RECT& bounds, gui::TControl* control, bool& nothingCut) override;

    // --- public accessors ---
    std::string Text() const;
    void SetText(const std::string& value);
    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    std::string SelText();
    void SetSelText(const std::string& value);
    int ItemIndex() { return CurrentItemIndex(); }
    void SetItemIndex(int value) { SelectItemIndex(value); }
    void* ItemObject() { return CurrentItemObject(); }
    // The index of the character at the caret.
    int CaretCharIndex();
    bool BeepOnEnter() const { return beepOnEnter_; }
    void SetBeepOnEnter(bool value) { beepOnEnter_ = value; }
    bool CompletedTail() const { return completedTail_; }
    bool LookupTextChanging() const { return lookupTextChange_; }
    bool SwallowsEnterEscape() const { return swallowEnterEscape_; }
    void SetSwallowsEnterEscape(bool value) { swallowEnterEscape_ = value; }
    TclCustomTextEditLookupData* LookupData() const { return lookupData_.get(); }
    IclInnerTextEdit* InnerTextEdit() const;
    TclCustomInnerTextEdit* InnerTextEditControl() const;
    // Clears the lookup-text-change flag (after each character the inner edit processed).
    void ClearLookupTextChange() { lookupTextChange_ = false; }
    // The completed-tail flag, cleared when a character changed the text or the selection.
    void SetCompletedTail(bool value);

    void Dispatch(win::TMessage& message) override;

    // Runs work with the user-action flag set to value and puts the flag back, also when work raises,
    // while the editor lives. False when the work freed the editor.
    template <class Work>
    [[nodiscard]] bool WithUserAction(bool value, Work&& work)
    {
        TclUserActionHold user(this, value);
        work();
        return user.Alive();
    }

protected:
    TclCustomTextEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditPropertiesClass& propertiesClass);
    // Descendants whose inner edit is of their own class.
    TclCustomTextEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts);
    // The inner text edit unless another is named.
    static TclCustomEditMakeup PartsFor(const TclCustomEditPropertiesClass& propertiesClass,
                                       TclInnerEditClass innerEditClass = nullptr);
    void KeyPress(char& key) override;
    void DoExit() override;
    bool DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos) override;
    // Another current item is a modification and a click.
    void MarkModifiedAndClick();

private:
    friend class TclCustomInnerTextEdit;
    friend class TclCustomInnerTextEditHelper;
    friend class TclCustomTextEditLookupData;
    bool Locate(std::string prefix);
    bool MoveInLookup(win::WORD key, gui::TShiftState shift);
    // The keys' and the wheel's move: the change events wait for the move's end and its click for theirs.
    void MoveLookup(int direction);
    void AfterLookupMove(int oldIndex);
    void HandleWindowText(win::TMessage& message);
    // The window's text: the text kept at destruction once the editor is going.
    std::string WindowText();
    // The inner edit counts as updating while the editor handles a key or character; one it passes on to
    // the inner edit clears the flag at the end, however the handling ends. One the editor took leaves it set.
    template <class Key>
    auto InnerEditUpdatingWhileHandling(Key& key)
    {
        IclInnerTextEdit* inner = InnerTextEdit();
        if (inner) {
            inner->SetInternalUpdating(true);
        }
        return TclAtExit(this, [&key, inner] {
            if (key != 0 && inner) {
                inner->SetInternalUpdating(false);
            }
        });
    }

    bool beepOnEnter_ = true;
    bool completedTail_ = false;
    bool settingText_ = false;
    bool synchronizing_ = false;
    bool adjustingPosition_ = false;
    bool swallowEnterEscape_ = false;
    bool lookupTextChange_ = false;
    std::string textAtDestruction_;
    bool destroyed_ = false;
    std::unique_ptr<TclCustomTextEditLookupData> lookupData_;
    bool formatListening_ = false;
};

// Publishes the control's properties.
class TclTextEdit : public TclCustomTextEdit {
public:
    explicit TclTextEdit(classes::TComponent* owner) : TclCustomTextEdit(owner, false, TclTextEditProperties::Class()) {}
    TclTextEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomTextEdit(owner, editsInPlace, TclTextEditProperties::Class())
    {
    }
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclTextEditProperties* Properties() const { return static_cast<TclTextEditProperties*>(TclCustomTextEdit::Properties()); }
    void SetProperties(TclTextEditProperties* value) { TclCustomEdit::SetProperties(value); }
};

// A numeric text with the locale's thousand separators put anew before every third digit of the
// integer part; blanks around it and an exponent part stay as they are.
std::string clRegroupNumericText(const std::string& text);
// Whether the text, without thousand separators, is a floating-point number.
bool clIsNumericText(const std::string& text);
// The text of a value that the settings do not take as it stands: a date in the locale's form, else the
// value's own text.
std::string clFallbackText(const rtl::Variant& value);

namespace detail {
void InitializeTextEdit();
void FinalizeTextEdit();
}  // namespace detail

}  // namespace editors
