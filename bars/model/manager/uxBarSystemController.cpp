/*
 * Runs the queued GUI-thread calls when UXBAR_CHECKSYNCHRONIZE arrives and passes other messages
 * to the base window.
 */
#include "bars/model/manager/uxBarSystemController.h"

#include "platform/rtl/Threads.h"

namespace bars {

void TuxBarSystemController::ProcessMessage(win::TMessage& message)
{
    if (message.Msg == UXBAR_CHECKSYNCHRONIZE) {
        rtl::CheckSynchronize(0);
        return;
    }
    TclMessageWindow::ProcessMessage(message);
}

}  // namespace bars
