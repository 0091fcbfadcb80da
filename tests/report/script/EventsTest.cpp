// Script procedures attached to the events of controls shown on a headless display and driven by the
// test driver: the arguments each relay hands over, the values it copies back, and what becomes of the
// host's events when the script lets its relays go.

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "report/script/sc_ievents.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_iobjects.h"
#include "tests/report/script/RuntimeFixture.h"
#include "tests/support/GuiLibraries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace script;
using scripttest::AddProcedure;
using scripttest::AddStatement;
using scripttest::Parameter;
using scripttest::RaisedMessage;

// Every test follows the same path: declare procedures, attach them to control events by name,
// then drive the controls or call the event directly, and compare what the procedures noted in
// calls with the controls' own state.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        script::initialize();
        driver = std::make_unique<win::TestDriver>(clock);
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        script = std::make_unique<TscScript>(nullptr);
        // Events are registered on base classes, not on TButton, TEdit or TForm, so a control
        // reaches them through its ancestors; Attach depends on that.
        TscClassVariable* control = script->AddClass(gui::TControl::StaticClass(), "TComponent");
        control->AddEvent("OnClick", RelayClassOf<TscNotifyEvent>());
        control->AddEvent("OnMouseDown", RelayClassOf<TscMouseEvent>());
        control->AddEvent("OnMouseMove", RelayClassOf<TscMouseMoveEvent>());
        control->AddEvent("OnCanResize", RelayClassOf<TscCanResizeEvent>());
        TscClassVariable* winControl = script->AddClass(gui::TWinControl::StaticClass(), "TControl");
        winControl->AddEvent("OnKeyDown", RelayClassOf<TscKeyEvent>());
        winControl->AddEvent("OnKeyPress", RelayClassOf<TscKeyPressEvent>());
        TscClassVariable* form = script->AddClass(gui::TCustomForm::StaticClass(), "TWinControl");
        form->AddEvent("OnClose", RelayClassOf<TscCloseEvent>());
        form->AddEvent("OnCloseQuery", RelayClassOf<TscCloseQueryEvent>());
        // Assigned to OnClick, whose type it does not serve.
        form->AddEvent("OnClick", RelayClassOf<TscCloseEvent>());

        // TearDown deletes the form alone: the edit and the button are constructed with it as
        // their owner and go with it.
        mainForm = new gui::TForm(gui::Application());
        mainForm->SetBounds(100, 100, 300, 200);
        edit = new gui::TEdit(mainForm);
        edit->SetBounds(10, 10, 120, 21);
        edit->SetParent(mainForm);
        button = new gui::TButton(mainForm);
        button->SetBounds(10, 50, 80, 25);
        button->SetParent(mainForm);
        mainForm->Show();
        // Works off the messages that showing the form has queued, so that they do not mix with
        // the input a test sends.
        driver->Pump();
    }
    void TearDown() override
    {
        EXPECT_TRUE(driver->Stalls().empty());
        // The form goes while the script still exists, so the script's relays outlive the controls
        // they are attached to. The library shutdown calls come last, after the script and the
        // driver are gone.
        delete mainForm;
        script.reset();
        driver.reset();
        script::finalize();
        testsupport::EndGuiLibraries();
    }

    // A procedure whose body notes its arguments (and may change them).
    TscProcVariable* Procedure(const std::string& name, std::initializer_list<Parameter> params,
                               std::function<void(TscProcVariable&)> body = {})
    {
        // The C++ lambda becomes a statement of the procedure's main block, so it runs whenever a
        // relay calls the procedure. It keeps its own copy of body, but body's by-reference
        // captures must outlive the last call.
        TscProcVariable* proc = AddProcedure(*script, name, params);
        AddStatement(proc->Program().MainBlock(), [this, proc, body] {
            std::string line;
            for (int i = 0; i < proc->Count(); ++i) {
                const rtl::Variant value = proc->Params(i)->EvaluateValue();
                // A declared parameter that received no argument shows as Null, so a missing value
                // differs from an empty text.
                line += (i ? " " : "") + (value.IsNull() ? std::string("Null") : value.ToString());
            }
            // Noted before body runs, so the line shows the arguments as they arrived: a key of 66
            // that body sets to 0 still reads 66. A nested call would also add its line before
            // body could call again.
            calls.push_back(line);
            if (body)
                body(*proc);
        });
        return proc;
    }

    // Assigns value to the event member of the control's class.
    void Attach(classes::TComponent* control, const std::string& event, const rtl::Variant& value)
    {
        // Looks for the control's own class first, then climbs to the nearest ancestor the script
        // knows. A form therefore stops at TCustomForm before TControl is considered, which
        // decides whose OnClick it gets.
        TscClassVariable* cls = script->FindClassVariable(control->ClassName());
        for (const classes::TClassInfo* c = &control->ClassType(); !cls && c; c = c->Parent())
            cls = script->FindClassVariable(c->Name());
        // A failed ASSERT returns from this helper only; the calling test goes on with the event
        // unattached.
        ASSERT_NE(cls, nullptr);
        auto* member = dynamic_cast<TscEventHelper*>(cls->FindMember(event));
        ASSERT_NE(member, nullptr) << event;
        // The member belongs to the class and is shared by its controls, so the target has to be
        // set before the assignment; otherwise the handler would go to the control used last.
        member->SetParentValue(RecordObject(control));
        member->AssignValue(value);
    }

    // Gives a control the same text that a Sender argument leaves in calls: the number of its
    // object record.
    std::string Ref(classes::TObject* object) { return std::to_string(RecordObject(object).ToInt64()); }

    rtl::VirtualClock clock{0.0, 10000};
    // Declared after the clock it installs, as scriptedDialogs is after dialogs: members are
    // destroyed in reverse, so each scope ends before the object it refers to.
    rtl::ScopedClock installed{clock};
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scriptedDialogs{dialogs};
    std::unique_ptr<win::TestDriver> driver;
    std::unique_ptr<TscScript> script;
    gui::TForm* mainForm = nullptr;
    gui::TEdit* edit = nullptr;
    gui::TButton* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventsTest, MouseAndClickRelaysPassTheirArgumentsInOrder)
{
    Procedure("Clicked", {{"Sender"}});
    Procedure("Down", {{"Sender"}, {"Button"}, {"Shift"}, {"X"}, {"Y"}});
    Procedure("Moved", {{"Sender"}, {"Shift"}, {"X"}, {"Y"}});
    Attach(button, "OnClick", "Clicked");
    // Written in lower case on purpose of the lookup: member names match without regard to case,
    // as script identifiers do.
    Attach(edit, "onmousedown", "Down");
    Attach(edit, "OnMouseMove", "Moved");
    driver->MouseMove(edit->Handle(), 11, 12);
    // The middle button: the right one would open the edit's context menu.
    driver->MouseDown(edit->Handle(), win::TestDriver::Button::Middle, 7, 9);
    driver->MouseUp(edit->Handle(), win::TestDriver::Button::Middle, 7, 9);
    driver->Click(button->Handle(), win::TestDriver::Button::Left, 5, 5);
    driver->Pump();
    // Shift arrives as a set of bits, one per state. The pressed button is already in it on the
    // way down, while the earlier move, with no button held, passes 0.
    const std::string middleDown = std::to_string(1 << gui::ssMiddle);
    EXPECT_EQ(calls, (std::vector<std::string>{Ref(edit) + " 0 11 12",
                                               Ref(edit) + " " + std::to_string(gui::mbMiddle) + " " + middleDown + " 7 9",
                                               Ref(button)}));
}

TEST_F(EventsTest, KeyRelaysCopyTheKeyBack)
{
    Procedure("KeyDown", {{"Sender"}, {"Key", true}, {"Shift"}}, [](TscProcVariable& p) {
        // None of the typed letters below has this key code, so the branch is reached by the
        // direct call at the end of the test.
        if (p.Params(1)->EvaluateValue().ToInteger() == 'B')
            p.Params(1)->AssignValue(0);
    });
    Procedure("KeyPress", {{"Sender"}, {"Key", true}}, [](TscProcVariable& p) {
        const std::string key = p.Params(1)->EvaluateValue().ToString();
        if (key == "x")
            p.Params(1)->AssignValue(std::string(1, '\0'));
        else if (key == "y")
            p.Params(1)->AssignValue("Z");
    });
    Attach(edit, "OnKeyDown", "KeyDown");
    Attach(edit, "OnKeyPress", "KeyPress");
    // TypeChar takes no window handle, so the edit needs the focus to receive the keys.
    edit->SetFocus();
    driver->Pump();
    // One typed character gives two calls: OnKeyDown gets the key code, 65 here, and then
    // OnKeyPress gets the character a.
    driver->TypeChar('a', 'A');
    driver->TypeChar('x', 'X');
    driver->TypeChar('y', 'Y');
    driver->Pump();
    // A key press whose Key became #0 types nothing; one changed to Z types Z.
    EXPECT_EQ(edit->GetText(), "aZ");
    EXPECT_EQ(calls, (std::vector<std::string>{Ref(edit) + " 65 0", Ref(edit) + " a", Ref(edit) + " 88 0",
                                               Ref(edit) + " x", Ref(edit) + " 89 0", Ref(edit) + " y"}));
    // The host's own variable receives the value the procedure left.
    win::WORD key = 'B';
    edit->OnKeyDown(edit, key, gui::TShiftState(1 << gui::ssShift));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(calls.back(), Ref(edit) + " 66 " + std::to_string(1 << gui::ssShift));
}

TEST_F(EventsTest, CloseRelaysDecideWhetherAndHowTheFormCloses)
{
    // The procedure captures this by reference, so the same handler refuses the first close and
    // permits the second.
    bool allow = false;
    Procedure("CloseQuery", {{"Sender"}, {"CanClose", true}},
              [&](TscProcVariable& p) { p.Params(1)->AssignValue(allow); });
    Procedure("Close", {{"Sender"}, {"Action", true}}, [](TscProcVariable& p) { p.Params(1)->AssignValue(int(gui::caHide)); });
    Attach(mainForm, "OnCloseQuery", "CloseQuery");
    Attach(mainForm, "OnClose", "Close");
    mainForm->Close();
    driver->Pump();
    EXPECT_TRUE(mainForm->Visible());
    // A single line proves that the refused query ended the close: OnClose was not called.
    EXPECT_EQ(calls, std::vector<std::string>{Ref(mainForm) + " True"});
    allow = true;
    mainForm->Close();
    driver->Pump();
    EXPECT_FALSE(mainForm->Visible());
    // The second attempt adds two lines, the query and then the close, to the one left by the
    // refusal.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].substr(0, Ref(mainForm).size()), Ref(mainForm));

    // The action the procedure leaves is the host's; an ordinal no action has leaves it alone.
    gui::TCloseAction action = gui::caFree;
    // Calling the event directly exposes the variable the relay writes to, which Close() keeps to
    // itself.
    mainForm->OnClose(mainForm, action);
    EXPECT_EQ(action, gui::caHide);
    script->FindLocal("Close")->SetReadOnly(true);
    TscProcVariable* odd = Procedure("Odd", {{"Sender"}, {"Action", true}}, [](TscProcVariable& p) { p.Params(1)->AssignValue(9); });
    Attach(mainForm, "OnClose", "Odd");
    action = gui::caFree;
    mainForm->OnClose(mainForm, action);
    EXPECT_EQ(action, gui::caFree);
    // The call has to finish normally although the value it left was not taken over.
    EXPECT_FALSE(odd->Executing());
}

TEST_F(EventsTest, CanResizeChangesTheSizeTheHostApplies)
{
    Procedure("Sizing", {{"Sender"}, {"NewWidth", true}, {"NewHeight", true}, {"Resize", true}}, [](TscProcVariable& p) {
        p.Params(1)->AssignValue(p.Params(1)->EvaluateValue() / rtl::Variant(2));
        p.Params(2)->AssignValue(33);
    });
    Attach(button, "OnCanResize", "Sizing");
    // Asks for 200 by 40. The procedure halves the width to 100 and sets the height to 33; Resize
    // stays True, so the changed size is applied.
    button->SetBounds(10, 50, 200, 40);
    EXPECT_EQ(calls, std::vector<std::string>{Ref(button) + " 200 40 True"});
    EXPECT_EQ(button->Width(), 100);
    EXPECT_EQ(button->Height(), 33);

    Procedure("Refuse", {{"Sender"}, {"NewWidth"}, {"NewHeight"}, {"Resize", true}},
              [](TscProcVariable& p) { p.Params(3)->AssignValue(false); });
    // Replaces the Sizing handler. With Resize set to False the requested 150 by 60 is dropped and
    // the previous 100 by 33 remains.
    Attach(button, "OnCanResize", "Refuse");
    button->SetBounds(10, 50, 150, 60);
    EXPECT_EQ(button->Width(), 100);
    EXPECT_EQ(button->Height(), 33);
}

TEST_F(EventsTest, AHandlerAlreadyRunningIsNotCalledAgain)
{
    // The body clicks the button that is running it. The inner click has to be ignored, or the
    // procedure would call itself without end.
    Procedure("Clicked", {{"Sender"}}, [this](TscProcVariable&) { button->Click(); });
    Attach(button, "OnClick", "Clicked");
    button->Click();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventsTest, ProceduresTakeAsManyArgumentsAsTheyDeclare)
{
    Procedure("Few", {{"Sender"}, {"Button"}});
    Procedure("Many", {{"Sender"}, {"A"}, {"B"}});
    Attach(edit, "OnMouseDown", "Few");
    Attach(button, "OnClick", "Many");
    driver->Click(edit->Handle(), win::TestDriver::Button::Left, 3, 3);
    driver->Pump();
    button->Click();
    // Few declares two of the five mouse arguments and gets the first two, with 0 for the left
    // button; Many declares two more than a click supplies and finds Null in them.
    EXPECT_EQ(calls, (std::vector<std::string>{Ref(edit) + " 0", Ref(button) + " Null Null"}));
}

TEST_F(EventsTest, ClearingTheScriptEmptiesTheHostsEvents)
{
    Procedure("Clicked", {{"Sender"}});
    Procedure("KeyPress", {{"Sender"}, {"Key", true}});
    Attach(button, "OnClick", "Clicked");
    Attach(edit, "OnKeyPress", "KeyPress");
    // Makes sure the event was set, so that finding it empty after Clear means something.
    EXPECT_TRUE(bool(button->OnClick));
    script->Clear();
    EXPECT_FALSE(bool(button->OnClick));
    EXPECT_FALSE(bool(edit->OnKeyPress));
    button->Click();
    edit->SetFocus();
    // With the handler gone the edit must still type the character as usual.
    driver->TypeChar('q', 'Q');
    driver->Pump();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(edit->GetText(), "q");
}

TEST_F(EventsTest, ProceduresRemovedByTheirOwnerTakeTheirEventsAlong)
{
    int report = 0;
    script->SetCurrentOwner(&report);
    Procedure("Clicked", {{"Sender"}});
    // Reset before attaching, so that the procedure belongs to the report while what Attach
    // creates does not. The address of the local integer serves merely as the owner's identity.
    script->SetCurrentOwner(nullptr);
    Attach(button, "OnClick", "Clicked");
    // The relay stays in the table, its procedure goes.
    script->ClearItems(&report);
    EXPECT_FALSE(bool(button->OnClick));
    button->Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsTest, AHostFreedFirstIsLeftAlone)
{
    Procedure("Clicked", {{"Sender"}});
    Attach(button, "OnClick", "Clicked");
    delete button;
    button = nullptr;
    // The relay still refers to a button that no longer exists; Clear must not write to its event.
    // Getting past this call is the whole test.
    script->Clear();
    SUCCEED();
}

TEST_F(EventsTest, NilClearsAndOnlyProceduresAttach)
{
    Procedure("Clicked", {{"Sender"}});
    script->AddVariable("Counter", "", 0);
    Attach(button, "OnClick", "Clicked");
    // Zero acts as nil. The handler is attached again before the Null case so that each value has
    // something to clear.
    Attach(button, "OnClick", 0);
    EXPECT_FALSE(bool(button->OnClick));
    Attach(button, "OnClick", "Clicked");
    Attach(button, "OnClick", rtl::Variant::Null());
    EXPECT_FALSE(bool(button->OnClick));
    // Counter exists but is a variable, and Nobody is not declared at all; both names end in the
    // same error.
    EXPECT_EQ(RaisedMessage([&] { Attach(button, "OnClick", "Counter"); }), "Event handler must be a procedure");
    EXPECT_EQ(RaisedMessage([&] { Attach(button, "OnClick", "Nobody"); }), "Event handler must be a procedure");
    EXPECT_FALSE(bool(button->OnClick));
    // A relay of another event type is not installed.
    Procedure("Close", {{"Sender"}, {"Action"}});
    // The form's class has its own OnClick registered with a close relay, and Attach finds it
    // before TControl's. Close is a valid procedure, so the mismatch of event types is what raises
    // the error.
    EXPECT_EQ(RaisedMessage([&] { Attach(mainForm, "OnClick", "Close"); }), "Invalid property value");
    EXPECT_FALSE(bool(mainForm->OnClick));
    EXPECT_EQ(script->FindClassVariable("TControl")->FindMember("OnClick")->EvaluateValue().ToString(), "");
}

}  // namespace
