/*
 * Watches the thread's sent messages, queued messages and mouse input through three hooks, and
 * closes listed popups when one of them calls for it. The scans work on a snapshot of the list and
 * check each popup again once something may have closed, because closing runs handlers that can
 * close or free others. Activation messages that should not reach a window are swallowed by
 * swapping its window procedure for one message. InitializePopups must run before the hooks have
 * anything to work on, and FinalizePopups puts back procedures that are still swapped.
 */
#include "editors/container/clPopupHooks.h"

#include "editors/base/clGuards.h"
#include "editors/container/clContainer.h"
#include "editors/container/clContainerRoutines.h"
#include "editors/container/clOpenPopups.h"
#include "editors/container/clPopupWindow.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/gui/core/Messages.h"
#include "platform/win/Hooks.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <algorithm>
#include <vector>

namespace editors {

namespace {

// A window whose procedure is swapped for one message, and its own procedure.
struct SwappedProcedure {
    win::HWND window = nullptr;
    win::WNDPROC procedure = nullptr;
};

// The hooks, and the windows whose next message is swallowed: another hook may send a second window a
// message to swallow before the first one's came.
struct PopupHooks {
    win::HHOOK callWndHook = nullptr;
    win::HHOOK getMessageHook = nullptr;
    win::HHOOK mouseHook = nullptr;
    std::vector<SwappedProcedure> swapped;
};

PopupHooks* popupHooks = nullptr;

// Reads popupHooks unchecked, so callers make sure first that it is set.
std::vector<SwappedProcedure>::iterator FindSwapped(win::HWND wnd)
{
    return std::find_if(popupHooks->swapped.begin(), popupHooks->swapped.end(),
                        [wnd](const SwappedProcedure& swapped) { return swapped.window == wnd; });
}

// Stands in for a window's own procedure. It puts that procedure back and answers 1 without
// calling it, so the window never learns of the message. For WM_NCACTIVATE this leaves the title
// bar drawn as active.
win::LRESULT SwallowOnce(win::HWND hwnd, win::UINT, win::WPARAM, win::LPARAM)
{
    if (!popupHooks) {
        return 1;
    }
    if (const auto found = FindSwapped(hwnd); found != popupHooks->swapped.end()) {
        // The saved procedure is read before the erase, which invalidates the iterator.
        win::SetWindowLongPtr(hwnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(found->procedure));
        popupHooks->swapped.erase(found);
    }
    return 1;
}

// --- the call-window hook ---

void CloseOnDestroy(win::HWND wnd)
{
    for (TclCustomPopupWindow* popup : detail::PopupsSnapshot()) {
        // The list is asked first: closing an earlier popup in this loop may have freed this one,
        // and then only its address may be used.
        if (detail::IsPopupListed(popup) && !popup->HasState(classes::csDestroying) && popup->HandleAllocated() &&
            popup->Handle() == wnd) {
            popup->Close();
        }
    }
}

void CloseOnClose(win::HWND wnd)
{
    for (TclCustomPopupWindow* popup : detail::PopupsSnapshot()) {
        if (!detail::IsPopupListed(popup)) {
            continue;
        }
        gui::TWinControl* owner = popup->OwnerControl();
        // A popup that takes the focus is closed in place of its owner's window: WM_CLOSE for a
        // window inside it asks CloseQuery, closes the popup, and then passes the close on to the
        // owner's top window. WM_CLOSE for a window elsewhere leaves it alone and the scan goes
        // on.
        if (popup->CaptureFocus()) {
            if (!clPopupContainsWindow(popup, wnd)) {
                continue;
            }
            // A handler of the closing may free the owner, and the popup with it.
            controls::TclObjectLinkHolder ownerLink(owner);
            if (popup->CloseQuery() && detail::IsPopupListed(popup)) {
                popup->ClosePopup();
            }
            // The close is passed on only when the popup has really left the list, so a refused
            // CloseQuery also keeps the owner's window open.
            if (!detail::IsPopupListed(popup) && ownerLink && !owner->HasState(classes::csDestroying) &&
                owner->HandleAllocated()) {
                if (win::HWND top = clGetNonChildAncestorWindow(owner->Handle())) {
                    win::SendMessage(top, win::WM_CLOSE, 0, 0);
                }
            }
            return;
        }
        if (owner) {
            gui::TCustomForm* form = clTopParentForm(owner);
            // A popup without the focus closes when its owner's form is the window being closed,
            // or when no form with a window is left to hold it. Whatever the outcome, the scan
            // ends at the first such popup that has an owner.
            if (!form || !form->HandleAllocated() || form->Handle() == wnd) {
                popup->ClosePopup();
            }
            return;
        }
    }
}

void CloseOnOwnerHidden(win::HWND wnd)
{
    const std::vector<TclCustomPopupWindow*> popups = detail::PopupsSnapshot();
    // Looks from the newest popup for one whose owner is the hidden window, closing nothing until
    // it is found. With popups A, B and C listed and B's owner hidden, the match is at i = 1: C
    // closes, then B, and A stays open.
    for (std::size_t i = popups.size(); i-- > 0;) {
        gui::TWinControl* owner = popups[i]->OwnerControl();
        if (owner && owner->HandleAllocated() && owner->Handle() == wnd) {
            for (std::size_t j = popups.size(); j-- > i;) {
                // Closing a newer popup may already have closed this one.
                if (detail::IsPopupListed(popups[j])) {
                    popups[j]->ClosePopup();
                }
            }
            return;
        }
    }
}

void CloseOnAppDeactivation()
{
    // At most one popup closes in a pass, and the next pass starts from a fresh snapshot, since
    // the close may have changed the list in other ways. The loop ends with a pass that closes
    // nothing.
    for (bool closed = true; closed;) {
        closed = false;
        for (TclCustomPopupWindow* popup : detail::PopupsSnapshot()) {
            if (!detail::IsPopupListed(popup)) {
                continue;
            }
            gui::TCustomForm* form = clTopParentForm(popup->OwnerControl());
            if (form && form->HandleAllocated()) {
                // Draws the form's title bar as inactive. The message is posted because the
                // call-window hook sees sent messages only; a sent one would be swallowed by
                // SwallowsNcActivate while the popup is listed.
                win::PostMessage(form->Handle(), win::WM_NCACTIVATE, win::FALSE, 0);
            }
        }
        for (TclCustomPopupWindow* popup : detail::PopupsSnapshot()) {
            // A popup with a disabled window stays open, as does one that takes the focus and is
            // still the active form.
            if (!detail::IsPopupListed(popup) || !popup->HandleAllocated() || !win::IsWindowEnabled(popup->Handle())) {
                continue;
            }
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
    // A move alone closes nothing: the owner's window must also have stopped being visible.
    // ClosePopup takes the popup off the list at once, so the next pass does not meet it again.
    for (bool closed = true; closed;) {
        closed = false;
        for (TclCustomPopupWindow* popup : detail::PopupsSnapshot()) {
            gui::TWinControl* owner = popup->OwnerControl();
            if (detail::IsPopupListed(popup) && owner && owner->HandleAllocated() && owner->Handle() == wnd &&
                !win::IsWindowVisible(wnd)) {
                popup->ClosePopup();
                closed = true;
                break;
            }
        }
    }
}

bool SwallowsNcActivate(win::HWND wnd)
{
    // During opening or a click's closing, WM_NCACTIVATE to any window is swallowed, so title bars
    // do not flicker as the activation moves. Otherwise this holds only for the form under a
    // listed popup.
    if (detail::PopupsBusy()) {
        return true;
    }
    for (TclCustomPopupWindow* popup : clVisiblePopups()) {
        gui::TCustomForm* form = clTopParentForm(popup->OwnerControl());
        if (form && form->HandleAllocated() && form->Handle() == wnd) {
            return true;
        }
    }
    return false;
}

void SwapProcedureForOneMessage(win::HWND wnd)
{
    // A window whose next message is swallowed already keeps its own procedure saved once.
    if (FindSwapped(wnd) != popupHooks->swapped.end()) {
        return;
    }
    const auto own = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(wnd, win::GWL_WNDPROC));
    popupHooks->swapped.push_back({wnd, own});
    win::SetWindowLongPtr(wnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(&SwallowOnce));
}

win::LRESULT CallWndProcHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    // Copied before the message is handled, because a handler may end the popups and free
    // popupHooks.
    const win::HHOOK hook = popupHooks ? popupHooks->callWndHook : nullptr;
    if (code == win::HC_ACTION && popupHooks) {
        const auto& m = *reinterpret_cast<const win::CWPSTRUCT*>(lParam);
        // Tested before the check for an empty list: ClosePopup unlists its popup first and moves
        // the focus afterwards, so these notices can come when nothing is listed any more. This
        // hook cannot drop a message itself, but it runs before the window's procedure, which is
        // why the procedure is swapped.
        if ((m.message == gui::CM_ACTIVATE || m.message == gui::CM_DEACTIVATE) && clFocusTransitionCount() > 0) {
            SwapProcedureForOneMessage(m.hwnd);
        } else if (!clVisiblePopups().empty()) {
            switch (m.message) {
            case win::WM_DESTROY: CloseOnDestroy(m.hwnd); break;
            case win::WM_CLOSE: CloseOnClose(m.hwnd); break;
            case win::WM_SHOWWINDOW:
                // A wParam of 0 means the window is being hidden; showing one closes nothing.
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
                // Only the change to inactive is held back; a title bar may turn active at any
                // time.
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
    const win::HHOOK hook = popupHooks ? popupHooks->getMessageHook : nullptr;
    if (code == win::HC_ACTION && popupHooks && !clVisiblePopups().empty()) {
        auto& msg = *reinterpret_cast<win::MSG*>(lParam);
        TclCustomPopupWindow* newest = clVisiblePopups().back();
        // The newest popup decides. Unless it is modal and takes the focus, Alt keys it does not
        // accept are turned into WM_NULL, which does nothing when dispatched; this kind of hook
        // can alter a message but not remove it. With the default AcceptsAltKey, Alt+Down passes
        // and Alt+F is dropped.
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
    gui::TCustomForm* form = clTopParentForm(owner);
    if (!form || !form->HandleAllocated()) {
        return false;
    }
    // Climbs from each top-level window to its owner window: a click in a dialog owned by the form
    // meets the form at the second step and counts as inside.
    for (win::HWND w = clGetNonChildAncestorWindow(wnd); w; w = win::GetWindow(w, win::GW_OWNER)) {
        if (w == form->Handle()) {
            return true;
        }
    }
    // Covers a form whose own window is a child, such as an MDI child, which a climb through
    // top-level windows does not meet.
    return controls::clIsSameOrChildWindow(form->Handle(), wnd);
}

// A click in the frame's client area or in another child, for a popup whose owner sits on an MDI child.
bool InOtherMDIChildOrFrame(gui::TCustomForm* ownerForm, win::HWND wnd)
{
    if (!ownerForm || ownerForm->FormStyle() != gui::fsMDIChild || !ownerForm->HandleAllocated() || !wnd) {
        return false;
    }
    // The parent of an MDI child is the frame's client window, so a click in a sibling child is
    // inside the client but outside the owner's form.
    const win::HWND client = win::GetParent(ownerForm->Handle());
    return client && controls::clIsSameOrChildWindow(client, wnd) &&
           !controls::clIsSameOrChildWindow(ownerForm->Handle(), wnd);
}

// Closes the popup a click closes: with the busy flag and its deactivation lock held meanwhile.
void CloseForClick(TclCustomPopupWindow* popup)
{
    // While busy, WM_NCACTIVATE is swallowed for windows of this thread as long as a popup is
    // listed. The lock makes the popup's Deactivate return at once, so losing the activation does
    // not start a second round of closing.
    detail::TclPopupsBusy busy;
    popup->LockDeactivation();
    TclAtExit unlock(popup, [popup] { popup->UnlockDeactivation(); });
    popup->ClosePopup();
}

// False discards the click.
bool ClickAllowed(win::HWND wnd, win::UINT message, win::POINT pt)
{
    bool answer = true;
    const gui::TShiftState shift = clGetCurrentShiftState();
    // Each close restarts the scan on a new snapshot, so one click can close several popups in
    // turn; the answer is carried over the rounds and, once false, stays false.
    for (bool restart = true; restart;) {
        restart = false;
        for (TclCustomPopupWindow* popup : detail::PopupsSnapshot()) {
            if (!detail::IsPopupListed(popup)) {
                continue;
            }
            // Popups that take the focus but are not active, and the popup that was clicked, stay
            // open.
            if ((popup->CaptureFocus() && !popup->Active()) || clPopupContainsWindow(popup, wnd)) {
                continue;
            }
            gui::TWinControl* owner = popup->OwnerControl();
            gui::TCustomForm* ownerForm = clTopParentForm(owner);
            auto* popupForm = dynamic_cast<TclCustomPopupWindow*>(ownerForm);
            // A click outside the owner's form does not concern the popup, unless that form is
            // itself a popup that is hidden by now, or the click fell on another MDI child.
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
            // On the owner means a left press in a window of the owner, at a point inside its
            // bounds on the screen. The other mouse buttons count as clicks beside it.
            const bool onOwner = owner && owner->HandleAllocated() && clIsWindowOfControl(owner, wnd, true) && left &&
                                 win::PointIn(popup->OwnerScreenBounds(), pt);
            if (!onOwner) {
                // Asked before the answer is looked at, so the popup hears of the click even when
                // an earlier one has discarded it.
                const bool consumes = popup->ConsumesOwnerClick(wnd, message, pt, shift);
                if (answer) {
                    answer = !consumes;
                }
            } else {
                // The popup is told of the click but its reply is dropped: a press on the owner
                // still reaches it, unless the closing below frees or hides the owner.
                popup->ConsumesOwnerClick(wnd, message, pt, shift);
            }
            controls::TclObjectLinkHolder ownerLink(owner);
            CloseForClick(popup);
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
    const win::HHOOK hook = popupHooks ? popupHooks->mouseHook : nullptr;
    if (code == win::HC_ACTION && popupHooks && !clVisiblePopups().empty() &&
        controls::clIsMouseDownMessage(win::UINT(wParam))) {
        const auto& m = *reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(lParam);
        if (!ClickAllowed(m.hwnd, win::UINT(wParam), m.pt)) {
            // A nonzero result discards the click, and the hooks further along are not called.
            return 1;
        }
    }
    return win::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

namespace detail {

void InitializePopups()
{
    // The list must exist before the first hook can fire.
    StartOpenPopups();
    delete popupHooks;
    popupHooks = new PopupHooks;
    const win::DWORD thread = win::GetCurrentThreadId();
    // The hooks are set for the calling thread alone, so this has to run on the thread that owns
    // the popups.
    popupHooks->callWndHook = win::SetWindowsHookEx(win::WH_CALLWNDPROC, &CallWndProcHook, nullptr, thread);
    popupHooks->getMessageHook = win::SetWindowsHookEx(win::WH_GETMESSAGE, &GetMessageHook, nullptr, thread);
    popupHooks->mouseHook = win::SetWindowsHookEx(win::WH_MOUSE, &MouseHook, nullptr, thread);
}

void FinalizePopups()
{
    if (!popupHooks) {
        return;
    }
    // The list and popupHooks go first. A hook still called while the rest is taken down then
    // finds nothing to do and just passes the call on.
    EndOpenPopups();
    PopupHooks* ending = popupHooks;
    popupHooks = nullptr;
    for (win::HHOOK hook : {ending->mouseHook, ending->getMessageHook, ending->callWndHook}) {
        if (hook) {
            win::UnhookWindowsHookEx(hook);
        }
    }
    // A window whose message never came still has SwallowOnce as its procedure. With popupHooks
    // gone that would answer 1 to everything and never restore itself, so the own procedure is put
    // back here, provided the window still exists.
    for (const SwappedProcedure& swapped : ending->swapped) {
        if (win::IsWindow(swapped.window)) {
            win::SetWindowLongPtr(swapped.window, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(swapped.procedure));
        }
    }
    delete ending;
}

}  // namespace detail

}  // namespace editors
