// The spin edit: the rules its step, limits, prefix and value type keep, the keys it lets through, numbers
// no text of its kind can show, a step by a button and its report, and the steps a held button repeats
// on the virtual clock.

#include "tests/bars/support/EditItemFixture.h"
#include "tests/bars/support/StoredManagerWindow.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarImageSpin.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Drives a spin edit through its setters, key presses, buttons and wheel, and compares the value
// it reads back with the text it shows. Most tests work on the item alone, as NewSpinEdit makes
// it; the held-button and wheel tests first put it on a toolbar, where SpinAt fetches the control
// of its link. Tables of cases mostly make a new spin edit for each row, so that no limit, prefix
// or text is carried over from the row before. The held button is timed by moving the virtual
// clock by hand, which lets a step be pinned to the millisecond.
class SpinEditTest : public EditItemTest {
protected:
    // The value type is set before a test adds a step or limits, so these are judged by the rule
    // of that type from the start.
    bars::TuxBarSpinEdit* NewSpinEdit(bars::TuxBarSpinEditValueType type)
    {
        auto* spin = new bars::TuxBarSpinEdit(form);
        spin->SetValueType(type);
        spin->SetWidth(120);
        return spin;
    }
    // The index counts links, so the item must be on the toolbar already. The result is null when
    // the control there is of another class.
    bars::TuxBarSpinEditControl* SpinAt(int index) const
    {
        return dynamic_cast<bars::TuxBarSpinEditControl*>(links->Link(index)->Control());
    }
};

TEST_F(SpinEditTest, AStepOfTheWrongKindIsOne)
{
    // Zero and negative steps fall back to 1. An integer edit drops the fraction first: 3.9
    // becomes 3, but 0.5 becomes 0 and so ends as 1, while a float edit keeps 0.25.
    const struct {
        bars::TuxBarSpinEditValueType type;
        double step;
        double stored;
    } cases[] = {{bars::svtInteger, 0.5, 1}, {bars::svtFloat, -2, 1}, {bars::svtInteger, 0, 1},
                 {bars::svtFloat, 0, 1},     {bars::svtInteger, 3.9, 3}, {bars::svtFloat, 0.25, 0.25}};
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(c.type);
        spin->SetIncrement(c.step);
        EXPECT_EQ(spin->Increment(), c.stored) << int(c.type) << " " << c.step;
    }
}

TEST_F(SpinEditTest, AStoredStepIsReadAfterTheValueTypeAndAWrongOneIsOne)
{
    // The last two rows store the same 0.5: it survives beside svtFloat, and becomes 1 where no
    // value type is stored.
    const struct {
        const char* lines;
        double step;
    } cases[] = {{"      Increment = 0\n", 1},
                 {"      ValueType = svtFloat\n      Increment = 0.5\n", 0.5},
                 {"      Increment = 0.5\n", 1}};
    for (const auto& c : cases) {
        gui::TForm root(nullptr);
        editorstest::ReadStoredText(
            root, StoredManagerWindow(std::string("    object seSpeed: TuxBarSpinEdit\n") + c.lines + "    end\n"));
        auto* spin = dynamic_cast<bars::TuxBarSpinEdit*>(root.FindComponent("seSpeed"));
        ASSERT_NE(spin, nullptr) << c.lines;
        EXPECT_EQ(spin->Increment(), c.step) << c.lines;
    }
}

TEST_F(SpinEditTest, LimitsFollowEachOtherAndHoldTheValue)
{
    bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
    // Two limits of 0 mean no range at all. Were they taken as a range from 0 to 0, the -7 could
    // not stay.
    spin->WriteValue(-7);
    EXPECT_FALSE(spin->HasLimits()) << "both limits 0";
    EXPECT_EQ(spin->ReadValue(), -7);
    // A minimum above the maximum drags the maximum along: the range turns from 0..0 into 10..10,
    // and the value rises from -7 to 10.
    spin->SetMinValue(10);
    EXPECT_EQ(spin->MaxValue(), 10);
    EXPECT_EQ(spin->ReadValue(), 10);
    spin->SetMaxValue(20);
    spin->WriteValue(25);
    EXPECT_EQ(spin->ReadValue(), 20);
    // The same rule downwards: a maximum of 5 under the minimum of 10 pulls the minimum to 5, and
    // the value drops from 20 to 5.
    spin->SetMaxValue(5);
    EXPECT_EQ(spin->MinValue(), 5);
    EXPECT_EQ(spin->Text(), "5");
}

TEST_F(SpinEditTest, OnlyKeysOfANumberOfTheKindPass)
{
    // Taken from the format settings rather than written as a point, so the rows hold under a
    // locale that uses a comma.
    const char separator = rtl::DefaultFormatSettings().DecimalSeparator;
    // The minus sign depends on the range: it is refused at a minimum of 0 and passes at -1. The
    // codes 8 and 22 are control characters, not text, and pass although they belong to no number.
    const struct {
        bars::TuxBarSpinEditValueType type;
        double minValue;
        char key;
        bool passes;
    } cases[] = {
        {bars::svtInteger, 0, '7', true},        {bars::svtInteger, 0, '-', false},
        {bars::svtInteger, -1, '-', true},       {bars::svtInteger, 0, separator, false},
        {bars::svtFloat, 0, separator, true},    {bars::svtFloat, 0, 'e', false},
        {bars::svtInteger, 0, 8, true},          {bars::svtInteger, 0, 22, true},
    };
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(c.type);
        spin->SetMinValue(c.minValue);
        // DoKeyPress takes the key by reference and answers through it: a refused key comes back
        // as 0. The row is const, so it needs a copy.
        char key = c.key;
        spin->DoKeyPress(key);
        EXPECT_EQ(key != 0, c.passes) << int(c.type) << " " << c.minValue << " " << int(c.key);
    }
}

TEST_F(SpinEditTest, APrefixMovesAroundTheNumberAndTheValueStays)
{
    bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
    spin->WriteValue(42);
    spin->SetPrefix(" rpm");
    EXPECT_EQ(spin->Text(), "42 rpm");
    // The number is what remains once the prefix is taken away, so the value is still 42 with the
    // prefix on the other side.
    spin->SetPrefix("n = ");
    spin->SetPrefixPlace(bars::ppStart);
    EXPECT_EQ(spin->Text(), "n = 42");
    EXPECT_EQ(spin->ReadValue(), 42);
    spin->SetText("n = x");
    EXPECT_EQ(spin->Text(), "n = 42") << "no number: ignored";
}

TEST_F(SpinEditTest, APrefixWithDigitsIsTakenOnlyFromItsPlace)
{
    // Digits in the prefix must not be mixed up with those of the number. From "128498" only the
    // last 8 may go, giving 12849; removing the first 8 found would give 12498. In "2 m2" the
    // digit of the unit does not count, and "21222" loses its first 2 alone.
    const struct {
        bars::TuxBarSpinEditPrefixPlace place;
        const char* prefix;
        double value;
        const char* text;
    } cases[] = {
        {bars::ppEnd, "8", 12849, "128498"},
        {bars::ppEnd, " m2", 2, "2 m2"},
        {bars::ppStart, "2", 1222, "21222"},
    };
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
        spin->SetPrefixPlace(c.place);
        spin->SetPrefix(c.prefix);
        spin->WriteValue(c.value);
        EXPECT_EQ(spin->Text(), c.text);
        EXPECT_EQ(spin->ReadValue(), c.value) << c.text;
    }
}

TEST_F(SpinEditTest, SwitchingToIntegersTruncatesEveryNumber)
{
    bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtFloat);
    spin->SetIncrement(0.5);
    spin->SetMaxValue(9.9);
    spin->WriteValue(2.7);
    // The change of type converts what is already stored: the value 2.7 becomes 2 and the maximum
    // 9.9 becomes 9. The step 0.5 would become 0, which is no step, so it ends as 1.
    spin->SetValueType(bars::svtInteger);
    EXPECT_EQ(spin->ReadValue(), 2);
    EXPECT_EQ(spin->Text(), "2");
    EXPECT_EQ(spin->Increment(), 1);
    EXPECT_EQ(spin->MaxValue(), 9);
}

TEST_F(SpinEditTest, ANumberNoIntegerTextCanShowLeavesTheTextAsItIs)
{
    // 1e30 and -1e19 lie outside the 64-bit range of about 9.22e18 either way, so an integer edit
    // refuses them, as it does NaN and infinity. A float edit refuses infinity too, but shows 1e30
    // with an exponent.
    const struct {
        bars::TuxBarSpinEditValueType type;
        double value;
        std::string text;
    } cases[] = {
        {bars::svtInteger, 1e30, "3"},
        {bars::svtInteger, -1e19, "3"},
        {bars::svtInteger, std::numeric_limits<double>::quiet_NaN(), "3"},
        {bars::svtInteger, std::numeric_limits<double>::infinity(), "3"},
        {bars::svtFloat, std::numeric_limits<double>::infinity(), "3"},
        {bars::svtInteger, 9e15, "9000000000000000"},
        {bars::svtFloat, 1e30, "1E30"},
    };
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(c.type);
        // This 3 is what a refused write has to leave behind; without it, a write that cleared the
        // text could not be told from one that did nothing.
        spin->WriteValue(3);
        spin->WriteValue(c.value);
        EXPECT_EQ(spin->Text(), c.text) << int(c.type) << " " << c.value;
    }
}

// An integer spin edit reads back every number it shows: the range it shows is the one it reads.
TEST_F(SpinEditTest, AnIntegerPast32BitsIsReadBackAsShown)
{
    // 4e9 is beyond the signed 32-bit maximum of 2147483647, and 9e15 is still below 2^53, so each
    // double in the table is exact.
    const struct {
        double value;
        const char* text;
    } cases[] = {{4e9, "4000000000"}, {-4e9, "-4000000000"}, {9e15, "9000000000000000"}};
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
        spin->WriteValue(c.value);
        EXPECT_EQ(spin->Text(), c.text);
        EXPECT_EQ(spin->ReadValue(), c.value);
        // Replaces the value in between, so that the next read has to come from parsing the text
        // and not from the number written above.
        spin->SetText("1");
        spin->SetText(c.text);
        EXPECT_EQ(spin->ReadValue(), c.value) << "the text given";
    }
}

// Past 2^53 not every integer is a double: the integer spin edit holds each one of the 64-bit range,
// its limits too, and steps by one to its ends.
TEST_F(SpinEditTest, EveryIntegerOf64BitsIsHeldAndSteppedExactlyLimitsToo)
{
    using Button = bars::TuxBarSpinEditButton;
    // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992, so the rows carry
    // their numbers as text. At either end of the range a step holds the value instead of wrapping
    // round to the other sign.
    const struct {
        const char* text;
        Button button;
        const char* after;
    } cases[] = {
        {"9007199254740993", Button::sbUp, "9007199254740994"},
        {"9007199254740993", Button::sbDown, "9007199254740992"},
        {"-9007199254740993", Button::sbDown, "-9007199254740994"},
        {"9223372036854775806", Button::sbUp, "9223372036854775807"},
        {"9223372036854775807", Button::sbUp, "9223372036854775807"},
        {"-9223372036854775807", Button::sbDown, "-9223372036854775808"},
        {"-9223372036854775808", Button::sbDown, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
        spin->SetText(c.text);
        EXPECT_EQ(spin->Text(), c.text) << "kept as given";
        spin->Spin(c.button);
        EXPECT_EQ(spin->Text(), c.after) << c.text;
    }
    bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
    // The limits are long double literals: as plain doubles these two would already be rounded to
    // ...996 and ...992 before the call. The check relies on a long double with more precision
    // than a double.
    spin->SetMaxValue(9007199254740995.0L);
    spin->SetMinValue(9007199254740993.0L);
    EXPECT_EQ(spin->Text(), "9007199254740993") << "raised to the least";
    // Text is held to the limits just as a written value is: ...999 is cut to ...995.
    spin->SetText("9007199254740999");
    EXPECT_EQ(spin->Text(), "9007199254740995") << "held at the most";
    spin->Spin(Button::sbUp);
    EXPECT_EQ(spin->Text(), "9007199254740995");
    spin->Spin(Button::sbDown);
    EXPECT_EQ(spin->Text(), "9007199254740994");
}

// Keeps the reported buttons in order, so that a missing, doubled or wrong report shows in one
// comparison.
struct ButtonClicks {
    std::vector<bars::TuxBarSpinEditButton> buttons;
    void Clicked(bars::TuxBarSpinEdit*, bars::TuxBarSpinEditButton button) { buttons.push_back(button); }
};

TEST_F(SpinEditTest, AButtonStepsByTheIncrementAndIsReportedAlsoAtALimit)
{
    using Button = bars::TuxBarSpinEditButton;
    // With a step of 0.5, going up from 10 would give 10.5 and going down from -1 would give -1.5;
    // both are held at the limit. The report does not depend on a change of value, and even sbNone
    // is reported once.
    const struct {
        const char* name;
        double value;
        Button button;
        double after;
    } cases[] = {
        {"up", 2.5, Button::sbUp, 3},
        {"down", 2.5, Button::sbDown, 2},
        {"up at the maximum", 10, Button::sbUp, 10},
        {"down at the minimum", -1, Button::sbDown, -1},
        {"no button", 2.5, Button::sbNone, 2.5},
    };
    for (const auto& c : cases) {
        bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtFloat);
        spin->SetIncrement(0.5);
        spin->SetMaxValue(10);
        spin->SetMinValue(-1);
        spin->WriteValue(c.value);
        ButtonClicks clicks;
        // The event keeps the address of a collector that ends with this turn of the loop, so the
        // spin edit is stepped only inside it.
        spin->OnButtonClick = bars::TuxBarSpinEditButtonClickEvent::Of<&ButtonClicks::Clicked>(&clicks);
        spin->Spin(c.button);
        EXPECT_EQ(spin->ReadValue(), c.after) << c.name;
        EXPECT_EQ(clicks.buttons, std::vector<Button>{c.button}) << c.name;
    }
}

TEST_F(SpinEditTest, AHeldButtonStepsAtOnceThenAfterTheDoubleClickTimeThenEveryTenthOfASecond)
{
    // Fixed here because the wait before the first repeat is derived from it: with 500, that
    // repeat comes 400 ms into the count below.
    win::SetDoubleClickTime(500);
    UseToolbarPainter<bars::TuxBarPainter>();
    bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
    ShowOnToolbar({spin});
    bars::TuxBarSpinEditControl* control = SpinAt(0);
    ASSERT_NE(control, nullptr);
    StartEditing(control);
    // Part 3 is the up button. Its rectangle is read after editing has started, and in the
    // coordinates of the bar's window, which gets the mouse input.
    const win::RECT up = control->PartRects()[3];
    ASSERT_GT(up.right - up.left, 0);
    const win::POINT onUp{(up.left + up.right) / 2, (up.top + up.bottom) / 2};
    driver.MouseMove(bar->Handle(), onUp.x, onUp.y);
    driver.Pump();
    driver.MouseDown(bar->Handle(), win::TestDriver::Button::Left, onUp.x, onUp.y);
    driver.Pump();
    EXPECT_EQ(spin->CurValue(), 1) << "at once";
    EXPECT_EQ(control->ActiveButton(), 3);
    // Added up, the checks fall at 399, 400, 499, 500 and 600 ms: the first repeat at 400, then
    // one every 100. The checks one millisecond early catch a step that comes too soon.
    const struct {
        std::uint64_t after;
        double value;
    } steps[] = {{399, 1}, {1, 2}, {99, 2}, {1, 3}, {100, 4}};
    for (const auto& s : steps) {
        driver.AdvanceBy(s.after);
        EXPECT_EQ(spin->CurValue(), s.value) << s.after;
    }
    // Off the button the steps pause, back on it they go on.
    const win::RECT item = control->GetItemRect();
    // 300 ms off the button would have held three steps, and none is made. Back on it, 100 ms
    // bring just one, so the missed steps are not made up for.
    driver.MouseMove(bar->Handle(), item.left + 2, onUp.y);
    driver.AdvanceBy(300);
    EXPECT_EQ(spin->CurValue(), 4);
    driver.MouseMove(bar->Handle(), onUp.x, onUp.y);
    driver.AdvanceBy(100);
    EXPECT_EQ(spin->CurValue(), 5);
    driver.MouseUp(bar->Handle(), win::TestDriver::Button::Left, onUp.x, onUp.y);
    // Long enough for five more repeats, had the release left the timer running.
    driver.AdvanceBy(500);
    EXPECT_EQ(spin->CurValue(), 5) << "stopped on release";
    EXPECT_FALSE(control->Spinning());
    EXPECT_EQ(control->ActiveButton(), -1);
}

TEST_F(SpinEditTest, TheWheelStepsOnlyAnEditableSpinEdit)
{
    bars::TuxBarSpinEdit* spin = NewSpinEdit(bars::svtInteger);
    ShowOnToolbar({spin});
    StartEditing(SpinAt(0));
    // Both turns use the same spin edit: the first steps it from 0 to 1, and the read-only turn
    // must leave that 1 alone.
    for (const bool readOnly : {false, true}) {
        spin->SetReadOnly(readOnly);
        const double before = spin->CurValue();
        // The wheel goes to the inner edit window, which exists because editing was started above.
        // The control is looked up anew after the change of SetReadOnly.
        driver.Wheel(SpinAt(0)->InnerEditWindow(), 120, 2, 2);
        driver.Pump();
        EXPECT_EQ(spin->CurValue(), readOnly ? before : before + 1) << readOnly;
    }
}

}  // namespace
}  // namespace barstest
