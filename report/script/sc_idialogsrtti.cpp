/*
 * Gives a script the standard dialogs in two steps: the constructor declares types, classes and
 * function headers from constant tables, and later calls are answered through the table of
 * Calls(). An entry there reads its arguments by position, runs the platform dialog and wraps the
 * outcome as a Variant. A declared function therefore needs both its header text and a matching
 * table entry, and the argument indexes must follow the header's parameter order.
 */
#include "report/script/sc_idialogsrtti.h"

#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "report/script/Bindings.h"

namespace script::sc_idialogsrtti {

namespace {

using namespace bindings;

constexpr EnumEntry Sets[] = {
    {"TOpenOptions", "ofReadOnly,ofOverwritePrompt,ofHideReadOnly,ofNoChangeDir,ofShowHelp,ofNoValidate,"
                     "ofAllowMultiSelect,ofExtensionDifferent,ofPathMustExist,ofFileMustExist,ofCreatePrompt,"
                     "ofShareAware,ofNoReadOnlyReturn,ofNoTestFileCreate,ofNoNetworkButton,ofNoLongNames,"
                     "ofOldStyleDialog,ofNoDereferenceLinks,ofEnableIncludeNotify,ofEnableSizing"},
    {"TColorDialogOptions", "cdFullOpen,cdPreventFullOpen,cdShowHelp,cdSolidColor,cdAnyColor"},
    {"TFontDialogOptions", "fdAnsiOnly,fdTrueTypeOnly,fdEffects,fdFixedPitchOnly,fdForceFontExist,fdNoFaceSel,"
                           "fdNoOEMFonts,fdNoSimulations,fdNoSizeSel,fdNoStyleSel,fdNoVectorFonts,fdShowHelp,"
                           "fdWysiwyg,fdLimitSize,fdScalableOnly,fdApplyButton"},
    {"TPrintDialogOptions", "poPrintToFile,poPageNums,poSelection,poWarning,poHelp,poDisablePrintToFile"},
    {"TMsgDlgButtons", "mbYes,mbNo,mbOK,mbCancel,mbAbort,mbRetry,mbIgnore,mbAll,mbNoToAll,mbYesToAll,mbHelp"},
};

constexpr EnumEntry Enumerations[] = {
    {"TFileEditStyle", "fsEdit,fsComboBox"},
    {"TFontDialogDevice", "fdScreen,fdPrinter,fdBoth"},
    {"TPrintRange", "prAllPages,prSelection,prPageNums"},
    {"TMsgDlgType", "mtWarning,mtError,mtInformation,mtConfirmation,mtCustom"},
};

const ClassEntry Classes[] = {
    {&gui::TCommonDialog::StaticClass, "TComponent", {Method("function Execute: Boolean")}},
    {&gui::TOpenDialog::StaticClass, "TCommonDialog", {}},
    {&gui::TSaveDialog::StaticClass, "TCommonDialog", {}},
    {&gui::TColorDialog::StaticClass, "TCommonDialog", {}},
    {&gui::TFontDialog::StaticClass, "TCommonDialog", {}},
    {&gui::TPrintDialog::StaticClass, "TCommonDialog", {}},
    {&gui::TPrinterSetupDialog::StaticClass, "TCommonDialog", {}},
};

constexpr const char* Functions[] = {
    "function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer",
    "function InputBox(ACaption, APrompt, ADefault: string): string",
    "function InputQuery(ACaption, APrompt: string; var Value: string): Boolean",
};

// The buttons arrive as the set's integer form; bits past the last button name none.
constexpr gui::TMsgDlgButtons AllButtons = (1u << (gui::mbHelp + 1)) - 1;

// Arguments 0 to 3 are Msg, DlgType, Buttons and HelpCtx, as MessageDlg is declared in Functions.
// The two sets of flags are treated differently: a dialog type out of range raises an error, while
// surplus button bits are dropped.
rtl::Variant MessageDialog(const MemberCall& call)
{
    // The type is tested as a plain integer before the cast, so no value outside the enumeration
    // reaches the dialog.
    const int type = call.Int(1);
    if (type < gui::mtWarning || type > gui::mtCustom)
        throw rtl::EConvertError(rtl::Format("Invalid message dialog type (%d)", {type}));
    const auto buttons = gui::TMsgDlgButtons(call.Set(2)) & AllButtons;
    return Int(gui::MessageDlg(call.Text(0), gui::TMsgDlgType(type), buttons, call.Int(3)));
}

// The dialog edits a local copy of the third argument, since Value is a var parameter that must be
// handed back explicitly.
rtl::Variant InputQuery(const MemberCall& call)
{
    std::string value = call.Text(2);
    const bool confirmed = gui::InputQuery(call.Text(0), call.Text(1), value);
    // The write back happens whether or not the user confirmed; the Boolean result tells the
    // script which it was.
    call.SetVar(2, rtl::Variant(value));
    return rtl::Variant(confirmed);
}

// Entries are keyed by class and upper-case member name, with an empty class name for global
// functions. The table is built on the first call and shared afterwards.
const MemberTable& Calls()
{
    static const MemberTable table{
        {"TCommonDialog", "EXECUTE", [](const MemberCall& c) { return rtl::Variant(c.Self<gui::TCommonDialog>().Execute()); }},
        {"", "MESSAGEDLG", MessageDialog},
        {"", "INPUTBOX", [](const MemberCall& c) { return rtl::Variant(gui::InputBox(c.Text(0), c.Text(1), c.Text(2))); }},
        {"", "INPUTQUERY", InputQuery},
    };
    return table;
}

}  // namespace

// The sets and enumerations are added ahead of the functions because the header of MessageDlg
// names TMsgDlgType and TMsgDlgButtons.
TFunctions::TFunctions(TscScript& script) : TableModule(script, Calls(), nullptr, nullptr)
{
    AddSets(script, Sets);
    AddEnums(script, Enumerations);
    // Its classes add no properties of their own to their published ones.
    AddClasses(script, Classes, Handlers());
    for (const char* function : Functions)
        script.AddMethod(function, rtl::MethodOf<&TFunctions::CallMethod>(this), "ctOther");
}

}  // namespace script::sc_idialogsrtti
