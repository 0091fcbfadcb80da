/*
 * Keeps a number as the text of an edit item and steps it from arrow keys, the mouse wheel and
 * held buttons. The number has no field of its own: reading strips the prefix and parses the text,
 * while writing truncates integers, clamps, checks that the result can be shown and formats it
 * again. A change of prefix or value type therefore reads the number before it touches the
 * settings the parse depends on. The control turns window messages into calls of the item's Spin,
 * with activeButton_ giving the direction and timerId_ marking a press that repeats.
 */
#include "bars/extended/uxBarImageSpin.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace bars {

namespace {

// The repeat timers on the inner edit window: the first step after the press, then the steps that follow.
constexpr win::UINT_PTR kFirstRepeatTimer = 1;
constexpr win::UINT_PTR kRepeatTimer = 2;
constexpr win::UINT kRepeatInterval = 100;
// Parts of the control.
constexpr int kUpButton = 3;
// Both numbers index PartRects(), and IsButtonActive in the header repeats them as 3 and 4, so
// they have to change together.
constexpr int kDownButton = 4;

// With a 53-bit significand 9223372036854775807 would round up to 9223372036854775808 and fail the
// range test in Showable, so the build stops on such a platform.
static_assert(std::numeric_limits<TuxBarSpinEditNumber>::digits >= 64, "every 64-bit integer held exactly");
// The limits of a 64-bit integer: the lower one, and the first number past the upper one.
constexpr TuxBarSpinEditNumber kInt64Low = -9223372036854775808.0L;
constexpr TuxBarSpinEditNumber kInt64High = 9223372036854775808.0L;

const classes::TTypeInfo& PrefixPlaceType()
{
    static const classes::TTypeInfo type = classes::EnumType("TuxBarSpinEditPrefixPlace", {"ppStart", "ppEnd"});
    return type;
}

const classes::TTypeInfo& ValueTypeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TuxBarSpinEditValueType", {"svtInteger", "svtFloat"});
    return type;
}

const classes::TTypeInfo& ButtonClickEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TuxBarSpinEdit*, TuxBarSpinEditButton)>("TuxBarSpinEditButtonClickEvent");
    return type;
}

// Null when no link of the item has the focus, or when that link's control is not a spin edit
// control; callers test for it.
TuxBarSpinEditControl* EditingControl(const TuxBarSpinEdit& item)
{
    TuxBarItemLink* link = item.FocusedLink();
    return link ? dynamic_cast<TuxBarSpinEditControl*>(link->Control()) : nullptr;
}

}  // namespace

// The field initializers have run by now, so "0" is taken as an integer without limits or prefix.
TuxBarSpinEdit::TuxBarSpinEdit(classes::TComponent* owner) : TuxBarEdit(owner) { SetText("0"); }

const classes::TClassInfo& TuxBarSpinEdit::StaticClass()
{
    using T = TuxBarSpinEdit;
    static const classes::TClassInfo info("TuxBarSpinEdit", &TuxBarEdit::StaticClass(), [](classes::TClassInfo& c) {
        // Stored data holds the numbers as floats.
        const classes::TTypeInfo& number = classes::TypeInfoOf<double>();
        // Text is not stored because Value carries the same number: ReadValue parses it out of the
        // text, and WriteValue builds the text again with the prefix.
        classes::ClassBuilder<T>(c)
            .Property("ValueType", ValueTypeType(), &T::ValueType, &T::SetValueType)
            .Default(svtInteger)
            .Property("Increment", number, &T::Increment, &T::SetIncrement)
            .Stored(&T::IsIncrementStored)
            .Property("MaxValue", number, &T::MaxValue, &T::SetMaxValue)
            .Stored(&T::IsMaxValueStored)
            .Property("MinValue", number, &T::MinValue, &T::SetMinValue)
            .Stored(&T::IsMinValueStored)
            .Property("Prefix", &T::Prefix, &T::SetPrefix)
            .Property("PrefixPlace", PrefixPlaceType(), &T::PrefixPlace, &T::SetPrefixPlace)
            .Default(ppEnd)
            .Property("Value", number, &T::ReadValue, &T::WriteValue)
            .Stored(&T::IsValueStored)
            .Property("Text", &T::Text, &T::SetText)
            .Stored(false)
            .Property("OnButtonClick", ButtonClickEventType(), &T::OnButtonClick);
    });
    return info;
}

// Values.

bool TuxBarSpinEdit::Showable(TuxBarSpinEditNumber value) const
{
    if (!std::isfinite(value)) {
        return false;
    }
    // The upper bound is exclusive because 9223372036854775808 itself no longer fits, and the cast
    // in ValueToText is undefined outside the 64-bit range.
    return valueType_ == svtFloat || (value >= kInt64Low && value < kInt64High);
}

void TuxBarSpinEdit::NormalizeValue(TuxBarSpinEditNumber& value) const
{
    if (valueType_ == svtInteger) {
        value = std::trunc(value);
    }
}

// Truncates before it compares: with limits 0 and 10, an integer 12.9 becomes 12 and then 10. NaN
// fails both comparisons and comes back unchanged, as does infinity without limits, so callers
// that write a text test Showable afterwards.
TuxBarSpinEditNumber TuxBarSpinEdit::ClampValue(TuxBarSpinEditNumber value) const
{
    NormalizeValue(value);
    if (HasLimits()) {
        if (value < minValue_) {
            return minValue_;
        }
        if (value > maxValue_) {
            return maxValue_;
        }
    }
    return value;
}

void TuxBarSpinEdit::RemovePrefix(std::string& text) const
{
    // Taken from where AddPrefix puts it: a prefix with digits ("m2") may also occur inside the number.
    if (prefix_.empty()) {
        return;
    }
    if (prefixPlace_ == ppStart && text.starts_with(prefix_)) {
        text.erase(0, prefix_.size());
    } else if (prefixPlace_ != ppStart && text.ends_with(prefix_)) {
        text.erase(text.size() - prefix_.size());
    }
}

void TuxBarSpinEdit::AddPrefix(std::string& text) const
{
    text = prefixPlace_ == ppStart ? prefix_ + text : text + prefix_;
}

TuxBarSpinEditNumber TuxBarSpinEdit::TextToValue(std::string text) const
{
    RemovePrefix(text);
    try {
        // An integer is read in the 64-bit range it is shown in.
        return valueType_ == svtFloat ? rtl::StrToFloat(text) : TuxBarSpinEditNumber(rtl::StrToInt64(text));
    } catch (const rtl::EConvertError&) {
        return minValue_;
    }
}

// An integer must lie in the 64-bit range here, which WriteValue, SetCurValue and SetText make
// sure of with Showable. A float is narrowed to double first, so digits beyond that precision are
// lost.
std::string TuxBarSpinEdit::ValueToText(TuxBarSpinEditNumber value) const
{
    std::string text = valueType_ == svtFloat ? rtl::FloatToStr(double(value))
                                              : rtl::IntToStr(static_cast<std::int64_t>(std::trunc(value)));
    AddPrefix(text);
    return text;
}

void TuxBarSpinEdit::WriteValue(TuxBarSpinEditNumber value)
{
    const TuxBarSpinEditNumber clamped = ClampValue(value);
    // Calls the base SetText, since the number is already clamped and its text needs no second
    // parse.
    if (Showable(clamped) && clamped != ReadValue()) {
        TuxBarEdit::SetText(ValueToText(clamped));
    }
}

// The same steps as WriteValue, applied to the text being edited.
void TuxBarSpinEdit::SetCurValue(TuxBarSpinEditNumber value)
{
    const TuxBarSpinEditNumber clamped = ClampValue(value);
    if (Showable(clamped) && clamped != CurValue()) {
        SetCurText(ValueToText(clamped));
    }
}

void TuxBarSpinEdit::SetText(const std::string& value)
{
    std::string text = value;
    RemovePrefix(text);
    double number = 0;
    std::int64_t integer = 0;
    // Tested separately because TextToValue turns an unreadable text into MinValue, which would
    // then overwrite the old text instead of leaving it alone.
    const bool numeric = valueType_ == svtFloat ? rtl::TryStrToFloat(text, number) : rtl::TryStrToInt64(text, integer);
    if (!numeric) {
        return;
    }
    // TextToValue strips the prefix itself, so it gets the untouched value. With "2" as a suffix,
    // "122" means 12; passing the stripped text would strip again and give 1.
    const TuxBarSpinEditNumber clamped = ClampValue(TextToValue(value));
    if (Showable(clamped)) {
        TuxBarEdit::SetText(ValueToText(clamped));
    }
}

void TuxBarSpinEdit::SetIncrement(TuxBarSpinEditNumber value)
{
    NormalizeValue(value);
    // The comparisons are negated so that NaN also ends up as 1. An integer step of 0.5 has been
    // truncated to 0 by now and becomes 1 too.
    if ((valueType_ == svtInteger && !(value >= 1)) || (valueType_ == svtFloat && !(value > 0))) {
        value = 1;
    }
    increment_ = value;
}

// The limit set last wins and pushes the other along: with 5 and 10, a maximum of 3 makes both 3.
// The value and the number being edited are then clamped again. Setting 0 while the minimum is 0
// switches the limits off.
void TuxBarSpinEdit::SetMaxValue(TuxBarSpinEditNumber value)
{
    NormalizeValue(value);
    if (value == maxValue_) {
        return;
    }
    maxValue_ = value;
    if (maxValue_ < minValue_) {
        minValue_ = maxValue_;
    }
    WriteValue(ClampValue(ReadValue()));
    SetCurValue(ClampValue(CurValue()));
}

void TuxBarSpinEdit::SetMinValue(TuxBarSpinEditNumber value)
{
    NormalizeValue(value);
    if (value == minValue_) {
        return;
    }
    minValue_ = value;
    // The mirror of SetMaxValue: with limits 0 and 5, a minimum of 8 raises the maximum to 8.
    if (minValue_ > maxValue_) {
        maxValue_ = minValue_;
    }
    WriteValue(ClampValue(ReadValue()));
    SetCurValue(ClampValue(CurValue()));
}

void TuxBarSpinEdit::SetPrefix(const std::string& value)
{
    // Read while the old prefix still matches the text; after the change RemovePrefix would not
    // find it and the number could not be parsed.
    const TuxBarSpinEditNumber number = ReadValue();
    if (value != prefix_) {
        prefix_ = value;
        SetText(ValueToText(number));
    }
}

void TuxBarSpinEdit::SetPrefixPlace(TuxBarSpinEditPrefixPlace value)
{
    // Read before the change, because RemovePrefix looks only at the end that prefixPlace_ names.
    const TuxBarSpinEditNumber number = ReadValue();
    if (value != prefixPlace_) {
        prefixPlace_ = value;
        SetText(ValueToText(number));
    }
}

void TuxBarSpinEdit::SetValueType(TuxBarSpinEditValueType value)
{
    if (value == valueType_) {
        return;
    }
    // Both numbers are parsed under the old type: once it is integer, a text like "2.5" no longer
    // converts and would read as MinValue.
    const TuxBarSpinEditNumber number = ReadValue();
    const TuxBarSpinEditNumber current = CurValue();
    valueType_ = value;
    // Going to floats needs no conversion, as the integer step, limits and text are valid there as
    // they stand.
    if (value == svtInteger) {
        SetIncrement(increment_);
        SetMinValue(minValue_);
        SetMaxValue(maxValue_);
        WriteValue(number);
        SetCurValue(current);
    }
}

void TuxBarSpinEdit::Spin(TuxBarSpinEditButton button)
{
    if (button == TuxBarSpinEditButton::sbUp) {
        // At 9223372036854775807 without limits, a step of 1 gives a number that Showable refuses,
        // so the text stays instead of wrapping around.
        SetCurValue(CurValue() + increment_);
    } else if (button == TuxBarSpinEditButton::sbDown) {
        SetCurValue(CurValue() - increment_);
    }
    // Raised after the step, so a handler reads the new CurValue; it is also raised when a limit
    // kept the number unchanged.
    if (OnButtonClick) {
        OnButtonClick(this, button);
    }
}

// Keys.

void TuxBarSpinEdit::DoKeyDown(win::WORD& key, gui::TShiftState shift)
{
    TuxBarEdit::DoKeyDown(key, shift);
    TuxBarSpinEditControl* control = EditingControl(*this);
    if (!control || ReadOnly() || (key != win::VK_UP && key != win::VK_DOWN)) {
        return;
    }
    // A held arrow key steps once per repeat of the keyboard.
    if (!control->Spinning()) {
        // The button stays active until DoKeyUp clears it. While a mouse press is repeating, the
        // arrow key is swallowed without a step of its own.
        control->SetActiveButton(key == win::VK_UP ? kUpButton : kDownButton);
        Spin(control->GetActiveSpinButton());
    }
    key = 0;
}

void TuxBarSpinEdit::DoKeyPress(char& key)
{
    TuxBarEdit::DoKeyPress(key);
    const bool editing = key == 3 || key == 8 || key == 22 || key == 24;
    const bool digit = key >= '0' && key <= '9';
    const bool minus = key == '-' && minValue_ < 0;
    const bool separator = valueType_ == svtFloat && key == rtl::DefaultFormatSettings().DecimalSeparator;
    if (!editing && !digit && !minus && !separator) {
        // Zero drops the character. Each one is judged alone, without its position, so a text such
        // as "1-2" can still arise where a minus is allowed; TextToValue reads that as MinValue.
        key = 0;
    }
}

void TuxBarSpinEdit::DoKeyUp(win::WORD& key, gui::TShiftState shift)
{
    TuxBarEdit::DoKeyUp(key, shift);
    TuxBarSpinEditControl* control = EditingControl(*this);
    // During a mouse press the active button belongs to the repeat timer, so releasing an arrow
    // key must not clear it.
    if (control && (key == win::VK_UP || key == win::VK_DOWN) && !control->Spinning()) {
        control->SetActiveButton(-1);
    }
}

// The control.

TuxBarSpinEditControl::~TuxBarSpinEditControl()
{
    uxBarKillTimerId(InnerEditWindow(), timerId_);
}

const classes::TClassInfo& TuxBarSpinEditControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSpinEditControl", &TuxBarEditControl::StaticClass());
    return info;
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarSpinEditControl::CreateDrawParams()
{
    // CalcDrawParams casts DrawParams() to this type without a check, so the two must agree.
    return std::make_unique<TuxBarSpinEditDrawParams>(this);
}

TuxBarSpinEditButton TuxBarSpinEditControl::GetActiveSpinButton() const
{
    if (activeButton_ == kUpButton) {
        return TuxBarSpinEditButton::sbUp;
    }
    return activeButton_ == kDownButton ? TuxBarSpinEditButton::sbDown : TuxBarSpinEditButton::sbNone;
}

void TuxBarSpinEditControl::SetActiveButton(int index)
{
    TuxBarSpinEdit* item = SpinEdit();
    if (item && item->ReadOnly()) {
        activeButton_ = -1;
        return;
    }
    // Mouse moves call this again and again during a press; only a real change repaints.
    if (index != activeButton_) {
        activeButton_ = index;
        Invalidate();
    }
}

void TuxBarSpinEditControl::StopSpinning()
{
    const win::HWND inner = InnerEditWindow();
    // ReleaseCapture sends WM_CAPTURECHANGED at once, which can lead back here through WndProc.
    // The capture is gone by then, so the nested call skips this branch and the recursion ends.
    if (inner && win::GetCapture() == inner) {
        win::ReleaseCapture();
    }
    SetActiveButton(-1);
    uxBarKillTimerId(inner, timerId_);
}

void TuxBarSpinEditControl::StartTimer(win::UINT_PTR id, win::UINT interval)
{
    // The old timer goes first, so at most one repeat timer runs and timerId_ names it.
    uxBarKillTimerId(InnerEditWindow(), timerId_);
    timerId_ = win::SetTimer(InnerEditWindow(), id, interval, nullptr);
}

void TuxBarSpinEditControl::CalcDrawParams(bool full)
{
    TuxBarEditControl::CalcDrawParams(full);
    if (!full) {
        return;
    }
    auto& params = static_cast<TuxBarSpinEditDrawParams&>(DrawParams());
    params.ActiveButton = activeButton_;
    const win::RECT item = GetItemRect();
    int width = 0;
    int height = 0;
    GetPainter()->SpinArrowSize(item.bottom - item.top, width, height);
    params.ArrowSize = {width, height};
    params.ShowPressed = Pressed();
}

void TuxBarSpinEditControl::CalcParts()
{
    TuxBarEditControl::CalcParts();
    // A copy of the parts the base has laid out; the button rectangles take effect only through
    // SetPartRects.
    std::vector<win::RECT> parts = PartRects();
    GetPainter()->CalcSpinEditDrawParts(DrawParams(), GetItemRect(), parts);
    SetPartRects(parts);
}

void TuxBarSpinEditControl::AdjustFrameRect(win::RECT& rect)
{
    GetPainter()->AdjustSpinEditTextRight(DrawParams(), rect);
}

void TuxBarSpinEditControl::DrawEditText()
{
    const win::RECT up = PartRects()[kUpButton];
    const TuxBarItemControlDrawParams& params = DrawParams();
    controls::TclCanvas* canvas = params.TargetCanvas;
    // An up button without width means that there are no buttons to draw.
    if (up.right > up.left && canvas) {
        TuxBarPainter* painter = GetPainter();
        const win::RECT down = PartRects()[kDownButton];
        TuxBarMargins indents{};
        painter->SpinButtonIndents(indents);
        win::RECT buttons{};
        win::UnionRect(&buttons, &up, &down);
        // Grown by the painter's indents: buttons spanning 80 to 95 across with indents of 1 are
        // cleared from 79 to 96. This can reach past the item, hence the second clip below.
        buttons = {buttons.left - indents.left, buttons.top - indents.top, buttons.right + indents.right,
                   buttons.bottom + indents.bottom};
        {
            const bars::SavedCanvasClip clip(*canvas);
            canvas->ClipToRect(buttons);
            canvas->ClipToRect(GetItemRect());
            painter->FillSpinButtonsBack(params, buttons);
            painter->DrawSpinButton(params, up, bars::sbUp);
            painter->DrawSpinButton(params, down, bars::sbDown);
        }
        // Keeps the base's text drawing off the finished buttons. It stands after the inner block
        // because the clip restored there would undo the exclusion.
        canvas->ExcludeFromClip(buttons);
    }
    TuxBarEditControl::DrawEditText();
}

void TuxBarSpinEditControl::SetFocused(bool value)
{
    // A press on a button goes on when the focus leaves; one that is paused off the buttons ends
    // here.
    if (!value && !IsButtonActive()) {
        StopSpinning();
    }
    TuxBarEditControl::SetFocused(value);
}

int TuxBarSpinEditControl::PartAt(const win::TMessage& message)
{
    // The inner window holds the mouse while a button is held: the part comes from the message itself.
    win::POINT point = win::PointOf(message.LParam);
    win::MapWindowPoints(InnerEditWindow(), ParentBarControl()->Handle(), &point, 1);
    return HitTestPart(point);
}

void TuxBarSpinEditControl::WndProc(win::TMessage& message)
{
    // The base's handling or an OnButtonClick handler may destroy this control, so alive is tested
    // before members are used again.
    const controls::TclObjectLinkHolder alive(this);
    TuxBarEditControl::WndProc(message);
    TuxBarSpinEdit* item = SpinEdit();
    if (!alive || !item) {
        return;
    }
    switch (message.Msg) {
    case win::WM_LBUTTONDOWN:
        if (IsButtonActive()) {
            return;
        }
        // The hit may be another part, or be refused for a read-only item, so the button is tested
        // again before anything starts.
        SetActiveButton(PartAt(message));
        if (IsButtonActive()) {
            // With the capture, moves and the release still arrive when the mouse has left the
            // inner window.
            win::SetCapture(InnerEditWindow());
            item->Spin(GetActiveSpinButton());
            if (alive) {
                StartTimer(kFirstRepeatTimer, win::GetDoubleClickTime() - 100);
            }
        }
        return;
    case win::WM_TIMER:
        // The first repeat comes after the double-click time less a tenth of a second, the others every
        // tenth of a second.
        if (message.WParam == kFirstRepeatTimer) {
            // With a double-click time of 500 ms the steps come at 0, 400, 500 and 600 ms, and so
            // on.
            StartTimer(kRepeatTimer, kRepeatInterval);
        }
        if ((message.WParam == kFirstRepeatTimer || message.WParam == kRepeatTimer) && IsButtonActive()) {
            item->Spin(GetActiveSpinButton());
        }
        return;
    case win::WM_MOUSEMOVE:
        // Off the pressed button the steps pause; back on it they go on.
        if (Spinning()) {
            // Dragging from one button onto the other reverses the direction from the next timer
            // step on.
            SetActiveButton(PartAt(message));
        }
        return;
    case win::WM_LBUTTONUP:
    case win::WM_CAPTURECHANGED:
        if (Spinning()) {
            StopSpinning();
        }
        return;
    case win::WM_MOUSEWHEEL:
        if (!item->ReadOnly()) {
            // The high word is signed: 0xFF88 is -120, a turn down, but would read as 65416
            // without the cast. Each message makes one step, whatever the size of its delta.
            const auto delta = static_cast<std::int16_t>(win::HIWORD(message.WParam));
            item->Spin(delta < 1 ? TuxBarSpinEditButton::sbDown : TuxBarSpinEditButton::sbUp);
        }
        return;
    default:
        return;
    }
}

}  // namespace bars
