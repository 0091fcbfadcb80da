/*
 * Maps an edit value to one of three check states and back, and runs a check box control and its
 * filter helper on that mapping. The properties object holds the three values, and the control
 * works its state out by comparing its edit value with them. Space, mouse and accelerator input
 * end in Toggle, which picks the next state; SetState turns it into an edit value, and
 * DoSetEditValue raises a click and a change if the state moved. The view info keeps a copy of the
 * last known state, which is how PropertiesChanged notices that new value definitions have moved
 * it. States set while loading are put aside and applied in Loaded, once the values are known.
 */
#include "editors/clCheckBox.h"

#include "editors/clEditorEntries.h"
#include "editors/clEditRepository.h"
#include "editors/clEditResources.h"
#include "editors/clFilterControlUtils.h"
#include "editors/clGuards.h"
#include "editors/clPublishedTables.h"
#include "editors/values/clVariants.h"

#include "controls/clControls.h"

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
    // Types are compared before values, so with the default values an edit value of integer 1
    // matches neither True nor False and shows as grayed.
    if (rtl::VarType(a) != rtl::VarType(b))
        return false;
    // The types are equal here, so testing one side covers both: Null equals Null, while Null and
    // Empty have already been told apart above.
    if (rtl::VarIsNull(a) || rtl::VarIsEmpty(a))
        return true;
    try {
        // Values whose comparison raises count as different, so asking for the state of an odd
        // value gives grayed instead of an exception.
        return clCompareVariants(a, b) == 0;
    } catch (const rtl::Exception&) {
        return false;
    }
}

}  // namespace

// Built on the first call, so class tables can use it whatever the order in which the units'
// static objects are initialised.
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

// A source that is not a check box's properties hands over only what the base class knows; the
// check box settings here stay as they are.
void TclCustomCheckBoxProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomCheckBoxProperties*>(source);
    if (!other) {
        TclCustomEditProperties::Assign(source);
        return;
    }
    // The lock spans the base copy and all the setters below, several of which call Changed on
    // their own.
    TclUpdateLock update(this);
    TclCustomEditProperties::Assign(source);
    // The grayed flag and the three texts are written straight to the fields without a notice.
    // SetGlyph further down calls Changed whether or not the image differs, and so announces them
    // too.
    allowGrayed_ = other->allowGrayed_;
    displayChecked_ = other->displayChecked_;
    displayGrayed_ = other->displayGrayed_;
    displayUnchecked_ = other->displayUnchecked_;
    SetFullFocusRect(other->fullFocusRect_);
    // The field is passed rather than Glyph(), which would create an empty bitmap in a source that
    // has none; null removes the image here.
    SetGlyph(other->glyph_.get());
    SetGlyphCount(other->glyphCount_);
    SetMultiLine(other->multiLine_);
    SetNullStyle(other->nullStyle_);
    SetUseAlignmentWhenInplace(other->useAlignmentWhenInplace_);
    // The values go over as one set. One at a time they could be refused: when the source has True
    // and False swapped, SetValueChecked(false) would clash with the unchecked value still held
    // here.
    SetValues(other->valueChecked_, other->valueGrayed_, other->valueUnchecked_);
}

// Everything that is neither the checked nor the unchecked value is grayed, also values unknown to
// the properties. If both values are the same for a while during loading, checked wins because it
// is tested first.
TclCheckBoxState TclCustomCheckBoxProperties::StateOfValue(const rtl::Variant& value) const
{
    if (Identical(value, valueChecked_))
        return cbsChecked;
    if (Identical(value, valueUnchecked_))
        return cbsUnchecked;
    return cbsGrayed;
}

// The way back from StateOfValue. It loses detail for grayed: an edit value of 5 reads as grayed
// under the defaults, but grayed gives back Null, not 5.
rtl::Variant TclCustomCheckBoxProperties::ValueOfState(TclCheckBoxState state) const
{
    switch (state) {
    case cbsChecked: return valueChecked_;
    case cbsUnchecked: return valueUnchecked_;
    default: return valueGrayed_;
    }
}

// The display value is the state's number; the control's ConvertDisplayToEditValue turns such a
// number into an edit value again.
void TclCustomCheckBoxProperties::PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue, bool)
{
    displayValue = rtl::Variant(int(StateOfValue(value)));
}

// Values are equal when they show the same state, so under the defaults Null and 5 are equal, both
// being grayed.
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

// Stricter than StateOfValue: under the defaults 5 is shown as grayed but is not valid, since it
// is none of the three values.
bool TclCustomCheckBoxProperties::IsEditValueValid(rtl::Variant& value, bool)
{
    return Identical(value, valueChecked_) || Identical(value, valueUnchecked_) || Identical(value, valueGrayed_);
}

const classes::TClassInfo& TclCustomCheckBoxProperties::GetContainerClass() const { return TclCheckBox::StaticClass(); }

TclContainerStyleClass TclCustomCheckBoxProperties::EditStyleClass() const { return &TclCheckBoxStyle::Create; }

// The control casts its view info to TclCustomCheckBoxViewInfo with an unchecked static_cast, so a
// derived class that returns another view info here must derive it from that one.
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

// The flag is set even when the text is the same, and before Changed, because the control's
// PropertiesChanged tests it to decide whether to take the caption over.
void TclCustomCheckBoxProperties::SetCaption(const std::string& value)
{
    captionAssigned_ = true;
    if (caption_ != value) {
        caption_ = value;
        Changed();
    }
}

// The bitmap is created on the first request, even from a const object. Code that only wants to
// know whether there is an image must look at glyph_, or it will create one.
gui::TBitmap* TclCustomCheckBoxProperties::Glyph() const
{
    if (!glyph_) {
        glyph_ = std::make_unique<gui::TBitmap>();
        glyph_->OnChange =
            classes::TNotifyEvent::Of<&TclCustomCheckBoxProperties::GlyphChanged>(const_cast<TclCustomCheckBoxProperties*>(this));
    }
    return glyph_.get();
}

// The image is assigned into the bitmap owned here, so the caller keeps its own. Null drops the
// owned bitmap, and the next call of Glyph() starts with a new one.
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
    // The count only says how a glyph is divided, so without a glyph it is kept silently. Zero and
    // negative counts are stored too; HasCheckGlyph then treats the glyph as unusable.
    glyphCount_ = value;
    if (glyph_)
        Changed();
}

void TclCustomCheckBoxProperties::SetNullStyle(TclCheckBoxNullValueShowingStyle value)
{
    Store(nullStyle_, value);
}

bool TclCustomCheckBoxProperties::OwnerLoading() const
{
    const classes::TComponent* owner = clGetPersistentOwnerComponent(this);
    return owner && owner->HasState(classes::csLoading);
}

// Refuses Null and any value already used for one of the three states, as two states sharing a
// value could not be told apart when read back. Setting a value to what it already is also ends
// here, without a Changed.
bool TclCustomCheckBoxProperties::AcceptsValue(const rtl::Variant& value) const
{
    return !rtl::VarIsNull(value) && !Identical(value, valueChecked_) && !Identical(value, valueUnchecked_) &&
           !Identical(value, valueGrayed_);
}

void TclCustomCheckBoxProperties::SetValueChecked(const rtl::Variant& value)
{
    // While the owner is loading, each value is taken as it comes, because the stored set arrives
    // one property at a time and may clash halfway. With stored values False for checked and True
    // for unchecked, the first one read equals the default of the other.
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
    // Unlike the other two, the grayed value may be Null, so AcceptsValue cannot be used here;
    // only a clash with a value in use is refused.
    const bool unused = !Identical(value, valueChecked_) && !Identical(value, valueUnchecked_) &&
                        !Identical(value, valueGrayed_);
    if (OwnerLoading() || unused) {
        valueGrayed_ = value;
        Changed();
    }
}

// Takes all three or none. The new values are compared with each other and not with the present
// ones, so values can be swapped in one call. There is no exception for loading, and a refused set
// leaves everything unchanged without a notice.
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

bool TclCustomCheckBoxProperties::IsDisplayCheckedStored() const
{
    // Compared with the resource text as it is now, so an untouched caption is not stored and
    // follows the resources of the program that reads it.
    return displayChecked_ != rtl::AnsiToWide(controls::clFetchResourceText(clResCheckBoxChecked));
}

bool TclCustomCheckBoxProperties::IsDisplayGrayedStored() const { return !displayGrayed_.empty(); }

bool TclCustomCheckBoxProperties::IsDisplayUncheckedStored() const
{
    return displayUnchecked_ != rtl::AnsiToWide(controls::clFetchResourceText(clResCheckBoxUnchecked));
}

bool TclCustomCheckBoxProperties::IsValueCheckedStored() const
{
    // Identical also compares types, so a checked value of integer 1 is stored although it may
    // look equal to True.
    return !Identical(valueChecked_, rtl::Variant(true));
}

bool TclCustomCheckBoxProperties::IsValueGrayedStored() const { return !rtl::VarIsNull(valueGrayed_); }

bool TclCustomCheckBoxProperties::IsValueUncheckedStored() const
{
    return !Identical(valueUnchecked_, rtl::Variant(false));
}

bool TclCustomCheckBoxProperties::IsCheckAlignmentStored() const
{
    return const_cast<TclCustomCheckBoxProperties*>(this)->Alignment()->IsHorzAssigned();
}

const classes::TClassInfo& TclCheckBoxProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCheckBoxProperties", &TclCustomCheckBoxProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCheckBoxProperties;
        // Properties whose starting value is a resource text, a variant or an object have a Stored
        // function in place of a constant default.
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

// ------------------------------------------------------------------------------------------------------------
// TclCustomCheckBox

TclCustomCheckBox::TclCustomCheckBox(classes::TComponent* owner, bool editsInPlace,
                                     const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomEdit(owner, editsInPlace, TclCustomEditMakeup{propertiesClass, nullptr, nullptr, true})
{
    // Inside a constructor a virtual call goes no further than the class being constructed, so the
    // base constructor cannot reach this version and it is called here.
    Initialize();
}

const classes::TClassInfo& TclCustomCheckBox::StaticClass()
{
    static const classes::TClassInfo info("TclCustomCheckBox", &TclCustomEdit::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

TclCustomCheckBoxViewInfo* TclCustomCheckBox::CheckBoxViewInfo() const
{
    return static_cast<TclCustomCheckBoxViewInfo*>(EditViewInfo());
}

void TclCustomCheckBox::Initialize()
{
    // The base constructor ran the base initialisation; what follows is the check box's. Double clicks
    // arrive as clicks, and clicks come from state changes only, never from the class library's own.
    SetControlStyle(ControlStyle() & ~(gui::csDoubleClicks | gui::csClickEvents));
    SetBounds(Left(), Top(), 121, Height());
    // Starts the box as unchecked. An edit value left Null would match the default grayed value.
    SetEditValue(ActiveProperties()->ValueOfState(cbsUnchecked));
}

// Worked out from the edit value on each call, so the result can change when the properties'
// values change although the edit value does not.
TclCheckBoxState TclCustomCheckBox::State() const
{
    return const_cast<TclCustomCheckBox*>(this)->ActiveProperties()->StateOfValue(EditValue());
}

void TclCustomCheckBox::SetState(TclCheckBoxState value)
{
    // The values that the states stand for may not have been read yet, so the state is only noted.
    // A later call replaces an earlier one, and Loaded applies the last.
    if (loading_ || IsLoading()) {
        stateWhileLoading_ = value;
        stateSetWhileLoading_ = true;
        return;
    }
    // An unchanged state leaves the edit value alone: setting grayed on a box holding 5 keeps the
    // 5 and does not replace it with the grayed value.
    if (value != State())
        InternalSetEditValue(ConvertDisplayToEditValue(rtl::Variant(int(value))));
}

rtl::Variant TclCustomCheckBox::ConvertDisplayToEditValue(const rtl::Variant& value)
{
    return ActiveProperties()->ValueOfState(TclCheckBoxState(value.ToInteger()));
}

bool TclCustomCheckBox::IsStateStored() const
{
    const auto* action = dynamic_cast<gui::TCustomAction*>(Action());
    // With an action linked, only a state that differs from the action's is stored. A grayed state
    // always differs, since the action knows only checked and unchecked.
    return !action || (action->Checked() ? cbsChecked : cbsUnchecked) != State();
}

void TclCustomCheckBox::SetCheckedSilently(bool value)
{
    // DoSetEditValue raises the click and the change separately, so both have to be held back
    // while the linked action's state is copied.
    TclClickLock clicks(this);
    TclChangeEventsLock events(this, false);
    SetChecked(value);
}

// Goes from unchecked to checked and back, or with AllowGrayed from unchecked to grayed, checked
// and unchecked. A grayed box goes to checked even without AllowGrayed. The inner block ends both
// holds before the value is posted.
void TclCustomCheckBox::Toggle()
{
    controls::TclObjectLinkHolder self(this);
    {
        TclChangeEventsLock events(this);
        TclUserActionHold user(this, true);
        switch (State()) {
        case cbsUnchecked: SetState(ActiveProperties()->AllowGrayed() ? cbsGrayed : cbsChecked); break;
        case cbsChecked: SetState(cbsUnchecked); break;
        default: SetState(cbsChecked); break;
        }
    }
    // Event handlers may have destroyed the control, so self comes before any member is used and
    // is asked again after ValidateValue, just before posting.
    if (self && ActiveProperties()->ImmediatePost() && CanPostValue() && ValidateValue(true) && self)
        PostValue(false);
}

void TclCustomCheckBox::DoSetEditValue(const rtl::Variant& value, bool isUserChange)
{
    // The old state has to be read before the base class stores the value, since it is derived
    // from that value. A new value with the same state, such as 5 after Null, raises neither click
    // nor change and only refreshes the view.
    const TclCheckBoxState before = State();
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoSetEditValue(value, isUserChange);
    if (!self)
        return;
    const TclCheckBoxState now = State();
    if (now != before) {
        // The view info is brought up to date before the handlers run. PropertiesChanged compares
        // this copy with State(), and an outdated copy would make it raise the click and the
        // change a second time.
        if (TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo())
            info->state = now;
        Click();
        if (!self)
            return;
        FireChange();
        if (!self)
            return;
    }
    RefreshView();
}

void TclCustomCheckBox::Loaded()
{
    // The stored state is set without a change event or a click.
    TclFieldHold<bool> loading(this, loading_, true);
    TclChangeEventsLock events(this, false);
    TclClickLock clicks(this);
    TclCustomEdit::Loaded();
    if (!loading.Alive())
        return;
    // Has to be cleared before SetState, which would otherwise put the state aside again instead
    // of applying it.
    loading_ = false;
    // Without a stored state an unbound box is set to unchecked anew, because the edit value from
    // Initialize may no longer fit. If ValueUnchecked was read as "N", the initial False matches
    // nothing and shows as grayed until it is replaced with "N". A box with data storage keeps its
    // value.
    if (stateSetWhileLoading_)
        SetState(stateWhileLoading_);
    else if (!DataBinding()->DefaultValuesProvider()->HasDataStorage())
        SetState(cbsUnchecked);
}

void TclCustomCheckBox::InvalidateCheckRect()
{
    TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo();
    // The handle is tested first because InvalidateRect with a null window would redraw all
    // windows on the screen. An empty rectangle has nothing to redraw.
    if (info && HandleAllocated() && !win::IsRectEmpty(&info->checkBoxRect))
        win::InvalidateRect(Handle(), &info->checkBoxRect, win::FALSE);
}

void TclCustomCheckBox::PropertiesChanged(classes::TObject* sender)
{
    TclCustomCheckBoxProperties* active = ActiveProperties();
    // A caption read with older settings is moved to the control once. The flag is cleared before
    // SetCaption, so a nested notice does not move it again.
    if (active->CaptionAssigned()) {
        active->ClearCaptionAssigned();
        SetCaption(active->Caption());
    }
    TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo();
    const TclCheckBoxState now = State();
    // New value definitions can change the state while the edit value stays: "Y" is grayed until
    // ValueChecked becomes "Y". The copy in the view info is updated even while events are locked,
    // so such a change is not reported later.
    if (info && info->state != now) {
        info->state = now;
        InvalidateCheckRect();
        if (ChangeEventsLockCount() == 0) {
            controls::TclObjectLinkHolder self(this);
            Click();
            if (!self)
                return;
            FireChange();
            if (!self)
                return;
        }
    }
    TclCustomEdit::PropertiesChanged(sender);
}

void TclCustomCheckBox::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoEditKeyDown(key, shift);
    if (!self || key != ' ')
        return;
    TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo();
    // Space only marks the box as pressed; the toggle waits for the key's release. A box that is
    // already pressed, as with a repeating key, or disabled is left as it is.
    if (info->checkState == cbcsNormal || info->checkState == cbcsHot) {
        pressedByKey_ = true;
        RefreshView();
    }
    key = 0;
}

void TclCustomCheckBox::DoEditKeyUp(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoEditKeyUp(key, shift);
    // The press must still be in force. DoExit clears it, so a space held while the focus moves
    // away does not toggle on release.
    if (!self || key != ' ' || CheckBoxViewInfo()->checkState != cbcsPressed)
        return;
    pressedByKey_ = false;
    RefreshView();
    if (!self)
        return;
    InvalidateCheckRect();
    Toggle();
}

void TclCustomCheckBox::DoEditKeyPress(char& key)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoEditKeyPress(key);
    if (!self)
        return;
    // Here the in-place editor gets a space without its key down having pressed the box, and
    // toggles at once. If the key down did arrive, the state is pressed and the toggle is left to
    // key up, so one keystroke does not toggle twice.
    if (EditsInPlace() && key == ' ' && CheckBoxViewInfo()->checkState == cbcsNormal)
        Toggle();
    if (key == ' ')
        key = 0;
}

void TclCustomCheckBox::DoExit()
{
    // Losing the focus cancels a space press that has not been released.
    pressedByKey_ = false;
    TclCustomEdit::DoExit();
}

void TclCustomCheckBox::ProcessButtonStateChange(const TclCustomEditViewInfo& old)
{
    const auto& before = static_cast<const TclCustomCheckBoxViewInfo&>(old);
    // A change from pressed to hot is a button released over the box, a finished click. From
    // pressed to normal, as when the mouse is dragged off the box, does not toggle.
    if (before.checkState == cbcsPressed && CheckBoxViewInfo()->checkState == cbcsHot)
        Toggle();
}

void TclCustomCheckBox::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    SetControlState(ControlState() & ~gui::csClicked);
    TclCustomEdit::MouseUp(button, shift, x, y);
}

// True means the accelerator was this box's and has been used up, even if the focus change failed
// and nothing was toggled. SetFocus can run handlers of other controls, so the control's survival
// and its focus are tested before Toggle.
bool TclCustomCheckBox::HandleDialogChar(char key)
{
    if (!gui::IsAccel(key, Caption()) || !CanFocus())
        return false;
    controls::TclObjectLinkHolder self(this);
    SetFocus();
    if (self && Focused())
        Toggle();
    return true;
}

void TclCustomCheckBox::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case gui::CM_DIALOGCHAR:
        if (HandleDialogChar(char(message.WParam))) {
            message.Result = 1;
            return;
        }
        break;
    case gui::CM_TEXTCHANGED:
        // The text in the view info is replaced before the base class handles the message and the
        // control is redrawn, so both find the new caption.
        if (TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo())
            info->text = Caption();
        TclCustomEdit::Dispatch(message);
        Refresh();
        return;
    default: break;
    }
    TclCustomEdit::Dispatch(message);
}

bool TclCustomCheckBox::IsClickEnabledWhenDesigning()
{
    return DataBinding()->DefaultValuesProvider()->HasDataStorage();
}

void TclCustomCheckBox::FillSizeParams(TclEditSizeParams& params)
{
    TclCustomEdit::FillSizeParams(params);
    params.maxLineCount = ActiveProperties()->MultiLine() ? 0 : 1;
    // The width comes from the text's rectangle and not from the whole control, part of which is
    // taken by the box.
    const win::RECT& text = CheckBoxViewInfo()->textRect;
    params.width = text.right - text.left;
}

bool TclCustomCheckBox::UsesParentBackground() const
{
    return const_cast<TclCustomCheckBox*>(this)->UsesNativeStyle() && ParentBackground() && !EditsInPlace() &&
           !Transparent();
}

TclContainerStyleValues TclCustomCheckBox::HiddenStyleValues() const
{
    return TclCustomEdit::HiddenStyleValues() | (1u << csvEdges);
}

win::RECT TclCustomCheckBox::WindowRegionBounds()
{
    win::RECT r = TclCustomEdit::WindowRegionBounds();
    // Leaves a margin of 2 pixels on each side outside the region: bounds of 0, 0, 121, 21 become
    // 2, 2, 119, 19.
    if (UsesNativeStyle() && Style()->TransparentBorder())
        r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    return r;
}

void TclCustomCheckBox::ActionChange(gui::TBasicAction* sender, bool checkDefaults)
{
    TclCustomEdit::ActionChange(sender, checkDefaults);
    const auto* action = dynamic_cast<gui::TCustomAction*>(sender);
    // A state stored with the check box wins over the action's, also when the action is linked while the
    // stored data is still being read.
    const bool storedStateWins = (loading_ || IsLoading()) && stateSetWhileLoading_;
    // With checkDefaults set, a box that is already checked keeps its state and only an unchecked
    // or grayed one takes the action's.
    if (!storedStateWins && action && (!checkDefaults || !Checked()))
        SetCheckedSilently(action->Checked());
}

std::unique_ptr<gui::TControlActionLink> TclCustomCheckBox::CreateActionLink()
{
    return std::make_unique<TclCheckBoxActionLink>(this);
}

// ------------------------------------------------------------------------------------------------------------
// TclCheckBox, its action link and the unit's start

const classes::TClassInfo& TclCheckBox::StaticClass()
{
    static const classes::TClassInfo info("TclCheckBox", &TclCustomCheckBox::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclCheckBox;
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            table.Property("Caption", &T::Caption, &T::SetCaption)
                .Property("Checked", &T::Checked, &T::SetChecked)
                .Default(0)
                // A check box shows its parent's background by default.
                .Property("ParentBackground", &T::ParentBackground, &T::SetParentBackground)
                .Default(1)
                .Property("Properties", &T::Properties, &T::SetProperties)
                .Property("State", CheckBoxStateType(), &T::State, &T::SetState)
                .Stored(&T::IsStateStored)
                .Property("Style", &T::CheckBoxStyle, &T::SetCheckBoxStyle)
                .Property("Transparent", &T::Transparent, &T::SetTransparent)
                .Default(0);
        };
        clPublishMerged<T>(c, {&TclEditorEntries::EditorControl<T>, own});
        c.createComponent = [](classes::TComponent* owner) { return new TclCheckBox(owner); };
    });
    return info;
}

// The link holds only while box and action agree. Once the user has moved the box away from the
// action, or it is grayed, later changes of the action leave it alone. The action is read only
// after the base class has confirmed the link.
bool TclCheckBoxActionLink::IsCheckedLinked() const
{
    const gui::TCustomAction* action = CustomAction();
    return gui::TControlActionLink::IsCheckedLinked() && checkBox_->State() != cbsGrayed &&
           checkBox_->Checked() == action->Checked();
}

void TclCheckBoxActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        checkBox_->SetCheckedSilently(value);
}

// ------------------------------------------------------------------------------------------------------------
// TclFilterCheckBoxHelper

namespace {

// The filter combo's items: the checked value's text, then the unchecked value's.
enum : int { kCheckedItem = 0, kUncheckedItem = 1 };

// Bits 1, 2, 9 and 10.
constexpr TclFilterOperators kCheckBoxOperators = 1542;

}  // namespace

const classes::TClassInfo& TclFilterCheckBoxHelper::StaticClass()
{
    static const classes::TClassInfo info("TclFilterCheckBoxHelper", &TclFilterComboBoxHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createObject = [] { return static_cast<classes::TObject*>(new TclFilterCheckBoxHelper); };
    });
    return info;
}

void TclFilterCheckBoxHelper::InitializeFilterProperties(TclCustomEditProperties* target,
                                                         TclCustomEditProperties* source, bool)
{
    auto* combo = dynamic_cast<TclCustomComboBoxProperties*>(target);
    auto* checkBox = dynamic_cast<TclCustomCheckBoxProperties*>(source);
    if (!combo || !checkBox)
        return;
    // The order of the two items is fixed by kCheckedItem and kUncheckedItem. The filter methods
    // go by the index and not by the text, so checked and unchecked may even share one display
    // text.
    rtl::TStringList* items = combo->LookupItems();
    items->Clear();
    items->Add(rtl::WideToAnsi(checkBox->GetDisplayText(checkBox->ValueChecked(), true)));
    items->Add(rtl::WideToAnsi(checkBox->GetDisplayText(checkBox->ValueUnchecked(), true)));
    combo->SetDropDownListStyle(lsFixedList);
    combo->SetDefaultValuesProvider(nullptr);
    ClearPropertiesEvents(combo);
}

void TclFilterCheckBoxHelper::GetFilterValue(TclCustomEdit* edit, TclCustomEditProperties* properties,
                                             std::string& displayText, rtl::Variant& value)
{
    auto* combo = dynamic_cast<TclCustomTextEdit*>(edit);
    auto* checkBox = dynamic_cast<TclCustomCheckBoxProperties*>(properties);
    const int index = combo ? combo->ItemIndex() : -1;
    // Also taken when the edit is not a text edit, as the index is then -1.
    if (!checkBox || (index != kCheckedItem && index != kUncheckedItem)) {
        value = rtl::Variant::Null();
        displayText.clear();
        return;
    }
    value = index == kCheckedItem ? checkBox->ValueChecked() : checkBox->ValueUnchecked();
    displayText = rtl::WideToAnsi(checkBox->GetDisplayText(value, true));
}

void TclFilterCheckBoxHelper::PutFilterValue(TclCustomEdit* edit, TclCustomEditProperties* editProperties,
                                             const rtl::Variant& value)
{
    auto* combo = dynamic_cast<TclCustomTextEdit*>(edit);
    auto* checkBox = dynamic_cast<TclCustomCheckBoxProperties*>(editProperties);
    if (!combo || !checkBox)
        return;
    // Under the defaults True selects item 0 and False item 1. Null and unknown values, being
    // grayed, clear the choice.
    switch (checkBox->StateOfValue(value)) {
    case cbsChecked: combo->SetItemIndex(kCheckedItem); break;
    case cbsUnchecked: combo->SetItemIndex(kUncheckedItem); break;
    default: combo->SetItemIndex(-1); break;
    }
}

void TclFilterCheckBoxHelper::GetSupportedOperators(TclCustomEditProperties*, TclValueTypeClass,
                                                    TclFilterOperators& operators, bool)
{
    // The set is the same for every column, whatever its properties, value type or the extended
    // flag: 2 + 4 + 512 + 1024 = 1542.
    operators = kCheckBoxOperators;
}

namespace {

// The StaticClass functions themselves are passed, not their results, so no class info has to be
// built during static initialisation.
TclEditorUnit checkBoxUnit{&TclCheckBox::StaticClass, &TclCheckBoxProperties::StaticClass, clResCheckBoxDescription,
                           &TclFilterCheckBoxHelper::StaticClass};

}  // namespace

namespace detail {

void InitializeCheckBox()
{
    // The painting's shared bitmap is made only when Start reports true, and FinalizeCheckBox
    // frees it only when End does, so the two calls have to be paired.
    if (checkBoxUnit.Start()) {
        InitializeCheckBoxPainting();
    }
}

void FinalizeCheckBox()
{
    if (checkBoxUnit.End()) {
        FinalizeCheckBoxPainting();
    }
}

}  // namespace detail

}  // namespace editors
