// Two toolbars on a real screen: a private Xvfb, the pointer moved and keys typed by xdotool, the screen
// read back by import. Hovering paints the selected colour exactly on the item under the pointer; in menu
// mode an access letter clicks its item once.

#include "tests/bars/support/OnScreenBars.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

using BarOnScreenTest = OnScreenBarTest;

TEST_F(BarOnScreenTest, TheItemUnderThePointerShowsSelectedAndItsLetterClicksItInMenuMode)
{
    form_ = new gui::TForm(nullptr);
    form_->SetBorderStyle(gui::bsNone);
    form_->SetBounds(100, 100, 400, 120);
    form_->SetKeyPreview(true);
    form_->OnKeyDown = gui::TKeyEvent::Of<&KeysToActiveBar::KeyDown>(&keys_);
    manager_ = new bars::TuxBarManager(form_);
    TestItemLinks* top = MakeLinks({{"&File", 40}, {"&Edit", 50}, {"&View", 30}});
    TestItemLinks* bottom = MakeLinks({{"&Alpha", 60}, {"&Beta", 45}});
    form_->Show();
    TestBarControl* topBar = MakeBar(top, {10, 10, 300, 30});
    TestBarControl* bottomBar = MakeBar(bottom, {10, 60, 300, 80});
    ASSERT_TRUE(PumpUntil([&] { return ScreenShows(topBar, top, -1) && ScreenShows(bottomBar, bottom, -1); }))
        << "the bars never reached the screen";

    const win::RECT edit = top->Link(1)->ItemRect();
    const win::POINT onEdit = topBar->ClientToScreen({(edit.left + edit.right) / 2, 10});
    testsupport::RunTool({"xdotool", "mousemove", std::to_string(onEdit.x), std::to_string(onEdit.y)});
    EXPECT_TRUE(PumpUntil([&] { return ScreenShows(topBar, top, 1); })) << "Edit never showed selected";
    EXPECT_TRUE(ScreenShows(bottomBar, bottom, -1));

    form_->SetFocus();
    bars::TCustomuxBarControl::ActivateWithItemControl(bottom->Control(0));
    ASSERT_TRUE(bottomBar->Active());
    testsupport::RunTool({"xdotool", "key", "b"});
    EXPECT_TRUE(PumpUntil([&] { return bottom->Control(1)->CountOf("Click") > 0; })) << "Beta was never clicked";
    // What is still queued is handled; a second click would be among it.
    PumpUntil([] { return true; });
    EXPECT_EQ(bottom->Control(1)->CountOf("Click"), 1);
}

}  // namespace
}  // namespace barstest
