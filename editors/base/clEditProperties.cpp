/*
 * Keeps the settings an editor works by and tells the listener when they change. The notifying
 * setters store a value and call Changed, which holds the notice back while an update is open;
 * Assign copies a whole set inside one update. Read-only and the two bounds have assigned flags: a
 * value set here wins, then the default values provider answers, then a fixed fallback. Construct
 * has to follow the constructor before these settings are used, as it makes the flags and the
 * buttons. Live objects are listed between InitializeEditProperties and FinalizeEditProperties.
 */
#include "editors/base/clEditProperties.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditStyles.h"
#include "editors/base/clEditViewData.h"
#include "editors/base/clEditViewInfo.h"
#include "editors/base/clGuards.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/values/clVariants.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/WideBytes.h"

#include <algorithm>
#include <cmath>

namespace editors {

const classes::TTypeInfo& EditValidateEventType()
{
    // The value, the error text and the error flag go by reference, so a handler can replace the
    // first two and set the third.
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, rtl::Variant&, std::string&, bool&)>("TclEditValidateEvent");
    return type;
}

namespace {

// The list points to settings owned elsewhere, which enter it in their constructor and leave it in
// their destructor. The class registry is made on first use.
struct PropertiesUnit {
    std::vector<TclCustomEditProperties*> all;
    std::unique_ptr<controls::TclRegisteredClasses> registered;
};

// Null before InitializeEditProperties and after FinalizeEditProperties, so the constructor and
// destructor of the settings test it.
PropertiesUnit* propertiesUnit = nullptr;

bool IsFinite(double value) { return std::isfinite(value); }

}  // namespace

const classes::TTypeInfo& EditVertAlignmentType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclEditVertAlignment", {"taTopJustify", "taBottomJustify", "taVCenter"});
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclEditAlignment

const classes::TClassInfo& TclEditAlignment::StaticClass()
{
    static const classes::TClassInfo info("TclEditAlignment", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclEditAlignment;
        // Horz is stored by its assigned flag and not by comparison with a default, since the
        // default may come from a provider and differ between owners.
        classes::ClassBuilder<T>(c)
            .Property("Horz", gui::AlignmentType(), &T::Horz, &T::SetHorz)
            .Stored(&T::IsHorzAssigned)
            .Property("Vert", EditVertAlignmentType(), &T::Vert, &T::SetVert)
            .Default(taTopJustify);
    });
    return info;
}

void TclEditAlignment::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TclEditAlignment*>(source)) {
        // The fields are copied directly: SetHorz would mark Horz as assigned even where the
        // source follows its default. One notice covers all three, and it is given even when
        // nothing differs.
        vert_ = other->vert_;
        horz_ = other->horz_;
        horzAssigned_ = other->horzAssigned_;
        Fire();
        return;
    }
    TPersistent::Assign(source);
}

void TclEditAlignment::SetHorz(gui::TAlignment value)
{
    // Setting the value already shown still counts while Horz is unassigned, because it pins the
    // alignment against a later change of the default.
    if (horzAssigned_ && horz_ == value) {
        return;
    }
    horzAssigned_ = true;
    horz_ = value;
    Fire();
}

void TclEditAlignment::SetVert(TclEditVertAlignment value)
{
    if (vert_ != value) {
        vert_ = value;
        Fire();
    }
}

void TclEditAlignment::Reset()
{
    // Only the flag is dropped and horz_ keeps its value. Alignment relies on this to show a
    // default without assigning it.
    horzAssigned_ = false;
    Fire();
}

void TclEditAlignment::Fire()
{
    if (OnChanged) {
        OnChanged(this);
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditPropertiesValues

const classes::TClassInfo& TclCustomEditPropertiesValues::StaticClass()
{
    // Of the three flags, ReadOnly is the one published, with false as its default.
    static const classes::TClassInfo info("TclCustomEditPropertiesValues", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCustomEditPropertiesValues;
        classes::ClassBuilder<T>(c).Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(0);
    });
    return info;
}

classes::TPersistent* TclCustomEditPropertiesValues::GetOwner() const { return owner_; }

void TclCustomEditPropertiesValues::SetFlag(bool& flag, bool value)
{
    // The owner hears of a flag that really flips, and its update lock can gather several flips
    // into one notice.
    if (flag != value) {
        flag = value;
        owner_->Changed();
    }
}

void TclCustomEditPropertiesValues::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomEditPropertiesValues*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Up to three flags may flip below, and the lock turns them into a single notice from the
    // owner.
    TclUpdateLock update(owner_);
    SetMaxValue(other->maxValue_);
    SetMinValue(other->minValue_);
    SetReadOnly(other->readOnly_);
}

void TclCustomEditPropertiesValues::ResetAssignedValues()
{
    // Clears the flags and leaves the stored values. With a maximum of 10 set before,
    // EffectiveMaxValue now answers the provider's maximum, or 0 without a provider.
    TclUpdateLock update(owner_);
    SetMaxValue(false);
    SetMinValue(false);
    SetReadOnly(false);
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditProperties: life

TclCustomEditProperties::TclCustomEditProperties(classes::TPersistent* owner) : TclInterfacedPersistent(owner)
{
    if (propertiesUnit) {
        propertiesUnit->all.push_back(this);
    }
    freeNotificator_ = std::make_unique<controls::TclFreeNotificator>(nullptr);
    freeNotificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TclCustomEditProperties::FreedComponent>(this);
    // Two objects share the work: innerAlignment_ holds the setting, and alignment_ is the face
    // handed to callers. The inner one gets no change handler, so copying a change back into it
    // sets off no second round.
    alignment_ = std::make_unique<TclEditAlignment>(this);
    alignment_->OnChanged = classes::TNotifyEvent::Of<&TclCustomEditProperties::AlignmentChanged>(this);
    innerAlignment_ = std::make_unique<TclEditAlignment>(this);
}

void TclCustomEditProperties::Construct()
{
    // These parts are made outside the constructor, where a virtual call would not reach a
    // descendant's choice of class. Until this has run there are no flags for ReadOnly or the
    // bounds to read.
    assignedValues_.reset(PropertiesValuesClass()(this));
    buttons_.reset(GetButtonsClass()(this));
    buttons_->OnChange = classes::TNotifyEvent::Of<&TclCustomEditProperties::ButtonsChanged>(this);
    useLeftAlignmentOnEditing_ = DefaultUseLeftAlignmentOnEditing();
}

TclCustomEditProperties::~TclCustomEditProperties()
{
    // A handler of the change notification may free the editor and its settings with it: the guards
    // around the notification see it.
    controls::clInvalidateObjectLinks(this);
    // The provider is not owned, so the pointer is dropped and nothing is deleted.
    provider_ = nullptr;
    buttons_.reset();
    innerAlignment_.reset();
    assignedValues_.reset();
    alignment_.reset();
    freeNotificator_.reset();
    // After FinalizeEditProperties the list is gone, and settings that outlive it have nothing to
    // leave.
    if (propertiesUnit) {
        std::erase(propertiesUnit->all, this);
    }
}

const classes::TClassInfo& TclCustomEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomEditProperties", &controls::TclInterfacedPersistent::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

TclCustomEditPropertiesValuesClass TclCustomEditProperties::PropertiesValuesClass() const
{
    // The raw pointer passes to the caller; Construct puts it into assignedValues_ at once.
    return [](TclCustomEditProperties* owner) { return new TclCustomEditPropertiesValues(owner); };
}

TclEditButtonsClass TclCustomEditProperties::GetButtonsClass() const { return &TclEditButtons::Create; }

const classes::TClassInfo& TclCustomEditProperties::GetContainerClass() const { return TclCustomEdit::StaticClass(); }

TclContainerStyleClass TclCustomEditProperties::EditStyleClass() const { return &TclEditStyle::Create; }

TclContainerViewInfoClass TclCustomEditProperties::GetViewInfoClass() const { return &TclCustomEditViewInfo::Create; }

TclEditViewDataClass TclCustomEditProperties::GetViewDataClass() const { return &TclCustomEditViewData::Create; }

std::unique_ptr<TclCustomEditProperties> TclCustomEditProperties::CreateSimilar() const
{
    // The new object is of the same kind but has no owner and none of this one's settings. Copying
    // those takes a call of Assign.
    return std::unique_ptr<TclCustomEditProperties>(factory_(nullptr));
}

std::unique_ptr<TclCustomEditViewData> TclCustomEditProperties::CreateViewData(TclCustomEditStyle* style,
                                                                               bool editsInPlace, bool isPreview)
{
    // The caller owns the view data, while the style stays a plain pointer that must outlive its
    // use there.
    std::unique_ptr<TclCustomEditViewData> viewData(GetViewDataClass()(this, style, editsInPlace));
    viewData->isPreview = isPreview;
    return viewData;
}

// ------------------------------------------------------------------------------------------------------------
// The change protocol

void TclCustomEditProperties::BeginUpdate()
{
    // The outermost call forgets a change noted earlier, for example while notices were locked, so
    // EndUpdate reports what happened inside this update.
    if (updateCount_ == 0) {
        changePending_ = false;
    }
    ++updateCount_;
}

void TclCustomEditProperties::EndUpdate(bool invoke)
{
    // A call without a matching BeginUpdate is ignored, so the count cannot fall below zero.
    if (updateCount_ < 1) {
        return;
    }
    // With two nested updates and a change inside, the first call takes the count from 2 to 1 and
    // stays silent; the second reaches 0 and notifies. Passing false for invoke ends the update
    // without a notice.
    if (--updateCount_ == 0 && invoke && changePending_) {
        Changed();
    }
}

void TclCustomEditProperties::Changed()
{
    const auto* component = dynamic_cast<const classes::TComponent*>(GetOwner());
    const bool ownerGoing = component && component->HasState(classes::csDestroying);
    // A change that cannot be reported now is noted. An open update delivers it at its end, unless
    // the owner is being destroyed by then.
    if (changeLocked_ || updateCount_ > 0 || ownerGoing) {
        changePending_ = true;
        return;
    }
    changePending_ = false;
    if (!OnPropertiesChanged) {
        return;
    }
    // The depth is raised while the handler runs. A guard restores it because the handler may free
    // these settings, and a plain write afterwards would reach freed memory.
    TclFieldHold<int> notifying(this, notificationDepth_, notificationDepth_ + 1);
    OnPropertiesChanged(this);
}

void TclCustomEditProperties::SetAndNotify(bool& field, bool value)
{
    if (field != value) {
        field = value;
        Changed();
    }
}

// ------------------------------------------------------------------------------------------------------------
// Assign

void TclCustomEditProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomEditProperties*>(source);
    if (!other) {
        TclInterfacedPersistent::Assign(source);
        return;
    }
    // The cast is needed because getters such as Alignment are not const: that one rebuilds its
    // face object when asked.
    auto* from = const_cast<TclCustomEditProperties*>(other);
    // The listener is called after the whole set has been copied, so it does not see a mixture of
    // old and new settings.
    TclUpdateLock update(this);
    SetAutoSelect(from->AutoSelect());
    buttons_->Assign(from->Buttons());
    SetButtonsLook(from->ButtonsLook());
    // Fields written directly raise no notice of their own. None is needed, as ApplyAlignment
    // below calls Changed in any case.
    beepOnError_ = from->beepOnError_;
    clearKey_ = from->clearKey_;
    clickShortCut_ = from->clickShortCut_;
    useLeftAlignmentOnEditing_ = from->useLeftAlignmentOnEditing_;
    provider_ = from->provider_;
    // A source that follows its default hands over an alignment with the flag off, so this object
    // goes on following its own default.
    ApplyAlignment(from->Alignment());
    // The flag is cleared first, so a source without a maximum leaves none here. The same pattern
    // serves the minimum and read-only.
    assignedValues_->SetMaxValue(false);
    if (from->AssignedValues()->MaxValue()) {
        SetMaxValue(from->EffectiveMaxValue());
    }
    assignedValues_->SetMinValue(false);
    if (from->AssignedValues()->MinValue()) {
        SetMinValue(from->EffectiveMinValue());
    }
    assignedValues_->SetReadOnly(false);
    if (from->AssignedValues()->ReadOnly()) {
        SetReadOnly(from->ReadOnly());
    }
    immediatePost_ = from->immediatePost_;
    SetTransparent(from->Transparent());
    wheelEnabled_ = from->wheelEnabled_;
    validateOnEnter_ = from->validateOnEnter_;
    OnButtonClick = from->OnButtonClick;
    OnChange = from->OnChange;
    OnEditValueChanged = from->OnEditValueChanged;
    OnValidate = from->OnValidate;
}

// ------------------------------------------------------------------------------------------------------------
// Settings

TclEditAlignment* TclCustomEditProperties::Alignment()
{
    // The handler is detached while the face is rebuilt, or AlignmentChanged would copy the
    // half-made state back and report a change from a mere read.
    alignment_->OnChanged = nullptr;
    alignment_->Assign(innerAlignment_.get());
    const classes::TComponent* owner = clGetPersistentOwnerComponent(this);
    const bool writing = owner && owner->HasState(classes::csWriting);
    // An unassigned Horz shows the default. The exception is an owner being written whose
    // alignment is to be stored: the inner setting is then given as it stands.
    if (!(innerAlignment_->IsStored() && writing) && !innerAlignment_->IsHorzAssigned()) {
        // With a provider that aligns right, the face now shows right, yet its flag ends up off
        // because Reset follows SetHorz.
        alignment_->SetHorz(DefaultAlignment());
        alignment_->Reset();
        alignment_->OnChanged = nullptr;
        // Reset forgets the assigned flag; the default shows.
    }
    alignment_->OnChanged = classes::TNotifyEvent::Of<&TclCustomEditProperties::AlignmentChanged>(this);
    return alignment_.get();
}

void TclCustomEditProperties::ApplyAlignment(const TclEditAlignment* value)
{
    innerAlignment_->Assign(value);
    Changed();
}

void TclCustomEditProperties::AlignmentChanged(classes::TObject*)
{
    // The flag is copied along with the values. Changing Vert alone therefore leaves Horz
    // unassigned, and it still follows the default.
    innerAlignment_->Assign(alignment_.get());
    Changed();
}

void TclCustomEditProperties::ButtonsChanged(classes::TObject*) { Changed(); }

void TclCustomEditProperties::SetButtons(TclEditButtons* value) { buttons_->Assign(value); }

void TclCustomEditProperties::SetButtonsLook(std::uint8_t value)
{
    if (value != buttonsLook_) {
        buttonsLook_ = value;
        Changed();
    }
}

gui::TAlignment TclCustomEditProperties::DefaultAlignment() const
{
    // Without a provider the inner Horz answers even when its flag is off.
    return provider_ ? provider_->DefaultAlignment() : innerAlignment_->Horz();
}

double TclCustomEditProperties::EffectiveMaxValue() const
{
    // The flag decides, not the number: an assigned maximum of 0 is returned as such, while an
    // unassigned one gives way to the provider.
    if (assignedValues_->MaxValue()) {
        return maxValue_;
    }
    return provider_ ? provider_->DefaultMaxValue() : 0.0;
}

double TclCustomEditProperties::EffectiveMinValue() const
{
    if (assignedValues_->MinValue()) {
        return minValue_;
    }
    return provider_ ? provider_->DefaultMinValue() : 0.0;
}

void TclCustomEditProperties::SetMaxValue(double value)
{
    // A bound that is no number bounds nothing.
    if (!IsFinite(value) || (assignedValues_->MaxValue() && maxValue_ == value)) {
        return;
    }
    maxValue_ = value;
    // The first SetMaxValue(10) flips the flag, which already calls Changed, and then calls it
    // again. The lock makes one notice of both, given when it ends.
    TclUpdateLock update(this);
    assignedValues_->SetMaxValue(true);
    Changed();
}

void TclCustomEditProperties::SetMinValue(double value)
{
    // Setting 0 for the first time is not skipped, even if minValue_ is 0 already, because the
    // flag is still off.
    if (!IsFinite(value) || (assignedValues_->MinValue() && minValue_ == value)) {
        return;
    }
    minValue_ = value;
    TclUpdateLock update(this);
    assignedValues_->SetMinValue(true);
    Changed();
}

bool TclCustomEditProperties::ReadOnly() const
{
    // An assigned false wins over a provider that is read-only by default.
    if (assignedValues_->ReadOnly()) {
        return readOnly_;
    }
    return provider_ && provider_->DefaultReadOnly();
}

void TclCustomEditProperties::SetReadOnly(bool value)
{
    // Both the flag and the value must match for the call to be skipped, so a first
    // SetReadOnly(false) is recorded as a deliberate choice.
    if (assignedValues_->ReadOnly() && readOnly_ == value) {
        return;
    }
    readOnly_ = value;
    TclUpdateLock update(this);
    assignedValues_->SetReadOnly(true);
    Changed();
}

void TclCustomEditProperties::ResetAssignedValues() { assignedValues_->ResetAssignedValues(); }

bool TclCustomEditProperties::CanEditInPlace() const
{
    // Read-only explicitly set to false allows editing before the provider is asked at all. Left
    // unassigned, it needs a provider that both supports and allows the edit mode, or no provider.
    if (assignedValues_->ReadOnly() && !readOnly_) {
        return true;
    }
    if (ReadOnly()) {
        return false;
    }
    return !provider_ || (provider_->SupportsEditMode() && provider_->AllowsEditMode());
}

void TclCustomEditProperties::SetDefaultValuesProvider(IclEditDefaultValuesProvider* provider)
{
    provider_ = provider;
    // Only settings that belong directly to an editor report the new provider; with any other
    // owner it is taken over silently.
    if (dynamic_cast<TclCustomEdit*>(GetOwner())) {
        Changed();
    }
}

// No notice is given. From here on the getters use their fallbacks, such as 0 for an unassigned
// bound.
void TclCustomEditProperties::DefaultValuesProviderDestroyed() { provider_ = nullptr; }

bool TclCustomEditProperties::UsesProviderDisplayFormat(bool editing) const
{
    if (editing || !(FormatOptionSet() & 1) || !provider_) {
        return false;
    }
    // The lowest bit of the option set must be on to get here, and the next one reverses the
    // argument: a set of 1 passes true, a set of 3 passes false.
    return provider_->IsDisplayFormatDefined(!(FormatOptionSet() & 2));
}

bool TclCustomEditProperties::IsDisplayFormatForEditing() const
{
    // The option bits are read as in UsesProviderDisplayFormat, so a set of 0 or 2 ends the test
    // at once. Beyond that, bound 0 must be defined and bound 1 must not.
    return (FormatOptionSet() & 1) && !IsValueBoundDefined(1) && IsValueBoundDefined(0) && provider_ &&
           provider_->IsDisplayFormatDefined(!(FormatOptionSet() & 2));
}

std::string TclCustomEditProperties::ValidationErrorText(int) const
{
    // The argument is ignored here, so this class has one text for whatever went wrong.
    return controls::clFetchResourceText(clResInvalidInputValue);
}

std::uint32_t TclCustomEditProperties::GetCapabilitiesB() const { return buttons_->Count() > 0 ? 32 : 0; }

void TclCustomEditProperties::PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool)
{
    displayValue = value;
}

bool TclCustomEditProperties::EditValuesEqual(const rtl::Variant& first, const rtl::Variant& second) const
{
    // Values are compared by what they are prepared to for display, so a descendant that prepares
    // two of them alike makes them equal. The preparation in this class is a plain copy.
    rtl::Variant a;
    rtl::Variant b;
    auto* self = const_cast<TclCustomEditProperties*>(this);
    self->PrepareDisplayValue(first, a, false);
    self->PrepareDisplayValue(second, b, false);
    return clVariantsEqual(a, b);
}

std::u16string TclCustomEditProperties::GetDisplayText(const rtl::Variant&, bool, bool) { return {}; }

void TclCustomEditProperties::ValidateDisplayValue(rtl::Variant& displayValue, std::string& errorText, bool& error,
                                                   TclCustomEdit* edit)
{
    if (!CanValidate()) {
        return;
    }
    // A text the caller brings along is kept, and the standard one fills in for an empty one.
    if (errorText.empty()) {
        errorText = ValidationErrorText(0);
    }
    // An error found by the caller is dropped here, and a handler alone can raise it again. When
    // CanValidate refuses, the caller's error stands instead.
    error = false;
    // These are the active properties: the editor's own may hold a handler of their own beside them.
    const bool handled = edit->Properties()->OnValidate || (edit->RepositoryItem() && edit->ActiveProperties()->OnValidate);
    if (!handled) {
        return;
    }
    // Kept to tell whether the handler replaced the value. If it reports an error and leaves "abc"
    // as it was, the editor's display text takes its place; if it puts "0" there, the "0" stays.
    const rtl::Variant before = displayValue;
    edit->FireValidate(displayValue, errorText, error);
    if (error && clTextsEqual(rtl::VarToStr(before), rtl::VarToStr(displayValue), true)) {
        displayValue = rtl::Variant(edit->GetDisplayText());
    }
}

// ------------------------------------------------------------------------------------------------------------
// The unit's lists

const std::vector<TclCustomEditProperties*>& clEditPropertiesList()
{
    static const std::vector<TclCustomEditProperties*> none;
    // Without the unit an empty list is returned, so callers need no test. The list is the live
    // one: making or freeing settings while walking through it invalidates the iteration.
    return propertiesUnit ? propertiesUnit->all : none;
}

controls::TclRegisteredClasses& clGetRegisteredEditProperties()
{
    // InitializeEditProperties must have run before, as the unit is used here without a test.
    if (!propertiesUnit->registered) {
        propertiesUnit->registered = std::make_unique<controls::TclRegisteredClasses>(false);
        propertiesUnit->registered->SetKeepSorted(true);
    }
    return *propertiesUnit->registered;
}

namespace detail {

void InitializeEditProperties()
{
    // A repeated call starts over with an empty list, and settings made before it are no longer
    // found there.
    delete propertiesUnit;
    propertiesUnit = new PropertiesUnit;
}

void FinalizeEditProperties()
{
    delete propertiesUnit;
    // The null pointer tells destructors that run later to leave the list alone. The settings
    // themselves are not freed with the unit.
    propertiesUnit = nullptr;
}

}  // namespace detail

}  // namespace editors
