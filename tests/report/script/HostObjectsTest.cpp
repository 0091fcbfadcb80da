// Scripts against the host's windows, pictures and dialogs on a headless display: a form the script
// makes with a button the test driver clicks, a form that refuses to close, a bitmap's pixels, and the
// message, input and file dialogs answered by the scripted dialog service.

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/StatusBar.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"
#include "tests/report/script/RunFixture.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/ScratchFolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace scripttest {
namespace {

// Runs script programs that create forms, controls, bitmaps, metafiles and dialogs, then checks
// the outcome from both sides: script variables read back with Value, and the native objects those
// variables hold. Every test compiles a text and executes it. Variables and objects outlive the
// run unless the text frees them, so a test can click a button or call a script procedure
// afterwards. Clicks go through the test driver and count only once its message loop is pumped,
// while dialogs take answers queued before the script asks. A form that neither the script nor an
// owner frees has to be deleted by the test.
const char* const WindowsLanguage = "ZododuVudizu";

class HostObjects : public RunTest {
protected:
    // TearDown takes these steps back in reverse order: the driver, the base fixture, then the GUI
    // libraries.
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        RunTest::SetUp();
        driver = std::make_unique<win::TestDriver>(clock);
        // The driver has no loop of its own. Each call hands one step to the application's
        // ProcessMessage, so script event handlers run inside Pump on the test's own thread.
        driver->SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    }
    void TearDown() override
    {
        // Asked while the driver still exists. A stall during the test fails it here even when
        // every check in its body passed.
        EXPECT_TRUE(driver->Stalls().empty());
        // Reset by hand because members are destroyed only after TearDown, which would be after
        // EndGuiLibraries.
        driver.reset();
        RunTest::TearDown();
        testsupport::EndGuiLibraries();
    }

    // Compiles and executes in one go for texts expected to succeed. A failed ASSERT_TRUE leaves
    // only this function, so the calling test carries on with a script that never executed.
    // Nothing raised by Execute is caught here, which is why tests that expect an error call
    // Compile and RaisedMessage themselves.
    void Run(const std::string& text)
    {
        ASSERT_TRUE(Compile(WindowsLanguage, text)) << script->ErrorText() << " at " << script->ErrorPlace();
        script->Execute();
    }

    // Gives the native object behind a script variable, or null when it is of another class. The
    // cast reads the object, so it must still be alive, and the pointer returned owns nothing.
    template <class T>
    T* ObjectIn(const std::string& variable)
    {
        return dynamic_cast<T*>(script::InstanceOf(Value(variable)).object);
    }

    // Declared before the driver, which is built on it, so that the clock is destroyed after it.
    rtl::VirtualClock clock;
    std::unique_ptr<win::TestDriver> driver;
    win::ScriptedDialogs dialogs;
    // Declared after dialogs so that it goes first. As a member it is in place before SetUp runs
    // and stays until after TearDown.
    win::ScopedDialogService service{dialogs};
};

// The handler is attached by its name as a string, and it has to keep working after the main
// program has ended, because the clicks arrive only then.
TEST_F(HostObjects, AButtonOnAFormTheScriptMadeRunsTheScriptWhenClicked)
{
    // Neither variable is freed by the main block, so f and b stay valid for the native checks.
    // Finish exists only to be called from the test later on.
    Run("var f: TForm; b: TButton; clicks: Integer;\r\n"
        "procedure Clicked(Sender: TObject); begin clicks := clicks + 1 end;\r\n"
        "procedure Finish; begin f.Free end;\r\n"
        "begin clicks := 0; f := TForm.Create(nil); f.SetBounds(50, 50, 200, 120); b := TButton.Create(f); "
        "b.Parent := f; b.SetBounds(10, 10, 80, 25); b.OnClick := 'Clicked'; f.Show end.");
    auto* form = ObjectIn<gui::TForm>("f");
    auto* button = ObjectIn<gui::TButton>("b");
    ASSERT_TRUE(form && button);
    // The class the name gave, without stored window data.
    EXPECT_EQ(form->ClassName(), "TForm");
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(button->Owner(), form);
    EXPECT_EQ(button->Parent(), form);
    // Lets the messages caused by Show be handled before the first click. The point 5, 5 lies
    // inside the button, which is 80 by 25.
    driver->Pump();
    driver->Click(button->Handle(), win::TestDriver::Button::Left, 5, 5);
    driver->Pump();
    EXPECT_EQ(Value("clicks").ToInteger(), 1);
    // A second click shows that the handler stays attached and that the script's counter keeps its
    // value between events, going from 1 to 2.
    driver->Click(button->Handle(), win::TestDriver::Button::Left, 5, 5);
    driver->Pump();
    EXPECT_EQ(Value("clicks").ToInteger(), 2);
    // The script frees its form; the button goes with it and leaves the object table.
    const void* buttonAddress = button;
    // Both form and button dangle after this call, since f owns b. That is why only the bare
    // address is looked up afterwards and neither pointer is followed.
    script->CallFunction("Finish", rtl::Variant::Null());
    EXPECT_FALSE(script::IsRecorded(buttonAddress));
}

// Closes the same form twice, once from the script with allow False and once from native code with
// allow True. The var parameter CanClose has to travel back from the script to the form for either
// result to come out right.
TEST_F(HostObjects, OnCloseQueryKeepsAFormOpen)
{
    Run("var f: TForm; allow: Boolean; asked: Integer;\r\n"
        "procedure MayClose(Sender: TObject; var CanClose: Boolean); begin asked := asked + 1; CanClose := allow end;\r\n"
        "begin asked := 0; allow := False; f := TForm.Create(nil); f.OnCloseQuery := 'MayClose'; f.Show; f.Close end.");
    auto* form = ObjectIn<gui::TForm>("f");
    ASSERT_TRUE(form);
    // The script's own Close was refused: the handler ran once and left CanClose False.
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(Value("asked").ToInteger(), 1);
    // Changes the script's global from outside. The handler reads it afresh on the next call, so
    // the same code now permits closing.
    script->Find("allow")->AssignValue(rtl::Variant(true));
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(Value("asked").ToInteger(), 2);
    // Closing only hid the form, and it was created with a nil owner, so nothing else frees it.
    delete form;
}

TEST_F(HostObjects, ABitmapsCanvasDrawsAndReadsPixels)
{
    // A rectangle covers its left and top edges and stops before its right and bottom ones: the pen
    // draws the outline at 4 and 11, the brush fills 5 to 10, and 12 stays as it was.
    Run("var b: TBitmap; before, inside, edge, last, past: Integer; begin b := TBitmap.Create; b.Width := 20; "
        "b.Height := 20; before := b.Canvas.Pixels[12, 12]; b.Canvas.Pen.Color := clRed; "
        "b.Canvas.Brush.Color := clBlue; b.Canvas.Rectangle(4, 4, 12, 12); inside := b.Canvas.Pixels[8, 8]; "
        "edge := b.Canvas.Pixels[4, 7]; last := b.Canvas.Pixels[11, 11]; past := b.Canvas.Pixels[12, 12]; "
        "b.Free end.");
    // The point 8, 8 is well inside the rectangle, 4, 7 is on its left edge, and 11, 11 is the
    // bottom right corner of the outline.
    EXPECT_EQ(Value("inside").ToInteger(), gui::clBlue);
    EXPECT_EQ(Value("edge").ToInteger(), gui::clRed);
    EXPECT_EQ(Value("last").ToInteger(), gui::clRed);
    // Compared with the pixel read before drawing, so the test does not depend on the colour a new
    // bitmap starts with.
    EXPECT_EQ(Value("past").ToInteger(), Value("before").ToInteger());
    // Rules out a bitmap that was red from the start, for which the comparison above would prove
    // nothing.
    EXPECT_NE(Value("past").ToInteger(), gui::clRed);
}

// The size and the pixel are chosen to be lopsided. Swapped sides would give 6 by 8, and rows read
// upside down would move the pixel from row 3 to row 2.
TEST_F(HostObjects, PicturesGoToFilesAndBack)
{
    testsupport::ScratchFolder folder;
    // The path is pasted between single quotes in the script text, so a quote character inside it
    // would end the literal early.
    const std::string file = folder.Path("mark.bmp");
    Run("var b, c: TBitmap; p: TPicture; colour, w, h: Integer; begin b := TBitmap.Create; "
        "b.Width := 8; b.Height := 6; b.Canvas.Pixels[2, 3] := clLime; b.SaveToFile('" + file + "'); b.Free; "
        "c := TBitmap.Create; c.LoadFromFile('" + file + "'); colour := c.Canvas.Pixels[2, 3]; c.Free; "
        "p := TPicture.Create; p.LoadFromFile('" + file + "'); w := p.Width; h := p.Height; p.Free end.");
    EXPECT_EQ(Value("colour").ToInteger(), gui::clLime);
    EXPECT_EQ(Value("w").ToInteger(), 8);
    EXPECT_EQ(Value("h").ToInteger(), 6);
}

TEST_F(HostObjects, AMetafileCanvasGoesBeforeItsMetafile)
{
    // Freed first, the metafile takes the canvas drawing into it along: the canvas is gone for the script.
    ASSERT_TRUE(Compile(WindowsLanguage,
                        "var m: TMetafile; c: TMetafileCanvas; w: Integer; begin m := TMetafile.Create; m.Width := 40; "
                        "m.Height := 30; c := TMetafileCanvas.Create(m, 0); c.Rectangle(1, 1, 20, 20); m.Free; "
                        "c.MoveTo(0, 0) end."));
    // MoveTo is the statement that raises. Nothing is left to free afterwards, because m.Free
    // already took the canvas with it.
    EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), "Invalid object reference");
    // The proper order: the canvas is freed first, the metafile remains usable, and its width is
    // still the 40 set before drawing.
    Run("var m: TMetafile; c: TMetafileCanvas; w: Integer; begin m := TMetafile.Create; m.Width := 40; m.Height := 30; "
        "c := TMetafileCanvas.Create(m, 0); c.Rectangle(1, 1, 20, 20); c.Free; w := m.Width; m.Free end.");
    EXPECT_EQ(Value("w").ToInteger(), 40);
}

// All results are copied into script variables, because f.Free at the end destroys the controls
// before the native checks run.
TEST_F(HostObjects, ControlsAnswerTheirMembers)
{
    // The values of index and picked are read while the list still allows one selection. After
    // MultiSelect is turned on both items are selected explicitly, so the count of 2 does not
    // depend on whether the earlier selection survived the switch.
    Run("var f: TForm; l: TListBox; c: TComboBox; index, count, comboIndex: Integer; picked, hidden: Boolean; "
        "name: String; begin f := TForm.Create(nil); f.Show; l := TListBox.Create(f); l.Parent := f; l.Items.Add('a'); "
        "l.Items.Add('b'); l.ItemIndex := 1; index := l.ItemIndex; picked := l.Selected[1]; l.MultiSelect := True; "
        "l.Selected[0] := True; l.Selected[1] := True; count := l.SelCount; "
        "c := TComboBox.Create(f); c.Parent := f; c.Items.Add('x'); c.ItemIndex := 0; comboIndex := c.ItemIndex; "
        "l.Hide; hidden := not l.Visible; name := Application.ExeName; f.Free end.");
    EXPECT_EQ(Value("index").ToInteger(), 1);
    EXPECT_TRUE(Value("picked").ToBoolean());
    EXPECT_EQ(Value("count").ToInteger(), 2);
    EXPECT_EQ(Value("comboIndex").ToInteger(), 0);
    EXPECT_TRUE(Value("hidden").ToBoolean());
    // Compared with the application's own answer, since the path depends on where the test program
    // is.
    EXPECT_EQ(rtl::VarToStr(Value("name")), gui::Application()->ExeName());
}

// Here the form is native and the script frees one of its components, the reverse of a script that
// makes its own form. The text reaches them as Plant and Plant.Start, through their component
// names.
TEST_F(HostObjects, AComponentTheScriptFreesLeavesItsOwner)
{
    auto* form = new gui::TForm(nullptr);
    form->SetName("Plant");
    auto* button = new gui::TButton(form);
    button->SetName("Start");
    script->Clear();
    // The form has to be known before Compile, because the text refers to Plant.
    script->AddForm(form);
    script->SetSyntaxType(WindowsLanguage);
    script->Lines().SetText("var gone: Boolean; begin Plant.Start.Free; gone := Plant.Start = nil end.");
    ASSERT_TRUE(script->Compile()) << script->ErrorText() << " at " << script->ErrorPlace();
    script->Execute();
    // The button took itself off the owner's list, so deleting the form below does not free it a
    // second time.
    EXPECT_EQ(form->ComponentCount(), 0);
    // Asking for Plant.Start again after the Free gives nil rather than the old address or an
    // error.
    EXPECT_TRUE(Value("gone").ToBoolean());
    delete form;
}

TEST_F(HostObjects, CollectionsCountGiveAndClearTheirItems)
{
    auto* form = new gui::TForm(nullptr);
    form->SetName("Plant");
    auto* bar = new gui::TStatusBar(form);
    bar->SetName("Bar");
    bar->Panels()->Add();
    bar->Panels()->Add();
    script->Clear();
    // TStatusBar is described to the script, with TWinControl as its ancestor, before compiling,
    // since the text goes through Plant.Bar.Panels.
    script->AddClass(gui::TStatusBar::StaticClass(), "TWinControl");
    script->AddForm(form);
    script->SetSyntaxType(WindowsLanguage);
    script->Lines().SetText("var p: TCollection; item: TCollectionItem; n, m: Integer; begin p := Plant.Bar.Panels; "
                            "n := p.Count; item := p[1]; p.Clear; m := p.Count; item.Assign(nil) end.");
    ASSERT_TRUE(script->Compile()) << script->ErrorText() << " at " << script->ErrorPlace();
    // The item a script read went with the others: using it is refused, not a use of freed memory.
    EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), "Invalid object reference");
    // Both counts were assigned before the last statement raised, so they can still be read: 2
    // before the Clear and 0 after it.
    EXPECT_EQ(Value("n").ToInteger(), 2);
    EXPECT_EQ(Value("m").ToInteger(), 0);
    EXPECT_EQ(bar->Panels()->Count(), 0);
    delete form;
}

// Every class a script knows is made by the constructor it has (its own or an ancestor's) as an object of
// that very class, which the script frees again; only the abstract bases refuse.
TEST_F(HostObjects, EveryClassIsMadeByItsConstructor)
{
    // Constructors with a String parameter are given a file path in this folder, so whatever they
    // create stays out of the way of other tests.
    testsupport::ScratchFolder folder;
    // Classes expected to refuse. A new abstract class has to be added here, or the loop expects
    // it to be created.
    const std::set<std::string> abstract{"TCommonDialog", "TControlScrollBar", "TCustomIniFile",
                                         "TGraphic",      "TStream",           "TStrings"};
    // An argument of each type a constructor takes: an owner, a file, the mode that makes it, a metafile.
    const std::map<std::string, std::string> arguments{
        {"TComponent", "nil"}, {"String", "'" + folder.Path("made") + "'"}, {"Word", "fmCreate"},
        {"Integer", "0"},      {"TMetafile", "m"}};
    // Names are collected rather than pointers, because the same script is compiled again for each
    // class. The loop looks every class up afresh.
    std::vector<std::string> names;
    for (int i = 0; i < script->Count(); ++i)
        if (auto* cls = dynamic_cast<script::TscClassVariable*>(script->Items(i)))
            names.push_back(cls->Name());
    // An empty or badly filtered list would let the loop pass without testing anything.
    EXPECT_GE(names.size(), 50u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // FindMember also has to find a constructor declared by an ancestor.
        script::TscCustomVariable* constructor = script->FindClassVariable(name)->FindMember("Create");
        ASSERT_NE(constructor, nullptr);
        std::string call = name + ".Create";
        // Builds the argument list from the declared parameter types. A TMetafile followed by an
        // Integer gives "(m, 0)", a lone TComponent gives "(nil)", and a constructor without
        // parameters gets no brackets.
        for (int i = 0; i < constructor->Count(); ++i) {
            const auto argument = arguments.find(constructor->Params(i)->TypeName());
            // A parameter type without a sample value ends the whole test and names the type, so a
            // new kind of constructor needs a row in the table.
            ASSERT_NE(argument, arguments.end()) << constructor->Params(i)->TypeName();
            call += (i == 0 ? "(" : ", ") + argument->second + (i + 1 == constructor->Count() ? ")" : "");
        }
        // The variable o is a Variant so that one program fits every class. The except branch
        // turns a refusal into text, so success and refusal both end up in made.
        ASSERT_TRUE(Compile(WindowsLanguage, "var m: TMetafile; o: Variant; made: String; begin m := TMetafile.Create; "
                                             "try o := " + call + "; made := o.ClassName; o.Free "
                                             "except made := ExceptionMessage end; m.Free end."))
            << script->ErrorText() << " at " << script->ErrorPlace();
        script->Execute();
        EXPECT_EQ(rtl::VarToStr(Value("made")), abstract.contains(name) ? "Cannot create an instance of " + name : name);
    }
}

TEST_F(HostObjects, AssignCopiesBetweenObjectsOfOneKind)
{
    // Each source is cleared or freed before the copy is read, or differs from it as an object, so
    // the rows look at the copy's own contents. In the first row a.Clear comes before b.CommaText,
    // which must still give x,y.
    ExpectRuns(WindowsLanguage, {
        {"var a, b: TStringList; r: String; begin a := TStringList.Create; b := TStringList.Create; a.Add('x'); "
         "a.Add('y'); b.Assign(a); a.Clear; r := b.CommaText; b.Free; a.Free end.", "r", "x,y"},
        {"var a, b: TFont; r: String; begin a := TFont.Create; b := TFont.Create; a.Name := 'Arial'; a.Size := 14; "
         "b.Assign(a); r := b.Name + IntToStr(b.Size); b.Free; a.Free end.", "r", "Arial14"},
        {"var f: TForm; l: TMemo; s: TStringList; r: String; begin f := TForm.Create(nil); l := TMemo.Create(f); "
         "s := TStringList.Create; s.Text := 'one'#13#10'two'; l.Lines.Assign(s); s.Free; r := l.Lines[1]; f.Free end.",
         "r", "two"},
    });
    // Assignments that must be refused. The message names the source first and the target second,
    // and a nil source appears as the word nil.
    const struct {
        std::string text;
        std::string message;
    } rows[] = {
        {"var a: TFont; l: TStringList; begin a := TFont.Create; l := TStringList.Create; try a.Assign(l) "
         "finally l.Free; a.Free end end.", "Cannot assign a TStringList to a TFont"},
        {"var l: TStringList; begin l := TStringList.Create; try l.Assign(nil) finally l.Free end end.",
         "Cannot assign a nil to a TStringList"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(Compile(WindowsLanguage, row.text)) << script->ErrorText() << " at " << script->ErrorPlace();
        // The finally blocks free the objects, and the error still leaves Execute.
        EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), row.message);
    }
}

TEST_F(HostObjects, DialogsAreAnsweredByTheDialogService)
{
    // Answers are queued before Run, because the script opens its dialogs while it executes. Each
    // kind of request has its own answers, used in the order the dialogs appear: the three input
    // answers serve InputBox, the first InputQuery and the second one.
    dialogs.Answer(gui::mrNo);
    dialogs.Answer<win::InputRequest>(win::IDOK, [](win::InputRequest& request) { request.value = "from box"; });
    dialogs.Answer<win::InputRequest>(win::IDOK, [](win::InputRequest& request) { request.value = "queried"; });
    // Cancelled without changing the value, so the script's variable must still hold 'kept' and
    // InputQuery must return False.
    dialogs.Answer<win::InputRequest>(win::IDCANCEL);
    dialogs.Answer<win::FileRequest>(win::IDOK, [](win::FileRequest& request) { request.fileName = "/data/plant.kvx"; });
    Run("var answer: Integer; boxed, queried, cancelled, chosen: String; asked, refused, opened: Boolean; "
        "d: TOpenDialog; begin answer := MessageDlg('Replace it?', mtConfirmation, [mbYes, mbNo], 0); "
        "boxed := InputBox('Motor', 'Power:', '11'); queried := 'old'; asked := InputQuery('Motor', 'Power:', queried); "
        "cancelled := 'kept'; refused := InputQuery('Motor', 'Power:', cancelled); "
        "d := TOpenDialog.Create(nil); d.Filter := 'Projects|*.kvx'; opened := d.Execute; chosen := d.FileName; "
        "d.Free end.");
    EXPECT_EQ(Value("answer").ToInteger(), gui::mrNo);
    // A fatal check, because the next line takes the first element.
    ASSERT_EQ(dialogs.AskedMessageDialogs().size(), 1u);
    const win::MessageDialogRequest& message = dialogs.AskedMessageDialogs()[0];
    EXPECT_EQ(message.text, "Replace it?");
    ASSERT_EQ(message.buttons.size(), 2u);
    // The set [mbYes, mbNo] reaches the service as two buttons, each with the result it would
    // return.
    EXPECT_EQ(message.buttons[0].result, gui::mrYes);
    EXPECT_EQ(message.buttons[1].result, gui::mrNo);
    EXPECT_EQ(rtl::VarToStr(Value("boxed")), "from box");
    EXPECT_EQ(rtl::VarToStr(Value("queried")), "queried");
    EXPECT_TRUE(Value("asked").ToBoolean());
    EXPECT_EQ(rtl::VarToStr(Value("cancelled")), "kept");
    EXPECT_FALSE(Value("refused").ToBoolean());
    ASSERT_EQ(dialogs.Asked<win::InputRequest>().size(), 3u);
    // The record keeps the request as it was asked: the value is still 'old', although the answer
    // changed it to "queried".
    EXPECT_EQ(dialogs.Asked<win::InputRequest>()[1].value, "old");
    EXPECT_TRUE(Value("opened").ToBoolean());
    EXPECT_EQ(rtl::VarToStr(Value("chosen")), "/data/plant.kvx");
    ASSERT_EQ(dialogs.Asked<win::FileRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::FileRequest>()[0].filter, "Projects|*.kvx");
}

// The first row tries to free the host's application, the second a canvas owned by a form, and the
// third uses a canvas after its bitmap has gone. All three end in the same message.
TEST_F(HostObjects, WhatTheScriptDidNotMakeIsNotItsToFree)
{
    const struct {
        std::string text;
        std::string message;
    } rows[] = {
        {"begin Application.Free end.", "Invalid object reference"},
        {"var f: TForm; c: TCanvas; begin f := TForm.Create(nil); c := f.Canvas; try c.Free finally f.Free end end.",
         "Invalid object reference"},
        // The canvas is the bitmap's and goes with it.
        {"var b: TBitmap; c: TCanvas; begin b := TBitmap.Create; c := b.Canvas; b.Free; c.MoveTo(1, 1) end.",
         "Invalid object reference"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(Compile(WindowsLanguage, row.text)) << script->ErrorText() << " at " << script->ErrorPlace();
        EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), row.message);
    }
    // The refused Free in the first row must have left the application in place.
    EXPECT_NE(gui::Application(), nullptr);
}

// Each row passes a value that a control, dialog or canvas cannot work with and expects an error
// the script could catch. In the fourth row b already sits in p, so making b the parent of p would
// close a circle of two.
TEST_F(HostObjects, HostileArgumentsAreRefused)
{
    const struct {
        std::string text;
        std::string message;
    } rows[] = {
        {"var l: TListBox; f: TForm; s: Boolean; begin f := TForm.Create(nil); l := TListBox.Create(f); "
         "l.Parent := f; try s := l.Selected[3] finally f.Free end end.", "List index out of bounds (3)"},
        {"var r: Integer; begin r := MessageDlg('x', 9, [mbOK], 0) end.", "Invalid message dialog type (9)"},
        // A circle of parents would hang every walk up the parents.
        {"var f: TForm; begin f := TForm.Create(nil); try f.Parent := f finally f.Free end end.",
         "A control cannot have itself or one of its children as its parent"},
        {"var f: TForm; p: TGroupBox; b: TButton; begin f := TForm.Create(nil); p := TGroupBox.Create(f); p.Parent := f; "
         "b := TButton.Create(f); b.Parent := p; try p.Parent := b finally f.Free end end.",
         "A control cannot have itself or one of its children as its parent"},
        {"var c: TCanvas; begin c := TCanvas.Create; try c.Rectangle(1, 1, 5, 5) finally c.Free end end.",
         "Canvas does not allow drawing"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(Compile(WindowsLanguage, row.text)) << script->ErrorText() << " at " << script->ErrorPlace();
        // Rows that made a form or canvas free it in a finally block, which also shows that the
        // refused call left the object fit to be destroyed.
        EXPECT_EQ(RaisedMessage([&] { script->Execute(); }), row.message);
    }
}

}  // namespace
}  // namespace scripttest
