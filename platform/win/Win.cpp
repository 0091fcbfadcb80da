/*
 * Puts the window system into a fresh state and takes it down again. initialize clears the side
 * tables, then rebuilds the window table with its two root windows under the lock, and then
 * registers the MDI client class and connects display and settings outside it. finalize detaches
 * the session window and the settings hook before it empties the window table.
 */
#include "platform/win/Win.h"

#include "platform/gdi/detail/SystemInfo.h"
#include "platform/win/Atoms.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cursor.h"
#include "platform/win/Desktop.h"
#include "platform/win/Layered.h"
#include "platform/win/Session.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Atoms.h"
#include "platform/win/detail/Clipboard.h"
#include "platform/win/detail/Cursor.h"
#include "platform/win/detail/Desktop.h"
#include "platform/win/detail/DisplayDriver.h"
#include "platform/win/detail/GlobalMemory.h"
#include "platform/win/detail/Layered.h"
#include "platform/win/detail/MDI.h"
#include "platform/win/detail/ObjectInstance.h"
#include "platform/win/detail/WindowTable.h"
#include "platform/win/detail/ScreenDC.h"

namespace win {

using namespace detail;

namespace {

// The system's own windows: the desktop and the parent of message-only windows. They belong to no
// thread and answer every message with the default handling.
HWND CreateRootWindow(WindowSystem& system, const char* className, DWORD style)
{
    // Built by hand instead of through CreateWindowEx: that call needs a parent to exist already,
    // and it would send creation messages.
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->atom = system.nextClassAtom++;
    windowClass->name = className;
    windowClass->proc = DefWindowProc;
    Window* window = AllocateWindow();
    window->windowClass = windowClass.get();
    ++windowClass->windows;
    window->proc = DefWindowProc;
    window->style = style;
    // Moving the pointer into the table leaves the class object where it is, so
    // window->windowClass stays valid.
    system.classes.emplace(className, std::move(windowClass));
    return window->handle;
}

}  // namespace

void initialize()
{
    SetSessionWindow(nullptr);
    ResetAtoms();
    ResetCursors();
    ResetIcons();
    ResetClipboard();
    ResetGlobalMemory();
    ResetObjectInstances();
    SetAnimationStepper(nullptr);
    InstallScreenPixels();
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        // The reset comes first, as the root windows made below live in the table it clears.
        ResetWindowSystem(system);
        system.initialized = true;
        // The visible style matters: IsWindowVisible climbs to the root, so windows under the
        // desktop can be visible and those under the message root are not.
        system.desktop = CreateRootWindow(system, "#32769", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        system.messageRoot = CreateRootWindow(system, "MESSAGE", WS_POPUP);
    }
    RegisterMDIClientClass();
    SetDisplayDriver(nullptr);
    ConnectSystemSettings();
}

void finalize()
{
    // The signals take their own action again once no window can hear them.
    SetSessionWindow(nullptr);
    SetSettingsChangedHook(nullptr);
    {
        auto lock = LockSystem();
        WindowSystem& system = System();
        ResetWindowSystem(system);
        system.initialized = false;
    }
    ResetClipboard();
    ResetGlobalMemory();
    ResetObjectInstances();
    ResetCursors();
}

}  // namespace win
