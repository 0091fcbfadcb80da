// The text editor on a real screen: a private Xvfb, clicks and keys from xdotool, the X clipboard through
// xclip, the screen read back by import. What is typed shows as the test's own row of the same text in
// the editor's font and colours, the caret is the one inverted column after it, and the clipboard and undo
// keys work with the X clipboard.

#include "tests/editors/TextEditorOnScreenFixture.h"

#include "editors/text/clTextEdit.h"

#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace editorstest {
namespace {

class TextEditOnScreenTest : public TextEditorOnScreenTest<editors::TclTextEdit> {
protected:
    TextEditOnScreenTest() : TextEditorOnScreenTest({"xdotool", "xclip"}) {}

    static std::string Clipboard() { return testsupport::RunTool({"xclip", "-o", "-selection", "clipboard"}).output; }
};

TEST_F(TextEditOnScreenTest, TypedTextTheCaretTheClipboardAndUndoOnTheScreen)
{
    ASSERT_TRUE(ShownWithTheFocusElsewhere());
    // Unfocused and empty, the inner edit shows in its own colour, not the form's.
    EXPECT_TRUE(ShowsAsOwnRow(""));
    ASSERT_TRUE(ClickInto());

    Xdotool({"type", "hello world"});
    ASSERT_TRUE(PumpUntil([&] { return edit_->Text() == "hello world"; })) << edit_->Text();
    EXPECT_TRUE(ShowsAsOwnRow("hello world"));

    // The caret: the one column that differs, each of its pixels the inverse of the row's.
    const std::vector<std::uint32_t> row = OwnRow("hello world");
    const int width = Visible().right - Visible().left;
    const int caretX = TextWidth("hello world") - Visible().left;
    std::vector<std::uint32_t> shot;
    ASSERT_TRUE(PumpUntil([&] {
        shot = Shot();
        return shot.size() == row.size() && shot != row;
    })) << "no caret";
    int differing = 0;
    int inverted = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (shot[i] != row[i]) {
            ++differing;
            inverted += int(i % std::size_t(width)) == caretX && shot[i] == (row[i] ^ 0xFFFFFFu);
        }
    }
    EXPECT_GT(differing, 0);
    EXPECT_EQ(inverted, differing) << "differing pixels outside the inverted column at x = " << caretX;

    Xdotool({"key", "shift+Home", "ctrl+c"});
    EXPECT_TRUE(PumpUntil([&] { return edit_->SelLength() == 11 && Clipboard() == "hello world"; })) << Clipboard();

    testsupport::RunTool({"sh", "-c", "printf pasted | xclip -i -selection clipboard >/dev/null 2>&1"});
    Xdotool({"key", "ctrl+v"});
    ASSERT_TRUE(PumpUntil([&] { return edit_->Text() == "pasted"; })) << edit_->Text();
    EXPECT_TRUE(ShowsAsOwnRow("pasted"));

    Xdotool({"key", "ctrl+z"});
    EXPECT_TRUE(PumpUntil([&] { return edit_->Text() == "hello world"; })) << edit_->Text();
}

}  // namespace
}  // namespace editorstest
