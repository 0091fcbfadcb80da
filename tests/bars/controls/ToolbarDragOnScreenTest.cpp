// A toolbar dragged by the mouse on a real screen, driven by xdotool under a compositing manager: pulled
// by its grip off the main window's top dock it becomes an X window of its own at the cursor, casting
// a shadow to its right and below; pulled back by its caption it docks in a new row under "Menubar".

#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/OnScreenBars.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "tests/support/RunTool.h"
#include "tests/support/Xvfb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class ToolbarDragOnScreenTest : public OnScreenBarTest {
protected:
    void SetUp() override
    {
        for (const char* tool : {"xcompmgr", "xwininfo"}) {
            if (!testsupport::FindProgram(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        if (!screen_.SkipReason().empty()) {
            GTEST_SKIP() << screen_.SkipReason();
        }
        // The display looks for a compositing manager once, as it starts: it must hold the screen by then.
        // Its own window is there once it does.
        compositor_ = std::make_unique<testsupport::Background>(std::vector<std::string>{"xcompmgr"});
        ASSERT_TRUE(testsupport::PollUntil([] {}, [] {
            return !testsupport::RunTool({"xdotool", "search", "--name", "^xcompmgr$"}).output.empty();
        })) << "xcompmgr did not start";
        OnScreenBarTest::SetUp();
    }
    void TearDown() override
    {
        window_.reset();
        reader_.reset();
        OnScreenBarTest::TearDown();
        compositor_.reset();
    }

    // Runs the mouse through the points with the left button held from the first to the last, in the
    // background, so that the drag loop that the press starts sees every move; the moves are spread over
    // time as a hand spreads them.
    void DragThrough(const std::vector<win::POINT>& points)
    {
        std::vector<std::string> argv{"xdotool"};
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (const std::string& word :
                 {std::string("mousemove"), std::to_string(points[i].x), std::to_string(points[i].y)}) {
                argv.push_back(word);
            }
            argv.insert(argv.end(), {"sleep", "0.2"});
            if (i == 0) {
                argv.insert(argv.end(), {"mousedown", "1", "sleep", "0.2"});
            }
        }
        argv.insert(argv.end(), {"mouseup", "1"});
        mouse_ = std::make_unique<testsupport::Background>(argv);
        ASSERT_TRUE(PumpUntil([&] { return mouse_->Exited(); })) << "xdotool never ended";
        ASSERT_TRUE(PumpUntil([&] { return !manager_->Bars()->DragLoopRunning(); })) << "the drag never ended";
    }
    static win::POINT Cursor()
    {
        win::POINT cursor{};
        win::GetCursorPos(&cursor);
        return cursor;
    }
    // Brightness of a 0x00RRGGBB pixel, the sum of its channels.
    static int Brightness(std::uint32_t rgb) { return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF); }

    std::unique_ptr<testsupport::Background> compositor_;
    std::unique_ptr<testsupport::Background> mouse_;
    std::unique_ptr<MainBarsReader> reader_;
    std::unique_ptr<TMainBarsForm> window_;
};

TEST_F(ToolbarDragOnScreenTest, AToolbarDraggedOffTheDockFloatsWithAShadowAndDraggedBackDocksInANewRow)
{
    reader_ = std::make_unique<MainBarsReader>();
    window_ = reader_->Read();
    window_->SetBounds(40, 40, 640, 400);
    manager_ = bars::uxBarManagerOwnedBy(window_.get());
    ASSERT_NE(manager_, nullptr);
    bars::TuxDockControl* dock = manager_->Bars()->DefaultDockControl(bars::dsTop);
    ASSERT_NE(dock, nullptr);
    ASSERT_EQ(dock->GetRowCount(), 2);

    // The fixture's two bars forbid every docking change: a third one, in a row of its own, can move.
    bars::TuxBar* bar = manager_->Bars()->AddBar();
    bar->SetCaption("Moving");
    bar->SetAllowQuickCustomizing(false);
    for (const char* caption : {"One", "Two", "Three"}) {
        auto* button = new bars::TuxBarButton(window_.get());
        button->SetCaption(caption);
        bar->ItemLinks()->AddItemLink(button);
    }
    bar->SetDockingStyle(bars::dsTop);
    bar->SetRow(2);
    bar->SetDockedLeft(100);
    bar->SetVisible(true);
    bars::TuxBarControl* toolbar = bar->GetBarControl();
    ASSERT_NE(toolbar, nullptr);
    toolbar->SetPainter(&painter_);
    window_->Show();
    ASSERT_TRUE(PumpUntil([&] { return !XWindowTitled(window_->Caption()).empty(); }));
    ASSERT_EQ(dock->GetRowCount(), 3);
    ASSERT_TRUE(PumpUntil([&] { return toolbar->HandleAllocated() && win::IsWindowVisible(toolbar->Handle()); }));

    // Off the dock by the grip, which lies before the client area, to the empty middle of the window.
    const win::POINT grip = toolbar->ClientToScreen(win::POINT{-2, toolbar->ClientHeight() / 2});
    const win::POINT away = window_->ClientToScreen(win::POINT{300, 260});
    DragThrough({grip, {grip.x + 10, grip.y + 10}, {away.x - 20, away.y - 20}, away});
    ASSERT_EQ(bar->DockingStyle(), bars::dsNone);
    ASSERT_EQ(toolbar->Parent(), nullptr);
    const win::RECT floating = ScreenRect(toolbar->Handle());
    const win::POINT cursor = Cursor();
    EXPECT_TRUE(win::PtInRect(&floating, cursor)) << "the toolbar floats under the cursor";
    EXPECT_TRUE(PumpUntil([&] { return RootHasChildAt(floating); })) << "no X window of the screen's root has its place";

    // Its shadow: strips right and below, each darker than the window beside them, darkest next to the
    // toolbar and lighter outwards.
    constexpr int kStrip = 4;
    const int middleY = (floating.top + floating.bottom) / 2;
    const win::RECT rightRow{floating.right, middleY, floating.right + kStrip + 2, middleY + 1};
    const int middleX = (floating.left + floating.right) / 2;
    const win::RECT belowColumn{middleX, floating.bottom, middleX + 1, floating.bottom + kStrip + 2};
    for (const win::RECT& line : {rightRow, belowColumn}) {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(PumpUntil([&] {
            pixels = testsupport::ScreenPixels(line);
            if (pixels.size() != std::size_t(kStrip + 2)) {
                return false;
            }
            const int beyond = Brightness(pixels[kStrip + 1]);
            for (int i = 0; i < kStrip; ++i) {
                if (Brightness(pixels[std::size_t(i)]) >= beyond
                    || (i > 0 && Brightness(pixels[std::size_t(i)]) < Brightness(pixels[std::size_t(i - 1)]))) {
                    return false;
                }
            }
            return true;
        })) << "no shadow ramp beside the floating toolbar at " << line.left << ", " << line.top;
    }

    // Back by its caption, past its mark, into the band under "Menubar": a new last row.
    win::RECT windowRect{};
    toolbar->GetWindowRectLocal(windowRect);
    win::RECT caption{};
    toolbar->GetPainter()->CalcFloatingCaptionRect(windowRect, caption);
    const win::POINT grab{floating.left + caption.left + (caption.right - caption.left) / 3,
                          floating.top + (caption.top + caption.bottom) / 2};
    win::RECT lastRow{};
    dock->GetRowRect(1, lastRow);
    const win::POINT below = dock->ClientToScreen(win::POINT{200, lastRow.bottom + 2});
    DragThrough({grab, {grab.x + 10, grab.y - 10}, {below.x, below.y - 40}, below, {below.x + 1, below.y}});
    EXPECT_EQ(bar->DockingStyle(), bars::dsTop);
    EXPECT_EQ(toolbar->Parent(), dock);
    EXPECT_EQ(dock->GetRowCount(), 3);
    EXPECT_EQ(bar->Row(), 2) << "in a row of its own under Menubar";
    EXPECT_TRUE(PumpUntil([&] { return !RootHasChildAt(floating); })) << "the floating window stayed on the screen";
}

}  // namespace
}  // namespace barstest
