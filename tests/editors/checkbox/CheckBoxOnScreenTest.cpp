// The check box on a real screen: a private Xvfb, a click and the caption's accelerator from xdotool, the
// screen read back by import. The clicked box shows as the test's own checked frame control.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/editors/MemoryDC.h"

#include "editors/checkbox/clCheckBox.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Form.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

// Drives a TclCheckBox with real pointer and key input and compares the pixels that reach the
// screen with a box the test draws itself. SetUp builds the form, the box and a second edit that
// holds the focus first. BoxOnScreen turns the box's client rectangle into screen coordinates, and
// OwnCheckedBox renders the picture expected at that size. Input and painting arrive with a delay,
// so the test waits in PumpUntil for the effect of one step before it starts the next.
class CheckBoxOnScreenTest : public EditorsOnScreenTest {
protected:
    CheckBoxOnScreenTest() : EditorsOnScreenTest({"xdotool"}) {}

    void SetUp() override
    {
        EditorsOnScreenTest::SetUp();
        // Without a started screen nothing more is built, and box_ and other_ stay null.
        if (!screen_.Started())
            return;
        MakeForm(300, 100);
        box_ = new editors::TclCheckBox(form_.get());
        box_->SetParent(form_.get());
        box_->SetAutoSize(false);
        box_->SetBounds(10, 10, 150, 21);
        box_->SetCaption("&Agree");
        // A 3D border leaves no inset around the classic box, so the whole of checkBoxRect can
        // match the frame control that OwnCheckedBox draws.
        box_->EditStyle()->SetBorderStyle(editors::ebs3D);
        other_ = new gui::TEdit(form_.get());
        other_->SetParent(form_.get());
        other_->SetBounds(10, 50, 100, 21);
        form_->SetActiveControl(other_);
        form_->Show();
    }
    win::RECT BoxOnScreen() const
    {
        const win::RECT& r = box_->CheckBoxViewInfo()->checkBoxRect;
        const win::POINT corner = box_->ClientToScreen({r.left, r.top});
        return {corner.x, corner.y, corner.x + r.right - r.left, corner.y + r.bottom - r.top};
    }
    // The classic checked box of the box's size, as the test draws it.
    std::vector<std::uint32_t> OwnCheckedBox() const
    {
        const win::RECT area = BoxOnScreen();
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        MemoryDC dc(width, height);
        win::RECT r{0, 0, width, height};
        win::DrawFrameControl(dc.Handle(), &r, win::DFC_BUTTON, win::DFCS_BUTTONCHECK | win::DFCS_CHECKED);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const win::COLORREF c = dc.Pixel(x, y);
                // A COLORREF holds red in its low byte, while the pixels compared here hold it in
                // the third: pure red turns from 0x0000FF into 0xFF0000.
                pixels.push_back((std::uint32_t(win::GetRValue(c)) << 16) | (std::uint32_t(win::GetGValue(c)) << 8) |
                                 win::GetBValue(c));
            }
        }
        return pixels;
    }

    editors::TclCheckBox* box_ = nullptr;
    gui::TEdit* other_ = nullptr;
};

TEST_F(CheckBoxOnScreenTest, AClickChecksTheBoxAsDrawnAndTheAcceleratorTogglesIt)
{
    // The point (2, 2) lies left of and above the box at (10, 10), so it shows the bare form
    // colour once the form is painted.
    const win::POINT formCorner = form_->ClientToScreen({2, 2});
    ASSERT_TRUE(PumpUntil([&] {
        const auto pixels = testsupport::ScreenPixels({formCorner.x, formCorner.y, formCorner.x + 1, formCorner.y + 1});
        return !pixels.empty() && pixels[0] == Rgb(gui::clBtnFace) && other_->Focused();
    })) << "the form never showed with the focus in the other edit";

    const win::RECT area = BoxOnScreen();
    Xdotool({"mousemove", std::to_string((area.left + area.right) / 2), std::to_string((area.top + area.bottom) / 2),
             "click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return box_->Checked(); })) << "the click did not check the box";
    const std::vector<std::uint32_t> expected = OwnCheckedBox();
    std::vector<std::uint32_t> shot;
    EXPECT_TRUE(PumpUntil([&] {
        // The state changes before the repaint reaches the screen, so the picture is read anew in
        // each round until it matches.
        shot = testsupport::ScreenPixels(BoxOnScreen());
        return shot == expected;
    })) << "the box on the screen is not the checked box";

    // The click left the box checked and focused. With the focus back in the edit, Alt+A has to do
    // both things: move the focus and uncheck.
    other_->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return other_->Focused(); }));
    Xdotool({"key", "alt+a"});
    EXPECT_TRUE(PumpUntil([&] { return box_->Focused() && !box_->Checked(); }))
        << "Alt+A did not focus and toggle the box";
}

}  // namespace
}  // namespace editorstest
