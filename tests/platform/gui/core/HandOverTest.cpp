// Handing a control's window over instead of destroying it: the window lets go of its control with its
// place, text and the windows inside it, reaches no control while it waits, and a control that adopts it
// takes it up as its own, children and all.

#include "tests/platform/gui/core/ControlsFixture.h"
#include "tests/platform/gui/core/MessageWatch.h"

#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <string>

namespace guitest {
namespace {

// The tests take a window off its control with DetachHandle, then give it to a control through
// AdoptHandle, replace it or see it refused. The first moves a panel and its child window to a
// second form, the second lets the panel make a new window while the old one still exists, and the
// last covers the refusals. The shared watch is started on the panel to record the messages that
// reach the control, so an empty log stands for a window that no longer talks to it; the tests
// that start it also stop it.
class HandOverTest : public ControlsTest {
protected:
    MessageWatch watch;
};

TEST_F(HandOverTest, AChildWindowHandedOverKeepsItsHandleChildrenAndText)
{
    gui::TForm* first = MakeForm(400, 300, "First");
    gui::TForm* second = MakeForm(400, 300, "Second");
    auto* panel = Make<TTestPanel>(first, "Panel", 10, 20, 200, 100);
    auto* inner = Make<TTestControl>(panel, "Inner", 5, 5);
    panel->SetCaption("handed over");
    first->Show();
    second->Show();
    driver.Pump();
    const win::HWND window = panel->Handle();
    const win::HWND innerWindow = inner->Handle();
    // Hidden while it changes hands, so that its new parent makes it no window meanwhile.
    panel->SetVisible(false);
    watch.Start(panel);

    EXPECT_EQ(panel->DetachHandle(), window);
    EXPECT_FALSE(panel->HandleAllocated());
    EXPECT_TRUE(win::IsWindow(window));
    EXPECT_EQ(gui::FindControl(window), nullptr);
    EXPECT_EQ(panel->Caption(), "handed over") << "the control keeps its text without a window";
    // While it waits, what the window is told stays with it.
    watch.seen.clear();
    // A move and a new text would normally come back to the control as messages. The rectangle
    // differs from the panel's own 10, 20, 200, 100, so the bounds check after the adoption can
    // tell whether the window's place or the control's won.
    win::SetWindowPos(window, nullptr, 30, 40, 150, 80, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    win::SendMessage(window, win::WM_SETTEXT, 0, win::LPARAM("handed over"));
    EXPECT_TRUE(watch.seen.empty());
    EXPECT_EQ(panel->Left(), 10);

    panel->SetParent(second);
    // Asserted rather than expected because AdoptHandle throws for a control that already has a
    // window, so nothing after this would mean anything.
    ASSERT_FALSE(panel->HandleAllocated());
    panel->AdoptHandle(window);
    panel->SetVisible(true);
    EXPECT_TRUE(win::IsWindowVisible(window));
    EXPECT_EQ(panel->Handle(), window);
    EXPECT_EQ(gui::FindControl(window), panel);
    EXPECT_EQ(win::GetParent(window), second->Handle());
    EXPECT_EQ(win::GetWindowText(window), "handed over");
    EXPECT_EQ(panel->Caption(), "handed over");
    // The window was moved to 30, 40 with size 150 by 80 while no control held it, which gives
    // right 30 + 150 = 180 and bottom 40 + 80 = 120.
    EXPECT_EQ(panel->BoundsRect(), (win::RECT{30, 40, 180, 120})) << "the bounds follow the window";
    EXPECT_EQ(inner->Handle(), innerWindow);
    EXPECT_EQ(win::GetParent(innerWindow), window);
    EXPECT_EQ(gui::FindControl(innerWindow), inner);

    panel->SetBounds(0, 0, 120, 60);
    EXPECT_TRUE(watch.Saw(win::WM_SIZE)) << "the adopted window's messages reach the control";
    EXPECT_EQ(win::TestDriver::State(window).windowRect.right - win::TestDriver::State(window).windowRect.left, 120);
    watch.Stop(panel);
}

TEST_F(HandOverTest, AControlMakingANewWindowTakesItsChildrenAlongAndTheOldWindowsEndReachesNoControl)
{
    gui::TForm* form = MakeForm();
    auto* panel = Make<TTestPanel>(form, "Panel", 10, 20, 200, 100);
    auto* inner = Make<TTestControl>(panel, "Inner", 5, 5);
    form->Show();
    driver.Pump();
    const win::HWND innerWindow = inner->Handle();
    const win::HWND old = panel->DetachHandle();
    watch.Start(panel);

    // Asking for the handle makes a window on demand. This has to come before the old window is
    // destroyed: destroying a window also destroys its child windows, and until now the inner
    // window is still a child of the old one.
    const win::HWND made = panel->Handle();
    ASSERT_NE(made, old);
    EXPECT_EQ(win::GetParent(innerWindow), made);
    win::DestroyWindow(old);
    EXPECT_FALSE(win::IsWindow(old));
    // The watch has been on the panel since before the new window was made, so a destroy message
    // sent on from the old window would show up here.
    EXPECT_FALSE(watch.Saw(win::WM_DESTROY));
    EXPECT_TRUE(panel->HandleAllocated());
    EXPECT_EQ(inner->Handle(), innerWindow);
    EXPECT_TRUE(win::IsWindow(innerWindow));
    watch.Stop(panel);
}

TEST_F(HandOverTest, OnlyAWindowNoControlHoldsCanBeAdoptedAndOnlyByAControlWithoutOne)
{
    gui::TForm* form = MakeForm();
    auto* holder = Make<TTestControl>(form, "Holder", 0, 0);
    auto* other = Make<TTestControl>(form, "Other", 0, 30);
    form->Show();
    driver.Pump();
    const win::HWND held = holder->Handle();
    const win::HWND spare = other->DetachHandle();

    // At this point the other control has no window of its own, so the holder's claim on the
    // window is the only ground for refusing. The next line turns it round: the spare window is
    // free, but the holder already has one.
    EXPECT_THROW(other->AdoptHandle(held), rtl::EInvalidOperation) << "a window another control holds";
    EXPECT_THROW(holder->AdoptHandle(spare), rtl::EInvalidOperation) << "a control that has a window";
    EXPECT_EQ(holder->Handle(), held);
    win::DestroyWindow(spare);
    EXPECT_THROW(other->AdoptHandle(spare), rtl::EInvalidOperation) << "a window that no longer exists";
    EXPECT_FALSE(other->HandleAllocated());
    // A control with nothing to hand over answers null. It lost its window to the first detach,
    // and the failed adoptions have left it without one.
    EXPECT_EQ(other->DetachHandle(), nullptr);
}

}  // namespace
}  // namespace guitest
