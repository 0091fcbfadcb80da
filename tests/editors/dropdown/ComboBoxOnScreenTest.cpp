// The combo box on a real screen: a private Xvfb, clicks and keys from xdotool, the screen's windows listed
// by xwininfo and read back by import. The list opens as a window of its own under the editor, a click on
// an item makes it the text and takes the list off the screen, and the keys open and close it again.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/support/RootWindows.h"
#include "tests/support/ScreenPixels.h"

#include "editors/dropdown/clComboBox.h"

#include "platform/gui/core/Form.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

class ComboBoxOnScreenTest : public EditorsOnScreenTest {
protected:
    ComboBoxOnScreenTest() : EditorsOnScreenTest({"xdotool", "xwininfo"}) {}

    void SetUp() override
    {
        EditorsOnScreenTest::SetUp();
        if (!screen_.Started())
            return;
        // Large enough to lie under the whole list.
        MakeForm(300, 300);
        combo_ = new editors::TclComboBox(form_.get());
        combo_->SetParent(form_.get());
        combo_->SetBounds(10, 10, 140, 21);
        for (int i = 0; i < 20; ++i) {
            combo_->Properties()->LookupItems()->Add("item " + std::to_string(i));
        }
        form_->Show();
    }
    static win::RECT WindowOnScreen(win::HWND hwnd)
    {
        win::RECT rect{};
        win::GetWindowRect(hwnd, &rect);
        return rect;
    }
    // A left click at a point of the control's client area.
    static void ClickAt(gui::TControl* control, win::POINT p)
    {
        const win::POINT at = control->ClientToScreen(p);
        Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    }
    bool ListShown() { return combo_->DroppedDown() && combo_->ComboLookupData()->List()->Showing(); }
    // Whether every pixel of the area reads as the form's colour.
    bool ShowsOnlyTheForm(const win::RECT& area)
    {
        const std::vector<std::uint32_t> pixels = testsupport::ScreenPixels(area);
        return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(),
                                              [](std::uint32_t p) { return p == Rgb(gui::clBtnFace); });
    }

    editors::TclComboBox* combo_ = nullptr;
};

TEST_F(ComboBoxOnScreenTest, TheListOpensUnderTheEditorAndAClickedItemBecomesTheText)
{
    const win::POINT formCorner = form_->ClientToScreen({2, 290});
    ASSERT_TRUE(PumpUntil([&] {
        return ShowsOnlyTheForm({formCorner.x, formCorner.y, formCorner.x + 1, formCorner.y + 1});
    })) << "the form never showed";

    const win::RECT button = combo_->EditViewInfo()->buttons.at(0)->bounds;
    ClickAt(combo_, {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return ListShown(); })) << "the click on the button did not open the list";
    const win::RECT popup = WindowOnScreen(combo_->PopupWindow()->Handle());
    const win::RECT frame = combo_->GetHotTrackBounds();
    const win::POINT bottomLeft = combo_->ClientToScreen({frame.left, frame.bottom});
    EXPECT_EQ(popup.left, bottomLeft.x);
    EXPECT_EQ(popup.top, bottomLeft.y);
    EXPECT_TRUE(PumpUntil([&] { return testsupport::RootHasChildAt(popup); }))
        << "no window of the screen's root has the list's place";

    // The first row's text is drawn: its row on the screen is no longer plain background.
    editors::TclComboBoxListBox* list = combo_->ComboLookupData()->List();
    const win::RECT firstRow = list->ItemRect(0);
    const win::POINT rowCorner = list->ClientToScreen({firstRow.left, firstRow.top});
    const win::RECT rowOnScreen{rowCorner.x, rowCorner.y, rowCorner.x + firstRow.right - firstRow.left,
                                rowCorner.y + firstRow.bottom - firstRow.top};
    EXPECT_TRUE(PumpUntil([&] {
        const std::vector<std::uint32_t> row = testsupport::ScreenPixels(rowOnScreen);
        return !row.empty() && std::any_of(row.begin(), row.end(), [&](std::uint32_t p) { return p != row.front(); });
    })) << "the first item's text never showed";

    const win::RECT third = list->ItemRect(2);
    ClickAt(list, {(third.left + third.right) / 2, (third.top + third.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return !combo_->DroppedDown(); })) << "the click on an item did not close the list";
    EXPECT_EQ(combo_->Text(), "item 2");
    // The list's place below the editor (its top row lies on the editor's own bottom edge).
    win::RECT freed = popup;
    freed.top = std::max(freed.top, combo_->ClientToScreen({0, combo_->Height()}).y);
    EXPECT_TRUE(PumpUntil([&] { return ShowsOnlyTheForm(freed); })) << "the list's place does not show the form again";

    // The pointer leaves the list's place: a list shown under it would follow it from the item Down moves to.
    const win::POINT away = form_->ClientToScreen({290, 290});
    Xdotool({"mousemove", std::to_string(away.x), std::to_string(away.y)});
    Xdotool({"key", "alt+Down"});
    ASSERT_TRUE(PumpUntil([&] { return ListShown(); })) << "Alt+Down did not open the list";
    Xdotool({"key", "Down"});
    ASSERT_TRUE(PumpUntil([&] { return list->ItemIndex() == 3; })) << "Down did not browse the list";
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(PumpUntil([&] { return !combo_->DroppedDown(); })) << "Escape did not close the list";
    EXPECT_EQ(combo_->Text(), "item 2") << "Escape takes nothing from the list";
}

}  // namespace
}  // namespace editorstest
