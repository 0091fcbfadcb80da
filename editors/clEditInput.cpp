// The editor base's second half: keys, mouse and buttons, focus changes, in-place activation, sizing,
// painting and the window messages it handles itself.

#include "editors/clEdit.h"

#include "editors/clEditRepository.h"
#include "editors/clGuards.h"

#include "controls/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/gui/core/Messages.h"
#include "platform/services/Sound.h"
#include "platform/win/Input.h"
#include "platform/win/Activation.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Points.h"

#include <algorithm>
#include <utility>

namespace editors {

namespace {

// Turns raw input into editing steps: a handler passes the key or press to the container base,
// then applies the editor's own rules, and a key set to zero means it is spent. Handlers may free
// the editor at many points, so a holder or lock object is tested after such calls before members
// are touched again. Mouse and state changes go through a recalculation of the view info, whose
// old and new states are compared to derive button presses and clicks. Sizing measures through the
// same view data that painting uses, then places the inner control inside the frame. In-place
// activation binds the host's data, takes the focus and replays the key or press that started it.
bool IsNavigationKey(win::WORD key) { return key >= win::VK_PRIOR && key <= win::VK_DOWN; }

// The first window climbing from wnd that is no child window.
win::HWND TopLevelOf(win::HWND wnd)
{
    // The style is tested before each climb because GetParent on an owned popup returns its owner.
    // Without the WS_CHILD test the walk would go on from a dialog to the window that owns it. A
    // null wnd, or a parent that comes back null, ends the loop with null.
    while (wnd && (win::GetWindowLong(wnd, win::GWL_STYLE) & win::WS_CHILD)) {
        wnd = win::GetParent(wnd);
    }
    return wnd;
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// Keys

// A handler that frees the editor spends the key: the window's handling goes no further either.
void TclCustomEdit::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    // Cleared for each new key, so that an Escape handled earlier cannot swallow the character of
    // a later one.
    escapeHandled_ = false;
    controls::TclObjectLinkHolder self(this);
    // The click shortcut skips the base handling and goes straight to DoEditKeyDown, which presses
    // the default button and spends the key.
    if (!IsClickKey(key, shift)) {
        TclContainer::KeyDown(key, shift);
        if (!self) {
            key = 0;
            return;
        }
    }
    if (key != 0) {
        DoEditKeyDown(key, shift);
        if (!self) {
            key = 0;
            return;
        }
    }
    // A key spent by DoEditKeyDown gets no event here. The branches there that spend a key and
    // still want the event fire it themselves before zeroing the key.
    if (key != 0 && NeedsPostKeyDownEvent()) {
        FireAfterKeyDown(key, shift);
    }
}

void TclCustomEdit::KeyPress(char& key)
{
    // Windows delivers Escape twice, as a key down and then as character 0x1B. When the key down
    // has already reverted the value, the character is dropped here so that neither the base nor
    // the edit acts on the same press again.
    if (key == 0x1B && escapeHandled_) {
        escapeHandled_ = false;
        key = 0;
        return;
    }
    controls::TclObjectLinkHolder self(this);
    TclContainer::KeyPress(key);
    if (self && key != 0) {
        DoEditKeyPress(key);
    }
    if (!self) {
        key = 0;
    }
}

void TclCustomEdit::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    controls::TclObjectLinkHolder self(this);
    TclContainer::KeyUp(key, shift);
    if (self && key != 0) {
        DoEditKeyUp(key, shift);
    }
    if (!self) {
        key = 0;
    }
}

bool TclCustomEdit::IsClickKey(win::WORD key, gui::TShiftState shift)
{
    // The index test comes first: with no default button (-1) the shortcut is an ordinary key and
    // takes the normal path through KeyDown.
    return ActiveProperties()->Buttons()->DefaultIndex() != -1 &&
           gui::ShortCut(key, shift) == ActiveProperties()->ClickShortCut();
}

void TclCustomEdit::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (key == 0) {
        return;
    }
    TclCustomEditProperties* active = ActiveProperties();
    const gui::TShortCut shortCut = gui::ShortCut(key, shift);
    // A ClearKey of 0 means that no clear key is set, hence the separate test before the
    // comparison.
    if (active->ClearKey() != 0 && shortCut == active->ClearKey()) {
        {
            TclChangeEventsLock events(this);
            // The value is set as a user action with change events locked. Setting it may still
            // free the editor, so validated_ is written only once the hold reports the editor
            // alive.
            TclFieldHold<bool> user(this, userAction_, true);
            InternalSetEditValue(GetClearValue());
            if (!user.Alive()) {
                return;
            }
            validated_ = true;
        }
        key = 0;
        return;
    }
    if (IsClickKey(key, shift)) {
        if (HandleAllocated()) {
            // The message loop queues WM_CHAR before the key down is dispatched. It is discarded
            // before the click, so that the shortcut's character is not left waiting while the
            // button's handlers run.
            clDiscardMessages(Handle(), win::WM_CHAR, win::WM_CHAR, true);
        }
        ClickDefaultButton();
        key = 0;
        return;
    }
    controls::TclObjectLinkHolder self(this);
    // A refused key is still reported through FireAfterKeyDown, then zeroed. Asking for permission
    // to edit can itself free the editor, which is why self is tested on both outcomes.
    if (!CheckKeyDownEditing(key, shift)) {
        if (self) {
            FireAfterKeyDown(key, shift);
        }
        key = 0;
        return;
    }
    if (!self) {
        return;
    }
    switch (key) {
    case win::VK_TAB:
        // With Alt or Ctrl held, or without the focus, Tab is left unspent and returns to KeyDown
        // untouched.
        if (HasFocusState() && !gui::Has(shift, gui::ssAlt) && !gui::Has(shift, gui::ssCtrl)) {
            DoTabKey(shift);
            if (!self) {
                return;
            }
            // Fired while the key still has its value, because KeyDown skips the event for a zero
            // key. If the key comes back as zero, the focus is not moved.
            FireAfterKeyDown(key, shift);
            if (key != 0) {
                key = 0;
                if (gui::TCustomForm* form = gui::GetParentForm(this)) {
                    // The search starts at the form's active control, which may be the inner
                    // control rather than the editor, and goes backwards when Shift is held.
                    form->SelectNext(form->ActiveControl() ? form->ActiveControl() : this, !gui::Has(shift, gui::ssShift),
                                     true);
                }
                // With no other control to go to, the focus can end on the editor's own window. It
                // is then handed on to the inner control, where typing takes place.
                if (self && HandleAllocated() && win::GetFocus() == Handle() && InnerControl()) {
                    FocusInnerControl();
                }
            }
        }
        return;
    case win::VK_RETURN:
        if (active->ValidateOnEnter()) {
            // Enter is spent before validation starts, so it stays spent when the value is refused
            // or the editor is freed. Posting follows only if validation passes, the editor
            // survives and CanPostValue agrees.
            key = 0;
            TclChangeEventsLock events(this);
            if (ValidateValue(true) && events.Alive() && CanPostValue()) {
                PostValue(false);
            }
        }
        return;
    case win::VK_ESCAPE:
        // Escape is consumed only when there is a change since entry to revert. Otherwise the key
        // keeps its value and goes on to the rest of the key handling.
        if (modifiedAfterEnter_ && active->CanRevert()) {
            TclChangeEventsLock events(this);
            dataBinding_->Reset();
            if (!events.Alive()) {
                return;
            }
            SetModified(true);
            // The lock is released by hand rather than at scope end, because the release may free
            // the editor and escapeHandled_ must not be written after that.
            if (!events.Release()) {
                return;
            }
            escapeHandled_ = true;
            key = 0;
        }
        return;
    default:
        break;
    }
    // Arrow and paging keys that the editor does not use itself are reported, then spent.
    if (!ProcessesNavigationKeys() && IsNavigationKey(key)) {
        FireAfterKeyDown(key, shift);
        key = 0;
    }
}

bool TclCustomEdit::CheckKeyDownEditing(win::WORD key, gui::TShiftState shift)
{
    // The order of the tests matters: RequestEditing runs only when editing has not begun and the
    // key would change the value, so a plain caret move does not start an edit.
    return dataBinding_->IsEditing() || !IsValueChangingKey(key, shift) || RequestEditing();
}

bool TclCustomEdit::IsValueChangingChar(char key)
{
    // The cast keeps characters above 127 in range: 0xE9 is -23 as a signed char and would fail
    // the test, but is 233 here. Below 32 just Backspace, Ctrl+V (0x16), Ctrl+X (0x18) and Ctrl+Z
    // (0x1A) count as changes, so Ctrl+C (0x03) passes without a request to edit.
    const auto code = static_cast<unsigned char>(key);
    return code >= 32 || key == '\b' || key == 0x16 || key == 0x18 || key == 0x1A;
}

bool TclCustomEdit::CheckKeyPressEditing(char& key)
{
    // Validity is checked before RequestEditing, so a character that is refused with a beep does
    // not put the data into edit mode.
    if (IsValueChangingChar(key) && !IsValidChar(key)) {
        key = 0;
        win::MessageBeep(0);
        return false;
    }
    if (!dataBinding_->IsEditing() && IsValueChangingChar(key) && !RequestEditing()) {
        key = 0;
    }
    return key != 0;
}

bool TclCustomEdit::IsValidChar(char key)
{
    IclEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    // An assigned set-text handler switches the provider's character check off, as does the lack
    // of a provider.
    return !provider || provider->IsOnSetTextAssigned() || provider->IsValidChar(key);
}

// ------------------------------------------------------------------------------------------------------------
// Buttons

void TclCustomEdit::ClickDefaultButton()
{
    const int index = ActiveProperties()->Buttons()->DefaultIndex();
    if (index != -1) {
        DoButtonClick(index);
    }
}

bool TclCustomEdit::ClickButtonByAccelerator(char key)
{
    for (const std::unique_ptr<TclEditButtonViewInfo>& button : EditViewInfo()->buttons) {
        // The loop runs over the buttons in the view info, while settings are looked up by
        // buttonIndex, the position in the properties' collection. The two numberings can differ.
        TclEditButton* settings = ActiveProperties()->Buttons()->Items(button->buttonIndex);
        if (settings->Visible() && gui::IsAccel(key, settings->Caption())) {
            DoButtonClick(button->buttonIndex);
            // Returns straight after the click, whose handlers may have changed or freed the list
            // being walked.
            return true;
        }
    }
    return false;
}

void TclCustomEdit::ProcessButtonStateChange(const TclCustomEditViewInfo& old)
{
    const TclCustomEditViewInfo& now = *EditViewInfo();
    if (old.pressedButton == now.pressedButton && old.selectedButton == now.selectedButton) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    if (old.pressedButton != -1) {
        const int index = old.pressedButton;
        // Pressed and hot indexes count the view info's buttons, whereas the click routines take
        // collection indexes. If the first drawn button has buttonIndex 2, a pressed index of 0
        // becomes 2. An index beyond the old list is used as it stands.
        const int collectionIndex = index < int(old.buttons.size()) ? old.buttons[index]->buttonIndex : index;
        // Read before DoButtonUp, as its handler may free the editor and with it the view info
        // behind now. A click follows only when the pointer is still over the button that was
        // pressed.
        const bool releasedOver = now.selectedButton == index || now.HotButtonIndex() == index;
        DoButtonUp(collectionIndex);
        if (self && releasedOver) {
            DoButtonClick(collectionIndex);
        }
    }
    // The view info is fetched again because the handlers above may have changed it. A press is
    // reported only when no button was pressed before.
    if (self && EditViewInfo()->pressedButton != -1 && old.pressedButton == -1) {
        const int index = EditViewInfo()->pressedButton;
        DoButtonDown(EditViewInfo()->buttons[index]->buttonIndex);
    }
}

// ------------------------------------------------------------------------------------------------------------
// Mouse

void TclCustomEdit::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    // ActivateByMouse starts this timer after replaying the activating press, so a left press
    // while it runs is the second half of a double click. It is stopped first, since DblClick may
    // call MouseDown again.
    if (button == gui::mbLeft && doubleClickTimer_->Enabled()) {
        doubleClickTimer_->SetEnabled(false);
        if (!EditViewInfo()->IsPointOnButton({x, y})) {
            DblClick();
            if (!self) {
                return;
            }
        }
    }
    TclContainer::MouseDown(button, shift, x, y);
    if (!self) {
        return;
    }
    if (button == gui::mbLeft && MouseCapture()) {
        const TclCustomEditViewInfo& info = *EditViewInfo();
        for (std::size_t i = 0; i < info.buttons.size(); ++i) {
            // Records which button the press captured. ShortRefreshContainer resets it to -1 once
            // the mouse capture is gone.
            if (info.buttons[i]->state == ebsPressedState && win::PointIn(info.buttons[i]->bounds, {x, y})) {
                capturedButton_ = int(i);
            }
        }
    }
}

void TclCustomEdit::Click()
{
    if (IsDestroying() || clickLock_ > 0 || (IsLoading() && !IsClickEnabledWhenDesigning())) {
        return;
    }
    TclContainer::Click();
}

void TclCustomEdit::DblClick()
{
    const win::POINT p = ScreenToClient(controls::clGetCursorScreenPos());
    if (!EditViewInfo()->IsPointOnButton(p)) {
        TclContainer::DblClick();
        return;
    }
    // Over a button the second press of a double click is one more press.
    controls::TclObjectLinkHolder self(this);
    MouseDown(gui::mbLeft, clGetCurrentShiftState() | gui::TShiftState(1u << gui::ssLeft), p.x, p.y);
    if (self) {
        Click();
    }
}

bool TclCustomEdit::ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent)
{
    // Calls can arrive while the editor is being built or torn down, when there is no window or no
    // properties to calculate from.
    if (!HandleAllocated() || Creating() || (ControlState() & gui::csDestroyingHandle) || IsDestroying() ||
        !properties_) {
        return false;
    }
    if (capturedButton_ != -1 && !MouseCapture()) {
        capturedButton_ = -1;
    }
    std::unique_ptr<TclContainerViewInfo> copy;
    if (isMouseEvent) {
        // Calculate below writes into the live view info, so the former state has to be copied
        // first. Only mouse events make the copy: without it the method neither returns early nor
        // reports button changes.
        copy = ViewInfoClass()();
        copy->AssignFrom(*EditViewInfo());
    }
    // Outside mouse events the point (-1, -1) stands for the current cursor position.
    if (p.x == -1 && p.y == -1 && !isMouseEvent) {
        const win::POINT cursor = controls::clGetCursorScreenPos();
        p = ScreenToClient(cursor);
    }
    {
        std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
        viewData->Calculate(*ClCanvas(), {0, 0, Width(), Height()}, p, button, shift, *EditViewInfo(), isMouseEvent);
    }
    auto* old = static_cast<TclCustomEditViewInfo*>(copy.get());
    const bool changed = EditViewInfo()->Repaint(this, old);
    if (old && !changed) {
        return false;
    }
    AlignInnerControl();
    if (HandleAllocated()) {
        // While the flag is set, Dispatch answers WM_NCCALCSIZE with 0 itself, keeping the base
        // out of the messages that setting the region causes.
        boundsSetting_ = true;
        SetContainerWindowRegion();
        boundsSetting_ = false;
    }
    if (old) {
        // Done last because button handlers may free the editor. The old state lives in the local
        // copy, and no member is used after this call.
        ProcessButtonStateChange(*old);
    }
    return true;
}

// ------------------------------------------------------------------------------------------------------------
// Focus

void TclCustomEdit::NotifyFocusChanged()
{
    if (IsDestroying() || validationRefocus_) {
        return;
    }
    // Holding the focus state is not enough: when this thread has no active window, the editor
    // counts as unfocused.
    const bool focused = HasFocusState() && win::GetActiveWindow() != nullptr;
    if (focused == lastFocused_) {
        return;
    }
    // Stored before the notifications go out, so that a nested call caused by them sees the new
    // state and returns at once. DoFocusChanged also relies on the updated value.
    lastFocused_ = focused;
    controls::TclObjectLinkHolder self(this);
    TclContainer::NotifyFocusChanged();
    if (self) {
        DoFocusChanged();
    }
}

bool TclCustomEdit::DoFocusChanged()
{
    RefreshInnerEditDisplay();
    gui::TCustomForm* form = gui::GetParentForm(this);
    if (!form) {
        return false;
    }
    // A modal form closed by a result other than Cancel takes the value as it stands: validate it now, as
    // no other control is left to move the focus to.
    const gui::TModalResult result = form->ModalResult();
    const bool acceptedModal = form->Modal() && !form->Visible() && result != gui::mrNone && result != gui::mrCancel;
    // Alone on its form, the editor loses the focus to its form's own window without a control to enter.
    const bool leftAlone = !lastFocused_ && HandleAllocated() && Parent() == form && form->ControlCount() == 1 &&
                           TopLevelOf(FocusWindow()) == TopLevelOf(Handle());
    // The value is validated only in these two cases; on other focus changes the method returns
    // false without checking it.
    return (acceptedModal || leftAlone) && ValidateValue(false);
}

bool TclCustomEdit::IsActiveControl()
{
    if (HasFocusState()) {
        return true;
    }
    gui::TCustomForm* form = gui::GetParentForm(this);
    return form && (form->ActiveControl() == this || (InnerControl() && form->ActiveControl() == InnerControl()));
}

bool TclCustomEdit::IsChildWindow(win::HWND wnd)
{
    return HandleAllocated() && wnd && controls::clIsSameOrChildWindow(Handle(), wnd);
}

void TclCustomEdit::CreateHandle()
{
    TclContainer::CreateHandle();
    // If the window is created while the editor has the focus state, the focus is passed on to the
    // inner control.
    if (InnerControl() && HasFocusState()) {
        InnerControl()->SetFocus();
    }
}

void TclCustomEdit::FocusInnerControl()
{
    // Entered by the keyboard, the inner edit offers its whole text for replacing as it does when the user
    // tabs straight into it; a press on the frame or a button hands it the focus with the caret left alone.
    if (innerEdit_ && (ControlState() & gui::csLButtonDown)) {
        innerEdit_->SafelySetFocus();
    } else {
        TclContainer::FocusInnerControl();
    }
}

void TclCustomEdit::GetTabOrderList(std::vector<gui::TWinControl*>& list)
{
    TclContainer::GetTabOrderList(list);
    if (editsInPlace_ && Visible() && Parent()) {
        // The host is taken out of the list so that it is not a tab stop beside the editor shown
        // inside it.
        list.erase(std::remove(list.begin(), list.end(), Parent()), list.end());
    }
}

// ------------------------------------------------------------------------------------------------------------
// In-place activation

void TclCustomEdit::Activate(std::unique_ptr<TclCustomEditData>& editData)
{
    // The data belongs to the host, which keeps it from one activation to the next, past this editor.
    if (!editData) {
        if (TclCustomEditDataClass dataClass = GetEditDataClass()) {
            editData.reset(dataClass(this));
        }
    }
    // A plain pointer to data the host owns. It stays null when the host passed none and
    // GetEditDataClass gives no class.
    editData_ = editData.get();
    if (editData_) {
        editData_->BindTo(this);
    }
    // Data marked as cleared is initialised again once, now that it is bound to this editor.
    if (editData_ && editData_->cleared) {
        editData_->cleared = false;
        InitializeEditData(editData_);
    }
    SetVisible(true);
    controls::TclObjectLinkHolder self(this);
    if (HandleAllocated() && CanFocus()) {
        // Taking the focus runs handlers that may free the editor, so both the selection and the
        // steps after it check self.
        SetFocus();
        if (self && ActiveProperties()->AutoSelect()) {
            SelectAll();
        }
    }
    if (!self) {
        return;
    }
    SynchronizeDisplayValue();
    // Reset after focusing and synchronising, so that changes made by those steps do not leave the
    // editor marked as modified by the user.
    SetModified(false);
    activated_ = true;
}

void TclCustomEdit::ActivateByKey(char key, std::unique_ptr<TclCustomEditData>& editData)
{
    LockInnerEditRepainting();
    TclAtExit repaint(this, [this] { UnlockInnerEditRepainting(); });
    Activate(editData);
    // Sent after Activate, so with AutoSelect on the typed character meets selected text and
    // replaces it. The send is synchronous, so the character is handled before the lock on the
    // inner edit ends.
    if (repaint.Alive() && CanSendActivationKey(key)) {
        clSendChar(this, key);
    }
}

void TclCustomEdit::ActivateByMouse(gui::TShiftState shift, int x, int y, std::unique_ptr<TclCustomEditData>& editData)
{
    controls::TclObjectLinkHolder self(this);
    Activate(editData);
    if (!self || !HandleAllocated()) {
        return;
    }
    win::POINT p{x, y};
    if (Parent()) {
        // The point arrives in the parent's client coordinates and goes through screen coordinates
        // to the editor's own.
        p = ScreenToClient(Parent()->ClientToScreen(p));
    }
    // Both halves as 16-bit words: a point left of or above the editor keeps its other coordinate.
    const win::LPARAM where = win::MAKELPARAM(win::WORD(p.x), win::WORD(p.y));
    if (gui::Has(shift, gui::ssLeft)) {
        win::SendMessage(Handle(), win::WM_LBUTTONDOWN, controls::clShiftToMouseKeyFlags(shift), where);
        // The button may have been let go before the replayed press was handled. Its release would
        // then not arrive here, so the capture is given up by hand.
        if (self && MouseCapture() && !gui::Has(clGetCurrentShiftState(), gui::ssLeft)) {
            SetMouseCapture(false);
        }
    } else {
        win::SendMessage(Handle(), win::WM_LBUTTONUP, controls::clShiftToMouseKeyFlags(shift), where);
    }
    if (self) {
        // Started after the replayed press has returned, so MouseDown does not take that press for
        // the second one of a double click.
        doubleClickTimer_->SetEnabled(true);
    }
}

void TclCustomEdit::LockInnerEditRepainting()
{
    // innerWndProcInstance_ doubles as the mark that the lock is in place. Locking twice would
    // save the replacement as the original procedure and make it call itself without end.
    if (!InnerControl() || !InnerControl()->HandleAllocated() || innerWndProcInstance_) {
        return;
    }
    innerWndProcInstance_ = win::MakeObjectInstance([this](win::TMessage& message) { LockedInnerEditWndProc(message); });
    savedInnerWndProc_ = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(InnerControl()->Handle(), win::GWL_WNDPROC));
    win::SetWindowLongPtr(InnerControl()->Handle(), win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(innerWndProcInstance_));
}

void TclCustomEdit::LockedInnerEditWndProc(win::TMessage& message)
{
    // CallWindowProc is needed because GetWindowLongPtr may return a special handle rather than a
    // callable address.
    message.Result = win::CallWindowProc(savedInnerWndProc_, InnerControl()->Handle(), message.Msg, message.WParam,
                                         message.LParam);
}

void TclCustomEdit::UnlockInnerEditRepainting()
{
    if (!innerWndProcInstance_) {
        return;
    }
    // The saved procedure goes back before the replacement is freed; the other way round the
    // window would call freed code. If the window is already gone, just the instance is freed.
    if (InnerControl() && InnerControl()->HandleAllocated()) {
        win::SetWindowLongPtr(InnerControl()->Handle(), win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(savedInnerWndProc_));
    }
    win::FreeObjectInstance(innerWndProcInstance_);
    innerWndProcInstance_ = nullptr;
    savedInnerWndProc_ = nullptr;
}

// ------------------------------------------------------------------------------------------------------------
// Sizing

bool TclCustomEdit::IsAutoWidth() const { return properties_ && properties_->ButtonsLook() == 2; }

void TclCustomEdit::WriteAutoSize(bool value)
{
    if (value == autoSize_ || editsInPlace_) {
        return;
    }
    autoSize_ = value;
    // Switching off keeps the current size. Switching on tries to get a window first, then
    // AlignInnerControl applies the measured size.
    if (value) {
        EnsureHandle();
        AlignInnerControl();
        Refresh();
    }
}

void TclCustomEdit::FillSizeParams(TclEditSizeParams& params)
{
    params.height = -1;
    params.maxLineCount = 1;
    params.width = Width();
}

bool TclCustomEdit::CanResize(int& newWidth, int& newHeight)
{
    const bool allowed = TclContainer::CanResize(newWidth, newHeight);
    // Once the base allows the resize, the proposed size is overwritten with the measured one.
    // During loading the proposed size stands.
    if (allowed && !IsLoading()) {
        CalculateAutoSize(newWidth, newHeight);
    }
    return allowed;
}

void TclCustomEdit::CalculateAutoSize(int& width, int& height)
{
    if (!IsAutoSizeEnabled() || !properties_) {
        return;
    }
    TclEditSizeParams params;
    FillSizeParams(params);
    std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
    const win::SIZE size = viewData->GetEditSize(*controls::clGetScreenCanvas(), EditValue(), params);
    const gui::TAlign align = Align();
    // A measured size is applied only in a direction the alignment leaves free. An editor aligned
    // to the top keeps its width and takes the measured height; one aligned to the left keeps its
    // height and takes the measured width if IsAutoWidth holds.
    if (IsAutoWidth() && align != gui::alTop && align != gui::alBottom && align != gui::alClient && align != gui::alCustom) {
        width = size.cx;
    }
    if (align != gui::alLeft && align != gui::alRight && align != gui::alClient && align != gui::alCustom) {
        height = size.cy;
    }
}

void TclCustomEdit::AlignInnerControl()
{
    if (!HandleAllocated()) {
        SizeWithoutWindow();
        return;
    }
    if (IsDestroying() || !properties_) {
        return;
    }
    // The editor is sized first, because the inner control is placed from the client rectangle
    // that belongs to the final size.
    ApplyAutoSize();
    if (InnerControl()) {
        AdjustInnerEditPosition();
    }
}

void TclCustomEdit::ApplyAutoSize()
{
    int width = Width();
    int height = Height();
    CalculateAutoSize(width, height);
    if (width != Width() || height != Height()) {
        // Right-aligned, the right edge stays put: at left 100 and width 80, a new width of 60
        // gives left 120, and the edge remains at 180. SetBounds is skipped when nothing changes.
        const int left = IsRightAligned() ? Left() + Width() - width : Left();
        SetBounds(left, Top(), width, height);
    }
}

void TclCustomEdit::SizeWithoutWindow()
{
    // Unparented it measures with a font that its parent may still change; loading, the stored size
    // stands until the load ends.
    if (HandleAllocated() || !Parent() || Creating() || IsLoading() || IsDestroying() || !properties_) {
        return;
    }
    ApplyAutoSize();
}

// SizeWithoutWindow returns at once when a window exists, so this resizes only an editor that has
// none yet.
void TclCustomEdit::StyleApplied() { SizeWithoutWindow(); }

void TclCustomEdit::AdjustInnerEditPosition()
{
    gui::TWinControl* inner = InnerControl();
    if (!inner) {
        return;
    }
    // The editor's other children share the area inside the frame with the inner control, not the whole
    // window, which each of them moved would have aligned again.
    DisableAlign();
    TclAtExit enable(this, [this] { EnableAlign(); });
    win::RECT r = EditViewInfo()->clientRect;
    // SetBounds takes a width and height, not edges: a client rectangle of 2, 2, 98, 20 gives a
    // width of 96 and a height of 18.
    inner->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    AlignControls(inner, r);
}

void TclCustomEdit::EnsureHandle()
{
    if (HandleAllocated() || autoSizing_ || IsDestroying()) {
        return;
    }
    // Guards against re-entry: a call that comes back here while the handle is being created
    // returns at once.
    autoSizing_ = true;
    if (controls::clCanAllocateHandle(this)) {
        HandleNeeded();
    }
    autoSizing_ = false;
}

win::RECT TclCustomEdit::FrameExtent()
{
    const TclCustomEditViewInfo& info = *EditViewInfo();
    const win::RECT inner = info.clientRect;
    const win::RECT bounds = info.bounds;
    // The result is four edge thicknesses, not a rectangle: bounds 0, 0, 100, 22 with a client
    // area of 2, 2, 80, 20 give 2, 2, 20, 2, the 20 on the right including whatever is laid out
    // there.
    return {inner.left - bounds.left, inner.top - bounds.top, bounds.right - inner.right, bounds.bottom - inner.bottom};
}

bool TclCustomEdit::UsesNativeStyle()
{
    return TclCustomEditViewData::IsNativeStyle(Style()->LookAndFeel());
}

// ------------------------------------------------------------------------------------------------------------
// Painting

std::unique_ptr<TclCustomEditViewData> TclCustomEdit::CreateViewData()
{
    std::unique_ptr<TclCustomEditViewData> viewData =
        ActiveProperties()->CreateViewData(static_cast<TclCustomEditStyle*>(CurrentStyle()), editsInPlace_);
    if (editsInPlace_ && contentParamsStored_) {
        viewData->contentParams = contentParams_;
        viewData->contentParamsGiven = true;
    }
    // Without its inner edit the editor's answers about it are no longer to be had.
    if (!InnerEditMissing()) {
        viewData->edit = this;
    }
    if (HandleAllocated()) {
        viewData->windowHandle = Handle();
    }
    InitializeViewData(*viewData);
    return viewData;
}

void TclCustomEdit::InitializeViewData(TclCustomEditViewData& viewData)
{
    viewData.enabled = Enabled();
    viewData.focused = HasFocusState();
    // A hidden scroll bar is passed as null, so the view data sees just the bars that are showing.
    viewData.hScrollBar = GetHScrollBarVisible() ? HScrollBar() : nullptr;
    viewData.innerEdit = innerEdit_;
    viewData.designing = InDesignMode();
    viewData.vScrollBar = GetVScrollBarVisible() ? VScrollBar() : nullptr;
}

bool TclCustomEdit::IsDataValuePaint()
{
    IclEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    return provider && provider->HasDataStorage() && (ControlState() & gui::csPaintCopy);
}

void TclCustomEdit::Paint()
{
    if (IsDataValuePaint()) {
        PaintDataValue();
        return;
    }
    TclContainer::Paint();
}

void TclCustomEdit::PaintDataValue()
{
    // A copy is painted into another picture, where the system applies no window region.
    ClipToWindowRegion();
    // A separate view info is used so that drawing the stored value leaves the live editor's
    // layout and button states alone.
    auto viewInfo = ViewInfoClass()();
    auto& info = static_cast<TclCustomEditViewInfo&>(*viewInfo);
    info.edit = this;
    std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
    viewData->PrepareValueForDrawing(*ClCanvas(), dataBinding_->GetStoredValue(), info);
    viewData->Calculate(*ClCanvas(), {0, 0, Width(), Height()}, {-1, -1}, 0, 0, info, false);
    info.Draw(*ClCanvas());
    // Excludes the painted area from the clip, so later drawing on this canvas cannot cover it.
    ClCanvas()->ExcludeFromClip({0, 0, Width(), Height()});
}

// ------------------------------------------------------------------------------------------------------------
// Messages

void TclCustomEdit::HandleHintShow(win::TMessage& message)
{
    auto* hint = reinterpret_cast<gui::THintInfo*>(message.LParam);
    const win::POINT p = hint->CursorPos;
    const int part = EditViewInfo()->GetHintPart(p);
    // Part -2 refuses the hint outright. For other parts an empty text falls back to the editor's
    // own hint if ShowHint is on, and a text still empty also ends in -1.
    if (part == -2) {
        message.Result = -1;
        return;
    }
    std::string text;
    EditViewInfo()->GetHintAt(p, text);
    if (text.empty() && ShowHint()) {
        text = Hint();
    }
    hint->HintStr = gui::GetShortHint(text);
    hint->CursorRect = EditViewInfo()->HintPartRect(part);
    message.Result = hint->HintStr.empty() ? -1 : 0;
}

void TclCustomEdit::HandleClipboard(win::TMessage& message)
{
    const bool readOnly = ActiveProperties()->ReadOnly() || !dataBinding_->DataAvailable();
    switch (message.Msg) {
    case win::WM_CUT: {
        TclUserActionHold user(this, true);
        // On read-only or unavailable data a cut still copies, while a paste is ignored.
        if (readOnly) {
            CopyToClipboard();
        } else {
            CutToClipboard();
        }
        return;
    }
    case win::WM_COPY: CopyToClipboard(); return;
    default:
        if (!readOnly) {
            TclUserActionHold user(this, true);
            PasteFromClipboard();
        }
        return;
    }
}

void TclCustomEdit::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCCALCSIZE:
        // True only while ShortRefreshContainer sets the window region.
        if (boundsSetting_) {
            message.Result = 0;
            return;
        }
        break;
    case win::WM_CONTEXTMENU:
        // In place, the menu message stops here and does not reach the base.
        if (editsInPlace_) {
            return;
        }
        break;
    case win::WM_CUT:
    case win::WM_COPY:
    case win::WM_PASTE:
        HandleClipboard(message);
        return;
    case gui::CM_HINTSHOW:
        HandleHintShow(message);
        return;
    case gui::CM_DIALOGCHAR:
        if (ClickButtonByAccelerator(char(message.WParam))) {
            message.Result = 1;
            return;
        }
        break;
    case gui::CM_SHOWINGCHANGED: {
        // The base goes first, so that IsControlShowing and the alignment work from the updated
        // state.
        TclContainer::Dispatch(message);
        if (IsControlShowing()) {
            AlignInnerControl();
        }
        return;
    }
    default:
        break;
    }
    TclContainer::Dispatch(message);
}

// ------------------------------------------------------------------------------------------------------------
// The unit's routines

void clSendKeyDown(TclCustomEdit* edit, win::WORD key)
{
    if (edit->HandleAllocated()) {
        // SendMessage returns after the key has been handled, so the edit may already be freed
        // when this returns.
        win::SendMessage(edit->Handle(), win::WM_KEYDOWN, key, 0);
    }
}

void clSendChar(TclCustomEdit* edit, char key)
{
    if (edit->HandleAllocated()) {
        // The cast stops sign extension: 0xE9 in a signed char would otherwise reach the window as
        // a huge WPARAM instead of 233.
        win::SendMessage(edit->Handle(), win::WM_CHAR, static_cast<unsigned char>(key), 0);
    }
}

}  // namespace editors
