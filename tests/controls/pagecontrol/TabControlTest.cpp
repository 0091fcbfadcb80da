// The tab control: keys, accelerators, the mouse in plain, pressed-tab and multi-select styles, change
// events and their refusal, choosing the painter, rotation, loading, closing a tab, hot tracking and
// owner drawing.

#include "controls/pagecontrol/clPCPainters.h"
#include "tests/controls/pagecontrol/TabFixture.h"

#include "controls/lookandfeel/clLookAndFeels.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/Input.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// Notes the change events in order; refuses changes while told.
struct Recorder {
    std::vector<std::string> log;
    bool allow = true;
    bool canClose = true;
    // Setting freeOn together with freeAt arms one deletion: the handler whose log name equals
    // freeAt deletes this control while the control is still firing the event.
    TclCustomTabControl* freeOn = nullptr;
    std::string freeAt;

    void Changing(classes::TObject*, bool& allowChange)
    {
        log.push_back("changing");
        allowChange = allow;
        // FreeIf comes last in the handlers, after the log entry and the out-parameter are
        // written, so nothing here is left to do once the control may be gone.
        FreeIf("changing");
    }
    void Change(classes::TObject*)
    {
        log.push_back("change");
        FreeIf("change");
    }
    void CanClose(classes::TObject*, bool& value)
    {
        log.push_back("canclose");
        value = canClose;
        FreeIf("canclose");
    }
    void FreeIf(const std::string& at)
    {
        if (freeOn && freeAt == at) {
            TclCustomTabControl* control = freeOn;
            // Cleared before the delete, so an event fired during destruction finds null and
            // cannot delete twice. Tests also read the null as proof that the handler ran.
            freeOn = nullptr;
            delete control;
        }
    }
    // The events hold a raw pointer to this recorder, so it has to outlive the control. As a
    // fixture member it does, because TearDown deletes the form first.
    void Attach(TclCustomTabControl* control)
    {
        control->OnChanging = TclTabChangingEvent::Of<&Recorder::Changing>(this);
        control->OnChange = classes::TNotifyEvent::Of<&Recorder::Change>(this);
        control->OnCanClose = TclPCCanCloseEvent::Of<&Recorder::CanClose>(this);
    }
};

class TabControlTest : public TabTest {
protected:
    // Five tabs of 60 pixels in a row 20 pixels deep. With the default tpTop, tests rely on x =
    // 70, 130 and 190 landing on tabs 1, 2 and 3. For other positions the long side is the height,
    // so the row still has 400 pixels.
    TclCustomTabControl* MakeFive(TclTabPosition position = tpTop)
    {
        // The widths go in before Make, which adds the tabs and pumps messages, so the test
        // painter finds them at the first layout.
        Fixed({{"A", 60}, {"B", 60}, {"C", 60}, {"D", 60}, {"E", 60}});
        TclCustomTabControl* control = Make(position == tpTop ? 400 : 200, position == tpTop ? 200 : 400,
                                            {"A", "B", "C", "D", "E"});
        control->SetTabPosition(position);
        return control;
    }
    void Focus(gui::TWinControl* control)
    {
        control->SetFocus();
        driver.Pump();
    }
    // The control is not touched after the click is sent, because a handler may have deleted it by
    // then, as FreeingHandlerTest arranges.
    void Click(TclCustomTabControl* control, int x, int y)
    {
        driver.Click(control->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
    }
    // Asks the control directly, without a key message, and returns whether it consumed the key. A
    // consumed key can also move the current tab, so the order of such calls matters.
    static bool Handles(TclCustomTabControl* control, win::WORD key, gui::TShiftState shift = 0)
    {
        return control->ProcessNavigationKey(key, shift);
    }

    Recorder recorder;
};

// A shift state is a bit set in which the enumerator's value is the bit number, so states combine
// with a bitwise or.
constexpr gui::TShiftState ctrl = gui::TShiftState(1u << gui::ssCtrl);
constexpr gui::TShiftState alt = gui::TShiftState(1u << gui::ssAlt);
constexpr gui::TShiftState shiftKey = gui::TShiftState(1u << gui::ssShift);

TEST_F(TabControlTest, KeysWalkTheSelectableTabsWithOneEventPairPerChange)
{
    TclCustomTabControl* control = MakeFive();
    // Tab 2 is disabled before the recorder is attached, so nothing this might fire can reach the
    // log.
    control->Tabs()->Tab(2)->SetEnabled(false);
    recorder.Attach(control);
    Focus(control);
    struct Step {
        win::UINT key;
        // The list's backing array lives as long as the steps array because the steps are
        // brace-initialised in place. A Step copied out of it would not keep the array alive.
        std::initializer_list<win::UINT> modifiers;
        int expected;
        bool changes;
    };
    // Each step starts where the one before ended, so the order counts. From tab 0, Right goes to
    // 1, then over the disabled 2 to 3. End goes to 4, where Right stops, while Ctrl+Tab wraps to
    // 0 and Ctrl+Shift+Tab wraps back to 4.
    const Step steps[] = {
        {win::VK_RIGHT, {}, 1, true},
        {win::VK_RIGHT, {}, 3, true},
        {win::VK_END, {}, 4, true},
        {win::VK_RIGHT, {}, 4, false},
        {win::VK_TAB, {win::VK_CONTROL}, 0, true},
        {win::VK_TAB, {win::VK_CONTROL, win::VK_SHIFT}, 4, true},
        {win::VK_HOME, {}, 0, true},
        {win::VK_LEFT, {}, 0, false},
    };
    for (const Step& step : steps) {
        // Emptied per step, so the comparison below sees just the events of this key press.
        recorder.log.clear();
        Press(step.key, step.modifiers);
        EXPECT_EQ(control->TabIndex(), step.expected) << "key " << step.key;
        const std::vector<std::string> expectedLog =
            step.changes ? std::vector<std::string>{"changing", "change"} : std::vector<std::string>{};
        EXPECT_EQ(recorder.log, expectedLog) << "key " << step.key;
    }
    EXPECT_TRUE(Handles(control, win::VK_RIGHT)) << "stepping past the end is handled";
    // Alt makes an arrow key something other than navigation, with or without Shift, so the
    // control leaves it to others.
    EXPECT_FALSE(Handles(control, win::VK_RIGHT, alt));
    EXPECT_FALSE(Handles(control, win::VK_RIGHT, gui::TShiftState(alt | shiftKey)));
    // Plain Tab is not consumed. It takes Ctrl to make it a tab change, as in the steps above.
    EXPECT_FALSE(Handles(control, win::VK_TAB));
}

TEST_F(TabControlTest, ARefusedChangeKeepsTheTab)
{
    TclCustomTabControl* control = MakeFive();
    recorder.Attach(control);
    recorder.allow = false;
    // OnChanging is asked before the index moves. The refusal ends the change there, so the index
    // stays 0 and OnChange never follows.
    control->SetTabIndex(3);
    EXPECT_EQ(control->TabIndex(), 0);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"changing"}));
}

TEST_F(TabControlTest, BadIndexesAreIgnored)
{
    TclCustomTabControl* control = MakeFive();
    recorder.Attach(control);
    // Five tabs make 0 to 4 valid, so 5 is the first index past the end. -2 lies below -1, the
    // value TabIndex has when no tab is current. The empty log shows that these are dropped before
    // OnChanging is asked.
    for (int index : {-2, 5, 1000}) {
        control->SetTabIndex(index);
        EXPECT_EQ(control->TabIndex(), 0);
    }
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(TabControlTest, CtrlTabWorksFromAFocusedChild)
{
    TclCustomTabControl* control = MakeFive();
    // The inner control has a single tab, so Ctrl+Tab has no other tab to reach there, and the
    // outer control is the one expected to move from 0 to 1.
    auto* child = new TclCustomTabControl(form);
    child->Tabs()->Add("inner");
    child->SetBounds(10, 60, 100, 80);
    child->SetParent(control);
    Focus(child);
    // An assertion that stops the test: without focus on the child, the key press would say
    // nothing about children.
    ASSERT_TRUE(child->Focused());
    Press(win::VK_TAB, {win::VK_CONTROL});
    EXPECT_EQ(control->TabIndex(), 1);
}

struct LeftKeyCase {
    win::WORD key;
    int expected;
};

class LeftTabKeysTest : public TabControlTest, public ::testing::WithParamInterface<LeftKeyCase> {};

// With the tabs on the left, index 0 is at the bottom and the indexes rise upwards. From tab 1 of
// three, Down therefore gives 0 and Up gives 2, while Home means the top tab, 2, and End the
// bottom one, 0.
TEST_P(LeftTabKeysTest, KeysFollowTheRowFromTheBottom)
{
    Fixed({{"A", 60}, {"B", 60}, {"C", 60}});
    TclCustomTabControl* control = Make(200, 400, {"A", "B", "C"});
    control->SetTabPosition(tpLeft);
    // Starting in the middle leaves room for a step in both directions.
    control->SetTabIndex(1);
    win::WORD key = GetParam().key;
    EXPECT_TRUE(control->ProcessNavigationKey(key, 0));
    EXPECT_EQ(control->TabIndex(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeftTabKeysTest,
                         ::testing::Values(LeftKeyCase{win::VK_DOWN, 0}, LeftKeyCase{win::VK_UP, 2},
                                           LeftKeyCase{win::VK_HOME, 2}, LeftKeyCase{win::VK_END, 0}));

TEST_F(TabControlTest, AnAcceleratorSelectsItsTab)
{
    // The painter looks widths up by the tab's caption, so the keys here carry the ampersand too.
    Fixed({{"&Alpha", 60}, {"&Beta", 60}});
    TclCustomTabControl* control = Make(400, 200, {"&Alpha", "&Beta"});
    Focus(control);
    Press('B', {win::VK_MENU});
    EXPECT_EQ(control->TabIndex(), 1);
    // No caption marks Z, and the call reports that by returning false.
    EXPECT_FALSE(control->SelectTabByAccel('Z'));
}

TEST_F(TabControlTest, AClickSelectsAndADisabledTabIsNotSelected)
{
    TclCustomTabControl* control = MakeFive();
    recorder.Attach(control);
    control->Tabs()->Tab(1)->SetEnabled(false);
    Click(control, 70, 10);
    EXPECT_EQ(control->TabIndex(), 0);
    Click(control, 190, 10);
    EXPECT_EQ(control->TabIndex(), 3);
    // One pair for the two clicks together: the click on the disabled tab did not even ask
    // OnChanging.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"changing", "change"}));
}

// ------------------------------------------------------------------------------------------------------------
// Pressed-tab and multi-select styles

class ButtonStyleTest : public TabControlTest {
protected:
    // The base SetUp runs first because it points gSetup at this fixture's setup and registers
    // fixedStyle. That keeps fixedStyle the first class registered, the one Style 0 takes, so
    // tests must ask for 101 explicitly.
    void SetUp() override
    {
        TabControlTest::SetUp();
        Register(buttons);
    }
    TestPainterClass buttons{StyleTraits{101, "Btn", 1}};
};

TEST_F(ButtonStyleTest, ArrowsMoveOnlyTheKeyboardFocusAndEnterSelects)
{
    TclCustomTabControl* control = MakeFive();
    control->SetStyle(101);
    recorder.Attach(control);
    Focus(control);
    // Focusing may already have caused repaints. Clearing the log here ties the entry looked for
    // below to the Right key.
    setup.repaints.clear();
    Press(win::VK_RIGHT);
    EXPECT_EQ(control->TabIndex(), 0);
    EXPECT_EQ(control->FocusedTab(), 1);
    // Searches for the entry instead of comparing the whole log, so repaints of other tabs or for
    // other reasons do not matter.
    EXPECT_NE(std::find(setup.repaints.begin(), setup.repaints.end(), std::pair<int, int>{1, clpcrKeyboardFocus}),
              setup.repaints.end());
    EXPECT_TRUE(recorder.log.empty());
    Press(win::VK_RETURN);
    EXPECT_EQ(control->TabIndex(), 1);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"changing", "change"}));
}

TEST_F(ButtonStyleTest, APressMarksTheTabMovingOffCancelsAndReleaseSelects)
{
    TclCustomTabControl* control = MakeFive();
    control->SetStyle(101);
    const win::HWND hwnd = control->Handle();
    // The x position comes from the real layout and not from multiples of 60, since a style may
    // space its tabs differently.
    const win::RECT second = TabRect(control, 1);
    const int x = (second.left + second.right) / 2;
    setup.repaints.clear();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, x, 10);
    driver.Pump();
    EXPECT_EQ(control->PressedTab(), 1);
    EXPECT_NE(std::find(setup.repaints.begin(), setup.repaints.end(), std::pair<int, int>{1, clpcrPressed}),
              setup.repaints.end());
    // The row is 20 pixels high, so y = 150 is well below it. Leaving the tab with the button down
    // drops the pressed mark, and the release there selects nothing.
    driver.MouseMove(hwnd, x, 150);
    driver.Pump();
    EXPECT_EQ(control->PressedTab(), -1);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, x, 150);
    driver.Pump();
    EXPECT_EQ(control->TabIndex(), 0);
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, x, 10);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, x, 10);
    driver.Pump();
    EXPECT_EQ(control->TabIndex(), 1);
    EXPECT_EQ(control->PressedTab(), -1);
}

TEST_F(ButtonStyleTest, SelectingASecondTabTurnsMultiSelectionOnAndCtrlClickToggles)
{
    TclCustomTabControl* control = MakeFive();
    control->SetStyle(101);
    TclTabs* tabs = control->Tabs();
    // Tab 0 is already the current tab, so selecting it is not yet a multi-selection. That takes a
    // second selected tab.
    tabs->Tab(0)->SetSelected(true);
    EXPECT_FALSE(control->IsMultiSelectActive());
    tabs->Tab(2)->SetSelected(true);
    EXPECT_TRUE(control->IsMultiSelectActive());
    const win::RECT fourth = TabRect(control, 3);
    // Ctrl stays down over both clicks, so the first adds tab 3 to the selection and the second
    // takes it out again.
    driver.KeyDown(win::VK_CONTROL);
    driver.Click(control->Handle(), win::TestDriver::Button::Left, (fourth.left + fourth.right) / 2, 10);
    driver.Pump();
    EXPECT_TRUE(tabs->Tab(3)->Selected());
    EXPECT_EQ(control->TabIndex(), 0) << "a Ctrl-click toggles, it does not change the current tab";
    driver.Click(control->Handle(), win::TestDriver::Button::Left, (fourth.left + fourth.right) / 2, 10);
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    EXPECT_FALSE(tabs->Tab(3)->Selected());
}

TEST_F(TabControlTest, OnlyTheCurrentTabCanBeSelectedInOtherStyles)
{
    TclCustomTabControl* control = MakeFive();
    // Under fixedStyle, whose kind is 0, selecting a tab that is not current is ignored without an
    // error.
    control->Tabs()->Tab(2)->SetSelected(true);
    EXPECT_FALSE(control->Tabs()->Tab(2)->Selected());
    control->Tabs()->Tab(0)->SetSelected(true);
    EXPECT_TRUE(control->Tabs()->Tab(0)->Selected());
    control->SetTabIndex(1);
    EXPECT_FALSE(control->Tabs()->Tab(0)->Selected()) << "a tab change clears the selection";
}

// ------------------------------------------------------------------------------------------------------------
// Choosing the painter and rotation

TEST_F(TabControlTest, RotationIsRefusedByAStyleThatCannotRotateAndClearedWhenSwitchingToIt)
{
    TestPainterClass noRotation{StyleTraits{102, "NoRot", 0, false}};
    Register(noRotation);
    TclCustomTabControl* control = MakeFive();
    control->SetRotate(true);
    ASSERT_TRUE(control->Rotate());
    // Switching to the style drops an existing rotation silently, whereas asking for rotation
    // under that style raises an exception.
    control->SetStyle(102);
    EXPECT_EQ(control->Style(), 102);
    EXPECT_FALSE(control->Rotate());
    try {
        control->SetRotate(true);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "NoRot style does not support rotation of tabs");
    }
    EXPECT_FALSE(control->Rotate());
}

TEST_F(TabControlTest, StyleZeroFollowsTheLookAndFeelAndUnknownIdsAreIgnored)
{
    // The last trait is the look-and-feel painter style this class claims. fixedStyle keeps -1
    // there and claims none, so ultraFlat is the only candidate when the look matches.
    TestPainterClass ultraFlat{StyleTraits{106, "Claims2", 0, true, 2}};
    Register(ultraFlat);
    TclCustomTabControl* control = MakeFive();
    control->LookAndFeel()->SetKind(controls::lfUltraFlat);
    EXPECT_EQ(control->PainterClass(), &ultraFlat);
    // The look and feel changes which painter class is used, but Style still reports 0, the
    // automatic setting.
    EXPECT_EQ(control->Style(), 0);
    control->LookAndFeel()->SetKind(controls::lfStandard);
    EXPECT_EQ(control->PainterClass(), &fixedStyle) << "with no claim, the first registered class";
    // No class with id 4 is registered here, so the call leaves both the style and the painter as
    // they were.
    control->SetStyle(4);
    EXPECT_EQ(control->Style(), 0);
    EXPECT_EQ(control->PainterClass(), &fixedStyle);
}

TEST_F(TabControlTest, FactoryErrorsAndLookUps)
{
    // Both classes claim the same painter style, so the search order alone decides which one is
    // found.
    TestPainterClass later{StyleTraits{107, "Later", 0, true, 1}};
    TestPainterClass latest{StyleTraits{108, "Latest", 0, true, 1}};
    Register(later);
    Register(latest);
    Register(later);
    TclPCPaintersFactory* factory = PaintersFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->PainterClassCount(), 3) << "a class registered twice is listed once";
    controls::TclLookAndFeel lookAndFeel(nullptr);
    lookAndFeel.SetKind(controls::lfStandard);
    // Registering later a second time did not move it to the end either, or 107 would be the
    // answer.
    EXPECT_EQ(factory->FindStyleIDForLookAndFeel(&lookAndFeel), 108) << "searched from the last registered";
    EXPECT_EQ(factory->FindPainterClass(107), &later);
    EXPECT_EQ(factory->FindPainterClass(4), nullptr);
    try {
        factory->GetPainterInstance(nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "TclPCPaintersFactory.GetPainterInstance: PCPainterClass is nil");
    }
    // The list holds later twice, so its second unregistration concerns a class already gone. Once
    // no class is left there is no shared factory, and the factory pointer above must not be used
    // any more.
    for (const TestPainterClass* style : registered) {
        clPCUnregisterPainter(style);
    }
    // Emptied so that TearDown does not unregister the same classes again.
    registered.clear();
    EXPECT_EQ(PaintersFactory(), nullptr);
    TclPCPaintersFactory empty;
    try {
        empty.GetDefaultStyleID(&lookAndFeel);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "TclPCPaintersFactory.GetDefaultStyleID: There are no styles registered");
    }
}

TEST_F(TabControlTest, AnAbstractOperationRaises)
{
    TclCustomTabControl* control = MakeFive();
    // The base painter can be constructed although its operations are abstract. The error comes
    // when one is called, at run time.
    TclPCCustomPainter base(control, clPCCustomPainterClass());
    try {
        base.CalculateTabNormalHeight();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EAbstractError& error) {
        EXPECT_EQ(error.Message(), "Abstract Error");
    }
}

// ------------------------------------------------------------------------------------------------------------
// Loading, closing, hot tracking, drawing events

class LoadingTabControl : public TclCustomTabControl {
public:
    using TclCustomTabControl::TclCustomTabControl;
    // Puts the control into the loading state by hand, so a test can stand in for the streaming of
    // a form.
    void BeginLoading() { SetState(classes::csLoading); }
};

TEST_F(TabControlTest, ATabIndexSetWhileLoadingFiresNothingAndHoldsAfterwards)
{
    Fixed({{"A", 60}, {"B", 60}, {"C", 60}});
    // Built without Make, because the loading state must be set before the first tab is added.
    auto* control = new LoadingTabControl(form);
    control->SetParent(form);
    recorder.Attach(control);
    control->BeginLoading();
    for (const char* caption : {"A", "B", "C"}) {
        control->Tabs()->Add(caption);
    }
    control->SetTabIndex(2);
    // While loading, the index is only remembered and TabIndex stays -1. Loaded then applies the 2
    // without asking OnChanging or firing OnChange.
    EXPECT_EQ(control->TabIndex(), -1);
    control->Loaded();
    EXPECT_EQ(control->TabIndex(), 2);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(TabControlTest, CanCloseDecidesWhetherTheCloseButtonDeletesTheTab)
{
    Fixed({{"A", 60}, {"B", 60}});
    TclCustomTabControl* control = Make(300, 200, {"A", "B"});
    control->SetOptions(clPCOptionBit(pcoCloseButton));
    recorder.Attach(control);
    recorder.canClose = false;
    // The two tabs cover about 120 of the 300 pixels, so x = 290 hits the close button at the
    // right end of the row.
    Click(control, 290, 10);
    EXPECT_EQ(control->Tabs()->Count(), 2);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"canclose"}));
    recorder.log.clear();
    recorder.canClose = true;
    Click(control, 290, 10);
    EXPECT_EQ(control->Tabs()->Count(), 1);
    EXPECT_EQ(control->Tabs()->Strings(0), "B");
    // Closing the current tab reports the change but does not ask OnChanging. OnCanClose is the
    // one chance to refuse.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"canclose", "change"}));
}

struct FreeCase {
    // The event whose handler deletes the control, spelled as in the recorder's log.
    const char* at;
    // True clicks the close button, false clicks the second tab.
    bool close;
};

class FreeingHandlerTest : public TabControlTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeingHandlerTest, AHandlerThatFreesTheControlEndsTheProcessing)
{
    Fixed({{"A", 60}, {"B", 60}});
    TclCustomTabControl* control = Make(300, 200, {"A", "B"});
    recorder.Attach(control);
    recorder.freeOn = control;
    recorder.freeAt = GetParam().at;
    if (GetParam().close) {
        control->SetOptions(clPCOptionBit(pcoCloseButton));
        Click(control, 290, 10);
    } else {
        Click(control, 70, 10);
    }
    // The control pointer dangles from here on, so the checks ask just the recorder and the form.
    EXPECT_EQ(recorder.freeOn, nullptr) << "the handler ran";
    EXPECT_EQ(form->ControlCount(), 0);
}

// A close never asks OnChanging, so that pairing is left out: the handler would not run.
INSTANTIATE_TEST_SUITE_P(Handlers, FreeingHandlerTest,
                         ::testing::Values(FreeCase{"changing", false}, FreeCase{"change", false},
                                           FreeCase{"canclose", true}, FreeCase{"change", true}));

TEST_F(TabControlTest, HotTrackingRepaintsTheOldAndNewHotTab)
{
    TclCustomTabControl* control = MakeFive();
    control->SetHotTrack(true);
    const win::HWND hwnd = control->Handle();
    driver.MouseMove(hwnd, 70, 10);
    driver.Pump();
    EXPECT_EQ(control->HotTab(), 1);
    setup.repaints.clear();
    driver.MouseMove(hwnd, 130, 10);
    driver.Pump();
    EXPECT_EQ(control->HotTab(), 2);
    // The whole log is compared, so the old hot tab must come before the new one and any further
    // repaint fails the test.
    EXPECT_EQ(setup.repaints, (std::vector<std::pair<int, int>>{{1, clpcrHot}, {2, clpcrHot}}));
}

struct DrawRecorder {
    std::vector<int> drawn;
    bool leaveDefault = false;
    gui::TColor color = gui::clRed;
    void Draw(TclCustomTabControl*, TclTab* tab, bool& defaultDraw)
    {
        drawn.push_back(tab->Index());
        // False tells the control that the handler has drawn the tab. True lets the painter draw
        // it as usual.
        defaultDraw = leaveDefault;
    }
    void DrawEx(TclCustomTabControl*, TclTab*, gui::TFont* font) { font->SetColor(color); }
};

TEST_F(TabControlTest, AnOwnerDrawnTabIsLeftToTheHandler)
{
    setup.height = 20;
    TclCustomTabControl* control = Make(400, 200, {"Alpha", "Beta"});
    DrawRecorder draw;
    control->SetOwnerDraw(true);
    control->OnDrawTab = TclDrawTabEvent::Of<&DrawRecorder::Draw>(&draw);
    control->Tabs()->Tab(1)->SetColor(gui::clLime);
    const win::RECT beta = TabRect(control, 1);
    // Pixel repaints first, and that paint is what fills draw.drawn. The point lies two pixels
    // inside the corner, where the test painter's fill of the whole tab shows the tab's own
    // colour, clear of the caption.
    const win::DWORD before = Pixel(control, beta.right - 2, beta.bottom - 2);
    EXPECT_NE(before, gui::ColorToRGB(gui::clLime)) << "the handler drew it, not the painter";
    EXPECT_EQ(draw.drawn, (std::vector<int>{0, 1}));
    draw.leaveDefault = true;
    EXPECT_EQ(Pixel(control, beta.right - 2, beta.bottom - 2), gui::ColorToRGB(gui::clLime));
}

TEST_F(TabControlTest, DrawTabExChangesTheCaptionFont)
{
    setup.height = 20;
    TclCustomTabControl* control = Make(400, 200, {"WWWW"});
    DrawRecorder draw;
    control->OnDrawTabEx = TclDrawTabExEvent::Of<&DrawRecorder::DrawEx>(&draw);
    // This paint records the content rectangles read next. If tab 0 were not painted, the at call
    // would throw.
    control->Repaint();
    const win::RECT text = setup.contentRects.at(0).second;
    int red = 0;
    for (int y = text.top; y < text.bottom; ++y) {
        for (int x = text.left; x < text.right; ++x) {
            const win::DWORD pixel = win::TestDriver::PixelAt(control->Handle(), x, y);
            // Counts nearly pure red, which allows for smoothed glyph edges. (255, 0, 0) adds 1,
            // while white fails on green and blue and adds 0.
            red += win::GetRValue(pixel) > 200 && win::GetGValue(pixel) < 60 && win::GetBValue(pixel) < 60;
        }
    }
    EXPECT_GT(red, 5);
}

}  // namespace
}  // namespace pctest
