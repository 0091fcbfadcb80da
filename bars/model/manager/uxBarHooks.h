#pragma once
// The process-wide list of bar managers and the thread hooks it drives: the first manager installs a
// keyboard, a mouse and a call-window hook on the GUI thread, the last one removes them. The list is how a
// hook finds the manager responsible for a window.

#include "bars/model/manager/uxBarComponents.h"

#include "platform/gui/core/ControlTypes.h"
#include "platform/wintypes/Types.h"

namespace bars {

class IuxBarAccessibilityHelper;
class TuxBarItemLink;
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
// message's LPARAM (bit 31 set for a release). The answer 1 means the bars took the key (entered
// navigation, ran a shortcut or an accelerated link, took a key-up); the edit then drops it. A release of
// Alt handed over counts as Alt released alone: the edit hands over no other.
win::LRESULT uxBarCallKeyboardHookDirectly(win::WORD key, win::LPARAM keyData);
// Set while such a direct call runs.
bool uxBarKeyboardHookCalledDirectly();

// The component itself when it is a manager, else the registered manager it owns, else null.
TuxBarManager* uxBarManagerOwnedBy(const classes::TComponent* component);
// The manager of the control that owns the window, null when none.
TuxBarManager* uxBarManagerOfWindow(win::HWND wnd);
// From the component's windowed control (or owner) up through the parent windows: the first window with a
// manager.
TuxBarManager* uxBarManagerForComponent(classes::TComponent* component);
// The manager's owner has a window that is wnd or that wnd lies in as a child window.
bool uxBarIsManagerOwnerWindow(const TuxBarManager* manager, win::HWND wnd);

// The manager that handles a key: the one of the focused window or its parents, else of the active
// form, else of the main form when it allows calls from another form, else (not for Alt and F10) of the
// active window's form. For Alt and F10, accessObject is the root element navigation starts from. Null
// while that manager customizes or a bar of its form has the focus.
TuxBarManager* uxBarResponsibleManager(bool menuKey, IuxBarAccessibilityHelper*& accessObject);
// Runs the shortcut through the focused control's popup menu links, else the managers of the manager's
// owner window and its parents, else the other managers of its form; whether one ran it.
bool uxBarDispatchShortCut(TuxBarManager* manager, gui::TShortCut shortCut);
// The link after startLink whose caption's accelerator is key, searched in the same order.
TuxBarItemLink* uxBarFindAcceleratedLink(TuxBarManager* manager, char key, gui::TShiftState shift,
                                         TuxBarItemLink* startLink);

// The application is active and has an active window.
bool uxBarIsAppActive();
void uxBarSetAppActive(bool value);
// Set while the application is being deactivated towards another process.
bool uxBarDeactivatingToOtherProcess();
void uxBarSetDeactivatingToOtherProcess(bool value);

// A window this process does not know, or none: activation goes to another process.
bool uxBarIsOtherProcessWindow(win::HWND wnd);
// The root element keyboard navigation starts from in the window's bars: the procedure's answer when one is
// set, else the main menu bar of the window's manager.
IuxBarAccessibilityHelper* uxBarRootAccessibleObject(win::HWND wnd);
// Some manager that is not being destroyed shows one of its popup menus.
bool uxBarAnyPopupMenuOpen();

// Optional procedures other units may fill; none is filled in this system (tests do).
using TuxBarManagerNotifyProc = void (*)(TuxBarManager* manager);
extern TuxBarManagerNotifyProc uxBarManagerRegisteredProc;
extern TuxBarManagerNotifyProc uxBarManagerUnregisteredProc;
// The root element of a window's bars; null leaves it to the main menu bar of the window's manager.
using TuxBarRootAccessibleObjectProc = IuxBarAccessibilityHelper* (*)(win::HWND wnd);
extern TuxBarRootAccessibleObjectProc uxBarRootAccessibleObjectProc;

namespace detail {
void FinalizeBarHooks();
}  // namespace detail

}  // namespace bars
