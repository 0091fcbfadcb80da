// The opening animation of menu windows on the virtual clock: the frames of unfolding and sliding, the
// edge that stays, the picture each frame shows, and stopping it by a key, by the menu's destruction,
// while the worker waits for the GUI thread and when the worker's last call to it raises.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarAnimation.h"
#include "bars/controls/uxBarSubMenuControl.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Threads.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Waits.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace barstest {
namespace {

// Each client row of the picture has its own colour.
win::COLORREF RowColor(int y) { return win::RGB(y % 256, (y / 256) * 40, 0x5A); }

// A menu of a fixed content size that paints its rows apart and logs its window's bounds as they change.
class AnimatedMenu : public SizedMenu {
public:
    AnimatedMenu(bars::TuxBarManager* manager, win::SIZE content, std::vector<win::RECT>& shown)
        : SizedMenu(manager, content), bounds(shown)
    {
    }

    // The bounds of each showing move (the frames and the final placement), kept beyond the menu's life.
    std::vector<win::RECT>& bounds;
    // Runs on the GUI thread before each move, while the worker waits for it.
    std::function<void(AnimatedMenu*)> beforeMove;
    // Runs before the move that ends the animation, inside the worker's last call to the GUI thread.
    std::function<void()> beforeFinalMove;

    void PaintContent() override
    {
        const win::HDC dc = Canvas()->Handle();
        const win::RECT client = ClientRect();
        for (int y = client.top; y < client.bottom; ++y) {
            const win::HBRUSH brush = win::CreateSolidBrush(RowColor(y));
            const win::RECT row{client.left, y, client.right, y + 1};
            win::FillRect(dc, &row, brush);
            win::DeleteObject(brush);
        }
    }

protected:
    // A frame, or the final placement that ends the animation (the only move that asks for a new frame).
    bool IsAnimationMove(const win::TMessage& message)
    {
        const win::UINT flags = reinterpret_cast<const win::WINDOWPOS*>(message.LParam)->flags;
        const bool moved = (flags & (win::SWP_NOSIZE | win::SWP_NOMOVE)) != (win::SWP_NOSIZE | win::SWP_NOMOVE);
        return moved && (AnimationRunning() || (flags & win::SWP_FRAMECHANGED));
    }
    bool IsFinalMove(const win::TMessage& message)
    {
        return !AnimationRunning() && IsAnimationMove(message);
    }
    void WndProc(win::TMessage& message) override
    {
        if (message.Msg == win::WM_WINDOWPOSCHANGING && beforeMove && AnimationRunning()) {
            beforeMove(this);
        }
        if (message.Msg == win::WM_WINDOWPOSCHANGING && beforeFinalMove && IsFinalMove(message)) {
            beforeFinalMove();
        }
        SizedMenu::WndProc(message);
        if (message.Msg == win::WM_WINDOWPOSCHANGED && HandleAllocated() && IsAnimationMove(message)) {
            win::RECT rect{};
            win::GetWindowRect(Handle(), &rect);
            bounds.push_back(rect);
        }
    }
};

// Fails the run instead of letting a test hang for ever.
class Watchdog {
public:
    explicit Watchdog(const char* what) : thread_([this, what] {
        std::unique_lock lock(mutex_);
        if (!condition_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) {
            std::fprintf(stderr, "watchdog: %s did not return\n", what);
            std::abort();
        }
    })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        condition_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool done_ = false;
    std::thread thread_;
};

class SubMenuAnimationTest : public SubMenuTest {
protected:
    void SetUp() override
    {
        SubMenuTest::SetUp();
        AddButtons({"One"});
    }

    // A menu whose client area is the given size (the base painter adds one pixel of indent all round and
    // a one-pixel frame), shown with the animation at (200, 100).
    AnimatedMenu* ShowAnimated(bars::TuxBarMenuAnimations kind, win::SIZE client, std::uint8_t horizontal = 1,
                               std::uint8_t vertical = 1)
    {
        manager->SetMenuAnimations(kind);
        frames.clear();
        auto* menu = new AnimatedMenu(manager, {client.cx - 2, client.cy - 2}, frames);
        menu->SetItemLinks(subItem->ItemLinks());
        subItem->ItemLinks()->SetBarControl(menu);
        menu->SetPainter(&basePainter);
        menu->SetBounds(200, 100, 0, 0);
        menu->SetHorizontalDirection(horizontal);
        menu->SetVerticalDirection(vertical);
        menu->SetShowAnimation(true);
        menu->Show();
        return menu;
    }

    // Pumps until the animation ended, within a real-time deadline.
    void RunAnimation(AnimatedMenu* menu, const std::function<bool()>& stop = {})
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (bars::uxBarControlExists(menu) && menu->AnimationRunning()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the animation did not end";
            if (stop && stop()) {
                return;
            }
            driver.Pump();
            rtl::CheckSynchronize(1);
        }
        driver.Pump();
    }

    std::vector<win::RECT> frames;

    static win::SIZE SizeOf(const win::RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }
};

TEST_F(SubMenuAnimationTest, UnfoldingGrowsEightPixelsAFrameAndSlidingSeventeenAtFullWidth)
{
    struct Case {
        bars::TuxBarMenuAnimations kind;
        int frames;
        std::function<win::SIZE(int)> client;
    };
    const std::vector<Case> cases = {
        {bars::maUnfold, 18, [](int i) { return win::SIZE{8 * i, 8 * i + 150}; }},
        {bars::maSlide, 17, [](int i) { return win::SIZE{150, 17 * i}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        AnimatedMenu* menu = ShowAnimated(c.kind, {150, 300});
        ASSERT_TRUE(menu->AnimationRunning());
        EXPECT_EQ(menu->AnimationThread()->FrameCount(), c.frames);
        RunAnimation(menu);
        ASSERT_EQ(menu->bounds.size(), std::size_t(c.frames + 1)) << "each frame, then the final bounds";
        for (int i = 1; i <= c.frames; ++i) {
            const win::SIZE expected = c.client(i);
            EXPECT_EQ(SizeOf(menu->bounds[std::size_t(i - 1)]).cx, expected.cx + 2) << i;
            EXPECT_EQ(SizeOf(menu->bounds[std::size_t(i - 1)]).cy, expected.cy + 2) << i;
            EXPECT_EQ(menu->bounds[std::size_t(i - 1)].left, 200) << i;
            EXPECT_EQ(menu->bounds[std::size_t(i - 1)].top, 100) << i;
        }
        const win::RECT final = menu->bounds.back();
        EXPECT_EQ(final.left, 200);
        EXPECT_EQ(final.top, 100);
        EXPECT_EQ(SizeOf(final).cx, 152);
        EXPECT_EQ(SizeOf(final).cy, 302);
        EXPECT_FALSE(menu->ShowAnimation());
        EXPECT_TRUE(win::IsWindowVisible(menu->Handle()));
        delete menu;
    }
}

TEST_F(SubMenuAnimationTest, OpenedUpwardsOrLeftwardsTheFarEdgeStays)
{
    struct Case {
        const char* what;
        std::uint8_t horizontal, vertical;
    };
    for (const Case& c : {Case{"upwards", 1, 0}, Case{"leftwards", 0, 1}, Case{"both", 0, 0}}) {
        SCOPED_TRACE(c.what);
        AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {150, 300}, c.horizontal, c.vertical);
        RunAnimation(menu);
        const win::RECT final = menu->bounds.back();
        ASSERT_GT(menu->bounds.size(), 10u);
        for (const win::RECT& frame : menu->bounds) {
            if (c.vertical == 0) {
                EXPECT_EQ(frame.bottom, final.bottom);
            } else {
                EXPECT_EQ(frame.top, final.top);
            }
            if (c.horizontal == 0) {
                EXPECT_EQ(frame.right, final.right);
            } else {
                EXPECT_EQ(frame.left, final.left);
            }
        }
        delete menu;
    }
}

TEST_F(SubMenuAnimationTest, ADownwardFrameShowsThePicturesLastRowsAtTheTop)
{
    int checked = 0;
    AnimatedMenu* menu = ShowAnimated(bars::maSlide, {150, 300});
    const int clientHeight = 300;
    menu->beforeMove = [&](AnimatedMenu* animated) {
        if (animated->bounds.empty() || !animated->AnimationThread()) {
            return;
        }
        // The frame drawn last is whole now: the worker waits for this move.
        const int shown = SizeOf(animated->bounds.back()).cy - 2;
        const win::HDC picture = animated->AnimationThread()->PictureDC();
        for (int y : {0, shown / 2, shown - 1}) {
            const int row = clientHeight - shown + y;
            EXPECT_EQ(win::TestDriver::PixelAt(animated->Handle(), 20, y), win::GetPixel(picture, 20, row)) << shown;
            EXPECT_EQ(win::TestDriver::PixelAt(animated->Handle(), 20, y), RowColor(row)) << shown;
        }
        ++checked;
    };
    RunAnimation(menu);
    EXPECT_EQ(checked, 16) << "every frame but the first is seen whole before the next";
    delete menu;
}

TEST_F(SubMenuAnimationTest, AKeyAfterTheThirdFrameStopsItAtTheFinalBoundsAtOnce)
{
    AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {150, 300});
    menu->beforeMove = [](AnimatedMenu* animated) {
        if (animated->bounds.size() == 3) {
            win::PostMessage(animated->Handle(), win::WM_KEYDOWN, win::VK_HOME, 1);
        }
    };
    RunAnimation(menu);
    EXPECT_FALSE(menu->AnimationRunning());
    EXPECT_LT(menu->bounds.size(), 8u) << "stopped, not played to its end";
    win::RECT window{};
    win::GetWindowRect(menu->Handle(), &window);
    EXPECT_EQ(window.left, 200);
    EXPECT_EQ(window.top, 100);
    EXPECT_EQ(SizeOf(window).cx, 152);
    EXPECT_EQ(SizeOf(window).cy, 302);
    delete menu;
}

TEST_F(SubMenuAnimationTest, ADistanceBelowTheStepGivesNoFrameOnlyTheFinalBounds)
{
    AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {5, 100});
    ASSERT_TRUE(menu->AnimationRunning());
    EXPECT_EQ(menu->AnimationThread()->FrameCount(), 0);
    RunAnimation(menu);
    EXPECT_TRUE(frames.empty()) << "the window stood at its final bounds all along";
    ASSERT_TRUE(win::IsWindowVisible(menu->Handle()));
    win::RECT window{};
    win::GetWindowRect(menu->Handle(), &window);
    EXPECT_EQ(window.left, 200);
    EXPECT_EQ(window.top, 100);
    EXPECT_EQ(SizeOf(window).cx, 7);
    EXPECT_EQ(SizeOf(window).cy, 102);
    delete menu;
}

TEST_F(SubMenuAnimationTest, AMenuDestroyedMidwayIsNeitherMovedNorRepaintedByTheEnd)
{
    AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {150, 300});
    RunAnimation(menu, [&] { return frames.size() >= 2; });
    // The end of the thread runs inside the destruction; a final placement would add the full bounds.
    const win::HWND wnd = menu->Handle();
    delete menu;
    driver.Pump();
    EXPECT_FALSE(win::IsWindow(wnd));
    ASSERT_GE(frames.size(), 2u);
    for (const win::RECT& frame : frames) {
        EXPECT_LT(SizeOf(frame).cx, 152);
    }
}

TEST_F(SubMenuAnimationTest, StoppingWhileTheWorkerWaitsForTheGuiThreadReturns)
{
    AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {150, 300});
    driver.Pump();
    // Without pumping, the worker's next move waits for this thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(win::GetQueueStatus(win::QS_SENDMESSAGE) & (win::QS_SENDMESSAGE << 16))) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never asked the GUI thread";
        std::this_thread::yield();
    }
    {
        Watchdog watchdog("StopAnimation");
        menu->StopAnimation();
    }
    EXPECT_FALSE(menu->AnimationRunning());
    win::RECT window{};
    win::GetWindowRect(menu->Handle(), &window);
    EXPECT_EQ(SizeOf(window).cx, 152);
    EXPECT_EQ(SizeOf(window).cy, 302);
    delete menu;
}

TEST_F(SubMenuAnimationTest, AnAnimationThatEndedIsFreedWithItsHandlesByTheMenu)
{
    AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {150, 300});
    const win::HANDLE finished = menu->AnimationThread()->FinishedEvent();
    RunAnimation(menu);
    ASSERT_FALSE(menu->AnimationRunning());
    delete menu;
    // Closed before the menu is gone: a handle the worker closed on its own time could be the one
    // a later owner was given by then.
    EXPECT_EQ(win::WaitForSingleObject(finished, 0), win::WAIT_FAILED);
}

// An application error handler that passes the error on, installed for its lifetime: a failure of the
// final placement then leaves the call the worker made to the GUI thread by an exception.
class PassingOnHandler {
public:
    PassingOnHandler()
    {
        gui::Application()->OnException = gui::TExceptionEvent::Of<&PassingOnHandler::Exception>(this);
    }
    ~PassingOnHandler() { gui::Application()->OnException = {}; }
    PassingOnHandler(const PassingOnHandler&) = delete;
    PassingOnHandler& operator=(const PassingOnHandler&) = delete;

    int seen = 0;

private:
    void Exception(gui::TObject*, const std::exception& error)
    {
        ++seen;
        throw std::runtime_error(error.what());
    }
};

TEST_F(SubMenuAnimationTest, StoppingReturnsWhenTheFinalPlacementRaises)
{
    AnimatedMenu* menu = ShowAnimated(bars::maUnfold, {150, 300});
    menu->beforeFinalMove = [] { throw std::runtime_error("the final placement failed"); };
    {
        PassingOnHandler handler;
        {
            Watchdog watchdog("StopAnimation");
            menu->StopAnimation();
        }
        EXPECT_EQ(handler.seen, 1);
    }
    EXPECT_FALSE(menu->AnimationRunning());
    menu->beforeFinalMove = nullptr;
    delete menu;
}

}  // namespace
}  // namespace barstest
