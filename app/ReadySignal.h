#pragma once
// RIVUVE_READY_FD=n: at the first idle time after the main window's first showing, "ready\n" goes to
// descriptor n, which is then closed: the first window is on the screen and the program waits for the
// user, in the main window or in the window the start shows over it (the first-run question, the
// command line's project). A benchmark or a test that starts the program waits on it instead of
// guessing how long the start takes.

#include "platform/classes/Persistent.h"

namespace app {

class ReadySignal {
public:
    // Hooks the application's idle time when RIVUVE_READY_FD names a descriptor; a value that is no
    // descriptor number is told on stderr and ignored.
    ReadySignal();
    ~ReadySignal();
    ReadySignal(const ReadySignal&) = delete;
    ReadySignal& operator=(const ReadySignal&) = delete;

    void Idle(classes::TObject* sender, bool& done);

private:
    void Unhook();

    int descriptor_ = -1;
    bool hooked_ = false;
};

}  // namespace app
