// The main menu bar's buttons for a maximised MDI child: where they stand and what a press and a release
// send.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/ClickCounter.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/win/MDI.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barstest {
namespace {

// An MDI child that keeps the system commands it is sent instead of carrying them out.
class CommandRecordingForm : public gui::TForm {
public:
    using TForm::TForm;
    // In the order received, so a test can compare the whole list and notice a command sent twice
    // or to no purpose.
    std::vector<win::WPARAM> commands;

protected:
    // System commands stop here, so the child is neither minimised nor closed and the same
    // maximised child serves for several presses in one test. Other messages go on as usual.
    void WndProc(win::TMessage& message) override
    {
        if (message.Msg == win::WM_SYSCOMMAND) {
            commands.push_back(message.WParam);
            return;
        }
        TForm::WndProc(message);
    }
};

// Lets the toolbar under test pass for the main menu bar, the one that carries the buttons for a
// maximised child.
class MainMenuTestBar : public TestBar {
public:
    using TestBar::TestBar;
    bool IsMainMenu() const override { return true; }
};

class ToolbarMDIButtonsTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        form = new gui::TForm(nullptr);
        form->SetFormStyle(gui::fsMDIForm);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, 400, 200);
        // The child is created without a parent, so the MDI form has to be the application's main
        // form before the child is shown.
        gui::Application()->SetMainForm(form);
        form->Show();
        child = new CommandRecordingForm(nullptr);
        child->SetFormStyle(gui::fsMDIChild);
        child->Show();
        Maximize(true);
        driver.Pump();
        manager = new bars::TuxBarManager(form);

        links = MakeLinks(manager, {{"file", 30, 16}});
        bar = std::make_unique<MainMenuTestBar>(manager, "menu", links);
        // Without the mark nothing else claims the end of the row, and the buttons can be measured
        // from the right edge.
        bar->SetShowMark(false);
        toolbar = new bars::TuxBarControl(manager);
        toolbar->SetBar(bar.get());
        toolbar->SetPainter(&painter);
        toolbar->SetItemLinks(links);
        links->SetBarControl(toolbar);
        toolbar->SetParent(form);
        toolbar->SetDockingStyle(bars::dsTop);
        // The positions expected in the tests rest on this client size of 300 by 20.
        SetToolbarClientBounds(toolbar, 0, 0, 300, 20);
        toolbar->SetVisible(true);
        driver.Pump();
    }
    // The toolbar goes first, since it holds plain pointers to the bar and the painter. The child
    // goes before the base fixture takes down the rest.
    void TearDown() override
    {
        delete toolbar;
        bar.reset();
        delete child;
        BarControlTest::TearDown();
    }

    // Asks the MDI client window, which takes the child's handle as the message's first parameter.
    void Maximize(bool maximized)
    {
        win::SendMessage(form->ClientHandle(), maximized ? win::WM_MDIMAXIMIZE : win::WM_MDIRESTORE,
                         win::WPARAM(child->Handle()), 0);
    }

    win::RECT Button(int index)
    {
        win::RECT rect{};
        toolbar->GetMDIButtonRect(index, rect);
        return rect;
    }
    // Presses the middle of the button, then moves before releasing, so the toolbar sees the mouse
    // leave the button while it is held. The release point is in the toolbar's client coordinates.
    void PressAndRelease(const win::RECT& pressed, win::POINT released)
    {
        driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, (pressed.left + pressed.right) / 2,
                         (pressed.top + pressed.bottom) / 2);
        driver.Pump();
        driver.MouseMove(toolbar->Handle(), released.x, released.y);
        driver.Pump();
        driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, released.x, released.y);
        driver.Pump();
    }

    bars::TuxBarPainter painter;
    CommandRecordingForm* child = nullptr;
    TestItemLinks* links = nullptr;
    std::unique_ptr<MainMenuTestBar> bar;
    bars::TuxBarControl* toolbar = nullptr;
};

TEST_F(ToolbarMDIButtonsTest, AMaximisedChildGetsThreeButtonsAtTheRowEnd)
{
    ASSERT_NE(win::GetSystemMenu(child->Handle(), false), nullptr);
    // With a menu size of 19 by 19 a button is 17 wide and 15 high. The three take 53 with the gap
    // of 2 before the last, and lie at 247 to 264, 264 to 281 and 283 to 300, from y = 2.
    const int width = win::GetSystemMetrics(win::SM_CXMENUSIZE) - 2;
    const int height = win::GetSystemMetrics(win::SM_CYMENUSIZE) - 4;
    ASSERT_TRUE(toolbar->HasMDIButtons());
    EXPECT_EQ(toolbar->MDIButtonsWidth(), 3 * width + 2);
    const int top = (20 - height) / 2;
    EXPECT_EQ(Button(0), (win::RECT{300 - 3 * width - 2, top, 300 - 2 * width - 2, top + height}));
    EXPECT_EQ(Button(1), (win::RECT{300 - 2 * width - 2, top, 300 - width - 2, top + height}));
    EXPECT_EQ(Button(2), (win::RECT{300 - width, top, 300, top + height}));

    // Not maximised: no buttons.
    Maximize(false);
    EXPECT_FALSE(toolbar->HasMDIButtons());
}

TEST_F(ToolbarMDIButtonsTest, OnlyAReleaseOverThePressedButtonSendsItsCommandToTheChild)
{
    // The point (150, 10) is on the toolbar but left of the buttons. Such a release sends nothing
    // and still has to reset the pressed button to -1.
    PressAndRelease(Button(0), {150, 10});
    EXPECT_TRUE(child->commands.empty());
    EXPECT_EQ(bars::TuxBarControl::PressedMDIButton(), -1);

    const win::RECT minimise = Button(0);
    PressAndRelease(minimise, {(minimise.left + minimise.right) / 2, (minimise.top + minimise.bottom) / 2});
    EXPECT_EQ(child->commands, (std::vector<win::WPARAM>{win::SC_MINIMIZE}));

    const win::RECT close = Button(2);
    PressAndRelease(close, {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    // The list keeps the earlier command, so each press added exactly one.
    EXPECT_EQ(child->commands, (std::vector<win::WPARAM>{win::SC_MINIMIZE, win::SC_CLOSE}));
}

TEST_F(ToolbarMDIButtonsTest, WithoutAChildTheManagersCloseButtonStandsAloneAndRunsItsEvent)
{
    // Hiding the child removes its buttons, so those that appear next come from the manager's
    // setting alone.
    child->Hide();
    driver.Pump();
    EXPECT_FALSE(toolbar->HasMDIButtons());
    manager->SetShowCloseButton(true);
    ClickCounter clicks;
    manager->OnCloseButtonClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    ASSERT_TRUE(toolbar->HasMDIButtons());
    const int width = win::GetSystemMetrics(win::SM_CXMENUSIZE) - 2;
    EXPECT_EQ(toolbar->MDIButtonsWidth(), width);
    // The lone button keeps index 2 and the right edge. The gap of 2 is not counted in the width,
    // as no button stands before it.
    const win::RECT close = Button(2);
    EXPECT_EQ(close.left, 300 - width);
    EXPECT_EQ(close.right, 300);

    PressAndRelease(close, {150, 10});
    EXPECT_EQ(clicks.count, 0);
    PressAndRelease(close, {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(child->commands.empty());
    // The counter is a local that dies with this test body while the manager lives on, so the
    // event must not keep pointing to it.
    manager->OnCloseButtonClick = {};
}

}  // namespace
}  // namespace barstest
