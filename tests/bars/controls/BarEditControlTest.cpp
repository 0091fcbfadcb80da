// Edit items on a toolbar: entering the inner window by a click, the ways out of it and which of them
// keep the typed text, the length limit, the item's key events, the sizing border while customising, and
// the kinds the bar unit registers for edits and combos.

#include "tests/bars/support/EditItemFixture.h"

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/ControlMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

using EditControlTest = EditItemTest;

// Each case runs a fresh edit holding 1450 through one way out. Enter stores the typed 975 under
// both settings and Escape under neither. Only losing the focus depends on the manager, so {false,
// kFocusElsewhere} ends at 1450 and {true, kFocusElsewhere} at 975.
TEST_F(EditControlTest, TypedTextIsKeptByEnterAndByLosingTheFocusOnlyWhereTheManagerAlwaysKeepsIt)
{
    // The enumerators have no printer, so a failure message shows them as numbers: "1 2" after a
    // failed check is the case with the text always saved and Escape pressed.
    enum Finish { kEnter, kFocusElsewhere, kEscape };
    const struct {
        bool alwaysSaveText;
        Finish finish;
        const char* expected;
    } cases[] = {
        {false, kEnter, "975"},          {true, kEnter, "975"},          {false, kFocusElsewhere, "1450"},
        {true, kFocusElsewhere, "975"}, {false, kEscape, "1450"},       {true, kEscape, "1450"},
    };
    for (const auto& c : cases) {
        // The manager is shared by all six cases, so each one sets the flag itself instead of
        // relying on what the case before it left.
        manager->SetAlwaysSaveText(c.alwaysSaveText);
        bars::TuxBarEdit* item = NewEdit("1450");
        WindowItemEvents events;
        events.Watch(item);
        ShowOnToolbar({item});
        bars::TuxBarEditControl* control = EditAt(0);
        StartEditing(control);
        Type("975");
        EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "975") << "the whole text was selected";
        // Halfway through, the item has two texts: Text() is the stored value and still 1450,
        // while CurText() already follows the inner window. A control that stored on every
        // keystroke would fail here, before any way out is tried.
        EXPECT_EQ(item->Text(), "1450") << "nothing is stored while typing";
        EXPECT_EQ(item->CurText(), "975");
        switch (c.finish) {
        case kEnter:
            Press(win::VK_RETURN);
            break;
        case kFocusElsewhere:
            FocusElsewhere();
            break;
        case kEscape:
            Press(win::VK_ESCAPE);
            break;
        }
        // What the key or the focus change left in the queue must be handled before the outcome is
        // read.
        driver.Pump();
        EXPECT_EQ(item->Text(), c.expected) << c.alwaysSaveText << " " << c.finish;
        // The expected text also fixes the number of change events: a case ending at 975 reports
        // one change, a case ending at 1450 none. Leaving without storing must therefore not fire
        // the event with the old value.
        EXPECT_EQ(events.changes, std::string(c.expected) == "975" ? 1 : 0) << c.alwaysSaveText << " " << c.finish;
        EXPECT_FALSE(control->IsEditing()) << c.finish;
        EXPECT_FALSE(win::IsWindowVisible(control->InnerEditWindow())) << c.finish;
        // Hiding the inner window is not enough: if it still had the focus, further keys would go
        // to an edit nobody can see.
        EXPECT_NE(win::GetFocus(), control->InnerEditWindow()) << c.finish;
    }
}

// Tab does two things in one key press: it stores the first edit's text as Enter would, then hands
// the selection, the editing and the focus to the next edit. Typing and Enter in the second edit
// prove that it really took over and that the bar leaves its active state at the end.
TEST_F(EditControlTest, TabKeepsTheTextAndMovesTheEditingToTheNextEdit)
{
    bars::TuxBarEdit* first = NewEdit("1450");
    bars::TuxBarEdit* second = NewEdit("60");
    ShowOnToolbar({first, second});
    StartEditing(EditAt(0));
    Type("975");
    Press(win::VK_TAB);
    EXPECT_EQ(first->Text(), "975");
    EXPECT_FALSE(EditAt(0)->IsEditing());
    EXPECT_TRUE(EditAt(1)->IsEditing());
    EXPECT_EQ(win::GetFocus(), EditAt(1)->InnerEditWindow());
    // Three views of the same move have to agree: the control's own editing state, the window with
    // the focus and the bar's selected control.
    EXPECT_EQ(bar->GetSelectedControl(), EditAt(1));
    Type("50");
    Press(win::VK_RETURN);
    EXPECT_EQ(second->Text(), "50");
    EXPECT_FALSE(bar->Active());
}

// The first two cases leave the edit with the bar inactive, its window hidden and the item's text
// as it was. The third holds Alt while X goes down and up, which must not count as Alt alone, so
// the edit and the bar stay active.
TEST_F(EditControlTest, AltAloneAndF10LeaveTheEditForTheMenuBarButAltWithAKeyStaysInIt)
{
    const struct {
        std::vector<win::UINT> downs;
        bool editing;
    } cases[] = {
        {{win::VK_MENU}, false},
        {{win::VK_F10}, false},
        {{win::VK_MENU, 'X'}, true},
    };
    for (const auto& c : cases) {
        bars::TuxBarEdit* item = NewEdit("1450");
        ShowOnToolbar({item});
        bars::TuxBarEditControl* control = EditAt(0);
        StartEditing(control);
        for (win::UINT key : c.downs) {
            driver.KeyDown(key);
        }
        // Keys come up in the reverse order of going down. For {VK_MENU, 'X'} that gives Alt down,
        // X down, X up, Alt up, so X lies wholly between Alt's press and its release.
        for (auto key = c.downs.rbegin(); key != c.downs.rend(); ++key) {
            driver.KeyUp(*key);
        }
        driver.Pump();
        EXPECT_EQ(control->IsEditing(), c.editing) << c.downs.size() << " " << c.downs.front();
        EXPECT_EQ(bar->Active(), c.editing) << c.downs.size() << " " << c.downs.front();
        EXPECT_EQ(win::IsWindowVisible(control->InnerEditWindow()), c.editing) << c.downs.front();
        EXPECT_EQ(item->Text(), "1450") << "nothing typed is stored";
        // Only the Alt and X case is still editing here. It has to be ended before the next
        // toolbar is shown, or it would carry over should a case be added behind it.
        if (c.editing) {
            Press(win::VK_ESCAPE);
        }
    }
}

// The argument matters only for a hidden bar: with visibleOnly set the item passes it over and
// nothing is edited, without it the edit is entered all the same. On a visible bar both values
// lead into the edit.
TEST_F(EditControlTest, TheItemFocusesItsFirstEditOnAShownToolbarWhenAsked)
{
    const struct {
        bool barVisible;
        bool visibleOnly;
        bool editing;
    } cases[] = {{true, true, true}, {true, false, true}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        bars::TuxBarEdit* item = NewEdit("1450");
        ShowOnToolbar({item});
        // The bar is hidden only after it has been shown, so its edit control exists in every case
        // and EditAt(0) can be asked for its state even when the focus was refused.
        bar->SetVisible(c.barVisible);
        driver.Pump();
        item->FocusFirstControl(c.visibleOnly);
        driver.Pump();
        EXPECT_EQ(EditAt(0)->IsEditing(), c.editing) << c.barVisible << c.visibleOnly;
        // Both sides are truth values, so the refused case is checked as well: there the bar must
        // not have selected the control, and below the item must not name the link as focused.
        EXPECT_EQ(bar->GetSelectedControl() == EditAt(0), c.editing) << c.barVisible << c.visibleOnly;
        EXPECT_EQ(item->FocusedLink() == links->Link(0), c.editing) << c.barVisible << c.visibleOnly;
        if (c.editing) {
            Press(win::VK_ESCAPE);
        }
    }
}

// The control reports separate parts to the mouse: the caption is part 2 and the edit box part 0.
// Over the caption the control is not interactive, so a click there does not start the editing.
TEST_F(EditControlTest, OnAToolbarAClickOnTheCaptionDoesNotEditButOneOnTheBoxDoes)
{
    bars::TuxBarEdit* item = NewEdit("1450");
    item->SetCaption("Speed");
    item->SetShowCaption(true);
    ShowOnToolbar({item});
    bars::TuxBarEditControl* control = EditAt(0);
    // The part rectangles are worked out on demand, so they are calculated before they are read.
    control->CalcParts();
    const win::RECT caption = control->PartRects()[2];
    // An empty caption rectangle would put the computed middle on its edge, and the test would
    // then click on something other than the caption.
    ASSERT_GT(caption.right, caption.left);
    const win::POINT onCaption{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2};
    // The move comes before the click so that the tracked part can be checked on its own: the
    // caption is recognised, and it is for that part that the control refuses.
    driver.MouseMove(bar->Handle(), onCaption.x, onCaption.y);
    driver.Pump();
    EXPECT_EQ(control->TrackedPart(), 2);
    EXPECT_FALSE(control->IsInteractive());
    driver.Click(bar->Handle(), win::TestDriver::Button::Left, onCaption.x, onCaption.y);
    driver.Pump();
    EXPECT_FALSE(control->IsEditing());
    StartEditing(control);
    // Editing the same control through its box shows that the refusal belonged to the caption and
    // not to the item.
    EXPECT_EQ(control->TrackedPart(), 0);
}

TEST_F(EditControlTest, ARightPressInTheEditGoesOnToTheBarAtItsOwnPoint)
{
    bars::TuxBarEdit* item = NewEdit("1450");
    ShowOnToolbar({item});
    bars::TuxBarEditControl* control = EditAt(0);
    StartEditing(control);
    // The count is taken once the edit is entered, so only popups caused by the right press make
    // the difference of one.
    const int popups = bar->contextPopups;
    const win::HWND edit = control->InnerEditWindow();
    // Only the press: the release would open the inner window's own menu.
    driver.MouseDown(edit, win::TestDriver::Button::Right, 3, 3);
    driver.Pump();
    EXPECT_EQ(bar->contextPopups, popups + 1) << "the bar's context popup opens";
    // The press was made at 3,3 in the inner window's coordinates. Mapped to the bar's, the same
    // spot must still find the edit's control; a point passed on unmapped would mean 3,3 of the
    // bar instead.
    win::POINT inBar{3, 3};
    win::MapWindowPoints(edit, bar->Handle(), &inBar, 1);
    EXPECT_EQ(bar->GetItemControlAtPos(inBar), control) << "the press lies on the edit's item";
}

// A limit of 0 means none, and a negative one is stored as 0. With 5, typing 1234567 leaves 12345;
// with -1 or 0 all seven characters stay.
TEST_F(EditControlTest, TheLengthLimitHoldsForTypingAndPasting)
{
    const struct {
        int maxLength;
        int expectedMax;
    } limits[] = {{5, 5}, {-1, 0}, {0, 0}};
    for (const auto& l : limits) {
        bars::TuxBarEdit* item = NewEdit("");
        item->SetMaxLength(l.maxLength);
        EXPECT_EQ(item->MaxLength(), l.expectedMax);
        ShowOnToolbar({item});
        bars::TuxBarEditControl* control = EditAt(0);
        StartEditing(control);
        Type("1234567");
        const std::string typed = win::GetWindowText(control->InnerEditWindow());
        EXPECT_EQ(typed, l.expectedMax ? std::string("12345") : std::string("1234567")) << l.maxLength;
        // Selecting everything makes the paste replace the typed text. Without it an unlimited
        // edit would end with 1048576 + 7 characters and the length check below would fail.
        win::SendMessage(control->InnerEditWindow(), win::EM_SETSEL, 0, -1);
        // 1 << 20 is 1048576 characters, which must arrive whole when there is no limit and be cut
        // to 5 when there is one.
        const std::string pasted(1 << 20, 'k');
        win::SendMessage(control->InnerEditWindow(), win::EM_REPLACESEL, 1, win::LPARAM(pasted.c_str()));
        EXPECT_EQ(win::GetWindowTextLength(control->InnerEditWindow()), l.expectedMax ? 5 : 1 << 20) << l.maxLength;
        Press(win::VK_ESCAPE);
    }
}

// The item's events come before the control acts on a key. That order is what lets a handler
// swallow a key, and it also means that the control may be gone by the time the handler returns.
TEST_F(EditControlTest, TheItemSeesEveryKeyFirstAndAHandlerThatFreesTheBarEatsIt)
{
    bars::TuxBarEdit* item = NewEdit("");
    WindowItemEvents events;
    events.Watch(item);
    // The key is passed by reference, and setting it to 0 is how a handler eats it. Only X is
    // eaten here, so 4 shows the ordinary path next to it.
    events.onKeyDown = [](win::WORD& key) {
        if (key == 'X') {
            key = 0;
        }
    };
    ShowOnToolbar({item});
    bars::TuxBarEditControl* control = EditAt(0);
    StartEditing(control);
    driver.TypeChar('4', '4');
    driver.Pump();
    driver.TypeChar('x', 'X');
    driver.Pump();
    EXPECT_EQ(win::GetWindowText(control->InnerEditWindow()), "4x") << "a key-down eaten keeps its character";
    // The eaten X is still recorded as a key-down and its character still arrives as a key press:
    // zeroing the key does not hold back the character that follows.
    EXPECT_EQ(events.keyDowns, (std::vector<win::WORD>{'4', 'X'}));
    EXPECT_EQ(events.keyPresses, (std::vector<char>{'4', 'x'}));

    // A handler that frees the bar with the control and its window: nothing of them is touched afterwards.
    const controls::TclObjectLinkHolder barAlive(bar);
    // This replaces the handler that ate X. The bar is now deleted from inside the key-down that
    // its own edit control is handling.
    events.onKeyDown = [&](win::WORD&) { delete bar; };
    Press(win::VK_RETURN);
    EXPECT_FALSE(barAlive);
    // The inner window held 4x and Enter would normally store it. An empty text shows that the
    // control stopped after the handler instead of going on to finish the edit.
    EXPECT_EQ(item->Text(), "") << "the freed control stored nothing";
}

// Captions with lone or doubled ampersands, bytes outside ASCII, no characters or 2000 of them
// must get through measuring, painting and editing, and so must widths of -5 and 0.
TEST_F(EditControlTest, OddCaptionsAndWidthsMeasurePaintAndEdit)
{
    const struct {
        std::string caption;
        int width;
    } cases[] = {{"&&", 100}, {"Trailing&", 100}, {std::string(2000, 'W'), 60}, {"\xE6\xB0\xB4\xE6\xB3\xB5 pump", 80},
                 {"", 100}, {"Speed", -5}, {"Speed", 0}};
    for (const auto& c : cases) {
        bars::TuxBarEdit* item = NewEdit("1450");
        item->SetCaption(c.caption);
        item->SetShowCaption(true);
        item->SetWidth(c.width);
        // After SetWidth(-5) or SetWidth(0) the item still reports a positive width, so the box
        // always has room for the inner window measured further down.
        EXPECT_GT(item->Width(), 0) << "only positive widths are taken";
        ShowOnToolbar({item});
        bars::TuxBarEditControl* control = EditAt(0);
        // The widths are ordered: the control is at least as wide as its minimum, which in turn is
        // at least the editor's own minimum.
        EXPECT_GE(control->GetWidth(), control->GetMinWidth()) << c.caption.size();
        EXPECT_GE(control->GetMinWidth(), control->GetMinEditorWidth());
        const win::RECT rect = links->Link(0)->ItemRect();
        control->Paint(bar->GetCanvas(), rect, bars::ipkToolbar);
        // The draw parameters carry the caption as it was set, ampersands included.
        EXPECT_EQ(control->DrawParams().CaptionText, c.caption);
        // A caption wider than the bar leaves its edit box out of reach of the mouse.
        const win::RECT client = bar->ClientRect();
        const win::POINT center = EditBoxCenter(control);
        // Skipping is harmless to the next case, as no editing has been started yet and there is
        // nothing to leave with Escape.
        if (!win::PtInRect(&client, center)) {
            continue;
        }
        StartEditing(control);
        win::RECT inner{};
        win::GetWindowRect(control->InnerEditWindow(), &inner);
        EXPECT_GT(inner.right - inner.left, 0) << c.caption.size() << " " << c.width;
        Press(win::VK_ESCAPE);
    }
}

// The sizing width covers the caption and the editor together, while the link keeps only the
// editor's share. Dragging to 64 pixels past the caption therefore gives a sizing width of caption
// + 64 and a user width of 64.
TEST_F(EditControlTest, ABorderDraggedBelowTheMinimumStopsAtTheCaptionAndTwentyPixels)
{
    bars::TuxBarEdit* item = NewEdit("", 150);
    item->SetCaption("Speed");
    item->SetShowCaption(true);
    ShowOnToolbar({item});
    bars::TuxBarEditControl* control = EditAt(0);
    bars::TuxBarMargins offsets{};
    control->GetPainter()->CalcEditCaptionOffsets(control->DrawParams(), 2, offsets);
    // The caption's share is its measured text plus the painter's offsets on both sides. It is
    // computed here so that the expectations hold for whatever font is in use.
    const int caption = bar->GetCanvas()->MeasureTextWidth("Speed") + offsets.left + offsets.right;
    const win::RECT item0 = links->Link(0)->ItemRect();
    EXPECT_EQ(item0.right - item0.left, caption + 150);

    // The same point is asked before and after customising is switched on, so the mode alone
    // accounts for the different answer.
    EXPECT_FALSE(control->IsSizingPoint({item0.right - 3, item0.top + 2})) << "only while customising";
    manager->SetCustomizing(true);
    EXPECT_TRUE(control->IsSizingPoint({item0.right - 3, item0.top + 2}));
    // The left border reaches 6 pixels into the item: 6 is still on it and 7 is not.
    EXPECT_TRUE(control->IsSizingPoint({item0.left + 6, item0.top + 2}));
    EXPECT_FALSE(control->IsSizingPoint({item0.left + 7, item0.top + 2}));
    control->BeginSizing({item0.right - 3, item0.top + 2});
    // The width is the distance from the item's left edge to the mouse. This point gives 3, which
    // lies below the floor, so the result stays at caption + 20.
    control->DoSizing({item0.left + 3, item0.top + 2});
    EXPECT_EQ(control->SizingWidth(), caption + 20);
    // Taken from the left edge the width is caption + 64. Had it followed the mouse's movement
    // from the grab, 3 pixels inside the right edge, it would be caption + 67.
    control->DoSizing({item0.left + caption + 64, item0.top + 2});
    EXPECT_EQ(control->SizingWidth(), caption + 64);
    control->EndSizing(true);
    EXPECT_EQ(links->Link(0)->UserWidth(), 64);
    manager->SetCustomizing(false);
}

// The registry is read by position, so the order of registration is part of what is checked:
// button, edit, custom combo, combo. Each entry must also be visible and lead to its own control
// class.
TEST_F(EditControlTest, TheBarUnitRegistersEditsAndCombosAfterTheButton)
{
    const bars::TuxBarItemList* registry = bars::uxBarItemClassRegistry();
    const struct {
        const classes::TClassInfo* item;
        const classes::TClassInfo* control;
    } kinds[] = {{&bars::TuxBarButton::StaticClass(), &bars::TuxBarButtonControl::StaticClass()},
                 {&bars::TuxBarEdit::StaticClass(), &bars::TuxBarEditControl::StaticClass()},
                 {&bars::TCustomuxBarCombo::StaticClass(), &bars::TCustomuxBarComboControl::StaticClass()},
                 {&bars::TuxBarCombo::StaticClass(), &bars::TuxBarComboControl::StaticClass()}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(registry->Items(i).itemClass, kinds[i].item) << i;
        EXPECT_EQ(registry->ItemControlClassOf(*kinds[i].item), kinds[i].control) << i;
        EXPECT_TRUE(registry->Items(i).visible) << i;
    }
    // Finalizing takes the class names away, so looking them up by name finds nothing.
    bars::finalize();
    EXPECT_EQ(classes::GetClass("TuxBarEdit"), nullptr);
    EXPECT_EQ(classes::GetClass("TuxBarCombo"), nullptr);
    // Later tests in the same process need the registered classes back.
    bars::initialize();
}

}  // namespace
}  // namespace barstest
