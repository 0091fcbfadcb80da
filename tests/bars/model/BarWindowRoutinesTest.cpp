// The window routines the bars use to find out where a window sits, whether it can take input, and
// to dispatch what is queued of one kind without running a whole message loop.

#include "tests/bars/BarsFixture.h"

#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Panel.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <vector>

namespace barstest {
namespace {

// A panel that notes the messages it is given.
class RecordingPanel : public gui::TPanel {
public:
    using TPanel::TPanel;
    // Messages in the order they reached the window procedure. Creating and showing the panel
    // already adds some, so a test clears the list right before the step it looks at.
    std::vector<win::UINT> messages;

protected:
    void WndProc(win::TMessage& message) override
    {
        // Noted before the base class handles it, so messages sent during the handling come after
        // the one that caused them.
        messages.push_back(message.Msg);
        TPanel::WndProc(message);
    }
};

class WindowRoutinesTest : public BarsTest {
protected:
    // Nests the panels as form, outer, inner, hidden. The hidden one covers the whole of inner, so
    // once it is made visible it takes over each point that inner had.
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(200, 150);
        outer = new RecordingPanel(form);
        outer->SetParent(form);
        outer->SetBounds(10, 10, 120, 100);
        inner = new RecordingPanel(form);
        inner->SetParent(outer);
        inner->SetBounds(20, 20, 60, 50);
        hidden = new RecordingPanel(form);
        hidden->SetParent(inner);
        hidden->SetBounds(0, 0, 60, 50);
        hidden->SetVisible(false);
        inner->HandleNeeded();
        // Handles what the set-up left in the queue, so that the pump tests start with messages of
        // their own.
        driver.Pump();
    }

    // The form is named as owner of all three, so the tests do not delete them.
    RecordingPanel* outer = nullptr;
    RecordingPanel* inner = nullptr;
    RecordingPanel* hidden = nullptr;
};

TEST_F(WindowRoutinesTest, BelongingFollowsParentsAndOwnersButNotTheOtherWay)
{
    // For a window with the popup style the handle passed as parent becomes its owner. That makes
    // this the one case that is reached through an owner instead of a parent, and the assertion
    // below makes sure of it.
    win::HWND owned = win::CreateWindowEx(0, "STATIC", "", win::WS_POPUP, 0, 0, 10, 10, form->Handle(), nullptr,
                                          nullptr, nullptr);
    ASSERT_EQ(win::GetWindow(owned, win::GW_OWNER), form->Handle());

    struct Case {
        const char* what;
        win::HWND wnd;
        win::HWND parent;
        bool belongs;
    };
    const Case cases[] = {
        {"child in its parent", inner->Handle(), outer->Handle(), true},
        {"grandchild in the form", inner->Handle(), form->Handle(), true},
        {"owned window in its owner", owned, form->Handle(), true},
        {"parent in its child", outer->Handle(), inner->Handle(), false},
        {"window in itself", form->Handle(), form->Handle(), false},
        {"no parent", inner->Handle(), nullptr, false},
        {"no window", nullptr, form->Handle(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bars::uxBarWindowBelongsTo(c.wnd, c.parent), c.belongs) << c.what;
    }
    // No control stands behind this window, so the test has to destroy it.
    win::DestroyWindow(owned);
}

// Disabling a parent blocks input to its children without changing their own enabled style.
// IsWindowEnabled reads just that style, so the routine has to look at the parents as well.
TEST_F(WindowRoutinesTest, AChildOfADisabledParentIsNotReallyEnabled)
{
    EXPECT_TRUE(bars::uxBarIsWindowReallyEnabled(inner->Handle()));
    win::EnableWindow(outer->Handle(), win::FALSE);
    EXPECT_TRUE(win::IsWindowEnabled(inner->Handle())) << "the window itself still says so";
    EXPECT_FALSE(bars::uxBarIsWindowReallyEnabled(inner->Handle()));
    EXPECT_TRUE(bars::uxBarIsWindowReallyEnabled(form->Handle())) << "a disabled child leaves its parent be";
    EXPECT_FALSE(bars::uxBarIsWindowReallyEnabled(nullptr));
}

TEST_F(WindowRoutinesTest, TheWindowAtAPointIsTheDeepestVisibleOne)
{
    // Inner spans (30, 30) .. (90, 80) of the form's client area.
    const auto at = [this](int x, int y) { return bars::uxBarWindowAtScreenPoint(form->ClientToScreen(win::POINT{x, y})); };
    EXPECT_EQ(at(40, 40), inner->Handle()) << "the hidden child is skipped";
    // Outer covers 10 to 130 across and 10 to 110 down, while inner begins at 30. So (15, 15)
    // meets outer alone, and (150, 100) lies beyond both.
    EXPECT_EQ(at(15, 15), outer->Handle());
    EXPECT_EQ(at(150, 100), form->Handle());
    hidden->SetVisible(true);
    EXPECT_EQ(at(40, 40), hidden->Handle());
}

// Inner is two levels below the form, and a child window cannot be the active one, so activation
// has to go to the form at the top.
TEST_F(WindowRoutinesTest, ActivatingFromAChildActivatesItsTopLevelWindow)
{
    gui::TForm other(nullptr);
    other.SetBounds(400, 100, 100, 100);
    other.Show();
    driver.Pump();
    // The other form must be active first; if this one already were, the call below would prove
    // nothing.
    ASSERT_EQ(win::GetActiveWindow(), other.Handle());
    bars::uxBarActivateTopWindowOf(inner->Handle());
    EXPECT_EQ(win::GetActiveWindow(), form->Handle());
}

TEST_F(WindowRoutinesTest, ZOrderChangesActivateOnlyWhenAsked)
{
    gui::TForm other(nullptr);
    other.SetBounds(400, 100, 100, 100);
    other.Show();
    driver.Pump();
    ASSERT_EQ(win::GetActiveWindow(), other.Handle());
    // Left and right are compared later: together they show a sideways move as well as a change of
    // width.
    win::RECT before{};
    win::GetWindowRect(form->Handle(), &before);

    // The call without activation comes first, because once the form is active it could no longer
    // be seen that raising it left the activation alone.
    bars::uxBarSetWindowZOrder(form->Handle(), win::HWND_TOP, false, 0);
    EXPECT_EQ(win::GetTopWindow(nullptr), form->Handle()) << "raised";
    EXPECT_EQ(win::GetActiveWindow(), other.Handle()) << "but not activated";
    win::RECT after{};
    win::GetWindowRect(form->Handle(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right) << "neither moved nor sized";

    bars::uxBarSetWindowZOrder(form->Handle(), win::HWND_TOP, true, 0);
    EXPECT_EQ(win::GetActiveWindow(), form->Handle());
}

// The user message is posted between the two mouse messages. A pump that took everything would
// record it, and one that stopped at the first foreign message would miss the button press.
TEST_F(WindowRoutinesTest, MousePumpDispatchesQueuedMouseMessagesOnly)
{
    const win::HWND wnd = inner->Handle();
    inner->messages.clear();
    win::PostMessage(wnd, win::WM_MOUSEMOVE, 0, 0);
    win::PostMessage(wnd, win::WM_USER, 0, 0);
    win::PostMessage(wnd, win::WM_LBUTTONDOWN, 0, 0);
    bars::uxBarDispatchPendingMouse();
    // What the panel is sent in answer to the mouse (hit tests, enter notices) is not the pump's.
    std::vector<win::UINT> posted;
    // WM_USER is let through on purpose, so that it would show up if it had been dispatched. The
    // mouse range runs from WM_MOUSEFIRST, 0x200, to 0x20A.
    for (win::UINT message : inner->messages) {
        if (message == win::WM_USER || (message >= win::WM_MOUSEFIRST && message <= win::WM_MOUSEFIRST + 10)) {
            posted.push_back(message);
        }
    }
    EXPECT_EQ(posted, (std::vector<win::UINT>{win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN}));
    win::MSG msg;
    EXPECT_TRUE(win::PeekMessage(&msg, wnd, win::WM_USER, win::WM_USER, win::PM_REMOVE)) << "left in the queue";
}

// A nested pump that swallowed WM_QUIT would keep the application's own loop from ever ending, so
// the request has to survive the call.
TEST_F(WindowRoutinesTest, PumpsStopAtAQuitRequestAndLeaveItQueued)
{
    const win::HWND wnd = inner->Handle();
    win::PostQuitMessage(5);
    win::PostMessage(wnd, win::WM_MOUSEMOVE, 0, 0);
    bars::uxBarDispatchPendingMouse();
    win::MSG msg;
    bool quit = false;
    // Other messages may come out before the quit and are dropped here undispatched. The limit of
    // 100 ends the loop if the quit is lost. When it is found, msg still holds it with the exit
    // code 5, and removing it keeps it from the tests that follow.
    for (int i = 0; i < 100 && !quit && win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE); ++i) {
        quit = msg.message == win::WM_QUIT;
    }
    ASSERT_TRUE(quit) << "the quit request is there for the loop";
    EXPECT_EQ(msg.wParam, 5u);
}

// WM_PAINT is not stored in the queue but produced for as long as a window has an invalid region.
// The closing peek covers all windows of the thread, so it finds nothing only when the painting
// has validated them.
TEST_F(WindowRoutinesTest, PaintPumpPaintsWhatIsInvalid)
{
    inner->messages.clear();
    win::InvalidateRect(inner->Handle(), nullptr, win::TRUE);
    bars::uxBarDispatchPendingPaints();
    EXPECT_NE(std::find(inner->messages.begin(), inner->messages.end(), win::WM_PAINT), inner->messages.end());
    win::MSG msg;
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, win::WM_PAINT, win::WM_PAINT, win::PM_NOREMOVE));
}

// The routines take the variable itself and clear it, which is what makes a second call on the
// same field harmless.
TEST_F(WindowRoutinesTest, TimersHandlesAndGdiObjectsAreClearedOnce)
{
    win::UINT_PTR id = win::SetTimer(form->Handle(), 7, 100, nullptr);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(bars::uxBarKillTimerId(form->Handle(), id));
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(bars::uxBarKillTimerId(form->Handle(), id)) << "nothing left to kill";

    win::HWND plain = win::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // A second copy of the handle: clearing it without destroying can be checked against the
    // window that plain still names.
    win::HWND kept = plain;
    bars::uxBarClearWindowHandle(kept, false);
    EXPECT_EQ(kept, nullptr);
    EXPECT_TRUE(win::IsWindow(plain));
    bars::uxBarClearWindowHandle(plain, true);
    EXPECT_EQ(plain, nullptr);

    // Fields of any GDI handle type, and a field that holds nothing.
    win::HBRUSH brush = win::CreateSolidBrush(win::RGB(1, 2, 3));
    win::HRGN region = win::CreateRectRgn(0, 0, 4, 4);
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(region, nullptr);
    bars::uxBarFreeGdiObject(brush);
    bars::uxBarFreeGdiObject(region);
    EXPECT_EQ(brush, nullptr);
    EXPECT_EQ(region, nullptr);
    bars::uxBarFreeGdiObject(brush);
    EXPECT_EQ(brush, nullptr);
}

TEST_F(WindowRoutinesTest, WorkAreaOfTheMonitorUnderThePoint)
{
    // The test sets the work area itself, so the expected numbers do not hang on the machine's
    // screen. The point (640, 400) lies inside it.
    const win::RECT work{0, 0, 1280, 990};
    SetWorkArea(work);
    const win::RECT found = bars::uxBarWorkAreaAt({640, 400});
    EXPECT_EQ(found.right, 1280);
    EXPECT_EQ(found.bottom, 990);
}

// Virtual key codes of letters and digits equal their character codes, which is why 'A' and '7'
// can stand as keys. Space yields a character but not a visible one, so it counts as not
// printable.
TEST_F(WindowRoutinesTest, PrintableKeysAreThoseWithAVisibleCharacter)
{
    const std::pair<win::UINT, bool> cases[] = {
        {'A', true}, {'7', true}, {win::VK_SPACE, false}, {win::VK_F10, false}, {win::VK_SHIFT, false},
    };
    for (const auto& [key, printable] : cases) {
        EXPECT_EQ(bars::uxBarIsPrintableVirtualKey(key), printable) << key;
    }
}

}  // namespace
}  // namespace barstest
