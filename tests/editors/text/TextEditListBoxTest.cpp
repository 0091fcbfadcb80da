// The list of lookup items the drop-down editors show: rows of the height of "Wg", the item under the
// mouse taken as it moves, the select-item handler, the focus rectangle by editing style, and no item
// data.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/text/StyledTextEdit.h"

#include "editors/text/clInnerTextEdit.h"

#include "controls/graphics/clScreenCanvas.h"

#include "platform/gui/graphics/Colors.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

class TextEditListBoxTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 200);
        list = new TclCustomEditListBox(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 150, 100);
        for (int i = 0; i < 30; ++i) {
            list->Items()->Add("item" + std::to_string(i));
        }
        // Attached after the items are added, so filling the list leaves nothing in the record.
        list->OnSelectItem = classes::TNotifyEvent::Of<&TextEditListBoxTest::Selected>(this);
        driver.Pump();
    }
    // Notes the index at the moment of the call, which lets a test check the order and number of
    // the notifications as well as the last selection.
    void Selected(classes::TObject*) { selections.push_back(list->ItemIndex()); }
    // Measures the expected height apart from the list. The canvas is shared, so it must be given
    // the list's font before measuring, or the height would be that of whatever font was set last.
    int Row() const
    {
        controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
        screen->SetCanvasFont(list->Font());
        return screen->MeasureTextHeight("Wg");
    }

    TclCustomEditListBox* list = nullptr;
    std::vector<int> selections;
};

TEST_F(TextEditListBoxTest, RowsAreAsHighAsWgAndTheItemsAsHighAsTheirRows)
{
    const int row = Row();
    EXPECT_EQ(list->ListItemHeight(), row);
    EXPECT_EQ(list->ItemHeight(), row) << "the window's rows";
    EXPECT_EQ(list->ItemsHeight(5), 5 * row);
    const win::RECT second = list->ItemRect(1);
    EXPECT_EQ(second.top, row);
    EXPECT_EQ(second.bottom - second.top, row);
}

// Each item's text is written two pixels in from the left, on one row.
TEST_F(TextEditListBoxTest, AnItemsTextStandsTwoPixelsInFromTheLeft)
{
    list->Items()->Clear();
    list->Items()->Add("|||");
    // With no item selected the row has the list's own background, which the pixel test below
    // compares against.
    list->SetItemIndex(-1);
    driver.Pump();
    const win::RECT r = list->ItemRect(0);
    // Upright bars cross the middle of the row, so a single line of pixels is enough to find the
    // text.
    const int middle = (r.top + r.bottom) / 2;
    const auto inked = [&](int x) {
        return win::TestDriver::PixelAt(list->Handle(), x, middle) != gui::ColorToRGB(list->Color());
    };
    EXPECT_FALSE(inked(r.left));
    EXPECT_FALSE(inked(r.left + 1));
    bool any = false;
    // Looks through eight pixels instead of testing the first, because a glyph may leave some
    // space before its ink.
    for (int x = r.left + 2; x < r.left + 10; ++x) {
        any = any || inked(x);
    }
    EXPECT_TRUE(any) << "the text";
}

// Moving over an item takes it, once, unless hot tracking is off; setting the index and clicking tell the
// select-item handler.
TEST_F(TextEditListBoxTest, TheItemUnderTheMouseIsTakenWhileHotTracking)
{
    struct Case {
        bool hotTrack;
        std::vector<int> told;
    };
    const Case cases[] = {
        {true, {2}},
        {false, {}},
    };
    const int row = list->ItemHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotTrack);
        list->SetHotTrack(c.hotTrack);
        list->SetItemIndex(0);
        // Must come after setting the index, because that is itself reported to the handler.
        selections.clear();
        // Item 2 covers the pixels from 2 * row up to 3 * row, so both moves fall on it and a
        // hot-tracking list reports it once.
        driver.MouseMove(list->Handle(), 20, 2 * row + 1);
        driver.MouseMove(list->Handle(), 25, 2 * row + 2);
        driver.Pump();
        EXPECT_EQ(selections, c.told) << "the second move over the same item takes nothing";
        EXPECT_EQ(list->ItemIndex(), c.hotTrack ? 2 : 0);
    }
    selections.clear();
    list->SetHotTrack(false);
    list->SetItemIndex(4);
    driver.Click(list->Handle(), win::TestDriver::Button::Left, 20, row / 2);
    driver.Pump();
    ASSERT_FALSE(selections.empty());
    // The first and last entries are compared and the number between them is left open.
    EXPECT_EQ(selections.front(), 4) << "setting the index";
    EXPECT_EQ(selections.back(), 0) << "the click";
}

TEST_F(TextEditListBoxTest, OnlyAListOfAFixedListOrNoEditEditorDrawsTheFocusRectangle)
{
    auto* edit = new TStyledTextEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 150, 100, 21);
    list->SetContainer(edit);
    EXPECT_FALSE(list->DrawsFocusRect());
    const TclTextEditingStyle styles[] = {tesEdit, tesEditList, tesFixedList, tesNoEdit};
    for (const TclTextEditingStyle style : styles) {
        SCOPED_TRACE(int(style));
        // The style changes while the list stays attached, so the list has to ask the editor each
        // time and can't keep the answer from when it was attached.
        edit->Styled()->style = style;
        EXPECT_EQ(list->DrawsFocusRect(), style == tesFixedList || style == tesNoEdit);
    }
    // The last style tried answered true, so false here comes from the missing editor.
    list->SetContainer(nullptr);
    EXPECT_FALSE(list->DrawsFocusRect()) << "without an editor";
}

TEST_F(TextEditListBoxTest, ItemDataIsNotKept)
{
    // A real address, so an entry that kept its data would differ from null.
    int object = 0;
    list->Items()->AddObject("with data", &object);
    EXPECT_EQ(list->Items()->Objects(list->Items()->Count() - 1), nullptr);
}

}  // namespace
}  // namespace editorstest
