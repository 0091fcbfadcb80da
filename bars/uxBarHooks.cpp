/*
 * Keeps the registered managers, the hook handles and the activation flags in one static record
 * shared by the functions here. Managers enter through InstallBarHooks and leave through
 * UnregisterBarManager, and the list between them decides when the hooks exist. Lookups walk that
 * list to get from a component or window to its manager. FinalizeBarHooks ends the cycle by
 * dropping the list and putting the record back to its starting values.
 */
#include "bars/uxBarHooks.h"

#include "bars/uxBarManager.h"
#include "bars/uxBarRoutines.h"
#include "bars/uxBarScreenTips.h"
#include "bars/uxBarUnit.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/Activation.h"
#include "platform/win/Hooks.h"

#include <memory>

namespace bars {

TuxBarManagerNotifyProc uxBarManagerRegisteredProc = nullptr;
TuxBarManagerNotifyProc uxBarManagerUnregisteredProc = nullptr;

namespace {

struct HookState {
    std::unique_ptr<TuxBarManagerList> managers;
    win::HHOOK keyboard = nullptr;
    win::HHOOK mouse = nullptr;
    win::HHOOK callWndProc = nullptr;
    bool appActive = true;
    bool deactivatingToOtherProcess = false;
    bool directCall = false;
};

HookState hooks;

// The bars' handling of each hook comes with keyboard navigation; until then every hook passes on.
win::LRESULT BarKeyboardHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    // A direct call did not come from Windows, so there is no hook chain to continue; 0 reports
    // the key as not taken.
    if (hooks.directCall) {
        return 0;
    }
    return win::CallNextHookEx(hooks.keyboard, code, wParam, lParam);
}

win::LRESULT BarMouseHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    return win::CallNextHookEx(hooks.mouse, code, wParam, lParam);
}

win::LRESULT BarCallWndProcHook(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    return win::CallNextHookEx(hooks.callWndProc, code, wParam, lParam);
}

void Unhook(win::HHOOK& hook)
{
    // Clearing the handle lets RemoveBarHooks run repeatedly without unhooking twice.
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
    // An unlisted manager has index -1, and a form without a window gives nothing to compare with,
    // so both get the manager itself back.
    if (start < 0 || !form || !form->HandleAllocated()) {
        return manager;
    }
    const int count = Count();
    for (int step = 1; step < count; ++step) {
        // Adding count before the second remainder keeps a backward step in range: with 3
        // managers, start 0 and step 1, -1 % 3 is -1, which becomes 2.
        const int index = ((forward ? start + step : start - step) % count + count) % count;
        TuxBarManager* candidate = GetManager(index);
        auto* owner = dynamic_cast<gui::TWinControl*>(candidate->Owner());
        // Window handles are compared below, so an owner that has none yet is passed over.
        if (!owner || !owner->HandleAllocated()) {
            continue;
        }
        if (owner->Handle() == form->Handle() || uxBarWindowBelongsTo(owner->Handle(), form->Handle())) {
            return candidate;
        }
    }
    return manager;
}

TuxBarManagerList* uxBarManagerList()
{
    // Once the unit is finalized no new list is made, so a late caller cannot bring it back to
    // life.
    if (!hooks.managers && !uxBarUnitFinalized()) {
        hooks.managers = std::make_unique<TuxBarManagerList>();
    }
    return hooks.managers.get();
}

void InstallBarHooks(TuxBarManager* manager)
{
    TuxBarManagerList* list = uxBarManagerList();
    if (!list || list->IndexOf(manager) >= 0) {
        return;
    }
    // Tested before the manager is added, so an empty list marks the first one. The hooks cover
    // only the thread that makes this call.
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
        uxBarCreateHintWindow();
    }
}

void UnregisterBarManager(TuxBarManager* manager)
{
    // Reads the record directly, because uxBarManagerList would create a list just to remove from
    // it.
    if (!hooks.managers) {
        return;
    }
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
    uxBarFreeHintWindow();
}

win::HHOOK uxBarKeyboardHookHandle() { return hooks.keyboard; }

win::LRESULT uxBarCallKeyboardHookDirectly(win::WORD key, win::LPARAM keyData)
{
    // The earlier value is put back on every way out, an exception included, so a nested direct
    // call leaves the flag set for the outer one.
    const bool outer = hooks.directCall;
    hooks.directCall = true;
    struct Restore {
        bool value;
        ~Restore() { hooks.directCall = value; }
    } restore{outer};
    return BarKeyboardHook(0, key, keyData);
}

bool uxBarKeyboardHookCalledDirectly() { return hooks.directCall; }
win::HHOOK uxBarMouseHookHandle() { return hooks.mouse; }
win::HHOOK uxBarCallWndProcHookHandle() { return hooks.callWndProc; }

TuxBarManager* uxBarManagerOwnedBy(const classes::TComponent* component)
{
    if (!component) {
        return nullptr;
    }
    if (auto* manager = dynamic_cast<TuxBarManager*>(const_cast<classes::TComponent*>(component))) {
        return manager;
    }
    // The list is read without creating it; if a component owns several managers, the one listed
    // first wins.
    TuxBarManagerList* list = hooks.managers.get();
    for (int i = 0; list && i < list->Count(); ++i) {
        if (list->GetManager(i)->Owner() == component) {
            return list->GetManager(i);
        }
    }
    return nullptr;
}

TuxBarManager* uxBarManagerOfWindow(win::HWND wnd)
{
    return uxBarManagerOwnedBy(uxBarFindGuiControl(wnd));
}

// GetActiveWindow sees only windows of the calling thread, so the answer depends on which thread
// asks.
bool uxBarIsAppActive() { return hooks.appActive && win::GetActiveWindow() != nullptr; }
void uxBarSetAppActive(bool value) { hooks.appActive = value; }
bool uxBarDeactivatingToOtherProcess() { return hooks.deactivatingToOtherProcess; }
void uxBarSetDeactivatingToOtherProcess(bool value) { hooks.deactivatingToOtherProcess = value; }

namespace detail {

void FinalizeBarHooks()
{
    // Destroying the list already removes the hooks through its destructor; the call after it
    // covers the case where no list exists.
    hooks.managers.reset();
    RemoveBarHooks();
    hooks = HookState{};
}

}  // namespace detail
}  // namespace bars
