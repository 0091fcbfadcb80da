// The picture mask on a real screen: a private Xvfb, a click and keys from xdotool, the screen read back by
// import. The caret of a picture mask is a one-character selection, so each step shows the picture as the
// test's own row with that cell in the highlight colours; refused letters leave the row as it was.

#include "tests/editors/TextEditorOnScreenFixture.h"

#include "editors/mask/clMaskEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

class MaskEditOnScreenTest : public TextEditorOnScreenTest<editors::TclMaskEdit> {
protected:
    MaskEditOnScreenTest() : TextEditorOnScreenTest({"xdotool"}) {}

    void SetUp() override
    {
        TextEditorOnScreenTest::SetUp();
        if (!screen_.Started()) {
            return;
        }
        edit_->Properties()->SetMaskKind(editors::emkStandard);
        edit_->Properties()->SetEditMask("(999) 000-0000");
    }
};

TEST_F(MaskEditOnScreenTest, ThePictureTheSelectedCellAndRefusedLettersOnTheScreen)
{
    ASSERT_TRUE(ShownWithTheFocusElsewhere());
    // Unfocused, the editor shows the storage form of its empty value, literals kept and blanks as spaces.
    EXPECT_TRUE(ShowsAsOwnRow("(   )    -    "));
    ASSERT_TRUE(ClickInto());

    struct Step {
        std::vector<std::string> keys;
        std::string text;
        SelectedRun selected;
    };
    const Step steps[] = {
        {{"key", "Home"}, "(___) ___-____", {1, 1}},
        // The letters are dropped where they are typed; nothing after them shifts.
        {{"type", "555abc1234567"}, "(555) 123-4567", {14, 0}},
        {{"key", "Home"}, "(555) 123-4567", {1, 1}},
        // The third digit fills the last position before the literals, and the caret jumps over them.
        {{"type", "555"}, "(555) 123-4567", {6, 1}},
        {{"key", "BackSpace"}, "(55_) 123-4567", {3, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys.back());
        Xdotool(step.keys);
        ASSERT_TRUE(PumpUntil([&] {
            return edit_->Text() == step.text && edit_->SelStart() == step.selected.start &&
                   edit_->SelLength() == step.selected.length;
        })) << edit_->Text() << " selected from " << edit_->SelStart() << " for " << edit_->SelLength();
        EXPECT_TRUE(ShowsAsOwnRow(step.text, step.selected));
    }
}

}  // namespace
}  // namespace editorstest
