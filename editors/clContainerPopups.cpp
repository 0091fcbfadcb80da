/*
 * Opens and closes popup windows that belong to an owner control and keeps the open ones in a
 * list, oldest first. ShowPopup places, lists, shows and focuses a popup; ClosePopup unlists it
 * first and hides it afterwards. Three hooks on one thread watch sent messages, fetched messages
 * and mouse presses, and use the list to decide which popups close and which input is dropped.
 * List, hooks and counters share one heap record, which exists from InitializePopups to
 * FinalizePopups; without it no popup opens. Closing runs handlers that may free popups or owners,
 * so scans work on copies of the list and test membership again, and long methods watch their own
 * object through a link holder.
 */
#include "editors/clContainerPopups.h"

#include "editors/clGuards.h"

#include "controls/clClasses.h"
#include "controls/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Activation.h"
#include "platform/win/Hooks.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>
#include <cstdio>

namespace editors {

namespace {

// What the unit keeps between its start and its end.
struct PopupUnit {
    // In opening order, the newest at the back. The pointers are not owned: the popup's destructor
    // takes its own entry out. An entry may not be visible yet, since ShowPopup and CreateHandle
    // list a popup before its window shows.
    std::vector<TclCustomPopupWindow*> visible;
    // A counter and not a flag, because a handler run during one transition can open or close
    // another popup. While it is above zero the call-window hook swallows CM_ACTIVATE and
    // CM_DEACTIVATE.
    int focusTransitions = 0;
    // Set while a popup opens and while a click closes popups.
    bool busy = false;
    win::HHOOK callWndHook = nullptr;
    win::HHOOK getMessageHook = nullptr;
    win::HHOOK mouseHook = nullptr;
    // The window whose procedure is swapped for one message, and its own procedure.
    win::HWND swappedWindow = nullptr;
    win::WNDPROC swappedProc = nullptr;
};

PopupUnit* popupUnit = nullptr;

// Compares addresses only and does not touch the popup, so it may be asked about a pointer from a
// snapshot whose popup has been freed since.
bool Listed(TclCustomPopupWindow* popup)
{
    return popupUnit && std::find(popupUnit->visible.begin(), popupUnit->visible.end(), popup) != popupUnit->visible.end();
}

void Unlist(TclCustomPopupWindow* popup)
{
    if (popupUnit) {
        std::erase(popupUnit->visible, popup);
    }
}

// Raises the focus-transition counter for a scope.
class FocusTransition {
public:
    FocusTransition()
    {
        if (popupUnit) {
            ++popupUnit->focusTransitions;
        }
    }
    // The record is tested again here because the unit may have ended while the scope was open.
    ~FocusTransition()
    {
        if (popupUnit) {
            --popupUnit->focusTransitions;
        }
    }
    FocusTransition(const FocusTransition&) = delete;
    FocusTransition& operator=(const FocusTransition&) = delete;
};

// Sets the busy flag for a scope.
class PopupsBusy {
public:
    PopupsBusy()
    {
        if (popupUnit) {
            popupUnit->busy = true;
        }
    }
    ~PopupsBusy()
    {
        if (popupUnit) {
            popupUnit->busy = false;
        }
    }
    PopupsBusy(const PopupsBusy&) = delete;
    PopupsBusy& operator=(const PopupsBusy&) = delete;
};


// The form at the top of the control's parents (a popup too, whatever its window's style).
gui::TCustomForm* FormOf(gui::TControl* control)
{
    if (!control) {
        return nullptr;
    }
    while (control->Parent()) {
        control = control->Parent();
    }
    return dynamic_cast<gui::TCustomForm*>(control);
}

// A null owner, or one whose topmost parent is no form, counts as topmost: nothing is there that
// the popup would wrongly cover.
bool OwnerFormTopmostOrAbsent(gui::TWinControl* owner)
{
    gui::TCustomForm* form = FormOf(owner);
    return !form || form->FormStyle() == gui::fsStayOnTop;
}

bool PopupContains(TclCustomPopupWindow* popup, win::HWND wnd)
{
    return popup->HandleAllocated() && wnd && controls::clIsSameOrChildWindow(popup->Handle(), wnd);
}

// The popups still listed, newest last, taken before a scan that may close some.
std::vector<TclCustomPopupWindow*> Snapshot() { return popupUnit ? popupUnit->visible : std::vector<TclCustomPopupWindow*>{}; }

// Stands in as the window procedure for a single message: it puts the window's own procedure back
// and answers 1 without passing the message on. For WM_NCACTIVATE this means the title bar is not
// redrawn as inactive, while the nonzero answer lets the activation change go ahead.
win::LRESULT SwallowOnce(win::HWND hwnd, win::UINT, win::WPARAM, win::LPARAM)
{
    if (popupUnit && popupUnit->swappedWindow == hwnd) {
        win::SetWindowLongPtr(hwnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(popupUnit->swappedProc));
        popupUnit->swappedWindow = nullptr;
        popupUnit->swappedProc = nullptr;
    }
    return 1;
}

// --- the call-window hook ---

void CloseOnDestroy(win::HWND wnd)
{
    // Membership is tested before anything else is read, because closing an earlier popup of the
    // copy may have freed this one.
    for (TclCustomPopupWindow* popup : Snapshot()) {
        if (Listed(popup) && !popup->HasState(classes::csDestroying) && popup->HandleAllocated() &&
            popup->Handle() == wnd) {
            popup->Close();
        }
    }
}

void CloseOnClose(win::HWND wnd)
{
    // A popup that captures the focus reacts only to the closing of its own window or a child of
    // it; another popup reacts to the closing of its owner's form, or closes when that form has no
    // window. At most one popup is handled for one WM_CLOSE.
    for (TclCustomPopupWindow* popup : Snapshot()) {
        if (!Listed(popup)) {
            continue;
        }
        gui::TWinControl* owner = popup->OwnerControl();
        if (popup->CaptureFocus()) {
            if (!PopupContains(popup, wnd)) {
                continue;
            }
            // A handler of the closing may free the owner, and the popup with it.
            controls::TclObjectLinkHolder ownerLink(owner);
            if (popup->CloseQuery() && Listed(popup)) {
                popup->ClosePopup();
            }
            // Still listed means that CloseQuery refused, and then the owner's window must stay.
            // Once the popup is gone, the close request is passed on to the top window of the
            // owner, provided the owner outlived the handlers.
            if (!Listed(popup) && ownerLink && !owner->HasState(classes::csDestroying) && owner->HandleAllocated()) {
                if (win::HWND top = clGetNonChildAncestorWindow(owner->Handle())) {
                    win::SendMessage(top, win::WM_CLOSE, 0, 0);
                }
            }
            return;
        }
        if (owner) {
            gui::TCustomForm* form = FormOf(owner);
            if (!form || !form->HandleAllocated() || form->Handle() == wnd) {
                popup->ClosePopup();
            }
            return;
        }
    }
}

void CloseOnOwnerHidden(win::HWND wnd)
{
    const std::vector<TclCustomPopupWindow*> popups = Snapshot();
    // Finds the newest popup of the hidden owner and closes everything from the end of the list
    // down to it. With A, B and C open and B's owner hidden, C closes first, then B, and A stays.
    // The outer loop needs no membership test, as nothing closes before the match.
    for (std::size_t i = popups.size(); i-- > 0;) {
        gui::TWinControl* owner = popups[i]->OwnerControl();
        if (owner && owner->HandleAllocated() && owner->Handle() == wnd) {
            for (std::size_t j = popups.size(); j-- > i;) {
                if (Listed(popups[j])) {
                    popups[j]->ClosePopup();
                }
            }
            return;
        }
    }
}

void CloseOnAppDeactivation()
{
    // Each closing may change the list, so the scan starts again from a new copy until a pass
    // closes nothing. It ends because ClosePopup takes the popup off the list.
    for (bool closed = true; closed;) {
        closed = false;
        for (TclCustomPopupWindow* popup : Snapshot()) {
            if (!Listed(popup)) {
                continue;
            }
            gui::TCustomForm* form = FormOf(popup->OwnerControl());
            if (form && form->HandleAllocated()) {
                // Posted and not sent: a call-window hook sees sent messages only, so this one is
                // not swallowed and the form can draw its inactive title bar although popups are
                // still listed.
                win::PostMessage(form->Handle(), win::WM_NCACTIVATE, win::FALSE, 0);
            }
        }
        for (TclCustomPopupWindow* popup : Snapshot()) {
            if (!Listed(popup) || !popup->HandleAllocated() || !win::IsWindowEnabled(popup->Handle())) {
                continue;
            }
            // An active popup that captures the focus stays open while the user works in another
            // application.
            if (popup->CaptureFocus() && popup->Active()) {
                continue;
            }
            // A handler of the closing may free the owner, and the popup with it.
            controls::TclObjectLinkHolder ownerLink(popup->OwnerControl());
            popup->ClosePopup();
            if (auto* container = dynamic_cast<TclContainer*>(ownerLink.Get())) {
                container->NotifyFocusChanged();
            }
            closed = true;
            break;
        }
    }
}

void CloseOnOwnerMoved(win::HWND wnd)
{
    // A move alone closes nothing; the owner's window must no longer be visible. IsWindowVisible
    // is also false when a parent window is hidden, which catches an owner that received no hiding
    // of its own. The break after a closing keeps the loop from reading stale pointers.
    for (bool closed = true; closed;) {
        closed = false;
        for (TclCustomPopupWindow* popup : Snapshot()) {
            gui::TWinControl* owner = popup->OwnerControl();
            if (Listed(popup) && owner && owner->HandleAllocated() && owner->Handle() == wnd &&
                !win::IsWindowVisible(wnd)) {
                popup->ClosePopup();
                closed = true;
                break;
            }
        }
    }
}

// Keeps the owner's form looking active while its popup is open. During an opening or a closing by
// click the answer is true for whatever window asks, since the activation may then pass through
// several.
bool SwallowsNcActivate(win::HWND wnd)
{
    if (popupUnit->busy) {
        return true;
    }
    for (TclCustomPopupWindow* popup : popupUnit->visible) {
        gui::TCustomForm* form = FormOf(popup->OwnerControl());
        if (form && form->HandleAllocated() && form->Handle() == wnd) {
            return true;
        }
    }
    return false;
}

// A call-window hook can look at a message but not stop it, so the receiver's procedure is
// exchanged just before the message arrives. There is one slot: a second request while it is taken
// is ignored, as overwriting it would lose the saved procedure.
void SwapProcedureForOneMessage(win::HWND wnd)
{
    if (popupUnit->swappedWindow) {
        return;
    }
    popupUnit->swappedWindow = wnd;
    popupUnit->swappedProc = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(wnd, win::GWL_WNDPROC));
    win::SetWindowLongPtr(wnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(&SwallowOnce));
}

win::LRESULT CallWndProcHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    // Copied first, because the handling below may end the unit and the next hook must still be
    // called with the right handle.
    const win::HHOOK hook = popupUnit ? popupUnit->callWndHook : nullptr;
    if (code == win::HC_ACTION && popupUnit) {
        const auto& m = *reinterpret_cast<const win::CWPSTRUCT*>(lParam);
        // Tested before the list, because ClosePopup unlists the popup before hiding it: the list
        // may already be empty while the activation messages of that hiding arrive.
        if ((m.message == gui::CM_ACTIVATE || m.message == gui::CM_DEACTIVATE) && popupUnit->focusTransitions > 0) {
            SwapProcedureForOneMessage(m.hwnd);
        } else if (!popupUnit->visible.empty()) {
            switch (m.message) {
            case win::WM_DESTROY: CloseOnDestroy(m.hwnd); break;
            case win::WM_CLOSE: CloseOnClose(m.hwnd); break;
            case win::WM_SHOWWINDOW:
                if (m.wParam == 0) {
                    CloseOnOwnerHidden(m.hwnd);
                }
                break;
            case win::WM_ACTIVATEAPP:
                if (m.wParam == 0) {
                    CloseOnAppDeactivation();
                }
                break;
            case win::WM_WINDOWPOSCHANGED:
                // A control hides through a position change here: that is the hiding of its window.
                if (reinterpret_cast<const win::WINDOWPOS*>(m.lParam)->flags & win::SWP_HIDEWINDOW) {
                    CloseOnOwnerHidden(m.hwnd);
                }
                CloseOnOwnerMoved(m.hwnd);
                break;
            case win::WM_NCACTIVATE:
                // Only the change to inactive is held back; a message that makes the title bar
                // active passes.
                if (m.wParam == 0 && SwallowsNcActivate(m.hwnd)) {
                    SwapProcedureForOneMessage(m.hwnd);
                }
                break;
            default: break;
            }
        }
    }
    return win::CallNextHookEx(hook, code, wParam, lParam);
}

// --- the get-message hook ---

win::LRESULT GetMessageHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    const win::HHOOK hook = popupUnit ? popupUnit->getMessageHook : nullptr;
    if (code == win::HC_ACTION && popupUnit && !popupUnit->visible.empty()) {
        auto& msg = *reinterpret_cast<win::MSG*>(lParam);
        TclCustomPopupWindow* newest = popupUnit->visible.back();
        // Only the newest popup is asked. A get-message hook may change the message, and WM_NULL
        // makes it harmless: Alt+F is dropped, while Alt+F4 and Alt+Down pass AcceptsAltKey.
        // Popups that capture the focus and are modal keep their system keys here and filter them
        // in RunModalLoop.
        if (msg.message == win::WM_SYSKEYDOWN && (!newest->CaptureFocus() || !newest->ModalMode()) &&
            !newest->AcceptsAltKey(win::WORD(msg.wParam))) {
            msg.message = win::WM_NULL;
        }
    }
    return win::CallNextHookEx(hook, code, wParam, lParam);
}

// --- the mouse hook ---

// Whether wnd belongs to the owner's form or to that form's chain of top-level windows.
bool InOwnerForm(gui::TWinControl* owner, win::HWND wnd)
{
    gui::TCustomForm* form = FormOf(owner);
    if (!form || !form->HandleAllocated()) {
        return false;
    }
    // Climbs from the window's top-level ancestor through the owning windows, so a dialog owned by
    // the form counts as part of it. The test after the loop is for a form that is itself a child
    // window, such as an MDI child, which this climb does not meet.
    for (win::HWND w = clGetNonChildAncestorWindow(wnd); w; w = win::GetWindow(w, win::GW_OWNER)) {
        if (w == form->Handle()) {
            return true;
        }
    }
    return controls::clIsSameOrChildWindow(form->Handle(), wnd);
}

// A click in the frame's client area or in another child, for a popup whose owner sits on an MDI child.
bool InOtherMDIChildOrFrame(gui::TCustomForm* ownerForm, win::HWND wnd)
{
    if (!ownerForm || ownerForm->FormStyle() != gui::fsMDIChild || !ownerForm->HandleAllocated() || !wnd) {
        return false;
    }
    // The parent of an MDI child is the client window of the frame, so its siblings lie inside it.
    // The owner's own form is excluded, since a click there is handled as a click in the owner's
    // form.
    const win::HWND client = win::GetParent(ownerForm->Handle());
    return client && controls::clIsSameOrChildWindow(client, wnd) &&
           !controls::clIsSameOrChildWindow(ownerForm->Handle(), wnd);
}

// Closes the popup a click closes: with the busy flag and its deactivation lock held meanwhile.
void CloseForClick(TclCustomPopupWindow* popup)
{
    PopupsBusy busy;
    // With the lock held, Deactivate returns at once, so the activation change caused by the
    // hiding does not start a second round of closing.
    popup->LockDeactivation();
    TclAtExit unlock(popup, [popup] { popup->UnlockDeactivation(); });
    popup->ClosePopup();
}

// False discards the click.
bool ClickAllowed(win::HWND wnd, win::UINT message, win::POINT pt)
{
    // The answer lasts over all restarts, and once false it stays false. If a click outside two
    // popups is consumed by the first but not by the second, both close and the click is still
    // discarded.
    bool answer = true;
    const gui::TShiftState shift = clGetCurrentShiftState();
    for (bool restart = true; restart;) {
        restart = false;
        for (TclCustomPopupWindow* popup : Snapshot()) {
            if (!Listed(popup)) {
                continue;
            }
            // A popup that contains the click stays open, and so does one that captures the focus
            // but is not the active form.
            if ((popup->CaptureFocus() && !popup->Active()) || PopupContains(popup, wnd)) {
                continue;
            }
            gui::TWinControl* owner = popup->OwnerControl();
            gui::TCustomForm* ownerForm = FormOf(owner);
            auto* popupForm = dynamic_cast<TclCustomPopupWindow*>(ownerForm);
            // A click outside the owner's form normally leaves the popup alone. The exception is
            // an owner that sits in another popup which is already hidden: then this popup closes
            // wherever the click fell.
            if (!InOwnerForm(owner, wnd) && !(popupForm && !popupForm->Visible())) {
                if (InOtherMDIChildOrFrame(ownerForm, wnd)) {
                    answer = answer && !popup->ConsumesOwnerClick(wnd, message, pt, shift);
                    CloseForClick(popup);
                    restart = true;
                    break;
                }
                continue;
            }
            const bool left = message == win::WM_LBUTTONDOWN || message == win::WM_LBUTTONDBLCLK;
            // Both tests count: the window must belong to the owner and the point must lie in the
            // owner's bounds. Only a left press or double click qualifies, so a right click on the
            // owner is treated like a click elsewhere in the form.
            const bool onOwner = owner && owner->HandleAllocated() && clIsWindowOfControl(owner, wnd, true) && left &&
                                 win::PointIn(popup->OwnerScreenBounds(), pt);
            if (!onOwner) {
                const bool consumes = popup->ConsumesOwnerClick(wnd, message, pt, shift);
                if (answer) {
                    answer = !consumes;
                }
            } else {
                // The result is ignored because a click on the owner is meant to reach it; the
                // call is made so that the popup still learns of the click.
                popup->ConsumesOwnerClick(wnd, message, pt, shift);
            }
            controls::TclObjectLinkHolder ownerLink(owner);
            CloseForClick(popup);
            // The closing may have freed or hidden the owner, and then the click has lost its
            // target and is discarded.
            if (onOwner && (!ownerLink || !owner->Visible())) {
                answer = false;
            }
            restart = true;
            break;
        }
    }
    return answer;
}

win::LRESULT MouseHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    const win::HHOOK hook = popupUnit ? popupUnit->mouseHook : nullptr;
    if (code == win::HC_ACTION && popupUnit && !popupUnit->visible.empty() && controls::clIsMouseDownMessage(win::UINT(wParam))) {
        const auto& m = *reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(lParam);
        if (!ClickAllowed(m.hwnd, win::UINT(wParam), m.pt)) {
            // A nonzero result makes the system drop the mouse message; the hooks further down the
            // chain are not told of it.
            return 1;
        }
    }
    return win::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

// The reference is to the live list, which changes as popups open and close. Copy it before a loop
// that may close one. Without the unit it refers to a lasting empty list, so the result is valid
// at any time.
const std::vector<TclCustomPopupWindow*>& clVisiblePopups()
{
    static const std::vector<TclCustomPopupWindow*> none;
    return popupUnit ? popupUnit->visible : none;
}

int clFocusTransitionCount() { return popupUnit ? popupUnit->focusTransitions : 0; }

bool clIsWindowOfControl(gui::TWinControl* control, win::HWND wnd, bool includeInner)
{
    if (!control || !control->HandleAllocated() || !wnd) {
        return false;
    }
    if (control->Handle() == wnd) {
        return true;
    }
    if (!includeInner) {
        return false;
    }
    if (controls::clIsSameOrChildWindow(control->Handle(), wnd)) {
        return true;
    }
    for (TclCustomPopupWindow* popup : clVisiblePopups()) {
        gui::TWinControl* owner = popup->OwnerControl();
        if (!PopupContains(popup, wnd) || !owner) {
            continue;
        }
        // The popup's owner sits on the control, or in a popup opened from it.
        for (gui::TWinControl* c = owner; c; c = c->Parent()) {
            if (c == control) {
                return true;
            }
            if (auto* parentPopup = dynamic_cast<TclCustomPopupWindow*>(c)) {
                // Nested popups are followed by recursion. If the window lies in popup B, whose
                // owner sits in popup A, and A's owner sits on the control, the walk reaches A and
                // then asks the same question about the window of A's owner, which gives true.
                if (parentPopup->OwnerControl() && parentPopup->OwnerControl()->HandleAllocated() &&
                    clIsWindowOfControl(control, parentPopup->OwnerControl()->Handle(), true)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomPopupWindow

TclCustomPopupWindow::TclCustomPopupWindow(gui::TWinControl* ownerControl, const TclPopupWindowParts& parts)
    : parts_(parts), ownerControl_(ownerControl)
{
    SetFormStyle(gui::fsNormal);
    SetVisible(false);
    SetKeyPreview(true);
    style_.reset(parts_.styleClass(this, false, nullptr, cssNormal));
    style_->OnChanged = rtl::Method<void(classes::TObject*)>::Of<&TclCustomPopupWindow::HandleStyleChange>(this);
    // At this point the object is still a TclCustomPopupWindow, so the view info can vary only
    // through parts_.viewInfoClass and not through a derived class.
    viewInfo_ = ViewInfoClass()();
    if (ownerControl_) {
        ownerControl_->FreeNotification(this);
    }
}

TclCustomPopupWindow::~TclCustomPopupWindow()
{
    // Unlisting comes first so that the hooks no longer find a popup that is being destroyed.
    // Invalidating the links then tells a ShowPopup, ClosePopup or RunModalLoop still on the stack
    // that its object is gone. The style's handler is cleared before the style itself is
    // destroyed.
    Unlist(this);
    controls::clInvalidateObjectLinks(this);
    if (ownerControl_) {
        ownerControl_->RemoveFreeNotification(this);
    }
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
    // Shortcuts of the owner's form keep working while the popup has the focus. The comparison
    // with this prevents endless recursion when the owner sits inside this popup.
    return ownerForm && ownerForm != this && ownerForm->IsShortCut(key, shift);
}

void TclCustomPopupWindow::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TclPopupWindow::Notification(component, operation);
    if (operation != classes::TOperation::Remove) {
        return;
    }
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
    if (ownerControl_ && ownerControl_->HandleAllocated() && controls::clHasChildStyle(ownerControl_->Handle()) &&
        parent) {
        const win::POINT topLeft = parent->ClientToScreen({r.left, r.top});
        // Moves the rectangle by the difference and keeps its size: a corner at (10, 20) that maps
        // to (110, 220) shifts it by 100 and 200.
        r = win::Moved(r, topLeft.x - r.left, topLeft.y - r.top);
    }
    return r;
}

bool TclCustomPopupWindow::AcceptsAltKey(win::WORD key) const
{
    // The range from VK_PRIOR to VK_DOWN holds Page Up, Page Down, End, Home and the four arrow
    // keys.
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
    // A popup that sticks out is cut and not just shifted. With a work area from 0 to 1920, x =
    // -30 and width 400, the width becomes 370 and x becomes 0; the right edge is checked
    // afterwards with the new values. The caller's point is changed too, and ShowPopup uses it for
    // the final position.
    const win::RECT area = controls::clGetWorkAreaAtPoint(p);
    int width = Width();
    int height = Height();
    if (p.x < area.left) {
        width -= area.left - p.x;
        p.x = area.left;
    }
    if (p.y < area.top) {
        height -= area.top - p.y;
        p.y = area.top;
    }
    width = std::min(width, int(area.right - p.x));
    const int fitted = std::min(height, int(area.bottom - p.y));
    if (fitted != height && p.y == area.top) {
        p.y += height - fitted;
    }
    SetBounds(p.x, p.y, width, fitted);
}

gui::TWinControl* TclCustomPopupWindow::ChooseFocus(gui::TWinControl* wanted)
{
    // Without focus capture the wish is returned as it is, null included. Otherwise a control that
    // cannot take the focus or is no tab stop gives way to the first tab stop, and a popup without
    // one takes the focus itself.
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
    if (Visible() || !ownerControl_ || !ownerControl_->HandleAllocated() ||
        !win::IsWindowVisible(ownerControl_->Handle()) || !popupUnit) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    TakeOwnerFont();
    // Must come before FitToWorkArea, which cuts the width and height that the popup has at that
    // moment.
    FitToChildren();
    win::POINT p{Left(), Top()};
    ComputePopupOrigin(p);
    FitToWorkArea(p);
    {
        PopupsBusy busy;
        // Listed before it shows, so that the hooks already count it during the opening. It also
        // serves as a signal: a handler that calls ClosePopup now only unlists the popup, and the
        // test after DoShowing reads this as a cancelled opening.
        if (!Listed(this)) {
            popupUnit->visible.push_back(this);
        }
        DoShowing();
        // A handler may have freed the popup or its owner, or closed it again.
        if (!self || !ownerControl_ || !Listed(this)) {
            if (self) {
                Unlist(this);
            }
            return;
        }
        const int width = Width();
        const int height = Height();
        SetBounds(p.x, p.y, width, height);
        Show();
        // Applied again with the size read before Show, so the popup ends at the computed
        // rectangle whatever the showing did to it.
        SetBounds(p.x, p.y, width, height);
    }
    if (!self) {
        return;
    }
    focusedControl_ = ChooseFocus(focused);
    {
        // While the focus moves into the popup, the activation messages are swallowed, so the
        // forms do not react as if the user had left them.
        FocusTransition transition;
        gui::TWinControl* target = focusedControl_ ? focusedControl_ : this;
        if (target->CanFocus()) {
            target->SetFocus();
        }
    }
    if (!self || !HandleAllocated()) {
        return;
    }
    // A popup that does not capture the focus is placed above all ordinary windows. One that does
    // goes there only if its owner's form stays on top too or does not exist. SWP_NOACTIVATE
    // leaves the focus chosen above untouched.
    const bool topmost = !captureFocus_ || OwnerFormTopmostOrAbsent(ownerControl_);
    win::SetWindowPos(Handle(), topmost ? win::HWND_TOPMOST : win::HWND_TOP, 0, 0, 0, 0,
                      win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE);
    // A result left from an earlier showing would end the modal loop on its first pass.
    SetModalResult(0);
    DoShowed();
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
        // Removes a waiting Alt, Alt+Enter or Alt+Space before it is dispatched, since these would
        // lead to the window menu. The first call only looks, so other system keys stay in the
        // queue.
        if (win::PeekMessage(&msg, nullptr, win::WM_SYSKEYDOWN, win::WM_SYSKEYDOWN, win::PM_NOREMOVE) &&
            (msg.wParam == win::VK_RETURN || msg.wParam == win::VK_MENU || msg.wParam == win::VK_SPACE)) {
            win::PeekMessage(&msg, nullptr, win::WM_SYSKEYDOWN, win::WM_SYSKEYDOWN, win::PM_REMOVE);
        }
        if (ModalResult() != 0) {
            if (CloseQuery()) {
                CloseByModalResult();
            } else if (self) {
                // A refused closing resets the result; otherwise CloseQuery would be asked again
                // after every message.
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
        Unlist(this);
        return;
    }
    controls::TclObjectLinkHolder self(this);
    {
        FocusTransition transition;
        // Must precede the handlers and the hiding, because the hiding sends messages through the
        // hooks, which would otherwise find this popup and close it a second time.
        Unlist(this);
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
        const win::HWND capture = win::GetCapture();
        if (capture && HandleAllocated() && controls::clIsSameOrChildWindow(Handle(), capture)) {
            win::ReleaseCapture();
        }
        gui::TScreen* screen = gui::Screen();
        // The activation messages were swallowed during the transition, so the screen may still
        // take this popup for the active form. The form that really holds the focus is then told
        // which of its controls has it.
        if (screen && screen->ActiveCustomForm() == this) {
            if (gui::TWinControl* focused = gui::FindControl(win::GetFocus())) {
                gui::TCustomForm* form = gui::GetParentForm(focused);
                if (form && form != this) {
                    form->SetFocusedControl(focused);
                }
            }
        }
    }
    gui::TCustomForm* ownerForm = FormOf(ownerControl_);
    // The owner's form kept its active title bar while popups were open. After the last one
    // closes, it is told to draw itself inactive if it is not the active form. The list is empty
    // by now, so the hook lets this message through.
    if (popupUnit && popupUnit->visible.empty() && ownerForm && ownerForm->HandleAllocated() && !ownerForm->Active()) {
        win::SendMessage(ownerForm->Handle(), win::WM_NCACTIVATE, win::FALSE, 0);
    }
}

bool TclCustomPopupWindow::PopupFocused()
{
    const win::HWND focus = win::GetFocus();
    return Visible() && captureFocus_ && HandleAllocated() && focus && controls::clIsSameOrChildWindow(Handle(), focus);
}

// The window styles are chosen in CreateParams, so a changed property needs a new window. The
// control to focus is remembered before the closing and handed to the new showing.
void TclCustomPopupWindow::ReopenWithNewWindow()
{
    const bool wasVisible = Visible();
    gui::TWinControl* focused = focusedControl_;
    if (wasVisible) {
        ClosePopup();
    }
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
    gui::TCustomForm* ownerForm = FormOf(ownerControl_);
    if (captureFocus_) {
        if (ownerForm) {
            params.wndParent = ownerForm->Handle();
        }
        // WS_CHILD and WS_POPUP exclude each other, so one is removed as the other is set.
        params.style = (params.style & ~win::WS_CHILD) | win::WS_POPUP;
        if (topmost_ && OwnerFormTopmostOrAbsent(ownerControl_)) {
            params.exStyle |= win::WS_EX_TOPMOST;
        } else {
            params.exStyle &= ~win::WS_EX_TOPMOST;
        }
    } else {
        params.style = win::WS_CHILD;
        params.exStyle |= win::WS_EX_TOOLWINDOW;
        // Windows refuses to create a child window without a parent, so the shared message window
        // serves as one until CreateWnd detaches the popup.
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
    SetPopupParent(captureFocus_ ? FormOf(ownerControl_) : nullptr);
    TclPopupWindow::CreateWnd();
    if (!captureFocus_) {
        // Moves the finished window to the desktop. SetParent leaves WS_CHILD set, so the popup
        // can lie outside the owner's form and still is not activated like a top-level window.
        win::SetParent(Handle(), nullptr);
    }
}

void TclCustomPopupWindow::CreateHandle()
{
    // Creating the window sends messages through the hooks, which should count this popup as open.
    // Only an entry added here is removed at the end, also after an exception; one made by
    // ShowPopup stays.
    const bool added = popupUnit && !Listed(this);
    if (added) {
        popupUnit->visible.push_back(this);
    }
    const auto unlist = rtl::ScopeExit([&] {
        if (added) {
            Unlist(this);
        }
    });
    TclPopupWindow::CreateHandle();
}

void TclCustomPopupWindow::AfterVisibleChange()
{
    if (Visible() || !captureFocus_ || !ownerControl_ || HasState(classes::csDesigning)) {
        return;
    }
    gui::TCustomForm* ownerForm = FormOf(ownerControl_);
    const win::HWND focus = win::GetFocus();
    // The focus returns to the owner only if it has landed somewhere in the owner's form. If the
    // user has moved on to another window, it is left there.
    if (ownerForm && ownerForm->HandleAllocated() && focus && controls::clIsSameOrChildWindow(ownerForm->Handle(), focus) &&
        ownerControl_->CanFocus()) {
        ownerControl_->SetFocus();
    }
}

void TclCustomPopupWindow::Deactivate()
{
    // A popup that does not take the focus is a tool window that never holds the activation it would
    // lose here; the form machinery may still activate it when it shows.
    if (deactivationLock_ > 0 || !popupUnit || !captureFocus_) {
        return;
    }
    const win::HWND active = win::GetActiveWindow();
    const std::vector<TclCustomPopupWindow*> popups = Snapshot();
    // Closes from the newest down to the popup that now holds the active window. With A, B and C
    // open and B activated, C closes while B and A stay. Disabled popups, for example those behind
    // a modal dialog, and popups with a deactivation lock are passed over.
    for (std::size_t i = popups.size(); i-- > 0;) {
        TclCustomPopupWindow* popup = popups[i];
        if (!Listed(popup)) {
            continue;
        }
        if (PopupContains(popup, active)) {
            return;
        }
        if (popup->HandleAllocated() && win::IsWindowEnabled(popup->Handle()) && popup->DeactivationLock() == 0) {
            popup->ClosePopup();
        }
    }
    if (popupUnit && !popupUnit->visible.empty()) {
        ClosePopup();
    }
}

void TclCustomPopupWindow::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TclPopupWindow::KeyDown(key, shift);
    // Escape during a mouse capture ends only the capture. The key is set to zero so that the same
    // press does nothing more, such as closing the popup.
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
            // Tells Windows that the background is done, which avoids flicker before Paint draws
            // the content.
            message.Result = 1;
            return;
        }
        break;
    case CM_CLCLOSEPOPUP: {
        gui::TWinControl* owner = ownerControl_;
        controls::TclObjectLinkHolder ownerLink(owner);
        {
            LockDeactivation();
            TclAtExit unlock(this, [this] { UnlockDeactivation(); });
            ClosePopup();
        }
        if (ownerLink && owner->HandleAllocated()) {
            // Sent directly, this message runs the owner's own focus handling but does not move
            // the focus. The link is tested first because closing may have freed the owner.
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
        // A null parameter means that the mouse entered or left the popup itself and not one of
        // its controls.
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

namespace detail {

void InitializePopups()
{
    delete popupUnit;
    popupUnit = new PopupUnit;
    // The hooks serve this thread only, so popups must be used on the thread that calls this
    // function.
    const win::DWORD thread = win::GetCurrentThreadId();
    popupUnit->callWndHook = win::SetWindowsHookEx(win::WH_CALLWNDPROC, &CallWndProcHook, nullptr, thread);
    popupUnit->getMessageHook = win::SetWindowsHookEx(win::WH_GETMESSAGE, &GetMessageHook, nullptr, thread);
    popupUnit->mouseHook = win::SetWindowsHookEx(win::WH_MOUSE, &MouseHook, nullptr, thread);
}

void FinalizePopups()
{
    if (!popupUnit) {
        return;
    }
    PopupUnit* ending = popupUnit;
    // Cleared before the hooks are removed, so that a hook call or a popup destroyed from here on
    // finds no unit and does nothing.
    popupUnit = nullptr;
    for (win::HHOOK hook : {ending->mouseHook, ending->getMessageHook, ending->callWndHook}) {
        if (hook) {
            win::UnhookWindowsHookEx(hook);
        }
    }
    // A swap still waiting for its message is undone here. Left in place, SwallowOnce would find
    // no saved procedure and would answer every later message of that window with 1.
    if (ending->swappedWindow && win::IsWindow(ending->swappedWindow)) {
        win::SetWindowLongPtr(ending->swappedWindow, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(ending->swappedProc));
    }
    delete ending;
}

}  // namespace detail

}  // namespace editors
