#pragma once
// The check box editor: a box with an optional caption whose edit value stands for one of three states
// (checked, unchecked, grayed), which values mean which being a setting, so that it edits a Boolean, a
// number or a text alike. Standalone it is a control with a caption; in place (a host's cell) Space
// toggles it and it shows no caption. Its look is in clCheckBoxPainting.

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/checkbox/clCheckBoxPainting.h"

#include "platform/gui/graphics/Bitmap.h"

#include <memory>
#include <string>

namespace editors {

const classes::TTypeInfo& CheckBoxStateType();
const classes::TTypeInfo& CheckBoxNullValueShowingStyleType();

class TclCustomCheckBoxProperties : public TclCustomEditProperties {
public:
    explicit TclCustomCheckBoxProperties(classes::TPersistent* owner);
    ~TclCustomCheckBoxProperties() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclCustomCheckBoxProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    void Assign(const classes::TPersistent* source) override;

    // --- the operations the check box's properties add ---
    virtual gui::TBitmap* CurrentGlyph() const { return glyph_.get(); }

    // --- the editor properties' operations ---
    bool CanValidate() const override { return true; }
    bool CanCompareEditValue() const override { return true; }
    bool HasIndependentChangeEvents() const override { return true; }
    bool CanRevert() const override { return true; }
    bool EditValuesEqual(const rtl::Variant& first, const rtl::Variant& second) const override;
    std::u16string GetDisplayText(const rtl::Variant& value, bool fullText, bool unfocusedForm = true) override;
    bool IsEditValueValid(rtl::Variant& value, bool focused) override;
    bool IsActivationKey(char key) const override { return key == ' '; }
    void PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool focused) override;
    const classes::TClassInfo& GetContainerClass() const override;
    TclContainerStyleClass EditStyleClass() const override;
    TclContainerViewInfoClass GetViewInfoClass() const override;
    TclEditViewDataClass GetViewDataClass() const override;
    std::uint32_t GetCapabilitiesA() const override { return TclCustomEditProperties::GetCapabilitiesA() | 4; }
    std::uint32_t GetCapabilitiesB() const override { return 1453; }

    // The state a value stands for.
    TclCheckBoxState StateOfValue(const rtl::Variant& value) const;
    // The value that stands for a state.
    rtl::Variant ValueOfState(TclCheckBoxState state) const;
    // All three only when they are pairwise different and neither the checked nor the unchecked is Null.
    void SetValues(const rtl::Variant& checked, const rtl::Variant& grayed, const rtl::Variant& unchecked);

    // --- settings ---
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    gui::TAlignment CheckAlignment() const { return const_cast<TclCustomCheckBoxProperties*>(this)->Alignment()->Horz(); }
    void SetCheckAlignment(gui::TAlignment value) { Alignment()->SetHorz(value); }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool CaptionAssigned() const { return captionAssigned_; }
    void ClearCaptionAssigned() { captionAssigned_ = false; }
    const std::u16string& DisplayChecked() const { return displayChecked_; }
    void SetDisplayChecked(const std::u16string& value) { displayChecked_ = value; }
    const std::u16string& DisplayGrayed() const { return displayGrayed_; }
    void SetDisplayGrayed(const std::u16string& value) { displayGrayed_ = value; }
    const std::u16string& DisplayUnchecked() const { return displayUnchecked_; }
    void SetDisplayUnchecked(const std::u16string& value) { displayUnchecked_ = value; }
    bool FullFocusRect() const { return fullFocusRect_; }
    void SetFullFocusRect(bool value) { Store(fullFocusRect_, value); }
    // Made on first read.
    gui::TBitmap* Glyph() const;
    void SetGlyph(gui::TBitmap* value);
    int GlyphCount() const { return glyphCount_; }
    void SetGlyphCount(int value);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value) { Store(multiLine_, value); }
    TclCheckBoxNullValueShowingStyle NullStyle() const { return nullStyle_; }
    void SetNullStyle(TclCheckBoxNullValueShowingStyle value);
    bool UseAlignmentWhenInplace() const { return useAlignmentWhenInplace_; }
    void SetUseAlignmentWhenInplace(bool value) { Store(useAlignmentWhenInplace_, value); }
    const rtl::Variant& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const rtl::Variant& value);
    const rtl::Variant& ValueGrayed() const { return valueGrayed_; }
    void SetValueGrayed(const rtl::Variant& value);
    const rtl::Variant& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const rtl::Variant& value);

protected:
    void DefineProperties(classes::TFiler& filer) override;
    bool IsDisplayCheckedStored() const;
    bool IsDisplayGrayedStored() const;
    bool IsDisplayUncheckedStored() const;
    bool IsValueCheckedStored() const;
    bool IsValueGrayedStored() const;
    bool IsValueUncheckedStored() const;
    bool IsCheckAlignmentStored() const;
    bool IsGlyphStored() const { return glyph_ && !glyph_->Empty(); }

private:
    template <class T>
    void Store(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            Changed();
        }
    }
    bool OwnerLoading() const;
    // A checked or unchecked value is taken when it is not Null and equals none of the three.
    bool AcceptsValue(const rtl::Variant& value) const;
    void GlyphChanged(classes::TObject*) { Changed(); }

    bool allowGrayed_ = false;
    std::string caption_;
    bool captionAssigned_ = false;
    std::u16string displayChecked_;
    std::u16string displayGrayed_;
    std::u16string displayUnchecked_;
    bool fullFocusRect_ = false;
    mutable std::unique_ptr<gui::TBitmap> glyph_;
    int glyphCount_ = 6;
    bool multiLine_ = false;
    TclCheckBoxNullValueShowingStyle nullStyle_ = nssGrayedChecked;
    bool useAlignmentWhenInplace_ = false;
    rtl::Variant valueChecked_;
    rtl::Variant valueGrayed_;
    rtl::Variant valueUnchecked_;
};

// Publishes the settings.
class TclCheckBoxProperties : public TclCustomCheckBoxProperties {
public:
    using TclCustomCheckBoxProperties::TclCustomCheckBoxProperties;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclCheckBoxProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }
};

class TclCustomCheckBox : public TclCustomEdit {
public:
    explicit TclCustomCheckBox(classes::TComponent* owner) : TclCustomCheckBox(owner, false) {}
    TclCustomCheckBox(classes::TComponent* owner, bool editsInPlace)
        : TclCustomCheckBox(owner, editsInPlace, TclCustomCheckBoxProperties::Class())
    {
    }

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclCustomCheckBoxProperties* ActiveProperties()
    {
        return static_cast<TclCustomCheckBoxProperties*>(TclCustomEdit::ActiveProperties());
    }
    TclCustomCheckBoxProperties* Properties() const
    {
        return static_cast<TclCustomCheckBoxProperties*>(TclCustomEdit::Properties());
    }
    TclCustomCheckBoxViewInfo* CheckBoxViewInfo() const;

    // The user's click, Space or accelerator: unchecked, (grayed,) checked, unchecked.
    virtual void Toggle();

    // --- the editor base's operations ---
    void Initialize() override;
    void Loaded() override;
    void DoSetEditValue(const rtl::Variant& value, bool isUserChange) override;
    void PropertiesChanged(classes::TObject* sender) override;
    void DoEditKeyDown(win::WORD& key, gui::TShiftState shift) override;
    void DoEditKeyUp(win::WORD& key, gui::TShiftState shift) override;
    void DoEditKeyPress(char& key) override;
    void ProcessButtonStateChange(const TclCustomEditViewInfo& old) override;
    bool IsClickEnabledWhenDesigning() override;
    void FillSizeParams(TclEditSizeParams& params) override;
    bool UsesParentBackground() const override;
    rtl::Variant ConvertDisplayToEditValue(const rtl::Variant& value) override;
    void Clear() override { SetChecked(false); }
    TclContainerStyleValues HiddenStyleValues() const override;
    // A standalone box clips itself to its bounds, two pixels in for a native look with a see-through border.
    bool UsesWindowRegion() override { return !EditsInPlace(); }
    win::RECT WindowRegionBounds() override;
    void Dispatch(win::TMessage& message) override;

    TclCheckBoxState State() const;
    void SetState(TclCheckBoxState value);
    bool Checked() const { return State() == cbsChecked; }
    void SetChecked(bool value) { SetState(value ? cbsChecked : cbsUnchecked); }
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& value) { SetText(value); }
    // Set between a Space key-down and its key-up.
    bool PressedByKey() const { return pressedByKey_; }
    // Sets the state with neither OnClick nor OnChange, as an action does.
    void SetCheckedSilently(bool value);

protected:
    TclCustomCheckBox(classes::TComponent* owner, bool editsInPlace, const TclCustomEditPropertiesClass& propertiesClass);
    void DoExit() override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void ActionChange(gui::TBasicAction* sender, bool checkDefaults) override;
    std::unique_ptr<gui::TControlActionLink> CreateActionLink() override;
    bool IsStateStored() const;

private:
    // True when the dialog character was the caption's accelerator.
    bool HandleDialogChar(char key);
    void InvalidateCheckRect();

    bool pressedByKey_ = false;
    bool loading_ = false;
    bool stateSetWhileLoading_ = false;
    TclCheckBoxState stateWhileLoading_ = cbsUnchecked;
};

// Publishes the control's properties.
class TclCheckBox : public TclCustomCheckBox {
public:
    explicit TclCheckBox(classes::TComponent* owner) : TclCustomCheckBox(owner, false, TclCheckBoxProperties::Class()) {}
    TclCheckBox(classes::TComponent* owner, bool editsInPlace)
        : TclCustomCheckBox(owner, editsInPlace, TclCheckBoxProperties::Class())
    {
    }
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclCheckBoxProperties* Properties() const { return static_cast<TclCheckBoxProperties*>(TclCustomCheckBox::Properties()); }
    void SetProperties(TclCheckBoxProperties* value) { TclCustomEdit::SetProperties(value); }
    TclCheckBoxStyle* CheckBoxStyle() const { return static_cast<TclCheckBoxStyle*>(EditStyle()); }
    void SetCheckBoxStyle(TclCheckBoxStyle* value) { Styles()->AssignStyle(cssNormal, value); }
};

namespace detail {
void InitializeCheckBox();
void FinalizeCheckBox();
}  // namespace detail

}  // namespace editors
