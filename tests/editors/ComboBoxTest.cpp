// The combo box: its popup sized to whole rows of its items, a click on an item taking it, the list
// styles that open on a click on the text, DropDownRows' bounds and the double click that steps through
// the items.

#include "tests/editors/EditorsFixture.h"

#include "editors/clComboBox.h"

#include "controls/clGraphics.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Keeps the reasons in the order of the calls, so one comparison checks both how often the popup
// closed and why.
struct CloseReasons {
    std::vector<int> reasons;
    void Closed(classes::TObject*, int reason) { reasons.push_back(reason); }
};

class ComboBoxTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // A fixed work area keeps the popup's size and place from depending on the screen the test
        // runs on.
        SetWorkArea({0, 0, 800, 600});
        MakeForm(300, 200);
        combo = new TclComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 120, 21);
        // The event points into the fixture's own member, so closings are recorded from here on in
        // each test.
        combo->Properties()->OnPopupClosed = TclEditClosePopupEvent::Of<&CloseReasons::Closed>(&closes);
        driver.Pump();
    }
    void AddItems(const std::vector<std::string>& items)
    {
        for (const std::string& item : items) {
            combo->Properties()->LookupItems()->Add(item);
        }
    }
    // Item 13 is the long one. It lies below the first eight rows, so a popup measured by its
    // visible rows alone would come out too narrow.
    void AddNumberedItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            combo->Properties()->LookupItems()->Add("item " + std::to_string(i) + (i == 13 ? " is the widest one" : ""));
        }
    }
    // A failed assertion here ends this helper only; the calling test goes on with its next line.
    void Open()
    {
        combo->SwitchDropDown(true);
        driver.Pump();
        ASSERT_TRUE(combo->DroppedDown());
    }
    TclComboBoxListBox* List() const { return combo->ComboLookupData()->List(); }

    TclComboBox* combo = nullptr;
    CloseReasons closes;
};

TEST_F(ComboBoxTest, TwentyItemsOpenWithEightRowsAVerticalBarAndTheWidestItemsWidth)
{
    AddNumberedItems(20);
    Open();
    TclComboBoxListBox* list = List();
    ASSERT_NE(list, nullptr);
    // "Wg" has a tall letter and one with a descender, so its height stands for a full row of text
    // in the list's own font.
    const int row = controls::clMeasureTextInFont(list->Font(), "Wg").cy;
    // Twenty items would need 20 rows, but the height stops at the default DropDownRows of 8, with
    // no part of a row left over.
    EXPECT_EQ(list->Height(), 8 * row);
    int widest = 0;
    for (int i = 0; i < 20; ++i) {
        widest = std::max(widest, controls::clMeasureTextWidthInFont(list->Font(), combo->Properties()->LookupItems()->Strings(i)));
    }
    const win::RECT client = combo->PopupWindow()->ViewInfo()->clientRect;
    // The window's width less its client width gives both side borders together, whatever the look
    // draws.
    const int frame = combo->PopupWindow()->Width() - (client.right - client.left);
    // The widest text, 4 pixels, the scroll bar and the frame, but at least the combo's own 120.
    // With a text of 90, a bar of 17 and a frame of 2 the sum is 113, so 120 counts; with a text
    // of 110 it is 133.
    EXPECT_EQ(combo->PopupWindow()->Width(),
              std::max(widest + 4 + win::GetSystemMetrics(win::SM_CXVSCROLL) + frame, combo->Width()));
    EXPECT_EQ(list->Width(), client.right - client.left);
}

TEST_F(ComboBoxTest, AClickOnAnItemClosesWithAcceptAndMakesItTheValue)
{
    AddItems({"apple", "banana", "cherry"});
    Open();
    TclComboBoxListBox* list = List();
    // Item indexes start at 0, so 2 is "cherry". The click goes to the middle of its rectangle,
    // away from the borders between rows.
    const win::RECT third = list->ItemRect(2);
    const int x = (third.left + third.right) / 2;
    const int y = (third.top + third.bottom) / 2;
    ASSERT_TRUE(list->Showing()) << "the list's window is shown with its popup";
    driver.MouseMove(list->Handle(), x, y);
    driver.MouseDown(list->Handle(), win::TestDriver::Button::Left, x, y);
    driver.MouseUp(list->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_FALSE(combo->DroppedDown());
    // Comparing the whole vector also proves that the popup closed just once, with no second
    // reason after the accepting one.
    EXPECT_EQ(closes.reasons, (std::vector<int>{pcrAccept}));
    EXPECT_EQ(combo->Text(), "cherry");
    EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(ComboBoxTest, DropDownRowsTakesOnlyPositiveValues)
{
    TclCustomComboBoxProperties* p = combo->Properties();
    EXPECT_EQ(p->DropDownRows(), 8);
    for (const int value : {0, -3}) {
        p->SetDropDownRows(value);
        // The refused value leaves the 8 that was there before; neither 0 nor -3 is raised to 1.
        EXPECT_EQ(p->DropDownRows(), 8) << value;
    }
    p->SetDropDownRows(3);
    EXPECT_EQ(p->DropDownRows(), 3);
    // The page size of the lookup follows the row count, so both change with the one setter.
    EXPECT_EQ(p->LookupPageSize(), 3);
}

TEST_F(ComboBoxTest, OnlyAFixedListOpensOnAClickOnTheText)
{
    AddItems({"apple", "banana", "cherry"});
    // The same combo serves both styles. The editable style comes first and must leave the popup
    // closed.
    for (const TclEditDropDownListStyle style : {lsEditList, lsFixedList}) {
        combo->Properties()->SetDropDownListStyle(style);
        combo->SetFocus();
        driver.Pump();
        const win::RECT text = combo->EditViewInfo()->clientRect;
        // Five pixels from the left edge lies on the text, well away from a button at the right.
        const int x = text.left + 5;
        const int y = (text.top + text.bottom) / 2;
        driver.MouseMove(combo->Handle(), x, y);
        driver.MouseDown(combo->Handle(), win::TestDriver::Button::Left, x, y);
        driver.MouseUp(combo->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
        EXPECT_EQ(combo->DroppedDown(), style == lsFixedList) << int(style);
        // Closes what the fixed list opened, so that no pass leaves an open popup behind.
        combo->CloseDropDown(pcrOther);
        driver.Pump();
    }
}

TEST_F(ComboBoxTest, ADoubleClickOnARevertableComboStepsToTheNextItemRoundTheEnd)
{
    AddItems({"a", "b", "c"});
    combo->Properties()->SetRevertable(true);
    // Starting on the last item makes the next step wrap: from index 2 to index 0, which is "a".
    combo->SetItemIndex(2);
    ASSERT_EQ(combo->Text(), "c");
    combo->DblClick();
    EXPECT_EQ(combo->Text(), "a");
    // With the setting off the text must stay "a"; a further step would have given "b".
    combo->Properties()->SetRevertable(false);
    combo->DblClick();
    EXPECT_EQ(combo->Text(), "a") << "not revertable";
}

}  // namespace
}  // namespace editorstest
