// The combo box: its popup sized to whole rows of its items, a click on an item taking it, the list
// styles that open on a click on the text, DropDownRows' bounds and the double click that steps through
// the items.

#include "tests/editors/EditorsFixture.h"
#include "tests/support/KeyPresses.h"

#include "editors/base/clFilterControlUtils.h"
#include "editors/container/clOpenPopups.h"
#include "editors/dropdown/clComboBox.h"

#include "controls/graphics/clTextFitting.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/gui/core/Messages.h"
#include "platform/services/DialogService.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Drives a combo box on a form with simulated mouse and keyboard input and compares popup
// geometry, chosen item, close reasons and event counts with what is expected. The fixture makes
// the form and the combo before a test runs, and hooks the closing of the popup to a shared
// recorder; changes and clicks are recorded once a test hooks them too. After input or a request
// to open, the tests pump the message loop and then read the results. Tests that loop over cases
// remake the combo where a case needs a fresh start, while the recorder keeps counting, so event
// counts are compared with a figure taken just before the step. Two small descendants at the end
// let the settings claim a key for the open list.
struct CloseReasons {
    // Kept in order of closing, so comparing the whole vector with one expected reason also checks
    // that the popup closed just once.
    std::vector<int> reasons;
    // Stays 0 until a test hooks Changed to OnChange; MakeCombo hooks the closing of the popup and
    // nothing else.
    int changes = 0;
    int clicks = 0;
    void Closed(classes::TObject*, int reason) { reasons.push_back(reason); }
    void Changed(classes::TObject*) { ++changes; }
    void Clicked(classes::TObject*) { ++clicks; }
};

class ComboBoxTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // Set before the form and the combo are made, so the geometry checks start from one known
        // screen area.
        SetWorkArea({0, 0, 800, 600});
        MakeForm(300, 200);
        MakeCombo();
    }
    // Also called inside tests to begin a case with a fresh combo. The old one is deleted first,
    // which does nothing on the first call, when the pointer is null. Items, settings and handlers
    // go with it, so a test that counts clicks calls CountClicks again after this; the records in
    // closes stay.
    void MakeCombo()
    {
        delete combo;
        combo = new TclComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 120, 21);
        combo->Properties()->OnPopupClosed = TclEditClosePopupEvent::Of<&CloseReasons::Closed>(&closes);
        driver.Pump();
    }
    void AddItems(const std::vector<std::string>& items)
    {
        for (const std::string& item : items) {
            combo->Properties()->LookupItems()->Add(item);
        }
    }
    // Item 13 is the widest and lies outside the eight rows shown at first, so a width taken from
    // the visible items alone would come out too small. With fewer than 14 items there is no such
    // item.
    void AddNumberedItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            combo->Properties()->LookupItems()->Add("item " + std::to_string(i) + (i == 13 ? " is the widest one" : ""));
        }
    }
    // A failed ASSERT_TRUE returns from this helper alone; the test that called it goes on.
    void Open()
    {
        combo->SwitchDropDown(true);
        driver.Pump();
        ASSERT_TRUE(combo->DroppedDown());
    }
    // Asked for anew on each call, because MakeCombo replaces the combo and a kept pointer would
    // still refer to the old combo's list.
    TclComboBoxListBox* List() const { return combo->ComboLookupData()->List(); }
    void CountClicks() { combo->OnClick = classes::TNotifyEvent::Of<&CloseReasons::Clicked>(&closes); }
    void Focus()
    {
        combo->SetFocus();
        driver.Pump();
    }
    // A left-button drag in the popup's window coordinates, each step handled before the next, as a hand
    // makes it.
    void DragInPopup(win::POINT from, win::POINT to)
    {
        // The popup's own window gets the drag, not the list inside it, so both points are in the
        // popup's coordinates.
        const win::HWND popup = combo->PopupWindow()->Handle();
        driver.MouseMove(popup, from.x, from.y);
        driver.MouseDown(popup, win::TestDriver::Button::Left, from.x, from.y);
        driver.Pump();
        driver.MouseMove(popup, to.x, to.y);
        driver.Pump();
        driver.MouseUp(popup, win::TestDriver::Button::Left, to.x, to.y);
        driver.Pump();
    }

    // Owned by the form. Code that frees the combo early has to set this to null, as MakeCombo
    // deletes whatever it finds here.
    TclComboBox* combo = nullptr;
    CloseReasons closes;
};

TEST_F(ComboBoxTest, TwentyItemsOpenWithEightRowsAVerticalBarAndTheWidestItemsWidth)
{
    AddNumberedItems(20);
    Open();
    TclComboBoxListBox* list = List();
    ASSERT_NE(list, nullptr);
    // The row height is measured from the list's font rather than asked of the list, so the height
    // of eight rows, the default of DropDownRows, is checked against an independent figure.
    const int row = controls::clMeasureTextInFont(list->Font(), "Wg").cy;
    EXPECT_EQ(list->Height(), 8 * row);
    int widest = 0;
    for (int i = 0; i < 20; ++i) {
        widest = std::max(widest, controls::clMeasureTextWidthInFont(list->Font(), combo->Properties()->LookupItems()->Strings(i)));
    }
    const win::RECT client = combo->PopupWindow()->ViewInfo()->clientRect;
    // What the popup's window adds around its client area, left and right together.
    const int frame = combo->PopupWindow()->Width() - (client.right - client.left);
    // The popup takes the widest text plus 4, the vertical bar and the frame, but is no narrower
    // than the combo. With a text of 100, a bar of 17 and a frame of 2 that is 123, which beats
    // the combo's 120; a text of 90 would give 113, and then 120 counts.
    EXPECT_EQ(combo->PopupWindow()->Width(),
              std::max(widest + 4 + win::GetSystemMetrics(win::SM_CXVSCROLL) + frame, combo->Width()));
    EXPECT_EQ(list->Width(), client.right - client.left);
    // The range for scrolling sideways covers the text and the same 4 pixels, without the bar and
    // the frame that the window's width includes.
    EXPECT_EQ(win::SendMessage(list->Handle(), win::LB_GETHORIZONTALEXTENT, 0, 0), widest + 4)
        << "the list scrolls sideways over its widest item";
}

// A popup kept as wide as the editor: an item wider than it brings the list's horizontal bar under whole
// rows, and the bar drawn over it scrolls the items sideways.
TEST_F(ComboBoxTest, AnItemWiderThanAFixedWidthListShowsAHorizontalBarThatScrolls)
{
    combo->Properties()->SetDropDownAutoWidth(false);
    AddItems({"apple", "an item far wider than the combo box that shows it"});
    Open();
    TclComboBoxListBox* list = List();
    // The premise of all that follows: the list is narrower than its horizontal extent, so there
    // is something to scroll.
    EXPECT_LT(list->Width(), win::SendMessage(list->Handle(), win::LB_GETHORIZONTALEXTENT, 0, 0));
    win::SCROLLBARINFO native;
    ASSERT_TRUE(win::GetScrollBarInfo(list->Handle(), win::OBJID_HSCROLL, &native));
    // The first state entry describes the bar as a whole; zero means that it is flagged neither
    // invisible nor unavailable.
    EXPECT_EQ(native.rgstate[0], 0u) << "the native bar is shown";
    // The client area ends exactly where the second of the two rows ends, so the bar takes no part
    // of a row.
    EXPECT_EQ(list->ClientRect().bottom, list->ItemsHeight(2)) << "whole rows above the bar";
    controls::TclScrollBar* bar = list->HScrollBar();
    ASSERT_TRUE(bar->Visible()) << "and drawn over";

    // The user presses the drawn bar's right arrow.
    driver.Click(bar->Handle(), win::TestDriver::Button::Left, bar->Width() - 3, bar->Height() / 2);
    driver.Pump();
    const int scrolled = win::GetScrollPos(list->Handle(), win::SB_HORZ);
    EXPECT_GT(scrolled, 0);
    // The scroll position counts pixels: scrolled by 10, the first row's left edge lies at -10.
    EXPECT_EQ(list->ItemRect(0).left, -scrolled);
    EXPECT_EQ(bar->Position(), scrolled) << "the drawn bar follows the list";
}

// Both cases end in the same way: the selection is noted, the pointer goes over the fourth item,
// which must change nothing, and then one pixel further, which must select that item.
TEST_F(ComboBoxTest, TheListDoesNotHotTrackTheFirstMoveAfterItsSelectionMovedOrItOpenedUnderThePointer)
{
    struct Case {
        const char* what;
        bool pointerRestsOnTheList;
    };
    for (const Case& c : {Case{"moved by a key", false}, Case{"opened under the pointer", true}}) {
        // A fresh combo keeps the pointer state and selection of one case out of the next.
        MakeCombo();
        AddItems({"apple", "banana", "cherry", "date"});
        Focus();
        if (c.pointerRestsOnTheList) {
            // The pointer rests on the form where the list's third row will be once it opens.
            Open();
            // Where the rows lie can be learned only from an open list, so it is opened once to
            // measure, closed, and opened again under the pointer.
            const win::RECT third = List()->ItemRect(2);
            // From the list's coordinates over the screen's to the form's, because the pointer is
            // put there while the list is closed and the form's window receives the move.
            const win::POINT rest = form->ScreenToClient(List()->ClientToScreen({third.left + 5, third.top + 2}));
            combo->CloseDropDown(pcrOther);
            driver.Pump();
            driver.MouseMove(form->Handle(), rest.x, rest.y);
            driver.Pump();
            Open();
        } else {
            Open();
            // Moves the selection by key while the pointer is somewhere else, so the next mouse
            // move is the first one after a change that the mouse did not make.
            driver.PressKey(win::VK_DOWN);
            driver.Pump();
        }
        TclComboBoxListBox* list = List();
        const int selected = list->ItemIndex();
        const win::RECT last = list->ItemRect(3);
        const win::POINT over{(last.left + last.right) / 2, (last.top + last.bottom) / 2};
        driver.MouseMove(list->Handle(), over.x, over.y);
        driver.Pump();
        EXPECT_EQ(list->ItemIndex(), selected) << c.what << ": the first move is ignored";
        // One pixel below the middle is still the same row, so the item under the pointer is the
        // same as before and what differs is that this is the second move.
        driver.MouseMove(list->Handle(), over.x, over.y + 1);
        driver.Pump();
        EXPECT_EQ(list->ItemIndex(), 3) << c.what << ": the next one hot-tracks";
    }
}

TEST_F(ComboBoxTest, APressOnTheButtonDraggedIntoTheListChoosesTheItemItIsReleasedOn)
{
    AddItems({"apple", "banana", "cherry"});
    Focus();
    const win::RECT button = combo->EditViewInfo()->buttons.at(0)->bounds;
    const win::POINT press{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    driver.MouseMove(combo->Handle(), press.x, press.y);
    driver.MouseDown(combo->Handle(), win::TestDriver::Button::Left, press.x, press.y);
    // The press alone opens the list; the button is still held down when the rows are measured
    // below.
    driver.Pump();
    ASSERT_TRUE(combo->DroppedDown());
    TclComboBoxListBox* list = List();
    const win::RECT third = list->ItemRect(2);
    // The point is turned from the list's into the editor's coordinates. As the popup hangs below
    // the editor, y comes out larger than the editor's height, outside its client area.
    const win::POINT on = combo->ScreenToClient(
        list->ClientToScreen({(third.left + third.right) / 2, (third.top + third.bottom) / 2}));
    // The editor holds the mouse: the moves and the release come to it.
    driver.MouseMove(combo->Handle(), on.x, on.y);
    driver.Pump();
    driver.MouseUp(combo->Handle(), win::TestDriver::Button::Left, on.x, on.y);
    driver.Pump();
    EXPECT_FALSE(combo->DroppedDown());
    // A single accept: neither opening by the press nor the release over the list adds another
    // closing.
    EXPECT_EQ(closes.reasons, (std::vector<int>{pcrAccept}));
    EXPECT_EQ(combo->Text(), "cherry");
}

// The mouse messages go to the list's own window here, unlike a drag that starts on the button,
// where the editor receives them.
TEST_F(ComboBoxTest, AClickOnAnItemClosesWithAcceptAndMakesItTheValue)
{
    AddItems({"apple", "banana", "cherry"});
    Open();
    TclComboBoxListBox* list = List();
    const win::RECT third = list->ItemRect(2);
    const int x = (third.left + third.right) / 2;
    const int y = (third.top + third.bottom) / 2;
    ASSERT_TRUE(list->Showing()) << "the list's window is shown with its popup";
    driver.MouseMove(list->Handle(), x, y);
    driver.MouseDown(list->Handle(), win::TestDriver::Button::Left, x, y);
    driver.MouseUp(list->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(closes.reasons, (std::vector<int>{pcrAccept}));
    EXPECT_EQ(combo->Text(), "cherry");
    // The index is checked beside the text, since a text could be taken over without the combo
    // knowing which item it belongs to.
    EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(ComboBoxTest, DropDownRowsTakesOnlyPositiveValues)
{
    TclCustomComboBoxProperties* p = combo->Properties();
    EXPECT_EQ(p->DropDownRows(), 8);
    // Values below 1 are dropped, not raised to the nearest valid one: after 0 and after -3 the
    // setting is still 8.
    for (const int value : {0, -3}) {
        p->SetDropDownRows(value);
        EXPECT_EQ(p->DropDownRows(), 8) << value;
    }
    p->SetDropDownRows(3);
    EXPECT_EQ(p->DropDownRows(), 3);
    // The page size follows the number of rows, so a change of DropDownRows also changes how far a
    // page is.
    EXPECT_EQ(p->LookupPageSize(), 3);
}

TEST_F(ComboBoxTest, OnlyAFixedListOpensOnAClickOnTheText)
{
    AddItems({"apple", "banana", "cherry"});
    // One combo serves both styles, so each pass closes the list at its end; otherwise a list left
    // open by one style would decide the check of the next.
    for (const TclEditDropDownListStyle style : {lsEditList, lsFixedList}) {
        combo->Properties()->SetDropDownListStyle(style);
        combo->SetFocus();
        driver.Pump();
        const win::RECT text = combo->EditViewInfo()->clientRect;
        const int x = text.left + 5;
        const int y = (text.top + text.bottom) / 2;
        driver.MouseMove(combo->Handle(), x, y);
        driver.MouseDown(combo->Handle(), win::TestDriver::Button::Left, x, y);
        driver.MouseUp(combo->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
        EXPECT_EQ(combo->DroppedDown(), style == lsFixedList) << int(style);
        combo->CloseDropDown(pcrOther);
        driver.Pump();
    }
}

TEST_F(ComboBoxTest, ADoubleClickOnARevertableComboStepsToTheNextItemRoundTheEnd)
{
    AddItems({"a", "b", "c"});
    combo->Properties()->SetRevertable(true);
    // Index 2 is the last of three, so the next step has to wrap round to index 0, \"a\".
    combo->SetItemIndex(2);
    ASSERT_EQ(combo->Text(), "c");
    // Called directly, without mouse input, and the new text is there on return, so nothing is
    // pumped.
    combo->DblClick();
    EXPECT_EQ(combo->Text(), "a");
    combo->Properties()->SetRevertable(false);
    combo->DblClick();
    // Another step would have given \"b\"; the unchanged \"a\" shows that the double click did
    // nothing.
    EXPECT_EQ(combo->Text(), "a") << "not revertable";
}

TEST_F(ComboBoxTest, ThePopupOpensWithItsTopLeftAtTheEditorsBottomLeftOnTheScreen)
{
    AddItems({"apple", "banana", "cherry"});
    Open();
    // The editor's visible frame: within a transparent border.
    const win::RECT frame = combo->GetHotTrackBounds();
    // The bottom of a RECT is exclusive, so this is the first pixel row under the frame: the popup
    // touches the frame and covers none of it.
    const win::POINT bottomLeft = combo->ClientToScreen({frame.left, frame.bottom});
    // A top-level window's position is its place on the screen.
    EXPECT_EQ(combo->PopupWindow()->Left(), bottomLeft.x);
    EXPECT_EQ(combo->PopupWindow()->Top(), bottomLeft.y);
}

TEST_F(ComboBoxTest, DraggingTheGripSnapsTheListToWholeRows)
{
    struct Case {
        const char* what;
        double rows;  // dragged by, from eight
        int whole;
    };
    // Part of a row in the drag counts for nothing, whichever way it goes: 8 rows and 2.5 give 10,
    // 8 less 1.5 gives 7, and 8 and 0.5 stay 8.
    const Case cases[] = {
        {"down, between two rows", 2.5, 10},
        {"up, between two rows", -1.5, 7},
        {"down, less than a row", 0.5, 8},
    };
    for (const Case& c : cases) {
        MakeCombo();
        // Twenty items are more than the ten rows of the largest case, so the number of items does
        // not limit the height.
        AddNumberedItems(20);
        combo->Properties()->SetDropDownSizeable(true);
        Open();
        TclComboBoxListBox* list = List();
        const int row = list->RowHeight(0);
        ASSERT_EQ(list->Height(), 8 * row) << c.what;
        const win::RECT grip = combo->PopupWindow()->EditViewInfo()->gripAreaRect;
        // With an empty grip rectangle the drag below would take hold of nothing.
        ASSERT_FALSE(win::IsRectEmpty(&grip));
        const win::POINT from{grip.left + 2, grip.top + 2};
        // Rows become pixels here: with a row of 16, 2.5 rows are 40 down and -1.5 rows are 24 up.
        // The conversion to int drops a fraction of a pixel towards zero.
        DragInPopup(from, {from.x, from.y + int(c.rows * row)});
        EXPECT_EQ(list->Height() % row, 0) << c.what << ": whole rows";
        EXPECT_EQ(list->Height() / row, c.whole) << c.what;
    }
}

TEST_F(ComboBoxTest, TypingInAnEditListCompletesToTheFirstMatchingItem)
{
    AddItems({"apple", "banana", "cherry"});
    Focus();
    // The letter is completed from the list: \"b\" stays as typed and the five characters after it
    // are added and selected, so the selection starts at 1. A further letter would replace the
    // selected rest.
    driver.TypeText("b");
    driver.Pump();
    EXPECT_EQ(combo->Text(), "banana");
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 5) << "\"anana\" selected";
    EXPECT_TRUE(combo->DroppedDown()) << "typing opens the list";
    EXPECT_EQ(List()->ItemIndex(), 1);
}

TEST_F(ComboBoxTest, DownAndTheWheelWhileClosedMoveToTheNextItemWithAChange)
{
    AddItems({"apple", "banana", "cherry"});
    combo->Properties()->OnChange = classes::TNotifyEvent::Of<&CloseReasons::Changed>(&closes);
    Focus();
    combo->SetItemIndex(0);
    // Taken after the combo was put on its first item, so a change raised by that step is not
    // counted with those of the key and the wheel.
    const int changes = closes.changes;
    driver.PressKey(win::VK_DOWN);
    driver.Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "banana");
    EXPECT_EQ(closes.changes, changes + 1);
    // A wheel message carries its point in screen coordinates, unlike the button messages, which
    // use those of the window.
    const win::POINT at = combo->ClientToScreen({5, 5});
    // One notch towards the user is -120, carried in the high word. As an unsigned 32-bit value it
    // is 0xFFFFFF88, and shifted by 16 it is 0xFF880000; the conversion comes first so that no
    // negative number is shifted. The point is packed with y high and x masked to the low 16 bits.
    win::SendMessage(combo->Handle(), win::WM_MOUSEWHEEL, win::WPARAM(std::uint32_t(-120) << 16),
                     win::LPARAM((at.y << 16) | (at.x & 0xFFFF)));
    driver.Pump();
    EXPECT_EQ(combo->Text(), "cherry") << "the wheel towards the user";
    EXPECT_EQ(closes.changes, changes + 2);
}

TEST_F(ComboBoxTest, TakingTheBrowsedItemOnClosingIsOneClick)
{
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string taken;
    };
    // The same Down key takes different items because the starting point differs. Alt+Down opens
    // with nothing selected, so Down reaches \"apple\"; typing \"a\" has already completed to
    // \"apple\", so Down goes on to \"banana\".
    const Case cases[] = {
        {"opened by Alt+Down", [this] { testsupport::PressWith(driver, {win::VK_MENU}, win::VK_DOWN); }, "apple"},
        {"opened by typing", [this] { driver.TypeText("a"); }, "banana"},
    };
    for (const Case& c : cases) {
        MakeCombo();
        AddItems({"apple", "banana", "cherry"});
        CountClicks();
        Focus();
        c.open();
        driver.Pump();
        ASSERT_TRUE(combo->DroppedDown()) << c.what;
        driver.PressKey(win::VK_DOWN);
        driver.Pump();
        // Counted after the Down key, so the one click expected below belongs to Enter and the
        // closing, whatever browsing the list did before.
        const int before = closes.clicks;
        driver.PressKey(win::VK_RETURN);
        driver.Pump();
        EXPECT_FALSE(combo->DroppedDown()) << c.what;
        EXPECT_EQ(combo->Text(), c.taken) << c.what;
        EXPECT_EQ(closes.clicks, before + 1) << c.what;
    }
}

TEST_F(ComboBoxTest, AnInPlaceComboActivatedOnAnItemsTextTakesThatItem)
{
    auto* inPlace = new TclComboBox(form, true);
    inPlace->SetParent(form);
    inPlace->SetBounds(10, 60, 120, 21);
    for (const char* item : {"apple", "banana", "cherry"}) {
        inPlace->Properties()->LookupItems()->Add(item);
    }
    driver.Pump();
    // Set before the editor has the focus, so the text changes while the index stays at -1; the
    // activation has to make up for that.
    inPlace->SetText("banana");
    ASSERT_EQ(inPlace->ItemIndex(), -1) << "not followed while the editor is not focused";
    // Starts empty and is passed by reference: the activation puts the data it makes in here.
    std::unique_ptr<TclCustomEditData> data;
    inPlace->Activate(data);
    driver.Pump();
    // The activation looked up the text the editor already held: \"banana\" turned the index from
    // -1 into 1.
    EXPECT_EQ(inPlace->ItemIndex(), 1);
    EXPECT_EQ(inPlace->Text(), "banana");
    // The data made for the activation is the host's: it outlives the editor and forgets it.
    ASSERT_NE(dynamic_cast<TclCustomDropDownEditData*>(data.get()), nullptr);
    EXPECT_EQ(data->Edit(), inPlace);
    delete inPlace;
    EXPECT_EQ(data->Edit(), nullptr);
}

TEST_F(ComboBoxTest, TheFilterHelperIsRegisteredAndPutsTheListSettingsBack)
{
    // The helper found belongs to this pointer; the typed pointer below only borrows it and is
    // good as long as this one lives.
    std::unique_ptr<TclCustomFilterEditHelper> found = GetFilterEditsController()->FindHelper(TclComboBoxProperties::StaticClass());
    auto* helper = dynamic_cast<TclFilterComboBoxHelper*>(found.get());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->FilterEditClass(), &TclComboBox::StaticClass());
    TclComboBoxProperties* p = combo->Properties();
    // The five settings get values other than those expected after the reset, for example 3 rows
    // against 8, so one that the helper passed over would show.
    p->SetDropDownRows(3);
    p->SetDropDownListStyle(lsFixedList);
    p->SetImmediateDropDown(true);
    p->SetPopupAlignment(gui::taRightJustify);
    p->SetRevertable(true);
    helper->InitializeFilterProperties(p, p, false);
    EXPECT_EQ(p->DropDownRows(), 8);
    EXPECT_EQ(p->DropDownListStyle(), lsEditList);
    EXPECT_FALSE(p->ImmediateDropDown());
    EXPECT_EQ(p->PopupAlignment(), gui::taLeftJustify);
    EXPECT_FALSE(p->Revertable());
}

TEST_F(ComboBoxTest, TheInnerEditAsksForNoHintWhileTheListIsOpen)
{
    AddItems({"apple", "banana", "cherry"});
    gui::TWinControl* inner = combo->InnerEdit()->Control();
    ASSERT_NE(dynamic_cast<TclCustomComboBoxInnerEdit*>(inner), nullptr);
    for (const bool open : {true, false}) {
        combo->SwitchDropDown(open);
        driver.Pump();
        ASSERT_EQ(combo->DroppedDown(), open);
        gui::THintInfo info;
        info.HintControl = inner;
        // The request is sent straight to the inner edit, so no hint delay has to pass. A result
        // of 1 refuses the hint.
        const win::LRESULT result = inner->Perform(gui::CM_HINTSHOW, 0, reinterpret_cast<win::LPARAM>(&info));
        EXPECT_EQ(result == 1, open) << "open " << open;
    }
}

TEST_F(ComboBoxTest, APressAndReleaseOnTheComboIsNoClick)
{
    AddItems({"apple", "banana", "cherry"});
    CountClicks();
    Focus();
    // The press goes once to the inner edit's window and once to the combo's own, as a click could
    // be raised from either.
    for (const win::HWND window : {combo->InnerEdit()->Control()->Handle(), combo->Handle()}) {
        driver.MouseDown(window, win::TestDriver::Button::Left, 3, 3);
        driver.MouseUp(window, win::TestDriver::Button::Left, 3, 3);
        driver.Pump();
    }
    EXPECT_EQ(closes.clicks, 0);
    // Proves that the counter is connected at all; without this the zero above could also come
    // from a handler that was never hooked.
    driver.PressKey(win::VK_DOWN);
    driver.Pump();
    EXPECT_EQ(closes.clicks, 1) << "choosing another item is one";
}

TEST_F(ComboBoxTest, PastingAnItemOpensTheListOnIt)
{
    // An edited and a fixed list are both tried, each on a fresh combo, so the second pass does
    // not find the first one's text and open list.
    for (const TclEditDropDownListStyle style : {lsEditList, lsFixedList}) {
        SCOPED_TRACE(int(style));
        MakeCombo();
        AddItems({"apple", "banana", "cherry"});
        combo->Properties()->SetDropDownListStyle(style);
        Focus();
        gui::Clipboard()->SetAsText("banana");
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
        driver.Pump();
        EXPECT_EQ(combo->Text(), "banana");
        ASSERT_TRUE(combo->DroppedDown());
        EXPECT_EQ(List()->ItemIndex(), 1);
        EXPECT_EQ(combo->ItemIndex(), 1);
        // A fixed list's text is always a whole item; an edited one is when the caret ends an item's text.
        const bool complete = style == lsFixedList || combo->SelStart() == int(combo->Text().size());
        EXPECT_EQ(combo->CompletedTail(), complete);
    }

    // The last pass leaves its fixed list open. It is closed first, so that a list found open
    // after the next paste could come only from that paste.
    combo->CloseDropDown(pcrOther);
    combo->Properties()->SetImmediateDropDown(false);
    gui::Clipboard()->SetAsText("cherry");
    // With the whole text selected the paste replaces \"banana\" instead of being added to it.
    combo->SelectAll();
    testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
    driver.Pump();
    EXPECT_EQ(combo->Text(), "cherry");
    EXPECT_FALSE(combo->DroppedDown()) << "without ImmediateDropDown";
}

TEST_F(ComboBoxTest, LeavingTheComboDropsAnAutomaticSelectionThatHides)
{
    AddItems({"apple", "banana", "cherry"});
    auto* other = new gui::TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 60, 100, 21);
    combo->SetItemIndex(1);
    struct Case {
        bool hideSelection;
        int selLength;  // once the focus left
    };
    // The text is \"banana\", so 6 means that the whole selection survived the loss of focus and 0
    // that it was dropped.
    for (const Case& c : {Case{true, 0}, Case{false, 6}}) {
        combo->Properties()->SetHideSelection(c.hideSelection);
        // Each pass starts on the other control, so that the combo receives the focus through the
        // Tab key and loses it the same way.
        other->SetFocus();
        driver.Pump();
        driver.PressKey(win::VK_TAB);
        driver.Pump();
        ASSERT_TRUE(combo->HasFocusState());
        combo->SelectAll();
        ASSERT_EQ(combo->SelLength(), 6);
        driver.PressKey(win::VK_TAB);
        driver.Pump();
        ASSERT_TRUE(other->Focused());
        EXPECT_EQ(combo->SelLength(), c.selLength) << "hide selection " << c.hideSelection;
        if (c.selLength == 0) {
            EXPECT_EQ(combo->SelStart(), 0);
        }
    }
}

// The list of a combo closes when the user switches to another application; a handler of that closing
// may free the combo, and the popup with it.
TEST_F(ComboBoxTest, AComboFreedByItsCloseUpAsTheUserLeavesTheApplicationTakesItsListAlong)
{
    AddItems({"apple", "banana"});
    struct Freer {
        // Points to the fixture's member, not to the combo itself, so the handler can clear the
        // member as it frees the combo.
        TclComboBox** combo;
        int closeUps = 0;
        void CloseUp(classes::TObject*)
        {
            ++closeUps;
            // The member is null before the deletion begins, so whatever runs during it finds no
            // half-destroyed combo there, and the fixture does not free it a second time.
            delete std::exchange(*combo, nullptr);
        }
    } freer{&combo};
    combo->Properties()->OnCloseUp = classes::TNotifyEvent::Of<&Freer::CloseUp>(&freer);
    Open();
    // A false flag says that the application is losing activation; sent straight to the form, it
    // needs no second application.
    win::SendMessage(form->Handle(), win::WM_ACTIVATEAPP, win::FALSE, 0);
    driver.Pump();
    EXPECT_EQ(freer.closeUps, 1);
    EXPECT_EQ(combo, nullptr);
    EXPECT_TRUE(clVisiblePopups().empty());
}

// A move through the items whose OnChange raises leaves no lock behind: the next move clicks.
TEST_F(ComboBoxTest, AnOnChangeThatRaisesDuringAMoveThroughTheItemsLeavesNoLockBehind)
{
    AddItems({"apple", "banana", "cherry", "date", "elder", "fig"});
    struct Raiser {
        void Notify(classes::TObject*) { throw EclEditError("handler"); }
    } raiser;
    // One notch towards the user over the closed combo, packed as a wheel message with its point
    // in screen coordinates.
    const auto wheel = [this] {
        const win::POINT at = combo->ClientToScreen({5, 5});
        win::SendMessage(combo->Handle(), win::WM_MOUSEWHEEL, win::WPARAM(std::uint32_t(-120) << 16),
                         win::LPARAM((at.y << 16) | (at.x & 0xFFFF)));
    };
    struct Case {
        const char* what;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"Down", [this] { driver.PressKey(win::VK_DOWN); }},
        {"Up", [this] { driver.PressKey(win::VK_UP); }},
        {"Page Down", [this] { driver.PressKey(win::VK_NEXT); }},
        {"Page Up", [this] { driver.PressKey(win::VK_PRIOR); }},
        {"the wheel", wheel},
    };
    CountClicks();
    Focus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 2 of six leaves items on both sides, so moves up and down both change the value
        // and reach the handler.
        combo->SetItemIndex(2);
        // An exception leaving a message handler may be shown by the application in a dialog
        // instead of arriving here. Scripted dialogs answer it, and the check below accepts either
        // sign that the handler ran.
        win::ScriptedDialogs dialogs;
        win::ScopedDialogService scoped(dialogs);
        // Hooked after the index was set, as setting it could call the raising handler too early.
        combo->Properties()->OnChange = classes::TNotifyEvent::Of<&Raiser::Notify>(&raiser);
        bool raised = false;
        try {
            c.move();
            driver.Pump();
        } catch (const EclEditError&) {
            raised = true;
        }
        EXPECT_TRUE(raised || !dialogs.Asked().empty()) << "the handler never ran";
        // Both counters have to be back at zero although the exception cut the move short; a count
        // left above zero would keep later clicks or changes silent.
        EXPECT_EQ(combo->ClickLockCount(), 0);
        EXPECT_EQ(combo->ChangeEventsLockCount(), 0);
        // Removed before the index is set again, or that step and the Down key after it could
        // raise once more.
        combo->Properties()->OnChange = nullptr;
        combo->SetItemIndex(2);
        const int clicks = closes.clicks;
        driver.PressKey(win::VK_DOWN);
        driver.Pump();
        EXPECT_EQ(combo->Text(), "date");
        EXPECT_EQ(closes.clicks, clicks + 1);
    }
}

// The click that activates an in-place fixed list only activates it; a click on its text afterwards opens
// the list.
TEST_F(ComboBoxTest, TheClickThatActivatesAnInPlaceFixedListDoesNotOpenIt)
{
    auto* inPlace = new TclComboBox(form, true);
    inPlace->SetParent(form);
    inPlace->SetBounds(10, 60, 120, 21);
    inPlace->Properties()->SetDropDownListStyle(lsFixedList);
    for (const char* item : {"apple", "banana"}) {
        inPlace->Properties()->LookupItems()->Add(item);
    }
    driver.Pump();
    std::unique_ptr<TclCustomEditData> data;
    inPlace->ActivateByMouse(gui::TShiftState(1u << gui::ssLeft), 20, 70, data);
    driver.Pump();
    // Without this check the closed list below could simply mean that the activation had failed.
    ASSERT_TRUE(inPlace->HasFocusState());
    EXPECT_FALSE(inPlace->DroppedDown());
    const win::RECT text = inPlace->EditViewInfo()->clientRect;
    const int x = text.left + 5;
    const int y = (text.top + text.bottom) / 2;
    driver.MouseDown(inPlace->Handle(), win::TestDriver::Button::Left, x, y);
    driver.MouseUp(inPlace->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_TRUE(inPlace->DroppedDown());
    inPlace->CloseDropDown(pcrOther);
    driver.Pump();
}

// While the list is open the wheel over the editor scrolls the list.
TEST_F(ComboBoxTest, TheWheelOverAnOpenComboScrollsItsList)
{
    // Twenty items against eight visible rows leave something to scroll.
    AddNumberedItems(20);
    Focus();
    Open();
    const int top = List()->TopIndex();
    const win::POINT at = combo->ClientToScreen({5, 5});
    win::SendMessage(combo->Handle(), win::WM_MOUSEWHEEL, win::WPARAM(std::uint32_t(-120) << 16),
                     win::LPARAM((at.y << 16) | (at.x & 0xFFFF)));
    driver.Pump();
    EXPECT_TRUE(combo->DroppedDown());
    // Any move down counts, so the test does not depend on how many lines a notch scrolls.
    EXPECT_GT(List()->TopIndex(), top);
    combo->CloseDropDown(pcrOther);
    driver.Pump();
}

// Settings that give a key to the open list: the list takes it, and the text does not.
class TPopupKeyComboProperties : public TclComboBoxProperties {
public:
    using TclComboBoxProperties::TclComboBoxProperties;
    // Passed on as a plain function, so the editor's constructor can make this descendant without
    // knowing it.
    static TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return MadeDropDown(new TPopupKeyComboProperties(owner));
    }
    // Pairs the ordinary combo settings' class object with the maker above: by its class the
    // result counts as plain combo settings, while the object made is the descendant with the
    // override.
    static TclCustomEditPropertiesClass Class() { return {&TclComboBoxProperties::StaticClass(), &Create}; }
    // Replaces the inherited answer altogether: for keys other than End it says no, even where the
    // base class would have said yes.
    bool IsPopupKey(win::WORD key, gui::TShiftState) override { return key == win::VK_END; }
};

// Derives from the custom class because that constructor accepts the class of settings to make,
// which is how the override above gets into the editor.
class TPopupKeyCombo : public TclCustomComboBox {
public:
    explicit TPopupKeyCombo(classes::TComponent* owner) : TclCustomComboBox(owner, false, TPopupKeyComboProperties::Class()) {}
};

// The key is pressed in the focused editor, the settings claim it through IsPopupKey, and the list
// handles it in place of the text.
TEST_F(ComboBoxTest, AKeyTheSettingsGiveToTheOpenListGoesToTheList)
{
    auto* keyed = new TPopupKeyCombo(form);
    keyed->SetParent(form);
    keyed->SetBounds(10, 60, 120, 21);
    for (const char* item : {"apple", "banana", "cherry"}) {
        keyed->Properties()->LookupItems()->Add(item);
    }
    driver.Pump();
    keyed->SetFocus();
    driver.Pump();
    keyed->SwitchDropDown(true);
    driver.Pump();
    ASSERT_TRUE(keyed->DroppedDown());
    TclComboBoxListBox* list = keyed->ComboLookupData()->List();
    ASSERT_NE(list, nullptr);
    keyed->SetSelStart(0);
    driver.PressKey(win::VK_END);
    driver.Pump();
    // The last of three items has index 2; End acting on the text would have left the list where
    // it was.
    EXPECT_EQ(list->ItemIndex(), 2) << "the list went to its last item";
    EXPECT_EQ(keyed->SelStart(), 0) << "the caret stayed";
    keyed->CloseDropDown(pcrOther);
    driver.Pump();
}

}  // namespace
}  // namespace editorstest
