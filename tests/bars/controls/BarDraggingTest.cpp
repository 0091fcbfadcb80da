// Dragging a toolbar between the main window's docks: the stored bars may not change docking, so their
// drag never starts; a third, floating bar docks once the mouse has rested over a dock's zone, not while
// it moves or Ctrl is held; the zones reach past the docks' edges; Escape, with Alt held too, leaves the bar
// where it went.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/MainBarsForm.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDragging.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/win/Input.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Drives the toolbar drag loop with simulated mouse and keyboard input on a fake clock and checks
// where a bar ends up. SetUp builds and shows the main window, then looks up its manager, bars and
// top dock; AddFloatingBar supplies a bar that may be dragged. A test hands Drag a list of timed
// steps, which run while the loop is waiting for messages, so they can both send input and record
// the state in mid-drag. Once the loop has returned, the test compares those records with the
// final state.
class BarDraggingTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        window = reader.Read();
        window->SetBounds(50, 50, 600, 400);
        window->Show();
        driver.Pump();
        manager = bars::uxBarManagerOwnedBy(window.get());
        // A fatal failure in SetUp makes GoogleTest skip the test body but still call TearDown, so
        // the tests can use these pointers unchecked.
        ASSERT_NE(manager, nullptr);
        bars = manager->Bars();
        top = bars->DefaultDockControl(bars::dsTop);
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down; the raw pointers kept in the
        // fixture must not be used after this.
        window.reset();
        BarsTest::TearDown();
    }

    // A floating bar of four buttons, free to dock anywhere.
    bars::TuxBarControl* AddFloatingBar()
    {
        third = bars->AddBar();
        third->SetCaption("Third");
        for (int i = 0; i < 4; ++i) {
            auto* button = new bars::TuxBarButton(window.get());
            button->SetCaption("B" + std::to_string(i));
            third->ItemLinks()->AddItemLink(button);
        }
        third->SetFloatLeft(200);
        third->SetFloatTop(300);
        third->SetDockingStyle(bars::dsNone);
        third->SetVisible(true);
        // Lets the messages from showing the bar be handled before its control's window is used as
        // the mouse target.
        driver.Pump();
        // The drag begins with the mouse on the bar.
        driver.MouseMove(third->GetBarControl()->Handle(), 2, 2);
        driver.Pump();
        return third->GetBarControl();
    }
    struct Step {
        // Milliseconds after the step before.
        int after;
        // Runs inside the drag loop, so it may capture the test's locals by reference: they
        // outlive the call to Drag.
        std::function<void()> action;
    };
    // Runs the drag of the control; the loop's own wait for messages reaches each step.
    void Drag(bars::TuxBarControl* control, const std::vector<Step>& steps)
    {
        std::uint64_t at = clock.TickCount64();
        for (const Step& step : steps) {
            at += std::uint64_t(step.after);
            driver.At(at, step.action);
        }
        bars::uxBarRunBarDragLoop(control);
    }
    void MoveOver(gui::TWinControl* control, int x, int y) { driver.MouseMove(control->Handle(), x, y); }
    // Top left corner of the control's whole window in screen coordinates, the form in which the
    // zone tests take their points.
    win::POINT ScreenOf(gui::TWinControl* control) const
    {
        win::RECT rect{};
        win::GetWindowRect(control->Handle(), &rect);
        return {rect.left, rect.top};
    }

    MainBarsReader reader;
    // Holds the window for the length of one test; the pointers below are plain references that
    // nothing here deletes.
    std::unique_ptr<TMainBarsForm> window;
    bars::TuxBarManager* manager = nullptr;
    bars::TuxBars* bars = nullptr;
    bars::TuxDockControl* top = nullptr;
    bars::TuxBar* third = nullptr;
};

TEST_F(BarDraggingTest, ABarThatMayNotChangeDockingNeverStartsTheLoop)
{
    bars::TuxBarControl* menu = bars->GetBarAt(0)->GetBarControl();
    const win::RECT before = menu->BoundsRect();
    // No steps are queued, so nothing would end a drag: the call has to return by itself, leaving
    // no capture, moved bar or dragging flag behind.
    bars::uxBarRunBarDragLoop(menu);
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(menu->BoundsRect(), before);
    EXPECT_EQ(bars->MovingBarControl(), nullptr);
    EXPECT_EQ(bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging, 0);
}

TEST_F(BarDraggingTest, AFloatingBarDocksOnlyAfterTheMouseRestsOverTheDockForTheWaitingTime)
{
    bars::TuxBarControl* control = AddFloatingBar();
    // The step times below are built around this value: 20 ms of rest must fall short of it and 22
    // ms must exceed it.
    ASSERT_EQ(manager->WaitForDockingTime(), 21);
    std::vector<bars::TuxBarDockingStyle> seen;
    auto note = [&] { seen.push_back(third->DockingStyle()); };
    bool dragging = false;
    Drag(control, {
        {10,
         [&] {
             // Read in mid-drag, since both states are expected to be cleared again by the time
             // Drag returns.
             dragging = bars->DragLoopRunning() && (bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging);
             MoveOver(top, 100, 10);
         }},
        {10, note},  // 10 ms at rest
        {10,
         [&] {
             note();
             // The move comes 20 ms into the first rest. Had the wait not started again, it would
             // have run out 1 ms later and the next note, 10 ms on, would already show dsTop.
             MoveOver(top, 104, 10);  // 20 ms: the wait starts again
         }},
        {10, note},  // 10 ms after the move
        {10, note},  // 20 ms after it
        {2, note},   // 22 ms
        {10, [&] { driver.MouseUp(top->Handle(), win::TestDriver::Button::Left, 104, 10); }},
    });
    EXPECT_TRUE(dragging);
    EXPECT_EQ(seen, (std::vector<bars::TuxBarDockingStyle>{bars::dsNone, bars::dsNone, bars::dsNone, bars::dsNone,
                                                           bars::dsTop}));
    EXPECT_EQ(third->DockingStyle(), bars::dsTop);
    EXPECT_FALSE(bars->DragLoopRunning());
    EXPECT_EQ(bars->MovingBarControl(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging, 0);
}

TEST_F(BarDraggingTest, CtrlKeepsTheBarFloatingAndPressingOrReleasingItAloneDecidesAgain)
{
    bars::TuxBarControl* control = AddFloatingBar();
    std::vector<bars::TuxBarDockingStyle> seen;
    // The 40 ms rests are well past the 21 ms docking time, so a bar still floating after the
    // first one is held back by Ctrl and not by the wait. The last check comes just 10 ms after
    // Ctrl goes down again, so undocking does not need a full wait.
    Drag(control, {
        {10, [&] { driver.KeyDown(win::VK_CONTROL); }},
        {10, [&] { MoveOver(top, 100, 10); }},
        {40,
         [&] {
             seen.push_back(third->DockingStyle());  // at rest over the dock, Ctrl held
             driver.KeyUp(win::VK_CONTROL);
         }},
        {40,
         [&] {
             seen.push_back(third->DockingStyle());  // Ctrl released alone, then at rest
             driver.KeyDown(win::VK_CONTROL);
         }},
        {10,
         [&] {
             seen.push_back(third->DockingStyle());  // Ctrl pressed alone
             driver.KeyUp(win::VK_CONTROL);
             driver.PressKey(win::VK_ESCAPE);
         }},
    });
    EXPECT_EQ(seen, (std::vector<bars::TuxBarDockingStyle>{bars::dsNone, bars::dsTop, bars::dsNone}));
}

// Points 20 and 30 pixels left of the top dock fall on either side of the limit. The left dock's
// point 20 pixels above its top edge is outside, so its zone does not stretch upwards that far.
TEST_F(BarDraggingTest, TheDockingZoneReachesTwentyThreePixelsPastTheDocksEdges)
{
    AddFloatingBar();
    bars::TuxDockControl* left = bars->DefaultDockControl(bars::dsLeft);
    ASSERT_NE(left, nullptr);
    const win::POINT topLeft = ScreenOf(top);
    const win::POINT leftTop = ScreenOf(left);
    const struct {
        bars::TuxDockControl* dock;
        win::POINT point;
        bool inside;
    } cases[] = {
        {top, {topLeft.x - 20, topLeft.y + 5}, true},
        {top, {topLeft.x - 30, topLeft.y + 5}, false},
        {top, {topLeft.x + 50, topLeft.y - 20}, true},
        {left, {leftTop.x + 2, leftTop.y - 20}, false},
        {left, {leftTop.x + 20, leftTop.y + 30}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarIsPointInDockingZone(c.dock, c.point), c.inside)
            << (c.dock == top ? "top " : "left ") << c.point.x << "," << c.point.y;
    }
    bars::TuxDockControl* found = nullptr;
    const win::POINT both{leftTop.x + 5, leftTop.y + 5};
    // The point must lie in both zones, or the result below would say nothing about which dock
    // takes precedence.
    ASSERT_TRUE(bars::uxBarIsPointInDockingZone(top, both));
    ASSERT_TRUE(bars::uxBarIsPointInDockingZone(left, both));
    EXPECT_EQ(bars::uxBarFindDockingTarget(third, both, found), bars::dsLeft) << "the left dock is asked first";
    EXPECT_EQ(found, left);
}

TEST_F(BarDraggingTest, ABarDraggedOutOfItsDockFloatsShowingEveryLink)
{
    bars::TuxBarControl* control = AddFloatingBar();
    third->SetDockingStyle(bars::dsTop);
    driver.Pump();
    // Fetched again because the bar has been docked since; the control returned for the floating
    // bar is not relied on. The mouse is then put on the bar at its new place.
    control = third->GetBarControl();
    ASSERT_EQ(control->DockControl(), top);
    // Hides two of the four buttons while docked, so that the count of 4 at the end shows the
    // limit no longer applies once the bar floats.
    third->ItemLinks()->SetShownLimit(2);
    ASSERT_EQ(third->ItemLinks()->ShownLinkCount(), 2);
    driver.MouseMove(control->Handle(), 2, 2);
    driver.Pump();

    // The release comes 10 ms after the move, less than the docking time, so floating a docked bar
    // takes effect without that wait.
    Drag(control, {
        {10, [&] { MoveOver(window.get(), 300, 300); }},
        {10, [&] { driver.MouseUp(window->Handle(), win::TestDriver::Button::Left, 300, 300); }},
    });
    EXPECT_FALSE(bars->DragLoopRunning());
    EXPECT_EQ(third->DockingStyle(), bars::dsNone);
    EXPECT_EQ(third->ItemLinks()->ShownLinkCount(), 4);
}

// With Alt held the keys come as system keys; Escape ends the drag all the same.
TEST_F(BarDraggingTest, EscapeLeavesTheBarWhereItWasLastMoved)
{
    bars::TuxBarControl* control = AddFloatingBar();
    const struct {
        const char* what;
        bool alt;
        win::POINT to;
    } cases[] = {
        {"alone", false, {300, 250}},
        {"with Alt held", true, {250, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, because the second drag starts where Escape left the bar in the
        // first.
        const win::POINT start = ScreenOf(control);
        win::POINT moved{};
        Drag(control, {
            {10,
             [&] {
                 if (c.alt) {
                     driver.KeyDown(win::VK_MENU);
                 }
                 MoveOver(window.get(), c.to.x, c.to.y);
             }},
            {10,
             [&] {
                 // Taken just before Escape, so the checks below compare the position before and
                 // after the key.
                 moved = ScreenOf(control);
                 driver.PressKey(win::VK_ESCAPE);
             }},
        });
        // Sent in both cases, so that Alt is not left held for later input.
        driver.KeyUp(win::VK_MENU);
        driver.Pump();
        // Proves the drag really moved the bar; without it the two position checks would also pass
        // for a bar that never left its start.
        EXPECT_NE(moved.x, start.x);
        EXPECT_EQ(ScreenOf(control).x, moved.x);
        EXPECT_EQ(ScreenOf(control).y, moved.y);
        EXPECT_EQ(third->DockingStyle(), bars::dsNone);
        EXPECT_FALSE(bars->DragLoopRunning());
    }
}

}  // namespace
}  // namespace barstest
