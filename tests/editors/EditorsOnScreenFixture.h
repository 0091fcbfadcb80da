#pragma once
// The control foundation and the editors library on the sdl display of a private Xvfb, for tests that
// read a real screen back. A test that misses the server or one of its tools is skipped.

#include "controls/Controls.h"
#include "editors/Editors.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"
#include "tests/support/OnScreenGui.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {

class EditorsOnScreenTest : public ::testing::Test {
protected:
    // tools: the X programs the test drives the screen with or reads it by.
    explicit EditorsOnScreenTest(std::initializer_list<const char*> tools) : screen_(tools) {}

    void SetUp() override
    {
        if (!screen_.SkipReason().empty()) {
            GTEST_SKIP() << screen_.SkipReason();
        }
        screen_.Start();
        controls::initialize();
        editors::initialize();
    }
    void TearDown() override
    {
        if (!screen_.Started()) {
            return;
        }
        form_.reset();
        editors::finalize();
        controls::finalize();
        screen_.End();
    }

    static bool PumpUntil(const std::function<bool()>& done) { return testsupport::OnScreenGui::PumpUntil(done); }
    // Runs xdotool with action's arguments.
    static void Xdotool(const std::vector<std::string>& action)
    {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), action.begin(), action.end());
        testsupport::RunTool(command);
    }

    // Whether the X server sends the keyboard to a window of this process: the program's focus may be
    // set a moment before the screen's, and keys typed in between go elsewhere.
    static bool KeyboardComesHere()
    {
        const testsupport::ToolResult focus = testsupport::RunTool({"xdotool", "getwindowfocus", "getwindowpid"});
        return focus.exitCode == 0 && focus.output == std::to_string(::getpid()) + "\n";
    }

    // A colour as the screen reads it back, 0x00RRGGBB.
    static std::uint32_t Rgb(gui::TColor color)
    {
        const win::COLORREF c = gui::ColorToRGB(color);
        return (std::uint32_t(win::GetRValue(c)) << 16) | (std::uint32_t(win::GetGValue(c)) << 8) | win::GetBValue(c);
    }

    // A borderless form of the given size at (100, 100), freed before the libraries end.
    gui::TForm* MakeForm(int width, int height)
    {
        form_ = std::make_unique<gui::TForm>(nullptr);
        form_->SetBorderStyle(gui::bsNone);
        form_->SetBounds(100, 100, width, height);
        return form_.get();
    }

    testsupport::OnScreenGui screen_;
    std::unique_ptr<gui::TForm> form_;
};

}  // namespace editorstest
