/*
 * Holds the settings of a check box and translates between variant edit values and its three
 * states. StateOfValue is the centre of this: display values, display texts and equality of edit
 * values all go through it, and ValueOfState is the way back. The checked, unchecked and grayed
 * values must stay distinct for that mapping to be reversible, so the value setters refuse
 * duplicates except while the owner component is loading. Setters report a change through Changed,
 * and Assign runs them under one update lock. The class descriptor at the end publishes the
 * settings with their defaults and the predicates that say whether a value differs from its
 * default.
 */
#include "editors/checkbox/clCheckBox.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clFilterControlUtils.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"
#include "editors/values/clVariants.h"

#include "controls/base/clControls.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/CodePage.h"
#include "platform/win/Paint.h"

namespace editors {

namespace {

// Equal values of one variant type: True is not -1 and 1 is not 1.0.
bool Identical(const rtl::Variant& a, const rtl::Variant& b)
{
    // The type test comes first because a plain comparison may convert between types. With the
    // default values, the integer 1 is therefore not the checked value True, and StateOfValue
    // reports it as grayed.
    if (rtl::VarType(a) != rtl::VarType(b))
        return false;
    // Both types are equal by now, so this means both are null or both are empty; neither has
    // content left to compare.
    if (rtl::VarIsNull(a) || rtl::VarIsEmpty(a))
        return true;
    try {
        return clCompareVariants(a, b) == 0;
    } catch (const rtl::Exception&) {
        // Values of one type that cannot be compared count as different, so a lookup falls through
        // to grayed instead of throwing.
        return false;
    }
}

}  // namespace

// Only names are handed over, so their order has to follow the enumerators: cbsUnchecked is 0,
// cbsChecked 1 and cbsGrayed 2.
const classes::TTypeInfo& CheckBoxStateType()
{
    static const classes::TTypeInfo info =
        classes::EnumType("TclCheckBoxState", {"cbsUnchecked", "cbsChecked", "cbsGrayed"});
    return info;
}

const classes::TTypeInfo& CheckBoxNullValueShowingStyleType()
{
    static const classes::TTypeInfo info = classes::EnumType(
        "TclCheckBoxNullValueShowingStyle", {"nssUnchecked", "nssInactive", "nssGrayedChecked"});
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomCheckBoxProperties

TclCustomCheckBoxProperties::TclCustomCheckBoxProperties(classes::TPersistent* owner)
    : TclCustomEditProperties(owner),
      displayChecked_(rtl::AnsiToWide(controls::clFetchResourceText(clResCheckBoxChecked))),
      displayUnchecked_(rtl::AnsiToWide(controls::clFetchResourceText(clResCheckBoxUnchecked))),
      valueChecked_(true),
      valueGrayed_(rtl::Variant::Null()),
      valueUnchecked_(false)
{
}

TclCustomCheckBoxProperties::~TclCustomCheckBoxProperties() = default;

const classes::TClassInfo& TclCustomCheckBoxProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomCheckBoxProperties", &TclCustomEditProperties::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// Copies everything from another check box's settings; any other source gets just the base class's
// treatment.
void TclCustomCheckBoxProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomCheckBoxProperties*>(source);
    if (!other) {
        TclCustomEditProperties::Assign(source);
        return;
    }
    // Stays held until the function returns, so it spans the base copy and all the setters below,
    // several of which call Changed.
    TclUpdateLock update(this);
    TclCustomEditProperties::Assign(source);
    // The plain fields are written directly and raise no change of their own. SetGlyph below calls
    // Changed unconditionally, after these are in place.
    allowGrayed_ = other->allowGrayed_;
    displayChecked_ = other->displayChecked_;
    displayGrayed_ = other->displayGrayed_;
    displayUnchecked_ = other->displayUnchecked_;
    SetFullFocusRect(other->fullFocusRect_);
    // Reads the source's field rather than calling its Glyph(), which would create an empty bitmap
    // in the source. A null here drops this object's bitmap too.
    SetGlyph(other->glyph_.get());
    SetGlyphCount(other->glyphCount_);
    SetMultiLine(other->multiLine_);
    SetNullStyle(other->nullStyle_);
    SetUseAlignmentWhenInplace(other->useAlignmentWhenInplace_);
    // The three values go over together. Set one by one, they could collide with values not yet
    // replaced and be refused.
    SetValues(other->valueChecked_, other->valueGrayed_, other->valueUnchecked_);
}

// Anything that is neither the checked nor the unchecked value is grayed, including null, empty
// and unknown values, so the result is never an error. The checked value is tested first and wins
// if loading left both values equal.
TclCheckBoxState TclCustomCheckBoxProperties::StateOfValue(const rtl::Variant& value) const
{
    if (Identical(value, valueChecked_))
        return cbsChecked;
    if (Identical(value, valueUnchecked_))
        return cbsUnchecked;
    return cbsGrayed;
}

rtl::Variant TclCustomCheckBoxProperties::ValueOfState(TclCheckBoxState state) const
{
    switch (state) {
    case cbsChecked: return valueChecked_;
    case cbsUnchecked: return valueUnchecked_;
    default: return valueGrayed_;
    }
}

void TclCustomCheckBoxProperties::PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool)
{
    // The display value is the state's ordinal, not the edit value: with the defaults, True
    // becomes 1, False 0 and Null 2.
    displayValue = rtl::Variant(int(StateOfValue(value)));
}

// Compares states, not contents: with the default values, 5 and 7 are both grayed and so count as
// equal.
bool TclCustomCheckBoxProperties::EditValuesEqual(const rtl::Variant& first, const rtl::Variant& second) const
{
    return StateOfValue(first) == StateOfValue(second);
}

std::u16string TclCustomCheckBoxProperties::GetDisplayText(const rtl::Variant& value, bool, bool)
{
    switch (StateOfValue(value)) {
    case cbsChecked: return displayChecked_;
    case cbsUnchecked: return displayUnchecked_;
    default: return displayGrayed_;
    }
}

// Stricter than StateOfValue: an unknown value such as 5 is shown as grayed but is not valid
// unless it is the grayed value itself. The value is left unmodified, and allowGrayed_ plays no
// part.
bool TclCustomCheckBoxProperties::IsEditValueValid(rtl::Variant& value, bool)
{
    return Identical(value, valueChecked_) || Identical(value, valueUnchecked_) || Identical(value, valueGrayed_);
}

const classes::TClassInfo& TclCustomCheckBoxProperties::GetContainerClass() const { return TclCheckBox::StaticClass(); }

// This getter and the two below return the address of a static Create function, so the caller
// makes the matching object without naming its type.
TclContainerStyleClass TclCustomCheckBoxProperties::EditStyleClass() const { return &TclCheckBoxStyle::Create; }

TclContainerViewInfoClass TclCustomCheckBoxProperties::GetViewInfoClass() const
{
    return &TclCustomCheckBoxViewInfo::Create;
}

TclEditViewDataClass TclCustomCheckBoxProperties::GetViewDataClass() const { return &TclCustomCheckBoxViewData::Create; }

void TclCustomCheckBoxProperties::DefineProperties(classes::TFiler& filer)
{
    TclCustomEditProperties::DefineProperties(filer);
    // Older stored data kept the caption with the settings; it is read, never written.
    filer.DefineProperty(
        "Caption", [this](classes::TReader& reader) { SetCaption(reader.ReadString()); }, nullptr, false);
}

void TclCustomCheckBoxProperties::SetCaption(const std::string& value)
{
    // Set even when the text is unchanged, so that assigning an empty caption explicitly still
    // counts as an assignment.
    captionAssigned_ = true;
    if (caption_ != value) {
        caption_ = value;
        Changed();
    }
}

// Creates the bitmap on first use, so the result is never null and glyph_ stays null until someone
// asks. Code that only wants to know whether a bitmap exists must test glyph_ instead. The
// settings own the bitmap.
gui::TBitmap* TclCustomCheckBoxProperties::Glyph() const
{
    if (!glyph_) {
        glyph_ = std::make_unique<gui::TBitmap>();
        // The handler needs a non-const object although creation happens in a const getter. It
        // makes edits made directly on the returned bitmap reach GlyphChanged.
        glyph_->OnChange =
            classes::TNotifyEvent::Of<&TclCustomCheckBoxProperties::GlyphChanged>(const_cast<TclCustomCheckBoxProperties*>(this));
    }
    return glyph_.get();
}

// Copies the contents of value, which stays the caller's; null releases the bitmap held so far.
void TclCustomCheckBoxProperties::SetGlyph(gui::TBitmap* value)
{
    if (!value)
        glyph_.reset();
    else
        Glyph()->Assign(value);
    Changed();
}

void TclCustomCheckBoxProperties::SetGlyphCount(int value)
{
    if (glyphCount_ == value)
        return;
    glyphCount_ = value;
    // Without a bitmap the count has nothing to divide, so it is stored silently.
    if (glyph_)
        Changed();
}

void TclCustomCheckBoxProperties::SetNullStyle(TclCheckBoxNullValueShowingStyle value)
{
    Store(nullStyle_, value);
}

// False as well when no owner component is found, in which case the setters apply their full
// checks.
bool TclCustomCheckBoxProperties::OwnerLoading() const
{
    const classes::TComponent* owner = clGetPersistentOwnerComponent(this);
    return owner && owner->HasState(classes::csLoading);
}

// The rule for the checked and unchecked values: not null, and not identical to any of the three
// current values. Setting a value to what it already is fails this test too, so it raises no
// change.
bool TclCustomCheckBoxProperties::AcceptsValue(const rtl::Variant& value) const
{
    return !rtl::VarIsNull(value) && !Identical(value, valueChecked_) && !Identical(value, valueUnchecked_) &&
           !Identical(value, valueGrayed_);
}

void TclCustomCheckBoxProperties::SetValueChecked(const rtl::Variant& value)
{
    // Stored values arrive one at a time and may clash for a moment. For a box with the values
    // swapped, ValueChecked = False arrives while the unchecked value is still the default False;
    // without the loading exception it would be dropped.
    if (OwnerLoading() || AcceptsValue(value)) {
        valueChecked_ = value;
        Changed();
    }
}

void TclCustomCheckBoxProperties::SetValueUnchecked(const rtl::Variant& value)
{
    if (OwnerLoading() || AcceptsValue(value)) {
        valueUnchecked_ = value;
        Changed();
    }
}

void TclCustomCheckBoxProperties::SetValueGrayed(const rtl::Variant& value)
{
    // Same test as AcceptsValue without the null check, because null is a legitimate grayed value
    // and the default one.
    const bool unused = !Identical(value, valueChecked_) && !Identical(value, valueUnchecked_) &&
                        !Identical(value, valueGrayed_);
    if (OwnerLoading() || unused) {
        valueGrayed_ = value;
        Changed();
    }
}

// Replaces all three values or none: a duplicate, or a null for checked or unchecked, leaves the
// old values and raises no change. Since only the new values are compared with each other, this
// can swap True and False outside loading, which the single setters refuse.
void TclCustomCheckBoxProperties::SetValues(const rtl::Variant& checked, const rtl::Variant& grayed,
                                            const rtl::Variant& unchecked)
{
    if (Identical(checked, grayed) || Identical(checked, unchecked) || Identical(grayed, unchecked) ||
        rtl::VarIsNull(checked) || rtl::VarIsNull(unchecked))
        return;
    valueChecked_ = checked;
    valueGrayed_ = grayed;
    valueUnchecked_ = unchecked;
    Changed();
}

// Compares with the resource text fetched at the time of the call, converted in the same way as in
// the constructor.
bool TclCustomCheckBoxProperties::IsDisplayCheckedStored() const
{
    return displayChecked_ != rtl::AnsiToWide(controls::clFetchResourceText(clResCheckBoxChecked));
}

bool TclCustomCheckBoxProperties::IsDisplayGrayedStored() const { return !displayGrayed_.empty(); }

bool TclCustomCheckBoxProperties::IsDisplayUncheckedStored() const
{
    return displayUnchecked_ != rtl::AnsiToWide(controls::clFetchResourceText(clResCheckBoxUnchecked));
}

// Uses the type-strict comparison, so a checked value of integer 1 is reported as stored rather
// than mistaken for the default True.
bool TclCustomCheckBoxProperties::IsValueCheckedStored() const
{
    return !Identical(valueChecked_, rtl::Variant(true));
}

bool TclCustomCheckBoxProperties::IsValueGrayedStored() const { return !rtl::VarIsNull(valueGrayed_); }

bool TclCustomCheckBoxProperties::IsValueUncheckedStored() const
{
    return !Identical(valueUnchecked_, rtl::Variant(false));
}

bool TclCustomCheckBoxProperties::IsCheckAlignmentStored() const
{
    // The cast is there because Alignment() is called from a const predicate; only the horizontal
    // part decides.
    return const_cast<TclCustomCheckBoxProperties*>(this)->Alignment()->IsHorzAssigned();
}

const classes::TClassInfo& TclCheckBoxProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCheckBoxProperties", &TclCustomCheckBoxProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCheckBoxProperties;
        // Each Stored predicate has to agree with the default the constructor sets, and each
        // Default with the field's initial value. If one side changes alone, a setting can be left
        // out of stored data and come back different.
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            table.Property("Alignment", gui::AlignmentType(), &T::CheckAlignment, &T::SetCheckAlignment)
                .Stored(&T::IsCheckAlignmentStored)
                .Property("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed)
                .Default(0)
                .Property("DisplayChecked", &T::DisplayChecked, &T::SetDisplayChecked)
                .Stored(&T::IsDisplayCheckedStored)
                .Property("DisplayGrayed", &T::DisplayGrayed, &T::SetDisplayGrayed)
                .Stored(&T::IsDisplayGrayedStored)
                .Property("DisplayUnchecked", &T::DisplayUnchecked, &T::SetDisplayUnchecked)
                .Stored(&T::IsDisplayUncheckedStored)
                .Property("FullFocusRect", &T::FullFocusRect, &T::SetFullFocusRect)
                .Default(0)
                .Property("Glyph", &T::Glyph, &T::SetGlyph)
                .Stored(&T::IsGlyphStored)
                .Property("GlyphCount", &T::GlyphCount, &T::SetGlyphCount)
                .Default(6)
                .Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost)
                .Default(0)
                .Property("MultiLine", &T::MultiLine, &T::SetMultiLine)
                .Default(0)
                .Property("NullStyle", CheckBoxNullValueShowingStyleType(), &T::NullStyle, &T::SetNullStyle)
                .Default(nssGrayedChecked)
                .Property("UseAlignmentWhenInplace", &T::UseAlignmentWhenInplace, &T::SetUseAlignmentWhenInplace)
                .Default(0)
                .Property("ValueChecked", &T::ValueChecked, &T::SetValueChecked)
                .Stored(&T::IsValueCheckedStored)
                .Property("ValueGrayed", &T::ValueGrayed, &T::SetValueGrayed)
                .Stored(&T::IsValueGrayedStored)
                .Property("ValueUnchecked", &T::ValueUnchecked, &T::SetValueUnchecked)
                .Stored(&T::IsValueUncheckedStored);
        };
        clPublishMerged<T>(c, {&TclEditorEntries::Edit<T>, own});
    });
    return info;
}

}  // namespace editors
