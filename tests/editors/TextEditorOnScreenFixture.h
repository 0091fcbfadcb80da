#pragma once
// A text editor, or an editor built on it, shown on a borderless form of a private Xvfb, driven by xdotool and
// read back by import. What the inner edit shows is compared with the test's own row: the text drawn at the
// inner edit's corner in its font and colours, a selected run in the highlight colours.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/editors/MemoryDC.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/win/Caret.h"
#include "platform/win/Input.h"
#include "platform/wintypes/Points.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {

// A run of selected characters in a row.
struct SelectedRun {
    int start = 0;
    int length = 0;
};

template <class Editor>
class TextEditorOnScreenTest : public EditorsOnScreenTest {
protected:
    explicit TextEditorOnScreenTest(std::initializer_list<const char*> tools) : EditorsOnScreenTest(tools) {}

    void SetUp() override
    {
        EditorsOnScreenTest::SetUp();
        if (!screen_.Started()) {
            return;
        }
        blinkTime_ = win::GetCaretBlinkTime();
        // The caret stays drawn for the whole test once shown.
        win::SetCaretBlinkTime(1000000);
        MakeForm(300, 100);
        edit_ = new Editor(form_.get());
        edit_->SetParent(form_.get());
        edit_->SetBounds(10, 10, 180, 21);
        // The form focuses its first control when shown; the click must move the focus from elsewhere.
        other_ = new gui::TEdit(form_.get());
        other_->SetParent(form_.get());
        other_->SetBounds(10, 50, 100, 21);
        form_->SetActiveControl(other_);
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

    // Waits for the form on the screen with the focus in the other edit.
    ::testing::AssertionResult ShownWithTheFocusElsewhere() const
    {
        const win::POINT formCorner = form_->ClientToScreen({2, 2});
        if (!PumpUntil([&] {
                const auto pixels =
                    testsupport::ScreenPixels({formCorner.x, formCorner.y, formCorner.x + 1, formCorner.y + 1});
                return !pixels.empty() && pixels[0] == Rgb(gui::clBtnFace) && other_->Focused();
            })) {
            return ::testing::AssertionFailure() << "the form never showed with the focus in the other edit";
        }
        return ::testing::AssertionSuccess();
    }
    // Clicks into the editor with the mouse; false when the click gave no focus.
    ::testing::AssertionResult ClickInto() const
    {
        const win::POINT inside = edit_->ClientToScreen({20, 10});
        Xdotool({"mousemove", std::to_string(inside.x), std::to_string(inside.y), "click", "1"});
        if (!PumpUntil([&] { return edit_->HasFocusState(); })) {
            return ::testing::AssertionFailure() << "the click gave no focus";
        }
        return ::testing::AssertionSuccess();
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
    // The test's own row: text at the inner edit's corner (left margin 0) in its font and colours, the selected
    // run on a line-high highlight.
    std::vector<std::uint32_t> OwnRow(const std::string& text, SelectedRun selected = {}) const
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
        if (selected.length > 0) {
            win::TEXTMETRIC metrics{};
            win::GetTextMetricsA(dc.Handle(), &metrics);
            const int left = TextWidth(text.substr(0, std::size_t(selected.start)));
            const win::RECT cell{left, 0, TextWidth(text.substr(0, std::size_t(selected.start + selected.length))),
                                 metrics.tmHeight};
            const win::HBRUSH highlight = win::CreateSolidBrush(gui::ColorToRGB(gui::clHighlight));
            win::FillRect(dc.Handle(), &cell, highlight);
            win::DeleteObject(highlight);
            win::SetTextColor(dc.Handle(), gui::ColorToRGB(gui::clHighlightText));
            const std::string part = text.substr(std::size_t(selected.start), std::size_t(selected.length));
            win::TextOutA(dc.Handle(), left, 0, part.data(), int(part.size()));
        }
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
    // Shows text, with the caret hidden, as the test's own row.
    bool ShowsAsOwnRow(const std::string& text, SelectedRun selected = {})
    {
        win::HideCaret(Inner()->Handle());
        const std::vector<std::uint32_t> expected = OwnRow(text, selected);
        const bool shown = PumpUntil([&] { return Shot() == expected; });
        win::ShowCaret(Inner()->Handle());
        return shown;
    }

    unsigned blinkTime_ = 0;
    Editor* edit_ = nullptr;
    gui::TEdit* other_ = nullptr;
};

}  // namespace editorstest
