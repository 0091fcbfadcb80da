#pragma once
// The program block: from the command line to the message loop and back to the exit status.

namespace app {

// Exit statuses of the program.
inline constexpr int ExitOk = 0;
// Aborted: the global exception handler, a definition error, or an error before the about box exists.
inline constexpr int ExitAborted = 1;
// The display could not be opened (named on stderr), or its connection was lost while the program ran.
inline constexpr int ExitNoDisplay = 3;

// Runs the program whole: the command line, every library, the end handler, the dialogs (as windows
// on a screen), the creation step, the loop and the end. Returns the exit status.
int RunProgram(int argc, char** argv);

// The creation step, without the loop: the splash made, shown and painted; the application's title
// and help file; the sixteen windows in their order, the main window first, which becomes the analysis
// windows' host with the report output beside it (AnalysisSeams) for the whole run. The libraries run. An
// error raised once the about box exists goes to its handler (which ends the program); an earlier one
// propagates.
void CreateProgramWindows();

// The analysis windows' seams are taken out and the application frees every window it owns, before the
// libraries under them end; the program's references to them are emptied.
void FreeProgramWindows();

}  // namespace app
