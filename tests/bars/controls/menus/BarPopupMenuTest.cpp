// Popup menus on the virtual clock: the own message loop around the menu window and what happens in it
// (the events in order, a command's click, a quit request, commands for other windows, a handler that
// frees the popup), the drop-down form without the loop, the font rules and what may be linked in.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Font.h"
#include "platform/services/Sound.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// A form that counts the commands it is sent and whether a menu was open then.
class CommandSink : public gui::TForm {
public:
    // Takes the address of the fixture's popup pointer, not the popup itself, so the state is
    // looked up when a command arrives. That pointer must lead to a live popup whenever a command
    // can be delivered.
    explicit CommandSink(bars::TuxBarPopupMenu** menu) : TForm(nullptr), menu_(menu) {}
    std::vector<std::string> log;

protected:
    // Each command is logged as its WParam and the menu's state at delivery, then passed on to the
    // form: 41 arriving with the menu closed gives "41 after".
    void WndProc(win::TMessage& message) override
    {
        if (message.Msg == win::WM_COMMAND) {
            log.push_back(std::to_string(message.WParam) + ((*menu_)->PopupVisible() ? " while open" : " after"));
        }
        TForm::WndProc(message);
    }

private:
    bars::TuxBarPopupMenu** menu_;
};

// The handlers and the tests write to one log, so a comparison with the expected list checks the
// order of events as well as their number. The handlers are public because the notify events bind
// to them by member pointer from outside the class.
class PopupMenuTest : public BarsTest {
public:
    void Popped(classes::TObject*) { log.push_back("popup"); }
    void ClosedUp(classes::TObject*) { log.push_back("close-up"); }
    void Clicked(classes::TObject* sender)
    {
        log.push_back("click " + static_cast<bars::TuxBarItem*>(sender)->Caption());
        // Frees the popup from within its own click, while its Popup call is still on the stack.
        // The caption is logged first, and the pointer is set to null so that the test can see
        // that the handler ran.
        if (freeOwnerOnClick) {
            delete popupOwner;
            popupOwner = nullptr;
        }
    }

protected:
    // The manager must be made before the popup, because the popup's constructor raises when no
    // manager exists. The two buttons become links 0 (Fan) and 1 (Pump), the indexes ClickEntry
    // takes.
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(400, 300);
        manager = new bars::TuxBarManager(form);
        popup = new bars::TuxBarPopupMenu(form);
        popup->OnPopup = classes::TNotifyEvent::Of<&PopupMenuTest::Popped>(this);
        popup->OnCloseUp = classes::TNotifyEvent::Of<&PopupMenuTest::ClosedUp>(this);
        for (const char* caption : {"&Fan", "&Pump"}) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption(caption);
            button->OnClick = classes::TNotifyEvent::Of<&PopupMenuTest::Clicked>(this);
            popup->ItemLinks()->AddItemLink(button);
        }
    }
    // The sink is a form without an owner, so it is deleted here; in tests that make none the
    // pointer is null and the delete does nothing. The manager, popup and buttons were given the
    // form as their owner.
    void TearDown() override
    {
        delete sink;
        BarsTest::TearDown();
    }

    // Null when the popup's links have no bar control, which is how the tests recognise a closed
    // menu.
    bars::TuxBarSubMenuControl* Menu() const
    {
        return dynamic_cast<bars::TuxBarSubMenuControl*>(popup->ItemLinks()->BarControl());
    }
    // Runs action a moment after the loop started.
    void Soon(int step, std::function<void()> action) { driver.At(clock.TickCount64() + 10 * step, std::move(action)); }
    // Clicks the centre of a link's rectangle, which is used directly as client coordinates of the
    // menu window. A failed assertion leaves only this helper, not the calling test.
    void ClickEntry(int index)
    {
        bars::TuxBarSubMenuControl* menu = Menu();
        ASSERT_NE(menu, nullptr);
        const win::RECT rect = popup->ItemLinks()->At(index)->ItemRect();
        const int x = (rect.left + rect.right) / 2;
        const int y = (rect.top + rect.bottom) / 2;
        driver.MouseMove(menu->Handle(), x, y);
        driver.Click(menu->Handle(), win::TestDriver::Button::Left, x, y);
    }

    bars::TuxBarManager* manager = nullptr;
    bars::TuxBarPopupMenu* popup = nullptr;
    CommandSink* sink = nullptr;
    gui::TForm* popupOwner = nullptr;
    bool freeOwnerOnClick = false;
    std::vector<std::string> log;
};

TEST_F(PopupMenuTest, PopupReturnsAfterTheCloseWithTheClickRunInsideItsLoop)
{
    // The whole sound log is compared below, so requests from before this point must not be in it.
    win::ClearSoundLog();
    // Popup does not return until its loop ends, so whatever is to happen while the menu is open
    // has to be scheduled before the call.
    Soon(1, [this] {
        ASSERT_NE(Menu(), nullptr);
        EXPECT_TRUE(win::IsWindowVisible(Menu()->Handle()));
        ClickEntry(1);
    });
    popup->Popup(150, 120);
    log.push_back("returned");
    // The chain closes before the command runs, both before Popup returns.
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "close-up", "click &Pump", "returned"}));
    EXPECT_EQ(Menu(), nullptr);
    std::vector<std::string> sounds;
    for (const win::SoundRequest& request : win::SoundLog()) {
        // Requests without a sound name are left out; only named ones count in the comparison.
        if (!request.sound.empty()) {
            sounds.push_back(request.sound);
        }
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
}

TEST_F(PopupMenuTest, AQuitRequestEndsTheLoopAndStaysForTheApplicationsLoop)
{
    Soon(1, [] { win::PostQuitMessage(3); });
    popup->Popup(150, 120);
    win::MSG msg{};
    // Taking the message off the queue proves that the popup's loop left it there, and keeps it
    // from ending a later loop. The 3 shows that the exit code survived too.
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    // A quit request ends the loop but does not close the menu, unlike a click or Escape, so the
    // test closes it itself.
    ASSERT_NE(Menu(), nullptr);
    Menu()->CloseControl();
}

TEST_F(PopupMenuTest, CommandsForOtherWindowsWaitUntilTheMenuClosedAndComeOnce)
{
    sink = new CommandSink(&popup);
    sink->Show();
    driver.Pump();
    // Both commands are posted at 10 ms and Escape follows at 20 ms, so they reach the queue while
    // the menu is still open.
    Soon(1, [this] {
        win::PostMessage(sink->Handle(), win::WM_COMMAND, 41, 0);
        win::PostMessage(sink->Handle(), win::WM_COMMAND, 42, 0);
    });
    // Sent rather than posted: the key goes straight to the menu's window procedure and does not
    // wait in the queue behind the commands.
    Soon(2, [this] { win::SendMessage(Menu()->Handle(), win::WM_KEYDOWN, win::VK_ESCAPE, 0); });
    popup->Popup(150, 120);
    EXPECT_TRUE(sink->log.empty()) << "none while the menu was open";
    EXPECT_EQ(Menu(), nullptr);
    driver.Pump();
    // The exact list rules out a lost, doubled or reordered command; the pump above is what
    // delivers them.
    EXPECT_EQ(sink->log, (std::vector<std::string>{"41 after", "42 after"}));
}

TEST_F(PopupMenuTest, AWaitThatFailsEndsTheLoopWithTheMenuClosedAndTheKeptCommandsStillSent)
{
    sink = new CommandSink(&popup);
    sink->Show();
    driver.Pump();
    // After the command nothing more comes: the loop's wait for a message fails.
    Soon(1, [this] { win::PostMessage(sink->Handle(), win::WM_COMMAND, 41, 0); });
    // The exception leaves Popup, yet the checks below expect the same state as after a normal
    // close: no menu, no active bar control and one close-up event.
    EXPECT_THROW(popup->Popup(150, 120), win::EStalled);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(popup->PopupVisible());
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << "menu mode ends";
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "close-up"}));

    // The stall is cleared and a quit message, if one is queued, is removed before pumping, so
    // that the pump can deliver the kept command. The result of the peek does not matter.
    driver.ClearStalls();
    win::MSG quit{};
    win::PeekMessage(&quit, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE);
    driver.Pump();
    EXPECT_EQ(sink->log, (std::vector<std::string>{"41 after"}));
}

TEST_F(PopupMenuTest, AClickThatFreesThePopupsOwnerEndsTheLoopCleanly)
{
    // The popup belongs to a form of its own, so deleting that form frees the popup. The button
    // belongs to the fixture's form instead and outlives the click it is sending.
    popupOwner = new gui::TForm(nullptr);
    auto* owned = new bars::TuxBarPopupMenu(popupOwner);
    auto* button = new bars::TuxBarButton(form);
    button->SetCaption("&Close");
    button->OnClick = classes::TNotifyEvent::Of<&PopupMenuTest::Clicked>(this);
    owned->ItemLinks()->AddItemLink(button);
    freeOwnerOnClick = true;
    bars::TuxBarPopupMenu* shown = owned;
    // The fixture's Menu and ClickEntry look at the other popup, so this step finds the menu
    // through the captured pointer.
    Soon(1, [shown, this] {
        auto* menu = shown->ItemLinks()->BarControl();
        ASSERT_NE(menu, nullptr);
        const win::RECT rect = shown->ItemLinks()->At(0)->ItemRect();
        driver.MouseMove(menu->Handle(), rect.left + 5, rect.top + 5);
        driver.Click(menu->Handle(), win::TestDriver::Button::Left, rect.left + 5, rect.top + 5);
    });
    owned->Popup(150, 120);
    // Null shows that the click handler ran. From here on the local popup pointers dangle, so only
    // the fixture's pointer and global state are checked.
    EXPECT_EQ(popupOwner, nullptr);
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
}

TEST_F(PopupMenuTest, AButtonsDropDownOpensWithoutItsOwnLoopAndStaysOpen)
{
    // This call returns with the menu still up, so the checks follow directly instead of being
    // scheduled. The fourth argument, 20, comes back as the owner's height.
    popup->PopupEx(150, 120, 0, 20, false, nullptr, false, nullptr);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(win::IsWindowVisible(Menu()->Handle()));
    EXPECT_TRUE(popup->PopupVisible());
    EXPECT_EQ(Menu()->OwnerHeight(), 20);
    EXPECT_TRUE(popup->UsesOwnMessageLoop()) << "the next showing runs the loop again";
    Menu()->CloseControl();
    EXPECT_FALSE(popup->PopupVisible());
}

// A press on the control a popup menu was opened for is the menu's own: the menu stays open. A press
// elsewhere closes it.
TEST_F(PopupMenuTest, APressOnTheControlTheMenuWasOpenedForLeavesItOpen)
{
    auto* opener = new gui::TPanel(form);
    opener->SetParent(form);
    opener->SetBounds(10, 10, 80, 24);
    driver.Pump();
    win::RECT bounds{};
    win::GetWindowRect(opener->Handle(), &bounds);
    // The screen rectangle of the 80 by 24 panel supplies the position at its lower left corner,
    // the owner's width and height, and the area to spare; the panel itself is passed last.
    popup->PopupEx(bounds.left, bounds.bottom, bounds.right - bounds.left, bounds.bottom - bounds.top, false, &bounds,
                   false, opener);
    ASSERT_TRUE(popup->PopupVisible());
    UserClick(opener->Handle(), {5, 5});
    EXPECT_TRUE(popup->PopupVisible());
    // The panel ends at (90, 34), so (300, 250) is well outside it.
    UserClick(form->Handle(), {300, 250});
    EXPECT_FALSE(popup->PopupVisible());
}

TEST_F(PopupMenuTest, ChangingTheFontMakesItTheMenusOwnUntilTheManagersComesBack)
{
    const int managerSize = manager->Font()->Size();
    EXPECT_FALSE(popup->UseOwnFont());
    // Changing the font object is enough to set the flag; SetUseOwnFont is not called. With a
    // manager size of 8 the popup's font becomes 14, and clearing the flag below brings back 8.
    popup->Font()->SetSize(managerSize + 6);
    EXPECT_TRUE(popup->UseOwnFont());
    EXPECT_EQ(popup->EditFont()->Size(), managerSize + 6);
    popup->SetUseOwnFont(false);
    EXPECT_FALSE(popup->UseOwnFont());
    EXPECT_EQ(popup->Font()->Size(), managerSize);
}

TEST_F(PopupMenuTest, ANegativeSideBarWidthBecomesNone)
{
    popup->SetBarSize(-5);
    EXPECT_EQ(popup->BarSize(), 0);
    popup->SetBarSize(24);
    EXPECT_EQ(popup->BarSize(), 24);
}

TEST_F(PopupMenuTest, AnItemWhoseLinksLeadBackToThePopupCannotBeLinkedIntoIt)
{
    // Builds the chain sub-item, drop-down button, popup. Linking the sub-item into the popup
    // would close the circle, so CanContainItem has to look through the drop-down menu as well as
    // the sub-item's links.
    auto* dropDown = new bars::TuxBarButton(form);
    dropDown->SetButtonStyle(bars::bsDropDown);
    dropDown->SetDropDownMenu(popup);
    auto* subItem = new bars::TuxBarSubItem(form);
    subItem->ItemLinks()->AddItemLink(dropDown);
    std::string error;
    EXPECT_FALSE(popup->CanContainItem(subItem, error));
    EXPECT_EQ(error, "You cannot create recursive menus");
    auto* plain = new bars::TuxBarButton(form);
    // The string still holds the message of the refusal above, so the empty result shows that an
    // accepted item clears it.
    EXPECT_TRUE(popup->CanContainItem(plain, error));
    EXPECT_EQ(error, "");
}

// Derives from BarsTest directly, because the other fixture's SetUp makes a manager.
class PopupMenuWithoutManagersTest : public BarsTest {};

TEST_F(PopupMenuWithoutManagersTest, MakingOneRaises)
{
    MakeForm(100, 100);
    // Caught by hand so that the message can be compared; if nothing is raised, FAIL ends the
    // test.
    try {
        new bars::TuxBarPopupMenu(form);
        FAIL() << "made without a manager";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "There are no TuxBarManagers available");
    }
}

}  // namespace
}  // namespace barstest
