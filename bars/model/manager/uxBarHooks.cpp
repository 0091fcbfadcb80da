/*
 * Feeds the GUI thread's keyboard, mouse and sent window messages to the toolbar managers through
 * three thread hooks, and finds the manager that belongs to a window, a component or a key.
 * Managers join through InstallBarHooks, which sets the hooks for the first one, and leave through
 * UnregisterBarManager, which drops them with the last. Keys are offered to navigation and open
 * menus before shortcuts and accelerators; mouse presses close menus or are redirected to a bar
 * being customised. All of this shares one HookState without a lock. Handlers may free managers,
 * so managers gathered for a message are checked against the list again before use.
 */
#include "bars/model/manager/uxBarHooks.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "bars/model/services/uxBarAccessibilityServices.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/services/uxBarHintServices.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarScreenTips.h"
#include "bars/model/uxBarUnit.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/WinControl.h"
#include "platform/rtl/Collation.h"
#include "platform/win/Activation.h"
#include "platform/win/Hooks.h"
#include "platform/win/Input.h"
#include "platform/win/MDI.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace bars {

// These callbacks are optional, null meaning not set. The first two are told of a manager after it
// has been added to or removed from the list. The third, once set, replaces the built-in answer of
// uxBarRootAccessibleObject entirely, a null result included.
TuxBarManagerNotifyProc uxBarManagerRegisteredProc = nullptr;
TuxBarManagerNotifyProc uxBarManagerUnregisteredProc = nullptr;
TuxBarRootAccessibleObjectProc uxBarRootAccessibleObjectProc = nullptr;

namespace {

// There is one instance for the whole program, and FinalizeBarHooks assigns a fresh one, so the
// defaults here are also the state after shutdown.
struct HookState {
    // Created by the first call of uxBarManagerList and null again after FinalizeBarHooks, so code
    // reached from a hook tests it before use.
    std::unique_ptr<TuxBarManagerList> managers;
    win::HHOOK keyboard = nullptr;
    win::HHOOK mouse = nullptr;
    win::HHOOK callWndProc = nullptr;
    bool appActive = true;
    // Set when a WM_ACTIVATE takes the activation out of the process and cleared by the next
    // WM_ACTIVATEAPP. In between, uxBarIsAppActive already answers false although appActive is
    // still true.
    bool deactivatingToOtherProcess = false;
    // True while uxBarCallKeyboardHookDirectly runs. There is then no system hook call to pass on,
    // and an Alt release counts even if no Alt press was recorded.
    bool directCall = false;
    // The key-down the bars consumed: its key-up is theirs too.
    bool pendingKeyUp = false;
    // Has a meaning only while pendingKeyUp is set; clearing the flag leaves the old key here.
    win::WORD pendingKey = 0;
    // Closing menus can bring further mouse messages into the hook; while this is set they are not
    // judged as outside clicks again.
    bool inOutsideClick = false;
    // While this is set, BarCallWndProcHook does not dispatch to managers, so a message sent
    // during a manager lookup cannot start another lookup.
    bool lookingUpManager = false;
};

HookState hooks;

// BarKeyboardHook hands this key code on without offering it to the bars.
constexpr win::WORD kProcessKey = 229;

// Bit 31 of a keyboard message's lParam is 0 for a press and 1 for a release: 0x00000001 is a
// press, 0xC0000001 a release. The cast keeps the test on the low 32 bits where LPARAM is wider.
bool IsKeyDown(win::LPARAM keyData) { return (std::uint32_t(keyData) & 0x80000000u) == 0; }
// GetKeyState reports a held key in its top bit, which makes the signed result negative; the
// toggle bit alone, as for a lit Caps Lock, stays positive.
bool IsKeyHeld(win::WORD key) { return win::GetKeyState(key) < 0; }

// From the window up through its parent windows: the manager for the key, and for a menu key the root
// element it starts from.
TuxBarManager* ManagerFromWindow(win::HWND wnd, bool menuKey, IuxBarAccessibilityHelper*& accessObject)
{
    // Each window is asked before its style is checked, so the first window without the child
    // style is still considered; the climb ends there and does not cross into an owner window.
    for (; wnd && win::IsWindow(wnd); wnd = win::GetParent(wnd)) {
        TuxBarManager* manager = nullptr;
        if (menuKey) {
            accessObject = uxBarRootAccessibleObject(wnd);
            manager = accessObject ? accessObject->OwnerManager() : nullptr;
        } else {
            manager = uxBarManagerOfWindow(wnd);
        }
        if (manager) {
            return manager;
        }
        if (!controls::clHasChildStyle(wnd)) {
            break;
        }
    }
    // The last window may have given an element without a manager; a failed search must not hand
    // that element to the caller.
    accessObject = nullptr;
    return nullptr;
}

TuxBarManager* ManagerFromForm(gui::TCustomForm* form, bool menuKey, IuxBarAccessibilityHelper*& accessObject)
{
    // The handle is asked for only when it is allocated, so that looking for a manager does not
    // create the form's window.
    return form && form->HandleAllocated() ? ManagerFromWindow(form->Handle(), menuKey, accessObject) : nullptr;
}

// Whether a manager of the manager's form holds a focused bar control: keys are then that bar's.
bool FormHasFocusedBar(TuxBarManager* manager)
{
    TuxBarManager* current = manager;
    // The walk goes round the managers of the form and ends when it is back at the start.
    // NextManagerOfForm answers its argument when the form has no other manager, so a single
    // manager is tested once.
    do {
        if (current->FocusedBarControl()) {
            return true;
        }
        current = hooks.managers ? hooks.managers->NextManagerOfForm(current, true) : manager;
    } while (current != manager);
    return false;
}

// A key the bars take never reaches the thread's key state: without this a taken Ctrl would not read as
// held by the menu the bars pass it to, a taken Alt release would read as held from then on.
void NoteTakenKey(win::WORD key, bool down)
{
    std::array<win::BYTE, 256> state{};
    win::GetKeyboardState(state.data());
    // Only the held bit changes, so a toggle key keeps its state: 0x81 becomes 0x01 on release.
    // The index stays inside the 256 entries because BarKeyboardHook masks the key with 0xFF
    // first.
    state[key] = down ? win::BYTE(state[key] | 0x80) : win::BYTE(state[key] & ~0x80);
    win::SetKeyboardState(state.data());
}

bool CustomizingDragRuns()
{
    // Without a design controller nothing is being dragged; otherwise the dragging bit decides,
    // whatever other design states are set with it.
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    return design && (design->DesignStates() & bdsDragging);
}

// Escape and Delete act on the customising selection when no bar control takes them.
bool HandleSelectionKey(win::WORD key, bool down)
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    if (key == win::VK_ESCAPE) {
        TCustomuxBarControl* active = uxBarMenus().ActiveBarControl();
        // While the active bar control holds the mouse, Escape only ends that capture and leaves
        // the selection alone. This branch does not look at the direction of the key, so a release
        // can take it too.
        if (active && win::GetCapture() == uxBarLinkControls().Window(active)->Handle()) {
            win::ReleaseCapture();
            return true;
        }
        return down && design && design->SelectParentOfSelection();
    }
    if (key == win::VK_DELETE && down && design) {
        // The held Ctrl key is passed on as the first argument, so Delete and Ctrl+Delete reach
        // the design controller as different requests.
        return design->RemoveSelected(IsKeyHeld(win::VK_CONTROL), true);
    }
    return false;
}

// Keys for the element the keyboard is on, then keys for an open menu or a focused toolbar.
bool HandleNavigationKey(win::WORD key, win::LPARAM keyData)
{
    const bool down = IsKeyDown(keyData);
    // The matching release is swallowed before anything else is asked, because the menu or element
    // that took the press may be gone by now and the release would otherwise reach the focused
    // window alone.
    if (hooks.pendingKeyUp && !down && hooks.pendingKey == key) {
        hooks.pendingKeyUp = false;
        return true;
    }
    // During a customising drag no further key is taken here, not even Escape or Delete for the
    // selection; the caller still goes on to HandleMenuKey when the mouse is not captured.
    if (CustomizingDragRuns()) {
        return false;
    }
    TuxBarNavigationController* navigation = uxBarNavigationControllerInstance();
    if (navigation && navigation->WantsKey(key)) {
        if (down) {
            // Recorded before the handler runs, since the handler may close what it acts on or
            // bring other messages into the hooks.
            hooks.pendingKeyUp = true;
            hooks.pendingKey = key;
            navigation->HandleKey(key, nullptr, nullptr);
            // The release stays reserved only when navigation has no selected parent left while
            // the key still reads as held. In the other cases the release is judged afresh when it
            // comes.
            if (navigation->GetSelectedParentHelper() || !IsKeyHeld(key)) {
                hooks.pendingKeyUp = false;
            }
        }
        // A release of a wanted key is taken as well, though the navigation controller is not told
        // of it.
        return true;
    }
    if (TCustomuxBarControl* target = uxBarMenus().KeyboardTarget()) {
        if (down) {
            hooks.pendingKeyUp = true;
            hooks.pendingKey = key;
        }
        // Sent straight to the target's window, because the keyboard focus may still be in another
        // window while a menu is open. The original keyData goes along with its repeat count and
        // transition bits.
        win::SendMessage(uxBarLinkControls().Window(target)->Handle(), down ? win::WM_KEYDOWN : win::WM_KEYUP, key,
                         keyData);
        if (uxBarMenus().ActiveBarControl() || !IsKeyHeld(key)) {
            hooks.pendingKeyUp = false;
        }
        return true;
    }
    return HandleSelectionKey(key, down);
}

// The set is one bit per member, bit n standing for the enumerator with value n, so members are
// added with 1u shifted by the enumerator.
gui::TShiftState KeyShiftState()
{
    gui::TShiftState shift = 0;
    if (IsKeyHeld(win::VK_SHIFT)) {
        shift |= gui::TShiftState(1u << gui::ssShift);
    }
    if (IsKeyHeld(win::VK_MENU)) {
        shift |= gui::TShiftState(1u << gui::ssAlt);
    }
    if (IsKeyHeld(win::VK_CONTROL)) {
        shift |= gui::TShiftState(1u << gui::ssCtrl);
    }
    return shift;
}

bool SearchShortCutAndAccelerator(TuxBarManager* manager, win::WORD key, win::LPARAM keyData)
{
    // Shortcuts come before accelerators, so a combination that is both runs the shortcut.
    if (uxBarDispatchShortCut(manager, uxBarKeyToShortCut(key, keyData))) {
        return true;
    }
    gui::TShiftState shift = KeyShiftState();
    if (!gui::Has(shift, gui::ssAlt)) {
        return false;
    }
    // Alt is implied by an accelerator and is taken out, leaving the other modifiers to be
    // matched: Alt+Shift+F is looked up as F with only Shift in the set.
    shift &= gui::TShiftState(~(1u << gui::ssAlt));
    // Keys that produce no character, such as the function keys, map to 0 and end the search. The
    // mask keeps the low byte and drops the high bit that marks a dead key.
    const char character = char(win::MapVirtualKey(key, win::MAPVK_VK_TO_CHAR) & 0xFF);
    if (character == 0) {
        return false;
    }
    TuxBarItemLink* link = uxBarFindAcceleratedLink(manager, character, shift, nullptr);
    // A disabled item does not take the key, so it goes on to the next hook and the focused
    // window.
    if (!link || !link->Item() || !link->Item()->GetEnabled()) {
        return false;
    }
    // Another link with the same accelerator only selects; a unique one runs.
    TuxBarItemLink* other = link->OwnerLinks() ? link->OwnerLinks()->FindAcceleratedLink(character, shift, link) : nullptr;
    // The second search starts from the found link. Null or the same link again means that the
    // accelerator is unique, and the second argument is then true.
    uxBarMenus().RunAcceleratedLink(link, !other || other == link);
    return true;
}

// Alt and F10 alone enter navigation on release; with other keys they run shortcuts and accelerators.
bool HandleMenuKey(win::WORD key, win::LPARAM keyData)
{
    IuxBarAccessibilityHelper* root = nullptr;
    // The root element is looked for only for Alt and F10; for other keys the manager is found
    // through its owner window and root stays null.
    TuxBarManager* manager = uxBarResponsibleManager(key == win::VK_MENU || key == win::VK_F10, root);
    if (!manager) {
        return false;
    }
    TuxBarNavigationController* navigation = uxBarNavigationControllerInstance();
    const bool shiftHeld = IsKeyHeld(win::VK_SHIFT);
    const bool noShiftKeys = !shiftHeld && !IsKeyHeld(win::VK_CONTROL) && !IsKeyHeld(win::VK_MENU);
    // F10 counts only without Shift, Ctrl or Alt and only if the manager allows it. With Shift
    // held, for example, it is handled like an ordinary shortcut key.
    const bool plainF10 = key == win::VK_F10 && noShiftKeys && manager->UseF10ForMenu();
    if (IsKeyDown(keyData)) {
        const bool plainAlt = key == win::VK_MENU && !IsKeyHeld(win::VK_CONTROL);
        // A combination, or a repeat of a key whose release is already reserved, must not arm the
        // menu key. It stops the wait for key tips and is tried as a shortcut or accelerator.
        if ((!plainAlt && !plainF10) || (hooks.pendingKeyUp && hooks.pendingKey == key)) {
            if (navigation) {
                navigation->EndKeyTipsWait(false);
            }
            return SearchShortCutAndAccelerator(manager, key, keyData);
        }
        manager->CancelHint();
        // The press is only remembered, and HandleMenuKey enters navigation on the release.
        // Returning false lets the press itself go on to the focused window.
        uxBarSetMenuKeyPressed(true);
        if (navigation && root && root->GetKeyTipWindowsManager()) {
            navigation->PrepareKeyTips(root);
        }
        return false;
    }
    // An edit item hands over only the release of an Alt pressed alone in it.
    const bool menuKeyUp = key == win::VK_MENU && (uxBarMenuKeyPressed() || hooks.directCall);
    // Alt needs its recorded press or a direct call, whereas F10 is judged by the modifiers held
    // at its release. The flag is cleared before navigation starts, so one press cannot enter it
    // twice.
    if (menuKeyUp || plainF10) {
        uxBarSetMenuKeyPressed(false);
        if (navigation) {
            navigation->EnterNavigation(root);
            if (root && root->GetKeyTipWindowsManager()) {
                navigation->EndKeyTipsWait(true);
            }
        }
        // Taking the release keeps it from the focused window, where Windows would otherwise open
        // the window's own menu.
        return true;
    }
    if (navigation) {
        navigation->EndKeyTipsWait(false);
    }
    return false;
}

win::LRESULT BarKeyboardHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    // Read once on entry, so that the action at the end of the block follows the mode in which
    // this call began.
    const bool direct = hooks.directCall;
    win::LRESULT result = 0;
    win::LRESULT next = 0;
    {
        // A hook the system calls hands the key on to the next one, whatever ours did, raised included.
        const UpdateBracket passOn([&] {
            if (!direct) {
                next = win::CallNextHookEx(hooks.keyboard, code, wParam, lParam);
            }
        });
        // A negative code must only be passed on, by the rule for Windows hooks. HC_NOREMOVE means
        // that the message was peeked at and stays in the queue, so handling it here would handle
        // the key twice.
        if (code >= 0 && code != win::HC_NOREMOVE && wParam != kProcessKey) {
            const auto key = win::WORD(wParam & 0xFF);
            bool consumed = HandleNavigationKey(key, lParam);
            // While a window has captured the mouse, shortcuts and menu keys are left alone;
            // navigation and open menus have had their chance above.
            if (!consumed && !win::GetCapture()) {
                consumed = HandleMenuKey(key, lParam);
            }
            result = consumed ? 1 : 0;
            if (consumed) {
                NoteTakenKey(key, IsKeyDown(lParam));
            }
        }
    }
    // Stands outside the block because next gets its value only when the bracket ends. A taken key
    // answers 1, which keeps it from the window, even if the next hook answered 0.
    return result ? result : next;
}

bool IsButtonUpOutsideMenus(win::UINT message)
{
    return message == win::WM_RBUTTONUP || message == win::WM_NCRBUTTONUP || message == win::WM_MBUTTONUP
        || message == win::WM_NCMBUTTONUP;
}

// A press outside the open menus closes them from the top down until the press lies inside the rest.
bool HandleOutsideClick(win::UINT message, const win::MOUSEHOOKSTRUCT& mouse)
{
    if (hooks.inOutsideClick) {
        return false;
    }
    hooks.inOutsideClick = true;
    // Clears the guard on every way out, an exception included; otherwise later outside clicks
    // would be ignored for good.
    struct Reset {
        ~Reset() { hooks.inOutsideClick = false; }
    } reset;
    if (IsButtonUpOutsideMenus(message)) {
        // Right and middle releases outside the menu chain are swallowed but close nothing, since
        // closing is decided by the press. A left release is not covered and is passed on.
        return !uxBarMenus().MouseInActiveChain(mouse);
    }
    if (CustomizingDragRuns() || !uxBarIsMouseDownMessage(message)) {
        return false;
    }
    return uxBarMenus().CloseMenusOutside(mouse.hwnd);
}

// While customising, the customised manager's form is disabled behind the customising window: a mouse
// message that the disabled form refuses (HTERROR) over one of the manager's bars is that bar's. Answers
// the bar's window, told of the hit and the cursor, or null.
// While customising, the mouse over a manager's owner that is a child window, which customising does not
// disable, reaches the bars as if that window were disabled.
void TreatOwnerAsDisabled(win::UINT& message, win::MOUSEHOOKSTRUCT& mouse)
{
    const IuxBarCustomizingWindow* customizingWindow = uxBarCustomizingWindow();
    if (message < win::WM_MOUSEMOVE || message > win::WM_MBUTTONDBLCLK || !customizingWindow
        || !customizingWindow->IsOpen() || !hooks.managers) {
        return;
    }
    TuxBarManager* manager = hooks.managers->CustomizingManager();
    gui::TWinControl* owner = manager ? uxBarWinControlOwner(manager->Owner()) : nullptr;
    // Only the very window under the mouse counts, not a child inside it, and it must have the
    // child style.
    if (!owner || !owner->HandleAllocated() || owner->Handle() != mouse.hwnd
        || !(win::GetWindowLong(mouse.hwnd, win::GWL_STYLE) & win::WS_CHILD)) {
        return;
    }
    // Moves the message from the client range to the non-client range, as a disabled window would
    // report it: WM_LBUTTONDOWN 0x0201 - 0x0200 + 0x00A0 = 0x00A1, WM_NCLBUTTONDOWN. Together with
    // HTERROR this meets the conditions of CustomizedBarUnder, so it has to run first.
    message = message - win::WM_MOUSEMOVE + win::WM_NCMOUSEMOVE;
    mouse.wHitTestCode = win::UINT(win::HTERROR);
}

// A press anywhere but on the quick popup closes it; on its toolbar's mark only a right press does, the
// mark's own click deciding for the others. A popup in the open menu chain (a menu of it open, or an entry
// pressed) is closed with the chain by a press outside it, which also lets the mark's click pass.
void CloseQuickPopupOnPressOutside(win::UINT message, const win::MOUSEHOOKSTRUCT& mouse)
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    TCustomuxBarControl* popup = design ? design->QuickControl() : nullptr;
    if (!popup || !uxBarIsMouseDownMessage(message)) {
        return;
    }
    gui::TWinControl* window = uxBarLinkControls().Window(popup);
    // A popup in the active chain is left to HandleOutsideClick, and a press on the popup's own
    // window must reach it.
    if (uxBarMenus().IsActive(popup) || (window && window->HandleAllocated() && window->Handle() == mouse.hwnd)) {
        return;
    }
    const win::RECT& mark = design->QuickMark();
    if (message != win::WM_RBUTTONDOWN && message != win::WM_NCRBUTTONDOWN && win::PtInRect(&mark, mouse.pt)) {
        return;
    }
    uxBarMenus().Close(popup);
}

win::HWND CustomizedBarUnder(win::UINT message, const win::MOUSEHOOKSTRUCT& mouse)
{
    const bool client = message >= win::WM_MOUSEMOVE && message <= win::WM_MBUTTONDBLCLK;
    const bool nonClient = message >= win::WM_NCMOUSEMOVE && message <= win::WM_NCMBUTTONDBLCLK;
    const IuxBarCustomizingWindow* customizingWindow = uxBarCustomizingWindow();
    if ((!client && !nonClient) || mouse.wHitTestCode != win::UINT(win::HTERROR) || !customizingWindow
        || !customizingWindow->IsOpen() || !hooks.managers || !uxBarFindGuiControl(mouse.hwnd)) {
        return nullptr;
    }
    TuxBarManager* manager = hooks.managers->CustomizingManager();
    gui::TCustomForm* form = uxBarManagerForm(manager, pfkMDIChildOrTopLevel);
    const win::HWND active = win::GetActiveWindow();
    // The bars answer only while their form is in use: the active window is the form, a window
    // owned by it or a child of it. Otherwise a click meant for another form could reach a bar
    // lying beneath it on the screen.
    if (!form || !form->HandleAllocated()
        || (active != form->Handle() && win::GetWindow(active, win::GW_OWNER) != form->Handle()
            && !win::IsChild(form->Handle(), active))) {
        return nullptr;
    }
    win::HWND target = nullptr;
    // The first visible bar in list order whose screen rectangle holds the point wins; stacking
    // order plays no part. Bars without a control or a window are skipped.
    for (int i = 0; i < manager->Bars()->Count() && !target; ++i) {
        TCustomuxBarControl* control = manager->Bars()->GetBarAt(i)->Control();
        gui::TWinControl* bar = control ? uxBarLinkControls().Window(control) : nullptr;
        win::HWND window = bar && bar->HandleAllocated() ? bar->Handle() : nullptr;
        win::RECT bounds{};
        if (window && win::IsWindowVisible(window) && win::GetWindowRect(window, &bounds)
            && win::PtInRect(&bounds, mouse.pt)) {
            target = window;
        }
    }
    if (target) {
        const win::LRESULT hit = win::SendMessage(target, win::WM_NCHITTEST, 0,
                                                  win::MAKELPARAM(win::WORD(mouse.pt.x), win::WORD(mouse.pt.y)));
        // The system sends the cursor message to the window it hit, not to this bar, so it is sent
        // here with the hit test result in the low word and the mouse message in the high word.
        win::SendMessage(target, win::WM_SETCURSOR, reinterpret_cast<win::WPARAM>(target),
                         win::MAKELPARAM(win::WORD(hit), win::WORD(message)));
    }
    return target;
}

// The message as the bar's own client message, with the buttons and keys held now.
void SendToCustomizedBar(win::HWND target, win::UINT message, const win::MOUSEHOOKSTRUCT& mouse)
{
    const bool nonClient = message >= win::WM_NCMOUSEMOVE && message <= win::WM_NCMBUTTONDBLCLK;
    // The reverse of the shift in TreatOwnerAsDisabled: 0x00A1 - 0x00A0 + 0x0200 = 0x0201.
    // Messages already in the client range stay as they are.
    const win::UINT clientMessage = nonClient ? message - win::WM_NCMOUSEMOVE + win::WM_MOUSEMOVE : message;
    const auto down = [](int key) { return win::GetAsyncKeyState(key) < 0; };
    // The hook structure carries no button or modifier flags, so the wParam of a client mouse
    // message is put together from the present key states.
    win::WPARAM keys = 0;
    keys |= uxBarIsLeftMouseButtonDown() ? win::MK_LBUTTON : 0;
    keys |= uxBarIsRightMouseButtonDown() ? win::MK_RBUTTON : 0;
    keys |= down(win::VK_MBUTTON) ? win::MK_MBUTTON : 0;
    keys |= down(win::VK_SHIFT) ? win::MK_SHIFT : 0;
    keys |= down(win::VK_CONTROL) ? win::MK_CONTROL : 0;
    win::POINT point = mouse.pt;
    // The hook gives screen coordinates, while client mouse messages carry coordinates relative to
    // the window.
    win::ScreenToClient(target, &point);
    const IuxBarCustomizingWindow* customizingWindow = uxBarCustomizingWindow();
    // A press or release brings the customising window to the front before the bar handles it;
    // plain moves leave the window order alone.
    if (clientMessage != win::WM_MOUSEMOVE && customizingWindow && customizingWindow->Window()) {
        win::SetForegroundWindow(customizingWindow->Window());
    }
    win::SendMessage(target, clientMessage, keys, win::MAKELPARAM(win::WORD(point.x), win::WORD(point.y)));
}

win::LRESULT BarMouseHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    win::LRESULT result = 0;
    win::LRESULT next = 0;
    {
        // The next hook sees the message whatever ours did, raised included.
        const UpdateBracket passOn([&] { next = win::CallNextHookEx(hooks.mouse, code, wParam, lParam); });
        const auto message = win::UINT(wParam);
        const auto* mouse = reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(lParam);
        TuxBarNavigationController* navigation = uxBarNavigationControllerInstance();
        // Only code 0 counts, which leaves out messages that were merely peeked at; the same press
        // will come again when it is removed from the queue.
        if (code == 0 && navigation && uxBarIsMouseDownMessage(message)) {
            navigation->LeaveNavigationMode();
        }
        TCustomuxBarControl* active = uxBarMenus().ActiveBarControl();
        if (message == win::WM_MOUSEWHEEL && code >= 0 && active && uxBarMenus().DropsMouseWheel(active)) {
            result = 1;
        } else if (mouse && (win::GetCapture() != mouse->hwnd || message == win::WM_RBUTTONUP)) {
            win::UINT seen = message;
            // Both are copies: the next hook must receive the system's structure unchanged. The
            // first takes the disabled-window disguise, the second the bar to which the message is
            // redirected.
            win::MOUSEHOOKSTRUCT owner = *mouse;
            win::MOUSEHOOKSTRUCT target = *mouse;
            if (code >= 0) {
                TreatOwnerAsDisabled(seen, owner);
                if (win::HWND bar = CustomizedBarUnder(seen, owner)) {
                    target.hwnd = bar;
                }
            }
            const bool redirected = target.hwnd != mouse->hwnd;
            // Judged with the redirected window, so a press on a customised bar that belongs to
            // the open menu chain is not taken for one outside it.
            if (code >= 0 && active && HandleOutsideClick(message, target)) {
                result = 1;
            } else {
                if (code >= 0) {
                    CloseQuickPopupOnPressOutside(message, *mouse);
                }
                if (navigation && uxBarIsMouseDownMessage(message)
                    && (navigation->SelectedObject() || navigation->WaitingForKeyTips() || navigation->KeyTipsShown())) {
                    navigation->StopNavigation();
                }
                if (redirected) {
                    SendToCustomizedBar(target.hwnd, seen, *mouse);
                    // The bar has already had the message, so the window originally hit must not
                    // get it too.
                    result = 1;
                }
            }
        }
    }
    return result ? result : next;
}

// Requires a live handle before asking whose it is, so null and destroyed windows answer false.
bool IsProcessWindow(win::HWND wnd) { return wnd && win::IsWindow(wnd) && !uxBarIsOtherProcessWindow(wnd); }

// Owner-window messages reach the manager of the window and the managers of windows inside it.
void DispatchToManagers(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::HWND wnd)
{
    // Asked first because this runs for every message sent on the thread, and those that no
    // manager follows should cost no lookup.
    const TuxBarManager::OwnerMessageReach reach = TuxBarManager::FollowsOwnerMessage(message);
    if (reach == TuxBarManager::OwnerMessageReach::None) {
        return;
    }
    if (message == win::WM_ACTIVATE) {
        const auto other = reinterpret_cast<win::HWND>(lParam);
        // Activation moving between a window and its parent or owner is not passed on, since the
        // pair stays in use as one. GetParent answers the owner for a popup window.
        if (IsProcessWindow(other) && (win::GetParent(wnd) == other || win::GetParent(other) == wnd)) {
            return;
        }
    }
    win::HWND target = wnd;
    // Help asked for while a bar control is active belongs to that control's manager, so the
    // message is aimed at that manager's form if the window's nearest form has a different one.
    // Without an allocated form the original window stays the target.
    if (TuxBarManager* activeManager = message == win::WM_HELP ? uxBarManagerOfActiveBarControl() : nullptr) {
        gui::TCustomForm* form = uxBarParentForm(uxBarFindGuiControl(wnd), pfkNearest);
        if (!form || uxBarManagerOwnedBy(form) != activeManager) {
            gui::TCustomForm* own = uxBarManagerForm(activeManager, pfkNearest);
            target = own && own->HandleAllocated() ? own->Handle() : wnd;
        }
    }
    hooks.lookingUpManager = true;
    TuxBarManager* manager = uxBarManagerOfWindow(target);
    // Only for activation does a window without a manager fall back to its parent, and only to a
    // visible one.
    if (!manager && message == win::WM_ACTIVATE) {
        win::HWND parent = win::GetParent(target);
        if (parent && win::IsWindowVisible(parent)) {
            manager = uxBarManagerOfWindow(parent);
        }
    }
    hooks.lookingUpManager = false;
    if (manager) {
        manager->OwnerWindowMessage(target, message, wParam, lParam);
    }
    if (reach != TuxBarManager::OwnerMessageReach::OwnerAndInner) {
        return;
    }
    // The managers of windows inside the target, found before any is told: mostly none, and this runs for
    // every such message.
    const auto innerOwner = [manager, target](TuxBarManager* other) -> gui::TWinControl* {
        auto* owner = dynamic_cast<gui::TWinControl*>(other->Owner());
        const bool inside = other != manager && owner && owner->HandleAllocated() && owner->Handle() != target &&
                            win::IsChild(target, owner->Handle());
        return inside ? owner : nullptr;
    };
    std::vector<TuxBarManager*> others;
    for (int i = 0; hooks.managers && i < hooks.managers->Count(); ++i) {
        if (TuxBarManager* other = hooks.managers->GetManager(i); innerOwner(other)) {
            others.push_back(other);
        }
    }
    // A handler may free managers or windows: each one is looked up again before it is told.
    for (TuxBarManager* other : others) {
        // The list lookup comes first, since a freed manager must not be touched. The owner is
        // then tested again, as its window may have been destroyed or moved elsewhere.
        gui::TWinControl* owner = hooks.managers && hooks.managers->IndexOf(other) >= 0 ? innerOwner(other) : nullptr;
        if (owner) {
            other->OwnerWindowMessage(owner->Handle(), message, wParam, lParam);
        }
    }
}

// The application's main form while it is an MDI form with a window.
gui::TCustomForm* MDIMainForm()
{
    gui::TCustomForm* main = gui::Application() ? gui::Application()->MainForm() : nullptr;
    return main && main->FormStyle() == gui::fsMDIForm && main->HandleAllocated() ? main : nullptr;
}

// The bars of the active document follow the MDI frame's activation: the frame's window is the top-level one
// the document's bars would otherwise watch.
void FollowMDIFrameActivation(const win::CWPSTRUCT& call)
{
    gui::TCustomForm* main = MDIMainForm();
    // While a popup menu is open the toolbars keep their state, so that the activation change a
    // menu can cause does not hide them.
    if (call.message != win::WM_ACTIVATE || !main || call.hwnd != main->Handle() || uxBarAnyPopupMenuOpen()) {
        return;
    }
    const auto other = reinterpret_cast<win::HWND>(call.lParam);
    if (TCustomuxBarControl* otherBar = uxBarLinkControls().AsBarControl(uxBarFindGuiControl(other))) {
        // If the other window is a bar whose manager sits on an MDI child, the activation stays
        // within the documents and their bars, and nothing has to change.
        TuxBarManager* otherManager = uxBarLinkControls().BarManager(otherBar);
        if (otherManager && uxBarIsMDIChildForm(otherManager->MDIChildOrTopForm())) {
            return;
        }
    }
    gui::TCustomForm* document = main->ActiveMDIChild();
    if (!document) {
        return;
    }
    // The low word holds the activation state; the high word tells whether the window is minimised
    // and must not be part of the comparison.
    const bool active = win::LOWORD(call.wParam) != win::WA_INACTIVE;
    std::vector<TuxBarManager*> followers;
    for (int i = 0; hooks.managers && i < hooks.managers->Count(); ++i) {
        if (hooks.managers->GetManager(i)->MDIChildOrTopForm() == document) {
            followers.push_back(hooks.managers->GetManager(i));
        }
    }
    // Changing the visibility of toolbars may free managers, so each one is looked up in the list
    // again first.
    for (TuxBarManager* manager : followers) {
        if (hooks.managers && hooks.managers->IndexOf(manager) >= 0) {
            manager->UpdateToolbarsVisibility(active, false, other);
        }
    }
}

bool IsMDIClientWindow(win::HWND wnd)
{
    // The buffer holds 15 characters and the terminator, enough for the MDI client's class name; a
    // longer name is cut off and cannot match. A failed call returns 0 and answers false.
    char name[16] = {};
    return wnd && win::GetClassName(wnd, name, int(sizeof(name))) > 0 && rtl::SameText(name, win::MDIClientClass);
}

// A document activated, sized or gone: the main form's manager looks at the MDI state again.
void CheckMDIStateAfter(const win::CWPSTRUCT& call)
{
    if (call.message != win::WM_DESTROY && call.message != win::WM_CHILDACTIVATE && call.message != win::WM_MDIACTIVATE) {
        return;
    }
    // The MDI client must be the direct parent, so the destruction of an ordinary control inside a
    // document is ignored.
    if (!IsMDIClientWindow(win::GetParent(call.hwnd))) {
        return;
    }
    // Without an MDI main form the argument is null, for which uxBarManagerOwnedBy answers null.
    if (TuxBarManager* manager = uxBarManagerOwnedBy(MDIMainForm())) {
        manager->CheckMDIState();
    }
}

win::LRESULT BarCallWndProcHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    win::LRESULT result = 0;
    {
        // The next hook sees the call whatever ours did, raised included.
        const UpdateBracket passOn([&] { result = win::CallNextHookEx(hooks.callWndProc, code, wParam, lParam); });
        if (const auto* call = reinterpret_cast<const win::CWPSTRUCT*>(lParam); code >= 0 && call) {
            // WM_ACTIVATE comes before WM_ACTIVATEAPP. The flag therefore tells handlers of the
            // first message that the whole application is losing activation, and the second
            // replaces it with the definite state.
            if (call->message == win::WM_ACTIVATE && win::LOWORD(call->wParam) == win::WA_INACTIVE
                && uxBarIsOtherProcessWindow(reinterpret_cast<win::HWND>(call->lParam))) {
                hooks.deactivatingToOtherProcess = true;
            } else if (call->message == win::WM_ACTIVATEAPP) {
                hooks.deactivatingToOtherProcess = false;
                hooks.appActive = call->wParam != 0;
                if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
                    design->DropStaleLastSelection();
                }
            }
            if (!hooks.lookingUpManager) {
                DispatchToManagers(call->message, call->wParam, call->lParam, call->hwnd);
            }
            FollowMDIFrameActivation(*call);
        }
    }
    // Done after the bracket, when the next hooks have seen the call. If the handling above raises
    // an exception, this step is not reached.
    if (const auto* call = reinterpret_cast<const win::CWPSTRUCT*>(lParam); code >= 0 && call) {
        CheckMDIStateAfter(*call);
    }
    return result;
}

void Unhook(win::HHOOK& hook)
{
    // Clearing the handle makes a second call harmless, which FinalizeBarHooks relies on; a hook
    // that could not be set is null and is skipped.
    if (hook) {
        win::UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
}

}  // namespace

TuxBarManagerList::~TuxBarManagerList()
{
    RemoveBarHooks();
}

TuxBarManager* TuxBarManagerList::GetManager(int index) const
{
    return static_cast<TuxBarManager*>(Items(index));
}

TuxBarManager* TuxBarManagerList::CustomizingManager() const
{
    // If several managers are customising, the first in list order is answered.
    for (int i = 0; i < Count(); ++i) {
        if (GetManager(i)->IsCustomizing()) {
            return GetManager(i);
        }
    }
    return nullptr;
}

TuxBarManager* TuxBarManagerList::NextManagerOfForm(TuxBarManager* manager, bool forward) const
{
    const int start = IndexOf(manager);
    gui::TCustomForm* form = manager->TopLevelForm();
    // A manager outside the list, or one whose form has no window, is answered as its own
    // neighbour.
    if (start < 0 || !form || !form->HandleAllocated()) {
        return manager;
    }
    const int count = Count();
    for (int step = 1; step < count; ++step) {
        // The second modulo keeps the index in range when going backwards, where C++ gives a
        // negative remainder: with 4 managers, start 0 and step 1, -1 % 4 = -1, and (-1 + 4) % 4 =
        // 3.
        const int index = ((forward ? start + step : start - step) % count + count) % count;
        TuxBarManager* candidate = GetManager(index);
        auto* owner = dynamic_cast<gui::TWinControl*>(candidate->Owner());
        if (!owner || !owner->HandleAllocated()) {
            continue;
        }
        // A manager counts for the form if its owner is the form itself or lies within it, such as
        // a frame or panel.
        if (owner->Handle() == form->Handle() || uxBarWindowBelongsTo(owner->Handle(), form->Handle())) {
            return candidate;
        }
    }
    return manager;
}

TuxBarManagerList* uxBarManagerList()
{
    // After the unit has been finalised no new list is made and null is returned, so a late caller
    // cannot bring the state back to life.
    if (!hooks.managers && !uxBarUnitFinalized()) {
        hooks.managers = std::make_unique<TuxBarManagerList>();
    }
    return hooks.managers.get();
}

void InstallBarHooks(TuxBarManager* manager)
{
    TuxBarManagerList* list = uxBarManagerList();
    // A manager already in the list is left alone, so registering twice neither adds it twice nor
    // calls the callback again.
    if (!list || list->IndexOf(manager) >= 0) {
        return;
    }
    // The first manager brings the hooks, and they are set again if all have left and a new one
    // comes. They cover only the calling thread, so managers are expected on the GUI thread.
    if (list->Count() == 0) {
        const win::DWORD thread = win::GetCurrentThreadId();
        hooks.keyboard = win::SetWindowsHookEx(win::WH_KEYBOARD, &BarKeyboardHook, nullptr, thread);
        hooks.mouse = win::SetWindowsHookEx(win::WH_MOUSE, &BarMouseHook, nullptr, thread);
        hooks.callWndProc = win::SetWindowsHookEx(win::WH_CALLWNDPROC, &BarCallWndProcHook, nullptr, thread);
    }
    list->Add(manager);
    if (uxBarManagerRegisteredProc) {
        uxBarManagerRegisteredProc(manager);
    }
    if (!manager->IsDesigning()) {
        uxBarHints().CreateHintWindow();
    }
}

void UnregisterBarManager(TuxBarManager* manager)
{
    if (!hooks.managers) {
        return;
    }
    // Taken out before the callback runs, so the callback sees the list without it. The empty list
    // itself is kept for the next registration.
    hooks.managers->Remove(manager);
    if (hooks.managers->Count() == 0) {
        RemoveBarHooks();
    }
    if (uxBarManagerUnregisteredProc) {
        uxBarManagerUnregisteredProc(manager);
    }
}

void RemoveBarHooks()
{
    Unhook(hooks.callWndProc);
    Unhook(hooks.mouse);
    Unhook(hooks.keyboard);
    uxBarHints().FreeHintWindow();
}

win::HHOOK uxBarKeyboardHookHandle() { return hooks.keyboard; }

win::LRESULT uxBarCallKeyboardHookDirectly(win::WORD key, win::LPARAM keyData)
{
    // The hold spans the whole call. Code 0 is the ordinary code of a key being processed, so the
    // key takes the same path as one from the system.
    const FlagHold direct(hooks.directCall);
    return BarKeyboardHook(0, key, keyData);
}

bool uxBarKeyboardHookCalledDirectly() { return hooks.directCall; }
win::HHOOK uxBarMouseHookHandle() { return hooks.mouse; }
win::HHOOK uxBarCallWndProcHookHandle() { return hooks.callWndProc; }

namespace {

TuxBarManager* ManagerWithOwner(const classes::TComponent* owner)
{
    TuxBarManagerList* list = hooks.managers.get();
    // Owners are compared by address, and the first manager with that owner is answered; a null
    // list gives null.
    for (int i = 0; list && i < list->Count(); ++i) {
        if (list->GetManager(i)->Owner() == owner) {
            return list->GetManager(i);
        }
    }
    return nullptr;
}

}  // namespace

TuxBarManager* uxBarManagerOwnedBy(const classes::TComponent* component)
{
    if (!component) {
        return nullptr;
    }
    // The component may itself be a manager, which is then answered whether or not it is in the
    // list. The const_cast only serves the return type; nothing is changed here.
    if (auto* manager = dynamic_cast<TuxBarManager*>(const_cast<classes::TComponent*>(component))) {
        return manager;
    }
    return ManagerWithOwner(component);
}

// A window's control is never a manager: looked up for every message the managers follow, it skips the
// cast, which walks the control's whole class chain to fail.
TuxBarManager* uxBarManagerOfWindow(win::HWND wnd)
{
    const gui::TWinControl* control = uxBarFindGuiControl(wnd);
    return control ? ManagerWithOwner(control) : nullptr;
}

TuxBarManager* uxBarManagerForComponent(classes::TComponent* component)
{
    gui::TWinControl* control = uxBarWinControlOwner(component);
    if (!control || !control->HandleAllocated()) {
        return nullptr;
    }
    // Unlike ManagerFromWindow, this climb does not stop at a top-level window: GetParent goes on
    // to the owner of a popup, so a component on an owned dialog can find the manager of the form
    // behind it.
    for (win::HWND wnd = control->Handle(); wnd; wnd = win::GetParent(wnd)) {
        if (TuxBarManager* manager = uxBarManagerOfWindow(wnd)) {
            return manager;
        }
    }
    return nullptr;
}

bool uxBarIsManagerOwnerWindow(const TuxBarManager* manager, win::HWND wnd)
{
    auto* owner = manager ? dynamic_cast<gui::TWinControl*>(manager->Owner()) : nullptr;
    if (!owner || !owner->HandleAllocated() || !wnd) {
        return false;
    }
    for (; wnd; wnd = win::GetParent(wnd)) {
        if (wnd == owner->Handle()) {
            return true;
        }
        // The window without the child style has been compared before the climb ends, so a
        // top-level owner is found, but a window merely owned by it does not count.
        if (!controls::clHasChildStyle(wnd)) {
            return false;
        }
    }
    return false;
}

TuxBarManager* uxBarResponsibleManager(bool menuKey, IuxBarAccessibilityHelper*& accessObject)
{
    accessObject = nullptr;
    // The search goes from the nearest to the farthest: the focused window, the active form, then
    // the main form. The first manager found ends it, even if the checks at the end then refuse
    // it.
    TuxBarManager* manager = ManagerFromWindow(win::GetFocus(), menuKey, accessObject);
    if (!manager) {
        manager = ManagerFromForm(uxBarActiveForm(), menuKey, accessObject);
    }
    if (!manager) {
        gui::TCustomForm* mainForm = gui::Application() ? gui::Application()->MainForm() : nullptr;
        // A disabled main form, as behind a modal dialog, gets no keys, and its manager must also
        // agree to being called from another form.
        if (mainForm && mainForm->HandleAllocated() && win::IsWindowEnabled(mainForm->Handle())) {
            manager = ManagerFromForm(mainForm, menuKey, accessObject);
            if (manager && !manager->AllowCallFromAnotherForm()) {
                manager = nullptr;
            }
        }
    }
    // For ordinary keys a manager inside the active form is accepted even if no window from the
    // focus upwards led to it, such as one owned by a panel beside the focused control.
    if (!manager && !menuKey) {
        win::HWND activeWindow = win::GetActiveWindow();
        auto* form = dynamic_cast<gui::TCustomForm*>(gui::FindControl(activeWindow));
        for (int i = 0; form && win::IsWindowEnabled(activeWindow) && hooks.managers && i < hooks.managers->Count(); ++i) {
            if (hooks.managers->GetManager(i)->TopLevelForm() == form) {
                manager = hooks.managers->GetManager(i);
                break;
            }
        }
    }
    // Keys are not taken from a form being customised or designed, nor from a focused bar, which
    // handles its own.
    if (manager && (manager->IsCustomizingOrDesigning() || FormHasFocusedBar(manager))) {
        manager = nullptr;
    }
    // A refused manager may have left its root element behind; callers must get both or neither.
    if (!manager) {
        accessObject = nullptr;
    }
    return manager;
}

bool uxBarIsAppActive()
{
    // All three must hold. GetActiveWindow answers null when no window of this thread is active,
    // which also covers the time before the activation messages arrive.
    return hooks.appActive && !hooks.deactivatingToOtherProcess && win::GetActiveWindow() != nullptr;
}
void uxBarSetAppActive(bool value) { hooks.appActive = value; }
bool uxBarDeactivatingToOtherProcess() { return hooks.deactivatingToOtherProcess; }
void uxBarSetDeactivatingToOtherProcess(bool value) { hooks.deactivatingToOtherProcess = value; }

namespace detail {

void FinalizeBarHooks()
{
    // The pointer is already null when the list's destructor runs and removes the hooks. The
    // explicit call after it covers the case where no list was ever made, and the fresh state
    // comes last so that no handle is lost before it is released.
    hooks.managers.reset();
    RemoveBarHooks();
    hooks = HookState{};
}

}  // namespace detail

// A null handle counts as another process, as does one that no longer names a window; a live
// handle does not.
bool uxBarIsOtherProcessWindow(win::HWND wnd) { return !wnd || !win::IsWindow(wnd); }

IuxBarAccessibilityHelper* uxBarRootAccessibleObject(win::HWND wnd)
{
    if (uxBarRootAccessibleObjectProc) {
        return uxBarRootAccessibleObjectProc(wnd);
    }
    // Without the callback, only a window that directly owns a manager with a main menu has a root
    // element; the climb through parents is up to the caller.
    TuxBarManager* manager = uxBarManagerOfWindow(wnd);
    TCustomuxBarControl* mainMenu = manager ? manager->MainMenuBarControl() : nullptr;
    return mainMenu ? uxBarAccessibleControls().AccessibilityHelper(mainMenu) : nullptr;
}

bool uxBarAnyPopupMenuOpen()
{
    for (int i = 0; hooks.managers && i < hooks.managers->Count(); ++i) {
        TuxBarManager* manager = hooks.managers->GetManager(i);
        // A manager being destroyed is passed over, as its menus may be going away with it.
        if (manager->IsDestroying()) {
            continue;
        }
        TuxComponentList* menus = manager->PopupMenuList();
        for (int j = 0; j < menus->Count(); ++j) {
            // The list holds general components, so entries that are not popup menus fail the cast
            // and are skipped.
            if (auto* menu = dynamic_cast<TuxBarCustomPopupMenu*>(menus->Items(j)); menu && menu->PopupVisible()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace bars
