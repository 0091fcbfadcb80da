#pragma once
// The end of the program asked for from outside it: SIGINT (Ctrl+C) or SIGTERM (kill), on the screen
// and headless alike. While a session window is set the signals do not end the process: the first one
// closes the session window as a user's close would (WM_CLOSE, sent on the window's own thread, where
// its owner may ask to save or refuse); another one while that close runs ends the window's thread's
// message loop at once (WM_QUIT), so the program still ends through its normal end. A close that is over
// makes the next signal a first one again. Without a session window the signals keep the action they
// had before.

#include "platform/wintypes/Types.h"

namespace win {

// Sets the session window (null: none). Called by the thread the window belongs to.
void SetSessionWindow(HWND hwnd);

}  // namespace win
