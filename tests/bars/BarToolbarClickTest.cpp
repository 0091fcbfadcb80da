// Clicks on the buttons of a real toolbar: the press puts the toolbar in menu mode with the button
// selected and the toolbar downed, the release runs the item once and ends menu mode; leaving menu mode
// closes an open drop-down; the highlight goes with the mouse or the keyboard from one toolbar to the next.

#include "tests/bars/support/DockedBarsFixture.h"

#include "bars/uxBarButtonControl.h"
#include "bars/uxBarButtonItems.h"
#include "bars/uxBarItemControl.h"
#include "bars/uxBarItemLinks.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarPopupMenu.h"
#include "bars/uxBarToolbarControl.h"

#include "platform/classes/Reflection.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

using ToolbarClickTest = DockedBarsTest;

// A target for an item's OnClick. The event is bound to the address of this object, so it has to
// be alive whenever the item is clicked.
struct Clicks {
    int count = 0;
    void Clicked(classes::TObject*) { ++count; }
};

// The state is looked at between press and release, which is why the two are sent apart and each
// is followed by a pump.
TEST_F(ToolbarClickTest, APressSelectsTheButtonInMenuModeAndTheReleaseRunsItOnce)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::TuxBarControl* toolbar = Control(bars[0]);
    // The second button is pressed, because a toolbar that enters menu mode without a given
    // control selects its first one; pressing the first could not tell the two apart.
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(1);
    Clicks clicks;
    link->Item()->OnClick = classes::TNotifyEvent::Of<&Clicks::Clicked>(&clicks);
    // The link's rectangle is used as client coordinates of the toolbar, so its middle can go to
    // the driver as it is.
    const win::RECT rect = link->ItemRect();
    const win::POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    driver.MouseMove(toolbar->Handle(), middle.x, middle.y);
    driver.Pump();

    driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, middle.x, middle.y);
    driver.Pump();
    EXPECT_TRUE(toolbar->Active());
    EXPECT_TRUE(toolbar->Downed());
    EXPECT_EQ(toolbar->GetSelectedControl(), link->Control());
    EXPECT_EQ(manager->FocusedBarControl(), toolbar);
    EXPECT_EQ(clicks.count, 0) << "not on the press";

    // The release comes at the point of the press, still on the button, and so counts as a click.
    driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, middle.x, middle.y);
    driver.Pump();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(toolbar->Active());
    EXPECT_FALSE(toolbar->Downed());
    EXPECT_EQ(manager->FocusedBarControl(), nullptr);
}

TEST_F(ToolbarClickTest, AToolbarEnteringMenuModeTakesTheHighlightFromTheBarUnderTheMouse)
{
    // Two toolbars are needed: one gets its highlight from the mouse, the other is put in menu
    // mode from code while the pointer stays where it is.
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {1, 0, 2}});
    bars::TuxBarControl* hovered = Control(bars[0]);
    bars::TuxBarControl* entered = Control(bars[1]);
    const win::RECT rect = bars[0]->ItemLinks()->At(0)->ItemRect();
    driver.MouseMove(hovered->Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    driver.Pump();
    // The highlight and the mouse tracking must be there first, or their absence further down
    // would prove nothing.
    ASSERT_EQ(hovered->GetSelectedControl(), bars[0]->ItemLinks()->At(0)->Control());
    ASSERT_TRUE(manager->IsMouseTrackingControl(hovered));

    // With no control given, the toolbar picks its first item and becomes active, as the keyboard
    // would enter it.
    entered->SelectItemControl(nullptr);
    EXPECT_EQ(hovered->GetSelectedControl(), nullptr) << "one highlight at a time";
    EXPECT_FALSE(manager->IsMouseTrackingControl(hovered));
    EXPECT_EQ(entered->GetSelectedControl(), bars[1]->ItemLinks()->At(0)->Control());
    EXPECT_TRUE(entered->Active());
    // The toolbar is still in menu mode here, so its selection is dropped before the fixture takes
    // the form down.
    entered->ClearSelection();
}

// The pointer never stops over the form between the two toolbars, so the second one has to take
// the highlight away from the first itself.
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

    // The point is worked out from the first toolbar's button but sent as a client point of the
    // second. That works as both bars are laid out alike, and the check below expects the second
    // bar's first button.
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

    // The pointer goes to a point of the form outside the toolbar. The virtual clock is then moved
    // on by 100, where the other tests only pump, so that the toolbar has time to notice that the
    // mouse has gone.
    driver.MouseMove(form->Handle(), 300, 250);
    driver.AdvanceBy(100);
    EXPECT_EQ(toolbar->GetSelectedControl(), nullptr);
    EXPECT_FALSE(manager->IsMouseTrackingControl(toolbar));
}

// The toolbar is taken out of menu mode from code while the mouse button is still held, so the
// drop-down is closed by the change of state and not by a release.
TEST_F(ToolbarClickTest, LeavingMenuModeClosesTheOpenDropDownAndLetsTheToolbarUp)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::TuxBarControl* toolbar = Control(bars[0]);
    // The menu and its entry are owned by the form, which frees them; the test deletes neither.
    auto* menu = new bars::TuxBarPopupMenu(form);
    auto* entry = new bars::TuxBarButton(form);
    entry->SetCaption("Entry");
    menu->ItemLinks()->AddItemLink(entry);
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->At(0);
    auto* button = dynamic_cast<bars::TuxBarButton*>(link->Item());
    ASSERT_NE(button, nullptr);
    button->SetButtonStyle(bars::bsDropDown);
    button->SetDropDownMenu(menu);
    // The new button style has to reach the toolbar's layout before the control is asked for,
    // since the control may be made anew. CalcParts then fills the part rectangles.
    driver.Pump();
    auto* control = dynamic_cast<bars::TuxBarButtonControl*>(link->Control());
    ASSERT_NE(control, nullptr);
    control->CalcParts();
    // A drop-down button has two parts, the button itself at 0 and the arrow at 1. The arrow has
    // to be pressed to open the menu.
    ASSERT_EQ(control->PartRects().size(), 2u);
    const win::RECT arrow = control->PartRects()[1];
    const win::POINT at{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    driver.MouseMove(toolbar->Handle(), at.x, at.y);
    driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, at.x, at.y);
    driver.Pump();
    // Both are asserted, as the checks after leaving menu mode mean something only if the menu was
    // open.
    ASSERT_TRUE(toolbar->Active());
    ASSERT_TRUE(control->IsDroppedDown());

    toolbar->SetActiveState(false);
    EXPECT_FALSE(control->IsDroppedDown());
    EXPECT_FALSE(toolbar->Active());
    EXPECT_FALSE(toolbar->Downed());
    EXPECT_EQ(manager->FocusedBarControl(), nullptr);
    // The release held back until now is sent last, so that the driver's mouse button is not left
    // down when the test ends.
    driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, at.x, at.y);
    driver.Pump();
}

}  // namespace
}  // namespace barstest
