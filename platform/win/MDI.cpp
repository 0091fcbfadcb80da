/*
 * Runs a client window whose child windows are documents, one of them active at a time. The client
 * stores the active document's handle in its extra bytes, and ActivateDocument is where a change
 * of it is carried out: it stores the new handle, passes on maximization, raises the document and
 * tells the old and the new one. Documents report clicks, showing, hiding and destruction through
 * DefMDIChildProc, which asks the client to activate them or picks a successor.
 */
#include "platform/win/MDI.h"

#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/win/detail/MDI.h"
#include "platform/win/detail/SizeMove.h"

#include "platform/gdi/SystemInfo.h"

#include "platform/rtl/StringUtils.h"

#include <string>

namespace win {

namespace {

// The client keeps its active document in its extra bytes.
constexpr int ActiveSlot = 0;

// The window's class name is upper-cased before the comparison, so letter case does not matter as
// long as MDIClientClass itself is in upper case.
bool IsMDIClient(HWND hwnd)
{
    char name[16] = {};
    return hwnd && GetClassName(hwnd, name, int(sizeof(name))) > 0 && rtl::AnsiUpperCase(name) == MDIClientClass;
}

bool IsDocumentOf(HWND client, HWND child) { return child && IsWindow(child) && GetParent(child) == client; }

// The stored handle is checked at each read, so a document that was destroyed or moved to another
// parent counts as none.
HWND ActiveDocument(HWND client)
{
    const auto stored = reinterpret_cast<HWND>(GetWindowLongPtr(client, ActiveSlot));
    return IsDocumentOf(client, stored) ? stored : nullptr;
}

// Tests the window's own style bit only, so documents still count as shown while the client or its
// frame is hidden.
bool IsShown(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// The shown document highest in z-order apart from the one leaving: the one activated in its place.
HWND NextDocument(HWND client, HWND leaving)
{
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != leaving && IsShown(child)) {
            return child;
        }
    }
    return nullptr;
}

// A null child leaves the client without an active document. The early return also ends the
// recursion: showing or raising the child can send WM_MDIACTIVATE to the client again, which then
// finds the child already stored.
void ActivateDocument(HWND client, HWND child)
{
    const HWND old = ActiveDocument(client);
    if (old == child) {
        return;
    }
    // A maximized document hands maximization on: documents are shown whole or not side by side.
    const bool handOnMaximized = old && child && IsZoomed(old);
    // Stored first, so that whatever the moves below tell asks the client about the new document.
    SetWindowLongPtr(client, ActiveSlot, reinterpret_cast<LONG_PTR>(child));
    if (handOnMaximized) {
        ShowWindow(old, SW_RESTORE);
    }
    if (child) {
        if (handOnMaximized) {
            ShowWindow(child, SW_SHOWMAXIMIZED);
        }
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Both documents get the same pair, the one losing activation in wParam and the one gaining it
    // in lParam, unlike the client's own WM_MDIACTIVATE, where wParam names the document to
    // activate.
    if (old) {
        SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    }
    // Checked again, because the old document's handler may have destroyed the new one.
    if (child && IsDocumentOf(client, child)) {
        SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
        // Focusing a window of an inactive top-level window would activate it, so the focus moves
        // only when the client's frame is active already.
        if (GetActiveWindow() == GetAncestor(client, GA_ROOT)) {
            SetFocus(child);
        }
    }
}

// Fits a maximized active document to the client after the client's size changed; a document in
// any other state keeps its place.
void FillWithMaximized(HWND client)
{
    const HWND child = ActiveDocument(client);
    if (!child || !IsZoomed(child)) {
        return;
    }
    const RECT rect = detail::MaximizedWindowRect(child);
    SetWindowPos(child, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT MDIClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto child = reinterpret_cast<HWND>(wParam);
    switch (message) {
    case WM_MDIACTIVATE:
        if (IsDocumentOf(hwnd, child)) {
            ActivateDocument(hwnd, child);
        }
        return 0;
    case WM_MDIGETACTIVE: {
        const HWND active = ActiveDocument(hwnd);
        // The caller may pass a null lParam when it wants only the handle.
        if (auto* maximized = reinterpret_cast<BOOL*>(lParam)) {
            *maximized = active && IsZoomed(active) ? TRUE : FALSE;
        }
        return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
        if (IsDocumentOf(hwnd, child)) {
            ShowWindow(child, message == WM_MDIMAXIMIZE ? SW_SHOWMAXIMIZED : SW_RESTORE);
        }
        return 0;
    case WM_MDIDESTROY:
        if (IsDocumentOf(hwnd, child)) {
            DestroyWindow(child);
        }
        return 0;
    case WM_SIZE:
        FillWithMaximized(hwnd);
        return 0;
    case WM_DESTROY:
        // The documents go after the client: none of them is activated in another's place any more.
        SetWindowLongPtr(hwnd, ActiveSlot, 0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void detail::RegisterMDIClientClass()
{
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = MDIClientProc;
    // Room for the one handle at ActiveSlot.
    windowClass.cbWndExtra = sizeof(HWND);
    // A system colour stands in for a brush as its index plus one, so that index 0 differs from a
    // null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    windowClass.lpszClassName = MDIClientClass;
    RegisterClass(&windowClass);
}

// Handles the document's side and then lets DefWindowProc see the message as well. Under a parent
// that is not an MDI client the window behaves like an ordinary child.
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND client = GetParent(hwnd);
    if (!IsMDIClient(client)) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_CHILDACTIVATE:
    case WM_MOUSEACTIVATE:
        SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
        break;
    case WM_SHOWWINDOW:
        if (wParam) {
            SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
        } else if (ActiveDocument(client) == hwnd) {
            ActivateDocument(client, NextDocument(client, hwnd));
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        // A size change of the active document may be its maximization: those who follow the MDI state hear
        // of it as they hear of an activation.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos && !(pos->flags & SWP_NOSIZE) && ActiveDocument(client) == hwnd) {
            // The document is already active, so the client's activation ends at its early return
            // and nothing is activated twice; the message serves only those who watch for it.
            SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
        }
        return result;
    }
    case WM_DESTROY:
        // When the whole client is being destroyed its slot is already zero, so this test fails
        // and no successor is chosen. When the last shown document closes, the successor is null
        // and the slot is cleared.
        if (ActiveDocument(client) == hwnd) {
            ActivateDocument(client, NextDocument(client, hwnd));
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win
