/*
 * Implements a check box on top of the general edit control. Its state is not a field of its own
 * but is worked out from the edit value through the active properties. Space, the mouse and the
 * caption's accelerator all end in Toggle, which picks the next state and may post it;
 * DoSetEditValue compares the states around a value change and raises the click and change events.
 * The view info holds a copy of the state, which DoSetEditValue and PropertiesChanged keep in
 * step. While loading, SetState only remembers a state, and Loaded applies it later.
 */
#include "editors/checkbox/clCheckBox.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clFilterControlUtils.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"
#include "editors/checkbox/clCheckBoxActionLink.h"
#include "editors/checkbox/clFilterCheckBoxHelper.h"
#include "editors/values/clVariants.h"

#include "controls/base/clControls.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/StdCtrlTypes.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/CodePage.h"
#include "platform/win/Paint.h"

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomCheckBox

TclCustomCheckBox::TclCustomCheckBox(classes::TComponent* owner, bool editsInPlace,
                                     const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomEdit(owner, editsInPlace, TclCustomEditMakeup{propertiesClass, nullptr, nullptr, true})
{
    Initialize();
}

const classes::TClassInfo& TclCustomCheckBox::StaticClass()
{
    static const classes::TClassInfo info("TclCustomCheckBox", &TclCustomEdit::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

// The cast is unchecked, so the view info must be the check box kind. Callers that may run before
// it exists test the result for null.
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
    // Starts from the edit value that stands for unchecked, so that State has a defined value to
    // translate from the beginning.
    SetEditValue(ActiveProperties()->ValueOfState(cbsUnchecked));
}

// Translates the edit value on each call, so the answer can change without a new edit value when
// the properties map values differently. The const_cast is there only to reach ActiveProperties.
TclCheckBoxState TclCustomCheckBox::State() const
{
    return const_cast<TclCustomCheckBox*>(this)->ActiveProperties()->StateOfValue(EditValue());
}

void TclCustomCheckBox::SetState(TclCheckBoxState value)
{
    // During loading the state is only noted, and a later call replaces an earlier one. Loaded
    // applies the last one after the base class has finished.
    if (loading_ || IsLoading()) {
        stateWhileLoading_ = value;
        stateSetWhileLoading_ = true;
        return;
    }
    // An equal state leaves the edit value untouched, even if that value is not the one
    // ValueOfState would give for the state.
    if (value != State())
        InternalSetEditValue(ConvertDisplayToEditValue(rtl::Variant(int(value))));
}

rtl::Variant TclCustomCheckBox::ConvertDisplayToEditValue(const rtl::Variant& value)
{
    return ActiveProperties()->ValueOfState(TclCheckBoxState(value.ToInteger()));
}

// Without an action the state is always stored. With one it is stored only where it differs: a
// checked action and a checked box give false, while a grayed box gives true because an action
// yields only checked or unchecked.
bool TclCustomCheckBox::IsStateStored() const
{
    const auto* action = dynamic_cast<gui::TCustomAction*>(Action());
    return !action || (action->Checked() ? cbsChecked : cbsUnchecked) != State();
}

void TclCustomCheckBox::SetCheckedSilently(bool value)
{
    TclClickLock clicks(this);
    TclChangeEventsLock events(this, false);
    SetChecked(value);
}

// With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise it is
// unchecked, checked, unchecked. A box that is already grayed goes to checked in both cases.
void TclCustomCheckBox::Toggle()
{
    TclChangeEventsLock events(this);
    {
        // The inner block ends the user action hold before the change events are released and the
        // value is posted.
        TclUserActionHold user(this, true);
        switch (State()) {
        case cbsUnchecked: SetState(ActiveProperties()->AllowGrayed() ? cbsGrayed : cbsChecked); break;
        case cbsChecked: SetState(cbsUnchecked); break;
        default: SetState(cbsChecked); break;
        }
    }
    // Release comes first because its result guards the member calls after it. Alive is asked
    // again after ValidateValue, since validation may have ended the control's life, and PostValue
    // must not run then.
    if (events.Release() && ActiveProperties()->ImmediatePost() && CanPostValue() && ValidateValue(true) &&
        events.Alive())
        PostValue(false);
}

void TclCustomCheckBox::DoSetEditValue(const rtl::Variant& value, bool isUserChange)
{
    const TclCheckBoxState before = State();
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoSetEditValue(value, isUserChange);
    if (!self)
        return;
    const TclCheckBoxState now = State();
    if (now != before) {
        // The copy is updated before the events, so a PropertiesChanged call made from a handler
        // finds no difference and does not raise them a second time.
        if (TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo())
            info->state = now;
        Click();
        if (!self)
            return;
        FireChange();
        if (!self)
            return;
    }
    // Reached also when the state is the same, since different edit values can map to one state.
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
    // Cleared before the calls below, because SetState would otherwise just remember the state
    // again instead of applying it.
    loading_ = false;
    // A state read from the stored data comes first. Without one, a box with no data storage
    // becomes unchecked, while a box with data storage keeps the value it has.
    if (stateSetWhileLoading_)
        SetState(stateWhileLoading_);
    else if (!DataBinding()->DefaultValuesProvider()->HasDataStorage())
        SetState(cbsUnchecked);
}

// Repaints the box alone, not the caption, and does nothing before the window exists or while the
// rectangle is empty.
void TclCustomCheckBox::InvalidateCheckRect()
{
    TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo();
    if (info && HandleAllocated() && !win::IsRectEmpty(&info->checkBoxRect))
        win::InvalidateRect(Handle(), &info->checkBoxRect, win::FALSE);
}

void TclCustomCheckBox::PropertiesChanged(classes::TObject* sender)
{
    TclCustomCheckBoxProperties* active = ActiveProperties();
    if (active->CaptionAssigned()) {
        // The flag is cleared before SetCaption, so a nested call does not assign the caption
        // again.
        active->ClearCaptionAssigned();
        SetCaption(active->Caption());
    }
    TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo();
    const TclCheckBoxState now = State();
    // Catches a state that changed because the properties now read the same edit value
    // differently, a case DoSetEditValue does not see. The view's copy serves as the previous
    // state.
    if (info && info->state != now) {
        info->state = now;
        InvalidateCheckRect();
        // Under an events lock the view still follows the new state, but no click or change is
        // raised.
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

// Space only presses the box here; the toggle waits for the key to come up. The base class runs
// first and may consume the key or destroy the control, hence the test after it.
void TclCustomCheckBox::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoEditKeyDown(key, shift);
    if (!self || key != ' ')
        return;
    TclCustomCheckBoxViewInfo* info = CheckBoxViewInfo();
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
    // A space released over a box that is not pressed, for instance one pressed down in another
    // control, has no effect.
    if (!self || key != ' ' || CheckBoxViewInfo()->checkState != cbcsPressed)
        return;
    // The press is withdrawn and the view refreshed before Toggle, so handlers it runs do not find
    // the key still marked as held.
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
    // Serves an in-place editor that receives the character without a key press of its own. If
    // DoEditKeyDown has already pressed the box, the state is no longer normal and the toggle is
    // left to the key's release, so one stroke does not toggle twice.
    if (EditsInPlace() && key == ' ' && CheckBoxViewInfo()->checkState == cbcsNormal)
        Toggle();
    if (key == ' ')
        key = 0;
}

void TclCustomCheckBox::DoExit()
{
    // Losing the focus drops a half-finished space press, since its release may go to another
    // control.
    pressedByKey_ = false;
    TclCustomEdit::DoExit();
}

// A press that ends with the box hot counts as a click and toggles. A press that ends in another
// state, such as normal after the pointer has left, is abandoned.
void TclCustomCheckBox::ProcessButtonStateChange(const TclCustomEditViewInfo& old)
{
    const auto& before = static_cast<const TclCustomCheckBoxViewInfo&>(old);
    if (before.checkState == cbcsPressed && CheckBoxViewInfo()->checkState == cbcsHot)
        Toggle();
}

void TclCustomCheckBox::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    // Removes the clicked mark before the base class handles the release, as Click is raised here
    // by state changes.
    SetControlState(ControlState() & ~gui::csClicked);
    TclCustomEdit::MouseUp(button, shift, x, y);
}

// With the caption "&Print", the character P focuses and toggles the box. A match answers true
// even if the focus was refused or the control was destroyed, so the character counts as used; the
// toggle itself needs the focus.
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
        // The view's copy of the caption is renewed before the base handling and the repaint,
        // which would otherwise work with the old text.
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
    // The width is that of the text rectangle, not of the whole control: left 20 and right 121
    // give 101. The view info must therefore exist already.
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
    // Takes two pixels off each side, so 0, 0, 121, 21 becomes 2, 2, 119, 19.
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
    // With checkDefaults set, the action's value is taken only while the box is not checked, so a
    // checked box is not overwritten. A sender that is not a custom action changes nothing here.
    if (!storedStateWins && action && (!checkDefaults || !Checked()))
        SetCheckedSilently(action->Checked());
}

std::unique_ptr<gui::TControlActionLink> TclCustomCheckBox::CreateActionLink()
{
    return std::make_unique<TclCheckBoxActionLink>(this);
}

// ------------------------------------------------------------------------------------------------------------
// TclCheckBox and the unit's start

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

namespace {

TclEditorUnit checkBoxUnit{&TclCheckBox::StaticClass, &TclCheckBoxProperties::StaticClass, clResCheckBoxDescription,
                           &TclFilterCheckBoxHelper::StaticClass};

}  // namespace

namespace detail {

void InitializeCheckBox()
{
    // The painting resources follow the unit's own start: they are set up only when Start answers
    // true, and FinalizeCheckBox releases them only when End does.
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
