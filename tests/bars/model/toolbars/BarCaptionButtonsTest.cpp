// Caption buttons: the button under a point, the looks the mouse gives them (disabled ones untouched),
// the rectangle they take together, the hint they offer, copying, the change signals the bar relays,
// clicks, and a screen tip that goes away.

#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/controls/uxBarHintWindow.h"
#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/RecordingNavigation.h"
#include "tests/bars/support/TestDocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

// Works on a collection without a bar and records what it signals: changes through OnChange and
// clicks through a handler that tests assign to single buttons. Tests that look at the signals
// clear the list first, so that it holds only what their own step caused.
class BarCaptionButtonsTest : public BarsTest {
public:
    // The button is null when the signal concerns the whole collection, and the null is recorded
    // like any other entry.
    void Changed(bars::TuxBarCaptionButtons* sender, bars::TuxBarCaptionButton* button)
    {
        EXPECT_EQ(sender, &buttons);
        changes.push_back(button);
    }
    // Has to be public: tests take its address through the fixture's name, which C++ does not
    // allow for a protected member from a derived class, and each TEST_F is a derived class.
    void Clicked(classes::TObject* sender) { clicks.push_back(sender); }

protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(300, 200);
        // Connected before any button exists, so adding and laying out buttons is signalled too.
        // LayOutThree clears those entries away.
        buttons.OnChange = bars::TuxBarCaptionButtons::TChangeEvent::Of<&BarCaptionButtonsTest::Changed>(this);
    }

    // Three buttons side by side, 16 x 16 from (100, 2), the middle one disabled.
    void LayOutThree()
    {
        for (int i = 0; i < 3; ++i) {
            bars::TuxBarCaptionButton* button = buttons.Add();
            // For i = 1 this gives 116 to 132, so each button's left edge is the right edge of the
            // one before it.
            button->SetRect({100 + 16 * i, 2, 116 + 16 * i, 18});
        }
        buttons.GetButtonAt(1)->SetEnabled(false);
        // Whatever the layout itself signalled is dropped here, so a test sees an empty list.
        changes.clear();
    }

    bars::TuxBarCaptionButtons buttons{nullptr};
    std::vector<bars::TuxBarCaptionButton*> changes;
    std::vector<classes::TObject*> clicks;
};

TEST_F(BarCaptionButtonsTest, TheButtonUnderAPointIsTheFirstEnabledOneThere)
{
    LayOutThree();
    // A fourth, enabled, lies under the disabled one: a point there finds it, not the disabled one.
    buttons.Add()->SetRect({116, 2, 132, 18});
    // The left and top edges belong to a button, the right and bottom ones do not. So x = 115 is
    // still button 0 and x = 116 is past it, while y = 17 hits and y = 18 misses.
    const struct {
        win::POINT point;
        int index;
    } cases[] = {
        {{100, 2}, 0},  {{115, 17}, 0}, {{116, 10}, 3}, {{131, 10}, 3},
        {{132, 10}, 2}, {{147, 17}, 2}, {{148, 10}, -1}, {{99, 10}, -1}, {{110, 18}, -1}, {{110, 1}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buttons.IndexAtPoint(c.point), c.index) << c.point.x << ", " << c.point.y;
    }
    buttons.GetButtonAt(3)->SetEnabled(false);
    // With both buttons at this place disabled there is nothing left to find.
    EXPECT_EQ(buttons.IndexAtPoint({120, 10}), -1);
}

// The button keyboard navigation is on counts as under the mouse.
TEST_F(BarCaptionButtonsTest, TheMouseMakesEnabledButtonsHotOrPressedAndLeavesDisabledOnesAlone)
{
    LayOutThree();
    RecordingNavigation navigation;
    navigation.Install();
    using S = bars::TuxBarCaptionButtonState;
    // The rows run in order on the same buttons, so each also checks that the looks left by the
    // row before are undone. The third row, for example, moves a pressed mouse onto the disabled
    // button, and button 0 has to return to normal.
    const struct {
        win::POINT point;
        bool pressed;
        int keyboardOn;
        S states[3];
    } steps[] = {
        {{105, 10}, false, -1, {bars::cbsHot, bars::cbsDisabled, bars::cbsNormal}},
        {{105, 10}, true, -1, {bars::cbsPressed, bars::cbsDisabled, bars::cbsNormal}},
        {{120, 10}, true, -1, {bars::cbsNormal, bars::cbsDisabled, bars::cbsNormal}},
        {{140, 10}, false, -1, {bars::cbsNormal, bars::cbsDisabled, bars::cbsHot}},
        {{0, 0}, false, -1, {bars::cbsNormal, bars::cbsDisabled, bars::cbsNormal}},
        {{105, 10}, false, 2, {bars::cbsHot, bars::cbsDisabled, bars::cbsHot}},
        {{0, 0}, false, 2, {bars::cbsNormal, bars::cbsDisabled, bars::cbsHot}},
        {{0, 0}, false, -1, {bars::cbsNormal, bars::cbsDisabled, bars::cbsNormal}},
    };
    for (const auto& step : steps) {
        // The selection has to be set before UpdateStatesAt, since changing it here does not by
        // itself bring the looks up to date. An index of -1 stands for no selected button.
        navigation.selected =
            step.keyboardOn < 0 ? nullptr : buttons.GetButtonAt(step.keyboardOn)->IAccessibilityHelper();
        buttons.UpdateStatesAt(step.point, step.pressed);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons.GetButtonAt(i)->State(), step.states[i])
                << "button " << i << " at " << step.point.x << ", " << step.point.y << " keyboard on "
                << step.keyboardOn;
        }
    }
    EXPECT_FALSE(buttons.GetButtonAt(1)->Enabled());
    // The state is Normal and not Hot because the last point was (0, 0), outside all buttons.
    buttons.GetButtonAt(1)->SetEnabled(true);
    EXPECT_EQ(buttons.GetButtonAt(1)->State(), bars::cbsNormal);
}

TEST_F(BarCaptionButtonsTest, KeyboardNavigationForgetsTheHelpersOfButtonsThatGo)
{
    LayOutThree();
    RecordingNavigation navigation;
    navigation.Install();
    // The collection has a helper of its own, apart from those of its buttons. It is fetched now
    // to compare it after Clear.
    bars::IuxBarAccessibilityHelper* area = buttons.IAccessibilityHelper();
    bars::IuxBarAccessibilityHelper* helper = buttons.GetButtonAt(2)->IAccessibilityHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(buttons.GetButtonAt(2)->IAccessibilityHelper(), helper) << "made once";
    navigation.selected = helper;
    // Deleting a button directly also takes it out of the collection. From here on the helper
    // variable serves only as an address to compare.
    delete buttons.GetButtonAt(2);
    EXPECT_EQ(navigation.forgotten, std::vector<bars::IuxBarAccessibilityHelper*>{helper});
    EXPECT_EQ(navigation.selected, nullptr);
    buttons.Clear();
    // Only button 2 was ever asked for its helper. The other two never had one made, so clearing
    // them adds nothing to the list.
    EXPECT_EQ(navigation.forgotten.size(), 1u) << "buttons without helpers tell nothing";
    EXPECT_EQ(buttons.IAccessibilityHelper(), area);
}

TEST_F(BarCaptionButtonsTest, ALookChangeIsSignalledOnceForTheButtonThatChanged)
{
    LayOutThree();
    buttons.UpdateStatesAt({105, 10}, false);
    // The mouse moves by a pixel but stays on button 0, which is hot already, so no second signal
    // may come.
    buttons.UpdateStatesAt({106, 11}, false);
    EXPECT_EQ(changes, std::vector<bars::TuxBarCaptionButton*>{buttons.GetButtonAt(0)});
    changes.clear();
    // A change inside the glyph has to reach the collection as a change of the button that owns
    // it.
    buttons.GetButtonAt(2)->Glyph()->SetWidth(16);
    EXPECT_EQ(changes, std::vector<bars::TuxBarCaptionButton*>{buttons.GetButtonAt(2)});
    changes.clear();
    // A click handler may change every button's look, so the whole collection is signalled.
    buttons.GetButtonAt(0)->SetOnClick(classes::TNotifyEvent::Of<&BarCaptionButtonsTest::Clicked>(this));
    EXPECT_EQ(changes, std::vector<bars::TuxBarCaptionButton*>{nullptr});
}

TEST_F(BarCaptionButtonsTest, TheButtonsRectangleJoinsTheLaidOutButtons)
{
    // IsRectEmpty wants a pointer. The cast to a const reference makes the result addressable, and
    // it lives until the end of the full expression.
    EXPECT_TRUE(win::IsRectEmpty(&static_cast<const win::RECT&>(buttons.GetButtonsRect())));
    buttons.Add();
    EXPECT_EQ(buttons.GetButtonsRect(), (win::RECT{0, 0, 0, 0}));
    buttons.Add()->SetRect({120, 4, 136, 20});
    buttons.Add();
    buttons.Add()->SetRect({90, 2, 106, 18});
    // Left and top are the smallest, 90 and 2, right and bottom the largest, 136 and 20. The two
    // buttons without a rectangle must be left out: joined in, their zeros would pull the left and
    // top edges to 0.
    EXPECT_EQ(buttons.GetButtonsRect(), (win::RECT{90, 2, 136, 20}));
}

TEST_F(BarCaptionButtonsTest, OnlyAHotButtonOffersItsHint)
{
    bars::TuxBarCaptionButton* button = buttons.Add();
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(button->State(), bars::cbsNormal);
    EXPECT_TRUE(button->Glyph()->Empty());
    button->SetHint("Close the report toolbar");
    button->SetRect({0, 0, 16, 16});
    // The hint code knows a button only through this interface, so the test asks for the hint the
    // same way.
    auto* source = classes::Supports<bars::IuxBarHintSource>(button);
    ASSERT_EQ(source, static_cast<bars::IuxBarHintSource*>(button));
    EXPECT_EQ(source->GetHintText(), "");
    buttons.UpdateStatesAt({5, 5}, false);
    EXPECT_EQ(source->GetHintText(), "Close the report toolbar");
    EXPECT_EQ(source->GetShortCutText(), "");
    buttons.UpdateStatesAt({5, 5}, true);
    // A pressed button is no longer hot, so its hint is withdrawn although the mouse has not
    // moved.
    EXPECT_EQ(source->GetHintText(), "");
    // Without a bar control there is nothing to place the hint by.
    win::POINT position{7, 7};
    // On failure the position passed in must stay as it was, so it starts with a value that could
    // not pass for a result.
    EXPECT_FALSE(source->CalcHintPosition({3, 3}, 20, position));
    EXPECT_EQ(position, (win::POINT{7, 7}));
    EXPECT_EQ(source->CreateHintViewInfo("Close", ""), nullptr);
}

TEST_F(BarCaptionButtonsTest, CopyingTakesEverythingButTheScreenTip)
{
    auto* repository = new bars::TuxBarScreenTipRepository(form);
    bars::TuxBarCaptionButton* source = buttons.Add();
    source->SetEnabled(false);
    source->Glyph()->SetWidth(12);
    source->Glyph()->SetHeight(10);
    source->SetHint("Pin");
    source->SetKeyTip("P");
    source->SetRect({1, 2, 3, 4});
    source->SetOnClick(classes::TNotifyEvent::Of<&BarCaptionButtonsTest::Clicked>(this));
    // The tip is set on the source so that its absence from the copy means something.
    source->SetScreenTip(repository->Items()->Add());

    bars::TuxBarCaptionButton* copy = buttons.Add();
    copy->Assign(source);
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(copy->Glyph()->Width(), 12);
    EXPECT_EQ(copy->Glyph()->Height(), 10);
    EXPECT_EQ(copy->Hint(), "Pin");
    EXPECT_EQ(copy->KeyTip(), "P");
    EXPECT_EQ(copy->Rect(), (win::RECT{1, 2, 3, 4}));
    EXPECT_EQ(copy->ScreenTip(), nullptr);
    // The handler is copied too, but the sender has to be the button that was clicked, not the one
    // it was copied from.
    copy->FireOnClick();
    EXPECT_EQ(clicks, std::vector<classes::TObject*>{copy});
}

TEST_F(BarCaptionButtonsTest, FreeingAScreenTipClearsItFromEveryButtonUsingIt)
{
    auto* repository = new bars::TuxBarScreenTipRepository(form);
    bars::TuxBarScreenTip* shared = repository->Items()->Add();
    bars::TuxBarScreenTip* other = repository->Items()->Add();
    bars::TuxBarCaptionButton* first = buttons.Add();
    bars::TuxBarCaptionButton* second = buttons.Add();
    bars::TuxBarCaptionButton* third = buttons.Add();
    first->SetScreenTip(shared);
    second->SetScreenTip(shared);
    third->SetScreenTip(other);
    // A button that moved on to another tip no longer hears of the first.
    third->SetScreenTip(shared);
    // Moving to the shared tip and away again must also end the button's tie to it. Otherwise
    // deleting the tip below would clear the tip the button now has.
    third->SetScreenTip(other);
    delete shared;
    EXPECT_EQ(first->ScreenTip(), nullptr);
    EXPECT_EQ(second->ScreenTip(), nullptr);
    EXPECT_EQ(third->ScreenTip(), other);
    // A button that goes first leaves the tip nothing to tell it.
    buttons.Delete(2);
    // No check follows: the step passes if the tip goes without reaching for the button deleted
    // just before.
    delete other;
}

// A bar whose control shows: the hot button's hint comes after the usual pause and goes with the mouse.
TEST_F(BarCaptionButtonsTest, TheBarControlShowsTheHotButtonsHint)
{
    auto* manager = new bars::TuxBarManager(form);
    auto* dock = new TestDock(form, manager, bars::dsTop);
    manager->AddDockControl(dock);
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bar->SetCaption("Report");
    bar->SetDockControl(dock);
    bar->SetVisible(true);
    // The hint is placed by the bar's control, which exists only while the bar shows, so the bar
    // is docked and made visible first.
    ASSERT_NE(bar->Control(), nullptr);
    bars::TuxBarCaptionButtons onBar(bar);
    bars::TuxBarCaptionButton* pin = onBar.Add();
    pin->SetHint("Pin the toolbar");
    pin->SetRect({0, 0, 16, 16});
    // Gives the marker text when there is no hint window, when it is not showing, or when it shows
    // another kind of hint, so the checks below need no null tests.
    auto shown = [] {
        bars::TuxBarHintWindow* window = bars::uxBarHintWindow();
        auto* info = window && window->IsHintShowing() ? dynamic_cast<bars::TuxBarHintViewInfo*>(window->ViewInfo()) : nullptr;
        return info ? info->Text() : std::string("<none>");
    };
    onBar.UpdateStatesAt({5, 5}, false);
    // The pause is 1000 milliseconds of the driver's clock: after 999 nothing shows, and one more
    // brings the hint.
    driver.AdvanceBy(999);
    EXPECT_EQ(shown(), "<none>");
    driver.AdvanceBy(1);
    EXPECT_EQ(shown(), "Pin the toolbar");
    // Leaving the button hides the hint at once, with no time advanced in between.
    onBar.UpdateStatesAt({50, 5}, false);
    EXPECT_EQ(shown(), "<none>");
    // Removes the button while its bar and manager still exist.
    onBar.Clear();
}

}  // namespace
}  // namespace barstest
