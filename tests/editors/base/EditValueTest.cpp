// The editor base's value model on the test editor: the value lock, equal values, locked change events,
// an in-place editor's flags inside its events, validation once per edit and with an error, Reset, the
// repository item, validation by code; validation as a user meets it (a message box, the focus back,
// a beep, Escape restoring the value), and when the focus leaves for the editor's own form or an accepted
// modal form closes; the styles and view info an editor has; a handler that raises or frees the editor.

#include "tests/editors/TestEditor.h"
#include "tests/support/DialogLog.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditStyles.h"

#include "platform/classes/Guids.h"
#include "platform/gui/controls/Edit.h"
#include "platform/services/DialogService.h"
#include "platform/services/Sound.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <functional>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

// Puts the editor under test and a plain edit control on one form. The second control gives the
// focus somewhere to go, which the tests use to end an entry into the editor.
class EditValueTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 120);
        edit = new TTestEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 121, 21);
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(10, 60, 100, 21);
        events.Attach(edit);
        // Messages caused by building the form are handled here, so a test starts from a settled
        // window.
        driver.Pump();
    }

    // Both controls are created with the form as their owner, so the tests do not free them.
    TTestEdit* edit = nullptr;
    gui::TEdit* next = nullptr;
    EditEvents events;
};

TEST_F(EditValueTest, TheValueLockEqualValuesAndNumbersOfTwoKinds)
{
    // A value set under the lock is dropped, not kept for later. The single change counted after
    // 1.0 is set confirms it: a delayed 5 would have added another.
    edit->LockValueChange(true);
    edit->SetEditValue(rtl::Variant(5));
    EXPECT_TRUE(rtl::VarIsNull(edit->EditValue())) << "locked";
    edit->LockValueChange(false);
    // If the count could fall to -1, the next lock would only bring it back to 0 and protect
    // nothing.
    edit->LockValueChange(false);
    EXPECT_EQ(edit->ValueChangeLockCount(), 0) << "an unlock at 0 is ignored";

    edit->SetEditValue(rtl::Variant(1.0));
    EXPECT_EQ(events.valueChanges, 1);
    // The expected numbers are running totals that start from the 1 above, so the order of the
    // rows matters. Integer 1 equals 1.0 and raises no event, while the text "1" is a different
    // value and takes the total to 2.
    const struct {
        const char* what;
        rtl::Variant value;
        int valueChanges;
    } cases[] = {
        {"the same double", rtl::Variant(1.0), 1},
        {"integer 1 over 1.0", rtl::Variant(1), 1},
        {"a text", rtl::Variant(std::string("1")), 2},
    };
    for (const auto& c : cases) {
        edit->SetEditValue(c.value);
        EXPECT_EQ(events.valueChanges, c.valueChanges) << c.what;
    }
    EXPECT_EQ(events.changes, 0) << "the test properties keep OnChange apart from the value";
}

TEST_F(EditValueTest, LockedChangeEventsFireOnceAtTheUnlockWithFiringAndNotWithout)
{
    // The four texts all differ, so each call is a real change; an equal value would raise no
    // event and prove nothing. Two changes under the lock give one event at the unlock when firing
    // is asked for, and none when it is not.
    for (const bool fire : {true, false}) {
        events.valueChanges = 0;
        edit->LockChangeEvents(true);
        edit->SetEditValue(rtl::Variant(std::string(fire ? "a" : "c")));
        edit->SetEditValue(rtl::Variant(std::string(fire ? "b" : "d")));
        EXPECT_EQ(events.valueChanges, 0) << "pending while locked";
        edit->LockChangeEvents(false, fire);
        EXPECT_EQ(events.valueChanges, fire ? 1 : 0) << (fire ? "with firing" : "without");
    }
    // An unlock without a lock leaves the count at 0, the same rule the value lock follows.
    edit->LockChangeEvents(false);
    EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
}

TEST_F(EditValueTest, AnInPlaceEditorSeesBothFlagsOnInsideItsEventsAndItsOwnAfter)
{
    // The second argument makes the editor an in-place one.
    auto* inPlace = new TTestEdit(form, true);
    inPlace->SetParent(form);
    inPlace->SetBounds(150, 10, 100, 21);
    EditEvents inPlaceEvents;
    inPlaceEvents.Attach(inPlace);
    driver.Pump();
    ASSERT_FALSE(inPlace->Modified());
    inPlace->SetEditValue(rtl::Variant(std::string("x")));
    EXPECT_EQ(inPlaceEvents.valueChanges, 1);
    // Both flags were read inside the handler. They are on there only for the length of the event;
    // afterwards the editor's own flags are back, and a depth of 0 shows that the saved state was
    // taken off the stack.
    EXPECT_TRUE(inPlaceEvents.modifiedInside);
    EXPECT_TRUE(inPlaceEvents.modifiedAfterEnterInside);
    EXPECT_FALSE(inPlace->Modified()) << "the value set by code: its own flags after";
    EXPECT_FALSE(inPlace->ModifiedAfterEnter());
    EXPECT_EQ(inPlace->ModifiedStateDepth(), 0);
    delete inPlace;
}

TEST_F(EditValueTest, ValidationRunsOncePerEditAndAnErrorKeepsTheOldDisplay)
{
    edit->SetFocus();
    driver.Pump();
    driver.TypeChar('a');
    driver.Pump();
    ASSERT_TRUE(edit->ModifiedAfterEnter());
    // The first call runs OnValidate. The second returns true without running it, because the
    // value has not changed since; typing 'b' below makes the value due for validation again.
    EXPECT_TRUE(edit->ValidateValue(false));
    EXPECT_TRUE(edit->ValidateValue(false));
    EXPECT_EQ(events.validations, 1) << "validated until the user changes the value";

    driver.TypeChar('b');
    driver.Pump();
    events.setError = true;
    // With false the refusal comes back as the result; with true, as in the next call, the same
    // refusal is raised as an exception.
    EXPECT_FALSE(edit->ValidateValue(false));
    EXPECT_EQ(edit->GetDisplayText(), "ab") << "the display the editor showed";
    try {
        edit->ValidateValue(true);
        ADD_FAILURE() << "no error raised";
    } catch (const EclEditValidationError& error) {
        // The exception's text has no full stop at the end, whereas the message box in the
        // refused-value test shows the same sentence with one. The two strings are not
        // interchangeable.
        EXPECT_EQ(std::string(error.what()), "Invalid input value. Use escape key to abandon changes");
    }
    // Both refusals, the returned one and the raised one, must have released the change event
    // lock.
    EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
}

TEST_F(EditValueTest, ResetBringsBackTheValueOfTheEntryOnlyAfterAChange)
{
    edit->SetEditValue(rtl::Variant(std::string("saved")));
    edit->SetFocus();
    driver.Pump();
    edit->Reset();
    EXPECT_EQ(edit->GetDisplayText(), "saved") << "nothing modified: nothing to reset";
    driver.TypeChar('!');
    driver.Pump();
    ASSERT_EQ(edit->GetDisplayText(), "saved!");
    // The typed '!' was appended to the text, and Reset goes back to the value held when the focus
    // came in. Only the flag for this entry is cleared by it; Modified is still on afterwards.
    edit->Reset();
    EXPECT_EQ(edit->GetDisplayText(), "saved");
    EXPECT_TRUE(edit->Modified());
    EXPECT_FALSE(edit->ModifiedAfterEnter());
}

TEST_F(EditValueTest, AnUnrelatedRepositoryItemIsRefusedAndAFreedOneIsForgotten)
{
    // An item of the general base class does not suit this editor. It is refused with an
    // exception, and the editor is left without an item instead of half attached.
    auto* unrelated = new TclEditRepositoryItem(form);
    try {
        edit->SetRepositoryItem(unrelated);
        ADD_FAILURE() << "accepted";
    } catch (const EclEditError& error) {
        EXPECT_EQ(std::string(error.what()), "The repository item is not acceptable");
    }
    EXPECT_EQ(edit->RepositoryItem(), nullptr);
    auto* item = new TTestRepositoryItem(form);
    edit->SetRepositoryItem(item);
    EXPECT_EQ(edit->RepositoryItem(), item);
    EXPECT_EQ(edit->ActiveProperties(), item->Properties());
    // The item is freed while the editor still uses it. The editor has to drop its pointer and
    // return to its own properties, or both would refer to freed memory.
    delete item;
    EXPECT_EQ(edit->RepositoryItem(), nullptr);
    EXPECT_EQ(edit->ActiveProperties(), edit->Properties());
    // The editor hears its own settings again, and they have the binding's defaults back.
    EXPECT_NE(edit->Properties()->DefaultValuesProvider(), nullptr);
    // The editor starts out opaque, so the change below can only come from its own properties
    // reaching it again.
    ASSERT_FALSE(edit->Transparent());
    edit->Properties()->SetTransparent(true);
    EXPECT_TRUE(edit->Transparent());
    delete unrelated;
}

// The binding's provider answers a query for its interface by the identity the interface is published
// with.
TEST_F(EditValueTest, TheDefaultValuesProviderAnswersByItsPublishedIdentity)
{
    // Callers find the interface by this identity, so changing the value would break their queries
    // even though everything still compiles.
    EXPECT_EQ(classes::GUIDToString(IclEditDefaultValuesProvider::IID), "{AE727882-6FDF-4E3A-AB35-E58AB28EFE7B}");
    IclEditDefaultValuesProvider* provider = edit->DataBinding()->DefaultValuesProvider();
    ASSERT_NE(provider, nullptr);
    void* found = nullptr;
    EXPECT_EQ(provider->QueryInterface(IclEditDefaultValuesProvider::IID, &found), classes::S_OK);
    EXPECT_EQ(found, static_cast<void*>(provider));
}

// With a repository item the item's settings are the ones in force, yet the editor's own OnValidate still
// runs first, and the value it refuses stays refused.
TEST_F(EditValueTest, TheEditorsOwnOnValidateRunsBesideARepositoryItem)
{
    auto* item = new TTestRepositoryItem(form);
    edit->SetRepositoryItem(item);
    edit->SetFocus();
    driver.Pump();
    driver.TypeChar('a');
    driver.Pump();
    events.setError = true;
    EXPECT_FALSE(edit->ValidateValue(false));
    EXPECT_EQ(events.validations, 1);
}

TEST_F(EditValueTest, ValidationByCodeOfAnUnfocusedEditorEndsItsEdit)
{
    edit->SetFocus();
    driver.Pump();
    driver.TypeChar('q');
    driver.Pump();
    next->SetFocus();
    driver.Pump();
    // The entry that took the 'q' ended when the focus moved on. The editor is marked again
    // without the focus, so that the validation below has an edit to end.
    edit->MarkModified(true);
    ASSERT_FALSE(edit->HasFocusState());
    EXPECT_TRUE(edit->ValidateValue(true));
    EXPECT_FALSE(edit->ModifiedAfterEnter());
}

// The user types into the focused editor, its validation refuses the value, and Tab tries to leave.
TEST_F(EditValueTest, ARefusedValueShowsTheMessageRefocusesSelectsAndBeepsOnceAndEscapeRestores)
{
    for (const bool beep : {true, false}) {
        SCOPED_TRACE(beep ? "BeepOnError" : "silent");
        // The scripted dialogs take the place of real message boxes, which would wait for a user.
        // They are declared before the scoped service that refers to them and therefore outlive
        // it.
        win::ScriptedDialogs dialogs;
        win::ScopedDialogService scoped(dialogs);
        edit->Properties()->SetBeepOnError(beep);
        edit->SetEditValue(rtl::Variant(std::string("v")));
        edit->SetFocus();
        driver.Pump();
        events.setError = true;
        // The log is cleared in every pass, so that the beep count covers this refusal alone.
        win::ClearSoundLog();
        driver.TypeChar('x');
        driver.Pump();
        driver.PressKey(win::VK_TAB);
        driver.Pump();
        // Exactly one message, although the refusal also moves the focus back to the editor: that
        // return must not start a second validation.
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked().front().text, "Invalid input value. Use escape key to abandon changes.");
        EXPECT_TRUE(edit->HasFocusState()) << "the focus is back";
        // The refused text stays as typed, "v" plus "x", so that the user can correct it instead
        // of starting over.
        EXPECT_EQ(edit->GetDisplayText(), "vx");
        EXPECT_TRUE(edit->ModifiedAfterEnter());
        EXPECT_EQ(testsupport::BeepCount(), beep ? 1 : 0);
        EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
        EXPECT_EQ(edit->ModifiedStateDepth(), 0);

        std::string pressed;
        struct Keys {
            std::string* pressed;
            void Press(classes::TObject*, char& key) { *pressed += key; }
        } keys{&pressed};
        edit->OnKeyPress = gui::TKeyPressEvent::Of<&Keys::Press>(&keys);
        // The refusal has to be off before the focus moves on below, or leaving the editor would
        // be stopped again.
        events.setError = false;
        driver.PressKey(win::VK_ESCAPE);
        driver.Pump();
        EXPECT_EQ(edit->GetDisplayText(), "v") << "the value saved on entry";
        EXPECT_EQ(pressed.find('\x1B'), std::string::npos) << "the Escape character never reaches OnKeyPress";
        // The handler points at keys and pressed, which end with this pass, so it is removed while
        // they still exist.
        edit->OnKeyPress = nullptr;
        next->SetFocus();
        driver.Pump();
    }
}

// Alone on its form, the editor has no control to hand the focus to: losing it to the form's own window
// validates the value; losing it to another window does not.
TEST_F(EditValueTest, LosingTheFocusToItsOwnFormValidatesAnEditorThatIsAlone)
{
    for (const bool toOwnForm : {true, false}) {
        SCOPED_TRACE(toOwnForm ? "to its own form" : "to another form");
        auto* window = new gui::TForm(nullptr);
        window->SetBorderStyle(gui::bsNone);
        window->SetBounds(450, 100, 200, 80);
        auto* lone = new TTestEdit(window);
        lone->SetParent(window);
        lone->SetBounds(10, 10, 121, 21);
        EditEvents loneEvents;
        loneEvents.Attach(lone);
        window->Show();
        lone->SetFocus();
        driver.Pump();
        driver.TypeChar('x');
        driver.Pump();
        // The focus is given to a window directly and not through a control's SetFocus, since the
        // form's own window is the target in the first pass.
        win::SetFocus(toOwnForm ? window->Handle() : next->Handle());
        driver.Pump();
        EXPECT_EQ(loneEvents.validations, toOwnForm ? 1 : 0);
        // Without validation the edit is still pending, so the flag stays on. Losing the focus to
        // its own form validates once and clears it.
        EXPECT_EQ(lone->ModifiedAfterEnter(), !toOwnForm);
        // The form has no owner and must be freed here; the editor it owns goes with it.
        delete window;
    }
}

// A modal form closed with a result other than Cancel validates its focused editor as it hides.
TEST_F(EditValueTest, AModalFormAcceptedValidatesItsEditorAndCancelledDoesNot)
{
    for (const gui::TModalResult result : {gui::mrOk, gui::mrCancel}) {
        SCOPED_TRACE(result);
        auto* dialog = new gui::TForm(nullptr);
        dialog->SetBounds(450, 100, 200, 100);
        auto* dialogEdit = new TTestEdit(dialog);
        dialogEdit->SetParent(dialog);
        dialogEdit->SetBounds(10, 10, 121, 21);
        // A second control keeps this case apart from the previous test, where the editor is alone
        // on its form.
        auto* neighbour = new gui::TEdit(dialog);
        neighbour->SetParent(dialog);
        neighbour->SetBounds(10, 40, 100, 21);
        EditEvents dialogEvents;
        dialogEvents.Attach(dialogEdit);
        const std::uint64_t now = clock.TickCount64();
        // ShowModal does not return until the form has a result, so the typing and the closing are
        // scheduled beforehand. They run inside its message loop, the typing at 100 ms and the
        // result at 200 ms.
        driver.At(now + 100, [&] {
            dialogEdit->SetFocus();
            driver.TypeChar('x');
        });
        driver.At(now + 200, [&] { dialog->SetModalResult(result); });
        EXPECT_EQ(dialog->ShowModal(), result);
        EXPECT_EQ(dialogEvents.validations, result == gui::mrOk ? 1 : 0);
        delete dialog;
    }
}

TEST_F(EditValueTest, AnEditorHasEditStylesAndAnEditViewInfoAndAnInPlaceOneNoFallbacks)
{
    EXPECT_NE(dynamic_cast<TclEditStyle*>(edit->Style()), nullptr);
    EXPECT_NE(dynamic_cast<TclEditStyle*>(edit->Styles()->Hot()), nullptr);
    EXPECT_NE(dynamic_cast<TclCustomEditViewInfo*>(edit->ViewInfo()), nullptr);
    EXPECT_EQ(edit->Style()->BaseStyle()->StyleController(), nullptr) << "the fallback does not show";
    EXPECT_NE(clDefaultEditStyleController(), nullptr);

    form->SetColor(gui::clAqua);
    auto* inPlace = new TTestEdit(form, true);
    inPlace->SetParent(form);
    EXPECT_FALSE(inPlace->ParentColor());
    // Counted while the in-place editor still exists: it must not have registered with the default
    // styles. The one listener is the fixture's editor.
    EXPECT_EQ(clDefaultEditStyleController()->ListenerCount(), 1) << "the standalone editor only";
    delete inPlace;
}

// A handler that raises leaves the locks and the stack balanced; one that frees the editor ends there.
TEST_F(EditValueTest, AHandlerThatRaisesOrFreesTheEditorLeavesNothingBehind)
{
    auto* inPlace = new TTestEdit(form, true);
    inPlace->SetParent(form);
    EditEvents inPlaceEvents;
    inPlaceEvents.Attach(inPlace);
    struct Raiser {
        void Raise(classes::TObject*) { throw EclEditError("handler"); }
    } raiser;
    inPlace->Properties()->OnEditValueChanged = classes::TNotifyEvent::Of<&Raiser::Raise>(&raiser);
    // The exception passes through SetEditValue to the caller. On its way it must undo the
    // modified state pushed for the event and release the click lock.
    EXPECT_THROW(inPlace->SetEditValue(rtl::Variant(std::string("a"))), EclEditError);
    EXPECT_EQ(inPlace->ModifiedStateDepth(), 0);
    EXPECT_EQ(inPlace->ClickLockCount(), 0);

    struct Freer {
        TTestEdit* victim;
        // The editor is destroyed in the middle of its own SetEditValue, so nothing after the
        // event may touch its members.
        void Free(classes::TObject*) { delete victim; }
    } freer{inPlace};
    inPlace->Properties()->OnEditValueChanged = classes::TNotifyEvent::Of<&Freer::Free>(&freer);
    // Nothing is checked or freed afterwards, because inPlace no longer points at an object. The
    // test passes if the call simply returns.
    inPlace->SetEditValue(rtl::Variant(std::string("b")));
}

// Each of the editor's handlers raising in turn, from the step that fires it: the exception reaches the
// caller or the application's message box, and every lock, the modified-state stack and the posting
// flag are as they were.
TEST_F(EditValueTest, EveryHandlerThatRaisesLeavesTheLocksAndTheStackBalanced)
{
    // One method for each event signature, all of them raising the same exception; Notify serves
    // every plain notification event.
    struct Raiser {
        void Notify(classes::TObject*) { throw EclEditError("handler"); }
        void Validate(classes::TObject*, rtl::Variant&, std::string&, bool&) { throw EclEditError("handler"); }
        void Editing(classes::TObject*, bool&) { throw EclEditError("handler"); }
        void Button(classes::TObject*, int) { throw EclEditError("handler"); }
    } raiser;
    // Room for a button: auto-sized, the base editor would be its frame alone.
    edit->SetAutoSize(false);
    edit->SetHeight(21);
    TclEditButton* button = edit->Properties()->Buttons()->Add();
    button->SetKind(bkEllipsis);
    driver.Pump();
    // A copy of the button's bounds, taken after the pump so that the new button has already been
    // laid out.
    const win::RECT b = edit->EditViewInfo()->buttons.at(0)->bounds;
    TclCustomEditProperties* properties = edit->Properties();
    // The character is only sent here. The caller decides when it is handled, by a pump of its own
    // or by the one after fire in the loop.
    const auto typeIntoEditor = [&] {
        edit->SetFocus();
        driver.Pump();
        driver.TypeChar('x');
    };
    // attach installs the raising handler and fire takes the step that reaches it. They are
    // separate so that only the step itself runs inside the try block.
    struct Case {
        const char* handler;
        std::function<void()> attach;
        std::function<void()> fire;
    };
    const Case cases[] = {
        {"OnButtonClick", [&] { properties->OnButtonClick = TclEditButtonClickEvent::Of<&Raiser::Button>(&raiser); },
         [&] { driver.Click(edit->Handle(), win::TestDriver::Button::Left, b.left + 3, b.top + 3); }},
        {"OnChange", [&] { properties->OnChange = classes::TNotifyEvent::Of<&Raiser::Notify>(&raiser); },
         [&] {
             typeIntoEditor();
             // The notification is called directly, because on this editor a changed value does
             // not raise OnChange by itself.
             edit->HandleInnerEditChange(nullptr);
         }},
        {"OnEditValueChanged",
         [&] { properties->OnEditValueChanged = classes::TNotifyEvent::Of<&Raiser::Notify>(&raiser); },
         [&] { edit->SetEditValue(rtl::Variant(std::string("code"))); }},
        {"OnValidate", [&] { properties->OnValidate = TclEditValidateEvent::Of<&Raiser::Validate>(&raiser); },
         [&] {
             typeIntoEditor();
             // The 'x' must be handled before Tab is pressed; the validation on leaving needs a
             // change made by the user.
             driver.Pump();
             driver.PressKey(win::VK_TAB);
         }},
        {"OnEditing", [&] { edit->OnEditing = TclEditEditingEvent::Of<&Raiser::Editing>(&raiser); }, typeIntoEditor},
        {"OnEnter", [&] { edit->OnEnter = classes::TNotifyEvent::Of<&Raiser::Notify>(&raiser); },
         [&] { edit->SetFocus(); }},
        {"OnExit", [&] { edit->OnExit = classes::TNotifyEvent::Of<&Raiser::Notify>(&raiser); },
         [&] {
             edit->SetFocus();
             // The editor has to hold the focus before it can lose it, so the entry is completed
             // first.
             driver.Pump();
             next->SetFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        win::ScriptedDialogs dialogs;
        win::ScopedDialogService scoped(dialogs);
        // Each case starts with the recording handlers attached again. The three events that
        // belong to the editor itself are cleared by hand, so no raiser from an earlier case is
        // left on them.
        events.Attach(edit);
        edit->OnEditing = nullptr;
        edit->OnEnter = nullptr;
        edit->OnExit = nullptr;
        c.attach();
        bool raised = false;
        try {
            c.fire();
            driver.Pump();
        } catch (const EclEditError&) {
            raised = true;
        }
        // Depending on the path, the exception either reaches this code or is caught by the
        // application and shown in a message box. One of the two must have happened, or the checks
        // below would prove nothing.
        EXPECT_TRUE(raised || !dialogs.Asked().empty()) << "the handler never ran";
        EXPECT_EQ(edit->ChangeEventsLockCount(), 0);
        EXPECT_EQ(edit->ClickLockCount(), 0);
        EXPECT_EQ(edit->ValueChangeLockCount(), 0);
        EXPECT_EQ(edit->ModifiedStateDepth(), 0);
        EXPECT_FALSE(edit->Posting());
        // The raisers come off before the focus moves, since leaving the editor would otherwise
        // set off OnExit again.
        edit->OnEnter = nullptr;
        edit->OnExit = nullptr;
        events.Attach(edit);
        try {
            // Taking the focus away makes the next case's SetFocus a real entry. The move is only
            // preparation, so an editor error during it is ignored.
            next->SetFocus();
            driver.Pump();
        } catch (const EclEditError&) {
        }
    }
}

// A click left of the editor's origin keeps its vertical coordinate.
TEST_F(EditValueTest, ActivationByAMouseClickLeftOfTheEditorKeepsItsPoint)
{
    auto* inPlace = new TTestEdit(form, true);
    inPlace->SetParent(form);
    inPlace->SetBounds(150, 10, 100, 21);
    driver.Pump();
    struct Where {
        // The point starts at (0, 0), so a handler that is never called fails both checks.
        win::POINT p{};
        void Down(classes::TObject*, gui::TMouseButton, gui::TShiftState, int x, int y) { p = {x, y}; }
    } where;
    inPlace->OnMouseDown = gui::TMouseEvent::Of<&Where::Down>(&where);
    std::unique_ptr<TclCustomEditData> data;
    // The point is given in the form's coordinates and the editor stands at (150, 10), so it
    // arrives as 147 - 150 = -3 and 15 - 10 = 5. Windows mouse messages pack x and y into one
    // parameter, 16 bits each. A negative x must be cut to its low word, 0xFFFD, before packing,
    // or its sign bits would overwrite y.
    inPlace->ActivateByMouse(gui::TShiftState(1u << gui::ssLeft), 147, 15, data);
    EXPECT_EQ(where.p.x, -3);
    EXPECT_EQ(where.p.y, 5);
    delete inPlace;
}

}  // namespace
}  // namespace editorstest
