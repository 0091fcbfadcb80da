#pragma once
// The process-wide list of bar managers and the thread hooks it drives: the first manager installs a
// keyboard, a mouse and a call-window hook on the GUI thread, the last one removes them. The list is how a
// hook finds the manager responsible for a window.

#include "bars/uxBarComponents.h"

#include "platform/wintypes/Types.h"

namespace bars {

class TuxBarManager;

class TuxBarManagerList : public TuxObjectList {
public:
    ~TuxBarManagerList() override;
    // Null outside 0 .. Count() - 1.
    TuxBarManager* GetManager(int index) const;
    // The first manager in customizing mode, null when none.
    TuxBarManager* CustomizingManager() const;
    // After (or before) the manager, wrapping round, the next one whose owner lies in the manager's
    // top-level form; the manager itself when there is no other.
    TuxBarManager* NextManagerOfForm(TuxBarManager* manager, bool forward) const;
};

// The registered managers, made on first need; null once the bar unit has ended.
TuxBarManagerList* uxBarManagerList();
// Lists the manager (the first one installs the three hooks) and, for a manager used at run time, makes
// the shared hint window.
void InstallBarHooks(TuxBarManager* manager);
// The last manager to leave removes the hooks and the hint window.
void UnregisterBarManager(TuxBarManager* manager);
void RemoveBarHooks();
// The hooks' handles, 0 while not installed.
win::HHOOK uxBarKeyboardHookHandle();
win::HHOOK uxBarMouseHookHandle();
win::HHOOK uxBarCallWndProcHookHandle();
// Hands a menu key (Alt, F10) that an edit item's own window received to the bars' keyboard handling,
// as the keyboard hook would have seen it, without passing it on to the next hook. keyData is the key
// message's LPARAM (bit 31 set for a release). The answer 1 means the bars took the key.
win::LRESULT uxBarCallKeyboardHookDirectly(win::WORD key, win::LPARAM keyData);
// Set while such a direct call runs.
bool uxBarKeyboardHookCalledDirectly();

// The component itself when it is a manager, else the registered manager it owns, else null.
TuxBarManager* uxBarManagerOwnedBy(const classes::TComponent* component);
// The manager of the control that owns the window, null when none.
TuxBarManager* uxBarManagerOfWindow(win::HWND wnd);

// The application is active and has an active window.
bool uxBarIsAppActive();
void uxBarSetAppActive(bool value);
// Set while the application is being deactivated towards another process.
bool uxBarDeactivatingToOtherProcess();
void uxBarSetDeactivatingToOtherProcess(bool value);

// Optional procedures other units may fill; none is filled in this system.
using TuxBarManagerNotifyProc = void (*)(TuxBarManager* manager);
extern TuxBarManagerNotifyProc uxBarManagerRegisteredProc;
extern TuxBarManagerNotifyProc uxBarManagerUnregisteredProc;

namespace detail {
void FinalizeBarHooks();
}  // namespace detail

}  // namespace bars
