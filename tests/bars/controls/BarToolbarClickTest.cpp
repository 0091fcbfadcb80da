// ClickCounter on the buttons of a real toolbar: the press puts the toolbar in menu mode with the button
// selected and the toolbar downed, the release runs the item once and ends menu mode; leaving menu mode
// closes an open drop-down; the highlight goes with the mouse or the keyboard from one toolbar to the next.

#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/DockedBarsFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace barstest {
namespace {

using ToolbarClickTest = DockedBarsTest;

TEST_F(ToolbarClickTest, APressSelectsTheButtonInMenuModeAndTheReleaseRunsItOnce)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::TuxBarControl* toolbar = Control(bars[0]);
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(1);
    ClickCounter clicks;
    link->Item()->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    const win::RECT rect = link->ItemRect();
    const win::POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The mouse is moved over the button before the press, as a real one would be. The item's
    // rectangle is used as it stands, in the toolbar's own client coordinates.
    driver.MouseMove(toolbar->Handle(), middle.x, middle.y);
    driver.Pump();

    driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, middle.x, middle.y);
    driver.Pump();
    // The button is still held here, so these checks see the state between press and release: menu
    // mode has begun, but the item has not run.
    EXPECT_TRUE(toolbar->Active());
    EXPECT_TRUE(toolbar->Downed());
    EXPECT_EQ(toolbar->GetSelectedControl(), link->Control());
    EXPECT_EQ(manager->FocusedBarControl(), toolbar);
    EXPECT_EQ(clicks.count, 0) << "not on the press";

    driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, middle.x, middle.y);
    driver.Pump();
    EXPECT_EQ(clicks.count, 1);
    // The release has to undo everything the press set up, down to the manager's focused bar, or
    // the next press would start from a stale menu mode.
    EXPECT_FALSE(toolbar->Active());
    EXPECT_FALSE(toolbar->Downed());
    EXPECT_EQ(manager->FocusedBarControl(), nullptr);
}

TEST_F(ToolbarClickTest, AToolbarEnteringMenuModeTakesTheHighlightFromTheBarUnderTheMouse)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {1, 0, 2}});
    bars::TuxBarControl* hovered = Control(bars[0]);
    bars::TuxBarControl* entered = Control(bars[1]);
    const win::RECT rect = bars[0]->ItemLinks()->At(0)->ItemRect();
    driver.MouseMove(hovered->Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    driver.Pump();
    // Both preconditions are asserted, since the later checks for no highlight and no tracking
    // would pass without proving anything if the hover had never taken hold.
    ASSERT_EQ(hovered->GetSelectedControl(), bars[0]->ItemLinks()->At(0)->Control());
    ASSERT_TRUE(manager->IsMouseTrackingControl(hovered));

    // No control is named, and the toolbar enters menu mode with its first link's control
    // selected. The mouse stays over the other bar, so that bar loses its highlight without any
    // mouse message.
    entered->SelectItemControl(nullptr);
    EXPECT_EQ(hovered->GetSelectedControl(), nullptr) << "one highlight at a time";
    EXPECT_FALSE(manager->IsMouseTrackingControl(hovered));
    EXPECT_EQ(entered->GetSelectedControl(), bars[1]->ItemLinks()->At(0)->Control());
    EXPECT_TRUE(entered->Active());
    // Ends the selection made by hand above, so that the toolbar does not go into the fixture's
    // teardown still selected.
    entered->ClearSelection();
}

TEST_F(ToolbarClickTest, TheMouseMovingStraightOntoAnotherToolbarTakesTheHighlightAlong)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {1, 0, 2}});
    bars::TuxBarControl* left = Control(bars[0]);
    bars::TuxBarControl* reached = Control(bars[1]);
    const win::RECT rect = bars[0]->ItemLinks()->At(0)->ItemRect();
    const win::POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    driver.MouseMove(left->Handle(), middle.x, middle.y);
    driver.Pump();
    ASSERT_NE(left->GetSelectedControl(), nullptr);

    // The point was worked out on the first bar but is sent to the second one. It lands on that
    // bar's first button because both bars are filled alike. No move over the form comes between,
    // and the clock is not advanced, so the old highlight must go with the move itself.
    driver.MouseMove(reached->Handle(), middle.x, middle.y);
    driver.Pump();
    EXPECT_EQ(reached->GetSelectedControl(), bars[1]->ItemLinks()->At(0)->Control());
    EXPECT_EQ(left->GetSelectedControl(), nullptr) << "one highlight at a time";
    EXPECT_TRUE(manager->IsMouseTrackingControl(reached));
}

TEST_F(ToolbarClickTest, TheHighlightGoesOnceTheMouseLeftTheToolbar)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::TuxBarControl* toolbar = Control(bars[0]);
    const win::RECT rect = bars[0]->ItemLinks()->At(0)->ItemRect();
    driver.MouseMove(toolbar->Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    driver.Pump();
    ASSERT_NE(toolbar->GetSelectedControl(), nullptr);

    // The move goes to the form, so the toolbar gets no mouse move of its own that would tell it
    // the mouse has gone. The clock is therefore advanced by 100 before the highlight is checked,
    // where the other tests only pump.
    driver.MouseMove(form->Handle(), 300, 250);
    driver.AdvanceBy(100);
    EXPECT_EQ(toolbar->GetSelectedControl(), nullptr);
    EXPECT_FALSE(manager->IsMouseTrackingControl(toolbar));
}

TEST_F(ToolbarClickTest, LeavingMenuModeClosesTheOpenDropDownAndLetsTheToolbarUp)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::TuxBarControl* toolbar = Control(bars[0]);
    auto* menu = new bars::TuxBarPopupMenu(form);
    auto* entry = new bars::TuxBarButton(form);
    entry->SetCaption("Entry");
    menu->ItemLinks()->AddItemLink(entry);
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(0);
    auto* button = dynamic_cast<bars::TuxBarButton*>(link->Item());
    ASSERT_NE(button, nullptr);
    // The style and the menu are both set before the parts are worked out, as a drop-down button
    // is split in two: part 0 is the button proper and part 1 the arrow.
    button->SetButtonStyle(bars::bsDropDown);
    button->SetDropDownMenu(menu);
    driver.Pump();
    auto* control = dynamic_cast<bars::TuxBarButtonControl*>(link->Control());
    ASSERT_NE(control, nullptr);
    // Fills the part rectangles explicitly, so that the arrow's place is current for the new
    // style. The count is asserted before index 1 is read.
    control->CalcParts();
    ASSERT_EQ(control->PartRects().size(), 2u);
    const win::RECT arrow = control->PartRects()[1];
    const win::POINT at{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    driver.MouseMove(toolbar->Handle(), at.x, at.y);
    // The press alone opens the menu. The mouse button stays down until the end of the test, so
    // menu mode is left below by the call and not by a release.
    driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, at.x, at.y);
    driver.Pump();
    ASSERT_TRUE(toolbar->Active());
    ASSERT_TRUE(control->IsDroppedDown());

    toolbar->SetActiveState(false);
    EXPECT_FALSE(control->IsDroppedDown());
    EXPECT_FALSE(toolbar->Active());
    EXPECT_FALSE(toolbar->Downed());
    EXPECT_EQ(manager->FocusedBarControl(), nullptr);
    // Lets the mouse button go only after the checks, so that the test does not end with it still
    // held.
    driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, at.x, at.y);
    driver.Pump();
}

// While customising, a press chooses the button's link for the design, runs nothing and arms a drag of
// it, which starts only once the mouse leaves the drag rectangle around the press; a press on another
// toolbar moves the design choice there.
TEST_F(ToolbarClickTest, ACustomisingPressChoosesTheDesignLinkAndArmsItsDrag)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {1, 0, 2}});
    bars::TuxBarControl* first = Control(bars[0]);
    bars::TuxBarControl* second = Control(bars[1]);
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(1);
    ClickCounter clicks;
    link->Item()->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    // Set after the click handler is attached, so a count of zero at the end means that the press
    // ran nothing, not that nobody was listening.
    manager->SetCustomizing(true);
    driver.Pump();
    const win::RECT rect = link->ItemRect();
    const win::POINT press{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};

    driver.MouseDown(first->Handle(), win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    EXPECT_EQ(manager->SelectedDesignLink(), link);
    EXPECT_EQ(first->GetDesignSelectedControl(), link->Control());
    EXPECT_EQ(second->GetDesignSelectedControl(), nullptr);
    EXPECT_EQ(manager->DraggedItemLink(), link);
    EXPECT_EQ(win::GetCapture(), first->Handle()) << "armed";

    // The drag rectangle is centred on the press and excludes its right and bottom edges. With a
    // width and height of 4 and a press at (50, 11), the corner is (48, 9) and the last point
    // inside is (51, 12), while x = 52 is outside. The loop tries both extreme points.
    const int width = win::GetSystemMetrics(win::SM_CXDRAG);
    const int height = win::GetSystemMetrics(win::SM_CYDRAG);
    const win::POINT corner{press.x - width / 2, press.y - height / 2};
    for (const win::POINT inside : {corner, win::POINT{corner.x + width - 1, corner.y + height - 1}}) {
        driver.MouseMove(first->Handle(), inside.x, inside.y);
        driver.Pump();
        EXPECT_EQ(win::GetCapture(), first->Handle()) << "still inside the drag rectangle";
    }
    // The drag follows the mouse in a loop of its own, which the release ends.
    win::HWND dragCapture = nullptr;
    const std::uint64_t at = clock.TickCount64();
    // Both steps are scheduled before the move that starts the drag, because its loop keeps
    // control until the release and nothing after the move would run in time. The first reads the
    // capture in mid-drag, the second ends the loop 10 ticks later.
    driver.At(at + 10, [&] { dragCapture = win::GetCapture(); });
    driver.At(at + 20, [&] { driver.MouseUp(first->Handle(), win::TestDriver::Button::Left, corner.x + width, press.y); });
    // The first x beyond the rectangle at the height of the press, so one pixel more than the loop
    // above allowed is enough to start the drag.
    driver.MouseMove(first->Handle(), corner.x + width, press.y);
    driver.Pump();
    // The variable starts as null, so this also fails if the scheduled read never found a window
    // holding the mouse.
    EXPECT_NE(dragCapture, nullptr) << "the drag starts";
    EXPECT_NE(dragCapture, first->Handle()) << "the drag holds the mouse itself";
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(clicks.count, 0) << "customising runs no command";

    bars::TuxBarItemLink* other = bars[1]->ItemLinks()->At(0);
    const win::RECT otherRect = other->ItemRect();
    // A full click this time, just inside the button's top left corner. The design choice is a
    // single one, held by the manager, so choosing here must clear it on the first toolbar.
    driver.Click(second->Handle(), win::TestDriver::Button::Left, otherRect.left + 2, otherRect.top + 2);
    driver.Pump();
    EXPECT_EQ(manager->SelectedDesignLink(), other);
    EXPECT_EQ(first->GetDesignSelectedControl(), nullptr);
    EXPECT_EQ(second->GetDesignSelectedControl(), other->Control());
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace barstest
