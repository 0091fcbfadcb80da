/*
 * Holds the settings of a text editor and turns values into the text shown and typed text back
 * into accepted values. A value goes through IsEditValueValid and PrepareDisplayValue, then
 * ApplyEchoAndCase, and a value refused on the way is shown by clFallbackText. The two formats and
 * the length limit are each paired with a flag in the assigned-values object; while a flag is off,
 * the getter falls back to the default-values provider. Setters compare before they store and
 * notify, and larger updates hold a TclUpdateLock around the whole group.
 */
#include "editors/text/clTextEdit.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"
#include "editors/text/clTextEditPainting.h"
#include "editors/values/clVariants.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace editors {

namespace {

// Covers narrow and wide strings alike; IsEditValueValid checks only these, and a numeric editor
// accepts them as something to convert.
bool IsText(const rtl::Variant& value) { return value.Type() == rtl::varString || value.Type() == rtl::varOleStr; }

}  // namespace

// Used by DisplayTextOf for a value that validation refused, so neither the display format nor the
// numeric conversion is applied here.
std::string clFallbackText(const rtl::Variant& value)
{
    if (clIsDateVariant(value)) {
        return rtl::DateTimeToStr(value.ToDate());
    }
    return rtl::VarToStr(value);
}

// ------------------------------------------------------------------------------------------------------------
// TclTextEditPropertiesValues

const classes::TClassInfo& TclTextEditPropertiesValues::StaticClass()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and the parent address it holds stay usable.
    static const classes::TClassInfo info("TclTextEditPropertiesValues", &TclCustomEditPropertiesValues::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclTextEditPropertiesValues;
        classes::ClassBuilder<T>(c)
            .Property("DisplayFormat", &T::DisplayFormat, &T::SetDisplayFormat)
            .Stored(&T::IsDisplayFormatStored)
            .Property("EditFormat", &T::EditFormat, &T::SetEditFormat)
            .Stored(&T::IsEditFormatStored)
            .Property("MaxLength", &T::MaxLength, &T::SetMaxLength)
            .Stored(&T::IsNeverStored);
    });
    return info;
}

// The flag is worth storing only when the format string cannot speak for it, that is, when an
// empty format was assigned on purpose. With "0.00" assigned the result is false, with an assigned
// empty text it is true, provided the owner's class publishes the property at all.
bool TclTextEditPropertiesValues::IsDisplayFormatStored() const
{
    // The cast is unchecked, so this object must belong to a TclCustomTextEditProperties or a
    // descendant.
    const auto* owner = static_cast<const TclCustomTextEditProperties*>(Owner());
    return displayFormat_ && owner->DisplayFormat().empty() && owner->ClassType().FindProperty("DisplayFormat");
}

// Follows the rule of the display format: only an assigned but empty edit format needs its flag
// stored.
bool TclTextEditPropertiesValues::IsEditFormatStored() const
{
    const auto* owner = static_cast<const TclCustomTextEditProperties*>(Owner());
    return editFormat_ && owner->EditFormat().empty() && owner->ClassType().FindProperty("EditFormat");
}

// Only the flag changes here. The owner keeps its format string, so switching the flag off makes
// the owner's getter use its fallbacks without erasing the old text.
void TclTextEditPropertiesValues::SetDisplayFormat(bool value)
{
    if (displayFormat_ != value) {
        displayFormat_ = value;
        Owner()->Changed();
    }
}

void TclTextEditPropertiesValues::SetEditFormat(bool value)
{
    if (editFormat_ != value) {
        editFormat_ = value;
        Owner()->Changed();
    }
}

void TclTextEditPropertiesValues::SetMaxLength(bool value)
{
    if (maxLength_ != value) {
        maxLength_ = value;
        // The length limit has its own notification, and the owner's SetMaxLength counts on it
        // being sent from here when the flag goes up.
        static_cast<TclCustomTextEditProperties*>(Owner())->HandleMaxLengthChange();
    }
}

void TclTextEditPropertiesValues::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclTextEditPropertiesValues*>(source);
    if (!other) {
        TclCustomEditPropertiesValues::Assign(source);
        return;
    }
    // The lock spans the base flags and the three below. Flags alone are copied; the strings and
    // the number behind them are copied by the owner's Assign.
    TclUpdateLock update(Owner());
    TclCustomEditPropertiesValues::Assign(source);
    SetDisplayFormat(other->displayFormat_);
    SetEditFormat(other->editFormat_);
    SetMaxLength(other->maxLength_);
}

void TclTextEditPropertiesValues::ResetAssignedValues()
{
    // Going through the setters means that only a flag that was on causes a notification.
    TclUpdateLock update(Owner());
    TclCustomEditPropertiesValues::ResetAssignedValues();
    SetDisplayFormat(false);
    SetEditFormat(false);
    SetMaxLength(false);
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomTextEditProperties

TclCustomTextEditProperties::TclCustomTextEditProperties(classes::TPersistent* owner)
    : TclCustomEditProperties(owner), lookupItems_(std::make_unique<rtl::TStringList>())
{
    // Equal entries are kept even while the list is sorted, so copying a list with repeats loses
    // none of them.
    lookupItems_->SetDuplicates(rtl::TDuplicates::Accept);
    // The handler captures this object, which is why the destructor has to clear it again.
    lookupItems_->OnChange = [this](rtl::TStringList&) { LookupItemsChanged(); };
    clSharedFormatController()->AttachListener(this);
}

TclCustomTextEditProperties::~TclCustomTextEditProperties()
{
    // Undoes the constructor's registrations. The shared controller would otherwise keep a
    // listener that no longer exists, and the list, destroyed after this body, could still call
    // into a half-destroyed object.
    clSharedFormatController()->DetachListener(this);
    lookupItems_->OnChange = nullptr;
}

const classes::TClassInfo& TclCustomTextEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomTextEditProperties", &TclCustomEditProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclCustomTextEditProperties>(c).Implements<IclFormatChangeListener>();
    });
    return info;
}

std::int32_t TclCustomTextEditProperties::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

void TclCustomTextEditProperties::DefineProperties(classes::TFiler& filer)
{
    TclCustomEditProperties::DefineProperties(filer);
    // The entry can be read but is not written: there is no writer and the has-data argument is
    // false. What is read goes into the assigned flag, not into the format text.
    filer.DefineProperty(
        "IsDisplayFormatAssigned",
        [this](classes::TReader& reader) { AssignedValues()->SetDisplayFormat(reader.ReadBoolean()); }, nullptr, false);
}

void TclCustomTextEditProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomTextEditProperties*>(source);
    if (!other) {
        TclCustomEditProperties::Assign(source);
        return;
    }
    // Held until the end of the method, so the many setters below fall inside one update.
    TclUpdateLock update(this);
    TclCustomEditProperties::Assign(source);
    SetCharCase(other->charCase_);
    SetEchoMode(other->echoMode_);
    SetListOnlySelection(other->listOnlySelection_);
    SetCaretHidden(other->caretHidden_);
    SetHideSelection(other->hideSelection_);
    SetImmediateUpdateText(other->immediateUpdateText_);
    SetIncrementalSearch(other->incrementalSearch_);
    SetRecentMode(other->recentMode_);
    SetValidChars(other->validChars_);
    // Sorting is off while the items are copied, so they arrive in the source's order; the
    // source's sorted state is applied only afterwards.
    lookupItems_->SetSorted(false);
    lookupItems_->Assign(*other->lookupItems_);
    lookupItems_->SetSorted(other->lookupItems_->Sorted());
    // The three flags are dropped first and raised again only where the source has them. Without
    // this, a target with its own format would keep it when the source has none. The conditions
    // below are needed because each of these setters raises its flag itself.
    AssignedValues()->SetDisplayFormat(false);
    AssignedValues()->SetEditFormat(false);
    AssignedValues()->SetMaxLength(false);
    if (other->AssignedValues()->DisplayFormat()) {
        SetDisplayFormat(other->displayFormat_);
    }
    if (other->AssignedValues()->EditFormat()) {
        SetEditFormat(other->editFormat_);
    }
    if (other->AssignedValues()->MaxLength()) {
        SetMaxLength(other->maxLength_);
    }
    SetOEMConvert(other->oemConvert_);
    SetImeMode(other->imeMode_);
    SetImeName(other->imeName_);
    SetPasswordChar(other->passwordChar_);
    SetFormatWhileEditing(other->formatWhileEditing_);
    OnNewLookupDisplayText = other->OnNewLookupDisplayText;
}

void TclCustomTextEditProperties::HandleFormatChange()
{
    // The field is true for the duration of Changed, so code reached from there can tell a change
    // of the shared formats from a change of a setting.
    TclFieldHold<bool> changingFormat(this, formatChanging_, true);
    Changed();
}

void TclCustomTextEditProperties::CheckValueBounds(const rtl::Variant& displayValue, std::string& errorText,
                                                   TclCustomEdit* edit, bool& error)
{
    // The bounds apply to the edit value, so the typed text is converted back first. The editor is
    // used without a check and must not be null.
    const rtl::Variant value = edit->ConvertDisplayToEditValue(displayValue);
    // A value that is neither number nor date cannot be compared with the bounds, and the error
    // flag stays as the caller passed it.
    if (!clIsNumberVariant(value) && !clIsDateVariant(value)) {
        return;
    }
    const double number = value.ToDouble();
    // Both bounds are inclusive. With only a minimum of 5 assigned, 4 is refused, 5 passes, and no
    // upper limit is tested.
    if ((ValueBoundApplies(0) && number < MinValue()) || (ValueBoundApplies(1) && number > MaxValue())) {
        error = true;
        errorText = ValidationErrorText(1);
    }
}

// Compares whole texts without regard to case, one entry after another: "ab" matches the item "AB"
// but not "ABC".
bool TclCustomTextEditProperties::IsLookupItemText(const std::string& text)
{
    const std::string wanted = rtl::AnsiUpperCase(text);
    for (int i = 0; i < lookupItems_->Count(); ++i) {
        if (rtl::AnsiUpperCase(lookupItems_->Strings(i)) == wanted) {
            return true;
        }
    }
    return false;
}

int TclCustomTextEditProperties::DefaultMaxLength() const
{
    IclEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider ? provider->DefaultMaxLength() : 0;
}

// Returns a factory, not an object; each call of it makes a new lookup data object for the given
// editor.
TclTextEditLookupDataClass TclCustomTextEditProperties::LookupDataClass() const
{
    return [](TclCustomTextEdit* owner) { return new TclCustomTextEditLookupData(owner); };
}

// Picks the first format available, in this order: the assigned edit format, the provider's
// currency format, the provider's edit format, the assigned display format, the provider's display
// format, the class's default. A provider edit format of "0.00" therefore beats an assigned
// display format of "0.0". The two flags are written only in their own branches, so the caller has
// to initialize them.
void TclCustomTextEditProperties::ResolveValueFormat(bool& isCurrency, bool& usesDefault, std::string& format,
                                                     TclCustomEdit* source)
{
    IclEditDefaultValuesProvider* provider = DefaultValuesProvider();
    std::string providerEdit;
    std::string providerDisplay;
    std::string fallback;
    if (provider) {
        provider->DefaultEditFormat(providerEdit);
        provider->DefaultDisplayFormat(providerDisplay);
    }
    DefaultDisplayFormat(fallback);
    if (AssignedValues()->EditFormat()) {
        format = editFormat_;
    } else if (source && !source->EditsInPlace() && provider && provider->UsesProviderCurrencyFormat()) {
        // Currency is signalled by the flag together with an empty format, and only for a source
        // editor that is not in place.
        isCurrency = true;
        format.clear();
    } else if (!providerEdit.empty()) {
        format = providerEdit;
    } else if (AssignedValues()->DisplayFormat()) {
        format = displayFormat_;
    } else if (!providerDisplay.empty()) {
        format = providerDisplay;
    } else if (!fallback.empty()) {
        format = fallback;
    } else if (provider) {
        // Reached only when no format text was found anywhere, so the provider is asked whether it
        // defines one in another way.
        usesDefault = provider->IsDisplayFormatDefined(true);
    }
    // Runs last on purpose: with formatting during editing off, even an assigned edit format is
    // dropped.
    if (!formatWhileEditing_) {
        format.clear();
    }
}

// Side 0 is the minimum, any other side the maximum. If exactly one bound is assigned, it applies
// alone. If both or neither are, they apply together and only while the maximum is greater: 1 and
// 10 are both tested, 0 and 0 or 10 and 5 are not.
bool TclCustomTextEditProperties::ValueBoundApplies(int side) const
{
    const bool minAssigned = AssignedValues()->MinValue();
    const bool maxAssigned = AssignedValues()->MaxValue();
    if (minAssigned != maxAssigned) {
        return side == 0 ? minAssigned : maxAssigned;
    }
    return MaxValue() > MinValue();
}

void TclCustomTextEditProperties::WriteCharCase(gui::TEditCharCase value)
{
    if (charCase_ != value) {
        charCase_ = value;
        Changed();
    }
}

// Masking wins over the case setting, as a masked text has no case left to change. "abc" becomes
// "***" when no password character is set; the length stays the same.
void TclCustomTextEditProperties::ApplyEchoAndCase(std::string& text) const
{
    if (echoMode_ == eemPassword) {
        text.assign(text.size(), passwordChar_ != 0 ? passwordChar_ : '*');
    } else if (charCase_ == gui::ecUpperCase) {
        text = rtl::AnsiUpperCase(text);
    } else if (charCase_ == gui::ecLowerCase) {
        text = rtl::AnsiLowerCase(text);
    }
}

// Checks and converts in one go: an accepted value comes back as text in the required case, a
// refused one is left as it was.
bool TclCustomTextEditProperties::IsDisplayValueValid(rtl::Variant& value, bool)
{
    std::string text = rtl::VarToStr(value);
    if (!text.empty()) {
        const TclTextEditingStyle style = EditingStyle();
        // Only the two list styles tie the text to the lookup items, and only when lookup data is
        // in use. An empty text skips this test, so a list editor can be cleared.
        if ((style == tesEditList || style == tesFixedList) && UseLookupData() && !IsLookupItemText(text)) {
            return false;
        }
    }
    if (charCase_ == gui::ecUpperCase) {
        text = rtl::AnsiUpperCase(text);
    } else if (charCase_ == gui::ecLowerCase) {
        text = rtl::AnsiLowerCase(text);
    }
    value = rtl::Variant(text);
    return true;
}

void TclCustomTextEditProperties::SetValidChars(const std::bitset<256>& value)
{
    if (value != validChars_) {
        validChars_ = value;
        Changed();
    }
}

void TclCustomTextEditProperties::AlignmentChanged(classes::TObject* sender)
{
    TclUpdateLock update(this);
    TclCustomEditProperties::AlignmentChanged(sender);
}

void TclCustomTextEditProperties::ApplyAlignment(const TclEditAlignment* value)
{
    TclUpdateLock update(this);
    TclCustomEditProperties::ApplyAlignment(value);
}

std::string TclCustomTextEditProperties::ValidationErrorText(int kind) const
{
    // Kind 1 is what CheckValueBounds asks for; any other kind is left to the base class.
    return kind == 1 ? controls::clFetchResourceText(clResValueOutOfBounds) : TclCustomEditProperties::ValidationErrorText(kind);
}

const classes::TClassInfo& TclCustomTextEditProperties::GetContainerClass() const { return TclTextEdit::StaticClass(); }

TclEditViewDataClass TclCustomTextEditProperties::GetViewDataClass() const { return &TclCustomTextEditViewData::Create; }

TclContainerViewInfoClass TclCustomTextEditProperties::GetViewInfoClass() const
{
    return &TclCustomTextEditViewInfo::Create;
}

bool TclCustomTextEditProperties::EditValuesEqual(const rtl::Variant& first, const rtl::Variant& second) const
{
    auto* self = const_cast<TclCustomTextEditProperties*>(this);
    return self->GetDisplayText(first, true, true) == self->GetDisplayText(second, true, true);
}

std::string TclCustomTextEditProperties::DisplayTextOf(const rtl::Variant& value, bool unfocusedForm)
{
    std::string text;
    // In this mode the value is neither validated nor formatted, though echo and case still apply
    // at the end.
    if (IsDisplayFormatForEditing()) {
        text = rtl::VarToStr(value);
    } else {
        const bool focused = !unfocusedForm && !FocusedViewOnly();
        // Validation may rewrite its argument, for instance to upper case, so it works on a copy
        // and the fallback text still sees the original value.
        rtl::Variant copy = value;
        if (IsEditValueValid(copy, focused)) {
            rtl::Variant shown;
            PrepareDisplayValue(copy, shown, focused);
            text = rtl::VarToStr(shown);
        } else {
            text = clFallbackText(value);
        }
    }
    ApplyEchoAndCase(text);
    return text;
}

std::u16string TclCustomTextEditProperties::GetDisplayText(const rtl::Variant& value, bool, bool unfocusedForm)
{
    return rtl::AnsiToWide(DisplayTextOf(value, unfocusedForm));
}

std::uint32_t TclCustomTextEditProperties::GetCapabilitiesB() const
{
    // Bits are only added to the base's set: 1 to 4, 6 and 8, together 0x15E. Bits 0, 5 and 7 stay
    // as the base class reports them.
    return TclCustomEditProperties::GetCapabilitiesB() | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6) |
           (1u << 8);
}

bool TclCustomTextEditProperties::IsEditValueValid(rtl::Variant& value, bool focused)
{
    // The order matters: null and values that are not text are accepted at once, and only text
    // goes on to the check that may also change its case.
    return rtl::VarIsNull(value) || !IsText(value) || IsDisplayValueValid(value, focused);
}

void TclCustomTextEditProperties::PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool)
{
    if (!HasNumericValue()) {
        // Null, empty and array values have no single text to show and become an empty one.
        if (rtl::VarIsNull(value) || rtl::VarIsEmpty(value) || rtl::VarIsArray(value)) {
            displayValue = rtl::Variant(std::string());
        } else if (clIsDateVariant(value)) {
            displayValue = rtl::Variant(rtl::DateTimeToStr(value.ToDate()));
        } else {
            displayValue = rtl::Variant(rtl::VarToStr(value));
        }
        return;
    }
    if (clIsBlankVariant(value)) {
        displayValue = rtl::Variant(std::string());
        return;
    }
    if (!clIsNumberVariant(value) && !IsText(value)) {
        throw rtl::EConvertError(controls::clFetchResourceText(clResNotNumericValue));
    }
    bool isCurrency = false;
    bool usesDefault = false;
    std::string format;
    ResolveValueFormat(isCurrency, usesDefault, format, nullptr);
    const double number = value.ToDouble();
    if (isCurrency) {
        IclEditDefaultValuesProvider* provider = DefaultValuesProvider();
        const int precision = provider ? provider->DefaultPrecision() : 15;
        displayValue = rtl::Variant(rtl::FloatToStrF(number, rtl::FloatFormat::Fixed, 18, precision));
    } else {
        displayValue = rtl::Variant(rtl::FormatFloat(format, number));
    }
}

// The bounds are tested first and the base class runs only while there is no error, so it cannot
// replace the message about the bounds.
void TclCustomTextEditProperties::ValidateDisplayValue(rtl::Variant& displayValue, std::string& errorText, bool& error,
                                                       TclCustomEdit* edit)
{
    if (HasNumericValue() && HasValueBounds()) {
        CheckValueBounds(displayValue, errorText, edit, error);
    }
    if (!error) {
        TclCustomEditProperties::ValidateDisplayValue(displayValue, errorText, error, edit);
    }
}

// An assigned format is returned even when it is empty. Otherwise the provider's text is used if
// it has any, and the class's default last.
std::string TclCustomTextEditProperties::DisplayFormat() const
{
    if (AssignedValues()->DisplayFormat()) {
        return displayFormat_;
    }
    std::string text;
    if (IclEditDefaultValuesProvider* provider = DefaultValuesProvider()) {
        provider->DefaultDisplayFormat(text);
        if (!text.empty()) {
            return text;
        }
    }
    const_cast<TclCustomTextEditProperties*>(this)->DefaultDisplayFormat(text);
    return text;
}

void TclCustomTextEditProperties::SetDisplayFormat(const std::string& value)
{
    // An equal text may be skipped only if it is already assigned; setting an empty format on
    // fresh properties still has to raise the flag.
    if (AssignedValues()->DisplayFormat() && value == displayFormat_) {
        return;
    }
    // Raising the flag and the call at the end both notify the owner; the lock holds them together
    // as one update.
    TclUpdateLock update(this);
    AssignedValues()->SetDisplayFormat(true);
    displayFormat_ = value;
    Changed();
}

void TclCustomTextEditProperties::SetEditFormat(const std::string& value)
{
    if (AssignedValues()->EditFormat() && value == editFormat_) {
        return;
    }
    TclUpdateLock update(this);
    AssignedValues()->SetEditFormat(true);
    editFormat_ = value;
    Changed();
}

void TclCustomTextEditProperties::SetEchoMode(TclEditEchoMode value)
{
    if (echoMode_ != value) {
        echoMode_ = value;
        Changed();
    }
}

void TclCustomTextEditProperties::SetListOnlySelection(bool value)
{
    if (listOnlySelection_ != value) {
        listOnlySelection_ = value;
        // The style is asked after the field is set, and the change is reported only if the editor
        // is now a fixed list.
        if (EditingStyle() == tesFixedList) {
            Changed();
        }
    }
}

void TclCustomTextEditProperties::SetImeMode(gui::TImeMode value)
{
    if (imeMode_ != value) {
        imeMode_ = value;
        Changed();
    }
}

void TclCustomTextEditProperties::SetImeName(const std::string& value)
{
    if (imeName_ != value) {
        imeName_ = value;
        Changed();
    }
}

int TclCustomTextEditProperties::MaxLength() const { return AssignedValues()->MaxLength() ? maxLength_ : DefaultMaxLength(); }

void TclCustomTextEditProperties::SetMaxLength(int value)
{
    value = std::max(0, value);
    if (AssignedValues()->MaxLength() && value == maxLength_) {
        return;
    }
    // The number is stored before the flag goes up, because raising the flag already sends the
    // notification. Setting 10 on fresh properties thus notifies once, with 10 in place; an
    // already assigned limit is reported directly instead. Negative values were cut to 0 above.
    maxLength_ = value;
    if (AssignedValues()->MaxLength()) {
        HandleMaxLengthChange();
    } else {
        AssignedValues()->SetMaxLength(true);
    }
}

void TclCustomTextEditProperties::SetPasswordChar(char value)
{
    if (passwordChar_ != value) {
        passwordChar_ = value;
        Changed();
    }
}

// The style is not stored but derived: a button look of 1 or 2 decides alone, and the hidden caret
// counts only without one.
TclTextEditViewStyle TclCustomTextEditProperties::ViewStyle() const
{
    switch (ButtonsLook()) {
    case 1: return tvsButtonsOnly;
    case 2: return tvsButtonsAutoWidth;
    default: return caretHidden_ ? tvsHideCursor : tvsNormal;
    }
}

void TclCustomTextEditProperties::SetViewStyle(TclTextEditViewStyle value)
{
    if (value == ViewStyle()) {
        return;
    }
    // Indexed by the style's numeric value, so it relies on the order of the enumeration: the two
    // button styles must be numbers 2 and 3.
    static constexpr std::uint8_t kLooks[] = {0, 0, 1, 2};
    TclUpdateLock update(this);
    SetButtonsLook(kLooks[value]);
    // Every style but the normal one hides the caret, the button styles included.
    SetCaretHidden(value != tvsNormal);
}

const classes::TTypeInfo& NewLookupDisplayTextEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, const std::string&)>("TclNewLookupDisplayTextEvent");
    return type;
}

const classes::TClassInfo& TclTextEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclTextEditProperties", &TclCustomTextEditProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclTextEditProperties;
        using E = TclEditorEntries;
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            table.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter)
                .Default(0)
                .Property("OnNewLookupDisplayText", NewLookupDisplayTextEventType(), &T::OnNewLookupDisplayText);
        };
        clPublishMerged<T>(c, {&E::TextEdit<T>, &E::FreeText<T>, own});
    });
    return info;
}

}  // namespace editors
