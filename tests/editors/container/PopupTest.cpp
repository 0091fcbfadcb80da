// Popups under their owner: where they open, what the thread hooks close them for (hidden owners, another
// application, clicks elsewhere), which Alt keys pass, the local loop and its end, and handlers that free
// the popup while it opens or runs.

#include "tests/editors/EditorsFixture.h"

#include "editors/container/clOpenPopups.h"
#include "editors/container/clPopupWindow.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/Hooks.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using editors::TclCustomPopupWindow;

// Notes the messages a control's window procedure gets, then passes them on.
struct MessageLog {
    // Null while no control is watched; Detach tests this, so it may be called without an Attach
    // or a second time.
    gui::TControl* control = nullptr;
    gui::TWndMethod saved;
    std::vector<win::UINT> messages;
    // Parallel to messages: Proc appends one entry to both, and Count pairs them by index.
    std::vector<win::WPARAM> wParams;

    // The old procedure has to be read before it is replaced. A log holds one saved procedure, so
    // Detach before attaching again: a second Attach to the same control would save Proc itself,
    // and Proc would then call itself without end.
    void Attach(gui::TControl* target)
    {
        control = target;
        saved = target->WindowProc;
        target->WindowProc = gui::TWndMethod::Of<&MessageLog::Proc>(this);
    }
    void Detach()
    {
        if (control) {
            // Writes to the control, so the control must still exist here.
            control->WindowProc = saved;
        }
        control = nullptr;
    }
    void Proc(win::TMessage& message)
    {
        // Noted before it is passed on, so a message sent from within the control's handling of
        // this one comes later in the list.
        messages.push_back(message.Msg);
        wParams.push_back(message.WParam);
        saved(message);
    }
    int Count(win::UINT message, std::optional<win::WPARAM> wParam = {}) const
    {
        int count = 0;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // The condition adds 0 or 1. Without a wParam, the message number alone decides.
            count += messages[i] == message && (!wParam || wParams[i] == *wParam);
        }
        return count;
    }
};

// Runs an action when an event of the popup fires, once.
struct PopupEvents {
    int beforeShow = 0;
    int afterShow = 0;
    std::function<void()> onBeforeShow;
    std::function<void()> onAfterShow;

    void BeforeShow(classes::TObject*)
    {
        ++beforeShow;
        // The member is emptied before the call, so the action runs for one event only, while the
        // counter goes on counting. The local copy keeps the callable alive while it runs.
        if (auto run = std::exchange(onBeforeShow, nullptr)) {
            run();
        }
    }
    void AfterShow(classes::TObject*)
    {
        ++afterShow;
        if (auto run = std::exchange(onAfterShow, nullptr)) {
            run();
        }
    }
};

class PopupTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // A fixed work area makes the expected positions exact numbers, whatever the real screen
        // is.
        SetWorkArea({0, 0, 800, 600});
        MakeForm(300, 200);
        owner = MakeEdit(10, 10);
    }
    void TearDown() override
    {
        // The logs go first, because Detach writes to the watched controls. The popups are freed
        // next, while the base fixture is still set up.
        for (MessageLog* log : {&formLog, &ownerLog}) {
            log->Detach();
        }
        popups.clear();
        EditorsTest::TearDown();
    }
    gui::TEdit* MakeEdit(int x, int y)
    {
        auto* edit = new gui::TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(x, y, 100, 21);
        driver.Pump();
        return edit;
    }
    // A 120 x 80 popup under the control; not capturing the focus and without a local loop unless asked.
    TclCustomPopupWindow* MakePopup(gui::TWinControl* control, bool capture = false, bool modal = false)
    {
        // The list owns the popups. Callers get a plain pointer, which stays valid when the list
        // grows, since only the unique_ptr moves, and ends when the entry is removed.
        popups.push_back(std::make_unique<TclCustomPopupWindow>(control));
        TclCustomPopupWindow* popup = popups.back().get();
        popup->SetCaptureFocus(capture);
        popup->SetModalMode(modal);
        popup->SetAdjustable(false);
        popup->SetBounds(0, 0, 120, 80);
        // The bounds are in the coordinates of the owner's parent, so the parent is handed over
        // with them. For the first edit they are (10, 10, 110, 31).
        popup->SetOwnerBounds(control->BoundsRect());
        popup->SetOwnerParent(control->Parent());
        // The popups of a test share one set of events: the counts add up over them, and a waiting
        // action goes to whichever popup fires first.
        popup->OnBeforeShow = classes::TNotifyEvent::Of<&PopupEvents::BeforeShow>(&events);
        popup->OnAfterShow = classes::TNotifyEvent::Of<&PopupEvents::AfterShow>(&events);
        return popup;
    }
    static win::RECT ScreenRect(gui::TWinControl* control)
    {
        win::RECT r;
        win::GetWindowRect(control->Handle(), &r);
        return r;
    }

    gui::TEdit* owner = nullptr;
    std::vector<std::unique_ptr<TclCustomPopupWindow>> popups;
    PopupEvents events;
    MessageLog formLog;
    MessageLog ownerLog;
};

// The owner is 100 x 21 at (10, 10) in the form. With the form at y 550 it ends at 581, and 581 +
// 80 is past 600, so the popup goes to 560 - 80 = 480. With the form at x 750 the popup would span
// 760 to 880, so its left edge becomes 800 - 120 = 680.
TEST_F(PopupTest, APopupOpensUnderItsOwnerAboveItNearTheBottomAndInsideTheWorkAreaAtTheRight)
{
    struct Case {
        win::POINT form;
        win::POINT expected;
    };
    const Case cases[] = {
        {{100, 100}, {110, 131}},  // the owner's bottom-left
        {{100, 550}, {110, 480}},  // no room below: above the owner
        {{750, 100}, {680, 131}},  // pushed left into the work area
    };
    for (const Case& c : cases) {
        form->SetBounds(c.form.x, c.form.y, 300, 200);
        driver.Pump();
        // MakePopup copies the owner's bounds, and the earlier popups stay in the list, closed,
        // until TearDown.
        TclCustomPopupWindow* popup = MakePopup(owner);
        popup->ShowPopup(nullptr);
        driver.Pump();
        ASSERT_TRUE(popup->Visible());
        const win::RECT r = ScreenRect(popup);
        EXPECT_EQ((win::POINT{r.left, r.top}), c.expected) << c.form.x << ", " << c.form.y;
        EXPECT_EQ(r.right - r.left, 120);
        EXPECT_EQ(r.bottom - r.top, 80);
        popup->ClosePopup();
    }
}

TEST_F(PopupTest, AltWithAnArrowPassesAndAltWithALetterIsDiscarded)
{
    owner->SetFocus();
    TclCustomPopupWindow* popup = MakePopup(owner);
    popup->ShowPopup(owner);
    driver.Pump();
    // Keys go to the window with the focus, so the log below means something only while the owner
    // keeps it.
    ASSERT_EQ(win::GetFocus(), owner->Handle());
    ownerLog.Attach(owner);
    ASSERT_EQ(editors::clVisiblePopups().size(), 1u);
    // While Alt is held, key presses arrive as WM_SYSKEYDOWN instead of WM_KEYDOWN.
    driver.KeyDown(win::VK_MENU);
    driver.PressKey(win::VK_DOWN);
    driver.PressKey('A');
    driver.KeyUp(win::VK_MENU);
    driver.Pump();
    // Counted by key, because the press of Alt itself is a WM_SYSKEYDOWN too.
    EXPECT_EQ(ownerLog.Count(win::WM_SYSKEYDOWN, win::VK_DOWN), 1);
    EXPECT_EQ(ownerLog.Count(win::WM_SYSKEYDOWN, 'A'), 0);
}

TEST_F(PopupTest, HidingAnOwnerClosesItsPopupAndThoseShownAfterIt)
{
    gui::TEdit* second = MakeEdit(10, 60);
    gui::TEdit* third = MakeEdit(10, 110);
    struct Case {
        int hidden;
        std::vector<bool> open;
    };
    // Popups close from the hidden owner's onward in the order shown: hiding the second owner
    // closes popups 1 and 2, though the third owner is still visible, and leaves popup 0 open.
    const Case cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}}};
    for (const Case& c : cases) {
        gui::TEdit* owners[] = {owner, second, third};
        std::vector<TclCustomPopupWindow*> shown;
        for (gui::TEdit* edit : owners) {
            // The case before left one of the owners hidden.
            edit->Show();
            driver.Pump();
            shown.push_back(MakePopup(edit));
            shown.back()->ShowPopup(nullptr);
        }
        driver.Pump();
        owners[c.hidden]->Hide();
        driver.Pump();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->Visible(), c.open[i]) << "hidden " << c.hidden << ", popup " << i;
            // Closes the survivors too, so that the next case starts with none of these open.
            shown[i]->ClosePopup();
        }
    }
}

// A hook after the library's in the chain: while the first form is told it is activated, it tells a
// second one, before the first one's notice came.
win::HWND secondToActivate = nullptr;

// A hook procedure gets no context pointer, which is why the target window is a global.
win::LRESULT ActivateSecondHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    const auto& m = *reinterpret_cast<const win::CWPSTRUCT*>(lParam);
    if (code == win::HC_ACTION && secondToActivate && m.message == gui::CM_ACTIVATE && m.hwnd != secondToActivate) {
        // The global is cleared before the message goes out, because this send passes through the
        // same hook again; the nested call then finds no target and sends nothing.
        win::SendMessage(std::exchange(secondToActivate, nullptr), gui::CM_ACTIVATE, 0, 0);
    }
    return win::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(PopupTest, ActivationNoticesToTwoFormsInOneFocusTransitionAreBothSwallowed)
{
    // Windows calls the hook installed last first. Taking the library's hooks out, installing this
    // one and putting the library's back places this one behind them.
    editors::finalize();
    const win::HHOOK later =
        win::SetWindowsHookEx(win::WH_CALLWNDPROC, &ActivateSecondHook, nullptr, win::GetCurrentThreadId());
    editors::initialize();
    auto second = std::make_unique<gui::TForm>(nullptr);
    second->HandleNeeded();
    MessageLog secondLog;
    secondLog.Attach(second.get());
    formLog.Attach(form);
    secondToActivate = second->Handle();
    {
        // The transition lasts until the end of this block, and the notices sent inside it are the
        // ones to be swallowed.
        editors::detail::TclFocusTransition transition;
        win::SendMessage(form->Handle(), gui::CM_ACTIVATE, 0, 0);
    }
    // Shows that the hook did run; without this the zero counts below could hold simply because
    // nothing was sent.
    EXPECT_EQ(secondToActivate, nullptr) << "the later hook told the second form";
    EXPECT_EQ(formLog.Count(gui::CM_ACTIVATE), 0);
    EXPECT_EQ(secondLog.Count(gui::CM_ACTIVATE), 0);
    win::SendMessage(second->Handle(), gui::CM_ACTIVATE, 0, 0);
    EXPECT_EQ(secondLog.Count(gui::CM_ACTIVATE), 1) << "its own procedure is back";
    // The log is destroyed before the form, so the form must have its own procedure back before
    // messages of its destruction arrive.
    secondLog.Detach();
    win::UnhookWindowsHookEx(later);
}

TEST_F(PopupTest, AnotherApplicationClosesNonCapturingPopupsAndTheOwnerFormLooksInactive)
{
    formLog.Attach(form);
    TclCustomPopupWindow* popup = MakePopup(owner);
    popup->ShowPopup(nullptr);
    driver.Pump();
    ASSERT_TRUE(popup->Visible());
    // Windows sends this with FALSE when a window of another application becomes active; the test
    // sends it directly.
    win::SendMessage(form->Handle(), win::WM_ACTIVATEAPP, win::FALSE, 0);
    driver.Pump();
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(editors::clVisiblePopups().empty());
    // WM_NCACTIVATE with FALSE makes a window draw its caption as inactive.
    EXPECT_GE(formLog.Count(win::WM_NCACTIVATE, win::FALSE), 1);
}

TEST_F(PopupTest, APressOnTheOwnerFormsCaptionClosesACapturingPopupAndReachesTheCaption)
{
    form->SetBorderStyle(gui::bsSingle);
    form->SetCaption("Owner");
    driver.Pump();
    formLog.Attach(form);
    TclCustomPopupWindow* popup = MakePopup(owner, true);
    popup->ShowPopup(nullptr);
    driver.Pump();
    ASSERT_TRUE(popup->Visible());
    ASSERT_TRUE(popup->Active());
    const win::RECT frame = ScreenRect(form);
    // The driver takes client coordinates. A point 8 pixels below the top of the frame lies in the
    // caption, above the client area, so its y comes out negative.
    const win::POINT client = form->ScreenToClient({(frame.left + frame.right) / 2, frame.top + 8});
    driver.MouseDown(form->Handle(), win::TestDriver::Button::Left, client.x, client.y);
    driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, client.x, client.y);
    driver.Pump();
    EXPECT_FALSE(popup->Visible());
    EXPECT_GE(formLog.Count(win::WM_NCLBUTTONDOWN), 1) << "the caption still gets the press";
}

TEST_F(PopupTest, AClickInsideAFirstPopupLeavesItOpenWhenASecondWasOpenedFromIt)
{
    TclCustomPopupWindow* first = MakePopup(owner);
    auto* inside = new gui::TEdit(first);
    inside->SetParent(first);
    // The edit covers (5, 5) to (105, 26) of the 120 pixels wide first popup, which leaves a free
    // strip at its right for the click at x = 112.
    inside->SetBounds(5, 5, 100, 21);
    first->ShowPopup(nullptr);
    driver.Pump();
    TclCustomPopupWindow* second = MakePopup(inside);
    second->ShowPopup(nullptr);
    driver.Pump();
    ASSERT_TRUE(second->Visible());
    // The link runs through several windows: owner, first popup, inner edit, second popup.
    EXPECT_TRUE(editors::clIsWindowOfControl(owner, second->Handle(), true)) << "the first contains the second's owner";
    // Beside the inner edit and above the second popup, which covers the first from (5, 26).
    driver.Click(first->Handle(), win::TestDriver::Button::Left, 112, 15);
    driver.Pump();
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible()) << "a click beside its owner closes the second";
}

TEST_F(PopupTest, TheLocalLoopEndsWithAModalResultAndEscReleasesTheCapture)
{
    TclCustomPopupWindow* popup = MakePopup(owner, true, true);
    // ShowPopup does not return while the loop runs, so the steps are scheduled beforehand, at 10,
    // 20 and 30 ticks from now.
    driver.At(clock.TickCount64() + 10, [popup] {
        EXPECT_TRUE(popup->Visible());
        win::SetCapture(popup->Handle());
        // WM_NULL does nothing by itself; it gives the message loop something to fetch.
        win::PostMessage(popup->Handle(), win::WM_NULL, 0, 0);
    });
    driver.At(clock.TickCount64() + 20, [this] { driver.PressKey(win::VK_ESCAPE); });
    driver.At(clock.TickCount64() + 30, [popup] {
        EXPECT_EQ(win::GetCapture(), nullptr) << "Esc released the capture";
        EXPECT_TRUE(popup->Visible()) << "and no more";
        popup->SetModalResult(1);
        win::PostMessage(popup->Handle(), win::WM_NULL, 0, 0);
    });
    popup->ShowPopup(nullptr);
    // Reached only after the loop has ended.
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(popup->ModalResult(), 1);
}

TEST_F(PopupTest, ThePrivateMessagesCloseAndRefocusAndOpenOnce)
{
    ownerLog.Attach(owner);
    TclCustomPopupWindow* popup = MakePopup(owner, true);
    popup->ShowPopup(nullptr);
    driver.Pump();
    ASSERT_TRUE(popup->Visible());
    // Sent, not posted, so the popup is closed when the call returns and no pump is needed before
    // the check.
    win::SendMessage(popup->Handle(), editors::CM_CLCLOSEPOPUP, 0, 0);
    EXPECT_FALSE(popup->Visible());
    EXPECT_GE(ownerLog.Count(win::WM_SETFOCUS), 1);

    // The ShowPopup above has already been counted.
    events.beforeShow = 0;
    // Both messages wait in the queue until the pump. The second finds the popup already open, so
    // OnBeforeShow fires once.
    win::PostMessage(popup->Handle(), editors::CM_CLSHOWPOPUP, 0, 0);
    win::PostMessage(popup->Handle(), editors::CM_CLSHOWPOPUP, 0, 0);
    driver.Pump();
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(events.beforeShow, 1);
}

struct Runs {
    int count = 0;
    void Run(classes::TObject*) { ++count; }
};

// The popup holds the focus, yet a shortcut of its owner form's actions still runs.
TEST_F(PopupTest, TheOwnerFormsShortcutsRunWhileItsPopupHasTheFocus)
{
    auto* actions = new gui::TActionList(form);
    auto* open = new gui::TAction(form);
    open->SetActionList(actions);
    // A shortcut is a virtual key code combined with modifier bits; for letters that code is the
    // capital's character code.
    open->SetShortCut(gui::TShortCut('O') | gui::scCtrl);
    Runs runs;
    open->OnExecute = classes::TNotifyEvent::Of<&Runs::Run>(&runs);
    TclCustomPopupWindow* popup = MakePopup(owner, true);
    popup->ShowPopup(nullptr);
    driver.Pump();
    // If the form had the focus, the shortcut would run in the ordinary way and the test would
    // show nothing.
    ASSERT_TRUE(popup->PopupFocused());
    driver.KeyDown(win::VK_CONTROL);
    driver.PressKey('O');
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    EXPECT_EQ(runs.count, 1);
    EXPECT_TRUE(popup->Visible());
}

TEST_F(PopupTest, AHandlerFreeingThePopupOrItsOwnerEndsTheOpening)
{
    struct Case {
        const char* what;
        bool modal;
        bool freeOwner;
        bool inBeforeShow;
    };
    const Case cases[] = {
        {"popup in OnBeforeShow", false, false, true},
        {"popup in OnAfterShow", false, false, false},
        {"owner in OnBeforeShow", false, true, true},
        {"popup in OnAfterShow of a looping popup", true, false, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since every case ends with it deleted.
        gui::TEdit* victim = MakeEdit(10, 150);
        TclCustomPopupWindow* popup = MakePopup(victim, c.modal, c.modal);
        auto action = [&, victim] {
            if (c.freeOwner) {
                delete victim;
            } else {
                // The popup of this case is the last in the list, so this destroys it, and the
                // local pointer may not be used afterwards. That is why Visible is asked below
                // only when the owner was freed instead.
                popups.pop_back();
            }
        };
        (c.inBeforeShow ? events.onBeforeShow : events.onAfterShow) = action;
        // In the looping case no modal result is set, so the loop has to end because the popup is
        // gone; otherwise this call would not return.
        popup->ShowPopup(nullptr);
        driver.Pump();
        EXPECT_TRUE(editors::clVisiblePopups().empty()) << c.what;
        if (c.freeOwner) {
            EXPECT_FALSE(popup->Visible()) << "an ownerless popup does not open: " << c.what;
        } else {
            delete victim;
        }
    }
}

}  // namespace
}  // namespace editorstest
