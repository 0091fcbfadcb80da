/*
 * Drives a Win32 EDIT window and keeps the settings that must outlive it. A setter stores its
 * value in a field; the length limit, read-only state and password character are then sent to a
 * live window, while settings that are window styles make the window again through RecreateWnd.
 * CreateParams turns the fields into styles, and CreateWnd sends what styles cannot carry and puts
 * back the selection and modified flag that DestroyWnd read from the old window. Change notices
 * meet in Dispatch, which calls Change() but ignores the notices that come while the window is
 * being made.
 */
#include "platform/gui/controls/Edit.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <utility>

namespace gui {

TCustomEdit::TCustomEdit(classes::TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks | csFixedHeight);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    // Turned off so that the edit keeps the window background set next instead of following its
    // parent's colour.
    SetParentColor(false);
    SetColor(clWindow);
}

const classes::TClassInfo& TCustomEdit::StaticClass()
{
    static const classes::TClassInfo info("TCustomEdit", &TWinControl::StaticClass(), [](classes::TClassInfo& c) {
        // Each Default repeats the initial value of its field in the header, so the two must be
        // changed together.
        classes::ClassBuilder<TCustomEdit>(c)
            .Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(1)
            .Property("BorderStyle", BorderStyleType(), &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
            .Default(bsSingle)
            .Property("CharCase", EditCharCaseType(), &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal)
            .Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(1)
            .Property("ImeMode", ImeModeType(), &TCustomEdit::ImeMode, &TCustomEdit::SetImeMode).Default(imDontCare)
            .Property("ImeName", &TCustomEdit::ImeName, &TCustomEdit::SetImeName)
            .Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0)
            .Property("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(0)
            .Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(0)
            .Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(0)
            .Property("Text", &TCustomEdit::Text, &TCustomEdit::SetText)
            .Property("OnChange", classes::NotifyEventType(), &TCustomEdit::OnChange)
            .Method<&TCustomEdit::SelectAll>("SelectAll")
            .Method<&TCustomEdit::ClearSelection>("ClearSelection")
            .Method<&TCustomEdit::Clear>("Clear")
            .Method<&TCustomEdit::CopyToClipboard>("CopyToClipboard")
            .Method<&TCustomEdit::CutToClipboard>("CutToClipboard")
            .Method<&TCustomEdit::PasteFromClipboard>("PasteFromClipboard")
            .Method<&TCustomEdit::Undo>("Undo")
            .Method<&TCustomEdit::ClearUndo>("ClearUndo");
    });
    return info;
}

void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, "EDIT");
    // Without ES_AUTOHSCROLL an EDIT window accepts only as much text as fits its width.
    params.style |= win::ES_AUTOHSCROLL | win::ES_AUTOVSCROLL;
    if (borderStyle_ == bsSingle) {
        // The sunken 3D edge is an extended style and the flat line an ordinary one, so only one
        // of them is ever set.
        if (Ctl3D()) {
            params.exStyle |= win::WS_EX_CLIENTEDGE;
        } else {
            params.style |= win::WS_BORDER;
        }
    }
    // The style only turns masking on, with the system's own character; CreateWnd then sends the
    // chosen one.
    if (passwordChar_ != 0) {
        params.style |= win::ES_PASSWORD;
    }
    if (readOnly_) {
        params.style |= win::ES_READONLY;
    }
    if (charCase_ == ecUpperCase) {
        params.style |= win::ES_UPPERCASE;
    } else if (charCase_ == ecLowerCase) {
        params.style |= win::ES_LOWERCASE;
    }
    if (!hideSelection_) {
        params.style |= win::ES_NOHIDESEL;
    }
    if (oemConvert_) {
        params.style |= win::ES_OEMCONVERT;
    }
}

void TCustomEdit::CreateWnd()
{
    // The text a window is made with (again, when a setting recreates it) is no change of the text.
    const bool wasCreating = std::exchange(creating_, true);
    // Puts back the earlier value on every way out, an exception included, so that later changes
    // are reported again.
    const auto done = rtl::ScopeExit([&] { creating_ = wasCreating; });
    TWinControl::CreateWnd();
    const win::HWND hwnd = Handle();
    // A limit of 0 does not forbid text: the window takes it as the largest length it supports.
    win::SendMessage(hwnd, win::EM_LIMITTEXT, win::WPARAM(maxLength_), 0);
    if (passwordChar_ != 0) {
        // The cast keeps characters above 127 positive: where char is signed, 0xB7 would otherwise
        // be widened as -73 instead of 183.
        win::SendMessage(hwnd, win::EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
    }
    // Sent only after the base has made the window, as positions mean nothing before its text is
    // there.
    win::SendMessage(hwnd, win::EM_SETSEL, win::WPARAM(savedSelStart_), win::LPARAM(savedSelEnd_));
    // Comes last, so that nothing done while making the window overwrites the flag carried over.
    win::SendMessage(hwnd, win::EM_SETMODIFY, modified_, 0);
}

// Reads the window's state before the base destroys it. Until a new window exists, Modified()
// answers from the flag saved here.
void TCustomEdit::DestroyWnd()
{
    win::DWORD start = 0;
    win::DWORD end = 0;
    win::SendMessage(Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
    savedSelStart_ = int(start);
    savedSelEnd_ = int(end);
    modified_ = win::SendMessage(Handle(), win::EM_GETMODIFY, 0, 0) != 0;
    TWinControl::DestroyWnd();
}

// Gives only a height and leaves the width alone. The font is measured on a screen DC, so no
// window is needed: a font 13 pixels high gives 13 + 8 = 21 with the 3D edge, 19 with the flat
// border and 13 with none.
bool TCustomEdit::CanAutoSize(int& newWidth, int& newHeight)
{
    (void)newWidth;
    win::HDC dc = win::GetDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, Font()->Handle());
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(dc, &metrics);
    // The DC must not be released with the control's font still selected in it.
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    // The frame and the room above and below the text that the edit keeps.
    const int extra = borderStyle_ == bsNone ? 0 : Ctl3D() ? 8 : 6;
    newHeight = metrics.tmHeight + extra;
    return true;
}

// Negative values count as 0. The limit governs what is typed or pasted from now on; a longer text
// already in the window is not cut.
void TCustomEdit::SetMaxLength(int value)
{
    maxLength_ = std::max(0, value);
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::EM_LIMITTEXT, win::WPARAM(maxLength_), 0);
    }
}

void TCustomEdit::SetReadOnly(bool value)
{
    readOnly_ = value;
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::EM_SETREADONLY, value, 0);
    }
}

// Masking can be switched on a live window, so no new one is made; 0 shows the plain text again.
void TCustomEdit::SetPasswordChar(char value)
{
    if (value != passwordChar_) {
        passwordChar_ = value;
        if (HandleAllocated()) {
            win::SendMessage(Handle(), win::EM_SETPASSWORDCHAR, static_cast<unsigned char>(value), 0);
            Invalidate();
        }
    }
}

// The case is a creation style, so a live window has to be made again to take it. The comparison
// spares that work when nothing changes.
void TCustomEdit::SetCharCase(TEditCharCase value)
{
    if (value != charCase_) {
        charCase_ = value;
        RecreateWnd();
    }
}

void TCustomEdit::SetHideSelection(bool value)
{
    if (value != hideSelection_) {
        hideSelection_ = value;
        RecreateWnd();
    }
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle value)
{
    if (value != borderStyle_) {
        borderStyle_ = value;
        // The frame is part of the height worked out in CanAutoSize, so the new style must already
        // be stored here.
        AdjustSize();
        RecreateWnd();
    }
}

void TCustomEdit::SetOEMConvert(bool value)
{
    if (value != oemConvert_) {
        oemConvert_ = value;
        RecreateWnd();
    }
}

// The position is fetched through a pointer because the message's return value packs start and end
// into 16 bits each, which fails for long texts.
int TCustomEdit::SelStart()
{
    win::DWORD start = 0;
    win::SendMessage(Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), 0);
    return int(start);
}

// Start and end are the same, so any selection collapses to a caret. Set the start first and the
// length after it: SetSelStart(2), then SetSelLength(3), selects positions 2 to 5.
void TCustomEdit::SetSelStart(int value)
{
    win::SendMessage(Handle(), win::EM_SETSEL, win::WPARAM(value), win::LPARAM(value));
}

int TCustomEdit::SelLength()
{
    win::DWORD start = 0;
    win::DWORD end = 0;
    win::SendMessage(Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
    return int(end - start);
}

// Keeps the start and moves the end; a negative length counts as 0 and leaves just the caret.
void TCustomEdit::SetSelLength(int value)
{
    const int start = SelStart();
    win::SendMessage(Handle(), win::EM_SETSEL, win::WPARAM(start), win::LPARAM(start + std::max(0, value)));
}

std::string TCustomEdit::SelText()
{
    const int start = SelStart();
    return Text().substr(std::size_t(start), std::size_t(SelLength()));
}

// With nothing selected the text is inserted at the caret. The 0 means that the replacement cannot
// be undone, and the text ends at its first null character.
void TCustomEdit::SetSelText(const std::string& value)
{
    win::SendMessage(Handle(), win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>(value.c_str()));
}

void TCustomEdit::SelectAll()
{
    if (HandleAllocated()) {
        // The pair 0 and -1 is the EDIT window's form for the whole text, whatever its length.
        win::SendMessage(Handle(), win::EM_SETSEL, 0, -1);
    }
}

// Removes the selected part only; Clear() empties the whole text.
void TCustomEdit::ClearSelection()
{
    win::SendMessage(Handle(), win::WM_CLEAR, 0, 0);
}

void TCustomEdit::Clear()
{
    SetText("");
}

void TCustomEdit::CopyToClipboard()
{
    win::SendMessage(Handle(), win::WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard()
{
    win::SendMessage(Handle(), win::WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard()
{
    win::SendMessage(Handle(), win::WM_PASTE, 0, 0);
}

void TCustomEdit::Undo()
{
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::EM_UNDO, 0, 0);
    }
}

bool TCustomEdit::CanUndo()
{
    return HandleAllocated() && win::SendMessage(Handle(), win::EM_CANUNDO, 0, 0) != 0;
}

void TCustomEdit::ClearUndo()
{
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::EM_EMPTYUNDOBUFFER, 0, 0);
    }
}

// The window owns the flag while it exists, as typing sets it there; the field only stands in
// between windows. SetModified writes to the same place that is read here.
bool TCustomEdit::Modified()
{
    return HandleAllocated() ? win::SendMessage(Handle(), win::EM_GETMODIFY, 0, 0) != 0 : modified_;
}

void TCustomEdit::SetModified(bool value)
{
    if (HandleAllocated()) {
        win::SendMessage(Handle(), win::EM_SETMODIFY, value, 0);
    } else {
        modified_ = value;
    }
}

void TCustomEdit::Change()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomEdit::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The high word of WParam holds the notification code. Other codes are dropped, and no
        // CN_COMMAND reaches the base class.
        if (win::HIWORD(win::DWORD(message.WParam)) == win::EN_CHANGE && !creating_) {
            Change();
        }
        return;
    case CM_TEXTCHANGED:
        TWinControl::Dispatch(message);
        // A single-line window answers a text set from code with EN_CHANGE, which is reported
        // above; calling Change() here too would report it twice. With no window, or a multi-line
        // one, no such notice comes.
        if (!HandleAllocated() || MultiLine()) {
            Change();
        }
        return;
    case CM_ENTER:
        // Entered by the keyboard (not a click), a single-line edit offers its whole text for replacing.
        if (autoSelect_ && !(ControlState() & csLButtonDown) && !MultiLine()) {
            SelectAll();
        }
        TWinControl::Dispatch(message);
        return;
    case CM_FONTCHANGED:
        TWinControl::Dispatch(message);
        // The height depends on the font, so it is worked out again once the base has handled the
        // change.
        AdjustSize();
        return;
    default:
        TWinControl::Dispatch(message);
        return;
    }
}

TEdit::TEdit(classes::TComponent* owner) : TCustomEdit(owner)
{
    SetAutoSize(true);
}

const classes::TClassInfo& TEdit::StaticClass()
{
    static const classes::TClassInfo info("TEdit", &TCustomEdit::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TEdit>(c).Property("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(1);
    });
    return info;
}

}  // namespace gui
