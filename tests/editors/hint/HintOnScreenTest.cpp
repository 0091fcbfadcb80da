// The program's hint look on a real screen: the main window's stored hints on a private Xvfb, the pointer
// moved by xdotool, the screen read back by import. The window region must reach the screen: the hint's
// corner shows the form beneath it.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/editors/hint/MainHintsForm.h"

#include "editors/hint/clHint.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace editorstest {
namespace {

class HintOnScreenTest : public EditorsOnScreenTest {
protected:
    HintOnScreenTest() : EditorsOnScreenTest({"xdotool"}) {}

    void SetUp() override
    {
        EditorsOnScreenTest::SetUp();
        if (screen_.Started()) {
            classes::RegisterClass(TMainHintsForm::StaticClass());
        }
    }
    void TearDown() override
    {
        if (screen_.Started()) {
            window_.reset();
            classes::UnRegisterClass(TMainHintsForm::StaticClass());
        }
        EditorsOnScreenTest::TearDown();
    }

    static void MovePointer(win::POINT screen)
    {
        Xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
    }
    static editors::TclCustomHintWindow* ShownHint()
    {
        auto* window = dynamic_cast<editors::TclCustomHintWindow*>(gui::Application()->HintWindow());
        return window && window->HandleAllocated() && win::IsWindowVisible(window->Handle()) ? window : nullptr;
    }
    // The screen's pixel at a root point, as 0x00RRGGBB.
    static std::uint32_t ScreenPixel(win::POINT at)
    {
        const auto pixels = testsupport::ScreenPixels(win::RECT{at.x, at.y, at.x + 1, at.y + 1});
        return pixels.empty() ? 0xFFFFFFFF : pixels[0];
    }
    std::unique_ptr<TMainHintsForm> window_;
};

TEST_F(HintOnScreenTest, TheMainWindowsHintShowsRoundedAfterThePauseAndGoesWhenThePointerLeaves)
{
    window_ = std::make_unique<TMainHintsForm>(nullptr);
    ReadStoredText(*window_, ReadMainHintsText());
    gui::Application()->SetShowHint(true);
    window_->Show();
    auto* button = dynamic_cast<gui::TButton*>(window_->FindComponent("NewButton"));
    ASSERT_NE(button, nullptr);
    const win::POINT onButton = button->ClientToScreen({60, 15});
    // The form is on the screen once its own colour is there.
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel({110, 290}) == Rgb(gui::clBtnFace); }));

    MovePointer(onButton);
    const auto moved = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([] { return ShownHint() != nullptr; })) << "no hint";
    EXPECT_GE(std::chrono::steady_clock::now() - moved, std::chrono::milliseconds(450)) << "shown before the pause";
    editors::TclCustomHintWindow* hint = ShownHint();
    win::RECT frame;
    win::GetWindowRect(hint->Handle(), &frame);
    const int middle = (frame.top + frame.bottom) / 2;
    // Window x 1 is client x 0: the frame drawn along the region's left edge.
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel({frame.left + 1, middle}) == 0x000000; }))
        << "the hint's left edge never showed black";
    EXPECT_EQ(ScreenPixel({frame.left, frame.top}), Rgb(gui::clBtnFace)) << "the corner outside the region";
    EXPECT_EQ(ScreenPixel({frame.left + 4, middle}), 0xFFFFE1u) << "inside the hint";

    MovePointer({1200, 1000});
    EXPECT_TRUE(PumpUntil([] { return ShownHint() == nullptr; })) << "the hint stayed";
}

}  // namespace
}  // namespace editorstest
