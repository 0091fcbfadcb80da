// The manager's side of the window its owner lies in: the call-window hook hands on that window's
// messages, and the manager follows its activation with the floating bars, refreshes what the system's
// settings and colours change, gives help on bar items and saves the layout when the owner goes.

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/keyboard/uxBarNavigation.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/services/uxBarToolbarControlServices.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>

namespace bars {
namespace {

// A handle for which no control is found, or whose control is not a form, gives false, because
// dynamic_cast turns a null pointer into null.
bool IsFormWindow(win::HWND wnd) { return dynamic_cast<gui::TCustomForm*>(uxBarFindGuiControl(wnd)) != nullptr; }

// The owner and every window it lies in are shown and none is minimised.
bool IsOwnerShowing(const classes::TComponent* owner)
{
    const auto* control = dynamic_cast<const gui::TWinControl*>(owner);
    // An owner that is no windowed control, or whose window does not exist yet, counts as not
    // showing. The test comes before Handle(), so a mere question about visibility never asks for
    // a missing handle.
    if (!control || !control->HandleAllocated()) {
        return false;
    }
    win::HWND handle = const_cast<gui::TWinControl*>(control)->Handle();
    // IsWindowVisible already takes the parent windows into account, but a minimised window still
    // counts as visible, so the loop below has to look for that separately.
    if (!win::IsWindowVisible(handle)) {
        return false;
    }
    // For an owned popup window GetParent gives the owner, so the climb can pass from a form to
    // the form that owns it and notice that one being minimised.
    for (win::HWND wnd = handle; wnd; wnd = win::GetParent(wnd)) {
        if (win::IsIconic(wnd)) {
            return false;
        }
    }
    return true;
}

// Shows the toolbar's window where it already lies. Without SWP_NOACTIVATE the toolbar would take
// the activation from the form, and the form's deactivation would come back to the manager while
// it is still showing bars.
void ShowWithoutActivation(TuxBarControl* toolbar)
{
    gui::TWinControl* control = uxBarLinkControls().Window(uxBarToolbarControls().AsBarControl(toolbar));
    if (control->HandleAllocated()) {
        win::SetWindowPos(control->Handle(), nullptr, 0, 0, 0, 0,
                          win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER);
    }
}

// The rectangle a floating bar takes on the screen: its control's, or the one it will take.
win::RECT FloatingRect(const TuxBar* bar)
{
    // A bar with a control answers with the control's actual bounds, which may differ from the
    // place stored in the bar.
    if (TCustomuxBarControl* control = bar->Control()) {
        return uxBarLinkControls().Window(control)->BoundsRect();
    }
    // The stored size is that of the client area, so the borders of the undocked style are added.
    // With FloatLeft 100, a client width of 200 and a border size of 6, the rectangle runs from
    // 100 to 306.
    const int width = bar->FloatClientWidth() + bar->HorzBorderSize(dsNone);
    const int height = bar->FloatClientHeight() + bar->VertBorderSize(dsNone);
    return {bar->FloatLeft(), bar->FloatTop(), bar->FloatLeft() + width, bar->FloatTop() + height};
}

// Moved up when it passes the bottom, down when it passes the top, then left and right the same way.
win::RECT PulledInside(win::RECT rect, const win::RECT& area)
{
    // The rectangle is moved and keeps its size. In an area from 0 to 1000, a rectangle from 900
    // to 1100 moves up by 100 to 800..1000. One from 100 to 1300 is too tall: it first goes to
    // -200..1000, then the top test brings it to 0..1200. The order of the tests thus keeps the
    // top and left edges inside when not everything fits.
    if (rect.bottom > area.bottom) {
        win::OffsetRect(&rect, 0, area.bottom - rect.bottom);
    }
    if (rect.top < area.top) {
        win::OffsetRect(&rect, 0, area.top - rect.top);
    }
    if (rect.right > area.right) {
        win::OffsetRect(&rect, area.right - rect.right, 0);
    }
    if (rect.left < area.left) {
        win::OffsetRect(&rect, area.left - rect.left, 0);
    }
    return rect;
}

// The quick popup of one of the manager's toolbars closes when the form leaves the foreground.
void CloseQuickPopupOf(TuxBarManager* manager)
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    // Without a design controller there is no popup, and nothing happens.
    TCustomuxBarControl* popup = design ? design->QuickControl() : nullptr;
    // The popup may belong to another manager's toolbar, and then it stays open.
    if (popup && uxBarLinkControls().BarManager(popup) == manager) {
        uxBarMenus().Close(popup);
    }
}

// The customising window is the manager's owner: a manager on it follows nothing of it but its end.
bool OwnedByCustomizingWindow(win::HWND window)
{
    const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
    // The customising window's handle is tested for null first, so that a null window never
    // matches a session that has no handle yet.
    return customization && customization->IsOpen() && customization->Window() && customization->Window() == window;
}

// While a modal window of the customising session disables the bars' form, an activation of the form
// from outside the customising window goes on to that window.
void RelayActivationToCustomizingWindow(TuxBarManager* manager, gui::TCustomForm* top, win::HWND window,
                                        win::WPARAM wParam, win::LPARAM lParam)
{
    const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
    const win::HWND customizing = customization && customization->IsOpen() ? customization->Window() : nullptr;
    // For WM_ACTIVATE, lParam is the window on the other side of the change and may be null; the
    // low word of wParam tells activation from deactivation.
    const auto other = reinterpret_cast<win::HWND>(lParam);
    // The window's own activation handling may activate the form again: one relay at a time.
    static bool relaying = false;
    // The relay needs an open customising window, a disabled top form and an activation that comes
    // from neither the customising window nor a child of it. An activation coming from there would
    // otherwise be sent straight back.
    if (relaying || !manager->IsCustomizing() || !customizing || window == customizing || win::LOWORD(wParam) == win::WA_INACTIVE || !top
        || !top->HandleAllocated() || win::IsWindowEnabled(top->Handle()) || other == customizing
        || (other && win::IsChild(customizing, other))) {
        return;
    }
    // SendMessage returns only after the window has handled the message, so an activation nested
    // inside the call arrives while the flag is set and ends at the test above.
    FlagHold hold(relaying);
    win::SendMessage(customizing, win::WM_ACTIVATE, wParam, lParam);
}

}  // namespace

// The owner-window messages the manager follows, each with what it does: the hook looks for no manager for
// any other message it sees, and tells the managers of windows inside the owner's window only those that
// reach inward.
struct TuxBarManager::OwnerMessage {
    win::UINT message;
    OwnerMessageReach reach;
    // None for the owner's destruction, which matters only while the owner is being destroyed.
    void (*act)(TuxBarManager& manager, win::HWND window, win::WPARAM wParam, win::LPARAM lParam);
};

// Gives the table's entry for a message, or null when the manager does not follow it.
// FollowsOwnerMessage and OwnerWindowMessage both go through here, so the filter and the handling
// cannot disagree.
const TuxBarManager::OwnerMessage* TuxBarManager::FindOwnerMessage(win::UINT message)
{
    using enum OwnerMessageReach;
    // A new entry must go in at its numeric place, or the assertion below stops the build. The
    // actions capture nothing, which lets them convert to plain function pointers.
    static constexpr OwnerMessage messages[] = {
        {win::WM_CREATE, Owner, [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM) { manager.OwnerWindowCreated(); }},
        {win::WM_DESTROY, Owner, nullptr},
        {win::WM_ACTIVATE, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND window, win::WPARAM wParam, win::LPARAM lParam) {
             // Following the activation can close bars and run other code, after which the manager
             // may be gone; the holder is asked before the manager is touched again.
             const controls::TclObjectLinkHolder alive(&manager);
             manager.FormActivation(win::LOWORD(wParam) != win::WA_INACTIVE, reinterpret_cast<win::HWND>(lParam));
             if (alive) {
                 // FormActivation's own hold on this flag ended when it returned, so the flag is
                 // set again to cover the relay.
                 FlagHold relaying(manager.formActivating_);
                 RelayActivationToCustomizingWindow(&manager, manager.TopLevelForm(), window, wParam, lParam);
             }
         }},
        {win::WM_SYSCOLORCHANGE, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM) { manager.SystemColorsChanged(); }},
        {win::WM_SETTINGCHANGE, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM wParam, win::LPARAM) {
             // The wParam of WM_SETTINGCHANGE names the setting that changed; settings other than
             // these two are ignored.
             if (wParam == win::SPI_SETNONCLIENTMETRICS) {
                 manager.ApplySystemFont();
             } else if (wParam == win::SPI_SETWORKAREA) {
                 manager.KeepFloatingBarsInWorkArea();
             }
         }},
        {win::WM_ACTIVATEAPP, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM wParam, win::LPARAM) {
             // While modalActivating_ is set, switches of the application leave both the active
             // state and the remembered wasActive_ alone.
             if (!manager.modalActivating_) {
                 manager.AppActivation(wParam != 0);
             }
         }},
        {win::WM_CANCELMODE, Owner,
         [](TuxBarManager& manager, win::HWND window, win::WPARAM, win::LPARAM) {
             // Only a bar control of this manager is closed, and only after CanCloseFor agrees for
             // this window.
             if (manager.modalActivating_ && uxBarManagerOfActiveBarControl() == &manager) {
                 TCustomuxBarControl* active = uxBarMenus().ActiveBarControl();
                 if (uxBarMenus().CanCloseFor(active, &manager, window)) {
                     uxBarMenus().Close(active);
                 }
             }
         }},
        {win::WM_CHILDACTIVATE, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM) { manager.SetMainFormActive(true, false, nullptr); }},
        {win::WM_WINDOWPOSCHANGING, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM lParam) {
             // This message comes before the window disappears. Passing true for hiding makes the
             // floating bars candidates for hiding even when HideFloatingBarsWhenInactive is off.
             if (const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(lParam); pos && (pos->flags & win::SWP_HIDEWINDOW)) {
                 manager.SetMainFormActive(false, true, nullptr);
             }
         }},
        {win::WM_WINDOWPOSCHANGED, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM lParam) {
             if (const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(lParam)) {
                 const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
                 // An open customising session gets the new position on each such message, whether
                 // or not the window has just been shown.
                 if (manager.customizing_ && customization && customization->IsOpen()) {
                     customization->FollowOwner(*pos);
                 }
                 // Bars are shown again only after the change is complete, because
                 // UpdateToolbarsVisibility tests whether the owner is really visible.
                 if (pos->flags & win::SWP_SHOWWINDOW) {
                     manager.SetMainFormActive(true, false, nullptr);
                 }
             }
         }},
        {win::WM_HELP, Owner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM lParam) {
             manager.ContextHelp(reinterpret_cast<const win::HELPINFO*>(lParam));
         }},
        {win::WM_DISPLAYCHANGE, Owner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM, win::LPARAM) { manager.KeepFloatingBarsInWorkArea(); }},
        {win::WM_SYSCOMMAND, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND, win::WPARAM wParam, win::LPARAM) { manager.SystemCommand(wParam & 0xFFF0); }},
        {win::WM_MDIACTIVATE, OwnerAndInner,
         [](TuxBarManager& manager, win::HWND window, win::WPARAM, win::LPARAM lParam) {
             // Both the child losing the activation and the one gaining it get this message, with
             // the gaining child in lParam, so the comparison gives false for the first and true
             // for the second.
             manager.SetMainFormActive(reinterpret_cast<win::HWND>(lParam) == window, false, nullptr);
         }},
    };
    // The hook asks for every message sent in the thread: the table is in the messages' order.
    static_assert(std::ranges::is_sorted(messages, {}, &OwnerMessage::message));
    // The search gives the first entry not below the message, so equality must still be tested.
    // WM_PAINT (0x000F), for instance, lands on WM_SYSCOLORCHANGE (0x0015) and yields null. The
    // end test comes first because the end must not be dereferenced.
    const auto found = std::ranges::lower_bound(messages, message, {}, &OwnerMessage::message);
    return found != std::end(messages) && found->message == message ? found : nullptr;
}

// WM_DESTROY also reports its reach here although its entry has no action, since
// OwnerWindowMessage handles it itself.
TuxBarManager::OwnerMessageReach TuxBarManager::FollowsOwnerMessage(win::UINT message)
{
    const OwnerMessage* followed = FindOwnerMessage(message);
    return followed ? followed->reach : OwnerMessageReach::None;
}

void TuxBarManager::OwnerWindowMessage(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    const OwnerMessage* followed = FindOwnerMessage(message);
    classes::TComponent* owner = Owner();
    if (!followed || !owner) {
        return;
    }
    // Once the owner is being destroyed, or when it is the customising window, the table's actions
    // no longer run; the sole thing left to do is to save the layout at WM_DESTROY, and not at
    // design time.
    if (owner->HasState(classes::csDestroying) || OwnedByCustomizingWindow(window)) {
        if (message == win::WM_DESTROY && !IsDesigning()) {
            SaveLayoutOnDestroy();
        }
        return;
    }
    // The action is null for WM_DESTROY, so a window destroyed while its owner lives on changes
    // nothing here. The actions may rely on bars_ being set, as OwnerWindowCreated does.
    if (bars_ && followed->act) {
        followed->act(*this, window, wParam, lParam);
    }
}

void TuxBarManager::SaveLayoutOnDestroy()
{
    // The two stores are independent: with both switched on, the layout is written to both.
    if (StoreInRegistry()) {
        StoreLayoutToRegistry(RegistryPath());
    }
    if (StoreInIniFile()) {
        StoreLayoutToIniFile(IniFileName());
    }
}

// Collects the controls into a list of its own, so callers can show, hide or repaint them without
// walking bars_ meanwhile. The pointers are plain, so a caller must not destroy a listed control
// before its loop is done.
std::vector<TuxBarControl*> TuxBarManager::FloatingBarControls() const
{
    std::vector<TuxBarControl*> controls;
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        // A bar without a control, one set invisible and a docked one are left out; callers need
        // test no more than the window handle.
        if (TuxBarControl* control = bar->GetBarControl(); control && bar->Visible() && bar->DockingStyle() == dsNone) {
            controls.push_back(control);
        }
    }
    return controls;
}

void TuxBarManager::SetMainFormActive(bool active, bool hiding, win::HWND otherWindow)
{
    // Several messages can report the same activation, and only a real change of state goes on to
    // the toolbars.
    if (active == mainFormActive_) {
        return;
    }
    // Set before the toolbars are updated, so messages sent during the update already find the new
    // state.
    mainFormActive_ = active;
    UpdateToolbarsVisibility(active, hiding, otherWindow);
}

void TuxBarManager::UpdateToolbarsVisibility(bool active, bool hiding, win::HWND otherWindow)
{
    // Showing, hiding and closing windows can send further owner messages that lead back here;
    // such a nested call is dropped.
    if (toolbarsVisibleChanging_) {
        return;
    }
    FlagHold changing(toolbarsVisibleChanging_);
    const bool hideFloating = HideFloatingBarsWhenInactive() || hiding;
    // Bars that stay on screen are repainted with their frames, whichever way the activation
    // changed.
    if (!hideFloating) {
        for (TuxBarControl* control : FloatingBarControls()) {
            uxBarPainting().RepaintWithFrame(uxBarToolbarControls().AsBarControl(control));
        }
    }
    if (active) {
        // With the owner hidden or minimised, an activation leaves the bars as they are, so none
        // floats over the screen without its form.
        if (IsOwnerShowing(Owner())) {
            for (TuxBarControl* control : FloatingBarControls()) {
                ShowWithoutActivation(control);
            }
        }
        return;
    }
    gui::TCustomForm* top = TopLevelForm();
    // GetParent gives the owner of a popup window, so a popup owned by the top form counts as part
    // of it: menus stay open and bars stay visible.
    if (otherWindow && top && top->HandleAllocated() && win::GetParent(otherWindow) == top->Handle()) {
        return;
    }
    if (TCustomuxBarControl* activeControl = uxBarMenus().ActiveBarControl();
        activeControl && uxBarMenus().CanCloseFor(activeControl, this, otherWindow)) {
        uxBarMenus().Close(activeControl);
    }
    if (TuxBarNavigationController* navigation = uxBarNavigationControllerInstance()) {
        navigation->StopNavigation();
    }
    // Its toolbar may go with the floating bars below; it never stays over another window.
    CloseQuickPopupOf(this);
    if (!hideFloating) {
        return;
    }
    const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
    // Moving from the form to the customising window keeps the floating bars visible, so that they
    // can still be worked on there.
    const bool toCustomizing = customizing_ && customization && customization->IsOpen() && otherWindow
                               && otherWindow == customization->Window();
    // The bars go when there is no other window, when it is a form other than the customising
    // window, when it belongs to another process, or when it is the application's own window. Any
    // other window of this process leaves them visible.
    const bool leavesOwner = !otherWindow || (IsFormWindow(otherWindow) && !toCustomizing)
                             || uxBarIsOtherProcessWindow(otherWindow)
                             || (gui::Application() && otherWindow == gui::Application()->Handle());
    if (!leavesOwner) {
        return;
    }
    for (TuxBarControl* control : FloatingBarControls()) {
        if (uxBarToolbarControls().AllowsHide(control)) {
            uxBarToolbarControls().HideWindow(uxBarToolbarControls().AsBarControl(control));
        }
    }
    if (gui::TCustomForm* form = InnermostForm(); form && form->HandleAllocated()) {
        // WM_NCACTIVATE with a zero wParam makes a window draw its caption as inactive.
        win::SendMessage(form->Handle(), win::WM_NCACTIVATE, 0, 0);
    }
}

void TuxBarManager::FormActivation(bool activating, win::HWND otherWindow)
{
    // Held through all the early returns below, so code reached from here can tell that an
    // activation is being handled.
    FlagHold guard(formActivating_);
    // Of the MDI children only the active one follows its activation.
    gui::TCustomForm* form = MDIChildOrTopForm();
    if (uxBarIsMDIChildForm(form) && (!form->HandleAllocated() || form->Handle() != uxBarActiveMDIChildHandle())) {
        return;
    }
    gui::TCustomForm* top = TopLevelForm();
    // Going to a bar control whose manager has the same top form is no departure, even when that
    // is a different manager.
    if (!activating && otherWindow) {
        TCustomuxBarControl* control = uxBarLinkControls().AsBarControl(uxBarFindGuiControl(otherWindow));
        TuxBarManager* manager = control ? uxBarLinkControls().BarManager(control) : nullptr;
        if (manager && manager->TopLevelForm() == top) {
            return;
        }
    }
    if (TCustomuxBarControl* active = uxBarMenus().ActiveBarControl(); active && otherWindow) {
        if (TuxBarItemControl* selected = uxBarSelection().SelectedControl(active)) {
            TCustomuxBarControl* parentBar = uxBarLinkControls().ParentBarControl(selected);
            gui::TWinControl* parent = parentBar ? uxBarLinkControls().Window(parentBar) : nullptr;
            // The same holds for the bar containing the selected item of the open bar control, and
            // for the windows inside that bar.
            if (parent && parent->HandleAllocated()
                && (otherWindow == parent->Handle() || win::IsChild(parent->Handle(), otherWindow))) {
                return;
            }
        }
    }
    const bool topWindow = top && top->HandleAllocated() && otherWindow == top->Handle();
    // An active manager stays active while its top form is enabled. Going to another window of the
    // application therefore changes nothing, but when a modal dialog has disabled the form, all
    // three terms below are false and the bars follow. Leaving the application is handled by
    // AppActivation.
    const bool keepsActive = mainFormActive_ && top && top->HandleAllocated() && win::IsWindowEnabled(top->Handle())
                             && !IsDesigning();
    SetMainFormActive(keepsActive || activating || topWindow, false, otherWindow);
    if (!activating && !topWindow && trackingBarControl_) {
        uxBarMenus().MouseLeft(trackingBarControl_);
    }
}

void TuxBarManager::AppActivation(bool active)
{
    if (!active) {
        gui::TCustomForm* top = TopLevelForm();
        // Must be read before the next call clears mainFormActive_. With the form disabled the
        // result is false, so coming back to the application does not activate the bars behind a
        // modal dialog.
        wasActive_ = mainFormActive_ && top && top->HandleAllocated() && win::IsWindowEnabled(top->Handle());
        SetMainFormActive(false, false, nullptr);
        if (uxBarManagerOfActiveBarControl() == this) {
            uxBarMenus().Close(uxBarMenus().ActiveBarControl());
        }
        if (selectedItemControl_) {
            TCustomuxBarControl* bar = uxBarLinkControls().ParentBarControl(selectedItemControl_);
            gui::TWinControl* control = bar ? uxBarLinkControls().Window(bar) : nullptr;
            if (control && control->HandleAllocated()) {
                // The bar holding the selected item is told that the mouse has left, whether or
                // not the pointer still rests on it.
                win::SendMessage(control->Handle(), win::WM_MOUSELEAVE, 0, 0);
            }
        }
    } else if (wasActive_) {
        // Only a manager that was active at the switch away becomes active again, and the mark is
        // used once.
        SetMainFormActive(true, false, nullptr);
        wasActive_ = false;
    }
}

void TuxBarManager::SystemColorsChanged()
{
    // Colour depth, brushes and theme colours are renewed before anything is repainted; otherwise
    // the docks and bars would be drawn with the old ones.
    uxBarRefreshDisplayColorDepth();
    uxBarRebuildDisabledPatternBrush();
    RefreshBrushes();
    controls::uxOffice11ColorsRefresh();
    for (TuxDockControl* dock : AllDockControls()) {
        uxBarDocking().Window(dock)->Invalidate();
    }
    for (TCustomuxBarControl* control : BarControls()) {
        uxBarPainting().RepaintWithFrame(control);
    }
}

void TuxBarManager::SystemCommand(win::WPARAM command)
{
    if (command == win::SC_CLOSE && IsDesigning()) {
        if (uxBarManagerOfActiveBarControl() == this) {
            uxBarMenus().Close(uxBarMenus().ActiveBarControl());
        }
    }
    for (TuxBarControl* toolbar : FloatingBarControls()) {
        gui::TWinControl* control = uxBarLinkControls().Window(uxBarToolbarControls().AsBarControl(toolbar));
        // The handle is tested because ShowWindow needs an existing window, and asking for
        // Handle() should not be what creates it.
        if (!control->HandleAllocated()) {
            continue;
        }
        if (command == win::SC_MINIMIZE || command == win::SC_CLOSE) {
            win::ShowWindow(control->Handle(), win::SW_HIDE);
        } else if (command == win::SC_MAXIMIZE || command == win::SC_RESTORE) {
            win::ShowWindow(control->Handle(), win::SW_SHOWNOACTIVATE);
            // Paints the bar at once instead of waiting until the message queue is empty.
            win::UpdateWindow(control->Handle());
        }
    }
}

void TuxBarManager::OwnerWindowCreated()
{
    if (!IsRestoringBars()) {
        return;
    }
    {
        // The flag covers both the creation of the dock windows and the showing of the bars, and
        // must be released before the restoring is judged finished below.
        FlagHold creating(creatingHandles_);
        for (TuxDockControl* dock : AllDockControls()) {
            gui::TWinControl* window = uxBarDocking().Window(dock);
            // A dock whose parent has no window yet is passed over; its own window would need the
            // parent's.
            if (window->Parent() && window->Parent()->HandleAllocated()) {
                window->HandleNeeded();
            }
        }
        ShowRestoringBars(nullptr);
    }
    for (int i = 0; i < bars_->Count(); ++i) {
        // An index of zero or more means the bar still waits for its restoring, so the restoring
        // stays open for a later window. It ends only when no bar is left waiting.
        if (RestoringBarIndex(bars_->GetBarAt(i)) >= 0) {
            return;
        }
    }
    EndBarRestoring();
}

void TuxBarManager::KeepFloatingBarsInWorkArea()
{
    auto* owner = dynamic_cast<gui::TControl*>(Owner());
    if (!owner || !bars_) {
        return;
    }
    const win::RECT bounds = owner->BoundsRect();
    win::POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    if (owner->Parent()) {
        // The bounds of a control with a parent are in the parent's client coordinates and must be
        // converted. Bounds of 100..500 by 50..350 give the centre (300, 200), which is then moved
        // to the screen. Without a parent they are screen coordinates already.
        centre = owner->Parent()->ClientToScreen(centre);
    }
    // The work area is chosen by the owner's centre and not by each bar, so all floating bars are
    // brought into the same area.
    const win::RECT area = uxBarWorkAreaAt(centre);
    for (int i = 0; i < bars_->Count(); ++i) {
        TuxBar* bar = bars_->GetBarAt(i);
        if (bar->DockingStyle() != dsNone) {
            continue;
        }
        const win::RECT rect = PulledInside(FloatingRect(bar), area);
        if (TCustomuxBarControl* control = bar->Control()) {
            gui::TWinControl* window = uxBarLinkControls().Window(control);
            window->SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
            // A toolbar placed while its place was locked (as a stored layout is read) has not told its bar
            // where the screen put it, and the bar would store the old place again.
            if (TuxBarControl* toolbar = bar->GetBarControl()) {
                uxBarToolbarControls().StorePosition(toolbar);
            }
        } else {
            // The two calls enclose the change of the stored place and must stay paired, so
            // nothing between them may leave the loop early.
            LockDesignerModified(true);
            bar->SetFloatLeft(rect.left);
            bar->SetFloatTop(rect.top);
            LockDesignerModified(false, false);
        }
    }
}

void TuxBarManager::ContextHelp(const win::HELPINFO* info)
{
    if (IsDesigning() || !info || info->iContextType != win::HELPINFO_WINDOW) {
        return;
    }
    TuxBarItemControl* itemControl = nullptr;
    if (TCustomuxBarControl* active = uxBarMenus().ActiveBarControl()) {
        // Up the chain of open menus to the first item with help of its own.
        TCustomuxBarControl* control = active;
        TuxBarItemControl* candidate = uxBarSelection().SelectedControl(active);
        // A bar control may have no selected item, and an item control no item; both count as
        // having no help, so the search goes on upwards.
        const auto hasHelp = [](TuxBarItemControl* itemControl) {
            TuxBarItem* item = uxBarItemOfItemControl(itemControl);
            return item && item->HelpContext() != 0;
        };
        // If the selected item of a submenu has context 0 and the item selected in its parent menu
        // has 42, the parent's item is taken. When the chain ends without a context, the candidate
        // becomes null.
        while (!hasHelp(candidate)) {
            TCustomuxBarControl* parent = uxBarMenus().ParentBarControl(control);
            if (!parent) {
                candidate = nullptr;
                break;
            }
            candidate = uxBarSelection().SelectedControl(parent);
            control = parent;
        }
        if (!candidate) {
            // Read before the menus close, since the top bar is found through the chain that
            // closing takes down.
            const int context = uxBarLinkControls().Window(uxBarMenus().TopParentBar(active))->HelpContext();
            // Closing the innermost open bar control closes its whole chain.
            uxBarMenus().Close(active);
            if (context != 0) {
                ShowContextHelp(context, nullptr);
            }
            return;
        }
        itemControl = candidate;
    } else if (TCustomuxBarControl* control = uxBarLinkControls().AsBarControl(
                   uxBarFindGuiControl(reinterpret_cast<win::HWND>(info->hItemHandle)))) {
        // MousePos is in screen coordinates, while the hit test works in those of the bar.
        const win::POINT clientPoint = uxBarLinkControls().Window(control)->ScreenToClient(info->MousePos);
        itemControl = uxBarSelection().ItemControlAt(control, clientPoint);
    }
    TuxBarItem* item = uxBarItemOfItemControl(itemControl);
    if (!item) {
        return;
    }
    TCustomuxBarControl* bar = uxBarLinkControls().ParentBarControl(itemControl);
    // The rectangle and the context are taken before the open menu closes, because closing may
    // take the item's control with it.
    const win::RECT rect = uxBarPainting().ItemScreenRect(bar, itemControl);
    // The help popup is placed at the middle of the item's lower edge: an item from 100 to 140
    // with its bottom at 30 gives (120, 30).
    const win::POINT point{(rect.left + rect.right) / 2, rect.bottom};
    const int context = item->HelpContext();
    if (TCustomuxBarControl* active = uxBarMenus().ActiveBarControl()) {
        uxBarMenus().Close(active);
    }
    if (context != 0) {
        ShowContextHelp(context, &point);
    }
}

void TuxBarManager::ShowContextHelp(int context, const win::POINT* point)
{
    gui::TApplication* application = gui::Application();
    if (!application) {
        return;
    }
    gui::TCustomForm* form = TopLevelForm();
    // BorderIcons is a set of bits with biHelp as a bit number, hence the shift. A form with the
    // help button gets popup help, others the ordinary help topic.
    if (form && (form->BorderIcons() & (1u << gui::biHelp))) {
        if (point) {
            // The position has to be set before the popup is asked for. It travels as one number,
            // x in the low word and y in the high word, each cut to 16 bits.
            application->HelpCommand(gui::HELP_SETPOPUP_POS,
                                     int(win::MAKELONG(win::WORD(point->x), win::WORD(point->y))));
        }
        application->HelpCommand(gui::HELP_CONTEXTPOPUP, context);
    } else {
        application->HelpContext(context);
    }
}

}  // namespace bars
