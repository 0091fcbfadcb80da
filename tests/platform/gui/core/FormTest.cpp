// Forms: read from stored data, written back the same; missing or cut-short data refused without leaving
// anything behind, damaged properties skipped and shown; frames and data modules read the same way;
// closing, modal runs, positions and the window's frame.

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Activation.h"
#include "platform/win/Layered.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include "tests/platform/gui/core/ControlsFixture.h"
#include "tests/platform/gui/core/StoredFormClasses.h"
#include "tests/platform/gui/graphics/GraphicsHolder.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace guitest {
namespace {

// Writes each activation and deactivation of the forms and the application it watches to the log, under
// the component's name ("program" for the application, which has none).
struct ActivationLog {
    void Activate(classes::TObject* sender) { Log().push_back(Name(sender) + " activate"); }
    void Deactivate(classes::TObject* sender) { Log().push_back(Name(sender) + " deactivate"); }
    // Works for a form as for the application, as both have these two events. The events keep the
    // address of this object, so it has to live as long as they can fire.
    template <class Watched>
    void Watch(Watched& watched)
    {
        watched.OnActivate = classes::TNotifyEvent::Of<&ActivationLog::Activate>(this);
        watched.OnDeactivate = classes::TNotifyEvent::Of<&ActivationLog::Deactivate>(this);
    }
    // The cast gives null for a sender that is no component. That case and an empty name both fall
    // back to "program".
    static std::string Name(classes::TObject* o)
    {
        auto* component = dynamic_cast<classes::TComponent*>(o);
        return component && !component->Name().empty() ? component->Name() : "program";
    }
};

// Loaded and then compared with what the writer gives back, so the order of the properties, the
// indentation and the line ends all count. Tests change it by searching for whole lines with their
// indentation, and the first match is the one replaced. RunButton names the action Run, which
// stands further down, so that reference can be settled only after Run has been read.
const std::string kStoredForm = R"(object StoredForm: TStoredForm
  Left = 120
  Top = 80
  Width = 420
  Height = 330
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Caption = 'Stored window'
  KeyPreview = True
  OldCreateOrder = False
  PixelsPerInch = 96
  Position = poScreenCenter
  TextHeight = 13
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object Panel: TTestPanel
    Left = 0
    Top = 0
    Width = 412
    Height = 41
    Align = alTop
    TabOrder = 1
    object Mark: TTestGraphic
      Left = 8
      Top = 8
      Width = 30
      Height = 10
      Caption = 'mark'
    end
    object Inner: TTestControl
      Left = 50
      Top = 8
      Width = 60
      Height = 20
      TabOrder = 0
    end
  end
  object Field: TTestControl
    Left = 8
    Top = 56
    Width = 120
    Height = 20
    Hint = 'The field|What the field holds'
    ParentShowHint = False
    ShowHint = True
    TabOrder = 0
    Caption = 'field'
  end
  object RunButton: TTestControl
    Left = 8
    Top = 88
    Width = 75
    Height = 25
    Action = Run
    TabOrder = 2
  end
  object Timer1: TTimer
    Interval = 250
    OnTimer = TimerTick
  end
  object Actions: TActionList
    object Run: TAction
      Caption = '&Run'
      ShortCut = 16466
      OnExecute = RunExecute
      OnUpdate = RunUpdate
    end
  end
end
)";

class FormTest : public ControlsTest {
protected:
    // The class is registered and the data stored under its name in capitals before a test makes
    // the form, whose constructor looks for it. A test that needs other data stores it again under
    // the same name.
    void SetUp() override
    {
        ControlsTest::SetUp();
        classes::RegisterClass(TStoredForm::StaticClass());
        resources.AddForm("TSTOREDFORM", kStoredForm);
    }

    TestResources resources;
};

TEST_F(FormTest, AStoredFormLoadsEveryComponentBeforeItsCreationAndWritesBackTheSameText)
{
    auto* form = new TStoredForm(gui::Application());
    // Five components log that they are loaded and the form logs its creation, which makes six.
    // The assertion also guards the back() and end() - 1 below against an empty log.
    ASSERT_GE(Log().size(), 6u);
    EXPECT_EQ(Log().back(), "create bound") << "OnCreate after the fields are bound";
    // What was logged before the creation entry. The loop below looks for the names in any order,
    // as only their place before OnCreate matters.
    const std::vector<std::string> loaded(Log().begin(), Log().end() - 1);
    for (const char* name : {"StoredForm loaded", "Mark loaded", "Inner loaded", "Field loaded", "RunButton loaded"}) {
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << name;
    }
    EXPECT_EQ(TextOf(*form), kStoredForm);
    // What was read took effect.
    auto* run = dynamic_cast<TTestControl*>(form->FindComponent("RunButton"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Caption(), "&Run") << "from its action";
    // Owner and parent differ: the form owns what was read from its data, also what lies within
    // the panel, so the panel owns nothing while it holds Mark and Inner as its two controls.
    EXPECT_EQ(form->FindComponent("Panel")->ComponentCount(), 0);
    auto* panel = dynamic_cast<gui::TWinControl*>(form->FindComponent("Panel"));
    EXPECT_EQ(panel->ControlCount(), 2);
    EXPECT_EQ(panel->Width(), form->ClientWidth()) << "aligned once loaded";
    // The stored number 16466 is 16384 for Ctrl plus 82, the code of 'R'.
    EXPECT_EQ(form->run->ShortCut(), gui::ShortCut('R', gui::With(0, gui::ssCtrl)));
    EXPECT_EQ(win::TestDriver::Find("TSTOREDFORM"), nullptr) << "no window until one is needed";
    EXPECT_EQ(gui::Screen()->FormCount(), 1);
    Log().clear();
    form->Free();
    // The whole log is compared, so OnDestroy has to run exactly once.
    EXPECT_EQ(Log(), std::vector<std::string>{"destroy"});
    EXPECT_EQ(gui::Screen()->FormCount(), 0);
}

// Children that store no font, colour or hint switch of their own show the form's, also inside a panel
// read before them; those that store their own keep them.
TEST_F(FormTest, AStoredFormsChildrenTakeWhatTheyDoNotStoreFromTheirParent)
{
    std::string text = kStoredForm;
    // Each pair keeps the line it looks for or changes its value in place. The form gets another
    // font and shows hints, Inner gets a font of its own and Field a colour of its own. A line
    // that is missing from the text would make replace throw, since find then gives npos.
    for (auto [from, to] : {std::pair<std::string, std::string>{"'MS Sans Serif'", "'Arial'"},
                            {"  KeyPreview = True\n", "  KeyPreview = True\n  ShowHint = True\n"},
                            {"      Width = 60\n", "      Width = 60\n      Font.Name = 'Courier New'\n"
                                                   "      ParentFont = False\n"},
                            {"    Width = 120\n", "    Width = 120\n    Color = clRed\n"}}) {
        text.replace(text.find(from), from.size(), to);
    }
    resources.AddForm("TSTOREDFORM", text);
    auto* form = new TStoredForm(gui::Application());
    struct Case {
        const char* name;
        const char* font;
        gui::TColor color;
        bool showHint;
    };
    // Only Inner differs in its font and only Field in its colour. Field stores its hint switch
    // itself, the others take it from the form. Mark and Inner have the panel between them and the
    // form, so the values have to pass through it.
    const Case cases[] = {
        {"Panel", "Arial", gui::clBtnFace, true},
        {"Mark", "Arial", gui::clBtnFace, true},
        {"Inner", "Courier New", gui::clBtnFace, true},
        {"Field", "Arial", gui::clRed, true},
        {"RunButton", "Arial", gui::clBtnFace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = dynamic_cast<gui::TControl*>(form->FindComponent(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Font()->Name(), c.font);
        EXPECT_EQ(control->Color(), c.color);
        EXPECT_EQ(control->ShowHint(), c.showHint);
    }
    // What came from the parent is not written: the form's font and colour stand in the text once.
    const std::string written = TextOf(*form);
    for (const char* line : {"Font.Name = 'Arial'", "Color = clBtnFace"}) {
        // The same place found from the front and from the back means that the line occurs once.
        // Both searches give npos when it does not occur at all, which would also be equal, so the
        // next check is needed too.
        EXPECT_EQ(written.find(line), written.rfind(line)) << line;
        EXPECT_NE(written.find(line), std::string::npos) << line;
    }
    form->Free();
}

// A window made right to left: its controls read right to left down to the innermost, unless they were
// given a mode of their own, and mirroring puts each control as far from the right as it stood from the left.
TEST_F(FormTest, AFormMadeRightToLeftReadsSoAndMirrorsItsControls)
{
    // Field alone gets a mode of its own. It is inserted behind the caption, and the other
    // controls go on following the form.
    std::string text = kStoredForm;
    const std::string from = "    Caption = 'field'\n";
    text.replace(text.find(from), from.size(), from + "    BiDiMode = bdLeftToRight\n");
    resources.AddForm("TSTOREDFORM", text);
    gui::Application()->SetBiDiMode(gui::bdRightToLeft);
    // Puts the application's mode back even when an assertion leaves the test early; the
    // application is shared, so the mode would otherwise carry over into later tests.
    struct Restore {
        ~Restore() { gui::Application()->SetBiDiMode(gui::bdLeftToRight); }
    } restore;
    auto* form = new TStoredForm(gui::Application());
    auto control = [&](const char* name) { return dynamic_cast<gui::TControl*>(form->FindComponent(name)); };
    EXPECT_TRUE(form->UseRightToLeftAlignment());
    struct Case {
        const char* name;
        bool rightToLeft;
        int left;  // after mirroring, in the parent's client area
    };
    // Both widths are read before the flip and used in the expectations in place of fixed numbers,
    // since a client area depends on the size of the window's frame.
    const int formWidth = form->ClientWidth();
    const int panelWidth = control("Panel")->ClientWidth();
    // The new left is the parent's width less the control's width less its old left. In a panel
    // 412 wide, Mark goes to 412 - 30 - 8 = 374 and Inner to 412 - 60 - 50 = 302. Panel spans the
    // full width and stays at 0. Field reads left to right but is mirrored like the rest.
    const Case cases[] = {
        {"Panel", true, 0},
        {"Mark", true, panelWidth - 30 - 8},
        {"Inner", true, panelWidth - 60 - 50},
        {"Field", false, formWidth - 120 - 8},
        {"RunButton", true, formWidth - 75 - 8},
    };
    // Flips the levels below as well: Mark and Inner move within the panel, not only the form's
    // direct children.
    form->FlipChildren(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(control(c.name), nullptr);
        EXPECT_EQ(control(c.name)->UseRightToLeftReading(), c.rightToLeft);
        EXPECT_EQ(control(c.name)->Left(), c.left);
    }
    // The anchor changes sides with the control, from left to right. Otherwise the next change of
    // the form's width would pull Field away from the edge it now belongs to.
    EXPECT_EQ(control("Field")->Anchors(), gui::AnchorSet({gui::akRight, gui::akTop}));
    // The application going back to left to right takes along every control that follows it.
    gui::Application()->SetBiDiMode(gui::bdLeftToRight);
    // Inner has no mode of its own, so the change has to come down from the application through
    // the form and the panel.
    EXPECT_FALSE(control("Inner")->UseRightToLeftReading());
    form->Free();
}

TEST_F(FormTest, StoredDataThatIsMissingOrCutShortIsRefusedAndLeavesNothingBehind)
{
    // Caught by hand and not with EXPECT_THROW, because the message is checked too: it names the
    // resource that was looked for.
    try {
        new TMissingForm(gui::Application());
        ADD_FAILURE() << "made without its stored data";
    } catch (const classes::EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TMISSINGFORM not found");
    }
    // Cut short: the reader's own error, and still nothing left.
    const std::string bytes = classes::ObjectTextToBinary(kStoredForm);
    // The data ends near the start, half way and three bytes before its end, so the reader fails
    // with few components made, with some, and with nearly everything in place.
    for (std::size_t length : {std::size_t(40), bytes.size() / 2, bytes.size() - 3}) {
        resources.AddData("TSTOREDFORM", bytes.substr(0, length));
        // Counted anew for each length. The form registers with its owner while it is being made,
        // so a constructor that fails has to take it off the list again, or the application would
        // later free an object that no longer exists.
        const int components = gui::Application()->ComponentCount();
        EXPECT_THROW(new TStoredForm(gui::Application()), rtl::EReadError) << length;
        EXPECT_EQ(gui::Application()->ComponentCount(), components);
        EXPECT_EQ(gui::Screen()->FormCount(), 0);
        EXPECT_EQ(win::TestDriver::Find("TSTOREDFORM"), nullptr);
    }
}

// A damaged property costs that property alone: the form is made with everything else, and the application
// shows one error naming each damaged property once the form is there.
TEST_F(FormTest, DamagedPropertiesAreShownOnceTheFormIsMadeWithEverythingElse)
{
    // A line of the stored text, what stands there when damaged, and the error expected for it
    // without the closing full stop.
    struct Case {
        std::string change;
        std::string replacement;
        std::string message;
    };
    // Four kinds of damage: a property that does not exist, a value of the wrong type, a method
    // the form does not have, and a name that is no value of the enumeration. The first adds a
    // line in front of a good one, the others spoil a line in place.
    const Case cases[] = {
        {"    Caption = 'field'\n", "    Colour = clRed\n    Caption = 'field'\n",
         "Error reading Field.Colour: Property Colour does not exist"},
        {"    Interval = 250\n", "    Interval = 'often'\n", "Error reading Timer1.Interval: Invalid property value"},
        {"      OnExecute = RunExecute\n", "      OnExecute = Walk\n", "Error reading Run.OnExecute: Method Walk not found"},
        {"  Position = poScreenCenter\n", "  Position = poSomewhere\n",
         "Error reading StoredForm.Position: Invalid property value"},
    };
    // Takes the text by value, so the constant stays as it is and damages can be applied one after
    // another. The line to change has to be in the text.
    const auto damage = [](std::string text, const Case& c) {
        return text.replace(text.find(c.change), c.change.size(), c.replacement);
    };
    // An ASSERT in here leaves only this lambda and not the test around it, so the test goes on to
    // its own checks after a failure.
    const auto expectLoaded = [](TStoredForm* form) {
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Log().back(), "create bound") << "the form was made and OnCreate ran";
        EXPECT_EQ(form->Caption(), "Stored window");
        EXPECT_TRUE(form->KeyPreview()) << "what follows a damaged property of the form loads";
        auto* field = dynamic_cast<TTestControl*>(form->FindComponent("Field"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Caption(), "field") << "what follows a damaged property of a component loads";
        EXPECT_NE(form->FindComponent("Timer1"), nullptr);
        ASSERT_NE(form->FindComponent("RunButton"), nullptr);
        EXPECT_EQ(dynamic_cast<TTestControl*>(form->FindComponent("RunButton"))->Caption(), "&Run");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        resources.AddForm("TSTOREDFORM", damage(kStoredForm, c));
        // The dialogs of the whole test are counted, so the number before each form is taken as
        // the base. Exactly one more may follow, however many properties are damaged.
        const std::size_t asked = dialogs.Asked().size();
        auto* form = new TStoredForm(gui::Application());
        expectLoaded(form);
        ASSERT_EQ(dialogs.Asked().size(), asked + 1);
        EXPECT_EQ(dialogs.Asked().back().text, c.message + ".");
        form->Free();
    }
    // Every damaged property of the window, in one message, line by line in the order read.
    std::string text = kStoredForm;
    // The damages touch different lines, so none of them removes the text that another one looks
    // for.
    for (const Case& c : cases) {
        text = damage(text, c);
    }
    resources.AddForm("TSTOREDFORM", text);
    const std::size_t asked = dialogs.Asked().size();
    auto* form = new TStoredForm(gui::Application());
    expectLoaded(form);
    EXPECT_EQ(form->Position(), gui::poDesigned) << "the damaged property keeps what it had";
    // 1000 is what a timer has when nothing is read for it; the stored 250 was replaced by the
    // damaged value.
    EXPECT_EQ(dynamic_cast<gui::TTimer*>(form->FindComponent("Timer1"))->Interval(), 1000u);
    ASSERT_EQ(dialogs.Asked().size(), asked + 1);
    // The order is that of the stored text and not that of the cases: Position comes last in the
    // table but first here, because the form's own properties are read before its components.
    EXPECT_EQ(dialogs.Asked().back().text, "Error reading StoredForm.Position: Invalid property value\r\n"
                                       "Error reading Field.Colour: Property Colour does not exist\r\n"
                                       "Error reading Timer1.Interval: Invalid property value\r\n"
                                       "Error reading Run.OnExecute: Method Walk not found.");
    form->Free();
}

TEST_F(FormTest, ClosingAskesOnCloseQueryThenDoesWhatOnCloseSays)
{
    gui::TForm* form = MakeForm();
    // Stands in for the program's code. The test sets the two fields before each Close, so one
    // form can go through the different answers.
    struct Handlers {
        bool canClose = true;
        gui::TCloseAction action = gui::caHide;
        void Query(classes::TObject*, bool& close) { close = canClose; }
        void Close(classes::TObject*, gui::TCloseAction& a) { a = action; }
    } handlers;
    form->OnCloseQuery = gui::TCloseQueryEvent::Of<&Handlers::Query>(&handlers);
    form->OnClose = gui::TCloseEvent::Of<&Handlers::Close>(&handlers);
    form->Show();
    handlers.canClose = false;
    // The close action is caHide at this point. The form stays visible, so a refused query ends
    // the closing before that action is carried out.
    form->Close();
    EXPECT_TRUE(form->Visible());
    handlers.canClose = true;
    // The query now agrees and only the action keeps the form open, so the two ways of staying
    // open are told apart.
    handlers.action = gui::caNone;
    form->Close();
    EXPECT_TRUE(form->Visible());
    handlers.action = gui::caHide;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(win::IsWindowVisible(form->Handle()));
    form->Show();
    handlers.action = gui::caFree;
    // The form cannot be deleted here, as its own methods are still running. It posts a message to
    // itself, still counts as a form, and goes when the pump delivers that message.
    form->Close();
    EXPECT_EQ(gui::Screen()->FormCount(), 1) << "freed once the posted release arrives";
    driver.Pump();
    EXPECT_EQ(gui::Screen()->FormCount(), 0);
}

TEST_F(FormTest, PositionsAppliedAtTheFirstShowingKeepTheCaptionInTheWorkArea)
{
    const win::RECT work = gui::Screen()->WorkAreaRect();
    gui::TForm* centred = MakeForm(301, 201, "Centred");
    centred->SetPosition(gui::poScreenCenter);
    centred->Show();
    // Half of what is left over, counted from the edge of the work area. In a work area from 0 to
    // 1024, a form 301 wide would stand at (1024 - 301) / 2 = 361, the odd pixel being dropped.
    EXPECT_EQ(centred->Left(), work.left + (work.right - work.left - centred->Width()) / 2);
    EXPECT_EQ(centred->Top(), work.top + (work.bottom - work.top - centred->Height()) / 2);
    gui::TForm* owned = MakeForm(151, 81, "Owned");
    owned->SetPosition(gui::poMainFormCenter);
    // The main form has to be known before Owned is shown, because the position is worked out in
    // Show.
    gui::Application()->SetMainForm(centred);
    owned->Show();
    EXPECT_EQ(owned->Left(), centred->Left() + (centred->Width() - owned->Width()) / 2);
    EXPECT_EQ(owned->Top(), centred->Top() + (centred->Height() - owned->Height()) / 2);
    // Far off the screen: brought back, the caption in the work area.
    gui::TForm* away = MakeForm(200, 100, "Away");
    away->SetBounds(work.right - 50, work.bottom + 500, away->Width(), away->Height());
    away->SetPosition(gui::poOwnerFormCenter);
    away->Show();
    EXPECT_GE(away->Top(), work.top);
    EXPECT_LE(away->Top() + away->Height(), work.bottom);
    // Moved by the user afterwards, a form keeps its place when it shows again.
    centred->Hide();
    // Stands for the user's move. Were the position applied at each showing, the form would jump
    // back to the centre here.
    centred->SetLeft(5);
    centred->Show();
    EXPECT_EQ(centred->Left(), 5);
}

TEST_F(FormTest, BorderStylesAndIconsMakeTheWindowsFrame)
{
    struct Case {
        gui::TFormBorderStyle style;
        gui::TBorderIcons icons;
        win::DWORD wanted;
        win::DWORD unwanted;
        win::DWORD exWanted;
    };
    // A set kept as bits: the value of each icon is the number of its bit.
    const gui::TBorderIcons all = (1u << gui::biSystemMenu) | (1u << gui::biMinimize) | (1u << gui::biMaximize);
    // The wanted bits must all be set and the unwanted ones all clear. The dialog and the tool
    // windows get the full set of icons, yet the dialog must show neither a minimize nor a
    // maximize box: the border style can overrule the icons.
    const Case cases[] = {
        {gui::bsNone, all, win::WS_POPUP, win::WS_CAPTION | win::WS_SYSMENU, 0},
        {gui::bsSingle, all, win::WS_CAPTION | win::WS_SYSMENU | win::WS_MINIMIZEBOX, win::WS_THICKFRAME, 0},
        {gui::bsSizeable, 1u << gui::biSystemMenu, win::WS_THICKFRAME | win::WS_SYSMENU, win::WS_MINIMIZEBOX, 0},
        {gui::bsDialog, all, win::WS_CAPTION | win::WS_POPUP, win::WS_MINIMIZEBOX | win::WS_MAXIMIZEBOX,
         win::WS_EX_DLGMODALFRAME},
        {gui::bsToolWindow, all, win::WS_CAPTION, win::WS_THICKFRAME, win::WS_EX_TOOLWINDOW},
        {gui::bsSizeToolWin, all, win::WS_THICKFRAME, 0, win::WS_EX_TOOLWINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        gui::TForm* form = MakeForm(100, 50, "Framed");
        form->SetBorderStyle(c.style);
        form->SetBorderIcons(c.icons);
        form->SetFormStyle(gui::fsStayOnTop);
        // Asking for the handle makes the window, without showing it. The styles are set before,
        // so they are part of the window from its creation.
        const win::HWND hwnd = form->Handle();
        const auto style = win::DWORD(win::GetWindowLongPtr(hwnd, win::GWL_STYLE));
        const auto exStyle = win::DWORD(win::GetWindowLongPtr(hwnd, win::GWL_EXSTYLE));
        // Compared with the whole mask and not just with 0: WS_CAPTION consists of two bits, one
        // of which is WS_BORDER, so a window with a mere border would pass a test for any bit.
        EXPECT_EQ(style & c.wanted, c.wanted);
        EXPECT_EQ(style & c.unwanted, 0u);
        EXPECT_EQ(exStyle & c.exWanted, c.exWanted);
        EXPECT_NE(exStyle & win::WS_EX_TOPMOST, 0u);
        EXPECT_EQ(win::GetWindow(hwnd, win::GW_OWNER), gui::Application()->Handle())
            << "owned by the application's window";
        delete form;
    }
}

// --- modal runs ---

class ModalTest : public ControlsTest {
protected:
    struct Handlers {
        int queries = 0;
        bool refuseOnce = false;
        // Touches the answer only to refuse; otherwise it stays as the form passed it in. The
        // refusal clears itself, so the next attempt to close goes through.
        void Query(classes::TObject*, bool& close)
        {
            ++queries;
            if (refuseOnce) {
                refuseOnce = false;
                close = false;
            }
        }
    };
};

TEST_F(ModalTest, AScriptedModalResultEndsTheRunWithIt)
{
    gui::TForm* owner = MakeForm(200, 100, "Owner");
    owner->Show();
    gui::TForm* dialog = MakeForm(100, 50, "Dialog");
    Handlers handlers;
    dialog->OnCloseQuery = gui::TCloseQueryEvent::Of<&Handlers::Query>(&handlers);
    // Another visible window of the thread, and one already disabled that must stay so.
    gui::TForm* other = MakeForm(100, 50, "Other");
    other->Show();
    gui::TForm* disabled = MakeForm(100, 50, "Disabled");
    disabled->Show();
    win::EnableWindow(disabled->Handle(), win::FALSE);
    // Showing Other and Disabled moved the activation away. Owner is shown once more to be the
    // active window when the run begins, which is what the last check relies on.
    owner->Show();
    ASSERT_EQ(win::GetActiveWindow(), owner->Handle());
    bool ownerDisabledDuring = false;
    bool otherDisabledDuring = false;
    // ShowModal does not return until the run is over, so what happens meanwhile is scripted
    // beforehand and carried out from within its message loop. The two flags bring out what was
    // seen there.
    driver.At(clock.TickCount64() + 100, [&] {
        ownerDisabledDuring = !win::IsWindowEnabled(owner->Handle());
        otherDisabledDuring = !win::IsWindowEnabled(other->Handle());
        // This first result meets a refused query, so the run has to go on and drop the result.
        // The event at 200 sets it again and is the one that ends the run.
        handlers.refuseOnce = true;
        dialog->SetModalResult(gui::mrOk);
    });
    driver.At(clock.TickCount64() + 200, [&] { dialog->SetModalResult(gui::mrOk); });
    EXPECT_EQ(dialog->ShowModal(), gui::mrOk);
    EXPECT_EQ(handlers.queries, 2) << "a refused close query keeps the form open";
    // The run lasted at least until the second scripted event; had the refused result ended it,
    // the clock would have stopped near the first.
    EXPECT_GE(clock.TickCount64(), 200u + 10000u);
    EXPECT_TRUE(ownerDisabledDuring);
    EXPECT_TRUE(otherDisabledDuring);
    EXPECT_TRUE(win::IsWindowEnabled(owner->Handle()));
    EXPECT_TRUE(win::IsWindowEnabled(other->Handle()));
    EXPECT_FALSE(win::IsWindowEnabled(disabled->Handle())) << "exactly the windows it disabled come back";
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(win::GetActiveWindow(), owner->Handle()) << "the window active before is active again";
}

TEST_F(ModalTest, TheCloseBoxEndsAModalRunWithCancel)
{
    gui::TForm* dialog = MakeForm(200, 100, "Dialog");
    // Scripted before ShowModal, which does not return until the dialog closes. The window's place
    // is read inside the event, when the dialog is on the screen.
    driver.At(clock.TickCount64() + 50, [&] {
        // The close box at the right end of the caption.
        win::RECT frame;
        win::GetWindowRect(dialog->Handle(), &frame);
        const win::POINT origin = dialog->ClientOrigin();
        // Click takes client coordinates and the caption lies above the client area, so the result
        // is negative. With the frame's top at 100 and the client area starting at 126, the middle
        // is 113, and 113 - 126 gives -13.
        const int captionMiddle = (frame.top + origin.y) / 2 - origin.y;
        driver.Click(dialog->Handle(), win::TestDriver::Button::Left, frame.right - origin.x - 8, captionMiddle);
    });
    // Nothing sets a modal result in this test; mrCancel comes from the closing itself.
    EXPECT_EQ(dialog->ShowModal(), gui::mrCancel);
    EXPECT_FALSE(dialog->Visible());
}

// The dialog's end gives the activation straight back to the window it disabled: the program never
// loses the foreground, so what it does then (hints cancelled, every window and bar told) is not done
// twice for every dialog closed.
TEST_F(ModalTest, AModalRunHandsTheActivationBackWithoutLeavingTheForeground)
{
    gui::TForm* owner = MakeForm(200, 100, "Owner");
    gui::TForm* dialog = MakeForm(100, 50, "Dialog");
    gui::TApplication& application = *gui::Application();
    // The application outlives the test, while the log object watching it does not. The events it
    // had are kept and put back on leaving the test, also when an assertion leaves it early.
    const classes::TNotifyEvent programActivate = application.OnActivate;
    const classes::TNotifyEvent programDeactivate = application.OnDeactivate;
    const rtl::ScopeExit restore([&] {
        application.OnActivate = programActivate;
        application.OnDeactivate = programDeactivate;
    });
    ActivationLog activation;
    activation.Watch(*owner);
    activation.Watch(*dialog);
    activation.Watch(application);
    owner->Show();
    driver.Pump();
    ASSERT_EQ(win::GetActiveWindow(), owner->Handle());
    Log().clear();
    driver.At(clock.TickCount64() + 100, [&] { dialog->SetModalResult(gui::mrOk); });
    EXPECT_EQ(dialog->ShowModal(), gui::mrOk);
    driver.Pump();
    // The dialog's own entries are left out, as this test is about the others. Entries of the
    // application would stay in and break the comparison, which is how a lost foreground would
    // show.
    std::vector<std::string> outsideTheDialog;
    std::copy_if(Log().begin(), Log().end(), std::back_inserter(outsideTheDialog),
                 [](const std::string& entry) { return !entry.starts_with("Dialog"); });
    // One pair for Owner, from the start and the end of the run, and no "program" entry around it.
    const std::vector<std::string> expected = {"Owner deactivate", "Owner activate"};
    EXPECT_EQ(outsideTheDialog, expected);
    EXPECT_EQ(win::GetActiveWindow(), owner->Handle());
    EXPECT_TRUE(win::IsWindowEnabled(owner->Handle()));
}

TEST_F(ModalTest, AVisibleFormCannotRunModally)
{
    gui::TForm* form = MakeForm();
    form->Show();
    try {
        form->ShowModal();
        ADD_FAILURE() << "ran modally";
    } catch (const rtl::EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Cannot make a visible window modal");
    }
}

TEST_F(ModalTest, AModalRunWithNothingToWaitForFailsNamingTheLoop)
{
    gui::TForm* owner = MakeForm(200, 100, "Owner");
    owner->Show();
    gui::TForm* dialog = MakeForm(100, 50, "Dialog");
    // With nothing scripted, the driver throws instead of waiting for a message that cannot come.
    // The exception leaves through ShowModal, which has to hide the dialog and enable the windows
    // again on that way out too.
    try {
        dialog->ShowModal();
        ADD_FAILURE() << "waited for ever";
    } catch (const win::EStalled& e) {
        EXPECT_EQ(e.Message(), "Nothing scripted and no timer due while TCustomForm.ShowModal waits for a message");
    }
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(win::IsWindowEnabled(owner->Handle())) << "what the run disabled is enabled again";
    EXPECT_EQ(driver.Stalls().size(), 1u);
    // This stall was meant to happen, so its record is dropped once it has been counted.
    driver.ClearStalls();
}

TEST_F(FormTest, TheWindowStateFollowsTheFormTheUserAndTheApplication)
{
    gui::TForm* form = nullptr;
    // CreateForm sets the variable passed to it, and the first form made this way becomes the main
    // form, which the minimizing further down acts on.
    gui::Application()->CreateForm(form);
    // The bounds are set before the state, so they are what the window returns to after having
    // been maximized and minimized.
    form->SetBounds(100, 100, 300, 200);
    form->SetWindowState(gui::wsMaximized);
    form->SetAlphaBlend(true);
    // Above what a byte holds. Cutting off the high bits would give 300 - 256 = 44, a nearly
    // transparent window; the value is limited to 255 instead.
    form->SetAlphaBlendValue(300);
    form->Show();
    driver.Pump();
    EXPECT_TRUE(win::IsZoomed(form->Handle())) << "the state set before showing applies when it shows";
    win::BYTE alpha = 0;
    win::DWORD flags = 0;
    ASSERT_TRUE(win::GetLayeredWindowAttributes(form->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255) << "the opacity is kept within a byte";
    // The user minimizes the window: the form knows.
    win::ShowWindow(form->Handle(), win::SW_MINIMIZE);
    driver.Pump();
    EXPECT_EQ(form->WindowState(), gui::wsMinimized);
    // The form was maximized before the user minimized it. Setting wsNormal must lead to the
    // normal state and not back to the maximized one, hence both checks.
    form->SetWindowState(gui::wsNormal);
    driver.Pump();
    EXPECT_FALSE(win::IsIconic(form->Handle()));
    EXPECT_FALSE(win::IsZoomed(form->Handle()));
    win::RECT frame;
    win::GetWindowRect(form->Handle(), &frame);
    // Right and bottom follow from the bounds set at the start: 100 + 300 = 400 and 100 + 200 =
    // 300.
    EXPECT_EQ(frame, (win::RECT{100, 100, 400, 300})) << "back where it was";
    // The application minimizes and restores its main form.
    gui::Application()->Minimize();
    driver.Pump();
    EXPECT_TRUE(win::IsIconic(form->Handle()));
    EXPECT_EQ(form->WindowState(), gui::wsMinimized);
    // The form was normal when the application minimized it, and that is the state it comes back
    // to.
    gui::Application()->Restore();
    driver.Pump();
    EXPECT_FALSE(win::IsIconic(form->Handle()));
    EXPECT_EQ(form->WindowState(), gui::wsNormal);
}

TEST_F(FormTest, ActivatingAnotherFormDeactivatesTheOneBefore)
{
    gui::TForm* first = MakeForm(200, 100, "First");
    gui::TForm* second = MakeForm(200, 100, "Second");
    ActivationLog activation;
    activation.Watch(*first);
    activation.Watch(*second);
    first->Show();
    second->Show();
    win::SetActiveWindow(first->Handle());
    driver.Pump();
    // The log runs from the first showing. First comes up; showing Second takes the activation
    // from it; SetActiveWindow gives it back. The form losing the activation is told before the
    // one gaining it.
    const std::vector<std::string> expected = {"First activate", "First deactivate", "Second activate",
                                               "Second deactivate", "First activate"};
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(second->Active());
}

// A form on its way out raises no activation events when its last messages move the activation away:
// they may be methods of a derived form whose part is already gone.
TEST_F(FormTest, AFormBeingDestroyedRaisesNoActivationEvents)
{
    // The handlers are methods of the derived class, which is gone once the base destructor runs.
    // The log lives outside the object, so a late call would still be seen there.
    struct Watched : gui::TForm {
        Watched(classes::TComponent* owner, std::vector<std::string>& log) : gui::TForm(owner), log_(log)
        {
            OnActivate = classes::TNotifyEvent::Of<&Watched::Came>(this);
            OnDeactivate = classes::TNotifyEvent::Of<&Watched::Went>(this);
        }
        void Came(classes::TObject*) { log_.push_back("activate"); }
        void Went(classes::TObject*) { log_.push_back("deactivate"); }
        std::vector<std::string>& log_;
    };
    // Gives the activation somewhere to go when the watched form is destroyed; without another
    // window nothing would show that it moved.
    gui::TForm* other = MakeForm(200, 100, "Other");
    other->Show();
    std::vector<std::string> log;
    auto* watched = new Watched(gui::Application(), log);
    watched->SetBounds(300, 100, 200, 100);
    watched->Show();
    driver.Pump();
    ASSERT_TRUE(watched->Active());
    ASSERT_EQ(log, std::vector<std::string>{"activate"});
    delete watched;
    driver.Pump();
    // Still the one entry from the showing. Other is active again, so the activation did move, but
    // the form raised no event for it.
    EXPECT_EQ(log, std::vector<std::string>{"activate"});
    EXPECT_TRUE(other->Active());
}

// A component's duty for the form's last whole moment runs once, after OnDestroy, whatever the form's
// code does with OnDestroy; one whose object went first (freed before the form, or by an earlier duty)
// does not run.
TEST_F(FormTest, DestroyHandlersRunOnceAfterOnDestroyWhileTheFormIsWhole)
{
    struct Duty : classes::TComponent {
        // Owned by the form and registered with it on creation. The form therefore frees a duty
        // that is still there at its end, and no test has to.
        Duty(gui::TForm* form, std::vector<std::string>& log, const char* name)
            : classes::TComponent(form), form_(form), log_(log), name_(name)
        {
            form->AddDestroyHandler(Handler());
        }
        // A duty freed early takes its handler off the form, which would otherwise call a freed
        // object later. Once the form is being destroyed the handler is left alone.
        ~Duty() override
        {
            if (!form_->HasState(classes::csDestroying))
                form_->RemoveDestroyHandler(Handler());
        }
        classes::TNotifyEvent Handler() { return classes::TNotifyEvent::Of<&Duty::Run>(this); }
        void Run(classes::TObject*)
        {
            // The width was set to 200, so another value would mean that the form had already been
            // taken apart when the duty ran.
            log_.push_back(name_ + (form_->Width() == 200 ? "" : " on a broken form"));
            // Only one duty in the test has a victim; for the others this deletes null, which does
            // nothing.
            delete victim;
        }
        gui::TForm* form_;
        std::vector<std::string>& log_;
        std::string name_;
        Duty* victim = nullptr;
    };
    struct Logger {
        std::vector<std::string>& log;
        void Destroyed(classes::TObject*) { log.push_back("OnDestroy"); }
    };
    std::vector<std::string> log;
    Logger logger{log};
    auto* form = new gui::TForm(gui::Application());
    form->SetBounds(10, 10, 200, 100);
    auto* first = new Duty(form, log, "first");
    // The constructor already added this handler. Adding the same one twice must not run it twice,
    // so "first" is expected once.
    form->AddDestroyHandler(first->Handler());
    auto* gone = new Duty(form, log, "freed before the form");
    auto* freeing = new Duty(form, log, "freeing");
    // Registered behind the duty that frees it, so it is still waiting for its turn when it goes.
    freeing->victim = new Duty(form, log, "freed by another");
    form->OnDestroy = classes::TNotifyEvent::Of<&Logger::Destroyed>(&logger);
    delete gone;
    delete form;
    // OnDestroy comes first although it was set last, then the duties in the order they were
    // added. The two that were freed are missing.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy", "first", "freeing"}));
}

TEST_F(FormTest, APopupParentOwnsTheFormsWindow)
{
    gui::TForm* parent = MakeForm(200, 100, "Parent");
    gui::TForm* popup = MakeForm(100, 50, "Popup");
    // Naming a parent also switches the mode to pmExplicit, without a separate call.
    popup->SetPopupParent(parent);
    EXPECT_EQ(popup->PopupMode(), gui::pmExplicit);
    EXPECT_EQ(win::GetWindow(popup->Handle(), win::GW_OWNER), parent->Handle());
    delete parent;
    // The popup outlives its parent here and has to forget it, or it would use a freed form the
    // next time its window is made.
    EXPECT_EQ(popup->PopupParent(), nullptr);
}

TEST_F(FormTest, AFrameReadsItsControlsAndGoesIntoAFormAsOneControl)
{
    const std::string text = R"(object Frame: TStoredFrame
  Left = 0
  Top = 0
  Width = 200
  Height = 60
  TabOrder = 0
  object Field: TTestControl
    Left = 8
    Top = 8
    Width = 120
    Height = 20
    TabOrder = 0
    Caption = 'in the frame'
  end
  object Ticker: TTimer
    Interval = 100
    OnTimer = TimerTick
  end
end
)";
    classes::RegisterClass(TStoredFrame::StaticClass());
    resources.AddForm("TSTOREDFRAME", text);
    gui::TForm* form = MakeForm(300, 200);
    // The frame reads its data while it is being made, so its field is bound before it has a
    // parent.
    auto* frame = new TStoredFrame(form);
    frame->SetParent(form);
    frame->SetTop(50);
    ASSERT_NE(frame->field, nullptr) << "bound after reading";
    EXPECT_EQ(frame->field->Owner(), frame) << "the frame owns what it read";
    EXPECT_EQ(frame->field->Parent(), frame);
    EXPECT_EQ(Log(), std::vector<std::string>{"Field loaded"});
    // Names are looked up among the components an owner holds. The field belongs to the frame, so
    // the form does not find it, and a form can hold a field of the same name itself.
    EXPECT_EQ(form->FindComponent("Field"), nullptr);
    // The stored text says Top = 0, so the frame goes back there for the comparison and down again
    // afterwards.
    frame->SetTop(0);
    EXPECT_EQ(TextOf(*frame), text) << "its non-visual components are written with it";
    frame->SetTop(50);
    form->Show();
    driver.Pump();
    EXPECT_EQ(win::GetParent(frame->field->Handle()), frame->Handle());
    EXPECT_EQ(gui::GetParentForm(frame->field), form);
    win::POINT origin{0, 0};
    win::ClientToScreen(frame->field->Handle(), &origin);
    // The field's place within the frame plus the frame's place within the form: 0 + 8 across and
    // 50 + 8 = 58 down.
    EXPECT_EQ(origin, (win::POINT{form->ClientOrigin().x + 8, form->ClientOrigin().y + 58}));
    driver.Click(frame->field->Handle(), win::TestDriver::Button::Left, 5, 5);
    driver.Pump();
    EXPECT_EQ(form->ActiveControl(), frame->field) << "the form's focus goes into the frame";
    Log().clear();
    // Exactly one interval of the ticker, so one tick is expected. It arrives in the frame's own
    // method, bound by the name stored in the frame's data.
    driver.AdvanceBy(100);
    EXPECT_EQ(Log(), std::vector<std::string>{"frame tick"});
}

TEST_F(FormTest, FramesAndDataModulesLoadAroundDamagedPropertiesAndShowThem)
{
    classes::RegisterClass(TStoredFrame::StaticClass());
    // Damage on the frame itself and on a control in it, each followed by a good property. Height
    // and Caption arriving shows that reading goes on after the damage on both levels.
    resources.AddForm("TSTOREDFRAME", "object Frame: TStoredFrame\n"
                                      "  Width = 'wide'\n"
                                      "  Height = 60\n"
                                      "  object Field: TTestControl\n"
                                      "    Colour = clRed\n"
                                      "    Caption = 'in the frame'\n"
                                      "  end\n"
                                      "end\n");
    std::size_t asked = dialogs.Asked().size();
    gui::TForm* form = MakeForm(300, 200);
    auto* frame = new TStoredFrame(form);
    ASSERT_NE(frame->field, nullptr) << "bound after reading";
    EXPECT_EQ(frame->Height(), 60);
    EXPECT_EQ(frame->field->Caption(), "in the frame");
    ASSERT_EQ(dialogs.Asked().size(), asked + 1);
    EXPECT_EQ(dialogs.Asked().back().text, "Error reading Frame.Width: Invalid property value\r\n"
                                           "Error reading Field.Colour: Property Colour does not exist.");

    // The same for a data module, which is no control: a number where a Boolean belongs, then the
    // event that must still be bound, and a timer with a damaged interval ahead of its switch.
    resources.AddForm("TSTOREDMODULE", "object Module: TStoredModule\n"
                                       "  OldCreateOrder = 5\n"
                                       "  OnCreate = ModuleCreate\n"
                                       "  object Clock: TTimer\n"
                                       "    Interval = 'often'\n"
                                       "    Enabled = False\n"
                                       "  end\n"
                                       "end\n");
    Log().clear();
    asked = dialogs.Asked().size();
    auto* module = new TStoredModule(gui::Application());
    EXPECT_EQ(Log(), std::vector<std::string>{"module created"});
    auto* clock = dynamic_cast<gui::TTimer*>(module->FindComponent("Clock"));
    ASSERT_NE(clock, nullptr);
    // Enabled stands behind the damaged Interval, so the stored False shows that the rest of the
    // component was read.
    EXPECT_FALSE(clock->Enabled());
    ASSERT_EQ(dialogs.Asked().size(), asked + 1);
    EXPECT_EQ(dialogs.Asked().back().text, "Error reading Module.OldCreateOrder: Invalid property value\r\n"
                                           "Error reading Clock.Interval: Invalid property value.");
    delete module;
}

TEST_F(FormTest, ADataModuleReadsItsComponentsAndIsListedByTheScreen)
{
    const std::string text = R"(object Module: TStoredModule
  OldCreateOrder = False
  OnCreate = ModuleCreate
  Height = 150
  HorizontalOffset = 200
  VerticalOffset = 120
  Width = 215
  object Clock: TTimer
    Enabled = False
  end
  object Commands: TActionList
    object Open: TAction
      Caption = 'Open'
    end
  end
end
)";
    resources.AddForm("TSTOREDMODULE", text);
    auto* module = new TStoredModule(gui::Application());
    EXPECT_EQ(Log(), std::vector<std::string>{"module created"});
    EXPECT_EQ(gui::Screen()->DataModuleCount(), 1);
    EXPECT_EQ(module->DesignOffset(), (win::POINT{200, 120}));
    // Open is nested under Commands in the text but belongs to the module, so the module finds it
    // by name.
    ASSERT_NE(module->FindComponent("Open"), nullptr);
    EXPECT_EQ(TextOf(*module), text);
    delete module;
    EXPECT_EQ(gui::Screen()->DataModuleCount(), 0);
    // Older data names the offset Left and Top.
    std::string older = text;
    const std::string offsets = "  HorizontalOffset = 200\n  VerticalOffset = 120\n";
    // Left stands for the horizontal offset and Top for the vertical one. Other numbers than
    // before are used, so values kept from the first module could not pass.
    older.replace(older.find(offsets), offsets.size(), "  Left = 30\n  Top = 40\n");
    resources.AddForm("TSTOREDMODULE", older);
    module = new TStoredModule(gui::Application());
    EXPECT_EQ(module->DesignOffset(), (win::POINT{30, 40}));
    delete module;
}

}  // namespace
}  // namespace guitest
