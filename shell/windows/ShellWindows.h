#pragma once
// Start-up and shut-down of the program's own windows (start dialogs, calculators, options, main window).

namespace shell {

// Registers every window class of this library for stored window data and runs the units' starts, which
// set the program-wide values they own to their defaults; called once, after the libraries below.
void InitializeWindows();
void FinalizeWindows();

}  // namespace shell
