/*
 * Feeds scripted keys, mouse input and timed actions through the window system, then checks what
 * the windows, hooks and waiting loops saw. Input waits in the queue until the driver pumps it or
 * a test runs its own loop, so a test gives the input, pumps, and only then reads the log. Time is
 * virtual: it moves when a test advances the clock or when a wait goes on to the next thing due. A
 * wait with nothing due fails instead of hanging.
 */
#include "WinFixture.h"

#include "platform/win/Hooks.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/detail/Window.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/win/Timers.h"
#include "platform/win/Waits.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace wintest {
namespace {

using namespace win;
using namespace win::detail;

class DriverTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        // Windows get double-click messages only if their class asks for them with this style.
        RegisterRecorderClass(CS_DBLCLKS);
        top = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, "Main");
        child = MakeWindow(WS_CHILD | WS_VISIBLE, top, "Field");
        // Keys go to the focused window, so what the tests type arrives at the child.
        SetFocus(child);
        driver.Pump();  // the first paint, so that the tests' own loops see only their input
        Log().Clear();
    }

    std::vector<Received> Of(std::initializer_list<UINT> messages)
    {
        std::vector<Received> result;
        // The log is the outer loop, so the result keeps the order of arrival, whatever order the
        // wanted messages are listed in.
        for (const Received& entry : Log().Entries()) {
            for (UINT message : messages) {
                if (entry.message == message) {
                    result.push_back(entry);
                }
            }
        }
        return result;
    }

    // Starts at tick 5000, which is the time the first input message carries. Built before the two
    // members that refer to it.
    rtl::VirtualClock clock{0.0, 5000};
    rtl::ScopedClock installed{clock};
    TestDriver driver{clock};
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(DriverTest, KeysBecomeCharactersSystemCharactersAndDeadCharacters)
{
    driver.KeyDown(VK_SHIFT);
    driver.PressKey('A');
    driver.KeyUp(VK_SHIFT);
    driver.PressKey('1');
    driver.KeyDown(VK_MENU);
    // Shift is up again by now, so the system character expected below is a small f.
    driver.PressKey('F');
    driver.KeyUp(VK_MENU);
    driver.TypeChar('\xB4', VK_OEM_7, true);  // an accent key of a layout that has one
    driver.TypeChar('\xE9');
    driver.Pump();
    std::vector<std::pair<UINT, WPARAM>> chars;
    for (const Received& entry : Of({WM_CHAR, WM_SYSCHAR, WM_DEADCHAR})) {
        EXPECT_EQ(entry.hwnd, child);
        // The codes are expected as 0xB4 and 0xE9: a character above 0x7F must arrive as its byte
        // value, not sign-extended.
        chars.emplace_back(entry.message, entry.wParam);
    }
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_CHAR, 'A'}, {WM_CHAR, '1'}, {WM_SYSCHAR, 'f'}, {WM_DEADCHAR, 0xB4}, {WM_CHAR, 0xE9},
    };
    EXPECT_EQ(chars, expected);
    const auto altDown = Of({WM_SYSKEYDOWN});
    // The Alt key's own press is the first of the two, so the F is at index 1.
    ASSERT_EQ(altDown.size(), 2u);
    EXPECT_EQ(altDown[1].wParam, static_cast<WPARAM>('F'));
    EXPECT_NE(altDown[1].lParam & (1 << 29), 0) << "the context bit tells Alt is held";
    // The state is negative while a key is down, so this shows that the release was taken in as
    // well.
    EXPECT_FALSE(GetKeyState(VK_MENU) < 0);
}

// Alt+F4 typed in a child asks its top-level window to close; F4 alone does not.
TEST_F(DriverTest, AltF4AsksTheTopLevelWindowToClose)
{
    // Pressed without Alt first, so that the single command counted later can only come from the
    // combination.
    driver.PressKey(VK_F4);
    driver.Pump();
    EXPECT_TRUE(Of({WM_SYSCOMMAND}).empty());
    driver.KeyDown(VK_MENU);
    driver.PressKey(VK_F4);
    driver.KeyUp(VK_MENU);
    driver.Pump();
    const auto commands = Of({WM_SYSCOMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, top);
    // The system uses the low four bits of this parameter itself, so they are masked off before
    // comparing.
    EXPECT_EQ(commands[0].wParam & 0xFFF0, SC_CLOSE);
    // The close command, handled by default, becomes one WM_CLOSE.
    EXPECT_EQ(Of({WM_CLOSE}).size(), 1u);
}

TEST_F(DriverTest, ClicksCarryPositionButtonsAndBecomeDoubleClicksInTime)
{
    // The first rectangle is the whole window and the second its client area. The child's are
    // relative to the parent's client area, so both client corners add up in the screen position
    // checked below.
    SetWindowRects(top, RECT{100, 100, 400, 300}, RECT{104, 123, 396, 296});
    SetWindowRects(child, RECT{10, 10, 110, 40}, RECT{12, 12, 108, 38});
    driver.Click(child, TestDriver::Button::Left, 5, 6);
    // Exactly the double-click time still counts as in time. One millisecond more, as before the
    // third click, does not.
    clock.Advance(GetDoubleClickTime());
    driver.Click(child, TestDriver::Button::Left, 6, 6);  // second press in time and place
    clock.Advance(GetDoubleClickTime() + 1);
    driver.Click(child, TestDriver::Button::Left, 6, 6);  // too late
    MSG msg;
    std::vector<UINT> messages;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        messages.push_back(msg.message);
        // Looks at the first message only. Its screen point is 104 + 12 + 5 = 121 across and 123 +
        // 12 + 6 = 141 down.
        if (msg.message == WM_LBUTTONDOWN && messages.size() == 1) {
            EXPECT_EQ(msg.wParam, MK_LBUTTON);
            EXPECT_EQ(msg.lParam, MAKELPARAM(5, 6));
            EXPECT_EQ(msg.pt, (POINT{104 + 12 + 5, 123 + 12 + 6}));
            // The time is that of the input, not of the reading: by now the clock has moved on
            // past two more clicks.
            EXPECT_EQ(msg.time, 5000u);
        }
    }
    // The second press is replaced by the double-click message, not followed by it.
    const std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                        WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(messages, expected);
}

TEST_F(DriverTest, CaptureTakesTheMouseAndIsReleasedWithItsWindow)
{
    SetCapture(top);
    driver.MouseMove(child, 1, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // The cursor was over the child, but the capturing window gets the move.
    EXPECT_EQ(msg.hwnd, top);
    DestroyWindow(child);
    // Destroying another window, even a child of the capturing one, leaves the capture alone.
    EXPECT_EQ(GetCapture(), top);
    Log().Clear();
    DestroyWindow(top);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    ASSERT_FALSE(Log().Entries().empty());
    // The loss of the capture is told before any other message of the destruction.
    EXPECT_EQ(Log().Entries().front().message, WM_CAPTURECHANGED);
}

// What a mouse hook is told of each input: its window and hit test.
std::vector<std::pair<HWND, UINT>> hookedMice;
// A hook procedure is a plain function pointer and cannot capture locals, so what it sees goes
// into a variable at namespace level. It passes every call on to the next hook.
LRESULT RecordMouse(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        hookedMice.emplace_back(mouse->hwnd, mouse->wHitTestCode);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A click on a disabled window reaches a mouse hook with the input's own hit test, HTERROR, so that the
// hook can tell it from a client click; the window itself never gets it.
TEST_F(DriverTest, AMouseHookSeesTheHitTestOfAClickOnADisabledWindow)
{
    SetWindowRects(top, RECT{100, 100, 400, 300}, RECT{104, 123, 396, 296});
    SetWindowRects(child, RECT{10, 10, 110, 40}, RECT{12, 12, 108, 38});
    HHOOK hook = SetWindowsHookEx(WH_MOUSE, RecordMouse, nullptr, GetCurrentThreadId());
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        EnableWindow(top, enabled);
        // Cleared after the window's state is changed, so that messages caused by that change do
        // not count.
        hookedMice.clear();
        Log().Clear();
        driver.MouseDown(child, TestDriver::Button::Left, 5, 6);
        driver.Pump();
        ASSERT_FALSE(hookedMice.empty());
        // With the top-level window disabled, the hook is told of that window and no longer of the
        // child inside it.
        EXPECT_EQ(hookedMice.front(), (std::pair{enabled ? child : top, UINT(enabled ? HTCLIENT : HTERROR)}));
        EXPECT_EQ(Of({WM_LBUTTONDOWN}).size(), enabled ? 1u : 0u);
        driver.MouseUp(child, TestDriver::Button::Left, 5, 6);
        driver.Pump();
        // Lets the double-click time run out, so that the next round's press is not paired with
        // this one.
        clock.Advance(GetDoubleClickTime() + 1);
    }
    // The hook belongs to the thread and not to the windows, so it has to be removed here.
    UnhookWindowsHookEx(hook);
}

// A press waits in DragDetect until the cursor leaves the drag rectangle (a drag), or the button comes up
// or Escape is pressed (none); the capture is released either way.
TEST_F(DriverTest, DragDetectTellsADragFromAClick)
{
    SetWindowRects(top, RECT{100, 100, 400, 300}, RECT{104, 123, 396, 296});
    SetWindowRects(child, RECT{10, 10, 110, 40}, RECT{12, 12, 108, 38});
    // The cases sit on either side of this limit. If it were 4, a move from 20 to 23 would still
    // be inside and one to 24 would be a drag.
    const int cx = GetSystemMetrics(SM_CXDRAG);
    const struct {
        const char* what;
        std::function<void()> ending;
        BOOL dragged;
    } cases[] = {
        {"a move inside the rectangle, then the release",
         [&] {
             driver.MouseMove(child, 20 + cx - 1, 20);
             driver.MouseUp(child, TestDriver::Button::Left, 20 + cx - 1, 20);
         },
         FALSE},
        {"a move out of the rectangle", [&] { driver.MouseMove(child, 20 + cx, 20); }, TRUE},
        {"Escape", [&] { driver.PressKey(VK_ESCAPE); }, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        POINT press{20, 20};
        // DragDetect takes a screen point: 20,20 in the child is 104 + 12 + 20 = 136 across and
        // 123 + 12 + 20 = 155 down.
        ClientToScreen(child, &press);
        // Scripted beforehand, because DragDetect does not return until something ends it. Its own
        // loop reaches the action 10 ms later.
        driver.At(clock.TickCount64() + 10, c.ending);
        EXPECT_EQ(DragDetect(child, press), c.dragged);
        EXPECT_EQ(GetCapture(), nullptr);
        // Two of the cases end with no release, so the button is brought up here and the queue
        // emptied before the next case.
        driver.MouseUp(child, TestDriver::Button::Left, 20, 20);
        driver.Pump();
    }
}

TEST_F(DriverTest, FindsWindowsAndReadsTheirState)
{
    EXPECT_EQ(TestDriver::Find("recorder", "Field"), child);
    // A null class finds the window by its title alone.
    EXPECT_EQ(TestDriver::Find(nullptr, "Main"), top);
    EXPECT_EQ(TestDriver::Find("Nothing"), nullptr);
    const WindowState state = TestDriver::State(child);
    EXPECT_EQ(state.parent, top);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.windowRect, (RECT{10, 20, 110, 70}));
}

TEST_F(DriverTest, UtilityWindowsRunObjectMethodsAndCanBeSubclassed)
{
    std::vector<UINT> seen;
    // The window's procedure is this callable, and the result it stores in the message is what
    // SendMessage returns.
    const HWND utility = AllocateHWnd([&](TMessage& msg) {
        seen.push_back(msg.Msg);
        msg.Result = msg.Msg == WM_USER ? 5 : 0;
    });
    EXPECT_FALSE(IsWindowVisible(utility));
    EXPECT_EQ(SendMessage(utility, WM_USER, 0, 0), 5);
    // Subclassing an object procedure and calling the previous one.
    static WNDPROC previous = nullptr;
    // Static, because the replacement below must be a plain function pointer and so cannot capture
    // a local. It is set before the replacement goes in, since that may be called from then on.
    previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(utility, GWL_WNDPROC));
    SetWindowLongPtr(utility, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                         return CallWindowProc(previous, h, m, w, l) * 10;
                     }));
    // The old procedure answers 5 and the subclass multiplies it by ten.
    EXPECT_EQ(SendMessage(utility, WM_USER, 0, 0), 50);
    // A broadcast goes to top-level windows, hidden ones included, so the utility window must see
    // it.
    SendMessage(HWND_BROADCAST, WM_SETTINGCHANGE, 0, 0);
    // The first procedure is put back before the window is given up, so the last messages go to it
    // directly.
    SetWindowLongPtr(utility, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    DeallocateHWnd(utility);
    EXPECT_FALSE(IsWindow(utility));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_USER), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_SETTINGCHANGE), 1);
    // The callable stays in use up to the last message a window gets.
    EXPECT_EQ(seen.back(), WM_NCDESTROY);
}

TEST_F(DriverTest, MessageWaitsEndForEventsInputOrTimeout)
{
    // Auto-reset and not signalled at first.
    const HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
    // Joined however the test ends: a wait that gives up fails the test instead of ending the program.
    std::jthread setter([&] { SetEvent(event); });
    // It does not matter whether the thread sets the event before or after this wait begins, as
    // the event stays signalled until one wait takes it.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "an auto-reset event is cleared by the wait";
    PostMessage(top, WM_USER, 0, 0);
    // Input is reported as the index just past the handles, here 0 + 1.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
    // The posted message is still in the queue, but the wait asks for keys only and so does not
    // end for it.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_KEY), WAIT_TIMEOUT);
    // A message sent from another thread is answered while the thread waits for the event.
    std::thread sender([&] {
        SendMessage(top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("sent"));
        // Reached only after the send has been answered. If the main thread did not handle sent
        // messages during its wait, the event would never be set and both would be stuck.
        SetEvent(event);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_KEY), WAIT_OBJECT_0);
    sender.join();
    EXPECT_EQ(GetWindowText(top), "sent");
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
}

TEST_F(DriverTest, AWaitingLoopRunsTheScriptAndTheTimersInsteadOfBlocking)
{
    // Everything is measured from here, since the clock does not start at zero.
    const std::uint64_t start = clock.TickCount64();
    std::vector<std::uint64_t> ran;
    driver.At(start + 300, [&] {
        ran.push_back(clock.TickCount64());
        // The value 7 marks the message that ends the loop below.
        PostMessage(top, WM_USER, 7, 0);
    });
    MSG msg;
    // The scripted action posts what GetMessage waits for.
    while (GetMessage(&msg, top, WM_USER, WM_USER) && msg.wParam != 7) {
    }
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(ran, std::vector<std::uint64_t>{start + 300});
    // A timer due later: WaitMessage, on an empty queue, moves the clock to it.
    driver.Pump();
    SetTimer(top, 1, 1000, nullptr);
    WaitMessage();
    EXPECT_EQ(clock.TickCount64(), start + 1300);
    ASSERT_TRUE(PeekMessage(&msg, top, WM_TIMER, WM_TIMER, PM_REMOVE));
    // A timer repeats. Left running, it would be due again after another 1000 ms and end the 5000
    // ms wait early.
    KillTimer(top, 1);
    // A wait with a timeout and nothing else ends at its timeout, on the virtual clock.
    const HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT), WAIT_TIMEOUT);
    // 300 for the script, 1000 for the timer and 5000 for the timeout.
    EXPECT_EQ(clock.TickCount64(), start + 6300);
    CloseHandle(event);
    // Each wait had something due to end it, so none was counted as stalled.
    EXPECT_TRUE(driver.Stalls().empty());
}

TEST_F(DriverTest, AWaitThatNothingWillEndFailsNamingItsLoop)
{
    MSG msg;
    struct Case {
        const char* loop;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"GetMessage", [&] { GetMessage(&msg, top, WM_USER, WM_USER); }},
        {"WaitMessage", [] { WaitMessage(); }},
        {"TestLoop", [] {
             // The scope must be alive during the wait, since it gives the failure the name of the
             // loop in place of WaitMessage.
             ModalLoopScope scope("TestLoop");
             WaitMessage();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        try {
            c.wait();
            // A wait that simply returned would otherwise pass unnoticed, because the checks on
            // the text are in the handler.
            ADD_FAILURE() << "returned";
        } catch (const EStalled& e) {
            EXPECT_EQ(e.Message(), std::string("Nothing scripted and no timer due while ") + c.loop +
                                       " waits for a message");
        }
        ASSERT_EQ(driver.Stalls().size(), 1u);
        // Cleared so that the next case counts from zero again.
        driver.ClearStalls();
        // The thread was asked to quit, so that a loop that caught the failure ends too.
        EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        // Taking the quit message out also matters for the next case: left in the queue, it would
        // end that wait before it could stall.
        EXPECT_EQ(msg.message, WM_QUIT);
    }
}

}  // namespace
}  // namespace wintest
