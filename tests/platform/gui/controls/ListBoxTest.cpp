// The list box driven by the mouse and keys: owner-drawn items, single, multiple and extended selection,
// the letter search, the keys, sorting, the items before and after the window exists, and the LISTBOX
// window's messages with arguments out of range.

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"

#include "tests/platform/gui/core/ControlsFixture.h"
#include "tests/platform/gui/core/DrawingChecks.h"

#include <cctype>
#include <functional>
#include <ostream>
#include <set>

namespace guitest {
namespace {

// One call of the draw handler, with the rectangle copied because the handler only gets a
// reference to it.
struct DrawnItem {
    int index;
    win::RECT rect;
    gui::TOwnerDrawState state;
};

class ListBoxTest : public ControlsTest {
protected:
    // Each call makes a new form and overwrites the form member, so a test that calls this in a
    // loop deletes the form before the next call. The items go in before the form is shown.
    gui::TListBox* MakeList(std::initializer_list<const char*> items, int height = 97)
    {
        form = MakeForm();
        auto* list = Make<gui::TListBox>(form, "List", 10, 10, 150, height);
        for (const char* item : items) {
            list->Items()->Add(item);
        }
        list->OnClick = classes::TNotifyEvent::Of<&ListBoxTest::Clicked>(this);
        return list;
    }
public:
    // The handlers are public because a test body belongs to a class derived from this one, and
    // C++ does not let such a class form &ListBoxTest::DrawItem for a protected member.
    void Clicked(classes::TObject*) { ++clicks; }
    void DrawItem(gui::TWinControl*, int index, const win::RECT& rect, gui::TOwnerDrawState state)
    {
        drawn.push_back({index, rect, state});
    }
    // The height is handed back through the reference. An index the test gave no height for makes
    // at() throw.
    void MeasureItem(gui::TWinControl*, int index, int& height) { height = measured.at(std::size_t(index)); }

protected:
    // Clicks item `index` (of height `height`) with the keys held.
    void ClickItem(gui::TListBox* list, int index, std::initializer_list<win::UINT> held = {})
    {
        // The keys go down before the click and come up after it, so the list sees the click with
        // them held.
        for (win::UINT key : held) {
            driver.KeyDown(key);
        }
        // The rectangle is asked for at each click, so it takes account of scrolling. The item
        // must be in view for the click to hit it.
        const win::RECT rect = list->ItemRect(index);
        driver.Click(list->Handle(), win::TestDriver::Button::Left, 5, int(rect.top + 2));
        for (win::UINT key : held) {
            driver.KeyUp(key);
        }
        driver.Pump();
    }
    static std::set<int> SelectedItems(gui::TListBox* list)
    {
        // Asking item by item works for single and multiple selection, and for a list with no
        // window yet.
        std::set<int> selected;
        for (int i = 0; i < list->Items()->Count(); ++i) {
            if (list->Selected(i)) {
                selected.insert(i);
            }
        }
        return selected;
    }

    gui::TForm* form = nullptr;
    // Counts the clicks of all lists made by MakeList in one test; it is not reset between them.
    int clicks = 0;
    std::vector<DrawnItem> drawn;
    // The heights MeasureItem hands out, by item index.
    std::vector<int> measured;
};

TEST_F(ListBoxTest, OwnerDrawnFixedItemsAreDrawnOnePerVisibleItemWithTheirRectsAndState)
{
    // Eight items of 22 pixels need 176, more than the list's 97, so the last visible item is cut
    // off.
    auto* list = MakeList({"Key 1", "Key 2", "Key 3", "Key 4", "Key 5", "Key 6", "Key 7", "Key 8"});
    list->SetStyle(gui::lbOwnerDrawFixed);
    list->SetItemHeight(22);
    list->OnDrawItem = gui::TDrawItemEvent::Of<&ListBoxTest::DrawItem>(this);
    ShowAndFocus(list);
    list->SetItemIndex(1);
    // Forgets the drawing caused by showing and selecting, so that only the full repaint asked for
    // next is recorded.
    drawn.clear();
    win::InvalidateRect(list->Handle(), nullptr, true);
    driver.Pump();

    win::RECT client{};
    win::GetClientRect(list->Handle(), &client);
    // Adding 21 rounds up. A client height of 93 gives 114 / 22 = 5: four whole items and a part
    // of the fifth.
    const int visible = (int(client.bottom) + 21) / 22;  // the last one partly
    ASSERT_EQ(int(drawn.size()), visible);
    for (int i = 0; i < visible; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[std::size_t(i)].index, i);
        // The item cut off at the bottom still gets its full 22-pixel rectangle.
        EXPECT_EQ(drawn[std::size_t(i)].rect, (win::RECT{0, 22 * i, client.right, 22 * i + 22}));
        // The state is a set held as bits. The list has the focus, so its selected item carries
        // both the selected and the focused bit, and the others carry none.
        const gui::TOwnerDrawState expected =
                i == 1 ? gui::TOwnerDrawState((1u << gui::odSelected) | (1u << gui::odFocused)) : gui::TOwnerDrawState(0);
        EXPECT_EQ(drawn[std::size_t(i)].state, expected);
    }
    EXPECT_EQ(list->ItemHeight(), 22);
    // 50 / 22 gives item 2. A point far below the items gives -1 rather than the last item.
    EXPECT_EQ(list->ItemAtPos({5, 50}, true), 2);
    EXPECT_EQ(list->ItemAtPos({5, 500}, true), -1);
}

// Only a variable style asks OnMeasureItem, and no item comes out less than a pixel high.
TEST_F(ListBoxTest, OnMeasureItemSetsTheHeightsOfVariableItemsOnly)
{
    struct Case {
        gui::TListBoxStyle style;
        std::vector<int> heights;
    };
    const Case cases[] = {
            {gui::lbOwnerDrawVariable, {12, 1, 30}},
            {gui::lbOwnerDrawFixed, {22, 22, 22}},
    };
    // The 0 is deliberate: the variable list must turn it into 1, while the fixed list ignores all
    // three values.
    measured = {12, 0, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        auto* list = MakeList({});
        list->SetStyle(c.style);
        list->SetItemHeight(22);
        list->OnMeasureItem = gui::TMeasureItemEvent::Of<&ListBoxTest::MeasureItem>(this);
        ShowAndFocus(list);
        for (const char* name : {"a", "b", "c"}) {
            // Items are added only after the style, the height and the handler are set, so none
            // can be measured without them.
            list->Items()->Add(name);
        }
        // Each item must begin where the one before ends: tops 0, 12 and 13 for the variable list,
        // 0, 22 and 44 for the fixed one.
        int top = 0;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            const win::RECT rect = list->ItemRect(int(i));
            EXPECT_EQ(rect.top, top) << i;
            EXPECT_EQ(rect.bottom - rect.top, c.heights[i]) << i;
            top = int(rect.bottom);
        }
        // The next pass overwrites the form member, so this pass's form and its list have to go
        // now.
        delete form;
    }
}

TEST_F(ListBoxTest, TheStandardDrawingHighlightsTheSelectedItem)
{
    auto* list = MakeList({"One", "Two", "Three"});
    ShowAndFocus(list);
    ClickItem(list, 1);
    const win::RECT selected = list->ItemRect(1);
    const win::RECT plain = list->ItemRect(2);
    // Right of the text: the item's background.
    EXPECT_EQ(win::TestDriver::PixelAt(list->Handle(), 100, int(selected.top) + 3), Rgb(gui::clHighlight));
    // The same point in an unselected item, for comparison: it must keep the plain window colour.
    EXPECT_EQ(win::TestDriver::PixelAt(list->Handle(), 100, int(plain.top) + 3), Rgb(gui::clWindow));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListBoxTest, ExtendedSelectionFollowsCtrlAndShiftClicks)
{
    // The list is taller than usual so that the items clicked below are in view without scrolling.
    auto* list = MakeList({"a", "b", "c", "d", "e", "f", "g"}, 200);
    list->SetMultiSelect(true);
    ShowAndFocus(list);
    struct Step {
        int index;
        std::initializer_list<win::UINT> held;
        std::set<int> selected;
    };
    // Each step starts from the selection the last one left. Ctrl on 3 adds it and makes it the
    // anchor, so Shift on 5 selects 3 to 5 and drops 1. Ctrl on 0 adds it, Ctrl on 4 takes 4 out
    // again, and the plain click clears everything but 2.
    const Step steps[] = {
            {1, {}, {1}},
            {3, {win::VK_CONTROL}, {1, 3}},
            {5, {win::VK_SHIFT}, {3, 4, 5}},
            {0, {win::VK_CONTROL}, {0, 3, 4, 5}},
            {4, {win::VK_CONTROL}, {0, 3, 5}},
            {2, {}, {2}},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(step++);
        ClickItem(list, s.index, s.held);
        EXPECT_EQ(SelectedItems(list), s.selected);
        // With multiple selection ItemIndex follows the caret and not the selection: after the
        // Ctrl click that unselects item 4 it is still 4.
        EXPECT_EQ(list->ItemIndex(), s.index) << "the caret item";
        EXPECT_EQ(list->SelCount(), int(s.selected.size()));
    }
    // Each step fires one click, the one that unselects an item included.
    EXPECT_EQ(clicks, step);
}

TEST_F(ListBoxTest, MultipleSelectionTogglesOnClickAndSpace)
{
    auto* list = MakeList({"a", "b", "c", "d"});
    list->SetMultiSelect(true);
    // Without extended selection a plain click toggles its item and leaves the others alone, with
    // no need for Ctrl.
    list->SetExtendedSelect(false);
    ShowAndFocus(list);
    ClickItem(list, 1);
    ClickItem(list, 3);
    EXPECT_EQ(SelectedItems(list), (std::set<int>{1, 3}));
    ClickItem(list, 1);
    EXPECT_EQ(SelectedItems(list), (std::set<int>{3}));
    // The last click left the caret on item 1. Up moves it to 0 without touching the selection,
    // and Space then toggles item 0.
    driver.PressKey(win::VK_UP);
    driver.PressKey(win::VK_SPACE);
    driver.Pump();
    EXPECT_EQ(SelectedItems(list), (std::set<int>{0, 3}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndALetterJumpsToTheNextItemStartingWithIt)
{
    auto* list = MakeList({});
    for (int i = 0; i < 20; ++i) {
        list->Items()->Add("Item " + std::to_string(i));
    }
    // The other items all begin with "Item", so a typed b can only find 3 or 8, and c only 12.
    list->Items()->SetStrings(3, "banana");
    list->Items()->SetStrings(8, "Blueberry");
    list->Items()->SetStrings(12, "cherry");
    ShowAndFocus(list);
    list->SetItemIndex(0);
    win::RECT client{};
    win::GetClientRect(list->Handle(), &client);
    // A page key moves by one less than the whole items that fit, so one item stays in view. A
    // client height of 93 with items 13 high gives 7 - 1 = 6.
    const int page = int(client.bottom) / list->ItemHeight() - 1;
    struct Case {
        win::UINT key;
        char letter;
        int index;
    };
    // Each key starts from the index the last one left. The letter search begins after the current
    // item: the first b finds 8 as long as page is 3 to 7. B then wraps round to 3, ignoring case,
    // and the next b goes on to 8. No item starts with z, so the index stays at 12.
    const Case cases[] = {
            {win::VK_DOWN, 0, 1},  {win::VK_END, 0, 19},  {win::VK_UP, 0, 18}, {win::VK_PRIOR, 0, 18 - page},
            {win::VK_HOME, 0, 0},  {win::VK_NEXT, 0, page}, {0, 'b', 8},       {0, 'B', 3},
            {0, 'b', 8},           {0, 'c', 12},           {0, 'z', 12},       {win::VK_UP, 0, 11},
    };
    int expectedClicks = 0;
    int previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter ? std::string(1, c.letter) : std::to_string(c.key));
        if (c.key) {
            driver.PressKey(c.key);
        } else {
            // The virtual key of a letter is its upper-case character, so 'b' is typed with the
            // key code of 'B'.
            driver.TypeChar(c.letter, win::UINT(std::toupper(c.letter)));
        }
        driver.Pump();
        EXPECT_EQ(list->ItemIndex(), c.index);
        // A click is due only when the index changes. Of the twelve keys, z changes nothing, which
        // leaves eleven clicks.
        expectedClicks += c.index != previous ? 1 : 0;
        previous = c.index;
        // Together with the next check this holds the item between the top and the bottom of the
        // client area, so the list must have scrolled along.
        EXPECT_GE(list->ItemIndex(), list->TopIndex()) << "the selected item is in view";
        EXPECT_LE(list->ItemRect(list->ItemIndex()).bottom, client.bottom);
    }
    EXPECT_EQ(clicks, expectedClicks);
}

TEST_F(ListBoxTest, ItemIndexFromCodeFiresNoClickAndADoubleClickFiresOnDblClick)
{
    auto* list = MakeList({"one", "two"});
    int doubleClicks = 0;
    // The event binds an object and a member function, so a small local type carries the pointer
    // to the counter.
    struct Counter {
        int* count;
        void Count(classes::TObject*) { ++*count; }
    } counter{&doubleClicks};
    list->OnDblClick = classes::TNotifyEvent::Of<&Counter::Count>(&counter);
    ShowAndFocus(list);
    // Item 1 is chosen so that the clicks on item 0 below have something to change.
    list->SetItemIndex(1);
    EXPECT_EQ(clicks, 0);
    driver.Click(list->Handle(), win::TestDriver::Button::Left, 5, 3);
    // A second click at once on the same point makes a double click; the pair must fire OnDblClick
    // a single time.
    driver.Click(list->Handle(), win::TestDriver::Button::Left, 5, 3);
    driver.Pump();
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ListBoxTest, SortedItemsFollowTheCollationBeforeAndAfterTheWindowExists)
{
    auto* list = MakeList({"gamma", "Beta", "alpha"});
    // Switching sorting on puts the three items already there in order; delta then has to find its
    // own place.
    list->SetSorted(true);
    list->Items()->Add("delta");
    // The order ignores case: by character code "Beta" would come before "alpha".
    const std::vector<std::string> expected{"alpha", "Beta", "delta", "gamma"};
    auto items = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < list->Items()->Count(); ++i) {
            texts.push_back(list->Items()->Strings(i));
        }
        return texts;
    };
    EXPECT_EQ(items(), expected);
    ShowAndFocus(list);
    // Makes sure the second comparison really reads from a window.
    ASSERT_TRUE(list->HandleAllocated());
    EXPECT_EQ(items(), expected);
    // Add returns the place the item went to, not the end of the list: Carrot comes after alpha
    // and Beta.
    EXPECT_EQ(list->Items()->Add("Carrot"), 2);
    EXPECT_EQ(list->Items()->Strings(2), "Carrot");
}

TEST_F(ListBoxTest, ItemsObjectsAndSelectionSurviveANewWindow)
{
    auto* list = MakeList({"a", "b", "c"});
    // The values do not matter; the array only supplies distinct addresses to hang on items.
    int objects[3] = {};
    list->Items()->SetObjects(2, &objects[2]);
    ShowAndFocus(list);
    list->SetItemIndex(2);
    list->SetTopIndex(1);
    list->SetBorderStyle(gui::bsNone);  // a new window
    driver.Pump();
    // The strings, the object pointer and the index must all reach the new window; each is checked
    // on its own.
    EXPECT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(list->Items()->Objects(2), &objects[2]);
    EXPECT_EQ(list->ItemIndex(), 2);
    list->SetMultiSelect(true);
    // Two items with a gap between them, so that carrying over only the caret item, or a range,
    // would show.
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    list->SetExtendedSelect(false);  // a new window again
    EXPECT_EQ(SelectedItems(list), (std::set<int>{0, 2}));
}

// A list whose window is not made yet (one on a page never shown) keeps its selection as the window keeps
// it: entries put in, taken out (the chosen one too) and selected move the chosen entry and the selection
// alike, single and multiple selection, sorted or not.
TEST_F(ListBoxTest, AListWithoutItsWindowKeepsItsSelectionAsTheWindowDoes)
{
    // A step takes the list as its argument so that the same change can be made to both lists.
    struct Step {
        const char* what;
        std::function<void(gui::TListBox*)> apply;
    };
    // No expected values are written here, as the windowed list supplies them. In the single case
    // c is chosen at 2, moves to 3 with the insertion and back to 2 with the deletion of a, stays
    // there when d goes, and is then deleted itself. In the multiple case b and d move from 1 and
    // 3 to 2 and 4; deleting b leaves d at 3.
    const struct {
        const char* what;
        bool multiSelect;
        bool sorted;
        std::vector<Step> steps;
    } cases[] = {
        {"single", false, false,
         {{"choose 2", [](gui::TListBox* l) { l->SetItemIndex(2); }},
          {"insert before it", [](gui::TListBox* l) { l->Items()->Insert(0, "x"); }},
          {"delete before it", [](gui::TListBox* l) { l->Items()->Delete(1); }},
          {"delete after it", [](gui::TListBox* l) { l->Items()->Delete(3); }},
          {"delete it", [](gui::TListBox* l) { l->Items()->Delete(2); }},
          {"choose 0", [](gui::TListBox* l) { l->SetItemIndex(0); }},
          {"add", [](gui::TListBox* l) { l->Items()->Add("y"); }}}},
        {"sorted", false, true,
         {{"choose c", [](gui::TListBox* l) { l->SetItemIndex(2); }},
          {"add before it", [](gui::TListBox* l) { l->Items()->Add("aa"); }},
          {"add after it", [](gui::TListBox* l) { l->Items()->Add("z"); }}}},
        {"multiple", true, false,
         {{"select 1 and 3", [](gui::TListBox* l) { l->SetSelected(1, true); l->SetSelected(3, true); }},
          {"insert at 0", [](gui::TListBox* l) { l->Items()->Insert(0, "x"); }},
          {"delete a selected one", [](gui::TListBox* l) { l->Items()->Delete(2); }},
          {"delete the last", [](gui::TListBox* l) { l->Items()->Delete(l->Items()->Count() - 1); }},
          {"select 0", [](gui::TListBox* l) { l->SetSelected(0, true); }},
          {"unselect 0", [](gui::TListBox* l) { l->SetSelected(0, false); }},
          {"delete 0", [](gui::TListBox* l) { l->Items()->Delete(0); }},
          {"add", [](gui::TListBox* l) { l->Items()->Add("y"); }},
          {"choose none", [](gui::TListBox* l) { l->SetItemIndex(-1); }},
          {"cleared and filled", [](gui::TListBox* l) {
               // Clearing must take the selection marks along: one left at 0 or 1 would turn up on
               // p or q.
               l->Items()->Clear();
               l->Items()->Add("p");
               l->Items()->Add("q");
           }},
          {"select q", [](gui::TListBox* l) { l->SetSelected(1, true); }},
          {"insert before q", [](gui::TListBox* l) { l->Items()->Insert(0, "o"); }}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gui::TListBox* windowed = MakeList({"a", "b", "c", "d", "e"});
        // This list gets a form of its own that is never shown. It does not come from MakeList,
        // which would overwrite the form member with the second form.
        gui::TListBox* windowless = Make<gui::TListBox>(MakeForm(400, 300, "Unshown"), "Unshown", 10, 10, 150, 97);
        for (const char* item : {"a", "b", "c", "d", "e"}) {
            windowless->Items()->Add(item);
        }
        // Both lists are set up the same way before either has been shown, so they differ only in
        // the window made next.
        for (gui::TListBox* list : {windowed, windowless}) {
            list->SetMultiSelect(c.multiSelect);
            list->SetSorted(c.sorted);
        }
        ShowAndFocus(windowed);
        for (const Step& step : c.steps) {
            step.apply(windowed);
            step.apply(windowless);
            // Had a step created the window, the comparison would set one window against another
            // and prove nothing.
            ASSERT_FALSE(windowless->HandleAllocated());
            EXPECT_EQ(windowless->ItemIndex(), windowed->ItemIndex()) << step.what;
            EXPECT_EQ(SelectedItems(windowless), SelectedItems(windowed)) << step.what;
        }
        // The second form is not kept in a member, so it is reached through its list, which is
        // destroyed with it. The first form goes next, before MakeList replaces it.
        delete gui::GetParentForm(windowless);
        delete form;
    }
}

TEST_F(ListBoxTest, BadIndexesRaiseListErrors)
{
    auto* list = MakeList({"a", "b"});
    // The same list goes through all checks twice, first without and then with its window: the
    // errors must not depend on where the items are kept.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        if (shown) {
            ShowAndFocus(list);
        }
        try {
            list->Items()->Strings(5);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EListError& error) {
            EXPECT_EQ(error.Message(), "List index out of bounds (5)");
        }
        EXPECT_THROW(list->Items()->Delete(2), rtl::EListError);
        EXPECT_THROW(list->Selected(-1), rtl::EListError);
        EXPECT_THROW(list->SetSelected(2, true), rtl::EListError);
        // With two items, 2 is the place to append, so 3 is the first index that is refused.
        EXPECT_THROW(list->Items()->Insert(3, "x"), rtl::EListError);
        // A refused call must leave the items as they were, which the second pass relies on too.
        EXPECT_EQ(list->Items()->Count(), 2);
    }
}

// The LISTBOX window's messages, each with its answer and the selection it leaves.
TEST_F(ListBoxTest, ListBoxMessagesAnswerAndSelectAsDocumented)
{
    form = MakeForm();
    form->Show();
    driver.Pump();
    // One message sent to a fresh window with five items: its arguments, its answer and the
    // selection left behind.
    struct Case {
        const char* name;
        win::DWORD style;
        win::UINT message;
        win::WPARAM wParam;
        const char* text;  // lParam when not null
        win::LPARAM lParam;
        win::LRESULT result;
        std::set<int> selected;  // the items LB_GETSEL answers 1 for afterwards
    };
    // With neither multiple-selection style set, a LISTBOX allows a single selection.
    constexpr win::DWORD single = 0;
    constexpr win::DWORD extended = win::LBS_EXTENDEDSEL;
    // Searches start after the item in wParam, and -1 starts at the top. They ignore case, so "BR"
    // finds bravo, and "app" after item 3 passes echo and wraps to 0. LB_SETCURSEL with -1 answers
    // LB_ERR even though clearing the selection is what it was asked to do. Deleting answers the
    // number of items left, 4, and inserting answers the new item's index, 5. LB_SELITEMRANGE
    // packs first and last into lParam, while LB_SELITEMRANGEEX takes them in wParam and lParam.
    const Case cases[] = {
            {"count", single, win::LB_GETCOUNT, 0, nullptr, 0, 5, {}},
            {"text length", single, win::LB_GETTEXTLEN, 2, nullptr, 0, 7, {}},
            {"text length, bad index", single, win::LB_GETTEXTLEN, 5, nullptr, 0, win::LB_ERR, {}},
            {"select", single, win::LB_SETCURSEL, 2, nullptr, 0, 2, {2}},
            {"select nothing", single, win::LB_SETCURSEL, win::WPARAM(-1), nullptr, 0, win::LB_ERR, {}},
            {"select past the end", single, win::LB_SETCURSEL, 9, nullptr, 0, win::LB_ERR, {}},
            {"no current selection", single, win::LB_GETCURSEL, 0, nullptr, 0, win::LB_ERR, {}},
            {"find a prefix", single, win::LB_FINDSTRING, win::WPARAM(-1), "BR", 0, 1, {}},
            {"find after an index wraps", single, win::LB_FINDSTRING, 3, "app", 0, 0, {}},
            {"find exact", single, win::LB_FINDSTRINGEXACT, win::WPARAM(-1), "bravo", 0, 1, {}},
            {"find exact misses a prefix", single, win::LB_FINDSTRINGEXACT, win::WPARAM(-1), "brav", 0, win::LB_ERR, {}},
            {"select a string", single, win::LB_SELECTSTRING, win::WPARAM(-1), "ch", 0, 2, {2}},
            {"delete, bad index", single, win::LB_DELETESTRING, 7, nullptr, 0, win::LB_ERR, {}},
            {"delete", single, win::LB_DELETESTRING, 4, nullptr, 0, 4, {}},
            {"insert past the end", single, win::LB_INSERTSTRING, 6, "x", 0, win::LB_ERR, {}},
            {"insert at the end", single, win::LB_INSERTSTRING, win::WPARAM(-1), "x", 0, 5, {}},
            {"item data, bad index", single, win::LB_SETITEMDATA, 8, nullptr, 42, win::LB_ERR, {}},
            {"selection count of a single list", single, win::LB_GETSELCOUNT, 0, nullptr, 0, win::LB_ERR, {}},
            {"set selection of a single list", single, win::LB_SETSEL, 1, nullptr, 2, win::LB_ERR, {}},
            {"top index, bad", single, win::LB_SETTOPINDEX, 5, nullptr, 0, win::LB_ERR, {}},
            {"caret, bad", single, win::LB_SETCARETINDEX, 5, nullptr, 0, win::LB_ERR, {}},
            {"multi: select one", extended, win::LB_SETSEL, 1, nullptr, 3, win::LB_OKAY, {3}},
            {"multi: select all", extended, win::LB_SETSEL, 1, nullptr, -1, win::LB_OKAY, {0, 1, 2, 3, 4}},
            {"multi: select a bad index", extended, win::LB_SETSEL, 1, nullptr, 5, win::LB_ERR, {}},
            {"multi: range", extended, win::LB_SELITEMRANGE, 1, nullptr, win::MAKELONG(1, 3), win::LB_OKAY, {1, 2, 3}},
            {"multi: range ex", extended, win::LB_SELITEMRANGEEX, 0, nullptr, 2, win::LB_OKAY, {0, 1, 2}},
            {"multi: SETCURSEL refused", extended, win::LB_SETCURSEL, 1, nullptr, 0, win::LB_ERR, {}},
            {"multi: select string refused", extended, win::LB_SELECTSTRING, win::WPARAM(-1), "a", 0, win::LB_ERR, {}},
            {"multi: count none", extended, win::LB_GETSELCOUNT, 0, nullptr, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes its own window, so no message can affect the next case. LBS_SORT is not
        // set, and the items keep the order in which they are added.
        win::HWND hwnd = win::CreateWindowEx(0, "LISTBOX", "", win::WS_CHILD | win::WS_VISIBLE | win::LBS_HASSTRINGS | c.style, 10,
                                             10, 150, 100, form->Handle(), nullptr, nullptr, nullptr);
        for (const char* item : {"apple", "bravo", "charlie", "delta", "echo"}) {
            win::SendMessage(hwnd, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(item));
        }
        const win::LPARAM lParam = c.text ? reinterpret_cast<win::LPARAM>(c.text) : c.lParam;
        EXPECT_EQ(win::SendMessage(hwnd, c.message, c.wParam, lParam), c.result);
        std::set<int> selected;
        // Counted again after the message, since the delete and insert cases change the number of
        // items.
        const int count = int(win::SendMessage(hwnd, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_ERR is negative, so testing for more than zero keeps an error from counting as
            // selected.
            if (win::SendMessage(hwnd, win::LB_GETSEL, win::WPARAM(i), 0) > 0) {
                selected.insert(i);
            }
        }
        EXPECT_EQ(selected, c.selected);
        // LB_GETSELITEMS works only for multiple-selection lists. Its answer is the number of
        // indexes written, so only that part of the buffer is compared; eight places are more than
        // the five items need.
        if (c.style == extended) {
            std::vector<int> items(8, -1);
            const win::LRESULT written = win::SendMessage(hwnd, win::LB_GETSELITEMS, 8, reinterpret_cast<win::LPARAM>(items.data()));
            EXPECT_EQ(std::set<int>(items.begin(), items.begin() + written), c.selected);
        }
        win::DestroyWindow(hwnd);
    }
}

TEST_F(ListBoxTest, GetTextWritesExactlyTheTextAndItsEnd)
{
    form = MakeForm();
    form->Show();
    win::HWND hwnd = win::CreateWindowEx(0, "LISTBOX", "", win::WS_CHILD | win::LBS_HASSTRINGS, 0, 0, 100, 100, form->Handle(),
                                         nullptr, nullptr, nullptr);
    win::SendMessage(hwnd, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>("four"));
    char buffer[8];
    // The filler shows how far the message writes: four letters and the terminating null, with the
    // last three places untouched.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(win::SendMessage(hwnd, win::LB_GETTEXT, 0, reinterpret_cast<win::LPARAM>(buffer)), 4);
    // Both strings are built with an explicit length, as they would otherwise end at the null in
    // the middle.
    EXPECT_EQ(std::string(buffer, 8), std::string("four\0###", 8));
    // The list holds one item, so index 1 is already past the end.
    EXPECT_EQ(win::SendMessage(hwnd, win::LB_GETTEXT, 1, reinterpret_cast<win::LPARAM>(buffer)), win::LB_ERR);
    win::DestroyWindow(hwnd);
}

TEST_F(ListBoxTest, TheWheelAndTheScrollBarMoveTheTopItem)
{
    auto* list = MakeList({});
    for (int i = 0; i < 30; ++i) {
        list->Items()->Add("Line " + std::to_string(i));
    }
    ShowAndFocus(list);
    win::UINT lines = 3;
    // The number of lines per wheel notch is a user setting, so the expected top item is taken
    // from the system.
    win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // -120 is one notch towards the user, which scrolls down.
    driver.Wheel(list->Handle(), -120, 10, 10);
    driver.Pump();
    EXPECT_EQ(list->TopIndex(), int(lines));
    // SendMessage returns only when the message has been handled, so no pump is needed before the
    // check.
    win::SendMessage(list->Handle(), win::WM_VSCROLL, win::SB_LINEDOWN, 0);
    EXPECT_EQ(list->TopIndex(), int(lines) + 1);
    win::SendMessage(list->Handle(), win::WM_VSCROLL, win::SB_BOTTOM, 0);
    win::RECT client{};
    win::GetClientRect(list->Handle(), &client);
    // At the bottom the last item is fully visible, so the top index is the number of items less
    // the whole ones that fit: a client height of 93 with items 13 high gives 30 - 7 = 23.
    EXPECT_EQ(list->TopIndex(), 30 - int(client.bottom) / list->ItemHeight());
    EXPECT_LE(list->ItemRect(29).bottom, client.bottom);
}

TEST_F(ListBoxTest, TheScrollBarHiddenWhileTheItemsFitComesBackWhenTheyOutgrowTheList)
{
    auto* list = MakeList({}, 60);
    ShowAndFocus(list);
    win::SCROLLBARINFO bar;
    ASSERT_TRUE(win::GetScrollBarInfo(list->Handle(), win::OBJID_VSCROLL, &bar));
    // Entry 0 of rgstate describes the bar as a whole; the others belong to its arrows, shafts and
    // thumb.
    EXPECT_EQ(bar.rgstate[0], win::STATE_SYSTEM_INVISIBLE) << "nothing to scroll";
    const win::RECT before = list->ClientRect();
    for (int i = 0; i < 20; ++i) {
        list->Items()->Add("Item " + std::to_string(i));
    }
    ASSERT_TRUE(win::GetScrollBarInfo(list->Handle(), win::OBJID_VSCROLL, &bar));
    EXPECT_EQ(bar.rgstate[0], 0u);
    // The bar takes its width from the client area, and that is how the items learn that they have
    // less room.
    EXPECT_EQ(list->ClientRect().right, before.right - win::GetSystemMetrics(win::SM_CXVSCROLL));
    list->Clear();
    ASSERT_TRUE(win::GetScrollBarInfo(list->Handle(), win::OBJID_VSCROLL, &bar));
    // Removing the items has to hide the bar again, not merely disable it.
    EXPECT_EQ(bar.rgstate[0], win::STATE_SYSTEM_INVISIBLE);
}

// Items wider than the list (its horizontal extent, as a drop-down list sets it) bring a horizontal bar
// that shifts the items; an extent within the width takes it away again.
TEST_F(ListBoxTest, AListWiderThanItsWindowShowsAHorizontalBarThatScrollsTheItems)
{
    auto* list = MakeList({"a line far wider than the list itself", "short"}, 60);
    ShowAndFocus(list);
    const win::HWND hwnd = list->Handle();
    win::SCROLLBARINFO bar;
    ASSERT_TRUE(win::GetScrollBarInfo(hwnd, win::OBJID_HSCROLL, &bar));
    // The long text alone brings no bar: the list goes by the extent it has been told.
    EXPECT_EQ(bar.rgstate[0], win::STATE_SYSTEM_INVISIBLE) << "no extent, nothing to scroll";
    const win::RECT before = list->ClientRect();

    // 400 is more than the list's 150 pixels, so there is something to scroll.
    win::SendMessage(hwnd, win::LB_SETHORIZONTALEXTENT, 400, 0);
    ASSERT_TRUE(win::GetScrollBarInfo(hwnd, win::OBJID_HSCROLL, &bar));
    EXPECT_EQ(bar.rgstate[0], 0u);
    const win::RECT client = list->ClientRect();
    // The horizontal bar takes its height off the bottom of the client area.
    EXPECT_EQ(client.bottom, before.bottom - win::GetSystemMetrics(win::SM_CYHSCROLL));
    EXPECT_EQ(list->ItemRect(0).left, 0);

    // The user presses the bar's right arrow.
    driver.Click(hwnd, win::TestDriver::Button::Left, client.right - 3,
                 client.bottom + win::GetSystemMetrics(win::SM_CYHSCROLL) / 2);
    driver.Pump();
    // How far one press scrolls is left open; only a move to the right is required, and the items
    // must follow it exactly.
    const int scrolled = win::GetScrollPos(hwnd, win::SB_HORZ);
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(list->ItemRect(0).left, -scrolled) << "the items move left by the scrolled amount";

    win::SendMessage(hwnd, win::WM_HSCROLL, win::SB_RIGHT, 0);
    // The furthest position puts the extent's end at the right edge: a client width of 146 would
    // give 254.
    EXPECT_EQ(win::GetScrollPos(hwnd, win::SB_HORZ), 400 - int(client.right)) << "up to the extent's end";

    // 100 fits within the list's width, so the bar goes and the client area gets its full height
    // back.
    win::SendMessage(hwnd, win::LB_SETHORIZONTALEXTENT, 100, 0);
    ASSERT_TRUE(win::GetScrollBarInfo(hwnd, win::OBJID_HSCROLL, &bar));
    EXPECT_EQ(bar.rgstate[0], win::STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(list->ClientRect().bottom, before.bottom);
}

// Records the drawing requests the list box's window makes: item, action and state.
struct Request {
    int item;
    win::UINT action;
    win::UINT state;
    // Lets EXPECT_EQ compare whole vectors of requests.
    friend bool operator==(const Request&, const Request&) = default;
};

// A list box that notes each drawing request on its way through and otherwise behaves as its base
// class does.
class TRecordingListBox : public gui::TListBox {
public:
    using gui::TListBox::TListBox;
    std::vector<Request> requests;

    void Dispatch(win::TMessage& message) override
    {
        // The owner-draw request goes to the parent window, which hands it back to the control as
        // CN_DRAWITEM, so it can be seen here.
        if (message.Msg == gui::CN_DRAWITEM) {
            const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam);
            // Only the selected and focus bits are kept, so that other state bits cannot upset the
            // comparison.
            requests.push_back({int(item->itemID), item->itemAction, item->itemState & (win::ODS_SELECTED | win::ODS_FOCUS)});
        }
        // The message is still passed on, or the list would neither draw its items nor handle
        // anything else.
        gui::TListBox::Dispatch(message);
    }
};

// The test library finds this by the argument's namespace, so it must stay beside Request. Without
// it a failure would not show the requests in this readable form.
void PrintTo(const Request& r, std::ostream* os)
{
    *os << "{" << r.item << ", action " << r.action << ", state " << r.state << "}";
}

TEST_F(ListBoxTest, ASelectionOrFocusChangeRedrawsOnlyTheItemsItConcerns)
{
    form = MakeForm();
    // Somewhere for the focus to go when it leaves the list under test.
    auto* other = Make<gui::TListBox>(form, "Other", 200, 10, 100, 50);
    auto* list = Make<TRecordingListBox>(form, "List", 10, 10, 150, 150);
    for (const char* key : {"F1", "F2", "F3", "F4", "F5", "F6"}) {
        list->Items()->Add(key);
    }
    // Without an owner-drawn style the window draws the items itself and sends no requests.
    list->SetStyle(gui::lbOwnerDrawFixed);
    list->SetItemHeight(22);
    list->SetItemIndex(1);
    ShowAndFocus(list);
    const win::UINT selected = win::ODS_SELECTED;
    const win::UINT focus = win::ODS_FOCUS;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<Request> requests;
    };
    // Each step starts from the state the last one left, beginning with item 1 selected. A move
    // takes the focus and then the selection off the old item, then gives the new one its
    // selection and its focus. A focus change concerns only the selected item, and choosing the
    // item that is already chosen draws nothing.
    const Step steps[] = {
            {"a click on item 3",
             [&] { ClickItem(list, 3); },
             {{1, win::ODA_FOCUS, 0}, {1, win::ODA_SELECT, 0}, {3, win::ODA_SELECT, selected | focus}, {3, win::ODA_FOCUS, selected | focus}}},
            {"the focus leaves", [&] { other->SetFocus(); }, {{3, win::ODA_FOCUS, selected}}},
            {"the focus comes back", [&] { list->SetFocus(); }, {{3, win::ODA_FOCUS, selected | focus}}},
            {"Down",
             [&] { driver.PressKey(win::VK_DOWN); },
             {{3, win::ODA_FOCUS, 0}, {3, win::ODA_SELECT, 0}, {4, win::ODA_SELECT, selected | focus}, {4, win::ODA_FOCUS, selected | focus}}},
            {"ItemIndex from code, to the same item", [&] { list->SetItemIndex(4); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Drains any painting still waiting from the last step or the first showing, so that it is
        // not put down to this step.
        driver.Pump();
        list->requests.clear();
        step.act();
        driver.Pump();
        // Order and number count as well: a request for any other item, or a repeated one, fails
        // the step.
        EXPECT_EQ(list->requests, step.requests);
    }
}

}  // namespace
}  // namespace guitest
