// The test editor on a real screen: an ultra-flat editor that tracks the pointer, with an ellipsis and a
// glyph button, on a private Xvfb; the pointer moved and the button pressed by xdotool, the screen read
// back by import. The frame lights up under the pointer, the ellipsis takes the hot and then the pressed
// face, and the release clicks it once.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/editors/TestEditor.h"

#include "editors/base/clEditStyles.h"
#include "editors/base/clEditUtils.h"
#include "editors/base/clEditViewInfo.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

class EditOnScreenTest : public EditorsOnScreenTest {
protected:
    EditOnScreenTest() : EditorsOnScreenTest({"xdotool"}) {}

    static void MovePointer(win::POINT screen)
    {
        Xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
    }
    // The screen's pixel at a client point of the editor, as 0x00RRGGBB.
    std::uint32_t ScreenPixel(win::POINT client) const
    {
        const win::POINT at = edit_->ClientToScreen(client);
        const auto pixels = testsupport::ScreenPixels(win::RECT{at.x, at.y, at.x + 1, at.y + 1});
        return pixels.empty() ? 0xFFFFFFFF : pixels[0];
    }
    // Waits until the screen shows the colour at the point; false, with what it showed, after the deadline.
    ::testing::AssertionResult Shows(win::POINT client, gui::TColor color) const
    {
        std::uint32_t shown = 0;
        if (PumpUntil([&] { return (shown = ScreenPixel(client)) == Rgb(color); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the screen shows " << std::hex << shown << " at " << std::dec
                                             << client.x << ", " << client.y << ", not " << std::hex << Rgb(color);
    }

    TTestEdit* edit_ = nullptr;
};

TEST_F(EditOnScreenTest, AnUltraFlatEditorLightsUpUnderThePointerAndItsEllipsisIsPressedAndClickedOnce)
{
    MovePointer({1200, 1000});
    MakeForm(300, 80);
    edit_ = new TTestEdit(form_.get());
    edit_->SetAutoSize(false);
    edit_->SetParent(form_.get());
    edit_->SetBounds(20, 20, 161, 21);
    edit_->EditStyle()->SetBorderStyle(ebsUltraFlat);
    edit_->EditStyle()->SetButtonStyle(btsUltraFlat);
    edit_->EditStyle()->SetHotTrack(true);
    EditEvents events;
    events.Attach(edit_);
    edit_->Properties()->Buttons()->Add()->SetKind(bkEllipsis);
    TclEditButton* glyph = edit_->Properties()->Buttons()->Add();
    glyph->SetKind(bkGlyph);
    gui::TBitmap picture;
    picture.SetSize(8, 8);
    picture.Canvas()->Brush()->SetColor(gui::clRed);
    picture.Canvas()->FillRect({0, 0, 8, 8});
    glyph->SetGlyph(&picture);
    // The focus rests elsewhere: a focused editor is framed as a hot one.
    auto* other = new gui::TEdit(form_.get());
    other->SetParent(form_.get());
    other->SetBounds(20, 50, 100, 21);
    form_->Show();
    other->SetFocus();

    ASSERT_TRUE(PumpUntil([&] { return edit_->EditViewInfo()->buttons.size() == 2; }));
    // The frame's line inside the border rectangle's edge, which turns with the state.
    const win::POINT frame{edit_->EditViewInfo()->borderRect.left - 1, 10};
    const win::RECT ellipsis = edit_->EditViewInfo()->buttons[0]->bounds;
    // A point of the face away from the dots, which sit in the middle.
    const win::POINT face{ellipsis.left + 2, ellipsis.top + 2};
    EXPECT_TRUE(Shows(frame, gui::clBtnShadow)) << "the frame without the pointer";
    EXPECT_TRUE(Shows(face, gui::clBtnFace)) << "the ellipsis at rest";

    MovePointer(edit_->ClientToScreen({(ellipsis.left + ellipsis.right) / 2, (ellipsis.top + ellipsis.bottom) / 2}));
    EXPECT_TRUE(Shows(frame, gui::clHighlight)) << "the frame under the pointer";
    EXPECT_TRUE(Shows(face, clEditButtonFaceColor(false, false))) << "the ellipsis under the pointer";

    Xdotool({"mousedown", "1"});
    EXPECT_TRUE(Shows(face, clEditButtonFaceColor(true, false))) << "the ellipsis pressed";
    EXPECT_EQ(events.buttonClicks, 0) << "a press alone clicks nothing";

    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(PumpUntil([&] { return events.buttonClicks > 0; })) << "the release never clicked";
    EXPECT_TRUE(Shows(face, clEditButtonFaceColor(false, false))) << "the ellipsis hot again";
    EXPECT_EQ(events.buttonClicks, 1);
    EXPECT_EQ(events.lastButton, 0);
}

}  // namespace
}  // namespace editorstest
