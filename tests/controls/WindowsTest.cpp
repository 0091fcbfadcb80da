// The popup, drag-feedback and hint windows, the shared timers and mouse-leave tracking.

#include "controls/base/clControls.h"
#include "controls/windows/clWindows.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/Activation.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

#include "tests/controls/DrivenFixture.h"

#include <string>
#include <vector>

namespace controlstest {
namespace {

using controls::TclPopupWindow;

// Adds nothing to DrivenTest; the empty class only gives the popup tests a suite of their own.
class PopupTest : public DrivenTest {};

// The popup flips only when it does not fit on the wanted side and the other side has more room.
// Along the direction it opens in it is not clamped; across that direction it is pushed back into
// the work area.
TEST_F(PopupTest, PlacementFlipsToTheRoomierSideAndKeepsToTheWorkArea)
{
    // With direction 1 the popup goes above (vert 0) or below (vert 2) the owner, and horz lines
    // it up sideways. With direction 0 it goes left (horz 0) or right (horz 2), and vert lines it
    // up with the owner's height.
    struct Case {
        const char* what;
        win::RECT workArea;
        win::RECT owner;
        int width, height;
        int horz, vert, direction;
        win::POINT expected;
    };
    // In the first case the popup would end at 720 + 100 = 820, past 768, with 48 free below and
    // 700 above, so it goes to 700 - 100 = 600. In the second, 120 is free below and 60 above, so
    // it stays at 80 and runs to 230, past the work area's 200. In the centred case 975 - 100 =
    // 875 would end at 1075, so the left becomes 1024 - 200 = 824.
    const Case cases[] = {
        {"below, no room: flips above", {0, 0, 1024, 768}, {100, 700, 200, 720}, 150, 100, 0, 2, 1, {100, 600}},
        {"below, less room above: stays below, unclamped", {0, 0, 1024, 200}, {100, 60, 200, 80}, 150, 150, 0, 2, 1,
         {100, 80}},
        {"centred: pushed left into the work area", {0, 0, 1024, 768}, {950, 100, 1000, 120}, 200, 100, 1, 2, 1,
         {824, 120}},
        {"above, no room: flips below", {0, 0, 1024, 768}, {100, 50, 200, 70}, 150, 100, 0, 0, 1, {100, 70}},
        {"beside to the right: flips left", {0, 0, 1024, 768}, {900, 100, 1000, 120}, 150, 100, 2, 0, 0, {750, 100}},
        {"beside to the left: flips right", {0, 0, 1024, 768}, {50, 100, 150, 120}, 150, 100, 0, 0, 0, {150, 100}},
        {"beside to the right, less room left: stays, pushed up into the work area", {0, 0, 1024, 768},
         {100, 700, 900, 720}, 150, 100, 2, 0, 0, {900, 668}},
    };
    // A new popup is used for each case, so no alignment or size carries over from the one before.
    for (const Case& c : cases) {
        SetWorkArea(c.workArea);
        TclPopupWindow popup;
        popup.SetBounds(0, 0, c.width, c.height);
        popup.SetOwnerBounds(c.owner);
        popup.SetAlignHorz(c.horz);
        popup.SetAlignVert(c.vert);
        popup.SetDirection(c.direction);
        win::POINT origin{};
        popup.ComputePopupOrigin(origin);
        EXPECT_EQ(origin, c.expected) << c.what;
        EXPECT_EQ(popup.AlignVert(), c.vert) << c.what << ": the stored alignment stays";
        EXPECT_EQ(popup.AlignHorz(), c.horz) << c.what;
    }
}

// The owner parent's client origin is added to the owner bounds before the popup is placed.
TEST_F(PopupTest, OwnerBoundsAreInTheClientCoordinatesOfTheOwnerParent)
{
    SetWorkArea({0, 0, 1024, 768});
    gui::TForm owner(nullptr);
    // Without a border the client area starts at the form's own corner, so the expected origin
    // needs no caption or border sizes.
    owner.SetBorderStyle(gui::bsNone);
    owner.SetBounds(200, 100, 300, 200);
    TclPopupWindow popup;
    popup.SetBounds(0, 0, 50, 40);
    popup.SetOwnerParent(&owner);
    popup.SetOwnerBounds({10, 20, 60, 30});
    win::POINT origin{};
    popup.ComputePopupOrigin(origin);
    // 200 + 10 gives the left and 100 + 30 the top: with no alignment set, the popup opens below
    // the owner bounds, level with their left edge.
    EXPECT_EQ(origin, (win::POINT{210, 130}));
}

// Fitting takes the rectangle around the children, moves them in by frame and border space, and
// makes the popup that rectangle plus the same margin on both sides.
TEST_F(PopupTest, FitToChildrenMovesThemInsideTheFrameAndSizesThePopup)
{
    TclPopupWindow popup;
    auto* first = new gui::TCustomControl(&popup);
    first->SetBounds(0, 0, 50, 20);
    first->SetParent(&popup);
    auto* second = new gui::TCustomControl(&popup);
    second->SetBounds(10, 30, 70, 30);
    second->SetParent(&popup);
    popup.SetFrameStyle(1);
    popup.SetBorderSpace(2);
    popup.FitToChildren();
    // The margin is 1 for the frame and 2 for the border space. The children together cover 80 by
    // 60, so each moves by 3 and the popup becomes 80 + 6 by 60 + 6.
    EXPECT_EQ(first->BoundsRect(), (win::RECT{3, 3, 53, 23}));
    EXPECT_EQ(second->BoundsRect(), (win::RECT{13, 33, 83, 63}));
    EXPECT_EQ(popup.Width(), 86);
    EXPECT_EQ(popup.Height(), 66);
    EXPECT_EQ(popup.ContentRect(), (win::RECT{3, 3, 83, 63}));

    // The border space is changed as well, so a second fit would have a visible effect: if it
    // still ran, the width and the children's positions would differ.
    popup.SetAdjustable(false);
    popup.SetBorderSpace(5);
    popup.FitToChildren();
    EXPECT_EQ(popup.Width(), 86) << "a popup that is not adjustable keeps its size";
    EXPECT_EQ(first->Left(), 3);
}

// Light comes from the top left: the two light colours are read at the top left corner and the two
// dark ones at the bottom right, the outer edge on the first pixel and the inner edge one pixel
// further in.
TEST_F(PopupTest, RaisedFramePaintsTwoEdges)
{
    TclPopupWindow popup;
    popup.SetFrameStyle(3);
    popup.SetBounds(50, 50, 40, 30);
    popup.Show();
    // The popup has to be painted before its pixels can be read, and pumping the messages lets
    // that happen.
    driver.Pump();
    const int w = popup.Width();
    const int h = popup.Height();
    EXPECT_EQ(win::TestDriver::PixelAt(popup.Handle(), 0, 0), gui::ColorToRGB(gui::cl3DLight));
    EXPECT_EQ(win::TestDriver::PixelAt(popup.Handle(), 1, 1), gui::ColorToRGB(gui::clBtnHighlight));
    EXPECT_EQ(win::TestDriver::PixelAt(popup.Handle(), w - 1, h - 1), gui::ColorToRGB(gui::cl3DDkShadow));
    EXPECT_EQ(win::TestDriver::PixelAt(popup.Handle(), w - 2, h - 2), gui::ColorToRGB(gui::clBtnShadow));
}

// A form that notes the WM_NCACTIVATE it gets.
class NcActivateLog : public gui::TForm {
public:
    NcActivateLog() : TForm(nullptr) {}
    std::vector<win::WPARAM> log;
    // The value is noted before the base class handles the message, so the log keeps the order of
    // arrival, and the form still reacts as any other form does.
    void Dispatch(win::TMessage& message) override
    {
        if (message.Msg == win::WM_NCACTIVATE) {
            log.push_back(message.WParam);
        }
        TForm::Dispatch(message);
    }
};

// The popup takes the activation but has the owner's caption drawn as active. Only when the whole
// application is left does the caption go inactive and the popup hide.
TEST_F(PopupTest, ActivationKeepsTheOwnerCaptionActiveUntilTheApplicationIsLeft)
{
    NcActivateLog owner;
    owner.SetBounds(10, 10, 300, 200);
    owner.Show();
    driver.Pump();
    // The popup speaks to the window that lost the activation to it, so the owner must really be
    // active first.
    ASSERT_EQ(win::GetActiveWindow(), owner.Handle());
    // Showing the owner activates it and fills the log; those entries must not be taken for the
    // popup's doing.
    owner.log.clear();

    TclPopupWindow popup;
    popup.SetBounds(50, 50, 40, 30);
    popup.Show();
    win::SetActiveWindow(popup.Handle());
    driver.Pump();
    ASSERT_FALSE(owner.log.empty());
    // Losing the activation can bring the owner a FALSE first, so it is the last entry that
    // decides how the caption is left.
    EXPECT_EQ(owner.log.back(), win::WPARAM(win::TRUE)) << "the window that lost activation is told it is active";

    owner.log.clear();
    // The message is given straight to the popup, so no second application is needed to leave this
    // one.
    popup.Perform(win::WM_ACTIVATEAPP, win::FALSE, 0);
    ASSERT_FALSE(owner.log.empty());
    // Here the first entry counts: once the popup hands the activation back, the owner may be told
    // TRUE again.
    EXPECT_EQ(owner.log.front(), win::WPARAM(win::FALSE)) << "then the popup hides and gives the activation back";
    EXPECT_FALSE(popup.Visible());
}

class DragFeedbackTest : public DrivenTest {};

// Hit tests answer HTTRANSPARENT so that the window under the drag image gets the mouse, without
// which a drop target below the pointer could not be found.
TEST_F(DragFeedbackTest, DragImageIsATranslucentLayeredWindowThatTheMousePassesThrough)
{
    controls::TclCustomDragImage image;
    EXPECT_TRUE(image.AlphaBlend());
    EXPECT_EQ(image.AlphaBlendValue(), 180);
    EXPECT_EQ(image.PopupMode(), gui::pmExplicit);
    // The extended style and the class style can only be read from a window that exists, so the
    // handle is taken before they are checked.
    const win::HWND hwnd = image.Handle();
    EXPECT_NE(win::GetWindowLong(hwnd, win::GWL_EXSTYLE) & win::WS_EX_LAYERED, 0);
    EXPECT_NE(win::GetClassLongPtr(hwnd, win::GCL_STYLE) & win::CS_SAVEBITS, 0u);
    EXPECT_EQ(win::SendMessage(hwnd, win::WM_NCHITTEST, 0, 0), win::HTTRANSPARENT);
    // A result of 1 tells the system that the background is dealt with, so it is not erased before
    // painting.
    EXPECT_EQ(win::SendMessage(hwnd, win::WM_ERASEBKGND, 0, 0), 1);
}

// The frame is a window cut to a ring by its region, so the probes test the region itself and not
// painted pixels.
TEST_F(DragFeedbackTest, SizeFrameShowsARingOfItsWidth)
{
    controls::TclSizeFrame frame(3);
    frame.HandleNeeded();
    frame.SetFrameRect({100, 100, 200, 160});
    EXPECT_EQ(frame.BoundsRect(), (win::RECT{100, 100, 200, 160}));
    // GetWindowRgn copies into a region that must already exist, so an empty one is made to
    // receive the copy.
    win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(win::GetWindowRgn(frame.Handle(), region), win::ERROR);
    struct Probe {
        int x, y;
        bool inside;
    };
    // The window is 100 by 60 and the ring 3 wide, so the hole runs from 3 to 96 across and from 3
    // to 56 down. The probes sit on both sides of those limits; (100, 60) lies just past the last
    // pixel (99, 59).
    for (const Probe p : {Probe{0, 0, true}, Probe{2, 2, true}, Probe{3, 3, false}, Probe{50, 30, false},
                          Probe{96, 56, false}, Probe{97, 30, true}, Probe{99, 59, true}, Probe{50, 57, true},
                          Probe{100, 60, false}}) {
        EXPECT_EQ(win::PtInRegion(region, p.x, p.y) != 0, p.inside) << p.x << ", " << p.y;
    }

    // Too narrow for a ring: the window keeps its region.
    frame.SetFrameRect({10, 10, 16, 60});
    win::HRGN after = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(win::GetWindowRgn(frame.Handle(), after), win::ERROR);
    // EqualRgn compares the shapes, so the copy taken earlier must be kept until here; both copies
    // belong to the test and are deleted by it.
    EXPECT_TRUE(win::EqualRgn(region, after));
    win::DeleteObject(region);
    win::DeleteObject(after);
}

// What a hint did, in order.
std::vector<std::string>& HintLog()
{
    // RecordAnimateWindow is a plain function and gets no object to write to, so the log has to be
    // reachable without one. It lives as long as the process, which is why it is cleared for each
    // test.
    static std::vector<std::string> log;
    return log;
}

// Takes the place of AnimateWindow: it notes time and flags as decimal text and reports success,
// so nothing is really animated and no time is spent.
win::BOOL RecordAnimateWindow(win::HWND, win::DWORD time, win::DWORD flags)
{
    HintLog().push_back("animate " + std::to_string(time) + " " + std::to_string(flags));
    return win::TRUE;
}

// Logs the two steps around the animation. Together with RecordAnimateWindow, which writes to the
// same log, this shows the order of region, animation and showing.
class ShapedHint : public controls::TclBaseHintWindow {
public:
    ShapedHint() : TclBaseHintWindow(nullptr) {}
    // The base class is not called, so these hints are never given a shape; only the moment of the
    // call matters.
    void ApplyWindowRegion() override { HintLog().push_back("region"); }
    void ShowNoActivate() override
    {
        HintLog().push_back("show");
        // The real showing still takes place, so the bounds and window styles can be checked
        // afterwards.
        TclBaseHintWindow::ShowNoActivate();
    }
};

class HintTest : public DrivenTest {
protected:
    // Starts from the platform's own entries and replaces just AnimateWindow, so the other entries
    // stay as they are.
    controls::TclEntryPoints EntryPoints() const override
    {
        controls::TclEntryPoints entries = controls::PlatformEntryPoints();
        entries.AnimateWindow = &RecordAnimateWindow;
        return entries;
    }
    void SetUp() override
    {
        DrivenTest::SetUp();
        // Cleared after the base set-up, so that nothing left by an earlier test or by the set-up
        // counts.
        HintLog().clear();
    }
    static void SetSystemFlag(win::UINT action, bool value)
    {
        // For these settings the pointer argument is itself the value, not an address to read
        // from, hence the cast of the flag. The last 0 keeps the change out of the user profile
        // and sends no notice of it.
        win::SystemParametersInfo(action, 0, reinterpret_cast<void*>(std::uintptr_t(value)), 0);
    }
};

// The region must be set before the animation, or the hint would appear unshaped first. Fading
// picks the blend flags and otherwise the hint slides down; with animation off, the fade setting
// has no effect.
TEST_F(HintTest, AnimationFollowsTheTooltipSettingsAfterTheRegion)
{
    const std::string blend = std::to_string(win::AW_BLEND | win::AW_SLIDE);
    const std::string slide = std::to_string(win::AW_VER_POSITIVE | win::AW_SLIDE);
    struct Case {
        const char* what;
        bool animation, fade;
        std::string text;
        std::vector<std::string> expected;
    };
    // The length limit lies between the last two cases: 99 characters are still animated, 100 are
    // not.
    const Case cases[] = {
        {"fade on", true, true, "Hint", {"region", "animate 100 " + blend, "show"}},
        {"fade off", true, false, "Hint", {"region", "animate 100 " + slide, "show"}},
        {"animation off", false, true, "Hint", {"region", "show"}},
        {"long text", true, true, std::string(100, 'x'), {"region", "show"}},
        {"99 characters", true, true, std::string(99, 'x'), {"region", "animate 100 " + blend, "show"}},
    };
    for (const Case& c : cases) {
        SetSystemFlag(win::SPI_SETTOOLTIPANIMATION, c.animation);
        SetSystemFlag(win::SPI_SETTOOLTIPFADE, c.fade);
        // The log is shared by the cases, so each has to start it empty to compare the whole of
        // it.
        HintLog().clear();
        ShapedHint hint;
        hint.ActivateHint({10, 10, 110, 40}, c.text);
        EXPECT_EQ(HintLog(), c.expected) << c.what;
        EXPECT_EQ(hint.Caption(), c.text);
    }
}

// An explicit style decides the flags by itself, and the animation delay is passed on as the time
// of the animation.
TEST_F(HintTest, ExplicitStyleAndNoneAndStandard)
{
    ShapedHint hint;
    hint.SetAnimationStyle(controls::cxhaSlideFromCenter);
    hint.SetAnimationDelay(250);
    hint.ActivateHint({10, 10, 110, 40}, "Hint");
    // Entry 0 is the region, so the animation is entry 1.
    EXPECT_EQ(HintLog()[1], "animate 250 " + std::to_string(win::AW_CENTER | win::AW_SLIDE));

    HintLog().clear();
    hint.SetAnimationStyle(controls::cxhaNone);
    hint.ActivateHint({10, 10, 110, 40}, "Hint");
    EXPECT_EQ(HintLog(), (std::vector<std::string>{"region", "show"}));
}

// The hint is moved, not cut, so it keeps its size of 100 by 30. A right edge of 1100 is 76 too
// far, giving a left of 924; a left of -20 becomes 0, and a bottom of 790 is 22 too low, giving a
// top of 738.
TEST_F(HintTest, HintIsKeptInsideTheWorkArea)
{
    SetWorkArea({0, 0, 1024, 768});
    ShapedHint hint;
    hint.ActivateHint({1000, 700, 1100, 730}, "Hint");
    EXPECT_EQ(hint.BoundsRect(), (win::RECT{924, 700, 1024, 730}));
    hint.ActivateHint({-20, 760, 80, 790}, "Hint");
    EXPECT_EQ(hint.BoundsRect(), (win::RECT{0, 738, 100, 768}));
    EXPECT_EQ(win::GetWindowLong(hint.Handle(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST, win::WS_EX_TOPMOST);
    EXPECT_EQ(win::GetWindowLong(hint.Handle(), win::GWL_STYLE) & win::WS_BORDER, 0);
}

class TimerTest : public DrivenTest {
protected:
    // Keeps the sender of each tick, in order, so that one handler can serve several timers and
    // still be counted per timer.
    struct Ticks {
        std::vector<classes::TObject*> at;
        void Tick(classes::TObject* sender) { at.push_back(sender); }
    };
    int CountOf(classes::TObject* timer) const { return int(std::count(ticks.at.begin(), ticks.at.end(), timer)); }
    // The event points at the fixture's own ticks. Timers are locals of the test body, so they are
    // gone before the fixture is.
    classes::TNotifyEvent Handler() { return classes::TNotifyEvent::Of<&Ticks::Tick>(&ticks); }
    Ticks ticks;
};

// In 500 ms the fast timer fires 500 / 100 = 5 times and the slow one 500 / 250 = 2 times. The
// second 500 ms add two more for the slow one, at 750 and 1000, and none for the fast one, which
// is disabled by then.
TEST_F(TimerTest, TimersShareOneWindowAndFireByTheirIntervals)
{
    controls::TclTimer fast(nullptr);
    controls::TclTimer slow(nullptr);
    fast.SetInterval(100);
    slow.SetInterval(250);
    fast.SetOnTimer(Handler());
    slow.SetOnTimer(Handler());
    driver.AdvanceBy(500);
    EXPECT_EQ(CountOf(&fast), 5);
    EXPECT_EQ(CountOf(&slow), 2);

    fast.SetInterval(0);
    EXPECT_EQ(fast.Interval(), 100u) << "0 keeps the interval";
    fast.SetEnabled(false);
    driver.AdvanceBy(500);
    EXPECT_EQ(CountOf(&fast), 5);
    EXPECT_EQ(CountOf(&slow), 4);
}

// Enabled is only the wish; a timer runs when it also has a handler. Setting the handler starts it
// and taking the handler away stops it, while Enabled is not touched.
TEST_F(TimerTest, TimerWithoutHandlerNeverRuns)
{
    controls::TclTimer timer(nullptr);
    timer.SetInterval(100);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Running());
    driver.AdvanceBy(300);
    timer.SetOnTimer(Handler());
    EXPECT_TRUE(timer.Running());
    timer.SetOnTimer({});
    EXPECT_FALSE(timer.Running());
}

// Stopping a timer does not remove a WM_TIMER that is already queued, so the shared window must
// cope with ids of stopped, unknown and freed timers.
TEST_F(TimerTest, StrayTimerMessagesAreIgnored)
{
    controls::TclTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer(Handler());
    const win::HWND window = controls::clGetTimerWindow()->Handle();
    timer.SetEnabled(false);
    win::SendMessage(window, win::WM_TIMER, timer.TimerId(), 0);
    win::SendMessage(window, win::WM_TIMER, 12345, 0);
    EXPECT_TRUE(ticks.at.empty());
    timer.SetEnabled(true);
    // Sending the message directly makes one tick without moving the clock, which also shows that
    // the messages above had the right form to be counted.
    win::SendMessage(window, win::WM_TIMER, timer.TimerId(), 0);
    EXPECT_EQ(ticks.at.size(), 1u);
    {
        auto* freed = new controls::TclTimer(nullptr);
        freed->SetOnTimer(Handler());
        // The id is read while the timer still exists; the message sent after the delete must find
        // no timer under it, or a freed object would be called.
        const win::UINT_PTR id = freed->TimerId();
        delete freed;
        win::SendMessage(window, win::WM_TIMER, id, 0);
    }
    EXPECT_EQ(ticks.at.size(), 1u);
}

// Asking for a shared window normally returns the same one each time, but after finalize it gives
// null instead of creating a window that nothing would free.
TEST_F(TimerTest, SharedWindowsAreNotMadeAgainAfterTheUnitEnded)
{
    EXPECT_NE(controls::clGetMessageWindow(), nullptr);
    EXPECT_EQ(controls::clGetMessageWindow(), controls::clGetMessageWindow());
    controls::finalize();
    EXPECT_EQ(controls::clGetMessageWindow(), nullptr);
    EXPECT_EQ(controls::clGetTimerWindow(), nullptr);
    // Starts the unit again, because its state is shared by the process and whatever runs after
    // this needs it.
    controls::initialize(EntryPoints());
}

// A control that notes CM_MOUSELEAVE.
class LeaveLog : public gui::TCustomControl {
public:
    explicit LeaveLog(classes::TComponent* owner) : TCustomControl(owner) {}
    int leaves = 0;
    void Dispatch(win::TMessage& message) override
    {
        // Only a message whose LParam names this control is counted; a leave message about some
        // other control is passed on without counting.
        if (message.Msg == gui::CM_MOUSELEAVE && message.LParam == reinterpret_cast<win::LPARAM>(this)) {
            ++leaves;
        }
        TCustomControl::Dispatch(message);
    }
};

struct Caller : controls::IclMouseTrackingCaller {
    int left = 0;
    void PointerLeft() override { ++left; }
};

class TrackingTest : public DrivenTest {};

// Each tick compares the pointer with the watched rectangle. Leaving the rectangle ends the watch
// and tells the caller; the control hears of it only if the pointer has left the control too.
TEST_F(TrackingTest, LeavingTheRectTellsControlAndCallerOnce)
{
    gui::TForm form(nullptr);
    // Without a border the control covers 110 to 210 by 110 to 160 on the screen, and the point
    // (20, 20) inside it is at (130, 130).
    form.SetBorderStyle(gui::bsNone);
    form.SetBounds(100, 100, 300, 200);
    auto* control = new LeaveLog(&form);
    control->SetBounds(10, 10, 100, 50);
    control->SetParent(&form);
    form.Show();
    driver.Pump();
    driver.MouseMove(control->Handle(), 20, 20);
    driver.Pump();

    Caller caller;
    controls::clWatchMouseLeave(control, {0, 0, 50, 50}, &caller);
    EXPECT_TRUE(controls::clIsMouseTracked(&caller));
    // Watching again for the same caller must not add a second watch, or the caller would be told
    // twice below.
    controls::clWatchMouseLeave(control, {0, 0, 50, 50}, &caller);
    driver.AdvanceBy(30);
    EXPECT_EQ(caller.left, 0);

    // Still in the control but out of the watched rect: only the caller hears of it.
    driver.MouseMove(control->Handle(), 70, 20);
    // Earlier mouse moves may already have caused leave messages, so the later checks compare with
    // this count and not with 0.
    const int leavesBefore = control->leaves;
    driver.AdvanceBy(10);
    EXPECT_EQ(caller.left, 1);
    EXPECT_EQ(control->leaves, leavesBefore);
    EXPECT_FALSE(controls::clIsMouseTracked(&caller));

    // The watch starts while the pointer is still at (70, 20), outside the rectangle. The move
    // back inside comes before the clock advances, so no tick sees it outside.
    controls::clWatchMouseLeave(control, {0, 0, 50, 50}, &caller);
    driver.MouseMove(control->Handle(), 20, 20);
    driver.AdvanceBy(20);
    // The form covers 100 to 400 by 100 to 300, so this point is outside both rectangle and
    // control, and both are told.
    win::SetCursorPos(500, 500);
    driver.AdvanceBy(10);
    EXPECT_EQ(caller.left, 2);
    EXPECT_EQ(control->leaves, leavesBefore + 1);
    driver.AdvanceBy(50);
    EXPECT_EQ(caller.left, 2) << "the watch ended";
    EXPECT_EQ(control->leaves, leavesBefore + 1);
}

// A control that watches for the pointer leaving itself and stops watching in its own leave handler, as
// the editors do: the watch ends inside the tick that saw the pointer go.
class SelfTracking : public gui::TCustomControl, public controls::IclMouseTrackingCaller {
public:
    explicit SelfTracking(classes::TComponent* owner) : TCustomControl(owner) {}
    // The watch refers to this object as its caller, so it has to end before the object goes.
    ~SelfTracking() override { controls::clUnwatchMouseLeave(this); }
    int leaves = 0;
    int left = 0;
    void Track() { controls::clWatchMouseLeave(this, ClientRect(), this); }
    void PointerLeft() override { ++left; }
    void Dispatch(win::TMessage& message) override
    {
        // The base class handles the message first, so the watch is ended only after the normal
        // leave handling.
        TCustomControl::Dispatch(message);
        if (message.Msg == gui::CM_MOUSELEAVE && message.LParam == reinterpret_cast<win::LPARAM>(this)) {
            ++leaves;
            // This runs while the tick is still working on this very watch, so the tick must not
            // use the watch, or call PointerLeft for it, once the message has returned.
            controls::clUnwatchMouseLeave(this);
        }
    }
};

// The control is told before the caller. Since it ends the watch at that point, leaves goes up and
// left stays 0.
TEST_F(TrackingTest, AControlThatStopsWatchingInItsLeaveHandlerEndsTheWatchOnce)
{
    gui::TForm form(nullptr);
    form.SetBorderStyle(gui::bsNone);
    form.SetBounds(100, 100, 300, 200);
    auto* control = new SelfTracking(&form);
    control->SetBounds(10, 10, 100, 50);
    control->SetParent(&form);
    form.Show();
    driver.Pump();
    driver.MouseMove(control->Handle(), 20, 20);
    driver.Pump();
    control->Track();
    ASSERT_TRUE(controls::clIsMouseTracked(control));
    win::SetCursorPos(500, 500);
    driver.AdvanceBy(10);
    EXPECT_EQ(control->leaves, 1);
    EXPECT_EQ(control->left, 0) << "the control ended the watch itself";
    EXPECT_FALSE(controls::clIsMouseTracked(control));
    // The pointer is still at (500, 500), so the next tick sees it outside at once; the handler
    // ends the watch again, and the 50 ms add one leave and not several.
    control->Track();
    driver.AdvanceBy(50);
    EXPECT_EQ(control->leaves, 2) << "watched again, it hears of the pointer outside";
    EXPECT_FALSE(controls::clIsMouseTracked(control));
}

// Ending the unit drops a watch that is still running, and a watch asked for afterwards is ignored
// without an error.
TEST_F(TrackingTest, TrackingsStillRunningAtShutDownAreEndedQuietly)
{
    Caller caller;
    controls::clWatchMouseLeave(nullptr, {0, 0, 10, 10}, &caller);
    EXPECT_TRUE(controls::clIsMouseTracked(&caller));
    EXPECT_NO_THROW(controls::finalize());
    EXPECT_FALSE(controls::clIsMouseTracked(&caller));
    controls::clWatchMouseLeave(nullptr, {0, 0, 10, 10}, &caller);
    EXPECT_FALSE(controls::clIsMouseTracked(&caller)) << "no tracking starts once the unit ended";
    controls::initialize(EntryPoints());
}

}  // namespace
}  // namespace controlstest
