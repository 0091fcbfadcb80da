// A detachable menu on the main window: the "&File" menu carries a caption strip that turns hot under the
// mouse; dragging it more than 15 pixels off makes the sub-item's bar float under the cursor, a drop leaves
// it there and closes the menus, dragging back or Escape puts it away and opens the menu again.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/core/ControlTypes.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace barstest {
namespace {

using Button = win::TestDriver::Button;

// Sets up a sub-item with its detaching bar and offers helpers for driving the drag. Points passed
// between the helpers are screen coordinates; each helper converts them for the window it
// addresses. The press goes to the menu, the moves and the release to the main menu bar.
class SubMenuDetachTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        file = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
        // The bar the menu comes off as: hidden until dragged, with the menu's first commands.
        floating = manager->Bars()->AddBar();
        floating->SetCaption("File");
        for (const char* name : {"NewProject", "OpenProject"}) {
            floating->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent(name)));
        }
        floating->SetDockingStyle(bars::dsNone);
        file->SetDetachable(true);
        // The detaching bar is given by its index. Count minus one is the bar added above, so no
        // other bar may be added in between.
        file->SetDetachingBar(manager->Bars()->Count() - 1);
        win::SetForegroundWindow(window->Handle());
        driver.Pump();
    }
    // A control that exists but has no handle or is not visible counts as closed, so null means
    // that no menu is on the screen.
    bars::TuxBarSubMenuControl* OpenMenu() const
    {
        auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
        return menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle()) ? menu : nullptr;
    }
    // Clicks the centre of the main menu's first link and returns the menu that opened, or null;
    // callers assert on it before use.
    bars::TuxBarSubMenuControl* OpenFile()
    {
        const win::RECT title = mainMenu->ItemLinks()->At(0)->ItemRect();
        driver.Click(mainMenu->Handle(), Button::Left, (title.left + title.right) / 2, (title.top + title.bottom) / 2);
        driver.Pump();
        return OpenMenu();
    }
    // The centre of the menu's caption strip on the screen.
    static win::POINT CaptionCentre(bars::TuxBarSubMenuControl* menu)
    {
        win::RECT caption{};
        menu->GetDetachCaptionRect(caption);
        win::RECT bounds{};
        win::GetWindowRect(menu->Handle(), &bounds);
        // The caption rectangle is taken relative to the window's top left corner: with the window
        // at x 200 and a caption from 0 to 100, the centre is at 250.
        return {bounds.left + (caption.left + caption.right) / 2, bounds.top + (caption.top + caption.bottom) / 2};
    }
    // Input at a screen point, addressed to the main menu bar, which holds the capture during the drag.
    void MoveTo(win::POINT screen)
    {
        win::ScreenToClient(mainMenu->Handle(), &screen);
        driver.MouseMove(mainMenu->Handle(), screen.x, screen.y);
    }
    // Pumps after the move, so the hot state can be checked at once. MoveTo does not pump, because
    // it is called from steps that run inside the drag's own loop.
    void MoveOnto(bars::TuxBarSubMenuControl* menu, win::POINT screen)
    {
        win::ScreenToClient(menu->Handle(), &screen);
        driver.MouseMove(menu->Handle(), screen.x, screen.y);
        driver.Pump();
    }
    // Presses on the caption; the drag runs until the scripted steps end it.
    void DragFrom(bars::TuxBarSubMenuControl* menu, win::POINT caption, std::vector<std::function<void()>> steps)
    {
        // The steps are scheduled 10 ms apart before the press, since pumping the press enters the
        // drag loop and comes back only when the drag is over. From tick 1000 they run at 1010,
        // 1020 and so on. The last step must end the drag. Steps may capture the caller's locals
        // by reference, as they run before this returns.
        std::uint64_t at = clock.TickCount64();
        for (auto& step : steps) {
            at += 10;
            driver.At(at, std::move(step));
        }
        win::ScreenToClient(menu->Handle(), &caption);
        driver.MouseDown(menu->Handle(), Button::Left, caption.x, caption.y);
        driver.Pump();
    }
    // Null while the bar is hidden, so a non-null result also means that the bar is showing.
    bars::TCustomuxBarControl* FloatingControl() const { return floating->Visible() ? floating->Control() : nullptr; }

    bars::TuxBarSubItem* file = nullptr;
    bars::TuxBar* floating = nullptr;
};

TEST_F(SubMenuDetachTest, TheCaptionTurnsHotUnderTheMouseAndColdWhenItMovesOn)
{
    bars::TuxBarSubMenuControl* menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsDetachable());
    const win::POINT caption = CaptionCentre(menu);
    // The hit test takes screen coordinates. The strip has to answer as client area, because
    // Windows sends ordinary client mouse messages only for such points.
    EXPECT_EQ(win::SendMessage(menu->Handle(), win::WM_NCHITTEST, 0, win::MAKELPARAM(caption.x, caption.y)),
              win::HTCLIENT);
    MoveOnto(menu, caption);
    EXPECT_TRUE(menu->DetachCaptionSelected());
    EXPECT_EQ(menu->Cursor(), gui::crSizeAll);
    const win::RECT entry = file->ItemLinks()->At(0)->ItemRect();
    win::POINT inside{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2};
    // Item rectangles are in client coordinates, while MoveOnto expects a point on the screen.
    win::ClientToScreen(menu->Handle(), &inside);
    MoveOnto(menu, inside);
    EXPECT_FALSE(menu->DetachCaptionSelected());
    EXPECT_EQ(menu->Cursor(), gui::crDefault);
}

TEST_F(SubMenuDetachTest, DraggedFarEnoughTheBarFloatsUnderTheCursorAndADropClosesTheMenus)
{
    bars::TuxBarSubMenuControl* menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const win::POINT caption = CaptionCentre(menu);
    MoveOnto(menu, caption);
    ASSERT_TRUE(menu->DetachCaptionSelected());
    // Read before the drag, because the menu it comes from is closed by the drop and must not be
    // used afterwards.
    const int captionHalf = menu->GetPainter()->FloatingCaptionAreaHeight() / 2;
    // Exactly 15 pixels off, the largest distance that still counts as on the caption. The next
    // point is far beyond it.
    const win::POINT near{caption.x + 15, caption.y};
    const win::POINT off{caption.x + 200, caption.y + 150};
    const win::POINT further{caption.x + 260, caption.y + 190};
    bool floatedAtNear = true;
    bool dragging = false;
    win::RECT floatedAtOff{};
    // A move takes effect only after its step has returned to the drag loop, so each step first
    // records the result of the previous move and then makes its own.
    DragFrom(menu, caption,
             {[&] { MoveTo(near); },
              [&] {
                  floatedAtNear = floating->Visible();
                  dragging = (bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging) != 0;
                  MoveTo(off);
              },
              [&] {
                  // Without a floating control the rectangle stays zero, and the position checks
                  // after the drag fail instead of the step crashing.
                  if (FloatingControl()) {
                      win::GetWindowRect(FloatingControl()->Handle(), &floatedAtOff);
                  }
                  MoveTo(further);
              },
              [&] {
                  // The release is at the point of the last move, so it drops the bar without
                  // moving it further. The conversion changes its argument in place, hence the
                  // copy.
                  win::POINT client = further;
                  win::ScreenToClient(mainMenu->Handle(), &client);
                  driver.MouseUp(mainMenu->Handle(), Button::Left, client.x, client.y);
              }});
    EXPECT_FALSE(floatedAtNear) << "15 pixels off the caption is still on it";
    EXPECT_TRUE(dragging);
    // When it comes off, the bar's left edge is 100 pixels left of the cursor and its top half a
    // caption above it: a cursor at x 700 puts the left edge at 600.
    EXPECT_EQ(floatedAtOff.left, off.x - 100) << "the bar comes off under the cursor";
    EXPECT_EQ(floatedAtOff.top, off.y - captionHalf);
    ASSERT_NE(FloatingControl(), nullptr) << "the dropped bar stays";
    EXPECT_EQ(floating->DockingStyle(), bars::dsNone);
    win::RECT dropped{};
    win::GetWindowRect(FloatingControl()->Handle(), &dropped);
    // After a further move the bar is centred on the cursor whatever its width, unlike the fixed
    // 100 pixels when it came off. The caption height is now taken from the floating control's own
    // painter.
    EXPECT_EQ((dropped.left + dropped.right) / 2, further.x) << "centred on the cursor";
    EXPECT_EQ(dropped.top, further.y - FloatingControl()->GetPainter()->FloatingCaptionAreaHeight() / 2);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << "every menu closes";
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging, 0);
}

TEST_F(SubMenuDetachTest, DraggedBackOrCancelledTheBarIsPutAwayAndTheMenuOpensAgain)
{
    enum Ending { Back, EscapeDetached, EscapeOnCaption };
    // All three endings run on one window, so each round has to leave the bar hidden and the menus
    // closed for the next.
    for (Ending ending : {Back, EscapeDetached, EscapeOnCaption}) {
        bars::TuxBarSubMenuControl* menu = OpenFile();
        ASSERT_NE(menu, nullptr) << ending;
        const win::POINT caption = CaptionCentre(menu);
        MoveOnto(menu, caption);
        ASSERT_TRUE(menu->DetachCaptionSelected()) << ending;
        bool floated = false;
        std::vector<std::function<void()>> steps;
        // Without these two steps the bar never comes off, and Escape is pressed while the cursor
        // is still on the caption.
        if (ending != EscapeOnCaption) {
            steps.push_back([&] { MoveTo({caption.x + 200, caption.y + 150}); });
            steps.push_back([&] { floated = floating->Visible(); });
        }
        if (ending == Back) {
            // An offset of 3 and 2 pixels is within the 15 that count as on the caption, so the
            // bar goes back without a release of the button.
            steps.push_back([&] { MoveTo({caption.x + 3, caption.y + 2}); });
        } else {
            steps.push_back([&] { driver.PressKey(win::VK_ESCAPE); });
        }
        DragFrom(menu, caption, std::move(steps));
        EXPECT_EQ(floated, ending != EscapeOnCaption) << ending;
        EXPECT_FALSE(floating->Visible()) << ending;
        EXPECT_NE(OpenMenu(), nullptr) << "the menu is open again: " << ending;
        EXPECT_EQ(bars::uxBarDesignControllerInstance()->DesignStates() & bars::bdsDragging, 0) << ending;
        // The ending has opened the menu again; it is closed here so that the next round's
        // OpenFile starts with no menu open.
        if (bars::TCustomuxBarControl* active = bars::uxBarActiveBarControl()) {
            active->CloseControl();
        }
        driver.Pump();
    }
}

TEST_F(SubMenuDetachTest, AQuitRequestDuringTheDragEndsItAndStaysForTheApplicationsLoop)
{
    bars::TuxBarSubMenuControl* menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const win::POINT caption = CaptionCentre(menu);
    MoveOnto(menu, caption);
    // Both steps are scheduled first, because the drag loop called below does not return until the
    // quit request ends it. The move at 10 ms takes the bar off before the request comes at 20 ms.
    driver.At(clock.TickCount64() + 10, [&] { MoveTo({caption.x + 200, caption.y + 150}); });
    driver.At(clock.TickCount64() + 20, [] { win::PostQuitMessage(5); });
    // Run here rather than from a pumped press, so that the application's loop does not take the request.
    menu->DetachDragLoop();
    EXPECT_FALSE(floating->Visible()) << "not dropped: put away";
    // Only the main menu bar must have given up the capture; the check does not demand that no
    // window holds it.
    EXPECT_NE(win::GetCapture(), mainMenu->Handle());
    win::MSG msg{};
    // The request is still in the queue with its exit code 5. Removing it keeps it from ending a
    // later loop.
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(SubMenuDetachTest, AMenuWhoseSubItemIsNotDetachableHasNoCaption)
{
    // Takes back what SetUp switched on, before the menu is opened.
    file->SetDetachable(false);
    bars::TuxBarSubMenuControl* menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    win::RECT bounds{};
    win::GetWindowRect(menu->Handle(), &bounds);
    // The middle of the window's topmost pixel row. With no caption strip this point is not client
    // area, so the hit test must give something else, and a move onto it must select nothing.
    const win::POINT top{(bounds.left + bounds.right) / 2, bounds.top};
    EXPECT_NE(win::SendMessage(menu->Handle(), win::WM_NCHITTEST, 0, win::MAKELPARAM(top.x, top.y)), win::HTCLIENT);
    MoveOnto(menu, top);
    EXPECT_FALSE(menu->DetachCaptionSelected());
}

}  // namespace
}  // namespace barstest
