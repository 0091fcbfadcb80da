/*
 * Implements the edit window inside a text editor and the helper through which the editor drives
 * it. Messages pass WndProc and then Dispatch, where the container is asked first for many keys,
 * clipboard commands and mouse actions. Either side may free the other during such a call, so an
 * object link holder is tested before members are used again. The two also share the selection
 * saved for a pending IME character and the internalUpdating_ flag, which tells WndProc that a key
 * was swallowed.
 */
#include "editors/text/clInnerTextEdit.h"

#include "editors/base/clGuards.h"
#include "editors/container/clDWMApi.h"
#include "editors/container/clGlassPainting.h"
#include "editors/text/clTextEdit.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinks.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

namespace editors {

const classes::TTypeInfo& EditEchoModeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TclEditEchoMode", {"eemNormal", "eemPassword"});
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomInnerTextEditHelper

const classes::TClassInfo& TclCustomInnerTextEditHelper::StaticClass()
{
    static const classes::TClassInfo info("TclCustomInnerTextEditHelper", &classes::TObject::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclCustomInnerTextEditHelper>(c)
            .Implements<IclContainerInnerControl>()
            .Implements<IclCustomInnerEdit>()
            .Implements<IclInnerTextEdit>();
    });
    return info;
}

std::int32_t TclCustomInnerTextEditHelper::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

gui::TWinControl* TclCustomInnerTextEditHelper::InnerControl() { return edit_; }
TclContainer* TclCustomInnerTextEditHelper::InnerControlContainer() { return edit_->InnerControlContainer(); }

bool TclCustomInnerTextEditHelper::CallDefWndProc(win::TMessage& message)
{
    // The procedure needs a window; false tells the caller that message.Result was not set.
    if (!edit_->HandleAllocated()) {
        return false;
    }
    message.Result = edit_->CallEditProc(message.Msg, message.WParam, message.LParam);
    return true;
}

rtl::Variant TclCustomInnerTextEditHelper::GetEditValue() { return rtl::Variant(edit_->Text()); }
bool TclCustomInnerTextEditHelper::GetOnChange() { return bool(edit_->OnChange); }
bool TclCustomInnerTextEditHelper::GetReadOnly() { return edit_->ReadOnly(); }

void TclCustomInnerTextEditHelper::SafelySetFocus()
{
    // The edit, which owns this helper, may go with the focus change.
    TclCustomInnerTextEdit* edit = edit_;
    // With auto-select off, taking the focus leaves the selection alone. The guard puts the old
    // setting back and is tied to the edit, so it does nothing once the edit is gone.
    const bool autoSelect = edit->AutoSelect();
    edit->SetAutoSelect(false);
    TclAtExit restore(edit, [edit, autoSelect] { edit->SetAutoSelect(autoSelect); });
    edit->SetFocus();
}

void TclCustomInnerTextEditHelper::SetEditValue(const rtl::Variant& value)
{
    // The edit's change handler may free the editor, and the edit and this helper with it.
    TclCustomInnerTextEdit* edit = edit_;
    // Read before the assignment, to tell afterwards whether the text really changed.
    const std::string old = edit->Text();
    const std::string text = rtl::VarToStr(value);
    controls::TclObjectLinkHolder alive(edit);
    edit->SetText(text);
    // At design time the change event is raised here by hand, and only for a different text. The
    // holder is tested first because SetText may have freed the edit.
    if (alive && edit->HasState(classes::csDesigning) && text != old && edit->OnChange) {
        edit->OnChange(edit);
    }
}

void TclCustomInnerTextEditHelper::SetParent(gui::TWinControl* value) { edit_->SetParent(value); }
void TclCustomInnerTextEditHelper::SetReadOnly(bool value) { edit_->SetReadOnly(value); }
void TclCustomInnerTextEditHelper::SetOnChange(const classes::TNotifyEvent& value) { edit_->OnChange = value; }
gui::TWinControl* TclCustomInnerTextEditHelper::Control() { return edit_; }
win::HWND TclCustomInnerTextEditHelper::WindowHandle() { return edit_->HandleAllocated() ? edit_->Handle() : nullptr; }

void TclCustomInnerTextEditHelper::ClearSelection() { edit_->ClearSelection(); }

void TclCustomInnerTextEditHelper::CopyToClipboard()
{
    // Straight to the EDIT window: a WM_COPY through the control would come back to the editor.
    if (edit_->HandleAllocated()) {
        edit_->CallEditProc(win::WM_COPY, 0, 0);
    }
}

gui::TAlignment TclCustomInnerTextEditHelper::GetAlignment() { return edit_->Alignment(); }
bool TclCustomInnerTextEditHelper::GetAutoSelect() { return edit_->AutoSelect(); }
gui::TEditCharCase TclCustomInnerTextEditHelper::GetCharCase() { return edit_->CharCase(); }
TclEditEchoMode TclCustomInnerTextEditHelper::GetEchoMode() { return edit_->EchoMode(); }
bool TclCustomInnerTextEditHelper::GetHideSelection() { return edit_->HideSelection(); }
// Only a two-byte character whose bytes are both still awaited has a last byte to report;
// otherwise the result is zero.
char TclCustomInnerTextEditHelper::GetImeLastChar() { return edit_->imeCharCount_ == 2 ? edit_->imeLastChar_ : char(0); }
gui::TImeMode TclCustomInnerTextEditHelper::GetImeMode() { return edit_->ImeMode(); }
std::string TclCustomInnerTextEditHelper::GetImeName() { return edit_->ImeName(); }
bool TclCustomInnerTextEditHelper::GetInternalUpdating() { return edit_->InternalUpdating(); }
int TclCustomInnerTextEditHelper::GetMaxLength() { return edit_->MaxLength(); }
bool TclCustomInnerTextEditHelper::GetOEMConvert() { return edit_->OEMConvert(); }
classes::TNotifyEvent TclCustomInnerTextEditHelper::GetOnSelChange() { return edit_->OnSelChange; }
char TclCustomInnerTextEditHelper::GetPasswordChar() { return edit_->StoredPasswordChar(); }

int TclCustomInnerTextEditHelper::GetSelLength()
{
    // While IME characters are pending, callers get the selection saved when they arrived, not the
    // one the edit has at the moment.
    return edit_->imeCharCount_ > 0 ? imeSelLength : edit_->SelLength();
}

int TclCustomInnerTextEditHelper::GetSelStart() { return edit_->imeCharCount_ > 0 ? imeSelStart : edit_->SelStart(); }
std::string TclCustomInnerTextEditHelper::GetSelText() { return edit_->SelText(); }

void TclCustomInnerTextEditHelper::SelectAll()
{
    if (edit_->HandleAllocated()) {
        edit_->SelectAll();
    }
}

void TclCustomInnerTextEditHelper::SetAlignment(gui::TAlignment value)
{
    // SetAlignment can recreate the window, and calls that come back here meanwhile are dropped by
    // the lock.
    if (alignmentLock_ || value == edit_->Alignment()) {
        return;
    }
    TclFieldHold<bool> locked(this, alignmentLock_, true);
    edit_->SetAlignment(value);
}

void TclCustomInnerTextEditHelper::SetAutoSelect(bool value) { edit_->SetAutoSelect(value); }
void TclCustomInnerTextEditHelper::SetCharCase(gui::TEditCharCase value) { edit_->SetCharCase(value); }
void TclCustomInnerTextEditHelper::SetEchoMode(TclEditEchoMode value) { edit_->SetEchoMode(value); }
void TclCustomInnerTextEditHelper::SetHideSelection(bool value) { edit_->SetHideSelection(value); }
void TclCustomInnerTextEditHelper::SetInternalUpdating(bool value) { edit_->SetInternalUpdating(value); }
void TclCustomInnerTextEditHelper::SetImeMode(gui::TImeMode value) { edit_->SetImeMode(value); }
void TclCustomInnerTextEditHelper::SetImeName(const std::string& value) { edit_->SetImeName(value); }
void TclCustomInnerTextEditHelper::SetMaxLength(int value) { edit_->SetMaxLength(value); }
void TclCustomInnerTextEditHelper::SetOEMConvert(bool value) { edit_->SetOEMConvert(value); }
void TclCustomInnerTextEditHelper::SetOnSelChange(const classes::TNotifyEvent& value) { edit_->OnSelChange = value; }
void TclCustomInnerTextEditHelper::SetPasswordChar(char value) { edit_->SetStoredPasswordChar(value); }

void TclCustomInnerTextEditHelper::SetSelLength(int value)
{
    if (!edit_->HandleAllocated()) {
        return;
    }
    // During IME input the value goes into the saved selection. Dispatch may put that into the
    // edit after the last pending character.
    if (edit_->imeCharCount_ > 0) {
        imeSelLength = value;
    } else {
        edit_->SetSelLength(value);
    }
}

void TclCustomInnerTextEditHelper::SetSelStart(int value)
{
    if (!edit_->HandleAllocated()) {
        return;
    }
    if (edit_->imeCharCount_ > 0) {
        imeSelStart = value;
    } else {
        edit_->SetSelStart(value);
    }
}

void TclCustomInnerTextEditHelper::SetSelText(const std::string& value) { edit_->SetSelText(value); }

// ------------------------------------------------------------------------------------------------------------
// TclCustomInnerTextEdit

TclCustomInnerTextEdit::TclCustomInnerTextEdit(TclCustomTextEdit* container)
    : TCustomEdit(container), container_(container),
      helper_(std::make_unique<TclCustomInnerTextEditHelper>(this)),
      doubleClickTimer_(std::make_unique<controls::TclTimer>(nullptr))
{
    // The timer stands for the time in which a second press still counts as a double click. It
    // runs only after a press that starts it.
    doubleClickTimer_->SetEnabled(false);
    doubleClickTimer_->SetInterval(controls::clDoubleClickTime());
    doubleClickTimer_->SetOnTimer(classes::TNotifyEvent::Of<&TclCustomInnerTextEdit::TimerElapsed>(this));
    SetControlStyle(ControlStyle() | gui::csDoubleClicks);
    SetParentColor(true);
    SetParentFont(false);
    SetBorderStyle(gui::bsNone);
    ApplyPasswordChar();
    // SetBounds ignores calls while this flag is set, so it is cleared last.
    isCreating_ = false;
}

TclCustomInnerTextEdit::~TclCustomInnerTextEdit()
{
    // The guards and holders of a call that freed the edit (with its editor) stop at once.
    controls::clInvalidateObjectLinks(this);
    doubleClickTimer_.reset();
}

gui::TWinControl* TclCustomInnerTextEdit::Create(TclCustomEdit* edit)
{
    // The caller must pass a text editor, as the cast is not checked.
    return new TclCustomInnerTextEdit(static_cast<TclCustomTextEdit*>(edit));
}

const classes::TClassInfo& TclCustomInnerTextEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomInnerTextEdit", &gui::TCustomEdit::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCustomInnerTextEdit;
        classes::ClassBuilder<T>(c).Implements<IclContainerInnerControl>().Implements<IclInnerTextEditHelperSource>();
        // The editor reaches the edit through its interface object.
        for (const classes::TGUID* iid : {&IclCustomInnerEdit::IID, &IclInnerTextEdit::IID}) {
            // Both interface ids lead to the helper, not to the edit, and to the same pointer.
            c.AddInterface(classes::TInterfaceEntry{iid, [](classes::TObject* o) -> void* {
                                                        return static_cast<IclInnerTextEdit*>(
                                                            static_cast<T*>(o)->helper_.get());
                                                    }});
        }
    });
    return info;
}

std::int32_t TclCustomInnerTextEdit::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

TclContainer* TclCustomInnerTextEdit::InnerControlContainer() { return container_; }

bool TclCustomInnerTextEdit::PaintsOnGlass() const
{
    // Needs a container on glass, active desktop composition and an existing window, all at once.
    return container_ && container_->OnGlass() && clDesktopCompositionOn() && HandleAllocated();
}

bool TclCustomInnerTextEdit::Destroying() const
{
    // A missing container counts as destroying, so after a false result container_ can be used.
    return HasState(classes::csDestroying) || !container_ || container_->IsDestroying();
}

void TclCustomInnerTextEdit::SetAlignment(gui::TAlignment value)
{
    if (value == alignment_) {
        return;
    }
    // Stored before the window is recreated, because CreateParams reads it. An EDIT window takes
    // its alignment from its creation style.
    alignment_ = value;
    if (HandleAllocated()) {
        RecreateWnd();
    }
}

void TclCustomInnerTextEdit::SetEchoMode(TclEditEchoMode value)
{
    if (value != echoMode_) {
        echoMode_ = value;
        ApplyPasswordChar();
    }
}

void TclCustomInnerTextEdit::SetStoredPasswordChar(char value)
{
    if (value != storedPasswordChar_) {
        storedPasswordChar_ = value;
        // In normal mode the character is only remembered; SetEchoMode applies it later.
        if (echoMode_ == eemPassword) {
            ApplyPasswordChar();
        }
    }
}

void TclCustomInnerTextEdit::ApplyPasswordChar()
{
    // Zero shows plain text. Password mode without a stored character falls back to an asterisk.
    SetPasswordChar(echoMode_ == eemNormal ? char(0) : storedPasswordChar_ != 0 ? storedPasswordChar_ : '*');
}

win::LRESULT TclCustomInnerTextEdit::CallEditProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam)
{
    // Calls the window procedure below the control, so WndProc and Dispatch do not see the
    // message.
    return win::CallWindowProc(DefWndProc(), Handle(), msg, wParam, lParam);
}

void TclCustomInnerTextEdit::ApplyEditingAlignment()
{
    if (Destroying()) {
        return;
    }
    TclCustomTextEditProperties* active = container_->ActiveProperties();
    // Nothing to switch if the option is off or the text is left-aligned anyway.
    if (!active->UseLeftAlignmentOnEditing() || active->Alignment()->Horz() == gui::taLeftJustify) {
        return;
    }
    // Left while focused, the configured alignment otherwise. It goes through the helper for its
    // lock against nested calls.
    helper_->SetAlignment(Focused() ? gui::taLeftJustify : active->Alignment()->Horz());
    container_->Refresh();
}

void TclCustomInnerTextEdit::ApplyTextMargins()
{
    if (HandleAllocated()) {
        // The low word is the left margin and the high word the right one: 0 and 1 pixel.
        win::SendMessage(Handle(), win::EM_SETMARGINS, win::EC_LEFTMARGIN | win::EC_RIGHTMARGIN, win::MAKELONG(0, 1));
    }
}

bool TclCustomInnerTextEdit::CanFocus() { return container_ && container_->FocusReachable(); }

void TclCustomInnerTextEdit::SetBounds(int left, int top, int width, int height)
{
    // Bounds are ignored during construction and while boundsLock_ is held.
    if (isCreating_ || boundsLock_ > 0) {
        return;
    }
    if (!container_) {
        TCustomEdit::SetBounds(left, top, width, height);
        return;
    }
    TclContainer* container = container_;
    // Moving the edit must not make the container align its controls halfway; the guard unlocks on
    // the way out.
    container->LockAlignControls();
    TclAtExit unlock(container, [container] { container->UnlockAlignControls(); });
    TCustomEdit::SetBounds(left, top, width, height);
}

void TclCustomInnerTextEdit::CreateParams(gui::TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    static constexpr win::DWORD kAlignStyles[] = {win::ES_LEFT, win::ES_RIGHT, win::ES_CENTER};
    // ES_LEFT is zero, so the other alignment bits must be cleared before one is added. The frame
    // styles go as well.
    params.style &= ~(win::ES_RIGHT | win::ES_CENTER | win::WS_BORDER | win::WS_DLGFRAME | win::WS_THICKFRAME);
    // The table is indexed by alignment_, so its order must follow that of gui::TAlignment.
    params.style |= kAlignStyles[alignment_] | win::ES_AUTOHSCROLL;
    params.exStyle &= ~win::WS_EX_CLIENTEDGE;
}

void TclCustomInnerTextEdit::CreateWindowHandle(const gui::TCreateParams& params)
{
    gui::TCreateParams empty = params;
    // Taken before the window exists; the caption in the copied parameters is emptied, so creation
    // itself carries no text.
    const std::string text = Text();
    empty.caption.clear();
    TCustomEdit::CreateWindowHandle(empty);
    // Straight to the EDIT window: giving back the text is no change.
    CallEditProc(win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
}

void TclCustomInnerTextEdit::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // Margins belong to the window and are lost when it is recreated.
    ApplyTextMargins();
}

void TclCustomInnerTextEdit::CreateHandle()
{
    if (container_) {
        container_->ResetInnerControlClip();
    }
    TCustomEdit::CreateHandle();
}

void TclCustomInnerTextEdit::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // A key press ends the wait for a second click.
    doubleClickTimer_->SetEnabled(false);
    internalUpdating_ = false;
    if (container_) {
        // The editor's key handling may free it, and this inner edit with it: the key counts as
        // handled then, so that the window's handling goes no further either.
        controls::TclObjectLinkHolder self(this);
        container_->KeyDown(key, shift);
        if (!self) {
            key = 0;
            return;
        }
    }
    // A zero key was swallowed by the container. The flag keeps WndProc from firing the after-key
    // event for it.
    if (key == 0) {
        internalUpdating_ = true;
    } else {
        TCustomEdit::KeyDown(key, shift);
    }
}

void TclCustomInnerTextEdit::KeyPress(char& key)
{
    internalUpdating_ = false;
    // A tab character must not get into the text.
    if (key == '\t') {
        key = 0;
    }
    if (container_ && key != 0) {
        controls::TclObjectLinkHolder self(this);
        container_->KeyPress(key);
        if (!self) {
            key = 0;
            return;
        }
        // The container has seen Enter or Escape by now. Both are dropped when it edits in place
        // or asked for this; Enter alone is also dropped when BeepOnEnter is off. The request
        // holds for one key and is then cleared.
        if ((key == '\r' || key == 0x1B) &&
            (container_->EditsInPlace() || container_->SwallowsEnterEscape() ||
             (!container_->BeepOnEnter() && key == '\r'))) {
            key = 0;
            container_->SetSwallowsEnterEscape(false);
        }
    }
    if (key == 0) {
        internalUpdating_ = true;
    } else {
        TCustomEdit::KeyPress(key);
    }
}

void TclCustomInnerTextEdit::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    internalUpdating_ = false;
    // The release of Tab is kept from the container as well.
    if (key == win::VK_TAB) {
        key = 0;
    }
    if (container_ && key != 0) {
        controls::TclObjectLinkHolder self(this);
        container_->KeyUp(key, shift);
        if (!self) {
            key = 0;
            return;
        }
    }
    if (key == 0) {
        internalUpdating_ = true;
    } else {
        TCustomEdit::KeyUp(key, shift);
    }
}

void TclCustomInnerTextEdit::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TCustomEdit::MouseDown(button, shift, x, y);
    // The base call may run handlers that free the edit, so no member is read before this test.
    if (!self || !container_) {
        return;
    }
    // The container expects its own coordinates: x 10 in an edit whose Left is 2 becomes 12.
    container_->MouseDown(button, shift, x + Left(), y + Top());
}

void TclCustomInnerTextEdit::MouseMove(gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TCustomEdit::MouseMove(shift, x, y);
    if (self && container_) {
        container_->MouseMove(shift, x + Left(), y + Top());
    }
}

void TclCustomInnerTextEdit::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    TCustomEdit::MouseUp(button, shift, x, y);
    if (self && container_) {
        container_->MouseUp(button, shift, x + Left(), y + Top());
    }
}

void TclCustomInnerTextEdit::Click()
{
    controls::TclObjectLinkHolder self(this);
    TCustomEdit::Click();
    if (self && container_) {
        container_->Click();
    }
}

void TclCustomInnerTextEdit::DblClick()
{
    controls::TclObjectLinkHolder self(this);
    TCustomEdit::DblClick();
    if (self && container_) {
        container_->DblClick();
    }
}

void TclCustomInnerTextEdit::RecordState()
{
    // Taken before a key is handled, for StateChanged to compare afterwards. Without a window
    // nothing is recorded.
    recorded_ = HandleAllocated();
    if (!recorded_) {
        return;
    }
    recordedText_ = Text();
    textRecorded_ = true;
    recordedSelStart_ = SelStart();
    recordedSelLength_ = SelLength();
}

bool TclCustomInnerTextEdit::StateChanged()
{
    // A window lost during the key counts as a change, so no after-key event follows.
    if (!HandleAllocated()) {
        return true;
    }
    if (SelStart() != recordedSelStart_ || SelLength() != recordedSelLength_) {
        return true;
    }
    // Letter case is ignored: "abc" turned into "ABC" is no change as long as the selection stays.
    return textRecorded_ && rtl::AnsiUpperCase(Text()) != rtl::AnsiUpperCase(recordedText_);
}

bool TclCustomInnerTextEdit::ForwardPopupKey(win::TMessage& message)
{
    // Only an open popup with lookup data can take the key, and ActiveProperties decides which
    // keys belong to it.
    if (!container_ || !container_->HasOpenPopup() || !container_->LookupData()) {
        return false;
    }
    const auto key = win::WORD(message.WParam);
    if (!container_->ActiveProperties()->IsPopupKey(key, gui::KeyDataToShiftState(message.LParam))) {
        return false;
    }
    auto* list = dynamic_cast<gui::TWinControl*>(container_->LookupData()->ListControl());
    if (!list || !list->HandleAllocated()) {
        return false;
    }
    message.Result = win::SendMessage(list->Handle(), win::WM_KEYDOWN, message.WParam, message.LParam);
    // A zero answer from the list means it handled the key; with any other the edit goes on with
    // it.
    return message.Result == 0;
}

void TclCustomInnerTextEdit::WndProc(win::TMessage& message)
{
    // The container's key hook comes before everything else, but is not asked during destruction.
    if (container_ && !Destroying() && container_->HandleInnerControlKey(message)) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    if (message.Msg == win::WM_KEYDOWN && ForwardPopupKey(message)) {
        return;
    }
    switch (message.Msg) {
    case win::WM_KEYDOWN:
    case win::WM_CHAR: {
        RecordState();
        // Kept because handling may overwrite message.WParam, and the after-key event needs the
        // original key.
        const win::WPARAM key = message.WParam;
        TCustomEdit::WndProc(message);
        if (!self || !container_) {
            return;
        }
        // Fires for keys that were not swallowed and had no effect on the edit, such as the left
        // arrow with the caret already at 0.
        if (message.Msg == win::WM_KEYDOWN && !internalUpdating_ && !StateChanged()) {
            auto code = win::WORD(key);
            container_->FireAfterKeyDown(code, gui::KeyDataToShiftState(message.LParam));
            if (!self) {
                return;
            }
            message.WParam = code;
        }
        if (message.Msg == win::WM_CHAR) {
            // A typed character that changed the text or selection ends the state of a completed
            // tail.
            if (!internalUpdating_ && StateChanged()) {
                container_->SetCompletedTail(false);
            }
            container_->ClearLookupTextChange();
        }
        return;
    }
    case win::WM_IME_CHAR:
        // A set high byte marks a double-byte character, which arrives as two WM_CHAR messages.
        // Hence the count of 2, and the low byte is kept as the second of them.
        if ((message.WParam & 0xFF00) != 0) {
            imeCharCount_ = 2;
            imeLastChar_ = char(message.WParam & 0xFF);
        } else {
            imeCharCount_ = 1;
        }
        // Saved before the base call, which may already lead to the WM_CHAR messages that count
        // imeCharCount_ down.
        helper_->imeSelStart = SelStart();
        helper_->imeSelLength = SelLength();
        TCustomEdit::WndProc(message);
        return;
    case win::WM_IME_COMPOSITION:
        // Composition goes on only if the container agrees to start editing.
        if (container_ && container_->RequestEditing()) {
            TCustomEdit::WndProc(message);
        }
        return;
    case win::WM_PAINT:
        if (PaintsOnGlass()) {
            clPaintWindowBufferedOnPaint(Handle());
            message.Result = 0;
            return;
        }
        break;
    case gui::CN_CTLCOLOREDIT:
    case gui::CN_CTLCOLORSTATIC:
        TCustomEdit::WndProc(message);
        // The colours are asked while the edit paints; on glass the whole edit is painted again through a
        // buffer once that paint is over. The container's hook answers the posted message.
        if (self && PaintsOnGlass() && !container_->innerGlassPaintPending_) {
            container_->innerGlassPaintPending_ = true;
            win::PostMessage(Handle(), CM_CLBUFFEREDPAINTONGLASS, 0, 0);
        }
        return;
    default:
        break;
    }
    TCustomEdit::WndProc(message);
}

void TclCustomInnerTextEdit::Dispatch(win::TMessage& message)
{
    // Without a live container there is nobody to ask, and the cases below use it freely.
    if (!container_ || Destroying()) {
        TCustomEdit::Dispatch(message);
        return;
    }
    controls::TclObjectLinkHolder self(this);
    const bool readOnly = ReadOnly();
    switch (message.Msg) {
    case win::WM_CHAR:
        // Runs on the last pending character only: a two-byte one counts 2 to 1 on the first
        // message and 1 to 0 on the second. With a completed tail the saved selection is then set
        // again.
        if (imeCharCount_ > 0 && --imeCharCount_ == 0 && container_->CompletedTail()) {
            TCustomEdit::Dispatch(message);
            if (self) {
                SetSelStart(helper_->imeSelStart);
                SetSelLength(helper_->imeSelLength);
            }
            return;
        }
        break;
    case win::WM_LBUTTONDOWN: {
        TclCustomTextEditProperties* active = container_->ActiveProperties();
        if (active->UseLeftAlignmentOnEditing() && active->Alignment()->Horz() != gui::taLeftJustify &&
            alignment_ != gui::taLeftJustify) {
            // Focus switches the edit to left alignment, which can recreate the window. It is
            // therefore taken before the press is handled.
            SetFocus();
            if (!self) {
                return;
            }
            TCustomEdit::Dispatch(message);
            if (self) {
                // The press is not followed by the usual path, so the wait for a second one is
                // started here.
                doubleClickTimer_->SetEnabled(true);
            }
            return;
        }
        // With automatic dragging at run time, a press starts a drag and does not reach the edit.
        if (container_->DragMode() == gui::dmAutomatic && !container_->InDesignMode()) {
            container_->BeginDrag(false);
            return;
        }
        // A second press while the timer runs is turned into a double click for the base class.
        // Switching the timer off and on starts its interval anew.
        if (doubleClickTimer_->Enabled()) {
            message.Msg = win::WM_LBUTTONDBLCLK;
            doubleClickTimer_->SetEnabled(false);
            doubleClickTimer_->SetEnabled(true);
        }
        break;
    }
    case win::WM_LBUTTONDBLCLK:
        if (container_->DragMode() == gui::dmAutomatic && !container_->InDesignMode()) {
            container_->BeginDrag(false);
            return;
        }
        // A double click that arrives as such while the timer runs is dropped; the press rewritten
        // above has gone to the base class without passing here.
        if (doubleClickTimer_->Enabled()) {
            return;
        }
        break;
    case win::WM_SETFOCUS:
        // Done before the base call, so the edit handles the focus with its editing alignment in
        // place.
        ApplyEditingAlignment();
        TCustomEdit::Dispatch(message);
        // WParam names the window that lost the focus. If it was the container's own, the focus
        // stayed within the editor and nothing is reported.
        if (self && container_ && !Destroying() &&
            reinterpret_cast<win::HWND>(message.WParam) != (container_->HandleAllocated() ? container_->Handle() : nullptr)) {
            container_->NotifyFocusChanged();
        }
        return;
    case win::WM_KILLFOCUS:
        TCustomEdit::Dispatch(message);
        if (self && container_ && !Destroying()) {
            // Only after the base call and the tests, since losing focus may free the editor. A
            // later press then starts a new click.
            doubleClickTimer_->SetEnabled(false);
            ApplyEditingAlignment();
            container_->NotifyFocusChanged();
        }
        return;
    case win::WM_SIZE:
        TCustomEdit::Dispatch(message);
        if (self) {
            // The margins are set again for the new size.
            ApplyTextMargins();
        }
        return;
    case win::WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker before the paint.
        message.Result = 1;
        return;
    case win::WM_NCPAINT:
        // The frame styles were removed in CreateParams, so there is no border to draw.
        message.Result = 0;
        return;
    case win::WM_GETDLGCODE:
        TCustomEdit::Dispatch(message);
        message.Result |= win::DLGC_WANTCHARS;
        // A negative key state means the key is down, so Tab is claimed only without Ctrl.
        if (container_->CapturesNavigationKeys() && win::GetKeyState(win::VK_CONTROL) >= 0) {
            message.Result |= win::DLGC_WANTTAB;
        }
        // In-place editing or an open popup needs every key, Enter and Escape included, before a
        // dialog takes them.
        if (container_->EditsInPlace() || container_->HasOpenPopup()) {
            message.Result |= win::DLGC_WANTALLKEYS;
        }
        return;
    case win::WM_CUT: {
        TclUserActionHold user(container_, true);
        // Cutting from a read-only edit still copies. The clipboard work is the container's, and
        // the hold marks it as a user action.
        if (readOnly) {
            container_->CopyToClipboard();
        } else {
            container_->CutToClipboard();
        }
        return;
    }
    case win::WM_COPY:
        container_->CopyToClipboard();
        return;
    case win::WM_PASTE:
    case win::WM_CLEAR: {
        // Both would change the text, so a read-only edit ignores them.
        if (readOnly) {
            return;
        }
        TclUserActionHold user(container_, true);
        if (message.Msg == win::WM_PASTE) {
            container_->PasteFromClipboard();
        } else {
            container_->ClearSelectionText();
        }
        return;
    }
    case win::WM_UNDO:
        TCustomEdit::Dispatch(message);
        if (self && container_) {
            container_->AfterUndo();
        }
        return;
    case win::EM_SETSEL:
        TCustomEdit::Dispatch(message);
        // Reported after the base call, when the edit already has the new selection.
        if (self && OnSelChange) {
            OnSelChange(this);
        }
        return;
    default:
        break;
    }
    TCustomEdit::Dispatch(message);
}

void TclCustomInnerTextEdit::DefaultHandler(win::TMessage& message)
{
    // The container may answer a message itself before it reaches the default handling.
    if (container_ && !Destroying() && container_->HandleInnerDefaultMessage(message)) {
        return;
    }
    TCustomEdit::DefaultHandler(message);
}

}  // namespace editors
