// Combo items on a toolbar: stepping through the entries with the arrow keys and choosing on Enter, the
// list dropped by F4, its size from the entries, the search that follows the typed text, and the list
// window itself: a press that opened it, a release on an entry or beside them, and keys.

#include "tests/bars/support/EditItemFixture.h"

#include "bars/controls/uxBarDropDownListBox.h"

#include "controls/graphics/clTextFitting.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Feeds keys, typing, wheel turns and clicks to a combo on a toolbar and compares three positions
// that can differ: the item's ItemIndex, which is the choice made, the control's ListItemIndex,
// which is the entry reached while editing, and the list box's own ItemIndex while the list is
// open. A typical test builds the item with NewCombo, places it with ShowOnToolbar, fetches its
// control with ComboAt and calls StartEditing before it presses keys. Input sent through the
// driver takes effect once Pump has run, so checks come after it. The list box is reached through
// the item, which is why the helpers below take the item and not its control.
class ComboControlTest : public EditItemTest {
protected:
    // Asks HandleAllocated first, so a list that has no window yet gives null instead of being
    // asked for a handle.
    win::HWND ListWindow(bars::TuxBarCombo* combo)
    {
        return combo->ListBox()->HandleAllocated() ? combo->ListBox()->Handle() : nullptr;
    }
    // False both before the first drop, when there is no window, and after a close, when the
    // window may exist but is hidden.
    bool ListShown(bars::TuxBarCombo* combo)
    {
        const win::HWND list = ListWindow(combo);
        return list && win::IsWindowVisible(list);
    }
};

TEST_F(ComboControlTest, TheArrowsStepThroughTheEntriesAndEnterChoosesTheOneShown)
{
    bars::TuxBarCombo* item = NewCombo({"Alpha", "Beta", "Gamma"}, 1);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    EXPECT_EQ(control->ListItemIndex(), 1);
    // Starting from 1, the first Down reaches 2 and the second stays there, and the second Up at 0
    // stays too: the ends stop the stepping, it does not wrap round. The last two Downs leave 2 as
    // the entry for Enter to choose.
    const struct {
        win::UINT key;
        int shown;
    } steps[] = {{win::VK_DOWN, 2}, {win::VK_DOWN, 2}, {win::VK_UP, 1},   {win::VK_UP, 0},
                 {win::VK_UP, 0},   {win::VK_DOWN, 1}, {win::VK_DOWN, 2}, {win::VK_DOWN, 2}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(control->ListItemIndex(), step.shown);
        EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), item->Items()->Strings(step.shown));
        EXPECT_EQ(item->ItemIndex(), 1) << "the item follows only on Enter";
    }
    // Only here does the item move, from the 1 it kept through all eight steps to the 2 the
    // control has reached.
    Press(win::VK_RETURN);
    EXPECT_EQ(item->ItemIndex(), 2);
    EXPECT_EQ(item->Text(), "Gamma");
}

TEST_F(ComboControlTest, TheFaceShowsTheChosenEntryAndWhileEditedTheEntryTheKeysReached)
{
    bars::TuxBarCombo* item = NewCombo({"Alpha", "Beta", "Gamma"}, 1);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    const win::RECT face{4, 4, 60, 20};
    // Clears the recording before drawing, so the count of one covers this draw alone. EXPECT_EQ
    // does not stop the test, so an empty recording is answered with a blank PaintCall rather than
    // by calling back() on an empty vector.
    auto drawnFace = [&] {
        recording.calls.clear();
        item->DrawInterior(control, control->GetCanvas(), links->Link(0), face);
        EXPECT_EQ(recording.calls.size(), 1u);
        return recording.calls.empty() ? PaintCall{} : recording.calls.back();
    };
    // Drawn before editing starts, so the index in the recorded operation can only be the item's
    // own, 1.
    const PaintCall shown = drawnFace();
    EXPECT_EQ(shown.operation, "DrawComboItemText 1");
    EXPECT_EQ(shown.control, static_cast<const bars::TuxBarCustomCombo*>(item));
    EXPECT_EQ(shown.rect, face);

    StartEditing(control);
    Press(win::VK_DOWN);
    // If the item had already moved to 2, the next draw could not tell the reached entry from the
    // chosen one, so the test stops here in that case.
    ASSERT_EQ(item->ItemIndex(), 1) << "not chosen before Enter";
    EXPECT_EQ(drawnFace().operation, "DrawComboItemText 2");
}

TEST_F(ComboControlTest, TheWheelStepsAClosedComboAndScrollsAnOpenList)
{
    // Twenty entries leave the open list something to scroll; the check on TopIndex below needs
    // more entries than the list shows at once.
    std::vector<std::string> entries;
    for (int i = 0; i < 20; ++i) {
        entries.push_back("Motor " + std::to_string(i));
    }
    bars::TuxBarCombo* item = NewCombo(entries, 3);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    const win::HWND edit = control->InnerEditWindow();
    // A wheel value of -120 is one notch towards the user and steps forward, from 3 to 4. The two
    // notches of +120 that follow step back from 4 to 2, while the item stays at 3.
    driver.Wheel(edit, -120, 5, 5);
    driver.Pump();
    EXPECT_EQ(control->ListItemIndex(), 4);
    driver.Wheel(edit, 120, 5, 5);
    driver.Wheel(edit, 120, 5, 5);
    driver.Pump();
    EXPECT_EQ(control->ListItemIndex(), 2);
    EXPECT_EQ(item->ItemIndex(), 3);

    Press(win::VK_F4);
    ASSERT_TRUE(ListShown(item));
    // Read after the drop and compared relatively, so the test does not depend on where the list
    // chose to open.
    const int top = item->ListBox()->TopIndex();
    // The wheel message still goes to the edit window, not to the list, and yet it is the list
    // that must scroll.
    driver.Wheel(edit, -120, 5, 5);
    driver.Pump();
    EXPECT_EQ(item->ListBox()->TopIndex(), top + 1);
    EXPECT_EQ(control->ListItemIndex(), 2) << "the open list scrolls, the entry stays";
}

TEST_F(ComboControlTest, AReadOnlyComboNeitherDropsNorStepsNorTakesTyping)
{
    // The middle entry is chosen so that Down and Up both have a neighbour to go to. Text that
    // stays "hp" then means the key was refused, not that it ran into an end.
    bars::TuxBarCombo* item = NewCombo({"kW", "hp", "Btu/h"}, 1);
    item->SetReadOnly(true);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    for (const win::UINT key : {win::VK_F4, win::VK_DOWN, win::VK_UP}) {
        Press(key);
        EXPECT_FALSE(control->DroppedDown()) << key;
        EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "hp") << key;
    }
    Type("W");
    EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "hp");
    // The button is a separate way to drop the list from F4, so it is tried on its own, through
    // the bar's window.
    const win::POINT button = ButtonCenter(control);
    driver.Click(bar->Handle(), win::TestDriver::Button::Left, button.x, button.y);
    driver.Pump();
    EXPECT_FALSE(control->DroppedDown());
    EXPECT_EQ(item->ItemIndex(), 1);
}

TEST_F(ComboControlTest, WithoutAnEditorTheWholeBoxDropsTheListAndTheTextCannotBeTyped)
{
    bars::TuxBarCombo* item = NewCombo({"kW", "hp"}, 0);
    item->SetShowEditor(false);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    win::RECT box{};
    control->GetEditAreaRectEx(box);
    // Four pixels in from the left edge at mid height: a point over the text, since a press on the
    // button would drop the list even with an editor.
    const win::POINT onText{box.left + 4, (box.top + box.bottom) / 2};
    // Each message goes where the mouse is held at the time, as the user's would.
    const auto click = [&] {
        driver.MouseDown(bar->Handle(), win::TestDriver::Button::Left, onText.x, onText.y);
        driver.Pump();
        driver.MouseUp(bar->Handle(), win::TestDriver::Button::Left, onText.x, onText.y);
        driver.Pump();
    };
    click();
    EXPECT_TRUE(control->DroppedDown());
    EXPECT_TRUE(ListShown(item));
    // Typing is kept out by the edit window's own ES_READONLY style, although the item itself was
    // never set read-only.
    EXPECT_TRUE(win::GetWindowLongPtr(control->InnerEditWindow(), win::GWL_STYLE) & win::ES_READONLY);
    Type("x");
    EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "kW");
    // The same press and release as before. The press must not close the list only for the rest of
    // the click to drop it again, hence the check after both.
    click();
    EXPECT_FALSE(control->DroppedDown()) << "a click that found it open closes it";
    EXPECT_FALSE(ListShown(item));
}

TEST_F(ComboControlTest, F4DropsTheListAsAWindowOfItsOwnAndF4ClosesIt)
{
    bars::TuxBarCombo* item = NewCombo({"kW", "hp", "Btu/h"}, 0);
    // Watching starts before the item is shown, so the counts at the end cover its whole time on
    // the toolbar.
    WindowItemEvents events;
    events.Watch(item);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    Press(win::VK_F4);
    EXPECT_TRUE(control->DroppedDown());
    ASSERT_TRUE(ListShown(item));
    const win::HWND list = ListWindow(item);
    EXPECT_FALSE(win::GetWindowLongPtr(list, win::GWL_STYLE) & win::WS_CHILD) << "a top-level window";
    EXPECT_TRUE(win::GetWindowLongPtr(list, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
    // Focus has to stay in the edit for keys to go on reaching it while the list is open; the
    // second F4 below depends on that.
    EXPECT_EQ(win::GetFocus(), control->InnerEditWindow()) << "the list takes no focus";
    win::RECT listRect{};
    win::GetWindowRect(list, &listRect);
    win::RECT itemRect = links->Link(0)->ItemRect();
    // ItemRect is in the bar's client coordinates and GetWindowRect gives screen coordinates. The
    // rectangle is converted as two points, its top left and bottom right corners, before the
    // edges are compared.
    win::MapWindowPoints(bar->Handle(), nullptr, reinterpret_cast<win::POINT*>(&itemRect), 2);
    EXPECT_EQ(listRect.top, itemRect.bottom) << "below the item";
    Press(win::VK_F4);
    EXPECT_FALSE(control->DroppedDown());
    EXPECT_FALSE(ListShown(item));
    EXPECT_EQ(events.dropDowns, 1);
    EXPECT_EQ(events.closeUps, 1);
}

// A combo that drops down a window of its own handler's.
struct OwnDropDown {
    // Created and destroyed by the test; the handler only lends it to the combo, which shows and
    // hides it.
    win::HWND window = nullptr;
    void Give(bars::TCustomuxBarCombo*, win::HWND& wnd) { wnd = window; }
};

TEST_F(ComboControlTest, TheDropDownHangsBelowOrBesideTheItemInsideTheWorkArea)
{
    constexpr int kWidth = 150;
    constexpr int kHeight = 100;
    // Room on both sides of the form for a window beside its items.
    form->SetBounds(400, 100, 500, 300);
    OwnDropDown own;
    // Made without WS_VISIBLE, so it is hidden until a drop shows it, and with the size that the
    // placement must keep.
    own.window = win::CreateWindowEx(0, "STATIC", "", win::WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                                     nullptr);
    // Where the window goes for a work area, from the anchor point the item hangs it from and the item's size.
    enum Expect { kAtAnchor, kPulledLeft, kAbove, kAtAreaLeft, kLeftOfItem, kPulledUp };
    // The first case of each orientation has room to spare. The others each move one edge of the
    // work area so that the window no longer fits at its anchor, and name the correction expected.
    const struct {
        bool vertical;
        Expect expect;
    } cases[] = {{false, kAtAnchor}, {false, kPulledLeft}, {false, kAbove},    {false, kAtAreaLeft},
                 {true, kAtAnchor},  {true, kLeftOfItem},  {true, kPulledUp}};
    for (const auto& c : cases) {
        auto* item = new bars::TCustomuxBarCombo(form);
        item->SetWidth(100);
        item->OnGetDropDownWindow = bars::TuxBarGetDropDownWindowEvent::Of<&OwnDropDown::Give>(&own);
        ShowOnToolbar({item});
        bar->vertical = c.vertical;
        // Turning the bar changes where its items lie, so the layout is renewed and the messages
        // pumped before ItemRect is read. The anchor would otherwise be computed from the old
        // position.
        bar->InvalidateAll();
        driver.Pump();
        auto* control = dynamic_cast<bars::TCustomuxBarComboControl*>(links->Link(0)->Control());
        ASSERT_NE(control, nullptr);
        win::RECT itemRect = links->Link(0)->ItemRect();
        win::MapWindowPoints(bar->Handle(), nullptr, reinterpret_cast<win::POINT*>(&itemRect), 2);
        const int iw = itemRect.right - itemRect.left;
        const int ih = itemRect.bottom - itemRect.top;
        // A horizontal bar hangs the window from the item's bottom left corner, a vertical one
        // from its top right corner, so that it opens beside the item.
        const win::POINT a = c.vertical ? win::POINT{itemRect.right, itemRect.top}
                                        : win::POINT{itemRect.left, itemRect.bottom};
        win::RECT area{0, 0, 1000, 1000};
        win::POINT expected = a;
        switch (c.expect) {
        case kAtAnchor:
            break;
        case kPulledLeft:
            // Only 100 pixels remain to the right for a window 150 wide, so it moves left until
            // the right edges meet: a.x + 100 - 150, which is 50 left of the anchor.
            area.right = a.x + 100;
            expected.x = area.right - kWidth;
            break;
        case kAbove:
            // With 40 pixels below and 100 needed, the window goes to the other side of the item.
            // The item's top is a.y - ih, and the window's bottom edge rests on it.
            area.bottom = a.y + 40;
            expected.y = a.y - ih - kHeight;
            break;
        case kAtAreaLeft:
            area.left = a.x + 10;
            expected.x = area.left;
            break;
        case kLeftOfItem:
            // With 50 pixels to the right and 150 needed, the window changes sides. Since a.x is
            // the item's right edge, both the item's width and the window's are taken off to reach
            // the new left edge.
            area.right = a.x + 50;
            expected.x = a.x - kWidth - iw;
            break;
        case kPulledUp:
            // With 60 pixels below the anchor and 100 needed, the window slides up by 40 and
            // remains beside the item. It does not jump above it as on a horizontal bar, because
            // sliding does not cover the item here.
            area.bottom = a.y + 60;
            expected.y = area.bottom - kHeight;
            break;
        }
        ASSERT_GE(expected.y, 0) << c.expect;
        // Set before F4, as the place is worked out when the window drops.
        SetWorkArea(area);
        StartEditing(control);
        Press(win::VK_F4);
        ASSERT_TRUE(control->DroppedDown()) << c.expect;
        win::RECT placed{};
        win::GetWindowRect(own.window, &placed);
        EXPECT_TRUE(win::IsWindowVisible(own.window)) << c.expect;
        EXPECT_EQ((win::POINT{placed.left, placed.top}), expected) << c.vertical << " " << c.expect;
        EXPECT_EQ(placed.right - placed.left, kWidth) << "the size stays";
        // Closing must hide the lent window without destroying it, because the next case drops the
        // same one again.
        Press(win::VK_F4);
        EXPECT_FALSE(win::IsWindowVisible(own.window)) << c.expect;
        Press(win::VK_ESCAPE);
    }
    // The window has no parent or owner that would take it along, so the test destroys it itself.
    win::DestroyWindow(own.window);
}

TEST_F(ComboControlTest, WhileTheListIsOpenTheArrowsMoveItsSelectionAndEnterChoosesIt)
{
    bars::TuxBarCombo* item = NewCombo({"Alpha", "Beta", "Gamma", "Delta"}, 0);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    Press(win::VK_F4);
    ASSERT_TRUE(ListShown(item));
    EXPECT_EQ(item->ListBox()->ItemIndex(), 0) << "the list starts at the entry shown";
    // The arrows go 0, 1, 2 and back to 1. Page Down then goes from 1 straight to 3, the last
    // entry, with no fourth step needed.
    const struct {
        win::UINT key;
        int selected;
    } steps[] = {{win::VK_DOWN, 1}, {win::VK_DOWN, 2}, {win::VK_UP, 1}, {win::VK_NEXT, 3}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(item->ListBox()->ItemIndex(), step.selected) << step.key;
        EXPECT_EQ(control->ListItemIndex(), step.selected) << step.key;
        EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), item->Items()->Strings(step.selected));
        EXPECT_TRUE(control->DroppedDown());
    }
    // List, control and edit text have all moved to 3 by now, but the item holds 0 until Enter.
    EXPECT_EQ(item->ItemIndex(), 0);
    Press(win::VK_RETURN);
    EXPECT_EQ(item->ItemIndex(), 3);
    EXPECT_FALSE(ListShown(item));
}

TEST_F(ComboControlTest, TheListIsAsWideAsItsWidestEntryAndShowsDropDownCountEntries)
{
    const struct {
        std::vector<std::string> entries;
        int dropDownCount;
        int shown;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 8, 8},
        {{"Variable frequency drive with bypass", "Outlet damper", "Inlet vanes", "Throttling valve", "a", "b", "c",
          "d", "e", "f"},
         8,
         8},
        {{"Inlet vanes", "Outlet damper"}, 8, 2},
        {{"Inlet vanes", "Outlet damper"}, 0, 0},
        {{"Inlet vanes", "Outlet damper"}, -3, 0},
        {{}, 8, 0},
    };
    for (const auto& c : cases) {
        bars::TuxBarCombo* item = NewCombo(c.entries, -1, 120);
        item->SetDropDownCount(c.dropDownCount);
        ShowOnToolbar({item});
        bars::TuxBarComboControl* control = ComboAt(0);
        StartEditing(control);
        Press(win::VK_F4);
        // Holds for the cases without rows as well: the list drops even when it has nothing to
        // show.
        ASSERT_TRUE(ListShown(item));
        const int controlWidth = links->Link(0)->ItemRect().right - links->Link(0)->ItemRect().left;
        EXPECT_EQ(controlWidth, 120);
        gui::TFont* font = bar->GetEditFont();
        // The cast keeps the comparison signed. With a count of -3 an unsigned size would make 2 >
        // -3 false, and the scroll bar would be left out of the expected width.
        const bool scrolls = int(c.entries.size()) > c.dropDownCount;
        const int scrollBar = scrolls ? win::GetSystemMetrics(win::SM_CXVSCROLL) : 0;
        int widest = 0;
        for (const std::string& entry : c.entries) {
            widest = std::max(widest, int(controls::clMeasureTextInFont(font, entry).cx) + 2);
        }
        const int entryHeight = controls::clMeasureTextInFont(font, "Qq").cy;
        win::RECT listRect{};
        win::GetWindowRect(ListWindow(item), &listRect);
        // The control's width is the least the list takes: with short entries and a scroll bar of
        // width s, the sum is (120 - 4 - s) + 4 + s = 120. An entry wider than the room left by
        // the frame and the bar widens the list instead.
        EXPECT_EQ(listRect.right - listRect.left, std::max(120 - 4 - scrollBar, widest) + 4 + scrollBar)
            << c.entries.size() << " " << c.dropDownCount;
        // The height is whole rows plus 4 pixels, so eight rows give 4 + 8 * entryHeight and a
        // list without rows is 4 high.
        EXPECT_EQ(listRect.bottom - listRect.top, 4 + c.shown * entryHeight)
            << c.entries.size() << " " << c.dropDownCount;
        Press(win::VK_ESCAPE);
    }
}

TEST_F(ComboControlTest, TheSearchFindsTheEntryWithTheLongestCommonBeginning)
{
    rtl::TStringList entries;
    for (const char* entry : {"Alpha", "Beta", "Betamax", "gamma"}) {
        entries.Add(entry);
    }
    // Case is ignored and the first of equal matches wins: "be" fits Beta and Betamax alike and
    // gives 1. Text that runs past an entry still finds it, as "betamaxi" shares seven letters
    // with Betamax, and "bx" finds Beta by its first letter alone. With no letter in common, or no
    // text, the result is -1.
    const struct {
        const char* text;
        int found;
    } cases[] = {{"be", 1}, {"BETA", 1}, {"betam", 2}, {"betamaxi", 2}, {"bx", 1},
                 {"x", -1}, {"", -1},    {"G", 3},     {"al", 0},       {"alphabet", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarComboIncrementalSearch(entries, c.text), c.found) << c.text;
    }
}

TEST_F(ComboControlTest, TypingFollowsTheEntriesAndTheOpenListSelectsOnlyAWholeMatch)
{
    bars::TuxBarCombo* item = NewCombo({"Alpha", "Beta", "Betamax"}, -1);
    // Two rows for three entries let the list scroll by one, so that entry 1 can be brought to the
    // top.
    item->SetDropDownCount(2);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    const struct {
        const char* typed;
        int shown;
    } closed[] = {{"be", 1}, {"betam", 2}, {"x", -1}};
    for (const auto& c : closed) {
        // Selects the whole text so that the typing replaces it; otherwise "betam" would be added
        // to the "be" of the case before.
        win::SendMessage(control->InnerEditWindow(), win::EM_SETSEL, 0, -1);
        Type(c.typed);
        EXPECT_EQ(control->ListItemIndex(), c.shown) << c.typed;
        EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), c.typed) << "the typed text stays";
    }
    Press(win::VK_F4);
    ASSERT_TRUE(ListShown(item));
    // "Bet" is only the beginning of Beta, so nothing is selected, but the list scrolls to put
    // that best match, entry 1, at the top. A top of -1 means that the position is not checked.
    const struct {
        const char* typed;
        int selected;
        int top;
    } open[] = {{"Beta", 1, -1}, {"Bet", -1, 1}, {"betamax", 2, -1}};
    for (const auto& c : open) {
        win::SendMessage(control->InnerEditWindow(), win::EM_SETSEL, 0, -1);
        Type(c.typed);
        EXPECT_EQ(item->ListBox()->ItemIndex(), c.selected) << c.typed;
        if (c.top >= 0) {
            EXPECT_EQ(item->ListBox()->TopIndex(), c.top) << c.typed;
        }
    }
}

// The press on the drop-down button opens the list and waits for the mouse: its own release changes
// nothing, moving over the entries selects the one under the mouse, and a later release chooses it or,
// off the entries, closes the list keeping the index.
TEST_F(ComboControlTest, TheListOpenedByAPressFollowsTheMouseAndTheReleaseDecides)
{
    // One mouse move over the list and the list index that must follow from it; moving below the
    // entries clears the selection, hence -1 there too.
    struct Move {
        // An entry, or -1 for below the list.
        int entry;
        int listIndex;
    };
    const struct {
        const char* name;
        int itemIndex;
        std::vector<Move> moves;
        bool shownAfter;
        int itemIndexAfter;
    } cases[] = {
        {"released on an entry", 0, {{2, 2}}, false, 2},
        {"released below the entries", 1, {{0, 0}, {-1, -1}}, false, 1},
        // Last: the list stays open for the fixture to close.
        {"released where it was pressed", 0, {}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bars::TuxBarCombo* item = NewCombo({"Alpha", "Beta", "Gamma"}, c.itemIndex);
        ShowOnToolbar({item});
        bars::TuxBarComboControl* control = ComboAt(0);
        const win::POINT button = ButtonCenter(control);
        driver.MouseDown(bar->Handle(), win::TestDriver::Button::Left, button.x, button.y);
        driver.Pump();
        ASSERT_TRUE(ListShown(item));
        // Set by the press that opened the list and cleared by the first move over it, as checked
        // below. While it is set, a release leaves the list open.
        EXPECT_TRUE(item->ListBox()->WaitingForCapture());
        const win::HWND list = ListWindow(item);
        // Without moves the release goes back to the button in the bar's window; after a move it
        // goes to the list's window, in that window's own coordinates.
        win::HWND releasedIn = bar->Handle();
        win::POINT released = button;
        for (const Move& move : c.moves) {
            win::RECT client{};
            win::GetClientRect(list, &client);
            const win::RECT entry = move.entry >= 0 ? item->ListBox()->ItemRect(move.entry) : win::RECT{};
            released = move.entry >= 0 ? win::POINT{entry.left + 5, (entry.top + entry.bottom) / 2}
                                       : win::POINT{client.right / 2, client.bottom + 20};
            releasedIn = list;
            driver.MouseMove(list, released.x, released.y);
            driver.Pump();
            EXPECT_FALSE(item->ListBox()->WaitingForCapture());
            EXPECT_EQ(item->ListBox()->ItemIndex(), move.listIndex) << "the entry under the mouse";
            // Off the entries only the list's selection is checked, not what the edit shows.
            if (move.entry >= 0) {
                EXPECT_EQ(control->ListItemIndex(), move.entry) << "the edit shows the entry under the mouse";
            }
        }
        driver.MouseUp(releasedIn, win::TestDriver::Button::Left, released.x, released.y);
        driver.Pump();
        EXPECT_EQ(ListShown(item), c.shownAfter);
        EXPECT_EQ(control->DroppedDown(), c.shownAfter);
        // In the second case the mouse passed over entry 0 before leaving the list, and the item
        // must still hold its 1.
        EXPECT_EQ(item->ItemIndex(), c.itemIndexAfter);
    }
}

TEST_F(ComboControlTest, AKeyInTheListWithoutACurrentEntryStartsAtTheTopVisibleOne)
{
    std::vector<std::string> entries;
    for (int i = 0; i < 20; ++i) {
        entries.push_back("Entry " + std::to_string(i));
    }
    bars::TuxBarCombo* item = NewCombo(entries, -1);
    ShowOnToolbar({item});
    bars::TuxBarComboControl* control = ComboAt(0);
    StartEditing(control);
    Press(win::VK_F4);
    ASSERT_TRUE(ListShown(item));
    // Takes away any current entry and scrolls to 6, so that the top visible entry differs from
    // the first one and the result cannot be mistaken for a start at 0.
    item->ListBox()->SetItemIndex(-1);
    item->ListBox()->SetTopIndex(6);
    ASSERT_EQ(item->ListBox()->TopIndex(), 6);
    // No entry begins with "q", so the selection cannot come from a match with the letter.
    char key = 'q';
    // Sent straight to the list's window, because the focus is in the edit and an ordinary key
    // press would go there.
    win::SendMessage(ListWindow(item), win::WM_CHAR, win::WPARAM(key), 0);
    EXPECT_EQ(item->ListBox()->ItemIndex(), 6);
}

}  // namespace
}  // namespace barstest
