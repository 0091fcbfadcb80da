/*
 * Turns Windows key and mouse state into shift-state sets, finds the accelerator in a caption,
 * maps cursor numbers to names and back, and builds the run-time type descriptions of the control
 * property and event types. The shift-state functions differ in their source: the keyboard state
 * alone, or a message's own flags with the keyboard state filling in what those lack. Both cursor
 * directions search one constant table, and the cursor's type description reaches that table
 * through two small adapters. Each description is a function-local static, built on the first call
 * and returned by reference from then on.
 */
#include "platform/gui/core/ControlTypes.h"

#include "platform/rtl/Collation.h"
#include "platform/win/Input.h"
#include "platform/wintypes/Messages.h"

#include <array>

namespace gui {

namespace {

struct CursorName {
    TCursor cursor;
    const char* name;
};

// Searched from the front in both directions, so the first match wins. The size must equal the
// number of rows: a larger one would leave rows with a null name, which IdentToCursor would then
// compare as text.
constexpr std::array<CursorName, 23> kCursorNames = {{
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},         {crCross, "crCross"},
    {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},     {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},   {crNo, "crNo"},             {crAppStart, "crAppStart"},   {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"}, {crSize, "crSize"},
}};

// Adapter giving CursorToIdent the 64-bit signature of the type description's hook. The cast
// narrows the value; CursorType declares a 16-bit range.
bool CursorIntToIdent(std::int64_t value, std::string& ident)
{
    return CursorToIdent(TCursor(value), ident);
}

bool CursorIdentToInt(std::string_view ident, std::int64_t& value)
{
    TCursor cursor;
    // An unknown name leaves value untouched, and cursor, still unset, is not read.
    if (!IdentToCursor(ident, cursor)) {
        return false;
    }
    value = cursor;
    return true;
}

// Takes the function signature out of an event's rtl::Method type, since MethodType is given the
// bare signature. The general template has no body, so an event of another kind fails to compile.
template <class M>
struct SignatureOf;
template <class Sig>
struct SignatureOf<rtl::Method<Sig>> {
    using Type = Sig;
};

// Defines one accessor for an event type. #Event turns the argument into text as it is spelled, so
// TMouseEvent is described under the name "TMouseEvent".
#define GUI_EVENT_TYPE(Function, Event)                                                                      \
    const classes::TTypeInfo& Function()                                                                     \
    {                                                                                                         \
        static const classes::TTypeInfo type = classes::MethodType<SignatureOf<Event>::Type>(#Event);         \
        return type;                                                                                          \
    }

}  // namespace

TShiftState KeyboardStateToShiftState()
{
    TShiftState state = 0;
    // GetKeyState sets the high bit of its 16-bit result while the key is down, which makes it
    // negative. The low bit is only the toggle state, so a test for nonzero would be wrong.
    if (win::GetKeyState(win::VK_SHIFT) < 0) {
        state = With(state, ssShift);
    }
    if (win::GetKeyState(win::VK_CONTROL) < 0) {
        state = With(state, ssCtrl);
    }
    if (win::GetKeyState(win::VK_MENU) < 0) {
        state = With(state, ssAlt);
    }
    if (win::GetKeyState(win::VK_LBUTTON) < 0) {
        state = With(state, ssLeft);
    }
    if (win::GetKeyState(win::VK_RBUTTON) < 0) {
        state = With(state, ssRight);
    }
    if (win::GetKeyState(win::VK_MBUTTON) < 0) {
        state = With(state, ssMiddle);
    }
    return state;
}

TShiftState KeyDataToShiftState(win::LPARAM keyData)
{
    TShiftState state = 0;
    if (win::GetKeyState(win::VK_SHIFT) < 0) {
        state = With(state, ssShift);
    }
    if (win::GetKeyState(win::VK_CONTROL) < 0) {
        state = With(state, ssCtrl);
    }
    // Bit 29 of a key message's lParam (0x20000000) is the context code, set while Alt is held, so
    // Alt comes from the message itself.
    if (keyData & (1 << 29)) {
        state = With(state, ssAlt);
    }
    return state;
}

TShiftState MouseKeysToShiftState(win::WPARAM keys)
{
    TShiftState state = 0;
    if (keys & win::MK_SHIFT) {
        state = With(state, ssShift);
    }
    if (keys & win::MK_CONTROL) {
        state = With(state, ssCtrl);
    }
    if (keys & win::MK_LBUTTON) {
        state = With(state, ssLeft);
    }
    if (keys & win::MK_RBUTTON) {
        state = With(state, ssRight);
    }
    if (keys & win::MK_MBUTTON) {
        state = With(state, ssMiddle);
    }
    // The MK_ flags have no bit for Alt, so it is asked of the keyboard.
    if (win::GetKeyState(win::VK_MENU) < 0) {
        state = With(state, ssAlt);
    }
    return state;
}

// Returns the character after the first single '&', or 0 when there is none. In "Save && E&xit"
// the pair at 5 and 6 is skipped and the '&' at 9 yields 'x'. Writing the bound as i + 1 keeps an
// empty caption from wrapping around and ignores a trailing '&'.
char AcceleratorOf(const std::string& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') {
                return caption[i + 1];
            }
            // Steps over the second '&' of a pair, which would otherwise be taken as the start of
            // an accelerator.
            ++i;
        }
    }
    return 0;
}

bool IsAccel(char ch, const std::string& caption)
{
    const char accel = AcceleratorOf(caption);
    // The zero test comes first so that a caption without an accelerator matches no key, not even
    // a ch of 0.
    return accel != 0 && rtl::AnsiSameText(std::string_view(&accel, 1), std::string_view(&ch, 1));
}

// On false, ident keeps what it held.
bool CursorToIdent(TCursor cursor, std::string& ident)
{
    for (const CursorName& entry : kCursorNames) {
        if (entry.cursor == cursor) {
            ident = entry.name;
            return true;
        }
    }
    return false;
}

bool IdentToCursor(std::string_view ident, TCursor& cursor)
{
    for (const CursorName& entry : kCursorNames) {
        if (rtl::SameText(ident, entry.name)) {
            cursor = entry.cursor;
            return true;
        }
    }
    return false;
}

const classes::TTypeInfo& AlignType()
{
    // Only names are passed, so a name's position is all that ties it to a value: keep the enum's
    // order here.
    static const classes::TTypeInfo type =
        classes::EnumType("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
    return type;
}

const classes::TTypeInfo& AnchorsType()
{
    // The element type is built first because the set type is made from it, and it is static so
    // that it lives on beside it.
    static const classes::TTypeInfo element =
        classes::EnumType("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
    static const classes::TTypeInfo type = classes::SetType("TAnchors", element);
    return type;
}

const classes::TTypeInfo& ShiftStateType()
{
    // ssDouble belongs to the set although none of the three shift-state functions above sets it.
    static const classes::TTypeInfo element = classes::EnumType(
        "TShiftStateKind", {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
    static const classes::TTypeInfo type = classes::SetType("TShiftState", element);
    return type;
}

const classes::TTypeInfo& MouseButtonType()
{
    static const classes::TTypeInfo type = classes::EnumType("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
    return type;
}

const classes::TTypeInfo& CursorType()
{
    // The lambda attaches both name hooks before the constant is initialised, so no caller gets a
    // description without them.
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t = classes::IntegerType("TCursor", classes::TOrdType::SWord, -32768, 32767);
        t.intToIdent = &CursorIntToIdent;
        t.identToInt = &CursorIdentToInt;
        return t;
    }();
    return type;
}

const classes::TTypeInfo& DragModeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TDragMode", {"dmManual", "dmAutomatic"});
    return type;
}

const classes::TTypeInfo& DragKindType()
{
    static const classes::TTypeInfo type = classes::EnumType("TDragKind", {"dkDrag", "dkDock"});
    return type;
}

const classes::TTypeInfo& BiDiModeType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
    return type;
}

const classes::TTypeInfo& ModalResultType()
{
    static const classes::TTypeInfo type =
        classes::IntegerType("TModalResult", classes::TOrdType::SLong, INT32_MIN, INT32_MAX);
    return type;
}

const classes::TTypeInfo& ShortCutType()
{
    static const classes::TTypeInfo type = classes::IntegerType("TShortCut", classes::TOrdType::UWord, 0, 65535);
    return type;
}

GUI_EVENT_TYPE(MouseEventType, TMouseEvent)
GUI_EVENT_TYPE(MouseMoveEventType, TMouseMoveEvent)
GUI_EVENT_TYPE(MouseWheelEventType, TMouseWheelEvent)
GUI_EVENT_TYPE(KeyEventType, TKeyEvent)
GUI_EVENT_TYPE(KeyPressEventType, TKeyPressEvent)
GUI_EVENT_TYPE(ContextPopupEventType, TContextPopupEvent)
GUI_EVENT_TYPE(CanResizeEventType, TCanResizeEvent)
GUI_EVENT_TYPE(DragOverEventType, TDragOverEvent)
GUI_EVENT_TYPE(DragDropEventType, TDragDropEvent)
GUI_EVENT_TYPE(StartDragEventType, TStartDragEvent)
GUI_EVENT_TYPE(EndDragEventType, TEndDragEvent)
GUI_EVENT_TYPE(StartDockEventType, TStartDockEvent)
GUI_EVENT_TYPE(DockOverEventType, TDockOverEvent)
GUI_EVENT_TYPE(DockDropEventType, TDockDropEvent)
GUI_EVENT_TYPE(UnDockEventType, TUnDockEvent)

#undef GUI_EVENT_TYPE

}  // namespace gui
