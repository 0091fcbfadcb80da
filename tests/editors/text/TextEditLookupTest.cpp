// The text editor's lookup items: completion of typed text, the search's misses in each editing style,
// and moving through the items by keys.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/text/StyledTextEdit.h"
#include "tests/support/KeyPresses.h"

#include "editors/text/clTextEdit.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/ControlMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Moves through its items by keys, as the drop-down editors do.
class TNavigatingTextEdit : public TStyledTextEdit {
public:
    using TStyledTextEdit::TStyledTextEdit;
    // Answers the same for any key, so the tests reach the lookup's movement without a drop-down
    // editor.
    bool LookupNavigationAllowed(int) override { return navigates; }

    bool navigates = true;
};

class TextEditLookupTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 100);
        edit = new TNavigatingTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        driver.Pump();
    }
    // Replaces the whole list, so the positions in the braces are the item indexes the tests
    // expect.
    void SetItems(std::initializer_list<std::string> items)
    {
        rtl::TStringList* list = edit->Properties()->LookupItems();
        list->Clear();
        for (const std::string& item : items) {
            list->Add(item);
        }
    }
    void SetCount(int count)
    {
        rtl::TStringList* list = edit->Properties()->LookupItems();
        list->Clear();
        for (int i = 0; i < count; ++i) {
            list->Add("item" + std::to_string(i));
        }
    }
    // The queue is run before returning, so the focus change has been handled when typing starts.
    void Focus()
    {
        edit->SetFocus();
        driver.Pump();
    }
    void Type(const std::string& text)
    {
        driver.TypeText(text);
        driver.Pump();
    }

    TNavigatingTextEdit* edit = nullptr;
};

TEST_F(TextEditLookupTest, TypedLettersCompleteToTheFirstMatchingItemWithItsOwnLetters)
{
    SetItems({"Apple", "apricot"});
    Focus();
    struct Step {
        std::string typed;
        std::string text;
        int selStart;
        int selLength;
        int item;
    };
    // After "a" the text is the item's own "Apple" with the four letters after the caret selected.
    // The next key replaces that selection, so "p" gives "Ap" and the same item with three
    // selected. With "r" the typed part is "Apr", which "Apple" does not begin with, and the
    // search arrives at item 1.
    const Step steps[] = {
        {"a", "Apple", 1, 4, 0},
        {"p", "Apple", 2, 3, 0},
        {"r", "apricot", 3, 4, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        Type(step.typed);
        EXPECT_EQ(edit->Text(), step.text);
        EXPECT_EQ(edit->SelStart(), step.selStart);
        EXPECT_EQ(edit->SelLength(), step.selLength);
        EXPECT_EQ(edit->ItemIndex(), step.item);
        EXPECT_TRUE(edit->CompletedTail());
    }
}

// An input method's double-byte character arrives as WM_IME_CHAR, which the EDIT window hands on as its
// two bytes typed: over a completed tail the editor keeps reporting the selection it had until the second
// byte arrives.
// A setting that has nothing to do with the items changed after typing: the current item follows the text
// shown, which stays as typed, unmodified by the change and without a change event.
TEST_F(TextEditLookupTest, AnUnrelatedSettingChangedAfterTypingLeavesTheTextAsTyped)
{
    SetItems({"apple", "banana"});
    // With the search on, "ap" would be completed to "apple" and the text would no longer be what
    // was typed.
    edit->Properties()->SetIncrementalSearch(false);
    int changes = 0;
    // The event binds to a member function of an object, so a small local type carries the
    // counter.
    struct Count {
        int* changes;
        void Changed(classes::TObject*) { ++*changes; }
    } count{&changes};
    edit->Properties()->OnChange = classes::TNotifyEvent::Of<&Count::Changed>(&count);
    Focus();
    Type("ap");
    ASSERT_EQ(edit->Text(), "ap");
    // Typing raises change events of its own. The count is taken after it, so that just those
    // caused by the setting would show.
    const int typed = changes;
    edit->Properties()->SetHideSelection(false);
    EXPECT_EQ(edit->Text(), "ap");
    // The text is the beginning of an item but not a whole one, so there is no current item.
    EXPECT_EQ(edit->CurrentItemIndex(), -1);
    EXPECT_EQ(changes, typed);
    // With everything selected, the typing replaces "ap" and is not added to it.
    edit->SelectAll();
    Type("Banana");
    edit->Properties()->SetHideSelection(true);
    EXPECT_EQ(edit->Text(), "Banana");
    EXPECT_EQ(edit->CurrentItemIndex(), 1) << "the item the text is, whatever its letter case";
}

TEST_F(TextEditLookupTest, ADoubleByteCharacterKeepsTheSelectionOverACompletedTailUntilItsSecondByte)
{
    SetItems({"Apple", "apricot"});
    Focus();
    Type("a");
    ASSERT_TRUE(edit->CompletedTail());
    ASSERT_EQ(edit->SelStart(), 1);
    ASSERT_EQ(edit->SelLength(), 4);
    auto* inner = static_cast<TclCustomInnerTextEdit*>(edit->InnerControl());
    editors::IclInnerTextEdit* helper = edit->InnerTextEdit();
    struct Seen {
        TclCustomInnerTextEdit* inner;
        editors::IclInnerTextEdit* helper;
        std::vector<std::string> steps;
        // Runs for each byte as it is typed and writes down the state the editor reports at that
        // moment, which could not be seen once the queue has been emptied.
        void Pressed(classes::TObject*, char& key)
        {
            // A char may be signed, so the byte is converted to unsigned first; 0x82 then reads as
            // 130 and not as a negative number.
            steps.push_back(std::to_string(std::uint8_t(key)) + " pending " + std::to_string(inner->ImeCharCount()) +
                            " at " + std::to_string(helper->GetSelStart()) + "+" + std::to_string(helper->GetSelLength()));
        }
    } seen{inner, helper, {}};
    inner->OnKeyPress = gui::TKeyPressEvent::Of<&Seen::Pressed>(&seen);
    // The two bytes are 0x82 and 0xA0, that is 130 and 160, the keys the handler is expected to
    // see in that order.
    win::PostMessage(inner->Handle(), win::WM_IME_CHAR, 0x82A0, 0);
    driver.Pump();
    // The handler points to a local object, so it is detached before that object goes out of
    // scope.
    inner->OnKeyPress = nullptr;
    ASSERT_EQ(seen.steps.size(), 2u) << "each byte typed in turn";
    EXPECT_EQ(seen.steps[0], "130 pending 1 at 1+4") << "the selection reported as it was while the second byte is due";
    // Just the start is compared: the key and the pending count are fixed, while the selection at
    // the second byte is left open.
    EXPECT_EQ(seen.steps[1].rfind("160 pending 0", 0), 0u) << seen.steps[1];
    EXPECT_EQ(inner->ImeCharCount(), 0);
    EXPECT_EQ(helper->GetImeLastChar(), 0) << "nothing pending";
}

TEST_F(TextEditLookupTest, BackspaceOverACompletedTailTakesTheLastTypedLetterTooAndSearchesAgain)
{
    SetItems({"Apple", "apricot"});
    Focus();
    Type("apr");
    ASSERT_EQ(edit->Text(), "apricot");
    // The selected "icot" goes together with the typed "r", leaving "ap". The new search finds
    // "Apple" first, with two letters typed and three selected. Had the tail alone been removed,
    // "apr" would have completed to "apricot" again.
    driver.PressKey(win::VK_BACK);
    driver.Pump();
    EXPECT_EQ(edit->Text(), "Apple");
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 3);
    // The locks taken around the edit have to be balanced, or later changes would stay unreported.
    EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
}

// In a fixed list whose text is a completed item with nothing selected, a character that no item continues
// the text with starts a search of its own.
TEST_F(TextEditLookupTest, AFixedListsCompletedItemThatNoItemContinuesStartsAgainWithTheCharacter)
{
    SetItems({"apple", "banana"});
    edit->Styled()->style = tesFixedList;
    Focus();
    Type("a");
    ASSERT_EQ(edit->Text(), "apple");
    ASSERT_TRUE(edit->CompletedTail());
    // Puts the caret behind the last letter and so drops the selected tail. The next character
    // would make "appleb", which no item begins with, and the search starts over with "b" alone.
    edit->SetSelStart(5);
    ASSERT_EQ(edit->SelLength(), 0);
    Type("b");
    EXPECT_EQ(edit->Text(), "banana");
    EXPECT_EQ(edit->CurrentItemIndex(), 1);
}

TEST_F(TextEditLookupTest, WithoutItemsNothingCompletesAndTheKeysMoveNothing)
{
    Focus();
    Type("ap");
    EXPECT_EQ(edit->Text(), "ap");
    EXPECT_FALSE(edit->CompletedTail());
    // With no items the index stays at -1 and the typed text is left alone, whichever of the four
    // keys is pressed.
    for (const win::UINT key : {win::VK_NEXT, win::VK_PRIOR, win::VK_DOWN, win::VK_UP}) {
        driver.PressKey(key);
        driver.Pump();
        EXPECT_EQ(edit->ItemIndex(), -1);
        EXPECT_EQ(edit->Text(), "ap");
    }
}

TEST_F(TextEditLookupTest, TheSearchMissesInEachEditingStyle)
{
    struct Case {
        TclTextEditingStyle style;
        bool exact;
        std::string text;
        int itemAfter;
    };
    // The searches start from item 1 and all miss; the table tells what is left of that item. An
    // exact miss clears it in the three styles. A prefix miss clears it in tesEdit and keeps it in
    // the two list styles, except that an empty text clears it in tesEditList.
    const Case cases[] = {
        {tesEdit, false, "zz", -1},     {tesEdit, true, "zz", -1},        {tesEditList, false, "zz", 1},
        {tesEditList, true, "zz", -1},  {tesEditList, false, "", -1},     {tesFixedList, false, "zz", 1},
        {tesFixedList, true, "zz", -1}, {tesFixedList, false, "", 1},
    };
    SetItems({"one", "two"});
    TclCustomTextEditLookupData* lookup = edit->LookupData();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << (c.exact ? " exact " : " prefix ") << c.text);
        edit->Styled()->style = c.style;
        // Set anew in each round, because a miss that cleared the item would otherwise pass its -1
        // on to the next case.
        lookup->SetCurrentKey(rtl::Variant(1));
        // A copy is handed to the search, so the table's text stays as written.
        std::string text = c.text;
        std::string tail;
        EXPECT_FALSE(lookup->Locate(text, tail, false, c.exact));
        EXPECT_EQ(lookup->CurrentIndex(), c.itemAfter);
    }
}

TEST_F(TextEditLookupTest, RecentModeAsksForAWholeItem)
{
    SetItems({"Apple", "apricot"});
    edit->Properties()->SetRecentMode(true);
    TclCustomTextEditLookupData* lookup = edit->LookupData();
    lookup->SetCurrentKey(rtl::Variant(0));
    // Both items begin with these letters, but neither is the whole text, so the search fails and
    // the current item is cleared from 0 to -1.
    std::string text = "Ap";
    std::string tail;
    EXPECT_FALSE(lookup->Locate(text, tail, false, true));
    EXPECT_EQ(lookup->CurrentIndex(), -1);
    // The letter case is ignored. The whole item was given, so nothing remains for the tail.
    text = "APRICOT";
    EXPECT_TRUE(lookup->Locate(text, tail, false, true));
    EXPECT_EQ(lookup->CurrentIndex(), 1);
    EXPECT_EQ(tail, "");
}

TEST_F(TextEditLookupTest, ASearchFromTheCurrentItemStopsAtTheLast)
{
    SetItems({"b1", "a1", "a2"});
    TclCustomTextEditLookupData* lookup = edit->LookupData();
    // The current item "a2" itself begins with "a" but is not counted: the search starts after it,
    // finds nothing and does not wrap round to "a1". From item 0 the same search goes to 1.
    lookup->SetCurrentKey(rtl::Variant(2));
    std::string text = "a";
    std::string tail;
    EXPECT_FALSE(lookup->LocatePrefix(text, tail, true));
    lookup->SetCurrentKey(rtl::Variant(0));
    EXPECT_TRUE(lookup->LocatePrefix(text, tail, true));
    EXPECT_EQ(lookup->CurrentIndex(), 1);
}

TEST_F(TextEditLookupTest, PagingThroughTwentyItemsEightAPage)
{
    SetCount(20);
    struct Case {
        int from;
        int direction;
        int to;
    };
    // A page holds eight items and a page move goes seven on, so 3 becomes 10. Moves past an end
    // stop there: 15 goes to 19 and 5 to 0. From no item a page down lands on 7, the last of the
    // first page, and a page up stays at -1.
    const Case cases[] = {
        {3, lmPageDown, 10}, {15, lmPageDown, 19}, {5, lmPageUp, 0},  {-1, lmPageDown, 7},
        {-1, lmPageUp, -1},  {19, lmNext, 19},     {0, lmPrevious, 0}, {4, lmLast, 19},
    };
    TclCustomTextEditLookupData* lookup = edit->LookupData();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " direction " << c.direction);
        lookup->SetCurrentKey(rtl::Variant(c.from));
        lookup->Move(c.direction, false);
        EXPECT_EQ(lookup->CurrentIndex(), c.to);
    }
}

TEST_F(TextEditLookupTest, KeysMoveThroughTheItemsAndShowThem)
{
    SetCount(20);
    Focus();
    struct Step {
        win::UINT key;
        int item;
    };
    // The steps continue from one another: no item to 7, on to 8, a page back to 1 and up to 0.
    for (const Step& step : {Step{win::VK_NEXT, 7}, Step{win::VK_DOWN, 8}, Step{win::VK_PRIOR, 1}, Step{win::VK_UP, 0}}) {
        SCOPED_TRACE(step.key);
        driver.PressKey(step.key);
        driver.Pump();
        EXPECT_EQ(edit->ItemIndex(), step.item);
        EXPECT_EQ(edit->Text(), "item" + std::to_string(step.item));
        EXPECT_EQ(edit->SelLength(), int(edit->Text().size())) << "the item's text is selected";
    }
    EXPECT_TRUE(edit->ModifiedAfterEnter());
    // Both lock counts are back at zero after the four moves, so what was locked during a move has
    // been released.
    EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
    EXPECT_EQ(edit->ClickLockCount(), 0);
}

TEST_F(TextEditLookupTest, AFixedListTakesOnlyItemTextsAsWindowText)
{
    SetItems({"one", "two"});
    edit->Styled()->style = tesFixedList;
    // Sends the message straight to the editor's window and returns its answer, 1 for a text taken
    // and 0 for one refused.
    const auto set = [&](const char* text) {
        return win::SendMessage(edit->Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    };
    EXPECT_EQ(set("two"), 1);
    EXPECT_EQ(edit->Text(), "two");
    EXPECT_EQ(set("zz"), 0) << "no item";
    // A refusal leaves the earlier text standing and does not empty the editor.
    EXPECT_EQ(edit->Text(), "two");
    EXPECT_EQ(set(""), 1) << "an empty text is valid";
}

// Every paste key goes through the editor, which refuses a text that is no item.
TEST_F(TextEditLookupTest, AFixedListRefusesAPastedTextThatIsNoItem)
{
    struct Case {
        const char* name;
        win::UINT held;
        win::UINT key;
    };
    const Case cases[] = {{"Ctrl+V", win::VK_CONTROL, 'V'}, {"Shift+Insert", win::VK_SHIFT, win::VK_INSERT}};
    SetItems({"one", "two"});
    edit->Styled()->style = tesFixedList;
    Focus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each key combination starts from an empty text, so a leftover from the first can't hide
        // what the second does.
        edit->SetText("");
        gui::Clipboard()->SetAsText("zz");
        testsupport::PressWith(driver, {c.held}, c.key);
        EXPECT_EQ(edit->Text(), "");
    }
}

// A pasted item longer than MaxLength lands whole, as the list holds it, and is the value once the focus
// leaves; a text the list does not hold is refused.
TEST_F(TextEditLookupTest, APastedItemLongerThanTheLimitLandsWholeAndStaysTheValue)
{
    // Gives the focus somewhere to go, since the value is checked after the editor has lost it.
    auto* neighbour = new gui::TEdit(form);
    neighbour->SetParent(form);
    neighbour->SetBounds(10, 50, 100, 21);
    SetItems({"one", "two"});
    // One less than the length of "one", so a paste cut at the limit would leave "on", which is no
    // item.
    edit->Properties()->SetMaxLength(2);
    for (const TclTextEditingStyle style : {tesFixedList, tesEditList}) {
        SCOPED_TRACE(style == tesFixedList ? "fixed list" : "edit list");
        edit->Styled()->style = style;
        edit->SetText("");
        // The first round ends with the focus on the neighbour, so it has to be brought back
        // before the second pastes.
        Focus();
        // Within the limit and the beginning of "one", yet refused: a paste has to be a whole item
        // and is not completed.
        gui::Clipboard()->SetAsText("on");
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
        EXPECT_EQ(edit->Text(), "") << "no item";
        gui::Clipboard()->SetAsText("one");
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'V');
        EXPECT_EQ(edit->Text(), "one");
        // Leaving is the point at which a cut to the limit could still happen, so the value is
        // read after it.
        neighbour->SetFocus();
        driver.Pump();
        EXPECT_EQ(rtl::VarToStr(edit->EditValue()), "one");
    }
}

}  // namespace
}  // namespace editorstest
