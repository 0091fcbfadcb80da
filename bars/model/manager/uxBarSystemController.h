#pragma once
// The bar unit's hidden message window, on which a worker thread's requests to run code on the GUI thread
// are carried out.

#include "controls/windows/clWindows.h"

namespace bars {

// Message that runs the pending calls queued by worker threads for the GUI thread.
constexpr unsigned UXBAR_CHECKSYNCHRONIZE = 0x8066;

class TuxBarSystemController : public controls::TclMessageWindow {
protected:
    void ProcessMessage(win::TMessage& message) override;
};

}  // namespace bars
