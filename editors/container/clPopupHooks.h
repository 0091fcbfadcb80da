#pragma once
// The thread's hooks that close the open popups for what happens in other windows: a window destroyed
// or closed, an owner hidden or moved, the application deactivated, a click elsewhere (which they may
// discard), and Alt keys a popup does not take. They are installed, with the list of open popups, while
// the library runs.

namespace editors::detail {

void InitializePopups();
void FinalizePopups();

}  // namespace editors::detail
