/*
 * Shows a form as a popup beside an owner control, either taking the focus as a window owned by
 * the owner's form, or leaving it where it is as a tool window. ShowPopup places, lists, shows and
 * focuses the popup and may then run a modal loop; ClosePopup unlists and hides it and hands the
 * focus bookkeeping back. Both run event handlers that may free the popup or its owner, so they
 * hold a link to the object and test it before going on. The window's style follows from the focus
 * and topmost settings, and changing either recreates the window.
 */
#include "editors/container/clPopupWindow.h"

#include "editors/base/clGuards.h"
#include "editors/container/clOpenPopups.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinks.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <vector>

namespace editors {

namespace {

bool OwnerFormTopmostOrAbsent(gui::TWinControl* owner)
{
    gui::TCustomForm* form = clTopParentForm(owner);
    // An owner without a form counts as topmost, since there is then no form the popup could
    // wrongly cover.
    return !form || form->FormStyle() == gui::fsStayOnTop;
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclCustomPopupWindow

TclCustomPopupWindow::TclCustomPopupWindow(gui::TWinControl* ownerControl, const TclPopupWindowParts& parts)
    : parts_(parts), ownerControl_(ownerControl)
{
    SetFormStyle(gui::fsNormal);
    SetVisible(false);
    SetKeyPreview(true);
    // The style class and the view info class come from parts_, which the initializer list has set
    // by now.
    style_.reset(parts_.styleClass(this, false, nullptr, cssNormal));
    style_->OnChanged = rtl::Method<void(classes::TObject*)>::Of<&TclCustomPopupWindow::HandleStyleChange>(this);
    viewInfo_ = ViewInfoClass()();
    if (ownerControl_) {
        // Asks to be told when the owner is freed; Notification then clears the pointer.
        ownerControl_->FreeNotification(this);
    }
}

TclCustomPopupWindow::~TclCustomPopupWindow()
{
    // Unlisted first, so that hooks triggered by the rest of the destruction no longer find the
    // popup.
    detail::UnlistPopup(this);
    controls::clInvalidateObjectLinks(this);
    if (ownerControl_) {
        ownerControl_->RemoveFreeNotification(this);
    }
    // The style outlives this body as a member, and must not call back into a popup that is partly
    // destroyed.
    style_->OnChanged = nullptr;
}

const classes::TClassInfo& TclCustomPopupWindow::StaticClass()
{
    static const classes::TClassInfo info("TclCustomPopupWindow", &controls::TclPopupWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

TclContainerViewInfoClass TclCustomPopupWindow::ViewInfoClass() const
{
    if (parts_.viewInfoClass) {
        return parts_.viewInfoClass;
    }
    return [] { return std::make_unique<TclContainerViewInfo>(); };
}

bool TclCustomPopupWindow::IsShortCut(win::WORD key, gui::TShiftState shift)
{
    if (TclPopupWindow::IsShortCut(key, shift)) {
        return true;
    }
    gui::TCustomForm* ownerForm = gui::GetParentForm(ownerControl_);
    // Shortcuts the popup does not know go to the form of its owner, so its menu keys work while
    // the popup is open. The test against this prevents endless recursion when the owner lies on
    // the popup itself.
    return ownerForm && ownerForm != this && ownerForm->IsShortCut(key, shift);
}

void TclCustomPopupWindow::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TclPopupWindow::Notification(component, operation);
    if (operation != classes::TOperation::Remove) {
        return;
    }
    // Both pointers are checked, as one control may be the owner and the focused control at once.
    if (component == ownerControl_) {
        ownerControl_ = nullptr;
    }
    if (component == focusedControl_) {
        focusedControl_ = nullptr;
    }
}

win::RECT TclCustomPopupWindow::OwnerScreenBounds()
{
    win::RECT r = OwnerBounds();
    gui::TControl* parent = OwnerParent();
    // Bounds of a child window are relative to its parent and are moved to the screen; others are
    // taken as they are. With bounds (10, 20, 110, 45) and the parent's client area starting at
    // (300, 200), the corner maps to (310, 220), the shift is (300, 200) and the result is (310,
    // 220, 410, 245).
    if (ownerControl_ && ownerControl_->HandleAllocated() && controls::clHasChildStyle(ownerControl_->Handle()) &&
        parent) {
        const win::POINT topLeft = parent->ClientToScreen({r.left, r.top});
        r = win::Moved(r, topLeft.x - r.left, topLeft.y - r.top);
    }
    return r;
}

bool TclCustomPopupWindow::AcceptsAltKey(win::WORD key) const
{
    // VK_PRIOR to VK_DOWN is one run of codes: Page Up, Page Down, End, Home and the four arrows.
    return (key >= win::VK_PRIOR && key <= win::VK_DOWN) || key == win::VK_F4;
}

void TclCustomPopupWindow::DoClosed()
{
    if (OnAfterClose) {
        OnAfterClose(this);
    }
}

void TclCustomPopupWindow::DoClosing()
{
    if (OnBeforeClose) {
        OnBeforeClose(this);
    }
}

void TclCustomPopupWindow::DoShowed()
{
    if (OnAfterShow) {
        OnAfterShow(this);
    }
}

void TclCustomPopupWindow::DoShowing()
{
    if (OnBeforeShow) {
        OnBeforeShow(this);
    }
}

void TclCustomPopupWindow::FitToWorkArea(win::POINT& p)
{
    if (!FitsToWorkArea()) {
        return;
    }
    const win::RECT area = controls::clGetWorkAreaAtPoint(p);
    int width = Width();
    int height = Height();
    // The part beyond the left or top edge is cut off rather than pushed in: at x = -20 with width
    // 200 and an area starting at 0, the popup ends up at x = 0 with width 180, its right edge
    // unmoved. The caller's point is updated too, as ShowPopup positions the popup with it again.
    if (p.x < area.left) {
        width -= area.left - p.x;
        p.x = area.left;
    }
    if (p.y < area.top) {
        height -= area.top - p.y;
        p.y = area.top;
    }
    // Right and bottom are cut in the same way: at x = 900 in an area ending at 1000, a width of
    // 200 becomes 100.
    width = std::min(width, int(area.right - p.x));
    const int fitted = std::min(height, int(area.bottom - p.y));
    if (fitted != height && p.y == area.top) {
        p.y += height - fitted;
    }
    SetBounds(p.x, p.y, width, fitted);
}

gui::TWinControl* TclCustomPopupWindow::ChooseFocus(gui::TWinControl* wanted)
{
    // A popup that does not take the focus leaves the choice to the caller, null included;
    // ShowPopup then turns to the popup itself. Otherwise the order is the wanted control if it is
    // a usable tab stop, the first control found, the popup.
    if (!captureFocus_) {
        return wanted;
    }
    if (wanted && wanted->CanFocus() && wanted->TabStop()) {
        return wanted;
    }
    if (gui::TWinControl* first = FindNextControl(nullptr, true, true, false)) {
        return first;
    }
    return this;
}

void TclCustomPopupWindow::ShowPopup(gui::TWinControl* focused)
{
    // Does nothing when the popup is open already, when the owner has no visible window to open
    // from, or when no list is kept.
    if (Visible() || !ownerControl_ || !ownerControl_->HandleAllocated() ||
        !win::IsWindowVisible(ownerControl_->Handle()) || !detail::OpenPopupsKept()) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    TakeOwnerFont();
    FitToChildren();
    win::POINT p{Left(), Top()};
    ComputePopupOrigin(p);
    FitToWorkArea(p);
    {
        detail::TclPopupsBusy busy;
        // Listed before the handler runs, so that the hooks can close the popup while it opens. As
        // it is not visible yet, ClosePopup then merely unlists it, which the check below takes as
        // a cancelled opening.
        detail::ListPopup(this);
        DoShowing();
        // A handler may have freed the popup or its owner, or closed it again.
        if (!self || !ownerControl_ || !detail::IsPopupListed(this)) {
            if (self) {
                detail::UnlistPopup(this);
            }
            return;
        }
        const int width = Width();
        const int height = Height();
        SetBounds(p.x, p.y, width, height);
        Show();
        // Bounds are set again with the size measured before Show, overriding whatever showing did
        // to them.
        SetBounds(p.x, p.y, width, height);
    }
    if (!self) {
        return;
    }
    focusedControl_ = ChooseFocus(focused);
    {
        // CM_ACTIVATE and CM_DEACTIVATE are swallowed during the change of focus, so the forms
        // involved do not react to it.
        detail::TclFocusTransition transition;
        gui::TWinControl* target = focusedControl_ ? focusedControl_ : this;
        if (target->CanFocus()) {
            target->SetFocus();
        }
    }
    if (!self || !HandleAllocated()) {
        return;
    }
    // A popup without the focus goes above all ordinary windows. One that takes it does so only
    // when its owner's form is topmost as well or absent; otherwise it goes to the top of the
    // normal windows.
    const bool topmost = !captureFocus_ || OwnerFormTopmostOrAbsent(ownerControl_);
    win::SetWindowPos(Handle(), topmost ? win::HWND_TOPMOST : win::HWND_TOP, 0, 0, 0, 0,
                      win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE);
    // A result left from an earlier showing would end the modal loop at once.
    SetModalResult(0);
    DoShowed();
    // In modal mode ShowPopup returns only after the loop has ended.
    if (self && captureFocus_ && modalMode_) {
        RunModalLoop();
    }
}

void TclCustomPopupWindow::RunModalLoop()
{
    controls::TclObjectLinkHolder self(this);
    gui::TApplication* application = gui::Application();
    while (self && Visible() && application && !application->Terminated()) {
        win::MSG msg;
        // Alt alone, Alt+Enter and Alt+Space are taken off the queue before they are dispatched,
        // so they cannot open a window menu while the popup is modal. The first call only looks,
        // so other Alt keys stay queued.
        if (win::PeekMessage(&msg, nullptr, win::WM_SYSKEYDOWN, win::WM_SYSKEYDOWN, win::PM_NOREMOVE) &&
            (msg.wParam == win::VK_RETURN || msg.wParam == win::VK_MENU || msg.wParam == win::VK_SPACE)) {
            win::PeekMessage(&msg, nullptr, win::WM_SYSKEYDOWN, win::WM_SYSKEYDOWN, win::PM_REMOVE);
        }
        if (ModalResult() != 0) {
            if (CloseQuery()) {
                CloseByModalResult();
            } else if (self) {
                // Closing was refused; with the result left in place the question would be put
                // again on each turn of the loop.
                SetModalResult(0);
            }
            if (!self || !Visible()) {
                break;
            }
        }
        application->HandleMessage();
    }
}

void TclCustomPopupWindow::ClosePopup()
{
    if (!Visible()) {
        // Listed while it opens: a hook that closes it then must not find it again.
        detail::UnlistPopup(this);
        return;
    }
    controls::TclObjectLinkHolder self(this);
    {
        detail::TclFocusTransition transition;
        // Unlisted before the handler and the hiding, so that hooks set off by either do not close
        // the popup a second time.
        detail::UnlistPopup(this);
        DoClosing();
        if (!self) {
            return;
        }
        if (HandleAllocated()) {
            win::ShowWindow(Handle(), win::SW_HIDE);
        }
        Hide();
        DoClosed();
        if (!self) {
            return;
        }
        // A mouse capture left in the hidden window would keep drawing mouse input to it.
        const win::HWND capture = win::GetCapture();
        if (capture && HandleAllocated() && controls::clIsSameOrChildWindow(Handle(), capture)) {
            win::ReleaseCapture();
        }
        gui::TScreen* screen = gui::Screen();
        // The screen may still name this popup as the active form although the system's focus has
        // moved to another one; that form is then told which of its controls has it.
        if (screen && screen->ActiveCustomForm() == this) {
            if (gui::TWinControl* focused = gui::FindControl(win::GetFocus())) {
                gui::TCustomForm* form = gui::GetParentForm(focused);
                if (form && form != this) {
                    form->SetFocusedControl(focused);
                }
            }
        }
    }
    gui::TCustomForm* ownerForm = clTopParentForm(ownerControl_);
    // While a popup was listed, the owner's form was kept from drawing itself inactive. Once the
    // last one is gone, a form that is not active gets the message after all, and with the list
    // empty it is no longer swallowed.
    if (detail::OpenPopupsKept() && clVisiblePopups().empty() && ownerForm && ownerForm->HandleAllocated() &&
        !ownerForm->Active()) {
        win::SendMessage(ownerForm->Handle(), win::WM_NCACTIVATE, win::FALSE, 0);
    }
}

bool TclCustomPopupWindow::PopupFocused()
{
    const win::HWND focus = win::GetFocus();
    return Visible() && captureFocus_ && HandleAllocated() && focus && controls::clIsSameOrChildWindow(Handle(), focus);
}

void TclCustomPopupWindow::ReopenWithNewWindow()
{
    const bool wasVisible = Visible();
    // Saved before closing, whose handlers may change it.
    gui::TWinControl* focused = focusedControl_;
    if (wasVisible) {
        ClosePopup();
    }
    // The settings take effect in CreateParams, which is read only when a window is created, so an
    // existing window has to be made anew. A popup without one picks them up later.
    if (HandleAllocated()) {
        RecreateWnd();
    }
    if (wasVisible) {
        ShowPopup(focused);
    }
}

void TclCustomPopupWindow::SetFocusedControlOnShow(gui::TWinControl* control)
{
    if (control) {
        // Lets Notification clear the pointer if the control is freed before the popup is shown.
        control->FreeNotification(this);
    }
    focusedControl_ = control;
}

void TclCustomPopupWindow::SetCaptureFocus(bool value)
{
    if (value != captureFocus_) {
        captureFocus_ = value;
        ReopenWithNewWindow();
    }
}

void TclCustomPopupWindow::SetTopmost(bool value)
{
    if (value != topmost_) {
        topmost_ = value;
        ReopenWithNewWindow();
    }
}

void TclCustomPopupWindow::CreateParams(gui::TCreateParams& params)
{
    TclPopupWindow::CreateParams(params);
    gui::TCustomForm* ownerForm = clTopParentForm(ownerControl_);
    if (captureFocus_) {
        if (ownerForm) {
            // Owned by the form, the popup stays above it and is hidden when it is minimized.
            params.wndParent = ownerForm->Handle();
        }
        params.style = (params.style & ~win::WS_CHILD) | win::WS_POPUP;
        if (topmost_ && OwnerFormTopmostOrAbsent(ownerControl_)) {
            params.exStyle |= win::WS_EX_TOPMOST;
        } else {
            params.exStyle &= ~win::WS_EX_TOPMOST;
        }
    } else {
        // Created as a child, with the shared message window as parent if none is set, so that
        // creation does not activate it. CreateWnd then detaches it from that parent.
        params.style = win::WS_CHILD;
        params.exStyle |= win::WS_EX_TOOLWINDOW;
        if (!params.wndParent) {
            if (controls::TclMessageWindow* shared = controls::clGetMessageWindow()) {
                params.wndParent = shared->Handle();
            }
        }
    }
    params.style |= win::WS_CLIPCHILDREN;
}

void TclCustomPopupWindow::CreateWnd()
{
    SetPopupParent(captureFocus_ ? clTopParentForm(ownerControl_) : nullptr);
    TclPopupWindow::CreateWnd();
    if (!captureFocus_) {
        // With no parent the window belongs to the desktop and can extend beyond the owner's form,
        // while keeping its child style.
        win::SetParent(Handle(), nullptr);
    }
}

void TclCustomPopupWindow::CreateHandle()
{
    // Listed while the window is being created, so that the hooks treat the activation messages
    // this causes as a popup's. Only a listing made here is undone: a popup that ShowPopup has
    // listed stays on the list.
    const bool added = detail::ListPopup(this);
    const auto unlist = rtl::ScopeExit([&] {
        if (added) {
            detail::UnlistPopup(this);
        }
    });
    TclPopupWindow::CreateHandle();
}

void TclCustomPopupWindow::AfterVisibleChange()
{
    if (Visible() || !captureFocus_ || !ownerControl_ || HasState(classes::csDesigning)) {
        return;
    }
    gui::TCustomForm* ownerForm = clTopParentForm(ownerControl_);
    const win::HWND focus = win::GetFocus();
    // After hiding, the focus goes to the owner only if it is already somewhere in the owner's
    // form, so it is not pulled back from another window the user has turned to.
    if (ownerForm && ownerForm->HandleAllocated() && focus && controls::clIsSameOrChildWindow(ownerForm->Handle(), focus) &&
        ownerControl_->CanFocus()) {
        ownerControl_->SetFocus();
    }
}

void TclCustomPopupWindow::Deactivate()
{
    // A popup that does not take the focus is a tool window that never holds the activation it would
    // lose here; the form machinery may still activate it when it shows.
    if (deactivationLock_ > 0 || !detail::OpenPopupsKept() || !captureFocus_) {
        return;
    }
    const win::HWND active = win::GetActiveWindow();
    const std::vector<TclCustomPopupWindow*> popups = detail::PopupsSnapshot();
    // Closes from the newest popup down to the one holding the active window. With B opened from A
    // and C from B, activating A closes C and B and stops at A. Popups that are disabled or locked
    // are passed over.
    for (std::size_t i = popups.size(); i-- > 0;) {
        TclCustomPopupWindow* popup = popups[i];
        if (!detail::IsPopupListed(popup)) {
            continue;
        }
        if (clPopupContainsWindow(popup, active)) {
            return;
        }
        if (popup->HandleAllocated() && win::IsWindowEnabled(popup->Handle()) && popup->DeactivationLock() == 0) {
            popup->ClosePopup();
        }
    }
    if (!clVisiblePopups().empty()) {
        ClosePopup();
    }
}

void TclCustomPopupWindow::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TclPopupWindow::KeyDown(key, shift);
    // Escape during a drag ends just the drag: the capture is released and the key cleared, so it
    // does not go on to close the popup.
    if (key == win::VK_ESCAPE && Visible() && HandleAllocated() && win::GetCapture() &&
        controls::clIsSameOrChildWindow(Handle(), win::GetCapture())) {
        win::ReleaseCapture();
        key = 0;
    }
}

void TclCustomPopupWindow::AdjustClientRect(win::RECT& rect) { rect = viewInfo_->clientRect; }

void TclCustomPopupWindow::Paint()
{
    if (controls::TclCanvas* canvas = ClCanvas()) {
        viewInfo_->Draw(*canvas);
    }
}

void TclCustomPopupWindow::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND:
        if (!ErasesBackground()) {
            // A result of 1 tells the system that the background has been dealt with.
            message.Result = 1;
            return;
        }
        break;
    case CM_CLCLOSEPOPUP: {
        // Kept in a local with its own link, because closing may free the popup, and its members
        // with it.
        gui::TWinControl* owner = ownerControl_;
        controls::TclObjectLinkHolder ownerLink(owner);
        {
            // The lock keeps Deactivate from closing further popups while this one closes.
            LockDeactivation();
            TclAtExit unlock(this, [this] { UnlockDeactivation(); });
            ClosePopup();
        }
        if (ownerLink && owner->HandleAllocated()) {
            // Sent directly, so the owner runs its focus handling even if the system's focus has
            // not moved.
            win::SendMessage(owner->Handle(), win::WM_SETFOCUS, 0, 0);
        }
        return;
    }
    case CM_CLSHOWPOPUP:
        ShowPopup(focusedControl_);
        return;
    case gui::CM_MOUSEENTER:
    case gui::CM_MOUSELEAVE: {
        TclPopupWindow::Dispatch(message);
        auto* control = reinterpret_cast<gui::TControl*>(message.LParam);
        // Without a control in LParam the mouse entered or left the popup itself.
        if (!control) {
            control = this;
        }
        if (message.Msg == gui::CM_MOUSEENTER) {
            MouseEnter(control);
        } else {
            MouseLeave(control);
        }
        return;
    }
    default:
        break;
    }
    TclPopupWindow::Dispatch(message);
}

// ------------------------------------------------------------------------------------------------------------
// The popups' routines

gui::TCustomForm* clTopParentForm(gui::TControl* control)
{
    if (!control) {
        return nullptr;
    }
    while (control->Parent()) {
        control = control->Parent();
    }
    // Null when the topmost parent is not a form, for example when the control stands on a panel
    // that has no parent.
    return dynamic_cast<gui::TCustomForm*>(control);
}

bool clPopupContainsWindow(TclCustomPopupWindow* popup, win::HWND wnd)
{
    // The popup must not be null. One without a window contains nothing, and a null wnd lies in no
    // popup.
    return popup->HandleAllocated() && wnd && controls::clIsSameOrChildWindow(popup->Handle(), wnd);
}

}  // namespace editors
