// The text editor as a user works it: typing, case and password echo, selection by keys, the clipboard,
// undo, validation, the caret's character index and the window text.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/MemoryDC.h"
#include "tests/editors/TestEditor.h"
#include "tests/support/DialogLog.h"
#include "tests/support/KeyPresses.h"
#include "tests/support/LibraryPopup.h"

#include "editors/text/clTextEdit.h"

#include "platform/gui/core/Clipboard.h"
#include "platform/gui/controls/Edit.h"
#include "platform/rtl/CodePage.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/services/DialogService.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace editorstest {
namespace {

using editors::TclTextEdit;

class TextEditTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 100);
        edit = new TclTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(10, 50, 100, 21);
        driver.Pump();
        events.Attach(edit);
    }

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
    void Press(win::UINT key, std::initializer_list<win::UINT> held = {})
    {
        testsupport::PressWith(driver, held, key);
    }
    gui::TCustomEdit* Inner() const { return static_cast<gui::TCustomEdit*>(edit->InnerControl()); }

    TclTextEdit* edit = nullptr;
    gui::TEdit* next = nullptr;
    EditEvents events;
};

TEST_F(TextEditTest, TypedTextShowsWithOneChangeEachAndTabPostsItOnce)
{
    Focus();
    Type("Hello");
    EXPECT_EQ(edit->Text(), "Hello");
    EXPECT_EQ(events.changes, 5);
    EXPECT_EQ(events.valueChanges, 0) << "the value follows when the editor is left";
    Press(win::VK_TAB);
    EXPECT_EQ(events.valueChanges, 1);
    EXPECT_EQ(rtl::VarToStr(edit->EditValue()), "Hello");
    EXPECT_TRUE(next->Focused()) << "Tab moves on";
    EXPECT_EQ(edit->Text(), "Hello") << "no tab character typed";
}

// The shortcut of a popup menu of the editor's, or of a control it lies on, is taken while the text has the
// focus, and types nothing; other keys type on.
TEST_F(TextEditTest, APopupMenusShortCutIsTakenFromTheText)
{
    auto* popup = new testsupport::LibraryPopup(form);
    auto* panel = new controls::TclControl(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 300, 100);
    for (controls::TclControl* owner : {static_cast<controls::TclControl*>(edit), panel}) {
        SCOPED_TRACE(owner == edit ? "the editor's own" : "its parent's");
        edit->SetParent(owner == edit ? static_cast<gui::TWinControl*>(form) : panel);
        owner->SetPopupMenu(popup);
        Focus();
        edit->SetText("");
        popup->shortCutsTaken = 0;
        Press('K', {win::VK_CONTROL});
        Press('J', {win::VK_SHIFT});
        EXPECT_EQ(popup->shortCutsTaken, 1);
        EXPECT_EQ(edit->Text(), "J");
        owner->SetPopupMenu(nullptr);
    }
}

// The height of an auto-sized editor asked before its form was ever shown is the one it shows with, in its
// font, not the height it was made with.
TEST_F(TextEditTest, AHeightAskedBeforeTheFirstShowIsTheShownHeight)
{
    std::unique_ptr<gui::TForm> unshown(new gui::TForm(nullptr));
    unshown->SetBorderStyle(gui::bsNone);
    unshown->SetBounds(100, 100, 300, 100);
    auto* fresh = new TclTextEdit(unshown.get());
    fresh->SetParent(unshown.get());
    fresh->SetBounds(10, 10, 150, 21);
    fresh->EditStyle()->Font()->SetSize(24);
    ASSERT_FALSE(fresh->HandleAllocated());
    const int before = fresh->Height();
    unshown->Show();
    driver.Pump();
    EXPECT_GT(fresh->Height(), 21) << "a 24 point font needs more than the height made";
    EXPECT_EQ(before, fresh->Height());
}

struct KeyCounts {
    std::map<win::WORD, int> editor;
    std::map<win::WORD, int> form;
    int shortCuts = 0;
    void Editor(classes::TObject*, win::WORD& key, gui::TShiftState) { ++editor[key]; }
    void Form(classes::TObject*, win::WORD& key, gui::TShiftState) { ++form[key]; }
    void ShortCut(win::TMessage& message, bool& handled)
    {
        handled = message.WParam == 'K' && win::GetKeyState(win::VK_CONTROL) < 0;
        shortCuts += handled;
    }
};

// A key typed in the text passes the editor and the form's preview once, whichever way it takes; the form's
// shortcut is taken once and types nothing.
TEST_F(TextEditTest, EveryKeyReachesTheEditorAndTheFormOnce)
{
    KeyCounts counts;
    form->SetKeyPreview(true);
    form->OnKeyDown = gui::TKeyEvent::Of<&KeyCounts::Form>(&counts);
    form->OnShortCut = gui::TShortCutEvent::Of<&KeyCounts::ShortCut>(&counts);
    edit->OnKeyDown = gui::TKeyEvent::Of<&KeyCounts::Editor>(&counts);
    for (const win::WORD key : {win::WORD(win::VK_RETURN), win::WORD(win::VK_ESCAPE), win::WORD(win::VK_LEFT),
                                win::WORD(win::VK_DOWN), win::WORD('A')}) {
        SCOPED_TRACE(key);
        Focus();
        counts = {};
        Press(key);
        EXPECT_EQ(counts.editor[key], 1);
        EXPECT_EQ(counts.form[key], 1);
    }
    edit->SetText("");
    Focus();
    counts = {};
    Press('K', {win::VK_CONTROL});
    EXPECT_EQ(counts.shortCuts, 1);
    EXPECT_EQ(counts.editor['K'] + counts.form['K'], 0) << "a key taken as a shortcut goes no further";
    EXPECT_EQ(edit->Text(), "");
}

// An editor that drags itself as a whole with the library's own drag-and-drop, started on its frame while
// its text holds the focus.
class DraggingTextEdit : public TclTextEdit {
public:
    using TclTextEdit::TclTextEdit;
    bool DragAndDropStartsAt(win::POINT) override { return true; }
    bool ContinuesUnfocused() override { return true; }
};

// While the editor's own drag-and-drop runs, the keys typed in its text are the drag's: they type nothing,
// and Esc ends the drag.
TEST_F(TextEditTest, KeysDuringTheEditorsOwnDragAndDropAreTheDrags)
{
    auto* dragging = new DraggingTextEdit(form);
    dragging->SetParent(form);
    dragging->SetBounds(170, 10, 100, 21);
    driver.Pump();
    dragging->SetFocus();
    driver.Pump();
    const win::HWND hwnd = dragging->Handle();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 1, 10);
    driver.MouseMove(hwnd, 60, 12);
    driver.Pump();
    ASSERT_EQ(dragging->DragAndDropState(), controls::ddsInProcess);
    ASSERT_EQ(win::GetFocus(), dragging->InnerControl()->Handle()) << "the text has the focus";
    Press('A');
    EXPECT_EQ(dragging->Text(), "") << "nothing typed";
    EXPECT_EQ(dragging->DragAndDropState(), controls::ddsInProcess);
    Press(win::VK_ESCAPE);
    EXPECT_EQ(dragging->DragAndDropState(), controls::ddsNone);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 60, 12);
    driver.Pump();
    Press('A');
    EXPECT_EQ(dragging->Text(), "a") << "typed again once the drag ended";
}

TEST_F(TextEditTest, ShiftTabMovesToThePreviousControl)
{
    next->SetTabOrder(0);
    Focus();
    Press(win::VK_TAB, {win::VK_SHIFT});
    EXPECT_TRUE(next->Focused());
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(TextEditTest, CharCaseAndPasswordEchoShapeWhatIsShown)
{
    struct Case {
        gui::TEditCharCase charCase;
        editors::TclEditEchoMode echo;
        char passwordChar;
        std::string typed;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {gui::ecUpperCase, editors::eemNormal, 0, "hello", "HELLO", "HELLO"},
        {gui::ecLowerCase, editors::eemNormal, 0, "HeLLo", "hello", "hello"},
        {gui::ecNormal, editors::eemPassword, 0, "hello", "hello", "*****"},
        {gui::ecNormal, editors::eemPassword, '#', "abc", "abc", "###"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->Properties()->SetCharCase(c.charCase);
        edit->Properties()->SetEchoMode(c.echo);
        edit->Properties()->SetPasswordChar(c.passwordChar);
        edit->SetText("");
        Focus();
        Type(c.typed);
        EXPECT_EQ(edit->Text(), c.text);
        const char echoed = c.echo == editors::eemPassword ? (c.passwordChar ? c.passwordChar : '*') : char(0);
        EXPECT_EQ(Inner()->PasswordChar(), echoed) << "the EDIT window shows the echo while focused";
        next->SetFocus();
        driver.Pump();
        EXPECT_EQ(rtl::WideToAnsi(edit->Properties()->GetDisplayText(edit->EditValue(), true)), c.shown)
            << "and the unfocused text is the same row";
    }
}

TEST_F(TextEditTest, SelectionByKeys)
{
    Focus();
    Type("Hello");
    Press(win::VK_HOME, {win::VK_SHIFT});
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 5);

    Press(win::VK_END);
    Press(win::VK_LEFT, {win::VK_SHIFT});
    Press(win::VK_LEFT, {win::VK_SHIFT});
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 2);

    // Left without Shift ends at the selection's start, the key kept from the EDIT window (which would
    // go one further left from the caret at the end).
    Press(win::VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 0);
}

// A drag from the boundary after "H" to the one after "Hel" selects "el".
TEST_F(TextEditTest, ADragBetweenCharacterBoundariesSelectsWhatLiesBetween)
{
    Focus();
    Type("Hello");
    const auto boundary = [&](const std::string& prefix) {
        MemoryDC dc(1, 1);
        win::SelectObject(dc.Handle(), Inner()->Font()->Handle());
        win::SIZE size{};
        win::GetTextExtentPoint32A(dc.Handle(), prefix.data(), int(prefix.size()), &size);
        return Inner()->Left() + size.cx;
    };
    const int y = Inner()->Top() + Inner()->Height() / 2;
    driver.MouseDown(edit->Handle(), win::TestDriver::Button::Left, boundary("H"), y);
    driver.MouseMove(edit->Handle(), boundary("Hel"), y);
    driver.MouseUp(edit->Handle(), win::TestDriver::Button::Left, boundary("Hel"), y);
    driver.Pump();
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 2);
}

// A centred editor that edits left-aligned makes its inner edit anew on the first click's focus; a
// second click within the double-click time is still a double click, and one after it is none.
TEST_F(TextEditTest, ASecondClickSoonAfterTheFocusingOneIsADoubleClickThoughTheEditWasMadeAnew)
{
    struct Clicks {
        int doubles = 0;
        void Double(classes::TObject*) { ++doubles; }
    };
    struct Case {
        int pauseFromDoubleClickTime;
        int doubles;
    };
    const Case cases[] = {{-100, 1}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pauseFromDoubleClickTime);
        auto* centred = new TclTextEdit(form);
        centred->SetParent(form);
        centred->SetBounds(10, 30, 150, 21);
        centred->Properties()->Alignment()->SetHorz(gui::taCenter);
        centred->Properties()->SetUseLeftAlignmentOnEditing(true);
        Clicks clicks;
        centred->OnDblClick = classes::TNotifyEvent::Of<&Clicks::Double>(&clicks);
        next->SetFocus();
        driver.Pump();
        const win::HWND before = centred->InnerControl()->Handle();
        driver.Click(centred->Handle(), win::TestDriver::Button::Left, 40, 10);
        driver.Pump();
        ASSERT_NE(centred->InnerControl()->Handle(), before) << "made anew, left-aligned";
        driver.AdvanceBy(std::uint64_t(int(win::GetDoubleClickTime()) + c.pauseFromDoubleClickTime));
        driver.Click(centred->Handle(), win::TestDriver::Button::Left, 40, 10);
        driver.Pump();
        EXPECT_EQ(clicks.doubles, c.doubles);
        delete centred;
        driver.Pump();
    }
}

TEST_F(TextEditTest, ClipboardKeys)
{
    Focus();
    Type("Hello");
    Press(win::VK_HOME, {win::VK_SHIFT});
    Press('C', {win::VK_CONTROL});
    EXPECT_EQ(gui::Clipboard()->AsText(), "Hello");
    EXPECT_EQ(edit->Text(), "Hello");

    Press(win::VK_END);
    Press(win::VK_LEFT, {win::VK_SHIFT});
    Press(win::VK_LEFT, {win::VK_SHIFT});
    Press('X', {win::VK_CONTROL});
    EXPECT_EQ(gui::Clipboard()->AsText(), "lo");
    EXPECT_EQ(edit->Text(), "Hel");

    Press(win::VK_HOME);
    Press('V', {win::VK_CONTROL});
    EXPECT_EQ(edit->Text(), "loHel");
    EXPECT_EQ(edit->SelStart(), 2);
}

// The messages the EDIT window's menu sends: the typed clipboard keys of a read-only editor are no edits.
TEST_F(TextEditTest, AReadOnlyEditorIgnoresPasteAndCopiesOnCut)
{
    edit->SetText("abc");
    edit->Properties()->SetReadOnly(true);
    Focus();
    gui::Clipboard()->SetAsText("zz");
    win::SendMessage(Inner()->Handle(), win::WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "abc");
    edit->SelectAll();
    win::SendMessage(Inner()->Handle(), win::WM_CUT, 0, 0);
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(gui::Clipboard()->AsText(), "abc");

    edit->Properties()->SetReadOnly(false);
    edit->SelectAll();
    win::SendMessage(Inner()->Handle(), win::WM_CUT, 0, 0);
    EXPECT_EQ(edit->Text(), "") << "an editable one cuts";
}

// Either paste key goes through the editor's rules.
TEST_F(TextEditTest, PasteIsCutToMaxLength)
{
    struct Case {
        const char* name;
        win::UINT held;
        win::UINT key;
    };
    const Case cases[] = {{"Ctrl+V", win::VK_CONTROL, 'V'}, {"Shift+Insert", win::VK_SHIFT, win::VK_INSERT}};
    edit->Properties()->SetMaxLength(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText("");
        Focus();
        gui::Clipboard()->SetAsText("abcdef");
        Press(c.key, {c.held});
        EXPECT_EQ(edit->Text(), "abcde");
        EXPECT_EQ(edit->SelStart(), 5);
    }
}

// A paste inside the text keeps what the limit lets it and cuts the text after it, as it was checked; an
// undo brings back the text before it.
TEST_F(TextEditTest, APasteInsideTheTextLandsAsCheckedAndAnUndoTakesItBack)
{
    edit->Properties()->SetMaxLength(5);
    edit->SetText("abcd");
    Focus();
    edit->SetSelStart(1);
    gui::Clipboard()->SetAsText("XYZ");
    Press('V', {win::VK_CONTROL});
    EXPECT_EQ(edit->Text(), "aXYZb");
    EXPECT_EQ(edit->SelStart(), 4);
    Press('Z', {win::VK_CONTROL});
    EXPECT_EQ(edit->Text(), "abcd");
}

TEST_F(TextEditTest, UndoRestoresTheTextBeforeTypingAndRunsAfterUndo)
{
    struct Editor : TclTextEdit {
        using TclTextEdit::TclTextEdit;
        int undos = 0;
        void AfterUndo() override { ++undos; }
    };
    auto* undoing = new Editor(form);
    undoing->SetParent(form);
    undoing->SetText("ab");
    undoing->SetFocus();
    driver.Pump();
    Press(win::VK_END);
    Type("cd");
    ASSERT_EQ(undoing->Text(), "abcd");
    Press('Z', {win::VK_CONTROL});
    EXPECT_EQ(undoing->Text(), "ab");
    EXPECT_EQ(undoing->undos, 1);
}

TEST_F(TextEditTest, ValidateOnEnterShowsOneMessageKeepsTheTextAndEscapeRestores)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scoped(dialogs);
    edit->SetEditValue(rtl::Variant(std::string("old")));
    edit->Properties()->SetValidateOnEnter(true);
    Focus();
    events.setError = true;
    edit->SelectAll();
    Type("new");
    Press(win::VK_RETURN);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked().front().text, "Invalid input value. Use escape key to abandon changes.");
    EXPECT_EQ(edit->Text(), "new");
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 3);
    EXPECT_TRUE(edit->HasFocusState());
    Press(win::VK_ESCAPE);
    EXPECT_EQ(edit->Text(), "old");
    EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
    EXPECT_EQ(edit->ModifiedStateDepth(), 0);
}

TEST_F(TextEditTest, EnterWithoutBeepOnEnterNeverReachesTheEditWindow)
{
    struct Keys {
        int enters = 0;
        void Press(classes::TObject*, char& key) { enters += key == '\r'; }
    } keys;
    Inner()->OnKeyPress = gui::TKeyPressEvent::Of<&Keys::Press>(&keys);
    Focus();
    Type("a");
    for (const bool beep : {false, true}) {
        SCOPED_TRACE(beep);
        edit->SetBeepOnEnter(beep);
        keys.enters = 0;
        win::ClearSoundLog();
        Press(win::VK_RETURN);
        EXPECT_EQ(keys.enters, beep ? 1 : 0);
        EXPECT_EQ(testsupport::BeepCount(), 0);
    }
    EXPECT_EQ(edit->Text(), "a");
}

// The caret's x is compared with EM_POSFROMCHAR's; characters scrolled out to the left stand at
// negative x, which the low word holds as a large number unless it is read signed.
TEST_F(TextEditTest, CaretCharIndexWithTheFirstCharactersScrolledOut)
{
    edit->SetBounds(10, 10, 100, 21);
    const std::string text(60, 'W');
    edit->SetText(text);
    Focus();
    Press(win::VK_END);
    EXPECT_EQ(edit->CaretCharIndex(), 60);
    Press(win::VK_HOME);
    for (int i = 0; i < 45; ++i) {
        driver.PressKey(win::VK_RIGHT);
    }
    driver.Pump();
    EXPECT_EQ(edit->CaretCharIndex(), 45);
}

TEST_F(TextEditTest, WindowTextCopiesNoMoreThanTheBufferTakes)
{
    edit->SetText("abc");
    struct Case {
        win::WPARAM size;
        win::LRESULT copied;
        std::string text;
    };
    for (const Case& c : {Case{0, 0, "##"}, Case{1, 0, ""}, Case{2, 1, "a"}, Case{10, 3, "abc"}}) {
        SCOPED_TRACE(c.size);
        char buffer[16] = "##";
        EXPECT_EQ(win::SendMessage(edit->Handle(), win::WM_GETTEXT, c.size, reinterpret_cast<win::LPARAM>(buffer)),
                  c.copied);
        EXPECT_EQ(std::string(buffer), c.text);
    }
    EXPECT_EQ(win::SendMessage(edit->Handle(), win::WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(TextEditTest, WindowTextSetGoesThroughTheEditorsRules)
{
    edit->Properties()->SetCharCase(gui::ecUpperCase);
    EXPECT_EQ(win::SendMessage(edit->Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>("mixed Text")), 1);
    EXPECT_EQ(edit->Text(), "MIXED TEXT");
    EXPECT_EQ(rtl::VarToStr(edit->EditValue()), "MIXED TEXT");
}

TEST_F(TextEditTest, StoredMaxLengthClampsNegativesAndIsStoredOnlyWhenAssigned)
{
    editors::TclTextEditProperties* properties = edit->Properties();
    EXPECT_FALSE(properties->AssignedValues()->MaxLength());
    properties->SetMaxLength(-5);
    EXPECT_EQ(properties->MaxLength(), 0);
    EXPECT_TRUE(properties->AssignedValues()->MaxLength());
}

// An in-place host moves between cells on the keys that change nothing at the text's ends.
TEST_F(TextEditTest, AnArrowKeyThatMovesNothingReachesTheAfterKeyDownEvent)
{
    struct Keys {
        std::vector<win::WORD> after;
        void After(classes::TObject*, win::WORD& key, gui::TShiftState) { after.push_back(key); }
    } keys;
    edit->OnAfterKeyDown = editors::TclEditKeyEvent::Of<&Keys::After>(&keys);
    edit->SetText("ab");
    Focus();
    Press(win::VK_END);
    keys.after.clear();
    Press(win::VK_RIGHT);
    EXPECT_EQ(keys.after, std::vector<win::WORD>{win::VK_RIGHT}) << "at the end the caret stays";
    keys.after.clear();
    Press(win::VK_LEFT);
    EXPECT_TRUE(keys.after.empty()) << "the caret moved";
}

// A handler that raises leaves the editor's locks as they were.
TEST_F(TextEditTest, RaisingHandlersLeaveTheLocksBalanced)
{
    struct Raiser {
        void Change(classes::TObject*) { throw rtl::Exception("change"); }
        void NewText(classes::TObject*, const std::string&) { throw rtl::Exception("new text"); }
    } raiser;
    edit->Properties()->OnChange = classes::TNotifyEvent::Of<&Raiser::Change>(&raiser);
    edit->Properties()->OnNewLookupDisplayText = editors::TclNewLookupDisplayTextEvent::Of<&Raiser::NewText>(&raiser);
    Focus();
    for (const auto& act : std::initializer_list<std::function<void()>>{
             [&] { edit->SetText("x"); },
             [&] { edit->SetEditValue(rtl::Variant(std::string("y"))); },
             [&] {
                 edit->MarkModified(true);
                 edit->ValidateValue(true);
             },
         }) {
        try {
            act();
        } catch (const rtl::Exception&) {
        }
        EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
        EXPECT_EQ(edit->ClickLockCount(), 0);
        EXPECT_EQ(edit->ModifiedStateDepth(), 0);
        EXPECT_FALSE(edit->LookupTextChanging());
        EXPECT_FALSE(edit->UserAction());
    }
}

// Text from outside: line breaks, bytes of the upper half and a megabyte, pasted and set as window text.
TEST_F(TextEditTest, OutsideTextPassesTheEditorsRules)
{
    std::string upper;
    for (int c = 0x80; c <= 0xFF; ++c) {
        upper += char(c);
    }
    const std::string samples[] = {"ab\r\ncd", "line\nbreak", upper, std::string(1 << 20, 'm')};
    Focus();
    for (const std::string& sample : samples) {
        SCOPED_TRACE(sample.size());
        for (const int maxLength : {5, 0}) {
            edit->Properties()->SetMaxLength(maxLength);
            edit->SetText("");
            gui::Clipboard()->SetAsText(sample);
            Press('V', {win::VK_CONTROL});
            const std::string text = edit->Text();
            if (maxLength > 0) {
                EXPECT_LE(int(text.size()), maxLength);
            }
            EXPECT_EQ(sample.compare(0, text.size(), text), 0) << "what is kept is the start of the text";
            EXPECT_EQ(edit->SelStart(), int(text.size()));
        }
        edit->Properties()->SetMaxLength(0);
        EXPECT_EQ(win::SendMessage(edit->Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(sample.c_str())), 1);
        EXPECT_EQ(rtl::VarToStr(edit->EditValue()), sample);
    }
}

// Each setting of the text editor tells the editors when it changes, and only then.
TEST_F(TextEditTest, EverySettingTellsTheEditorsOnceWhenItChanges)
{
    struct Count {
        int notes = 0;
        void Changed(classes::TObject*) { ++notes; }
    } count;
    std::unique_ptr<editors::TclCustomEditProperties> made(editors::TclTextEditProperties::Create(nullptr));
    auto* p = static_cast<editors::TclTextEditProperties*>(made.get());
    p->OnPropertiesChanged = classes::TNotifyEvent::Of<&Count::Changed>(&count);
    std::bitset<256> digits;
    for (char c = '0'; c <= '9'; ++c) {
        digits.set(static_cast<unsigned char>(c));
    }
    const struct {
        const char* setting;
        std::function<void()> change;
    } cases[] = {
        {"IncrementalSearch", [&] { p->SetIncrementalSearch(false); }},
        {"RecentMode", [&] { p->SetRecentMode(true); }},
        {"ImmediateUpdateText", [&] { p->SetImmediateUpdateText(true); }},
        {"ValidChars", [&] { p->SetValidChars(digits); }},
    };
    for (const auto& c : cases) {
        count.notes = 0;
        c.change();
        EXPECT_EQ(count.notes, 1) << c.setting;
        c.change();
        EXPECT_EQ(count.notes, 1) << c.setting << " set again to the same value";
    }
}

// The inner edit freed by someone else: the editor keeps taking values and painting, now without it, and
// what it calculates is no longer read from the editor whose inner edit is gone.
TEST_F(TextEditTest, AnEditorWhoseInnerEditIsGoneTakesValuesAndPaintsWithoutIt)
{
    edit->SetEditValue(rtl::Variant("first"));
    delete edit->InnerControl();
    driver.Pump();
    ASSERT_EQ(edit->InnerControl(), nullptr);
    EXPECT_EQ(edit->InnerEdit(), nullptr);
    edit->SetEditValue(rtl::Variant("second"));
    EXPECT_EQ(rtl::VarToStr(edit->EditValue()), "second");
    EXPECT_EQ(edit->CreateViewData()->edit, nullptr);
    Focus();
    edit->Repaint();
    driver.Pump();
}

}  // namespace
}  // namespace editorstest
