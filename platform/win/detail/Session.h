#pragma once
// The session's end as the window system's own units ask for it (Session.h has the program's side).

#include "platform/wintypes/Types.h"

namespace win::detail {

// What a signal asks: the first request closes the session window, another while that close runs ends
// at once. Any thread, no lock held.
void AskSessionEnd();
// Ends the session window's message loop at once (WM_QUIT): the screen is gone. Any thread, no lock held.
void EndSessionAtOnce();
// The default handling of the session's own message (DefWindowProc): the close AskSessionEnd posted.
bool DefSessionMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace win::detail
