#pragma once
// The settings of an editor: a properties object owned by one editor or shared through a repository
// item. It holds the settings, the editor's events and buttons, which of the bounds and the read-only
// flag were assigned, and it names the classes an editor needs to look at its value (view data, view
// info, style, buttons). A change reaches the owner through one notification at the end of a counted
// update lock. Beside it the alignment object, the process-wide list of properties objects and the
// registered list of editor properties classes.

#include "controls/clClassRegistries.h"
#include "controls/clClasses.h"
#include "controls/clFreeNotificator.h"

#include "editors/container/clContainer.h"

#include "platform/classes/Persistent.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {

class IclEditDefaultValuesProvider;
class TclCustomEdit;
class TclCustomEditProperties;
class TclCustomEditStyle;
class TclCustomEditViewData;
class TclEditButtons;

using TclEditValidateEvent =
    rtl::Method<void(classes::TObject* sender, rtl::Variant& displayValue, std::string& errorText, bool& error)>;
// The stored form's description of the validation event, shared by every properties class that publishes it.
const classes::TTypeInfo& EditValidateEventType();
using TclEditEditingEvent = rtl::Method<void(classes::TObject* sender, bool& canEdit)>;
using TclEditButtonClickEvent = rtl::Method<void(classes::TObject* sender, int buttonIndex)>;
using TclEditClosePopupEvent = rtl::Method<void(classes::TObject* sender, int reason)>;

// A properties class: compared by its class information, made by its factory.
struct TclCustomEditPropertiesClass {
    const classes::TClassInfo* info = nullptr;
    TclCustomEditProperties* (*create)(classes::TPersistent* owner) = nullptr;
};

enum TclEditVertAlignment : std::uint8_t { taTopJustify, taBottomJustify, taVCenter };
const classes::TTypeInfo& EditVertAlignmentType();

class TclEditAlignment : public classes::TPersistent {
public:
    explicit TclEditAlignment(classes::TPersistent* owner) : owner_(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override { return owner_; }
    void Assign(const classes::TPersistent* source) override;

    gui::TAlignment Horz() const { return horz_; }
    void SetHorz(gui::TAlignment value);
    bool IsHorzAssigned() const { return horzAssigned_; }
    TclEditVertAlignment Vert() const { return vert_; }
    void SetVert(TclEditVertAlignment value);
    // Forgets the assigned horizontal alignment.
    void Reset();
    bool IsStored() const { return horzAssigned_ || vert_ != taTopJustify; }

    classes::TNotifyEvent OnChanged;

private:
    void Fire();
    classes::TPersistent* owner_;
    gui::TAlignment horz_ = gui::taLeftJustify;
    bool horzAssigned_ = false;
    TclEditVertAlignment vert_ = taTopJustify;
};

// Which of MaxValue, MinValue and ReadOnly were assigned.
class TclCustomEditPropertiesValues : public classes::TPersistent {
public:
    explicit TclCustomEditPropertiesValues(TclCustomEditProperties* owner) : owner_(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override;
    void Assign(const classes::TPersistent* source) override;

    // Clears all three inside the owner's update lock, notifying once.
    virtual void ResetAssignedValues();

    bool MaxValue() const { return maxValue_; }
    void SetMaxValue(bool value) { SetFlag(maxValue_, value); }
    bool MinValue() const { return minValue_; }
    void SetMinValue(bool value) { SetFlag(minValue_, value); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { SetFlag(readOnly_, value); }

protected:
    TclCustomEditProperties* Owner() const { return owner_; }

private:
    void SetFlag(bool& flag, bool value);
    TclCustomEditProperties* owner_;
    bool maxValue_ = false;
    bool minValue_ = false;
    bool readOnly_ = false;
};

using TclCustomEditPropertiesValuesClass = TclCustomEditPropertiesValues* (*)(TclCustomEditProperties* owner);
using TclEditButtonsClass = TclEditButtons* (*)(classes::TPersistent* owner);
using TclEditViewDataClass = TclCustomEditViewData* (*)(TclCustomEditProperties* properties,
                                                         TclCustomEditStyle* style, bool editsInPlace);

class TclCustomEditProperties : public controls::TclInterfacedPersistent {
public:
    explicit TclCustomEditProperties(classes::TPersistent* owner);
    ~TclCustomEditProperties() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TclCustomEditProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    void Assign(const classes::TPersistent* source) override;

    // --- the operations descendants answer ---
    virtual void AlignmentChanged(classes::TObject* sender);
    virtual void ApplyAlignment(const TclEditAlignment* value);
    virtual void ButtonsChanged(classes::TObject* sender);
    virtual bool CanValidate() const { return false; }
    virtual bool DefaultUseLeftAlignmentOnEditing() const { return true; }
    virtual void DefaultValuesProviderDestroyed();
    virtual void ComponentFreed(classes::TComponent*) {}
    virtual TclCustomEditPropertiesValuesClass PropertiesValuesClass() const;
    virtual gui::TAlignment DefaultAlignment() const;
    virtual std::uint32_t FormatOptionSet() const { return 0; }
    virtual double EffectiveMaxValue() const;
    virtual double EffectiveMinValue() const;
    virtual std::string ValidationErrorText(int kind) const;
    virtual bool UsesProviderDisplayFormat(bool editing) const;
    virtual TclEditViewDataClass GetViewDataClass() const;
    virtual bool HasIndependentChangeEvents() const { return false; }
    virtual bool KeepsTabKey() const { return false; }
    virtual bool FocusedViewOnly() const { return true; }
    virtual bool CanCompareEditValue() const { return false; }
    virtual TclEditButtonsClass GetButtonsClass() const;
    virtual const classes::TClassInfo& GetContainerClass() const;
    virtual TclContainerStyleClass EditStyleClass() const;
    virtual TclContainerViewInfoClass GetViewInfoClass() const;
    virtual void Changed();
    virtual bool EditValuesEqual(const rtl::Variant& first, const rtl::Variant& second) const;
    // A new object of the same class without owner.
    virtual std::unique_ptr<TclCustomEditProperties> CreateSimilar() const;
    virtual std::unique_ptr<TclCustomEditViewData> CreateViewData(TclCustomEditStyle* style, bool editsInPlace,
                                                                  bool isPreview = false);
    virtual void DataChanged() {}
    virtual std::u16string GetDisplayText(const rtl::Variant& value, bool fullText, bool unfocusedForm = true);
    virtual std::uint32_t GetCapabilitiesA() const { return 0; }
    virtual std::uint32_t GetCapabilitiesB() const;
    virtual bool IsActivationKey(char) const { return false; }
    virtual bool IsEditValueValid(rtl::Variant&, bool) { return true; }
    virtual bool CanRevert() const { return false; }
    virtual void PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool focused);
    virtual void ResetAssignedValues();
    virtual void ValidationOptionsChanged() {}
    // Fills an empty error text and asks the OnValidate handlers (own, then the repository item's); a
    // handler that sets the error without changing the display value gets the editor's display back.
    virtual void ValidateDisplayValue(rtl::Variant& displayValue, std::string& errorText, bool& error,
                                      TclCustomEdit* edit);
    virtual bool IsValueBoundDefined(int) const { return false; }

    // --- the change protocol ---
    void BeginUpdate();
    // The outermost one notifies once when invoke is set and a change is pending.
    void EndUpdate(bool invoke = true);
    bool IsChangingProperties() const { return notificationDepth_ > 0; }
    int UpdateCount() const { return updateCount_; }
    // Descendants suppress Changed while they adjust themselves.
    void SetChangeLocked(bool value) { changeLocked_ = value; }

    bool CanEditInPlace() const;
    IclEditDefaultValuesProvider* DefaultValuesProvider() const { return provider_; }
    void SetDefaultValuesProvider(IclEditDefaultValuesProvider* provider);
    bool IsDisplayFormatForEditing() const;

    // --- settings ---
    TclEditAlignment* Alignment();
    void SetAlignment(TclEditAlignment* value) { ApplyAlignment(value); }
    TclCustomEditPropertiesValues* AssignedValues() const { return assignedValues_.get(); }
    void SetAssignedValues(TclCustomEditPropertiesValues* value) { assignedValues_->Assign(value); }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { SetAndNotify(autoSelect_, value); }
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool value) { beepOnError_ = value; }
    TclEditButtons* Buttons() const { return buttons_.get(); }
    void SetButtons(TclEditButtons* value);
    std::uint8_t ButtonsLook() const { return buttonsLook_; }
    void SetButtonsLook(std::uint8_t value);
    gui::TShortCut ClearKey() const { return clearKey_; }
    void SetClearKey(gui::TShortCut value) { clearKey_ = value; }
    gui::TShortCut ClickShortCut() const { return clickShortCut_; }
    void SetClickShortCut(gui::TShortCut value) { clickShortCut_ = value; }
    bool ImmediatePost() const { return immediatePost_; }
    void SetImmediatePost(bool value) { immediatePost_ = value; }
    double MaxValue() const { return EffectiveMaxValue(); }
    void SetMaxValue(double value);
    double MinValue() const { return EffectiveMinValue(); }
    void SetMinValue(double value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { SetAndNotify(transparent_, value); }
    bool UseLeftAlignmentOnEditing() const { return useLeftAlignmentOnEditing_; }
    void SetUseLeftAlignmentOnEditing(bool value) { SetAndNotify(useLeftAlignmentOnEditing_, value); }
    bool WheelEnabled() const { return wheelEnabled_; }
    void SetWheelEnabled(bool value) { wheelEnabled_ = value; }
    bool ValidateOnEnter() const { return validateOnEnter_; }
    void SetValidateOnEnter(bool value) { validateOnEnter_ = value; }

    TclEditButtonClickEvent OnButtonClick;
    classes::TNotifyEvent OnChange;
    TclEditClosePopupEvent OnPopupClosed;
    classes::TNotifyEvent OnEditValueChanged;
    TclEditValidateEvent OnValidate;
    // The owner's change handler.
    classes::TNotifyEvent OnPropertiesChanged;

protected:
    // The shared groups of the published tables name the stored predicates.
    friend struct TclEditorEntries;
    bool IsReadOnlyStored() const { return assignedValues_->ReadOnly(); }
    bool IsUseLeftAlignmentOnEditingStored() const
    {
        return useLeftAlignmentOnEditing_ != DefaultUseLeftAlignmentOnEditing();
    }
    bool IsAlignmentStored() const { return innerAlignment_->IsStored(); }
    void SetAndNotify(bool& field, bool value);
    // Watches components the settings name; ComponentFreed hears of their end.
    controls::TclFreeNotificator* FreeNotificator() const { return freeNotificator_.get(); }
    // The construction's second half, which asks the descendant's classes: the most-derived factory runs it.
    void Construct();

    template <class T>
    static T* Made(T* properties)
    {
        properties->factory_ = &T::Create;
        properties->Construct();
        return properties;
    }

private:
    void FreedComponent(classes::TComponent* component) { ComponentFreed(component); }

    bool autoSelect_ = true;
    bool beepOnError_ = false;
    std::unique_ptr<TclEditButtons> buttons_;
    std::uint8_t buttonsLook_ = 0;
    bool changePending_ = false;
    gui::TShortCut clearKey_ = 0;
    gui::TShortCut clickShortCut_ = 16397;
    std::unique_ptr<controls::TclFreeNotificator> freeNotificator_;
    bool immediatePost_ = false;
    std::unique_ptr<TclEditAlignment> innerAlignment_;
    int notificationDepth_ = 0;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool readOnly_ = false;
    bool transparent_ = false;
    int updateCount_ = 0;
    bool useLeftAlignmentOnEditing_ = true;
    bool wheelEnabled_ = true;
    bool validateOnEnter_ = false;
    std::unique_ptr<TclEditAlignment> alignment_;
    std::unique_ptr<TclCustomEditPropertiesValues> assignedValues_;
    bool changeLocked_ = false;
    IclEditDefaultValuesProvider* provider_ = nullptr;
    // The factory of the most-derived class, which CreateSimilar calls.
    TclCustomEditProperties* (*factory_)(classes::TPersistent* owner) = nullptr;
};

// Every properties object in the process, in the order they were made (the default values providers
// walk it).
const std::vector<TclCustomEditProperties*>& clEditPropertiesList();
// The registered editor properties classes, sorted by description without regard to case; made on first
// use.
controls::TclRegisteredClasses& clGetRegisteredEditProperties();

namespace detail {
void InitializeEditProperties();
void FinalizeEditProperties();
}  // namespace detail

}  // namespace editors
