/*
 * Gives scripts the controls, forms and application object of the host's user interface. Constant
 * tables at the top declare names, types and class members; three lookup tables, keyed by class
 * name and upper-case member name, hold the code that carries a member out. The constructor hands
 * the lookup tables to its base and registers the declarations in the script. Each lookup entry
 * receives a MemberCall and takes from it the host object, the arguments by position or the value
 * being assigned. A member's declaration and its entries must be changed together, since they are
 * tied only by those names.
 */
#include "report/script/sc_iformsrtti.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/controls/ScrollBox.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/core/DataModule.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/GraphicControl.h"
#include "platform/gui/core/ScrollingWinControl.h"
#include "platform/gui/core/WinControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/List.h"
#include "platform/win/Input.h"
#include "report/script/Bindings.h"

namespace script::sc_iformsrtti {

namespace {

using namespace bindings;

// ShowModal and ModalResult pass the host's number to the script unchanged, so these values have
// to agree with the host's: a test such as ShowModal = mrOk holds when the host answers 1.
constexpr ConstEntry ModalResults[] = {
    {"mrNone", 0}, {"mrOk", 1},  {"mrCancel", 2}, {"mrAbort", 3},    {"mrRetry", 4},     {"mrIgnore", 5},
    {"mrYes", 6},  {"mrNo", 7},  {"mrAll", 8},    {"mrNoToAll", 9},  {"mrYesToAll", 10},
};

// crSize is the old name of crSizeAll: both are -22.
constexpr ConstEntry Cursors[] = {
    {"crDefault", 0},      {"crNone", -1},       {"crArrow", -2},     {"crCross", -3},     {"crIBeam", -4},
    {"crSize", -22},       {"crSizeNESW", -6},   {"crSizeNS", -7},    {"crSizeNWSE", -8},  {"crSizeWE", -9},
    {"crUpArrow", -10},    {"crHourGlass", -11}, {"crDrag", -12},     {"crNoDrop", -13},   {"crHSplit", -14},
    {"crVSplit", -15},     {"crMultiDrag", -16}, {"crSQLWait", -17},  {"crNo", -18},       {"crAppStart", -19},
    {"crHelp", -20},       {"crHandPoint", -21}, {"crSizeAll", -22},
};

// Plain Integer constants, not an enumeration: bsDialog is simply 3 in a script. They go with the
// border style types in IntegerTypes, which are registered as integers too.
constexpr ConstEntry BorderStyles[] = {
    {"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5},
};

// The codes come from the platform header, so they are the ones key events carry. VK_NUMPAD1 to
// VK_NUMPAD8 are counted up from VK_NUMPAD0, which works because the keypad digits have
// consecutive codes: with VK_NUMPAD0 at 96, VK_NUMPAD5 is 101.
constexpr ConstEntry VirtualKeys[] = {
    {"VK_RBUTTON", win::VK_RBUTTON},     {"VK_CANCEL", win::VK_CANCEL},     {"VK_MBUTTON", win::VK_MBUTTON},
    {"VK_BACK", win::VK_BACK},           {"VK_TAB", win::VK_TAB},           {"VK_RETURN", win::VK_RETURN},
    {"VK_SHIFT", win::VK_SHIFT},         {"VK_CONTROL", win::VK_CONTROL},   {"VK_MENU", win::VK_MENU},
    {"VK_PAUSE", win::VK_PAUSE},         {"VK_CAPITAL", win::VK_CAPITAL},   {"VK_ESCAPE", win::VK_ESCAPE},
    {"VK_SPACE", win::VK_SPACE},         {"VK_PRIOR", win::VK_PRIOR},       {"VK_NEXT", win::VK_NEXT},
    {"VK_END", win::VK_END},             {"VK_HOME", win::VK_HOME},         {"VK_LEFT", win::VK_LEFT},
    {"VK_UP", win::VK_UP},               {"VK_RIGHT", win::VK_RIGHT},       {"VK_DOWN", win::VK_DOWN},
    {"VK_INSERT", win::VK_INSERT},       {"VK_DELETE", win::VK_DELETE},     {"VK_HELP", win::VK_HELP},
    {"VK_LWIN", win::VK_LWIN},           {"VK_RWIN", win::VK_RWIN},         {"VK_APPS", win::VK_APPS},
    {"VK_NUMPAD0", win::VK_NUMPAD0},     {"VK_NUMPAD1", win::VK_NUMPAD0 + 1},   {"VK_NUMPAD2", win::VK_NUMPAD0 + 2},
    {"VK_NUMPAD3", win::VK_NUMPAD0 + 3},     {"VK_NUMPAD4", win::VK_NUMPAD0 + 4},   {"VK_NUMPAD5", win::VK_NUMPAD0 + 5},
    {"VK_NUMPAD6", win::VK_NUMPAD0 + 6},     {"VK_NUMPAD7", win::VK_NUMPAD0 + 7},   {"VK_NUMPAD8", win::VK_NUMPAD0 + 8},
    {"VK_NUMPAD9", win::VK_NUMPAD9},     {"VK_MULTIPLY", win::VK_MULTIPLY}, {"VK_ADD", win::VK_ADD},
    {"VK_SEPARATOR", win::VK_SEPARATOR}, {"VK_SUBTRACT", win::VK_SUBTRACT}, {"VK_DECIMAL", win::VK_DECIMAL},
    {"VK_DIVIDE", win::VK_DIVIDE},       {"VK_F1", win::VK_F1},             {"VK_F2", win::VK_F2},
    {"VK_F3", win::VK_F3},               {"VK_F4", win::VK_F4},             {"VK_F5", win::VK_F5},
    {"VK_F6", win::VK_F6},               {"VK_F7", win::VK_F7},             {"VK_F8", win::VK_F8},
    {"VK_F9", win::VK_F9},               {"VK_F10", win::VK_F10},           {"VK_F11", win::VK_F11},
    {"VK_F12", win::VK_F12},             {"VK_NUMLOCK", win::VK_NUMLOCK},   {"VK_SCROLL", win::VK_SCROLL},
};

// Type names a script may declare variables with, each of them standing for an integer. Their
// values are named by Integer constants such as those in BorderStyles and Alignments, whereas the
// types in Enumerations bring their own value names.
constexpr const char* IntegerTypes[] = {"TFormBorderStyle", "TBorderStyle", "TAlignment", "TLeftRight"};

// The numbers do not follow the position on screen: right is 1 and center is 2, as in the
// platform's own alignment type.
constexpr ConstEntry Alignments[] = {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}};

// One row for each set type: its name, then its element names in a single string, parted by commas
// without spaces.
constexpr EnumEntry Sets[] = {
    {"TShiftState", "ssShift,ssAlt,ssCtrl,ssLeft,ssRight,ssMiddle,ssDouble"},
    {"TAnchors", "akLeft,akTop,akRight,akBottom"},
    {"TBorderIcons", "biSystemMenu,biMinimize,biMaximize,biHelp"},
};

// The host's enumerations end with values a script does not name (alCustom, lbVirtual,
// poMainFormCenter and their kin).
constexpr EnumEntry Enumerations[] = {
    {"TAlign", "alNone,alTop,alBottom,alLeft,alRight,alClient"},
    {"TMouseButton", "mbLeft,mbRight,mbMiddle"},
    {"TBevelCut", "bvNone,bvLowered,bvRaised,bvSpace"},
    {"TTextLayout", "tlTop,tlCenter,tlBottom"},
    {"TEditCharCase", "ecNormal,ecUpperCase,ecLowerCase"},
    {"TScrollStyle", "ssNone,ssHorizontal,ssVertical,ssBoth"},
    {"TComboBoxStyle", "csDropDown,csSimple,csDropDownList,csOwnerDrawFixed,csOwnerDrawVariable"},
    {"TCheckBoxState", "cbUnchecked,cbChecked,cbGrayed"},
    {"TListBoxStyle", "lbStandard,lbOwnerDrawFixed,lbOwnerDrawVariable"},
    {"TWindowState", "wsNormal,wsMinimized,wsMaximized"},
    {"TFormStyle", "fsNormal,fsMDIChild,fsMDIForm,fsStayOnTop"},
    {"TPosition", "poDesigned,poDefault,poDefaultPosOnly,poDefaultSizeOnly,poScreenCenter,poDesktopCenter"},
    {"TCloseAction", "caNone,caHide,caFree,caMinimize"},
};

// A row holds the host class, the script name of its parent and the members it adds; an empty list
// means that it adds none here. A parent with a row of its own stands before its descendants, as
// TCustomListBox does before TListBox. A Method needs an entry in Calls, a Property one in both
// Reads and Writes, and a ReadProperty one in Reads only. The indexed Selected is served from
// Calls instead, as SELECTED.GET and SELECTED.SET. Events have no lookup entry; the template
// argument names the handler type for their signature.
const ClassEntry Classes[] = {
    {&gui::TControl::StaticClass, "TComponent",
     {Method("procedure Hide"), Method("procedure Show"),
      Method("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)"), Property("Parent", "TWinControl"),
      Event<TscCanResizeEvent>("OnCanResize"), Event<TscNotifyEvent>("OnClick"),
      Event<TscNotifyEvent>("OnDblClick"), Event<TscMouseEvent>("OnMouseDown"),
      Event<TscMouseMoveEvent>("OnMouseMove"), Event<TscMouseEvent>("OnMouseUp"),
      Event<TscNotifyEvent>("OnResize")}},
    {&gui::TWinControl::StaticClass, "TControl",
     {Method("procedure SetFocus"), Event<TscNotifyEvent>("OnEnter"), Event<TscNotifyEvent>("OnExit"),
      Event<TscKeyEvent>("OnKeyDown"), Event<TscKeyPressEvent>("OnKeyPress"), Event<TscKeyEvent>("OnKeyUp")}},
    {&gui::TCustomControl::StaticClass, "TWinControl", {}},
    {&gui::TGraphicControl::StaticClass, "TControl", {}},
    {&gui::TGroupBox::StaticClass, "TWinControl", {}},
    {&gui::TLabel::StaticClass, "TControl", {}},
    {&gui::TEdit::StaticClass, "TWinControl", {}},
    {&gui::TMemo::StaticClass, "TWinControl", {}},
    {&gui::TCustomComboBox::StaticClass, "TWinControl",
     {Property("DroppedDown", "Boolean"), Property("ItemIndex", "Integer"), Event<TscNotifyEvent>("OnChange"),
      Event<TscNotifyEvent>("OnDropDown"), Event<TscNotifyEvent>("OnCloseUp")}},
    {&gui::TComboBox::StaticClass, "TCustomComboBox", {}},
    {&gui::TButton::StaticClass, "TWinControl", {}},
    {&gui::TCheckBox::StaticClass, "TWinControl", {}},
    {&gui::TRadioButton::StaticClass, "TWinControl", {}},
    {&gui::TCustomListBox::StaticClass, "TWinControl",
     {Property("ItemIndex", "Integer"), ReadProperty("SelCount", "Integer"),
      IndexProperty("Selected", "Integer", "Boolean", true)}},
    {&gui::TListBox::StaticClass, "TCustomListBox", {}},
    {&gui::TControlScrollBar::StaticClass, "TPersistent", {}},
    {&gui::TScrollingWinControl::StaticClass, "TWinControl", {}},
    {&gui::TScrollBox::StaticClass, "TScrollingWinControl", {}},
    {&gui::TCustomForm::StaticClass, "TScrollingWinControl",
     {Method("procedure Close"), Method("procedure Hide"), Method("procedure Show"),
      Method("function ShowModal: Integer"), ReadProperty("Canvas", "TCanvas"), Property("ModalResult", "Integer"),
      Event<TscNotifyEvent>("OnActivate"), Event<TscCloseEvent>("OnClose"),
      Event<TscCloseQueryEvent>("OnCloseQuery"), Event<TscNotifyEvent>("OnCreate"),
      Event<TscNotifyEvent>("OnDestroy"), Event<TscNotifyEvent>("OnDeactivate"), Event<TscNotifyEvent>("OnHide"),
      Event<TscNotifyEvent>("OnPaint"), Event<TscNotifyEvent>("OnShow")}},
    {&gui::TForm::StaticClass, "TCustomForm", {}},
    {&gui::TDataModule::StaticClass, "TComponent", {}},
    {&gui::TApplication::StaticClass, "TComponent",
     {Method("procedure Minimize"), Method("procedure ProcessMessages"), Method("procedure Restore"),
      ReadProperty("ExeName", "String")}},
};

// The object of the call as a list box, for the entries registered under TCustomListBox.
gui::TCustomListBox& ListBox(const MemberCall& call)
{
    return call.Self<gui::TCustomListBox>();
}

// The index of an existing item, or the platform's list error.
int ListItem(const MemberCall& call)
{
    // Selected is declared with a single Integer index, which arrives as argument 0 for reading
    // and writing alike; the value being assigned comes separately through Written.
    const int index = call.Int(0);
    // Checked before the list box is asked, so a bad index never reaches Selected or SetSelected.
    // With three items 0 to 2 pass, while -1 and 3 raise the error; an empty list accepts no
    // index.
    rtl::CheckListIndex(index, ListBox(call).Items()->Count());
    return index;
}

// Methods and the two halves of the indexed property. Procedures answer Nothing(), and ShowModal
// is the one method here with a result. Forms have HIDE and SHOW entries of their own beside those
// of TControl, matching their separate declarations in Classes.
const MemberTable& Calls()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for every module made from it. The same holds for the tables in Reads and Writes.
    static const MemberTable table{
        {"TControl", "HIDE", [](const MemberCall& c) { c.Self<gui::TControl>().Hide(); return Nothing(); }},
        {"TControl", "SHOW", [](const MemberCall& c) { c.Self<gui::TControl>().Show(); return Nothing(); }},
        {"TControl", "SETBOUNDS",
         [](const MemberCall& c) {
             // The last two arguments are a size, not a corner: SetBounds(10, 20, 100, 30) puts
             // the right edge at 110 and the bottom edge at 50.
             c.Self<gui::TControl>().SetBounds(c.Int(0), c.Int(1), c.Int(2), c.Int(3));
             return Nothing();
         }},
        {"TWinControl", "SETFOCUS", [](const MemberCall& c) { c.Self<gui::TWinControl>().SetFocus(); return Nothing(); }},
        {"TCustomListBox", "SELECTED.GET", [](const MemberCall& c) { return rtl::Variant(ListBox(c).Selected(ListItem(c))); }},
        {"TCustomListBox", "SELECTED.SET",
         [](const MemberCall& c) { ListBox(c).SetSelected(ListItem(c), c.Written().ToBoolean()); return Nothing(); }},
        {"TCustomForm", "CLOSE", [](const MemberCall& c) { c.Self<gui::TCustomForm>().Close(); return Nothing(); }},
        {"TCustomForm", "HIDE", [](const MemberCall& c) { c.Self<gui::TCustomForm>().Hide(); return Nothing(); }},
        {"TCustomForm", "SHOW", [](const MemberCall& c) { c.Self<gui::TCustomForm>().Show(); return Nothing(); }},
        {"TCustomForm", "SHOWMODAL", [](const MemberCall& c) { return Int(c.Self<gui::TCustomForm>().ShowModal()); }},
        {"TApplication", "MINIMIZE", [](const MemberCall& c) { c.Self<gui::TApplication>().Minimize(); return Nothing(); }},
        {"TApplication", "PROCESSMESSAGES",
         [](const MemberCall& c) { c.Self<gui::TApplication>().ProcessMessages(); return Nothing(); }},
        {"TApplication", "RESTORE", [](const MemberCall& c) { c.Self<gui::TApplication>().Restore(); return Nothing(); }},
    };
    return table;
}

// Getters of the properties that take no index. Numbers, Booleans and strings are wrapped as
// values, while host objects go through RecordObject.
const MemberTable& Reads()
{
    static const MemberTable table{
        {"TControl", "PARENT", [](const MemberCall& c) { return RecordObject(c.Self<gui::TControl>().Parent()); }},
        {"TCustomComboBox", "DROPPEDDOWN",
         [](const MemberCall& c) { return rtl::Variant(c.Self<gui::TCustomComboBox>().DroppedDown()); }},
        {"TCustomComboBox", "ITEMINDEX", [](const MemberCall& c) { return Int(c.Self<gui::TCustomComboBox>().ItemIndex()); }},
        {"TCustomListBox", "ITEMINDEX", [](const MemberCall& c) { return Int(ListBox(c).ItemIndex()); }},
        {"TCustomListBox", "SELCOUNT", [](const MemberCall& c) { return Int(ListBox(c).SelCount()); }},
        {"TCustomForm", "CANVAS",
         [](const MemberCall& c) {
             auto& form = c.Self<gui::TCustomForm>();
             // The canvas is handed over together with the form it was taken from, unlike Parent
             // above, which is recorded alone.
             return RecordObject(form.Canvas(), &form);
         }},
        {"TCustomForm", "MODALRESULT", [](const MemberCall& c) { return Int(c.Self<gui::TCustomForm>().ModalResult()); }},
        {"TApplication", "EXENAME", [](const MemberCall& c) { return rtl::Variant(c.Self<gui::TApplication>().ExeName()); }},
    };
    return table;
}

// Setters, with entries for the writable properties only. The assigned value is converted before
// the host's setter runs, so a conversion that raises leaves the property as it was. ItemIndex is
// passed on without the check ListItem makes, which lets through -1, the usual value for no
// selection.
const MemberTable& Writes()
{
    static const MemberTable table{
        {"TControl", "PARENT",
         [](const MemberCall& c) {
             const TscInstance parent = InstanceOf(c.Written());
             // Null in two cases: the script assigned no object, or it assigned one that is not a
             // TWinControl.
             auto* control = HostCast<gui::TWinControl>(parent);
             // Tells the two nulls apart. No object is allowed and takes the control off its
             // parent; an object of the wrong kind, such as a TLabel, is refused, as its null
             // would otherwise reach SetParent looking like a wish to detach.
             if (parent && !control)
                 MemberCall::InvalidObject();
             // The walk below starts at the new parent itself, so a control made its own parent is
             // caught at the first step. If A holds B, then A.Parent := B visits B, then A, and
             // raises. With no new parent the loop does not run.
             gui::TControl& self = c.Self<gui::TControl>();
             // A parent inside the control itself would make a circle of parents.
             for (gui::TControl* up = control; up; up = up->Parent())
                 if (up == &self)
                     throw rtl::EInvalidOperation("A control cannot have itself or one of its children as its parent");
             // Reached only after both checks, so a refused assignment leaves the old parent in
             // place.
             self.SetParent(control);
             return Nothing();
         }},
        {"TCustomComboBox", "DROPPEDDOWN",
         [](const MemberCall& c) { c.Self<gui::TCustomComboBox>().SetDroppedDown(c.Written().ToBoolean()); return Nothing(); }},
        {"TCustomComboBox", "ITEMINDEX",
         [](const MemberCall& c) { c.Self<gui::TCustomComboBox>().SetItemIndex(c.Written().ToInteger()); return Nothing(); }},
        {"TCustomListBox", "ITEMINDEX",
         [](const MemberCall& c) { ListBox(c).SetItemIndex(c.Written().ToInteger()); return Nothing(); }},
        {"TCustomForm", "MODALRESULT",
         [](const MemberCall& c) { c.Self<gui::TCustomForm>().SetModalResult(c.Written().ToInteger()); return Nothing(); }},
    };
    return table;
}

}  // namespace

// The base receives the lookup tables, and the body then makes the names known to the script; both
// are needed before a script can use a member.
TFunctions::TFunctions(TscScript& script) : TableModule(script, Calls(), &Reads(), &Writes())
{
    AddConsts(script, "Integer", ModalResults);
    AddConsts(script, "Integer", Cursors);
    AddConsts(script, "Integer", BorderStyles);
    AddConsts(script, "Integer", VirtualKeys);
    // Adds the bare type names; the constants that serve as their values are registered separately
    // as Integers.
    for (const char* typeName : IntegerTypes)
        script.AddType(typeName, fvtInt);
    AddConsts(script, "Integer", Alignments);
    AddSets(script, Sets);
    AddEnums(script, Enumerations);
    // The class rows go in after the constants, sets and enumerations, together with the handlers
    // their event declarations rely on.
    AddClasses(script, Classes, Handlers());
    // Binds the script's global name Application to the object the host returns at this moment, so
    // the host's application must exist before the module is made. It follows the class table,
    // which declares TApplication and its members.
    script.AddObject("Application", gui::Application());
}

}  // namespace script::sc_iformsrtti
