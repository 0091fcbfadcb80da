// The editor base's keys, mouse and buttons on the test editor: Ctrl+Enter with and without a default
// button, Ctrl+Tab, the arrows, a double click on a button, a press moved off to another button, and an
// ellipsis button as the classic 3-D look draws it; a button's hint.

#include "tests/editors/EditFixture.h"

#include "editors/base/clEditStyles.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/controls/Edit.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Notes the keys that reach OnKeyDown, the after-key-down hook and the button presses and releases.
class TButtonLogEdit : public TTestEdit {
public:
    using TTestEdit::TTestEdit;
    // Both overrides record the call and leave out the inherited handling. The number logged is
    // the button's index, so the log shows which button got each call and in what order.
    void DoButtonDown(int index) override { log.push_back("down " + std::to_string(index)); }
    void DoButtonUp(int index) override { log.push_back("up " + std::to_string(index)); }
    std::vector<std::string> log;
};

// Receives the editor's key and double-click events. The handlers take the key by reference but
// leave it as it is, so a key that comes back as 0 in a test was cleared by the editor, not here.
struct KeyLog {
    std::vector<win::WORD> keyDowns;
    std::vector<win::WORD> afterKeyDowns;
    int dblClicks = 0;
    void KeyDown(classes::TObject*, win::WORD& key, gui::TShiftState) { keyDowns.push_back(key); }
    void After(classes::TObject*, win::WORD& key, gui::TShiftState) { afterKeyDowns.push_back(key); }
    void DblClick(classes::TObject*) { ++dblClicks; }
};

class EditInputTest : public EditFixture<TButtonLogEdit> {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // A second control that can take the focus, placed below the editor.
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(10, 60, 100, 21);
        events.Attach(edit);
        // The handlers are bound to the address of the fixture's own log, so the log has to stay
        // in place as long as the editor can fire events.
        edit->OnKeyDown = gui::TKeyEvent::Of<&KeyLog::KeyDown>(&keys);
        edit->OnAfterKeyDown = TclEditKeyEvent::Of<&KeyLog::After>(&keys);
        edit->OnDblClick = classes::TNotifyEvent::Of<&KeyLog::DblClick>(&keys);
        driver.Pump();
    }
    // Returns a copy of the rectangle. Take it after the last button is added, since a copy made
    // earlier does not follow a new layout.
    win::RECT ButtonBounds(int index) const { return Button(index).bounds; }

    gui::TEdit* next = nullptr;
    EditEvents events;
    KeyLog keys;
};

TEST_F(EditInputTest, CtrlEnterIsAnOrdinaryKeyWithoutADefaultButtonAndClicksOne)
{
    edit->SetFocus();
    driver.Pump();
    // Ctrl is held down around the Enter press so that the press arrives with the modifier, and is
    // let go again so that the next call starts with no key held.
    const auto ctrlEnter = [this] {
        driver.KeyDown(win::VK_CONTROL);
        driver.PressKey(win::VK_RETURN);
        driver.KeyUp(win::VK_CONTROL);
        driver.Pump();
    };
    ctrlEnter();
    // The last key is compared rather than the whole list, as the press of Ctrl itself may be
    // noted before Enter.
    EXPECT_EQ(keys.keyDowns.back(), win::VK_RETURN) << "reaches OnKeyDown as any key";
    EXPECT_EQ(events.buttonClicks, 0);

    // This is the editor's first button, hence index 0 in the click expected below.
    AddButton(bkEllipsis)->SetDefault(true);
    keys.keyDowns.clear();
    // Read after the button is added, so that the comparison covers the effect of the key press
    // alone.
    const std::string before = edit->GetDisplayText();
    ctrlEnter();
    EXPECT_EQ(events.buttonClicks, 1);
    EXPECT_EQ(events.lastButton, 0);
    EXPECT_EQ(edit->GetDisplayText(), before) << "no stray character";
}

TEST_F(EditInputTest, CtrlTabIsNotTheEditorsAndArrowsGoToTheHost)
{
    edit->SetFocus();
    driver.Pump();
    win::WORD key = win::VK_TAB;
    // The key is passed by reference and the handler answers through it: unchanged means not
    // taken, 0 means consumed. The shift state is a bit set, with one bit for each modifier.
    edit->DoEditKeyDown(key, gui::TShiftState(1u << gui::ssCtrl));
    EXPECT_EQ(key, win::VK_TAB) << "Ctrl+Tab is left alone";
    EXPECT_TRUE(edit->HasFocusState());
    for (const win::WORD arrow : {win::VK_LEFT, win::VK_DOWN, win::VK_HOME, win::VK_NEXT}) {
        key = arrow;
        edit->DoEditKeyDown(key, 0);
        EXPECT_EQ(key, 0) << "cleared: " << arrow;
        // The hook saw the arrow's own code although the caller gets 0 back, so clearing the key
        // must not reach the hook.
        EXPECT_EQ(keys.afterKeyDowns.back(), arrow);
    }
}

TEST_F(EditInputTest, ADoubleClickOnAButtonIsTwoButtonClicksAndNoDblClick)
{
    AddButton(bkEllipsis);
    const win::RECT b = ButtonBounds(0);
    // Both clicks go to the same point, the button's middle, so the distance between them cannot
    // keep them from counting as a double click.
    const int x = (b.left + b.right) / 2;
    const int y = (b.top + b.bottom) / 2;
    driver.Click(edit->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Click(edit->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_EQ(events.buttonClicks, 2);
    EXPECT_EQ(keys.dblClicks, 0);
}

TEST_F(EditInputTest, APressMovedOffToAnotherButtonAndReleasedClicksNothing)
{
    AddButton(bkEllipsis);
    AddButton(bkEllipsis);
    const win::RECT first = ButtonBounds(0);
    const win::RECT second = ButtonBounds(1);
    driver.MouseDown(edit->Handle(), win::TestDriver::Button::Left, first.left + 2, 5);
    driver.Pump();
    // The button is still held during this move, so the release below happens over button 1 while
    // the press belongs to button 0.
    driver.MouseMove(edit->Handle(), second.left + 2, 5);
    driver.MouseUp(edit->Handle(), win::TestDriver::Button::Left, second.left + 2, 5);
    driver.Pump();
    // The whole log is compared: button 0 gets its release although the mouse is elsewhere, and
    // button 1 gets neither call.
    EXPECT_EQ(edit->log, (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_EQ(events.buttonClicks, 0);
}

TEST_F(EditInputTest, AnEllipsisButtonInTheClassic3DLook)
{
    AddButton(bkEllipsis);
    // A button with no width of its own is expected to be as wide as the system's horizontal
    // scroll bar is high.
    const int width = win::GetSystemMetrics(win::SM_CYHSCROLL);
    const win::RECT b = ButtonBounds(0);
    const win::RECT client = edit->EditViewInfo()->borderRect;
    EXPECT_EQ(b.right - b.left, width);
    EXPECT_EQ(b.right, client.right) << "against the right border";
    EXPECT_EQ(b.top, client.top);
    EXPECT_EQ(b.bottom, client.bottom) << "the full client height";
    // The edge is two rings, light at the top left and dark at the bottom right. Right and bottom
    // lie just outside the rectangle: with bounds from 100 to 117 the outer ring's last column is
    // 116 and the inner one's 115.
    EXPECT_EQ(PixelAt(b.left, b.top), Rgb(gui::cl3DLight));
    EXPECT_EQ(PixelAt(b.right - 1, b.bottom - 1), Rgb(gui::cl3DDkShadow));
    EXPECT_EQ(PixelAt(b.left + 1, b.top + 1), Rgb(gui::clBtnHighlight));
    EXPECT_EQ(PixelAt(b.right - 2, b.bottom - 2), Rgb(gui::clBtnShadow));
}

// An editor whose width follows its buttons: aligned left only its width is its own, aligned to the
// client neither; an in-place editor does not size itself at all.
TEST_F(EditInputTest, AutoSizeKeepsToWhatTheAlignmentLeavesAndIsNoneOfAnInPlaceEditors)
{
    delete edit;
    // The fixture's pointer would otherwise still refer to the deleted editor.
    edit = nullptr;
    auto* sized = new TTestEdit(form);
    sized->Properties()->SetButtonsLook(2);
    sized->SetParent(form);
    sized->SetAlign(gui::alLeft);
    driver.Pump();
    const win::RECT client = form->ClientRect();
    EXPECT_EQ(sized->Height(), client.bottom) << "the alignment's height";
    // Both arguments are passed in and out. The start values are unlikely sizes, so a value that
    // was replaced can be told from one left alone.
    int width = 500;
    int height = 7;
    sized->CalculateAutoSize(width, height);
    EXPECT_EQ(sized->Width(), width) << "the width is the editor's own";
    EXPECT_EQ(height, 7) << "aligned left the height is left alone";
    sized->SetAlign(gui::alClient);
    driver.Pump();
    // Set again because the call above has overwritten the width.
    width = 500;
    height = 7;
    sized->CalculateAutoSize(width, height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 7);
    EXPECT_EQ(sized->Width(), client.right);

    auto* inPlace = new TTestEdit(form, true);
    inPlace->SetAutoSize(true);
    EXPECT_FALSE(inPlace->AutoSize());
    delete inPlace;
}

// An in-place editor activated by a click and clicked again within the double-click time gets DblClick.
TEST_F(EditInputTest, AnInPlaceEditorClickedAgainSoonAfterItsActivatingClickGetsADoubleClick)
{
    auto* inPlace = new TTestEdit(form, true);
    inPlace->SetParent(form);
    inPlace->SetBounds(150, 10, 100, 21);
    inPlace->OnDblClick = classes::TNotifyEvent::Of<&KeyLog::DblClick>(&keys);
    driver.Pump();
    std::unique_ptr<TclCustomEditData> data;
    // The point is in the form's coordinates: 160, 15 less the editor's corner at 150, 10 is 10,
    // 5, the very point clicked below.
    inPlace->ActivateByMouse(gui::TShiftState(1u << gui::ssLeft), 160, 15, data);
    EXPECT_TRUE(inPlace->DoubleClickTimer()->Enabled());
    // A single click is sent, and the activation was a direct call rather than a mouse message, so
    // the double click has to come from the editor's own timer.
    driver.Click(inPlace->Handle(), win::TestDriver::Button::Left, 10, 5);
    driver.Pump();
    EXPECT_EQ(keys.dblClicks, 1);
    EXPECT_FALSE(inPlace->DoubleClickTimer()->Enabled());
    delete inPlace;
}

// A button's hint belongs to the button: over the text area the editor has none of its own to show.
TEST_F(EditInputTest, AButtonsHintShowsOverTheButtonAlone)
{
    AddButton(bkText)->SetHint("Pick a file");
    driver.Pump();
    const win::RECT b = ButtonBounds(0);
    struct Case {
        const char* where;
        win::POINT point;
        win::LRESULT result;
        std::string text;
    };
    // A result of 0 lets the hint show, and -1 holds it back.
    const Case cases[] = {
        {"the button", {b.left + 2, b.top + 2}, 0, "Pick a file"},
        {"the text area", {3, 3}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        gui::THintInfo info;
        info.HintControl = edit;
        info.CursorPos = c.point;
        // The message carries the address of a local structure. Perform returns after the handler
        // has run, so the structure is still alive when the editor fills it in.
        const win::LRESULT result = edit->Perform(gui::CM_HINTSHOW, 0, reinterpret_cast<win::LPARAM>(&info));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(info.HintStr, c.text);
        if (result == 0) {
            EXPECT_TRUE(win::EqualRect(&info.CursorRect, &b)) << "the hint stays while the mouse is on the button";
        }
    }
}

// The view info's hint at a point: a button's text in the rectangle the application's hint window
// needs for it, a cursor's height below the point.
TEST_F(EditInputTest, TheViewInfoAnswersAButtonsHintWithItsRectangle)
{
    TclEditButton* button = AddButton(bkEllipsis);
    AddButton(bkEllipsis);
    const win::RECT b = ButtonBounds(0);
    const win::POINT on{b.left + 2, b.top + 2};
    gui::THintWindow measure(nullptr);
    struct Case {
        std::string hint;
        win::POINT point;
        bool shown;
        bool multiLine;
    };
    // No hint is expected in three cases: the button's text is empty, the point is over the text
    // area, or it is over the second button, which has no hint.
    const Case cases[] = {
        {"Pick a file", on, true, false},
        {"Pick\na file", on, true, true},
        {"", on, false, false},
        {"Pick a file", {3, 3}, false, false},
        {"Pick a file", {ButtonBounds(1).left + 2, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint + " at " + std::to_string(c.point.x));
        button->SetHint(c.hint);
        driver.Pump();
        // Each output starts with a wrong value, the flag as the opposite of what is expected, so
        // an output that is never written fails the check.
        win::RECT rect{1, 1, 1, 1};
        bool multiLine = !c.multiLine;
        std::string text = "stale";
        EXPECT_EQ(edit->EditViewInfo()->GetHintInfo(c.point, rect, multiLine, text), c.shown);
        if (!c.shown) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_EQ(text, c.hint);
        EXPECT_EQ(multiLine, c.multiLine);
        const win::RECT size = measure.CalcHintRect(gui::Screen()->Width(), c.hint, nullptr);
        // With a measured size of 60 by 17 at the origin, a point at 102, 5 and a cursor 32 high,
        // the rectangle runs from 102, 37 to 162, 54.
        const win::RECT expected = win::Moved(size, c.point.x, c.point.y + win::GetSystemMetrics(win::SM_CYCURSOR));
        EXPECT_TRUE(win::EqualRect(&rect, &expected));
    }
}

}  // namespace
}  // namespace editorstest
