// The bar control's input: hot tracking by the mouse, menu mode and its keys, the chain of open bar
// controls, moving between bars and managers of one form, right clicks and customising clicks. Two test
// toolbars on one form, driven by the test driver.

#include "tests/bars/support/BarControlFixture.h"

#include "bars/model/manager/uxBarHooks.h"

#include "platform/gui/controls/Panel.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

namespace barstest {
namespace {

// Sends mouse and keyboard messages to toolbar windows and checks the outcome in three places: the
// bar's selected item control, the active bar that uxBarActiveBarControl reports, and the call log
// the test item controls keep. MakeTwoBars builds the common scene; tests with other needs call
// MakeLinks and MakeBar themselves. Posted or driven input is followed by driver.Pump before the
// checks, while Key uses SendMessage and has done its work on return. SelectItemControl also puts
// the bar in menu mode, which is how many tests begin, and ClearSelection ends it so that one case
// does not leak into the next.
class BarInputTest : public BarControlTest {
protected:
    // Two toolbars one above the other: File, Format, Edit and Alpha, Beta.
    void MakeTwoBars()
    {
        MakeManagedForm(400, 200);
        // File and Fonts share the letter F, while Format answers to O and Edit alone to E; the
        // accelerator test depends on this. Laid side by side the items start at x = 0, 40, 90 and
        // 130, so a point at x = 50 is on Format.
        first = MakeLinks(manager, {{"&File", 40, 20}, {"F&ormat", 50, 20}, {"&Edit", 40, 20}, {"&Fonts", 40, 20}});
        second = MakeLinks(manager, {{"&Alpha", 40, 20}, {"&Beta", 40, 20}});
        firstBar = MakeBar(first, {0, 0, 300, 20}, &colors);
        // Twenty pixels of bare form lie between the bars, which end at y = 20 and start at y =
        // 40.
        secondBar = MakeBar(second, {0, 40, 300, 60}, &colors);
    }
    // A key as the bars' keyboard hook hands it to the bar in menu mode.
    static void Key(bars::TCustomuxBarControl* bar, win::UINT vk)
    {
        // Sent straight to the bar's window, so the bar needs no keyboard focus and the result can
        // be checked at once. The last argument is a repeat count of 1.
        win::SendMessage(bar->Handle(), win::WM_KEYDOWN, vk, 1);
    }

    TestItemLinks* first = nullptr;
    // Stays null in the tests that build a single bar; those fill just the links and the bar of
    // the first pair.
    TestItemLinks* second = nullptr;
    TestBarControl* firstBar = nullptr;
    TestBarControl* secondBar = nullptr;
};

TEST_F(BarInputTest, HoveringSelectsByMouseAndLeavingClearsIt)
{
    MakeTwoBars();
    driver.MouseMove(firstBar->Handle(), 50, 10);
    driver.Pump();
    TestItemControl* format = first->Control(1);
    EXPECT_EQ(firstBar->GetSelectedControl(), format);
    EXPECT_TRUE(format->SelectedByMouse());
    EXPECT_EQ(firstBar->ViewState(), bars::bvsHot);
    EXPECT_EQ(format->CountOf("MouseEnter"), 1);
    EXPECT_EQ(format->CountOf("Activate"), 1);

    // A move message without movement changes nothing.
    const std::vector<std::string> before = format->calls;
    // Posted by hand with the point the cursor is already at. The whole call log is compared
    // afterwards, so even a repeated MouseEnter would fail the test.
    win::PostMessage(firstBar->Handle(), win::WM_MOUSEMOVE, 0, win::MAKELPARAM(50, 10));
    driver.Pump();
    EXPECT_EQ(format->calls, before);
    EXPECT_EQ(firstBar->GetSelectedControl(), format);

    firstBar->MouseLeaveHandling();
    EXPECT_EQ(firstBar->GetSelectedControl(), nullptr);
    EXPECT_EQ(firstBar->ViewState(), bars::bvsNormal);
    // The point (-1, -1) lies outside the client area, so no position inside the bar can be
    // mistaken for the last one seen.
    EXPECT_EQ(firstBar->LastMousePosition(), (win::POINT{-1, -1}));
    EXPECT_EQ(format->CountOf("MouseLeave"), 1);
    EXPECT_EQ(format->CountOf("Deactivate"), 1);
}

TEST_F(BarInputTest, AcceleratorsSelectSharedLettersInTurnAndExecuteUniqueOnes)
{
    MakeTwoBars();
    // Starting on Format, index 1, shows that the search begins after the selection: the first F
    // finds Fonts at index 3, and the second wraps round to File at index 0.
    bars::TCustomuxBarControl::ActivateWithItemControl(first->Control(1));
    ASSERT_TRUE(firstBar->Active());
    ASSERT_EQ(bars::uxBarActiveBarControl(), firstBar);

    Key(firstBar, 'F');
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(3)) << "the next F after the selection";
    Key(firstBar, 'F');
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(0));
    // A shared letter moves the selection without executing, since the user may still want the
    // other item.
    EXPECT_EQ(first->Control(0)->CountOf("Click") + first->Control(3)->CountOf("Click"), 0);

    Key(firstBar, 'E');
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(2));
    // With one item for the letter there is nothing to choose between, so the key selects Edit and
    // clicks it in the same step.
    EXPECT_EQ(first->Control(2)->CountOf("Click"), 1);

    // Keys whose character is no digit or capital do nothing.
    for (win::UINT vk : {win::UINT(win::VK_OEM_COMMA), win::UINT(win::VK_SPACE), win::UINT(win::VK_F5)}) {
        // The selection is still on Edit from the step before, so a key that wrongly moved it
        // would show. VK_F5 has the value 0x74, which read as a character is a lower-case t.
        Key(firstBar, vk);
        EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(2)) << vk;
    }
}

TEST_F(BarInputTest, ALetterWhoseLinksAreAllDisabledSelectsNothing)
{
    MakeManagedForm(400, 200);
    // The last two values of an item are whether it starts a group and whether it is enabled. Both
    // G items are disabled, so the letter has matches but none that may be selected.
    first = MakeLinks(manager, {{"&Open", 40, 20}, {"&Gone", 40, 20, false, false}, {"&Going", 40, 20, false, false}});
    firstBar = MakeBar(first, {0, 0, 300, 20}, &colors);
    firstBar->SelectItemControl(first->Control(0));
    Key(firstBar, 'G');
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(0));
    EXPECT_EQ(first->Control(1)->CountOf("Click") + first->Control(2)->CountOf("Click"), 0);
}

TEST_F(BarInputTest, ArrowsMoveAlongTheBarAndTurnOnAVerticalOne)
{
    MakeTwoBars();
    const struct {
        bool vertical;
        // On a vertical bar Down and Right both go forward and Up and Left both go back.
        win::UINT key;
        int expected;
    } cases[] = {
        {false, win::VK_RIGHT, 2}, {false, win::VK_LEFT, 0}, {false, win::VK_HOME, 0}, {false, win::VK_END, 3},
        {true, win::VK_DOWN, 2},   {true, win::VK_RIGHT, 2}, {true, win::VK_UP, 0},   {true, win::VK_LEFT, 0},
    };
    for (const auto& c : cases) {
        firstBar->vertical = c.vertical;
        // Starting again from index 1 keeps the cases independent, and it has a neighbour on both
        // sides: forward gives 2, back gives 0, Home 0 and End 3.
        firstBar->SelectItemControl(first->Control(1));
        Key(firstBar, c.key);
        EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(c.expected)) << c.vertical << " key " << c.key;
    }
    firstBar->vertical = false;
    firstBar->SelectItemControl(first->Control(3));
    Key(firstBar, win::VK_RIGHT);
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(0)) << "wraps round";
}

TEST_F(BarInputTest, AltEndsMenuModeAndF10OnlyWhenItIsTheMenuKey)
{
    MakeTwoBars();
    const struct {
        win::UINT key;
        bool useF10;
        bool stillActive;
    } cases[] = {
        {win::VK_MENU, true, false},
        {win::VK_F10, true, false},
        {win::VK_F10, false, true},
    };
    for (const auto& c : cases) {
        manager->SetUseF10ForMenu(c.useF10);
        // The bar is put back in menu mode for each case, because the key of the case before may
        // have ended it.
        firstBar->SelectItemControl(first->Control(0));
        ASSERT_TRUE(firstBar->Active());
        Key(firstBar, c.key);
        EXPECT_EQ(firstBar->Active(), c.stillActive) << c.key << c.useF10;
        EXPECT_EQ(bars::uxBarActiveBarControl(), c.stillActive ? firstBar : nullptr);
        // Needed after the last case, where F10 is not the menu key and the bar is still active.
        firstBar->ClearSelection();
    }
}

TEST_F(BarInputTest, EscapeClosesOneLevelAndAClickTheWholeChain)
{
    MakeTwoBars();
    // Makes the second bar a child of the first, as an open submenu is of the bar it came from.
    secondBar->SetParentBar(firstBar);
    for (bool byEscape : {true, false}) {
        firstBar->SelectItemControl(first->Control(0));
        // The parent is selected first and the child second, so both are active and the child, as
        // the end of the chain, is the one reported as active.
        secondBar->SelectItemControl(second->Control(0));
        ASSERT_EQ(bars::uxBarActiveBarControl(), secondBar);
        if (byEscape) {
            secondBar->CloseByEscape();
        } else {
            secondBar->CloseControl();
        }
        EXPECT_FALSE(secondBar->Active());
        EXPECT_EQ(firstBar->Active(), byEscape);
        // After one level is closed the parent takes over as the active bar; after the whole chain
        // is closed there is none.
        EXPECT_EQ(bars::uxBarActiveBarControl(), byEscape ? firstBar : nullptr);
        firstBar->ClearSelection();
    }
    // Both directions of the link are undone, the child's parent and the parent's child, so
    // neither bar refers to the other at teardown.
    secondBar->SetParentBar(nullptr);
    firstBar->SetChildBar(nullptr);
}

TEST_F(BarInputTest, WhileOneBarIsActiveTheOtherIgnoresTheMouse)
{
    MakeTwoBars();
    firstBar->SelectItemControl(first->Control(0));
    driver.MouseMove(secondBar->Handle(), 50, 10);
    driver.Pump();
    EXPECT_EQ(secondBar->GetSelectedControl(), nullptr);
    EXPECT_EQ(second->Control(1)->CountOf("MouseEnter"), 0);
    firstBar->ClearSelection();
    // One pixel further than before, because a move message that brings no movement is ignored.
    // Both x = 50 and x = 51 are on Beta, which covers 40 to 80.
    driver.MouseMove(secondBar->Handle(), 51, 10);
    driver.Pump();
    EXPECT_EQ(secondBar->GetSelectedControl(), second->Control(1));
}

TEST_F(BarInputTest, ClickingABarNeverActivatesItsWindow)
{
    MakeTwoBars();
    form->SetFocus();
    driver.Pump();
    const win::HWND focused = win::GetFocus();
    // In Windows the answer 3 to this message is MA_NOACTIVATE: the window is not activated, but
    // the click still reaches it.
    EXPECT_EQ(win::SendMessage(firstBar->Handle(), win::WM_MOUSEACTIVATE, win::WPARAM(form->Handle()),
                               win::MAKELPARAM(win::HTCLIENT, win::WM_LBUTTONDOWN)),
              3);
    // A driven click follows the direct question, to show that the focus really stays where it
    // was.
    driver.Click(firstBar->Handle(), win::TestDriver::Button::Left, 10, 10);
    driver.Pump();
    EXPECT_EQ(win::GetFocus(), focused);
}

TEST_F(BarInputTest, AClickOnTheSelectedItemOfAnActiveBarExecutesItAndADisabledOneEndsMenuMode)
{
    MakeManagedForm(400, 200);
    first = MakeLinks(manager, {{"&File", 40, 20}, {"&Gone", 40, 20, false, false}});
    firstBar = MakeBar(first, {0, 0, 300, 20}, &colors);
    firstBar->SelectItemControl(first->Control(0));
    driver.MouseMove(firstBar->Handle(), 10, 10);
    driver.Click(firstBar->Handle(), win::TestDriver::Button::Left, 10, 10);
    driver.Pump();
    EXPECT_EQ(first->Control(0)->CountOf("Click"), 1);

    firstBar->SelectItemControl(first->Control(0));
    ASSERT_TRUE(firstBar->Active());
    // The point x = 50 is on the disabled Gone, which covers 40 to 80. The bar is active at this
    // moment, so the click ends menu mode instead of executing something.
    driver.Click(firstBar->Handle(), win::TestDriver::Button::Left, 50, 10);
    driver.Pump();
    EXPECT_FALSE(firstBar->Active());
}

TEST_F(BarInputTest, AHandlerThatFreesTheBarOrItsManagerEndsAtTheWeakLink)
{
    enum Freed { freesBar, freesManager };
    enum Way { byClick, byKey };
    for (Freed freed : {freesBar, freesManager}) {
        for (Way way : {byClick, byKey}) {
            MakeManagedForm(400, 200);
            first = MakeLinks(manager, {{"&File", 40, 20}});
            firstBar = MakeBar(first, {0, 0, 300, 20}, &colors);
            // Watches the bar without owning it and tests false once the bar is freed, so the
            // check after the click need not touch the bar pointer.
            const controls::TclObjectLinkHolder firstBarAlive(firstBar);
            // Runs in the middle of the bar's own click or key handling, so when it returns the
            // bar that called it no longer exists.
            first->Control(0)->onClick = [&] {
                if (freed == freesBar) {
                    delete firstBar;
                } else {
                    delete manager;
                    manager = nullptr;
                }
            };
            firstBar->SelectItemControl(first->Control(0));
            if (way == byClick) {
                driver.MouseMove(firstBar->Handle(), 10, 10);
                driver.Click(firstBar->Handle(), win::TestDriver::Button::Left, 10, 10);
            } else {
                // File is the one item with the letter F, so the key executes it and reaches the
                // same handler as the click.
                Key(firstBar, 'F');
            }
            driver.Pump();
            // In the freesManager case nobody deletes the bar directly, so this also shows that
            // the manager takes its bars with it.
            EXPECT_FALSE(firstBarAlive) << freed << way;
            EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
            // Each of the four passes builds its own form, so this one goes before the next is
            // made.
            delete form;
            form = nullptr;
        }
    }
}

TEST_F(BarInputTest, RightClicksOpenTheContextPopupOnPressOrOnRelease)
{
    MakeTwoBars();
    const struct {
        bars::TuxBarControlKind kind;
        // Both counts are running totals since the case began: 1 and 1 means opened on the press
        // and not again on the release, 0 and 1 means opened on the release.
        int afterPress;
        int afterRelease;
    } cases[] = {{0, 1, 1}, {0x13 | bars::bckContextPopupOnRelease, 0, 1}};
    for (const auto& c : cases) {
        firstBar->controlKind = c.kind;
        firstBar->contextPopups = 0;
        driver.MouseMove(firstBar->Handle(), 10, 10);
        driver.MouseDown(firstBar->Handle(), win::TestDriver::Button::Right, 10, 10);
        driver.Pump();
        EXPECT_EQ(firstBar->contextPopups, c.afterPress) << c.kind;
        driver.MouseUp(firstBar->Handle(), win::TestDriver::Button::Right, 10, 10);
        driver.Pump();
        EXPECT_EQ(firstBar->contextPopups, c.afterRelease) << c.kind;
    }
}

// A toolbar that notes the message its press handling sees.
class PressBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    void HandleMouseDown(gui::TMouseButton button, gui::TShiftState shift, win::POINT point,
                         bars::TuxBarItemControl* itemControl, bool inClient) override
    {
        // Noted before the base class runs, so it is the message as the press handling finds it on
        // entry.
        seen = currentMessage_.Msg;
        TestBarControl::HandleMouseDown(button, shift, point, itemControl, inClient);
    }
    win::UINT seen = 0;
};

TEST_F(BarInputTest, DoubleClicksReachThePressHandlingAsSingleOnes)
{
    MakeManagedForm(400, 200);
    first = MakeLinks(manager, {{"&File", 40, 20}});
    // MakeBar would create a plain TestBarControl, so the steps of creating, placing and showing
    // are done here by hand.
    auto* bar = new PressBar(manager, first, &colors);
    bar->SetParent(form);
    bar->SetBounds(0, 0, 300, 20);
    bar->SetVisible(true);
    driver.Pump();
    bar->InvalidateAll();
    const std::pair<win::UINT, win::UINT> cases[] = {
        {win::WM_LBUTTONDBLCLK, win::WM_LBUTTONDOWN},
        {win::WM_RBUTTONDBLCLK, win::WM_RBUTTONDOWN},
        {win::WM_MBUTTONDBLCLK, win::WM_MBUTTONDOWN},
        {win::WM_LBUTTONDOWN, win::WM_LBUTTONDOWN},
    };
    for (const auto& [sent, seen] : cases) {
        // Cleared so that a message which never reaches the handler cannot pass with the value of
        // the case before.
        bar->seen = 0;
        driver.MouseMove(bar->Handle(), 10, 10);
        win::SendMessage(bar->Handle(), sent, 0, win::MAKELPARAM(10, 10));
        EXPECT_EQ(bar->seen, seen) << sent;
        win::SendMessage(bar->Handle(), win::WM_LBUTTONUP, 0, win::MAKELPARAM(10, 10));
        bar->ClearSelection();
    }
    delete bar;
}

TEST_F(BarInputTest, CustomisingClicksChooseTheirSelectionOperation)
{
    MakeTwoBars();
    const struct {
        gui::TMouseButton button;
        gui::TShiftState shift;
        // Shift counts with the left button: it gives 1 on a selected item and 0 on an unselected
        // one. Adding Ctrl, or using the middle button, gives 2, the same as a plain left click.
        bool selected;
        bool complex;
        int operation;
    } cases[] = {
        {gui::mbRight, 0, true, false, 0},
        {gui::mbRight, 0, true, true, 2},
        {gui::mbRight, 0, false, false, 2},
        {gui::mbLeft, gui::With(0, gui::ssShift), true, false, 1},
        {gui::mbLeft, gui::With(0, gui::ssShift), false, false, 0},
        {gui::mbLeft, gui::With(gui::With(0, gui::ssShift), gui::ssCtrl), true, false, 2},
        {gui::mbLeft, 0, true, false, 2},
        {gui::mbMiddle, gui::With(0, gui::ssShift), true, false, 2},
    };
    for (const auto& c : cases) {
        // Asks for the decision directly; no click is made and no selection changes.
        EXPECT_EQ(firstBar->SelectionOperationFor(c.button, c.shift, c.selected, c.complex), c.operation)
            << c.button << " " << int(c.shift) << c.selected << c.complex;
    }
}

// Bars of a manager as the bar model lists them.
TestBars* ListBars(bars::TuxBarManager* owner, const std::vector<std::pair<TestBarControl*, TestItemLinks*>>& shown,
                   std::vector<std::unique_ptr<TestBar>>& keep)
{
    auto* list = new TestBars;
    for (const auto& [control, links] : shown) {
        // The vector owns the bars and the list holds plain pointers to them. Growing the vector
        // moves the unique_ptrs but not the bars, so those pointers stay valid while keep lives.
        keep.push_back(std::make_unique<TestBar>(owner, "Bar", links));
        control->bar = keep.back().get();
        list->bars.push_back(keep.back().get());
    }
    owner->SetBars(list);
    return list;
}

TEST_F(BarInputTest, CtrlTabGoesOnToTheNextBarOfTheFormsManagers)
{
    MakeTwoBars();
    auto* panel = new gui::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 100, 300, 60);
    driver.Pump();
    // A second manager on the same form, owned by the panel, so that the walk has to cross from
    // one manager to another.
    auto* other = new bars::TuxBarManager(panel);
    TestItemLinks* third = MakeLinks(other, {{"&Gamma", 40, 20}});
    TestBarControl* thirdBar = MakeBar(third, {0, 70, 300, 90}, &colors);
    std::vector<std::unique_ptr<TestBar>> keep;
    ListBars(manager, {{firstBar, first}, {secondBar, second}}, keep);
    ListBars(other, {{thirdBar, third}}, keep);
    manager->SetFocusedBarControl(thirdBar);
    other->SetFocusedBarControl(thirdBar);

    thirdBar->SelectItemControl(third->Control(0));
    const win::LPARAM ctrl = 1;
    win::BYTE state[256] = {};
    // The high bit of a key's byte marks it as held down. Ctrl reaches the bar through this state,
    // not through the message, whose last parameter is just a repeat count of 1.
    state[win::VK_CONTROL] = 0x80;
    win::SetKeyboardState(state);
    win::SendMessage(thirdBar->Handle(), win::WM_KEYDOWN, win::VK_TAB, ctrl);
    EXPECT_FALSE(thirdBar->Active());
    // The third bar is the only one of the second manager, so the walk wraps round to the first
    // manager and selects that bar's first item.
    EXPECT_TRUE(firstBar->Active()) << "the first bar of the first manager";
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(0));
    state[win::VK_CONTROL] = 0;
    win::SetKeyboardState(state);
    firstBar->ClearSelection();
    delete thirdBar;
}

TEST_F(BarInputTest, CtrlTabOnTheOnlyBarChangesNothing)
{
    MakeManagedForm(400, 200);
    first = MakeLinks(manager, {{"&File", 40, 20}, {"&Edit", 40, 20}});
    firstBar = MakeBar(first, {0, 0, 300, 20}, &colors);
    std::vector<std::unique_ptr<TestBar>> keep;
    ListBars(manager, {{firstBar, first}}, keep);
    manager->SetFocusedBarControl(firstBar);
    // Selecting index 1 rather than 0 tells "nothing happened" apart from the bar being entered
    // afresh, which would select its first item.
    firstBar->SelectItemControl(first->Control(1));
    win::BYTE state[256] = {};
    state[win::VK_CONTROL] = 0x80;
    win::SetKeyboardState(state);
    win::SendMessage(firstBar->Handle(), win::WM_KEYDOWN, win::VK_TAB, 1);
    // Released again so that later tests do not find Ctrl held down.
    state[win::VK_CONTROL] = 0;
    win::SetKeyboardState(state);
    EXPECT_TRUE(firstBar->Active());
    EXPECT_EQ(firstBar->GetSelectedControl(), first->Control(1));
}

}  // namespace
}  // namespace barstest
