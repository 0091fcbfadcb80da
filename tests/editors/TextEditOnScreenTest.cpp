// The text editor on a real screen: a private Xvfb, clicks and keys from xdotool, the X clipboard through
// xclip, the screen read back by import. What is typed shows as the test's own row of the same text in
// the editor's font and colours, the caret is the one inverted column after it, and the clipboard and undo
// keys work with the X clipboard.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/editors/MemoryDC.h"

#include "editors/clTextEdit.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/win/Caret.h"
#include "platform/win/Input.h"
#include "platform/wintypes/Points.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

class TextEditOnScreenTest : public EditorsOnScreenTest {
protected:
    TextEditOnScreenTest() : EditorsOnScreenTest({"xdotool", "xclip", "import"}) {}

    void SetUp() override
    {
        EditorsOnScreenTest::SetUp();
        if (!screen_.Started()) {
            return;
        }
        blinkTime_ = win::GetCaretBlinkTime();
        // The caret stays drawn for the whole test once shown.
        win::SetCaretBlinkTime(1000000);
        form_ = std::make_unique<gui::TForm>(nullptr);
        form_->SetBorderStyle(gui::bsNone);
        form_->SetBounds(100, 100, 300, 100);
        form_->SetColor(gui::clBtnFace);
        edit_ = new editors::TclTextEdit(form_.get());
        edit_->SetParent(form_.get());
        edit_->SetBounds(10, 10, 180, 21);
        form_->Show();
    }
    void TearDown() override
    {
        if (screen_.Started()) {
            form_.reset();
            win::SetCaretBlinkTime(blinkTime_);
        }
        EditorsOnScreenTest::TearDown();
    }

    static bool PumpUntil(const std::function<bool()>& done) { return testsupport::OnScreenGui::PumpUntil(done); }
    static void Xdotool(const std::vector<std::string>& action)
    {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), action.begin(), action.end());
        testsupport::RunTool(command);
    }
    gui::TWinControl* Inner() const { return edit_->InnerControl(); }
    // The inner edit within the editor's client rectangle, which the frame does not cover.
    win::RECT Visible() const
    {
        win::RECT visible{};
        const win::RECT bounds = Inner()->BoundsRect();
        win::IntersectRect(&visible, &bounds, &edit_->EditViewInfo()->clientRect);
        return win::Moved(visible, -bounds.left, -bounds.top);
    }
    win::RECT InnerOnScreen() const
    {
        const win::RECT visible = Visible();
        const win::POINT corner = Inner()->ClientToScreen({visible.left, visible.top});
        return {corner.x, corner.y, corner.x + visible.right - visible.left, corner.y + visible.bottom - visible.top};
    }
    // The inner edit as the screen shows it.
    std::vector<std::uint32_t> Shot() const { return testsupport::ScreenPixels(InnerOnScreen()); }
    // The test's own row: text at the inner edit's corner (left margin 0) in its font and colours.
    std::vector<std::uint32_t> OwnRow(const std::string& text) const
    {
        const win::RECT visible = Visible();
        const int width = Inner()->Width();
        const int height = Inner()->Height();
        MemoryDC dc(width, height);
        const win::RECT all{0, 0, width, height};
        const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(Inner()->Color()));
        win::FillRect(dc.Handle(), &all, brush);
        win::DeleteObject(brush);
        win::SelectObject(dc.Handle(), Inner()->Font()->Handle());
        win::SetTextColor(dc.Handle(), gui::ColorToRGB(Inner()->Font()->Color()));
        win::SetBkMode(dc.Handle(), win::TRANSPARENT);
        win::TextOutA(dc.Handle(), 0, 0, text.data(), int(text.size()));
        std::vector<std::uint32_t> pixels;
        for (int y = visible.top; y < visible.bottom; ++y) {
            for (int x = visible.left; x < visible.right; ++x) {
                const win::COLORREF c = dc.Pixel(x, y);
                pixels.push_back((std::uint32_t(win::GetRValue(c)) << 16) | (std::uint32_t(win::GetGValue(c)) << 8) |
                                 win::GetBValue(c));
            }
        }
        return pixels;
    }
    int TextWidth(const std::string& text) const
    {
        MemoryDC dc(1, 1);
        win::SelectObject(dc.Handle(), Inner()->Font()->Handle());
        win::SIZE size{};
        win::GetTextExtentPoint32A(dc.Handle(), text.data(), int(text.size()), &size);
        return size.cx;
    }
    static std::string Clipboard() { return testsupport::RunTool({"xclip", "-o", "-selection", "clipboard"}).output; }
    // Shows text, with the caret hidden, as the test's own row.
    bool ShowsAsOwnRow(const std::string& text)
    {
        win::HideCaret(Inner()->Handle());
        const std::vector<std::uint32_t> expected = OwnRow(text);
        const bool shown = PumpUntil([&] { return Shot() == expected; });
        win::ShowCaret(Inner()->Handle());
        return shown;
    }

    unsigned blinkTime_ = 0;
    std::unique_ptr<gui::TForm> form_;
    editors::TclTextEdit* edit_ = nullptr;
};

TEST_F(TextEditOnScreenTest, TypedTextTheCaretTheClipboardAndUndoOnTheScreen)
{
    const win::POINT formCorner = form_->ClientToScreen({2, 2});
    ASSERT_TRUE(PumpUntil([&] {
        const auto pixels = testsupport::ScreenPixels({formCorner.x, formCorner.y, formCorner.x + 1, formCorner.y + 1});
        return !pixels.empty() && pixels[0] == Rgb(gui::clBtnFace);
    })) << "the form never showed";
    const win::POINT inside = edit_->ClientToScreen({20, 10});
    Xdotool({"mousemove", std::to_string(inside.x), std::to_string(inside.y), "click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return edit_->HasFocusState(); })) << "the click gave no focus";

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
